// The media player: opening, notices, position, video frames, buttons and the wave volume.
#include <QtTest>

#include <QToolButton>

#include <gst/gst.h>

#include "MMSystem.h"
#include "MPlayer.h"
#include "MediaFixtures.h"
#include "SysUtils.h"

Q_DECLARE_METATYPE(TMPNotifyValues)

namespace {

// Clips are short so that the whole program runs in a few seconds.
constexpr int clipMs = 250;

// Every notice with the value it carried, in order of arrival.
struct NoticeLog
{
    explicit NoticeLog(TMediaPlayer &player)
    {
        player.OnNotify = [this, &player](TObject *sender) {
            QCOMPARE_EQ(sender, &player);
            values.push_back(player.NotifyValue());
        };
    }
    std::vector<TMPNotifyValues> values;
};

QString openError(TMediaPlayer &player)
{
    try {
        player.Open();
    } catch (const EMCIDeviceError &e) {
        return e.Message();
    }
    return QString();
}

}

class TestMPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openErrors_data();
    void openErrors();
    void playEndsWithSuccess_data();
    void playEndsWithSuccess();
    void interruptedPlayNotices_data();
    void interruptedPlayNotices();
    void noticeIsALaterEvent();
    void playAgainAfterEnd();
    void noAutoRewindAtEnd();
    void positionAndLength();
    void mpegPositionStartsNearZero();
    void videoFrameInDisplay();
    void audioHasNoDisplayRect();
    void framesLeaveTheStackingAlone();
    void busyLoopGetsOneFrameNotice();
    void destroyedWhileVideoPlays();
    void nothingOfAClipOutlivesThePlayer();
    void buttonsFollowMode();
    void buttonsRunCommands();
    void volumeWords_data();
    void volumeWords();
    void volumeCaps();

private:
    QTemporaryDir FDir;
    QString FWav;
};

void TestMPlayer::initTestCase()
{
    QVERIFY(FDir.isValid());
    FWav = MediaFixtures::makeClip(FDir.path(), QStringLiteral("wav"), clipMs);
    // GStreamer's leak tracer follows the bus messages from the first player on (the
    // clips above are made in other processes, without it).
    qputenv("GST_TRACERS", "leaks(filters=GstMessage)");
    TMediaPlayer first;
    qunsetenv("GST_TRACERS");
}

void TestMPlayer::openErrors_data()
{
    QTest::addColumn<QByteArray>("content");   // null: no file; "/": a folder
    QTest::addColumn<QString>("text");         // %1: the path
    QByteArray binary(4000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) >> 3);
    QTest::newRow("missing file") << QByteArray() << QStringLiteral("Resource not found.");
    QTest::newRow("binary junk") << binary << QStringLiteral("Could not determine type of stream.");
    QTest::newRow("text") << QByteArray(4000, 'x') << QStringLiteral("This appears to be a text file");
    QTest::newRow("empty file") << QByteArray("") << QStringLiteral("Stream contains no data.");
    QTest::newRow("folder") << QByteArray("/") << QStringLiteral("\"%1\" is a directory.");
}

void TestMPlayer::openErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    const QString path = FDir.filePath(QStringLiteral("bad-%1.wav").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    if (content == "/") {
        QVERIFY(QDir().mkpath(path));
    } else if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TMediaPlayer player;
    NoticeLog log(player);
    player.FileName = path;
    QCOMPARE(openError(player), text.contains(QLatin1String("%1")) ? text.arg(path) : text);
    QVERIFY(!player.IsOpen());
    QCOMPARE(player.Mode(), mpNotReady);
    QCOMPARE(player.Length(), 0);
    // A failed open leaves the player usable for the next clip.
    player.FileName = FWav;
    player.Open();
    QCOMPARE(player.Mode(), mpStopped);
    QVERIFY(log.values.empty());
}

