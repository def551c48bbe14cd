// The slide show: start, the timer's tick, stop, the clip-end advance and failures.
#include <QtTest>

#include <QAction>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "MPlayer.h"
#include "MediaFixtures.h"
#include "Present.h"
#include "Main.h"
#include "ShowTestUtil.h"
#include "StdCtrls.h"
#include "TestUtil.h"
#include "Unit4.h"

using ShowTestUtil::makePicture;

class TestSlideShow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyListGivesPlainMessage();
    void startArmsTimer_data();
    void startArmsTimer();
    void tickAdvances_data();
    void tickAdvances();
    void realTicksWalkTheList();
    void clipAdvancesOnItsEnd();
    void restartedClipAdvancesOnce();
    void stopEndsTheClipAdvance();
    void closingDuringClipHaltsTheShow();
    void failingItemHaltsTheShow();
    void unlistedItemHaltsSilently();
    void failureAtStartKeepsArmedTimer();
    void emptiedListReportsIndexError();
    void advanceSelection_data();
    void advanceSelection();

private:
    QString picture(const QString &name) { return makePicture(FRun->path(name), QSize(16, 12)); }
    static void start() { TestUtil::Control<QAction>(MainForm, "N23")->trigger(); }
    static void tick() { Dispatch([] { MainForm->Timer1Timer(MainForm->Timer1()); }); }
    static int selected() { return MainForm->PlayList()->ItemIndex(); }

    std::unique_ptr<ShowTestUtil::Kestrova> FRun;
};

void TestSlideShow::init()
{
    FRun = std::make_unique<ShowTestUtil::Kestrova>();
}

void TestSlideShow::cleanup()
{
    FRun.reset();
}

void TestSlideShow::emptyListGivesPlainMessage()
{
    TestUtil::BoxRecorder boxes;
    start();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Заполните пожалуйста плей-лист"));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Kestrova 2.0"));
    QCOMPARE(boxes.boxes[0].flags, unsigned(MB_OK));
    QVERIFY(!Form4->Visible());
    QVERIFY(!MainForm->Timer1()->Enabled());
}

void TestSlideShow::startArmsTimer_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("initial 3") << 3 << 3000;
    QTest::newRow("zero never fires") << 0 << 0;
    QTest::newRow("maximum") << 10000 << 10000000;
}

void TestSlideShow::startArmsTimer()
{
    QFETCH(int, interval);
    QFETCH(int, milliseconds);
    TestUtil::BoxRecorder boxes;
    FRun->setPlayList({picture("a.bmp"), picture("b.bmp")});
    SlideInterval = interval;
    start();
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(selected(), 0);
    QVERIFY(Form4->Visible());
    QCOMPARE(Form4->Caption(), QStringLiteral("Картинка"));
    QVERIFY(MainForm->Timer1()->Enabled());
    QCOMPARE(MainForm->Timer1()->Interval(), milliseconds);
    // Read at each arming: a new value applies to the next one.
    SlideInterval = 7;
    tick();
    QCOMPARE(MainForm->Timer1()->Interval(), 7000);
}

void TestSlideShow::tickAdvances_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("next") << 3 << 0 << 1;
    QTest::newRow("last wraps to first") << 3 << 2 << 0;
    QTest::newRow("one item again") << 1 << 0 << 0;
    QTest::newRow("no selection gives first") << 3 << -1 << 0;
}

void TestSlideShow::tickAdvances()
{
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(int, to);
    TestUtil::BoxRecorder boxes;
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << makePicture(FRun->path(QStringLiteral("p%1.bmp").arg(i)), QSize(10 + i, 10));
    FRun->setPlayList(items, from);
    tick();
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(selected(), to);
    QCOMPARE(Form4->Image()->Picture()->Width(), 10 + to);
    QVERIFY(MainForm->Timer1()->Enabled());
    QCOMPARE(MainForm->Timer1()->Interval(), 3000);
}

