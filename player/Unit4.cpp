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
#include "GifImgs.h"
#include "Gauges.h"
#include "MMSystem.h"
#include "MPlayer.h"
#include "Main.h"
#include "StdCtrls.h"
#include "Unit6.h"
#include "ui_Main.h"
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
    SetCaption(QStringLiteral("Экран"));
    SetBorderStyle(bsSizeable);
    SetBounds(244, 246, 692, 471);
    SetPosition(poDesktopCenter);
    SetClientWidth(684);
    SetClientHeight(437);

    QFont face(QStringLiteral("MS Sans Serif"));
    face.setPixelSize(11);
    setFont(face);

    OpenGif = FUi->OpenGif;
    AdditionalPanel = FUi->AdditionalPanel;
    Gauge1 = FUi->Gauge1;
    SpeedButton1 = FUi->SpeedButton1;
    SpeedButton2 = FUi->SpeedButton2;
    SpeedButton3 = FUi->SpeedButton3;
    SpeedButton4 = FUi->SpeedButton4;
    TrackBar4 = FUi->TrackBar4;
    ProgressBar1 = FUi->ProgressBar1;
    MediaPlayer1 = FUi->MediaPlayer1;
    Panel2 = FUi->Panel2;
    On2 = FUi->On2;
    Off2 = FUi->Off2;
    Slower = FUi->Slower;
    Once = FUi->Once;
    Panel1 = FUi->Panel1;
    Image = FUi->Image;
    TrackBar1 = FUi->TrackBar1;
    TrackBar2 = FUi->TrackBar2;
    TrackBar3 = FUi->TrackBar3;
    Button1 = FUi->Button1;
    Button2 = FUi->Button2;
    Tech1 = FUi->Tech1;
    Tech2 = FUi->Tech2;
    Tech3 = FUi->Tech3;

    // clCream under the bottom strip; pictures and video on the window's own face.
    QPalette cream = AdditionalPanel->palette();
    cream.setColor(QPalette::Window, QColor(255, 251, 240));
    AdditionalPanel->setPalette(cream);
    SetAlign(AdditionalPanel, alBottom);
    SetAlign(Panel1, alClient);
    SetAlign(Image, alClient);
    Image->SetCenter(true);
    Image->SetProportional(true);
    // The panel's face around a picture, not the last video frame drawn in the panel.
    Image->setAutoFillBackground(true);

    Gauge1->SetForeColor(Qt::blue);
    Gauge1->SetMinValue(0);
    Gauge1->SetMaxValue(100);
    Gauge1->SetProgress(0);
    for (TTrackBar *bar : {TrackBar1, TrackBar2, TrackBar3, TrackBar4})
        bar->SetMax(100);
    TrackBar4->SetFrequency(10);
    TrackBar4->SetPosition(50);
    ProgressBar1->SetPosition(0);
    for (TSpeedButton *button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        button->SetFlat(true);

    MediaPlayer1->SetVisibleButtons({btPlay, btPause, btStop, btNext, btPrev, btStep, btBack});
    MediaPlayer1->AutoRewind = false;
    MediaPlayer1->SetDisplay(Panel1);
    MediaPlayer1->OnNotify = [this](TObject *sender) { Dispatch([&] { MediaPlayer1Notify(sender); }); };

    Timer1 = new TTimer(this, 1000, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetOnTimer([this](TObject *sender) { Dispatch([&] { Timer1Timer(sender); }); });

    OnCreate = handler(&TForm4::FormCreate);
    OnClose = [this](TObject *sender, TCloseAction &action) { FormClose(sender, action); };

    const auto clicked = &QAbstractButton::clicked;
    Bind(OpenGif, clicked, this, &TForm4::OpenGifClick);
    Bind(Button1, clicked, this, &TForm4::Button1Click);
    Bind(Button2, clicked, this, &TForm4::Button2Click);
    Bind(On2, clicked, this, &TForm4::On2Click);
    Bind(Off2, clicked, this, &TForm4::Off2Click);
    Bind(Slower, clicked, this, &TForm4::SlowerClick);
    Bind(Once, clicked, this, &TForm4::OnceClick);
    Bind(SpeedButton1, clicked, this, &TForm4::SpeedButton1Click);
    Bind(SpeedButton2, clicked, this, &TForm4::SpeedButton2Click);
    Bind(SpeedButton3, clicked, this, &TForm4::SpeedButton3Click);
    Bind(SpeedButton4, clicked, this, &TForm4::SpeedButton4Click);
    Bind(TrackBar4, &TTrackBar::Change, this, &TForm4::TrackBar4Change);
    Bind(TrackBar1, &TTrackBar::Change, this, &TForm4::TrackBar1Change);
    Bind(TrackBar2, &TTrackBar::Change, this, &TForm4::TrackBar2Change);
    Bind(TrackBar3, &TTrackBar::Change, this, &TForm4::TrackBar3Change);
}

TForm4::~TForm4() = default;

void TForm4::FormCreate(TObject *)
{
    GifImage = new TGifImage(FUi->centralwidget);
    GifImage->setObjectName(QStringLiteral("GifImage"));
    GifImage->move(10, 10);
    GifImage->SetAutoSize(true);
    GifImage->SetCenter(true);
    GifImage->SetProportional(true);
    GifImage->show();
}

void TForm4::FormClose(TObject *, TCloseAction &)
{
    if (MediaPlayer1->IsOpen())
        MediaPlayer1->Stop();
}

// ---------------------------------------------------------------- GIF pictures

void TForm4::OpenGifClick(TObject *)
{
    SetAlign(GifImage, alClient);
    GifImage->LoadFromFile(MainForm->OpenDialog->FileName);
    GifImage->setVisible(true);
}

void TForm4::Button2Click(TObject *)
{
    SetAlign(GifImage, alClient);
    GifImage->LoadFromFile(SelectedItem(MainForm->PlayList));
    GifImage->setVisible(true);
}

void TForm4::Button1Click(TObject *) { GifImage->setVisible(false); }

void TForm4::On2Click(TObject *)
{
    GifImage->SetAnimate(true);
    On2->setEnabled(false);
    Off2->setEnabled(true);
}

void TForm4::Off2Click(TObject *)
{
    GifImage->SetAnimate(false);
    On2->setEnabled(true);
    Off2->setEnabled(false);
}

void TForm4::SlowerClick(TObject *) { GifImage->SlowDown(); }
void TForm4::OnceClick(TObject *) { GifImage->PlayOnce(); }

// ---------------------------------------------------------------- volume

void TForm4::TrackBar4Change(TObject *)
{
    TrackBar1->SetPosition(TrackBar4->Position());
    TrackBar2->SetPosition(TrackBar4->Position());
    ProgressBar1->SetPosition(TrackBar4->Position());
}

void TForm4::TrackBar1Change(TObject *) { ChannelChanged(); }
void TForm4::TrackBar2Change(TObject *) { ChannelChanged(); }
// The balance bar only mirrors the levels; nothing is heard from it.
void TForm4::TrackBar3Change(TObject *) {}

void TForm4::ChannelChanged()
{
    const unsigned volume = ChannelVolume(TrackBar1->Position(), TrackBar2->Position());
    TrackBar3->SetPosition((TrackBar1->Position() + TrackBar2->Position()) / 2);
    Tech1->setText(QString::number(volume & 0xFFFF));
    Tech2->setText(QString::number(volume >> 16));
    Tech3->setText(QString::number(volume, 16));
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
    if (!MediaPlayer1->IsOpen())
        return;
    Gauge1->SetProgress(MediaPlayer1->Position());
    Gauge1->SetMaxValue(MediaPlayer1->Length());
}

// ---------------------------------------------------------------- commands

void TForm4::SpeedButton1Click(TObject *) { MainForm->ui()->N23->trigger(); }
void TForm4::SpeedButton2Click(TObject *) { MainForm->ui()->N26->trigger(); }
void TForm4::SpeedButton3Click(TObject *) { Close(); }
void TForm4::SpeedButton4Click(TObject *) { Form6->ShowModal(); }

// ---------------------------------------------------------------- clip-end advance

void TForm4::MediaPlayer1Notify(TObject *)
{
    if (!ClipShowActive || MediaPlayer1->NotifyValue() != nvSuccessful)
        return;
    AdvanceSelection(MainForm->PlayList);
    PresentItem(SelectedItem(MainForm->PlayList), true);
}
