// Canvas drawing rules, bitmaps, picture loading and the image control's layout.
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "ExtCtrls.h"
#include "Graphics.h"
#include "Heap.h"
#include "Icon.h"
#include "Metafile.h"
#include "TestUtil.h"

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Navy = qRgb(0, 0, 128);
const QRgb Rim = qRgb(254, 255, 255);

// Bounding box of the pixels of `color`; empty when there is none.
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

QImage solid(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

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

// A JPEG written with libjpeg: baseline or progressive, colour or grey.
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

void put16(QByteArray &d, int v) { d.append(char(v & 0xFF)).append(char(v >> 8 & 0xFF)); }
void put32(QByteArray &d, quint32 v)
{
    put16(d, int(v & 0xFFFF));
    put16(d, int(v >> 16));
}

// An icon file with one 32-bit entry per (size, colour); each entry's top-left pixel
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

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The picture drawn at its own size on white.
QImage rendered(const TPicture &picture)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.Draw(painter, QRectF(image.rect()));
    return image;
}

// The widget's own pixels, on a parent of a known colour.
QImage grabOn(QWidget &parent)
{
    return parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestGraphics : public QObject
{
    Q_OBJECT

private slots:
    void lineToLeavesOutTheEndPixel_data();
    void lineToLeavesOutTheEndPixel();
    void wideLineReachesTheEnd();
    void ellipseExcludesRightAndBottom_data();
    void ellipseExcludesRightAndBottom();
    void rectangleAndFillRect();
    void floodFill_data();
    void floodFill();
    void drawIsAnOpaqueClippedCopy_data();
    void drawIsAnOpaqueClippedCopy();
    void drawOnAnIndexedBitmapKeepsItsColourTable();
    void setSizeIsWhiteAndKeepsWhatFits();
    void bitmapCopiesArePixelsOnly();
    void bitmapPixelsChargeTheHeapBudget();

    void pictureLoadsBitmapsByExtension_data();
    void pictureLoadsBitmapsByExtension();
    void pictureErrorsKeepThePreviousPicture_data();
    void pictureErrorsKeepThePreviousPicture();
    void pictureBitmapReplacesAnotherKind();
    void pictureLoadsEachKind_data();
    void pictureLoadsEachKind();
    void truncatedJpegShowsWhatWasRead();
    void iconChoosesThe32x32Entry_data();
    void iconChoosesThe32x32Entry();
    void metafilesKeepTheirFrameAndExactColours_data();
    void metafilesKeepTheirFrameAndExactColours();
    void wmfHatchBrushIsHatched();
    void placeableWmfSizeFromItsUnitsPerInch_data();
    void placeableWmfSizeFromItsUnitsPerInch();
    void emfKeepsPenWidthsAndHatchBrushes();
    void damagedMetafilesFailCleanly_data();
    void damagedMetafilesFailCleanly();

    void imageLayout_data();
    void imageLayout();
    void imageAutoSize();
    void imageTransparentLeavesOutBottomLeftColour();
    void imageCanvasMakesAWhiteBitmapOfTheControlsSize();
    void imageRepaintsOnPictureChange();
};

void TestGraphics::lineToLeavesOutTheEndPixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("pixels");
    QTest::newRow("right") << QPoint(2, 5) << QPoint(8, 5) << 6;
    QTest::newRow("left") << QPoint(8, 5) << QPoint(2, 5) << 6;
    QTest::newRow("down") << QPoint(4, 1) << QPoint(4, 9) << 8;
    QTest::newRow("up") << QPoint(4, 9) << QPoint(4, 1) << 8;
    QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(7, 7) << 6;
    QTest::newRow("steep") << QPoint(26, 26) << QPoint(29, 6) << 20;
    QTest::newRow("shallow back") << QPoint(26, 26) << QPoint(6, 20) << 20;
    QTest::newRow("same point draws nothing") << QPoint(3, 3) << QPoint(3, 3) << 0;
}

void TestGraphics::lineToLeavesOutTheEndPixel()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, pixels);
    TBitmap bitmap;
    bitmap.SetSize(40, 40);
    TCanvas *canvas = bitmap.Canvas();
    canvas->Pen.Color = Red;
    canvas->MoveTo(from.x(), from.y());
    canvas->LineTo(to.x(), to.y());
    QCOMPARE(canvas->PenPos(), to);
    QCOMPARE(countOf(bitmap.Image(), Red), pixels);
    if (pixels > 0)
        QCOMPARE(bitmap.Image().pixel(from), Red);
    QCOMPARE(bitmap.Image().pixel(to), White);
    // A second segment draws the pixel the first one left out.
    canvas->LineTo(0, 0);
    if (to != QPoint(0, 0))
        QCOMPARE(bitmap.Image().pixel(to), Red);
}

