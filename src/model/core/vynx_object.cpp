/*
 * Implements the base node of the model tree and the base list that owns model objects. Objects
 * keep pointers to their child objects and child lists in a small store: one child inline, or more
 * in a heap block. Lists own their items through unique_ptr, and both kinds of node register with
 * their parent when built and unregister when destroyed. Reading XML hands one parser's scan
 * callback along the tree: a list that meets an item's start tag binds the parser to a new item
 * with itself as giver, and the item hands it back at its own end tag. Objects take ids from the
 * root's object dictionary, and changes of content or item order note a lookup change on the root.
 * Loading goes through LoadWithRestore; files, zip entries and the clipboard are thin layers over
 * the same XML bytes.
 */
#include "model/core/vynx_object.h"

#include "base/clipboard.h"
#include "base/debug_log.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "base/zip_file.h"
#include "model/core/cache_check.h"
#include "model/core/change_log.h"
#include "model/core/data_object.h"
#include "model/core/lookup_changes.h"
#include "model/core/object_dictionary.h"
#include "platform/cp1252.h"
#include "platform/safe_save.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>
#include <limits>
#include <new>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Reads a document into a holder; on an error the holder is cleared and reads
// its former element back, then the error goes on. Malformed XML raises
// before anything changes.
template <class THolder, class TScan>
void LoadWithRestore(THolder& aHolder, QIODevice& aStream, TScan aScan)
{
    TkvXMLParser parser;
    parser.LoadFromStream(aStream);
    parser.CheckWellFormed();
    // The backup is the holder's own serialized form, taken only after the new document has proved
    // well formed, so the restore path reads it with the same scanners as a normal load.
    const QByteArray backup = aHolder.XmlBytes();
    // Readers write fields directly: whether read or restored, the holder
    // has changed as a whole when this ends.
    struct ChangeAtEnd {
        THolder& Holder;
        // Being a destructor, this also runs while the rethrown exception leaves the function, so
        // exactly one lookup change is noted on success, on a restored failure and on a failed
        // restore.
        ~ChangeAtEnd() { NoteLookupChange(Holder.Rootvyn6Dataobject()); }
    } changeAtEnd{aHolder};
    try {
        aScan(parser);
    } catch (...) {
        try {
            // The restore uses its own parser, because the original one may have stopped in the
            // middle of a child. The holder is cleared again and given itself as giver, so that
            // its end tag in the backup hands the parser back to it.
            TkvXMLParser restore;
            restore.LoadFromBuffer(backup);
            aHolder.ClearData(false);
            aHolder.SetXmlparser(&restore, &aHolder);
            restore.ScanAll();
        } catch (const std::exception& e) {
            DebugLog().AddInfo(u"Wiederherstellen nach Ladefehler misslungen: "_s
                               + QString::fromUtf8(e.what()));
        }
        throw;
    }
}

// Collects whatever the writer callback puts into an in-memory buffer and returns those bytes.
QByteArray BufferBytes(const std::function<void(QIODevice&)>& aWrite)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    aWrite(buffer);
    return buffer.data();
}

void PutOnClipboard(const QString& aFormat, const QByteArray& aBytes)
{
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    CopyStreamToClipboard(aFormat, buffer);
}

// Leaves the buffer untouched and returns false when the clipboard has no data of that format. The
// seek back to zero is needed because copying leaves the position at the end, and the reader would
// otherwise see an empty stream.
bool TakeFromClipboard(const QString& aFormat, QBuffer& aBuffer)
{
    if (!ClipboardHasFormat(aFormat))
        return false;
    aBuffer.open(QIODevice::ReadWrite);
    CopyStreamFromClipboard(aFormat, aBuffer);
    aBuffer.seek(0);
    return true;
}

void WriteFileReplacing(const QString& aFilename, const QByteArray& aBytes)
{
    // A failed save becomes an EInOutError carrying the file name and the reason SaveFileSafely
    // gives.
    const SaveFileResult saved = SaveFileSafely(aFilename, aBytes);
    if (!saved)
        throw EInOutError(u"Datei "_s + aFilename + u" kann nicht geschrieben werden: "_s
                          + saved.Reason);
}

// 1: aParent; n > 1: the parent's own ParentParent(n - 1) when it is a data
// object or list, else nullptr.
ModelXmlNode* ParentParentOf(ModelXmlNode* aParent, int aStepBackCount, const QString& aRoutine)
{
    // Counts of zero or below raise. Each step above one asks the parent for one step fewer.
    // Example: from an object X under P under G, X.ParentParent(1) is P, 2 is G and 3 is G's
    // parent. A node on the way that is neither an object nor a list ends the walk with nullptr,
    // and so does a null parent once more than one step is left.
    if (aStepBackCount < 1)
        RaiseKvException(aRoutine, u"aStepBackCount<1"_s);
    if (aStepBackCount == 1)
        return aParent;
    if (auto* object = dynamic_cast<TCustomVynxObject*>(aParent))
        return object->ParentParent(aStepBackCount - 1);
    if (auto* list = dynamic_cast<TCustomVynxObjectList*>(aParent))
        return list->ParentParent(aStepBackCount - 1);
    return nullptr;
}

} // namespace

// Reading the local time costs a look at the time-zone file each time; a load
// makes hundreds of thousands of objects within a few seconds, so the local
// time is read once per second of the system clock and reused within that
// second.
TDateTime vynxEditDateNow()
{
    // The cache is thread_local, so threads never share or lock it. The value == 0 test makes the
    // first call read the clock even if the stored second happens to match. Objects built in the
    // same second get the same edit date; ED is written only to the minute, so the written form
    // loses nothing.
    thread_local std::time_t second = 0;
    thread_local TDateTime value = 0;
    const std::time_t now = std::time(nullptr);
    if (now != second || value == 0) {
        second = now;
        value = NowDateTime();
    }
    return value;
}

