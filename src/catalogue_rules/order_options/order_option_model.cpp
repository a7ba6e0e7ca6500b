/*
 * Holds the order-option model: groups and rules addressed by id and internal description,
 * per-product assignments that refer to them by id, a global rule list, and the container that
 * owns groups, rules and global rules. Lenses and coatings are reached through the root data
 * object's services. With no root, lookups give empty lists or null. References hold plain ids and
 * are resolved through the container on each access. Removing a group or rule from a described
 * list therefore leads to RemoveUnvalidIdAssignments, which drops ids that no longer resolve from
 * every product assignment and from the global rules. Writing goes base fields, own fields, then
 * children. Reading passes child elements to the owned objects.
 */
#include "catalogue_rules/order_options/order_option_model.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/order_option_xml.h"
#include "model/core/data_object.h"
#include "model/core/record_views.h"

using namespace Qt::StringLiterals;

namespace {

bool SameDescription(const QString& aA, const QString& aB)
{
    // Case-insensitive, so "Tint" and "TINT" count as the same description or group name.
    return aA.compare(aB, Qt::CaseInsensitive) == 0;
}

} // namespace

QList<OrderOptionProductView*> vynxOrderOptionLenses(const Tvyn6Dataobject* aRoot)
{
    // With no root the result is empty, so loops over products simply do nothing.
    return aRoot != nullptr ? aRoot->Services().Lenses->OrderOptionProducts() : QList<OrderOptionProductView*>();
}

QList<OrderOptionProductView*> vynxOrderOptionCoatings(const Tvyn6Dataobject* aRoot)
{
    return aRoot != nullptr ? aRoot->Services().Coatings->OrderOptionProducts()
                            : QList<OrderOptionProductView*>();
}

TvynxDataOrderOptionData* vynxOrderOptionData(const Tvyn6Dataobject* aRoot)
{
    // Null without a root. Every caller below checks for null before use.
    return aRoot != nullptr ? aRoot->OrderOptionData() : nullptr;
}

template <class TItem>
QList<OrderOptionProductView*> OrderOptionProductUsage<TItem>::UsingProducts(bool aCoatings) const
{
    // The mixin casts itself to its item type. TItem must derive from it and provide
    // Rootvyn6Dataobject and IsUsedBy.
    const TItem& item = static_cast<const TItem&>(*this);
    QList<OrderOptionProductView*> result;
    const Tvyn6Dataobject* root = item.Rootvyn6Dataobject();
    // aCoatings picks the coating products; otherwise the lens products are searched.
    for (OrderOptionProductView* product : aCoatings ? vynxOrderOptionCoatings(root) : vynxOrderOptionLenses(root)) {
        const TvynxDataOrderOptionAssignment* assignment = product->OrderOptionsTJ9();
        // Products without an assignment are skipped, not treated as users.
        if (assignment != nullptr && item.IsUsedBy(*assignment))
            result.append(product);
    }
    return result;
}

// Explicit instantiation makes this template body, defined only in this file, available elsewhere
// for groups and rules.
template class OrderOptionProductUsage<TvynxDataOrderOptionGroup>;
template class OrderOptionProductUsage<TvynxDataOrderOptionRule>;

// ---------------------------------------------------------------------------
// DescribedItemListOf

template <class T>
TCustomVynxObject* DescribedItemListOf<T>::AddItem()
{
    // An object id is requested only when a root exists.
    return this->AppendItem(vynxCreate<T>(this->Rootvyn6Dataobject(), this, this->Rootvyn6Dataobject() != nullptr));
}

template <class T>
T* DescribedItemListOf<T>::AddDescribedItem(const QString& aInternalDescription)
{
    auto* item = static_cast<T*>(AddItem());
    item->SetInternalDescription(aInternalDescription);
    // The id is set to -1 after creation, whatever the construction produced. The description is
    // the only way to find the item until the id is changed.
    item->SetId(-1);
    return item;
}

template <class T>
T* DescribedItemListOf<T>::ItemByDescription(const QString& aValue) const
{
    // The first item in list order whose description matches, ignoring case.
    return this->FirstItem([&](const T& aItem) { return SameDescription(aItem.InternalDescription(), aValue); });
}

template <class T>
QString DescribedItemListOf<T>::DescriptionFromId(int aId) const
{
    const T* item = this->ItemById(aId);
    // An unknown id gives an empty string, not a raise.
    return item != nullptr ? item->InternalDescription() : QString();
}

