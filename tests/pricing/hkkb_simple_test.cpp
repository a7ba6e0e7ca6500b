// The simple cost-based scheme (position lists at their thresholds, prices,
// the cell's list purchase price), the Swiss formula and the "HKKBSIMPLE"
// element.
#include "pricing/hkkb_simple.h"

#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "support/fake_price_model.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Asks only the consulting place (seventh argument true, eighth false) with no prism. The defaults
// describe a plain single-vision economy lens, so a test names only the sphere and any lens kind
// it changes.
QList<int> Consulting(const Tvyn6DataHkkbSimple& aSimple, double aSph, double aCyl = 0, bool aMulti = false,
                      bool aAsph = false, bool aEco = true)
{
    return aSimple.GetAwPositionenGlas(aSph, aCyl, 0, aMulti, aAsph, aEco, true, false);
}

// Asks only the workshop place (seventh false, eighth true). The lens kind is fixed as
// single-vision, non-aspheric and economy, so only sphere, cylinder and prism vary the result.
QList<int> Workshop(const Tvyn6DataHkkbSimple& aSimple, double aSph, double aCyl = 0, double aPrisma = 0)
{
    return aSimple.GetAwPositionenGlas(aSph, aCyl, aPrisma, false, false, true, false, true);
}

} // namespace

TEST(HkkbSimple, LensPositionsAtTheirThresholds)
{
    Tvyn6DataHkkbSimple simple;
    simple.SetDefaultWerte();
    // At sphere 2 the consulting list has four entries and the workshop list one. Only the third
    // consulting entry (index 2) moves with sphere and lens kind, which is why the checks below
    // read [2].
    EXPECT_EQ(Consulting(simple, 2), (QList<int>{100, 200, 30100, 36000}));
    EXPECT_EQ(Workshop(simple, 2), (QList<int>{36050}));
    // Sphere: the centring pair and, from 8.01, the upper consulting position.
    const std::tuple<double, int, int> spheres[] = {
        {4.00, 30100, 36050}, {4.01, 30100, 36150}, {8.00, 30100, 36150}, {8.01, 30150, 36250},
        {10.00, 30150, 36250}, {10.01, 30150, 36350}, {20.00, 30150, 36350}, {20.01, 30150, 36450},
    };
    // Each row holds a sphere, the expected consulting entry and the expected first workshop
    // entry. The lower edge is inclusive: 8.00 still gives 30100 and 36150, while 8.01 gives 30150
    // and 36250. Streaming the sphere names the failing row.
    for (const auto& [sph, beratung, werkstatt] : spheres) {
        EXPECT_EQ(Consulting(simple, sph)[2], beratung) << sph;
        EXPECT_EQ(Workshop(simple, sph).first(), werkstatt) << sph;
    }
    // Kinds of lens for the consulting position.
    EXPECT_EQ(Consulting(simple, 9, 0, true, false, true)[2], 30550);
    EXPECT_EQ(Consulting(simple, 2, 0, true, true, false)[2], 33300);
    EXPECT_EQ(Consulting(simple, 9, 0, true, false, false)[2], 33150);
    EXPECT_EQ(Consulting(simple, 9, 0, false, true, false)[2], 31350);
    EXPECT_EQ(Consulting(simple, 2, 0, false, false, false)[2], 31100);
    // Cylinder above 4.01, prism above 0.01.
    const std::pair<double, QList<int>> cylinders[] = {
        {4.00, {36050}}, {4.01, {36050}}, {4.02, {36050, 37200}}, {6.01, {36050, 37210}}, {8.01, {36050, 37220}}};
    // Cylinders up to 4.01 add nothing after 36050. From 4.02 one more position follows it,
    // stepping from 37200 to 37210 at 6.01 and to 37220 at 8.01.
    for (const auto& [cyl, positions] : cylinders)
        EXPECT_EQ(Workshop(simple, 2, cyl), positions) << cyl;
    const std::pair<double, int> prisms[] = {{3.00, 37100}, {3.01, 37110}, {10.00, 37120}, {10.01, 37130}, {15.01, 37140}};
    for (const auto& [prism, position] : prisms)
        EXPECT_EQ(Workshop(simple, 2, 0, prism).last(), position) << prism;
    EXPECT_EQ(Workshop(simple, 2, 0, 0.01), (QList<int>{36050}));
    // Both places asked: the whole list in its order.
    EXPECT_EQ(simple.GetAwPositionenGlas(2, 5, 1, false, false, true, true, true),
              (QList<int>{100, 200, 30100, 36000, 36050, 37100, 37200}));
}

