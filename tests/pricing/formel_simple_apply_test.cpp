// Applying the simple formula model to the data model: the formula groups
// it builds, the selling prices of chosen cells through GetPreis against
// hand-computed values (both formula files), a second run, the designations
// it adds or replaces.
#include "pricing/formel_simple.h"

#include "base/exceptions.h"
#include "model/coatings/coating_list.h"
#include "model/core/model_services.h"
#include "model/lenses/lens_list.h"
#include "model/prices/price_designations.h"
#include "pricing/formula_assignment.h"
#include "pricing/formula_calc.h"
#include "pricing/formula_groups.h"
#include "formula_tool_document.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Short descriptions of groups built from formeln.cft. The first is the group split at 100. The
// second is the group assigned to GL2. The third is the group assigned to UV1. They are checked in
// the group order and through the assignments below.
const QString kSplitId = u"0123456789ABCDEF0123456789ABCDEF"_s;
const QString kLokalId = u"11112222333344445555666677778888"_s;
const QString kProzentId = u"9F9F9F9F9F9F9F9F9F9F9F9F9F9F9F9F"_s;

// One price check: a label for failures, the cell, the result GetPreis must return and the price
// it must leave behind.
struct Expected {
    const char* What;
    PriceCellView* Cell;
    TvynxGetPreisResultEnum Result;
    double Price;
};

// Each check starts from -1, so a cell that never writes its output fails unless -1 was expected.
// The error case writes 0. Prices match within 1e-9.
void ExpectPrices(std::initializer_list<Expected> aCases)
{
    for (const Expected& c : aCases) {
        double price = -1;
        EXPECT_EQ(int(c.Cell->GetPreis(price, true)), int(c.Result)) << c.What;
        EXPECT_NEAR(price, c.Price, 1e-9) << c.What;
    }
}

// Each test gets a fresh document and a simple formula model made from it. fModel is declared
// after fDoc, so the document exists when NewModel runs in the member initializers.
class FormelSimpleApplyTest : public ::testing::Test {
protected:
    const PriceDesignationIds& Ids() const { return fDoc.Model.Ids; }
    Tvyn6DataPreisbezeichnungsliste& Designations() { return *fDoc.Root.Preisbezeichnungsliste(); }
    Tvyn6DataFormelGruppeListe& Groups() { return *fDoc.Root.FormelListe(); }

    // A lens cell of a designation; with a purchase price the list price is set too.
    Tvyn6DataGlasPreis* LensCell(Tvyn6DataGlas& aLens, int aSph, int aCyl, const Tvyn6Durchmesser& aDm, int aDesignation,
                           double aListenEk = -1)
    {
        // The purchase price goes into the ListenEk cell with the same lens, sphere, cylinder and
        // diameter. Formula groups with ListenEk as source read it from there. A negative
        // aListenEk leaves that cell untouched.
        if (aListenEk >= 0)
            FormulaToolDocument::Cell(aLens, aSph, aCyl, aDm, Ids().ListenEk)->SetPreis(aListenEk);
        return FormulaToolDocument::Cell(aLens, aSph, aCyl, aDm, aDesignation);
    }
    Tvyn6DataBeschichtungspreis* CoatingCell(Tvyn6DataBeschichtung& aCoating, int aDesignation, double aListenEk = -1)
    {
        if (aListenEk >= 0)
            FormulaToolDocument::Cell(aCoating, emKunststoff, Ids().ListenEk)->SetPreis(aListenEk);
        return FormulaToolDocument::Cell(aCoating, emKunststoff, aDesignation);
    }

    // The group list as XML without object ids and edit dates.
    QString GroupsXml()
    {
        QString xml = QString::fromLatin1(Groups().XmlBytes());
        // The backreference makes each closing tag match its opening OID or ED tag. Two runs that
        // differ only in object ids and edit dates then give equal text.
        xml.remove(QRegularExpression(u"<(OID|ED)>[^<]*</\\1>"_s));
        return xml;
    }

