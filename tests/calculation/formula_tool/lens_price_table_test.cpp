// The lens price table and the lens list base frame on the data model's own
// lenses and price rows: rows with their order, filters and prices, fixed
// prices written into the formula model, the cost-based detail from "...",
// the shared header, names that give way to the price columns, and browsing
// that leaves the document unchanged.
#include "calculation/formula_tool/hkkb_simple_detail.h"
#include "calculation/formula_tool/lens_list_base.h"
#include "calculation/formula_tool/lens_price_table.h"

#include "base/exceptions.h"
#include "base/conversions.h"
#include "base/string_list.h"
#include "base/texts/language_types.h"
#include "model/prices/price_groups.h"
#include "pricing/hkkb_simple.h"
#include "pricing/formula_tool_document.h"
#include "support/scripted_answerer.h"
#include "support/named_child.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTableView>
#include <QTest>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

const Tvyn6Durchmesser kDm65 = CalculationModel::Dm65();
const Tvyn6Durchmesser kDm70E = CalculationModel::Dm70E();

// GL1 flags sph groups {0, 2, 4} and cyl groups {0, 2} at 65 and 70/65E; its
// list purchase price is 100 + 10 x sph + cyl (+ 5 at 70/65E), except the
// cell 70/65E 4/2, which has 0.
double Ek(int aSph, int aCyl, bool a70)
{
    return 100 + 10 * aSph + aCyl + (a70 ? 5 : 0);
}

class LensPriceTableTest : public ::testing::Test {
protected:
    LensPriceTableTest()
    {
        fDoc.Gl1.Preisgruppen()->SetCyl(4, false);
        for (bool l70 : {false, true})
            for (int lSph : {0, 2, 4})
                for (int lCyl : {0, 2})
                    FormulaToolDocument::Cell(fDoc.Gl1, lSph, lCyl, l70 ? kDm70E : kDm65, fDoc.Model.Ids.ListenEk)
                        ->SetPreis(l70 && lSph == 4 && lCyl == 2 ? 0 : Ek(lSph, lCyl, l70));
        fModel->HkkbSimple().SetDefaultWerte();
        fFormel = fModel->GlasFormeln()->FormelFromId(StandardformelIdGlas());
        fFormel->SetMultiplikator1(2);
        fFormel->SetKonstante1(10);
        Attach(fTable);
        fTable.SetOnFormelChange([this](QObject*) { ++fFormelChanges; });
        fTable.SetOnNumEditChanged([this](QObject*) { ++fNumEditChanges; });
    }

    void Attach(TFrameFormelToolGlaspreis& aTable)
    {
        aTable.SetVyn6Data(&fDoc.Root);
        aTable.SetVyn6FormelSimple(fModel.get());
        aTable.SetVyn6FormelSimpleMulKonst(fFormel);
    }
    const std::vector<FrameFormelGlaspreisPBDataRec>& Rows() const { return fTable.Model()->Rows(); }
    QStringList RowKeys() const
    {
        QStringList lKeys;
        for (const FrameFormelGlaspreisPBDataRec& lRow : Rows())
            lKeys.append(lRow.DmSphCylStr());
        return lKeys;
    }
    static void Deselect(QListWidget* aList, const QString& aText)
    {
        aList->findItems(aText, Qt::MatchExactly).first()->setSelected(false);
    }

    FormulaToolDocument fDoc;
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
    TVyn6FormelSimpleMulKonst* fFormel = nullptr;
    TFrameFormelToolGlaspreis fTable;
    int fFormelChanges = 0;
    int fNumEditChanges = 0;
};

} // namespace

