#pragma once
// The formula wizard (TFormWizzard): sets up the whole formula model in one
// pass, from a preset of the price-list document or from the base data, the
// work values and a multiplier and constant per coating and lens group. It
// works on a copy of the caller's model; only "speichern" on the last page
// copies it back. The group rules and the page flow are in wizard_groups.h.
//
// Beyond the usual wizard: before "speichern" the wizard warns when
// a ticked group that takes lenses or coatings has multiplier and constant
// 0.00 (every member would cost 0) and lets the user go back. Without a
// Sorbel group table the Sorbel lens page says that no group is known, and
// the wizard leaves the lens formulas as they are.

#include "calculation/formula_tool/formula_tool_base.h"
#include "calculation/formula_tool/wizard_groups.h"

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TNumEdit;
class TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe;
class TFrameFormeltoolMain;
class TVyn6FormelSimple;
class Tvyn6Dataobject;

class TFormWizzard : public TFormFormeltoolBase {
    Q_OBJECT
public:
    explicit TFormWizzard(QWidget* aParent = nullptr);
    ~TFormWizzard() override;

    // The working copy.
    TVyn6FormelSimple* Vyn6FormelSimple() const { return fVyn6FormelSimple.get(); }
    void SetVyn6Data(Tvyn6Dataobject* aValue);
    void SetFrameFormeltoolMain(TFrameFormeltoolMain* aValue) { FFrameFormeltoolMain = aValue; }
    void SetStandardGlasIsEco(bool aValue) { FStandardGlasIsEco = aValue; }
    void SetWizardHerstellerTyp(TWizardHerstellerTyp aValue);
    TWizardHerstellerTyp WizardHerstellerTyp() const { return FWizardHerstellerTyp; }
    void SetFormelvorgabenList(const std::vector<QByteArray>* aValue) { FFormelvorgabenList = aValue; }
    void SetHkkbAusblenden(bool aValue);
    void SetEcoVormarkieren(bool aValue);
    void SetProductNames(const WizardProductNames& aNames) { fNames = aNames; }
    // The Sorbel group table with what its reading said; without a table no
    // lens group is known and the lens formulas stay as they are.
    void SetSorbelGroups(const SorbelGroupTableRead& aValue);

    void AfterSetdata();
    void LoadDataFromVyn6FormelSimple();
    void SaveDataToVyn6FormelSimple();
    // Writes the working copy from the controls; the group outcomes (empty
    // for a preset).
    QList<WizardGroupOutcome> SaveAll();
    void NaechsteSeite();
    void VorherigeSeite();

    WizardPage CurrentPage() const { return fPage; }
    WizardFlowState FlowState() const;

protected:
    // Enter: "weiter" on the last risk edit, the last work value and the
    // buttons; otherwise the next control (Shift+Enter the previous one).
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QLabel* LabTitel;
    QLabel* LabSchritte;  // the steps, the current one in bold
    QStackedWidget* Pages;
    QPushButton* BtnWeiter;
    QPushButton* BtnZurueck;
    QPushButton* BtnAbbrechen;
    QComboBox* RgFormelvorgaben;  // item 0: the wizard, 1..6: Kunde A..F
    // Base data.
    TNumEdit* EdBonus;
    TNumEdit* EdMwSt;
    QComboBox* CbRundung;  // "0,01", "0,10", "0,50", "1,00"
    QWidget* PanelBasispreis;
    QLabel* LabBasispreisEinleitung;
    TNumEdit* EdMGK;
    TNumEdit* EdStundensatzBeratung;
    TNumEdit* EdStundensatzWerkstatt;
    TNumEdit* EdRisikoBeratung;
    TNumEdit* EdRisikoWerkstatt;
    TNumEdit* EdGewinn;
    // Swiss data.
    TNumEdit* EdChIndex;
    TNumEdit* EdChPSK;
    TNumEdit* EdChBonus;
    TNumEdit* EdChRisiko;
    TNumEdit* EdChKreditkarte;
    TNumEdit* EdChMwSt;
    TNumEdit* EdChZeitSvBeratung;
    TNumEdit* EdChZeitMfBeratung;
    TNumEdit* EdChZeitSvMontage;
    TNumEdit* EdChZeitMfMontage;
    TNumEdit* EdChAufschlag;
    QComboBox* CbChRundung;  // "Nicht runden", "0,10", "0,50", "1,00"
    // Work values: one row per simple cost-based position.
    QList<TFramevyn6FormelToolBasispreisStamdatenAwWertEingabe*> lFrameBasispreisStamdatenAwWertEingabeArray;
    struct GroupRow {
        QCheckBox* Check = nullptr;
        QLabel* Title = nullptr;
        TNumEdit* Multiplikator = nullptr;
        TNumEdit* Konstante = nullptr;
    };
    QList<GroupRow> CoatingRows;    // 6
    QList<GroupRow> StandardRows;   // 12
    QList<GroupRow> WolkrathRows;   // 14
    QList<GroupRow> SorbelRows;     // 8
    QWidget* PanelStandard;
    QWidget* PanelWolkrath;
    QWidget* PanelSorbel;
    // In place of the Sorbel groups while none is known.
    QLabel* LabSorbelKeineGruppen;

    void ShowPage(WizardPage aPage);
    void BasispreisChanged();
    void SetTitel();
    QList<WizardGroupChoice> Choices(const QList<GroupRow>& aRows) const;
    void ShowSorbelGroups();
    QWidget* BuildGroupPage(QList<GroupRow>& aRows, const QList<WizardGroupDef>& aDefs, bool aCheckBoxes,
                            bool aEditsFollowCheck);

    std::unique_ptr<TVyn6FormelSimple> fVyn6FormelSimple;
    Tvyn6Dataobject* FVyn6Data = nullptr;
    TFrameFormeltoolMain* FFrameFormeltoolMain = nullptr;
    bool FStandardGlasIsEco = false;
    TWizardHerstellerTyp FWizardHerstellerTyp = whtStandard;
    const std::vector<QByteArray>* FFormelvorgabenList = nullptr;
    bool FHkkbAusblenden = false;
    WizardProductNames fNames;
    SorbelGroupTableRead fSorbelGroups;
    WizardPage fPage = WizardPage::Basispreisvorgaben;
    QList<QWidget*> fPageWidgets;
};

// Runs the wizard modally on a copy of aModel (see the file comment); true
// when the user finished with "speichern" (aModel then holds the result).
// aSorbelGroups: the Sorbel group table (read only for whtSorbel; nullptr:
// none).
bool Exec_FormWizzard(TVyn6FormelSimple& aModel, Tvyn6Dataobject* aData, TFrameFormeltoolMain* aMain,
                      bool aStandardGlasIsEco, bool aEcoNichtVormarkieren, TWizardHerstellerTyp aTyp,
                      const std::vector<QByteArray>* aPresets, bool aHkkbAusblenden,
                      const SorbelGroupTableRead* aSorbelGroups = nullptr);
