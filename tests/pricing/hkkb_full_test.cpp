// The full cost-based calculation: the work-position table, effect and
// risk groups, the position lists of lenses and coatings, the prices with
// the user's rounding, the cell routines and the XML form.
#include "pricing/hkkb_full.h"

#include "base/string_list.h"
#include "model/core/data_object.h"
#include "support/fake_price_model.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each caller gets its own settings object on the given root and owns it through the unique_ptr,
// so changes made in one test never carry into another.
std::unique_ptr<Tvyn6DataFormelHKKB> NewSettings(Tvyn6Dataobject& aRoot)
{
    return vynxCreate<Tvyn6DataFormelHKKB>(&aRoot, nullptr, true);
}

// A single-vision spherical mineral non-brand lens, index 1.5, sphere group 2,
// list price 100, bonus price 90, recommended price 250.
HkkbLensInput StandardLens()
{
    // Fields not set here keep the defaults of HkkbLensInput; the tests copy this input and change
    // single fields, such as the sphere group for the plano lens or Lenti and Marke for the
    // lenticular one.
    HkkbLensInput input;
    input.Fokus = 0;
    input.Index = 1.5;
    input.Mineral = true;
    input.SphGruppe = 2;
    input.CylGruppe = 0;
    input.ListenEk = 100;
    input.BonusEk = 90;
    input.EmpfVk = 250;
    return input;
}

} // namespace

