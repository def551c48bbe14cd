// TIniFile: the private-profile rules the settings file relies on.
#include <sys/stat.h>

#include <QtTest>

#include "IniFiles.h"
#include "SysUtils.h"
#include "TestUtil.h"

class TestIniFiles : public QObject
{
    Q_OBJECT

private slots:
    void integers_data();
    void integers();
    void fileNameFromExecutable_data();
    void fileNameFromExecutable();
    void readRules();
    void captionCutAt2047();
    void newFileHasFiveLines();
    void writeKeepsOtherLinesAndReplacesInPlace();
    void garbageGivesDefaults();
    void unwritableRaises();
    void largeFileReadAndKept();
    void unreadableOrReadOnlyFileKept_data();
    void unreadableOrReadOnlyFileKept();
    void replacedFileKeepsItsMode_data();
    void replacedFileKeepsItsMode();
};

void TestIniFiles::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("decimal") << "250" << 250;
    QTest::newRow("negative") << "-17" << -17;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("0x prefix") << "0x20" << 32;
    QTest::newRow("0X prefix") << "0X1f" << 31;
    QTest::newRow("dollar") << "$20" << 32;
    QTest::newRow("x prefix") << "x10" << 16;
    QTest::newRow("X prefix") << "XfF" << 255;
    QTest::newRow("eight F digits") << "$FFFFFFFF" << -1;
    QTest::newRow("nine hex digits") << "$123456789" << 100;
    QTest::newRow("prefix alone") << "0x" << 100;
    QTest::newRow("letters") << "abc" << 100;
    QTest::newRow("empty") << "" << 100;
    QTest::newRow("int32 max") << "2147483647" << 2147483647;
    QTest::newRow("int32 min") << "-2147483648" << int(-2147483648LL);
    QTest::newRow("above int32") << "2147483648" << 100;
    QTest::newRow("below int32") << "-2147483649" << 100;
    QTest::newRow("huge") << "99999999999999999999999" << 100;
    QTest::newRow("trailing junk") << "12px" << 100;
    QTest::newRow("sign alone") << "-" << 100;
    QTest::newRow("signed hex") << "-$10" << 100;
    QTest::newRow("yes") << "yes" << 100;
}

void TestIniFiles::integers()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(TIniFile::StrToIntDef(text, 100), expected);
}

void TestIniFiles::fileNameFromExecutable_data()
{
    QTest::addColumn<QString>("exe");
    QTest::addColumn<QString>("ini");
    QTest::newRow("no extension") << "/opt/k/kestrova" << "/opt/k/kestrova.INI";
    QTest::newRow("extension") << "/opt/k/Kestrova.exe" << "/opt/k/Kestrova.INI";
    QTest::newRow("two dots") << "/opt/k/kestrova.bin.x" << "/opt/k/kestrova.bin.INI";
    QTest::newRow("dot in folder only") << "/opt/k.d/kestrova" << "/opt/k.d/kestrova.INI";
}

void TestIniFiles::fileNameFromExecutable()
{
    QFETCH(QString, exe);
    QFETCH(QString, ini);
    QCOMPARE(IniFileNameFor(exe), ini);
}

void TestIniFiles::readRules()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    TestUtil::writeFile(path, "[Other]\r\nTop=1\r\n"
                              "  [form]  \n"
                              "TOP = 0x20 \n"
                              "left=$20\r"
                              "Caption=  \"Моё окно\"  \r\n"
                              "Empty=\r\n"
                              "top=999\r\n"
                              "[Form]\r\nInitMax=1\r\n");
    const TIniFile ini(path);
    QCOMPARE(ini.ReadInteger("Form", "Top", 100), 32);
    QCOMPARE(ini.ReadInteger("Form", "Left", 100), 32);
    QCOMPARE(ini.ReadString("Form", "Caption", "Kestrova"), QStringLiteral("Моё окно"));
    QCOMPARE(ini.ReadString("Form", "Empty", "Kestrova"), QString());
    QCOMPARE(ini.ReadString("Form", "Missing", "Kestrova"), QStringLiteral("Kestrova"));
    // Only the first section of a name counts.
    QCOMPARE(ini.ReadBool("Form", "InitMax", false), false);
    QCOMPARE(TIniFile(dir.filePath("absent.INI")).ReadInteger("Form", "Top", 100), 100);
}

void TestIniFiles::captionCutAt2047()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    TIniFile ini(path);
    const QString longText(5000, QChar(u'ж'));
    ini.WriteString("Form", "Caption", longText);
    QCOMPARE(ini.ReadString("Form", "Caption", QString()), longText.left(2047));
}

void TestIniFiles::newFileHasFiveLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    TIniFile ini(path);
    ini.WriteInteger("Form", "Top", 5);
    ini.WriteInteger("Form", "Left", -7);
    ini.WriteString("Form", "Caption", "Kestrova");
    ini.WriteBool("Form", "InitMax", true);
    QCOMPARE(TestUtil::readFile(path), QByteArray("[Form]\r\nTop=5\r\nLeft=-7\r\nCaption=Kestrova\r\nInitMax=1\r\n"));
}

