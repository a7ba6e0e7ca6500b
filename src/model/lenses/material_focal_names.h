#pragma once
// Lens-type names for choice lists: a material (the enumeration, or a TJ9
// material property) and a TJ9 focal group joined by one blank, in either
// word order, with the way back from a name and the lists of all
// combinations. The focal groups and material properties are the root's
// (TJ9 catalogue groups, read through its services).

#include "catalogue_types/code_tables.h"
#include "catalogue_types/data_access_records.h"
#include "model/core/model_services.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <optional>

class TStringList;

class TvynxMaterialFocalGroupHelper : public TvynxCustomHelper {
public:
    using TvynxCustomHelper::TvynxCustomHelper;

    // A nil focal group raises EkvArgumentNilException.
    QString ToName(const FocalGroupRecord* aFocalGroup, Tvyn6Material aMaterial,
                   TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    QString ToName(Tvyn6Einmehrstaerken aFocalType, Tvyn6Material aMaterial,
                   TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    // The first pair (focal groups in root order, materials emegal..emTrivex)
    // whose name equals (ASCII case ignored); none and emegal otherwise.
    void FromName(const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                  std::optional<FocalGroupRecord>& aFocalGroup, Tvyn6Material& aMaterial) const;
    std::optional<FocalGroupRecord> EinmehrstaerkenFromName(const QString& aname,
                                                            TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    Tvyn6Material MaterialFromName(const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Not available: empties both results and raises.
    void ArraySetFromName(const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                          std::optional<FocalGroupRecord>& aFocalGroup, Tvyn6MaterialSet& aMaterialSet) const;
    // Every focal group with every material that some material property
    // uses; the first word of the order forms the outer loop.
    void ToStrings(TStringList& aStrings, TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Focal groups of the array (outer) with the materials of the set.
    void ToStrings(TStringList& aStrings, const QList<FocalGroupRecord>& aFocalGroup,
                   const Tvyn6MaterialSet& aMaterialSet, TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                   bool aClear) const;
    TvynxDataAccessMaterialFocalGroup AsDataAccessMaterialFocalGroup(
        const FocalGroupRecord& aFocalGroup, Tvyn6Material aMaterial,
        TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    TvynxDataAccessMaterialFocalGroups AsDataAccessMaterialFocalGroups(
        TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    TvynxDataAccessMaterialFocalType AsDataAccessMaterialFocalType(
        Tvyn6Einmehrstaerken aFocalType, Tvyn6Material aMaterial,
        TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    // The focal types of the root's focal groups with the used materials.
    TvynxDataAccessMaterialFocalTypes AsDataAccessMaterialFocalTypes(
        TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;

private:
    QList<FocalGroupRecord> FocalGroupList() const;
    // The materials of the root's material properties, in enumeration order.
    QList<Tvyn6Material> AllMaterialInList() const;
};

class TvynxMaterialEigenschaftFocalGroupHelper : public TvynxCustomHelper {
public:
    using TvynxCustomHelper::TvynxCustomHelper;

    // A nil focal group or material property raises.
    QString ToName(const FocalGroupRecord* aFocalGroup, const MaterialPropertyRecord* aMaterialEigenschaft,
                   TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Focal groups outer, material properties inner; none and none when no
    // name matches.
    void FromName(const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                  std::optional<FocalGroupRecord>& aFocalGroup,
                  std::optional<MaterialPropertyRecord>& aMaterialEigenschaft) const;
    std::optional<FocalGroupRecord> EinmehrstaerkenFromName(const QString& aname,
                                                            TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    std::optional<MaterialPropertyRecord> MaterialFromName(const QString& aname,
                                                           TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    // Not available: empties both arrays and raises.
    void ArrayFromName(const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                       QList<FocalGroupRecord>& aFocalGroup,
                       QList<MaterialPropertyRecord>& aMaterialEigenschaft) const;
    void ToStrings(TStringList& aStrings, TVyn6GlastypNameReihenfolge aNamenReihenfolge) const;
    void ToStrings(TStringList& aStrings, const QList<FocalGroupRecord>& aFocalGroup,
                   const QList<MaterialPropertyRecord>& aMaterialEigenschaft,
                   TVyn6GlastypNameReihenfolge aNamenReihenfolge, bool aClear) const;

private:
    // The root's material properties by material, optical index and weight.
    QList<MaterialPropertyRecord> SortedMaterialProperties() const;
};
