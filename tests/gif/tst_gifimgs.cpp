// The animated image control: loading, frame steps, play once, slowing down, failed
// loads and loads that begin while another one runs.
#include <climits>
#include <functional>
#include <memory>

#include <QApplication>
#include <QPointer>
#include <QtTest>

#include "Dialogs.h"
#include "Forms.h"
#include "GifImgs.h"
#include "GifTestData.h"
#include "Graphics.h"
#include "TestUtil.h"

using namespace GifTestData;

namespace {

// One image of a test file: pixel (x, y) has colour index base + (x + 7 y) mod 20, so
// a misplaced or shifted copy shows.
struct Frame
{
    int left = 0, top = 0, width = 4, height = 3;
    int base = 0;
    int delay = -1;          // hundredths of a second; -1: no graphic control extension
    bool transparent = false; // marks index `base` transparent
};

QRgb colourOf(int index) { return qRgb(index & 0xFF, (2 * index) & 0xFF, (3 * index) & 0xFF); }

int indexAt(const Frame &f, int x, int y) { return f.base + (x + 7 * y) % 20; }

// A file whose 256-entry global table maps index i to colourOf(i).
QByteArray gifOf(const std::vector<Frame> &frames)
{
    Builder b;
    b.screen(frames.empty() ? 1 : frames[0].width, frames.empty() ? 1 : frames[0].height, 0xF7, colorTable(256));
    for (const Frame &f : frames) {
        if (f.delay >= 0) {
            QByteArray gce("\x21\xF9\x04", 3);
            gce.append(char(f.transparent ? 1 : 0));
            gce.append(char(f.delay & 0xFF));
            gce.append(char(f.delay >> 8));
            gce.append(char(f.base));
            gce.append('\0');
            b.raw(gce);
        }
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                pixels.push_back(std::uint8_t(indexAt(f, x, y)));
        Image image;
        image.left = f.left;
        image.top = f.top;
        image.width = f.width;
        image.height = f.height;
        image.minCodeSize = 8;
        image.data = lzwEncode(pixels, 8);
        b.image(image);
    }
    return b.trailer().bytes();
}

// What the picture must show: image 1, with the later frames up to `upTo` pasted in place.
QImage expected(const std::vector<Frame> &frames, std::size_t upTo)
{
    QImage image(frames[0].width, frames[0].height, QImage::Format_RGB32);
    for (std::size_t i = 0; i <= upTo; ++i) {
        const Frame &f = frames[i];
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const int px = (i == 0 ? 0 : f.left) + x, py = (i == 0 ? 0 : f.top) + y;
                if (px < image.width() && py < image.height())
                    image.setPixel(px, py, colourOf(indexAt(f, x, y)));
            }
    }
    return image;
}

std::vector<Frame> animation(int count, int delay)
{
    std::vector<Frame> result;
    for (int i = 0; i < count; ++i)
        result.push_back({0, 0, 6, 4, 40 * i, delay});
    return result;
}

std::vector<Frame> threeFrames(int delay) { return animation(3, delay); }

QImage shown(TGifImage &gif)
{
    const auto *bitmap = dynamic_cast<const TBitmap *>(gif.Picture()->Graphic());
    return bitmap ? bitmap->Image().convertToFormat(QImage::Format_RGB32) : QImage();
}

// Records every change of the control's picture (one per frame step) with the image
// number shown; `onStep` may act on the control at that moment.
class Steps
{
public:
    explicit Steps(TGifImage &gif, std::function<void()> onStep = {}) : FGif(gif), FPrevious(gif.Picture()->OnChange)
    {
        gif.Picture()->OnChange = [this, onStep] {
            FPrevious();
            images << FGif.CurrentImage();
            pictures << shown(FGif);
            if (onStep)
                onStep();
        };
    }
    ~Steps() { FGif.Picture()->OnChange = FPrevious; }

    QList<int> images;
    QList<QImage> pictures;

private:
    TGifImage &FGif;
    std::function<void()> FPrevious;
};

QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

// Lets the event loop run for `ms` milliseconds, to see that nothing happens meanwhile.
void idle(int ms)
{
    QTimer done;
    done.setSingleShot(true);
    QSignalSpy spy(&done, &QTimer::timeout);
    done.start(ms);
    QVERIFY(spy.wait(ms + 5000));
}

} // namespace