void TestSlideShow::realTicksWalkTheList()
{
    TestUtil::BoxRecorder boxes;
    FRun->setPlayList({picture("a.bmp"), picture("b.bmp")});
    SlideInterval = 1;
    start();
    QTRY_COMPARE_WITH_TIMEOUT(selected(), 1, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(selected(), 0, 3000);
    QCOMPARE(boxes.texts(), QStringList());
    TestUtil::Control<QAction>(MainForm, "N26")->trigger();
    QVERIFY(!MainForm->Timer1()->Enabled());
}

// Start again while a show clip plays: it starts over, and only its second end counts.
void TestSlideShow::restartedClipAdvancesOnce()
{
    TestUtil::BoxRecorder boxes;
    const QString clip = MediaFixtures::makeClip(FRun->path(QString()), "wav", 600);
    FRun->setPlayList({clip, picture("a.bmp"), picture("b.bmp")}, 0);
    start();
    QTRY_VERIFY(Form4->MediaPlayer1()->Position() >= 200);
    start();
    QVERIFY(Form4->MediaPlayer1()->Position() < 200);
    QTRY_COMPARE_WITH_TIMEOUT(selected(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Form4->MediaPlayer1()->Mode() != mpPlaying, 5000);
    QCoreApplication::processEvents();
    QCOMPARE(selected(), 1);
    QCOMPARE(boxes.texts(), QStringList());
}

void TestSlideShow::clipAdvancesOnItsEnd()
{
    TestUtil::BoxRecorder boxes;
    const QString clip = MediaFixtures::makeClip(FRun->path(QString()), "wav", 300);
    FRun->setPlayList({clip, picture("a.bmp")}, 0);
    start();
    QCOMPARE(Form4->Caption(), QStringLiteral("Клип"));
    QVERIFY(ClipShowActive);
    QVERIFY(!MainForm->Timer1()->Enabled());
    QTRY_COMPARE_WITH_TIMEOUT(selected(), 1, 5000);
    QCOMPARE(Form4->Caption(), QStringLiteral("Картинка"));
    QVERIFY(MainForm->Timer1()->Enabled());
    // Left on after the show moved on to a picture.
    QVERIFY(ClipShowActive);
    QCOMPARE(boxes.texts(), QStringList());
}

void TestSlideShow::stopEndsTheClipAdvance()
{
    TestUtil::BoxRecorder boxes;
    const QString clip = MediaFixtures::makeClip(FRun->path(QString()), "wav", 300);
    FRun->setPlayList({clip, picture("a.bmp")}, 0);
    start();
    TestUtil::Control<QAction>(MainForm, "N26")->trigger();
    QVERIFY(!ClipShowActive);
    QVERIFY(!MainForm->Timer1()->Enabled());
    // The clip plays to its end, and nothing follows.
    QCOMPARE(Form4->MediaPlayer1()->Mode(), mpPlaying);
    QTRY_VERIFY_WITH_TIMEOUT(Form4->MediaPlayer1()->Mode() != mpPlaying, 5000);
    QCoreApplication::processEvents();
    QCOMPARE(selected(), 0);
    QCOMPARE(Form4->Caption(), QStringLiteral("Клип"));
    QCOMPARE(boxes.texts(), QStringList());
}

void TestSlideShow::closingDuringClipHaltsTheShow()
{
    const QString clip = MediaFixtures::makeClip(FRun->path(QString()), "wav", 300);
    FRun->setPlayList({clip, picture("a.bmp")}, 0);
    start();
    int notices = 0;
    TMPNotifyValues last = nvSuccessful;
    auto forward = Form4->MediaPlayer1()->OnNotify;
    Form4->MediaPlayer1()->OnNotify = [&](TObject *sender) {
        ++notices;
        last = Form4->MediaPlayer1()->NotifyValue();
        forward(sender);
    };
    TestUtil::Control<TSpeedButton>(Form4, "SpeedButton3")->click();
    QVERIFY(!Form4->Visible());
    QTRY_COMPARE(notices, 1);
    QCOMPARE(last, nvAborted);
    QCOMPARE(selected(), 0);
    QVERIFY(ClipShowActive);
    QVERIFY(!Form4->Visible());
}

void TestSlideShow::failingItemHaltsTheShow()
{
    TestUtil::BoxRecorder boxes;
    FRun->setPlayList({picture("a.bmp"), FRun->path("missing.bmp"), picture("c.bmp")}, 0);
    start();
    tick();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QCOMPARE(selected(), 1);
    QVERIFY(!MainForm->Timer1()->Enabled());
    // Start presents the same item and fails again.
    start();
    QCOMPARE(boxes.boxes.size(), size_t(2));
    QCOMPARE(selected(), 1);
    QVERIFY(!MainForm->Timer1()->Enabled());
}

void TestSlideShow::unlistedItemHaltsSilently()
{
    TestUtil::BoxRecorder boxes;
    FRun->setPlayList({picture("a.bmp"), FRun->path("readme.txt"), QString()}, 0);
    start();
    tick();
    QCOMPARE(selected(), 1);
    QVERIFY(!MainForm->Timer1()->Enabled());
    // Start on it does nothing either; an empty line is not presented.
    start();
    MainForm->PlayList()->SetItemIndex(2);
    start();
    QVERIFY(!MainForm->Timer1()->Enabled());
    QCOMPARE(Form4->Caption(), QStringLiteral("Картинка"));
    QVERIFY(boxes.boxes.empty());
}

void TestSlideShow::failureAtStartKeepsArmedTimer()
{
    TestUtil::BoxRecorder boxes;
    FRun->setPlayList({picture("a.bmp"), FRun->path("missing.jpg")}, 0);
    start();
    MainForm->PlayList()->SetItemIndex(1);
    start();
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QVERIFY(MainForm->Timer1()->Enabled());
}

void TestSlideShow::emptiedListReportsIndexError()
{
    TestUtil::BoxRecorder boxes;
    FRun->setPlayList({picture("a.bmp")}, 0);
    start();
    MainForm->PlayList()->Items.Clear();
    tick();
    QCOMPARE(boxes.texts(), QStringList{"List index out of bounds (-1)"});
    QVERIFY(!MainForm->Timer1()->Enabled());
}

void TestSlideShow::advanceSelection_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("middle") << 4 << 1 << 2;
    QTest::newRow("last") << 4 << 3 << 0;
    QTest::newRow("none") << 4 << -1 << 0;
    QTest::newRow("empty list stays unselected") << 0 << -1 << -1;
}

void TestSlideShow::advanceSelection()
{
    QFETCH(int, count);
    QFETCH(int, from);
    QFETCH(int, to);
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("item%1").arg(i);
    FRun->setPlayList(items, from);
    AdvanceSelection(MainForm->PlayList());
    QCOMPARE(selected(), to);
}

QTEST_MAIN(TestSlideShow)
#include "tst_slideshow.moc"
