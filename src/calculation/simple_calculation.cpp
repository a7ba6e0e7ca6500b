/*
 * Turns the [CalcE] inputs of the simple calculation into formula groups of the data model, and
 * reads and writes those inputs in the settings file. SimpleCalcStepFactors reduces each step to a
 * multiplier and a constant. AddFormulaPair writes a group's two formulas as two price ranges of
 * four operations each, split at the group's threshold. Load and Save go through one table of
 * member-function pointers per group, so one piece of code reads and writes all three groups.
 * ApplySimpleCalculation first clears the catalogue and then adds, in this order, the three
 * standard groups, the bonus group and one group for each active deviating formula.
 */
#include "calculation/simple_calculation.h"

#include "calculation/group_writer.h"
#include "pricing/formula_groups.h"
#include "settings/viewer_ini.h"

#include <QHash>

using namespace calculation;

// Maps the operation and kind codes to value x multiplier + constant. Examples: plus 15 percent
// gives (1.15, 0), minus 5 constant gives (1, -5), and mal 2.5 gives (2.5, 0) whatever the kind.
// Under plus or minus, a kind outside 0 and 1 breaks out of the switch and falls through to the
// neutral (1, 0) at the end.
StepFactors SimpleCalcStepFactors(const SimpleCalcStep& aStep)
{
    const double x = aStep.Wert;
    switch (aStep.PlusMinus) {
    case 0:
        if (aStep.ProzentKonst == 0)
            return {1 + x / 100, 0};
        if (aStep.ProzentKonst == 1)
            return {1, x};
        break;
    // Mal ignores the kind: the value is the factor itself.
    case 1:
        return {x, 0};
    case 2:
        if (aStep.ProzentKonst == 0)
            return {1 - x / 100, 0};
        if (aStep.ProzentKonst == 1)
            return {1, -x};
        break;
    default:
        break;
    }
    return {1, 0};
}

// Neutral means the step leaves the price unchanged, tested by exact comparison: 0 for plus or
// minus in either kind, 1 for mal. An unknown operation is reported as not neutral, although
// SimpleCalcStepFactors turns it into (1, 0).
bool SimpleCalcStepIsNeutral(const SimpleCalcStep& aStep)
{
    if (aStep.PlusMinus == 0 || aStep.PlusMinus == 2)
        return aStep.Wert == 0;
    if (aStep.PlusMinus == 1)
        return aStep.Wert == 1;
    return false;
}

// Any code outside 1 to 3, negative ones included, gives no rounding.
Tvyn6FormelRundenTyp RundenTypFromCode(int aRunden)
{
    switch (aRunden) {
    case 3:
        return fru100;
    case 2:
        return fru050;
    case 1:
        return fru010;
    default:
        return fru000;
    }
}

SimpleCalcGroupInput& SimpleCalcSettings::Group(SimpleCalcGroup aGroup)
{
    // Any value other than Einst and Mehrst selects Zusch.
    return aGroup == SimpleCalcGroup::Einst ? Einst : aGroup == SimpleCalcGroup::Mehrst ? Mehrst : Zusch;
}

const SimpleCalcGroupInput& SimpleCalcSettings::Group(SimpleCalcGroup aGroup) const
{
    return aGroup == SimpleCalcGroup::Einst ? Einst : aGroup == SimpleCalcGroup::Mehrst ? Mehrst : Zusch;
}

