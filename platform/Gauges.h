// The sample gauge: a horizontal bar with its percentage written across it.
#pragma once

#include <QColor>
#include <QWidget>

class TGauge : public QWidget
{
    Q_OBJECT
public:
    explicit TGauge(QWidget *parent = nullptr);

    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    int Progress() const { return FProgress; }
    // Progress is clamped to MinValue..MaxValue; a maximum below the progress pulls the
    // progress down with it, one below the minimum is taken as the minimum.
    void SetMinValue(int value);
    void SetMaxValue(int value);
    void SetProgress(int value);
    // Trunc((Progress - Min) * 100 / (Max - Min)); 0 when the range is empty.
    int PercentDone() const;

    QColor ForeColor() const { return FForeColor; }
    void SetForeColor(const QColor &color);
    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor &color);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int FMinValue = 0;
    int FMaxValue = 100;
    int FProgress = 0;
    QColor FForeColor = Qt::black;
    QColor FBackColor = Qt::white;
    bool FShowText = true;
};