TEST_F(LensPriceTableTest, RowsByDiameterThenCylThenSphAndTheFilters)
{
    fTable.SetGlasEdv(u"GL1\r\n"_s);
    EXPECT_EQ(fTable.GlasEdv(), u"GL1"_s);
    EXPECT_EQ(named<QListWidget>(fTable, "LbDurchmesser")->count(), 2);
    EXPECT_EQ(named<QListWidget>(fTable, "LbSphCyl")->count(), 6);
    EXPECT_EQ(named<QListWidget>(fTable, "LbSphCyl")->item(0)->text(), u"00/00"_s);
    EXPECT_EQ(named<QListWidget>(fTable, "LbDurchmesser")->selectedItems().size(), 2);
    // The cell with EK 0 is left out.
    const QStringList lAll = {u"65 0/0"_s,     u"65 2/0"_s,     u"65 4/0"_s,     u"65 0/2"_s,
                              u"65 2/2"_s,     u"65 4/2"_s,     u"70/65E 0/0"_s, u"70/65E 2/0"_s,
                              u"70/65E 4/0"_s, u"70/65E 0/2"_s, u"70/65E 2/2"_s};
    EXPECT_EQ(RowKeys(), lAll);
    EXPECT_EQ(Rows()[3].EKStr(), u"102.00"_s);
    EXPECT_EQ(Rows()[3].EdvCode, u"GL1"_s);
    EXPECT_EQ(Rows()[3].Bezeichnung, u"Einstärkenglas 1.5"_s);
    EXPECT_EQ(fTable.Model()->rowCount(), 11);
    EXPECT_EQ(fTable.Model()->index(3, LensPriceTableModel::ColEK).data().toString(), u"102.00"_s);

    named<QCheckBox>(fTable, "ChkEK0PreiseAnzeigen")->click();
    EXPECT_EQ(Rows().size(), 12u);
    EXPECT_EQ(Rows().back().DmSphCylStr(), u"70/65E 4/2"_s);
    EXPECT_EQ(Rows().back().EKStr(), u"0.00"_s);
    named<QCheckBox>(fTable, "ChkEK0PreiseAnzeigen")->click();
    EXPECT_EQ(Rows().size(), 11u);

    // One sph/cyl entry less removes that cell at every diameter.
    Deselect(named<QListWidget>(fTable, "LbSphCyl"), u"02/00"_s);
    EXPECT_EQ(RowKeys().size(), 9);
    EXPECT_FALSE(RowKeys().contains(u"65 2/0"_s));
    EXPECT_FALSE(RowKeys().contains(u"70/65E 2/0"_s));
    Deselect(named<QListWidget>(fTable, "LbDurchmesser"), u"65"_s);
    EXPECT_EQ(RowKeys(), (QStringList{u"70/65E 0/0"_s, u"70/65E 4/0"_s, u"70/65E 0/2"_s, u"70/65E 2/2"_s}));
    EXPECT_EQ(fFormelChanges, 0);
}

TEST_F(LensPriceTableTest, SellingPriceByPriceSourceAndMargin)
{
    fTable.SetGlasEdv(u"GL1"_s);
    const FrameFormelGlaspreisPBDataRec& lRow = Rows()[1];  // 65 2/0, EK 120
    EXPECT_DOUBLE_EQ(lRow.EK(), 120);
    EXPECT_DOUBLE_EQ(lRow.MarktPreis, fFormel->CalcPreis(120));
    EXPECT_EQ(lRow.MargeStr(), FloatTo2DecimalText(false, lRow.MarktPreis - lRow.EkBonus()));

    // The base price is material + workshop of the cost-based price of the
    // cell, computed from the model's settings.
    Tvyn6DataHkkbSimpleGlasdatarec lExpected;
    Tvyn6DataHkkbSimpleGlasEigenschaftenRec lProps;
    FormulaToolDocument::FindCell(fDoc.Gl1, 2, 0, kDm65, fDoc.Model.Ids.ListenEk)->FillHkkbSimpleGlasEigenschaftenRec(lProps);
    fModel->HkkbSimple().GetHkkbSimplePreisGlas(120, lProps, lExpected);
    EXPECT_GT(lExpected.VkMaterialBeratungWerkstattMitGewinn(), 120);
    EXPECT_DOUBLE_EQ(lRow.HkkbMatHwlVkCH(), lExpected.VkMaterialBeratungWerkstattMitGewinn());
    EXPECT_DOUBLE_EQ(lRow.EkBonus(), lExpected.EkBonus);
    EXPECT_EQ(lRow.HkkbMatHwlVkCHStr(), FloatTo2DecimalText(false, lRow.HkkbMatHwlVkCH()));

    fFormel->SetPreisQuelle(pftEvynBasispreis);
    fTable.CalcAndshowPreise();
    EXPECT_DOUBLE_EQ(Rows()[1].MarktPreis, fFormel->CalcPreis(lExpected.VkMaterialBeratungWerkstattMitGewinn()));

    // Swiss mode: the base price is the Swiss price of the settings.
    fModel->SetLandCh(true);
    ModelBuilder::SetSwissTestValues(fDoc.Root.FormelHkkbSimple()->HkkbSimpleCh());
    fModel->FormelSimpleBasisdatenCH()->LoadFromTVyn6DataFormelSimpleBasisdatenCH(
        fDoc.Root.FormelHkkbSimple()->HkkbSimpleCh());
    fTable.LoadPreisGruppen();
    const FrameFormelGlaspreisPBDataRec& lCh = Rows()[1];
    EXPECT_TRUE(lCh.LandCH);
    EXPECT_DOUBLE_EQ(lCh.VkCH, fModel->FormelSimpleBasisdatenCH()->CalcPreis(120, false, true, lProps.IsBonusfaehig));
    EXPECT_DOUBLE_EQ(lCh.EkBonus(), lProps.IsBonusfaehig ? 120 - 120 * 10 / 100.0 : 120);
    EXPECT_DOUBLE_EQ(lCh.MarktPreis, fFormel->CalcPreis(lCh.VkCH));

    // The base-price column hidden: no text, no caption.
    fTable.SetBasispreisVisible(false);
    fTable.SetGlasEdv(u"GL1"_s);
    EXPECT_TRUE(Rows()[1].HkkbMatHwlVkCHStr().isEmpty());
    EXPECT_TRUE(fTable.Model()->headerData(LensPriceTableModel::ColBasispreis, Qt::Horizontal).toString().isEmpty());
    // The caption goes on two lines where its column's prices are narrower.
    EXPECT_EQ(fTable.Model()->headerData(LensPriceTableModel::ColUVP, Qt::Horizontal).toString().replace(u'\n', u' '),
              u"empf. VK"_s);
}

