// Lens prices: the price-group grid, the price rows with their sources and
// recursion guard, the lookups for a prescription with the cylinder and prism
// surcharges, the maintenance operations and the XML form.
#include "model/prices/lens_prices.h"
#include "catalogue_rules/tj9/lens_ranges.h"

#include "model/addresses/addresses.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/core/object_dictionary.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/prices/delivery_ranges.h"
#include "model/prices/price_designations.h"
#include "model/prices/price_groups.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_calc.h"
#include "pricing/local_formulas.h"
#include "support/model_builder.h"
#include "support/test_print.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QMap>
#include <QSet>
#include <bit>
#include <chrono>
#include <functional>
#include <limits>
#include <cmath>
#include <thread>
#include <tuple>
#include <vector>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Shorthand for diameters: Dm(70) is a round 70, and Dm(70, 65, true) is an elliptic 70/65.
Tvyn6Durchmesser Dm(int aDm1, int aDm2 = 0, bool aElliptisch = false)
{
    return Tvyn6Durchmesser::Create(aDm1, aDm2, aElliptisch);
}

// Prices refers into the model built just before it, so Model must be declared, and therefore
// built, first.
struct PriceFixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    PriceModel Model = Build.BuildPriceModel();
    Tvyn6DataGlasPreisListe& Prices = *Model.Lens->GlasPreisListe();
};

} // namespace

// ---------------------------------------------------------------------------
// Price groups

TEST(PriceGroups, RefractionToGroupsInTheListsCylinderConvention)
{
    Tvyn6Dataobject root;
    // Sphere groups 2, 4, 6 and cylinder groups 0, 2, 4 are flagged. Each case sets the address
    // list's cylinder convention before the lookup.
    Tvyn6DataPreisgruppen groups(&root, nullptr, false);
    for (int sph : {2, 4, 6})
        groups.SetSph(sph, true);
    for (int cyl : {0, 2, 4})
        groups.SetCyl(cyl, true);
    struct Case {
        bool PlusCylinder;
        double Sph;
        double Cyl;
        int SphGroup;
        int CylGroup;
    };
    const double nan = std::nan("");
    // A value falls into the smallest flagged group not below its magnitude: 1.0 into 2, 2.50 into
    // 4, 4.00005 still into 4 thanks to the tolerance, 4.01 into 6, and 6.25 into none (-1).
    // Sphere and cylinder are transposed first when the prescription's cylinder sign differs from
    // the list's convention.
    const Case cases[] = {
        {false, 1.5, 1.0, 4, 2},     // minus list: +2.50 / -1.00
        {false, -3.0, -4.25, 4, -1},  // no cylinder group
        {true, 1.0, -2.0, 2, 2},     // plus list: -1.00 / +2.00
        {true, 4.00005, 0, 4, 0},    // within the tolerance
        {true, 4.01, 0, 6, 0},       // the next group above
        {true, 6.25, 0, -1, 0},      // above the highest group
        {true, nan, 0, 2, 0},        // NaN takes the first flagged group
    };
    for (const Case& c : cases) {
        root.Adressliste()->SetPreisdefinitionCylinderPlus(c.PlusCylinder);
        int sph = 0;
        int cyl = 0;
        const bool found = groups.PricegroupFromFromRefraValue(c.Sph, c.Cyl, sph, cyl);
        EXPECT_EQ(sph, c.SphGroup) << c.Sph << " " << c.Cyl;
        EXPECT_EQ(cyl, c.CylGroup) << c.Sph << " " << c.Cyl;
        // The return value is true exactly when both groups were found.
        EXPECT_EQ(found, sph >= 0 && cyl >= 0);
    }
    // Without cylinder groups no refraction finds a group.
    Tvyn6DataPreisgruppen sphereOnly(&root, nullptr, false);
    sphereOnly.SetSph(2, true);
    int sph = 0;
    int cyl = 0;
    EXPECT_FALSE(sphereOnly.PricegroupFromFromRefraValue(1, 0, sph, cyl));
}

TEST(PriceGroups, CountsNeighboursAndXml)
{
    Tvyn6Dataobject root;
    Tvyn6DataPreisgruppen groups(&root, nullptr, false);
    // Sphere groups 2, 4 and 50 are kept, while 51 is outside the grid and ignored. Cylinder 12 is
    // flagged but lies beyond the listed cylinder groups.
    for (int sph : {2, 4, 50})
        groups.SetSph(sph, true);
    groups.SetCyl(0, true);
    groups.SetCyl(12, true);  // beyond the listed cylinder groups
    groups.SetSph(51, true);  // outside the grid: ignored
    // The counts are therefore 3 and 1: cylinder 12 is not counted.
    EXPECT_EQ(groups.SphMenge(), 3);
    EXPECT_EQ(groups.CylMenge(), 1);
    // SphByIndex counts from 1 among the flagged groups: 1 is group 2, 2 is group 4, 3 is group
    // 50, and 4 is past the end, giving -1.
    EXPECT_EQ(groups.SphByIndex(2), 4);
    EXPECT_EQ(groups.SphByIndex(4), -1);
    // The neighbour below 4 is 2, and below 2 there is none (-1). The neighbour above cylinder 0
    // is 12, so the neighbour search does see the unlisted group.
    EXPECT_EQ(groups.NaechstKleinereSph(4), 2);
    EXPECT_EQ(groups.NaechstKleinereSph(2), -1);
    EXPECT_EQ(groups.NaechstGroessererCyl(0), 12);
    EXPECT_EQ(groups.FirstAvailableCyGroup(), 0);
    TStringList texts;
    // Sphere texts are written with two digits and a leading zero.
    groups.SphToStrings(texts, true);
    EXPECT_EQ(texts.ToQStringList(), (QStringList{u"02"_s, u"04"_s, u"50"_s}));
    // After the object id, each listed flagged group is written as S<n> or C<n> with value 1. C12
    // is not written.
    EXPECT_EQ(groups.XmlAsString().section(u"</OID>"_s, 1), u"<S2>1</S2><S4>1</S4><S50>1</S50><C0>1</C0>"_s);

    Tvyn6DataPreisgruppen copy(&root, nullptr, false);
    // Assign carries what the XML carries, so the copy loses cylinder 12.
    copy.Assign(groups);
    EXPECT_EQ(copy.SphToIntArray(), (QList<int>{2, 4, 50}));
    EXPECT_EQ(copy.CylToIntArray(), QList<int>{0});
    EXPECT_FALSE(copy.GetCyl(12));
}

// ---------------------------------------------------------------------------
// The price for a prescription

// Lens "PRICE1": list purchase price 100 + 10 x sphere group + cylinder group
// at 70 (groups 2/4/6 and 0/2/4), selling price x 2, surcharges Z1 20, Z2 30,
// Z3 40, P1 .. P6 5 .. 10; the price list defines cylinders in plus form.
TEST(LensPriceLookup, PrescriptionToPrice)
{
    PriceFixture f;
    const PriceDesignationIds& ids = f.Model.Ids;
    struct Case {
        const char* What;
        double Sph;
        double Cyl;
        double Add;
        double Prisma;
        Tvyn6Durchmesser DM;
        int Designation;
        int Lieferbereich;
        double Expected;
    };
    // Worked from the header's prices: 1.5/1.0 falls into groups 2/2, so 100 + 20 + 2 = 122.
    // -3.0/-2.0 is transposed to -5.00/+2.00 for the plus list, groups 6/2, giving 162. The
    // selling price doubles, 244. Cylinder -6 gives 174 = 100 + 10 × 4 + 4 + 30: a base row at
    // groups 4/4, which fits the cylinder taken at -4 (1 - 4 = -3, group 4), while the surcharge
    // follows the full 6.
    const Case cases[] = {
        {"plain", 1.5, 1.0, 1.0, 0, Dm(70), ids.ListenEk, 0, 122},
        {"minus cylinder in plus form", -3.0, -2.0, 1.0, 0, Dm(70), ids.ListenEk, 0, 162},
        {"smaller diameter 65", 1.5, 1.0, 1.0, 0, Dm(65), ids.ListenEk, 0, 122},
        {"smallest diameter 60", 1.5, 1.0, 1.0, 0, Dm(60), ids.ListenEk, 0, 122},
        {"diameter below the smallest", 1.5, 1.0, 1.0, 0, Dm(55), ids.ListenEk, 0, 0},
        {"selling price made on demand", 1.5, 1.0, 1.0, 0, Dm(70), ids.KalkVk, 0, 244},
        {"cylinder 5.75: Z1", 1.0, 5.75, 1.0, 0, Dm(70), ids.ListenEk, 0, 124 + 20},
        {"cylinder 6: Z2", 1.0, 6.0, 1.0, 0, Dm(70), ids.ListenEk, 0, 124 + 30},
        {"cylinder -6: Z2 at -4", 1.0, -6.0, 1.0, 0, Dm(70), ids.ListenEk, 0, 144 + 30},
        {"cylinder 8: Z3", 1.0, 8.0, 1.0, 0, Dm(70), ids.ListenEk, 0, 124 + 40},
        {"cylinder surcharge in the selling price", 1.0, 6.0, 1.0, 0, Dm(70), ids.KalkVk, 0, 2 * 124 + 2 * 30},
        {"cylinder not deliverable", 1.0, 9.0, 1.0, 0, Dm(70), ids.ListenEk, 0, 0},
        {"sphere beyond the groups: no row at the limit either", -7.0, 0, 1.0, 0, Dm(70), ids.ListenEk, 0, 0},
        {"prism 2: P1", 1.5, 1.0, 1.0, 2, Dm(70), ids.ListenEk, 0, 122 + 5},
        {"prism 3: P1, bound included", 1.5, 1.0, 1.0, 3, Dm(70), ids.ListenEk, 0, 122 + 5},
        {"prism 3.25: P2", 1.5, 1.0, 1.0, 3.25, Dm(70), ids.ListenEk, 0, 122 + 6},
        {"prism 16: P6 (PG5 0)", 1.5, 1.0, 1.0, 16, Dm(70), ids.ListenEk, 0, 122 + 10},
        {"prism and cylinder surcharge", 1.0, 6.0, 1.0, 2, Dm(70), ids.ListenEk, 0, 124 + 30 + 5},
        {"addition outside the range", 1.5, 1.0, 0, 0, Dm(70), ids.ListenEk, 0, 0},
        {"unknown designation", 1.5, 1.0, 1.0, 0, Dm(70), 99, 0, 0},
        {"unknown delivery range", 1.5, 1.0, 1.0, 0, Dm(70), ids.ListenEk, 1, 0},
    };
    // Each case answers 0 instead of failing when a row, diameter, addition, designation or
    // delivery range is missing.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(c.Sph, c.Cyl, c.Add, c.Prisma, c.DM, c.Designation,
                                                      c.Lieferbereich),
                         c.Expected)
            << c.What;

    // A lens that includes the prism takes no prism surcharge.
    f.Model.Lens->SetPrismaInkl(true);
    // With the prism included, the prism-2 surcharge of 5 is dropped: 122 instead of 127.
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 1.0, 1.0, 2, Dm(70), ids.ListenEk, 0), 122);
}

