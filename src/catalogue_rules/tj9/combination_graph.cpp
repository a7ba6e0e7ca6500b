/*
 * Keeps a directed graph of combination items (nodes, node groups and connectors) inside
 * containers. Each edge is a child GUID string stored on the parent item and resolved through the
 * owning container, which also owns the items through unique_ptr. The container keeps a hash from
 * case-folded GUID to item; it patches the hash in place where it can, otherwise marks it invalid
 * and rebuilds it on the next lookup. Reading happens one element at a time through xmlScanline;
 * when a container's end tag arrives, it removes edges to unknown GUIDs and edges that close
 * cycles, and records a report for each. A node group names a template by GUID in the root's
 * template list; connecting the group links its children into that template's exit connector as
 * external items, each guarded by a weak life token.
 */
#include "catalogue_rules/tj9/combination_graph.h"

#include "base/conversions.h"
#include "base/debug_log.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/cache_check.h"
#include "model/core/data_object.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// GUIDs compare by their case-folded text, everywhere the same way.
QString Folded(const QString& aGuid)
{
    return aGuid.toCaseFolded();
}

bool SameGuid(const QString& aA, const QString& aB)
{
    return Folded(aA) == Folded(aB);
}

// Linear scan with case-folded comparison that returns the first matching position or -1; for the
// list {"AB","cd"} and the key "CD" it returns 1.
int IndexOfGuid(const QStringList& aList, const QString& aGuid)
{
    const QString key = Folded(aGuid);
    for (qsizetype i = 0; i < aList.size(); ++i)
        if (Folded(aList[i]) == key)
            return static_cast<int>(i);
    return -1;
}

// Returns null when the object has no root data object, so every caller has to handle a missing
// template list.
Tvyn7DataCombinationNodeGroupTemplateList* RootTemplateList(const TCustomVynxObject& aObject)
{
    const Tvyn6Dataobject* root = aObject.Rootvyn6Dataobject();
    return root != nullptr ? root->CombinationNodeContainerTemplates() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Tvyn7DataCustomCombinationItem

Tvyn7DataCustomCombinationItem::Tvyn7DataCustomCombinationItem(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                               ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fItemGuid(NewGuidString()),
      fLifeToken(std::make_shared<char>(0))
{
    // The parent has to be a Tvyn7DataCombinationCustomNodeContainer because ChildFromGuid
    // resolves every child GUID through it; fLifeToken is created once per item so that templates
    // can hold a weak reference to it and notice when the item is destroyed.
    if (dynamic_cast<Tvyn7DataCombinationCustomNodeContainer*>(aParent) == nullptr)
        RaiseKvException(u"Tvyn7DataCustomCombinationItem.create"_s,
                         u"Parent muss vom Type Tvyn7DataCombinationCustomNodeContainer sein"_s);
}

Tvyn7DataCustomCombinationItem::~Tvyn7DataCustomCombinationItem() = default;

void Tvyn7DataCustomCombinationItem::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // IGUID comes first, then position and collapse state, then one CGUID element per child in
    // list order.
    WriteXmlElement(aStream, u"IGUID"_s, fItemGuid, true, false);
    WriteXmlIntElement(aStream, u"POSX"_s, fDiagramPosition.x(), false);
    WriteXmlIntElement(aStream, u"POSY"_s, fDiagramPosition.y(), false);
    WriteXmlBoolElement(aStream, u"CLPSD"_s, fCollapsed, false, false);
    // The GUID written here is read back from the resolved child, so every stored child GUID has
    // to resolve through the container at write time.
    for (int i = 0; i < ChildCount(); ++i)
        WriteXmlElement(aStream, u"CGUID"_s, Child(i)->ItemGuid(), true, false);
}

void Tvyn7DataCustomCombinationItem::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                 const QString& aElementPath, const QString& aElement,
                                                 const QString& aValue, const QString& AttribName,
                                                 const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only value parts set fields; start and end tags stop here after the base class has seen
    // them.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "IGUID"_L1)) {
        // An empty IGUID keeps the GUID generated in the constructor; a non-empty one goes through
        // SetItemGuid so that the container's GUID index moves the entry to the new key.
        if (!aValue.isEmpty())
            SetItemGuid(aValue);
    } else if (vynxSameTag(aElement, "POSX"_L1)) {
        fDiagramPosition.setX(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "POSY"_L1)) {
        fDiagramPosition.setY(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "CLPSD"_L1)) {
        fCollapsed = StrToBooleanExt(aValue);
    } else if (vynxSameTag(aElement, "CGUID"_L1)) {
        // AddChildGuid ignores a GUID that is already listed under case-folded comparison, so
        // repeated CGUID elements give one edge.
        if (!aValue.isEmpty())
            AddChildGuid(aValue);
    }
}

// The item's own GUID is kept, so its identity and its entry in the container's index survive the
// clear; only edges, position and collapse state are reset.
void Tvyn7DataCustomCombinationItem::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fChildGuids.clear();
    fDiagramPosition = QPoint(0, 0);
    fCollapsed = false;
}

// The base item contributes no lines of its own; subclasses such as Tvyn7DataCombinationNode
// override this.
void Tvyn7DataCustomCombinationItem::AddOwnErrorLines(TStringList& aErrorInfo) const
{
    Q_UNUSED(aErrorInfo);
}

void Tvyn7DataCustomCombinationItem::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    // Depth first; an item's lines follow those of everything below it.
    struct Frame {
        const Tvyn7DataCustomCombinationItem* Item;
        int Next;
    };
    // seen holds each item once, so a child shared by two parents, or a cycle, reports only once.
    // For A with children B and C, where B also has child C, the output order is C, B, A.
    QSet<const Tvyn7DataCustomCombinationItem*> seen{this};
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.Next < frame.Item->ChildCount()) {
            // Children are fetched without raising, and a GUID that does not resolve is stepped
            // over.
            const Tvyn7DataCustomCombinationItem* child = frame.Item->Child(frame.Next++, false);
            if (child != nullptr && !seen.contains(child)) {
                seen.insert(child);
                stack.push_back({child, 0});
            }
            // After push_back the reference frame may point into reallocated storage, so the loop
            // fetches back() again instead of going on with it.
            continue;
        }
        frame.Item->AddOwnErrorLines(aErrorInfo);
        stack.pop_back();
    }
}

