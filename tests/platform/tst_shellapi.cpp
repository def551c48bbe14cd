// The shell services: opening links, the notification area and its callback messages.
#include <QtTest>

#include <QSystemTrayIcon>

#include "Forms.h"
#include "ShellAPI.h"
#include "TestUtil.h"
#include "Windows.h"

class TestShellApi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void openOnlyWebAndMailLinks_data();
    void openOnlyWebAndMailLinks();
    void trayMouseMessages_data();
    void trayMouseMessages();
    void noNotificationAreaRefusesIcons();
    void postedMessagesReachTheirHandler();

private:
    std::unique_ptr<TApplication> FApp;
};

void TestShellApi::initTestCase()
{
    FApp = std::make_unique<TApplication>();
    FApp->Title = QStringLiteral("Kestrova 2.0");
}

void TestShellApi::cleanup() { Seam::SetShellOpenHook(nullptr); }

void TestShellApi::openOnlyWebAndMailLinks_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QByteArray("open") << QByteArray("https://www.qt.io/") << true;
    QTest::newRow("http with query") << QByteArray("open") << QByteArray("http://example.org/a?ref=k&x=1") << true;
    QTest::newRow("mail") << QByteArray("open") << QByteArray("mailto:author@example.org") << true;
    QTest::newRow("print verb") << QByteArray("print") << QByteArray("https://www.qt.io/") << false;
    QTest::newRow("verb case") << QByteArray("Open") << QByteArray("https://www.qt.io/") << false;
    QTest::newRow("local path") << QByteArray("open") << QByteArray("/bin/sh") << false;
    QTest::newRow("file url") << QByteArray("open") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("other scheme") << QByteArray("open") << QByteArray("javascript:alert(1)") << false;
    QTest::newRow("no host") << QByteArray("open") << QByteArray("https://") << false;
    QTest::newRow("relative") << QByteArray("open") << QByteArray("www.qt.io") << false;
    QTest::newRow("empty mail") << QByteArray("open") << QByteArray("mailto:") << false;
    QTest::newRow("empty") << QByteArray("open") << QByteArray("") << false;
}

void TestShellApi::openOnlyWebAndMailLinks()
{
    QFETCH(QByteArray, verb);
    QFETCH(QByteArray, file);
    QFETCH(bool, opened);
    QStringList links;
    Seam::SetShellOpenHook([&](const QString &url) { links << url; });
    const std::intptr_t result = ShellExecuteA(nullptr, verb.constData(), file.constData(), nullptr, nullptr, SW_HIDE);
    QCOMPARE(result > 32, opened);
    QCOMPARE(links, opened ? QStringList{QString::fromLatin1(file)} : QStringList());
    QCOMPARE(ShellExecuteA(nullptr, nullptr, file.constData(), nullptr, nullptr, 0) > 32, false);
}

void TestShellApi::trayMouseMessages_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<unsigned>("message");
    QTest::newRow("left click") << int(QSystemTrayIcon::Trigger) << unsigned(WM_LBUTTONUP);
    QTest::newRow("menu") << int(QSystemTrayIcon::Context) << unsigned(WM_RBUTTONUP);
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << unsigned(WM_LBUTTONDBLCLK);
    QTest::newRow("middle") << int(QSystemTrayIcon::MiddleClick) << unsigned(WM_MBUTTONUP);
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << 0u;
}

void TestShellApi::trayMouseMessages()
{
    QFETCH(int, reason);
    QFETCH(unsigned, message);
    QCOMPARE(TrayMouseMessage(reason), message);
}

void TestShellApi::noNotificationAreaRefusesIcons()
{
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    QWidget window;
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = &window;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_TIP;
    QCOMPARE(Shell_NotifyIconA(NIM_ADD, &data), 0);
    QCOMPARE(Shell_NotifyIconA(NIM_DELETE, &data), 0);
    QCOMPARE(Shell_NotifyIconA(NIM_ADD, nullptr), 0);
    QVERIFY(window.findChildren<QSystemTrayIcon *>().isEmpty());
}

void TestShellApi::postedMessagesReachTheirHandler()
{
    TestUtil::BoxRecorder boxes;
    QWidget window;
    QObject other(&window); // a plain child must not pass for the message map
    QList<std::pair<unsigned, std::intptr_t>> seen;
    SetMessageHandler(&window, WM_USER + 111, [&](TMessage &m) { seen << std::pair{m.Msg, m.LParam}; });
    SetMessageHandler(&window, WM_USER + 1, [](TMessage &) { throw Exception(QStringLiteral("Broken")); });
    QVERIFY(PostMessageA(&window, WM_USER + 111, 1, WM_RBUTTONUP));
    QVERIFY(PostMessageA(&window, WM_USER + 2, 1, 5)); // no handler: dropped
    QVERIFY(PostMessageA(&window, WM_USER + 1, 0, 0));
    QVERIFY(PostMessageA(&window, WM_USER + 111, 1, WM_LBUTTONUP));
    QVERIFY(!PostMessageA(nullptr, WM_USER + 111, 0, 0));
    QVERIFY(seen.isEmpty()); // posted, not sent
    QCoreApplication::sendPostedEvents();
    QCOMPARE(seen, (QList<std::pair<unsigned, std::intptr_t>>{{WM_USER + 111, WM_RBUTTONUP}, {WM_USER + 111, WM_LBUTTONUP}}));
    QCOMPARE(boxes.texts(), QStringList{"Broken."});

    SetMessageHandler(&window, WM_USER + 111, nullptr);
    PostMessageA(&window, WM_USER + 111, 1, WM_LBUTTONUP);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(seen.size(), 2);
}

QTEST_MAIN(TestShellApi)
#include "tst_shellapi.moc"
