// Coatings: the record and its XML, the coating list and its lookups, tint
// colours, the price rows and their lookup by key, option price-group
// matchings, price combinations, editing and the reorganisation of RM2 rows
// into matchings.
#include "model/coatings/coating.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "base/xml/xml_procs.h"
#include "catalogue_rules/order_options/order_option_model.h"
#include "catalogue_rules/order_options/order_option_ranges.h"
#include "catalogue_rules/order_options/rm2_order_options.h"
#include "catalogue_rules/tj9/catalogue_groups.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/coatings/coating_editing.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/coating_prices.h"
#include "model/coatings/price_matchings.h"
#include "model/coatings/tint_colours.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "model/core/object_dictionary.h"
#include "model/core/value_sets.h"
#include "model/lenses/effect_ranges.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "model/lenses/power_ranges.h"
#include "model/prices/price_designations.h"
#include "model/prices/prism_cylinder.h"
#include "pricing/formula_assignment.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"
#include "pricing/local_formulas.h"
#include "support/model_builder.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

TvynxBeschichtungsPreisRm2Prop Key(Tvyn6Material aMaterial, Tvyn6BeschichtungEinMehr aEinMehr = bemEgal,
                                   Tvyn6BeschichtungSphTor aSphTor = bstEgal, const QString& aLens = QString())
{
    return TvynxBeschichtungsPreisRm2Prop::create(aMaterial, aSphTor, aEinMehr, aLens);
}

struct PriceFixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    PriceModel Model = Build.BuildPriceModel();
    Tvyn6DataBeschichtungspreisListe& Prices = *Model.Coating->BeschichtungsPreisListe();
    TvynXDataOptionPriceGroupMatchingListe& Matchings = *Model.Coating->OptionPriceGroupMatchingListe();

    // A lens of the material and focal type, no prices.
    Tvyn6DataGlas* Lens(const QString& aCode, Tvyn6Material aMaterial, Tvyn6Einmehrstaerken aFocal)
    {
        const QString name = u"Material "_s + QString::number(int(aMaterial));
        TvynxDataMaterialEigenschaft* property = Root.MaterialEigenschaftliste()->MaterialEigenschaftObjectByName(name);
        if (property == nullptr)
            property = Build.AddMaterialProperty(name, aMaterial, 1.5, 40, 1.2);
        Tvyn6DataGlas* lens = Build.AddLens(aCode, aCode);
        lens->SetMaterialEigenschaftId(property->Id());
        lens->SetFocalGroupId(Root.FocalGroupList()->FirstFocalGroupIdOfFocalType(aFocal));
        return lens;
    }
};

QString Text(const QByteArray& aXml)
{
    return QString::fromUtf8(aXml);
}

} // namespace

// ---------------------------------------------------------------------------
// Record and list

TEST(Coatings, NewCoatingSurchargesAndClassification)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataBeschichtungsliste& list = *root.Beschichtungsliste();
    list.ClearData(true);
    QStringList codes;
    for (int i = 0; i < list.Count(); ++i)
        codes << list.Items(i)->GetEDVCode(1);
    EXPECT_EQ(codes, (QStringList{u"Z1"_s, u"Z2"_s, u"Z3"_s, u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s, u"P5"_s, u"P6"_s}));
    EXPECT_EQ(list.Items(0)->Rm2ImportMaterialSet(),
              (Tvyn6MaterialSet{emSilikat, emKunststoff, emPolycarbonat, emTrivex}));

    Tvyn6DataBeschichtung* plain = build.AddCoating(u"HC"_s, u"Hart"_s);
    EXPECT_DOUBLE_EQ(plain->sphVon, -99.99);
    EXPECT_DOUBLE_EQ(plain->sphbis, 99.99);
    EXPECT_EQ(plain->DMBis, 99);
    EXPECT_EQ(plain->EditorListenFarbe, 0xFFFFFFu);
    EXPECT_TRUE(plain->Rm2ImportSpHTorEgal() && plain->Rm2ImportEinMehrEgal());
    EXPECT_EQ(plain->BeschichtungsTyp(), BtSonstiges);

    plain->Entspiegelung = etSuperET;
    plain->Farbe = faFarbe;
    EXPECT_EQ(plain->BeschichtungsTyp(), btEt);
    EXPECT_EQ(plain->BeschichtungsTypSet(), (Tvyn6BeschichtungsTypSet{btEt, btFarbe}));
    plain->FarbListe()->AddFarbe();
    EXPECT_FALSE(plain->IsEt(true));
    EXPECT_TRUE(plain->IsEt(false));

    // Surcharges take their names from the root's prism settings.
    Tvyn6DataBeschichtung* p3 = list.BeschichtungsObjectByEdvCode(u"p3  "_s, 1);
    ASSERT_NE(p3, nullptr);
    EXPECT_TRUE(p3->IsPrisma());
    const QString name = p3->GetBezeichnung(1, blkKurz);
    EXPECT_EQ(name, u"Pri bis "_s + QString::number(root.PrismenCylinder()->PG3));
    p3->SetBezeichnung(1, blkKurz, u"anders"_s);
    EXPECT_EQ(p3->GetBezeichnung(1, blkKurz), name);

    // Exclusive features.
    Tvyn6DataBeschichtung* a = build.AddCoating(u"PH1"_s, u"Photo 1"_s);
    Tvyn6DataBeschichtung* b = build.AddCoating(u"PH2"_s, u"Photo 2"_s);
    a->Phototrop = b->Phototrop = true;
    EXPECT_FALSE(a->ZusammenLieferbar(*b));
    b->Phototrop = false;
    EXPECT_TRUE(a->ZusammenLieferbar(*b));

    // Code column: the code and seven blanks cut to six characters.
    EXPECT_EQ(plain->EdvCodeBezeichnung(1), u"HC     Hart"_s);
    plain->SetEDVCodeNoKombichange(u"ABCDEFGH"_s);
    EXPECT_EQ(plain->EdvCodeBezeichnung(1), u"ABCDEF Hart"_s);
}

TEST(Coatings, CodeChangesReachTheRulesOnce)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    TestCombinationRules& rules = InstallTestCombinationRules(root);
    Tvyn6DataBeschichtung* coating = build.AddCoating(u"AR1"_s, u"Entspiegelung"_s);
    rules.Calls.clear();
    coating->SetEdvCode(1, u"AR2"_s);
    coating->SetEdvCode(1, u"ar2"_s);  // case only
    coating->SetEDVCodeNoKombichange(u"AR3"_s);
    coating->SetEdvCode(2, u"X"_s);
    EXPECT_EQ(rules.Calls, (QStringList{u"B:rename AR1>AR2"_s}));

    Tvyn6DataFarbe* colour = coating->FarbListe()->AddFarbe();
    colour->SetEdvCode(1, u"BR"_s);
    colour->SetEdvCode(1, u"GR"_s);
    colour->SetEdvCode(2, u"GR2"_s);
    EXPECT_EQ(rules.Calls, (QStringList{u"B:rename AR1>AR2"_s, u"F:rename BR>GR"_s}));

    root.Beschichtungsliste()->Remove(coating);
    EXPECT_EQ(rules.Calls.last(), u"B:delete AR3"_s);
}

// The coating's XML: every field, RM1 values of all materials, colours,
// matchings and rows read back to the same text; rows that no key reaches
// are left out of the text and stay in the model.
TEST(Coatings, XmlRoundTripLeavesTheModelAlone)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddPriceDesignations();
    Tvyn6DataBeschichtung* coating = build.AddCoatingWithEveryField(u"AR7"_s, u"Alles"_s);
    const int listenEk = root.Preisbezeichnungsliste()->PreisbezeichnungIdByPreisFeldtyp(pftListenEk);
    // A trivex row: no matching covers trivex.
    build.AddCoatingPrice(coating, Key(emTrivex), listenEk, 7);
    const int rows = coating->BeschichtungsPreisListe()->Count();

    const QByteArray xml = coating->XmlBytes();
    EXPECT_EQ(coating->BeschichtungsPreisListe()->Count(), rows);
    EXPECT_TRUE(Text(xml).contains(u"<RM1EDVTri>R4</RM1EDVTri>"_s)) << Text(xml).toStdString();
    EXPECT_EQ(Text(xml).count(u"<BP>"_s), rows - 1);

    Tvyn6DataBeschichtung* copy = root.Beschichtungsliste()->AddBeschichtung();
    LoadXml(*copy, xml);
    EXPECT_EQ(copy->GetRM1EdvCode(emTrivex), u"R4"_s);
    EXPECT_EQ(copy->GetRM1Bezeichnung(emTrivex), coating->GetRM1Bezeichnung(emTrivex));
    // The materials of the matchings usable for RM2 data (not the one with
    // option codes).
    EXPECT_EQ(copy->Rm2ImportMaterialSet(), (Tvyn6MaterialSet{emKunststoff}));
    EXPECT_EQ(XmlWithoutIds(copy->XmlBytes()), XmlWithoutIds(xml));
}

