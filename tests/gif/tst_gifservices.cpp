// The reader with the application services of a tool without windows: no application
// object, no widgets linked; what it asks of the program goes through the services.
#include <QtTest>

#include "AppServices.h"
#include "GifTestData.h"
#include "Graphics.h"
#include "GifUnit.h"

using namespace GifTestData;

namespace {

// Writes down every call, in order.
class TRecordingServices : public TAppServices
{
public:
    void ProcessMessages() override { log << QStringLiteral("messages"); }
    void SetCursor(int id) override { log << QStringLiteral("cursor %1").arg(id); }
    void ShowMessage(const QString &text) override { log << QStringLiteral("box ") + text; }
    QStringList log;
};

Image filled(int width, int height)
{
    Image image;
    image.width = width;
    image.height = height;
    image.data = lzwEncode(std::vector<std::uint8_t>(std::size_t(width * height), 1), 2);
    return image;
}

} // namespace

class TestGifServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadGoesThroughServices_data();
    void loadGoesThroughServices();
    void warningsGoThroughServices();
    void runsWithoutServices();

private:
    QTemporaryDir FDir;
    TRecordingServices FServices;
};

void TestGifServices::init()
{
    QVERIFY(FDir.isValid());
    FServices.log.clear();
    SetAppServices(&FServices);
}

void TestGifServices::cleanup() { SetAppServices(nullptr); }

void TestGifServices::loadGoesThroughServices_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("log");
    const QString busy = QStringLiteral("cursor %1").arg(int(crHourGlass));
    const QString idle = QStringLiteral("cursor %1").arg(int(crDefault));
    const QString row = QStringLiteral("messages");
    QTest::newRow("one call per row of every image")
        << Builder().screen(4, 3, 0).image(filled(4, 3)).image(filled(2, 2)).trailer().bytes()
        << QStringList{busy, row, row, row, row, row, idle};
    QTest::newRow("failed load") << Builder("GIF89b").bytes() << QStringList{busy, idle};
}

void TestGifServices::loadGoesThroughServices()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, log);
    TGifFile file;
    try {
        file.LoadFromFile(writeTemp(FDir.path(), QStringLiteral("f.gif"), bytes));
    } catch (const EGifException &) {
    }
    QCOMPARE(FServices.log, log);
}

void TestGifServices::warningsGoThroughServices()
{
    const QByteArray bytes =
        Builder().screen(1, 1, 0).delay(10).image(filled(1, 1)).image(filled(1, 1)).trailer().bytes();
    TGifFile file;
    file.LoadFromFile(writeTemp(FDir.path(), QStringLiteral("f.gif"), bytes));
    FServices.log.clear();
    QCOMPARE(int(file.AnimationInterval()), 10);
    QCOMPARE(FServices.log, (QStringList{QStringLiteral("box Multiple subimages; no animation time interval found"),
                                         QStringLiteral("box Multiple subimages; animation time intervals not equal")}));
}

void TestGifServices::runsWithoutServices()
{
    SetAppServices(nullptr);
    const QByteArray bytes = Builder().screen(4, 3, 0).image(filled(4, 3)).image(filled(4, 3)).trailer().bytes();
    TGifFile file;
    file.LoadFromFile(writeTemp(FDir.path(), QStringLiteral("f.gif"), bytes));
    QCOMPARE(file.AnimationInterval(), std::uint16_t(0));
    QCOMPARE(file.SubImage(2)->GetBitmap()->Width(), 4);
    QCOMPARE(pixelsOf(*file.SubImage(2)), std::vector<std::uint8_t>(12, 1));
    QVERIFY(FServices.log.isEmpty());
}

QTEST_APPLESS_MAIN(TestGifServices)
#include "tst_gifservices.moc"