class TestGifImgs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void createdEmpty();
    void loadShowsFirstImage_data();
    void loadShowsFirstImage();
    void ticksShowImagesInOrder_data();
    void ticksShowImagesInOrder();
    void laterImagesDrawnInPlace();
    void laterImagesKeepTheirOwnColours();
    void playOnceEndsAtWrap_data();
    void playOnceEndsAtWrap();
    void pendingPlayOnceOutlastsStop_data();
    void pendingPlayOnceOutlastsStop();
    void slowDown_data();
    void slowDown();
    void failedLoadBlocksTicks_data();
    void failedLoadBlocksTicks();
    void loadDuringLoad_data();
    void loadDuringLoad();
    void destroyedDuringItsLoad();
    void busyCursorAndMessagesDuringLoad();
    void destroyedWhileAnimating();

private:
    QString write(const QString &name, const std::vector<Frame> &frames)
    {
        return writeTemp(FDir->path(), name, gifOf(frames));
    }

    // A 10 ms file first, so that a one-image file animates at that interval.
    void loadAfterFastFile(TGifImage &gif, const std::vector<Frame> &frames)
    {
        gif.LoadFromFile(write("fast.gif", threeFrames(1)));
        gif.LoadFromFile(write("file.gif", frames));
    }

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<QWidget> FWindow;
    std::unique_ptr<TestUtil::BoxRecorder> FBoxes;
};

void TestGifImgs::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    FWindow = std::make_unique<QWidget>();
    FWindow->resize(200, 150);
    FWindow->show();
    FBoxes = std::make_unique<TestUtil::BoxRecorder>();
}

void TestGifImgs::cleanup()
{
    FBoxes.reset();
    FWindow.reset();
    FDir.reset();
}

void TestGifImgs::createdEmpty()
{
    TGifImage gif(FWindow.get());
    QCOMPARE(gif.parentWidget(), FWindow.get());
    QVERIFY(!gif.StartImmediately);
    QVERIFY(!gif.Animating());
    QCOMPARE(gif.Interval(), 1000);
    QCOMPARE(gif.CurrentImage(), 0);
    QVERIFY(gif.Picture()->Empty());
}

void TestGifImgs::loadShowsFirstImage_data()
{
    QTest::addColumn<std::vector<Frame>>("frames");
    QTest::addColumn<bool>("startImmediately");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("animating");
    QTest::addColumn<int>("warnings");

    QTest::newRow("delays 10: 100 ms") << threeFrames(10) << false << 100 << false << 0;
    QTest::newRow("start immediately") << threeFrames(10) << true << 100 << true << 0;
    // Unsigned 16-bit delays: a signed reading would make these negative.
    QTest::newRow("delay 40000: 400000 ms") << threeFrames(40000) << false << 400000 << false << 0;
    QTest::newRow("delay 65535: 655350 ms") << threeFrames(65535) << false << 655350 << false << 0;
    QTest::newRow("no delays: 0 ms, warned") << threeFrames(-1) << false << 0 << false << 3;
    QTest::newRow("no delays, start immediately") << threeFrames(-1) << true << 0 << true << 3;
    // A single image keeps the interval of the file before (100 ms) and never starts.
    QTest::newRow("one image") << std::vector<Frame>{{0, 0, 5, 2, 7, 50}} << false << 100 << false << 0;
    QTest::newRow("one image, start immediately") << std::vector<Frame>{{0, 0, 5, 2, 7, 50}} << true << 100 << false << 0;
}

void TestGifImgs::loadShowsFirstImage()
{
    QFETCH(std::vector<Frame>, frames);
    QFETCH(bool, startImmediately);
    QFETCH(int, interval);
    QFETCH(bool, animating);
    QFETCH(int, warnings);

    TGifImage gif(FWindow.get());
    gif.LoadFromFile(write("before.gif", threeFrames(10)));
    gif.SetAnimate(true);
    FBoxes->boxes.clear();
    gif.StartImmediately = startImmediately;
    gif.LoadFromFile(write("file.gif", frames));
    QCOMPARE(gif.CurrentImage(), 1);
    QCOMPARE(shown(gif), expected(frames, 0));
    QCOMPARE(gif.Interval(), interval);
    QCOMPARE(gif.Animating(), animating);
    QCOMPARE(int(FBoxes->boxes.size()), warnings);
}

void TestGifImgs::ticksShowImagesInOrder_data()
{
    QTest::addColumn<std::vector<Frame>>("frames");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("three images") << threeFrames(1) << false << QList<int>{2, 3, 1, 2, 3, 1};
    QTest::newRow("hidden control steps too") << threeFrames(1) << true << QList<int>{2, 3, 1, 2};
    QTest::newRow("two images") << animation(2, 1) << false << QList<int>{2, 1, 2, 1};
    QTest::newRow("one image: image 1 again") << std::vector<Frame>{{0, 0, 5, 2, 7, 50}} << false << QList<int>{1, 1};
}

