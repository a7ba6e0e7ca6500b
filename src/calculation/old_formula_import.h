#pragma once
// The import of the simple calculation's formulas ([CalcE] of the settings
// file) into the formula tool's model: one coating formula "Zuschläge" for
// every coating price key, "Einstärken" for single-vision lenses and
// "Mehrstärken" for every other lens, the bonus and the rounding.
//
// One stored formula (formula 1 below the threshold, formula 2 above, two
// steps each) becomes price x Multiplikator1 + Konstante1 up to the
// threshold and price x Multiplikator2 + Konstante2 above it. A step pair
// converts only when the first step has no constant and the second no
// factor (within 1e-11); otherwise the formula stays at zero and a message
// says which one failed.
//
// Unlike the first version of this import, the old formulas' price source
// (list or bonus purchase price) and thresholds are carried over, so the
// imported formulas give the prices the old ones gave: the second band
// starts one cent above the old threshold (the old first formula included
// the threshold itself), and the split is on exactly when the second band
// is not zero. A source of recommended retail prices (1 or 3) is refused.

#include "calculation/simple_calculation.h"

#include <QString>
#include <QStringList>

class TVyn6FormelSimple;
class TVyn6FormelSimpleMulKonst;

// The fixed ids of the imported formulas.
QString OldImportCoatingFormelId();   // "Zuschläge"
QString OldImportEinstFormelId();     // "Einstärken"
QString OldImportMehrstFormelId();    // "Mehrstärken"

struct OldFormulaBands {
    bool Ok = false;
    double Multiplikator1 = 0;
    double Konstante1 = 0;
    double Multiplikator2 = 0;
    double Konstante2 = 0;
};
// The conversion of one stored formula; all zero when it fails. A step
// whose codes lie outside the conversion table fails too.
OldFormulaBands ConvertOldFormula(const SimpleCalcFormula& aFormel1, const SimpleCalcFormula& aFormel2);

// Writes the converted group into the formula (source, bands, split and
// threshold); false when the conversion failed (the formula then holds
// zeros and no split).
bool ApplyOldFormula(TVyn6FormelSimpleMulKonst& aFormel, const SimpleCalcGroupInput& aGroup,
                     Tvyn6PreisFeldTyp aSource);

struct OldFormulaImportResult {
    // Nothing was changed (the message says why).
    bool Refused = false;
    // What the user is told, one message per line.
    QStringList Messages;
};

// "Die alten Formeln basieren auf dem empf. VK." ... for source 1 or 3.
QString OldImportRefusedMessage();

// Replaces the model's formulas and assignments by the imported ones. The
// model needs its data model (the lenses and coatings to assign).
OldFormulaImportResult ImportOldFormulas(TVyn6FormelSimple& aModel, const SimpleCalcSettings& aOld);
