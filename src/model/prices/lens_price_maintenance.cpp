// List-wide operations on a lens's price rows: fixed prices cleared, rows
// of a designation or diameter removed, prices copied to another diameter
// or lens, unique-price checks.
#include "model/prices/lens_prices.h"

#include "catalogue_rules/tj9/lens_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "model/coatings/coating_list.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/core/read_only_lookup.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/price_designations.h"
#include "model/prices/price_groups.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_calc.h"
#include "pricing/local_formulas.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;


template <class TPredicate>
void Tvyn6DataGlasPreisListe::RemoveRowsIf(TPredicate aPredicate)
{
    // A row counts as hit on its object's current values when it has been made into an object, and
    // on its packed values otherwise, so edits not yet written back are the ones judged.
    auto hit = [this, &aPredicate](size_t aIndex) {
        const LensPriceRecord& row = fRows[aIndex];
        return aPredicate(row.Made() ? row.Object()->AsValues() : ValuesOf(aIndex));
    };
    // Mostly nothing goes (a load removes the designations that no price
    // field uses): one look at each record, and the index stays valid.
    size_t first = 0;
    // Finds the first row to remove; rows before it stay where they are and need no copying.
    while (first < fRows.size() && !hit(first))
        ++first;
    if (first == fRows.size())
        return;
    // Reached only when at least one row goes, so a call that removes nothing leaves the id
    // offsets as they were.
    WriteOutIdOffsets();
    std::vector<LensPriceRecord> removed;
    size_t kept = first;
    // Compaction in place: each kept row and its id offset move down to slot kept. For rows
    // [a,b,c,d] with b and d hit, first is 1, c moves to slot 1, and the list ends as [a,c].
    for (size_t i = first; i < fRows.size(); ++i) {
        if (hit(i)) {
            removed.push_back(fRows[i]);
        } else {
            IdOffsets()[kept] = IdOffsets()[i];
            fRows[kept++] = fRows[i];
        }
    }
    // Out of the list first, then freed.
    fRows.resize(kept);
    IdOffsets().resize(kept);
    // Runs once the surviving offsets sit in their new slots.
    ImplyIdsWhereTheyRun();
    IndexChanged();
    NoteLookupChange(Rootvyn6Dataobject());
    for (const LensPriceRecord& row : removed)
        ReleaseRow(row);
}


bool Tvyn6DataGlasPreisListe::DiameterExists(const Tvyn6Durchmesser& aDurchmesser) const
{
    // With no owning lens no diameter counts as existing.
    const Tvyn6DataGlas* lens = ParentGlas();
    return lens != nullptr && lens->LensRangeProcs()->GlasdurchmesserVorhanden(aDurchmesser);
}


bool Tvyn6DataGlasPreisListe::HasNoRowOf(int aPreisbezeichnungsId) const
{
    // A clear bit is taken as proof that no row has the designation. A set bit only says one may
    // exist, since ids can share a bit, so false is the cautious answer.
    if ((fDesignations & DesignationBit(aPreisbezeichnungsId)) != 0)
        return false;
    // On a cache hit the rows are also scanned, and the scan's answer is passed to CheckCacheHit
    // next to the expected true.
    CheckCacheHit("lens price designations", true, [&] {
        for (int i = 0; i < Count(); ++i)
            if (RowValues(i).PreisBezeichnungsID == aPreisbezeichnungsId)
                return false;
        return true;
    });
    return true;
}


void Tvyn6DataGlasPreisListe::ClearFixPreise(int aPreisbezeichnungsId)
{
    // Most lists have no row of the designation, and can tell so.
    if (HasNoRowOf(aPreisbezeichnungsId))
        return;
    // Only the price source changes, from local price to global formula; the stored price is left.
    // Rows made into objects go through the object, packed rows are changed in the record.
    for (LensPriceRecord& row : fRows) {
        if (row.Made()) {
            Tvyn6DataGlasPreis* object = row.Object();
            if (object->PreisBezeichnungsID() == aPreisbezeichnungsId && object->Preisquelle() == pqtLokalerPreis)
                object->SetPreisquelle(pqtGlobaleFormel);
        } else if (row.PreisBezeichnungsID() == aPreisbezeichnungsId && row.Preisquelle() == pqtLokalerPreis) {
            row.SetPreisquelle(pqtGlobaleFormel);
        }
    }
}


