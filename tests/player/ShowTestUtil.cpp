#include "ShowTestUtil.h"

#include <QFile>
#include <QImage>

#include "Forms.h"
#include "GifTestData.h"
#include "Main.h"
#include "Startup.h"
#include "StdCtrls.h"
#include "TestUtil.h"
#include "Windows.h"

namespace ShowTestUtil {

Kestrova::Kestrova() : FApp(std::make_unique<TApplication>())
{
    FApp->ExeName = FDir.filePath(QStringLiteral("kestrova"));
    SetCdDevicePath(FDir.filePath(QStringLiteral("no-cdrom")));
    SlideInterval = 3;
    ClipShowActive = false;
    CreateKestrovaForms(*FApp);
}

Kestrova::~Kestrova()
{
    FApp->DestroyForms();
}

void Kestrova::setPlayList(const QStringList &paths, int selected)
{
    std::vector<std::string> items;
    for (const QString &p : paths)
        items.push_back(QFile::encodeName(p).toStdString());
    MainForm->PlayList->Items.Assign(std::move(items));
    MainForm->PlayList->SetItemIndex(selected);
}

QString makePicture(const QString &path, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString makeGif(const QString &path, QSize size, int frames)
{
    // Four colours: frame i is drawn all in colour i % 4.
    GifTestData::Builder gif;
    gif.screen(size.width(), size.height(), 0x81, QByteArray("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12));
    for (int i = 0; i < frames; ++i) {
        gif.delay(10);
        GifTestData::Image image;
        image.width = size.width();
        image.height = size.height();
        image.minCodeSize = 2;
        image.data = GifTestData::lzwEncode(
            std::vector<std::uint8_t>(std::size_t(size.width() * size.height()), std::uint8_t(i % 4)), 2);
        gif.image(image);
    }
    gif.trailer();
    TestUtil::writeFile(path, gif.bytes());
    return path;
}

} // namespace ShowTestUtil
