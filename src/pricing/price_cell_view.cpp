/*
 * Prices lens and coating cells. GetPreis picks the stored price, the formula groups or the cell's
 * local formula by the cell's price source. While a cell is priced it sits on its root's recursion
 * list, which RecursionEntry fills and empties, so a formula that comes back to the same cell is
 * stopped. Lens cells derive their power band from the neighbouring flagged price groups. Lens and
 * coating cells feed the simple cost-based scheme with a list purchase price chosen by
 * ListPurchasePrice, together with whether the scheme may still deduct the bonus.
 */
#include "pricing/price_cell_view.h"

#include "base/conversions.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "pricing/formula_groups.h"
#include "pricing/hkkb_simple.h"
#include "pricing/local_formulas.h"

#include <algorithm>

namespace {

// Takes a cell off the recursion list when the scope ends, also on an exception.
class RecursionEntry {
public:
    RecursionEntry(std::vector<const void*>& aList, const void* aCell) : fList(aList), fCell(aCell)
    {
        // While the cell is on the list, a nested GetPreis of the same cell finds it and returns
        // prRecursionError.
        fList.push_back(aCell);
    }
    ~RecursionEntry()
    {
        // The entry may already be gone when a nested GetPreis emptied the list, so a missing cell
        // is skipped.
        const auto it = std::find(fList.begin(), fList.end(), fCell);
        if (it != fList.end())
            fList.erase(it);
    }
    // Not copyable, so exactly one destructor erases each entry.
    RecursionEntry(const RecursionEntry&) = delete;
    RecursionEntry& operator=(const RecursionEntry&) = delete;

private:
    std::vector<const void*>& fList;
    const void* fCell;
};

// The list purchase price of a cell before any bonus, and whether the
// simple scheme may still deduct the bonus: the price of the first
// pftListenEk designation; without such a designation the pftBonusEk price,
// which holds the bonus already.
template <class TLookup>
double ListPurchasePrice(const Tvyn6Dataobject* aRoot, TLookup aPriceOf, bool& aBonusAbziehen)
{
    aBonusAbziehen = true;
    const int listenEk = PreisbezeichnungIdOfType(aRoot, pftListenEk);
    if (listenEk != 0)
        return aPriceOf(listenEk);
    const int bonusEk = PreisbezeichnungIdOfType(aRoot, pftBonusEk);
    // With neither designation the price is 0 and aBonusAbziehen stays true.
    if (bonusEk == 0)
        return 0;
    aBonusAbziehen = false;
    return aPriceOf(bonusEk);
}

} // namespace

int PreisbezeichnungIdOfType(const Tvyn6Dataobject* aRoot, Tvyn6PreisFeldTyp aTyp)
{
    // Callers treat id 0 as "no such designation".
    return aRoot != nullptr ? aRoot->Preisbezeichnungsliste()->PreisbezeichnungIdByPreisFeldtyp(aTyp) : 0;
}

// ---------------------------------------------------------------------------
// PriceCellView

TvynxGetPreisResultEnum PriceCellView::GetPreis(double& aPreis, bool aClearRekursionsliste)
{
    // Set before any early return, so every failure leaves the price at 0.
    aPreis = 0;
    Tvyn6Dataobject* root = CellRoot();
    if (root == nullptr)
        return prError;
    std::vector<const void*>& list = root->RekursionsListe();
    if (aClearRekursionsliste)
        list.clear();
    const void* self = this;
    // Example: A's formula prices B and B's formula prices A; the inner GetPreis of A finds A here
    // and returns prRecursionError instead of recursing without end.
    if (std::find(list.begin(), list.end(), self) != list.end())
        return prRecursionError;
    RecursionEntry entry(list, self);
    switch (Preisquelle()) {
    case pqtGlobaleFormel: return PriceFromFormulaGroup(aPreis);
    case pqtLokalerPreis: aPreis = StoredPrice(); return prOK;
    case pqtLokaleFormel: return PriceFromLocalFormula(aPreis);
    }
    // A source outside the three cases gives prError; the entry's destructor still takes the cell
    // off the list.
    return prError;
}

