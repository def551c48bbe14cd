// Tray mode: hiding into the notification area, the icon's callback, restore and exit.
#include <QtTest>

#include <QMenu>

#include "Forms.h"
#include "IniFiles.h"
#include "Main.h"
#include "ShellAPI.h"
#include "PlayerTestUtil.h"
#include "TestUtil.h"
#include "Tray.h"
#include "ExtCtrls.h"
#include "uNTCursor.h"

using Record = std::pair<unsigned, NOTIFYICONDATAA>;

class TestTray : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void records_data();
    void records();
    void menuItemsShowPictures();
    void hideAndRestoreWithLeftRelease();
    void doubleClickEndsShown();
    void rightReleaseShowsMenuAtMouse_data();
    void rightReleaseShowsMenuAtMouse();
    void cursorAnimationAcrossTray_data();
    void cursorAnimationAcrossTray();
    void goAwayRemovesIconThenEnds();
    void withoutNotificationAreaTheWindowComesBack();

private:
    void notify(std::intptr_t mouse)
    {
        PostMessageA(MainForm, WM_TRAYNOTIFY, 1, mouse);
        QCoreApplication::sendPostedEvents();
    }
    bool iconShown() const { return FIcons > 0; }
    // Answers the next pop-up menu with the item of that caption ("" closes it).
    static void answerMenu(const QString &caption, QPoint *where = nullptr);

    std::unique_ptr<PlayerTestUtil::Kestrova> FKestrova;
    std::unique_ptr<TestUtil::BoxRecorder> FBoxes;
    std::vector<Record> FCalls;
    int FIcons = 0;
};

void TestTray::init()
{
    FCalls.clear();
    FIcons = 0;
    FBoxes = std::make_unique<TestUtil::BoxRecorder>();
    // A notification area with room for each icon once.
    Seam::SetNotifyIconHook([this](unsigned message, const NOTIFYICONDATAA &data) {
        FCalls.emplace_back(message, data);
        if (message == NIM_ADD && FIcons == 0)
            return ++FIcons, true;
        if (message == NIM_DELETE && FIcons == 1)
            return --FIcons, true;
        return false;
    });
    FKestrova = std::make_unique<PlayerTestUtil::Kestrova>();
}

void TestTray::cleanup()
{
    Seam::SetNotifyIconHook(nullptr);
    FKestrova.reset();
    QCOMPARE(FBoxes->texts(), QStringList());
    FBoxes.reset();
}

void TestTray::answerMenu(const QString &caption, QPoint *where)
{
    // Polls until the menu is up (its own loop runs the timer), then answers it once.
    auto *poll = new QTimer(MainForm);
    QObject::connect(poll, &QTimer::timeout, MainForm, [poll, caption, where] {
        QMenu *menu = TestUtil::Control<QMenu>(MainForm, "TrayMenu");
        if (!menu->isVisible())
            return;
        poll->deleteLater();
        poll->stop();
        if (where)
            *where = menu->pos();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == caption)
                chosen = action;
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    poll->start(5);
}

void TestTray::records_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("the program's") << "Kestrova v 2.0" << QByteArray("Kestrova v 2.0");
    QTest::newRow("63") << QString(63, 'a') << QByteArray(63, 'a');
    QTest::newRow("64 cut") << QString(64, 'b') << QByteArray(63, 'b');
    QTest::newRow("200 cut") << QString(199, 'c') + 'd' << QByteArray(63, 'c');
    QTest::newRow("empty") << "" << QByteArray();
}

