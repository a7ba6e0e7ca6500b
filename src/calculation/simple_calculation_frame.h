#pragma once
// The simple calculation variant: the standard page with its [CalcE]
// inputs and the two pages of deviating formulas per EDV code, and the
// input dialog of one deviating formula.

#include "calculation/calculation_page.h"
#include "calculation/deviating_formulas.h"
#include "calculation/simple_calculation.h"

#include <QDialog>

#include <array>

class QAbstractTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class TNumEdit;

// The input dialog of one deviating formula ("Kalkulation eingeben").
class TFormKalkulationEinfachEingabe : public QDialog {
    Q_OBJECT
public:
    explicit TFormKalkulationEinfachEingabe(QWidget* aParent = nullptr);

    // Fills the controls from the object (an inactive one: standard values).
    void LoadFrom(const TErweiterteKalkulationFormelObject& aObject);
    // The controls' values into the object (formula values only).
    void SaveTo(TErweiterteKalkulationFormelObject& aObject) const;
    void UpdateTitles();

private:
    void UpdateKindBoxes();

    // ---- controls (tests and scripts find them by their object names) ----
    struct StepControls {
        QComboBox* PlusMinus = nullptr;
        QComboBox* ProzentKonstante = nullptr;
        TNumEdit* Wert = nullptr;
    };
    QCheckBox* ChkStandardKalkulation;
    QWidget* PanelFormel;
    QRadioButton* RbKalkGrundlageListenEK;
    QRadioButton* RbKalkGrundlageEmpfVk;
    QRadioButton* RbKalkGrundlageBonusEK;
    QRadioButton* RbKalkGrundlageEmpfVkInklVers;
    QLineEdit* EdFormelbeschreibung;
    TNumEdit* EdPreisschwelleFormel2;
    QLabel* LabFormel1;
    QLabel* LabFormel2;
    // [formula][step]
    std::array<std::array<StepControls, 2>, 2> Steps;
};

class TFrameKalkulationEinfach : public TFrameKalkulationTemplate {
    Q_OBJECT
public:
    TFrameKalkulationEinfach(TVyn6ViewerIni& aIni, CalculationCatalogue aCatalogue,
                             const CalculationDocumentSettings& aDocument, QWidget* aParent = nullptr);
    ~TFrameKalkulationEinfach() override;

    void DoCreate() override;
    void DoDestroy() override;
    void SetLanguage() override;
    void SetStandardWerte() override;
    void LoadData() override;
    void SetFormelToVyn6Object() override;

    // The inputs of the standard page as settings, and back.
    SimpleCalcSettings CurrentSettings() const;
    void ShowSettings(const SimpleCalcSettings& aSettings);

    // "Formel bearbeiten" for the lens or coating list.
    void BtnErweiterteKalkulationFormelBearbeitenClick(bool aBeschichtungen);
    // "Formel importieren" of this variant.
    void BtnFormelImportierenClick();

    TErweiterteKalkulationFormelList& ListGlaeser() { return fListGlasErweiterteKalkulation; }
    TErweiterteKalkulationFormelList& ListBeschichtungen() { return fListBeschErweiterteKalkulation; }

protected:
    void DoSaveData() override;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    struct StepControls {
        QComboBox* PlusMinus = nullptr;
        QComboBox* ProzentKonstante = nullptr;
        TNumEdit* Wert = nullptr;
    };
    struct GroupControls {
        // [formula][step]
        std::array<std::array<StepControls, 2>, 2> Steps;
        TNumEdit* Preisschwelle = nullptr;
        QLabel* LabFormel1 = nullptr;
        QLabel* LabFormel2 = nullptr;
        QLabel* Caption = nullptr;
    };

    QTabWidget* PageControlKalkulation;
    QWidget* TsKalkulationshinweise;
    QWidget* TsStandardkalkulation;
    QWidget* TsErweiterteKalkulationGlaeser;
    QWidget* TsErweiterteKalkulationBeschichtungen;
    QLabel* LabKalkulationshinweise;
    QLabel* LabEkBerechnung;
    QLabel* LabBonus;
    QLabel* LabSkonto;
    QLabel* LabKalkGrundlage;
    TNumEdit* EdBonus;
    TNumEdit* EdSkonto;
    QRadioButton* RbKalkGrundlageListenEK;
    QRadioButton* RbKalkGrundlageEmpfVk;
    QRadioButton* RbKalkGrundlageBonusEK;
    QRadioButton* RbKalkGrundlageEmpfVkInklVers;
    GroupControls Einst;
    GroupControls Mehrst;
    GroupControls Zusch;
    QLabel* LabRundung;
    QRadioButton* RbRundenNicht;
    QRadioButton* RbRunden010;
    QRadioButton* RbRunden050;
    QRadioButton* RbRunden100;
    QLabel* LabEkHinweis;
    QTableView* ListErweiterteKalkulationGlaeser;
    QTableView* ListErweiterteKalkulationBeschichtungen;
    QPushButton* BtnErweiterteKalkulationFormelGlasBearbeiten;
    QPushButton* BtnErweiterteKalkulationFormelBeschBearbeiten;

    GroupControls& Group(SimpleCalcGroup aGroup);
    QString SourceCaption() const;
    void InputChanged();
    void UpdateKindBoxes();
    void UpdateTitles();
    void UpdateHint();
    void RedrawLists();
    void SyncSelection(QTableView* aView, TErweiterteKalkulationFormelList& aList);

    CalculationDocumentSettings FDocument;
    TErweiterteKalkulationFormelList fListGlasErweiterteKalkulation;
    TErweiterteKalkulationFormelList fListBeschErweiterteKalkulation;
    QAbstractTableModel* FModelGlaeser;
    QAbstractTableModel* FModelBeschichtungen;
    bool FLoading = false;
};
