#include "Graphics.h"

#include <cstring>

#include "Classes.h"
#include "Heap.h"

namespace {

std::uint32_t le32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char *p) { return std::uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void invalid() { throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid")); }

constexpr std::int64_t FileHeaderSize = 14;

// Uncompressed 8 bits per pixel with an information header; false for anything else.
bool load8Bit(const unsigned char *p, std::int64_t size, QImage &out)
{
    if (size < FileHeaderSize + 40 || p[0] != 'B' || p[1] != 'M')
        return false;
    const unsigned char *info = p + FileHeaderSize;
    const std::uint32_t infoSize = le32(info);
    if (infoSize < 40 || le16(info + 14) != 8 || le32(info + 16) != 0 || le16(info + 12) != 1)
        return false;
    const std::int64_t width = std::int32_t(le32(info + 4));
    std::int64_t height = std::int32_t(le32(info + 8));
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width < 0)
        invalid();
    std::uint32_t colors = le32(info + 32);
    if (colors == 0 || colors > 256)
        colors = 256;
    const std::int64_t paletteAt = FileHeaderSize + std::int64_t(infoSize);
    if (paletteAt > size || (size - paletteAt) / 4 < colors)
        invalid();
    const std::int64_t stride = (width + 3) / 4 * 4;
    const std::int64_t bitsAt = le32(p + 10);
    if (bitsAt > size || (stride > 0 && (size - bitsAt) / stride < height))
        invalid();
    if (width == 0 || height == 0) {
        out = QImage();
        return true;
    }
    CheckHeapBlock(stride * height);
    QImage image(int(width), int(height), QImage::Format_Indexed8);
    if (image.isNull())
        throw EOutOfMemory(QStringLiteral("Out of memory"));
    QList<QRgb> table(colors);
    for (std::uint32_t i = 0; i < colors; ++i) {
        const unsigned char *e = p + paletteAt + 4 * i;
        table[i] = qRgb(e[2], e[1], e[0]);
    }
    image.setColorTable(table);
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t fileRow = topDown ? y : height - 1 - y;
        std::memcpy(image.scanLine(int(y)), p + bitsAt + fileRow * stride, std::size_t(width));
    }
    out = std::move(image);
    return true;
}

} // namespace

void TBitmap::LoadFromStream(TMemoryStream &stream)
{
    FImage = QImage();
    const std::int64_t size = stream.Size() - stream.Position();
    if (size <= 0)
        invalid();
    const unsigned char *p = stream.Memory() + stream.Position();
    QImage image;
    if (!load8Bit(p, size, image)) {
        image = QImage::fromData(p, int(std::min<std::int64_t>(size, INT32_MAX)), "BMP");
        if (image.isNull())
            invalid();
    }
    stream.SetPosition(stream.Size());
    FImage = std::move(image);
}
