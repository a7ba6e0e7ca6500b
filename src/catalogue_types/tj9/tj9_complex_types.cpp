// Clearing, emptiness, equality and list operations of the TJ9 complex
// records. Their XML form is in tj9_complex_types_xml.cpp.

#include "catalogue_types/tj9/tj9_complex_types.h"

#include "base/exceptions.h"
#include "base/string_list.h"

#include <algorithm>
#include <cmath>

namespace {

// Equal as multisets: same size, and every member of aA matched by a distinct
// equal member of aB. Both lists are walked from their last member.
template <class T>
bool SameMembersAnyOrder(const std::vector<T>& aA, const std::vector<T>& aB)
{
    if (aA.size() != aB.size())
        return false;
    // Marks each member of aB once it has been matched, so repeated members must be matched by
    // distinct partners. Example: aA {X, X} and aB {X, Y}. The last X of aA takes aB[0]. The first
    // X then finds aB[1] unequal and aB[0] already used, so the result is false. The two nested
    // walks take time proportional to the product of the sizes.
    std::vector<bool> lMatched(aB.size(), false);
    for (auto i = aA.size(); i-- > 0;) {
        bool lFound = false;
        for (auto j = aB.size(); j-- > 0;) {
            if (!lMatched[j] && aA[i] == aB[j]) {
                lMatched[j] = true;
                lFound = true;
                break;
            }
        }
        if (!lFound)
            return false;
    }
    return true;
}

void CheckListIndex(int aIndex, std::size_t aCount, const QString& aRoutine)
{
    // The allowed range is 0 to count - 1, so on an empty list the upper bound is -1 and every
    // index falls outside it; aRoutine names the caller in the raised error.
    CheckIndexInRange(aIndex, 0, int(aCount) - 1, aRoutine);
}

} // namespace

bool Tj9IsZero(double aValue)
{
    // fabs of NaN compares false, so NaN is never zero, while -0.0 and values such as 1e-13 are;
    // 2e-12 is not.
    return std::fabs(aValue) <= 1e-12;
}

// ---- ranges -----------------------------------------------------------------

bool TB2BCatalogMaxMeridianRange::IsOwnTag(const QString& aElement)
{
    // The comparison ignores case, so the reader of this range also ends at a differently cased
    // end tag of its own name.
    return SameTextAscii(aElement, XmlTagName());
}

bool TB2BCatalogCylinderRange::IsOwnTag(const QString& aElement)
{
    return SameTextAscii(aElement, XmlTagName());
}

bool TB2BCatalogAdditionRange::IsOwnTag(const QString& aElement)
{
    // One type serves both the addition and the degression element, so a reader of either one ends
    // at the end tag of either name.
    return SameTextAscii(aElement, XmlTagNameAddition())
           || SameTextAscii(aElement, XmlTagNameDegression());
}

bool TB2BCatalogPrism::IsOwnTag(const QString& aElement)
{
    return SameTextAscii(aElement, XmlTagName());
}

void TB2BCatalogCylinderPartRange::Clear()
{
    // Only the null markers are set here; IsEmpty and equality look at the values alone.
    fromValue.SetIsNull(true);
    toValue.SetIsNull(true);
}

// ---- refractions ------------------------------------------------------------

void TB2BCatalogRefraction::Clear()
{
    // Degression is cleared like addition because both are the same range type.
    maxMeridian.Clear();
    cylinder.Clear();
    cylinderPart.Clear();
    addition.Clear();
    degression.Clear();
}

bool operator==(const TB2BCatalogRefraction& aA, const TB2BCatalogRefraction& aB)
{
    return aA.maxMeridian == aB.maxMeridian && aA.cylinder == aB.cylinder
           && aA.cylinderPart == aB.cylinderPart && aA.addition == aB.addition
           && aA.degression == aB.degression;
}

void TB2BCatalogRefractionSteps::Clear()
{
    // SetAddition empties the marker and SetDegression then sets it to "x", so this order leaves a
    // cleared record with the degression step in use; swapping the two calls would leave the
    // marker empty.
    sphere = rs0250;
    cylinder = rs0250;
    SetAddition(rs0250);
    SetDegression(rs0250);
}