TEST(Aw3Table, PositionsTimesAndTheDoubledNumber)
{
    Tvyn6HkkbAw3Werte table;
    // The table has 268 rows indexed 0 to 267, so PosNr(268) further down is one past the end and
    // yields an empty string.
    EXPECT_EQ(Tvyn6HkkbAw3Werte::Count(), 268);
    TStringList numbers;
    Tvyn6HkkbAw3Werte::Aw3PosToStrings(numbers);
    ASSERT_EQ(numbers.Count(), 268);
    EXPECT_EQ(numbers[0], u"11.120"_s);
    EXPECT_EQ(numbers[267].left(3), u"19."_s);

    // "19.620" is on two rows with different designations; IndexFromPosNr returns the first, and
    // first + 1 carries the same number.
    const int first = Tvyn6HkkbAw3Werte::IndexFromPosNr(u"19.620"_s);
    ASSERT_GE(first, 0);
    EXPECT_EQ(Tvyn6HkkbAw3Werte::PosNr(first + 1), u"19.620"_s);
    EXPECT_NE(Tvyn6HkkbAw3Werte::Bezeichnung(first), Tvyn6HkkbAw3Werte::Bezeichnung(first + 1));
    // Times are stored by number: only the first of the two rows keeps an edit.
    EXPECT_TRUE(Tvyn6HkkbAw3Werte::ZeitvorgabeIsEditierbar(first));
    EXPECT_FALSE(Tvyn6HkkbAw3Werte::ZeitvorgabeIsEditierbar(first + 1));
    // The second row is not editable, so setting its time by index leaves it original; setting by
    // number reaches the first row, which is the one a lookup by number reads.
    table.SetZeitvorgabeFromIndex(first + 1, 9);
    EXPECT_TRUE(table.ZeitvorgabeIsOriginal(first + 1));
    table.SetZeitvorgabe(u"19.620"_s, 9);
    EXPECT_DOUBLE_EQ(table.GetZeitvorgabeFromIndex(first), 9);

    // For 14.110 the range reads lowest, default and highest (1.0, 1.1, 1.3); the default shows as
    // "1.10".
    const int i14110 = Tvyn6HkkbAw3Werte::IndexFromPosNr(u"14.110"_s);
    EXPECT_EQ(Tvyn6HkkbAw3Werte::Aw3Wertebereich(i14110), u"1.0 - 1.1 - 1.3"_s);
    EXPECT_EQ(table.ZeitvorgabeStr(i14110), u"1.10"_s);
    table.SetZeitvorgabe(u"14.110"_s, 1.5);
    EXPECT_FALSE(table.ZeitvorgabeIsOriginal(i14110));
    // Setting the default value 1.1 again makes the row original once more, so "original" compares
    // the value with the default and does not record that an edit took place.
    table.SetZeitvorgabe(u"14.110"_s, 1.1);
    EXPECT_TRUE(table.ZeitvorgabeIsOriginal(i14110));
    const int i16110 = Tvyn6HkkbAw3Werte::IndexFromPosNr(u"16.110"_s);
    EXPECT_DOUBLE_EQ(Tvyn6HkkbAw3Werte::Aw3Bis(i16110), 0.1);  // below its lowest, as listed

    // Kinds: "B/R" counts as consulting, "R" as neither.
    EXPECT_TRUE(Tvyn6HkkbAw3Werte::IsBeratung(Tvyn6HkkbAw3Werte::IndexFromPosNr(u"11.120"_s)));
    // 11.212 is a refraction position and is of neither kind.
    const int refraction = Tvyn6HkkbAw3Werte::IndexFromPosNr(u"11.212"_s);
    EXPECT_FALSE(Tvyn6HkkbAw3Werte::IsBeratung(refraction) || Tvyn6HkkbAw3Werte::IsWerkstatt(refraction));
    EXPECT_TRUE(Tvyn6HkkbAw3Werte::IsWerkstatt(Tvyn6HkkbAw3Werte::IndexFromPosNr(u"16.650"_s)));
    // An empty number gives a time of 0, and so does 17.030; the coating test below relies on
    // 17.030 pricing the workshop service at 0.
    EXPECT_DOUBLE_EQ(table.GetZeitvorgabe(QString()), 0);
    EXPECT_DOUBLE_EQ(table.GetZeitvorgabe(u"17.030"_s), 0);
    EXPECT_EQ(Tvyn6HkkbAw3Werte::PosNr(268), QString());
    // An index out of range gives a default of 0.
    EXPECT_DOUBLE_EQ(Tvyn6HkkbAw3Werte::Aw3Vorgabe(-1), 0);

    // assign copies the edited times; Clear brings every row back to its default, so 19.620 reads
    // the default of its first row again.
    Tvyn6HkkbAw3Werte copy;
    copy.assign(table);
    EXPECT_DOUBLE_EQ(copy.GetZeitvorgabe(u"19.620"_s), 9);
    copy.Clear();
    EXPECT_DOUBLE_EQ(copy.GetZeitvorgabe(u"19.620"_s), Tvyn6HkkbAw3Werte::Aw3Vorgabe(first));
}

TEST(HkkbFull, EffectAndRiskGroups)
{
    struct Case {
        bool Mineral;
        double Index;
        double Sph;
        double Expected;
    };
    // The cases mark the limits: mineral index 1.65 is still in group 1.1 but 1.6505 is in 2.2; a
    // negative sphere, mineral sphere 4.05 and plastic sphere 0.2 give -1 (no group); plastic 0.25
    // gives 2.3 and plastic sphere 0 gives 0.
    const Case cases[] = {
        {true, 1.5, 2, 1.1},     {true, 1.65, 2, 1.1},   {true, 1.6505, 2, 2.2}, {true, 1.8, 10, 3.2},
        {true, 1.5, 11, 3.1},    {false, 1.55, 5, 3.3},  {false, 1.6, 4, 3.4},   {false, 1.6, 12, 5.4},
        {false, 1.5, 0, 0},      {true, 1.5, -2, -1},    {true, 1.5, 4.05, -1},  {false, 1.5, 0.2, -1},
        {false, 1.5, 0.25, 2.3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Tvyn6DataFormelHKKB::HkkbWirkungsgruppe(c.Mineral, c.Index, c.Sph), c.Expected)
            << c.Mineral << " " << c.Index << " " << c.Sph;

    // focal class, mineral, index, sph, cyl -> group
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbRisikogruppe(0, false, 1.6, 12, 0), 1);  // spherical
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbRisikogruppe(0, true, 1.5, 2, 2), 1);    // effect group 1.1
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbRisikogruppe(0, true, 1.5, 5, 2), 1);    // 2.1
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbRisikogruppe(0, true, 1.5, 11, 2), 2);   // 3.1
    // For focal classes 1 and 3 the test expects group 2 from a mineral 1.5 lens at sphere 2 with
    // no cylinder, where class 0 gives 1.
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbRisikogruppe(1, true, 1.5, 2, 0), 2);
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbRisikogruppe(3, true, 1.5, 2, 0), 2);
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbRisikogruppe(2, false, 1.5, 5, 0), 3);  // 3.3
}

