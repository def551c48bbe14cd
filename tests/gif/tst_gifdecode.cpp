// The LZW decoder: codes, table growth, the tolerated and the refused streams, rows.
#include <QtTest>

#include "Forms.h"
#include "GifTestData.h"
#include "GifUnit.h"

using namespace GifTestData;

namespace {

struct Decoded
{
    QByteArray pixels;
    QString error;
};

// Decodes `blocks` as the data of an image of the given size; storage not reached stays 0.
Decoded decode(int minCodeSize, int width, int height, bool interlaced, const QList<QByteArray> &blocks)
{
    TGifFile file;
    TGifSubImage image(2, &file);
    image.MinCodeSize = std::uint8_t(minCodeSize);
    image.ImageWidth = std::uint16_t(width);
    image.ImageHeight = std::uint16_t(height);
    image.Interlaced = interlaced;
    image.Pixels = std::make_unique<TByteArray2D>(width, height);
    for (const QByteArray &b : blocks)
        image.ImageData->AddBlock(b.toStdString());
    Decoded result;
    try {
        image.Decode();
    } catch (const Exception &e) {
        result.error = e.Message();
    }
    const TBigByteArray &s = *image.Pixels->Storage;
    result.pixels = QByteArray(reinterpret_cast<const char *>(s.Data), s.Size);
    return result;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

class TestGifDecode : public QObject
{
    Q_OBJECT

private slots:
    void streams_data();
    void streams();
    void noDataBlock();
    void interlacedRowsGoToTheirPlace_data();
    void interlacedRowsGoToTheirPlace();
    void fullTable_data();
    void fullTable();
    void codeWidthGrowsAtPowerOfTwo();
    void wideImage();
    void readCodeAcrossBlocks();
    void widthStopsAtTwelveBits_data();
    void widthStopsAtTwelveBits();
};

void TestGifDecode::streams_data()
{
    QTest::addColumn<int>("minCodeSize");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("pixels");
    QTest::addColumn<QString>("error");

    const QString badCode = QStringLiteral("Bad code");
    const QString outOfBounds = QStringLiteral("Dynamic array index out of bounds");
    // Clear 4, End 5, first table code 6, with 3-bit codes.
    QTest::newRow("8C 0B: code equal to NextCode") << 2 << 3 << 1 << bytes({0x8C, 0x0B}) << bytes({1, 1, 1}) << QString();
    QTest::newRow("End only: nothing, no error") << 2 << 2 << 1 << packCodes({5}, 3) << bytes({0, 0}) << QString();
    QTest::newRow("Clear End") << 2 << 1 << 1 << packCodes({4, 5}, 3) << bytes({0}) << badCode;
    QTest::newRow("run of Clears acts as one") << 2 << 1 << 1 << packCodes({4, 4, 4, 3, 5}, 3) << bytes({3}) << QString();
    QTest::newRow("first after Clear above End is pixel 0") << 2 << 1 << 1 << packCodes({4, 7, 5}, 3) << bytes({0}) << QString();
    QTest::newRow("first code without Clear") << 2 << 2 << 1 << packCodes({2, 2, 5}, 3) << bytes({2, 2}) << QString();
    QTest::newRow("first code without Clear above End") << 2 << 1 << 1 << packCodes({6, 5}, 3) << bytes({0}) << QString();
    QTest::newRow("code above NextCode") << 2 << 2 << 1 << packCodes({4, 1, 7, 5}, 3) << bytes({0, 0}) << badCode;
    QTest::newRow("min code size 1") << 1 << 1 << 1 << packCodes({2, 0, 3}, 2) << bytes({0}) << QStringLiteral("Bad code Size");
    QTest::newRow("min code size 10") << 10 << 1 << 1 << bytes({0, 0, 0}) << bytes({0}) << QStringLiteral("Bad code Size");
    QTest::newRow("min code size 9: low 8 bits of roots") << 9 << 3 << 1 << packCodes({512, 300, 7, 511, 513}, 10)
                                                         << bytes({44, 7, 255}) << QString();
    // Data end after two rows of three, no End code: both rows kept, no error.
    QTest::newRow("quiet end without End code") << 2 << 3 << 3 << stream(2, {4, 1, 1, 1, 2, 2, 2, 3})
                                                << bytes({1, 1, 1, 2, 2, 2, 0, 0, 0}) << QString();
    QTest::newRow("surplus pixels short of a row ignored") << 2 << 2 << 1 << stream(2, {4, 1, 2, 3, 5})
                                                           << bytes({1, 2}) << QString();
    QTest::newRow("one row more than the height") << 2 << 2 << 1 << stream(2, {4, 1, 2, 3, 3, 5})
                                                  << bytes({1, 2}) << outOfBounds;
    QTest::newRow("height 0") << 2 << 1 << 0 << packCodes({4, 1, 5}, 3) << QByteArray() << outOfBounds;
    QTest::newRow("width 0") << 2 << 0 << 3 << packCodes({4, 1, 5}, 3) << QByteArray() << outOfBounds;
    QTest::newRow("bytes after End ignored") << 2 << 1 << 1 << packCodes({4, 3, 5, 4, 4, 4, 4}, 3) << bytes({3}) << QString();
}

void TestGifDecode::streams()
{
    QFETCH(int, minCodeSize);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, pixels);
    QFETCH(QString, error);
    const Decoded d = decode(minCodeSize, width, height, false, {data});
    QCOMPARE(d.error, error);
    QCOMPARE(d.pixels, pixels);
}

void TestGifDecode::noDataBlock()
{
    const Decoded d = decode(2, 1, 1, false, {});
    QCOMPARE(d.error, QStringLiteral("List index out of bounds (0)"));
    try {
        TGifFile file;
        TGifSubImage image(2, &file);
        image.MinCodeSize = 2;
        image.Decode();
        QFAIL("no exception");
    } catch (const EStringListError &) {
    }
}

void TestGifDecode::interlacedRowsGoToTheirPlace_data()
{
    QTest::addColumn<int>("height");
    for (int h = 1; h <= 9; ++h)
        QTest::newRow(qPrintable(QStringLiteral("height %1").arg(h))) << h;
    QTest::newRow("height 17") << 17;
}

void TestGifDecode::interlacedRowsGoToTheirPlace()
{
    QFETCH(int, height);
    // Row k of the stream carries the value k: the matrix then shows the order.
    std::vector<std::uint8_t> stream;
    for (int k = 0; k < height; ++k)
        stream.insert(stream.end(), 2, std::uint8_t(k));
    const Decoded d = decode(8, 2, height, true, {lzwEncode(stream, 8)});
    QCOMPARE(d.error, QString());

    std::vector<int> order;
    int pass = 1;
    for (int row = 0, k = 0; k < height; ++k) {
        order.push_back(row);
        row = NextInterlacedRow(row, height, pass);
    }
    QByteArray expected(2 * height, '\0');
    for (int k = 0; k < height; ++k)
        expected[2 * order[k]] = expected[2 * order[k] + 1] = char(k);
    QCOMPARE(d.pixels, expected);
}

void TestGifDecode::fullTable_data()
{
    QTest::addColumn<int>("full");
    QTest::newRow("Clear as soon as the table is full") << int(FullTable::Clear);
    // GIF89a lets the encoder go on with 12-bit codes and a table that takes no entry.
    QTest::newRow("Clear deferred past the full table") << int(FullTable::KeepGoing);
}

void TestGifDecode::fullTable()
{
    QFETCH(int, full);
    // Noise over 256 colours fills the table many times over.
    const int width = 256, height = 256;
    std::vector<std::uint8_t> pixels(width * height);
    std::uint32_t seed = 12345;
    for (auto &p : pixels) {
        seed = seed * 1103515245 + 12345;
        p = std::uint8_t(seed >> 16);
    }
    const QByteArray data = lzwEncode(pixels, 8, FullTable(full));
    const Decoded d = decode(8, width, height, false, blocksOf(data));
    QCOMPARE(d.error, QString());
    QVERIFY(d.pixels == QByteArray(reinterpret_cast<const char *>(pixels.data()), qsizetype(pixels.size())));
}

void TestGifDecode::codeWidthGrowsAtPowerOfTwo()
{
    TByteBuffer buffer;
    buffer.AddBlock(packCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {9, 4}}).toStdString());
    buffer.Reset();
    TLzwState state;
    InitDecoder(2, state);
    QCOMPARE(state.CodeSize, 3);
    QCOMPARE(state.ClearCode, 4u);
    QCOMPARE(state.EndCode, 5u);
    QCOMPARE(state.MaxRootCode, std::uint16_t(3));
    for (int c : {4, 0, 1, 2})
        QCOMPARE(int(ReadCode(buffer, state)), c);
    state.CodeSize = 4;
    QCOMPARE(int(ReadCode(buffer, state)), 9);

    // Through the decoder: after Clear, 0, 1, 2 the table holds codes up to 7 and
    // NextCode is 8 = 2^3, so the code after 2 is 4 bits wide already.
    const Decoded d = decode(2, 6, 1, false, {packCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {8, 4}, {5, 4}})});
    QCOMPARE(d.error, QString());
    QCOMPARE(d.pixels, bytes({0, 1, 2, 3, 2, 3}));
}

