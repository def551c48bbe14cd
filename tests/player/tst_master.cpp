// The play list master: its window, memo rules, file picking, load, save and append.
#include <QtTest>

#include <random>

#include <QLabel>
#include <QPushButton>

#include "Dialogs.h"
#include "FileCtrl.h"
#include "Forms.h"
#include "Main.h"
#include "PlayListFile.h"
#include "PlayerTestUtil.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "Startup.h"
#include "TestUtil.h"
#include "TextFiles.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit6.h"
#include "Unit7.h"
#include "uNTCursor.h"

using Items = std::vector<std::string>;
Q_DECLARE_METATYPE(Items)

class TestMaster : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndTexts();
    void dialogsSettings();
    void fileListShowsPicturesOnly();
    void doubleClickAppendsPaths();
    void doubleClickKeepsNameBytes();
    void appendRules_data();
    void appendRules();
    void appendTwiceKeepsSelection();
    void keys_data();
    void keys();
    void cancelKeepsTextForNextOpening();
    void loadConvertsLineEnds_data();
    void loadConvertsLineEnds();
    void loadFailuresKeepMemo();
    void saveWritesTextUnchanged();
    void saveFailures();
    void randomBytesSurviveMemo();
    void clearEmptiesMemo();
    void folderBecomesBackupPlace();
    void fullPlayListStopsAppend();

private:
    void showModal(const std::function<void()> &act);
    QString path(const QString &name) const { return FKestrova->path(name); }
    // The master's controls by their names in its design.
    static TMemo *Memo1() { return TestUtil::Control<TMemo>(Form7, "Memo1"); }
    static TFileListBox *FileListBox1() { return TestUtil::Control<TFileListBox>(Form7, "FileListBox1"); }
    static TDirectoryListBox *DirectoryListBox1() { return TestUtil::Control<TDirectoryListBox>(Form7, "DirectoryListBox1"); }
    static TFilterComboBox *FilterComboBox1() { return TestUtil::Control<TFilterComboBox>(Form7, "FilterComboBox1"); }
    static QLabel *Label1() { return TestUtil::Control<QLabel>(Form7, "Label1"); }
    static QPushButton *BitBtn1() { return TestUtil::Control<QPushButton>(Form7, "BitBtn1"); }
    static QPushButton *BitBtn2() { return TestUtil::Control<QPushButton>(Form7, "BitBtn2"); }
    static QPushButton *BitBtn3() { return TestUtil::Control<QPushButton>(Form7, "BitBtn3"); }
    static QPushButton *BitBtn4() { return TestUtil::Control<QPushButton>(Form7, "BitBtn4"); }
    static QPushButton *BitBtn6() { return TestUtil::Control<QPushButton>(Form7, "BitBtn6"); }
    void setMemo(const std::string &text) { Memo1()->SetText(text); }

    std::unique_ptr<PlayerTestUtil::Kestrova> FKestrova;
};

void TestMaster::init()
{
    FKestrova = std::make_unique<PlayerTestUtil::Kestrova>(PlayerTestUtil::Kestrova::InFolder);
}

void TestMaster::cleanup()
{
    FKestrova.reset();
}

void TestMaster::showModal(const std::function<void()> &act)
{
    TestUtil::ModalAnswers answers([&](TForm *) {
        act();
        return mrNone;
    });
    MainForm->N5Click(MainForm);
}

