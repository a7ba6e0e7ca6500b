#pragma once
// Rule references of the TJ9 order-option model: a reference names a rule of
// the root's rule list by id and carries a priority ("RUP"); the lists of
// references ("RPL") sit in the model root (global rules) or in the
// assignment of a lens or coating. The allocation data are a flat editing
// copy of such a list with the helpers that find free priorities; the simple
// list of references orders candidate rules and picks the one that matches
// an order.

#include "catalogue_rules/order_options/order_option_sets.h"
#include "catalogue_rules/tj9/catalogue_ids.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TStringList;
class TvynxDataOrderOptionRule;
class TvynxDataOrderOptionRulePrioList;
class TvynxDataOrderOptionRulePrioSimpleList;

// Where a rule reference belongs.
enum TvynxDataOrderOptionRulePrioRecAllocationEnum : quint8 { attNone, attGlobalRule, attLens, attOption };

// "" / "Global Rule" / "Glas" / "Zuschlag"; another value raises the
// unhandled-case error.
QString vynxRulePrioAllocationStr(TvynxDataOrderOptionRulePrioRecAllocationEnum aAllocation);

// One reference as the editing copy holds it.
struct TvynxDataOrderOptionRulePrioAllocationRec {
    int Prio = 0;
    int RuleId = 0;
    TvynxDataOrderOptionRulePrioRecAllocationEnum Allocation = attNone;
    // EDV code 1 of the lens or coating (attLens and attOption only).
    QString ProductCode;

    // Equal priority, rule id and allocation; for lens and coating
    // references also the codes (ignoring case).
    bool SameAs(const TvynxDataOrderOptionRulePrioAllocationRec& aOther) const;
};

// "RUP": "PR" (priority), "RID" (rule id).
class TvynxDataOrderOptionRulePrio : public TCustomVynxObject {
public:
    TvynxDataOrderOptionRulePrio(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                 bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("RUP"); }
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    void ClearData(bool InitData) override;

    int Prio() const { return fPrio; }
    void SetPrio(int aValue) { fPrio = aValue; }
    QString PrioStr() const { return QString::number(fPrio); }
    int RuleId() const { return fRuleId; }
    void SetRuleId(int aValue) { fRuleId = aValue; }

    // The rule of the root's rule list with the id; nullptr when none.
    TvynxDataOrderOptionRule* Rule() const;
    // A rule of the root's rule list gives its id; nullptr and other rules
    // are ignored.
    void SetRule(const TvynxDataOrderOptionRule* aRule);
    // The rule's description, empty when none; writing looks the id up by
    // description (-1 when none).
    QString RuleInternalDescription() const;
    void SetRuleInternalDescription(const QString& aValue);
    // Prio and RuleId (allocation none, no code); writing sets both.
    TvynxDataOrderOptionRulePrioAllocationRec RulePrio() const;
    void SetRulePrio(const TvynxDataOrderOptionRulePrioAllocationRec& aValue);
    // Those of the rule; nullptr without rule.
    TvynxDataOrderOptionMatching* Matching() const;
    TvynxDataOrderOptionReplacement* Replacement() const;

    TvynxDataOrderOptionRulePrioList* ParentRulePrioList() const;
    // That of the owning list; without one attNone, no code and false.
    bool GetAllocationData(TvynxDataOrderOptionRulePrioRecAllocationEnum& aAllocation, QString& aProductCode) const;
    // "Glas (CODE)", "Global Rule" ...; empty when GetAllocationData fails.
    QString AllocationDataAsString() const;

    // ---- evaluation of an order ----
    // The order holds every matching set of the rule (an empty matching
    // matches every order); false without rule.
    bool MatchOrderOptionSetList(const TvynxDataOrderOptionSetSimpleList& aOrderSets) const;
    // The corrected list becomes the order's sets without the matching sets
    // (one removal each) followed by the replacement sets; whether the rule
    // matches is not tested. False without rule (the list is not touched).
    bool ProcessOrderOptionSetList(const TvynxDataOrderOptionSetSimpleList& aOrderSets,
                                   TvynxDataOrderOptionSetSimpleList& aCorrectedSets) const;

private:
    int fPrio = 0;
    int fRuleId = 0;
};

