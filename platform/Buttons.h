// Speed buttons and bitmap buttons.
#pragma once

#include <QPushButton>
#include <QToolButton>

// A tool-bar style button that never takes the focus; flat ones show their frame only
// under the mouse.
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool flat) { setAutoRaise(flat); }
};

// A push button with a glyph. In a form, Enter presses the default button unless another
// button has the focus, and Esc presses the cancel button.
class TBitBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit TBitBtn(QWidget *parent = nullptr);
    bool Default() const { return isDefault(); }
    // Enter clicks the default button; it is drawn and announced as the default.
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value);

private:
    void WatchWindow();

    bool FCancel = false;
};