TEST_F(LensPriceTableTest, FixedPricesGoIntoTheFormulaModel)
{
    fTable.SetGlasEdv(u"GL1"_s);
    const double lFormulaPrice = Rows()[1].MarktPreis;
    fTable.SetRowFixPreis(1, true);
    EXPECT_TRUE(Rows()[1].FixPreis);
    EXPECT_DOUBLE_EQ(Rows()[1].FixPreisWert, lFormulaPrice);
    auto* lLenses = fModel->GlasFormelEingeschaftenliste();
    EXPECT_EQ(lLenses->GetFormelTyp(u"GL1"_s, kDm65, 2, 0), ftFixpreis);
    EXPECT_DOUBLE_EQ(lLenses->GetVK(u"GL1"_s, kDm65, 2, 0), lFormulaPrice);
    EXPECT_TRUE(fTable.FixpreiseVorhanden());
    EXPECT_EQ(fFormelChanges, 1);
    EXPECT_EQ(fNumEditChanges, 1);

    // The typed value (as the table's editor hands it over).
    fTable.Model()->setData(fTable.Model()->index(1, LensPriceTableModel::ColVerkaufspreis), 99.5);
    EXPECT_DOUBLE_EQ(lLenses->GetVK(u"GL1"_s, kDm65, 2, 0), 99.5);
    EXPECT_DOUBLE_EQ(Rows()[1].MarktPreis, 99.5);
    EXPECT_EQ(Rows()[1].MarktPreisStr(), u"99.50"_s);
    EXPECT_EQ(fFormelChanges, 2);

    // A new load shows the stored fixed price; "Nur Fixpreise" keeps that row.
    fTable.LoadPreisGruppen();
    EXPECT_TRUE(Rows()[1].FixPreis);
    EXPECT_DOUBLE_EQ(Rows()[1].MarktPreis, 99.5);
    named<QCheckBox>(fTable, "ChkNurFixpreise")->click();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].DmSphCylStr(), u"65 2/0"_s);
    named<QCheckBox>(fTable, "ChkNurFixpreise")->click();

    // Back to the formula: the fixed entry is dropped.
    fTable.SetRowFixPreis(1, false);
    EXPECT_EQ(lLenses->GetFormelTyp(u"GL1"_s, kDm65, 2, 0), ftFormel);
    EXPECT_EQ(lLenses->GlasformelEingeschaftenFromEdvCode(u"GL1"_s)->VKListe()->Count(), 0);
    EXPECT_DOUBLE_EQ(Rows()[1].MarktPreis, lFormulaPrice);

    // All listed prices at once, then amounts through their edits.
    fTable.AlleGelistetenPreiseSindFixPreise();
    EXPECT_EQ(lLenses->GlasformelEingeschaftenFromEdvCode(u"GL1"_s)->VKListe()->Count(), 11);
    fTable.AlleGelistetenPreiseZuweisen(50);
    fTable.AlleGelistetenPreiseWertAddieren(2.5);
    EXPECT_DOUBLE_EQ(lLenses->GetVK(u"GL1"_s, kDm70E, 2, 2), 52.5);
    fTable.AlleGelistetenPreiseSindKalkuliertePreise();
    EXPECT_EQ(lLenses->GlasformelEingeschaftenFromEdvCode(u"GL1"_s)->VKListe()->Count(), 0);
    EXPECT_FALSE(fTable.FixpreiseVorhanden());
}

