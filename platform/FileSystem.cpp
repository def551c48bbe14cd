#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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
    // The new name follows the system's file-name rules: a backslash separates folders as
    // a slash does, and the characters that no file name of that system may hold make the
    // rename fail, so that no name is made that breaks on such media and in shells.
    std::string target(newFileName);
    for (char &c : target) {
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr("?*:<>|\"", c)) {
            errno = EINVAL;
            return false;
        }
        if (c == '\\')
            c = '/';
    }
    if (renameat2(AT_FDCWD, existingFileName, AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL: the file system does not know the flag; ENOSYS: the kernel lacks the call.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    return MoveFileByLink(existingFileName, target.c_str());
}
