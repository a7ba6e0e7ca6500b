// The lens price lookups: the index by key, the rows for a prescription
// with their surcharges (with creation and read-only), and the lens as the
// price calculation sees it.
#include "model/prices/lens_prices.h"
#include "model/prices/lens_price_list_rare.h"
#include "model/prices/prescription_index.h"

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


// ---------------------------------------------------------------------------
// Lookups

void Tvyn6DataGlasPreisListe::BuildIndex() const
{
    // Slot count: the smallest power of two ≥ 16 that is at least 2 × Count + 2, so the table
    // stays at most half full. For example, Count 20 needs 42, so the size goes 16 → 32 → 64.
    size_t size = 16;
    while (size < 2 * size_t(Count()) + 2)
        size *= 2;
    Rare& rare = RareForWrite();
    rare.Index.assign(size, -1);
    // Kept prescription answers name row numbers, so they are dropped with the old index.
    rare.Prescriptions.reset();
    // Later rows replace earlier ones: the last row of a key wins.
    for (int i = 0; i < Count(); ++i)
        IndexInsert(KeyOfRow(i), i);
    fIndexValid = true;
    // IndexCount lets lookups detect rows added without an index update.
    rare.IndexCount = Count();
}


LensPriceKey Tvyn6DataGlasPreisListe::KeyOfRow(int aIndex) const
{
    const LensPriceRecord& row = fRows[size_t(aIndex)];
    // A made row's key comes from its object's current fields; a record's key comes from its bits.
    return row.Made() ? LensPriceKey::Of(*row.Object()) : LensPriceKey::Of(row);
}


void Tvyn6DataGlasPreisListe::IndexInsert(const LensPriceKey& aKey, int aRow) const
{
    // Linear probing. fRare must exist and Index must have a free slot, which half-fullness keeps.
    std::vector<qint32>& index = fRare->Index;
    const size_t mask = index.size() - 1;
    for (size_t slot = aKey.Hash() & mask;; slot = (slot + 1) & mask) {
        qint32& entry = index[slot];
        // An equal key's slot is overwritten, so the later row replaces the earlier one.
        if (entry < 0 || KeyOfRow(entry) == aKey) {
            entry = aRow;
            return;
        }
    }
}


int Tvyn6DataGlasPreisListe::IndexOfKey(const LensPriceKey& aKey) const
{
    // The index is rebuilt when invalid, missing, or built for another row count.
    if (!fIndexValid || !fRare || fRare->IndexCount != Count())
        BuildIndex();
    const std::vector<qint32>& index = fRare->Index;
    const size_t mask = index.size() - 1;
    for (size_t slot = aKey.Hash() & mask;; slot = (slot + 1) & mask) {
        const qint32 entry = index[slot];
        if (entry < 0) {
            // In check builds, both answers are compared with LastRowOfKey's full scan.
            CheckCacheHit("lens price index", -1, [&] { return LastRowOfKey(aKey); });
            return -1;
        }
        if (KeyOfRow(entry) == aKey) {
            CheckCacheHit("lens price index", entry, [&] { return LastRowOfKey(aKey); });
            return entry;
        }
    }
}


int Tvyn6DataGlasPreisListe::LastRowOfKey(const LensPriceKey& aKey) const
{
    // Scans from the end, so the last row of a key wins, matching the index's rule.
    for (int i = Count() - 1; i >= 0; --i)
        if (KeyOfRow(i) == aKey)
            return i;
    return -1;
}


