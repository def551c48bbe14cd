// Item kinds by extension, and presenting each kind in the show window.
#include <QtTest>

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Gauges.h"
#include "GifImgs.h"
#include "MPlayer.h"
#include "MediaFixtures.h"
#include "Present.h"
#include "Main.h"
#include "ShowTestUtil.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TestUtil.h"
#include "Unit4.h"

using ShowTestUtil::makeGif;
using ShowTestUtil::makePicture;

Q_DECLARE_METATYPE(TItemKind)

class TestPresent : public QObject
{
    Q_OBJECT

private slots:
    void extension_data();
    void extension();
    void itemKind_data();
    void itemKind();
    void everyListedFormIsRecognised();

    void init();
    void cleanup();
    void layoutPerKind_data();
    void layoutPerKind();
    void unlistedChangesNothing();
    void sizeRule_data();
    void sizeRule();
    void sizeRuleSurvivesClosing();
    void minimumSize_data();
    void minimumSize();
    void videoSetsClientSizeAlsoFullScreen();
    void failedPictureLeavesLayoutAndHiddenWindow();
    void failedClipLeavesClipLayout();
    void openCancelledDoesNothing();
    void openGifLoadsTheChosenFile();
    void doubleClickPresentsExistingFileOnly();
    void itemThatIsNotUtf8NamesItsFile();
    void doubleClickWithoutSelectionReportsIndexError();
    void doubleClickSameClipStartsOver();
    void pictureOverPlayingClipLeavesItPlaying();
    void pictureAfterVideoIsSeen();
    void pictureStaysOverVideoStillPlaying();

private:
    // Presents through the handler entry, so that a failure ends in the error box.
    static void present(const QString &path, bool slideShow = false);
    QString clip(const QString &kind, int ms = 500);

    std::unique_ptr<ShowTestUtil::Kestrova> FRun;
    QString FPicture; // 40 x 30, presented first by the layout test
};

void TestPresent::extension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::newRow("plain") << "/photos/sea.JPG" << ".JPG";
    QTest::newRow("two dots") << "film.tar.gif" << ".gif";
    QTest::newRow("dot in a folder only") << "/my.files/readme" << "";
    QTest::newRow("ends in a dot") << "name." << ".";
    QTest::newRow("hidden file") << "/home/u/.profile" << ".profile";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("trailing blank kept") << "sea.JPG " << ".JPG ";
}

void TestPresent::extension()
{
    QFETCH(QString, path);
    QFETCH(QString, extension);
    QCOMPARE(ExtractFileExt(path), extension);
}

void TestPresent::itemKind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<TItemKind>("kind");
    QTest::newRow("JPG") << "/photos/sea.JPG" << ikPicture;
    QTest::newRow("Jpeg") << "sea.Jpeg" << ikPicture;
    QTest::newRow("jPEG is not listed") << "sea.jPEG" << ikNone;
    QTest::newRow("JPG and a blank") << "sea.JPG " << ikNone;
    QTest::newRow("bMp") << "a.bMp" << ikPicture;
    QTest::newRow("wmf") << "a.wmf" << ikPicture;
    QTest::newRow("IcO") << "a.IcO" << ikPicture;
    QTest::newRow("EmF") << "a.EmF" << ikPicture;
    QTest::newRow("tar.gif") << "film.tar.gif" << ikAnimation;
    QTest::newRow("GiF") << "a.GiF" << ikAnimation;
    QTest::newRow("dot in the folder") << "/my.files/readme" << ikNone;
    QTest::newRow("empty line") << "" << ikNone;
    QTest::newRow("only a dot") << "name." << ikNone;
    QTest::newRow("mpeg is video") << "song.mpeg" << ikVideoClip;
    QTest::newRow("MPEG is video") << "song.MPEG" << ikVideoClip;
    QTest::newRow("Avi is video") << "song.Avi" << ikVideoClip;
    QTest::newRow("mpeg4 is a clip without video") << "song.mpeg4" << ikClip;
    QTest::newRow("MPEG4 is not listed") << "song.MPEG4" << ikNone;
    QTest::newRow("mpg is not listed") << "movie.mpg" << ikNone;
    QTest::newRow("Mp3") << "a.Mp3" << ikClip;
    QTest::newRow("mP3 is not listed") << "a.mP3" << ikNone;
    QTest::newRow("MID") << "a.MID" << ikClip;
    QTest::newRow("WAV") << "a.WAV" << ikClip;
    QTest::newRow("midi is not listed") << "a.midi" << ikNone;
    QTest::newRow("dib is not listed") << "a.dib" << ikNone;
    QTest::newRow("txt") << "list.txt" << ikNone;
}

