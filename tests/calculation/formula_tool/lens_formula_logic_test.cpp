// The lens side of the formula tool without widgets: which lenses each page
// lists, moving lenses between formulas, individual formulas, availability,
// deleting and raising formulas, and the UVP and 1:1 set-ups.
#include "calculation/formula_tool/lens_formula_logic.h"

#include "base/conversions.h"
#include "pricing/formel_simple.h"
#include "pricing/formula_tool_document.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture for the lens-side formula logic: each test gets a fresh model holding the standard
// formula plus "Eco". All date checks are measured against the fixed fToday.
class LensFormulaLogic : public ::testing::Test {
protected:
    // Eco is added before any test runs, so a tab, move or delete can always name it. After Eco is
    // deleted the formula count drops to 1, so the fresh model brings only the standard formula.
    void SetUp() override { fModel->GlasFormeln()->AddVyn6FormelSimpleMulKonst(fEco, u"Eco"_s, false); }

    // Returns the per-lens settings entry for a code, or null when the lens has none. Several
    // tests use the null to prove that a refused call created nothing.
    TVyn6FormelSimpleGlasformelEingeschaften* Settings(const QString& aCode)
    {
        return fModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(aCode);
    }

    FormulaToolDocument fDoc;
    // Declared after fDoc because members are built in declaration order, and NewModel needs the
    // document to exist already.
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
    const TDateTime fToday = EncodeDate(2026, 12, 14);
    // Written in upper case; tests also pass it lowered, which shows formula ids are matched
    // without regard to case.
    const QString fEco = u"0123456789ABCDEF0123456789ABCDEF"_s;
};

} // namespace

TEST_F(LensFormulaLogic, AllLensesListDeliverableLensesOfTheFourMaterialsMatchingTheFilter)
{
    // GL4 is of no known material; GL5's delivery ended.
    fDoc.SetMaterial(*fDoc.Build.AddCalculationLens(u"GL4"_s, u"Ohne Material"_s), emegal);
    // GL5's delivery ended ten days ago, so it must be missing from every case, even the
    // unfiltered one.
    fDoc.Build.AddCalculationLens(u"GL5"_s, u"Ausgelaufen"_s)->LieferbarBis = fToday - 10;
    // Gl2 starts 30 days back, inside the 90-day window. Gl3 (next line) starts exactly on the
    // limit checked at the end of the test, so it tests the boundary.
    fDoc.Gl2.LieferbarAb = fToday - 30;
    fDoc.Gl3.LieferbarAb = fToday - 90;
    const TDateTime lLimit = NeueGlaeserLimit(fToday);
    struct Case {
        const char* What;
        QString Filter;
        TDateTime LieferbarAb;
        QStringList Expected;
    };
    const Case lCases[] = {
        {"every deliverable lens, list order", QString(), 0, {u"GL1"_s, u"GL2"_s, u"GL3"_s}},
        {"code in another case", u"gl2"_s, 0, {u"GL2"_s}},
        {"long designation in another case", u"EINSTÄRKEN"_s, 0, {u"GL1"_s, u"GL3"_s}},
        {"nothing matches", u"zz"_s, 0, {}},
        {"new lenses: deliverable after the limit only, the limit itself is not new", QString(), lLimit,
         {u"GL2"_s}},
    };
    // A LieferbarAb of 0 gives the full deliverable list in the first four cases. Only the last
    // case passes the limit as the fourth argument.
    for (const Case& c : lCases)
        EXPECT_EQ(DeliverableLensCodes(&fDoc.Root, c.Filter, fToday, c.LieferbarAb), c.Expected) << c.What;
    // A null root yields an empty list. The three-argument call also shows the date-limit
    // parameter has a default.
    EXPECT_TRUE(DeliverableLensCodes(nullptr, QString(), fToday).isEmpty());
    // The limit is ninety days before today, exactly Gl3's start. Case five therefore proves that
    // a lens deliverable from the limit day counts as old.
    EXPECT_DOUBLE_EQ(lLimit, fToday - 90);
}

