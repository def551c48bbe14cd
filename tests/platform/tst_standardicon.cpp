// The style's standard pictures read on first use: the same pictures as the style's own.
#include <QtTest>

#include <QApplication>
#include <QPainter>

#include "StandardIcon.h"

class TestStandardIcon : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheStyle_data();
    void sameAsTheStyle();
};

void TestStandardIcon::sameAsTheStyle_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::newRow("button, its size") << QStyle::SP_DialogOkButton << QSize(16, 16) << QIcon::Normal;
    QTest::newRow("button, disabled") << QStyle::SP_DialogCancelButton << QSize(16, 16) << QIcon::Disabled;
    QTest::newRow("folder, between sizes") << QStyle::SP_DirOpenIcon << QSize(20, 20) << QIcon::Normal;
    QTest::newRow("file, large") << QStyle::SP_FileIcon << QSize(64, 64) << QIcon::Selected;
}

void TestStandardIcon::sameAsTheStyle()
{
    QFETCH(QStyle::StandardPixmap, picture);
    QFETCH(QSize, size);
    QFETCH(QIcon::Mode, mode);
    const QIcon lazy = LazyStandardIcon(picture);
    const QIcon own = QApplication::style()->standardIcon(picture);
    QVERIFY(!lazy.isNull());
    QCOMPARE(lazy.availableSizes(mode), own.availableSizes(mode));
    QCOMPARE(lazy.actualSize(size, mode), own.actualSize(size, mode));
    QCOMPARE(lazy.pixmap(size, mode).toImage(), own.pixmap(size, mode).toImage());

    // Drawn into a rectangle larger than the picture, as a button draws it.
    QImage drawn(size * 2, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QImage expected = drawn;
    {
        QPainter painter(&drawn);
        lazy.paint(&painter, drawn.rect(), Qt::AlignCenter, mode);
    }
    {
        QPainter painter(&expected);
        own.paint(&painter, expected.rect(), Qt::AlignCenter, mode);
    }
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TestStandardIcon)
#include "tst_standardicon.moc"
