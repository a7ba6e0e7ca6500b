/*
 * Holds the RM2 side of the order options: one priority per field type packed in 3-bit slots, a
 * deprecated per-type value range part, manufacturer names and free-field titles, and a comparison
 * of RM2 against TJ9 options. Reading and writing share one element scheme: a prefix such as MINV,
 * TITEL or HBLA followed by the RM2 code. NumberAfter, NameElement and TypOfCode turn that code
 * back into the type that indexes the arrays. The ranges part is made at once while loading;
 * otherwise it gets a reserved object id and is made on first access. Display text comes from the
 * root's names object when there is one, or else from plain RM2 names.
 */
#include "catalogue_rules/order_options/rm2_order_options.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/text_compare.h"
#include "base/xml/xml_procs.h"
#include "catalogue_rules/order_options/differing_names.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_sets.h"
#include "catalogue_rules/order_options/order_option_xml.h"
#include "model/core/data_object.h"
#include "model/core/deferred_parts.h"
#include "model/core/record_views.h"

#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The range and name arrays are indexed by the enum value, and this test bounds those lookups.
bool ValidTyp(TvynxOrderOptionsFeldTypEnum aTyp)
{
    return static_cast<int>(aTyp) < TvynxOrderOptionsFeldTypCount;
}

// A plain cast with no check; callers pass loop ordinals from 0 to TvynxOrderOptionsFeldTypCount -
// 1.
TvynxOrderOptionsFeldTypEnum FeldTypAt(int aOrdinal)
{
    return static_cast<TvynxOrderOptionsFeldTypEnum>(aOrdinal);
}

// The free fields form the enum run ooftFeld900..ooftFeld949. fTitelNameAb900 is indexed by the
// offset from ooftFeld900, so this test also bounds that array.
bool IsFreeField(TvynxOrderOptionsFeldTypEnum aTyp)
{
    return aTyp >= ooftFeld900 && aTyp <= ooftFeld949;
}

// The field type whose RM2 code is aCode exactly (the older engraving code
// and unknown codes give nothing).
bool TypOfCode(int aCode, TvynxOrderOptionsFeldTypEnum& aTyp)
{
    // The round trip rejects any code that TypFromIndex maps to a type whose own code differs:
    // code 12 is accepted only when IndexFromTyp of the found type gives 12 again.
    aTyp = TvynxOrderOptionsFeldTyp::TypFromIndex(aCode);
    return TvynxOrderOptionsFeldTyp::IndexFromTyp(aTyp) == aCode;
}

// The number that follows aPrefix in the element name; false when the name
// does not start with it or no plain number follows.
bool NumberAfter(const QString& aElement, QLatin1StringView aPrefix, int& aNumber)
{
    // The element must be strictly longer than the prefix, so "MINV" alone fails. The prefix is
    // matched without regard to case, so "minv12" gives 12.
    if (aElement.size() <= aPrefix.size() || !aElement.startsWith(aPrefix, Qt::CaseInsensitive))
        return false;
    bool ok = false;
    // toInt fails on a remainder that is not a number, so "MINV12x" returns false and leaves
    // aNumber at 0.
    aNumber = QStringView(aElement).mid(aPrefix.size()).toInt(&ok);
    return ok;
}

// "HBKU" / "HBLA" + code + "-" + number.
bool NameElement(const QString& aElement, QLatin1StringView aPrefix, TvynxOrderOptionsFeldTypEnum& aTyp, int& aNr)
{
    // Example "HBLA12-3": rest is "12-3", the dash is at 2, the code is 12 and the number is 3.
    if (aElement.size() <= aPrefix.size() || !aElement.startsWith(aPrefix, Qt::CaseInsensitive))
        return false;
    const QStringView rest = QStringView(aElement).mid(aPrefix.size());
    const qsizetype dash = rest.indexOf(u'-');
    // This rejects both a missing dash (-1) and an empty code such as "HBKU-3".
    if (dash <= 0)
        return false;
    bool okCode = false;
    bool okNr = false;
    const int code = rest.left(dash).toInt(&okCode);
    aNr = rest.mid(dash + 1).toInt(&okNr);
    // The number must lie in 1..10, the name slots that xmlWriteFields writes, and the code must
    // pass TypOfCode.
    return okCode && okNr && aNr >= 1 && aNr <= 10 && TypOfCode(code, aTyp);
}

// The types outside TJ9 and the TJ9-only ones: the comparison leaves them out.
TvynxOrderOptionsFeldTypSet ComparisonExcluded()
{
    // Starts from the non-TJ9 types and adds each type that IsRm2Typ rejects. The RM2/TJ9
    // differences subtract this set on both sides.
    TvynxOrderOptionsFeldTypSet result = vynxNonTj9OrderOptions();
    for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i)
        if (!TvynxOrderOptionsFeldTyp::IsRm2Typ(FeldTypAt(i)))
            result.Include(FeldTypAt(i));
    return result;
}

// Without a names object: the RM2 code and name, free fields left out.
void PlainRm2OptionsToStrings(TStringList& aStrings, const TvynxOrderOptionsFeldTypSet& aOptions)
{
    StringListUpdateGuard guard(aStrings);
    // Clearing first makes the list hold only aOptions, in enum order.
    aStrings.Clear();
    for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i)
        if (aOptions.Contains(FeldTypAt(i)) && !IsFreeField(FeldTypAt(i)))
            aStrings.Add(TvynxOrderOptionsFeldTyp::Rm2IndexStrNameFromTyp(FeldTypAt(i), true));
}