void TestIniFiles::writeKeepsOtherLinesAndReplacesInPlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    TestUtil::writeFile(path, "; note\r\n[Colors]\r\nBack=red\r\n[FORM]\r\nLEFT=3\r\nOwn=x\r\n\r\n[Tail]\r\nA=1\r\n");
    TIniFile ini(path);
    ini.WriteInteger("Form", "Left", 40);
    ini.WriteInteger("Form", "Top", 41);
    ini.WriteString("New", "Key", "v");
    QCOMPARE(TestUtil::readFile(path),
             QByteArray("; note\r\n[Colors]\r\nBack=red\r\n[FORM]\r\nLeft=40\r\nOwn=x\r\nTop=41\r\n\r\n[Tail]\r\nA=1\r\n"
                        "[New]\r\nKey=v\r\n"));
}

void TestIniFiles::garbageGivesDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    QByteArray junk;
    for (int i = 0; i < 100000; ++i)
        junk += char((i * 7919) % 256);
    junk += "\n[Form\nTop\n=5\n" + QByteArray(300000, 'x') + "\n";
    TestUtil::writeFile(path, junk);
    TIniFile ini(path);
    QCOMPARE(ini.ReadInteger("Form", "Top", 100), 100);
    QCOMPARE(ini.ReadString("Form", "Caption", "Kestrova"), QStringLiteral("Kestrova"));
    // Writing into such a file keeps its bytes and adds the section.
    ini.WriteInteger("Form", "Top", 9);
    QCOMPARE(ini.ReadInteger("Form", "Top", 100), 9);
}

void TestIniFiles::unwritableRaises()
{
    // A folder in the place of the file: no user, root included, can write it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    QVERIFY(QDir().mkdir(path));
    TIniFile ini(path);
    try {
        ini.WriteInteger("Form", "Top", 1);
        QFAIL("no exception");
    } catch (const EIniFileException &e) {
        QCOMPARE(e.Message(), QStringLiteral("Unable to write to %1").arg(path));
    }
}

void TestIniFiles::largeFileReadAndKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    QByteArray data = "[Big]\r\n";
    for (int i = 0; i < 600000; ++i)
        data += "SomeRatherLongKeyName" + QByteArray::number(i) + "=value\r\n";
    data += "[Form]\r\nTop=300\r\nLeft=250\r\n";
    QVERIFY(data.size() > 16 * 1024 * 1024);
    TestUtil::writeFile(path, data);
    TIniFile ini(path);
    QCOMPARE(ini.ReadInteger("Form", "Top", 100), 300);
    QCOMPARE(ini.ReadInteger("Form", "Left", 100), 250);
    ini.WriteInteger("Form", "Top", 301);
    ini.WriteString("Form", "Caption", "K");
    data.replace("Top=300", "Top=301");
    QCOMPARE(TestUtil::readFile(path), data + "Caption=K\r\n");
}

void TestIniFiles::unreadableOrReadOnlyFileKept_data()
{
    QTest::addColumn<bool>("readOnly");
    // Mode 444 is read-only for root as well.
    QTest::newRow("read-only") << true;
    // A named pipe: not a plain file.
    QTest::newRow("not a plain file") << false;
}

void TestIniFiles::unreadableOrReadOnlyFileKept()
{
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    const QByteArray native = TestUtil::nativePath(path);
    const QByteArray content = "[Form]\r\nTop=300\r\n";
    if (readOnly) {
        TestUtil::writeFile(path, content);
        QCOMPARE(::chmod(native.constData(), 0444), 0);
    } else {
        QCOMPARE(::mkfifo(native.constData(), 0644), 0);
    }
    TIniFile ini(path);
    QCOMPARE(ini.ReadInteger("Form", "Top", 100), readOnly ? 300 : 100);
    try {
        ini.WriteInteger("Form", "Top", 1);
        QFAIL("no exception");
    } catch (const EIniFileException &e) {
        QCOMPARE(e.Message(), QStringLiteral("Unable to write to %1").arg(path));
    }
    struct stat info {};
    QCOMPARE(::stat(native.constData(), &info), 0);
    if (readOnly) {
        QCOMPARE(info.st_mode & 07777, mode_t(0444));
        QCOMPARE(TestUtil::readFile(path), content);
    } else {
        QVERIFY(S_ISFIFO(info.st_mode));
    }
}

void TestIniFiles::replacedFileKeepsItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("owner may write") << 0604;
    // Writable by its group only: root writes it, and it stays without the owner's bit.
    QTest::newRow("group may write") << 0464;
}

void TestIniFiles::replacedFileKeepsItsMode()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.INI"));
    const QByteArray native = TestUtil::nativePath(path);
    TestUtil::writeFile(path, "[Form]\r\nTop=300\r\n");
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
    TIniFile(path).WriteInteger("Form", "Top", 1);
    struct stat info {};
    QCOMPARE(::stat(native.constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(mode));
    QCOMPARE(TestUtil::readFile(path), QByteArray("[Form]\r\nTop=1\r\n"));
}

QTEST_GUILESS_MAIN(TestIniFiles)
#include "tst_inifiles.moc"