// The parts the RM2 data of most coatings leave empty are made on first
// use, under the ids the coating took in reserve when it was made: the ids,
// edit dates and XML are those of parts made at once (the deprecated ranges
// of the RM2 order options included), also after the registry renumbered,
// and no other object gets one of those ids.
TEST(Coatings, PartsMadeOnFirstUseKeepTheIdsAndXmlOfPartsMadeAtOnce)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    TvynxObjectDictionary& dict = root.ObjectDict();
    Tvyn6DataBeschichtung* coating = build.AddCoating(u"AR1"_s, u"AR"_s);
    Tvyn6DataBeschichtung* later = build.AddCoating(u"AR2"_s, u"AR"_s);
    const QByteArray xml = root.XmlBytes();
    const qint64 next = dict.NextObjectId();

    // Made in another order than a coating makes them at once.
    const std::vector<std::pair<TCustomVynxObject*, qint64>> parts = {
        {coating->Rm2ImportSonderpreisGlasEDVCodes(), 8},
        {coating->Info(), 7},
        {coating->OrderOptionsRm2()->OrderOptionsRangeDeprecated(), 3},
        {coating->FormelZuweisung(), 6},
        {coating->OrderOptionRanges(), 5},
        {coating->OrderOptionsRm2(), 2},
        {coating->OrderOptionsTJ9(), 4},
        {coating->OptionGroupIds(), 1},
    };
    for (const auto& [part, offset] : parts) {
        EXPECT_EQ(part->ObjectID(), coating->ObjectID() + offset) << ClassNameOf(*part).toStdString();
        EXPECT_EQ(dict.ObjectFromId(part->ObjectID()), part);
        EXPECT_EQ(part->EditDate(), coating->EditDate());
    }
    EXPECT_EQ(later->ObjectID(), coating->ObjectID() + 9);
    EXPECT_EQ(dict.NextObjectId(), next);
    EXPECT_EQ(root.XmlBytes(), xml);

    // Renumbered with its parts not made yet, the coating's held ids stay
    // apart from every other, and the parts made afterwards take them.
    dict.ReNumObjectIds();
    const QByteArray renumbered = root.XmlBytes();
    const QList<qint64> ids = testsupport::xmlObjectIds(renumbered);
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size());
    later->OrderOptionsRm2()->OrderOptionsRangeDeprecated();
    later->OptionGroupIds();
    later->Info();
    EXPECT_EQ(later->OrderOptionsRm2()->ObjectID(), later->ObjectID() + 2);
    EXPECT_EQ(later->Info()->ObjectID(), later->ObjectID() + 7);
    EXPECT_EQ(root.XmlBytes(), renumbered);
    dict.ReNumObjectIds();
    EXPECT_EQ(root.XmlBytes(), renumbered);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
    dict.CheckIntegrity();
}

// The in-house code, commercial designations and RM1 values are kept apart
// until a coating has them; they copy and clear like the other fields, and a
// copy takes the source's order-option ranges (which the XML does not carry)
// also when it has not made the parts the source has.
TEST(Coatings, RareFieldsAndOrderOptionRangesCopyAndClear)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    const SmallOrderOptionModel model = build.FillOrderOptions();
    Tvyn6DataBeschichtung* source = build.AddCoating(u"AR1"_s, u"AR"_s);
    source->SetEDVCodeHaus(u"H1"_s);
    source->SetBezeichnungCommercial(3, u"Handelsname"_s);
    source->SetRM1EdvCode(emKunststoff, u"R2"_s);
    source->SetRM1Bezeichnung(emTrivex, u"Trivex"_s);
    source->OrderOptionRanges()->AddOrderOptionRange(model.Standard);

    Tvyn6DataBeschichtung* copy = root.Beschichtungsliste()->AddBeschichtung();
    copy->Assign(*source);
    EXPECT_EQ(copy->EDVCodeHaus(), u"H1"_s);
    EXPECT_EQ(copy->GetBezeichnungCommercial(3), u"Handelsname"_s);
    EXPECT_EQ(copy->RM1EdvCodes(), u"R2\r\n"_s);
    EXPECT_EQ(copy->GetRM1Bezeichnung(emTrivex), u"Trivex"_s);
    ASSERT_EQ(copy->OrderOptionRanges()->OrderOptionRangeCount(), 1);
    EXPECT_EQ(copy->OrderOptionRanges()->OrderOptionRange(0), model.Standard);

    source->ClearData(false);
    EXPECT_EQ(source->EDVCodeHaus(), QString());
    EXPECT_EQ(source->GetBezeichnungCommercial(3), QString());
    EXPECT_EQ(source->RM1Bezeichnungen(), QString());
    EXPECT_EQ(source->OrderOptionRanges()->OrderOptionRangeCount(), 0);
}

TEST(CoatingList, LookupsNamesAndCustomOrder)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataBeschichtungsliste& list = *root.Beschichtungsliste();
    Tvyn6DataBeschichtung* c = build.AddCoating(u"CC"_s, u"Gamma"_s);
    Tvyn6DataBeschichtung* a = build.AddCoating(u"AA"_s, u"Alpha"_s);
    Tvyn6DataBeschichtung* twin = build.AddCoating(u"AB"_s, u"Alpha"_s);
    for (auto* coating : {c, a, twin})
        coating->Entspiegelung = eteinfachEt;

    // Code lookups ignore case and trailing blanks; the cache never answers
    // with a removed coating.
    EXPECT_EQ(list.BeschichtungsObjectByEdvCode(u"cc "_s, 1), c);
    list.Remove(c);
    EXPECT_EQ(list.BeschichtungsObjectByEdvCode(u"CC"_s, 1), nullptr);
    EXPECT_EQ(list.BeschichtungsObjectByName(u"alpha"_s, 1, QString()), a);

    // Names: sorted, each text once; with objects both coatings of a
    // shared name keep an entry with their object.
    const Tvyn6MaterialSet materials{emSilikat, emKunststoff, emPolycarbonat, emTrivex};
    TStringList names;
    list.AlleBeschichtungsnamenToStrings(names, false, kfTj9Rm2, materials, {btEt}, 0, false, false,
                                         QString(), false);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"Alpha"_s}));
    list.AlleBeschichtungsnamenToStrings(names, false, kfTj9Rm2, materials, {btEt}, 0, false, false,
                                         QString(), true);
    ASSERT_EQ(names.ToQStringList(), (QStringList{u"Alpha"_s, u"Alpha"_s}));
    EXPECT_EQ((QSet<void*>{names.Objects(0), names.Objects(1)}), (QSet<void*>{a, twin}));

    // The custom order: a coating given the place of another comes before it.
    Tvyn6DataBeschichtung* d = build.AddCoating(u"DD"_s, u"Delta"_s);
    d->Entspiegelung = eteinfachEt;
    list.DoSortCustomSortOrderId();
    d->SetCustomSortOrderId(a->CustomSortOrderId());
    TStringList ordered;
    list.AlleBeschichtungsnamenToStringsCustomOrder(ordered, false, kfTj9Rm2, materials, {btEt}, 0);
    EXPECT_EQ(ordered.ToQStringList(), (QStringList{u"Delta"_s, u"Alpha"_s, u"Alpha"_s}));
    QList<int> orderIds;
    for (int i = 0; i < list.Count(); ++i)
        orderIds << list.Items(i)->CustomSortOrderId();
    std::sort(orderIds.begin(), orderIds.end());
    for (int i = 0; i < orderIds.size(); ++i)
        EXPECT_EQ(orderIds[i], i);

    EXPECT_FALSE(list.NewOptionCodeIsValid(u"aa"_s, 1));
    EXPECT_TRUE(list.NewOptionCodeIsValid(u"NEU"_s, 1));
    EXPECT_FALSE(list.NewOptionCodeIsValid(QString(), 1));
    EXPECT_EQ(list.MaterialByRm1EdvCode(u"NIX"_s), emSilikat);
}

TEST(TintColours, LookupsTextsAndAdding)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataBeschichtung* tint = build.AddCoating(u"T1"_s, u"Tönung"_s);
    tint->Farbe = faEinfachVerlauf;
    Tvyn6DataFarbListe& colours = *tint->FarbListe();
    Tvyn6DataFarbe* first = colours.AddFarbe();
    Tvyn6DataFarbe* second = colours.AddFarbe();
    first->SetEdvCode(1, u"BR"_s);
    second->SetEdvCode(1, u"BR"_s);
    first->SetBezeichnung(1, u"Braun"_s);
    second->SetBezeichnung(1, u"Braun"_s);
    EXPECT_EQ(colours.FarbObjectByEdvCode(u"br"_s, 1), second);
    EXPECT_EQ(colours.FarbObjectByName(u"Braun"_s, 1), first);

    first->RGBUnten = 0x0000FF;  // pure red (red in the low byte)
    EXPECT_EQ(first->RGBUntenStr(u","_s), u"255,0,0"_s);
    tint->Farbe = faFarbe;
    EXPECT_EQ(first->RGBUntenStr(u","_s), QString());
    first->AbsorptionOben = 85;
    first->AbsorptionUnten = 0;
    EXPECT_EQ(first->AbsorptionObenUntenStr(true), u"85%"_s);
    first->AbsorptionUnten = 20;
    EXPECT_EQ(first->AbsorptionObenUntenStr(true), u"85% / 20%"_s);

    Tvyn6DataFarbListe source(&root, nullptr);
    source.AddFarbe()->SetEdvCode(1, u"br"_s);
    source.AddFarbe()->SetEdvCode(1, u"GR"_s);
    EXPECT_FALSE(colours.AddFarbenFromFarbliste(source));
    EXPECT_EQ(colours.Count(), 3);
    EXPECT_EQ(colours.FarbObjectByIndex(2)->GetEDVCode(1), u"GR"_s);
}

