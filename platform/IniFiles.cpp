#include "IniFiles.h"

#include <cerrno>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "SysUtils.h"

namespace {

constexpr qsizetype kMaxValue = 2047;

QString decode(QByteArrayView bytes) { return QString::fromLocal8Bit(bytes); }

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// A section or key name as it stands in the file against the one asked for, without
// regard to case. Plain ASCII is compared as bytes, so that a large file is scanned
// without decoding every line.
class TName
{
public:
    explicit TName(const QString &name) : FName(name), FBytes(name.toLocal8Bit()), FAscii(isAscii(FBytes)) {}
    bool matches(QByteArrayView bytes) const
    {
        if (FAscii && isAscii(bytes))
            return bytes.size() == FBytes.size() && qstrnicmp(bytes.data(), FBytes.constData(), FBytes.size()) == 0;
        return decode(bytes).trimmed().compare(FName, Qt::CaseInsensitive) == 0;
    }

private:
    QString FName;
    QByteArray FBytes;
    bool FAscii;
};

// The name between the brackets of a section line, blanks around it dropped.
bool sectionName(QByteArrayView line, QByteArrayView &name)
{
    const QByteArrayView t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    const qsizetype close = t.indexOf(']');
    if (close < 0)
        return false;
    name = t.sliced(1, close - 1).trimmed();
    return true;
}

bool keyValue(QByteArrayView line, QByteArrayView &key, QByteArrayView &value)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    key = line.first(eq).trimmed();
    value = line.sliced(eq + 1).trimmed();
    return !key.isEmpty();
}

// The lines of the data, without their line ends (CR LF, LF or CR).
std::vector<QByteArrayView> splitLines(const QByteArray &data)
{
    std::vector<QByteArrayView> lines;
    const char *p = data.constData();
    const qsizetype n = data.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && p[end] != '\r' && p[end] != '\n')
            ++end;
        lines.emplace_back(p + start, end - start);
        if (end < n && p[end] == '\r')
            ++end;
        if (end < n && p[end] == '\n')
            ++end;
        start = end;
    }
    return lines;
}

} // namespace

QString IniFileNameFor(const QString &exeName)
{
    const qsizetype slash = exeName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = exeName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? exeName.left(dot) : exeName;
    return stem + QStringLiteral(".INI");
}

TIniFile::TIniFile(const QString &fileName) : FFileName(fileName) {}

bool TIniFile::ReadData(QByteArray &data) const
{
    data.clear();
    const QByteArray path = QFile::encodeName(FFileName);
    // Not blocking on a pipe in the file's place, which is not a settings file anyway.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR; // no file reads as an empty one
    struct stat info {};
    bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    try {
        if (whole && info.st_size > 0)
            data.reserve(qsizetype(info.st_size));
        char buffer[65536];
        while (whole) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                data.append(buffer, qsizetype(n));
            else if (n == 0)
                break;
            else if (errno != EINTR)
                whole = false;
        }
    } catch (const std::bad_alloc &) {
        whole = false;
    }
    ::close(fd);
    if (!whole)
        data.clear();
    return whole;
}

bool TIniFile::FindValue(const QByteArray &data, const QString &section, const QString &key, QString &value) const
{
    const TName sectionWanted(section);
    const TName keyWanted(key);
    bool inSection = false;
    bool seenSection = false;
    for (const QByteArrayView line : splitLines(data)) {
        QByteArrayView name;
        if (sectionName(line, name)) {
            // The first section of that name is the one that counts.
            if (inSection)
                return false;
            inSection = !seenSection && sectionWanted.matches(name);
            seenSection = seenSection || inSection;
            continue;
        }
        QByteArrayView k, v;
        if (inSection && keyValue(line, k, v) && keyWanted.matches(k)) {
            // One pair of matching quotes around a value is not part of it.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.sliced(1, v.size() - 2);
            value = decode(v);
            return true;
        }
    }
    return false;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QString value;
    QByteArray data;
    // A file that cannot be read gives the defaults, as a missing one does.
    if (!ReadData(data) || !FindValue(data, section, key, value))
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
    const QString fail = QStringLiteral("Unable to write to %1").arg(FFileName);
    // A file that was not read whole is never written back: its lost part would be lost for good.
    QByteArray old;
    if (!ReadData(old))
        throw EIniFileException(fail);
    const std::vector<QByteArrayView> lines = splitLines(old);
    const QByteArray entry = key.toLocal8Bit() + '=' + value.toLocal8Bit();

    const TName sectionWanted(section);
    const TName keyWanted(key);
    qsizetype sectionAt = -1;
    qsizetype lastInSection = -1;
    qsizetype keyAt = -1;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const QByteArrayView line = lines[std::size_t(i)];
        QByteArrayView name;
        if (sectionName(line, name)) {
            if (sectionAt >= 0)
                break;
            if (sectionWanted.matches(name)) {
                sectionAt = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionAt < 0)
            continue;
        QByteArrayView k, v;
        if (keyValue(line, k, v)) {
            lastInSection = i;
            if (keyWanted.matches(k)) {
                keyAt = i;
                break;
            }
        } else if (!line.trimmed().isEmpty()) {
            lastInSection = i;
        }
    }

    QByteArray data;
    data.reserve(old.size() + entry.size() + section.size() * 3 + 16 + qsizetype(lines.size()));
    auto add = [&data](QByteArrayView line) {
        data.append(line);
        data.append("\r\n", 2);
    };
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        if (i == keyAt) {
            add(entry);
            continue;
        }
        add(lines[std::size_t(i)]);
        if (keyAt < 0 && i == lastInSection)
            add(entry);
    }
    if (sectionAt < 0) {
        add('[' + section.toLocal8Bit() + ']');
        add(entry);
    }

    const QFileInfo where(FFileName);
    const QByteArray native = QFile::encodeName(where.absoluteFilePath());
    const QByteArray dir = QFile::encodeName(where.absolutePath());
    struct stat info {};
    const bool exists = ::stat(native.constData(), &info) == 0;
    // A read-only file is not replaced behind its owner's back; a file without any write
    // permission is read-only for root too.
    if (exists ? ((info.st_mode & 0222) == 0 || ::access(native.constData(), W_OK) != 0)
               : ::access(dir.constData(), W_OK) != 0)
        throw EIniFileException(fail);
    QSaveFile file(FFileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw EIniFileException(fail);
    // The new file keeps the old one's permissions.
    if (exists && ::fchmod(file.handle(), info.st_mode & 07777) != 0)
        throw EIniFileException(fail);
    if (file.write(data) != data.size() || !file.commit())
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
