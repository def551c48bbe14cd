// Kestrova's start-up, main window, settings, exit paths, snapping and status line.
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include "Forms.h"
#include "IniFiles.h"
#include "Main.h"
#include "PlayerTestUtil.h"
#include "Snap.h"
#include "Startup.h"
#include "TestUtil.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Windows.h"
#include "uNTCursor.h"

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startWithoutSettings();
    void settingsApplied_data();
    void settingsApplied();
    void endWritesSettings();
    void unwritableSettingsShownAndProgramEnds();
    void exitThroughMenuFadesFirst();
    void terminateSkipsFormClose();
    void snapping_data();
    void snapping();
    void statusLine();
    void hintStyle();
    void cdCommandsSilentWithoutDrive();
    void fullScreenSwitch();
    void commandsOpenTheirWindows();

private:
    void start();
    QString iniPath() const { return FKestrova->path(QStringLiteral("kestrova.INI")); }
    void moveMouse(QWidget *w, QPoint at = {2, 2});

    std::unique_ptr<PlayerTestUtil::Kestrova> FKestrova;
};

void TestMainForm::init()
{
    FKestrova.reset();
    FKestrova = std::make_unique<PlayerTestUtil::Kestrova>(PlayerTestUtil::Kestrova::StartLater);
}

void TestMainForm::cleanup()
{
    FKestrova.reset();
}

void TestMainForm::start()
{
    FKestrova->start();
}

void TestMainForm::moveMouse(QWidget *w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void TestMainForm::startWithoutSettings()
{
    start();
    QCOMPARE(Application->Title, QStringLiteral("Kestrova 2.0"));
    QCOMPARE(Application->MainForm, MainForm);
    QCOMPARE(MainForm->Left(), 100);
    QCOMPARE(MainForm->Top(), 100);
    QCOMPARE(MainForm->Caption(), QStringLiteral("Kestrova"));
    QCOMPARE(MainForm->WindowState(), wsNormal);
    QCOMPARE(MainForm->Width(), 394);
    QCOMPARE(MainForm->Height(), 361);
    const QList<QPair<TForm *, QString>> windows = {
        {AboutBox1, "О программе"}, {Form2, "Справка"}, {Form3, "Ссылки"}, {Form4, "Экран"},
        {Form6, "Время ожидания:"}, {Form7, "Мастер плей-листов"}};
    for (const auto &[form, caption] : windows) {
        QVERIFY(form);
        QCOMPARE(form->Caption(), caption);
        QVERIFY(!form->Visible());
    }
    QVERIFY(NTCursor);
    QVERIFY(!QFile::exists(iniPath()));
    QVERIFY(TestUtil::Control<QAction>(MainForm, "N13")->isChecked());
    QVERIFY(!TestUtil::Control<QAction>(MainForm, "AnimateItem")->isChecked());
}

void TestMainForm::settingsApplied_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("hex and dollar") << QByteArray("[Form]\r\nTop=0x20\r\nLeft=$30\r\nCaption=Моё\r\n") << 48 << 32 << "Моё" << false;
    QTest::newRow("letters") << QByteArray("[Form]\r\nTop=abc\r\nLeft=\r\n") << 100 << 100 << "Kestrova" << false;
    QTest::newRow("empty caption") << QByteArray("[Form]\r\nCaption=\r\n") << 100 << 100 << "" << false;
    QTest::newRow("InitMax 2") << QByteArray("[Form]\r\nInitMax=2\r\n") << 100 << 100 << "Kestrova" << true;
    QTest::newRow("InitMax -1") << QByteArray("[Form]\r\nInitMax=-1\r\n") << 100 << 100 << "Kestrova" << true;
    QTest::newRow("InitMax yes") << QByteArray("[Form]\r\nInitMax=yes\r\n") << 100 << 100 << "Kestrova" << false;
    QTest::newRow("InitMax true") << QByteArray("[Form]\r\nInitMax=true\r\n") << 100 << 100 << "Kestrova" << false;
    QTest::newRow("off every screen") << QByteArray("[Form]\r\nTop=-5000\r\nLeft=90000\r\n") << 90000 << -5000 << "Kestrova" << false;
    QTest::newRow("binary") << QByteArray("\x00\xff[Form]\x01\nTop=\x80\x81\n", 16) << 100 << 100 << "Kestrova" << false;
}

