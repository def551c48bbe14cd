#include "Windows.h"

#include <map>

#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "Forms.h"

bool SystemParametersInfoA(unsigned action, unsigned, void *result, unsigned)
{
    if (action != SPI_GETWORKAREA || !result)
        return false;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect r = screen->availableGeometry();
    *static_cast<TRect *>(result) = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
}

bool AnimateWindow(QWidget *window, unsigned milliseconds, unsigned flags)
{
    if (!window)
        return false;
    const bool hide = flags & AW_HIDE;
    if (hide && !window->isVisible())
        return false;
    if (!hide && window->isVisible())
        return false;

    // Some platforms (offscreen) have no window opacity: the wait stays, the fade goes.
    const bool blend = (flags & AW_BLEND) && QGuiApplication::platformName() != QLatin1String("offscreen");
    const unsigned direction = flags & (AW_HOR_POSITIVE | AW_HOR_NEGATIVE | AW_VER_POSITIVE | AW_VER_NEGATIVE);
    const double startOpacity = window->windowOpacity();

    auto frame = [&](double shown) { // 0 = invisible, 1 = whole window
        if (blend) {
            window->setWindowOpacity(shown * startOpacity);
        } else if (direction || (flags & AW_CENTER)) {
            const QRect r = window->rect();
            const int w = int(r.width() * shown);
            const int h = int(r.height() * shown);
            QRect part = r;
            if (flags & AW_CENTER)
                part = QRect(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
            // A direction is the way the moving edge goes: shown, the window grows that
            // way from the opposite side; hidden, it shrinks away toward that side.
            const bool fromLeft = (direction & AW_HOR_POSITIVE) ? !hide : hide;
            const bool fromTop = (direction & AW_VER_POSITIVE) ? !hide : hide;
            if (direction & (AW_HOR_POSITIVE | AW_HOR_NEGATIVE))
                fromLeft ? part.setWidth(w) : part.setLeft(r.right() + 1 - w);
            if (direction & (AW_VER_POSITIVE | AW_VER_NEGATIVE))
                fromTop ? part.setHeight(h) : part.setTop(r.bottom() + 1 - h);
            window->setMask(QRegion(part.isEmpty() ? QRect(0, 0, 1, 1) : part));
        }
        // Controls lay themselves out and ask for their updates through posted events and
        // the window's update timer: let those run (the user's input waits), or a text
        // field stays unpainted until the roll is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        window->repaint();
    };

    if (!hide) {
        frame(0.0);
        window->show();
        // Nothing reaches the screen before the window manager has mapped the window.
        AwaitWindowManager([window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 total = std::max<qint64>(1, milliseconds);
    for (;;) {
        const qint64 elapsed = clock.elapsed();
        const double t = std::min(1.0, double(elapsed) / double(total));
        frame(hide ? 1.0 - t : t);
        if (t >= 1.0)
            break;
        QThread::msleep(10);
    }
    if (hide) {
        if (auto *form = qobject_cast<TForm *>(window))
            form->PlatformHide();
        else
            window->hide();
    }
    window->setWindowOpacity(startOpacity);
    window->clearMask();
    return true;
}

namespace {
QString gCdDevice;
constexpr unsigned MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr unsigned MCIERR_DEVICE_OPEN = 263;
} // namespace

void SetCdDevicePath(const QString &path) { gCdDevice = path; }

QString CdDevicePath()
{
    if (!gCdDevice.isEmpty())
        return gCdDevice;
    for (const char *candidate : {"/dev/cdrom", "/dev/sr0"})
        if (QFile::exists(QString::fromLatin1(candidate)))
            return QString::fromLatin1(candidate);
    return QStringLiteral("/dev/cdrom");
}

unsigned mciSendStringA(const char *command, char *returnString, unsigned returnLength, QWidget *)
{
    if (returnString && returnLength)
        returnString[0] = '\0';
    const QByteArray c = QByteArray(command ? command : "").simplified().toLower();
    unsigned long request = 0;
    if (c == "set cdaudio door open wait")
        request = CDROMEJECT;
    else if (c == "set cdaudio door closed wait")
        request = CDROMCLOSETRAY;
    else
        return MCIERR_UNRECOGNIZED_COMMAND;

    const QByteArray device = QFile::encodeName(CdDevicePath());
    const int fd = ::open(device.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return MCIERR_DEVICE_OPEN;
    const int rc = ::ioctl(fd, request, 0);
    ::close(fd);
    return rc == 0 ? 0 : MCIERR_DEVICE_OPEN;
}

// ---------------------------------------------------------------- window messages

namespace {

const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class MessageEvent : public QEvent
{
public:
    explicit MessageEvent(const TMessage &message) : QEvent(kMessageEvent), message(message) {}
    TMessage message;
};

// The message map of one window: a child object that catches the posted messages.
class MessageMap : public QObject
{
public:
    static constexpr const char *kName = "kestrovaMessageMap";
    explicit MessageMap(QWidget *window) : QObject(window)
    {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }
    std::map<unsigned, std::function<void(TMessage &)>> handlers;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != kMessageEvent)
            return false;
        TMessage &message = static_cast<MessageEvent *>(event)->message;
        const auto found = handlers.find(message.Msg);
        if (found != handlers.end()) {
            const auto handler = found->second; // the handler may change the map
            Dispatch([&] { handler(message); });
        }
        return true;
    }
};

MessageMap *MessageMapOf(QWidget *window, bool create)
{
    // Found by name: without a meta-object of its own, a cast would take any child.
    auto *map = static_cast<MessageMap *>(
        window->findChild<QObject *>(QLatin1String(MessageMap::kName), Qt::FindDirectChildrenOnly));
    if (!map && create)
        map = new MessageMap(window);
    return map;
}

} // namespace

void SetMessageHandler(HWND window, unsigned message, std::function<void(TMessage &)> handler)
{
    if (!window)
        return;
    MessageMap *map = MessageMapOf(window, bool(handler));
    if (!map)
        return;
    if (handler)
        map->handlers[message] = std::move(handler);
    else
        map->handlers.erase(message);
}

bool PostMessageA(HWND window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!window)
        return false;
    QCoreApplication::postEvent(window, new MessageEvent(TMessage{message, wParam, lParam, 0}));
    return true;
}

// ---------------------------------------------------------------- windows and the mouse

bool GetCursorPos(TPoint *point)
{
    if (!point)
        return false;
    const QPoint at = QCursor::pos();
    *point = {at.x(), at.y()};
    return true;
}

bool SetForegroundWindow(HWND window)
{
    if (!window || !window->isVisible())
        return false;
    window->raise();
    window->activateWindow();
    return true;
}

HWND ApplicationWindow() { return nullptr; }

bool ShowWindow(HWND window, int command)
{
    if (!window)
        return false;
    const bool wasVisible = window->isVisible();
    switch (command) {
    case SW_HIDE: window->hide(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        window->showNormal();
        break;
    case SW_SHOW: window->show(); break;
    default: break;
    }
    return wasVisible;
}