TEST_F(LensPriceTableTest, GraphScale)
{
    const std::pair<double, double> cases[] = {{120, 150}, {150, 150}, {0, 50}, {50, 50}, {50.01, 100}, {-5, 50}};
    for (const auto& [lMax, lScale] : cases)
        EXPECT_DOUBLE_EQ(LensPriceTableModel::GrafikScale(lMax), lScale) << lMax;
    fTable.SetGlasEdv(u"GL1"_s);
    double lMax = 0;
    for (const FrameFormelGlaspreisPBDataRec& lRow : Rows())
        lMax = std::max({lMax, lRow.EK(), lRow.HkkbMatHwlVkCH(), lRow.MarktPreis});
    EXPECT_DOUBLE_EQ(fTable.GrafikMaxPreis(), LensPriceTableModel::GrafikScale(lMax));
    fTable.SetGlasEdv(QString());
    EXPECT_DOUBLE_EQ(fTable.GrafikMaxPreis(), 50);
}

TEST_F(LensPriceTableTest, MissingObjectsRaiseAndUnknownCodesAreSkipped)
{
    TFrameFormelToolGlaspreis lBare;
    lBare.SetGlasEdv(QString());
    EXPECT_EQ(lBare.Model()->rowCount(), 0);
    try {
        lBare.SetGlasEdv(u"GL1"_s);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), u"TFrameFormelToolGlaspreis.FillSphCylListe -> Vyn6Data = NIL"_s);
    }
    lBare.SetVyn6Data(&fDoc.Root);
    try {
        lBare.SetGlasEdv(u"GL1"_s);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), u"TFrameFormelToolGlaspreis.GetVyn6FormelSimple -> fVyn6FormelSimple = NIL"_s);
    }
    fTable.SetGlasEdv(u"NOPE\r\nGL1"_s);
    EXPECT_EQ(Rows().size(), 11u);
    // Without formula the selling price is 0.
    fTable.SetVyn6FormelSimpleMulKonst(nullptr);
    fTable.CalcAndshowPreise();
    EXPECT_DOUBLE_EQ(Rows()[0].MarktPreis, 0);
}

TEST_F(LensPriceTableTest, BrowsingEveryLensLeavesTheDocumentUnchanged)
{
    // The recommended-price designation has no cells: a lookup with creation
    // would append them.
    const QByteArray lBefore = fDoc.Root.XmlBytes();
    const QByteArray lModelBefore = fModel->SaveToBytes();
    for (const QString& lCode : {u"GL1"_s, u"GL2"_s, u"GL3"_s, u"GL1\r\nGL2\r\nGL3"_s}) {
        named<QCheckBox>(fTable, "ChkEK0PreiseAnzeigen")->setChecked(true);
        fTable.SetGlasEdv(lCode);
        EXPECT_FALSE(Rows().empty()) << lCode.toStdString();
        named<QCheckBox>(fTable, "ChkEK0PreiseAnzeigen")->click();
    }
    EXPECT_EQ(FormulaToolDocument::CellCount(fDoc.Gl2), 0);
    EXPECT_EQ(fDoc.Root.XmlBytes(), lBefore);
    EXPECT_EQ(fModel->SaveToBytes(), lModelBefore);
}