void TestMainForm::settingsApplied()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QString, caption);
    QFETCH(bool, maximized);
    TestUtil::writeFile(iniPath(), ini);
    start();
    QCOMPARE(MainForm->Left(), left);
    QCOMPARE(MainForm->Top(), top);
    QCOMPARE(MainForm->Caption(), caption);
    QCOMPARE(MainForm->WindowState() == wsMaximized, maximized);
}

void TestMainForm::endWritesSettings()
{
    TestUtil::writeFile(iniPath(), "[Other]\r\nKeep=1\r\n[Form]\r\nCaption=\r\n");
    start();
    MainForm->SetBounds(140, 150, 394, 361);
    FKestrova->app().DestroyForms();
    const TIniFile ini(iniPath());
    QCOMPARE(ini.ReadInteger("Form", "Left", 0), 140);
    QCOMPARE(ini.ReadInteger("Form", "Top", 0), 150);
    QCOMPARE(ini.ReadString("Form", "Caption", "x"), QString());
    QCOMPARE(ini.ReadString("Form", "InitMax", "x"), QStringLiteral("0"));
    QCOMPARE(ini.ReadString("Other", "Keep", "x"), QStringLiteral("1"));

    QFile::remove(iniPath());
    init();
    start();
    FKestrova->app().DestroyForms();
    QCOMPARE(TestUtil::readFile(iniPath()), QByteArray("[Form]\r\nTop=100\r\nLeft=100\r\nCaption=Kestrova\r\nInitMax=0\r\n"));
}

void TestMainForm::unwritableSettingsShownAndProgramEnds()
{
    QVERIFY(QDir().mkdir(iniPath()));
    TestUtil::BoxRecorder boxes;
    start();
    QTimer::singleShot(0, MainForm, [] { MainForm->ToolButton11Click(nullptr); });
    QCOMPARE(FKestrova->app().Run(), 0);
    QCOMPARE(boxes.texts(), QStringList({QStringLiteral("Unable to write to %1.").arg(iniPath())}));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Kestrova 2.0"));
}

void TestMainForm::exitThroughMenuFadesFirst()
{
    start();
    QStringList order;
    auto close = MainForm->OnClose;
    MainForm->OnClose = [&](TObject *s, TCloseAction &a) {
        order << "close";
        close(s, a);
        order << QString("hidden:%1").arg(!MainForm->isVisible());
    };
    auto destroy = MainForm->OnDestroy;
    MainForm->OnDestroy = [&](TObject *s) {
        order << "destroy";
        destroy(s);
    };
    QTimer::singleShot(0, MainForm, [] { TestUtil::Control<QAction>(MainForm, "Exit")->trigger(); });
    FKestrova->app().Run();
    QCOMPARE(order, QStringList({"close", "hidden:1", "destroy"}));
    QVERIFY(QFile::exists(iniPath()));
}

void TestMainForm::terminateSkipsFormClose()
{
    start();
    bool closed = false;
    bool showHiddenFirst = false;
    MainForm->OnClose = [&](TObject *, TCloseAction &) { closed = true; };
    auto hide = MainForm->OnHide;
    // The show window is destroyed before the main window hides.
    QPointer<TForm> show = Form4;
    MainForm->OnHide = [&](TObject *s) {
        showHiddenFirst = !show || !show->isVisible();
        hide(s);
    };
    QTimer::singleShot(0, MainForm, [] {
        Form4->Show();
        TestUtil::Control<QToolButton>(MainForm, "ToolButton11")->click();
    });
    FKestrova->app().Run();
    QVERIFY(!closed);
    QVERIFY(showHiddenFirst);
    QVERIFY(QFile::exists(iniPath()));
}