    FormulaToolDocument fDoc;
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
};

} // namespace

TEST_F(FormelSimpleApplyTest, FormulaFileGivesTheHandComputedSellingPrices)
{
    fModel->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln.cft"_s));
    const Tvyn6Durchmesser dm65 = CalculationModel::Dm65();
    const Tvyn6Durchmesser dm70E = CalculationModel::Dm70E();
    const int vk = Ids().KalkVk;
    // Purchase prices first, so the fixed prices land in existing cells too.
    Tvyn6DataGlasPreis* gl1Fix = LensCell(fDoc.Gl1, 2, 0, dm65, vk, 80);
    Tvyn6DataGlasPreis* gl1Upper = LensCell(fDoc.Gl1, 4, 4, dm65, vk, 160);
    Tvyn6DataGlasPreis* gl1Lower = LensCell(fDoc.Gl1, 0, 0, dm65, vk, 50);
    // 99.995 lies just under the split at 100, so it still takes the lower band. (99.995 x 2 + 10)
    // x 1.19 = 249.888, rounded to 0.10 gives 249.9, plus 1 gives 250.9.
    Tvyn6DataGlasPreis* gl1Edge = LensCell(fDoc.Gl1, 2, 2, dm65, vk, 99.995);
    // A lens at purchase price 0 gives prError with price 0. A coating at 0 is priced 0 with prOK
    // further down.
    Tvyn6DataGlasPreis* gl1Zero = LensCell(fDoc.Gl1, 0, 4, dm65, vk, 0);
    Tvyn6DataGlasPreis* gl2 = LensCell(fDoc.Gl2, 2, 0, dm65, vk, 40);
    Tvyn6DataGlasPreis* gl3 = LensCell(fDoc.Gl3, 2, 0, dm65, vk, 12000);
    Tvyn6DataGlasPreis* gl1Bonus = LensCell(fDoc.Gl1, 4, 4, dm65, Ids().BonusEk);
    Tvyn6DataBeschichtungspreis* ar1 = CoatingCell(fDoc.Ar1, vk, 30);
    Tvyn6DataBeschichtungspreis* uv1 = CoatingCell(fDoc.Uv1, vk, 50);
    Tvyn6DataBeschichtungspreis* hc1 = CoatingCell(fDoc.Hc1, vk, 20);
    Tvyn6DataBeschichtungspreis* hc1Zero = CoatingCell(fDoc.Hc1, Ids().BonusEk);

    // With false, no own designations are made, so the results land in the existing KalkVk cells.
    // The run with true is checked in a later test.
    fModel->CopyToVyn6Dataobject(false);

    // Rounding to 0.10, then 1 added; VAT 19 %; bonus 10 %.
    ExpectPrices({
        {"fixed price", gl1Fix, prOK, 99.5},
        {"fixed price, elliptic diameter", fDoc.FindCell(fDoc.Gl1, 4, 2, dm70E, vk), prOK, 120},
        {"upper band: (160 x 1.5 + 20) x 1.19", gl1Upper, prOK, 310.4},
        {"lower band: (50 x 2 + 10) x 1.19", gl1Lower, prOK, 131.9},
        {"just below the threshold: (99.995 x 2 + 10) x 1.19", gl1Edge, prOK, 250.9},
        {"no purchase price", gl1Zero, prError, 0},
        {"local formula: 40 x 2 + 10", gl2, prOK, 91},
        {"standard formula above 9999: 12000 x 2.5 + 5", gl3, prOK, 30006},
        {"bonus purchase price: 160 - 10 %", gl1Bonus, prOK, 144},
        {"fixed coating price", ar1, prOK, 25},
        {"coating formula in percent: 50 + 80 %", uv1, prOK, 91},
        {"standard coating formula: 20 x 1.8 + 3", hc1, prOK, 40},
    });
    // A coating without purchase price costs nothing.
    CoatingCell(fDoc.Hc1, Ids().ListenEk)->SetPreis(0);
    // With its ListenEk at 0, both the KalkVk and the BonusEk cell of the coating give 0 with
    // prOK. This matches the first coating range, which prices 0 as 0.
    ExpectPrices({{"coating without purchase price", CoatingCell(fDoc.Hc1, vk), prOK, 0},
                  {"its bonus price", hc1Zero, prOK, 0}});

    // The EvynBasispreis cell of the lens bought at 160 has no hand-computed value. It is only
    // checked to come out above that purchase price.
    double basis = 0;
    EXPECT_EQ(int(LensCell(fDoc.Gl1, 4, 4, dm65, Designations().PreisbezeichnungIdByPreisFeldtyp(pftEvynBasispreis))
                      ->GetPreis(basis, true)),
              int(prOK));
    EXPECT_GT(basis, 160);
    EXPECT_TRUE(fDoc.Gl3.GlasDeaktiviert);
    EXPECT_FALSE(fDoc.Gl1.GlasDeaktiviert);
    // The document's cost-based settings are the model's.
    EXPECT_DOUBLE_EQ(fDoc.Root.FormelHkkbSimple()->HkkbSimple().MaterialGemeinkosten(), 40.3);
}

