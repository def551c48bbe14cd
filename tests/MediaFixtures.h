// Short clips of every kind, made at test time.
#pragma once

#include <QString>

namespace MediaFixtures {
// Writes a short clip of that kind into dir and returns its path ("wav", "mp3", "mid", "avi", "mpeg");
// made with GStreamer pipelines (MIDI bytes written directly), no downloads. Video is 160x120.
// Throws std::runtime_error when the clip cannot be made.
QString makeClip(const QString &dir, const QString &kind, int milliseconds = 500);

// The bytes of a one-track standard MIDI file of a few notes lasting about that long.
QByteArray midiBytes(int milliseconds);
}