Tvyn6DataGlasPreisListe::FoundRow Tvyn6DataGlasPreisListe::FindRow(const LensPriceKey& aKey, int aSph, int aCyl,
                                                                   const Tvyn6Durchmesser& aDurchmesser,
                                                                   bool NeuAnlegen)
{
    const int index = IndexOfKey(aKey);
    // A found row, or any miss without creation, returns without touching the list.
    if (index >= 0 || !NeuAnlegen)
        return {index, nullptr};
    const Tvyn6DataGlas* lens = ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // Nothing is created for a sph or cyl group the lens lacks, or for an unknown range or
    // designation. An empty FoundRow has Index -1 and a null StandIn.
    if (lens == nullptr || root == nullptr || !lens->Preisgruppen()->GetSph(aSph)
        || !lens->Preisgruppen()->GetCyl(aCyl)
        || root->LieferbereichsListe()->LieferbereichsbezeichnungObjectByID(aKey.Lieferbereichsindex) == nullptr
        || root->Preisbezeichnungsliste()->PreisbezeichnungObjectById(aKey.PreisBezeichnungsID) == nullptr)
        return {};
    if (ReadOnlyLookup* lookup = ReadOnlyLookup::Running(root))
        return {-1, StandInRow(*lookup, aKey)};
    const int date = KeepsRecords() ? DateIndexOf(vynxEditDateNow()) : -1;
    if (date >= 0) {
        LensPriceValues values;
        // The key's cell bits are the record's bits, so sph, cyl and diameter carry over, with the
        // price left at its default.
        values.Bits = aKey.Cell;
        values.PreisBezeichnungsID = aKey.PreisBezeichnungsID;
        values.Lieferbereichsindex = aKey.Lieferbereichsindex;
        AppendRecord(values, date);
    } else {
        AppendObject()->SetKeys(aSph, aCyl, aDurchmesser, aKey.PreisBezeichnungsID, aKey.Lieferbereichsindex);
    }
    // The index was valid for the rows before: the new row, the last one,
    // is its key's row now.
    if (!fRare || 2 * size_t(Count()) + 2 > fRare->Index.size()) {
        BuildIndex();
    } else {
        IndexInsert(aKey, Count() - 1);
        fIndexValid = true;
        fRare->IndexCount = Count();
        // Kept prescription answers predate the new row, so they are dropped.
        fRare->Prescriptions.reset();
    }
    return {Count() - 1, nullptr};
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::StandInRow(ReadOnlyLookup& aLookup, const LensPriceKey& aKey)
{
    // The lookup keeps one object per list and text. For example, Cell 12345, designation 3 and
    // range 1 give "12345/3/1", and later requests for that key get the same object.
    const QString text = QString::number(aKey.Cell) + u'/' + QString::number(aKey.PreisBezeichnungsID) + u'/'
                         + QString::number(aKey.Lieferbereichsindex);
    if (TCustomVynxObject* kept = aLookup.StandIn(this, text))
        return static_cast<Tvyn6DataGlasPreis*>(kept);
    // Made as a row of the list is, but kept out of it: no id, no record,
    // the keys set without re-keying the list's index.
    auto row = std::make_unique<Tvyn6DataGlasPreis>(Rootvyn6Dataobject(), this, LocalFormulaIds());
    LensPriceBits bits;
    bits.Bits = aKey.Cell;
    // The groups and diameter are decoded from the key's cell bits.
    row->fSphGruppe = qint16(bits.SphGruppe());
    row->fCylGruppe = qint16(bits.CylGruppe());
    row->StoreDurchmesser(bits.Durchmesser());
    row->fPreisBezeichnungsID = aKey.PreisBezeichnungsID;
    row->FLieferbereichsindex = aKey.Lieferbereichsindex;
    return static_cast<Tvyn6DataGlasPreis*>(aLookup.KeepStandIn(this, text, std::move(row)));
}


Tvyn6DataGlasPreisListe::FoundRow Tvyn6DataGlasPreisListe::FindRowOfKeys(int aSph, int aCyl,
                                                                         const Tvyn6Durchmesser& aDurchmesser,
                                                                         int aPreisbezeichnungsId,
                                                                         int aLieferbereichsindex, bool NeuAnlegen)
{
    LensPriceKey key;
    if (!LensPriceKey::Of(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, key))
        return {};  // groups no row can hold: the lens flags none of them either
    return FindRow(key, aSph, aCyl, aDurchmesser, NeuAnlegen);
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::ObjectOf(const FoundRow& aRow)
{
    // A stored row is made into its object; otherwise the result is StandIn, which may be null.
    return aRow.Index >= 0 ? MakeObject(aRow.Index) : aRow.StandIn;
}


double Tvyn6DataGlasPreisListe::PriceOf(const FoundRow& aRow)
{
    if (aRow.Index >= 0)
        return PriceOfRow(aRow.Index);
    // 0 when the row was neither stored nor kept by a lookup.
    return aRow.StandIn != nullptr ? aRow.StandIn->GetPreis() : 0;
}


int Tvyn6DataGlasPreisListe::IndexOfGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                              int aPreisbezeichnungsId, int aLieferbereichsindex, bool NeuAnlegen)
{
    // Always returns -1 during a read-only lookup when the key is not stored, even with creation.
    return FindRowOfKeys(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, NeuAnlegen).Index;
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                                          int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                          bool NeuAnlegen)
{
    return ObjectOf(FindRowOfKeys(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, NeuAnlegen));
}


bool Tvyn6DataGlasPreisListe::SetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                           int aPreisbezeichnungsId, int aLieferbereichsindex, double aPreis)
{
    // Always creates. False only when the key can neither be found nor appended.
    const int index = IndexOfGlaspreis(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
    if (index < 0)
        return false;
    LensPriceRecord& row = fRows[size_t(index)];
    // A record that can hold the price is updated in place and marked as locally priced.
    if (!row.Made() && row.SetPreis(aPreis)) {
        row.SetPreisquelle(pqtLokalerPreis);
        return true;
    }
    // A price a record cannot hold makes the row's object.
    MakeObject(index)->SetPreis(aPreis);
    return true;
}


void Tvyn6DataGlasPreisListe::SetGlaspreise(std::span<const LensPriceValues> aRows)
{
    if (aRows.empty())
        return;
    // A negative date means no records can be added, so each row goes through SetGlaspreis.
    const int date = KeepsRecords() ? DateIndexOf(vynxEditDateNow()) : -1;
    if (date < 0) {
        // Rows that are made as objects at once: one at a time.
        for (const LensPriceValues& row : aRows)
            SetGlaspreis(row.SphGruppe(), row.CylGruppe(), row.Durchmesser(), row.PreisBezeichnungsID,
                         row.Lieferbereichsindex, row.Preis());
        return;
    }
    // The rows of each key by a table of row numbers (open addressing, at
    // most half full), made for this call only.
    const size_t before = fRows.size();
    // Sized for old plus new rows at most half full. For example, 10 rows before and 30 given need
    // 80, so the table gets 128 slots.
    size_t size = 16;
    while (size < 2 * (before + aRows.size()))
        size *= 2;
    std::vector<qint32> table(size, -1);
    const size_t mask = size - 1;
    // The last row of a key takes the table slot, as the index keeps it.
    auto slotOf = [&](const LensPriceKey& aKey) -> qint32& {
        for (size_t slot = aKey.Hash() & mask;; slot = (slot + 1) & mask) {
            qint32& entry = table[slot];
            if (entry < 0 || KeyOfRow(entry) == aKey)
                return entry;
        }
    };
    // Later rows overwrite earlier ones in the table, as in the list's index.
    for (size_t i = 0; i < before; ++i)
        slotOf(KeyOfRow(int(i))) = qint32(i);
    // Reserving up front avoids repeated growth; spare capacity is given back after the loop.
    fRows.reserve(before + aRows.size());
    if (!IdsImplied())
        IdOffsets().reserve(before + aRows.size());
    for (const LensPriceValues& values : aRows) {
        const LensPriceKey key = LensPriceKey::Of(values);
        // entry refers into table, which never grows, so it stays valid across PushRecord.
        qint32& entry = slotOf(key);
        if (entry >= 0) {
            LensPriceRecord& row = fRows[size_t(entry)];
            if (!row.Made() && row.SetPreis(values.Preis()))
                row.SetPreisquelle(pqtLokalerPreis);
            else
                MakeObject(entry)->SetPreis(values.Preis());
            continue;
        }
        LensPriceValues row;
        row.SetPreis(values.Preis());
        // The key's cell bits carry sph, cyl and diameter, and the date index goes above
        // kDateShift.
        row.Bits = key.Cell | quint64(date) << LensPriceRecord::kDateShift;
        row.SetPreisquelle(pqtLokalerPreis);
        row.PreisBezeichnungsID = key.PreisBezeichnungsID;
        row.Lieferbereichsindex = key.Lieferbereichsindex;
        PushRecord(row);
        // A key repeated later in aRows updates this new row instead of appending again.
        entry = qint32(fRows.size() - 1);
    }
    if (fRows.capacity() > fRows.size())
        fRows.shrink_to_fit();
    if (!IdsImplied() && IdOffsets().capacity() > IdOffsets().size())
        IdOffsets().shrink_to_fit();
    // The list's own index is built again by the next lookup.
    DropIndex();
    NoteLookupChange(Rootvyn6Dataobject());
}


double Tvyn6DataGlasPreisListe::PriceOfRow(int aIndex)
{
    const LensPriceRecord& row = fRows.at(size_t(aIndex));
    // Only a record priced locally is read directly; any other row makes its object and asks
    // GetPreis.
    if (!row.Made() && row.Preisquelle() == pqtLokalerPreis)
        return row.Preis();
    return MakeObject(aIndex)->GetPreis();
}


double Tvyn6DataGlasPreisListe::GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                                  int aPreisbezeichnungsId, int aLieferbereichsindex, bool NeuAnlegen)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    Tvyn6Durchmesser dm = aDurchmesser;
    // A smaller diameter is priced as its main diameter. A diameter with Dm1 0 prices as 0 without
    // a lookup.
    if (lens != nullptr && lens->WirkungsListe()->IsKleinererDurchmesser(dm))
        dm = lens->WirkungsListe()->HauptDurchmesserFromKleinerenDurchmesser(dm);
    if (dm.Dm1() == 0)
        return 0;
    return PriceOf(FindRowOfKeys(aSph, aCyl, dm, aPreisbezeichnungsId, aLieferbereichsindex, NeuAnlegen));
}


