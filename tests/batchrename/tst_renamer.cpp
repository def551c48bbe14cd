// New names from prefix, number, suffix and extension, and the renaming of listed files on disk.
#include <QtTest>

#include <climits>
#include <map>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileCtrl.h"
#include "MainUnit.h"
#include "TestUtil.h"

namespace {

// name -> content; every file is made holding its own first name, so a mapping shows
// which file went where and that none was lost.
using Folder = std::map<QString, QString>;

Folder ReadBack(const QString &path)
{
    Folder folder;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (QFileInfo(file).isSymLink())
            folder[QDir(path).relativeFilePath(file)] = QStringLiteral("<link>");
        else
            folder[QDir(path).relativeFilePath(file)] = QString::fromUtf8(TestUtil::readFile(file));
    }
    return folder;
}

// Sets or clears the immutable flag: the one way to keep root from writing a folder.
bool SetImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

Q_DECLARE_METATYPE(Folder)

class TestRenamer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void extensionOf_data();
    void extensionOf();
    void newName_data();
    void newName();
    void renameListed_data();
    void renameListed();
    void vanishedFileKeepsItsNumber();
    void folderThatCannotBeWritten();
    void nameThatIsNotUtf8IsRenamed();

private:
    void make(const QStringList &files);
    std::unique_ptr<QTemporaryDir> FDir;
    QString FStartDir;
};

void TestRenamer::init()
{
    FStartDir = QDir::currentPath();
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TestRenamer::cleanup()
{
    QDir::setCurrent(FStartDir);
    FDir.reset();
}

void TestRenamer::make(const QStringList &files)
{
    for (const QString &file : files) {
        if (file.endsWith(QLatin1Char('/')))
            QVERIFY(QDir(FDir->path()).mkpath(file));
        else if (file.startsWith(QLatin1Char('@')))
            QVERIFY(QFile::link(QStringLiteral("nowhere"), FDir->filePath(file.mid(1))));
        else
            TestUtil::writeFile(FDir->filePath(file), file.toUtf8());
    }
}

void TestRenamer::extensionOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("plain") << "a.jpg" << "jpg";
    QTest::newRow("case kept") << "b.JPG" << "JPG";
    QTest::newRow("several dots") << "archive.tar.gz" << "gz";
    QTest::newRow("no dot") << "README" << "";
    QTest::newRow("only dot leading") << ".profile" << "profile";
    QTest::newRow("trailing dot") << "name." << "";
    QTest::newRow("cyrillic") << "снимок.фото" << "фото";
    QTest::newRow("cut at 255") << ("x." + QString(300, QLatin1Char('e'))) << QString(255, QLatin1Char('e'));
}

void TestRenamer::extensionOf()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QCOMPARE(ExtensionOf(name), extension);
}

void TestRenamer::newName_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults") << "a.jpg" << 0 << "File" << "Ru" << 3 << "File001Ru.jpg";
    QTest::newRow("extension case kept") << "b.JPG" << 1 << "File" << "Ru" << 3 << "File002Ru.JPG";
    QTest::newRow("0 digits") << "a.jpg" << 0 << "File" << "Ru" << 0 << "File1Ru.jpg";
    QTest::newRow("1 digit") << "a.jpg" << 0 << "File" << "Ru" << 1 << "File1Ru.jpg";
    QTest::newRow("2 digits, entry 100") << "a.jpg" << 99 << "File" << "Ru" << 2 << "File100Ru.jpg";
    QTest::newRow("3 digits, entry 1000 not cut") << "a.jpg" << 999 << "File" << "Ru" << 3 << "File1000Ru.jpg";
    QTest::newRow("10 digits") << "a.jpg" << 0 << "File" << "Ru" << 10 << "File0000000001Ru.jpg";
    QTest::newRow("last index, no overflow") << "a" << INT_MAX - 1 << "" << "" << 10 << "2147483647";
    QTest::newRow("beyond the int range") << "a" << INT_MAX << "" << "" << 3 << "2147483648";
    QTest::newRow("no dot, no dot added") << "README" << 4 << "File" << "Ru" << 3 << "File005Ru";
    QTest::newRow("several dots") << "archive.tar.gz" << 0 << "File" << "Ru" << 3 << "File001Ru.gz";
    QTest::newRow("hidden file") << ".profile" << 0 << "File" << "Ru" << 3 << "File001Ru.profile";
    QTest::newRow("trailing dot kept") << "name." << 0 << "File" << "Ru" << 3 << "File001Ru.";
    QTest::newRow("empty prefix and suffix") << "x.txt" << 6 << "" << "" << 3 << "007.txt";
    QTest::newRow("slash makes a path") << "x.txt" << 0 << "sub/" << "" << 2 << "sub/01.txt";
    QTest::newRow("cyrillic") << "снимок.jpg" << 0 << "Фото" << "_" << 3 << "Фото001_.jpg";
}

