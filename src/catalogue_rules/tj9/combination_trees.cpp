/*
 * Implements combination trees, the root's list of trees, the GUID references to trees, and lists
 * of such references. A tree writes its period, description, id and GUID after its container
 * content. When read back, its GUID goes through TryAssignTreeGuid, so GUIDs stay distinct inside
 * the parent tree list. A reference stores only a tree GUID and resolves it on every call through
 * the root data object's tree list, so a GUID with no tree yields nullptr, 0 or empty text rather
 * than an error. A reference list first filters its references by address key through each
 * reference's validity helper, then asks the resolved trees whether a set of option codes forms a
 * valid chain.
 */
#include "catalogue_rules/tj9/combination_trees.h"

#include "base/conversions.h"
#include "base/date_tools.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/text_compare.h"
#include "base/xml/xml_parser.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// GUIDs compare ignoring the case of A-Z only.
bool SameText(const QString& aA, const QString& aB)
{
    return SameTextAscii(aA, aB);
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn7DataCombinationTree

Tvyn7DataCombinationTree::Tvyn7DataCombinationTree(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : Tvyn7DataCombinationCustomNodeContainer(aRootvyn6Dataobject, aParent, CreateObjectId),
      fTreeGuid(NewGuidString())
{
}

void Tvyn7DataCombinationTree::xmlWriteFields(QIODevice& aStream) const
{
    Tvyn7DataCombinationCustomNodeContainer::xmlWriteFields(aStream);
    // Each field is written as its own tag, and xmlScanline matches tags by name, so reading does
    // not depend on this order.
    WriteXmlElement(aStream, u"TRGUID"_s, fTreeGuid, true, false);
    WriteXmlDateElement(aStream, u"VS"_s, fValidStart);
    WriteXmlDateElement(aStream, u"VE"_s, fValidEnd);
    WriteXmlElement(aStream, u"INDES"_s, fInternalDescription, true, true);
    WriteXmlIntElement(aStream, u"ID"_s, fId, false);
}

void Tvyn7DataCombinationTree::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                           const QString& aElement, const QString& aValue,
                                           const QString& AttribName, const QString& AttribValue)
{
    // The base runs first so the container's own content and items are handled; only value parts
    // are then checked for the tree's own tags.
    Tvyn7DataCombinationCustomNodeContainer::xmlScanline(Sender, PartType, aElementPath, aElement, aValue,
                                                         AttribName, AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    // A fresh GUID is allowed here, so a loaded GUID already held by another tree of the same list
    // is silently replaced instead of raising; the returned GUID is ignored.
    if (vynxSameTag(aElement, "TRGUID"_L1))
        TryAssignTreeGuid(aValue, true);
    else if (vynxSameTag(aElement, "VS"_L1))
        fValidStart = StrToDateExt(aValue);
    else if (vynxSameTag(aElement, "VE"_L1))
        fValidEnd = StrToDateExt(aValue);
    else if (vynxSameTag(aElement, "INDES"_L1))
        fInternalDescription = aValue;
    else if (vynxSameTag(aElement, "ID"_L1))
        fId = StrToIntOrZero(aValue);
}

// The GUID is not reset here, so a tree keeps its current GUID when the read data carries no
// TRGUID.
void Tvyn7DataCombinationTree::ResetForXmlLoad()
{
    fValidStart = 0;
    fValidEnd = 0;
    fInternalDescription.clear();
    fId = 0;
}

Tvyn7DataCustomCombinationItem* Tvyn7DataCombinationTree::CreateItemForTag(const QString& aElement)
{
    // Only node groups are created here; every other tag falls through to the container's factory.
    if (vynxSameTag(aElement, "CONOG"_L1))
        return AddNodeGroup();
    return Tvyn7DataCombinationCustomNodeContainer::CreateItemForTag(aElement);
}

void Tvyn7DataCombinationTree::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    // The container's lines come first, then each item's lines in item order.
    Tvyn7DataCombinationCustomNodeContainer::FillErrorInfoToStrings(aErrorInfo);
    for (int i = 0; i < ItemCount(); ++i)
        ItemFromIndex(i)->FillErrorInfoToStrings(aErrorInfo);
}

bool Tvyn7DataCombinationTree::CheckConnectedItemGuids() const
{
    // The check short-circuits: the container first, then items in order, stopping at the first
    // failure.
    if (!Tvyn7DataCombinationCustomNodeContainer::CheckConnectedItemGuids())
        return false;
    for (int i = 0; i < ItemCount(); ++i)
        if (!ItemFromIndex(i)->CheckConnectedItemGuids())
            return false;
    return true;
}

// Packs the two stored dates unchanged; a zero start or end stays zero in the period.
TB2BCatalogDatePeriod Tvyn7DataCombinationTree::valid() const
{
    TB2BCatalogDatePeriod result;
    result.startValue = fValidStart;
    result.EndValue = fValidEnd;
    return result;
}

void Tvyn7DataCombinationTree::Setvalid(const TB2BCatalogDatePeriod& aValue)
{
    fValidStart = aValue.startValue;
    fValidEnd = aValue.EndValue;
}

QString Tvyn7DataCombinationTree::ValidStartStr() const
{
    return DateToTextOrEmpty(fValidStart);
}

QString Tvyn7DataCombinationTree::ValidEndStr() const
{
    return DateToTextOrEmpty(fValidEnd);
}

QString Tvyn7DataCombinationTree::ValidStartEndStr(const QString& aSeparator) const
{
    const QString start = ValidStartStr();
    const QString end = ValidEndStr();
    // With the default separator: both texts non-empty gives start + " - " + end; an empty start
    // with a non-empty end gives the end alone, with no dangling separator.
    return start + (!start.isEmpty() && !end.isEmpty() ? aSeparator : QString()) + end;
}

bool Tvyn7DataCombinationTree::ContainsNodeGroup(const Tvyn7DataCombinationNodeGroup* aGroup) const
{
    // Membership is decided by the container's item index; a null group is never contained.
    return aGroup != nullptr && ItemIndexFromObject(aGroup) >= 0;
}

bool Tvyn7DataCombinationTree::ContainsNodeGroupTemplate(const Tvyn7DataCombinationNodeGroupTemplate* aTemplate) const
{
    if (aTemplate == nullptr)
        return false;
    // Only items that are node groups are considered; the template is compared by pointer
    // identity, so an equal but distinct template object does not match.
    for (int i = 0; i < ItemCount(); ++i)
        if (auto* group = dynamic_cast<const Tvyn7DataCombinationNodeGroup*>(ItemFromIndex(i)))
            if (group->FindTemplate() == aTemplate)
                return true;
    return false;
}

Tvyn7DataCombinationTreeList* Tvyn7DataCombinationTree::ParentTreeList() const
{
    // nullptr when the parent is missing or is not a tree list; TryAssignTreeGuid then treats the
    // tree as standing alone.
    return dynamic_cast<Tvyn7DataCombinationTreeList*>(Parent());
}

QString Tvyn7DataCombinationTree::TryAssignTreeGuid(const QString& aTreeGuid, bool aAllowNewGuid)
{
    // The tree skips itself, so passing its own current GUID is no conflict. The search stops at
    // the first other tree whose GUID equals the argument, ignoring ASCII case. Example: trees A
    // and B; B passing A's GUID with aAllowNewGuid false raises, and with true gives B a new GUID,
    // which is returned.
    const Tvyn7DataCombinationTreeList* list = ParentTreeList();
    bool taken = false;
    if (list != nullptr)
        for (int i = 0; i < list->Count() && !taken; ++i)
            taken = list->Items(i) != this && SameText(list->Items(i)->TreeGuid(), aTreeGuid);
    if (taken) {
        if (!aAllowNewGuid)
            RaiseKvException(u"Tvyn7DataCombinationTree.TryAssignTreeGuid"_s, u"aTreeGuid wird schon verwendet"_s);
        fTreeGuid = NewGuidString();
    } else {
        fTreeGuid = aTreeGuid;
    }
    return fTreeGuid;
}

// ---------------------------------------------------------------------------
// Tvyn7DataCombinationTreeList

Tvyn7DataCombinationTreeList::Tvyn7DataCombinationTreeList(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                           ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn7DataCombinationTree>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn7DataCombinationTreeList::AddItem()
{
    // An object id is requested only when a root data object exists; the new tree is parented to
    // this list and appended at the end.
    return AppendItem(
        vynxCreate<Tvyn7DataCombinationTree>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

Tvyn7DataCombinationTree* Tvyn7DataCombinationTreeList::AddCombinationTree()
{
    // The cast relies on AddItem above creating a Tvyn7DataCombinationTree.
    return static_cast<Tvyn7DataCombinationTree*>(AddItem());
}

Tvyn7DataCombinationTree* Tvyn7DataCombinationTreeList::CombinationTreeObjectFromGuid(const QString& aGuid) const
{
    // Linear scan, so the first tree in list order wins if two trees share a GUID.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->TreeGuid(), aGuid))
            return Items(i);
    return nullptr;
}

Tvyn7DataCombinationTree* Tvyn7DataCombinationTreeList::CombinationTreeObjectFromName(const QString& aName) const
{
    // Names are compared with the Unicode case-insensitive routine, unlike GUIDs, which ignore
    // ASCII case only.
    for (int i = 0; i < Count(); ++i)
        if (SameTextUnicode(Items(i)->InternalDescription(), aName))
            return Items(i);
    return nullptr;
}

Tvyn7DataCombinationTree* Tvyn7DataCombinationTreeList::CombinationTreeObjectFromId(int aId) const
{
    // Ids stay 0 until ReCreateTreeIds runs, so a lookup of 0 may return the first tree not yet
    // numbered.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Id() == aId)
            return Items(i);
    return nullptr;
}

QString Tvyn7DataCombinationTreeList::CombinationTreeGuidFromName(const QString& aName) const
{
    const Tvyn7DataCombinationTree* tree = CombinationTreeObjectFromName(aName);
    return tree != nullptr ? tree->TreeGuid() : QString();
}

QString Tvyn7DataCombinationTreeList::CombinationTreeGuidFromId(int aId) const
{
    const Tvyn7DataCombinationTree* tree = CombinationTreeObjectFromId(aId);
    return tree != nullptr ? tree->TreeGuid() : QString();
}

QString Tvyn7DataCombinationTreeList::CombinationTreeNameFromGuid(const QString& aGuid) const
{
    const Tvyn7DataCombinationTree* tree = CombinationTreeObjectFromGuid(aGuid);
    return tree != nullptr ? tree->InternalDescription() : QString();
}

void Tvyn7DataCombinationTreeList::TreeNamesToStrings(TStringList& aStrings) const
{
    // Gathered in a sorted list that ignores duplicates, then assigned in one step; several empty
    // descriptions give a single empty entry.
    TStringList names(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        names.Add(Items(i)->InternalDescription());
    aStrings.Assign(names);
}

void Tvyn7DataCombinationTreeList::UsedOptionCodesToStrings(TStringList& aStrings,
                                                            const QStringList& aTreeGuids) const
{
    // Example: one tree uses B and A, another uses A and C; the result is A, B, C. GUIDs that name
    // no tree add nothing.
    TStringList codes(true, dupIgnore);
    for (const QString& guid : aTreeGuids)
        if (Tvyn7DataCombinationTree* tree = CombinationTreeObjectFromGuid(guid)) {
            TStringList used;
            tree->UsedOptionCodesToStrings(used);
            codes.AddStrings(used);
        }
    // The output is cleared only after all codes are gathered, then refilled from the sorted set.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    for (const QString& code : codes)
        aStrings.Add(code);
}

void Tvyn7DataCombinationTreeList::ChangeOptionCode(const QString& aOldCode, const QString& aNewCode)
{
    // The rename is passed to every tree in the list; whether each tree uses the old code is left
    // to the tree.
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeOptionCode(aOldCode, aNewCode);
}

bool Tvyn7DataCombinationTreeList::CheckConnectedItemGuids() const
{
    // Stops at the first tree whose check fails; an empty list passes.
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->CheckConnectedItemGuids())
            return false;
    return true;
}

void Tvyn7DataCombinationTreeList::FillCombinationNodesToList(QList<Tvyn7DataCombinationNode*>& aList) const
{
    // The list is emptied first, then each tree appends its nodes in tree order, so
    // ReCreateNodeIds numbers follow that order.
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        Items(i)->AddCombinationNodesToList(aList);
}

void Tvyn7DataCombinationTreeList::ReCreateIds()
{
    // Trees and nodes are numbered independently; each sequence starts at 1.
    ReCreateTreeIds();
    ReCreateNodeIds();
}

void Tvyn7DataCombinationTreeList::ReCreateTreeIds()
{
    // Example: three trees get ids 1, 2 and 3, in list order, replacing any earlier ids.
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetId(i + 1);
}

void Tvyn7DataCombinationTreeList::ReCreateNodeIds()
{
    QList<Tvyn7DataCombinationNode*> nodes;
    // Every node is first set to 0, and only then numbered, so no node keeps an old id while the
    // others receive new ones. Example: four nodes become 1 to 4.
    FillCombinationNodesToList(nodes);
    for (Tvyn7DataCombinationNode* node : nodes)
        node->SetId(0);
    int id = 0;
    for (Tvyn7DataCombinationNode* node : nodes)
        node->SetId(++id);
}

void Tvyn7DataCombinationTreeList::FillCombinationsToListFromCombinationTemplate(
    QList<Tvyn7DataCombinationTree*>& aList, const Tvyn7DataCombinationNodeGroupTemplate* aTemplate) const
{
    // The output is cleared first, so the result holds only matching trees, in list order.
    aList.clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ContainsNodeGroupTemplate(aTemplate))
            aList.append(Items(i));
}

// ---------------------------------------------------------------------------
// Tvyn7CombinationTreeExt

Tvyn7CombinationTreeExt::Tvyn7CombinationTreeExt(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                 bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fUngueltigeAdressenEdvCodes(std::make_unique<TStringList>()),
      fAdressGueltigkeit(std::make_unique<Tvyn6DataAdressGueltigkeitHelper>(aRootvyn6Dataobject,
                                                                            fUngueltigeAdressenEdvCodes.get()))
{
}

// The destructor is defined here because the header only forward-declares TStringList and the
// helper, which unique_ptr needs complete to delete. Members are destroyed in reverse declaration
// order, so the helper goes before the code list it points to.
Tvyn7CombinationTreeExt::~Tvyn7CombinationTreeExt() = default;

void Tvyn7CombinationTreeExt::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"CTGUID"_s, fCombinationTreeGuid, true, false);
    // The codes are written through the helper, which reads the list this object owns.
    WriteXmlElement(aStream, u"UAE"_s, fAdressGueltigkeit->UngueltigeAdressenEdvCodes(), true, true);
}

void Tvyn7CombinationTreeExt::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                          const QString& aElement, const QString& aValue,
                                          const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "CTGUID"_L1))
        fCombinationTreeGuid = aValue;
    else if (vynxSameTag(aElement, "UAE"_L1))
        fAdressGueltigkeit->SetUngueltigeAdressenEdvCodes(aValue);
}