TEST_F(FormelSimpleApplyTest, SwissFileGivesTheHandComputedSellingPrices)
{
    auto model = fDoc.NewModel(true);
    model->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln_ch.cft"_s));
    const Tvyn6Durchmesser dm65 = CalculationModel::Dm65();
    const int vk = Ids().KalkVk;
    Tvyn6DataGlasPreis* gl1 = LensCell(fDoc.Gl1, 4, 4, dm65, vk, 100);
    Tvyn6DataGlasPreis* gl2 = LensCell(fDoc.Gl2, 4, 4, dm65, vk, 100);
    Tvyn6DataBeschichtungspreis* hc1 = CoatingCell(fDoc.Hc1, vk, 20);

    // The result is checked right after this one run, against the cells filled above.
    model->CopyToVyn6Dataobject(false);

    const int basis = Designations().PreisbezeichnungIdByPreisFeldtyp(pftEvynBasispreis);
    // Swiss rounding to 0.10, VAT 7.7 %, no surcharges. The Swiss base price
    // (risk 5 %, index 2.2, bonus 10 %, card commission 2 %, 120 per hour,
    // 15 + 10 minutes single vision, 30 + 20 multifocal, plus 5):
    // material (100 x 0.05 + 90 x 2.2) x 1.02 x 1.077 = 223.00362,
    // single vision 32.9562 + 23.06934, multifocal 65.9124 + 46.13868.
    ExpectPrices({
        {"the later formula of the id: (100 x 3 + 12) x 1.077", gl1, prOK, 336.0},
        {"standard lens formula: 100 x 2 x 1.077", gl2, prOK, 215.4},
        {"standard coating formula: 20 x 2 + 4", hc1, prOK, 44},
        {"bonus purchase price", fDoc.Cell(fDoc.Gl1, 4, 4, dm65, Ids().BonusEk), prOK, 90},
        {"Swiss base price, single vision", fDoc.Cell(fDoc.Gl1, 4, 4, dm65, basis), prOK, 284.0},
        {"Swiss base price, multifocal", fDoc.Cell(fDoc.Gl2, 4, 4, dm65, basis), prOK, 340.1},
    });
    // The model's Swiss cost-based settings are copied into the document's FormelHkkbSimple
    // object.
    EXPECT_DOUBLE_EQ(fDoc.Root.FormelHkkbSimple()->HkkbSimpleCh().PSK(), 120);
}

