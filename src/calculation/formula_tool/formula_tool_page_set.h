#pragma once
// The pages of the program's formula tool behind the main frame's page
// interface, each in a small adapter: the base-price master data page
// (TFramevyn6FormelToolBasispreisStamdaten), the Swiss one
// (TFramevyn6FormelToolBasispreisStamdatenCH), the coating formula selection
// (TFrameFormelBeschichtungspreisPBAuswahl) and the lens formula selection
// (TFrameFormelGlaspreisPBAuswahl).
//
// The two selection pages make their formula tabs and fill their lens and
// coating lists (thousands of rows) only when they are seen: while a page is
// hidden, a request to make the tabs, a new data object and a request to
// show current data are noted and carried out when the page is shown, when
// a command of the page needs its lists, or when Frame() hands the page out.
// A shown page does them at once, as before. The two base-price pages
// build their frames when they are seen in the same way.

#include "calculation/formula_tool/formula_tool_pages.h"

#include <map>
#include <optional>

class QShowEvent;

class TFrameFormelBeschichtungspreisPBAuswahl;
class TFrameFormelGlaspreisPBAuswahl;
class TFramevyn6FormelToolBasispreisStamdaten;
class TFramevyn6FormelToolBasispreisStamdatenCH;

// A base-price page that builds its frame (dozens of rows of edits) when it
// is seen: while it is hidden, the model, the texts and a request to show
// the model's values are noted and applied when the frame is built, when
// the page is shown or Frame() hands the frame out. A built page applies
// them at once, as before.
class BuildWhenShownBasePricePage : public FormulaToolBasePricePage {
    Q_OBJECT
public:
    using FormulaToolBasePricePage::FormulaToolBasePricePage;
    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) override;
    void SetLanguageValues() override;
    void LoadData() override;
    // Builds the frame and applies what was noted.
    void EnsureBuilt();
    bool Built() const { return fBuilt; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    // Makes the wrapped frame in the page's layout.
    virtual void BuildFrame() = 0;
    // The wrapped frame takes the model / sets its texts / shows the
    // model's values.
    virtual void ApplyModel() = 0;
    virtual void ApplyLanguage() = 0;
    virtual void ApplyLoad() = 0;
    // The page's own settings, applied after the model.
    virtual void ApplySettings() {}

private:
    bool fBuilt = false;
    bool fModelSet = false;
    bool fLanguageSet = false;
    bool fLoadPending = false;
};

class BasePricePageAdapter : public BuildWhenShownBasePricePage {
    Q_OBJECT
public:
    explicit BasePricePageAdapter(QWidget* aParent = nullptr);
    // The wrapped frame, built.
    TFramevyn6FormelToolBasispreisStamdaten* Frame();
    void SetHkkbAusblenden(bool aValue) override;

protected:
    void BuildFrame() override;
    void ApplyModel() override;
    void ApplyLanguage() override;
    void ApplyLoad() override;
    void ApplySettings() override;

private:
    TFramevyn6FormelToolBasispreisStamdaten* fFrame = nullptr;
    std::optional<bool> fHkkbAusblenden;
};

class SwissBasePricePageAdapter : public BuildWhenShownBasePricePage {
    Q_OBJECT
public:
    explicit SwissBasePricePageAdapter(QWidget* aParent = nullptr);
    // The wrapped frame, built.
    TFramevyn6FormelToolBasispreisStamdatenCH* Frame();
    void SetPanelVorlageVisible(bool aValue) override;

protected:
    void BuildFrame() override;
    void ApplyModel() override;
    void ApplyLanguage() override;
    void ApplyLoad() override;
    void ApplySettings() override;

private:
    TFramevyn6FormelToolBasispreisStamdatenCH* fFrame = nullptr;
    std::optional<bool> fPanelVorlageVisible;
};

