// Icons: the entry chosen from an icon file and its transparency.
#include <QtTest>

#include "Icon.h"
#include "PictureTestUtil.h"

using namespace PictureTestUtil;

class TestIcon : public QObject
{
    Q_OBJECT

private slots:
    void iconChoosesThe32x32Entry_data();
    void iconChoosesThe32x32Entry();
};

void TestIcon::iconChoosesThe32x32Entry_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<int>("side");
    QTest::addColumn<QRgb>("color");
    QTest::newRow("32 among 16 and 48") << iconOf({{16, Red}, {32, Navy}, {48, White}}) << 32 << Navy;
    QTest::newRow("32 first") << iconOf({{32, Navy}, {16, Red}}) << 32 << Navy;
    QTest::newRow("no 32: the nearest") << iconOf({{16, Red}, {40, Navy}, {64, White}}) << 40 << Navy;
    QTest::newRow("one entry") << iconOf({{48, Red}}) << 48 << Red;
}

void TestIcon::iconChoosesThe32x32Entry()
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

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
