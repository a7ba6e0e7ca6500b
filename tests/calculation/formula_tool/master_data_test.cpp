// The base-price master data pages: every edit reaches the formula model
// once, loading reports nothing and writes nothing back, the rounding test,
// hiding the cost-based fields, the Swiss worked examples with the numbers of
// the templates, and formula files with a rounding to 0.05.
#include "calculation/formula_tool/aw_value_row.h"
#include "calculation/formula_tool/base_price_master_data.h"
#include "calculation/formula_tool/base_price_master_data_ch.h"

#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/number_format.h"
#include "pricing/formel_simple.h"
#include "support/named_child.h"
#include "support/scripted_answerer.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testsupport::named;

namespace {

// Each test gets a fresh model and page; the change callback counts the page's reports, so the
// tests check how much fChanges grows rather than its absolute value.
class BasePriceMasterDataTest : public ::testing::Test {
protected:
    BasePriceMasterDataTest()
    {
        // The defaults are set first and the three values are set after them, because a later
        // SetDefaultWerte would overwrite the 40, 60 and 45 that the load test expects to see.
        Settings().SetDefaultWerte();
        Settings().SetMaterialGemeinkosten(40);
        Settings().SetStundenSatzBeratung(60);
        Settings().SetStundenSatzWerkstatt(45);
        // The model must be attached before any LoadData: a page without one raises, as
        // ExplanationAndMissingModel shows.
        fPage.SetVyn6FormelSimple(fModel.get());
        fPage.SetOnFormelChange([this](QObject* aSender) {
            // Every report must come from the page itself, not from the child edit that changed.
            EXPECT_EQ(aSender, &fPage);
            ++fChanges;
        });
    }
    // Returns a reference into the model, so writes through it change what the next LoadData
    // shows.
    Tvyn6DataHkkbSimple& Settings() { return fModel->HkkbSimple(); }

    std::unique_ptr<TVyn6FormelSimple> fModel = TVyn6FormelSimple::Create();
    TFramevyn6FormelToolBasispreisStamdaten fPage;
    int fChanges = 0;
};

} // namespace

TEST_F(BasePriceMasterDataTest, LoadingShowsTheModelAndReportsNothing)
{
    // The model bytes and the counter are compared across LoadData. If filling the edits counted
    // as typing, it would both write back and report, and either comparison would fail.
    const QByteArray lBefore = fModel->SaveToBytes();
    fPage.LoadData();
    EXPECT_EQ(fChanges, 0);
    EXPECT_EQ(fModel->SaveToBytes(), lBefore);
    EXPECT_EQ(named<TNumEdit>(fPage, "EdMgk")->text(), u"40.0"_s);
    EXPECT_EQ(named<TNumEdit>(fPage, "EdStundensatzWerkstatt")->text(), u"45.00"_s);
    // The page holds 48 value rows. Row 7 is found by object name, and its minutes and cost label
    // are compared with the settings at index 7.
    ASSERT_EQ(fPage.findChildren<TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe*>().size(), 48);
    auto* lRow = named<TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe>(fPage, "FrameBasispreisStamdatenAwWertEingabe7");
    EXPECT_EQ(lRow->objectName(), u"FrameBasispreisStamdatenAwWertEingabe7"_s);
    EXPECT_EQ(named<TNumEdit>(*lRow, "EdAwOwnValue")->intvalue(), Settings().GetAwDataOwnValueByIndex(7));
    EXPECT_EQ(named<QLabel>(*lRow, "LabKosten")->text(), FloatTo2DecimalText(false, Settings().AwDataKostenFromIndex(7)));
    EXPECT_TRUE(named<QRadioButton>(fPage, "RbRundung000")->isChecked());
    // The 0.05 rounding button stays hidden unless the loaded model uses fru005 (see
    // RoundingToFiveCentsShowsAndSavesAsItself).
    EXPECT_FALSE(named<QRadioButton>(fPage, "RbRundung005")->isVisibleTo(&fPage));
}