void Tvyn7CombinationTreeExt::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // The list is cleared directly; the helper keeps its pointer to it and so also sees no invalid
    // keys.
    fUngueltigeAdressenEdvCodes->Clear();
}

void Tvyn7CombinationTreeExt::ReRoot(Tvyn6Dataobject* aNewRoot, Tvyn6Dataobject* aOldRoot)
{
    TCustomVynxObject::ReRoot(aNewRoot, aOldRoot);
    // A new helper is built for the new root around the same code list, so the invalid keys
    // survive the move; the old helper is freed by the assignment.
    fAdressGueltigkeit =
        std::make_unique<Tvyn6DataAdressGueltigkeitHelper>(aNewRoot, fUngueltigeAdressenEdvCodes.get());
}

namespace {

Tvyn7DataCombinationTreeList* RootTreeList(const TCustomVynxObject& aObject)
{
    // nullptr when the object has no root, which every lookup below treats as "no tree".
    const Tvyn6Dataobject* root = aObject.Rootvyn6Dataobject();
    return root != nullptr ? root->CombinationTreeList() : nullptr;
}

} // namespace

Tvyn7DataCombinationTree* Tvyn7CombinationTreeExt::combinationTree() const
{
    const Tvyn7DataCombinationTreeList* trees = RootTreeList(*this);
    // Nothing is cached: each call searches the root's list, so a tree deleted or renamed
    // elsewhere is seen at once. An empty GUID never resolves.
    return trees != nullptr && !fCombinationTreeGuid.isEmpty()
               ? trees->CombinationTreeObjectFromGuid(fCombinationTreeGuid)
               : nullptr;
}

