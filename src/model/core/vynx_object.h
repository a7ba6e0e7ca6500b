#pragma once
// Base classes of every object and list of the price-list data model.
//
// Every data object knows its root (Tvyn6Dataobject) and its parent, carries a
// signed 64-bit object id that the root's registry keeps unique, an edit date,
// and writes itself as one XML element (the base takes 48 bytes: a model holds
// millions of objects); it is copied, put on the clipboard and
// read back through that element. Lists own their items.
//
// XML of the model: an object is one element named by xmlTagName(); its
// fields are child elements, "ED" (edit date) and "OID" (object id) first;
// a list is one element holding its items' elements. No attributes, no
// declaration, no line breaks. Element names are compared without regard to
// case, except "ED" and "OID". Ids from "OID" are taken only while the root
// loads; elsewhere (Assign, clipboard) the reader keeps its own id.
//
// Reading hands the parser's scan-line callback from holder to holder: a
// holder that sees the start tag of a child gives the child the parser
// (SetXmlparser(parser, holder)); the child gives it back at its own end tag.
//
// Objects are made through vynxCreate<T>(), which runs ClearData(false) once
// after construction, so the defaults of a class are those of its ClearData.

#include "base/date_tools.h"
#include "base/xml/xml_procs.h"
#include "catalogue_types/texts/language_data_vyn6.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class QIODevice;
class TkvXMLParser;
class TStringList;
class Tvyn6Dataobject;
class Tvyn6DataProtokoll;
class TCustomVynxObject;
class TCustomVynxObjectList;

// Kinds of change-log entries.
enum ChangeLogKind : quint8 { protNeutral, protNeu, protAendern, ProtLoeschen };

// A node of the model's XML tree that can hold the parser: data objects, data
// lists, the root and the placeholder members of the root.
class ModelXmlNode {
public:
    ModelXmlNode() = default;
    virtual ~ModelXmlNode() = default;
    ModelXmlNode(const ModelXmlNode&) = delete;
    ModelXmlNode& operator=(const ModelXmlNode&) = delete;

    virtual QString xmlTagName() const = 0;
    // Writes the whole element.
    virtual void SaveToXmlStream(QIODevice& aStream) const = 0;
    // Sets the data to their defaults; InitData is passed to owned children.
    virtual void ClearData(bool InitData) = 0;
    // Takes the parser: from the next report on, this node receives the
    // scan-line callbacks. A giver given is remembered (nullptr keeps the
    // remembered one); the node gives the parser back to it at its end tag.
    virtual void SetXmlparser(TkvXMLParser* aParser, ModelXmlNode* aGiver) = 0;

    // Children created with this node as parent (data objects only keep them).
    virtual void AddChildObject(TCustomVynxObject*) {}
    virtual void AddChildList(TCustomVynxObjectList*) {}
    virtual void RemoveChildObject(TCustomVynxObject*) {}
    virtual void RemoveChildList(TCustomVynxObjectList*) {}

    // Points this node and everything below it at another root; a parent
    // link to aOldRoot becomes one to aNewRoot. Used when the root takes over
    // the members of a freshly loaded root (the root counts the change of
    // its price lookups once for the whole walk).
    virtual void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) = 0;
};

class TCustomVynxObject : public ModelXmlNode {
public:
    // With CreateObjectId the root must be given (else EkvArgumentNilException);
    // the object takes the registry's next id and is registered at once.
    TCustomVynxObject(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                      bool CreateObjectId);
    ~TCustomVynxObject() override;

