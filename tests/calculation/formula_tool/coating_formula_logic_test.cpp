// The coating side of the formula tool without widgets: the price grid of
// marked coatings, the selling price by price source, fixed prices per price
// key, moving, deleting and raising coating formulas.
#include "calculation/formula_tool/coating_formula_logic.h"

#include "base/exceptions.h"
#include "pricing/formel_simple.h"
#include "pricing/formula_tool_document.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Fixture with one document and its model, used to test the coating formula functions directly,
// with no widget involved; each test gets a fresh document.
class CoatingFormulaLogic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AR1: plastic 30 (imported 55, recommended 60); UV1: plastic 12; HC1
        // has no purchase price.
        FormulaToolDocument::Cell(fDoc.Ar1, emKunststoff, fDoc.Model.Ids.ListenEk)->SetPreis(30);
        // AR1 gets the recommended selling price 60, which the grid test reads back as EmpfVK.
        FormulaToolDocument::Cell(fDoc.Ar1, emKunststoff, fDoc.Model.Ids.EmpfVk)->SetPreis(60);
        FormulaToolDocument::Cell(fDoc.Uv1, emKunststoff, fDoc.Model.Ids.ListenEk)->SetPreis(12);
        // Adds a second formula, named Premium and with the fixed id fPremium, so that moving
        // coatings by name and deleting by id have a target other than the standard formula.
        fModel->BeschichtungsFormeln()->AddVyn6FormelSimpleMulKonst(fPremium, u"Premium"_s, false);
    }

    FormulaToolDocument fDoc;
    // Initialised after fDoc because members are built in declaration order, so the document
    // exists when NewModel runs.
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
    // Kept in upper case; the delete test passes the lower-case form to show that formula ids
    // match regardless of case.
    const QString fPremium = u"ABCDEF0123456789ABCDEF0123456789"_s;
};

} // namespace

TEST_F(CoatingFormulaLogic, GridListsThePriceKeysOfTheMarkedCoatingsWithoutMakingRows)
{
    // The document's XML is captured first so that the final check can prove that building the
    // grid wrote no price rows into it.
    const QByteArray lBefore = fDoc.Root.XmlBytes();
    // Judging by the expectations, the third argument controls the base-price column and the
    // fourth lets keys with no purchase price through: here HC1 is dropped, while in the second
    // call below it stays and the column is empty.
    const CoatingPriceGrid lGrid = BuildCoatingPriceGrid(*fModel, {u"UV1"_s, u"AR1"_s, u"HC1"_s}, true, false);
    ASSERT_EQ(lGrid.Rows.size(), 2) << "HC1 has no purchase price and is dropped";
    EXPECT_EQ(lGrid.Keys[0].RM2EdvCode, u"UV1"_s) << "in the order of the marked coatings";
    EXPECT_EQ(lGrid.Keys[1].RM2EdvCode, u"AR1"_s);
    // Row 1 is AR1 because rows follow the order of the marked codes, UV1 first; AR1's list
    // purchase price of 30 is formatted with two decimals.
    EXPECT_EQ(lGrid.Rows[1].EKStr, u"30.00"_s);
    EXPECT_DOUBLE_EQ(lGrid.Rows[1].EmpfVK, 60);
    EXPECT_DOUBLE_EQ(lGrid.Rows[1].ImportierterVK, 0);
    EXPECT_FALSE(lGrid.Rows[1].HkkbMatHwlVkCHStr.isEmpty());
    EXPECT_EQ(fDoc.Root.XmlBytes(), lBefore) << "browsing makes no price rows";

    const CoatingPriceGrid lAll = BuildCoatingPriceGrid(*fModel, {u"HC1"_s}, false, true);
    ASSERT_EQ(lAll.Rows.size(), 1);
    EXPECT_EQ(lAll.Rows[0].EKStr, u"0.00"_s);
    EXPECT_TRUE(lAll.Rows[0].HkkbMatHwlVkCHStr.isEmpty()) << "base-price column hidden";
    // No marked coatings give no rows, whatever the two switches are set to.
    EXPECT_TRUE(BuildCoatingPriceGrid(*fModel, {}, true, true).Rows.isEmpty());
}

