// The coating formula selection: one tab per coating formula; new, rename,
// delete, raise, price presets and the UVP set-up each reach the model and
// the owner exactly once; browsing and cancelled questions report nothing.
#include "calculation/formula_tool/coating_formula_selection.h"

#include "base/controls/multi_row_tab_widget.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "calculation/formula_tool/coating_price_frame.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "pricing/formel_simple.h"
#include "pricing/formula_tool_document.h"
#include "support/scripted_answerer.h"
#include "support/named_child.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Builds a dialog step that types aText into the input dialog's text edit and confirms with OK;
// the cast throws if the dialog shown is a different kind.
ScriptedDialogAnswerer::Step TypeText(const QString& aText)
{
    return [aText](QDialog& aDialog) {
        auto& lForm = dynamic_cast<TFormInputDlg&>(aDialog);
        lForm.EditInput->setText(aText);
        return int(kvMrOk);
    };
}

// Same as TypeText, but for the numeric field of the input dialog, as used for the percentage
// raise.
ScriptedDialogAnswerer::Step TypeNumber(double aValue)
{
    return [aValue](QDialog& aDialog) {
        dynamic_cast<TFormInputDlg&>(aDialog).NumEditInput->SetValue(aValue);
        return int(kvMrOk);
    };
}

// Fixture holding a full selection page on its own document, with scripted answers to every dialog
// and a counter of owner reports.
class CoatingFormulaSelectionTest : public ::testing::Test {
protected:
    // The model is set before CreatePages and the callback is set before any tab exists, so every
    // report made while building tabs would be counted; the first test expects none.
    void SetUp() override
    {
        FormulaToolDocument::Cell(fDoc.Ar1, emKunststoff, fDoc.Model.Ids.ListenEk)->SetPreis(30);
        fPage.resize(1200, 600);
        fPage.SetVyn6FormelSimple(fModel.get());
        // Every change the page reports to its owner adds one here; the tests compare this count
        // before and after each action.
        fPage.SetOnFormelChange([this](QObject*) { ++fReported; });
        fPage.CreatePages();
        fPage.SetVyn6Data(&fDoc.Root);
    }

    // The page's formula tabs.
    MultiRowTabWidget* Tabs() const { return named<MultiRowTabWidget>(fPage, "PageControl"); }
    // Collects the tab titles in order, for comparing against expected lists.
    QStringList TabTexts() const
    {
        QStringList lTexts;
        for (int i = 0; i < Tabs()->count(); ++i)
            lTexts.append(Tabs()->tabText(i));
        return lTexts;
    }

    // Gives direct access to the model's coating formulas, to check what the page's buttons
    // changed.
    TVyn6FormelSimpleMulKonstBeschListe& Formulas() { return *fModel->BeschichtungsFormeln(); }

    FormulaToolDocument fDoc;
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
    TFrameFormelBeschichtungspreisPBAuswahl fPage;
    ScriptedDialogAnswerer fAnswers;
    // Installs the scripted answers for the test's lifetime; declared after fAnswers, so it is
    // destroyed before the answerer it refers to.
    ScopedDialogAnswerer fScope{fAnswers};
    int fReported = 0;
};

} // namespace

TEST_F(CoatingFormulaSelectionTest, NewModelHasTheStandardTabOnlyWhichCannotBeRenamedOrDeleted)
{
    EXPECT_EQ(TabTexts(), QStringList{u"Standardformel Beschichtung"_s});
    // A tab's page widget is named "Ts" followed by the formula id; later tests look up the
    // current formula by that name.
    EXPECT_EQ(Tabs()->widget(0)->objectName(), u"Ts"_s + StandardformelIdBeschichtung());
    EXPECT_FALSE(named<QPushButton>(fPage, "BtnFormelLoeschen")->isEnabled());
    EXPECT_FALSE(named<QPushButton>(fPage, "BtnFormelnameAendern")->isEnabled());
    EXPECT_TRUE(named<QPushButton>(fPage, "BtnErklaerungZurKalkulation")->isHidden());
    EXPECT_EQ(fReported, 0) << "building the tabs of existing formulas is no change";
    // With only the standard tab selected, delete and rename return at once without asking
    // anything and without changing the model.
    fPage.BtnFormelLoeschenClick();
    fPage.BtnFormelnameAendernClick();
    EXPECT_EQ(fAnswers.Asked(), 0);
    EXPECT_EQ(Formulas().Count(), 1);
}

