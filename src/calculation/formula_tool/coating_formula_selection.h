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

#include "base/controls/control_events.h"
#include "base/controls/multi_row_tab_widget.h"
#include "calculation/formula_tool/formula_tool_base.h"
#include "calculation/formula_tool/price_preset_dialogs.h"

#include <QList>
#include <QPointer>

#include <functional>

class QCheckBox;
class QPushButton;
class QTabWidget;
class TFrameFormelBeschichtungspreisPB;
class TVyn6FormelSimple;
class Tvyn6Dataobject;

// The price presets question of the coating page: true when confirmed, with
// the choice (0 calculated, 1 fixed, 2 fixed with an amount) and the amount.
// The coating price presets dialog unless another is set.
using CoatingPricePresetsQuestion = std::function<bool(int& aChoice, double& aAmount)>;

class TFrameFormelBeschichtungspreisPBAuswahl : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    explicit TFrameFormelBeschichtungspreisPBAuswahl(QWidget* aParent = nullptr);
    ~TFrameFormelBeschichtungspreisPBAuswahl() override;

    virtual void DoFormelChange();

    void CreatePages();
    void DeletePages();
    // The tab of the formula (made when missing; a new id when empty). A
    // formula the model did not have is added and reported.
    TFrameFormelBeschichtungspreisPB* CreatePage(const QString& aPageName, const QString& aGuid);
    TFrameFormelBeschichtungspreisPB* FormelBeschichtungspreisPBFromFormelId(const QString& aFormelId) const;
    const QList<TFrameFormelBeschichtungspreisPB*>& Frames() const { return fListFrameFormelBeschichtungspreisPB; }
    // The formula page of the active tab; nullptr when none.
    TFrameFormelBeschichtungspreisPB* ActiveFrame() const;
    void Load();
    void LoadAllClick();
    void DeletePage(const QString& aFormelId);
    void AlleBeschichtungenUvpZuweisen();
    void AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen();
    void PauschalErhoehen();
    void SetLanguageValues();
    QList<int> GetHeaderSize() const;
    void SetHeaderSize(const QList<int>& aSizes);

    // ---- properties ----
    Tvyn6Dataobject* Vyn6Data() const;
    void SetVyn6Data(Tvyn6Dataobject* aValue);
    TVyn6FormelSimple* Vyn6FormelSimple() const;
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue);
    bool VoreinstellungPreiseEkGleich0Markieren() const { return FVoreinstellungPreiseEkGleich0Markieren; }
    void SetVoreinstellungPreiseEkGleich0Markieren(bool aValue);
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
    QString ListOptionsIniHeaderData() const;
    void SetListOptionsIniHeaderData(const QString& aValue);
    int ListOptionsWidth() const;
    void SetListOptionsWidth(int aValue);
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }
    void SetPricePresetsQuestion(CoatingPricePresetsQuestion aValue) { fPricePresets = std::move(aValue); }

    // ---- handlers ----
    void PageControlChange();
    void BtnNeueFormelClick();
    void BtnVerschiebenClick();
    void BtnAlleMarkierenClick();
    void BtnMarkierungEntfernenClick();
    void BtnFormelLoeschenClick();
    void BtnPreiseClick();
    void BtnFormelnameAendernClick();
    void ChkRegisterMehrzeiligAnzeigenClick();

    // ---- controls ----
    QWidget* PanelButtons;
    QPushButton* BtnNeueFormel;
    QPushButton* BtnVerschieben;
    QPushButton* BtnAlleMarkieren;
    QPushButton* BtnMarkierungEntfernen;
    QPushButton* BtnErklaerungZurKalkulation;
    QPushButton* BtnFormelLoeschen;
    QPushButton* BtnPreise;
    QPushButton* BtnFormelnameAendern;
    QPushButton* BtnPauschalErhoehen;
    QCheckBox* ChkRegisterMehrzeiligAnzeigen;
    MultiRowTabWidget* PageControl;  // one or several tab rows ("Register mehrzeilig anzeigen")

private:
    QString ActiveFormelId() const;
    // CreatePage without the report; aAdded tells whether the model got a new formula.
    TFrameFormelBeschichtungspreisPB* MakePage(const QString& aPageName, const QString& aGuid, bool& aAdded);

    QList<TFrameFormelBeschichtungspreisPB*> fListFrameFormelBeschichtungspreisPB;
    QPointer<QWidget> fTsStandardformelBeschichtung;
    Tvyn6Dataobject* fVyn6Data = nullptr;
    TVyn6FormelSimple* fVyn6FormelSimple = nullptr;
    TControlEvent FOnFormelChange;
    bool FVoreinstellungPreiseEkGleich0Markieren = false;
    bool fSbAktionVisible = false;
    bool fEKSplitVisible = true;
    bool fBasispreisVisible = true;
    bool fUvpVisible = true;
    CoatingPricePresetsQuestion fPricePresets = Exec_FormVyn6FormeltoolPreisVorgabenBeschichtung;
};
