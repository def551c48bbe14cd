// The benchmark's input files, written with giflib's encoder.
#pragma once

#include <string>
#include <vector>

struct BenchFile
{
    std::string name;
    std::string path;
};

// Writes the set into `dir`: large still images (plain and interlaced), a long animation.
std::vector<BenchFile> WriteBenchFiles(const std::string &dir);

// Writes an animation of `frames` frames of the same photo-like content, each moved on
// a little, `delay` hundredths of a second apart.
void WriteAnimationFile(const std::string &path, int width, int height, int frames, int delay);