TEST_F(FormelSimpleApplyTest, GroupsOfTheFormulasAndTheirRanges)
{
    fModel->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln.cft"_s));
    fModel->CopyToVyn6Dataobject(false);

    QStringList order;
    for (int i = 0; i < Groups().Count(); ++i)
        order.append(Groups().Items(i)->Kurzbeschreibung());
    // The group indices used below (1, 3, 4 and 5) depend on this order, so a change in order
    // fails here first.
    EXPECT_EQ(order, (QStringList{u"BonusEK"_s, u"EvynBasispreis"_s, StandardformelIdGlas(), kSplitId,
                                  u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s, kLokalId, StandardformelIdBeschichtung(),
                                  kProzentId}));
    // Index 1 is the EvynBasispreis group, and it computes with the fgktHkkbSimpleMaterialHwl
    // kind.
    EXPECT_EQ(Groups().Items(1)->FormelgruppeKalkulationstyp(), fgktHkkbSimpleMaterialHwl);
    // The group of kLokalId reads ListenEk as its source price, while the group before it reads
    // BonusEk.
    EXPECT_EQ(Groups().Items(5)->QuellePreisBezeichnungsID(), Ids().ListenEk);
    EXPECT_EQ(Groups().Items(4)->QuellePreisBezeichnungsID(), Ids().BonusEk);

    // Split at 100: every price below 100 has a range, 100 is the upper band,
    // and the upper band has no practical end.
    const Tvyn6DataFormelBereichListe& split = *Groups().FormelgruppeObjectByKurzbeschreibung(kSplitId)->FormelCalcListe();
    ASSERT_EQ(split.Count(), 2);
    EXPECT_DOUBLE_EQ(split.Items(0)->QuellePreisVon(), 0);
    // The lower range ends above 99.9999 but below 100. That is why 99.995 in the first test still
    // takes the lower band.
    EXPECT_LT(split.Items(0)->QuellePreisBis(), 100);
    EXPECT_GT(split.Items(0)->QuellePreisBis(), 99.9999);
    EXPECT_DOUBLE_EQ(split.Items(1)->QuellePreisVon(), 100);
    // An upper limit of 1e8 or more serves as the open end of the top band.
    EXPECT_GE(split.Items(1)->QuellePreisBis(), 1e8);
    EXPECT_EQ(split.Items(1)->Formel()->Runden(), fru010);
    // The upper band rounds to 0.10, and its formula holds the VAT factor 1.19 in slot 3.
    EXPECT_DOUBLE_EQ(split.Items(1)->Formel()->Wert(3), 1.19);

    // Coating groups price 0 as 0 and start above it.
    const Tvyn6DataFormelBereichListe& coating =
        *Groups().FormelgruppeObjectByKurzbeschreibung(StandardformelIdBeschichtung())->FormelCalcListe();
    ASSERT_EQ(coating.Count(), 2);
    // The first coating range ends at 0 and computes 0 for 0. The second starts at 0.01, so any
    // positive purchase price gets the real formula.
    EXPECT_DOUBLE_EQ(coating.Items(0)->QuellePreisBis(), 0);
    EXPECT_DOUBLE_EQ(coating.Items(0)->Formel()->calculate(0), 0);
    EXPECT_DOUBLE_EQ(coating.Items(1)->QuellePreisVon(), 0.01);

    // Lenses and coatings are priced through their assignments only.
    const int vk = Ids().KalkVk;
    // The assignment lookup for KalkVk and emegal names the group that prices each lens or
    // coating.
    EXPECT_EQ(fDoc.Gl1.FormelZuweisung()->FormelObjectFromPreisId(vk, emegal)->Kurzbeschreibung(), kSplitId);
    EXPECT_EQ(fDoc.Gl2.FormelZuweisung()->FormelObjectFromPreisId(vk, emegal)->Kurzbeschreibung(), kLokalId);
    EXPECT_EQ(fDoc.Uv1.FormelZuweisung()->FormelObjectFromPreisId(vk, emegal)->Kurzbeschreibung(), kProzentId);
    EXPECT_EQ(Groups().Items(3)->AutoZuweisungPreisID(), 0);
}