    // ---- virtual operations ----
    QString xmlTagName() const override = 0;
    // "ED" then "OID"; overrides call the inherited one first.
    virtual void xmlWriteFields(QIODevice& aStream) const;
    virtual void xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                             const QString& aElementPath, const QString& aElement,
                             const QString& aValue, const QString& AttribName,
                             const QString& AttribValue);
    // The text that starts a change-log entry; an empty name is the tag.
    virtual QString ProtokollPrefix(ChangeLogKind aKind, const QString& aName) const;
    // Base: nothing.
    void ClearData(bool InitData) override;
    // Start tag, xmlWriteFields, end tag.
    void SaveToXmlStream(QIODevice& aStream) const override;
    void SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* akvXMLParserUebergebenVon) override;
    // Adds an entry to the root's change log (nullptr without root).
    virtual Tvyn6DataProtokoll* AddProtokoll(ChangeLogKind Action, const QString& aZusatzText,
                                             const QString& aBenutzer, TDateTime aDatum);
    // Corrections for data of older versions (base: nothing).
    virtual void RMOldVersionKorrektur();
    // Appends the object's own error lines (base: nothing).
    virtual void FillErrorInfoToStrings(TStringList& aErrorInfo) const;
    // Whether Assign accepts the source: the same class (classes whose
    // subclasses may be assigned override this).
    virtual bool IsAssignableFrom(const TCustomVynxObject& aSource) const;

    // Ids this object holds for parts it makes only when they are first
    // needed (written to XML under those ids all the same). The registry
    // renumbers them together with the registered objects and never hands
    // them out again. Base: none.
    virtual void ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit) { Q_UNUSED(aVisit); }

    // Runs ClearData(false); vynxCreate calls it once after construction.
    void AfterConstruction() { ClearData(false); }

    // ---- place in the model ----
    Tvyn6Dataobject* Rootvyn6Dataobject() const { return reinterpret_cast<Tvyn6Dataobject*>(fRootAndKind & ~kKindMask); }
    ModelXmlNode* Parent() const { return reinterpret_cast<ModelXmlNode*>(fParentAndFlags & ~kFlagMask); }
    // 1: Parent; n > 1: the parent's ParentParent(n - 1) when the parent is a
    // data object or list, else nullptr. aStepBackCount < 1 raises.
    ModelXmlNode* ParentParent(int aStepBackCount) const;
    // The nearest parent of class T (never the root), else nullptr.
    template <class T>
    T* ParentFromClass() const;

    TDateTime EditDate() const { return fEditDate; }
    void SetEditDate(TDateTime aValue) { fEditDate = aValue; }

    // ---- object id ----
    qint64 ObjectID() const { return fVynxObjectID; }
    // Nothing for id 0; otherwise, with a root and either aForce or the root
    // loading, stores the id and (re-)registers the object.
    void SetObjectId(bool aForce, qint64 aId);
    // The decimal 64-bit value of the text; a text that is no integer raises
    // EkvException naming the text and the class.
    void SetObjectIdFromString(const QString& aText, bool aForce);
    // For parts made only when first needed, under ids held in reserve: the
    // object, then the objects it made while it was constructed (each before
    // its own, in the order they were made), take the ids in order and the
    // edit date. With a root they are registered under them; without one
    // they only carry them (a pattern that writes the element of a part not
    // made yet). Returns how many ids were taken; raises when too few are
    // given.
    int TakeReservedIds(std::span<const qint64> aIds, TDateTime aEditDate);
    // Only for the root's registry: gives a new id without registering.
    void SetObjectIdDictIsCallingObject(const class TvynxObjectDictionary* aDictionary, qint64 aId);
    // The id was handed out while the root was loading and no "OID" has
    // replaced it yet (the registry compacts such ids at the end of a load).
    bool IdIsProvisional() const { return Flag(kIdProvisional); }
    void ClearIdProvisional() { SetFlag(kIdProvisional, false); }

    // ---- XML ----
    // Copies through XML: the target is cleared and reads the source's
    // element; it keeps its own id, its child lists get new items with new
    // ids. A source of another class raises "Typen nicht kompatibel Self:".
    void Assign(const TCustomVynxObject& aSource);
    // Reads the object from an XML document whose first element is this
    // object's. Malformed XML raises before anything changes; an error while
    // reading raises and puts the object back as it was. A document starting
    // with another element reads nothing and leaves the object cleared.
    void LoadFromXMLStream(QIODevice& aStream);
    // xmlWriteFields alone (without the enclosing element) as text.
    QString XmlAsString() const;
    // The whole element as bytes.
    QByteArray XmlBytes() const;

    // ---- clipboard ----
    QString ClipboardFormatName() const;
    void SaveToClipboard() const;
    // False when the clipboard holds nothing in this class's format.
    bool LoadFromClipboard();

    // ---- error info ----
    // Clears the strings, then collects the object's own lines, those of its
    // child objects and of the items of its child lists. True when any.
    bool HasErrorInfo(TStringList& aErrorInfo) const;
    bool HasErrorInfo(QStringList& aErrorInfo) const;
    bool HasErrorInfo() const;
    QStringList ErrorInfoAsStringArray() const;

    static QString LanguageItemText(TkvLanguageItems_Vyn6 aItem);

    // ---- children ----
    void AddChildObject(TCustomVynxObject* aChild) override;
    void AddChildList(TCustomVynxObjectList* aChild) override;
    void RemoveChildObject(TCustomVynxObject* aChild) override;
    void RemoveChildList(TCustomVynxObjectList* aChild) override;
    // In the order they were made.
    std::span<TCustomVynxObject* const> VynxObjectChildren() const;
    std::span<TCustomVynxObjectList* const> VynxObjectListChildren() const;
    void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) override;
    // The registered objects that ReRoot has moved to another root on this
    // thread since the last reset, each counted once: the root's swap knows
    // from it whether the walk over its members reached every registered
    // object.
    static void ResetReRootedCount();
    static qint64 ReRootedCount();