TEST_F(CoatingFormulaSelectionTest, NewFormulaAsksAgainForATakenNameAndReportsOnce)
{
    // Three steps: the taken name, OK on the duplicate-name message, then a free name; all three
    // must be used up, which proves the page asked again.
    fAnswers.Then(TypeText(u"Standardformel Beschichtung"_s))
        .ThenAnswer(kvMrOk)  // "Diesen Eintrag gibt es schon."
        .Then(TypeText(u"Premium"_s));
    named<QPushButton>(fPage, "BtnNeueFormel")->click();
    EXPECT_TRUE(fAnswers.AllStepsUsed());
    EXPECT_EQ(TabTexts(), (QStringList{u"Standardformel Beschichtung"_s, u"Premium"_s}));
    EXPECT_EQ(fReported, 1);
    ASSERT_EQ(Formulas().Count(), 2);
    const QString lId = Formulas().FormelFromIndex(1)->FormelId();
    EXPECT_TRUE(IsFormelId(lId)) << lId.toStdString();
    // The new tab becomes the current tab, and deleting is enabled for it because it is not the
    // standard formula.
    EXPECT_EQ(Tabs()->currentWidget()->objectName(), u"Ts"_s + lId);
    EXPECT_TRUE(named<QPushButton>(fPage, "BtnFormelLoeschen")->isEnabled());

    // Passing the existing id in lower case returns the page that already exists, which shows ids
    // match regardless of case, and reports nothing.
    EXPECT_EQ(fPage.CreatePage(u"anders"_s, lId.toLower()), fPage.FormelBeschichtungspreisPBFromFormelId(lId))
        << "an existing id makes no second tab";
    EXPECT_EQ(Tabs()->count(), 2);
    EXPECT_EQ(fReported, 1);
}

TEST_F(CoatingFormulaSelectionTest, RenameReportsOnlyWhatChanged)
{
    // An empty id lets CreatePage make a new formula; its tab is index 1, which is selected so
    // that rename acts on it.
    fPage.CreatePage(u"Premium"_s, QString());
    Tabs()->setCurrentIndex(1);
    const int lReported = fReported;
    // Cancelling the rename question leaves the name and the report count unchanged.
    fAnswers.ThenAnswer(kvMrCancel);
    named<QPushButton>(fPage, "BtnFormelnameAendern")->click();
    EXPECT_EQ(fReported, lReported) << "a cancelled rename is no change";
    // A confirmed rename updates both the model's formula name and the tab text, and is reported
    // once.
    fAnswers.Then(TypeText(u"Premium Plus"_s));
    named<QPushButton>(fPage, "BtnFormelnameAendern")->click();
    EXPECT_EQ(fReported, lReported + 1);
    EXPECT_EQ(Formulas().FormelFromIndex(1)->FormelName(), u"Premium Plus"_s);
    EXPECT_EQ(Tabs()->tabText(1), u"Premium Plus"_s);
}

TEST_F(CoatingFormulaSelectionTest, DeleteLeavesTheCoatingsOnTheStandardFormula)
{
    TFrameFormelBeschichtungspreisPB* lPremium = fPage.CreatePage(u"Premium"_s, QString());
    const QString lId = lPremium->FormelId();
    // The move changes only the model, so Load is needed before the Premium page's list shows AR1.
    MoveCoatingsToFormula(*fModel, {u"AR1"_s}, u"Premium"_s);
    fPage.Load();
    EXPECT_EQ(named<LensListView>(*lPremium, "ListOptions")->Model()->rowCount(), 1);
    Tabs()->setCurrentIndex(1);
    const int lReported = fReported;

    // Answering No to the delete question keeps both tabs.
    fAnswers.ThenAnswer(kvMrNo);
    named<QPushButton>(fPage, "BtnFormelLoeschen")->click();
    EXPECT_EQ(Tabs()->count(), 2) << "no: nothing deleted";

    // Yes confirms the deletion and OK closes the information shown after it; AllStepsUsed proves
    // that both dialogs appeared.
    fAnswers.ThenAnswer(kvMrYes).ThenAnswer(kvMrOk);
    named<QPushButton>(fPage, "BtnFormelLoeschen")->click();
    EXPECT_TRUE(fAnswers.AllStepsUsed()) << "the information follows the deletion";
    EXPECT_EQ(Tabs()->count(), 1);
    EXPECT_EQ(Formulas().FormelFromId(lId), nullptr);
    EXPECT_EQ(fPage.FormelBeschichtungspreisPBFromFormelId(lId), nullptr);
    EXPECT_EQ(fReported, lReported + 1);
    // After the deletion AR1 is listed on the standard page, the first and now the only frame.
    EXPECT_GE(named<LensListView>(*fPage.Frames().first(), "ListOptions")->Model()->RowOfCode(u"AR1"_s), 0);
}