void TestPresent::itemKind()
{
    QFETCH(QString, path);
    QFETCH(TItemKind, kind);
    QCOMPARE(ItemKind(path), kind);
}

// All eight letter-case forms of the three-letter picture and GIF extensions.
void TestPresent::everyListedFormIsRecognised()
{
    const std::pair<QString, TItemKind> stems[] = {
        {"bmp", ikPicture}, {"jpg", ikPicture}, {"ico", ikPicture}, {"emf", ikPicture},
        {"wmf", ikPicture}, {"gif", ikAnimation},
    };
    for (const auto &[stem, kind] : stems)
        for (int mask = 0; mask < 8; ++mask) {
            QString ext = stem;
            for (int i = 0; i < 3; ++i)
                if (mask & (1 << i))
                    ext[i] = ext[i].toUpper();
            QVERIFY2(ItemKind("x." + ext) == kind, qPrintable(ext));
        }
}

void TestPresent::init()
{
    FRun = std::make_unique<ShowTestUtil::Kestrova>();
    FPicture = makePicture(FRun->path("first.bmp"), QSize(40, 30));
}

void TestPresent::cleanup()
{
    FRun.reset();
}

void TestPresent::present(const QString &path, bool slideShow)
{
    Dispatch([&] { PresentItem(MainForm->PresentTarget(), path, slideShow); });
}

QString TestPresent::clip(const QString &kind, int ms)
{
    return MediaFixtures::makeClip(FRun->path(QString()), kind, ms);
}

void TestPresent::layoutPerKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("panel1");
    QTest::addColumn<bool>("panel2");
    QTest::addColumn<bool>("clipControls");
    QTest::addColumn<bool>("gif");
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("caption");
    QTest::newRow("picture") << "jpg" << true << false << false << false << true << "Картинка";
    QTest::newRow("animated picture") << "gif" << false << true << false << true << true << "Анимированная картинка";
    QTest::newRow("video clip") << "avi" << true << false << true << false << false << "Клип";
    QTest::newRow("other clip") << "wav" << true << false << true << false << true << "Клип";
}

// Each kind over a picture shown first: what the kind leaves untouched stays as the
// picture left it.
void TestPresent::layoutPerKind()
{
    QFETCH(QString, kind);
    QFETCH(bool, panel1);
    QFETCH(bool, panel2);
    QFETCH(bool, clipControls);
    QFETCH(bool, gif);
    QFETCH(bool, image);
    QFETCH(QString, caption);
    TestUtil::BoxRecorder boxes;
    present(FPicture);
    QCOMPARE(Form4->Image()->Picture()->Width(), 40);
    QString path;
    if (kind == "jpg")
        path = makePicture(FRun->path("second.jpg"), QSize(24, 16), Qt::blue);
    else if (kind == "gif")
        path = makeGif(FRun->path("anim.gif"), QSize(12, 8));
    else
        path = clip(kind);
    FRun->setPlayList({path}, 0);
    present(path);
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(Form4->Visible());
    QCOMPARE(Form4->Caption(), caption);
    QCOMPARE(Form4->Panel1()->isVisibleTo(Form4), panel1);
    QCOMPARE(Form4->Panel2()->isVisibleTo(Form4), panel2);
    for (QWidget *control : std::initializer_list<QWidget *>{Form4->TrackBar4(), Form4->MediaPlayer1(),
                                                             Form4->Gauge1(), Form4->ProgressBar1()})
        QCOMPARE(control->isVisibleTo(Form4), clipControls);
    QCOMPARE(Form4->GifImage()->isVisibleTo(Form4), gif);
    QCOMPARE(Form4->Image()->isVisibleTo(Form4->Panel1()), image);
    QCOMPARE(Form4->Image()->Picture()->Width(), kind == "jpg" ? 24 : 40);
    QVERIFY(!MainForm->Timer1()->Enabled());
    QVERIFY(!ClipShowActive);
    if (kind == "gif") {
        // Above the bottom strip, first image, standing still.
        const int strip = TestUtil::Control<QFrame>(Form4, "AdditionalPanel")->height();
        QCOMPARE(Form4->GifImage()->geometry(), QRect(0, 0, Form4->ClientWidth(), Form4->ClientHeight() - strip));
        QVERIFY(!Form4->GifImage()->Animating());
        QCOMPARE(Form4->GifImage()->CurrentImage(), 1);
    }
    if (clipControls) {
        QCOMPARE(Form4->MediaPlayer1()->FileName, path);
        QTRY_COMPARE(Form4->MediaPlayer1()->Mode(), mpPlaying);
    }
}

