// The about box, the help window and the links window.
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>

#include "Forms.h"
#include "ShellAPI.h"
#include "StdCtrls.h"
#include "PlayerTestUtil.h"
#include "TestUtil.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

Q_DECLARE_METATYPE(QLabel *)

class TestInfoWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aboutBoxLayout_data();
    void aboutBoxLayout();
    void aboutBoxWindow();
    void helpWindow();
    void linksWindowLayout();
    void linkClicks_data();
    void linkClicks();
    void clickNeedsPressAndReleaseOnTheLabel();
    void clickAreaEndsWithTheText_data();
    void clickAreaEndsWithTheText();
    void rollOpenAndShut_data();
    void rollOpenAndShut();
    void linksWindowModelessWithoutAnimation();

private:
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }

    std::unique_ptr<PlayerTestUtil::Kestrova> FKestrova;
    QStringList FOpened;
};

void TestInfoWindows::init()
{
    FOpened.clear();
    Seam::SetShellOpenHook([this](const QString &url) { FOpened << url; });
    FKestrova = std::make_unique<PlayerTestUtil::Kestrova>();
}

void TestInfoWindows::cleanup()
{
    Seam::SetShellOpenHook(nullptr);
    FKestrova.reset();
}

void TestInfoWindows::aboutBoxLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::newRow("1") << "Label1" << QPoint(48, 4) << "Программа: " << "Название программы";
    QTest::newRow("2") << "Label2" << QPoint(144, 4) << "Kestrova" << "";
    QTest::newRow("3") << "Label3" << QPoint(48, 20) << "Версия:" << "Версия программы";
    QTest::newRow("4") << "Label4" << QPoint(144, 20) << "2.0" << "";
    QTest::newRow("5") << "Label5" << QPoint(48, 36) << "Автор:" << "Автор программы";
    QTest::newRow("6") << "Label6" << QPoint(144, 36) << QString::fromUtf8(KestrovaLinks::AuthorName) << "";
    QTest::newRow("7") << "Label7" << QPoint(48, 52) << "Сайт:" + QString(16, ' ') << "Сайт разработчика";
    QTest::newRow("8") << "Label8" << QPoint(144, 52) << "kestrova.example.org" << "Посетить сайт автора";
    QTest::newRow("9") << "Label9" << QPoint(48, 68) << "E-mail:" + QString(14, ' ') << "Почта автора";
    QTest::newRow("10") << "Label10" << QPoint(144, 68) << "author@example.org" << "Написать письмо автору";
}

void TestInfoWindows::aboutBoxLayout()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    auto *label = AboutBox1->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->toolTip(), hint);
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    QCOMPARE(label->font().pixelSize(), 13);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The whole text fits beside its neighbour.
    QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->width());
}

void TestInfoWindows::aboutBoxWindow()
{
    QCOMPARE(AboutBox1->Caption(), QStringLiteral("О программе"));
    QCOMPARE(AboutBox1->BorderStyle(), bsDialog);
    QCOMPARE(AboutBox1->ClientWidth(), 303);
    QCOMPARE(AboutBox1->ClientHeight(), 139);
    QCOMPARE(QPoint(AboutBox1->Left(), AboutBox1->Top()), QPoint(414, 248));
    auto *image = TestUtil::Control<QLabel>(AboutBox1, "Image1");
    QCOMPARE(image->geometry(), QRect(4, 4, 37, 33));
    const QImage icon = image->pixmap().toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    // A picture, not an empty square: opaque in the middle, several colours.
    QCOMPARE(qAlpha(icon.pixel(16, 16)), 255);
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            colours.insert(icon.pixel(x, y));
    QVERIFY(colours.size() > 8);
    QVERIFY(AboutBox1->centralWidget()->findChildren<QAbstractButton *>().isEmpty());
}