bool vynxSameTag(const QString& aElement, const QString& aName)
{
    // Qt compares case-insensitively by Unicode case folding, so "oid" matches "OID". Only end
    // tags and item tags use it; the ED and OID value elements below are compared with exact case.
    return aElement.compare(aName, Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------
// TCustomVynxObject

// An 8-byte header and, in the same block, the child objects' pointers, the
// child lists' pointers right after them, and in the last slot the giver of
// the parser when that is not the parent (only while the object reads).
// The number of slots is even, so that the block fills its malloc chunk; it
// grows by two slots up to 16 and by half beyond: most objects have one to
// ten children, made one after the other while the object is built. An
// object with a single child and no giver needs no block at all.
struct alignas(8) TCustomVynxObject::Extras {
    // The two 16-bit counts cap each kind of child at 65535, and ExtrasWithRoom raises at that
    // cap. The 31-bit capacity and the one-bit giver flag complete the 8-byte header that the
    // static_assert checks.
    quint16 fObjectCount = 0;
    quint16 fListCount = 0;
    quint32 fCapacity : 31 = 0;
    quint32 fHasGiver : 1 = 0;

    // Slots start right behind the header. Lists() is computed from the current object count, so
    // adding or removing an object moves where the lists begin; that is why both AddChildObject
    // and RemoveChildObject shift the list pointers.
    TCustomVynxObject** Objects() { return reinterpret_cast<TCustomVynxObject**>(this + 1); }
    TCustomVynxObjectList** Lists()
    {
        return reinterpret_cast<TCustomVynxObjectList**>(Objects() + fObjectCount);
    }
    // This is always the last slot of the capacity, whatever the counts are, and it holds a
    // meaningful pointer only while fHasGiver is set. It moves whenever the block is regrown.
    ModelXmlNode*& GiverSlot() { return reinterpret_cast<ModelXmlNode**>(this + 1)[fCapacity - 1]; }
    ModelXmlNode* Giver() { return fHasGiver ? GiverSlot() : nullptr; }
    // The giver counts as a used slot. While Used() is below the capacity, there is room for one
    // more child, and that child cannot reach the giver's last slot.
    quint32 Used() const { return quint32(fObjectCount) + fListCount + fHasGiver; }

    static Extras* Make(quint32 aCapacity)
    {
        // Raw storage for the header and the pointer slots, with the header built in place. The
        // slots are left uninitialised, and only slots below the counts, plus the giver slot while
        // flagged, are ever read.
        void* block = ::operator new(sizeof(Extras) + size_t(aCapacity) * sizeof(void*));
        auto* extras = new (block) Extras;
        extras->fCapacity = aCapacity;
        return extras;
    }
    static void Free(Extras* aExtras)
    {
        if (aExtras != nullptr) {
            // Freeing the block frees only the pointer slots, never the objects or lists they
            // point to.
            aExtras->~Extras();
            ::operator delete(aExtras);
        }
    }
    // The number of slots once aCapacity of them are full.
    static quint32 GrownCapacity(quint32 aCapacity)
    {
        // Below 16 slots, capacity grows by two: 0→2→4…→16. From 16 on it grows by half, rounded
        // down to even: 16→24 ((16+8+1)&~1), 24→36, 36→54. Starting from zero, every capacity is
        // even.
        return aCapacity < 16 ? aCapacity + 2 : (aCapacity + aCapacity / 2 + 1) & ~quint32(1);
    }
};

TCustomVynxObject::TCustomVynxObject(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                     bool CreateObjectId)
    : fRootAndKind(reinterpret_cast<quintptr>(aRootvyn6Dataobject)),
      fParentAndFlags(reinterpret_cast<quintptr>(aParent)),
      fEditDate(vynxEditDateNow())
{
    // The parent only stores the pointer here. The derived parts of this object are not built yet,
    // so the parent must not call into it at this point.
    if (aParent != nullptr)
        aParent->AddChildObject(this);
    if (CreateObjectId) {
        CheckArgumentNotNil(aRootvyn6Dataobject, u"TCustomVynxObject.create"_s,
                            u"aRootvyn6Dataobject"_s);
        // The constructor draws a fresh id from the root's dictionary. While the root is loading,
        // that id is marked provisional, because the OID read from XML later replaces it and
        // clears the mark.
        TvynxObjectDictionary& dictionary = aRootvyn6Dataobject->ObjectDict();
        dictionary.AddOrUpdate(this, dictionary.NextObjectId());
        SetFlag(kIdProvisional, aRootvyn6Dataobject->IsLoading());
    }
}

TCustomVynxObject::~TCustomVynxObject()
{
    if (Parent() != nullptr)
        Parent()->RemoveChildObject(this);
    // Objects with id 0 were never put into the dictionary and are skipped. A failing removal is
    // logged rather than thrown, because an exception leaving a destructor would end the program.
    if (Rootvyn6Dataobject() != nullptr && fVynxObjectID != 0) {
        try {
            Rootvyn6Dataobject()->ObjectDict().Remove(this);
        } catch (const std::exception& e) {
            DebugLog().AddInfo(u"TCustomVynxObject.Destroy: "_s + QString::fromUtf8(e.what()));
        }
    }
    Extras::Free(ExtrasOrNull());
}

TCustomVynxObject::Extras& TCustomVynxObject::EnsureExtras()
{
    static_assert(alignof(ModelXmlNode) > kFlagMask && alignof(Tvyn6Dataobject) > kKindMask,
                  "the flags and the kind of the children need the low bits of the parent and root pointers");
    static_assert(sizeof(Extras) == 8, "an 8-byte header");
    // With one inline child, ExtrasWithRoom moves that child into a new block. With no children
    // and no block, an empty two-slot block is made. The block returned need not have a free slot;
    // callers check Used() against fCapacity themselves.
    if (ChildrenKind() != kChildrenInExtras)
        return ExtrasWithRoom(false);
    Extras* extras = fChildren.fExtras;
    if (extras == nullptr) {
        extras = Extras::Make(Extras::GrownCapacity(0));
        fChildren.fExtras = extras;
    }
    return *extras;
}

TCustomVynxObject::Extras& TCustomVynxObject::ExtrasWithRoom(bool aForList)
{
    if (const quintptr kind = ChildrenKind(); kind != kChildrenInExtras) {
        // The single child moves into a block of its own.
        Extras* extras = Extras::Make(Extras::GrownCapacity(0));
        if (kind == kOneObject) {
            extras->Objects()[0] = fChildren.fObject;
            extras->fObjectCount = 1;
        } else {
            extras->Lists()[0] = fChildren.fList;
            extras->fListCount = 1;
        }
        fChildren.fExtras = extras;
        SetChildrenKind(kChildrenInExtras);
        return *extras;
    }
    Extras* old = ExtrasOrNull();
    // The check is on the count the caller is about to raise: list count for a list, object count
    // otherwise.
    if (old != nullptr && (aForList ? old->fListCount : old->fObjectCount) == std::numeric_limits<quint16>::max())
        RaiseKvException(u"TCustomVynxObject.AddChild"_s, u"Zu viele Unterobjekte"_s);
    if (old != nullptr && old->Used() < old->fCapacity)
        return *old;
    // When the block is full, a bigger one takes the counts and pointers. The giver is copied
    // last, because its slot position depends on the new capacity.
    Extras* extras = Extras::Make(Extras::GrownCapacity(old != nullptr ? old->fCapacity : 0));
    if (old != nullptr) {
        extras->fObjectCount = old->fObjectCount;
        extras->fListCount = old->fListCount;
        std::copy_n(old->Objects(), old->fObjectCount, extras->Objects());
        std::copy_n(old->Lists(), old->fListCount, extras->Lists());
        if (old->fHasGiver) {
            extras->fHasGiver = 1;
            extras->GiverSlot() = old->GiverSlot();
        }
        Extras::Free(old);
    }
    fChildren.fExtras = extras;
    return *extras;
}

void TCustomVynxObject::ReleaseEmptyExtras()
{
    Extras* extras = ExtrasOrNull();
    // This runs only when no giver is held and at most one child remains. The block is then given
    // up for the inline form. Example: an object with one child list that was read with a foreign
    // giver goes back to an inline list when its reading ends.
    if (extras == nullptr || extras->fHasGiver || extras->fObjectCount + extras->fListCount > 1)
        return;
    if (extras->fObjectCount == 1) {
        fChildren.fObject = extras->Objects()[0];
        SetChildrenKind(kOneObject);
    } else if (extras->fListCount == 1) {
        fChildren.fList = extras->Lists()[0];
        SetChildrenKind(kOneList);
    } else {
        fChildren.fExtras = nullptr;
    }
    Extras::Free(extras);
}

ModelXmlNode* TCustomVynxObject::kvXMLParserUebergebenVon() const
{
    // The parent as giver is stored as a flag bit, not a slot, so only foreign givers cost a
    // block.
    if (Flag(kGiverIsParent))
        return Parent();
    Extras* extras = ExtrasOrNull();
    return extras != nullptr ? extras->Giver() : nullptr;
}

std::span<TCustomVynxObject* const> TCustomVynxObject::VynxObjectChildren() const
{
    // Each span points into the object's own storage. Adding or removing a child can move or free
    // the block, so a span must not be kept across such calls, nor used while children are created
    // in a loop over it.
    if (ChildrenKind() == kOneObject)
        return {&fChildren.fObject, 1};
    Extras* extras = ExtrasOrNull();
    if (extras == nullptr)
        return {};
    return {extras->Objects(), extras->fObjectCount};
}

std::span<TCustomVynxObjectList* const> TCustomVynxObject::VynxObjectListChildren() const
{
    if (ChildrenKind() == kOneList)
        return {&fChildren.fList, 1};
    Extras* extras = ExtrasOrNull();
    if (extras == nullptr)
        return {};
    return {extras->Lists(), extras->fListCount};
}

void TCustomVynxObject::xmlWriteFields(QIODevice& aStream) const
{
    // Every object writes these two elements. The edit date goes down to the minute, and the id is
    // the current one, provisional or not.
    WriteXmlElement(aStream, u"ED"_s, DateTimeToYyyymmddhhnn(true, fEditDate), true, false);
    WriteXmlElement(aStream, u"OID"_s, QString::number(fVynxObjectID), true, false);
}

void TCustomVynxObject::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                    const QString& aElementPath, const QString& aElement,
                                    const QString& aValue, const QString& AttribName,
                                    const QString& AttribValue)
{
    Q_UNUSED(aElementPath);
    Q_UNUSED(AttribName);
    Q_UNUSED(AttribValue);
    if (vynxIsValuePart(PartType)) {
        // A date that YyyymmddhhnnToDateTime rejects becomes a KvException that names the value
        // and the class. Only Exception is caught there, so other errors pass through unchanged.
        if (aElement == u"ED"_s) {
            try {
                fEditDate = YyyymmddhhnnToDateTime(aValue);
            } catch (const Exception&) {
                RaiseKvException(u"TCustomVynxObject.xmlScanline"_s,
                                 u"Ungültiges Änderungsdatum \"%1\" im Element ED von %2"_s.arg(
                                     aValue, ClassNameOf(*this)));
            }
        } else if (aElement == u"OID"_s) {
            // The id is not forced, so SetObjectId takes it only while the root is loading. When
            // XML is pasted or assigned into a root that is not loading, the object keeps its own
            // id.
            SetObjectIdFromString(aValue, false);
        }
    } else if (PartType == ptEndTag && vynxSameTag(aElement, xmlTagName())) {
        // Only the end tag of this object's own element hands the parser back. Nested elements of
        // the same name would end the reading early.
        ReturnXmlParser(Sender);
    }
}

void TCustomVynxObject::ReturnXmlParser(TkvXMLParser* aParser)
{
    // The giver is read before the flag and slot are cleared, because clearing first would lose
    // it. With no giver, the parser stays bound to this object.
    ModelXmlNode* giver = kvXMLParserUebergebenVon();
    SetFlag(kGiverIsParent, false);
    if (Extras* extras = ExtrasOrNull()) {
        extras->fHasGiver = 0;
        ReleaseEmptyExtras();
    }
    // Passing nullptr rebinds the giver's scan callback without touching the giver's own record of
    // who gave it the parser.
    if (giver != nullptr)
        giver->SetXmlparser(aParser, nullptr);
}

QString TCustomVynxObject::ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const
{
    // An empty name falls back to the element name. Each action adds its language text, so protNeu
    // gives "<name> <added text>: ". Unknown kinds get the neutral form.
    const QString name = aName.isEmpty() ? xmlTagName() : aName;
    switch (aKind) {
    case protNeu:
        return name + u" "_s + LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_zugefuegt) + u": "_s;
    case protAendern:
        return name + u" "_s + LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_geaendert) + u": "_s;
    case ProtLoeschen:
        return name + u" "_s + LanguageItemText(TkvLanguageItems_Vyn6::vyn6Lng000_geloescht) + u": "_s;
    case protNeutral:
    default:
        return name + u": "_s;
    }
}