Tvyn6DataGlasPreisListe::FoundRow Tvyn6DataGlasPreisListe::RowForRefraction(double aSph, double aCyl, double aAdd,
                                                                        const Tvyn6Durchmesser& aDurchmesser,
                                                                        int aPreisbezeichnungsId,
                                                                        int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    // Returns an empty FoundRow when the diameter is not deliverable for these values or no price
    // group fits them.
    if (lens == nullptr || !lens->WirkungsListe()->GlasdurchmesserLieferbar(aDurchmesser, aSph, aCyl, aAdd, 0))
        return {};
    int sph = -1;
    int cyl = -1;
    if (!lens->Preisgruppen()->PricegroupFromFromRefraValue(aSph, aCyl, sph, cyl))
        return {};
    // Searches with creation; the group numbers are stored in the result for the answer.
    FoundRow row = FindRowOfKeys(sph, cyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
    row.SphGroup = sph;
    row.CylGroup = cyl;
    return row;
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::GetGlaspreisObjectByRefra(double aSph, double aCyl, double aAdd,
                                                                       const Tvyn6Durchmesser& aDurchmesser,
                                                                       int aPreisbezeichnungsId,
                                                                       int aLieferbereichsindex)
{
    return ObjectOf(RowForRefraction(aSph, aCyl, aAdd, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex));
}


double Tvyn6DataGlasPreisListe::Surcharge(const QString& aBeschEdv, Tvyn6BeschichtungSphTor aSphTor,
                                         int aPreisbezeichnungsId) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    const Tvyn6DataGlas* lens = ParentGlas();
    if (root == nullptr || lens == nullptr)
        return 0;
    // The coating price is looked up by EDV code, sph/tor kind, designation and the lens's
    // GlasEdvCode1. It is 0 without a root or lens.
    return root->Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(aBeschEdv, aSphTor, aPreisbezeichnungsId,
                                                                            lens->GlasEdvCode1());
}


std::optional<LensPriceAnswer> Tvyn6DataGlasPreisListe::PriceForRefraction(double aSph, double aCyl, double aAdd,
                                                                     double aprisma,
                                                                     const Tvyn6Durchmesser& aDurchmesser,
                                                                     int aPreisbezeichnungsId,
                                                                     int aLieferbereichsindex)
{
    // Both are dereferenced by FindRefractionRow and PriceOfRefractionRow.
    if (ParentGlas() == nullptr || Rootvyn6Dataobject() == nullptr)
        return std::nullopt;
    return PriceOfRefractionRow(
        FindRefractionRow(aSph, aCyl, aAdd, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex), aCyl, aprisma,
        aPreisbezeichnungsId);
}


Tvyn6DataGlasPreisListe::RefractionRow Tvyn6DataGlasPreisListe::FindRefractionRow(double aSph, double aCyl,
                                                                                  double aAdd,
                                                                                  const Tvyn6Durchmesser& aDurchmesser,
                                                                                  int aPreisbezeichnungsId,
                                                                                  int aLieferbereichsindex)
{
    // ParentGlas must not be null.
    const Tvyn6DataGlasWirkungsListe& ranges = *ParentGlas()->WirkungsListe();
    RefractionRow found;
    found.Diameter = aDurchmesser;
    if (ranges.IsKleinererDurchmesser(found.Diameter))
        found.Diameter = ranges.HauptDurchmesserFromKleinerenDurchmesser(found.Diameter);
    const Tvyn6Durchmesser& dm = found.Diameter;
    if (dm.Dm1() != 0)
        found.Row = RowForRefraction(aSph, aCyl, aAdd, dm, aPreisbezeichnungsId, aLieferbereichsindex);

    // A cylinder beyond the tabulated groups: the row at the limit (its
    // price plus the cylinder surcharge of its band).
    if (!found.Row.Found() && dm.Dm1() != 0 && ranges.GlasdurchmesserLieferbar(dm, aSph, aCyl, aAdd, 0)) {
        const Tvyn6DataPrismenCylinder& pc = *Rootvyn6Dataobject()->PrismenCylinder();
        // The limit takes aCyl's sign. For example, aCyl −6.0 with ZB 4.0 searches the row at
        // −4.0.
        const double limit = aCyl >= 0 ? pc.ZB : -pc.ZB;
        found.Row = RowForRefraction(aSph, limit, aAdd, dm, aPreisbezeichnungsId, aLieferbereichsindex);
        found.BeyondCylinder = true;
    }
    return found;
}


std::optional<LensPriceAnswer> Tvyn6DataGlasPreisListe::PriceOfRefractionRow(const RefractionRow& aRow, double aCyl,
                                                                             double aprisma,
                                                                             int aPreisbezeichnungsId)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    LensPriceAnswer answer;
    answer.Diameter = aRow.Diameter;
    if (aRow.BeyondCylinder) {
        const Tvyn6DataPrismenCylinder& pc = *root->PrismenCylinder();
        const double c = std::fabs(aCyl);
        // Band by |cyl|: below ZG1 it is "Z1", from ZG2 up "Z3", else "Z2". The surcharge is
        // computed before the found test but is lost if no row was found.
        const QString band = c < pc.ZG1 ? u"Z1"_s : (c >= pc.ZG2 ? u"Z3"_s : u"Z2"_s);
        answer.CylinderSurcharge = Surcharge(band, bstEgal, aPreisbezeichnungsId);
    }
    if (!aRow.Row.Found())
        return std::nullopt;
    answer.SphGroup = aRow.Row.SphGroup;
    answer.CylGroup = aRow.Row.CylGroup;
    // RowStored is false for a row object kept by a read-only lookup.
    answer.RowStored = aRow.Row.Index >= 0;
    answer.LensPrice = PriceOf(aRow.Row);
    // For example, lens price 50, cylinder surcharge 8 and prism surcharge 12 give 70.
    answer.Price = answer.LensPrice + answer.CylinderSurcharge;
    // No prism surcharge for a zero prism or a lens whose price includes it.
    if (doubZero(aprisma) || lens->PrismaInkl())
        return answer;
    const QString code = root->PrismenCylinder()->GruppenEdvFromPrismenwert(aprisma);
    // A prism value with no group code adds nothing.
    if (!code.isEmpty()) {
        answer.PrismSurcharge = Surcharge(code, vyn6BeschichtungSphTorFromCylinder(aCyl), aPreisbezeichnungsId);
        answer.Price += answer.PrismSurcharge;
    }
    return answer;
}


