#include "TextFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SysUtils.h"

namespace {

// The full path, shown in the messages.
QString FullPath(const QString &fileName)
{
    return ShownText(ExpandFileName(fileName));
}

// Closes the descriptor on every way out.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

std::string ReadFileBytes(const QString &fileName)
{
    const std::string path = EncodeLocalText(fileName);
    // Opened without waiting: a pipe without a writer then reads as empty instead of hanging.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat info {};
    int error = 0;
    if (file.fd < 0)
        error = errno;
    else if (::fstat(file.fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR; // a folder opens on Linux, but it is no file to read
    if (error)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(FullPath(fileName), SysErrorMessage(error)));

    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);

    std::string data;
    if (S_ISREG(info.st_mode) && info.st_size > 0)
        data.reserve(std::size_t(info.st_size));
    // Read to the end rather than to the size seen: the file may grow or be a pipe.
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EReadError(QStringLiteral("Stream read error"));
        }
        if (n == 0)
            break;
        data.append(chunk, std::size_t(n));
    }
    return data;
}

void WriteFileBytes(const QString &fileName, std::string_view data)
{
    const std::string path = EncodeLocalText(fileName);
    Descriptor file{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)};
    if (file.fd < 0)
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(FullPath(fileName), SysErrorMessage(errno)));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(file.fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw EWriteError(QStringLiteral("Stream write error"));
        done += std::size_t(n);
    }
    // A full disk may only show when the data reach it.
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw EWriteError(QStringLiteral("Stream write error"));
}

QString DecodeLocalText(std::string_view bytes)
{
    QString text;
    text.reserve(qsizetype(bytes.size()));
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            text.append(QChar(b));
            ++i;
            continue;
        }
        // The length and least value of a well-formed sequence starting with b.
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2; code = b & 0x1F; least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3; code = b & 0x0F; least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4; code = b & 0x07; least = 0x10000;
        }
        bool ok = length > 0 && i + std::size_t(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char c = p[i + std::size_t(k)];
            ok = (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3F);
        }
        ok = ok && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!ok) {
            text.append(QChar(char16_t(0xDC00 + b)));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(char16_t(code)));
        }
        i += std::size_t(length);
    }
    return text;
}

QString ShownText(const QString &text)
{
    QString shown = text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        // A low surrogate after a high one is half of a character, not a byte.
        if (c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && shown.at(i - 1).isHighSurrogate()))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

std::string EncodeLocalText(const QString &text)
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(char16_t(code), text.at(i + 1).unicode());
            ++i;
        } else if (code >= 0xDC80 && code <= 0xDCFF) {
            bytes.push_back(char(code - 0xDC00)); // an undecodable byte kept as it was
            continue;
        } else if (QChar::isSurrogate(code)) {
            code = 0xFFFD; // a broken pair typed or pasted in
        }
        if (code < 0x80) {
            bytes.push_back(char(code));
        } else if (code < 0x800) {
            bytes.push_back(char(0xC0 | (code >> 6)));
            bytes.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            bytes.push_back(char(0xE0 | (code >> 12)));
            bytes.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(char(0x80 | (code & 0x3F)));
        } else {
            bytes.push_back(char(0xF0 | (code >> 18)));
            bytes.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            bytes.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            bytes.push_back(char(0x80 | (code & 0x3F)));
        }
    }
    return bytes;
}