void TCustomVynxObject::ClearData(bool InitData)
{
    Q_UNUSED(InitData);
    // Every class's ClearData starts here: what the object held is gone.
    NoteLookupChange(Rootvyn6Dataobject());
}

void TCustomVynxObject::SaveToXmlStream(QIODevice& aStream) const
{
    // The flag tells the opening tag call from the closing one. Derived classes fill the element
    // through xmlWriteFields.
    WriteXmlTag(aStream, xmlTagName(), false);
    xmlWriteFields(aStream);
    WriteXmlTag(aStream, xmlTagName(), true);
}

void TCustomVynxObject::SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* akvXMLParserUebergebenVon)
{
    // A null giver means the parser is only being bound again after a child handed it back; the
    // recorded giver stays as it was.
    if (akvXMLParserUebergebenVon != nullptr) {
        // Mostly the parent hands the parser over: that costs no memory.
        const bool parent = akvXMLParserUebergebenVon == Parent();
        SetFlag(kGiverIsParent, parent);
        if (!parent) {
            Extras* extras = ExtrasOrNull();
            // A giver slot already present is simply overwritten. Otherwise a block is made or
            // grown until one slot is free for the giver.
            if (extras == nullptr || !extras->fHasGiver) {
                extras = &EnsureExtras();
                if (extras->Used() == extras->fCapacity)
                    extras = &ExtrasWithRoom(extras->fObjectCount == std::numeric_limits<quint16>::max());
                extras->fHasGiver = 1;
            }
            extras->GiverSlot() = akvXMLParserUebergebenVon;
        } else if (Extras* extras = ExtrasOrNull()) {
            // When the parent becomes the giver, a foreign giver recorded earlier is dropped by
            // clearing its bit; the slot itself stays until ReleaseEmptyExtras.
            extras->fHasGiver = 0;
        }
    }
    // Calling through a pointer to a virtual member function dispatches virtually, so the derived
    // class's xmlScanline receives every scanned part from now on until the parser is handed on.
    akvXMLParser->SetOnScanLine(kvBindScanline(this, &TCustomVynxObject::xmlScanline));
}

