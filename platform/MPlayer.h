// The media player: a strip of buttons with a GStreamer playbin inside.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include "Forms.h"

class QToolButton;
class TVideoView;
struct TFrameBox;
typedef struct _GstElement GstElement;

enum TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject };
enum TMPNotifyValues { nvSuccessful, nvSuperseded, nvAborted, nvFailure };
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpRecording, mpSeeking, mpPaused, mpOpen };

class TMediaPlayer : public QWidget
{
    Q_OBJECT
public:
    explicit TMediaPlayer(QWidget *parent = nullptr);
    ~TMediaPlayer() override;

    QString FileName;   // a local path, never streamed
    QWidget *Display() const;
    void SetDisplay(QWidget *display);   // video is drawn in this widget

    // Closes an open clip, opens FileName and waits until it is open (prerolled);
    // EMCIDeviceError with the error's text.
    void Open();
    void Close();
    void Play();   // returns at once; the end comes as a notice when Notify is on
    void Stop();   // back to the start, paused
    void Pause();  // pauses; a paused clip goes on playing
    void Next();   // to the end
    void Previous();   // to the start
    void Step();   // Frames milliseconds on
    void Back();   // Frames milliseconds back

    int Position() const;   // milliseconds from the start of the clip
    void SetPosition(int ms);
    int Length() const;     // milliseconds
    int Frames() const;     // the step of Step and Back: a tenth of the length
    bool HasVideo() const;
    QRect DisplayRect() const;   // the video's natural size at (0, 0); empty without video
    TMPModes Mode() const;
    bool IsOpen() const;

    bool Notify = true;
    TMPNotifyValues NotifyValue() const;
    std::function<void(TObject *)> OnNotify;   // always delivered as a later event
    bool AutoRewind = true;

    void SetVisibleButtons(const std::vector<TMPBtnType> &buttons);
    QToolButton *Button(TMPBtnType button) const;

    // The program's wave-output volume (left and right gains 0..1) for this clip.
    void ApplyVolume(double left, double right);
    // The gains the clip's audio chain plays at now (for checks).
    void AppliedGains(double &left, double &right) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend struct TPlayerCallbacks;
    void EnsurePipeline();
    void EndNotice(TMPNotifyValues value);
    void Deliver(TMPNotifyValues value);
    void BusMessage(int serial, int type, const QString &text);
    bool Seek(qint64 ms);   // false when the stream refused it: nothing changed
    void Rewind();          // to the start, prerolled
    void Settle();          // after a seek or restart: prerolled, the old bus messages dropped
    void UpdateButtons();
    void ClearFrame();
    void FrameArrived();
    void RequireOpen() const;
    qint64 QueryPosition() const;

    QPointer<QWidget> FDisplay;
    QPointer<TVideoView> FView;
    std::shared_ptr<TFrameBox> FFrames;   // the last video frame, written by the streaming thread
    std::array<QToolButton *, 9> FButtons {};
    std::vector<TMPBtnType> FVisible;

    GstElement *FPipeline = nullptr;
    GstElement *FVideoSink = nullptr;
    GstElement *FPanorama = nullptr;
    GstElement *FVolume = nullptr;
    bool FOpen = false;
    bool FAtEnd = false;
    bool FPending = false;    // a Play asked for a notice that has not come
    TMPModes FMode = mpNotReady;
    TMPNotifyValues FNotifyValue = nvSuccessful;
    qint64 FStartOffset = 0;  // milliseconds the stream reports at its first frame
    qint64 FLength = 0;
    QRect FDisplayRect;
    // Bus messages carry the serial current when they were posted; every command that
    // drops what came before (open, close, seek) moves it on.
    std::atomic<int> FSerial {0};
    std::atomic<bool> FFrameNoticed {false};   // a frame notice is on its way to the GUI thread
    std::mutex FErrorLock;
    QString FFirstError;   // the first error the bus reported since Open began
};