// Iterative pre-order walk over resolved descendants (not this itself). aVisit is called once per
// distinct item, and returning false ends the whole walk at once. For A->B->C together with A->D,
// the visits are B, C, D.
template <class TVisit>
void Tvyn7DataCustomCombinationItem::WalkDescendants(TVisit aVisit) const
{
    struct Frame {
        const Tvyn7DataCustomCombinationItem* Item;
        int Next;
    };
    QSet<const Tvyn7DataCustomCombinationItem*> seen;
    std::vector<Frame> stack{{this, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.Next >= frame.Item->ChildCount()) {
            stack.pop_back();
            continue;
        }
        Tvyn7DataCustomCombinationItem* child = frame.Item->Child(frame.Next++);
        // A path that comes back to the starting item raises. Other cycles are cut silently by
        // seen.
        if (child == this)
            RaiseKvException(u"Tvyn7DataCustomCombinationItem.AddChildrenToList"_s, u"rekursiver Aufruf"_s);
        if (seen.contains(child))
            continue;
        seen.insert(child);
        if (!aVisit(child))
            return;
        stack.push_back({child, 0});
    }
}

// True only when every stored child GUID resolves through the container; an item without children
// gives true.
bool Tvyn7DataCustomCombinationItem::CheckConnectedItemGuids() const
{
    for (int i = 0; i < ChildCount(); ++i)
        if (Child(i, false) == nullptr)
            return false;
    return true;
}

void Tvyn7DataCustomCombinationItem::RaiseUnresolvedChild(const QString& aGuid) const
{
    // Passing nullptr to the check is what raises, with the unresolved GUID in the message.
    CheckArgumentNotNil(nullptr, u"Tvyn7DataCustomCombinationItem.Child"_s,
                        u"lChildGuid: "_s + aGuid + u" | result"_s);
    throw EkvException(QString());  // not reached
}

Tvyn7DataCustomCombinationItem* Tvyn7DataCustomCombinationItem::Child(int aIndex, bool aRaiseOnError) const
{
    // With no children the allowed range is 0..-1, so every index fails the check.
    CheckIndexInRange(aIndex, 0, ChildCount() - 1, u"Tvyn7DataCustomCombinationItem.Child"_s);
    const QString& guid = fChildGuids[aIndex];
    Tvyn7DataCustomCombinationItem* child = ChildFromGuid(guid);
    // With aRaiseOnError false, an unresolved GUID yields null instead.
    if (child == nullptr && aRaiseOnError)
        RaiseUnresolvedChild(guid);
    return child;
}

Tvyn7DataCustomCombinationItem* Tvyn7DataCustomCombinationItem::ChildFromGuid(const QString& aGuid) const
{
    // Resolution goes through the parent container's ItemFromGuid, which also finds the connectors
    // and, for templates, the external items.
    CheckArgumentNotNil(Parent(), u"Tvyn7DataCustomCombinationItem.ChildFromGuid"_s, u"parent"_s);
    const Tvyn7DataCombinationCustomNodeContainer* container = ParentContainer();
    if (container == nullptr)
        RaiseKvException(u"Tvyn7DataCustomCombinationItem.ChildFromGuid"_s,
                         u"Parent <> Tvyn7DataCombinationCustomNodeContainer"_s);
    return container->ItemFromGuid(aGuid);
}

bool Tvyn7DataCustomCombinationItem::AddChild(Tvyn7DataCustomCombinationItem* aItem)
{
    CheckArgumentNotNil(aItem, u"Tvyn7DataCustomCombinationItem.AddChild"_s, u"aItem"_s);
    // Adding aItem is refused when aItem already reaches this through its descendants, because the
    // new edge would close a cycle; with B->A present, A.AddChild(B) raises.
    if (aItem == this || aItem->ContainsChild(this))
        RaiseKvException(u"Tvyn7DataCustomCombinationItem.AddChild"_s, u"Recursives einfuegen von aItem"_s);
    return AddChildGuid(aItem->ItemGuid());
}

bool Tvyn7DataCustomCombinationItem::AddChildGuid(const QString& aGuid)
{
    // Returns true even when the GUID was already present and nothing was appended; "ab" and "AB"
    // count as the same GUID.
    if (IndexOfGuid(fChildGuids, aGuid) < 0)
        fChildGuids.append(aGuid);
    return true;
}

void Tvyn7DataCustomCombinationItem::RemoveChild(Tvyn7DataCustomCombinationItem* aItem)
{
    CheckArgumentNotNil(aItem, u"Tvyn7DataCustomCombinationItem.RemoveChild"_s, u"aItem"_s);
    RemoveChildGuid(aItem->ItemGuid());
}

void Tvyn7DataCustomCombinationItem::RemoveChildGuid(const QString& aGuid)
{
    const QString key = Folded(aGuid);
    // Removes every case-insensitive match, not just the first.
    fChildGuids.removeIf([&](const QString& aChild) { return Folded(aChild) == key; });
}

void Tvyn7DataCustomCombinationItem::RemoveAllChildren()
{
    fChildGuids.clear();
}

void Tvyn7DataCustomCombinationItem::ReplaceChildGuid(const QString& aOldGuid, const QString& aNewGuid)
{
    // Nothing happens unless the old GUID is a child and the new GUID already resolves, so the
    // item has to carry its new GUID before this call.
    if (IndexOfGuid(fChildGuids, aOldGuid) < 0 || ChildFromGuid(aNewGuid) == nullptr)
        return;
    // Remove-then-append moves the edge to the end: with {X,Y,Z}, replacing X with X2 gives
    // {Y,Z,X2}.
    RemoveChildGuid(aOldGuid);
    AddChildGuid(aNewGuid);
}

void Tvyn7DataCustomCombinationItem::AddChildrenToList(QList<Tvyn7DataCustomCombinationItem*>& aList,
                                                       bool aRecursiv) const
{
    // The non-recursive case appends direct children in order and raises or fails on an unresolved
    // one. Neither case checks what aList already holds.
    if (!aRecursiv) {
        for (int i = 0; i < ChildCount(); ++i)
            aList.append(Child(i));
        return;
    }
    WalkDescendants([&](Tvyn7DataCustomCombinationItem* aChild) {
        aList.append(aChild);
        return true;
    });
}

bool Tvyn7DataCustomCombinationItem::ContainsChild(const Tvyn7DataCustomCombinationItem* aItem) const
{
    // found holds the result of the last visit, which is the match whenever the visitor stops the
    // walk; this itself is never visited.
    bool found = false;
    WalkDescendants([&](const Tvyn7DataCustomCombinationItem* aChild) {
        found = aChild == aItem;
        return !found;
    });
    return found;
}

