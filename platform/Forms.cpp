#include "Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "Dialogs.h"

TApplication *Application = nullptr;
TScreen *Screen = nullptr;

// ---------------------------------------------------------------- THintWindow

QFont THintWindow::Font() const { return QToolTip::font(); }
void THintWindow::SetFont(const QFont &font) { QToolTip::setFont(font); }

// ---------------------------------------------------------------- TApplication

namespace {

// The services of a program with windows: the application's message processing, the
// screen object's cursor, the library's message box.
class TWidgetServices : public TAppServices
{
public:
    void ProcessMessages() override
    {
        if (Application)
            Application->ProcessMessages();
    }
    void SetCursor(int id) override
    {
        if (Screen)
            Screen->SetCursor(id);
    }
    void ShowMessage(const QString &text) override { ::ShowMessage(text); }
};

} // namespace

TApplication::TApplication() : FServices(std::make_unique<TWidgetServices>())
{
    Application = this;
    Screen = new TScreen(this);
    ExeName = QCoreApplication::applicationFilePath();
    Title = QCoreApplication::applicationName();
    // The Windows faces the forms name, served by their metric-compatible family.
    for (const char *face : {"Arial", "MS Sans Serif"})
        QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("Liberation Sans"));
    FHintWindow = new THintWindow(this);
    FComponents.push_back(FHintWindow);
    if (qApp)
        if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
            app->setQuitOnLastWindowClosed(false);
    FServicesBefore = SetAppServices(FServices.get());
}

TApplication::~TApplication()
{
    DestroyForms();
    if (&AppServices() == FServices.get())
        SetAppServices(FServicesBefore);
    if (Application == this)
        Application = nullptr;
    if (Screen && Screen->parent() == this)
        Screen = nullptr;
}

int TApplication::Run()
{
    if (auto *form = qobject_cast<TForm *>(MainForm))
        Dispatch([&] { form->Show(); });
    if (!Terminated)
        QCoreApplication::exec();
    DestroyForms();
    return 0;
}

void TApplication::Terminate()
{
    Terminated = true;
    // Queued: the loop ends after the messages already waiting. exit(), not quit(): quit()
    // would first ask every window to close.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                              Qt::QueuedConnection);
}

