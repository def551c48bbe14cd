#include "Gauges.h"

#include <algorithm>

#include <QPainter>

TGauge::TGauge(QWidget *parent) : QWidget(parent) {}

void TGauge::SetMinValue(int value)
{
    FMinValue = std::min(value, FMaxValue);
    FProgress = std::max(FProgress, FMinValue);
    update();
}

void TGauge::SetMaxValue(int value)
{
    FMaxValue = std::max(value, FMinValue);
    FProgress = std::min(FProgress, FMaxValue);
    update();
}

void TGauge::SetProgress(int value)
{
    FProgress = std::clamp(value, FMinValue, FMaxValue);
    update();
}

int TGauge::PercentDone() const
{
    const long long range = static_cast<long long>(FMaxValue) - FMinValue;
    if (range == 0)
        return 0;
    return static_cast<int>((static_cast<long long>(FProgress) - FMinValue) * 100 / range);
}

void TGauge::SetForeColor(const QColor &color)
{
    FForeColor = color;
    update();
}

void TGauge::SetBackColor(const QColor &color)
{
    FBackColor = color;
    update();
}

void TGauge::SetShowText(bool value)
{
    FShowText = value;
    update();
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, FBackColor);
    const int filled = inside.width() * PercentDone() / 100;
    const QRect bar(inside.left(), inside.top(), filled, inside.height());
    painter.fillRect(bar, FForeColor);
    painter.setPen(Qt::black);
    painter.drawRect(frame);
    if (!FShowText)
        return;
    // The text is drawn twice, clipped: the background colour over the bar, the bar's
    // colour over the free part, as the gauge always showed it.
    const QString text = QStringLiteral("%1%").arg(PercentDone());
    painter.setFont(font());
    painter.setClipRect(bar);
    painter.setPen(FBackColor);
    painter.drawText(inside, Qt::AlignCenter, text);
    painter.setClipRect(inside.adjusted(filled, 0, 0, 0));
    painter.setPen(FForeColor);
    painter.drawText(inside, Qt::AlignCenter, text);
}
