#include "Metafile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/svg.h>

namespace {

[[noreturn]] void invalidMetafile() { throw EInvalidGraphic(QStringLiteral("Metafile is not valid")); }

std::uint32_t le32(const QByteArray &d, qsizetype at)
{
    return std::uint32_t(std::uint8_t(d[at])) | std::uint32_t(std::uint8_t(d[at + 1])) << 8
        | std::uint32_t(std::uint8_t(d[at + 2])) << 16 | std::uint32_t(std::uint8_t(d[at + 3])) << 24;
}
int le16(const QByteArray &d, qsizetype at) { return int(std::uint8_t(d[at])) | int(std::uint8_t(d[at + 1])) << 8; }
int les16(const QByteArray &d, qsizetype at) { return int(std::int16_t(le16(d, at))); }

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7u;

// The record structure must hold together before a library sees the bytes: both
// libraries trust sizes that junk can make up.
void checkWmf(const QByteArray &d)
{
    qsizetype at = 0;
    if (d.size() >= 22 && le32(d, 0) == PlaceableKey)
        at = 22;
    if (d.size() < at + 18 || (le16(d, at) != 1 && le16(d, at) != 2) || le16(d, at + 2) != 9)
        invalidMetafile();
    at += 18;
    while (at + 6 <= d.size()) {
        const std::uint32_t words = le32(d, at);
        if (words < 3 || words > std::uint32_t(d.size() - at) / 2)
            invalidMetafile();
        if (le16(d, at + 4) == 0)
            return;
        at += qsizetype(words) * 2;
    }
    // Files that end without their end record are common enough to be played.
}

void checkEmf(const QByteArray &d)
{
    if (d.size() < 88 || le32(d, 0) != 1 || le32(d, 40) != 0x464D4520u)
        invalidMetafile();
    qsizetype at = 0;
    while (at + 8 <= d.size()) {
        const std::uint32_t type = le32(d, at), size = le32(d, at + 4);
        if (size < 8 || size % 4 != 0 || size > std::uint32_t(d.size() - at))
            invalidMetafile();
        if (type == 14)  // EMR_EOF
            return;
        at += qsizetype(size);
    }
    invalidMetafile();
}

// ---------------------------------------------------------------- WMF

// What the device context held for one drawing call. libwmf's SVG device writes
// colours as the nearest SVG colour name, turns a transparent background mode into
// half-transparent fills and draws hatch brushes solid; each call is marked in the
// output so that its element can be given the exact colours and the hatch.
struct WmfStyle
{
    wmfRGB brush{}, pen{}, text{}, background{};
    int brushStyle = 0;
    int hatch = 0;
    bool opaque = false;
};

struct WmfContext
{
    wmfFunctionReference original{};
    std::vector<WmfStyle> styles;
};

WmfContext &contextOf(wmfAPI *api) { return *static_cast<WmfContext *>(api->user_data); }

void mark(wmfAPI *api, wmfDC *dc)
{
    WmfContext &context = contextOf(api);
    WmfStyle style;
    if (dc) {
        if (dc->brush) {
            style.brush = dc->brush->lbColor;
            style.brushStyle = dc->brush->lbStyle;
            style.hatch = dc->brush->lbHatch;
        }
        if (dc->pen)
            style.pen = dc->pen->lopnColor;
        style.text = dc->textcolor;
        style.background = dc->bgcolor;
        style.opaque = dc->bgmode == OPAQUE;
    }
    wmf_stream_printf(api, WMF_SVG_GetData(api)->out, const_cast<char *>("<!--kestrova %u-->\n"),
                      unsigned(context.styles.size()));
    context.styles.push_back(style);
}

template <typename Data, void (*wmfFunctionReference::*Slot)(wmfAPI *, Data *)>
void wrapped(wmfAPI *api, Data *data)
{
    mark(api, data->dc);
    (contextOf(api).original.*Slot)(api, data);
}

template <typename Data, void (*wmfFunctionReference::*Slot)(wmfAPI *, Data *)>
void wrap(wmfFunctionReference &functions)
{
    if (functions.*Slot)
        functions.*Slot = &wrapped<Data, Slot>;
}

void wrapDrawing(wmfFunctionReference &f)
{
    wrap<wmfFlood_t, &wmfFunctionReference::flood_interior>(f);
    wrap<wmfFlood_t, &wmfFunctionReference::flood_exterior>(f);
    wrap<wmfDrawPixel_t, &wmfFunctionReference::draw_pixel>(f);
    wrap<wmfDrawArc_t, &wmfFunctionReference::draw_pie>(f);
    wrap<wmfDrawArc_t, &wmfFunctionReference::draw_chord>(f);
    wrap<wmfDrawArc_t, &wmfFunctionReference::draw_arc>(f);
    wrap<wmfDrawArc_t, &wmfFunctionReference::draw_ellipse>(f);
    wrap<wmfDrawLine_t, &wmfFunctionReference::draw_line>(f);
    wrap<wmfPolyLine_t, &wmfFunctionReference::poly_line>(f);
    wrap<wmfPolyLine_t, &wmfFunctionReference::draw_polygon>(f);
    wrap<wmfPolyPoly_t, &wmfFunctionReference::draw_polypolygon>(f);
    wrap<wmfDrawRectangle_t, &wmfFunctionReference::draw_rectangle>(f);
    wrap<wmfDrawText_t, &wmfFunctionReference::draw_text>(f);
    wrap<wmfPolyRectangle_t, &wmfFunctionReference::region_frame>(f);
    wrap<wmfPolyRectangle_t, &wmfFunctionReference::region_paint>(f);
}

struct WmfApi
{
    wmfAPI *api = nullptr;
    ~WmfApi()
    {
        if (api)
            wmf_api_destroy(api);
    }
};

struct WmfStream
{
    wmfAPI *api;
    wmfStream *stream;
    char *data = nullptr;
    unsigned long length = 0;
    void finish()
    {
        if (stream)
            wmf_stream_destroy(api, stream, &data, &length);
        stream = nullptr;
    }
    // The buffer belongs to the API's allocator, which frees it with the API.
    ~WmfStream() { finish(); }
};

QString hex(const wmfRGB &c) { return QColor(c.r, c.g, c.b).name(); }

// Hatch lines of one style inside a closed outline (even-odd), as an SVG path.
// Lines lie every 8 pixels, aligned to the picture's origin as a brush pattern is.
QString hatchPath(const std::vector<QPointF> &outline, int hatch)
{
    struct Family { double a, b, spacing; };
    std::vector<Family> families;
    switch (hatch) {
    case 0: families = {{0, 1, 8}}; break;                     // HS_HORIZONTAL
    case 1: families = {{1, 0, 8}}; break;                     // HS_VERTICAL
    case 2: families = {{1, -1, 8}}; break;                    // HS_FDIAGONAL
    case 3: families = {{1, 1, 8}}; break;                     // HS_BDIAGONAL
    case 4: families = {{0, 1, 8}, {1, 0, 8}}; break;          // HS_CROSS
    case 5: families = {{1, -1, 8}, {1, 1, 8}}; break;         // HS_DIAGCROSS
    default: return {};
    }
    QString path;
    const std::size_t n = outline.size();
    if (n < 3)
        return {};
    for (const Family &family : families) {
        auto f = [&](const QPointF &p) { return family.a * p.x() + family.b * p.y(); };
        double low = f(outline[0]), high = low;
        for (const QPointF &p : outline) {
            low = std::min(low, f(p));
            high = std::max(high, f(p));
        }
        for (double c = std::ceil(low / family.spacing) * family.spacing; c <= high; c += family.spacing) {
            std::vector<QPointF> cuts;
            for (std::size_t i = 0; i < n; ++i) {
                const QPointF &p = outline[i], &q = outline[(i + 1) % n];
                const double fp = f(p) - c, fq = f(q) - c;
                if ((fp < 0) != (fq < 0))
                    cuts.push_back(p + (q - p) * (fp / (fp - fq)));
            }
            // Along the line's direction (-b, a).
            std::sort(cuts.begin(), cuts.end(), [&](const QPointF &u, const QPointF &v) {
                return -family.b * u.x() + family.a * u.y() < -family.b * v.x() + family.a * v.y();
            });
            for (std::size_t i = 0; i + 1 < cuts.size(); i += 2)
                if (cuts[i] != cuts[i + 1])
                    path += QStringLiteral("M%1 %2L%3 %4").arg(cuts[i].x()).arg(cuts[i].y()).arg(cuts[i + 1].x()).arg(cuts[i + 1].y());
        }
    }
    return path;
}

double attribute(const QString &element, const QString &name)
{
    const QRegularExpression re(QStringLiteral("\\s%1=\"([-0-9.eE]+)\"").arg(name));
    const auto m = re.match(element);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// The outline of a filled shape element, or nothing for other elements.
std::vector<QPointF> outlineOf(const QString &element)
{
    std::vector<QPointF> points;
    if (element.startsWith(u"<rect")) {
        const double x = attribute(element, u"x"_qs), y = attribute(element, u"y"_qs);
        const double w = attribute(element, u"width"_qs), h = attribute(element, u"height"_qs);
        points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    } else if (element.startsWith(u"<ellipse")) {
        const double cx = attribute(element, u"cx"_qs), cy = attribute(element, u"cy"_qs);
        const double rx = attribute(element, u"rx"_qs), ry = attribute(element, u"ry"_qs);
        for (int i = 0; i < 72; ++i) {
            const double t = i * 2 * M_PI / 72;
            points.emplace_back(cx + rx * std::cos(t), cy + ry * std::sin(t));
        }
    } else if (element.startsWith(u"<polygon")) {
        const QRegularExpression re(QStringLiteral("points=\"([^\"]*)\""));
        const auto m = re.match(element);
        const QStringList numbers = m.captured(1).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
            points.emplace_back(numbers[i].toDouble(), numbers[i + 1].toDouble());
    }
    return points;
}

// Gives the element of one marked call its exact colours and its hatch.
QString mendElement(const QString &chunk, const WmfStyle &style)
{
    const bool text = chunk.contains(u"<text");
    QString out = chunk;
    out.replace(u"fill-opacity:0.5"_qs, u"fill-opacity:1"_qs);
    static const QRegularExpression fill(QStringLiteral("fill:\\s*([a-z]+)"));
    static const QRegularExpression stroke(QStringLiteral("stroke:\\s*([a-z]+)"));
    const bool hatched = !text && style.brushStyle == BS_HATCHED;
    QString fillColour = hex(text ? style.text : style.brush);
    if (hatched)
        fillColour = style.opaque ? hex(style.background) : u"none"_qs;
    QString result;
    qsizetype last = 0;
    for (auto it = fill.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        result += out.mid(last, m.capturedStart() - last);
        result += m.captured(1) == u"none" ? m.captured(0) : QStringLiteral("fill:") + fillColour;
        last = m.capturedEnd();
    }
    result += out.mid(last);
    out = result;
    result.clear();
    last = 0;
    for (auto it = stroke.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        result += out.mid(last, m.capturedStart() - last);
        result += m.captured(1) == u"none" ? m.captured(0) : QStringLiteral("stroke:") + hex(style.pen);
        last = m.capturedEnd();
    }
    result += out.mid(last);
    if (hatched) {
        const qsizetype start = result.indexOf(u'<');
        const qsizetype end = result.indexOf(u"/>", start);
        if (start >= 0 && end > start) {
            const QString path = hatchPath(outlineOf(result.mid(start, end - start)), style.hatch);
            if (!path.isEmpty())
                result.insert(end + 2, QStringLiteral("\n<path d=\"%1\" style=\"fill:none; stroke:%2; stroke-width:1\" />")
                                           .arg(path, hex(style.brush)));
        }
    }
    return result;
}

QByteArray mendWmfSvg(const QByteArray &svg, const std::vector<WmfStyle> &styles)
{
    const QString text = QString::fromUtf8(svg);
    static const QRegularExpression marker(QStringLiteral("<!--kestrova (\\d+)-->\\n?"));
    QString out;
    qsizetype last = 0;
    int current = -1;
    auto flush = [&](qsizetype upTo) {
        const QString chunk = text.mid(last, upTo - last);
        out += current >= 0 && std::size_t(current) < styles.size() ? mendElement(chunk, styles[std::size_t(current)]) : chunk;
    };
    for (auto it = marker.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        flush(m.capturedStart());
        current = m.captured(1).toInt();
        last = m.capturedEnd();
    }
    // The last call's chunk ends where the document does.
    const qsizetype end = std::max(last, text.lastIndexOf(u"</svg>"));
    flush(end);
    current = -1;
    last = end;
    flush(text.size());
    return out.toUtf8();
}

} // namespace

QByteArray WmfToSvg(const QByteArray &data, int &width, int &height)
{
    checkWmf(data);
    WmfContext context;
    WmfApi holder;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&holder.api, flags, &options) != wmf_E_None || !holder.api)
        invalidMetafile();
    wmfAPI *api = holder.api;
    api->user_data = &context;
    QByteArray bytes = data;  // libwmf reads through a non-const pointer
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) != wmf_E_None)
        invalidMetafile();
    wmfD_Rect box;
    if (wmf_scan(api, 0, &box) != wmf_E_None)
        invalidMetafile();
    // The scanned box is only what is drawn; a placeable file's frame is the picture.
    if (le32(data, 0) == PlaceableKey) {
        const int left = les16(data, 6), top = les16(data, 8), right = les16(data, 10), bottom = les16(data, 12);
        if (right > left && bottom > top) {
            box.TL.x = float(left);
            box.TL.y = float(top);
            box.BR.x = float(right);
            box.BR.y = float(bottom);
        }
    }
    unsigned int w = 0, h = 0;
    if (wmf_display_size(api, &w, &h, 72, 72) != wmf_E_None || w == 0 || h == 0 || w > 32767 || h > 32767)
        invalidMetafile();
    wmf_svg_t *device = WMF_SVG_GetData(api);
    device->bbox = box;
    device->width = w;
    device->height = h;
    device->Description = const_cast<char *>("");
    WmfStream out{api, wmf_stream_create(api, nullptr)};
    device->out = out.stream;
    auto *functions = static_cast<wmfFunctionReference *>(api->function_reference);
    context.original = *functions;
    wrapDrawing(*functions);
    const wmf_error_t played = wmf_play(api, 0, &box);
    out.finish();
    if (played != wmf_E_None || !out.data)
        invalidMetafile();
    width = int(w);
    height = int(h);
    return mendWmfSvg(QByteArray(out.data, qsizetype(out.length)), context.styles);
}