TEST_F(LensFormulaLogic, MovingMarkedLensesBetweenFormulas)
{
    struct Case {
        const char* What;
        QString Target;
        bool Changed;
        QStringList OnStandard, OnEco;
        QStringList Individual;
    };
    const Case lCases[] = {
        {"to a named formula", u"Eco"_s, true, {u"GL3"_s}, {u"GL1"_s, u"GL2"_s}, {}},
        {"to the individual formula, in any case", u"INDIVIDUELLE FORMEL"_s, true, {u"GL3"_s}, {},
         {u"GL1"_s, u"GL2"_s}},
        {"to the standard formula by its name", u"Standardformel Glas"_s, false,
         {u"GL1"_s, u"GL2"_s, u"GL3"_s}, {}, {}},
        {"a name no formula has is refused", u"Gibt es nicht"_s, false, {u"GL1"_s, u"GL2"_s, u"GL3"_s}, {}, {}},
    };
    for (const Case& c : lCases) {
        // Clearing the settings list puts every lens back on the standard formula, so each case
        // starts from the same state.
        fModel->GlasFormelEingeschaftenliste()->Clear();
        // "gl2" in lower case still moves GL2. The returned flag means "something changed", which
        // is why a move onto the formula the lenses already use returns false.
        EXPECT_EQ(MoveLensesToFormula(*fModel, {u"GL1"_s, u"gl2"_s}, c.Target), c.Changed) << c.What;
        EXPECT_EQ(FormulaLensCodes(*fModel, StandardformelIdGlas(), QString()), c.OnStandard) << c.What;
        // Eco's page is looked up by the lowered id.
        EXPECT_EQ(FormulaLensCodes(*fModel, fEco.toLower(), QString()), c.OnEco) << c.What;
        // The individual list needs the document root and the day as well, because it filters by
        // deliverability like the all-lenses list.
        EXPECT_EQ(IndividualFormulaLensCodes(*fModel, &fDoc.Root, QString(), fToday), c.Individual) << c.What;
    }
    // Back from the individual formula to a named one switches the local formula off.
    EXPECT_TRUE(MoveLensesToFormula(*fModel, {u"GL1"_s}, u"Individuelle Formel"_s));
    EXPECT_TRUE(MoveLensesToFormula(*fModel, {u"GL1"_s}, u"Eco"_s));
    // The settings entry stays but its local-formula flag is off. The lens therefore reports the
    // formula named in its entry again.
    EXPECT_FALSE(Settings(u"GL1"_s)->LokaleFormelAktiv());
    EXPECT_EQ(LensFormelname(*fModel, u"GL1"_s), u"Eco"_s);
}

TEST_F(LensFormulaLogic, ChoosingAnotherFormulaNeverStoresAnEmptyId)
{
    // The individual-formula entry and unknown names have no id: nothing is made.
    for (const QString& lName : {u"Individuelle Formel"_s, u"Unbekannt"_s, QString()}) {
        // All three names fail and leave GL1 without a settings entry. A refused choice must not
        // create an entry with an empty formula id.
        EXPECT_FALSE(AssignLensFormula(*fModel, u"GL1"_s, lName)) << lName.toStdString();
        EXPECT_EQ(Settings(u"GL1"_s), nullptr) << lName.toStdString();
    }
    EXPECT_TRUE(AssignLensFormula(*fModel, u"GL1"_s, u"Eco"_s));
    EXPECT_EQ(Settings(u"GL1"_s)->FormelId(), fEco);
    // Assigning the formula the lens already has counts as no change and returns false.
    EXPECT_FALSE(AssignLensFormula(*fModel, u"GL1"_s, u"Eco"_s)) << "unchanged";
    // While the individual formula is on, the assigned formula stays.
    EXPECT_TRUE(SetLensIndividual(*fModel, u"GL1"_s, true));
    // Switching individual on twice: the second call changes nothing and returns false.
    EXPECT_FALSE(SetLensIndividual(*fModel, u"GL1"_s, true));
    EXPECT_FALSE(AssignLensFormula(*fModel, u"GL1"_s, u"Standardformel Glas"_s));
    EXPECT_EQ(Settings(u"GL1"_s)->FormelId(), fEco);
    // While the local formula is on, the reported name is the lower-case "individuelle Formel",
    // not the assigned Eco.
    EXPECT_EQ(LensFormelname(*fModel, u"GL1"_s), u"individuelle Formel"_s);
}

