// The media player over a GStreamer playbin, driven directly from the GUI thread.
#include "MPlayer.h"

#include <algorithm>
#include <mutex>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QToolButton>

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include "MMSystem.h"
#include "SysUtils.h"
#include "TextFiles.h"

struct TFrameBox
{
    std::mutex lock;
    QImage frame;
};

// Paints the last frame into the display widget it covers, at the video's natural size.
class TVideoView : public QWidget
{
public:
    TVideoView(QWidget *display, std::shared_ptr<TFrameBox> frames)
        : QWidget(display), FFrames(std::move(frames))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        display->installEventFilter(this);
        setGeometry(display->rect());
    }
    QSize NaturalSize;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QImage frame;
        {
            std::lock_guard guard(FFrames->lock);
            frame = FFrames->frame;
        }
        if (frame.isNull())
            return;
        QPainter painter(this);
        const QSize size = NaturalSize.isEmpty() ? frame.size() : NaturalSize;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), frame);
    }

private:
    std::shared_ptr<TFrameBox> FFrames;
};

namespace {

constexpr int busEos = 1;
constexpr int busError = 2;
constexpr GstClockTime openTimeout = 10 * GST_SECOND;

void initGStreamer()
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// The General MIDI sound font where the Debian packages install one.
QByteArray soundFont()
{
    static const QByteArray found = [] {
        for (const char *path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                 "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
            if (QFile::exists(QString::fromLatin1(path)))
                return QByteArray(path);
        }
        return QByteArray();
    }();
    return found;
}

bool isMidiFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "MThd";
}

QIcon glyph(TMPBtnType type)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor ink(0x1f, 0x3f, 0x7f);
    auto triangle = [&p](qreal x, qreal w, bool right, const QColor &colour) {
        QPainterPath path;
        if (right) {
            path.moveTo(x, 3);
            path.lineTo(x + w, 8);
            path.lineTo(x, 13);
        } else {
            path.moveTo(x + w, 3);
            path.lineTo(x, 8);
            path.lineTo(x + w, 13);
        }
        path.closeSubpath();
        p.fillPath(path, colour);
    };
    auto bar = [&p](qreal x, qreal w, const QColor &colour) { p.fillRect(QRectF(x, 3, w, 10), colour); };
    switch (type) {
    case btPlay: triangle(4, 9, true, QColor(0x1a, 0x8f, 0x2e)); break;
    case btPause: bar(4, 3, ink); bar(9, 3, ink); break;
    case btStop: p.fillRect(QRectF(4, 4, 8, 8), QColor(0xb0, 0x20, 0x20)); break;
    case btNext: triangle(2, 5, true, ink); triangle(7, 5, true, ink); bar(12, 2, ink); break;
    case btPrev: bar(2, 2, ink); triangle(4, 5, false, ink); triangle(9, 5, false, ink); break;
    case btStep: triangle(4, 6, true, ink); bar(11, 2, ink); break;
    case btBack: bar(3, 2, ink); triangle(6, 6, false, ink); break;
    case btRecord: p.setBrush(QColor(0xc0, 0x10, 0x10)); p.drawEllipse(QRectF(4, 4, 8, 8)); break;
    case btEject: {
        QPainterPath path;
        path.moveTo(8, 3);
        path.lineTo(13, 9);
        path.lineTo(3, 9);
        path.closeSubpath();
        p.fillPath(path, ink);
        p.fillRect(QRectF(3, 11, 10, 2), ink);
        break;
    }
    }
    p.end();
    return QIcon(QPixmap::fromImage(image));
}

}

