// Differential test: on valid files the colour indexes of every image equal giflib's.
#include <QtTest>

#include <gif_lib.h>

#include "Forms.h"
#include "GifTestData.h"
#include "GifUnit.h"

using namespace GifTestData;

namespace {

// giflib's encoder clears one code before the table is full, ours when it is full or,
// as GIF89a allows, not at all: it goes on with 12-bit codes and no new entries.
enum Encoder { Giflib, OwnClearing, OwnDeferring };

// Random content with runs, so that both short and long strings occur.
std::vector<std::uint8_t> content(int w, int h, int colors, std::uint32_t seed)
{
    std::vector<std::uint8_t> p(std::size_t(w) * h);
    std::uint8_t value = 0;
    for (auto &v : p) {
        seed = seed * 1664525 + 1013904223;
        if ((seed >> 24) % 5 == 0)
            value = std::uint8_t((seed >> 8) % colors);
        v = value;
    }
    return p;
}

std::vector<std::vector<std::uint8_t>> giflibImages(const QString &path)
{
    int error = 0;
    GifFileType *gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    std::vector<std::vector<std::uint8_t>> result;
    if (!gif)
        return result;
    if (DGifSlurp(gif) == GIF_OK)
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage &s = gif->SavedImages[i];
            result.emplace_back(s.RasterBits, s.RasterBits + std::size_t(s.ImageDesc.Width) * s.ImageDesc.Height);
        }
    DGifCloseFile(gif, &error);
    return result;
}

// Writes with giflib's own encoder.
void giflibWrite(const QString &path, int w, int h, int bits, bool interlaced,
                 const std::vector<std::vector<std::uint8_t>> &frames)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    QVERIFY(gif);
    std::vector<GifColorType> colors(std::size_t(1) << bits);
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = {GifByteType(i), GifByteType(i * 3), GifByteType(i * 5)};
    ColorMapObject *map = GifMakeMapObject(int(colors.size()), colors.data());
    EGifPutScreenDesc(gif, w, h, bits, 0, map);
    GifFreeMapObject(map);
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (const auto &f : frames) {
        EGifPutImageDesc(gif, 0, 0, w, h, interlaced, nullptr);
        auto row = [&](int y) { EGifPutLine(gif, const_cast<GifPixelType *>(&f[std::size_t(y) * w]), w); };
        if (interlaced)
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < h; y += step[pass])
                    row(y);
        else
            for (int y = 0; y < h; ++y)
                row(y);
    }
    QVERIFY(EGifCloseFile(gif, &error) == GIF_OK);
}

} // namespace

class TestGifGiflib : public QObject
{
    Q_OBJECT

private slots:
    void sameIndexes_data();
    void sameIndexes();

private:
    QTemporaryDir FDir;
};

void TestGifGiflib::sameIndexes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("encoder");
    for (int own : {Giflib, OwnClearing, OwnDeferring}) {
        const char *by = own == Giflib ? "giflib encoder" : own == OwnClearing ? "own encoder" : "Clear deferred";
        QTest::newRow(qPrintable(QStringLiteral("%1: 1x1, 1 bit").arg(by))) << 1 << 1 << 1 << false << 1 << own;
        QTest::newRow(qPrintable(QStringLiteral("%1: 37x23, 4 bits").arg(by))) << 37 << 23 << 4 << false << 1 << own;
        QTest::newRow(qPrintable(QStringLiteral("%1: 300x200, 8 bits").arg(by))) << 300 << 200 << 8 << false << 1 << own;
        QTest::newRow(qPrintable(QStringLiteral("%1: interlaced 101x77").arg(by))) << 101 << 77 << 8 << true << 1 << own;
        QTest::newRow(qPrintable(QStringLiteral("%1: 5 frames 64x48, 2 bits").arg(by))) << 64 << 48 << 2 << false << 5 << own;
        QTest::newRow(qPrintable(QStringLiteral("%1: 1000x700 noise").arg(by))) << 1000 << 700 << 8 << false << 1 << own;
    }
}

void TestGifGiflib::sameIndexes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(bool, interlaced);
    QFETCH(int, frames);
    QFETCH(int, encoder);
    std::vector<std::vector<std::uint8_t>> pixels;
    for (int i = 0; i < frames; ++i)
        pixels.push_back(content(width, height, 1 << bits, std::uint32_t(width * 31 + i)));
    const QString path = FDir.filePath(QStringLiteral("%1.gif").arg(QTest::currentDataTag()));
    if (encoder != Giflib) {
        Builder b;
        b.screen(width, height, std::uint8_t(0x80 | (bits - 1)), colorTable(1 << bits));
        for (const auto &p : pixels) {
            std::vector<std::uint8_t> stream;
            static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            if (interlaced) {
                for (int pass = 0; pass < 4; ++pass)
                    for (int y = start[pass]; y < height; y += step[pass])
                        stream.insert(stream.end(), p.begin() + y * width, p.begin() + (y + 1) * width);
            } else {
                stream = p;
            }
            Image image;
            image.width = width;
            image.height = height;
            image.flags = interlaced ? 0x40 : 0;
            image.minCodeSize = std::max(2, bits);
            image.data = lzwEncode(stream, image.minCodeSize, encoder == OwnDeferring ? FullTable::KeepGoing : FullTable::Clear);
            b.image(image);
        }
        writeTemp(FDir.path(), QStringLiteral("%1.gif").arg(QTest::currentDataTag()), b.trailer().bytes());
    } else {
        giflibWrite(path, width, height, bits, interlaced, pixels);
    }
    const auto reference = giflibImages(path);
    QCOMPARE(int(reference.size()), frames);
    TGifFile file;
    file.LoadFromFile(path);
    QCOMPARE(file.ImageCount(), frames);
    for (int i = 0; i < frames; ++i) {
        QVERIFY(reference[i] == pixels[i]);
        QVERIFY2(pixelsOf(*file.SubImage(i + 1)) == reference[i], qPrintable(QString::number(i)));
    }
}

int main(int argc, char **argv)
{
    TApplication application;
    TestGifGiflib test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gifgiflib.moc"
