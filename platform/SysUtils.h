// Exceptions of the class library: message only, with the library's own texts.
#pragma once

#include <exception>
#include <string>

#include <QString>

class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);
    const char *what() const noexcept override { return FUtf8.c_str(); }
    const QString &Message() const noexcept { return FMessage; }

private:
    QString FMessage;
    std::string FUtf8;
};

#define KESTROVA_EXCEPTION(Name, Base) \
    class Name : public Base           \
    {                                  \
    public:                            \
        using Base::Base;              \
    };

// File and device input/output errors; ErrorCode is the run-time library's number.
class EInOutError : public Exception
{
public:
    EInOutError(const QString &message, int errorCode) : Exception(message), ErrorCode(errorCode) {}
    int ErrorCode;
};

KESTROVA_EXCEPTION(EStringListError, Exception)
KESTROVA_EXCEPTION(EListError, Exception)
KESTROVA_EXCEPTION(EOutOfMemory, Exception)
KESTROVA_EXCEPTION(EOutOfResources, Exception)
KESTROVA_EXCEPTION(EMCIDeviceError, Exception)
KESTROVA_EXCEPTION(EIniFileException, Exception)
KESTROVA_EXCEPTION(EConvertError, Exception)
KESTROVA_EXCEPTION(EStreamError, Exception)
KESTROVA_EXCEPTION(EFCreateError, EStreamError)
KESTROVA_EXCEPTION(EFOpenError, EStreamError)
KESTROVA_EXCEPTION(EWriteError, EStreamError)
KESTROVA_EXCEPTION(EReadError, EStreamError)
KESTROVA_EXCEPTION(EOutOfRangeError, Exception)

// The system's text for an errno value, as the messages quote it.
QString SysErrorMessage(int error);

// "List index out of bounds (%d)"
[[noreturn]] void RaiseListIndexError(long long index);

// The run-time library's input/output errors for a failed file call.
[[noreturn]] void RaiseInOutError(int error);

// The text from the last "." that follows the last "/", dot included; empty without one.
QString ExtractFileExt(const QString &fileName);
// True for an existing file that is not a folder.
bool FileExists(const QString &fileName);

// The current directory in the lossless text of DecodeLocalText; also when the folder
// has been removed since it was made current (the kernel still knows its path).
QString GetCurrentDir();
// The path made absolute against GetCurrentDir and cleaned, as text only: Qt's own file
// name decoding would lose the bytes of a name that is not UTF-8.
QString ExpandFileName(const QString &fileName);