void TestMaster::layoutAndTexts()
{
    QCOMPARE(Form7->Caption(), QStringLiteral("Мастер плей-листов"));
    QCOMPARE(Form7->BorderStyle(), bsDialog);
    QCOMPARE(Form7->Position(), poDesktopCenter);
    QCOMPARE(Form7->ClientWidth(), 441);
    QCOMPARE(Form7->ClientHeight(), 480);
    QCOMPARE(Form7->font().pixelSize(), 11);
    QCOMPARE(BitBtn1()->font().pixelSize(), 13);
    QCOMPARE(BitBtn1()->geometry(), QRect(224, 441, 205, 33));
    QCOMPARE(Memo1()->geometry(), QRect(12, 304, 301, 125));
    QCOMPARE(FileListBox1()->geometry(), QRect(225, 104, 201, 141));
    QCOMPARE(Form7->findChild<QLabel *>(QStringLiteral("Label4"))->text(),
             QStringLiteral("Двойным щелчком по файлу Вы добавите его в поле, что снизу диалогового "));
    QCOMPARE(Form7->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
             QStringLiteral("окна. Когда вы сформируете список файлов, нажмите \"Добавить\"; после этого"));
    QCOMPARE(BitBtn2()->text(), QStringLiteral("Добавить все"));
    QCOMPARE(BitBtn6()->text(), QStringLiteral("Отмена"));

    QStringList hinted;
    for (QWidget *w : Form7->findChildren<QWidget *>())
        if (!w->toolTip().isEmpty())
            hinted << w->objectName();
    hinted.sort();
    QCOMPARE(hinted, (QStringList{"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"}));
    QCOMPARE(BitBtn1()->toolTip(), QStringLiteral("Закрыть диалог"));

    QStringList order;
    QWidget *w = BitBtn1();
    for (int i = 0; i < 11; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || w->objectName().startsWith(QLatin1String("qt_")) || w->objectName().isEmpty())
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    QCOMPARE(order, (QStringList{"BitBtn1", "DriveComboBox1", "DirectoryListBox1", "FileListBox1", "FilterComboBox1",
                                 "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "Memo1"}));
    QCOMPARE(FilterComboBox1()->count(), 1);
    QCOMPARE(FilterComboBox1()->itemText(0), QStringLiteral("Все поддерживаемые программой"));
}

void TestMaster::dialogsSettings()
{
    TestUtil::FileDialogAnswers answers;
    Form7->BitBtn3Click(Form7);
    Form7->BitBtn4Click(Form7);
    QCOMPARE(answers.requests.size(), std::size_t(2));
    QCOMPARE(answers.requests[0].title, QStringLiteral("Загрузить плей-лист"));
    QCOMPARE(answers.requests[1].title, QStringLiteral("Сохранить плей-лист"));
    QVERIFY(answers.requests[1].save);
    for (const Seam::FileDialog &r : answers.requests) {
        QCOMPARE(r.filter, QStringLiteral("Стандартный плей-лист|*.txt"));
        QCOMPARE(r.defaultExt, QStringLiteral("txt"));
        QCOMPARE(r.fileName, QStringLiteral("Список1"));
    }
}

void TestMaster::fileListShowsPicturesOnly()
{
    for (const char *name : {"b.JPG", "a.mp3", ".hidden.jpg", "notes.txt", "c.MPEG"})
        TestUtil::writeFile(path(QString::fromUtf8(name)), "x");
    QDir::setCurrent(FKestrova->startFolder());
    showModal([&] {
        // The lists start on the folder current at start-up and read it when shown.
        QCOMPARE(QDir::currentPath(), FKestrova->folder());
        QStringList names;
        for (int i = 0; i < FileListBox1()->Count(); ++i)
            names << FileListBox1()->Strings(i);
        QCOMPARE(names, (QStringList{"a.mp3", "b.JPG", "c.MPEG"}));
        QCOMPARE(Label1()->text(), FKestrova->folder());
        Form7->SetModalResult(mrCancel);
    });
}

void TestMaster::doubleClickAppendsPaths()
{
    QVERIFY(QDir(FKestrova->folder()).mkdir(QStringLiteral("pics")));
    TestUtil::writeFile(path(QStringLiteral("pics/a.jpg")), "x");
    showModal([&] {
        DirectoryListBox1()->SetDirectory(path(QStringLiteral("pics")));
        TFileListBox *files = FileListBox1();
        QCOMPARE(files->Count(), 1);
        QWidget *viewport = files->viewport();
        const QPoint empty(5, files->visualItemRect(files->item(0)).bottom() + 20);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, empty);
        QCOMPARE(Memo1()->Text(), std::string("\r\n"));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        const std::string a = path(QStringLiteral("pics/a.jpg")).toStdString();
        QCOMPARE(Memo1()->Text(), "\r\n" + a + "\r\n" + a + "\r\n");
        // A text without a final line end gets one before the new path.
        setMemo("typed");
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QCOMPARE(Memo1()->Text(), "typed\r\n" + a);
        Form7->SetModalResult(mrCancel);
    });
}

// A name that is not UTF-8 is shown with the replacement character but appended as its
// bytes, so that the play list item names the file.
void TestMaster::doubleClickKeepsNameBytes()
{
    const QByteArray folder = TestUtil::nativePath(FKestrova->folder());
    TestUtil::writeRawFile(folder + "/caf\xe9.jpg", "x");
    showModal([&] {
        DirectoryListBox1()->SetDirectory(FKestrova->folder());
        TFileListBox *files = FileListBox1();
        QCOMPARE(files->Count(), 1);
        QCOMPARE(files->item(0)->text(), QStringLiteral("caf\uFFFD.jpg"));
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        QTest::mouseClick(BitBtn2(), Qt::LeftButton);
        Form7->SetModalResult(mrCancel);
    });
    const std::string item = (folder + "/caf\xe9.jpg").toStdString();
    QCOMPARE(Memo1()->Text(), item + "\r\n");
    QCOMPARE(MainForm->PlayList()->Items.Items(), Items{item});
    QVERIFY(FileExists(DecodeLocalText(item)));
}

void TestMaster::appendRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Items>("items");
    QTest::newRow("empty memo adds nothing") << QByteArray() << Items{};
    QTest::newRow("final line end") << QByteArray("a\r\nb\r\n") << Items{"a", "b"};
    QTest::newRow("CR LF CR LF at the end") << QByteArray("a\r\nb\r\n\r\n") << Items{"a", "b", ""};
    QTest::newRow("no final line end") << QByteArray("a\r\nb") << Items{"a", "b"};
    QTest::newRow("empty line inside") << QByteArray("\r\na\r\n\r\nb") << Items{"", "a", "", "b"};
    QTest::newRow("long line cut at 4096") << QByteArray(5000, 'x') + "\r\nшшш" << Items{std::string(4096, 'x'), "шшш"};
    QTest::newRow("break characters of the text document")
        << QByteArray("a\xe2\x80\xa9" "b\xef\xb7\x90\r\n\xef\xb7\x91") << Items{"a\xe2\x80\xa9" "b\xef\xb7\x90", "\xef\xb7\x91"};
    QTest::newRow("4096 Cyrillic letters") << QByteArray("\xd1\x88").repeated(4100) << Items{QByteArray("\xd1\x88").repeated(4096).toStdString()};
}

void TestMaster::appendRules()
{
    QFETCH(QByteArray, text);
    QFETCH(Items, items);
    MainForm->PlayList()->Items.Assign({"first"});
    setMemo(text.toStdString());
    Form7->BitBtn2Click(Form7);
    Items expected{"first"};
    expected.insert(expected.end(), items.begin(), items.end());
    QCOMPARE(MainForm->PlayList()->Items.Items(), expected);
}

void TestMaster::appendTwiceKeepsSelection()
{
    MainForm->PlayList()->Items.Assign({"x", "y"});
    MainForm->PlayList()->SetItemIndex(1);
    setMemo("a\r\nb\r\n");
    showModal([&] {
        QTest::mouseClick(BitBtn2(), Qt::LeftButton);
        QTest::mouseClick(BitBtn2(), Qt::LeftButton);
        QVERIFY(Form7->Modal());
        Form7->SetModalResult(mrCancel);
    });
    QCOMPARE(MainForm->PlayList()->Items.Items(), (Items{"x", "y", "a", "b", "a", "b"}));
    QCOMPARE(MainForm->PlayList()->ItemIndex(), 1);
}

void TestMaster::keys_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("appended");
    QTest::addColumn<QByteArray>("memoAfter");
    QTest::newRow("Esc in the file list") << "FileListBox1" << int(Qt::Key_Escape) << true << 2 << QByteArray("a\r\nb");
    QTest::newRow("Enter in the folder list") << "DirectoryListBox1" << int(Qt::Key_Return) << true << 2 << QByteArray("a\r\nb");
    QTest::newRow("Esc on Отмена") << "BitBtn6" << int(Qt::Key_Escape) << true << 2 << QByteArray("a\r\nb");
    QTest::newRow("Enter on Отмена") << "BitBtn6" << int(Qt::Key_Return) << true << 0 << QByteArray("a\r\nb");
    QTest::newRow("Enter on Очистить") << "BitBtn5" << int(Qt::Key_Return) << false << 0 << QByteArray();
    QTest::newRow("Esc in the memo") << "Memo1" << int(Qt::Key_Escape) << false << 0 << QByteArray("a\r\nb");
    QTest::newRow("Enter in the memo") << "Memo1" << int(Qt::Key_Return) << false << 0 << QByteArray("a\r\nb\r\n");
    QTest::newRow("Tab in the memo moves on") << "Memo1" << int(Qt::Key_Tab) << false << 0 << QByteArray("a\r\nb");
}

