#pragma once
// TFrameFormelGlaspreisPBAuswahl: the page "Kalkulation Glas" of the formula
// tool. Three fixed tabs look at the lenses across the formulas ("Alle
// Gläser", "Neue Gläser" = deliverable since a date 90 days before the tabs
// were made, "Individuelle Formel"); then one tab "Ts" + id per lens formula
// (a TFrameFormelGlaspreisPB named "FrameGlasPreis" + id). The buttons
// "Formel", "Glas" and "Preise" open the menus of formula, lens and price
// operations.
//
// Every change reaches the owner through OnFormelChange, once per change;
// building tabs for formulas the model already has, browsing and cancelled
// questions report nothing.
//
// Differences from the first version of the page: building the tabs reports
// no change (only a formula added to the model is one); the price presets
// and a move report once, not once per row; "Register mehrzeilig anzeigen"
// switches between all tabs shown and a scrolling row (Qt's tab bar has one
// row).

#include "base/controls/control_events.h"
#include "base/controls/multi_row_tab_widget.h"
#include "calculation/formula_tool/formula_tool_base.h"
#include "calculation/formula_tool/lens_formula_logic.h"
#include "calculation/formula_tool/price_preset_dialogs.h"

#include <QList>

#include <functional>

class QCheckBox;
class QAction;
class QMenu;
class QPushButton;
class QTabWidget;
class TFrameFormeltoolGlaeserBase;
class TFrameFormelGlaspreisPB;
class TFrameFormelToolGlaspreis;
class TFrameFormelToolAlleGlaeser;
class TFrameFormelToolGlaeserIndividuelleFormel;

// The price presets question of the lens page: true when confirmed, with
// the choice (0 calculated, 1 fixed, 2 fixed with an amount, 3 amount to the
// fixed prices, 4 amount added to them) and the amount. The lens price
// presets dialog unless another is set.
using LensPricePresetsQuestion = std::function<bool(int& aChoice, double& aAmount)>;