namespace {

// The getters and setters of one input group in [CalcE].
struct IniGroupAccess {
    // Each getter and setter takes a flag: true selects formula 2, false formula 1. The 1 or 2 in
    // the field name is the step number.
    int (TVyn6ViewerIni::*PlusMinus1)(bool) const;
    void (TVyn6ViewerIni::*SetPlusMinus1)(bool, int);
    int (TVyn6ViewerIni::*ProzentKonst1)(bool) const;
    void (TVyn6ViewerIni::*SetProzentKonst1)(bool, int);
    double (TVyn6ViewerIni::*Wert1)(bool) const;
    void (TVyn6ViewerIni::*SetWert1)(bool, double);
    int (TVyn6ViewerIni::*PlusMinus2)(bool) const;
    void (TVyn6ViewerIni::*SetPlusMinus2)(bool, int);
    int (TVyn6ViewerIni::*ProzentKonst2)(bool) const;
    void (TVyn6ViewerIni::*SetProzentKonst2)(bool, int);
    double (TVyn6ViewerIni::*Wert2)(bool) const;
    void (TVyn6ViewerIni::*SetWert2)(bool, double);
    // The threshold takes no formula flag: each group has one threshold.
    double (TVyn6ViewerIni::*Schwelle)() const;
    void (TVyn6ViewerIni::*SetSchwelle)(double);
};

// Expands to the twelve step accessors of group G in the order of IniGroupAccess's fields, from
// GetCalcE_PlusMinus<G>1 to SetCalcE_Wert<G>2. The threshold pair follows by hand in each
// initializer.
#define LPL_CALCE_ACCESS(G)                                                                        \
    &TVyn6ViewerIni::GetCalcE_PlusMinus##G##1, &TVyn6ViewerIni::SetCalcE_PlusMinus##G##1,          \
        &TVyn6ViewerIni::GetCalcE_ProzentKonst##G##1, &TVyn6ViewerIni::SetCalcE_ProzentKonst##G##1, \
        &TVyn6ViewerIni::GetCalcE_Wert##G##1, &TVyn6ViewerIni::SetCalcE_Wert##G##1,                \
        &TVyn6ViewerIni::GetCalcE_PlusMinus##G##2, &TVyn6ViewerIni::SetCalcE_PlusMinus##G##2,      \
        &TVyn6ViewerIni::GetCalcE_ProzentKonst##G##2, &TVyn6ViewerIni::SetCalcE_ProzentKonst##G##2, \
        &TVyn6ViewerIni::GetCalcE_Wert##G##2, &TVyn6ViewerIni::SetCalcE_Wert##G##2

// The single-vision threshold lives under "PRSWMEHRST" (the settings'
// "Mehrst" property) and the multifocal one under "PRSWEINST".
const IniGroupAccess kEinst{LPL_CALCE_ACCESS(Einst),
                            &TVyn6ViewerIni::GetCalcE_PreisschwelleMehrstFormel2,
                            &TVyn6ViewerIni::SetCalcE_PreisschwelleMehrstFormel2};
const IniGroupAccess kMehrst{LPL_CALCE_ACCESS(Mehrst),
                             &TVyn6ViewerIni::GetCalcE_PreisschwelleEinstFormel2,
                             &TVyn6ViewerIni::SetCalcE_PreisschwelleEinstFormel2};
// The coating group's keys carry "Option" in their names.
const IniGroupAccess kZusch{LPL_CALCE_ACCESS(Option),
                            &TVyn6ViewerIni::GetCalcE_PreisschwelleOptionFormel2,
                            &TVyn6ViewerIni::SetCalcE_PreisschwelleOptionFormel2};
#undef LPL_CALCE_ACCESS

// The flag f2 picks the formula on both sides, so Step1 of formula 2 comes from PlusMinus1(true),
// ProzentKonst1(true) and Wert1(true).
void LoadGroup(const TVyn6ViewerIni& aIni, const IniGroupAccess& a, SimpleCalcGroupInput& aGroup)
{
    for (bool f2 : {false, true}) {
        SimpleCalcFormula& f = f2 ? aGroup.Formel2 : aGroup.Formel1;
        f.Step1 = {(aIni.*a.PlusMinus1)(f2), (aIni.*a.ProzentKonst1)(f2), (aIni.*a.Wert1)(f2)};
        f.Step2 = {(aIni.*a.PlusMinus2)(f2), (aIni.*a.ProzentKonst2)(f2), (aIni.*a.Wert2)(f2)};
    }
    aGroup.Preisschwelle = (aIni.*a.Schwelle)();
}

// Mirrors LoadGroup field for field: formula 1, then formula 2, then the threshold.
void SaveGroup(TVyn6ViewerIni& aIni, const IniGroupAccess& a, const SimpleCalcGroupInput& aGroup)
{
    for (bool f2 : {false, true}) {
        const SimpleCalcFormula& f = f2 ? aGroup.Formel2 : aGroup.Formel1;
        (aIni.*a.SetPlusMinus1)(f2, f.Step1.PlusMinus);
        (aIni.*a.SetProzentKonst1)(f2, f.Step1.ProzentKonst);
        (aIni.*a.SetWert1)(f2, f.Step1.Wert);
        (aIni.*a.SetPlusMinus2)(f2, f.Step2.PlusMinus);
        (aIni.*a.SetProzentKonst2)(f2, f.Step2.ProzentKonst);
        (aIni.*a.SetWert2)(f2, f.Step2.Wert);
    }
    (aIni.*a.SetSchwelle)(aGroup.Preisschwelle);
}

} // namespace

