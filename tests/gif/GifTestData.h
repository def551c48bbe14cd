// GIF streams built in the tests: raw LZW codes, an LZW encoder with a choice of what
// it does when its table is full, and whole files block by block.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

class TGifFile;
class TGifSubImage;

namespace GifTestData {

// Codes of the given widths packed least significant bit first.
QByteArray packCodes(const std::vector<std::pair<int, int>> &codesAndWidths);
// Codes at the widths the reader expects: the width grows when the table reaches a
// power of two, and a Clear starts it over.
QByteArray stream(int minCodeSize, const std::vector<int> &codes);
// Codes all of one width.
QByteArray packCodes(const std::vector<int> &codes, int width);

enum class FullTable { Clear, KeepGoing };
// A standard LZW stream of the pixels: Clear first, End last.
QByteArray lzwEncode(const std::vector<std::uint8_t> &pixels, int minCodeSize, FullTable full = FullTable::Clear);

// The stream cut into blocks of at most 255 bytes, as a file's sub-blocks carry it.
QList<QByteArray> blocksOf(const QByteArray &data);

// Data sub-blocks of at most `blockSize` bytes, then the zero length byte.
QByteArray subBlocks(const QByteArray &data, int blockSize = 255);

struct Image
{
    int left = 0, top = 0, width = 1, height = 1;
    std::uint8_t flags = 0;          // packed byte of the descriptor
    QByteArray localTable;           // written as it stands when flags has bit 7
    int minCodeSize = 2;
    QByteArray data;                 // LZW stream, split into sub-blocks
    bool dataWritten = true;         // false: not even the zero length byte
};

class Builder
{
public:
    explicit Builder(const QByteArray &header = "GIF89a");
    Builder &screen(int width, int height, std::uint8_t flags, const QByteArray &globalTable = {});
    Builder &raw(const QByteArray &bytes);
    Builder &delay(int hundredths, std::uint8_t blockSize = 4);
    Builder &image(const Image &image);
    Builder &trailer();
    QByteArray bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

// A colour table of n entries whose entry i is (i, 2i, 3i) modulo 256 plus `seed`.
QByteArray colorTable(int entries, int seed = 0);

// Pixels of a decoded image in display order, row after row.
std::vector<std::uint8_t> pixelsOf(const TGifSubImage &image);

// Writes the bytes into a file of the temporary folder and returns its path.
QString writeTemp(const QString &dir, const QString &name, const QByteArray &bytes);

} // namespace GifTestData
