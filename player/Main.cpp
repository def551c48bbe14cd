#include "Main.h"

#include <cmath>
#include <cstring>

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Gauges.h"
#include "IniFiles.h"
#include "JpegImage.h"
#include "MPlayer.h"
#include "PlayListFile.h"
#include "StdCtrls.h"
#include "TextFiles.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit6.h"
#include "Unit7.h"
#include "uNTCursor.h"
#include "ui_Main.h"

TMainForm *MainForm = nullptr;

namespace {

constexpr int kSnapThreshold = 10; // pixels; a distance of exactly 10 still snaps
constexpr unsigned kTrayIconId = 1; // the program's only tray icon

// The clock's constants in extended precision: the nearest values to pi/2, -pi/6, -pi/30.
constexpr long double kHalfPi = 1.570796326794896619231321691639751442L;
constexpr long double kHourStep = -0.523598775598298873077107230546583814L;
constexpr long double kMinuteStep = -0.104719755119659774615421446109316763L;

// Set once by the clock section of FormCreate.
TClockGeometry gClock;
const QColor kFaceFill(0, 0, 128);
const QColor kFaceRim(254, 255, 255); // one step off white, which is transparent
const QColor kHourHand(255, 0, 0);
const QColor kMinuteHand(0, 128, 0);
const QColor kSecondHand(255, 255, 0);

// r pixels from the centre at angle a: 12 o'clock for 0, clockwise as a decreases.
QPoint ClockPoint(const TClockGeometry &g, long double a, int r)
{
    return QPoint(g.CenterX + int(std::trunc(std::cos(a + kHalfPi) * r)),
                  g.CenterY + int(std::trunc(std::sin(a - kHalfPi) * r)));
}

// The pictures of the tool buttons, in the order of their picture indexes.
QIcon ImageList1(int index)
{
    static const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_FileDialogNewFolder, // 0 add
        QStyle::SP_TrashIcon,           // 1 delete
        QStyle::SP_DialogOpenButton,    // 2 open play list
        QStyle::SP_DialogSaveButton,    // 3 save play list
        QStyle::SP_MediaPlay,           // 4 start show
        QStyle::SP_MediaStop,           // 5 stop show
        QStyle::SP_BrowserReload,       // 6 interval
        QStyle::SP_MessageBoxInformation, // 7 about
        QStyle::SP_DialogHelpButton,    // 8 help
        QStyle::SP_DialogCloseButton,   // 9 exit
    };
    if (index < 0 || index >= int(std::size(pictures)))
        return {};
    return qApp->style()->standardIcon(pictures[index]);
}

} // namespace

TClockGeometry ClockGeometry(int width, int height)
{
    TClockGeometry g;
    g.Width = width;
    g.Height = height;
    g.CenterX = width / 2;
    g.CenterY = height / 2;
    g.HourLength = (width / 2) / 2;
    g.MinuteLength = ((width / 2) * 2) / 3;
    g.SecondLength = ((width / 2) * 4) / 5;
    g.TickLength = width / 2 - g.SecondLength;
    return g;
}

QPoint ClockTickPoint(const TClockGeometry &geometry, int minute, bool outer)
{
    const long double a = minute * kMinuteStep;
    return ClockPoint(geometry, a, geometry.SecondLength + (outer ? geometry.TickLength : 0));
}

TClockHands ClockHandPoints(const TClockGeometry &geometry, int h, int m, int s)
{
    // Each angle goes through a double, as the hands' angles are stored.
    const double hour = double(((h % 12) + m / 60.0L) * kHourStep);
    const double minute = double((m + s / 60.0L) * kMinuteStep);
    const double second = double(s * kMinuteStep);
    return {ClockPoint(geometry, hour, geometry.HourLength), ClockPoint(geometry, minute, geometry.MinuteLength),
            ClockPoint(geometry, second, geometry.SecondLength)};
}

