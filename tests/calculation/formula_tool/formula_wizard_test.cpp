// The formula wizard's window: cancel changes nothing, presets, the page
// flow on the form and the warning for groups without a price.
#include "calculation/formula_tool/wizard_form.h"

#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "pricing/formula_tool_document.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Turns the dialog the answerer hands over into the wizard form; the reference dynamic_cast throws
// std::bad_cast if another dialog shows up, which fails the test.
TFormWizzard& Form(QDialog& aDialog)
{
    return dynamic_cast<TFormWizzard&>(aDialog);
}

// One group row of the wizard, by its name ("lensGroup4", counted from 1).
void SetRow(QWidget& aWizard, const QString& aGroup, double aM, double aK)
{
    // The row's two edits are found by name, e.g. "lensGroup4MultiplierEdit" and
    // "lensGroup4ConstantEdit"; a missing name is left to named<> to report.
    named<TNumEdit>(aWizard, aGroup + u"MultiplierEdit"_s)->SetValue(aM);
    named<TNumEdit>(aWizard, aGroup + u"ConstantEdit"_s)->SetValue(aK);
}

// Every row of a page ("coatingGroup", "lensGroup", ...); returns how many.
int SetRows(QWidget& aWizard, const QString& aPrefix, double aM, double aK)
{
    // Counts rows from 1 while an edit named prefix + (n + 1) + "MultiplierEdit" exists, so the
    // first gap ends the count. With twelve lens rows the lookup of "lensGroup13MultiplierEdit"
    // fails and 12 is returned; a page without rows gives 0. The names must match exactly, so
    // "lensGroup" never picks up the "sorbelLensGroup" rows.
    int n = 0;
    while (aWizard.findChild<TNumEdit*>(aPrefix + QString::number(n + 1) + u"MultiplierEdit"_s) != nullptr)
        SetRow(aWizard, aPrefix + QString::number(++n), aM, aK);
    return n;
}

// Id of the third preset, used to check that picking it replaced the model.
const QString kFormelC = u"CCCC0000CCCC0000CCCC0000CCCC0000"_s;

} // namespace

TEST(FormulaWizard, CancelLeavesTheModelUnchanged)
{
    FormulaToolDocument doc;
    auto model = doc.NewModel();
    model->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s, u"Meine"_s, true);
    const QByteArray before = model->SaveToBytes();
    ScriptedDialogAnswerer answers;
    answers.Then([](QDialog& d) {
        TFormWizzard& w = Form(d);
        // Without presets the wizard opens on the base data; back stays there.
        EXPECT_EQ(w.CurrentPage(), WizardPage::Basispreisvorgaben);
        w.VorherigeSeite();
        EXPECT_EQ(w.CurrentPage(), WizardPage::Basispreisvorgaben);
        // A changed bonus would show in the saved bytes if the rejected wizard wrote anything
        // back.
        named<TNumEdit>(w, "EdBonus")->SetValue(12);
        // Four steps from the base data reach the summary page, whose next button then reads
        // "speichern".
        for (int i = 0; i < 4; ++i)
            w.NaechsteSeite();
        EXPECT_EQ(w.CurrentPage(), WizardPage::Zusammenfassung);
        EXPECT_EQ(named<QPushButton>(w, "BtnWeiter")->text(), u"speichern"_s);
        return int(QDialog::Rejected);
    });
    ScopedDialogAnswerer scope(answers);
    // A rejected wizard makes the call return false, and the model's bytes must match those saved
    // before.
    EXPECT_FALSE(Exec_FormWizzard(*model, &doc.Root, nullptr, false, false, whtStandard, nullptr, false));
    EXPECT_EQ(model->SaveToBytes(), before);
    EXPECT_TRUE(answers.AllStepsUsed());
}