void TestGraphics::wideLineReachesTheEnd()
{
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    TCanvas *canvas = bitmap.Canvas();
    canvas->Pen.Color = Red;
    canvas->Pen.Width = 2;
    canvas->MoveTo(5, 10);
    canvas->LineTo(15, 10);
    const QRect box = boundsOf(bitmap.Image(), Red);
    QVERIFY2(box.left() <= 5 && box.right() >= 14, qPrintable(QStringLiteral("%1..%2").arg(box.left()).arg(box.right())));
    QVERIFY(box.height() >= 2);
}

void TestGraphics::ellipseExcludesRightAndBottom_data()
{
    QTest::addColumn<QRect>("corners");  // x1, y1 as the top-left, x2, y2 as width, height
    QTest::addColumn<QRect>("covered");
    QTest::newRow("clock face") << QRect(1, 1, 53, 53) << QRect(QPoint(1, 1), QPoint(52, 52));
    QTest::newRow("odd box") << QRect(2, 3, 9, 7) << QRect(QPoint(2, 3), QPoint(8, 6));
    QTest::newRow("corners swapped") << QRect(9, 7, 2, 3) << QRect(QPoint(2, 3), QPoint(8, 6));
    QTest::newRow("2 x 2") << QRect(0, 0, 2, 2) << QRect(0, 0, 2, 2);
    QTest::newRow("flat box draws nothing") << QRect(4, 4, 9, 4) << QRect();
}

void TestGraphics::ellipseExcludesRightAndBottom()
{
    QFETCH(QRect, corners);
    QFETCH(QRect, covered);
    TBitmap bitmap;
    bitmap.SetSize(60, 60);
    TCanvas *canvas = bitmap.Canvas();
    canvas->Pen.Color = Rim;
    canvas->Brush.Color = Navy;
    canvas->Ellipse(corners.x(), corners.y(), corners.width(), corners.height());
    QImage image = bitmap.Image();
    QRect painted = boundsOf(image, Rim) | boundsOf(image, Navy);
    QCOMPARE(painted, covered);
    if (covered.width() > 4) {
        QCOMPARE(image.pixel(covered.center()), Navy);
        // The outline is closed: filling inside it reaches no pixel outside.
        canvas->Brush.Color = Red;
        canvas->FloodFill(covered.center().x(), covered.center().y(), Rim, fsBorder);
        QCOMPARE(boundsOf(bitmap.Image(), Red) | boundsOf(bitmap.Image(), Rim), covered);
        QCOMPARE(countOf(bitmap.Image(), Navy), 0);
    }
}

void TestGraphics::rectangleAndFillRect()
{
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    TCanvas *canvas = bitmap.Canvas();
    canvas->Pen.Color = Red;
    canvas->Brush.Color = Navy;
    canvas->Rectangle(2, 3, 10, 8);
    QCOMPARE(boundsOf(bitmap.Image(), Red), QRect(QPoint(2, 3), QPoint(9, 7)));
    QCOMPARE(boundsOf(bitmap.Image(), Navy), QRect(QPoint(3, 4), QPoint(8, 6)));
    // FillRect covers a QRect's pixels, its right() and bottom() included.
    const QRgb green = qRgb(0, 200, 0);
    canvas->Brush.Color = QColor(green);
    canvas->FillRect(QRect(QPoint(3, 4), QPoint(9, 7)));
    QCOMPARE(boundsOf(bitmap.Image(), green), QRect(QPoint(3, 4), QPoint(9, 7)));
    QCOMPARE(countOf(bitmap.Image(), Navy), 0);
    QCOMPARE(countOf(bitmap.Image(), Red), 22 - 10);
}

