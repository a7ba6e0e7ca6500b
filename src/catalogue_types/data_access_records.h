#pragma once
// Flat records through which the price-list model hands out views of its
// data for choice lists and lookups: addresses (catalogues), focal types and
// groups, material pairs, material properties, lenses and options (coatings
// and colours) in named groups.
//
// Entries are plain values; a list holds its entries in the order they were
// added, keeps nothing unique and hands out copies. Lookups compare texts
// ignoring the case of ASCII letters; the first matching entry wins.
//
// JSON form: one object per entry with every value a JSON string
// (enumerations as the TJ9 schema string of their TJ9 counterpart); a list is
// an object with one member holding the array of its entries. Writing an
// entry whose material is emegal raises (no TJ9 material); reading raises for
// a missing member and for an address part longer than 3 characters, and
// keeps the entries read before the failure.

#include "catalogue_types/address_code.h"
#include "catalogue_types/code_tables.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// ---- entries ---------------------------------------------------------------

struct TvynxDataAccessAdress {
    QString AdressName;
    TvynxAdressCodeRec AdressCode;

    static TvynxDataAccessAdress Create(const QString& aAdressName, const TvynxAdressCodeRec& aAdressCode);
    // "code", "subCode", "country", "name".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessFocalType {
    Tvyn6Einmehrstaerken FocalType = emEinstaerken;
    QString FocalTypeName;

    static TvynxDataAccessFocalType Create(Tvyn6Einmehrstaerken aFocalType, const QString& aFocalTypeName);
    // "focalType", "name".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessFocalGroup {
    int FocalgroupId = 0;
    QString FocalgroupName;
    Tvyn6Einmehrstaerken FocalType = emEinstaerken;

    static TvynxDataAccessFocalGroup Create(int aFocalgroupId, const QString& aFocalgroupName,
                                            Tvyn6Einmehrstaerken aFocalType);
    // "id", "name", "focalType".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessMaterialFocalType {
    Tvyn6Einmehrstaerken FocalType = emEinstaerken;
    QString FocalTypeName;
    Tvyn6Material MaterialType = emSilikat;
    QString MaterialName;
    QString MaterialFocalTypeName;

    static TvynxDataAccessMaterialFocalType Create(Tvyn6Einmehrstaerken aFocalType,
                                                   const QString& aFocalTypeName,
                                                   Tvyn6Material aMaterialType,
                                                   const QString& aMaterialName,
                                                   const QString& aMaterialFocalTypeName);
    bool IsMaterialFocalTypeName(const QString& aMaterialFocalTypeName) const;
    bool IsMaterialFocalTypeName(const QString& aMaterialName, const QString& aFocalTypeName) const;
    // "focalType", "focalName", "materialType", "materialName", "materialFocalName".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessMaterialFocalGroup {
    int FocalgroupId = 0;
    Tvyn6Einmehrstaerken FocalType = emEinstaerken;
    Tvyn6Material MaterialType = emSilikat;
    QString MaterialName;
    QString FocalgroupName;
    QString MaterialFocalgroupName;

    static TvynxDataAccessMaterialFocalGroup Create(int aFocalgroupId, Tvyn6Einmehrstaerken aFocalType,
                                                    Tvyn6Material aMaterialType,
                                                    const QString& aMaterialName,
                                                    const QString& aFocalgroupName,
                                                    const QString& aMaterialFocalgroupName);
    bool IsMaterialFocalGroupName(const QString& aMaterialFocalgroupName) const;
    bool IsMaterialFocalGroupName(const QString& aMaterialName, const QString& aFocalgroupName) const;
    // "focalGroupId", "focalGroupName", "focalType", "materialType",
    // "materialName", "materialFocalGroupName".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessMaterialProperty {
    int Id = 0;
    QString MaterialPropertyName;
    Tvyn6Material MaterialType = emSilikat;
    QString MaterialTypeName;
    double OpticalIndex = 0;

    static TvynxDataAccessMaterialProperty Create(int aId, const QString& aMaterialPropertyName,
                                                  Tvyn6Material aMaterialType,
                                                  const QString& aMaterialTypeName, double aOpticalIndex);
    // Four decimals with "." ("1.6000").
    QString OpticalIndexAsString() const;
    // "id", "materialPropertyName", "materialType", "materialTypeName", "opticalIndex".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessLens {
    QString LensName;
    QString LensCode;
    Tvyn6Material MaterialType = emSilikat;
    int FocalgroupId = 0;

