// The play list: its file rules, the five commands, selection and drag and drop.
#include <QtTest>

#include <random>

#include <sys/stat.h>

#include <QFile>

#include "Forms.h"
#include "Main.h"
#include "PlayListFile.h"
#include "PlayerTestUtil.h"
#include "StdCtrls.h"
#include "Startup.h"
#include "TestUtil.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit6.h"
#include "Unit7.h"
#include "uNTCursor.h"

using Items = std::vector<std::string>;
Q_DECLARE_METATYPE(Items)

namespace {

const QString kBackup = QStringLiteral("Очищенный плей-лист.txt");

Items itemsOf(const TListBox *list) { return list->Items.Items(); }

QByteArray bytes(const std::string &s) { return QByteArray(s.data(), qsizetype(s.size())); }

} // namespace

class TestPlayList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void format_data();
    void format();
    void randomItemsRoundTrip();
    void randomBytesLoadSaveLoad();
    void fixtureFilesLoad_data();
    void fixtureFilesLoad();

    void addAppendsChosenPathAndKeepsSelection();
    void addCarriesFileAndFilterOver();
    void cancelledDialogsDoNothing();
    void deleteSelectedOrNothing();
    void clearWritesBackupThenEmpties();
    void clearOfEmptyListReplacesBackup();
    void clearFailingKeepsItems();
    void clearInRemovedFolderNamesFullPath();
    void loadReplacesAndSelectsNothing();
    void loadFailures_data();
    void loadFailures();
    void pipeWithoutWriterDoesNotHang();
    void saveReplacesAndAddsExtension();
    void saveFailures_data();
    void saveFailures();
    void fullListRefusesMore();
    void undecodableBytesShownAndKept();

    void dragAndDrop_data();
    void dragAndDrop();
    void dragWithoutSelection();
    void dragBelowThresholdIsAClick();
    void dropsFromOutsideRefused();

private:
    void setItems(const Items &items);
    QPoint itemCenter(int index) const;
    void drag(const QPoint &from, const QPoint &to);

    std::unique_ptr<PlayerTestUtil::Kestrova> FKestrova;
    TListBox *FList = nullptr;
};

void TestPlayList::init()
{
    FKestrova = std::make_unique<PlayerTestUtil::Kestrova>(PlayerTestUtil::Kestrova::InFolder);
    FList = MainForm->PlayList();
}

void TestPlayList::cleanup()
{
    FKestrova.reset();
}

void TestPlayList::setItems(const Items &items)
{
    FList->Items.Assign(items);
}

// ---------------------------------------------------------------- file rules