void TestGraphics::floodFill_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("style");
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<int>("filled");
    // A 12 x 12 white bitmap with a red frame around (2, 2)-(7, 7) and a navy pixel
    // at (4, 4) inside it.
    QTest::newRow("border: inside the frame") << QPoint(3, 3) << int(fsBorder) << Red << 16;
    QTest::newRow("border: outside the frame") << QPoint(0, 0) << int(fsBorder) << Red << 144 - 36;
    QTest::newRow("border: start on the border") << QPoint(2, 2) << int(fsBorder) << Red << 0;
    QTest::newRow("surface: white inside") << QPoint(3, 3) << int(fsSurface) << White << 15;
    QTest::newRow("surface: the frame") << QPoint(2, 5) << int(fsSurface) << Red << 20;
    QTest::newRow("surface: start of another colour") << QPoint(3, 3) << int(fsSurface) << Red << 0;
    QTest::newRow("outside the bitmap") << QPoint(12, 3) << int(fsBorder) << Red << 0;
}

void TestGraphics::floodFill()
{
    QFETCH(QPoint, start);
    QFETCH(int, style);
    QFETCH(QRgb, color);
    QFETCH(int, filled);
    TBitmap bitmap;
    bitmap.SetSize(12, 12);
    TCanvas *canvas = bitmap.Canvas();
    canvas->Pen.Color = Red;
    canvas->Brush.Style = Qt::NoBrush;
    canvas->Rectangle(2, 2, 8, 8);
    canvas->Pen.Color = Navy;
    canvas->MoveTo(4, 4);
    canvas->LineTo(5, 4);
    const QRgb fill = qRgb(0, 200, 0);
    canvas->Brush = TBrush{QColor(fill), Qt::SolidPattern};
    canvas->FloodFill(start.x(), start.y(), QColor(color), TFillStyle(style));
    QCOMPARE(countOf(bitmap.Image(), fill), filled);
}

void TestGraphics::drawIsAnOpaqueClippedCopy_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRect>("changed");
    QTest::newRow("inside") << QPoint(3, 2) << QRect(3, 2, 4, 3);
    QTest::newRow("over the top-left corner") << QPoint(-2, -1) << QRect(0, 0, 2, 2);
    QTest::newRow("over the bottom-right corner") << QPoint(8, 8) << QRect(8, 8, 2, 2);
    QTest::newRow("wholly outside") << QPoint(10, 0) << QRect();
}

void TestGraphics::drawIsAnOpaqueClippedCopy()
{
    QFETCH(QPoint, at);
    QFETCH(QRect, changed);
    TBitmap target;
    target.SetSize(10, 10);
    // The source's transparent-looking pixels are copied too.
    QImage source(4, 3, QImage::Format_ARGB32);
    source.fill(qRgba(255, 0, 0, 255));
    source.setPixel(0, 0, qRgba(0, 0, 0, 0));
    TBitmap bitmap;
    bitmap.SetImage(source);
    target.Canvas()->Draw(at.x(), at.y(), bitmap);
    const QImage image = target.Image();
    QCOMPARE(countOf(image, White), 100 - changed.width() * changed.height());
    if (changed == QRect(3, 2, 4, 3)) {
        QVERIFY(image.pixel(3, 2) != White);
        QCOMPARE(image.pixel(6, 4), Red);
    }
    // An empty bitmap draws nothing.
    target.Canvas()->Draw(0, 0, TBitmap());
    QCOMPARE(countOf(target.Image(), White), 100 - changed.width() * changed.height());
}

void TestGraphics::drawOnAnIndexedBitmapKeepsItsColourTable()
{
    QImage base(6, 4, QImage::Format_Indexed8);
    base.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(250, 0, 0), qRgb(0, 0, 250)});
    base.fill(1);
    TBitmap picture;
    picture.SetImage(base);
    QImage frame(2, 2, QImage::Format_Indexed8);
    frame.setColorTable({qRgb(0, 0, 250), qRgb(255, 0, 0)});  // exact, and near index 2
    frame.fill(0);
    frame.setPixel(1, 1, 1);
    TBitmap frameBitmap;
    frameBitmap.SetImage(frame);
    picture.Canvas()->Draw(4, 2, frameBitmap);
    const QImage image = picture.Image();
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QCOMPARE(image.colorTable(), base.colorTable());
    QCOMPARE(image.pixelIndex(4, 2), 3);
    QCOMPARE(image.pixelIndex(5, 3), 2);
    QCOMPARE(image.pixelIndex(3, 2), 1);
}

