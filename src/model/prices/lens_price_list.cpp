// The lens price list's storage: records and made rows, edit dates,
// appending, removing and moving rows, XML.
#include "model/prices/lens_prices.h"
#include "model/prices/lens_price_list_rare.h"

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


// Starts as an empty list under aParent; rows are added later through AddItem, FindRow,
// SetGlaspreise or AppendObject.
Tvyn6DataGlasPreisListe::Tvyn6DataGlasPreisListe(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TCustomVynxObjectList(aRootvyn6Dataobject, aParent)
{
}


Tvyn6DataGlasPreisListe::~Tvyn6DataGlasPreisListe()
{
    // Made rows own their object and delete it here. Records have no object, so they are only
    // counted, and the count goes to the root's object dictionary together with fOwnerHandle.
    qint64 records = 0;
    for (const LensPriceRecord& row : fRows) {
        if (row.Made())
            delete row.Object();
        else
            ++records;
    }
    fRows.clear();
    // A list with no root skips the report.
    if (Tvyn6Dataobject* root = Rootvyn6Dataobject())
        root->ObjectDict().ForgetRecordOwner(fOwnerHandle, records);
}


bool Tvyn6DataGlasPreisListe::KeepsRecords() const
{
    // Rows are packed as records only while the list has a root that is not loading. Otherwise
    // AddItem, FindRow and SetGlaspreise make each row's object at once.
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    return root != nullptr && !root->IsLoading();
}


Tvyn6DataGlasPreisListe::Rare& Tvyn6DataGlasPreisListe::RareForWrite() const
{
    // Rare is made on first write. fRare is assigned inside const methods, so it must be a mutable
    // member.
    if (!fRare)
        fRare = std::make_unique<Rare>();
    return *fRare;
}


void Tvyn6DataGlasPreisListe::ReleaseEmptyRare() const
{
    // IndexCount does not keep Rare alive; only the dates, the index slots and the prescription
    // table do.
    if (fRare && fRare->MoreDates.empty() && fRare->Index.empty() && !fRare->Prescriptions)
        fRare.reset();
}


void Tvyn6DataGlasPreisListe::DropIndex()
{
    if (fRare) {
        // Assigning a fresh vector gives back the slots' memory, which clear() would keep. The
        // next IndexOfKey rebuilds the index because fIndexValid is false.
        fRare->Index = std::vector<qint32>();
        fRare->Prescriptions.reset();
        ReleaseEmptyRare();
    }
    fIndexValid = false;
}


int Tvyn6DataGlasPreisListe::DateCount() const
{
    // Date 0 is stored inline in fFirstDate; dates 1 and up live in Rare::MoreDates.
    return (fHasFirstDate ? 1 : 0) + (fRare ? int(fRare->MoreDates.size()) : 0);
}


TDateTime Tvyn6DataGlasPreisListe::DateAt(int aIndex) const
{
    // aIndex must be below DateCount(); it is not checked. Index 0 never touches fRare, and index
    // i reads MoreDates[i - 1].
    return aIndex == 0 ? fFirstDate : fRare->MoreDates[size_t(aIndex - 1)];
}


int Tvyn6DataGlasPreisListe::DateIndexOf(TDateTime aDate)
{
    const int count = DateCount();
    // The newest date is tried first, because rows added in one session share it. With dates [d0,
    // d1] and aDate == d1 this returns 1 without the loop.
    if (count > 0 && DateAt(count - 1) == aDate)
        return count - 1;
    for (int i = 0; i < count; ++i)
        if (DateAt(i) == aDate)
            return i;
    // The date table is full, so -1 is returned. Callers then make an object instead of a record.
    if (count >= LensPriceRecord::kDateCount)
        return -1;
    if (count == 0) {
        fFirstDate = aDate;
        fHasFirstDate = true;
    } else {
        RareForWrite().MoreDates.push_back(aDate);
    }
    // A new date is appended and gets the old count as its index. For example, two dates before
    // and a new d2 gives 2.
    return count;
}


bool Tvyn6DataGlasPreisListe::PackRecord(const LensPriceValues& aValues, LensPriceRecord& aRecord)
{
    qint32 code = 0;
    // On false, aRecord is left untouched. That happens when either key fails FitsKey or the price
    // has no code; the caller then keeps the row as an object.
    if (!LensPriceRecord::FitsKey(aValues.PreisBezeichnungsID)
        || !LensPriceRecord::FitsKey(aValues.Lieferbereichsindex)
        || !LensPriceRecord::PriceCodeOf(aValues.Preis(), code))
        return false;
    // Payload layout: bits 0–31 hold the price code, 32–47 the designation id, and 48–63 the range
    // index.
    aRecord.Payload = quint64(quint32(code)) | quint64(quint16(aValues.PreisBezeichnungsID)) << 32
                      | quint64(quint16(aValues.Lieferbereichsindex)) << 48;
    // kMade is cleared so that a packed record can never read as a made row.
    aRecord.Bits = aValues.Bits & ~LensPriceRecord::kMade;
    return true;
}


LensPriceValues Tvyn6DataGlasPreisListe::ValuesOf(size_t aIndex) const
{
    // Only valid for records, because it decodes Payload. A made row's Payload is an object
    // pointer.
    const LensPriceRecord& row = fRows[aIndex];
    LensPriceValues values;
    values.Bits = row.Bits;
    values.SetPreis(row.Preis());
    values.Id = fIdBase + IdOffsetAt(aIndex);
    values.PreisBezeichnungsID = row.PreisBezeichnungsID();
    values.Lieferbereichsindex = row.Lieferbereichsindex();
    return values;
}


int Tvyn6DataGlasPreisListe::AppendRecord(const LensPriceValues& aValues, int aDateIndex)
{
    LensPriceValues values = aValues;
    // Clears kMade and every bit from kDateShift up, then stores aDateIndex in those high bits.
    // The key and price bits come through from aValues.
    values.Bits = (aValues.Bits & ~(LensPriceRecord::kMade | ~quint64(0) << LensPriceRecord::kDateShift))
                  | quint64(aDateIndex) << LensPriceRecord::kDateShift;
    PushRecord(values);
    // Moves the root's lookup change count. Prescription answers kept under the earlier count are
    // therefore not matched again.
    NoteLookupChange(Rootvyn6Dataobject());
    return Count() - 1;
}


bool Tvyn6DataGlasPreisListe::HasRecords() const
{
    // Linear scan; made rows do not count.
    return std::any_of(fRows.begin(), fRows.end(), [](const LensPriceRecord& aRow) { return !aRow.Made(); });
}


void Tvyn6DataGlasPreisListe::PushRecord(LensPriceValues& aValues)
{
    // The id is taken before anything else. The row's local formulas later use Id + 1 and Id + 2
    // (see NewRowObject and xmlWriteItems).
    aValues.Id = Rootvyn6Dataobject()->ObjectDict().TakeRecordIds(*this, fOwnerHandle);
    // The designation bit is recorded even when the row ends up as an object.
    fDesignations |= DesignationBit(aValues.PreisBezeichnungsID);
    LensPriceRecord row;
    const bool packs = PackRecord(aValues, row);
    const size_t index = fRows.size();
    // In implied mode a record's id is fIdBase + kIdSpan × its position, and no IdOffsets vector
    // is kept.
    if (IdsImplied()) {
        // A row made at once keeps its id in its object; a record's id
        // follows from its place while it continues the run.
        if (!packs) {
            // A row that does not pack becomes an object, with no offset pushed, because implied
            // mode stores none.
            row.Payload = quintptr(NewRowObject(aValues, aValues.Id, DateAt(aValues.DateIndex())));
            row.Bits = LensPriceRecord::kMade;
            fRows.push_back(row);
            return;
        }
        if (ImpliedOffsetFits(index)) {
            // The id this position implies. For example, row 3 has fIdBase + 3 × kIdSpan.
            const qint64 runId = fIdBase + qint64(kIdSpan) * qint64(index);
            if (fIdBaseSet && aValues.Id == runId) {
                fRows.push_back(row);
                return;
            }
            if (!fIdBaseSet || !HasRecords()) {
                // No record counts from the base: the run starts over.
                fIdBase = aValues.Id - qint64(kIdSpan) * qint64(index);
                fIdBaseSet = true;
                fRows.push_back(row);
                return;
            }
        }
        // The id breaks the run, so every row's id is written out as an explicit offset. This row
        // then takes the explicit path below.
        WriteOutIdOffsets();
    }
    quint32 offset = 0;
    // IdOffsetOf fails when Id cannot be expressed as an offset from fIdBase.
    bool fits = packs && IdOffsetOf(aValues.Id, offset);
    if (packs && !fits && (!fIdBaseSet || !HasRecords())) {
        // No record counts from the base: it moves to this one.
        fIdBase = aValues.Id;
        fIdBaseSet = true;
        // Earlier rows' offsets were counted from the old base, so offsets may no longer rise with
        // position.
        if (!fRows.empty())
            fIdsAscending = false;
        fits = IdOffsetOf(aValues.Id, offset);
    }
    if (!fits) {
        // Kept as its object under the ids it took.
        row.Payload = quintptr(NewRowObject(aValues, aValues.Id, DateAt(aValues.DateIndex())));
        row.Bits = LensPriceRecord::kMade;
        // The object holds its own id; its offset just repeats the last one.
        offset = LastIdOffset();
    }
    fRows.push_back(row);
    IdOffsets().push_back(offset);
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::AppendObject()
{
    // The list owns the object through its row; unique_ptr guards only until the row is pushed.
    std::unique_ptr<Tvyn6DataGlasPreis> object = vynxCreate<Tvyn6DataGlasPreis>(Rootvyn6Dataobject(), this, true);
    // fObjectsMade lets ReRoot skip its walk for lists with no objects.
    fObjectsMade = true;
    LensPriceRecord row;
    row.Payload = quintptr(object.get());
    row.Bits = LensPriceRecord::kMade;
    // A made row's id offset only keeps the order of the records' ids.
    if (!IdsImplied())
        IdOffsets().push_back(LastIdOffset());
    fRows.push_back(row);
    // KeysChanged and NoteLookupChange run after the push, so both see the new row.
    KeysChanged();
    NoteLookupChange(Rootvyn6Dataobject());
    return object.release();
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::NewRowObject(const LensPriceValues& aValues, qint64 aId, TDateTime aDate)
{
    Tvyn6Dataobject* root = Rootvyn6Dataobject();
    // The row's local formulas get ids aId + 1 and aId + 2, and the row's edit date.
    const LocalFormulaIds ids{aId + 1, aId + 2, aDate};
    // Making the object changes no key: the index stays as it is.
    const bool indexValid = fIndexValid;
    const quint64 designations = fDesignations;
    std::unique_ptr<Tvyn6DataGlasPreis> object = vynxCreate<Tvyn6DataGlasPreis>(root, this, ids);
    fObjectsMade = true;
    // Fields are written directly rather than through setters, so the list is not re-keyed.
    object->fPreis = aValues.Preis();
    object->FPreisquelle = aValues.Preisquelle();
    object->fSphGruppe = qint16(aValues.SphGruppe());
    object->fCylGruppe = qint16(aValues.CylGruppe());
    // Record bits: Dm1 sits at 32–39, Dm2 at 40–47, and the elliptic flag at bit 48.
    object->fDm1 = quint8(aValues.Bits >> 32);
    object->fDm2 = quint8(aValues.Bits >> 40);
    object->fElliptisch = ((aValues.Bits >> 48) & 1) != 0;
    object->fPreisBezeichnungsID = aValues.PreisBezeichnungsID;
    object->FLieferbereichsindex = aValues.Lieferbereichsindex;
    fIndexValid = indexValid;
    fDesignations = designations;
    // The dictionary learns the object under the record's existing id; no new id is taken.
    root->ObjectDict().AdoptRecordObject(object.get(), aId);
    return object.release();
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::MakeObject(int aIndex)
{
    const LensPriceRecord& row = fRows[size_t(aIndex)];
    if (row.Made())
        return row.Object();
    // Turns a record into its object on first access; the id is rebuilt from base plus offset.
    return MakeObjectAt(aIndex, fIdBase + IdOffsetAt(size_t(aIndex)));
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::MakeObjectAt(int aIndex, qint64 aId)
{
    LensPriceRecord& row = fRows[size_t(aIndex)];
    // ValuesOf must read Payload before the next line overwrites it with the object pointer.
    Tvyn6DataGlasPreis* object = NewRowObject(ValuesOf(size_t(aIndex)), aId, DateAt(row.DateIndex()));
    row.Payload = quintptr(object);
    // The other bits, the date index among them, stay in place; only kMade is added.
    row.Bits |= LensPriceRecord::kMade;
    return object;
}


void Tvyn6DataGlasPreisListe::ReleaseRow(const LensPriceRecord& aRow)
{
    // A made row deletes its object. A record has nothing to delete, so the dictionary is told
    // that one record is gone.
    if (aRow.Made())
        delete aRow.Object();
    else if (Tvyn6Dataobject* root = Rootvyn6Dataobject())
        root->ObjectDict().RecordsRemoved(1);
}


TCustomVynxObject* Tvyn6DataGlasPreisListe::AddItem()
{
    // KeysChanged runs first, before the row exists.
    KeysChanged();
    if (KeepsRecords()) {
        const int date = DateIndexOf(vynxEditDateNow());
        // With a free date slot, an empty record is appended and its object made at once, because
        // the caller needs an object. Otherwise an object is appended directly.
        if (date >= 0)
            return MakeObject(AppendRecord(LensPriceValues(), date));
    }
    return AppendObject();
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::Items(int aIndex) const
{
    // Raises on a bad index. Returns the row's object, making it if the row was still a record,
    // even though the method is const.
    if (aIndex < 0 || aIndex >= Count())
        RaiseIndexOutOfRange(aIndex, u"Tvyn6DataGlasPreisListe.Items"_s, u"aIndex"_s);
    return const_cast<Tvyn6DataGlasPreisListe*>(this)->MakeObject(aIndex);
}


Tvyn6DataGlasPreis* Tvyn6DataGlasPreisListe::ItemByIndex(int aIndex) const
{
    // Returns null instead of raising.
    return aIndex >= 0 && aIndex < Count() ? Items(aIndex) : nullptr;
}


int Tvyn6DataGlasPreisListe::IndexOf(const Tvyn6DataGlasPreis* aRow) const
{
    // Only made rows can match, since records hold no object pointer. The search is linear.
    if (aRow == nullptr)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (fRows[size_t(i)].Made() && fRows[size_t(i)].Object() == aRow)
            return i;
    return -1;
}


LensPriceValues Tvyn6DataGlasPreisListe::RowValues(int aIndex) const
{
    const LensPriceRecord& row = fRows.at(size_t(aIndex));
    // at() throws std::out_of_range on a bad index. Records are decoded without making their
    // object.
    return row.Made() ? row.Object()->AsValues() : ValuesOf(size_t(aIndex));
}


void Tvyn6DataGlasPreisListe::Delete(int aIndex)
{
    if (aIndex < 0 || aIndex >= Count())
        RaiseIndexOutOfRange(aIndex, u"Tvyn6DataGlasPreisListe.Delete"_s, u"aIndex"_s);
    // The row is copied so it can be released last, after the list no longer contains it.
    const LensPriceRecord row = fRows[size_t(aIndex)];
    // Explicit offsets are needed so they can be erased in step with the rows.
    // ImplyIdsWhereTheyRun may return to implied ids afterwards.
    WriteOutIdOffsets();
    fRows.erase(fRows.begin() + aIndex);
    IdOffsets().erase(IdOffsets().begin() + aIndex);
    ImplyIdsWhereTheyRun();
    IndexChanged();
    NoteLookupChange(Rootvyn6Dataobject());
    ReleaseRow(row);
}


void Tvyn6DataGlasPreisListe::Truncate(int aCount)
{
    // A negative count, or one at or above Count(), changes nothing.
    if (aCount < 0 || aCount >= Count())
        return;
    const std::vector<LensPriceRecord> removed(fRows.begin() + aCount, fRows.end());
    fRows.resize(size_t(aCount));
    if (!IdsImplied())
        IdOffsets().resize(size_t(aCount));
    ImplyIdsWhereTheyRun();
    // An emptied list restarts its date table and id run, so the next record sets a fresh base.
    if (fRows.empty()) {
        fHasFirstDate = false;
        fFirstDate = 0;
        if (fRare) {
            fRare->MoreDates.clear();
            ReleaseEmptyRare();
        }
        fIdsAscending = true;
        fIdBaseSet = false;
    }
    IndexChanged();
    NoteLookupChange(Rootvyn6Dataobject());
    // Rows are released only after the list is consistent again.
    for (const LensPriceRecord& row : removed)
        ReleaseRow(row);
}


void Tvyn6DataGlasPreisListe::ShrinkToFit()
{
    fRows.shrink_to_fit();
    if (!IdsImplied())
        IdOffsets().shrink_to_fit();
    // Also drops the key index and the prescription table, so Rare can be freed.
    DropIndex();
}


void Tvyn6DataGlasPreisListe::Move(int aCurIndex, int aNewIndex)
{
    if (aCurIndex < 0 || aCurIndex >= Count())
        RaiseIndexOutOfRange(aCurIndex, u"Tvyn6DataGlasPreisListe.Move"_s, u"aCurIndex"_s);
    if (aNewIndex < 0 || aNewIndex >= Count())
        RaiseIndexOutOfRange(aNewIndex, u"Tvyn6DataGlasPreisListe.Move"_s, u"aNewIndex"_s);
    const LensPriceRecord row = fRows[size_t(aCurIndex)];
    // Offsets move with their rows, so every record keeps its id. For example, rows [a, b, c] with
    // offsets [0, s, 2s] become [b, c, a] with [s, 2s, 0] after Move(0, 2).
    WriteOutIdOffsets();
    const quint32 offset = IdOffsets()[size_t(aCurIndex)];
    fRows.erase(fRows.begin() + aCurIndex);
    fRows.insert(fRows.begin() + aNewIndex, row);
    IdOffsets().erase(IdOffsets().begin() + aCurIndex);
    IdOffsets().insert(IdOffsets().begin() + aNewIndex, offset);
    // Offsets no longer rise with position after a move.
    fIdsAscending = false;
    ImplyIdsWhereTheyRun();
    IndexChanged();
    NoteLookupChange(Rootvyn6Dataobject());
}


void Tvyn6DataGlasPreisListe::xmlWriteItems(QIODevice& aStream) const
{
    // Neighbouring rows mostly share their diameter.
    Tvyn6Durchmesser lastDm;
    // Caches the last DiameterExists answer. It is asked again only when a row's diameter differs
    // from the previous one.
    bool lastExists = false;
    bool known = false;
    auto exists = [&](const Tvyn6Durchmesser& aDm) {
        if (!known || !aDm.SameAs(lastDm)) {
            lastDm = aDm;
            lastExists = DiameterExists(aDm);
            known = true;
        }
        return lastExists;
    };
    const QString tag = ItemTagName();
    for (size_t i = 0; i < fRows.size(); ++i) {
        const LensPriceRecord& row = fRows[i];
        if (row.Made()) {
            // Rows whose diameter fails DiameterExists are left out of the XML, whether made or
            // records.
            if (exists(row.Object()->Durchmesser()))
                row.Object()->SaveToXmlStream(aStream);
            continue;
        }
        if (!exists(row.Durchmesser()))
            continue;
        // What the row's object would write.
        const TDateTime date = DateAt(row.DateIndex());
        const LensPriceValues values = ValuesOf(i);
        // Writes a record in the same shape as its object: tag, edit date and id, row fields,
        // default local formula with ids Id + 1 and Id + 2, closing tag. Making the object is not
        // needed.
        WriteXmlTag(aStream, tag, false);
        WriteXmlEditDateAndObjectId(aStream, date, values.Id);
        Tvyn6DataGlasPreis::WriteRowFields(aStream, values);
        Tvyn6DataFormelLokalGlas::WriteDefaultXml(aStream, LocalFormulaIds{values.Id + 1, values.Id + 2, date});
        WriteXmlTag(aStream, tag, true);
    }
}


void Tvyn6DataGlasPreisListe::ClearData(bool InitData)
{
    // Clearing ignores InitData.
    Q_UNUSED(InitData);
    Clear();
    IndexChanged();
}


int Tvyn6DataGlasPreisListe::Remove(TCustomVynxObject* aObject)
{
    // An object of another type gives null from the dynamic_cast, so nothing is removed and -1 is
    // returned.
    const int index = IndexOf(dynamic_cast<const Tvyn6DataGlasPreis*>(aObject));
    if (index >= 0)
        Delete(index);
    return index;
}


void Tvyn6DataGlasPreisListe::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    TCustomVynxObjectList::ReRoot(aNewRoot, aOldRoot);
    // A list that never made a row's object (every list a load fills) has
    // only records: their walk would read all of them for nothing.
    CheckCacheHint("lens price rows made", [this] {
        return fObjectsMade || std::none_of(fRows.begin(), fRows.end(), [](const LensPriceRecord& aRow) {
                   return aRow.Made();
               });
    });
    if (!fObjectsMade)
        return;
    // Only made rows hold objects to re-root; records carry no root pointer.
    for (const LensPriceRecord& row : fRows)
        if (row.Made())
            row.Object()->ReRoot(aNewRoot, aOldRoot);
}


Tvyn6DataGlas* Tvyn6DataGlasPreisListe::ParentGlas() const
{
    // Null when the parent is not a lens.
    return dynamic_cast<Tvyn6DataGlas*>(Parent());
}