// Calls from GStreamer's threads: they only copy data and post to the GUI thread.
struct TPlayerCallbacks
{
    static GstBusSyncReply busSync(GstBus *, GstMessage *message, gpointer data)
    {
        auto *self = static_cast<TMediaPlayer *>(data);
        const int serial = self->FSerial.load();
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_EOS:
            QMetaObject::invokeMethod(self, [self, serial] { self->BusMessage(serial, busEos, QString()); },
                                      Qt::QueuedConnection);
            break;
        case GST_MESSAGE_ERROR: {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            const QString text = QString::fromUtf8(error ? error->message : "Internal data stream error.");
            g_clear_error(&error);
            {
                std::lock_guard guard(self->FErrorLock);
                if (self->FFirstError.isEmpty())
                    self->FFirstError = text;
            }
            QMetaObject::invokeMethod(self, [self, serial, text] { self->BusMessage(serial, busError, text); },
                                      Qt::QueuedConnection);
            break;
        }
        default:
            break;
        }
        // A dropped message is the handler's to free; each one holds its source element.
        gst_message_unref(message);
        return GST_BUS_DROP;
    }

    static GstFlowReturn frame(GstAppSink *sink, gpointer data, bool preroll)
    {
        auto *self = static_cast<TMediaPlayer *>(data);
        GstSample *sample = preroll ? gst_app_sink_pull_preroll(sink) : gst_app_sink_pull_sample(sink);
        if (!sample)
            return GST_FLOW_OK;
        GstVideoInfo info;
        GstBuffer *buffer = gst_sample_get_buffer(sample);
        GstMapInfo map;
        if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && buffer
            && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
            const int width = GST_VIDEO_INFO_WIDTH(&info);
            const int height = GST_VIDEO_INFO_HEIGHT(&info);
            if (width > 0 && height > 0 && map.size >= gsize(stride) * gsize(height)) {
                QImage image = QImage(map.data, width, height, stride, QImage::Format_RGB32).copy();
                std::lock_guard guard(self->FFrames->lock);
                self->FFrames->frame = std::move(image);
            }
            gst_buffer_unmap(buffer, &map);
            // One notice waiting is enough: it paints whatever frame is newest by then.
            if (!self->FFrameNoticed.exchange(true))
                QMetaObject::invokeMethod(self, [self] { self->FrameArrived(); }, Qt::QueuedConnection);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }
    static GstFlowReturn newPreroll(GstAppSink *sink, gpointer data) { return frame(sink, data, true); }
    static GstFlowReturn newSample(GstAppSink *sink, gpointer data) { return frame(sink, data, false); }

    static void elementSetup(GstElement *, GstElement *element, gpointer)
    {
        GstElementFactory *factory = gst_element_get_factory(element);
        if (factory && g_strcmp0(GST_OBJECT_NAME(factory), "fluiddec") == 0) {
            const QByteArray font = soundFont();
            if (!font.isEmpty())
                g_object_set(element, "soundfont", font.constData(), nullptr);
        }
    }
};

TMediaPlayer::TMediaPlayer(QWidget *parent)
    : QWidget(parent), FFrames(std::make_shared<TFrameBox>())
{
    static const char *const hints[] = {"Play", "Pause", "Stop", "Next", "Prev", "Step", "Back", "Record", "Eject"};
    for (int i = 0; i < int(FButtons.size()); ++i) {
        const auto type = TMPBtnType(i);
        auto *button = new QToolButton(this);
        button->setIcon(glyph(type));
        button->setIconSize(QSize(16, 16));
        button->setToolTip(QString::fromLatin1(hints[i]));
        button->setFocusPolicy(Qt::NoFocus);
        FButtons[i] = button;
        connect(button, &QToolButton::clicked, this, [this, type] {
            Dispatch([&] {
                switch (type) {
                case btPlay: Play(); break;
                case btPause: Pause(); break;
                case btStop: Stop(); break;
                case btNext: Next(); break;
                case btPrev: Previous(); break;
                case btStep: Step(); break;
                case btBack: Back(); break;
                case btRecord: case btEject: break;
                }
            });
        });
    }
    SetVisibleButtons({btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject});
    resize(197, 29);
    MMSystem::Register(this, [this](double left, double right) { ApplyVolume(left, right); });
}