void TestGraphics::setSizeIsWhiteAndKeepsWhatFits()
{
    TBitmap bitmap;
    QVERIFY(bitmap.Empty());
    bitmap.SetSize(3, 2);
    QCOMPARE(bitmap.Width(), 3);
    QCOMPARE(bitmap.Height(), 2);
    QCOMPARE(countOf(bitmap.Image(), White), 6);
    bitmap.Canvas()->Brush.Color = Red;
    bitmap.Canvas()->FillRect(QRect(0, 0, 3, 2));
    bitmap.SetSize(5, 1);
    QCOMPARE(countOf(bitmap.Image(), Red), 3);
    QCOMPARE(countOf(bitmap.Image(), White), 2);
    bitmap.SetSize(0, 4);
    QVERIFY(bitmap.Empty());
}

void TestGraphics::bitmapCopiesArePixelsOnly()
{
    TBitmap a;
    a.SetSize(2, 2);
    int changes = 0;
    a.OnChange = [&] { ++changes; };
    TBitmap b(a);
    b.Canvas()->Brush.Color = Red;
    b.Canvas()->FillRect(QRect(0, 0, 2, 2));
    QCOMPARE(changes, 0);
    QCOMPARE(countOf(a.Image(), White), 4);
    a = b;
    QCOMPARE(changes, 1);
    QCOMPARE(countOf(a.Image(), Red), 4);
}

void TestGraphics::bitmapPixelsChargeTheHeapBudget()
{
    const std::int64_t before = HeapBudgetInUse();
    const std::int64_t budget = HeapBudget();
    {
        TBitmap a;
        a.SetSize(100, 50);
        QCOMPARE(HeapBudgetInUse() - before, 20000);
        // A copy shares the pixels until it changes them.
        TBitmap b(a);
        QCOMPARE(HeapBudgetInUse() - before, 20000);
        b.Canvas()->FillRect(QRect(0, 0, 1, 1));
        QCOMPARE(HeapBudgetInUse() - before, 40000);
        // A change that needs pixels of its own past the budget is refused and leaves
        // the bitmap as it was.
        TBitmap c(a);
        SetHeapBudget(HeapBudgetInUse() + 10000);
        QString error;
        try {
            c.Canvas()->Brush.Color = Red;
            c.Canvas()->FillRect(QRect(0, 0, 100, 50));
        } catch (const EOutOfMemory &e) {
            error = e.Message();
        }
        SetHeapBudget(budget);
        QCOMPARE(error, QStringLiteral("Out of memory"));
        QCOMPARE(countOf(c.Image(), White), 5000);
    }
    QCOMPARE(HeapBudgetInUse(), before);
}

void TestGraphics::pictureLoadsBitmapsByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bmp") << "a.bmp";
    QTest::newRow("BMP") << "b.BMP";
    QTest::newRow("bMp") << "c.bMp";
    QTest::newRow("dots in the folder") << "dir.jpg/d.Bmp";
}

void TestGraphics::pictureLoadsBitmapsByExtension()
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

void TestGraphics::pictureErrorsKeepThePreviousPicture_data()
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

void TestGraphics::pictureErrorsKeepThePreviousPicture()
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

void TestGraphics::pictureBitmapReplacesAnotherKind()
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

void TestGraphics::pictureLoadsEachKind_data()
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

void TestGraphics::pictureLoadsEachKind()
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

void TestGraphics::truncatedJpegShowsWhatWasRead()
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

void TestGraphics::iconChoosesThe32x32Entry_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<int>("side");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("32 among 16 and 48") << iconOf({{16, Red}, {32, Navy}, {48, White}}) << 32 << Navy;
    QTest::newRow("32 first") << iconOf({{32, Navy}, {16, Red}}) << 32 << Navy;
    QTest::newRow("no 32: the nearest") << iconOf({{16, Red}, {40, Navy}, {64, White}}) << 40 << Navy;
    QTest::newRow("one entry") << iconOf({{48, Red}}) << 48 << Red;
}

void TestGraphics::iconChoosesThe32x32Entry()
{
    QFETCH(QByteArray, icon);
    QFETCH(int, side);
    QFETCH(QRgb, color);
    TIcon graphic;
    graphic.LoadFromData(icon);
    QCOMPARE(graphic.Width(), side);
    QCOMPARE(graphic.Height(), side);
    QCOMPARE(graphic.Image().pixel(side / 2, side / 2), color | 0xFF000000u);
    // The icon's own transparency stays: its top-left pixel shows what lies below.
    QCOMPARE(qAlpha(graphic.Image().pixel(0, 0)), 0);
}

