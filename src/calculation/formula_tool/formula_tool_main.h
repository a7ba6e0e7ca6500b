#pragma once
// The working surface of the formula tool (TFrameFormeltoolMain): owns the
// simple formula model, shows it on six tabs (hint, base-price master data,
// Swiss base-price master data, coating formulas, lens formulas, base-price
// multiplier), hands the same model and data object to every page and
// reports every change of a formula to its host through OnFormelChange,
// exactly once per change, with the main frame as sender.
//
// The four pages of the base-price data and the formula selections come
// from a page factory (formula_tool_pages.h); the multiplier page is this
// folder's own.
//
// Beyond the usual frame: the Sorbel edition runs the wizard with
// the Sorbel grouping (SetSorbelEdition), and a super-simple calculation
// switched on before the data object is set builds its multiplier page when
// the data object arrives instead of raising.

#include "calculation/formula_tool/formula_tool_base.h"
#include "calculation/formula_tool/formula_tool_pages.h"
#include "calculation/formula_tool/wizard_groups.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTabWidget;
class TFramevyn6FormeltoolBasispreisMultiplikator;
class TFrameFormeltoolMain;
struct CalculationMaker;

// Which tabs show, from h = HidePages, s = SupersimpleKalk, c = the model's
// Swiss flag.
struct FormulaToolPageVisibility {
    bool KalkulationGlas = false;
    bool KalkulationBeschichtungen = false;
    bool BasispreisMultiplikator = false;
    bool BasispreisStammdaten = false;
    bool BasispreisStammdatenCH = false;
    bool operator==(const FormulaToolPageVisibility&) const = default;
};
FormulaToolPageVisibility ComputeFormulaToolPageVisibility(bool aHidePages, bool aSupersimple, bool aSwiss);

// The wizard's manufacturer type from the data object's first address
// (nullptr: none): "WKR" gives Wolkrath, with country "AT" the Austrian
// Wolkrath type, both without regard to case; the Sorbel edition gives
// Sorbel; everything else the standard type.
TWizardHerstellerTyp WizardTypeFromAddress(const std::optional<CalculationMaker>& aAdresse, bool aSorbelEdition);

// Runs the wizard on the main frame's model (Exec_FormWizzard by default).
using FormulaWizardRunner = std::function<bool(TVyn6FormelSimple& aModel, Tvyn6Dataobject* aData,
                                               TFrameFormeltoolMain* aMain, bool aStandardGlasIsEco,
                                               bool aEcoNichtVormarkieren, TWizardHerstellerTyp aTyp,
                                               const std::vector<QByteArray>* aPresets, bool aHkkbAusblenden,
                                               const SorbelGroupTableRead* aSorbelGroups)>;

