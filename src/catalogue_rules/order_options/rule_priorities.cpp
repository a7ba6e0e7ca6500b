/*
 * Stores one rule priority as a priority number plus a rule id, and resolves the rule on each call
 * by looking the id up in the rule list of the root's order-option data. The list of these objects
 * learns from its parent whether it holds the global rules or the rules of one lens or coating,
 * and which product code goes with them. The simple data mirror the list as plain records with
 * that allocation and code, so they can be edited and then written back with SetFromSimpleData.
 * The free-value helpers search for unused priority numbers, and the simple list sorts references
 * and returns the first whose matching fits an order.
 */
#include "catalogue_rules/order_options/rule_priorities.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "model/core/data_object.h"
#include "model/core/record_views.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Without order-option data on the root there is no rule list, and every caller then falls back to
// nullptr, an empty text or the id -1.
TvynxDataOrderOptionRuleList* RootRules(const Tvyn6Dataobject* aRoot)
{
    const TvynxDataOrderOptionData* data = vynxOrderOptionData(aRoot);
    return data != nullptr ? data->Rules() : nullptr;
}

// Smallest and largest of the priorities; 1 for none and below 1.
int PrioMinOf(const QList<int>& aPrios)
{
    // Example: priorities {-3, 5} give min_element -3, raised to 1; an empty list gives 1 without
    // touching the iterators.
    return aPrios.isEmpty() ? 1 : std::max(1, *std::min_element(aPrios.begin(), aPrios.end()));
}

// Example: priorities {0, -2} give a maximum of 0, which is raised to 1, so PrioMaxFreeValue never
// goes below 2.
int PrioMaxOf(const QList<int>& aPrios)
{
    return aPrios.isEmpty() ? 1 : std::max(1, *std::max_element(aPrios.begin(), aPrios.end()));
}

} // namespace

// The switch returns for each of the four enumerators; any other value falls through to
// RaiseUnhandledCaseItem, which gets the raw number as a long long.
QString vynxRulePrioAllocationStr(TvynxDataOrderOptionRulePrioRecAllocationEnum aAllocation)
{
    switch (aAllocation) {
    case attNone:
        return QString();
    case attGlobalRule:
        return u"Global Rule"_s;
    case attLens:
        return u"Glas"_s;
    case attOption:
        return u"Zuschlag"_s;
    }
    RaiseUnhandledCaseItem(u"TvynxDataOrderOptionRulePrioRecAllocation.EnumAsString"_s,
                           static_cast<long long>(aAllocation));
}

// The product code counts only for lens and coating allocations, compared without case, so two
// global-rule records with different stale codes are still the same.
bool TvynxDataOrderOptionRulePrioAllocationRec::SameAs(const TvynxDataOrderOptionRulePrioAllocationRec& aOther) const
{
    if (Prio != aOther.Prio || RuleId != aOther.RuleId || Allocation != aOther.Allocation)
        return false;
    if (Allocation == attLens || Allocation == attOption)
        return ProductCode.compare(aOther.ProductCode, Qt::CaseInsensitive) == 0;
    return true;
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRulePrio

TvynxDataOrderOptionRulePrio::TvynxDataOrderOptionRulePrio(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                           ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

// The priority and the rule id are written after the base fields, under "PR" and "RID".
void TvynxDataOrderOptionRulePrio::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"PR"_s, fPrio, false);
    WriteXmlIntElement(aStream, u"RID"_s, fRuleId, false);
}

void TvynxDataOrderOptionRulePrio::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                               const QString& aElementPath, const QString& aElement,
                                               const QString& aValue, const QString& AttribName,
                                               const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Only value parts carry data; start and end tags are left to the base class alone.
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "PR"_L1))
        fPrio = StrToIntOrZero(aValue);
    else if (vynxSameTag(aElement, "RID"_L1))
        fRuleId = StrToIntOrZero(aValue);
}

// The base class is cleared first, then the priority and the rule id are both reset to 0.
void TvynxDataOrderOptionRulePrio::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fPrio = 0;
    fRuleId = 0;
}