bool TB2BCatalogRefractionSteps::IsEmpty() const
{
    // Reads the stored steps directly, so the marker set by Clear or by the setters has no effect
    // on emptiness.
    return sphere == rs0250 && cylinder == rs0250 && Faddition == rs0250 && Fdegression == rs0250;
}

void TB2BCatalogRefractionSteps::SetAddition(TB2BCatalogRefractionStepEnum aStep)
{
    Faddition = aStep;
    // Whichever of SetAddition and SetDegression runs last decides which of the two steps the
    // writer emits.
    fUseDegression.clear();
}

void TB2BCatalogRefractionSteps::SetDegression(TB2BCatalogRefractionStepEnum aStep)
{
    Fdegression = aStep;
    fUseDegression = QStringLiteral("x");
}

void TB2BCatalogRefractions::Clear()
{
    // Drops every refraction and resets the steps to their cleared state.
    fdata.clear();
    steps.Clear();
}

const TB2BCatalogRefraction& TB2BCatalogRefractions::Getrefraction(int aIndex) const
{
    CheckListIndex(aIndex, fdata.size(), QStringLiteral("TB2BCatalogRefractions.Getrefraction"));
    // The returned reference stays valid only until the next Add, because push_back may reallocate
    // the vector.
    return fdata[std::size_t(aIndex)];
}

int TB2BCatalogRefractions::Add(const TB2BCatalogRefraction& aRefraction)
{
    // Duplicates are not checked, so an equal refraction is appended again.
    fdata.push_back(aRefraction);
    return Count() - 1;
}

int TB2BCatalogRefractions::IndexFromRefraction(const TB2BCatalogRefraction& aRefraction) const
{
    for (int i = 0; i < Count(); ++i) {
        // Uses the tolerant equality of the ranges, so a refraction whose limits are nearly equal
        // is also found.
        if (fdata[std::size_t(i)] == aRefraction)
            return i;
    }
    return -1;
}

bool operator==(const TB2BCatalogRefractions& aA, const TB2BCatalogRefractions& aB)
{
    // Only the refractions are compared; the steps play no part.
    return SameMembersAnyOrder(aA.fdata, aB.fdata);
}

// ---- decentration, diameters, validity --------------------------------------

TB2BCatalogInUpRangeDecentration::TB2BCatalogInUpRangeDecentration(double aInMin, double aInMax,
                                                                   double aUpMin, double aUpMax,
                                                                   double aMaxRadius)
    : MaxRadius(aMaxRadius)
{
    // The ranges are set directly, with no check that min is at most max.
    inValue.ValueMin = aInMin;
    inValue.ValueMax = aInMax;
    upValue.ValueMin = aUpMin;
    upValue.ValueMax = aUpMax;
}

void TB2BCatalogInUpRangeDecentration::Clear()
{
    inValue.Clear();
    upValue.Clear();
    MaxRadius = 0.0;
}

bool TB2BCatalogInUpRangeDecentration::IsEmpty() const
{
    // MaxRadius is compared exactly, while the two ranges use the 1e-12 tolerance.
    return inValue.IsEmpty() && upValue.IsEmpty() && MaxRadius == 0.0;
}

void TB2BCatalogDiameter::SetPhysical(quint8 aValue)
{
    // Any setter, even one called with 0 or false, marks the diameter as set, so IsEmpty turns
    // false.
    fphysical = aValue;
    fIsNull = false;
}

void TB2BCatalogDiameter::SetOptical(quint8 aValue)
{
    foptical = aValue;
    fIsNull = false;
}

void TB2BCatalogDiameter::SetElliptic(bool aValue)
{
    felliptic = aValue;
    fIsNull = false;
}

bool TB2BCatalogDatePeriod::IsEmpty() const
{
    // A period counts as empty only when both dates are below 1; one set date makes it non-empty.
    return IsNullDate(startValue) && IsNullDate(EndValue);
}