TEST_F(LensPriceTableTest, DetailButtonShowsTheCostBasedPriceOfTheRow)
{
    fTable.SetGlasEdv(u"GL1"_s);
    ScriptedDialogAnswerer lAnswers;
    QString lSumme;
    lAnswers.Then([&](QDialog& aDialog) {
        lSumme = aDialog.findChild<QLabel*>(u"LabSumme"_s)->text();
        return 0;
    });
    ScopedDialogAnswerer lScope(lAnswers);
    fTable.SbAktionClick(2);
    EXPECT_EQ(fTable.PressedButtonTag(), 2);
    EXPECT_EQ(lAnswers.Titles(), QStringList{u"Detail"_s});
    const Tvyn6DataHkkbSimpleGlasdatarec& lData = Rows()[2].HkkbSimpleGlasDatarec;
    EXPECT_TRUE(lSumme.endsWith(u" = "_s + FloatTo2DecimalText(false, lData.VkMaterialBeratungWerkstattMitGewinn())))
        << lSumme.toStdString();
}

TEST_F(LensPriceTableTest, HeaderWidthsAreSharedByEveryLiveTable)
{
    auto lOther = std::make_unique<TFrameFormelToolGlaspreis>();
    TFrameFormelToolGlaspreis lThird;
    EXPECT_EQ(TFrameFormelToolGlaspreis::Instances().size(), 3);
    named<QHeaderView>(fTable, "HeaderControl")->resizeSection(1, 250);
    EXPECT_EQ(lOther->GetHeaderSize()[1], 250);
    EXPECT_EQ(lThird.GetHeaderSize()[1], 250);
    named<QHeaderView>(lThird, "HeaderControl")->resizeSection(3, 77);
    EXPECT_EQ(fTable.GetHeaderSize()[3], 77);
    EXPECT_EQ(lOther->GetHeaderSize()[3], 77);
    // The selling-price section keeps its width.
    lOther->SetHeaderSize({60, 200, 80, 60, 60, 60, 60, 60, 300, 100});
    EXPECT_EQ(lOther->GetHeaderSize()[8], 110);
    lOther.reset();
    EXPECT_EQ(TFrameFormelToolGlaspreis::Instances().size(), 2);
    named<QHeaderView>(fTable, "HeaderControl")->resizeSection(2, 90);
    EXPECT_EQ(lThird.GetHeaderSize()[2], 90);
}

TEST_F(LensPriceTableTest, NamesGiveWayToTheOtherColumnsAndShowWholeAsToolTip)
{
    // Where the view is narrower than the columns need, the names column
    // gives way, down to its title's width, before the graph or a price
    // column is cut; a name cut short shows whole as the cell's tool tip.
    using M = LensPriceTableModel;
    const QString lName = u"Einstärkenglas 1.5 Kunststoff superhart entspiegelt"_s;
    fDoc.Gl1.SetBezeichnung(1, blkLang, lName);
    fTable.SetGlasEdv(u"GL1"_s);
    const int lHint = fTable.sizeHint().width();
    fTable.resize(lHint, 400);
    fTable.show();
    QApplication::processEvents();
    auto* lView = named<QTableView>(fTable, "TablePreise");
    const QHeaderView* lHeader = lView->horizontalHeader();
    const auto lGraphEnd = [&] {
        return lHeader->sectionViewportPosition(M::ColGrafik) + lHeader->sectionSize(M::ColGrafik);
    };
    const auto lOtherWidths = [&] {
        QList<int> lWidths;
        for (int c = 0; c < M::ColGrafik; ++c)
            if (c != M::ColBezeichnung)
                lWidths.append(lHeader->sectionSize(c));
        return lWidths;
    };
    const auto lTip = [&] {
        // A tip hidden goes after a delay: a placeholder tip shows first, and
        // stays where the cell shows none.
        const QPoint lAt = lView->visualRect(fTable.Model()->index(0, M::ColBezeichnung)).center();
        QHelpEvent lEvent(QEvent::ToolTip, lAt, lView->viewport()->mapToGlobal(lAt));
        QToolTip::showText(lEvent.globalPos(), u"-"_s, lView->viewport());
        QApplication::sendEvent(lView->viewport(), &lEvent);
        return QToolTip::text() == u"-"_s ? QString() : QToolTip::text();
    };
    // At the frame's size hint every column shows whole, the names too.
    const int lWhole = lHeader->sectionSize(M::ColBezeichnung);
    EXPECT_GT(lWhole, lView->fontMetrics().horizontalAdvance(lName));
    EXPECT_LE(lGraphEnd(), lView->viewport()->width());
    EXPECT_EQ(lTip(), QString());
    const QList<int> lOthers = lOtherWidths();

    // 60 pixels less: the names give them; the graph stays whole.
    fTable.resize(lHint - 60, 400);
    QApplication::processEvents();
    EXPECT_LT(lHeader->sectionSize(M::ColBezeichnung), lWhole);
    EXPECT_EQ(lOtherWidths(), lOthers);
    EXPECT_LE(lGraphEnd(), lView->viewport()->width());
    EXPECT_GE(lHeader->sectionSize(M::ColGrafik), lHeader->sectionSizeHint(M::ColGrafik));
    EXPECT_EQ(lTip(), lName);

    // Far less: the names keep their title's width; the frame still asks
    // for the room of the whole names.
    fTable.resize(lHint - 400, 400);
    QApplication::processEvents();
    EXPECT_EQ(lHeader->sectionSize(M::ColBezeichnung), lHeader->sectionSizeHint(M::ColBezeichnung));
    EXPECT_EQ(lOtherWidths(), lOthers);
    EXPECT_EQ(fTable.sizeHint().width(), lHint);
    fTable.resize(lHint, 400);
    QApplication::processEvents();
    EXPECT_EQ(lHeader->sectionSize(M::ColBezeichnung), lWhole);
    QToolTip::hideText();
}