class TFrameFormelGlaspreisPBAuswahl : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    explicit TFrameFormelGlaspreisPBAuswahl(QWidget* aParent = nullptr);
    ~TFrameFormelGlaspreisPBAuswahl() override;

    virtual void DoFormelChange();

    void CreatePages();
    void DeletePages();
    TFrameFormelGlaspreisPB* CreatePage(const QString& aPageName, const QString& aGuid);
    void CreatePageAlleGlaeser();
    void CreatePageNeueGlaeser();
    void CreatePageGlaeserIndividuelleFormel();
    TFrameFormelGlaspreisPB* FormelGlaspreisPBFromFormelId(const QString& aFormelId) const;
    const QList<TFrameFormeltoolGlaeserBase*>& Frames() const { return fListFrameFormelGlaspreisPB; }
    // The lens-list frame of the active tab and its price table; nullptr when none.
    TFrameFormeltoolGlaeserBase* ActiveLensFrame() const;
    TFrameFormelToolGlaspreis* ActivePriceTable() const;
    TFrameFormelToolAlleGlaeser* FrameAlleGlaeser() const;
    TFrameFormelToolAlleGlaeser* FrameNeueGlaeser() const;
    TFrameFormelToolGlaeserIndividuelleFormel* FrameIndividuelleFormel() const;
    void Load();
    void LoadAllClick();
    void DeletePage(const QString& aFormelId);
    void AllenGlaesernUvpZuweisen();
    void AlleGlaeserDerStandardformelUndImpVK1Zu1Zuweisen();
    void PauschalErhoehen();
    void SetLanguageValues();
    QList<int> GetHeaderSize() const;
    void SetHeaderSize(const QList<int>& aSizes);

    // ---- properties ----
    Tvyn6Dataobject* Vyn6Data() const;
    void SetVyn6Data(Tvyn6Dataobject* aValue);
    TVyn6FormelSimple* Vyn6FormelSimple() const;
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) { fVyn6FormelSimple = aValue; }
    bool SbAktionVisible() const { return fSbAktionVisible; }
    void SetSbAktionVisible(bool aValue);
    bool EKSplitVisible() const { return fEKSplitVisible; }
    void SetEKSplitVisible(bool aValue);
    bool BasispreisVisible() const { return fBasispreisVisible; }
    void SetBasispreisVisible(bool aValue);
    bool UvpVisible() const { return fUvpVisible; }
    void SetUvpVisible(bool aValue);
    bool BtnPauschalErhoehenVisible() const;
    void SetBtnPauschalErhoehenVisible(bool aValue);
    QString ListGlaeserIniHeaderData() const;
    void SetListGlaeserIniHeaderData(const QString& aValue);
    int ListGlaeserWidth() const;
    void SetListGlaeserWidth(int aValue);
    QString ListAlleGlaeserIniHeaderData() const;
    void SetListAlleGlaeserIniHeaderData(const QString& aValue);
    int ListAlleGlaeserWidth() const;
    void SetListAlleGlaeserWidth(int aValue);
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }
    void SetPricePresetsQuestion(LensPricePresetsQuestion aValue) { fPricePresets = std::move(aValue); }
    // The clock the "new lenses" limit and the deliverability count from.
    void SetClock(FormulaToolClock aClock) { fClock = std::move(aClock); }

    // ---- handlers ----
    void PageControlChange();
    void BtnNeueFormelClick();
    void BtnFormelnameAendernClick();
    void BtnFormelLoeschenClick();
    void BtnVerschiebenClick();
    void BtnPreiseAendernClick();
    void MiGlasereVerfuegbarClick();
    void MiGlasereNichtVerfuegbarClick();
    void ChkRegisterMehrzeiligAnzeigenClick();

    // ---- controls ----
    QWidget* PanelButtons;
    QPushButton* BtnErklaerungZurKalkulation;
    QCheckBox* ChkRegisterMehrzeiligAnzeigen;
    QPushButton* BtnFormel;
    QPushButton* BtnGlas;
    QPushButton* BtnPreise;
    QMenu* PopupMenuFormel;
    QAction* MiNeueFormel;
    QAction* MiFormelnameAendern;
    QAction* MiFormelLoeschen;
    QMenu* PopupMenuGlas;
    QAction* MiGlaeserFormelVerschieben;
    QAction* MiGlasereVerfuegbar;
    QAction* MiGlasereNichtVerfuegbar;
    QMenu* PopupMenuPreise;
    QAction* MiPreiseAendern;
    QAction* MiPreisePauschalErhoehen;
    MultiRowTabWidget* PageControl;  // one or several tab rows ("Register mehrzeilig anzeigen")

private:
    void Bind(TFrameFormeltoolGlaeserBase* aFrame);
    QWidget* NewTab(const QString& aName, const QString& aCaption);
    TFrameFormelToolAlleGlaeser* NewAllLensesFrame(const QString& aTabName, const QString& aFrameName,
                                                   const QString& aCaption);
    TFrameFormelGlaspreisPB* MakePage(const QString& aPageName, const QString& aGuid, bool& aAdded);
    QString ActiveFormelId() const;
    QWidget* TabByName(const QString& aName) const;

    QList<TFrameFormeltoolGlaeserBase*> fListFrameFormelGlaspreisPB;
    Tvyn6Dataobject* fVyn6Data = nullptr;
    TVyn6FormelSimple* fVyn6FormelSimple = nullptr;
    TControlEvent FOnFormelChange;
    bool fSbAktionVisible = false;
    bool fEKSplitVisible = true;
    bool fBasispreisVisible = true;
    bool fUvpVisible = true;
    LensPricePresetsQuestion fPricePresets = Exec_FormVyn6FormeltoolPreisVorgaben;
    FormulaToolClock fClock = SystemClock();
};
