#include "SysUtils.h"

#include <cerrno>
#include <cstring>

#include <QFileInfo>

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
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}