// A selection page that fills its lists when it is seen (see the file
// comment).
class FillWhenShownSelectionPage : public FormulaToolSelectionPage {
    Q_OBJECT
public:
    using FormulaToolSelectionPage::FormulaToolSelectionPage;
    void CreatePages() override;
    void SetVyn6Data(Tvyn6Dataobject* aValue) override;
    void Load() override;
    // The list layouts: set while the formula tabs wait, they are applied
    // when the tabs are made; reading them makes the tabs.
    QList<int> HeaderSize() const override;
    void SetHeaderSize(const QList<int>& aValue) override;
    std::optional<QString> ListIniHeaderData(FormulaToolListKind aKind) const override;
    void SetListIniHeaderData(FormulaToolListKind aKind, const QString& aValue) override;
    std::optional<int> ListWidth(FormulaToolListKind aKind) const override;
    void SetListWidth(FormulaToolListKind aKind, int aValue) override;
    // Carries out what was noted while the page was hidden: the formula
    // tabs are made, then the data object and a reload are applied.
    void EnsureFilled();
    // Whether something waits for the page to be shown.
    bool FillPending() const { return fPagesPending || fDataPending || fLoadPending; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    // The wrapped page makes its formula tabs.
    virtual void ApplyCreatePages() = 0;
    // The wrapped page takes the data object and fills its lists.
    virtual void ApplyVyn6Data() = 0;
    // The wrapped page shows current data.
    virtual void ApplyLoad() = 0;
    // The list layouts of the wrapped page's tabs.
    virtual QList<int> PagesHeaderSize() const = 0;
    virtual void SetPagesHeaderSize(const QList<int>& aValue) = 0;
    virtual std::optional<QString> PagesListIniHeaderData(FormulaToolListKind aKind) const = 0;
    virtual void SetPagesListIniHeaderData(FormulaToolListKind aKind, const QString& aValue) = 0;
    virtual std::optional<int> PagesListWidth(FormulaToolListKind aKind) const = 0;
    virtual void SetPagesListWidth(FormulaToolListKind aKind, int aValue) = 0;

private:
    void FillIfShown();
    void EnsurePages();
    Tvyn6Dataobject* fAppliedData = nullptr;
    bool fPagesPending = false;
    bool fDataPending = false;
    bool fLoadPending = false;
    std::optional<QList<int>> fWaitingHeaderSize;
    std::map<FormulaToolListKind, QString> fWaitingHeaderData;
    std::map<FormulaToolListKind, int> fWaitingWidths;
};

// A formula page (Page: the lens or the coating formula selection) seen as
// a selection page; what both pages answer alike. The page is made by the
// adapter, named aPageName.
template <class Page>
class FormulaTabsSelectionAdapter : public FillWhenShownSelectionPage {
public:
    FormulaTabsSelectionAdapter(const QString& aAdapterName, const QString& aPageName, QWidget* aParent);

    // The wrapped page, filled.
    Page* Frame() const;

    void SetVyn6FormelSimple(TVyn6FormelSimple* aValue) override;
    void SetLanguageValues() override;
    void SetBasispreisVisible(bool aValue) override;
    void SetEKSplitVisible(bool aValue) override;
    void SetUvpVisible(bool aValue) override;
    void SetSbAktionVisible(bool aValue) override;
    bool BtnPauschalErhoehenVisible() const override;
    void SetBtnPauschalErhoehenVisible(bool aValue) override;

protected:
    void ApplyCreatePages() override;
    void ApplyVyn6Data() override;
    void ApplyLoad() override;
    QList<int> PagesHeaderSize() const override;
    void SetPagesHeaderSize(const QList<int>& aValue) override;

    Page* fFrame;
};

// The lens formula selection seen as a selection page.
class LensSelectionAdapter : public FormulaTabsSelectionAdapter<TFrameFormelGlaspreisPBAuswahl> {
    Q_OBJECT
public:
    explicit LensSelectionAdapter(QWidget* aParent = nullptr);

    void AlleUvpZuweisen() override;
    void AlleDerStandardformelUndImpVK1Zu1Zuweisen() override;

protected:
    std::optional<QString> PagesListIniHeaderData(FormulaToolListKind aKind) const override;
    void SetPagesListIniHeaderData(FormulaToolListKind aKind, const QString& aValue) override;
    std::optional<int> PagesListWidth(FormulaToolListKind aKind) const override;
    void SetPagesListWidth(FormulaToolListKind aKind, int aValue) override;
};

// The coating formula selection seen as a selection page.
class CoatingSelectionAdapter : public FormulaTabsSelectionAdapter<TFrameFormelBeschichtungspreisPBAuswahl> {
    Q_OBJECT
public:
    explicit CoatingSelectionAdapter(QWidget* aParent = nullptr);

    bool VoreinstellungPreiseEkGleich0Markieren() const override;
    void SetVoreinstellungPreiseEkGleich0Markieren(bool aValue) override;
    void AlleUvpZuweisen() override;
    void AlleDerStandardformelUndImpVK1Zu1Zuweisen() override;

protected:
    std::optional<QString> PagesListIniHeaderData(FormulaToolListKind aKind) const override;
    void SetPagesListIniHeaderData(FormulaToolListKind aKind, const QString& aValue) override;
    std::optional<int> PagesListWidth(FormulaToolListKind aKind) const override;
    void SetPagesListWidth(FormulaToolListKind aKind, int aValue) override;
};

// The program's pages (see the file comment).
class ProgramFormulaToolPageFactory : public FormulaToolPageFactory {
public:
    FormulaToolBasePricePage* CreateBasePricePage(QWidget* aParent) override;
    FormulaToolBasePricePage* CreateSwissBasePricePage(QWidget* aParent) override;
    FormulaToolSelectionPage* CreateCoatingSelection(QWidget* aParent) override;
    FormulaToolSelectionPage* CreateLensSelection(QWidget* aParent) override;
};
