/*
 * Builds lens-type names from a material word and a focal group or focal type word joined by one
 * blank, and finds the records back from such a name. The order argument decides which word comes
 * first. Focal groups and material properties are read fresh from the root data object's catalogue
 * groups service on each call. Lookup builds every candidate name and compares it to the input
 * with ASCII case ignored, so parsing matches building exactly. The list and data-access builders
 * share ForEachPair, which makes the first word of the order the outer loop, while the property
 * helper pairs each focal group with material properties sorted by SortedMaterialProperties.
 */
#include "model/lenses/material_focal_names.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// gtnrMaterialEinMehr puts the material word first; every other value, including an unchecked one,
// puts the focal word first. For example, words "A" and "G" give "A G" with gtnrMaterialEinMehr
// and "G A" otherwise.
QString Joined(const QString& aMaterialWord, const QString& aFocalWord, TVyn6GlastypNameReihenfolge aOrder)
{
    return aOrder == gtnrMaterialEinMehr ? aMaterialWord + u" "_s + aFocalWord
                                         : aFocalWord + u" "_s + aMaterialWord;
}

QString GroupName(const FocalGroupRecord& aGroup)
{
    // The group's word is element 1 of the Value of its blkLang designation. Every name built from
    // a focal group, and so every FromName match, depends on this one entry.
    return aGroup.Bezeichnung.LangKurz[blkLang].Value[1];
}

void CheckOrder(TVyn6GlastypNameReihenfolge aOrder, const QString& aRoutine)
{
    // Only the two known orders pass; anything else raises and names the routine and
    // aNamenReihenfolge. The list builders need this check because ForEachPair treats every value
    // other than gtnrMaterialEinMehr as focal-first.
    if (aOrder != gtnrMaterialEinMehr && aOrder != gtnrEinMehrMaterial)
        RaiseUnhandledCaseItem(aRoutine, u"aNamenReihenfolge"_s);
}

