#include "ExtCtrls.h"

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
