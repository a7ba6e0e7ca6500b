// The price-preset dialogs, the help dialogs, the cost-based detail dialog
// and the work-value row, answered by the scripted dialog service.
#include "calculation/formula_tool/aw_value_row.h"
#include "calculation/formula_tool/help_dialogs.h"
#include "calculation/formula_tool/hkkb_simple_detail.h"
#include "calculation/formula_tool/price_preset_dialogs.h"

#include "base/controls/num_edit.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "pricing/hkkb_simple.h"
#include "support/scripted_answerer.h"
#include "support/named_child.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Looks up a named child of the dialog; a missing child fails the current test but still returns
// null.
template <class T>
T* Find(QDialog& aDialog, const QString& aName)
{
    T* lResult = aDialog.findChild<T*>(aName);
    EXPECT_NE(lResult, nullptr) << aName.toStdString();
    return lResult;
}

// One dialog run: the label, the choice and amount passed in, the scripted user step, the expected
// return value and the expected choice and amount afterwards.
struct PresetCase {
    const char* What;
    int Auswahl;
    double Betrag;
    std::function<int(QDialog&)> User;
    bool Result;
    int ExpectedAuswahl;
    double ExpectedBetrag;
};

} // namespace

TEST(PricePresetDialogs, LensDialogChoicesAndAmounts)
{
    // Clicks the lens dialog's OK button, named BtnOK with a capital K.
    const auto ok = [](QDialog& aDialog) { Find<QPushButton>(aDialog, u"BtnOK"_s)->click(); };
    const PresetCase cases[] = {
        {"typing into the first amount chooses its button", 1, 0,
         [&](QDialog& d) {
             // Typing into the first amount selects the priced fixed-price choice, which comes
             // back as choice 2 with 12.5.
             Find<TNumEdit>(d, u"EdFixpreisBetrag1"_s)->setText(u"12.50"_s);
             EXPECT_TRUE(Find<QRadioButton>(d, u"RbPreiseWerdenFixpreiseMitPreiszuordnung"_s)->isChecked());
             ok(d);
             return 0;
         },
         true, 2, 12.5},
        {"the amount of the chosen button only", 1, 0,
         [&](QDialog& d) {
             // Choosing "add" (choice 4) returns only that button's amount 5; the 7 typed into
             // another amount field is ignored.
             Find<QRadioButton>(d, u"RbFixpreisAddieren"_s)->click();
             Find<TNumEdit>(d, u"EdFixpreisBetragAddieren"_s)->setText(u"5"_s);
             Find<TNumEdit>(d, u"EdFixpreisBetrag2"_s)->setText(u"7"_s);
             ok(d);
             return 0;
         },
         true, 4, 5},
        {"fixed prices without amount return 0", 1, 3,
         [&](QDialog& d) {
             // Choice 1 with amount 3 shows 3.00 in the first field and checks the plain
             // fixed-price button, but choice 1 returns amount 0.
             EXPECT_EQ(Find<TNumEdit>(d, u"EdFixpreisBetrag1"_s)->text(), u"3.00"_s);
             EXPECT_TRUE(Find<QRadioButton>(d, u"RbPreiseWerdenFixpreise"_s)->isChecked());
             ok(d);
             return 0;
         },
         true, 1, 0},
        {"assigning to existing fixed prices", 3, 8,
         [&](QDialog& d) {
             ok(d);
             return 0;
         },
         true, 3, 8},
        {"cancel changes nothing", 2, 4,
         [&](QDialog& d) {
             // A choice clicked before cancelling is not returned: the call returns false and both
             // values stay as passed in.
             Find<QRadioButton>(d, u"RbPreiseWerdenKalkuliertePreise"_s)->click();
             Find<QPushButton>(d, u"BtnCancel"_s)->click();
             return 0;
         },
         false, 2, 4},
    };
    for (const PresetCase& c : cases) {
        ScriptedDialogAnswerer lAnswers;
        lAnswers.Then(c.User);
        ScopedDialogAnswerer lScope(lAnswers);
        // Choice and amount are in-out parameters, so each case starts them from its own input
        // values.
        int lAuswahl = c.Auswahl;
        double lBetrag = c.Betrag;
        EXPECT_EQ(Exec_FormVyn6FormeltoolPreisVorgaben(lAuswahl, lBetrag), c.Result) << c.What;
        EXPECT_EQ(lAuswahl, c.ExpectedAuswahl) << c.What;
        EXPECT_DOUBLE_EQ(lBetrag, c.ExpectedBetrag) << c.What;
        EXPECT_EQ(lAnswers.Titles(), QStringList{u"Preise"_s}) << c.What;
    }
    // Choice 5 is outside the accepted range and throws before any dialog is shown.
    int lAuswahl = 5;
    double lBetrag = 0;
    try {
        Exec_FormVyn6FormeltoolPreisVorgaben(lAuswahl, lBetrag);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), u"Exec_FormVyn6FormeltoolPreisVorgaben -> aAuswahlTyp = ungültiger Wert"_s);
    }

    // A dialog built directly, to check button and label texts without running it.
    TFormVyn6FormeltoolPreisVorgaben lDialog;
    EXPECT_EQ(named<QRadioButton>(lDialog, "RbPreiseWerdenFixpreise")->text(), u"Alle gelisteten Preise werden Fixpreise"_s);
    EXPECT_EQ(named<QRadioButton>(lDialog, "RbFixpreisAddieren")->text(), u"Zu allen bestehenden Fixpreisen wird folgender Betrag addiert"_s);
    EXPECT_EQ(named<QPushButton>(lDialog, "BtnOK")->text(), u"&OK"_s);
}

