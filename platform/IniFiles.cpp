#include "IniFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include "SysUtils.h"

namespace {

constexpr qsizetype kMaxValue = 2047;
// A settings file larger than this is not a settings file; reading it gives the defaults.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

QString decode(const QByteArray &bytes) { return QString::fromLocal8Bit(bytes); }

bool sectionName(const QByteArray &line, QString &name)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return false;
    name = decode(t.mid(1, close - 1)).trimmed();
    return true;
}

bool keyValue(const QByteArray &line, QString &key, QByteArray &value)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    key = decode(line.left(eq)).trimmed();
    value = line.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

bool same(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

QString IniFileNameFor(const QString &exeName)
{
    const qsizetype slash = exeName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = exeName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? exeName.left(dot) : exeName;
    return stem + QStringLiteral(".INI");
}

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName) {}

std::vector<QByteArray> TIniFile::ReadLines() const
{
    std::vector<QByteArray> lines;
    QFile file(FFileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return lines;
    const QByteArray data = file.readAll();
    qsizetype start = 0;
    const qsizetype n = data.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && data[end] != '\r' && data[end] != '\n')
            ++end;
        lines.push_back(data.mid(start, end - start));
        if (end < n && data[end] == '\r')
            ++end;
        if (end < n && data[end] == '\n')
            ++end;
        start = end;
    }
    return lines;
}

bool TIniFile::FindValue(const std::vector<QByteArray> &lines, const QString &section,
                         const QString &key, QString &value) const
{
    bool inSection = false;
    bool seenSection = false;
    for (const QByteArray &line : lines) {
        QString name;
        if (sectionName(line, name)) {
            // The first section of that name is the one that counts.
            if (inSection)
                return false;
            inSection = !seenSection && same(name, section);
            seenSection = seenSection || inSection;
            continue;
        }
        QString k;
        QByteArray v;
        if (inSection && keyValue(line, k, v) && same(k, key)) {
            // One pair of matching quotes around a value is not part of it.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.mid(1, v.size() - 2);
            value = decode(v);
            return true;
        }
    }
    return false;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QString value;
    if (!FindValue(ReadLines(), section, key, value))
        return defaultValue.left(kMaxValue);
    if (value.size() > kMaxValue) {
        qsizetype cut = kMaxValue;
        if (value[cut - 1].isHighSurrogate())
            --cut;
        value.truncate(cut);
    }
    return value;
}

int TIniFile::StrToIntDef(const QString &text, int defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    QString digits;
    bool hex = false;
    if (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))) {
        hex = true;
        digits = text.mid(2);
    } else if (text.startsWith(QLatin1Char('$')) || text.startsWith(QLatin1Char('x'))
               || text.startsWith(QLatin1Char('X'))) {
        hex = true;
        digits = text.mid(1);
    }
    if (hex) {
        if (digits.isEmpty() || digits.size() > 8)
            return defaultValue;
        quint32 v = 0;
        for (QChar c : digits) {
            const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                          : (c.unicode() >= 'a' && c.unicode() <= 'f') ? c.unicode() - 'a' + 10
                          : (c.unicode() >= 'A' && c.unicode() <= 'F') ? c.unicode() - 'A' + 10
                                                                       : -1;
            if (d < 0)
                return defaultValue;
            v = v * 16 + quint32(d);
        }
        return qint32(v);
    }
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) {
        negative = text[0] == QLatin1Char('-');
        i = 1;
    }
    if (i >= text.size())
        return defaultValue;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < '0' || c > '9')
            return defaultValue;
        v = v * 10 + (c - '0');
        if (v > qint64(1) << 31)
            return defaultValue;
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return defaultValue;
    return int(v);
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    return StrToIntDef(ReadString(section, key, QString()), defaultValue);
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    std::vector<QByteArray> lines = ReadLines();
    const QByteArray entry = key.toLocal8Bit() + '=' + value.toLocal8Bit();

    qsizetype sectionAt = -1;
    qsizetype lastInSection = -1;
    qsizetype keyAt = -1;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        QString name;
        if (sectionName(lines[std::size_t(i)], name)) {
            if (sectionAt >= 0)
                break;
            if (same(name, section)) {
                sectionAt = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        QString k;
        QByteArray v;
        if (keyValue(lines[std::size_t(i)], k, v)) {
            lastInSection = i;
            if (same(k, key)) {
                keyAt = i;
                break;
            }
        } else if (!lines[std::size_t(i)].trimmed().isEmpty()) {
            lastInSection = i;
        }
    }
    if (keyAt >= 0) {
        lines[std::size_t(keyAt)] = entry;
    } else if (sectionAt >= 0) {
        lines.insert(lines.begin() + lastInSection + 1, entry);
    } else {
        lines.push_back('[' + section.toLocal8Bit() + ']');
        lines.push_back(entry);
    }

    QByteArray data;
    for (const QByteArray &line : lines)
        data += line + "\r\n";

    const QString fail = QStringLiteral("Unable to write to %1").arg(FFileName);
    const QFileInfo info(FFileName);
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    // A read-only file is not replaced behind its owner's back.
    if (info.exists() ? ::access(native.constData(), W_OK) != 0 : ::access(dir.constData(), W_OK) != 0)
        throw EIniFileException(fail);
    QSaveFile file(FFileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EIniFileException(fail);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
