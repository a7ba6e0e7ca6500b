/*
 * Keeps the catalogue's order-option ranges and the product references to them. Each range has an
 * order option, a name and one of three value kinds: a from/to/step range, a list of numbers or a
 * list of texts, with an optional recommended value, and each reads and writes itself as XML. The
 * range list owns the ranges and builds look-ups by value, by case-folded name and by next free
 * number only when they are first needed. Any change to a range's keys, or to the list's items,
 * drops those look-ups. Lenses and coatings hold assignments that point at ranges in the root's
 * list. When a range leaves that list its entries in every assignment are set to null, and
 * assignments skip any range that is no longer in the root's list.
 */
#include "catalogue_rules/order_options/order_option_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_xml.h"
#include "model/core/data_object.h"
#include "model/core/record_views.h"
#include "model/core/value_sets.h"

#include <QHash>
#include <QSet>

#ifdef LPL_CHECK_CACHES
#include "model/core/cache_check.h"
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Base name for ranges made from deprecated RM2 data in ReorgRM2DataToTJ9; when it is taken, a
// numbered variant such as OldRM2Range1 is used.
const QString kOldRm2RangeName = u"OldRM2Range"_s;

// The name comparison used throughout; the Lookups reproduce it by keying names by their
// case-folded text.
bool SameName(const QString& aA, const QString& aB)
{
    return aA.compare(aB, Qt::CaseInsensitive) == 0;
}

// With no root there is no list, and callers treat the null result as "no ranges".
TvynxDataOrderOptionRangeList* RootRanges(const Tvyn6Dataobject* aRoot)
{
    return aRoot != nullptr ? aRoot->OrderOptionRanges() : nullptr;
}

// Under LPL_CHECK_CACHES every answer of the list's look-ups is compared
// with the walk over the list that they save (model/core/cache_check.h).
template <class T, class Recompute>
void CheckLookup(const char* aLookup, const T& aAnswer, Recompute&& aRecompute)
{
#ifdef LPL_CHECK_CACHES
    CheckCacheHit(aLookup, aAnswer, std::forward<Recompute>(aRecompute));
#else
    Q_UNUSED(aLookup);
    Q_UNUSED(aAnswer);
    Q_UNUSED(aRecompute);
#endif
}

// The range assignments of the root's lenses and coatings.
QList<TvynxDataOrderOptionRangeAssignment*> ProductRangeAssignments(const Tvyn6Dataobject* aRoot)
{
    // A product without an assignment adds nothing to the result.
    QList<TvynxDataOrderOptionRangeAssignment*> result;
    for (const auto& products : {vynxOrderOptionLenses(aRoot), vynxOrderOptionCoatings(aRoot)})
        for (const OrderOptionProductView* product : products)
            if (TvynxDataOrderOptionRangeAssignment* assignment = product->OrderOptionRanges())
                result.append(assignment);
    return result;
}

} // namespace

