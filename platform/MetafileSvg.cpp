#include "MetafileSvg.h"

#include <algorithm>
#include <cmath>

#include <QPainterPath>
#include <QRegularExpression>

namespace {

// Endpoint form of an SVG arc to line segments (the conversion the SVG standard gives).
void arcTo(QPainterPath &path, QPointF to, double rx, double ry, double degrees, bool large, bool sweep)
{
    const QPointF from = path.currentPosition();
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0 || from == to) {
        path.lineTo(to);
        return;
    }
    const double phi = degrees * M_PI / 180, c = std::cos(phi), s = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
    const double grow = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (grow > 1) {
        rx *= std::sqrt(grow);
        ry *= std::sqrt(grow);
    }
    const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    if (large == sweep)
        k = -k;
    const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
    const double cx = c * cx1 - s * cy1 + (from.x() + to.x()) / 2, cy = s * cx1 + c * cy1 + (from.y() + to.y()) / 2;
    const double start = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    double sweepAngle = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - start;
    if (sweep && sweepAngle < 0)
        sweepAngle += 2 * M_PI;
    else if (!sweep && sweepAngle > 0)
        sweepAngle -= 2 * M_PI;
    const int steps = std::max(2, int(std::ceil(std::abs(sweepAngle) / (M_PI / 36))));
    for (int i = 1; i < steps; ++i) {
        const double t = start + sweepAngle * i / steps;
        path.lineTo(cx + rx * std::cos(t) * c - ry * std::sin(t) * s, cy + rx * std::cos(t) * s + ry * std::sin(t) * c);
    }
    path.lineTo(to);
}

// The shape of SVG path data (the commands libemf2svg writes, absolute or relative).
QPainterPath pathOf(const QString &d)
{
    static const QRegularExpression token(QStringLiteral("([MmLlHhVvCcQqAaZz])|([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    QPainterPath path;
    QChar command;
    std::vector<double> numbers;
    const auto run = [&] {
        const bool relative = command.isLower();
        const QChar c = command.toUpper();
        const int arity = c == u'M' || c == u'L' ? 2 : c == u'H' || c == u'V' ? 1 : c == u'C' ? 6 : c == u'Q' ? 4 : c == u'A' ? 7 : 0;
        if (c == u'Z') {
            path.closeSubpath();
            return;
        }
        for (std::size_t i = 0; arity > 0 && i + std::size_t(arity) <= numbers.size(); i += std::size_t(arity)) {
            const double *n = numbers.data() + i;
            const QPointF base = relative ? path.currentPosition() : QPointF();
            const auto point = [&](int at) { return base + QPointF(n[at], n[at + 1]); };
            if (c == u'M' && i == 0)
                path.moveTo(point(0));
            else if (c == u'M' || c == u'L')
                path.lineTo(point(0));
            else if (c == u'H')
                path.lineTo((relative ? path.currentPosition().x() : 0) + n[0], path.currentPosition().y());
            else if (c == u'V')
                path.lineTo(path.currentPosition().x(), (relative ? path.currentPosition().y() : 0) + n[0]);
            else if (c == u'C')
                path.cubicTo(point(0), point(2), point(4));
            else if (c == u'Q')
                path.quadTo(point(0), point(2));
            else
                arcTo(path, point(5), n[0], n[1], n[2], n[3] != 0, n[4] != 0);
        }
    };
    for (auto it = token.globalMatch(d); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedLength(1)) {
            if (!command.isNull())
                run();
            command = m.captured(1).at(0);
            numbers.clear();
        } else {
            numbers.push_back(m.captured(2).toDouble());
        }
    }
    if (!command.isNull())
        run();
    return path;
}

} // namespace

