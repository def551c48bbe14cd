#include "Graphics.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include <QBrush>
#include <QPainter>
#include <QPen>

#include "Classes.h"
#include "Heap.h"

namespace {

std::uint32_t le32(const unsigned char *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char *p) { return std::uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void invalid() { throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid")); }

constexpr std::int64_t FileHeaderSize = 14;

// Uncompressed 8 bits per pixel with an information header; false for anything else.
// The pixels are charged to the heap budget before they are made.
bool load8Bit(const unsigned char *p, std::int64_t size, QImage &out, std::shared_ptr<THeapCharge> &charge)
{
    if (size < FileHeaderSize + 40 || p[0] != 'B' || p[1] != 'M')
        return false;
    const unsigned char *info = p + FileHeaderSize;
    const std::uint32_t infoSize = le32(info);
    if (infoSize < 40 || le16(info + 14) != 8 || le32(info + 16) != 0 || le16(info + 12) != 1)
        return false;
    const std::int64_t width = std::int32_t(le32(info + 4));
    std::int64_t height = std::int32_t(le32(info + 8));
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (width < 0)
        invalid();
    std::uint32_t colors = le32(info + 32);
    if (colors == 0 || colors > 256)
        colors = 256;
    const std::int64_t paletteAt = FileHeaderSize + std::int64_t(infoSize);
    if (paletteAt > size || (size - paletteAt) / 4 < colors)
        invalid();
    const std::int64_t stride = (width + 3) / 4 * 4;
    const std::int64_t bitsAt = le32(p + 10);
    if (bitsAt > size || (stride > 0 && (size - bitsAt) / stride < height))
        invalid();
    if (width == 0 || height == 0) {
        out = QImage();
        return true;
    }
    charge = std::make_shared<THeapCharge>(ChargeHeapBlock(stride * height));
    QImage image(int(width), int(height), QImage::Format_Indexed8);
    if (image.isNull())
        throw EOutOfMemory(QStringLiteral("Out of memory"));
    QList<QRgb> table(colors);
    for (std::uint32_t i = 0; i < colors; ++i) {
        const unsigned char *e = p + paletteAt + 4 * i;
        table[i] = qRgb(e[2], e[1], e[0]);
    }
    image.setColorTable(table);
    for (std::int64_t y = 0; y < height; ++y) {
        const std::int64_t fileRow = topDown ? y : height - 1 - y;
        std::memcpy(image.scanLine(int(y)), p + bitsAt + fileRow * stride, std::size_t(width));
    }
    out = std::move(image);
    return true;
}

} // namespace


namespace {

QImage loadBmp(const unsigned char *p, std::int64_t size, std::shared_ptr<THeapCharge> &charge)
{
    if (size <= 0)
        invalid();
    QImage image;
    if (!load8Bit(p, size, image, charge)) {
        image = QImage::fromData(p, int(std::min<std::int64_t>(size, INT32_MAX)), "BMP");
        if (image.isNull())
            invalid();
        charge = std::make_shared<THeapCharge>(image.sizeInBytes());
    }
    return image;
}

bool paintable(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

// The pixels from (x1, y1) up to, not including, (x2, y2), in either order.
QRect boxOf(int x1, int y1, int x2, int y2)
{
    return QRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

QRgb opaque(const QColor &color) { return color.rgb() | 0xFF000000u; }

bool sameRgb(QRgb a, QRgb b) { return (a & 0xFFFFFFu) == (b & 0xFFFFFFu); }

void setupPainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

QBrush qtBrush(const TBrush &brush)
{
    return QBrush(brush.Color, brush.Style);
}

// Index of the colour of `table` nearest to `color` (exact where it has it).
int nearestIndex(const QList<QRgb> &table, QRgb color)
{
    int best = 0;
    long bestDistance = LONG_MAX;
    for (int i = 0; i < table.size(); ++i) {
        const long dr = qRed(table[i]) - qRed(color);
        const long dg = qGreen(table[i]) - qGreen(color);
        const long db = qBlue(table[i]) - qBlue(color);
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

} // namespace

// ---------------------------------------------------------------- scaled drawing

void DrawImageScaled(QPainter &painter, const QImage &image, const QRectF &target, QImage &cache)
{
    if (image.isNull() || target.isEmpty())
        return;
    const QRect pixels = target.toAlignedRect();
    if (pixels.size() == image.size() && target == QRectF(pixels)) {
        painter.drawImage(pixels.topLeft(), image);
        return;
    }
    // Scaling a large picture costs far more than drawing it: keep the copy made for
    // the last size, so that repaints at that size are plain copies.
    if (cache.size() != pixels.size())
        cache = ScaleImage(image, pixels.size());
    painter.drawImage(pixels.topLeft(), cache);
}

QImage ScaleImage(const QImage &image, const QSize &size)
{
    if (size.width() <= 0 || size.height() <= 0 || image.isNull())
        return {};
    QImage source = image;
    if (source.format() == QImage::Format_Indexed8 || source.format() == QImage::Format_Mono
        || source.format() == QImage::Format_MonoLSB)
        source = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TRasterGraphic::Draw(QPainter &painter, const QRectF &target, bool) const
{
    DrawImageScaled(painter, FImage, target, FScaled);
}

void TRasterGraphic::SetDecoded(QImage image)
{
    FImage = std::move(image);
    FScaled = QImage();
    Changed();
}

// ---------------------------------------------------------------- TCanvas

QImage &TCanvas::Target()
{
    QImage &image = FBitmap.MutableImage();
    if (!image.isNull() && !paintable(image.format())) {
        auto charge = std::make_shared<THeapCharge>(std::int64_t(image.width()) * image.height() * 4);
        image = image.convertToFormat(QImage::Format_RGB32);
        FBitmap.FCharge = std::move(charge);
    }
    return image;
}

void TCanvas::Changed() { FBitmap.PixelsChanged(); }

void TCanvas::Plot(QImage &image, int x, int y, QRgb color)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = color;
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = FPenPos;
    FPenPos = QPoint(x, y);
    QImage &image = Target();
    if (image.isNull() || Pen.Style == Qt::NoPen)
        return;
    if (Pen.Width <= 1 && Pen.Style == Qt::SolidLine) {
        // Bresenham from the start pixel, stopping before the end pixel.
        const QRgb color = opaque(Pen.Color);
        int cx = from.x(), cy = from.y();
        const int dx = std::abs(x - cx), dy = -std::abs(y - cy);
        const int sx = cx < x ? 1 : -1, sy = cy < y ? 1 : -1;
        int error = dx + dy;
        while (cx != x || cy != y) {
            Plot(image, cx, cy, color);
            const int e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                cx += sx;
            }
            if (e2 <= dx) {
                error += dx;
                cy += sy;
            }
        }
    } else {
        QPainter painter(&image);
        setupPainter(painter);
        QPen pen(Pen.Color, Pen.Width, Pen.Style, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(x, y) + QPointF(0.5, 0.5));
    }
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QImage &image = Target();
    const QRect box = boxOf(x1, y1, x2, y2);
    if (image.isNull() || box.isEmpty())
        return;
    QPainter painter(&image);
    setupPainter(painter);
    painter.setBrush(Brush.Style == Qt::NoBrush ? QBrush() : qtBrush(Brush));
    if (Pen.Style == Qt::NoPen) {
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(box.x(), box.y(), box.width() - 1, box.height() - 1));
    } else {
        painter.setPen(QPen(Pen.Color, Pen.Width <= 1 ? 0 : Pen.Width, Pen.Style));
        // An aliased outline of a w x h rectangle covers w + 1 x h + 1 pixels.
        painter.drawEllipse(QRect(box.x(), box.y(), box.width() - 1, box.height() - 1));
    }
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    QImage &image = Target();
    const QRect box = boxOf(x1, y1, x2, y2);
    if (image.isNull() || box.isEmpty())
        return;
    const QRect pixels = box;
    QPainter painter(&image);
    setupPainter(painter);
    if (Brush.Style != Qt::NoBrush)
        painter.fillRect(pixels, qtBrush(Brush));
    if (Pen.Style != Qt::NoPen) {
        const int width = std::max(1, Pen.Width);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Pen.Color);
        if (Pen.Style == Qt::SolidLine) {
            // Edges of the pen's width inside the box.
            const int w = std::min(width, pixels.width()), h = std::min(width, pixels.height());
            painter.drawRect(pixels.x(), pixels.y(), pixels.width(), h);
            painter.drawRect(pixels.x(), pixels.bottom() + 1 - h, pixels.width(), h);
            painter.drawRect(pixels.x(), pixels.y(), w, pixels.height());
            painter.drawRect(pixels.right() + 1 - w, pixels.y(), w, pixels.height());
        } else {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Pen.Color, width <= 1 ? 0 : width, Pen.Style));
            painter.drawRect(QRect(pixels.x(), pixels.y(), pixels.width() - 1, pixels.height() - 1));
        }
    }
    Changed();
}

void TCanvas::FillRect(const QRect &r)
{
    QImage &image = Target();
    if (image.isNull() || Brush.Style == Qt::NoBrush)
        return;
    QPainter painter(&image);
    setupPainter(painter);
    painter.fillRect(r.normalized(), qtBrush(Brush));
    Changed();
}

void TCanvas::FloodFill(int x, int y, QColor color, TFillStyle style)
{
    QImage &image = Target();
    if (image.isNull() || x < 0 || y < 0 || x >= image.width() || y >= image.height()
        || Brush.Style == Qt::NoBrush)
        return;
    const QRgb key = color.rgb();
    const int w = image.width(), h = image.height();
    auto pixel = [&](int px, int py) { return reinterpret_cast<const QRgb *>(image.constScanLine(py))[px]; };
    auto fillable = [&](int px, int py) {
        const bool match = sameRgb(pixel(px, py), key);
        return style == fsBorder ? !match : match;
    };
    if (!fillable(x, y))
        return;
    // Mark the area first (scan lines with a stack), then paint it through the brush,
    // so a pattern brush keeps its alignment and the test never sees painted pixels.
    std::vector<std::uint8_t> area(std::size_t(w) * std::size_t(h), 0);
    auto marked = [&](int px, int py) { return area[std::size_t(py) * std::size_t(w) + std::size_t(px)] != 0; };
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (marked(p.x(), p.y()) || !fillable(p.x(), p.y()))
            continue;
        int left = p.x(), right = p.x();
        while (left > 0 && !marked(left - 1, p.y()) && fillable(left - 1, p.y()))
            --left;
        while (right < w - 1 && !marked(right + 1, p.y()) && fillable(right + 1, p.y()))
            ++right;
        for (int px = left; px <= right; ++px) {
            area[std::size_t(p.y()) * std::size_t(w) + std::size_t(px)] = 1;
            for (int ny : {p.y() - 1, p.y() + 1})
                if (ny >= 0 && ny < h && !marked(px, ny) && fillable(px, ny)
                    && (px == left || !fillable(px - 1, ny) || marked(px - 1, ny)))
                    stack.emplace_back(px, ny);
        }
    }
    QImage fill(w, h, QImage::Format_ARGB32_Premultiplied);
    fill.fill(Qt::transparent);
    {
        QPainter painter(&fill);
        painter.fillRect(fill.rect(), qtBrush(Brush));
    }
    for (int py = 0; py < h; ++py) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(py));
        const QRgb *brushRow = reinterpret_cast<const QRgb *>(fill.constScanLine(py));
        const std::uint8_t *mask = area.data() + std::size_t(py) * std::size_t(w);
        for (int px = 0; px < w; ++px)
            if (mask[px] && qAlpha(brushRow[px]) != 0)
                row[px] = brushRow[px] | 0xFF000000u;
    }
    Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &bitmap)
{
    const QImage &source = bitmap.Image();
    QImage &image = FBitmap.MutableImage();
    if (source.isNull() || image.isNull())
        return;
    const QRect area = QRect(QPoint(x, y), source.size()).intersected(image.rect());
    if (area.isEmpty())
        return;
    if (image.format() == QImage::Format_Indexed8) {
        // An 8-bit picture keeps its colour table: each colour of the drawn bitmap
        // becomes the nearest entry of that table.
        const QList<QRgb> table = image.colorTable();
        QImage indexes;
        std::vector<std::uint8_t> map;
        if (source.format() == QImage::Format_Indexed8) {
            indexes = source;
            const QList<QRgb> from = source.colorTable();
            map.resize(256);
            for (int i = 0; i < 256; ++i)
                map[std::size_t(i)] = std::uint8_t(i < from.size() ? nearestIndex(table, from[i]) : 0);
        } else {
            indexes = source.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
        }
        for (int row = area.top(); row <= area.bottom(); ++row) {
            const std::uint8_t *from = indexes.constScanLine(row - y) + (area.left() - x);
            std::uint8_t *to = image.scanLine(row) + area.left();
            if (map.empty())
                std::memcpy(to, from, std::size_t(area.width()));
            else
                for (int i = 0; i < area.width(); ++i)
                    to[i] = map[from[i]];
        }
    } else {
        QImage &target = Target();
        QPainter painter(&target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(x, y), source);
    }
    Changed();
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    QImage &image = Target();
    if (image.isNull() || text.isEmpty())
        return;
    QPainter painter(&image);
    setupPainter(painter);
    painter.setFont(Font);
    const QRect box = painter.fontMetrics().boundingRect(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    if (Brush.Style != Qt::NoBrush)
        painter.fillRect(box, qtBrush(Brush));
    painter.setPen(FontColor);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    FPenPos = QPoint(x + box.width(), y);
    Changed();
}

// ---------------------------------------------------------------- TBitmap

TBitmap &TBitmap::operator=(const TBitmap &other)
{
    if (this != &other) {
        FImage = other.FImage;
        FCharge = other.FCharge;
        PixelsChanged();
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetImage(const QImage &image)
{
    auto charge = image.isNull() ? nullptr : std::make_shared<THeapCharge>(image.sizeInBytes());
    FImage = image;
    FCharge = std::move(charge);
    PixelsChanged();
}

void TBitmap::SetIndexedPixels(std::shared_ptr<const std::uint8_t> pixels, int width, int height, qsizetype stride,
                               const QList<QRgb> &colors)
{
    using TKeeper = std::shared_ptr<const std::uint8_t>;
    QImage image;
    if (pixels && width > 0 && height > 0) {
        auto keeper = std::make_unique<TKeeper>(pixels);
        // Read-only: a change copies the pixels instead of writing through.
        image = QImage(
            pixels.get(), width, height, stride, QImage::Format_Indexed8,
            [](void *info) { delete static_cast<TKeeper *>(info); }, keeper.get());
        if (image.isNull())
            throw EOutOfMemory(QStringLiteral("Out of memory"));
        keeper.release(); // the image's now
        image.setColorTable(colors);
    }
    FImage = std::move(image);
    FCharge.reset();
    PixelsChanged();
}

QImage &TBitmap::MutableImage()
{
    FMasked = QImage();
    FScaled = QImage();
    // Pixels shared with another bitmap, or kept elsewhere, are copied at the first
    // change: charge the copy.
    if (!FImage.isNull() && (!FImage.isDetached() || !FCharge)) {
        auto charge = std::make_shared<THeapCharge>(FImage.sizeInBytes());
        FImage.bits();
        FCharge = std::move(charge);
    }
    return FImage;
}

void TBitmap::PixelsChanged()
{
    FMasked = QImage();
    FScaled = QImage();
    Changed();
}

void TBitmap::LoadFromStream(TMemoryStream &stream)
{
    FImage = QImage();
    FCharge.reset();
    const std::int64_t size = stream.Size() - stream.Position();
    std::shared_ptr<THeapCharge> charge;
    QImage image = loadBmp(stream.Memory() + stream.Position(), size, charge);
    stream.SetPosition(stream.Size());
    FImage = std::move(image);
    FCharge = std::move(charge);
    PixelsChanged();
}

void TBitmap::LoadFromData(const QByteArray &data)
{
    std::shared_ptr<THeapCharge> charge;
    FImage = loadBmp(reinterpret_cast<const unsigned char *>(data.constData()), data.size(), charge);
    FCharge = std::move(charge);
    PixelsChanged();
}

TCanvas *TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(*this);
    return FCanvas.get();
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (FImage.width() == width && FImage.height() == height)
        return;
    QImage image;
    std::shared_ptr<THeapCharge> charge;
    if (width > 0 && height > 0) {
        charge = std::make_shared<THeapCharge>(ChargeHeapBlock(std::int64_t(width) * height * 4));
        image = QImage(width, height, QImage::Format_RGB32);
        if (image.isNull())
            throw EOutOfMemory(QStringLiteral("Out of memory"));
        image.fill(Qt::white);
        if (!FImage.isNull()) {
            QPainter painter(&image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, FImage);
        }
    }
    FImage = std::move(image);
    FCharge = std::move(charge);
    PixelsChanged();
}

QRgb TBitmap::TransparentColor() const
{
    return FImage.isNull() ? 0 : FImage.pixel(0, FImage.height() - 1);
}

void TBitmap::Draw(QPainter &painter, const QRectF &target, bool transparent) const
{
    if (FImage.isNull())
        return;
    if (!transparent) {
        if (FScaledMasked)
            FScaled = QImage();
        FScaledMasked = false;
        DrawImageScaled(painter, FImage, target, FScaled);
        return;
    }
    if (FMasked.isNull()) {
        const QRgb key = TransparentColor();
        FMasked = FImage.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < FMasked.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(FMasked.scanLine(y));
            for (int x = 0; x < FMasked.width(); ++x)
                if (sameRgb(row[x], key))
                    row[x] = 0;
        }
    }
    if (!FScaledMasked)
        FScaled = QImage();
    FScaledMasked = true;
    // Nearest-pixel scaling: a smooth one would blend the left-out colour into edges.
    const QRect pixels = target.toAlignedRect();
    if (pixels.size() == FMasked.size()) {
        painter.drawImage(pixels.topLeft(), FMasked);
        return;
    }
    if (FScaled.size() != pixels.size())
        FScaled = FMasked.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.drawImage(pixels.topLeft(), FScaled);
}