void Tvyn7CombinationTreeExt::SetcombinationTree(const Tvyn7DataCombinationTree* aTree)
{
    // A null tree clears the GUID, making the reference inert.
    fCombinationTreeGuid = aTree != nullptr ? aTree->TreeGuid() : QString();
}

int Tvyn7CombinationTreeExt::combinationTreeId() const
{
    const Tvyn7DataCombinationTree* tree = combinationTree();
    return tree != nullptr ? tree->Id() : 0;
}

void Tvyn7CombinationTreeExt::SetcombinationTreeId(int aId)
{
    const Tvyn7DataCombinationTreeList* trees = RootTreeList(*this);
    // An unknown id, or a missing root, clears the GUID, unlike the description setter below,
    // which keeps it.
    fCombinationTreeGuid = trees != nullptr ? trees->CombinationTreeGuidFromId(aId) : QString();
}

QString Tvyn7CombinationTreeExt::combinationTreeInternalDescription() const
{
    const Tvyn7DataCombinationTree* tree = combinationTree();
    return tree != nullptr ? tree->InternalDescription() : QString();
}

void Tvyn7CombinationTreeExt::SetcombinationTreeInternalDescription(const QString& aValue)
{
    const Tvyn7DataCombinationTreeList* trees = RootTreeList(*this);
    // The GUID changes only when some tree has that description; otherwise the old reference
    // stands.
    if (const Tvyn7DataCombinationTree* tree = trees != nullptr ? trees->CombinationTreeObjectFromName(aValue) : nullptr)
        fCombinationTreeGuid = tree->TreeGuid();
}

