// Whole-file reads and writes for text lists, with the class library's stream messages.
#pragma once

#include <string>
#include <string_view>

#include <QString>

// Reads the whole named file in one piece. Raises EFOpenError
// "Cannot open file "%s". %s" (full path, the system's reason) when it cannot be
// opened, and EReadError "Stream read error" when reading fails part way.
std::string ReadFileBytes(const QString &fileName);

// Creates (or empties) the named file and writes `data` in one piece. Raises
// EFCreateError "Cannot create file "%s". %s" when it cannot be created and
// EWriteError "Stream write error" when writing stops short; the file then holds
// what was written.
void WriteFileBytes(const QString &fileName, std::string_view data);

// Text of the locale's 8-bit code page (UTF-8) for showing and editing. Bytes that
// are not valid UTF-8 become the lone surrogates U+DC80..U+DCFF, so that
// EncodeLocalText gives back the very bytes DecodeLocalText was given.
QString DecodeLocalText(std::string_view bytes);
std::string EncodeLocalText(const QString &text);
// Such a text as it is shown: every undecodable byte as the replacement character.
QString ShownText(const QString &text);