TEST(HkkbFull, LensPositions)
{
    using H = Tvyn6DataFormelHKKB;
    // mineral, toric, aspheric, brand, lenticular, focal class, group
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(true, false, false, false, false, 0, 1), u"14.110"_s);
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(true, true, false, false, false, 1, 3), u"14.216"_s);
    // A mineral aspheric single-vision lens in group 1 has no material position, so the result is
    // an empty string and not a number.
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(true, false, true, false, false, 0, 1), QString());
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(false, true, true, false, false, 0, 4), u"14.176"_s);
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(false, false, true, false, false, 1, 2), u"14.270"_s);
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(true, false, true, true, false, 0, 2), u"14.570"_s);
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(false, true, false, true, false, 1, 5), u"14.666"_s);
    // Focal class 3 gives a position even with group 0.
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(true, true, true, false, false, 3, 0), u"14.775"_s);
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(false, true, false, true, true, 0, 3), u"14.936"_s);
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(false, false, true, true, true, 2, 4), u"14.981"_s);
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(false, false, false, true, true, 1, 4), QString());  // lenticular bifocal
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(false, false, false, false, true, 0, 4), QString());  // not a brand
    EXPECT_EQ(H::HkkbAw3PosNrMaterial(false, false, false, true, true, 0, 2), QString());  // low group

    // group, focal class, sph, cyl, brand
    EXPECT_EQ(H::HkkbAw3PosNrBeratung(0, 0, 0, 0, false), u"15.001"_s);
    // A plano lens (group 0, sphere 0) takes 15.001 for consulting and 15.002 for workshop; at
    // sphere 1 in group 0 there is no consulting position.
    EXPECT_EQ(H::HkkbAw3PosNrWerkstatt(0, 0, 0, 0, true), u"15.002"_s);
    EXPECT_EQ(H::HkkbAw3PosNrBeratung(0, 0, 1, 0, false), QString());
    EXPECT_EQ(H::HkkbAw3PosNrBeratung(1, 0, 2, 0, false), u"15.011"_s);
    EXPECT_EQ(H::HkkbAw3PosNrWerkstatt(5, 3, 12, 0, false), u"15.072"_s);
    EXPECT_EQ(H::HkkbAw3PosNrBeratung(4, 0, 9, 0, true), u"15.111"_s);
    EXPECT_EQ(H::HkkbAw3PosNrWerkstatt(3, 1, 6, 2, true), u"15.208"_s);
    // Group 6 is beyond the groups the table has for this case, so no workshop position is found.
    EXPECT_EQ(H::HkkbAw3PosNrWerkstatt(6, 1, 6, 2, true), QString());
}

