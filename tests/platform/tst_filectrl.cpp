// The file controls: mask matching, listing and sorting, folders, drives and filters.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>

#include "FileCtrl.h"
#include "Forms.h"
#include "TestUtil.h"
#include "TextFiles.h"

class TestFileCtrl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void matchesMask_data();
    void matchesMask();
    void listing_data();
    void listing();
    void digitsCompareAsCharacters();
    void fileListReadsAndMakesCurrent();
    void sameMaskDoesNotReadAgain();
    void fileNameOfSelection();
    void vanishedFolderRaises();
    void folderListShowsPathAndSubfolders();
    void folderListOpensAndLeadsFileList();
    void missingFolderKeepsList();
    void drivesListRootAndRememberFolders();
    void filterSetsMask();
    void namesThatAreNotUtf8KeepTheirBytes();

private:
    QString path(const QString &name) const { return FDir->filePath(name); }
    void touch(const QString &name) { TestUtil::writeFile(path(name), "x"); }

    std::unique_ptr<TApplication> FApp;
    std::unique_ptr<QTemporaryDir> FDir;
    QString FStartDir;
};

void TestFileCtrl::initTestCase()
{
    FApp = std::make_unique<TApplication>();
    FStartDir = QDir::currentPath();
}

void TestFileCtrl::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestFileCtrl::cleanup()
{
    QDir::setCurrent(FStartDir);
    FDir.reset();
}

void TestFileCtrl::matchesMask_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("matches");
    QTest::newRow("case does not count") << "a.JPG" << "*.jpg" << true;
    QTest::newRow("Cyrillic case") << "ФОТО.jpg" << "фото.*" << true;
    QTest::newRow("*.* without a dot") << "README" << "*.*" << true;
    QTest::newRow("x*.* without a dot") << "abc" << "a*.*" << true;
    QTest::newRow("other extension") << "a.jpeg" << "*.jpg" << false;
    QTest::newRow("last extension counts") << "a.tar.gz" << "*.gz" << true;
    QTest::newRow("? is one character") << "ab.gif" << "a?.gif" << true;
    QTest::newRow("? is not none") << "a.gif" << "a?.gif" << false;
    QTest::newRow("star in the middle") << "IMG_0001.jpg" << "img*1.jpg" << true;
    QTest::newRow("empty part lists nothing") << "a.jpg" << "" << false;
    QTest::newRow("blank taken as typed") << "a.jpg" << " *.jpg" << false;
}

void TestFileCtrl::matchesMask()
{
    QFETCH(QString, name);
    QFETCH(QString, part);
    QFETCH(bool, matches);
    QCOMPARE(MatchesMask(name, part), matches);
}

void TestFileCtrl::listing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("includeHidden");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("master: plain files only") << "*.jpg;*.gif" << false << QStringList{"a.jpg", "b.JPG", "c.gif"};
    QTest::newRow("renamer: hidden and system too") << "*.jpg" << true << QStringList{".hidden.jpg", "a.jpg", "b.JPG", "pipe.jpg"};
    QTest::newRow("two parts, listed twice") << "*.jpg;*.JPG" << false << QStringList{"a.jpg", "a.jpg", "b.JPG", "b.JPG"};
    QTest::newRow("empty mask") << "" << true << QStringList{};
    QTest::newRow("empty part") << "*.gif;" << false << QStringList{"c.gif"};
    QTest::newRow("everything") << "*.*" << false << QStringList{"a.jpg", "b.JPG", "c.gif", "Zeta"};
}

void TestFileCtrl::listing()
{
    QFETCH(QString, mask);
    QFETCH(bool, includeHidden);
    QFETCH(QStringList, names);
    for (const char *name : {"b.JPG", "a.jpg", "c.gif", ".hidden.jpg", "Zeta"})
        touch(QString::fromUtf8(name));
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("folder.jpg")));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe.jpg"))).constData(), 0644), 0);
    QCOMPARE(ReadFileNames(FDir->path(), mask, includeHidden), names);
}

