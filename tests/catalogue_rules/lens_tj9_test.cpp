// The TJ9 side of a lens: tree presets and lens ranges in its diameters,
// errors, geometries, the tidying of trees and geometries, address renames
// and the lookups of the lens list by tree.
#include "base/string_list.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "catalogue_rules/tj9/lens_geometry.h"
#include "catalogue_rules/tj9/lens_ranges.h"
#include "model/combinations/combination_helpers.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_filter.h"
#include "model/lenses/lens_list.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two trees, A with AR1 and B with HC1, are shared by all tests in this file.
struct Tj9Fixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    Tvyn6DataGlas* Lens = Build.AddLens(u"L1"_s, u"Eins"_s);
    Tvyn7DataCombinationTree* A = Build.AddCombinationTree(u"A"_s, {{u"AR1"_s}});
    Tvyn7DataCombinationTree* B = Build.AddCombinationTree(u"B"_s, {{u"HC1"_s}});

    // Each added range turns its preset off and holds only the given tree, so the optimisations
    // below have own references to compare.
    Tvyn7DataLensRange* AddRange(const QString& aDiameter, const Tvyn7DataCombinationTree* aTree)
    {
        Tvyn7DataLensRange* range = Build.AddTj9LensRange(Lens, aDiameter, -4, 4, -2, 0);
        range->KombinationsvorgabeVerwenden = false;
        range->CombinationTrees()->AddCombinationTree(aTree);
        return range;
    }
};

} // namespace

TEST(LensTj9, OptimizeCombinationTreesMakesTheMostUsedReferencesThePreset)
{
    Tj9Fixture f;
    // With no ranges, the lens counts both as using only the preset and as using no preset.
    EXPECT_TRUE(f.Lens->NurKombinationsvorgabeVerwendet());
    EXPECT_TRUE(f.Lens->KeineKombinationsvorgabeVerwendet());
    f.Lens->OptimizeCombinationTrees();  // no ranges: nothing
    EXPECT_EQ(f.Lens->CombinationTreeVorgabe()->Count(), 0);

    Tvyn7DataLensRange* first = f.AddRange(u"70"_s, f.A);
    Tvyn7DataLensRange* second = f.AddRange(u"65"_s, f.B);
    Tvyn7DataLensRange* third = f.AddRange(u"60"_s, f.A);
    // A is used by two of the three ranges, so the most used trees are those of the first range
    // that holds A.
    EXPECT_EQ(f.Lens->MostUsedCombinationTrees(), first->CombinationTrees());
    // Optimising through the list reaches this lens. A becomes the preset, the A ranges switch to
    // it, and the B range keeps its own trees.
    f.Root.Glasliste()->OptimizeCombinationTrees();
    ASSERT_EQ(f.Lens->CombinationTreeVorgabe()->Count(), 1);
    EXPECT_EQ(f.Lens->CombinationTreeVorgabe()->combinationTreeFromIndex(0), f.A);
    EXPECT_TRUE(first->KombinationsvorgabeVerwenden);
    EXPECT_FALSE(second->KombinationsvorgabeVerwenden);
    EXPECT_TRUE(third->KombinationsvorgabeVerwenden);
    EXPECT_FALSE(f.Lens->NurKombinationsvorgabeVerwendet());
    EXPECT_FALSE(f.Lens->KeineKombinationsvorgabeVerwendet());

    // All different: no preset is made.
    Tvyn6DataGlas* other = f.Build.AddLens(u"L2"_s, u"Zwei"_s);
    // After the swap, f.Lens is L2 and other holds L1; the lookups at the end rely on this.
    std::swap(f.Lens, other);
    f.AddRange(u"70"_s, f.A);
    f.AddRange(u"65"_s, f.B);
    // A and B are used once each, so there is no most-used set and no preset is made.
    EXPECT_EQ(f.Lens->MostUsedCombinationTrees(), nullptr);
    f.Lens->OptimizeCombinationTrees();
    EXPECT_EQ(f.Lens->CombinationTreeVorgabe()->Count(), 0);
    EXPECT_TRUE(f.Lens->KeineKombinationsvorgabeVerwendet());

    // One range: its references become the preset.
    Tvyn6DataGlas* const allDifferent = f.Lens;
    Tvyn6DataGlas* single = f.Build.AddLens(u"L3"_s, u"Drei"_s);
    f.Lens = single;
    Tvyn7DataLensRange* only = f.AddRange(u"70"_s, f.B);
    // With a single range, that range's trees become the preset and the range switches to it.
    single->OptimizeCombinationTrees();
    EXPECT_TRUE(only->KombinationsvorgabeVerwenden);
    EXPECT_EQ(single->CombinationTreeVorgabe()->combinationTreeFromIndex(0), f.B);

    Tvyn6DataGlasSimpleList lenses;
    // Only L1, now held in other, has A as its preset.
    f.Root.Glasliste()->GlasObjectToListFromCombinationTreeVorgabe(lenses, f.A);
    EXPECT_EQ(lenses, Tvyn6DataGlasSimpleList{other});
    // The list is refilled, not appended. L1, L2 and L3 come back for B, in list order.
    f.Root.Glasliste()->GlasObjectToListFromCombinationTreeUsedInTj9LensRange(lenses, f.B);
    EXPECT_EQ(lenses, (Tvyn6DataGlasSimpleList{other, allDifferent, single}));
    // Asking with a null tree leaves the list empty.
    f.Root.Glasliste()->GlasObjectToListFromCombinationTreeVorgabe(lenses, nullptr);
    EXPECT_TRUE(lenses.isEmpty());
}

