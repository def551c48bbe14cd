// JPEG pictures, decoded with libjpeg at full size.
#pragma once

#include <QImage>

#include "Graphics.h"

KESTROVA_EXCEPTION(EJPEG, EInvalidGraphic)

// The decoder's settings for a true-colour screen: floating-point inverse DCT, fancy
// upsampling, block smoothing, full size. Colour quantisation (two passes to 236
// colours) belongs to screens of 8 bits per pixel or fewer and is never used here.
// Damaged data raise EJPEG "JPEG error #%d" with libjpeg's message number.
QImage DecodeJpeg(const unsigned char *data, std::size_t size);

class TJPEGImage : public TRasterGraphic
{
public:
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
    void LoadFromData(const QByteArray &data) override;
};