void TestMaster::keys()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(int, appended);
    QFETCH(QByteArray, memoAfter);
    setMemo("a\r\nb");
    bool open = true;
    showModal([&] {
        QCOMPARE(Form7->focusWidget(), BitBtn1());
        QWidget *target = Form7->findChild<QWidget *>(control);
        target->setFocus();
        if (control == QLatin1String("Memo1"))
            Memo1()->moveCursor(QTextCursor::End);
        QTest::keyClick(target, Qt::Key(key));
        if (key == Qt::Key_Tab)
            QVERIFY(Form7->focusWidget() != target);
        open = Form7->ModalResult() == mrNone;
        if (open)
            Form7->SetModalResult(mrCancel);
    });
    QCOMPARE(!open, closes);
    QCOMPARE(MainForm->PlayList()->Items.Count(), appended);
    QCOMPARE(QByteArray::fromStdString(Memo1()->Text()), memoAfter);
}

void TestMaster::cancelKeepsTextForNextOpening()
{
    setMemo("a\r\n");
    showModal([] { QTest::mouseClick(BitBtn6(), Qt::LeftButton); });
    QCOMPARE(MainForm->PlayList()->Items.Count(), 0);
    showModal([] {
        QCOMPARE(Memo1()->Text(), std::string("a\r\n"));
        QTest::mouseClick(BitBtn1(), Qt::LeftButton);
    });
    showModal([] { QTest::mouseClick(BitBtn1(), Qt::LeftButton); });
    QCOMPARE(MainForm->PlayList()->Items.Items(), (Items{"a", "a"}));
}