TEST(HkkbFull, LensRecordWithTheUsersRounding)
{
    Tvyn6Dataobject root;
    auto hkkb = NewSettings(root);
    vyn6hkkbGlasdatarec rec;
    hkkb->HkkbCalcGlasdatarec(StandardLens(), rec);
    EXPECT_DOUBLE_EQ(rec.MPWirkGruppe, 1.1);
    EXPECT_DOUBLE_EQ(rec.MPRisiko, 10);
    EXPECT_EQ(rec.MPPosNr, u"14.110"_s);
    EXPECT_EQ(rec.HWLBerPosNr, u"15.011"_s);
    EXPECT_EQ(rec.HWLWerPosNr, u"15.012"_s);
    // With the default full bonus pass-on the purchase price is the bonus price, 90, and not the
    // list price of 100.
    EXPECT_DOUBLE_EQ(rec.MPGlasEK, 90);
    EXPECT_DOUBLE_EQ(rec.MPAnzAw3, 1.1);
    EXPECT_DOUBLE_EQ(rec.MPAW3Wert, 2.5);
    EXPECT_DOUBLE_EQ(rec.HWLWerAW3Wert, 1.5);
    EXPECT_NEAR(rec.MPVKMaretialpreis, 185.8617684, 1e-9);
    EXPECT_NEAR(rec.HWLPreis, 10.975608, 1e-9);
    // The total is material plus service: 185.8617684 + 10.975608 = 196.8373764.
    EXPECT_NEAR(rec.GlasGesamtpreis, 196.8373764, 1e-9);
    EXPECT_NEAR(rec.MPVKMaretialpreisGewichtet, rec.MPVKMaretialpreis, 1e-9);
    EXPECT_DOUBLE_EQ(rec.VKListe, 250);
    EXPECT_TRUE(rec.Fehlermeldung.isEmpty());

    // Half the bonus passed on, the weighting setting is not applied.
    hkkb->SetBonusweitergabe(50);
    // Passing on 50 percent of the bonus of 100 - 90 = 10 gives 100 - 5 = 95; the weighting of 30
    // leaves the weighted total equal to the total.
    hkkb->SetPreisgewichtung(30);
    hkkb->HkkbCalcGlasdatarec(StandardLens(), rec);
    EXPECT_DOUBLE_EQ(rec.MPGlasEK, 95);
    EXPECT_NEAR(rec.GlasGesamtpreisGewichtet, rec.GlasGesamtpreis, 1e-9);
    // Full pass-on again, so the rounding cases start from the material price of 185.8617684.
    hkkb->SetBonusweitergabe(100);

    // Every rounding type rounds both prices to its step.
    const std::tuple<Tvyn6FormelRundenTyp, double, double> roundings[] = {
        {fru005, 185.85, 11}, {fru010, 185.9, 11}, {fru050, 186, 11}, {fru100, 186, 11},
        {fru200, 186, 10},    {fru500, 185, 10},   {fru1000, 190, 10},
    };
    // Each type rounds to the nearest multiple of its step: at step 5 the material price 185.86
    // gives 185 and at step 10 it gives 190; the service price 10.98 gives 11 up to step 1 and 10
    // from step 2 on.
    for (const auto& [runden, material, service] : roundings) {
        hkkb->SetRunden(runden);
        hkkb->HkkbCalcGlasdatarec(StandardLens(), rec);
        EXPECT_NEAR(rec.MPVKMaretialpreis, material, 1e-9) << int(runden);
        EXPECT_NEAR(rec.HWLPreis, service, 1e-9) << int(runden);
    }

    // A plano lens: effect group 0 without message, positions 15.001/15.002;
    // a negative sphere group has no effect group.
    HkkbLensInput plano = StandardLens();
    plano.SphGruppe = 0;
    hkkb->HkkbCalcGlasdatarec(plano, rec);
    EXPECT_EQ(rec.MPWirkGruppe, 0);
    EXPECT_EQ(rec.HWLBerPosNr + rec.HWLWerPosNr, u"15.00115.002"_s);
    EXPECT_TRUE(rec.Fehlermeldung.isEmpty());
    // A sphere group of -2 yields no effect group, and the record takes the message instead of
    // failing silently.
    plano.SphGruppe = -2;
    hkkb->HkkbCalcGlasdatarec(plano, rec);
    EXPECT_EQ(rec.Fehlermeldung, u"Wirkungsgruppe nicht gefunden"_s);
    // A lenticular bifocal has no material work units.
    HkkbLensInput lenti = StandardLens();
    // A lenticular bifocal in sphere group 12 has no material position, so its material work units
    // are 0.
    lenti.Lenti = true;
    lenti.Marke = true;
    lenti.Fokus = 1;
    lenti.SphGruppe = 12;
    hkkb->HkkbCalcGlasdatarec(lenti, rec);
    EXPECT_TRUE(rec.MPPosNr.isEmpty());
    EXPECT_DOUBLE_EQ(rec.MPAnzAw3, 0);
}

