// Metafiles (WMF and EMF) drawn through SVG: their frame, pens, brushes and colours, and
// damaged files.
#include <QtTest>

#include "Graphics.h"
#include "Metafile.h"
#include "PictureTestUtil.h"
#include "TestUtil.h"

using namespace PictureTestUtil;

namespace {

// A rectangle as a failed check reports it: "x,y wxh".
QString textOf(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestMetafile : public QObject
{
    Q_OBJECT

private slots:
    void metafilesKeepTheirFrameAndExactColours_data();
    void metafilesKeepTheirFrameAndExactColours();
    void wmfHatchBrushIsHatched();
    void placeableWmfSizeFromItsUnitsPerInch_data();
    void placeableWmfSizeFromItsUnitsPerInch();
    void emfKeepsPenWidthsAndHatchBrushes();
    void damagedMetafilesFailCleanly_data();
    void damagedMetafilesFailCleanly();
};

void TestMetafile::metafilesKeepTheirFrameAndExactColours_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("wmf") << "shapes.wmf";
    QTest::newRow("emf") << "shapes.emf";
}

void TestMetafile::metafilesKeepTheirFrameAndExactColours()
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
             qPrintable(textOf(red)));
    QCOMPARE(countOf(image.copy(red), Red), red.width() * red.height());
    QCOMPARE(image.pixel(150, 50), qRgb(10, 200, 30));
    QVERIFY(qGray(image.pixel(150, 20)) < 100);  // the ellipse's black outline
    QCOMPARE(image.pixel(5, 5), White);
    QCOMPARE(image.pixel(195, 95), White);
    // The text, in its colour, left of the hatched box and under the rectangle.
    const QRect text = boundsOf(image.copy(0, 62, 90, 38), Navy).translated(0, 62);
    QVERIFY2(text.width() > 40 && text.left() >= 18 && text.left() <= 24, qPrintable(textOf(text)));
}

void TestMetafile::wmfHatchBrushIsHatched()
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

void TestMetafile::placeableWmfSizeFromItsUnitsPerInch_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("2000 x 1500 at 1440 per inch") << "frame-1440.wmf" << QSize(100, 75);
    QTest::newRow("200 x 150 at 96 per inch, rounded") << "frame-96.wmf" << QSize(150, 113);
    QTest::newRow("200 x 150 at 72 per inch") << "frame-72.wmf" << QSize(200, 150);
    QTest::newRow("frame away from the origin") << "frame-moved.wmf" << QSize(100, 75);
}

void TestMetafile::placeableWmfSizeFromItsUnitsPerInch()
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
             qPrintable(textOf(red)));
    QCOMPARE(image.pixel(size.width() / 4, size.height() / 2), White);
}

void TestMetafile::emfKeepsPenWidthsAndHatchBrushes()
{
    TPicture picture;
    picture.LoadFromFile(TestUtil::fixture(QStringLiteral("pictures/pens.emf")));
    QCOMPARE(QSize(picture.Width(), picture.Height()), QSize(210, 90));
    const QImage image = rendered(picture);
    // The square (10, 20)-(60, 70) outlined with a 9 pixel pen centred on its edges,
    // its inside left as it was.
    const QRect red = boundsOf(image, Red);
    QVERIFY2(red.left() >= 5 && red.left() <= 7 && red.right() >= 63 && red.right() <= 65, qPrintable(textOf(red)));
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

void TestMetafile::damagedMetafilesFailCleanly_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("wmf") << "shapes.wmf";
    QTest::newRow("emf") << "shapes.emf";
    QTest::newRow("emf with pens and hatches") << "pens.emf";
}

void TestMetafile::damagedMetafilesFailCleanly()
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

QTEST_MAIN(TestMetafile)
#include "tst_metafile.moc"
