#pragma once
// Edits for numbers: TEdRight shows its text right-aligned; TNumEdit holds
// one decimal number with a number of decimals, bounds, optional quarter or
// eighth steps, stepping by arrow keys and the mouse wheel, and a warning
// background while the value is out of range.
//
// The text is the value: "," and "." both count as decimal separator when
// reading; the value is written with the separator of the display format
// (NumberFormat::Display(), the document's decimal form). A text that is no
// number reads as 0. Callers keep values, never texts: value() is the same
// whichever separator the edit shows.

#include "base/controls/control_events.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <functional>

class TEdRight : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdRight(QWidget* aParent = nullptr);
};

class TNumEdit;
// Raised on each change of the text while the value lies outside the bounds.
// A handler may change aValue; the edit does not read it back.
using TNumEditError =
    std::function<void(TNumEdit* aSender, double aMaxvalue, double aMinvalue, double& aValue)>;

// Whether the edit takes a typed character, given its text, selection and
// number of decimals: digits, ".", ",", "+", "-" and backspace only; one
// decimal separator (none with 0 decimals) unless the one there is
// selected; a sign only in front or over a selection from the start; no
// digit beyond the decimals behind the separator.
bool NumEditAcceptsChar(QChar aChar, const QString& aText, int aSelStart, int aSelLength,
                        int aDecimals);

class TNumEdit : public TEdRight {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* aParent = nullptr);

    double value() const;
    // Writes the value with Decimals decimals (and "+" when PlusZeigen).
    void SetValue(double aValue);
    // The value rounded to the nearest integer, halves to even.
    int intvalue() const;
    qint64 Longintvalue() const;
    // Within the bounds and, with quarter or eighth steps, on a step.
    bool IsValueInRange() const;

    double maxvalue() const { return fmaxvalue; }
    void SetMaxvalue(double aValue);
    double minvalue() const { return fminvalue; }
    void SetMinvalue(double aValue);
    // Sets the minimum, then the maximum.
    void SetMinMaxValue(double aMaxValue, double aMinvalue);
    int Decimals() const { return fDecimals; }
    // Stores the decimals and writes the current value again.
    void SetDecimals(int aValue);
    bool PlusZeigen() const { return FplusZeigen; }
    void SetPlusZeigen(bool aValue) { FplusZeigen = aValue; }
    // Quarter and eighth steps exclude each other.
    bool Virtelschritte() const { return FVirtelschritte; }
    void SetVirtelschritte(bool aValue);
    bool Achtelschritte() const { return FAchtelschritte; }
    void SetAchtelschritte(bool aValue);
    double WheelValue() const { return fWheelValue; }
    void SetWheelValue(double aValue) { fWheelValue = aValue; }
    double WheelValueShift() const { return fWheelValueShift; }
    void SetWheelValueShift(double aValue) { fWheelValueShift = aValue; }
    QColor Normalfarbe() const { return FNormalfarbe; }
    void SetNormalfarbe(const QColor& aValue);
    QColor Fehlerfarbe() const { return FFehlerfarbe; }
    void SetFehlerfarbe(const QColor& aValue);
    // Kept for the owner; the edit does not use it.
    QString FehlerMessage() const { return FFehlerMessage; }
    void SetFehlerMessage(const QString& aValue) { FFehlerMessage = aValue; }

    TNumEditError OnNumEditError;
    // The text changed (after the bounds check and the colour update).
    TControlEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    void TextChanged();
    void UpdateColor();
    QString FormattedValue(double aValue) const;

    double fmaxvalue = 0;
    double fminvalue = 0;
    int fDecimals = 0;
    bool FplusZeigen = false;
    bool FVirtelschritte = false;
    bool FAchtelschritte = false;
    double fWheelValue = 0;
    double fWheelValueShift = 0;
    QColor FNormalfarbe;
    QColor FFehlerfarbe;
    QString FFehlerMessage;
};
