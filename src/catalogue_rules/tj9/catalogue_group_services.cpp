/*
 * Implements CatalogueGroupLists by forwarding each request to the matching list on the root
 * object. The list is fetched fresh from the root on every call. Read paths turn list objects into
 * plain record values through the AsRecord overloads, one at a time or for a whole list via
 * AllRecords, so callers never hold pointers into the lists. Lookups that find nothing give 0 or
 * std::nullopt. Name lookups reject a designation number outside 1..10 before the list is asked.
 */
#include "catalogue_rules/tj9/catalogue_group_services.h"

#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/core/data_object.h"

bool CatalogueGroupLists::CountryGroupExists(int aId) const
{
    // True when the country-group list finds an object with that id; the object itself is not
    // handed out.
    return fRoot.CountryGroupList()->CountryGroupObjectById(aId) != nullptr;
}

QStringList CatalogueGroupLists::CountryGroupNamesFromIds(const QList<int>& aIds) const
{
    return fRoot.CountryGroupList()->CountryGroupNamesFromIds(aIds);
}

QList<int> CatalogueGroupLists::CountryGroupIdsFromNames(const QStringList& aNames) const
{
    return fRoot.CountryGroupList()->CountryGroupIdsFromNames(aNames);
}

void CatalogueGroupLists::CountryGroupFillTj9FehlerinfoToStrings(int aId, TStringList& aFehlerInfo) const
{
    // An unknown id adds nothing to aFehlerInfo; a found group appends its own messages to
    // whatever aFehlerInfo already holds.
    if (const TvynxDataCountryGroup* group = fRoot.CountryGroupList()->CountryGroupObjectById(aId))
        group->FillTj9FehlerinfoToStrings(aFehlerInfo);
}

void CatalogueGroupLists::CountryGroupListFillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    fRoot.CountryGroupList()->FillTj9FehlerinfoToStrings(aFehlerInfo);
}

void CatalogueGroupLists::InitFocalGroupsIfEmpty()
{
    // On an empty focal-group list, ClearData(true) seeds one default group per focal type and
    // rechecks ids; a list with any entry is left as is.
    if (fRoot.FocalGroupList()->Count() == 0)
        fRoot.FocalGroupList()->ClearData(true);
}

void CatalogueGroupLists::CheckIdsMaterialProperties()
{
    fRoot.MaterialEigenschaftliste()->CheckIds();
}

void CatalogueGroupLists::CheckIdsFocalGroups()
{
    fRoot.FocalGroupList()->CheckIds();
}

void CatalogueGroupLists::CheckIdsLensGroups()
{
    fRoot.LensGroupList()->CheckIds();
}

void CatalogueGroupLists::CheckIdsOptionGroups()
{
    fRoot.OptionGroupList()->CheckIds();
}

void CatalogueGroupLists::CheckIdsCountryGroups()
{
    fRoot.CountryGroupList()->CheckIds();
}

namespace {

// Each AsRecord overload copies the fields of one list object into a value record, so the record
// stays usable after the root replaces its lists.
MaterialPropertyRecord AsRecord(const TvynxDataMaterialEigenschaft& aProperty)
{
    MaterialPropertyRecord record;
    record.Id = aProperty.Id();
    record.Bezeichnung = aProperty.Bezeichnung();
    record.Material = aProperty.Material();
    record.OpticalIndex = aProperty.opticalIndex();
    record.SpecificWeight = aProperty.specificWeight();
    record.Abbe = aProperty.abbe();
    return record;
}

FocalGroupRecord AsRecord(const TvynxDataFocalGroup& aGroup)
{
    FocalGroupRecord record;
    record.Id = aGroup.Id();
    record.FocalType = aGroup.FocalType();
    record.Bezeichnung = aGroup.Bezeichnungen();
    return record;
}

LensGroupRecord AsRecord(const TvynxDataLensGroup& aGroup)
{
    LensGroupRecord record;
    record.Id = aGroup.Id();
    record.Bezeichnung = aGroup.Bezeichnungen();
    return record;
}

template <class TList>
auto AllRecords(const TList& aList)
{
    // Items(0) sits inside decltype and is never evaluated, so an empty list is fine; it only
    // selects the record type from the AsRecord overload that matches the item type.
    QList<decltype(AsRecord(*aList.Items(0)))> result;
    result.reserve(aList.Count());
    // Records keep the list's index order.
    for (int i = 0; i < aList.Count(); ++i)
        result.append(AsRecord(*aList.Items(i)));
    return result;
}

// A designation number outside 1..10 names nothing.
bool ValidBezeichnungsNr(int aNr)
{
    return aNr >= 1 && aNr <= 10;
}

} // namespace

