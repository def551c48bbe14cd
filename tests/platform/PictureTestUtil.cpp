#include "PictureTestUtil.h"

#include <cstdio>  // jpeglib.h uses FILE without including it
#include <cstdlib>

#include <QPainter>

#include <jpeglib.h>

#include "Graphics.h"

namespace PictureTestUtil {

namespace {

void put16(QByteArray &d, int v) { d.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF)); }
void put32(QByteArray &d, quint32 v)
{
    put16(d, int(v & 0xFFFF));
    put16(d, int(v >> 16));
}

} // namespace

QRect boundsOf(const QImage &image, QRgb color)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

int countOf(const QImage &image, QRgb color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
    return n;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QImage solid(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray jpegOf(const QImage &source, bool progressive, bool gray)
{
    const QImage image = source.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = gray ? 1 : 3;
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray data(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}

// is transparent.
QByteArray iconOf(const std::vector<std::pair<int, QRgb>> &entries)
{
    QByteArray directory, images;
    put16(directory, 0);
    put16(directory, 1);
    put16(directory, int(entries.size()));
    qsizetype offset = 6 + 16 * qsizetype(entries.size());
    for (const auto &[side, color] : entries) {
        QByteArray dib;
        put32(dib, 40);
        put32(dib, quint32(side));
        put32(dib, quint32(side * 2));  // colour rows and mask rows
        put16(dib, 1);
        put16(dib, 32);
        for (int i = 0; i < 6; ++i)
            put32(dib, 0);
        for (int y = side - 1; y >= 0; --y)
            for (int x = 0; x < side; ++x) {
                const bool clear = x == 0 && y == 0;
                dib.append(char(qBlue(color))).append(char(qGreen(color))).append(char(qRed(color))).append(char(clear ? 0 : 255));
            }
        const int maskStride = (side + 31) / 32 * 4;
        for (int y = side - 1; y >= 0; --y)
            for (int i = 0; i < maskStride; ++i)
                dib.append(char(y == 0 && i == 0 ? 0x80 : 0));
        directory.append(char(side)).append(char(side)).append(char(0)).append(char(0));
        put16(directory, 1);
        put16(directory, 32);
        put32(directory, quint32(dib.size()));
        put32(directory, quint32(offset));
        offset += dib.size();
        images += dib;
    }
    return directory + images;
}

QImage rendered(const TPicture &picture)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.Draw(painter, QRectF(image.rect()));
    return image;
}

} // namespace PictureTestUtil