TEST_F(CoatingFormulaSelectionTest, RaisingAllFormulasReloadsTheSlidersAndIsReported)
{
    Formulas().FormelFromId(StandardformelIdBeschichtung())->SetMultiplikator1(2);
    // The slider is loaded again so that it starts from the multiplier 2 set directly in the
    // model.
    fPage.Frames().first()->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    // A cancelled raise changes nothing and reports nothing.
    fAnswers.ThenAnswer(kvMrCancel);
    named<QPushButton>(fPage, "BtnPauschalErhoehen")->click();
    EXPECT_EQ(fReported, 0);
    // A raise of 10 percent turns 2 into 2.2 both in the model and on the first page's slider, so
    // the page must reload its sliders after the raise.
    fAnswers.Then(TypeNumber(10));
    named<QPushButton>(fPage, "BtnPauschalErhoehen")->click();
    EXPECT_EQ(fReported, 1) << "the raise must reach the owner, or closing loses it";
    EXPECT_DOUBLE_EQ(Formulas().FormelFromId(StandardformelIdBeschichtung())->Multiplikator1(), 2.2);
    EXPECT_DOUBLE_EQ(fPage.Frames().first()->FrameMulKonstSchieber->Multiplikator1(), 2.2);
}

TEST_F(CoatingFormulaSelectionTest, PricePresetsActOnTheActivePageAndReportOnce)
{
    // Replaces the preset dialog with a callback: it checks the preselected choice 1, then answers
    // choice 2 with the amount 9.5, which is stored as a fixed price on the marked key.
    fPage.SetPricePresetsQuestion([](int& aChoice, double& aAmount) {
        EXPECT_EQ(aChoice, 1) << "fixed prices preselected";
        aChoice = 2;
        aAmount = 9.5;
        return true;
    });
    TFrameFormelBeschichtungspreisPB* lFrame = fPage.Frames().first();
    // Marking AR1, the only coating with a purchase price, gives exactly one row, so the preset
    // acts on that single key.
    named<LensListView>(*lFrame, "ListOptions")->SetCurrentCode(u"AR1"_s);
    ASSERT_EQ(lFrame->Rows().size(), 1);
    named<QPushButton>(fPage, "BtnPreise")->click();
    EXPECT_EQ(fReported, 1);
    double lVk = 0;
    // The stored fixed price is read back from the model through the page's first key.
    EXPECT_TRUE(CoatingKeyFixpreis(*fModel, lFrame->Keys()[0], lVk));
    EXPECT_DOUBLE_EQ(lVk, 9.5);
}

TEST_F(CoatingFormulaSelectionTest, UvpTwiceKeepsOneTab)
{
    fPage.AlleBeschichtungenUvpZuweisen();
    fPage.AlleBeschichtungenUvpZuweisen();
    EXPECT_EQ(TabTexts(), (QStringList{u"Standardformel Beschichtung"_s, u"UVP"_s}));
    // Each call is reported, two in all, but the second finds the UVP formula already there and
    // adds no tab; all three coatings are listed on the UVP page.
    EXPECT_EQ(fReported, 2);
    EXPECT_EQ(named<LensListView>(*fPage.FormelBeschichtungspreisPBFromFormelId(CoatingUvpFormelId()), "ListOptions")
                  ->Model()
                  ->rowCount(),
              3);
}

TEST_F(CoatingFormulaSelectionTest, ZeroPurchasePricePresetAndRebuiltTabs)
{
    // The preset is set before the Premium page and the rebuild, and the loop checks every frame,
    // including those made after the call.
    fPage.SetVoreinstellungPreiseEkGleich0Markieren(true);
    fPage.CreatePage(u"Premium"_s, QString());
    fPage.CreatePages();
    for (TFrameFormelBeschichtungspreisPB* lFrame : fPage.Frames())
        EXPECT_TRUE(named<QCheckBox>(*lFrame, "ChkEK0PreiseAnzeigen")->isChecked());
    fPage.SetVoreinstellungPreiseEkGleich0Markieren(false);
    // Setting the preset to false leaves boxes that are already ticked as they are.
    EXPECT_TRUE(named<QCheckBox>(*fPage.Frames().last(), "ChkEK0PreiseAnzeigen")->isChecked()) << "false unticks nothing";

    // The standard tab is forgotten with the tabs and found again after a rebuild.
    fPage.DeletePages();
    // SetLanguageValues with no pages present creates no tabs; only CreatePages rebuilds the
    // standard tab and Premium from the model.
    fPage.SetLanguageValues();
    EXPECT_EQ(Tabs()->count(), 0);
    fPage.CreatePages();
    EXPECT_EQ(TabTexts(), (QStringList{u"Standardformel Beschichtung"_s, u"Premium"_s}));
}
