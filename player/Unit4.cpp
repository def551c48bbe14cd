#include "Unit4.h"

#include <cstdint>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormDesign.h"
#include "GifImgs.h"
#include "Gauges.h"
#include "MMSystem.h"
#include "MPlayer.h"
#include "Main.h"
#include "Present.h"
#include "StdCtrls.h"
#include "Unit6.h"
#include "ui_Unit4.h"

TForm4 *Form4 = nullptr;

unsigned ChannelVolume(int left, int right)
{
    const auto word = [](int level) { return static_cast<std::uint16_t>(level * 655); };
    return static_cast<unsigned>(word(left)) | static_cast<unsigned>(word(right)) << 16;
}

TForm4::TForm4(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TForm4>())
{
    FUi->setupUi(this);
    // What the .ui cannot say: the outer frame's bounds, centring, then the .ui's size as
    // the client size, in this order (the window has both sizes, and the client one wins);
    // the gauge's colour and range, and the alignment rules.
    const QSize client = size();
    SetBorderStyle(bsSizeable);
    SetBounds(244, 246, 692, 471);
    SetPosition(poDesktopCenter);
    SetClientWidth(client.width());
    SetClientHeight(client.height());
    ApplyFontPixelSizes(this);
    FUi->Gauge1->SetForeColor(Qt::blue);
    FUi->Gauge1->SetMinValue(0);
    FUi->Gauge1->SetMaxValue(100);
    FUi->Gauge1->SetProgress(0);
    SetAlign(FUi->AdditionalPanel, alBottom);
    SetAlign(FUi->Panel1, alClient);
    SetAlign(FUi->Image, alClient);
    FUi->Image->SetCenter(true);
    FUi->Image->SetProportional(true);

    FUi->MediaPlayer1->SetVisibleButtons({btPlay, btPause, btStop, btNext, btPrev, btStep, btBack});
    FUi->MediaPlayer1->AutoRewind = false;
    FUi->MediaPlayer1->SetDisplay(FUi->Panel1);
    FUi->MediaPlayer1->OnNotify = [this](TObject *sender) { Dispatch([&] { MediaPlayer1Notify(sender); }); };

    FTimer1 = new TTimer(this, 1000, true);
    FTimer1->setObjectName(QStringLiteral("Timer1"));
    FTimer1->SetOnTimer([this](TObject *sender) { Dispatch([&] { Timer1Timer(sender); }); });

    OnCreate = handler(&TForm4::FormCreate);
    OnClose = [this](TObject *sender, TCloseAction &action) { FormClose(sender, action); };

    const auto clicked = &QAbstractButton::clicked;
    Bind(FUi->OpenGif, clicked, this, &TForm4::OpenGifClick);
    Bind(FUi->Button1, clicked, this, &TForm4::Button1Click);
    Bind(FUi->Button2, clicked, this, &TForm4::Button2Click);
    Bind(FUi->On2, clicked, this, &TForm4::On2Click);
    Bind(FUi->Off2, clicked, this, &TForm4::Off2Click);
    Bind(FUi->Slower, clicked, this, &TForm4::SlowerClick);
    Bind(FUi->Once, clicked, this, &TForm4::OnceClick);
    Bind(FUi->SpeedButton1, clicked, this, &TForm4::SpeedButton1Click);
    Bind(FUi->SpeedButton2, clicked, this, &TForm4::SpeedButton2Click);
    Bind(FUi->SpeedButton3, clicked, this, &TForm4::SpeedButton3Click);
    Bind(FUi->SpeedButton4, clicked, this, &TForm4::SpeedButton4Click);
    Bind(FUi->TrackBar4, &TTrackBar::Change, this, &TForm4::TrackBar4Change);
    Bind(FUi->TrackBar1, &TTrackBar::Change, this, &TForm4::TrackBar1Change);
    Bind(FUi->TrackBar2, &TTrackBar::Change, this, &TForm4::TrackBar2Change);
    Bind(FUi->TrackBar3, &TTrackBar::Change, this, &TForm4::TrackBar3Change);
}

TForm4::~TForm4() = default;

TImage *TForm4::Image() const { return FUi->Image; }
QFrame *TForm4::Panel1() const { return FUi->Panel1; }
QFrame *TForm4::Panel2() const { return FUi->Panel2; }
TMediaPlayer *TForm4::MediaPlayer1() const { return FUi->MediaPlayer1; }
TGauge *TForm4::Gauge1() const { return FUi->Gauge1; }
TTrackBar *TForm4::TrackBar4() const { return FUi->TrackBar4; }
TProgressBar *TForm4::ProgressBar1() const { return FUi->ProgressBar1; }
QPushButton *TForm4::OpenGif() const { return FUi->OpenGif; }
QPushButton *TForm4::Button1() const { return FUi->Button1; }
QPushButton *TForm4::Button2() const { return FUi->Button2; }

