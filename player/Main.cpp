#include "Main.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormDesign.h"
#include "IniFiles.h"
#include "JpegImage.h"
#include "PlayListFile.h"
#include "Snap.h"
#include "StandardIcon.h"
#include "StdCtrls.h"
#include "TextFiles.h"
#include "Tray.h"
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

constexpr unsigned kTrayIconId = 1; // the program's only tray icon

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

TMainForm::TMainForm(QWidget *parent) : TForm(parent), FUi(std::make_unique<Ui::TMainForm>())
{
    FUi->setupUi(this);
    // The .ui's size is the outer frame's.
    ApplyDesign(this, {bsSizeable, poDesigned, 100, 100, TDesignedSize::Outer});
    // Menus keep the system's font.
    menuBar()->setFont(QApplication::font());

    for (QToolButton *button : FUi->ToolBar1->findChildren<QToolButton *>())
        button->setIcon(ImageList1(button->property("imageIndex").toInt()));
    FUi->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    FUi->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    FUi->BitBtn3->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // The tray menu's commands and the hide command show their small pictures; about and
    // exit the very pictures of their tool buttons, made once.
    FUi->AboutMe->setIcon(FUi->ToolButton15->icon());
    FUi->ComeBack->setIcon(LazyStandardIcon(QStyle::SP_TitleBarNormalButton));
    FUi->GoAway->setIcon(FUi->ToolButton11->icon());
    FUi->N8->setIcon(LazyStandardIcon(QStyle::SP_TitleBarMinButton));

    FMainPopup = new QMenu(this);
    FMainPopup->setObjectName(QStringLiteral("MainPopup"));
    FMainPopup->addAction(FUi->MenuItem2);
    FMainPopup->addSeparator();
    FMainPopup->addAction(FUi->Illbeback);
    FTrayMenu = new QMenu(this);
    FTrayMenu->setObjectName(QStringLiteral("TrayMenu"));
    FTrayMenu->addAction(FUi->AboutMe);
    FTrayMenu->addSeparator();
    FTrayMenu->addAction(FUi->ComeBack);
    FTrayMenu->addSeparator();
    FTrayMenu->addAction(FUi->GoAway);

    FClock = new TTimer(this, 1000, true);
    FClock->setObjectName(QStringLiteral("Clock"));
    FTimer1 = new TTimer(this, 1000, false);
    FTimer1->setObjectName(QStringLiteral("Timer1"));

    FOpenDialog = new TOpenDialog(this);
    FOpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    FOpenDialog->Filter = QStringLiteral(
        "Изображения|*.bmp; *.jpg; *.gif; *.jpeg; *.emf; *.wmf; *.ico|"
        "Клипы|*.avi; *.wav; *.mid; *.mp3; *.mpeg; *.mpg|"
        "Все|*.bmp; *.jpg; *.gif; *.jpeg; *.emf; *.wmf; *.ico; *.avi; *.wav; *.mid; *.mp3; *.mpeg; *.mpg");
    FPlayListOpenDialog = new TOpenDialog(this);
    FPlayListOpenDialog->setObjectName(QStringLiteral("PlayListOpenDialog"));
    FPlayListOpenDialog->Filter = QStringLiteral("Плей-лист|*.txt");
    FPlayListSaveDialog = new TSaveDialog(this);
    FPlayListSaveDialog->setObjectName(QStringLiteral("PlayListSaveDialog"));
    FPlayListSaveDialog->Filter = QStringLiteral("Плей-лист (*.txt)|*.txt");
    FPlayListSaveDialog->DefaultExt = QStringLiteral("txt");

    OnCreate = handler(&TMainForm::FormCreate);
    OnShow = handler(&TMainForm::FormShow);
    OnHide = handler(&TMainForm::FormHide);
    OnClose = [this](TObject *sender, TCloseAction &action) { FormClose(sender, action); };
    OnDestroy = handler(&TMainForm::FormDestroy);
    OnPaint = handler(&TMainForm::FormPaint);

    FClock->SetOnTimer(handler(&TMainForm::ClockTimer));
    SetMessageHandler(this, WM_TRAYNOTIFY, [this](TMessage &message) { WMTrayNotify(message); });
    FTimer1->SetOnTimer(handler(&TMainForm::Timer1Timer));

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
    Bind(FUi->PlayList, &TListBox::DblClick, this, &TMainForm::PlayListDblClick);
    FUi->PlayList->DragAutomatic = true;
    FUi->PlayList->OnDragOver = [this](TObject *sender, TObject *source, int x, int y, TDragState state, bool &accept) {
        PlayListDragOver(sender, source, x, y, state, accept);
    };
    FUi->PlayList->OnDragDrop = [this](TObject *sender, TObject *source, int x, int y) {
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
    BindMouseMove(FUi->PlayList->viewport(), &TMainForm::PlayListMouseMove);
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

TListBox *TMainForm::PlayList() const { return FUi->PlayList; }
QAction *TMainForm::N23() const { return FUi->N23; }
QAction *TMainForm::N26() const { return FUi->N26; }

TPresentTarget TMainForm::PresentTarget() const
{
    return {Form4, FTimer1, FUi->Screen->isChecked()};
}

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
    FClockGeometry = ClockGeometry(FUi->Image1->width(), FUi->Image1->height());
    DrawClockFace(FUi->Image1->Canvas(), FClockGeometry);
    DrawClockHands(FUi->SAMARA->Canvas(), FClockGeometry, FUi->SAM, QDateTime::currentDateTime());
}

void TMainForm::FormShow(TObject *)
{
    NTCursor->start(FUi->AnimateItem->isChecked());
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
    if (FOpenDialog->Execute())
        PresentItem(PresentTarget(), FOpenDialog->FileName, false, glOpenDialog);
}

void TMainForm::AddItem1Click(TObject *)
{
    if (FOpenDialog->Execute())
        FUi->PlayList->Items.Add(EncodeLocalText(FOpenDialog->FileName));
}

void TMainForm::DeleteItem1Click(TObject *)
{
    const int index = FUi->PlayList->ItemIndex();
    if (index < 0)
        return;
    FUi->PlayList->Items.Delete(index);
    FUi->PlayList->SetItemIndex(-1);
}

void TMainForm::N6Click(TObject *)
{
    // The backup goes to the current directory; only a written backup empties the list.
    SavePlayListFile(QStringLiteral("Очищенный плей-лист.txt"), FUi->PlayList->Items.Items());
    FUi->PlayList->Items.Clear();
}

void TMainForm::LoadPlayList1Click(TObject *)
{
    if (!FPlayListOpenDialog->Execute())
        return;
    std::vector<std::string> items = LoadPlayListFile(FPlayListOpenDialog->FileName);
    FUi->PlayList->Items.Assign(std::move(items));
}

void TMainForm::SavePlayList1Click(TObject *)
{
    if (FPlayListSaveDialog->Execute())
        SavePlayListFile(FPlayListSaveDialog->FileName, FUi->PlayList->Items.Items());
}

void TMainForm::PlayListDragOver(TObject *Sender, TObject *Source, int, int, TDragState, bool &Accept)
{
    Accept = Source == Sender;
}

void TMainForm::PlayListDragDrop(TObject *, TObject *, int X, int Y)
{
    const int target = FUi->PlayList->ItemAtPos(QPoint(X, Y));
    const int source = FUi->PlayList->ItemIndex();
    if (source == target)
        return;
    // Taken out and put at the target, or last when dropped on no item; a drag begun
    // without a selection fails here on index -1 and changes nothing.
    FUi->PlayList->Items.Move(source, target == -1 ? FUi->PlayList->Items.Count() - 1 : target);
    FUi->PlayList->SetItemIndex(-1);
}
void TMainForm::PlayListDblClick(TObject *)
{
    const QString item = SelectedItem(FUi->PlayList);
    if (FileExists(item))
        PresentItem(PresentTarget(), item, false);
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
        FTrayMenu->exec(QPoint(at.x, at.y));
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
    if (FUi->PlayList->Items.Count() == 0) {
        ShowMessage(QStringLiteral("Заполните пожалуйста плей-лист"));
        return;
    }
    if (FUi->PlayList->ItemIndex() < 0)
        FUi->PlayList->SetItemIndex(0);
    PresentItem(PresentTarget(), SelectedItem(FUi->PlayList), true);
}

void TMainForm::N26Click(TObject *)
{
    FTimer1->SetEnabled(false);
    ClipShowActive = false;
}

void TMainForm::Timer1Timer(TObject *)
{
    FTimer1->SetEnabled(false);
    AdvanceSelection(FUi->PlayList);
    PresentItem(PresentTarget(), SelectedItem(FUi->PlayList), true);
}
void TMainForm::N11Click(TObject *) { Form6->ShowModal(); }
void TMainForm::N5Click(TObject *) { Form7->ShowModal(); }
void TMainForm::BitBtn3Click(TObject *Sender) { N5Click(Sender); }
void TMainForm::N13Click(TObject *)
{
    FUi->N13->setChecked(!FUi->N13->isChecked());
    const bool clock = FUi->N13->isChecked();
    FUi->SAMARA->setVisible(clock);
    FUi->Image1->setVisible(clock);
    FUi->ImageN->setVisible(!clock);
}

void TMainForm::ClockTimer(TObject *)
{
    DrawClockHands(FUi->SAMARA->Canvas(), FClockGeometry, FUi->SAM, QDateTime::currentDateTime());
}
void TMainForm::AnimateItemClick(TObject *)
{
    FUi->AnimateItem->setChecked(!FUi->AnimateItem->isChecked());
    NTCursor->start(FUi->AnimateItem->isChecked());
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
                TObject *sender = control == FUi->PlayList->viewport() ? static_cast<TObject *>(FUi->PlayList) : control;
                Dispatch([&] { (this->*handler)(sender); });
            }
    }
    return TForm::eventFilter(watched, event);
}

