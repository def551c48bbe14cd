// Qovarin's windows under a real window manager, which frames them only after they are
// mapped. Runs on X11 with a window manager (scripts/with-desktop).
#include <QtTest>

#include <QScreen>

#include "Forms.h"
#include "MainUnit.h"
#include "TestUtil.h"
#include "Unit1.h"

class TestQovarinFramed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void centredByOuterFrame_data();
    void centredByOuterFrame();
};

void TestQovarinFramed::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs X11 with a window manager (scripts/with-desktop)");
}

void TestQovarinFramed::centredByOuterFrame_data()
{
    QTest::addColumn<bool>("about");
    QTest::newRow("main window") << false;
    QTest::newRow("about box") << true;
}

void TestQovarinFramed::centredByOuterFrame()
{
    QFETCH(bool, about);
    QTemporaryDir dir;
    TApplication app;
    app.ExeName = dir.filePath(QStringLiteral("qovarin"));
    app.CreateForm(MainForm);
    app.CreateForm(Form1);
    TForm *form = about ? static_cast<TForm *>(Form1) : MainForm;
    MainForm->Show();
    if (about)
        Form1->Show();
    QVERIFY(TestUtil::waitFramedAndSettled(form));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto centred = [&] {
        const QRect frame = form->frameGeometry();
        return QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
    };
    // The title bar counts: it is the outer frame that is centred, not the inside. The
    // window manager may still be settling on the frame of a dialog.
    QVERIFY(form->frameGeometry().height() > form->height());
    QTRY_COMPARE(form->frameGeometry().topLeft(), centred());
    app.DestroyForms();
}

QTEST_MAIN(TestQovarinFramed)
#include "tst_qovarinframed.moc"
