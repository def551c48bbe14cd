// Metafile pictures: WMF through libwmf's SVG device, EMF through libemf2svg, both
// drawn with QtSvg.
#pragma once

#include <memory>

#include <QByteArray>
#include <QImage>

#include "Graphics.h"

class QSvgRenderer;

class TMetafile : public TGraphic
{
public:
    // Enhanced (EMF) or old-style (WMF) records.
    explicit TMetafile(bool enhanced);
    ~TMetafile() override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    bool Enhanced() const { return FEnhanced; }
    const QByteArray &Svg() const { return FSvg; }
    // Metafiles draw only what they hold: the rest stays as it was.
    void Draw(QPainter &painter, const QRectF &target, bool transparent) const override;
    std::unique_ptr<TGraphic> Clone() const override;
    // Damaged data raise EInvalidGraphic "Metafile is not valid".
    void LoadFromData(const QByteArray &data) override;

private:
    void SetSvg(const QByteArray &svg, int width, int height);

    bool FEnhanced;
    QByteArray FSvg;
    std::unique_ptr<QSvgRenderer> FRenderer;
    int FWidth = 0;
    int FHeight = 0;
    mutable QImage FRendered;
};

// The SVG of a WMF with the frame's size in pixels at 72 dots per inch, with libwmf's
// faults mended (see Metafile.cpp); raises EInvalidGraphic for damaged data.
QByteArray WmfToSvg(const QByteArray &data, int &width, int &height);
// The SVG of an EMF and its frame's size in pixels at 96 dots per inch, with
// libemf2svg's faults mended (see Metafile.cpp).
QByteArray EmfToSvg(const QByteArray &data, int &width, int &height);
