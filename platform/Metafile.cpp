#include "Metafile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>
#include <libwmf/svg.h>

#include "MetafileSvg.h"

using namespace MetafileSvg;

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
            const QString path = hatchPath({outlineOf(result.mid(start, end - start))}, style.hatch);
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

// ---------------------------------------------------------------- EMF

// libemf2svg draws every pen made by CreatePen one pixel wide and every hatch brush
// solid. Wider pens are handed to it as the extended pens they equal, which it draws
// at their width. Each shape filled with a hatch brush is drawn with a solid brush of
// a colour that the file does not hold, so that its element can be found in the output
// and be given the hatch with the background that the device context had.
struct EmfHatch
{
    QString tag;          // the stand-in fill colour, as #rrggbb
    QString colour;
    int hatch = 0;
    bool opaque = true;
    QString background;
};

struct EmfBrush
{
    std::uint32_t style = 0, colour = 0, hatch = 0;
};

struct EmfDc
{
    std::optional<EmfBrush> brush;
    std::uint32_t brushHandle = 0;
    // A device context starts with an opaque white background.
    bool opaque = true;
    std::uint32_t background = 0xFFFFFF;
};

QString colourName(std::uint32_t colorref)
{
    return QColor(int(colorref & 0xFF), int(colorref >> 8 & 0xFF), int(colorref >> 16 & 0xFF)).name();
}

void put32(QByteArray &d, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + i] = char(v >> (8 * i) & 0xFF);
}

QByteArray emfRecord(std::uint32_t type, std::initializer_list<std::uint32_t> values)
{
    QByteArray record(qsizetype(8 + 4 * values.size()), '\0');
    put32(record, 0, type);
    put32(record, 4, std::uint32_t(record.size()));
    qsizetype at = 8;
    for (std::uint32_t v : values) {
        put32(record, at, v);
        at += 4;
    }
    return record;
}

constexpr std::uint32_t EmrHeader = 1, EmrEof = 14, EmrSetBkMode = 18, EmrSetBkColor = 25, EmrSaveDc = 33,
                        EmrRestoreDc = 34, EmrSelectObject = 37, EmrCreatePen = 38, EmrCreateBrushIndirect = 39,
                        EmrDeleteObject = 40, EmrExtCreatePen = 95;
constexpr std::uint32_t BsHatched = 2, PsNull = 5, PsGeometric = 0x00010000;

bool fillsWithTheBrush(std::uint32_t type)
{
    switch (type) {
    case 3: case 8: case 42: case 43: case 44: case 46: case 47: case 62: case 63: case 74: case 86: case 91:
        return true;
    default:
        return false;
    }
}

bool createsAnObject(std::uint32_t type)
{
    switch (type) {
    case EmrCreatePen: case EmrCreateBrushIndirect: case 49: case 82: case 93: case 94: case EmrExtCreatePen: case 99: case 122:
        return true;
    default:
        return false;
    }
}

