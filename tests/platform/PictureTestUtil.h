// Pictures built and measured in the tests of the picture classes: solid images, JPEG
// and icon files written byte by byte, and counts and bounds of a colour's pixels.
#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>

class TPicture;

namespace PictureTestUtil {

constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Navy = qRgb(0, 0, 128);

// Bounding box of the pixels of `color`; empty when there is none.
QRect boundsOf(const QImage &image, QRgb color);
int countOf(const QImage &image, QRgb color);
// Whether each channel of a and b differs by at most `tolerance`.
bool near(QRgb a, QRgb b, int tolerance);

QImage solid(int w, int h, QRgb color);
// A JPEG written with libjpeg: baseline or progressive, colour or grey.
QByteArray jpegOf(const QImage &source, bool progressive, bool gray);
// An icon file with one 32-bit entry per (size, colour); each entry's top-left pixel
// is transparent.
QByteArray iconOf(const std::vector<std::pair<int, QRgb>> &entries);

// The picture drawn at its own size on white.
QImage rendered(const TPicture &picture);

} // namespace PictureTestUtil
