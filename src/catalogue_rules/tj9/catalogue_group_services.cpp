#include "catalogue_rules/tj9/catalogue_group_services.h"

#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/core/data_object.h"

bool CatalogueGroupLists::CountryGroupExists(int aId) const
{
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
    if (const TvynxDataCountryGroup* group = fRoot.CountryGroupList()->CountryGroupObjectById(aId))
        group->FillTj9FehlerinfoToStrings(aFehlerInfo);
}

void CatalogueGroupLists::CountryGroupListFillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const
{
    fRoot.CountryGroupList()->FillTj9FehlerinfoToStrings(aFehlerInfo);
}

void CatalogueGroupLists::InitFocalGroupsIfEmpty()
{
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

Tvyn6Material CatalogueGroupLists::MaterialOfMaterialProperty(int aId) const
{
    const TvynxDataMaterialEigenschaft* property = fRoot.MaterialEigenschaftliste()->MaterialEigenschaftObjectById(aId);
    return property != nullptr ? property->Material() : emSilikat;
}

double CatalogueGroupLists::OpticalIndexOfMaterialProperty(int aId) const
{
    const TvynxDataMaterialEigenschaft* property = fRoot.MaterialEigenschaftliste()->MaterialEigenschaftObjectById(aId);
    return property != nullptr ? property->opticalIndex() : 0.0;
}

Tvyn6Einmehrstaerken CatalogueGroupLists::FocalTypeOfFocalGroup(int aId) const
{
    const TvynxDataFocalGroup* group = fRoot.FocalGroupList()->FocalGroupObjectById(aId);
    return group != nullptr ? group->FocalType() : emEinstaerken;
}

int CatalogueGroupLists::MaterialPropertyIdByData(Tvyn6Material aMaterial, bool aCreate, double aSpecificWeight,
                                                  double aAbbe, double aOpticalIndex)
{
    const TvynxDataMaterialEigenschaft* property = fRoot.MaterialEigenschaftliste()->MaterialEigenschaftObjectByData(
        aMaterial, aCreate, aSpecificWeight, aAbbe, aOpticalIndex);
    return property != nullptr ? property->Id() : 0;
}

int CatalogueGroupLists::FirstFocalGroupIdOfFocalType(Tvyn6Einmehrstaerken aFocalType) const
{
    return fRoot.FocalGroupList()->FirstFocalGroupIdOfFocalType(aFocalType);
}