TEST(PricePresetDialogs, CoatingDialogReturnsItsAmountWhateverIsChosen)
{
    // The coating dialog's OK button is named BtnOk, unlike the lens dialog's BtnOK.
    const auto ok = [](QDialog& aDialog) { Find<QPushButton>(aDialog, u"BtnOk"_s)->click(); };
    const PresetCase cases[] = {
        {"calculated prices keep the amount", 0, 7,
         [&](QDialog& d) {
             ok(d);
             return 0;
         },
         true, 0, 7},
        {"typing does not choose", 1, 1,
         [&](QDialog& d) {
             // Unlike the lens dialog, typing an amount leaves the chosen button unchanged; the
             // typed 9 is still returned.
             Find<TNumEdit>(d, u"EdFixpreisBetrag1"_s)->setText(u"9"_s);
             EXPECT_TRUE(Find<QRadioButton>(d, u"RbPreiseWerdenFixpreise"_s)->isChecked());
             ok(d);
             return 0;
         },
         true, 1, 9},
        {"an unknown choice checks nothing and stays", 3, 2,
         [&](QDialog& d) {
             ok(d);
             return 0;
         },
         true, 3, 2},
        {"cancel", 2, 6,
         [&](QDialog& d) {
             Find<TNumEdit>(d, u"EdFixpreisBetrag1"_s)->setText(u"9"_s);
             // This step rejects the dialog without clicking a button, so the 9 typed into the
             // field is discarded and the inputs stay at 2 and 6.
             return int(QDialog::Rejected);
         },
         false, 2, 6},
    };
    for (const PresetCase& c : cases) {
        ScriptedDialogAnswerer lAnswers;
        lAnswers.Then(c.User);
        ScopedDialogAnswerer lScope(lAnswers);
        int lAuswahl = c.Auswahl;
        double lBetrag = c.Betrag;
        EXPECT_EQ(Exec_FormVyn6FormeltoolPreisVorgabenBeschichtung(lAuswahl, lBetrag), c.Result) << c.What;
        EXPECT_EQ(lAuswahl, c.ExpectedAuswahl) << c.What;
        EXPECT_DOUBLE_EQ(lBetrag, c.ExpectedBetrag) << c.What;
    }
    // A dialog built directly, to check its title and texts.
    TFormVyn6FormeltoolPreisVorgabenBeschichtung lDialog;
    EXPECT_EQ(lDialog.windowTitle(), u"Preise"_s);
    EXPECT_EQ(named<QRadioButton>(lDialog, "RbPreiseWerdenKalkuliertePreise")->text(), u"Alle markierten Preise werden kalkulierte Preise"_s);
    EXPECT_EQ(named<QPushButton>(lDialog, "BtnCancel")->text(), u"&Abbrechen"_s);
}

