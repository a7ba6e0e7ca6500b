// The generator's price answers on a small record built by hand: how a
// prescription maps to a price cell, the cylinder-limit and prism surcharges,
// smaller diameters, deliverability and the coating price keys.
#include "rm2_generator/rm2_generated_record.h"

#include <gtest/gtest.h>

namespace {

// Includes each given material in an empty set.
Tvyn6MaterialSet Materials(std::initializer_list<Tvyn6Material> aMaterials)
{
    Tvyn6MaterialSet s;
    for (const Tvyn6Material m : aMaterials)
        s.Include(m);
    return s;
}

// Only diameter, sphere range and cylinder bound are set; every other range field keeps its
// default.
TRm2DataLensRange Range(int aDm, double aSphVon, double aSphBis, double aCylBis)
{
    TRm2DataLensRange r;
    r.dm = Tvyn6Durchmesser::Create(aDm, 0, false);
    r.SphVon = aSphVon;
    r.SphBis = aSphBis;
    r.CylBis = aCylBis;
    return r;
}

// Units of a cell: 100.00 + diameter x 10 + sphere x 1 + cylinder x 0.10
// (+ 100.00 for price field 2), so a wrong cell shows in the price.
void FillPrices(Rm2GeneratedLens& aLens)
{
    // Five fields per cell, pushed in the order delivery range, diameter, sphere group, cylinder
    // group, field; so d=1, s=2, c=1, f=0 stores 10000+1000+200+10 = 11210 units, and fields 3 to
    // 5 hold 0.
    for (int l = 0; l < aLens.LieferbereichIndexe.size(); ++l)
        for (int d = 0; d < aLens.Diameters.size(); ++d)
            for (int s = 0; s < aLens.SphGroups.size(); ++s)
                for (int c = 0; c < aLens.CylGroups.size(); ++c)
                    for (int f = 0; f < 5; ++f)
                        aLens.PriceUnits.push_back(f < 2 ? 10000 * (f + 1) + d * 1000 + s * 100 + c * 10
                                                         : 0);
}

// The price the FillPrices layout puts in a cell, with aField counted from 1: Cell(1, 2, 1) =
// 11210 / 100 = 112.10.
double Cell(int aD, int aS, int aC, int aField = 1)
{
    return (10000 * aField + aD * 1000 + aS * 100 + aC * 10) / 100.0;
}

// Every price line gets the coating's code, so each line belongs to this coating.
Rm2GeneratedCoating Coating(const char* aCode, QList<TRm2DataoptionsPrice> aPrices)
{
    Rm2GeneratedCoating c;
    c.Options.EDVCode = QString::fromLatin1(aCode);
    for (TRm2DataoptionsPrice& p : aPrices)
        p.EDVCodeSchicht = c.Options.EDVCode;
    c.Prices = aPrices;
    return c;
}

// Field 1 is aPrice and field 2 twice that, so field 2 of a 20 line gives 40; aLens names the one
// lens a line is for, as the GK2000 line below.
TRm2DataoptionsPrice Price(Tvyn6BeschichtungSphTor aSphTor, Tvyn6BeschichtungEinMehr aEinMehr,
                           Tvyn6MaterialSet aMaterials, double aPrice, const char* aLens = "")
{
    TRm2DataoptionsPrice p;
    p.EDVCodeGlas = QString::fromLatin1(aLens);
    p.SphTor = aSphTor;
    p.EinMehr = aEinMehr;
    p.MaterialSet = aMaterials;
    p.Preis = {aPrice, aPrice * 2, 0, 0, 0};
    return p;
}

const Tvyn6MaterialSet kAll = Materials({emSilikat, emKunststoff, emPolycarbonat, emTrivex});

// EK1000: single vision plastic, 70 (cut down to 65 and 60) and 75 with the
// sphere limited by the cylinder; sphere groups 2, 4, 8, 12, cylinder groups
// 0, 2, 4. GK2000: progressive, addition in the main meridian.
Rm2GeneratedRecord MakeRecord(bool aCylinderPlus = false)
{
    // The cases below show how these bounds act: cylinder 5.00 adds Z1 and 6.00 (= ZG1) adds Z2;
    // prism 2 (= PG1) adds P1, 3 adds P2, 12 (above PG5) adds P6.
    Rm2GeneratedRecord r;
    r.Head.PreisdefinitionCylinderPlus = aCylinderPlus;
    r.Head.ZB = 4;
    r.Head.ZG1 = 6;
    r.Head.ZG2 = 8;
    r.Head.PG1 = 2;
    r.Head.PG2 = 4;
    r.Head.PG3 = 6;
    r.Head.PG4 = 8;
    r.Head.PG5 = 10;
    // Only fields 1 and 2 are filled, so field 3 gives no price for lenses or coatings.
    r.Head.Preisfeldtyp = {pftListenEk, pftEmpfVk, pftNichtGefuellt, pftNichtGefuellt,
                           pftNichtGefuellt};

    Rm2GeneratedLens ek;
    ek.Type.EDVCode = "EK1000";
    ek.Type.EinMehrstaerken = emEinstaerken;
    ek.Type.Material = emKunststoff;
    TRm2DataLensRange r70 = Range(70, -8, 6, 6);
    // With steps of 5 down to 60, diameters 65 and 60 take the 70 cell, while 55 gets no price.
    r70.KleinsterDM = Tvyn6Durchmesser::Create(60, 0, false);
    r70.AbstufungZumKleinstenDM = 5;
    // Sphere up to 4 only: +3.00/+2.00 in minus form is +5.00/-2.00, beyond 4 here, but on r70 it
    // is priced as sphere group 8, cylinder group 2.
    TRm2DataLensRange r75 = Range(75, -8, 4, 6);
    r75.CylWirkBis = 100;
    ek.Ranges = {r70, r75};
    ek.Diameters = {r70.dm, r75.dm};
    ek.SphGroups = {2, 4, 8, 12};
    ek.CylGroups = {0, 2, 4};
    // Only delivery range 0 exists, so a query with index 1 gets no price.
    ek.LieferbereichIndexe = {0};
    FillPrices(ek);

    Rm2GeneratedLens gk;
    gk.Type.EDVCode = "GK2000";
    gk.Type.EinMehrstaerken = emGleitsicht;
    gk.Type.Material = emKunststoff;
    gk.Type.HauptschnittInklAdd = true;
    gk.Type.PrismaInkl = true;
    TRm2DataLensRange g70 = Range(70, -6, 4, 4);
    // Sphere 2.00 with addition 2.00 gives 4, still within SphBis; sphere 3.00 gives 5 and falls
    // out; addition 4.00 is outside 0.75 to 3.5.
    g70.AddVon = 0.75;
    g70.AddBis = 3.5;
    gk.Ranges = {g70};
    gk.Diameters = {g70.dm};
    gk.SphGroups = {4, 8};
    gk.CylGroups = {2, 4};
    gk.LieferbereichIndexe = {0};
    FillPrices(gk);

    Rm2GeneratedLens es;  // silicate single vision
    es.Type.EDVCode = "ES1000";
    es.Type.EinMehrstaerken = emEinstaerken;
    es.Type.Material = emSilikat;
    es.Ranges = {Range(65, -4, 4, 2)};
    es.Diameters = {es.Ranges.first().dm};
    es.SphGroups = {4};
    es.CylGroups = {2};
    es.LieferbereichIndexe = {0};
    FillPrices(es);
    // Copied after FillPrices, so ET1000 has the same cells and differs only in code and material.
    Rm2GeneratedLens et = es;  // Trivex
    et.Type.EDVCode = "ET1000";
    et.Type.Material = emTrivex;

    r.Lenses = {ek, es, et, gk};  // ascending by code

    // Plastic single vision 20, multifocal 30, silicate 15 and 25; GK2000 has its own line at 18,
    // which the coating test expects in place of 30, and no line covers Trivex except that one.
    r.Coatings.push_back(Coating(
        "A00001", {Price(bstEgal, bemEinstaerken, Materials({emKunststoff, emPolycarbonat}), 20),
                   Price(bstEgal, bemMehrstaerken, Materials({emKunststoff, emPolycarbonat}), 30),
                   Price(bstEgal, bemEinstaerken, Materials({emSilikat}), 15),
                   Price(bstEgal, bemMehrstaerken, Materials({emSilikat}), 25),
                   Price(bstEgal, bemEgal, kAll, 18, "GK2000")}));
    // Prism surcharges P1 to P6 cost 1 to 6; qPrintable's bytes live until the whole call ends,
    // and Coating copies them.
    for (int i = 1; i <= 6; ++i)
        r.Coatings.push_back(Coating(qPrintable(QStringLiteral("P%1").arg(i)),
                                     {Price(bstEgal, bemEgal, kAll, i)}));
    r.Coatings.push_back(Coating("S00001", {Price(bstSphaerisch, bemEgal, kAll, 5),
                                            Price(bstTorisch, bemEgal, kAll, 7)}));
    // Cylinder surcharges Z1 to Z3 cost 10, 20 and 30.
    for (int i = 1; i <= 3; ++i)
        r.Coatings.push_back(Coating(qPrintable(QStringLiteral("Z%1").arg(i)),
                                     {Price(bstEgal, bemEgal, kAll, 10 * i)}));
    return r;
}

// Expected holds no value where no price may be found.
struct LensCase {
    const char* Name;
    const char* Lens;
    int Dm;
    double Sph, Cyl, Add, Prisma;
    int Field;
    std::optional<double> Expected;
};

} // namespace

