// The renaming window driven for real: folder, mask, naming fields, the rename button,
// the pop-up menu and the about box.
#include <QtTest>

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "FileCtrl.h"
#include "Forms.h"
#include "MainUnit.h"
#include "Spin.h"
#include "TestUtil.h"
#include "Unit1.h"

class TestQovarin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowLayout();
    void aboutBox();
    void startsOnTheButtonInTheCurrentFolder();
    void openingAFolderListsIt();
    void renameWithDefaults();
    void enterOnTheButtonRenames();
    void maskChangesTheList_data();
    void maskChangesTheList();
    void nameFieldsFilterTypedCharacters_data();
    void nameFieldsFilterTypedCharacters();
    void pastedTextIsNotFiltered();
    void digitFieldTyping_data();
    void digitFieldTyping();
    void digitCountBroughtIntoRangeByTheClick();
    void prefixMovesIntoSubfolder();
    void vanishedFolderEndsInErrorBox();
    void popupMenu();

private:
    void openFolder(const QStringList &files);
    QStringList listed() const;
    QStringList onDisk() const;
    QString path(const QString &name) const { return FDir->filePath(name); }
    // The window's controls by their names in its design.
    static TDriveComboBox *Drive() { return TestUtil::Control<TDriveComboBox>(MainForm, "Drive"); }
    static QLabel *Label1() { return TestUtil::Control<QLabel>(MainForm, "Label1"); }
    static QLineEdit *MaskEdit() { return TestUtil::Control<QLineEdit>(MainForm, "MaskEdit"); }
    static TDirectoryListBox *Directory() { return TestUtil::Control<TDirectoryListBox>(MainForm, "Directory"); }
    static TFileListBox *FileList() { return TestUtil::Control<TFileListBox>(MainForm, "FileList"); }
    static QLabel *Label5() { return TestUtil::Control<QLabel>(MainForm, "Label5"); }
    static QFrame *Bevel1() { return TestUtil::Control<QFrame>(MainForm, "Bevel1"); }
    static QLabel *Label3() { return TestUtil::Control<QLabel>(MainForm, "Label3"); }
    static QLineEdit *Edit1() { return TestUtil::Control<QLineEdit>(MainForm, "Edit1"); }
    static QLabel *Label4() { return TestUtil::Control<QLabel>(MainForm, "Label4"); }
    static QLineEdit *Edit2() { return TestUtil::Control<QLineEdit>(MainForm, "Edit2"); }
    static QLabel *Label2() { return TestUtil::Control<QLabel>(MainForm, "Label2"); }
    static TSpinEdit *SpinEdit1() { return TestUtil::Control<TSpinEdit>(MainForm, "SpinEdit1"); }
    static QPushButton *StartButton() { return TestUtil::Control<QPushButton>(MainForm, "StartButton"); }
    static QMenu *PopupMenu1() { return TestUtil::Control<QMenu>(MainForm, "PopupMenu1"); }
    static QAction *N1() { return TestUtil::Control<QAction>(MainForm, "N1"); }
    static QAction *N2() { return TestUtil::Control<QAction>(MainForm, "N2"); }
    static QAction *N3() { return TestUtil::Control<QAction>(MainForm, "N3"); }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TApplication> FApp;
    QString FStartDir;
};

void TestQovarin::init()
{
    FStartDir = QDir::currentPath();
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("start")));
    QDir::setCurrent(path(QStringLiteral("start")));
    FApp = std::make_unique<TApplication>();
    FApp->Title = QStringLiteral("Qovarin");
    FApp->ExeName = path(QStringLiteral("qovarin"));
    FApp->CreateForm(MainForm);
    FApp->CreateForm(Form1);
}

void TestQovarin::cleanup()
{
    FApp.reset();
    QDir::setCurrent(FStartDir);
    FDir.reset();
}