// The records as libemf2svg is to see them (see above); `hatches` gets one entry per
// hatched shape, in the order of the shapes.
QByteArray prepareEmf(const QByteArray &data, std::vector<EmfHatch> &hatches)
{
    const std::uint32_t handles = std::uint32_t(le16(data, 56));
    // One more object slot, past the file's own, holds the stand-in brushes.
    const std::uint32_t spare = handles;
    const bool canTag = handles > 0 && handles < 0xFFFF;
    std::unordered_map<std::uint32_t, EmfBrush> brushes;
    EmfDc dc;
    std::vector<EmfDc> saved;
    std::uint32_t candidate = 0x01FE01;
    // Every run of three bytes in the file, as a colour: the stand-ins avoid them all.
    std::vector<bool> inFile;
    QByteArray out;
    out.reserve(data.size());
    std::uint32_t records = 0;
    qsizetype at = 0;
    while (at + 8 <= data.size()) {
        const std::uint32_t type = le32(data, at), size = le32(data, at + 4);
        QByteArray record = data.mid(at, qsizetype(size));
        at += qsizetype(size);
        const auto field = [&](qsizetype offset) { return offset + 4 <= record.size() ? le32(record, offset) : 0u; };
        if (createsAnObject(type) && record.size() >= 12) {
            brushes.erase(field(8));
            if (type == EmrCreateBrushIndirect && record.size() >= 24)
                brushes[field(8)] = EmfBrush{field(12), field(16), field(20)};
            else if (type == 93 || type == 94)  // pattern brushes, drawn as they are
                brushes[field(8)] = EmfBrush{3, 0, 0};
        }
        switch (type) {
        case EmrCreatePen:
            if (record.size() >= 28 && std::int32_t(field(16)) > 1 && (field(12) & 0xF) != PsNull)
                // A pen wider than a pixel is solid, with round ends and joins.
                record = emfRecord(EmrExtCreatePen, {field(8), 0, 0, 0, 0, PsGeometric, field(16), 0, field(24), 0, 0});
            break;
        case EmrSelectObject: {
            const std::uint32_t handle = field(8);
            if (handle & 0x80000000u) {
                if ((handle & 0x7FFFFFFFu) <= 5) {  // the stock brushes, none hatched
                    dc.brush.reset();
                    dc.brushHandle = handle;
                }
            } else if (const auto it = brushes.find(handle); it != brushes.end()) {
                dc.brush = it->second;
                dc.brushHandle = handle;
            }
            break;
        }
        case EmrDeleteObject:
            brushes.erase(field(8));
            break;
        case EmrSetBkMode:
            dc.opaque = field(8) == 2;
            break;
        case EmrSetBkColor:
            dc.background = field(8);
            break;
        case EmrSaveDc:
            saved.push_back(dc);
            break;
        case EmrRestoreDc: {
            const std::int32_t which = std::int32_t(field(8));
            // Negative: that many levels back; positive: that saved state counted from the first.
            const qint64 keep = which < 0 ? qint64(saved.size()) + which : qint64(which) - 1;
            if (keep >= 0 && keep < qint64(saved.size())) {
                dc = saved[std::size_t(keep)];
                saved.resize(std::size_t(keep));
            }
            break;
        }
        default:
            break;
        }
        if (fillsWithTheBrush(type) && canTag && dc.brush && dc.brush->style == BsHatched && hatches.size() < 10000) {
            if (inFile.empty()) {
                inFile.resize(std::size_t(1) << 24);
                for (qsizetype i = 0; i + 3 <= data.size(); ++i)
                    inFile[std::size_t(std::uint8_t(data[i])) | std::size_t(std::uint8_t(data[i + 1])) << 8
                           | std::size_t(std::uint8_t(data[i + 2])) << 16] = true;
            }
            // An odd step runs through every colour before it repeats.
            while (inFile[candidate])
                candidate = (candidate + 0x010307u) & 0xFFFFFFu;
            hatches.push_back({colourName(candidate), colourName(dc.brush->colour), int(dc.brush->hatch), dc.opaque,
                               colourName(dc.background)});
            out += emfRecord(EmrCreateBrushIndirect, {spare, 0, candidate, 0});
            out += emfRecord(EmrSelectObject, {spare});
            out += record;
            out += emfRecord(EmrSelectObject, {dc.brushHandle});
            out += emfRecord(EmrDeleteObject, {spare});
            records += 5;
            candidate = (candidate + 0x010307u) & 0xFFFFFFu;
        } else {
            out += record;
            ++records;
        }
        if (type == EmrEof)
            break;
    }
    if (out.size() >= 88 && le32(out, 0) == EmrHeader) {
        put32(out, 48, std::uint32_t(out.size()));
        put32(out, 52, records);
        if (!hatches.empty()) {
            out[56] = char((handles + 1) & 0xFF);
            out[57] = char((handles + 1) >> 8 & 0xFF);
        }
    }
    return out;
}

