#pragma once
// The two lens lists of the formula tool that look across the formulas:
//
// TFrameFormelToolAlleGlaeser lists every deliverable lens of the four
// materials ("Alle Gläser"), or with a date limit only those deliverable
// since a later date ("Neue Gläser"). For the chosen lens it shows its
// formula, switches it between its assigned and its individual formula,
// picks another formula, marks it (un)available, and shows its prices.
//
// TFrameFormelToolGlaeserIndividuelleFormel lists the lenses with an active
// individual formula and edits that formula.
//
// Every change reaches the host through OnFormelChange, once per change.
//
// Differences from the first version of the pages:
//  - "Glas verfügbar" is reported as a change (it used to be kept only in
//    memory until another change was saved);
//  - "andere Formel wählen" refuses a choice without a formula id (the
//    individual-formula entry): it used to store an empty id;
//  - a lens that shows up on the individual-formula tab without an active
//    individual formula is reported once and shown under the standard
//    formula, instead of ending the program with an error.

#include "base/date_tools.h"
#include "calculation/formula_tool/lens_formula_logic.h"
#include "calculation/formula_tool/lens_list_price_frame.h"

#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class TFrameFormelToolGlaspreis;
class TFrameMulKonstSchieber;
class LensListView;
class SplitterWidthKeeper;

class TFrameFormelToolAlleGlaeser : public LensListPriceFrame {
    Q_OBJECT
public:
    explicit TFrameFormelToolAlleGlaeser(QWidget* aParent = nullptr);
    ~TFrameFormelToolAlleGlaeser() override;

    // Every live instance (layouts are copied between them).
    static const QList<TFrameFormelToolAlleGlaeser*>& Instances();

    // ---- the base's contract ----
    void SetLanguageValues() override;
    void LoadGlaeser() override;
    void MarkierteVerschieben(const QString& aFormelname) override;
    using TFrameFormeltoolGlaeserBase::MarkierteVerschieben;
    void LoadGlasDetail() override;

    // ---- properties ----
    TDateTime GlaeserLieferbarAb() const { return FGlaeserLieferbarAb; }
    // Stores the limit (below 1: none) and reloads.
    void SetGlaeserLieferbarAb(TDateTime aValue);
    QString InfoText() const;
    void SetInfoText(const QString& aValue);
    QString ListAlleGlaeserIniHeaderData() const;
    void SetListAlleGlaeserIniHeaderData(const QString& aValue);
    int ListAlleGlaeserWidth() const;
    void SetListAlleGlaeserWidth(int aValue);
    // The clock of "deliverable today" (the system clock unless set).
    void SetClock(FormulaToolClock aClock) { fClock = std::move(aClock); }

    void SetAktiverEdvCode(const QString& aEdvCode);
    void LoadFormelTyp();

    // ---- handlers ----
    void RbIndividuelleZugewieseneFormelClick();
    void BtnAndereFormelWaehelnClick();
    void ChkGlasVerfuegbarClick();

protected:
    QList<LensListPriceFrame*> LayoutPeers() const override;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QWidget* PanelInfo;
    QLabel* LabInfo;
    QWidget* PanelGlaeser;
    QWidget* PanelFormeltypGlaspreis;
    QRadioButton* RbZugewieseneFormel;
    QRadioButton* RbIndividuelleFormel;
    QStackedWidget* PageControlFormel;
    QWidget* TsIndividuelleFormel;
    QWidget* TsZugewieseneFormel;
    QLabel* LabTZugewieseneFormel;
    QLabel* LabFormelname;
    QLabel* LabTFormel;
    QLabel* LabFormel;
    QPushButton* BtnAndereFormelWaeheln;
    QCheckBox* ChkGlasVerfuegbar;

    void ShowRows();
    void RefreshRowsShown();

    TDateTime FGlaeserLieferbarAb = 0;
    FormulaToolClock fClock = SystemClock();
};

class TFrameFormelToolGlaeserIndividuelleFormel : public LensListPriceFrame {
    Q_OBJECT
public:
    explicit TFrameFormelToolGlaeserIndividuelleFormel(QWidget* aParent = nullptr);

    // The slider's only.
    void SetBasispreisVisible(bool aValue) override;
    void SetLanguageValues() override;
    void LoadGlaeser() override;
    void MarkierteVerschieben(const QString& aFormelname) override;
    using TFrameFormeltoolGlaeserBase::MarkierteVerschieben;
    void LoadGlasDetail() override;

    void LoadFormelTyp();
    void SetClock(FormulaToolClock aClock) { fClock = std::move(aClock); }

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QWidget* PanelGlaeser;
    QWidget* PanelFormeltypGlaspreis;

    FormulaToolClock fClock = SystemClock();
    bool fInconsistencyReported = false;
};