void OptionsToStringsOf(const Tvyn6Dataobject* aRoot, TStringList& aStrings,
                        const TvynxOrderOptionsFeldTypSet& aOptions)
{
    // The root's names object is preferred because it also renders free-field titles. Without a
    // root or a names object the plain RM2 text is used.
    if (const Tvyn6DataOrderOptionsNames* names = vynxOrderOptionsNames(aRoot))
        names->Rm2OptionsToStrings(aStrings, aOptions);
    else
        PlainRm2OptionsToStrings(aStrings, aOptions);
}

} // namespace

Tvyn6DataOrderOptionsNames* vynxOrderOptionsNames(const Tvyn6Dataobject* aRoot)
{
    // A null root gives nullptr, which sends callers such as OptionsToStringsOf to the plain
    // names.
    return aRoot != nullptr ? aRoot->OrderOptionsNames() : nullptr;
}

// ---------------------------------------------------------------------------
// Deprecated ranges

Tvyn6DataOrderOptionsRangeRm2Deprecated::Tvyn6DataOrderOptionsRangeRm2Deprecated(
    Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      FParentOrderOptionsRm2(dynamic_cast<Tvyn6DataOrderOptionsRm2*>(aParent))
{
}

// Returns nullptr for an invalid type. While no range array exists it returns a shared
// default-constructed Range, so reads never allocate and report the default values.
const Tvyn6DataOrderOptionsRangeRm2Deprecated::Range* Tvyn6DataOrderOptionsRangeRm2Deprecated::RangeOf(
    TvynxOrderOptionsFeldTypEnum aIndex) const
{
    static const Range kUnused;
    if (!ValidTyp(aIndex))
        return nullptr;
    return fRanges ? &(*fRanges)[size_t(aIndex)] : &kUnused;
}

// The mutable form allocates the whole per-type array on the first valid access. Any setter or a
// parsed range element therefore creates it, and ClearData releases it again.
Tvyn6DataOrderOptionsRangeRm2Deprecated::Range* Tvyn6DataOrderOptionsRangeRm2Deprecated::RangeOf(
    TvynxOrderOptionsFeldTypEnum aIndex)
{
    if (!ValidTyp(aIndex))
        return nullptr;
    if (!fRanges)
        fRanges = std::make_unique<std::array<Range, TvynxOrderOptionsFeldTypCount>>();
    return &(*fRanges)[size_t(aIndex)];
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Nothing is written while the array was never allocated, and only ranges with Use set are
    // written. Each emits URANG, MINV, MAXV and STUV suffixed with the RM2 code, the names
    // xmlScanline parses.
    for (int i = 0; fRanges && i < TvynxOrderOptionsFeldTypCount; ++i) {
        const Range& range = (*fRanges)[size_t(i)];
        if (!range.Use)
            continue;
        const QString code = QString::number(TvynxOrderOptionsFeldTyp::IndexFromTyp(FeldTypAt(i)));
        WriteXmlBoolElement(aStream, u"URANG"_s + code, range.Use, false, false);
        WriteXmlFloatElement(aStream, u"MINV"_s + code, range.Min, false);
        WriteXmlFloatElement(aStream, u"MAXV"_s + code, range.Max, false);
        WriteXmlFloatElement(aStream, u"STUV"_s + code, range.Step, false);
    }
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                          const QString& aElementPath, const QString& aElement,
                                                          const QString& aValue, const QString& AttribName,
                                                          const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    if (!vynxIsValuePart(PartType))
        return;
    int code = 0;
    TvynxOrderOptionsFeldTypEnum typ = ooftNichtgefuellt;
    // The lambda writes code and typ while it tests a prefix. After a match, typ holds the matched
    // type, and the later RangeOf(typ) relies on that. An element with an unknown code yields
    // nullptr and is ignored.
    auto rangeOf = [&](QLatin1StringView aPrefix) -> Range* {
        if (!NumberAfter(aElement, aPrefix, code) || !TypOfCode(code, typ))
            return nullptr;
        return RangeOf(typ);
    };
    if (Range* range = rangeOf("URANG"_L1)) {
        range->Use = StrToBooleanExt(aValue);
        return;
    }
    double* value = nullptr;
    // The else-if chain stops at the first prefix that parses, so typ stays the type of that
    // element.
    if (Range* range = rangeOf("MINV"_L1))
        value = &range->Min;
    else if (Range* range = rangeOf("MAXV"_L1))
        value = &range->Max;
    else if (Range* range = rangeOf("STUV"_L1))
        value = &range->Step;
    if (value != nullptr) {
        *value = StrToFloatAnySeparator(aValue);
        // Any of MINV, MAXV or STUV switches the range on, so a file without URANG still yields a
        // used range. For example, "MAXV7" with "10" sets Max to 10 and Use to true.
        RangeOf(typ)->Use = true;
    }
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Dropping the array returns every range to the shared default that the const RangeOf reports.
    fRanges.reset();
}

// Invalid types read as unused.
bool Tvyn6DataOrderOptionsRangeRm2Deprecated::GetUseRange(TvynxOrderOptionsFeldTypEnum aIndex) const
{
    const Range* range = RangeOf(aIndex);
    return range != nullptr && range->Use;
}

// Invalid types read as 0; an unallocated array gives the default Range's value.
double Tvyn6DataOrderOptionsRangeRm2Deprecated::GetMinValue(TvynxOrderOptionsFeldTypEnum aIndex) const
{
    const Range* range = RangeOf(aIndex);
    return range != nullptr ? range->Min : 0;
}

double Tvyn6DataOrderOptionsRangeRm2Deprecated::GetMaxValue(TvynxOrderOptionsFeldTypEnum aIndex) const
{
    const Range* range = RangeOf(aIndex);
    return range != nullptr ? range->Max : 0;
}

double Tvyn6DataOrderOptionsRangeRm2Deprecated::GetStufeValue(TvynxOrderOptionsFeldTypEnum aIndex) const
{
    const Range* range = RangeOf(aIndex);
    return range != nullptr ? range->Step : 0;
}

// Setters ignore invalid types and allocate the array on first use.
void Tvyn6DataOrderOptionsRangeRm2Deprecated::SetUseRange(TvynxOrderOptionsFeldTypEnum aIndex, bool aValue)
{
    if (Range* range = RangeOf(aIndex))
        range->Use = aValue;
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::SetMinValue(TvynxOrderOptionsFeldTypEnum aIndex, double aValue)
{
    if (Range* range = RangeOf(aIndex))
        range->Min = aValue;
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::SetMaxValue(TvynxOrderOptionsFeldTypEnum aIndex, double aValue)
{
    if (Range* range = RangeOf(aIndex))
        range->Max = aValue;
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::SetStufeValue(TvynxOrderOptionsFeldTypEnum aIndex, double aValue)
{
    if (Range* range = RangeOf(aIndex))
        range->Step = aValue;
}

QString Tvyn6DataOrderOptionsRangeRm2Deprecated::GetMinValueStr(TvynxOrderOptionsFeldTypEnum aIndex) const
{
    // Gives empty text when the range is unused, so an unused range shows blank rather than 0;
    // otherwise two decimals.
    return GetUseRange(aIndex) ? FloatToDecimalText(2, false, false, GetMinValue(aIndex)) : QString();
}

QString Tvyn6DataOrderOptionsRangeRm2Deprecated::GetMaxValueStr(TvynxOrderOptionsFeldTypEnum aIndex) const
{
    return GetUseRange(aIndex) ? FloatToDecimalText(2, false, false, GetMaxValue(aIndex)) : QString();
}

QString Tvyn6DataOrderOptionsRangeRm2Deprecated::GetStufeValueStr(TvynxOrderOptionsFeldTypEnum aIndex) const
{
    return GetUseRange(aIndex) ? FloatToDecimalText(2, false, false, GetStufeValue(aIndex)) : QString();
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::SetMinValueStr(TvynxOrderOptionsFeldTypEnum aIndex,
                                                             const QString& aValue)
{
    // Parsed with StrToFloatAnySeparator. Unlike reading MINV from XML, this leaves the Use flag
    // untouched.
    SetMinValue(aIndex, StrToFloatAnySeparator(aValue));
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::SetMaxValueStr(TvynxOrderOptionsFeldTypEnum aIndex,
                                                             const QString& aValue)
{
    SetMaxValue(aIndex, StrToFloatAnySeparator(aValue));
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::SetStufeValueStr(TvynxOrderOptionsFeldTypEnum aIndex,
                                                               const QString& aValue)
{
    SetStufeValue(aIndex, StrToFloatAnySeparator(aValue));
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::FillRangeToDoubleArray(TvynxOrderOptionsFeldTypEnum aIndex,
                                                                     QList<double>& aArray) const
{
    // Cleared first, so an unused or invalid range yields an empty list.
    aArray.clear();
    const Range* range = RangeOf(aIndex);
    if (range == nullptr || !range->Use)
        return;
    aArray.append(range->Min);
    // A step within 1e-12 of zero means only the end points. Min 2, Max 5 gives [2, 5]. Min 2, Max
    // 2 gives [2], because Max is dropped when it equals Min within a tolerance relative to the
    // smaller magnitude.
    if (std::abs(range->Step) <= 1e-12) {
        const double tolerance = std::max(1e-12, std::min(std::abs(range->Min), std::abs(range->Max)) * 1e-12);
        if (std::abs(range->Max - range->Min) > tolerance)
            aArray.append(range->Max);
        return;
    }
    // A negative step, or Min above Max, leaves just [Min].
    if (range->Step < 0 || range->Min > range->Max)
        return;
    // Each value is the previous plus the step; the count is capped so that a
    // tiny step over a wide range cannot exhaust memory.
    double value = range->Min + range->Step;
    // Example: Min 1, Max 2, Step 0.5 gives 1, 1.5 and 2. Min counts toward the cap, so at most
    // kMaxRm2RangeValues values come back.
    while (value <= range->Max && aArray.size() < kMaxRm2RangeValues) {
        aArray.append(value);
        value += range->Step;
    }
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::FillRangeToStrings(TvynxOrderOptionsFeldTypEnum aIndex,
                                                                 TStringList& aStrings, int aDecimals) const
{
    QList<double> values;
    FillRangeToDoubleArray(aIndex, values);
    StringListUpdateGuard guard(aStrings);
    // Gives the same values as FillRangeToDoubleArray, formatted with aDecimals; the list is
    // emptied before filling.
    aStrings.Clear();
    for (double value : values)
        aStrings.Add(FloatToDecimalText(aDecimals, false, false, value));
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::AssignValues(const Tvyn6DataOrderOptionsRangeRm2Deprecated* aSource,
                                                           TvynxOrderOptionsFeldTypEnum aIndex)
{
    if (aSource == nullptr)
        return;
    // With an RM2 options parent, only options in its used set (must or may) are copied. Without
    // such a parent, when the dynamic_cast gave nullptr, every valid type is copied.
    if (FParentOrderOptionsRm2 != nullptr && !FParentOrderOptionsRm2->OptionsVerwendet().Contains(aIndex))
        return;
    const Range* source = aSource->RangeOf(aIndex);
    // The whole Range is copied, Use included. A source with no array supplies the default Range,
    // which resets the target's range and allocates its array.
    if (Range* own = RangeOf(aIndex); own != nullptr && source != nullptr)
        *own = *source;
}

void Tvyn6DataOrderOptionsRangeRm2Deprecated::AssignValues(const Tvyn6DataOrderOptionsRangeRm2Deprecated* aSource,
                                                           const TvynxOrderOptionsFeldTypArray& aIndexArray,
                                                           bool aClearData)
{
    // With aClearData the whole object is emptied first, so types outside aIndexArray lose their
    // ranges; without it they keep them.
    if (aClearData)
        ClearData(false);
    if (aSource == nullptr)
        return;
    for (TvynxOrderOptionsFeldTypEnum index : aIndexArray)
        AssignValues(aSource, index);
}

// ---------------------------------------------------------------------------
// RM2 order options

namespace {

// Element names by priority - 1.
const std::array<QLatin1StringView, 4> kChannelTags{"MUTE"_L1, "MUTEDU"_L1, "MUDU"_L1, "KADU"_L1};
// Writing order: tel/fax must, may, EDI must, tel/fax/EDI must.
const std::array<TvynxOrderOptionsRm2PrioEnum, 4> kWriteOrder{oopTelFaxMuss, oopTelFaxDFUEKann, oopDFUEMuss,
                                                              oopTelFaxDFUEMuss};

bool IsChannel(TvynxOrderOptionsRm2PrioEnum aPrio)
{
    // Accepts the enum values from oopTelFaxMuss to oopTelFaxDFUEKann. Options and SetOptions
    // ignore any other value, oopNone included, and SetOrderOptionPrio raises on one that is not
    // oopNone.
    return aPrio >= oopTelFaxMuss && aPrio <= oopTelFaxDFUEKann;
}

} // namespace

Tvyn6DataOrderOptionsRm2::Tvyn6DataOrderOptionsRm2(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                   bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId)
{
    // While loading, or without a root, the ranges part is made at once, so xmlScanline can hand
    // it the parser. Otherwise one object id is reserved, and the part is made on first access.
    if (aRootvyn6Dataobject == nullptr || aRootvyn6Dataobject->IsLoading())
        fOrderOptionsRangeRm2Deprecated =
            vynxCreate<Tvyn6DataOrderOptionsRangeRm2Deprecated>(aRootvyn6Dataobject, this, CreateObjectId);
    else if (CreateObjectId)
        fRangesReservedId = ReserveObjectIdRun(aRootvyn6Dataobject->ObjectDict(), 1);
    // (Made without id, the options take their ids through TakeReservedIds.)
}

Tvyn6DataOrderOptionsRm2::~Tvyn6DataOrderOptionsRm2() = default;

Tvyn6DataOrderOptionsRangeRm2Deprecated* Tvyn6DataOrderOptionsRm2::OrderOptionsRangeDeprecated() const
{
    // Passes the single reserved id and this object's edit date to MadePart. The const_cast lets
    // the const getter make the part on demand.
    return MadePart<Tvyn6DataOrderOptionsRangeRm2Deprecated>(fOrderOptionsRangeRm2Deprecated,
                                                             const_cast<Tvyn6DataOrderOptionsRm2*>(this),
                                                             std::array<qint64, 1>{fRangesReservedId}, 0,
                                                             EditDate());
}

int Tvyn6DataOrderOptionsRm2::HoldReservedIds(std::span<const qint64> aIds, TDateTime aEditDate)
{
    // (The options took the edit date; the ranges take theirs.)
    Q_UNUSED(aEditDate);
    // Once the part exists no id is taken and 0 is returned. Otherwise exactly one id is used and
    // 1 returned, and an empty span raises.
    if (fOrderOptionsRangeRm2Deprecated)
        return 0;
    if (aIds.empty())
        RaiseKvException(u"Tvyn6DataOrderOptionsRm2.HoldReservedIds"_s, u"Zu wenige Objekt-IDs"_s);
    fRangesReservedId = aIds.front();
    return 1;
}

TvynxOrderOptionsRm2PrioEnum Tvyn6DataOrderOptionsRm2::PrioAt(int aOrdinal) const
{
    // Each priority takes 3 bits (mask 7), with kPriosPerWord of them to a word. Ordinal n sits in
    // word n / kPriosPerWord at bit 3 * (n % kPriosPerWord), and out-of-range ordinals read as
    // oopNone.
    if (aOrdinal < 0 || aOrdinal >= TvynxOrderOptionsFeldTypCount)
        return oopNone;
    const int shift = 3 * (aOrdinal % kPriosPerWord);
    return static_cast<TvynxOrderOptionsRm2PrioEnum>((fPrios[size_t(aOrdinal / kPriosPerWord)] >> shift) & 7u);
}

void Tvyn6DataOrderOptionsRm2::SetPrioAt(int aOrdinal, TvynxOrderOptionsRm2PrioEnum aPrio)
{
    if (aOrdinal < 0 || aOrdinal >= TvynxOrderOptionsFeldTypCount)
        return;
    const int shift = 3 * (aOrdinal % kPriosPerWord);
    quint64& word = fPrios[size_t(aOrdinal / kPriosPerWord)];
    // Clears the 3-bit slot, then ORs in the new value. At shift 6 the cleared mask is 7 << 6 =
    // 448, and priority 2 adds 2 << 6 = 128. Out-of-range ordinals are ignored.
    word = (word & ~(quint64(7) << shift)) | (quint64(aPrio) << shift);
}

void Tvyn6DataOrderOptionsRm2::ForEachReservedObjectId(const std::function<void(qint64&)>& aVisit)
{
    // The id is passed by reference so the visitor can change it. It is visited only while the
    // part is still unmade and an id was reserved (non-zero).
    if (!fOrderOptionsRangeRm2Deprecated && fRangesReservedId != 0)
        aVisit(fRangesReservedId);
}

void Tvyn6DataOrderOptionsRm2::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Options are grouped by priority in kWriteOrder, each as one element under kChannelTags[prio
    // - 1] holding its RM2 code. Within a priority they come in enum order.
    for (TvynxOrderOptionsRm2PrioEnum prio : kWriteOrder) {
        const QString tag = QString(kChannelTags[prio - 1]);
        for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i)
            if (PrioAt(i) == prio)
                WriteXmlIntElement(aStream, tag, TvynxOrderOptionsFeldTyp::IndexFromTyp(FeldTypAt(i)), false);
    }
    // Hands WritePart the part, which may still be null, together with the reserved id and the
    // edit date.
    WritePart<Tvyn6DataOrderOptionsRangeRm2Deprecated>(aStream, fOrderOptionsRangeRm2Deprecated.get(),
                                                       std::span<const qint64>(&fRangesReservedId, 1), EditDate());
}

void Tvyn6DataOrderOptionsRm2::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                           const QString& aElement, const QString& aValue,
                                           const QString& AttribName, const QString& AttribValue)
{
    // Ranges not made yet take the options' edit date: made before that
    // date changes, they keep the one they would have had.
    if (!fOrderOptionsRangeRm2Deprecated && vynxIsValuePart(PartType) && aElement == u"ED"_s)
        OrderOptionsRangeDeprecated();
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // At the start tag of the ranges element the part is made if needed and takes over the parser.
    if (PartType == ptStartTag && AttribName.isEmpty()
        && IsPartTag<Tvyn6DataOrderOptionsRangeRm2Deprecated>(aElement)) {
        OrderOptionsRangeDeprecated()->SetXmlparser(Sender, this);
        return;
    }
    if (!vynxIsValuePart(PartType))
        return;
    // The element is matched against each channel tag by vynxSameTag. Codes that are not numbers
    // or not positive are skipped, and only the first matching tag is handled.
    for (TvynxOrderOptionsRm2PrioEnum prio : kWriteOrder) {
        if (!vynxSameTag(aElement, kChannelTags[prio - 1]))
            continue;
        bool ok = false;
        const int code = aValue.trimmed().toInt(&ok);
        // Every channel goes through the setter, so that an option read
        // twice (older files may name it under two channels) keeps one
        // priority.
        if (ok && code > 0)
            SetOrderOptionPrio(TvynxOrderOptionsFeldTyp::TypFromIndex(code), prio);
        return;
    }
}

void Tvyn6DataOrderOptionsRm2::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Zeroes every priority word, so each slot reads back as value 0. A ranges part that was made
    // is emptied but kept.
    fPrios.fill(0);
    if (fOrderOptionsRangeRm2Deprecated)
        fOrderOptionsRangeRm2Deprecated->ClearData(false);
}

TvynxOrderOptionsFeldTypSet Tvyn6DataOrderOptionsRm2::Options(TvynxOrderOptionsRm2PrioEnum aPrio) const
{
    TvynxOrderOptionsFeldTypSet set;
    // A non-channel priority, oopNone included, gives an empty set rather than the unassigned
    // types.
    if (IsChannel(aPrio))
        for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i)
            if (PrioAt(i) == aPrio)
                set.Include(FeldTypAt(i));
    return set;
}

void Tvyn6DataOrderOptionsRm2::SetOptions(TvynxOrderOptionsRm2PrioEnum aPrio, const TvynxOrderOptionsFeldTypSet& aValue)
{
    if (!IsChannel(aPrio))
        return;
    // Members of aValue move to aPrio, even from another channel. Types that had aPrio but are
    // missing from aValue become oopNone, and the rest keep theirs. For example, with A must and B
    // may, SetOptions(may, {A}) gives A may and B none.
    for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
        if (aValue.Contains(FeldTypAt(i)))
            SetPrioAt(i, aPrio);
        else if (PrioAt(i) == aPrio)
            SetPrioAt(i, oopNone);
    }
}

TvynxOrderOptionsRm2PrioEnum Tvyn6DataOrderOptionsRm2::GetOrderOptionPrio(TvynxOrderOptionsFeldTypEnum aOption) const
{
    // Out-of-range types read as oopNone through PrioAt.
    return PrioAt(int(aOption));
}

void Tvyn6DataOrderOptionsRm2::SetOrderOptionPrio(TvynxOrderOptionsFeldTypEnum aOption,
                                                  TvynxOrderOptionsRm2PrioEnum aValue)
{
    // Only oopNone or a channel is allowed; any other value raises before anything changes.
    if (aValue != oopNone && !IsChannel(aValue))
        RaiseUnhandledCaseItem(u"Tvyn6DataOrderOptionsRm2.SetOrderOptionPrio"_s, u"Value"_s);
    // Clearing first leaves no priority when aValue is oopNone. For a channel the slot is
    // overwritten, so each option holds at most one priority and the last value read wins.
    RemoveOrderOption(aOption);
    if (IsChannel(aValue))
        SetPrioAt(int(aOption), aValue);
}

void Tvyn6DataOrderOptionsRm2::RemoveOrderOption(TvynxOrderOptionsFeldTypEnum aOption)
{
    SetPrioAt(int(aOption), oopNone);
}

TvynxOrderOptionsFeldTypSet Tvyn6DataOrderOptionsRm2::OptionsMuss() const
{
    // The union of the three must channels; OptionsVerwendet adds the may channel on top.
    return Options(oopTelFaxMuss) | Options(oopTelFaxDFUEMuss) | Options(oopDFUEMuss);
}

TvynxOrderOptionsFeldTypSet Tvyn6DataOrderOptionsRm2::OptionsVerwendet() const
{
    return OptionsMuss() | Options(oopTelFaxDFUEKann);
}

Tvyn6OrderOptionsFeldTypRm2MussKannRec Tvyn6DataOrderOptionsRm2::OptionsTelFaxDFUEMussKann() const
{
    Tvyn6OrderOptionsFeldTypRm2MussKannRec result;
    // Muss gathers the three must channels, and Kann the may channel.
    result.Muss = OptionsMuss();
    result.Kann = Options(oopTelFaxDFUEKann);
    return result;
}

void Tvyn6DataOrderOptionsRm2::OptionsToStrings(TvynxOrderOptionsRm2PrioEnum aPrio, TStringList& aStrings) const
{
    // Renders through the root's names object when there is one, otherwise through the plain RM2
    // text without free fields.
    OptionsToStringsOf(Rootvyn6Dataobject(), aStrings, Options(aPrio));
}

QString Tvyn6DataOrderOptionsRm2::OptionsStr(TvynxOrderOptionsRm2PrioEnum aPrio) const
{
    TStringList strings;
    OptionsToStrings(aPrio, strings);
    return strings.Text();
}

// ---------------------------------------------------------------------------
// Names

Tvyn6DataOrderOptionsNames::Tvyn6DataOrderOptionsNames(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                                       bool CreateObjectId)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId),
      fOrderOptionsDifferingNameList(
          std::make_unique<TvynxDataOrderOptionsDifferingNameList>(aRootvyn6Dataobject, this))
{
}

Tvyn6DataOrderOptionsNames::~Tvyn6DataOrderOptionsNames() = default;

void Tvyn6DataOrderOptionsNames::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    // Only free fields with a non-empty title are written, as TITEL plus the RM2 code.
    for (int i = ooftFeld900; i <= ooftFeld949; ++i) {
        const QString& title = fTitelNameAb900[size_t(i - ooftFeld900)];
        if (!title.isEmpty())
            WriteXmlElement(aStream, u"TITEL"_s + QString::number(TvynxOrderOptionsFeldTyp::IndexFromTyp(FeldTypAt(i))),
                            title, true, false);
    }
    // Short forms come first, then long forms. For each type and name numbers 1 to 10, each
    // non-empty name becomes HBKU or HBLA + code + "-" + number, such as HBLA12-3, the form
    // NameElement parses.
    for (TBezeichnungLangKurz form : {blkKurz, blkLang}) {
        const QString prefix = form == blkKurz ? u"HBKU"_s : u"HBLA"_s;
        for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
            const TBezeichnungData& names = fHerstellerbezeichnung[size_t(i)].LangKurz[form];
            const QString code = QString::number(TvynxOrderOptionsFeldTyp::IndexFromTyp(FeldTypAt(i)));
            for (int nr = 1; nr <= 10; ++nr)
                if (!names.Value[size_t(nr)].isEmpty())
                    WriteXmlElement(aStream, prefix + code + u"-"_s + QString::number(nr), names.Value[size_t(nr)],
                                    true, false);
        }
    }
    // The differing-names list is written last, inside this element.
    fOrderOptionsDifferingNameList->SaveToXmlStream(aStream);
}

void Tvyn6DataOrderOptionsNames::xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                                             const QString& aElement, const QString& aValue,
                                             const QString& AttribName, const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName, AttribValue);
    // The differing-names list takes over the parser at its own start tag; all other elements are
    // read here.
    if (vynxHandParserToChild(Sender, PartType, aElement, AttribName, this, {fOrderOptionsDifferingNameList.get()}))
        return;
    if (!vynxIsValuePart(PartType))
        return;
    int code = 0;
    TvynxOrderOptionsFeldTypEnum typ = ooftNichtgefuellt;
    int nr = 0;
    // A TITEL code without a type is dropped, and SetTitelnameAb900 also ignores non-free types.
    // HB elements with a bad code, or a number outside 1..10, fail NameElement and are ignored.
    if (NumberAfter(aElement, "TITEL"_L1, code)) {
        if (TypOfCode(code, typ))
            SetTitelnameAb900(typ, aValue);
    } else if (NameElement(aElement, "HBKU"_L1, typ, nr)) {
        SetHerstellerbezeichnung(typ, nr, blkKurz, aValue);
    } else if (NameElement(aElement, "HBLA"_L1, typ, nr)) {
        SetHerstellerbezeichnung(typ, nr, blkLang, aValue);
    }
}

