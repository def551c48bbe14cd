// The main window's clock: its geometry, the face and hands drawn on two images, and
// the digital time under them.
#pragma once

#include <QPoint>

class QDateTime;
class QLabel;
class QString;
class QTime;
class TCanvas;

// The clock's geometry, from the face image's size (integer arithmetic, lengths from the
// half-width).
struct TClockGeometry
{
    int Width = 0;
    int Height = 0;
    int CenterX = 0;
    int CenterY = 0;
    int HourLength = 0;
    int MinuteLength = 0;
    int SecondLength = 0;
    int TickLength = 0;
};
TClockGeometry ClockGeometry(int width, int height);
// The inner (or outer) end of the tick at minute m (0, 5, ..., 55).
QPoint ClockTickPoint(const TClockGeometry &geometry, int minute, bool outer);
struct TClockHands
{
    QPoint Hour, Minute, Second;
};
// The hands' end points at hour h (0 to 23), minute m and second s.
TClockHands ClockHandPoints(const TClockGeometry &geometry, int h, int m, int s);
// The face on Image1's canvas and the hands on SAMARA's, in the clock's colours; the
// hands also set the label's caption to the time.
void DrawClockFace(TCanvas *Canvas, const TClockGeometry &Geometry);
void DrawClockHands(TCanvas *Canvas, const TClockGeometry &Geometry, QLabel *Label, const QDateTime &Time);
// The time as the locale's long time format writes it (without a time zone).
QString LongTimeText(const QTime &time);