TMediaPlayer::~TMediaPlayer()
{
    MMSystem::Unregister(this);
    if (FPipeline) {
        // NULL joins the streaming threads, so no callback can run after this.
        gst_element_set_state(FPipeline, GST_STATE_NULL);
        GstBus *bus = gst_element_get_bus(FPipeline);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        gst_object_unref(FPipeline);
    }
    // The view lives in the display, which may outlast the player.
    if (FView) {
        FView->hide();
        FView->deleteLater();
    }
}

QWidget *TMediaPlayer::Display() const
{
    return FDisplay;
}

void TMediaPlayer::SetDisplay(QWidget *display)
{
    if (display == FDisplay)
        return;
    if (FView)
        FView->deleteLater();
    FView = nullptr;
    FDisplay = display;
    if (display) {
        FView = new TVideoView(display, FFrames);
        FView->NaturalSize = FDisplayRect.size();
        FView->setVisible(HasVideo());
    }
}

void TMediaPlayer::EnsurePipeline()
{
    if (FPipeline)
        return;
    // GStreamer starts with the first clip, not with the window: its start checks every
    // installed plug-in and would hold up the program's first window.
    initGStreamer();
    FPipeline = gst_element_factory_make("playbin", nullptr);
    if (!FPipeline)
        throw EMCIDeviceError(QStringLiteral("The GStreamer playbin element is not installed."));
    gst_object_ref_sink(FPipeline);

    FVideoSink = gst_element_factory_make("appsink", nullptr);
    GstCaps *caps = gst_caps_from_string("video/x-raw,format=BGRx");
    g_object_set(FVideoSink, "caps", caps, "max-buffers", 2, "drop", TRUE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks {};
    callbacks.new_preroll = &TPlayerCallbacks::newPreroll;
    callbacks.new_sample = &TPlayerCallbacks::newSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(FVideoSink), &callbacks, this, nullptr);
    g_object_set(FPipeline, "video-sink", FVideoSink, nullptr);

    // Separate left and right gains: convert, pan towards the louder side, then scale.
    GstElement *filter = gst_bin_new("volume-filter");
    GstElement *convert = gst_element_factory_make("audioconvert", nullptr);
    FPanorama = gst_element_factory_make("audiopanorama", nullptr);
    FVolume = gst_element_factory_make("volume", nullptr);
    if (convert && FPanorama && FVolume) {
        gst_util_set_object_arg(G_OBJECT(FPanorama), "method", "simple");
        gst_bin_add_many(GST_BIN(filter), convert, FPanorama, FVolume, nullptr);
        gst_element_link_many(convert, FPanorama, FVolume, nullptr);
        GstPad *sink = gst_element_get_static_pad(convert, "sink");
        GstPad *src = gst_element_get_static_pad(FVolume, "src");
        gst_element_add_pad(filter, gst_ghost_pad_new("sink", sink));
        gst_element_add_pad(filter, gst_ghost_pad_new("src", src));
        gst_object_unref(sink);
        gst_object_unref(src);
        g_object_set(FPipeline, "audio-filter", filter, nullptr);
    } else {
        FPanorama = FVolume = nullptr;
        gst_object_unref(gst_object_ref_sink(filter));
    }
    double left = 1, right = 1;
    MMSystem::Gains(left, right);
    ApplyVolume(left, right);

    // The clip runs on the system clock. The clock a sound server's sink offers lags by
    // the server's latency once the stream has been drained (PulseAudio's null sink: up to
    // two seconds), and the end of stream waits for that clock.
    GstClock *clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(FPipeline), clock);
    gst_object_unref(clock);

    g_signal_connect(FPipeline, "element-setup", G_CALLBACK(&TPlayerCallbacks::elementSetup), nullptr);
    GstBus *bus = gst_element_get_bus(FPipeline);
    gst_bus_set_sync_handler(bus, &TPlayerCallbacks::busSync, this, nullptr);
    gst_object_unref(bus);
}

