#include "ShowTestUtil.h"

#include <QImage>

#include "GifTestData.h"
#include "TestUtil.h"

namespace ShowTestUtil {

QString makePicture(const QString &path, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString makeGif(const QString &path, QSize size, int frames)
{
    // Four colours: frame i is drawn all in colour i % 4.
    GifTestData::Builder gif;
    gif.screen(size.width(), size.height(), 0x81, QByteArray("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12));
    for (int i = 0; i < frames; ++i) {
        gif.delay(10);
        GifTestData::Image image;
        image.width = size.width();
        image.height = size.height();
        image.minCodeSize = 2;
        image.data = GifTestData::lzwEncode(
            std::vector<std::uint8_t>(std::size_t(size.width() * size.height()), std::uint8_t(i % 4)), 2);
        gif.image(image);
    }
    gif.trailer();
    TestUtil::writeFile(path, gif.bytes());
    return path;
}

} // namespace ShowTestUtil
