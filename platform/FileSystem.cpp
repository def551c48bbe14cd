#include "FileSystem.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

bool MoveFileByLink(const char *existingFileName, const char *newFileName)
{
    // linkat without AT_SYMLINK_FOLLOW links a symbolic link itself, as a rename would.
    if (linkat(AT_FDCWD, existingFileName, AT_FDCWD, newFileName, 0) != 0)
        return false;
    if (unlinkat(AT_FDCWD, existingFileName, 0) != 0) {
        const int error = errno;
        unlinkat(AT_FDCWD, newFileName, 0); // back to the one old name
        errno = error;
        return false;
    }
    return true;
}

bool MoveFileA(const char *existingFileName, const char *newFileName)
{
    if (renameat2(AT_FDCWD, existingFileName, AT_FDCWD, newFileName, RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL: the file system does not know the flag; ENOSYS: the kernel lacks the call.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return MoveFileByLink(existingFileName, newFileName);
}