TEST(HkkbFull, CoatingPositionsAndRecord)
{
    Tvyn6Dataobject root;
    auto hkkb = NewSettings(root);
    HkkbCoatingInput coating;
    coating.EdvCode = u"HC"_s;
    coating.Hart = true;
    // A hard coat with tint code 1 gives two positions, each with a leading space, and 2.3 work
    // units; without a recommended price the record lists 0 as VKListe.
    coating.FarbeCode = 1;
    coating.ListenEk = 40;
    coating.BonusEk = 36;
    vyn6hkkbZuschlagDatarec rec;
    hkkb->HkkbCalcZuschlagDatarec(coating, rec);
    EXPECT_EQ(rec.MPPosNr, u" 16.010 16.020"_s);
    EXPECT_DOUBLE_EQ(rec.MPAnzAw3, 2.3);
    EXPECT_DOUBLE_EQ(rec.MPRisiko, 10);
    EXPECT_NEAR(rec.MPVKMaretialpreis, 80.32088736, 1e-9);
    EXPECT_TRUE(rec.HWLWerPosNr.isEmpty());
    EXPECT_DOUBLE_EQ(rec.HWLPreis, 0);
    EXPECT_DOUBLE_EQ(rec.VKListe, 0);

    HkkbCoatingInput prism;
    // A "P" code is a prism: material position 16.110 at risk 15 and workshop position 17.012.
    prism.EdvCode = u"P3"_s;
    prism.ListenEk = 40;
    prism.BonusEk = 36;
    hkkb->HkkbCalcZuschlagDatarec(prism, rec);
    EXPECT_EQ(rec.MPPosNr, u" 16.110"_s);
    EXPECT_DOUBLE_EQ(rec.MPRisiko, 15);
    EXPECT_EQ(rec.HWLWerPosNr, u"17.012"_s);
    EXPECT_NEAR(rec.MPVKMaretialpreis, 80.42293224, 1e-9);
    EXPECT_NEAR(rec.HWLPreis, 8.48232, 1e-9);
    // With height balancing the workshop position becomes 17.030, whose time is 0, so the service
    // price drops to 0.
    prism.PrismatischerHoehenausgleich = true;
    hkkb->HkkbCalcZuschlagDatarec(prism, rec);
    EXPECT_EQ(rec.HWLWerPosNr, u"17.030"_s);
    EXPECT_DOUBLE_EQ(rec.HWLPreis, 0);

    // The leading letters count with regard to case; "D01" without.
    const std::pair<QString, QString> codes[] = {
        {u"p3"_s, QString()}, {u"P7"_s, QString()}, {u"Z1"_s, u" 16.120"_s}, {u"d01"_s, u" 16.130"_s}};
    // Lower-case "p3" and "P7" find no position, "Z1" gives 16.120, and "d01" matches the way
    // "D01" does.
    for (const auto& [code, positions] : codes) {
        HkkbCoatingInput c;
        c.EdvCode = code;
        EXPECT_EQ(hkkb->HkkbAw3PosNrZuschlag(c).PosNr, positions) << qPrintable(code);
    }
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbAw3PosNrPrismaZylinder(u"P5"_s, false), u"17.013"_s);
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbAw3PosNrPrismaZylinder(u"Z3"_s, false), u"17.022"_s);
    EXPECT_EQ(Tvyn6DataFormelHKKB::HkkbAw3PosNrPrismaZylinder(QString(), false), QString());

    // Every feature in its order; a position may come twice; matting is
    // priced as a tint (16.010 for text and time).
    HkkbCoatingInput all;
    all.EdvCode = u"D01"_s;
    all.EntspiegelungCode = 5;
    all.Verspiegelung = true;
    all.FarbeCode = 2;
    all.Clean = true;
    all.UV = true;
    all.Phototrop = true;
    all.DurchmesserCode = 3;
    all.DickeCode = 2;
    all.AbweichendeDurchbiegung = true;
    all.Dezentration = true;
    all.Mattieren = true;
    all.BiTorischeGlaeser = true;
    all.PrismatischerHoehenausgleich = true;
    all.ZylinderdifferenzFerneNaehe = true;
    all.AbweichendeAddition = true;
    // The feature positions follow in a fixed order after the code position, with repeats: 16.130
    // and 16.040 come twice each.
    const HkkbPositionText text = hkkb->HkkbAw3PosNrZuschlag(all);
    EXPECT_EQ(text.PosNr, u" 16.130 16.032 16.040 16.038 16.015 16.040 16.050 16.135 16.160 16.145 16.130 16.010"
                          u" 16.150 16.215 16.225 16.246"_s);
    // The time is the sum over every listed position, a repeated one counted each time it appears.
    EXPECT_NEAR(text.Zeit, 0.7 + 1.1 + 1.2 + 0.8 + 0.8 + 1.2 + 2.0 + 1.7 + 3.3 + 1.7 + 0.7 + 0.8 + 1.3 + 2.0 + 2.7 + 1.3,
                1e-9);
}