void TestPlayList::parse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Items>("items");
    QTest::newRow("empty file") << QByteArray() << Items{};
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << Items{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << Items{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << Items{"a", "b"};
    QTest::newRow("mixed ends") << QByteArray("a\rb\nc\r\nd") << Items{"a", "b", "c", "d"};
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << Items{"a", "", "b"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << Items{"a", "b"};
    QTest::newRow("only CR LF") << QByteArray("\r\n") << Items{""};
    QTest::newRow("empty lines at start and middle") << QByteArray("\r\n\r\na\r\n\r\nb\r\n") << Items{"", "", "a", "", "b"};
    QTest::newRow("zero byte in third line") << QByteArray("one\r\ntwo\r\nth\0ree\r\nfour\r\n", 24)
                                             << Items{"one", "two", "th"};
    QTest::newRow("zero byte first") << QByteArray("\0a\r\n", 4) << Items{};
    QTest::newRow("blanks kept") << QByteArray("  a b  \r\n\t\r\n") << Items{"  a b  ", "\t"};
    QTest::newRow("no conversion") << QByteArray("C:\\x\\\xff\xfe.jpg\r\n") << Items{"C:\\x\\\xff\xfe.jpg"};
}

void TestPlayList::parse()
{
    QFETCH(QByteArray, data);
    QFETCH(Items, items);
    QCOMPARE(ParsePlayList(std::string_view(data.constData(), std::size_t(data.size()))), items);
}

void TestPlayList::format_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty list is 0 bytes") << Items{} << QByteArray();
    QTest::newRow("empty middle item") << Items{"first", "", "third"} << QByteArray("first\r\n\r\nthird\r\n");
    QTest::newRow("one empty item") << Items{""} << QByteArray("\r\n");
}

void TestPlayList::format()
{
    QFETCH(Items, items);
    QFETCH(QByteArray, data);
    QCOMPARE(bytes(FormatPlayList(items)), data);
    QCOMPARE(ParsePlayList(FormatPlayList(items)), items);
}

void TestPlayList::randomItemsRoundTrip()
{
    // Any bytes but the line ends and zero make items that save and load back exactly.
    std::mt19937 random(20240601);
    for (int round = 0; round < 200; ++round) {
        Items items(random() % 40);
        for (std::string &item : items) {
            item.resize(random() % 300);
            for (char &c : item) {
                do
                    c = char(random() & 0xFF);
                while (c == '\r' || c == '\n' || c == '\0');
            }
        }
        const std::string text = FormatPlayList(items);
        QCOMPARE(ParsePlayList(text), items);
        QCOMPARE(FormatPlayList(ParsePlayList(text)), text);
    }
}

void TestPlayList::randomBytesLoadSaveLoad()
{
    // Whatever a file holds, the items loaded through the window are saved byte for
    // byte and load again as the same items.
    TestUtil::FileDialogAnswers answers;
    std::mt19937 random(7);
    const QString in = FKestrova->path(QStringLiteral("in.txt"));
    const QString out = FKestrova->path(QStringLiteral("out.txt"));
    for (int round = 0; round < 30; ++round) {
        std::string data(random() % 5000, '\0');
        for (char &c : data) {
            const unsigned r = random() % 16;
            c = r == 0 ? '\r' : r == 1 ? '\n' : char(1 + random() % 255);
        }
        TestUtil::writeFile(in, bytes(data));
        answers.push(in);
        MainForm->LoadPlayList1Click(MainForm);
        const Items loaded = itemsOf(FList);
        QCOMPARE(loaded, ParsePlayList(data));
        answers.push(out);
        MainForm->SavePlayList1Click(MainForm);
        QCOMPARE(TestUtil::readFile(out), bytes(FormatPlayList(loaded)));
        answers.push(out);
        MainForm->LoadPlayList1Click(MainForm);
        QCOMPARE(itemsOf(FList), loaded);
    }
}

void TestPlayList::fixtureFilesLoad_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Items>("items");
    const Items three{"/home/user/a.jpg", "", "/home/user/c d.gif"};
    QTest::newRow("CR LF") << "crlf.txt" << three;
    QTest::newRow("LF") << "lf.txt" << three;
    QTest::newRow("CR") << "cr.txt" << three;
    QTest::newRow("binary with zero") << "binary.txt" << Items{"GIF89a\x01", "\x80\xff"};
}

void TestPlayList::fixtureFilesLoad()
{
    QFETCH(QString, file);
    QFETCH(Items, items);
    TestUtil::FileDialogAnswers answers;
    answers.push(TestUtil::fixture(QStringLiteral("playlist/") + file));
    TestUtil::BoxRecorder boxes;
    MainForm->LoadPlayList1Click(MainForm);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(itemsOf(FList), items);
}

// ---------------------------------------------------------------- commands

void TestPlayList::addAppendsChosenPathAndKeepsSelection()
{
    TestUtil::FileDialogAnswers answers;
    setItems({"x", "y"});
    FList->SetItemIndex(1);
    const QString picture = FKestrova->path(QStringLiteral("картинка.jpg"));
    answers.push(picture);
    answers.push(picture);
    MainForm->AddItem1Click(MainForm);
    MainForm->AddItem1Click(MainForm);
    QCOMPARE(itemsOf(FList), (Items{"x", "y", picture.toStdString(), picture.toStdString()}));
    QCOMPARE(FList->ItemIndex(), 1);
    QCOMPARE(answers.requests.at(0).defaultExt, QString());
    QCOMPARE(answers.requests.at(0).filterIndex, 1);
    QVERIFY(answers.requests.at(0).filter.startsWith(QStringLiteral("Изображения|")));
}

