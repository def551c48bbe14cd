// Decoding throughput of TGifFile.LoadFromFile, as the player calls it (messages
// processed once per row), against giflib's DGifSlurp on the same files in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <gif_lib.h>

#include <QApplication>
#include <QTemporaryDir>

#include "Forms.h"
#include "GifBenchFiles.h"
#include "GifUnit.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Seconds of one load; `pixels` receives the sum of frame width x height.
double timeOurs(const std::string &path, double &pixels)
{
    const auto t0 = Clock::now();
    TGifFile file;
    file.LoadFromFile(QString::fromStdString(path));
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    pixels = 0;
    for (int i = 1; i <= file.ImageCount(); ++i)
        pixels += double(file.SubImage(i)->ImageWidth) * file.SubImage(i)->ImageHeight;
    return seconds;
}

double timeGiflib(const std::string &path, double &pixels)
{
    const auto t0 = Clock::now();
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif || DGifSlurp(gif) == GIF_ERROR) {
        std::fprintf(stderr, "giflib failed on %s\n", path.c_str());
        std::exit(2);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    pixels = 0;
    for (int i = 0; i < gif->ImageCount; ++i)
        pixels += double(gif->SavedImages[i].ImageDesc.Width) * gif->SavedImages[i].ImageDesc.Height;
    DGifCloseFile(gif, &error);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TApplication application;
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("KESTROVA_BENCH_KEEP")) dir.setAutoRemove(false), std::printf("%s\n", qPrintable(dir.path()));
    const std::vector<BenchFile> files = WriteBenchFiles(dir.path().toStdString());
    const int repetitions = 7;

    double oursTotal = 0, giflibTotal = 0;
    std::printf("%-28s %14s %14s %7s\n", "file", "ours MB/s", "giflib MB/s", "ratio");
    for (const BenchFile &f : files) {
        std::vector<double> ours, theirs;
        double pixels = 0;
        // Alternate the two so that both see the same cache and clock conditions.
        for (int r = 0; r < repetitions; ++r) {
            theirs.push_back(timeGiflib(f.path, pixels));
            ours.push_back(timeOurs(f.path, pixels));
        }
        const double o = median(ours), g = median(theirs);
        oursTotal += o;
        giflibTotal += g;
        std::printf("%-28s %14.1f %14.1f %7.3f\n", f.name.c_str(), pixels / o / 1e6, pixels / g / 1e6, o / g);
    }
    std::printf("gif-decode: ratio %.3f (ours over reference, decode time of LoadFromFile over giflib DGifSlurp)\n",
                oursTotal / giflibTotal);
    return 0;
}