// The cell routines look up the list, bonus and recommended prices of the
// same cell without making any.
TEST(HkkbFull, CellsTakeTheirPricesFromTheSameCell)
{
    Tvyn6Dataobject root;
    FakePriceModel model(root);
    FakeLens& lens = model.Lens();
    lens.SetMaterial(emSilikat);
    const PriceDesignationIds& ids = model.Ids();
    // The calculated selling price cell is the key for the routines; they read the list, bonus and
    // recommended prices from its siblings of the same groups and diameter.
    FakeLensCell* vk = lens.Cell(2, 0, FakePriceModel::Dm65(), ids.KalkVk);
    Tvyn6DataFormelHKKB* hkkb = root.FormelHKKB();
    vyn6hkkbGlasdatarec rec;
    // Without list and bonus prices the record cannot be filled and the material price is 0.
    EXPECT_FALSE(hkkb->CalcGlasMaterialHwlPreis(*vk, rec));
    EXPECT_DOUBLE_EQ(hkkb->CalcGlasMaterialPreis(*vk), 0);
    const int cells = lens.CellCount();
    lens.Sibling(*vk, ids.ListenEk)->SetPreis(100);
    lens.Sibling(*vk, ids.BonusEk)->SetPreis(90);
    EXPECT_TRUE(hkkb->CalcGlasMaterialHwlPreis(*vk, rec));
    EXPECT_DOUBLE_EQ(rec.VKListe, 0);
    lens.Sibling(*vk, ids.EmpfVk)->SetPreis(250);
    EXPECT_NEAR(hkkb->CalcGlasMaterialPreis(*vk), 185.8617684, 1e-9);
    EXPECT_NEAR(hkkb->CalcGlasHwlPreis(*vk), 10.975608, 1e-9);
    // The count grows only by the three siblings the test set, so the routines made no cells of
    // their own.
    EXPECT_EQ(lens.CellCount(), cells + 3);

    FakeCoatingCell* zuschlag = model.Coating().Cell(emKunststoff, ids.KalkVk);
    // A super-hard coat with a filter tint yields the same positions and material price as a hard
    // coat with tint code 1 does in the coating test above.
    model.Coating().Merkmale.Hart = hasSuperHart;
    model.Coating().Merkmale.Farbe = faFilter;
    model.Coating().Cell(emKunststoff, ids.ListenEk)->SetPreis(40);
    model.Coating().Cell(emKunststoff, ids.BonusEk)->SetPreis(36);
    vyn6hkkbZuschlagDatarec coatingRec;
    EXPECT_TRUE(hkkb->CalcBeschichtungMaterialHwlPreis(*zuschlag, coatingRec));
    EXPECT_EQ(coatingRec.MPPosNr, u" 16.010 16.020"_s);
    EXPECT_DOUBLE_EQ(coatingRec.VKListe, 0);
    EXPECT_NEAR(hkkb->CalcBeschichtungMaterialPreis(*zuschlag), 80.32088736, 1e-9);
}

