// Bitmaps: their size, their copies and the heap budget their pixels are charged to.
#include <QRect>
#include <QtTest>

#include "Graphics.h"
#include "Heap.h"
#include "PictureTestUtil.h"

using namespace PictureTestUtil;

class TestBitmap : public QObject
{
    Q_OBJECT

private slots:
    void setSizeIsWhiteAndKeepsWhatFits();
    void bitmapCopiesArePixelsOnly();
    void bitmapPixelsChargeTheHeapBudget();
};

void TestBitmap::setSizeIsWhiteAndKeepsWhatFits()
{
    TBitmap bitmap;
    QVERIFY(bitmap.Empty());
    bitmap.SetSize(3, 2);
    QCOMPARE(bitmap.Width(), 3);
    QCOMPARE(bitmap.Height(), 2);
    QCOMPARE(countOf(bitmap.Image(), White), 6);
    bitmap.Canvas()->Brush.Color = Red;
    bitmap.Canvas()->FillRect(QRect(0, 0, 3, 2));
    bitmap.SetSize(5, 1);
    QCOMPARE(countOf(bitmap.Image(), Red), 3);
    QCOMPARE(countOf(bitmap.Image(), White), 2);
    bitmap.SetSize(0, 4);
    QVERIFY(bitmap.Empty());
}

void TestBitmap::bitmapCopiesArePixelsOnly()
{
    TBitmap a;
    a.SetSize(2, 2);
    int changes = 0;
    a.OnChange = [&] { ++changes; };
    TBitmap b(a);
    b.Canvas()->Brush.Color = Red;
    b.Canvas()->FillRect(QRect(0, 0, 2, 2));
    QCOMPARE(changes, 0);
    QCOMPARE(countOf(a.Image(), White), 4);
    a = b;
    QCOMPARE(changes, 1);
    QCOMPARE(countOf(a.Image(), Red), 4);
}

void TestBitmap::bitmapPixelsChargeTheHeapBudget()
{
    const std::int64_t before = HeapBudgetInUse();
    const std::int64_t budget = HeapBudget();
    {
        TBitmap a;
        a.SetSize(100, 50);
        QCOMPARE(HeapBudgetInUse() - before, 20000);
        // A copy shares the pixels until it changes them.
        TBitmap b(a);
        QCOMPARE(HeapBudgetInUse() - before, 20000);
        b.Canvas()->FillRect(QRect(0, 0, 1, 1));
        QCOMPARE(HeapBudgetInUse() - before, 40000);
        // A change that needs pixels of its own past the budget is refused and leaves
        // the bitmap as it was.
        TBitmap c(a);
        SetHeapBudget(HeapBudgetInUse() + 10000);
        QString error;
        try {
            c.Canvas()->Brush.Color = Red;
            c.Canvas()->FillRect(QRect(0, 0, 100, 50));
        } catch (const EOutOfMemory &e) {
            error = e.Message();
        }
        SetHeapBudget(budget);
        QCOMPARE(error, QStringLiteral("Out of memory"));
        QCOMPARE(countOf(c.Image(), White), 5000);
    }
    QCOMPARE(HeapBudgetInUse(), before);
}

QTEST_MAIN(TestBitmap)
#include "tst_bitmap.moc"