TEST(LensPriceLookup, NextDiameterAndAdditionSearch)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    // The next deliverable diameter from the requested one, written back.
    Tvyn6Durchmesser dm = Dm(62);
    // With the search flag true, the lookup moves from 62 up to the next deliverable diameter, 65,
    // and writes it back into dm. With false it keeps 62 and answers 0. From 75, above the largest
    // diameter, dm is emptied.
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 1.0, 1.0, 0, dm, true, id, 0), 122);
    EXPECT_EQ(dm.AsString(), u"65"_s);
    dm = Dm(62);
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 1.0, 1.0, 0, dm, false, id, 0), 0);
    EXPECT_EQ(dm.AsString(), u"62"_s);
    dm = Dm(75);
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 1.0, 1.0, 0, dm, true, id, 0), 0);
    EXPECT_TRUE(dm.IsEmpty());

    // Without addition: the first deliverable of 0.00, 0.25 .. 9.75.
    dm = Dm(70);
    // This overload takes no addition: it tries 0.00, 0.25 and so on up to 9.75 and uses the first
    // the effect range allows. Its last argument is the diameter search flag, which moves 63 to
    // 65.
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 1.0, dm, id, 0, false), 122);
    EXPECT_EQ(dm.AsString(), u"70"_s);
    dm = Dm(63);
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 1.0, dm, id, 0, true), 122);
    EXPECT_EQ(dm.AsString(), u"65"_s);
    Tvyn6DataGlasWirkung* range = f.Model.Lens->WirkungsListe()->Items(0);
    range->AddVon = 10;
    range->AddBis = 12;
    dm = Dm(70);
    // With the addition range at 10 to 12, none of the tried values fits, so the price is 0 and dm
    // is emptied.
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 1.0, dm, id, 0, false), 0);  // ends at 9.75
    EXPECT_TRUE(dm.IsEmpty());
}

TEST(LensPriceLookup, RowsLastMatchWinsAndCreationNeedsFlaggedGroups)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    const int count = f.Prices.Count();
    // The list-purchase row for groups 2/0 at 70, priced 100 + 20 = 120.
    Tvyn6DataGlasPreis* first = f.Prices.GetGlaspreis(2, 0, Dm(70), id, 0, false);
    ASSERT_NE(first, nullptr);
    // A later row with the same key answers from now on.
    Tvyn6DataGlasPreis* later = f.Prices.AddGlaspreis();
    later->SetSphGruppe(2);
    later->SetDurchmesser(Dm(70));
    later->SetPreisBezeichnungsID(id);
    later->SetPreis(99);
    // The later row with the same key now answers both the row lookup and the refraction lookup
    // (1.5/0 falls into groups 2/0) with its 99.
    EXPECT_EQ(f.Prices.GetGlaspreis(2, 0, Dm(70), id, 0, true), later);
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 0, 1, 0, Dm(70), id, 0), 99);
    // Re-keyed, it gives the place back.
    later->SetSphGruppe(4);
    EXPECT_EQ(f.Prices.GetGlaspreis(2, 0, Dm(70), id, 0, false), first);
    // Removed, the lookup finds the row of the key again.
    f.Prices.Remove(later);
    // 140 = 100 + 10 × 4 + 0: the fixture's own 4/0 row, found again once the re-keyed duplicate
    // is gone.
    EXPECT_EQ(f.Prices.GetGlaspreis(4, 0, Dm(70), id, 0, false)->StoredPrice(), 140);

    // A group pair that is not flagged creates nothing.
    EXPECT_EQ(f.Prices.GetGlaspreis(3, 0, Dm(70), id, 0, true), nullptr);
    EXPECT_EQ(f.Prices.Count(), count);
    // A flagged pair of a calculated designation is made once.
    Tvyn6DataGlasPreis* made = f.Prices.GetGlaspreis(2, 2, Dm(70), f.Model.Ids.KalkVk, 0, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Preisquelle(), pqtGlobaleFormel);
    EXPECT_EQ(f.Prices.GetGlaspreis(2, 2, Dm(70), f.Model.Ids.KalkVk, 0, true), made);
    EXPECT_EQ(f.Prices.Count(), count + 1);
    // At 65 the selling-price formula gives twice the list purchase price of groups 2/2, that is 2
    // × 122.
    EXPECT_EQ(f.Prices.GetGlaspreisValue(2, 2, Dm(65), f.Model.Ids.KalkVk, 0, false), 2 * 122.0);
}

TEST(LensPriceLookup, IndexGrowsWithTheRowsAndFollowsReordering)
{
    PriceFixture f;
    const int id = f.Model.Ids.KalkVk;
    Tvyn6DataPreisgruppen& groups = *f.Model.Lens->Preisgruppen();
    // Every sphere and cylinder group is flagged, so every pair can be created.
    for (int g = 0; g <= Tvyn6DataPreisgruppen::kMaxGruppe; ++g)
        groups.SetSph(g, true);
    for (int g = 0; g <= Tvyn6DataPreisgruppen::kMaxCylListGruppe; ++g)
        groups.SetCyl(g, true);
    // Hundreds of rows made by lookups, each found again under its key.
    for (int sph = 0; sph <= Tvyn6DataPreisgruppen::kMaxGruppe; ++sph)
        for (int cyl = 0; cyl <= Tvyn6DataPreisgruppen::kMaxCylListGruppe; ++cyl)
            ASSERT_NE(f.Prices.GetGlaspreis(sph, cyl, Dm(70), id, 0, true), nullptr);
    // The second pass finds each row under its key without making any new one.
    const int count = f.Prices.Count();
    for (int sph = 0; sph <= Tvyn6DataPreisgruppen::kMaxGruppe; ++sph)
        for (int cyl = 0; cyl <= Tvyn6DataPreisgruppen::kMaxCylListGruppe; ++cyl) {
            const Tvyn6DataGlasPreis* row = f.Prices.GetGlaspreis(sph, cyl, Dm(70), id, 0, true);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(std::make_pair(row->SphGruppe(), row->CylGruppe()), std::make_pair(sph, cyl));
        }
    EXPECT_EQ(f.Prices.Count(), count);
    // Two rows of one key: the later in list order answers, also after a move.
    Tvyn6DataGlasPreis* twin = f.Prices.AddGlaspreis();
    // SetKeys gives the twin the key of an existing row. Being later in the list, the twin
    // answers.
    twin->SetKeys(7, 3, Dm(70), id, 0);
    EXPECT_EQ(f.Prices.GetGlaspreis(7, 3, Dm(70), id, 0, false), twin);
    // The index assumes the loop made its rows sphere-major after nine earlier rows, with eleven
    // cylinder groups per sphere group. So (7, 3) sits at 9 + 77 + 3 = 89, and the ASSERT guards
    // that layout.
    const Tvyn6DataGlasPreis* original = f.Prices.Items(0 + 7 * 11 + 3 + 9);
    ASSERT_EQ(original->SphGruppe(), 7);
    // Moving the twin from the end to the front makes the original the later row, so the index
    // must follow the move.
    f.Prices.Move(f.Prices.Count() - 1, 0);
    EXPECT_EQ(f.Prices.GetGlaspreis(7, 3, Dm(70), id, 0, false), original);
    // Groups no row can hold find nothing.
    EXPECT_EQ(f.Prices.GetGlaspreis(70000, 0, Dm(70), id, 0, true), nullptr);
    EXPECT_EQ(f.Prices.GetGlaspreis(2, 0, Dm(70, 65, true), id, 0, false), nullptr);
}