TEST_F(LensFormulaLogic, DeletingAFormulaLeavesItsLensesOnTheStandardFormula)
{
    MoveLensesToFormula(*fModel, {u"GL1"_s, u"GL2"_s}, u"Eco"_s);
    MoveLensesToFormula(*fModel, {u"GL2"_s}, u"Individuelle Formel"_s);
    // Gives GL2's own formula a value that lets the test check later that deletion kept it
    // untouched.
    Settings(u"GL2"_s)->LokaleFormel()->SetMultiplikator1(3.5);

    // The standard formula cannot be deleted even when its id is given in lower case.
    EXPECT_FALSE(DeleteLensFormula(*fModel, StandardformelIdGlas().toLower())) << "the standard formula stays";
    EXPECT_FALSE(DeleteLensFormula(*fModel, QString()));
    EXPECT_TRUE(DeleteLensFormula(*fModel, fEco.toLower()));
    // Eco is already gone, so the upper-case id finds nothing and the call returns false.
    EXPECT_FALSE(DeleteLensFormula(*fModel, fEco)) << "already gone";

    EXPECT_EQ(fModel->GlasFormeln()->FormelFromId(fEco), nullptr);
    EXPECT_EQ(fModel->GlasFormeln()->Count(), 1);
    // GL3 was never moved and GL1 fell back from Eco. GL2 is missing because its individual
    // formula is on.
    EXPECT_EQ(FormulaLensCodes(*fModel, StandardformelIdGlas(), QString()), (QStringList{u"GL1"_s, u"GL3"_s}));
    EXPECT_EQ(LensFormelname(*fModel, u"GL1"_s), u"Standardformel Glas"_s);
    // The lens on its individual formula keeps it, and falls back to the
    // standard formula when it is switched off.
    ASSERT_NE(Settings(u"GL2"_s), nullptr);
    EXPECT_TRUE(Settings(u"GL2"_s)->LokaleFormelAktiv());
    EXPECT_DOUBLE_EQ(Settings(u"GL2"_s)->LokaleFormel()->Multiplikator1(), 3.5);
    SetLensIndividual(*fModel, u"GL2"_s, false);
    EXPECT_EQ(LensFormelname(*fModel, u"GL2"_s), u"Standardformel Glas"_s);
}

TEST_F(LensFormulaLogic, RaisingAllFormulasAndAvailability)
{
    fModel->GlasFormeln()->FormelFromId(fEco)->SetKonstante1(10);
    // A raise of 0 percent changes nothing and reports false.
    EXPECT_FALSE(RaiseAllLensFormulas(*fModel, 0));
    EXPECT_TRUE(RaiseAllLensFormulas(*fModel, 10));
    // Both parts are scaled by 1.1: the multiplier 1 becomes 1.1, and the constant 10 becomes 11.
    EXPECT_DOUBLE_EQ(fModel->GlasFormeln()->FormelFromId(fEco)->Multiplikator1(), 1.1);
    EXPECT_DOUBLE_EQ(fModel->GlasFormeln()->FormelFromId(fEco)->Konstante1(), 11);

    EXPECT_TRUE(SetLensesAvailable(*fModel, {u"GL1"_s, u"GL3"_s}, false));
    // Codes match without case. The call returns false because GL1 is already unavailable.
    EXPECT_FALSE(SetLensesAvailable(*fModel, {u"gl1"_s}, false)) << "already unavailable";
    EXPECT_EQ(LensVerfuegbarText(*fModel, u"GL1"_s), u"Nicht verfügbar"_s);
    // GL1 comes back and GL2 was never off. Returning true shows that one changed lens is enough.
    EXPECT_TRUE(SetLensesAvailable(*fModel, {u"GL1"_s, u"GL2"_s}, true));
    EXPECT_EQ(LensVerfuegbarText(*fModel, u"GL1"_s), QString());
    EXPECT_TRUE(fModel->GetGlasIsDeaktiviert(u"GL3"_s));
    // An unavailable lens stays on its formula's page.
    EXPECT_TRUE(FormulaLensCodes(*fModel, StandardformelIdGlas(), QString()).contains(u"GL3"_s));
}

