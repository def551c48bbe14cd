#include "GifImgs.h"

#include <algorithm>
#include <limits>

#include <QImage>
#include <QPointer>

#include "Forms.h"
#include "Graphics.h"
#include "GifUnit.h"

namespace {

// Whether every colour that the image's pixels use is in the 8-bit picture's table.
bool coloursFit(const QImage &picture, const QImage &image)
{
    if (picture.format() != QImage::Format_Indexed8 || image.isNull())
        return true;
    if (image.format() != QImage::Format_Indexed8)
        return false;
    bool used[256] = {};
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            used[row[x]] = true;
    }
    const QList<QRgb> table = picture.colorTable();
    for (int i = 0; i < 256; ++i) {
        if (!used[i])
            continue;
        if (i >= image.colorCount())
            return false;
        const QRgb colour = image.color(i) & 0xFFFFFFu;
        if (std::none_of(table.begin(), table.end(), [colour](QRgb entry) { return (entry & 0xFFFFFFu) == colour; }))
            return false;
    }
    return true;
}

} // namespace

TGifImage::TGifImage(QWidget *owner) : TImage(owner)
{
    FFrameTimer = std::make_unique<TTimer>(this, 1000, false);
    FFrameTimer->SetEnabled(false);
    FFrameTimer->SetOnTimer([this](TObject *sender) { TimerTick(sender); });
    FLoading = false;
    StartImmediately = false;
    FOnceMode = false;
}

TGifImage::~TGifImage()
{
    FFrameTimer->SetEnabled(false);
    FFrameTimer.reset();
    FGifFile.reset();
}

void TGifImage::LoadFromFile(const QString &fileName)
{
    // Messages run inside a load (here, per decoded row and in the interval warnings),
    // so a later load may begin, or the control may go, before this one ends. This load
    // keeps its own reference to the file it reads; once overtaken it touches nothing.
    const std::uint64_t load = ++FLoadCount;
    const QPointer<TGifImage> self(this);
    const auto overtaken = [&] { return !self || FLoadCount != load; };

    FLoading = true;
    Application->ProcessMessages();
    if (overtaken())
        return;
    FGifFile.reset();
    const std::shared_ptr<TGifFile> file = std::make_shared<TGifFile>();
    FGifFile = file;
    FCurrentImage = 1;
    file->LoadFromFile(fileName);
    if (overtaken())
        return;
    FFrameTimer->SetEnabled(false);
    if (file->ImageCount() != 1) {
        // Hundredths of a second to milliseconds: at most 655350.
        const std::uint16_t delay = file->AnimationInterval();
        if (overtaken())
            return;
        FFrameTimer->SetInterval(int(delay) * 10);
        if (StartImmediately)
            FFrameTimer->SetEnabled(true);
    }
    Picture()->SetBitmap(*file->SubImage(FCurrentImage)->GetBitmap());
    FLoading = false;
}

void TGifImage::SetAnimate(bool value)
{
    if (value != FFrameTimer->Enabled())
        FFrameTimer->SetEnabled(value);
}

void TGifImage::PlayOnce()
{
    if (FOnceMode)
        return;
    FOnceMode = true;
    SetAnimate(true);
}

void TGifImage::SlowDown()
{
    // Doubling past the timer's range would wrap round to a short or zero interval and
    // speed the animation up or stop it; the longest interval stays instead.
    constexpr int longest = std::numeric_limits<int>::max();
    const int interval = FFrameTimer->Interval();
    FFrameTimer->SetInterval(interval > longest / 2 ? longest : interval * 2);
}

bool TGifImage::Animating() const { return FFrameTimer->Enabled(); }

int TGifImage::Interval() const { return FFrameTimer->Interval(); }

void TGifImage::TimerTick(TObject *)
{
    // Before the first load there is no file to step through.
    if (FLoading || !FGifFile)
        return;
    NextFrame();
}

void TGifImage::NextFrame()
{
    ++FCurrentImage;
    if (FCurrentImage > FGifFile->ImageCount()) {
        FCurrentImage = 1;
        if (FOnceMode) {
            SetAnimate(false);
            FOnceMode = false;
        }
    }
    TGifSubImage *image = FGifFile->SubImage(FCurrentImage);
    TBitmap *bitmap = image->GetBitmap();
    // The picture's bitmap is its own copy: drawing on it leaves the image's bitmap as
    // it is. Both notify the picture, which repaints the control.
    if (FCurrentImage == 1) {
        Picture()->SetBitmap(*bitmap);
    } else if (TBitmap *picture = Picture()->Bitmap(); coloursFit(picture->Image(), bitmap->Image())) {
        picture->Canvas()->Draw(image->ImageLeft, image->ImageTop, *bitmap);
    } else {
        // The 8-bit picture's table lacks colours of this image (one with a table of
        // its own): matched to that table they would come out wrong, often black. The
        // picture becomes 32-bit until the next return to image 1, which brings back
        // image 1's 8-bit copy.
        TBitmap wide;
        wide.SetImage(picture->Image().convertToFormat(QImage::Format_RGB32));
        wide.Canvas()->Draw(image->ImageLeft, image->ImageTop, *bitmap);
        Picture()->SetBitmap(wide);
    }
}