bool operator==(const TB2BCatalogDatePeriod& aA, const TB2BCatalogDatePeriod& aB)
{
    // TDateTime counts days, so multiplying by 86400000 gives milliseconds, which are rounded to
    // the nearest one before comparing. Example: 0.5 gives 43200000.
    const auto lMilliseconds = [](TDateTime aValue) { return std::llround(aValue * 86400000.0); };
    return lMilliseconds(aA.startValue) == lMilliseconds(aB.startValue)
           && lMilliseconds(aA.EndValue) == lMilliseconds(aB.EndValue);
}

// ---- lens range -------------------------------------------------------------

void TB2BCatalogLensRange::Clear()
{
    diameter.Clear();
    minDiameter.Clear();
    decentration.Clear();
    valid.Clear();
    refractions.Clear();
    prism.Clear();
    stockLens = false;
    // The delivery duration is reset here but is left out of equality.
    AttribStockLensdeliveryDuration = 0.0;
    discountable = false;
    order.Clear();
}

bool operator==(const TB2BCatalogLensRange& aA, const TB2BCatalogLensRange& aB)
{
    // Leaves out AttribStockLensdeliveryDuration; the refractions comparison also ignores their
    // steps.
    return aA.diameter == aB.diameter && aA.minDiameter == aB.minDiameter
           && aA.decentration == aB.decentration && aA.valid == aB.valid
           && aA.refractions == aB.refractions && aA.prism == aB.prism
           && aA.stockLens == aB.stockLens && aA.discountable == aB.discountable
           && aA.order == aB.order;
}

// ---- power ranges -----------------------------------------------------------

void TB2BCatalogPowerRange::Clear()
{
    // Each use flag is reset together with the part it guards.
    useDiameter = false;
    diameter.Clear();
    useMinDiameter = false;
    minDiameter.Clear();
    UseMaxMeridian = false;
    maxMeridian.Clear();
    UseCylinder = false;
    cylinder.Clear();
    UseCylinderPart = false;
    cylinderPart.Clear();
    UseAddition = false;
    addition.Clear();
    UsePrism = false;
    prism.Clear();
}

bool operator==(const TB2BCatalogPowerRange& aA, const TB2BCatalogPowerRange& aB)
{
    // The use flags are not compared, so two ranges that differ only in which parts are in use are
    // equal.
    return aA.diameter == aB.diameter && aA.minDiameter.physical == aB.minDiameter.physical
           && aA.maxMeridian == aB.maxMeridian && aA.cylinder == aB.cylinder
           && aA.cylinderPart == aB.cylinderPart && aA.addition == aB.addition
           && aA.prism == aB.prism;
}

TB2BCatalogPowerRange TB2BCatalogPowerRanges::GetpowerRange(int aIndex) const
{
    CheckListIndex(aIndex, fdata.size(), QStringLiteral("TB2BCatalogPowerRanges.GetpowerRange"));
    // Returns a copy, unlike the other lists here, which return a const reference.
    return fdata[std::size_t(aIndex)];
}

int TB2BCatalogPowerRanges::Add(const TB2BCatalogPowerRange& aPowerRange)
{
    // No duplicate check is made; equal power ranges may repeat.
    fdata.push_back(aPowerRange);
    return Count() - 1;
}

int TB2BCatalogPowerRanges::Add()
{
    // The default constructor calls Clear, so the appended range has every use flag off.
    return Add(TB2BCatalogPowerRange());
}

bool operator==(const TB2BCatalogPowerRanges& aA, const TB2BCatalogPowerRanges& aB)
{
    return SameMembersAnyOrder(aA.fdata, aB.fdata);
}

// ---- code lists -------------------------------------------------------------

template <class TTraits>
const TB2BCatalogCode& CatalogCodeListBase<TTraits>::GetCode(int aIndex) const
{
    // The traits supply the routine name used in the out-of-range error.
    CheckListIndex(aIndex, fdata.size(), TTraits::GetRoutine());
    return fdata[std::size_t(aIndex)];
}

template <class TTraits>
int CatalogCodeListBase<TTraits>::Add(const TB2BCatalogCode& aCode)
{
    // An existing code that matches ignoring case blocks the add. Example: with "AB" present,
    // adding "ab" returns -1 and leaves the list unchanged.
    for (const TB2BCatalogCode& lCode : fdata) {
        if (SameTextAscii(lCode.Value(), aCode.Value()))
            return -1;
    }
    fdata.push_back(aCode);
    return Count() - 1;
}

