// The Windows services the programs call, on Linux.
#pragma once

#include <cstdint>
#include <functional>

#include <QRect>
#include <QString>

class QWidget;

// A window handle is the window itself.
using HWND = QWidget *;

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

// ---------------------------------------------------------------- window messages

enum : unsigned {
    WM_NULL = 0x0000, WM_USER = 0x0400,
    WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_MBUTTONUP = 0x0208,
};

struct TMessage
{
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

// The window's handler of one message number (a message map entry); entered through the
// standard error box's dispatcher. An empty handler removes the entry.
void SetMessageHandler(HWND window, unsigned message, std::function<void(TMessage &)> handler);
// Queues the message for the window; it is handled after the events already waiting.
// False for no window.
bool PostMessageA(HWND window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

// ---------------------------------------------------------------- windows and the mouse

struct TPoint
{
    int x = 0;
    int y = 0;
};

// The mouse position in screen coordinates.
bool GetCursorPos(TPoint *point);
// Brings a shown window to the front and activates it; a hidden one stays hidden.
bool SetForegroundWindow(HWND window);

enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5, SW_RESTORE = 9 };
// The application's own top-level window that carries the task-bar button. Here the
// button belongs to each top-level window itself, so there is none (null), and
// ShowWindow of it does nothing.
HWND ApplicationWindow();
// Shows or hides the native window only (no form events); returns whether it was
// visible before. Null does nothing.
bool ShowWindow(HWND window, int command);
