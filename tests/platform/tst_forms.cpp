// The application object, forms, the handler entry and TTimer.
#include <QtTest>

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "TestUtil.h"

Q_DECLARE_METATYPE(TPosition)

class TestForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void errorBoxDot_data();
    void errorBoxDot();
    void dispatchShowsAndGoesOn();
    void timerActsOnlyOnChange();
    void timerZeroIntervalNeverFires();
    void timerChangeRestartsCountdown();
    void showHideEvents();
    void closeOfMainFormTerminates();
    void closeOfOtherFormHides();
    void sizeSurvivesCloseAndShow_data();
    void sizeSurvivesCloseAndShow();
    void showModalThroughSeam();
    void destroyOrder();
    void alignFollowsShowAndHide();

private:
    std::unique_ptr<TApplication> FApp;
};

void TestForms::initTestCase()
{
    FApp = std::make_unique<TApplication>();
    FApp->Title = QStringLiteral("Kestrova 2.0");
}

void TestForms::errorBoxDot_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Stream write error" << "Stream write error.";
    QTest::newRow("has dot") << "Done." << "Done.";
    QTest::newRow("closing paren") << "List index out of bounds (-1)" << "List index out of bounds (-1)";
    QTest::newRow("exclamation") << "Oops!" << "Oops!";
    QTest::newRow("slash sorts above") << "a/" << "a/.";
    QTest::newRow("cyrillic") << "Ошибка" << "Ошибка.";
    QTest::newRow("empty") << "" << "";
}

void TestForms::errorBoxDot()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    TestUtil::BoxRecorder boxes;
    Application->ShowException(Exception(message));
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, shown);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Kestrova 2.0"));
    QCOMPARE(boxes.boxes[0].flags, unsigned(MB_OK | MB_ICONSTOP));
}

void TestForms::dispatchShowsAndGoesOn()
{
    TestUtil::BoxRecorder boxes;
    bool after = false;
    Dispatch([] { throw EStringListError(QStringLiteral("List index out of bounds (3)")); });
    Dispatch([] { throw std::bad_alloc(); });
    Dispatch([&] { after = true; });
    QVERIFY(after);
    QCOMPARE(boxes.texts(), QStringList({"List index out of bounds (3)", "Out of memory."}));
}

void TestForms::timerActsOnlyOnChange()
{
    TTimer timer(nullptr, 50, false);
    int ticks = 0;
    timer.SetOnTimer([&](TObject *) {
        ++ticks;
        timer.SetEnabled(false);
    });
    timer.SetEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 2000);
    QTest::qWait(150);
    QCOMPARE(ticks, 1);
}

void TestForms::timerZeroIntervalNeverFires()
{
    TTimer timer(nullptr, 0, true);
    int ticks = 0;
    timer.SetOnTimer([&](TObject *) { ++ticks; });
    QTest::qWait(100);
    QCOMPARE(ticks, 0);
}

void TestForms::timerChangeRestartsCountdown()
{
    TTimer timer(nullptr, 300, true);
    QElapsedTimer clock;
    qint64 firedAt = -1;
    timer.SetOnTimer([&](TObject *) {
        if (firedAt < 0)
            firedAt = clock.elapsed();
        timer.SetEnabled(false);
    });
    clock.start();
    QTest::qWait(200);
    // Same value: nothing happens; a new value restarts the whole wait.
    timer.SetInterval(300);
    timer.SetEnabled(true);
    QTest::qWait(50);
    timer.SetInterval(301);
    QTRY_VERIFY_WITH_TIMEOUT(firedAt >= 0, 3000);
    QVERIFY2(firedAt >= 540, qPrintable(QString::number(firedAt)));
}

void TestForms::showHideEvents()
{
    TForm form;
    QStringList events;
    form.OnShow = [&](TObject *) { events << "show:" + QString::number(form.Visible()); };
    form.OnHide = [&](TObject *) { events << "hide:" + QString::number(form.isVisible()); };
    form.Show();
    form.Show();
    form.Hide();
    form.Hide();
    // OnShow runs before the window appears, OnHide while it is still there.
    QCOMPARE(events, QStringList({"show:0", "hide:1"}));
}

void TestForms::closeOfMainFormTerminates()
{
    TForm form;
    QWidget *previous = Application->MainForm;
    Application->MainForm = &form;
    bool closed = false;
    form.OnClose = [&](TObject *, TCloseAction &) { closed = true; };
    form.Show();
    Application->Terminated = false;
    form.close();
    QVERIFY(closed);
    QVERIFY(Application->Terminated);
    QVERIFY(form.Visible());
    Application->MainForm = previous;
    Application->Terminated = false;
}