double Tvyn6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aprisma,
                                                    const Tvyn6Durchmesser& aDurchmesser, int aPreisbezeichnungsId,
                                                    int aLieferbereichsindex)
{
    const std::optional<LensPriceAnswer> answer =
        PriceForRefraction(aSph, aCyl, aAdd, aprisma, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
    // 0 when no answer.
    return answer ? answer->Price : 0;
}


std::optional<LensPriceAnswer> Tvyn6DataGlasPreisListe::PriceForPrescription(double aSph, double aCyl, double aAdd,
                                                                             double aPrism,
                                                                             const Tvyn6Durchmesser& aDurchmesser,
                                                                             int aPreisbezeichnungsId,
                                                                             int aLieferbereichsindex) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (ParentGlas() == nullptr || root == nullptr)
        return std::nullopt;
    // Held for the whole call, so searches with creation return lookup-kept objects instead of
    // appending rows.
    const ReadOnlyLookup lookup(root);
    auto* self = const_cast<Tvyn6DataGlasPreisListe*>(this);
    const PrescriptionKey key{aSph,          aCyl,
                              aAdd,          aDurchmesser.Dm1(),
                              aDurchmesser.Dm2(), aDurchmesser.Elliptisch(),
                              aPreisbezeichnungsId, aLieferbereichsindex};
    auto search = [&] {
        return self->FindRefractionRow(aSph, aCyl, aAdd, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex);
    };
    auto asKept = [](const RefractionRow& aFound) {
        return PrescriptionRow{aFound.Diameter,       aFound.Row.Index,
                               aFound.Row.SphGroup,   aFound.Row.CylGroup,
                               aFound.BeyondCylinder, aFound.Row.StandIn != nullptr};
    };
    // Kept answers are matched with the key and the current change count; a row added since gives
    // a different count.
    const quint64 count = LookupChangeCount(root);
    if (const PrescriptionIndex* index = Prescriptions())
        if (const PrescriptionRow* known = index->Find(key, count)) {
            CheckCacheHit("lens rows by prescription", *known, [&] { return asKept(search()); });
            // Rebuilt from the kept fields; no StandIn pointer is carried over.
            RefractionRow found;
            found.Diameter = known->Diameter;
            found.Row.Index = known->Row;
            found.Row.SphGroup = known->SphGroup;
            found.Row.CylGroup = known->CylGroup;
            found.BeyondCylinder = known->BeyondCylinder;
            return self->PriceOfRefractionRow(found, aCyl, aPrism, aPreisbezeichnungsId);
        }
    const RefractionRow found = search();
    // Kept unless the search moved the count (the index keeps no stand-in:
    // it ends with this lookup).
    if (LookupChangeCount(root) == count)
        if (PrescriptionIndex* index = Prescriptions())
            index->Keep(key, count, asKept(found));
    return self->PriceOfRefractionRow(found, aCyl, aPrism, aPreisbezeichnungsId);
}


