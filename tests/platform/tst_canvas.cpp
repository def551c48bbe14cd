// The canvas's drawing rules: lines without their end pixel, shapes without their right
// and bottom edges, flood fills, and Draw as an opaque clipped copy.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtTest>

#include "Graphics.h"
#include "PictureTestUtil.h"

using namespace PictureTestUtil;

namespace {

const QRgb Rim = qRgb(254, 255, 255);

} // namespace

class TestCanvas : public QObject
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
};

void TestCanvas::lineToLeavesOutTheEndPixel_data()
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

void TestCanvas::lineToLeavesOutTheEndPixel()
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

void TestCanvas::wideLineReachesTheEnd()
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

void TestCanvas::ellipseExcludesRightAndBottom_data()
{
    QTest::addColumn<QRect>("corners");  // x1, y1 as the top-left, x2, y2 as width, height
    QTest::addColumn<QRect>("covered");
    QTest::newRow("clock face") << QRect(1, 1, 53, 53) << QRect(QPoint(1, 1), QPoint(52, 52));
    QTest::newRow("odd box") << QRect(2, 3, 9, 7) << QRect(QPoint(2, 3), QPoint(8, 6));
    QTest::newRow("corners swapped") << QRect(9, 7, 2, 3) << QRect(QPoint(2, 3), QPoint(8, 6));
    QTest::newRow("2 x 2") << QRect(0, 0, 2, 2) << QRect(0, 0, 2, 2);
    QTest::newRow("flat box draws nothing") << QRect(4, 4, 9, 4) << QRect();
}

void TestCanvas::ellipseExcludesRightAndBottom()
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

void TestCanvas::rectangleAndFillRect()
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

void TestCanvas::floodFill_data()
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

void TestCanvas::floodFill()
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

void TestCanvas::drawIsAnOpaqueClippedCopy_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRect>("changed");
    QTest::newRow("inside") << QPoint(3, 2) << QRect(3, 2, 4, 3);
    QTest::newRow("over the top-left corner") << QPoint(-2, -1) << QRect(0, 0, 2, 2);
    QTest::newRow("over the bottom-right corner") << QPoint(8, 8) << QRect(8, 8, 2, 2);
    QTest::newRow("wholly outside") << QPoint(10, 0) << QRect();
}

void TestCanvas::drawIsAnOpaqueClippedCopy()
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

void TestCanvas::drawOnAnIndexedBitmapKeepsItsColourTable()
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

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