void TApplication::ProcessMessages()
{
    // Long work (a GIF decode) calls this once per row. Events posted inside the program
    // are delivered every time; asking the system for input and timers costs a poll, so
    // that is done at most once per millisecond, which no user or timer can tell apart.
    if (FLastPoll.isValid() && FLastPoll.nsecsElapsed() < 1000000) {
        QCoreApplication::sendPostedEvents();
        return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    FLastPoll.start();
}

void TApplication::ShowException(const Exception &e)
{
    QString message = e.Message();
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        message += QLatin1Char('.');
    MessageBox(message, Title, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleCurrentException()
{
    try {
        throw;
    } catch (const Exception &e) {
        ShowException(e);
    } catch (const std::bad_alloc &) {
        ShowException(EOutOfMemory(QStringLiteral("Out of memory")));
    } catch (const std::exception &e) {
        ShowException(Exception(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        ShowException(Exception(QStringLiteral("Unknown exception")));
    }
}

void TApplication::DestroyForms()
{
    while (!FCreated.empty()) {
        Created created = std::move(FCreated.back());
        FCreated.pop_back();
        const bool isMain = created.object.get() == MainForm;
        created.endHide(isMain);
        created.destroy();
        if (isMain)
            MainForm = nullptr;
        created.object.reset();
    }
}

// ---------------------------------------------------------------- TScreen

void TScreen::SetCursor(int id)
{
    FCursor = id;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (FOverride) {
        QGuiApplication::restoreOverrideCursor();
        FOverride = false;
    }
    if (id == crDefault)
        return;
    QCursor cursor(Qt::ArrowCursor);
    if (id == crHourGlass) {
        cursor = QCursor(Qt::WaitCursor);
    } else {
        for (const auto &[key, value] : FCursors)
            if (key == id)
                cursor = value;
    }
    QGuiApplication::setOverrideCursor(cursor);
    FOverride = true;
}

void TScreen::SetCursors(int id, const QCursor &cursor)
{
    for (auto &entry : FCursors)
        if (entry.first == id) {
            entry.second = cursor;
            return;
        }
    FCursors.emplace_back(id, cursor);
}

int TScreen::Width() const
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

// ---------------------------------------------------------------- alignment

namespace {

const char *const kAlign = "kestrovaAlign";
const char *const kAlignOrder = "kestrovaAlignOrder";
const char *const kAlignWatched = "kestrovaAlignWatched";
const char *const kAlignFilterName = "kestrovaAlignFilter";

class AlignFilter : public QObject
{
public:
    explicit AlignFilter(QWidget *parent) : QObject(parent) {}

    static void realign(QWidget *parent)
    {
        std::vector<QWidget *> controls;
        for (QObject *child : parent->children())
            if (auto *w = qobject_cast<QWidget *>(child))
                if (!w->isWindow() && w->property(kAlign).toInt() != alNone)
                    controls.push_back(w);
        std::stable_sort(controls.begin(), controls.end(), [](QWidget *a, QWidget *b) {
            return a->property(kAlignOrder).toLongLong() < b->property(kAlignOrder).toLongLong();
        });
        QRect free = parent->rect();
        if (auto *mw = qobject_cast<QMainWindow *>(parent); mw && mw->centralWidget())
            free = mw->centralWidget()->geometry();
        for (int pass : {alTop, alBottom, alLeft, alRight, alClient}) {
            for (QWidget *w : controls) {
                if (w->property(kAlign).toInt() != pass || w->isHidden())
                    continue;
                switch (pass) {
                case alTop:
                    w->setGeometry(free.left(), free.top(), free.width(), w->height());
                    free.setTop(free.top() + w->height());
                    break;
                case alBottom:
                    w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(), w->height());
                    free.setBottom(free.bottom() - w->height());
                    break;
                case alLeft:
                    w->setGeometry(free.left(), free.top(), w->width(), free.height());
                    free.setLeft(free.left() + w->width());
                    break;
                case alRight:
                    w->setGeometry(free.right() + 1 - w->width(), free.top(), w->width(), free.height());
                    free.setRight(free.right() - w->width());
                    break;
                case alClient:
                    w->setGeometry(free);
                    break;
                }
            }
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == parent() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            realign(widget);
        else if (widget != parent() && widget->parentWidget()
                 && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            realign(widget->parentWidget());
        return false;
    }
};

} // namespace

TAlign GetAlign(const QWidget *control)
{
    return TAlign(control->property(kAlign).toInt());
}

void SetAlign(QWidget *control, TAlign align)
{
    static long long order = 0;
    QWidget *parent = control->parentWidget();
    control->setProperty(kAlign, int(align));
    control->setProperty(kAlignOrder, ++order);
    if (!parent)
        return;
    // Found by name: without its own meta-object a cast would take any child for it.
    auto *filter = parent->findChild<QObject *>(QLatin1String(kAlignFilterName), Qt::FindDirectChildrenOnly);
    if (!filter) {
        filter = new AlignFilter(parent);
        filter->setObjectName(QLatin1String(kAlignFilterName));
        parent->installEventFilter(filter);
    }
    // Showing or hiding an aligned control realigns its siblings, as the library does.
    if (!control->property(kAlignWatched).toBool()) {
        control->setProperty(kAlignWatched, true);
        control->installEventFilter(filter);
    }
    AlignFilter::realign(parent);
}

// ---------------------------------------------------------------- TForm

namespace {

// Offscreen there is no window manager: every change to a window holds at once.
bool HasWindowManager()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

void AwaitWindowManager(const std::function<bool()> &done)
{
    if (!HasWindowManager())
        return;
    // A desktop without a window manager never frames a window: give up after a second.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        if (!done())
            QThread::msleep(2);
    }
}

bool TForm::Framed() const
{
    if (!HasWindowManager())
        return isVisible();
    const QWindow *window = windowHandle();
    if (!isVisible() || !window || !window->isExposed())
        return false;
    return FBorderStyle == bsNone || !window->frameMargins().isNull();
}

TForm::TForm(QWidget *parent) : QMainWindow(parent, Qt::Window), FSnapTimer(new QTimer(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false);
    // A window manager reports one change as several steps (a restore: first the size,
    // then the place): the position is snapped once the steps have stopped coming, from
    // where the window ended up, not from a step on the way. Milliseconds.
    FSnapTimer->setSingleShot(true);
    FSnapTimer->setInterval(HasWindowManager() ? 100 : 0);
    connect(FSnapTimer, &QTimer::timeout, this, [this] { Dispatch([this] { Snap(); }); });
}

TForm::~TForm() = default;

QSize TForm::FrameExtra() const
{
    // A hidden window has no frame to measure: the one it had when last shown comes back
    // with it, so its outer size stays what it was.
    if (!isVisible())
        return FKnownExtra;
    return frameGeometry().size() - geometry().size();
}

// A hidden window keeps the place it had when it was hidden.
int TForm::Left() const { return !isVisible() && FHiddenFrame.isValid() ? FHiddenFrame.x() : pos().x(); }
int TForm::Top() const { return !isVisible() && FHiddenFrame.isValid() ? FHiddenFrame.y() : pos().y(); }
int TForm::Width() const { return width() + FrameExtra().width(); }
int TForm::Height() const { return height() + FrameExtra().height(); }
int TForm::ClientWidth() const { return width(); }
int TForm::ClientHeight() const
{
    const int menu = menuBar() && menuWidget() && !menuWidget()->isHidden() ? menuWidget()->sizeHint().height() : 0;
    return height() - menu;
}

void TForm::SetClientWidth(int w)
{
    SetBounds(Left(), Top(), w + FrameExtra().width(), Height());
    FKeepClient = true;
    FClientSize = size();
}
void TForm::SetClientHeight(int h)
{
    const int menu = height() - ClientHeight();
    SetBounds(Left(), Top(), Width(), h + menu + FrameExtra().height());
    FKeepClient = true;
    FClientSize = size();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    FCentred = false;
    TWindowPos request{left, top, width, height, 0};
    WindowPosChanging(request);
    if (!isVisible())
        FHiddenFrame = QRect(); // a new place supersedes the one it was hidden at
    FOuterSize = QSize(width, height);
    FKeepClient = false;
    const QSize extra = FrameExtra();
    const QSize client(std::max(0, width - extra.width()), std::max(0, height - extra.height()));
    const bool sizeable = FBorderStyle == bsSizeable || FBorderStyle == bsNone || FBorderStyle == bsSizeToolWin;
    // On a framed window, one request for place and size: the window manager would answer
    // a move and a resize one by one, and each half-done step would be snapped on its own.
    const bool oneRequest = Framed() && WindowState() == wsNormal;
    FSnapping = true;
    if (sizeable || oneRequest) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (oneRequest) {
        const QMargins frame = windowHandle()->frameMargins();
        setGeometry(QRect(QPoint(request.x + frame.left(), request.y + frame.top()), client));
    } else if (sizeable) {
        resize(client);
    }
    if (!sizeable)
        setFixedSize(client);
    if (!oneRequest)
        move(request.x, request.y);
    FSnapping = false;
}

void TForm::ApplyBorderStyle()
{
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    case bsDialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    case bsSingle:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                 | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        break;
    case bsSizeable: break;
    }
    const bool wasShown = isVisible();
    const Qt::WindowStates state = windowState();
    const QPoint at = pos();
    setWindowFlags(flags);
    // Another border brings another frame, measured when the window is shown again.
    FKnownExtra = {0, 0};
    RestoreSize(at);
    // Changing the flags hides a native window: show it again in place, and let the
    // window manager map and frame it before anything else is asked of it.
    if (wasShown) {
        // Through the normal state: the new native window starts out normal whatever the
        // form says, and a state it is thought to have already would never be sent.
        setWindowState(Qt::WindowNoState);
        setWindowState(state);
        QWidget::show();
        AwaitWindowManager([this] { return Framed(); });
        if (WindowState() == wsNormal)
            RestoreSize(pos());
    }
}

void TForm::RestoreSize(QPoint at)
{
    // The size the window has when it is neither maximised nor minimised: its inside for
    // a form sized by its inside, else its outer frame, on the frame known now.
    const bool keepClient = FKeepClient;
    const QSize clientSize = FClientSize;
    if (keepClient && clientSize.isValid())
        SetBounds(at.x(), at.y(), clientSize.width() + FrameExtra().width(), clientSize.height() + FrameExtra().height());
    else if (FOuterSize.isValid())
        SetBounds(at.x(), at.y(), FOuterSize.width(), FOuterSize.height());
    FKeepClient = keepClient;
    FClientSize = clientSize;
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    if (style == FBorderStyle)
        return;
    FBorderStyle = style;
    ApplyBorderStyle();
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates s = windowState();
    if (s & Qt::WindowMinimized)
        return wsMinimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    Qt::WindowStates s = Qt::WindowNoState;
    if (state == wsMaximized)
        s = Qt::WindowMaximized;
    else if (state == wsMinimized)
        s = Qt::WindowMinimized;
    if (s == windowState())
        return;
    const TWindowState was = WindowState();
    const QRect before = frameGeometry();
    setWindowState(s);
    if (!isVisible() || state == wsMinimized)
        return;
    // On screen the change holds when this returns: wait for the window manager's answer.
    AwaitWindowManager([this, before] { return Framed() && frameGeometry() != before; });
    if (state == wsNormal && was == wsMaximized)
        RestoreSize(pos());
}

void TForm::SetPosition(TPosition position)
{
    FPosition = position;
    if (FVisible)
        ApplyPosition();
}

void TForm::ApplyPosition()
{
    if (WindowState() != wsNormal)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area;
    switch (FPosition) {
    case poScreenCenter: area = screen->geometry(); break;
    case poDesktopCenter: area = screen->virtualGeometry(); break;
    case poMainFormCenter:
    case poOwnerFormCenter:
        if (auto *main = qobject_cast<TForm *>(Application ? Application->MainForm : nullptr); main && main != this)
            area = main->frameGeometry();
        else
            area = screen->geometry();
        break;
    default: return;
    }
    const int w = Width();
    const int h = Height();
    const bool keepClient = FKeepClient;
    SetBounds(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
    FKeepClient = keepClient;
    FCentred = true;
    FCentredSize = QSize(w, h);
    // A frame that changes without the window moving (the manager adds the bottom
    // border of a restored window late) comes with no event: look again. Milliseconds.
    if (HasWindowManager())
        for (int later : {150, 500})
            QTimer::singleShot(later, this, [this] { Dispatch([this] { KeepCentred(); }); });
}

void TForm::Show()
{
    if (FVisible) {
        if (isHidden())
            QWidget::show();
        raise();
        activateWindow();
        return;
    }
    if (OnShow)
        OnShow(this);
    FVisible = true;
    ApplyPosition();
    const bool back = FHiddenFrame.isValid() && WindowState() == wsNormal && !isVisible();
    if (back) {
        resize(FHiddenClient);
        move(FHiddenFrame.topLeft());
    }
    QWidget::show();
    // Shown means mapped and framed; the outer size and a centred place need the frame.
    AwaitWindowManager([this] { return Framed(); });
    KeepOuterSize();
    // Unmapping hands the window back to the root window, which reports it at places it
    // never was: it comes back where and as large as it was when it was hidden.
    if (back && frameGeometry() != FHiddenFrame)
        SetBounds(FHiddenFrame.x(), FHiddenFrame.y(), FHiddenFrame.width(), FHiddenFrame.height());
    FHiddenFrame = QRect();
    if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter
        || FPosition == poOwnerFormCenter)
        ApplyPosition();
    raise();
    activateWindow();
}

void TForm::Hide()
{
    if (!FVisible)
        return;
    RememberPlace();
    if (OnHide)
        OnHide(this);
    FVisible = false;
    QWidget::hide();
}

void TForm::RememberPlace()
{
    if (isVisible() && Framed() && WindowState() == wsNormal) {
        FHiddenFrame = frameGeometry();
        FHiddenClient = size();
    }
}

void TForm::PlatformHide()
{
    RememberPlace();
    QWidget::hide();
}

void TForm::Close()
{
    if (FModal) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == caNone)
        return;
    if (Application && Application->MainForm == this) {
        Application->Terminate();
        return;
    }
    if (action == caMinimize)
        showMinimized();
    else
        Hide();
}

void TForm::SetModalResult(int result)
{
    FModalResult = result;
    if (!FModal || result == mrNone)
        return;
    TCloseAction action = caHide;
    if (OnClose)
        Dispatch([&] { OnClose(this, action); });
    if (action == caNone) {
        FModalResult = mrNone;
        return;
    }
    if (FModalLoop)
        FModalLoop->quit();
}

int TForm::ShowModal()
{
    if (FVisible)
        throw Exception(QStringLiteral("Cannot make a visible window modal"));
    FModalResult = mrNone;
    FModal = true;
    struct Reset
    {
        TForm *form;
        ~Reset()
        {
            form->FModal = false;
            form->FModalLoop = nullptr;
            form->setWindowModality(Qt::NonModal);
        }
    } reset{this};
    setWindowModality(Qt::ApplicationModal);
    Show();
    int result = mrNone;
    if (Seam::modalHook()) {
        const int answer = Seam::modalHook()(this);
        if (FModalResult == mrNone && answer != mrNone)
            SetModalResult(answer);
        result = FModalResult != mrNone ? FModalResult : mrCancel;
    } else {
        QEventLoop loop;
        FModalLoop = &loop;
        if (FModalResult == mrNone)
            loop.exec();
        result = FModalResult != mrNone ? FModalResult : mrCancel;
    }
    FModal = false;
    Hide();
    return result;
}

void TForm::DoCreate()
{
    if (OnCreate)
        Dispatch([&] { OnCreate(this); });
}

void TForm::DoDestroy()
{
    if (OnDestroy)
        Dispatch([&] { OnDestroy(this); });
}

void TForm::DoEndHide(bool mainForm)
{
    if (mainForm) {
        Dispatch([&] { Hide(); });
    } else {
        FVisible = false;
    }
    QWidget::hide();
}

void TForm::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Dispatch([&] { Close(); });
}

bool TForm::event(QEvent *event)
{
    // Children cover the whole window, so it gets no paint event of its own: every
    // repaint of the window's contents counts as its paint.
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::UpdateRequest && OnPaint)
        Dispatch([&] { OnPaint(this); });
    return result;
}

void TForm::Snap()
{
    // Until the window manager has mapped and framed it, the window's reported place is
    // not where it is.
    if (FSnapping || !Framed() || WindowState() != wsNormal)
        return;
    TWindowPos request{Left(), Top(), Width(), Height(), 0};
    TWindowPos changed = request;
    WindowPosChanging(changed);
    if (changed.x != request.x || changed.y != request.y) {
        FSnapping = true;
        move(changed.x, changed.y);
        FSnapping = false;
    }
}

void TForm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    KeepOuterSize();
    KeepCentred();
    if (!FSnapping)
        FSnapTimer->start();
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    KeepOuterSize();
    KeepCentred();
    if (!FSnapping)
        FSnapTimer->start();
}

void TForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    KeepOuterSize();
}

void TForm::KeepOuterSize()
{
    // The window manager adds its frame some time after the window is mapped: once the
    // frame is known, the inside shrinks so that the outer size stays the designed one.
    if (!Framed())
        return; // an unmapped window has no frame, and soon will again
    const QSize extra = FrameExtra();
    if (extra == FKnownExtra)
        return;
    FKnownExtra = extra;
    // A form sized by its client area keeps that inside; the frame comes on top.
    if (FKeepClient) {
        if (WindowState() == wsNormal)
            FOuterSize = size() + extra;
    } else if (FOuterSize.isValid() && WindowState() == wsNormal && FBorderStyle != bsNone && !FSnapping) {
        FSnapping = true;
        const QSize client = FOuterSize - extra;
        if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin)
            resize(client);
        else
            setFixedSize(client);
        FSnapping = false;
    }
}

void TForm::KeepCentred()
{
    // The manager may settle on a frame and a size in steps (after a restore, for a
    // dialog): a centred window stays centred on the outer size it ends with.
    if (FCentred && FVisible && !FSnapping && WindowState() == wsNormal && Framed()
        && QSize(Width(), Height()) != FCentredSize)
        ApplyPosition();
}
