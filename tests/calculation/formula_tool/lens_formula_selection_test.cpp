// The lens formula selection with its pages: fixed tabs and one tab per
// formula; moving lenses between formulas and to their individual formula,
// availability, deleting and raising formulas, price presets, the "new
// lenses" limit, and the all-lenses page's formula choices. Every change
// reaches the owner exactly once; browsing changes neither model nor document.
#include "calculation/formula_tool/lens_formula_selection.h"

#include "base/controls/multi_row_tab_widget.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "calculation/formula_tool/lens_list_frames.h"
#include "calculation/formula_tool/lens_list_view.h"
#include "calculation/formula_tool/lens_price_formula_frame.h"
#include "calculation/formula_tool/lens_price_table.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "pricing/formel_simple.h"
#include "pricing/formula_tool_document.h"
#include "support/scripted_answerer.h"
#include "support/named_child.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Builds a dialog step that expects the string-choice form, selects every entry equal to aText
// (MatchFixedString ignores case) and answers OK. If nothing matches, the answer is still OK with
// nothing chosen.
ScriptedDialogAnswerer::Step Choose(const QString& aText)
{
    return [aText](QDialog& aDialog) {
        auto& lForm = dynamic_cast<TFormBtStringauswahl&>(aDialog);
        for (QListWidgetItem* lItem : lForm.LbStrings->findItems(aText, Qt::MatchFixedString)) {
            lForm.LbStrings->setCurrentItem(lItem);
            lItem->setSelected(true);
        }
        return int(kvMrOk);
    };
}

// Builds a step that types the name into the input dialog and accepts it. Because this is a
// dynamic_cast on a reference, it throws std::bad_cast if a different dialog comes up.
ScriptedDialogAnswerer::Step TypeLensFormulaName(const QString& aText)
{
    return [aText](QDialog& aDialog) {
        dynamic_cast<TFormInputDlg&>(aDialog).EditInput->setText(aText);
        return int(kvMrOk);
    };
}

// The codes in the order the view currently shows them, so sorting is part of what tests compare.
QStringList Codes(const LensListView& aView)
{
    QStringList lCodes;
    for (const LensListRow& lRow : aView.Model()->Rows())
        lCodes.append(lRow.EdvCode);
    return lCodes;
}