void Tvyn6DataGlasPreisListe::DeletePreisBezeichnung(int aPreisbezeichnungsId)
{
    // A load removes the designations of unused price fields, which have
    // no rows: most lists can tell without a look at their rows.
    if (HasNoRowOf(aPreisbezeichnungsId))
        return;
    RemoveRowsIf([aPreisbezeichnungsId](const LensPriceValues& aRow) {
        return aRow.PreisBezeichnungsID == aPreisbezeichnungsId;
    });
    // Rebuilt from the rows that are left instead of clearing one bit, because another designation
    // still in the list may share that bit.
    fDesignations = 0;
    for (int i = 0; i < Count(); ++i)
        fDesignations |= DesignationBit(RowValues(i).PreisBezeichnungsID);
}


void Tvyn6DataGlasPreisListe::DeleteInvalidPreise()
{
    // Checked first: without a lens DiameterExists is false for every row, and every row would be
    // removed.
    CheckArgumentNotNil(ParentGlas(), u"Tvyn6DataGlasPreisListe.DeleteInvalidPreise"_s, u"ParentGlas"_s);
    RemoveRowsIf([this](const LensPriceValues& aRow) { return !DiameterExists(aRow.Durchmesser()); });
}


void Tvyn6DataGlasPreisListe::CopyPreise(const Tvyn6Durchmesser& aFromDiameter, const Tvyn6Durchmesser& aToDiameter,
                                         bool aOverrideIfExists)
{
    // Copying a diameter onto itself would only overwrite each row with itself.
    if (aFromDiameter.SameAs(aToDiameter))
        return;
    // Source indices are collected before any copy, so rows appended below are not read as
    // sources. Appends go to the end, so the collected indices stay valid.
    std::vector<int> sources;
    for (int i = 0; i < Count(); ++i)
        if (RowValues(i).Durchmesser().SameAs(aFromDiameter))
            sources.push_back(i);
    for (const int source : sources) {
        const LensPriceValues values = RowValues(source);
        LensPriceKey key;
        LensPriceKey::Of(values.SphGruppe(), values.CylGruppe(), aToDiameter, values.PreisBezeichnungsID,
                         values.Lieferbereichsindex, key);
        const int target = IndexOfKey(key);
        // An existing target row is kept unless aOverrideIfExists is set.
        if (target >= 0 && !aOverrideIfExists)
            continue;
        // Fast path when neither row has been made into an object and the list keeps packed
        // records. The copy keeps every non-cell bit of the source and takes the target's cell.
        if (!RowMade(source) && (target < 0 || !RowMade(target)) && KeepsRecords()) {
            // A copy of the source under the target's id (or a new one), with
            // the source's edit date, as copying the objects would give.
            LensPriceValues copy = values;
            copy.Bits = key.Cell | (values.Bits & ~LensPriceRecord::kCellMask);
            LensPriceRecord packed;
            if (target < 0) {
                AppendRecord(copy, values.DateIndex());
                IndexChanged();
                continue;
            }
            // The target keeps its id.
            if (PackRecord(copy, packed)) {
                fRows[size_t(target)] = packed;
                IndexChanged();
                continue;
            }
        }
        // Object path: both rows are made into objects, or a new row is added. Assign copies the
        // diameter too, so the target diameter has to be set again afterwards.
        Tvyn6DataGlasPreis* sourceRow = MakeObject(source);
        Tvyn6DataGlasPreis* targetRow = target >= 0 ? MakeObject(target) : AddGlaspreis();
        targetRow->Assign(*sourceRow);
        targetRow->SetDurchmesser(aToDiameter);
    }
}


void Tvyn6DataGlasPreisListe::GlaspreiseAnderemGlasZuweisen(Tvyn6DataGlas* aGlasDest, int aPreisbezeichnungsId,
                                                            bool aGenauePreiszuweisung)
{
    // A null destination or the list's own lens is skipped.
    if (aGlasDest == nullptr || aGlasDest == ParentGlas())
        return;
    // The destination's list does the work, with this list as the source.
    aGlasDest->GlasPreisListe()->AssignFrom(*this, *aGlasDest, aPreisbezeichnungsId, aGenauePreiszuweisung);
}


