#include "ExtCtrls.h"

#include <QPainter>

TTimer::TTimer(QObject *owner, int interval, bool enabled)
    : QObject(owner), FEnabled(enabled), FInterval(interval)
{
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, [this] {
        if (FOnTimer)
            Dispatch([&] { FOnTimer(this); });
    });
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(int interval)
{
    if (interval == FInterval)
        return;
    FInterval = interval;
    UpdateTimer();
}

void TTimer::SetOnTimer(std::function<void(TObject *)> handler)
{
    FOnTimer = std::move(handler);
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    FTimer.stop();
    // An interval of 0 (or less) never fires.
    if (FEnabled && FInterval > 0 && FOnTimer)
        FTimer.start(FInterval);
}

// ---------------------------------------------------------------- TImage

QRect ImageDestRect(QSize pictureSize, QSize clientSize, bool stretch, bool proportional, bool center)
{
    int w = pictureSize.width(), h = pictureSize.height();
    const int cw = clientSize.width(), ch = clientSize.height();
    if (stretch || (proportional && (w > cw || h > ch))) {
        if (proportional && w > 0 && h > 0) {
            const double aspect = double(w) / double(h);
            if (w > h) {
                w = cw;
                h = int(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = int(ch * aspect);
                }
            } else {
                h = ch;
                w = int(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = int(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect rect(0, 0, w, h);
    if (center)
        rect.translate((cw - w) / 2, (ch - h) / 2);
    return rect;
}

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    FPicture.OnChange = [this] { PictureChanged(); };
}

TImage::~TImage()
{
    FPicture.OnChange = nullptr;
}

TCanvas *TImage::Canvas()
{
    if (!FPicture.Graphic()) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(width(), height());
        FPicture.SetGraphic(std::move(bitmap));
    }
    auto *bitmap = dynamic_cast<TBitmap *>(FPicture.Graphic());
    if (!bitmap)
        throw EInvalidOperation(QStringLiteral("Can only modify an image if it contains a bitmap"));
    return bitmap->Canvas();
}

void TImage::SetAutoSize(bool value)
{
    FAutoSize = value;
    ApplyAutoSize();
}

void TImage::SetCenter(bool value)
{
    FCenter = value;
    update();
}

void TImage::SetProportional(bool value)
{
    FProportional = value;
    update();
}

void TImage::SetStretch(bool value)
{
    FStretch = value;
    update();
}

void TImage::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

QRect TImage::DestRect() const
{
    return ImageDestRect(QSize(FPicture.Width(), FPicture.Height()), size(), FStretch, FProportional, FCenter);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (FPicture.Empty())
        return;
    QPainter painter(this);
    FPicture.Draw(painter, DestRect(), FTransparent);
}

void TImage::PictureChanged()
{
    ApplyAutoSize();
    update();
}

void TImage::ApplyAutoSize()
{
    // An aligned control takes the size its alignment gives it.
    if (!FAutoSize || GetAlign(this) != alNone)
        return;
    if (FPicture.Width() > 0 && FPicture.Height() > 0)
        resize(FPicture.Width(), FPicture.Height());
}
