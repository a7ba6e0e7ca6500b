#pragma once
// The calculation page: the contract of the calculation variants
// (TFrameKalkulationTemplate), the main window's choice of the variant, and
// the save/discard flows the main window runs around tab changes and
// closing (operations of the page, so that they can be driven without a
// main window).
//
// Differences from the first version of the page:
//  - every variant loads its stored inputs and applies its formulas at start
//    (StartUp), so calculated prices exist from the start and a later save
//    never overwrites the stored settings with the form's defaults;
//  - DisableSave is honoured by every path that saves: SaveData is the one
//    entry, and it writes nothing while DisableSave is set (the formulas
//    still reach the data model);
//  - the content panel fills the page (laid out, not a fixed box centred in
//    it), and the buttons take the width their captions need.

#include "document/app/calculation_catalogue.h"

#include <QString>
#include <QWidget>

class QPushButton;
class TVyn6ViewerIni;

// The document settings the variants read (filled by the main window from
// the loaded document).
struct CalculationDocumentSettings {
    QString KalkulationsHinweise;
    bool KalkulationsSchemaEmpfVkAnzeigen = false;
    // One of the document's price assignments 1 to 5 has a price field for
    // the recommended retail price including shipping.
    bool HasEmpfVkInklVersPreisfeld = false;
    double KalkulationStandardwerteCH_Bonus = 0;
    bool IsTandrelCh = false;
};

enum class CalculationVariant { KalkulationCH2, KalkulationEinfach, KalkulationFormelTool };

// The variant the calculation page shows: the simple one when the settings
// key "AltesKalkulationsmodulVerwenden" or the simple scheme is set, else the
// formula tool when one of its three schemes is set, else the Swiss levels.
CalculationVariant ChooseCalculationVariant(bool aAltesKalkulationsmodulVerwenden,
                                            bool aEinfacheKalkulationEnabled,
                                            bool aFormelToolEnabled, bool aFormelToolSchweizEnabled,
                                            bool aFormelToolSchweizSupersimpleEnabled);

class TFrameKalkulationTemplate : public QWidget {
    Q_OBJECT
public:
    TFrameKalkulationTemplate(TVyn6ViewerIni& aIni, CalculationCatalogue aCatalogue, QWidget* aParent = nullptr);
    ~TFrameKalkulationTemplate() override;

    // --- the contract ---
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void SetLanguage();
    virtual void SetStandardWerte();
    // Saves the inputs, unless DisableSave is set (then nothing is written).
    void SaveData();
    virtual void LoadData();
    virtual void SetFormelToVyn6Object();
    // Whether LoadData ends by applying the formulas (StartUp then does not
    // apply them a second time).
    virtual bool LoadDataAppliesFormulas() const { return false; }
    virtual void SetButtons();
    virtual void FormelImportieren();

    // False while DisableSave is set; writing refreshes the buttons.
    bool IsCalcChanged() const;
    void SetIsCalcChanged(bool aValue);
    bool DisableSave() const { return FDisableSave; }
    void SetDisableSave(bool aValue) { FDisableSave = aValue; }

    // --- button handlers ---
    void BtnStandardWerte2Click();
    void BtnEingabeVerwerfenClick();
    void BtnEingabeUebernehmenClick();
    void BtnFormelImportierenClick();

    // --- flows of the main window ---
    // At start: the stored inputs, then the standard values when the
    // settings file did not exist; then the formulas; then unchanged.
    void StartUp(bool aSettingsFileExisted);
    // Leaving the calculation tab: pending input is offered for saving.
    void LeaveCalculationTab();
    // After every tab change: changed input is saved and applied, or
    // discarded.
    void AfterTabChange();
    // The window's close query: true when the window may close.
    bool CloseQuery();

    TVyn6ViewerIni& Ini() const { return FIni; }
    // The lenses, coatings and prices the page shows, and where it writes
    // its groups and assignments.
    const CalculationCatalogue& Catalogue() const { return FCatalogue; }

protected:
    // The variant's own saving (called by SaveData).
    virtual void DoSaveData();
    // Shows what the last SetFormelToVyn6Object refused (nothing when empty).
    void ReportProblems(const QStringList& aProblems);

    // The content panel's area above the button bar.
    QWidget* Content() const { return FContent; }

    // ---- controls (tests and scripts find them by their object names) ----
    QWidget* PanelKalkBase;
    QWidget* PanelUebernehmenVerwerfen;
    QPushButton* BtnStandardWerte2;
    QPushButton* BtnEingabeVerwerfen;
    QPushButton* BtnEingabeUebernehmen;
    QPushButton* BtnFormelImportieren;

private:
    TVyn6ViewerIni& FIni;
    CalculationCatalogue FCatalogue;
    QWidget* FContent;
    bool FIsCalcChanged = false;
    bool FDisableSave = false;
};
