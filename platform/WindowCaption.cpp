#include "WindowCaption.h"

#include <cstdlib>

#include <QEvent>
#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Writes the empty title over the one the platform set; nothing to do off X11 or
// before the window exists.
void ClearTitle(QWidget *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window->windowHandle() || !window->windowHandle()->handle())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t name = InternAtom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = InternAtom(connection, "UTF8_STRING");
    if (name != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, name, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
}

// The platform sets the title again whenever it creates the window.
class TEmptyTitleKeeper : public QObject
{
public:
    explicit TEmptyTitleKeeper(QWidget *window) : QObject(window) { setObjectName(Name); }
    static constexpr const char *Name = "TEmptyTitleKeeper";
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if ((event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            && window->windowTitle().isEmpty())
            ClearTitle(window);
        return false;
    }
};

} // namespace

void SetWindowCaption(QWidget *window, const QString &caption)
{
    window->setWindowTitle(caption);
    if (!caption.isEmpty())
        return;
    if (!window->findChild<QObject *>(QLatin1String(TEmptyTitleKeeper::Name), Qt::FindDirectChildrenOnly))
        window->installEventFilter(new TEmptyTitleKeeper(window));
    ClearTitle(window);
}
