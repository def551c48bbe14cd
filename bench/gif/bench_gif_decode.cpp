// Decoding time of TGifFile.LoadFromFile, as the player calls it (messages processed
// once per row), against giflib's DGifSlurp on the same files in one run, file by file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gif_lib.h>

#include <QApplication>
#include <QTemporaryDir>

#include "../BenchUtil.h"
#include "Forms.h"
#include "GifBenchFiles.h"
#include "GifUnit.h"

namespace {

// Seconds of one load; `pixels` receives the sum of frame width x height.
double timeOurs(const std::string &path, double &pixels)
{
    TGifFile file;
    const double seconds = BenchUtil::Seconds([&] { file.LoadFromFile(QString::fromStdString(path)); });
    pixels = 0;
    for (int i = 1; i <= file.ImageCount(); ++i)
        pixels += double(file.SubImage(i)->ImageWidth) * file.SubImage(i)->ImageHeight;
    return seconds;
}

double timeGiflib(const std::string &path, double &pixels)
{
    int error = 0;
    GifFileType *gif = nullptr;
    const double seconds = BenchUtil::Seconds([&] {
        gif = DGifOpenFileName(path.c_str(), &error);
        if (!gif || DGifSlurp(gif) == GIF_ERROR) {
            std::fprintf(stderr, "giflib failed on %s\n", path.c_str());
            std::exit(2);
        }
    });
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
    if (qEnvironmentVariableIsSet("KESTROVA_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("files kept in %s\n", qPrintable(dir.path()));
    }
    std::vector<BenchFile> files = WriteBenchFiles(dir.path().toStdString());
    for (BenchFile &f : WritePhotoFiles(dir.path().toStdString()))
        files.push_back(std::move(f));
    const int repetitions = 7;

    double worst = 0;
    std::string worstName;
    std::printf("%-34s %11s %12s %7s\n", "file", "ours MP/s", "giflib MP/s", "ratio");
    for (const BenchFile &f : files) {
        std::vector<double> ours, theirs;
        double pixels = 0;
        // Alternate the two so that both see the same cache and clock conditions.
        for (int r = 0; r < repetitions; ++r) {
            theirs.push_back(timeGiflib(f.path, pixels));
            ours.push_back(timeOurs(f.path, pixels));
        }
        const double o = BenchUtil::Median(ours), g = BenchUtil::Median(theirs);
        std::printf("%-34s %11.1f %12.1f %7.3f\n", f.name.c_str(), pixels / o / 1e6, pixels / g / 1e6, o / g);
        if (o / g > worst) {
            worst = o / g;
            worstName = f.name;
        }
    }
    std::printf("gif-decode: ratio %.3f (ours over giflib DGifSlurp, worst of %zu files; median of %d loads each; "
                "worst: %s)\n",
                worst, files.size(), repetitions, worstName.c_str());
    return 0;
}
