#pragma once
// The catalogue groups of the TJ9 model: focal groups (one named group per
// focal type), lens and option groups (free named groups that lenses and
// coatings join by id) and country groups (named sets of country codes that
// price designations match). The root owns one list of each. Focal, lens and
// option groups share one design: an id and ten designations, each long and
// short.

#include "base/string_list.h"
#include "catalogue_rules/tj9/catalogue_ids.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/data_access_records.h"
#include "catalogue_types/designation_sets.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Tvyn6DataStringDictionary;
class TvynxDataCountryGroupList;
class TvynxDataFocalGroupList;
class TvynxDataLensGroupList;
class TvynxDataOptionGroupList;

// ---------------------------------------------------------------------------
// Designation groups

// An id and ten designations (numbers 1 to 10, long and short); a number
// outside 1..10 reads empty and is not stored.
class DesignationGroupBase : public CatalogueIdItem {
public:
    // All designations empty, id 0.
    void ClearData(bool InitData) override;
    // "ID", then "BEZL01", "BEZK01" ... "BEZL10", "BEZK10" (each omitted
    // when empty).
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;

    QString GetBezeichnung(int aNr, TBezeichnungLangKurz aLangKurz) const;
    void SetBezeichnung(int aNr, TBezeichnungLangKurz aLangKurz, const QString& aValue);
    bool BezeichnungIsEmpty() const { return fBezeichnung.IsEmpty(); }
    const TBezeichnungDataLangKurz& Bezeichnungen() const { return fBezeichnung; }

protected:
    using CatalogueIdItem::CatalogueIdItem;
    // A designation read from XML (focal groups adjust old short names).
    virtual void ReadBezeichnung(int aNr, TBezeichnungLangKurz aLangKurz, const QString& aValue);

private:
    TBezeichnungDataLangKurz fBezeichnung;
};

// Lens and option groups: a designation group with the flag for internal use
// ("IV").
class InternalUseGroupBase : public DesignationGroupBase {
public:
    void ClearData(bool InitData) override;
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;

    bool InterneVerwendung() const { return fInterneVerwendung; }
    void SetInterneVerwendung(bool aValue) { fInterneVerwendung = aValue; }

protected:
    using DesignationGroupBase::DesignationGroupBase;

private:
    bool fInterneVerwendung = false;
};

// The operations every list of designation groups has; each list names them
// after its groups (AddFocalGroup, LensGroupObjectById ...).
template <class T>
class DesignationGroupListOf : public CatalogueIdListOf<T> {
public:
    using CatalogueIdListOf<T>::CatalogueIdListOf;

    // Each group element read makes a group with the next free id.
    TCustomVynxObject* AddItemFromXml() override { return AddGroup(); }