// ---------------------------------------------------------------------------
// Price rows and their lookup

// Coating "AR9" of the price model after the reorganisation: plastic 30 / 40,
// polycarbonate 35 / 45 (single / multifocal), special price 25 for "PRICE1"
// (plastic progressive); selling price = list purchase price x 2.
TEST(CoatingPrices, KeysToPrices)
{
    PriceFixture f;
    const PriceDesignationIds& ids = f.Model.Ids;
    f.Lens(u"KSE"_s, emKunststoff, emEinstaerken);
    f.Lens(u"PGS"_s, emPolycarbonat, emGleitsicht);
    const QString plasticSingle = f.Matchings.MatchingObjectByIndex(0)->MatchingGuid();
    struct Case {
        const char* What;
        QString Guid;
        TvynxBeschichtungsPreisRm2Prop Key;
        int Designation;
        double Expected;
    };
    const Case cases[] = {
        {"plastic single vision", {}, Key(emKunststoff, bemEinstaerken), ids.ListenEk, 30},
        {"plastic multifocal", {}, Key(emKunststoff, bemMehrstaerken), ids.ListenEk, 40},
        {"polycarbonate single vision", {}, Key(emPolycarbonat, bemEinstaerken), ids.ListenEk, 35},
        {"toric asked, sph/tor indifferent", {}, Key(emPolycarbonat, bemMehrstaerken, bstTorisch), ids.ListenEk, 45},
        {"special price", {}, Key(emegal, bemEgal, bstEgal, u"price1"_s), ids.ListenEk, 25},
        {"matching GUID in lower case", plasticSingle.toLower(), Key(emegal), ids.ListenEk, 30},
        {"selling price by the formula group", {}, Key(emKunststoff, bemEinstaerken), ids.KalkVk, 60},
        {"material not priced", {}, Key(emSilikat, bemEinstaerken), ids.ListenEk, 0},
        {"designation 0", {}, Key(emKunststoff, bemEinstaerken), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(f.Prices.GetBeschichtungspreisValueEgalVerwenden(c.Guid, c.Key, c.Designation, true),
                         c.Expected)
            << c.What;

    // Without GUID an RM2 key needs a material or a lens.
    EXPECT_EQ(f.Prices.GetBeschichtungspreis(QString(), Key(emegal, bemMehrstaerken, bstTorisch), ids.ListenEk, true),
              nullptr);
    EXPECT_EQ(f.Prices.GetBeschichtungspreis(QString(), Key(emKunststoff), 0, true), nullptr);

    // By lens: its material and focal kind, or its special price; the list
    // sums codes, an unknown code adding 0.
    Tvyn6DataBeschichtungsliste& list = *f.Root.Beschichtungsliste();
    const struct {
        const char* Lens;
        double Expected;
    } lenses[] = {{"KSE", 30}, {"PGS", 45}, {"PRICE1", 25}};
    for (const auto& l : lenses)
        EXPECT_DOUBLE_EQ(list.GetBeschichtungspreisMitGlasEdvValue(u"AR9"_s, bstEgal, ids.ListenEk,
                                                                   QString::fromLatin1(l.Lens)),
                         l.Expected)
            << l.Lens;
    EXPECT_DOUBLE_EQ(list.GetBeschichtungspreisMitGlasEdvValue(QStringList{u"Z1"_s, u"XX"_s, u"AR9"_s}, bstEgal,
                                                               ids.ListenEk, u"KSE"_s),
                     20 + 30);
}

// ---------------------------------------------------------------------------
// The coating price for a lens keeps what it found until something changes

// Each change that can alter the answer gives the new price at the next
// lookup, right after the change; the price was asked twice before it.
TEST(CoatingPrices, PriceForLensFollowsEveryChange)
{
    using Step = std::function<void(PriceFixture&)>;
    auto matchingRow = [](PriceFixture& f, int aMatching, bool aNeuAnlegen) {
        return f.Prices.GetBeschichtungspreis(f.Matchings.MatchingObjectByIndex(aMatching)->MatchingGuid(),
                                              TvynxBeschichtungsPreisRm2Prop::createEgal(), f.Model.Ids.ListenEk,
                                              aNeuAnlegen);
    };
    auto lens = [](PriceFixture& f) { return f.Root.Glasliste()->GlasObjectByEdvCode(u"KSE"_s, 1); };
    auto focalGroup = [](PriceFixture& f, Tvyn6Einmehrstaerken aFocal) {
        return f.Root.FocalGroupList()->FirstFocalGroupIdOfFocalType(aFocal);
    };
    auto polycarbonate = [](PriceFixture& f) {
        return f.Root.MaterialEigenschaftliste()->MaterialEigenschaftObjectByName(
            u"Material "_s + QString::number(int(emPolycarbonat)));
    };
    struct Case {
        const char* What;
        const char* Coating;
        Step Prepare;
        Step Change;
        double Expected;
    };
    const Case cases[] = {
        {"a row's price", "AR9", nullptr, [&](PriceFixture& f) { matchingRow(f, 0, false)->SetPreis(33); }, 33},
        {"the row the local formula reads removed", "AR9", nullptr,
         [&](PriceFixture& f) { f.Prices.Remove(matchingRow(f, 0, false)); }, 0},
        {"that row added again", "AR9", [&](PriceFixture& f) { f.Prices.Remove(matchingRow(f, 0, false)); },
         [&](PriceFixture& f) { matchingRow(f, 0, true)->SetPreis(31); }, 31},
        {"the lens added to a matching's lens codes", "AR9",
         [&](PriceFixture& f) {
             f.Prices.GetRm2BeschichtungsSonderpreis(u"KSE"_s, f.Model.Ids.ListenEk, true)->SetPreis(27);
         },
         [&](PriceFixture& f) { f.Matchings.MatchingObjectByIndex(4)->AddLensCode(u"KSE"_s); }, 27},
        {"the matching valid for TJ9 only", "AR9", nullptr,
         [&](PriceFixture& f) { f.Matchings.MatchingObjectByIndex(0)->SetGueltigFuerKatalogFormat(kfTj9); }, 0},
        {"the matching's power range for multifocals", "AR9", nullptr,
         [&](PriceFixture& f) { f.Matchings.MatchingObjectByIndex(0)->PowerRanges()->Items(0)->SetAddition(0.25, 99); },
         0},
        {"the coating's code", "AR10", nullptr, [&](PriceFixture& f) { f.Model.Coating->SetEdvCode(1, u"AR10"_s); },
         30},
        {"the lens's material property", "AR9", nullptr,
         [&](PriceFixture& f) { lens(f)->SetMaterialEigenschaftId(polycarbonate(f)->Id()); }, 35},
        {"the material of that property", "AR9", nullptr,
         [&](PriceFixture& f) {
             f.Root.MaterialEigenschaftliste()
                 ->MaterialEigenschaftObjectById(lens(f)->MaterialEigenschaftId())
                 ->SetMaterial(emPolycarbonat);
         },
         35},
        {"the lens's focal group", "AR9", nullptr,
         [&](PriceFixture& f) { lens(f)->SetFocalGroupId(focalGroup(f, emGleitsicht)); }, 40},
        {"the focal kind of that group", "AR9", nullptr,
         [&](PriceFixture& f) {
             f.Root.FocalGroupList()->FocalGroupObjectById(lens(f)->FocalGroupId())->SetFocalType(emGleitsicht);
         },
         40},
        {"the lens's code", "AR9", nullptr, [&](PriceFixture& f) { lens(f)->SetEdvCode(1, u"KSX"_s); }, 0},
        {"the lens removed", "AR9", nullptr, [&](PriceFixture& f) { f.Root.Glasliste()->Remove(lens(f)); }, 0},
        {"the coating removed", "AR9", nullptr,
         [&](PriceFixture& f) { f.Root.Beschichtungsliste()->Remove(f.Model.Coating); }, 0},
    };
    for (const Case& c : cases) {
        PriceFixture f;
        f.Lens(u"KSE"_s, emKunststoff, emEinstaerken);
        f.Lens(u"PGS"_s, emPolycarbonat, emGleitsicht);
        if (c.Prepare)
            c.Prepare(f);
        const QString coating = QString::fromLatin1(c.Coating);
        auto price = [&] {
            return f.Root.Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(coating, bstEgal,
                                                                                    f.Model.Ids.ListenEk, u"KSE"_s);
        };
        price();  // the row found is kept from here on
        const double before = price();
        c.Change(f);
        EXPECT_NE(before, c.Expected) << c.What << ": the change must alter the price";
        EXPECT_DOUBLE_EQ(price(), c.Expected) << c.What;
    }
}

// A coating whose bonus depends on the lens is priced for each lens with
// that lens's bonus capability, whatever was asked before, and asking
// leaves the row as it was: a row priced on its own (no lens asked) counts
// the lens as bonus-capable.
TEST(CoatingPrices, PriceForLensUsesTheLensBonusAndLeavesTheRow)
{
    PriceFixture f;
    const PriceDesignationIds& ids = f.Model.Ids;
    Tvyn6DataFormelGruppe* group = f.Build.AddFormulaGroup(u"bonus"_s, ids.ListenEk, ids.BonusEk);
    group->SetAutoZuweisungBesch(btEt, emKunststoff, true);
    group->FormelCalcListe()->Items(0)->Formel()->SetStep(1, ftMalWert, 0, 0.9);
    group->SetBonusfaehigBeruecksichtigen(true);
    f.Model.Coating->SetBonusfaehig(bfAbhaengigVomGlas);
    Tvyn6DataGlas* capable = f.Lens(u"KSB"_s, emKunststoff, emEinstaerken);
    Tvyn6DataGlasWirkung* range = f.Build.AddEffectRange(capable, u"70"_s, -8, 6, 0, 8, 0, 0);
    range->SetBonusfaehig(true);
    f.Lens(u"KSN"_s, emKunststoff, emEinstaerken);
    Tvyn6DataBeschichtungspreis* listenEk =
        f.Prices.GetBeschichtungspreis(QString(), Key(emKunststoff, bemEinstaerken), ids.ListenEk, false);
    ASSERT_NE(listenEk, nullptr);
    listenEk->SetPreis(40);
    Tvyn6DataBeschichtungspreis* bonusEk =
        f.Prices.GetBeschichtungspreis(QString(), Key(emKunststoff, bemEinstaerken), ids.BonusEk, true);
    ASSERT_NE(bonusEk, nullptr);
    bonusEk->SetPreisquelle(pqtGlobaleFormel);
    Tvyn6DataBeschichtungsliste& list = *f.Root.Beschichtungsliste();
    const QByteArray before = f.Root.XmlBytes();
    for (int round = 0; round < 2; ++round) {
        for (const auto& [lens, expected] : {std::pair{u"KSN"_s, 40.0}, std::pair{u"KSB"_s, 36.0}}) {
            EXPECT_EQ(list.CoatingPriceForLens(u"AR9"_s, bstEgal, ids.BonusEk, lens), expected) << lens.toStdString();
            EXPECT_DOUBLE_EQ(list.GetBeschichtungspreisMitGlasEdvValue(u"AR9"_s, bstEgal, ids.BonusEk, lens),
                             expected)
                << lens.toStdString();
            EXPECT_DOUBLE_EQ(f.Prices.GetBeschichtungspreisValueEgalVerwenden(
                                 QString(), Key(emKunststoff, bemEinstaerken, bstEgal, lens), ids.BonusEk, true),
                             expected)
                << lens.toStdString();
            // The row itself still answers as a row asked without lens.
            EXPECT_TRUE(bonusEk->GlasBonusfaehig()) << lens.toStdString();
            EXPECT_DOUBLE_EQ(bonusEk->GetPreis(), 36) << lens.toStdString();
        }
    }
    // The capability is the lens's at the time of asking.
    range->SetBonusfaehig(false);
    EXPECT_EQ(list.CoatingPriceForLens(u"AR9"_s, bstEgal, ids.BonusEk, u"KSB"_s), 40.0);
    range->SetBonusfaehig(true);
    EXPECT_EQ(f.Root.XmlBytes(), before);
}

TEST(CoatingPrices, ManyRowsAreFoundByTheirKeys)
{
    // Enough rows for the lookup table to grow several times; each key
    // (any case of its code) finds its own row, none is made twice.
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    const int before = f.Prices.Count();
    std::vector<Tvyn6DataBeschichtungspreis*> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(f.Prices.GetBeschichtungspreis(
            QString(), Key(emegal, bemEgal, bstEgal, u"LENS%1"_s.arg(i)), id, true));
    for (int i = 39; i >= 0; --i) {
        EXPECT_EQ(f.Prices.GetBeschichtungspreis(QString(), Key(emegal, bemEgal, bstEgal, u"lens%1"_s.arg(i)), id,
                                                 true),
                  rows[size_t(i)]);
    }
    EXPECT_EQ(f.Prices.Count(), before + 40);
}

TEST(CoatingPrices, RowsGuardDuplicatesAndFixedPrices)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    Tvyn6DataBeschichtungspreis* row = f.Prices.GetBeschichtungspreis(QString(), Key(emKunststoff, bemEinstaerken), id,
                                                                       false);
    ASSERT_NE(row, nullptr);

    // The automatic-match marker is never a row's GUID, in any letter case.
    const QString marker = Tvyn6DataFormelLokalBeschichtung::MatchingGuidTJ9Auto();
    EXPECT_THROW(row->SetTJ9MatchingGuid(marker), Exception);
    EXPECT_THROW(row->SetTJ9MatchingGuid(marker.toLower()), Exception);

    // Stored price and the recursion list.
    Tvyn6DataBeschichtungspreis* fixed = f.Prices.GetBeschichtungspreis(QString(), Key(emTrivex), id, true);
    fixed->SetPreis(12);
    double price = 0;
    f.Root.RekursionsListe().push_back(static_cast<PriceCellView*>(fixed));
    EXPECT_DOUBLE_EQ(fixed->GetPreis(), 12);
    EXPECT_EQ(fixed->GetPreis(price, false), prRecursionError);
    f.Root.RekursionsListe().clear();
    EXPECT_EQ(fixed->GetPreis(price, false), prOK);
    EXPECT_DOUBLE_EQ(price, 12);

    // Of three rows with one key the lookup answers with the first; the
    // clean-up keeps that one, so the price does not change.
    Tvyn6DataBeschichtungspreis* second = f.Prices.AddBeschichtungspreis();
    Tvyn6DataBeschichtungspreis* third = f.Prices.AddBeschichtungspreis();
    for (auto [copy, value] : {std::pair{second, 13.0}, std::pair{third, 14.0}}) {
        copy->SetRm2Material(emTrivex);
        copy->SetPreisBezeichnungsID(id);
        copy->SetPreis(value);
    }
    EXPECT_EQ(f.Prices.GetBeschichtungspreis(QString(), Key(emTrivex), id, false), fixed);
    f.Prices.CheckDoppelteBeschichtungspreise();
    EXPECT_EQ(f.Prices.GetBeschichtungspreis(QString(), Key(emTrivex), id, false), fixed);
    EXPECT_EQ(f.Prices.IndexOf(second), -1);
    EXPECT_EQ(f.Prices.IndexOf(third), -1);
    // A removed row is never answered from the cache.
    f.Prices.Remove(fixed);
    EXPECT_EQ(f.Prices.GetBeschichtungspreis(QString(), Key(emTrivex), id, false), nullptr);

    // Fixed prices go back to the formula groups, per designation.
    Tvyn6DataBeschichtungspreis* vk = f.Prices.GetBeschichtungspreis(QString(), Key(emSilikat), f.Model.Ids.KalkVk,
                                                                      true);
    vk->SetPreis(99);
    Tvyn6DataBeschichtungspreis* ek = f.Prices.GetBeschichtungspreis(QString(), Key(emSilikat), id, true);
    ek->SetPreis(50);
    f.Prices.ClearFixPreise(id);
    EXPECT_EQ(ek->Preisquelle(), pqtGlobaleFormel);
    EXPECT_EQ(vk->Preisquelle(), pqtLokalerPreis);

    // A special-price row writes the lens's material and the "egal" kind.
    Tvyn6DataBeschichtungspreis* special = f.Prices.GetRm2BeschichtungsSonderpreis(u"PRICE1"_s, id, true);
    ASSERT_NE(special, nullptr);
    special->SetRm2Mehrstaerken(bemMehrstaerken);
    const QString xml = Text(special->XmlBytes());
    EXPECT_TRUE(xml.contains(u"<MAT>"_s + QString::number(vyn6MaterialIndexFromTyp(emKunststoff)) + u"</MAT>"_s))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(u"<EM>"_s + QString::number(vyn6BeschichtungEinMehrIndexFromTyp(bemEgal)) + u"</EM>"_s))
        << xml.toStdString();
}