TEST_F(BasePriceMasterDataTest, EachEditReachesTheModelOnce)
{
    fPage.LoadData();
    // Each case holds an edit, the text to type, a pointer to the settings getter and the value
    // expected, so one loop checks every field the same way.
    struct Case {
        TNumEdit* Edit;
        QString Text;
        double (Tvyn6DataHkkbSimple::*Field)() const;
        double Expected;
    };
    const Case cases[] = {
        {named<TNumEdit>(fPage, "EdMgk"), u"12.5"_s, &Tvyn6DataHkkbSimple::MaterialGemeinkosten, 12.5},
        {named<TNumEdit>(fPage, "EdStundensatzBeratung"), u"66"_s, &Tvyn6DataHkkbSimple::StundenSatzBeratung, 66},
        {named<TNumEdit>(fPage, "EdStundensatzWerkstatt"), u"50,25"_s, &Tvyn6DataHkkbSimple::StundenSatzWerkstatt, 50.25},
        {named<TNumEdit>(fPage, "EdRisikozuschlagBeratung"), u"3"_s, &Tvyn6DataHkkbSimple::RisikoBeratung, 3},
        {named<TNumEdit>(fPage, "EdRisikozuschlagWerkstatt"), u"4"_s, &Tvyn6DataHkkbSimple::RisikoWerkstatt, 4},
        {named<TNumEdit>(fPage, "EdMwStSatz"), u"7"_s, &Tvyn6DataHkkbSimple::MwStSatz, 7},
        {named<TNumEdit>(fPage, "EdGewinn"), u"15"_s, &Tvyn6DataHkkbSimple::Gewinn, 15},
        {named<TNumEdit>(fPage, "EdBonus"), u"2"_s, &Tvyn6DataHkkbSimple::Bonus, 2},
        {named<TNumEdit>(fPage, "EdAufpreisVorRundung"), u"0.2"_s, &Tvyn6DataHkkbSimple::AufschlagVorRundung, 0.2},
        {named<TNumEdit>(fPage, "EdAufpreisNachRundung"), u"0.99"_s, &Tvyn6DataHkkbSimple::AufschlagNachRundung, 0.99},
    };
    for (const Case& c : cases) {
        // The counter is taken per case, so a double report from one setText fails under that
        // edit's name.
        const int lBefore = fChanges;
        c.Edit->setText(c.Text);
        EXPECT_DOUBLE_EQ((Settings().*c.Field)(), c.Expected) << c.Edit->objectName().toStdString();
        EXPECT_EQ(fChanges, lBefore + 1) << c.Edit->objectName().toStdString();
    }
    // A row: 12 minutes at once, its cost with the new workshop or
    // consulting rate.
    auto* lRow = named<TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe>(fPage, "FrameBasispreisStamdatenAwWertEingabe10");
    // This baseline serves the rest of the test: +1 after the row edit, +2 after the rounding
    // click, and still +2 after the test price.
    const int lBefore = fChanges;
    named<TNumEdit>(*lRow, "EdAwOwnValue")->setText(u"12"_s);
    EXPECT_EQ(Settings().GetAwDataOwnValueByIndex(10), 12);
    EXPECT_EQ(fChanges, lBefore + 1);
    // A row marked "B" costs at the consulting rate of 66; any other row costs at the workshop
    // rate of 50.25. For example, 12 minutes × 66 / 60 gives 13.20.
    const double lRate = Settings().AwDataOrtFromIndex(10) == u"B"_s ? 66 : 50.25;
    EXPECT_EQ(named<QLabel>(*lRow, "LabKosten")->text(), FloatTo2DecimalText(false, 12 * lRate / 60));

    // A rounding radio click counts as exactly one edit, like a typed field.
    named<QRadioButton>(fPage, "RbRundung050")->click();
    EXPECT_EQ(Settings().Rundung(), fru050);
    EXPECT_EQ(fChanges, lBefore + 2);
    // The test price does not reach the model.
    const QByteArray lModel = fModel->SaveToBytes();
    // The rounding test price is input for the page only. Neither the model bytes nor the counter
    // may change.
    named<TNumEdit>(fPage, "EdVKRundungstest")->setText(u"5"_s);
    EXPECT_EQ(fModel->SaveToBytes(), lModel);
    EXPECT_EQ(fChanges, lBefore + 2);
}