void DrawClockFace(TCanvas *Canvas)
{
    Canvas->Pen = TPen{kFaceRim, 1, Qt::SolidLine};
    Canvas->Brush = TBrush{kFaceFill, Qt::SolidPattern};
    Canvas->Ellipse(1, 1, gClock.Width, gClock.Height);
    Canvas->FloodFill(gClock.CenterX, gClock.CenterY, kFaceRim, fsBorder);
    for (int m = 0; m < 60; m += 5) {
        const QPoint inner = ClockTickPoint(gClock, m, false);
        const QPoint outer = ClockTickPoint(gClock, m, true);
        Canvas->MoveTo(inner.x(), inner.y());
        Canvas->LineTo(outer.x(), outer.y());
    }
}

QString LongTimeText(const QTime &time)
{
    // The long format carries the time zone's name (t), which the clock has no room
    // for; quoted text stays as it is.
    const QString longFormat = QLocale().timeFormat(QLocale::LongFormat);
    QString format;
    bool quoted = false;
    for (QChar c : longFormat) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            format += c;
    }
    return QLocale().toString(time, format.trimmed());
}

void DrawClockHands(TCanvas *Canvas, QLabel *Label, const QDateTime &Time)
{
    const QTime time = Time.time();
    Label->setText(LongTimeText(time));
    Label->adjustSize();
    // The brush stays white, the transparent colour: the old hands vanish.
    Canvas->FillRect(QRect(1, 1, gClock.Width - 1, gClock.Height - 1));
    const TClockHands hands = ClockHandPoints(gClock, time.hour(), time.minute(), time.second());
    const std::pair<QPoint, TPen> strokes[] = {{hands.Hour, TPen{kHourHand, 2, Qt::SolidLine}},
                                               {hands.Minute, TPen{kMinuteHand, 2, Qt::SolidLine}},
                                               {hands.Second, TPen{kSecondHand, 1, Qt::SolidLine}}};
    for (const auto &[end, pen] : strokes) {
        Canvas->Pen = pen;
        Canvas->MoveTo(gClock.CenterX, gClock.CenterY);
        Canvas->LineTo(end.x(), end.y());
    }
}

bool TrayIconAdd(HWND Window, unsigned Identifier, HICON Icon, unsigned CallbackMessage, const QString &Tip)
{
    NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = Window;
    data.uID = Identifier;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = CallbackMessage;
    data.hIcon = Icon;
    const QByteArray tip = Tip.toLocal8Bit().left(int(sizeof data.szTip) - 1);
    std::memcpy(data.szTip, tip.constData(), std::size_t(tip.size()));
    return Shell_NotifyIconA(NIM_ADD, &data) != 0;
}

bool TrayIconDelete(HWND Window, unsigned Identifier)
{
    NOTIFYICONDATAA data;
    std::memset(&data, 0, sizeof data);
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = Window;
    data.uID = Identifier;
    return Shell_NotifyIconA(NIM_DELETE, &data) != 0;
}

void SnapPosition(const TRect &workArea, TWindowPos &pos)
{
    const int right = workArea.right - pos.cx;
    const int bottom = workArea.bottom - pos.cy;
    if (std::abs(workArea.left - pos.x) <= kSnapThreshold)
        pos.x = workArea.left;
    if (std::abs(right - pos.x) <= kSnapThreshold)
        pos.x = right;
    if (std::abs(workArea.top - pos.y) <= kSnapThreshold)
        pos.y = workArea.top;
    if (std::abs(bottom - pos.y) <= kSnapThreshold)
        pos.y = bottom;
}