void TestRenamer::newName()
{
    QFETCH(QString, oldName);
    QFETCH(int, index);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QCOMPARE(NewName(oldName, index, prefix, suffix, digits), expected);
}

void TestRenamer::renameListed_data()
{
    QTest::addColumn<QStringList>("files"); // "x/" a folder, "@x" a dangling link
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("renamed");
    QTest::addColumn<Folder>("after");

    QTest::newRow("list order, extension case kept")
        << QStringList{"b.JPG", "a.jpg", "c.gif"} << "*.*" << "File" << 3
        << Folder{{"File001Ru.jpg", "a.jpg"}, {"File002Ru.JPG", "b.JPG"}, {"File003Ru.gif", "c.gif"}};
    QTest::newRow("a later entry's name is taken")
        << QStringList{"a.jpg", "File001Ru.jpg"} << "*.*" << "File" << 1
        << Folder{{"a.jpg", "a.jpg"}, {"File002Ru.jpg", "File001Ru.jpg"}};
    QTest::newRow("an earlier entry's old name is free again")
        << QStringList{"a.jpg", "b.jpg"} << "*.*" << "" << 2
        << Folder{{"001Ru.jpg", "a.jpg"}, {"002Ru.jpg", "b.jpg"}};
    QTest::newRow("listed twice: second entry fails, its number goes to no file")
        << QStringList{"x.jpg", "y.jpg", "z.gif"} << "*.jpg;*.JPG" << "File" << 2
        << Folder{{"File001Ru.jpg", "x.jpg"}, {"File003Ru.jpg", "y.jpg"}, {"z.gif", "z.gif"}};
    QTest::newRow("hidden files too, folders never")
        << QStringList{".hidden", "visible.txt", "folder.d/"} << "*.*" << "File" << 2
        << Folder{{"File001Ru.hidden", ".hidden"}, {"File002Ru.txt", "visible.txt"}};
    QTest::newRow("a folder holds the new name")
        << QStringList{"a.txt", "File001Ru.txt/"} << "*.*" << "File" << 0
        << Folder{{"a.txt", "a.txt"}};
    QTest::newRow("a dangling link holds the new name, and is listed itself")
        << QStringList{"a.txt", "@File001Ru.txt"} << "*.txt" << "File" << 1
        << Folder{{"a.txt", "a.txt"}, {"File002Ru.txt", "<link>"}};
    QTest::newRow("existing subfolder in the prefix")
        << QStringList{"sub/", "a.jpg", "b.txt"} << "*.*" << "sub/" << 2
        << Folder{{"sub/001Ru.jpg", "a.jpg"}, {"sub/002Ru.txt", "b.txt"}};
    QTest::newRow("missing subfolder in the prefix")
        << QStringList{"a.jpg", "b.txt"} << "*.*" << "none/" << 0
        << Folder{{"a.jpg", "a.jpg"}, {"b.txt", "b.txt"}};
    QTest::newRow("order of the list: no case, digits as characters")
        << QStringList{"img2.jpg", "img10.jpg", "Img1.jpg"} << "*.*" << "File" << 3
        << Folder{{"File001Ru.jpg", "Img1.jpg"}, {"File002Ru.jpg", "img10.jpg"}, {"File003Ru.jpg", "img2.jpg"}};
    QTest::newRow("new name too long for the file system")
        << QStringList{"a.jpg", "b.txt"} << "*.*" << QString(300, QLatin1Char('x')) << 0
        << Folder{{"a.jpg", "a.jpg"}, {"b.txt", "b.txt"}};
    QTest::newRow("empty mask")
        << QStringList{"a.jpg"} << "" << "File" << 0 << Folder{{"a.jpg", "a.jpg"}};
    // The system's rename refuses names that are no valid file names there.
    for (const char *invalid : {"?", "*", ":", "<", ">", "|", "\"", "\t"})
        QTest::addRow("invalid character %s in the prefix: every rename fails", invalid[0] == '\t' ? "tab" : invalid)
            << QStringList{"a.jpg", "b.txt"} << "*.*" << invalid << 0
            << Folder{{"a.jpg", "a.jpg"}, {"b.txt", "b.txt"}};
    QTest::newRow("backslash in the prefix separates folders")
        << QStringList{"sub/", "a.jpg"} << "*.*" << "sub\\" << 1 << Folder{{"sub/001Ru.jpg", "a.jpg"}};
}

