// JPEG pictures read through libjpeg.
#include <QTemporaryDir>
#include <QtTest>

#include "Graphics.h"
#include "PictureTestUtil.h"
#include "TestUtil.h"

using namespace PictureTestUtil;

class TestJpegImage : public QObject
{
    Q_OBJECT

private slots:
    void truncatedJpegShowsWhatWasRead();
};

void TestJpegImage::truncatedJpegShowsWhatWasRead()
{
    // A file cut in its image data: libjpeg warns, the picture keeps its size and
    // the rows read before the cut.
    QImage big(256, 192, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, y < 8 ? Red : qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) & 255));
    const QByteArray data = jpegOf(big, false, false);
    QTemporaryDir dir;
    TestUtil::writeFile(dir.filePath(QStringLiteral("cut.jpg")), data.left(data.size() * 2 / 3));
    TPicture picture;
    picture.LoadFromFile(dir.filePath(QStringLiteral("cut.jpg")));
    QCOMPARE(picture.Width(), 256);
    QCOMPARE(picture.Height(), 192);
    QVERIFY(near(rendered(picture).pixel(2, 2), Red, 6));
}

QTEST_MAIN(TestJpegImage)
#include "tst_jpegimage.moc"