TEST(FormulaWizard, PresetCJumpsToTheEndAndReplacesTheModel)
{
    FormulaToolDocument doc;
    std::vector<QByteArray> presets;
    // Each preset holds one lens formula named after the first four characters of its id, so the
    // applied preset can be told apart by name.
    for (const QString& id : {u"AAAA0000AAAA0000AAAA0000AAAA0000"_s, u"BBBB0000BBBB0000BBBB0000BBBB0000"_s, kFormelC}) {
        auto preset = doc.NewModel();
        preset->GlasFormeln()->AddVyn6FormelSimpleMulKonst(id, id.left(4), true);
        presets.push_back(preset->SaveToBytes());
    }
    auto model = doc.NewModel();
    model->GlasFormeln()->AddVyn6FormelSimpleMulKonst(u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s, u"Meine"_s, true);
    ScriptedDialogAnswerer answers;
    answers.Then([](QDialog& d) {
        TFormWizzard& w = Form(d);
        EXPECT_EQ(w.CurrentPage(), WizardPage::Templates);
        // The assertion on the model after the call shows that index 3 applies the third preset,
        // kFormelC.
        named<QComboBox>(w, "RgFormelvorgaben")->setCurrentIndex(3);
        // Picking a preset skips every page between the templates and the summary.
        w.NaechsteSeite();
        EXPECT_EQ(w.CurrentPage(), WizardPage::Zusammenfassung);
        w.VorherigeSeite();
        EXPECT_EQ(w.CurrentPage(), WizardPage::Templates);
        EXPECT_EQ(named<QPushButton>(w, "BtnWeiter")->text(), u"weiter"_s);
        // The first step reaches the summary and the second saves; the form closes itself there,
        // so the Rejected returned below does not decide the call's result.
        w.NaechsteSeite();
        w.NaechsteSeite();
        return int(QDialog::Rejected);  // the form closed itself before
    });
    ScopedDialogAnswerer scope(answers);
    // True together with the name check shows the preset replaced the model: the user's own
    // formula is gone.
    EXPECT_TRUE(Exec_FormWizzard(*model, &doc.Root, nullptr, false, false, whtStandard, &presets, false));
    EXPECT_EQ(model->GlasFormeln()->FormelNameFromId(kFormelC), u"CCCC"_s);
    EXPECT_EQ(model->GlasFormeln()->FormelFromId(u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s), nullptr);
}

TEST(FormulaWizard, GroupsWithoutPriceAreAskedAboutBeforeSaving)
{
    FormulaToolDocument doc;  // GL1, GL3 plastic single vision, GL2 plastic progressive
    auto model = doc.NewModel();
    ScriptedDialogAnswerer answers;
    int questions = 0;
    answers.Then([&](QDialog& d) {
        TFormWizzard& w = Form(d);
        named<TNumEdit>(w, "EdBonus")->SetValue(5);
        // The standard wizard offers six coating rows and twelve lens rows; every one is given a
        // price first.
        EXPECT_EQ(SetRows(w, u"coatingGroup"_s, 1.5, 2), 6);
        EXPECT_EQ(SetRows(w, u"lensGroup"_s, 2, 10), 12);
        // Zeroing both values leaves this group without a price, which triggers the question when
        // saving.
        SetRow(w, u"lensGroup4"_s, 0, 0);  // plastic single vision: no price
        named<QCheckBox>(w, "lensGroup7Check")->setChecked(false);
        while (w.CurrentPage() != WizardPage::Zusammenfassung)
            w.NaechsteSeite();
        // Saving asks the question answered by the second scripted step (kvMrNo), so the wizard
        // stays open on the summary.
        w.NaechsteSeite();  // "Nein": stays
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(w.CurrentPage(), WizardPage::Zusammenfassung);
        EXPECT_TRUE(w.isVisible());
        // This time the third step answers kvMrYes and the wizard saves and closes.
        w.NaechsteSeite();  // "Ja": saved
        return int(QDialog::Rejected);
    });
    // Scripted steps are used in order: this one answers the first question, the next one the
    // second.
    answers.Then([&](QDialog&) {
        ++questions;
        return int(kvMrNo);
    });
    answers.Then([&](QDialog&) {
        ++questions;
        return int(kvMrYes);
    });
    ScopedDialogAnswerer scope(answers);
    ASSERT_TRUE(Exec_FormWizzard(*model, &doc.Root, nullptr, false, true, whtStandard, nullptr, false));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(model->HkkbSimple().Bonus(), 5);
    const auto* lenses = model->GlasFormelEingeschaftenliste();
    // The wizard's formulas carry fixed ids, so the test can look up the formula each group was
    // given.
    EXPECT_EQ(lenses->GlasformelIdFromEdvCode(u"GL1"_s), u"6CD0B09BE0E74AC098FB3B4630510462"_s);
    EXPECT_EQ(lenses->GlasformelIdFromEdvCode(u"GL2"_s), u"BF83E93C14D8450C9A7C0BCDD20C99C4"_s);
    EXPECT_EQ(model->GlasFormeln()->FormelFromId(u"BF83E93C14D8450C9A7C0BCDD20C99C4"_s)->Multiplikator1(), 2);
    // ECO groups were not pre-marked; the one unticked here made nothing.
    EXPECT_EQ(model->GlasFormeln()->FormelFromId(u"F7D2F898CDFC49F1AD5C360B22E707DD"_s), nullptr);
    EXPECT_EQ(model->ZuschlagsformelEingeschaftenliste()->ZuschlagsformelformelIdFromEdvCode(u"HC1"_s),
              u"7817D0C30D2040FD90A75B88BFBAF797"_s);
}