TEST(HkkbSimple, CoatingPositions)
{
    Tvyn6DataHkkbSimple simple;
    HkkbSimpleCoatingFlags flags;
    flags.Zylinder = 4;
    EXPECT_EQ(simple.GetAwPositionenBeschichtung(flags, true, true), (QList<int>{37200}));
    flags.Zylinder = 3.99;
    EXPECT_TRUE(simple.GetAwPositionenBeschichtung(flags, true, true).isEmpty());
    flags.Zylinder = 8.5;
    flags.Prisma = 4;
    flags.SlabOff = true;
    flags.EtHardFilter = true;
    flags.AbwAddition = true;
    EXPECT_EQ(simple.GetAwPositionenBeschichtung(flags, true, true),
              (QList<int>{34100, 34800, 34820, 34450, 34400, 37110, 37150, 37220}));
    EXPECT_EQ(simple.GetAwPositionenBeschichtung(flags, true, false), (QList<int>{34100, 34800, 34820, 34450, 34400}));
    EXPECT_EQ(simple.GetAwPositionenBeschichtung(flags, false, true), (QList<int>{37110, 37150, 37220}));
    EXPECT_TRUE(simple.GetAwPositionenBeschichtung(flags, false, false).isEmpty());

    // Flags from a coating's input record.
    Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec rec;
    rec.Farbe = facotSAMPLE_GRADIENT;
    rec.AbweichendeDurchmesser = aduOptimiert;
    rec.AbweichendeDicke = adiDickenreduktion;
    const HkkbSimpleCoatingFlags fromRec = Tvyn6DataHkkbSimple::CoatingFlagsFrom(rec);
    EXPECT_TRUE(fromRec.ColorVerlauf && fromRec.OptimierterDurchmesser && fromRec.Dickenreduzierung);
    EXPECT_FALSE(fromRec.EtHardFilter || fromRec.Color || fromRec.GroessererDurchmesser || fromRec.AbwDicke);
    rec.Farbe = faFilter;
    EXPECT_TRUE(Tvyn6DataHkkbSimple::CoatingFlagsFrom(rec).EtHardFilter);
}

TEST(HkkbSimple, TableLookupsAndCosts)
{
    Tvyn6DataHkkbSimple simple;
    // Position numbers are zero-padded to five digits with a dot before the last three, so 100
    // becomes "00.100".
    EXPECT_EQ(Tvyn6DataHkkbSimple::FormatPosNr(36050), u"36.050"_s);
    EXPECT_EQ(Tvyn6DataHkkbSimple::FormatPosNr(100), u"00.100"_s);
    EXPECT_EQ(Tvyn6DataHkkbSimple::AwDataIndexFromPosNr(37220), 47);
    // An unknown position number gives index -1. The other lookups then fall back: the place reads
    // as " ", a set own value is dropped and reading it gives 0.
    EXPECT_EQ(Tvyn6DataHkkbSimple::AwDataIndexFromPosNr(12345), -1);
    EXPECT_EQ(simple.AwDataOrtFromPosNr(12345), u" "_s);
    EXPECT_EQ(simple.AwDataBezeichnungFromPosNr(34230), u"Phototrop"_s);
    simple.SetAwDataOwnValueByPosNr(12345, 9);  // ignored
    EXPECT_EQ(simple.GetAwDataOwnValueByPosNr(12345), 0);
    simple.SetStundenSatzBeratung(60);
    simple.SetStundenSatzWerkstatt(45);
    simple.SetAwDataOwnValueByPosNr(100, 5);
    simple.SetAwDataOwnValueByPosNr(36050, 20);
    // Cost is minutes times the hourly rate divided by 60. Position 100 gives 5 × 60 / 60 = 5 with
    // the consulting rate, and 36050 gives 20 × 45 / 60 = 15 with the workshop rate.
    EXPECT_DOUBLE_EQ(simple.AwDataKostenFromIndex(0), 5);
    EXPECT_DOUBLE_EQ(simple.AwDataKostenFromIndex(Tvyn6DataHkkbSimple::AwDataIndexFromPosNr(36050)), 15);
    simple.SetBonus(10);
    // The bonus is a percentage taken off the price: 50 less 10 % is 45.
    EXPECT_DOUBLE_EQ(simple.PreisAbzBonus(50), 45);
    QStringList names{u"vorher"_s};
    simple.AwDataBezeichnungToStrings(names);
    EXPECT_EQ(names.size(), 49);
    Tvyn6DataHkkbSimple copy;
    // Assign carries both the own values and the bonus over to the copy.
    copy.Assign(simple);
    EXPECT_EQ(copy.GetAwDataOwnValueByPosNr(36050), 20);
    EXPECT_DOUBLE_EQ(copy.Bonus(), 10);
}