// Tries the default name first, then the default with 1 to 10000 appended and no separator. For
// example, with "Std" and "Std1" taken the result is "Std2". When every candidate is taken it
// raises.
QString vynxNextFreeRangeName(const QString& aDefaultName, const std::function<bool(const QString&)>& aTaken)
{
    if (!aTaken(aDefaultName))
        return aDefaultName;
    for (int n = 1; n <= 10000; ++n) {
        const QString name = aDefaultName + QString::number(n);
        if (!aTaken(name))
            return name;
    }
    RaiseKvException(u"TvynxDataOrderOptionRangeListSimple.NextFreeRangeName"_s,
                     u"Kein freier Rangename vorhanden: a>10000"_s);
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRange

TvynxDataOrderOptionRange::TvynxDataOrderOptionRange(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                     bool CreateObjectId)
    : CatalogueIdMixin(aRootvyn6Dataobject, aParent, CreateObjectId, u"TvynxDataOrderOptionRange",
                       u"ParentOrderOptionRangeList"),
      fNumValues(vynxCreate<Tvyn6DataFloatValueDictionary>(aRootvyn6Dataobject, this,
                                                            aRootvyn6Dataobject != nullptr)),
      fTextValues(vynxCreate<Tvyn6DataStringDictionary>(aRootvyn6Dataobject, this, aRootvyn6Dataobject != nullptr))
{
    // xmlScanline tells the value kind from these start tags, so reading relies on these names
    // matching what was written.
    fNumValues->SetXmlTagname(u"NVL"_s);
    fNumValues->SetXmlSubTagName(u"NV"_s);
    fTextValues->SetXmlTagname(u"TVL"_s);
    fTextValues->SetXmlSubTagName(u"TV"_s);
}

TvynxDataOrderOptionRange::~TvynxDataOrderOptionRange() = default;

// Called by every setter of a key field (option, name, from, to, step) so the owning list rebuilds
// its look-ups. A range whose parent is not a range list has no look-ups to drop.
void TvynxDataOrderOptionRange::KeysChanged() const
{
    if (TvynxDataOrderOptionRangeList* list = ParentOrderOptionRangeList())
        list->RangeKeysChanged();
}

void TvynxDataOrderOptionRange::SetOrderOption(TvynxOrderOptionsFeldTypEnum aValue)
{
    fOrderOption = aValue;
    KeysChanged();
}

void TvynxDataOrderOptionRange::SetRangeName(const QString& aValue)
{
    fRangeName = aValue;
    KeysChanged();
}

void TvynxDataOrderOptionRange::SetNumValueFrom(double aValue)
{
    fNumValueFrom = aValue;
    KeysChanged();
}

void TvynxDataOrderOptionRange::SetNumValueTo(double aValue)
{
    fNumValueTo = aValue;
    KeysChanged();
}

void TvynxDataOrderOptionRange::SetNumValueStep(double aValue)
{
    fNumValueStep = aValue;
    KeysChanged();
}

// Writes ID, option index and name, then only the fields of the current value kind. The
// recommended value is written only when it is used: as TVR for text values, otherwise as NVR.
void TvynxDataOrderOptionRange::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    WriteXmlIntElement(aStream, u"ID"_s, Id(), false);
    WriteXmlIntElement(aStream, u"OO"_s, TvynxOrderOptionsFeldTyp::IndexFromTyp(fOrderOption), false);
    WriteXmlElement(aStream, u"RAN"_s, fRangeName, true, false);
    switch (fValueKind) {
    case vkNumValue:
        WriteXmlFloatElement(aStream, u"NVF"_s, fNumValueFrom, false);
        WriteXmlFloatElement(aStream, u"NVT"_s, fNumValueTo, false);
        WriteXmlFloatElement(aStream, u"NVS"_s, fNumValueStep, false);
        break;
    case vkNumValues:
        fNumValues->SaveToXmlStream(aStream);
        break;
    case vkTextValue:
        fTextValues->SaveToXmlStream(aStream);
        break;
    }
    if (!fRecommendedUsed)
        return;
    if (fValueKind == vkTextValue)
        WriteXmlElement(aStream, u"TVR"_s, fTextValuesRecommendedTextValue, true, false);
    else
        WriteXmlFloatElement(aStream, u"NVR"_s, fNumValuesRecommendedNumValue, false);
}

// Reading goes through the setters so the list's look-ups are dropped. An NVL or TVL start tag
// switches the value kind and hands the parser to that dictionary. Any of NVF, NVT or NVS switches
// the kind back to a from/to/step range. NVR and TVR set their fields directly and mark the
// recommended value as used.
void TvynxDataOrderOptionRange::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                            const QString& aElement, const QString& aValue,
                                            const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // Only plain start tags, without attributes, can open a child dictionary.
    if (PartType == ptStartTag && AttribName.isEmpty()) {
        if (vynxSameTag(aElement, fNumValues->xmlTagName()))
            fValueKind = vkNumValues;
        else if (vynxSameTag(aElement, fTextValues->xmlTagName()))
            fValueKind = vkTextValue;
        vynxHandParserToChild(Sender, PartType, aElement, AttribName, this, {fNumValues.get(), fTextValues.get()});
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    if (vynxSameTag(aElement, "ID"_L1)) {
        SetId(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "OO"_L1)) {
        SetOrderOption(TvynxOrderOptionsFeldTyp::TypFromIndex(StrToIntOrZero(aValue)));
    } else if (vynxSameTag(aElement, "RAN"_L1)) {
        SetRangeName(aValue);
    } else if (vynxSameTag(aElement, "NVF"_L1)) {
        SetNumValueFrom(StrToFloatAnySeparator(aValue));
        fValueKind = vkNumValue;
    } else if (vynxSameTag(aElement, "NVT"_L1)) {
        SetNumValueTo(StrToFloatAnySeparator(aValue));
        fValueKind = vkNumValue;
    } else if (vynxSameTag(aElement, "NVS"_L1)) {
        SetNumValueStep(StrToFloatAnySeparator(aValue));
        fValueKind = vkNumValue;
    } else if (vynxSameTag(aElement, "NVR"_L1)) {
        fNumValuesRecommendedNumValue = StrToFloatAnySeparator(aValue);
        fRecommendedUsed = true;
    } else if (vynxSameTag(aElement, "TVR"_L1)) {
        fTextValuesRecommendedTextValue = aValue;
        fRecommendedUsed = true;
    }
}

