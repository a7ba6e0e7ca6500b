#pragma once
// The object-id registry of one data-model root: maps every registered data
// object to its signed 64-bit id and back, hands out new ids, resolves clashes
// (by raising, or while a file loads by giving the newcomer a new id and
// recording an error entry), renumbers all objects into a compact range and
// checks its own consistency.
//
// The id direction is a table indexed by the id, in pages of 1,024 ids made
// when an id of theirs is entered and freed when their last entry goes: ids
// handed out by the counter lie close together, and long runs of ids without
// objects (freed ids, the runs records hold) cost a null page pointer per
// 1,024 ids. A page holds only the objects it has, packed in the order of
// their ids, with a bit per id that says whether it has one and, per 64 ids,
// the number of objects before them: the ids objects hold in reserve for
// parts made later (often two or four after each object) take a bit each,
// not a pointer. Finding an id's object stays a few instructions.
// Ids outside it (negative ids, ids read from a file far above the others)
// go into a small hash beside it. The object direction needs no map: every
// object carries its own id and a mark that it is registered under it.
//
// Id arithmetic is checked: an id beyond the signed 64-bit range raises
// instead of wrapping round.
//
// Records: a list may keep its items as compact records and make an item's
// object only when a caller needs it (the lens price rows). Such a list is a
// RecordIdOwner: a new record takes a run of consecutive ids at once
// (TakeRecordIds: the record's own id and the ids it holds in reserve for its
// parts). The registry keeps no entry per record, only the ranges of ids each
// owner took (ascending; runs of one owner merge) and the number of records,
// which Count() includes. When an id of a range is looked up (ObjectFromId,
// a clash check), the owner is asked to make the record's object; it enters
// the object through AdoptRecordObject, and from then on the object is an
// entry like any other and no record any more. Renumbering and the compaction
// after a load ask the live owners for their records' ids. RegisteredObjectList
// and the integrity checks see made objects only. An owner that goes away
// tells the registry (ForgetRecordOwner); its ranges stay behind as dead
// ranges until the next renumbering.

#include "model/core/vynx_object.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <bit>
#include <functional>
#include <memory>
#include <vector>

class TCustomVynxObject;

// A holder of records that stand for objects not made yet (see above).
class RecordIdOwner {
public:
    virtual ~RecordIdOwner() = default;
    // The object of the record whose own id this is, made and entered now
    // (AdoptRecordObject); nullptr when none of its records has this id.
    virtual TCustomVynxObject* MakeObjectForRecordId(qint64 aId) = 0;
    // Every record not made yet, its own id by reference (renumbering sets
    // it); the record holds RecordIdSpan() ids from it on.
    virtual void ForEachRecordId(const std::function<void(qint64&)>& aVisit) = 0;
    // Called once the registry has done with the ids of a ForEachRecordId
    // pass (read them, or written new ones through the references).
    virtual void RecordIdsVisited() {}
    virtual int RecordIdSpan() const = 0;
};

class TvynxObjectDictionary {
public:
    enum TErrorInfoKind : quint8 { eikAddOrUpdate = 0, eikRemove = 1 };

    struct TErrorInfoRec {
        TErrorInfoKind fKind = eikAddOrUpdate;
        qint64 FObjectID = 0;
        QString fErrorString;

        static TErrorInfoRec create(TErrorInfoKind aKind, qint64 aObjectId,
                                    const QString& aErrorString);
        void SetData(TErrorInfoKind aKind, qint64 aObjectId, const QString& aErrorString);
        TErrorInfoKind Kind() const { return fKind; }
        qint64 ObjectID() const { return FObjectID; }
        const QString& ErrorString() const { return fErrorString; }
    };

    TvynxObjectDictionary();
    // Checks that the entries and the marked objects agree in number and
    // that no object is left (ids only: no object is looked at); a fault is
    // written to the debug log (a destructor never raises).
    ~TvynxObjectDictionary();
    TvynxObjectDictionary(const TvynxObjectDictionary&) = delete;
    TvynxObjectDictionary& operator=(const TvynxObjectDictionary&) = delete;

    // LastObjectId + 1 (not reserved); raises when the id range is used up.
    qint64 NextObjectId() const;
    qint64 LastObjectId() const { return fLastObjectID; }
    // Raises the last id to the value when that is greater; never lowers it.
    void SetLastObjectId(qint64 aLastObjectId);

    // Registers or re-registers the object under its current ObjectID().
    void AddOrUpdate(TCustomVynxObject* aObject);
    // Registers or re-registers the object under the id (its ObjectID()
    // becomes that id, or a new one after a clash while clashes do not
    // raise). A clash that raises leaves the object as it was.
    void AddOrUpdate(TCustomVynxObject* aObject, qint64 aId);
    // Unregisters the object; lost entries are recorded, never raised.
    void Remove(TCustomVynxObject* aObject);
    bool Exists(const TCustomVynxObject* aObject) const;

