// The main window: play list, tool bar, menus, control panel and status line.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "Clock.h"
#include "Forms.h"
#include "Present.h"
#include "StdCtrls.h"
#include "Windows.h"

class QAction;
class QMenu;
class TOpenDialog;
class TSaveDialog;
class TTimer;
namespace Ui {
class TMainForm;
}

class TMainForm : public TForm
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Components the other windows and units reach directly.
    TListBox *PlayList() const;
    TTimer *Clock() const { return FClock; }
    TTimer *Timer1() const { return FTimer1; }
    TOpenDialog *OpenDialog() const { return FOpenDialog; }
    TOpenDialog *PlayListOpenDialog() const { return FPlayListOpenDialog; }
    TSaveDialog *PlayListSaveDialog() const { return FPlayListSaveDialog; }
    // The slide show's start and stop commands, which the show window's buttons trigger.
    QAction *N23() const;
    QAction *N26() const;

    // Where the presentation steps show an item: the show window, the slide timer, and
    // whether the full-screen switch is on.
    TPresentTarget PresentTarget() const;

    // Life cycle.
    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void FormHide(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void FormDestroy(TObject *Sender);
    void FormPaint(TObject *Sender);

    // Commands.
    void OpenClick(TObject *Sender);
    void AddItem1Click(TObject *Sender);
    void DeleteItem1Click(TObject *Sender);
    void N6Click(TObject *Sender);
    void LoadPlayList1Click(TObject *Sender);
    void SavePlayList1Click(TObject *Sender);
    void ExitClick(TObject *Sender);
    void N8Click(TObject *Sender);
    void BitBtn1Click(TObject *Sender);
    void BitBtn2Click(TObject *Sender);
    void N23Click(TObject *Sender);
    void N26Click(TObject *Sender);
    void N11Click(TObject *Sender);
    void N5Click(TObject *Sender);
    void BitBtn3Click(TObject *Sender);
    void N13Click(TObject *Sender);
    void AnimateItemClick(TObject *Sender);
    void HelpClick(TObject *Sender);
    void N1Click(TObject *Sender);
    void AboutClick(TObject *Sender);
    void IllbebackClick(TObject *Sender);
    void ToolButton11Click(TObject *Sender);
    void ComeBackClick(TObject *Sender);
    void GoAwayClick(TObject *Sender);
    void ScreenClick(TObject *Sender);
    void PlayListDblClick(TObject *Sender);
    void PlayListDragOver(TObject *Sender, TObject *Source, int X, int Y, TDragState State, bool &Accept);
    void PlayListDragDrop(TObject *Sender, TObject *Source, int X, int Y);
    void ClockTimer(TObject *Sender);
    // The tray icon's callback (WM_TRAYNOTIFY).
    void WMTrayNotify(TMessage &Message);
    void Timer1Timer(TObject *Sender);

    // Status line.
    void ControlPanelMouseMove(TObject *Sender);
    void ToolBar1MouseMove(TObject *Sender);
    void BitBtn1MouseMove(TObject *Sender);
    void BitBtn2MouseMove(TObject *Sender);
    void BitBtn3MouseMove(TObject *Sender);
    void ScreenMouseMove(TObject *Sender);
    void SAMARAMouseMove(TObject *Sender);
    void SAMMouseMove(TObject *Sender);
    void PlayListMouseMove(TObject *Sender);
    void ToolButton5MouseMove(TObject *Sender);
    void ToolButton9MouseMove(TObject *Sender);
    void ToolButton3MouseMove(TObject *Sender);
    void ToolButton4MouseMove(TObject *Sender);
    void ToolButton7MouseMove(TObject *Sender);
    void ToolButton10MouseMove(TObject *Sender);
    void ToolButton12MouseMove(TObject *Sender);
    void ToolButton13MouseMove(TObject *Sender);
    void ToolButton15MouseMove(TObject *Sender);
    void ToolButton11MouseMove(TObject *Sender);

    // Presents the file chosen in OpenDialog, without the slide timer.
    void OpenAndPresentFile();

    // WM_WINDOWPOSCHANGING.
    void SnapToWorkArea(TWindowPos &Msg);

protected:
    void WindowPosChanging(TWindowPos &pos) override { SnapToWorkArea(pos); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void BindMouseMove(QWidget *control, void (TMainForm::*handler)(TObject *));
    void ReadSettings();
    void WriteSettings();

    std::unique_ptr<Ui::TMainForm> FUi;
    TClockGeometry FClockGeometry; // set once by the clock section of FormCreate
    TTimer *FClock = nullptr;
    TTimer *FTimer1 = nullptr;
    TOpenDialog *FOpenDialog = nullptr;
    TOpenDialog *FPlayListOpenDialog = nullptr;
    TSaveDialog *FPlayListSaveDialog = nullptr;
    QMenu *FMainPopup = nullptr;
    QMenu *FTrayMenu = nullptr;
    std::vector<std::pair<QWidget *, void (TMainForm::*)(TObject *)>> FMouseMoves;
};

extern TMainForm *MainForm;
