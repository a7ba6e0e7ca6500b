// The coating formula page: the grid follows the marked coatings, the slider
// and the "F" switches reach the model and are reported once, bulk fixed
// prices recalculate once per bracket, the header keeps its limits and is
// shared, and moving coatings reloads every page.
#include "calculation/formula_tool/coating_price_frame.h"

#include "base/controls/num_edit.h"
#include "base/exceptions.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "pricing/formel_simple.h"
#include "pricing/formula_tool_document.h"
#include "support/scripted_answerer.h"
#include "support/named_child.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Fixture with a standalone coating price page for the standard formula, with multiplier 2 and the
// purchase prices AR1 30 and UV1 12, plus counters for owner reports and load-all requests.
class CoatingPriceFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormulaToolDocument::Cell(fDoc.Ar1, emKunststoff, fDoc.Model.Ids.ListenEk)->SetPreis(30);
        FormulaToolDocument::Cell(fDoc.Uv1, emKunststoff, fDoc.Model.Ids.ListenEk)->SetPreis(12);
        fModel->BeschichtungsFormeln()->FormelFromId(StandardformelIdBeschichtung())->SetMultiplikator1(2);
        fModel->BeschichtungsFormeln()->AddVyn6FormelSimpleMulKonst(fPremium, u"Premium"_s, false);
        // The standard formula's multiplier is set before the page loads its slider, so the page
        // starts at 2.
        fFrame = MakePage(StandardformelIdBeschichtung());
    }

    // Builds a page for formula aId in a fixed order: data, model and id first, then the slider is
    // loaded and the list filled; the callbacks are attached last, so nothing done while building
    // the page reaches the counters.
    std::unique_ptr<TFrameFormelBeschichtungspreisPB> MakePage(const QString& aId)
    {
        auto lFrame = std::make_unique<TFrameFormelBeschichtungspreisPB>();
        lFrame->resize(1000, 500);
        lFrame->SetVyn6Data(&fDoc.Root);
        lFrame->SetVyn6FormelSimple(fModel.get());
        lFrame->SetFormelId(aId);
        lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
        lFrame->FillOptionsList();
        lFrame->SetOnFormelChange([this](QObject*) { ++fReported; });
        lFrame->SetLoadAll([this](QObject*) { ++fLoadAll; });
        return lFrame;
    }

    // Replaces the list's marks with the given codes, selecting whole rows; the grid rebuilds from
    // whatever is marked.
    void Mark(const QStringList& aCodes)
    {
        auto* lList = named<LensListView>(*fFrame, "ListOptions");
        lList->ClearMarks();
        for (const QString& lCode : aCodes)
            lList->selectionModel()->select(lList->Model()->index(lList->Model()->RowOfCode(lCode), 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Returns the codes that the page's coating list currently shows, in the order it shows them.
    QStringList ListedCodes(const TFrameFormelBeschichtungspreisPB& aFrame) const
    {
        QStringList lCodes;
        for (const LensListRow& lRow : named<LensListView>(aFrame, "ListOptions")->Model()->Rows())
            lCodes.append(lRow.EdvCode);
        return lCodes;
    }

    FormulaToolDocument fDoc;
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
    const QString fPremium = u"ABCDEF0123456789ABCDEF0123456789"_s;
    std::unique_ptr<TFrameFormelBeschichtungspreisPB> fFrame;
    int fReported = 0;
    int fLoadAll = 0;
};

} // namespace

TEST_F(CoatingPriceFrameTest, GridFollowsTheMarkedCoatings)
{
    EXPECT_EQ(ListedCodes(*fFrame), (QStringList{u"AR1"_s, u"HC1"_s, u"UV1"_s}));
    EXPECT_TRUE(fFrame->Rows().isEmpty());
    // The codes are marked in reverse order, but the keys come out in the list's order, AR1 first.
    Mark({u"UV1"_s, u"AR1"_s});
    ASSERT_EQ(fFrame->Rows().size(), 2);
    EXPECT_EQ(fFrame->Keys()[0].RM2EdvCode, u"AR1"_s) << "in the list's order";
    EXPECT_EQ(fFrame->Rows()[0].MarktPreisStr, u"60.00"_s) << "list EK 30 x 2";
    EXPECT_EQ(fFrame->Rows()[1].MarktPreisStr, u"24.00"_s);
    // The highest selling price, 60, rounds up to the next multiple of 50, giving the scale 100.
    EXPECT_DOUBLE_EQ(fFrame->GrafikMaxPreis(), 100);
    // The graph: the purchase price's red bar on top, the selling price's
    // green one below it, scaled to 100.
    const QImage lGrid = named<CoatingGridCanvas>(*fFrame, "PanelPaintboxParent")->grab().toImage();
    // Column 7's left edge is where the graph area starts; the bars are measured against the width
    // from there to the canvas edge.
    const int lGraph = fFrame->ColumnLeft(7);
    const int lWidth = named<CoatingGridCanvas>(*fFrame, "PanelPaintboxParent")->width() - lGraph;
    EXPECT_EQ(lGrid.pixelColor(lGraph + 1, 2), QColor(Qt::red));
    // Two pixels past 30 percent of the width the top bar has ended, so the red purchase-price bar
    // is scaled to 30 of 100.
    EXPECT_EQ(lGrid.pixelColor(lGraph + lWidth * 30 / 100 + 2, 2), QColor(Qt::white)) << "EK 30 of 100";
    // At 55 percent, which is inside 60 of 100, the lower bar is dark green.
    EXPECT_EQ(lGrid.pixelColor(lGraph + lWidth * 55 / 100, 14), QColor(Qt::darkGreen)) << "selling price 60";

    // HC1 has no purchase price, so it gets a row only while the zero-price box is ticked, and
    // unticking rebuilds the grid without it.
    named<QCheckBox>(*fFrame, "ChkEK0PreiseAnzeigen")->setChecked(true);
    Mark({u"HC1"_s});
    ASSERT_EQ(fFrame->Rows().size(), 1) << "a key without purchase price shows while asked";
    EXPECT_EQ(fFrame->Rows()[0].EKStr, u"0.00"_s);
    named<QCheckBox>(*fFrame, "ChkEK0PreiseAnzeigen")->setChecked(false);
    EXPECT_TRUE(fFrame->Rows().isEmpty());

    // The filter narrows the list to UV1; none of this browsing is reported as a change.
    named<QLineEdit>(*fFrame, "EdFilter")->setText(u"uv"_s);
    EXPECT_EQ(ListedCodes(*fFrame), QStringList{u"UV1"_s});
    EXPECT_EQ(fReported, 0) << "browsing changes nothing";
}

TEST_F(CoatingPriceFrameTest, SliderAndFixedPricesReachTheModelAndAreReportedOnce)
{
    Mark({u"AR1"_s});
    // Moving the slider writes the multiplier into the model at once and is reported once; AR1's
    // selling price becomes 30 × 3 = 90.
    fFrame->FrameMulKonstSchieber->SetMultiplikator1(3);
    EXPECT_EQ(fReported, 1);
    EXPECT_DOUBLE_EQ(fModel->BeschichtungsFormeln()->FormelFromId(StandardformelIdBeschichtung())->Multiplikator1(), 3);
    EXPECT_EQ(fFrame->Rows()[0].MarktPreisStr, u"90.00"_s);

    // Ticking "F" stores the row's current selling price, 90, as the fixed price and shows the
    // edit field for it.
    fFrame->RowControls()[0].SbFixPreis->click();
    EXPECT_EQ(fReported, 2);
    double lVk = 0;
    EXPECT_TRUE(CoatingKeyFixpreis(*fModel, fFrame->Keys()[0], lVk));
    EXPECT_DOUBLE_EQ(lVk, 90) << "the fixed price starts at the selling price";
    EXPECT_TRUE(fFrame->RowControls()[0].EdFixPreis->isVisibleTo(fFrame.get()));
    EXPECT_TRUE(fFrame->FixpreiseVorhanden());

    // A page opened again shows the fixed price from the model.
    auto lAgain = MakePage(StandardformelIdBeschichtung());
    // A fresh page on the same formula reads the switch and the amount back from the model when
    // AR1 is marked.
    named<LensListView>(*lAgain, "ListOptions")->SetCurrentCode(u"AR1"_s);
    ASSERT_EQ(lAgain->Rows().size(), 1);
    EXPECT_TRUE(lAgain->RowControls()[0].SbFixPreis->isChecked());
    EXPECT_DOUBLE_EQ(lAgain->RowControls()[0].EdFixPreis->value(), 90);

    // A second click unticks "F", removes the fixed price from the model and reports once more.
    fFrame->RowControls()[0].SbFixPreis->click();
    EXPECT_FALSE(CoatingKeyFixpreis(*fModel, fFrame->Keys()[0], lVk));
    EXPECT_EQ(fReported, 3);

    // "..." shows the cost-based detail of the row and changes nothing.
    ScriptedDialogAnswerer lAnswers;
    ScopedDialogAnswerer lScope(lAnswers);
    lAnswers.ThenAnswer(QDialog::Rejected);
    // The "..." button only opens the detail dialog, which is rejected here; the report count
    // stays at 3.
    fFrame->SetSbAktionVisible(true);
    fFrame->RowControls()[0].SbAktion->click();
    EXPECT_EQ(lAnswers.Titles(), QStringList{u"Detail"_s});
    EXPECT_EQ(fReported, 3);
}

TEST_F(CoatingPriceFrameTest, BulkFixedPricesRecalculateAndReportOncePerBracket)
{
    // 50 coatings of four materials: 200 price keys.
    QStringList lCodes;
    for (int i = 0; i < 50; ++i) {
        // Codes B000 to B049: arg pads i to three digits with zeros.
        const QString lCode = u"B%1"_s.arg(i, 3, 10, QChar(u'0'));
        fDoc.Build.SetCoatingKeys(fDoc.Build.AddCoating(lCode, u"Bulk "_s + lCode),
                                  {emSilikat, emKunststoff, emPolycarbonat, emTrivex});
        lCodes.append(lCode);
    }
    // The bulk coatings have no purchase price, so their keys only get rows while zero-price rows
    // are shown.
    named<QCheckBox>(*fFrame, "ChkEK0PreiseAnzeigen")->setChecked(true);
    fFrame->FillOptionsList();
    Mark(lCodes);
    ASSERT_EQ(fFrame->Rows().size(), 200);

    // Each bulk action over all 200 rows recalculates once and reports once, so per-row work is
    // bracketed rather than recalculated per key.
    const int lCalcs = fFrame->CalcCount();
    fFrame->AlleGelistetenPreiseSindFixPreise();
    EXPECT_EQ(fFrame->CalcCount(), lCalcs + 1);
    EXPECT_EQ(fReported, 1);
    // Assigning 12.5 sets every listed key's fixed price; the last key, 199, shows it as its
    // selling price.
    fFrame->AlleGelistetenPreiseZuweisen(12.5);
    EXPECT_EQ(fFrame->CalcCount(), lCalcs + 2);
    EXPECT_EQ(fReported, 2);
    double lVk = 0;
    EXPECT_TRUE(CoatingKeyFixpreis(*fModel, fFrame->Keys()[199], lVk));
    EXPECT_DOUBLE_EQ(lVk, 12.5);
    EXPECT_EQ(fFrame->Rows()[199].MarktPreisStr, u"12.50"_s);

    // EndUpdate without a matching BeginUpdate throws an EkvException whose message contains "Zu
    // viel Endupdate".
    try {
        fFrame->EndUpdate();
        FAIL() << "an EndUpdate without BeginUpdate raises";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"Zu viel Endupdate"_s)) << e.Message().toStdString();
    }
    // The edit panel is visible again after the bulk actions and the failed EndUpdate.
    EXPECT_TRUE(named<CoatingGridCanvas>(*fFrame, "EditPanel")->isVisibleTo(fFrame.get()));
}