// ---------------------------------------------------------------------------
// Matchings, combinations, reorganisation

TEST(PriceMatchings, NamesMaterialsAndTheBestMatchForRm2Data)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataBeschichtung* coating = build.AddCoating(u"AR1"_s, u"Entspiegelung"_s);
    TvynXDataOptionPriceGroupMatchingListe& matchings = *coating->OptionPriceGroupMatchingListe();
    TvynXDataOptionPriceGroupMatching* tor = matchings.AddMatching(emKunststoff, bstTorisch, bemMehrstaerken);
    EXPECT_EQ(tor->Bezeichnung(), vyn6MaterialNameFromTyp(emKunststoff) + u"/Tor/Mehrst"_s);
    ASSERT_EQ(tor->PowerRanges()->Count(), 1);

    TvynXDataOptionPriceGroupMatching* plastic = matchings.AddMatching(emKunststoff, bstEgal, bemEgal);
    TvynXDataOptionPriceGroupMatching* tj9Only = matchings.AddMatching(emPolycarbonat, bstEgal, bemEgal);
    tj9Only->SetGueltigFuerKatalogFormat(kfTj9);
    TvynXDataOptionPriceGroupMatching* options = matchings.AddMatching(emPolycarbonat, bstEgal, bemEgal);
    options->Optioncodes()->Add(u"HC"_s);
    TvynXDataOptionPriceGroupMatching* lenses = matchings.AddMatching();
    lenses->Lenscodes()->Add(u"GL1"_s);
    auto best = [&](Tvyn6Material aMaterial, const QString& aLens) {
        return matchings.OptimalTj9MatchingObjectForRm2Data(bstEgal, bemEgal, aMaterial, aLens);
    };
    EXPECT_EQ(best(emKunststoff, QString()), plastic);
    EXPECT_EQ(best(emKunststoff, u"gl1"_s), lenses);  // the lens matching wins over the material
    EXPECT_EQ(best(emPolycarbonat, QString()), nullptr);  // TJ9-only and option matchings never

    TvynXDataOptionPriceGroupMatching* all = matchings.AddMatching();
    all->SetMaterial({emegal, emSilikat, emKunststoff, emPolycarbonat, emTrivex});
    EXPECT_FALSE(all->Material().Contains(emegal));
    EXPECT_EQ(all->BezeichnungFromData(nullptr), u"Alle Materialien"_s);
    for (int i = 0; i < 12; ++i)
        lenses->Lenscodes()->Add(u"L"_s + QString::number(i));
    EXPECT_EQ(lenses->BezeichnungFromData(nullptr), u"13 GläserX"_s);

    EXPECT_TRUE(plastic->IsValidNewBezeichnung(plastic->Bezeichnung().toUpper()));
    EXPECT_FALSE(plastic->IsValidNewBezeichnung(tor->Bezeichnung()));
}

