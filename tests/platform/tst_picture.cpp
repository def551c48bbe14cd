// The picture: the graphic class chosen by the file's extension, each kind loaded, and
// load errors that leave the previous picture as it was.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <jerror.h>

#include "Graphics.h"
#include "PictureTestUtil.h"
#include "TestUtil.h"

using namespace PictureTestUtil;

namespace {

QString saveImage(const QTemporaryDir &dir, const QString &name, const QImage &image, const char *format)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, format))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Four 16 x 16 blocks (red, green, blue, grey), aligned to the JPEG blocks so that
// they come back within a few steps of each colour.
QImage quadrants()
{
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, y < 16 ? (x < 16 ? qRgb(255, 0, 0) : qRgb(0, 255, 0)) : (x < 16 ? qRgb(0, 0, 255) : qRgb(128, 128, 128)));
    return image;
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    void pictureLoadsBitmapsByExtension_data();
    void pictureLoadsBitmapsByExtension();
    void pictureErrorsKeepThePreviousPicture_data();
    void pictureErrorsKeepThePreviousPicture();
    void pictureBitmapReplacesAnotherKind();
    void pictureLoadsEachKind_data();
    void pictureLoadsEachKind();
};

void TestPicture::pictureLoadsBitmapsByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bmp") << "a.bmp";
    QTest::newRow("BMP") << "b.BMP";
    QTest::newRow("bMp") << "c.bMp";
    QTest::newRow("dots in the folder") << "dir.jpg/d.Bmp";
}

void TestPicture::pictureLoadsBitmapsByExtension()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("dir.jpg"));
    const QString path = saveImage(dir, name, solid(7, 5, Red), "BMP");
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.LoadFromFile(path);
    QCOMPARE(changes, 1);
    QCOMPARE(picture.Width(), 7);
    QCOMPARE(picture.Height(), 5);
    QVERIFY(!picture.Empty());
    QCOMPARE(picture.Bitmap()->Image().pixel(6, 4), Red);
}

void TestPicture::pictureErrorsKeepThePreviousPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // null: no such file
    QTest::addColumn<QString>("message");     // %1: the file's full path
    QTest::newRow("missing file") << "missing.bmp" << QByteArray()
                                  << "Cannot open file \"%1\". No such file or directory";
    QTest::newRow("a folder") << "folder.bmp" << QByteArray("<dir>") << "Cannot open file \"%1\". Is a directory";
    QTest::newRow("damaged bitmap") << "junk.bmp" << QByteArray("BM not a bitmap at all") << "Bitmap image is not valid";
    QTest::newRow("empty bitmap") << "empty.bmp" << QByteArray("") << "Bitmap image is not valid";
    QTest::newRow("unknown extension") << "a.png" << QByteArray("x") << "Unknown picture file extension (.png)";
    QTest::newRow("unknown, missing file") << "a.Tiff" << QByteArray() << "Unknown picture file extension (.Tiff)";
    QTest::newRow("no extension") << "noext" << QByteArray("x") << "Unknown picture file extension (.)";
    QTest::newRow("junk jpeg") << "junk.jpg" << QByteArray("not a JPEG") << QStringLiteral("JPEG error #%1").arg(int(JERR_NO_SOI));
    QTest::newRow("empty jpeg") << "empty.JPEG" << QByteArray("") << QStringLiteral("JPEG error #%1").arg(int(JERR_INPUT_EMPTY));
    QTest::newRow("jpeg header only") << "head.jpg" << jpegOf(quadrants(), false, false).left(20)
                                      << QStringLiteral("JPEG error #%1").arg(int(JERR_NO_IMAGE));
    QTest::newRow("junk icon") << "junk.ico" << QByteArray("\0\0\1\0\1\0garbage", 14) << "Icon image is not valid";
    QTest::newRow("icon without entries") << "none.ico" << QByteArray("\0\0\1\0\0\0", 6) << "Icon image is not valid";
    QTest::newRow("icon entry past the end") << "cut.ico" << iconOf({{32, Red}}).left(200) << "Icon image is not valid";
    QTest::newRow("junk wmf") << "junk.wmf" << QByteArray(300, 'x') << "Metafile is not valid";
    QTest::newRow("wmf cut short") << "cut.wmf" << TestUtil::readFile(TestUtil::fixture("pictures/shapes.wmf")).left(60)
                                   << "Metafile is not valid";
    QTest::newRow("junk emf") << "junk.Emf" << QByteArray(300, '\1') << "Metafile is not valid";
    QTest::newRow("emf cut short") << "cut.emf" << TestUtil::readFile(TestUtil::fixture("pictures/shapes.emf")).left(200)
                                   << "Metafile is not valid";
    QTest::newRow("gif is no picture class") << "a.gif" << QByteArray("GIF89a") << "Unknown picture file extension (.gif)";
}