void TMediaPlayer::ApplyVolume(double left, double right)
{
    if (!FVolume || !FPanorama)
        return;
    const double loud = std::max(left, right);
    double pan = 0;
    if (loud > 0 && left < right)
        pan = 1 - left / loud;      // towards the right: the left channel is turned down
    else if (loud > 0 && right < left)
        pan = right / loud - 1;
    g_object_set(FVolume, "volume", loud, nullptr);
    g_object_set(FPanorama, "panorama", gfloat(pan), nullptr);
}

void TMediaPlayer::AppliedGains(double &left, double &right) const
{
    left = right = 0;
    if (!FVolume || !FPanorama)
        return;
    gdouble loud = 0;
    gfloat pan = 0;
    g_object_get(FVolume, "volume", &loud, nullptr);
    g_object_get(FPanorama, "panorama", &pan, nullptr);
    left = pan > 0 ? loud * (1 - pan) : loud;
    right = pan < 0 ? loud * (1 + pan) : loud;
}

void TMediaPlayer::RequireOpen() const
{
    if (!FOpen)
        throw EMCIDeviceError(QStringLiteral("No MCI device open"));
}

void TMediaPlayer::Open()
{
    Close();
    EnsurePipeline();
    ClearFrame();
    if (FileName.isEmpty())
        throw EMCIDeviceError(QStringLiteral("Resource not found."));
    GError *error = nullptr;
    gchar *uri = gst_filename_to_uri(EncodeLocalText(FileName).c_str(), &error);
    if (!uri) {
        const QString text = QString::fromUtf8(error ? error->message : "Resource not found.");
        g_clear_error(&error);
        throw EMCIDeviceError(text);
    }
    {
        std::lock_guard guard(FErrorLock);
        FFirstError.clear();
    }
    g_object_set(FPipeline, "uri", uri, nullptr);
    g_free(uri);

    gst_element_set_state(FPipeline, GST_STATE_PAUSED);
    const GstStateChangeReturn result = gst_element_get_state(FPipeline, nullptr, nullptr, openTimeout);
    if (result != GST_STATE_CHANGE_SUCCESS && result != GST_STATE_CHANGE_NO_PREROLL) {
        gst_element_set_state(FPipeline, GST_STATE_NULL);
        ++FSerial;
        QString text;
        {
            std::lock_guard guard(FErrorLock);
            text = FFirstError;
        }
        if (isMidiFile(FileName) && soundFont().isEmpty())
            text = QStringLiteral("No sound font for MIDI is installed (Debian package timgm6mb-soundfont).");
        else if (text.isEmpty())
            text = result == GST_STATE_CHANGE_ASYNC ? QStringLiteral("The device timed out while opening.")
                                                    : QStringLiteral("Could not open the file.");
        ClearFrame();
        throw EMCIDeviceError(text);
    }
    ++FSerial;
    FOpen = true;
    FAtEnd = false;
    FMode = mpStopped;
    FStartOffset = std::max<qint64>(0, QueryPosition());
    FLength = 0;
    Length();

    FDisplayRect = QRect();
    GstPad *pad = nullptr;
    g_signal_emit_by_name(FPipeline, "get-video-pad", 0, &pad);
    if (pad) {
        if (GstCaps *caps = gst_pad_get_current_caps(pad)) {
            const GstStructure *structure = gst_caps_get_structure(caps, 0);
            int width = 0, height = 0, parN = 1, parD = 1;
            if (gst_structure_get_int(structure, "width", &width) && gst_structure_get_int(structure, "height", &height)) {
                if (!gst_structure_get_fraction(structure, "pixel-aspect-ratio", &parN, &parD) || parN <= 0 || parD <= 0)
                    parN = parD = 1;
                FDisplayRect = QRect(0, 0, int(gint64(width) * parN / parD), height);
            }
            gst_caps_unref(caps);
        }
        gst_object_unref(pad);
    }
    if (FView) {
        FView->NaturalSize = FDisplayRect.size();
        // Shown once, for the video just opened; what covers it later is the display's
        // owner's choice.
        if (HasVideo()) {
            FView->show();
            FView->raise();
            FView->update();
        }
    }
    UpdateButtons();
}

