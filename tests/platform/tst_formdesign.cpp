// A form completed after setupUi: border, placement, client size and fonts in pixels.
#include <QtTest>

#include <QLabel>

#include "FormDesign.h"
#include "Forms.h"

class TestFormDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void borderPlaceAndClientSize();
    void pixelHeightsKeepTheRestOfEachFont();

private:
    std::unique_ptr<TApplication> FApp;
};

void TestFormDesign::initTestCase()
{
    FApp = std::make_unique<TApplication>();
}

void TestFormDesign::borderPlaceAndClientSize()
{
    TForm form;
    form.resize(200, 100);
    ApplyDesign(&form, {bsDialog, poDesigned, 30, 40});
    QCOMPARE(form.BorderStyle(), bsDialog);
    QCOMPARE(form.Position(), poDesigned);
    QCOMPARE(QPoint(form.Left(), form.Top()), QPoint(30, 40));
    QCOMPARE(form.ClientWidth(), 200);
    QCOMPARE(form.ClientHeight(), 100);
    QCOMPARE(form.minimumSize(), form.maximumSize()); // a dialog border is not sizeable

    TForm centred;
    centred.resize(120, 80);
    ApplyDesign(&centred, {bsSingle, poDesktopCenter});
    QCOMPARE(centred.Position(), poDesktopCenter);
    QCOMPARE(centred.ClientWidth(), 120);
    QCOMPARE(centred.ClientHeight(), 80);
}

void TestFormDesign::pixelHeightsKeepTheRestOfEachFont()
{
    TForm form;
    auto *central = new QWidget(&form);
    form.setCentralWidget(central);
    form.setFont(QFont(QStringLiteral("Arial")));
    form.setProperty("fontPixelSize", 15);
    auto *bold = new QLabel(central);
    QFont boldFont;
    boldFont.setBold(true);
    bold->setFont(boldFont);
    bold->setProperty("fontPixelSize", 13);
    auto *plain = new QLabel(central);

    ApplyDesign(&form, {});
    QCOMPARE(form.font().family(), QStringLiteral("Arial"));
    QCOMPARE(form.font().pixelSize(), 15);
    QCOMPARE(bold->font().family(), QStringLiteral("Arial"));
    QCOMPARE(bold->font().pixelSize(), 13);
    QVERIFY(bold->font().bold());
    QCOMPARE(plain->font().pixelSize(), 15);
    QVERIFY(!plain->font().bold());
}

QTEST_MAIN(TestFormDesign)
#include "tst_formdesign.moc"
