// The file reader: header, screen, blocks, extensions, delays, failures, the cursor.
#include <QtTest>

#include <sys/stat.h>

#include "Forms.h"
#include "GifTestData.h"
#include "GifUnit.h"
#include "TestUtil.h"

using namespace GifTestData;

namespace {

// One black-and-white pixel image, 2 x 2, pixels 1 0 / 0 1.
Image smallImage(std::uint8_t flags = 0)
{
    Image image;
    image.width = 2;
    image.height = 2;
    image.flags = flags;
    image.data = lzwEncode({1, 0, 0, 1}, 2);
    return image;
}

QByteArray plainFile()
{
    return Builder().screen(2, 2, 0x80, colorTable(2)).image(smallImage()).trailer().bytes();
}

struct Loaded
{
    std::unique_ptr<TGifFile> file = std::make_unique<TGifFile>();
    QString error;
    QString errorClass;
};

} // namespace

class TestGifFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newFileDefaults();
    void versions_data();
    void versions();
    void emptyFile();
    void fieldsAndTables();
    void defaultPalettes();
    void extensionsKeptAndDiscarded();
    void unknownExtensionLabel_data();
    void unknownExtensionLabel();
    void unknownIntroducer();
    void rawExtensionHeader();
    void delays_data();
    void delays();
    void failures_data();
    void failures();
    void failureKeepsCompletedImages();
    void nameTooLong_data();
    void nameTooLong();
    void readOnlyFile();
    void bytesAfterTrailerIgnored();
    void processesMessagesPerRowWithBusyCursor();

private:
    Loaded load(const QByteArray &bytes);
    QTemporaryDir FDir;
    int FCount = 0;
};

void TestGifFile::init() { QVERIFY(FDir.isValid()); }

Loaded TestGifFile::load(const QByteArray &bytes)
{
    Loaded result;
    const QString path = writeTemp(FDir.path(), QStringLiteral("f%1.gif").arg(++FCount), bytes);
    try {
        result.file->LoadFromFile(path);
    } catch (const EGifException &e) {
        result.error = e.Message();
        result.errorClass = QStringLiteral("EGifException");
    } catch (const EInOutError &e) {
        result.error = e.Message();
        result.errorClass = QStringLiteral("EInOutError");
    } catch (const Exception &e) {
        result.error = e.Message();
        result.errorClass = QStringLiteral("Exception");
    }
    return result;
}

void TestGifFile::newFileDefaults()
{
    TGifFile f;
    QCOMPARE(QByteArray(f.Signature, 3), QByteArray("GIF"));
    QCOMPARE(QByteArray(f.Version, 3), QByteArray("87a"));
    QVERIFY(f.HasGlobalColorTable);
    QCOMPARE(f.GlobalColorTable.EntryCount, 2u);
    QCOMPARE(f.GlobalColorTable.Entries[1].Green, std::uint8_t(255));
    QCOMPARE(f.GlobalColorTable.Entries[2].Red, std::uint8_t(0));
    QCOMPARE(f.ImageCount(), 0);
}

void TestGifFile::versions_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("GIF89a") << QByteArray("GIF89a") << true;
    QTest::newRow("GIF87a") << QByteArray("GIF87a") << true;
    QTest::newRow("GIF89A") << QByteArray("GIF89A") << true;
    QTest::newRow("GIF87A") << QByteArray("GIF87A") << true;
    QTest::newRow("XYZ89a: signature not compared") << QByteArray("XYZ89a") << true;
    QTest::newRow("GIF89b") << QByteArray("GIF89b") << false;
    QTest::newRow("GIF88a") << QByteArray("GIF88a") << false;
    QTest::newRow("gif89 with space") << QByteArray("GIF 89") << false;
}

void TestGifFile::versions()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, accepted);
    const Loaded l = load(Builder(header).screen(2, 2, 0).image(smallImage()).trailer().bytes());
    QCOMPARE(l.error, accepted ? QString() : QStringLiteral("Gif Version must be 87a or 89a"));
    QCOMPARE(QByteArray(l.file->Signature, 3), header.left(3));
    QCOMPARE(QByteArray(l.file->Version, 3), header.mid(3));
    QCOMPARE(l.file->ImageCount(), accepted ? 1 : 0);
}

void TestGifFile::emptyFile()
{
    TestUtil::BoxRecorder boxes;
    const Loaded l = load(Builder().screen(10, 20, 0).trailer().bytes());
    QCOMPARE(l.error, QString());
    QCOMPARE(l.file->ImageCount(), 0);
    QCOMPARE(int(l.file->AnimationInterval()), 0);
    QVERIFY(boxes.boxes.empty());
    try {
        l.file->SubImage(1);
        QFAIL("no exception");
    } catch (const EListError &e) {
        QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (0)"));
    }
}