template <class T>
int DescribedItemListOf<T>::IdFromDescription(const QString& aValue, int aNone) const
{
    const T* item = ItemByDescription(aValue);
    // The caller picks the not-found value, because -1 can itself be an item's id (see
    // AddDescribedItem).
    return item != nullptr ? item->Id() : aNone;
}

template <class T>
QStringList DescribedItemListOf<T>::InternalDescriptionsAsArray() const
{
    QStringList result;
    for (int i = 0; i < this->Count(); ++i)
        result.append(this->Items(i)->InternalDescription());
    return result;
}

template <class T>
void DescribedItemListOf<T>::InternalDescriptionsToStrings(TStringList& aStrings) const
{
    // Descriptions are copied in list order, duplicates included.
    aStrings.Assign(InternalDescriptionsAsArray());
}

template <class T>
void DescribedItemListOf<T>::ItemRemoved(TCustomVynxObject* aItem)
{
    Q_UNUSED(aItem);
    // Only a list whose parent is the order-option container cleans up references. Under any other
    // parent, a removal leaves stale ids in place.
    if (auto* data = dynamic_cast<TvynxDataOrderOptionData*>(this->Parent()))
        data->RemoveUnvalidIdAssignments();
}

template class DescribedItemListOf<TvynxDataOrderOptionGroup>;
template class DescribedItemListOf<TvynxDataOrderOptionRule>;

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionGroup

TvynxDataOrderOptionGroup::TvynxDataOrderOptionGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                     bool CreateObjectId)
    : DescribedIdMixin(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataOrderOptionGroup",
                       u"ParentOrderOptionGroups")
{
}

void TvynxDataOrderOptionGroup::xmlWriteFields(QIODevice& aStream) const
{
    TvynxDataOrderOptionGroupCustom::xmlWriteFields(aStream);
    // The group's set data is written by the base class before the id and description.
    WriteIdAndDescription(aStream);
}

void TvynxDataOrderOptionGroup::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                            const QString& aElement, const QString& aValue,
                                            const QString& AttribName, const QString& AttribValue)
{
    TvynxDataOrderOptionGroupCustom::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                                 AttribValue);
    // ReadIdAndDescription sees every event after the base has handled it.
    ReadIdAndDescription(PartType, aElement, aValue);
}

void TvynxDataOrderOptionGroup::ClearData(bool InitData)
{
    TvynxDataOrderOptionGroupCustom::ClearData(InitData);
    ClearIdAndDescription();
}

void TvynxDataOrderOptionGroup::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    TvynxDataOrderOptionGroupCustom::FillErrorInfoToStrings(aErrorInfo);
    // Two separate checks: a group can report both a missing set and option types that are not
    // meant for TJ9.
    if (IsEmpty())
        aErrorInfo.Add(u"Die OrderOptionGroup "_s + InternalDescription() + u" enthält keine OrderOptionSets"_s);
    const TvynxOrderOptionsFeldTypSet nonTj9 = OrderOptionSetList()->NonTj9OrderOptions();
    if (!nonTj9.IsEmpty())
        aErrorInfo.Add(u"Die OrderOptionGroup \""_s + InternalDescription() + u"\" enthält die OrderOptions \""_s
                       + TvynxOrderOptionsFeldTyp::SetAsCommaText(nonTj9)
                       + u"\", die nicht für TJ9 vorgesehen sind."_s);
}

TvynxDataOrderOptionGroupList* TvynxDataOrderOptionGroup::ParentOrderOptionGroups() const
{
    return dynamic_cast<TvynxDataOrderOptionGroupList*>(Parent());
}

