// Track bar, progress bar, up-down and gauge.
#include <QtTest>

#include <QLineEdit>

#include "ComCtrls.h"
#include "Gauges.h"

class TestComCtrls : public QObject
{
    Q_OBJECT

private slots:
    void gaugePercent_data();
    void gaugePercent();
    void gaugeMaximumPullsProgress();
    void trackBarChangesOnlyOnRealChange();
    void trackBarUserNotices_data();
    void trackBarUserNotices();
    void progressBarClamps();
    void upDownWrap_data();
    void upDownWrap();
    void upDownWritesItsEdit();
};

void TestComCtrls::gaugePercent_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("percent");
    QTest::newRow("half") << 100 << 50 << 50;
    QTest::newRow("truncated, not rounded") << 3 << 2 << 66;
    QTest::newRow("empty range is 0 %") << 0 << 0 << 0;
    QTest::newRow("clamped to the maximum") << 200 << 500 << 100;
    QTest::newRow("clamped to the minimum") << 200 << -5 << 0;
    // A long clip in milliseconds: no overflow in progress x 100.
    QTest::newRow("large") << 2000000000 << 1999999999 << 99;
}

void TestComCtrls::gaugePercent()
{
    QFETCH(int, max);
    QFETCH(int, progress);
    QFETCH(int, percent);
    TGauge gauge;
    gauge.SetMaxValue(max);
    gauge.SetProgress(progress);
    QCOMPARE(gauge.PercentDone(), percent);
    QCOMPARE(gauge.Progress(), std::clamp(progress, 0, max));
}

void TestComCtrls::gaugeMaximumPullsProgress()
{
    TGauge gauge;
    gauge.SetProgress(80);
    gauge.SetMaxValue(30);
    QCOMPARE(gauge.Progress(), 30);
    gauge.SetMaxValue(-4);
    QCOMPARE(gauge.MaxValue(), 0);
    QCOMPARE(gauge.Progress(), 0);
    QCOMPARE(gauge.PercentDone(), 0);
}

void TestComCtrls::trackBarChangesOnlyOnRealChange()
{
    TTrackBar bar;
    bar.SetMax(100);
    QSignalSpy changes(&bar, &TTrackBar::Change);
    bar.SetPosition(0);
    QCOMPARE(changes.size(), 0);
    bar.SetPosition(40);
    bar.SetPosition(40);
    QCOMPARE(changes.size(), 1);
    bar.SetPosition(300);
    QCOMPARE(bar.Position(), 100);
    bar.SetPosition(101);
    QCOMPARE(changes.size(), 2);
    bar.SetPosition(-1);
    QCOMPARE(bar.Position(), 0);
    QCOMPARE(changes.size(), 3);
}

void TestComCtrls::trackBarUserNotices_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("end");
    QTest::newRow("right moves") << 50 << int(Qt::Key_Right) << 51;
    QTest::newRow("end moves") << 50 << int(Qt::Key_End) << 100;
    QTest::newRow("end at the end stays") << 100 << int(Qt::Key_End) << 100;
    QTest::newRow("left at 0 stays") << 0 << int(Qt::Key_Left) << 0;
}

// Each key is one notice, moved or not.
void TestComCtrls::trackBarUserNotices()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, end);
    TTrackBar bar;
    bar.SetMax(100);
    bar.SetPosition(start);
    QSignalSpy changes(&bar, &TTrackBar::Change);
    QTest::keyClick(&bar, Qt::Key(key));
    QCOMPARE(bar.Position(), end);
    QCOMPARE(changes.size(), 1);
    QTest::keyClick(&bar, Qt::Key_A);
    QCOMPARE(changes.size(), 1);
}

void TestComCtrls::progressBarClamps()
{
    TProgressBar bar;
    QCOMPARE(bar.Position(), 0);
    bar.SetPosition(150);
    QCOMPARE(bar.Position(), 100);
    bar.SetPosition(-3);
    QCOMPARE(bar.Position(), 0);
}

void TestComCtrls::upDownWrap_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("end");
    QTest::newRow("stops at max") << false << 10 << +1 << 10;
    QTest::newRow("stops at min") << false << 0 << -1 << 0;
    QTest::newRow("wraps to min") << true << 10 << +1 << 0;
    QTest::newRow("wraps to max") << true << 0 << -1 << 10;
}

void TestComCtrls::upDownWrap()
{
    QFETCH(bool, wrap);
    QFETCH(int, start);
    QFETCH(int, direction);
    QFETCH(int, end);
    TUpDown upDown;
    upDown.SetMax(10);
    upDown.SetWrap(wrap);
    upDown.SetPosition(start);
    upDown.Click(direction);
    QCOMPARE(upDown.Position(), end);
}

void TestComCtrls::upDownWritesItsEdit()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QLineEdit edit;
    TUpDown upDown;
    upDown.SetMax(100000);
    upDown.SetAssociate(&edit);
    upDown.SetPosition(12345);
    QCOMPARE(edit.text(), QStringLiteral("12.345"));
    upDown.SetThousands(false);
    QCOMPARE(edit.text(), QStringLiteral("12345"));
    upDown.SetArrowKeys(false);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(upDown.Position(), 12345);
    upDown.SetArrowKeys(true);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.text(), QStringLiteral("12346"));
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(TestComCtrls)
#include "tst_comctrls.moc"