// Resets to an empty from/to/step range with no recommended value. KeysChanged comes last so the
// list drops look-ups that were keyed on the old values.
void TvynxDataOrderOptionRange::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fValueKind = vkNumValue;
    fNumValueFrom = 0;
    fNumValueTo = 0;
    fNumValueStep = 0;
    fRecommendedUsed = false;
    fNumValues->ClearData(InitData);
    fTextValues->ClearData(InitData);
    fNumValuesRecommendedNumValue = 0;
    fTextValuesRecommendedTextValue.clear();
    KeysChanged();
}

TvynxDataOrderOptionRangeList* TvynxDataOrderOptionRange::ParentOrderOptionRangeList() const
{
    // Null when there is no parent or the parent is not a range list.
    return dynamic_cast<TvynxDataOrderOptionRangeList*>(Parent());
}

QString TvynxDataOrderOptionRange::CombinedRangeName() const
{
    // The option's name, then " - ", then the range name.
    return TvynxOrderOptionsFeldTyp::TJ9NameFromTyp(fOrderOption, false) + u" - "_s + fRangeName;
}

QString TvynxDataOrderOptionRange::ValueKindStr() const
{
    switch (fValueKind) {
    case vkNumValue:
        return u"Range"_s;
    case vkNumValues:
        return u"Num-Values"_s;
    case vkTextValue:
        return u"Text-Values"_s;
    }
    RaiseUnhandledCaseItem(u"TvynxDataOrderOptionRange.ValueKindStr"_s, u"ValueKind"_s);
}

QString TvynxDataOrderOptionRange::ValueFromStr() const
{
    // Only the from/to/step kind has these values; the list kinds give an empty string, as do
    // ValueToStr and ValueStepStr.
    return fValueKind == vkNumValue ? FloatToDataText(false, fNumValueFrom) : QString();
}

QString TvynxDataOrderOptionRange::ValueToStr() const
{
    return fValueKind == vkNumValue ? FloatToDataText(false, fNumValueTo) : QString();
}

QString TvynxDataOrderOptionRange::ValueStepStr() const
{
    return fValueKind == vkNumValue ? FloatToDataText(false, fNumValueStep) : QString();
}

QString TvynxDataOrderOptionRange::ValueRecommendedStr() const
{
    if (!fRecommendedUsed)
        return QString();
    // Both numeric kinds keep their recommended value in the same number field.
    switch (fValueKind) {
    case vkNumValue:
    case vkNumValues:
        return FloatToDataText(false, fNumValuesRecommendedNumValue);
    case vkTextValue:
        return fTextValuesRecommendedTextValue;
    }
    RaiseUnhandledCaseItem(u"TvynxDataOrderOptionRange.ValueRecommendedStr"_s, u"ValueKind"_s);
}

QString TvynxDataOrderOptionRange::ValueListStr(const QString& aSeparator) const
{
    // The from/to/step kind has no value list and gives an empty string.
    switch (fValueKind) {
    case vkNumValues:
        return fNumValues->AsString(aSeparator);
    case vkTextValue:
        return fTextValues->AsString(aSeparator);
    case vkNumValue:
        break;
    }
    return QString();
}

// The option must be equal, while from, to and step are compared with SameValue's tolerance. The
// name and the value kind are not compared.
bool TvynxDataOrderOptionRange::MatchValues(TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom, double aTo,
                                            double aStep) const
{
    return aOrderOption == fOrderOption && SameValue(aFrom, fNumValueFrom) && SameValue(aTo, fNumValueTo)
           && SameValue(aStep, fNumValueStep);
}