// The flat editing copy of a reference list: records in order, with the
// helpers that find free priorities. Needs the data-model root.
class TvynxDataOrderOptionRulePrioAllocationSimpleData {
public:
    // A nil root raises the nil-argument error.
    explicit TvynxDataOrderOptionRulePrioAllocationSimpleData(Tvyn6Dataobject* aRootvyn6Dataobject);

    void Clear() { fDataArray.clear(); }
    int Count() const { return static_cast<int>(fDataArray.size()); }
    void Assign(const TvynxDataOrderOptionRulePrioAllocationSimpleData& aOther) { fDataArray = aOther.fDataArray; }
    void Add(const TvynxDataOrderOptionRulePrioAllocationRec& aRec) { fDataArray.append(aRec); }
    void Add(int aPrio, int aRuleId);
    void Add(int aPrio, int aRuleId, const QString& aProductCode,
             TvynxDataOrderOptionRulePrioRecAllocationEnum aAllocation);
    // The rule by description (-1 when none).
    void Add(int aPrio, const QString& aRuleName);
    void Add(const TvynxDataOrderOptionRulePrioAllocationSimpleData& aOther);

    // By index; an index outside the records raises the index error.
    int GetPrio(int aIndex) const;
    void SetPrio(int aIndex, int aValue);
    int GetRuleId(int aIndex) const;
    void SetRuleId(int aIndex, int aValue);
    QString GetRuleName(int aIndex) const;
    void SetRuleName(int aIndex, const QString& aValue);
    TvynxDataOrderOptionRulePrioRecAllocationEnum GetAllocation(int aIndex) const;
    void SetAllocation(int aIndex, TvynxDataOrderOptionRulePrioRecAllocationEnum aValue);
    // Empty unless the allocation is attLens or attOption.
    QString GetProductCode(int aIndex) const;
    void SetProductCode(int aIndex, const QString& aValue);
    QString AllocationStr(int aIndex) const;
    QString PrioStr(int aIndex) const;
    // The long name of the lens or the name of the coating with the code.
    QString ProductName(int aIndex) const;
    const TvynxDataOrderOptionRulePrioAllocationRec& RulePrio(int aIndex) const;
    void Delete(int aIndex);

    // Deletes every record that is SameAs the given one.
    void Delete(const TvynxDataOrderOptionRulePrioAllocationRec& aRec);
    void DeletePrio(int aPrio);
    bool Contains(const TvynxDataOrderOptionRulePrioAllocationRec& aRec) const;

    bool PrioExists(int aPrio) const;
    // The first index; -1 when none.
    int IndexFromPrio(int aPrio) const;
    // Smallest and largest priority; 1 when empty or below 1.
    int PrioMin() const;
    int PrioMax() const;
    QList<int> PriosAsArray() const;
    QStringList RuleNamesAsArray() const;
    // Replaces the content of the strings with the rule names.
    void RuleNamesToStrings(TStringList& aStrings) const;

    // ---- free priorities ----
    int PrioMinFreeValue() const;
    int PrioMaxFreeValue() const;
    // The largest value below aValue that no record has; below 1 the
    // smallest free value above 0 instead.
    int PrioDecToFreeValue(int aValue) const;
    // The smallest value above aValue (above 0 for a negative value) that no
    // record has.
    int PrioIncToFreeValue(int aValue) const;
    // From aValue - 1 downwards to the first priority in use (stopping at
    // 0), then PrioDecToFreeValue of it.
    int PrioDecItemToFreeValue(int aValue) const;
    // From aValue + 1 upwards to the first priority in use (stopping above
    // PrioMax), then PrioIncToFreeValue of it.
    int PrioIncItemToFreeValue(int aValue) const;

private:
    void CheckArrayRange(int aIndex) const;

    QList<TvynxDataOrderOptionRulePrioAllocationRec> fDataArray;
    Tvyn6Dataobject* fRootvyn6Dataobject;
};

