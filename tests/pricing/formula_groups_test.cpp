// Formula groups: the choice of the group for a cell, chains and cycles of
// formula prices, the bonus rules, the calculation kinds with hand-computed
// prices, and the XML form.
#include "pricing/formula_groups.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "pricing/formula_assignment.h"
#include "pricing/hkkb_full.h"
#include "pricing/hkkb_simple.h"
#include "support/fake_price_model.h"
#include "calculation_kind_cases.h"

#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FormulaGroupTest : public ::testing::Test {
protected:
    FormulaGroupTest() : fModel(fRoot), fIds(fModel.Ids()), fLens(fModel.Lens()), fCoating(fModel.Coating()) {}

    // A standard group from source to target for single-vision plastic
    // lenses and anti-reflection plastic coatings, one range, formula x factor.
    Tvyn6DataFormelGruppe* Group(const QString& aName, int aSource, int aTarget, double aFactor)
    {
        Tvyn6DataFormelGruppe* group = ModelBuilder(fRoot).AddFormulaGroup(aName, aSource, aTarget);
        group->SetAutoZuweisungGlas(emEinstaerken, emKunststoff, true);
        group->SetAutoZuweisungBesch(btEt, emKunststoff, true);
        group->FormelCalcListe()->Items(0)->Formel()->SetStep(1, ftMalWert, 0, aFactor);
        return group;
    }

    FakeLensCell* LensCell(int aDesignation, int aSph = 2, int aCyl = 0)
    {
        return fLens.Cell(aSph, aCyl, FakePriceModel::Dm65(), aDesignation);
    }

    // The price of a cell asked with a fresh recursion list.
    static std::pair<TvynxGetPreisResultEnum, double> Price(PriceCellView& aCell)
    {
        double price = -1;
        const TvynxGetPreisResultEnum result = aCell.GetPreis(price, true);
        return {result, price};
    }

    Tvyn6Dataobject fRoot;
    FakePriceModel fModel;
    PriceDesignationIds fIds;
    FakeLens& fLens;
    FakeCoating& fCoating;
};

} // namespace

TEST_F(FormulaGroupTest, FirstAcceptingGroupWinsAndStandardGroupsNeedARange)
{
    Tvyn6DataFormelGruppe* wide = Group(u"breit"_s, fIds.ListenEk, fIds.KalkVk, 2);
    Tvyn6DataFormelGruppe* narrow = Group(u"eng"_s, fIds.ListenEk, fIds.KalkVk, 3);
    narrow->FormelCalcListe()->Items(0)->SetQuellePreisBis(200);
    LensCell(fIds.ListenEk)->SetPreis(100);
    FakeLensCell* vk = LensCell(fIds.KalkVk);
    EXPECT_EQ(fRoot.FormelListe()->GetGlasFormel(*vk), wide);
    EXPECT_EQ(Price(*vk), std::make_pair(prOK, 200.0));

    // A standard group whose ranges miss the source price is passed over ...
    wide->FormelCalcListe()->Items(0)->SetQuellePreisBis(99.99);
    EXPECT_EQ(Price(*vk), std::make_pair(prOK, 300.0));
    // ... a group that does not accept the lens's kind too ...
    narrow->SetAutoZuweisungGlas(emEinstaerken, emKunststoff, false);
    EXPECT_EQ(Price(*vk), std::make_pair(prError, 0.0));
    // ... while an explicit assignment applies whatever its flags and ranges.
    fLens.FormelZuweisung()->SetFormelzuweisung(fIds.KalkVk, wide->Id(), emegal);
    EXPECT_EQ(fRoot.FormelListe()->GetGlasFormel(*vk), wide);
    EXPECT_EQ(Price(*vk), std::make_pair(prError, 0.0));
    // An assignment to an id that no group has falls back to the automatic choice.
    narrow->SetAutoZuweisungGlas(emEinstaerken, emKunststoff, true);
    fLens.FormelZuweisung()->SetFormelzuweisung(fIds.KalkVk, 77, emegal);
    EXPECT_EQ(Price(*vk), std::make_pair(prOK, 300.0));
}

TEST_F(FormulaGroupTest, SourceLookupsMayAddCellsButNeedFlaggedGroups)
{
    Group(u"g"_s, fIds.ListenEk, fIds.KalkVk, 2);
    FakeLensCell* vk = LensCell(fIds.KalkVk, 3, 0);  // sphere group 3 is not flagged
    const int cells = fLens.CellCount();
    EXPECT_EQ(Price(*vk).first, prError);
    EXPECT_EQ(fLens.CellCount(), cells);
    FakeLensCell* vk4 = LensCell(fIds.KalkVk, 4, 2);
    EXPECT_EQ(Price(*vk4).first, prError);  // the source was made empty: no price, no range
    EXPECT_EQ(fLens.CellCount(), cells + 2);
    EXPECT_NE(fLens.GetGlaspreis(4, 2, FakePriceModel::Dm65(), fIds.ListenEk, 0, false), nullptr);
}

