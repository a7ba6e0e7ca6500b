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
#include "pricing/formel_simple.h"
#include "support/scripted_answerer.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BasePriceMasterDataTest : public ::testing::Test {
protected:
    BasePriceMasterDataTest()
    {
        Settings().SetDefaultWerte();
        Settings().SetMaterialGemeinkosten(40);
        Settings().SetStundenSatzBeratung(60);
        Settings().SetStundenSatzWerkstatt(45);
        fPage.SetVyn6FormelSimple(fModel.get());
        fPage.SetOnFormelChange([this](QObject* aSender) {
            EXPECT_EQ(aSender, &fPage);
            ++fChanges;
        });
    }
    Tvyn6DataHkkbSimple& Settings() { return fModel->HkkbSimple(); }

    std::unique_ptr<TVyn6FormelSimple> fModel = TVyn6FormelSimple::Create();
    TFramevyn6FormelToolBasispreisStamdaten fPage;
    int fChanges = 0;
};

} // namespace

TEST_F(BasePriceMasterDataTest, LoadingShowsTheModelAndReportsNothing)
{
    const QByteArray lBefore = fModel->SaveToBytes();
    fPage.LoadData();
    EXPECT_EQ(fChanges, 0);
    EXPECT_EQ(fModel->SaveToBytes(), lBefore);
    EXPECT_EQ(fPage.EdMgk->text(), u"40.0"_s);
    EXPECT_EQ(fPage.EdStundensatzWerkstatt->text(), u"45.00"_s);
    ASSERT_EQ(fPage.lFrameBasispreisStamdatenAwWertEingabeArray.size(), 48);
    auto* lRow = fPage.lFrameBasispreisStamdatenAwWertEingabeArray[7];
    EXPECT_EQ(lRow->objectName(), u"FrameBasispreisStamdatenAwWertEingabe7"_s);
    EXPECT_EQ(lRow->EdAwOwnValue->intvalue(), Settings().GetAwDataOwnValueByIndex(7));
    EXPECT_EQ(lRow->LabKosten->text(), FloatTo2DecimalText(false, Settings().AwDataKostenFromIndex(7)));
    EXPECT_TRUE(fPage.RbRundung000->isChecked());
    EXPECT_FALSE(fPage.RbRundung005->isVisibleTo(&fPage));
}

TEST_F(BasePriceMasterDataTest, EachEditReachesTheModelOnce)
{
    fPage.LoadData();
    struct Case {
        TNumEdit* Edit;
        QString Text;
        double (Tvyn6DataHkkbSimple::*Field)() const;
        double Expected;
    };
    const Case cases[] = {
        {fPage.EdMgk, u"12.5"_s, &Tvyn6DataHkkbSimple::MaterialGemeinkosten, 12.5},
        {fPage.EdStundensatzBeratung, u"66"_s, &Tvyn6DataHkkbSimple::StundenSatzBeratung, 66},
        {fPage.EdStundensatzWerkstatt, u"50,25"_s, &Tvyn6DataHkkbSimple::StundenSatzWerkstatt, 50.25},
        {fPage.EdRisikozuschlagBeratung, u"3"_s, &Tvyn6DataHkkbSimple::RisikoBeratung, 3},
        {fPage.EdRisikozuschlagWerkstatt, u"4"_s, &Tvyn6DataHkkbSimple::RisikoWerkstatt, 4},
        {fPage.EdMwStSatz, u"7"_s, &Tvyn6DataHkkbSimple::MwStSatz, 7},
        {fPage.EdGewinn, u"15"_s, &Tvyn6DataHkkbSimple::Gewinn, 15},
        {fPage.EdBonus, u"2"_s, &Tvyn6DataHkkbSimple::Bonus, 2},
        {fPage.EdAufpreisVorRundung, u"0.2"_s, &Tvyn6DataHkkbSimple::AufschlagVorRundung, 0.2},
        {fPage.EdAufpreisNachRundung, u"0.99"_s, &Tvyn6DataHkkbSimple::AufschlagNachRundung, 0.99},
    };
    for (const Case& c : cases) {
        const int lBefore = fChanges;
        c.Edit->setText(c.Text);
        EXPECT_DOUBLE_EQ((Settings().*c.Field)(), c.Expected) << c.Edit->objectName().toStdString();
        EXPECT_EQ(fChanges, lBefore + 1) << c.Edit->objectName().toStdString();
    }
    // A row: 12 minutes at once, its cost with the new workshop or
    // consulting rate.
    auto* lRow = fPage.lFrameBasispreisStamdatenAwWertEingabeArray[10];
    const int lBefore = fChanges;
    lRow->EdAwOwnValue->setText(u"12"_s);
    EXPECT_EQ(Settings().GetAwDataOwnValueByIndex(10), 12);
    EXPECT_EQ(fChanges, lBefore + 1);
    const double lRate = Settings().AwDataOrtFromIndex(10) == u"B"_s ? 66 : 50.25;
    EXPECT_EQ(lRow->LabKosten->text(), FloatTo2DecimalText(false, 12 * lRate / 60));

    fPage.RbRundung050->click();
    EXPECT_EQ(Settings().Rundung(), fru050);
    EXPECT_EQ(fChanges, lBefore + 2);
    // The test price does not reach the model.
    const QByteArray lModel = fModel->SaveToBytes();
    fPage.EdVKRundungstest->setText(u"5"_s);
    EXPECT_EQ(fModel->SaveToBytes(), lModel);
    EXPECT_EQ(fChanges, lBefore + 2);
}

