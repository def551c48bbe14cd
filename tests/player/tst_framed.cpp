// Kestrova's windows under a real window manager, which frames them some time after they
// are mapped and answers every request for a place, a size or a state on its own time.
// Runs on X11 with a window manager (scripts/with-desktop).
#include <QtTest>

#include <QCheckBox>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include "Forms.h"
#include "Main.h"
#include "PlayerTestUtil.h"
#include "Startup.h"
#include "TestUtil.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"

namespace {

QRect ScreenArea() { return QGuiApplication::primaryScreen()->geometry(); }

// The window's outer frame, centred on the screen (integer halves, as placing rounds).
QPoint CentredOn(const QRect &area, const QSize &outer)
{
    return {area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2};
}

} // namespace

class TestFramed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void centredByOuterFrame_data();
    void centredByOuterFrame();
    void fullScreenOffRestoresTheWindow();
    void restoreAfterMaximisedStart();
    void snappedWhereTheChangeEnds_data();
    void snappedWhereTheChangeEnds();
    void backWithoutNotificationArea();
    void rollOpen_data();
    void rollOpen();

private:
    std::unique_ptr<PlayerTestUtil::Kestrova> FKestrova;
};

void TestFramed::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs X11 with a window manager (scripts/with-desktop)");
}

void TestFramed::init() { FKestrova = std::make_unique<PlayerTestUtil::Kestrova>(); }
void TestFramed::cleanup() { FKestrova.reset(); }

void TestFramed::centredByOuterFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("links window") << "links";
    QTest::newRow("play list master") << "master";
    QTest::newRow("show window") << "show";
}

void TestFramed::centredByOuterFrame()
{
    QFETCH(QString, window);
    QRect frame, inside;
    auto measure = [&](TForm *form) {
        QVERIFY(TestUtil::waitFramedAndSettled(form));
        // The window manager may still be settling on the frame of a dialog.
        QTRY_COMPARE(form->frameGeometry().topLeft(), CentredOn(ScreenArea(), form->frameGeometry().size()));
        frame = form->frameGeometry();
        inside = form->geometry();
    };
    if (window == "master") {
        TestUtil::ModalAnswers answers([&](TForm *form) {
            measure(form);
            return mrCancel;
        });
        Form7->ShowModal();
    } else {
        TForm *form = window == "links" ? static_cast<TForm *>(Form3) : Form4;
        form->Show();
        measure(form);
    }
    // The title bar counts: it is the outer frame that is centred, not the inside.
    QVERIFY(frame.height() > inside.height());
    QCOMPARE(frame.topLeft(), CentredOn(ScreenArea(), frame.size()));
}

void TestFramed::fullScreenOffRestoresTheWindow()
{
    Form4->Show();
    QVERIFY(TestUtil::waitFramedAndSettled(Form4));
    const QRect frame = Form4->frameGeometry();
    const QSize inside = Form4->size();
    QCheckBox *screen = TestUtil::Control<QCheckBox>(MainForm, "Screen");
    for (int trial = 1; trial <= 3; ++trial) {
        screen->click();
        QCOMPARE(Form4->WindowState(), wsMaximized);
        QTRY_COMPARE(Form4->frameGeometry(), ScreenArea());
        screen->click();
        // Sizeable and normal as soon as the switch returns; centred and as large as
        // before once the window manager has drawn the frame anew, and for good.
        QVERIFY(!(Form4->windowFlags() & Qt::FramelessWindowHint));
        QCOMPARE(Form4->WindowState(), wsNormal);
        QTRY_COMPARE(Form4->frameGeometry(), frame);
        QCOMPARE(Form4->size(), inside);
        TestUtil::settleWindowManager();
        QVERIFY2(!(Form4->windowHandle()->windowStates() & Qt::WindowMaximized), qPrintable(QString::number(trial)));
        QCOMPARE(Form4->frameGeometry(), frame);
        QCOMPARE(Form4->size(), inside);
    }
}

void TestFramed::restoreAfterMaximisedStart()
{
    // Several starts: the window manager's answers come in a different order each time.
    for (int start = 1; start <= 8; ++start) {
        FKestrova.reset();
        QTemporaryDir dir;
        TestUtil::writeFile(dir.filePath(QStringLiteral("kestrova.INI")),
                            "[Form]\r\nTop=200\r\nLeft=300\r\nCaption=Kestrova\r\nInitMax=1\r\n");
        TApplication app;
        app.ExeName = dir.filePath(QStringLiteral("kestrova"));
        CreateKestrovaForms(app);
        MainForm->Show();
        QVERIFY(TestUtil::waitFramedAndSettled(MainForm));
        QTRY_COMPARE(MainForm->frameGeometry().width(), ScreenArea().width());
        // The user restores it through the window manager: a double click on the title bar.
        const QPoint title = MainForm->frameGeometry().topLeft() + QPoint(ScreenArea().width() / 2, 5);
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
                                    QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                    QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}),
                 0);
        QTRY_COMPARE(MainForm->WindowState(), wsNormal);
        QTRY_COMPARE(MainForm->frameGeometry().size(), QSize(394, 361));
        TestUtil::settleWindowManager();
        QVERIFY2(MainForm->frameGeometry().topLeft() == QPoint(300, 200),
                 qPrintable(QStringLiteral("start %1: %2, %3").arg(start).arg(MainForm->Left()).arg(MainForm->Top())));
        app.DestroyForms();
        QVERIFY(TestUtil::readFile(dir.filePath(QStringLiteral("kestrova.INI"))).contains("Top=200\r\nLeft=300\r\n"));
    }
    FKestrova = std::make_unique<PlayerTestUtil::Kestrova>();
}

