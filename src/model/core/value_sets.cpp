/*
 * Implements the value sets that write one child element per value under a sub tag. NamedValueSet
 * supplies the tag names, raising when they are unset. It also provides the IsEntry test that
 * picks the value parts of the sub tag during a scan, and Changed, which reports a lookup change
 * to the root. Each derived set calls the TCustomVynxObject write, scan and clear first and then
 * handles its own container: strings and floats in fDict, ids in fIds.
 */
#include "model/core/value_sets.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/sparse_array.h"
#include "base/string_list.h"
#include "base/xml/xml_parser.h"
#include "model/core/lookup_changes.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// NamedValueSet

NamedValueSet::NamedValueSet(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId,
                             const QString& aXmlSubTagName)
    : TCustomVynxObject(aRootvyn6Dataobject, aParent, CreateObjectId), FXmlSubTagName(aXmlSubTagName)
{
}

namespace {

// The message names the set's class, the missing field and the parent's class, or nil without a
// parent, so the raise shows which member lacks its name.
[[noreturn]] void RaiseNameMissing(const TCustomVynxObject& aSet, const QString& aOperation, const QString& aField)
{
    const QString parent = aSet.Parent() != nullptr ? ClassNameOf(*aSet.Parent()) : u"nil"_s;
    RaiseKvException(ClassNameOf(aSet) + u"."_s + aOperation, aField + u" nicht gesetzt. Parent:"_s + parent);
}

} // namespace

QString NamedValueSet::xmlTagName() const
{
    if (fXmlTagname.isEmpty())
        RaiseNameMissing(*this, u"xmlTagName"_s, u"fXmlTagname"_s);
    return fXmlTagname;
}

QString NamedValueSet::GetXmlSubTagName() const
{
    if (FXmlSubTagName.isEmpty())
        RaiseNameMissing(*this, u"GetXmlSubTagName"_s, u"FXmlSubTagName"_s);
    return FXmlSubTagName;
}

// GetXmlSubTagName is reached only for parts that vynxIsValuePart accepts, so a set with no sub
// tag name scans other parts silently and raises at the first value part.
bool NamedValueSet::IsEntry(TPartType PartType, const QString& aElement) const
{
    return vynxIsValuePart(PartType) && vynxSameTag(aElement, GetXmlSubTagName());
}

void NamedValueSet::Changed()
{
    NoteLookupChange(Rootvyn6Dataobject());
}

// ---------------------------------------------------------------------------
// Tvyn6DataStringDictionary

Tvyn6DataStringDictionary::Tvyn6DataStringDictionary(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                     ModelXmlNode* aParent, bool CreateObjectId)
    : NamedValueSet(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataStringDictionary::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    const QString subTag = GetXmlSubTagName();
    // Values are written in the order ToStringArray gives, which is sorted, so the output does not
    // depend on fDict's iteration order.
    for (const QString& value : ToStringArray())
        WriteXmlElement(aStream, subTag, value, true, true);
}

void Tvyn6DataStringDictionary::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                            const QString& aElementPath, const QString& aElement,
                                            const QString& aValue, const QString& AttribName,
                                            const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Every part goes to the base scan; only the parts IsEntry accepts also add their text as a
    // value.
    if (IsEntry(PartType, aElement))
        Add(aValue);
}

// Both the base fields and fDict are emptied; InitData is passed only to the base.
void Tvyn6DataStringDictionary::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fDict.clear();
}

void Tvyn6DataStringDictionary::AddStrings(const TStringList& aStrings)
{
    for (const QString& value : aStrings)
        Add(value);
}

void Tvyn6DataStringDictionary::AddStrings(const QStringList& aStrings)
{
    for (const QString& value : aStrings)
        Add(value);
}

// Replaces the content: Clear runs first, then each string goes through Add.
void Tvyn6DataStringDictionary::SetStrings(const TStringList& aStrings)
{
    Clear();
    AddStrings(aStrings);
}

void Tvyn6DataStringDictionary::SetStrings(const QStringList& aStrings)
{
    Clear();
    AddStrings(aStrings);
}

QStringList Tvyn6DataStringDictionary::ToStringArray() const
{
    QStringList result(fDict.cbegin(), fDict.cend());
    // Sorted with std::sort, i.e. by QString's operator<, which compares UTF-16 code units.
    std::sort(result.begin(), result.end());
    return result;
}