TEST_F(CoatingFormulaLogic, SellingPriceFollowsThePriceSource)
{
    // A row built by hand, so the selling price depends only on its own fields and on the formula
    // passed in.
    FrameFormelBeschichtungspreisPBDataRec lRow;
    lRow.HkkbSimpleZuschlagDatarec.Ek = 30;
    lRow.HkkbSimpleZuschlagDatarec.EkBonus = 27;
    lRow.EmpfVK = 60;
    lRow.ImportierterVK = 50;
    TVyn6FormelSimpleMulKonst* lFormel = fModel->BeschichtungsFormeln()->FormelFromId(fPremium);
    // With multiplier 2 each price source doubles its field: list purchase price 30 gives 60,
    // bonus purchase price 27 gives 54, recommended 60 gives 120 and imported 50 gives 100.
    lFormel->SetMultiplikator1(2);
    struct Case {
        Tvyn6PreisFeldTyp Source;
        double Expected;
    };
    for (const Case& c : {Case{pftListenEk, 60}, Case{pftBonusEk, 54}, Case{pftEmpfVk, 120},
                          Case{pftImportierterVK, 100}}) {
        lFormel->SetPreisQuelle(c.Source);
        EXPECT_DOUBLE_EQ(CoatingRowMarktPreis(lRow, lFormel), c.Expected) << int(c.Source);
    }
    // Without a formula there is nothing to multiply, so the selling price is 0.
    EXPECT_DOUBLE_EQ(CoatingRowMarktPreis(lRow, nullptr), 0);
    lRow.MarktPreis = 60;
    // The expected margin 33.00 equals the selling price 60 less the bonus purchase price 27.
    SetCoatingRowPriceTexts(lRow);
    EXPECT_EQ(lRow.MargeStr, u"33.00"_s);

    // Graph scale: multiples of 50, at least 50.
    FrameFormelBeschichtungspreisPBDataRec lHigh;
    lHigh.MarktPreis = 120;
    // An empty list still gives the minimum scale of 50; 120 rounds up to the next multiple, 150,
    // and 150 stays because it already is one.
    EXPECT_DOUBLE_EQ(CoatingGrafikMaxPreis({}), 50);
    EXPECT_DOUBLE_EQ(CoatingGrafikMaxPreis({lHigh}), 150);
    lHigh.MarktPreis = 150;
    EXPECT_DOUBLE_EQ(CoatingGrafikMaxPreis({lHigh}), 150);
    // Widths below 30, including 0, are raised to 30, while 50 is kept.
    EXPECT_EQ(ClampedHeaderSizes({10, 50, 0}), (QList<int>{30, 50, 30}));
}

TEST_F(CoatingFormulaLogic, FixedPricesMovesDeleteAndRaise)
{
    const Tvyn6DataBeschichtungspreisKombinationen lKeys = CoatingPriceKeys(*fModel, {u"AR1"_s});
    ASSERT_FALSE(lKeys.isEmpty());
    // The value -1 shows whether a call that finds no fixed price writes to the out-parameter.
    double lVk = -1;
    EXPECT_FALSE(CoatingKeyFixpreis(*fModel, lKeys[0], lVk));
    // Saving with the flag set stores 44.5 as the key's fixed price; saving again with the flag
    // cleared removes it, even though the same amount is passed.
    EXPECT_TRUE(SaveCoatingKey(*fModel, lKeys[0], StandardformelIdBeschichtung(), true, 44.5));
    EXPECT_TRUE(CoatingKeyFixpreis(*fModel, lKeys[0], lVk));
    EXPECT_DOUBLE_EQ(lVk, 44.5);
    SaveCoatingKey(*fModel, lKeys[0], StandardformelIdBeschichtung(), false, 44.5);
    EXPECT_FALSE(CoatingKeyFixpreis(*fModel, lKeys[0], lVk));

    auto OnPremium = [&] {
        QStringList lCodes;
        for (const CoatingListEntry& e : FormulaCoatings(*fModel, fPremium, QString()))
            lCodes.append(e.EdvCode);
        return lCodes;
    };
    // Coatings are moved by formula name, so an unknown name moves nothing and returns false.
    EXPECT_FALSE(MoveCoatingsToFormula(*fModel, {u"AR1"_s}, u"Gibt es nicht"_s));
    EXPECT_TRUE(MoveCoatingsToFormula(*fModel, {u"AR1"_s, u"UV1"_s}, u"Premium"_s));
    EXPECT_EQ(OnPremium(), (QStringList{u"AR1"_s, u"UV1"_s}));
    // "uv" matches UV1 although the case differs, and leaves out AR1.
    EXPECT_EQ(FormulaCoatings(*fModel, fPremium, u"uv"_s).size(), 1) << "filter without case";

    // The standard formula cannot be deleted; deleting Premium by its lower-case id works and
    // returns its coatings to the standard formula.
    EXPECT_FALSE(DeleteCoatingFormula(*fModel, StandardformelIdBeschichtung()));
    EXPECT_TRUE(DeleteCoatingFormula(*fModel, fPremium.toLower()));
    EXPECT_TRUE(OnPremium().isEmpty());
    bool lStandardHasAr1 = false;
    for (const CoatingListEntry& e : FormulaCoatings(*fModel, StandardformelIdBeschichtung(), QString()))
        lStandardHasAr1 = lStandardHasAr1 || e.EdvCode == u"AR1"_s;
    EXPECT_TRUE(lStandardHasAr1);

    TVyn6FormelSimpleMulKonst* lStandard = fModel->BeschichtungsFormeln()->FormelFromId(StandardformelIdBeschichtung());
    lStandard->SetMultiplikator1(2);
    // Raising all formulas by 10 percent scales each multiplier: 2 × 1.1 = 2.2.
    EXPECT_TRUE(RaiseAllCoatingFormulas(*fModel, 10));
    EXPECT_DOUBLE_EQ(lStandard->Multiplikator1(), 2.2);

    TVyn6FormelSimpleMulKonst* lUvp = AssignAllCoatingsToUvp(*fModel);
    // A second call returns the same UVP formula instead of adding one, so the count is the
    // standard formula plus UVP (Premium was deleted above), and all three coatings end up on UVP.
    EXPECT_EQ(AssignAllCoatingsToUvp(*fModel), lUvp);
    EXPECT_EQ(fModel->BeschichtungsFormeln()->Count(), 2);
    EXPECT_EQ(FormulaCoatings(*fModel, CoatingUvpFormelId(), QString()).size(), 3);
}