void TestInfoWindows::helpWindow()
{
    QCOMPARE(Form2->Caption(), QStringLiteral("Справка"));
    QCOMPARE(Form2->BorderStyle(), bsDialog);
    QCOMPARE(Form2->ClientWidth(), 436);
    QCOMPARE(Form2->ClientHeight(), 127);
    QCOMPARE(QPoint(Form2->Left(), Form2->Top()), QPoint(330, 241));
    auto *image1 = TestUtil::Control<QLabel>(Form2, "Image1");
    auto *label1 = TestUtil::Control<QLabel>(Form2, "Label1");
    auto *memo1 = TestUtil::Control<TMemo>(Form2, "Memo1");
    QCOMPARE(image1->geometry(), QRect(4, 4, 33, 33));
    QCOMPARE(image1->pixmap().toImage(), TestUtil::Control<QLabel>(AboutBox1, "Image1")->pixmap().toImage());
    QCOMPARE(label1->geometry(), QRect(48, 4, 211, 34));
    QCOMPARE(label1->text(), QStringLiteral("Kestrova 2.0"));
    const QFont title = label1->font();
    QCOMPARE(title.pixelSize(), 29);
    QVERIFY(title.bold() && title.italic());

    Form2->Show();
    QCOMPARE(memo1->geometry(), QRect(0, 38, 436, 89));
    QCOMPARE(memo1->font().pixelSize(), 19);
    QCOMPARE(memo1->palette().color(QPalette::Text), QColor(0, 0, 0x80));
    QCOMPARE(memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!memo1->horizontalScrollBar()->isVisible());
    QVERIFY(!memo1->isReadOnly());
    QCOMPARE(memo1->Lines.Count(), 17);
    // Each line ends in a space and fits the memo1's width, so none wraps.
    const int room = memo1->viewport()->width() - 2 * int(memo1->document()->documentMargin());
    for (int i = 0; i < 17; ++i) {
        const std::string line = memo1->Lines.Strings(i);
        QVERIFY2(line.back() == ' ', line.c_str());
        QVERIFY2(memo1->fontMetrics().horizontalAdvance(QString::fromStdString(line)) <= room, line.c_str());
    }
    const QString text = QString::fromStdString(memo1->Text());
    for (const char *word : {".bmp", ".jpg", ".dib", ".ico", ".emf", ".wmf", ".mid", ".wav", ".avi", ".mp3",
                             "mpeg", "GIF", ".txt", "слайд"})
        QVERIFY2(text.contains(QLatin1String(word)) || text.contains(QString::fromUtf8(word)), word);
    // Typed text stays for the program's life.
    memo1->SetText("мой текст");
    Form2->Close();
    Form2->Show();
    QCOMPARE(memo1->Text(), std::string("мой текст"));
    QVERIFY(Form2->centralWidget()->findChildren<QAbstractButton *>().isEmpty());
}

void TestInfoWindows::linksWindowLayout()
{
    QCOMPARE(Form3->Caption(), QStringLiteral("Ссылки"));
    QCOMPARE(Form3->BorderStyle(), bsDialog);
    QCOMPARE(Form3->ClientWidth(), 198);
    QCOMPARE(Form3->ClientHeight(), 87);
    const QList<QLabel *> labels = {TestUtil::Control<QLabel>(Form3, "Label1"), TestUtil::Control<QLabel>(Form3, "Label2"),
                                    TestUtil::Control<QLabel>(Form3, "Label3"), TestUtil::Control<QLabel>(Form3, "Label4")};
    for (int i = 0; i < labels.size(); ++i) {
        QLabel *label = labels[i];
        QCOMPARE(label->pos(), QPoint(4, 4 + 20 * i));
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label->font().pixelSize(), 16);
        QVERIFY(label->font().bold());
        QVERIFY(!label->text().isEmpty());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= 198 - 4);
    }
    QVERIFY(Form3->centralWidget()->findChildren<QAbstractButton *>().isEmpty());
}

void TestInfoWindows::linkClicks_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("opened");
    QTest::newRow("site") << "about" << "Label8" << "https://kestrova.example.org/";
    QTest::newRow("mail") << "about" << "Label10" << "mailto:author@example.org";
    QTest::newRow("site caption") << "about" << "Label7" << "";
    QTest::newRow("mail caption") << "about" << "Label9" << "";
    QTest::newRow("name") << "about" << "Label6" << "";
    QTest::newRow("author site") << "links" << "Label1" << "https://kestrova.example.org/";
    QTest::newRow("search portal") << "links" << "Label2" << "https://www.yandex.ru/";
    QTest::newRow("company") << "links" << "Label3" << "https://www.qt.io/";
    QTest::newRow("referral") << "links" << "Label4" << "https://github.com/explore?ref=kestrova";
}

void TestInfoWindows::linkClicks()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, opened);
    TForm *form = window == "about" ? static_cast<TForm *>(AboutBox1) : Form3;
    click(form->findChild<QLabel *>(label));
    QCOMPARE(FOpened, opened.isEmpty() ? QStringList() : QStringList{opened});
}

