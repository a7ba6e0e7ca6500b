/*
 * Reads and writes the Swiss calculation settings in the viewer ini, derives from them the price
 * factors, builds the catalogue's formula groups, and traces one price step by step for display.
 * SwissCalcSettings carries the percentages, the per-level minutes, hourly rates and surcharges;
 * FS, FR, FNO and FNE fold these into factors on the purchase price, and Service and Plus into a
 * per-level amount. ApplySwissCalculation clears all groups and lens assignments and rebuilds them
 * from these values: 24 lens groups, one coating group per level, and an EK group.
 * SwissWorkedExample computes the same material, fitting and consulting amounts row by row, so its
 * result can be checked against the group formulas.
 */
#include "calculation/swiss_calculation.h"

#include "base/conversions.h"
#include "base/number_format.h"
#include "calculation/formeltool_texts.h"
#include "calculation/group_writer.h"
#include "calculation/simple_calculation.h"
#include "pricing/formula_groups.h"
#include "settings/viewer_ini.h"

#include <cmath>
#include <vector>

using namespace calculation;

// Each three-element array holds levels 0, 1 and 2, in that order.
SwissCalcSettings SwissCalcSettings::Load(const TVyn6ViewerIni& aIni)
{
    SwissCalcSettings s;
    s.Bonus = aIni.GetCalcCh_Bonus();
    s.Index = aIni.GetCalcCh_Index();
    s.Risiko = aIni.GetCalcCh_Risiko();
    s.KkKommission = aIni.GetCalcCh_KkKommission();
    s.MwSt = aIni.GetCalcCh_MwSt();
    s.LogZuschlagBis15 = aIni.GetCalcCh_LogZuschlagNettoGlaeser1();
    s.LogZuschlagAb15 = aIni.GetCalcCh_LogZuschlagNettoGlaeser2();
    s.ZeitSvBeratung = {aIni.GetCalcCh_ZeitSvBeratungLevel0(), aIni.GetCalcCh_ZeitSvBeratungLevel1(),
                        aIni.GetCalcCh_ZeitSvBeratungLevel2()};
    s.ZeitSvMontage = {aIni.GetCalcCh_ZeitSvMontageLevel0(), aIni.GetCalcCh_ZeitSvMontageLevel1(),
                       aIni.GetCalcCh_ZeitSvMontageLevel2()};
    s.ZeitMfBeratung = {aIni.GetCalcCh_ZeitMfBeratungLevel0(), aIni.GetCalcCh_ZeitMfBeratungLevel1(),
                        aIni.GetCalcCh_ZeitMfBeratungLevel2()};
    s.ZeitMfMontage = {aIni.GetCalcCh_ZeitMfMontageLevel0(), aIni.GetCalcCh_ZeitMfMontageLevel1(),
                       aIni.GetCalcCh_ZeitMfMontageLevel2()};
    s.Psk = {aIni.GetCalcCh_PskLevel0(), aIni.GetCalcCh_PskLevel1(), aIni.GetCalcCh_PskLevel2()};
    s.Aufschlag = {aIni.GetCalcCh_AufschlagLevel0(), aIni.GetCalcCh_AufschlagLevel1(),
                   aIni.GetCalcCh_AufschlagLevel2()};
    s.Runden = aIni.GetCalcCh_Runden();
    s.AktionsglasAbzueglichProzent = aIni.GetCalcCh_AktionsglasAbzueglichProzent();
    return s;
}