void Tvyn7DataCustomCombinationItem::AddChildGuidsToList(TStringList& aList, bool aRecursiv) const
{
    QList<Tvyn7DataCustomCombinationItem*> items;
    AddChildrenToList(items, aRecursiv);
    // The GUIDs come from the resolved items, in the order AddChildrenToList yields them.
    for (const Tvyn7DataCustomCombinationItem* item : items)
        aList.Add(item->ItemGuid());
}

void Tvyn7DataCustomCombinationItem::UsedOptionCodesToStrings(TStringList& aStrings, bool aAddFromChildren)
{
    // Codes are gathered in a fresh list and then assigned, so whatever aStrings held before is
    // replaced.
    TStringList codes(true, dupIgnore);
    AddUsedOptionCodesToStrings(codes, aAddFromChildren);
    aStrings.Assign(codes);
}

void Tvyn7DataCustomCombinationItem::RemoveUsedOptionCodesFromStrings(TStringList& aStrings,
                                                                      bool aRemoveFromChildren)
{
    TStringList codes;
    UsedOptionCodesToStrings(codes, aRemoveFromChildren);
    // IndexOf finds only the first occurrence, so a code listed twice in aStrings keeps one copy.
    for (const QString& code : codes) {
        const int index = aStrings.IndexOf(code);
        if (index >= 0)
            aStrings.Delete(index);
    }
}

Tvyn7DataItemChainResult Tvyn7DataCustomCombinationItem::LastItemChainResultFromChildGuid(
    const QString& aChildGuid) const
{
    // Keys are folded GUIDs, and a GUID with no entry yields icrError.
    return fChildGuidLastItemChainResult.value(Folded(aChildGuid), icrError);
}

void Tvyn7DataCustomCombinationItem::SetItemGuid(const QString& aValue)
{
    // The old GUID is kept so that the container can move the index entry from the old key to the
    // new one; without a container parent nothing is notified.
    const QString old = fItemGuid;
    fItemGuid = aValue;
    if (Tvyn7DataCombinationCustomNodeContainer* container = ParentContainer())
        container->ItemGuidChanged(this, old);
}

Tvyn7DataCombinationCustomNodeContainer* Tvyn7DataCustomCombinationItem::ParentContainer() const
{
    return dynamic_cast<Tvyn7DataCombinationCustomNodeContainer*>(Parent());
}

QString Tvyn7DataCustomCombinationItem::ItemDescription() const
{
    return xmlTagName() + u" "_s + fItemGuid;
}

// ---------------------------------------------------------------------------
// Tvyn7DataCombinationNode

Tvyn7DataCombinationNode::Tvyn7DataCombinationNode(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : Tvyn7DataCustomCombinationItem(aRootvyn6Dataobject, aParent, CreateObjectId),
      fOptioncodes(std::make_unique<TStringList>(true, dupIgnore, false))
{
}

Tvyn7DataCombinationNode::~Tvyn7DataCombinationNode() = default;

void Tvyn7DataCombinationNode::xmlWriteFields(QIODevice& aStream) const
{
    Tvyn7DataCustomCombinationItem::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"MIN"_s, fMinSelection, false);
    // MAX is left out while it equals kNoUpperBound, and ClearData resets it to that value, so a
    // missing MAX reads back as no upper bound.
    if (fMaxSelection != kNoUpperBound)
        WriteXmlIntElement(aStream, u"MAX"_s, fMaxSelection, false);
    WriteXmlIntElement(aStream, u"ID"_s, fId, false);
    WriteXmlElement(aStream, u"INDE"_s, fInternalDescription, true, true);
    for (const QString& code : *fOptioncodes)
        WriteXmlElement(aStream, u"OC"_s, code, true, false);
}

void Tvyn7DataCombinationNode::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                           const QString& aElement, const QString& aValue,
                                           const QString& AttribName, const QString& AttribValue)
{
    Tvyn7DataCustomCombinationItem::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                                AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "MIN"_L1))
        fMinSelection = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "MAX"_L1))
        fMaxSelection = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "ID"_L1))
        fId = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "INDE"_L1))
        fInternalDescription = aValue;
    else if (vynxSameTag(aElement, "OC"_L1))
        AddOptionCode(aValue);
}

void Tvyn7DataCombinationNode::ClearData(bool InitData)
{
    Tvyn7DataCustomCombinationItem::ClearData(InitData);
    fOptioncodes->Clear();
    fMinSelection = 0;
    fMaxSelection = kNoUpperBound;
    fInternalDescription.clear();
    fId = 0;
}

void Tvyn7DataCombinationNode::AddOwnErrorLines(TStringList& aErrorInfo) const
{
    if (HasMinMaxError())
        aErrorInfo.Add(u"Min oder Max im Node ist fehlerhaft"_s);
}

QString Tvyn7DataCombinationNode::ItemDescription() const
{
    return u"Node \""_s + fInternalDescription + u"\" ("_s + ItemGuid() + u")"_s;
}

int Tvyn7DataCombinationNode::OptionCodeCount() const
{
    return fOptioncodes->Count();
}

QString Tvyn7DataCombinationNode::OptionCode(int aIndex) const
{
    return fOptioncodes->Strings(aIndex);
}

// Empty codes are never stored.
void Tvyn7DataCombinationNode::AddOptionCode(const QString& aCode)
{
    if (!aCode.isEmpty())
        fOptioncodes->Add(aCode);
}

bool Tvyn7DataCombinationNode::RemoveOptionCode(const QString& aCode)
{
    int index = 0;
    // Find reports the position through index; when the code is absent, the list stays untouched
    // and false is returned.
    if (!fOptioncodes->Find(aCode, index))
        return false;
    fOptioncodes->Delete(index);
    return true;
}

void Tvyn7DataCombinationNode::ClearOptionCodes()
{
    fOptioncodes->Clear();
}

void Tvyn7DataCombinationNode::SetOptionCodes(const TStringList& aCodes)
{
    SetOptionCodes(aCodes.ToQStringList());
}

// Clears first, so this replaces the codes rather than merging them; empty entries are dropped on
// the way.
void Tvyn7DataCombinationNode::SetOptionCodes(const QStringList& aCodes)
{
    fOptioncodes->Clear();
    for (const QString& code : aCodes)
        AddOptionCode(code);
}

void Tvyn7DataCombinationNode::GetOptionCodes(TStringList& aCodes) const
{
    aCodes.Assign(*fOptioncodes);
}