// The id is resolved anew on every call, so the result follows later changes to the root's rule
// list; without a rule list this is nullptr.
TvynxDataOrderOptionRule* TvynxDataOrderOptionRulePrio::Rule() const
{
    const TvynxDataOrderOptionRuleList* rules = RootRules(Rootvyn6Dataobject());
    return rules != nullptr ? rules->OrderOptionRuleObjectFromId(fRuleId) : nullptr;
}

// Only a rule held in the root's rule list is taken; a null rule, a missing list or a rule from
// elsewhere leaves the stored id unchanged.
void TvynxDataOrderOptionRulePrio::SetRule(const TvynxDataOrderOptionRule* aRule)
{
    const TvynxDataOrderOptionRuleList* rules = RootRules(Rootvyn6Dataobject());
    if (aRule != nullptr && rules != nullptr && rules->FastContainsObject(aRule))
        fRuleId = aRule->Id();
}

QString TvynxDataOrderOptionRulePrio::RuleInternalDescription() const
{
    const TvynxDataOrderOptionRule* rule = Rule();
    return rule != nullptr ? rule->InternalDescription() : QString();
}

// Unlike SetRule this always overwrites the id: without a rule list it becomes -1, otherwise it is
// whatever IdFromInternalDescription returns for the text.
void TvynxDataOrderOptionRulePrio::SetRuleInternalDescription(const QString& aValue)
{
    const TvynxDataOrderOptionRuleList* rules = RootRules(Rootvyn6Dataobject());
    fRuleId = rules != nullptr ? rules->IdFromInternalDescription(aValue) : -1;
}

// Only the priority and the rule id are filled; the allocation and product code keep the record's
// defaults, and FillSimpleData adds them from the list.
TvynxDataOrderOptionRulePrioAllocationRec TvynxDataOrderOptionRulePrio::RulePrio() const
{
    TvynxDataOrderOptionRulePrioAllocationRec rec;
    rec.Prio = fPrio;
    rec.RuleId = fRuleId;
    return rec;
}

// The allocation and product code of the record are ignored, since this object stores only the two
// numbers.
void TvynxDataOrderOptionRulePrio::SetRulePrio(const TvynxDataOrderOptionRulePrioAllocationRec& aValue)
{
    fPrio = aValue.Prio;
    fRuleId = aValue.RuleId;
}

// Null whenever the rule id does not resolve, and likewise for Replacement below.
TvynxDataOrderOptionMatching* TvynxDataOrderOptionRulePrio::Matching() const
{
    const TvynxDataOrderOptionRule* rule = Rule();
    return rule != nullptr ? rule->Matching() : nullptr;
}

TvynxDataOrderOptionReplacement* TvynxDataOrderOptionRulePrio::Replacement() const
{
    const TvynxDataOrderOptionRule* rule = Rule();
    return rule != nullptr ? rule->Replacement() : nullptr;
}

// The cast gives nullptr when this object does not sit directly in a rule-priority list.
TvynxDataOrderOptionRulePrioList* TvynxDataOrderOptionRulePrio::ParentRulePrioList() const
{
    return dynamic_cast<TvynxDataOrderOptionRulePrioList*>(Parent());
}

bool TvynxDataOrderOptionRulePrio::GetAllocationData(TvynxDataOrderOptionRulePrioRecAllocationEnum& aAllocation,
                                                     QString& aProductCode) const
{
    // The allocation is a property of the list, not of the item, so every item of one list reports
    // the same data.
    if (const TvynxDataOrderOptionRulePrioList* list = ParentRulePrioList())
        return list->GetAllocationData(aAllocation, aProductCode);
    aAllocation = attNone;
    aProductCode.clear();
    return false;
}