void TestGraphics::metafilesKeepTheirFrameAndExactColours_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("wmf") << "shapes.wmf";
    QTest::newRow("emf") << "shapes.emf";
}

void TestGraphics::metafilesKeepTheirFrameAndExactColours()
{
    QFETCH(QString, fixture);
    TPicture picture;
    picture.LoadFromFile(TestUtil::fixture(QStringLiteral("pictures/") + fixture));
    // The frame, not just what is drawn: nothing touches the picture's edges.
    QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(200, 100));
    const QImage image = rendered(picture);
    // Fills are opaque and keep colours that have no SVG name.
    // The rectangle (20, 20)-(80, 60), its outline drawn smoothly.
    const QRect red = boundsOf(image, Red);
    QVERIFY2(red.contains(QRect(QPoint(22, 22), QPoint(78, 58))) && QRect(QPoint(20, 20), QPoint(80, 60)).contains(red),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())));
    QCOMPARE(countOf(image.copy(red), Red), red.width() * red.height());
    QCOMPARE(image.pixel(150, 50), qRgb(10, 200, 30));
    QVERIFY(qGray(image.pixel(150, 20)) < 100);  // the ellipse's black outline
    QCOMPARE(image.pixel(5, 5), White);
    QCOMPARE(image.pixel(195, 95), White);
    // The text, in its colour, left of the hatched box and under the rectangle.
    const QRect text = boundsOf(image.copy(0, 62, 90, 38), Navy).translated(0, 62);
    QVERIFY2(text.width() > 40 && text.left() >= 18 && text.left() <= 24,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
}

void TestGraphics::wmfHatchBrushIsHatched()
{
    TPicture picture;
    picture.LoadFromFile(TestUtil::fixture(QStringLiteral("pictures/shapes.wmf")));
    // The box (90, 84)-(110, 98) with a blue diagonal cross hatch on a transparent
    // background: blue lines with the white page between them.
    const QImage inside = rendered(picture).copy(QRect(QPoint(92, 86), QPoint(108, 96)));
    const int blue = countOf(inside, qRgb(0, 0, 255));
    QVERIFY2(blue > 10, qPrintable(QString::number(blue)));
    QVERIFY2(countOf(inside, White) > 40, qPrintable(QString::number(countOf(inside, White))));
}

void TestGraphics::placeableWmfSizeFromItsUnitsPerInch_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("2000 x 1500 at 1440 per inch") << "frame-1440.wmf" << QSize(100, 75);
    QTest::newRow("200 x 150 at 96 per inch, rounded") << "frame-96.wmf" << QSize(150, 113);
    QTest::newRow("200 x 150 at 72 per inch") << "frame-72.wmf" << QSize(200, 150);
    QTest::newRow("frame away from the origin") << "frame-moved.wmf" << QSize(100, 75);
}

void TestGraphics::placeableWmfSizeFromItsUnitsPerInch()
{
    QFETCH(QString, fixture);
    QFETCH(QSize, size);
    TPicture picture;
    picture.LoadFromFile(TestUtil::fixture(QStringLiteral("pictures/") + fixture));
    QCOMPARE(QSize(picture.Width(), picture.Height()), size);
    // The frame's right half is red: the drawing fills the whole picture.
    const QImage image = rendered(picture);
    const QRect red = boundsOf(image, Red);
    QVERIFY2(std::abs(red.left() - size.width() / 2) <= 1 && red.right() == size.width() - 1 && red.top() == 0
                 && red.bottom() == size.height() - 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())));
    QCOMPARE(image.pixel(size.width() / 4, size.height() / 2), White);
}

void TestGraphics::emfKeepsPenWidthsAndHatchBrushes()
{
    TPicture picture;
    picture.LoadFromFile(TestUtil::fixture(QStringLiteral("pictures/pens.emf")));
    QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(210, 90));
    const QImage image = rendered(picture);
    // The square (10, 20)-(60, 70) outlined with a 9 pixel pen centred on its edges,
    // its inside left as it was.
    const QRect red = boundsOf(image, Red);
    QVERIFY2(red.left() >= 5 && red.left() <= 7 && red.right() >= 63 && red.right() <= 65,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(red.x()).arg(red.y()).arg(red.width()).arg(red.height())));
    for (int x = 7; x <= 13; ++x)
        QCOMPARE(image.pixel(x, 45), Red);
    QCOMPARE(image.pixel(35, 45), White);
    // Blue hatch lines on every eighth row and column of the picture, with the page
    // between them on a transparent background and the yellow background colour on an
    // opaque one.
    const QRgb Blue = qRgb(0, 0, 255), Yellow = qRgb(255, 255, 0);
    for (const auto &[left, between] : {std::pair{80, White}, std::pair{150, Yellow}}) {
        int wrong = 0;
        for (int y = 22; y < 68; ++y)
            for (int x = left + 2; x < left + 48; ++x)
                wrong += image.pixel(x, y) != (x % 8 == 0 || y % 8 == 0 ? Blue : between);
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels wrong in the box at %2").arg(wrong).arg(left)));
    }
    QCOMPARE(image.pixel(140, 45), White);
}