void TestGifImgs::ticksShowImagesInOrder()
{
    QFETCH(std::vector<Frame>, frames);
    QFETCH(bool, hidden);
    QFETCH(QList<int>, order);

    TGifImage gif(FWindow.get());
    loadAfterFastFile(gif, frames);
    gif.setVisible(!hidden);
    Steps steps(gif);
    gif.SetAnimate(true);
    QTRY_VERIFY(steps.images.size() >= order.size());
    QCOMPARE(steps.images.mid(0, order.size()), order);
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(steps.pictures[i], expected(frames, std::size_t(order[i] - 1)));
    gif.SetAnimate(false);
    QVERIFY(!gif.Animating());
}

void TestGifImgs::laterImagesDrawnInPlace()
{
    // Image 2 inside image 1 with its "transparent" index drawn all the same; image 3
    // hanging over the bottom-right corner, so only its top-left 10 x 10 shows.
    const std::vector<Frame> frames = {
        {0, 0, 100, 50, 0, 1},
        {10, 5, 20, 20, 100, 1, true},
        {90, 40, 20, 20, 200, 1},
    };
    TGifImage gif(FWindow.get());
    gif.LoadFromFile(write("drawn.gif", frames));
    Steps steps(gif);
    gif.SetAnimate(true);
    QTRY_VERIFY(steps.images.size() >= 4);
    QCOMPARE(steps.images.mid(0, 4), (QList<int>{2, 3, 1, 2}));
    QCOMPARE(steps.pictures[0], expected(frames, 1));
    QCOMPARE(steps.pictures[1], expected(frames, 2));
    QCOMPARE(steps.pictures[1].size(), QSize(100, 50));
    // The wrap brings image 1 back whole, and its bitmap was never drawn on.
    QCOMPARE(steps.pictures[2], expected(frames, 0));
    QCOMPARE(steps.pictures[3], expected(frames, 1));
}