TEST(LensPriceLookup, SingleGroupRowsAndRepresentativePrices)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    const PriceDesignationIds ids = build.AddPriceDesignations();
    root.LieferbereichsListe()->CreateStandardLieferbereiche();
    Tvyn6DataGlas* lens = build.AddLens(u"S1"_s, u"Einzelgruppe"_s);
    build.AddEffectRange(lens, u"65"_s, -6, 6);
    Tvyn6DataPreisgruppen& groups = *lens->Preisgruppen();
    Tvyn6DataGlasPreisListe& prices = *lens->GlasPreisListe();
    // Only sphere group 8 and cylinder group 0 are flagged. A toric single-group row is not
    // available, while a spherical one is made on demand.
    groups.SetSph(8, true);
    groups.SetCyl(0, true);
    EXPECT_EQ(prices.GetGlasPreisMitEinzelPreisgruppe(stTorisch, Dm(65), ids.ListenEk, 0), nullptr);
    Tvyn6DataGlasPreis* spherical = prices.GetGlasPreisMitEinzelPreisgruppe(stSphaerisch, Dm(65), ids.ListenEk, 0);
    ASSERT_NE(spherical, nullptr);
    spherical->SetPreis(50);
    // With cylinder 2 flagged as well, stEgal gives nullptr. The spherical row is still the same
    // object, and a toric row can now be made.
    groups.SetCyl(2, true);
    EXPECT_EQ(prices.GetGlasPreisMitEinzelPreisgruppe(stEgal, Dm(65), ids.ListenEk, 0), nullptr);
    EXPECT_EQ(prices.GetGlasPreisMitEinzelPreisgruppe(stSphaerisch, Dm(65), ids.ListenEk, 0), spherical);
    prices.GetGlasPreisMitEinzelPreisgruppe(stTorisch, Dm(65), ids.ListenEk, 0)->SetPreis(70);
    EXPECT_DOUBLE_EQ(prices.GetGlaspreisSphaerisch(ids.ListenEk, 0), 50);
    EXPECT_DOUBLE_EQ(prices.GetGlaspreisTorisch(ids.ListenEk, 0), 70);
    // With true, the combined lookup gives the toric 70 although the spherical row has 50. With
    // false, it gives 70 once the spherical price is 0.
    EXPECT_DOUBLE_EQ(prices.GetGlaspreisSphaerischTorisch(ids.ListenEk, 0, true), 70);
    spherical->SetPreis(0);
    EXPECT_DOUBLE_EQ(prices.GetGlaspreisSphaerischTorisch(ids.ListenEk, 0, false), 70);
}

// ---------------------------------------------------------------------------
// Rows

TEST(LensPriceRows, SourcesHintsAndTheRecursionGuard)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    // Rows a (groups 2/0) and b (groups 4/0) of the list purchase price; a answers 120 with no
    // hint.
    Tvyn6DataGlasPreis* a = f.Prices.GetGlaspreis(2, 0, Dm(70), id, 0, false);
    Tvyn6DataGlasPreis* b = f.Prices.GetGlaspreis(4, 0, Dm(70), id, 0, false);
    double price = -1;
    EXPECT_EQ(a->GetPreis(price, true), prOK);
    EXPECT_DOUBLE_EQ(price, 120);
    EXPECT_EQ(a->Hint(), QString());

    // A follows B and B follows A: the repeated row stops the cycle.
    for (auto [row, sourceSph] : {std::pair{a, 4}, std::pair{b, 2}}) {
        // Each row becomes a local formula that takes its price from the other row's sphere group.
        row->SetPreisquelle(pqtLokaleFormel);
        row->LokaleFormel()->SetQuelleSph(sourceSph);
    }
    // The guard stops the cycle with prError and price 0. The recursion list is empty again
    // afterwards, so the next lookup starts clean.
    EXPECT_EQ(a->GetPreis(price, true), prError);
    EXPECT_DOUBLE_EQ(price, 0);
    EXPECT_DOUBLE_EQ(a->GetPreis(), 0);
    EXPECT_TRUE(f.Root.RekursionsListe().empty());
    EXPECT_EQ(a->Hint(), QString());  // the source does not price

    // B back to its stored price: A takes it through its formula.
    b->SetPreis(140);
    EXPECT_EQ(a->GetPreis(price, true), prOK);
    EXPECT_DOUBLE_EQ(price, 140);
    EXPECT_TRUE(a->Hint().startsWith(u"lokale Formel:\r\n"_s));
    // A source lens code that does not exist shows up in a's hint.
    a->LokaleFormel()->SetQuelleGlasEDV(u"NONE"_s);
    EXPECT_EQ(a->Hint(), u"lokale Formel: Preisquelle fehlerhaft\r\n"_s);

    // A fixed price goes back to the formula group; no group prices the
    // list purchase price.
    b->SetPreis(150);
    // ClearFixPreise turns b's fixed price into the global-formula source but keeps 150 stored.
    // This designation has no formula group, so b gives an error and no hint.
    f.Prices.ClearFixPreise(id);
    EXPECT_EQ(b->Preisquelle(), pqtGlobaleFormel);
    EXPECT_DOUBLE_EQ(b->StoredPrice(), 150);
    EXPECT_EQ(b->GetPreis(price, true), prError);
    EXPECT_EQ(b->Hint(), QString());
    // The hint reports the formula error only once the designation is 77.
    b->SetPreisBezeichnungsID(77);
    EXPECT_EQ(b->Hint(), u"Formel: Fehler\r\n"_s);
}

TEST(LensPriceRows, BandInTheEffectRangesAndUniquePrices)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    // The 6/4 cell's value is 0 with the fixture's range and 2 once the sphere range is narrowed
    // to -2..2. The 2/0 cell stays at 0.
    EXPECT_EQ(f.Prices.GetGlaspreis(6, 4, Dm(70), id, 0, false)->PreisGruppeImWirkungsbereich(), 0);
    Tvyn6DataGlasWirkung* range = f.Model.Lens->WirkungsListe()->Items(0);
    range->sphVon = -2;
    range->sphbis = 2;
    EXPECT_EQ(f.Prices.GetGlaspreis(6, 4, Dm(70), id, 0, false)->PreisGruppeImWirkungsbereich(), 2);
    EXPECT_EQ(f.Prices.GetGlaspreis(2, 0, Dm(70), id, 0, false)->PreisGruppeImWirkungsbereich(), 0);
    // A TJ9 lens range sharing a point with the cell makes it deliverable
    // too; one beside it does not.
    Tvyn7DataLensRange* tj9 = f.Build.AddTj9LensRange(f.Model.Lens, u"70"_s, 6.5, 9, 0, 6);
    EXPECT_EQ(f.Prices.GetGlaspreis(6, 4, Dm(70), id, 0, false)->PreisGruppeImWirkungsbereich(), 2);
    // With its meridian start at 5, the TJ9 range no longer meets the cell, and the value falls
    // back to 0.
    tj9->RefractionRangeList()->Items(0)->SetmaxMeridianFrom(5);
    EXPECT_EQ(f.Prices.GetGlaspreis(6, 4, Dm(70), id, 0, false)->PreisGruppeImWirkungsbereich(), 0);

    // The fixture's prices vary with the sphere group, so sphere is not unique. After every cell
    // is set to 10 + cylinder group, each cylinder group has one price across all spheres, but the
    // cylinders still differ.
    EXPECT_FALSE(f.Prices.LensHasUniquePriceForSph(Dm(70), id, 0));
    for (int sph : {2, 4, 6})
        for (int cyl : {0, 2, 4})
            f.Prices.GetGlaspreis(sph, cyl, Dm(70), id, 0, false)->SetPreis(10 + cyl);
    EXPECT_TRUE(f.Prices.LensHasUniquePriceForSph(Dm(70), id, 0));
    EXPECT_FALSE(f.Prices.LensHasUniquePriceForCyl(Dm(70), id, 0));
    // The overload taking a list of designations agrees for the single designation.
    EXPECT_TRUE(f.Prices.LensHasUniquePriceForSph(Dm(70), QList<int>{id}, 0));
    // One cell at 13 instead of 12 breaks the uniqueness again.
    f.Prices.GetGlaspreis(4, 2, Dm(70), id, 0, false)->SetPreis(13);
    EXPECT_FALSE(f.Prices.LensHasUniquePriceForSph(Dm(70), id, 0));
}

TEST(LensPriceRows, CopiesBetweenDiametersAndLenses)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    f.Build.AddEffectRange(f.Model.Lens, u"75"_s, -8, 6, 0, 8, 0.75, 3.5);
    // A 75 range is added and its 2/0 row set to 1, so the copies below can show keeping versus
    // overwriting.
    f.Prices.GetGlaspreis(2, 0, Dm(75), id, 0, true)->SetPreis(1);
    f.Prices.CopyPreise(Dm(70), Dm(75), false);
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisValue(2, 0, Dm(75), id, 0, false), 1);  // kept
    // Without overwrite, the copy only fills missing rows: 4/2 at 75 takes 142 = 100 + 40 + 2 from
    // 70, while 2/0 keeps its 1. With overwrite, 2/0 becomes 120.
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisValue(4, 2, Dm(75), id, 0, false), 142);
    f.Prices.CopyPreise(Dm(70), Dm(75), true);
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisValue(2, 0, Dm(75), id, 0, false), 120);

    // Another lens follows this lens's prices, at the nearest group and
    // diameter where it has no row of its own.
    Tvyn6DataGlas* other = f.Build.AddLens(u"OTHER"_s, u"Folgeglas"_s);
    f.Build.AddEffectRange(other, u"72"_s, -8, 6);
    other->Preisgruppen()->SetSph(3, true);
    other->Preisgruppen()->SetCyl(2, true);
    // With true, the other lens's row keeps the global formula. With false, it becomes a local
    // formula that points at this lens's diameter 70, since this lens has no 72.
    f.Prices.GlaspreiseAnderemGlasZuweisen(other, id, true);
    EXPECT_EQ(other->GlasPreisListe()->GetGlaspreis(3, 2, Dm(72), id, 0, false)->Preisquelle(), pqtGlobaleFormel);
    f.Prices.GlaspreiseAnderemGlasZuweisen(other, id, false);
    Tvyn6DataGlasPreis* follower = other->GlasPreisListe()->GetGlaspreis(3, 2, Dm(72), id, 0, false);
    EXPECT_EQ(follower->Preisquelle(), pqtLokaleFormel);
    EXPECT_EQ(follower->LokaleFormel()->QuelleDM().AsString(), u"70"_s);
    EXPECT_DOUBLE_EQ(follower->GetPreis(), 122);  // sphere 2, cylinder 2 at 70
    // Assigning the prices to the lens itself changes nothing: the row keeps its local price.
    f.Prices.GlaspreiseAnderemGlasZuweisen(f.Model.Lens, id, false);  // itself: nothing
    EXPECT_EQ(f.Prices.GetGlaspreis(2, 0, Dm(70), id, 0, false)->Preisquelle(), pqtLokalerPreis);
}

