// Reading a file as a plain sequence of bytes, with the run-time library's I/O errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <QString>

// A file opened for reading only. Reads ask for an exact number of bytes and fail
// with EInOutError "Read beyond end of file" when fewer remain. Reads go through a
// buffer, so reading one byte at a time stays cheap. The file closes with the object.
class TFileRead
{
public:
    TFileRead() = default;
    ~TFileRead();
    TFileRead(const TFileRead &) = delete;
    TFileRead &operator=(const TFileRead &) = delete;

    // Opens the named file without locking it; raises EInOutError ("File not found",
    // "File access denied", ...) when it cannot.
    void Open(const QString &fileName);
    void Close();
    bool IsOpen() const { return FHandle >= 0; }

    // Bytes of the file after those read so far, by its present size; 0 when the size is
    // not known (not a regular file). Only a hint: another program may change the file.
    std::int64_t Remaining() const;

    void Read(void *buffer, std::size_t count);
    std::string ReadString(std::size_t count);
    std::uint8_t ReadByte()
    {
        if (FPos == FEnd)
            Fill(1);
        return FBuffer[FPos++];
    }
    std::uint16_t ReadWord()
    {
        const std::uint8_t low = ReadByte();
        return std::uint16_t(low | (ReadByte() << 8));
    }

private:
    // Refills the buffer; fails unless at least `need` bytes came (need <= buffer size).
    void Fill(std::size_t need);
    [[noreturn]] static void RaiseEndOfFile();

    static constexpr std::size_t BufferSize = 64 * 1024;
    int FHandle = -1;
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    std::uint8_t FBuffer[BufferSize];
};
