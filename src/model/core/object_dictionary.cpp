/*
 * Keeps the two-way link between data objects and their 64-bit ids. The id-to-object direction is
 * a paged table indexed by id, with a hash for ids it cannot reach. The object-to-id direction is
 * each object's own id plus its registered mark. fEntryCount counts the entries and fMarkedCount
 * counts the marked objects, and the integrity checks require the two to agree. Records own runs
 * of ids, kept as ascending ranges, and get an object only when one of their ids is looked up.
 * Renumbering and compaction gather entries, reserved ids and record ids into one id sequence
 * before the table is rebuilt.
 */
#include "model/core/object_dictionary.h"

#include "base/debug_log.h"
#include "base/exceptions.h"
#include "model/core/vynx_object.h"

#include <QtNumeric>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Line separator for every message built here, including the error entries and the integrity
// report.
const QString kDictionaryCrLf = u"\r\n"_s;

// A null object gives the word nil, so a message can still be built for an entry without an
// object.
QString ClassNameOrNil(const TCustomVynxObject* aObject)
{
    return aObject != nullptr ? ClassNameOf(*aObject) : u"nil"_s;
}

// a + b, raising when the result leaves the signed 64-bit range.
qint64 CheckedAdd(qint64 aA, qint64 aB, const QString& aRoutine)
{
    qint64 result = 0;
    // qAddOverflow reports whether the exact sum left the range; for example, the largest qint64
    // plus 1 raises instead of returning the smallest.
    if (qAddOverflow(aA, aB, &result))
        RaiseKvException(aRoutine, u"Objekt-IDs erschöpft: %1 + %2 liegt außerhalb des Wertebereichs"_s
                                       .arg(aA)
                                       .arg(aB));
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Error entries

TvynxObjectDictionary::TErrorInfoRec TvynxObjectDictionary::TErrorInfoRec::create(
    TErrorInfoKind aKind, qint64 aObjectId, const QString& aErrorString)
{
    TErrorInfoRec rec;
    // Construction goes through SetData, so all three fields are set in one place.
    rec.SetData(aKind, aObjectId, aErrorString);
    return rec;
}

void TvynxObjectDictionary::TErrorInfoRec::SetData(TErrorInfoKind aKind, qint64 aObjectId,
                                                   const QString& aErrorString)
{
    fKind = aKind;
    FObjectID = aObjectId;
    fErrorString = aErrorString;
}

// ---------------------------------------------------------------------------

template <class TVisit>
void TvynxObjectDictionary::ForEachEntry(TVisit aVisit) const
{
    // The far ids are copied and sorted because QHash iterates in no fixed order, while this visit
    // must go by ascending id.
    std::vector<std::pair<qint64, TCustomVynxObject*>> far;
    far.reserve(static_cast<size_t>(fFar.size()));
    for (auto it = fFar.cbegin(); it != fFar.cend(); ++it)
        far.emplace_back(it.key(), it.value());
    std::sort(far.begin(), far.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Far ids below the pages first, then the pages, then the far ids above.
    auto farIt = far.cbegin();
    // Far ids below 1 can never be in the table, so they come before every page id. Far ids of 1
    // or more lie beyond the directory, so they come after.
    for (; farIt != far.cend() && farIt->first < 1; ++farIt)
        aVisit(farIt->first, farIt->second);
    for (size_t p = 0; p < fPages.size(); ++p) {
        const Page* page = fPages[p].get();
        if (page == nullptr)
            continue;
        TCustomVynxObject* const* objects = page->Objects();
        // Page p covers ids p*1024+1 to p*1024+1024; for example, page 2 starts at id 2049.
        const qint64 firstId = static_cast<qint64>(p) * kPageSize + 1;
        int index = 0;
        // bits &= bits - 1 clears the lowest set bit, and countr_zero names its slot. The objects
        // are packed in slot order, so index++ follows them; bits 0b1010 in word 0 visit ids
        // firstId+1 and firstId+3.
        for (int w = 0; w < kPageWords; ++w)
            for (quint64 bits = page->Bits[w]; bits != 0; bits &= bits - 1)
                aVisit(firstId + 64 * w + std::countr_zero(bits), objects[index++]);
    }
    for (; farIt != far.cend(); ++farIt)
        aVisit(farIt->first, farIt->second);
}

TvynxObjectDictionary::TvynxObjectDictionary() = default;

TvynxObjectDictionary::~TvynxObjectDictionary()
{
    // Numbers and ids only: a leftover object may be freed already, so none
    // is looked at.
    if (fMarkedCount != fEntryCount)
        DebugLog().AddInfo(u"TvynxObjectDictionary.Destroy: fObjectIdDict.Count<>fIdObjectDict.Count ("_s
                           + QString::number(fMarkedCount) + u" / "_s
                           + QString::number(fEntryCount) + u")"_s);
    if (fRecordCount != 0)
        DebugLog().AddInfo(u"TvynxObjectDictionary.Destroy: "_s + QString::number(fRecordCount)
                           + u" Datensätze nicht frei gegeben"_s);
    // The ids are listed only while entries remain.
    if (fEntryCount > 0) {
        QStringList ids;
        ForEachEntry([&ids](qint64 aId, TCustomVynxObject*) { ids.append(QString::number(aId)); });
        // This sort compares text, so "1000" comes before "999".
        std::sort(ids.begin(), ids.end());
        DebugLog().AddInfo(u"TvynxObjectDictionary.Destroy: Nicht alle Objecte wurden korrekt frei gegeben. "_s
                           + ids.join(u", "_s));
    }
}

// A page is one raw block made with operator new, so it goes back through operator delete; Page
// holds only plain fields, so no destructor runs.
void TvynxObjectDictionary::PageFree::operator()(Page* aPage) const
{
    ::operator delete(aPage);
}

TvynxObjectDictionary::PagePtr TvynxObjectDictionary::MakePage(int aCapacity)
{
    static_assert(sizeof(Page) % alignof(TCustomVynxObject*) == 0, "the objects follow the header");
    // Header and object pointers share one allocation, and Objects() starts at this + 1; a
    // capacity of 16 adds 128 bytes on a 64-bit build.
    auto* page = static_cast<Page*>(::operator new(sizeof(Page) + size_t(aCapacity) * sizeof(TCustomVynxObject*)));
    // All bits zero means no slot holds an object, and every Before count starts at zero.
    std::fill_n(page->Bits, kPageWords, quint64(0));
    std::fill_n(page->Before, kPageWords, quint16(0));
    page->Count = 0;
    page->Capacity = aCapacity;
    return PagePtr(page);
}

void TvynxObjectDictionary::ResizePage(PagePtr& aPage, int aCapacity)
{
    // The new capacity is never below Count, so every packed object fits; Bits and Before copy
    // unchanged because no id moves.
    PagePtr resized = MakePage(std::max(aCapacity, aPage->Count));
    std::copy_n(aPage->Bits, kPageWords, resized->Bits);
    std::copy_n(aPage->Before, kPageWords, resized->Before);
    resized->Count = aPage->Count;
    std::copy_n(aPage->Objects(), aPage->Count, resized->Objects());
    // The assignment frees the old block through PageFree, and the reference in fPages now holds
    // the new one.
    aPage = std::move(resized);
}

namespace {

// Room for objects in a page: an even number, so that the block fills its
// malloc chunk (the header is 168 bytes), at most the page's ids.
int PageCapacity(qint64 aWanted)
{
    // Rounds up to even and caps at the page's 1,024 ids; for example, 17 gives 18 and 1,125 gives
    // 1,024.
    return int(std::min<qint64>((aWanted + 1) & ~qint64(1), 1024));
}

} // namespace

void TvynxObjectDictionary::SetSlot(qint64 aId, TCustomVynxObject* aObject)
{
    static_assert(kPageSize == 1024 && kPageSize <= std::numeric_limits<quint16>::max());
    // Callers reach this only for ids where InTable holds, so the index lies inside the directory.
    PagePtr& page = fPages[static_cast<size_t>(PageIndexOf(aId))];
    if (page == nullptr) {
        // The first entry of a page gets room for 16 objects, and the page counts toward the
        // directory limit in FitTableTo.
        page = MakePage(16);
        ++fPageCount;
    } else if (page->Count == page->Capacity) {
        // Grown by an eighth: pages fill in the order of the ids, so most
        // end up nearly full, and their slack stays small.
        ResizePage(page, PageCapacity(page->Capacity + std::max(16, page->Capacity / 8)));
    }
    Page& p = *page;
    const size_t slot = SlotOf(aId);
    // The object's position is the count stored for the word plus the set bits below the slot in
    // that word. Objects from there on shift up by one so the id order holds.
    const int index = p.IndexOf(slot);
    TCustomVynxObject** objects = p.Objects();
    std::copy_backward(objects + index, objects + p.Count, objects + p.Count + 1);
    objects[index] = aObject;
    p.Bits[slot >> 6] |= quint64(1) << (slot & 63);
    // Every later word now has one more object before it, which keeps IndexOf correct.
    for (int w = int(slot >> 6) + 1; w < kPageWords; ++w)
        ++p.Before[w];
    ++p.Count;
    // fTableCount counts entries in pages only; fEntryCount counts pages and hash together.
    ++fTableCount;
}

void TvynxObjectDictionary::PutEntry(qint64 aId, TCustomVynxObject* aObject)
{
    // The caller must pass a free id; nothing is checked here.
    ++fEntryCount;
    // FitTableTo runs only for ids outside the directory, and it may grow the directory to reach
    // them.
    if (InTable(aId) || FitTableTo(aId))
        SetSlot(aId, aObject);
    else
        fFar.insert(aId, aObject);
}

bool TvynxObjectDictionary::FitTableTo(qint64 aId)
{
    // The directory spans at most 32 entries per page in use, at least
    // 65,536 (64 Mi ids, 512 KB of pointers): ids far above the others go
    // into the hash.
    if (aId < 1)
        return false;
    // Worked limit: with 100 pages in use the limit is max(65536, 3232) = 65536 pages. Id
    // 70,000,000 needs page 68,360 and goes into the hash.
    const qint64 needed = PageIndexOf(aId) + 1;
    const qint64 limit = std::max<qint64>(65536, 32 * (fPageCount + 1));
    if (needed > limit)
        return false;
    const qint64 size = static_cast<qint64>(fPages.size());
    // The new size is at least the needed page count, at least double the current size and at
    // least 16, and never above the limit; for example, size 16 with 20 needed becomes 32.
    fPages.resize(static_cast<size_t>(std::min(limit, std::max({needed, 2 * size, qint64(16)}))));
    // Far ids the directory reaches now move into it.
    if (!fFar.isEmpty())
        for (auto it = fFar.begin(); it != fFar.end();) {
            if (InTable(it.key())) {
                SetSlot(it.key(), it.value());
                it = fFar.erase(it);
            } else {
                ++it;
            }
        }
    return true;
}

void TvynxObjectDictionary::TakeEntry(qint64 aId)
{
    // An unknown id returns without touching any count.
    if (InTable(aId)) {
        PagePtr& page = fPages[static_cast<size_t>(PageIndexOf(aId))];
        const size_t slot = SlotOf(aId);
        if (page == nullptr || !page->Has(slot))
            return;
        Page& p = *page;
        const int index = p.IndexOf(slot);
        TCustomVynxObject** objects = p.Objects();
        std::copy(objects + index + 1, objects + p.Count, objects + index);
        p.Bits[slot >> 6] &= ~(quint64(1) << (slot & 63));
        for (int w = int(slot >> 6) + 1; w < kPageWords; ++w)
            --p.Before[w];
        --fTableCount;
        // An empty page is freed and its pointer nulled, so visits skip it; fPageCount feeds the
        // directory limit.
        if (--p.Count == 0) {
            page.reset();
            --fPageCount;
        } else if (p.Capacity > 64 && p.Count < p.Capacity / 2) {
            ResizePage(page, PageCapacity(p.Count + p.Count / 8));
        }
    } else if (fFar.remove(aId) == 0) {
        return;
    }
    // This is reached only when an entry was actually removed.
    --fEntryCount;
}

void TvynxObjectDictionary::ResetEntries()
{
    // Clearing the vector frees every page; its capacity stays, and only Clear shrinks it.
    fPages.clear();
    fPageCount = 0;
    fTableCount = 0;
    fFar.clear();
    fEntryCount = 0;
}

void TvynxObjectDictionary::Unregister(TCustomVynxObject* aObject)
{
    // The entry is taken only when the id still leads to this object; the mark and fMarkedCount
    // change either way.
    if (Entry(aObject->fVynxObjectID) == aObject)
        TakeEntry(aObject->fVynxObjectID);
    aObject->SetRegisteredMark(false);
    --fMarkedCount;
}

qint64 TvynxObjectDictionary::NextObjectId() const
{
    // The last id itself is not changed; for example, a last id of 41 gives 42.
    return CheckedAdd(fLastObjectID, 1, u"TvynxObjectDictionary.NextObjectId"_s);
}

void TvynxObjectDictionary::SetLastObjectId(qint64 aLastObjectId)
{
    // For example, a last id of 900 stays 900 after a call with 500.
    if (aLastObjectId > fLastObjectID)
        fLastObjectID = aLastObjectId;
}

qint64 TvynxObjectDictionary::GetIdFromObject(const TCustomVynxObject* aObject) const
{
    CheckArgumentNotNil(aObject, u"TvynxObjectDictionary.GetIdFromObject"_s, u"aObject"_s);
    return aObject->ObjectID();
}

void TvynxObjectDictionary::SetIdToObject(TCustomVynxObject* aObject, qint64 aId)
{
    CheckArgumentNotNil(aObject, u"TvynxObjectDictionary.GetIdFromObject"_s, u"aObject"_s);
    // Checks that this is the object's own registry before anything changes.
    aObject->SetObjectIdDictIsCallingObject(this, aObject->fVynxObjectID);
    // Any existing registration is dropped before the new id is given, and no entry is made for
    // the new id here.
    if (Exists(aObject))
        Unregister(aObject);
    aObject->SetObjectIdDictIsCallingObject(this, aId);
}

void TvynxObjectDictionary::AddOrUpdate(TCustomVynxObject* aObject)
{
    AddOrUpdate(aObject, GetIdFromObject(aObject));
}

void TvynxObjectDictionary::AddOrUpdate(TCustomVynxObject* aObject, qint64 aId)
{
    CheckArgumentNotNil(aObject, u"TvynxObjectDictionary.GetIdFromObject"_s, u"aObject"_s);
    // Id 0 stands for no id: the object is neither entered nor marked.
    if (aId == 0)
        return;
    const bool registered = aObject->RegisteredMark();
    if (registered) {
        // The object is already registered under this id, so nothing changes.
        if (aObject->fVynxObjectID == aId && Entry(aId) == aObject)
            return;
        // Another object at the object's current id means the two directions disagree; this raises
        // before anything changes.
        TCustomVynxObject* holder = Entry(aObject->fVynxObjectID);
        if (holder != nullptr && holder != aObject)
            RaiseKvException(u"TvynxObjectDictionary.AddOrUpdate (1)"_s, u"lObject <> aObject"_s);
    }
    qint64 id = aId;
    // An id at or below the last one may be a record's: its object is made
    // to take part in the check.
    TCustomVynxObject* clash = id <= fLastObjectID ? EntryOrRecordObject(id) : Entry(id);
    // The object's own entry is not a clash.
    if (clash != nullptr && clash != aObject) {
        const QString existingClass = ClassNameOrNil(clash);
        if (FRaiseOnDuplicateObjectId)
            RaiseKvException(u"TvynxObjectDictionary.AddOrUpdate (2)"_s,
                             u"Object Id vorhadnen: "_s + QString::number(id) + kDictionaryCrLf + kDictionaryCrLf
                                 + u"vorhandenes Object:"_s + existingClass + kDictionaryCrLf
                                 + u"neues Object:"_s + ClassNameOf(*aObject));
        // When clashes do not raise, the newcomer gets last id + 1; for example, id 500 already
        // taken with a last id of 900 gives 901, and an error entry records the change.
        id = NextObjectId();
        AddErrorInfo(eikAddOrUpdate, id,
                     ClassNameOf(*aObject) + u" - ObjektId "_s + QString::number(aId)
                         + u" gibt es schon. vorhandenes Object:"_s + existingClass
                         + u" - Neue ID "_s + QString::number(id) + u" zugewiesen"_s);
    }
    // The object is unregistered only after the clash handling, so a clash that raises leaves the
    // object as it was.
    if (registered)
        Unregister(aObject);
    aObject->fVynxObjectID = id;
    PutEntry(id, aObject);
    aObject->SetRegisteredMark(true);
    ++fMarkedCount;
    // A higher id read from a file, such as 5000 above a last id of 900, moves the counter, so
    // NextObjectId does not hand that id out again.
    fLastObjectID = std::max(fLastObjectID, id);
}

void TvynxObjectDictionary::Remove(TCustomVynxObject* aObject)
{
    if (aObject == nullptr)
        RaiseKvException(u"TvynxObjectDictionary.Remove"_s, u"Object ist kein gültiger Type"_s);
    const qint64 id = aObject->ObjectID();
    // Objects with id 0 are never entered; an entry at 0, or a mark on such an object, means
    // inconsistency and raises.
    if (id == 0) {
        if (Entry(0) != nullptr)
            RaiseKvException(u"TvynxObjectDictionary.Remove"_s, u"fIdObjectDict.ContainsKey(0)"_s);
        if (aObject->RegisteredMark())
            RaiseKvException(u"TvynxObjectDictionary.Remove"_s, u"fIdObjectDict.ContainsKey(aObject)"_s);
        return;
    }
    // The entry and the mark are checked apart; each missing part becomes an error entry instead
    // of raising, so removal goes on.
    const bool entered = Entry(id) == aObject;
    const bool marked = aObject->RegisteredMark();
    if (entered)
        TakeEntry(id);
    if (marked) {
        aObject->SetRegisteredMark(false);
        --fMarkedCount;
    }
    // The object may already be half destroyed: its name is that of the
    // class being destroyed (named only when something went wrong).
    if (!entered)
        AddErrorInfo(eikRemove, id, u"Objekt ("_s + ClassNameOf(*aObject) + u") > ObjektId ("_s
                                        + QString::number(id) + u") konnten nicht entfernt werden"_s);
    if (!marked)
        AddErrorInfo(eikRemove, id, u"Objekt ("_s + ClassNameOf(*aObject) + u") > Objekt ("_s
                                        + QString::number(id) + u") konnten nicht entfernt werden"_s);
}

bool TvynxObjectDictionary::Exists(const TCustomVynxObject* aObject) const
{
    // Both directions must agree: the object carries the mark, and its id leads back to it.
    return aObject != nullptr && aObject->RegisteredMark() && Entry(aObject->ObjectID()) == aObject;
}

bool TvynxObjectDictionary::ObjectFromId(qint64 aId, TCustomVynxObject*& aObject) const
{
    // For a record's id, the owner makes the object now, so even this const call can add an entry.
    aObject = EntryOrRecordObject(aId);
    return aObject != nullptr;
}

TCustomVynxObject* TvynxObjectDictionary::ObjectFromId(qint64 aId) const
{
    return EntryOrRecordObject(aId);
}

TCustomVynxObject* TvynxObjectDictionary::EntryOrRecordObject(qint64 aId) const
{
    if (TCustomVynxObject* object = Entry(aId))
        return object;
    RecordIdOwner* owner = RecordOwnerOf(aId);
    return owner != nullptr ? owner->MakeObjectForRecordId(aId) : nullptr;
}

RecordIdOwner* TvynxObjectDictionary::RecordOwnerOf(qint64 aId) const
{
    // Ids outside the span from the first range to the last are rejected at once, since the ranges
    // are ascending.
    if (fRecordRanges.empty() || aId < fRecordRanges.front().First || aId > fRecordRanges.back().Last())
        return nullptr;
    // upper_bound finds the first range starting above the id, so only the range before it can
    // hold the id. With ranges 100–104 and 200–209, id 203 finds 200–209, while id 150 finds
    // 100–104 and fails.
    auto it = std::upper_bound(fRecordRanges.begin(), fRecordRanges.end(), aId,
                               [](qint64 aValue, const RecordRange& aRange) { return aValue < aRange.First; });
    if (it == fRecordRanges.begin())
        return nullptr;
    --it;
    // A forgotten owner is nullptr, so its dead ranges resolve to no object.
    return aId <= it->Last() ? fRecordOwners[static_cast<size_t>(it->Owner)] : nullptr;
}

template <class TVisit>
void TvynxObjectDictionary::ForEachRecord(TVisit aVisit) const
{
    // The handle is the index in fRecordOwners, and forgotten owners are skipped.
    for (size_t handle = 0; handle < fRecordOwners.size(); ++handle)
        if (RecordIdOwner* owner = fRecordOwners[handle]) {
            const int span = owner->RecordIdSpan();
            owner->ForEachRecordId([&](qint64& aId) { aVisit(aId, static_cast<qint32>(handle), span); });
        }
}

void TvynxObjectDictionary::EndRecordVisit() const
{
    for (RecordIdOwner* owner : fRecordOwners)
        if (owner != nullptr)
            owner->RecordIdsVisited();
}

void TvynxObjectDictionary::AddRecordRange(qint64 aFirst, qint64 aLast, qint32 aOwner)
{
    if (!fRecordRanges.empty()) {
        RecordRange& last = fRecordRanges.back();
        // A merge needs the same owner, a contiguous id, and a total that fits in 32 bits; for
        // example, 100 with Extra 4 plus 105–109 becomes Extra 9.
        if (last.Owner == aOwner && last.Last() + 1 == aFirst && aLast - last.First <= qint64(std::numeric_limits<quint32>::max())) {
            last.Extra = quint32(aLast - last.First);
            return;
        }
    }
    // Grown by a quarter, not doubled: a registry holds one range per list
    // of records (a lens's prices), and doubling would leave up to half of
    // them unused while the model loads.
    if (fRecordRanges.size() == fRecordRanges.capacity())
        fRecordRanges.reserve(fRecordRanges.size() + fRecordRanges.size() / 4 + 64);
    // Extra is one less than the number of ids, so a span of 5 stores 4.
    fRecordRanges.push_back({aFirst, quint32(aLast - aFirst), aOwner});
}

qint64 TvynxObjectDictionary::TakeRecordIds(RecordIdOwner& aOwner, qint32& aHandle)
{
    // A handle out of range, or one that names another owner, gets a fresh slot at the end.
    if (aHandle < 0 || static_cast<size_t>(aHandle) >= fRecordOwners.size()
        || fRecordOwners[static_cast<size_t>(aHandle)] != &aOwner) {
        aHandle = static_cast<qint32>(fRecordOwners.size());
        if (fRecordOwners.size() == fRecordOwners.capacity())
            fRecordOwners.reserve(fRecordOwners.size() + fRecordOwners.size() / 4 + 64);  // as the ranges
        fRecordOwners.push_back(&aOwner);
    }
    const qint64 span = aOwner.RecordIdSpan();
    // The usual record continues its owner's run at the top of the ids: the
    // run grows in place, as AddRecordRange would merge it, without the
    // checks that cannot fail then (a load takes ids for 87,000 records of
    // 1,000 lenses one by one).
    if (!fRecordRanges.empty() && span >= 1 && fLastObjectID <= std::numeric_limits<qint64>::max() - span) {
        RecordRange& run = fRecordRanges.back();
        const qint64 last = fLastObjectID + span;
        // Worked example: a run 100–109 with a last id of 109 and a span of 5 becomes 100–114 and
        // returns 110.
        if (run.Owner == aHandle && run.Last() == fLastObjectID
            && last - run.First <= qint64(std::numeric_limits<quint32>::max())) {
            run.Extra = quint32(last - run.First);
            const qint64 first = fLastObjectID + 1;
            fLastObjectID = last;
            ++fRecordCount;
            return first;
        }
    }
    const QString routine = u"TvynxObjectDictionary.TakeRecordIds"_s;
    const qint64 first = NextObjectId();
    // For example, a last id of 109 and a span of 5 give 110 to 114, and a span of 1 gives first
    // == last.
    const qint64 last = CheckedAdd(first, span - 1, routine);
    // Above every id handed out so far: the ranges stay ascending.
    AddRecordRange(first, last, aHandle);
    fLastObjectID = last;
    ++fRecordCount;
    return first;
}

void TvynxObjectDictionary::RecordsRemoved(qint64 aCount)
{
    // Only the count changes; the ranges stay.
    fRecordCount -= aCount;
}

void TvynxObjectDictionary::AdoptRecordObject(TCustomVynxObject* aObject, qint64 aId)
{
    // The record's count moves over: one more entry and mark, one record fewer.
    aObject->fVynxObjectID = aId;
    PutEntry(aId, aObject);
    aObject->SetRegisteredMark(true);
    ++fMarkedCount;
    --fRecordCount;
}

void TvynxObjectDictionary::ForgetRecordOwner(qint32 aHandle, qint64 aRecordCount)
{
    // An unknown handle is ignored, and its records stay counted.
    if (aHandle < 0 || static_cast<size_t>(aHandle) >= fRecordOwners.size())
        return;
    fRecordOwners[static_cast<size_t>(aHandle)] = nullptr;
    fRecordCount -= aRecordCount;
}

int TvynxObjectDictionary::Count() const
{
    if (fMarkedCount != fEntryCount)
        RaiseKvException(u"TvynxObjectDictionary.Count"_s,
                         u"fObjectIdDict.Count("_s + QString::number(fMarkedCount)
                             + u")<>fIdObjectDict.Count("_s + QString::number(fEntryCount) + u")"_s);
    // Made objects plus records: 10 entries and 3 records give 13.
    return static_cast<int>(fEntryCount + fRecordCount);
}

int TvynxObjectDictionary::IdUsedPercent() const
{
    // 128-bit product: last id x 100 does not fit into 64 bits near the top.
    const __int128 product = static_cast<__int128>(fLastObjectID) * 100;
    // Division truncates: a last id of half the maximum gives 49.
    return static_cast<int>(product / std::numeric_limits<qint64>::max());
}

std::vector<TCustomVynxObject*> TvynxObjectDictionary::RegisteredObjectList() const
{
    std::vector<TCustomVynxObject*> result;
    // The list comes in ascending id order from ForEachEntry.
    result.reserve(static_cast<size_t>(fEntryCount));
    ForEachEntry([&result](qint64, TCustomVynxObject* aObject) { result.push_back(aObject); });
    return result;
}

void TvynxObjectDictionary::ReNumObjectIds()
{
    // Ascending old ids; ids an object holds in reserve take their place in
    // the sequence like objects of their own (the entry's id pointer is then
    // set), a record takes its run of ids. The table is built anew: no
    // object can clash with another on the way.
    struct Slot {
        // Old id; the sequence is sorted by this key.
        qint64 fOldId;
        TCustomVynxObject* fObject;
        // Points at a reserved or record id to overwrite; null for an entry.
        qint64* fId;
        // How many new ids the slot uses.
        qint32 fSpan;
        // Owner handle for a record, else -1.
        qint32 fOwner;
    };
    std::vector<Slot> sequence;
    sequence.reserve(static_cast<size_t>(fEntryCount + fRecordCount));
    // Entries alone already come ascending, so the sort is skipped.
    bool sorted = true;
    ForEachEntry([&sequence, &sorted](qint64 aId, TCustomVynxObject* aObject) {
        sequence.push_back({aId, aObject, nullptr, 1, -1});
        aObject->ForEachReservedObjectId([&sequence, &sorted, aObject](qint64& aReserved) {
            sorted = false;
            sequence.push_back({aReserved, aObject, &aReserved, 1, -1});
        });
    });
    ForEachRecord([&sequence, &sorted](qint64& aId, qint32 aOwner, int aSpan) {
        sorted = false;
        sequence.push_back({aId, nullptr, &aId, aSpan, aOwner});
    });
    if (!sorted)
        std::stable_sort(sequence.begin(), sequence.end(),
                         [](const Slot& a, const Slot& b) { return a.fOldId < b.fOldId; });
    const QString routine = u"TvynxObjectDictionary.ReNumObjectIds"_s;
    qint64 n = 0;
    for (const Slot& slot : sequence)
        n = CheckedAdd(n, slot.fSpan, routine);
    // Three objects and one record of span 5 give n = 8, ids 1000 to 1007, and a last id of 11008.
    const qint64 last = CheckedAdd(CheckedAdd(1000, n, routine), 10000, routine);
    // The marks stay set, so fMarkedCount and fRecordCount stay valid.
    ResetEntries();
    // Dead ranges are dropped; only live owners' records come back.
    fRecordRanges.clear();
    qint64 id = 1000;
    for (const Slot& slot : sequence) {
        if (slot.fOwner >= 0) {
            *slot.fId = id;
            // The record's id is written through its reference, and adjacent runs of one owner
            // merge.
            AddRecordRange(id, id + slot.fSpan - 1, slot.fOwner);
        } else if (slot.fId != nullptr) {
            *slot.fId = id;
        } else {
            slot.fObject->fVynxObjectID = id;
            PutEntry(id, slot.fObject);
        }
        // For example, a record of span 5 at 1003 moves the next id to 1008.
        id += slot.fSpan;
    }
    // Owners are told the new ids are written.
    EndRecordVisit();
    fLastObjectID = last;
    fErrorInfoArray.clear();
}

void TvynxObjectDictionary::Clear()
{
    // Raises before anything is cleared when the registry is inconsistent.
    CheckIntegrity();
    // The marks are cleared so the objects no longer count as registered.
    ForEachEntry([](qint64, TCustomVynxObject* aObject) { aObject->SetRegisteredMark(false); });
    ResetEntries();
    fPages.shrink_to_fit();
    fRecordRanges.clear();
    fRecordOwners.clear();
    fRecordCount = 0;
    fMarkedCount = 0;
    fLastObjectID = 0;
    fErrorInfoArray.clear();
}

void TvynxObjectDictionary::CompactProvisionalIds(qint64 aLastIdFromFile)
{
    std::vector<TCustomVynxObject*> provisional;
    // Ids held in reserve are taken: no provisional object may get one.
    std::vector<qint64> reserved;
    // A negative last id from the file counts as 0.
    qint64 highest = std::max<qint64>(aLastIdFromFile, 0);
    ForEachEntry([&](qint64 aId, TCustomVynxObject* aObject) {
        // Provisional objects are collected in ascending order of their provisional ids.
        if (aObject->IdIsProvisional())
            provisional.push_back(aObject);
        else
            highest = std::max(highest, aId);
        // The reserved ids of every object, provisional ones included, are gathered.
        aObject->ForEachReservedObjectId([&reserved](qint64& aReserved) { reserved.push_back(aReserved); });
    });
    ForEachRecord([&reserved](qint64& aId, qint32, int aSpan) {
        for (int k = 0; k < aSpan; ++k)
            reserved.push_back(aId + k);
    });
    EndRecordVisit();
    // Sorted for binary_search below.
    std::sort(reserved.begin(), reserved.end());
    for (const qint64 id : reserved)
        highest = std::max(highest, id);
    // Free their ids first, so that they count as free sequence themselves
    // (the list is in ascending order of the provisional ids).
    for (TCustomVynxObject* object : provisional)
        TakeEntry(object->fVynxObjectID);
    qint64 slot = 0;
    for (TCustomVynxObject* object : provisional) {
        // With entries at 1 and 2 and id 3 reserved, the first provisional object gets 4 and the
        // next gets 5.
        do {
            slot = CheckedAdd(slot, 1, u"TvynxObjectDictionary.CompactProvisionalIds"_s);
        } while (Entry(slot) != nullptr || std::binary_search(reserved.begin(), reserved.end(), slot));
        object->ClearIdProvisional();
        object->fVynxObjectID = slot;
        PutEntry(slot, object);
        highest = std::max(highest, slot);
    }
    // The last id becomes the highest of the file's last id, kept ids, reserved ids and new ids.
    fLastObjectID = highest;
}

void TvynxObjectDictionary::AddErrorInfo(TErrorInfoKind aKind, qint64 aObjectId,
                                         const QString& aErrorString)
{
    fErrorInfoArray.push_back(TErrorInfoRec::create(aKind, aObjectId, aErrorString));
}

QString TvynxObjectDictionary::ErrorInfoAsStringCR() const
{
    return ErrorInfoAsStringCR(ErrorInfoCount());
}

QString TvynxObjectDictionary::ErrorInfoAsStringCR(int aLineCount) const
{
    QString result;
    // A negative count gives an empty string.
    const int n = std::min(aLineCount, ErrorInfoCount());
    for (int i = 0; i < n; ++i)
        result += fErrorInfoArray.at(static_cast<size_t>(i)).ErrorString() + kDictionaryCrLf;
    return result;
}

bool TvynxObjectDictionary::CheckIntegrityForObjectId(qint64 aObjectId) const
{
    const TCustomVynxObject* object = Entry(aObjectId);
    // The entry must exist, carry the mark and hold the entry's id.
    return object != nullptr && object->RegisteredMark() && object->ObjectID() == aObjectId;
}

bool TvynxObjectDictionary::CheckIntegrityObject(const TCustomVynxObject* aObject) const
{
    return aObject != nullptr && aObject->RegisteredMark() && Entry(aObject->ObjectID()) == aObject;
}

bool TvynxObjectDictionary::CheckIntegrity(QString& aErrorInfo) const
{
    aErrorInfo.clear();
    QString faulty;
    ForEachEntry([this, &faulty](qint64 aId, TCustomVynxObject* aObject) {
        if (!CheckIntegrityForObjectId(aId))
            faulty += QString::number(aId) + ClassNameOrNil(aObject) + kDictionaryCrLf;
    });
    // Both conditions are needed; matching counts alone do not suffice.
    if (fMarkedCount == fEntryCount && faulty.isEmpty())
        return true;
    aErrorInfo = u"fObjectIdDict.Count<>fIdObjectDict.Count"_s + kDictionaryCrLf + kDictionaryCrLf
                 + u"fObjectIdDict.Count = "_s + QString::number(fMarkedCount) + kDictionaryCrLf
                 + u"fIdObjectDict.Count = "_s + QString::number(fEntryCount) + kDictionaryCrLf + kDictionaryCrLf;
    if (!faulty.isEmpty())
        aErrorInfo += u"Fehlerhafte ObjectIds:"_s + kDictionaryCrLf + faulty;
    return false;
}

void TvynxObjectDictionary::CheckIntegrity() const
{
    QString info;
    if (CheckIntegrity(info))
        return;
    // The text is logged before raising.
    DebugLog().AddInfo(u"TvynxObjectDictionary.CheckIntegrity: "_s + info);
    RaiseKvException(u"TvynxObjectDictionary.CheckIntegrity"_s, info);
}

void TvynxObjectDictionary::PlantInconsistentEntryForTest(TCustomVynxObject* aObject, qint64 aId)
{
    // Only a free id is planted: fEntryCount rises while fMarkedCount does not, so the counts
    // disagree.
    if (aId != 0) {
        if (Entry(aId) == nullptr)
            PutEntry(aId, aObject);
        return;
    }
    // Ids are collected first because TakeEntry changes the pages being visited.
    std::vector<qint64> ids;
    ForEachEntry([aObject, &ids](qint64 aEntryId, TCustomVynxObject* aEntry) {
        // Only this object's entries that fail the check are taken, so a real registration stays.
        if (aEntry == aObject && !(aEntry->RegisteredMark() && aEntry->ObjectID() == aEntryId))
            ids.push_back(aEntryId);
    });
    for (const qint64 id : ids)
        TakeEntry(id);
}
