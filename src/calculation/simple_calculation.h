#pragma once
// The simple calculation without its widgets: the inputs of the settings
// section [CalcE], the conversion of one step into a multiplier and a
// constant, and the formula groups the inputs give in the data model
// ("KalkVKEinst", "KalkVKMehr", "Zuschläge", "Bonus-EK", then one group per
// active deviating formula).
//
// Ranges: formula 1 applies from 0 to the threshold, formula 2 from the
// threshold + 0.01 to 10000; source prices above 10000 get no price.
//
// Lenses of the focal kind "Einstärken erweitert" are in neither
// "KalkVKEinst" nor "KalkVKMehr".

#include "base/number_format.h"
#include "calculation/deviating_formulas.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/price_field_types.h"
#include "document/app/calculation_catalogue.h"

#include <QString>
#include <QStringList>

class TVyn6ViewerIni;

// One step: operation (0 plus, 1 mal, 2 minus), kind (0 Prozent,
// 1 Konstante) and value.
struct SimpleCalcStep {
    int PlusMinus = 0;
    int ProzentKonst = 0;
    double Wert = 0;
    bool operator==(const SimpleCalcStep&) const = default;
};

struct SimpleCalcFormula {
    SimpleCalcStep Step1;
    SimpleCalcStep Step2;
    bool operator==(const SimpleCalcFormula&) const = default;
};

// A step as value x multiplier + constant.
struct StepFactors {
    double Multiplier = 1;
    double Constant = 0;
};
// The conversion table; an operation or kind outside the boxes' items gives
// the neutral step (1, 0).
StepFactors SimpleCalcStepFactors(const SimpleCalcStep& aStep);
// "plus"/"minus" with 0, or "mal" with 1.
bool SimpleCalcStepIsNeutral(const SimpleCalcStep& aStep);

// Rounding code of the settings ("Runden": 3 "1,00", 2 "0,50", 1 "0,10",
// else none) as a rounding type.
Tvyn6FormelRundenTyp RundenTypFromCode(int aRunden);

// The three input groups of the standard page.
enum class SimpleCalcGroup { Einst, Mehrst, Zusch };

struct SimpleCalcGroupInput {
    SimpleCalcFormula Formel1;
    SimpleCalcFormula Formel2;
    double Preisschwelle = 9999;
    bool operator==(const SimpleCalcGroupInput&) const = default;
};

struct SimpleCalcSettings {
    double Bonus = 0;
    double Skonto = 0;
    // 0 list purchase price, 1 recommended retail price, 2 bonus purchase
    // price, 3 recommended retail price including shipping.
    int KalkGrundlage = 1;
    int Runden = 0;
    SimpleCalcGroupInput Einst;
    SimpleCalcGroupInput Mehrst;
    SimpleCalcGroupInput Zusch;

    SimpleCalcGroupInput& Group(SimpleCalcGroup aGroup);
    const SimpleCalcGroupInput& Group(SimpleCalcGroup aGroup) const;

    // Reads [CalcE] (missing keys give the defaults: source 1, thresholds
    // 9999). The single-vision threshold is stored under "PRSWMEHRST" and
    // the multifocal one under "PRSWEINST".
    static SimpleCalcSettings Load(const TVyn6ViewerIni& aIni);
    void Save(TVyn6ViewerIni& aIni) const;
    // The standard values; the three thresholds stay.
    void SetStandardValues();

    bool operator==(const SimpleCalcSettings&) const = default;
};

// The designation of a source code (0 pftListenEk, 1 pftEmpfVk, 2 pftBonusEk,
// 3 pftEmpfVkVers); false for another code.
bool SimpleCalcSourceType(int aKalkGrundlage, Tvyn6PreisFeldTyp& aType);

// The hint of the standard page: empty, or the names of the groups whose
// eight steps are all neutral when the source is a purchase price.
QString SimpleCalcHint(const SimpleCalcSettings& aSettings);

// "Formel 1 (<source> von 0.00 EUR bis <t> EUR)" and
// "Formel 2 (<source> von <t + 0.01> EUR bis 9999.99 EUR)", every amount
// with two decimals in aFormat (the display format: one separator in the
// whole title).
QString SimpleCalcFormelTitel(int aFormel, const QString& aSourceCaption, double aThreshold,
                              const NumberFormat& aFormat = NumberFormat::Display());

// Writes the formula groups of the settings and of the active deviating
// formulas into the data model (removing every group before, the fixed
// calculated selling prices and every explicit assignment). Returns one
// readable message per deviating formula that was refused (a source other
// than 0 to 2): that lens or coating keeps the standard calculation.
QStringList ApplySimpleCalculation(CalculationCatalogue aCatalogue, const SimpleCalcSettings& aSettings,
                                   const TErweiterteKalkulationFormelList& aGlaeser,
                                   const TErweiterteKalkulationFormelList& aBeschichtungen);
