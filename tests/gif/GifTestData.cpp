#include "GifTestData.h"

#include <map>

#include <QFile>

#include "GifUnit.h"

namespace GifTestData {

QByteArray packCodes(const std::vector<std::pair<int, int>> &codesAndWidths)
{
    QByteArray out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (const auto &[code, width] : codesAndWidths) {
        acc |= std::uint32_t(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        out.append(char(acc & 0xFF));
    return out;
}

QByteArray packCodes(const std::vector<int> &codes, int width)
{
    std::vector<std::pair<int, int>> list;
    for (int c : codes)
        list.emplace_back(c, width);
    return packCodes(list);
}

QByteArray stream(int minCodeSize, const std::vector<int> &codes)
{
    const int clear = 1 << minCodeSize;
    int width = minCodeSize + 1, next = clear + 2;
    bool first = true;
    std::vector<std::pair<int, int>> list;
    for (int c : codes) {
        list.emplace_back(c, width);
        if (c == clear) {
            width = minCodeSize + 1;
            next = clear + 2;
            first = true;
        } else if (first) {
            first = false;
        } else if (next < 4096 && ++next == (1 << width) && width < 12) {
            ++width;
        }
    }
    return packCodes(list);
}

QByteArray lzwEncode(const std::vector<std::uint8_t> &pixels, int minCodeSize, FullTable full)
{
    const int clear = 1 << minCodeSize, end = clear + 1;
    std::vector<std::pair<int, int>> codes;
    std::map<std::pair<int, int>, int> table;
    int next = end + 1, width = minCodeSize + 1;
    auto reset = [&] {
        table.clear();
        next = end + 1;
        width = minCodeSize + 1;
    };
    codes.emplace_back(clear, width);
    if (pixels.empty()) {
        codes.emplace_back(end, width);
        return packCodes(codes);
    }
    int prefix = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const int c = pixels[i];
        const auto found = table.find({prefix, c});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        codes.emplace_back(prefix, width);
        if (next < 4096) {
            table[{prefix, c}] = next++;
            // The reader widens its codes one entry later than the writer adds them.
            if (next > (1 << width) && width < 12)
                ++width;
        } else if (full == FullTable::Clear) {
            codes.emplace_back(clear, width);
            reset();
        }
        prefix = c;
    }
    codes.emplace_back(prefix, width);
    codes.emplace_back(end, width);
    return packCodes(codes);
}

QList<QByteArray> blocksOf(const QByteArray &data)
{
    QList<QByteArray> blocks;
    for (qsizetype at = 0; at < data.size(); at += 255)
        blocks << data.mid(at, 255);
    return blocks;
}

QByteArray subBlocks(const QByteArray &data, int blockSize)
{
    QByteArray out;
    for (qsizetype at = 0; at < data.size(); at += blockSize) {
        const QByteArray piece = data.mid(at, blockSize);
        out.append(char(piece.size()));
        out.append(piece);
    }
    out.append('\0');
    return out;
}

static void word(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

Builder::Builder(const QByteArray &header) : FBytes(header) {}

Builder &Builder::screen(int width, int height, std::uint8_t flags, const QByteArray &globalTable)
{
    word(FBytes, width);
    word(FBytes, height);
    FBytes.append(char(flags));
    FBytes.append('\0');
    FBytes.append('\0');
    FBytes.append(globalTable);
    return *this;
}

Builder &Builder::raw(const QByteArray &bytes)
{
    FBytes.append(bytes);
    return *this;
}

Builder &Builder::delay(int hundredths, std::uint8_t blockSize)
{
    FBytes.append("\x21\xF9", 2);
    FBytes.append(char(blockSize));
    FBytes.append('\0');
    word(FBytes, hundredths);
    FBytes.append('\0');
    FBytes.append('\0');
    return *this;
}

Builder &Builder::image(const Image &image)
{
    FBytes.append(',');
    word(FBytes, image.left);
    word(FBytes, image.top);
    word(FBytes, image.width);
    word(FBytes, image.height);
    FBytes.append(char(image.flags));
    if (image.flags & 0x80)
        FBytes.append(image.localTable);
    FBytes.append(char(image.minCodeSize));
    if (image.dataWritten)
        FBytes.append(subBlocks(image.data));
    return *this;
}

Builder &Builder::trailer()
{
    FBytes.append(';');
    return *this;
}

QByteArray colorTable(int entries, int seed)
{
    QByteArray out;
    for (int i = 0; i < entries; ++i) {
        out.append(char((i + seed) & 0xFF));
        out.append(char((2 * i + seed) & 0xFF));
        out.append(char((3 * i + seed) & 0xFF));
    }
    return out;
}

std::vector<std::uint8_t> pixelsOf(const TGifSubImage &image)
{
    const TBigByteArray &s = *image.Pixels->Storage;
    return std::vector<std::uint8_t>(s.Data, s.Data + s.Size);
}

QString writeTemp(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

} // namespace GifTestData
