// What a file opened for reading says of the bytes it has left.
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "FileRead.h"
#include "TestUtil.h"

class TestFileRead : public QObject
{
    Q_OBJECT

private slots:
    void remaining_data();
    void remaining();
    void remainingFollowsTheFile();
    void remainingUnknownForADevice();
};

void TestFileRead::remaining_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("taken"); // bytes read before asking
    QTest::newRow("nothing read") << 1000 << 0;
    QTest::newRow("one byte") << 1000 << 1;
    QTest::newRow("all of it") << 1000 << 1000;
    // Past the reader's own buffer of 64 KiB, and inside its second filling.
    QTest::newRow("past one buffer") << 200000 << 70000;
    QTest::newRow("empty file") << 0 << 0;
}

void TestFileRead::remaining()
{
    QFETCH(int, size);
    QFETCH(int, taken);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    TestUtil::writeFile(path, QByteArray(size, 'x'));
    TFileRead file;
    file.Open(path);
    if (taken > 0) {
        file.ReadByte();
        std::string rest(std::size_t(taken - 1), '\0');
        file.Read(rest.data(), rest.size());
    }
    QCOMPARE(file.Remaining(), std::int64_t(size - taken));
}

void TestFileRead::remainingFollowsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    TestUtil::writeFile(path, QByteArray(10, 'x'));
    TFileRead file;
    file.Open(path);
    file.ReadByte();
    // Another program writes on while it is read.
    QFile other(path);
    QVERIFY(other.open(QIODevice::Append));
    other.write(QByteArray(5, 'y'));
    other.close();
    QCOMPARE(file.Remaining(), std::int64_t(14));
}

void TestFileRead::remainingUnknownForADevice()
{
    TFileRead file;
    file.Open(QStringLiteral("/dev/zero"));
    file.ReadByte();
    QCOMPARE(file.Remaining(), std::int64_t(0));
}

QTEST_GUILESS_MAIN(TestFileRead)
#include "tst_fileread.moc"