double PriceCellView::GetPreis()
{
    // Read directly, without the root or the recursion list.
    if (Preisquelle() == pqtLokalerPreis)
        return StoredPrice();
    double price = 0;
    // false keeps the list, so cycles through formulas that call this overload are still detected.
    return GetPreis(price, false) == prOK ? price : 0;
}

Tvyn6PreisFeldTyp PriceCellView::PreisbezeichnungPreisfeldTyp() const
{
    const Tvyn6Dataobject* root = CellRoot();
    return root != nullptr ? root->Preisbezeichnungsliste()->PreisbezeichnungPreisFeldtypById(PreisBezeichnungsID())
                           : pftNichtGefuellt;
}

// ---------------------------------------------------------------------------
// LensPriceCellView

TvynxGetPreisResultEnum LensPriceCellView::PriceFromFormulaGroup(double& aPreis)
{
    // GetPreis reaches this only after checking that CellRoot is not null.
    return CellRoot()->FormelListe()->CalcGlasPreis(*this, aPreis);
}

TvynxGetPreisResultEnum LensPriceCellView::PriceFromLocalFormula(double& aPreis)
{
    Tvyn6DataFormelLokalGlas* formula = LokaleFormel();
    return formula != nullptr ? formula->GetPreis(aPreis) : prError;
}

LensCellBand LensPriceCellView::Band() const
{
    LensCellBand band;
    const LensPricingView* lens = ParentGlas();
    if (lens == nullptr)
        return band;
    band.SphBis = SphGruppe();
    band.CylBis = CylGruppe();
    // Example: groups 2 and 4 are flagged and the cell's group is 4, so the band runs from 2.25 to
    // 4. For the lowest group the result -1 gives -0.75, which is clamped to 0.
    band.SphVon = std::max(0.0, lens->NaechstKleinereSph(SphGruppe()) + 0.25);
    band.CylVon = std::max(0.0, lens->NaechstKleinererCyl(CylGruppe()) + 0.25);
    const Tvyn6Durchmesser dm = Durchmesser();
    band.BonusPlus = lens->WirkungBonusfaehig(dm, band.SphVon, band.CylVon, band.SphBis, band.CylBis);
    // The minus side negates only the sphere bounds; the cylinder bounds stay as they are.
    band.BonusMinus = lens->WirkungBonusfaehig(dm, -band.SphVon, band.CylVon, -band.SphBis, band.CylBis);
    return band;
}

void LensPriceCellView::FillHkkbSimpleGlasEigenschaftenRec(Tvyn6DataHkkbSimpleGlasEigenschaftenRec& aRec) const
{
    // Reset first, so a cell without a lens gets only its groups and the default flags.
    aRec = Tvyn6DataHkkbSimpleGlasEigenschaftenRec();
    aRec.sph = SphGruppe();
    aRec.cyl = CylGruppe();
    const LensPricingView* lens = ParentGlas();
    if (lens == nullptr)
        return;
    const Tvyn6Einmehrstaerken einMehr = lens->EinMehrstaerken();
    aRec.IsMehrstaerken = einMehr == emBifo || einMehr == emTrifo || einMehr == emGleitsicht || einMehr == emOffice;
    aRec.IsAsphaerisch = lens->Asphaerisch() != aspSphaerisch;
    aRec.IsEco = lens->MarkeEco() != mgMarke;
    aRec.IsBonusfaehig = Band().BonusPlus;
}

bool LensPriceCellView::GetHkkbSimplePreis(Tvyn6DataHkkbSimpleGlasdatarec& ldata)
{
    Tvyn6DataHkkbSimpleGlasEigenschaftenRec rec;
    FillHkkbSimpleGlasEigenschaftenRec(rec);
    const Tvyn6Dataobject* root = CellRoot();
    LensPricingView* lens = ParentGlas();
    double ek = 0;
    bool bonusAbziehen = true;
    if (root != nullptr && lens != nullptr)
        ek = ListPurchasePrice(
            root,
            [&](int aId) {
                // The last argument creates the cell on demand; the value is 0 when no cell exists
                // or its pricing fails.
                return lens->GetGlaspreisValue(SphGruppe(), CylGruppe(), Durchmesser(), aId, Lieferbereichsindex(),
                                               true);
            },
            bonusAbziehen);
    // A bonus purchase price already holds the bonus, so the flag is cleared and the scheme does
    // not deduct it twice.
    rec.IsBonusfaehig = rec.IsBonusfaehig && bonusAbziehen;
    // Without a root the record is emptied and the result is still true.
    if (root == nullptr) {
        ldata.Clear();
        return true;
    }
    return root->FormelHkkbSimple()->HkkbSimple().GetHkkbSimplePreisGlas(ek, rec, ldata);
}

