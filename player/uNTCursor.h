// The animated cursor: twelve frames of an arrow whose tail swings, 150 ms apart.
#pragma once

#include <QCursor>

#include "Forms.h"

class TTimer;

// The frame shown, 1 to 12, or 0 for the normal pointer.
extern int CursorFrame;
// The animation is to stop at the end of the current cycle.
extern bool CursorStopRequested;

// Frame n (1 to 12): a 32 x 32 two-colour cursor with its mask, hot spot at the tip (0, 0).
QCursor CursorFramePicture(int n);
// The tail's angle of frame n, in degrees from straight down (positive: to the right).
double CursorTailAngle(int n);

class TNTCursor : public TDataModule
{
    Q_OBJECT
public:
    explicit TNTCursor(QObject *parent = nullptr);
    ~TNTCursor() override;

    TTimer *Timer;

    void DataModule2Create(TObject *Sender);
    void TimerTimer(TObject *Sender);
    // True asks for the animation; false asks it to stop at the end of the cycle.
    void start(bool Value);
};

extern TNTCursor *NTCursor;
