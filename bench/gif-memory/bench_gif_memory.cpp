// What a long animation costs in memory: TGifImage.LoadFromFile of a 200-frame 640 x 480
// photographic GIF (bench/gif's, cut from a wallpaper photograph), then one pass through
// all its frames (PlayOnce), as the show window does. Peak resident memory over the
// decoded index bytes of all frames.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "Forms.h"
#include "GifBenchFiles.h"
#include "GifImgs.h"
#include "GifUnit.h"
#include "ShowWindowControl.h"

namespace {

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
long long statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts the peak (VmHWM) over from the present resident size.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TApplication application;
    QTemporaryDir dir;
    const int width = 640, height = 480, frames = 200;  // as WritePhotoAnimation cuts them
    const std::string path = dir.path().toStdString() + "/photo-animation-200x640x480.gif";
    // 10 ms between frames: the pass takes about two seconds.
    WritePhotoAnimation(path, 1);

    QWidget window;
    window.resize(684, 437);
    window.show();
    TGifImage gif(&window);
    SetUpAsShowWindow(gif);
    QCoreApplication::processEvents();

    // What making the file left behind is not the reader's.
    malloc_trim(0);
    const long long start = statusBytes("VmRSS:");
    resetPeak();

    QElapsedTimer clock;
    clock.start();
    gif.LoadFromFile(QString::fromStdString(path));
    gif.PlayOnce();
    while (gif.Animating() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const long long peak = statusBytes("VmHWM:");
    if (gif.Animating() || gif.CurrentImage() != 1) {
        std::fprintf(stderr, "the pass did not end at image 1\n");
        return 2;
    }

    const double decoded = double(width) * height * frames;
    const double mb = 1024.0 * 1024.0;
    std::printf("%-34s %12s %12s %12s\n", "file", "start MB", "peak MB", "decoded MB");
    std::printf("%-34s %12.1f %12.1f %12.1f\n", "photo-animation-200x640x480.gif", start / mb, peak / mb, decoded / mb);
    std::printf("gif-memory: ratio %.2f (peak RSS over decoded index bytes, load and one pass of a 200-frame "
                "640x480 photographic GIF through TGifImage; %.2f of it above the %.0f MB the process held before)\n",
                peak / decoded, (peak - start) / decoded, start / mb);
    return 0;
}