void TestMainForm::snapping_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("cx");
    QTest::addColumn<int>("cy");
    QTest::addColumn<int>("newX");
    QTest::addColumn<int>("newY");
    QTest::newRow("left and bottom") << 8 << 370 << 394 << 361 << 0 << 377;
    QTest::newRow("right, top too far") << 625 << 11 << 394 << 361 << 630 << 11;
    QTest::newRow("exactly 10") << 10 << 10 << 394 << 361 << 0 << 0;
    QTest::newRow("11 stays") << 11 << 11 << 394 << 361 << 11 << 11;
    QTest::newRow("right edge 10 inside") << 640 << 100 << 394 << 361 << 630 << 100;
    QTest::newRow("wide window: right wins") << 3 << 100 << 1016 << 361 << 8 << 100;
    QTest::newRow("maximise request") << -4 << -4 << 1032 << 746 << -8 << -8;
    QTest::newRow("larger maximise") << -8 << -8 << 1040 << 754 << 0 << 0;
}

void TestMainForm::snapping()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, cx);
    QFETCH(int, cy);
    QFETCH(int, newX);
    QFETCH(int, newY);
    TWindowPos pos{x, y, cx, cy, 0};
    SnapPosition(TRect{0, 0, 1024, 738}, pos);
    QCOMPARE(pos.x, newX);
    QCOMPARE(pos.y, newY);
    QCOMPARE(pos.cx, cx);
    QCOMPARE(pos.cy, cy);
}

void TestMainForm::statusLine()
{
    start();
    MainForm->Show();
    QLabel *status = TestUtil::Control<QLabel>(MainForm, "StatusLabel");
    QCOMPARE(status->text(), QString());
    const auto control = [](const char *name) { return TestUtil::Control<QWidget>(MainForm, name); };
    const QList<QPair<QWidget *, QString>> table = {
        {control("BitBtn1"), "Открыть лоток CD-ROM"}, {control("BitBtn2"), "Закрыть лоток CD-ROM"},
        {control("BitBtn3"), "Мастер плей-листов..."}, {control("Screen"), "Полноэкранный режим..."},
        {control("SAMARA"), "Часы..."}, {control("SAM"), "Часы..."}, {MainForm->PlayList()->viewport(), "Плей-лист программы"},
        {control("ToolButton5"), "Открыть существующий плей-лист..."}, {control("ToolButton9"), "Сохранить плей-лист как..."},
        {control("ToolButton3"), "Добавить элемент списка..."}, {control("ToolButton4"), "Удалить элемент списка..."},
        {control("ToolButton7"), "Начать показ слайдов..."}, {control("ToolButton10"), "Остановить показ слайдов..."},
        {control("ToolButton12"), "Настройка интервала между слайдами..."}, {control("ToolButton13"), "Справка..."},
        {control("ToolButton15"), "Информация о программе..."}, {control("ToolButton11"), "Завершение работы программы"}};
    for (const auto &[widget, text] : table) {
        moveMouse(widget);
        QCOMPARE(status->text(), text);
    }
    // Separators, the status panel and a hidden-clock picture leave the text alone.
    moveMouse(control("BitBtn1"));
    moveMouse(control("ToolButton14"));
    moveMouse(control("Panel1"));
    moveMouse(control("StatusLabel"));
    QCOMPARE(status->text(), QStringLiteral("Открыть лоток CD-ROM"));
    QWidget *still = control("ImageN");
    still->show();
    still->raise();
    moveMouse(control("ControlPanel"), still->geometry().center());
    QCOMPARE(status->text(), QStringLiteral("Открыть лоток CD-ROM"));
    still->hide();
    // The free area of the panel and of the tool bar empties it.
    moveMouse(control("ControlPanel"), {2, 72});
    QCOMPARE(status->text(), QString());
    moveMouse(control("BitBtn1"));
    moveMouse(control("ToolBar1"), {380, 10});
    QCOMPARE(status->text(), QString());
}