void TestQovarin::openFolder(const QStringList &files)
{
    const QString folder = path(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(folder));
    for (const QString &file : files)
        TestUtil::writeFile(folder + QLatin1Char('/') + file, file.toUtf8());
    MainForm->Show();
    Directory()->SetDirectory(folder);
    QTRY_COMPARE(FileList()->Directory(), folder);
}

QStringList TestQovarin::listed() const
{
    QStringList names;
    for (int i = 0; i < FileList()->Count(); ++i)
        names << FileList()->Strings(i);
    return names;
}

QStringList TestQovarin::onDisk() const
{
    QDir folder(path(QStringLiteral("work")));
    return folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void TestQovarin::windowLayout()
{
    QCOMPARE(MainForm->Caption(), QStringLiteral("Qovarin  Версия 2.0"));
    QCOMPARE(MainForm->BorderStyle(), bsSingle);
    QCOMPARE(MainForm->Position(), poScreenCenter);
    QVERIFY(!(MainForm->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(MainForm->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(MainForm->ClientWidth(), 391);
    QCOMPARE(MainForm->ClientHeight(), 336);
    QCOMPARE(MainForm->font().family(), QStringLiteral("Arial"));
    QCOMPARE(MainForm->font().pixelSize(), 15);

    struct Control
    {
        QWidget *widget;
        QRect place;
        QString hint;
        int pixels;
    };
    const Control controls[] = {
        {Drive(), {10, 6, 131, 19}, "Выберите диск", 11},
        {MaskEdit(), {268, 5, 115, 21}, "Шаблон выбора...", 11},
        {Directory(), {8, 28, 205, 217}, "Выберите директорию", 11},
        {FileList(), {224, 28, 161, 217}, "Файлы", 11},
        {Bevel1(), {8, 268, 377, 65}, "", 15},
        {Edit1(), {62, 276, 87, 24}, "Имя", 13},
        {Edit2(), {158, 304, 121, 24}, "Дополнительно после индекса...", 13},
        {SpinEdit1(), {64, 304, 89, 26}, "Количество цифр в индексе", 13},
        {StartButton(), {288, 272, 89, 57}, "Переименовать", 15},
    };
    for (const Control &c : controls) {
        QCOMPARE(c.widget->geometry(), c.place);
        QCOMPARE(c.widget->toolTip(), c.hint);
        QCOMPARE(c.widget->font().pixelSize(), c.pixels);
    }
    const QColor navy(0, 0, 128);
    QCOMPARE(FileList()->palette().color(QPalette::Text), navy);
    QCOMPARE(Edit1()->palette().color(QPalette::Text), QColor(Qt::black));
    QCOMPARE(Label1()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(Label3()->palette().color(QPalette::WindowText), QColor(Qt::black));

    const std::pair<QLabel *, QString> labels[] = {
        {Label1(), "Шаблон выбора:"}, {Label5(), "Переименовать в"}, {Label3(), "Имя:"},
        {Label4(), "После индекса:"}, {Label2(), "Цифр:"},
    };
    for (const auto &[label, text] : labels)
        QCOMPARE(label->text(), text);
    QCOMPARE(Label1()->pos(), QPoint(148, 8));
    QCOMPARE(Label4()->pos(), QPoint(160, 280));
    QCOMPARE(StartButton()->text().remove(QLatin1Char('\n')), QStringLiteral("Переимено-вать"));
    QCOMPARE(MaskEdit()->text(), QStringLiteral("*.*"));
    QCOMPARE(Edit1()->text(), QStringLiteral("File"));
    QCOMPARE(Edit2()->text(), QStringLiteral("Ru"));
    QCOMPARE(SpinEdit1()->Value(), 3);
    QCOMPARE(SpinEdit1()->MinValue(), 0);
    QCOMPARE(SpinEdit1()->MaxValue(), 10);
    QVERIFY(FileList()->IncludeHidden);
    QVERIFY(!FileList()->ShowGlyphs());

    // Tab order from the button: digits, name, after the index, mask, drive, folders, files.
    MainForm->Show();
    QWidget *expected[] = {SpinEdit1(), Edit1(), Edit2(), MaskEdit(),
                           Drive(), Directory(), FileList(), StartButton()};
    QWidget *at = StartButton();
    for (QWidget *next : expected) {
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible() || at->parentWidget() == SpinEdit1())
            at = at->nextInFocusChain();
        QCOMPARE(at, next);
    }
}

void TestQovarin::aboutBox()
{
    QCOMPARE(Form1->Caption(), QStringLiteral("О программе"));
    QCOMPARE(Form1->BorderStyle(), bsDialog);
    QCOMPARE(Form1->Position(), poScreenCenter);
    QCOMPARE(Form1->ClientWidth(), 268);
    QCOMPARE(Form1->ClientHeight(), 87);
    QCOMPARE(Form1->font().pixelSize(), 13);
    QVERIFY(!Form1->Visible());
    auto *image = Form1->findChild<QLabel *>(QStringLiteral("Image1"));
    QCOMPARE(image->geometry(), QRect(4, 4, 33, 33));
    QVERIFY(!image->pixmap().isNull());
    const QStringList captions{"Программа:", "Версия:", "Автор:", "e-mail:", "Сайт:"};
    for (int row = 0; row < 5; ++row) {
        auto *left = Form1->findChild<QLabel *>(QStringLiteral("Label%1").arg(2 * row + 1));
        auto *right = Form1->findChild<QLabel *>(QStringLiteral("Label%1").arg(2 * row + 2));
        QCOMPARE(left->text(), captions[row]);
        QCOMPARE(left->pos(), QPoint(44, 4 + 16 * row));
        QCOMPARE(right->pos(), QPoint(128, 4 + 16 * row));
        QVERIFY(!right->text().isEmpty());
    }
    QCOMPARE(Form1->findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Qovarin"));
    QCOMPARE(Form1->findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("2.0 for Kestrova"));
}

void TestQovarin::startsOnTheButtonInTheCurrentFolder()
{
    TestUtil::writeFile(path(QStringLiteral("start/x.txt")), "x");
    MainForm->Show();
    QTRY_COMPARE(FileList()->Count(), 1);
    QCOMPARE(Directory()->Directory(), path(QStringLiteral("start")));
    QCOMPARE(FileList()->Strings(0), QStringLiteral("x.txt"));
    QCOMPARE(MainForm->focusWidget(), StartButton());
    // Space on the focused button renames in the start folder at once.
    QTest::keyClick(StartButton(), Qt::Key_Space);
    QVERIFY(QFile::exists(path(QStringLiteral("start/File001Ru.txt"))));
}

void TestQovarin::openingAFolderListsIt()
{
    openFolder({"a.jpg"});
    QVERIFY(QDir(path(QStringLiteral("work"))).mkdir(QStringLiteral("sub")));
    TestUtil::writeFile(path(QStringLiteral("work/sub/s.txt")), "s");
    Directory()->SetDirectory(path(QStringLiteral("work")));
    const auto found = Directory()->findItems(QStringLiteral("sub"), Qt::MatchEndsWith);
    QCOMPARE(found.size(), 1);
    Directory()->setCurrentItem(found[0]);
    QTest::keyClick(Directory(), Qt::Key_Return);
    QCOMPARE(FileList()->Directory(), path(QStringLiteral("work/sub")));
    QCOMPARE(listed(), QStringList{"s.txt"});
    QCOMPARE(QDir::currentPath(), path(QStringLiteral("work/sub")));
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QVERIFY(QFile::exists(path(QStringLiteral("work/sub/File001Ru.txt"))));
    QVERIFY(QFile::exists(path(QStringLiteral("work/a.jpg"))));
}

void TestQovarin::renameWithDefaults()
{
    openFolder({"b.JPG", "a.jpg", "c.gif"});
    QCOMPARE(listed(), (QStringList{"a.jpg", "b.JPG", "c.gif"}));
    TestUtil::BoxRecorder boxes;
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QCOMPARE(listed(), (QStringList{"File001Ru.jpg", "File002Ru.JPG", "File003Ru.gif"}));
    QCOMPARE(onDisk(), (QStringList{"File001Ru.jpg", "File002Ru.JPG", "File003Ru.gif"}));
    QCOMPARE(TestUtil::readFile(path(QStringLiteral("work/File002Ru.JPG"))), QByteArray("b.JPG"));
    QVERIFY(boxes.boxes.empty());
    // A second click numbers the same files again: each new name is free by its turn.
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QCOMPARE(onDisk(), (QStringList{"File001Ru.jpg", "File002Ru.JPG", "File003Ru.gif"}));
}

void TestQovarin::enterOnTheButtonRenames()
{
    openFolder({"a.jpg"});
    StartButton()->setFocus();
    QTest::keyClick(StartButton(), Qt::Key_Return);
    QCOMPARE(onDisk(), QStringList{"File001Ru.jpg"});
}

void TestQovarin::maskChangesTheList_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one part") << "*.gif" << QStringList{"c.gif"};
    QTest::newRow("case does not count") << "*.JPG" << QStringList{"a.jpg", "b.JPG"};
    QTest::newRow("two parts") << "*.gif;a*" << QStringList{"a.jpg", "c.gif"};
    QTest::newRow("same part twice") << "*.jpg;*.JPG" << QStringList{"a.jpg", "a.jpg", "b.JPG", "b.JPG"};
    QTest::newRow("blank not trimmed") << " *.gif" << QStringList{};
    QTest::newRow("question mark") << "?.gif" << QStringList{"c.gif"};
    QTest::newRow("hidden and dotless") << "*.*" << QStringList{".hidden", "a.jpg", "b.JPG", "c.gif", "README"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestQovarin::maskChangesTheList()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, expected);
    openFolder({"b.JPG", "a.jpg", "c.gif", ".hidden", "README"});
    MaskEdit()->selectAll();
    QTest::keyClick(MaskEdit(), Qt::Key_Delete);
    QTest::keyClicks(MaskEdit(), mask);
    QCOMPARE(FileList()->Mask(), mask);
    QCOMPARE(listed(), expected);
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QCOMPARE(onDisk().size(), 5); // nothing lost, whatever the mask
}

void TestQovarin::nameFieldsFilterTypedCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("the eleven") << "\"+,;<=>[\\]|" << "";
    QTest::newRow("mixed") << "a;b|c" << "abc";
    QTest::newRow("passing") << "*?/: x9_-" << "*?/: x9_-";
    QTest::newRow("cyrillic") << "Фото" << "Фото";
}

void TestQovarin::nameFieldsFilterTypedCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    for (QLineEdit *field : {Edit1(), Edit2()}) {
        field->clear();
        for (QChar c : typed) { // typed as characters, Cyrillic ones too
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
        }
        QCOMPARE(field->text(), kept);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), kept.chopped(kept.isEmpty() ? 0 : 1));
    }
}

