#include "Present.h"

#include <initializer_list>

#include <QFrame>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Gauges.h"
#include "MPlayer.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TextFiles.h"
#include "Unit4.h"

int SlideInterval = 3;
bool ClipShowActive = false;

namespace {

const QStringList PictureExtensions = {
    ".bmp", ".BMP", ".Bmp", ".BMp", ".bmP", ".bMp", ".bMP", ".BmP",
    ".jpg", ".JPG", ".Jpg", ".JPg", ".jpG", ".jPg", ".jPG", ".JpG",
    ".ico", ".ICO", ".Ico", ".ICo", ".icO", ".iCo", ".iCO", ".IcO",
    ".emf", ".EMF", ".Emf", ".EMf", ".emF", ".eMf", ".eMF", ".EmF",
    ".wmf", ".WMF", ".Wmf", ".WMf", ".wmF", ".wMf", ".wMF", ".WmF",
    ".jpeg", ".JPEG", ".Jpeg",
};
const QStringList AnimationExtensions = {".gif", ".GIF", ".Gif", ".GIf", ".giF", ".gIf", ".gIF", ".GiF"};
const QStringList ClipExtensions = {
    ".avi", ".wav", ".mp3", ".mid", ".mpeg", ".mpeg4",
    ".AVI", ".WAV", ".MP3", ".MID", ".MPEG",
    ".Avi", ".Wav", ".Mp3", ".Mid", ".Mpeg",
};
const QStringList VideoExtensions = {".avi", ".mpeg", ".AVI", ".MPEG", ".Avi", ".Mpeg"};

// The strip under a picture or a GIF: the clip's controls are hidden, or shown for a clip.
void ShowClipControls(TForm4 *Show, bool visible)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             Show->TrackBar4(), Show->MediaPlayer1(), Show->Gauge1(), Show->ProgressBar1()})
        control->setVisible(visible);
}

void PresentPicture(const TPresentTarget &Target, const QString &FileName, bool SlideShow)
{
    TForm4 *Show = Target.Show;
    Show->Panel1()->show();
    Show->Panel2()->hide();
    ShowClipControls(Show, false);
    Show->Button1Click(Show->Button1());
    Show->SetCaption(QStringLiteral("Картинка"));
    Show->Image()->Picture()->LoadFromFile(FileName);
    if (!Target.FullScreen && (Show->Width() > 780 || Show->Height() > 580)) {
        Show->SetBounds(Show->Left(), Show->Top(), 780, 580);
        // Assigning the rule the window already has leaves it where it is.
        if (Show->Position() != poScreenCenter)
            Show->SetPosition(poScreenCenter);
    }
    Show->Image()->show();
    // Over the last video frame, which the player keeps drawing in the same panel.
    Show->Image()->raise();
    if (Show->ClientWidth() < 30 || Show->ClientHeight() < 30) {
        Show->SetClientWidth(30);
        Show->SetClientHeight(91);
    }
    Show->Show();
    if (SlideShow)
        ArmSlideTimer(Target.SlideTimer);
}

void PresentAnimation(const TPresentTarget &Target, bool SlideShow, TGifLoader loader)
{
    TForm4 *Show = Target.Show;
    Show->Panel1()->hide();
    Show->Panel2()->show();
    ShowClipControls(Show, false);
    Show->SetCaption(QStringLiteral("Анимированная картинка"));
    Show->Show();
    if (loader == glOpenDialog)
        Show->OpenGifClick(Show->OpenGif());
    else
        Show->Button2Click(Show->Button2());
    if (SlideShow)
        ArmSlideTimer(Target.SlideTimer);
}

void PresentClip(const TPresentTarget &Target, const QString &FileName, bool SlideShow, bool video)
{
    TForm4 *Show = Target.Show;
    TMediaPlayer *player = Show->MediaPlayer1();
    Show->Panel1()->show();
    Show->Panel2()->hide();
    ShowClipControls(Show, true);
    Show->Button1Click(Show->Button1());
    Show->SetCaption(QStringLiteral("Клип"));
    Show->Show();
    if (video)
        Show->Image()->hide();
    player->SetDisplay(Show->Panel1());
    player->FileName = FileName;
    player->Open();
    // A clip that shows no picture after all keeps the window's size.
    if (const QRect rect = player->DisplayRect(); video && !rect.isEmpty()) {
        Show->SetClientWidth(rect.right() + 1 - rect.left());
        Show->SetClientHeight(rect.bottom() + 1 - rect.top());
    }
    player->Play();
    if (SlideShow)
        ClipShowActive = true;
}

} // namespace

TItemKind ItemKind(const QString &FileName)
{
    const QString extension = ExtractFileExt(FileName);
    if (PictureExtensions.contains(extension))
        return ikPicture;
    if (AnimationExtensions.contains(extension))
        return ikAnimation;
    if (ClipExtensions.contains(extension))
        return VideoExtensions.contains(extension) ? ikVideoClip : ikClip;
    return ikNone;
}

void PresentItem(const TPresentTarget &Target, const QString &FileName, bool SlideShow, TGifLoader loader)
{
    switch (ItemKind(FileName)) {
    case ikPicture: PresentPicture(Target, FileName, SlideShow); break;
    case ikAnimation: PresentAnimation(Target, SlideShow, loader); break;
    case ikClip: PresentClip(Target, FileName, SlideShow, false); break;
    case ikVideoClip: PresentClip(Target, FileName, SlideShow, true); break;
    case ikNone: break;
    }
}

void ArmSlideTimer(TTimer *SlideTimer)
{
    SlideTimer->SetInterval(SlideInterval * 1000);
    SlideTimer->SetEnabled(true);
}

void AdvanceSelection(TListBox *list)
{
    const int next = list->ItemIndex() == list->Items.Count() - 1 ? 0 : list->ItemIndex() + 1;
    // An empty list asks for item 0, which the list box cannot select: nothing stays selected.
    if (next < list->Items.Count())
        list->SetItemIndex(next);
}

QString SelectedItem(TListBox *list)
{
    // Lossless, so that a name that is not UTF-8 still names its file.
    return DecodeLocalText(list->Items.Strings(list->ItemIndex()));
}
