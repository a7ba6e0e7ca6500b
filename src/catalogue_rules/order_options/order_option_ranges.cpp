#include "catalogue_rules/order_options/order_option_ranges.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/xml/xml_parser.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_xml.h"
#include "model/core/data_object.h"
#include "model/core/record_views.h"
#include "model/core/value_sets.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString kOldRm2RangeName = u"OldRM2Range"_s;

bool SameName(const QString& aA, const QString& aB)
{
    return aA.compare(aB, Qt::CaseInsensitive) == 0;
}

TvynxDataOrderOptionRangeList* RootRanges(const Tvyn6Dataobject* aRoot)
{
    return aRoot != nullptr ? aRoot->OrderOptionRanges() : nullptr;
}

// The range assignments of the root's lenses and coatings.
QList<TvynxDataOrderOptionRangeAssignment*> ProductRangeAssignments(const Tvyn6Dataobject* aRoot)
{
    QList<TvynxDataOrderOptionRangeAssignment*> result;
    for (const auto& products : {vynxOrderOptionLenses(aRoot), vynxOrderOptionCoatings(aRoot)})
        for (const OrderOptionProductView* product : products)
            if (TvynxDataOrderOptionRangeAssignment* assignment = product->OrderOptionRanges())
                result.append(assignment);
    return result;
}

} // namespace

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
    fNumValues->SetXmlTagname(u"NVL"_s);
    fNumValues->SetXmlSubTagName(u"NV"_s);
    fTextValues->SetXmlTagname(u"TVL"_s);
    fTextValues->SetXmlSubTagName(u"TV"_s);
}

TvynxDataOrderOptionRange::~TvynxDataOrderOptionRange() = default;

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

void TvynxDataOrderOptionRange::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                            const QString& aElement, const QString& aValue,
                                            const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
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
        fOrderOption = TvynxOrderOptionsFeldTyp::TypFromIndex(StrToIntOrZero(aValue));
    } else if (vynxSameTag(aElement, "RAN"_L1)) {
        fRangeName = aValue;
    } else if (vynxSameTag(aElement, "NVF"_L1)) {
        fNumValueFrom = StrToFloatAnySeparator(aValue);
        fValueKind = vkNumValue;
    } else if (vynxSameTag(aElement, "NVT"_L1)) {
        fNumValueTo = StrToFloatAnySeparator(aValue);
        fValueKind = vkNumValue;
    } else if (vynxSameTag(aElement, "NVS"_L1)) {
        fNumValueStep = StrToFloatAnySeparator(aValue);
        fValueKind = vkNumValue;
    } else if (vynxSameTag(aElement, "NVR"_L1)) {
        fNumValuesRecommendedNumValue = StrToFloatAnySeparator(aValue);
        fRecommendedUsed = true;
    } else if (vynxSameTag(aElement, "TVR"_L1)) {
        fTextValuesRecommendedTextValue = aValue;
        fRecommendedUsed = true;
    }
}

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
}

TvynxDataOrderOptionRangeList* TvynxDataOrderOptionRange::ParentOrderOptionRangeList() const
{
    return dynamic_cast<TvynxDataOrderOptionRangeList*>(Parent());
}

