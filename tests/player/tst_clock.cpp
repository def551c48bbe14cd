// The clock: its geometry, ticks and hands, the digital time and the still picture.
#include <QtTest>

#include <QLabel>

#include "Clock.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "Main.h"
#include "PlayerTestUtil.h"
#include "TestUtil.h"

// A control of the main window by its design name.
template <class T>
T *control(const char *name)
{
    return TestUtil::Control<T>(MainForm, name);
}

// The geometry the main window's clock is drawn with: that of its 53 x 53 face image.
const TClockGeometry kGeometry = ClockGeometry(53, 53);

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void geometry_data();
    void geometry();
    void ticks_data();
    void ticks();
    void hands_data();
    void hands();
    void afternoonHoursLikeMorning();
    void timeText_data();
    void timeText();
    void components();
    void facePixels();
    void handsRedrawnOnTheirOwnImage();
    void handsShowOverTheFace();
    void switchToStillPictureAndBack();
    void statusLineOverClockAndPicture();

private:
    static QRgb pixel(TImage *image, int x, int y) { return image->Picture()->Bitmap()->Image().pixel(x, y) & 0xFFFFFF; }

    std::unique_ptr<PlayerTestUtil::Kestrova> FKestrova;
};

void TestClock::init()
{
    FKestrova = std::make_unique<PlayerTestUtil::Kestrova>();
}

void TestClock::cleanup()
{
    QLocale::setDefault(QLocale::c());
    FKestrova.reset();
}

void TestClock::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("expected"); // centre x, y, hour, minute, second, tick
    QTest::newRow("53 x 53") << QSize(53, 53) << QList<int>{26, 26, 13, 17, 20, 6};
    QTest::newRow("40 wide, any height") << QSize(40, 71) << QList<int>{20, 35, 10, 13, 16, 4};
    QTest::newRow("odd half") << QSize(31, 20) << QList<int>{15, 10, 7, 10, 12, 3};
    QTest::newRow("tiny") << QSize(1, 1) << QList<int>{0, 0, 0, 0, 0, 0};
}

void TestClock::geometry()
{
    QFETCH(QSize, size);
    QFETCH(QList<int>, expected);
    const TClockGeometry g = ClockGeometry(size.width(), size.height());
    QCOMPARE((QList<int>{g.CenterX, g.CenterY, g.HourLength, g.MinuteLength, g.SecondLength, g.TickLength}), expected);
    QCOMPARE(QSize(g.Width, g.Height), size);
}

void TestClock::ticks_data()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<QPoint>("inner");
    QTest::addColumn<QPoint>("outer");
    const int table[12][4] = {{26, 6, 26, 0},   {35, 9, 38, 4},   {43, 16, 48, 13}, {46, 26, 52, 26},
                              {43, 36, 48, 39}, {36, 43, 39, 48}, {26, 46, 26, 52}, {17, 43, 14, 48},
                              {9, 36, 4, 39},   {6, 26, 0, 26},   {9, 17, 4, 14},   {16, 9, 13, 4}};
    for (int i = 0; i < 12; ++i)
        QTest::addRow("%d", i * 5) << i * 5 << QPoint(table[i][0], table[i][1]) << QPoint(table[i][2], table[i][3]);
}

void TestClock::ticks()
{
    QFETCH(int, minute);
    QFETCH(QPoint, inner);
    QFETCH(QPoint, outer);
    const TClockGeometry g = ClockGeometry(53, 53);
    QCOMPARE(ClockTickPoint(g, minute, false), inner);
    QCOMPARE(ClockTickPoint(g, minute, true), outer);
}

void TestClock::hands_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QPoint>("hour");
    QTest::addColumn<QPoint>("minute");
    QTest::addColumn<QPoint>("second");
    QTest::newRow("midnight") << QTime(0, 0, 0) << QPoint(26, 13) << QPoint(26, 9) << QPoint(26, 6);
    QTest::newRow("noon") << QTime(12, 0, 0) << QPoint(26, 13) << QPoint(26, 9) << QPoint(26, 6);
    QTest::newRow("3:00") << QTime(3, 0, 0) << QPoint(39, 26) << QPoint(26, 9) << QPoint(26, 6);
    QTest::newRow("6:00") << QTime(6, 0, 0) << QPoint(26, 39) << QPoint(26, 9) << QPoint(26, 6);
    QTest::newRow("9:00") << QTime(9, 0, 0) << QPoint(13, 26) << QPoint(26, 9) << QPoint(26, 6);
    QTest::newRow("10:10:30") << QTime(10, 10, 30) << QPoint(16, 19) << QPoint(41, 19) << QPoint(26, 46);
    QTest::newRow("23:59:59") << QTime(23, 59, 59) << QPoint(26, 14) << QPoint(26, 10) << QPoint(24, 7);
    // Through the double the hand misses the 1 o'clock tick's inner end (35, 9) by one.
    QTest::newRow("0:00:05") << QTime(0, 0, 5) << QPoint(26, 13) << QPoint(26, 10) << QPoint(36, 9);
}