void TestPlayList::addCarriesFileAndFilterOver()
{
    TestUtil::FileDialogAnswers answers;
    const QString clip = FKestrova->path(QStringLiteral("a.wav"));
    answers.push(clip, 2);
    MainForm->AddItem1Click(MainForm);
    answers.push(std::nullopt);
    MainForm->AddItem1Click(MainForm);
    QCOMPARE(answers.requests.at(1).fileName, clip);
    QCOMPARE(answers.requests.at(1).filterIndex, 2);
    // The same dialog serves File/Open.
    QCOMPARE(MainForm->OpenDialog()->FileName, clip);
}

void TestPlayList::cancelledDialogsDoNothing()
{
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    setItems({"a", "b"});
    FList->SetItemIndex(0);
    MainForm->AddItem1Click(MainForm);
    MainForm->LoadPlayList1Click(MainForm);
    MainForm->SavePlayList1Click(MainForm);
    QCOMPARE(answers.requests.size(), std::size_t(3));
    QCOMPARE(itemsOf(FList), (Items{"a", "b"}));
    QCOMPARE(FList->ItemIndex(), 0);
    QVERIFY(boxes.boxes.empty());
    QVERIFY(QDir(FKestrova->folder()).entryList(QDir::Files).isEmpty());
}

void TestPlayList::deleteSelectedOrNothing()
{
    setItems({"a", "b", "c"});
    MainForm->DeleteItem1Click(MainForm);
    QCOMPARE(itemsOf(FList), (Items{"a", "b", "c"}));
    FList->SetItemIndex(1);
    MainForm->DeleteItem1Click(MainForm);
    QCOMPARE(itemsOf(FList), (Items{"a", "c"}));
    QCOMPARE(FList->ItemIndex(), -1);
}

void TestPlayList::clearWritesBackupThenEmpties()
{
    setItems({"a", "", "b"});
    FList->SetItemIndex(2);
    MainForm->N6Click(MainForm);
    QCOMPARE(FList->Items.Count(), 0);
    QCOMPARE(FList->ItemIndex(), -1);
    QCOMPARE(TestUtil::readFile(FKestrova->path(kBackup)), QByteArray("a\r\n\r\nb\r\n"));
}

void TestPlayList::clearOfEmptyListReplacesBackup()
{
    TestUtil::writeFile(FKestrova->path(kBackup), "old backup\r\n");
    MainForm->N6Click(MainForm);
    QVERIFY(QFileInfo::exists(FKestrova->path(kBackup)));
    QCOMPARE(TestUtil::readFile(FKestrova->path(kBackup)), QByteArray());
}

void TestPlayList::clearFailingKeepsItems()
{
    // A folder in the backup's place: the backup cannot be created even by root.
    QVERIFY(QDir(FKestrova->folder()).mkdir(kBackup));
    TestUtil::BoxRecorder boxes;
    setItems({"a", "b"});
    FList->SetItemIndex(0);
    QMetaObject::invokeMethod(MainForm->findChild<QAction *>(QStringLiteral("N6")), "trigger");
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Cannot create file \"%1\". Is a directory.")
                                            .arg(FKestrova->path(kBackup))});
    QCOMPARE(boxes.boxes.at(0).caption, QStringLiteral("Kestrova 2.0"));
    QCOMPARE(boxes.boxes.at(0).flags & 0xF0, unsigned(MB_ICONSTOP));
    QCOMPARE(itemsOf(FList), (Items{"a", "b"}));
    QCOMPARE(FList->ItemIndex(), 0);
}

void TestPlayList::clearInRemovedFolderNamesFullPath()
{
    QVERIFY(QDir(FKestrova->folder()).mkdir(QStringLiteral("gone")));
    QVERIFY(QDir::setCurrent(FKestrova->path(QStringLiteral("gone"))));
    QVERIFY(QDir(FKestrova->folder()).rmdir(QStringLiteral("gone")));
    TestUtil::BoxRecorder boxes;
    setItems({"a"});
    QMetaObject::invokeMethod(MainForm->findChild<QAction *>(QStringLiteral("N6")), "trigger");
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Cannot create file \"%1/gone/%2\". No such file or directory.")
                                            .arg(FKestrova->folder(), kBackup)});
    QCOMPARE(itemsOf(FList), (Items{"a"}));
}