// "RPL".
class TvynxDataOrderOptionRulePrioList : public TVynxObjectListOf<TvynxDataOrderOptionRulePrio> {
public:
    TvynxDataOrderOptionRulePrioList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);
    ~TvynxDataOrderOptionRulePrioList() override;

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("RPL"); }
    QString ItemTagName() const override { return QStringLiteral("RUP"); }

    TvynxDataOrderOptionRulePrio* AddOrderOptionRulePrio();
    TvynxDataOrderOptionRulePrio* AddOrderOptionRulePrio(int aPrio, int aRuleId);
    // Takes Prio and RuleId.
    TvynxDataOrderOptionRulePrio* AddOrderOptionRulePrio(const TvynxDataOrderOptionRulePrioAllocationRec& aRec);

    TvynxDataOrderOptionRulePrio* ObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    // The first reference to the rule; nullptr when none.
    TvynxDataOrderOptionRulePrio* ObjectByRuleId(int aRuleId) const;
    bool ContainsRuleId(int aRuleId) const { return ObjectByRuleId(aRuleId) != nullptr; }
    int RuleIdCount(int aRuleId) const;
    // Smallest and largest priority; 1 when empty or below 1.
    int PrioMin() const;
    int PrioMax() const;
    QList<int> PriosAsArray() const;
    // The rules' descriptions in list order.
    QStringList RuleNamesAsArray() const;
    void RuleNamesToStrings(TStringList& aStrings) const;
    QList<TvynxDataOrderOptionRulePrioAllocationRec> RulePrioAsArray() const;

    // attGlobalRule in the model root, attOption (code of the coating) or
    // attLens (code of the lens) in an assignment; false otherwise.
    bool GetAllocationData(TvynxDataOrderOptionRulePrioRecAllocationEnum& aAllocation, QString& aProductCode) const;
    // Clears the data and adds each reference with the list's allocation;
    // a list that belongs to nothing raises "GetAllocationData fehlerhaft".
    void FillSimpleData(TvynxDataOrderOptionRulePrioAllocationSimpleData& aData) const;
    // Fills the list's own work object and returns it.
    TvynxDataOrderOptionRulePrioAllocationSimpleData& RulePrioSimpleData();
    // Takes the data over (consuming them): references whose priority and
    // rule id are among the data records of kind attNone stay, the others
    // go; every remaining record becomes a new reference.
    void SetFromSimpleData(TvynxDataOrderOptionRulePrioAllocationSimpleData& aData);

    // Deletes (from the end) the references whose rule does not exist.
    void RemoveUnvalidIds();
    // Adds nothing.
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;

    // The first empties the simple list; both append every reference.
    void FillOrderOptionRulePrioToSimpleList(TvynxDataOrderOptionRulePrioSimpleList& aList) const;
    void AddItemsToOrderOptionRulePrioSimpleList(TvynxDataOrderOptionRulePrioSimpleList& aList) const;
    // The same with only the references whose rule's matching sets use at
    // least one of the options.
    void FillOrderOptionRulePrioToSimpleList(TvynxDataOrderOptionRulePrioSimpleList& aList,
                                             const TvynxOrderOptionsFeldTypSet& aUsedOptions) const;
    void AddItemsToOrderOptionRulePrioSimpleList(TvynxDataOrderOptionRulePrioSimpleList& aList,
                                                 const TvynxOrderOptionsFeldTypSet& aUsedOptions) const;

private:
    std::unique_ptr<TvynxDataOrderOptionRulePrioAllocationSimpleData> fLocalRulePrioSimpleData;
};

// A non-owning list of rule references: the candidate rules of an order.
class TvynxDataOrderOptionRulePrioSimpleList : public VynxSimpleList<TvynxDataOrderOptionRulePrio> {
public:
    // Ascending priority; equal priorities by the rules' descriptions
    // (ignoring case).
    void SortByPrioInternalDescription();
    // The descriptions sorted, duplicates dropped.
    void RuleNamesToStrings(TStringList& aStrings) const;
    // The first reference, in list order, whose rule matches the order;
    // nullptr when none.
    TvynxDataOrderOptionRulePrio* GetMatchingOrderOptionRulePrio(
        const TvynxDataOrderOptionSetSimpleList& aOrderSets) const;
};