void TestGifImgs::laterImagesKeepTheirOwnColours()
{
    // Image 1 red with a white corner from a red and white global table; image 2 lime
    // with a black pixel and image 3 blue with a white one, each from its own table.
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255), lime = qRgb(0, 255, 0);
    const QRgb black = qRgb(0, 0, 0), blue = qRgb(0, 0, 255);
    const auto table = [](QRgb a, QRgb b) {
        const char bytes[] = {char(qRed(a)), char(qGreen(a)), char(qBlue(a)), char(qRed(b)), char(qGreen(b)), char(qBlue(b))};
        return QByteArray(bytes, 6);
    };
    const auto frame = [&](int left, int top, int width, int height, const QByteArray &local,
                           const std::vector<std::uint8_t> &pixels) {
        Image image;
        image.left = left;
        image.top = top;
        image.width = width;
        image.height = height;
        image.flags = local.isEmpty() ? 0 : 0x80;
        image.localTable = local;
        image.data = lzwEncode(pixels, 2);
        return image;
    };
    Builder b;
    b.screen(4, 4, 0x80, table(red, white));
    b.delay(1).image(frame(0, 0, 4, 4, {}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    b.delay(1).image(frame(1, 1, 2, 2, table(lime, black), {0, 0, 0, 1}));
    b.delay(1).image(frame(2, 2, 2, 2, table(blue, white), {0, 1, 0, 0}));
    TGifImage gif(FWindow.get());
    gif.LoadFromFile(writeTemp(FDir->path(), QStringLiteral("own-colours.gif"), b.trailer().bytes()));
    QImage first(4, 4, QImage::Format_RGB32);
    first.fill(red);
    first.setPixel(0, 0, white);
    QCOMPARE(shown(gif), first);
    QList<QImage::Format> formats;
    Steps steps(gif, [&] { formats << dynamic_cast<const TBitmap *>(gif.Picture()->Graphic())->Image().format(); });
    gif.SetAnimate(true);
    QTRY_VERIFY(steps.images.size() >= 3);
    QCOMPARE(steps.images.mid(0, 3), (QList<int>{2, 3, 1}));
    // The 2 x 2 block at (left, top) painted over `under`, row by row.
    const auto pasted = [](QImage under, int left, int top, std::initializer_list<QRgb> block) {
        int i = 0;
        for (QRgb colour : block) {
            under.setPixel(left + i % 2, top + i / 2, colour);
            ++i;
        }
        return under;
    };
    const QImage second = pasted(first, 1, 1, {lime, lime, lime, black});
    QCOMPARE(steps.pictures[0], second);
    QCOMPARE(steps.pictures[1], pasted(second, 2, 2, {blue, white, blue, blue}));
    // Back at image 1, its own 8-bit copy again.
    QCOMPARE(steps.pictures[2], first);
    QCOMPARE(formats.mid(0, 3), (QList<QImage::Format>{QImage::Format_RGB32, QImage::Format_RGB32, QImage::Format_Indexed8}));
}

void TestGifImgs::playOnceEndsAtWrap_data()
{
    QTest::addColumn<std::vector<Frame>>("frames");
    QTest::addColumn<int>("startAt");   // 0: right after the load, else while animating at that image
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("after the load") << threeFrames(1) << 0 << QList<int>{2, 3, 1};
    QTest::newRow("while animating, at image 2") << threeFrames(1) << 2 << QList<int>{2, 3, 1};
    QTest::newRow("one image: the first tick") << std::vector<Frame>{{0, 0, 5, 2, 7, 50}} << 0 << QList<int>{1};
}

void TestGifImgs::playOnceEndsAtWrap()
{
    QFETCH(std::vector<Frame>, frames);
    QFETCH(int, startAt);
    QFETCH(QList<int>, order);

    TGifImage gif(FWindow.get());
    loadAfterFastFile(gif, frames);
    bool pending = false, stoppedAtWrap = false;
    const auto playOnce = [&] {
        pending = true;
        gif.PlayOnce();
        QVERIFY(gif.Animating());
        gif.PlayOnce();   // already pending: changes nothing
        QVERIFY(gif.Animating());
    };
    Steps steps(gif, [&] {
        if (!pending && gif.CurrentImage() == startAt)
            playOnce();
        else if (pending && gif.CurrentImage() == 1)
            stoppedAtWrap = !gif.Animating();
    });
    if (startAt == 0)
        playOnce();
    else
        gif.SetAnimate(true);
    QTRY_VERIFY(pending && !gif.Animating());
    QCOMPARE(steps.images, order);
    QVERIFY(stoppedAtWrap);
    QCOMPARE(shown(gif), expected(frames, 0));
    // The run is over: a new one starts.
    gif.PlayOnce();
    QVERIFY(gif.Animating());
    gif.SetAnimate(false);
}

void TestGifImgs::pendingPlayOnceOutlastsStop_data()
{
    QTest::addColumn<bool>("byLoad");
    QTest::newRow("stopped before the wrap") << false;
    QTest::newRow("another file loaded before the wrap") << true;
}

void TestGifImgs::pendingPlayOnceOutlastsStop()
{
    QFETCH(bool, byLoad);
    const QString other = write("other.gif", threeFrames(1));
    TGifImage gif(FWindow.get());
    gif.LoadFromFile(write("file.gif", threeFrames(1)));
    {
        Steps steps(gif, [&] {
            if (gif.CurrentImage() == 2)
                gif.SetAnimate(false);
        });
        gif.PlayOnce();
        QTRY_VERIFY(!gif.Animating());
    }
    if (byLoad) {
        gif.LoadFromFile(other);
        QCOMPARE(gif.CurrentImage(), 1);
    }
    gif.PlayOnce();   // still pending
    QVERIFY(!gif.Animating());
    Steps steps(gif);
    gif.SetAnimate(true);
    QTRY_VERIFY(!gif.Animating());
    QCOMPARE(steps.images, byLoad ? (QList<int>{2, 3, 1}) : (QList<int>{3, 1}));
}

void TestGifImgs::slowDown_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("interval");
    QTest::newRow("100 ms twice") << 10 << 2 << 400;
    QTest::newRow("0 stays 0") << -1 << 3 << 0;
    QTest::newRow("655350 ms eleven times") << 65535 << 11 << 655350 * 2048;
    // Doubling once more would overflow the timer's interval.
    QTest::newRow("twelve times: the longest interval") << 65535 << 12 << INT_MAX;
    QTest::newRow("thirty times: stays the longest") << 65535 << 30 << INT_MAX;
}