TEST(HelpDialogs, FixedTextsAndCloseWithoutOk)
{
    ScriptedDialogAnswerer lAnswers;
    QString lHkkb;
    QString lFormel;
    // Steps are used in order: the first reads the cost-fields help, the second the formula help.
    lAnswers.Then([&](QDialog& d) {
        lHkkb = Find<QLabel>(d, u"LabInfo"_s)->text();
        Find<QPushButton>(d, u"BtnSchliessen"_s)->click();
        return 0;
    });
    lAnswers.Then([&](QDialog& d) {
        lFormel = Find<QLabel>(d, u"LabInfo"_s)->text();
        Find<QPushButton>(d, u"BtnSchliessen"_s)->click();
        return 0;
    });
    ScopedDialogAnswerer lScope(lAnswers);
    // Closing with BtnSchliessen is not an OK, so both calls return false.
    EXPECT_FALSE(ExecFormFormelToolHilfeHkkbFelder());
    EXPECT_FALSE(ExecFormFormelToolHilfeFormelFelder());
    EXPECT_EQ(lAnswers.Titles(), (QStringList{u"Info"_s, u"Info"_s}));
    EXPECT_EQ(lFormel, u"Hier entsteht noch die Hilfe zur Kalkulation"_s);
    // The help text is split on CRLF, the line separator it is built with.
    const QStringList lLines = lHkkb.split(u"\r\n"_s);
    EXPECT_EQ(lLines.first(), u"Bonus:"_s);
    EXPECT_EQ(lLines.last(), u"5 - über +/- 20dpt"_s);
    EXPECT_TRUE(lLines.contains(u"Bitte den zur Zeit gültigen MwSt-Satz eingeben."_s));
    EXPECT_TRUE(lHkkb.contains(u"einen \"Sondererlös\" dar"_s));
    EXPECT_FALSE(lHkkb.contains(u"http"_s));
    // No download is offered for the material overhead: the sentence ends
    // after its first part, followed by an empty line.
    const qsizetype lMgk = lLines.indexOf(u"Materialgemeinkosten:"_s);
    ASSERT_GE(lMgk, 0);
    EXPECT_EQ(lLines.mid(lMgk + 1, 3),
              (QStringList{u"Die Materialgemeinkosten können von Ihnen oder von Ihrem Steuerberater ermittelt "
                           u"werden."_s,
                           QString(), u"Mehrwertsteuer:"_s}));
    EXPECT_FALSE(lHkkb.contains(u"herunterladen"_s));
}

// Checks that the detail dialog puts the given settings and cell values into its formula lines.
TEST(HkkbSimpleDetail, FormulaLinesWithTheNumbers)
{
    Tvyn6DataHkkbSimple lSettings;
    lSettings.SetGewinn(10);
    lSettings.SetMaterialGemeinkosten(25.5);
    lSettings.SetMwStSatz(19);
    lSettings.SetRisikoBeratung(2.5);
    lSettings.SetRisikoWerkstatt(3);
    lSettings.SetStundenSatzBeratung(60);
    lSettings.SetStundenSatzWerkstatt(45);
    // The cell values, including the work-value positions; each position list (number, name, time)
    // has one entry per position.
    Tvyn6DataHkkbSimpleGlasdatarec lData;
    lData.Ek = 62.5;
    lData.EkBonus = 50;
    lData.MinutenBeratung = 15;
    lData.MinutenWerkstatt = 10;
    lData.AwPosNrEinzelBeratung = {30100, 30200};
    lData.AwBezeichnungBeratung = {u"Beratung Glas"_s, u"Messen"_s};
    lData.AwZeitEinzelBeratung = {10, 5};
    lData.AwPosNrEinzelWerkstatt = {40100};
    lData.AwBezeichnungWerkstatt = {u"Einschleifen"_s};
    lData.AwZeitEinzelWerkstatt = {10};
    // The totals shown are these given values, not evaluated from the line: 80 + 20.25 = 100.25
    // for consulting, and 12.5 for the workshop.
    lData.VkMaterialMitGewinn = 80;
    lData.VkBeratungMitGewinn = 20.25;
    lData.VkWerkstattMitGewinn = 12.5;

    TFormFormelToolHkkbSimpleDetail lDialog;
    lDialog.Fill(lSettings, lData);
    EXPECT_EQ(lDialog.windowTitle(), u"Detail"_s);
    // The consulting line starts from the bonus purchase price 50, not the list price 62.5, and
    // shows the material overhead as 25.5%.
    EXPECT_EQ(named<QLabel>(lDialog, "LabFormelBeratung")->text(), u"[(50.00+25.5%) + (15*60.00/60)] + 2.5% + 10% + 19% = 100.25"_s);
    // The workshop risk is shown with one decimal (3.0%), while profit and VAT have none.
    EXPECT_EQ(named<QLabel>(lDialog, "LabFormelWerkstatt")->text(), u"(10*45.00/60) + 3.0% + 10% + 19% = 12.50"_s);
    EXPECT_EQ(named<QLabel>(lDialog, "LabSumme")->text(), u"100.25 + 12.50 = 112.75"_s);
    // Each position becomes "number  name" followed by CRLF, including after the last one.
    EXPECT_EQ(named<QLabel>(lDialog, "LabAwBezeichnungBeratung")->text(), u"30100  Beratung Glas\r\n30200  Messen\r\n"_s);
    EXPECT_EQ(named<QLabel>(lDialog, "LabAwZeitBeratung")->text(), u"10Min.\r\n5Min.\r\n"_s);
    EXPECT_EQ(named<QLabel>(lDialog, "LabListenEk")->text(), u"62.50"_s);
    EXPECT_EQ(named<QLabel>(lDialog, "LAbMgk")->text(), u"25.5"_s);
    EXPECT_EQ(named<QLabel>(lDialog, "LabMwSt")->text(), u"19"_s);

    // A cell without consulting positions: empty work values, the three
    // formula lines all the same.
    lData.AwPosNrEinzelBeratung.clear();
    lData.AwBezeichnungBeratung.clear();
    lData.AwZeitEinzelBeratung.clear();
    lData.MinutenBeratung = 0;
    // The check happens inside the step while the dialog is open; the close button then makes the
    // call return false.
    ScriptedDialogAnswerer lAnswers;
    lAnswers.Then([&](QDialog& d) {
        EXPECT_TRUE(Find<QLabel>(d, u"LabAwBezeichnungBeratung"_s)->text().isEmpty());
        EXPECT_TRUE(Find<QLabel>(d, u"LabFormelBeratung"_s)->text().startsWith(u"[(50.00+25.5%) + (0*60.00/60)]"_s));
        EXPECT_FALSE(Find<QLabel>(d, u"LabSumme"_s)->text().isEmpty());
        Find<QPushButton>(d, u"BtnSchliessen"_s)->click();
        return 0;
    });
    ScopedDialogAnswerer lScope(lAnswers);
    EXPECT_FALSE(Exec_HkkbSimpleDetailGlas(lSettings, lData));
    EXPECT_TRUE(lAnswers.AllStepsUsed());
}