    static TvynxDataAccessLens Create(const QString& aLensName, const QString& aLensCode,
                                      Tvyn6Material aMaterialType, int aFocalgroupId);
    // Texts empty, emSilikat, 0.
    void Clear();
    // "lensName", "lensCode", "materialType", "focalgroupId".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessOption {
    QString OptionName;
    QString OptionCode;
    Tvyn6Entspiegelung Antireflex = etkeine;
    Tvyn6Farbe Color = faKeine;
    TVyn6Hartschicht Hard = hasNein;

    static TvynxDataAccessOption Create(const QString& aOptionName, const QString& aOptionCode,
                                        Tvyn6Entspiegelung aAntireflex, Tvyn6Farbe aColor,
                                        TVyn6Hartschicht aHard);
    // Texts empty, etkeine, faKeine; Hard keeps its value.
    void Clear();
    // The option is of exactly one kind (anti-reflection before tint before
    // hard coat before other) and the flag of that kind is the result.
    bool OptionMatch(bool aAntireflex, bool aColor, bool aHard, bool aOther) const;
    // "optionName", "optionCode", "antireflex", "color", "hard".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessOptionGroup {
    QList<TvynxDataAccessOption> OptionsData;
    QString GroupName;

    int DataCount() const { return int(OptionsData.size()); }
    // Empties the options, keeps the name.
    void Clear() { OptionsData.clear(); }
    void AddData(const TvynxDataAccessOption& aData) { OptionsData.append(aData); }
    // "groupName", "options".
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

// ---- lists -------------------------------------------------------------------

// The array of entries of one list record and its JSON member.
template <class TEntry>
struct TvynxDataAccessList {
    QList<TEntry> Data;

