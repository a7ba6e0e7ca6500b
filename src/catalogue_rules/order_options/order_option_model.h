#pragma once
// The TJ9 order-option model: named groups of option sets ("OOG"), rules
// that replace matching sets by others ("OORU"), their lists, references to
// groups ("GID"), the model root of the data model ("OOO": groups, rules,
// global rule references) and the assignment of a lens or coating ("OOIDS":
// the groups and the rules with priorities that apply to it).
//
// Invariants: group and rule ids are positive and unique in their lists
// (after CheckIds); every group or rule id held by an assignment or by the
// global rules names an existing group or rule: removing a group or rule
// from its list removes the references to it everywhere, and the root
// removes dangling references after loading.
//
// The lenses and coatings are reached through the root's lens and coating
// services (OrderOptionProducts), each as an OrderOptionProductView.

#include "base/conversions.h"
#include "catalogue_rules/order_options/order_option_sets.h"
#include "catalogue_rules/order_options/rule_priorities.h"
#include "catalogue_rules/tj9/catalogue_ids.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class OrderOptionProductView;
class TStringList;
class TvynxDataOrderOptionAssignment;
class TvynxDataOrderOptionData;
class TvynxDataOrderOptionGroup;
class TvynxDataOrderOptionGroupList;
class TvynxDataOrderOptionGroupSimpleList;
class TvynxDataOrderOptionRuleList;

// The lenses and the coatings of the root as the order-option model sees
// them, in list order (none without root).
QList<OrderOptionProductView*> vynxOrderOptionLenses(const Tvyn6Dataobject* aRoot);
QList<OrderOptionProductView*> vynxOrderOptionCoatings(const Tvyn6Dataobject* aRoot);
// The order-option model of the root; nullptr without root.
TvynxDataOrderOptionData* vynxOrderOptionData(const Tvyn6Dataobject* aRoot);

// The lenses and coatings of the root, in list order, whose assignment uses
// an item (a group or a rule: TItem::IsUsedBy).
template <class TItem>
class OrderOptionProductUsage {
public:
    void FillUsedLensesToList(QList<OrderOptionProductView*>& aList) const { aList = UsingProducts(false); }
    int UsedLensesCount() const { return static_cast<int>(UsingProducts(false).size()); }
    void FillUsedOptionsToList(QList<OrderOptionProductView*>& aList) const { aList = UsingProducts(true); }
    int UsedOptionsCount() const { return static_cast<int>(UsingProducts(true).size()); }

private:
    QList<OrderOptionProductView*> UsingProducts(bool aCoatings) const;
};

// What groups and rules share: an id and an internal description, written
// as "ID" and "INDES" (left out when empty).
template <class TBase>
class DescribedIdMixin : public CatalogueIdMixin<TBase> {
public:
    const QString& InternalDescription() const { return fInternalDescription; }
    void SetInternalDescription(const QString& aValue) { fInternalDescription = aValue; }

protected:
    using CatalogueIdMixin<TBase>::CatalogueIdMixin;
    void WriteIdAndDescription(QIODevice& aStream) const
    {
        WriteXmlIntElement(aStream, QStringLiteral("ID"), this->Id(), false);
        WriteXmlElement(aStream, QStringLiteral("INDES"), fInternalDescription, true, true);
    }
    // "ID" goes through SetId.
    void ReadIdAndDescription(TPartType aPartType, const QString& aElement, const QString& aValue)
    {
        if (!vynxIsValuePart(aPartType))
            return;
        if (vynxSameTag(aElement, QLatin1StringView("ID")))
            this->SetId(StrToIntOrZero(aValue));
        else if (vynxSameTag(aElement, QLatin1StringView("INDES")))
            fInternalDescription = aValue;
    }
    void ClearIdAndDescription()
    {
        fInternalDescription.clear();
        this->SetIdUnchecked(0);
    }

private:
    QString fInternalDescription;
};

// What the group list and the rule list share: items with an id and an
// internal description (lookups ignore case). Removing an item removes the
// references to it from every assignment and the global rules.
template <class T>
class DescribedItemListOf : public CatalogueIdListOf<T> {
public:
    using CatalogueIdListOf<T>::CatalogueIdListOf;

