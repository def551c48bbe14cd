#include "PlayListFile.h"

#include <cstring>

#include "TextFiles.h"

std::vector<std::string> ParsePlayList(std::string_view data)
{
    // Everything after the first zero byte is ignored.
    if (const std::size_t zero = data.find('\0'); zero != std::string_view::npos)
        data = data.substr(0, zero);

    std::vector<std::string> items;
    const char *p = data.data();
    const char *const end = p + data.size();
    while (p < end) {
        const char *q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        items.emplace_back(p, q);
        if (q < end && *q == '\r')
            ++q;
        if (q < end && *q == '\n')
            ++q;
        p = q;
    }
    return items;
}

std::string FormatPlayList(const std::vector<std::string> &items)
{
    std::size_t size = 0;
    for (const std::string &item : items)
        size += item.size() + 2;
    std::string text;
    text.resize(size);
    char *out = text.data();
    for (const std::string &item : items) {
        std::memcpy(out, item.data(), item.size());
        out += item.size();
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

std::string MemoTextFromFile(std::string_view data)
{
    if (const std::size_t zero = data.find('\0'); zero != std::string_view::npos)
        data = data.substr(0, zero);
    std::string text;
    text.reserve(data.size() + data.size() / 16);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r') {
            text += "\r\n";
            if (i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

std::vector<std::string> LoadPlayListFile(const QString &fileName)
{
    return ParsePlayList(ReadFileBytes(fileName));
}

void SavePlayListFile(const QString &fileName, const std::vector<std::string> &items)
{
    WriteFileBytes(fileName, FormatPlayList(items));
}