TEST_F(BasePriceMasterDataTest, RoundingTest)
{
    fPage.LoadData();
    fPage.RbRundung050->click();
    fPage.EdVKRundungstest->setText(u"12.34"_s);
    EXPECT_EQ(fPage.LabPreisGerundet->text(), u"12.50"_s);
    fPage.EdAufpreisNachRundung->setText(u"0.99"_s);
    EXPECT_EQ(fPage.LabPreisGerundet->text(), u"13.49"_s);
    fPage.EdAufpreisNachRundung->setText(u"0"_s);
    fPage.EdAufpreisVorRundung->setText(u"0.20"_s);
    EXPECT_EQ(fPage.LabPreisGerundet->text(), u"12.50"_s);
    fPage.RbRundung1000->click();
    EXPECT_EQ(fPage.LabPreisGerundet->text(), u"10.00"_s);
}

TEST_F(BasePriceMasterDataTest, RoundingToFiveCentsShowsAndSavesAsItself)
{
    Settings().SetRundung(fru005);
    fPage.LoadData();
    EXPECT_TRUE(fPage.RbRundung005->isVisibleTo(&fPage));
    EXPECT_TRUE(fPage.RbRundung005->isChecked());
    EXPECT_FALSE(fPage.RbRundung000->isChecked());
    fPage.EdGewinn->setText(u"11"_s);
    EXPECT_EQ(Settings().Rundung(), fru005);
    fPage.RbRundung100->click();
    EXPECT_EQ(Settings().Rundung(), fru100);
    Settings().SetRundung(fru010);
    fPage.LoadData();
    EXPECT_FALSE(fPage.RbRundung005->isVisibleTo(&fPage));
    EXPECT_TRUE(fPage.RbRundung010->isChecked());
}

TEST_F(BasePriceMasterDataTest, HiddenCostFieldsKeepTheirValues)
{
    fPage.LoadData();
    fPage.SetHkkbAusblenden(true);
    for (QWidget* lHidden : std::initializer_list<QWidget*>{fPage.EdMgk, fPage.EdGewinn, fPage.EdStundensatzBeratung,
                                                            fPage.EdRisikozuschlagWerkstatt, fPage.ScrollBox,
                                                            fPage.PanelListTitel, fPage.BtnErklaerungZuDenFeldern})
        EXPECT_FALSE(lHidden->isVisibleTo(&fPage)) << lHidden->objectName().toStdString();
    for (QWidget* lShown : std::initializer_list<QWidget*>{fPage.EdBonus, fPage.EdMwStSatz, fPage.PanelRundung})
        EXPECT_TRUE(lShown->isVisibleTo(&fPage)) << lShown->objectName().toStdString();
    fPage.EdBonus->setText(u"3"_s);
    EXPECT_DOUBLE_EQ(Settings().Bonus(), 3);
    EXPECT_DOUBLE_EQ(Settings().MaterialGemeinkosten(), 40);
    fPage.LoadData();
    EXPECT_FALSE(fPage.EdMgk->isVisibleTo(&fPage));
}