QString TvynxDataOrderOptionRange::CombinedRangeName() const
{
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

bool TvynxDataOrderOptionRange::MatchValues(TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom, double aTo,
                                            double aStep) const
{
    return aOrderOption == fOrderOption && SameValue(aFrom, fNumValueFrom) && SameValue(aTo, fNumValueTo)
           && SameValue(aStep, fNumValueStep);
}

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

TCustomVynxObject* TvynxDataOrderOptionRangeList::AddItem()
{
    return AppendItem(vynxCreate<TvynxDataOrderOptionRange>(Rootvyn6Dataobject(), this,
                                                            Rootvyn6Dataobject() != nullptr));
}

void TvynxDataOrderOptionRangeList::ClearData(bool InitData)
{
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
    const QList<TvynxDataOrderOptionRange*> sameOption = OrderOptionRangesAsArray(aOrderOption);
    for (const TvynxDataOrderOptionRange* range : sameOption)
        if (SameName(range->RangeName(), aName))
            RaiseKvException(routine, u"Rangename schon vorhanden: "_s + aName);
    for (const TvynxDataOrderOptionRange* range : sameOption)
        if (range->MatchValues(aOrderOption, aFrom, aTo, aStep))
            RaiseKvException(routine, u"Range bereits vorhanden"_s);
    TvynxDataOrderOptionRange* range = AddOrderOptionRange();
    range->SetOrderOption(aOrderOption);
    range->SetRangeName(aName);
    range->SetValueKind(vkNumValue);
    range->SetNumValueFrom(aFrom);
    range->SetNumValueTo(aTo);
    range->SetNumValueStep(aStep);
    return range;
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeList::GetOrAddOrderOptionRange(
    TvynxOrderOptionsFeldTypEnum aOrderOption, const QString& aPreferredName, double aFrom, double aTo, double aStep)
{
    if (TvynxDataOrderOptionRange* range = OrderOptionRangeByValue(aOrderOption, aFrom, aTo, aStep))
        return range;
    return AddOrderOptionRange(aOrderOption, NextFreeRangeName(aOrderOption, aPreferredName), aFrom, aTo, aStep);
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeList::OrderOptionRangeByValue(
    TvynxOrderOptionsFeldTypEnum aOrderOption, double aFrom, double aTo, double aStep) const
{
    return FirstItem([&](const TvynxDataOrderOptionRange& aRange) {
        return aRange.MatchValues(aOrderOption, aFrom, aTo, aStep);
    });
}

QList<TvynxDataOrderOptionRange*> TvynxDataOrderOptionRangeList::OrderOptionRangesAsArray(
    TvynxOrderOptionsFeldTypEnum aOrderOption) const
{
    if (aOrderOption == ooftNichtgefuellt)
        return {};
    return Filter([aOrderOption](const TvynxDataOrderOptionRange& aRange) { return aRange.OrderOption() == aOrderOption; });
}

QList<TvynxDataOrderOptionRange*> TvynxDataOrderOptionRangeList::OrderOptionRangesAsArray() const
{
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
    return OrderOptionRangeNamesToStringArray(aOrderOption).contains(aName, Qt::CaseInsensitive);
}

QString TvynxDataOrderOptionRangeList::NextFreeRangeName(TvynxOrderOptionsFeldTypEnum aOrderOption,
                                                         const QString& aDefaultName) const
{
    QSet<QString> taken;
    for (const QString& name : OrderOptionRangeNamesToStringArray(aOrderOption))
        taken.insert(name.toCaseFolded());
    return vynxNextFreeRangeName(aDefaultName,
                                 [&taken](const QString& aName) { return taken.contains(aName.toCaseFolded()); });
}

void TvynxDataOrderOptionRangeList::CheckOrderOptions()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->OrderOption() == ooftNichtgefuellt)
            Delete(i);
}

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
    const auto* range = static_cast<const TvynxDataOrderOptionRange*>(aItem);
    for (TvynxDataOrderOptionRangeAssignment* assignment : ProductRangeAssignments(Rootvyn6Dataobject()))
        assignment->KillOrderOptionRange(range);
}

// ---------------------------------------------------------------------------
// TvynxDataOrderOptionRangeListSimple

bool TvynxDataOrderOptionRangeListSimple::RangeNameExist(const QString& aName) const
{
    for (const TvynxDataOrderOptionRange* range : fItems)
        if (range != nullptr && SameName(range->RangeName(), aName))
            return true;
    return false;
}

QString TvynxDataOrderOptionRangeListSimple::NextFreeRangeName(const QString& aDefaultName) const
{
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
    fOrderOptionRanges->Clear();
}

bool TvynxDataOrderOptionRangeAssignment::IsLive(const TvynxDataOrderOptionRange* aRange) const
{
    const TvynxDataOrderOptionRangeList* ranges = RootRanges(Rootvyn6Dataobject());
    return aRange != nullptr && ranges != nullptr && ranges->FastContainsObject(aRange);
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeAssignment::OrderOptionRange(int aIndex) const
{
    if (aIndex < 0 || aIndex >= OrderOptionRangeCount())
        RaiseIndexOutOfRange(aIndex, u"TvynxDataOrderOptionRangeAssignment.OrderOptionRange"_s, u"aIndex"_s);
    TvynxDataOrderOptionRange* range = fOrderOptionRanges->Items(aIndex);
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
    if (const TvynxDataOrderOptionRange* present = OrderOptionRangeByOrderOption(aRange->OrderOption()))
        RemoveOrderOptionRange(present);
    fOrderOptionRanges->Add(aRange);
}

TvynxDataOrderOptionRange* TvynxDataOrderOptionRangeAssignment::AddOrderOptionRangeId(int aId)
{
    const TvynxDataOrderOptionRangeList* ranges = RootRanges(Rootvyn6Dataobject());
    TvynxDataOrderOptionRange* range = ranges != nullptr ? ranges->OrderOptionRangeById(aId) : nullptr;
    AddOrderOptionRange(range);
    return range;
}

void TvynxDataOrderOptionRangeAssignment::RemoveOrderOptionRange(const TvynxDataOrderOptionRange* aRange)
{
    for (int i = 0; i < OrderOptionRangeCount(); ++i) {
        if (fOrderOptionRanges->Items(i) == aRange) {
            fOrderOptionRanges->Delete(i);
            return;
        }
    }
}

bool TvynxDataOrderOptionRangeAssignment::ContainsOrderOptionRange(const TvynxDataOrderOptionRange* aRange) const
{
    return aRange != nullptr && fOrderOptionRanges->Contains(aRange);
}

void TvynxDataOrderOptionRangeAssignment::KillOrderOptionRange(const TvynxDataOrderOptionRange* aRange)
{
    for (int i = 0; i < OrderOptionRangeCount(); ++i)
        if (fOrderOptionRanges->Items(i) == aRange)
            fOrderOptionRanges->Put(i, nullptr);
}

void TvynxDataOrderOptionRangeAssignment::AssignReferences(const TCustomVynxObject& aSource)
{
    const auto* source = dynamic_cast<const TvynxDataOrderOptionRangeAssignment*>(&aSource);
    if (source == nullptr)
        return;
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
