// The animated cursor: its frames, its steps and the menu item that switches it.
#include <QtTest>

#include <QBitmap>

#include "ExtCtrls.h"
#include "Forms.h"
#include "Main.h"
#include "PlayerTestUtil.h"
#include "TestUtil.h"
#include "uNTCursor.h"

class TestCursor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frames();
    void tailSwings();
    void steps_data();
    void steps();
    void startsIdleWithNormalPointer();
    void menuItemStartsFirstFrameAfterOneInterval();
    void tickOverridesOtherCursors();

private:
    // A bitmap as 0 and 1 bytes, 1 for a set (black) bit.
    static QImage setBits(const QBitmap &b)
    {
        QImage image = b.toImage().convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.scanLine(y)[x] = image.scanLine(y)[x] < 128 ? 1 : 0;
        return image;
    }
    static bool at(const QImage &bits, int x, int y) { return bits.constScanLine(y)[x]; }
    static QImage bits(const QCursor &c) { return setBits(c.bitmap()); }
    static QImage mask(const QCursor &c) { return setBits(c.mask()); }

    std::unique_ptr<PlayerTestUtil::Kestrova> FKestrova;
};

void TestCursor::init()
{
    FKestrova = std::make_unique<PlayerTestUtil::Kestrova>();
}

void TestCursor::cleanup()
{
    // The screen object of the next test starts without the override this one left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    FKestrova.reset();
}

void TestCursor::frames()
{
    QList<QImage> distinct;
    for (int n = 1; n <= 12; ++n) {
        const QCursor frame = CursorFramePicture(n);
        QCOMPARE(frame.bitmap().size(), QSize(32, 32));
        QCOMPARE(frame.mask().size(), QSize(32, 32));
        QCOMPARE(frame.hotSpot(), QPoint(0, 0));
        // The tip is the hot spot: an opaque outline pixel; white inside the head.
        QVERIFY(at(mask(frame), 0, 0) && at(bits(frame), 0, 0));
        QVERIFY(at(mask(frame), 2, 6) && !at(bits(frame), 2, 6));
        QVERIFY(!at(mask(frame), 20, 5));
        if (!distinct.contains(bits(frame)))
            distinct << bits(frame);
    }
    QCOMPARE(distinct.size(), 7);
    for (auto [a, b] : {std::pair{7, 1}, {6, 2}, {5, 3}, {12, 8}, {11, 9}}) {
        QCOMPARE(bits(CursorFramePicture(a)), bits(CursorFramePicture(b)));
        QCOMPARE(mask(CursorFramePicture(a)), mask(CursorFramePicture(b)));
    }
}

void TestCursor::tailSwings()
{
    // Where the tail lies: the mean x of the pointer below the head, and its lowest row.
    auto tail = [](int n) {
        const QImage m = mask(CursorFramePicture(n));
        double sum = 0;
        int count = 0, lowest = 0, rightmost = 0;
        for (int y = 13; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (at(m, x, y)) {
                    sum += x;
                    ++count;
                    lowest = y;
                    rightmost = std::max(rightmost, x);
                }
        return std::tuple{sum / count, lowest, rightmost};
    };
    // Left of straight down, straight down, then ever further right, flat at frame 10.
    const int order[] = {4, 3, 2, 1, 8, 9};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QVERIFY2(std::get<0>(tail(order[i])) > std::get<0>(tail(order[i - 1])), qPrintable(QString::number(order[i])));
    QVERIFY(std::get<1>(tail(3)) >= 20);
    QVERIFY(std::get<1>(tail(10)) <= 16);
    QVERIFY(std::get<2>(tail(10)) > std::get<2>(tail(9)));
}

void TestCursor::steps_data()
{
    QTest::addColumn<QString>("script"); // + start(true), - start(false), t one tick
    QTest::addColumn<QList<int>>("shown"); // the screen's cursor after each tick
    QTest::addColumn<bool>("running");
    QTest::newRow("from rest, no end") << "+tttttttttttttt" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2} << true;
    QTest::newRow("stop at frame 1") << "+t-tttttttttttt" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0} << false;
    QTest::newRow("stop at frame 12") << "+tttttttttttt-t" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0} << false;
    QTest::newRow("stop before first tick") << "+-ttttttttttttt" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0} << false;
    QTest::newRow("stop withdrawn") << "+ttt-tt+tttttttttt" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3} << true;
    QTest::newRow("stop, start, stop") << "+ttt-t+t-tttttttt" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0} << false;
    QTest::newRow("start after the rest") << "+t-tttttttttttt+t" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1} << true;
    QTest::newRow("stop at rest") << "-" << QList<int>{} << false;
    QTest::newRow("start while running") << "+t+t" << QList<int>{1, 2} << true;
}

void TestCursor::steps()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, shown);
    QFETCH(bool, running);
    QList<int> seen;
    for (QChar c : script) {
        if (c == '+' || c == '-') {
            NTCursor->start(c == '+');
        } else {
            NTCursor->TimerTimer(NTCursor->Timer);
            seen << Screen->Cursor();
            QCOMPARE(CursorFrame, Screen->Cursor());
            // The frame registered in its slot is the one the whole program shows.
            if (CursorFrame)
                QCOMPARE(bits(*QGuiApplication::overrideCursor()), bits(CursorFramePicture(CursorFrame)));
            else
                QVERIFY(!QGuiApplication::overrideCursor());
        }
    }
    QCOMPARE(seen, shown);
    QCOMPARE(NTCursor->Timer->Enabled(), running);
    QCOMPARE(NTCursor->Timer->Interval(), 150);
}

void TestCursor::startsIdleWithNormalPointer()
{
    MainForm->Show();
    QVERIFY(!TestUtil::Control<QAction>(MainForm, "AnimateItem")->isChecked());
    QCOMPARE(Screen->Cursor(), int(crDefault));
    QCOMPARE(CursorFrame, 0);
    QVERIFY(CursorStopRequested);
    QVERIFY(!NTCursor->Timer->Enabled());
}

void TestCursor::menuItemStartsFirstFrameAfterOneInterval()
{
    MainForm->Show();
    QElapsedTimer clock;
    clock.start();
    TestUtil::Control<QAction>(MainForm, "AnimateItem")->trigger();
    QVERIFY(TestUtil::Control<QAction>(MainForm, "AnimateItem")->isChecked());
    QCOMPARE(Screen->Cursor(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(Screen->Cursor(), 1, 2000);
    QVERIFY2(clock.elapsed() >= 140, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(Screen->Cursor(), 2, 2000);

    TestUtil::Control<QAction>(MainForm, "AnimateItem")->trigger();
    QVERIFY(!TestUtil::Control<QAction>(MainForm, "AnimateItem")->isChecked());
    QVERIFY(CursorStopRequested);
    QVERIFY(NTCursor->Timer->Enabled());
}

void TestCursor::tickOverridesOtherCursors()
{
    NTCursor->start(true);
    NTCursor->TimerTimer(nullptr);
    Screen->SetCursor(crHourGlass);
    NTCursor->TimerTimer(nullptr);
    QCOMPARE(Screen->Cursor(), 2);
    Screen->SetCursor(crDefault);
    NTCursor->TimerTimer(nullptr);
    QCOMPARE(Screen->Cursor(), 3);
}

QTEST_MAIN(TestCursor)
#include "tst_cursor.moc"