QStringList Tvyn7DataCombinationNode::GetOptionCodes() const
{
    return fOptioncodes->ToQStringList();
}

// Looks up a single code through the root's coatings service and returns the first name returned,
// or an empty string when there is no root or no name comes back.
QString Tvyn7DataCombinationNode::OptionName(int aIndex) const
{
    const Tvyn6Dataobject* root = Rootvyn6Dataobject();
    if (root == nullptr)
        return QString();
    TStringList codes;
    codes.Add(OptionCode(aIndex));
    TStringList names;
    root->Services().Coatings->BeschichtungsnamenFromEdvCodes(codes, names, false);
    return names.Count() > 0 ? names[0] : QString();
}

QString Tvyn7DataCombinationNode::OptionCodeName(int aIndex, const QString& aSeparator) const
{
    return OptionCode(aIndex) + aSeparator + OptionName(aIndex);
}

void Tvyn7DataCombinationNode::ChangeOptionCode(const QString& aOldCode, const QString& aNewCode)
{
    // The new code is added only if the old one was present, so nodes without the old code stay
    // unchanged.
    if (RemoveOptionCode(aOldCode))
        AddOptionCode(aNewCode);
}

bool Tvyn7DataCombinationNode::HasOptionCode(const QString& aCode) const
{
    int index = 0;
    return fOptioncodes->Find(aCode, index);
}

// ---------------------------------------------------------------------------
// Tvyn7DataCombinationNodeGroup

Tvyn7DataCombinationNodeGroup::~Tvyn7DataCombinationNodeGroup()
{
    // Empties the template's external list and exit connector when the group goes away; a GUID
    // that names no template is not an error here.
    DisconnectChildConnectorFromChildren();
}

void Tvyn7DataCombinationNodeGroup::xmlWriteFields(QIODevice& aStream) const
{
    Tvyn7DataCustomCombinationItem::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"TGUID"_s, fTemplateGuid, true, false);
}

void Tvyn7DataCombinationNodeGroup::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                const QString& aElementPath, const QString& aElement,
                                                const QString& aValue, const QString& AttribName,
                                                const QString& AttribValue)
{
    Tvyn7DataCustomCombinationItem::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                                AttribValue);
    // TGUID is taken as read, even when empty, and resolved only when the template is looked up.
    if (vynxIsValuePart(PartType) && vynxSameTag(aElement, "TGUID"_L1))
        fTemplateGuid = aValue;
}

void Tvyn7DataCombinationNodeGroup::ClearData(bool InitData)
{
    Tvyn7DataCustomCombinationItem::ClearData(InitData);
    fTemplateGuid.clear();
}

bool Tvyn7DataCombinationNodeGroup::CheckConnectedItemGuids() const
{
    // Besides all child edges, the template GUID has to name an existing template; an empty
    // template GUID gives false.
    return Tvyn7DataCustomCombinationItem::CheckConnectedItemGuids() && FindTemplate() != nullptr;
}

// Returns null quietly for an empty or unknown GUID. Template below returns null only for an empty
// GUID and raises for an unknown one.
Tvyn7DataCombinationNodeGroupTemplate* Tvyn7DataCombinationNodeGroup::FindTemplate() const
{
    if (fTemplateGuid.isEmpty())
        return nullptr;
    const Tvyn7DataCombinationNodeGroupTemplateList* list = RootTemplateList(*this);
    return list != nullptr ? list->ContainerTemplateObjectByGuid(fTemplateGuid) : nullptr;
}

Tvyn7DataCombinationNodeGroupTemplate* Tvyn7DataCombinationNodeGroup::Template() const
{
    if (fTemplateGuid.isEmpty())
        return nullptr;
    Tvyn7DataCombinationNodeGroupTemplate* result = FindTemplate();
    if (result == nullptr)
        RaiseKvException(u"Tvyn7DataCombinationNodeGroup.GetTemplate"_s,
                         u"Template zur Guid nicht gefunden: GUID="_s + fTemplateGuid);
    return result;
}

void Tvyn7DataCombinationNodeGroup::SetTemplate(const Tvyn7DataCombinationNodeGroupTemplate* aTemplate)
{
    // A null template clears the GUID.
    fTemplateGuid = aTemplate != nullptr ? aTemplate->TemplateGuid() : QString();
}

QString Tvyn7DataCombinationNodeGroup::TemplateName() const
{
    const Tvyn7DataCombinationNodeGroupTemplate* templ = FindTemplate();
    return templ != nullptr ? templ->TemplateName() : QString();
}

void Tvyn7DataCombinationNodeGroup::SetTemplateName(const QString& aValue)
{
    const Tvyn7DataCombinationNodeGroupTemplateList* list = RootTemplateList(*this);
    // An empty or unknown name clears the template GUID, because the lookup then yields null.
    SetTemplate(list != nullptr ? list->ContainerTemplateObjectByTemplateName(aValue) : nullptr);
}

void Tvyn7DataCombinationNodeGroup::ConnectChildConnectorToChildren()
{
    // Raises when the GUID names no template.
    Tvyn7DataCombinationNodeGroupTemplate* templ = Template();
    if (templ == nullptr)
        return;
    // The template's external list is cleared first, so it holds the children of only the last
    // group connected; a second group that uses the same template replaces the first group's
    // links.
    templ->ClearExternalChildren();
    for (int i = 0; i < ChildCount(); ++i)
        templ->AddExternalChildToChildConnector(Child(i));
}

void Tvyn7DataCombinationNodeGroup::DisconnectChildConnectorFromChildren()
{
    // Also run by the destructor: a GUID that names no template is no error
    // here.
    if (Tvyn7DataCombinationNodeGroupTemplate* templ = FindTemplate())
        templ->ClearExternalChildren();
}

void Tvyn7DataCombinationNodeGroup::AddCombinationNodesToList(QList<Tvyn7DataCombinationNode*>& aList)
{
    if (Tvyn7DataCombinationNodeGroupTemplate* templ = Template())
        templ->AddCombinationNodesToList(aList);
}

// ---------------------------------------------------------------------------
// Tvyn7DataCombinationCustomNodeContainer

Tvyn7DataCombinationCustomNodeContainer::Tvyn7DataCombinationCustomNodeContainer(
    Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
    // The parent connector exists for the container's whole life; ItemFromGuid and xmlWriteFields
    // use it without a null check.
    fParentconnector =
        vynxCreate<Tvyn7DataCombinationNodeSimpleParent>(aRootvyn6Dataobject, this, CreateObjectId);
    // The index starts empty but valid, since there are no items yet.
    fGuidIndexValid = true;
}

