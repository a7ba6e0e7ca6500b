/*
 * Converts the formulas of the old simple calculation into the formula tool's
 * multiplier-and-constant formulas. ImportOldFormulas picks the price source from the old
 * calculation basis, then clears and recreates one coating formula and two lens formulas, filling
 * each through ApplyOldFormula. It then assigns every lens code of the catalogue to one of the two
 * lens formulas. ConvertOldFormula accepts an old pair only when step 1 has no constant and step 2
 * has a multiplier of one, so each band reduces to one multiplier and one constant.
 */
#include "calculation/old_formula_import.h"

#include "base/string_list.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/formel_simple.h"

#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double kEpsilon = 1e-11;

bool StepInTable(const SimpleCalcStep& aStep)
{
    // This decides which steps can be converted. PlusMinus 1 always can, PlusMinus 0 and 2 only
    // with ProzentKonst 0 or 1, and any other PlusMinus never.
    switch (aStep.PlusMinus) {
    case 0:
    case 2:
        return aStep.ProzentKonst == 0 || aStep.ProzentKonst == 1;
    case 1:
        return true;
    default:
        return false;
    }
}

// Multiplier of step 1 and constant of step 2; false when the pair does not
// convert.
bool ConvertPair(const SimpleCalcFormula& aFormel, double& aMultiplikator, double& aKonstante)
{
    if (!StepInTable(aFormel.Step1) || !StepInTable(aFormel.Step2))
        return false;
    const StepFactors s1 = SimpleCalcStepFactors(aFormel.Step1);
    const StepFactors s2 = SimpleCalcStepFactors(aFormel.Step2);
    // Comparisons use kEpsilon. For example, factors (1.5, 0) for step 1 and (1, 2.0) for step 2
    // give multiplier 1.5 and constant 2.0, while a step-2 multiplier of 1.1 is refused.
    if (std::abs(s1.Constant) > kEpsilon || std::abs(s2.Multiplier - 1) > kEpsilon)
        return false;
    aMultiplikator = s1.Multiplier;
    aKonstante = s2.Constant;
    return true;
}

} // namespace

QString OldImportCoatingFormelId()
{
    return u"7817D0C30D2040FD90A75B88BFBAF797"_s;
}

QString OldImportEinstFormelId()
{
    return u"9EE9D8C7C6744D1D9E80D905296AD6F1"_s;
}

QString OldImportMehrstFormelId()
{
    return u"42845A6313254385B79AB3AC7A3F51F1"_s;
}

OldFormulaBands ConvertOldFormula(const SimpleCalcFormula& aFormel1, const SimpleCalcFormula& aFormel2)
{
    OldFormulaBands b;
    // Both pairs must convert. If either fails, a default OldFormulaBands is returned, which also
    // discards the values of the first pair.
    if (ConvertPair(aFormel1, b.Multiplikator1, b.Konstante1)
        && ConvertPair(aFormel2, b.Multiplikator2, b.Konstante2)) {
        b.Ok = true;
        return b;
    }
    return OldFormulaBands();
}

bool ApplyOldFormula(TVyn6FormelSimpleMulKonst& aFormel, const SimpleCalcGroupInput& aGroup,
                     Tvyn6PreisFeldTyp aSource)
{
    // The formula is written even when conversion fails, then with the bands of a default
    // OldFormulaBands. Only the return value tells the caller.
    const OldFormulaBands b = ConvertOldFormula(aGroup.Formel1, aGroup.Formel2);
    aFormel.SetPreisQuelle(aSource);
    aFormel.SetMultiplikator1(b.Multiplikator1);
    aFormel.SetKonstante1(b.Konstante1);
    // Band 2 counts as present when its multiplier or its constant differs from zero by more than
    // kEpsilon. Otherwise both are written as exactly 0.
    const bool lBand2 = std::abs(b.Multiplikator2) > kEpsilon || std::abs(b.Konstante2) > kEpsilon;
    aFormel.SetMultiplikator2(lBand2 ? b.Multiplikator2 : 0);
    aFormel.SetKonstante2(lBand2 ? b.Konstante2 : 0);
    aFormel.SetEkSplit(b.Ok && lBand2);
    // The old first formula covered the threshold itself; prices are in cents.
    if (b.Ok && lBand2)
        aFormel.SetPreisschwelle(aGroup.Preisschwelle + 0.01);
    return b.Ok;
}