PrescriptionIndex* Tvyn6DataGlasPreisListe::Prescriptions() const
{
    // No prescription table without a current key index. It is emptied whenever that index is
    // rebuilt or dropped.
    if (!fIndexValid || !fRare || fRare->IndexCount != Count())
        return nullptr;
    if (!fRare->Prescriptions)
        fRare->Prescriptions = std::make_unique<PrescriptionIndex>();
    return fRare->Prescriptions.get();
}


std::optional<double> Tvyn6DataGlasPreisListe::PriceForGroups(int aSph, int aCyl, const Tvyn6Durchmesser& aDurchmesser,
                                                              int aPreisbezeichnungsId) const
{
    const ReadOnlyLookup lookup(Rootvyn6Dataobject());
    auto* self = const_cast<Tvyn6DataGlasPreisListe*>(this);
    // A stored row, else the stand-in of the row the lookup with creation
    // would append (the key searched once).
    const FoundRow found = self->FindRowOfKeys(aSph, aCyl, aDurchmesser, aPreisbezeichnungsId, 0, true);
    if (found.Index >= 0)
        return self->PriceOfRow(found.Index);
    Tvyn6DataGlasPreis* row = found.StandIn;
    if (row == nullptr)
        row = self->GetGlasPreisMitEinzelPreisgruppe(vyn6SphTorTypeFromCylinder(aCyl), aDurchmesser,
                                                     aPreisbezeichnungsId, 0);
    if (row == nullptr)
        return std::nullopt;
    return row->GetPreis();
}