void Tvyn6DataOrderOptionsNames::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    // Clears every title and name slot; the differing-names list is cleared with the same
    // InitData.
    fTitelNameAb900.fill(QString());
    for (TBezeichnungDataLangKurz& names : fHerstellerbezeichnung)
        names.Clear();
    if (fOrderOptionsDifferingNameList)
        fOrderOptionsDifferingNameList->ClearData(InitData);
}

QString Tvyn6DataOrderOptionsNames::GetTitelnameAb900(TvynxOrderOptionsFeldTypEnum aIndex) const
{
    // Non-free types have no title and read as empty.
    return IsFreeField(aIndex) ? fTitelNameAb900[size_t(aIndex - ooftFeld900)] : QString();
}

void Tvyn6DataOrderOptionsNames::SetTitelnameAb900(TvynxOrderOptionsFeldTypEnum aIndex, const QString& aValue)
{
    if (IsFreeField(aIndex))
        fTitelNameAb900[size_t(aIndex - ooftFeld900)] = aValue;
}

QString Tvyn6DataOrderOptionsNames::GetHerstellerbezeichnung(TvynxOrderOptionsFeldTypEnum aTyp,
                                                             int aBezeichnungsIndex,
                                                             TBezeichnungLangKurz aLangKurz) const
{
    // Invalid types, or numbers outside 1..10, read as empty, and the setter ignores them in the
    // same way.
    if (!ValidTyp(aTyp) || aBezeichnungsIndex < 1 || aBezeichnungsIndex > 10)
        return QString();
    return fHerstellerbezeichnung[size_t(aTyp)].LangKurz[aLangKurz].Value[size_t(aBezeichnungsIndex)];
}