bool Tvyn7CombinationTreeExt::IsAdresseCodeSubcodeGueltig(const QString& aAdresseCodeSubcodeLand) const
{
    // The decision is left entirely to the helper built over this object's invalid-key list.
    return fAdressGueltigkeit->IsAdresseCodeSubcodeGueltig(aAdresseCodeSubcodeLand);
}

bool Tvyn7CombinationTreeExt::SameCombinationTreeExt(const Tvyn7CombinationTreeExt& aOther) const
{
    // The address keys are compared first, so references with different invalid keys never count
    // as the same.
    if (!fAdressGueltigkeit->SameAdressGueltigKeit(*aOther.fAdressGueltigkeit))
        return false;
    // The referenced trees themselves: tree ids are 0 until they are made,
    // so equal ids do not mean the same tree.
    const Tvyn7DataCombinationTree* tree = combinationTree();
    const Tvyn7DataCombinationTree* otherTree = aOther.combinationTree();
    // When either tree resolves, the trees must be the same object; e.g. one reference to tree T
    // and one to a missing GUID gives false. Only when both are missing are the GUIDs compared,
    // ignoring ASCII case.
    if (tree != nullptr || otherTree != nullptr)
        return tree == otherTree;
    return SameText(fCombinationTreeGuid, aOther.fCombinationTreeGuid);
}