TMainForm::TMainForm(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TMainForm>())
{
    FUi->setupUi(this);
    SetBounds(100, 100, 394, 361);

    // Arial bold, blue, 13 pixels high: the window's font; menus keep the system's.
    QFont face(QStringLiteral("Arial"));
    face.setPixelSize(13);
    face.setBold(true);
    setFont(face);
    menuBar()->setFont(QApplication::font());
    QPalette blue = FUi->centralwidget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        blue.setColor(role, Qt::blue);
    FUi->centralwidget->setPalette(blue);

    PlayList = FUi->PlayList;
    StatusLabel = FUi->StatusLabel;
    AnimateItem = FUi->AnimateItem;
    N13 = FUi->N13;
    FUi->ImageN->hide();
    FUi->StatusLabel->clear();

    for (QToolButton *button : FUi->ToolBar1->findChildren<QToolButton *>())
        button->setIcon(ImageList1(button->property("imageIndex").toInt()));
    FUi->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    FUi->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    FUi->BitBtn3->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The tray menu's commands and the hide command show their small pictures; about and
    // exit the same as their tool buttons.
    FUi->AboutMe->setIcon(ImageList1(7));
    FUi->ComeBack->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    FUi->GoAway->setIcon(ImageList1(9));
    FUi->N8->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));

    MainPopup = new QMenu(this);
    MainPopup->setObjectName(QStringLiteral("MainPopup"));
    MainPopup->addAction(FUi->MenuItem2);
    MainPopup->addSeparator();
    MainPopup->addAction(FUi->Illbeback);
    TrayMenu = new QMenu(this);
    TrayMenu->setObjectName(QStringLiteral("TrayMenu"));
    TrayMenu->addAction(FUi->AboutMe);
    TrayMenu->addSeparator();
    TrayMenu->addAction(FUi->ComeBack);
    TrayMenu->addSeparator();
    TrayMenu->addAction(FUi->GoAway);

    Clock = new TTimer(this, 1000, true);
    Clock->setObjectName(QStringLiteral("Clock"));
    Timer1 = new TTimer(this, 1000, false);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    OpenDialog = new TOpenDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->Filter = QStringLiteral(
        "Изображения|*.bmp; *.jpg; *.gif; *.jpeg; *.emf; *.wmf; *.ico|"
        "Клипы|*.avi; *.wav; *.mid; *.mp3; *.mpeg; *.mpg|"
        "Все|*.bmp; *.jpg; *.gif; *.jpeg; *.emf; *.wmf; *.ico; *.avi; *.wav; *.mid; *.mp3; *.mpeg; *.mpg");
    PlayListOpenDialog = new TOpenDialog(this);
    PlayListOpenDialog->setObjectName(QStringLiteral("PlayListOpenDialog"));
    PlayListOpenDialog->Filter = QStringLiteral("Плей-лист|*.txt");
    PlayListSaveDialog = new TSaveDialog(this);
    PlayListSaveDialog->setObjectName(QStringLiteral("PlayListSaveDialog"));
    PlayListSaveDialog->Filter = QStringLiteral("Плей-лист (*.txt)|*.txt");
    PlayListSaveDialog->DefaultExt = QStringLiteral("txt");

    OnCreate = handler(&TMainForm::FormCreate);
    OnShow = handler(&TMainForm::FormShow);
    OnHide = handler(&TMainForm::FormHide);
    OnClose = [this](TObject *sender, TCloseAction &action) { FormClose(sender, action); };
    OnDestroy = handler(&TMainForm::FormDestroy);
    OnPaint = handler(&TMainForm::FormPaint);

    Clock->SetOnTimer(handler(&TMainForm::ClockTimer));
    SetMessageHandler(this, WM_TRAYNOTIFY, [this](TMessage &message) { WMTrayNotify(message); });
    Timer1->SetOnTimer(handler(&TMainForm::Timer1Timer));

    const auto triggered = &QAction::triggered;
    Bind(FUi->Open, triggered, this, &TMainForm::OpenClick);
    Bind(FUi->AddItem1, triggered, this, &TMainForm::AddItem1Click);
    Bind(FUi->DeleteItem1, triggered, this, &TMainForm::DeleteItem1Click);
    Bind(FUi->N6, triggered, this, &TMainForm::N6Click);
    Bind(FUi->LoadPlayList1, triggered, this, &TMainForm::LoadPlayList1Click);
    Bind(FUi->SavePlayList1, triggered, this, &TMainForm::SavePlayList1Click);
    Bind(FUi->Exit, triggered, this, &TMainForm::ExitClick);
    Bind(FUi->N8, triggered, this, &TMainForm::N8Click);
    Bind(FUi->CD1, triggered, this, &TMainForm::BitBtn1Click);
    Bind(FUi->CD2, triggered, this, &TMainForm::BitBtn2Click);
    Bind(FUi->N23, triggered, this, &TMainForm::N23Click);
    Bind(FUi->N26, triggered, this, &TMainForm::N26Click);
    Bind(FUi->N11, triggered, this, &TMainForm::N11Click);
    Bind(FUi->N5, triggered, this, &TMainForm::N5Click);
    Bind(FUi->Help, triggered, this, &TMainForm::HelpClick);
    Bind(FUi->N1, triggered, this, &TMainForm::N1Click);
    Bind(FUi->About, triggered, this, &TMainForm::AboutClick);
    Bind(FUi->MenuItem2, triggered, this, &TMainForm::AboutClick);
    Bind(FUi->AboutMe, triggered, this, &TMainForm::AboutClick);
    Bind(FUi->Illbeback, triggered, this, &TMainForm::IllbebackClick);
    Bind(FUi->ComeBack, triggered, this, &TMainForm::ComeBackClick);
    Bind(FUi->GoAway, triggered, this, &TMainForm::GoAwayClick);
    // The check marks of these two items are the handlers' to set, not the menu's.
    for (QAction *item : {FUi->N13, FUi->AnimateItem})
        connect(item, &QAction::triggered, this, [item](bool checked) { item->setChecked(!checked); });
    Bind(FUi->N13, triggered, this, &TMainForm::N13Click);
    Bind(FUi->AnimateItem, triggered, this, &TMainForm::AnimateItemClick);

    const auto clicked = &QAbstractButton::clicked;
    Bind(FUi->ToolButton5, clicked, this, &TMainForm::LoadPlayList1Click);
    Bind(FUi->ToolButton9, clicked, this, &TMainForm::SavePlayList1Click);
    Bind(FUi->ToolButton3, clicked, this, &TMainForm::AddItem1Click);
    Bind(FUi->ToolButton4, clicked, this, &TMainForm::DeleteItem1Click);
    Bind(FUi->ToolButton7, clicked, this, &TMainForm::N23Click);
    Bind(FUi->ToolButton10, clicked, this, &TMainForm::N26Click);
    Bind(FUi->ToolButton12, clicked, this, &TMainForm::N11Click);
    Bind(FUi->ToolButton13, clicked, this, &TMainForm::HelpClick);
    Bind(FUi->ToolButton15, clicked, this, &TMainForm::AboutClick);
    Bind(FUi->ToolButton11, clicked, this, &TMainForm::ToolButton11Click);
    Bind(FUi->BitBtn1, clicked, this, &TMainForm::BitBtn1Click);
    Bind(FUi->BitBtn2, clicked, this, &TMainForm::BitBtn2Click);
    Bind(FUi->BitBtn3, clicked, this, &TMainForm::BitBtn3Click);
    Bind(FUi->Screen, &QCheckBox::toggled, this, &TMainForm::ScreenClick);
    Bind(PlayList, &TListBox::DblClick, this, &TMainForm::PlayListDblClick);
    PlayList->DragAutomatic = true;
    PlayList->OnDragOver = [this](TObject *sender, TObject *source, int x, int y, TDragState state, bool &accept) {
        PlayListDragOver(sender, source, x, y, state, accept);
    };
    PlayList->OnDragDrop = [this](TObject *sender, TObject *source, int x, int y) {
        PlayListDragDrop(sender, source, x, y);
    };

    BindMouseMove(FUi->ControlPanel, &TMainForm::ControlPanelMouseMove);
    BindMouseMove(FUi->ToolBar1, &TMainForm::ToolBar1MouseMove);
    BindMouseMove(FUi->BitBtn1, &TMainForm::BitBtn1MouseMove);
    BindMouseMove(FUi->BitBtn2, &TMainForm::BitBtn2MouseMove);
    BindMouseMove(FUi->BitBtn3, &TMainForm::BitBtn3MouseMove);
    BindMouseMove(FUi->Screen, &TMainForm::ScreenMouseMove);
    BindMouseMove(FUi->SAMARA, &TMainForm::SAMARAMouseMove);
    BindMouseMove(FUi->SAM, &TMainForm::SAMMouseMove);
    BindMouseMove(PlayList->viewport(), &TMainForm::PlayListMouseMove);
    BindMouseMove(FUi->ToolButton5, &TMainForm::ToolButton5MouseMove);
    BindMouseMove(FUi->ToolButton9, &TMainForm::ToolButton9MouseMove);
    BindMouseMove(FUi->ToolButton3, &TMainForm::ToolButton3MouseMove);
    BindMouseMove(FUi->ToolButton4, &TMainForm::ToolButton4MouseMove);
    BindMouseMove(FUi->ToolButton7, &TMainForm::ToolButton7MouseMove);
    BindMouseMove(FUi->ToolButton10, &TMainForm::ToolButton10MouseMove);
    BindMouseMove(FUi->ToolButton12, &TMainForm::ToolButton12MouseMove);
    BindMouseMove(FUi->ToolButton13, &TMainForm::ToolButton13MouseMove);
    BindMouseMove(FUi->ToolButton15, &TMainForm::ToolButton15MouseMove);
    BindMouseMove(FUi->ToolButton11, &TMainForm::ToolButton11MouseMove);
}

