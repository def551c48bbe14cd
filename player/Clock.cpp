#include "Clock.h"

#include <cmath>
#include <utility>

#include <QDateTime>
#include <QLabel>
#include <QLocale>

#include "Graphics.h"

namespace {

// The clock's constants in extended precision: the nearest values to pi/2, -pi/6, -pi/30.
constexpr long double kHalfPi = 1.570796326794896619231321691639751442L;
constexpr long double kHourStep = -0.523598775598298873077107230546583814L;
constexpr long double kMinuteStep = -0.104719755119659774615421446109316763L;

const QColor kFaceFill(0, 0, 128);
const QColor kFaceRim(254, 255, 255); // one step off white, which is transparent
const QColor kHourHand(255, 0, 0);
const QColor kMinuteHand(0, 128, 0);
const QColor kSecondHand(255, 255, 0);

// r pixels from the centre at angle a: 12 o'clock for 0, clockwise as a decreases.
QPoint ClockPoint(const TClockGeometry &g, long double a, int r)
{
    return QPoint(g.CenterX + int(std::trunc(std::cos(a + kHalfPi) * r)),
                  g.CenterY + int(std::trunc(std::sin(a - kHalfPi) * r)));
}

} // namespace

TClockGeometry ClockGeometry(int width, int height)
{
    TClockGeometry g;
    g.Width = width;
    g.Height = height;
    g.CenterX = width / 2;
    g.CenterY = height / 2;
    g.HourLength = (width / 2) / 2;
    g.MinuteLength = ((width / 2) * 2) / 3;
    g.SecondLength = ((width / 2) * 4) / 5;
    g.TickLength = width / 2 - g.SecondLength;
    return g;
}

QPoint ClockTickPoint(const TClockGeometry &geometry, int minute, bool outer)
{
    const long double a = minute * kMinuteStep;
    return ClockPoint(geometry, a, geometry.SecondLength + (outer ? geometry.TickLength : 0));
}

TClockHands ClockHandPoints(const TClockGeometry &geometry, int h, int m, int s)
{
    // Each angle goes through a double, as the hands' angles are stored.
    const double hour = double(((h % 12) + m / 60.0L) * kHourStep);
    const double minute = double((m + s / 60.0L) * kMinuteStep);
    const double second = double(s * kMinuteStep);
    return {ClockPoint(geometry, hour, geometry.HourLength), ClockPoint(geometry, minute, geometry.MinuteLength),
            ClockPoint(geometry, second, geometry.SecondLength)};
}

void DrawClockFace(TCanvas *Canvas, const TClockGeometry &Geometry)
{
    Canvas->Pen = TPen{kFaceRim, 1, Qt::SolidLine};
    Canvas->Brush = TBrush{kFaceFill, Qt::SolidPattern};
    Canvas->Ellipse(1, 1, Geometry.Width, Geometry.Height);
    Canvas->FloodFill(Geometry.CenterX, Geometry.CenterY, kFaceRim, fsBorder);
    for (int m = 0; m < 60; m += 5) {
        const QPoint inner = ClockTickPoint(Geometry, m, false);
        const QPoint outer = ClockTickPoint(Geometry, m, true);
        Canvas->MoveTo(inner.x(), inner.y());
        Canvas->LineTo(outer.x(), outer.y());
    }
}

QString LongTimeText(const QTime &time)
{
    // The long format carries the time zone's name (t), which the clock has no room
    // for; quoted text stays as it is.
    const QString longFormat = QLocale().timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false;
    for (QChar c : longFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            format += c;
    }
    return QLocale().toString(time, format.trimmed());
}

void DrawClockHands(TCanvas *Canvas, const TClockGeometry &Geometry, QLabel *Label, const QDateTime &Time)
{
    const QTime time = Time.time();
    Label->setText(LongTimeText(time));
    Label->adjustSize();
    // The brush stays white, the transparent colour: the old hands vanish.
    Canvas->FillRect(QRect(1, 1, Geometry.Width - 1, Geometry.Height - 1));
    const TClockHands hands = ClockHandPoints(Geometry, time.hour(), time.minute(), time.second());
    const std::pair<QPoint, TPen> strokes[] = {{hands.Hour, TPen{kHourHand, 2, Qt::SolidLine}},
                                               {hands.Minute, TPen{kMinuteHand, 2, Qt::SolidLine}},
                                               {hands.Second, TPen{kSecondHand, 1, Qt::SolidLine}}};
    for (const auto &[end, pen] : strokes) {
        Canvas->Pen = pen;
        Canvas->MoveTo(Geometry.CenterX, Geometry.CenterY);
        Canvas->LineTo(end.x(), end.y());
    }
}
