// The heap budget across the large blocks of a GIF file: pixel matrices, the BMP stream
// and the bitmaps of its images together.
#include <malloc.h>

#include <QtTest>

#include <QElapsedTimer>
#include <QFile>

#include "GifTestData.h"
#include "GifUnit.h"
#include "Graphics.h"
#include "Heap.h"

using namespace GifTestData;

namespace {

constexpr std::int64_t MiB = std::int64_t(1) << 20;

// The peak resident memory of this process so far, in bytes.
std::int64_t peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Bytes the C heap has handed out and not taken back; it stands still when another
// allocator takes its place (the sanitizers).
std::int64_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return std::int64_t(info.uordblks) + std::int64_t(info.hblkhd);
}

// An image that claims the largest size and carries one pixel.
Image hugeClaim()
{
    Image image;
    image.width = image.height = 32767;
    image.data = stream(2, {4, 1, 5});
    return image;
}

} // namespace

class TestGifMemory : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void smallFileClaimingHugeImages();
    void largeImage_data();
    void largeImage();
    void bitmapOutlivesItsFile();
    void imageDataCostAboutTheirSize_data();
    void imageDataCostAboutTheirSize();

private:
    QString write(const QByteArray &bytes) { return writeTemp(FDir.path(), QStringLiteral("f.gif"), bytes); }
    QTemporaryDir FDir;
    std::int64_t FBudget = 0;
    std::int64_t FInUse = 0;
};

void TestGifMemory::init()
{
    QVERIFY(FDir.isValid());
    FBudget = HeapBudget();
    FInUse = HeapBudgetInUse();
}

void TestGifMemory::cleanup()
{
    SetHeapBudget(FBudget);
    QCOMPARE(HeapBudgetInUse(), FInUse);
}

void TestGifMemory::smallFileClaimingHugeImages()
{
    const QByteArray bytes =
        Builder().screen(1, 1, 0).image(hugeClaim()).image(hugeClaim()).image(hugeClaim()).trailer().bytes();
    QCOMPARE(bytes.size(), 59);
    // Each matrix (just under 1 GiB) is below the block limit; the third passes the sum.
    const std::int64_t budget = FInUse + 2 * 1024 * MiB + 512 * MiB;
    SetHeapBudget(budget);
    QElapsedTimer clock;
    clock.start();
    TGifFile file;
    try {
        file.LoadFromFile(write(bytes));
        QFAIL("no exception");
    } catch (const EOutOfMemory &e) {
        QCOMPARE(e.Message(), QStringLiteral("Out of memory"));
    }
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(peakResident() < budget);
    // What was read before stays as it was.
    QCOMPARE(file.ImageCount(), 2);
    QCOMPARE(int(file.SubImage(2)->Pixels->Rows), 32767);
}

void TestGifMemory::largeImage_data()
{
    // A 2048 x 1024 image: 2 MiB of matrix; its bitmap shows the matrix itself.
    QTest::addColumn<std::int64_t>("budget");
    QTest::addColumn<QString>("error");
    QTest::newRow("matrix fits, bitmap costs nothing more") << 3 * MiB << QString();
    QTest::newRow("matrix does not fit") << 1 * MiB << QStringLiteral("Out of memory");
}

void TestGifMemory::largeImage()
{
    QFETCH(std::int64_t, budget);
    QFETCH(QString, error);
    const int w = 2048, h = 1024;
    std::vector<std::uint8_t> pixels(std::size_t(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i / w / 64 % 4);
    Image image;
    image.width = w;
    image.height = h;
    image.data = lzwEncode(pixels, 2);
    const QString path = write(Builder().screen(w, h, 0).image(image).trailer().bytes());

    SetHeapBudget(FInUse + budget);
    TGifFile file;
    try {
        file.LoadFromFile(path);
        QCOMPARE(QString(), error);
    } catch (const EOutOfMemory &e) {
        QCOMPARE(e.Message(), error);
        QCOMPARE(file.ImageCount(), 0);
        return;
    }
    TGifSubImage &loaded = *file.SubImage(1);
    const TBitmap *bitmap = loaded.GetBitmap();
    QCOMPARE(bitmap->Width(), w);
    QCOMPARE(bitmap->Height(), h);
    QCOMPARE(bitmap->Image().pixelIndex(5, 1000), 3);
    QCOMPARE(HeapBudgetInUse(), FInUse + std::int64_t(w) * h);
    QVERIFY(pixelsOf(loaded) == pixels);
}

void TestGifMemory::bitmapOutlivesItsFile()
{
    Image image;
    image.width = 3;
    image.height = 2;
    image.data = lzwEncode({1, 2, 3, 3, 2, 1}, 2);
    const QString path = write(Builder().screen(3, 2, 0x81, colorTable(4)).image(image).trailer().bytes());
    auto file = std::make_unique<TGifFile>();
    file->LoadFromFile(path);
    // As the control's picture keeps a copy of image 1 when the next file replaces this one.
    TBitmap copy(*file->SubImage(1)->GetBitmap());
    const QImage expected = copy.Image().copy();
    file.reset();
    QVERIFY(copy.Image() == expected);
    QCOMPARE(copy.Image().pixel(2, 0), qRgb(3, 6, 9));
    // The matrix stays charged while the copy shows it (cleanup sees it given back).
    QCOMPARE(HeapBudgetInUse(), FInUse + 6);
}

void TestGifMemory::imageDataCostAboutTheirSize_data()
{
    // Frames of noise, so that the data are about as large as the pixels, in
    // sub-blocks of 255 bytes as encoders write them.
    QTest::addColumn<int>("frames");
    QTest::addColumn<QByteArray>("after"); // bytes after the trailer, which nothing reads
    QTest::newRow("one frame") << 1 << QByteArray();
    QTest::newRow("ten frames") << 10 << QByteArray();
    QTest::newRow("one frame, a long tail after the file") << 1 << QByteArray(4 << 20, 'x');
}

void TestGifMemory::imageDataCostAboutTheirSize()
{
    QFETCH(int, frames);
    QFETCH(QByteArray, after);
    const int w = 320, h = 240;
    std::uint32_t seed = 1;
    Builder builder;
    builder.screen(w, h, 0x87, colorTable(256));
    std::int64_t data = 0;
    for (int f = 0; f < frames; ++f) {
        std::vector<std::uint8_t> pixels(std::size_t(w) * h);
        for (std::uint8_t &p : pixels) {
            seed = seed * 1103515245u + 12345u;
            p = std::uint8_t(seed >> 16);
        }
        Image image;
        image.width = w;
        image.height = h;
        image.minCodeSize = 8;
        image.data = lzwEncode(pixels, 8);
        data += image.data.size();
        builder.image(image);
    }
    const QString path = write(builder.trailer().bytes() + after);

    const std::int64_t before = heapInUse();
    TGifFile file;
    file.LoadFromFile(path);
    QCOMPARE(file.ImageCount(), frames);
    const std::int64_t matrices = std::int64_t(w) * h * frames;
    const std::int64_t kept = heapInUse() - before - matrices;
    if (kept < 0)
        QSKIP("the C heap is not the one in use");
    // The data as read, the end of each block and a little per image: nothing kept for
    // growth. A string per block would cost a fifth more.
    QVERIFY2(kept < data + data / 50 + 8192 * frames,
             qPrintable(QStringLiteral("%1 bytes kept for %2 bytes of data").arg(kept).arg(data)));
}

QTEST_GUILESS_MAIN(TestGifMemory)
#include "tst_gifmemory.moc"