double LensPriceCellView::GetHkkbSimplePreis(bool aMatPreis, bool aHwlPreis, bool aMitGewinn)
{
    Tvyn6DataHkkbSimpleGlasdatarec ldata;
    // The result is always true, so it is ignored.
    GetHkkbSimplePreis(ldata);
    return ldata.Teilpreise(aMatPreis, aHwlPreis, aMitGewinn);
}

// ---------------------------------------------------------------------------
// CoatingPriceCellView

TvynxGetPreisResultEnum CoatingPriceCellView::PriceFromFormulaGroup(double& aPreis)
{
    return CellRoot()->FormelListe()->CalcBeschPreis(*this, aPreis);
}

double CoatingPriceCellView::PriceWithLensBonus(bool aGlasBonusfaehig)
{
    // As GetPreis(): the recursion list is kept, a failed price gives 0.
    if (Preisquelle() != pqtGlobaleFormel)
        return GetPreis();
    Tvyn6Dataobject* root = CellRoot();
    if (root == nullptr)
        return 0;
    std::vector<const void*>& list = root->RekursionsListe();
    const void* self = this;
    // The same cycle guard as in GetPreis, but the list is never cleared and a cycle gives 0.
    if (std::find(list.begin(), list.end(), self) != list.end())
        return 0;
    RecursionEntry entry(list, self);
    double price = 0;
    // The lens's bonus capability is passed to the formula groups; the cell's own GlasBonusfaehig
    // is not consulted here.
    return root->FormelListe()->CalcBeschPreis(*this, price, aGlasBonusfaehig) == prOK ? price : 0;
}

TvynxGetPreisResultEnum CoatingPriceCellView::PriceFromLocalFormula(double& aPreis)
{
    Tvyn6DataFormelLokalBeschichtung* formula = LokaleFormel();
    return formula != nullptr ? formula->GetPreis(aPreis) : prError;
}

bool CoatingPriceCellView::GetHkkbSimplePreis(Tvyn6DataHkkbSimpleZuschlagDatarec& ldata)
{
    Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec rec;
    FillHkkbSimpleZuschlagEigenschaftenRec(rec);
    const Tvyn6Dataobject* root = CellRoot();
    CoatingPricingView* coating = ParentBeschichtung();
    // Without a root or a coating the record is emptied and the result is still true.
    if (root == nullptr || coating == nullptr) {
        ldata.Clear();
        return true;
    }
    const QString guid = TJ9MatchingGuid();
    const TvynxBeschichtungsPreisRm2Prop key = Rm2PreisRm2Prop();
    bool bonusAbziehen = true;
    const double ek = ListPurchasePrice(
        root,
        [&](int aId) {
            CoatingPriceCellView* cell = coating->GetBeschichtungspreis(guid, key, aId, true);
            // Each looked-up cell is priced with the recursion list kept; a missing cell counts as
            // 0.
            return cell != nullptr ? cell->GetPreis() : 0.0;
        },
        bonusAbziehen);
    rec.IsBonusfaehig = rec.IsBonusfaehig && bonusAbziehen;
    // The scheme deducts the bonus only when IsBonusfaehig is still set.
    return root->FormelHkkbSimple()->HkkbSimple().GetHkkbSimplePreisBeschichtung(ek, rec, ldata);
}

double CoatingPriceCellView::GetHkkbSimplePreis(bool aMatPreis, bool aHwlPreis, bool aMitGewinn)
{
    Tvyn6DataHkkbSimpleZuschlagDatarec ldata;
    GetHkkbSimplePreis(ldata);
    return ldata.Teilpreise(aMatPreis, aHwlPreis, aMitGewinn);
}
