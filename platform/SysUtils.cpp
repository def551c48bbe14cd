#include "SysUtils.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "TextFiles.h"

Exception::Exception(const QString &message)
    : FMessage(message), FUtf8(message.toStdString())
{
}

QString SysErrorMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void RaiseListIndexError(long long index)
{
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void RaiseInOutError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        throw EInOutError(QStringLiteral("File not found"), 2);
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        throw EInOutError(QStringLiteral("File access denied"), 5);
    case EMFILE:
    case ENFILE:
        throw EInOutError(QStringLiteral("Too many open files"), 4);
    case ENAMETOOLONG:
        throw EInOutError(QStringLiteral("Invalid filename"), 3);
    case ENOSPC:
        throw EInOutError(QStringLiteral("Disk full"), 101);
    default:
        throw EInOutError(QStringLiteral("I/O error %1").arg(error), error);
    }
}

QString ExtractFileExt(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot < fileName.lastIndexOf(u'/'))
        return {};
    return fileName.mid(dot);
}

bool FileExists(const QString &fileName)
{
    struct stat info {};
    return !fileName.isEmpty() && ::stat(EncodeLocalText(fileName).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

QString GetCurrentDir()
{
    char buffer[PATH_MAX + 1];
    if (::getcwd(buffer, sizeof buffer))
        return DecodeLocalText(buffer);
    const ssize_t n = ::readlink("/proc/self/cwd", buffer, PATH_MAX);
    if (n <= 0)
        return {};
    std::string_view path(buffer, std::size_t(n));
    constexpr std::string_view removed = " (deleted)";
    if (path.size() > removed.size() && path.substr(path.size() - removed.size()) == removed)
        path.remove_suffix(removed.size());
    return DecodeLocalText(path);
}

QString ExpandFileName(const QString &fileName)
{
    return QDir::cleanPath(fileName.startsWith(QLatin1Char('/')) ? fileName
                                                                 : GetCurrentDir() + QLatin1Char('/') + fileName);
}
