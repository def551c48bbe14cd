// The show window: its layout, the GIF buttons, the volume chain, the playback poll,
// the command buttons and closing.
#include <QtTest>

#include <QFrame>
#include <QPushButton>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Gauges.h"
#include "GifImgs.h"
#include "MMSystem.h"
#include "MPlayer.h"
#include "MediaFixtures.h"
#include "Present.h"
#include "Main.h"
#include "ShowTestUtil.h"
#include "StdCtrls.h"
#include "TestUtil.h"
#include "Unit4.h"
#include "Unit6.h"

// A control of the show window by its design name.
template <class T>
T *control(const char *name)
{
    return TestUtil::Control<T>(Form4, name);
}

class TestShowWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designState();
    void hints_data();
    void hints();
    void volumeWords_data();
    void volumeWords();
    void sliderMoves_data();
    void sliderMoves();
    void noticeWithoutMoveAppliesNothing();
    void pollBeforeAnyClipDoesNothing();
    void pollFollowsTheClip();
    void failedOpenKeepsTheGauge();
    void animationButtons();
    void loadAfterOnStandsStill();
    void hiddenGifKeepsAnimating();
    void commandButtons();
    void closeStopsTheClip();

private:
    // Moves the slider and returns the volume values applied meanwhile, in order.
    std::vector<unsigned> moveSlider(int position);
    QString gif(const QString &name, int frames = 3)
    {
        return ShowTestUtil::makeGif(FRun->path(name), QSize(6, 4), frames);
    }
    void presentGif(const QString &path)
    {
        FRun->setPlayList({path}, 0);
        Dispatch([&] { PresentItem(MainForm->PresentTarget(), path, false); });
    }

    std::unique_ptr<ShowTestUtil::Kestrova> FRun;
};

static const unsigned kUntouched = 0x12345678u;

void TestShowWindow::init()
{
    waveOutSetVolume(nullptr, kUntouched);
    FRun = std::make_unique<ShowTestUtil::Kestrova>();
}

void TestShowWindow::cleanup()
{
    FRun.reset();
}

std::vector<unsigned> TestShowWindow::moveSlider(int position)
{
    // Connected after the window's own handlers, so each reads what its change applied.
    std::vector<unsigned> applied;
    QObject context;
    unsigned before = 0;
    waveOutGetVolume(nullptr, &before);
    for (TTrackBar *channel : {control<TTrackBar>("TrackBar1"), control<TTrackBar>("TrackBar2")})
        QObject::connect(channel, &TTrackBar::Change, &context, [&] {
            unsigned volume = 0;
            waveOutGetVolume(nullptr, &volume);
            applied.push_back(volume);
        });
    if (position < 0)
        QTest::keyClick(Form4->TrackBar4(), Qt::Key_End);
    else
        Form4->TrackBar4()->SetPosition(position);
    return applied;
}