TEST_F(FormelSimpleApplyTest, ASecondRunGivesTheSameModel)
{
    fModel->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln.cft"_s));
    const Tvyn6Durchmesser dm65 = CalculationModel::Dm65();
    fModel->CopyToVyn6Dataobject(false);
    // Snapshot after the first run: the group XML without ids and dates, the designation count,
    // GL1's cell count and GL1's assignments. The second run must leave all four as they were.
    const QString groups = GroupsXml();
    const int designations = Designations().Count();
    const int gl1Cells = fDoc.CellCount(fDoc.Gl1);
    const QStringList assignments = fDoc.Gl1.FormelZuweisung()->Zuweisungsliste();

    fModel->CopyToVyn6Dataobject(false);
    EXPECT_EQ(GroupsXml(), groups);
    EXPECT_EQ(Designations().Count(), designations);
    EXPECT_EQ(fDoc.CellCount(fDoc.Gl1), gl1Cells);
    EXPECT_EQ(fDoc.Gl1.FormelZuweisung()->Zuweisungsliste(), assignments);
    // GL1 keeps exactly one assignment, so a repeated run does not append a duplicate.
    EXPECT_EQ(assignments.size(), 1);

    // A fixed price the model no longer holds goes back to the formula.
    Tvyn6DataGlasPreis* fixed = fDoc.Cell(fDoc.Gl1, 2, 0, dm65, Ids().KalkVk);
    // This cell holds a fixed price from the formula file, so its source is local. Once
    // SetFormelTyp turns that position into ftFormel, the next run sets the source back to the
    // global formula.
    EXPECT_EQ(fixed->Preisquelle(), pqtLokalerPreis);
    fModel->GlasFormelEingeschaftenliste()->SetFormelTyp(u"GL1"_s, dm65, 2, 0, ftFormel);
    fModel->CopyToVyn6Dataobject(false);
    EXPECT_EQ(fixed->Preisquelle(), pqtGlobaleFormel);
}

TEST_F(FormelSimpleApplyTest, MissingDesignationsAreAddedAndPricesLandThere)
{
    // With the KalkVk and BonusEk designations gone, the run must create what is missing.
    // Afterwards each of the four field types carries the name listed below.
    Designations().Remove(Designations().PreisbezeichnungObjectById(Ids().KalkVk));
    Designations().Remove(Designations().PreisbezeichnungObjectById(Ids().BonusEk));
    fModel->CopyToVyn6Dataobject(false);
    struct Case {
        Tvyn6PreisFeldTyp Typ;
        QString Name;
    };
    for (const Case& c : {Case{pftKalkVK, u"VkKalk"_s}, Case{pftBonusEk, u"BonusEK"_s},
                          Case{pftImportierterVK, u"VKImp"_s}, Case{pftEvynBasispreis, u"EvynBasispreis"_s}})
        EXPECT_EQ(Designations().PreisbezeichnungNameFromPreisFeldtyp(c.Typ), c.Name) << c.Typ;

    // The recreated KalkVk designation may have a different id from Ids().KalkVk, so it is found
    // by field type. A purchase price of 10 with a unit factor gives 10.
    const int target = Designations().PreisbezeichnungIdByPreisFeldtyp(pftKalkVK);
    fDoc.Cell(fDoc.Hc1, emKunststoff, Ids().ListenEk)->SetPreis(10);
    ExpectPrices({{"standard coating formula, unit factor", fDoc.Cell(fDoc.Hc1, emKunststoff, target), prOK, 10}});
}