// Bonus, skonto, source and rounding are taken as stored, with no range check. ShowSettings and
// ApplySimpleCalculation each handle codes out of range.
SimpleCalcSettings SimpleCalcSettings::Load(const TVyn6ViewerIni& aIni)
{
    SimpleCalcSettings s;
    s.Bonus = aIni.GetCalcE_Bonus();
    s.Skonto = aIni.GetCalcE_Skonto();
    s.KalkGrundlage = aIni.GetCalcE_KalkGrundlage();
    s.Runden = aIni.GetCalcE_Runden();
    LoadGroup(aIni, kEinst, s.Einst);
    LoadGroup(aIni, kMehrst, s.Mehrst);
    LoadGroup(aIni, kZusch, s.Zusch);
    return s;
}

void SimpleCalcSettings::Save(TVyn6ViewerIni& aIni) const
{
    aIni.SetCalcE_Bonus(Bonus);
    aIni.SetCalcE_Skonto(Skonto);
    aIni.SetCalcE_KalkGrundlage(KalkGrundlage);
    aIni.SetCalcE_Runden(Runden);
    SaveGroup(aIni, kEinst, Einst);
    SaveGroup(aIni, kMehrst, Mehrst);
    SaveGroup(aIni, kZusch, Zusch);
}

// A default-constructed object has source 1, no rounding and every step at plus 0 percent. Only
// the three thresholds are copied into it before it replaces *this.
void SimpleCalcSettings::SetStandardValues()
{
    SimpleCalcSettings lStandard;
    lStandard.Einst.Preisschwelle = Einst.Preisschwelle;
    lStandard.Mehrst.Preisschwelle = Mehrst.Preisschwelle;
    lStandard.Zusch.Preisschwelle = Zusch.Preisschwelle;
    *this = lStandard;
}

// aType is left untouched for any code outside 0 to 3, so callers preset it.
bool SimpleCalcSourceType(int aKalkGrundlage, Tvyn6PreisFeldTyp& aType)
{
    switch (aKalkGrundlage) {
    case 0:
        aType = pftListenEk;
        return true;
    case 1:
        aType = pftEmpfVk;
        return true;
    case 2:
        aType = pftBonusEk;
        return true;
    case 3:
        aType = pftEmpfVkVers;
        return true;
    default:
        return false;
    }
}

QString SimpleCalcHint(const SimpleCalcSettings& aSettings)
{
    // The hint applies only to a purchase-price source (0 list, 2 bonus). For a retail source or
    // an unknown code it is empty.
    if (aSettings.KalkGrundlage != 0 && aSettings.KalkGrundlage != 2)
        return QString();
    // A group is named only when all four of its steps are neutral, that is, when both formulas
    // pass the source price through unchanged.
    auto lNeutral = [](const SimpleCalcGroupInput& g) {
        return SimpleCalcStepIsNeutral(g.Formel1.Step1) && SimpleCalcStepIsNeutral(g.Formel1.Step2)
               && SimpleCalcStepIsNeutral(g.Formel2.Step1) && SimpleCalcStepIsNeutral(g.Formel2.Step2);
    };
    QStringList lNames;
    if (lNeutral(aSettings.Einst))
        lNames.append(QStringLiteral("Einstärken"));
    if (lNeutral(aSettings.Mehrst))
        lNames.append(QStringLiteral("Mehrstärken"));
    if (lNeutral(aSettings.Zusch))
        lNames.append(QStringLiteral("Zuschläge"));
    if (lNames.isEmpty())
        return QString();
    // Example: with Einst and Zusch neutral, "Einstärken, Zuschläge" stands between the two fixed
    // lines, which are separated by CR LF.
    return QStringLiteral("Das Ergebnis für den Verkaufspreis der Formeln\r\n")
           + lNames.join(QStringLiteral(", "))
           + QStringLiteral("\r\nergibt den EK-Preis als Ergebnis");
}

QString SimpleCalcFormelTitel(int aFormel, const QString& aSourceCaption, double aThreshold,
                              const NumberFormat& aFormat)
{
    // Formula 1 always starts at 0, and formula 2 always ends at 9999.99. Formula 2 starts one
    // cent above the threshold: a threshold of 50 gives "von 50.01" in the chosen format.
    if (aFormel == 1)
        return QStringLiteral("Formel 1 (") + aSourceCaption + QStringLiteral(" von ") + aFormat.Format(0, 2)
               + QStringLiteral(" EUR bis ") + aFormat.Format(aThreshold, 2) + QStringLiteral(" EUR)");
    return QStringLiteral("Formel 2 (") + aSourceCaption + QStringLiteral(" von ")
           + aFormat.Format(aThreshold + 0.01, 2) + QStringLiteral(" EUR bis ") + aFormat.Format(9999.99, 2)
           + QStringLiteral(" EUR)");
}

