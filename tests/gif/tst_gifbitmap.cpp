// The image as an in-memory BMP and the bitmap made from it.
#include <QtTest>

#include "Classes.h"
#include "Graphics.h"
#include "GifTestData.h"
#include "GifUnit.h"

namespace {

std::uint32_t le32(const QByteArray &b, int at)
{
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 | std::uint8_t(b[at + 2]) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

// An image of w x h whose pixel (x, y) is 10 y + x + 1.
std::unique_ptr<TGifSubImage> makeImage(TGifFile &file, int w, int h)
{
    auto image = std::make_unique<TGifSubImage>(std::uint16_t(file.GlobalColorTable.EntryCount), &file);
    image->ImageWidth = std::uint16_t(w);
    image->ImageHeight = std::uint16_t(h);
    image->Pixels = std::make_unique<TByteArray2D>(w, h);
    for (int y = 0; y < h; ++y) {
        TBigByteArray row(w);
        for (int x = 0; x < w; ++x)
            row.Put(x + 1, std::uint8_t(10 * y + x + 1));
        image->Pixels->SetRow(y + 1, row);
    }
    return image;
}

QByteArray bmpOf(const TGifSubImage &image)
{
    TMemoryStream stream;
    WriteBmpStream(image, stream);
    [&] { QCOMPARE(stream.Position(), 0); }();
    return QByteArray(reinterpret_cast<const char *>(stream.Memory()), stream.Size());
}

} // namespace

class TestGifBitmap : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void headers();
    void palettes_data();
    void palettes();
    void bitmapKeptAndIndexed();
    void bitmapIsTheStreamsBitmap_data();
    void bitmapIsTheStreamsBitmap();
    void positionNotInStream();
    void emptyImage();
};

void TestGifBitmap::layout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("rows");
    QTest::newRow("3 x 2") << 3 << 2 << QByteArray("\x0B\x0C\x0D\x00\x01\x02\x03\x00", 8);
    QTest::newRow("4 x 1: no filler") << 4 << 1 << QByteArray("\x01\x02\x03\x04", 4);
    QTest::newRow("1 x 2: three fillers") << 1 << 2 << QByteArray("\x0B\x00\x00\x00\x01\x00\x00\x00", 8);
    QTest::newRow("5 x 1: S = 8") << 5 << 1 << QByteArray("\x01\x02\x03\x04\x05\x00\x00\x00", 8);
}

void TestGifBitmap::layout()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, rows);
    TGifFile file;
    const QByteArray bmp = bmpOf(*makeImage(file, width, height));
    QCOMPARE(bmp.size(), 1078 + rows.size());
    QCOMPARE(le32(bmp, 2), std::uint32_t(bmp.size()));
    QCOMPARE(bmp.mid(1078), rows);
}

void TestGifBitmap::headers()
{
    TGifFile file;
    const QByteArray bmp = bmpOf(*makeImage(file, 3, 2));
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(le32(bmp, 6), 0u);
    QCOMPARE(le32(bmp, 10), 1078u);
    const QByteArray info = QByteArray::fromHex("28000000" "03000000" "02000000" "0100" "0800" "00000000" "00000000"
                                                "8f000000" "8f000000" "00000000" "00000000");
    QCOMPARE(bmp.mid(14, 40).toHex(), info.toHex());

    TBitmapInfoHeader header;
    FillInfoHeader(*makeImage(file, 65535, 0), header);
    QCOMPARE(header.biWidth, 65535);
    QCOMPARE(header.biHeight, 0);
}

void TestGifBitmap::palettes_data()
{
    QTest::addColumn<int>("globalFlags");  // -1: no global table
    QTest::addColumn<int>("localEntries"); // 0: no local table
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("bgr0");
    QTest::newRow("local wins over global") << 0x81 << 4 << 2 << QByteArray("\x06\x04\x02\x00", 4);
    QTest::newRow("local 4 of global 256: grey above") << 0x87 << 4 << 200 << QByteArray("\xC8\xC8\xC8\x00", 4);
    QTest::newRow("no tables: entry 1 white") << -1 << 0 << 1 << QByteArray("\xFF\xFF\xFF\x00", 4);
    QTest::newRow("no tables: entry 2 black") << -1 << 0 << 2 << QByteArray(4, '\0');
    QTest::newRow("no tables: entry 255 black") << -1 << 0 << 255 << QByteArray(4, '\0');
    QTest::newRow("global 16: entry 15 from the file") << 0x83 << 0 << 15 << QByteArray("\x2D\x1E\x0F\x00", 4);
    QTest::newRow("global 16: entry 16 black") << 0x83 << 0 << 16 << QByteArray(4, '\0');
}

