#include "Tray.h"

#include <cstring>

#include <QByteArray>
#include <QString>

bool TrayIconAdd(HWND Window, unsigned Identifier, HICON Icon, unsigned CallbackMessage, const QString &Tip)
{
    NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = Window;
    data.uID = Identifier;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = CallbackMessage;
    data.hIcon = Icon;
    const QByteArray tip = Tip.toLocal8Bit().left(int(sizeof data.szTip) - 1);
    std::memcpy(data.szTip, tip.constData(), std::size_t(tip.size()));
    return Shell_NotifyIconA(NIM_ADD, &data) != 0;
}

bool TrayIconDelete(HWND Window, unsigned Identifier)
{
    NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = Window;
    data.uID = Identifier;
    return Shell_NotifyIconA(NIM_DELETE, &data) != 0;
}