TEST(HkkbFull, XmlKeepsChangedTimesOnly)
{
    Tvyn6Dataobject root;
    auto hkkb = NewSettings(root);
    hkkb->SetRunden(fru1000);
    hkkb->SetMGK(40);
    // The XML keeps only times that differ from the default, so 15.011 is the only AW3 element
    // written.
    hkkb->aw3ZeitvorgabenListe().SetZeitvorgabe(u"15.011"_s, 2.25);
    const QString xml = QString::fromLatin1(hkkb->XmlBytes());
    // Every other setting is written with its value; fru1000 is written as RUN 7.
    EXPECT_TRUE(xml.contains(u"<MGK>40</MGK><RGR1>10</RGR1><RGR2>15</RGR2><RGR3>20</RGR3><RGRHwl>10</RGRHwl>"
                             u"<AW3B>50</AW3B><AW3W>30</AW3W><GEW>8</GEW><MwSt>19</MwSt><BWG>100</BWG><PGW>100</PGW>"
                             u"<RUN>7</RUN><AW3 PosNr=\"15.011\">2.25</AW3></HKKBD>"_s))
        << qPrintable(xml);
    auto copy = NewSettings(root);
    copy->aw3ZeitvorgabenListe().SetZeitvorgabe(u"14.110"_s, 3);
    // Assign copies the whole time table and does not merge it, so the copy's own change to 14.110
    // is lost and it reads the default 1.1 again.
    copy->Assign(*hkkb);
    EXPECT_DOUBLE_EQ(copy->aw3ZeitvorgabenListe().GetZeitvorgabe(u"15.011"_s), 2.25);
    EXPECT_DOUBLE_EQ(copy->aw3ZeitvorgabenListe().GetZeitvorgabe(u"14.110"_s), 1.1);
    EXPECT_EQ(copy->Runden(), fru1000);
    EXPECT_DOUBLE_EQ(copy->MGK(), 40);

    QBuffer buffer;
    // Tag and attribute names in lower case and a decimal comma are still read: "7,7" loads as 7.7
    // and "0,9" as 0.9.
    buffer.setData("<HKKBD><mwst>7,7</mwst><aw3 posnr=\"16.010\">0,9</aw3><AW3>5</AW3><AW3 PosNr=\"99.999\">5</AW3>"
                   "</HKKBD>");
    buffer.open(QIODevice::ReadOnly);
    copy->LoadFromXMLStream(buffer);
    EXPECT_DOUBLE_EQ(copy->MwSt(), 7.7);
    // Values missing from the stream do not keep their earlier settings: MGK goes from 40 to 43.3
    // and 15.011 from 2.25 to 1.7.
    EXPECT_DOUBLE_EQ(copy->MGK(), 43.3);
    EXPECT_DOUBLE_EQ(copy->aw3ZeitvorgabenListe().GetZeitvorgabe(u"16.010"_s), 0.9);
    EXPECT_DOUBLE_EQ(copy->aw3ZeitvorgabenListe().GetZeitvorgabe(u"15.011"_s), 1.7);
}