protected:
    // Called by TakeReservedIds after the object and its children took
    // theirs: an object that makes a part of its own only when it is first
    // needed holds the next ids for it (those the part would have taken;
    // aEditDate is the date the object took). Returns how many ids it
    // holds. Base: none.
    virtual int HoldReservedIds(std::span<const qint64> aIds, TDateTime aEditDate)
    {
        Q_UNUSED(aIds);
        Q_UNUSED(aEditDate);
        return 0;
    }
    // Copies from the source what the XML form does not carry (references to
    // other objects of the model). Assign calls it after the XML copy for the
    // object and, pair by pair, for its child objects and the items of its
    // child lists (pairs of the same class). Base: nothing.
    virtual void AssignReferences(const TCustomVynxObject& aSource) { Q_UNUSED(aSource); }
    // AssignReferences for the pair, then pair by pair for their child
    // objects and the items of their child lists (as Assign does).
    static void CopyReferences(TCustomVynxObject& aTarget, const TCustomVynxObject& aSource);
    // Called by LoadFromXMLStream after ClearData(false): classes whose
    // ClearData keeps values that their XML does not always overwrite reset
    // them here, so that a copy is exact.
    virtual void ResetForXmlLoad() {}
    // Gives the parser back to the giver (at the object's end tag); the
    // giver is forgotten then.
    void ReturnXmlParser(TkvXMLParser* aParser);
    // The node that handed over the parser and takes it back at the end tag.
    ModelXmlNode* kvXMLParserUebergebenVon() const;

private:
    // The registry sets the id and the mark that the object is registered.
    friend class TvynxObjectDictionary;
    // What few objects need: child objects and lists (objects that have
    // more than one child), and a giver of the parser other than the parent
    // (only while the object reads). One block, made when first needed. An
    // object with a single child and no such giver holds the child itself.
    struct Extras;
    // The child arrays with room for one more object or list (a single
    // child held without block moves into a new one).
    Extras& ExtrasWithRoom(bool aForList);

    // Flags kept in the low bits of the parent pointer (nodes are aligned
    // to at least 8 bytes).
    static constexpr quintptr kIdProvisional = 1;
    static constexpr quintptr kRegistered = 2;
    static constexpr quintptr kGiverIsParent = 4;
    static constexpr quintptr kFlagMask = 7;
    // What fChildren holds, kept in the low bits of the root pointer: the
    // extras (or nothing), a single child object or a single child list.
    static constexpr quintptr kChildrenInExtras = 0;
    static constexpr quintptr kOneObject = 1;
    static constexpr quintptr kOneList = 2;
    static constexpr quintptr kKindMask = 3;
    bool Flag(quintptr aFlag) const { return (fParentAndFlags & aFlag) != 0; }
    void SetFlag(quintptr aFlag, bool aOn)
    {
        fParentAndFlags = aOn ? (fParentAndFlags | aFlag) : (fParentAndFlags & ~aFlag);
    }
    quintptr ChildrenKind() const { return fRootAndKind & kKindMask; }
    void SetChildrenKind(quintptr aKind) { fRootAndKind = (fRootAndKind & ~kKindMask) | aKind; }
    Extras* ExtrasOrNull() const { return ChildrenKind() == kChildrenInExtras ? fChildren.fExtras : nullptr; }
    Extras& EnsureExtras();
    // Frees the extras when they hold nothing but a single child (then held
    // without block) or nothing at all.
    void ReleaseEmptyExtras();
    bool RegisteredMark() const { return Flag(kRegistered); }
    void SetRegisteredMark(bool aOn) { SetFlag(kRegistered, aOn); }
    void SetRoot(Tvyn6Dataobject* aRoot)
    {
        fRootAndKind = reinterpret_cast<quintptr>(aRoot) | (fRootAndKind & kKindMask);
    }
    void SetParent(ModelXmlNode* aParent)
    {
        fParentAndFlags = reinterpret_cast<quintptr>(aParent) | (fParentAndFlags & kFlagMask);
    }

    void ScanDocument(TkvXMLParser& aParser, bool aCompareFirstTag);

    // The root and the kind of fChildren.
    quintptr fRootAndKind = 0;
    // The parent and the flags.
    quintptr fParentAndFlags = 0;
    TDateTime fEditDate = 0;
    qint64 fVynxObjectID = 0;
    union Children {
        Extras* fExtras;
        TCustomVynxObject* fObject;
        TCustomVynxObjectList* fList;
    } fChildren{nullptr};
};