TEST(LensTj9, OptimizeLensGeosTakesTheOnlyGeometryAsStandard)
{
    Tj9Fixture f;
    // The trailing argument 2 is why this geometry ends up as the decentred standard, not the
    // centred one.
    Tvyn7DataGlasGeometrie* decentred = f.Build.AddTj9Geometry(u"Dezentriert"_s, emEinstaerken, 2);
    Tvyn7DataLensRange* r1 = f.AddRange(u"70"_s, f.A);
    Tvyn7DataLensRange* r2 = f.AddRange(u"65"_s, f.A);
    r1->SetGlasGeometrie(decentred);
    r2->SetGlasGeometrie(decentred);
    EXPECT_EQ(f.Lens->UsedGeometrieTj9Ids(), QList<int>{decentred->Id()});
    EXPECT_TRUE(f.Lens->GeometrieTj9IdIsUsed(decentred->Id()));
    // Both ranges use the same single geometry. It becomes the decentred standard, and the ranges'
    // own ids are cleared to 0.
    f.Root.Glasliste()->OptimizeLensGeos();
    EXPECT_EQ(f.Lens->GetGeometrieTj9StandardVorgabeObject(dmzDeZentriert), decentred);
    EXPECT_EQ(f.Lens->GetGeometrieTj9StandardVorgabeId(dmzZentriert), 0);
    EXPECT_EQ(r1->GlasgeometrieId, 0);
    EXPECT_EQ(r2->GlasgeometrieId, 0);

    // Two geometries in use: nothing changes.
    Tvyn7DataGlasGeometrie* other = f.Build.AddTj9Geometry(u"Andere"_s, emEinstaerken);
    r1->SetGlasGeometrie(other);
    f.Lens->OptimizeLensGeos();
    EXPECT_EQ(r1->GlasgeometrieId, other->Id());
    Tvyn7DataGlasGeometrieSimpleList used;
    f.Lens->UsedGeometrieTj9ToList(used);
    EXPECT_EQ(used.ToArray(), (QList<Tvyn7DataGlasGeometrie*>{decentred, other}));
}