void TestMainForm::hintStyle()
{
    start();
    QToolTip::setFont(QFont(QStringLiteral("Courier"), 7));
    MainForm->Show();
    MainForm->repaint();
    QCOMPARE(QToolTip::font().family(), QStringLiteral("Arial"));
    QCOMPARE(QToolTip::font().pointSize(), 11);
    QVERIFY(QToolTip::font().bold());
    QCOMPARE(TestUtil::Control<QPushButton>(MainForm, "BitBtn1")->toolTip(), QStringLiteral("Открыть лоток привода..."));
    QCOMPARE(TestUtil::Control<QToolButton>(MainForm, "ToolButton11")->toolTip(), QStringLiteral("Выход"));
}

void TestMainForm::cdCommandsSilentWithoutDrive()
{
    start();
    TestUtil::BoxRecorder boxes;
    TestUtil::Control<QPushButton>(MainForm, "BitBtn1")->click();
    TestUtil::Control<QAction>(MainForm, "CD2")->trigger();
    QVERIFY(boxes.boxes.empty());
    QVERIFY(mciSendStringA("Set cdaudio door open wait", nullptr, 0, nullptr) != 0);
    // A device that is no CD drive refuses the ioctl, also silently.
    SetCdDevicePath(QStringLiteral("/dev/null"));
    QVERIFY(mciSendStringA("set  cdaudio door closed wait", nullptr, 0, nullptr) != 0);
    QVERIFY(mciSendStringA("play cdaudio", nullptr, 0, nullptr) != 0);
}

void TestMainForm::fullScreenSwitch()
{
    start();
    QCheckBox *screen = TestUtil::Control<QCheckBox>(MainForm, "Screen");
    QVERIFY(!screen->isChecked());
    screen->click();
    QCOMPARE(Form4->BorderStyle(), bsNone);
    QCOMPARE(Form4->WindowState(), wsMaximized);
    QVERIFY(!Form4->Visible());
    Form4->Show();
    QVERIFY(Form4->windowFlags() & Qt::FramelessWindowHint);
    screen->click();
    QCOMPARE(Form4->BorderStyle(), bsSizeable);
    QCOMPARE(Form4->WindowState(), wsNormal);
    QCOMPARE(Form4->Position(), poDesktopCenter);
    QVERIFY(Form4->isVisible());
    QVERIFY(!(Form4->windowFlags() & Qt::FramelessWindowHint));
}

void TestMainForm::commandsOpenTheirWindows()
{
    start();
    QStringList shown;
    TestUtil::ModalAnswers answers([&](TForm *form) {
        shown << form->Caption();
        return mrCancel;
    });
    TestUtil::Control<QAction>(MainForm, "About")->trigger();
    TestUtil::Control<QAction>(MainForm, "Help")->trigger();
    TestUtil::Control<QAction>(MainForm, "N11")->trigger();
    TestUtil::Control<QAction>(MainForm, "N5")->trigger();
    TestUtil::Control<QPushButton>(MainForm, "BitBtn3")->click();
    TestUtil::Control<QMenu>(MainForm, "MainPopup")->actions().first()->trigger();
    QCOMPARE(shown, QStringList({"О программе", "Справка", "Время ожидания:", "Мастер плей-листов",
                                 "Мастер плей-листов", "О программе"}));
    TestUtil::Control<QAction>(MainForm, "N1")->trigger();
    QVERIFY(Form3->Visible());
    QCOMPARE(TestUtil::Control<QAction>(MainForm, "Open")->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(TestUtil::Control<QAction>(MainForm, "N8")->shortcut(), QKeySequence("Ctrl+R"));
    QCOMPARE(TestUtil::Control<QAction>(MainForm, "CD1")->shortcut(), QKeySequence("F7"));
    QCOMPARE(TestUtil::Control<QAction>(MainForm, "About")->shortcut(), QKeySequence("F3"));
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