// Walks only the lenses, not the coatings, and keeps those whose assignment holds this range.
void TvynxDataOrderOptionRange::FillLensList(QList<OrderOptionProductView*>& aList) const
{
    aList.clear();
    for (OrderOptionProductView* lens : vynxOrderOptionLenses(Rootvyn6Dataobject())) {
        const TvynxDataOrderOptionRangeAssignment* assignment = lens->OrderOptionRanges();
        if (assignment != nullptr && assignment->ContainsOrderOptionRange(this))
            aList.append(lens);
    }
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRangeList

// The look-ups of the list. Names are keyed by their case-folded text
// (equal keys <=> equal without regard to case, as SameName compares);
// values exactly, each key naming the first range in list order that has
// them. Values equal within SameValue's tolerance are found by walking the
// keys within the largest tolerance around each value. A range with a value
// that is not finite is left out: it equals no values.
struct TvynxDataOrderOptionRangeList::Lookups {
    // Ordered by option, then from, then to, then step, so FindByValue can narrow one field at a
    // time with lower_bound.
    struct ValueKey {
        int Option;
        double From;
        double To;
        double Step;
        bool operator<(const ValueKey& aOther) const
        {
            return std::tie(Option, From, To, Step)
                   < std::tie(aOther.Option, aOther.From, aOther.To, aOther.Step);
        }
    };
    // The list index of the first range with the key.
    std::map<ValueKey, int> ByValue;
    // Per option (ooftNichtgefuellt has none) the case-folded names.
    QHash<int, QSet<QString>> Names;
    // Per option and case-folded base name: every number below it has been
    // found taken (names are only added while the look-ups live).
    std::map<std::pair<int, QString>, int> NextNumber;

    // try_emplace keeps the index already stored for a key. Because ranges are added in index
    // order, ByValue keeps the first range per key. Ranges of ooftNichtgefuellt get no name entry.
    void Add(const TvynxDataOrderOptionRange& aRange, int aIndex)
    {
        const double from = aRange.NumValueFrom();
        const double to = aRange.NumValueTo();
        const double step = aRange.NumValueStep();
        if (std::isfinite(from) && std::isfinite(to) && std::isfinite(step))
            ByValue.try_emplace(ValueKey{int(aRange.OrderOption()), from, to, step}, aIndex);
        if (aRange.OrderOption() != ooftNichtgefuellt)
            Names[int(aRange.OrderOption())].insert(aRange.RangeName().toCaseFolded());
    }

    // aFoldedName must already be case-folded, because Names holds only folded text.
    bool NameTaken(TvynxOrderOptionsFeldTypEnum aOrderOption, const QString& aFoldedName) const
    {
        const auto it = Names.constFind(int(aOrderOption));
        return it != Names.cend() && it->contains(aFoldedName);
    }

    // The list index of the first range that MatchValues, -1 when none;
    // the keys visited are counted in aSteps.
    int FindByValue(TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom, double aTo, double aStep,
                    qint64& aSteps) const
    {
        // The call itself counts as one step, even when it returns early for a value that is not
        // finite.
        ++aSteps;
        if (!std::isfinite(aFrom) || !std::isfinite(aTo) || !std::isfinite(aStep))
            return -1;
        constexpr double kInf = std::numeric_limits<double>::infinity();
        // Twice the largest tolerance SameValue may grant around the value.
        const auto reach = [](double aValue) { return 2 * std::max(1e-12 * std::fabs(aValue), 1e-12); };
        const int option = int(aOrderOption);
        const double fromReach = reach(aFrom);
        const double toReach = reach(aTo);
        const double stepReach = reach(aStep);
        int first = INT_MAX;
        // Minus infinity for To and Step puts the start before every key whose From is at least
        // aFrom - fromReach within this option.
        auto it = ByValue.lower_bound({option, aFrom - fromReach, -kInf, -kInf});
        // Visits each distinct From up to aFrom + fromReach. For each one that SameValue accepts,
        // it narrows by To the same way, then by Step.
        while (it != ByValue.end() && it->first.Option == option && it->first.From <= aFrom + fromReach) {
            ++aSteps;
            const double from = it->first.From;
            if (SameValue(from, aFrom)) {
                auto jt = ByValue.lower_bound({option, from, aTo - toReach, -kInf});
                while (jt != ByValue.end() && jt->first.Option == option && jt->first.From == from
                       && jt->first.To <= aTo + toReach) {
                    ++aSteps;
                    const double to = jt->first.To;
                    if (SameValue(to, aTo)) {
                        for (auto kt = ByValue.lower_bound({option, from, to, aStep - stepReach});
                             kt != ByValue.end() && kt->first.Option == option && kt->first.From == from
                             && kt->first.To == to && kt->first.Step <= aStep + stepReach;
                             ++kt) {
                            ++aSteps;
                            if (SameValue(kt->first.Step, aStep))
                                first = std::min(first, kt->second);
                        }
                    }
                    // Skips the other keys with this From and To, whatever their Step, and moves
                    // to the next distinct To.
                    jt = ByValue.upper_bound({option, from, to, kInf});
                }
            }
            // Moves to the next distinct From within the option.
            it = ByValue.upper_bound({option, from, kInf, kInf});
        }
        // INT_MAX stays only when no key matched.
        return first == INT_MAX ? -1 : first;
    }
};

TvynxDataOrderOptionRangeList::TvynxDataOrderOptionRangeList(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                             ModelXmlNode* aParent)
    : CatalogueIdListOf<TvynxDataOrderOptionRange>(aRootvyn6Dataobject, aParent)
{
}

TvynxDataOrderOptionRangeList::~TvynxDataOrderOptionRangeList() = default;

void TvynxDataOrderOptionRangeList::RangeKeysChanged()
{
    // Drops all three look-ups, including the NextNumber progress; EnsureLookups rebuilds them on
    // the next query.
    fLookups.reset();
}

void TvynxDataOrderOptionRangeList::ItemsChanged()
{
    fLookups.reset();
}

int TvynxDataOrderOptionRangeList::ValueIndex(TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom, double aTo,
                                              double aStep) const
{
    // The keys visited are added to fLookupSteps.
    const int index = EnsureLookups().FindByValue(aOrderOption, aFrom, aTo, aStep, fLookupSteps);
    // The walk this look-up saves: the first index whose MatchValues holds, or -1.
    CheckLookup("order-option ranges by value", index, [&] {
        for (int i = 0; i < Count(); ++i)
            if (Items(i)->MatchValues(aOrderOption, aFrom, aTo, aStep))
                return i;
        return -1;
    });
    return index;
}

bool TvynxDataOrderOptionRangeList::NameTaken(TvynxOrderOptionsFeldTypEnum aOrderOption, const QString& aName) const
{
    // Folded here because the name look-up holds only folded names.
    const bool taken = EnsureLookups().NameTaken(aOrderOption, aName.toCaseFolded());
    CheckLookup("order-option range names", taken, [&] {
        for (const TvynxDataOrderOptionRange* range : OrderOptionRangesAsArray(aOrderOption))
            if (SameName(range->RangeName(), aName))
                return true;
        return false;
    });
    return taken;
}

TvynxDataOrderOptionRangeList::Lookups& TvynxDataOrderOptionRangeList::EnsureLookups() const
{
    // Built by adding every item in index order, which makes each ByValue entry the lowest index
    // for its key. The build counts one step per item.
    if (!fLookups) {
        auto lookups = std::make_unique<Lookups>();
        for (int i = 0; i < Count(); ++i)
            lookups->Add(*Items(i), i);
        fLookupSteps += Count();
        fLookups = std::move(lookups);
    }
    return *fLookups;
}

TCustomVynxObject* TvynxDataOrderOptionRangeList::AddItem()
{
    // The new range gets an object id only when the list has a root.
    return AppendItem(vynxCreate<TvynxDataOrderOptionRange>(Rootvyn6Dataobject(), this,
                                                            Rootvyn6Dataobject() != nullptr));
}

void TvynxDataOrderOptionRangeList::ClearData(bool InitData)
{
    // Before the items are cleared, each of them is set to null in every lens and coating
    // assignment, so no assignment keeps pointing at them.
    for (TvynxDataOrderOptionRangeAssignment* assignment : ProductRangeAssignments(Rootvyn6Dataobject()))
        for (int i = 0; i < Count(); ++i)
            assignment->KillOrderOptionRange(Items(i));
    CatalogueIdListOf<TvynxDataOrderOptionRange>::ClearData(InitData);
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeList::AddOrderOptionRange()
{
    return static_cast<TvynxDataOrderOptionRange*>(AddItem());
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeList::AddOrderOptionRange(TvynxOrderOptionsFeldTypEnum aOrderOption,
                                                                              const QString& aName, double aFrom,
                                                                              double aTo, double aStep)
{
    const QString routine = u"TvynxDataOrderOptionRangeList.AddOrderOptionRange"_s;
    // Ranges of "not filled" see no other ranges.
    if (aOrderOption != ooftNichtgefuellt) {
        // Raises on a name already used by this option, without regard to case, or on values that
        // match an existing range of the option within tolerance.
        if (NameTaken(aOrderOption, aName))
            RaiseKvException(routine, u"Rangename schon vorhanden: "_s + aName);
        if (ValueIndex(aOrderOption, aFrom, aTo, aStep) >= 0)
            RaiseKvException(routine, u"Range bereits vorhanden"_s);
    }
    // The look-ups stay through the additions below, which would drop them,
    // and take the new range.
    std::unique_ptr<Lookups> kept = std::move(fLookups);
    // Each setter below calls KeysChanged, which finds fLookups already empty. If there were no
    // look-ups before, none are built here.
    TvynxDataOrderOptionRange* range = AddOrderOptionRange();
    range->SetOrderOption(aOrderOption);
    range->SetRangeName(aName);
    range->SetValueKind(vkNumValue);
    range->SetNumValueFrom(aFrom);
    range->SetNumValueTo(aTo);
    range->SetNumValueStep(aStep);
    if (kept) {
        // The new range is the last item, so its index is Count() - 1.
        kept->Add(*range, Count() - 1);
        fLookups = std::move(kept);
    }
    return range;
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeList::GetOrAddOrderOptionRange(
    TvynxOrderOptionsFeldTypEnum aOrderOption, const QString& aPreferredName, double aFrom, double aTo, double aStep)
{
    // Any range with matching values is reused, whatever its name. For example, asking for "X"
    // with the values of an existing range "Y" returns "Y".
    if (TvynxDataOrderOptionRange* range = OrderOptionRangeByValue(aOrderOption, aFrom, aTo, aStep))
        return range;
    // The values were just found absent and the name is made free, so the duplicate checks in
    // AddOrderOptionRange pass.
    return AddOrderOptionRange(aOrderOption, NextFreeRangeName(aOrderOption, aPreferredName), aFrom, aTo, aStep);
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeList::OrderOptionRangeByValue(
    TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom, double aTo, double aStep) const
{
    // ValueIndex gives -1 when no range matches.
    return ItemByIndex(ValueIndex(aOrderOption, aFrom, aTo, aStep));
}

QList<TvynxDataOrderOptionRange*> TvynxDataOrderOptionRangeList::OrderOptionRangesAsArray(
    TvynxOrderOptionsFeldTypEnum aOrderOption) const
{
    // Ranges of ooftNichtgefuellt are never listed by option, matching the name look-up, which has
    // no entry for them.
    if (aOrderOption == ooftNichtgefuellt)
        return {};
    return Filter([aOrderOption](const TvynxDataOrderOptionRange& aRange) { return aRange.OrderOption() == aOrderOption; });
}

QList<TvynxDataOrderOptionRange*> TvynxDataOrderOptionRangeList::OrderOptionRangesAsArray() const
{
    // Every range, including those of ooftNichtgefuellt.
    return Filter([](const TvynxDataOrderOptionRange&) { return true; });
}

QStringList TvynxDataOrderOptionRangeList::OrderOptionRangeNamesToStringArray(
    TvynxOrderOptionsFeldTypEnum aOrderOption) const
{
    QStringList result;
    for (const TvynxDataOrderOptionRange* range : OrderOptionRangesAsArray(aOrderOption))
        result.append(range->RangeName());
    return result;
}

bool TvynxDataOrderOptionRangeList::RangeNameExist(TvynxOrderOptionsFeldTypEnum aOrderOption,
                                                   const QString& aName) const
{
    return NameTaken(aOrderOption, aName);
}

QString TvynxDataOrderOptionRangeList::NextFreeRangeName(TvynxOrderOptionsFeldTypEnum aOrderOption,
                                                         const QString& aDefaultName) const
{
    // vynxNextFreeRangeName's rule, the search going on from the number the
    // last search for the base name reached.
    Lookups& lookups = EnsureLookups();
    // Case folding leaves digits unchanged, so the folded base plus a number is the folded form of
    // the numbered name.
    const QString base = aDefaultName.toCaseFolded();
    if (!lookups.NameTaken(aOrderOption, base))
        return aDefaultName;
    // The counter lives as long as the look-ups, and names are only added while they live, so
    // numbers below it stay taken. For example, with Std, Std1 and Std2 taken, the result is Std3
    // and next stays 3. Once Std3 is added, the next search starts at 3 and returns Std4.
    int& next = lookups.NextNumber[{int(aOrderOption), base}];
    // Numbering starts at 1, as in vynxNextFreeRangeName.
    next = std::max(next, 1);
    ++fLookupSteps;
    while (next <= 10000 && lookups.NameTaken(aOrderOption, base + QString::number(next))) {
        ++next;
        ++fLookupSteps;
    }
    // Same limit and exception as vynxNextFreeRangeName.
    if (next > 10000)
        RaiseKvException(u"TvynxDataOrderOptionRangeListSimple.NextFreeRangeName"_s,
                         u"Kein freier Rangename vorhanden: a>10000"_s);
    // The returned name keeps the caller's case; only the look-up keys are folded.
    const QString name = aDefaultName + QString::number(next);
    CheckLookup("order-option range free names", name, [&] {
        return vynxNextFreeRangeName(aDefaultName, [&](const QString& aName) {
            const QList<TvynxDataOrderOptionRange*> ranges = OrderOptionRangesAsArray(aOrderOption);
            return std::any_of(ranges.begin(), ranges.end(), [&](const TvynxDataOrderOptionRange* aRange) {
                return SameName(aRange->RangeName(), aName);
            });
        });
    });
    return name;
}

void TvynxDataOrderOptionRangeList::CheckOrderOptions()
{
    // Walks backwards so deleting item i does not shift the items still to be visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->OrderOption() == ooftNichtgefuellt)
            Delete(i);
}

// For each lens and coating that has both deprecated RM2 data and an assignment, every option
// whose deprecated range is in use gets a matching range assigned. An existing range with the same
// values is reused; otherwise a new one is made under an OldRM2Range-based name. The product's
// deprecated ranges are then cleared. Products lacking either keep their deprecated data.
void TvynxDataOrderOptionRangeList::ReorgRM2DataToTJ9()
{
    for (const auto& products : {vynxOrderOptionLenses(Rootvyn6Dataobject()),
                                 vynxOrderOptionCoatings(Rootvyn6Dataobject())}) {
        for (const OrderOptionProductView* product : products) {
            DeprecatedOrderOptionRangeView* deprecated = product->OrderOptionsRangeRm2Deprecated();
            TvynxDataOrderOptionRangeAssignment* assignment = product->OrderOptionRanges();
            if (deprecated == nullptr || assignment == nullptr)
                continue;
            for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
                const auto option = static_cast<TvynxOrderOptionsFeldTypEnum>(i);
                if (!deprecated->GetUseRange(option))
                    continue;
                // The assignment replaces any range it already holds for this option.
                assignment->AddOrderOptionRange(GetOrAddOrderOptionRange(
                    option, kOldRm2RangeName, deprecated->GetMinValue(option), deprecated->GetMaxValue(option),
                    deprecated->GetStufeValue(option)));
            }
            deprecated->ClearDeprecatedRanges();
        }
    }
}

void TvynxDataOrderOptionRangeList::ItemRemoved(TCustomVynxObject* aItem)
{
    // Entries are set to null rather than deleted, so each assignment keeps its count and indices.
    const auto* range = static_cast<const TvynxDataOrderOptionRange*>(aItem);
    for (TvynxDataOrderOptionRangeAssignment* assignment : ProductRangeAssignments(Rootvyn6Dataobject()))
        assignment->KillOrderOptionRange(range);
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRangeListSimple

bool TvynxDataOrderOptionRangeListSimple::RangeNameExist(const QString& aName) const
{
    // Null entries, left by KillOrderOptionRange, are skipped.
    for (const TvynxDataOrderOptionRange* range : fItems)
        if (range != nullptr && SameName(range->RangeName(), aName))
            return true;
    return false;
}

QString TvynxDataOrderOptionRangeListSimple::NextFreeRangeName(const QString& aDefaultName) const
{
    // Each candidate name costs a full walk over the items.
    return vynxNextFreeRangeName(aDefaultName, [this](const QString& aName) { return RangeNameExist(aName); });
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRangeAssignment

TvynxDataOrderOptionRangeAssignment::TvynxDataOrderOptionRangeAssignment(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                                         ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fOrderOptionRanges(std::make_unique<TvynxDataOrderOptionRangeListSimple>())
{
}

TvynxDataOrderOptionRangeAssignment::~TvynxDataOrderOptionRangeAssignment() = default;

void TvynxDataOrderOptionRangeAssignment::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Empties the list of references.
    fOrderOptionRanges->Clear();
}

// A range is live only when it is in this root's range list. Null entries and ranges of other
// roots are not live.
bool TvynxDataOrderOptionRangeAssignment::IsLive(const TvynxDataOrderOptionRange* aRange) const
{
    const TvynxDataOrderOptionRangeList* ranges = RootRanges(Rootvyn6Dataobject());
    return aRange != nullptr && ranges != nullptr && ranges->FastContainsObject(aRange);
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeAssignment::OrderOptionRange(int aIndex) const
{
    // Indices count dead and null entries too; an index outside 0 to count - 1 raises.
    if (aIndex < 0 || aIndex >= OrderOptionRangeCount())
        RaiseIndexOutOfRange(aIndex, u"TvynxDataOrderOptionRangeAssignment.OrderOptionRange"_s, u"aIndex"_s);
    TvynxDataOrderOptionRange* range = fOrderOptionRanges->Items(aIndex);
    // A dead entry gives null instead of raising, so callers must check for null.
    return IsLive(range) ? range : nullptr;
}

QList<TvynxDataOrderOptionRange*> TvynxDataOrderOptionRangeAssignment::OrderOptionRangesToArray() const
{
    QList<TvynxDataOrderOptionRange*> result;
    for (int i = 0; i < OrderOptionRangeCount(); ++i)
        if (TvynxDataOrderOptionRange* range = OrderOptionRange(i))
            result.append(range);
    return result;
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeAssignment::OrderOptionRangeByOrderOption(
    TvynxOrderOptionsFeldTypEnum aOrderOption) const
{
    // Searches from the end, so the most recently added live range of the option is found.
    for (int i = OrderOptionRangeCount() - 1; i >= 0; --i) {
        TvynxDataOrderOptionRange* range = OrderOptionRange(i);
        if (range != nullptr && range->OrderOption() == aOrderOption)
            return range;
    }
    return nullptr;
}

QString TvynxDataOrderOptionRangeAssignment::OrderOptionRangeNameByOrderOption(
    TvynxOrderOptionsFeldTypEnum aOrderOption) const
{
    const TvynxDataOrderOptionRange* range = OrderOptionRangeByOrderOption(aOrderOption);
    return range != nullptr ? range->RangeName() : QString();
}

void TvynxDataOrderOptionRangeAssignment::AddOrderOptionRange(TvynxDataOrderOptionRange* aRange)
{
    if (aRange == nullptr)
        return;
    // Keeps at most one live range per option: the one already held for the new range's option is
    // removed before the new one is appended.
    if (const TvynxDataOrderOptionRange* present = OrderOptionRangeByOrderOption(aRange->OrderOption()))
        RemoveOrderOptionRange(present);
    fOrderOptionRanges->Add(aRange);
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeAssignment::AddOrderOptionRangeId(int aId)
{
    const TvynxDataOrderOptionRangeList* ranges = RootRanges(Rootvyn6Dataobject());
    // An unknown id or a missing root list gives null, which adds nothing and is returned.
    TvynxDataOrderOptionRange* range = ranges != nullptr ? ranges->OrderOptionRangeById(aId) : nullptr;
    AddOrderOptionRange(range);
    return range;
}

void TvynxDataOrderOptionRangeAssignment::RemoveOrderOptionRange(const TvynxDataOrderOptionRange* aRange)
{
    // Removes only the first entry holding this pointer.
    for (int i = 0; i < OrderOptionRangeCount(); ++i) {
        if (fOrderOptionRanges->Items(i) == aRange) {
            fOrderOptionRanges->Delete(i);
            return;
        }
    }
}

bool TvynxDataOrderOptionRangeAssignment::ContainsOrderOptionRange(const TvynxDataOrderOptionRange* aRange) const
{
    // Checks only whether the pointer is held, not whether the range is live.
    return aRange != nullptr && fOrderOptionRanges->Contains(aRange);
}

void TvynxDataOrderOptionRangeAssignment::KillOrderOptionRange(const TvynxDataOrderOptionRange* aRange)
{
    // Every slot holding the range becomes null, while the count and the other entries stay as
    // they are.
    for (int i = 0; i < OrderOptionRangeCount(); ++i)
        if (fOrderOptionRanges->Items(i) == aRange)
            fOrderOptionRanges->Put(i, nullptr);
}

void TvynxDataOrderOptionRangeAssignment::AssignReferences(const TCustomVynxObject& aSource)
{
    // A source of another type is ignored.
    const auto* source = dynamic_cast<const TvynxDataOrderOptionRangeAssignment*>(&aSource);
    if (source == nullptr)
        return;
    // Within the same root the source's ranges are shared. Across roots each one is replaced by
    // this root's range of the same option and name, compared without regard to case. Only the
    // source's live ranges are copied, and a null range is not added.
    const bool sameRoot = source->Rootvyn6Dataobject() == Rootvyn6Dataobject();
    const TvynxDataOrderOptionRangeList* ranges = RootRanges(Rootvyn6Dataobject());
    for (TvynxDataOrderOptionRange* range : source->OrderOptionRangesToArray()) {
        if (sameRoot) {
            AddOrderOptionRange(range);
        } else if (ranges != nullptr) {
            // The range of the same option and name in this root.
            AddOrderOptionRange(ranges->FirstItem([range](const TvynxDataOrderOptionRange& aOwn) {
                return aOwn.OrderOption() == range->OrderOption() && SameName(aOwn.RangeName(), range->RangeName());
            }));
        }
    }
}