void TestPlayList::loadReplacesAndSelectsNothing()
{
    TestUtil::FileDialogAnswers answers;
    const QString file = FKestrova->path(QStringLiteral("list.txt"));
    TestUtil::writeFile(file, "one\r\ntwo\r\n");
    setItems({"old"});
    FList->SetItemIndex(0);
    answers.push(file);
    MainForm->LoadPlayList1Click(MainForm);
    QCOMPARE(itemsOf(FList), (Items{"one", "two"}));
    QCOMPARE(FList->ItemIndex(), -1);
    QCOMPARE(answers.requests.at(0).filter, QStringLiteral("Плей-лист|*.txt"));
    QCOMPARE(answers.requests.at(0).defaultExt, QString());

    TestUtil::writeFile(file, QByteArray());
    answers.push(file);
    MainForm->LoadPlayList1Click(MainForm);
    QCOMPARE(FList->Items.Count(), 0);
}

void TestPlayList::loadFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "missing.txt" << "No such file or directory";
    QTest::newRow("a folder") << "folder" << "Is a directory";
    QTest::newRow("below a file") << "plain/x.txt" << "Not a directory";
}

void TestPlayList::loadFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QDir(FKestrova->folder()).mkdir(QStringLiteral("folder"));
    TestUtil::writeFile(FKestrova->path(QStringLiteral("plain")), "x");
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    setItems({"kept"});
    FList->SetItemIndex(0);
    answers.push(FKestrova->path(name));
    QMetaObject::invokeMethod(MainForm->findChild<QAction *>(QStringLiteral("LoadPlayList1")), "trigger");
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Cannot open file \"%1\". %2.").arg(FKestrova->path(name), reason)});
    QCOMPARE(itemsOf(FList), Items{"kept"});
    QCOMPARE(FList->ItemIndex(), 0);
}

void TestPlayList::pipeWithoutWriterDoesNotHang()
{
    const QString pipe = FKestrova->path(QStringLiteral("pipe.txt"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    setItems({"old"});
    answers.push(pipe);
    MainForm->LoadPlayList1Click(MainForm);
    QCOMPARE(FList->Items.Count(), 0);
    QVERIFY(boxes.boxes.empty());
}

void TestPlayList::saveReplacesAndAddsExtension()
{
    TestUtil::FileDialogAnswers answers;
    TestUtil::writeFile(FKestrova->path(QStringLiteral("list.txt")), "an older and longer list\r\n");
    setItems({"a", "b"});
    FList->SetItemIndex(1);
    answers.push(FKestrova->path(QStringLiteral("list")));
    MainForm->SavePlayList1Click(MainForm);
    QCOMPARE(TestUtil::readFile(FKestrova->path(QStringLiteral("list.txt"))), QByteArray("a\r\nb\r\n"));
    QCOMPARE(FList->ItemIndex(), 1);
    QCOMPARE(answers.requests.at(0).defaultExt, QStringLiteral("txt"));
    QCOMPARE(answers.requests.at(0).filter, QStringLiteral("Плей-лист (*.txt)|*.txt"));
}

void TestPlayList::saveFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such folder") << "none/list.txt" << "Cannot create file \"%1\". No such file or directory.";
    QTest::newRow("full disk") << "full.txt" << "Stream write error.";
}

void TestPlayList::saveFailures()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), FKestrova->path(QStringLiteral("full.txt"))));
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    setItems({"a", "b"});
    answers.push(FKestrova->path(name));
    QMetaObject::invokeMethod(MainForm->findChild<QAction *>(QStringLiteral("SavePlayList1")), "trigger");
    QCOMPARE(boxes.texts(), QStringList{message.contains(QLatin1String("%1")) ? message.arg(FKestrova->path(name)) : message});
    QCOMPARE(itemsOf(FList), (Items{"a", "b"}));
}

void TestPlayList::fullListRefusesMore()
{
    TestUtil::FileDialogAnswers answers;
    TestUtil::BoxRecorder boxes;
    FList->Items.MaxCount = 3;
    const QString file = FKestrova->path(QStringLiteral("five.txt"));
    TestUtil::writeFile(file, "1\r\n2\r\n3\r\n4\r\n5\r\n");
    answers.push(file);
    QMetaObject::invokeMethod(MainForm->findChild<QAction *>(QStringLiteral("LoadPlayList1")), "trigger");
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Unable to insert a line.")});
    QCOMPARE(itemsOf(FList), (Items{"1", "2", "3"}));
    answers.push(file);
    QMetaObject::invokeMethod(MainForm->findChild<QAction *>(QStringLiteral("AddItem1")), "trigger");
    QCOMPARE(boxes.texts().size(), 2);
    QCOMPARE(FList->Items.Count(), 3);
}

