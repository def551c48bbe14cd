// The media player under a sound server: a private PulseAudio with a null sink that
// nothing records from.
#include <QtTest>

#include <QProcess>
#include <QStandardPaths>

#include "MPlayer.h"
#include "MediaFixtures.h"

class TestSoundServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void endNoticeWhenTheClipEnds_data();
    void endNoticeWhenTheClipEnds();

private:
    QStringList sinkInputs() const;

    QTemporaryDir FDir;
    QProcess FServer;
};

void TestSoundServer::initTestCase()
{
    QVERIFY(FDir.isValid());
    const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (server.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        QSKIP("PulseAudio is not installed");
    const QString socket = FDir.filePath(QStringLiteral("native"));
    QFile script(FDir.filePath(QStringLiteral("server.pa")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                                "load-module module-null-sink sink_name=silent\n"
                                "set-default-sink silent\n").arg(socket).toUtf8());
    script.close();
    // Everything of the server's own under the test's folder, so no other server is touched.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), FDir.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), FDir.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), FDir.filePath(QStringLiteral("state")));
    FServer.setProcessEnvironment(environment);
    FServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FServer.start(server, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                           QStringLiteral("--disallow-exit"), QStringLiteral("--log-level=error"),
                           QStringLiteral("-F"), script.fileName()});
    if (!FServer.waitForStarted(5000))
        QSKIP("PulseAudio does not start");
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(socket) && FServer.state() == QProcess::Running && waited.elapsed() < 10000)
        QTest::qWait(50);
    if (!QFile::exists(socket))
        QSKIP("PulseAudio does not start");
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
}

void TestSoundServer::cleanupTestCase()
{
    if (FServer.state() == QProcess::NotRunning)
        return;
    FServer.terminate();
    if (!FServer.waitForFinished(5000))
        FServer.kill();
    FServer.waitForFinished(5000);
}

QStringList TestSoundServer::sinkInputs() const
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    pactl.waitForFinished(5000);
    return QString::fromUtf8(pactl.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestSoundServer::endNoticeWhenTheClipEnds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("wav") << QStringLiteral("wav");
    QTest::newRow("avi") << QStringLiteral("avi");
}

// The first clip and the same clip played again (the server's sink then idles between).
void TestSoundServer::endNoticeWhenTheClipEnds()
{
    QFETCH(QString, kind);
    const int clipMs = 1500;
    TMediaPlayer player;
    player.FileName = MediaFixtures::makeClip(FDir.path(), kind, clipMs);
    QElapsedTimer clock;
    qint64 endedAfter = -1;
    player.OnNotify = [&](TObject *) {
        if (player.NotifyValue() == nvSuccessful)
            endedAfter = clock.elapsed();
    };
    for (int round = 0; round < 2; ++round) {
        player.Open();
        endedAfter = -1;
        clock.start();
        player.Play();
        QTRY_VERIFY(player.Position() > 200);
        QVERIFY2(!sinkInputs().isEmpty(), "the clip is not played through the sound server");
        QTRY_VERIFY_WITH_TIMEOUT(endedAfter >= 0, 10000);
        QVERIFY2(endedAfter >= clipMs - 100, qPrintable(QString::number(endedAfter)));
        QVERIFY2(endedAfter < clipMs + 1000, qPrintable(QString::number(endedAfter)));
    }
}

QTEST_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