TEST(HkkbSimple, LensAndCoatingPrices)
{
    Tvyn6DataHkkbSimple simple;
    Tvyn6DataHkkbSimpleGlasEigenschaftenRec lens;
    lens.sph = 2;
    lens.IsEco = true;
    lens.IsBonusfaehig = true;
    Tvyn6DataHkkbSimpleGlasdatarec ldata;
    // Cleared settings: the material price is the purchase price.
    simple.GetHkkbSimplePreisGlas(100, lens, ldata);
    // Without SetDefaultWerte the material price equals the purchase price, and there is no
    // consulting or workshop charge.
    EXPECT_DOUBLE_EQ(ldata.VkMaterial, 100);
    EXPECT_DOUBLE_EQ(ldata.VkBeratung + ldata.VkWerkstatt, 0);

    simple.SetDefaultWerte();
    simple.SetBonusweitergabeProz(50);
    simple.GetHkkbSimplePreisGlas(100, lens, ldata);
    EXPECT_EQ(ldata.AwPosNrEinzelBeratung, (QList<int>{100, 200, 30100, 36000}));
    // The consulting minutes are the per-position times added up: 3 + 1 + 4 + 8 = 16.
    EXPECT_EQ(ldata.AwZeitEinzelBeratung, (QList<int>{3, 1, 4, 8}));
    EXPECT_EQ(ldata.MinutenBeratung, 16);
    EXPECT_EQ(ldata.MinutenWerkstatt, 13);
    EXPECT_EQ(ldata.AwBezeichnungWerkstatt, (QStringList{u"Handwerksleistung Werkstatt - Gruppe 1"_s}));
    // With half of the bonus passed on, EkWGBonus lies midway between the purchase price of 100
    // and the bonus price of 90, giving 95.
    EXPECT_DOUBLE_EQ(ldata.EkBonus, 90);
    EXPECT_DOUBLE_EQ(ldata.EkWGBonus, 95);
    EXPECT_NEAR(ldata.VkMaterial, 190.33098, 1e-9);
    EXPECT_NEAR(ldata.VkMaterialMitGewinn, 209.364078, 1e-9);
    EXPECT_NEAR(ldata.VkBeratung, 22.848, 1e-9);
    // Teilpreise with its first two flags set sums the material and consulting parts plus the
    // workshop part.
    EXPECT_NEAR(ldata.Teilpreise(true, true, false), ldata.VkMaterial + ldata.VkBeratung + ldata.VkWerkstatt, 1e-9);

    // A zero price leaves nothing of the cell before.
    simple.GetHkkbSimplePreisGlas(0, lens, ldata);
    EXPECT_TRUE(ldata.AwPosNrEinzelBeratung.isEmpty());
    EXPECT_EQ(ldata.MinutenBeratung, 0);
    EXPECT_DOUBLE_EQ(ldata.VkMaterialBeratungWerkstattMitGewinn(), 0);

    Tvyn6DataHkkbSimpleZuschlagEigenschaftenRec coating;
    coating.Hart = true;
    Tvyn6DataHkkbSimpleZuschlagDatarec cdata;
    // A hard coating on a purchase price of 40 adds only consulting position 34100 and no workshop
    // position.
    simple.GetHkkbSimplePreisBeschichtung(40, coating, cdata);
    EXPECT_EQ(cdata.AwPosNrEinzelBeratung, (QList<int>{34100}));
    EXPECT_TRUE(cdata.AwPosNrEinzelWerkstatt.isEmpty());
    EXPECT_NEAR(cdata.VkMaterial, 80.13936, 1e-9);
    EXPECT_NEAR(cdata.VkBeratung, 2.856, 1e-9);
    simple.GetHkkbSimplePreisBeschichtung(0, coating, cdata);
    EXPECT_TRUE(cdata.AwPosNrEinzelBeratung.isEmpty());
}