bool TvynxDataOrderOptionGroup::IsUsedBy(const TvynxDataOrderOptionAssignment& aAssignment) const
{
    // A group counts as used when the assignment's group-id list contains its current id.
    return aAssignment.GroupIds()->ContainsGroupId(Id());
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionGroupList

bool TvynxDataOrderOptionGroupList::OrderOptionGroupCustomExists(const TvynxDataOrderOptionGroupCustom* aObject) const
{
    // Compares addresses, not contents: an equal group at another address does not count.
    return FirstItem([aObject](const TvynxDataOrderOptionGroup& aGroup) { return &aGroup == aObject; }) != nullptr;
}

void TvynxDataOrderOptionGroupList::FillSimpleList(TvynxDataOrderOptionGroupSimpleList& aList) const
{
    aList.Clear();
    for (int i = 0; i < Count(); ++i)
        aList.Add(Items(i));
}

// The wanted name is returned when it is free. Otherwise " (Kopie n)" is tried from n=1 upward.
// Example: with "A" and "A (Kopie 1)" taken, the result is "A (Kopie 2)". The loop ends because
// the list is finite.
QString TvynxDataOrderOptionGroupList::NextFreeInternalDescription(const QString& aWanted) const
{
    if (OrderOptionGroupObjectByInternalDescription(aWanted) == nullptr)
        return aWanted;
    for (int n = 1;; ++n) {
        const QString candidate = aWanted + u" (Kopie "_s + QString::number(n) + u")"_s;
        if (OrderOptionGroupObjectByInternalDescription(candidate) == nullptr)
            return candidate;
    }
}

TvynxDataOrderOptionGroup* TvynxDataOrderOptionGroupList::OrderOptionGroupObjectByOrderOptionSetDataRecArray(
    const TvynxDataOrderOptionSetDataRecArray& aRecs) const
{
    // The first group whose whole set-record array equals aRecs.
    return FirstItem(
        [&](const TvynxDataOrderOptionGroup& aGroup) { return aGroup.AsOrderOptionSetDataRecArray() == aRecs; });
}

TvynxDataOrderOptionGroup* TvynxDataOrderOptionGroupList::OrderOptionGroupObjectByOrderOptionSetDataRec(
    const TvynxDataOrderOptionSetDataRec& aRec) const
{
    // Compares against a one-element array built from aRec.
    return OrderOptionGroupObjectByOrderOptionSetDataRecArray({aRec});
}

TvynxDataOrderOptionGroup* TvynxDataOrderOptionGroupList::AddGroupByOrderOptionSetDataRec(
    const TvynxDataOrderOptionSetDataRec& aRec)
{
    // With no name given, the record's string form becomes the name of a new group.
    return AddGroupByOrderOptionSetDataRec(aRec.AsString(), aRec);
}

TvynxDataOrderOptionGroup* TvynxDataOrderOptionGroupList::AddGroupByOrderOptionSetDataRec(
    const QString& aName, const TvynxDataOrderOptionSetDataRec& aRec)
{
    // A group that already has exactly this record is returned as is; aName is used only when a
    // new group is made.
    if (TvynxDataOrderOptionGroup* existing = OrderOptionGroupObjectByOrderOptionSetDataRec(aRec))
        return existing;
    TvynxDataOrderOptionGroup* group = AddOrderOptionGroup(aName);
    group->AddOrderOptionSet(aRec);
    return group;
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionGroupSimpleList

TvynxOrderOptionsFeldTypSet TvynxDataOrderOptionGroupSimpleList::UsedOrderOptionsAsSet() const
{
    TvynxOrderOptionsFeldTypSet result;
    // The union of the options used by all groups. An empty list gives an empty set.
    for (const TvynxDataOrderOptionGroup* group : fItems)
        result = result | group->UsedOrderOptionsAsSet();
    return result;
}

void TvynxDataOrderOptionGroupSimpleList::GroupNamesToStrings(TStringList& aStrings) const
{
    // Names are sorted and duplicates dropped before being copied out.
    const std::unique_ptr<TStringList> names = CreateSortedStringListIgnoreDup();
    for (const TvynxDataOrderOptionGroup* group : fItems)
        names->Add(group->InternalDescription());
    aStrings.Assign(names->ToQStringList());
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRule

TvynxDataOrderOptionRule::TvynxDataOrderOptionRule(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : DescribedIdMixin(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataOrderOptionRule",
                       u"ParentOrderOptionRules"),
      FMatching(vynxCreate<TvynxDataOrderOptionMatching>(aRootvyn6Dataobject, this, aRootvyn6Dataobject != nullptr)),
      FReplacement(
          vynxCreate<TvynxDataOrderOptionReplacement>(aRootvyn6Dataobject, this, aRootvyn6Dataobject != nullptr))
{
}

TvynxDataOrderOptionRule::~TvynxDataOrderOptionRule() = default;

void TvynxDataOrderOptionRule::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteIdAndDescription(aStream);
    // Matching is written before replacement, after the id and description.
    FMatching->SaveToXmlStream(aStream);
    FReplacement->SaveToXmlStream(aStream);
}

void TvynxDataOrderOptionRule::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                           const QString& aElement, const QString& aValue,
                                           const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Id and description are read only when the event was not handed to matching or replacement,
    // so their inner elements never set the rule's own fields.
    if (!vynxHandParserToChild(Sender, PartType, aElement, AttribName, this, {FMatching.get(), FReplacement.get()}))
        ReadIdAndDescription(PartType, aElement, aValue);
}

void TvynxDataOrderOptionRule::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    ClearIdAndDescription();
    // Unlike a group, a rule also clears its owned matching and replacement objects.
    FMatching->ClearData(InitData);
    FReplacement->ClearData(InitData);
}

TvynxDataOrderOptionRuleList* TvynxDataOrderOptionRule::ParentOrderOptionRules() const
{
    return dynamic_cast<TvynxDataOrderOptionRuleList*>(Parent());
}

bool TvynxDataOrderOptionRule::IsUsedBy(const TvynxDataOrderOptionAssignment& aAssignment) const
{
    return aAssignment.RuleIds()->ContainsRuleId(Id());
}

int TvynxDataOrderOptionRule::UsedGlobalRulesCount() const
{
    const TvynxDataOrderOptionData* data = vynxOrderOptionData(Rootvyn6Dataobject());
    // Counts the global rule entries that carry this rule's id; 0 without a container.
    return data != nullptr ? data->GlobalRules()->RuleIdCount(Id()) : 0;
}

void TvynxDataOrderOptionRule::FillRulePrioAllocation(TvynxDataOrderOptionRulePrioAllocationSimpleData& aData) const
{
    // The data is cleared, then filled with lens entries, coating entries and global entries, in
    // that order. Each matching reference adds one entry, so a product that refers to this rule
    // twice gives two entries.
    aData.Clear();
    auto addProducts = [&](const QList<OrderOptionProductView*>& aProducts,
                           TvynxDataOrderOptionRulePrioRecAllocationEnum aAllocation) {
        for (const OrderOptionProductView* product : aProducts) {
            const TvynxDataOrderOptionAssignment* assignment = product->OrderOptionsTJ9();
            if (assignment == nullptr)
                continue;
            const TvynxDataOrderOptionRulePrioList* refs = assignment->RuleIds();
            for (int i = 0; i < refs->Count(); ++i)
                if (refs->Items(i)->RuleId() == Id())
                    aData.Add(refs->Items(i)->Prio(), Id(), product->OrderOptionProductCode(), aAllocation);
        }
    };
    addProducts(vynxOrderOptionLenses(Rootvyn6Dataobject()), attLens);
    addProducts(vynxOrderOptionCoatings(Rootvyn6Dataobject()), attOption);
    if (const TvynxDataOrderOptionData* data = vynxOrderOptionData(Rootvyn6Dataobject())) {
        const TvynxDataOrderOptionRulePrioList* global = data->GlobalRules();
        for (int i = 0; i < global->Count(); ++i)
            if (global->Items(i)->RuleId() == Id())
                aData.Add(global->Items(i)->Prio(), Id(), QString(), attGlobalRule);
    }
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRuleList

bool TvynxDataOrderOptionRuleList::OrderOptionGroupCustomExists(const TvynxDataOrderOptionGroupCustom* aObject) const
{
    return FirstItem([aObject](const TvynxDataOrderOptionRule& aRule) {
               // True when the object is the matching or replacement of any rule, compared by
               // address.
               return aRule.Matching() == aObject || aRule.Replacement() == aObject;
           })
           != nullptr;
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionGroupId

TvynxDataOrderOptionGroupId::TvynxDataOrderOptionGroupId(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                         ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void TvynxDataOrderOptionGroupId::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // The referenced group's id is the only field written.
    WriteXmlIntElement(aStream, u"GRID"_s, fGroupId, false);
}

void TvynxDataOrderOptionGroupId::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                              const QString& aElementPath, const QString& aElement,
                                              const QString& aValue, const QString& AttribName,
                                              const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (vynxIsValuePart(PartType) && vynxSameTag(aElement, "GRID"_L1))
        fGroupId = StrToIntOrZero(aValue);
}

void TvynxDataOrderOptionGroupId::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fGroupId = 0;
}

void TvynxDataOrderOptionGroupId::FillErrorInfoToStrings(TStringList& aErrorInfo) const
{
    TCustomVynxObject::FillErrorInfoToStrings(aErrorInfo);
    // The name is empty when the id resolves to no group, or to a group with an empty description.
    if (GroupName().isEmpty())
        aErrorInfo.Add(u"Mindestens eine OrderOptionGroupname enthält keinen Text"_s);
}

QString TvynxDataOrderOptionGroupId::GroupName() const
{
    const TvynxDataOrderOptionGroup* group = Group();
    return group != nullptr ? group->InternalDescription() : QString();
}

void TvynxDataOrderOptionGroupId::SetGroupName(const QString& aValue)
{
    const TvynxDataOrderOptionData* data = vynxOrderOptionData(Rootvyn6Dataobject());
    // Without a container the id becomes 0. Otherwise the id comes from the groups list's
    // description lookup.
    fGroupId = data != nullptr ? data->Groups()->IdFromInternalDescriptions(aValue) : 0;
}

TvynxDataOrderOptionGroup* TvynxDataOrderOptionGroupId::Group() const
{
    const TvynxDataOrderOptionData* data = vynxOrderOptionData(Rootvyn6Dataobject());
    // Resolved afresh on every call, so a deleted group shows up here as null.
    return data != nullptr ? data->Groups()->OrderOptionGroupObjectById(fGroupId) : nullptr;
}

void TvynxDataOrderOptionGroupId::SetGroup(const TvynxDataOrderOptionGroup* aGroup)
{
    // A null group stores 0.
    fGroupId = aGroup != nullptr ? aGroup->Id() : 0;
}

TvynxOrderOptionsFeldTypSet TvynxDataOrderOptionGroupId::UsedOrderOptionsAsSet() const
{
    const TvynxDataOrderOptionGroup* group = Group();
    // Raises when the id resolves to no group. The list version, UsedOrderOptionsAsSet, skips such
    // entries instead.
    CheckArgumentNotNil(group, u"TvynxDataOrderOptionGroupId.UsedOrderOptionsAsSet"_s, u"lGroup"_s);
    return group->UsedOrderOptionsAsSet();
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionGroupIdList

TCustomVynxObject* TvynxDataOrderOptionGroupIdList::AddItem()
{
    return AppendItem(vynxCreate<TvynxDataOrderOptionGroupId>(Rootvyn6Dataobject(), this,
                                                              Rootvyn6Dataobject() != nullptr));
}

TvynxDataOrderOptionGroupId* TvynxDataOrderOptionGroupIdList::AddOrderOptionGroupId()
{
    return static_cast<TvynxDataOrderOptionGroupId*>(AddItem());
}

TvynxDataOrderOptionGroupId* TvynxDataOrderOptionGroupIdList::AddOrderOptionGroupId(int aGroupId)
{
    const QString routine = u"TvynxDataOrderOptionGroupIdList.AddOrderOptionGroupId"_s;
    // The duplicate check and the existence check both run before the add, so a raise leaves the
    // list unchanged.
    if (ContainsGroupId(aGroupId))
        RaiseKvException(routine, u"aGroupId bereits in IdList vorhanden: "_s + QString::number(aGroupId));
    const TvynxDataOrderOptionData* data = vynxOrderOptionData(Rootvyn6Dataobject());
    if (data == nullptr || data->Groups()->OrderOptionGroupObjectById(aGroupId) == nullptr)
        RaiseKvException(routine, u"aGroupId nicht in OrderOptionData vorhanden: "_s + QString::number(aGroupId));
    TvynxDataOrderOptionGroupId* reference = AddOrderOptionGroupId();
    reference->SetGroupId(aGroupId);
    return reference;
}

void TvynxDataOrderOptionGroupIdList::AddOrderOptionGroupIds(const QList<int>& aGroupIds)
{
    // Stops at the first id that raises; ids added before it stay in the list.
    for (int id : aGroupIds)
        AddOrderOptionGroupId(id);
}

TvynxDataOrderOptionGroupId* TvynxDataOrderOptionGroupIdList::AddOrderOptionGroupName(const QString& aGroupName)
{
    const QString routine = u"TvynxDataOrderOptionGroupIdList.AddOrderOptionGroupId"_s;
    // The name check ignores case, like ObjectByGroupName.
    if (ObjectByGroupName(aGroupName) != nullptr)
        RaiseKvException(routine, u"aGroupName bereits in IdList vorhanden: "_s + aGroupName);
    const TvynxDataOrderOptionData* data = vynxOrderOptionData(Rootvyn6Dataobject());
    const TvynxDataOrderOptionGroup* group =
        data != nullptr ? data->Groups()->OrderOptionGroupObjectByInternalDescription(aGroupName) : nullptr;
    if (group == nullptr)
        RaiseKvException(routine, u"aGroupName nicht in OrderOptionData vorhanden: "_s + aGroupName);
    TvynxDataOrderOptionGroupId* reference = AddOrderOptionGroupId();
    reference->SetGroupId(group->Id());
    return reference;
}

TvynxDataOrderOptionGroupId* TvynxDataOrderOptionGroupIdList::ObjectByGroupId(int aGroupId) const
{
    // Returns the first entry with that id.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->GroupId() == aGroupId)
            return Items(i);
    return nullptr;
}

TvynxDataOrderOptionGroupId* TvynxDataOrderOptionGroupIdList::ObjectByGroupName(const QString& aGroupName) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameDescription(Items(i)->GroupName(), aGroupName))
            return Items(i);
    return nullptr;
}