void TMediaPlayer::Close()
{
    if (!FOpen)
        return;
    gst_element_set_state(FPipeline, GST_STATE_NULL);
    ++FSerial;
    FOpen = false;
    FAtEnd = false;
    FMode = mpNotReady;
    FLength = 0;
    FStartOffset = 0;
    FDisplayRect = QRect();
    EndNotice(nvAborted);
    ClearFrame();
    UpdateButtons();
}

void TMediaPlayer::Play()
{
    RequireOpen();
    EndNotice(nvSuperseded);
    if (FAtEnd) {
        if (!AutoRewind) {
            // Playing from the end completes at once, as the device reports it.
            if (Notify) {
                FPending = true;
                EndNotice(nvSuccessful);
            }
            return;
        }
        Rewind();
    }
    gst_element_set_state(FPipeline, GST_STATE_PLAYING);
    FMode = mpPlaying;
    FPending = Notify;
    UpdateButtons();
}

void TMediaPlayer::Stop()
{
    RequireOpen();
    EndNotice(nvAborted);
    gst_element_set_state(FPipeline, GST_STATE_PAUSED);
    Rewind();
    FMode = mpStopped;
    UpdateButtons();
}

void TMediaPlayer::Pause()
{
    RequireOpen();
    if (FMode == mpPaused) {
        Play();
        return;
    }
    if (FMode != mpPlaying)
        return;
    EndNotice(nvAborted);
    gst_element_set_state(FPipeline, GST_STATE_PAUSED);
    gst_element_get_state(FPipeline, nullptr, nullptr, openTimeout);
    FMode = mpPaused;
    UpdateButtons();
}

void TMediaPlayer::Next()
{
    SetPosition(Length());
}

void TMediaPlayer::Previous()
{
    SetPosition(0);
}

void TMediaPlayer::Step()
{
    SetPosition(std::min(Length(), Position() + Frames()));
}

void TMediaPlayer::Back()
{
    SetPosition(std::max(0, Position() - Frames()));
}

int TMediaPlayer::Frames() const
{
    return std::max(1, Length() / 10);
}

void TMediaPlayer::SetPosition(int ms)
{
    RequireOpen();
    // Seeking ends playback, as it does on the device.
    EndNotice(nvAborted);
    gst_element_set_state(FPipeline, GST_STATE_PAUSED);
    const int length = Length();
    ms = std::clamp(ms, 0, std::max(0, length));
    if (ms == 0)
        Rewind();
    else if (Seek(ms))
        FAtEnd = length > 0 && ms >= length;
    FMode = mpStopped;
    UpdateButtons();
}

bool TMediaPlayer::Seek(qint64 ms)
{
    if (!gst_element_seek_simple(FPipeline, GST_FORMAT_TIME,
                                 GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                 (ms + FStartOffset) * GST_MSECOND))
        return false;
    Settle();
    return true;
}

void TMediaPlayer::Rewind()
{
    if (Seek(0))
        return;
    // A stream that refuses the seek is started over, as opening does.
    gst_element_set_state(FPipeline, GST_STATE_READY);
    gst_element_set_state(FPipeline, GST_STATE_PAUSED);
    Settle();
}

void TMediaPlayer::Settle()
{
    gst_element_get_state(FPipeline, nullptr, nullptr, openTimeout);
    // Whatever the bus said before the flush belongs to the old segment.
    ++FSerial;
    FAtEnd = false;
}

qint64 TMediaPlayer::QueryPosition() const
{
    gint64 position = 0;
    if (!FPipeline || !gst_element_query_position(FPipeline, GST_FORMAT_TIME, &position) || position < 0)
        return 0;
    return position / GST_MSECOND;
}

int TMediaPlayer::Position() const
{
    if (!FOpen)
        return 0;
    const int length = Length();
    if (FAtEnd && length > 0)
        return length;
    // MPEG program streams report a duration short of the last frame: no clamp to it.
    return int(std::max<qint64>(0, QueryPosition() - FStartOffset));
}