template <class TTraits>
QStringList CatalogCodeListBase<TTraits>::AsStringArray() const
{
    QStringList lResult;
    lResult.reserve(Count());
    for (const TB2BCatalogCode& lCode : fdata)
        lResult.append(lCode.Value());
    return lResult;
}

template <class TTraits>
void CatalogCodeListBase<TTraits>::SetAsStringArray(const QStringList& aTexts)
{
    // The list is emptied first; a text that repeats an earlier one, ignoring case, is dropped
    // silently by Add.
    fdata.clear();
    for (const QString& lText : aTexts) {
        TB2BCatalogCode lCode;
        lCode.SetValue(lText);
        Add(lCode);
    }
}

template <class TTraits>
void CatalogCodeListBase<TTraits>::FillStrings(TStringList& aStrings) const
{
    // The guard brackets the clear and the adds as one update of aStrings.
    StringListUpdateGuard lGuard(aStrings);
    aStrings.Clear();
    for (const TB2BCatalogCode& lCode : fdata)
        aStrings.Add(lCode.Value());
}

template <class TTraits>
bool CatalogCodeListBase<TTraits>::SameCodes(const CatalogCodeListBase& aA,
                                                 const CatalogCodeListBase& aB)
{
    // Each list holds no duplicates ignoring case, so sorting both lists and comparing them
    // pairwise decides equality. Example: {"B", "a"} and {"A", "b"} sort to {"a", "B"} and {"A",
    // "b"}, which match pair by pair.
    if (aA.fdata.size() != aB.fdata.size())
        return false;
    const auto lSorted = [](const CatalogCodeListBase& aList) {
        QStringList lTexts = aList.AsStringArray();
        std::sort(lTexts.begin(), lTexts.end(), [](const QString& aX, const QString& aY) {
            return CompareTextAscii(aX, aY) < 0;
        });
        return lTexts;
    };
    const QStringList lA = lSorted(aA);
    const QStringList lB = lSorted(aB);
    for (qsizetype i = 0; i < lA.size(); ++i) {
        if (!SameTextAscii(lA[i], lB[i]))
            return false;
    }
    return true;
}

// The member templates are defined in this file, so both code-list kinds are instantiated here for
// use elsewhere.
template class CatalogCodeListBase<LensCodesTraits>;
template class CatalogCodeListBase<OptionCodesTraits>;

bool TB2BCatalogLensCodes::LensCodesToStrings(TStringList& aStrings) const
{
    FillStrings(aStrings);
    // Always reports success.
    return true;
}

void TB2BCatalogOptionCodes::OptionCodesToStrings(TStringList& aStrings) const
{
    FillStrings(aStrings);
}

// ---- material property ids --------------------------------------------------

qint32 TB2BCatalogMaterialPropertyIds::GetmaterialPropertyId(int aIndex) const
{
    CheckListIndex(aIndex, fdata.size(),
                   QStringLiteral("TB2BCatalogMaterialPropertyIds.GetmaterialPropertyId"));
    return fdata[std::size_t(aIndex)];
}

void TB2BCatalogMaterialPropertyIds::AddId(qint32 aId)
{
    // A linear search keeps the ids unique; an id already present is ignored.
    if (std::find(fdata.begin(), fdata.end(), aId) == fdata.end())
        fdata.push_back(aId);
}

QList<qint32> TB2BCatalogMaterialPropertyIds::AsIntegerArray() const
{
    return QList<qint32>(fdata.begin(), fdata.end());
}

void TB2BCatalogMaterialPropertyIds::SetAsIntegerArray(const QList<qint32>& aIds)
{
    // Duplicates in the input collapse, keeping first positions: {3, 1, 3} becomes {3, 1}.
    fdata.clear();
    for (qint32 lId : aIds)
        AddId(lId);
}

