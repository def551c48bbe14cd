// The main window's tray icon: its callback message and the shell's records for it.
#pragma once

#include "ShellAPI.h"
#include "Windows.h"

class QString;

// The tray icon's callback message.
enum : unsigned { WM_TRAYNOTIFY = WM_USER + 111 };
// The shell's notification-area record for the icon (Window, Identifier): added with the
// icon, the callback message and the tip (at most 63 bytes kept), or deleted.
bool TrayIconAdd(HWND Window, unsigned Identifier, HICON Icon, unsigned CallbackMessage, const QString &Tip);
bool TrayIconDelete(HWND Window, unsigned Identifier);