namespace MetafileSvg {

// Even-odd inside the outlines. Lines lie every 8 pixels, aligned to the picture's
// origin as a brush pattern is; the level and upright ones run through pixel centres
// so that they stay one pixel wide.
QString hatchPath(const std::vector<std::vector<QPointF>> &outlines, int hatch)
{
    struct Family { double a, b, offset; };
    std::vector<Family> families;
    switch (hatch) {
    case 0: families = {{0, 1, 0.5}}; break;                     // HS_HORIZONTAL
    case 1: families = {{1, 0, 0.5}}; break;                     // HS_VERTICAL
    case 2: families = {{1, -1, 0}}; break;                      // HS_FDIAGONAL
    case 3: families = {{1, 1, 0}}; break;                       // HS_BDIAGONAL
    case 4: families = {{0, 1, 0.5}, {1, 0, 0.5}}; break;        // HS_CROSS
    case 5: families = {{1, -1, 0}, {1, 1, 0}}; break;           // HS_DIAGCROSS
    default: return {};
    }
    constexpr double spacing = 8;
    QString path;
    for (const Family &family : families) {
        auto f = [&](const QPointF &p) { return family.a * p.x() + family.b * p.y() - family.offset; };
        bool any = false;
        double low = 0, high = 0;
        for (const auto &outline : outlines)
            for (const QPointF &p : outline) {
                low = any ? std::min(low, f(p)) : f(p);
                high = any ? std::max(high, f(p)) : f(p);
                any = true;
            }
        // A damaged shape can reach far beyond the picture, or have edges without end:
        // no hatch then, rather than a picture that takes minutes.
        std::size_t edges = 0;
        for (const auto &outline : outlines)
            edges += outline.size();
        const double lines = (high - low) / spacing;
        if (!any || lines > 20000 || lines * double(edges) > 2e7)
            return {};
        for (double c = std::ceil(low / spacing) * spacing; c <= high; c += spacing) {
            std::vector<QPointF> cuts;
            for (const auto &outline : outlines) {
                const std::size_t n = outline.size();
                for (std::size_t i = 0; n >= 3 && i < n; ++i) {
                    const QPointF &p = outline[i], &q = outline[(i + 1) % n];
                    const double fp = f(p) - c, fq = f(q) - c;
                    if ((fp < 0) != (fq < 0))
                        cuts.push_back(p + (q - p) * (fp / (fp - fq)));
                }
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

QString textAttribute(const QString &element, const QString &name)
{
    const QRegularExpression re(QStringLiteral("\\s%1=\"([^\"]*)\"").arg(name));
    return re.match(element).captured(1);
}

QString withAttribute(QString element, const QString &name, const QString &value)
{
    const QRegularExpression re(QStringLiteral("\\s%1=\"[^\"]*\"").arg(name));
    const QString set = QStringLiteral(" %1=\"%2\"").arg(name, value);
    if (re.match(element).hasMatch())
        return element.replace(re, set);
    return element.insert(element.size() - (element.endsWith(u"/>") ? 2 : 1), set + u' ');
}

std::vector<std::vector<QPointF>> outlinesOf(const QString &element)
{
    QPainterPath path;
    if (element.startsWith(u"<rect")) {
        const QRectF box(attribute(element, u"x"_qs), attribute(element, u"y"_qs), attribute(element, u"width"_qs),
                         attribute(element, u"height"_qs));
        path.addRoundedRect(box, attribute(element, u"rx"_qs), attribute(element, u"ry"_qs));
    } else if (element.startsWith(u"<ellipse") || element.startsWith(u"<circle")) {
        const bool circle = element.startsWith(u"<circle");
        const double rx = attribute(element, circle ? u"r"_qs : u"rx"_qs), ry = attribute(element, circle ? u"r"_qs : u"ry"_qs);
        path.addEllipse(QPointF(attribute(element, u"cx"_qs), attribute(element, u"cy"_qs)), rx, ry);
    } else if (element.startsWith(u"<path")) {
        path = pathOf(textAttribute(element, u"d"_qs));
    } else {
        for (const QPointF &p : outlineOf(element))
            path.isEmpty() ? path.moveTo(p) : path.lineTo(p);
    }
    std::vector<std::vector<QPointF>> outlines;
    for (const QPolygonF &polygon : path.toSubpathPolygons())
        outlines.emplace_back(polygon.begin(), polygon.end());
    return outlines;
}

} // namespace MetafileSvg