TEST(Rm2ExpectedPrices, LensPriceForAPrescription)
{
    const Rm2GeneratedRecord record = MakeRecord();
    // Traces: -2.25 passes the first sphere group 2 and takes group 4 (index 1); +1.00/+1.50
    // becomes -? sphere +2.50 and cylinder -1.50, so sphere group 4 and cylinder group 2, Cell(0,
    // 1, 1); cylinder -5.00 beyond group 4 is priced in the last group plus Z1.
    const LensCase cases[] = {
        {"sphere on the group edge", "EK1000", 70, -2.00, 0, 0, 0, 1, Cell(0, 0, 0)},
        {"sphere just above the edge", "EK1000", 70, -2.25, 0, 0, 0, 1, Cell(0, 1, 0)},
        {"minus cylinder stays", "EK1000", 70, -1.00, -1.50, 0, 0, 1, Cell(0, 0, 1)},
        {"plus cylinder moved to minus form", "EK1000", 70, 1.00, 1.50, 0, 0, 1, Cell(0, 1, 1)},
        {"second price field", "EK1000", 70, -2.00, 0, 0, 0, 2, Cell(0, 0, 0, 2)},
        {"unused price field", "EK1000", 70, -2.00, 0, 0, 0, 3, std::nullopt},
        {"cylinder beyond the groups: limit and Z1", "EK1000", 70, -1.00, -5.00, 0, 0, 1,
         Cell(0, 0, 2) + 10},
        {"cylinder at ZG1: Z2", "EK1000", 70, -1.00, -6.00, 0, 0, 1, Cell(0, 0, 2) + 20},
        {"cylinder beyond the range: no price", "EK1000", 70, -1.00, -6.25, 0, 0, 1, std::nullopt},
        {"smaller diameter priced by its main diameter", "EK1000", 65, -2.00, 0, 0, 0, 1,
         Cell(0, 0, 0)},
        {"smallest diameter", "EK1000", 60, -2.00, 0, 0, 0, 1, Cell(0, 0, 0)},
        {"below the smallest diameter", "EK1000", 55, -2.00, 0, 0, 0, 1, std::nullopt},
        {"second diameter", "EK1000", 75, 3.00, 0, 0, 0, 1, Cell(1, 1, 0)},
        {"sphere limited by the cylinder", "EK1000", 75, 3.00, 2.00, 0, 0, 1, std::nullopt},
        {"same refraction on the other diameter", "EK1000", 70, 3.00, 2.00, 0, 0, 1, Cell(0, 2, 1)},
        {"prism surcharge P2", "EK1000", 70, -2.00, 0, 0, 3, 1, Cell(0, 0, 0) + 2},
        {"prism on the bound PG1", "EK1000", 70, -2.00, 0, 0, 2, 1, Cell(0, 0, 0) + 1},
        {"prism above PG5: P6", "EK1000", 70, -2.00, 0, 0, 12, 1, Cell(0, 0, 0) + 6},
        {"addition shifts the sphere window", "GK2000", 70, 2.00, 0, 2.00, 0, 1, Cell(0, 0, 0)},
        {"addition pushes out of the window", "GK2000", 70, 3.00, 0, 2.00, 0, 1, std::nullopt},
        {"addition outside the range", "GK2000", 70, 1.00, 0, 4.00, 0, 1, std::nullopt},
        {"prism included in the lens", "GK2000", 70, 1.00, 0, 1.00, 5, 1, Cell(0, 0, 0)},
        {"unknown lens", "XX0000", 70, 0, 0, 0, 0, 1, std::nullopt},
    };
    for (const LensCase& c : cases) {
        Rm2LensPriceQuery q;
        q.LensCode = QString::fromLatin1(c.Lens);
        q.Durchmesser = Tvyn6Durchmesser::Create(c.Dm, 0, false);
        q.Sph = c.Sph;
        q.Cyl = c.Cyl;
        q.Add = c.Add;
        q.Prisma = c.Prisma;
        q.PriceField = c.Field;
        const std::optional<double> got = record.ExpectedLensPrice(q);
        // ASSERT stops at the first case whose presence differs, so a missing price is never
        // dereferenced.
        ASSERT_EQ(got.has_value(), c.Expected.has_value()) << c.Name;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.Expected) << c.Name;
        }
    }
    Rm2LensPriceQuery q;
    q.LensCode = "EK1000";
    q.Durchmesser = Tvyn6Durchmesser::Create(70, 0, false);
    q.Sph = -1;
    q.Cyl = -6;
    // The explanation names the surcharge the -6.00 cylinder gets and the cylinder group it is
    // priced in.
    const Rm2LensPriceExplanation e = record.ExplainLensPrice(q);
    EXPECT_EQ(e.CylSurchargeCode, "Z2");
    EXPECT_EQ(e.CylGruppe, 4);
    q.Lieferbereichsindex = 1;
    EXPECT_FALSE(record.ExpectedLensPrice(q).has_value());
    // The short overload answers like a query; with these arguments it returns field 2 of the
    // first cell.
    EXPECT_EQ(record.ExpectedLensPrice("EK1000", Tvyn6Durchmesser::Create(70, 0, false), -2, 0, 2),
              Cell(0, 0, 0, 2));
}

