// The shell: opening a link with its registered program, and the notification area.
#pragma once

#include <cstdint>
#include <functional>

#include <QString>

#include "Windows.h"

class QIcon;

// An icon handle: the icon lives with its owner; the shell takes a copy.
using HICON = const QIcon *;

// ---------------------------------------------------------------- opening links

enum : int { SE_ERR_NOASSOC = 31 };

// Opens `file` with the program registered for its scheme ("open" only). Only absolute
// web and mail addresses (http, https, mailto) are handed on; anything else, a local
// path or program included, is refused. Returns a value above 32 on success.
std::intptr_t ShellExecuteA(HWND parent, const char *operation, const char *file, const char *parameters,
                            const char *directory, int showCommand);

// ---------------------------------------------------------------- notification area

enum : unsigned { NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2 };
enum : unsigned { NIF_MESSAGE = 0x1, NIF_ICON = 0x2, NIF_TIP = 0x4 };
// The size of the first shell version's record, which the callers put in cbSize.
enum : unsigned { NOTIFYICONDATAA_V1_SIZE = 88 };

struct NOTIFYICONDATAA
{
    unsigned cbSize;
    HWND hWnd;
    unsigned uID;
    unsigned uFlags;
    unsigned uCallbackMessage;
    HICON hIcon;
    char szTip[64]; // ANSI text with its terminating zero
};

// Adds or deletes the icon known by (hWnd, uID). Mouse activity over an added icon is
// posted to hWnd as uCallbackMessage with the icon's id in WParam and the mouse message
// (WM_LBUTTONUP, WM_RBUTTONUP, ...) in LParam. Adding fails where the desktop has no
// notification area and for an icon already there; deleting fails for an icon that is not
// there. Returns non-zero on success.
int Shell_NotifyIconA(unsigned message, NOTIFYICONDATAA *data);

// The mouse message the shell reports for a Qt tray activation (0: none).
unsigned TrayMouseMessage(int activationReason);

namespace Seam {

// Receives the links instead of the desktop (tests record them).
using ShellOpenHook = std::function<void(const QString &url)>;
void SetShellOpenHook(ShellOpenHook hook);

// Stands for the notification area: gets every Shell_NotifyIconA call and answers its
// result; the tests post the callbacks themselves.
using NotifyIconHook = std::function<bool(unsigned message, const NOTIFYICONDATAA &data)>;
void SetNotifyIconHook(NotifyIconHook hook);

} // namespace Seam