TEST(LensTj9, DiametersErrorsAndTreePresetsOfTheLens)
{
    Tj9Fixture f;
    f.Build.AddEffectRange(f.Lens, u"70"_s, -4, 4);
    // This range gets a diameter but no refraction ranges, which the error list below reports.
    Tvyn7DataLensRange* empty = f.Build.Root().Glasliste()->Items(0)->LensRangeListTj9()->AddLensRange();
    empty->SetDMStr(u"65/70E"_s);
    f.AddRange(u"60"_s, f.A);

    TStringList diameters;
    f.Lens->GlasDruchmesserToStrings(diameters, nullptr, false, false);
    // The effect range's 70 is merged with the TJ9 ranges' 60 and 65/70E, and all are sorted as
    // text.
    EXPECT_EQ(diameters.ToQStringList(), (QStringList{u"60"_s, u"65/70E"_s, u"70"_s}));
    // Smaller diameters are asked of the effect ranges only: the TJ9 ranges
    // answer their own diameters and nothing raises.
    f.Lens->GlasDruchmesserToStrings(diameters, nullptr, true, false);
    EXPECT_EQ(diameters.ToQStringList(), (QStringList{u"60"_s, u"65/70E"_s, u"70"_s}));
    f.Lens->GlasDruchmesserToStrings(diameters, nullptr, true, true);
    EXPECT_EQ(diameters.ToQStringList(), (QStringList{QString(), u"60"_s, u"65/70E"_s, u"70"_s}));
    EXPECT_TRUE(f.Lens->LensRangeProcs()->GlasdurchmesserVorhanden(Tvyn6Durchmesser::Create(60, 0, false)));
    EXPECT_FALSE(f.Lens->LensRangeProcs()->GlasdurchmesserVorhanden(Tvyn6Durchmesser::Create(55, 0, false)));

    TStringList lines;
    f.Lens->FillTj9FehlerinfoToStrings(lines);
    // Only the range without refraction ranges is reported, as lens > diameter > message.
    EXPECT_EQ(lines.ToQStringList(), QStringList{u"Glas: L1 > Durchmesser 65/70E > Keine Refraktionsbereiche vorhanden"_s});

    // Presets that name no tree are left out of the lens's XML, not dropped.
    f.Lens->CombinationTreeVorgabe()->AddCombinationTree(f.B);
    f.Lens->CombinationTreeVorgabe()->AddCombinationTree(u"FEHLT"_s);
    const QString xml = XmlWithoutIds(f.Lens->XmlBytes());
    EXPECT_TRUE(xml.contains(f.B->TreeGuid()));
    EXPECT_FALSE(xml.contains(u"FEHLT"_s));
    EXPECT_EQ(f.Lens->CombinationTreeVorgabe()->Count(), 2);

    // The options of the lens in a TJ9 price list come from its presets.
    TestCoatingList& coatings = InstallTestCoatingList(f.Root);
    coatings.Coatings.append({u"HC1"_s, u"Hart"_s, BtSonstiges, {}});
    f.Root.SetPreferredKatalogFormat(lkfTj9);
    TStringList options;
    const TvynxAdressCodeRec address = TvynxAdressCodeRec::create(u"ES"_s, QString(), u"DE"_s);
    // The lens code is matched regardless of case. The options come from the preset tree B and its
    // HC1 coating. An unknown code leaves the list empty.
    f.Root.CombinationHelper()->OptionsFromLensCodeToList(options, address, u"l1"_s);
    EXPECT_EQ(options.ToQStringList(), QStringList{u"HC1"_s});
    f.Root.CombinationHelper()->OptionsFromLensCodeToList(options, address, u"NONE"_s);
    EXPECT_EQ(options.Count(), 0);
}

TEST(LensTj9, AddressRenamesReachPresetsAndOwnReferences)
{
    Tj9Fixture f;
    const QString oldKey = u"ES N1 AT"_s;
    const QString newKey = u"ES N2 AT"_s;
    f.Lens->CombinationTreeVorgabe()->AddCombinationTree(f.A)->AdressGueltigkeit()->AddUngueltigeAdressenEdvCode(
        oldKey);
    f.AddRange(u"70"_s, f.B)->CombinationTrees()->Items(0)->AdressGueltigkeit()->AddUngueltigeAdressenEdvCode(oldKey);
    // After the rename, the new key is invalid in both the preset and the range's own tree, while
    // the old key counts as valid again.
    f.Root.Glasliste()->ChangeAdressenEdvCodes(oldKey, newKey);
    EXPECT_FALSE(f.Lens->CombinationTreeVorgabe()->Items(0)->IsAdresseCodeSubcodeGueltig(newKey));
    EXPECT_TRUE(f.Lens->CombinationTreeVorgabe()->Items(0)->IsAdresseCodeSubcodeGueltig(oldKey));
    const Tvyn7CombinationTreeExtListe* own = f.Lens->LensRangeListTj9()->Items(0)->CombinationTrees();
    EXPECT_FALSE(own->Items(0)->IsAdresseCodeSubcodeGueltig(newKey));
}