void TestTray::records()
{
    QFETCH(QString, tip);
    QFETCH(QByteArray, stored);
    const QIcon icon = QGuiApplication::windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(TrayIconAdd(MainForm, 1, &icon, WM_TRAYNOTIFY, tip));
    QVERIFY(!TrayIconAdd(MainForm, 1, &icon, WM_TRAYNOTIFY, tip)); // the shell's answer is passed on
    QVERIFY(TrayIconDelete(MainForm, 1));
    QVERIFY(!TrayIconDelete(MainForm, 1));
    QCOMPARE(FCalls.size(), std::size_t(4));

    const auto &[add, added] = FCalls[0];
    QCOMPARE(add, unsigned(NIM_ADD));
    QCOMPARE(added.cbSize, 88u);
    QCOMPARE(added.hWnd, static_cast<QWidget *>(MainForm));
    QCOMPARE(added.uID, 1u);
    QCOMPARE(added.uFlags, 7u);
    QCOMPARE(added.uCallbackMessage, 1135u);
    QCOMPARE(added.hIcon, &icon);
    QCOMPARE(QByteArray(added.szTip, 64), stored + QByteArray(64 - stored.size(), '\0'));

    const auto &[del, deleted] = FCalls[2];
    QCOMPARE(del, unsigned(NIM_DELETE));
    QCOMPARE(deleted.cbSize, 88u);
    QCOMPARE(deleted.hWnd, static_cast<QWidget *>(MainForm));
    QCOMPARE(deleted.uID, 1u);
    QCOMPARE(deleted.uFlags, 0u);
    QCOMPARE(deleted.uCallbackMessage, 0u);
    QVERIFY(!deleted.hIcon);
    QCOMPARE(QByteArray(deleted.szTip, 64), QByteArray(64, '\0'));
}

void TestTray::menuItemsShowPictures()
{
    const QList<QAction *> commands = {TestUtil::Control<QAction>(MainForm, "AboutMe"),
                                       TestUtil::Control<QAction>(MainForm, "ComeBack"),
                                       TestUtil::Control<QAction>(MainForm, "GoAway")};
    QList<QAction *> shown = TestUtil::Control<QMenu>(MainForm, "TrayMenu")->actions();
    shown.removeIf([](QAction *a) { return a->isSeparator(); });
    QCOMPARE(shown, commands);
    for (QAction *action : commands + QList<QAction *>{TestUtil::Control<QAction>(MainForm, "N8")})
        QVERIFY2(!action->icon().isNull() && action->isIconVisibleInMenu(), qPrintable(action->objectName()));
}

void TestTray::hideAndRestoreWithLeftRelease()
{
    MainForm->Show();
    QStringList events;
    auto hide = MainForm->OnHide;
    MainForm->OnHide = [&](TObject *s) {
        events << QStringLiteral("hide, icons %1").arg(FIcons);
        hide(s);
    };
    auto show = MainForm->OnShow;
    MainForm->OnShow = [&](TObject *s) {
        events << QStringLiteral("show, icons %1").arg(FIcons);
        show(s);
    };
    TestUtil::Control<QAction>(MainForm, "N8")->trigger();
    QVERIFY(!MainForm->Visible());
    QVERIFY(!MainForm->isVisible());
    QVERIFY(iconShown());
    QCOMPARE(FCalls.back().second.uID, 1u);
    QCOMPARE(QByteArray(FCalls.back().second.szTip), QByteArray("Kestrova v 2.0"));
    QVERIFY(MainForm->Clock()->Enabled());

    // Moves, presses, double clicks and the middle button change nothing.
    for (unsigned mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MBUTTONUP})
        notify(mouse);
    QVERIFY(!MainForm->isVisible());
    QVERIFY(iconShown());

    notify(WM_LBUTTONUP);
    QVERIFY(MainForm->Visible());
    QVERIFY(MainForm->isVisible());
    QVERIFY(!iconShown());
    // Shown while the icon is still there; the icon goes last.
    QCOMPARE(events, QStringList({"hide, icons 0", "show, icons 1"}));
    MainForm->OnHide = hide;
    MainForm->OnShow = show;
}

