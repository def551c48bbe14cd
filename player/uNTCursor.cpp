#include "uNTCursor.h"

#include <cmath>

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include "ExtCtrls.h"

TNTCursor *NTCursor = nullptr;
int CursorFrame = 0;
bool CursorStopRequested = false;

namespace {

constexpr int kFrames = 12;
constexpr int kFrameTime = 150; // milliseconds
constexpr int kSize = 32;

// One swing: usual slant, less, straight down, to the left, back, then further right
// up to flat and back again.
constexpr double kTailAngles[kFrames] = {30, 15, 0, -18, 0, 15, 30, 45, 65, 90, 65, 45};

QPainterPath ArrowOutline(double tailAngle)
{
    // The head: the tip at (0, 0), the left edge straight down, the right edge at 45 degrees.
    QPainterPath head;
    head.addPolygon(QPolygonF({QPointF(0, 0), QPointF(0, 16), QPointF(4, 12), QPointF(12, 12)}));
    head.closeSubpath();
    // The tail: a bar 4 pixels wide and 10 long, hanging from the head's lower middle.
    QPainterPath tail;
    tail.addRect(QRectF(-2.0, -1.5, 4.0, 11.5));
    const QTransform turn = QTransform().translate(6.0, 11.5).rotate(-tailAngle);
    return head.united(turn.map(tail)).simplified();
}

} // namespace

double CursorTailAngle(int n) { return n >= 1 && n <= kFrames ? kTailAngles[n - 1] : 0.0; }

QCursor CursorFramePicture(int n)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::white);
        painter.drawPath(ArrowOutline(CursorTailAngle(n)));
    }
    // Two colours: a set bit of the picture is black, of the mask opaque.
    QImage picture(kSize, kSize, QImage::Format_MonoLSB);
    QImage mask(kSize, kSize, QImage::Format_MonoLSB);
    // Index 1 is black, the set bit of a bitmap.
    for (QImage *bits : {&picture, &mask}) {
        bits->setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        bits->fill(0);
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128)
                continue;
            mask.setPixel(x, y, 1);
            picture.setPixel(x, y, qGray(p) < 128 ? 1 : 0);
        }
    return QCursor(QBitmap::fromImage(picture), QBitmap::fromImage(mask), 0, 0);
}

TNTCursor::TNTCursor(QObject *parent) : TDataModule(parent)
{
    Timer = new TTimer(this, kFrameTime, false);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->SetOnTimer([this](TObject *sender) { TimerTimer(sender); });
    OnCreate = [this](TObject *sender) { DataModule2Create(sender); };
}

TNTCursor::~TNTCursor() = default;

void TNTCursor::DataModule2Create(TObject *)
{
    for (int n = 1; n <= kFrames; ++n)
        Screen->SetCursors(n, CursorFramePicture(n));
    CursorFrame = 0;
}

void TNTCursor::start(bool Value)
{
    CursorStopRequested = !Value;
    if (!Timer->Enabled())
        Timer->SetEnabled(Value);
}

void TNTCursor::TimerTimer(TObject *)
{
    ++CursorFrame;
    if (CursorFrame > kFrames) {
        CursorFrame = 1;
        if (CursorStopRequested) {
            Timer->SetEnabled(false);
            CursorFrame = 0;
        }
    }
    Screen->SetCursor(CursorFrame);
}