void TestShowWindow::designState()
{
    QCOMPARE(Form4->Caption(), QStringLiteral("Экран"));
    QCOMPARE(QSize(Form4->ClientWidth(), Form4->ClientHeight()), QSize(684, 437));
    QCOMPARE(Form4->Position(), poDesktopCenter);
    QVERIFY(!Form4->Visible());
    QVERIFY(!Form4->Panel1()->isVisibleTo(Form4));
    for (QWidget *hidden : std::initializer_list<QWidget *>{Form4->OpenGif(), Form4->Button1(), Form4->Button2(),
                                                            control<QWidget>("TrackBar1"), control<QWidget>("TrackBar2"),
                                                            control<QWidget>("TrackBar3")})
        QVERIFY(!hidden->isVisibleTo(Form4));
    QCOMPARE(Form4->TrackBar4()->Position(), 50);
    QCOMPARE(Form4->TrackBar4()->Max(), 100);
    QCOMPARE(Form4->TrackBar4()->Frequency(), 10);
    QCOMPARE(Form4->ProgressBar1()->Position(), 0);
    QCOMPARE(control<TTrackBar>("TrackBar1")->Position(), 0);
    QCOMPARE(control<TTrackBar>("TrackBar2")->Position(), 0);
    QCOMPARE(Form4->Gauge1()->Progress(), 0);
    QCOMPARE(Form4->Gauge1()->MaxValue(), 100);
    QCOMPARE(Form4->Gauge1()->ForeColor(), QColor(Qt::blue));
    QVERIFY(!Form4->MediaPlayer1()->AutoRewind);
    QCOMPARE(Form4->MediaPlayer1()->Display(), static_cast<QWidget *>(Form4->Panel1()));
    QVERIFY(Form4->MediaPlayer1()->Button(btPlay)->isVisibleTo(Form4));
    QVERIFY(!Form4->MediaPlayer1()->Button(btRecord)->isVisibleTo(Form4));
    QVERIFY(!Form4->MediaPlayer1()->Button(btEject)->isVisibleTo(Form4));
    QVERIFY(control<TBitBtn>("On2")->isEnabled());
    QVERIFY(control<TBitBtn>("Off2")->isEnabled());
    QVERIFY(Form4->Timer1()->Enabled());
    QCOMPARE(Form4->Timer1()->Interval(), 1000);
    // The GIF control: on the window itself, at 10, 10, sized by its picture, none yet.
    QVERIFY(Form4->GifImage());
    QCOMPARE(Form4->GifImage()->window(), static_cast<QWidget *>(Form4));
    QVERIFY(Form4->GifImage()->parentWidget() != Form4->Panel1());
    QCOMPARE(Form4->GifImage()->pos(), QPoint(10, 10));
    QVERIFY(Form4->GifImage()->AutoSize());
    QVERIFY(Form4->GifImage()->Center());
    QVERIFY(Form4->GifImage()->Proportional());
    QVERIFY(Form4->GifImage()->isVisibleTo(Form4));
    QVERIFY(Form4->GifImage()->Picture()->Empty());
    QVERIFY(!Form4->GifImage()->StartImmediately);
    QVERIFY(Form4->Image()->Center());
    QVERIFY(Form4->Image()->Proportional());
    Form4->Show();
    QCOMPARE(control<QFrame>("AdditionalPanel")->geometry(), QRect(0, 376, 684, 61));
}

void TestShowWindow::hints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("start") << "SpeedButton1" << ">" << "Запустить слайд-шоу";
    QTest::newRow("stop") << "SpeedButton2" << "||" << "Остановить слайд-шоу";
    QTest::newRow("exit") << "SpeedButton3" << "X" << "Выход";
    QTest::newRow("interval") << "SpeedButton4" << "+" << "Задержка между показом слайдов...";
    QTest::newRow("on") << "On2" << "Вкл." << "Включить анимацию";
    QTest::newRow("off") << "Off2" << "Выкл." << "Выключить анимацию";
    QTest::newRow("slower") << "Slower" << "Медл." << "Медленнее...";
    QTest::newRow("once") << "Once" << "Раз" << "Один раз просмотреть...";
    QTest::newRow("gauge") << "Gauge1" << "" << "Прогресс воспроизведения";
    QTest::newRow("slider") << "TrackBar4" << "" << "Громкость";
    QTest::newRow("volume bar") << "ProgressBar1" << "" << "Громкость";
    QTest::newRow("player") << "MediaPlayer1" << "" << "Панель управления мультимедиа";
}

void TestShowWindow::hints()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    auto *control = Form4->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->toolTip(), hint);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(button->text(), caption);
}

void TestShowWindow::volumeWords_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<unsigned>("volume");
    QTest::newRow("full is 65500, not 65535") << 100 << 100 << 0xFFDCFFDCu;
    QTest::newRow("silence") << 0 << 0 << 0u;
    QTest::newRow("37") << 37 << 37 << (37u * 655 << 16 | 37u * 655);
    QTest::newRow("left word low") << 1 << 0 << 655u;
    QTest::newRow("right word high") << 0 << 1 << (655u << 16);
}

void TestShowWindow::volumeWords()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(unsigned, volume);
    QCOMPARE(ChannelVolume(left, right), volume);
}

void TestShowWindow::sliderMoves_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<unsigned>>("applied");
    QTest::newRow("first change after start") << QList<int>{} << 60
                                              << QList<unsigned>{ChannelVolume(60, 0), ChannelVolume(60, 60)};
    QTest::newRow("50 to 60") << QList<int>{49, 50} << 60
                              << QList<unsigned>{ChannelVolume(60, 50), ChannelVolume(60, 60)};
    QTest::newRow("to 100") << QList<int>{40} << 100 << QList<unsigned>{ChannelVolume(100, 40), 0xFFDCFFDCu};
    QTest::newRow("to 0") << QList<int>{40} << 0 << QList<unsigned>{ChannelVolume(0, 40), 0u};
    QTest::newRow("clamped above 100") << QList<int>{} << 250
                                       << QList<unsigned>{ChannelVolume(100, 0), 0xFFDCFFDCu};
    // The levels start at 0: a slider moved to 0 changes neither of them.
    QTest::newRow("0 from start applies nothing") << QList<int>{} << 0 << QList<unsigned>{};
}

