// The spin edit: a number field with up and down buttons, as the class library has it.
#pragma once

#include <QSpinBox>

// Unlike QSpinBox, the field keeps any text typed from its accepted characters (so a
// value beyond the range can stand until the field loses the focus, and then it is
// brought into the range), and a text that is not an integer reads as MinValue.
class TSpinEdit : public QSpinBox
{
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    int MinValue() const { return minimum(); }
    int MaxValue() const { return maximum(); }
    void SetMinValue(int value) { setMinimum(value); }
    void SetMaxValue(int value) { setMaximum(value); }
    // The text as it stands, not yet brought into the range; MinValue when it is no integer.
    int Value() const;
    void SetValue(int value);
    QString Text() const;

    // Digits, "+", "-", the decimal separator and control characters other than Enter.
    static bool IsValidChar(QChar key);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int CheckValue(qint64 value) const;
};
