/*
 * Declares CatalogueGroupLists, a CatalogueGroupServices implementation that keeps only a
 * reference to the root and routes every override to one of the root's group lists. Read methods
 * are const. InitFocalGroupsIfEmpty, the CheckIds family and MaterialPropertyIdByData are not
 * const.
 */
#pragma once
// The root's catalogue-group services answered by its own lists: material
// properties, focal, lens, option and country groups.

#include "model/core/model_services.h"

class Tvyn6Dataobject;

class CatalogueGroupLists : public CatalogueGroupServices {
public:
    // The lists are fetched from the root at each call (they are new
    // objects after every load).
    explicit CatalogueGroupLists(Tvyn6Dataobject& aRoot) : fRoot(aRoot) {}

    bool CountryGroupExists(int aId) const override;
    QStringList CountryGroupNamesFromIds(const QList<int>& aIds) const override;
    QList<int> CountryGroupIdsFromNames(const QStringList& aNames) const override;
    void CountryGroupFillTj9FehlerinfoToStrings(int aId, TStringList& aFehlerInfo) const override;
    void CountryGroupListFillTj9FehlerinfoToStrings(TStringList& aFehlerInfo) const override;
    void InitFocalGroupsIfEmpty() override;
    void CheckIdsMaterialProperties() override;
    void CheckIdsFocalGroups() override;
    void CheckIdsLensGroups() override;
    void CheckIdsOptionGroups() override;
    void CheckIdsCountryGroups() override;

    QList<MaterialPropertyRecord> MaterialProperties() const override;
    std::optional<MaterialPropertyRecord> MaterialPropertyById(int aId) const override;
    int MaterialPropertyIdByName(const QString& aName) const override;
    // Not const: aCreate is handed to the material-property list, which may add an entry when no
    // existing one matches the data.
    int MaterialPropertyIdByData(Tvyn6Material aMaterial, bool aCreate, double aSpecificWeight, double aAbbe,
                                 double aOpticalIndex) override;
    QList<int> MaterialEigenschaftIdsByEigenschaft(const Tvyn6MaterialSet& aMaterialSet,
                                                   double aOpticalIndex) const override;

    QList<FocalGroupRecord> FocalGroups() const override;
    std::optional<FocalGroupRecord> FocalGroupById(int aId) const override;
    int FocalGroupIdByName(const QString& aName, int aBezeichnungsNr,
                           TBezeichnungLangKurz aLangKurz) const override;
    int FirstFocalGroupIdOfFocalType(Tvyn6Einmehrstaerken aFocalType) const override;

    QList<LensGroupRecord> LensGroups() const override;
    int LensGroupIdByName(const QString& aName, int aBezeichnungsNr,
                          TBezeichnungLangKurz aLangKurz) const override;

private:
    // Held by reference and not owned, so the root must outlive this object.
    Tvyn6Dataobject& fRoot;
};
