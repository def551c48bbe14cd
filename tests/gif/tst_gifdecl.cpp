// The image data buffer and the interlaced row order.
#include <string>
#include <string_view>

#include <QtTest>

#include "GifDecl.h"

class TestGifDecl : public QObject
{
    Q_OBJECT

private slots:
    void interlacedOrder_data();
    void interlacedOrder();
    void readsAcrossBlocks();
    void packedBlocks_data();
    void packedBlocks();
    void readingGoesOnWhileBlocksAreAdded();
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

void TestGifDecl::packedBlocks_data()
{
    QTest::addColumn<QList<QByteArray>>("blocks");
    QTest::addColumn<QByteArray>("bytes"); // what ReadByte hands out, in order
    QTest::addColumn<std::int64_t>("reserved");
    QTest::newRow("one block") << QList<QByteArray>{"abc"} << QByteArray("abc") << std::int64_t(0);
    // An empty block after the first reads as one zero byte, as a block's string end did.
    QTest::newRow("empty first block") << QList<QByteArray>{"", "ab"} << QByteArray("ab") << std::int64_t(0);
    QTest::newRow("empty middle block") << QList<QByteArray>{"a", "", "b"} << QByteArray("a\0b", 3) << std::int64_t(0);
    QTest::newRow("empty last block") << QList<QByteArray>{"a", ""} << QByteArray("a\0", 2) << std::int64_t(0);
    QTest::newRow("zero bytes in blocks") << QList<QByteArray>{QByteArray(2, 0), QByteArray("\xFF\0", 2)}
                                          << QByteArray("\0\0\xFF\0", 4) << std::int64_t(0);
    QTest::newRow("block longer than 255") << QList<QByteArray>{QByteArray(300, 'x'), "y"}
                                           << QByteArray(300, 'x') + "y" << std::int64_t(0);
    // Several growths of the packed bytes, with and without room reserved before.
    QList<QByteArray> many;
    QByteArray all;
    for (int i = 0; i < 1000; ++i) {
        QByteArray block(1 + i % 255, char(i));
        block[0] = char(i >> 8);
        many << block;
        all += block;
    }
    QTest::newRow("1000 blocks") << many << all << std::int64_t(0);
    QTest::newRow("1000 blocks, room for some") << many << all << std::int64_t(1000);
    QTest::newRow("1000 blocks, room for more") << many << all << std::int64_t(4 * all.size());
}

void TestGifDecl::packedBlocks()
{
    QFETCH(QList<QByteArray>, blocks);
    QFETCH(QByteArray, bytes);
    QFETCH(std::int64_t, reserved);
    TByteBuffer buffer;
    buffer.Reserve(reserved);
    for (const QByteArray &block : blocks)
        buffer.AddBlock(std::string_view(block.constData(), std::size_t(block.size())));
    buffer.Compact();
    QCOMPARE(buffer.BlockCount(), int(blocks.size()));
    for (int i = 0; i < int(blocks.size()); ++i)
        QCOMPARE(QByteArray(buffer.GetBlock(i + 1).data(), qsizetype(buffer.GetBlock(i + 1).size())), blocks[i]);
    buffer.Reset();
    QByteArray got;
    for (int i = 0; i < bytes.size(); ++i)
        got.append(char(buffer.ReadByte()));
    QCOMPARE(got, bytes);
    QVERIFY_THROWS_EXCEPTION(EStringListError, buffer.ReadByte());
}

void TestGifDecl::readingGoesOnWhileBlocksAreAdded()
{
    // The block being read moves with the packed bytes when they grow or shrink.
    TByteBuffer buffer;
    buffer.AddBlock("ab");
    buffer.Reset();
    QCOMPARE(char(buffer.ReadByte()), 'a');
    for (int i = 0; i < 100; ++i)
        buffer.AddBlock(std::string(255, char('0' + i % 10)));
    buffer.Compact();
    QCOMPARE(buffer.CurrentBlock(), std::string_view("ab"));
    QCOMPARE(char(buffer.ReadByte()), 'b');
    QCOMPARE(char(buffer.ReadByte()), '0');
    QCOMPARE(buffer.BlockIndex, 2);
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
    QCOMPARE(buffer.GetBlock(1), std::string_view("x"));
    try {
        buffer.GetBlock(3);
        QFAIL("no exception");
    } catch (const EStringListError &e) {
        QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (2)"));
    }
}

QTEST_APPLESS_MAIN(TestGifDecl)
#include "tst_gifdecl.moc"
