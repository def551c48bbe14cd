// Colour tables: counts and default colours.
#include <QtTest>

#include "ColorTbl.h"

Q_DECLARE_METATYPE(TColorItem)

namespace {
bool same(const TColorItem &a, const TColorItem &b) { return a.Red == b.Red && a.Green == b.Green && a.Blue == b.Blue; }

// A table whose every entry is (7, 8, 9): shows which entries an operation sets.
TColorTable painted()
{
    TColorTable t;
    for (auto &e : t.Entries)
        e = MakeColorItem(7, 8, 9);
    t.EntryCount = 99;
    return t;
}
} // namespace

class TestColorTbl : public QObject
{
    Q_OBJECT

private slots:
    void startsZero();
    void initColorTable_data();
    void initColorTable();
};

void TestColorTbl::startsZero()
{
    TColorTable t;
    QCOMPARE(t.EntryCount, 0u);
    for (const auto &e : t.Entries)
        QVERIFY(same(e, {0, 0, 0}));
    QCOMPARE(sizeof t.Entries, std::size_t(768));
}

void TestColorTbl::initColorTable_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<TColorItem>("color");
    QTest::addColumn<int>("firstUntouched"); // entries from here on keep (7, 8, 9)

    QTest::newRow("2: black") << 2 << 0 << TColorItem{0, 0, 0} << 2;
    QTest::newRow("2: white") << 2 << 1 << TColorItem{255, 255, 255} << 2;
    QTest::newRow("8: nothing set") << 8 << 0 << TColorItem{7, 8, 9} << 0;
    QTest::newRow("4: nothing set") << 4 << 3 << TColorItem{7, 8, 9} << 0;
    QTest::newRow("16: dark red") << 16 << 1 << TColorItem{128, 0, 0} << 16;
    QTest::newRow("16: grey") << 16 << 7 << TColorItem{128, 128, 128} << 16;
    QTest::newRow("16: light grey") << 16 << 8 << TColorItem{192, 192, 192} << 16;
    QTest::newRow("16: dark cyan") << 16 << 6 << TColorItem{0, 128, 128} << 16;
    QTest::newRow("16: yellow") << 16 << 11 << TColorItem{255, 255, 0} << 16;
    QTest::newRow("16: white") << 16 << 15 << TColorItem{255, 255, 255} << 16;
    QTest::newRow("256: 0") << 256 << 0 << TColorItem{0, 0, 0} << 256;
    QTest::newRow("256: 128") << 256 << 128 << TColorItem{128, 128, 128} << 256;
    QTest::newRow("256: 255") << 256 << 255 << TColorItem{255, 255, 255} << 256;
}

void TestColorTbl::initColorTable()
{
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(TColorItem, color);
    QFETCH(int, firstUntouched);
    TColorTable t = painted();
    InitColorTable(t, std::uint16_t(count));
    QCOMPARE(t.EntryCount, std::uint32_t(count));
    QVERIFY(same(t.Entries[index], color));
    for (int i = firstUntouched; i < 256; ++i)
        QVERIFY2(same(t.Entries[i], {7, 8, 9}), qPrintable(QString::number(i)));
}

QTEST_APPLESS_MAIN(TestColorTbl)
#include "tst_colortbl.moc"