TEST_F(FormelSimpleApplyTest, OwnDesignationsForASecondCalculationReplaceTheOldOnesWithTheirCells)
{
    const Tvyn6Durchmesser dm65 = CalculationModel::Dm65();
    // This old KalkVk price must disappear together with its designation once the run uses its own
    // designations.
    Tvyn6DataGlasPreis* oldVk = fDoc.Cell(fDoc.Gl1, 2, 0, dm65, Ids().KalkVk);
    oldVk->SetPreis(70);
    ASSERT_NE(fDoc.FindCell(fDoc.Gl1, 2, 0, dm65, Ids().KalkVk), nullptr);
    // A fixed selling price of 88 for GL1, dm65, sphere 2 and cylinder 0. It is expected later in
    // the cell of the new VK designation.
    fModel->GlasFormelEingeschaftenliste()->SetVK(u"GL1"_s, dm65, 2, 0, 88);
    fDoc.Cell(fDoc.Gl1, 2, 0, dm65, Ids().ListenEk)->SetPreis(100);

    // With true, the run replaces the KalkVk designation and its cells with its own EK and VK
    // designations, found by name below.
    fModel->CopyToVyn6Dataobject(true);

    EXPECT_EQ(Designations().PreisbezeichnungIdByPreisFeldtyp(pftKalkVK), 0);
    EXPECT_EQ(fDoc.FindCell(fDoc.Gl1, 2, 0, dm65, Ids().KalkVk), nullptr);
    const int ek = Designations().PreisbezeichnungIdByName(u"Korvane3 Ek"_s);
    const int vk = Designations().PreisbezeichnungIdByName(u"Korvane3 VK"_s);
    ASSERT_GT(ek, 0);
    ASSERT_GT(vk, 0);
    // The own VK designation has field type pftSonstigVk, not pftKalkVK. That is why the lookup by
    // pftKalkVK above gives 0.
    EXPECT_EQ(Designations().PreisbezeichnungPreisFeldtypById(vk), pftSonstigVk);
    // After this run, index 2 holds the bonus group under its own short description.
    EXPECT_EQ(Groups().Items(2)->Kurzbeschreibung(), u"Bonus EK KV3"_s);
    ExpectPrices({
        {"fixed price in the own designation", fDoc.FindCell(fDoc.Gl1, 2, 0, dm65, vk), prOK, 88},
        {"second purchase price = bonus purchase price", fDoc.Cell(fDoc.Gl1, 2, 0, dm65, ek), prOK, 100},
    });

    // A second run with true finds its own designations by name and reuses them. The count and the
    // VK id stay the same.
    const int designations = Designations().Count();
    fModel->CopyToVyn6Dataobject(true);
    EXPECT_EQ(Designations().Count(), designations);
    EXPECT_EQ(Designations().PreisbezeichnungIdByName(u"Korvane3 VK"_s), vk);
}

TEST_F(FormelSimpleApplyTest, WithoutDataModelNothingIsApplied)
{
    auto lonely = TVyn6FormelSimple::Create();
    // A model made by Create rather than by the document has no data model, so copying throws
    // EkvException.
    EXPECT_THROW(lonely->CopyToVyn6Dataobject(false), EkvException);
}

namespace {

// The root's lookup answering code by code only: the lenses and coatings of
// all codes come from one lookup per code.
class CodeByCodeLookup : public PricingLookupServices {
public:
    // Only the two per-code lookups are forwarded. LensesOfAllCodes and CoatingsOfAllCodes are
    // left to PricingLookupServices, so they are answered one code at a time.
    explicit CodeByCodeLookup(Tvyn6Dataobject* aRoot) : fRoot(aRoot) {}
    LensPricingView* GlasByEdvCode(const QString& aEdvCode) const override { return fRoot.GlasByEdvCode(aEdvCode); }
    CoatingPricingView* BeschichtungByEdvCode(const QString& aEdvCode) const override
    {
        return fRoot.BeschichtungByEdvCode(aEdvCode);
    }

private:
    // Held by value and built from the root pointer, so it lives exactly as long as the wrapper.
    PricingLookupOfRoot fRoot;
};

// One case: a label plus the extra lens and coating codes to add, in order.
struct SharedCodes {
    const char* What;
    QStringList Lenses;
    QStringList Coatings;
};

// The coatings' XML without their GUIDs (new ones in each document).
QString WithoutGuids(const QByteArray& aXml)
{
    // Each document makes new GUIDs, so those elements are removed with their text. Everything
    // else must still match exactly.
    return QString::fromUtf8(aXml).remove(QRegularExpression(u"<GUID>[^<]*</GUID>"_s));
}

// The document with more lenses and coatings of the given codes, in order.
void AddCodes(FormulaToolDocument& aDoc, const SharedCodes& aCase)
{
    // The names carry the index, so added lenses and coatings stay distinct even when their codes
    // repeat.
    for (int i = 0; i < aCase.Lenses.size(); ++i)
        aDoc.Build.AddCalculationLens(aCase.Lenses[i], u"Glas "_s + QString::number(i));
    for (int i = 0; i < aCase.Coatings.size(); ++i)
        aDoc.Build.AddCoating(aCase.Coatings[i], u"Schicht "_s + QString::number(i));
}

} // namespace