void TestFileCtrl::digitsCompareAsCharacters()
{
    for (const char *name : {"file2.jpg", "file10.jpg", "Ёлка.jpg", "ель.jpg", "Альфа.jpg"})
        touch(QString::fromUtf8(name));
    QCOMPARE(ReadFileNames(FDir->path(), QStringLiteral("*.jpg"), false),
             (QStringList{"file10.jpg", "file2.jpg", "Альфа.jpg", "ель.jpg", "Ёлка.jpg"}));
}

void TestFileCtrl::fileListReadsAndMakesCurrent()
{
    touch(QStringLiteral("a.jpg"));
    TFileListBox list;
    list.SetMask(QStringLiteral("*.jpg"));
    list.SetDirectory(FDir->path());
    QCOMPARE(list.Count(), 0); // nothing is read before the list is first shown
    QCOMPARE(QDir::currentPath(), FStartDir);
    list.show();
    QCOMPARE(list.Count(), 1);
    QCOMPARE(QDir::currentPath(), FDir->path());
    QDir::setCurrent(FStartDir);
    list.SetMask(QStringLiteral("*.gif"));
    QCOMPARE(QDir::currentPath(), FDir->path());
    QCOMPARE(list.Count(), 0);
}

void TestFileCtrl::sameMaskDoesNotReadAgain()
{
    TFileListBox list;
    list.SetDirectory(FDir->path());
    list.SetMask(QStringLiteral("*.jpg"));
    list.show();
    touch(QStringLiteral("late.jpg"));
    list.SetMask(QStringLiteral("*.jpg"));
    QCOMPARE(list.Count(), 0);
    list.SetMask(QStringLiteral("*.JPG"));
    QCOMPARE(list.Count(), 1);
}

void TestFileCtrl::fileNameOfSelection()
{
    touch(QStringLiteral("a.jpg"));
    TFileListBox list;
    list.SetDirectory(FDir->path());
    list.show();
    QCOMPARE(list.FileName(), QString());
    list.SetItemIndex(0);
    QCOMPARE(list.FileName(), path(QStringLiteral("a.jpg")));
    list.SetDirectory(QStringLiteral("/"));
    list.SetMask(QStringLiteral("*"));
    if (list.Count() > 0) {
        list.SetItemIndex(0);
        QCOMPARE(list.FileName(), QLatin1Char('/') + list.Strings(0)); // one separator at the root
    }
}

void TestFileCtrl::vanishedFolderRaises()
{
    const QString gone = path(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(gone));
    TFileListBox list;
    list.SetDirectory(gone);
    QVERIFY(QDir().rmdir(gone));
    try {
        list.Update();
        QFAIL("no error");
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message(), QStringLiteral("File not found"));
    }
}

void TestFileCtrl::folderListShowsPathAndSubfolders()
{
    for (const char *name : {"beta", "Alpha", ".secret"})
        QVERIFY(QDir(FDir->path()).mkdir(QString::fromUtf8(name)));
    touch(QStringLiteral("file.jpg"));
    TDirectoryListBox folders;
    folders.SetDirectory(FDir->path());
    QStringList shown;
    for (int i = 0; i < folders.count(); ++i)
        shown << folders.item(i)->text().trimmed();
    const QStringList parts = FDir->path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QCOMPARE(shown, (QStringList{"/"} + parts + QStringList{"Alpha", "beta"}));
    QCOMPARE(folders.currentRow(), int(parts.size()));
}