// ---------------------------------------------------------------------------
// Tvyn7CombinationTreeExtSimpleList

bool Tvyn7CombinationTreeExtSimpleList::RemoveSame(const Tvyn7CombinationTreeExt& aReference)
{
    // Searches from the end, so the last matching entry is removed, and only that one per call.
    // Only the entry leaves this non-owning list; the reference object itself is untouched.
    for (int i = Count() - 1; i >= 0; --i)
        if (fItems[static_cast<size_t>(i)]->SameCombinationTreeExt(aReference)) {
            fItems.erase(fItems.begin() + i);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------
// Tvyn7CombinationTreeExtListe

Tvyn7CombinationTreeExtListe::Tvyn7CombinationTreeExtListe(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                           ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn7CombinationTreeExt>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn7CombinationTreeExtListe::AddItem()
{
    return AppendItem(
        vynxCreate<Tvyn7CombinationTreeExt>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr));
}

Tvyn6DataGlas* Tvyn7CombinationTreeExtListe::ParentGlas() const
{
    // The class check runs first and raises for a parent of another class, so the cast below only
    // yields nullptr when there is no parent.
    ObjectIsClass<Tvyn6DataGlas>(Parent(), u"Tvyn7CombinationTreeExtListe.ParentGlas"_s, true, true);
    return dynamic_cast<Tvyn6DataGlas*>(Parent());
}

Tvyn7DataCombinationTreeList* Tvyn7CombinationTreeExtListe::TreeList() const
{
    return Rootvyn6Dataobject() != nullptr ? Rootvyn6Dataobject()->CombinationTreeList() : nullptr;
}

Tvyn7CombinationTreeExt* Tvyn7CombinationTreeExtListe::AddCombinationTree()
{
    return static_cast<Tvyn7CombinationTreeExt*>(AddItem());
}

Tvyn7CombinationTreeExt* Tvyn7CombinationTreeExtListe::AddCombinationTree(const Tvyn7DataCombinationTree* aTree)
{
    Tvyn7CombinationTreeExt* reference = AddCombinationTree();
    // The reference is appended before its GUID is set; a null tree leaves an appended reference
    // with an empty GUID.
    reference->SetcombinationTree(aTree);
    return reference;
}

Tvyn7CombinationTreeExt* Tvyn7CombinationTreeExtListe::AddCombinationTree(const QString& aTreeGuid)
{
    Tvyn7CombinationTreeExt* reference = AddCombinationTree();
    // The GUID is stored as given, without checking that a tree has it.
    reference->SetcombinationTreeGuid(aTreeGuid);
    return reference;
}

Tvyn7DataCombinationTree* Tvyn7CombinationTreeExtListe::combinationTreeFromIndex(int aIndex) const
{
    const Tvyn7CombinationTreeExt* reference = CombinationTreeObjectByIndex(aIndex);
    // A reference whose GUID resolves to no tree gives nullptr, just as an index outside the list
    // does.
    return reference != nullptr ? reference->combinationTree() : nullptr;
}

int Tvyn7CombinationTreeExtListe::CombinationTreeIndexByObject(const Tvyn7CombinationTreeExt* aReference) const
{
    return IndexOf(aReference);
}

int Tvyn7CombinationTreeExtListe::CombinationTreeIndexByObject(const Tvyn7DataCombinationTree* aTree) const
{
    if (aTree == nullptr)
        return -1;
    // Matching is by GUID, not by pointer, so any reference whose GUID equals the tree's GUID,
    // ignoring ASCII case, counts.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->combinationTreeGuid(), aTree->TreeGuid()))
            return i;
    return -1;
}

bool Tvyn7CombinationTreeExtListe::ContainsCombinationTree(const Tvyn7DataCombinationTree* aTree) const
{
    return CombinationTreeIndexByObject(aTree) >= 0;
}

void Tvyn7CombinationTreeExtListe::DeletecombinationTreeGuid(const QString& aGuid)
{
    // Only the first matching reference is deleted; later duplicates remain.
    for (int i = 0; i < Count(); ++i)
        if (SameText(Items(i)->combinationTreeGuid(), aGuid)) {
            Delete(i);
            return;
        }
}

void Tvyn7CombinationTreeExtListe::DeletUnusedcombinationTreeGuids()
{
    // Walks backwards so deleting an entry does not shift the indexes still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->combinationTree() == nullptr)
            Delete(i);
}

void Tvyn7CombinationTreeExtListe::CombinationTreeGuidsToStrings(TStringList& aStrings,
                                                                 const QString& aAdresseCodeSubcode) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // An empty key applies to no reference, giving an empty result.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsAdresseCodeSubcodeGueltig(aAdresseCodeSubcode))
            aStrings.Add(Items(i)->combinationTreeGuid());
}

void Tvyn7CombinationTreeExtListe::CombinationTreeUsedOptionCodesToStrings(TStringList& aStrings,
                                                                           const QString& aAdresseCodeSubcode) const
{
    TStringList guids;
    CombinationTreeGuidsToStrings(guids, aAdresseCodeSubcode);
    // Without a root tree list, the result is simply cleared; otherwise GUIDs of missing trees are
    // skipped there.
    if (const Tvyn7DataCombinationTreeList* trees = TreeList()) {
        trees->UsedOptionCodesToStrings(aStrings, guids.ToQStringList());
    } else {
        aStrings.Clear();
    }
}

void Tvyn7CombinationTreeExtListe::CombinationTreeUsedOptionCodesToOptionList(QStringList& aOptionList,
                                                                              const QString& aAdresseCodeSubcode) const
{
    // Cleared first, so a missing root leaves an empty list; codes for which the coating service
    // gives no record are skipped.
    aOptionList.clear();
    TStringList codes;
    CombinationTreeUsedOptionCodesToStrings(codes, aAdresseCodeSubcode);
    if (Rootvyn6Dataobject() == nullptr)
        return;
    const CoatingListServices& coatings = *Rootvyn6Dataobject()->Services().Coatings;
    for (const QString& code : codes)
        if (const std::optional<CoatingRuleRecord> coating = coatings.BeschichtungFuerKombination(code))
            aOptionList.append(coating->EdvCode);
}

bool Tvyn7CombinationTreeExtListe::TestKombi(const TStringList& aOptionCodes, const QString& aAdresseCodeSubcode) const
{
    // Returns at the first applicable reference whose tree accepts the codes; references not valid
    // at the key and references with a missing tree are skipped, so an empty list gives false.
    for (int i = 0; i < Count(); ++i) {
        const Tvyn7CombinationTreeExt* reference = Items(i);
        if (!reference->IsAdresseCodeSubcodeGueltig(aAdresseCodeSubcode))
            continue;
        Tvyn7DataCombinationTree* tree = reference->combinationTree();
        if (tree != nullptr && tree->ItemChainIsValid(aOptionCodes, nullptr, false) == icrValid)
            return true;
    }
    return false;
}

bool Tvyn7CombinationTreeExtListe::TestKombi(const QStringList& aOptionCodes, const QString& aAdresseCodeSubcode) const
{
    // Converts the codes and uses the same test.
    return TestKombi(TStringList(aOptionCodes), aAdresseCodeSubcode);
}

void Tvyn7CombinationTreeExtListe::TestKombiDevideBeschichtungsList(const QString& aOptionCode,
                                                                    const QStringList& aOptionList,
                                                                    const QString& aAdresseCodeSubcode,
                                                                    QStringList& aResultNichtLieferbareOptions,
                                                                    QStringList& aResultLieferbareOptions) const
{
    aResultNichtLieferbareOptions.clear();
    aResultLieferbareOptions.clear();
    // Each coating is tested as the two-code set {option, coating}. Example: option X with
    // coatings C1 and C2, where only X with C1 passes, gives deliverable [C1] and not deliverable
    // [C2].
    for (const QString& coating : aOptionList) {
        if (TestKombi(QStringList{aOptionCode, coating}, aAdresseCodeSubcode))
            aResultLieferbareOptions.append(coating);
        else
            aResultNichtLieferbareOptions.append(coating);
    }
}

void Tvyn7CombinationTreeExtListe::ChangeAdressenEdvCodes(const QString& aOldCode, const QString& aNewCode)
{
    // An empty old or new code changes nothing, so no key is renamed to or from empty text.
    if (aOldCode.isEmpty() || aNewCode.isEmpty())
        return;
    for (int i = 0; i < Count(); ++i)
        Items(i)->AdressGueltigkeit()->ChangeAdressenEdvCodes(aOldCode, aNewCode);
}

void Tvyn7CombinationTreeExtListe::FillSimpleList(Tvyn7CombinationTreeExtSimpleList& aSimpleList) const
{
    // The simple list is cleared and refilled with pointers to this list's references; it does not
    // own them.
    aSimpleList.Clear();
    for (int i = 0; i < Count(); ++i)
        aSimpleList.Add(Items(i));
}

bool Tvyn7CombinationTreeExtListe::SameCombinationTreeContent(const Tvyn7CombinationTreeExtListe& aOther) const
{
    // Unequal counts end the check early. Afterwards each own reference must remove one match from
    // the other's copy. Example: own refers to T twice, other to T and U; the second T finds no
    // match, giving false.
    if (Count() != aOther.Count())
        return false;
    Tvyn7CombinationTreeExtSimpleList own;
    Tvyn7CombinationTreeExtSimpleList other;
    FillSimpleList(own);
    aOther.FillSimpleList(other);
    for (const Tvyn7CombinationTreeExt* reference : own)
        if (!other.RemoveSame(*reference))
            return false;
    return other.Count() == 0;
}

void Tvyn7CombinationTreeExtListe::assignData(const Tvyn7CombinationTreeExtListe* aCombinationTreeExtListe)
{
    CheckArgumentNotNil(aCombinationTreeExtListe, u"Tvyn7CombinationTreeExtListe.assign"_s,
                        u"aCombinationTreeExtListe"_s);
    // Self-assignment returns early, because Clear would otherwise empty the source before
    // copying.
    if (aCombinationTreeExtListe == this)
        return;
    // Existing references are dropped first; each source reference then gets a new appended
    // reference into which it is assigned.
    Clear();
    for (int i = 0; i < aCombinationTreeExtListe->Count(); ++i)
        AddCombinationTree()->Assign(*aCombinationTreeExtListe->Items(i));
}