// Mirrors Load key by key: the two logistics surcharges go to the NettoGlaeser1 and NettoGlaeser2
// keys.
void SwissCalcSettings::Save(TVyn6ViewerIni& aIni) const
{
    aIni.SetCalcCh_Bonus(Bonus);
    aIni.SetCalcCh_Index(Index);
    aIni.SetCalcCh_Risiko(Risiko);
    aIni.SetCalcCh_KkKommission(KkKommission);
    aIni.SetCalcCh_MwSt(MwSt);
    aIni.SetCalcCh_LogZuschlagNettoGlaeser1(LogZuschlagBis15);
    aIni.SetCalcCh_LogZuschlagNettoGlaeser2(LogZuschlagAb15);
    aIni.SetCalcCh_ZeitSvBeratungLevel0(ZeitSvBeratung[0]);
    aIni.SetCalcCh_ZeitSvBeratungLevel1(ZeitSvBeratung[1]);
    aIni.SetCalcCh_ZeitSvBeratungLevel2(ZeitSvBeratung[2]);
    aIni.SetCalcCh_ZeitSvMontageLevel0(ZeitSvMontage[0]);
    aIni.SetCalcCh_ZeitSvMontageLevel1(ZeitSvMontage[1]);
    aIni.SetCalcCh_ZeitSvMontageLevel2(ZeitSvMontage[2]);
    aIni.SetCalcCh_ZeitMfBeratungLevel0(ZeitMfBeratung[0]);
    aIni.SetCalcCh_ZeitMfBeratungLevel1(ZeitMfBeratung[1]);
    aIni.SetCalcCh_ZeitMfBeratungLevel2(ZeitMfBeratung[2]);
    aIni.SetCalcCh_ZeitMfMontageLevel0(ZeitMfMontage[0]);
    aIni.SetCalcCh_ZeitMfMontageLevel1(ZeitMfMontage[1]);
    aIni.SetCalcCh_ZeitMfMontageLevel2(ZeitMfMontage[2]);
    aIni.SetCalcCh_PskLevel0(Psk[0]);
    aIni.SetCalcCh_PskLevel1(Psk[1]);
    aIni.SetCalcCh_PskLevel2(Psk[2]);
    aIni.SetCalcCh_AufschlagLevel0(Aufschlag[0]);
    aIni.SetCalcCh_AufschlagLevel1(Aufschlag[1]);
    aIni.SetCalcCh_AufschlagLevel2(Aufschlag[2]);
    aIni.SetCalcCh_Runden(Runden);
    aIni.SetCalcCh_AktionsglasAbzueglichProzent(AktionsglasAbzueglichProzent);
}

// Builds a fresh object and copies it over this one, so every field not set here takes its
// default-constructed value.
void SwissCalcSettings::SetStandardValues(double aBonus)
{
    SwissCalcSettings s;
    s.Bonus = aBonus;
    s.Index = 2;
    s.Risiko = 10;
    s.KkKommission = 1;
    s.MwSt = 7.6;
    s.LogZuschlagBis15 = 10;
    s.LogZuschlagAb15 = 20;
    s.ZeitSvBeratung = {8, 5, 10};
    s.ZeitSvMontage = {12, 10, 15};
    s.ZeitMfBeratung = {13, 5, 20};
    s.ZeitMfMontage = {15, 10, 20};
    s.Psk = {105, 90, 115};
    s.Aufschlag = {0, 0, 0};
    s.Runden = 3;
    // Keeps the current promotion percentage; it has to be read before the assignment below
    // overwrites this object.
    s.AktionsglasAbzueglichProzent = AktionsglasAbzueglichProzent;
    *this = s;
}

// Card commission and VAT as one factor, applied after the risk surcharge, as in the rows of the
// worked example.
double SwissCalcSettings::FS() const
{
    return (100 + KkKommission) / 100 * (100 + MwSt) / 100;
}

// The risk surcharge as a factor; Service applies it to fitting time only.
double SwissCalcSettings::FR() const
{
    return (100 + Risiko) / 100;
}

// Factor on the list purchase price of an ordinary lens: the index applies to the price less
// bonus, while the risk percentage is taken on the full price, then commission and VAT follow.
double SwissCalcSettings::FNO() const
{
    return (Index * (100 - Bonus) / 100 + Risiko / 100) * FS();
}