void TestFileCtrl::folderListOpensAndLeadsFileList()
{
    QVERIFY(QDir(FDir->path()).mkdir(QStringLiteral("sub")));
    TestUtil::writeFile(path(QStringLiteral("sub/in.jpg")), "x");
    TFileListBox files;
    QLabel label;
    TDirectoryListBox folders;
    folders.SetDirLabel(&label);
    folders.SetFileList(&files);
    folders.SetDirectory(FDir->path());
    files.show();
    QCOMPARE(label.text(), FDir->path());
    folders.setCurrentRow(folders.count() - 1);
    QTest::keyClick(&folders, Qt::Key_Return);
    QCOMPARE(folders.Directory(), path(QStringLiteral("sub")));
    QCOMPARE(files.Directory(), path(QStringLiteral("sub")));
    QCOMPARE(files.Count(), 1);
    QCOMPARE(QDir::currentPath(), path(QStringLiteral("sub")));

    folders.show();
    folders.resize(60, 100);
    QCoreApplication::processEvents();
    QVERIFY(label.text().contains(QLatin1String("...")) || label.text().contains(QChar(0x2026)));
}

void TestFileCtrl::missingFolderKeepsList()
{
    TDirectoryListBox folders;
    folders.SetDirectory(FDir->path());
    const int rows = folders.count();
    QVERIFY_THROWS_EXCEPTION(EInOutError, folders.SetDirectory(path(QStringLiteral("none"))));
    QCOMPARE(folders.Directory(), FDir->path());
    QCOMPARE(folders.count(), rows);
}

void TestFileCtrl::drivesListRootAndRememberFolders()
{
    TDirectoryListBox folders;
    TDriveComboBox drives;
    drives.SetDirList(&folders);
    QVERIFY(drives.findData(QStringLiteral("/")) >= 0);
    const QString root = drives.DriveOf(FDir->path());
    folders.SetDirectory(FDir->path());
    QCOMPARE(drives.Drive(), root);
    folders.SetDirectory(root);
    folders.SetDirectory(FDir->path());
    drives.SetDrive(root);
    QCOMPARE(folders.Directory(), FDir->path()); // the drive's current folder
}

void TestFileCtrl::filterSetsMask()
{
    TFileListBox files;
    TFilterComboBox filter;
    filter.FileList = &files;
    filter.SetFilter(QStringLiteral("Pictures|*.jpg;*.gif|Clips|*.avi"));
    QCOMPARE(filter.count(), 2);
    QCOMPARE(filter.itemText(1), QStringLiteral("Clips"));
    filter.setCurrentIndex(1);
    emit filter.activated(1);
    QCOMPARE(files.Mask(), QStringLiteral("*.avi"));
    filter.setCurrentIndex(0);
    emit filter.activated(0);
    QCOMPARE(files.Mask(), QStringLiteral("*.jpg;*.gif"));
}

// A folder and a file whose names are Latin-1, not UTF-8: shown with the replacement
// character, handed out as the very bytes, so that they still name their files.
void TestFileCtrl::namesThatAreNotUtf8KeepTheirBytes()
{
    const QByteArray folder = TestUtil::nativePath(FDir->path()) + "/d\xe9j\xe0";
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    const QByteArray name = "caf\xe9.jpg";
    TestUtil::writeRawFile(folder + '/' + name, "x");

    TDirectoryListBox folders;
    TFileListBox files;
    folders.SetFileList(&files);
    folders.SetDirectory(FDir->path());
    folders.setCurrentRow(folders.count() - 1);
    QCOMPARE(folders.currentItem()->text().trimmed(), QStringLiteral("d\uFFFDj\uFFFD"));
    folders.OpenCurrent();
    QCOMPARE(EncodeLocalText(folders.Directory()), folder.toStdString());
    files.Update();
    QCOMPARE(files.Count(), 1);
    QCOMPARE(files.item(0)->text(), QStringLiteral("caf\uFFFD.jpg"));
    QCOMPARE(EncodeLocalText(files.Strings(0)), name.toStdString());
    files.SetItemIndex(0);
    QCOMPARE(EncodeLocalText(files.FileName()), (folder + '/' + name).toStdString());
    char current[4096];
    QVERIFY(::getcwd(current, sizeof current));
    QCOMPARE(QByteArray(current), folder);
}

QTEST_MAIN(TestFileCtrl)
#include "tst_filectrl.moc"