TEST_F(FormulaGroupTest, ChainsAreFollowedAndCyclesEndInAnError)
{
    Tvyn6DataFormelGruppe* bonus = Group(u"bonus"_s, fIds.ListenEk, fIds.BonusEk, 0.9);
    Group(u"vk"_s, fIds.BonusEk, fIds.KalkVk, 2);
    FakeLensCell* ek = LensCell(fIds.ListenEk);
    ek->SetPreis(100);
    FakeLensCell* vk = LensCell(fIds.KalkVk);
    const auto [result, price] = Price(*vk);
    EXPECT_EQ(result, prOK);
    EXPECT_DOUBLE_EQ(price, 180);
    EXPECT_TRUE(fRoot.RekursionsListe().empty());

    // The bonus price computed from the selling price: a cycle of two cells.
    bonus->SetQuellePreisBezeichnungsID(fIds.KalkVk);
    EXPECT_EQ(Price(*vk), std::make_pair(prError, 0.0));
    EXPECT_EQ(Price(*fLens.Sibling(*vk, fIds.BonusEk)), std::make_pair(prError, 0.0));
    EXPECT_TRUE(fRoot.RekursionsListe().empty());
    // A cell met again while it is priced answers the recursion error itself.
    fRoot.RekursionsListe().push_back(static_cast<PriceCellView*>(ek));
    double p = 0;
    EXPECT_EQ(ek->GetPreis(p, false), prRecursionError);
    EXPECT_DOUBLE_EQ(ek->GetPreis(), 100);  // the stored price needs no guard
}

// The band of a cell runs from the next smaller flagged group + 0.25 (never
// below 0) to its group; the standard kind keeps the list price as bonus
// price unless both sides are bonus-capable.
TEST_F(FormulaGroupTest, LensBonusRuleNeedsBothSidesOfTheBand)
{
    Tvyn6DataFormelGruppe* group = Group(u"bonus"_s, fIds.ListenEk, fIds.BonusEk, 0.9);
    group->SetBonusfaehigBeruecksichtigen(true);
    LensCell(fIds.ListenEk, 4, 2)->SetPreis(100);
    FakeLensCell* bonus = LensCell(fIds.BonusEk, 4, 2);

    EXPECT_EQ(Price(*bonus), std::make_pair(prOK, 90.0));
    ASSERT_GE(fLens.BonusCalls.size(), 2);
    EXPECT_EQ(fLens.BonusCalls[0], (QList<double>{2.25, 0.25, 4, 2}));
    EXPECT_EQ(fLens.BonusCalls[1], (QList<double>{-2.25, 0.25, -4, 2}));

    fLens.BonusMinus = false;
    EXPECT_EQ(Price(*bonus), std::make_pair(prOK, 100.0));
    // Without the flag the formula applies.
    group->SetBonusfaehigBeruecksichtigen(false);
    EXPECT_EQ(Price(*bonus), std::make_pair(prOK, 90.0));
    // Without a fitting range the list price is set, but there is no price.
    group->SetBonusfaehigBeruecksichtigen(true);
    group->FormelCalcListe()->Items(0)->SetQuellePreisVon(500);
    fLens.FormelZuweisung()->SetFormelzuweisung(fIds.BonusEk, group->Id(), emegal);
    EXPECT_EQ(Price(*bonus), std::make_pair(prError, 100.0));

    // The lowest group's band starts at 0.
    fLens.BonusCalls.clear();
    LensCell(fIds.BonusEk, 0, 0)->Band();
    EXPECT_EQ(fLens.BonusCalls[0], (QList<double>{0, 0, 0, 0}));
}