void TestGifFile::fieldsAndTables()
{
    Image local = smallImage(0x80 | 0x40 | 0x01);
    local.left = 3;
    local.top = 0x102;
    local.localTable = colorTable(4, 100);
    const Loaded l = load(Builder().screen(0x1234, 0x0506, 0x80 | 0x07, colorTable(256, 1)).image(local).trailer().bytes());
    QCOMPARE(l.error, QString());
    const TGifFile &f = *l.file;
    QCOMPARE(int(f.ScreenWidth), 0x1234);
    QCOMPARE(int(f.ScreenHeight), 0x0506);
    QCOMPARE(f.GlobalColorTable.EntryCount, 256u);
    QCOMPARE(int(f.GlobalColorTable.Entries[255].Blue), (3 * 255 + 1) & 0xFF);
    const TGifSubImage &image = *f.SubImage(1);
    QCOMPARE(int(image.ImageLeft), 3);
    QCOMPARE(int(image.ImageTop), 0x102);
    QVERIFY(image.Interlaced);
    QVERIFY(image.HasLocalColorTable);
    QCOMPARE(image.LocalColorTable.EntryCount, 4u);
    QCOMPARE(int(image.LocalColorTable.Entries[3].Green), 106);
    // Above the local colours: the grey ramp the image got from the global count 256.
    QCOMPARE(int(image.LocalColorTable.Entries[200].Red), 200);
    QCOMPARE(int(image.MinCodeSize), 2);
    // Interlaced 2 rows: rows 0 and 1 in order.
    QCOMPARE(pixelsOf(image), (std::vector<std::uint8_t>{1, 0, 0, 1}));
}

void TestGifFile::defaultPalettes()
{
    // No global table, flag bits 0-2 = 3 (16 entries): the image's local table gets the VGA colours.
    const Loaded l = load(Builder().screen(2, 2, 0x03).image(smallImage()).trailer().bytes());
    QCOMPARE(l.error, QString());
    const TGifFile &f = *l.file;
    QVERIFY(!f.HasGlobalColorTable);
    QCOMPARE(f.GlobalColorTable.EntryCount, 16u);
    QCOMPARE(int(f.GlobalColorTable.Entries[1].Red), 255);
    QCOMPARE(int(f.GlobalColorTable.Entries[2].Red), 0);
    QCOMPARE(int(f.SubImage(1)->LocalColorTable.Entries[8].Red), 192);
}

void TestGifFile::extensionsKeptAndDiscarded()
{
    const QByteArray comment = QByteArray("\x21\xFE\x03" "abc" "\x02" "de" "\x00", 10);
    const QByteArray application = QByteArray("\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01\x00\x00\x00", 19);
    const QByteArray text = QByteArray("\x21\x01\x0C", 3) + QByteArray(12, '\x05') + QByteArray("\x01" "z" "\x00", 3);
    const Loaded l = load(Builder().screen(2, 2, 0).raw(application).raw(comment).delay(7).image(smallImage())
                              .raw(text).raw(comment).trailer().bytes());
    QCOMPARE(l.error, QString());
    const TGifSubImage &image = *l.file->SubImage(1);
    QCOMPARE(int(image.Extensions.size()), 3);
    QCOMPARE(int(image.Extensions[0]->ExtensionKind), int(ekApplication));
    QCOMPARE(QByteArray::fromStdString(image.Extensions[0]->HeaderBytes), QByteArray("\x0BNETSCAPE2.0"));
    QCOMPARE(image.Extensions[0]->SubBlocks->Count(), 1);
    QCOMPARE(int(image.Extensions[1]->ExtensionKind), int(ekComment));
    QVERIFY(image.Extensions[1]->HeaderBytes.empty());
    QCOMPARE(image.Extensions[1]->SubBlocks->Get(1), std::string("de"));
    QCOMPARE(int(image.Extensions[2]->ExtensionKind), int(ekGraphicControl));
    QCOMPARE(image.Extensions[2]->HeaderBytes.size(), std::size_t(6));
    QVERIFY(!image.Extensions[2]->SubBlocks);
    QCOMPARE(int(image.DelayTime()), 7);
    QCOMPARE(l.file->ImageCount(), 1);
}

void TestGifFile::unknownExtensionLabel_data()
{
    QTest::addColumn<bool>("afterLastImage");
    QTest::newRow("before the image") << false;
    QTest::newRow("after the last image") << true;
}