void TvynxDataOrderOptionGroupIdList::RemoveOrderOptionGroupId(int aGroupId)
{
    // Walking backwards keeps unvisited indices valid while entries are deleted. Every entry with
    // the id is removed.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->GroupId() == aGroupId)
            Delete(i);
}

void TvynxDataOrderOptionGroupIdList::RemoveUnvalidIds()
{
    // Without a container, no group resolves, so every entry is removed.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Group() == nullptr)
            Delete(i);
}

void TvynxDataOrderOptionGroupIdList::GroupNamesToStrings(TStringList& aStrings) const
{
    aStrings.Assign(GroupNamesAsArray());
}

QStringList TvynxDataOrderOptionGroupIdList::GroupNamesAsArray() const
{
    QStringList result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i)->GroupName());
    return result;
}

// Makes the list match aNames, ignoring case, in three steps. First, entries whose name is not in
// aNames are deleted. Second, each remaining entry strikes one matching name from a copy. Third,
// the names left over are added. Example: entries {A, B} and aNames {b, C}: A is deleted, "b" is
// struck, C is added. A name given twice raises on its second add.
void TvynxDataOrderOptionGroupIdList::SetGroupNamesAsArray(const QStringList& aNames)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (!aNames.contains(Items(i)->GroupName(), Qt::CaseInsensitive))
            Delete(i);
    QStringList missing = aNames;
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->GroupName();
        for (int j = 0; j < missing.size(); ++j) {
            if (SameDescription(missing.at(j), name)) {
                missing.removeAt(j);
                break;
            }
        }
    }
    for (const QString& name : missing)
        AddOrderOptionGroupName(name);
}