void TestMaster::loadConvertsLineEnds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("memo");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("zero byte") << QByteArray("a\r\nb\0c\r\n", 7) << QByteArray("a\r\nb");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    // Only CR and LF end lines; the text document's own break characters are text here.
    QTest::newRow("paragraph separator") << QByteArray("a\xe2\x80\xa9" "b\r\n") << QByteArray("a\xe2\x80\xa9" "b\r\n");
    QTest::newRow("line separator") << QByteArray("a\xe2\x80\xa8" "b") << QByteArray("a\xe2\x80\xa8" "b");
    QTest::newRow("frame marks") << QByteArray("\xef\xb7\x90" "a\xef\xb7\x91") << QByteArray("\xef\xb7\x90" "a\xef\xb7\x91");
}

void TestMaster::loadConvertsLineEnds()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, memo);
    TestUtil::FileDialogAnswers answers;
    TestUtil::writeFile(path(QStringLiteral("in.txt")), file);
    setMemo("old");
    answers.push(path(QStringLiteral("in.txt")));
    Form7->BitBtn3Click(Form7);
    QCOMPARE(QByteArray::fromStdString(Memo1()->Text()), memo);
    // Saving writes CR LF line ends.
    answers.push(path(QStringLiteral("out")));
    Form7->BitBtn4Click(Form7);
    QCOMPARE(TestUtil::readFile(path(QStringLiteral("out.txt"))), memo);
}

void TestMaster::loadFailuresKeepMemo()
{
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    setMemo("kept");
    answers.push(path(QStringLiteral("missing.txt")));
    showModal([&] {
        QTest::mouseClick(BitBtn3(), Qt::LeftButton);
        Memo1()->Capacity = 10;
        TestUtil::writeFile(path(QStringLiteral("big.txt")), QByteArray(11, 'x'));
        answers.push(path(QStringLiteral("big.txt")));
        QTest::mouseClick(BitBtn3(), Qt::LeftButton);
        QVERIFY(Form7->Modal());
        Form7->SetModalResult(mrCancel);
    });
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(path(QStringLiteral("missing.txt"))),
                                         QStringLiteral("Text exceeds memo capacity.")}));
    QCOMPARE(Memo1()->Text(), std::string("kept"));
}