void Tvyn6DataOrderOptionsNames::SetHerstellerbezeichnung(TvynxOrderOptionsFeldTypEnum aTyp, int aBezeichnungsIndex,
                                                          TBezeichnungLangKurz aLangKurz, const QString& aValue)
{
    if (ValidTyp(aTyp) && aBezeichnungsIndex >= 1 && aBezeichnungsIndex <= 10)
        fHerstellerbezeichnung[size_t(aTyp)].LangKurz[aLangKurz].Value[size_t(aBezeichnungsIndex)] = aValue;
}

QString Tvyn6DataOrderOptionsNames::Herstellerbezeichnung123(TvynxOrderOptionsFeldTypEnum aTyp,
                                                             int aBezeichnungsnummer, TBezeichnungLangKurz aLangKurz,
                                                             TBezeichnung123Order aStufenweiseAbwaerts) const
{
    // Invalid types give an empty string; otherwise Value123 picks the name for the number and
    // order.
    if (!ValidTyp(aTyp))
        return QString();
    return fHerstellerbezeichnung[size_t(aTyp)].LangKurz[aLangKurz].Value123(aBezeichnungsnummer,
                                                                             aStufenweiseAbwaerts);
}

bool Tvyn6DataOrderOptionsNames::HerstellerbezeichnungIsEmpty(TvynxOrderOptionsFeldTypEnum aTyp,
                                                              int aBezeichnungsIndex) const
{
    // True only when both the long and the short form of this number are empty.
    return GetHerstellerbezeichnung(aTyp, aBezeichnungsIndex, blkLang).isEmpty()
           && GetHerstellerbezeichnung(aTyp, aBezeichnungsIndex, blkKurz).isEmpty();
}