// The special-price lens check answers without building the code list: it
// must agree with the list (explicit codes, lens groups, case, matchings
// that cannot stand for RM2 data).
// A matching makes its code and id sets and its power ranges when first
// asked for, the sets under ids it took in reserve: ids, XML and answers
// are those of sets made at once.
TEST(PriceMatchings, SetsMadeWhenFirstAskedForUnderReservedIds)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataBeschichtung* coating = build.AddCoating(u"AR1"_s, u"AR"_s);
    TvynXDataOptionPriceGroupMatchingListe& matchings = *coating->OptionPriceGroupMatchingListe();
    TvynXDataOptionPriceGroupMatching* plain =
        matchings.AddMatching(emKunststoff, bstEgal, bemEgal);
    TvynXDataOptionPriceGroupMatching* later = matchings.AddMatching();
    EXPECT_EQ(later->ObjectID(), plain->ObjectID() + 5);
    EXPECT_TRUE(plain->CanUseAsRm2Match());
    EXPECT_FALSE(plain->TJ9UsesLenses());
    EXPECT_FALSE(plain->ContainsLensCode(u"GL1"_s));
    EXPECT_EQ(plain->OptionCodeCount(), 0);
    EXPECT_EQ(plain->MaterialKurzInfo(), vyn6MaterialNameFromTyp(emKunststoff));
    EXPECT_EQ(
        matchings.OptimalTj9MatchingObjectForRm2Data(bstEgal, bemEgal, emKunststoff, QString()),
        plain);
    EXPECT_TRUE(plain->VynxObjectChildren().empty());
    EXPECT_TRUE(plain->VynxObjectListChildren().empty());

    TvynxObjectDictionary& dict = root.ObjectDict();
    const QByteArray xml = root.XmlBytes();
    const qint64 next = dict.NextObjectId();
    // Made in another order, each set takes its own id.
    const TCustomVynxObject* options = plain->Optioncodes();
    const TCustomVynxObject* properties = plain->MaterialPropertyIds();
    plain->PowerRanges();
    plain->Lenscodes();
    plain->LensGroupIds();
    EXPECT_EQ(properties->ObjectID(), plain->ObjectID() + 1);
    EXPECT_EQ(options->ObjectID(), plain->ObjectID() + 4);
    EXPECT_EQ(dict.ObjectFromId(options->ObjectID()), options);
    EXPECT_EQ(options->EditDate(), plain->EditDate());
    EXPECT_EQ(dict.NextObjectId(), next);
    EXPECT_EQ(root.XmlBytes(), xml);

    // Renumbered, the held ids stay apart from every other; the sets made
    // afterwards take them.
    dict.ReNumObjectIds();
    const QByteArray renumbered = root.XmlBytes();
    const QList<qint64> ids = testsupport::xmlObjectIds(renumbered);
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size());
    later->Lenscodes()->Add(u"GL1"_s);
    later->Lenscodes()->Clear();
    EXPECT_EQ(root.XmlBytes(), renumbered);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
    dict.CheckIntegrity();
}

// A GUID in the form new GUIDs take is held packed; any other spelling is
// kept as it came. Either way the matching and its price rows write it back
// unchanged, a copy read from the XML writes the same, and the lookups find
// it in any case (and nothing else).
TEST(PriceMatchings, GuidSpellingsRoundTrip)
{
    const char* const spellings[] = {
        "0123456789ABCDEF0123456789ABCDEF",       // the form new GUIDs take
        "0123456789abcdef0123456789abcdef",       // lower case
        "0123456789abCDEF0123456789ABCDEF",       // mixed case
        "{01234567-89AB-CDEF-0123-456789ABCDEF}", // braces
        "01234567-89AB-CDEF-0123-456789ABCDEF",   // dashes without braces
        "00000000000000000000000000000000",       // all zeros
        "0123456789ABCDEF0123456789ABCDE",        // a digit short
        "Gruppe 1",                               // any text
    };
    for (const char* spelling : spellings) {
        SCOPED_TRACE(spelling);
        const QString guid = QString::fromLatin1(spelling);
        PriceFixture f;
        const int id = f.Model.Ids.ListenEk;
        const TvynxBeschichtungsPreisRm2Prop egal = TvynxBeschichtungsPreisRm2Prop::createEgal();
        const QString other = f.Matchings.MatchingObjectByIndex(0)->MatchingGuid();
        Tvyn6DataBeschichtungspreis* otherRow = f.Prices.GetBeschichtungspreis(other, egal, id, false);
        ASSERT_NE(otherRow, nullptr);

        TvynXDataOptionPriceGroupMatching* matching = f.Matchings.AddMatching();
        matching->SetMatchingGuid(guid);
        matching->SetBezeichnung(u"Gruppe"_s);
        Tvyn6DataBeschichtungspreis* row = f.Prices.GetBeschichtungspreis(guid, egal, id, true);
        ASSERT_NE(row, nullptr);
        row->SetPreis(12);
        EXPECT_EQ(matching->MatchingGuid(), guid);
        EXPECT_EQ(row->TJ9MatchingGuid(), guid);
        EXPECT_EQ(row->DictString(), Tvyn6DataBeschichtungspreis::DictString(guid, egal, id));

        for (const QString& spelled : {guid, guid.toLower(), guid.toUpper()}) {
            EXPECT_EQ(f.Matchings.MatchingObjectByGuid(spelled), matching) << spelled.toStdString();
            EXPECT_EQ(f.Prices.GetBeschichtungspreis(spelled, egal, id, false), row) << spelled.toStdString();
            EXPECT_TRUE(row->IsMatch(spelled, egal, id));
            EXPECT_FALSE(otherRow->IsMatch(spelled, egal, id));
        }
        EXPECT_EQ(row->Tj9MatchingObject(), matching);
        EXPECT_EQ(f.Prices.GetBeschichtungspreis(other, egal, id, false), otherRow);
        const QString near = guid.left(guid.size() - 1) + (guid.endsWith(u'0') ? u'1' : u'0');
        EXPECT_EQ(f.Matchings.MatchingObjectByGuid(near), nullptr);
        EXPECT_EQ(f.Prices.GetBeschichtungspreis(near, egal, id, false), nullptr);
        EXPECT_FALSE(row->IsMatch(QString(), Key(emKunststoff), id));

        // A copy of the model read from the XML: the matching and the row
        // write the same.
        const QByteArray xml = f.Root.XmlBytes();
        EXPECT_TRUE(Text(xml).contains(u"<GUID>"_s + XmlEscape(guid) + u"</GUID>"_s));
        EXPECT_TRUE(Text(xml).contains(u"<MGUID>"_s + XmlEscape(guid) + u"</MGUID>"_s));
        Tvyn6Dataobject copy;
        QBuffer buffer;
        buffer.setData(xml);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        copy.LoadFromXMLStream(buffer);
        const Tvyn6DataBeschichtung* coating = copy.Beschichtungsliste()->BeschichtungsObjectByEdvCode(u"AR9"_s, 1);
        ASSERT_NE(coating, nullptr);
        const TvynXDataOptionPriceGroupMatching* copiedMatching =
            coating->OptionPriceGroupMatchingListe()->MatchingObjectByGuid(guid.toLower());
        ASSERT_NE(copiedMatching, nullptr);
        EXPECT_EQ(copiedMatching->XmlBytes(), matching->XmlBytes());
        const Tvyn6DataBeschichtungspreis* copiedRow =
            coating->BeschichtungsPreisListe()->GetBeschichtungspreis(guid.toUpper(), egal, id, false);
        ASSERT_NE(copiedRow, nullptr);
        EXPECT_EQ(copiedRow->XmlBytes(), row->XmlBytes());
        EXPECT_DOUBLE_EQ(copiedRow->StoredPrice(), 12);
    }
}

