// From a file name to the first image on screen: TGifImage.LoadFromFile in a control of
// the show window's picture area, then its paint, against giflib's DGifSlurp of the
// same file plus turning its first frame into a QImage. Both in one run, alternating.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gif_lib.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "../BenchUtil.h"
#include "Forms.h"
#include "GifBenchFiles.h"
#include "GifImgs.h"
#include "GifUnit.h"
#include "ShowWindowControl.h"

namespace {

using BenchUtil::Median;
using BenchUtil::Seconds;

// The show window's client area (684 x 437) with its bottom strip (61); the control
// is set up as the window sets it up, aligned to the rest before the load.
double timeOurs(QWidget &window, const QString &path)
{
    TGifImage gif(&window);
    SetUpAsShowWindow(gif);
    return Seconds([&] {
        gif.LoadFromFile(path);
        gif.repaint();
    });
}

// The reader alone, for the share of the control's own work in the figure above.
double timeReader(const QString &path)
{
    TGifFile file;
    return Seconds([&] { file.LoadFromFile(path); });
}

double timeGiflib(const std::string &path, QImage &first)
{
    int error = 0;
    GifFileType *gif = nullptr;
    const double seconds = Seconds([&] {
        gif = DGifOpenFileName(path.c_str(), &error);
        if (!gif || DGifSlurp(gif) == GIF_ERROR || gif->ImageCount < 1) {
            std::fprintf(stderr, "giflib failed on %s\n", path.c_str());
            std::exit(2);
        }
        const SavedImage &image = gif->SavedImages[0];
        const ColorMapObject *map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const int w = image.ImageDesc.Width, h = image.ImageDesc.Height;
        first = QImage(w, h, QImage::Format_Indexed8);
        QList<QRgb> table(256, qRgb(0, 0, 0));
        for (int i = 0; map && i < map->ColorCount && i < 256; ++i)
            table[i] = qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
        first.setColorTable(table);
        for (int y = 0; y < h; ++y)
            std::copy_n(image.RasterBits + std::size_t(y) * w, w, first.scanLine(y));
    });
    DGifCloseFile(gif, &error);
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TApplication application;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/animation-60x1920x1080.gif";
    WriteAnimationFile(path, 1920, 1080, 60, 4);
    const std::string photoPath = dir.path().toStdString() + "/photo-animation-200x640x480.gif";
    WritePhotoAnimation(photoPath, 4);

    QWidget window;
    window.resize(684, 437);
    QWidget strip(&window);
    strip.resize(684, 61);
    SetAlign(&strip, alBottom);
    window.show();

    const int repetitions = 5;
    std::vector<double> ours, theirs, reader, photo;
    QImage first;
    for (int r = 0; r < repetitions; ++r) {
        theirs.push_back(timeGiflib(path, first));
        ours.push_back(timeOurs(window, QString::fromStdString(path)));
        reader.push_back(timeReader(QString::fromStdString(path)));
        photo.push_back(timeOurs(window, QString::fromStdString(photoPath)));
    }
    const double o = Median(ours), g = Median(theirs);
    std::printf("%-30s %10s %16s %10s\n", "file", "ours ms", "of it reader ms", "giflib ms");
    std::printf("%-30s %10.1f %16.1f %10.1f\n", "animation-60x1920x1080.gif", o * 1e3, Median(reader) * 1e3, g * 1e3);
    std::printf("gif-first-frame: ratio %.3f (ours over reference, TGifImage load to first painted image over giflib "
                "DGifSlurp plus first-frame conversion; first picture of the 200-frame 640x480 photographic "
                "animation after %.0f ms)\n",
                o / g, Median(photo) * 1e3);
    return 0;
}