// Traced with rounding 0.50: 12.34 gives 12.50, and the 0.99 added after rounding gives 13.49.
// With 0.20 added before rounding, 12.54 still gives 12.50; with rounding 10 the same 12.54 gives
// 10.00.
TEST_F(BasePriceMasterDataTest, RoundingTest)
{
    fPage.LoadData();
    named<QRadioButton>(fPage, "RbRundung050")->click();
    named<TNumEdit>(fPage, "EdVKRundungstest")->setText(u"12.34"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabPreisGerundet")->text(), u"12.50"_s);
    named<TNumEdit>(fPage, "EdAufpreisNachRundung")->setText(u"0.99"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabPreisGerundet")->text(), u"13.49"_s);
    // The after-rounding surcharge is cleared first, so the next 12.50 reflects only the
    // before-rounding surcharge.
    named<TNumEdit>(fPage, "EdAufpreisNachRundung")->setText(u"0"_s);
    named<TNumEdit>(fPage, "EdAufpreisVorRundung")->setText(u"0.20"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabPreisGerundet")->text(), u"12.50"_s);
    named<QRadioButton>(fPage, "RbRundung1000")->click();
    EXPECT_EQ(named<QLabel>(fPage, "LabPreisGerundet")->text(), u"10.00"_s);
}

TEST_F(BasePriceMasterDataTest, RoundingTestWritesNumbersAsTheOtherFieldsDo)
{
    // A document with the decimal comma: the rounded price is written as the
    // test price typed above it.
    struct DisplayScope {
        // The destructor restores the global display format even when an expectation fails, so
        // later tests keep the format they expect.
        NumberFormat Old = NumberFormat::Display();
        ~DisplayScope() { NumberFormat::SetDisplay(Old); }
    } lScope;
    // The comma format is set before LoadData so that the loaded edits are written with it too.
    NumberFormat::SetDisplay(NumberFormat(QLatin1Char(','), 2));
    fPage.LoadData();
    named<QRadioButton>(fPage, "RbRundung050")->click();
    named<TNumEdit>(fPage, "EdVKRundungstest")->setText(u"12,34"_s);
    // The before-rounding surcharge was loaded as "0,00", which shows the comma reached the loaded
    // fields as well as the result label.
    EXPECT_EQ(named<TNumEdit>(fPage, "EdAufpreisVorRundung")->text(), u"0,00"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabPreisGerundet")->text(), u"12,50"_s);
    named<TNumEdit>(fPage, "EdAufpreisNachRundung")->setText(u"0,99"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabPreisGerundet")->text(), u"13,49"_s);
}

TEST_F(BasePriceMasterDataTest, RoundingToFiveCentsShowsAndSavesAsItself)
{
    // fru005 is set in the model before loading; only then does the page show its 0.05 button,
    // checked.
    Settings().SetRundung(fru005);
    fPage.LoadData();
    EXPECT_TRUE(named<QRadioButton>(fPage, "RbRundung005")->isVisibleTo(&fPage));
    EXPECT_TRUE(named<QRadioButton>(fPage, "RbRundung005")->isChecked());
    EXPECT_FALSE(named<QRadioButton>(fPage, "RbRundung000")->isChecked());
    // Typing in an unrelated field must not replace the five-cent rounding with one of the other
    // buttons.
    named<TNumEdit>(fPage, "EdGewinn")->setText(u"11"_s);
    EXPECT_EQ(Settings().Rundung(), fru005);
    named<QRadioButton>(fPage, "RbRundung100")->click();
    EXPECT_EQ(Settings().Rundung(), fru100);
    // After loading fru010 the 0.05 button hides again and the 0.10 button is checked.
    Settings().SetRundung(fru010);
    fPage.LoadData();
    EXPECT_FALSE(named<QRadioButton>(fPage, "RbRundung005")->isVisibleTo(&fPage));
    EXPECT_TRUE(named<QRadioButton>(fPage, "RbRundung010")->isChecked());
}

TEST_F(BasePriceMasterDataTest, HiddenCostFieldsKeepTheirValues)
{
    fPage.LoadData();
    // Hiding is switched on after loading. The reload at the end checks that a later LoadData
    // keeps the fields hidden.
    fPage.SetHkkbAusblenden(true);
    for (const char* lHidden : {"EdMgk", "EdGewinn", "EdStundensatzBeratung", "EdRisikozuschlagWerkstatt",
                                "ScrollBox", "PanelListTitel", "BtnErklaerungZuDenFeldern"})
        EXPECT_FALSE(named<QWidget>(fPage, lHidden)->isVisibleTo(&fPage)) << lHidden;
    for (const char* lShown : {"EdBonus", "EdMwStSatz", "PanelRundung"})
        EXPECT_TRUE(named<QWidget>(fPage, lShown)->isVisibleTo(&fPage)) << lShown;
    named<TNumEdit>(fPage, "EdBonus")->setText(u"3"_s);
    EXPECT_DOUBLE_EQ(Settings().Bonus(), 3);
    // Editing the visible bonus changes only the bonus; the hidden overhead keeps the fixture's
    // 40.
    EXPECT_DOUBLE_EQ(Settings().MaterialGemeinkosten(), 40);
    fPage.LoadData();
    EXPECT_FALSE(named<TNumEdit>(fPage, "EdMgk")->isVisibleTo(&fPage));
}

TEST_F(BasePriceMasterDataTest, ExplanationAndMissingModel)
{
    ScriptedDialogAnswerer lAnswers;
    // The scripted answerer rejects the explanation dialog; Names records the object name of the
    // form that was opened.
    lAnswers.ThenAnswer(QDialog::Rejected);
    ScopedDialogAnswerer lScope(lAnswers);
    named<QPushButton>(fPage, "BtnErklaerungZuDenFeldern")->click();
    EXPECT_EQ(lAnswers.Names(), QStringList{u"FormFormelToolHilfeHkkbFelder"_s});

    // A page without a model raises on LoadData, with a message that names GetVyn6FormelSimple.
    TFramevyn6FormelToolBasispreisStamdaten lBare;
    try {
        lBare.LoadData();
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(),
                  u"TFramevyn6FormelToolBasispreisStamdaten.GetVyn6FormelSimple -> FVyn6FormelSimple = NIL"_s);
    }
}

// ---------------------------------------------------------------------------
// Swiss page

namespace {

// The Swiss fixture sets the country flag before attaching and loading. SetLanguageValues comes
// after LoadData and fills the captions that EditsReachTheModelAndLoadingWritesNothing checks.
class SwissMasterDataTest : public ::testing::Test {
protected:
    SwissMasterDataTest()
    {
        fModel->SetLandCh(true);
        fPage.SetVyn6FormelSimple(fModel.get());
        fPage.SetOnFormelChange([this](QObject*) { ++fChanges; });
        fPage.LoadData();
        fPage.SetLanguageValues();
    }
    // A reference to the model's Swiss values: tests write through it and then call LoadData to
    // see them on the page.
    SwissCalcValues& Werte() { return fModel->FormelSimpleBasisdatenCH()->Werte(); }
    // Answers the confirmation question of a template button with aAnswer and checks that exactly
    // one question was asked. The answerer's scope ends with this function.
    void LoadTemplate(QPushButton* aButton, int aAnswer)
    {
        ScriptedDialogAnswerer lAnswers;
        lAnswers.ThenAnswer(aAnswer);
        ScopedDialogAnswerer lScope(lAnswers);
        aButton->click();
        EXPECT_EQ(lAnswers.Asked(), 1);
    }

    std::unique_ptr<TVyn6FormelSimple> fModel = TVyn6FormelSimple::Create();
    TFramevyn6FormelToolBasispreisStamdatenCH fPage;
    int fChanges = 0;
};

} // namespace

TEST_F(SwissMasterDataTest, TemplateAndWorkedExamples)
{
    EXPECT_FALSE(named<QFrame>(fPage, "PanelVorlage")->isVisibleTo(&fPage));
    // The fixture's load and language pass report nothing.
    EXPECT_EQ(fChanges, 0);
    // Confirming the 130 template writes its values into the model and reports at least once.
    LoadTemplate(named<QPushButton>(fPage, "BtnVorlageLaden130"), kvMrYes);
    EXPECT_GT(fChanges, 0);
    EXPECT_DOUBLE_EQ(Werte().PSK, 130);
    EXPECT_DOUBLE_EQ(Werte().Bonus, 19);
    EXPECT_DOUBLE_EQ(Werte().CalcIndexZuschlag, 1.88);
    EXPECT_DOUBLE_EQ(Werte().ZeitaufwandMFBeratung, 29);
    EXPECT_EQ(Werte().Rundung, fru100);

    named<TNumEdit>(fPage, "EdRechnenbeispielEKGlas")->setText(u"100"_s);
    // Glass with an EK of 100: the index value is 162.00; adding the 10% risk surcharge on 100
    // gives 172.00; ×1.01 for the commission gives 173.72; ×1.077 for VAT gives 187.10.
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatIndexValue")->text(), u"162.00"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatRisikozuschlag")->text(), u"+ Risikozuschlag (10% von 100CHF)"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatRisikozuschlagValue")->text(), u"172.00"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatKkKommissionValue")->text(), u"173.72"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatMwSt")->text(), u"+ MwSt (7.7%)"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatValue")->text(), u"187.10"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMontageValue")->text(), u"0.00"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielBeratungZeitPsk")->text(), u"Zeit * PSK (18min * 130.00CHF)"_s);
    // Consulting is 18 minutes × 130 / 60 = 39.00; ×1.01 gives 39.39; ×1.077 gives 42.42. Then
    // 187.10 + 0.00 + 42.42 = 229.52, rounded by fru100 to 230.00.
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielBeratungZeitPskValue")->text(), u"39.00"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielBeratungKkKommissionValue")->text(), u"39.39"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielBeratungValue")->text(), u"42.42"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielVerkaufspreisGlasValue")->text(), u"230.00"_s);

    named<TNumEdit>(fPage, "EdRechnenbeispielEKBeschichtung")->setText(u"10"_s);
    // Coating with an EK of 10: 10 × 1.88 = 18.80; adding 1.00 risk gives 19.80; ×1.01 gives
    // 20.00; ×1.077 gives 21.54, rounded to 22.00. Added to the glass price of 230, that makes
    // 252.00.
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatIndexBeschValue")->text(), u"18.80"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatRisikozuschlagBeschValue")->text(), u"19.80"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatKkKommissionBeschValue")->text(), u"20.00"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielMatMwStBeschValue")->text(), u"21.54"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielVerkaufspreisBeschValue")->text(), u"22.00"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielVerkaufspreisGlasBeschValue")->text(), u"252.00"_s);

    // The example follows the model's Swiss price.
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielVerkaufspreisGlasValue")->text(),
              FloatTo2DecimalText(false, fModel->FormelSimpleBasisdatenCH()->CalcPreis(100, false, true, true)));

    // "MF" takes the multifocal minutes and changes no setting.
    const QByteArray lModel = fModel->SaveToBytes();
    const int lChanges = fChanges;
    // "MF" switches the example to the 29 multifocal minutes from the template. It is display
    // only: the model bytes and the counter stay the same.
    named<QRadioButton>(fPage, "RbRechenBeispielMf")->click();
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielBeratungZeitPsk")->text(), u"Zeit * PSK (29min * 130.00CHF)"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabRechenBeispielBeratungValue")->text(), FloatTo2DecimalText(false, 130 * 29 / 60.0 * 1.01 * 1.077));
    EXPECT_EQ(fModel->SaveToBytes(), lModel);
    EXPECT_EQ(fChanges, lChanges);

    // "No" leaves everything.
    LoadTemplate(named<QPushButton>(fPage, "BtnVorlageLaden160"), kvMrNo);
    // Answering "No" to the 160 template keeps PSK at 130.
    EXPECT_DOUBLE_EQ(Werte().PSK, 130);
}