void TestQovarin::pastedTextIsNotFiltered()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("a;b"));
    Edit1()->clear();
    QTest::keyClick(Edit1(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Edit1()->text(), QStringLiteral("a;b"));
}

void TestQovarin::digitFieldTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("afterFocusOut");
    QTest::newRow("in range") << "7" << "7" << 7 << 7;
    QTest::newRow("above, kept until focus leaves") << "25" << "25" << 25 << 10;
    QTest::newRow("below") << "-4" << "-4" << -4 << 0;
    QTest::newRow("letters refused") << "a5b" << "5" << 5 << 5;
    QTest::newRow("lone minus counts as 0") << "-" << "-" << 0 << 0;
    QTest::newRow("decimal separator taken, no integer") << "1.5" << "1.5" << 0 << 0;
    QTest::newRow("plus sign") << "+8" << "+8" << 8 << 8;
    QTest::newRow("huge") << "99999999999999999999" << "99999999999999999999" << INT_MAX << 10;
}

void TestQovarin::digitFieldTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(int, afterFocusOut);
    MainForm->Show();
    TSpinEdit *spin = SpinEdit1();
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, typed);
    QTest::keyClick(spin, Qt::Key_Return); // refused: stays in the field
    QCOMPARE(spin->Text(), text);
    QCOMPARE(spin->Value(), value);
    Edit1()->setFocus();
    QTRY_VERIFY(!spin->hasFocus());
    QCOMPARE(spin->Value(), afterFocusOut);
    QCOMPARE(spin->Text(), QString::number(afterFocusOut));
}

