/*
 * Free functions behind the coating formula page. They list the coatings bound to a formula,
 * collect the price keys of given coating codes, and build grid rows holding the purchase,
 * imported, recommended, bonus and base prices. They also compute the market price by the
 * formula's price source, scale the chart, and change which formula or fixed price each key uses.
 * Coatings are found through a CalculationCatalogue built on the model's data object, so without
 * that object lookups give null and the grid stays empty. Per-key settings records come from
 * AddXmlGlaspreislistenZuschlagsformelEingeschaften and are then overwritten.
 */
#include "calculation/formula_tool/coating_formula_logic.h"
#include "base/number_format.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "calculation/formula_tool/lens_formula_logic.h"
#include "catalogue_types/code_tables.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/formel_simple.h"
#include "pricing/formel_simple_formulas.h"
#include "pricing/formel_simple_settings.h"
#include "pricing/price_cell_view.h"

#include <cmath>

using namespace Qt::StringLiterals;

// Fixed id of the formula that AssignAllCoatingsToUvp finds or creates.
QString CoatingUvpFormelId()
{
    return u"34B4ED3BDF2841ACB32CD92653B590A6"_s;
}

// Two decimals in the display number format.
QString PriceText(double aValue)
{
    return NumberFormat::Display().Format(aValue, 2);
}

namespace {

// The material filter used for listing coatings here and for the example names on the multiplier
// page.
const Tvyn6MaterialSet kFourMaterials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};

// Builds a catalogue on each call. The result is null when the model has no data object or the
// code is unknown.
CoatingPricingView* CoatingByCode(const TVyn6FormelSimple& aModel, const QString& aCode)
{
    Tvyn6Dataobject* lRoot = aModel.Vyn6Dataobject();
    return lRoot != nullptr ? CalculationCatalogue(*lRoot).coatingPriceView(aCode) : nullptr;
}

// The price of the key's row of a designation; 0 without the row. Nothing is made.
double KeyPrice(CoatingPricingView& aCoating, const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey, int aId)
{
    // A designation id of 0 means the price type does not exist, so no cell is looked up.
    if (aId == 0)
        return 0;
    CoatingPriceCellView* lCell = aCoating.GetBeschichtungspreis(QString(), aKey.Rm2PreisRm2Prop(), aId, false);
    return lCell != nullptr ? lCell->GetPreis() : 0;
}

} // namespace

// Coatings whose material set shares none of the four materials are dropped. Coatings without
// material info are kept with an empty Material.
QList<CoatingListEntry> FormulaCoatings(const TVyn6FormelSimple& aModel, const QString& aFormelId,
                                        const QString& aFilter)
{
    QList<CoatingPricingView*> lCoatings;
    aModel.ZuschlagsformelEingeschaftenliste()->FillBeschichtungSimpleList(lCoatings, aFormelId, aFilter,
                                                                          kFourMaterials);
    QList<CoatingListEntry> lResult;
    for (CoatingPricingView* lView : lCoatings) {
        CoatingListEntry lEntry;
        lEntry.EdvCode = lView->GetEDVCode(1);
        lEntry.Bezeichnung = lView->GetBezeichnung(1, blkLang);
        if (const auto lMaterials = CalculationCatalogue::coatingMaterials(*lView)) {
            if ((lMaterials->Materials & kFourMaterials).IsEmpty())
                continue;
            lEntry.Material = lMaterials->Text;
        }
        lResult.append(lEntry);
    }
    return lResult;
}

// Keys of all codes are collected into one list; unknown codes add nothing.
Tvyn6DataBeschichtungspreisKombinationen CoatingPriceKeys(const TVyn6FormelSimple& aModel, const QStringList& aCodes)
{
    Tvyn6DataBeschichtungspreisKombinationen lKeys;
    for (const QString& lCode : aCodes)
        if (const CoatingPricingView* lCoating = CoatingByCode(aModel, lCode))
            lCoating->FillPreiskombinationen(lKeys);
    return lKeys;
}

