// Clips for media tests: small GStreamer pipelines into files, MIDI written byte by byte.
#include "MediaFixtures.h"

#include <algorithm>
#include <stdexcept>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace MediaFixtures {

namespace {

// In a child process: the encoders keep memory to the end of a process, which a leak
// checker in the test would report.
void runPipeline(const QString &description)
{
    QProcess launch;
    launch.setProcessChannelMode(QProcess::MergedChannels);
    // gst-launch takes the pipeline word by word, each word as it stands.
    launch.start(QStringLiteral("gst-launch-1.0"), QStringList {QStringLiteral("-q")} + QProcess::splitCommand(description));
    const bool finished = launch.waitForFinished(20000);
    if (!finished || launch.exitStatus() != QProcess::NormalExit || launch.exitCode() != 0) {
        if (!finished)
            launch.kill();
        throw std::runtime_error("makeClip: " + launch.readAll().toStdString() + " in " + description.toStdString());
    }
}

void appendVarLen(QByteArray &out, quint32 value)
{
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7F)));
    out += bytes;
}

QString quoted(const QString &path)
{
    // As QProcess::splitCommand reads it: three quotes stand for one inside quotes.
    return QLatin1Char('"') + QString(path).replace(QLatin1Char('"'), QLatin1String("\"\"\"")) + QLatin1Char('"');
}

}

QByteArray midiBytes(int milliseconds)
{
    // 480 ticks a quarter note at 500000 us a quarter: 0.96 ticks a millisecond.
    const int notes = 4;
    const quint32 ticksPerNote = std::max(1, milliseconds * 480 / 500 / notes);
    QByteArray track;
    track += QByteArray::fromHex("00FF510307A120");   // tempo
    track += QByteArray::fromHex("00C000");           // piano
    const char pitches[notes] = {60, 64, 67, 72};
    for (char pitch : pitches) {
        track += char(0);
        track += char(0x90);
        track += pitch;
        track += char(100);
        appendVarLen(track, ticksPerNote);
        track += char(0x80);
        track += pitch;
        track += char(64);
    }
    track += QByteArray::fromHex("00FF2F00");

    QByteArray file = QByteArray::fromHex("4D546864000000060000000101E0");   // MThd, format 0, one track, 480
    file += "MTrk";
    const quint32 size = quint32(track.size());
    file += char(size >> 24);
    file += char(size >> 16);
    file += char(size >> 8);
    file += char(size);
    file += track;
    return file;
}

QString makeClip(const QString &dir, const QString &kind, int milliseconds)
{
    const QString path = QDir(dir).filePath(QStringLiteral("clip%1.%2").arg(milliseconds).arg(kind));
    const QString location = QStringLiteral(" ! filesink location=") + quoted(path);
    // Audio in buffers of 10 ms, video at 25 frames a second.
    const int audioBuffers = std::max(1, milliseconds / 10);
    const int frames = std::max(1, milliseconds / 40);
    const QString tone = QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=441 freq=440 volume=0.3"
                                        " ! audio/x-raw,rate=44100,channels=2").arg(audioBuffers);
    const QString picture = QStringLiteral("videotestsrc num-buffers=%1 pattern=smpte"
                                           " ! video/x-raw,width=160,height=120,framerate=25/1").arg(frames);
    if (kind == QLatin1String("wav")) {
        runPipeline(tone + QStringLiteral(",format=S16LE ! wavenc") + location);
    } else if (kind == QLatin1String("mp3")) {
        runPipeline(tone + QStringLiteral(" ! audioconvert ! lamemp3enc ! xingmux") + location);
    } else if (kind == QLatin1String("avi")) {
        runPipeline(picture + QStringLiteral(" ! jpegenc ! avimux name=mux") + location + QLatin1Char(' ')
                    + tone + QStringLiteral(",format=S16LE ! mux."));
    } else if (kind == QLatin1String("mpeg")) {
        // MPEG-1 video in a program stream whose clock starts at half a second, as usual files
        // do (the libav MPEG encoders reject every frame rate here).
        runPipeline(picture + QStringLiteral(",format=I420 ! mpeg2enc ! mpegvideoparse ! avmux_mpeg")
                    + location);
    } else if (kind == QLatin1String("mid")) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(midiBytes(milliseconds)) < 0)
            throw std::runtime_error("makeClip: cannot write " + path.toStdString());
    } else {
        throw std::runtime_error("makeClip: unknown kind " + kind.toStdString());
    }
    return path;
}

}