// Factor for a net lens, applied to the purchase price after the logistics surcharge: no bonus,
// and index and risk both on that amount.
double SwissCalcSettings::FNE() const
{
    return (Index + Risiko / 100) * FS();
}

// aLevel indexes the three-entry array directly, so it has to be 0, 1 or 2.
int SwissCalcSettings::Beratung(int aLevel, bool aMf) const
{
    return (aMf ? ZeitMfBeratung : ZeitSvBeratung)[size_t(aLevel)];
}

int SwissCalcSettings::Montage(int aLevel, bool aMf) const
{
    return (aMf ? ZeitMfMontage : ZeitSvMontage)[size_t(aLevel)];
}

// Fitting minutes get risk, commission and VAT; consulting minutes get only commission and VAT,
// matching the worked example.
double SwissCalcSettings::Service(int aLevel, bool aMf) const
{
    const double lPsk = Psk[size_t(aLevel)];
    return Montage(aLevel, aMf) / 60.0 * lPsk * FR() * FS() + Beratung(aLevel, aMf) / 60.0 * lPsk * FS();
}

// The fixed amount each lens formula adds after its material factor.
double SwissCalcSettings::Plus(int aLevel, bool aMf) const
{
    return Aufschlag[size_t(aLevel)] + Service(aLevel, aMf);
}

// Multiplier for promotion lenses; it is exactly 1 when the percentage is 0, which
// ApplySwissCalculation tests for.
double SwissCalcSettings::Aktionsfaktor() const
{
    return (100 - AktionsglasAbzueglichProzent) / 100;
}

namespace {

struct LensInfo {
    // Used as the lens key for assignLensFormula.
    int Lens;  // index in the catalogue's lens list
    bool Sv;  // "Einstärken"; every other focal kind counts as multifocal
    // Eco lenses are the net lenses: the assignment loop matches this flag against the net pass.
    bool Eco;
    // True when the lens code, trimmed and upper-cased, is in the promotion list.
    bool Aktion;
};

// The net lenses' two ranges of the purchase price.
constexpr double kNetFirstTo = 15;
// Start of the second purchase-price range of net lenses; the first ends at 15.
constexpr double kNetSecondFrom = 15.005;
constexpr double kNetSecondTo = 9999;

} // namespace