QList<TvynxDataOrderOptionGroup*> TvynxDataOrderOptionGroupIdList::GroupsAsArray() const
{
    QList<TvynxDataOrderOptionGroup*> result;
    for (int i = 0; i < Count(); ++i)
        if (TvynxDataOrderOptionGroup* group = Items(i)->Group())
            result.append(group);
    return result;
}

TvynxOrderOptionsFeldTypSet TvynxDataOrderOptionGroupIdList::UsedOrderOptionsAsSet() const
{
    TvynxOrderOptionsFeldTypSet result;
    // Dangling ids add nothing here, because GroupsAsArray has already left them out.
    for (const TvynxDataOrderOptionGroup* group : GroupsAsArray())
        result = result | group->UsedOrderOptionsAsSet();
    return result;
}

void TvynxDataOrderOptionGroupIdList::FillOrderOptionGroupIdSimpleList(TvynxDataOrderOptionGroupIdSimpleList& aList) const
{
    aList.Clear();
    // Clears first; AddItemsToOrderOptionGroupIdSimpleList on its own appends to what is there.
    AddItemsToOrderOptionGroupIdSimpleList(aList);
}

void TvynxDataOrderOptionGroupIdList::AddItemsToOrderOptionGroupIdSimpleList(
    TvynxDataOrderOptionGroupIdSimpleList& aList) const
{
    for (int i = 0; i < Count(); ++i)
        aList.Add(Items(i));
}

