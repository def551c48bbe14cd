// Loaded into the program under measurement as a Qt generic plugin (QT_QPA_GENERIC_PLUGINS),
// so that Kestrova and the reference are timed by the same code and Kestrova needs no hook.
// On the first paint of a shown top-level window it waits until the X server has the
// pixels, prints "painted <monotonic nanoseconds> <class of the window>" and ends the process.
#include <cstdio>
#include <ctime>

#include <QEvent>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace {

class FirstPaintProbe : public QObject
{
public:
    FirstPaintProbe() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || FSeen)
            return false;
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || !widget->isWindow() || !widget->windowHandle() || !widget->windowHandle()->isExposed())
            return false;
        FSeen = true;
        // Queued: the paint of the window's children and the flush to the server come first,
        // in the same update.
        const QByteArray name = widget->metaObject()->className();
        QMetaObject::invokeMethod(this, [name] {
            QGuiApplication::sync(); // a round trip: the server has drawn what was sent
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::printf("painted %lld %s\n", now.tv_sec * 1000000000LL + now.tv_nsec, name.constData());
            std::fflush(stdout);
            ::_exit(0);
        }, Qt::QueuedConnection);
        return false;
    }

private:
    bool FSeen = false;
};

} // namespace

class FirstPaintProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstPaintProbe.json")

public:
    QObject *create(const QString &, const QString &) override { return new FirstPaintProbe; }
};

#include "FirstPaintProbe.moc"