QList<MaterialPropertyRecord> CatalogueGroupLists::MaterialProperties() const
{
    return AllRecords(*fRoot.MaterialEigenschaftliste());
}

std::optional<MaterialPropertyRecord> CatalogueGroupLists::MaterialPropertyById(int aId) const
{
    const TvynxDataMaterialEigenschaft* property = fRoot.MaterialEigenschaftliste()->MaterialEigenschaftObjectById(aId);
    // An unknown id yields an empty optional rather than a default record.
    if (property == nullptr)
        return std::nullopt;
    return AsRecord(*property);
}

int CatalogueGroupLists::MaterialPropertyIdByName(const QString& aName) const
{
    return fRoot.MaterialEigenschaftliste()->MaterialEigenschaftIdByName(aName);
}

int CatalogueGroupLists::MaterialPropertyIdByData(Tvyn6Material aMaterial, bool aCreate, double aSpecificWeight,
                                                  double aAbbe, double aOpticalIndex)
{
    // aCreate is passed straight to the list lookup; unlike the other lookups here, this method is
    // not const.
    const TvynxDataMaterialEigenschaft* property = fRoot.MaterialEigenschaftliste()->MaterialEigenschaftObjectByData(
        aMaterial, aCreate, aSpecificWeight, aAbbe, aOpticalIndex);
    // No matching property gives id 0, the same not-found value the name lookups use.
    return property != nullptr ? property->Id() : 0;
}

QList<int> CatalogueGroupLists::MaterialEigenschaftIdsByEigenschaft(const Tvyn6MaterialSet& aMaterialSet,
                                                                    double aOpticalIndex) const
{
    return fRoot.MaterialEigenschaftliste()->MaterialEigenschaftIdsByEigenschaft(aMaterialSet, aOpticalIndex);
}

QList<FocalGroupRecord> CatalogueGroupLists::FocalGroups() const
{
    return AllRecords(*fRoot.FocalGroupList());
}

std::optional<FocalGroupRecord> CatalogueGroupLists::FocalGroupById(int aId) const
{
    const TvynxDataFocalGroup* group = fRoot.FocalGroupList()->FocalGroupObjectById(aId);
    if (group == nullptr)
        return std::nullopt;
    return AsRecord(*group);
}

int CatalogueGroupLists::FocalGroupIdByName(const QString& aName, int aBezeichnungsNr,
                                            TBezeichnungLangKurz aLangKurz) const
{
    // For example, aBezeichnungsNr 0 or 11 returns 0 at once without asking the list.
    if (!ValidBezeichnungsNr(aBezeichnungsNr))
        return 0;
    return fRoot.FocalGroupList()->FocalGroupIdByName(aName, aBezeichnungsNr, aLangKurz);
}

int CatalogueGroupLists::FirstFocalGroupIdOfFocalType(Tvyn6Einmehrstaerken aFocalType) const
{
    // Gives the id of the first group in list order whose focal type matches, or 0 when none does.
    return fRoot.FocalGroupList()->FirstFocalGroupIdOfFocalType(aFocalType);
}

QList<LensGroupRecord> CatalogueGroupLists::LensGroups() const
{
    return AllRecords(*fRoot.LensGroupList());
}

int CatalogueGroupLists::LensGroupIdByName(const QString& aName, int aBezeichnungsNr,
                                           TBezeichnungLangKurz aLangKurz) const
{
    // Same 1..10 guard as for focal groups; an out-of-range number gives 0.
    if (!ValidBezeichnungsNr(aBezeichnungsNr))
        return 0;
    return fRoot.LensGroupList()->LensGroupIdByName(aName, aBezeichnungsNr, aLangKurz);
}