TMainForm::~TMainForm() = default;

// ---------------------------------------------------------------- life cycle

void TMainForm::FormCreate(TObject *)
{
    ReadSettings();

    // The clock: face and hands on two transparent images over each other, the still
    // picture in their place when the clock is off.
    FUi->Image1->SetTransparent(true);
    FUi->SAMARA->SetTransparent(true);
    FUi->ImageN->SetCenter(true);
    FUi->ImageN->SetProportional(true);
    InitProgramResources();
    QFile still(QStringLiteral(":/kestrova/still.jpg"));
    if (still.open(QIODevice::ReadOnly)) {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromData(still.readAll());
        FUi->ImageN->Picture()->SetGraphic(std::move(jpeg));
    }
    gClock = ClockGeometry(FUi->Image1->width(), FUi->Image1->height());
    DrawClockFace(FUi->Image1->Canvas());
    DrawClockHands(FUi->SAMARA->Canvas(), FUi->SAM, QDateTime::currentDateTime());
}

void TMainForm::FormShow(TObject *)
{
    NTCursor->start(AnimateItem->isChecked());
}

void TMainForm::FormHide(TObject *)
{
    AnimateWindow(this, 200, AW_HIDE | AW_BLEND);
}

void TMainForm::FormClose(TObject *, TCloseAction &)
{
    AnimateWindow(this, 200, AW_HIDE | AW_BLEND);
}

