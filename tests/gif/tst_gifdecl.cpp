// The image data buffer and the interlaced row order.
#include <QtTest>

#include "GifDecl.h"

class TestGifDecl : public QObject
{
    Q_OBJECT

private slots:
    void interlacedOrder_data();
    void interlacedOrder();
    void readsAcrossBlocks();
    void blockIndexErrors();
};

void TestGifDecl::interlacedOrder_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("1") << 1 << QList<int>{0};
    QTest::newRow("2") << 2 << QList<int>{0, 1};
    QTest::newRow("3") << 3 << QList<int>{0, 2, 1};
    QTest::newRow("4") << 4 << QList<int>{0, 2, 1, 3};
    QTest::newRow("5") << 5 << QList<int>{0, 4, 2, 1, 3};
    QTest::newRow("6") << 6 << QList<int>{0, 4, 2, 1, 3, 5};
    QTest::newRow("7") << 7 << QList<int>{0, 4, 2, 6, 1, 3, 5};
    QTest::newRow("8") << 8 << QList<int>{0, 4, 2, 6, 1, 3, 5, 7};
    QTest::newRow("9") << 9 << QList<int>{0, 8, 4, 2, 6, 1, 3, 5, 7};
    QTest::newRow("20") << 20 << QList<int>{0, 8, 16, 4, 12, 2, 6, 10, 14, 18, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19};
}

void TestGifDecl::interlacedOrder()
{
    QFETCH(int, height);
    QFETCH(QList<int>, order);
    QList<int> got{0};
    int pass = 1;
    int row = 0;
    while (got.size() < height) {
        row = NextInterlacedRow(row, height, pass);
        got << row;
    }
    QCOMPARE(got, order);
    // After the last row no pass is left and the row lies past the image.
    QVERIFY(NextInterlacedRow(row, height, pass) >= height);
    QCOMPARE(pass, 5);
}

void TestGifDecl::readsAcrossBlocks()
{
    TByteBuffer buffer;
    buffer.AddBlock("ab");
    buffer.AddBlock("c");
    buffer.AddBlock(std::string("\xFF\x00", 2));
    buffer.Reset();
    QCOMPARE(buffer.BlockIndex, 1);
    QCOMPARE(buffer.Position, 1);
    QByteArray got;
    for (int i = 0; i < 5; ++i)
        got.append(char(buffer.ReadByte()));
    QCOMPARE(got, QByteArray("abc\xFF\x00", 5));
    QCOMPARE(buffer.BlockIndex, 3);
    QVERIFY_THROWS_EXCEPTION(EStringListError, buffer.ReadByte());

    buffer.Reset();
    QCOMPARE(char(buffer.ReadByte()), 'a');
}

void TestGifDecl::blockIndexErrors()
{
    TByteBuffer buffer;
    try {
        buffer.Reset();
        QFAIL("no exception");
    } catch (const EStringListError &e) {
        QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (0)"));
    }
    buffer.AddBlock("x");
    QCOMPARE(buffer.GetBlock(1), std::string("x"));
    try {
        buffer.GetBlock(3);
        QFAIL("no exception");
    } catch (const EStringListError &e) {
        QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (2)"));
    }
}

QTEST_APPLESS_MAIN(TestGifDecl)
#include "tst_gifdecl.moc"
