// TTimer: fires OnTimer every Interval milliseconds while enabled. TImage: shows a picture.
#pragma once

#include <functional>

#include <QObject>
#include <QTimer>
#include <QWidget>

#include "Forms.h"
#include "Graphics.h"

class TTimer : public QObject
{
    Q_OBJECT
public:
    // The class library's defaults: enabled, 1000 ms.
    explicit TTimer(QObject *owner = nullptr, int interval = 1000, bool enabled = true);

    bool Enabled() const { return FEnabled; }
    int Interval() const { return FInterval; }
    // Both act only on a change; a change while enabled starts a new countdown.
    void SetEnabled(bool enabled);
    void SetInterval(int interval);
    void SetOnTimer(std::function<void(TObject *)> handler);

private:
    void UpdateTimer();

    QTimer FTimer;
    bool FEnabled;
    int FInterval;
    std::function<void(TObject *)> FOnTimer;
};

// Shows its picture as the class library's image control draws it. The control paints
// no background of its own: what the picture leaves free shows the parent.
class TImage : public QWidget
{
public:
    explicit TImage(QWidget *parent = nullptr);
    ~TImage() override;

    TPicture *Picture() { return &FPicture; }
    // The picture's bitmap canvas; an empty picture first gets a white bitmap of the
    // control's size. A picture of another kind raises EInvalidOperation.
    TCanvas *Canvas();

    // The control takes the picture's size (unless it is aligned).
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    // Shrinks a picture that does not fit, keeping its aspect; never enlarges it
    // (with Stretch it fits the picture to the control, keeping its aspect).
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    // Leaves out the colour of the bitmap's bottom-left pixel.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // Where the picture lands in the control.
    QRect DestRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void PictureChanged();
    void ApplyAutoSize();

    TPicture FPicture;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FProportional = false;
    bool FStretch = false;
    bool FTransparent = false;
};

// Where a picture of pictureSize lands in a control of clientSize.
QRect ImageDestRect(QSize pictureSize, QSize clientSize, bool stretch, bool proportional, bool center);