// Uses two pages, one per formula, to show that header widths are shared between pages.
TEST_F(CoatingPriceFrameTest, HeaderWidthsKeepTheirLimitsAndAreShared)
{
    auto lOther = MakePage(fPremium);
    // Of the eight widths, 10 and 0 are raised to 30 and column 6 becomes 110 whatever is given;
    // every other column except 6 is also raised to at least its title's size hint.
    fFrame->SetHeaderSize({10, 50, 0, 60, 60, 60, 20, 80});
    // At least 30 and at least the column's title; the selling price fixed.
    QList<int> lExpected = {30, 50, 30, 60, 60, 60, 110, 80};
    for (int i = 0; i < lExpected.size(); ++i)
        if (i != 6)
            lExpected[i] = std::max(lExpected[i], named<QHeaderView>(*fFrame, "HeaderControl")->sectionSizeHint(i));
    EXPECT_EQ(fFrame->GetHeaderSize(), lExpected);

    // Resizing section 1 on one page shows 222 on the other page.
    named<QHeaderView>(*fFrame, "HeaderControl")->resizeSection(1, 222);
    EXPECT_EQ(lOther->GetHeaderSize()[1], 222) << "a resized section reaches every page";
    // Trying to shrink section 6 to 40 is undone; it stays 110.
    named<QHeaderView>(*lOther, "HeaderControl")->resizeSection(6, 40);
    EXPECT_EQ(lOther->GetHeaderSize()[6], 110) << "the selling-price section stays";
    // A column's left edge is the sum of the widths before it: 30 or more for column 0, plus 222.
    EXPECT_EQ(fFrame->ColumnLeft(2), lExpected[0] + 222);
    // Only columns 0 to 7 exist, so asking for column 8 throws.
    EXPECT_THROW(fFrame->ColumWidth(8), EkvArgumentOutOfRangeException);
}

TEST_F(CoatingPriceFrameTest, MovingMarkedCoatingsReloadsEveryPage)
{
    auto lPremium = MakePage(fPremium);
    EXPECT_TRUE(ListedCodes(*lPremium).isEmpty());
    Mark({u"AR1"_s});
    // Moving by the name Premium reports once and asks the owner once to reload all pages.
    fFrame->MarkierteVerschieben(u"Premium"_s);
    EXPECT_EQ(fLoadAll, 1);
    EXPECT_EQ(fReported, 1);
    // The lists are refilled explicitly before being compared; AR1 is then gone from the standard
    // page and listed on Premium.
    fFrame->FillOptionsList();
    lPremium->FillOptionsList();
    EXPECT_EQ(ListedCodes(*fFrame), (QStringList{u"HC1"_s, u"UV1"_s}));
    EXPECT_EQ(ListedCodes(*lPremium), QStringList{u"AR1"_s});

    // No formula has this name, so nothing is moved or reported.
    fFrame->MarkierteVerschieben(u"Gibt es nicht"_s);
    EXPECT_EQ(fReported, 1) << "an unknown formula moves nothing";
}