// A cell takes the list purchase price of its own delivery range, before
// any bonus; the scheme deducts the bonus once. Without a list-price
// designation the bonus price is taken as it is.
TEST(HkkbSimple, CellListPriceAndOneBonusDeduction)
{
    // The lens delivers only in range 1. The cell must take the list price of its own range (200),
    // not range 0's 100 and not the bonus cell's 150. 180 is 200 less the bonus, deducted once.
    Tvyn6Dataobject root;
    FakePriceModel model(root);
    FakeLens& lens = model.Lens();
    lens.DeliveryRanges.insert(1);
    root.FormelHkkbSimple()->HkkbSimple().SetDefaultWerte();
    const PriceDesignationIds& ids = model.Ids();
    lens.Cell(2, 0, FakePriceModel::Dm65(), ids.ListenEk, 0)->SetPreis(100);
    lens.Cell(2, 0, FakePriceModel::Dm65(), ids.ListenEk, 1)->SetPreis(200);
    lens.Cell(2, 0, FakePriceModel::Dm65(), ids.BonusEk, 1)->SetPreis(150);
    FakeLensCell* vk = lens.Cell(2, 0, FakePriceModel::Dm65(), ids.KalkVk, 1);
    Tvyn6DataHkkbSimpleGlasdatarec ldata;
    vk->GetHkkbSimplePreis(ldata);
    EXPECT_DOUBLE_EQ(ldata.Ek, 200);
    EXPECT_DOUBLE_EQ(ldata.EkWGBonus, 180);
    Tvyn6DataHkkbSimpleGlasEigenschaftenRec rec;
    vk->FillHkkbSimpleGlasEigenschaftenRec(rec);
    EXPECT_TRUE(rec.IsEco && rec.IsBonusfaehig && !rec.IsMehrstaerken);
    // With BonusPlus off, no bonus is deducted and EkWGBonus stays at the list price.
    lens.BonusPlus = false;
    vk->GetHkkbSimplePreis(ldata);
    EXPECT_DOUBLE_EQ(ldata.EkWGBonus, 200);
    // This overload returns just the requested part, here the workshop price with profit, equal to
    // the record's field.
    EXPECT_NEAR(vk->GetHkkbSimplePreis(false, true, true), ldata.VkWerkstattMitGewinn, 1e-12);

    lens.BonusPlus = true;
    Tvyn6DataPreisbezeichnungsliste* designations = root.Preisbezeichnungsliste();
    // Without the list-price designation the bonus cell's 150 serves as purchase price and is not
    // reduced again.
    designations->Remove(designations->PreisbezeichnungObjectById(ids.ListenEk));
    vk->GetHkkbSimplePreis(ldata);
    EXPECT_DOUBLE_EQ(ldata.Ek, 150);
    EXPECT_DOUBLE_EQ(ldata.EkWGBonus, 150);

    // Coating cells the same way.
    FakeCoating& coating = model.Coating();
    // The coating has only a bonus cell, so its 36 is used unchanged.
    coating.Cell(emKunststoff, ids.BonusEk)->SetPreis(36);
    Tvyn6DataHkkbSimpleZuschlagDatarec cdata;
    coating.Cell(emKunststoff, ids.KalkVk)->GetHkkbSimplePreis(cdata);
    EXPECT_DOUBLE_EQ(cdata.Ek, 36);
    EXPECT_DOUBLE_EQ(cdata.EkWGBonus, 36);
}