// One hatched shape as three elements: the background under the hatch (when the
// background was opaque), the hatch lines, then the shape's own outline on top.
QString hatchedElement(const QString &element, const EmfHatch &hatch)
{
    const QString stroke = textAttribute(element, u"stroke"_qs).toLower();
    // Without a pen libemf2svg outlines a shape in its fill colour.
    const bool outlined = !stroke.isEmpty() && stroke != u"none" && stroke != hatch.tag;
    QString result;
    if (hatch.opaque)
        result += withAttribute(withAttribute(element, u"fill"_qs, hatch.background), u"stroke"_qs, u"none"_qs) + u'\n';
    const QString lines = hatchPath(outlinesOf(element), hatch.hatch);
    if (!lines.isEmpty()) {
        QString path = QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"1\" />").arg(lines, hatch.colour);
        const QString transform = textAttribute(element, u"transform"_qs);
        if (!transform.isEmpty())
            path = withAttribute(path, u"transform"_qs, transform);
        result += path + u'\n';
    }
    if (outlined)
        result += withAttribute(element, u"fill"_qs, u"none"_qs);
    return result;
}

QByteArray mendEmfSvg(const QByteArray &svg, const std::vector<EmfHatch> &hatches, int width, int height)
{
    QString text = QString::fromUtf8(svg);
    // libemf2svg takes the size from the inclusive bounds, one pixel short each way.
    static const QRegularExpression root(QStringLiteral("<svg\\b[^>]*>"));
    const auto top = root.match(text);
    if (top.hasMatch()) {
        const QString element = withAttribute(withAttribute(top.captured(0), u"width"_qs, QString::number(width)),
                                              u"height"_qs, QString::number(height));
        text.replace(top.capturedStart(), top.capturedLength(), element);
    }
    if (hatches.empty())
        return text.toUtf8();
    QHash<QString, const EmfHatch *> byTag;
    for (const EmfHatch &hatch : hatches)
        byTag.emplace(hatch.tag, &hatch);
    static const QRegularExpression shape(QStringLiteral("<(?:rect|ellipse|circle|path|polygon)\\b[^>]*/>"));
    QString out;
    qsizetype last = 0;
    for (auto it = shape.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        static const QRegularExpression fill(QStringLiteral("\\sfill=\"([^\"]*)\""));
        const auto hatch = byTag.constFind(fill.match(m.captured(0)).captured(1).toLower());
        if (hatch == byTag.cend())
            continue;
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += hatchedElement(m.captured(0), **hatch);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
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
    unsigned int w = 0, h = 0;
    if (wmf_display_size(api, &w, &h, 72, 72) != wmf_E_None)
        invalidMetafile();
    // The scanned box is only what is drawn; a placeable file's frame is the picture.
    // libwmf plays a placeable file in points (1/72 inch) from the window origin, where
    // the frame starts, so the box is the frame's size turned from the file's units
    // into points, and the picture that many pixels (72 dots per inch), rounded.
    if (le32(data, 0) == PlaceableKey) {
        const int left = les16(data, 6), top = les16(data, 8), right = les16(data, 10), bottom = les16(data, 12);
        const int inch = le16(data, 14);
        if (right > left && bottom > top && inch > 0) {
            box.TL.x = 0;
            box.TL.y = 0;
            box.BR.x = float((right - left) * 72.0 / inch);
            box.BR.y = float((bottom - top) * 72.0 / inch);
            w = unsigned(std::max<std::int64_t>(1, (std::int64_t(right - left) * 72 + inch / 2) / inch));
            h = unsigned(std::max<std::int64_t>(1, (std::int64_t(bottom - top) * 72 + inch / 2) / inch));
        }
    }
    if (w == 0 || h == 0 || w > 32767 || h > 32767)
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
    std::vector<EmfHatch> hatches;
    QByteArray bytes = prepareEmf(data, hatches);
    char *svg = nullptr;
    size_t length = 0;
    const int ok = emf2svg(bytes.data(), std::size_t(bytes.size()), &svg, &length, &options);
    const std::unique_ptr<char, decltype(&std::free)> owned(svg, &std::free);
    if (!ok || !svg || length == 0)
        invalidMetafile();
    width = int(w);
    height = int(h);
    const qint64 boundsWidth = qint64(std::int32_t(le32(data, 16))) - std::int32_t(le32(data, 8)) + 1;
    const qint64 boundsHeight = qint64(std::int32_t(le32(data, 20))) - std::int32_t(le32(data, 12)) + 1;
    return mendEmfSvg(QByteArray(svg, qsizetype(length)), hatches, int(std::clamp<qint64>(boundsWidth, 1, 32767)),
                      int(std::clamp<qint64>(boundsHeight, 1, 32767)));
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