// Creates a data object and runs its ClearData(false) once.
template <class T, class... TArgs>
std::unique_ptr<T> vynxCreate(TArgs&&... aArgs)
{
    auto object = std::make_unique<T>(std::forward<TArgs>(aArgs)...);
    object->AfterConstruction();
    return object;
}

// The edit date a new object takes: the local time now.
TDateTime vynxEditDateNow();

// Whether a name equals an element name without regard to case.
bool vynxSameTag(const QString& aElement, const QString& aName);
inline bool vynxSameTag(const QString& aElement, QLatin1StringView aName)
{
    return aElement.compare(aName, Qt::CaseInsensitive) == 0;
}
// Content or CDATA part.
inline bool vynxIsValuePart(TPartType aPartType)
{
    return aPartType == ptContent || aPartType == ptCData;
}

// An owning list of data objects.
class TCustomVynxObjectList : public ModelXmlNode {
public:
    TCustomVynxObjectList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);
    ~TCustomVynxObjectList() override;

    // ---- virtual operations ----
    // Makes one new item with the list's root and the list as parent,
    // appends it and returns it.
    virtual TCustomVynxObject* AddItem() = 0;
    QString xmlTagName() const override = 0;
    // Every item's element in list order.
    virtual void xmlWriteItems(QIODevice& aStream) const;
    // At the list's end tag gives the parser back; at a start tag of
    // ItemTagName() makes an item (AddItemFromXml) and hands it the parser.
    virtual void xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                             const QString& aElementPath, const QString& aElement,
                             const QString& aValue, const QString& AttribName,
                             const QString& AttribValue);
    // Removes (frees) all items.
    void ClearData(bool InitData) override;
    void SaveToXmlStream(QIODevice& aStream) const override;
    virtual void RMOldVersionKorrektur();
    // Removes and frees the object; its former index, -1 when not an item.
    virtual int Remove(TCustomVynxObject* aObject);
    // The element name of the items (empty: items are not read).
    virtual QString ItemTagName() const { return QString(); }
    // The item made for an item element while reading (default AddItem).
    virtual TCustomVynxObject* AddItemFromXml() { return AddItem(); }

    void SetXmlparser(TkvXMLParser* akvXMLParser, ModelXmlNode* akvXMLParserUebergebenVon) override;

    Tvyn6Dataobject* Rootvyn6Dataobject() const { return fRootvyn6Dataobject; }
    ModelXmlNode* Parent() const { return fParent; }
    ModelXmlNode* ParentParent(int aStepBackCount) const;

    // ---- items ----
    int Count() const { return static_cast<int>(fItems.size()); }
    bool InListRange(int aIndex) const { return aIndex >= 0 && aIndex < Count(); }
    // The item; an index outside the list raises EkvArgumentOutOfRangeException.
    TCustomVynxObject* vyn6Object(int aIndex) const;
    // The item or nullptr outside the list.
    TCustomVynxObject* ItemOrNil(int aIndex) const;
    // Removes and frees the item at the index (raises outside the list).
    void Delete(int aIndex);
    // Removes all items (frees them).
    void Clear();
    // Moves an item to another index.
    void Move(int aCurIndex, int aNewIndex);
    // Reorders the items by a "less" comparison (stable).
    void SortItems(const std::function<bool(const TCustomVynxObject*, const TCustomVynxObject*)>& aLess);
    // Puts the items into a new order: aOrder[i] is the present index of the
    // item that goes to place i (a permutation of 0 .. Count() - 1, else
    // EkvArgumentOutOfRangeException and nothing moves).
    void ReorderItems(std::span<const int> aOrder);

    // For each item of the other list in order: AddItem, then Assign.
    void AddObjectsFromVyn6ObjectList(const TCustomVynxObjectList& aVyn6ObjectList);

    // Index through the fast index: a remembered index is used when it still
    // holds the object, else the list is searched and the index remembered.
    int FastIndexOf(const TCustomVynxObject* aObject) const;
    bool FastContainsObject(const TCustomVynxObject* aObject) const;
    template <class T>
    void FastSetInValidObjectToNil(T*& aObj) const
    {
        if (aObj != nullptr && !FastContainsObject(aObj))
            aObj = nullptr;
    }

    // The object registered under the id (not checked to be an item);
    // nullptr without root or id.
    TCustomVynxObject* ItemFromObjectId(qint64 aObjectId) const;
    int IndexFromObjectId(qint64 aObjectId) const;
    qint64 ObjectIdFromItem(const TCustomVynxObject* aItem) const;
    qint64 ObjectIdFromIndex(int aIndex) const;

    // ---- XML, files, clipboard ----
    // ClearData(false), then reads the document (not checking its first tag).
    // Malformed XML raises before anything changes; an error while reading
    // raises and puts the list back as it was.
    void LoadFromXMLStream(QIODevice& aStream);
    void LoadFromXMLFile(const QString& aFilename);
    // Nothing is read when the member cannot be extracted.
    void LoadFromXMLZIPFile(const QString& aFilename, const QString& aFilenameInZip);
    // Creates or replaces the file (through a temporary file).
    void SaveToXMLFile(const QString& aFilename) const;
    void SaveToXMLZIPFile(const QString& aFilename, const QString& aFilenameInZip) const;
    QByteArray XmlBytes() const;

    QString ClipboardFormatName() const;
    void SaveToClipboard() const;
    bool LoadFromClipboard();

    bool HasErrorInfo(TStringList& aErrorInfo) const;
    bool HasErrorInfo(QStringList& aErrorInfo) const;

    void ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot) override;

