// Loads a 12-megapixel JPEG into a centred, proportional image control of the show
// window's picture area and paints it once, side by side with a plain libjpeg decode
// of the same file with the same settings into a buffer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <jpeglib.h>

#include "ExtCtrls.h"
#include "Graphics.h"

#include "../BenchUtil.h"

namespace {

using BenchUtil::Median;
using BenchUtil::Seconds;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRepetitions = 7;

// A photograph-like scene: sky gradient, rolling hills, scattered discs and grain,
// so that the entropy-coded data is of a realistic size.
void WriteScene(const QString &path)
{
    std::FILE *file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file)
        std::abort();
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> grain(-12, 12);
    struct Disc { double x, y, r; int red, green, blue; };
    std::vector<Disc> discs;
    for (int i = 0; i < 120; ++i)
        discs.push_back({double(random() % kWidth), double(random() % kHeight), double(20 + random() % 180),
                         int(random() % 256), int(random() % 256), int(random() % 256)});
    std::vector<unsigned char> row(std::size_t(kWidth) * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double hill = kHeight * 0.55 + 180 * std::sin(x / 310.0) + 90 * std::sin(x / 97.0 + 1.3);
            int r, g, b;
            if (y < hill) {
                r = 90 + y * 100 / kHeight;
                g = 140 + y * 80 / kHeight;
                b = 230 - y * 40 / kHeight;
            } else {
                const double t = (y - hill) / kHeight;
                r = int(60 + 80 * t + 30 * std::sin(x / 23.0));
                g = int(120 - 40 * t + 25 * std::sin((x + y) / 41.0));
                b = int(40 + 20 * t);
            }
            for (const Disc &d : discs)
                if (std::abs(x - d.x) < d.r && std::abs(y - d.y) < d.r && (x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) < d.r * d.r) {
                    r = (r + d.red) / 2;
                    g = (g + d.green) / 2;
                    b = (b + d.blue) / 2;
                }
            const int n = grain(random);
            row[std::size_t(x) * 3] = static_cast<unsigned char>(std::clamp(r + n, 0, 255));
            row[std::size_t(x) * 3 + 1] = static_cast<unsigned char>(std::clamp(g + n, 0, 255));
            row[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(std::clamp(b + n, 0, 255));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

// The reference: libjpeg from the file into one buffer, with the picture loader's
// settings (floating-point inverse DCT, fancy upsampling, block smoothing, full size).
std::size_t PlainDecode(const QString &path)
{
    std::FILE *file = std::fopen(path.toLocal8Bit().constData(), "rb");
    if (!file)
        std::abort();
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.dct_method = JDCT_FLOAT;
    cinfo.do_fancy_upsampling = TRUE;
    cinfo.do_block_smoothing = TRUE;
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * 4;
    std::vector<unsigned char> pixels(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[16];
        const JDIMENSION count = std::min<JDIMENSION>(16, cinfo.output_height - cinfo.output_scanline);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = pixels.data() + stride * (cinfo.output_scanline + i);
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return pixels.size();
}

// Counts its paints, so that the measurement is known to include one.
class CountingImage : public TImage
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        TImage::paintEvent(event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.jpg"));
    WriteScene(path);

    CountingImage image;
    image.resize(684, 376);
    image.SetCenter(true);
    image.SetProportional(true);
    image.show();
    QApplication::processEvents();

    std::vector<double> ours, reference;
    std::size_t bytes = 0;
    for (int i = 0; i < kRepetitions; ++i) {
        reference.push_back(Seconds([&] { bytes += PlainDecode(path); }));
        const int paints = image.paints;
        ours.push_back(Seconds([&] {
            image.Picture()->LoadFromFile(path);
            image.repaint();
        }));
        if (image.paints == paints) {
            std::fprintf(stderr, "the image control did not paint\n");
            return 1;
        }
    }
    const double o = Median(ours), r = Median(reference);
    std::printf("12 MP JPEG (%d x %d, %lld bytes): TImage load and first paint %.1f ms, plain libjpeg decode %.1f ms\n",
                kWidth, kHeight, static_cast<long long>(QFileInfo(path).size()), o * 1000, r * 1000);
    std::printf("jpeg-present: ratio %.3f (ours over reference, TImage load and first paint of a 12 MP JPEG over its plain libjpeg decode)\n",
                o / r);
    return bytes > 0 ? 0 : 1;
}