// Gives the allocation text followed by the product code through BracketIfNotEmpty with a space;
// empty when the allocation cannot be determined.
QString TvynxDataOrderOptionRulePrio::AllocationDataAsString() const
{
    TvynxDataOrderOptionRulePrioRecAllocationEnum allocation = attNone;
    QString code;
    if (!GetAllocationData(allocation, code))
        return QString();
    return vynxRulePrioAllocationStr(allocation) + BracketIfNotEmpty(code, u" "_s);
}

// The rule fits when the order's sets hold every set of the rule's matching; an unresolved rule or
// missing matching never fits.
bool TvynxDataOrderOptionRulePrio::MatchOrderOptionSetList(const TvynxDataOrderOptionSetSimpleList& aOrderSets) const
{
    const TvynxDataOrderOptionMatching* matching = Matching();
    if (matching == nullptr)
        return false;
    TvynxDataOrderOptionSetSimpleList matchingSets;
    matching->OrderOptionSetList()->ToSimpleList(matchingSets);
    return aOrderSets.containsAllItems(matchingSets);
}

// The order sets are copied first, then the matched sets are removed and the replacement sets
// appended, so the result keeps any order sets the rule does not name. With no matching or
// replacement this returns false and leaves aCorrectedSets untouched.
bool TvynxDataOrderOptionRulePrio::ProcessOrderOptionSetList(const TvynxDataOrderOptionSetSimpleList& aOrderSets,
                                                             TvynxDataOrderOptionSetSimpleList& aCorrectedSets) const
{
    const TvynxDataOrderOptionMatching* matching = Matching();
    const TvynxDataOrderOptionReplacement* replacement = Replacement();
    if (matching == nullptr || replacement == nullptr)
        return false;
    aCorrectedSets.Assign(aOrderSets);
    TvynxDataOrderOptionSetSimpleList matchingSets;
    matching->OrderOptionSetList()->ToSimpleList(matchingSets);
    aCorrectedSets.RemoveSameItems(matchingSets);
    const TvynxDataOrderOptionSetList* replacementSets = replacement->OrderOptionSetList();
    for (int i = 0; i < replacementSets->Count(); ++i)
        aCorrectedSets.Add(replacementSets->Items(i));
    return true;
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRulePrioAllocationSimpleData

TvynxDataOrderOptionRulePrioAllocationSimpleData::TvynxDataOrderOptionRulePrioAllocationSimpleData(
    Tvyn6Dataobject* aRootvyn6Dataobject)
    : fRootvyn6Dataobject(aRootvyn6Dataobject)
{
    // A root is required because rule names, product names and ids are all looked up through it; a
    // null root raises here.
    CheckArgumentNotNil(aRootvyn6Dataobject, u"TvynxDataOrderOptionRulePrioAllocationSimpleData.Create"_s,
                        u"aRootvyn6Dataobject"_s);
}

// A record added without allocation gets attNone and an empty product code.
void TvynxDataOrderOptionRulePrioAllocationSimpleData::Add(int aPrio, int aRuleId)
{
    Add(aPrio, aRuleId, QString(), attNone);
}

void TvynxDataOrderOptionRulePrioAllocationSimpleData::Add(int aPrio, int aRuleId, const QString& aProductCode,
                                                           TvynxDataOrderOptionRulePrioRecAllocationEnum aAllocation)
{
    TvynxDataOrderOptionRulePrioAllocationRec rec;
    rec.Prio = aPrio;
    rec.RuleId = aRuleId;
    rec.ProductCode = aProductCode;
    rec.Allocation = aAllocation;
    fDataArray.append(rec);
}

// The name is turned into an id at once, giving -1 without a rule list; renaming the rule later
// does not change the stored id.
void TvynxDataOrderOptionRulePrioAllocationSimpleData::Add(int aPrio, const QString& aRuleName)
{
    const TvynxDataOrderOptionRuleList* rules = RootRules(fRootvyn6Dataobject);
    Add(aPrio, rules != nullptr ? rules->IdFromInternalDescription(aRuleName) : -1);
}

// Every record of the other data is appended as it is; duplicates are kept.
void TvynxDataOrderOptionRulePrioAllocationSimpleData::Add(const TvynxDataOrderOptionRulePrioAllocationSimpleData& aOther)
{
    fDataArray.append(aOther.fDataArray);
}

// Valid indexes run from 0 to Count() - 1, so on empty data every index raises.
void TvynxDataOrderOptionRulePrioAllocationSimpleData::CheckArrayRange(int aIndex) const
{
    CheckIndexInRange(aIndex, 0, Count() - 1, u"TvynxDataOrderOptionRulePrioAllocationSimpleData.CheckArrayRange"_s);
}

// Index checking happens in RulePrio, which all the getters go through.
int TvynxDataOrderOptionRulePrioAllocationSimpleData::GetPrio(int aIndex) const
{
    return RulePrio(aIndex).Prio;
}

void TvynxDataOrderOptionRulePrioAllocationSimpleData::SetPrio(int aIndex, int aValue)
{
    CheckArrayRange(aIndex);
    fDataArray[aIndex].Prio = aValue;
}

int TvynxDataOrderOptionRulePrioAllocationSimpleData::GetRuleId(int aIndex) const
{
    return RulePrio(aIndex).RuleId;
}

void TvynxDataOrderOptionRulePrioAllocationSimpleData::SetRuleId(int aIndex, int aValue)
{
    CheckArrayRange(aIndex);
    fDataArray[aIndex].RuleId = aValue;
}

QString TvynxDataOrderOptionRulePrioAllocationSimpleData::GetRuleName(int aIndex) const
{
    const int ruleId = GetRuleId(aIndex);
    const TvynxDataOrderOptionRuleList* rules = RootRules(fRootvyn6Dataobject);
    return rules != nullptr ? rules->InternalDescriptionFromId(ruleId) : QString();
}

void TvynxDataOrderOptionRulePrioAllocationSimpleData::SetRuleName(int aIndex, const QString& aValue)
{
    CheckArrayRange(aIndex);
    const TvynxDataOrderOptionRuleList* rules = RootRules(fRootvyn6Dataobject);
    fDataArray[aIndex].RuleId = rules != nullptr ? rules->IdFromInternalDescription(aValue) : -1;
}

TvynxDataOrderOptionRulePrioRecAllocationEnum TvynxDataOrderOptionRulePrioAllocationSimpleData::GetAllocation(
    int aIndex) const
{
    return RulePrio(aIndex).Allocation;
}

void TvynxDataOrderOptionRulePrioAllocationSimpleData::SetAllocation(
    int aIndex, TvynxDataOrderOptionRulePrioRecAllocationEnum aValue)
{
    CheckArrayRange(aIndex);
    fDataArray[aIndex].Allocation = aValue;
}

// The code is read out only for lens and coating allocations; a code stored under attNone or
// attGlobalRule reads as empty.
QString TvynxDataOrderOptionRulePrioAllocationSimpleData::GetProductCode(int aIndex) const
{
    const TvynxDataOrderOptionRulePrioAllocationRec& rec = RulePrio(aIndex);
    return rec.Allocation == attLens || rec.Allocation == attOption ? rec.ProductCode : QString();
}

// The code is stored whatever the allocation, even though GetProductCode may then hide it.
void TvynxDataOrderOptionRulePrioAllocationSimpleData::SetProductCode(int aIndex, const QString& aValue)
{
    CheckArrayRange(aIndex);
    fDataArray[aIndex].ProductCode = aValue;
}

QString TvynxDataOrderOptionRulePrioAllocationSimpleData::AllocationStr(int aIndex) const
{
    return vynxRulePrioAllocationStr(GetAllocation(aIndex));
}

QString TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioStr(int aIndex) const
{
    return QString::number(GetPrio(aIndex));
}

// Lens records are searched only for attLens and coating records only for attOption; the first
// product whose code matches without case wins, and any other allocation or no match gives an
// empty name.
QString TvynxDataOrderOptionRulePrioAllocationSimpleData::ProductName(int aIndex) const
{
    const TvynxDataOrderOptionRulePrioAllocationRec& rec = RulePrio(aIndex);
    QList<OrderOptionProductView*> products;
    if (rec.Allocation == attLens)
        products = vynxOrderOptionLenses(fRootvyn6Dataobject);
    else if (rec.Allocation == attOption)
        products = vynxOrderOptionCoatings(fRootvyn6Dataobject);
    for (const OrderOptionProductView* product : products)
        if (product->OrderOptionProductCode().compare(rec.ProductCode, Qt::CaseInsensitive) == 0)
            return product->OrderOptionProductName();
    return QString();
}

// The reference points into fDataArray, so any Add or Delete can leave it dangling.
const TvynxDataOrderOptionRulePrioAllocationRec& TvynxDataOrderOptionRulePrioAllocationSimpleData::RulePrio(
    int aIndex) const
{
    CheckArrayRange(aIndex);
    return fDataArray.at(aIndex);
}

void TvynxDataOrderOptionRulePrioAllocationSimpleData::Delete(int aIndex)
{
    CheckArrayRange(aIndex);
    fDataArray.removeAt(aIndex);
}

// Every record that is SameAs the given one is removed, not only the first.
void TvynxDataOrderOptionRulePrioAllocationSimpleData::Delete(const TvynxDataOrderOptionRulePrioAllocationRec& aRec)
{
    fDataArray.removeIf([&aRec](const TvynxDataOrderOptionRulePrioAllocationRec& r) { return r.SameAs(aRec); });
}

// Every record with that priority is removed, so duplicate priorities all go at once.
void TvynxDataOrderOptionRulePrioAllocationSimpleData::DeletePrio(int aPrio)
{
    fDataArray.removeIf([aPrio](const TvynxDataOrderOptionRulePrioAllocationRec& r) { return r.Prio == aPrio; });
}

bool TvynxDataOrderOptionRulePrioAllocationSimpleData::Contains(const TvynxDataOrderOptionRulePrioAllocationRec& aRec) const
{
    return std::any_of(fDataArray.begin(), fDataArray.end(),
                       [&aRec](const TvynxDataOrderOptionRulePrioAllocationRec& r) { return r.SameAs(aRec); });
}

bool TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioExists(int aPrio) const
{
    return IndexFromPrio(aPrio) >= 0;
}

// A linear search that returns the first index holding the priority, or -1.
int TvynxDataOrderOptionRulePrioAllocationSimpleData::IndexFromPrio(int aPrio) const
{
    for (int i = 0; i < Count(); ++i)
        if (fDataArray.at(i).Prio == aPrio)
            return i;
    return -1;
}

int TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioMin() const
{
    return PrioMinOf(PriosAsArray());
}

int TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioMax() const
{
    return PrioMaxOf(PriosAsArray());
}

QList<int> TvynxDataOrderOptionRulePrioAllocationSimpleData::PriosAsArray() const
{
    QList<int> result;
    for (const TvynxDataOrderOptionRulePrioAllocationRec& rec : fDataArray)
        result.append(rec.Prio);
    return result;
}

QStringList TvynxDataOrderOptionRulePrioAllocationSimpleData::RuleNamesAsArray() const
{
    QStringList result;
    for (int i = 0; i < Count(); ++i)
        result.append(GetRuleName(i));
    return result;
}

void TvynxDataOrderOptionRulePrioAllocationSimpleData::RuleNamesToStrings(TStringList& aStrings) const
{
    aStrings.Assign(RuleNamesAsArray());
}

// Example: priorities {3, 5} give a minimum of 3 and the free value 2; priorities {1, 2} have
// nothing free below 1, so the fallback climbs from 1 and returns 3.
int TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioMinFreeValue() const
{
    return PrioDecToFreeValue(PrioMin());
}

// On empty data PrioMax is 1, so this returns 2.
int TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioMaxFreeValue() const
{
    return PrioMax() + 1;
}

// The search walks down from aValue - 1 past taken priorities; if it reaches 0 it takes the lowest
// free value above 0 instead. Example: {1, 2, 4} with aValue 3 tries 2 and 1, both taken, then
// returns 3.
int TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioDecToFreeValue(int aValue) const
{
    int value = aValue - 1;
    while (value >= 1 && PrioExists(value))
        --value;
    return value >= 1 ? value : PrioIncToFreeValue(0);
}

// Negative inputs start from 1. Example: {2, 3} with aValue 1 tries 2 and 3 and returns 4.
int TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioIncToFreeValue(int aValue) const
{
    int value = std::max(aValue, 0) + 1;
    while (PrioExists(value))
        ++value;
    return value;
}

// The search first moves down to the next priority in use below aValue, then finds a free value
// below that one. Example: {1, 3, 5} with aValue 5 passes over the free 4 to the used 3, then
// returns 2.
int TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioDecItemToFreeValue(int aValue) const
{
    int value = aValue - 1;
    while (value > 0 && !PrioExists(value))
        --value;
    return PrioDecToFreeValue(value);
}

// The search moves up to the next priority in use above aValue (at most PrioMax), then finds a
// free value above it. Example: {1, 3, 5} with aValue 1 stops at 3 and returns 4; with aValue 5 it
// stops at 6 and returns 7.
int TvynxDataOrderOptionRulePrioAllocationSimpleData::PrioIncItemToFreeValue(int aValue) const
{
    const int highest = PrioMax();
    int value = aValue + 1;
    while (value <= highest && !PrioExists(value))
        ++value;
    return PrioIncToFreeValue(value);
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRulePrioList

TvynxDataOrderOptionRulePrioList::TvynxDataOrderOptionRulePrioList(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                   ModelXmlNode* aParent)
    : TVynxObjectListOf<TvynxDataOrderOptionRulePrio>(aRootvyn6Dataobject, aParent)
{
}

TvynxDataOrderOptionRulePrioList::~TvynxDataOrderOptionRulePrioList() = default;

// An object id is created only when there is a root; the new item is appended at the end.
TCustomVynxObject* TvynxDataOrderOptionRulePrioList::AddItem()
{
    return AppendItem(vynxCreate<TvynxDataOrderOptionRulePrio>(Rootvyn6Dataobject(), this,
                                                               Rootvyn6Dataobject() != nullptr));
}

TvynxDataOrderOptionRulePrio* TvynxDataOrderOptionRulePrioList::AddOrderOptionRulePrio()
{
    return static_cast<TvynxDataOrderOptionRulePrio*>(AddItem());
}

// No check for duplicates: the same priority or rule id may be added more than once.
TvynxDataOrderOptionRulePrio* TvynxDataOrderOptionRulePrioList::AddOrderOptionRulePrio(int aPrio, int aRuleId)
{
    TvynxDataOrderOptionRulePrio* reference = AddOrderOptionRulePrio();
    reference->SetPrio(aPrio);
    reference->SetRuleId(aRuleId);
    return reference;
}

// Only the priority and the rule id are taken from the record.
TvynxDataOrderOptionRulePrio* TvynxDataOrderOptionRulePrioList::AddOrderOptionRulePrio(
    const TvynxDataOrderOptionRulePrioAllocationRec& aRec)
{
    return AddOrderOptionRulePrio(aRec.Prio, aRec.RuleId);
}

// Returns the first item holding the rule id, or nullptr if none does.
TvynxDataOrderOptionRulePrio* TvynxDataOrderOptionRulePrioList::ObjectByRuleId(int aRuleId) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->RuleId() == aRuleId)
            return Items(i);
    return nullptr;
}