void TestMPlayer::playEndsWithSuccess_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("video");
    QTest::newRow("wav") << QStringLiteral("wav") << false;
    QTest::newRow("mp3") << QStringLiteral("mp3") << false;
    QTest::newRow("mid") << QStringLiteral("mid") << false;
    QTest::newRow("avi") << QStringLiteral("avi") << true;
    QTest::newRow("mpeg") << QStringLiteral("mpeg") << true;
}

void TestMPlayer::playEndsWithSuccess()
{
    QFETCH(QString, kind);
    QFETCH(bool, video);
    TMediaPlayer player;
    NoticeLog log(player);
    player.FileName = MediaFixtures::makeClip(FDir.path(), kind, clipMs);
    player.Open();
    QCOMPARE(player.HasVideo(), video);
    // MPEG program streams report a short duration until the end has been seen.
    if (kind != QLatin1String("mpeg"))
        QVERIFY2(qAbs(player.Length() - clipMs) < 120, qPrintable(QString::number(player.Length())));
    QElapsedTimer clock;
    clock.start();
    player.Play();
    QCOMPARE(player.Mode(), mpPlaying);
    QTRY_COMPARE_WITH_TIMEOUT(log.values.size(), size_t(1), 5000);
    // The clip plays in real time even without a sound device.
    QVERIFY2(clock.elapsed() >= clipMs * 3 / 4, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(log.values.front(), nvSuccessful);
    QCOMPARE(player.Mode(), mpStopped);
    QVERIFY2(qAbs(player.Length() - clipMs) < 120, qPrintable(QString::number(player.Length())));
    QCOMPARE(player.Position(), player.Length());
    QTest::qWait(100);
    QCOMPARE(log.values.size(), size_t(1));
}

void TestMPlayer::interruptedPlayNotices_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<TMPNotifyValues>("notice");
    QTest::addColumn<TMPModes>("mode");
    QTest::newRow("stop") << QStringLiteral("stop") << nvAborted << mpStopped;
    QTest::newRow("pause") << QStringLiteral("pause") << nvAborted << mpPaused;
    QTest::newRow("close") << QStringLiteral("close") << nvAborted << mpNotReady;
    QTest::newRow("open again") << QStringLiteral("open") << nvAborted << mpStopped;
    QTest::newRow("seek") << QStringLiteral("seek") << nvAborted << mpStopped;
    QTest::newRow("play again") << QStringLiteral("play") << nvSuperseded << mpPlaying;
}

void TestMPlayer::interruptedPlayNotices()
{
    QFETCH(QString, command);
    QFETCH(TMPNotifyValues, notice);
    QFETCH(TMPModes, mode);
    TMediaPlayer player;
    NoticeLog log(player);
    player.FileName = FWav;
    player.Open();
    player.Play();
    QTest::qWait(clipMs / 3);
    if (command == QLatin1String("stop"))
        player.Stop();
    else if (command == QLatin1String("pause"))
        player.Pause();
    else if (command == QLatin1String("close"))
        player.Close();
    else if (command == QLatin1String("open"))
        player.Open();
    else if (command == QLatin1String("seek"))
        player.SetPosition(50);
    else
        player.Play();
    QCOMPARE(player.Mode(), mode);
    QTRY_COMPARE(log.values.size(), size_t(1));
    QCOMPARE(log.values.front(), notice);
    // Past the clip's end: no success for the interrupted play; a new play ends normally.
    QTest::qWait(clipMs + 150);
    const std::vector<TMPNotifyValues> expected = command == QLatin1String("play")
        ? std::vector<TMPNotifyValues> {nvSuperseded, nvSuccessful}
        : std::vector<TMPNotifyValues> {notice};
    QCOMPARE(log.values, expected);
}

