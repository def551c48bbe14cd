// The spin edit: text kept as typed, read as an integer, brought into range on leaving.
#include <QtTest>

#include <QLineEdit>

#include "Spin.h"

class TestSpin : public QObject
{
    Q_OBJECT

private slots:
    void readsTheText_data();
    void readsTheText();
    void stepsFromWhatIsTyped_data();
    void stepsFromWhatIsTyped();
    void arrowsStopAtTheBounds();
};

void TestSpin::readsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("fixed"); // after the field loses the focus
    QTest::newRow("inside") << "7" << 7 << "7";
    QTest::newRow("above") << "25" << 25 << "20";
    QTest::newRow("below") << "1" << 1 << "5";
    QTest::newRow("empty is MinValue") << "" << 5 << "5";
    QTest::newRow("lone minus is MinValue") << "-" << 5 << "5";
    QTest::newRow("pasted letters are MinValue") << "abc" << 5 << "5";
    QTest::newRow("beyond 32 bits") << "123456789012" << INT_MAX << "20";
}

void TestSpin::readsTheText()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, fixed);
    QWidget window;
    auto *spin = new TSpinEdit(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    spin->SetMinValue(5);
    spin->SetMaxValue(20);
    window.show();
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    spin->findChild<QLineEdit *>()->setText(text);
    QCOMPARE(spin->Value(), value);
    other->setFocus();
    QTRY_VERIFY(!spin->hasFocus());
    QCOMPARE(spin->Text(), fixed);
    QCOMPARE(spin->Value(), fixed.toInt());
}

void TestSpin::stepsFromWhatIsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("up inside") << "3" << int(Qt::Key_Up) << 4;
    QTest::newRow("down inside") << "3" << int(Qt::Key_Down) << 2;
    QTest::newRow("down from above the range") << "25" << int(Qt::Key_Down) << 9;
    QTest::newRow("up from no integer") << "-" << int(Qt::Key_Up) << 1;
    QTest::newRow("up from above the range") << "12" << int(Qt::Key_Up) << 10;
    QTest::newRow("down from below the range") << "-3" << int(Qt::Key_Down) << 0;
    QTest::newRow("down from empty") << "" << int(Qt::Key_Down) << 0;
}

void TestSpin::stepsFromWhatIsTyped()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, value);
    TSpinEdit spin;
    spin.SetMinValue(0);
    spin.SetMaxValue(10);
    spin.findChild<QLineEdit *>()->setText(text);
    QTest::keyClick(&spin, Qt::Key(key));
    QCOMPARE(spin.Value(), value);
    QCOMPARE(spin.Text(), QString::number(value));
}

void TestSpin::arrowsStopAtTheBounds()
{
    TSpinEdit spin;
    spin.SetMinValue(0);
    spin.SetMaxValue(10);
    spin.SetValue(10);
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(spin.Value(), 10);
    spin.SetValue(0);
    QTest::keyClick(&spin, Qt::Key_Down);
    QCOMPARE(spin.Value(), 0);
    spin.SetValue(42);
    QCOMPARE(spin.Value(), 10);
}

QTEST_MAIN(TestSpin)
#include "tst_spin.moc"
