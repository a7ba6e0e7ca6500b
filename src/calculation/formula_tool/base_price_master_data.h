#pragma once
// The page "Rundung / Basispreisstammdaten" of the formula tool outside
// Swiss mode: the simple cost-based settings of the formula model (material
// overhead, hourly rates, risks, VAT, profit, bonus), the own minutes of the
// 48 work positions, and the rounding of selling prices with a rounding
// test. Every edit is written into the model at once and reported through
// OnFormelChange; loading reports nothing.
//
// Differences from the first version of the page: a model rounding to 0.05
// (which only a formula file can carry) shows as "0,05" and is saved as
// itself (the page used to show "0,01" and save no rounding); the button is
// shown only while the model holds that rounding. Handing the model to the
// rows writes nothing back.

#include "base/controls/control_events.h"
#include "calculation/formula_tool/formula_tool_base.h"
#include "catalogue_types/price_field_types.h"

#include <QList>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TNumEdit;
class TVyn6FormelSimple;
class TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe;

class TFramevyn6FormelToolBasispreisStamdaten : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    explicit TFramevyn6FormelToolBasispreisStamdaten(QWidget* aParent = nullptr);

    // Fires OnFormelChange with the frame as sender, only while not loading.
    virtual void DoFormelChange();

    // Raises "TFramevyn6FormelToolBasispreisStamdaten.GetVyn6FormelSimple ->
    // FVyn6FormelSimple = NIL" when none.
    TVyn6FormelSimple* Vyn6FormelSimple() const;
    // Stores and hands the model's cost-based settings to every row.
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue);
    void LoadData();
    void SaveData();
    bool HkkbAusblenden() const { return FHkkbAusblenden; }
    void SetHkkbAusblenden(bool aValue);
    const TControlEvent& OnFormelChange() const { return FOnFormelChange; }
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }
    // The page's texts stay German.
    void SetLanguageValues() {}

    // The rounding of the buttons (fru000 when none of 0,05 .. 10,00 is
    // selected) and back.
    Tvyn6FormelRundenTyp Rundung() const;
    void SetRundung(Tvyn6FormelRundenTyp aValue);
    // LabPreisGerundet from the test price, the rounding and its surcharges.
    void Rundungstest();

    // ---- handlers ----
    void EdChange();
    void FormelAwWerteingabeChange(QObject* aSender);
    void EdAufpreisRundungChange();
    void BtnErklaerungZuDenFeldernClick();

    QFrame* PanelBasiswerte;
    QGroupBox* PanelRundung;

private:
    // The rounding buttons from 10,00 down: the order in which they are read.
    struct RoundingButton {
        QRadioButton* TFramevyn6FormelToolBasispreisStamdaten::*Button;
        Tvyn6FormelRundenTyp Typ;
    };
    static const RoundingButton kRoundingButtons[7];

    // ---- controls (tests and scripts find them by their object names) ----
    TNumEdit* EdMgk;
    TNumEdit* EdStundensatzBeratung;
    TNumEdit* EdStundensatzWerkstatt;
    TNumEdit* EdRisikozuschlagBeratung;
    TNumEdit* EdRisikozuschlagWerkstatt;
    TNumEdit* EdMwStSatz;
    TNumEdit* EdGewinn;
    TNumEdit* EdBonus;
    QRadioButton* RbRundung000;
    QRadioButton* RbRundung005;
    QRadioButton* RbRundung010;
    QRadioButton* RbRundung050;
    QRadioButton* RbRundung100;
    QRadioButton* RbRundung200;
    QRadioButton* RbRundung500;
    QRadioButton* RbRundung1000;
    TNumEdit* EdAufpreisVorRundung;
    TNumEdit* EdAufpreisNachRundung;
    TNumEdit* EdVKRundungstest;
    QLabel* LabPreisGerundet;
    QPushButton* BtnErklaerungZuDenFeldern;
    QFrame* PanelListTitel;
    QScrollArea* ScrollBox;
    QList<TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe*> lFrameBasispreisStamdatenAwWertEingabeArray;

    void RefreshKosten();

    // The controls HkkbAusblenden hides.
    QList<QWidget*> fHkkbControls;
    bool isloading = false;
    TVyn6FormelSimple* FVyn6FormelSimple = nullptr;
    TControlEvent FOnFormelChange;
    bool FHkkbAusblenden = false;
};