TEST_F(LensFormulaLogic, RowsCarryTypeSortOrderFormulaAndAvailability)
{
    MoveLensesToFormula(*fModel, {u"GL2"_s}, u"Eco"_s);
    fModel->SetGlasIsDeaktiviert(u"GL1"_s, true);
    // One row per requested code, in request order. The unknown "NONE" still gets a row, so row
    // indexes match the code list.
    const QList<LensListRow> lRows = BuildLensRows(*fModel, &fDoc.Root, {u"GL1"_s, u"GL2"_s, u"NONE"_s});
    ASSERT_EQ(lRows.size(), 3);
    EXPECT_EQ(lRows[0].Bezeichnung, u"Einstärkenglas 1.5"_s);
    EXPECT_EQ(lRows[0].Formelname, u"Standardformel Glas"_s);
    EXPECT_EQ(lRows[0].Verfuegbar, u"Nicht verfügbar"_s);
    EXPECT_EQ(lRows[1].Formelname, u"Eco"_s);
    EXPECT_FALSE(lRows[1].Gruppe.isEmpty());
    // The manufacturer sort order comes from the document's lens, not from the formula model.
    EXPECT_EQ(lRows[1].HerstellerSortierung, fDoc.Gl2.CustomSortOrderId());
    EXPECT_TRUE(lRows[2].Bezeichnung.isEmpty()) << "a code the data model lacks keeps an empty row";
}

TEST_F(LensFormulaLogic, UvpAndImportedSellingPriceSetUps)
{
    // Puts GL1 on its individual formula first, so the test can check that the UVP set-up leaves
    // such lenses alone.
    MoveLensesToFormula(*fModel, {u"GL1"_s}, u"Individuelle Formel"_s);
    TVyn6FormelSimpleMulKonst* lUvp = AssignAllLensesToUvp(*fModel);
    // A second call returns the same formula object instead of adding another UVP formula.
    EXPECT_EQ(AssignAllLensesToUvp(*fModel), lUvp) << "made once";
    EXPECT_EQ(lUvp->FormelId(), LensUvpFormelId());
    EXPECT_EQ(lUvp->FormelName(), u"UVP"_s);
    EXPECT_EQ(lUvp->PreisQuelle(), pftEmpfVk);
    EXPECT_DOUBLE_EQ(lUvp->Multiplikator1(), 1);
    EXPECT_EQ(FormulaLensCodes(*fModel, LensUvpFormelId(), QString()), (QStringList{u"GL2"_s, u"GL3"_s}))
        << "all but the individual one";

    // The 1:1 set-up changes the standard formula in place to the imported selling price.
    // Multiplier 1 and Konstante2 0 pass the price on unchanged.
    TVyn6FormelSimpleMulKonst* lStandard = AllLensesStandardImportedVk1To1(*fModel);
    ASSERT_NE(lStandard, nullptr);
    EXPECT_EQ(lStandard->PreisQuelle(), pftImportierterVK);
    EXPECT_DOUBLE_EQ(lStandard->Multiplikator1(), 1);
    EXPECT_DOUBLE_EQ(lStandard->Konstante2(), 0);
    // Every per-lens entry is dropped, including GL1's individual one, so all lenses fall onto the
    // standard formula.
    EXPECT_EQ(fModel->GlasFormelEingeschaftenliste()->Count(), 0);
}

TEST(LensFormulaIds, GuidTextsComparedWithoutCase)
{
    // The lower-case text equals the standard id, so ids compare without case.
    EXPECT_TRUE(SameFormelId(u"4ca0e473b925483b81d4b1602d5a7c58"_s, StandardformelIdGlas()));
    // Two empty ids never count as the same formula.
    EXPECT_FALSE(SameFormelId(QString(), QString()));
    EXPECT_TRUE(IsFormelId(NewGuidString()));
    // The same digits in braces with hyphens are not accepted as a formula id, although a freshly
    // made GUID string is.
    EXPECT_FALSE(IsFormelId(u"{4CA0E473-B925-483B-81D4-B1602D5A7C58}"_s));
    EXPECT_FALSE(IsFormelId(QString()));
}
