// The image control: where its picture lands, AutoSize, Transparent, its canvas and its
// repaints.
#include <QPalette>
#include <QWidget>
#include <QtTest>

#include "ExtCtrls.h"
#include "Graphics.h"
#include "PictureTestUtil.h"
#include "TestUtil.h"

using namespace PictureTestUtil;

namespace {

// A parent of a known colour: what a control leaves out shows blue.
void paintBlue(QWidget &parent)
{
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    parent.setPalette(palette);
}

// The widget's own pixels, on a parent of a known colour.
QImage grabOn(QWidget &parent)
{
    return parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestImage : public QObject
{
    Q_OBJECT

private slots:
    void imageLayout_data();
    void imageLayout();
    void imageAutoSize();
    void imageTransparentLeavesOutBottomLeftColour();
    void imageCanvasMakesAWhiteBitmapOfTheControlsSize();
    void imageRepaintsOnPictureChange();
};

void TestImage::imageLayout_data()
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

void TestImage::imageLayout()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, control);
    QFETCH(bool, center);
    QFETCH(bool, proportional);
    QFETCH(bool, stretch);
    QFETCH(QRect, lands);
    QWidget parent;
    paintBlue(parent);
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

void TestImage::imageAutoSize()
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

void TestImage::imageTransparentLeavesOutBottomLeftColour()
{
    QWidget parent;
    paintBlue(parent);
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

void TestImage::imageCanvasMakesAWhiteBitmapOfTheControlsSize()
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

void TestImage::imageRepaintsOnPictureChange()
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

QTEST_MAIN(TestImage)
#include "tst_image.moc"