void TMainForm::FormDestroy(TObject *)
{
    WriteSettings();
}

void TMainForm::FormPaint(TObject *)
{
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        if (auto *hint = qobject_cast<THintWindow *>(Application->Components(i))) {
            QFont f = hint->Font();
            f.setFamily(font().family());
            f.setPointSize(11);
            f.setBold(true);
            hint->SetFont(f);
        }
    }
}

void TMainForm::ReadSettings()
{
    const TIniFile ini(IniFileNameFor(Application->ExeName));
    SetTop(ini.ReadInteger(QStringLiteral("Form"), QStringLiteral("Top"), 100));
    SetLeft(ini.ReadInteger(QStringLiteral("Form"), QStringLiteral("Left"), 100));
    SetCaption(ini.ReadString(QStringLiteral("Form"), QStringLiteral("Caption"), QStringLiteral("Kestrova")));
    SetWindowState(ini.ReadBool(QStringLiteral("Form"), QStringLiteral("InitMax"), false) ? wsMaximized : wsNormal);
}

void TMainForm::WriteSettings()
{
    TIniFile ini(IniFileNameFor(Application->ExeName));
    ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Top"), Top());
    ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Left"), Left());
    ini.WriteString(QStringLiteral("Form"), QStringLiteral("Caption"), Caption());
    ini.WriteBool(QStringLiteral("Form"), QStringLiteral("InitMax"), WindowState() == wsMaximized);
}

// ---------------------------------------------------------------- commands

