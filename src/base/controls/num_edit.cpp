/*
 * Implements the numeric line edits. Keystrokes pass through NumEditAcceptsChar before QLineEdit
 * sees them; arrow keys and the wheel step the value within the bounds; focus-out rewrites the
 * text in the display format. Every text change runs TextChanged, which raises OnNumEditError when
 * the value is out of bounds, recolours the background and then raises OnChange. The value is
 * always read back from the text, so changing bounds or colours recolours at once and SetDecimals
 * reformats the current text.
 */
#include "base/controls/num_edit.h"

#include "base/conversions.h"
#include "base/number_format.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

bool IsSeparator(QChar aChar)
{
    return aChar == QLatin1Char('.') || aChar == QLatin1Char(',');
}

bool IsSign(QChar aChar)
{
    return aChar == QLatin1Char('+') || aChar == QLatin1Char('-');
}

// Too many decimals behind the separator aSeparator, for a character typed
// at the caret aSelStart.
bool DecimalsFull(QChar aSeparator, const QString& aText, int aSelStart, int aDecimals)
{
    const int lPos = int(aText.indexOf(aSeparator));
    if (lPos < 0 || aSelStart <= lPos)
        return false;
    int lNext = int(aText.indexOf(aSeparator, lPos + 1));
    if (lNext < 0)
        lNext = int(aText.size());
    return lNext - lPos - 1 >= aDecimals;
}

// The fractional part of the magnitude is a whole number of the step.
bool OnStep(double aValue, double aStepsPerUnit)
{
    // Scales the fractional part by the steps per unit and tests for a whole number. Example:
    // 2.375 with 8 gives 3, on step; 2.3 with 4 gives 1.2, off step. fabs makes negative values
    // work alike.
    const double lFraction = std::fabs(aValue - std::trunc(aValue)) * aStepsPerUnit;
    return doubZero(lFraction - std::round(lFraction));
}

} // namespace

bool NumEditAcceptsChar(QChar aChar, const QString& aText, int aSelStart, int aSelLength,
                        int aDecimals)
{
    const bool lDigit = aChar >= QLatin1Char('0') && aChar <= QLatin1Char('9');
    // Backspace is let through for callers that pass it as a character.
    if (!lDigit && !IsSeparator(aChar) && !IsSign(aChar) && aChar != QLatin1Char('\b'))
        return false;
    if (IsSeparator(aChar)) {
        if (aDecimals == 0)
            return false;
        // A separator inside the selection is about to be replaced, so it does not block a new
        // one.
        for (int i = 0; i < aText.size(); ++i)
            if (IsSeparator(aText[i]) && !(i >= aSelStart && i < aSelStart + aSelLength))
                return false;
    }
    // A second leading sign is refused unless a selection starting at 0 will overwrite the present
    // one.
    if (IsSign(aChar) && !aText.isEmpty() && IsSign(aText[0])
        && !(aSelStart == 0 && aSelLength > 0))
        return false;
    // Both separators are checked because the text may hold either.
    if (lDigit || IsSeparator(aChar)) {
        if (DecimalsFull(QLatin1Char('.'), aText, aSelStart, aDecimals)
            || DecimalsFull(QLatin1Char(','), aText, aSelStart, aDecimals))
            return false;
    }
    return true;
}