void TestMPlayer::noticeIsALaterEvent()
{
    TMediaPlayer player;
    NoticeLog log(player);
    player.FileName = FWav;
    player.Open();
    player.Play();
    player.Stop();
    QVERIFY(log.values.empty());
    QTRY_COMPARE(log.values.size(), size_t(1));

    // Without Notify nothing is reported, neither the end nor an interruption.
    player.Notify = false;
    player.Play();
    QTest::qWait(clipMs + 150);
    player.Play();
    player.Stop();
    QTest::qWait(50);
    QCOMPARE(log.values.size(), size_t(1));
}

void TestMPlayer::playAgainAfterEnd()
{
    TMediaPlayer player;
    NoticeLog log(player);
    player.FileName = FWav;
    player.Open();
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(log.values.size(), size_t(1), 5000);
    QCOMPARE(player.Position(), player.Length());
    QElapsedTimer clock;
    clock.start();
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(log.values.size(), size_t(2), 5000);
    QVERIFY2(clock.elapsed() >= clipMs * 3 / 4, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(log.values, (std::vector<TMPNotifyValues> {nvSuccessful, nvSuccessful}));
}

void TestMPlayer::noAutoRewindAtEnd()
{
    TMediaPlayer player;
    NoticeLog log(player);
    player.AutoRewind = false;
    player.FileName = FWav;
    player.Open();
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(log.values.size(), size_t(1), 5000);
    // Playing from the end completes at once; a rewound clip plays in full again.
    player.Play();
    QCOMPARE(log.values.size(), size_t(1));
    QTRY_COMPARE_WITH_TIMEOUT(log.values.size(), size_t(2), 100);
    player.Previous();
    QCOMPARE(player.Position(), 0);
    QElapsedTimer clock;
    clock.start();
    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(log.values.size(), size_t(3), 5000);
    QVERIFY(clock.elapsed() >= clipMs * 3 / 4);
    QCOMPARE(log.values, (std::vector<TMPNotifyValues> {nvSuccessful, nvSuccessful, nvSuccessful}));
}

void TestMPlayer::positionAndLength()
{
    TMediaPlayer player;
    QCOMPARE(player.Position(), 0);
    QCOMPARE(player.Length(), 0);
    player.FileName = MediaFixtures::makeClip(FDir.path(), QStringLiteral("wav"), 1000);
    player.Open();
    QCOMPARE(player.Length(), 1000);
    QCOMPARE(player.Position(), 0);
    player.Play();
    QTRY_VERIFY(player.Position() >= 200);
    player.Stop();
    QCOMPARE(player.Position(), 0);
    player.SetPosition(600);
    QCOMPARE(player.Position(), 600);
    player.Step();
    QCOMPARE(player.Position(), 700);
    player.Back();
    player.Back();
    QCOMPARE(player.Position(), 500);
    player.SetPosition(5000);
    QCOMPARE(player.Position(), 1000);
    player.Close();
    QCOMPARE(player.Position(), 0);
    QCOMPARE(player.Length(), 0);
    QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, player.Play());
}

void TestMPlayer::mpegPositionStartsNearZero()
{
    TMediaPlayer player;
    NoticeLog log(player);
    player.FileName = MediaFixtures::makeClip(FDir.path(), QStringLiteral("mpeg"), 400);
    player.Open();
    // The stream's clock starts near half a second; the clip's position starts at 0.
    QCOMPARE(player.Position(), 0);
    QElapsedTimer clock;
    clock.start();
    player.Play();
    QTest::qWait(200);
    const int position = player.Position();
    QVERIFY2(position <= clock.elapsed() + 40 && position >= 100, qPrintable(QString::number(position)));
    QTRY_COMPARE_WITH_TIMEOUT(log.values.size(), size_t(1), 5000);
    player.Stop();
    QCOMPARE(player.Position(), 0);
}