void TestGraphics::damagedMetafilesFailCleanly_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("wmf") << "shapes.wmf";
    QTest::newRow("emf") << "shapes.emf";
    QTest::newRow("emf with pens and hatches") << "pens.emf";
}

void TestGraphics::damagedMetafilesFailCleanly()
{
    // Every metafile made by changing bytes of a good one either loads or raises the
    // metafile error: no crash, no other exception.
    QFETCH(QString, fixture);
    const QByteArray good = TestUtil::readFile(TestUtil::fixture(QStringLiteral("pictures/") + fixture));
    const bool enhanced = fixture.endsWith(u".emf");
    std::uint32_t seed = 2024;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    int failed = 0;
    // QtSvg reports what it skips in a damaged drawing; the result is what counts.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    for (int round = 0; round < 300; ++round) {
        QByteArray bad = good;
        const int changes = 1 + int(next() % 4);
        for (int i = 0; i < changes; ++i) {
            const qsizetype at = qsizetype(next() % std::uint32_t(bad.size()));
            bad[at] = char(next() >> 24);
        }
        if (round % 10 == 0)
            bad.truncate(qsizetype(next() % std::uint32_t(bad.size())));
        TMetafile metafile(enhanced);
        try {
            metafile.LoadFromData(bad);
        } catch (const EInvalidGraphic &e) {
            QCOMPARE(e.Message(), QStringLiteral("Metafile is not valid"));
            ++failed;
        }
    }
    QVERIFY(failed > 0);
}

void TestGraphics::imageLayout_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("control");
    QTest::addColumn<bool>("center");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QRect>("lands");
    const QSize area(684, 376);
    QTest::newRow("plain: top-left, own size") << QSize(40, 30) << area << false << false << false << QRect(0, 0, 40, 30);
    QTest::newRow("plain: cut off") << QSize(800, 30) << area << false << false << false << QRect(0, 0, 684, 30);
    QTest::newRow("center") << QSize(40, 30) << area << true << false << false << QRect(322, 173, 40, 30);
    QTest::newRow("center, larger: cut on both sides") << QSize(700, 400) << area << true << false << false
                                                    << QRect(0, 0, 684, 376);
    QTest::newRow("proportional never enlarges") << QSize(40, 30) << area << false << true << false << QRect(0, 0, 40, 30);
    QTest::newRow("proportional, exact fit") << QSize(684, 376) << area << true << true << false << QRect(0, 0, 684, 376);
    QTest::newRow("proportional shrinks a wide one") << QSize(1368, 376) << area << false << true << false
                                                  << QRect(0, 0, 684, 188);
    QTest::newRow("proportional + center, 12 MP") << QSize(4000, 3000) << area << true << true << false
                                                << QRect(91, 0, 501, 376);
    QTest::newRow("proportional, only too tall") << QSize(100, 700) << area << true << true << false
                                              << QRect(315, 0, 53, 376);
    QTest::newRow("stretch fills") << QSize(40, 30) << area << false << false << true << QRect(0, 0, 684, 376);
    QTest::newRow("stretch + proportional enlarges to fit") << QSize(40, 30) << QSize(200, 100) << true << true << true
                                                         << QRect(33, 0, 133, 100);
}

void TestGraphics::imageLayout()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, control);
    QFETCH(bool, center);
    QFETCH(bool, proportional);
    QFETCH(bool, stretch);
    QFETCH(QRect, lands);
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    parent.setPalette(palette);
    parent.resize(control);
    TImage image(&parent);
    image.setGeometry(QRect(QPoint(0, 0), control));
    image.SetCenter(center);
    image.SetProportional(proportional);
    image.SetStretch(stretch);
    TBitmap bitmap;
    bitmap.SetImage(solid(picture.width(), picture.height(), Red));
    image.Picture()->SetBitmap(bitmap);
    QCOMPARE(image.DestRect().intersected(image.rect()), lands);
    QCOMPARE(boundsOf(grabOn(parent), Red), lands);
}