// Counts how many items refer to the rule id, so a result above 1 shows duplicates.
int TvynxDataOrderOptionRulePrioList::RuleIdCount(int aRuleId) const
{
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->RuleId() == aRuleId)
            ++count;
    return count;
}

int TvynxDataOrderOptionRulePrioList::PrioMin() const
{
    return PrioMinOf(PriosAsArray());
}

int TvynxDataOrderOptionRulePrioList::PrioMax() const
{
    return PrioMaxOf(PriosAsArray());
}

QList<int> TvynxDataOrderOptionRulePrioList::PriosAsArray() const
{
    QList<int> result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i)->Prio());
    return result;
}

QStringList TvynxDataOrderOptionRulePrioList::RuleNamesAsArray() const
{
    QStringList result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i)->RuleInternalDescription());
    return result;
}

void TvynxDataOrderOptionRulePrioList::RuleNamesToStrings(TStringList& aStrings) const
{
    aStrings.Assign(RuleNamesAsArray());
}

QList<TvynxDataOrderOptionRulePrioAllocationRec> TvynxDataOrderOptionRulePrioList::RulePrioAsArray() const
{
    QList<TvynxDataOrderOptionRulePrioAllocationRec> result;
    for (int i = 0; i < Count(); ++i)
        result.append(Items(i)->RulePrio());
    return result;
}