// Gives one row per key, with Keys and Rows appended together so index i of one matches index i of
// the other. Rows whose Ek() is 0 are left out unless aEk0Anzeigen is set. The base price column
// text is empty when aBasispreisVisible is false.
CoatingPriceGrid BuildCoatingPriceGrid(const TVyn6FormelSimple& aModel, const QStringList& aCodes,
                                       bool aBasispreisVisible, bool aEk0Anzeigen)
{
    CoatingPriceGrid lGrid;
    const Tvyn6Dataobject* lRoot = aModel.Vyn6Dataobject();
    if (lRoot == nullptr)
        return lGrid;
    const int lListenEk = PreisbezeichnungIdOfType(lRoot, pftListenEk);
    const int lImportiert = PreisbezeichnungIdOfType(lRoot, pftImportierterVK);
    const int lEmpf = PreisbezeichnungIdOfType(lRoot, pftEmpfVk);
    const double lBonusCh = aModel.FormelSimpleBasisdatenCH()->Werte().Bonus;
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& lKey : CoatingPriceKeys(aModel, aCodes)) {
        FrameFormelBeschichtungspreisPBDataRec lRow;
        lRow.LandCH = aModel.LandCh();
        double lEk = 0;
        if (CoatingPricingView* lCoating = CoatingByCode(aModel, lKey.RM2EdvCode)) {
            CoatingPriceCellView* lCell =
                lListenEk != 0 ? lCoating->GetBeschichtungspreis(QString(), lKey.Rm2PreisRm2Prop(), lListenEk, false)
                               : nullptr;
            if (lCell != nullptr) {
                Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec lRec;
                lCell->FillHkkbSimpleZuschlagEigenschaftenRec(lRec);
                lEk = lCell->GetPreis();
                aModel.HkkbSimple().GetHkkbSimplePreisBeschichtung(lEk, lRec, lRow.HkkbSimpleZuschlagDatarec);
            }
            lRow.ImportierterVK = KeyPrice(*lCoating, lKey, lImportiert);
            lRow.EmpfVK = KeyPrice(*lCoating, lKey, lEmpf);
            // Bonus-capable coatings lose the Swiss bonus percent: an EK of 80 with bonus 5 gives
            // 76.
            lRow.EkBonusCh = lCoating->Bonusfaehig() == bfJa ? lEk - lEk * lBonusCh / 100 : lEk;
        }
        // The cost-based record is cleared for a price of 0; the purchase
        // price stays what the row has.
        lRow.HkkbSimpleZuschlagDatarec.Ek = lEk;
        // The Swiss base price of the surcharge is computed from the list purchase price, which is
        // 0 when the key has no list price cell.
        lRow.VkCH = aModel.FormelSimpleBasisdatenCH()->CalcPreisZuschlag(lEk, true);
        if (!aEk0Anzeigen && lRow.Ek() == 0)
            continue;
        lRow.EKStr = PriceText(lRow.Ek());
        lRow.EKBonusStr = PriceText(lRow.EkBonus());
        lRow.HkkbMatHwlVkCHStr = aBasispreisVisible ? PriceText(lRow.HkkbMatHwlVkCh()) : QString();
        lGrid.Keys.append(lKey);
        lGrid.Rows.append(lRow);
    }
    return lGrid;
}

// Returns 0 without a formula. The formula's price source picks the row's column, the formula is
// applied to that value, and an unknown source throws EkvException.
double CoatingRowMarktPreis(const FrameFormelBeschichtungspreisPBDataRec& aRow, const TVyn6FormelSimpleMulKonst* aFormel)
{
    if (aFormel == nullptr)
        return 0;
    double lValue = 0;
    switch (aFormel->PreisQuelle()) {
    case pftListenEk:
        lValue = aRow.Ek();
        break;
    case pftEmpfVk:
        lValue = aRow.EmpfVK;
        break;
    case pftBonusEk:
        lValue = aRow.EkBonus();
        break;
    case pftImportierterVK:
        lValue = aRow.ImportierterVK;
        break;
    case pftEvynBasispreis:
        lValue = aRow.HkkbMatHwlVkCh();
        break;
    default:
        throw EkvException(
            u"TFrameFormelBeschichtungspreisPB.CalcMarktPreise -> Vyn6FormelSimpleMulKonst.PreisQuelle -> Ungültiger Wert"_s);
    }
    return aFormel->CalcPreis(lValue);
}

// The margin is the market price minus the bonus purchase price: 120 and 76 give 44.00.
void SetCoatingRowPriceTexts(FrameFormelBeschichtungspreisPBDataRec& aRow)
{
    aRow.MarktPreisStr = PriceText(aRow.MarktPreis);
    aRow.MargeStr = PriceText(aRow.MarktPreis - aRow.EkBonus());
}

// Rounds the largest price up to a multiple of 50, at least 50. A maximum of 101 gives 150. A
// maximum of 100 stays 100, because the small epsilon keeps exact multiples from moving up a step.
// A maximum of 0 gives 50.
double CoatingGrafikMaxPreis(const QList<FrameFormelBeschichtungspreisPBDataRec>& aRows)
{
    double lMax = 0;
    for (const FrameFormelBeschichtungspreisPBDataRec& lRow : aRows)
        lMax = std::max({lMax, lRow.Ek(), lRow.HkkbMatHwlVkCh(), lRow.MarktPreis});
    const double lScaled = std::ceil(lMax / 50 - 1e-9) * 50;
    return std::max(50.0, lScaled);
}

// Each header size is raised to at least 30.
QList<int> ClampedHeaderSizes(const QList<int>& aSizes)
{
    QList<int> lResult;
    for (int lSize : aSizes)
        lResult.append(std::max(30, lSize));
    return lResult;
}