TEST(LensPriceRows, XmlLeavesOutRowsOfMissingDiametersWithoutRemovingThem)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    // A row at diameter 80, for which the lens has no effect range.
    Tvyn6DataGlasPreis* orphan = f.Prices.AddGlaspreis();
    orphan->SetDurchmesser(Dm(80));
    orphan->SetPreisBezeichnungsID(id);
    orphan->SetPreis(5);
    const int count = f.Prices.Count();
    // Writing skips the row but keeps it in the list. The fixture's 2/0 row at 70 is written with
    // price 120.
    const QByteArray xml = f.Prices.XmlBytes();
    EXPECT_EQ(f.Prices.Count(), count);  // writing changes nothing
    EXPECT_FALSE(QString::fromLatin1(xml).contains(u"<GDM>80</GDM>"_s));
    EXPECT_TRUE(QString::fromLatin1(xml).contains(
        u"<GSph>2</GSph><GCyl>0</GCyl><GDM>70</GDM><PBID>1</PBID><PR>120</PR><PQ>1</PQ><DFGL>"_s));

    Tvyn6DataGlas* copy = f.Build.AddLens(u"COPY"_s, u"Kopie"_s);
    // Assign copies only the rows the XML carries, so the copy has one row fewer and writes the
    // same list.
    copy->Assign(*f.Model.Lens);
    EXPECT_EQ(copy->GlasPreisListe()->Count(), count - 1);
    EXPECT_EQ(XmlWithoutIds(copy->GlasPreisListe()->XmlBytes()), XmlWithoutIds(f.Model.Lens->GlasPreisListe()->XmlBytes()));

    // The explicit clean-up removes it.
    f.Prices.DeleteInvalidPreise();
    EXPECT_EQ(f.Prices.Count(), count - 1);
    Tvyn6DataGlasPreisListe loose(&f.Root, nullptr);
    // The clean-up needs the owning lens: on a list made without one it throws
    // EkvArgumentNilException.
    EXPECT_THROW(loose.DeleteInvalidPreise(), EkvArgumentNilException);
}

TEST(LensPriceRows, RemovingADesignationRemovesItsRows)
{
    PriceFixture f;
    // One selling-price row is made so the designation has a row to lose.
    f.Prices.GetGlaspreis(2, 0, Dm(70), f.Model.Ids.KalkVk, 0, true);
    const int count = f.Prices.Count();
    Tvyn6DataPreisbezeichnungsliste& designations = *f.Root.Preisbezeichnungsliste();
    // Removing the designation from the root's list also removes its rows from the lens's list.
    designations.Remove(designations.PreisbezeichnungObjectById(f.Model.Ids.KalkVk));
    EXPECT_EQ(f.Prices.Count(), count - 1);
    // The lens list's ClearFixPreise reaches each lens, so the fixture's local 2/0 price turns
    // into the global formula.
    f.Root.Glasliste()->ClearFixPreise(f.Model.Ids.ListenEk);
    EXPECT_EQ(f.Prices.GetGlaspreis(2, 0, Dm(70), f.Model.Ids.ListenEk, 0, false)->Preisquelle(), pqtGlobaleFormel);
}

// ---------------------------------------------------------------------------
// Local formulas of lens and coating rows, made when first asked for

namespace {

// Every price row of the model's lenses and coatings.
template <class TVisit>
void ForEachPriceRow(const Tvyn6Dataobject& aRoot, TVisit aVisit)
{
    // Lens rows come first, then coating rows. The visitor gets each row as const.
    const Tvyn6DataGlasliste& lenses = *aRoot.Glasliste();
    for (int i = 0; i < lenses.Count(); ++i) {
        const Tvyn6DataGlasPreisListe& rows = *lenses.Items(i)->GlasPreisListe();
        for (int k = 0; k < rows.Count(); ++k)
            aVisit(*rows.Items(k));
    }
    const Tvyn6DataBeschichtungsliste& coatings = *aRoot.Beschichtungsliste();
    for (int i = 0; i < coatings.Count(); ++i) {
        const Tvyn6DataBeschichtungspreisListe& rows = *coatings.Items(i)->BeschichtungsPreisListe();
        for (int k = 0; k < rows.Count(); ++k)
            aVisit(*rows.Items(k));
    }
}

// Counts the rows whose local formula has not been made yet.
int RowsWithoutFormula(const Tvyn6Dataobject& aRoot)
{
    int count = 0;
    ForEachPriceRow(aRoot, [&count](const auto& aRow) { count += aRow.LokaleFormelMade() ? 0 : 1; });
    return count;
}

void MakeEveryFormula(const Tvyn6Dataobject& aRoot)
{
    // Asking a const row for its formula is enough to make it, so formulas are made on first use
    // even through const access.
    ForEachPriceRow(aRoot, [](const auto& aRow) { aRow.LokaleFormel(); });
}

// Built after PriceFixture's members. The coating row is made right after the lens row so their
// ids can be compared.
struct DeferredFormulaFixture : PriceFixture {
    // A new lens row and, right after it, a new coating row.
    Tvyn6DataGlasPreis* LensRow = Prices.GetGlaspreis(6, 4, Dm(70), Model.Ids.KalkVk, 0, true);
    // Looked up with create true, for an emKunststoff/bemEinstaerken property and the selling
    // designation.
    Tvyn6DataBeschichtungspreis* CoatingRow = Model.Coating->BeschichtungsPreisListe()->GetBeschichtungspreis(
        QString(), TvynxBeschichtungsPreisRm2Prop::create(emKunststoff, bstEgal, bemEinstaerken, QString()),
        Model.Ids.KalkVk, true);
};

} // namespace

TEST(DeferredLocalFormulas, MadeUnderTheIdsAndWithTheXmlOfAFormulaMadeAtOnce)
{
    DeferredFormulaFixture f;
    ASSERT_NE(f.LensRow, nullptr);
    ASSERT_NE(f.CoatingRow, nullptr);
    EXPECT_FALSE(f.LensRow->LokaleFormelMade());
    EXPECT_FALSE(f.CoatingRow->LokaleFormelMade());
    // The formula and its calculation took their ids with the row.
    EXPECT_EQ(f.CoatingRow->ObjectID(), f.LensRow->ObjectID() + 3);
    const qint64 next = f.Root.ObjectDict().NextObjectId();
    const QByteArray before = f.Root.XmlBytes();
    // Writing twice gives the same text, so writing does not make the formulas.
    EXPECT_EQ(f.Root.XmlBytes(), before);

    ASSERT_GT(RowsWithoutFormula(f.Root), 0);
    MakeEveryFormula(f.Root);
    EXPECT_EQ(RowsWithoutFormula(f.Root), 0);
    for (const TCustomVynxObject* row : {static_cast<TCustomVynxObject*>(f.LensRow),
                                         static_cast<TCustomVynxObject*>(f.CoatingRow)}) {
        ASSERT_EQ(row->VynxObjectChildren().size(), 1u);
        const TCustomVynxObject* formula = row->VynxObjectChildren()[0];
        // The formula takes the row's id + 1 and its single child the row's id + 2. It carries the
        // row's edit date, and the registry finds it.
        EXPECT_EQ(formula->ObjectID(), row->ObjectID() + 1);
        EXPECT_EQ(formula->EditDate(), row->EditDate());
        ASSERT_EQ(formula->VynxObjectChildren().size(), 1u);
        EXPECT_EQ(formula->VynxObjectChildren()[0]->ObjectID(), row->ObjectID() + 2);
        EXPECT_EQ(f.Root.ObjectDict().ObjectFromId(formula->ObjectID()), formula);
    }
    // Making the formulas took no new id and left the XML unchanged.
    EXPECT_EQ(f.Root.ObjectDict().NextObjectId(), next);
    EXPECT_EQ(f.Root.XmlBytes(), before);

    // Read from XML, the rows have their formulas at once and write the
    // same text.
    Tvyn6Dataobject loaded;
    QBuffer buffer;
    buffer.setData(before);
    buffer.open(QIODevice::ReadOnly);
    loaded.LoadFromXMLStream(buffer);
    // A root read from XML has every formula at once.
    EXPECT_EQ(RowsWithoutFormula(loaded), 0);
    const Tvyn6DataGlas* lens = loaded.Glasliste()->GlasObjectByEdvCode(u"PRICE1"_s, 1);
    const Tvyn6DataBeschichtung* coating = loaded.Beschichtungsliste()->BeschichtungsObjectByEdvCode(u"AR9"_s, 1);
    ASSERT_NE(lens, nullptr);
    ASSERT_NE(coating, nullptr);
    // The read lists write what the original lists wrote.
    EXPECT_EQ(lens->GlasPreisListe()->XmlBytes(), f.Prices.XmlBytes());
    EXPECT_EQ(coating->BeschichtungsPreisListe()->XmlBytes(), f.Model.Coating->BeschichtungsPreisListe()->XmlBytes());
}

TEST(DeferredLocalFormulas, RenumberingKeepsTheReservedIdsApartFromEveryOther)
{
    DeferredFormulaFixture f;
    TvynxObjectDictionary& dict = f.Root.ObjectDict();
    // Renumbering happens before any formula is made.
    dict.ReNumObjectIds();
    const QByteArray renumbered = f.Root.XmlBytes();
    const QList<qint64> ids = testsupport::xmlObjectIds(renumbered);
    // The ids in the renumbered XML are unique, and the reserved id row + 2 is among them.
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_TRUE(ids.contains(f.LensRow->ObjectID() + 2));

    // Made after the renumbering, the formulas take their places and clash
    // with nothing; new objects take ids after them.
    MakeEveryFormula(f.Root);
    // Making the formulas afterwards gives no registry errors and leaves the XML as renumbered.
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
    EXPECT_EQ(f.Root.XmlBytes(), renumbered);
    EXPECT_EQ(f.LensRow->LokaleFormel()->Formel()->ObjectID(), f.LensRow->ObjectID() + 2);
    // A row made after the renumbering, and its formula, get ids that none of the renumbered
    // objects has.
    Tvyn6DataGlasPreis* later = f.Prices.GetGlaspreis(6, 2, Dm(70), f.Model.Ids.KalkVk, 0, true);
    EXPECT_FALSE(ids.contains(later->ObjectID()));
    EXPECT_FALSE(ids.contains(later->LokaleFormel()->Formel()->ObjectID()));
    dict.CheckIntegrity();
}