void TestGifImgs::slowDown()
{
    QFETCH(int, delay);
    QFETCH(int, times);
    QFETCH(int, interval);
    TGifImage gif(FWindow.get());
    gif.LoadFromFile(write("file.gif", threeFrames(delay)));
    gif.SetAnimate(true);
    for (int i = 0; i < times; ++i)
        gif.SlowDown();
    QCOMPARE(gif.Interval(), interval);
    QVERIFY(gif.Animating());
    QCOMPARE(gif.CurrentImage(), 1);
    gif.SetAnimate(false);
}

void TestGifImgs::failedLoadBlocksTicks_data()
{
    QTest::addColumn<QByteArray>("bytes");   // empty: no such file
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("animating");      // the timer after the failure
    QTest::addColumn<int>("interval");

    const QByteArray good = gifOf(threeFrames(2));
    QTest::newRow("missing file") << QByteArray() << "File not found" << true << 10;
    QByteArray version = good;
    version[5] = 'b';
    QTest::newRow("damaged version") << version << "Gif Version must be 87a or 89a" << true << 10;
    // Cut in the last image's data: the images before it were read.
    QTest::newRow("cut off") << good.left(good.size() - 12) << "Read beyond end of file" << true << 10;
    // Fails only when image 1 is asked for, after the timer was switched off and set.
    QTest::newRow("no image") << gifOf({}) << "List index out of bounds (0)" << false << 0;
}

void TestGifImgs::failedLoadBlocksTicks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(bool, animating);
    QFETCH(int, interval);

    const std::vector<Frame> frames = threeFrames(1);
    TGifImage gif(FWindow.get());
    gif.LoadFromFile(write("good.gif", frames));
    {
        Steps steps(gif, [&] {
            if (gif.CurrentImage() == 2)
                gif.SetAnimate(false);
        });
        gif.SetAnimate(true);
        QTRY_VERIFY(!gif.Animating());
    }
    const QImage before = shown(gif);
    QCOMPARE(before, expected(frames, 1));

    const QString bad = bytes.isEmpty() ? FDir->path() + "/missing.gif" : writeTemp(FDir->path(), "bad.gif", bytes);
    gif.SetAnimate(true);
    QCOMPARE(messageOf([&] { gif.LoadFromFile(bad); }), message);
    QCOMPARE(gif.Animating(), animating);
    QCOMPARE(gif.Interval(), interval);
    QCOMPARE(shown(gif), before);

    // No step until a load succeeds, whatever the buttons do meanwhile.
    Steps steps(gif);
    gif.SetAnimate(true);
    gif.PlayOnce();
    gif.SlowDown();
    idle(150);
    QVERIFY(steps.images.isEmpty());
    QCOMPARE(shown(gif), before);

    gif.SetAnimate(false);
    gif.LoadFromFile(write("again.gif", frames));
    QCOMPARE(shown(gif), expected(frames, 0));
    gif.SetAnimate(true);
    QTRY_VERIFY(steps.images.size() >= 3);   // the load's own change, then steps
    QCOMPARE(steps.images.mid(0, 3), (QList<int>{1, 2, 3}));
}

void TestGifImgs::loadDuringLoad_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("laterFails");
    QTest::newRow("at its start") << "start" << false;
    QTest::newRow("while it reads") << "reading" << false;
    QTest::newRow("in its delay warning") << "warning" << false;
    QTest::newRow("while it reads, the later load fails") << "reading" << true;
}