void TestGifFile::unknownExtensionLabel()
{
    QFETCH(bool, afterLastImage);
    Builder b;
    b.screen(2, 2, 0);
    if (afterLastImage)
        b.image(smallImage());
    b.raw("\x21\xF8\x00").image(smallImage()).trailer();
    const Loaded l = load(b.bytes());
    QCOMPARE(l.errorClass, QStringLiteral("EGifException"));
    QCOMPARE(l.error, QStringLiteral("Unrecognized extension block.\r\nCode = $F8"));
    QCOMPARE(l.file->ImageCount(), afterLastImage ? 1 : 0);
}

void TestGifFile::unknownIntroducer()
{
    const Loaded l = load(Builder().screen(2, 2, 0).image(smallImage()).raw(QByteArray(1, '\0')).trailer().bytes());
    QCOMPARE(l.errorClass, QStringLiteral("EGifException"));
    QCOMPARE(l.error, QStringLiteral("Unrecognized block introducer.\r\nCode = $00"));
    QCOMPARE(l.file->ImageCount(), 1);
}

void TestGifFile::rawExtensionHeader()
{
    // Block size 5 in a graphic control extension: still 6 bytes, and the byte after
    // them is the next introducer. Here that byte is the "," of the image.
    const QByteArray gce = QByteArray("\x21\xF9\x05\x00\x09\x00\x00\x00", 8);
    const Loaded l = load(Builder().screen(2, 2, 0).raw(gce).image(smallImage()).trailer().bytes());
    QCOMPARE(l.error, QString());
    QCOMPARE(int(l.file->SubImage(1)->DelayTime()), 9);

    // With a genuine fifth byte, the terminator is taken for the introducer.
    const QByteArray longGce = QByteArray("\x21\xF9\x05\x00\x09\x00\x00\x01\x00", 9);
    const Loaded bad = load(Builder().screen(2, 2, 0).raw(longGce).image(smallImage()).trailer().bytes());
    QCOMPARE(bad.error, QStringLiteral("Unrecognized block introducer.\r\nCode = $00"));
}

void TestGifFile::delays_data()
{
    QTest::addColumn<QList<int>>("delays"); // -1: no graphic control extension; -2: two of them, 3 then 8
    QTest::addColumn<int>("interval");
    QTest::addColumn<QStringList>("boxes");
    const QString missing = QStringLiteral("Multiple subimages; no animation time interval found");
    const QString unequal = QStringLiteral("Multiple subimages; animation time intervals not equal");
    QTest::newRow("10 10 10") << QList<int>{10, 10, 10} << 10 << QStringList();
    QTest::newRow("10 0") << QList<int>{10, 0} << 10 << QStringList{missing, unequal};
    QTest::newRow("0 0") << QList<int>{0, 0} << 0 << QStringList{missing, missing};
    QTest::newRow("5 7") << QList<int>{5, 7} << 7 << QStringList{unequal};
    QTest::newRow("none then 4") << QList<int>{-1, 4} << 4 << QStringList{missing};
    QTest::newRow("one image") << QList<int>{25} << 0 << QStringList();
    QTest::newRow("one image without delay") << QList<int>{0} << 0 << QStringList();
    QTest::newRow("two extensions: the second counts") << QList<int>{-2, 8} << 8 << QStringList();
    QTest::newRow("7 0 7") << QList<int>{7, 0, 7} << 7 << QStringList{missing, unequal};
}

void TestGifFile::delays()
{
    QFETCH(QList<int>, delays);
    QFETCH(int, interval);
    QFETCH(QStringList, boxes);
    Builder b;
    b.screen(2, 2, 0);
    for (int d : delays) {
        if (d == -2)
            b.delay(3).delay(8);
        else if (d >= 0)
            b.delay(d);
        b.image(smallImage());
    }
    b.trailer();
    const Loaded l = load(b.bytes());
    QCOMPARE(l.error, QString());
    Application->Title = QStringLiteral("Kestrova 2.0");
    TestUtil::BoxRecorder recorder;
    QCOMPARE(int(l.file->AnimationInterval()), interval);
    QCOMPARE(recorder.texts(), boxes);
    for (const auto &box : recorder.boxes) {
        QCOMPARE(box.caption, QStringLiteral("Kestrova 2.0"));
        QCOMPARE(box.flags, unsigned(MB_OK));
    }
}

