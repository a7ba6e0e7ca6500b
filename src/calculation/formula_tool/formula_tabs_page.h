#pragma once
// FormulaTabsPage: what the two formula pages of the formula tool share, the
// lens page ("Kalkulation Glas") and the coating page ("Kalkulation
// Beschichtungen"). A row of buttons (wrapping on a narrow page) over one
// tab per formula, the check box "Register mehrzeilig anzeigen" and the
// hidden "Erklärung zur Kalkulation";
// the data object and the formulas the tabs edit; the new, rename, delete
// and raise questions; the column switches every formula tab follows; the
// report of a change to the owner (OnFormelChange).
//
// A page says what differs: the formula list it edits and its standard
// formula, the texts of its questions (FormulaTabsTexts), how a formula tab
// is made, filled, deleted and raised. FormulaTabsPageOf<Frame> adds the
// list of the page's frames and what is done to each of them.

#include "base/controls/control_events.h"
#include "base/controls/multi_row_tab_widget.h"
#include "calculation/formula_tool/formula_tool_base.h"

#include <QList>

class QCheckBox;
class QLayout;
class QPushButton;
class TVyn6FormelSimple;
class TVyn6FormelSimpleMulKonstListeCustom;
class Tvyn6Dataobject;

// The texts of a formula page's questions and of its errors.
struct FormulaTabsTexts {
    QString fNoData;             // Vyn6Data() without a data object
    QString fNoFormulas;         // Vyn6FormelSimple() without formulas
    TkvLanguageItems_Formeltool fNewName;       // name of a new formula
    TkvLanguageItems_Formeltool fRename;        // new name of the formula
    TkvLanguageItems_Formeltool fConfirmDelete; // delete the formula?
    TkvLanguageItems_Formeltool fDeleted;       // where its rows went
    TkvLanguageItems_Formeltool fRaiseAll;      // raise every formula by percent
};

class FormulaTabsPage : public TFrameFormeltoolBase {
    Q_OBJECT
public:
    FormulaTabsPage(const FormulaTabsTexts& aTexts, QWidget* aParent);
    ~FormulaTabsPage() override;

    virtual void DoFormelChange();
    void SetOnFormelChange(TControlEvent aValue) { FOnFormelChange = std::move(aValue); }

    Tvyn6Dataobject* Vyn6Data() const;
    TVyn6FormelSimple* Vyn6FormelSimple() const;
    bool SbAktionVisible() const { return fSbAktionVisible; }
    bool EKSplitVisible() const { return fEKSplitVisible; }
    bool BasispreisVisible() const { return fBasispreisVisible; }
    bool UvpVisible() const { return fUvpVisible; }

    // Removes the formula's tab and the formula (not the standard formula).
    virtual void DeletePage(const QString& aFormelId) = 0;
    // Shows every formula tab with current data.
    virtual void Load() = 0;
    void LoadAllClick() { Load(); }

    // ---- handlers ----
    // Asks for a unique name and shows the new formula's tab.
    void BtnNeueFormelClick();
    // Renames the formula of the active tab (not the standard formula).
    void BtnFormelnameAendernClick();
    // Asks, then deletes the formula of the active tab (not the standard formula).
    void BtnFormelLoeschenClick();
    // Asks for a percentage and raises every formula by it.
    void PauschalErhoehen();
    void ChkRegisterMehrzeiligAnzeigenClick();

protected:
    // ---- controls (tests and scripts find them by their object names) ----
    QWidget* PanelButtons;
    QPushButton* BtnErklaerungZurKalkulation = nullptr;
    QCheckBox* ChkRegisterMehrzeiligAnzeigen = nullptr;
    MultiRowTabWidget* PageControl = nullptr;  // one or several tab rows ("Register mehrzeilig anzeigen")

    // The page's formula list and its standard formula.
    virtual TVyn6FormelSimpleMulKonstListeCustom* Formulas() const = 0;
    virtual QString StandardFormelId() const = 0;
    // The formula of the active tab; empty when the tab has none.
    virtual QString ActiveFormelId() const = 0;
    // Makes (or finds) the formula's tab without reporting; the frame on the tab.
    virtual QWidget* MakeFormulaPage(const QString& aPageName, const QString& aFormelId) = 0;
    // The tab of a new formula, reported as a change; the frame on the tab.
    virtual QWidget* CreateFormulaPage(const QString& aPageName, const QString& aFormelId) = 0;
    // Raises every formula by aPercent and shows the new prices; false when nothing changed.
    virtual bool RaiseAllFormulas(double aPercent) = 0;
    // After a rename, before the change is reported.
    virtual void AfterRename() {}

    // A button of the row (named when aName is not empty).
    QPushButton* AddButton(const QString& aName, const QString& aCaption);
    // Ends the button row (the check box, the hidden explanation button) and
    // puts the tabs below it. The row goes on in a further row where the
    // page's width ends.
    void FinishButtons();
    // A tab (widget named aName with an empty layout) not yet on the tab widget.
    static QWidget* NewTabWidget(const QString& aName);
    QWidget* TabByName(const QString& aName) const;
    // Removes and frees every tab.
    void RemoveAllTabs();
    // Removes and frees the tabs of the formula.
    void RemoveFormulaTabs(const QString& aFormelId);
    // A tab for each formula of the list.
    void MakePagesOfFormulas();
    // Whether the active tab holds a formula that may be renamed or deleted.
    bool ActiveFormulaEditable() const;
    // Sets the caption of the tab aName when there is one.
    void SetTabCaption(const QString& aName, const QString& aText);