Tvyn6DataProtokoll* TCustomVynxObject::AddProtokoll(ChangeLogKind Action, const QString& aZusatzText,
                                                     const QString& aBenutzer, TDateTime aDatum)
{
    // A rootless object writes no log entry and returns nullptr. Otherwise the entry is filed
    // under this object's current id, with the extra text after the prefix when one is given.
    if (Rootvyn6Dataobject() == nullptr)
        return nullptr;
    QString text = ProtokollPrefix(Action, QString());
    if (!aZusatzText.isEmpty())
        text += u" "_s + aZusatzText;
    return Rootvyn6Dataobject()->ProtokollListe()->AddProtokoll(fVynxObjectID, text, aBenutzer, aDatum);
}

// The base class has nothing to correct. Lists forward the call to each item.
void TCustomVynxObject::RMOldVersionKorrektur() {}

void TCustomVynxObject::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    // The base class adds no lines, so for a plain object HasErrorInfo reports only what its
    // children and lists give.
    Q_UNUSED(aErrorInfo);
}

bool TCustomVynxObject::IsAssignableFrom(const TCustomVynxObject& aSource) const
{
    // Only the same dynamic class passes. A derived object is not assignable from its base class,
    // and a base object not from a derived one.
    return typeid(aSource) == typeid(*this);
}

ModelXmlNode* TCustomVynxObject::ParentParent(int aStepBackCount) const
{
    return ParentParentOf(Parent(), aStepBackCount, u"TCustomVynxObject.ParentParent"_s);
}

void TCustomVynxObject::SetObjectId(bool aForce, qint64 aId)
{
    // Id 0 and rootless objects are ignored. Outside loading, only forced ids are taken. The
    // dictionary re-keys the object to the new id.
    if (aId == 0 || Rootvyn6Dataobject() == nullptr)
        return;
    if (!aForce && !Rootvyn6Dataobject()->IsLoading())
        return;
    Rootvyn6Dataobject()->ObjectDict().AddOrUpdate(this, aId);
}

int TCustomVynxObject::TakeReservedIds(std::span<const qint64> aIds, TDateTime aEditDate)
{
    // An empty span means the caller reserved too few ids for this subtree, and the error names
    // the class.
    if (aIds.empty())
        RaiseKvException(u"TCustomVynxObject.TakeReservedIds"_s,
                         u"Zu wenige Objekt-IDs für %1"_s.arg(ClassNameOf(*this)));
    fEditDate = aEditDate;
    if (Rootvyn6Dataobject() != nullptr)
        SetObjectId(true, aIds.front());
    else
        fVynxObjectID = aIds.front();
    // Ids are handed out depth first: own id first, then each child's subtree in order, then
    // whatever HoldReservedIds takes. Example: ids [10,11,12] and two childless children whose
    // HoldReservedIds takes none give 10 to this object, 11 and 12 to the children, and a return
    // value of 3.
    int taken = 1;
    for (TCustomVynxObject* child : VynxObjectChildren())
        taken += child->TakeReservedIds(aIds.subspan(size_t(taken)), aEditDate);
    taken += HoldReservedIds(aIds.subspan(size_t(taken)), aEditDate);
    return taken;
}

void TCustomVynxObject::SetObjectIdFromString(const QString& aText, bool aForce)
{
    bool ok = false;
    // Surrounding spaces are trimmed, so " 42 " gives 42. "4x" or an empty text raises with the
    // text and the class name.
    const qint64 id = aText.trimmed().toLongLong(&ok);
    if (!ok)
        RaiseKvException(u"TCustomVynxObject.SetObjectIdFromString"_s,
                         u"Ungültige Objekt-ID \"%1\" im Element OID von %2"_s.arg(aText, ClassNameOf(*this)));
    // While loading, the provisional mark is cleared before the id is set.
    if (Rootvyn6Dataobject() != nullptr && Rootvyn6Dataobject()->IsLoading())
        ClearIdProvisional();
    SetObjectId(aForce, id);
}

void TCustomVynxObject::SetObjectIdDictIsCallingObject(const TvynxObjectDictionary* aDictionary, qint64 aId)
{
    if (Rootvyn6Dataobject() == nullptr)
        CheckArgumentNotNil(nullptr, u"TCustomVynxObject.SetObjectIdDictIsCallingObject"_s,
                            u"Rootvyn6Dataobject"_s);
    // Only the root's own dictionary may write the id field this way, so the field and the
    // dictionary's key cannot drift apart through other callers. A missing root is reported
    // through CheckArgumentNotNil.
    if (aDictionary != &Rootvyn6Dataobject()->ObjectDict())
        RaiseKvException(u"TCustomVynxObject.SetObjectIdDictIsCallingObject"_s,
                         u"Die Funktion darf nur von Rootvyn6Dataobject.ObjectDict aufgerufen werden"_s);
    fVynxObjectID = aId;
}

void TCustomVynxObject::Assign(const TCustomVynxObject& aSource)
{
    if (!IsAssignableFrom(aSource))
        RaiseKvException(u"TCustomVynxObject.Assign"_s, u"Typen nicht kompatibel Self:"_s
                                                           + ClassNameOf(*this) + u"  "_s
                                                           + ClassNameOf(aSource));
    // The source goes through its full XML form and is read back with LoadFromXMLStream. A failed
    // read therefore restores this object's former content. Because OID is not forced, the target
    // keeps its own id unless the root is loading.
    QByteArray bytes = aSource.XmlBytes();
    bytes.append('\0');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromXMLStream(buffer);
    CopyReferences(*this, aSource);
}

void TCustomVynxObject::CopyReferences(TCustomVynxObject& aTarget, const TCustomVynxObject& aSource)
{
    // References are copied node by node along both trees by position. A pair is descended into
    // only when the dynamic classes match, and a list only when its class and count match. A
    // different number of child objects skips the objects but still visits the lists; a different
    // number of lists skips all lists.
    aTarget.AssignReferences(aSource);
    const auto& targetChildren = aTarget.VynxObjectChildren();
    const auto& sourceChildren = aSource.VynxObjectChildren();
    if (targetChildren.size() == sourceChildren.size())
        for (size_t i = 0; i < targetChildren.size(); ++i)
        {
            TCustomVynxObject& target = *targetChildren[i];
            const TCustomVynxObject& source = *sourceChildren[i];
            if (typeid(target) == typeid(source))
                CopyReferences(target, source);
        }
    const auto& targetLists = aTarget.VynxObjectListChildren();
    const auto& sourceLists = aSource.VynxObjectListChildren();
    if (targetLists.size() != sourceLists.size())
        return;
    for (size_t i = 0; i < targetLists.size(); ++i) {
        const TCustomVynxObjectList& target = *targetLists[i];
        const TCustomVynxObjectList& source = *sourceLists[i];
        if (typeid(target) != typeid(source) || target.Count() != source.Count())
            continue;
        for (int j = 0; j < target.Count(); ++j) {
            TCustomVynxObject& targetItem = *target.vyn6Object(j);
            const TCustomVynxObject& sourceItem = *source.vyn6Object(j);
            if (typeid(targetItem) == typeid(sourceItem))
                CopyReferences(targetItem, sourceItem);
        }
    }
}