void TestForms::closeOfOtherFormHides()
{
    TForm form;
    form.Show();
    form.OnClose = [](TObject *, TCloseAction &action) { action = caNone; };
    form.Close();
    QVERIFY(form.Visible());
    form.OnClose = nullptr;
    form.Close();
    QVERIFY(!form.Visible());
}

void TestForms::sizeSurvivesCloseAndShow_data()
{
    QTest::addColumn<TPosition>("position");
    QTest::newRow("designed place") << poDesigned;
    QTest::newRow("centred at every show") << poScreenCenter;
}

// The frame is only known while the window is shown; a hidden window keeps its outer size.
void TestForms::sizeSurvivesCloseAndShow()
{
    QFETCH(TPosition, position);
    TForm form;
    form.SetPosition(position);
    form.SetBounds(20, 20, 300, 200);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(QSize(form.Width(), form.Height()), QSize(300, 200));
    const QSize client(form.ClientWidth(), form.ClientHeight());
    QVERIFY(client.width() < 300);
    for (int round = 0; round < 3; ++round) {
        form.Close();
        QCOMPARE(QSize(form.Width(), form.Height()), QSize(300, 200));
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
        QCOMPARE(QSize(form.Width(), form.Height()), QSize(300, 200));
        QCOMPARE(QSize(form.ClientWidth(), form.ClientHeight()), client);
    }
}

void TestForms::showModalThroughSeam()
{
    TForm form;
    int closes = 0;
    form.OnClose = [&](TObject *, TCloseAction &) { ++closes; };
    {
        TestUtil::ModalAnswers answer([](TForm *f) {
            [&] { QVERIFY(f->Visible()); }();
            f->SetModalResult(mrOk);
            return mrNone;
        });
        QCOMPARE(form.ShowModal(), int(mrOk));
    }
    QVERIFY(!form.Visible());
    QCOMPARE(closes, 1);
    {
        // The title bar's close during a modal run gives Cancel.
        TestUtil::ModalAnswers answer([](TForm *f) {
            f->Close();
            return mrNone;
        });
        QCOMPARE(form.ShowModal(), int(mrCancel));
    }
    form.Show();
    TestUtil::BoxRecorder boxes;
    Dispatch([&] { form.ShowModal(); });
    QCOMPARE(boxes.texts(), QStringList({"Cannot make a visible window modal."}));
}

namespace {
QStringList gOrder;

class Recorded : public TForm
{
public:
    Recorded()
    {
        OnCreate = [this](TObject *) { gOrder << "create " + objectName(); };
        OnHide = [this](TObject *) { gOrder << "hide " + objectName(); };
        OnDestroy = [this](TObject *) {
            gOrder << "destroy " + objectName();
            throw Exception(QStringLiteral("boom"));
        };
    }
};
} // namespace

void TestForms::destroyOrder()
{
    TestUtil::BoxRecorder boxes;
    TApplication app;
    Recorded *first = nullptr;
    Recorded *second = nullptr;
    app.CreateForm(first);
    first->setObjectName("first");
    app.CreateForm(second);
    second->setObjectName("second");
    QCOMPARE(app.MainForm, first);
    first->Show();
    second->Show();
    app.DestroyForms();
    // Only the main window runs its OnHide at the end; an exception in OnDestroy is shown
    // and the destruction goes on.
    QCOMPARE(gOrder.mid(2), QStringList({"destroy second", "hide first", "destroy first"}));
    QCOMPARE(boxes.texts(), QStringList({"boom.", "boom."}));
    Application = FApp.get();
}

// A parent with other children first; an aligned control shown or hidden later moves
// its siblings, and a client control shown after a resize takes the new free area.
void TestForms::alignFollowsShowAndHide()
{
    QWidget parent;
    parent.resize(200, 100);
    auto *first = new QWidget(&parent);
    auto *bottom = new QWidget(&parent);
    auto *client = new QWidget(&parent);
    first->setGeometry(1, 1, 5, 5);
    bottom->resize(10, 20);
    SetAlign(bottom, alBottom);
    client->hide();
    SetAlign(client, alClient);
    parent.resize(300, 120);
    client->show();
    QCOMPARE(client->geometry(), QRect(0, 0, 300, 100));
    bottom->hide();
    QCOMPARE(client->geometry(), QRect(0, 0, 300, 120));
    bottom->show();
    QCOMPARE(bottom->geometry(), QRect(0, 100, 300, 20));
    QCOMPARE(client->geometry(), QRect(0, 0, 300, 100));
    QCOMPARE(first->geometry(), QRect(1, 1, 5, 5));
}

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