// Shared and blank-padded codes: a code several lenses share gives the
// first of them each time (a local formula's group is added for each), a
// padded code only finds a lens with the code itself.
TEST(FormelSimpleApplySharedCodesTest, GiveTheModelThatALookupPerCodeGives)
{
    // The cases cover other letter case, padded codes before and after the plain one, empty and
    // blank codes, and codes with non-ASCII letters.
    const SharedCodes cases[] = {
        {"no more", {}, {}},
        {"the same code in another case", {u"gl2"_s, u"Gl1"_s}, {u"uv1"_s, u"Ar1"_s}},
        {"padded codes of existing ones", {u"GL2 "_s, u" GL1"_s, u"GL3\t"_s}, {u"AR1 "_s, u"UV1  "_s}},
        {"a padded code before its own", {u"NEU "_s, u"neu"_s, u"NEU"_s}, {u"ZZ "_s, u"zz"_s}},
        {"padded codes alone, empty and blank codes", {u"SOLO "_s, u""_s, u"  "_s}, {u"EINZEL "_s, u""_s, u" "_s}},
        {"coatings in other letters", {}, {u"Ölschicht"_s, u"ÖLSCHICHT"_s, u"ölschicht "_s}},
    };
    for (const SharedCodes& c : cases) {
        SCOPED_TRACE(c.What);
        // Two documents built alike. One keeps its own pricing lookup and the other gets the
        // code-by-code wrapper, so only the lookup differs between them.
        FormulaToolDocument ours;
        FormulaToolDocument byCode;
        AddCodes(ours, c);
        AddCodes(byCode, c);
        byCode.Root.Services().Pricing = std::make_unique<CodeByCodeLookup>(&byCode.Root);

        // The same lenses and coatings, in the same order.
        const PricingLookupServices& lookup = *ours.Root.Services().Pricing;
        // Binding the temporary wrapper to a const reference keeps it alive to the end of the loop
        // body. Both lookups then list the same document's lenses and coatings for comparison.
        const PricingLookupServices& perCode = CodeByCodeLookup(&ours.Root);
        EXPECT_EQ(lookup.LensesOfAllCodes(*ours.Root.Services().Lenses),
                  perCode.LensesOfAllCodes(*ours.Root.Services().Lenses));
        EXPECT_EQ(lookup.CoatingsOfAllCodes(*ours.Root.Services().Coatings),
                  perCode.CoatingsOfAllCodes(*ours.Root.Services().Coatings));

        // The same model, byte for byte, after the formulas are applied.
        for (FormulaToolDocument* doc : {&ours, &byCode}) {
            auto model = doc->NewModel();
            model->LoadFromFile(FormulaToolDocument::FixturePath(u"formeln.cft"_s));
            model->CopyToVyn6Dataobject(false);
        }
        // The formula groups and lenses must match byte for byte. The coatings must match once
        // their GUIDs are removed.
        EXPECT_EQ(ours.Root.FormelListe()->XmlBytes(), byCode.Root.FormelListe()->XmlBytes());
        EXPECT_EQ(ours.Root.Glasliste()->XmlBytes(), byCode.Root.Glasliste()->XmlBytes());
        EXPECT_EQ(WithoutGuids(ours.Root.Beschichtungsliste()->XmlBytes()),
                  WithoutGuids(byCode.Root.Beschichtungsliste()->XmlBytes()));
    }
}