void TCustomVynxObject::ScanDocument(TkvXMLParser& aParser, bool aCompareFirstTag)
{
    // The object is cleared and given itself as giver before scanning, so its own end tag rebinds
    // the parser to itself. If the first start tag is a different element, the object is left
    // cleared and nothing is read, without an error.
    ClearData(false);
    ResetForXmlLoad();
    SetXmlparser(&aParser, this);
    if (aCompareFirstTag && !aParser.CompareFirstStartTag(xmlTagName()))
        return;
    aParser.ScanAll();
    // A document that ends before the object's end tag leaves the giver set.
    SetFlag(kGiverIsParent, false);
    if (Extras* extras = ExtrasOrNull()) {
        extras->fHasGiver = 0;
        ReleaseEmptyExtras();
    }
}

void TCustomVynxObject::LoadFromXMLStream(QIODevice& aStream)
{
    // On a failed read, the object is cleared and read back from the XML it held before.
    LoadWithRestore(*this, aStream, [this](TkvXMLParser& aParser) { ScanDocument(aParser, true); });
}

QByteArray TCustomVynxObject::XmlBytes() const
{
    return BufferBytes([this](QIODevice& aStream) { SaveToXmlStream(aStream); });
}

QString TCustomVynxObject::XmlAsString() const
{
    // Only the inner fields are written, without this object's own tags, and the bytes are decoded
    // by Cp1252ToString.
    return Cp1252ToString(BufferBytes([this](QIODevice& aStream) { xmlWriteFields(aStream); }));
}

QString TCustomVynxObject::ClipboardFormatName() const
{
    // The format name carries the dynamic class name, so data copied from one class is found only
    // by objects of the same class name.
    return u"Vyn6ObjectClipBrd"_s + ClassNameOf(*this);
}

void TCustomVynxObject::SaveToClipboard() const
{
    PutOnClipboard(ClipboardFormatName(), XmlBytes());
}

bool TCustomVynxObject::LoadFromClipboard()
{
    QBuffer buffer;
    if (!TakeFromClipboard(ClipboardFormatName(), buffer))
        return false;
    // A clipboard that holds the format but whose data fails to read raises after the restore,
    // instead of returning false.
    LoadFromXMLStream(buffer);
    return true;
}

bool TCustomVynxObject::HasErrorInfo(TStringList& aErrorInfo) const
{
    StringListUpdateGuard guard(aErrorInfo);
    // The target list is replaced, not appended to.
    aErrorInfo.Clear();
    FillErrorInfoToStrings(aErrorInfo);
    TStringList lines;
    // No clear is needed between children, because each child's HasErrorInfo clears the lines
    // itself. The list version appends instead, so lines is cleared before each list.
    for (const TCustomVynxObject* child : VynxObjectChildren())
        if (child->HasErrorInfo(lines))
            aErrorInfo.AddStrings(lines);
    for (const TCustomVynxObjectList* list : VynxObjectListChildren()) {
        lines.Clear();
        if (list->HasErrorInfo(lines))
            aErrorInfo.AddStrings(lines);
    }
    return aErrorInfo.Count() > 0;
}

bool TCustomVynxObject::HasErrorInfo(QStringList& aErrorInfo) const
{
    TStringList lines;
    const bool result = HasErrorInfo(lines);
    // This overload replaces the caller's list, while the list class's QStringList overload
    // appends to it.
    aErrorInfo = lines.ToQStringList();
    return result;
}

bool TCustomVynxObject::HasErrorInfo() const
{
    TStringList lines;
    return HasErrorInfo(lines);
}

QStringList TCustomVynxObject::ErrorInfoAsStringArray() const
{
    QStringList lines;
    HasErrorInfo(lines);
    return lines;
}

QString TCustomVynxObject::LanguageItemText(TkvLanguageItems_Vyn6 aItem)
{
    return kvLanguageDataVyn6::Text(aItem);
}

void TCustomVynxObject::AddChildObject(TCustomVynxObject* aChild)
{
    // An empty object with no block takes its first child inline.
    if (ChildrenKind() == kChildrenInExtras && fChildren.fExtras == nullptr) {
        fChildren.fObject = aChild;
        SetChildrenKind(kOneObject);
        return;
    }
    Extras& extras = ExtrasWithRoom(false);
    // The lists move up by one slot (into a free one: the giver's is last).
    TCustomVynxObjectList** lists = extras.Lists();
    // Example: capacity 4 holding [o0,o1,l0,-]: l0 moves to the last slot and the new object fills
    // slot 2, giving [o0,o1,o2,l0]. With a giver in slot 3, ExtrasWithRoom has already made room,
    // so the shift never reaches it.
    std::copy_backward(lists, lists + extras.fListCount, lists + extras.fListCount + 1);
    extras.Objects()[extras.fObjectCount++] = aChild;
}

void TCustomVynxObject::AddChildList(TCustomVynxObjectList* aChild)
{
    if (ChildrenKind() == kChildrenInExtras && fChildren.fExtras == nullptr) {
        fChildren.fList = aChild;
        SetChildrenKind(kOneList);
        return;
    }
    Extras& extras = ExtrasWithRoom(true);
    // Lists sit after the objects, so a new list just takes the next slot.
    extras.Lists()[extras.fListCount++] = aChild;
}

namespace {

// Takes the pointer out of the first aCount entries, keeping the order.
// Children are mostly freed by their parent's destructor, the last made
// first: the search runs from the back.
template <class T>
void EraseChild(T** aItems, quint16& aCount, const T* aChild)
{
    // Only one occurrence is removed per call, and a pointer that is not there leaves the count
    // unchanged.
    for (int i = aCount - 1; i >= 0; --i)
        if (aItems[i] == aChild) {
            std::copy(aItems + i + 1, aItems + aCount, aItems + i);
            --aCount;
            return;
        }
}

} // namespace

void TCustomVynxObject::RemoveChildObject(TCustomVynxObject* aChild)
{
    if (ChildrenKind() == kOneObject) {
        // A different pointer, or a single inline list, leaves everything as it is.
        if (fChildren.fObject == aChild) {
            fChildren.fExtras = nullptr;
            SetChildrenKind(kChildrenInExtras);
        }
        return;
    }
    Extras* extras = ExtrasOrNull();
    if (extras == nullptr)
        return;
    const quint16 count = extras->fObjectCount;
    // The list start is taken before the object count drops, because Lists() is computed from that
    // count. Example: [o0,o1,l0] minus o0 leaves [o1,-,l0], and l0 is copied down to [o1,l0]. The
    // block is kept even when it becomes empty.
    TCustomVynxObjectList** lists = extras->Lists();
    EraseChild(extras->Objects(), extras->fObjectCount, aChild);
    // The lists follow the objects without a gap.
    if (extras->fObjectCount != count)
        std::copy(lists, lists + extras->fListCount, extras->Lists());
}