// A list directly under the order-option data holds the global rules, with no code. A list under
// an assignment takes the code of the coating or lens above it, and the coating is tested first.
// Any other parent gives false with attNone and an empty code.
bool TvynxDataOrderOptionRulePrioList::GetAllocationData(TvynxDataOrderOptionRulePrioRecAllocationEnum& aAllocation,
                                                         QString& aProductCode) const
{
    aAllocation = attNone;
    aProductCode.clear();
    if (dynamic_cast<const TvynxDataOrderOptionData*>(Parent()) != nullptr) {
        aAllocation = attGlobalRule;
        return true;
    }
    const auto* assignment = dynamic_cast<const TvynxDataOrderOptionAssignment*>(Parent());
    if (assignment == nullptr)
        return false;
    if (const auto* coating = dynamic_cast<const CoatingRecordView*>(assignment->Parent())) {
        aAllocation = attOption;
        aProductCode = coating->BeschichtungEdvCode1();
        return true;
    }
    if (const auto* lens = dynamic_cast<const LensRecordView*>(assignment->Parent())) {
        aAllocation = attLens;
        aProductCode = lens->GlasEdvCode1();
        return true;
    }
    return false;
}

void TvynxDataOrderOptionRulePrioList::FillSimpleData(TvynxDataOrderOptionRulePrioAllocationSimpleData& aData) const
{
    TvynxDataOrderOptionRulePrioRecAllocationEnum allocation = attNone;
    QString code;
    // The raise comes before aData is cleared, so on failure the caller's data stay as they were.
    if (!GetAllocationData(allocation, code))
        RaiseKvException(u"TvynxDataOrderOptionRulePrioList.FillSimpleData"_s, u"GetAllocationData fehlerhaft"_s);
    aData.Clear();
    for (int i = 0; i < Count(); ++i)
        aData.Add(Items(i)->Prio(), Items(i)->RuleId(), code, allocation);
}