void TestTray::doubleClickEndsShown()
{
    MainForm->Show();
    MainForm->N8Click(nullptr);
    for (unsigned mouse : {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        notify(mouse);
    QVERIFY(MainForm->isVisible());
    QVERIFY(!iconShown());
}

void TestTray::rightReleaseShowsMenuAtMouse_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("inTray");
    QTest::addColumn<QStringList>("modal");
    QTest::newRow("closed without a choice") << "" << true << QStringList();
    QTest::newRow("restore") << "Восстановит&ь" << false << QStringList();
    QTest::newRow("about") << "О &программе..." << true << QStringList{"О программе"};
}

void TestTray::rightReleaseShowsMenuAtMouse()
{
    QFETCH(QString, choice);
    QFETCH(bool, inTray);
    QFETCH(QStringList, modal);
    QStringList shown;
    TestUtil::ModalAnswers answers([&](TForm *form) {
        shown << form->Caption();
        return mrOk;
    });
    MainForm->Show();
    MainForm->N8Click(nullptr);
    QCursor::setPos(300, 200);
    QStringList order;
    SetMessageHandler(MainForm, WM_NULL, [&](TMessage &) { order << "null"; });
    QPoint where;
    answerMenu(choice, &where);
    notify(WM_RBUTTONUP);
    order << "menu closed";
    QCoreApplication::sendPostedEvents();
    QCOMPARE(where, QPoint(300, 200));
    QCOMPARE(order, QStringList({"menu closed", "null"}));
    QCOMPARE(!MainForm->isVisible(), inTray);
    QCOMPARE(iconShown(), inTray);
    QCOMPARE(shown, modal);
}

void TestTray::cursorAnimationAcrossTray_data()
{
    QTest::addColumn<QString>("before"); // clicks on the menu item after start-up
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("stopPending");
    QTest::newRow("never checked") << "" << false << true;
    QTest::newRow("running") << "c" << true << false;
    QTest::newRow("stop pending") << "cu" << true << true;
}

void TestTray::cursorAnimationAcrossTray()
{
    QFETCH(QString, before);
    QFETCH(bool, running);
    QFETCH(bool, stopPending);
    MainForm->Show();
    for (int i = 0; i < before.size(); ++i) {
        TestUtil::Control<QAction>(MainForm, "AnimateItem")->trigger();
        NTCursor->TimerTimer(nullptr); // a frame in between
    }
    const bool checked = TestUtil::Control<QAction>(MainForm, "AnimateItem")->isChecked();
    MainForm->N8Click(nullptr);
    QCOMPARE(NTCursor->Timer->Enabled(), running); // the animation goes on in the tray
    notify(WM_LBUTTONUP);
    QCOMPARE(TestUtil::Control<QAction>(MainForm, "AnimateItem")->isChecked(), checked);
    QCOMPARE(NTCursor->Timer->Enabled(), running);
    QCOMPARE(CursorStopRequested, stopPending);
}

void TestTray::goAwayRemovesIconThenEnds()
{
    QStringList order;
    auto close = MainForm->OnClose;
    MainForm->OnClose = [&](TObject *s, TCloseAction &a) {
        order << QStringLiteral("close, icons %1").arg(FIcons);
        close(s, a);
    };
    QTimer::singleShot(0, MainForm, [this] {
        TestUtil::Control<QAction>(MainForm, "N8")->trigger();
        answerMenu(QStringLiteral("&Выход"));
        notify(WM_RBUTTONUP);
    });
    QCOMPARE(FKestrova->app().Run(), 0);
    QCOMPARE(order, QStringList({"close, icons 0"}));
    QCOMPARE(FCalls.back().first, unsigned(NIM_DELETE));
    const TIniFile ini(FKestrova->path(QStringLiteral("kestrova.INI")));
    QCOMPARE(ini.ReadString("Form", "Caption", "none"), QStringLiteral("Kestrova"));
}

void TestTray::withoutNotificationAreaTheWindowComesBack()
{
    // The offscreen desktop has no notification area: adding fails.
    Seam::SetNotifyIconHook(nullptr);
    MainForm->Show();
    int hides = 0;
    auto hide = MainForm->OnHide;
    MainForm->OnHide = [&](TObject *s) {
        ++hides;
        hide(s);
    };
    TestUtil::Control<QAction>(MainForm, "N8")->trigger();
    QCOMPARE(hides, 1);
    QVERIFY(MainForm->Visible());
    QVERIFY(MainForm->isVisible());
    // Restoring or exiting later deletes nothing that is there.
    QVERIFY(!TrayIconDelete(MainForm, 1));
    MainForm->OnHide = hide;
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