void TMainForm::OpenClick(TObject *) { OpenAndPresentFile(); }
void TMainForm::OpenAndPresentFile()
{
    if (OpenDialog->Execute())
        PresentItem(OpenDialog->FileName, false, glOpenDialog);
}

// ---------------------------------------------------------------- presenting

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
void ShowClipControls(bool visible)
{
    for (QWidget *control : std::initializer_list<QWidget *>{
             Form4->TrackBar4, Form4->MediaPlayer1, Form4->Gauge1, Form4->ProgressBar1})
        control->setVisible(visible);
}

void ArmSlideTimer()
{
    MainForm->Timer1->SetInterval(SlideInterval * 1000);
    MainForm->Timer1->SetEnabled(true);
}

void PresentPicture(const QString &FileName, bool SlideShow)
{
    Form4->Panel1->show();
    Form4->Panel2->hide();
    ShowClipControls(false);
    Form4->Button1Click(Form4->Button1);
    Form4->SetCaption(QStringLiteral("Картинка"));
    Form4->Image->Picture()->LoadFromFile(FileName);
    if (!MainForm->ui()->Screen->isChecked() && (Form4->Width() > 780 || Form4->Height() > 580)) {
        Form4->SetBounds(Form4->Left(), Form4->Top(), 780, 580);
        // Assigning the rule the window already has leaves it where it is.
        if (Form4->Position() != poScreenCenter)
            Form4->SetPosition(poScreenCenter);
    }
    Form4->Image->show();
    // Over the last video frame, which the player keeps drawing in the same panel.
    Form4->Image->raise();
    if (Form4->ClientWidth() < 30 || Form4->ClientHeight() < 30) {
        Form4->SetClientWidth(30);
        Form4->SetClientHeight(91);
    }
    Form4->Show();
    if (SlideShow)
        ArmSlideTimer();
}

void PresentAnimation(bool SlideShow, TGifLoader loader)
{
    Form4->Panel1->hide();
    Form4->Panel2->show();
    ShowClipControls(false);
    Form4->SetCaption(QStringLiteral("Анимированная картинка"));
    Form4->Show();
    if (loader == glOpenDialog)
        Form4->OpenGifClick(Form4->OpenGif);
    else
        Form4->Button2Click(Form4->Button2);
    if (SlideShow)
        ArmSlideTimer();
}

