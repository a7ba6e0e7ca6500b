/*
 * Holds the entry records and lists that describe a catalogue's addresses, focal types and groups,
 * materials, lenses and options, and moves them to and from JSON. Each entry writes a flat JSON
 * object with fixed member names. It reads that object back through JsonText, which raises when a
 * member is missing; enumerations travel as TJ9 schema strings and ids as text. Each list keeps
 * its entries in a QList and stores them as one array member through ListToJson and ListFromJson.
 * Lookups walk a list in order and return the first entry whose name, code or type matches, so
 * later duplicates are never found. Options sit one level deeper in named groups, and their
 * searches go through the groups in the order the groups were added.
 */
#include "catalogue_types/data_access_records.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/string_list_helpers.h"
#include "catalogue_types/tj9/tj9_enum_procs.h"
#include "catalogue_types/tj9/tj9_enums.h"

#include <QJsonArray>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

// ---- JSON members ----

// The member's value as text; a missing member raises.
QString JsonText(const QJsonObject& aObject, const QString& aName)
{
    // constFind tells a missing member apart from a member that holds null. Only the missing case
    // raises, and the message names the member.
    const auto it = aObject.constFind(aName);
    if (it == aObject.constEnd())
        RaiseKvException(u"TvynxDataAccess.LoadFromJsonObject"_s,
                         u"JSON-Element \""_s + aName + u"\" nicht gefunden"_s);
    const QJsonValue value = it.value();
    // Values that are not strings are converted through QVariant, so a JSON number 12 reads as the
    // text "12". That is the same text CreateJsonObject writes for ids, so either form loads.
    return value.isString() ? value.toString() : value.toVariant().toString();
}