void TestPresent::unlistedChangesNothing()
{
    TestUtil::BoxRecorder boxes;
    const QString path = makePicture(FRun->path("sea.jPEG"), QSize(5, 5));
    present(path, true);
    present(QString(), true);
    QVERIFY(!Form4->Visible());
    QCOMPARE(Form4->Caption(), QStringLiteral("Экран"));
    QVERIFY(!MainForm->Timer1()->Enabled());
    QVERIFY(boxes.boxes.empty());
}

void TestPresent::sizeRule_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QSize>("before");
    QTest::addColumn<QSize>("after");
    QTest::addColumn<bool>("centred");
    QTest::newRow("800 x 600") << false << QSize(800, 600) << QSize(780, 580) << true;
    QTest::newRow("wider only") << false << QSize(781, 300) << QSize(780, 580) << true;
    QTest::newRow("taller only") << false << QSize(300, 581) << QSize(780, 580) << true;
    QTest::newRow("exactly 780 x 580") << false << QSize(780, 580) << QSize(780, 580) << false;
    QTest::newRow("780 x 400") << false << QSize(780, 400) << QSize(780, 400) << false;
}

void TestPresent::sizeRule()
{
    QFETCH(bool, fullScreen);
    QFETCH(QSize, before);
    QFETCH(QSize, after);
    QFETCH(bool, centred);
    TestUtil::Control<QCheckBox>(MainForm, "Screen")->setChecked(fullScreen);
    Form4->SetBounds(10, 10, before.width(), before.height());
    present(FPicture);
    QCOMPARE(QSize(Form4->Width(), Form4->Height()), after);
    QCOMPARE(Form4->Position(), centred ? poScreenCenter : poDesktopCenter);
}

// Closing only hides the window: presented again, it comes back at the size it had.
void TestPresent::sizeRuleSurvivesClosing()
{
    Form4->SetBounds(10, 10, 800, 600);
    present(FPicture);
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
    QTRY_COMPARE(QSize(Form4->Width(), Form4->Height()), QSize(780, 580));
    const QSize client(Form4->ClientWidth(), Form4->ClientHeight());
    for (int round = 0; round < 3; ++round) {
        TestUtil::Control<TSpeedButton>(Form4, "SpeedButton3")->click();
        QVERIFY(!Form4->Visible());
        present(FPicture);
        QVERIFY(QTest::qWaitForWindowExposed(Form4));
        QCoreApplication::processEvents();
        QCOMPARE(QSize(Form4->Width(), Form4->Height()), QSize(780, 580));
        QCOMPARE(QSize(Form4->ClientWidth(), Form4->ClientHeight()), client);
    }
}

void TestPresent::minimumSize_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QSize>("after");
    QTest::newRow("narrow picture window") << "bmp" << QSize(20, 300) << QSize(30, 91);
    QTest::newRow("low picture window") << "bmp" << QSize(300, 29) << QSize(30, 91);
    QTest::newRow("30 x 30 kept") << "bmp" << QSize(30, 30) << QSize(30, 30);
    QTest::newRow("animated picture never") << "gif" << QSize(20, 300) << QSize(20, 300);
    QTest::newRow("audio clip never") << "wav" << QSize(20, 300) << QSize(20, 300);
}

void TestPresent::minimumSize()
{
    QFETCH(QString, kind);
    QFETCH(QSize, client);
    QFETCH(QSize, after);
    QString path = FPicture;
    if (kind == "gif")
        path = makeGif(FRun->path("a.gif"), QSize(4, 4));
    else if (kind == "wav")
        path = clip("wav");
    FRun->setPlayList({path}, 0);
    Form4->SetClientWidth(client.width());
    Form4->SetClientHeight(client.height());
    present(path);
    QCOMPARE(QSize(Form4->ClientWidth(), Form4->ClientHeight()), after);
}