// Calls aVisit for every pair of the two lists, the first word of the order
// forming the outer loop.
template <class TGroup, class TMaterial, class TVisit>
void ForEachPair(const QList<TGroup>& aGroups, const QList<TMaterial>& aMaterials,
                 TVyn6GlastypNameReihenfolge aOrder, TVisit aVisit)
{
    // aVisit always gets (group, material), whichever loop is outer. With materials A, B and
    // groups G1, G2, gtnrMaterialEinMehr visits (G1,A), (G2,A), (G1,B), (G2,B); the other order
    // visits (G1,A), (G1,B), (G2,A), (G2,B).
    if (aOrder == gtnrMaterialEinMehr) {
        for (const TMaterial& material : aMaterials)
            for (const TGroup& group : aGroups)
                aVisit(group, material);
    } else {
        for (const TGroup& group : aGroups)
            for (const TMaterial& material : aMaterials)
                aVisit(group, material);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Material and focal group

QList<FocalGroupRecord> TvynxMaterialFocalGroupHelper::FocalGroupList() const
{
    // Nothing is cached, so each call sees the service's current groups.
    return Rootvyn6Dataobject()->Services().CatalogueGroups->FocalGroups();
}

QList<Tvyn6Material> TvynxMaterialFocalGroupHelper::AllMaterialInList() const
{
    // A set is used so that several properties of one material contribute that material only once.
    Tvyn6MaterialSet used;
    for (const MaterialPropertyRecord& property : Rootvyn6Dataobject()->Services().CatalogueGroups->MaterialProperties())
        used.Include(property.Material);
    QList<Tvyn6Material> result;
    // Walking the enum range instead of the properties gives the result in enumeration order, not
    // catalogue order.
    for (int m = emegal; m <= emTrivex; ++m)
        if (used.Contains(Tvyn6Material(m)))
            result.append(Tvyn6Material(m));
    return result;
}

QString TvynxMaterialFocalGroupHelper::ToName(const FocalGroupRecord* aFocalGroup, Tvyn6Material aMaterial,
                                              TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    // A nil group raises here, before GroupName dereferences it.
    CheckArgumentNotNil(aFocalGroup, u"TvynxMaterialFocalGroupHelper.ToName"_s, u"aFocalGroup"_s);
    return Joined(vyn6MaterialNameFromTyp(aMaterial), GroupName(*aFocalGroup), aNamenReihenfolge);
}

QString TvynxMaterialFocalGroupHelper::ToName(Tvyn6Einmehrstaerken aFocalType, Tvyn6Material aMaterial,
                                              TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    // Both words come from enum name functions, so no nil check is needed.
    return Joined(vyn6MaterialNameFromTyp(aMaterial), vyn6EinmehrstaerkenNameFromTyp(aFocalType),
                  aNamenReihenfolge);
}

void TvynxMaterialFocalGroupHelper::FromName(const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                                             std::optional<FocalGroupRecord>& aFocalGroup,
                                             Tvyn6Material& aMaterial) const
{
    // Both outputs are reset before the search, so a miss leaves no group and emegal; emegal is
    // therefore also what an unmatched name yields as its material.
    aFocalGroup.reset();
    aMaterial = emegal;
    // Groups form the outer loop and every material from emegal to emTrivex the inner one, not
    // only the used materials. The first match wins, so if two pairs spell the same text, the
    // earlier group and then the lower material is returned. The order is not checked here, so an
    // unknown order just matches focal-first names.
    for (const FocalGroupRecord& group : FocalGroupList())
        for (int m = emegal; m <= emTrivex; ++m)
            if (SameTextAscii(ToName(&group, Tvyn6Material(m), aNamenReihenfolge), aname)) {
                aFocalGroup = group;
                aMaterial = Tvyn6Material(m);
                return;
            }
}

std::optional<FocalGroupRecord> TvynxMaterialFocalGroupHelper::EinmehrstaerkenFromName(
    const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    std::optional<FocalGroupRecord> group;
    Tvyn6Material material;
    // FromName always assigns material before returning, so the uninitialized local is never read.
    FromName(aname, aNamenReihenfolge, group, material);
    return group;
}

Tvyn6Material TvynxMaterialFocalGroupHelper::MaterialFromName(const QString& aname,
                                                              TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    std::optional<FocalGroupRecord> group;
    Tvyn6Material material;
    FromName(aname, aNamenReihenfolge, group, material);
    return material;
}

void TvynxMaterialFocalGroupHelper::ArraySetFromName(const QString& aname,
                                                     TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                                                     std::optional<FocalGroupRecord>& aFocalGroup,
                                                     Tvyn6MaterialSet& aMaterialSet) const
{
    Q_UNUSED(aname);
    Q_UNUSED(aNamenReihenfolge);
    aFocalGroup.reset();
    aMaterialSet.Clear();
    RaiseNotImplemented(
        u"TvynxMaterialFocalGroupHelper.ArraySetFromName -> Nur Ein Element Wird zurück gegeben. Warum"_s);
}

void TvynxMaterialFocalGroupHelper::ToStrings(TStringList& aStrings,
                                              TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    // The order is checked before the guard or Clear, so an invalid order raises with aStrings
    // untouched.
    CheckOrder(aNamenReihenfolge, u"TvynxMaterialFocalGroupHelper.ToStrings"_s);
    // The guard stays alive until return and covers both the Clear and every Add.
    StringListUpdateGuard guard(aStrings);
    aStrings.Clear();
    // Only materials that some material property uses are paired here, in enumeration order.
    ForEachPair(FocalGroupList(), AllMaterialInList(), aNamenReihenfolge,
                [&](const FocalGroupRecord& aGroup, Tvyn6Material aMaterial) {
                    aStrings.Add(ToName(&aGroup, aMaterial, aNamenReihenfolge));
                });
}

void TvynxMaterialFocalGroupHelper::ToStrings(TStringList& aStrings, const QList<FocalGroupRecord>& aFocalGroup,
                                              const Tvyn6MaterialSet& aMaterialSet,
                                              TVyn6GlastypNameReihenfolge aNamenReihenfolge, bool aClear) const
{
    // This overload does not check the order and always puts the focal groups outer, whatever the
    // word order. Groups G1, G2 with set {A, B} add the names for (G1,A), (G1,B), (G2,A), (G2,B).
    // When aClear is false, the names are appended after the existing ones.
    StringListUpdateGuard guard(aStrings);
    if (aClear)
        aStrings.Clear();
    for (const FocalGroupRecord& group : aFocalGroup)
        for (int m = emegal; m <= emTrivex; ++m)
            if (aMaterialSet.Contains(Tvyn6Material(m)))
                aStrings.Add(ToName(&group, Tvyn6Material(m), aNamenReihenfolge));
}

TvynxDataAccessMaterialFocalGroup TvynxMaterialFocalGroupHelper::AsDataAccessMaterialFocalGroup(
    const FocalGroupRecord& aFocalGroup, Tvyn6Material aMaterial, TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    // The stand-alone material text comes from Tvyn6MaterialHelper::AsName, while the joined name
    // uses vyn6MaterialNameFromTyp through ToName. The group's Id and FocalType are carried along
    // with them.
    return TvynxDataAccessMaterialFocalGroup::Create(aFocalGroup.Id, aFocalGroup.FocalType, aMaterial,
                                                     Tvyn6MaterialHelper::AsName(aMaterial), GroupName(aFocalGroup),
                                                     ToName(&aFocalGroup, aMaterial, aNamenReihenfolge));
}

TvynxDataAccessMaterialFocalGroups TvynxMaterialFocalGroupHelper::AsDataAccessMaterialFocalGroups(
    TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    // An invalid order raises before any record is built.
    CheckOrder(aNamenReihenfolge, u"TvynxMaterialFocalGroupHelper.DataAccessMaterialFocalGroups"_s);
    TvynxDataAccessMaterialFocalGroups result;
    ForEachPair(FocalGroupList(), AllMaterialInList(), aNamenReihenfolge,
                [&](const FocalGroupRecord& aGroup, Tvyn6Material aMaterial) {
                    result.AddData(AsDataAccessMaterialFocalGroup(aGroup, aMaterial, aNamenReihenfolge));
                });
    return result;
}

TvynxDataAccessMaterialFocalType TvynxMaterialFocalGroupHelper::AsDataAccessMaterialFocalType(
    Tvyn6Einmehrstaerken aFocalType, Tvyn6Material aMaterial, TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    return TvynxDataAccessMaterialFocalType::Create(aFocalType, vyn6EinmehrstaerkenNameFromTyp(aFocalType), aMaterial,
                                                    Tvyn6MaterialHelper::AsName(aMaterial),
                                                    ToName(aFocalType, aMaterial, aNamenReihenfolge));
}

TvynxDataAccessMaterialFocalTypes TvynxMaterialFocalGroupHelper::AsDataAccessMaterialFocalTypes(
    TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    CheckOrder(aNamenReihenfolge, u"TvynxMaterialFocalGroupHelper.AsDataAccessMaterialFocalTypes"_s);
    // Collecting the focal types in a set merges groups that share a FocalType. The enum walk from
    // emEinstaerken to emOffice then puts the types in enumeration order.
    Tvyn6EinmehrstaerkenSet available;
    for (const FocalGroupRecord& group : FocalGroupList())
        available.Include(group.FocalType);
    QList<Tvyn6Einmehrstaerken> focalTypes;
    for (int f = emEinstaerken; f <= emOffice; ++f)
        if (available.Contains(Tvyn6Einmehrstaerken(f)))
            focalTypes.append(Tvyn6Einmehrstaerken(f));
    TvynxDataAccessMaterialFocalTypes result;
    // Focal types take the place of groups in ForEachPair, so the word order still decides the
    // outer loop.
    ForEachPair(focalTypes, AllMaterialInList(), aNamenReihenfolge,
                [&](Tvyn6Einmehrstaerken aFocalType, Tvyn6Material aMaterial) {
                    result.AddData(AsDataAccessMaterialFocalType(aFocalType, aMaterial, aNamenReihenfolge));
                });
    return result;
}

// ---------------------------------------------------------------------------
// Material property and focal group

QList<MaterialPropertyRecord> TvynxMaterialEigenschaftFocalGroupHelper::SortedMaterialProperties() const
{
    QList<MaterialPropertyRecord> result = Rootvyn6Dataobject()->Services().CatalogueGroups->MaterialProperties();
    // stable_sort keeps the root order among properties that tie on material, optical index and
    // weight. The keys are compared in that order, so weight only decides between properties with
    // equal material and index.
    std::stable_sort(result.begin(), result.end(), [](const MaterialPropertyRecord& aA, const MaterialPropertyRecord& aB) {
        if (aA.Material != aB.Material)
            return aA.Material < aB.Material;
        if (aA.OpticalIndex != aB.OpticalIndex)
            return aA.OpticalIndex < aB.OpticalIndex;
        return aA.SpecificWeight < aB.SpecificWeight;
    });
    return result;
}

QString TvynxMaterialEigenschaftFocalGroupHelper::ToName(const FocalGroupRecord* aFocalGroup,
                                                         const MaterialPropertyRecord* aMaterialEigenschaft,
                                                         TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    const QString routine = u"TvynxMaterialEigenschaftFocalGroupHelper.ToName"_s;
    // Both pointers are checked before either is dereferenced, so a nil raises.
    CheckArgumentNotNil(aFocalGroup, routine, u"aFocalGroup"_s);
    CheckArgumentNotNil(aMaterialEigenschaft, routine, u"aMaterialEigenschaft"_s);
    // The material word is the property's own Bezeichnung, not the material enum's name.
    return Joined(aMaterialEigenschaft->Bezeichnung, GroupName(*aFocalGroup), aNamenReihenfolge);
}

void TvynxMaterialEigenschaftFocalGroupHelper::FromName(const QString& aname,
                                                        TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                                                        std::optional<FocalGroupRecord>& aFocalGroup,
                                                        std::optional<MaterialPropertyRecord>& aMaterialEigenschaft) const
{
    aFocalGroup.reset();
    aMaterialEigenschaft.reset();
    // The sorted list is built once, outside the group loop, so sorting is not repeated for each
    // group.
    const QList<MaterialPropertyRecord> properties = SortedMaterialProperties();
    // The first match wins in group order and then sorted property order. When two properties
    // share a Bezeichnung, the one that sorts first is returned.
    for (const FocalGroupRecord& group : Rootvyn6Dataobject()->Services().CatalogueGroups->FocalGroups())
        for (const MaterialPropertyRecord& property : properties)
            if (SameTextAscii(ToName(&group, &property, aNamenReihenfolge), aname)) {
                aFocalGroup = group;
                aMaterialEigenschaft = property;
                return;
            }
}

std::optional<FocalGroupRecord> TvynxMaterialEigenschaftFocalGroupHelper::EinmehrstaerkenFromName(
    const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    std::optional<FocalGroupRecord> group;
    std::optional<MaterialPropertyRecord> property;
    FromName(aname, aNamenReihenfolge, group, property);
    return group;
}

std::optional<MaterialPropertyRecord> TvynxMaterialEigenschaftFocalGroupHelper::MaterialFromName(
    const QString& aname, TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    std::optional<FocalGroupRecord> group;
    std::optional<MaterialPropertyRecord> property;
    FromName(aname, aNamenReihenfolge, group, property);
    return property;
}

void TvynxMaterialEigenschaftFocalGroupHelper::ArrayFromName(const QString& aname,
                                                             TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                                                             QList<FocalGroupRecord>& aFocalGroup,
                                                             QList<MaterialPropertyRecord>& aMaterialEigenschaft) const
{
    Q_UNUSED(aname);
    Q_UNUSED(aNamenReihenfolge);
    aFocalGroup.clear();
    aMaterialEigenschaft.clear();
    RaiseNotImplemented(u"TvynxMaterialEigenschaftFocalGroupHelper.ArrayFromName"_s);
}

void TvynxMaterialEigenschaftFocalGroupHelper::ToStrings(TStringList& aStrings,
                                                         TVyn6GlastypNameReihenfolge aNamenReihenfolge) const
{
    StringListUpdateGuard guard(aStrings);
    // Clearing here and passing aClear false means the list is cleared exactly once. No order
    // check is made, and groups stay outer whatever the word order.
    aStrings.Clear();
    ToStrings(aStrings, Rootvyn6Dataobject()->Services().CatalogueGroups->FocalGroups(), SortedMaterialProperties(),
              aNamenReihenfolge, false);
}

void TvynxMaterialEigenschaftFocalGroupHelper::ToStrings(TStringList& aStrings,
                                                         const QList<FocalGroupRecord>& aFocalGroup,
                                                         const QList<MaterialPropertyRecord>& aMaterialEigenschaft,
                                                         TVyn6GlastypNameReihenfolge aNamenReihenfolge,
                                                         bool aClear) const
{
    // Every group is paired with every given property, with no filter; the properties keep the
    // order of the array passed in.
    StringListUpdateGuard guard(aStrings);
    if (aClear)
        aStrings.Clear();
    for (const FocalGroupRecord& group : aFocalGroup)
        for (const MaterialPropertyRecord& property : aMaterialEigenschaft)
            aStrings.Add(ToName(&group, &property, aNamenReihenfolge));
}