void TestInfoWindows::clickNeedsPressAndReleaseOnTheLabel()
{
    auto *label = TestUtil::Control<QLabel>(Form3, "Label2");
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(3, label->height() + 5));
    QTest::mouseClick(label, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(FOpened, QStringList());
    click(label);
    QCOMPARE(FOpened, QStringList{"https://www.yandex.ru/"});
}

void TestInfoWindows::clickAreaEndsWithTheText_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::newRow("site") << "about" << "Label8";
    QTest::newRow("mail") << "about" << "Label10";
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"})
        QTest::newRow(name) << "links" << name;
}

void TestInfoWindows::clickAreaEndsWithTheText()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    TForm *form = window == "about" ? static_cast<TForm *>(AboutBox1) : Form3;
    auto *link = form->findChild<QLabel *>(label);
    const int end = link->fontMetrics().horizontalAdvance(link->text());
    QVERIFY2(link->width() <= end + 2, qPrintable(QStringLiteral("%1 > %2").arg(link->width()).arg(end)));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(end + 4, 3));
    QCOMPARE(FOpened, QStringList());
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(end - 3, 3));
    QCOMPARE(FOpened.size(), 1);
}

void TestInfoWindows::rollOpenAndShut_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about box") << "about";
    QTest::newRow("help window") << "help";
}

// Watches the visible part of a rolling window at every repaint.
class MaskWatch : public QObject
{
public:
    explicit MaskWatch(QWidget *w) : QObject(w) { w->installEventFilter(this); }
    QList<QRect> parts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(watched);
        // A 1 x 1 part stands for nothing shown yet.
        if (event->type() == QEvent::UpdateRequest && w->mask().boundingRect().height() > 1)
            parts << w->mask().boundingRect();
        return false;
    }
};

void TestInfoWindows::rollOpenAndShut()
{
    QFETCH(QString, window);
    TForm *form = window == "about" ? static_cast<TForm *>(AboutBox1) : Form2;
    auto *watch = new MaskWatch(form);
    QElapsedTimer clock;
    qint64 shown = -1;
    QList<QRect> opening;
    TestUtil::ModalAnswers answers([&](TForm *f) {
        shown = clock.elapsed();
        opening = watch->parts;
        watch->parts.clear();
        clock.restart();
        f->close(); // the caption's close box
        return mrNone;
    });
    clock.start();
    QCOMPARE(form->ShowModal(), mrCancel);
    const qint64 shut = clock.elapsed();
    QVERIFY(!form->isVisible());
    QVERIFY2(shown >= 190 && shown < 1500, qPrintable(QString::number(shown)));
    QVERIFY2(shut >= 190 && shut < 1500, qPrintable(QString::number(shut)));

    // Opening: the visible part grows from the bottom edge up; shutting: it shrinks
    // toward the bottom edge as the top edge rolls down.
    const int h = form->height();
    QVERIFY(opening.size() >= 3);
    QVERIFY(watch->parts.size() >= 3);
    for (const QList<QRect> &parts : {opening, watch->parts}) {
        for (const QRect &part : parts) {
            QCOMPARE(part.bottom(), h - 1);
            QCOMPARE(part.width(), form->width());
        }
    }
    QVERIFY(opening.first().top() > opening.last().top());
    QVERIFY(watch->parts.first().top() < watch->parts.last().top());
    QVERIFY(form->mask().isEmpty());
}

void TestInfoWindows::linksWindowModelessWithoutAnimation()
{
    QElapsedTimer clock;
    clock.start();
    Form3->Show();
    QVERIFY2(clock.elapsed() < 150, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(Form3->isVisible());
    QVERIFY(!Form3->Modal());
    QCOMPARE(Form3->windowModality(), Qt::NonModal);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QPoint centre(desktop.left() + (desktop.width() - Form3->Width()) / 2,
                        desktop.top() + (desktop.height() - Form3->Height()) / 2);
    // The frame is not known before the window is first mapped: centred within it.
    QVERIFY(qAbs(Form3->Left() - centre.x()) <= 4 && qAbs(Form3->Top() - centre.y()) <= 4);
    // Shown again while open: stays where it is, no second show event.
    int shows = 0;
    Form3->OnShow = [&](TObject *) { ++shows; };
    Form3->SetBounds(10, 20, Form3->Width(), Form3->Height());
    Form3->Show();
    QCOMPARE(shows, 0);
    QCOMPARE(QPoint(Form3->Left(), Form3->Top()), QPoint(10, 20));
    Form3->close();
    QVERIFY(!Form3->Visible());
}

QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