// An empty formula id changes nothing and returns false. A fixed price stores aVk; a formula type
// stores VK 0.
bool SaveCoatingKey(TVyn6FormelSimple& aModel, const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey,
                    const QString& aFormelId, bool aFixpreis, double aVk)
{
    if (aFormelId.isEmpty())
        return false;
    TVyn6FormelSimpleZuschlagsformelEingeschaften* lSettings =
        aModel.ZuschlagsformelEingeschaftenliste()->AddXmlGlaspreislistenZuschlagsformelEingeschaften(aKey);
    lSettings->SetFormelId(aFormelId);
    lSettings->FormelTyp = aFixpreis ? ftFixpreis : ftFormel;
    lSettings->VK = aFixpreis ? aVk : 0;
    return true;
}

// Reports a fixed price only when the key has a settings record of type ftFixpreis; in every other
// case aVk is set to 0.
bool CoatingKeyFixpreis(const TVyn6FormelSimple& aModel, const Tvyn6DataBeschichtungspreisKombinationenRecord& aKey,
                        double& aVk)
{
    const TVyn6FormelSimpleZuschlagsformelEingeschaften* lSettings =
        aModel.ZuschlagsformelEingeschaftenliste()->ZuschlagsformelEingeschaftFromBeschichtungspreisKombinationen(aKey);
    aVk = lSettings != nullptr && lSettings->FormelTyp == ftFixpreis ? lSettings->VK : 0;
    return lSettings != nullptr && lSettings->FormelTyp == ftFixpreis;
}

// Returns false when no coating formula has that name. Every key gets the new id, and the result
// tells whether any key's stored id differed.
bool MoveCoatingsToFormula(TVyn6FormelSimple& aModel, const QStringList& aCodes, const QString& aFormelname)
{
    const QString lId = aModel.BeschichtungsFormeln()->FormelIdFromName(aFormelname);
    if (lId.isEmpty())
        return false;
    bool lChanged = false;
    for (const Tvyn6DataBeschichtungspreisKombinationenRecord& lKey : CoatingPriceKeys(aModel, aCodes)) {
        TVyn6FormelSimpleZuschlagsformelEingeschaften* lSettings =
            aModel.ZuschlagsformelEingeschaftenliste()->AddXmlGlaspreislistenZuschlagsformelEingeschaften(lKey);
        lChanged = lChanged || !SameFormelId(lSettings->StoredFormelId(), lId);
        lSettings->SetFormelId(lId);
    }
    return lChanged;
}

// Refuses an empty id, the standard coating formula and ids the coating list does not know.
bool DeleteCoatingFormula(TVyn6FormelSimple& aModel, const QString& aFormelId)
{
    if (aFormelId.isEmpty() || SameFormelId(aFormelId, StandardformelIdBeschichtung())
        || aModel.BeschichtungsFormeln()->FormelFromId(aFormelId) == nullptr)
        return false;
    aModel.BeschichtungsFormeln()->DeleteFormel(aFormelId);
    return true;
}

// A 0 percent raise does nothing and returns false.
bool RaiseAllCoatingFormulas(TVyn6FormelSimple& aModel, double aProzent)
{
    if (aProzent == 0)
        return false;
    aModel.BeschichtungsFormeln()->PauschalErhoehehn(aProzent);
    return true;
}

// An empty id is replaced by a new GUID string before the formula is added.
TVyn6FormelSimpleMulKonst* FindOrAddCoatingFormula(TVyn6FormelSimple& aModel, QString aFormelId, const QString& aName)
{
    if (aFormelId.isEmpty())
        aFormelId = NewGuidString();
    return aModel.BeschichtungsFormeln()->AddVyn6FormelSimpleMulKonst(aFormelId, aName, false);
}

// The VAT flag is read before the one-to-one reset and written back after it, so the existing VAT
// choice survives. Surcharges are assigned only when the model has a data object.
TVyn6FormelSimpleMulKonst* AssignAllCoatingsToUvp(TVyn6FormelSimple& aModel)
{
    TVyn6FormelSimpleMulKonst* lFormel = FindOrAddCoatingFormula(aModel, CoatingUvpFormelId(), u"UVP"_s);
    const bool lMwSt = lFormel->ZzglMwSt();
    SetFormulaOneToOne(*lFormel, pftEmpfVk);
    lFormel->SetZzglMwSt(lMwSt);
    if (aModel.Vyn6Dataobject() != nullptr)
        aModel.ZuschlagsformelEingeschaftenliste()->AllZuschlaegeEinerFormelZuweisen(lFormel->FormelId());
    return lFormel;
}

// Clears every per-key coating setting, then sets the standard coating formula one-to-one on the
// imported selling price. Returns null when the standard formula does not exist.
TVyn6FormelSimpleMulKonst* AllCoatingsStandardImportedVk1To1(TVyn6FormelSimple& aModel)
{
    aModel.ZuschlagsformelEingeschaftenliste()->Clear();
    TVyn6FormelSimpleMulKonst* lStandard = aModel.BeschichtungsFormeln()->FormelFromId(StandardformelIdBeschichtung());
    if (lStandard != nullptr)
        SetFormulaOneToOne(*lStandard, pftImportierterVK);
    return lStandard;
}