void TestRenamer::renameListed()
{
    QFETCH(QStringList, files);
    QFETCH(QString, mask);
    QFETCH(QString, prefix);
    QFETCH(int, renamed);
    QFETCH(Folder, after);
    make(files);
    const QStringList names = ReadFileNames(FDir->path(), mask, true);
    QVERIFY(QDir::setCurrent(FDir->path()));
    QCOMPARE(RenameFiles(names, prefix, QStringLiteral("Ru"), 3), renamed);
    QCOMPARE(ReadBack(FDir->path()), after);
}

void TestRenamer::vanishedFileKeepsItsNumber()
{
    make({"a.txt", "b.txt", "c.txt"});
    const QStringList names = ReadFileNames(FDir->path(), QStringLiteral("*.*"), true);
    QVERIFY(QFile::remove(FDir->filePath(QStringLiteral("b.txt"))));
    QVERIFY(QDir::setCurrent(FDir->path()));
    QCOMPARE(RenameFiles(names, QStringLiteral("File"), QStringLiteral("Ru"), 3), 2);
    QCOMPARE(ReadBack(FDir->path()), (Folder{{"File001Ru.txt", "a.txt"}, {"File003Ru.txt", "c.txt"}}));
}

void TestRenamer::folderThatCannotBeWritten()
{
    make({"a.txt", "b.txt"});
    const QString path = FDir->path();
    const QStringList names = ReadFileNames(path, QStringLiteral("*.*"), true);
    const bool root = geteuid() == 0;
    if (root) {
        if (!SetImmutable(path, true))
            QSKIP("this file system cannot make a folder immutable");
    } else {
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    QVERIFY(QDir::setCurrent(path));
    const int renamed = RenameFiles(names, QStringLiteral("File"), QStringLiteral("Ru"), 3);
    if (root)
        QVERIFY(SetImmutable(path, false));
    else
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(renamed, 0);
    QCOMPARE(ReadBack(path), (Folder{{"a.txt", "a.txt"}, {"b.txt", "b.txt"}}));
}

void TestRenamer::nameThatIsNotUtf8IsRenamed()
{
    const QByteArray folder = TestUtil::nativePath(FDir->path());
    TestUtil::writeRawFile(folder + "/caf\xe9.jpg", "1");
    TestUtil::writeRawFile(folder + "/b.jpg", "2");
    const QStringList names = ReadFileNames(FDir->path(), QStringLiteral("*.*"), true);
    QVERIFY(QDir::setCurrent(FDir->path()));
    QCOMPARE(RenameFiles(names, QStringLiteral("File"), QStringLiteral("Ru"), 3), 2);
    QCOMPARE(TestUtil::rawNames(folder), (QList<QByteArray>{"File001Ru.jpg", "File002Ru.jpg"}));
    QCOMPARE(TestUtil::readFile(FDir->filePath(QStringLiteral("File002Ru.jpg"))), QByteArray("1"));
}

QTEST_MAIN(TestRenamer)
#include "tst_renamer.moc"
