// The window title as the X server holds it: run under a virtual X server, as the window
// manager reads the title there.
#include <cstdlib>

#include <QtTest>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include "Forms.h"

class TestXTitle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionAsTheServerHoldsIt_data();
    void captionAsTheServerHoldsIt();

private:
    QByteArray property(QWidget *window, const char *name);
    std::unique_ptr<TApplication> FApp;
};

void TestXTitle::initTestCase()
{
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        QSKIP("needs the X11 platform");
    FApp = std::make_unique<TApplication>();
    FApp->Title = QStringLiteral("Kestrova");
}

QByteArray TestXTitle::property(QWidget *window, const char *name)
{
    xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, xcb_window_t(window->winId()), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    free(atom);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

void TestXTitle::captionAsTheServerHoldsIt_data()
{
    QTest::addColumn<bool>("beforeShow");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty before show") << true << QString();
    QTest::newRow("empty after show") << false << QString();
    QTest::newRow("text") << true << QStringLiteral("Моё окно");
}

void TestXTitle::captionAsTheServerHoldsIt()
{
    QFETCH(bool, beforeShow);
    QFETCH(QString, caption);
    TForm form;
    form.SetCaption(QStringLiteral("Kestrova"));
    if (beforeShow)
        form.SetCaption(caption);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (!beforeShow)
        form.SetCaption(caption);
    QCOMPARE(property(&form, "_NET_WM_NAME"), caption.toUtf8());
    if (caption.isEmpty())
        QCOMPARE(property(&form, "WM_NAME"), QByteArray());
    // Shown again after a hide, the window is created anew by some platforms.
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(property(&form, "_NET_WM_NAME"), caption.toUtf8());
}

QTEST_MAIN(TestXTitle)
#include "tst_xtitle.moc"