void TestClock::hands()
{
    QFETCH(QTime, time);
    QFETCH(QPoint, hour);
    QFETCH(QPoint, minute);
    QFETCH(QPoint, second);
    const TClockHands hands = ClockHandPoints(ClockGeometry(53, 53), time.hour(), time.minute(), time.second());
    QCOMPARE(hands.Hour, hour);
    QCOMPARE(hands.Minute, minute);
    QCOMPARE(hands.Second, second);
}

void TestClock::afternoonHoursLikeMorning()
{
    const TClockGeometry g = ClockGeometry(53, 53);
    for (int h = 1; h <= 11; ++h)
        for (int m : {0, 17, 59})
            QCOMPARE(ClockHandPoints(g, h + 12, m, 0).Hour, ClockHandPoints(g, h, m, 0).Hour);
}

void TestClock::timeText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("C") << QLocale::c() << QTime(9, 5, 3) << "09:05:03";
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << QTime(9, 5, 3) << "09:05:03";
    QTest::newRow("US") << QLocale(QLocale::English, QLocale::UnitedStates) << QTime(21, 5, 3) << "9:05:03 PM";
    // Quoted text stays.
    QTest::newRow("Canadian French") << QLocale(QLocale::French, QLocale::Canada) << QTime(9, 5, 3) << "09 h 05 min 03 s";
}

void TestClock::timeText()
{
    QFETCH(QLocale, locale);
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(LongTimeText(time), text);
    QLabel label;
    DrawClockHands(control<TImage>("SAMARA")->Canvas(), kGeometry, &label, QDateTime(QDate(2027, 1, 1), time));
    QCOMPARE(label.text(), text);
    QVERIFY(label.width() >= label.fontMetrics().horizontalAdvance(text));
}

void TestClock::components()
{
    for (TImage *image : {control<TImage>("Image1"), control<TImage>("SAMARA"), control<TImage>("ImageN")})
        QCOMPARE(image->geometry(), QRect(328, 4, 53, 53));
    QVERIFY(control<TImage>("Image1")->Transparent());
    QVERIFY(control<TImage>("SAMARA")->Transparent());
    QVERIFY(!control<TImage>("ImageN")->Transparent());
    QVERIFY(control<TImage>("ImageN")->Center());
    QVERIFY(control<TImage>("ImageN")->Proportional());
    QVERIFY(control<TImage>("ImageN")->isHidden());
    TPicture *still = control<TImage>("ImageN")->Picture();
    QCOMPARE(QSize(still->Width(), still->Height()), QSize(1024, 768));
    // Stacked face, hands, picture: later ones over earlier ones.
    const QObjectList order = control<QFrame>("ControlPanel")->children();
    QVERIFY(order.indexOf(control<TImage>("Image1")) < order.indexOf(control<TImage>("SAMARA")));
    QVERIFY(order.indexOf(control<TImage>("SAMARA")) < order.indexOf(control<TImage>("ImageN")));
    QCOMPARE(control<TImage>("SAMARA")->toolTip(), QStringLiteral("Часики..."));
    QCOMPARE(control<QLabel>("SAM")->toolTip(), QStringLiteral("Цифровые часы..."));
    QCOMPARE(control<QLabel>("SAM")->pos(), QPoint(332, 57));
    QVERIFY(control<QLabel>("SAM")->text() != QStringLiteral("SAM")); // the time, before the first showing
    QCOMPARE(MainForm->Clock()->Interval(), 1000);
    QVERIFY(MainForm->Clock()->Enabled());
}

void TestClock::facePixels()
{
    TImage *face = control<TImage>("Image1");
    const QRgb rim = 0xFEFFFF, fill = 0x000080, white = 0xFFFFFF;
    QCOMPARE(face->Picture()->Bitmap()->Width(), 53);
    QCOMPARE(face->Picture()->Bitmap()->TransparentColor() & 0xFFFFFF, white);
    for (int y = 0; y < 53; ++y)
        QCOMPARE(pixel(face, 0, y), white); // the left column stays unpainted
    QCOMPARE(pixel(face, 26, 1), rim);       // the rim at the top
    QCOMPARE(pixel(face, 20, 30), fill);     // inside
    QCOMPARE(pixel(face, 52, 52), white);    // outside the ellipse
    // Ticks from their inner point, the outer point left out.
    for (int y = 1; y <= 6; ++y)
        QCOMPARE(pixel(face, 26, y), rim);
    QCOMPARE(pixel(face, 26, 7), fill);
    for (int x = 46; x <= 51; ++x)
        QCOMPARE(pixel(face, x, 26), rim);
}