void Tvyn6DataGlasPreisListe::GlaspreiseAnderemGlasZuweisen(Tvyn6DataGlas* aGlasDest,
                                                            const QList<int>& aPreisbezeichnungsIds,
                                                            bool aGenauePreiszuweisung)
{
    for (int id : aPreisbezeichnungsIds)
        GlaspreiseAnderemGlasZuweisen(aGlasDest, id, aGenauePreiszuweisung);
}


void Tvyn6DataGlasPreisListe::GlaspreiseAnderenGlaesernZuweisen(const QList<Tvyn6DataGlas*>& aGlasDestArray,
                                                                const QList<int>& aPreisbezeichnungsIds,
                                                                bool aGenauePreiszuweisung)
{
    // Designations form the outer loop, so every destination gets one designation before the next
    // one starts.
    for (int id : aPreisbezeichnungsIds)
        for (Tvyn6DataGlas* dest : aGlasDestArray)
            GlaspreiseAnderemGlasZuweisen(dest, id, aGenauePreiszuweisung);
}


// This is the destination's list; aSource the list of the lens whose prices
// are followed.
void Tvyn6DataGlasPreisListe::AssignFrom(const Tvyn6DataGlasPreisListe& aSource, Tvyn6DataGlas& aGlasDest,
                                         int aPreisbezeichnungsId, bool aGenauePreiszuweisung)
{
    // Nothing is assigned when the source list has no lens or this list has no root.
    Tvyn6DataGlas* sourceLens = aSource.ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (sourceLens == nullptr || root == nullptr)
        return;
    Tvyn6DataGlasPreisListe& sourceList = *sourceLens->GlasPreisListe();
    const Tvyn6DataPreisgruppen& sourceGroups = *sourceLens->Preisgruppen();
    const Tvyn6DataPreisgruppen& destGroups = *aGlasDest.Preisgruppen();
    Tvyn6DurchmesserArray diameters;
    // Destination rows are walked over the destination lens's own groups and diameters, not the
    // source's.
    aGlasDest.WirkungsListe()->GlasdurchmesserToArray(diameters);
    // The nearest flagged group of the source: the largest not above the
    // group, else the smallest above it.
    auto nearest = [](int aGroup, bool aFlagged, int aBelow, int aAbove) {
        // For example, with source sph groups 2, 4 and 6, group 5 is not flagged and maps to 4,
        // and group 1 has none below and maps to 2. A negative aBelow counts as not found.
        if (aFlagged)
            return aGroup;
        return aBelow >= 0 ? aBelow : aAbove;
    };
    const Tvyn6DataLieferbereichsbezeichnungsliste* ranges = root->LieferbereichsListe();
    for (int r = 0; r < ranges->Count(); ++r) {
        const int rangeId = ranges->Items(r)->Id();
        for (int sph : destGroups.SphToIntArray())
            for (int cyl : destGroups.CylToIntArray())
                for (const Tvyn6Durchmesser& dm : diameters) {
                    // Get-or-create on the destination (true); the source lookup below passes
                    // false, so the source list never gets a row.
                    Tvyn6DataGlasPreis* dest = GetGlaspreis(sph, cyl, dm, aPreisbezeichnungsId, rangeId, true);
                    if (dest == nullptr)
                        continue;
                    int sourceSph = sph;
                    int sourceCyl = cyl;
                    Tvyn6Durchmesser sourceDm = dm;
                    if (sourceList.GetGlaspreis(sph, cyl, dm, aPreisbezeichnungsId, rangeId, false) == nullptr) {
                        // Exact assignment leaves a destination row without a source of the same
                        // cell unlinked.
                        if (aGenauePreiszuweisung)
                            continue;
                        sourceSph = nearest(sph, sourceGroups.GetSph(sph), sourceGroups.NaechstKleinereSph(sph),
                                            sourceGroups.NaechstGroessereSph(sph));
                        sourceCyl = nearest(cyl, sourceGroups.GetCyl(cyl), sourceGroups.NaechstKleinererCyl(cyl),
                                            sourceGroups.NaechstGroessererCyl(cyl));
                        const Tvyn6DataGlasWirkungsListe* sourceRanges = sourceLens->WirkungsListe();
                        // The +1 lets a source diameter equal to Dm1 be found as the next smaller
                        // one. Only when none is at or below Dm1 is the next larger one taken.
                        sourceDm = sourceRanges->GetNextKleinererDurchmesser(dm.Dm1() + 1);
                        if (sourceDm.IsEmpty())
                            sourceDm = sourceRanges->GetNextGroessererDurchmesser(dm.Dm1());
                    }
                    // The destination gets a local formula that refers to the source lens's cell,
                    // not a copy of its price. The formula's own data is cleared, so only that
                    // reference stays.
                    dest->SetPreisquelle(pqtLokaleFormel);
                    Tvyn6DataFormelLokalGlas* formula = dest->LokaleFormel();
                    formula->SetQuellePreisBezeichnungsID(aPreisbezeichnungsId);
                    formula->SetQuelleGlasEDV(sourceLens->GlasEdvCode1());
                    formula->SetQuelleLieferbereichsindex(rangeId);
                    formula->SetQuelleSph(sourceSph);
                    formula->SetQuelleCyl(sourceCyl);
                    formula->SetQuelleDM(sourceDm);
                    formula->Formel()->ClearData(false);
                }
    }
}