TEST_F(LensPriceTableTest, ColumnsAreMeasuredAgainForTheTitlesOfAnotherLanguage)
{
    // The French titles need wider columns than the German ones; back in
    // German the columns take their German widths again. Widths the user
    // chose are his in either language: a column widens where a title of
    // the language needs it and goes back to the chosen width after.
    using M = LensPriceTableModel;
    fTable.SetGlasEdv(u"GL1"_s);
    const auto lSwitchTo = [&](TkvLanguageType aLanguage) {
        GlobalActiveLanguage = aLanguage;
        fTable.SetLanguageValues();
    };
    const QList<int> lGerman = fTable.GetHeaderSize();
    lSwitchTo(kvLtFr);
    const QList<int> lFrench = fTable.GetHeaderSize();
    // "Graphique" is wider than "Grafik", "Prix de base" on two lines
    // narrower than "Basispreis".
    ASSERT_GT(lFrench[M::ColGrafik], lGerman[M::ColGrafik]);
    EXPECT_LT(lFrench[M::ColBasispreis], lGerman[M::ColBasispreis]);
    lSwitchTo(kvLtDe);
    EXPECT_EQ(fTable.GetHeaderSize(), lGerman);
    EXPECT_FALSE(fTable.HeaderSizeChosen());

    named<QHeaderView>(fTable, "HeaderControl")->resizeSection(M::ColBezeichnung, 150);
    const QList<int> lChosen = fTable.GetHeaderSize();
    lSwitchTo(kvLtFr);
    EXPECT_EQ(fTable.GetHeaderSize()[M::ColGrafik], lFrench[M::ColGrafik]);
    EXPECT_EQ(fTable.GetHeaderSize()[M::ColBasispreis], lChosen[M::ColBasispreis]);
    EXPECT_EQ(fTable.GetHeaderSize()[M::ColBezeichnung], 150);
    lSwitchTo(kvLtDe);
    EXPECT_EQ(fTable.GetHeaderSize(), lChosen);
    EXPECT_TRUE(fTable.HeaderSizeChosen());
}

// ---------------------------------------------------------------------------
// Lens list base frame

namespace {

// A lens page with a price table, as the formula pages have.
class TestLensPage : public TFrameFormeltoolGlaeserBase {
public:
    TFrameFormelToolGlaspreis Table;
    QString Aktiv;
    QStringList Moved;

    bool GetEKSplitVisible() const override { return true; }
    void SetEKSplitVisible(bool) override {}
    bool GetBasispreisVisible() const override { return true; }
    void SetBasispreisVisible(bool) override {}
    bool GetUvpVisible() const override { return true; }
    void SetUvpVisible(bool) override {}
    QString AktiverGlasEdvCode() const override { return Aktiv; }
    void LoadGlaeser() override {}
    void LoadGlasDetail() override {}
    TFrameFormelToolGlaspreis* GetFrameFormelToolGlaspreis() const override
    {
        return const_cast<TFrameFormelToolGlaspreis*>(&Table);
    }
    using TFrameFormeltoolGlaeserBase::MarkierteVerschieben;
    void MarkierteVerschieben(const QString& aFormelname) override { Moved.append(aFormelname); }
};

// A page that overrides nothing it need not.
class BareLensPage : public TFrameFormeltoolGlaeserBase {
public:
    bool GetEKSplitVisible() const override { return true; }
    void SetEKSplitVisible(bool) override {}
    bool GetBasispreisVisible() const override { return true; }
    void SetBasispreisVisible(bool) override {}
    bool GetUvpVisible() const override { return true; }
    void SetUvpVisible(bool) override {}
    QString AktiverGlasEdvCode() const override { return {}; }
    void LoadGlaeser() override {}
    void LoadGlasDetail() override {}
};

} // namespace