namespace {

// Two ranges: formula 1 up to the threshold, formula 2 from the next cent
// to 10000.
void AddFormulaPair(Tvyn6DataFormelGruppe& aGroup, const SimpleCalcFormula& aFormel1,
                    const SimpleCalcFormula& aFormel2, double aThreshold, Tvyn6FormelRundenTyp aRunden)
{
    // Each range gets four operations in step order, so a price p becomes (p x m1 + c1) x m2 + c2.
    // Example: plus 10 percent then plus 5 constant on 100 gives 100 x 1.1 + 0 = 110, then 110 x 1
    // + 5 = 115.
    auto lRange = [&](double aFrom, double aTo, const SimpleCalcFormula& f) {
        const StepFactors s1 = SimpleCalcStepFactors(f.Step1);
        const StepFactors s2 = SimpleCalcStepFactors(f.Step2);
        AddRange(aGroup, aFrom, aTo,
                 {{ftMalWert, s1.Multiplier},
                  {ftPlusWert, s1.Constant},
                  {ftMalWert, s2.Multiplier},
                  {ftPlusWert, s2.Constant}},
                 aRunden);
    };
    lRange(0, aThreshold, aFormel1);
    // Formula 2 starts one cent above the threshold, the same amount SimpleCalcFormelTitel shows
    // in its title.
    lRange(aThreshold + 0.01, 10000, aFormel2);
}

// Copies one of the two formulas of a deviating object into the form AddFormulaPair takes.
// aFormel2 selects the Formel2 fields.
SimpleCalcFormula DeviatingFormula(const TErweiterteKalkulationFormelObject& o, bool aFormel2)
{
    if (!aFormel2)
        return {{o.Formel1PlusMinus1, o.Formel1ProzentKonstante1, o.Formel1Wert1},
                {o.Formel1PlusMinus2, o.Formel1ProzentKonstante2, o.Formel1Wert2}};
    return {{o.Formel2PlusMinus1, o.Formel2ProzentKonstante1, o.Formel2Wert1},
            {o.Formel2PlusMinus2, o.Formel2ProzentKonstante2, o.Formel2Wert2}};
}

} // namespace

