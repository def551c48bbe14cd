// Pictures: bitmaps held as QImage, a canvas that draws on them with the Windows
// drawing rules, and a picture that loads the right kind of graphic for a file.
#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>

#include "SysUtils.h"

class QPainter;
class TMemoryStream;
class TBitmap;
class THeapCharge;

KESTROVA_EXCEPTION(EInvalidGraphic, Exception)
KESTROVA_EXCEPTION(EInvalidOperation, Exception)

struct TPen
{
    QColor Color = Qt::black;
    int Width = 1;
    Qt::PenStyle Style = Qt::SolidLine;
};

struct TBrush
{
    QColor Color = Qt::white;
    Qt::BrushStyle Style = Qt::SolidPattern;
};

enum TFillStyle { fsSurface, fsBorder };

// Draws image scaled into target (smoothly), keeping the scaled copy in cache so that
// repaints at the same size cost a plain copy.
void DrawImageScaled(QPainter &painter, const QImage &image, const QRectF &target, QImage &cache);
QImage ScaleImage(const QImage &image, const QSize &size);

// Draws on the image of one bitmap. Coordinates are pixels; shapes leave out their
// right and bottom edges and lines their end pixel, as the Windows calls do.
class TCanvas
{
public:
    explicit TCanvas(TBitmap &bitmap) : FBitmap(bitmap) {}

    TPen Pen;
    TBrush Brush;
    QFont Font;
    QColor FontColor = Qt::black;

    QPoint PenPos() const { return FPenPos; }
    void MoveTo(int x, int y) { FPenPos = QPoint(x, y); }
    // Start pixel drawn, end pixel left out; the pen position moves to (x, y).
    void LineTo(int x, int y);
    // Outline with the pen, inside with the brush, in the box from (x1, y1) to
    // (x2, y2) without its right column and bottom row.
    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    // The pixels of r (QRect: right() and bottom() are its last pixels) with the brush.
    void FillRect(const QRect &r);
    // fsBorder: fills the 4-connected area around (x, y) up to pixels of `color`;
    // fsSurface: the 4-connected area of pixels that have `color`.
    void FloodFill(int x, int y, QColor color, TFillStyle style);
    // Opaque copy of the whole bitmap with its top-left corner at (x, y), clipped to
    // this canvas; an empty bitmap draws nothing.
    void Draw(int x, int y, const TBitmap &bitmap);
    // Text in Font and FontColor with its top-left corner at (x, y), on the brush.
    void TextOut(int x, int y, const QString &text);

private:
    QImage &Target();          // the bitmap's image, ready for QPainter
    void Changed();
    void Plot(QImage &image, int x, int y, QRgb color);

    TBitmap &FBitmap;
    QPoint FPenPos;
};

// A kind of picture: bitmap, icon, JPEG image or metafile.
class TGraphic
{
public:
    TGraphic() = default;
    // A copy has no change handler of its own yet.
    TGraphic(const TGraphic &) {}
    TGraphic &operator=(const TGraphic &) { return *this; }
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    // Draws the whole graphic scaled into target. `transparent` asks a bitmap to
    // leave out its transparent colour; other graphics keep their own transparency.
    virtual void Draw(QPainter &painter, const QRectF &target, bool transparent) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // Reads the graphic from a file's bytes; raises the graphic's own error for
    // damaged data and leaves the graphic as it was.
    virtual void LoadFromData(const QByteArray &data) = 0;

    std::function<void()> OnChange;

protected:
    void Changed() const
    {
        if (OnChange)
            OnChange();
    }
};

// A graphic that is a decoded image (icons, JPEG images): drawn scaled, with the
// scaled copy kept for the last size.
class TRasterGraphic : public TGraphic
{
public:
    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    const QImage &Image() const { return FImage; }
    void Draw(QPainter &painter, const QRectF &target, bool transparent) const override;

protected:
    void SetDecoded(QImage image);

private:
    QImage FImage;
    mutable QImage FScaled;
};

class TBitmap : public TGraphic
{
public:
    TBitmap() = default;
    // Copies take the pixels only: not the canvas, not the change handler.
    TBitmap(const TBitmap &other) : TGraphic(), FImage(other.FImage), FCharge(other.FCharge) {}
    TBitmap &operator=(const TBitmap &other);
    ~TBitmap() override;

    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    bool Empty() const override { return FImage.isNull(); }
    const QImage &Image() const { return FImage; }
    void SetImage(const QImage &image);
    // Shows 8-bit indexes kept elsewhere without copying them: `height` rows of `width`
    // bytes, `stride` bytes apart, top row first; `pixels` keeps them alive while the
    // bitmap or a copy of it shows them, and their owner has charged them to the heap
    // budget. The first change gives the bitmap pixels of its own.
    void SetIndexedPixels(std::shared_ptr<const std::uint8_t> pixels, int width, int height, qsizetype stride,
                          const QList<QRgb> &colors);

    // Reads a BMP from the stream's position to its end. Uncompressed 8-bit files
    // become indexed images with their colour table; others go through Qt's reader.
    // A BMP of width or height 0 gives an empty bitmap. Invalid data raise
    // EInvalidGraphic "Bitmap image is not valid" and leave the bitmap empty.
    void LoadFromStream(TMemoryStream &stream);

    TCanvas *Canvas();
    // New size; what fits of the old pixels stays, the rest is white.
    void SetSize(int width, int height);
    // The colour left out when drawn transparently: the bottom-left pixel's.
    QRgb TransparentColor() const;

    void Draw(QPainter &painter, const QRectF &target, bool transparent) const override;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
    void LoadFromData(const QByteArray &data) override;

private:
    friend class TCanvas;
    QImage &MutableImage();    // drops the caches that depend on the pixels
    void PixelsChanged();

    QImage FImage;
    // The pixels' share of the heap budget, shared by the bitmaps that share the pixels
    // and taken anew when a bitmap gets pixels of its own; none for pixels kept
    // elsewhere (SetIndexedPixels).
    std::shared_ptr<THeapCharge> FCharge;
    std::unique_ptr<TCanvas> FCanvas;
    // Drawing caches: the transparent copy, and the last scaled copy with its size.
    mutable QImage FMasked;
    mutable QImage FScaled;
    mutable bool FScaledMasked = false;
};

// What a picture file holds, chosen by the file's extension.
class TPicture
{
public:
    TPicture();
    ~TPicture();

    // The class by extension, case-insensitive: bmp, ico, wmf, emf, jpg, jpeg. A file
    // that cannot be opened raises EFOpenError "Cannot open file "%s". %s"; damaged
    // data the class's own error; another extension EInvalidGraphic "Unknown picture
    // file extension (.%s)". On failure the previous picture stays.
    void LoadFromFile(const QString &fileName);

    // The picture as a bitmap; when it holds another kind (or nothing) it is replaced
    // by an empty bitmap first.
    TBitmap *Bitmap();
    void SetBitmap(const TBitmap &bitmap);
    TGraphic *Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);

    int Width() const;
    int Height() const;
    bool Empty() const;
    void Draw(QPainter &painter, const QRectF &target) const;
    void Draw(QPainter &painter, const QRectF &target, bool transparent) const;

    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
};
