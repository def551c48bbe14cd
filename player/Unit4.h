// The show window: pictures, GIF pictures and clips, with the volume and the gauge.
#pragma once

#include <memory>

#include "Forms.h"

class QFrame;
class QPushButton;
class TGauge;
class TGifImage;
class TImage;
class TMediaPlayer;
class TProgressBar;
class TTimer;
class TTrackBar;
namespace Ui {
class TForm4;
}

// The wave-output volume for two channel levels 0..100: each word is the level times 655
// in 16 bits, the left word low.
unsigned ChannelVolume(int left, int right);

class TForm4 : public TForm
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    // Components the other windows and the presentation steps reach directly.
    TImage *Image() const;
    // Made in FormCreate; owned by the window.
    TGifImage *GifImage() const { return FGifImage; }
    QFrame *Panel1() const;
    QFrame *Panel2() const;
    TMediaPlayer *MediaPlayer1() const;
    TGauge *Gauge1() const;
    TTrackBar *TrackBar4() const;
    TProgressBar *ProgressBar1() const;
    TTimer *Timer1() const { return FTimer1; }
    // The hidden buttons that load an animated picture, and the one that hides it.
    QPushButton *OpenGif() const;
    QPushButton *Button1() const;
    QPushButton *Button2() const;

    void FormCreate(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void OpenGifClick(TObject *Sender);
    void Button1Click(TObject *Sender);
    void Button2Click(TObject *Sender);
    void On2Click(TObject *Sender);
    void Off2Click(TObject *Sender);
    void SlowerClick(TObject *Sender);
    void OnceClick(TObject *Sender);
    void TrackBar4Change(TObject *Sender);
    void TrackBar1Change(TObject *Sender);
    void TrackBar2Change(TObject *Sender);
    void TrackBar3Change(TObject *Sender);
    void SetWaveVolume(unsigned Volume);
    void Timer1Timer(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    void MediaPlayer1Notify(TObject *Sender);

private:
    void ChannelChanged();

    std::unique_ptr<Ui::TForm4> FUi;
    TTimer *FTimer1 = nullptr;
    TGifImage *FGifImage = nullptr;
};

extern TForm4 *Form4;