void TestPlayList::undecodableBytesShownAndKept()
{
    const std::string item = "/tmp/\xc0\xff\xd0\xb0.jpg";
    setItems({item});
    const QString shown = FList->model()->index(0, 0).data().toString();
    QVERIFY(shown.startsWith(QStringLiteral("/tmp/")));
    QVERIFY(shown.endsWith(QStringLiteral("а.jpg")));
    QVERIFY(shown.contains(QChar::ReplacementCharacter));
    QCOMPARE(FList->Items[0], item);
}

// ---------------------------------------------------------------- drag and drop

QPoint TestPlayList::itemCenter(int index) const
{
    return FList->visualRect(FList->model()->index(index, 0)).center();
}

void TestPlayList::drag(const QPoint &from, const QPoint &to)
{
    QWidget *viewport = FList->viewport();
    auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    const QPoint step = (to - from) / 4;
    for (int i = 1; i < 4; ++i)
        send(QEvent::MouseMove, from + step * i, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void TestPlayList::dragAndDrop_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target"); // -1: below the last item
    QTest::addColumn<Items>("result");
    QTest::addColumn<int>("selected");
    QTest::newRow("A on C") << 0 << 2 << Items{"B", "C", "A", "D"} << -1;
    QTest::newRow("D on B") << 3 << 1 << Items{"A", "D", "B", "C"} << -1;
    QTest::newRow("B below the last") << 1 << -1 << Items{"A", "C", "D", "B"} << -1;
    QTest::newRow("C on itself") << 2 << 2 << Items{"A", "B", "C", "D"} << 2;
}

void TestPlayList::dragAndDrop()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(Items, result);
    QFETCH(int, selected);
    MainForm->Show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    setItems({"A", "B", "C", "D"});
    const QPoint below = itemCenter(3) + QPoint(0, 3 * FList->ItemHeight());
    QVERIFY(FList->viewport()->rect().contains(below));
    QPoint to = target < 0 ? below : itemCenter(target);
    if (source == target)
        to += QPoint(30, 3); // moved past the threshold, still on the item
    TestUtil::BoxRecorder boxes;
    drag(itemCenter(source), to);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(itemsOf(FList), result);
    QCOMPARE(FList->ItemIndex(), selected);
}

void TestPlayList::dragWithoutSelection()
{
    MainForm->Show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    setItems({"A", "B", "C"});
    const QPoint empty = itemCenter(2) + QPoint(0, 4 * FList->ItemHeight());
    TestUtil::BoxRecorder boxes;
    drag(empty, empty + QPoint(0, 20));
    QCOMPARE(boxes.texts(), QStringList());
    drag(empty, itemCenter(1));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("List index out of bounds (-1)")});
    QCOMPARE(itemsOf(FList), (Items{"A", "B", "C"}));
    QCOMPARE(FList->ItemIndex(), -1);
}

void TestPlayList::dragBelowThresholdIsAClick()
{
    MainForm->Show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    setItems({"A", "B", "C"});
    drag(itemCenter(0), itemCenter(0) + QPoint(1, 1));
    QCOMPARE(FList->ItemIndex(), 0);
    QCOMPARE(itemsOf(FList), (Items{"A", "B", "C"}));
}

void TestPlayList::dropsFromOutsideRefused()
{
    QVERIFY(!FList->acceptDrops());
    QVERIFY(!FList->viewport()->acceptDrops());
    bool accept = true;
    QObject other;
    MainForm->PlayListDragOver(FList, &other, 1, 1, dsDragMove, accept);
    QVERIFY(!accept);
    MainForm->PlayListDragOver(FList, FList, 1, 1, dsDragMove, accept);
    QVERIFY(accept);
}

QTEST_MAIN(TestPlayList)
#include "tst_playlist.moc"
