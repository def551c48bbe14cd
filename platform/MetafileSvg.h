// Shape geometry read from the SVG that the metafile libraries write, and the hatch
// lines that stand in for a hatch brush, which neither library draws.
#pragma once

#include <vector>

#include <QPointF>
#include <QString>

namespace MetafileSvg {

// Hatch lines of one hatch style (HS_HORIZONTAL 0 to HS_DIAGCROSS 5) inside closed
// outlines, as SVG path data; empty for another style or a shape far too large.
QString hatchPath(const std::vector<std::vector<QPointF>> &outlines, int hatch);

// A number attribute of an element (0 when it has none), and a text attribute.
double attribute(const QString &element, const QString &name);
QString textAttribute(const QString &element, const QString &name);
// The element with the attribute set to the value, added when it had none.
QString withAttribute(QString element, const QString &name, const QString &value);

// The outline of a rect, ellipse or polygon element as libwmf writes them.
std::vector<QPointF> outlineOf(const QString &element);
// The outlines of a rect (rounded too), ellipse, circle, polygon or path element.
std::vector<std::vector<QPointF>> outlinesOf(const QString &element);

} // namespace MetafileSvg