    TCustomVynxObject* AddItem() override;
    // A new item with the description and the next free id.
    T* AddDescribedItem(const QString& aInternalDescription);
    // Valid ids, then an item whose id an earlier item has gets a new one.
    void CheckIds() { this->CheckIdsAndDuplicates(); }
    T* ItemByDescription(const QString& aValue) const;
    // Empty when none.
    QString DescriptionFromId(int aId) const;
    // aNone when none.
    int IdFromDescription(const QString& aValue, int aNone) const;
    QStringList InternalDescriptionsAsArray() const;
    // Replaces the content of the strings.
    void InternalDescriptionsToStrings(TStringList& aStrings) const;

protected:
    void ItemRemoved(TCustomVynxObject* aItem) override;
};

// ---------------------------------------------------------------------------
// Groups

// "OOG": "OOSL", "ID", "INDES" (left out when empty).
class TvynxDataOrderOptionGroup : public DescribedIdMixin<TvynxDataOrderOptionGroupCustom>,
                                  public OrderOptionProductUsage<TvynxDataOrderOptionGroup> {
public:
    TvynxDataOrderOptionGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("OOG"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    // "ID" goes through SetId.
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;
    // "Die OrderOptionGroup ... enthält keine OrderOptionSets" and the line
    // naming its options outside TJ9.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;

    TvynxDataOrderOptionGroupList* ParentOrderOptionGroups() const;

    // The assignment names the group.
    bool IsUsedBy(const TvynxDataOrderOptionAssignment& aAssignment) const;
};

// "OOGS".
class TvynxDataOrderOptionGroupList : public DescribedItemListOf<TvynxDataOrderOptionGroup> {
public:
    using DescribedItemListOf<TvynxDataOrderOptionGroup>::DescribedItemListOf;

    QString xmlTagName() const override { return QStringLiteral("OOGS"); }
    QString ItemTagName() const override { return QStringLiteral("OOG"); }

    // An empty group, or one with the description; both with a new id.
    TvynxDataOrderOptionGroup* AddOrderOptionGroup() { return AddDescribedItem(QString()); }
    TvynxDataOrderOptionGroup* AddOrderOptionGroup(const QString& aInternalDescription)
    {
        return AddDescribedItem(aInternalDescription);
    }

    TvynxDataOrderOptionGroup* OrderOptionGroupObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    TvynxDataOrderOptionGroup* OrderOptionGroupObjectById(int aId) const { return ItemById(aId); }
    TvynxDataOrderOptionGroup* OrderOptionGroupObjectByInternalDescription(const QString& aValue) const
    {
        return ItemByDescription(aValue);
    }
    QString InternalDescriptionsFromId(int aId) const { return DescriptionFromId(aId); }
    // 0 when none.
    int IdFromInternalDescriptions(const QString& aValue) const { return IdFromDescription(aValue, 0); }
    bool OrderOptionGroupCustomExists(const TvynxDataOrderOptionGroupCustom* aObject) const;
    void FillSimpleList(TvynxDataOrderOptionGroupSimpleList& aList) const;
    // The wanted text when no group has it, else the first free
    // "wanted (Kopie n)".
    QString NextFreeInternalDescription(const QString& aWanted) const;
    // The first group whose sets equal the records (count and order).
    TvynxDataOrderOptionGroup* OrderOptionGroupObjectByOrderOptionSetDataRecArray(
        const TvynxDataOrderOptionSetDataRecArray& aRecs) const;
    // The first group that holds exactly that one set.
    TvynxDataOrderOptionGroup* OrderOptionGroupObjectByOrderOptionSetDataRec(
        const TvynxDataOrderOptionSetDataRec& aRec) const;
    // The group holding exactly that set, else a new group (named by the
    // record's text form, or aName) with a new id holding it.
    TvynxDataOrderOptionGroup* AddGroupByOrderOptionSetDataRec(const TvynxDataOrderOptionSetDataRec& aRec);
    TvynxDataOrderOptionGroup* AddGroupByOrderOptionSetDataRec(const QString& aName,
                                                               const TvynxDataOrderOptionSetDataRec& aRec);
};

// A non-owning list of groups.
class TvynxDataOrderOptionGroupSimpleList : public VynxSimpleList<TvynxDataOrderOptionGroup> {
public:
    TvynxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
    // The descriptions sorted, duplicates dropped (replaces the content).
    void GroupNamesToStrings(TStringList& aStrings) const;
};

// ---------------------------------------------------------------------------
// Rules

// "OORU": "ID", "INDES" (left out when empty), "OOM", "OORE".
class TvynxDataOrderOptionRule : public DescribedIdMixin<TCustomVynxObject>,
                                 public OrderOptionProductUsage<TvynxDataOrderOptionRule> {
public:
    TvynxDataOrderOptionRule(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~TvynxDataOrderOptionRule() override;

    QString xmlTagName() const override { return QStringLiteral("OORU"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    TvynxDataOrderOptionMatching* Matching() const { return FMatching.get(); }
    TvynxDataOrderOptionReplacement* Replacement() const { return FReplacement.get(); }
    TvynxDataOrderOptionRuleList* ParentOrderOptionRules() const;

    // The assignment refers to the rule.
    bool IsUsedBy(const TvynxDataOrderOptionAssignment& aAssignment) const;
    // The global references to the rule.
    int UsedGlobalRulesCount() const;
    // Clears the data, then every reference to the rule: those of the
    // lenses, of the coatings, then the global ones.
    void FillRulePrioAllocation(TvynxDataOrderOptionRulePrioAllocationSimpleData& aData) const;

private:
    std::unique_ptr<TvynxDataOrderOptionMatching> FMatching;
    std::unique_ptr<TvynxDataOrderOptionReplacement> FReplacement;
};

// "OORS".
class TvynxDataOrderOptionRuleList : public DescribedItemListOf<TvynxDataOrderOptionRule> {
public:
    using DescribedItemListOf<TvynxDataOrderOptionRule>::DescribedItemListOf;

    QString xmlTagName() const override { return QStringLiteral("OORS"); }
    QString ItemTagName() const override { return QStringLiteral("OORU"); }

    // Both with a new id. CheckIds renumbers duplicate ids too, so that a
    // rule reference names one rule.
    TvynxDataOrderOptionRule* AddOrderOptionRule() { return AddDescribedItem(QString()); }
    TvynxDataOrderOptionRule* AddOrderOptionRule(const QString& aInternalDescription)
    {
        return AddDescribedItem(aInternalDescription);
    }

    TvynxDataOrderOptionRule* OrderOptionRuleObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    TvynxDataOrderOptionRule* OrderOptionRuleObjectFromId(int aId) const { return ItemById(aId); }
    TvynxDataOrderOptionRule* OrderOptionRuleObjectFromInternalDescription(const QString& aValue) const
    {
        return ItemByDescription(aValue);
    }
    QString InternalDescriptionFromId(int aId) const { return DescriptionFromId(aId); }
    // -1 when none.
    int IdFromInternalDescription(const QString& aValue) const { return IdFromDescription(aValue, -1); }
    // The object is the matching or replacement of one of the rules.
    bool OrderOptionGroupCustomExists(const TvynxDataOrderOptionGroupCustom* aObject) const;
};

// ---------------------------------------------------------------------------
// Group references

// "GID": "GRID".
class TvynxDataOrderOptionGroupId : public TCustomVynxObject {
public:
    TvynxDataOrderOptionGroupId(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("GID"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;
    // "Mindestens eine OrderOptionGroupname enthält keinen Text" when the
    // group has no name or is missing.
    void FillErrorInfoToStrings(TStringList& aErrorInfo) const override;

    int GroupId() const { return fGroupId; }
    void SetGroupId(int aValue) { fGroupId = aValue; }
    // The group's description, empty when it is missing; writing looks the
    // id up by description (0 when none).
    QString GroupName() const;
    void SetGroupName(const QString& aValue);
    // nullptr when missing; writing takes the group's id.
    TvynxDataOrderOptionGroup* Group() const;
    void SetGroup(const TvynxDataOrderOptionGroup* aGroup);
    // A missing group raises the nil-argument error.
    TvynxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;

private:
    int fGroupId = 0;
};

class TvynxDataOrderOptionGroupIdSimpleList;

// "GIDL".
class TvynxDataOrderOptionGroupIdList : public TVynxObjectListOf<TvynxDataOrderOptionGroupId> {
public:
    using TVynxObjectListOf<TvynxDataOrderOptionGroupId>::TVynxObjectListOf;

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("GIDL"); }
    QString ItemTagName() const override { return QStringLiteral("GID"); }

    TvynxDataOrderOptionGroupId* AddOrderOptionGroupId();
    // Raises when the list holds the id or no group has it.
    TvynxDataOrderOptionGroupId* AddOrderOptionGroupId(int aGroupId);
    void AddOrderOptionGroupIds(const QList<int>& aGroupIds);
    // By description (ignoring case); raises as for ids.
    TvynxDataOrderOptionGroupId* AddOrderOptionGroupName(const QString& aGroupName);

    TvynxDataOrderOptionGroupId* ObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    TvynxDataOrderOptionGroupId* ObjectByGroupId(int aGroupId) const;
    TvynxDataOrderOptionGroupId* ObjectByGroupName(const QString& aGroupName) const;
    bool ContainsGroupId(int aGroupId) const { return ObjectByGroupId(aGroupId) != nullptr; }
    // Every entry with the id.
    void RemoveOrderOptionGroupId(int aGroupId);
    // Deletes (from the end) the references whose group does not exist.
    void RemoveUnvalidIds();
    void GroupNamesToStrings(TStringList& aStrings) const;
    QStringList GroupNamesAsArray() const;
    // Keeps the references whose name is given (one per occurrence), deletes
    // the others and adds the names not yet referenced, in their order.
    void SetGroupNamesAsArray(const QStringList& aNames);
    QList<TvynxDataOrderOptionGroup*> GroupsAsArray() const;
    TvynxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
    // The first empties the simple list; both append every reference.
    void FillOrderOptionGroupIdSimpleList(TvynxDataOrderOptionGroupIdSimpleList& aList) const;
    void AddItemsToOrderOptionGroupIdSimpleList(TvynxDataOrderOptionGroupIdSimpleList& aList) const;
};

// A non-owning list of group references.
class TvynxDataOrderOptionGroupIdSimpleList : public VynxSimpleList<TvynxDataOrderOptionGroupId> {
public:
    TvynxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const;
};

// ---------------------------------------------------------------------------
// Model root and assignment

// "OOO": "OOGS", "OORS", "RPL" (the global rule references).
class TvynxDataOrderOptionData : public TCustomVynxObject {
public:
    TvynxDataOrderOptionData(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~TvynxDataOrderOptionData() override;

    QString xmlTagName() const override { return QStringLiteral("OOO"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Clears groups, rules and global rules.
    void ClearData(bool InitData) override;

    TvynxDataOrderOptionGroupList* Groups() const { return FGroups.get(); }
    TvynxDataOrderOptionRuleList* Rules() const { return FRules.get(); }
    TvynxDataOrderOptionRulePrioList* GlobalRules() const { return FGlobalRules.get(); }

    // One of the groups, or the matching or replacement of a rule.
    bool OrderOptionGroupCustomExists(const TvynxDataOrderOptionGroupCustom* aObject) const;
    // In the assignment of every lens, then of every coating, the references
    // to missing groups and rules go; then those among the global rules.
    void RemoveUnvalidIdAssignments();
    // Appends the error lines of every group.
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;

private:
    std::unique_ptr<TvynxDataOrderOptionGroupList> FGroups;
    std::unique_ptr<TvynxDataOrderOptionRuleList> FRules;
    std::unique_ptr<TvynxDataOrderOptionRulePrioList> FGlobalRules;
};

// "OOIDS": "GIDL", then "RPL".
class TvynxDataOrderOptionAssignment : public TCustomVynxObject {
public:
    TvynxDataOrderOptionAssignment(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                   bool CreateObjectId);
    ~TvynxDataOrderOptionAssignment() override;

    QString xmlTagName() const override { return QStringLiteral("OOIDS"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    TvynxDataOrderOptionRulePrioList* RuleIds() const { return fRuleIds.get(); }
    TvynxDataOrderOptionGroupIdList* GroupIds() const { return fGroupIds.get(); }
    // At least one group or rule reference.
    bool ContainsData() const { return fGroupIds->Count() > 0 || fRuleIds->Count() > 0; }
    // References to missing groups, then to missing rules, go.
    void RemoveUnvalidIds();
    // The options of the referenced groups (rules do not count).
    TvynxOrderOptionsFeldTypSet UsedOrderOptionsAsSet() const { return fGroupIds->UsedOrderOptionsAsSet(); }

private:
    std::unique_ptr<TvynxDataOrderOptionRulePrioList> fRuleIds;
    std::unique_ptr<TvynxDataOrderOptionGroupIdList> fGroupIds;
};
