#pragma once
// TFrameFormelBeschichtungspreisPBAuswahl: the page "Kalkulation
// Beschichtungen" of the formula tool: one tab per coating formula (a
// TFrameFormelBeschichtungspreisPB named "FrameBeschPreis" + id on a tab
// "Ts" + id) and the buttons that create, rename, delete formulas, move and
// mark coatings, set prices and raise every formula.
//
// Every change reaches the owner through OnFormelChange.
//
// Differences from the first version of the page:
//  - "Pauschal erhöhen" reports the change (it used to report none, so the
//    raise was lost when the program closed without another change);
//  - a cancelled rename reports nothing, and so does building the tabs of
//    formulas the model already has (only a formula added is a change);
//  - the remembered standard tab is forgotten with the tabs (DeletePages),
//    never used after it was freed;
//  - the tab rows: "Register mehrzeilig anzeigen" switches between every tab
//    in as many rows as needed and one scrolling row.

#include "calculation/formula_tool/formula_tabs_page.h"
#include "calculation/formula_tool/price_preset_dialogs.h"

#include <QList>
#include <QPointer>

#include <functional>

class QPushButton;
class TFrameFormelBeschichtungspreisPB;

// The price presets question of the coating page: true when confirmed, with
// the choice (0 calculated, 1 fixed, 2 fixed with an amount) and the amount.
// The coating price presets dialog unless another is set.
using CoatingPricePresetsQuestion = std::function<bool(int& aChoice, double& aAmount)>;

// Made in coating_formula_selection.cpp, where the frame class is known.
extern template class FormulaTabsPageOf<TFrameFormelBeschichtungspreisPB>;

class TFrameFormelBeschichtungspreisPBAuswahl : public FormulaTabsPageOf<TFrameFormelBeschichtungspreisPB> {
    Q_OBJECT
public:
    explicit TFrameFormelBeschichtungspreisPBAuswahl(QWidget* aParent = nullptr);

    void CreatePages();
    void DeletePages();
    // The tab of the formula (made when missing; a new id when empty). A
    // formula the model did not have is added and reported.
    TFrameFormelBeschichtungspreisPB* CreatePage(const QString& aPageName, const QString& aGuid);
    TFrameFormelBeschichtungspreisPB* FormelBeschichtungspreisPBFromFormelId(const QString& aFormelId) const;
    // The formula page of the active tab; nullptr when none.
    TFrameFormelBeschichtungspreisPB* ActiveFrame() const;
    void DeletePage(const QString& aFormelId) override;
    void AlleBeschichtungenUvpZuweisen();
    void AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen();
    void SetLanguageValues();
    QList<int> GetHeaderSize() const;
    void SetHeaderSize(const QList<int>& aSizes);

    // ---- properties ----
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue);
    bool VoreinstellungPreiseEkGleich0Markieren() const { return FVoreinstellungPreiseEkGleich0Markieren; }
    void SetVoreinstellungPreiseEkGleich0Markieren(bool aValue);
    bool BtnPauschalErhoehenVisible() const;
    void SetBtnPauschalErhoehenVisible(bool aValue);
    QString ListOptionsIniHeaderData() const;
    void SetListOptionsIniHeaderData(const QString& aValue);
    int ListOptionsWidth() const;
    void SetListOptionsWidth(int aValue);
    void SetPricePresetsQuestion(CoatingPricePresetsQuestion aValue) { fPricePresets = std::move(aValue); }

    // ---- handlers ----
    void PageControlChange();
    void BtnVerschiebenClick();
    void BtnAlleMarkierenClick();
    void BtnMarkierungEntfernenClick();
    void BtnPreiseClick();

protected:
    TVyn6FormelSimpleMulKonstListeCustom* Formulas() const override;
    QString StandardFormelId() const override;
    QString ActiveFormelId() const override;
    QWidget* MakeFormulaPage(const QString& aPageName, const QString& aFormelId) override;
    QWidget* CreateFormulaPage(const QString& aPageName, const QString& aFormelId) override;
    bool RaiseAllFormulas(double aPercent) override;
    void FillFrame(TFrameFormelBeschichtungspreisPB* aFrame) override;

private:
    // ---- controls (tests and scripts find them by their object names) ----
    QPushButton* BtnNeueFormel;
    QPushButton* BtnVerschieben;
    QPushButton* BtnAlleMarkieren;
    QPushButton* BtnMarkierungEntfernen;
    QPushButton* BtnFormelLoeschen;
    QPushButton* BtnPreise;
    QPushButton* BtnFormelnameAendern;
    QPushButton* BtnPauschalErhoehen;

    // CreatePage without the report; aAdded tells whether the model got a new formula.
    TFrameFormelBeschichtungspreisPB* MakePage(const QString& aPageName, const QString& aGuid, bool& aAdded);

    QPointer<QWidget> fTsStandardformelBeschichtung;
    bool FVoreinstellungPreiseEkGleich0Markieren = false;
    CoatingPricePresetsQuestion fPricePresets = Exec_FormVyn6FormeltoolPreisVorgabenBeschichtung;
};