void PresentClip(const QString &FileName, bool SlideShow, bool video)
{
    Form4->Panel1->show();
    Form4->Panel2->hide();
    ShowClipControls(true);
    Form4->Button1Click(Form4->Button1);
    Form4->SetCaption(QStringLiteral("Клип"));
    Form4->Show();
    if (video)
        Form4->Image->hide();
    Form4->MediaPlayer1->SetDisplay(Form4->Panel1);
    Form4->MediaPlayer1->FileName = FileName;
    Form4->MediaPlayer1->Open();
    // A clip that shows no picture after all keeps the window's size.
    if (const QRect rect = Form4->MediaPlayer1->DisplayRect(); video && !rect.isEmpty()) {
        Form4->SetClientWidth(rect.right() + 1 - rect.left());
        Form4->SetClientHeight(rect.bottom() + 1 - rect.top());
    }
    Form4->MediaPlayer1->Play();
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

void PresentItem(const QString &FileName, bool SlideShow, TGifLoader loader)
{
    switch (ItemKind(FileName)) {
    case ikPicture: PresentPicture(FileName, SlideShow); break;
    case ikAnimation: PresentAnimation(SlideShow, loader); break;
    case ikClip: PresentClip(FileName, SlideShow, false); break;
    case ikVideoClip: PresentClip(FileName, SlideShow, true); break;
    case ikNone: break;
    }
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

void TMainForm::AddItem1Click(TObject *)
{
    if (OpenDialog->Execute())
        PlayList->Items.Add(EncodeLocalText(OpenDialog->FileName));
}

void TMainForm::DeleteItem1Click(TObject *)
{
    const int index = PlayList->ItemIndex();
    if (index < 0)
        return;
    PlayList->Items.Delete(index);
    PlayList->SetItemIndex(-1);
}

void TMainForm::N6Click(TObject *)
{
    // The backup goes to the current directory; only a written backup empties the list.
    SavePlayListFile(QStringLiteral("Очищенный плей-лист.txt"), PlayList->Items.Items());
    PlayList->Items.Clear();
}

void TMainForm::LoadPlayList1Click(TObject *)
{
    if (!PlayListOpenDialog->Execute())
        return;
    std::vector<std::string> items = LoadPlayListFile(PlayListOpenDialog->FileName);
    PlayList->Items.Assign(std::move(items));
}

void TMainForm::SavePlayList1Click(TObject *)
{
    if (PlayListSaveDialog->Execute())
        SavePlayListFile(PlayListSaveDialog->FileName, PlayList->Items.Items());
}

void TMainForm::PlayListDragOver(TObject *Sender, TObject *Source, int, int, TDragState, bool &Accept)
{
    Accept = Source == Sender;
}

void TMainForm::PlayListDragDrop(TObject *, TObject *, int X, int Y)
{
    const int target = PlayList->ItemAtPos(QPoint(X, Y));
    const int source = PlayList->ItemIndex();
    if (source == target)
        return;
    // Taken out and put at the target, or last when dropped on no item; a drag begun
    // without a selection fails here on index -1 and changes nothing.
    PlayList->Items.Move(source, target == -1 ? PlayList->Items.Count() - 1 : target);
    PlayList->SetItemIndex(-1);
}
void TMainForm::PlayListDblClick(TObject *)
{
    const QString item = SelectedItem(PlayList);
    if (FileExists(item))
        PresentItem(item, false);
}

void TMainForm::ExitClick(TObject *) { Close(); }
void TMainForm::IllbebackClick(TObject *) { Application->Terminate(); }
void TMainForm::ToolButton11Click(TObject *) { Application->Terminate(); }
void TMainForm::N8Click(TObject *)
{
    Hide();
    ShowWindow(ApplicationWindow(), SW_HIDE);
    const QIcon icon = QGuiApplication::windowIcon();
    if (!TrayIconAdd(this, kTrayIconId, &icon, WM_TRAYNOTIFY, QStringLiteral("Kestrova v 2.0"))) {
        // Without a notification area the icon would be the only way back: come back now.
        ShowWindow(ApplicationWindow(), SW_RESTORE);
        Show();
    }
}

void TMainForm::WMTrayNotify(TMessage &Message)
{
    if (Message.LParam == WM_LBUTTONUP) {
        ComeBackClick(this);
    } else if (Message.LParam == WM_RBUTTONUP) {
        TPoint at;
        GetCursorPos(&at);
        SetForegroundWindow(this);
        TrayMenu->exec(QPoint(at.x, at.y));
        PostMessageA(this, WM_NULL, 0, 0);
    }
}

void TMainForm::ComeBackClick(TObject *)
{
    ShowWindow(ApplicationWindow(), SW_RESTORE);
    Show();
    TrayIconDelete(this, kTrayIconId);
}

void TMainForm::GoAwayClick(TObject *)
{
    TrayIconDelete(this, kTrayIconId);
    Close();
}

void TMainForm::BitBtn1Click(TObject *)
{
    mciSendStringA("Set cdaudio door open wait", nullptr, 0, this);
}

void TMainForm::BitBtn2Click(TObject *)
{
    mciSendStringA("Set cdaudio door closed wait", nullptr, 0, this);
}

void TMainForm::N23Click(TObject *)
{
    if (PlayList->Items.Count() == 0) {
        ShowMessage(QStringLiteral("Заполните пожалуйста плей-лист"));
        return;
    }
    if (PlayList->ItemIndex() < 0)
        PlayList->SetItemIndex(0);
    PresentItem(SelectedItem(PlayList), true);
}

void TMainForm::N26Click(TObject *)
{
    Timer1->SetEnabled(false);
    ClipShowActive = false;
}

void TMainForm::Timer1Timer(TObject *)
{
    Timer1->SetEnabled(false);
    AdvanceSelection(PlayList);
    PresentItem(SelectedItem(PlayList), true);
}
void TMainForm::N11Click(TObject *) { Form6->ShowModal(); }
void TMainForm::N5Click(TObject *) { Form7->ShowModal(); }
void TMainForm::BitBtn3Click(TObject *Sender) { N5Click(Sender); }
void TMainForm::N13Click(TObject *)
{
    N13->setChecked(!N13->isChecked());
    const bool clock = N13->isChecked();
    FUi->SAMARA->setVisible(clock);
    FUi->Image1->setVisible(clock);
    FUi->ImageN->setVisible(!clock);
}

void TMainForm::ClockTimer(TObject *)
{
    DrawClockHands(FUi->SAMARA->Canvas(), FUi->SAM, QDateTime::currentDateTime());
}
void TMainForm::AnimateItemClick(TObject *)
{
    AnimateItem->setChecked(!AnimateItem->isChecked());
    NTCursor->start(AnimateItem->isChecked());
}
void TMainForm::HelpClick(TObject *) { Form2->ShowModal(); }
void TMainForm::N1Click(TObject *) { Form3->Show(); }
void TMainForm::AboutClick(TObject *) { AboutBox1->ShowModal(); }

void TMainForm::ScreenClick(TObject *)
{
    if (FUi->Screen->isChecked()) {
        Form4->SetBorderStyle(bsNone);
        Form4->SetWindowState(wsMaximized);
    } else {
        Form4->SetBorderStyle(bsSizeable);
        Form4->SetWindowState(wsNormal);
        Form4->SetPosition(poDesktopCenter);
    }
}

// ---------------------------------------------------------------- snapping

void TMainForm::SnapToWorkArea(TWindowPos &Msg)
{
    TRect workArea;
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0))
        SnapPosition(workArea, Msg);
}

