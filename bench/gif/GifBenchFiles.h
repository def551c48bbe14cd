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

// Photographic files made with ImageMagick from a wallpaper photograph (scripts/install-deps
// brings both): 4000 x 3000 stills quantised to 256 colours with and without dithering,
// and the 200-frame animation below, its frames 4 hundredths of a second apart. Throws
// when the photograph or `convert` is missing.
std::vector<BenchFile> WritePhotoFiles(const std::string &dir);

// 200 frames of 640 x 480 cut from the photograph, the window moving a little each
// frame, one palette for all, `delay` hundredths of a second apart.
void WritePhotoAnimation(const std::string &path, int delay);

// Writes an animation of `frames` frames of the same photo-like content, each moved on
// a little, `delay` hundredths of a second apart.
void WriteAnimationFile(const std::string &path, int width, int height, int frames, int delay);