void TestQovarin::digitCountBroughtIntoRangeByTheClick()
{
    openFolder({"a.jpg"});
    TSpinEdit *spin = SpinEdit1();
    spin->setFocus();
    QTRY_VERIFY(spin->hasFocus());
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("25"));
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QCOMPARE(spin->Text(), QStringLiteral("10"));
    QCOMPARE(onDisk(), QStringList{"File0000000001Ru.jpg"});

    // The arrows step by one within the range.
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->Value(), 10);
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->Value(), 9);
}

void TestQovarin::prefixMovesIntoSubfolder()
{
    openFolder({"a.jpg", "b.txt"});
    QVERIFY(QDir(path(QStringLiteral("work"))).mkdir(QStringLiteral("sub")));
    Edit1()->clear();
    QTest::keyClicks(Edit1(), QStringLiteral("sub/"));
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QCOMPARE(listed(), QStringList{});
    QCOMPARE(QDir(path(QStringLiteral("work/sub"))).entryList(QDir::Files), (QStringList{"001Ru.jpg", "002Ru.txt"}));

    TestUtil::writeFile(path(QStringLiteral("work/c.txt")), "c");
    FileList()->Update();
    Edit1()->clear();
    QTest::keyClicks(Edit1(), QStringLiteral("none/"));
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QCOMPARE(listed(), QStringList{"c.txt"});
}