    // A new group with the next free id.
    T* AddGroup()
    {
        const int id = this->NextFreeId();
        auto* group = static_cast<T*>(this->AddItem());
        group->SetId(id);
        return group;
    }
    // Designation 1 in both forms.
    T* AddGroup(const QString& aLang, const QString& aKurz)
    {
        T* group = AddGroup();
        group->SetBezeichnung(1, blkLang, aLang);
        group->SetBezeichnung(1, blkKurz, aKurz);
        return group;
    }
    // The first group whose designation equals the text ignoring case; nil
    // for an empty text.
    T* GroupByName(const QString& aText, int aNr, TBezeichnungLangKurz aLangKurz) const
    {
        if (aText.isEmpty())
            return nullptr;
        return this->FirstItem([&](const T& aGroup) {
            return aGroup.GetBezeichnung(aNr, aLangKurz).compare(aText, Qt::CaseInsensitive) == 0;
        });
    }
    int GroupIdByName(const QString& aText, int aNr, TBezeichnungLangKurz aLangKurz) const
    {
        const T* group = GroupByName(aText, aNr, aLangKurz);
        return group != nullptr ? group->Id() : 0;
    }
    QString GroupNameById(int aId, int aNr, TBezeichnungLangKurz aLangKurz) const
    {
        const T* group = this->ItemById(aId);
        return group != nullptr ? group->GetBezeichnung(aNr, aLangKurz) : QString();
    }
    // The text when no group has it, else text + " (1)", " (2)", ...
    QString GroupValidName(const QString& aText, int aNr, TBezeichnungLangKurz aLangKurz) const
    {
        return vynxFreeNumberedName(aText, [&](const QString& aCandidate) {
            return GroupByName(aCandidate, aNr, aLangKurz) != nullptr;
        });
    }
    // The designations of that number and form, sorted, duplicates dropped;
    // with aAddEmpty an empty first entry is ensured.
    QStringList GroupNames(int aNr, TBezeichnungLangKurz aLangKurz, bool aAddEmpty) const
    {
        TStringList names(true, dupIgnore);
        if (aAddEmpty)
            names.Add(QString());
        for (int i = 0; i < this->Count(); ++i)
            names.Add(this->Items(i)->GetBezeichnung(aNr, aLangKurz));
        return names.ToQStringList();
    }
    // The groups, in list order, whose designation is in the list.
    QList<T*> GroupsByNames(const QStringList& aNames, int aNr, TBezeichnungLangKurz aLangKurz) const
    {
        return this->Filter(
            [&](const T& aGroup) { return aNames.contains(aGroup.GetBezeichnung(aNr, aLangKurz), Qt::CaseInsensitive); });
    }
    QList<int> GroupIdsByNames(const QStringList& aNames, int aNr, TBezeichnungLangKurz aLangKurz) const
    {
        QList<int> ids;
        for (const T* group : GroupsByNames(aNames, aNr, aLangKurz))
            ids.append(group->Id());
        return ids;
    }
};

// Fills aStrings with the lines; the text form joins them as TStringList.Text.
void vynxAssignLines(TStringList& aStrings, const QStringList& aLines);
QString vynxLinesAsText(const QStringList& aLines);

// ---------------------------------------------------------------------------
// Focal groups

// "FOGR".
class TvynxDataFocalGroup : public DesignationGroupBase {
public:
    TvynxDataFocalGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);

    QString xmlTagName() const override { return QStringLiteral("FOGR"); }
    // The designations, then "FT" (focal type code).
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // Also the focal type emEinstaerken.
    void ClearData(bool InitData) override;

    Tvyn6Einmehrstaerken FocalType() const { return fFocalType; }
    // A lens's focal kind comes from here: changing it counts a lookup change.
    void SetFocalType(Tvyn6Einmehrstaerken aValue);
    // The focal type's display name; a name that names no type gives
    // emEinstaerken.
    QString FocalTypeStr() const;
    void SetFocalTypeStr(const QString& aValue);
    TvynxDataFocalGroupList* ParentFocalGroupList() const;

protected:
    // "Einstärken erweitert" as a short designation becomes "Einstärken erw.".
    void ReadBezeichnung(int aNr, TBezeichnungLangKurz aLangKurz, const QString& aValue) override;

private:
    Tvyn6Einmehrstaerken fFocalType = emEinstaerken;
};

