#include "GifBenchFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <gif_lib.h>

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace {

struct Rng
{
    std::uint32_t state = 2463534242u;
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Photo-like content: smooth shading with dithering noise, a few flat shapes and text-like
// stripes, quantised to 256 colours; `phase` moves it for animation frames.
std::vector<GifPixelType> picture(int w, int h, int phase, Rng &rng)
{
    std::vector<GifPixelType> pixels(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = (x + phase) / double(w), fy = y / double(h);
            double v = 0.5 + 0.25 * std::sin(9.0 * fx + 3.0 * std::cos(5.0 * fy)) + 0.25 * std::cos(7.0 * fy - 2.0 * fx);
            int value = int(v * 200.0) + int(rng.next() % 5);
            const int cx = x - w / 3, cy = y - h / 2;
            if (cx * cx + cy * cy < (h / 5) * (h / 5))
                value = 230 + (x / 64 + y / 64) % 8;
            if (y % 97 < 12 && x % 13 < 7 && x > w / 2)
                value = 250;
            pixels[std::size_t(y) * w + x] = GifPixelType(std::clamp(value, 0, 255));
        }
    return pixels;
}

[[noreturn]] void fail(const char *what, int error)
{
    throw std::runtime_error(std::string(what) + ": " + GifErrorString(error));
}

struct Frame
{
    std::vector<GifPixelType> pixels;
};

void write(const std::string &path, int w, int h, const std::vector<Frame> &frames, bool interlaced, int delay)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.c_str(), false, &error);
    if (!gif)
        fail("EGifOpenFileName", error);
    GifColorType colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = {GifByteType(i), GifByteType((i * 3) & 0xFF), GifByteType(255 - i)};
    ColorMapObject *map = GifMakeMapObject(256, colors);
    EGifSetGifVersion(gif, true);
    if (EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_ERROR)
        fail("EGifPutScreenDesc", gif->Error);
    GifFreeMapObject(map);
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (const Frame &frame : frames) {
        if (frames.size() > 1) {
            const GifByteType gce[4] = {0, GifByteType(delay & 0xFF), GifByteType(delay >> 8), 0};
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce);
        }
        if (EGifPutImageDesc(gif, 0, 0, w, h, interlaced, nullptr) == GIF_ERROR)
            fail("EGifPutImageDesc", gif->Error);
        auto row = [&](int y) {
            if (EGifPutLine(gif, const_cast<GifPixelType *>(&frame.pixels[std::size_t(y) * w]), w) == GIF_ERROR)
                fail("EGifPutLine", gif->Error);
        };
        if (interlaced) {
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < h; y += step[pass])
                    row(y);
        } else {
            for (int y = 0; y < h; ++y)
                row(y);
        }
    }
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        fail("EGifCloseFile", error);
}

// A forest path: fine detail everywhere, the hard case for LZW.
const char *const Photograph = "/usr/share/wallpapers/Path/contents/images/2560x1600.jpg";

void convert(const QStringList &arguments)
{
    if (!QFile::exists(QString::fromLatin1(Photograph)))
        throw std::runtime_error(std::string(Photograph) + " missing: run scripts/install-deps");
    QProcess process;
    process.start(QStringLiteral("convert"), QStringList{QString::fromLatin1(Photograph)} + arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("convert failed: " + process.readAllStandardError().toStdString());
}

} // namespace

std::vector<BenchFile> WritePhotoFiles(const std::string &dir)
{
    std::vector<BenchFile> files;
    const QStringList big{QStringLiteral("-resize"), QStringLiteral("4000x3000^"), QStringLiteral("-gravity"),
                          QStringLiteral("center"), QStringLiteral("-extent"), QStringLiteral("4000x3000")};
    for (bool dithered : {true, false}) {
        const std::string name = dithered ? "photo-dithered-4000x3000.gif" : "photo-4000x3000.gif";
        const std::string path = dir + "/" + name;
        const QStringList dither = dithered ? QStringList{QStringLiteral("-dither"), QStringLiteral("FloydSteinberg")}
                                            : QStringList{QStringLiteral("+dither")};
        convert(big + dither + QStringList{QStringLiteral("-colors"), QStringLiteral("256"), QString::fromStdString(path)});
        files.push_back({name, path});
    }
    const std::string name = "photo-animation-200x640x480.gif";
    WritePhotoAnimation(dir + "/" + name, 4);
    files.push_back({name, dir + "/" + name});
    return files;
}

void WritePhotoAnimation(const std::string &path, int delay)
{
    // Quantised once, so that the frames share one palette and the tool does not spend
    // minutes on 200 quantisations.
    QStringList arguments{QStringLiteral("-resize"), QStringLiteral("1600x1000"), QStringLiteral("-dither"),
                          QStringLiteral("FloydSteinberg"), QStringLiteral("-colors"), QStringLiteral("256"),
                          QStringLiteral("-write"), QStringLiteral("mpr:photo"), QStringLiteral("+delete")};
    for (int i = 0; i < 200; ++i)
        arguments << QStringLiteral("(") << QStringLiteral("mpr:photo") << QStringLiteral("-crop")
                  << QStringLiteral("640x480+%1+%2").arg(4 * i).arg(2 * i) << QStringLiteral("+repage")
                  << QStringLiteral(")");
    // `-set delay`, not `-delay`: a `-delay` after the frames sets nothing on them and
    // leaves every frame's delay 0.
    arguments << QStringLiteral("-set") << QStringLiteral("delay") << QString::number(delay)
              << QString::fromStdString(path);
    convert(arguments);
}

std::vector<BenchFile> WriteBenchFiles(const std::string &dir)
{
    Rng rng;
    std::vector<BenchFile> files;
    auto still = [&](const std::string &name, int w, int h, bool interlaced) {
        const std::string path = dir + "/" + name;
        write(path, w, h, {Frame{picture(w, h, 0, rng)}}, interlaced, 0);
        files.push_back({name, path});
    };
    still("still-4000x3000.gif", 4000, 3000, false);
    still("interlaced-3000x2000.gif", 3000, 2000, true);
    std::vector<Frame> frames;
    for (int i = 0; i < 200; ++i)
        frames.push_back({picture(640, 480, 4 * i, rng)});
    write(dir + "/animation-200x640x480.gif", 640, 480, frames, false, 4);
    files.push_back({"animation-200x640x480.gif", dir + "/animation-200x640x480.gif"});
    return files;
}

void WriteAnimationFile(const std::string &path, int width, int height, int frames, int delay)
{
    Rng rng;
    std::vector<Frame> all;
    for (int i = 0; i < frames; ++i)
        all.push_back({picture(width, height, 4 * i, rng)});
    write(path, width, height, all, false, delay);
}