void TestMPlayer::videoFrameInDisplay()
{
    QWidget display;
    display.resize(300, 200);
    display.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    display.setPalette(palette);
    display.show();
    TMediaPlayer player;
    player.SetDisplay(&display);
    QCOMPARE(player.Display(), &display);
    player.FileName = MediaFixtures::makeClip(FDir.path(), QStringLiteral("avi"), clipMs);
    player.Open();
    QCOMPARE(player.DisplayRect(), QRect(0, 0, 160, 120));
    // The paused first frame shows (the test pattern's white bar at the top left), only
    // inside the natural rectangle.
    QTRY_COMPARE(display.grab().toImage().pixelColor(5, 5).lightness() > 150, true);
    QImage shot = display.grab().toImage();
    QCOMPARE(shot.pixelColor(250, 150), QColor(Qt::black));

    // An audio clip opened next clears the picture.
    player.FileName = FWav;
    player.Open();
    QTRY_COMPARE(display.grab().toImage().pixelColor(5, 5), QColor(Qt::black));
}

void TestMPlayer::audioHasNoDisplayRect()
{
    TMediaPlayer player;
    player.FileName = FWav;
    player.Open();
    QVERIFY(!player.HasVideo());
    QVERIFY(player.DisplayRect().isEmpty());
}

// Opening a video shows its view; a widget the display's owner raises over it later
// stays on top while frames keep coming.
void TestMPlayer::framesLeaveTheStackingAlone()
{
    QWidget display;
    display.resize(300, 200);
    display.show();
    auto *cover = new QWidget(&display);
    cover->setGeometry(display.rect());
    cover->setAutoFillBackground(true);
    QPalette red;
    red.setColor(QPalette::Window, Qt::red);
    cover->setPalette(red);
    cover->show();
    TMediaPlayer player;
    player.SetDisplay(&display);
    player.FileName = MediaFixtures::makeClip(FDir.path(), QStringLiteral("avi"), 2000);
    player.Open();
    QVERIFY(display.grab().toImage().pixelColor(5, 5) != QColor(Qt::red));
    player.Play();
    QTRY_VERIFY(player.Position() > 100);
    cover->raise();
    const int raisedAt = player.Position();
    QTRY_VERIFY(player.Position() > raisedAt + 300);
    QCoreApplication::processEvents();
    QCOMPARE(display.grab().toImage().pixelColor(5, 5), QColor(Qt::red));
}

namespace {

// Counts the queued calls delivered to an object.
struct QueuedCallCounter : QObject
{
    int calls = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
};

}

// Frames that come while the GUI thread is busy leave one notice to serve, not one each.
void TestMPlayer::busyLoopGetsOneFrameNotice()
{
    QWidget display;
    display.resize(160, 120);
    display.show();
    TMediaPlayer player;
    player.SetDisplay(&display);
    player.FileName = MediaFixtures::makeClip(FDir.path(), QStringLiteral("avi"), 2000);
    player.Open();
    QueuedCallCounter counter;
    player.installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.calls = 0;
    player.Play();
    QThread::msleep(600);   // about 15 frames at 25 a second
    QCoreApplication::processEvents();
    QVERIFY2(counter.calls <= 2, qPrintable(QString::number(counter.calls)));
    player.removeEventFilter(&counter);
}

// The streaming threads are gone with the player; its view leaves the display.
void TestMPlayer::destroyedWhileVideoPlays()
{
    QWidget display;
    display.resize(160, 120);
    display.show();
    auto player = std::make_unique<TMediaPlayer>();
    player->SetDisplay(&display);
    player->FileName = MediaFixtures::makeClip(FDir.path(), QStringLiteral("avi"), 2000);
    NoticeLog log(*player);
    player->Open();
    player->Play();
    QTRY_VERIFY(player->Position() > 200);
    const int children = int(display.children().size());
    player.reset();
    QTest::qWait(200);
    QCOMPARE(log.values, std::vector<TMPNotifyValues>());
    QCOMPARE(int(display.children().size()), children - 1);
}