Tvyn7DataCombinationCustomNodeContainer::~Tvyn7DataCombinationCustomNodeContainer()
{
    // Items first (a node group's destructor looks at its template), then
    // the connector.
    std::vector<std::unique_ptr<Tvyn7DataCustomCombinationItem>> items;
    items.swap(fCustomCombinationItems);
    items.clear();
    fParentconnector.reset();
}

void Tvyn7DataCombinationCustomNodeContainer::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // The parent connector is written before the items, and items follow in list order; reading
    // relies on this order to recreate them.
    fParentconnector->SaveToXmlStream(aStream);
    for (const auto& item : fCustomCombinationItems)
        item->SaveToXmlStream(aStream);
}

void Tvyn7DataCombinationCustomNodeContainer::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                          const QString& aElementPath, const QString& aElement,
                                                          const QString& aValue, const QString& AttribName,
                                                          const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Only start tags without an attribute dispatch; a child object then takes the parser through
    // SetXmlparser until its element ends.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, "CNSP"_L1)) {
            fParentconnector->SetXmlparser(Sender, this);
        } else if (vynxSameTag(aElement, "DCCI"_L1)) {
            RaiseKvException(u"Tvyn7DataCombinationCustomNodeContainer.xmlScanline"_s,
                             u"DCCI ist eine Abstracte Klasse und darf nicht aufgerufen werden"_s);
        } else if (Tvyn7DataCustomCombinationItem* item = CreateItemForTag(aElement)) {
            item->SetXmlparser(Sender, this);
        }
    } else if (PartType == ptEndTag && vynxSameTag(aElement, xmlTagName())) {
        CheckGraphAfterRead();
    }
}

void Tvyn7DataCombinationCustomNodeContainer::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // The member vector is already empty while the old items are destroyed; the index is then
    // reset to empty-valid, matching the empty item list.
    std::vector<std::unique_ptr<Tvyn7DataCustomCombinationItem>> items;
    items.swap(fCustomCombinationItems);
    items.clear();
    fGuidIndex.clear();
    fGuidIndexValid = true;
    fGuidIndexHasDuplicates = false;
    fParentconnector->ClearData(InitData);
    fReadReports.clear();
}

void Tvyn7DataCombinationCustomNodeContainer::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    // Only the reports collected by CheckGraphAfterRead are listed here.
    for (const QString& report : fReadReports)
        aErrorInfo.Add(report);
}

Tvyn7DataCustomCombinationItem* Tvyn7DataCombinationCustomNodeContainer::ItemFromGuid(const QString& aGuid) const
{
    // The parent connector is not in the index, so it is matched directly first.
    if (SameGuid(fParentconnector->ItemGuid(), aGuid))
        return fParentconnector.get();
    if (!fGuidIndexValid)
        RebuildGuidIndex();
    // With duplicate GUIDs the index holds the first item in list order, which is also what the
    // linear scan handed to CheckCacheHit finds first.
    Tvyn7DataCustomCombinationItem* found = fGuidIndex.value(Folded(aGuid), nullptr);
    CheckCacheHit("combination items by GUID", found, [&]() -> Tvyn7DataCustomCombinationItem* {
        for (const auto& item : fCustomCombinationItems)
            if (item->ItemGuid().compare(aGuid, Qt::CaseInsensitive) == 0)
                return item.get();
        return nullptr;
    });
    return found;
}

// The first item in list order keeps each key. For items X with "a" and Y with "A", "a" maps to X
// and the duplicate flag is set, so later changes invalidate the index instead of patching it.
void Tvyn7DataCombinationCustomNodeContainer::RebuildGuidIndex() const
{
    fGuidIndex.clear();
    fGuidIndexHasDuplicates = false;
    for (const auto& item : fCustomCombinationItems) {
        const QString key = Folded(item->ItemGuid());
        if (fGuidIndex.contains(key))
            fGuidIndexHasDuplicates = true;
        else
            fGuidIndex.insert(key, item.get());
    }
    fGuidIndexValid = true;
}

void Tvyn7DataCombinationCustomNodeContainer::ItemGuidChanged(const Tvyn7DataCustomCombinationItem* aItem,
                                                              const QString& aOldGuid)
{
    // An invalid index is rebuilt on the next lookup, so there is nothing to patch.
    if (!fGuidIndexValid)
        return;
    // With duplicates it cannot be told which entry belongs under which key, so a full rebuild is
    // forced.
    if (fGuidIndexHasDuplicates) {
        fGuidIndexValid = false;
        return;
    }
    const auto it = fGuidIndex.find(Folded(aOldGuid));
    if (it == fGuidIndex.end() || it.value() != aItem)
        return;  // a connector: not in the index
    fGuidIndex.erase(it);
    const QString key = Folded(aItem->ItemGuid());
    if (fGuidIndex.contains(key))
        fGuidIndexValid = false;  // which one comes first is a matter of list order
    else
        fGuidIndex.insert(key, const_cast<Tvyn7DataCustomCombinationItem*>(aItem));
}

// The new item gets this container as parent and an object id only when there is a root. Its
// constructor GUID is indexed at once, and a clash sets the duplicate flag instead of overwriting
// the earlier entry.
template <class T>
T* Tvyn7DataCombinationCustomNodeContainer::AppendItem()
{
    auto item = vynxCreate<T>(Rootvyn6Dataobject(), this, Rootvyn6Dataobject() != nullptr);
    T* result = item.get();
    fCustomCombinationItems.push_back(std::move(item));
    if (fGuidIndexValid) {
        const QString key = Folded(result->ItemGuid());
        if (fGuidIndex.contains(key))
            fGuidIndexHasDuplicates = true;
        else
            fGuidIndex.insert(key, result);
    }
    return result;
}

Tvyn7DataCombinationNode* Tvyn7DataCombinationCustomNodeContainer::AddNode()
{
    return AppendItem<Tvyn7DataCombinationNode>();
}

Tvyn7DataCombinationNodeGroup* Tvyn7DataCombinationCustomNodeContainer::AddNodeGroup()
{
    return AppendItem<Tvyn7DataCombinationNodeGroup>();
}

Tvyn7DataCustomCombinationItem* Tvyn7DataCombinationCustomNodeContainer::CreateItemForTag(const QString& aElement)
{
    if (vynxSameTag(aElement, "CONO"_L1))
        return AddNode();
    return nullptr;
}