double Tvyn6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, double aAdd, double aprisma,
                                                    Tvyn6Durchmesser& aDurchmesser,
                                                    bool aNaechstMoeglichenDurchmesserVerwenden,
                                                    int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    // The caller's diameter is replaced by the next smallest deliverable one and stays changed
    // after return.
    if (aNaechstMoeglichenDurchmesserVerwenden && lens != nullptr)
        aDurchmesser = lens->WirkungsListe()->GetNextKleinsterDurchmesser(aDurchmesser.Dm1(), false, true, aSph, aCyl,
                                                                          aAdd, aprisma, true);
    // The cast selects the overload taking a const diameter, not this one.
    return GetGlaspreisByRefra(aSph, aCyl, aAdd, aprisma, static_cast<const Tvyn6Durchmesser&>(aDurchmesser),
                               aPreisbezeichnungsId, aLieferbereichsindex);
}


double Tvyn6DataGlasPreisListe::GetGlaspreisByRefra(double aSph, double aCyl, Tvyn6Durchmesser& aDurchmesser,
                                                    int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                    bool aNaechstMoeglichenDurchmesserVerwenden)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr) {
        aDurchmesser.Clear();
        return 0;
    }
    const Tvyn6DataGlasWirkungsListe& ranges = *lens->WirkungsListe();
    // The additions 0.00 .. 9.75 in steps of 0.25; -1 when none fits.
    auto firstAddition = [&](const Tvyn6Durchmesser& aDm) {
        // Step k gives k × 0.25; for example, k 6 tries addition 1.5.
        for (int k = 0; k < 40; ++k)
            if (ranges.GlasdurchmesserLieferbar(aDm, aSph, aCyl, k * 0.25, 0))
                return k * 0.25;
        return -1.0;
    };
    Tvyn6Durchmesser dm = aDurchmesser;
    double addition = firstAddition(dm);
    if (addition < 0 && aNaechstMoeglichenDurchmesserVerwenden) {
        // Fallback diameter: the next smallest for addition 0, else for addition 1.0.
        dm = ranges.GetNextKleinsterDurchmesser(aDurchmesser.Dm1(), false, true, aSph, aCyl, 0, 0, false);
        if (dm.IsEmpty())
            dm = ranges.GetNextKleinsterDurchmesser(aDurchmesser.Dm1(), false, true, aSph, aCyl, 1.0, 0, false);
        addition = firstAddition(dm);
    }
    if (addition < 0) {
        // The caller's diameter is cleared when no addition fits.
        aDurchmesser.Clear();
        return 0;
    }
    aDurchmesser = dm;
    return GetGlaspreisByRefra(aSph, aCyl, addition, 0, static_cast<const Tvyn6Durchmesser&>(dm),
                               aPreisbezeichnungsId, aLieferbereichsindex);
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::GetGlasPreisMitEinzelPreisgruppe(Tvyn6SphTorType aSphTor,
                                                                              const Tvyn6Durchmesser& aDurchmesser,
                                                                              int aPreisbezeichnungsId,
                                                                              int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr)
        return nullptr;
    const Tvyn6DataPreisgruppen& groups = *lens->Preisgruppen();
    // Only lenses with exactly one sph group.
    if (groups.SphMenge() != 1)
        return nullptr;
    const int sph = groups.SphByIndex(1);
    int cyl = -1;
    if (groups.CylMenge() == 1) {
        cyl = groups.CylByIndex(1);
        // One cyl group serves both kinds, except that a toric request gets null when that group
        // is 0.
        if (aSphTor == stTorisch && cyl == 0)
            return nullptr;
    } else if (groups.CylMenge() == 2 && groups.GetCyl(0) && aSphTor != stEgal) {
        // Two cyl groups with group 0 present: spherical takes the first, toric the second. stEgal
        // gets null.
        cyl = aSphTor == stSphaerisch ? groups.CylByIndex(1) : groups.CylByIndex(2);
    } else {
        return nullptr;
    }
    return GetGlaspreis(sph, cyl, aDurchmesser, aPreisbezeichnungsId, aLieferbereichsindex, true);
}