bool Tvyn6DataOrderOptionsNames::HerstellerbezeichnungIsEmpty(TvynxOrderOptionsFeldTypEnum aTyp) const
{
    // Invalid types count as empty.
    return !ValidTyp(aTyp) || fHerstellerbezeichnung[size_t(aTyp)].IsEmpty();
}

QString Tvyn6DataOrderOptionsNames::Rm2Text(TvynxOrderOptionsFeldTypEnum aTyp) const
{
    // A free field shows its title, which may be empty; any other type shows its RM2 code and
    // name.
    if (IsFreeField(aTyp))
        return GetTitelnameAb900(aTyp);
    return TvynxOrderOptionsFeldTyp::Rm2IndexStrNameFromTyp(aTyp, true);
}

void Tvyn6DataOrderOptionsNames::Rm2OptionsToStrings(TStringList& aStrings,
                                                     const TvynxOrderOptionsFeldTypSet& aOptions) const
{
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Runs in enum order. Types with empty text, such as a free field without a title, are left
    // out, so the list can be shorter than aOptions.
    for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
        if (!aOptions.Contains(FeldTypAt(i)))
            continue;
        const QString text = Rm2Text(FeldTypAt(i));
        if (!text.isEmpty())
            aStrings.Add(text);
    }
}

QString Tvyn6DataOrderOptionsNames::Rm2OptionsToString(const TvynxOrderOptionsFeldTypSet& aOptions) const
{
    TStringList strings;
    Rm2OptionsToStrings(strings, aOptions);
    return strings.Text();
}