void TestShowWindow::sliderMoves()
{
    QFETCH(QList<int>, before);
    QFETCH(int, position);
    QFETCH(QList<unsigned>, applied);
    for (int p : before)
        Form4->TrackBar4()->SetPosition(p);
    const std::vector<unsigned> seen = moveSlider(position);
    QCOMPARE(QList<unsigned>(seen.begin(), seen.end()), applied);
    QCOMPARE(Form4->ProgressBar1()->Position(), std::clamp(position, 0, 100));
    unsigned volume = 0;
    waveOutGetVolume(nullptr, &volume);
    QCOMPARE(volume, applied.isEmpty() ? kUntouched : applied.last());
}

// The user's End key at the slider's end is a scroll notice without a move.
void TestShowWindow::noticeWithoutMoveAppliesNothing()
{
    unsigned volume = 0;
    waveOutGetVolume(nullptr, &volume);
    QCOMPARE(volume, kUntouched);
    QCOMPARE(Form4->ProgressBar1()->Position(), 0);
    QCOMPARE(moveSlider(-1).size(), size_t(2));
    QCOMPARE(Form4->ProgressBar1()->Position(), 100);
    QSignalSpy notices(Form4->TrackBar4(), &TTrackBar::Change);
    QVERIFY(moveSlider(-1).empty());
    QCOMPARE(notices.size(), 1);
}

void TestShowWindow::pollBeforeAnyClipDoesNothing()
{
    TestUtil::BoxRecorder boxes;
    Form4->Timer1Timer(Form4->Timer1());
    QCOMPARE(Form4->Gauge1()->Progress(), 0);
    QCOMPARE(Form4->Gauge1()->MaxValue(), 100);
    QVERIFY(boxes.boxes.empty());
}

void TestShowWindow::pollFollowsTheClip()
{
    TestUtil::BoxRecorder boxes;
    const QString clip = MediaFixtures::makeClip(FRun->path(QString()), "wav", 900);
    Dispatch([&] { PresentItem(MainForm->PresentTarget(), clip, false); });
    QTRY_VERIFY(Form4->MediaPlayer1()->Position() >= 300);
    // The first tick measures against the range the gauge had: 0 to 100.
    Form4->Timer1Timer(Form4->Timer1());
    QCOMPARE(Form4->Gauge1()->Progress(), 100);
    const int length = Form4->MediaPlayer1()->Length();
    QVERIFY(length >= 800 && length <= 1000);
    QCOMPARE(Form4->Gauge1()->MaxValue(), length);
    Form4->Timer1Timer(Form4->Timer1());
    QVERIFY(Form4->Gauge1()->Progress() >= 300);
    QCOMPARE(Form4->Gauge1()->PercentDone(), Form4->Gauge1()->Progress() * 100 / length);
    QVERIFY(boxes.boxes.empty());
}

void TestShowWindow::failedOpenKeepsTheGauge()
{
    TestUtil::BoxRecorder boxes;
    const QString clip = MediaFixtures::makeClip(FRun->path(QString()), "wav", 400);
    Dispatch([&] { PresentItem(MainForm->PresentTarget(), clip, false); });
    QTRY_VERIFY(Form4->MediaPlayer1()->Mode() != mpPlaying);
    Form4->Timer1Timer(Form4->Timer1());
    Form4->Timer1Timer(Form4->Timer1());
    const int progress = Form4->Gauge1()->Progress();
    const int max = Form4->Gauge1()->MaxValue();
    const QString bad = FRun->path("bad.mp3");
    TestUtil::writeFile(bad, QByteArray(2000, '\x01'));
    Dispatch([&] { PresentItem(MainForm->PresentTarget(), bad, false); });
    QCOMPARE(boxes.boxes.size(), size_t(1));
    Form4->Timer1Timer(Form4->Timer1());
    QCOMPARE(Form4->Gauge1()->Progress(), progress);
    QCOMPARE(Form4->Gauge1()->MaxValue(), max);
    // Closing the window then stops nothing and raises nothing.
    Form4->Close();
    QCOMPARE(boxes.boxes.size(), size_t(1));
}