TEST(FormulaWizard, EnterMovesOnFromTheLastRiskEditAndToTheNextControlElsewhere)
{
    FormulaToolDocument doc;
    auto model = doc.NewModel();
    ScriptedDialogAnswerer answers;
    answers.Then([](QDialog& d) {
        TFormWizzard& w = Form(d);
        EXPECT_TRUE(named<QLabel>(w, "LabSchritte")->text().startsWith(u"<b>Basispreisvorgaben</b>"_s));
        named<TNumEdit>(w, "EdBonus")->setFocus();
        // Return in an edit that is not the last risk edit only moves the focus; the page stays.
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_EQ(w.CurrentPage(), WizardPage::Basispreisvorgaben);
        named<TNumEdit>(w, "EdRisikoWerkstatt")->setFocus();
        // Return in EdRisikoWerkstatt goes to the next page, and the step label marks that page in
        // bold.
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_EQ(w.CurrentPage(), WizardPage::BasispreisArbeitswerte);
        EXPECT_TRUE(named<QLabel>(w, "LabSchritte")->text().contains(u"<b>Basispreis Arbeitswerte</b>"_s));
        return int(QDialog::Rejected);
    });
    ScopedDialogAnswerer scope(answers);
    EXPECT_FALSE(Exec_FormWizzard(*model, &doc.Root, nullptr, false, false, whtStandard, nullptr, false));
}