QByteArray EmfToSvg(const QByteArray &data, int &width, int &height)
{
    checkEmf(data);
    // Frame in hundredths of a millimetre, shown at 96 dots per inch.
    const qint64 frameWidth = qint64(std::int32_t(le32(data, 32))) - std::int32_t(le32(data, 24));
    const qint64 frameHeight = qint64(std::int32_t(le32(data, 36))) - std::int32_t(le32(data, 28));
    const qint64 w = (frameWidth * 96 + 1270) / 2540, h = (frameHeight * 96 + 1270) / 2540;
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767)
        invalidMetafile();
    generatorOptions options{};
    options.nameSpace = const_cast<char *>("");
    options.svgDelimiter = true;
    options.emfplus = true;
    QByteArray bytes = data;
    char *svg = nullptr;
    size_t length = 0;
    const int ok = emf2svg(bytes.data(), std::size_t(bytes.size()), &svg, &length, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(svg, &std::free);
    if (!ok || !svg || length == 0)
        invalidMetafile();
    width = int(w);
    height = int(h);
    return QByteArray(svg, qsizetype(length));
}

TMetafile::TMetafile(bool enhanced) : FEnhanced(enhanced) {}
TMetafile::~TMetafile() = default;

void TMetafile::SetSvg(const QByteArray &svg, int width, int height)
{
    auto renderer = std::make_unique<QSvgRenderer>(svg);
    if (!renderer->isValid())
        invalidMetafile();
    FSvg = svg;
    FRenderer = std::move(renderer);
    FWidth = width;
    FHeight = height;
    FRendered = QImage();
}

void TMetafile::Draw(QPainter &painter, const QRectF &target, bool) const
{
    if (!FRenderer || target.isEmpty())
        return;
    // Rendered once per size, so that repaints are plain copies.
    const QRect pixels = target.toAlignedRect();
    if (FRendered.size() != pixels.size()) {
        FRendered = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        FRendered.fill(Qt::transparent);
        QPainter into(&FRendered);
        into.setRenderHint(QPainter::Antialiasing);
        FRenderer->render(&into, QRectF(QPointF(0, 0), pixels.size()));
    }
    painter.drawImage(pixels.topLeft(), FRendered);
}

std::unique_ptr<TGraphic> TMetafile::Clone() const
{
    auto copy = std::make_unique<TMetafile>(FEnhanced);
    if (FRenderer)
        copy->SetSvg(FSvg, FWidth, FHeight);
    return copy;
}

void TMetafile::LoadFromData(const QByteArray &data)
{
    int width = 0, height = 0;
    const QByteArray svg = FEnhanced ? EmfToSvg(data, width, height) : WmfToSvg(data, width, height);
    SetSvg(svg, width, height);
    Changed();
}