TvynxOrderOptionsFeldTypSet Tvyn6DataOrderOptionsNames::StringsToOptionsRm2(const TStringList& aStrings) const
{
    // Both sides go through UnicodeCaseKey. Order and duplicates in aStrings do not matter.
    QSet<QString> keys;
    for (int i = 0; i < aStrings.Count(); ++i)
        keys.insert(UnicodeCaseKey(aStrings[i]));
    TvynxOrderOptionsFeldTypSet result;
    // Only RM2 types are candidates, and a type with empty text can never match. The list from
    // Rm2OptionsToStrings maps back to its RM2 members that have a text, plus any other RM2 type
    // with the same text.
    for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
        if (!TvynxOrderOptionsFeldTyp::IsRm2Typ(FeldTypAt(i)))
            continue;
        const QString text = Rm2Text(FeldTypAt(i));
        if (!text.isEmpty() && keys.contains(UnicodeCaseKey(text)))
            result.Include(FeldTypAt(i));
    }
    return result;
}

// ---------------------------------------------------------------------------
// RM2 and TJ9 side by side

Tvyn6DataOrderOptionsRm2Tj9::Tvyn6DataOrderOptionsRm2Tj9(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                         Tvyn6DataOrderOptionsRm2* aOrderOptionsRm2,
                                                         TvynxDataOrderOptionAssignment* aOrderOptionsTJ9,
                                                         TvynxDataOrderOptionRangeAssignment* aOrderOptionRanges)
    : fRootvyn6Dataobject(aRootvyn6Dataobject),
      fOrderOptionsRm2(aOrderOptionsRm2),
      fOrderOptionsTJ9(aOrderOptionsTJ9),
      fOrderOptionRanges(aOrderOptionRanges)
{
}