// The Sorbel edition's wizard groups lenses by the maker's table; without a
// table it says that no group is known and leaves the lens formulas alone.
TEST(FormulaWizard, SorbelGroupsFromTheTableOrNoneKnown)
{
    FormulaToolDocument doc;  // GL1, GL3 plastic single vision, GL2 plastic progressive
    const QString kOwn = u"AAAABBBBCCCCDDDDEEEEFFFF00001111"_s;
    // Each run starts from a new model whose own formula is assigned to GL3, runs the Sorbel
    // wizard with the given table, and puts the text of the no-groups label into aNote, or an
    // empty string when the label is hidden.
    auto run = [&](const SorbelGroupTableRead* aTable, QString& aNote) {
        auto model = doc.NewModel();
        model->GlasFormeln()->AddVyn6FormelSimpleMulKonst(kOwn, u"Meine"_s, true);
        model->GlasFormelEingeschaftenliste()->GlasEinerFormelZuweisen(u"GL3"_s, kOwn);
        ScriptedDialogAnswerer answers;
        answers.Then([&](QDialog& d) {
            TFormWizzard& w = Form(d);
            // The Sorbel wizard has eight lens-group rows of its own instead of the standard
            // twelve.
            EXPECT_EQ(SetRows(w, u"sorbelLensGroup"_s, 2, 10), 8);
            while (w.CurrentPage() != WizardPage::GruppenauswahlGlaeser)
                w.NaechsteSeite();
            const auto* lNone = named<QLabel>(w, "LabSorbelKeineGruppen");
            aNote = lNone->isVisibleTo(&w) ? lNone->text() : QString();
            // The group edits are visible exactly when no note is shown.
            EXPECT_EQ(named<TNumEdit>(w, "sorbelLensGroup1MultiplierEdit")->isVisibleTo(&w), aNote.isEmpty());
            while (w.CurrentPage() != WizardPage::Zusammenfassung)
                w.NaechsteSeite();
            w.NaechsteSeite();
            return int(QDialog::Rejected);
        });
        // The second step answers the question about coating groups without a price.
        answers.Then([](QDialog&) { return int(kvMrYes); });  // coating groups without price
        ScopedDialogAnswerer scope(answers);
        EXPECT_TRUE(Exec_FormWizzard(*model, &doc.Root, nullptr, false, false, whtSorbel, nullptr, false, aTable));
        return model;
    };

    SorbelGroupTableRead table;
    // Entries are a two-digit group number followed by the lens code; "02gl2" still reaches GL2
    // below, so codes match regardless of case.
    table.Table.SetEntries({u"01GL1"_s, u"02gl2"_s});
    QString note;
    auto grouped = run(&table, note);
    EXPECT_TRUE(note.isEmpty());
    const auto* lenses = grouped->GlasFormelEingeschaftenliste();
    EXPECT_EQ(lenses->GlasformelIdFromEdvCode(u"GL1"_s), u"3ED88B48E35E4741A07823B9A9AD172B"_s);
    EXPECT_EQ(lenses->GlasformelIdFromEdvCode(u"GL2"_s), u"F92C88CC2DFF4963968EFE4EEA6045FA"_s);
    // GL3 is not in the table, and after grouping its earlier assignment to the user's formula is
    // gone.
    EXPECT_EQ(lenses->GlasformelEingeschaftenFromEdvCode(u"GL3"_s), nullptr);  // not in the table
    EXPECT_EQ(grouped->GlasFormeln()->FormelFromId(u"3ED88B48E35E4741A07823B9A9AD172B"_s)->Multiplikator1(), 2);

    // No file: no lens formula is written, the user's stay.
    SorbelGroupTableRead none;
    none.Error = u"Die Datei \"x/sorbel_groups.txt\" fehlt."_s;
    // A missing table and a table that carries only an error are both treated as no groups; only
    // the second puts the file name into the note.
    for (const SorbelGroupTableRead* t : std::initializer_list<const SorbelGroupTableRead*>{nullptr, &none}) {
        auto kept = run(t, note);
        EXPECT_TRUE(note.startsWith(u"Es sind keine Glasgruppen bekannt."_s)) << note.toStdString();
        EXPECT_EQ(note.contains(u"sorbel_groups.txt"_s), t != nullptr);
        EXPECT_EQ(kept->GlasFormeln()->FormelFromId(u"3ED88B48E35E4741A07823B9A9AD172B"_s), nullptr);
        // Without groups the wizard writes no lens formula, and the user's formula and its GL3
        // assignment stay.
        EXPECT_NE(kept->GlasFormeln()->FormelFromId(kOwn), nullptr);
        EXPECT_EQ(kept->GlasFormelEingeschaftenliste()->GlasformelIdFromEdvCode(u"GL3"_s), kOwn);
    }
}