TEST(LensListBase, RowsFormulaNamesAndAvailability)
{
    FormulaToolDocument lDoc;
    auto lModel = lDoc.NewModel();
    TestLensPage lPage;
    lPage.SetVyn6Data(&lDoc.Root);
    lPage.SetVyn6FormelSimple(lModel.get());
    EXPECT_EQ(lPage.Vyn6Data(), &lDoc.Root);
    EXPECT_EQ(lPage.Vyn6FormelSimple(), lModel.get());

    TVyn6FormelSimpleMulKonst* lOwn = lModel->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"ABC"_s, u"Eigene"_s, true);
    lModel->GlasFormelEingeschaftenliste()->GlasEinerFormelZuweisen(u"GL2"_s, lOwn->FormelId());
    lModel->GlasFormelEingeschaftenliste()->AddXmlGlaspreislistenGlasformelEingeschaften(u"GL3"_s)->SetLokaleFormelAktiv(true);
    lModel->SetGlasIsDeaktiviert(u"GL1"_s, true);
    lPage.FillLensRows({u"GL3"_s, u"gl1"_s, u"GL2"_s, u"XX"_s});
    const auto& lRows = lPage.LensRows();
    ASSERT_EQ(lRows.size(), 4u);
    EXPECT_EQ(lRows[0].EdvCode, u"gl1"_s);
    EXPECT_EQ(lRows[0].Bezeichnung, u"Einstärkenglas 1.5"_s);
    EXPECT_EQ(lRows[0].Gruppe, vyn6GlastypName(emEinstaerken, emKunststoff));
    EXPECT_EQ(lRows[0].Formelname, u"Standardformel Glas"_s);
    EXPECT_EQ(lRows[0].Verfuegbar, u"Nicht verfügbar"_s);
    EXPECT_EQ(lRows[0].HerstellerSortierung, QString::number(lDoc.Gl1.CustomSortOrderId()));
    EXPECT_EQ(lRows[1].Formelname, u"Eigene"_s);
    EXPECT_TRUE(lRows[1].Verfuegbar.isEmpty());
    EXPECT_EQ(lRows[2].Formelname, u"individuelle Formel"_s);
    EXPECT_EQ(lRows[3].EdvCode, u"XX"_s);
    EXPECT_TRUE(lRows[3].Bezeichnung.isEmpty());

    // The same codes keep the rows and their marks; the columns refresh.
    lPage.LensRows()[1].selected = true;
    lModel->SetGlasIsDeaktiviert(u"GL2"_s, true);
    lPage.FillLensRows({u"XX"_s, u"GL2"_s, u"GL1"_s, u"gl3"_s});
    EXPECT_TRUE(lPage.LensRows()[1].selected);
    EXPECT_EQ(lPage.LensRows()[1].Verfuegbar, u"Nicht verfügbar"_s);
    lPage.RefreshLensRow(17);

    lPage.Aktiv = u"gl3"_s;
    EXPECT_EQ(lPage.AktiveGlasformelEingeschaften(),
              lModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(u"GL3"_s));
    lPage.Aktiv = u"GL1"_s;
    EXPECT_EQ(lPage.AktiveGlasformelEingeschaften(), nullptr);

    // Moving the marked lenses asks for the target formula.
    ScriptedDialogAnswerer lAnswers;
    QStringList lChoices;
    lAnswers.Then([&](QDialog& aDialog) {
        auto* lList = aDialog.findChild<QListWidget*>();
        for (int i = 0; i < lList->count(); ++i)
            lChoices.append(lList->item(i)->text());
        lList->setCurrentRow(2);
        return int(QDialog::Accepted);
    });
    lAnswers.ThenAnswer(QDialog::Rejected);
    ScopedDialogAnswerer lScope(lAnswers);
    lPage.MarkierteVerschieben();
    lPage.MarkierteVerschieben();
    EXPECT_EQ(lAnswers.Titles().first(), u"Formel auswählen"_s);
    EXPECT_EQ(lChoices, (QStringList{u"Individuelle Formel"_s, u"Standardformel Glas"_s, u"Eigene"_s}));
    EXPECT_EQ(lPage.Moved, QStringList{u"Eigene"_s});

    // Events: formula change, fixed prices typed, reload of all pages.
    int lFormel = 0, lNumEdit = 0, lLoadAll = 0;
    lPage.SetOnFormelChange([&](QObject* aSender) { lFormel += aSender == &lPage; });
    lPage.SetNumEditChangeP([&](QObject* aSender) { lNumEdit += aSender == &lPage; });
    lPage.SetLoadAll([&](QObject* aSender) { lLoadAll += aSender == nullptr; });
    lPage.FormelChange(&lPage.Table);
    lPage.NumEditChange(&lPage.Table);
    lPage.DoLoadAll();
    EXPECT_EQ(lFormel + lNumEdit + lLoadAll, 3);
    lPage.SetSbAktionVisible(false);
    EXPECT_FALSE(lPage.Table.SbAktionVisible());
}

