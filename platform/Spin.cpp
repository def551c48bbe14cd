#include "Spin.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace {

// An optional sign and decimal digits. A huge value saturates, so it still counts as
// beyond the range rather than as no integer at all.
std::optional<qint64> ParseInteger(const QString &text)
{
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
        negative = text[at++] == QLatin1Char('-');
    if (at == text.size())
        return std::nullopt;
    constexpr qint64 kLimit = qint64(1) << 40;
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = std::min(kLimit, value * 10 + (c.unicode() - '0'));
    }
    return negative ? -value : value;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, 100);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

bool TSpinEdit::IsValidChar(QChar key)
{
    if (key.isDigit() && key.unicode() < 0x80)
        return true;
    if (key == QLatin1Char('+') || key == QLatin1Char('-'))
        return true;
    if (QLocale().decimalPoint() == QString(key))
        return true;
    return key.unicode() < 0x20 && key != QLatin1Char('\r');
}

QString TSpinEdit::Text() const
{
    return lineEdit()->text();
}

int TSpinEdit::CheckValue(qint64 value) const
{
    if (MaxValue() == MinValue())
        return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
    return int(std::clamp<qint64>(value, MinValue(), MaxValue()));
}

int TSpinEdit::Value() const
{
    const std::optional<qint64> value = ParseInteger(Text());
    if (!value)
        return MinValue();
    return int(std::clamp<qint64>(*value, INT_MIN, INT_MAX));
}

void TSpinEdit::SetValue(int value)
{
    setValue(CheckValue(value));
    lineEdit()->setText(QString::number(this->value()));
}

QValidator::State TSpinEdit::validate(QString &input, int &) const
{
    const std::optional<qint64> value = ParseInteger(input);
    if (value && *value >= MinValue() && *value <= MaxValue())
        return QValidator::Acceptable;
    // Any other text may stand: typing is filtered by character, pasting not at all.
    return QValidator::Intermediate;
}

void TSpinEdit::fixup(QString &input) const
{
    const std::optional<qint64> value = ParseInteger(input);
    input = QString::number(CheckValue(value ? *value : MinValue()));
}

void TSpinEdit::stepBy(int steps)
{
    SetValue(CheckValue(qint64(CheckValue(Value())) + steps));
    lineEdit()->selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // A step goes from the value the field holds, brought into the range: from 12 up
    // gives 10, from an empty field down gives 0. Only a step that changes nothing is off.
    const auto changes = [this](int steps) {
        return QString::number(CheckValue(qint64(CheckValue(Value())) + steps)) != Text();
    };
    StepEnabled enabled = StepNone;
    if (changes(1))
        enabled |= StepUpEnabled;
    if (changes(-1))
        enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // Only typed characters are filtered: editing keys (Delete among them) and shortcuts pass.
    const QString text = event->text();
    const bool typed = text.size() > 1 || (text.size() == 1 && (text[0].isPrint() || text[0] == QLatin1Char('\r')));
    if (typed && (text.size() > 1 || !IsValidChar(text[0]))) {
        QApplication::beep();
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void TSpinEdit::focusOutEvent(QFocusEvent *event)
{
    if (CheckValue(Value()) != Value() || !ParseInteger(Text()))
        SetValue(Value());
    QSpinBox::focusOutEvent(event);
}
