// TIniFile with the private-profile rules: case-insensitive sections and keys, blanks
// around values dropped, other lines kept, CR LF line ends; every write goes to the file.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class TIniFile
{
public:
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return FFileName; }

    // At most 2047 characters, as the private-profile buffer holds.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    // Raise EIniFileException "Unable to write to %s" when the file cannot be written, is
    // read-only (no write permission bits) or could not be read whole.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

    // Integer text rules: hex after "0x", "0X", "$", "x" or "X" (at most eight digits, a
    // signed 32-bit pattern), otherwise signed decimal within 32 bits; else the default.
    static int StrToIntDef(const QString &text, int defaultValue);

private:
    // The whole file (empty when there is none); false when a file is there but could
    // not be read whole.
    bool ReadData(QByteArray &data) const;
    bool FindValue(const QByteArray &data, const QString &section, const QString &key, QString &value) const;

    QString FFileName;
};

// The executable's path with its extension replaced by ".INI".
QString IniFileNameFor(const QString &exeName);