TEST(AwValueRow, TypedMinutesReachThePositionAtOnce)
{
    // Without settings the row shows no cost even when a value is typed, and keeps its design text
    // "Bezeichnung".
    TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe lRow;
    // Without settings the row keeps its design texts and shows no cost.
    lRow.SetPosIndex(3);
    named<TNumEdit>(lRow, "EdAwOwnValue")->setText(u"12"_s);
    EXPECT_TRUE(named<QLabel>(lRow, "LabKosten")->text().isEmpty());
    EXPECT_EQ(named<QLabel>(lRow, "LabBezeichnung")->text(), u"Bezeichnung"_s);

    Tvyn6DataHkkbSimple lSettings;
    // Default settings provide position 3's number, name, place, maximum and own value, which the
    // row shows as soon as it gets the settings.
    lSettings.SetDefaultWerte();
    lSettings.SetStundenSatzBeratung(60);
    lSettings.SetStundenSatzWerkstatt(45);
    lRow.SetVyn6DataHkkbSimple(&lSettings);
    EXPECT_EQ(named<QLabel>(lRow, "LabPosNr")->text(), lSettings.AwDataPosNrFromIndexStr(3));
    EXPECT_EQ(named<QLabel>(lRow, "LabBezeichnung")->text(), lSettings.AwDataBezeichnungFromIndex(3));
    EXPECT_EQ(named<QLabel>(lRow, "LabOrt")->text(), lSettings.AwDataOrtFromIndex(3));
    EXPECT_EQ(named<QLabel>(lRow, "LabAwMax")->text(), QString::number(lSettings.AwDataAwMaxFromIndex(3)));
    EXPECT_EQ(named<TNumEdit>(lRow, "EdAwOwnValue")->intvalue(), lSettings.GetAwDataOwnValueByIndex(3));

    // The text is selected first so that typing replaces the current value instead of appending to
    // it.
    named<TNumEdit>(lRow, "EdAwOwnValue")->selectAll();
    QTest::keyClicks(named<TNumEdit>(lRow, "EdAwOwnValue"), u"12"_s);
    EXPECT_EQ(lSettings.GetAwDataOwnValueByIndex(3), 12);
    // The hourly rate depends on the position's place: "B" uses consulting at 60, anything else
    // workshop at 45; 12 minutes cost 12 × 60 / 60 = 12.00 or 12 × 45 / 60 = 9.00.
    const double lRate = lSettings.AwDataOrtFromIndex(3) == u"B"_s ? 60 : 45;
    EXPECT_EQ(named<QLabel>(lRow, "LabKosten")->text(), FloatTo2DecimalText(false, 12 * lRate / 60));
}