void TestGifDecode::wideImage()
{
    std::vector<std::uint8_t> pixels(65535 * 2);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i / 7);
    const QByteArray data = lzwEncode(pixels, 8);
    const Decoded d = decode(8, 65535, 2, false, blocksOf(data));
    QCOMPARE(d.error, QString());
    QVERIFY(d.pixels == QByteArray(reinterpret_cast<const char *>(pixels.data()), qsizetype(pixels.size())));
}

void TestGifDecode::readCodeAcrossBlocks()
{
    // One-byte blocks: every code of 9 bits crosses a block end.
    const QByteArray data = packCodes({256, 65, 66, 67, 257}, 9);
    QList<QByteArray> blocks;
    for (char c : data)
        blocks << QByteArray(1, c);
    const Decoded d = decode(8, 3, 1, false, blocks);
    QCOMPARE(d.error, QString());
    QCOMPARE(d.pixels, QByteArray("ABC"));
}

void TestGifDecode::widthStopsAtTwelveBits_data()
{
    QTest::addColumn<std::vector<int>>("tail");
    QTest::addColumn<int>("extraRows");
    // Code c stands for c - 4 zeros, so 4095 is one more row of 4091; roots are themselves.
    QTest::newRow("Clear at once") << std::vector<int>{4, 1, 5} << 0;
    QTest::newRow("End at once") << std::vector<int>{5} << 0;
    // Still 12 bits wide, and no entry taken: 4095 keeps its string.
    QTest::newRow("Clear deferred") << std::vector<int>{4095, 1, 2, 6, 4095, 5} << 2;
    QTest::newRow("Clear deferred, then Clear") << std::vector<int>{4095, 3, 4, 2, 5} << 1;
}

void TestGifDecode::widthStopsAtTwelveBits()
{
    QFETCH(std::vector<int>, tail);
    QFETCH(int, extraRows);
    // Root 0 and then 4093 times the newest code, with MinCodeSize 2: the table fills
    // (NextCode 4096) with the width at 12 bits. Code c stands for c - 4 zeros:
    // 4091 * 4092 / 2 pixels in all, 2046 rows of 4091.
    std::vector<int> codes{4, 0};
    for (int next = 6; next < 4096; ++next)
        codes.push_back(next);
    codes.insert(codes.end(), tail.begin(), tail.end());
    const int width = 4091, height = 2046 + extraRows;
    const Decoded d = decode(2, width, height, false, blocksOf(stream(2, codes)));
    QCOMPARE(d.error, QString());
    QByteArray expected;
    for (int c : codes)
        if (c < 4)
            expected.append(char(c));
        else if (c > 5)
            expected.append(c - 4, '\0');
    expected.truncate(width * height);
    QVERIFY(d.pixels == expected);
}

int main(int argc, char **argv)
{
    TApplication application;
    TestGifDecode test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gifdecode.moc"