TEST_F(FormulaGroupTest, CoatingChoiceAndBonusByTheCoatingsSetting)
{
    Tvyn6DataFormelGruppe* group = Group(u"bonus"_s, fIds.ListenEk, fIds.BonusEk, 0.9);
    group->SetBonusfaehigBeruecksichtigen(true);
    fCoating.Cell(emKunststoff, fIds.ListenEk)->SetPreis(40);
    FakeCoatingCell* bonus = fCoating.Cell(emKunststoff, fIds.BonusEk);
    const std::tuple<Tvyn6OptionBonusfaehig, bool, double> cases[] = {
        {bfJa, false, 36},
        {bfNein, true, 40},
        {bfAbhaengigVomGlas, true, 36},
        {bfAbhaengigVomGlas, false, 40},
    };
    for (const auto& [setting, lensCapable, expected] : cases) {
        fCoating.Bonus = setting;
        bonus->SetGlasBonusfaehig(lensCapable);
        EXPECT_EQ(Price(*bonus), std::make_pair(prOK, expected)) << int(setting) << lensCapable;
    }
    fCoating.Bonus = static_cast<Tvyn6OptionBonusfaehig>(7);
    double p = 0;
    EXPECT_THROW(bonus->GetPreis(p, true), EkvException);
    EXPECT_TRUE(fRoot.RekursionsListe().empty());

    // A zero source price is used unchanged; polycarbonate cells are not accepted.
    fCoating.Bonus = bfJa;
    fCoating.Cell(emKunststoff, fIds.ListenEk)->SetPreis(0);
    EXPECT_EQ(Price(*bonus), std::make_pair(prOK, 0.0));
    FakeCoatingCell* poly = fCoating.Cell(emPolycarbonat, fIds.BonusEk);
    EXPECT_EQ(fRoot.FormelListe()->GetBeschFormel(*poly), nullptr);
}

// Coating cells ask the assignment with their material set first, then with
// "any material"; no source lookup is made for an assigned group.
TEST_F(FormulaGroupTest, CoatingAssignmentsByMaterialSetThenAnyMaterial)
{
    Tvyn6DataFormelGruppe* plastic = Group(u"kunststoff"_s, fIds.ListenEk, fIds.KalkVk, 2);
    Tvyn6DataFormelGruppe* any = Group(u"egal"_s, fIds.ListenEk, fIds.KalkVk, 3);
    fCoating.FormelZuweisung()->SetFormelzuweisung(fIds.KalkVk, plastic->Id(), emKunststoff);
    fCoating.FormelZuweisung()->SetFormelzuweisung(fIds.KalkVk, any->Id(), emegal);
    fCoating.Matchings.insert(u"G1"_s, {u"Alle"_s, Tvyn6MaterialSet{emSilikat, emKunststoff}});
    FakeCoatingCell* matched = fCoating.Cell(u"G1"_s, TvynxBeschichtungsPreisRm2Prop::createEgal(), fIds.KalkVk);
    FakeCoatingCell* silicate = fCoating.Cell(emSilikat, fIds.KalkVk);
    const int cells = fCoating.CellCount();
    EXPECT_EQ(fRoot.FormelListe()->GetBeschFormel(*matched), plastic);
    EXPECT_EQ(fRoot.FormelListe()->GetBeschFormel(*silicate), any);
    EXPECT_EQ(fCoating.CellCount(), cells);
    fCoating.Cell(u"G1"_s, TvynxBeschichtungsPreisRm2Prop::createEgal(), fIds.ListenEk)->SetPreis(10);
    EXPECT_EQ(Price(*matched), std::make_pair(prOK, 20.0));
}

// The selling price of a lens cell and of a coating cell through every
// calculation kind, against hand-computed values.
TEST_F(FormulaGroupTest, EveryCalculationKindPricesLensAndCoatingCells)
{
    LensCell(fIds.ListenEk)->SetPreis(100);
    LensCell(fIds.BonusEk)->SetPreis(90);
    LensCell(fIds.EmpfVk)->SetPreis(250);
    fCoating.Cell(emKunststoff, fIds.ListenEk)->SetPreis(40);
    fCoating.Cell(emKunststoff, fIds.BonusEk)->SetPreis(36);
    fCoating.Merkmale.Entspiegelung = etSuperET;
    ModelBuilder(fRoot).SetCostBasedTestSettings();
    ASSERT_EQ(fRoot.FormelHkkbSimple()->HkkbSimpleCh().Rundung(), fru100);

    Tvyn6DataFormelGruppe* group = Group(u"kosten"_s, fIds.ListenEk, fIds.KalkVk, 1);
    FakeLensCell* vk = LensCell(fIds.KalkVk);
    FakeCoatingCell* zuschlag = fCoating.Cell(emKunststoff, fIds.KalkVk);
    ExpectCalculationKindPrices(*group, *vk, *zuschlag);
}