// The data are made once but refilled on every call, so edits made to the returned object are lost
// at the next call unless written back first with SetFromSimpleData.
TvynxDataOrderOptionRulePrioAllocationSimpleData& TvynxDataOrderOptionRulePrioList::RulePrioSimpleData()
{
    if (!fLocalRulePrioSimpleData)
        fLocalRulePrioSimpleData =
            std::make_unique<TvynxDataOrderOptionRulePrioAllocationSimpleData>(Rootvyn6Dataobject());
    FillSimpleData(*fLocalRulePrioSimpleData);
    return *fLocalRulePrioSimpleData;
}

void TvynxDataOrderOptionRulePrioList::SetFromSimpleData(TvynxDataOrderOptionRulePrioAllocationSimpleData& aData)
{
    // The walk runs backwards so that Delete(i) never shifts an item not yet visited.
    for (int i = Count() - 1; i >= 0; --i) {
        const TvynxDataOrderOptionRulePrioAllocationRec rec = Items(i)->RulePrio();
        // An item whose record aData contains stays, and every equal record leaves aData; an item
        // without a match is deleted. What remains in aData is then added, so aData is consumed by
        // this call.
        if (aData.Contains(rec))
            aData.Delete(rec);
        else
            Delete(i);
    }
    for (int i = 0; i < aData.Count(); ++i)
        AddOrderOptionRulePrio(aData.RulePrio(i));
}