// A list whose rows hold many GUIDs (a file may bring any number): each row
// keeps its own, also after rows change to GUIDs other rows hold.
TEST(CoatingPrices, ManyGuidsInOneList)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    const TvynxBeschichtungsPreisRm2Prop egal = TvynxBeschichtungsPreisRm2Prop::createEgal();
    const auto guidOf = [](int aNumber) { return QString::number(aNumber, 16).rightJustified(32, u'0').toUpper(); };
    constexpr int kRows = 300;
    QList<Tvyn6DataBeschichtungspreis*> rows;
    for (int i = 1; i <= kRows; ++i) {
        Tvyn6DataBeschichtungspreis* row = f.Prices.GetBeschichtungspreis(guidOf(i), egal, id, true);
        ASSERT_NE(row, nullptr);
        rows.append(row);
    }
    rows[4]->SetTJ9MatchingGuid(guidOf(250));
    rows[249]->SetTJ9MatchingGuid(guidOf(5));
    for (int i = 1; i <= kRows; ++i) {
        const int held = i == 5 ? 250 : i == 250 ? 5 : i;
        EXPECT_EQ(rows[i - 1]->TJ9MatchingGuid(), guidOf(held)) << i;
        EXPECT_TRUE(rows[i - 1]->IsMatch(guidOf(held).toLower(), egal, id)) << i;
    }
}

// A row holds the ids of its local formula in reserve until the formula is
// made. Renumbered, they stay apart from every other id and the formulas
// made afterwards take them; a row that reads its XML without the formula
// element keeps the edit date the formula was to have.
TEST(CoatingPrices, FormulaIdsHeldThroughRenumberingAndReading)
{
    PriceFixture f;
    TvynxObjectDictionary& dict = f.Root.ObjectDict();
    dict.ReNumObjectIds();
    const QByteArray renumbered = f.Root.XmlBytes();
    // Renumbering starts at 1000: every id written is a new one, once.
    const QList<qint64> ids = testsupport::xmlObjectIds(renumbered);
    for (const qint64 id : ids) {
        EXPECT_GE(id, 1000);
        EXPECT_LT(id, dict.NextObjectId());
    }
    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size());
    int notMade = 0;
    for (int i = 0; i < f.Prices.Count(); ++i) {
        notMade += !f.Prices.Items(i)->LokaleFormelMade();
        f.Prices.Items(i)->LokaleFormel();
    }
    EXPECT_GT(notMade, 0);
    EXPECT_EQ(f.Root.XmlBytes(), renumbered);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
    dict.CheckIntegrity();

    auto row = vynxCreate<Tvyn6DataBeschichtungspreis>(&f.Root, nullptr, true);
    static const QRegularExpression editDate(u"<ED>([0-9]+)</ED>"_s);
    const auto editDates = [](const QByteArray& aXml) {
        QStringList dates;
        for (const QRegularExpressionMatch& m : editDate.globalMatch(Text(aXml)))
            dates << m.captured(1);
        return dates;
    };
    const QStringList fresh = editDates(row->XmlBytes());
    ASSERT_EQ(fresh.size(), 3); // the row, its formula and the formula's calculation
    QString older = Text(row->XmlBytes());
    older.replace(older.indexOf(u"<DFBL>"_s), older.indexOf(u"</DFBL>"_s) + 7 - older.indexOf(u"<DFBL>"_s), QString());
    older.replace(u"<ED>"_s + fresh[0] + u"</ED>"_s, u"<ED>200001010000</ED>"_s);
    LoadXml(*row, older.toUtf8());
    EXPECT_FALSE(row->LokaleFormelMade());
    EXPECT_EQ(editDates(row->XmlBytes()), (QStringList{u"200001010000"_s, fresh[1], fresh[2]}));
    EXPECT_EQ(row->LokaleFormel()->EditDate(), row->LokaleFormel()->Formel()->EditDate());
    EXPECT_EQ(editDates(row->XmlBytes()), (QStringList{u"200001010000"_s, fresh[1], fresh[2]}));
}

// A row keeps its formula's first id in one word, which holds ids below
// 2^62 (a file may raise the registry's ids beyond): a row whose formula
// ids lie beyond holds them apart and writes and makes the formula under
// them all the same.
TEST(CoatingPrices, FormulaIdsBeyondTheSlotAreHeldApart)
{
    for (const qint64 last : {(qint64(1) << 62) - 3, (qint64(1) << 62) - 2, qint64(1) << 62}) {
        Tvyn6Dataobject root;
        root.ObjectDict().SetLastObjectId(last);
        auto row = vynxCreate<Tvyn6DataBeschichtungspreis>(&root, nullptr, true);
        const qint64 formula = row->ObjectID() + 1;
        ASSERT_FALSE(row->LokaleFormelMade());
        const QByteArray before = row->XmlBytes();
        EXPECT_EQ(testsupport::xmlObjectIds(before), (QList<qint64>{formula - 1, formula, formula + 1})) << last;
        EXPECT_EQ(row->LokaleFormel()->ObjectID(), formula);
        EXPECT_EQ(row->LokaleFormel()->Formel()->ObjectID(), formula + 1);
        EXPECT_EQ(root.ObjectDict().ObjectFromId(formula + 1), row->LokaleFormel()->Formel());
        EXPECT_EQ(row->XmlBytes(), before);
    }
}

// A matching that reads its XML without the elements of its sets keeps the
// edit date the sets were to have (and their ids).
TEST(PriceMatchings, SetsNotMadeKeepTheirEditDateThroughReading)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataBeschichtung* coating = build.AddCoating(u"AR1"_s, u"AR"_s);
    TvynXDataOptionPriceGroupMatching* matching = coating->OptionPriceGroupMatchingListe()->AddMatching();
    const QString fresh = Text(matching->XmlBytes());
    static const QRegularExpression sets(u"<(MPID|LECO|LGID|OPCO)>.*?</\\1>"_s);
    static const QRegularExpression ownDate(u"^<PGM><ED>[0-9]+</ED>"_s);
    QString older = fresh;
    older.remove(sets).replace(ownDate, u"<PGM><ED>200001010000</ED>"_s);
    ASSERT_NE(older, fresh);
    LoadXml(*matching, older.toUtf8());
    const QString read = Text(matching->XmlBytes());
    EXPECT_TRUE(read.startsWith(u"<PGM><ED>200001010000</ED>"_s)) << read.toStdString();
    EXPECT_EQ(read.mid(read.indexOf(u"<MPID>"_s)), fresh.mid(fresh.indexOf(u"<MPID>"_s)));
    matching->Optioncodes();
    matching->MaterialPropertyIds();
    EXPECT_EQ(Text(matching->XmlBytes()), read);
}

TEST(PriceMatchings, SpecialPriceLensCheckAgreesWithTheCodeList)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataBeschichtung* coating = build.AddCoating(u"AR1"_s, u"Entspiegelung"_s);
    TvynXDataOptionPriceGroupMatchingListe& matchings = *coating->OptionPriceGroupMatchingListe();
    const int group = build.AddLensGroup(u"Gruppe"_s)->Id();
    build.AddLens(u"GRP1"_s, u"In der Gruppe"_s)->AddLensGroupId(group);
    build.AddLens(u"OUT1"_s, u"Ohne Gruppe"_s);
    build.AddLens(u"OPT1"_s, u"Nur mit Optionen"_s)->AddLensGroupId(group + 1000);
    matchings.AddMatching(emKunststoff, bstEgal, bemEgal);
    matchings.AddMatching()->Lenscodes()->Add(u"Code1"_s);
    matchings.AddMatching()->SetLensGroupIdsAsArray({group});
    TvynXDataOptionPriceGroupMatching* options = matchings.AddMatching();
    options->Lenscodes()->Add(u"OPT1"_s);
    options->Optioncodes()->Add(u"HC"_s);  // not usable for RM2 data

    const QStringList listed = coating->Rm2SonderpreisGlasEDVCodesFromOptionPriceGroupMatchingAsArray(nullptr);
    const struct {
        QString Code;
        bool Expected;
    } cases[] = {{u"CODE1"_s, true}, {u"code1"_s, true}, {u"GRP1"_s, true}, {u"grp1"_s, true},
                 {u"OUT1"_s, false}, {u"OPT1"_s, false}, {u"NONE"_s, false}, {QString(), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(coating->HasSonderPreisGlas(nullptr, c.Code), c.Expected) << c.Code.toStdString();
        EXPECT_EQ(!c.Code.isEmpty() && listed.contains(c.Code, Qt::CaseInsensitive), c.Expected)
            << c.Code.toStdString();
    }
}