// Designations are ensured before the groups are cleared, so the level and bonus IDs used below
// exist.
void ApplySwissCalculation(CalculationCatalogue aCatalogue, const SwissCalcSettings& aSettings,
                           const QStringList& aAktionsEdvCodes)
{
    // Level 0 prices into the ordinary selling-price kind, levels 1 and 2 into their own Swiss
    // kinds.
    const int lLevelIds[3] = {aCatalogue.ensureDesignation(pftKalkVK, QStringLiteral("chVkLevel0")),
                              aCatalogue.ensureDesignation(pftKalkVkChLevel1, QStringLiteral("chVkLevel1")),
                              aCatalogue.ensureDesignation(pftKalkVkChLevel2, QStringLiteral("chVkLevel2"))};
    const int lBonusEk = aCatalogue.ensureDesignation(pftBonusEk, QStringLiteral("BonusEK"));
    // Every group starts from the list purchase price; this designation is looked up, not created.
    const int lListenEk = aCatalogue.designationId(pftListenEk);

    aCatalogue.removeAllGroups();
    aCatalogue.clearLensAssignments();

    const double lFNO = aSettings.FNO();
    const double lFNE = aSettings.FNE();
    // The rounding code is converted once and shared by all lens and coating groups.
    const Tvyn6FormelRundenTyp lRunden = RundenTypFromCode(aSettings.Runden);

    // The lenses once, in list order.
    QSet<QString> lAktion;
    // Codes are normalised the same way as lens codes below, so matching ignores case and
    // surrounding blanks.
    for (const QString& c : aAktionsEdvCodes)
        lAktion.insert(c.trimmed().toUpper());
    std::vector<LensInfo> lLenses;
    const QList<CalculationLens> lList = aCatalogue.lenses();
    lLenses.reserve(size_t(lList.size()));
    for (const CalculationLens& g : lList)
        lLenses.push_back({g.Index, g.Focal == emEinstaerken, g.MarkeEco == mgEco,
                           lAktion.contains(g.Code.trimmed().toUpper())});

    // The nesting fixes the group order: net flag, then focal class, then level, then "-KA" before
    // "-AK". Example name: level 1, multifocal, net, with promotion gives "L1-MF-NE-AK".
    for (bool lNet : {false, true}) {
        for (bool lMf : {false, true}) {
            for (int lLevel = 0; lLevel < 3; ++lLevel) {
                const QString lBase = QStringLiteral("L%1-%2-%3")
                                          .arg(lLevel)
                                          .arg(lMf ? QStringLiteral("MF") : QStringLiteral("SV"),
                                               lNet ? QStringLiteral("NE") : QStringLiteral("NO"));
                const double lPlus = aSettings.Plus(lLevel, lMf);
                for (bool lAk : {false, true}) {
                    // The "-KA" group always uses factor 1; the "-AK" group uses the promotion
                    // factor.
                    const double a = lAk ? aSettings.Aktionsfaktor() : 1.0;
                    const bool lNoPromotion = std::abs(a - 1) < 1e-11;
                    Tvyn6DataFormelGruppe* lGroup =
                        &aCatalogue.addGroup(lBase + (lAk ? QStringLiteral("-AK") : QStringLiteral("-KA")),
                                 lListenEk, lLevelIds[lLevel]);
                    if (lMf)
                        AssignFocalKinds(*lGroup, {emBifo, emTrifo, emGleitsicht, emOffice});
                    else
                        AssignFocalKinds(*lGroup, {emEinstaerken});
                    // The logistics surcharge is added before the net factor because FNE applies
                    // to the surcharged price; ordinary lenses use one open range with FNO.
                    if (lNet) {
                        AddRange(*lGroup, 0, kNetFirstTo,
                                 {{ftPlusWert, aSettings.LogZuschlagBis15},
                                  {ftMalWert, lFNE},
                                  {ftPlusWert, lPlus},
                                  {ftMalWert, a}},
                                 lRunden);
                        AddRange(*lGroup, kNetSecondFrom, kNetSecondTo,
                                 {{ftPlusWert, aSettings.LogZuschlagAb15},
                                  {ftMalWert, lFNE},
                                  {ftPlusWert, lPlus},
                                  {ftMalWert, a}},
                                 lRunden);
                    } else {
                        AddOpenRange(*lGroup, {{ftMalWert, lFNO}, {ftPlusWert, lPlus}, {ftMalWert, a}},
                                     lRunden);
                    }
                    // Net lenses without promotion go to a group without
                    // promotion factor, promotion lenses (net or not) to a
                    // group with one; the others are priced by the
                    // automatic assignment (the "-KA" groups come first).
                    // At 0 % promotion every "-AK" group equals its "-KA"
                    // group: net lenses without promotion end up in the
                    // "-AK" group (assigned last), and promotion lenses are
                    // priced as ordinary lenses.
                    for (const LensInfo& l : lLenses) {
                        // Skips lenses of the other focal class (a single-vision lens in a
                        // multifocal pass) and lenses whose net status differs from this pass.
                        if (l.Sv == lMf || l.Eco != lNet)
                            continue;
                        // With 10 % promotion: a "-KA" group takes net lenses without promotion,
                        // an "-AK" group takes promotion lenses; ordinary non-promotion lenses are
                        // assigned to neither.
                        if (l.Aktion ? !lNoPromotion : (lNet && lNoPromotion))
                            aCatalogue.assignLensFormula(l.Lens, lLevelIds[lLevel], lGroup->Id());
                    }
                }
            }
        }
    }

    // Coatings get only the net factor on the list purchase price, without the level's service
    // amount.
    for (int lLevel = 0; lLevel < 3; ++lLevel) {
        Tvyn6DataFormelGruppe* lGroup = &aCatalogue.addGroup(
            QStringLiteral("Beschichtung Level %1").arg(lLevel), lListenEk, lLevelIds[lLevel]);
        AssignAllCoatingTypes(*lGroup);
        AddOpenRange(*lGroup, {{ftMalWert, lFNE}}, lRunden);
    }

    // Writes the purchase price less bonus to the bonus designation for every coating type and
    // focal kind, with rounding code fru000.
    Tvyn6DataFormelGruppe* lEk = &aCatalogue.addGroup(QStringLiteral("EK"), lListenEk, lBonusEk);
    AssignAllCoatingTypes(*lEk);
    AssignAllFocalKinds(*lEk);
    AddOpenRange(*lEk, {{ftMalWert, (100 - aSettings.Bonus) / 100}}, fru000);
}