int TMediaPlayer::Length() const
{
    if (!FOpen)
        return 0;
    if (FLength <= 0) {
        gint64 duration = 0;
        if (gst_element_query_duration(FPipeline, GST_FORMAT_TIME, &duration) && duration > 0)
            const_cast<TMediaPlayer *>(this)->FLength = duration / GST_MSECOND;
    }
    return int(FLength);
}

bool TMediaPlayer::HasVideo() const
{
    return FOpen && !FDisplayRect.isEmpty();
}

QRect TMediaPlayer::DisplayRect() const
{
    return FOpen ? FDisplayRect : QRect();
}

TMPModes TMediaPlayer::Mode() const
{
    return FOpen ? FMode : mpNotReady;
}

bool TMediaPlayer::IsOpen() const
{
    return FOpen;
}

TMPNotifyValues TMediaPlayer::NotifyValue() const
{
    return FNotifyValue;
}

void TMediaPlayer::EndNotice(TMPNotifyValues value)
{
    if (!FPending)
        return;
    FPending = false;
    QMetaObject::invokeMethod(this, [this, value] { Deliver(value); }, Qt::QueuedConnection);
}

void TMediaPlayer::Deliver(TMPNotifyValues value)
{
    FNotifyValue = value;
    if (OnNotify)
        Dispatch([&] { OnNotify(this); });
}

void TMediaPlayer::BusMessage(int serial, int type, const QString &)
{
    if (serial != FSerial.load() || !FOpen)
        return;
    if (type == busEos) {
        // Where the stream really ended counts when the reported duration fell short.
        FLength = std::max(qint64(Length()), QueryPosition() - FStartOffset);
        FAtEnd = true;
        FMode = mpStopped;
        EndNotice(nvSuccessful);
    } else if (type == busError) {
        gst_element_set_state(FPipeline, GST_STATE_PAUSED);
        FMode = mpStopped;
        EndNotice(nvFailure);
    }
    UpdateButtons();
}

void TMediaPlayer::ClearFrame()
{
    {
        std::lock_guard guard(FFrames->lock);
        FFrames->frame = QImage();
    }
    if (FView) {
        FView->hide();
        FView->update();
    }
}

void TMediaPlayer::FrameArrived()
{
    FFrameNoticed = false;
    if (FView && FOpen)
        FView->update();
}

void TMediaPlayer::SetVisibleButtons(const std::vector<TMPBtnType> &buttons)
{
    FVisible.clear();
    for (int i = 0; i < int(FButtons.size()); ++i) {
        const bool visible = std::find(buttons.begin(), buttons.end(), TMPBtnType(i)) != buttons.end();
        FButtons[i]->setVisible(visible);
        if (visible)
            FVisible.push_back(TMPBtnType(i));
    }
    resizeEvent(nullptr);
    UpdateButtons();
}

QToolButton *TMediaPlayer::Button(TMPBtnType button) const
{
    return FButtons[button];
}

void TMediaPlayer::resizeEvent(QResizeEvent *)
{
    // The visible buttons share the width, the last one taking what is left over.
    const int count = int(FVisible.size());
    if (count == 0)
        return;
    const int w = width() / count;
    for (int i = 0; i < count; ++i) {
        const int x = i * w;
        FButtons[FVisible[i]]->setGeometry(x, 0, i == count - 1 ? width() - x : w, height());
    }
}

void TMediaPlayer::UpdateButtons()
{
    std::array<bool, 9> on {};
    switch (Mode()) {
    case mpStopped:
    case mpOpen:
        on = {true, false, false, true, true, true, true, false, false};
        break;
    case mpPlaying:
        on = {false, true, true, true, true, true, true, false, false};
        break;
    case mpPaused:
        on = {true, true, true, true, true, true, true, false, false};
        break;
    default:
        break;
    }
    for (int i = 0; i < int(FButtons.size()); ++i)
        FButtons[i]->setEnabled(on[i]);
}