void TCustomVynxObject::RemoveChildList(TCustomVynxObjectList* aChild)
{
    if (ChildrenKind() == kOneList) {
        if (fChildren.fList == aChild) {
            fChildren.fExtras = nullptr;
            SetChildrenKind(kChildrenInExtras);
        }
        return;
    }
    if (Extras* extras = ExtrasOrNull())
        EraseChild(extras->Lists(), extras->fListCount, aChild);
}

namespace {
// Each thread has its own counter. ReRoot raises it only for registered objects whose root really
// changes, so a caller resets it, re-roots a tree and then reads how many such objects moved.
thread_local qint64 tReRootedCount = 0;
} // namespace

void TCustomVynxObject::ResetReRootedCount()
{
    tReRootedCount = 0;
}

qint64 TCustomVynxObject::ReRootedCount()
{
    return tReRootedCount;
}

void TCustomVynxObject::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    // The comparison has to come before SetRoot, which overwrites the old root.
    if (Rootvyn6Dataobject() != aNewRoot && RegisteredMark())
        ++tReRootedCount;
    SetRoot(aNewRoot);
    // Only nodes hanging directly under the old root take the new root as parent. Deeper nodes
    // keep their parents, which move with them.
    if (Parent() == aOldRoot)
        SetParent(aNewRoot);
    for (TCustomVynxObject* child : VynxObjectChildren())
        child->ReRoot(aNewRoot, aOldRoot);
    for (TCustomVynxObjectList* list : VynxObjectListChildren())
        list->ReRoot(aNewRoot, aOldRoot);
}

// ---------------------------------------------------------------------------
// TCustomVynxObjectList

TCustomVynxObjectList::TCustomVynxObjectList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : fRootvyn6Dataobject(aRootvyn6Dataobject), fParent(aParent)
{
    // The list registers itself like a child object does, but it goes among the parent's lists.
    if (aParent != nullptr)
        aParent->AddChildList(this);
}

TCustomVynxObjectList::~TCustomVynxObjectList()
{
    // Items first, while the list is still whole.
    fItems.clear();
    // Unlike Clear, destruction notes no lookup change.
    if (fParent != nullptr)
        fParent->RemoveChildList(this);
}

void TCustomVynxObjectList::xmlWriteItems(QIODevice& aStream) const
{
    for (const auto& item : fItems)
        item->SaveToXmlStream(aStream);
}

void TCustomVynxObjectList::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                        const QString& aElementPath, const QString& aElement,
                                        const QString& aValue, const QString& AttribName,
                                        const QString& AttribValue)
{
    Q_UNUSED(aElementPath);
    Q_UNUSED(aValue);
    Q_UNUSED(AttribValue);
    // Start-tag parts that carry an attribute name are skipped, so each item element creates one
    // item. That item gets the parser with this list as giver, so its end tag hands the parser
    // back here. With an empty item tag, or when AddItemFromXml gives nullptr, the element's
    // content comes to the list's own scanline.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        const QString itemTag = ItemTagName();
        if (!itemTag.isEmpty() && vynxSameTag(aElement, itemTag)) {
            if (TCustomVynxObject* item = AddItemFromXml())
                item->SetXmlparser(Sender, this);
        }
    } else if (PartType == ptEndTag && vynxSameTag(aElement, xmlTagName())) {
        ReturnXmlParser(Sender);
    }
}

void TCustomVynxObjectList::ReturnXmlParser(TkvXMLParser* aParser)
{
    // The recorded giver is kept, unlike an object's, so a list read a second time without a new
    // giver returns the parser to the same node.
    if (fkvXMLParserUebergebenVon != nullptr)
        fkvXMLParserUebergebenVon->SetXmlparser(aParser, nullptr);
}

void TCustomVynxObjectList::ClearData(bool InitData)
{
    Q_UNUSED(InitData);
    // Clear destroys the items and notes the lookup change itself.
    Clear();
}

void TCustomVynxObjectList::SaveToXmlStream(QIODevice& aStream) const
{
    WriteXmlTag(aStream, xmlTagName(), false);
    xmlWriteItems(aStream);
    WriteXmlTag(aStream, xmlTagName(), true);
}

void TCustomVynxObjectList::RMOldVersionKorrektur()
{
    for (const auto& item : fItems)
        item->RMOldVersionKorrektur();
}

int TCustomVynxObjectList::Remove(TCustomVynxObject* aObject)
{
    // Returns the index the object had, or -1 when it was not an item; only a found item is
    // deleted.
    const int index = FastIndexOf(aObject);
    if (index >= 0)
        Delete(index);
    return index;
}

void TCustomVynxObjectList::SetXmlparser(TkvXMLParser* akvXMLParser,
                                         ModelXmlNode* akvXMLParserUebergebenVon)
{
    if (akvXMLParserUebergebenVon != nullptr)
        fkvXMLParserUebergebenVon = akvXMLParserUebergebenVon;
    akvXMLParser->SetOnScanLine(kvBindScanline(this, &TCustomVynxObjectList::xmlScanline));
}

ModelXmlNode* TCustomVynxObjectList::ParentParent(int aStepBackCount) const
{
    return ParentParentOf(fParent, aStepBackCount, u"TCustomVynxObjectList.ParentParent"_s);
}

TCustomVynxObject* TCustomVynxObjectList::vyn6Object(int aIndex) const
{
    // Out of range raises here, while ItemOrNil below returns nullptr instead.
    if (!InListRange(aIndex))
        RaiseIndexOutOfRange(aIndex, u"TCustomVynxObjectList.vyn6Object"_s, u"aIndex"_s);
    return fItems[static_cast<size_t>(aIndex)].get();
}

TCustomVynxObject* TCustomVynxObjectList::ItemOrNil(int aIndex) const
{
    return InListRange(aIndex) ? fItems[static_cast<size_t>(aIndex)].get() : nullptr;
}

TCustomVynxObject* TCustomVynxObjectList::AppendItem(std::unique_ptr<TCustomVynxObject> aItem)
{
    // The list keeps ownership; the returned pointer stays valid until the item is removed or the
    // list is cleared.
    TCustomVynxObject* item = aItem.get();
    // Capacities that fill their malloc chunk (an odd number of pointers):
    // 3, 5, 7, 9, then growth by half. Most lists of the model hold one to
    // ten items.
    if (fItems.size() == fItems.capacity()) {
        const size_t capacity = fItems.capacity();
        // Example capacities: 0→3, 3→5, 5→7, 7→9, then 9→13 ((9+4)|1), 13→19, 19→29. reserve may
        // allocate more than asked. The index dictionary is not touched; FastIndexOf picks
        // appended items up later.
        fItems.reserve(capacity < 9 ? capacity + 2 + (capacity == 0) : (capacity + capacity / 2) | 1);
    }
    fItems.push_back(std::move(aItem));
    ItemsChanged();
    NoteLookupChange(fRootvyn6Dataobject);
    return item;
}