// Every bus message holds its source element: none may stay behind once the players that
// played clips are gone.
void TestMPlayer::nothingOfAClipOutlivesThePlayer()
{
    GstTracer *leaks = nullptr;
    GList *tracers = gst_tracing_get_active_tracers();
    for (GList *t = tracers; t; t = t->next)
        if (!leaks && g_strcmp0(G_OBJECT_TYPE_NAME(t->data), "GstLeaksTracer") == 0)
            leaks = GST_TRACER(gst_object_ref(t->data));
    g_list_free_full(tracers, gst_object_unref);
    if (!leaks)
        QSKIP("GStreamer's leak tracer is not installed");
    {
        TMediaPlayer player;
        NoticeLog log(player);
        player.FileName = MediaFixtures::makeClip(FDir.path(), QStringLiteral("avi"), clipMs);
        player.Open();
        player.Play();
        QTRY_COMPARE_WITH_TIMEOUT(log.values, std::vector<TMPNotifyValues>({nvSuccessful}), 5000);
    }
    GstStructure *live = nullptr;
    g_signal_emit_by_name(leaks, "get-live-objects", &live);
    gst_object_unref(leaks);
    QVERIFY(live);
    const GValue *list = gst_structure_get_value(live, "live-objects-list");
    const guint count = list ? gst_value_list_get_size(list) : 0;
    gst_structure_free(live);
    QCOMPARE(count, 0u);
}

