// Common controls: track bar, progress bar and up-down.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <QWidget>

class QToolButton;

// A horizontal slider. Setting Position clamps it to Min..Max and raises Change only when
// it really changes; every scroll notice of the user (key, wheel, click, drag) raises
// Change once, moved or not.
class TTrackBar : public QSlider
{
    Q_OBJECT
public:
    explicit TTrackBar(QWidget *parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int value) { setMinimum(value); }
    void SetMax(int value) { setMaximum(value); }
    int Position() const { return value(); }
    void SetPosition(int position);
    int Frequency() const { return tickInterval(); }
    void SetFrequency(int frequency) { setTickInterval(frequency); }

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template <class Base>
    void ScrollNotice(Base base);
    void ValueChanged();

    bool FScrolling = false;
};

// A progress bar without text whose Position is clamped to Min..Max.
class TProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit TProgressBar(QWidget *parent = nullptr);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int value) { setMinimum(value); }
    void SetMax(int value) { setMaximum(value); }
    int Position() const { return value(); }
    void SetPosition(int position);
};

// Two arrow buttons that step a position and write it into their associate edit, with
// the locale's digit grouping when Thousands is on.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetMin(int value);
    void SetMax(int value);
    int Position() const { return FPosition; }
    void SetPosition(int position);   // clamped to Min..Max
    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool value) { FWrap = value; }
    bool ArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool value) { FArrowKeys = value; }
    bool Thousands() const { return FThousands; }
    void SetThousands(bool value);

    QLineEdit *Associate() const { return FAssociate; }
    void SetAssociate(QLineEdit *edit);

    // One step up (+1) or down (-1), as a click on an arrow does.
    void Click(int direction);

signals:
    void Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateAssociate();

    QToolButton *FUp;
    QToolButton *FDown;
    QPointer<QLineEdit> FAssociate;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FIncrement = 1;
    bool FWrap = false;
    bool FArrowKeys = true;
    bool FThousands = true;
};