std::unique_ptr<TCustomVynxObject> TCustomVynxObjectList::ExtractAt(int aIndex)
{
    if (!InListRange(aIndex))
        RaiseIndexOutOfRange(aIndex, u"TCustomVynxObjectList.Extract"_s, u"aIndex"_s);
    // Ownership passes to the caller. Removing the key keeps every key an item of the list, which
    // FastIndexOf relies on. Later items keep their old, now stale, indices, which the slot check
    // in FastIndexOf catches.
    std::unique_ptr<TCustomVynxObject> item = std::move(fItems[static_cast<size_t>(aIndex)]);
    fItems.erase(fItems.begin() + aIndex);
    fFastIndexOfDictionary.remove(item.get());
    ItemsChanged();
    NoteLookupChange(fRootvyn6Dataobject);
    // ItemRemoved is called after the list and the notifications are updated, while the item still
    // exists.
    ItemRemoved(item.get());
    return item;
}

void TCustomVynxObjectList::Delete(int aIndex)
{
    // Out of the list first, then freed: a destructor that looks at the list
    // sees it without the item.
    std::unique_ptr<TCustomVynxObject> item = ExtractAt(aIndex);
    item.reset();
}

void TCustomVynxObjectList::Clear()
{
    std::vector<std::unique_ptr<TCustomVynxObject>> items;
    // The list is empty, and its dictionary cleared, before any item is destroyed, so a destructor
    // that looks at the list finds none of them.
    items.swap(fItems);
    fFastIndexOfDictionary.clear();
    ItemsChanged();
    NoteLookupChange(fRootvyn6Dataobject);
    items.clear();
}

void TCustomVynxObjectList::Move(int aCurIndex, int aNewIndex)
{
    if (!InListRange(aCurIndex))
        RaiseIndexOutOfRange(aCurIndex, u"TCustomVynxObjectList.Move"_s, u"aCurIndex"_s);
    if (!InListRange(aNewIndex))
        RaiseIndexOutOfRange(aNewIndex, u"TCustomVynxObjectList.Move"_s, u"aNewIndex"_s);
    // Both indices are checked against the size before the move. The item is then inserted into
    // the shortened vector. Example with 4 items: Move(0,3) puts the first item last, and
    // Move(3,0) puts the last one first.
    std::unique_ptr<TCustomVynxObject> item = std::move(fItems[static_cast<size_t>(aCurIndex)]);
    fItems.erase(fItems.begin() + aCurIndex);
    fItems.insert(fItems.begin() + aNewIndex, std::move(item));
    ItemsChanged();
    NoteLookupChange(fRootvyn6Dataobject);
}

void TCustomVynxObjectList::SortItems(
    const std::function<bool(const TCustomVynxObject*, const TCustomVynxObject*)>& aLess)
{
    // A stable sort, so items the comparison calls equal keep their order. The index dictionary is
    // left stale and is rebuilt on the next lookup that finds a mismatch.
    std::stable_sort(fItems.begin(), fItems.end(),
                     [&aLess](const auto& a, const auto& b) { return aLess(a.get(), b.get()); });
    ItemsChanged();
    NoteLookupChange(fRootvyn6Dataobject);
}

void TCustomVynxObjectList::ReorderItems(std::span<const int> aOrder)
{
    // aOrder must name each current index exactly once. The checks finish before any item moves,
    // so a bad order raises with the list unchanged. Example: items [a,b,c] with order [2,0,1]
    // become [c,a,b].
    if (aOrder.size() != fItems.size())
        RaiseIndexOutOfRange(int(aOrder.size()), u"TCustomVynxObjectList.ReorderItems"_s, u"aOrder"_s);
    std::vector<bool> taken(fItems.size(), false);
    for (const int index : aOrder) {
        if (!InListRange(index) || taken[size_t(index)])
            RaiseIndexOutOfRange(index, u"TCustomVynxObjectList.ReorderItems"_s, u"aOrder"_s);
        taken[size_t(index)] = true;
    }
    std::vector<std::unique_ptr<TCustomVynxObject>> items;
    items.reserve(fItems.size());
    for (const int index : aOrder)
        items.push_back(std::move(fItems[size_t(index)]));
    fItems.swap(items);
    ItemsChanged();
    NoteLookupChange(fRootvyn6Dataobject);
}

void TCustomVynxObjectList::AddObjectsFromVyn6ObjectList(const TCustomVynxObjectList& aVyn6ObjectList)
{
    for (int i = 0; i < aVyn6ObjectList.Count(); ++i) {
        const TCustomVynxObject* source = aVyn6ObjectList.vyn6Object(i);
        // Each copy goes through Assign, so the new items take the source's content while keeping
        // their own ids unless the root is loading.
        AddItem()->Assign(*source);
    }
}

int TCustomVynxObjectList::FastIndexOf(const TCustomVynxObject* aObject) const
{
    if (aObject == nullptr)
        return -1;
    const auto it = fFastIndexOfDictionary.constFind(aObject);
    if (it != fFastIndexOfDictionary.cend()) {
        const int index = it.value();
        // Move, sort, reorder and extraction leave old indices behind, so an entry counts only if
        // the slot still holds the object. A stale entry falls through to the rebuild below.
        if (InListRange(index) && fItems[static_cast<size_t>(index)].get() == aObject)
            return index;
    } else if (fFastIndexOfDictionary.size() == Count()) {
        // Its keys are always items of the list (removal takes a key out,
        // clearing empties it): holding as many keys as there are items, it
        // holds every item, so the object is not one.
        CheckCacheHit("list index of objects", -1, [&] {
            // The lambda gives the plain linear answer, which is handed to CheckCacheHit together
            // with the expected -1.
            for (int i = 0; i < Count(); ++i)
                if (fItems[static_cast<size_t>(i)].get() == aObject)
                    return i;
            return -1;
        });
        return -1;
    } else {
        // Items appended since the dictionary was made are taken in from the
        // end back to the first item it holds at its place, so a list that
        // grows while it is asked (a reader adding items and looking up the
        // one before) is walked once in all, not once per item.
        int result = -1;
        // Example: the dictionary holds {a:0, b:1}, the items are [a,b,c,d], and the lookup is for
        // c. The walk adds d:3, then c:2 as the result, then meets b at its recorded index 1 and
        // stops; 2 is returned.
        for (int i = Count() - 1; i >= 0; --i) {
            const TCustomVynxObject* item = fItems[static_cast<size_t>(i)].get();
            const auto known = fFastIndexOfDictionary.constFind(item);
            if (known != fFastIndexOfDictionary.cend()) {
                if (known.value() != i)
                    result = -2;  // items have moved: made afresh below
                break;
            }
            fFastIndexOfDictionary.insert(item, i);
            if (item == aObject)
                result = i;
        }
        if (result >= 0)
            return result;
        // Reached with -2, or when the walk stopped with the dictionary still short of the item
        // count, the lookup rebuilds below.
        if (result == -1 && fFastIndexOfDictionary.size() == Count()) {
            CheckCacheHit("list index of appended objects", -1, [&] {
                for (int i = 0; i < Count(); ++i)
                    if (fItems[static_cast<size_t>(i)].get() == aObject)
                        return i;
                return -1;
            });
            return -1;
        }
    }
    // Made when first asked and renewed on a miss or a stale entry: one walk
    // answers every later lookup until the items change, and appending items
    // costs nothing.
    fFastIndexOfDictionary.clear();
    fFastIndexOfDictionary.reserve(Count());
    int result = -1;
    for (int i = 0; i < Count(); ++i) {
        const TCustomVynxObject* item = fItems[static_cast<size_t>(i)].get();
        fFastIndexOfDictionary.insert(item, i);
        if (item == aObject)
            result = i;
    }
    return result;
}

