// The play list file: plain 8-bit text, one item per line, no header.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>

// Items of a play list file's bytes: a line runs to the first CR, LF or zero byte;
// after it one CR and then one LF are skipped; reading stops at a zero byte or the end.
// So CR LF, LF and CR each end one line, LF CR ends two, and a line end at the very
// end adds no empty item.
std::vector<std::string> ParsePlayList(std::string_view data);

// Each item's bytes followed by CR LF, the last included; no items give no bytes.
std::string FormatPlayList(const std::vector<std::string> &items);

// The master's text of a file: up to the first zero byte, with every lone CR and lone
// LF made CR LF (LF CR gives two line ends).
std::string MemoTextFromFile(std::string_view data);

// Whole-file load and save with the stream messages of TextFiles.h.
std::vector<std::string> LoadPlayListFile(const QString &fileName);
void SavePlayListFile(const QString &fileName, const std::vector<std::string> &items);
