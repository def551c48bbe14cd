// The main window: play list, tool bar, menus, control panel and status line.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QPoint>

#include "Forms.h"
#include "ShellAPI.h"
#include "StdCtrls.h"
#include "Windows.h"

class QDateTime;
class QLabel;
class QMenu;
class QTime;
class QAction;
class QToolButton;
class TCanvas;
class TListBox;
class TOpenDialog;
class TSaveDialog;
class TTimer;
namespace Ui {
class TMainForm;
}

// The position request after snapping to the work area's edges (threshold 10 pixels;
// right wins over left, bottom over top).
void SnapPosition(const TRect &workArea, TWindowPos &pos);

// The clock's geometry, from the face image's size (integer arithmetic, lengths from the
// half-width).
struct TClockGeometry
{
    int Width = 0;
    int Height = 0;
    int CenterX = 0;
    int CenterY = 0;
    int HourLength = 0;
    int MinuteLength = 0;
    int SecondLength = 0;
    int TickLength = 0;
};
TClockGeometry ClockGeometry(int width, int height);
// The inner (or outer) end of the tick at minute m (0, 5, ..., 55).
QPoint ClockTickPoint(const TClockGeometry &geometry, int minute, bool outer);
struct TClockHands
{
    QPoint Hour, Minute, Second;
};
// The hands' end points at hour h (0 to 23), minute m and second s.
TClockHands ClockHandPoints(const TClockGeometry &geometry, int h, int m, int s);
// The face on Image1's canvas and the hands on SAMARA's, with the unit's geometry and
// colours; the hands also set the label's caption to the time.
void DrawClockFace(TCanvas *Canvas);
void DrawClockHands(TCanvas *Canvas, QLabel *Label, const QDateTime &Time);
// The time as the locale's long time format writes it (without a time zone).
QString LongTimeText(const QTime &time);

// The tray icon's callback message.
enum : unsigned { WM_TRAYNOTIFY = WM_USER + 111 };
// The shell's notification-area record for the icon (Window, Identifier): added with the
// icon, the callback message and the tip (at most 63 bytes kept), or deleted.
bool TrayIconAdd(HWND Window, unsigned Identifier, HICON Icon, unsigned CallbackMessage, const QString &Tip);
bool TrayIconDelete(HWND Window, unsigned Identifier);

class TMainForm : public TForm
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Components the other windows reach directly.
    TListBox *PlayList;
    TTimer *Clock;
    TTimer *Timer1;
    TOpenDialog *OpenDialog;
    TOpenDialog *PlayListOpenDialog;
    TSaveDialog *PlayListSaveDialog;
    QMenu *MainPopup;
    QMenu *TrayMenu;
    QAction *AnimateItem;
    QAction *N13;
    QLabel *StatusLabel;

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

    Ui::TMainForm *ui() const { return FUi.get(); }

protected:
    void WindowPosChanging(TWindowPos &pos) override { SnapToWorkArea(pos); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void BindMouseMove(QWidget *control, void (TMainForm::*handler)(TObject *));
    void ReadSettings();
    void WriteSettings();

    std::unique_ptr<Ui::TMainForm> FUi;
    std::vector<std::pair<QWidget *, void (TMainForm::*)(TObject *)>> FMouseMoves;
};

extern TMainForm *MainForm;

// The slide show's state: seconds between slides (0 to 10000), and whether a clip's
// successful end moves the show on.
extern int SlideInterval;
extern bool ClipShowActive;

// What a path names, by its extension alone (case-sensitive, only the listed forms).
enum TItemKind { ikNone, ikPicture, ikAnimation, ikClip, ikVideoClip };
TItemKind ItemKind(const QString &FileName);

// Which of the show window's hidden buttons loads an animated picture: the one that
// reads the open dialog's file name, or the one that reads the play list's selection.
enum TGifLoader { glPlayList, glOpenDialog };

// Shows FileName in the show window as its kind asks; with SlideShow on, a picture arms
// the slide timer and a clip sets ClipShowActive. Exceptions end it at the failing step.
void PresentItem(const QString &FileName, bool SlideShow, TGifLoader loader = glPlayList);

// Moves the selection one item on, from the last back to the first.
void AdvanceSelection(TListBox *list);

// The selected play list item as a path.
QString SelectedItem(TListBox *list);
