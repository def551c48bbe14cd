#include "Icon.h"

#include <cstdlib>

#include <QBuffer>
#include <QImageReader>

namespace {

[[noreturn]] void invalidIcon() { throw EInvalidGraphic(QStringLiteral("Icon image is not valid")); }

int le16(const QByteArray &data, qsizetype at)
{
    return int(std::uint8_t(data[at])) | int(std::uint8_t(data[at + 1])) << 8;
}

} // namespace

int ChooseIconEntry(const QByteArray &data)
{
    // Directory: reserved 0, type 1, count; then 16 bytes per entry.
    if (data.size() < 6 || le16(data, 0) != 0 || le16(data, 2) != 1)
        return -1;
    const int count = le16(data, 4);
    if (count == 0 || data.size() < 6 + 16 * qsizetype(count))
        return -1;
    int best = -1, bestDistance = 0, bestBits = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * qsizetype(i);
        // A size byte of 0 stands for 256.
        const int width = std::uint8_t(data[at]) ? std::uint8_t(data[at]) : 256;
        const int height = std::uint8_t(data[at + 1]) ? std::uint8_t(data[at + 1]) : 256;
        const int bits = le16(data, at + 6);
        const int distance = std::abs(width - 32) + std::abs(height - 32);
        if (best < 0 || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
            best = i;
            bestDistance = distance;
            bestBits = bits;
        }
    }
    return best;
}

void TIcon::LoadFromData(const QByteArray &data)
{
    const int entry = ChooseIconEntry(data);
    if (entry < 0)
        invalidIcon();
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    if (entry > 0 && !reader.jumpToImage(entry))
        invalidIcon();
    QImage image = reader.read();
    if (image.isNull())
        invalidIcon();
    SetDecoded(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}