// Takes the three parts from the product view. The comparisons dereference the RM2 and TJ9
// pointers, so both parts must be present.
Tvyn6DataOrderOptionsRm2Tj9::Tvyn6DataOrderOptionsRm2Tj9(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                         const OrderOptionProductView& aProduct)
    : Tvyn6DataOrderOptionsRm2Tj9(aRootvyn6Dataobject, aProduct.OrderOptionsRm2(), aProduct.OrderOptionsTJ9(),
                                  aProduct.OrderOptionRanges())
{
}

TvynxOrderOptionsFeldTypSet Tvyn6DataOrderOptionsRm2Tj9::OrderOptionsRM2TJ9() const
{
    // The union of the TJ9 used options and the RM2 must/may options.
    return fOrderOptionsTJ9->UsedOrderOptionsAsSet() | fOrderOptionsRm2->OptionsVerwendet();
}

TvynxOrderOptionsFeldTypSet Tvyn6DataOrderOptionsRm2Tj9::OrderOptionsRM2TJ9MissingInTJ9() const
{
    // Example: RM2 uses {A, B, X} and TJ9 uses {A, C}, with X excluded. Missing in TJ9 is {B}, and
    // missing in RM2 is {C} unless C is excluded. Excluded types never show up as differences.
    return fOrderOptionsRm2->OptionsVerwendet() - fOrderOptionsTJ9->UsedOrderOptionsAsSet() - ComparisonExcluded();
}

