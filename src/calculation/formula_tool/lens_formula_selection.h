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

#include "calculation/formula_tool/formula_tabs_page.h"
#include "calculation/formula_tool/lens_formula_logic.h"
#include "calculation/formula_tool/price_preset_dialogs.h"

#include <QList>

#include <functional>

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

// Made in lens_formula_selection.cpp, where the frame class is known.
extern template class FormulaTabsPageOf<TFrameFormeltoolGlaeserBase>;

class TFrameFormelGlaspreisPBAuswahl : public FormulaTabsPageOf<TFrameFormeltoolGlaeserBase> {
    Q_OBJECT
public:
    explicit TFrameFormelGlaspreisPBAuswahl(QWidget* aParent = nullptr);

    void CreatePages();
    void DeletePages();
    TFrameFormelGlaspreisPB* CreatePage(const QString& aPageName, const QString& aGuid);
    void CreatePageAlleGlaeser();
    void CreatePageNeueGlaeser();
    void CreatePageGlaeserIndividuelleFormel();
    TFrameFormelGlaspreisPB* FormelGlaspreisPBFromFormelId(const QString& aFormelId) const;
    // The lens-list frame of the active tab and its price table; nullptr when none.
    TFrameFormeltoolGlaeserBase* ActiveLensFrame() const;
    TFrameFormelToolGlaspreis* ActivePriceTable() const;
    TFrameFormelToolAlleGlaeser* FrameAlleGlaeser() const;
    TFrameFormelToolAlleGlaeser* FrameNeueGlaeser() const;
    TFrameFormelToolGlaeserIndividuelleFormel* FrameIndividuelleFormel() const;
    void DeletePage(const QString& aFormelId) override;
    void AllenGlaesernUvpZuweisen();
    void AlleGlaeserDerStandardformelUndImpVK1Zu1Zuweisen();
    void SetLanguageValues();
    // The column widths of the active price table; empty when there is none
    // or while its columns follow what they need (no widths chosen).
    QList<int> GetHeaderSize() const;
    void SetHeaderSize(const QList<int>& aSizes);

    // ---- properties ----
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) { fVyn6FormelSimple = aValue; }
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
    void SetPricePresetsQuestion(LensPricePresetsQuestion aValue) { fPricePresets = std::move(aValue); }
    // The clock the "new lenses" limit and the deliverability count from.
    void SetClock(FormulaToolClock aClock) { fClock = std::move(aClock); }

    // ---- handlers ----
    void PageControlChange();
    void BtnVerschiebenClick();
    void BtnPreiseAendernClick();
    void MiGlasereVerfuegbarClick();
    void MiGlasereNichtVerfuegbarClick();

protected:
    TVyn6FormelSimpleMulKonstListeCustom* Formulas() const override;
    QString StandardFormelId() const override;
    QString ActiveFormelId() const override;
    QWidget* MakeFormulaPage(const QString& aPageName, const QString& aFormelId) override;
    QWidget* CreateFormulaPage(const QString& aPageName, const QString& aFormelId) override;
    bool RaiseAllFormulas(double aPercent) override;
    void AfterRename() override { Load(); }
    void FillFrame(TFrameFormeltoolGlaeserBase* aFrame) override;

private:
    // ---- controls (tests and scripts find them by their object names) ----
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

    void Bind(TFrameFormeltoolGlaeserBase* aFrame);
    QWidget* NewTab(const QString& aName, const QString& aCaption);
    TFrameFormelToolAlleGlaeser* NewAllLensesFrame(const QString& aTabName, const QString& aFrameName,
                                                   const QString& aCaption);
    TFrameFormelGlaspreisPB* MakePage(const QString& aPageName, const QString& aGuid, bool& aAdded);

    LensPricePresetsQuestion fPricePresets = Exec_FormVyn6FormeltoolPreisVorgaben;
    FormulaToolClock fClock = SystemClock();
};
