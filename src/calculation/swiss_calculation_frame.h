#pragma once
// The Swiss level calculation variant: parameters ([CalcCh]), promotion
// lenses ([CalcChAktionEdv]) moved between two lists by buttons, double
// clicks or drag and drop, and the worked example.

#include "calculation/calculation_page.h"
#include "calculation/swiss_calculation.h"

#include <QListWidget>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QTabWidget;
class TNumEdit;

// A lens list that takes drops only from its partner list.
class TPromotionLensList : public QListWidget {
    Q_OBJECT
public:
    explicit TPromotionLensList(QWidget* aParent = nullptr);
    TPromotionLensList* Partner = nullptr;
    // Called with the list dropped on.
    std::function<void(TPromotionLensList*)> OnDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* aEvent) override;
    void dragMoveEvent(QDragMoveEvent* aEvent) override;
    void dropEvent(QDropEvent* aEvent) override;
};

class TFrameKalkulationCH2 : public TFrameKalkulationTemplate {
    Q_OBJECT
public:
    TFrameKalkulationCH2(TVyn6ViewerIni& aIni, CalculationCatalogue aCatalogue,
                         const CalculationDocumentSettings& aDocument, QWidget* aParent = nullptr);

    void DoCreate() override;
    void SetLanguage() override;
    void SetStandardWerte() override;
    void LoadData() override;
    void SetFormelToVyn6Object() override;

    SwissCalcSettings CurrentSettings() const;
    void ShowSettings(const SwissCalcSettings& aSettings);
    // The EDV codes of the lenses in the promotion list.
    QStringList AktionsEdvCodes() const;

    void SbAktionsGlaeserZufuegenClick();
    void SbAktionsGlaeserEntfernenClick();
    // Moves the selected designations of aFrom to aTo.
    void MoveSelected(QListWidget* aFrom, QListWidget* aTo);
    void BeispielKalkulationBerechnen();

    // The last worked example.
    SwissExample Beispiel;

protected:
    void DoSaveData() override;

private:
    void FormelParamChanged();
    void FillNormalList();
    void ApplyEditionLook();

    // ---- controls (tests and scripts find them by their object names) ----
    QTabWidget* PageControlKalkulation;
    QWidget* TsFormelParameter;
    QWidget* TsAktionsglaeser;
    QWidget* TsRechenbeispiel;
    QWidget* PanelLevel0;
    TNumEdit* EdBonus;
    TNumEdit* EdIndex;
    TNumEdit* EdRisikozuschlag;
    TNumEdit* EdKkKommission;
    TNumEdit* EdMwSt;
    TNumEdit* EdLogistikzuschlagNettoBis15;
    TNumEdit* EdLogistikzuschlagNettoab15;
    std::array<TNumEdit*, 3> EdZeitaufwandSvBeratung{};
    std::array<TNumEdit*, 3> EdZeitaufwandSvMontage{};
    std::array<TNumEdit*, 3> EdZeitaufwandMfBeratung{};
    std::array<TNumEdit*, 3> EdZeitaufwandMfMontage{};
    std::array<TNumEdit*, 3> EdPsk{};
    std::array<TNumEdit*, 3> EdAufschlag{};
    std::array<QLabel*, 3> LabLevel{};
    TNumEdit* EdAktionsglaeserAbzueglichProzent;
    QRadioButton* RbRundenNicht;
    QRadioButton* RbRunden010;
    QRadioButton* RbRunden050;
    QRadioButton* RbRunden100;
    TPromotionLensList* LbAktionsglaeserNormal;
    TPromotionLensList* LbAktionsglaeserAktion;
    QPushButton* SbAktionsGlaeserZufuegen;
    QPushButton* SbAktionsGlaeserEntfernen;
    TNumEdit* EdRechnenbeispielEK;
    std::array<QRadioButton*, 3> RbRechenBeispielLevel{};
    QRadioButton* RbRechenBeispielSv;
    QRadioButton* RbRechenBeispielMf;
    QCheckBox* ChkNettoglas;
    // The rows of the worked example, each caption with its value beside it.
    struct BeispielZeile {
        QLabel* Caption = nullptr;
        QLabel* Value = nullptr;
    };
    std::vector<BeispielZeile> BeispielZeilen;
    QGridLayout* BeispielLayout = nullptr;

    CalculationDocumentSettings FDocument;
    bool FLoading = false;
    // Captions from the formula-tool text table.
    std::vector<std::pair<QWidget*, int>> FCaptions;
};
