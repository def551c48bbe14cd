// TTimer: fires OnTimer every Interval milliseconds while enabled.
#pragma once

#include <functional>

#include <QObject>
#include <QTimer>

#include "Forms.h"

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