namespace {

// Amounts in the captions as the user reads them.
QString Amount(double aValue)
{
    // Two decimals in the display number format.
    return NumberFormat::Display().Format(aValue, 2);
}

QString Percent(double aValue)
{
    return Amount(aValue) + QStringLiteral(" %");
}

// Codes 3, 2 and 1 show the rounding step; any other code shows the no-rounding text.
QString RoundingCaption(int aRunden)
{
    switch (aRunden) {
    case 3:
        return NumberFormat::Display().Format(1.00, 2);
    case 2:
        return NumberFormat::Display().Format(0.50, 2);
    case 1:
        return NumberFormat::Display().Format(0.10, 2);
    default:
        return FormeltoolText(TkvLanguageItems_Formeltool::vyn6Vl_KALKCH_Nichtrunden);
    }
}

} // namespace

// Rows carry a caption, the running amount and a total flag; the x fields keep each subtotal for
// the caller.
SwissExample SwissWorkedExample(const SwissCalcSettings& s, double aEk, int aLevel, bool aMf,
                                bool aNettoglas)
{
    using FT = TkvLanguageItems_Formeltool;
    SwissExample x;
    auto lRow = [&x](const QString& aCaption, double aValue, bool aTotal = false) {
        x.Rows.push_back({aCaption, aValue, aTotal});
    };
    const QString lPlus = QStringLiteral("+ ");
    const QString lVon = u' ' + FormeltoolText(FT::vyn6Vl_KALKCH_Von) + u' ';
    const QString lRisiko = lPlus + FormeltoolText(FT::vyn6Vl_KALKCH_Risikozuschlag) + u' ' + Percent(s.Risiko);
    const QString lKk =
        lPlus + FormeltoolText(FT::vyn6Vl_KALKCH_Kreditkartenkommission) + u' ' + Percent(s.KkKommission);
    const QString lMwSt = lPlus + FormeltoolText(FT::vyn6Vl_KALKCH_MwSt) + u' ' + Percent(s.MwSt);
    // The level's hourly rate, shared by fitting and consulting.
    const double lPsk = s.Psk[size_t(aLevel)];

    // Material: the purchase price less bonus, or with the logistics
    // surcharge of a net lens; times the index; plus risk, card commission
    // and VAT.
    lRow(FormeltoolText(FT::vyn6Ft_112_LabRechenBeispielListenEK), aEk);
    // lBasis is the amount the risk percentage is taken on: the purchase price, or for a net lens
    // that price plus the logistics surcharge.
    double lBasis = aEk;
    double m = 0;
    if (aNettoglas) {
        // With the standard values a purchase price of 15 adds 10, one of 15.01 adds 20.
        x.Logistikzuschlag = aEk <= 15 ? s.LogZuschlagBis15 : s.LogZuschlagAb15;
        lBasis = aEk + x.Logistikzuschlag;
        m = lBasis;
        lRow(lPlus + FormeltoolText(FT::vyn6Vl_KALKCH_Logistikzuschlag) + u' ' + Amount(x.Logistikzuschlag), m);
    } else {
        m = aEk - s.Bonus * aEk / 100;
        lRow(QStringLiteral("- ") + FormeltoolText(FT::vyn6Vl_KALKCH_Bonus) + u' ' + Percent(s.Bonus), m);
    }
    m *= s.Index;
    lRow(QStringLiteral("x ") + FormeltoolText(FT::vyn6Vl_KALKCH_Index) + u' ' + Amount(s.Index), m);
    // Risk is added on lBasis, not on the indexed amount, matching the Risiko / 100 term in FNO
    // and FNE.
    m += s.Risiko * lBasis / 100;
    lRow(lRisiko + lVon + Amount(lBasis), m);
    // Commission and then VAT are each taken on the running amount, so they compound as in FS.
    m += s.KkKommission * m / 100;
    lRow(lKk, m);
    m += s.MwSt * m / 100;
    lRow(lMwSt, m);
    x.Materialkosten = m;
    lRow(FormeltoolText(FT::vyn6Vl_KALKCH_Materialkosten), m, true);

    // Fitting: minutes at the hourly rate, plus risk, card commission, VAT.
    const QString lZeitPsk = FormeltoolText(FT::vyn6Vl_KALKCH_ZeitPSKCHF);
    auto lTime = [&](int aMinutes) {
        return lZeitPsk + QStringLiteral(" (%1 / 60 x %2)").arg(aMinutes).arg(Amount(lPsk));
    };
    // With the standard values at level 0 single vision: 105 × 12 / 60 = 21, then 10 % risk gives
    // 23.1.
    double f = lPsk * s.Montage(aLevel, aMf) / 60;
    lRow(lTime(s.Montage(aLevel, aMf)), f);
    f += s.Risiko * f / 100;
    lRow(lRisiko, f);
    f += s.KkKommission * f / 100;
    lRow(lKk, f);
    f += s.MwSt * f / 100;
    lRow(lMwSt, f);
    x.Montagekosten = f;
    lRow(FormeltoolText(FT::vyn6Vl_KALKCH_Montagekosten), f, true);

    // Consulting: minutes at the hourly rate, plus card commission and VAT.
    double c = lPsk * s.Beratung(aLevel, aMf) / 60;
    lRow(lTime(s.Beratung(aLevel, aMf)), c);
    c += s.KkKommission * c / 100;
    lRow(lKk, c);
    c += s.MwSt * c / 100;
    lRow(lMwSt, c);
    x.Beratungskosten = c;
    lRow(FormeltoolText(FT::vyn6Vl_KALKCH_Beratungskosten), c, true);

    x.Aufschlag = s.Aufschlag[size_t(aLevel)];
    lRow(FormeltoolText(FT::vyn6Vl_KALKCH_Aufschlag), x.Aufschlag, true);

    // Summed unrounded; the promotion price applies its factor to this unrounded sum before
    // rounding, not to the rounded price.
    x.Summe = x.Aufschlag + m + f + c;
    const Tvyn6FormelRundenTyp r = RundenTypFromCode(s.Runden);
    x.Verkaufspreis = RoundPriceByType(r, x.Summe, 0, 0);
    x.VerkaufspreisAktion = RoundPriceByType(r, x.Summe * s.Aktionsfaktor(), 0, 0);
    lRow(FormeltoolText(FT::vyn6Vl_KALKCH_Verkaufspreis) + QStringLiteral(" (") + RoundingCaption(s.Runden)
             + u')',
         x.Verkaufspreis, true);
    lRow(FormeltoolText(FT::vyn6Vl_KALKCH_VerkaufspreisAktionsglas) + QStringLiteral(" (- ")
             + Percent(s.AktionsglasAbzueglichProzent) + u')',
         x.VerkaufspreisAktion, true);
    return x;
}
