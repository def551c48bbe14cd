// The Windows services the programs call, on Linux.
#pragma once

#include <QRect>
#include <QString>

class QWidget;

struct TRect
{
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0; // exclusive
};

enum : unsigned { SPI_GETWORKAREA = 0x0030 };
// The primary screen's work area (left/top inclusive, right/bottom exclusive).
bool SystemParametersInfoA(unsigned action, unsigned param, void *result, unsigned winIni);

enum : unsigned {
    AW_HOR_POSITIVE = 0x1, AW_HOR_NEGATIVE = 0x2, AW_VER_POSITIVE = 0x4, AW_VER_NEGATIVE = 0x8,
    AW_CENTER = 0x10, AW_HIDE = 0x10000, AW_ACTIVATE = 0x20000, AW_SLIDE = 0x40000, AW_BLEND = 0x80000,
};
// Blocks for the given time while the window fades (AW_BLEND) or rolls (direction flags)
// in, or out with AW_HIDE; a hidden window is not animated out.
bool AnimateWindow(QWidget *window, unsigned milliseconds, unsigned flags);

// MCI's string interface: the two CD door commands are understood ("Set cdaudio door
// open wait" / "... closed wait"); returns 0 on success, an MCI error number otherwise.
unsigned mciSendStringA(const char *command, char *returnString, unsigned returnLength, QWidget *callback);

// The CD device the door commands address (default: the first of /dev/cdrom, /dev/sr0).
void SetCdDevicePath(const QString &path);
QString CdDevicePath();