void Tvyn7DataCombinationCustomNodeContainer::RemoveNode(Tvyn7DataCombinationNode* aNode)
{
    // An object that is not in the list is ignored.
    const int index = ItemIndexFromObject(aNode);
    if (index < 0)
        return;
    const QString guid = aNode->ItemGuid();
    // Every edge to the node is dropped first, from the connector and from each item (the node
    // itself included), so no child GUID is left pointing at it.
    fParentconnector->RemoveChildGuid(guid);
    for (const auto& item : fCustomCombinationItems)
        item->RemoveChildGuid(guid);
    // The object is moved out before the erase, so it stays alive while the index entry is
    // compared by pointer.
    std::unique_ptr<Tvyn7DataCustomCombinationItem> removed = std::move(fCustomCombinationItems[index]);
    fCustomCombinationItems.erase(fCustomCombinationItems.begin() + index);
    // With duplicates, the entry under this key may belong to another item, so the index is
    // invalidated instead of edited.
    if (fGuidIndexHasDuplicates)
        fGuidIndexValid = false;
    else if (fGuidIndex.value(Folded(guid)) == removed.get())
        fGuidIndex.remove(Folded(guid));
    removed.reset();
}

Tvyn7DataCustomCombinationItem* Tvyn7DataCombinationCustomNodeContainer::ItemFromIndex(int aIndex) const
{
    // Out-of-range indices throw EArgumentOutOfRangeException instead of reaching the vector.
    if (aIndex < 0 || aIndex >= ItemCount())
        throw EArgumentOutOfRangeException(u"Tvyn7DataCombinationCustomNodeContainer.ItemFromIndex: Index "_s
                                           + QString::number(aIndex) + u" außerhalb des gültigen Bereichs"_s);
    return fCustomCombinationItems[static_cast<size_t>(aIndex)].get();
}

int Tvyn7DataCombinationCustomNodeContainer::ItemIndexFromObject(const Tvyn7DataCustomCombinationItem* aItem) const
{
    for (size_t i = 0; i < fCustomCombinationItems.size(); ++i)
        if (fCustomCombinationItems[i].get() == aItem)
            return static_cast<int>(i);
    return -1;
}

void Tvyn7DataCombinationCustomNodeContainer::UsedOptionCodesToStrings(TStringList& aStrings)
{
    // Collection starts at the parent connector and includes its children, so items not reachable
    // from it add no codes.
    Parentconnector()->UsedOptionCodesToStrings(aStrings, true);
}

void Tvyn7DataCombinationCustomNodeContainer::ChangeOptionCode(const QString& aOldCode, const QString& aNewCode)
{
    // Only nodes carry option codes; groups are skipped, and templates are covered by the template
    // list's ChangeOptionCode.
    for (const auto& item : fCustomCombinationItems)
        if (auto* node = dynamic_cast<Tvyn7DataCombinationNode*>(item.get()))
            node->ChangeOptionCode(aOldCode, aNewCode);
}

void Tvyn7DataCombinationCustomNodeContainer::RecreateGuids()
{
    // Who lists each GUID as a child, before anything changes.
    QHash<QString, QList<Tvyn7DataCustomCombinationItem*>> parents;
    // The parent map is built before any GUID changes, because afterwards the old GUIDs no longer
    // identify anything. For B with "b" listed under the connector and under A, both lists get "b"
    // replaced by B's new GUID.
    auto addParent = [&](Tvyn7DataCustomCombinationItem* aItem) {
        for (const QString& guid : aItem->ChildGuids())
            parents[Folded(guid)].append(aItem);
    };
    addParent(fParentconnector.get());
    for (const auto& item : fCustomCombinationItems)
        addParent(item.get());

    fParentconnector->SetItemGuid(NewGuidString());
    for (const auto& item : fCustomCombinationItems) {
        const QString oldGuid = item->ItemGuid();
        const QString newGuid = NewGuidString();
        // SetItemGuid first moves the index entry, so that ReplaceChildGuid's check that the new
        // GUID resolves succeeds on the next line.
        item->SetItemGuid(newGuid);
        for (Tvyn7DataCustomCombinationItem* parent : parents.value(Folded(oldGuid)))
            parent->ReplaceChildGuid(oldGuid, newGuid);
    }
}

void Tvyn7DataCombinationCustomNodeContainer::AddCombinationNodesToList(QList<Tvyn7DataCombinationNode*>& aList)
{
    for (const auto& item : fCustomCombinationItems) {
        if (auto* node = dynamic_cast<Tvyn7DataCombinationNode*>(item.get())) {
            // A template used by two node groups brings its nodes twice: each
            // node is listed once.
            if (!aList.contains(node))
                aList.append(node);
        } else if (auto* group = dynamic_cast<Tvyn7DataCombinationNodeGroup*>(item.get())) {
            Tvyn7DataCombinationNodeGroupTemplate* templ = group->Template();
            // The check against this stops a group inside a template from expanding its own
            // template; only that direct self-reference is checked.
            if (templ != nullptr && templ != this)
                templ->AddCombinationNodesToList(aList);
        } else {
            // Any item that is neither a node nor a node group raises; the connectors are not in
            // this list, so they never reach this branch.
            RaiseKvException(u"Tvyn7DataCombinationCustomNodeContainer.AddCombinationNodesToList"_s,
                             u"CustomCombinationItem nicht unterstützt: "_s + ClassNameOf(*item));
        }
    }
}

bool Tvyn7DataCombinationCustomNodeContainer::CheckConnectedItemGuids() const
{
    if (!fParentconnector->CheckConnectedItemGuids())
        return false;
    // all_of stops at the first item whose edges do not all resolve.
    return std::all_of(fCustomCombinationItems.begin(), fCustomCombinationItems.end(),
                       [](const auto& aItem) { return aItem->CheckConnectedItemGuids(); });
}

std::vector<Tvyn7DataCustomCombinationItem*> Tvyn7DataCombinationCustomNodeContainer::AllItems() const
{
    // The parent connector comes first, then the items in list order; this order decides which
    // edge of a cycle CheckGraphAfterRead drops.
    std::vector<Tvyn7DataCustomCombinationItem*> result{fParentconnector.get()};
    for (const auto& item : fCustomCombinationItems)
        result.push_back(item.get());
    return result;
}

void Tvyn7DataCombinationCustomNodeContainer::AddReadReport(const QString& aText)
{
    fReadReports.append(aText);
    // Each report is also written to the debug log, prefixed with the class name.
    DebugLog().AddInfo(ClassNameOf(*this) + u": "_s + aText);
}