// Returns only the refusal messages; the four standard groups are written whatever the settings
// hold.
QStringList ApplySimpleCalculation(CalculationCatalogue aCatalogue, const SimpleCalcSettings& aSettings,
                                   const TErweiterteKalkulationFormelList& aGlaeser,
                                   const TErweiterteKalkulationFormelList& aBeschichtungen)
{
    // Both designations are looked up or created before anything is cleared. lKalkVk is needed to
    // clear the fixed prices, as the target of the standard groups and for every deviating
    // assignment.
    const int lBonusEk = aCatalogue.ensureDesignation(pftBonusEk, QStringLiteral("BonusEK"));
    const int lKalkVk = aCatalogue.ensureDesignation(pftKalkVK, QStringLiteral("VkKalk"));

    // The standard groups below are tied to focal kinds and coating types, so explicit assignments
    // come back only for active deviating formulas.
    aCatalogue.removeAllGroups();
    aCatalogue.clearFixedPrices(lKalkVk);
    aCatalogue.clearLensAssignments();
    aCatalogue.clearCoatingAssignments();

    Tvyn6PreisFeldTyp lSourceType = pftListenEk;
    // For an unknown source code the three standard groups get source id 0.
    const int lSource =
        SimpleCalcSourceType(aSettings.KalkGrundlage, lSourceType) ? aCatalogue.designationId(lSourceType) : 0;
    const Tvyn6FormelRundenTyp lRunden = RundenTypFromCode(aSettings.Runden);

    // Single-vision lenses only. The next group takes the bifocal, trifocal, progressive and
    // office kinds.
    Tvyn6DataFormelGruppe* lEinst = &aCatalogue.addGroup(QStringLiteral("KalkVKEinst"), lSource, lKalkVk);
    AssignFocalKinds(*lEinst, {emEinstaerken});
    AddFormulaPair(*lEinst, aSettings.Einst.Formel1, aSettings.Einst.Formel2, aSettings.Einst.Preisschwelle,
                   lRunden);

    Tvyn6DataFormelGruppe* lMehr = &aCatalogue.addGroup(QStringLiteral("KalkVKMehr"), lSource, lKalkVk);
    AssignFocalKinds(*lMehr, {emBifo, emTrifo, emGleitsicht, emOffice});
    AddFormulaPair(*lMehr, aSettings.Mehrst.Formel1, aSettings.Mehrst.Formel2,
                   aSettings.Mehrst.Preisschwelle, lRunden);

    Tvyn6DataFormelGruppe* lZusch = &aCatalogue.addGroup(QStringLiteral("Zuschläge"), lSource, lKalkVk);
    AssignAllCoatingTypes(*lZusch);
    AddFormulaPair(*lZusch, aSettings.Zusch.Formel1, aSettings.Zusch.Formel2, aSettings.Zusch.Preisschwelle,
                   lRunden);

    // The bonus group reads the list purchase price whatever source was chosen, and it writes the
    // bonus purchase price. Example: bonus 10 and skonto 2 give the factors 0.9 and 0.98, so 100
    // becomes 88.2, unrounded.
    Tvyn6DataFormelGruppe* lBonus =
        &aCatalogue.addGroup(QStringLiteral("Bonus-EK"), aCatalogue.designationId(pftListenEk), lBonusEk);
    lBonus->SetBonusfaehigBeruecksichtigen(true);
    AssignAllCoatingTypes(*lBonus);
    AssignAllFocalKinds(*lBonus);
    AddOpenRange(*lBonus,
                 {{ftMalWert, (100 - aSettings.Bonus) / 100}, {ftMalWert, (100 - aSettings.Skonto) / 100}},
                 fru000);

    // Deviating formulas: lenses first, then coatings.
    QStringList lRefused;
    // Lens codes are matched trimmed and upper-cased. One code can stand for several lenses, and
    // each of them gets the deviating group.
    QHash<QString, QList<int>> lLensesByCode;
    for (const CalculationLens& lLens : aCatalogue.lenses())
        lLensesByCode[lLens.Code.trimmed().toUpper()].append(lLens.Index);
    // Lenses come before coatings, and each list keeps its stored order. Every active object adds
    // a group of its own.
    for (const auto* lList : {&aGlaeser, &aBeschichtungen}) {
        for (const auto& o : *lList) {
            if (!o->SonderkalkulationVerwenden)
                continue;
            Tvyn6PreisFeldTyp lType = pftListenEk;
            // Only sources 0 to 2 pass. Code 3 is valid for SimpleCalcSourceType but is refused
            // here, and that object is reported and keeps the standard calculation.
            if (o->KalkGrundlage < 0 || o->KalkGrundlage > 2 || !SimpleCalcSourceType(o->KalkGrundlage, lType)) {
                lRefused.append((o->IsBeschichtung ? QStringLiteral("Beschichtung ") : QStringLiteral("Glas "))
                                + o->EdvCode
                                + QStringLiteral(": die abweichende Kalkulation hat keine gültige "
                                                 "Kalkulationsgrundlage (")
                                + QString::number(o->KalkGrundlage)
                                + QStringLiteral(") und wird nicht angewendet; es gilt die "
                                                 "Standardkalkulation."));
                continue;
            }
            // The deviating group gets no target designation (0). The assignment below is what
            // ties it to the calculated selling price.
            Tvyn6DataFormelGruppe* lGroup =
                &aCatalogue.addGroup(QStringLiteral("Abweichende Kalkulation ") + o->EdvCode,
                         aCatalogue.designationId(lType), 0);
            AddFormulaPair(*lGroup, DeviatingFormula(*o, false), DeviatingFormula(*o, true),
                           o->PreisschwelleFormel2, lRunden);
            if (o->IsBeschichtung) {
                // Coatings are assigned by their code as given, without the trimming and
                // upper-casing used for lenses.
                aCatalogue.assignCoatingFormula(o->EdvCode, lKalkVk, lGroup->Id());
            } else {
                // A code that matches no lens gives an empty list, so the group is added but
                // assigned to nothing.
                for (int lLens : lLensesByCode.value(o->EdvCode.trimmed().toUpper()))
                    aCatalogue.assignLensFormula(lLens, lKalkVk, lGroup->Id());
            }
        }
    }
    return lRefused;
}