// ---------------------------------------------------------------------------
// Rows kept as records, their objects made on demand

namespace {

// PRICE1 with stored selling prices 200 + 10 x sphere group + cylinder group
// at 70 for every flagged group pair, kept as records.
struct RecordFixture : PriceFixture {
    // The nine selling prices are stored with SetGlaspreis and kept as records; for example,
    // groups 4/2 get 200 + 40 + 2 = 242.
    RecordFixture()
    {
        for (int sph : {2, 4, 6})
            for (int cyl : {0, 2, 4})
                EXPECT_TRUE(Prices.SetGlaspreis(sph, cyl, Dm(70), Model.Ids.KalkVk, 0, 200 + 10 * sph + cyl));
    }
    // Member initialisers run before the constructor body, so FirstRecord is the row count before
    // the nine prices: the index of the first record.
    int FirstRecord = Prices.Count();
};

void MakeEveryRow(const Tvyn6DataGlasPreisListe& aRows)
{
    // Items() on a const list makes the row's object for a record; the returned pointer is
    // dropped.
    for (int i = 0; i < aRows.Count(); ++i)
        aRows.Items(i);
}

} // namespace

TEST(LensPriceRecords, PricesAndXmlWithoutMakingObjects)
{
    // Registry size of the same model without the nine records.
    const int before = [] {
        PriceFixture f;
        return f.Root.ObjectDict().Count();
    }();
    RecordFixture f;
    TvynxObjectDictionary& dict = f.Root.ObjectDict();
    ASSERT_EQ(f.Prices.Count(), f.FirstRecord + 9);
    // Each record counts as a registered row without being an object.
    EXPECT_EQ(dict.Count(), before + 9);  // the records count as registered rows
    EXPECT_EQ(dict.RecordCount(), 9);
    // A stored price is answered from the record: no object is made.
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisValue(4, 2, Dm(65), f.Model.Ids.KalkVk, 0, false), 242);
    EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisByRefra(1.5, 1.0, 1.0, 0, Dm(70), f.Model.Ids.KalkVk, 0), 222);
    // The records' prices vary with the sphere group, so sphere is not unique.
    EXPECT_FALSE(f.Prices.LensHasUniquePriceForSph(Dm(70), f.Model.Ids.KalkVk, 0));
    EXPECT_FALSE(f.Prices.SetGlaspreis(3, 0, Dm(70), f.Model.Ids.KalkVk, 0, 1));  // group not flagged
    // Each record took three consecutive ids (row, formula, calculation).
    for (int i = f.FirstRecord + 1; i < f.Prices.Count(); ++i)
        EXPECT_EQ(f.Prices.RowValues(i).Id, f.Prices.RowValues(i - 1).Id + 3);
    // None of the lookups above made an object.
    for (int i = f.FirstRecord; i < f.Prices.Count(); ++i)
        EXPECT_FALSE(f.Prices.RowMade(i)) << i;

    // The objects write what the records wrote; making them takes no id.
    const QByteArray xml = f.Root.XmlBytes();
    const qint64 next = dict.NextObjectId();
    // Making every row took no id, kept the registry count and the XML, and left no record behind.
    MakeEveryRow(f.Prices);
    EXPECT_EQ(f.Root.XmlBytes(), xml);
    EXPECT_EQ(dict.NextObjectId(), next);
    EXPECT_EQ(dict.Count(), before + 9);
    EXPECT_EQ(dict.RecordCount(), 0);
    dict.CheckIntegrity();
    // Record 4 in sphere-major order is sphere 4, cylinder 2, since index 4 = 3 × 1 + 1.
    const Tvyn6DataGlasPreis* row = f.Prices.Items(f.FirstRecord + 4);
    EXPECT_EQ(std::make_tuple(row->SphGruppe(), row->CylGruppe(), row->Preisquelle(), row->StoredPrice()),
              std::make_tuple(4, 2, pqtLokalerPreis, 242.0));
    // The row lookup now returns the made object itself.
    EXPECT_EQ(f.Prices.GetGlaspreis(4, 2, Dm(70), f.Model.Ids.KalkVk, 0, false), row);
}

TEST(LensPriceRecords, ObjectsOnDemandStayValidAndTheRegistryKnowsTheirIds)
{
    RecordFixture f;
    TvynxObjectDictionary& dict = f.Root.ObjectDict();
    // Looked up by id, a record makes its object: the same the list hands out.
    const int k = f.FirstRecord + 3;
    const qint64 id = f.Prices.RowValues(k).Id;
    // The formula of a record has no object yet, so its id finds nothing.
    EXPECT_EQ(dict.ObjectFromId(id + 1), nullptr);  // the formula is not made
    // Looking up the row's own id makes the object, and it is the same object Items() gives.
    Tvyn6DataGlasPreis* row = dynamic_cast<Tvyn6DataGlasPreis*>(dict.ObjectFromId(id));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(f.Prices.RowMade(k));
    EXPECT_EQ(f.Prices.Items(k), row);
    EXPECT_EQ(row->ObjectID(), id);
    EXPECT_EQ(row->LokaleFormel()->ObjectID(), id + 1);
    EXPECT_EQ(row->LokaleFormel()->Formel()->ObjectID(), id + 2);

    // The id of a record clashes like any registered object's.
    const qint64 other = f.Prices.RowValues(k + 1).Id;
    auto image = vynxCreate<Tvyn6DataImage>(&f.Root, nullptr, false);
    // Another record's id counts as taken, so claiming it throws. The registry's check made that
    // record's object along the way.
    EXPECT_THROW(image->SetObjectId(true, other), EkvException);
    EXPECT_TRUE(f.Prices.RowMade(k + 1));

    // Rows removed before it and rows added after it leave the object be.
    f.Prices.Delete(0);
    f.Prices.GetGlaspreis(2, 0, Dm(70), f.Model.Ids.BonusEk, 0, true);
    f.Prices.SetGlaspreis(2, 2, Dm(70), f.Model.Ids.BonusEk, 0, 5);
    EXPECT_EQ(f.Prices.IndexOf(row), k - 1);
    EXPECT_DOUBLE_EQ(row->StoredPrice(), 200 + 10 * 4 + 0);
    EXPECT_EQ(dict.ObjectFromId(id), row);

    // Renumbered, the records keep their runs of ids apart from every other
    // id; objects made afterwards take theirs.
    dict.ReNumObjectIds();
    const QByteArray renumbered = f.Root.XmlBytes();
    const QList<qint64> ids = testsupport::xmlObjectIds(renumbered);
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size());
    MakeEveryRow(f.Prices);
    MakeEveryFormula(f.Root);
    EXPECT_EQ(f.Root.XmlBytes(), renumbered);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
    dict.CheckIntegrity();
}

// Content adopted by another root takes the rows' objects along, those made
// before (one of records, one made at once) and those made after.
TEST(LensPriceRecords, AdoptedRowsBelongToTheAdoptingRoot)
{
    RecordFixture f;
    // One record is made into an object before the adoption, and one row is added directly as an
    // object.
    Tvyn6DataGlasPreis* made = f.Prices.Items(f.FirstRecord + 3);
    Tvyn6DataGlasPreis* added = f.Prices.AddGlaspreis();
    Tvyn6Dataobject target;
    // AdoptContent moves the content into target. Every row belongs to target, including those
    // that Items(i) makes only afterwards.
    target.AdoptContent(f.Root);
    EXPECT_EQ(made->Rootvyn6Dataobject(), &target);
    EXPECT_EQ(added->Rootvyn6Dataobject(), &target);
    for (int i = 0; i < f.Prices.Count(); ++i)
        EXPECT_EQ(f.Prices.Items(i)->Rootvyn6Dataobject(), &target) << i;
    target.ObjectDict().CheckIntegrity();
}

// A record holds a price only as thousandths that give back every bit of
// it; any other price makes the row's object.
TEST(LensPriceRecords, PriceCodesGiveBackEveryBitOfThePrice)
{
    // The code is the price in thousandths as a qint32, and a price fits only when turning the
    // code back gives the same bits. -0.0 would come back as +0.0, 0.1 + 0.2 is no exact
    // thousandth, 2147483.648 exceeds the qint32 range, and NaN and the infinities have no code.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double Price;
        bool Fits;
        qint32 Code;
    } cases[] = {
        {0.0, true, 0},
        {-0.0, false, 0},
        {12.345, true, 12345},
        {-12.345, true, -12345},
        {0.3, true, 300},
        {0.1 + 0.2, false, 0},  // 0.30000000000000004
        {0.0005, false, 0},
        {-1.0005, false, 0},
        {0.00049999999999999996, false, 0},
        {2147483.647, true, 2147483647},
        {-2147483.647, true, -2147483647},
        {2147483.648, false, 0},
        {1e-300, false, 0},
        {nan, false, 0},
        {inf, false, 0},
        {-inf, false, 0},
    };
    for (const auto& c : cases) {
        // The start value 7 would show a code left unchanged; the code is only checked for prices
        // that fit.
        qint32 code = 7;
        EXPECT_EQ(LensPriceRecord::PriceCodeOf(c.Price, code), c.Fits) << c.Price;
        if (!c.Fits)
            continue;
        EXPECT_EQ(code, c.Code) << c.Price;
        LensPriceRecord record;
        // A record set from a fitting price gives back the exact bits.
        ASSERT_TRUE(record.SetPreis(c.Price));
        EXPECT_EQ(std::bit_cast<quint64>(record.Preis()), std::bit_cast<quint64>(c.Price)) << c.Price;
    }
}