// Walks backwards and deletes every item whose rule id no longer resolves in the root's rule list.
void TvynxDataOrderOptionRulePrioList::RemoveUnvalidIds()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Rule() == nullptr)
            Delete(i);
}

void TvynxDataOrderOptionRulePrioList::FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    Q_UNUSED(aFehlerInfo);
}

// Clears the list first, then adds a reference to every item in list order.
void TvynxDataOrderOptionRulePrioList::FillOrderOptionRulePrioToSimpleList(
    TvynxDataOrderOptionRulePrioSimpleList& aList) const
{
    aList.Clear();
    AddItemsToOrderOptionRulePrioSimpleList(aList);
}

void TvynxDataOrderOptionRulePrioList::AddItemsToOrderOptionRulePrioSimpleList(
    TvynxDataOrderOptionRulePrioSimpleList& aList) const
{
    for (int i = 0; i < Count(); ++i)
        aList.Add(Items(i));
}

void TvynxDataOrderOptionRulePrioList::FillOrderOptionRulePrioToSimpleList(
    TvynxDataOrderOptionRulePrioSimpleList& aList, const TvynxOrderOptionsFeldTypSet& aUsedOptions) const
{
    aList.Clear();
    AddItemsToOrderOptionRulePrioSimpleList(aList, aUsedOptions);
}