class TFrameFormeltoolMain : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    explicit TFrameFormeltoolMain(QWidget* aParent = nullptr, FormulaToolPageFactory* aFactory = nullptr);
    ~TFrameFormeltoolMain() override;

    // ---- properties ----
    Tvyn6Dataobject* Vyn6Data() const { return fVyn6Data; }
    void SetVyn6Data(Tvyn6Dataobject* aValue);
    bool LandCH() const { return FLandCH; }
    void SetLandCH(bool aValue);
    bool SupersimpleKalk() const { return FSupersimpleKalk; }
    void SetSupersimpleKalk(bool aValue);
    bool HkkbAusblenden() const { return FHkkbAusblenden; }
    void SetHkkbAusblenden(bool aValue);
    bool EKSplitVisible() const { return FEKSplitVisible; }
    void SetEKSplitVisible(bool aValue);
    bool UvpVisible() const { return FUvpVisible; }
    void SetUvpVisible(bool aValue);
    bool SbAktionVisible() const { return fSbAktionVisible; }
    void SetSbAktionVisible(bool aValue);
    bool VoreinstellungPreiseEkGleich0Markieren() const;
    void SetVoreinstellungPreiseEkGleich0Markieren(bool aValue);
    bool BtnPauschalErhoehenVisible() const;
    void SetBtnPauschalErhoehenVisible(bool aValue);
    bool HidePages() const { return FHidePages; }
    void SetHidePages(bool aValue);
    const std::vector<QByteArray>* FormelvorgabenList() const { return FFormelvorgabenList; }
    void SetFormelvorgabenList(const std::vector<QByteArray>* aValue) { FFormelvorgabenList = aValue; }
    bool SorbelEdition() const { return FSorbelEdition; }
    void SetSorbelEdition(bool aValue) { FSorbelEdition = aValue; }
    // The Sorbel group table the wizard of that edition groups lenses by.
    const SorbelGroupTableRead& SorbelGroups() const { return fSorbelGroups; }
    void SetSorbelGroups(const SorbelGroupTableRead& aValue) { fSorbelGroups = aValue; }
    // The host's handler of formula changes.
    std::function<void(QObject* aSender)> OnFormelChange;

    // List layouts (see the class comment of the pages).
    QString FormelGlaspreisPBListIniHeaderData() const;
    void SetFormelGlaspreisPBListIniHeaderData(const QString& aValue);
    QString FormelAlleGlaeserListIniHeaderData() const;
    void SetFormelAlleGlaeserListIniHeaderData(const QString& aValue);
    QString FormelOptionspreisPBListIniHeaderData() const;
    void SetFormelOptionspreisPBListIniHeaderData(const QString& aValue);
    int FormelGlaspreisPBListWidth() const;
    void SetFormelGlaspreisPBListWidth(int aValue);
    int FormelAlleGlaeserListWidth() const;
    void SetFormelAlleGlaeserListWidth(int aValue);
    int FormelOptionspreisPBListWidth() const;
    void SetFormelOptionspreisPBListWidth(int aValue);

    // ---- operations ----
    virtual void DoFormelChange();
    bool ExecWizzard(bool aStandardGlasIsEco, bool aEcoNichtVormarkieren);
    // False for a missing file (nothing changes); loader errors propagate.
    bool LoadFile(const QString& aFilename);
    TVyn6FormelSimple* Vyn6FormelSimple() const { return fVyn6FormelSimple.get(); }
    void Vyn6FormelSimpleChanged();
    void Vyn6DataChanged();
    void CreateFormelPages();
    void SetAllToUvp();
    void AlleGlaeserDerStandardformelUndImpVK1Zu1Zuweisen();
    void AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen();
    void SetActivepageBasispreis();
    void SetLanguageValues();
    void PageControlHfChange();

    void SetWizardRunner(FormulaWizardRunner aRunner) { fWizardRunner = std::move(aRunner); }

    // ---- controls the host and the main window use ----
    QTabWidget* PageControlHf;
    QWidget* TsHinweis;
    FormulaToolBasePricePage* Framevyn6FormelToolBasispreisStamdaten;
    FormulaToolSelectionPage* FrameFormelBeschichtungspreisPBAuswahl;
    FormulaToolSelectionPage* FrameFormelGlaspreisPBAuswahl;

private:
    void ApplyPageVisibility();
    void SetTabShown(QWidget* aTab, bool aShown);
    bool IsTabShown(QWidget* aTab) const;

    // ---- the other controls (tests and scripts find them by their object names) ----
    QWidget* TsBasispreisStammdaten;
    QWidget* TsBasispreisStammdatenCH;
    QWidget* TsKalkulationBeschichtungen;
    QWidget* TsKalkulationGlas;
    QWidget* TsBasispreisMultiplikator;
    QLabel* LabTFormelTool;
    QLabel* LabTHinweisDateiLaden;
    FormulaToolBasePricePage* Framevyn6FormelToolBasispreisStamdatenCH;
    TFramevyn6FormeltoolBasispreisMultiplikator* Framevyn6FormeltoolBasispreisMultiplikator;

    bool FHidePages = false;
    Tvyn6Dataobject* fVyn6Data = nullptr;
    std::unique_ptr<TVyn6FormelSimple> fVyn6FormelSimple;
    bool FLandCH = false;
    bool FEKSplitVisible = false;
    bool fSbAktionVisible = false;
    bool FHkkbAusblenden = false;
    const std::vector<QByteArray>* FFormelvorgabenList = nullptr;
    bool FUvpVisible = false;
    bool FSupersimpleKalk = false;
    bool FSorbelEdition = false;
    SorbelGroupTableRead fSorbelGroups;
    bool fMultiplierPending = false;
    FormulaWizardRunner fWizardRunner;
};