    bool ObjectFromId(qint64 aId, TCustomVynxObject*& aObject) const;
    TCustomVynxObject* ObjectFromId(qint64 aId) const;
    // The registered object when it is of class T, else nullptr (the lens
    // and coating forms: ObjectFromIdAs<Tvyn6DataGlas>(id) ...).
    template <class T>
    T* ObjectFromIdAs(qint64 aId) const
    {
        return dynamic_cast<T*>(ObjectFromId(aId));
    }

    // The object's id; nil raises EkvArgumentNilException.
    qint64 GetIdFromObject(const TCustomVynxObject* aObject) const;
    // Gives the object the id without registering it (a registered object
    // leaves its old id first).
    void SetIdToObject(TCustomVynxObject* aObject, qint64 aId);

    // Registered objects and records; raises when the entries and the marked
    // objects differ in number.
    int Count() const;
    // The number of marked objects, without the check.
    int RegisteredObjects() const { return static_cast<int>(fMarkedCount); }
    int IdUsedPercent() const;
    int IdRemainPercent() const { return 100 - IdUsedPercent(); }

    // Gives all registered objects the ids 1000, 1001, ... (in ascending
    // order of their old ids); the next id is then 11001 + number of objects.
    // Clears the error entries.
    void ReNumObjectIds();
    // CheckIntegrity, then empties the maps, last id 0, no error entries.
    void Clear();

    // At the end of a root load: every object whose id is still provisional
    // (handed out during the load and not replaced by an id from the file)
    // gets the lowest free id, in the order of the provisional ids; then the
    // last id becomes the greater of aLastIdFromFile and the highest id in
    // use. So a load followed by a save writes the ids and the "LOID" of the
    // file again, and ids stay unique.
    void CompactProvisionalIds(qint64 aLastIdFromFile);

    bool RaiseOnDuplicateObjectId() const { return FRaiseOnDuplicateObjectId; }
    void SetRaiseOnDuplicateObjectId(bool aValue) { FRaiseOnDuplicateObjectId = aValue; }

    // ---- error entries ----
    void AddErrorInfo(TErrorInfoKind aKind, qint64 aObjectId, const QString& aErrorString);
    int ErrorInfoCount() const { return static_cast<int>(fErrorInfoArray.size()); }
    const TErrorInfoRec& ErrorInfo(int aIndex) const { return fErrorInfoArray.at(static_cast<size_t>(aIndex)); }
    void ClearErrorInfo() { fErrorInfoArray.clear(); }
    // Every entry's text as a line (CR LF after each).
    QString ErrorInfoAsStringCR() const;
    // The first aLineCount entries at most.
    QString ErrorInfoAsStringCR(int aLineCount) const;

    // ---- integrity ----
    // True with an empty text when the entries and the marked objects agree
    // in number and every entry's object carries the mark and the entry's id;
    // otherwise false with both numbers and the ids that fail
    // CheckIntegrityForObjectId. (The messages keep the names of the two
    // directions: "fObjectIdDict" the marked objects, "fIdObjectDict" the
    // entries.)
    bool CheckIntegrity(QString& aErrorInfo) const;
    // Raising form: the text goes to the debug log and into the EkvException.
    void CheckIntegrity() const;
    bool CheckIntegrityForObjectId(qint64 aObjectId) const;
    bool CheckIntegrityObject(const TCustomVynxObject* aObject) const;

    // Every registered object, in ascending order of the ids (records not
    // made yet are not listed).
    std::vector<TCustomVynxObject*> RegisteredObjectList() const;

    // ---- records ----
    // Takes the next RecordIdSpan() ids for a new record of the owner and
    // counts it; returns the first, the record's own id. aHandle is the
    // owner's handle in this registry: -1 (or a handle of another registry)
    // is replaced by a new one.
    qint64 TakeRecordIds(RecordIdOwner& aOwner, qint32& aHandle);
    // Records that were removed without being made.
    void RecordsRemoved(qint64 aCount);
    // The record's object takes its place under the record's id (which is
    // known to be free for it; nothing is checked).
    void AdoptRecordObject(TCustomVynxObject* aObject, qint64 aId);
    // The owner goes away with its aRecordCount records.
    void ForgetRecordOwner(qint32 aHandle, qint64 aRecordCount);
    qint64 RecordCount() const { return fRecordCount; }

    // For integrity tests only: enters the object under a free id in the id
    // direction alone (the object is neither marked nor given the id), as a
    // damaged registry would hold it; id 0 takes the object's entries away
    // again.
    void PlantInconsistentEntryForTest(TCustomVynxObject* aObject, qint64 aId);

private:
    static constexpr int kPageBits = 10;
    static constexpr qint64 kPageSize = qint64(1) << kPageBits;
    static constexpr int kPageWords = int(kPageSize / 64);
    // One block: this header, then Capacity object pointers (Count used, in
    // ascending order of the ids).
    struct Page {
        // Bit s of word w: id slot 64 w + s has an object.
        quint64 Bits[kPageWords];
        // The objects of the slots below 64 w.
        quint16 Before[kPageWords];
        qint32 Count;
        qint32 Capacity;