TEST_F(BasePriceMasterDataTest, ExplanationAndMissingModel)
{
    ScriptedDialogAnswerer lAnswers;
    lAnswers.ThenAnswer(QDialog::Rejected);
    ScopedDialogAnswerer lScope(lAnswers);
    fPage.BtnErklaerungZuDenFeldern->click();
    EXPECT_EQ(lAnswers.Names(), QStringList{u"FormFormelToolHilfeHkkbFelder"_s});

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
    SwissCalcValues& Werte() { return fModel->FormelSimpleBasisdatenCH()->Werte(); }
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
    EXPECT_FALSE(fPage.PanelVorlage->isVisibleTo(&fPage));
    EXPECT_EQ(fChanges, 0);
    LoadTemplate(fPage.BtnVorlageLaden130, kvMrYes);
    EXPECT_GT(fChanges, 0);
    EXPECT_DOUBLE_EQ(Werte().PSK, 130);
    EXPECT_DOUBLE_EQ(Werte().Bonus, 19);
    EXPECT_DOUBLE_EQ(Werte().CalcIndexZuschlag, 1.88);
    EXPECT_DOUBLE_EQ(Werte().ZeitaufwandMFBeratung, 29);
    EXPECT_EQ(Werte().Rundung, fru100);

    fPage.EdRechnenbeispielEKGlas->setText(u"100"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatIndexValue->text(), u"162.00"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatRisikozuschlag->text(), u"+ Risikozuschlag (10% von 100CHF)"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatRisikozuschlagValue->text(), u"172.00"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatKkKommissionValue->text(), u"173.72"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatMwSt->text(), u"+ MwSt (7.7%)"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatValue->text(), u"187.10"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMontageValue->text(), u"0.00"_s);
    EXPECT_EQ(fPage.LabRechenBeispielBeratungZeitPsk->text(), u"Zeit * PSK (18min * 130.00CHF)"_s);
    EXPECT_EQ(fPage.LabRechenBeispielBeratungZeitPskValue->text(), u"39.00"_s);
    EXPECT_EQ(fPage.LabRechenBeispielBeratungKkKommissionValue->text(), u"39.39"_s);
    EXPECT_EQ(fPage.LabRechenBeispielBeratungValue->text(), u"42.42"_s);
    EXPECT_EQ(fPage.LabRechenBeispielVerkaufspreisGlasValue->text(), u"230.00"_s);

    fPage.EdRechnenbeispielEKBeschichtung->setText(u"10"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatIndexBeschValue->text(), u"18.80"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatRisikozuschlagBeschValue->text(), u"19.80"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatKkKommissionBeschValue->text(), u"20.00"_s);
    EXPECT_EQ(fPage.LabRechenBeispielMatMwStBeschValue->text(), u"21.54"_s);
    EXPECT_EQ(fPage.LabRechenBeispielVerkaufspreisBeschValue->text(), u"22.00"_s);
    EXPECT_EQ(fPage.LabRechenBeispielVerkaufspreisGlasBeschValue->text(), u"252.00"_s);

    // The example follows the model's Swiss price.
    EXPECT_EQ(fPage.LabRechenBeispielVerkaufspreisGlasValue->text(),
              FloatTo2DecimalText(false, fModel->FormelSimpleBasisdatenCH()->CalcPreis(100, false, true, true)));

    // "MF" takes the multifocal minutes and changes no setting.
    const QByteArray lModel = fModel->SaveToBytes();
    const int lChanges = fChanges;
    fPage.RbRechenBeispielMf->click();
    EXPECT_EQ(fPage.LabRechenBeispielBeratungZeitPsk->text(), u"Zeit * PSK (29min * 130.00CHF)"_s);
    EXPECT_EQ(fPage.LabRechenBeispielBeratungValue->text(), FloatTo2DecimalText(false, 130 * 29 / 60.0 * 1.01 * 1.077));
    EXPECT_EQ(fModel->SaveToBytes(), lModel);
    EXPECT_EQ(fChanges, lChanges);

    // "No" leaves everything.
    LoadTemplate(fPage.BtnVorlageLaden160, kvMrNo);
    EXPECT_DOUBLE_EQ(Werte().PSK, 130);
}

TEST_F(SwissMasterDataTest, EditsReachTheModelAndLoadingWritesNothing)
{
    fPage.EdKkKommission->setText(u"2.5"_s);
    EXPECT_DOUBLE_EQ(Werte().Kreditkartenkommission, 2.5);
    EXPECT_EQ(fChanges, 1);
    fPage.RbRunden050->click();
    EXPECT_EQ(Werte().Rundung, fru050);
    EXPECT_EQ(fChanges, 2);

    Werte().PSK = 95;
    Werte().ZeitaufwandSvMontage = 7;
    const QByteArray lBefore = fModel->SaveToBytes();
    fPage.LoadData();
    EXPECT_EQ(fModel->SaveToBytes(), lBefore);
    EXPECT_EQ(fChanges, 2);
    EXPECT_EQ(fPage.EdPsk->text(), u"95.00"_s);
    EXPECT_EQ(fPage.EdZeitaufwandSvMontage->text(), u"7"_s);
    EXPECT_TRUE(fPage.RbRunden050->isChecked());
    EXPECT_EQ(fPage.RbRundenNicht->text(), u"nicht Runden"_s);
    EXPECT_EQ(fPage.LabIndexZuschlag->text(), u"Index Zuschlag"_s);
}

TEST_F(SwissMasterDataTest, FormulaFileWithFiveCentRoundingLoads)
{
    Werte().Rundung = fru005;
    fPage.LoadData();
    EXPECT_TRUE(fPage.RbRunden005->isChecked());
    EXPECT_TRUE(fPage.RbRunden005->isVisibleTo(&fPage));
    fPage.EdAufschlag->setText(u"1"_s);
    EXPECT_EQ(Werte().Rundung, fru005);

    Werte().Rundung = Tvyn6FormelRundenTyp(42);
    try {
        fPage.LoadData();
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), u"TFramevyn6FormelToolBasispreisStamdatenCH.SetRunden -> Unbekannter Wert"_s);
    }
    TFramevyn6FormelToolBasispreisStamdatenCH lBare;
    EXPECT_THROW(lBare.LoadData(), EkvException);
}
