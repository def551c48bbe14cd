#include "StandardIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

namespace {

class LazyStandardIconEngine : public QIconEngine
{
public:
    explicit LazyStandardIconEngine(QStyle::StandardPixmap picture) : FPicture(picture) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("LazyStandardIconEngine"); }
    QIconEngine *clone() const override { return new LazyStandardIconEngine(*this); }

private:
    const QIcon &Icon()
    {
        if (!FLoaded) {
            FIcon = QApplication::style()->standardIcon(FPicture);
            FLoaded = true;
        }
        return FIcon;
    }

    QStyle::StandardPixmap FPicture;
    bool FLoaded = false;
    QIcon FIcon;
};

} // namespace

QIcon LazyStandardIcon(QStyle::StandardPixmap picture)
{
    return QIcon(new LazyStandardIconEngine(picture));
}