void TForm4::FormCreate(TObject *)
{
    FGifImage = new TGifImage(FUi->centralwidget);
    FGifImage->setObjectName(QStringLiteral("GifImage"));
    FGifImage->move(10, 10);
    FGifImage->SetAutoSize(true);
    FGifImage->SetCenter(true);
    FGifImage->SetProportional(true);
    FGifImage->show();
}

void TForm4::FormClose(TObject *, TCloseAction &)
{
    if (FUi->MediaPlayer1->IsOpen())
        FUi->MediaPlayer1->Stop();
}

// ---------------------------------------------------------------- GIF pictures

void TForm4::OpenGifClick(TObject *)
{
    SetAlign(FGifImage, alClient);
    FGifImage->LoadFromFile(MainForm->OpenDialog()->FileName);
    FGifImage->setVisible(true);
}

void TForm4::Button2Click(TObject *)
{
    SetAlign(FGifImage, alClient);
    FGifImage->LoadFromFile(SelectedItem(MainForm->PlayList()));
    FGifImage->setVisible(true);
}

void TForm4::Button1Click(TObject *) { FGifImage->setVisible(false); }

void TForm4::On2Click(TObject *)
{
    FGifImage->SetAnimate(true);
    FUi->On2->setEnabled(false);
    FUi->Off2->setEnabled(true);
}

void TForm4::Off2Click(TObject *)
{
    FGifImage->SetAnimate(false);
    FUi->On2->setEnabled(true);
    FUi->Off2->setEnabled(false);
}

void TForm4::SlowerClick(TObject *) { FGifImage->SlowDown(); }
void TForm4::OnceClick(TObject *) { FGifImage->PlayOnce(); }

// ---------------------------------------------------------------- volume

void TForm4::TrackBar4Change(TObject *)
{
    FUi->TrackBar1->SetPosition(FUi->TrackBar4->Position());
    FUi->TrackBar2->SetPosition(FUi->TrackBar4->Position());
    FUi->ProgressBar1->SetPosition(FUi->TrackBar4->Position());
}

void TForm4::TrackBar1Change(TObject *) { ChannelChanged(); }
void TForm4::TrackBar2Change(TObject *) { ChannelChanged(); }
// The balance bar only mirrors the levels; nothing is heard from it.
void TForm4::TrackBar3Change(TObject *) {}

void TForm4::ChannelChanged()
{
    const unsigned volume = ChannelVolume(FUi->TrackBar1->Position(), FUi->TrackBar2->Position());
    FUi->TrackBar3->SetPosition((FUi->TrackBar1->Position() + FUi->TrackBar2->Position()) / 2);
    FUi->Tech1->setText(QString::number(volume & 0xFFFF));
    FUi->Tech2->setText(QString::number(volume >> 16));
    FUi->Tech3->setText(QString::number(volume, 16));
    SetWaveVolume(volume);
}

void TForm4::SetWaveVolume(unsigned Volume)
{
    WAVEOUTCAPSA caps;
    if (waveOutGetDevCapsA(WAVE_MAPPER, &caps, sizeof caps) == MMSYSERR_NOERROR
        && (caps.dwSupport & WAVECAPS_VOLUME))
        waveOutSetVolume(reinterpret_cast<void *>(static_cast<std::uintptr_t>(WAVE_MAPPER)), Volume);
}

// ---------------------------------------------------------------- playback poll

void TForm4::Timer1Timer(TObject *)
{
    if (!FUi->MediaPlayer1->IsOpen())
        return;
    FUi->Gauge1->SetProgress(FUi->MediaPlayer1->Position());
    FUi->Gauge1->SetMaxValue(FUi->MediaPlayer1->Length());
}

// ---------------------------------------------------------------- commands

void TForm4::SpeedButton1Click(TObject *) { MainForm->N23()->trigger(); }
void TForm4::SpeedButton2Click(TObject *) { MainForm->N26()->trigger(); }
void TForm4::SpeedButton3Click(TObject *) { Close(); }
void TForm4::SpeedButton4Click(TObject *) { Form6->ShowModal(); }

// ---------------------------------------------------------------- clip-end advance

void TForm4::MediaPlayer1Notify(TObject *)
{
    if (!ClipShowActive || FUi->MediaPlayer1->NotifyValue() != nvSuccessful)
        return;
    AdvanceSelection(MainForm->PlayList());
    PresentItem(MainForm->PresentTarget(), SelectedItem(MainForm->PlayList()), true);
}