void TestGifFile::failures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("errorClass");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("images");
    const QByteArray whole = plainFile();
    const QString eof = QStringLiteral("Read beyond end of file");
    QTest::newRow("empty file") << QByteArray() << "EInOutError" << eof << 0;
    QTest::newRow("header only") << whole.left(6) << "EInOutError" << eof << 0;
    QTest::newRow("in the global table") << whole.left(15) << "EInOutError" << eof << 0;
    QTest::newRow("in a data sub-block") << whole.left(whole.size() - 3) << "EInOutError" << eof << 0;
    QTest::newRow("no trailer") << whole.left(whole.size() - 1) << "EInOutError" << eof << 1;
    QTest::newRow("cut in an extension header")
        << Builder().screen(1, 1, 0).raw("\x21\xFF\x0B" "NETS").bytes() << "EInOutError" << eof << 0;
    Image noMin = smallImage();
    noMin.minCodeSize = 12;
    QTest::newRow("decoder error") << Builder().screen(2, 2, 0).image(noMin).trailer().bytes() << "EGifException"
                                   << "Bad code Size" << 0;
    Image noData = smallImage();
    noData.data.clear();
    QTest::newRow("image without sub-blocks") << Builder().screen(2, 2, 0).image(noData).trailer().bytes()
                                              << "Exception" << "List index out of bounds (0)" << 0;
}

void TestGifFile::failures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errorClass);
    QFETCH(QString, error);
    QFETCH(int, images);
    Screen->SetCursor(crHourGlass);
    const Loaded l = load(bytes);
    QCOMPARE(l.errorClass, errorClass);
    QCOMPARE(l.error, error);
    QCOMPARE(Screen->Cursor(), int(crDefault));
    QCOMPARE(l.file->ImageCount(), images);
}

void TestGifFile::failureKeepsCompletedImages()
{
    QByteArray bytes = Builder().screen(2, 2, 0).image(smallImage()).image(smallImage()).trailer().bytes();
    bytes.chop(3);
    const Loaded l = load(bytes);
    QCOMPARE(l.error, QStringLiteral("Read beyond end of file"));
    QCOMPARE(l.file->ImageCount(), 1);

    TGifFile missing;
    try {
        missing.LoadFromFile(FDir.filePath(QStringLiteral("no such file.gif")));
        QFAIL("no exception");
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message(), QStringLiteral("File not found"));
    }
    try {
        missing.LoadFromFile(FDir.path());
        QFAIL("no exception");
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message(), QStringLiteral("File access denied"));
    }
}

void TestGifFile::nameTooLong_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("one name past 255 bytes") << FDir.filePath(QString(256, u'a') + QStringLiteral(".gif"));
    QString deep = FDir.path();
    while (deep.size() <= 4096)
        deep += QStringLiteral("/") + QString(200, u'b');
    QTest::newRow("whole path past 4096 bytes") << deep + QStringLiteral("/x.gif");
}

void TestGifFile::nameTooLong()
{
    QFETCH(QString, name);
    TGifFile f;
    try {
        f.LoadFromFile(name);
        QFAIL("no exception");
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Invalid filename"));
        QCOMPARE(e.ErrorCode, 3);
    }
    QCOMPARE(Screen->Cursor(), int(crDefault));
}

void TestGifFile::readOnlyFile()
{
    const QString path = writeTemp(FDir.path(), QStringLiteral("ro.gif"), plainFile());
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    TGifFile f;
    f.LoadFromFile(path);
    QCOMPARE(f.ImageCount(), 1);
}

void TestGifFile::bytesAfterTrailerIgnored()
{
    const Loaded l = load(plainFile() + QByteArray("\x21\xF8junk,,,", 9));
    QCOMPARE(l.error, QString());
    QCOMPARE(l.file->ImageCount(), 1);
    QCOMPARE(pixelsOf(*l.file->SubImage(1)), (std::vector<std::uint8_t>{1, 0, 0, 1}));
}

void TestGifFile::processesMessagesPerRowWithBusyCursor()
{
    Image tall;
    tall.width = 3;
    tall.height = 40;
    tall.data = lzwEncode(std::vector<std::uint8_t>(120, 1), 2);
    const QString path = writeTemp(FDir.path(), QStringLiteral("tall.gif"), Builder().screen(3, 40, 0).image(tall).trailer().bytes());
    // Posted events wait for the next message processing: one per row is handled.
    int handled = 0;
    QList<int> cursors;
    QObject receiver;
    std::function<void()> post = [&] {
        QMetaObject::invokeMethod(&receiver, [&] {
            ++handled;
            cursors << Screen->Cursor();
            post();
        }, Qt::QueuedConnection);
    };
    post();
    TGifFile f;
    f.LoadFromFile(path);
    QCOMPARE(handled, 40);
    QVERIFY(std::all_of(cursors.begin(), cursors.end(), [](int c) { return c == crHourGlass; }));
    QCOMPARE(Screen->Cursor(), int(crDefault));
    QCoreApplication::removePostedEvents(&receiver);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TApplication application;
    TestGifFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_giffile.moc"
