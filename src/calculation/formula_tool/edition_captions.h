#pragma once
// Captions a manufacturer edition gives the formula tool (the Tandrel DE/AT
// editions rename the price columns, the wizard and its eco groups; the
// Wolkrath editions rename the wizard). The main window sets them once at
// set-up, before the formula tool is made; an empty text keeps the formula
// tool's own caption.

#include <QString>

struct FormulaToolEditionCaptions {
    QString Ek;                // the purchase-price column of the price lists
    QString Basispreis;        // their base-price column
    QString Verkaufspreis;     // their selling-price column
    QString WizardCaption;     // the wizard's window title
    QString WizardGroupSuffix; // after the names of the eco lens groups
};

void SetFormulaToolEditionCaptions(const FormulaToolEditionCaptions& aCaptions);
const FormulaToolEditionCaptions& FormulaToolEditionCaptionsInUse();

// aCaption unless empty, else aDefault.
inline QString EditionCaptionOr(const QString& aCaption, const QString& aDefault)
{
    return aCaption.isEmpty() ? aDefault : aCaption;
}