bool Tvyn6DataGlasPreisListe::UniquePrice(bool aSphAxis, const Tvyn6Durchmesser& aDurchmesser,
                                          int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr)
        return false;
    // Prices are read for the cells made of this lens's sph and cyl groups.
    const Tvyn6DataPreisgruppen& groups = *lens->Preisgruppen();
    const QList<int> sph = groups.SphToIntArray();
    const QList<int> cyl = groups.CylToIntArray();
    // No groups on either axis means no price to compare, which counts as not unique.
    if (sph.isEmpty() || cyl.isEmpty())
        return false;
    const QList<int>& compared = aSphAxis ? sph : cyl;
    const QList<int>& other = aSphAxis ? cyl : sph;
    // A single group on the compared axis is trivially unique.
    if (compared.size() == 1)
        return true;
    auto price = [&](int aCompared, int aOther) {
        // The last argument is false, so lookups never create rows.
        return aSphAxis ? GetGlaspreisValue(aCompared, aOther, aDurchmesser, aPreisbezeichnungsId,
                                            aLieferbereichsindex, false)
                        : GetGlaspreisValue(aOther, aCompared, aDurchmesser, aPreisbezeichnungsId,
                                            aLieferbereichsindex, false);
    };
    // Each line along the other axis is checked on its own. For example, with sph groups {1,2,3}
    // and cyl groups {1,2} on the sph axis, price(1,c), price(2,c) and price(3,c) must agree for
    // c=1 and again for c=2.
    for (int o : other) {
        const double first = price(compared.first(), o);
        for (int i = 1; i < compared.size(); ++i)
            if (!SameValue(first, price(compared[i], o)))
                return false;
    }
    return true;
}


bool Tvyn6DataGlasPreisListe::LensHasUniquePriceForSph(const Tvyn6Durchmesser& aDurchmesser,
                                                       int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    return UniquePrice(true, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
}


bool Tvyn6DataGlasPreisListe::LensHasUniquePriceForSph(const Tvyn6Durchmesser& aDurchmesser,
                                                       const QList<int>& aPreisbezeichnungsIds,
                                                       int aLieferbereichsindex)
{
    // An empty id list gives true, as std::all_of does.
    return std::all_of(aPreisbezeichnungsIds.begin(), aPreisbezeichnungsIds.end(), [&](int aId) {
        return UniquePrice(true, aDurchmesser, aId, aLieferbereichsindex);
    });
}


bool Tvyn6DataGlasPreisListe::LensHasUniquePriceForCyl(const Tvyn6Durchmesser& aDurchmesser,
                                                       int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    return UniquePrice(false, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
}


bool Tvyn6DataGlasPreisListe::LensHasUniquePriceForCyl(const Tvyn6Durchmesser& aDurchmesser,
                                                       const QList<int>& aPreisbezeichnungsIds,
                                                       int aLieferbereichsindex)
{
    // An empty id list gives true, as std::all_of does.
    return std::all_of(aPreisbezeichnungsIds.begin(), aPreisbezeichnungsIds.end(), [&](int aId) {
        return UniquePrice(false, aDurchmesser, aId, aLieferbereichsindex);
    });
}
