// The byte array and the pixel matrix: index tests, sizes, row copies.
#include <QtTest>

#include "DynArrB.h"

namespace {
std::unique_ptr<TBigByteArray> arrayOf(std::initializer_list<int> values)
{
    auto a = std::make_unique<TBigByteArray>(std::int32_t(values.size()));
    int i = 1;
    for (int v : values)
        a->Put(i++, std::uint8_t(v));
    return a;
}
QByteArray bytesOf(const TBigByteArray &a) { return QByteArray(reinterpret_cast<const char *>(a.Data), a.Size); }
const QString notEnough = QStringLiteral("error in TBigByteArray.create: Not enough contiguous memory available\r\n"
                                         " requested memory block: %1 bytes");
} // namespace

class TestDynArrB : public QObject
{
    Q_OBJECT

private slots:
    void put_data();
    void put();
    void emptyArray();
    void negativeSize();
    void matrixTooLarge();
    void heapRefusal();
    void setRow_data();
    void setRow();
    void getRowIsACopy();
    void zeroColumns();
    void newStorageIsZero();
};

void TestDynArrB::put_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("stores");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("5") << 5 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("6") << 6 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("most negative") << int(INT_MIN) << false;
}

void TestDynArrB::put()
{
    QFETCH(int, index);
    QFETCH(bool, stores);
    TBigByteArray a(5);
    const QByteArray before = bytesOf(a);
    try {
        a.Put(index, 0xAB);
        QVERIFY(stores);
        QCOMPARE(std::uint8_t(a.Data[index - 1]), std::uint8_t(0xAB));
    } catch (const EIndexOutOfBounds &e) {
        QVERIFY(!stores);
        QCOMPARE(e.Message(), QStringLiteral("Dynamic array index out of bounds"));
        QCOMPARE(bytesOf(a), before);
    }
}

void TestDynArrB::emptyArray()
{
    TBigByteArray a(0);
    QCOMPARE(a.Size, 0);
    QVERIFY(a.Data == nullptr);
    QVERIFY_THROWS_EXCEPTION(EIndexOutOfBounds, a.Put(1, 1));
}

void TestDynArrB::negativeSize()
{
    try {
        TBigByteArray a(-5);
        QFAIL("no exception");
    } catch (const ENotEnoughMemory &e) {
        QCOMPARE(e.Message(), notEnough.arg(-5));
    }
}

void TestDynArrB::matrixTooLarge()
{
    try {
        TByteArray2D m(65535, 65535);
        QFAIL("no exception");
    } catch (const ENotEnoughMemory &e) {
        QCOMPARE(e.Message(), notEnough.arg(QStringLiteral("4294836225")));
    }
}

void TestDynArrB::heapRefusal()
{
    // Below 2^31 but above what the heap hands out in one block.
    const std::int64_t old = HeapBlockLimit();
    SetHeapBlockLimit(1 << 20);
    try {
        TByteArray2D m(2048, 1024);
        SetHeapBlockLimit(old);
        QFAIL("no exception");
    } catch (const EOutOfMemory &e) {
        SetHeapBlockLimit(old);
        QCOMPARE(e.Message(), QStringLiteral("Out of memory"));
    }
}

void TestDynArrB::setRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("error");
    const QString bounds = QStringLiteral("Dynamic array index out of bounds");
    const QString length = QStringLiteral("Row doesn't have equal number of elements as Matrix row");
    QTest::newRow("row 3, 4 bytes") << 3 << 4 << QString();
    QTest::newRow("row 1, 4 bytes") << 1 << 4 << QString();
    QTest::newRow("row 4") << 4 << 4 << bounds;
    QTest::newRow("row 2, 3 bytes") << 2 << 3 << length;
    QTest::newRow("row 0, 3 bytes: row tested first") << 0 << 3 << bounds;
    QTest::newRow("row 2, 5 bytes") << 2 << 5 << length;
}

void TestDynArrB::setRow()
{
    QFETCH(int, row);
    QFETCH(int, length);
    QFETCH(QString, error);
    TByteArray2D m(4, 3);
    QCOMPARE(m.Columns, 4);
    QCOMPARE(m.Rows, 3);
    TBigByteArray source(length);
    for (int i = 1; i <= length; ++i)
        source.Put(i, std::uint8_t(10 + i));
    QString raised;
    try {
        m.SetRow(row, source);
    } catch (const EIndexOutOfBounds &e) {
        raised = e.Message();
    } catch (const ENotEnoughMemory &) {
        QFAIL("wrong class");
    } catch (const Exception &e) {
        raised = e.Message();
    }
    QCOMPARE(raised, error);
    QByteArray expected(12, '\0');
    if (error.isEmpty())
        expected.replace((row - 1) * 4, 4, QByteArray("\x0B\x0C\x0D\x0E"));
    QCOMPARE(bytesOf(*m.Storage), expected);
}

void TestDynArrB::getRowIsACopy()
{
    TByteArray2D m(4, 3);
    m.SetRow(2, *arrayOf({1, 2, 3, 4}));
    const auto row = m.GetRow(2);
    QCOMPARE(row->Size, 4);
    QCOMPARE(bytesOf(*row), QByteArray("\x01\x02\x03\x04"));
    m.SetRow(2, *arrayOf({9, 9, 9, 9}));
    QCOMPARE(bytesOf(*row), QByteArray("\x01\x02\x03\x04"));
    QVERIFY_THROWS_EXCEPTION(EIndexOutOfBounds, m.GetRow(0));
    QVERIFY_THROWS_EXCEPTION(EIndexOutOfBounds, m.GetRow(4));
}

void TestDynArrB::zeroColumns()
{
    TByteArray2D empty(0, 0);
    QCOMPARE(empty.Storage->Size, 0);
    QVERIFY_THROWS_EXCEPTION(EIndexOutOfBounds, empty.SetRow(1, TBigByteArray(0)));

    TByteArray2D m(0, 5);
    m.SetRow(3, TBigByteArray(0));
    QCOMPARE(m.GetRow(5)->Size, 0);
}

void TestDynArrB::newStorageIsZero()
{
    TByteArray2D m(300, 200);
    QCOMPARE(bytesOf(*m.Storage), QByteArray(60000, '\0'));
}

QTEST_APPLESS_MAIN(TestDynArrB)
#include "tst_dynarrb.moc"
