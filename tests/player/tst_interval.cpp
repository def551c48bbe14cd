// The interval dialog: the up-down and its edit, OK and Cancel, Enter and Esc.
#include <QtTest>

#include <QAccessible>
#include <QLineEdit>
#include <QLocale>

#include "Buttons.h"
#include "ComCtrls.h"
#include "Forms.h"
#include "Main.h"
#include "TestUtil.h"
#include "Unit6.h"

class TestInterval : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtThree();
    void okStoresThePosition_data();
    void okStoresThePosition();
    void groupedFromOneThousand_data();
    void groupedFromOneThousand();
    void arrowsStopAtTheEnds_data();
    void arrowsStopAtTheEnds();
    void cancelKeepsIntervalButDialogKeepsPosition();
    void keys_data();
    void keys();
    void enterOnFocusedCancelCancels();
    void okIsAnnouncedAsTheDefault();

private:
    // Opens the dialog modally; `act` works on it while it is shown.
    int open(const std::function<void()> &act);
    // The dialog's controls by their names in its design.
    QLineEdit *Edit1() const { return TestUtil::Control<QLineEdit>(FForm.get(), "Edit1"); }
    TUpDown *UpDown1() const { return TestUtil::Control<TUpDown>(FForm.get(), "UpDown1"); }
    TBitBtn *BitBtn1() const { return TestUtil::Control<TBitBtn>(FForm.get(), "BitBtn1"); }
    TBitBtn *BitBtn2() const { return TestUtil::Control<TBitBtn>(FForm.get(), "BitBtn2"); }

    std::unique_ptr<TApplication> FApp;
    std::unique_ptr<TForm6> FForm;
};

void TestInterval::init()
{
    FApp = std::make_unique<TApplication>();
    FApp->Title = QStringLiteral("Kestrova 2.0");
    FForm = std::make_unique<TForm6>();
    Form6 = FForm.get();
    SlideInterval = 3;
}

void TestInterval::cleanup()
{
    QLocale::setDefault(QLocale::c());
    Form6 = nullptr;
    FForm.reset();
    FApp.reset();
}

int TestInterval::open(const std::function<void()> &act)
{
    TestUtil::ModalAnswers answers([&](TForm *) {
        act();
        return mrNone;
    });
    return FForm->ShowModal();
}

void TestInterval::startsAtThree()
{
    QCOMPARE(UpDown1()->Position(), 3);
    QCOMPARE(Edit1()->text(), QStringLiteral("3"));
    QVERIFY(Edit1()->isReadOnly());
    QCOMPARE(UpDown1()->Min(), 0);
    QCOMPARE(UpDown1()->Max(), 10000);
    QCOMPARE(FForm->Caption(), QStringLiteral("Время ожидания:"));
    QCOMPARE(FForm->ClientWidth(), 273);
    QCOMPARE(FForm->ClientHeight(), 144);
}

void TestInterval::okStoresThePosition_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("unchanged 3") << 3;
    QTest::newRow("zero") << 0;
    QTest::newRow("one thousand") << 1000;
    QTest::newRow("the maximum") << 10000;
}

void TestInterval::okStoresThePosition()
{
    QFETCH(int, position);
    const int result = open([&] {
        UpDown1()->SetPosition(position);
        BitBtn1()->click();
    });
    QCOMPARE(result, mrOk);
    QCOMPARE(SlideInterval, position);
    QVERIFY(!FForm->Visible());
}

void TestInterval::groupedFromOneThousand_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("ru 999") << ru << 999 << QStringLiteral("999");
    QTest::newRow("ru 1000") << ru << 1000 << QStringLiteral("1") + ru.groupSeparator() + QStringLiteral("000");
    QTest::newRow("ru 10000") << ru << 10000 << QStringLiteral("10") + ru.groupSeparator() + QStringLiteral("000");
    QTest::newRow("us 1000") << us << 1000 << QStringLiteral("1,000");
}

void TestInterval::groupedFromOneThousand()
{
    QFETCH(QLocale, locale);
    QFETCH(int, position);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    UpDown1()->SetPosition(position);
    QCOMPARE(Edit1()->text(), text);
    // The number is stored, not its text.
    open([&] { BitBtn1()->click(); });
    QCOMPARE(SlideInterval, position);
}

void TestInterval::arrowsStopAtTheEnds_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("end");
    QTest::newRow("down from 3 stops at 0") << 3 << int(Qt::Key_Down) << 5 << 0;
    QTest::newRow("up from 9998 stops at 10000") << 9998 << int(Qt::Key_Up) << 4 << 10000;
    QTest::newRow("up from 3") << 3 << int(Qt::Key_Up) << 2 << 5;
}

void TestInterval::arrowsStopAtTheEnds()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(int, end);
    UpDown1()->SetPosition(start);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(Edit1(), Qt::Key(key));
    QCOMPARE(UpDown1()->Position(), end);
    UpDown1()->SetPosition(start);
    for (int i = 0; i < presses; ++i)
        UpDown1()->Click(key == Qt::Key_Up ? +1 : -1);
    QCOMPARE(UpDown1()->Position(), end);
}

void TestInterval::cancelKeepsIntervalButDialogKeepsPosition()
{
    const int result = open([&] {
        UpDown1()->SetPosition(20);
        BitBtn2()->click();
    });
    QCOMPARE(result, mrCancel);
    QCOMPARE(SlideInterval, 3);
    int shown = -1;
    open([&] {
        shown = UpDown1()->Position();
        FForm->Close(); // the title bar's close button
    });
    QCOMPARE(shown, 20);
    QCOMPARE(Edit1()->text(), QStringLiteral("20"));
    QCOMPARE(SlideInterval, 3);
}

void TestInterval::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("stored");
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << int(mrOk) << 7;
    QTest::newRow("keypad Enter is OK") << int(Qt::Key_Enter) << int(mrOk) << 7;
    QTest::newRow("Esc is Cancel") << int(Qt::Key_Escape) << int(mrCancel) << 3;
}

void TestInterval::keys()
{
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(int, stored);
    int closedBy = mrNone;
    const int answer = open([&] {
        Edit1()->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(Edit1(), Qt::Key_Up);
        QTest::keyClick(Edit1(), Qt::Key(key));
        closedBy = FForm->ModalResult();
    });
    QCOMPARE(closedBy, result);
    QCOMPARE(answer, result);
    QCOMPARE(SlideInterval, stored);
}

void TestInterval::enterOnFocusedCancelCancels()
{
    const int answer = open([&] {
        UpDown1()->SetPosition(9);
        BitBtn2()->setFocus();
        QTest::keyClick(BitBtn2(), Qt::Key_Return);
        QCOMPARE(FForm->ModalResult(), int(mrCancel));
    });
    QCOMPARE(answer, mrCancel);
    QCOMPARE(SlideInterval, 3);
}

void TestInterval::okIsAnnouncedAsTheDefault()
{
    // Screen readers and the style learn of the default button from its state.
    QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(BitBtn1());
    QAccessibleInterface *cancel = QAccessible::queryAccessibleInterface(BitBtn2());
    QVERIFY(ok && cancel);
    QVERIFY(ok->state().defaultButton);
    QVERIFY(!cancel->state().defaultButton);
}

QTEST_MAIN(TestInterval)
#include "tst_interval.moc"