TEST(CoatingCombinations, OrderKindsAndUniquePriceLines)
{
    PriceFixture f;
    Tvyn6DataBeschichtungspreisKombinationen all;
    f.Prices.FillPreiskombinationen(all, kfTj9Rm2, true);
    // Five matchings, then the RM2 lines plastic single, plastic multi,
    // polycarbonate single, polycarbonate multi, then the special price.
    ASSERT_EQ(all.size(), 5 + 4 + 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(all[i].TJ9MatchingGuid.isEmpty());
    const QList<std::pair<Tvyn6Material, Tvyn6BeschichtungEinMehr>> rm2 = {
        {emKunststoff, bemEinstaerken},
        {emKunststoff, bemMehrstaerken},
        {emPolycarbonat, bemEinstaerken},
        {emPolycarbonat, bemMehrstaerken},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(all[5 + i].Rm2Material, rm2[i].first);
        EXPECT_EQ(all[5 + i].RM2EinstMehrst, rm2[i].second);
        EXPECT_EQ(all[5 + i].Rm2SphaerischTorisch, bstEgal);
        EXPECT_EQ(all[5 + i].UniqueString().count(u'\t'), 4);
    }
    EXPECT_EQ(all[9].RM2GlasSonderpreisEDVCode, u"PRICE1"_s);
    EXPECT_EQ(all[9].Rm2Material, emKunststoff);

    Tvyn6DataBeschichtungspreisKombinationen some;
    f.Prices.FillPreiskombinationen(some, kfTj9, true);
    EXPECT_EQ(some.size(), 5);
    f.Prices.FillPreiskombinationen(some, kfRm2, true);
    EXPECT_EQ(some.size(), 5);

    Tvyn6DataBeschichtungspreisKombinationenRecord copy = all[5];
    copy.RM2EdvCode = copy.RM2EdvCode.toLower();
    EXPECT_TRUE(copy.SameValue(all[5]));
    EXPECT_FALSE(all[0].SameValue(all[1]));

    // A unique line over three designations: a price, one unknown, one
    // that fails by recursion.
    Tvyn6DataBeschichtungspreis* row = f.Prices.GetBeschichtungspreis(QString(), Key(emTrivex), f.Model.Ids.ListenEk,
                                                                       true);
    row->SetPreis(123.45);
    Tvyn6DataBeschichtungspreis* looping = f.Prices.GetBeschichtungspreis(QString(), Key(emTrivex),
                                                                           f.Model.Ids.EmpfVk, true);
    looping->SetPreisquelle(pqtLokaleFormel);
    looping->LokaleFormel()->SetQuelleBeschichtungEDV(u"AR9"_s);
    looping->LokaleFormel()->SetQuellePreisBezeichnungsID(f.Model.Ids.EmpfVk);
    looping->LokaleFormel()->SetQuelleMaterial(-1);
    EXPECT_EQ(f.Prices.UniquePreisZeile(QString(), Key(emTrivex), {f.Model.Ids.ListenEk, 99, f.Model.Ids.EmpfVk}),
              u"0012345nilXnilres"_s + QString::number(int(prError)) + u"res"_s);

    // Identical prices of two materials make one line holding both.
    const QList<int> ids = {f.Model.Ids.ListenEk};
    TStringList lines;
    f.Prices.UniqueRm2PreisZeilenToStrings(lines, bstEgal, bemEinstaerken, ids);
    EXPECT_EQ(lines.Count(), 2);
    f.Prices
        .GetBeschichtungspreis(f.Matchings.MatchingObjectByIndex(2)->MatchingGuid(),
                               TvynxBeschichtungsPreisRm2Prop::createEgal(), f.Model.Ids.ListenEk, false)
        ->SetPreis(30);
    f.Prices.UniqueRm2PreisZeilenToStrings(lines, bstEgal, bemEinstaerken, ids);
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(f.Prices.UniqueRm2PreisZeilenAvailableMaterial(0, bstEgal, bemEinstaerken, ids),
              (Tvyn6MaterialSet{emKunststoff, emPolycarbonat}));
}

TEST(CoatingReorganisation, RowsMoveToMatchingsAndFollowThem)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    QStringList names;
    for (int i = 0; i < f.Matchings.Count(); ++i)
        names << f.Matchings.MatchingObjectByIndex(i)->Bezeichnung();
    const QString plastic = vyn6MaterialNameFromTyp(emKunststoff);
    const QString poly = vyn6MaterialNameFromTyp(emPolycarbonat);
    EXPECT_EQ(names, (QStringList{plastic + u"/Einst"_s, plastic + u"/Mehrst"_s, poly + u"/Einst"_s,
                                  poly + u"/Mehrst"_s, u"1 Gläser"_s}));

    // The RM2 row follows the best matching; the matching's row holds the price.
    Tvyn6DataBeschichtungspreis* rm2 = f.Prices.GetBeschichtungspreis(QString(), Key(emKunststoff, bemMehrstaerken), id,
                                                                      false);
    ASSERT_NE(rm2, nullptr);
    EXPECT_EQ(rm2->Preisquelle(), pqtLokaleFormel);
    EXPECT_EQ(rm2->LokaleFormel()->QuelleTJ9MatchingGuid(), Tvyn6DataFormelLokalBeschichtung::MatchingGuidTJ9Auto());
    Tvyn6DataBeschichtungspreis* matched = f.Prices.GetBeschichtungspreis(
        f.Matchings.MatchingObjectByIndex(1)->MatchingGuid(), TvynxBeschichtungsPreisRm2Prop::createEgal(), id, false);
    ASSERT_NE(matched, nullptr);
    EXPECT_EQ(matched->Preisquelle(), pqtLokalerPreis);
    EXPECT_DOUBLE_EQ(matched->StoredPrice(), 40);
    EXPECT_DOUBLE_EQ(rm2->GetPreis(), 40);

    // Data that carry matchings are not reorganised again.
    const int count = f.Matchings.Count();
    f.Root.Beschichtungsliste()->ReorgToTJ9OptionPriceGroupMatching();
    EXPECT_EQ(f.Matchings.Count(), count);
}

// An RM2 row priced by a local formula on its own key under another
// designation keeps that formula on the matching's row; a formula on another
// coating is frozen into a fixed price.
TEST(CoatingReorganisation, LocalFormulasOfRm2RowsMoveWithThem)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    const PriceDesignationIds ids = build.AddPriceDesignations();
    Tvyn6DataBeschichtung* other = build.AddCoating(u"OT"_s, u"Andere"_s);
    build.AddCoatingPrice(other, Key(emKunststoff), ids.ListenEk, 8);
    Tvyn6DataBeschichtung* coating = build.AddCoating(u"UV"_s, u"UV"_s);
    coating->SetRm2ImportMaterialSet({emKunststoff});
    build.AddCoatingPrice(coating, Key(emKunststoff), ids.ListenEk, 10);
    Tvyn6DataBeschichtungspreisListe& prices = *coating->BeschichtungsPreisListe();
    Tvyn6DataBeschichtungspreis* own = prices.GetBeschichtungspreis(QString(), Key(emKunststoff), ids.KalkVk, true);
    own->SetPreisquelle(pqtLokaleFormel);
    own->LokaleFormel()->SetQuellePreisBezeichnungsID(ids.ListenEk);
    own->LokaleFormel()->SetQuelleMaterial(-1);
    own->LokaleFormel()->SetQuelleSphTor(-1);
    own->LokaleFormel()->SetQuelleEinMehrstaerken(-1);
    own->LokaleFormel()->Formel()->SetStep(1, ftMalWert, 0, 3);
    Tvyn6DataBeschichtungspreis* foreign = prices.GetBeschichtungspreis(QString(), Key(emKunststoff), ids.EmpfVk, true);
    foreign->SetPreisquelle(pqtLokaleFormel);
    foreign->LokaleFormel()->SetQuelleBeschichtungEDV(u"OT"_s);
    foreign->LokaleFormel()->SetQuellePreisBezeichnungsID(ids.ListenEk);
    foreign->LokaleFormel()->SetQuelleMaterial(-1);
    ASSERT_DOUBLE_EQ(own->GetPreis(), 30);
    ASSERT_DOUBLE_EQ(foreign->GetPreis(), 8);

    coating->ReorgToTJ9OptionPriceGroupMatching();
    const QString guid = coating->OptionPriceGroupMatchingListe()->MatchingObjectByIndex(0)->MatchingGuid();
    Tvyn6DataBeschichtungspreis* ownTj9 =
        prices.GetBeschichtungspreis(guid, TvynxBeschichtungsPreisRm2Prop::createEgal(), ids.KalkVk, false);
    Tvyn6DataBeschichtungspreis* foreignTj9 =
        prices.GetBeschichtungspreis(guid, TvynxBeschichtungsPreisRm2Prop::createEgal(), ids.EmpfVk, false);
    ASSERT_NE(ownTj9, nullptr);
    ASSERT_NE(foreignTj9, nullptr);
    EXPECT_EQ(ownTj9->Preisquelle(), pqtLokaleFormel);
    EXPECT_EQ(QuelleTj9MatchingObject(*ownTj9->LokaleFormel()),
              coating->OptionPriceGroupMatchingListe()->MatchingObjectByIndex(0));
    EXPECT_DOUBLE_EQ(ownTj9->GetPreis(), 30);
    EXPECT_EQ(foreignTj9->Preisquelle(), pqtLokalerPreis);
    EXPECT_DOUBLE_EQ(foreignTj9->StoredPrice(), 8);
    // The RM2 rows answer the same prices through the matching.
    EXPECT_DOUBLE_EQ(own->GetPreis(), 30);
    EXPECT_DOUBLE_EQ(foreign->GetPreis(), 8);
}