TvynxOrderOptionsFeldTypSet TvynxDataOrderOptionGroupIdSimpleList::UsedOrderOptionsAsSet() const
{
    TvynxOrderOptionsFeldTypSet result;
    for (const TvynxDataOrderOptionGroupId* reference : fItems)
        result = result | reference->UsedOrderOptionsAsSet();
    return result;
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionData

TvynxDataOrderOptionData::TvynxDataOrderOptionData(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      FGroups(std::make_unique<TvynxDataOrderOptionGroupList>(aRootvyn6Dataobject, this)),
      FRules(std::make_unique<TvynxDataOrderOptionRuleList>(aRootvyn6Dataobject, this)),
      FGlobalRules(std::make_unique<TvynxDataOrderOptionRulePrioList>(aRootvyn6Dataobject, this))
{
}

TvynxDataOrderOptionData::~TvynxDataOrderOptionData() = default;

void TvynxDataOrderOptionData::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    FGroups->SaveToXmlStream(aStream);
    FRules->SaveToXmlStream(aStream);
    FGlobalRules->SaveToXmlStream(aStream);
}

void TvynxDataOrderOptionData::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                           const QString& aElement, const QString& aValue,
                                           const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Groups, rules and global rules are the only children. The return value is not needed,
    // because there are no fields of its own.
    vynxHandParserToChild(Sender, PartType, aElement, AttribName, this, {FGroups.get(), FRules.get(), FGlobalRules.get()});
}