void TestGifImgs::loadDuringLoad()
{
    QFETCH(QString, when);
    QFETCH(bool, laterFails);

    // The first file is tall (many rows, so messages run while it is read) with unequal
    // delays (so it warns); the later one differs in size and interval.
    std::vector<Frame> first = {{0, 0, 30, 200, 0, 4}, {0, 0, 30, 200, 40, 6}};
    const std::vector<Frame> later = {{0, 0, 8, 5, 100, 3}, {0, 0, 8, 5, 150, 3}};
    const std::vector<Frame> earlier = {{0, 0, 3, 3, 200, 1}, {0, 0, 3, 3, 220, 1}};
    const QString firstPath = write("first.gif", first);
    const QString laterPath = laterFails ? FDir->path() + "/missing.gif" : write("later.gif", later);

    TGifImage gif(FWindow.get());
    gif.LoadFromFile(write("earlier.gif", earlier));
    QString laterError = QStringLiteral("not started");
    bool started = false;
    const auto startLater = [&] {
        if (started)
            return;
        started = true;
        laterError = messageOf([&] { gif.LoadFromFile(laterPath); });
    };

    QObject receiver;
    std::function<void()> post = [&] {
        QMetaObject::invokeMethod(&receiver, [&] {
            if (when == "start" || Screen->Cursor() == crHourGlass)
                startLater();
            else if (!started)
                post();
        }, Qt::QueuedConnection);
    };
    if (when == "warning") {
        Seam::SetBoxHook([&](const Seam::Box &) {
            startLater();
            return IDOK;
        });
    } else {
        post();
    }

    QCOMPARE(messageOf([&] { gif.LoadFromFile(firstPath); }), QString());
    QCoreApplication::removePostedEvents(&receiver);
    QVERIFY(started);
    QVERIFY(!gif.Animating());
    if (laterFails) {
        QCOMPARE(laterError, QStringLiteral("File not found"));
        // The latest load failed: what was shown stays, and nothing steps.
        QCOMPARE(shown(gif), expected(earlier, 0));
        Steps steps(gif);
        gif.SetAnimate(true);
        idle(100);
        QVERIFY(steps.images.isEmpty());
        return;
    }
    // The later request wins; the first load, overtaken, leaves it alone.
    QCOMPARE(laterError, QString());
    QCOMPARE(shown(gif), expected(later, 0));
    QCOMPARE(gif.Interval(), 30);
    Steps steps(gif);
    gif.SetAnimate(true);
    QTRY_VERIFY(steps.images.size() >= 2);
    QCOMPARE(steps.images.mid(0, 2), (QList<int>{2, 1}));
    QCOMPARE(steps.pictures[0], expected(later, 1));
}

void TestGifImgs::destroyedDuringItsLoad()
{
    const QString path = write("tall.gif", {{0, 0, 30, 200, 0, 4}, {0, 0, 30, 200, 40, 4}});
    auto gif = std::make_unique<TGifImage>(FWindow.get());
    QPointer<TGifImage> watch(gif.get());
    QObject receiver;
    std::function<void()> post = [&] {
        QMetaObject::invokeMethod(&receiver, [&] {
            if (Screen->Cursor() == crHourGlass)
                gif.reset();
            else
                post();
        }, Qt::QueuedConnection);
    };
    post();
    TGifImage *raw = gif.get();
    QCOMPARE(messageOf([&] { raw->LoadFromFile(path); }), QString());
    QVERIFY(watch.isNull());
    QCOMPARE(Screen->Cursor(), int(crDefault));
}

void TestGifImgs::busyCursorAndMessagesDuringLoad()
{
    // A load long enough for timers to come due while it runs.
    const std::vector<Frame> big = {{0, 0, 600, 1000, 0, 1}, {0, 0, 600, 1000, 40, 1}};
    const QString path = write("big.gif", big);
    TGifImage gif(FWindow.get());
    gif.LoadFromFile(write("fast.gif", threeFrames(1)));
    {
        Steps running(gif);
        gif.SetAnimate(true);
        QTRY_VERIFY(!running.images.isEmpty());
    }

    int posted = 0, witnessTicks = 0;
    QList<int> cursors;
    QObject receiver;
    QMetaObject::invokeMethod(&receiver, [&] { ++posted; cursors << Screen->Cursor(); }, Qt::QueuedConnection);
    QTimer witness;
    connect(&witness, &QTimer::timeout, &receiver, [&] {
        ++witnessTicks;
        cursors << Screen->Cursor();
    });
    witness.start(1);
    Steps steps(gif);
    gif.LoadFromFile(path);
    witness.stop();

    // The posted event ran at the load's start, before the reading set the hourglass.
    QCOMPARE(posted, 1);
    QCOMPARE(cursors.first(), int(crDefault));
    QVERIFY2(witnessTicks > 0, "no timer came due during the load");
    QVERIFY(cursors.contains(int(crHourGlass)));
    QCOMPARE(Screen->Cursor(), int(crDefault));
    // Frame ticks during the load did nothing: the one change is the new image 1.
    QCOMPARE(steps.images, QList<int>{1});
    QCOMPARE(steps.pictures.first(), expected(big, 0));
    QVERIFY(!gif.Animating());
}

void TestGifImgs::destroyedWhileAnimating()
{
    auto gif = std::make_unique<TGifImage>(FWindow.get());
    gif->LoadFromFile(write("fast.gif", threeFrames(1)));
    {
        Steps steps(*gif);
        gif->SetAnimate(true);
        QTRY_VERIFY(steps.images.size() >= 2);
    }
    gif.reset();
    idle(50);
    QVERIFY(FWindow->findChildren<TGifImage *>().isEmpty());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TApplication application;
    TestGifImgs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gifimgs.moc"