void TestFramed::snappedWhereTheChangeEnds_data()
{
    QTest::addColumn<bool>("fromOutside");
    QTest::newRow("the program's own request") << false;
    QTest::newRow("size, then place, answered one by one") << true;
}

void TestFramed::snappedWhereTheChangeEnds()
{
    QFETCH(bool, fromOutside);
    MainForm->Show();
    QVERIFY(TestUtil::waitFramedAndSettled(MainForm));
    // Several rounds: the window manager's answers come at different times.
    for (int trial = 1; trial <= 5; ++trial) {
        MainForm->SetBounds(8, 100, 1016, 361);
        QTRY_COMPARE(MainForm->frameGeometry(), QRect(8, 100, 1016, 361));
        TestUtil::settleWindowManager();
        // Neither x 50 nor its right edge (50 + 394) is within 10 pixels of the work
        // area's; the step between (x 8, 394 wide) would be.
        if (fromOutside) {
            const QString id = QString::number(MainForm->winId());
            const QSize inside = MainForm->size() - (MainForm->frameGeometry().size() - QSize(394, 361));
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                       {QStringLiteral("windowsize"), id, QString::number(inside.width()),
                                        QString::number(inside.height()), QStringLiteral("windowmove"), id,
                                        QStringLiteral("50"), QStringLiteral("100")}),
                     0);
        } else {
            MainForm->SetBounds(50, 100, 394, 361);
        }
        QTRY_COMPARE(MainForm->frameGeometry().size(), QSize(394, 361));
        TestUtil::settleWindowManager();
        QTest::qWait(200); // longer than the snapping waits for the last step
        const int x = fromOutside ? MainForm->geometry().x() : MainForm->frameGeometry().x();
        QVERIFY2(x == 50, qPrintable(QStringLiteral("trial %1: x %2").arg(trial).arg(x)));
    }
}

void TestFramed::backWithoutNotificationArea()
{
    MainForm->Show();
    QVERIFY(TestUtil::waitFramedAndSettled(MainForm));
    const QRect frame = MainForm->frameGeometry();
    const QSize inside = MainForm->size();
    QCOMPARE(frame, QRect(100, 100, 394, 361));
    int hides = 0;
    const auto hide = MainForm->OnHide;
    MainForm->OnHide = [&](TObject *sender) {
        ++hides;
        hide(sender);
    };
    for (int trial = 1; trial <= 5; ++trial) {
        // No tray host runs here: hiding into the tray brings the window back at once.
        // Ctrl+R typed as the user types it, into the active window.
        const QString id = QString::number(MainForm->winId());
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id,
                                                              QStringLiteral("key"), QStringLiteral("ctrl+r")}),
                 0);
        QTRY_COMPARE(hides, trial);
        QVERIFY(MainForm->Visible());
        QCOMPARE(MainForm->frameGeometry(), frame);
        QCOMPARE(MainForm->size(), inside);
        TestUtil::settleWindowManager();
        QVERIFY2(MainForm->frameGeometry() == frame, qPrintable(QString::number(trial)));
        QCOMPARE(MainForm->size(), inside);
    }
    MainForm->OnHide = hide;
}

void TestFramed::rollOpen_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about box") << "about";
    QTest::newRow("help window") << "help";
}

namespace {

// While a window animates, takes what the screen shows of the window's inside at every
// frame it paints: a row near its top and one near its bottom.
class ScreenWatch : public QObject
{
public:
    explicit ScreenWatch(QWidget *window) : FWindow(window) { qApp->installEventFilter(this); }
    ~ScreenWatch() override { qApp->removeEventFilter(this); }
    struct Sample
    {
        QRgb top, bottom;
    };
    QList<Sample> samples;
    Sample now() const
    {
        // Right of the main window, which the windows partly cover.
        const QRect inside(FWindow->mapToGlobal(QPoint(0, 0)), FWindow->size());
        const int x = std::max(inside.left() + inside.width() - 20, 0);
        const QImage top = QGuiApplication::primaryScreen()->grabWindow(0, x, inside.top() + 3, 1, 1).toImage();
        const QImage bottom = QGuiApplication::primaryScreen()->grabWindow(0, x, inside.bottom() - 3, 1, 1).toImage();
        return {top.pixel(0, 0), bottom.pixel(0, 0)};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && w && w->window() == FWindow && !FInside) {
            FInside = true;
            samples << now();
            FInside = false;
        }
        return false;
    }

private:
    QWidget *FWindow;
    bool FInside = false;
};

} // namespace

void TestFramed::rollOpen()
{
    QFETCH(QString, window);
    TForm *form = window == "about" ? static_cast<TForm *>(AboutBox1) : Form2;
    MainForm->Show();
    QVERIFY(TestUtil::waitFramedAndSettled(MainForm));
    // What lies behind the window before it comes.
    const QRect at(form->Left(), form->Top(), form->Width(), form->Height());
    const QImage behind = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
    ScreenWatch watch(form);
    ScreenWatch::Sample shown{};
    TestUtil::ModalAnswers answers([&](TForm *f) {
        shown = watch.now();
        f->close();
        return mrNone;
    });
    form->ShowModal();
    // Frames while rolling open from the bottom edge: the bottom already shows the
    // window, the top still what lay behind it.
    const QRgb background = behind.pixel(behind.width() - 21, behind.height() / 2);
    int halfOpen = 0;
    for (const ScreenWatch::Sample &s : watch.samples)
        if (s.top == background && s.bottom != background)
            ++halfOpen;
    QVERIFY2(halfOpen >= 2, qPrintable(QStringLiteral("%1 of %2 frames half open").arg(halfOpen).arg(watch.samples.size())));
    QVERIFY(shown.top != background);
    QVERIFY(shown.bottom != background);
}

QTEST_MAIN(TestFramed)
#include "tst_framed.moc"
