// Renames that never replace, by renameat2 and by the link-and-unlink way.
#include <QtTest>

#include <cerrno>

#include "FileSystem.h"
#include "TestUtil.h"

using Move = bool (*)(const char *, const char *);
Q_DECLARE_METATYPE(Move)

class TestFileSystem : public QObject
{
    Q_OBJECT

private slots:
    void neverReplaces_data();
    void neverReplaces();
    void newNameFollowsTheSystemsRules_data();
    void newNameFollowsTheSystemsRules();
};

void TestFileSystem::neverReplaces_data()
{
    QTest::addColumn<Move>("move");
    QTest::addColumn<QString>("target"); // "" none, "file", "folder", "link" (dangling)
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("error");
    const std::pair<const char *, Move> ways[] = {{"renameat2", &MoveFileA}, {"link", &MoveFileByLink}};
    for (const auto &[way, move] : ways) {
        QTest::addRow("%s: free name", way) << move << "" << "new.txt" << true << 0;
        QTest::addRow("%s: into a subfolder", way) << move << "folder" << "target/new.txt" << true << 0;
        QTest::addRow("%s: file exists", way) << move << "file" << "target" << false << EEXIST;
        QTest::addRow("%s: folder exists", way) << move << "folder" << "target" << false << EEXIST;
        QTest::addRow("%s: dangling link exists", way) << move << "link" << "target" << false << EEXIST;
        QTest::addRow("%s: missing folder", way) << move << "" << "none/new.txt" << false << ENOENT;
        QTest::addRow("%s: same name", way) << move << "" << "old.txt" << false << EEXIST;
    }
}

void TestFileSystem::neverReplaces()
{
    QFETCH(Move, move);
    QFETCH(QString, target);
    QFETCH(QString, newName);
    QFETCH(bool, moved);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    TestUtil::writeFile(QStringLiteral("old.txt"), "old");
    if (target == QLatin1String("file"))
        TestUtil::writeFile(QStringLiteral("target"), "kept");
    else if (target == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(QStringLiteral("target")));
    else if (target == QLatin1String("link"))
        QVERIFY(QFile::link(QStringLiteral("nowhere"), QStringLiteral("target")));

    errno = 0;
    const bool result = move("old.txt", QFile::encodeName(newName).constData());
    const int code = errno;
    QCOMPARE(result, moved);
    if (moved) {
        QVERIFY(!QFile::exists(QStringLiteral("old.txt")));
        QCOMPARE(TestUtil::readFile(newName), QByteArray("old"));
    } else {
        QCOMPARE(code, error);
        QCOMPARE(TestUtil::readFile(QStringLiteral("old.txt")), QByteArray("old"));
        if (target == QLatin1String("file"))
            QCOMPARE(TestUtil::readFile(QStringLiteral("target")), QByteArray("kept"));
        if (target == QLatin1String("link"))
            QVERIFY(QFileInfo(QStringLiteral("target")).isSymLink());
    }
    QDir::setCurrent(start);
}

void TestFileSystem::newNameFollowsTheSystemsRules_data()
{
    QTest::addColumn<QByteArray>("newName");
    QTest::addColumn<bool>("moved");
    for (const char *invalid : {"?", "*", ":", "<", ">", "|", "\""})
        QTest::addRow("%s refused", invalid) << "new" + QByteArray(invalid) + ".txt" << false;
    QTest::newRow("code 1 refused") << QByteArray("new\x01.txt") << false;
    QTest::newRow("code 31 refused") << QByteArray("new\x1f.txt") << false;
    QTest::newRow("backslash separates folders") << QByteArray("target\\new.txt") << true;
    QTest::newRow("other punctuation is fine") << QByteArray("a+b,c;d=[e]#.txt") << true;
}

void TestFileSystem::newNameFollowsTheSystemsRules()
{
    QFETCH(QByteArray, newName);
    QFETCH(bool, moved);
    QTemporaryDir dir;
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    TestUtil::writeFile(QStringLiteral("old.txt"), "old");
    QVERIFY(QDir().mkdir(QStringLiteral("target")));
    errno = 0;
    const bool result = MoveFileA("old.txt", newName.constData());
    const int code = errno;
    QDir::setCurrent(start);
    QCOMPARE(result, moved);
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("old.txt"))), !moved);
    if (moved)
        QCOMPARE(TestUtil::readFile(dir.filePath(QString::fromLatin1(newName).replace('\\', '/'))), QByteArray("old"));
    else
        QCOMPARE(code, EINVAL);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), moved && !newName.contains('\\') ? 1 : int(!moved));
}

QTEST_MAIN(TestFileSystem)
#include "tst_filesystem.moc"