// A catalogue holds thousands of coating price rows and a thousand or more
// matchings: a row stays within 88 bytes (a 96-byte heap block), a
// matching within 152 (a 160-byte block).
static_assert(sizeof(Tvyn6DataBeschichtungspreis) <= 88);
static_assert(sizeof(TvynXDataOptionPriceGroupMatching) <= 152);

// The automatic TJ9 formula the reorganisation gives an RM2 row stays a
// state of the row until the formula is asked for: then it is made under
// the ids the row holds for it, with the values and the XML it would have
// had if made at once.
TEST(CoatingReorganisation, AutomaticFormulaMadeWhenFirstAskedFor)
{
    PriceFixture f;
    const int id = f.Model.Ids.ListenEk;
    Tvyn6DataBeschichtungspreis* rm2 =
        f.Prices.GetBeschichtungspreis(QString(), Key(emKunststoff, bemMehrstaerken), id, false);
    ASSERT_NE(rm2, nullptr);
    EXPECT_FALSE(rm2->LokaleFormelMade());
    EXPECT_EQ(rm2->Preisquelle(), pqtLokaleFormel);
    EXPECT_DOUBLE_EQ(rm2->GetPreis(), 40);
    EXPECT_FALSE(rm2->LokaleFormelMade());

    TvynxObjectDictionary& dict = f.Root.ObjectDict();
    const QByteArray xml = f.Root.XmlBytes();
    const qint64 next = dict.NextObjectId();
    const Tvyn6DataFormelLokalBeschichtung* formula = rm2->LokaleFormel();
    EXPECT_TRUE(formula->QuelleTJ9MatchingGuidIsTj9Auto());
    EXPECT_EQ(formula->QuellePreisBezeichnungsID(), id);
    EXPECT_TRUE(formula->QuelleBeschichtungEDV().isEmpty());
    EXPECT_EQ(formula->ObjectID(), rm2->ObjectID() + 1);
    EXPECT_EQ(formula->Formel()->ObjectID(), rm2->ObjectID() + 2);
    EXPECT_EQ(dict.ObjectFromId(formula->ObjectID()), formula);
    EXPECT_EQ(dict.NextObjectId(), next);
    EXPECT_EQ(f.Root.XmlBytes(), xml);
    EXPECT_DOUBLE_EQ(rm2->GetPreis(), 40);

    // A row whose designation changes first keeps the one it was set with
    // as its source; a copy takes the formula; clearing leaves a fresh one.
    Tvyn6DataBeschichtungspreis* poly =
        f.Prices.GetBeschichtungspreis(QString(), Key(emPolycarbonat, bemEinstaerken), id, false);
    Tvyn6DataBeschichtungspreis* special =
        f.Prices.GetRm2BeschichtungsSonderpreis(u"PRICE1"_s, id, false);
    ASSERT_NE(poly, nullptr);
    ASSERT_NE(special, nullptr);
    ASSERT_FALSE(poly->LokaleFormelMade());
    ASSERT_FALSE(special->LokaleFormelMade());
    auto copy = vynxCreate<Tvyn6DataBeschichtungspreis>(&f.Root, nullptr, true);
    copy->Assign(*poly);
    EXPECT_TRUE(copy->LokaleFormel()->QuelleTJ9MatchingGuidIsTj9Auto());
    EXPECT_EQ(copy->LokaleFormel()->QuellePreisBezeichnungsID(), id);
    poly->SetPreisBezeichnungsID(f.Model.Ids.KalkVk);
    EXPECT_EQ(poly->LokaleFormel()->QuellePreisBezeichnungsID(), id);
    special->ClearData(false);
    EXPECT_EQ(special->Preisquelle(), pqtGlobaleFormel);
    EXPECT_TRUE(special->LokaleFormel()->QuelleTJ9MatchingGuid().isEmpty());
    EXPECT_EQ(special->LokaleFormel()->QuellePreisBezeichnungsID(), 0);
}

// Through changes of prices and matchings, rows whose automatic formula is
// not made answer what rows with the formula made answer.
TEST(CoatingReorganisation, AutomaticFormulaNotMadePricesAsAMadeOne)
{
    PriceFixture lazy;
    PriceFixture made;
    for (int i = 0; i < made.Prices.Count(); ++i)
        made.Prices.Items(i)->LokaleFormel();
    const auto prices = [](PriceFixture& f) {
        QList<double> values;
        for (int i = 0; i < f.Prices.Count(); ++i)
            values << f.Prices.Items(i)->GetPreis();
        values << f.Root.Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(
            u"AR9"_s, bstEgal, f.Model.Ids.ListenEk, u"PRICE1"_s);
        return values;
    };
    const auto tj9Row = [](PriceFixture& f, int aMatching) {
        return f.Prices.GetBeschichtungspreis(
            f.Matchings.MatchingObjectByIndex(aMatching)->MatchingGuid(),
            TvynxBeschichtungsPreisRm2Prop::createEgal(), f.Model.Ids.ListenEk, false);
    };
    const std::pair<const char*, std::function<void(PriceFixture&)>> changes[] = {
        {"as read", [](PriceFixture&) {}},
        {"matching price", [&](PriceFixture& f) { tj9Row(f, 1)->SetPreis(41); }},
        {"lens matching price", [&](PriceFixture& f) { tj9Row(f, 4)->SetPreis(26); }},
        {"matching for TJ9 only",
         [](PriceFixture& f) {
             f.Matchings.MatchingObjectByIndex(1)->SetGueltigFuerKatalogFormat(kfTj9);
         }},
        {"matching for both materials",
         [](PriceFixture& f) {
             f.Matchings.MatchingObjectByIndex(0)->SetMaterial({emKunststoff, emPolycarbonat});
         }},
        {"lens matching removed", [](PriceFixture& f) { f.Matchings.Delete(4); }},
    };
    for (const auto& [name, change] : changes) {
        change(lazy);
        change(made);
        EXPECT_EQ(prices(lazy), prices(made)) << name;
    }
    int notMade = 0;
    for (int i = 0; i < lazy.Prices.Count(); ++i)
        notMade += lazy.Prices.Items(i)->Preisquelle() == pqtLokaleFormel
                   && !lazy.Prices.Items(i)->LokaleFormelMade();
    EXPECT_EQ(notMade, 8); // the RM2 rows; the lens's under every designation
}

TEST(CoatingEditing, BulkEditAndTemplateCopy)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    TestCombinationRules& rules = InstallTestCombinationRules(root);
    const PriceDesignationIds ids = build.AddPriceDesignations();
    Tvyn6DataBeschichtung* coating = build.AddCoating(u"AR1"_s, u"Entspiegelung"_s);
    coating->Dezentration = true;
    coating->UVB = 10;
    TvynxBeschichtungBulkEditData edit;
    edit.UVB.DoChange = true;
    edit.UVB.Value = 55;
    edit.Dezentration.Value = false;  // not asked to change
    edit.WirkungAusserhalbLieferbereich.Value = true;
    coating->AssignBulkEditData(edit);
    EXPECT_DOUBLE_EQ(coating->UVB, 55);
    EXPECT_TRUE(coating->Dezentration);
    EXPECT_FALSE(coating->WirkungAusserhalbLieferbereich);

    build.SetCoatingKeys(coating, {emKunststoff});
    coating->BeschichtungsPreisListe()
        ->GetBeschichtungspreis(coating->OptionPriceGroupMatchingListe()->MatchingObjectByIndex(0)->MatchingGuid(),
                                TvynxBeschichtungsPreisRm2Prop::createEgal(), ids.ListenEk, true)
        ->SetPreis(17);
    coating->FarbListe()->AddFarbe()->SetEdvCode(1, u"BR"_s);
    rules.Calls.clear();
    Tvyn6DataBeschichtungsliste& list = *root.Beschichtungsliste();
    Tvyn6DataBeschichtung* copy =
        list.AddBeschichtungMitVorlage(*coating, {u"AR2"_s}, {u"Entspiegelung neu"_s}, false, false);
    EXPECT_EQ(copy->GetEDVCode(1), u"AR2"_s);
    EXPECT_EQ(copy->GetBezeichnung(1, blkLang), u"Entspiegelung neu"_s);
    EXPECT_DOUBLE_EQ(copy->UVB, 55);
    EXPECT_EQ(copy->FarbListe()->Count(), 0);
    EXPECT_DOUBLE_EQ(root.Beschichtungsliste()->GetBeschichtungspreisMitGlasEdvValue(u"AR2"_s, bstEgal, ids.ListenEk,
                                                                                    QString()),
                     0);  // no lens: the coating has no price by lens
    EXPECT_TRUE(rules.Calls.filter(u"B:copy"_s).isEmpty());
    list.AddBeschichtungMitVorlage(*coating, {u"AR3"_s}, {u"Dritte"_s}, true, false);
    EXPECT_TRUE(rules.Calls.contains(u"B:copy AR1>AR3"_s));

    copy->SetEdvCode(2, u"ZW"_s);
    EXPECT_THROW(list.AddBeschichtungMitVorlage(*coating, {u"X1"_s, u"ZW"_s}, {u"Vierte"_s}, false, false), Exception);
}