bool operator==(const TB2BCatalogMaterialPropertyIds& aA, const TB2BCatalogMaterialPropertyIds& aB)
{
    if (aA.fdata.size() != aB.fdata.size())
        return false;
    // Because ids are unique within a list, equal sizes plus equal sorted copies mean the same set
    // of ids.
    std::vector<qint32> lA = aA.fdata;
    std::vector<qint32> lB = aB.fdata;
    std::sort(lA.begin(), lA.end());
    std::sort(lB.begin(), lB.end());
    return lA == lB;
}

// ---- prices -----------------------------------------------------------------

const TB2BCatalogPricesItemRec& TB2BCatalogPrices::Getprice(int aIndex) const
{
    CheckListIndex(aIndex, fdata.size(), QStringLiteral("TB2BCatalogPrices.Getprice"));
    return fdata[std::size_t(aIndex)];
}

void TB2BCatalogPrices::Setprice(int aIndex, const TB2BCatalogPricesItemRec& aItem)
{
    CheckListIndex(aIndex, fdata.size(), QStringLiteral("TB2BCatalogPrices.Setprice"));
    // Replaces the item without the duplicate check that Add makes.
    fdata[std::size_t(aIndex)] = aItem;
}

int TB2BCatalogPrices::Add(const TB2BCatalogPricesItemRec& aItem)
{
    // When an equal item is present, its index is returned and nothing is appended.
    const int lIndex = IndexFromPricesItemRec(aItem);
    if (lIndex >= 0)
        return lIndex;
    fdata.push_back(aItem);
    return Count() - 1;
}

int TB2BCatalogPrices::IndexFromPricesItemRec(const TB2BCatalogPricesItemRec& aItem) const
{
    for (int i = 0; i < Count(); ++i) {
        // The price is compared with tolerance and the field id exactly.
        if (fdata[std::size_t(i)] == aItem)
            return i;
    }
    return -1;
}

int TB2BCatalogPrices::IndexFromPriceFieldId(qint32 aPriceFieldId) const
{
    for (int i = 0; i < Count(); ++i) {
        if (fdata[std::size_t(i)].AttribPriceFieldId == aPriceFieldId)
            return i;
    }
    return -1;
}

int TB2BCatalogPrices::SetPriceValue(qint32 aPriceFieldId, double aPrice)
{
    // Example: with items {(10, field 1)}, SetPriceValue(1, 12) overwrites index 0 with 12, and
    // SetPriceValue(2, 5) appends (5, field 2) at index 1.
    const int lIndex = IndexFromPriceFieldId(aPriceFieldId);
    if (lIndex >= 0) {
        fdata[std::size_t(lIndex)].Value = aPrice;
        return lIndex;
    }
    // The constructor takes the price first and the field id second, the reverse of this method's
    // parameters.
    fdata.emplace_back(aPrice, aPriceFieldId);
    return Count() - 1;
}

bool operator==(const TB2BCatalogPrices& aA, const TB2BCatalogPrices& aB)
{
    // Multiset comparison: the same items in any order, each matched once.
    return SameMembersAnyOrder(aA.fdata, aB.fdata);
}

// ---- matching and option price set ------------------------------------------

void TB2BCatalogOptionPriceGroupMatching::Clear()
{
    // Empties all four criteria lists.
    lensCodes.Clear();
    materialPropertyIds.Clear();
    optionCodes.Clear();
    powerRanges.Clear();
}

bool TB2BCatalogOptionPriceGroupMatching::IsEmpty() const
{
    // Empty only when none of the four lists holds a member.
    return lensCodes.IsEmpty() && materialPropertyIds.IsEmpty() && optionCodes.IsEmpty()
           && powerRanges.IsEmpty();
}

void TB2BCatalogOptionPriceSet::Clear()
{
    matching.Clear();
    // The name becomes null; prio and the internal description reset as well, though equality
    // ignores them.
    PriceSetName.SetIsNull(true);
    prices.Clear();
    AttribPrio = 0;
    AttribInternalDescription.clear();
}

bool operator==(const TB2BCatalogOptionPriceSet& aA, const TB2BCatalogOptionPriceSet& aB)
{
    // The names are compared as text without regard to case.
    return SameTextAscii(aA.PriceSetName.Value(), aB.PriceSetName.Value())
           && aA.matching == aB.matching && aA.prices == aB.prices;
}