// Reads the member as text, trims it and parses a decimal int. A text that does not parse ("",
// "abc", "1.5") gives 0, while a missing member still raises through JsonText. Example: " 42 "
// gives 42.
int JsonInt(const QJsonObject& aObject, const QString& aName)
{
    bool ok = false;
    const int value = JsonText(aObject, aName).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// ---- enumerations through their TJ9 schema strings ----

QString FocalTypeText(Tvyn6Einmehrstaerken aValue)
{
    // The value goes first to the TJ9 focal-type enumeration, then to that enumeration's schema
    // string. FocalTypeFromText runs the same two steps backwards, so JSON holds schema strings,
    // not the file codes of vyn6EinmehrstaerkenIndexFromTyp.
    return TB2BCatalogFocalTypesEnumHelper::SchemaStringFromType(
        Tvyn6TJ9EnumProcs::FocalTypeEnumFromVyn6EinMehr(aValue));
}

Tvyn6Einmehrstaerken FocalTypeFromText(const QString& aText)
{
    return Tvyn6TJ9EnumProcs::Vyn6EinMehrFromFocalTypeEnum(
        TB2BCatalogFocalTypesEnumHelper::TypeFromSchemaString(aText));
}

QString MaterialText(Tvyn6Material aValue)
{
    // Same two-step mapping as for focal types, through the TJ9 material enumeration;
    // MaterialFromText below is its reverse.
    return TB2BCatalogMaterialsEnumHelper::SchemaStringFromType(
        Tvyn6TJ9EnumProcs::MaterialTypeEnumFromVyn6Material(aValue));
}

Tvyn6Material MaterialFromText(const QString& aText)
{
    return Tvyn6TJ9EnumProcs::Vyn6MaterialFromMaterialTypeEnum(
        TB2BCatalogMaterialsEnumHelper::TypeFromSchemaString(aText));
}

// ---- lists ----

template <class TEntry>
QJsonObject ListToJson(const QList<TEntry>& aData, const QString& aMember)
{
    // Builds {aMember: [entry, ...]} in list order. Each TEntry must provide CreateJsonObject, and
    // every list class passes the member name its own LoadFromJsonObject reads.
    QJsonArray array;
    for (const TEntry& entry : aData)
        array.append(entry.CreateJsonObject());
    QJsonObject result;
    result.insert(aMember, array);
    return result;
}

// Clears, then appends one entry per object of the member's array.
template <class TEntry>
void ListFromJson(QList<TEntry>& aData, const QJsonObject& aObject, const QString& aMember)
{
    // The list is cleared before the member is checked, so a missing or non-array member leaves an
    // empty list rather than the old entries. Array elements that are not objects are skipped
    // without error. A missing member inside an element raises from the entry's loader, after the
    // earlier elements were already appended.
    aData.clear();
    const QJsonValue member = aObject.value(aMember);
    if (!member.isArray())
        return;
    for (const QJsonValue& element : member.toArray()) {
        if (!element.isObject())
            continue;
        // A fresh default entry per element means that fields an entry's loader does not set keep
        // their defaults, not the previous element's values.
        TEntry entry;
        entry.LoadFromJsonObject(element.toObject());
        aData.append(entry);
    }
}

// The first entry for which aMatch holds, copied to aData.
template <class TEntry, class TMatch>
bool FindFirst(const QList<TEntry>& aData, TEntry& aResult, TMatch aMatch)
{
    // Scans in list order and stops at the first hit, so with duplicate names only the earliest
    // entry is found. On no hit aResult stays as the caller passed it, which is why the wrappers
    // below start from a default entry and pick their fallback from the returned bool.
    for (const TEntry& entry : aData)
        if (aMatch(entry)) {
            aResult = entry;
            return true;
        }
    return false;
}

// Copies one text field of each entry through a pointer to member (e.g.
// &TvynxDataAccessLens::LensName), in list order, keeping empty texts and duplicates.
template <class TEntry, class TField>
QStringList AllNames(const QList<TEntry>& aData, TField aField)
{
    QStringList result;
    for (const TEntry& entry : aData)
        result.append(entry.*aField);
    return result;
}

// Names in the order of their first occurrence; names that differ only in
// case count as one.
template <class TEntry, class TField>
QStringList DistinctNames(const QList<TEntry>& aData, TField aField)
{
    // seen only answers whether a name was already met. The result keeps list order and the
    // spelling of the first occurrence, e.g. "Silikat", "silikat", "Kunststoff" give "Silikat",
    // "Kunststoff".
    auto seen = CreateSortedStringListIgnoreDup();
    QStringList result;
    for (const TEntry& entry : aData) {
        const QString& name = entry.*aField;
        if (seen->IndexOf(name) >= 0)
            continue;
        seen->Add(name);
        result.append(name);
    }
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// Entries

TvynxDataAccessAdress TvynxDataAccessAdress::Create(const QString& aAdressName,
                                                    const TvynxAdressCodeRec& aAdressCode)
{
    TvynxDataAccessAdress result;
    result.AdressName = aAdressName;
    result.AdressCode = aAdressCode;
    return result;
}

QJsonObject TvynxDataAccessAdress::CreateJsonObject() const
{
    QJsonObject result;
    // The address code is split into its three parts beside the name. LoadFromJsonObject needs all
    // four members, so an object without e.g. "country" raises instead of loading a partial
    // address.
    result.insert(u"code"_s, AdressCode.AdressCode());
    result.insert(u"subCode"_s, AdressCode.AdressSubCode());
    result.insert(u"country"_s, AdressCode.Land());
    result.insert(u"name"_s, AdressName);
    return result;
}

void TvynxDataAccessAdress::LoadFromJsonObject(const QJsonObject& aObject)
{
    AdressCode.SetAdressCode(JsonText(aObject, u"code"_s));
    AdressCode.SetAdressSubCode(JsonText(aObject, u"subCode"_s));
    AdressCode.SetLand(JsonText(aObject, u"country"_s));
    AdressName = JsonText(aObject, u"name"_s);
}

TvynxDataAccessFocalType TvynxDataAccessFocalType::Create(Tvyn6Einmehrstaerken aFocalType,
                                                          const QString& aFocalTypeName)
{
    TvynxDataAccessFocalType result;
    result.FocalType = aFocalType;
    result.FocalTypeName = aFocalTypeName;
    return result;
}

QJsonObject TvynxDataAccessFocalType::CreateJsonObject() const
{
    QJsonObject result;
    // focalType holds the TJ9 schema string of the value; name is the display text kept as given.
    result.insert(u"focalType"_s, FocalTypeText(FocalType));
    result.insert(u"name"_s, FocalTypeName);
    return result;
}

void TvynxDataAccessFocalType::LoadFromJsonObject(const QJsonObject& aObject)
{
    FocalType = FocalTypeFromText(JsonText(aObject, u"focalType"_s));
    FocalTypeName = JsonText(aObject, u"name"_s);
}

TvynxDataAccessFocalGroup TvynxDataAccessFocalGroup::Create(int aFocalgroupId, const QString& aFocalgroupName,
                                                            Tvyn6Einmehrstaerken aFocalType)
{
    TvynxDataAccessFocalGroup result;
    result.FocalgroupId = aFocalgroupId;
    result.FocalgroupName = aFocalgroupName;
    result.FocalType = aFocalType;
    return result;
}

QJsonObject TvynxDataAccessFocalGroup::CreateJsonObject() const
{
    QJsonObject result;
    // The id is written as text. JsonInt on loading accepts that text or a JSON number and turns
    // an unparsable text into 0.
    result.insert(u"id"_s, QString::number(FocalgroupId));
    result.insert(u"name"_s, FocalgroupName);
    result.insert(u"focalType"_s, FocalTypeText(FocalType));
    return result;
}

void TvynxDataAccessFocalGroup::LoadFromJsonObject(const QJsonObject& aObject)
{
    FocalgroupId = JsonInt(aObject, u"id"_s);
    FocalgroupName = JsonText(aObject, u"name"_s);
    FocalType = FocalTypeFromText(JsonText(aObject, u"focalType"_s));
}

TvynxDataAccessMaterialFocalType TvynxDataAccessMaterialFocalType::Create(
    Tvyn6Einmehrstaerken aFocalType, const QString& aFocalTypeName, Tvyn6Material aMaterialType,
    const QString& aMaterialName, const QString& aMaterialFocalTypeName)
{
    TvynxDataAccessMaterialFocalType result;
    result.FocalType = aFocalType;
    result.FocalTypeName = aFocalTypeName;
    result.MaterialType = aMaterialType;
    result.MaterialName = aMaterialName;
    result.MaterialFocalTypeName = aMaterialFocalTypeName;
    return result;
}

// Compares the combined name only. The two-argument overload below compares material and
// focal-type names separately and needs both to match.
bool TvynxDataAccessMaterialFocalType::IsMaterialFocalTypeName(const QString& aMaterialFocalTypeName) const
{
    return SameTextAscii(MaterialFocalTypeName, aMaterialFocalTypeName);
}

bool TvynxDataAccessMaterialFocalType::IsMaterialFocalTypeName(const QString& aMaterialName,
                                                               const QString& aFocalTypeName) const
{
    return SameTextAscii(MaterialName, aMaterialName) && SameTextAscii(FocalTypeName, aFocalTypeName);
}

QJsonObject TvynxDataAccessMaterialFocalType::CreateJsonObject() const
{
    QJsonObject result;
    result.insert(u"focalType"_s, FocalTypeText(FocalType));
    result.insert(u"focalName"_s, FocalTypeName);
    result.insert(u"materialType"_s, MaterialText(MaterialType));
    result.insert(u"materialName"_s, MaterialName);
    // The member names here ("focalName", "materialFocalName") differ from those of
    // TvynxDataAccessFocalType ("name"). JSON member names are compared exactly, so each entry
    // type must read the names it writes.
    result.insert(u"materialFocalName"_s, MaterialFocalTypeName);
    return result;
}

void TvynxDataAccessMaterialFocalType::LoadFromJsonObject(const QJsonObject& aObject)
{
    FocalType = FocalTypeFromText(JsonText(aObject, u"focalType"_s));
    FocalTypeName = JsonText(aObject, u"focalName"_s);
    MaterialType = MaterialFromText(JsonText(aObject, u"materialType"_s));
    MaterialName = JsonText(aObject, u"materialName"_s);
    MaterialFocalTypeName = JsonText(aObject, u"materialFocalName"_s);
}

TvynxDataAccessMaterialFocalGroup TvynxDataAccessMaterialFocalGroup::Create(
    int aFocalgroupId, Tvyn6Einmehrstaerken aFocalType, Tvyn6Material aMaterialType,
    const QString& aMaterialName, const QString& aFocalgroupName, const QString& aMaterialFocalgroupName)
{
    TvynxDataAccessMaterialFocalGroup result;
    result.FocalgroupId = aFocalgroupId;
    result.FocalType = aFocalType;
    result.MaterialType = aMaterialType;
    result.MaterialName = aMaterialName;
    result.FocalgroupName = aFocalgroupName;
    result.MaterialFocalgroupName = aMaterialFocalgroupName;
    return result;
}

bool TvynxDataAccessMaterialFocalGroup::IsMaterialFocalGroupName(const QString& aMaterialFocalgroupName) const
{
    return SameTextAscii(MaterialFocalgroupName, aMaterialFocalgroupName);
}

bool TvynxDataAccessMaterialFocalGroup::IsMaterialFocalGroupName(const QString& aMaterialName,
                                                                 const QString& aFocalgroupName) const
{
    return SameTextAscii(MaterialName, aMaterialName) && SameTextAscii(FocalgroupName, aFocalgroupName);
}

QJsonObject TvynxDataAccessMaterialFocalGroup::CreateJsonObject() const
{
    QJsonObject result;
    result.insert(u"focalGroupId"_s, QString::number(FocalgroupId));
    result.insert(u"focalGroupName"_s, FocalgroupName);
    result.insert(u"focalType"_s, FocalTypeText(FocalType));
    result.insert(u"materialType"_s, MaterialText(MaterialType));
    result.insert(u"materialName"_s, MaterialName);
    result.insert(u"materialFocalGroupName"_s, MaterialFocalgroupName);
    return result;
}

void TvynxDataAccessMaterialFocalGroup::LoadFromJsonObject(const QJsonObject& aObject)
{
    // The id member is "focalGroupId" here, "id" in TvynxDataAccessFocalGroup and "focalgroupId"
    // in TvynxDataAccessLens. Each must stay as its CreateJsonObject writes it.
    FocalgroupId = JsonInt(aObject, u"focalGroupId"_s);
    FocalgroupName = JsonText(aObject, u"focalGroupName"_s);
    FocalType = FocalTypeFromText(JsonText(aObject, u"focalType"_s));
    MaterialType = MaterialFromText(JsonText(aObject, u"materialType"_s));
    MaterialName = JsonText(aObject, u"materialName"_s);
    MaterialFocalgroupName = JsonText(aObject, u"materialFocalGroupName"_s);
}

TvynxDataAccessMaterialProperty TvynxDataAccessMaterialProperty::Create(int aId,
                                                                        const QString& aMaterialPropertyName,
                                                                        Tvyn6Material aMaterialType,
                                                                        const QString& aMaterialTypeName,
                                                                        double aOpticalIndex)
{
    TvynxDataAccessMaterialProperty result;
    result.Id = aId;
    result.MaterialPropertyName = aMaterialPropertyName;
    result.MaterialType = aMaterialType;
    result.MaterialTypeName = aMaterialTypeName;
    result.OpticalIndex = aOpticalIndex;
    return result;
}

// The same text is written to JSON and listed by OpticalIndexAsStringArray, so both show the index
// in one format.
QString TvynxDataAccessMaterialProperty::OpticalIndexAsString() const
{
    return FloatToDecimalText(4, false, false, OpticalIndex);
}

QJsonObject TvynxDataAccessMaterialProperty::CreateJsonObject() const
{
    QJsonObject result;
    result.insert(u"id"_s, QString::number(Id));
    result.insert(u"materialPropertyName"_s, MaterialPropertyName);
    result.insert(u"materialType"_s, MaterialText(MaterialType));
    result.insert(u"materialTypeName"_s, MaterialTypeName);
    result.insert(u"opticalIndex"_s, OpticalIndexAsString());
    return result;
}

void TvynxDataAccessMaterialProperty::LoadFromJsonObject(const QJsonObject& aObject)
{
    Id = JsonInt(aObject, u"id"_s);
    MaterialPropertyName = JsonText(aObject, u"materialPropertyName"_s);
    MaterialType = MaterialFromText(JsonText(aObject, u"materialType"_s));
    MaterialTypeName = JsonText(aObject, u"materialTypeName"_s);
    // Read back with StrToFloatAnySeparator rather than a parse tied to one decimal separator.
    OpticalIndex = StrToFloatAnySeparator(JsonText(aObject, u"opticalIndex"_s));
}

TvynxDataAccessLens TvynxDataAccessLens::Create(const QString& aLensName, const QString& aLensCode,
                                                Tvyn6Material aMaterialType, int aFocalgroupId)
{
    TvynxDataAccessLens result;
    result.LensName = aLensName;
    result.LensCode = aLensCode;
    result.MaterialType = aMaterialType;
    result.FocalgroupId = aFocalgroupId;
    return result;
}

// Assigning a default-constructed entry resets every field to its in-class default in one step.
void TvynxDataAccessLens::Clear()
{
    *this = TvynxDataAccessLens();
}

QJsonObject TvynxDataAccessLens::CreateJsonObject() const
{
    QJsonObject result;
    result.insert(u"lensName"_s, LensName);
    result.insert(u"lensCode"_s, LensCode);
    result.insert(u"materialType"_s, MaterialText(MaterialType));
    result.insert(u"focalgroupId"_s, QString::number(FocalgroupId));
    return result;
}

void TvynxDataAccessLens::LoadFromJsonObject(const QJsonObject& aObject)
{
    LensName = JsonText(aObject, u"lensName"_s);
    LensCode = JsonText(aObject, u"lensCode"_s);
    MaterialType = MaterialFromText(JsonText(aObject, u"materialType"_s));
    FocalgroupId = JsonInt(aObject, u"focalgroupId"_s);
}

TvynxDataAccessOption TvynxDataAccessOption::Create(const QString& aOptionName, const QString& aOptionCode,
                                                    Tvyn6Entspiegelung aAntireflex, Tvyn6Farbe aColor,
                                                    TVyn6Hartschicht aHard)
{
    TvynxDataAccessOption result;
    result.OptionName = aOptionName;
    result.OptionCode = aOptionCode;
    result.Antireflex = aAntireflex;
    result.Color = aColor;
    result.Hard = aHard;
    return result;
}

void TvynxDataAccessOption::Clear()
{
    OptionName.clear();
    OptionCode.clear();
    Antireflex = etkeine;
    Color = faKeine;
}

// Sorts an option into the first kind it carries, in the order antireflex, color, hard, and
// answers that kind's flag. Only an option with none of the three uses aOther. Example: Antireflex
// etSuperET with Color faFilter and flags (false, true, false, false) gives false, because the
// antireflex test decides before color is looked at.
bool TvynxDataAccessOption::OptionMatch(bool aAntireflex, bool aColor, bool aHard, bool aOther) const
{
    if (Antireflex != etkeine)
        return aAntireflex;
    if (Color != faKeine)
        return aColor;
    if (Hard != hasNein)
        return aHard;
    return aOther;
}

QJsonObject TvynxDataAccessOption::CreateJsonObject() const
{
    QJsonObject result;
    result.insert(u"optionName"_s, OptionName);
    result.insert(u"optionCode"_s, OptionCode);
    // Each kind is stored as the schema string of its TJ9 enumeration. The loader maps back
    // through the same helpers and needs all three members present.
    result.insert(u"antireflex"_s, TB2BCatalogAntireflexTypesEnumHelper::SchemaStringFromType(
                                       Tvyn6TJ9EnumProcs::antireflexEnumFromVyn6Entspiegelung(Antireflex)));
    result.insert(u"color"_s, TB2BCatalogColorTypesEnumHelper::SchemaStringFromType(
                                  Tvyn6TJ9EnumProcs::colorEnumFromVyn6Farbe(Color)));
    result.insert(u"hard"_s, TB2BCatalogHardTypesEnumHelper::SchemaStringFromType(
                                 Tvyn6TJ9EnumProcs::HardEnumFromVyn6Hart(Hard)));
    return result;
}

void TvynxDataAccessOption::LoadFromJsonObject(const QJsonObject& aObject)
{
    OptionName = JsonText(aObject, u"optionName"_s);
    OptionCode = JsonText(aObject, u"optionCode"_s);
    Antireflex = Tvyn6TJ9EnumProcs::Vyn6EntspiegelungFromantireflexEnum(
        TB2BCatalogAntireflexTypesEnumHelper::TypeFromSchemaString(JsonText(aObject, u"antireflex"_s)));
    Color = Tvyn6TJ9EnumProcs::Vyn6FarbeFromcolorEnum(
        TB2BCatalogColorTypesEnumHelper::TypeFromSchemaString(JsonText(aObject, u"color"_s)));
    Hard = Tvyn6TJ9EnumProcs::Vyn6HartFromHardEnum(
        TB2BCatalogHardTypesEnumHelper::TypeFromSchemaString(JsonText(aObject, u"hard"_s)));
}

// The group name is written beside the options array. ListToJson is not used here because it
// builds an object that holds only the array member.
QJsonObject TvynxDataAccessOptionGroup::CreateJsonObject() const
{
    QJsonObject result;
    result.insert(u"groupName"_s, GroupName);
    QJsonArray options;
    for (const TvynxDataAccessOption& option : OptionsData)
        options.append(option.CreateJsonObject());
    result.insert(u"options"_s, options);
    return result;
}

void TvynxDataAccessOptionGroup::LoadFromJsonObject(const QJsonObject& aObject)
{
    // Clear is called before any member is read. A missing groupName raises, while an options
    // member that is missing or not an array leaves OptionsData empty without raising.
    Clear();
    GroupName = JsonText(aObject, u"groupName"_s);
    ListFromJson(OptionsData, aObject, u"options"_s);
}

// ---------------------------------------------------------------------------
// Lists

bool TvynxDataAccessAdresses::DataRecFromAdressName(const QString& aAdressName,
                                                    TvynxDataAccessAdress& aData) const
{
    // Names are compared with SameTextAscii; the first matching address wins.
    return FindFirst(Data, aData, [&](const TvynxDataAccessAdress& e) {
        return SameTextAscii(e.AdressName, aAdressName);
    });
}

bool TvynxDataAccessAdresses::DataRecFromAdressCode(const TvynxAdressCodeRec& aAdressCode,
                                                    TvynxDataAccessAdress& aData) const
{
    // Matching uses IsSame on the code records, not the name.
    return FindFirst(Data, aData,
                     [&](const TvynxDataAccessAdress& e) { return e.AdressCode.IsSame(aAdressCode); });
}

TvynxAdressCodeRec TvynxDataAccessAdresses::AdressCodeByAdressName(const QString& aAdressName) const
{
    TvynxDataAccessAdress entry;
    // A name not in the list gives TvynxAdressCodeRec::Cleared(), not a default-constructed
    // record.
    return DataRecFromAdressName(aAdressName, entry) ? entry.AdressCode : TvynxAdressCodeRec::Cleared();
}

QStringList TvynxDataAccessAdresses::AdressNamesAsStringArray() const
{
    return AllNames(Data, &TvynxDataAccessAdress::AdressName);
}

QStringList TvynxDataAccessAdresses::AdressCodesAsStringArray() const
{
    // One AsFixedString per entry in list order, so the i-th text belongs to the same entry as the
    // i-th name of AdressNamesAsStringArray.
    QStringList result;
    for (const TvynxDataAccessAdress& entry : Data)
        result.append(entry.AdressCode.AsFixedString());
    return result;
}

QJsonObject TvynxDataAccessAdresses::CreateJsonObject() const
{
    // The array is stored under "catalogs", the member LoadFromJsonObject reads; the two names
    // must change together.
    return ListToJson(Data, u"catalogs"_s);
}

void TvynxDataAccessAdresses::LoadFromJsonObject(const QJsonObject& aObject)
{
    ListFromJson(Data, aObject, u"catalogs"_s);
}

bool TvynxDataAccessFocalTypes::DataRecFromName(const QString& aFocalTypeName,
                                                TvynxDataAccessFocalType& aData) const
{
    return FindFirst(Data, aData, [&](const TvynxDataAccessFocalType& e) {
        return SameTextAscii(e.FocalTypeName, aFocalTypeName);
    });
}

QString TvynxDataAccessFocalTypes::FocaltypeNameFromType(Tvyn6Einmehrstaerken aFocalType) const
{
    // Several entries can carry the same focal type, and the first one's name is returned. A type
    // with no entry gives the empty text.
    TvynxDataAccessFocalType entry;
    return FindFirst(Data, entry, [&](const TvynxDataAccessFocalType& e) { return e.FocalType == aFocalType; })
               ? entry.FocalTypeName
               : QString();
}

QStringList TvynxDataAccessFocalTypes::FocaltypeNamesAsStringArray() const
{
    return AllNames(Data, &TvynxDataAccessFocalType::FocalTypeName);
}

QJsonObject TvynxDataAccessFocalTypes::CreateJsonObject() const
{
    return ListToJson(Data, u"focalTypes"_s);
}

void TvynxDataAccessFocalTypes::LoadFromJsonObject(const QJsonObject& aObject)
{
    ListFromJson(Data, aObject, u"focalTypes"_s);
}

bool TvynxDataAccessFocalGroups::DataRecFromName(const QString& aFocalTypeName,
                                                 TvynxDataAccessFocalGroup& aData) const
{
    // Matched against FocalgroupName with SameTextAscii; the first match wins.
    return FindFirst(Data, aData, [&](const TvynxDataAccessFocalGroup& e) {
        return SameTextAscii(e.FocalgroupName, aFocalTypeName);
    });
}

bool TvynxDataAccessFocalGroups::DataRecFromId(int aFocalgroupId, TvynxDataAccessFocalGroup& aData) const
{
    return FindFirst(Data, aData,
                     [&](const TvynxDataAccessFocalGroup& e) { return e.FocalgroupId == aFocalgroupId; });
}

QString TvynxDataAccessFocalGroups::FocalGroupNameFromId(int aFocalgroupId) const
{
    TvynxDataAccessFocalGroup entry;
    // An id with no group gives the empty text; an id held twice answers with the first group's
    // name.
    return DataRecFromId(aFocalgroupId, entry) ? entry.FocalgroupName : QString();
}

QStringList TvynxDataAccessFocalGroups::FocalGroupNamesAsStringArray() const
{
    return AllNames(Data, &TvynxDataAccessFocalGroup::FocalgroupName);
}

QJsonObject TvynxDataAccessFocalGroups::CreateJsonObject() const
{
    return ListToJson(Data, u"focalGroups"_s);
}

void TvynxDataAccessFocalGroups::LoadFromJsonObject(const QJsonObject& aObject)
{
    ListFromJson(Data, aObject, u"focalGroups"_s);
}

bool TvynxDataAccessMaterialFocalTypes::DataRecFromMaterialFocalType(Tvyn6Material aMaterialType,
                                                                     Tvyn6Einmehrstaerken aFocalType,
                                                                     TvynxDataAccessMaterialFocalType& aData) const
{
    // Material and focal type must both be equal. emegal is compared like any other material, so
    // it finds only entries stored with emegal.
    return FindFirst(Data, aData, [&](const TvynxDataAccessMaterialFocalType& e) {
        return e.MaterialType == aMaterialType && e.FocalType == aFocalType;
    });
}

bool TvynxDataAccessMaterialFocalTypes::DataRecFromName(const QString& aMaterialName,
                                                        const QString& aFocalTypeName,
                                                        TvynxDataAccessMaterialFocalType& aData) const
{
    return FindFirst(Data, aData, [&](const TvynxDataAccessMaterialFocalType& e) {
        return e.IsMaterialFocalTypeName(aMaterialName, aFocalTypeName);
    });
}

bool TvynxDataAccessMaterialFocalTypes::DataRecFromName(const QString& aMaterialFocalTypeName,
                                                        TvynxDataAccessMaterialFocalType& aData) const
{
    return FindFirst(Data, aData, [&](const TvynxDataAccessMaterialFocalType& e) {
        return e.IsMaterialFocalTypeName(aMaterialFocalTypeName);
    });
}

Tvyn6Einmehrstaerken TvynxDataAccessMaterialFocalTypes::FocalTypeFromName(const QString& aName) const
{
    TvynxDataAccessMaterialFocalType entry;
    // Looks at FocalTypeName alone, not the combined name. The fallback emEinstaerken is also what
    // a matching single-vision entry returns, so the result alone does not show whether the name
    // was found.
    return FindFirst(Data, entry,
                     [&](const TvynxDataAccessMaterialFocalType& e) {
                         return SameTextAscii(e.FocalTypeName, aName);
                     })
               ? entry.FocalType
               : emEinstaerken;
}

Tvyn6Material TvynxDataAccessMaterialFocalTypes::MaterialTypeFromName(const QString& aName) const
{
    TvynxDataAccessMaterialFocalType entry;
    // Matches MaterialName alone. The fallback is emegal, unlike vyn6MaterialTypFromName, whose
    // table default is emSilikat.
    return FindFirst(Data, entry,
                     [&](const TvynxDataAccessMaterialFocalType& e) {
                         return SameTextAscii(e.MaterialName, aName);
                     })
               ? entry.MaterialType
               : emegal;
}

QStringList TvynxDataAccessMaterialFocalTypes::MaterialFocalTypeNamesAsStringArray() const
{
    return AllNames(Data, &TvynxDataAccessMaterialFocalType::MaterialFocalTypeName);
}

QStringList TvynxDataAccessMaterialFocalTypes::MaterialNamesAsStringArray() const
{
    // Each material name once, in order of first appearance, since one material can appear in
    // several entries with different focal types.
    return DistinctNames(Data, &TvynxDataAccessMaterialFocalType::MaterialName);
}

QStringList TvynxDataAccessMaterialFocalTypes::FocaltypeNamesAsStringArray() const
{
    // The same de-duplication for focal-type names, which repeat across materials.
    return DistinctNames(Data, &TvynxDataAccessMaterialFocalType::FocalTypeName);
}

QJsonObject TvynxDataAccessMaterialFocalTypes::CreateJsonObject() const
{
    return ListToJson(Data, u"materialFocalTypes"_s);
}

void TvynxDataAccessMaterialFocalTypes::LoadFromJsonObject(const QJsonObject& aObject)
{
    ListFromJson(Data, aObject, u"materialFocalTypes"_s);
}

bool TvynxDataAccessMaterialFocalGroups::DataRecFromMaterialFocalGroup(
    Tvyn6Material aMaterialType, int aFocalgroupId, TvynxDataAccessMaterialFocalGroup& aData) const
{
    return FindFirst(Data, aData, [&](const TvynxDataAccessMaterialFocalGroup& e) {
        // Material and focal group id must both match; the group's name is not consulted.
        return e.MaterialType == aMaterialType && e.FocalgroupId == aFocalgroupId;
    });
}

bool TvynxDataAccessMaterialFocalGroups::DataRecFromName(const QString& aMaterialName,
                                                         const QString& aFocalgroupName,
                                                         TvynxDataAccessMaterialFocalGroup& aData) const
{
    return FindFirst(Data, aData, [&](const TvynxDataAccessMaterialFocalGroup& e) {
        return e.IsMaterialFocalGroupName(aMaterialName, aFocalgroupName);
    });
}

bool TvynxDataAccessMaterialFocalGroups::DataRecFromName(const QString& aMaterialFocalgroupName,
                                                         TvynxDataAccessMaterialFocalGroup& aData) const
{
    return FindFirst(Data, aData, [&](const TvynxDataAccessMaterialFocalGroup& e) {
        return e.IsMaterialFocalGroupName(aMaterialFocalgroupName);
    });
}

int TvynxDataAccessMaterialFocalGroups::FocalGroupIdFromName(const QString& aName) const
{
    TvynxDataAccessMaterialFocalGroup entry;
    // An unknown group name gives 0, the same value JsonInt stores for an unparsable id.
    return FindFirst(Data, entry,
                     [&](const TvynxDataAccessMaterialFocalGroup& e) {
                         return SameTextAscii(e.FocalgroupName, aName);
                     })
               ? entry.FocalgroupId
               : 0;
}

QString TvynxDataAccessMaterialFocalGroups::FocalGroupNameFromId(int aId) const
{
    TvynxDataAccessMaterialFocalGroup entry;
    return FindFirst(Data, entry,
                     [&](const TvynxDataAccessMaterialFocalGroup& e) { return e.FocalgroupId == aId; })
               ? entry.FocalgroupName
               : QString();
}

Tvyn6Material TvynxDataAccessMaterialFocalGroups::MaterialTypeFromName(const QString& aName) const
{
    TvynxDataAccessMaterialFocalGroup entry;
    // Same rule as in the focal-type list: the first entry with that material name, else emegal.
    return FindFirst(Data, entry,
                     [&](const TvynxDataAccessMaterialFocalGroup& e) {
                         return SameTextAscii(e.MaterialName, aName);
                     })
               ? entry.MaterialType
               : emegal;
}

QStringList TvynxDataAccessMaterialFocalGroups::MaterialFocalgroupNamesAsStringArray() const
{
    return AllNames(Data, &TvynxDataAccessMaterialFocalGroup::MaterialFocalgroupName);
}

QStringList TvynxDataAccessMaterialFocalGroups::MaterialNamesAsStringArray() const
{
    return DistinctNames(Data, &TvynxDataAccessMaterialFocalGroup::MaterialName);
}

QStringList TvynxDataAccessMaterialFocalGroups::FocalGroupNamesAsStringArray() const
{
    // Distinct group names; a group name appears in several entries when combined with different
    // materials.
    return DistinctNames(Data, &TvynxDataAccessMaterialFocalGroup::FocalgroupName);
}

QJsonObject TvynxDataAccessMaterialFocalGroups::CreateJsonObject() const
{
    return ListToJson(Data, u"materialFocalGroups"_s);
}

void TvynxDataAccessMaterialFocalGroups::LoadFromJsonObject(const QJsonObject& aObject)
{
    ListFromJson(Data, aObject, u"materialFocalGroups"_s);
}

QStringList TvynxDataAccessMaterialProperties::MaterialPropertyNamesAsStringArray() const
{
    return AllNames(Data, &TvynxDataAccessMaterialProperty::MaterialPropertyName);
}

QStringList TvynxDataAccessMaterialProperties::OpticalIndexAsStringArray() const
{
    // Each entry's formatted index goes into a sorted list that drops duplicates, so two materials
    // with the same index give one text. The result follows that list's sort order, not the order
    // of Data.
    auto sorted = CreateSortedStringListIgnoreDup();
    for (const TvynxDataAccessMaterialProperty& entry : Data)
        sorted->Add(entry.OpticalIndexAsString());
    QStringList result;
    for (int i = 0; i < sorted->Count(); ++i)
        result.append(sorted->Strings(i));
    return result;
}

QStringList TvynxDataAccessMaterialProperties::MaterialTypeNamesAsStringArray() const
{
    // Whether the display names of the entries' materials belong here is
    // open; nothing calls it, so it answers with no names.
    return {};
}

QJsonObject TvynxDataAccessMaterialProperties::CreateJsonObject() const
{
    return ListToJson(Data, u"materialProperties"_s);
}

void TvynxDataAccessMaterialProperties::LoadFromJsonObject(const QJsonObject& aObject)
{
    ListFromJson(Data, aObject, u"materialProperties"_s);
}

bool TvynxDataAccessLenses::DataRecFromLensName(const QString& aLensName, TvynxDataAccessLens& aData) const
{
    // Lens names and codes are both compared with SameTextAscii, and the first matching lens is
    // returned.
    return FindFirst(Data, aData,
                     [&](const TvynxDataAccessLens& e) { return SameTextAscii(e.LensName, aLensName); });
}

bool TvynxDataAccessLenses::DataRecFromLensCode(const QString& aLensCode, TvynxDataAccessLens& aData) const
{
    return FindFirst(Data, aData,
                     [&](const TvynxDataAccessLens& e) { return SameTextAscii(e.LensCode, aLensCode); });
}

QString TvynxDataAccessLenses::LensCodeByLensName(const QString& aLensName) const
{
    TvynxDataAccessLens entry;
    // An unknown lens name gives the empty text, the same as a lens stored with an empty code.
    return DataRecFromLensName(aLensName, entry) ? entry.LensCode : QString();
}

QStringList TvynxDataAccessLenses::LensNamesAsStringArray() const
{
    return AllNames(Data, &TvynxDataAccessLens::LensName);
}

QJsonObject TvynxDataAccessLenses::CreateJsonObject() const
{
    return ListToJson(Data, u"lenses"_s);
}

void TvynxDataAccessLenses::LoadFromJsonObject(const QJsonObject& aObject)
{
    ListFromJson(Data, aObject, u"lenses"_s);
}

// ---------------------------------------------------------------------------
// Options in groups

int TvynxDataAccessOptions::IndexFromGroupname(const QString& aGroupName) const
{
    // Linear search over the groups. The result is -1 when no group name matches, and AddData and
    // AddGroup use that to decide whether to append a new group.
    for (int i = 0; i < DataCount(); ++i)
        if (SameTextAscii(OptionGroupData[i].GroupName, aGroupName))
            return i;
    return -1;
}

void TvynxDataAccessOptions::AddData(const QString& aGroupName, const TvynxDataAccessOption& aData)
{
    // An existing group, found by SameTextAscii, gets the option. Otherwise a new group is
    // appended, so groups keep the order in which their names first appeared, and options keep
    // their insertion order inside a group.
    const int index = IndexFromGroupname(aGroupName);
    if (index >= 0) {
        OptionGroupData[index].AddData(aData);
        return;
    }
    TvynxDataAccessOptionGroup group;
    group.GroupName = aGroupName;
    group.AddData(aData);
    OptionGroupData.append(group);
}

void TvynxDataAccessOptions::AddGroup(const QString& aGroupName)
{
    // An existing name leaves everything unchanged. A new group starts empty and contributes
    // nothing to the name lists until options are added.
    if (IndexFromGroupname(aGroupName) >= 0)
        return;
    TvynxDataAccessOptionGroup group;
    group.GroupName = aGroupName;
    OptionGroupData.append(group);
}

bool TvynxDataAccessOptions::DataRecFromOptionName(const QString& aOptionName,
                                                   TvynxDataAccessOption& aData) const
{
    // Groups are searched in order, and the first matching option of the first group that holds
    // one wins. aData keeps its value when no group matches, since FindFirst writes only on a hit.
    for (const TvynxDataAccessOptionGroup& group : OptionGroupData)
        if (FindFirst(group.OptionsData, aData, [&](const TvynxDataAccessOption& e) {
                return SameTextAscii(e.OptionName, aOptionName);
            }))
            return true;
    return false;
}

bool TvynxDataAccessOptions::DataRecFromOptionCode(const QString& aOptionCode,
                                                   TvynxDataAccessOption& aData) const
{
    for (const TvynxDataAccessOptionGroup& group : OptionGroupData)
        if (FindFirst(group.OptionsData, aData, [&](const TvynxDataAccessOption& e) {
                return SameTextAscii(e.OptionCode, aOptionCode);
            }))
            return true;
    return false;
}

QString TvynxDataAccessOptions::OptionCodeByOptionName(const QString& aOptionName) const
{
    TvynxDataAccessOption entry;
    return DataRecFromOptionName(aOptionName, entry) ? entry.OptionCode : QString();
}

QStringList TvynxDataAccessOptions::OptionNamesAsStringArray() const
{
    // The overloads all end in the five-argument form: QString() stands for every group, and all
    // four flags true for every kind.
    return OptionNamesAsStringArray(QString());
}

QStringList TvynxDataAccessOptions::OptionNamesAsStringArray(const QString& aGroupName) const
{
    return OptionNamesAsStringArray(aGroupName, true, true, true, true);
}

QStringList TvynxDataAccessOptions::OptionNamesAsStringArray(bool aAntireflex, bool aColor, bool aHard,
                                                             bool aOther) const
{
    return OptionNamesAsStringArray(QString(), aAntireflex, aColor, aHard, aOther);
}

QStringList TvynxDataAccessOptions::OptionNamesAsStringArray(const QString& aGroupName, bool aAntireflex,
                                                             bool aColor, bool aHard, bool aOther) const
{
    QStringList result;
    for (const TvynxDataAccessOptionGroup& group : OptionGroupData) {
        // An empty aGroupName lets every group through EmptyOrSameText; otherwise only groups of
        // that name contribute. Names follow group order, then option order within a group, with
        // duplicates kept.
        if (!EmptyOrSameText(aGroupName, group.GroupName))
            continue;
        for (const TvynxDataAccessOption& option : group.OptionsData)
            if (option.OptionMatch(aAntireflex, aColor, aHard, aOther))
                result.append(option.OptionName);
    }
    return result;
}

QStringList TvynxDataAccessOptions::GroupNamesAsStringArray(bool aAntireflex, bool aColor, bool aHard,
                                                            bool aOther) const
{
    // A group is listed as soon as one of its options passes OptionMatch, and break skips its
    // remaining options. The sorted list drops repeated names, so the result follows sort order,
    // not group order, and groups without options never appear.
    auto sorted = CreateSortedStringListIgnoreDup();
    for (const TvynxDataAccessOptionGroup& group : OptionGroupData)
        for (const TvynxDataAccessOption& option : group.OptionsData)
            if (option.OptionMatch(aAntireflex, aColor, aHard, aOther)) {
                sorted->Add(group.GroupName);
                break;
            }
    QStringList result;
    for (int i = 0; i < sorted->Count(); ++i)
        result.append(sorted->Strings(i));
    return result;
}

QJsonObject TvynxDataAccessOptions::CreateJsonObject() const
{
    // optionGroups holds one object per group, each with its own options array, so the JSON keeps
    // the two-level structure.
    return ListToJson(OptionGroupData, u"optionGroups"_s);
}

void TvynxDataAccessOptions::LoadFromJsonObject(const QJsonObject& aObject)
{
    // The groups are replaced as a whole, and each group's loader reads its own name and options.
    ListFromJson(OptionGroupData, aObject, u"optionGroups"_s);
}