TEST(HkkbSimple, SwissFormula)
{
    TVyn6DataFormelSimpleBasisdatenCH ch;
    // A fresh instance holds fru000, and Clear sets fru100. With cleared settings the surcharge
    // for 50 is 0.
    EXPECT_EQ(ch.Rundung(), fru000);  // a new instance until Clear runs
    ch.Clear();
    EXPECT_EQ(ch.Rundung(), fru100);
    EXPECT_DOUBLE_EQ(ch.CalcPreisZuschlag(50), 0);
    ModelBuilder::SetSwissTestValues(ch);
    ch.SetZeitaufwandMFBeratung(20);
    ch.SetZeitaufwandMFMontage(30);
    EXPECT_NEAR(ch.CalcPreis(100, false, false, true), 251.07296, 1e-9);
    EXPECT_DOUBLE_EQ(ch.CalcPreis(100, false, true, true), 251);
    EXPECT_NEAR(ch.CalcPreis(100, true, false, false), 330.16784, 1e-9);
    ch.SetRundung(fru050);
    EXPECT_DOUBLE_EQ(ch.CalcPreis(100, true, true, false), 330);
    EXPECT_DOUBLE_EQ(ch.CalcPreisZuschlag(40), 70.5);
    // The one formula function serves every holder of the settings.
    EXPECT_DOUBLE_EQ(SwissCoatingPrice(ch.Werte(), 40), ch.CalcPreisZuschlag(40));
}

TEST(HkkbSimple, XmlKeepsEveryOwnValue)
{
    Tvyn6Dataobject root;
    Tvyn6DataFormelHkkbSimple* holder = root.FormelHkkbSimple();
    // The root's holder already returns fru100, so its Swiss part was cleared when it was built.
    EXPECT_EQ(holder->HkkbSimpleCh().Rundung(), fru100);  // cleared once after construction
    Tvyn6DataHkkbSimple& simple = holder->HkkbSimple();
    simple.SetDefaultWerte();
    simple.SetRundung(fru200);
    simple.SetAwDataOwnValueByPosNr(36050, 8);  // equal to its lowest time
    simple.SetAwDataOwnValueByPosNr(100, 0);
    holder->HkkbSimpleCh().SetPSK(99);

    auto copy = vynxCreate<Tvyn6DataFormelHkkbSimple>(&root, nullptr, true);
    copy->Assign(*holder);
    // Every one of the AwDataCount indices is compared, including the value equal to its lowest
    // time and the explicit 0.
    for (int i = 0; i < Tvyn6DataHkkbSimple::AwDataCount; ++i)
        EXPECT_EQ(copy->HkkbSimple().GetAwDataOwnValueByIndex(i), simple.GetAwDataOwnValueByIndex(i)) << i;
    EXPECT_DOUBLE_EQ(copy->HkkbSimple().MaterialGemeinkosten(), 40.3);
    EXPECT_EQ(copy->HkkbSimple().Rundung(), fru200);
    // PSK was set to 99 on the holder, yet the copy reads 0, so Assign does not carry it.
    EXPECT_DOUBLE_EQ(copy->HkkbSimpleCh().PSK(), 0);  // not part of the element
    // An own value of 0 is still written out, right after the rounding element.
    EXPECT_TRUE(QString::fromLatin1(holder->XmlBytes()).contains(u"<ROUND>5</ROUND><AW PosNr=\"100\">0</AW>"_s));

    // An element that leaves out the values equal to the lowest time.
    QBuffer buffer;
    // This also checks lenient reading: a decimal comma ("3,5"), lower-case tag and attribute
    // names, and a missing bonus-passing element, which reads as 100. Position 37220 is absent and
    // reads as 14.
    buffer.setData("<HKKBSIMPLE><bonus>3,5</bonus><AW PosNr=\"36050\">13</AW><aw posnr=\"200\">2</aw></HKKBSIMPLE>");
    buffer.open(QIODevice::ReadOnly);
    copy->LoadFromXMLStream(buffer);
    EXPECT_DOUBLE_EQ(copy->HkkbSimple().Bonus(), 3.5);
    EXPECT_EQ(copy->HkkbSimple().GetAwDataOwnValueByPosNr(36050), 13);
    EXPECT_EQ(copy->HkkbSimple().GetAwDataOwnValueByPosNr(200), 2);
    EXPECT_EQ(copy->HkkbSimple().GetAwDataOwnValueByPosNr(37220), 14);
    EXPECT_DOUBLE_EQ(copy->HkkbSimple().BonusweitergabeProz(), 100);
}