QStringList Tvyn6DataStringDictionary::ToSortedStringArray() const
{
    QStringList result = ToStringArray();
    // The copy is sorted once more with TkvArrayProc::Sort, and AsString joins in the order this
    // gives.
    TkvArrayProc::Sort(result);
    return result;
}

QString Tvyn6DataStringDictionary::AsString(const QString& aSeparator) const
{
    return ToSortedStringArray().join(aSeparator);
}

// ---------------------------------------------------------------------------
// Tvyn6DataFloatValueDictionary

Tvyn6DataFloatValueDictionary::Tvyn6DataFloatValueDictionary(Tvyn6Dataobject* aRootvyn6Dataobject,
                                                             ModelXmlNode* aParent, bool CreateObjectId)
    : NamedValueSet(aRootvyn6Dataobject, aParent, CreateObjectId)
{
}

void Tvyn6DataFloatValueDictionary::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    const QString subTag = GetXmlSubTagName();
    for (const QString& value : ToStringArray())
        WriteXmlElement(aStream, subTag, value, true, false);
}

void Tvyn6DataFloatValueDictionary::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                                const QString& aElementPath, const QString& aElement,
                                                const QString& aValue, const QString& AttribName,
                                                const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    // Each entry's text is converted with StrToFloatAnySeparator before Add, so values are kept as
    // doubles, not as text.
    if (IsEntry(PartType, aElement))
        Add(StrToFloatAnySeparator(aValue));
}

void Tvyn6DataFloatValueDictionary::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fDict.clear();
}

void Tvyn6DataFloatValueDictionary::Add(double aValue)
{
    // NaN values are not stored, yet Changed still runs, so the root is told of a change even when
    // the set stays the same.
    if (!std::isnan(aValue))
        fDict.insert(aValue);
    Changed();
}

void Tvyn6DataFloatValueDictionary::AddValues(const QList<double>& aValues)
{
    for (double value : aValues)
        Add(value);
}

void Tvyn6DataFloatValueDictionary::SetValues(const QList<double>& aValues)
{
    Clear();
    AddValues(aValues);
}

// Like the list overload, but each text is parsed first; a text that converts to NaN is skipped by
// Add.
void Tvyn6DataFloatValueDictionary::SetValues(const QStringList& aValues)
{
    Clear();
    for (const QString& value : aValues)
        Add(StrToFloatAnySeparator(value));
}

QList<double> Tvyn6DataFloatValueDictionary::ToDoubleArray() const
{
    // Values come out in fDict's iteration order.
    return QList<double>(fDict.cbegin(), fDict.cend());
}

QStringList Tvyn6DataFloatValueDictionary::ToStringArray() const
{
    QStringList result;
    // Each value is formatted by FloatToDataText; unlike the string dictionary, no text sort
    // follows, so AsString keeps fDict's order.
    for (double value : fDict)
        result.append(FloatToDataText(false, value));
    return result;
}

QString Tvyn6DataFloatValueDictionary::AsString(const QString& aSeparator) const
{
    return ToStringArray().join(aSeparator);
}

// ---------------------------------------------------------------------------
// Tvyn6DataIdList

Tvyn6DataIdList::Tvyn6DataIdList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent,
                                 bool CreateObjectId)
    : NamedValueSet(aRootvyn6Dataobject, aParent, CreateObjectId, u"ID"_s)
{
}

void Tvyn6DataIdList::xmlWriteFields(QIODevice& aStream) const
{
    TCustomVynxObject::xmlWriteFields(aStream);
    const QString subTag = GetXmlSubTagName();
    // Ids are written in fIds order, one sub tag element each; the sub tag is ID, as passed by the
    // constructor.
    for (int id : fIds)
        WriteXmlIntElement(aStream, subTag, id, true);
}

void Tvyn6DataIdList::xmlScanline(TkvXMLParser* Sender, TPartType PartType,
                                  const QString& aElementPath, const QString& aElement,
                                  const QString& aValue, const QString& AttribName,
                                  const QString& AttribValue)
{
    TCustomVynxObject::xmlScanline(Sender, PartType, aElementPath, aElement, aValue, AttribName,
                                   AttribValue);
    if (IsEntry(PartType, aElement))
        Append(StrToIntOrZero(aValue));
}

void Tvyn6DataIdList::ClearData(bool InitData)
{
    TCustomVynxObject::ClearData(InitData);
    fIds.clear();
}