void TestPresent::videoSetsClientSizeAlsoFullScreen()
{
    TestUtil::BoxRecorder boxes;
    const QString path = clip("avi");
    present(path);
    QCOMPARE(QSize(Form4->ClientWidth(), Form4->ClientHeight()), QSize(160, 120));
    TestUtil::Control<QCheckBox>(MainForm, "Screen")->setChecked(true);
    Form4->SetClientWidth(500);
    present(path);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(Form4->MediaPlayer1()->DisplayRect(), QRect(0, 0, 160, 120));
    QCOMPARE(Form4->ClientWidth(), 160);
}

void TestPresent::failedPictureLeavesLayoutAndHiddenWindow()
{
    TestUtil::BoxRecorder boxes;
    present(FPicture);
    Form4->Hide();
    const QString missing = FRun->path("gone.bmp");
    present(missing, true);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QVERIFY2(boxes.boxes[0].text.contains(missing), qPrintable(boxes.boxes[0].text));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Kestrova 2.0"));
    QCOMPARE(Form4->Caption(), QStringLiteral("Картинка"));
    QVERIFY(!Form4->Visible());
    QVERIFY(!Form4->GifImage()->isVisibleTo(Form4));
    QCOMPARE(Form4->Image()->Picture()->Width(), 40);
    QVERIFY(!MainForm->Timer1()->Enabled());

    // A damaged file fails with the picture class's own error, the old picture kept.
    const QString damaged = FRun->path("bad.bmp");
    TestUtil::writeFile(damaged, "BMthis is no bitmap");
    present(damaged, true);
    QCOMPARE(boxes.boxes.size(), size_t(2));
    QCOMPARE(Form4->Image()->Picture()->Width(), 40);
    QVERIFY(!MainForm->Timer1()->Enabled());
}

void TestPresent::failedClipLeavesClipLayout()
{
    TestUtil::BoxRecorder boxes;
    const QString bad = FRun->path("noise.wav");
    TestUtil::writeFile(bad, QByteArray(3000, 'x'));
    present(bad, true);
    QCOMPARE(boxes.boxes.size(), size_t(1));
    QVERIFY(Form4->Visible());
    QCOMPARE(Form4->Caption(), QStringLiteral("Клип"));
    QCOMPARE(Form4->MediaPlayer1()->FileName, bad);
    QVERIFY(Form4->MediaPlayer1()->isVisibleTo(Form4));
    QVERIFY(!ClipShowActive);
    QVERIFY(Form4->MediaPlayer1()->Mode() != mpPlaying);
}

void TestPresent::openCancelledDoesNothing()
{
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    TestUtil::Control<QAction>(MainForm, "Open")->trigger();
    QCOMPARE(answers.requests.size(), size_t(1));
    QVERIFY(!Form4->Visible());
    QVERIFY(boxes.boxes.empty());
}

void TestPresent::openGifLoadsTheChosenFile()
{
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    const QString listed = makeGif(FRun->path("listed.gif"), QSize(8, 8));
    const QString chosen = makeGif(FRun->path("chosen.gif"), QSize(20, 10));
    FRun->setPlayList({listed}, 0);
    answers.push(chosen);
    TestUtil::Control<QAction>(MainForm, "Open")->trigger();
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(Form4->Caption(), QStringLiteral("Анимированная картинка"));
    QCOMPARE(Form4->GifImage()->Picture()->Width(), 20);
    QVERIFY(!MainForm->Timer1()->Enabled());

    // A picture by File/Open is presented too, without the slide timer.
    answers.push(FPicture);
    TestUtil::Control<QAction>(MainForm, "Open")->trigger();
    QCOMPARE(Form4->Caption(), QStringLiteral("Картинка"));
    QVERIFY(!MainForm->Timer1()->Enabled());
}