// "FOGRL".
class TvynxDataFocalGroupList : public DesignationGroupListOf<TvynxDataFocalGroup> {
public:
    TvynxDataFocalGroupList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("FOGRL"); }
    QString ItemTagName() const override { return QStringLiteral("FOGR"); }
    // Empties the list; with InitData one group per focal type, in the order
    // of the type, and valid ids.
    void ClearData(bool InitData) override;

    TvynxDataFocalGroup* AddFocalGroup() { return AddGroup(); }
    TvynxDataFocalGroup* AddFocalGroup(const QString& aLang, const QString& aKurz) { return AddGroup(aLang, aKurz); }
    // Designation 1 (long and short) is the type's display name.
    TvynxDataFocalGroup* AddFocalGroup(Tvyn6Einmehrstaerken aFocalType);
    TvynxDataFocalGroup* FocalGroupObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int FocalGroupIndexByObject(const TvynxDataFocalGroup* aGroup) const { return IndexOf(aGroup); }
    TvynxDataFocalGroup* FocalGroupObjectById(int aId) const { return ItemById(aId); }
    TvynxDataFocalGroup* FocalGroupObjectByName(const QString& aText, int aNr = 1,
                                                TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupByName(aText, aNr, aLangKurz);
    }
    int FocalGroupIdByName(const QString& aText, int aNr = 1, TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupIdByName(aText, aNr, aLangKurz);
    }
    QString FocalGroupNameById(int aId, int aNr = 1, TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupNameById(aId, aNr, aLangKurz);
    }
    QString FocalGroupBezeichnungGetValidName(const QString& aText, int aNr = 1,
                                              TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupValidName(aText, aNr, aLangKurz);
    }
    void FocalGroupLongNamesToStrings(TStringList& aStrings, int aNr, TBezeichnungLangKurz aLangKurz,
                                      bool aAddEmpty) const;
    QStringList FocalGroupLongNamesAsArray(int aNr, TBezeichnungLangKurz aLangKurz, bool aAddEmpty) const
    {
        return GroupNames(aNr, aLangKurz, aAddEmpty);
    }

    // The focal type of the group found by name; emEinstaerken when none.
    Tvyn6Einmehrstaerken EinMehrstaerkenFromFocalGroupBezeichnung(const QString& aText, int aNr = 1,
                                                                  TBezeichnungLangKurz aLangKurz = blkLang) const;
    Tvyn6EinmehrstaerkenSet AvailableFocalTypesAsSet() const;
    void AvailableFocalTypesToStrings(TStringList& aStrings) const;
    QList<TvynxDataFocalGroup*> FocalGroupsToArrayFromNames(const QStringList& aNames, int aNr = 1,
                                                            TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupsByNames(aNames, aNr, aLangKurz);
    }
    QList<TvynxDataFocalGroup*> AllFocalGroupsToArray() const;
    // The id of the first group of the focal type; 0 when none.
    int FirstFocalGroupIdOfFocalType(Tvyn6Einmehrstaerken aFocalType) const;

    TvynxDataAccessFocalGroup AsDataAccessFocalGroup(const TvynxDataFocalGroup& aGroup) const;
    TvynxDataAccessFocalGroups AsDataAccessFocalGroups() const;
    static TvynxDataAccessFocalType AsDataAccessFocalType(Tvyn6Einmehrstaerken aFocalType);
    // One record per focal type that some group has, in the order of the type.
    TvynxDataAccessFocalTypes AsDataAccessFocalTypes() const;
};

// ---------------------------------------------------------------------------
// Lens groups

// "LEGR".
class TvynxDataLensGroup : public InternalUseGroupBase {
public:
    TvynxDataLensGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    QString xmlTagName() const override { return QStringLiteral("LEGR"); }
    TvynxDataLensGroupList* ParentLensGroupList() const;
};

using TvynxDataLensGroupSimpleList = VynxSimpleList<TvynxDataLensGroup>;