    Tvyn6Dataobject* fVyn6Data = nullptr;
    TVyn6FormelSimple* fVyn6FormelSimple = nullptr;
    bool fSbAktionVisible = false;
    bool fEKSplitVisible = true;
    bool fBasispreisVisible = true;
    bool fUvpVisible = true;

private:
    FormulaTabsTexts fTexts;
    TControlEvent FOnFormelChange;
    QLayout* fButtonRow;  // the controls in as many rows as the page's width needs
};

// The page's frames (one per tab) and what is done to each of them; Frame is
// a frame class with the column switches, the data setters and the events
// of a formula tab.
template <class Frame>
class FormulaTabsPageOf : public FormulaTabsPage {
public:
    using FormulaTabsPage::FormulaTabsPage;

    const QList<Frame*>& Frames() const { return fFrames; }

    // Each value goes to every frame too.
    void SetVyn6Data(Tvyn6Dataobject* aValue);
    void SetSbAktionVisible(bool aValue);
    void SetEKSplitVisible(bool aValue);
    void SetBasispreisVisible(bool aValue);
    void SetUvpVisible(bool aValue);
    void Load() override;

protected:
    // Fills the frame's lists from the data.
    virtual void FillFrame(Frame* aFrame) = 0;

    // The frame of the active tab; nullptr when none.
    Frame* ActiveFrameOfTab() const;
    // Connects a new frame to the page and hands it the data.
    void BindEvents(Frame* aFrame);
    // Gives a new frame the page's column switches.
    void ApplyColumnSwitches(Frame* aFrame);
    void LanguageValuesOfFrames();
    // The table's header sizes to the table and to every other form.
    template <class Table>
    static void SetHeaderSizeOf(Table* aTable, const QList<int>& aSizes)
    {
        if (aTable != nullptr) {
            aTable->SetHeaderSize(aSizes);
            aTable->SetHeadersizeToAllForms(aSizes);
        }
    }

    QList<Frame*> fFrames;
};

// The members below need the complete frame class: each page makes its
// FormulaTabsPageOf in its own source file (explicit instantiation) and
// declares it extern in its header.

template <class Frame>
void FormulaTabsPageOf<Frame>::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    fVyn6Data = aValue;
    for (Frame* lFrame : fFrames) {
        lFrame->SetVyn6Data(aValue);
        FillFrame(lFrame);
    }
}

template <class Frame>
void FormulaTabsPageOf<Frame>::SetSbAktionVisible(bool aValue)
{
    fSbAktionVisible = aValue;
    for (Frame* lFrame : fFrames)
        lFrame->SetSbAktionVisible(aValue);
}

template <class Frame>
void FormulaTabsPageOf<Frame>::SetEKSplitVisible(bool aValue)
{
    fEKSplitVisible = aValue;
    for (Frame* lFrame : fFrames)
        lFrame->SetEKSplitVisible(aValue);
}

template <class Frame>
void FormulaTabsPageOf<Frame>::SetBasispreisVisible(bool aValue)
{
    fBasispreisVisible = aValue;
    for (Frame* lFrame : fFrames)
        lFrame->SetBasispreisVisible(aValue);
}

template <class Frame>
void FormulaTabsPageOf<Frame>::SetUvpVisible(bool aValue)
{
    fUvpVisible = aValue;
    for (Frame* lFrame : fFrames)
        lFrame->SetUvpVisible(aValue);
}

template <class Frame>
void FormulaTabsPageOf<Frame>::Load()
{
    for (Frame* lFrame : fFrames)
        FillFrame(lFrame);
}

template <class Frame>
Frame* FormulaTabsPageOf<Frame>::ActiveFrameOfTab() const
{
    QWidget* lTab = PageControl->currentWidget();
    if (lTab == nullptr)
        return nullptr;
    const QList<Frame*> lFrames = lTab->template findChildren<Frame*>(Qt::FindDirectChildrenOnly);
    return lFrames.isEmpty() ? nullptr : lFrames.last();
}

template <class Frame>
void FormulaTabsPageOf<Frame>::BindEvents(Frame* aFrame)
{
    aFrame->SetLoadAll([this](QObject*) { LoadAllClick(); });
    aFrame->SetNumEditChangeP([](QObject*) {});
    aFrame->SetVyn6FormelSimple(fVyn6FormelSimple);
    aFrame->SetVyn6Data(fVyn6Data);
    aFrame->SetOnFormelChange([this](QObject*) { DoFormelChange(); });
}

template <class Frame>
void FormulaTabsPageOf<Frame>::ApplyColumnSwitches(Frame* aFrame)
{
    aFrame->SetSbAktionVisible(fSbAktionVisible);
    aFrame->SetEKSplitVisible(fEKSplitVisible);
    aFrame->SetBasispreisVisible(fBasispreisVisible);
    aFrame->SetUvpVisible(fUvpVisible);
}

template <class Frame>
void FormulaTabsPageOf<Frame>::LanguageValuesOfFrames()
{
    for (Frame* lFrame : fFrames)
        lFrame->SetLanguageValues();
}