TEST(LensPriceRecords, RemovingRowsCountsThemOutOfTheRegistry)
{
    // The designation's rows go, made or not, and leave the registry as
    // made rows would.
    auto removedWithDesignation = [](bool aMakeRows) {
        RecordFixture f;
        TvynxObjectDictionary& dict = f.Root.ObjectDict();
        // One run makes every row; the other makes only the first record.
        if (aMakeRows)
            MakeEveryRow(f.Prices);
        else
            f.Prices.Items(f.FirstRecord);  // one made among the records
        const int registered = dict.Count();
        f.Root.Preisbezeichnungsliste()->Remove(
            f.Root.Preisbezeichnungsliste()->PreisbezeichnungObjectById(f.Model.Ids.KalkVk));
        EXPECT_EQ(f.Prices.Count(), f.FirstRecord);
        EXPECT_EQ(dict.RecordCount(), 0);
        dict.CheckIntegrity();
        return registered - dict.Count();
    };
    // Both ways, the registry loses the same number of entries.
    EXPECT_EQ(removedWithDesignation(false), removedWithDesignation(true));

    // A lens that goes takes its records with it.
    RecordFixture g;
    const int withLens = g.Root.ObjectDict().Count();
    const int rows = g.Prices.Count();
    const qint64 recordId = g.Prices.RowValues(g.FirstRecord).Id;
    // Removing the lens takes its records along: their ids find nothing, the count falls by at
    // least the rows plus the lens, and no record is left.
    g.Root.Glasliste()->Remove(g.Model.Lens);
    EXPECT_EQ(g.Root.ObjectDict().ObjectFromId(recordId), nullptr);  // its id runs are dead
    EXPECT_LE(g.Root.ObjectDict().Count(), withLens - rows - 1);
    EXPECT_EQ(g.Root.ObjectDict().RecordCount(), 0);
    g.Root.ObjectDict().CheckIntegrity();
}

TEST(LensPriceRecords, CopyingBetweenDiametersGivesWhatCopyingTheObjectsGives)
{
    // The same rows, in one list kept as records, in the other made.
    RecordFixture records;
    RecordFixture objects;
    // The same nine prices, kept as records in one fixture and made into objects in the other.
    MakeEveryRow(objects.Prices);
    for (RecordFixture* f : {&records, &objects}) {
        f->Build.AddEffectRange(f->Model.Lens, u"75"_s, -8, 6, 0, 8, 0.75, 3.5);
        f->Prices.SetGlaspreis(2, 0, Dm(75), f->Model.Ids.KalkVk, 0, 1);
        f->Prices.CopyPreise(Dm(70), Dm(75), false);
        f->Prices.CopyPreise(Dm(70), Dm(65), true);
    }
    // The 75 row set to 1 survives the copy without overwrite, while 4/2 takes 242 from 70.
    EXPECT_DOUBLE_EQ(records.Prices.GetGlaspreisValue(2, 0, Dm(75), records.Model.Ids.KalkVk, 0, false), 1);
    EXPECT_DOUBLE_EQ(records.Prices.GetGlaspreisValue(4, 2, Dm(75), records.Model.Ids.KalkVk, 0, false), 242);
    EXPECT_EQ(records.Prices.Count(), objects.Prices.Count());
    // Both ways write the same text once ids and edit dates are removed.
    EXPECT_EQ(XmlWithoutIdsAndEditDates(records.Prices.XmlBytes()), XmlWithoutIdsAndEditDates(objects.Prices.XmlBytes()));
    records.Prices.CopyPreise(Dm(70), Dm(75), true);
    objects.Prices.CopyPreise(Dm(70), Dm(75), true);
    // With overwrite, the 75 row becomes 220 = 200 + 20 + 0.
    EXPECT_DOUBLE_EQ(records.Prices.GetGlaspreisValue(2, 0, Dm(75), records.Model.Ids.KalkVk, 0, false), 220);
    EXPECT_EQ(XmlWithoutIdsAndEditDates(records.Prices.XmlBytes()), XmlWithoutIdsAndEditDates(objects.Prices.XmlBytes()));
    records.Root.ObjectDict().CheckIntegrity();
}

TEST(LensPriceRecords, StoringPricesAtOnceGivesWhatStoringThemOneByOneGives)
{
    // The rows of a read: an existing record and an existing made row get
    // new prices, new keys are appended, a key given twice keeps its first
    // place with the last price.
    struct Row {
        int Sph;
        int Cyl;
        double Preis;
        bool Bonus;
    };
    // Traced: selling 2/0 gets 1 and then 8, selling 4/0 gets 2, bonus 2/0 gets 3 and then 6,
    // bonus 4/2 gets 4 and then 7, and bonus 6/4 gets 5. The three bonus keys are new rows, in the
    // order they first appear.
    const Row rows[] = {{2, 0, 1, false}, {4, 0, 2, false}, {2, 0, 3, true}, {4, 2, 4, true},
                        {6, 4, 5, true},  {2, 0, 6, true},  {4, 2, 7, true}, {2, 0, 8, false}};
    RecordFixture oneByOne;
    RecordFixture atOnce;
    // Index 3 is sphere 4, cylinder 0. It is made into an object in both lists so the two lists
    // match.
    Tvyn6DataGlasPreis* made = atOnce.Prices.Items(atOnce.FirstRecord + 3);  // sph 4, cyl 0
    oneByOne.Prices.Items(oneByOne.FirstRecord + 3);
    std::vector<LensPriceValues> records;
    for (const Row& r : rows) {
        const int id = r.Bonus ? oneByOne.Model.Ids.BonusEk : oneByOne.Model.Ids.KalkVk;
        ASSERT_TRUE(oneByOne.Prices.SetGlaspreis(r.Sph, r.Cyl, Dm(70), id, 0, r.Preis));
        LensPriceKey key;
        ASSERT_TRUE(LensPriceKey::Of(r.Sph, r.Cyl, Dm(70), id, 0, key));
        LensPriceValues record;
        // The record takes its cell bits from the key, then its designation and price.
        record.Bits = key.Cell;
        record.PreisBezeichnungsID = id;
        record.SetPreis(r.Preis);
        records.push_back(record);
    }
    const int registered = atOnce.Root.ObjectDict().Count();
    atOnce.Prices.SetGlaspreise(records);

    // Nine records plus the three new bonus rows. The made row is still the same object, now with
    // price 2.
    EXPECT_EQ(atOnce.Prices.Count(), atOnce.FirstRecord + 9 + 3);
    EXPECT_EQ(XmlWithoutIdsAndEditDates(atOnce.Prices.XmlBytes()), XmlWithoutIdsAndEditDates(oneByOne.Prices.XmlBytes()));
    EXPECT_EQ(atOnce.Prices.Items(atOnce.FirstRecord + 3), made);
    EXPECT_DOUBLE_EQ(made->StoredPrice(), 2);
    EXPECT_DOUBLE_EQ(atOnce.Prices.GetGlaspreisValue(2, 0, Dm(70), atOnce.Model.Ids.BonusEk, 0, false), 6);
    EXPECT_DOUBLE_EQ(atOnce.Prices.GetGlaspreisValue(2, 0, Dm(70), atOnce.Model.Ids.KalkVk, 0, false), 8);
    // The new rows took their ids one after the other, as appended rows do.
    for (int i = atOnce.FirstRecord + 10; i < atOnce.Prices.Count(); ++i)
        EXPECT_EQ(atOnce.Prices.RowValues(i).Id, atOnce.Prices.RowValues(i - 1).Id + 3);
    // Three new rows give three new registry entries; the repeated keys updated rows already
    // present.
    EXPECT_EQ(atOnce.Root.ObjectDict().Count(), registered + 3);
    atOnce.Root.ObjectDict().CheckIntegrity();
}

TEST(LensPriceRecords, RowsWhoseKeysExceedARecordAreMadeAtOnceAndLoseNothing)
{
    // Designation ids and delivery ranges beyond 16 bits, stored by a read
    // (SetGlaspreise) and by a lookup that appends its row.
    struct Case {
        int Designation;
        int Range;
        bool AtOnce;
    };
    // Designation ids and delivery ranges beyond the 16-bit range force a made object, while
    // -32768 and 32767 still fit a record.
    const Case cases[] = {{40000, 0, true},  {40000, 0, false}, {0, -40000, true},
                          {0, 70000, false}, {-32768, 32767, true}};
    for (const Case& c : cases) {
        RecordFixture f;
        SCOPED_TRACE(testing::Message() << c.Designation << " " << c.Range << " " << c.AtOnce);
        const int designation = c.Designation == 0 ? f.Model.Ids.KalkVk : c.Designation;
        if (c.Designation != 0)
            f.Root.Preisbezeichnungsliste()->PreisbezeichnungObjectById(f.Model.Ids.BonusEk)->SetId(designation);
        if (c.Range != 0)
            f.Build.AddDeliveryRange(u"far"_s)->SetId(c.Range);
        TvynxObjectDictionary& dict = f.Root.ObjectDict();
        // The next id is kept so the test can check that the row took it.
        const qint64 next = dict.NextObjectId();
        if (c.AtOnce) {
            LensPriceKey key;
            ASSERT_TRUE(LensPriceKey::Of(6, 4, Dm(70), designation, c.Range, key));
            LensPriceValues row;
            row.Bits = key.Cell;
            row.PreisBezeichnungsID = designation;
            row.Lieferbereichsindex = c.Range;
            row.SetPreis(77.5);
            f.Prices.SetGlaspreise(std::vector<LensPriceValues>{row});
        } else {
            ASSERT_TRUE(f.Prices.SetGlaspreis(6, 4, Dm(70), designation, c.Range, 77.5));
        }
        const int k = f.Prices.Count() - 1;
        ASSERT_EQ(k, f.FirstRecord + 9);
        // fits follows the signed 16-bit range, for the designation and for the delivery range
        // alike.
        const bool fits = c.Designation >= -32768 && c.Designation <= 32767 && c.Range >= -32768 && c.Range <= 32767;
        EXPECT_EQ(f.Prices.RowMade(k), !fits);
        const LensPriceValues values = f.Prices.RowValues(k);
        EXPECT_EQ(std::make_tuple(values.SphGruppe(), values.CylGruppe(), values.PreisBezeichnungsID,
                                  values.Lieferbereichsindex, values.Preis(), values.Preisquelle()),
                  std::make_tuple(6, 4, designation, c.Range, 77.5, pqtLokalerPreis));
        // It took the ids a record takes, and the registry finds it by them.
        EXPECT_EQ(values.Id, next);
        EXPECT_EQ(dict.ObjectFromId(values.Id), f.Prices.Items(k));
        // The made row keeps a record's id layout, with the formula's calculation at id + 2.
        EXPECT_EQ(f.Prices.Items(k)->LokaleFormel()->Formel()->ObjectID(), values.Id + 2);
        EXPECT_DOUBLE_EQ(f.Prices.GetGlaspreisValue(6, 4, Dm(70), designation, c.Range, false), 77.5);
        // Made, every row writes what the list wrote.
        const QByteArray xml = f.Root.XmlBytes();
        MakeEveryRow(f.Prices);
        // Making all rows leaves the written text unchanged, and no record is left.
        EXPECT_EQ(f.Root.XmlBytes(), xml);
        EXPECT_EQ(dict.RecordCount(), 0);
        dict.CheckIntegrity();
    }
}

