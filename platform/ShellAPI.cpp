#include "ShellAPI.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QDesktopServices>
#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>

namespace {

Seam::ShellOpenHook gShellOpenHook;
Seam::NotifyIconHook gNotifyIconHook;

struct TrayEntry
{
    QPointer<QWidget> window;
    unsigned id = 0;
    QPointer<QSystemTrayIcon> icon; // a child of the window: it goes with it
};

std::vector<TrayEntry> &TrayIcons()
{
    static std::vector<TrayEntry> icons;
    return icons;
}

std::vector<TrayEntry>::iterator FindTrayIcon(HWND window, unsigned id)
{
    auto &icons = TrayIcons();
    std::erase_if(icons, [](const TrayEntry &e) { return !e.window || !e.icon; });
    return std::find_if(icons.begin(), icons.end(),
                        [&](const TrayEntry &e) { return e.window == window && e.id == id; });
}

bool AddTrayIcon(const NOTIFYICONDATAA &data)
{
    if (!data.hWnd || !QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    if (FindTrayIcon(data.hWnd, data.uID) != TrayIcons().end())
        return false;
    auto *icon = new QSystemTrayIcon(data.hWnd);
    if ((data.uFlags & NIF_ICON) && data.hIcon)
        icon->setIcon(*data.hIcon);
    if (data.uFlags & NIF_TIP)
        icon->setToolTip(QString::fromLocal8Bit(data.szTip, int(strnlen(data.szTip, sizeof data.szTip))));
    if (data.uFlags & NIF_MESSAGE) {
        const HWND window = data.hWnd;
        const unsigned id = data.uID;
        const unsigned callback = data.uCallbackMessage;
        QObject::connect(icon, &QSystemTrayIcon::activated, window,
                         [window, id, callback](QSystemTrayIcon::ActivationReason reason) {
                             if (const unsigned mouse = TrayMouseMessage(reason))
                                 PostMessageA(window, callback, id, mouse);
                         });
    }
    icon->show();
    TrayIcons().push_back({data.hWnd, data.uID, icon});
    return true;
}

bool DeleteTrayIcon(const NOTIFYICONDATAA &data)
{
    const auto found = FindTrayIcon(data.hWnd, data.uID);
    if (found == TrayIcons().end())
        return false;
    QPointer<QSystemTrayIcon> icon = found->icon;
    TrayIcons().erase(found);
    if (icon) {
        icon->hide();
        icon->deleteLater();
    }
    return true;
}

bool IsOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace

std::intptr_t ShellExecuteA(HWND, const char *operation, const char *file, const char *, const char *, int)
{
    if (!operation || !file || std::strcmp(operation, "open") != 0)
        return SE_ERR_NOASSOC;
    const QUrl url(QString::fromLocal8Bit(file), QUrl::StrictMode);
    if (!url.isValid() || !IsOpenableLink(url))
        return SE_ERR_NOASSOC;
    if (gShellOpenHook) {
        gShellOpenHook(url.toString());
        return 42;
    }
    return QDesktopServices::openUrl(url) ? 42 : SE_ERR_NOASSOC;
}

int Shell_NotifyIconA(unsigned message, NOTIFYICONDATAA *data)
{
    if (!data)
        return 0;
    if (gNotifyIconHook)
        return gNotifyIconHook(message, *data) ? 1 : 0;
    switch (message) {
    case NIM_ADD: return AddTrayIcon(*data) ? 1 : 0;
    case NIM_DELETE: return DeleteTrayIcon(*data) ? 1 : 0;
    default: return 0;
    }
}

unsigned TrayMouseMessage(int activationReason)
{
    // Qt reports a left click as Trigger and the menu request as Context; a double click
    // comes after its first click's Trigger, as the second release comes on Windows.
    switch (activationReason) {
    case QSystemTrayIcon::Trigger: return WM_LBUTTONUP;
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context: return WM_RBUTTONUP;
    case QSystemTrayIcon::MiddleClick: return WM_MBUTTONUP;
    default: return 0;
    }
}

namespace Seam {
void SetShellOpenHook(ShellOpenHook hook) { gShellOpenHook = std::move(hook); }
void SetNotifyIconHook(NotifyIconHook hook) { gNotifyIconHook = std::move(hook); }
} // namespace Seam
