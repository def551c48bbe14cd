// The application and screen objects, forms and the one entry for event handlers.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QFont>
#include <QMainWindow>
#include <QObject>
#include <QPointer>

#include "AppServices.h"
#include "SysUtils.h"
#include "WindowCaption.h"

class QEventLoop;
class QTimer;

using TObject = QObject;

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
             mrYes = 6, mrNo = 7 };

// A position request as the window manager is asked for it (left, top, width, height).
struct TWindowPos
{
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned flags = 0;
};

// Hint windows draw with the font their canvas is given (Qt: the tool tip font).
class THintWindow : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    QFont Font() const;
    void SetFont(const QFont &font);
};

class TApplication : public QObject
{
    Q_OBJECT
public:
    TApplication();
    ~TApplication() override;

    QString Title;
    QString ExeName; // full path of the running executable
    bool Terminated = false;
    QWidget *MainForm = nullptr;

    // Creates a window or module: the reference is set before its OnCreate runs.
    template <class T>
    void CreateForm(T *&reference)
    {
        auto object = std::make_unique<T>();
        reference = object.get();
        T *raw = object.get();
        if (!MainForm)
            if constexpr (std::is_base_of_v<QWidget, T>)
                MainForm = raw;
        FCreated.push_back({std::unique_ptr<QObject>(object.release()),
                            [raw] { raw->DoDestroy(); },
                            [raw](bool main) { raw->DoEndHide(main); }});
        raw->DoCreate();
    }

    // Shows the main window, runs the message loop until Terminate, then destroys every
    // window in reverse order of creation.
    int Run();
    void Terminate();
    void ProcessMessages();
    void ShowException(const Exception &e);
    void HandleCurrentException();

    // The components the application owns (its hint window among them).
    int ComponentCount() const { return int(FComponents.size()); }
    QObject *Components(int i) const { return FComponents.at(std::size_t(i)); }

    // Destroys the windows made by CreateForm, as the end of Run does (tests call it).
    void DestroyForms();

private:
    struct Created
    {
        std::unique_ptr<QObject> object;
        std::function<void()> destroy;
        std::function<void(bool)> endHide;
    };
    std::vector<Created> FCreated;
    std::vector<QObject *> FComponents;
    THintWindow *FHintWindow = nullptr;
    QElapsedTimer FLastPoll;
    // Message processing, cursor and message boxes for work without windows of its own.
    std::unique_ptr<TAppServices> FServices;
    TAppServices *FServicesBefore = nullptr;
};

extern TApplication *Application;

// Enters an event handler: an escaping exception ends in the standard error box.
template <class F>
void Dispatch(F &&handler)
{
    try {
        handler();
    } catch (...) {
        if (Application)
            Application->HandleCurrentException();
    }
}

// Connects a Qt signal to a handler of the design, entered through Dispatch.
template <class Sender, class Signal, class Form>
void Bind(Sender *sender, Signal signal, Form *form, void (Form::*handler)(TObject *))
{
    QObject::connect(sender, signal, form, [form, handler, sender] {
        Dispatch([&] { (form->*handler)(sender); });
    });
}

// The screen object: the program-wide cursor and its table of cursors.
class TScreen : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    int Cursor() const { return FCursor; }
    void SetCursor(int id);
    void SetCursors(int id, const QCursor &cursor);
    int Width() const;
    int Height() const;

private:
    int FCursor = crDefault;
    std::vector<std::pair<int, QCursor>> FCursors;
    bool FOverride = false;
};

extern TScreen *Screen;

// Aligns a control in its parent as the class library does (top, bottom, left, right
// stacked in the order they were aligned, client takes the rest).
void SetAlign(QWidget *control, TAlign align);
TAlign GetAlign(const QWidget *control);

// Lets the window manager answer a change to a shown window: runs everything but user
// input until done() holds, for at most a second. Returns at once offscreen.
void AwaitWindowManager(const std::function<bool()> &done);

class TForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { SetWindowCaption(this, caption); }

    // Outer frame, title bar and border included.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position);

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { visible ? Show() : Hide(); }
    void Show();
    void Hide();
    void Close();
    int ShowModal();
    bool Modal() const { return FModal; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result);

    // Hides the native window without the form's OnHide (a window animation's end).
    void PlatformHide();

    std::function<void(TObject *)> OnCreate, OnShow, OnHide, OnDestroy, OnPaint;
    std::function<void(TObject *, TCloseAction &)> OnClose;

    void DoCreate();
    void DoDestroy();
    void DoEndHide(bool mainForm);

protected:
    // The form's WM_WINDOWPOSCHANGING: may change the request's x and y.
    virtual void WindowPosChanging(TWindowPos &) {}

    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    template <class Form>
    std::function<void(TObject *)> handler(void (Form::*method)(TObject *))
    {
        Form *self = static_cast<Form *>(this);
        return [self, method](TObject *sender) { (self->*method)(sender); };
    }

private:
    void ApplyPosition();
    void ApplyBorderStyle();
    void RestoreSize(QPoint at);
    void RememberPlace();
    // Mapped, and framed by the window manager where the window has a frame.
    bool Framed() const;
    QSize FrameExtra() const;
    void KeepOuterSize();
    void KeepCentred();
    void Snap();

    TBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    TWindowState FPendingState = wsNormal;
    bool FVisible = false;
    bool FModal = false;
    bool FPositioned = false;
    bool FSnapping = false;
    bool FCentred = false; // last placed by a centring rule, for this outer size:
    QSize FCentredSize;
    int FModalResult = mrNone;
    QEventLoop *FModalLoop = nullptr;
    QSize FOuterSize;
    bool FKeepClient = false; // last sized by ClientWidth/ClientHeight
    QSize FClientSize;        // that inside, menu bar included
    QRect FHiddenFrame;       // outer frame when last hidden, and its inside:
    QSize FHiddenClient;      // where and as large as it comes back
    QSize FKnownExtra{0, 0};
    QTimer *FSnapTimer;
};

// A non-visual module: created like a form, owns timers and other components.
class TDataModule : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    std::function<void(TObject *)> OnCreate, OnDestroy;
    void DoCreate()
    {
        if (OnCreate)
            Dispatch([&] { OnCreate(this); });
    }
    void DoDestroy()
    {
        if (OnDestroy)
            Dispatch([&] { OnDestroy(this); });
    }
    void DoEndHide(bool) {}
};