// Fixture: a full lens formula selection page over the shared test document. Every dialog it opens
// is answered from fAnswers, and fReported counts the reports sent to the owner.
class LensFormulaSelectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TDateTime lToday = fNow;
        // Gl2 starts 30 days back, so it is a new lens. Gl3 starts 200 days back, well before the
        // new-lens limit.
        fDoc.Gl2.LieferbarAb = lToday - 30;
        fDoc.Gl3.LieferbarAb = lToday - 200;
        // Prices two of GL1's cells (40 and 42). This gives the price table rows, and the preset
        // test changes one of them.
        for (int lSph : {0, 2})
            FormulaToolDocument::Cell(fDoc.Gl1, lSph, 0, CalculationModel::Dm65(), fDoc.Model.Ids.ListenEk)
                ->SetPreis(40 + lSph);
        fModel->GlasFormeln()->AddVyn6FormelSimpleMulKonst(fEco, u"Eco"_s, false);
        fPage.resize(1400, 700);
        // The clock captures this rather than a copy of fNow, so a later change of fNow in a test
        // reaches the page.
        fPage.SetClock([this] { return fNow; });
        // The model and the change callback are set before CreatePages builds the tabs, and the
        // document data after it. The first test relies on this when it sees no report from
        // building tabs.
        fPage.SetVyn6FormelSimple(fModel.get());
        fPage.SetOnFormelChange([this](QObject*) { ++fReported; });
        fPage.CreatePages();
        fPage.SetVyn6Data(&fDoc.Root);
    }

    TFrameFormelGlaspreisPB* Page(const QString& aId) { return fPage.FormelGlaspreisPBFromFormelId(aId); }
    // A frame's parent widget is the tab page that holds it. Selecting that page makes the frame
    // the active one.
    void Activate(QWidget* aFrame) { Tabs()->setCurrentWidget(aFrame->parentWidget()); }
    // Clears the old marks first, then selects whole rows by code, so the marks equal exactly
    // aCodes.
    void Mark(LensListView& aView, const QStringList& aCodes)
    {
        aView.ClearMarks();
        for (const QString& lCode : aCodes)
            aView.selectionModel()->select(aView.Model()->index(aView.Model()->RowOfCode(lCode), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The lens list of a frame on the page.
    static LensListView* Lenses(const QWidget* aFrame) { return named<LensListView>(*aFrame, "ListGlaeser"); }
    // The page's formula tabs.
    MultiRowTabWidget* Tabs() const { return named<MultiRowTabWidget>(fPage, "PageControl"); }
    QStringList TabTexts() const
    {
        QStringList lTexts;
        for (int i = 0; i < Tabs()->count(); ++i)
            lTexts.append(Tabs()->tabText(i));
        return lTexts;
    }

    FormulaToolDocument fDoc;
    std::unique_ptr<TVyn6FormelSimple> fModel = fDoc.NewModel();
    const QString fEco = u"0123456789ABCDEF0123456789ABCDEF"_s;
    TDateTime fNow = EncodeDate(2026, 12, 14);
    TFrameFormelGlaspreisPBAuswahl fPage;
    ScriptedDialogAnswerer fAnswers;
    // Makes fAnswers the answerer for every dialog opened during the fixture's lifetime. Any step
    // a test needs must be queued before the action that opens the dialog.
    ScopedDialogAnswerer fScope{fAnswers};
    int fReported = 0;
};

} // namespace

TEST_F(LensFormulaSelectionTest, FixedTabsThenOneTabPerFormula)
{
    EXPECT_EQ(TabTexts(), (QStringList{u"Alle Gläser"_s, u"Neue Gläser"_s, u"Individuelle Formel"_s,
                                       u"Standardformel Glas"_s, u"Eco"_s}));
    // The three fixed tabs and the standard formula tab (indexes 0 to 3) allow neither delete nor
    // rename.
    for (int i = 0; i < 4; ++i) {
        Tabs()->setCurrentIndex(i);
        EXPECT_FALSE(named<QAction>(fPage, "MiFormelLoeschen")->isEnabled()) << i;
        EXPECT_FALSE(named<QAction>(fPage, "MiFormelnameAendern")->isEnabled()) << i;
    }
    Tabs()->setCurrentIndex(4);
    EXPECT_TRUE(named<QAction>(fPage, "MiFormelLoeschen")->isEnabled());
    // A formula tab's object name is "Ts" followed by the formula id. Tests find tabs by this
    // name.
    EXPECT_EQ(Tabs()->widget(3)->objectName(), u"Ts"_s + StandardformelIdGlas());
    // The lowered Eco id finds the existing frame, so CreatePage returns it and adds nothing.
    EXPECT_EQ(fPage.CreatePage(u"egal"_s, fEco.toLower()), Page(fEco)) << "an existing id makes no new tab";
    EXPECT_EQ(Tabs()->count(), 5);
    EXPECT_EQ(fReported, 0) << "building tabs of existing formulas is no change";

    EXPECT_EQ(Codes(*Lenses(Page(StandardformelIdGlas()))), (QStringList{u"GL1"_s, u"GL2"_s, u"GL3"_s}));
    EXPECT_EQ(Codes(*Lenses(fPage.FrameAlleGlaeser())), (QStringList{u"GL1"_s, u"GL2"_s, u"GL3"_s}));
    // GL1 has no delivery start set here, and Gl3 started 200 days back, so only GL2 counts as
    // new.
    EXPECT_EQ(Codes(*Lenses(fPage.FrameNeueGlaeser())), QStringList{u"GL2"_s}) << "deliverable for 30 days";
}

TEST_F(LensFormulaSelectionTest, MovingMarkedLensesReachesEveryTabAndIsReportedOnce)
{
    TFrameFormelGlaspreisPB* lStandard = Page(StandardformelIdGlas());
    Activate(lStandard);
    Mark(*Lenses(lStandard), {u"GL1"_s, u"GL2"_s});
    // The price frame follows the marks: it shows prices for exactly the marked lenses.
    EXPECT_EQ(lStandard->FrameFormelToolGlaspreis->SlGlasEdv(), (QStringList{u"GL1"_s, u"GL2"_s}))
        << "the marked lenses' prices";
    // The answer is queued before the trigger because the choice dialog opens inside the action.
    fAnswers.Then(Choose(u"Eco"_s));
    named<QAction>(fPage, "MiGlaeserFormelVerschieben")->trigger();
    EXPECT_EQ(fReported, 1);
    EXPECT_EQ(Codes(*Lenses(lStandard)), QStringList{u"GL3"_s});
    EXPECT_EQ(Codes(*Lenses(Page(fEco))), (QStringList{u"GL1"_s, u"GL2"_s}));
    // Row 0 of the all-lenses list is GL1 (code order), and it already shows its new formula.
    EXPECT_EQ(Lenses(fPage.FrameAlleGlaeser())->Model()->Rows()[0].Formelname, u"Eco"_s);

    // To the individual formula: off every formula tab, onto the individual one.
    Activate(Page(fEco));
    Mark(*Lenses(Page(fEco)), {u"GL2"_s});
    fAnswers.Then(Choose(u"Individuelle Formel"_s));
    named<QAction>(fPage, "MiGlaeserFormelVerschieben")->trigger();
    EXPECT_EQ(fReported, 2);
    EXPECT_EQ(Codes(*Lenses(Page(fEco))), QStringList{u"GL1"_s});
    EXPECT_EQ(Codes(*Lenses(fPage.FrameIndividuelleFormel())), QStringList{u"GL2"_s});

    // A cancelled choice changes and reports nothing.
    Mark(*Lenses(Page(fEco)), {u"GL1"_s});
    // Cancelling the choice dialog leaves the marks, the model and the count unchanged.
    fAnswers.ThenAnswer(kvMrCancel);
    named<QAction>(fPage, "MiGlaeserFormelVerschieben")->trigger();
    EXPECT_EQ(fReported, 2);
}

TEST_F(LensFormulaSelectionTest, AvailabilityIsShownAtOnceAndReported)
{
    TFrameFormelGlaspreisPB* lStandard = Page(StandardformelIdGlas());
    Activate(lStandard);
    Mark(*Lenses(lStandard), {u"GL3"_s});
    named<QAction>(fPage, "MiGlasereNichtVerfuegbar")->trigger();
    EXPECT_EQ(fReported, 1) << "the change must reach the owner, or closing loses it";
    EXPECT_TRUE(fModel->GetGlasIsDeaktiviert(u"GL3"_s));
    const int lRow = Lenses(lStandard)->Model()->RowOfCode(u"GL3"_s);
    ASSERT_GE(lRow, 0) << "the lens stays in the list";
    EXPECT_EQ(Lenses(lStandard)->Model()->Rows()[lRow].Verfuegbar, u"Nicht verfügbar"_s);
    // GL3 is still marked and already unavailable, so the second trigger changes nothing and sends
    // no report.
    named<QAction>(fPage, "MiGlasereNichtVerfuegbar")->trigger();
    EXPECT_EQ(fReported, 1) << "nothing changed";

    // On a fixed tab the items do nothing.
    Activate(fPage.FrameAlleGlaeser());
    // The active lens is GL1, but on this fixed tab the item leaves it available.
    fPage.FrameAlleGlaeser()->SetAktiverEdvCode(u"GL1"_s);
    named<QAction>(fPage, "MiGlasereNichtVerfuegbar")->trigger();
    EXPECT_FALSE(fModel->GetGlasIsDeaktiviert(u"GL1"_s));
}

TEST_F(LensFormulaSelectionTest, NewRenameDeleteAndRaiseFormulas)
{
    fAnswers.Then(TypeLensFormulaName(u"Premium"_s));
    named<QAction>(fPage, "MiNeueFormel")->trigger();
    EXPECT_EQ(fReported, 1);
    // Standard, Eco and the new Premium formula, with Premium appended at index 2.
    ASSERT_EQ(fModel->GlasFormeln()->Count(), 3);
    const QString lId = fModel->GlasFormeln()->FormelFromIndex(2)->FormelId();
    EXPECT_TRUE(IsFormelId(lId));
    // The new formula's tab becomes the current one, which is why the rename that follows acts on
    // Premium.
    EXPECT_EQ(Tabs()->currentWidget()->objectName(), u"Ts"_s + lId);

    fAnswers.ThenAnswer(kvMrCancel);
    named<QAction>(fPage, "MiFormelnameAendern")->trigger();
    EXPECT_EQ(fReported, 1) << "a cancelled rename is no change";
    fAnswers.Then(TypeLensFormulaName(u"Premium neu"_s));
    named<QAction>(fPage, "MiFormelnameAendern")->trigger();
    EXPECT_EQ(fReported, 2);
    EXPECT_EQ(Tabs()->tabText(Tabs()->currentIndex()), u"Premium neu"_s);

    // The move happens on the model directly, so Load is needed before the page shows GL1 under
    // Premium.
    MoveLensesToFormula(*fModel, {u"GL1"_s}, u"Premium neu"_s);
    fPage.Load();
    // Deleting asks two questions: a yes to confirm, then an OK. AllStepsUsed proves both dialogs
    // came up.
    fAnswers.ThenAnswer(kvMrYes).ThenAnswer(kvMrOk);
    named<QAction>(fPage, "MiFormelLoeschen")->trigger();
    EXPECT_TRUE(fAnswers.AllStepsUsed());
    EXPECT_EQ(fReported, 3);
    EXPECT_EQ(Page(lId), nullptr);
    // With Premium gone the page is back to the five tabs it started with.
    EXPECT_EQ(Tabs()->count(), 5);
    EXPECT_TRUE(Codes(*Lenses(Page(StandardformelIdGlas()))).contains(u"GL1"_s));

    fModel->GlasFormeln()->FormelFromId(fEco)->SetMultiplikator1(2);
    // The slider is reloaded so it shows the multiplier of 2 set on the model just before.
    Page(fEco)->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    // A 10 percent raise: Eco's multiplier goes from 2 to 2 × 1.1 = 2.2, as the slider shows
    // afterwards.
    fAnswers.Then([](QDialog& aDialog) {
        dynamic_cast<TFormInputDlg&>(aDialog).NumEditInput->SetValue(10);
        return int(kvMrOk);
    });
    named<QAction>(fPage, "MiPreisePauschalErhoehen")->trigger();
    EXPECT_EQ(fReported, 4);
    EXPECT_DOUBLE_EQ(Page(fEco)->FrameMulKonstSchieber->Multiplikator1(), 2.2);
}

TEST_F(LensFormulaSelectionTest, PricePresetsActOnTheActiveTableAndReportOnce)
{
    // The page first offers preset 1. The answer switches to preset 2 with the amount 77, which
    // makes the cell a fixed price of 77.
    fPage.SetPricePresetsQuestion([](int& aChoice, double& aAmount) {
        EXPECT_EQ(aChoice, 1);
        aChoice = 2;
        aAmount = 77;
        return true;
    });
    TFrameFormelGlaspreisPB* lStandard = Page(StandardformelIdGlas());
    Activate(lStandard);
    Mark(*Lenses(lStandard), {u"GL1"_s});
    ASSERT_GT(lStandard->FrameFormelToolGlaspreis->Model()->Count(), 0);
    named<QAction>(fPage, "MiPreiseAendern")->trigger();
    EXPECT_EQ(fReported, 1);
    // Checks the GL1 cell at 2, 0, one of the two cells priced in SetUp.
    EXPECT_EQ(fModel->GlasFormelEingeschaftenliste()->GetFormelTyp(u"GL1"_s, CalculationModel::Dm65(), 2, 0),
              ftFixpreis);
    EXPECT_DOUBLE_EQ(fModel->GlasFormelEingeschaftenliste()->GetVK(u"GL1"_s, CalculationModel::Dm65(), 2, 0), 77);

    fPage.SetPricePresetsQuestion([](int& aChoice, double&) {
        // A preset number the page does not handle ends in an EkvException, not a silent no-op.
        aChoice = 5;
        return true;
    });
    EXPECT_THROW(named<QAction>(fPage, "MiPreiseAendern")->trigger(), EkvException);
}

TEST_F(LensFormulaSelectionTest, NewLensesLimitIsFixedWhenTheTabsAreMade)
{
    // The limit is fixed when the tabs are made: 60 more days put GL2 at 90 days, exactly on the
    // limit, so a newly built page no longer counts it as new.
    fNow += 60;  // GL2 is now deliverable for 90 days: not new any more on a new tab
    fPage.Load();
    EXPECT_EQ(Codes(*Lenses(fPage.FrameNeueGlaeser())), QStringList{u"GL2"_s}) << "the old limit still holds";
    // Only rebuilding the tabs, then passing the data again, picks up the new day.
    fPage.CreatePages();
    fPage.SetVyn6Data(&fDoc.Root);
    EXPECT_TRUE(Codes(*Lenses(fPage.FrameNeueGlaeser())).isEmpty());
}

TEST_F(LensFormulaSelectionTest, AllLensesPageShowsAndChangesTheFormulaOfTheChosenLens)
{
    TFrameFormelToolAlleGlaeser* lAlle = fPage.FrameAlleGlaeser();
    Activate(lAlle);
    lAlle->SetAktiverEdvCode(u"GL1"_s);
    // A lens without an individual formula shows the assigned-formula choice, with the standard
    // formula's name and short text.
    EXPECT_TRUE(named<QRadioButton>(*lAlle, "RbZugewieseneFormel")->isChecked());
    EXPECT_EQ(named<QLabel>(*lAlle, "LabFormelname")->text(), u"Standardformel Glas"_s);
    EXPECT_EQ(named<QLabel>(*lAlle, "LabFormel")->text(),
              fModel->GlasFormeln()->FormelFromId(StandardformelIdGlas())->FormelSmallStr());

    // The individual-formula entry has no id: refused, nothing made or reported.
    fAnswers.Then(Choose(u"Individuelle Formel"_s));
    named<QPushButton>(*lAlle, "BtnAndereFormelWaeheln")->click();
    EXPECT_EQ(fModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(u"GL1"_s), nullptr);
    EXPECT_EQ(fReported, 0);
    fAnswers.Then(Choose(u"Eco"_s));
    named<QPushButton>(*lAlle, "BtnAndereFormelWaeheln")->click();
    EXPECT_EQ(fReported, 1);
    EXPECT_EQ(named<QLabel>(*lAlle, "LabFormelname")->text(), u"Eco"_s);
    EXPECT_EQ(Codes(*Lenses(Page(fEco))), QStringList{u"GL1"_s});

    // Switching to the individual formula moves GL1 off Eco's tab and onto the individual tab, and
    // reports once.
    named<QRadioButton>(*lAlle, "RbIndividuelleFormel")->click();
    EXPECT_EQ(fReported, 2);
    EXPECT_EQ(Codes(*Lenses(fPage.FrameIndividuelleFormel())), QStringList{u"GL1"_s});
    EXPECT_TRUE(Codes(*Lenses(Page(fEco))).isEmpty());
    // The slider now edits the lens's own formula.
    TVyn6FormelSimpleMulKonst* lLocal =
        fModel->GlasFormelEingeschaftenliste()->GlasformelEingeschaftenFromEdvCode(u"GL1"_s)->LokaleFormel();
    EXPECT_EQ(lAlle->FrameMulKonstSchieber->Vyn6FormelSimpleMulKonst(), lLocal);
    // Changing the slider is reported and written straight into the lens's own formula.
    lAlle->FrameMulKonstSchieber->SetMultiplikator1(2.5);
    EXPECT_EQ(fReported, 3);
    EXPECT_DOUBLE_EQ(lLocal->Multiplikator1(), 2.5);

    // The availability box acts on the chosen lens. Row 0 of the list (GL1) shows it as
    // unavailable at once.
    named<QCheckBox>(*lAlle, "ChkGlasVerfuegbar")->click();
    EXPECT_EQ(fReported, 4);
    EXPECT_TRUE(fModel->GetGlasIsDeaktiviert(u"GL1"_s));
    EXPECT_EQ(Lenses(lAlle)->Model()->Rows()[0].Verfuegbar, u"Nicht verfügbar"_s);
}

TEST_F(LensFormulaSelectionTest, IndividualTabSurvivesALensWithoutIndividualFormula)
{
    SetLensIndividual(*fModel, u"GL1"_s, true);
    fPage.Load();
    TFrameFormelToolGlaeserIndividuelleFormel* lIndividual = fPage.FrameIndividuelleFormel();
    ASSERT_EQ(Codes(*Lenses(lIndividual)), QStringList{u"GL1"_s});
    // The model changes behind the list's back.
    SetLensIndividual(*fModel, u"GL1"_s, false);
    // Exactly one OK answer is queued, for the message the list shows when the lens has lost its
    // individual formula.
    fAnswers.ThenAnswer(kvMrOk);
    Lenses(lIndividual)->SetCurrentCode(u"GL1"_s);
    EXPECT_EQ(fAnswers.Asked(), 1) << "reported once";
    Lenses(lIndividual)->SetCurrentCode(QString());
    // Clearing and reselecting the same lens does not bring the message back.
    Lenses(lIndividual)->SetCurrentCode(u"GL1"_s);
    EXPECT_EQ(fAnswers.Asked(), 1) << "and only once";
    // With no individual formula the price table falls back to the standard formula, and the
    // slider is detached.
    EXPECT_EQ(lIndividual->FrameFormelToolGlaspreis->Vyn6FormelSimpleMulKonst(),
              fModel->GlasFormeln()->FormelFromId(StandardformelIdGlas()));
    EXPECT_EQ(lIndividual->FrameMulKonstSchieber->Vyn6FormelSimpleMulKonst(), nullptr);
}

TEST_F(LensFormulaSelectionTest, BrowsingChangesNeitherModelNorDocumentAndLayoutsAreShared)
{
    // Snapshots of model and document, so any write during browsing would show as a byte
    // difference.
    const QByteArray lModelBefore = fModel->SaveToBytes();
    const QByteArray lDocBefore = fDoc.Root.XmlBytes();
    for (int i = 0; i < Tabs()->count(); ++i) {
        Tabs()->setCurrentIndex(i);
        // qobject_cast gives null for frames of other types, so only formula frames get their
        // lists marked.
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(fPage.ActiveLensFrame()))
            Lenses(lFormel)->MarkAll();
    }
    fPage.FrameAlleGlaeser()->SetAktiverEdvCode(u"GL1"_s);
    named<QLineEdit>(*fPage.FrameAlleGlaeser(), "EdFilter")->setText(u"gl"_s);
    EXPECT_EQ(fReported, 0);
    EXPECT_EQ(fModel->SaveToBytes(), lModelBefore);
    EXPECT_EQ(fDoc.Root.XmlBytes(), lDocBefore);

    Lenses(fPage.FrameAlleGlaeser())->horizontalHeader()->resizeSection(1, 211);
    // Column widths are shared between pages: a width set on one list appears on the others and on
    // the page's own layout text.
    EXPECT_EQ(Lenses(fPage.FrameNeueGlaeser())->horizontalHeader()->sectionSize(1), 211);
    Lenses(Page(fEco))->horizontalHeader()->resizeSection(0, 123);
    EXPECT_EQ(Lenses(Page(StandardformelIdGlas()))->horizontalHeader()->sectionSize(0), 123);
    EXPECT_EQ(fPage.ListGlaeserIniHeaderData(), Page(fEco)->ListGlaeserIniHeaderData());

    // Moving the splitter of one formula page widens the list on every one.
    Tabs()->setCurrentWidget(Page(fEco)->parentWidget());
    // The page is shown so the splitter has real sizes to divide.
    fPage.show();
    QSplitter* lSplitter = named<QSplitter>(*Page(fEco), "Splitter1");
    const int lTotal = lSplitter->sizes().value(0) + lSplitter->sizes().value(1);
    // Needs more than 400 pixels, so that giving 260 to the list still leaves room for the table.
    ASSERT_GT(lTotal, 400);
    lSplitter->setSizes({260, lTotal - 260});
    // setSizes does not emit splitterMoved, so the signal is emitted by hand to act like a drag by
    // the user.
    Q_EMIT lSplitter->splitterMoved(260, 1);
    EXPECT_EQ(Page(StandardformelIdGlas())->ListGlaeserWidth(), 260);
    EXPECT_EQ(fPage.ListGlaeserWidth(), 260);
    // The hidden page shows the width once it is shown.
    Tabs()->setCurrentWidget(Page(StandardformelIdGlas())->parentWidget());
    EXPECT_EQ(named<QSplitter>(*Page(StandardformelIdGlas()), "Splitter1")->sizes().value(0), 260);
}
