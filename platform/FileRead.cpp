#include "FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SysUtils.h"
#include "TextFiles.h"

TFileRead::~TFileRead() { Close(); }

void TFileRead::Open(const QString &fileName)
{
    Close();
    if (fileName.isEmpty())
        RaiseInOutError(ENOENT);
    const std::string path = EncodeLocalText(fileName);
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        RaiseInOutError(errno);
    // A folder opens on Linux but cannot be read as a file.
    struct stat info;
    if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(handle);
        RaiseInOutError(EISDIR);
    }
    FHandle = handle;
    FPos = FEnd = 0;
}

void TFileRead::Close()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
    FPos = FEnd = 0;
}

void TFileRead::RaiseEndOfFile()
{
    throw EInOutError(QStringLiteral("Read beyond end of file"), 100);
}

void TFileRead::Fill(std::size_t need)
{
    if (FHandle < 0)
        throw EInOutError(QStringLiteral("File not open"), 103);
    // Keep the bytes not yet handed out at the front.
    const std::size_t kept = FEnd - FPos;
    std::memmove(FBuffer, FBuffer + FPos, kept);
    FPos = 0;
    FEnd = kept;
    while (FEnd < need) {
        const ssize_t n = ::read(FHandle, FBuffer + FEnd, BufferSize - FEnd);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            RaiseInOutError(errno);
        }
        if (n == 0)
            RaiseEndOfFile();
        FEnd += std::size_t(n);
    }
}

std::int64_t TFileRead::Remaining() const
{
    struct stat info;
    if (FHandle < 0 || ::fstat(FHandle, &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    const off_t next = ::lseek(FHandle, 0, SEEK_CUR);
    if (next < 0)
        return 0;
    // The bytes in the buffer are read from the file but not yet handed out.
    const std::int64_t taken = std::int64_t(next) - std::int64_t(FEnd - FPos);
    return std::max<std::int64_t>(0, std::int64_t(info.st_size) - taken);
}

void TFileRead::Read(void *buffer, std::size_t count)
{
    auto *out = static_cast<std::uint8_t *>(buffer);
    while (count > 0) {
        if (FPos == FEnd)
            Fill(1);
        const std::size_t n = std::min(count, FEnd - FPos);
        std::memcpy(out, FBuffer + FPos, n);
        FPos += n;
        out += n;
        count -= n;
    }
}

std::string TFileRead::ReadString(std::size_t count)
{
    std::string result(count, '\0');
    Read(result.data(), count);
    return result;
}