TEST(Rm2ExpectedPrices, PlusCylinderListTransposesMinusCylinders)
{
    // With a plus-cylinder price list, minus-cylinder prescriptions are transposed into plus form
    // before the groups are chosen, while plus cylinders stay as they are.
    const Rm2GeneratedRecord record = MakeRecord(true);
    Rm2LensPriceQuery q;
    q.LensCode = "EK1000";
    q.Durchmesser = Tvyn6Durchmesser::Create(70, 0, false);
    q.Sph = -1.00;
    q.Cyl = -1.50;  // plus form -2.50 / +1.50: sphere group 4, cylinder group 2
    EXPECT_DOUBLE_EQ(*record.ExpectedLensPrice(q), Cell(0, 1, 1));
    q.Sph = 1.00;
    q.Cyl = 1.50;  // stays: sphere group 2
    EXPECT_DOUBLE_EQ(*record.ExpectedLensPrice(q), Cell(0, 0, 1));
}

TEST(Rm2ExpectedPrices, CoatingPriceForALens)
{
    const Rm2GeneratedRecord record = MakeRecord();
    struct {
        const char* Coating;
        const char* Lens;
        Tvyn6BeschichtungSphTor SphTor;
        int Field;
        std::optional<double> Expected;
    } const cases[] = {
        {"A00001", "EK1000", bstSphaerisch, 1, 20},   // plastic single vision
        {"a00001", "ek1000", bstTorisch, 2, 40},      // any case; kinds indifferent; field 2
        {"A00001", "ES1000", bstSphaerisch, 1, 15},   // silicate
        {"A00001", "GK2000", bstSphaerisch, 1, 18},   // special price of the lens
        {"A00001", "ET1000", bstSphaerisch, 1, std::nullopt},  // no Trivex line
        {"A00001", "EK1000", bstSphaerisch, 3, std::nullopt},  // unused field
        {"S00001", "EK1000", bstSphaerisch, 1, 5},
        {"S00001", "EK1000", bstTorisch, 1, 7},
        {"S00001", "XX0000", bstTorisch, 1, std::nullopt},     // unknown lens
        {"Q00001", "EK1000", bstTorisch, 1, std::nullopt},     // unknown coating
    };
    // Codes match in any letter case (the second case); field 2 gives the doubled price set up by
    // Price.
    for (const auto& c : cases) {
        const std::optional<double> got = record.ExpectedCoatingPrice(
            QString::fromLatin1(c.Coating), QString::fromLatin1(c.Lens), c.SphTor, c.Field);
        ASSERT_EQ(got.has_value(), c.Expected.has_value()) << c.Coating << " " << c.Lens;
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.Expected) << c.Coating << " " << c.Lens;
        }
    }
}