// "LEGRL".
class TvynxDataLensGroupList : public DesignationGroupListOf<TvynxDataLensGroup> {
public:
    TvynxDataLensGroupList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("LEGRL"); }
    QString ItemTagName() const override { return QStringLiteral("LEGR"); }
    // Empties the list; with InitData the (no) groups get valid ids.
    void ClearData(bool InitData) override;

    TvynxDataLensGroup* AddLensGroup() { return AddGroup(); }
    TvynxDataLensGroup* AddLensGroup(const QString& aLang, const QString& aKurz) { return AddGroup(aLang, aKurz); }
    TvynxDataLensGroup* LensGroupObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int LensGroupIndexByObject(const TvynxDataLensGroup* aGroup) const { return IndexOf(aGroup); }
    TvynxDataLensGroup* LensGroupObjectById(int aId) const { return ItemById(aId); }
    TvynxDataLensGroup* LensGroupObjectByName(const QString& aText, int aNr = 1,
                                              TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupByName(aText, aNr, aLangKurz);
    }
    int LensGroupIdByName(const QString& aText, int aNr = 1, TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupIdByName(aText, aNr, aLangKurz);
    }
    QString LensGroupNameById(int aId, int aNr = 1, TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupNameById(aId, aNr, aLangKurz);
    }
    QString LensGroupBezeichnungGetValidName(const QString& aText, int aNr = 1,
                                             TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupValidName(aText, aNr, aLangKurz);
    }
    void LensGroupNamesToStrings(TStringList& aStrings, int aNr, TBezeichnungLangKurz aLangKurz,
                                 bool aAddEmpty) const;
    // The names with aTopString as the first line instead of an empty one.
    void LensGroupNamesToStrings(TStringList& aStrings, int aNr, TBezeichnungLangKurz aLangKurz,
                                 const QString& aTopString) const;
    QString LensGroupNamesAsString(int aNr, TBezeichnungLangKurz aLangKurz, bool aAddEmpty) const;
    // In the order of the ids, missing ids skipped.
    QList<TvynxDataLensGroup*> LensGroupObjectsByIdAsArray(const QList<int>& aIds) const { return ItemsByIds(aIds); }
    QList<int> LensGroupIdsByNames(const QStringList& aNames, int aNr = 1,
                                   TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupIdsByNames(aNames, aNr, aLangKurz);
    }
    QStringList LensGroupNamesByIds(const QList<int>& aIds, int aNr = 1,
                                    TBezeichnungLangKurz aLangKurz = blkLang) const;
};

// ---------------------------------------------------------------------------
// Option groups

// "OPGR".
class TvynxDataOptionGroup : public InternalUseGroupBase {
public:
    TvynxDataOptionGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    QString xmlTagName() const override { return QStringLiteral("OPGR"); }
    TvynxDataOptionGroupList* ParentOptionGroupList() const;
};

using TvynxDataOptionGroupSimpleList = VynxSimpleList<TvynxDataOptionGroup>;

// "OPGRL".
class TvynxDataOptionGroupList : public DesignationGroupListOf<TvynxDataOptionGroup> {
public:
    TvynxDataOptionGroupList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("OPGRL"); }
    QString ItemTagName() const override { return QStringLiteral("OPGR"); }
    // Empties the list; with InitData the (no) groups get valid ids.
    void ClearData(bool InitData) override;

    TvynxDataOptionGroup* AddOptionGroup() { return AddGroup(); }
    TvynxDataOptionGroup* AddOptionGroup(const QString& aLang, const QString& aKurz) { return AddGroup(aLang, aKurz); }
    TvynxDataOptionGroup* OptionGroupObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int OptionGroupIndexByObject(const TvynxDataOptionGroup* aGroup) const { return IndexOf(aGroup); }
    TvynxDataOptionGroup* OptionGroupObjectById(int aId) const { return ItemById(aId); }
    TvynxDataOptionGroup* OptionGroupObjectByName(const QString& aText, int aNr = 1,
                                                  TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupByName(aText, aNr, aLangKurz);
    }
    int OptionGroupIdByName(const QString& aText, int aNr = 1, TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupIdByName(aText, aNr, aLangKurz);
    }
    QString OptionGroupBezeichnungGetValidName(const QString& aText, int aNr = 1,
                                               TBezeichnungLangKurz aLangKurz = blkLang) const
    {
        return GroupValidName(aText, aNr, aLangKurz);
    }
    void OptionGroupNamesToStrings(TStringList& aStrings, int aNr, TBezeichnungLangKurz aLangKurz,
                                   bool aAddEmpty) const;
    QString OptionGroupNamesAsString(int aNr, TBezeichnungLangKurz aLangKurz, bool aAddEmpty) const;
};

// ---------------------------------------------------------------------------
// Country groups