void Tvyn7DataCombinationCustomNodeContainer::CheckGraphAfterRead()
{
    const std::vector<Tvyn7DataCustomCombinationItem*> items = AllItems();
    // Child GUIDs that name no item.
    for (Tvyn7DataCustomCombinationItem* item : items) {
        // A copy is taken because RemoveChildGuid changes the item's list during the loop.
        const QStringList guids = item->ChildGuids();
        for (const QString& guid : guids) {
            if (item->ChildFromGuid(guid) == nullptr) {
                item->RemoveChildGuid(guid);
                AddReadReport(u"Verbindung zu unbekanntem Element entfernt: "_s + item->ItemDescription()
                              + u" -> "_s + guid);
            }
        }
    }
    // Edges that close a cycle: a depth-first walk from every item in order
    // drops each edge that leads back to an item on its path.
    constexpr quint8 kNew = 0;
    constexpr quint8 kOnPath = 1;
    constexpr quint8 kDone = 2;
    QHash<const Tvyn7DataCustomCombinationItem*, quint8> state;
    struct Frame {
        Tvyn7DataCustomCombinationItem* Item;
        int Next;
    };
    std::vector<Frame> stack;
    for (Tvyn7DataCustomCombinationItem* start : items) {
        // Items already reached from an earlier start are skipped, so each item is walked once.
        if (state.value(start, kNew) != kNew)
            continue;
        state.insert(start, kOnPath);
        stack.push_back({start, 0});
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.Next >= frame.Item->ChildCount()) {
                state.insert(frame.Item, kDone);
                stack.pop_back();
                continue;
            }
            // Next is not advanced when an edge is removed, because the following GUID moves into
            // the same index. With A->B and B->A, the walk from A removes B->A and then finishes B
            // and A.
            const QString guid = frame.Item->ChildGuids()[frame.Next];
            Tvyn7DataCustomCombinationItem* child = frame.Item->ChildFromGuid(guid);
            // A GUID that does not resolve counts as done, so it is stepped over rather than
            // followed.
            const quint8 childState = child != nullptr ? state.value(child, kNew) : kDone;
            if (childState == kOnPath) {
                frame.Item->RemoveChildGuid(guid);
                AddReadReport(u"Zyklische Verbindung entfernt: "_s + frame.Item->ItemDescription() + u" -> "_s
                              + child->ItemDescription());
                continue;
            }
            ++frame.Next;
            // A child that is already done stays connected: reaching a finished item does not
            // close a cycle.
            if (childState == kNew) {
                state.insert(child, kOnPath);
                stack.push_back({child, 0});
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Tvyn7DataCombinationNodeGroupTemplate

Tvyn7DataCombinationNodeGroupTemplate::Tvyn7DataCombinationNodeGroupTemplate(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                             ModelXmlNode* aParent,
                                                                             bool CreateObjectId)
    : Tvyn7DataCombinationCustomNodeContainer(aRootvyn6Dataobject, aParent, CreateObjectId),
      fTemplateGuid(NewGuidString())
{
    // The exit connector is created after the base constructor has made the parent connector;
    // ItemFromGuid and AllItems use it without a null check.
    fChildconnector = vynxCreate<Tvyn7DataCombinationNodeSimpleChild>(aRootvyn6Dataobject, this, CreateObjectId);
}

Tvyn7DataCombinationNodeGroupTemplate::~Tvyn7DataCombinationNodeGroupTemplate()
{
    // External entries are only references guarded by tokens; they are dropped before the
    // connector that lists their GUIDs.
    fExternalCombinationItems.clear();
    fChildconnector.reset();
}

void Tvyn7DataCombinationNodeGroupTemplate::xmlWriteFields(QIODevice& aStream) const
{
    Tvyn7DataCombinationCustomNodeContainer::xmlWriteFields(aStream);
    WriteXmlElement(aStream, u"TG"_s, fTemplateGuid, true, false);
    WriteXmlElement(aStream, u"TN"_s, fTemplateName, true, false);
    // The exit connector is written unconnected.
    const_cast<Tvyn7DataCombinationNodeGroupTemplate*>(this)->ClearExternalChildren();
    fChildconnector->SaveToXmlStream(aStream);
}

void Tvyn7DataCombinationNodeGroupTemplate::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                        const QString& aElementPath, const QString& aElement,
                                                        const QString& aValue, const QString& AttribName,
                                                        const QString& AttribValue)
{
    // CNSC is handled before the base class and returns at once, so the base container never sees
    // it.
    if (PartType == ptStartTag && AttribName.isEmpty() && vynxSameTag(aElement, "CNSC"_L1)) {
        fChildconnector->SetXmlparser(Sender, this);
        return;
    }
    Tvyn7DataCombinationCustomNodeContainer::xmlScanline(Sender, PartType, aElementPath, aElement, aValue,
                                                         AttribName, AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "TG"_L1))
        SetTemplateGuid(aValue, true);
    else if (vynxSameTag(aElement, "TN"_L1))
        fTemplateName = aValue;
}

void Tvyn7DataCombinationNodeGroupTemplate::ClearData(bool InitData)
{
    Tvyn7DataCombinationCustomNodeContainer::ClearData(InitData);
    fTemplateName.clear();
    fExternalCombinationItems.clear();
    if (fChildconnector != nullptr)
        fChildconnector->ClearData(InitData);
}

Tvyn7DataCustomCombinationItem* Tvyn7DataCombinationNodeGroupTemplate::ItemFromGuid(const QString& aGuid) const
{
    // Lookup order is the exit connector, then own items and the parent connector through the base
    // class, then live external items.
    if (SameGuid(fChildconnector->ItemGuid(), aGuid))
        return fChildconnector.get();
    if (Tvyn7DataCustomCombinationItem* item = Tvyn7DataCombinationCustomNodeContainer::ItemFromGuid(aGuid))
        return item;
    for (const ExternalItem& external : fExternalCombinationItems)
        if (!external.Alive.expired() && SameGuid(external.Item->ItemGuid(), aGuid))
            return external.Item;
    return nullptr;
}

bool Tvyn7DataCombinationNodeGroupTemplate::CheckConnectedItemGuids() const
{
    return Tvyn7DataCombinationCustomNodeContainer::CheckConnectedItemGuids()
           && fChildconnector->CheckConnectedItemGuids();
}