void TestMaster::saveWritesTextUnchanged()
{
    TestUtil::FileDialogAnswers answers;
    TestUtil::writeFile(path(QStringLiteral("Список1.txt")), "older and longer content");
    setMemo("a\r\n\r\nb");
    answers.push(path(QStringLiteral("Список1")));
    Form7->BitBtn4Click(Form7);
    QCOMPARE(TestUtil::readFile(path(QStringLiteral("Список1.txt"))), QByteArray("a\r\n\r\nb"));
    QCOMPARE(ParsePlayList("a\r\n\r\nb"), (Items{"a", "", "b"}));
    answers.push(std::nullopt);
    Form7->BitBtn4Click(Form7);
    QCOMPARE(answers.requests.back().fileName, path(QStringLiteral("Список1.txt")));
}

void TestMaster::saveFailures()
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), path(QStringLiteral("full.txt"))));
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    setMemo("a\r\nb\r\n");
    answers.push(path(QStringLiteral("full.txt")));
    answers.push(path(QStringLiteral("no/such.txt")));
    showModal([&] {
        QTest::mouseClick(BitBtn4(), Qt::LeftButton);
        QTest::mouseClick(BitBtn4(), Qt::LeftButton);
        QVERIFY(Form7->Modal());
        Form7->SetModalResult(mrCancel);
    });
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Stream write error."),
                                         QStringLiteral("Cannot create file \"%1\". No such file or directory.").arg(path(QStringLiteral("no/such.txt")))}));
}

void TestMaster::randomBytesSurviveMemo()
{
    // Whatever bytes a file holds (up to a zero byte), the memo saves them back
    // with only the line ends made CR LF.
    TestUtil::FileDialogAnswers answers;
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        std::string data(random() % 3000, 'x');
        for (char &c : data)
            c = char(1 + random() % 255);
        TestUtil::writeFile(path(QStringLiteral("in.txt")), QByteArray::fromStdString(data));
        answers.push(path(QStringLiteral("in.txt")));
        Form7->BitBtn3Click(Form7);
        answers.push(path(QStringLiteral("out.txt")));
        Form7->BitBtn4Click(Form7);
        QCOMPARE(TestUtil::readFile(path(QStringLiteral("out.txt"))), QByteArray::fromStdString(MemoTextFromFile(data)));
    }
}

void TestMaster::clearEmptiesMemo()
{
    setMemo("a\r\nb");
    Form7->BitBtn5Click(Form7);
    QCOMPARE(Memo1()->Text(), std::string());
    QCOMPARE(Memo1()->Lines.Count(), 0);
}

void TestMaster::folderBecomesBackupPlace()
{
    QVERIFY(QDir(FKestrova->folder()).mkdir(QStringLiteral("chosen")));
    QDir::setCurrent(FKestrova->startFolder());
    showModal([&] {
        DirectoryListBox1()->SetDirectory(path(QStringLiteral("chosen")));
        Form7->SetModalResult(mrCancel);
    });
    MainForm->PlayList()->Items.Assign({"x"});
    MainForm->N6Click(MainForm);
    QCOMPARE(TestUtil::readFile(path(QStringLiteral("chosen/Очищенный плей-лист.txt"))), QByteArray("x\r\n"));
}

void TestMaster::fullPlayListStopsAppend()
{
    TestUtil::BoxRecorder boxes;
    MainForm->PlayList()->Items.MaxCount = 2;
    setMemo("a\r\nb\r\nc\r\n");
    showModal([&] {
        QTest::mouseClick(BitBtn1(), Qt::LeftButton);
        QVERIFY(Form7->Modal()); // the error leaves the dialog open
        Form7->SetModalResult(mrCancel);
    });
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unable to insert a line.")});
    QCOMPARE(MainForm->PlayList()->Items.Items(), (Items{"a", "b"}));
}

QTEST_MAIN(TestMaster)
#include "tst_master.moc"