void TvynxDataOrderOptionData::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    FGroups->ClearData(InitData);
    FRules->ClearData(InitData);
    FGlobalRules->ClearData(InitData);
}

bool TvynxDataOrderOptionData::OrderOptionGroupCustomExists(const TvynxDataOrderOptionGroupCustom* aObject) const
{
    // True when the object is a group, or the matching or replacement of any rule.
    return FGroups->OrderOptionGroupCustomExists(aObject) || FRules->OrderOptionGroupCustomExists(aObject);
}

void TvynxDataOrderOptionData::RemoveUnvalidIdAssignments()
{
    // Lenses are cleaned first, then coatings. Products without an assignment are skipped.
    for (const auto& products : {vynxOrderOptionLenses(Rootvyn6Dataobject()),
                                 vynxOrderOptionCoatings(Rootvyn6Dataobject())})
        for (const OrderOptionProductView* product : products)
            if (TvynxDataOrderOptionAssignment* assignment = product->OrderOptionsTJ9())
                assignment->RemoveUnvalidIds();
    // Global rule references are cleaned as well, so no list keeps ids of removed rules.
    FGlobalRules->RemoveUnvalidIds();
}

void TvynxDataOrderOptionData::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    // Only groups contribute TJ9 error info.
    for (int i = 0; i < FGroups->Count(); ++i)
        FGroups->Items(i)->FillErrorInfoToStrings(aFehlerInfo);
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionAssignment

TvynxDataOrderOptionAssignment::TvynxDataOrderOptionAssignment(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                               ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fRuleIds(std::make_unique<TvynxDataOrderOptionRulePrioList>(aRootvyn6Dataobject, this)),
      fGroupIds(std::make_unique<TvynxDataOrderOptionGroupIdList>(aRootvyn6Dataobject, this))
{
}

TvynxDataOrderOptionAssignment::~TvynxDataOrderOptionAssignment() = default;

void TvynxDataOrderOptionAssignment::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Group ids are written before rule ids.
    fGroupIds->SaveToXmlStream(aStream);
    fRuleIds->SaveToXmlStream(aStream);
}

void TvynxDataOrderOptionAssignment::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                 const QString& aElementPath, const QString& aElement,
                                                 const QString& aValue, const QString& AttribName,
                                                 const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Both id lists are owned children and receive their elements from here.
    vynxHandParserToChild(Sender, PartType, aElement, AttribName, this, {fGroupIds.get(), fRuleIds.get()});
}

void TvynxDataOrderOptionAssignment::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fGroupIds->ClearData(InitData);
    fRuleIds->ClearData(InitData);
}

void TvynxDataOrderOptionAssignment::RemoveUnvalidIds()
{
    // Drops group and rule references that no longer resolve.
    fGroupIds->RemoveUnvalidIds();
    fRuleIds->RemoveUnvalidIds();
}