        TCustomVynxObject** Objects() { return reinterpret_cast<TCustomVynxObject**>(this + 1); }
        TCustomVynxObject* const* Objects() const { return reinterpret_cast<TCustomVynxObject* const*>(this + 1); }
        // Where the slot's object is or would go.
        int IndexOf(size_t aSlot) const
        {
            const size_t word = aSlot >> 6;
            return Before[word] + BitCount(Bits[word] & ((quint64(1) << (aSlot & 63)) - 1));
        }
        // std::popcount without a popcnt instruction is a library call: the
        // bit-parallel sum is a dozen instructions inline.
        static int BitCount(quint64 aBits)
        {
            aBits = aBits - ((aBits >> 1) & 0x5555555555555555ULL);
            aBits = (aBits & 0x3333333333333333ULL) + ((aBits >> 2) & 0x3333333333333333ULL);
            aBits = (aBits + (aBits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
            return int((aBits * 0x0101010101010101ULL) >> 56);
        }
        bool Has(size_t aSlot) const { return (Bits[aSlot >> 6] >> (aSlot & 63)) & 1; }
        TCustomVynxObject* Find(size_t aSlot) const { return Has(aSlot) ? Objects()[IndexOf(aSlot)] : nullptr; }
    };
    struct PageFree {
        void operator()(Page* aPage) const;
    };
    using PagePtr = std::unique_ptr<Page, PageFree>;
    // A page with room for the number of objects.
    static PagePtr MakePage(int aCapacity);
    // The page with room for aCapacity objects (at least its Count).
    static void ResizePage(PagePtr& aPage, int aCapacity);
    // The page of an id (ids from 1 on).
    static qint64 PageIndexOf(qint64 aId) { return (aId - 1) >> kPageBits; }
    static size_t SlotOf(qint64 aId) { return static_cast<size_t>((aId - 1) & (kPageSize - 1)); }
    // The object entered under the id, or nullptr.
    TCustomVynxObject* Entry(qint64 aId) const
    {
        if (InTable(aId)) {
            const Page* page = fPages[static_cast<size_t>(PageIndexOf(aId))].get();
            return page != nullptr ? page->Find(SlotOf(aId)) : nullptr;
        }
        return fFar.isEmpty() ? nullptr : fFar.value(aId, nullptr);
    }
    // The id lies within the pages' directory (then never in the hash).
    bool InTable(qint64 aId) const { return aId >= 1 && PageIndexOf(aId) < static_cast<qint64>(fPages.size()); }
    // Enters the object in its page (made when needed); the id must be free.
    void SetSlot(qint64 aId, TCustomVynxObject* aObject);
    // Enters the object under a free id (the table grows or moves when the
    // id is near it, else the far hash takes it).
    void PutEntry(qint64 aId, TCustomVynxObject* aObject);
    // Grows the pages' directory so that it holds the id; false when the id
    // is too far above the entries.
    bool FitTableTo(qint64 aId);
    // Empties the table and the hash (no object is looked at).
    void ResetEntries();
    void TakeEntry(qint64 aId);
    // Every entry in ascending order of the ids.
    template <class TVisit>
    void ForEachEntry(TVisit aVisit) const;
    // Takes the object's entry and mark away (it must be registered).
    void Unregister(TCustomVynxObject* aObject);
    // The live owner whose ranges hold the id, or nullptr.
    RecordIdOwner* RecordOwnerOf(qint64 aId) const;
    // The entry under the id; for an id of a record, the record's object
    // made now.
    TCustomVynxObject* EntryOrRecordObject(qint64 aId) const;
    // Visits every live owner's records (by reference to their ids) with
    // the owner's handle and span.
    template <class TVisit>
    void ForEachRecord(TVisit aVisit) const;
    // Tells every live owner that a ForEachRecord pass is done with the ids.
    void EndRecordVisit() const;
    // Appends the run to the ranges (merging with the last one of the owner).
    void AddRecordRange(qint64 aFirst, qint64 aLast, qint32 aOwner);

    // By PageIndexOf; nullptr for a page without entries.
    std::vector<PagePtr> fPages;
    qint64 fPageCount = 0;
    qint64 fTableCount = 0;
    QHash<qint64, TCustomVynxObject*> fFar;
    qint64 fEntryCount = 0;
    qint64 fMarkedCount = 0;
    qint64 fLastObjectID = 0;
    std::vector<TErrorInfoRec> fErrorInfoArray;
    bool FRaiseOnDuplicateObjectId = true;

    // 16 bytes: the first id and how many follow it (a run too long for 32
    // bits goes on in a new range).
    struct RecordRange {
        qint64 First;
        quint32 Extra;
        qint32 Owner;
        qint64 Last() const { return First + qint64(Extra); }
    };
    // Ascending and disjoint.
    std::vector<RecordRange> fRecordRanges;
    // By handle; nullptr once forgotten.
    std::vector<RecordIdOwner*> fRecordOwners;
    qint64 fRecordCount = 0;
};