TEST_F(FormulaGroupTest, CostBasedKindsReportMissingDataAsErrors)
{
    Tvyn6DataFormelGruppe* group = Group(u"kosten"_s, fIds.ListenEk, fIds.KalkVk, 1);
    LensCell(fIds.ListenEk)->SetPreis(100);
    FakeLensCell* vk = LensCell(fIds.KalkVk);
    FakeCoatingCell* zuschlag = fCoating.Cell(emKunststoff, fIds.KalkVk);
    // No bonus purchase price: the full scheme has no price.
    for (auto kind : {fgktHkkbMaterial, fgktHkkbHwl}) {
        group->SetFormelgruppeKalkulationstyp(kind);
        EXPECT_EQ(Price(*vk), std::make_pair(prError, 0.0)) << int(kind);
        EXPECT_EQ(Price(*zuschlag), std::make_pair(prError, 0.0)) << int(kind);
    }
    // No list purchase price: the simple and Swiss lens kinds have no price.
    FakeLensCell* other = LensCell(fIds.KalkVk, 4, 4);
    for (auto kind : {fgktHkkbSimpleMaterial, fgktHkkbSimpleHwl, fgktHkkbSimpleMaterialHwl, fgktHkkbSimpleCh}) {
        group->SetFormelgruppeKalkulationstyp(kind);
        EXPECT_EQ(Price(*other), std::make_pair(prError, 0.0)) << int(kind);
    }
    // A group read back from XML is of the standard kind.
    group->SetFormelgruppeKalkulationstyp(fgktHkkbSimpleCh);
    auto copy = vynxCreate<Tvyn6DataFormelGruppe>(&fRoot, nullptr, true);
    copy->Assign(*group);
    EXPECT_EQ(copy->FormelgruppeKalkulationstyp(), fgktStandardFormel);
}

TEST_F(FormulaGroupTest, FlagsMatricesAndAutomaticChoiceWithoutCells)
{
    auto group = vynxCreate<Tvyn6DataFormelGruppe>(&fRoot, nullptr, true);
    group->SetAutoZuweisungPreisID(4);
    group->SetAutoZuweisungGlas(emGleitsicht, emegal, true);  // no column for "any material"
    EXPECT_FALSE(group->GetAutoZuweisungGlas(emGleitsicht, emegal));
    group->SetAutoZuweisungGlas(emGleitsicht, emPolycarbonat, true);
    EXPECT_TRUE(group->CanUseAutoformelFormelGlas(4, emGleitsicht, emPolycarbonat));
    EXPECT_FALSE(group->CanUseAutoformelFormelGlas(3, emGleitsicht, emPolycarbonat));
    EXPECT_FALSE(group->CanUseAutoformelFormelGlas(4, emOffice, emPolycarbonat));
    group->SetAutoZuweisungBesch(btPrismaCylinder, emTrivex, true);
    EXPECT_TRUE(group->CanUseAutoformelFormelBesch(4, btPrismaCylinder, Tvyn6MaterialSet{emSilikat, emTrivex}));
    EXPECT_FALSE(group->CanUseAutoformelFormelBesch(4, btPrismaCylinder, Tvyn6MaterialSet{emegal, emSilikat}));
    group->AutoZuweisungBeschSetAllTrue();
    EXPECT_FALSE(group->CanUseAutoformelFormelBesch(4, btEt, Tvyn6MaterialSet{emegal}));
    EXPECT_TRUE(group->CanUseAutoformelFormelBesch(4, btFarbe, Tvyn6MaterialSet{emSilikat}));

    Tvyn6DataFormelGruppeListe* list = fRoot.FormelListe();
    Tvyn6DataFormelGruppe* a = ModelBuilder(fRoot).AddFormulaGroup(u"Beta"_s, 1, 4);
    Tvyn6DataFormelGruppe* b = ModelBuilder(fRoot).AddFormulaGroup(u"alpha"_s, 1, 4);
    b->AutoZuweisungGlasSetAllTrue();
    EXPECT_EQ(list->AutoformelFormelGruppeGlasToUse(4, emBifo, emSilikat), b);
    EXPECT_EQ(list->AutoformelFormelGruppeBeschToUse(4, btEt, Tvyn6MaterialSet{emSilikat}), nullptr);
    EXPECT_EQ(list->FormelFromBezeichnung(u"ALPHA"_s), b);
    EXPECT_EQ(list->FormelgruppeObjectById(a->Id()), a);
    EXPECT_EQ(list->FormelgruppeObjectByIndex(2), nullptr);
    ModelBuilder(fRoot).AddFormulaGroup(u"Alpha"_s, 1, 4);
    TStringList names;
    list->FormelNamenToStrings(names);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"alpha"_s, u"Beta"_s}));

    // Hints of the chosen range.
    a->FormelCalcListe()->Items(0)->SetQuellePreisVon(10);
    Tvyn6DataFormelBereich* second = a->FormelCalcListe()->AddFormelCalc();
    second->Formel()->SetStep(1, ftPlusWert, 0, 2);
    EXPECT_EQ(a->HintBeschFormel(5), u"Formel-Nr.: 2\r\nplus 2\r\nkeine Rundung\r\n"_s);
    a->FormelCalcListe()->Delete(1);
    EXPECT_EQ(a->HintBeschFormel(5), u"Keine Formel aus der Gruppe Beta verfügbar."_s);
}