void TestGraphics::imageAutoSize()
{
    QWidget parent;
    TImage image(&parent);
    image.setGeometry(10, 10, 53, 53);
    image.SetAutoSize(true);
    QCOMPARE(image.size(), QSize(53, 53));  // nothing to take the size of yet
    TBitmap bitmap;
    bitmap.SetSize(120, 70);
    image.Picture()->SetBitmap(bitmap);
    QCOMPARE(image.geometry(), QRect(10, 10, 120, 70));
    image.Picture()->Bitmap()->SetSize(30, 20);
    QCOMPARE(image.size(), QSize(30, 20));
    // Aligned to the client area, the alignment decides the size.
    parent.resize(300, 200);
    SetAlign(&image, alClient);
    image.Picture()->Bitmap()->SetSize(50, 40);
    QCOMPARE(image.size(), QSize(300, 200));
}

void TestGraphics::imageTransparentLeavesOutBottomLeftColour()
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    parent.setPalette(palette);
    parent.resize(10, 10);
    // Two stacked images as the clock has them: the lower one red, the upper one
    // white with a navy line.
    TImage lower(&parent), upper(&parent);
    lower.setGeometry(0, 0, 10, 10);
    upper.setGeometry(0, 0, 10, 10);
    lower.Canvas()->Brush.Color = Red;
    lower.Canvas()->FillRect(QRect(0, 0, 5, 10));
    upper.SetTransparent(true);
    upper.Canvas()->Pen.Color = Navy;
    upper.Canvas()->MoveTo(2, 2);
    upper.Canvas()->LineTo(8, 2);
    QImage shot = grabOn(parent);
    QCOMPARE(countOf(shot, Navy), 6);
    QCOMPARE(boundsOf(shot, Red), QRect(0, 0, 5, 10));
    QCOMPARE(countOf(shot, Red), 50 - 3);
    QCOMPARE(countOf(shot, White), 50 - 3);  // the lower image's own white stays
    // Without Transparent the upper image covers everything.
    upper.SetTransparent(false);
    shot = grabOn(parent);
    QCOMPARE(countOf(shot, Red), 0);
    // The transparent colour is the bottom-left pixel's, whatever it is.
    upper.Canvas()->Brush.Color = Red;
    upper.Canvas()->FillRect(QRect(0, 9, 1, 1));
    upper.SetTransparent(true);
    shot = grabOn(parent);
    QCOMPARE(countOf(shot, Red), 1);
    QCOMPARE(countOf(shot, White), 100 - 6 - 1);
}

void TestGraphics::imageCanvasMakesAWhiteBitmapOfTheControlsSize()
{
    TImage image;
    image.resize(53, 40);
    QVERIFY(image.Picture()->Empty());
    TCanvas *canvas = image.Canvas();
    QCOMPARE(image.Picture()->Width(), 53);
    QCOMPARE(image.Picture()->Height(), 40);
    QCOMPARE(countOf(image.Picture()->Bitmap()->Image(), White), 53 * 40);
    image.resize(80, 80);
    QCOMPARE(image.Canvas(), canvas);
    QCOMPARE(image.Picture()->Width(), 53);
    // A picture of another kind has no canvas.
    TImage other;
    other.Picture()->LoadFromFile(TestUtil::fixture(QStringLiteral("pictures/shapes.wmf")));
    try {
        other.Canvas();
        QFAIL("no exception");
    } catch (const EInvalidOperation &e) {
        QCOMPARE(e.Message(), QStringLiteral("Can only modify an image if it contains a bitmap"));
    }
}

void TestGraphics::imageRepaintsOnPictureChange()
{
    struct Counting : TImage {
        int paints = 0;
        void paintEvent(QPaintEvent *event) override
        {
            ++paints;
            TImage::paintEvent(event);
        }
    } image;
    image.resize(20, 20);
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    const int before = image.paints;
    image.Canvas()->Pen.Color = Red;
    image.Canvas()->LineTo(10, 10);
    QTRY_VERIFY(image.paints > before);
}

QTEST_MAIN(TestGraphics)
#include "tst_graphics.moc"