TEST_F(SwissMasterDataTest, EditsReachTheModelAndLoadingWritesNothing)
{
    // Each typed field or rounding click reports once and lands in the Swiss values.
    named<TNumEdit>(fPage, "EdKkKommission")->setText(u"2.5"_s);
    EXPECT_DOUBLE_EQ(Werte().Kreditkartenkommission, 2.5);
    EXPECT_EQ(fChanges, 1);
    named<QRadioButton>(fPage, "RbRunden050")->click();
    EXPECT_EQ(Werte().Rundung, fru050);
    EXPECT_EQ(fChanges, 2);

    // These values are written straight into the model. The following LoadData must show them
    // without reporting or changing the saved bytes.
    Werte().PSK = 95;
    Werte().ZeitaufwandSvMontage = 7;
    const QByteArray lBefore = fModel->SaveToBytes();
    fPage.LoadData();
    EXPECT_EQ(fModel->SaveToBytes(), lBefore);
    EXPECT_EQ(fChanges, 2);
    EXPECT_EQ(named<TNumEdit>(fPage, "EdPsk")->text(), u"95.00"_s);
    EXPECT_EQ(named<TNumEdit>(fPage, "EdZeitaufwandSvMontage")->text(), u"7"_s);
    EXPECT_TRUE(named<QRadioButton>(fPage, "RbRunden050")->isChecked());
    EXPECT_EQ(named<QRadioButton>(fPage, "RbRundenNicht")->text(), u"nicht Runden"_s);
    EXPECT_EQ(named<QLabel>(fPage, "LabIndexZuschlag")->text(), u"Index Zuschlag"_s);
}

TEST_F(SwissMasterDataTest, FormulaFileWithFiveCentRoundingLoads)
{
    // A formula file with fru005 loads with its button checked and visible, and an unrelated edit
    // keeps that rounding.
    Werte().Rundung = fru005;
    fPage.LoadData();
    EXPECT_TRUE(named<QRadioButton>(fPage, "RbRunden005")->isChecked());
    EXPECT_TRUE(named<QRadioButton>(fPage, "RbRunden005")->isVisibleTo(&fPage));
    named<TNumEdit>(fPage, "EdAufschlag")->setText(u"1"_s);
    EXPECT_EQ(Werte().Rundung, fru005);

    // A rounding value the page does not map makes LoadData raise from SetRunden.
    Werte().Rundung = Tvyn6FormelRundenTyp(42);
    try {
        fPage.LoadData();
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), u"TFramevyn6FormelToolBasispreisStamdatenCH.SetRunden -> Unbekannter Wert"_s);
    }
    TFramevyn6FormelToolBasispreisStamdatenCH lBare;
    // A Swiss page without a model raises on LoadData as well.
    EXPECT_THROW(lBare.LoadData(), EkvException);
}