double Tvyn6DataGlasPreisListe::GetGlaspreisSphaerisch(int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr || lens->Preisgruppen()->SphMenge() == 0)
        return 0;
    // Priced at the lens's smallest diameter, with cyl group 0 and the first sph group.
    const Tvyn6Durchmesser dm = lens->WirkungsListe()->GetKleinsterDurchmesser(false, false, 0, 0, 0, 0);
    return GetGlaspreisValue(lens->Preisgruppen()->SphByIndex(1), 0, dm, aPreisbezeichnungsId, aLieferbereichsindex,
                             true);
}


double Tvyn6DataGlasPreisListe::GetGlaspreisTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex)
{
    const Tvyn6DataGlas* lens = ParentGlas();
    if (lens == nullptr || lens->Preisgruppen()->SphMenge() == 0)
        return 0;
    const Tvyn6DataPreisgruppen& groups = *lens->Preisgruppen();
    // The first non-zero of the first two cyl groups; a negative result prices as 0.
    int cyl = groups.CylByIndex(1);
    if (cyl == 0)
        cyl = groups.CylByIndex(2);
    if (cyl < 0)
        return 0;
    const Tvyn6Durchmesser dm = lens->WirkungsListe()->GetKleinsterDurchmesser(false, false, 0, 0, 0, 0);
    return GetGlaspreisValue(groups.SphByIndex(1), cyl, dm, aPreisbezeichnungsId, aLieferbereichsindex, true);
}


double Tvyn6DataGlasPreisListe::GetGlaspreisSphaerischTorisch(int aPreisbezeichnungsId, int aLieferbereichsindex,
                                                              bool aTorischVorziehen)
{
    if (aTorischVorziehen) {
        const double toric = GetGlaspreisTorisch(aPreisbezeichnungsId, aLieferbereichsindex);
        // The other kind is asked only when the preferred price is zero by doubZero.
        return doubZero(toric) ? GetGlaspreisSphaerisch(aPreisbezeichnungsId, aLieferbereichsindex) : toric;
    }
    const double spherical = GetGlaspreisSphaerisch(aPreisbezeichnungsId, aLieferbereichsindex);
    return doubZero(spherical) ? GetGlaspreisTorisch(aPreisbezeichnungsId, aLieferbereichsindex) : spherical;
}


// ---------------------------------------------------------------------------
// The lens as the calculation sees it

LensPricingAdapter::LensPricingAdapter(Tvyn6DataGlas& aGlas) : fGlas(aGlas) {}