TEST(LensListBase, OperationsNotOverriddenRaise)
{
    BareLensPage lPage;
    try {
        lPage.Vyn6Data();
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(),
                  u"TFrameFormeltoolGlaeserBase.GetFrameFormelToolGlaspreis -> Function nicht überschrieben"_s);
    }
    try {
        lPage.MarkierteVerschieben(u"X"_s);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), u"TFrameFormeltoolGlaeserBase.MarkierteVerschieben -> Methode nicht überschrieben"_s);
    }
}

TEST_F(LensPriceTableTest, DelegateDrawsTheBarsAndTheFSwitchClicks)
{
    fTable.resize(1100, 400);
    fTable.show();
    fTable.SetGlasEdv(u"GL1"_s);
    QApplication::processEvents();
    QTableView* lView = named<QTableView>(fTable, "TablePreise");
    const QRect lGraph = lView->visualRect(fTable.Model()->index(1, LensPriceTableModel::ColGrafik));
    const QRect lPrice = lView->visualRect(fTable.Model()->index(1, LensPriceTableModel::ColVerkaufspreis));
    ASSERT_TRUE(lGraph.isValid());
    const QImage lImage = lView->viewport()->grab().toImage();
    // EK bar (red) at the top of the row, selling-price bar (green) below.
    EXPECT_EQ(lImage.pixelColor(lGraph.left() + 2, lGraph.top() + 2), QColor(Qt::red));
    EXPECT_EQ(lImage.pixelColor(lGraph.left() + 2, lGraph.top() + 14), QColor(0, 128, 0));
    EXPECT_EQ(lImage.pixelColor(lGraph.right() - 1, lGraph.top() + 2), QColor(Qt::white));

    // A click on "F" of the row turns it into a fixed price.
    QTest::mouseClick(lView->viewport(), Qt::LeftButton, {},
                      QPoint(lPrice.left() + LensPriceTableDelegate::FixButtonLeft + 5, lPrice.center().y()));
    EXPECT_TRUE(Rows()[1].FixPreis);
    EXPECT_EQ(fModel->GlasFormelEingeschaftenliste()->GetFormelTyp(u"GL1"_s, kDm65, 2, 0), ftFixpreis);
    EXPECT_EQ(fFormelChanges, 1);
    // "..." opens the detail of the row.
    ScriptedDialogAnswerer lAnswers;
    lAnswers.ThenAnswer(QDialog::Rejected);
    ScopedDialogAnswerer lScope(lAnswers);
    QTest::mouseClick(lView->viewport(), Qt::LeftButton, {},
                      QPoint(lPrice.left() + LensPriceTableDelegate::AktionButtonLeft + 5, lPrice.center().y()));
    EXPECT_EQ(lAnswers.Titles(), QStringList{u"Detail"_s});
    EXPECT_EQ(fTable.PressedButtonTag(), 1);
    fTable.SetSbAktionVisible(false);
    QTest::mouseClick(lView->viewport(), Qt::LeftButton, {},
                      QPoint(lPrice.left() + LensPriceTableDelegate::AktionButtonLeft + 5, lPrice.center().y()));
    EXPECT_EQ(lAnswers.Asked(), 1);
}