// ---------------------------------------------------------------- status line

void TMainForm::BindMouseMove(QWidget *control, void (TMainForm::*handler)(TObject *))
{
    control->setMouseTracking(true);
    control->installEventFilter(this);
    FMouseMoves.emplace_back(control, handler);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        auto *control = static_cast<QWidget *>(watched);
        // A panel or the tool bar speaks only where none of its controls lies.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (control == FUi->ControlPanel || control == FUi->ToolBar1)
            if (control->childAt(at))
                return false;
        for (const auto &[widget, handler] : FMouseMoves)
            if (widget == control) {
                TObject *sender = control == PlayList->viewport() ? static_cast<TObject *>(PlayList) : control;
                Dispatch([&] { (this->*handler)(sender); });
            }
    }
    return TForm::eventFilter(watched, event);
}

void TMainForm::contextMenuEvent(QContextMenuEvent *event)
{
    MainPopup->popup(event->globalPos());
}

void TMainForm::ControlPanelMouseMove(TObject *) { StatusLabel->setText(QString()); }
void TMainForm::ToolBar1MouseMove(TObject *) { StatusLabel->setText(QString()); }
void TMainForm::BitBtn1MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Открыть лоток CD-ROM")); }
void TMainForm::BitBtn2MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Закрыть лоток CD-ROM")); }
void TMainForm::BitBtn3MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Мастер плей-листов...")); }
void TMainForm::ScreenMouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Полноэкранный режим...")); }
void TMainForm::SAMARAMouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Часы...")); }
void TMainForm::SAMMouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Часы...")); }
void TMainForm::PlayListMouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Плей-лист программы")); }
void TMainForm::ToolButton5MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Открыть существующий плей-лист...")); }
void TMainForm::ToolButton9MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Сохранить плей-лист как...")); }
void TMainForm::ToolButton3MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Добавить элемент списка...")); }
void TMainForm::ToolButton4MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Удалить элемент списка...")); }
void TMainForm::ToolButton7MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Начать показ слайдов...")); }
void TMainForm::ToolButton10MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Остановить показ слайдов...")); }
void TMainForm::ToolButton12MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Настройка интервала между слайдами...")); }
void TMainForm::ToolButton13MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Справка...")); }
void TMainForm::ToolButton15MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Информация о программе...")); }
void TMainForm::ToolButton11MouseMove(TObject *) { StatusLabel->setText(QStringLiteral("Завершение работы программы")); }