void TestGifBitmap::palettes()
{
    QFETCH(int, globalFlags);
    QFETCH(int, localEntries);
    QFETCH(int, entry);
    QFETCH(QByteArray, bgr0);
    using namespace GifTestData;
    Builder b;
    if (globalFlags < 0)
        b.screen(1, 1, 0);
    else
        b.screen(1, 1, std::uint8_t(globalFlags), colorTable(2 << (globalFlags & 7)));
    Image image;
    image.data = lzwEncode({1}, 2);
    if (localEntries) {
        image.flags = 0x80 | 1;
        image.localTable = colorTable(localEntries);
    }
    QTemporaryDir dir;
    TGifFile file;
    file.LoadFromFile(writeTemp(dir.path(), QStringLiteral("p.gif"), b.image(image).trailer().bytes()));
    const QByteArray bmp = bmpOf(*file.SubImage(1));
    QCOMPARE(bmp.mid(54 + 4 * entry, 4).toHex(), bgr0.toHex());
}

void TestGifBitmap::bitmapKeptAndIndexed()
{
    TGifFile file;
    file.GlobalColorTable.Entries[11] = MakeColorItem(0x11, 0x22, 0x33);
    auto image = makeImage(file, 3, 2);
    TBitmap *bitmap = image->GetBitmap();
    QVERIFY(bitmap);
    QCOMPARE(image->GetBitmap(), bitmap);
    const QImage &q = bitmap->Image();
    QCOMPARE(q.format(), QImage::Format_Indexed8);
    QCOMPARE(q.size(), QSize(3, 2));
    QCOMPARE(q.pixelIndex(0, 0), 1);
    QCOMPARE(q.pixelIndex(0, 1), 11);
    QCOMPARE(q.pixel(0, 1), qRgb(0x11, 0x22, 0x33));
    QCOMPARE(q.colorCount(), 256);
}

void TestGifBitmap::bitmapIsTheStreamsBitmap_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("local");
    QTest::newRow("width 1: three filler bytes per stored row") << 1 << false;
    QTest::newRow("width 3") << 3 << false;
    QTest::newRow("width 4: no filler") << 4 << false;
    QTest::newRow("width 5, local table") << 5 << true;
}

void TestGifBitmap::bitmapIsTheStreamsBitmap()
{
    // The bitmap made over the pixel matrix equals the one loaded from the image's BMP.
    QFETCH(int, width);
    QFETCH(bool, local);
    TGifFile file;
    file.GlobalColorTable.Entries[11] = MakeColorItem(0x11, 0x22, 0x33);
    auto image = makeImage(file, width, 3);
    if (local) {
        image->HasLocalColorTable = true;
        image->LocalColorTable.Entries[2] = MakeColorItem(0x44, 0x55, 0x66);
    }
    TMemoryStream stream;
    WriteBmpStream(*image, stream);
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    const QImage &shown = image->GetBitmap()->Image();
    QVERIFY(shown == loaded.Image());
    // Equality looks only at the colours in use.
    QCOMPARE(shown.colorTable(), loaded.Image().colorTable());
}

void TestGifBitmap::positionNotInStream()
{
    TGifFile file;
    auto a = makeImage(file, 5, 3);
    auto b = makeImage(file, 5, 3);
    b->ImageLeft = 7;
    b->ImageTop = 9;
    QCOMPARE(bmpOf(*a), bmpOf(*b));
}

void TestGifBitmap::emptyImage()
{
    TGifFile file;
    auto image = makeImage(file, 0, 4);
    QCOMPARE(bmpOf(*image).size(), 1078);
    TBitmap *bitmap = image->GetBitmap();
    QVERIFY(bitmap->Empty());
    QCOMPARE(image->GetBitmap(), bitmap);
}

QTEST_GUILESS_MAIN(TestGifBitmap)
#include "tst_gifbitmap.moc"