    int DataCount() const { return int(Data.size()); }
    void Clear() { Data.clear(); }
    void AddData(const TEntry& aData) { Data.append(aData); }
};

struct TvynxDataAccessAdresses : TvynxDataAccessList<TvynxDataAccessAdress> {
    using TvynxDataAccessList::AddData;
    // Appends every entry of the other list.
    void AddData(const TvynxDataAccessAdresses& aOther) { Data.append(aOther.Data); }
    bool DataRecFromAdressName(const QString& aAdressName, TvynxDataAccessAdress& aData) const;
    bool DataRecFromAdressCode(const TvynxAdressCodeRec& aAdressCode, TvynxDataAccessAdress& aData) const;
    // A cleared key when none.
    TvynxAdressCodeRec AdressCodeByAdressName(const QString& aAdressName) const;
    QStringList AdressNamesAsStringArray() const;
    // The keys in their fixed 8-character form.
    QStringList AdressCodesAsStringArray() const;
    // {"catalogs": [...]}.
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessFocalTypes : TvynxDataAccessList<TvynxDataAccessFocalType> {
    bool DataRecFromName(const QString& aFocalTypeName, TvynxDataAccessFocalType& aData) const;
    // Empty when none.
    QString FocaltypeNameFromType(Tvyn6Einmehrstaerken aFocalType) const;
    QStringList FocaltypeNamesAsStringArray() const;
    // {"focalTypes": [...]}.
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessFocalGroups : TvynxDataAccessList<TvynxDataAccessFocalGroup> {
    bool DataRecFromName(const QString& aFocalTypeName, TvynxDataAccessFocalGroup& aData) const;
    bool DataRecFromId(int aFocalgroupId, TvynxDataAccessFocalGroup& aData) const;
    QString FocalGroupNameFromId(int aFocalgroupId) const;
    QStringList FocalGroupNamesAsStringArray() const;
    // {"focalGroups": [...]}.
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessMaterialFocalTypes : TvynxDataAccessList<TvynxDataAccessMaterialFocalType> {
    bool DataRecFromMaterialFocalType(Tvyn6Material aMaterialType, Tvyn6Einmehrstaerken aFocalType,
                                      TvynxDataAccessMaterialFocalType& aData) const;
    bool DataRecFromName(const QString& aMaterialName, const QString& aFocalTypeName,
                         TvynxDataAccessMaterialFocalType& aData) const;
    bool DataRecFromName(const QString& aMaterialFocalTypeName, TvynxDataAccessMaterialFocalType& aData) const;
    // emEinstaerken when none.
    Tvyn6Einmehrstaerken FocalTypeFromName(const QString& aName) const;
    // emegal when none.
    Tvyn6Material MaterialTypeFromName(const QString& aName) const;
    QStringList MaterialFocalTypeNamesAsStringArray() const;
    // Distinct names in the order of their first occurrence.
    QStringList MaterialNamesAsStringArray() const;
    QStringList FocaltypeNamesAsStringArray() const;
    // {"materialFocalTypes": [...]}.
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessMaterialFocalGroups : TvynxDataAccessList<TvynxDataAccessMaterialFocalGroup> {
    bool DataRecFromMaterialFocalGroup(Tvyn6Material aMaterialType, int aFocalgroupId,
                                       TvynxDataAccessMaterialFocalGroup& aData) const;
    bool DataRecFromName(const QString& aMaterialName, const QString& aFocalgroupName,
                         TvynxDataAccessMaterialFocalGroup& aData) const;
    bool DataRecFromName(const QString& aMaterialFocalgroupName,
                         TvynxDataAccessMaterialFocalGroup& aData) const;
    // 0 when none.
    int FocalGroupIdFromName(const QString& aName) const;
    QString FocalGroupNameFromId(int aId) const;
    // emegal when none.
    Tvyn6Material MaterialTypeFromName(const QString& aName) const;
    QStringList MaterialFocalgroupNamesAsStringArray() const;
    // Distinct names in the order of their first occurrence.
    QStringList MaterialNamesAsStringArray() const;
    QStringList FocalGroupNamesAsStringArray() const;
    // {"materialFocalGroups": [...]}.
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessMaterialProperties : TvynxDataAccessList<TvynxDataAccessMaterialProperty> {
    QStringList MaterialPropertyNamesAsStringArray() const;
    // The distinct optical-index texts, sorted.
    QStringList OpticalIndexAsStringArray() const;
    // Gathers the materials of all entries and hands back no names (an
    // empty array); nothing calls it.
    QStringList MaterialTypeNamesAsStringArray() const;
    // {"materialProperties": [...]}.
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessLenses : TvynxDataAccessList<TvynxDataAccessLens> {
    bool DataRecFromLensName(const QString& aLensName, TvynxDataAccessLens& aData) const;
    bool DataRecFromLensCode(const QString& aLensCode, TvynxDataAccessLens& aData) const;
    // Empty when none.
    QString LensCodeByLensName(const QString& aLensName) const;
    QStringList LensNamesAsStringArray() const;
    // {"lenses": [...]}.
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};

struct TvynxDataAccessOptions {
    QList<TvynxDataAccessOptionGroup> OptionGroupData;

    // The number of groups.
    int DataCount() const { return int(OptionGroupData.size()); }
    void Clear() { OptionGroupData.clear(); }
    // Position of the first group of that name (ASCII case ignored); -1.
    int IndexFromGroupname(const QString& aGroupName) const;
    // To the group of that name, or to a new group appended with the name.
    void AddData(const QString& aGroupName, const TvynxDataAccessOption& aData);
    // An empty group unless one of that name exists.
    void AddGroup(const QString& aGroupName);
    bool DataRecFromOptionName(const QString& aOptionName, TvynxDataAccessOption& aData) const;
    bool DataRecFromOptionCode(const QString& aOptionCode, TvynxDataAccessOption& aData) const;
    QString OptionCodeByOptionName(const QString& aOptionName) const;
    // Every option's name, group by group.
    QStringList OptionNamesAsStringArray() const;
    // The options of the groups of that name, or of all groups for an empty name.
    QStringList OptionNamesAsStringArray(const QString& aGroupName) const;
    QStringList OptionNamesAsStringArray(bool aAntireflex, bool aColor, bool aHard, bool aOther) const;
    QStringList OptionNamesAsStringArray(const QString& aGroupName, bool aAntireflex, bool aColor,
                                         bool aHard, bool aOther) const;
    // The groups holding a matching option, each once, sorted.
    QStringList GroupNamesAsStringArray(bool aAntireflex, bool aColor, bool aHard, bool aOther) const;
    // {"optionGroups": [...]}; groups read are appended as they come.
    QJsonObject CreateJsonObject() const;
    void LoadFromJsonObject(const QJsonObject& aObject);
};