protected:
    // Appends an item made by the list class; returns it.
    TCustomVynxObject* AppendItem(std::unique_ptr<TCustomVynxObject> aItem);
    // Takes the item out of the list without freeing it (then ItemRemoved).
    std::unique_ptr<TCustomVynxObject> ExtractAt(int aIndex);
    // Called when an item has left the list (Delete, Remove, ExtractAt),
    // before it is freed. Clearing the whole list does not call it.
    virtual void ItemRemoved(TCustomVynxObject* aItem) { Q_UNUSED(aItem); }
    // Called after the items or their order changed (append, removal, move,
    // sort, clear), for lists that keep an index of their own.
    virtual void ItemsChanged() {}
    void ReturnXmlParser(TkvXMLParser* aParser);

private:
    void ScanDocument(TkvXMLParser& aParser);

    Tvyn6Dataobject* fRootvyn6Dataobject = nullptr;
    ModelXmlNode* fParent = nullptr;
    ModelXmlNode* fkvXMLParserUebergebenVon = nullptr;
    std::vector<std::unique_ptr<TCustomVynxObject>> fItems;
    mutable QHash<const TCustomVynxObject*, int> fFastIndexOfDictionary;
};

// Typed access to the items of a list whose items are all of class T.
template <class T>
class TVynxObjectListOf : public TCustomVynxObjectList {
public:
    using TCustomVynxObjectList::TCustomVynxObjectList;
    T* Items(int aIndex) const { return static_cast<T*>(vyn6Object(aIndex)); }
    // nullptr outside the list.
    T* ItemByIndex(int aIndex) const { return static_cast<T*>(ItemOrNil(aIndex)); }
    int IndexOf(const T* aItem) const { return FastIndexOf(aItem); }
};

// Small auxiliary objects that hang on a root.
class TvynxCustomHelper {
public:
    // A nil root raises EkvArgumentNilException.
    explicit TvynxCustomHelper(Tvyn6Dataobject* aRootvyn6Dataobject);
    virtual ~TvynxCustomHelper() = default;
    Tvyn6Dataobject* Rootvyn6Dataobject() const { return fRootvyn6Dataobject; }
    void SetRootvyn6Dataobject(Tvyn6Dataobject* aRoot) { fRootvyn6Dataobject = aRoot; }

private:
    Tvyn6Dataobject* fRootvyn6Dataobject = nullptr;
};

template <class T>
T* TCustomVynxObject::ParentFromClass() const
{
    ModelXmlNode* node = Parent();
    while (node != nullptr) {
        if (auto* object = dynamic_cast<TCustomVynxObject*>(node)) {
            if (auto* hit = dynamic_cast<T*>(object))
                return hit;
            node = object->Parent();
        } else if (auto* list = dynamic_cast<TCustomVynxObjectList*>(node)) {
            if (auto* hit = dynamic_cast<T*>(list))
                return hit;
            node = list->Parent();
        } else {
            return nullptr;  // the root or a node of another kind
        }
    }
    return nullptr;
}