void TestShowWindow::animationButtons()
{
    TestUtil::BoxRecorder boxes;
    presentGif(gif("a.gif"));
    QVERIFY(!Form4->GifImage()->Animating());
    const int interval = Form4->GifImage()->Interval();
    control<TBitBtn>("On2")->click();
    QVERIFY(Form4->GifImage()->Animating());
    QVERIFY(!control<TBitBtn>("On2")->isEnabled());
    QVERIFY(control<TBitBtn>("Off2")->isEnabled());
    control<TBitBtn>("Slower")->click();
    QCOMPARE(Form4->GifImage()->Interval(), 2 * interval);
    control<TBitBtn>("Off2")->click();
    QVERIFY(!Form4->GifImage()->Animating());
    QVERIFY(control<TBitBtn>("On2")->isEnabled());
    QVERIFY(!control<TBitBtn>("Off2")->isEnabled());
    // One pass: it stops on its own; the buttons keep their state.
    control<TBitBtn>("Once")->click();
    QVERIFY(Form4->GifImage()->Animating());
    QTRY_VERIFY(!Form4->GifImage()->Animating());
    QCOMPARE(Form4->GifImage()->CurrentImage(), 1);
    QVERIFY(control<TBitBtn>("On2")->isEnabled());
    QVERIFY(!control<TBitBtn>("Off2")->isEnabled());
    QVERIFY(boxes.boxes.empty());
}

void TestShowWindow::loadAfterOnStandsStill()
{
    presentGif(gif("a.gif"));
    control<TBitBtn>("On2")->click();
    presentGif(gif("b.gif"));
    QVERIFY(!Form4->GifImage()->Animating());
    QVERIFY(!control<TBitBtn>("On2")->isEnabled());
    control<TBitBtn>("Off2")->click();
    control<TBitBtn>("On2")->click();
    QVERIFY(Form4->GifImage()->Animating());
}

void TestShowWindow::hiddenGifKeepsAnimating()
{
    presentGif(gif("a.gif"));
    control<TBitBtn>("On2")->click();
    const QString picture = ShowTestUtil::makePicture(FRun->path("p.bmp"), QSize(8, 8));
    Dispatch([&] { PresentItem(MainForm->PresentTarget(), picture, false); });
    QVERIFY(!Form4->GifImage()->isVisibleTo(Form4));
    QVERIFY(Form4->GifImage()->Animating());
}

void TestShowWindow::commandButtons()
{
    TestUtil::BoxRecorder boxes;
    control<TSpeedButton>("SpeedButton1")->click();
    QCOMPARE(boxes.texts(), QStringList{"Заполните пожалуйста плей-лист"});

    const QString picture = ShowTestUtil::makePicture(FRun->path("p.bmp"), QSize(8, 8));
    FRun->setPlayList({picture});
    control<TSpeedButton>("SpeedButton1")->click();
    QVERIFY(MainForm->Timer1()->Enabled());
    ClipShowActive = true;
    control<TSpeedButton>("SpeedButton2")->click();
    QVERIFY(!MainForm->Timer1()->Enabled());
    QVERIFY(!ClipShowActive);
    QVERIFY(Form4->Visible());

    TForm *shown = nullptr;
    {
        TestUtil::ModalAnswers answers([&](TForm *form) {
            shown = form;
            return mrCancel;
        });
        control<TSpeedButton>("SpeedButton4")->click();
    }
    QCOMPARE(shown, static_cast<TForm *>(Form6));

    control<TSpeedButton>("SpeedButton3")->click();
    QVERIFY(!Form4->Visible());
    QCOMPARE(boxes.boxes.size(), size_t(1));
}

void TestShowWindow::closeStopsTheClip()
{
    TestUtil::BoxRecorder boxes;
    const QString clip = MediaFixtures::makeClip(FRun->path(QString()), "wav", 900);
    Dispatch([&] { PresentItem(MainForm->PresentTarget(), clip, false); });
    QCOMPARE(Form4->MediaPlayer1()->Mode(), mpPlaying);
    Form4->Close();
    QVERIFY(!Form4->Visible());
    QCOMPARE(Form4->MediaPlayer1()->Mode(), mpStopped);
    QVERIFY(boxes.boxes.empty());
}

QTEST_MAIN(TestShowWindow)
#include "tst_showwindow.moc"