QString OldImportRefusedMessage()
{
    return u"Die alten Formeln basieren auf dem empf. VK.\r\n\r\nDie Formeln können nicht importiert werden!"_s;
}

OldFormulaImportResult ImportOldFormulas(TVyn6FormelSimple& aModel, const SimpleCalcSettings& aOld)
{
    OldFormulaImportResult lResult;
    // KalkGrundlage 0 selects pftListenEk and 2 selects pftBonusEk. Any other value refuses the
    // import before the model is touched.
    Tvyn6PreisFeldTyp lSource = pftListenEk;
    if (aOld.KalkGrundlage == 0) {
        lSource = pftListenEk;
    } else if (aOld.KalkGrundlage == 2) {
        lSource = pftBonusEk;
    } else {
        lResult.Refused = true;
        lResult.Messages.append(OldImportRefusedMessage());
        return lResult;
    }

    // Coatings.
    aModel.ZuschlagsformelEingeschaftenliste()->Clear();
    // Clearing the formulas and their assignments first means the import replaces the existing
    // coating formulas instead of merging with them.
    aModel.BeschichtungsFormeln()->Clear();
    aModel.HkkbSimple().SetBonus(aOld.Bonus);
    aModel.HkkbSimple().SetRundung(RundenTypFromCode(aOld.Runden));
    TVyn6FormelSimpleMulKonst* lZuschlag =
        aModel.BeschichtungsFormeln()->AddVyn6FormelSimpleMulKonst(OldImportCoatingFormelId(), u"Zuschläge"_s, true);
    if (!ApplyOldFormula(*lZuschlag, aOld.Zusch, lSource))
        lResult.Messages.append(u"Die Formel für Beschichtungen konnte nicht importiert werden"_s);
    // Every surcharge goes to the single imported coating formula, even when its conversion
    // failed.
    aModel.ZuschlagsformelEingeschaftenliste()->AllZuschlaegeEinerFormelZuweisen(OldImportCoatingFormelId());

    // Lenses.
    aModel.GlasFormelEingeschaftenliste()->Clear();
    aModel.GlasFormeln()->Clear();
    TVyn6FormelSimpleMulKonst* lEinst =
        aModel.GlasFormeln()->AddVyn6FormelSimpleMulKonst(OldImportEinstFormelId(), u"Einstärken"_s, true);
    if (!ApplyOldFormula(*lEinst, aOld.Einst, lSource))
        lResult.Messages.append(u"Die Formel für Einstärkengläser konnte nicht importiert werden"_s);
    TVyn6FormelSimpleMulKonst* lMehrst =
        aModel.GlasFormeln()->AddVyn6FormelSimpleMulKonst(OldImportMehrstFormelId(), u"Mehrstärken"_s, true);
    if (!ApplyOldFormula(*lMehrst, aOld.Mehrst, lSource))
        lResult.Messages.append(u"Die Formel für Mehrstärkengläser konnte nicht importiert werden"_s);

    // Without a data object, the lens formulas are created but no lens is assigned.
    if (Tvyn6Dataobject* lData = aModel.Vyn6Dataobject()) {
        QSet<QString> lSeen;
        for (const CalculationLens& lLens : CalculationCatalogue(*lData).lenses()) {
            const QString& lCode = lLens.Code;
            // Codes are compared through toUpper, so the first lens with a code decides its
            // formula; for example, after "ab1", a later "AB1" is skipped. Empty codes are skipped
            // too.
            if (lCode.isEmpty() || lSeen.contains(lCode.toUpper()))
                continue;
            lSeen.insert(lCode.toUpper());
            // Only emEinstaerken lenses get the Einstärken formula. Every other focal kind,
            // emEinstaerkenExtended included, gets the Mehrstärken formula.
            aModel.GlasFormelEingeschaftenliste()->GlasEinerFormelZuweisen(
                lCode, lLens.Focal == emEinstaerken ? OldImportEinstFormelId() : OldImportMehrstFormelId());
        }
    }
    return lResult;
}