bool TCustomVynxObjectList::FastContainsObject(const TCustomVynxObject* aObject) const
{
    return FastIndexOf(aObject) >= 0;
}

TCustomVynxObject* TCustomVynxObjectList::ItemFromObjectId(qint64 aObjectId) const
{
    if (fRootvyn6Dataobject == nullptr)
        return nullptr;
    // The search covers the whole root dictionary, not just this list, so the object found may
    // belong elsewhere. Without a root, nothing is found.
    return fRootvyn6Dataobject->ObjectDict().ObjectFromId(aObjectId);
}

int TCustomVynxObjectList::IndexFromObjectId(qint64 aObjectId) const
{
    const TCustomVynxObject* object = ItemFromObjectId(aObjectId);
    // An id known to the root but held by another list gives -1 here.
    return object != nullptr ? FastIndexOf(object) : -1;
}

qint64 TCustomVynxObjectList::ObjectIdFromItem(const TCustomVynxObject* aItem) const
{
    // A null item gives id 0.
    return aItem != nullptr ? aItem->ObjectID() : 0;
}

qint64 TCustomVynxObjectList::ObjectIdFromIndex(int aIndex) const
{
    // The index is checked by vyn6Object, which raises when it is out of range.
    return vyn6Object(aIndex)->ObjectID();
}

void TCustomVynxObjectList::ScanDocument(TkvXMLParser& aParser)
{
    // Unlike the object version, no first tag is compared: whatever the document holds is scanned,
    // and only item elements and this list's end tag are acted on.
    ClearData(false);
    SetXmlparser(&aParser, this);
    aParser.ScanAll();
}

void TCustomVynxObjectList::LoadFromXMLStream(QIODevice& aStream)
{
    LoadWithRestore(*this, aStream, [this](TkvXMLParser& aParser) { ScanDocument(aParser); });
}

void TCustomVynxObjectList::LoadFromXMLFile(const QString& aFilename)
{
    QFile file(aFilename);
    // Failure to open the file raises an EInOutError with Qt's error text, before anything is
    // cleared.
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(u"Datei "_s + aFilename + u" kann nicht gelesen werden: "_s + file.errorString());
    LoadFromXMLStream(file);
}

void TCustomVynxObjectList::LoadFromXMLZIPFile(const QString& aFilename, const QString& aFilenameInZip)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // When ExtractFile reports failure, nothing is loaded and no error is raised, so the list
    // keeps its content.
    if (TkvZipFile::ExtractFile(aFilename, aFilenameInZip, buffer))
        LoadFromXMLStream(buffer);
}

void TCustomVynxObjectList::SaveToXMLFile(const QString& aFilename) const
{
    // The whole XML is built in memory first, and an error during the save raises EInOutError.
    WriteFileReplacing(aFilename, XmlBytes());
}

void TCustomVynxObjectList::SaveToXMLZIPFile(const QString& aFilename, const QString& aFilenameInZip) const
{
    QByteArray bytes = XmlBytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // A failed add raises with the entry and archive names.
    if (!TkvZipFile::AddFile(aFilename, buffer, aFilenameInZip))
        throw EInOutError(u"Datei "_s + aFilenameInZip + u" konnte nicht zu "_s + aFilename
                          + u" hinzugefügt werden"_s);
}

QByteArray TCustomVynxObjectList::XmlBytes() const
{
    return BufferBytes([this](QIODevice& aStream) { SaveToXmlStream(aStream); });
}

QString TCustomVynxObjectList::ClipboardFormatName() const
{
    return u"Vyn6ObjectListClipBrd"_s + ClassNameOf(*this);
}

void TCustomVynxObjectList::SaveToClipboard() const
{
    PutOnClipboard(ClipboardFormatName(), XmlBytes());
}

bool TCustomVynxObjectList::LoadFromClipboard()
{
    QBuffer buffer;
    if (!TakeFromClipboard(ClipboardFormatName(), buffer))
        return false;
    LoadFromXMLStream(buffer);
    return true;
}

bool TCustomVynxObjectList::HasErrorInfo(TStringList& aErrorInfo) const
{
    bool any = false;
    TStringList lines;
    // Lines from all items are appended to the caller's list, which is not cleared. Reusing lines
    // is fine because each item's HasErrorInfo clears it first.
    for (const auto& item : fItems) {
        if (item->HasErrorInfo(lines)) {
            aErrorInfo.AddStrings(lines);
            any = true;
        }
    }
    return any;
}

bool TCustomVynxObjectList::HasErrorInfo(QStringList& aErrorInfo) const
{
    TStringList lines;
    const bool result = HasErrorInfo(lines);
    aErrorInfo.append(lines.ToQStringList());
    return result;
}

void TCustomVynxObjectList::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    fRootvyn6Dataobject = aNewRoot;
    if (fParent == aOldRoot)
        fParent = aNewRoot;
    // The items lie apart in memory: each is asked for a few items ahead,
    // so that the walk does not wait for every one in turn.
    constexpr size_t kAhead = 4;
    const size_t count = fItems.size();
    for (size_t i = 0; i < count; ++i) {
        // The prefetch is only a hint to the processor, so skipping it changes nothing but speed.
        if (i + kAhead < count)
            __builtin_prefetch(fItems[i + kAhead].get());
        fItems[i]->ReRoot(aNewRoot, aOldRoot);
    }
}

// ---------------------------------------------------------------------------

TvynxCustomHelper::TvynxCustomHelper(Tvyn6Dataobject* aRootvyn6Dataobject)
    : fRootvyn6Dataobject(aRootvyn6Dataobject)
{
    // A helper cannot be built without a root.
    CheckArgumentNotNil(aRootvyn6Dataobject, u"TvynxCustomHelper.create"_s, u"aRootvyn6Dataobject"_s);
}