TvynxOrderOptionsFeldTypSet Tvyn6DataOrderOptionsRm2Tj9::OrderOptionsRM2TJ9MissingInRM2() const
{
    return fOrderOptionsTJ9->UsedOrderOptionsAsSet() - fOrderOptionsRm2->OptionsVerwendet() - ComparisonExcluded();
}

void Tvyn6DataOrderOptionsRm2Tj9::OrderOptionsRM2TJ9MissingInTJ9ToStrings(TStringList& aStrings) const
{
    // Uses the same rendering as OptionsToStrings, with the root's names object when there is one.
    OptionsToStringsOf(fRootvyn6Dataobject, aStrings, OrderOptionsRM2TJ9MissingInTJ9());
}

void Tvyn6DataOrderOptionsRm2Tj9::OrderOptionsRM2TJ9MissingInRM2ToStrings(TStringList& aStrings) const
{
    OptionsToStringsOf(fRootvyn6Dataobject, aStrings, OrderOptionsRM2TJ9MissingInRM2());
}

// ---------------------------------------------------------------------------
// Usage

DeprecatedOrderOptionRangeView* OrderOptionProductView::OrderOptionsRangeRm2Deprecated() const
{
    // Gives nullptr when the product has no RM2 options.
    const Tvyn6DataOrderOptionsRm2* options = OrderOptionsRm2();
    return options != nullptr ? options->OrderOptionsRangeDeprecated() : nullptr;
}

void vynxFillOrderOptionsRm2ZuweisungRecList(const QList<OrderOptionProductView*>& aProducts,
                                             Tvyn6DataOrderOptionsRm2ZuweisungRecData& aData)
{
    // Every per-type list is emptied first, so the result holds only aProducts.
    // OrderOptionZuweisungArray is indexed by type ordinal.
    for (auto& list : aData.OrderOptionZuweisungArray)
        list.clear();
    // Entries follow the order of aProducts, and products without RM2 options are skipped. Each
    // element of aProducts is dereferenced, so none may be null.
    for (const OrderOptionProductView* product : aProducts) {
        const Tvyn6DataOrderOptionsRm2* options = product->OrderOptionsRm2();
        if (options == nullptr)
            continue;
        for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
            const TvynxOrderOptionsRm2PrioEnum prio = options->GetOrderOptionPrio(FeldTypAt(i));
            // Adds one entry (product code, name, priority) for each type the product gives a
            // priority. A product with A must and B may adds one entry to A's list and one to B's.
            if (prio != oopNone)
                aData.OrderOptionZuweisungArray[size_t(i)].append(
                    {product->OrderOptionProductCode(), product->OrderOptionProductName(), prio});
        }
    }
}
