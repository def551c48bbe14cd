// Bitmaps held as QImage; a bitmap loads itself from a BMP stream.
#pragma once

#include <QImage>

#include "SysUtils.h"

class TMemoryStream;

KESTROVA_EXCEPTION(EInvalidGraphic, Exception)

class TBitmap
{
public:
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool Empty() const { return FImage.isNull(); }
    const QImage &Image() const { return FImage; }
    void SetImage(const QImage &image) { FImage = image; }

    // Reads a BMP from the stream's position to its end. Uncompressed 8-bit files
    // become indexed images with their colour table; others go through Qt's reader.
    // A BMP of width or height 0 gives an empty bitmap. Invalid data raise
    // EInvalidGraphic "Bitmap image is not valid" and leave the bitmap empty.
    void LoadFromStream(TMemoryStream &stream);

private:
    QImage FImage;
};