void TestQovarin::vanishedFolderEndsInErrorBox()
{
    openFolder({"a.jpg"});
    QVERIFY(QDir(path(QStringLiteral("work"))).removeRecursively());
    TestUtil::BoxRecorder boxes;
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), std::size_t(1));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("File not found."));
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("Qovarin"));
    QCOMPARE(boxes.boxes[0].flags & MB_ICONERROR, unsigned(MB_ICONERROR));
    // The program goes on: another folder lists and renames.
    Directory()->SetDirectory(path(QStringLiteral("start")));
    TestUtil::writeFile(path(QStringLiteral("start/z.txt")), "z");
    FileList()->Update();
    QTest::mouseClick(StartButton(), Qt::LeftButton);
    QVERIFY(QFile::exists(path(QStringLiteral("start/File001Ru.txt"))));
}

void TestQovarin::popupMenu()
{
    MainForm->Show();
    QCOMPARE(PopupMenu1()->actions().size(), 3);
    QCOMPARE(N1()->text(), QStringLiteral("О программе"));
    QVERIFY(N2()->isSeparator());
    QCOMPARE(N3()->text(), QStringLiteral("Выход"));

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(150, 260), MainForm->mapToGlobal(QPoint(150, 260)));
    QCoreApplication::sendEvent(MainForm, &click);
    QTRY_VERIFY(PopupMenu1()->isVisible());
    PopupMenu1()->hide();

    N1()->trigger();
    QTRY_VERIFY(Form1->isVisible());
    QVERIFY(MainForm->isVisible()); // not modal: the main window goes on
    Form1->Close();
    QTRY_VERIFY(!Form1->isVisible());
    N1()->trigger();
    QTRY_VERIFY(Form1->isVisible());

    // Closing the main window ends the program.
    N3()->trigger();
    QVERIFY(FApp->Terminated);
}

QTEST_MAIN(TestQovarin)
#include "tst_qovarin.moc"