TEST(LensPriceRecords, RowsAddedInLaterSecondsKeepTheirOwnEditDates)
{
    RecordFixture f;
    // Rows appended in two later seconds: three dates in the list's table.
    auto nextSecond = [] {
        // Waits until the edit-date clock moves on, so each later row has a date of its own.
        const TDateTime now = vynxEditDateNow();
        while (vynxEditDateNow() == now)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    nextSecond();
    ASSERT_TRUE(f.Prices.SetGlaspreis(2, 0, Dm(70), f.Model.Ids.BonusEk, 0, 1));
    nextSecond();
    ASSERT_TRUE(f.Prices.SetGlaspreis(4, 0, Dm(70), f.Model.Ids.BonusEk, 0, 2));
    const int k = f.Prices.Count() - 2;
    ASSERT_FALSE(f.Prices.RowMade(k));
    ASSERT_FALSE(f.Prices.RowMade(k + 1));
    // Date index 0 is the fixture's time, and 1 and 2 are the two later seconds.
    EXPECT_EQ(std::make_tuple(f.Prices.RowValues(k).DateIndex(), f.Prices.RowValues(k + 1).DateIndex()),
              std::make_tuple(1, 2));
    const QByteArray xml = f.Root.XmlBytes();
    MakeEveryRow(f.Prices);
    EXPECT_EQ(f.Root.XmlBytes(), xml);
    // Once made into objects, the three rows keep their increasing dates.
    const TDateTime dates[] = {f.Prices.Items(f.FirstRecord)->EditDate(), f.Prices.Items(k)->EditDate(),
                               f.Prices.Items(k + 1)->EditDate()};
    EXPECT_LT(dates[0], dates[1]);
    EXPECT_LT(dates[1], dates[2]);
}

TEST(LensPriceRecords, GivingBackTheIndexKeepsTheDatesAndAClearedListStartsANewTable)
{
    RecordFixture f;
    const TDateTime now = vynxEditDateNow();
    while (vynxEditDateNow() == now)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(f.Prices.SetGlaspreis(2, 0, Dm(70), f.Model.Ids.BonusEk, 0, 1));
    const int k = f.Prices.Count() - 1;
    ASSERT_FALSE(f.Prices.RowMade(k));
    ASSERT_EQ(f.Prices.RowValues(k).DateIndex(), 1);
    const QByteArray xml = f.Root.XmlBytes();
    // ShrinkToFit keeps the XML and the lookups: 1 for the bonus row and 242 for the 4/2 record. A
    // second call still keeps the dates apart.
    f.Prices.ShrinkToFit();
    EXPECT_EQ(f.Root.XmlBytes(), xml);
    EXPECT_EQ(f.Prices.GetGlaspreisValue(2, 0, Dm(70), f.Model.Ids.BonusEk, 0, false), 1);
    EXPECT_EQ(f.Prices.GetGlaspreisValue(4, 2, Dm(70), f.Model.Ids.KalkVk, 0, false), 242);
    f.Prices.ShrinkToFit();
    EXPECT_LT(f.Prices.Items(f.FirstRecord)->EditDate(), f.Prices.Items(k)->EditDate());

    // After Clear, the list starts a new date table: the first row takes index 0 and is dated
    // after now.
    f.Prices.Clear();
    ASSERT_TRUE(f.Prices.SetGlaspreis(2, 0, Dm(70), f.Model.Ids.BonusEk, 0, 3));
    ASSERT_FALSE(f.Prices.RowMade(0));
    EXPECT_EQ(f.Prices.RowValues(0).DateIndex(), 0);
    EXPECT_GT(f.Prices.Items(0)->EditDate(), now);
}

TEST(LensPriceRecords, IdsFarAboveTheListsFirstRecordAndRenumbering)
{
    RecordFixture f;
    TvynxObjectDictionary& dict = f.Root.ObjectDict();
    const qint64 first = f.Prices.RowValues(f.FirstRecord).Id;
    // The next ids lie more than 2^32 above the list's records.
    dict.SetLastObjectId(first + (qint64(1) << 32) + 5);
    ASSERT_TRUE(f.Prices.SetGlaspreis(2, 0, Dm(70), f.Model.Ids.BonusEk, 0, 5));
    ASSERT_TRUE(f.Prices.SetGlaspreis(4, 0, Dm(70), f.Model.Ids.BonusEk, 0, 6));
    const int far = f.Prices.Count() - 2;
    const qint64 farId = f.Prices.RowValues(far).Id;
    // The next id is the last one plus 1, that is first + 2^32 + 6, and the second row is three
    // above it.
    EXPECT_EQ(farId, first + (qint64(1) << 32) + 6);
    EXPECT_EQ(f.Prices.RowValues(far + 1).Id, farId + 3);
    // The test expects such far ids to be held by made objects, while the earlier rows stay
    // records.
    EXPECT_TRUE(f.Prices.RowMade(far));
    EXPECT_FALSE(f.Prices.RowMade(f.FirstRecord + 1));
    EXPECT_EQ(dict.ObjectFromId(farId + 3), f.Prices.Items(far + 1));
    // There are still nine records, and the far id finds its made row.
    EXPECT_EQ(dict.RecordCount(), 9);

    // Renumbered, the records count from a new base; each id still finds
    // its own row, and the rows write what their objects write.
    dict.ReNumObjectIds();
    const QByteArray renumbered = f.Root.XmlBytes();
    // After renumbering, each record's id lies below farId and finds its own row.
    for (int i = f.FirstRecord; i < far; ++i) {
        ASSERT_FALSE(f.Prices.RowMade(i));
        const qint64 id = f.Prices.RowValues(i).Id;
        EXPECT_LT(id, farId);
        EXPECT_EQ(dict.ObjectFromId(id), f.Prices.Items(i)) << i;
    }
    MakeEveryRow(f.Prices);
    MakeEveryFormula(f.Root);
    // Making every row and formula leaves the renumbered text unchanged.
    EXPECT_EQ(f.Root.XmlBytes(), renumbered);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
    dict.CheckIntegrity();
}

TEST(LensPriceRecords, PricesWithoutExactThousandthsAreMadeAtOnceAndKeepEveryBit)
{
    // A record holds a price as thousandths in 32 bits; any other price
    // makes the row's object, whichever way it is stored.
    struct Case {
        double Preis;
        bool Fits;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Exact thousandths within 32 bits fit. 0.1234 has a fourth decimal, -0.0 would lose its sign,
    // ±2147483.648 and 1e300 are rejected, 1e-300 is no thousandth, and NaN and the infinities
    // have no code.
    const Case cases[] = {
        {242.5, true},        {12.345, true},       {0.001, true},      {-7.25, true},
        {0.0, true},          {2147483.647, true},  {-2147483.647, true}, {0.1234, false},
        {-0.0, false},        {2147483.648, false}, {-2147483.648, false}, {1e300, false},
        {1e-300, false},      {std::nan(""), false}, {inf, false},       {-inf, false},
    };
    // Each price takes four ways: into a new row or into the existing 4/2 record, stored either by
    // SetGlaspreise or by SetGlaspreis.
    enum Path { NewAtOnce, NewOneByOne, RecordAtOnce, RecordOneByOne };
    for (const Case& c : cases)
        for (const Path path : {NewAtOnce, NewOneByOne, RecordAtOnce, RecordOneByOne}) {
            SCOPED_TRACE(testing::Message() << c.Preis << " path " << int(path));
            RecordFixture f;
            TvynxObjectDictionary& dict = f.Root.ObjectDict();
            const bool existing = path == RecordAtOnce || path == RecordOneByOne;
            // A new row (BonusEk) or the record of sph 4 / cyl 2.
            const int designation = existing ? f.Model.Ids.KalkVk : f.Model.Ids.BonusEk;
            const int k = existing ? f.FirstRecord + 4 : f.Prices.Count();
            // A new row takes the next id; the existing record keeps its own.
            const qint64 id = existing ? f.Prices.RowValues(k).Id : dict.NextObjectId();
            if (path == NewAtOnce || path == RecordAtOnce) {
                LensPriceKey key;
                ASSERT_TRUE(LensPriceKey::Of(4, 2, Dm(70), designation, 0, key));
                LensPriceValues row;
                row.Bits = key.Cell;
                row.PreisBezeichnungsID = designation;
                row.SetPreis(c.Preis);
                f.Prices.SetGlaspreise(std::vector<LensPriceValues>{row});
            } else {
                ASSERT_TRUE(f.Prices.SetGlaspreis(4, 2, Dm(70), designation, 0, c.Preis));
            }
            ASSERT_LT(k, f.Prices.Count());
            // A fitting price keeps the row a record, and any other price makes its object; either
            // way the price keeps every bit.
            EXPECT_EQ(f.Prices.RowMade(k), !c.Fits);
            const LensPriceValues values = f.Prices.RowValues(k);
            EXPECT_EQ(std::bit_cast<quint64>(values.Preis()), std::bit_cast<quint64>(c.Preis));
            EXPECT_EQ(std::bit_cast<quint64>(f.Prices.PriceOfRow(k)), std::bit_cast<quint64>(c.Preis));
            EXPECT_EQ(std::make_tuple(values.Id, values.Preisquelle(), values.SphGruppe(), values.CylGruppe(),
                                      values.PreisBezeichnungsID),
                      std::make_tuple(id, pqtLokalerPreis, 4, 2, designation));
            // The rows after it still take the next ids and stay records.
            ASSERT_TRUE(f.Prices.SetGlaspreis(6, 4, Dm(70), f.Model.Ids.BonusEk, 0, 5));
            EXPECT_FALSE(f.Prices.RowMade(f.Prices.Count() - 1));
            EXPECT_EQ(dict.ObjectFromId(f.Prices.RowValues(f.Prices.Count() - 1).Id),
                      f.Prices.Items(f.Prices.Count() - 1));
            const QByteArray xml = f.Root.XmlBytes();
            EXPECT_EQ(dict.ObjectFromId(id), f.Prices.Items(k));
            MakeEveryRow(f.Prices);
            EXPECT_EQ(f.Root.XmlBytes(), xml);
            // The made object stores the exact bits too.
            EXPECT_EQ(std::bit_cast<quint64>(f.Prices.Items(k)->StoredPrice()), std::bit_cast<quint64>(c.Preis));
            dict.CheckIntegrity();
        }
}

TEST(LensPriceRecords, RowsOutOfTheirIdRunAreStillFoundByTheirIds)
{
    // What takes rows out of the run of ids their places imply; then a row
    // is appended, and every record is looked up by its id.
    struct Case {
        const char* Name;
        std::function<void(RecordFixture&)> Change;
        bool Renumbers;
    };
    // Each case moves rows out of the id run their places imply: deletions, moves, removal by
    // designation, ids taken between rows, or renumbering.
    const Case cases[] = {
        {"a middle row deleted", [](RecordFixture& f) { f.Prices.Delete(f.FirstRecord + 4); }, false},
        {"the first rows deleted", [](RecordFixture& f) { f.Prices.Delete(0); f.Prices.Delete(0); }, false},
        {"the last row deleted", [](RecordFixture& f) { f.Prices.Delete(f.Prices.Count() - 1); }, false},
        {"a row moved", [](RecordFixture& f) { f.Prices.Move(f.FirstRecord + 1, f.Prices.Count() - 2); }, false},
        {"a row moved and back",
         [](RecordFixture& f) {
             f.Prices.Move(f.FirstRecord + 1, f.FirstRecord + 6);
             f.Prices.Move(f.FirstRecord + 6, f.FirstRecord + 1);
         },
         false},
        {"a designation's rows removed",
         [](RecordFixture& f) {
             f.Prices.SetGlaspreis(2, 2, Dm(70), f.Model.Ids.BonusEk, 0, 1);
             f.Prices.SetGlaspreis(2, 4, Dm(70), f.Model.Ids.KalkVk, 0, 2);
             f.Prices.DeletePreisBezeichnung(f.Model.Ids.BonusEk);
         },
         false},
        {"ids taken elsewhere between two rows",
         [](RecordFixture& f) {
             f.Prices.SetGlaspreis(2, 2, Dm(70), f.Model.Ids.BonusEk, 0, 1);
             // The true argument makes the image take an id; the image is not kept.
             vynxCreate<Tvyn6DataImage>(&f.Root, nullptr, true);  // takes an id and goes
             f.Prices.SetGlaspreis(2, 4, Dm(70), f.Model.Ids.BonusEk, 0, 2);
         },
         false},
        {"a row made, then renumbered",
         [](RecordFixture& f) {
             f.Prices.Items(f.FirstRecord + 2);
             f.Root.ObjectDict().ReNumObjectIds();
         },
         true},
        {"a row moved, then renumbered",
         [](RecordFixture& f) {
             f.Prices.Move(f.FirstRecord + 7, f.FirstRecord);
             f.Root.ObjectDict().ReNumObjectIds();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordFixture f;
        TvynxObjectDictionary& dict = f.Root.ObjectDict();
        // The ids of the rows by their keys: rows keep theirs unless renumbered.
        auto idsByKey = [&f] {
            // Keyed by cell and designation. The ids change only in the cases that renumber.
            QMap<std::tuple<quint64, int>, qint64> ids;
            for (int i = 0; i < f.Prices.Count(); ++i) {
                const LensPriceValues values = f.Prices.RowValues(i);
                ids.insert({values.Cell(), values.PreisBezeichnungsID}, values.Id);
            }
            return ids;
        };
        const auto before = idsByKey();
        // The last row's id, so that below, once its row is gone, the test can check that nothing
        // answers to it.
        const qint64 lastId = f.Prices.RowValues(f.Prices.Count() - 1).Id;
        c.Change(f);
        if (!c.Renumbers) {
            for (const auto& [key, id] : idsByKey().asKeyValueRange()) {
                if (before.contains(key)) {
                    EXPECT_EQ(id, before.value(key));
                }
            }
        }
        // A row is appended after the change, then the written ids are checked for uniqueness.
        ASSERT_TRUE(f.Prices.SetGlaspreis(6, 4, Dm(70), f.Model.Ids.BonusEk, 0, 9));
        const QByteArray xml = f.Root.XmlBytes();
        const QList<qint64> ids = testsupport::xmlObjectIds(xml);
        EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size());
        // A removed row's id finds nothing, not even a neighbour.
        if (!c.Renumbers && !idsByKey().values().contains(lastId)) {
            EXPECT_EQ(dict.ObjectFromId(lastId), nullptr);
        }
        for (int i = 0; i < f.Prices.Count(); ++i) {
            if (f.Prices.RowMade(i))
                continue;
            const qint64 id = f.Prices.RowValues(i).Id;
            // A record's id + 1 belongs to its formula, so it finds nothing. Only then is the
            // row's own id looked up, which makes the row.
            EXPECT_EQ(dict.ObjectFromId(id + 1), nullptr) << i;  // a formula's id: not a row's
            TCustomVynxObject* found = dict.ObjectFromId(id);
            EXPECT_TRUE(f.Prices.RowMade(i)) << i;
            EXPECT_EQ(found, f.Prices.Items(i)) << i;
        }
        // The id lookups made every record, so none remains, and the text is unchanged.
        EXPECT_EQ(dict.RecordCount(), 0);
        EXPECT_EQ(f.Root.XmlBytes(), xml);
        EXPECT_EQ(dict.ErrorInfoCount(), 0);
        dict.CheckIntegrity();
    }
}

// ---------------------------------------------------------------------------
// Prism and cylinder settings

TEST(PrismCylinder, SurchargeCodesAndXml)
{
    Tvyn6Dataobject root;
    Tvyn6DataPrismenCylinder& pc = *root.PrismenCylinder();
    // The defaults are those of the XML below, PG1 3 to PG4 15. So 3 is still P1, 15 is still P4,
    // and 15.5 with PG5 at 0 skips P5 and goes to P6.
    EXPECT_EQ(pc.GruppenEdvFromPrismenwert(3), u"P1"_s);
    EXPECT_EQ(pc.GruppenEdvFromPrismenwert(15), u"P4"_s);
    EXPECT_EQ(pc.GruppenEdvFromPrismenwert(15.5), u"P6"_s);
    pc.PG5 = 20;
    // With PG5 at 20, 15.5 falls into P5.
    EXPECT_EQ(pc.GruppenEdvFromPrismenwert(15.5), u"P5"_s);
    // Codes are matched without regard to case. P6 gives 30, and the cylinder code Z1 gives 0 as a
    // prism value.
    EXPECT_DOUBLE_EQ(pc.PrismenwertFromGruppenEdv(u"p5"_s), 20);
    EXPECT_DOUBLE_EQ(pc.PrismenwertFromGruppenEdv(u"P6"_s), 30);
    EXPECT_DOUBLE_EQ(pc.PrismenwertFromGruppenEdv(u"Z1"_s), 0);
    // z2 gives the ZG2 value 8, and Z3 gives 30.
    EXPECT_DOUBLE_EQ(pc.ZylinderWertFromGruppenEdv(u"z2"_s), 8);
    EXPECT_DOUBLE_EQ(pc.ZylinderWertFromGruppenEdv(u"Z3"_s), 30);
    pc.PrismaIsBonusfaehig = true;
    // Setting PrismaIsBonusfaehig adds nothing to the written text.
    EXPECT_EQ(pc.XmlAsString().section(u"</OID>"_s, 1),
              u"<ZB>4</ZB><ZG1>6</ZG1><ZG2>8</ZG2><PG1>3</PG1><PG2>6</PG2><PG3>10</PG3><PG4>15</PG4><PG5>20</PG5>"_s);
    Tvyn6DataPrismenCylinder copy(&root, nullptr, false);
    // Assign copies the group bounds, including PG5 at 20.
    copy.Assign(pc);
    EXPECT_EQ(copy.PG5, 20);
    EXPECT_FALSE(copy.PrismaIsBonusfaehig);  // not part of the XML
}
