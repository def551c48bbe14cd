// The show window: pictures, GIF pictures and clips, with the volume and the gauge.
#pragma once

#include <memory>

#include "Forms.h"

class QFrame;
class QLabel;
class QPushButton;
class TBitBtn;
class TGauge;
class TGifImage;
class TImage;
class TMediaPlayer;
class TProgressBar;
class TSpeedButton;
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

    QPushButton *OpenGif;
    QFrame *AdditionalPanel;
    TGauge *Gauge1;
    TSpeedButton *SpeedButton1;
    TSpeedButton *SpeedButton2;
    TSpeedButton *SpeedButton3;
    TSpeedButton *SpeedButton4;
    TTrackBar *TrackBar4;
    TProgressBar *ProgressBar1;
    TMediaPlayer *MediaPlayer1;
    QFrame *Panel2;
    TBitBtn *On2;
    TBitBtn *Off2;
    TBitBtn *Slower;
    TBitBtn *Once;
    QFrame *Panel1;
    TImage *Image;
    TTrackBar *TrackBar1;
    TTrackBar *TrackBar2;
    TTrackBar *TrackBar3;
    QPushButton *Button1;
    QPushButton *Button2;
    QLabel *Tech1;
    QLabel *Tech2;
    QLabel *Tech3;
    TTimer *Timer1;

    // Made in FormCreate; owned by the window.
    TGifImage *GifImage = nullptr;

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

    Ui::TForm4 *ui() const { return FUi.get(); }

private:
    void ChannelChanged();

    std::unique_ptr<Ui::TForm4> FUi;
};

extern TForm4 *Form4;