// Looks for another template with this GUID, first in the template's own parent list and then in
// the root's list when that is a different list; this template itself never counts.
bool Tvyn7DataCombinationNodeGroupTemplate::TemplateGuidUsed(const QString& aGuid) const
{
    auto usedIn = [&](const Tvyn7DataCombinationNodeGroupTemplateList* aList) {
        if (aList == nullptr)
            return false;
        for (int i = 0; i < aList->Count(); ++i) {
            const Tvyn7DataCombinationNodeGroupTemplate* other = aList->Items(i);
            if (other != this && SameGuid(other->TemplateGuid(), aGuid))
                return true;
        }
        return false;
    };
    const auto* ownList = dynamic_cast<const Tvyn7DataCombinationNodeGroupTemplateList*>(Parent());
    const Tvyn7DataCombinationNodeGroupTemplateList* rootList = RootTemplateList(*this);
    return usedIn(ownList) || (rootList != ownList && usedIn(rootList));
}

void Tvyn7DataCombinationNodeGroupTemplate::SetTemplateGuid(const QString& aGuid, bool aIgnoreIfUsed)
{
    // An empty GUID is refused in the same way as a used one; with aIgnoreIfUsed the GUID is left
    // unchanged without a report.
    const bool refused = aGuid.isEmpty() || TemplateGuidUsed(aGuid);
    if (refused) {
        if (aIgnoreIfUsed)
            return;
        RaiseKvException(u"Tvyn7DataCombinationNodeGroupTemplate.SetTemplateGuid"_s,
                         aGuid.isEmpty() ? u"Guid ist leer"_s : u"Guid schon vorhanden"_s);
    }
    fTemplateGuid = aGuid;
}

void Tvyn7DataCombinationNodeGroupTemplate::AddExternalChildToChildConnector(Tvyn7DataCustomCombinationItem* aItem)
{
    CheckArgumentNotNil(aItem, u"Tvyn7DataCombinationNodeGroupTemplate.AddExternalChildToChildConnector"_s,
                        u"aItem"_s);
    // Each item is listed once by pointer, together with a weak reference to its life token; the
    // exit connector's AddChildGuid ignores a repeat GUID as well.
    const bool listed = std::any_of(fExternalCombinationItems.begin(), fExternalCombinationItems.end(),
                                    [&](const ExternalItem& aExternal) { return aExternal.Item == aItem; });
    if (!listed)
        fExternalCombinationItems.push_back({aItem, aItem->LifeToken()});
    fChildconnector->AddChildGuid(aItem->ItemGuid());
}

void Tvyn7DataCombinationNodeGroupTemplate::ClearExternalChildren()
{
    fExternalCombinationItems.clear();
    // Clears both sides, so the exit connector never lists a GUID without a matching external
    // entry.
    fChildconnector->RemoveAllChildren();
}

QList<Tvyn7DataCustomCombinationItem*> Tvyn7DataCombinationNodeGroupTemplate::ExternalItems() const
{
    QList<Tvyn7DataCustomCombinationItem*> result;
    // Entries whose item has been destroyed are left out.
    for (const ExternalItem& external : fExternalCombinationItems)
        if (!external.Alive.expired())
            result.append(external.Item);
    return result;
}

std::vector<Tvyn7DataCustomCombinationItem*> Tvyn7DataCombinationNodeGroupTemplate::AllItems() const
{
    std::vector<Tvyn7DataCustomCombinationItem*> result = Tvyn7DataCombinationCustomNodeContainer::AllItems();
    // The exit connector is added last, so the cycle check walks it after the parent connector and
    // all items.
    result.push_back(fChildconnector.get());
    return result;
}

// ---------------------------------------------------------------------------
// Tvyn7DataCombinationNodeGroupTemplateList

Tvyn7DataCombinationNodeGroupTemplateList::Tvyn7DataCombinationNodeGroupTemplateList(
    Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent)
    : TVynxObjectListOf<Tvyn7DataCombinationNodeGroupTemplate>(aRootvyn6Dataobject, aParent)
{
}

TCustomVynxObject* Tvyn7DataCombinationNodeGroupTemplateList::AddItem()
{
    // The new template gets this list as parent and an object id only when there is a root.
    return AppendItem(vynxCreate<Tvyn7DataCombinationNodeGroupTemplate>(Rootvyn6Dataobject(), this,
                                                                        Rootvyn6Dataobject() != nullptr));
}

Tvyn7DataCombinationNodeGroupTemplate* Tvyn7DataCombinationNodeGroupTemplateList::AddContainerTemplate()
{
    // The cast relies on AddItem always creating a Tvyn7DataCombinationNodeGroupTemplate.
    return static_cast<Tvyn7DataCombinationNodeGroupTemplate*>(AddItem());
}

Tvyn7DataCombinationNodeGroupTemplate* Tvyn7DataCombinationNodeGroupTemplateList::ContainerTemplateObjectByGuid(
    const QString& aGuid) const
{
    // An empty GUID never matches; otherwise the first template whose GUID matches
    // case-insensitively is returned.
    if (aGuid.isEmpty())
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (SameGuid(Items(i)->TemplateGuid(), aGuid))
            return Items(i);
    return nullptr;
}

Tvyn7DataCombinationNodeGroupTemplate*
Tvyn7DataCombinationNodeGroupTemplateList::ContainerTemplateObjectByTemplateName(const QString& aName) const
{
    if (aName.isEmpty())
        return nullptr;
    // Names compare case-insensitively, and the first match in list order is returned.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->TemplateName().compare(aName, Qt::CaseInsensitive) == 0)
            return Items(i);
    return nullptr;
}

void Tvyn7DataCombinationNodeGroupTemplateList::TemplateNamesToStrings(TStringList& aStrings) const
{
    // Names are gathered in a fresh list and then assigned, replacing the previous contents of
    // aStrings.
    TStringList names(true, dupIgnore);
    for (int i = 0; i < Count(); ++i)
        names.Add(Items(i)->TemplateName());
    aStrings.Assign(names);
}

bool Tvyn7DataCombinationNodeGroupTemplateList::CheckConnectedItemGuids() const
{
    // Stops at the first template whose edges do not all resolve; an empty list gives true.
    for (int i = 0; i < Count(); ++i)
        if (!Items(i)->CheckConnectedItemGuids())
            return false;
    return true;
}

void Tvyn7DataCombinationNodeGroupTemplateList::ChangeOptionCode(const QString& aOldCode, const QString& aNewCode)
{
    // Each template forwards the change to the nodes it holds directly.
    for (int i = 0; i < Count(); ++i)
        Items(i)->ChangeOptionCode(aOldCode, aNewCode);
}