void TMainForm::contextMenuEvent(QContextMenuEvent *event)
{
    FMainPopup->popup(event->globalPos());
}

void TMainForm::ControlPanelMouseMove(TObject *) { FUi->StatusLabel->setText(QString()); }
void TMainForm::ToolBar1MouseMove(TObject *) { FUi->StatusLabel->setText(QString()); }
void TMainForm::BitBtn1MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Открыть лоток CD-ROM")); }
void TMainForm::BitBtn2MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Закрыть лоток CD-ROM")); }
void TMainForm::BitBtn3MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Мастер плей-листов...")); }
void TMainForm::ScreenMouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Полноэкранный режим...")); }
void TMainForm::SAMARAMouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Часы...")); }
void TMainForm::SAMMouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Часы...")); }
void TMainForm::PlayListMouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Плей-лист программы")); }
void TMainForm::ToolButton5MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Открыть существующий плей-лист...")); }
void TMainForm::ToolButton9MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Сохранить плей-лист как...")); }
void TMainForm::ToolButton3MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Добавить элемент списка...")); }
void TMainForm::ToolButton4MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Удалить элемент списка...")); }
void TMainForm::ToolButton7MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Начать показ слайдов...")); }
void TMainForm::ToolButton10MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Остановить показ слайдов...")); }
void TMainForm::ToolButton12MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Настройка интервала между слайдами...")); }
void TMainForm::ToolButton13MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Справка...")); }
void TMainForm::ToolButton15MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Информация о программе...")); }
void TMainForm::ToolButton11MouseMove(TObject *) { FUi->StatusLabel->setText(QStringLiteral("Завершение работы программы")); }