// The golden form of the list: letters and write order of every element.
TEST_F(FormulaGroupTest, XmlGoldenFormAndReadingBack)
{
    Tvyn6DataFormelGruppe* group = ModelBuilder(fRoot).AddFormulaGroup(u"Gleitsicht <Kunststoff> & Co"_s, 1, 4);
    group->SetBonusfaehigBeruecksichtigen(true);
    group->SetAutoZuweisungGlas(emGleitsicht, emKunststoff, true);
    group->SetAutoZuweisungGlas(emEinstaerkenExtended, emTrivex, true);
    group->SetAutoZuweisungBesch(btEt, emPolycarbonat, true);
    group->SetAutoZuweisungBesch(btPrismaCylinder, emSilikat, true);
    group->FormelCalcListe()->Items(0)->Formel()->SetStep(1, ftPlusWertProzent, 0, 12.5);
    group->SetFormelgruppeKalkulationstyp(fgktHkkbHwl);

    static const QRegularExpression base(u"<ED>[0-9]+</ED><OID>[0-9]+</OID>"_s);
    const QString xml = QString::fromLatin1(fRoot.FormelListe()->XmlBytes()).replace(base, u"#"_s);
    EXPECT_EQ(xml, u"<DFLG><DFGG>#<ID>1</ID><KB>Gleitsicht &lt;Kunststoff&gt; &amp; Co</KB><QPBID>1</QPBID>"
                   u"<AZNBB>1</AZNBB><AZPBID>4</AZPBID><AZBPS>1</AZBPS><AZGGK>1</AZGGK><AZBEP>1</AZBEP>"
                   u"<AZGXT>1</AZGXT><DFC><DFOB>#<QPRV>0</QPRV><QPRB>1000000</QPRB><SphV>0</SphV><SphB>50</SphB>"
                   u"<CylV>0</CylV><CylB>25</CylB><DMV>0</DMV><DMB>99</DMB><EL>0</EL><DFOC>#<FI1>2</FI1>"
                   u"<VAL1>12.5</VAL1></DFOC></DFOB></DFC></DFGG></DFLG>"_s);

    // Reading: names without regard to case, Boolean words, and a second
    // group with a used id gets the next free one.
    QByteArray twice = fRoot.FormelListe()->XmlBytes();
    twice.replace("</DFGG></DFLG>", "</DFGG><dfgg><id>1</id><kb>Zwei</kb><aznbb>ja</aznbb><azgeS>wahr</azgeS>"
                                    "<AZGQS>1</AZGQS></dfgg></DFLG>");
    Tvyn6Dataobject other;
    QBuffer buffer;
    buffer.setData(twice);
    buffer.open(QIODevice::ReadOnly);
    other.FormelListe()->LoadFromXMLStream(buffer);
    ASSERT_EQ(other.FormelListe()->Count(), 2);
    const Tvyn6DataFormelGruppe* first = other.FormelListe()->Items(0);
    const Tvyn6DataFormelGruppe* second = other.FormelListe()->Items(1);
    EXPECT_EQ(first->FormelgruppeKalkulationstyp(), fgktStandardFormel);
    EXPECT_TRUE(first->GetAutoZuweisungBesch(btPrismaCylinder, emSilikat));
    EXPECT_TRUE(first->GetAutoZuweisungGlas(emEinstaerkenExtended, emTrivex));
    EXPECT_EQ(first->Kurzbeschreibung(), u"Gleitsicht <Kunststoff> & Co"_s);
    EXPECT_EQ(second->Id(), 2);
    EXPECT_TRUE(second->BonusfaehigBeruecksichtigen());
    EXPECT_TRUE(second->GetAutoZuweisungGlas(emEinstaerken, emSilikat));
    EXPECT_EQ(second->FormelCalcListe()->Count(), 0);
    EXPECT_EQ(second->ProtokollPrefix(protNeutral, QString()), u"Formel: Zwei"_s);
}
