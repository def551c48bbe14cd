#include "ComCtrls.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

// ---------------------------------------------------------------- TTrackBar

TTrackBar::TTrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setPageStep(2);
    connect(this, &QSlider::valueChanged, this, &TTrackBar::ValueChanged);
}

void TTrackBar::SetPosition(int position)
{
    setValue(std::clamp(position, minimum(), maximum()));
}

void TTrackBar::ValueChanged()
{
    if (!FScrolling)
        emit Change();
}

// A user's action is one notice, whether it moved the thumb or not.
template <class Base>
void TTrackBar::ScrollNotice(Base base)
{
    const bool outer = !FScrolling;
    FScrolling = true;
    base();
    if (outer) {
        FScrolling = false;
        emit Change();
    }
}

void TTrackBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
        ScrollNotice([&] { QSlider::keyPressEvent(event); });
        break;
    default:
        QSlider::keyPressEvent(event);
    }
}

void TTrackBar::wheelEvent(QWheelEvent *event)
{
    ScrollNotice([&] { QSlider::wheelEvent(event); });
}

void TTrackBar::mousePressEvent(QMouseEvent *event)
{
    ScrollNotice([&] { QSlider::mousePressEvent(event); });
}

void TTrackBar::mouseMoveEvent(QMouseEvent *event)
{
    if (isSliderDown())
        ScrollNotice([&] { QSlider::mouseMoveEvent(event); });
    else
        QSlider::mouseMoveEvent(event);
}

void TTrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    ScrollNotice([&] { QSlider::mouseReleaseEvent(event); });
}

// ---------------------------------------------------------------- TProgressBar

TProgressBar::TProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void TProgressBar::SetPosition(int position)
{
    setValue(std::clamp(position, minimum(), maximum()));
}

// ---------------------------------------------------------------- TUpDown

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), FUp(new QToolButton(this)), FDown(new QToolButton(this))
{
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {FUp, FDown}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(FUp, &QToolButton::clicked, this, [this] { Click(+1); });
    connect(FDown, &QToolButton::clicked, this, [this] { Click(-1); });
}

void TUpDown::resizeEvent(QResizeEvent *)
{
    const int upper = height() / 2;
    FUp->setGeometry(0, 0, width(), upper);
    FDown->setGeometry(0, upper, width(), height() - upper);
}

void TUpDown::SetMin(int value)
{
    FMin = value;
    SetPosition(FPosition);
}

void TUpDown::SetMax(int value)
{
    FMax = value;
    SetPosition(FPosition);
}

void TUpDown::SetPosition(int position)
{
    const int clamped = std::clamp(position, FMin, std::max(FMin, FMax));
    const bool changed = clamped != FPosition;
    FPosition = clamped;
    UpdateAssociate();
    if (changed)
        emit Change();
}

void TUpDown::SetThousands(bool value)
{
    FThousands = value;
    UpdateAssociate();
}

void TUpDown::Click(int direction)
{
    // Computed wide so that a step past the ends cannot overflow.
    long long next = FPosition + static_cast<long long>(direction) * FIncrement;
    if (next > FMax)
        next = FWrap ? FMin : FMax;
    else if (next < FMin)
        next = FWrap ? FMax : FMin;
    SetPosition(static_cast<int>(next));
}

void TUpDown::SetAssociate(QLineEdit *edit)
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = edit;
    if (edit)
        edit->installEventFilter(this);
    UpdateAssociate();
}

void TUpDown::UpdateAssociate()
{
    if (!FAssociate)
        return;
    QLocale locale;
    // The system control groups with the locale's separator whatever the number options say.
    if (FThousands)
        locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    else
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    FAssociate->setText(locale.toString(FPosition));
}

bool TUpDown::eventFilter(QObject *watched, QEvent *event)
{
    // Type first: a QPointer to an edit is not looked at while the edit is being destroyed.
    if (event->type() == QEvent::KeyPress && FArrowKeys && isEnabled() && watched == FAssociate) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Click(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