void TestClock::handsRedrawnOnTheirOwnImage()
{
    TImage *hands = control<TImage>("SAMARA");
    const QImage face = control<TImage>("Image1")->Picture()->Bitmap()->Image();
    QLabel *sam = control<QLabel>("SAM");
    DrawClockHands(hands->Canvas(), kGeometry, sam, QDateTime(QDate(2027, 1, 1), QTime(3, 0, 0)));
    QCOMPARE(pixel(hands, 34, 26), 0xFF0000u); // hour hand toward 3
    QCOMPARE(pixel(hands, 26, 7), 0xFFFF00u);  // second hand, over the minute hand
    QCOMPARE(pixel(hands, 26, 6), 0xFFFFFFu);  // its end pixel left out
    QCOMPARE(pixel(hands, 20, 30), 0xFFFFFFu); // the rest stays transparent
    DrawClockHands(hands->Canvas(), kGeometry, sam, QDateTime(QDate(2027, 1, 1), QTime(9, 0, 0)));
    QCOMPARE(pixel(hands, 34, 26), 0xFFFFFFu); // the old hand is gone
    QCOMPARE(pixel(hands, 18, 26), 0xFF0000u);
    QCOMPARE(sam->text(), QStringLiteral("09:00:00"));
    QCOMPARE(control<TImage>("Image1")->Picture()->Bitmap()->Image(), face); // the face is not redrawn
}

void TestClock::handsShowOverTheFace()
{
    MainForm->Show();
    DrawClockHands(control<TImage>("SAMARA")->Canvas(), kGeometry, control<QLabel>("SAM"),
                   QDateTime(QDate(2027, 1, 1), QTime(3, 0, 0)));
    const QImage shot = control<QFrame>("ControlPanel")->grab(QRect(328, 4, 53, 53)).toImage();
    QCOMPARE(shot.pixel(20, 30) & 0xFFFFFF, 0x000080u); // the face through the hands' white
    QCOMPARE(shot.pixel(34, 26) & 0xFFFFFF, 0xFF0000u); // the hour hand over it
    QCOMPARE(shot.pixel(26, 3) & 0xFFFFFF, 0xFEFFFFu);  // a tick
    // Outside the rim the panel shows.
    QCOMPARE(shot.pixel(0, 0), control<QFrame>("ControlPanel")->grab(QRect(2, 72, 1, 1)).toImage().pixel(0, 0));
}

void TestClock::switchToStillPictureAndBack()
{
    MainForm->Show();
    control<QAction>("N13")->trigger();
    QVERIFY(!control<QAction>("N13")->isChecked());
    QVERIFY(control<TImage>("SAMARA")->isHidden() && control<TImage>("Image1")->isHidden());
    QVERIFY(control<TImage>("ImageN")->isVisible());
    QVERIFY(control<QLabel>("SAM")->isVisible());
    // The label goes on with the clock off.
    control<QLabel>("SAM")->setText(QStringLiteral("x"));
    const QTime before = QTime::currentTime();
    MainForm->ClockTimer(MainForm->Clock());
    QVERIFY(QStringList({LongTimeText(before), LongTimeText(QTime::currentTime())}).contains(control<QLabel>("SAM")->text()));
    // On again: the hands are those of the last tick.
    const QImage hands = control<TImage>("SAMARA")->Picture()->Bitmap()->Image();
    control<QAction>("N13")->trigger();
    QVERIFY(control<QAction>("N13")->isChecked());
    QVERIFY(control<TImage>("SAMARA")->isVisible() && control<TImage>("Image1")->isVisible());
    QVERIFY(control<TImage>("ImageN")->isHidden());
    QCOMPARE(control<TImage>("SAMARA")->Picture()->Bitmap()->Image(), hands);
}

void TestClock::statusLineOverClockAndPicture()
{
    MainForm->Show();
    // The mouse over the clock's place, delivered as the system does: to the control
    // under it, then to its parents until one takes mouse moves.
    auto moveOverClock = [] {
        const QPoint at = control<TImage>("SAMARA")->geometry().center();
        QWidget *under = control<QFrame>("ControlPanel")->childAt(at);
        QVERIFY(under);
        const QPoint local = under->mapFrom(control<QFrame>("ControlPanel"), at);
        QMouseEvent move(QEvent::MouseMove, local, under->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(under, &move);
    };
    control<QLabel>("StatusLabel")->setText(QStringLiteral("Плей-лист программы"));
    moveOverClock();
    QCOMPARE(control<QLabel>("StatusLabel")->text(), QStringLiteral("Часы..."));
    control<QAction>("N13")->trigger();
    control<QLabel>("StatusLabel")->setText(QStringLiteral("Плей-лист программы"));
    moveOverClock();
    QCOMPARE(control<QLabel>("StatusLabel")->text(), QStringLiteral("Плей-лист программы"));
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