void TestPicture::pictureErrorsKeepThePreviousPicture()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (content == "<dir>")
        QDir().mkpath(path);
    else if (!content.isNull())
        TestUtil::writeFile(path, content);
    TPicture picture;
    picture.LoadFromFile(saveImage(dir, QStringLiteral("good.bmp"), solid(3, 4, Red), "BMP"));
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    try {
        picture.LoadFromFile(path);
        QFAIL("no exception");
    } catch (const Exception &e) {
        QCOMPARE(e.Message(), message.contains(u"%1") ? message.arg(path) : message);
    }
    QCOMPARE(changes, 0);
    QCOMPARE(picture.Width(), 3);
    QCOMPARE(picture.Height(), 4);
}

void TestPicture::pictureBitmapReplacesAnotherKind()
{
    TPicture picture;
    QVERIFY(picture.Empty());
    TBitmap *bitmap = picture.Bitmap();
    QVERIFY(bitmap);
    QVERIFY(picture.Empty());
    QCOMPARE(picture.Bitmap(), bitmap);
    TBitmap source;
    source.SetImage(solid(4, 2, Red));
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    picture.SetBitmap(source);
    QCOMPARE(changes, 1);
    QCOMPARE(picture.Width(), 4);
    // The picture holds a copy: drawing on it leaves the source alone.
    picture.Bitmap()->Canvas()->Brush.Color = Qt::white;
    picture.Bitmap()->Canvas()->FillRect(QRect(0, 0, 1, 1));
    QCOMPARE(changes, 2);
    QCOMPARE(source.Image().pixel(0, 0), Red);
}

void TestPicture::pictureLoadsEachKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<int>("tolerance");
    const QByteArray baseline = jpegOf(quadrants(), false, false);
    const QByteArray progressive = jpegOf(quadrants(), true, false);
    const QByteArray gray = jpegOf(quadrants(), false, true);
    const QByteArray icon = iconOf({{16, Red}, {32, Navy}});
    const QByteArray wmf = TestUtil::readFile(TestUtil::fixture("pictures/shapes.wmf"));
    const QByteArray emf = TestUtil::readFile(TestUtil::fixture("pictures/shapes.emf"));
    QTest::newRow("jpg baseline") << "a.jpg" << baseline << QSize(32, 32) << QPoint(20, 4) << qRgb(0, 255, 0) << 6;
    QTest::newRow("JPG progressive") << "b.JPG" << progressive << QSize(32, 32) << QPoint(4, 20) << qRgb(0, 0, 255) << 6;
    QTest::newRow("jpeg grey") << "c.jpeg" << gray << QSize(32, 32) << QPoint(20, 20) << qRgb(128, 128, 128) << 4;
    QTest::newRow("JpEg") << "d.JpEg" << baseline << QSize(32, 32) << QPoint(4, 4) << qRgb(255, 0, 0) << 6;
    QTest::newRow("ico") << "e.ico" << icon << QSize(32, 32) << QPoint(5, 5) << Navy << 0;
    QTest::newRow("ICO") << "f.ICO" << icon << QSize(32, 32) << QPoint(31, 31) << Navy << 0;
    QTest::newRow("wmf") << "g.wmf" << wmf << QSize(200, 100) << QPoint(50, 40) << Red << 0;
    QTest::newRow("WmF") << "h.WmF" << wmf << QSize(200, 100) << QPoint(150, 50) << qRgb(10, 200, 30) << 0;
    QTest::newRow("emf") << "i.emf" << emf << QSize(200, 100) << QPoint(50, 40) << Red << 0;
    QTest::newRow("EMF") << "j.EMF" << emf << QSize(200, 100) << QPoint(150, 50) << qRgb(10, 200, 30) << 0;
}

void TestPicture::pictureLoadsEachKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QSize, size);
    QFETCH(QPoint, probe);
    QFETCH(QRgb, color);
    QFETCH(int, tolerance);
    QTemporaryDir dir;
    TestUtil::writeFile(dir.filePath(name), content);
    TPicture picture;
    picture.LoadFromFile(dir.filePath(name));
    QCOMPARE(QSize(picture.Width(), picture.Height()), size);
    const QRgb seen = rendered(picture).pixel(probe);
    QVERIFY2(near(seen, color, tolerance), qPrintable(QColor(seen).name()));
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