TEdRight::TEdRight(QWidget* aParent) : QLineEdit(aParent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TNumEdit::TNumEdit(QWidget* aParent) : TEdRight(aParent)
{
    // The error colour starts equal to the normal one, so nothing shows until SetFehlerfarbe is
    // called.
    FNormalfarbe = palette().color(QPalette::Base);
    FFehlerfarbe = FNormalfarbe;
    connect(this, &QLineEdit::textChanged, this, [this] { TextChanged(); });
}

double TNumEdit::value() const
{
    return StrToFloatAnySeparator(text());
}

QString TNumEdit::FormattedValue(double aValue) const
{
    return NumberFormat::Display().Format(aValue, fDecimals, FplusZeigen);
}

void TNumEdit::SetValue(double aValue)
{
    setText(FormattedValue(aValue));
}

int TNumEdit::intvalue() const
{
    return int(Longintvalue());
}

qint64 TNumEdit::Longintvalue() const
{
    return qint64(std::nearbyint(value()));
}

bool TNumEdit::IsValueInRange() const
{
    const double lValue = value();
    // Both bounds default to 0, so until they are set only 0 is in range.
    if (lValue < fminvalue || lValue > fmaxvalue)
        return false;
    if (FVirtelschritte && !OnStep(lValue, 4))
        return false;
    if (FAchtelschritte && !OnStep(lValue, 8))
        return false;
    return true;
}

void TNumEdit::SetMaxvalue(double aValue)
{
    fmaxvalue = aValue;
    UpdateColor();
}

void TNumEdit::SetMinvalue(double aValue)
{
    fminvalue = aValue;
    UpdateColor();
}

void TNumEdit::SetMinMaxValue(double aMaxValue, double aMinvalue)
{
    SetMinvalue(aMinvalue);
    SetMaxvalue(aMaxValue);
}

void TNumEdit::SetDecimals(int aValue)
{
    // Decimals are kept within 0 to 18; rewriting the text fires textChanged and so recolours.
    fDecimals = std::clamp(aValue, 0, 18);
    SetValue(value());
}

void TNumEdit::SetVirtelschritte(bool aValue)
{
    FVirtelschritte = aValue;
    // Turning one step mode on turns the other off; turning it off leaves the other alone.
    if (aValue)
        FAchtelschritte = false;
}

void TNumEdit::SetAchtelschritte(bool aValue)
{
    FAchtelschritte = aValue;
    if (aValue)
        FVirtelschritte = false;
}

void TNumEdit::SetNormalfarbe(const QColor& aValue)
{
    FNormalfarbe = aValue;
    UpdateColor();
}

void TNumEdit::SetFehlerfarbe(const QColor& aValue)
{
    FFehlerfarbe = aValue;
    UpdateColor();
}

void TNumEdit::UpdateColor()
{
    const double lValue = value();
    // The quarter check multiplies by 4: 1.25 gives 5, on step; 1.3 gives 5.2, flagged.
    const bool lError = lValue < fminvalue || lValue > fmaxvalue
                        || (FVirtelschritte && !doubZero(lValue * 4 - std::trunc(lValue * 4)));
    QPalette lPalette = palette();
    lPalette.setColor(QPalette::Base, lError ? FFehlerfarbe : FNormalfarbe);
    setPalette(lPalette);
}

void TNumEdit::TextChanged()
{
    double lValue = value();
    if ((lValue < fminvalue || lValue > fmaxvalue) && OnNumEditError)
        OnNumEditError(this, fmaxvalue, fminvalue, lValue);
    UpdateColor();
    if (OnChange)
        OnChange(this);
}

void TNumEdit::keyPressEvent(QKeyEvent* aEvent)
{
    const int lKey = aEvent->key();
    if (lKey == Qt::Key_Up || lKey == Qt::Key_Down) {
        // Shift picks the larger step.
        const double lStep =
            aEvent->modifiers().testFlag(Qt::ShiftModifier) ? fWheelValueShift : fWheelValue;
        // The result is capped at the bound in the direction of the step.
        if (lKey == Qt::Key_Up)
            SetValue(std::min(value() + lStep, fmaxvalue));
        else
            SetValue(std::max(value() - lStep, fminvalue));
        aEvent->accept();
        return;
    }
    const QString lTyped = aEvent->text();
    const bool lShortcut =
        aEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only single printable characters without Ctrl, Alt or Meta are filtered; shortcuts and
    // editing keys go straight to QLineEdit.
    if (!lShortcut && lTyped.size() == 1 && lTyped[0] >= QLatin1Char(' ')) {
        // With a selection the typed character replaces it, so its start and length stand in for
        // the caret.
        const int lSelStart = hasSelectedText() ? selectionStart() : cursorPosition();
        const int lSelLength = hasSelectedText() ? int(selectedText().size()) : 0;
        if (!NumEditAcceptsChar(lTyped[0], text(), lSelStart, lSelLength, fDecimals)) {
            // A refused key is accepted so that it neither edits the text nor travels to the
            // parent.
            aEvent->accept();
            return;
        }
    }
    TEdRight::keyPressEvent(aEvent);
}

void TNumEdit::wheelEvent(QWheelEvent* aEvent)
{
    const int lDelta = aEvent->angleDelta().y();
    // Holding the left mouse button acts like Shift.
    const bool lShift = aEvent->modifiers().testFlag(Qt::ShiftModifier)
                        || aEvent->buttons().testFlag(Qt::LeftButton);
    const double lStep = lShift ? fWheelValueShift : fWheelValue;
    // One notch is 120 units, so a notch up with step 0.5 adds 0.5; finer high-resolution deltas
    // add fractions of a step.
    const double lNew = value() + (lDelta / 120.0) * lStep;
    // A zero vertical delta (horizontal scrolling) changes nothing, but the event is still
    // consumed.
    if (lDelta > 0)
        SetValue(std::min(lNew, fmaxvalue));
    else if (lDelta < 0)
        SetValue(std::max(lNew, fminvalue));
    aEvent->accept();
}

void TNumEdit::focusInEvent(QFocusEvent* aEvent)
{
    TEdRight::focusInEvent(aEvent);
    // Selecting after the base handler means typing right after focusing replaces the whole
    // number.
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* aEvent)
{
    // Rewrites the text in the display format before the base handles the focus loss; this fires
    // textChanged.
    SetValue(value());
    TEdRight::focusOutEvent(aEvent);
}