void TestPresent::doubleClickPresentsExistingFileOnly()
{
    TestUtil::BoxRecorder boxes;
    QDir().mkdir(FRun->path("folder.bmp"));
    FRun->setPlayList({FRun->path("missing.bmp"), FRun->path("folder.bmp"), FPicture});
    for (int row : {0, 1}) {
        MainForm->PlayList()->SetItemIndex(row);
        Dispatch([] { MainForm->PlayListDblClick(MainForm->PlayList()); });
        QVERIFY(!Form4->Visible());
    }
    QVERIFY(boxes.boxes.empty());
    MainForm->Show();
    const QRect third = MainForm->PlayList()->visualRect(MainForm->PlayList()->model()->index(2, 0));
    QTest::mouseDClick(MainForm->PlayList()->viewport(), Qt::LeftButton, {}, third.center());
    QTRY_VERIFY(Form4->Visible());
    QCOMPARE(Form4->Caption(), QStringLiteral("Картинка"));
    QVERIFY(boxes.boxes.empty());
}

void TestPresent::itemThatIsNotUtf8NamesItsFile()
{
    TestUtil::BoxRecorder boxes;
    const QByteArray item = TestUtil::nativePath(FRun->path(QString())) + "/caf\xe9.bmp";
    TestUtil::writeRawFile(item, TestUtil::readFile(FPicture));
    MainForm->PlayList()->Items.Assign({item.toStdString()});
    MainForm->PlayList()->SetItemIndex(0);
    Dispatch([] { MainForm->PlayListDblClick(MainForm->PlayList()); });
    QVERIFY(Form4->Visible());
    QCOMPARE(Form4->Caption(), QStringLiteral("Картинка"));
    QCOMPARE(Form4->Image()->Picture()->Width(), 40);
    QVERIFY(boxes.boxes.empty());
}

void TestPresent::doubleClickWithoutSelectionReportsIndexError()
{
    TestUtil::BoxRecorder boxes;
    FRun->setPlayList({FPicture}, -1);
    MainForm->Show();
    // Below the last item: the list's double click, with nothing selected.
    QWidget *viewport = MainForm->PlayList()->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(5, viewport->height() - 5));
    QCOMPARE(boxes.texts(), QStringList{"List index out of bounds (-1)"});
    QVERIFY(!Form4->Visible());
}

void TestPresent::doubleClickSameClipStartsOver()
{
    TestUtil::BoxRecorder boxes;
    FRun->setPlayList({clip("wav", 900)}, 0);
    Dispatch([] { MainForm->PlayListDblClick(MainForm->PlayList()); });
    QTRY_VERIFY(Form4->MediaPlayer1()->Position() >= 300);
    Dispatch([] { MainForm->PlayListDblClick(MainForm->PlayList()); });
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(Form4->MediaPlayer1()->Position() < 300);
    QTRY_COMPARE(Form4->MediaPlayer1()->Mode(), mpPlaying);
}

void TestPresent::pictureOverPlayingClipLeavesItPlaying()
{
    TestUtil::BoxRecorder boxes;
    present(clip("wav", 900));
    present(FPicture);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(Form4->MediaPlayer1()->Mode(), mpPlaying);
    QVERIFY(!Form4->MediaPlayer1()->isVisibleTo(Form4));
}

void TestPresent::pictureAfterVideoIsSeen()
{
    TestUtil::BoxRecorder boxes;
    present(clip("avi"));
    QTRY_COMPARE(Form4->MediaPlayer1()->Mode(), mpPlaying);
    present(FPicture);
    QCOMPARE(boxes.texts(), QStringList());
    // The red picture, centred, and not the clip's last frame.
    const QImage shown = Form4->Panel1()->grab().toImage();
    QCOMPARE(QColor(shown.pixel(shown.rect().center())), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(5, 5)), Form4->Panel1()->palette().color(QPalette::Window));
}

void TestPresent::pictureStaysOverVideoStillPlaying()
{
    TestUtil::BoxRecorder boxes;
    present(clip("avi", 2000));
    QTRY_VERIFY(Form4->MediaPlayer1()->Position() > 100);
    present(FPicture);
    // The clip goes on playing under the picture, frame after frame.
    const int presentedAt = Form4->MediaPlayer1()->Position();
    QTRY_VERIFY(Form4->MediaPlayer1()->Position() > presentedAt + 300);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts(), QStringList());
    const QImage shown = Form4->Panel1()->grab().toImage();
    QCOMPARE(QColor(shown.pixel(shown.rect().center())), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(5, 5)), Form4->Panel1()->palette().color(QPalette::Window));
}

QTEST_MAIN(TestPresent)
#include "tst_present.moc"