void TvynxDataOrderOptionRulePrioList::AddItemsToOrderOptionRulePrioSimpleList(
    TvynxDataOrderOptionRulePrioSimpleList& aList, const TvynxOrderOptionsFeldTypSet& aUsedOptions) const
{
    // An item is taken only when its rule has a matching that uses at least one of the given
    // options; items with an unresolved rule are skipped.
    for (int i = 0; i < Count(); ++i) {
        const TvynxDataOrderOptionMatching* matching = Items(i)->Matching();
        if (matching != nullptr && matching->UsedOrderOptionsAsSet().Intersects(aUsedOptions))
            aList.Add(Items(i));
    }
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRulePrioSimpleList

void TvynxDataOrderOptionRulePrioSimpleList::SortByPrioInternalDescription()
{
    // Lower priorities come first, and equal priorities are ordered by the rule's internal
    // description; stable_sort keeps the order of items that are equal on both.
    std::stable_sort(fItems.begin(), fItems.end(),
                     [](const TvynxDataOrderOptionRulePrio* aA, const TvynxDataOrderOptionRulePrio* aB) {
                         if (aA->Prio() != aB->Prio())
                             return aA->Prio() < aB->Prio();
                         return CompareTextAscii(aA->RuleInternalDescription(), aB->RuleInternalDescription()) < 0;
                     });
}

void TvynxDataOrderOptionRulePrioSimpleList::RuleNamesToStrings(TStringList& aStrings) const
{
    // The rule names are gathered in the helper list and aStrings is then replaced by its content.
    const std::unique_ptr<TStringList> names = CreateSortedStringListIgnoreDup();
    for (const TvynxDataOrderOptionRulePrio* reference : fItems)
        names->Add(reference->RuleInternalDescription());
    aStrings.Assign(names->ToQStringList());
}

TvynxDataOrderOptionRulePrio* TvynxDataOrderOptionRulePrioSimpleList::GetMatchingOrderOptionRulePrio(
    const TvynxDataOrderOptionSetSimpleList& aOrderSets) const
{
    // The first item in the current order wins, so calling SortByPrioInternalDescription
    // beforehand makes the lowest priority take precedence; nullptr when no rule fits.
    for (TvynxDataOrderOptionRulePrio* reference : fItems)
        if (reference->MatchOrderOptionSetList(aOrderSets))
            return reference;
    return nullptr;
}
