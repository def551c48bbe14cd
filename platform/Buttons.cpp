#include "Buttons.h"

#include <QKeyEvent>

namespace {

// Sees the Enter and Esc presses that no control of the window took.
class DialogKeys : public QObject
{
public:
    explicit DialogKeys(QWidget *window) : QObject(window), FWindow(window) { setObjectName(kName); }
    static constexpr const char *kName = "kestrovaDialogKeys";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != FWindow || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (!enter && !escape)
            return false;
        TBitBtn *target = nullptr;
        if (enter)
            if (auto *focused = qobject_cast<TBitBtn *>(FWindow->focusWidget()))
                target = focused;
        if (!target)
            for (TBitBtn *button : FWindow->findChildren<TBitBtn *>())
                if (button->window() == FWindow && button->isVisible() && button->isEnabled()
                    && (enter ? button->Default() : button->Cancel())) {
                    target = button;
                    break;
                }
        if (!target)
            return false;
        target->click();
        return true;
    }

private:
    QWidget *FWindow;
};

} // namespace

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TBitBtn::TBitBtn(QWidget *parent) : QPushButton(parent)
{
    setAutoDefault(false);
}

void TBitBtn::SetDefault(bool value)
{
    setDefault(value);
    WatchWindow();
}

void TBitBtn::SetCancel(bool value)
{
    FCancel = value;
    WatchWindow();
}

void TBitBtn::WatchWindow()
{
    QWidget *form = window();
    if (form == this || form->findChild<QObject *>(QLatin1String(DialogKeys::kName), Qt::FindDirectChildrenOnly))
        return;
    form->installEventFilter(new DialogKeys(form));
}