void TestMPlayer::buttonsFollowMode()
{
    TMediaPlayer player;
    player.SetVisibleButtons({btPlay, btPause, btStop, btNext, btPrev, btStep, btBack});
    QCOMPARE(player.size(), QSize(197, 29));
    player.show();
    QVERIFY(!player.Button(btRecord)->isVisible());
    QVERIFY(!player.Button(btEject)->isVisible());
    auto enabled = [&player] {
        QString flags;
        for (TMPBtnType b : {btPlay, btPause, btStop, btNext, btPrev, btStep, btBack})
            flags += player.Button(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    };
    QCOMPARE(enabled(), QStringLiteral("0000000"));
    player.FileName = FWav;
    player.Open();
    QCOMPARE(enabled(), QStringLiteral("1001111"));
    player.Play();
    QCOMPARE(enabled(), QStringLiteral("0111111"));
    player.Pause();
    QCOMPARE(enabled(), QStringLiteral("1111111"));
    player.Close();
    QCOMPARE(enabled(), QStringLiteral("0000000"));
    // The visible buttons share the strip's width.
    const int right = player.Button(btBack)->geometry().right();
    QCOMPARE(right, 196);
    QVERIFY(player.Button(btPlay)->width() >= 26);
    player.grab().save(QDir::temp().filePath(QStringLiteral("kestrova-mplayer-strip.png")));
}

void TestMPlayer::buttonsRunCommands()
{
    TMediaPlayer player;
    NoticeLog log(player);
    player.show();
    player.FileName = FWav;
    player.Open();
    QTest::mouseClick(player.Button(btPlay), Qt::LeftButton);
    QCOMPARE(player.Mode(), mpPlaying);
    QTest::mouseClick(player.Button(btPause), Qt::LeftButton);
    QCOMPARE(player.Mode(), mpPaused);
    QTest::mouseClick(player.Button(btPause), Qt::LeftButton);
    QCOMPARE(player.Mode(), mpPlaying);
    QTest::mouseClick(player.Button(btStop), Qt::LeftButton);
    QCOMPARE(player.Mode(), mpStopped);
    QTest::mouseClick(player.Button(btNext), Qt::LeftButton);
    QCOMPARE(player.Position(), player.Length());
    QTest::mouseClick(player.Button(btPrev), Qt::LeftButton);
    QCOMPARE(player.Position(), 0);
    QTest::mouseClick(player.Button(btStep), Qt::LeftButton);
    QCOMPARE(player.Position(), player.Frames());
    QTest::mouseClick(player.Button(btBack), Qt::LeftButton);
    QCOMPARE(player.Position(), 0);
    QTRY_COMPARE(log.values, (std::vector<TMPNotifyValues> {nvAborted, nvAborted}));
}

void TestMPlayer::volumeWords_data()
{
    QTest::addColumn<unsigned>("volume");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::newRow("silence") << 0u << 0.0 << 0.0;
    QTest::newRow("full") << 0xFFFFFFFFu << 1.0 << 1.0;
    QTest::newRow("left only") << 0x0000FFFFu << 1.0 << 0.0;
    QTest::newRow("right only") << 0xFFFF0000u << 0.0 << 1.0;
    QTest::newRow("100 of 100") << 0xFFDCFFDCu << 65500 / 65535.0 << 65500 / 65535.0;
    QTest::newRow("left 60 right 50") << ((50u * 655u) << 16 | 60u * 655u) << 60 * 655 / 65535.0 << 50 * 655 / 65535.0;
    QTest::newRow("left 0 right 37") << ((37u * 655u) << 16) << 0.0 << 37 * 655 / 65535.0;
}

void TestMPlayer::volumeWords()
{
    QFETCH(unsigned, volume);
    QFETCH(double, left);
    QFETCH(double, right);
    auto *mapper = reinterpret_cast<void *>(std::uintptr_t(WAVE_MAPPER));
    QCOMPARE(waveOutSetVolume(mapper, volume), unsigned(MMSYSERR_NOERROR));
    unsigned read = 0;
    QCOMPARE(waveOutGetVolume(mapper, &read), unsigned(MMSYSERR_NOERROR));
    QCOMPARE(read, volume);
    double l = -1, r = -1;
    MMSystem::Gains(l, r);
    QCOMPARE(l, left);
    QCOMPARE(r, right);
    // The open clip and a player made later both play at that volume.
    auto applied = [](const TMediaPlayer &player, double expectedLeft, double expectedRight) {
        double l = -1, r = -1;
        player.AppliedGains(l, r);
        return qAbs(l - expectedLeft) < 1e-4 && qAbs(r - expectedRight) < 1e-4;
    };
    TMediaPlayer before;
    before.FileName = FWav;
    before.Open();
    waveOutSetVolume(mapper, 0x80008000u);
    QVERIFY(applied(before, 0x8000 / 65535.0, 0x8000 / 65535.0));
    QCOMPARE(waveOutSetVolume(mapper, volume), unsigned(MMSYSERR_NOERROR));
    QVERIFY(applied(before, left, right));
    TMediaPlayer later;
    later.FileName = FWav;
    later.Open();
    QVERIFY(applied(later, left, right));
    waveOutSetVolume(mapper, 0xFFFFFFFFu);
}

void TestMPlayer::volumeCaps()
{
    QCOMPARE(waveOutGetNumDevs(), 1u);
    WAVEOUTCAPSA caps;
    QCOMPARE(sizeof(WAVEOUTCAPSA), size_t(52));
    QCOMPARE(waveOutGetDevCapsA(WAVE_MAPPER, &caps, 52), unsigned(MMSYSERR_NOERROR));
    QCOMPARE(caps.dwSupport & (WAVECAPS_VOLUME | WAVECAPS_LRVOLUME), unsigned(WAVECAPS_VOLUME | WAVECAPS_LRVOLUME));
    QCOMPARE(waveOutGetDevCapsA(WAVE_MAPPER, &caps, 4), unsigned(MMSYSERR_INVALPARAM));
    QCOMPARE(waveOutGetDevCapsA(7, &caps, 52), unsigned(MMSYSERR_BADDEVICEID));
    QCOMPARE(waveOutGetVolume(reinterpret_cast<void *>(std::uintptr_t(0x1234)), &caps.dwSupport),
             unsigned(MMSYSERR_INVALHANDLE));
}

QTEST_MAIN(TestMPlayer)
#include "tst_mplayer.moc"