// Each member forwards to fGlas, its price groups, ranges or price list, giving the price
// calculation its view of the lens.
QString LensPricingAdapter::GetEDVCode(int aBezeichnungsNr) const
{
    return fGlas.GetEDVCode(aBezeichnungsNr);
}


QString LensPricingAdapter::GetBezeichnung(int aBezeichnungsNr, TBezeichnungLangKurz aLangKurz) const
{
    return fGlas.GetBezeichnung(aBezeichnungsNr, aLangKurz);
}


Tvyn6Einmehrstaerken LensPricingAdapter::EinMehrstaerken() const
{
    return fGlas.EinMehrstaerken();
}


Tvyn6Material LensPricingAdapter::Material() const
{
    return fGlas.Material();
}


double LensPricingAdapter::BrechungsIndex() const
{
    return fGlas.BrechungsIndex();
}


TVyn6Asphaerisch LensPricingAdapter::Asphaerisch() const
{
    return fGlas.Asphaerisch;
}


Tvyn6MarkeEco LensPricingAdapter::MarkeEco() const
{
    return fGlas.MarkeEco;
}


bool LensPricingAdapter::LentiGlas() const
{
    return fGlas.LentiGlas;
}


Tvyn6DataFormelZuweisung* LensPricingAdapter::FormelZuweisung() const
{
    return fGlas.FormelZuweisung();
}


int LensPricingAdapter::NaechstKleinereSph(int aSph) const
{
    return fGlas.Preisgruppen()->NaechstKleinereSph(aSph);
}


int LensPricingAdapter::NaechstKleinererCyl(int aCyl) const
{
    return fGlas.Preisgruppen()->NaechstKleinererCyl(aCyl);
}


bool LensPricingAdapter::WirkungBonusfaehig(const Tvyn6Durchmesser& aDM, double aSphVon, double aCylVon,
                                           double aSphBis, double aCylBis) const
{
    return fGlas.WirkungsListe()->WirkungBonusfaehig(aDM, aSphVon, aCylVon, aSphBis, aCylBis);
}


LensPriceCellView* LensPricingAdapter::GetGlaspreis(int aSph, int aCyl, const Tvyn6Durchmesser& aDM,
                                                   int aPreisBezeichnungsID, int aLieferbereichsindex,
                                                   bool aNeuAnlegen)
{
    // With aNeuAnlegen this may append a row, or during a read-only lookup return a lookup-kept
    // object. It is null when no row fits.
    return fGlas.GlasPreisListe()->GetGlaspreis(aSph, aCyl, aDM, aPreisBezeichnungsID, aLieferbereichsindex,
                                                aNeuAnlegen);
}


double LensPricingAdapter::GetGlaspreisValue(int aSph, int aCyl, const Tvyn6Durchmesser& aDM, int aPreisBezeichnungsID,
                                            int aLieferbereichsindex, bool aNeuAnlegen)
{
    return fGlas.GlasPreisListe()->GetGlaspreisValue(aSph, aCyl, aDM, aPreisBezeichnungsID, aLieferbereichsindex,
                                                     aNeuAnlegen);
}


QString LensPricingAdapter::LieferbereichsnameById(int aLieferbereichsindex) const
{
    const Tvyn6DataLieferbereichsbezeichnungsliste* ranges = fGlas.LieferbereichsListe();
    // A lens without a range list yields an empty name.
    return ranges != nullptr ? ranges->LieferbereichsbezeichnungNameByID(aLieferbereichsindex) : QString();
}


bool LensPricingAdapter::PreisgruppeExists(int aSph, int aCyl) const
{
    return fGlas.Preisgruppen()->PreisgruppeExists(aSph, aCyl);
}


QList<int> LensPricingAdapter::SphToIntArray() const
{
    return fGlas.Preisgruppen()->SphToIntArray();
}


QList<int> LensPricingAdapter::CylToIntArray() const
{
    return fGlas.Preisgruppen()->CylToIntArray();
}


Tvyn6DurchmesserArray LensPricingAdapter::GlasdurchmesserAsArray() const
{
    return fGlas.WirkungsListe()->GlasdurchmesserAsArray();
}


void LensPricingAdapter::ClearFixPreise(int aPreisBezeichnungsID)
{
    fGlas.GlasPreisListe()->ClearFixPreise(aPreisBezeichnungsID);
}


bool LensPricingAdapter::GlasDeaktiviert() const
{
    return fGlas.GlasDeaktiviert;
}


void LensPricingAdapter::SetGlasDeaktiviert(bool aValue)
{
    fGlas.GlasDeaktiviert = aValue;
}