// "COGR": a name and a set of country codes ("COCO" with entries "CODE").
class TvynxDataCountryGroup : public CatalogueIdItem {
public:
    TvynxDataCountryGroup(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent, bool CreateObjectId);
    ~TvynxDataCountryGroup() override;

    QString xmlTagName() const override { return QStringLiteral("COGR"); }
    // "BEZ" (omitted when empty), "ID", then the code set.
    void xmlWriteFields(QIODevice& aStream) const override;
    void xmlScanline(TkvXMLParser* Sender, TPartType PartType, const QString& aElementPath,
                     const QString& aElement, const QString& aValue, const QString& AttribName,
                     const QString& AttribValue) override;
    // No codes, empty name, id 0.
    void ClearData(bool InitData) override;

    const QString& Bezeichnung() const { return fBezeichnung; }
    void SetBezeichnung(const QString& aValue) { fBezeichnung = aValue; }
    Tvyn6DataStringDictionary* CountryCodes() const { return fvyn6StringsCountryCodes.get(); }
    QStringList CountryCodesArray() const;
    // Replaces the codes (empty codes are not taken).
    void SetCountryCodesArray(const QStringList& aCodes);
    // Adds a non-empty code once.
    void AddCountryCode(const QString& aCode);
    QString CountryCodesStr(const QString& aSeparator = QStringLiteral(", ")) const;
    // The country names of the codes that the country table holds.
    QString CountryNames(const QString& aSeparator = QStringLiteral(", ")) const;
    TvynxDataCountryGroupList* ParentCountryGroupList() const;
    // Always false.
    bool CountryGroupIdIsUsed() const;
    // A group without codes: "Zur CountryGroup "<name>" Wurden keine
    // Länderkürzel ausgewählt".
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;

private:
    std::unique_ptr<Tvyn6DataStringDictionary> fvyn6StringsCountryCodes;
    QString fBezeichnung;
};

// "COCOLI".
class TvynxDataCountryGroupList : public CatalogueIdListOf<TvynxDataCountryGroup> {
public:
    TvynxDataCountryGroupList(Tvyn6Dataobject* aRootvyn6Dataobject, ModelXmlNode* aParent);

    TCustomVynxObject* AddItem() override;
    QString xmlTagName() const override { return QStringLiteral("COCOLI"); }
    QString ItemTagName() const override { return QStringLiteral("COGR"); }

    // A new group with id 0 (until CheckIds or a write of Id).
    TvynxDataCountryGroup* AddCountryGroup();
    TvynxDataCountryGroup* AddCountryGroup(const QString& aName, const QStringList& aCodes);
    TvynxDataCountryGroup* CountryGroupObjectByIndex(int aIndex) const { return ItemByIndex(aIndex); }
    int CountryGroupIndexByObject(const TvynxDataCountryGroup* aGroup) const { return IndexOf(aGroup); }
    TvynxDataCountryGroup* CountryGroupObjectById(int aId) const { return ItemById(aId); }
    // Ignoring case; nil for an empty name.
    TvynxDataCountryGroup* CountryGroupObjectByName(const QString& aName) const;
    int CountryGroupIdByName(const QString& aName) const;
    bool CountryGroupNameExists(const QString& aName) const { return CountryGroupObjectByName(aName) != nullptr; }
    void CountryGroupNamenToStrings(TStringList& aStrings, bool aAddEmpty) const;
    // The codes of all groups, sorted, duplicates dropped.
    void AllCountryCodesToStrings(TStringList& aStrings) const;
    // The names of the groups found, in the order of the ids.
    QStringList CountryGroupNamesFromIds(const QList<int>& aIds) const;
    // The ids above 0 of the groups found by name, in the order of the names.
    QList<int> CountryGroupIdsFromNames(const QStringList& aNames) const;
    bool CountryGroupIdIsUsed(int aId) const;
    // "Es wurden keine Countrygroups angelegt" for an empty list.
    void FillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const;
};
