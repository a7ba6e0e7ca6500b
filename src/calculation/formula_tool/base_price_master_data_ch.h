#pragma once
// The page "Basispreisstammdaten" of the formula tool in Swiss mode: the
// Swiss calculation settings of the formula model, two worked examples
// (a lens and a coating from a purchase price) that recompute on every
// change, and in the super-simple calculation three templates (PSK 110, 130,
// 160). Every settings edit is written into the model at once and reported
// through OnFormelChange; loading reports nothing.
//
// Differences from the first version of the page: a model rounding to 0.05
// (which only a formula file can carry) no longer breaks loading: it shows
// as "0,05" (a button shown only while the model holds that rounding) and is
// saved as itself. A value outside the rounding types still raises.

#include "base/controls/control_events.h"
#include "calculation/formula_tool/formula_tool_base.h"
#include "catalogue_types/price_field_types.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class TNumEdit;
class TVyn6FormelSimple;

class TFramevyn6FormelToolBasispreisStamdatenCH : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    explicit TFramevyn6FormelToolBasispreisStamdatenCH(QWidget* aParent = nullptr);

    // Fires OnFormelChange with the frame as sender, only while not loading.
    virtual void DoFormelChange();

    // Raises "TFramevyn6FormelToolBasispreisStamdatenCH.GetVyn6FormelSimple ->
    // FVyn6FormelSimple = NIL" when none.
    TVyn6FormelSimple* Vyn6FormelSimple() const;
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) { FVyn6FormelSimple = aValue; }
    void LoadData();
    void SaveData();
    void SetLanguageValues();
    const TControlEvent& OnFormelChange() const { return FOnFormelChange; }
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }

    // The rounding of the buttons; raises "...GetRunden -> Unbekannter Wert"
    // when none is selected, "...SetRunden -> Unbekannter Wert" for a value
    // outside the rounding types.
    Tvyn6FormelRundenTyp GetRunden() const;
    void SetRunden(Tvyn6FormelRundenTyp aValue);

    void BeispielKalkulationBerechnenGlas();
    void BeispielKalkulationBerechnenBeschichtung();
    void ShowSummeGlasBeschichtung();

    // ---- handlers ----
    void EdChange();
    // Asks, then fills the template of the button's caption (PSK).
    void BtnVorlageLadenClick(QPushButton* aSender);

    // The templates' panel (the page set shows or hides it).
    QFrame* PanelVorlage;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    TNumEdit* EdIndexGlas;
    TNumEdit* EdIndexZuschlag;
    TNumEdit* EdBonus;
    TNumEdit* EdRisikozuschlag;
    TNumEdit* EdKkKommission;
    TNumEdit* EdMwSt;
    TNumEdit* EdPsk;
    TNumEdit* EdZeitaufwandSvBeratung;
    TNumEdit* EdZeitaufwandMfBeratung;
    TNumEdit* EdZeitaufwandSvMontage;
    TNumEdit* EdZeitaufwandMfMontage;
    TNumEdit* EdAufschlag;
    QLabel* LabIndexGlas;
    QLabel* LabIndexZuschlag;
    QLabel* LabBonus;
    QLabel* LabRisikozuschlag;
    QLabel* LabKreditkartenKommission;
    QLabel* LabMwSt;
    QLabel* LAbPSK;
    QLabel* LabZeitSVBeratung;
    QLabel* LabZeitMFBeratung;
    QLabel* LabZeitSVMontage;
    QLabel* LabZeitMFMontage;
    QLabel* LabAufschlag;
    QFrame* PanelRunden;
    QRadioButton* RbRundenNicht;
    QRadioButton* RbRunden005;
    QRadioButton* RbRunden010;
    QRadioButton* RbRunden050;
    QRadioButton* RbRunden100;
    QRadioButton* RbRunden200;
    QRadioButton* RbRunden500;
    QRadioButton* RbRunden1000;
    QLabel* LabTRechnebeispielGlas;
    QLabel* LabRechenBeispielListenEK;
    TNumEdit* EdRechnenbeispielEKGlas;
    QFrame* PanelSvMF;
    QRadioButton* RbRechenBeispielSv;
    QRadioButton* RbRechenBeispielMf;
    QLabel* LabRechenbeispielMaterialkosten;
    QLabel* LabRechenBeispielMatIndex;
    QLabel* LabRechenBeispielMatIndexValue;
    QLabel* LabRechenBeispielMatRisikozuschlag;
    QLabel* LabRechenBeispielMatRisikozuschlagValue;
    QLabel* LabRechenBeispielMatKkKommission;
    QLabel* LabRechenBeispielMatKkKommissionValue;
    QLabel* LabRechenBeispielMatMwSt;
    QLabel* LabRechenBeispielMatMwStValue;
    QLabel* LabRechenBeispielMatValue;
    QLabel* LabRechenbeispielMontagekosten;
    QLabel* LabRechenBeispielMontageZeitPsk;
    QLabel* LabRechenBeispielMontageZeitPskValue;
    QLabel* LabRechenBeispielMontageRisikozuschlag;
    QLabel* LabRechenBeispielMontageRisikozuschlagValue;
    QLabel* LabRechenBeispielMontageKkKommission;
    QLabel* LabRechenBeispielMontageKkKommissionValue;
    QLabel* LabRechenBeispielMontageMwSt;
    QLabel* LabRechenBeispielMontageMwStValue;
    QLabel* LabRechenBeispielMontageValue;
    QLabel* LabRechenbeispielBeratungskosten;
    QLabel* LabRechenBeispielBeratungZeitPsk;
    QLabel* LabRechenBeispielBeratungZeitPskValue;
    QLabel* LabRechenBeispielBeratungKkKommission;
    QLabel* LabRechenBeispielBeratungKkKommissionValue;
    QLabel* LabRechenBeispielBeratungMwSt;
    QLabel* LabRechenBeispielBeratungMwStValue;
    QLabel* LabRechenBeispielBeratungValue;
    QLabel* LabRechenBeispielAufschlag;
    QLabel* LabRechenBeispielAufschlagValue;
    QLabel* LabRechenBeispielVerkaufspreisGlas;
    QLabel* LabRechenBeispielVerkaufspreisGlasValue;
    QLabel* LabTRechnebeispielVerguetung;
    QLabel* LabRechenBeispielListenEKBEsch;
    TNumEdit* EdRechnenbeispielEKBeschichtung;
    QLabel* LabRechenBeispielMatIndexBesch;
    QLabel* LabRechenBeispielMatIndexBeschValue;
    QLabel* LabRechenBeispielMatRisikozuschlagBesch;
    QLabel* LabRechenBeispielMatRisikozuschlagBeschValue;
    QLabel* LabRechenBeispielMatKkKommissionBesch;
    QLabel* LabRechenBeispielMatKkKommissionBeschValue;
    QLabel* LabRechenBeispielMatMwStBesch;
    QLabel* LabRechenBeispielMatMwStBeschValue;
    QLabel* LabRechenBeispielVerkaufspreisBesch;
    QLabel* LabRechenBeispielVerkaufspreisBeschValue;
    QLabel* LabRechenBeispielVerkaufspreisGlasVerg;
    QLabel* LabRechenBeispielVerkaufspreisGlasBeschValue;
    QLabel* LabTVorlageLaden;
    QPushButton* BtnVorlageLaden110;
    QPushButton* BtnVorlageLaden130;
    QPushButton* BtnVorlageLaden160;

    bool isloading = false;
    TControlEvent FOnFormelChange;
    TVyn6FormelSimple* FVyn6FormelSimple = nullptr;
};
