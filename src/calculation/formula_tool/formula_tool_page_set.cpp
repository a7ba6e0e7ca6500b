/*
 * Puts the program's formula-tool frames behind the main frame's page interface, with each adapter
 * putting off costly work until its page is seen. The two selection adapters note a request to
 * make tabs, a new data object and a reload as pending flags and carry them out in EnsureFilled.
 * EnsureFilled runs on showEvent, at once on a visible page, or when Frame() or a page command
 * needs the lists. List layouts set before the tabs exist are held and replayed after
 * ApplyCreatePages. The two base-price adapters likewise note the model, texts and a load and
 * apply them in EnsureBuilt once BuildFrame has made the wrapped frame, and every wrapped frame's
 * change callback is routed to the adapter's DoFormelChange.
 */
#include "calculation/formula_tool/formula_tool_page_set.h"

#include "calculation/formula_tool/base_price_master_data.h"
#include "calculation/formula_tool/base_price_master_data_ch.h"
#include "calculation/formula_tool/coating_formula_selection.h"
#include "calculation/formula_tool/lens_formula_selection.h"

#include <QFrame>
#include <QGroupBox>

#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

// ---- filling when shown -------------------------------------------------------

void FillWhenShownSelectionPage::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    FormulaToolSelectionPage::SetVyn6Data(aValue);
    // Marked pending on every call, even for the same object, so the next fill applies it again.
    // Example: a page filled with object A and then given B applies B at once, even while hidden;
    // a page never filled, or given A again, waits for its show.
    fDataPending = true;
    // Only the first data object waits: a page that holds another one
    // must not keep it (it may be gone) until it is shown.
    if (fAppliedData != nullptr && fAppliedData != aValue)
        EnsureFilled();
    else
        FillIfShown();
}

void FillWhenShownSelectionPage::Load()
{
    // The page needs the data object; before it is set there is nothing to show.
    if (fData == nullptr || fModel == nullptr)
        return;
    // Reached only once both data and model are set; a Load asked for earlier is dropped, not kept
    // for the show.
    fLoadPending = true;
    FillIfShown();
}

void FillWhenShownSelectionPage::CreatePages()
{
    // Making the tabs always goes through the flag; a visible page makes them right away in
    // FillIfShown.
    fPagesPending = true;
    FillIfShown();
}

void FillWhenShownSelectionPage::EnsurePages()
{
    if (!fPagesPending)
        return;
    // Cleared before ApplyCreatePages so that a layout getter or setter reached while the tabs are
    // being made acts on the pages instead of waiting again or re-entering here.
    fPagesPending = false;
    ApplyCreatePages();
    // The list layouts set while the pages waited, as if set after them.
    if (fWaitingHeaderSize)
        SetPagesHeaderSize(*std::exchange(fWaitingHeaderSize, std::nullopt));
    // std::exchange leaves the waiting members empty, so each held value is applied once: the
    // header size first, then the header data and the widths in the maps' key order.
    for (const auto& [lKind, lValue] : std::exchange(fWaitingHeaderData, {}))
        SetPagesListIniHeaderData(lKind, lValue);
    for (const auto& [lKind, lValue] : std::exchange(fWaitingWidths, {}))
        SetPagesListWidth(lKind, lValue);
}

void FillWhenShownSelectionPage::EnsureFilled()
{
    // Order is tabs, then data, then reload, so ApplyLoad always works on the data object applied
    // just before it.
    EnsurePages();
    // The flags are cleared first: a fill that reports a change may ask
    // for another Load, which then runs once more.
    if (fDataPending) {
        fDataPending = false;
        // Remembered so SetVyn6Data can tell a replacement from the first object.
        fAppliedData = fData;
        ApplyVyn6Data();
    }
    if (fLoadPending) {
        fLoadPending = false;
        ApplyLoad();
    }
}

QList<int> FillWhenShownSelectionPage::HeaderSize() const
{
    // Reading a layout makes the tabs, so the answer comes from real pages rather than from held
    // values; data and loads still wait. The const_cast lets a const getter do this.
    const_cast<FillWhenShownSelectionPage*>(this)->EnsurePages();
    return PagesHeaderSize();
}

void FillWhenShownSelectionPage::SetHeaderSize(const QList<int>& aValue)
{
    // While the tabs wait, the last value set wins and is replayed by EnsurePages.
    if (fPagesPending)
        fWaitingHeaderSize = aValue;
    else
        SetPagesHeaderSize(aValue);
}

std::optional<QString> FillWhenShownSelectionPage::ListIniHeaderData(FormulaToolListKind aKind) const
{
    const_cast<FillWhenShownSelectionPage*>(this)->EnsurePages();
    return PagesListIniHeaderData(aKind);
}

void FillWhenShownSelectionPage::SetListIniHeaderData(FormulaToolListKind aKind, const QString& aValue)
{
    // Held per list kind; a second value for the same kind overwrites the first.
    if (fPagesPending)
        fWaitingHeaderData[aKind] = aValue;
    else
        SetPagesListIniHeaderData(aKind, aValue);
}

std::optional<int> FillWhenShownSelectionPage::ListWidth(FormulaToolListKind aKind) const
{
    const_cast<FillWhenShownSelectionPage*>(this)->EnsurePages();
    return PagesListWidth(aKind);
}

void FillWhenShownSelectionPage::SetListWidth(FormulaToolListKind aKind, int aValue)
{
    if (fPagesPending)
        fWaitingWidths[aKind] = aValue;
    else
        SetPagesListWidth(aKind, aValue);
}

void FillWhenShownSelectionPage::showEvent(QShowEvent* aEvent)
{
    FormulaToolSelectionPage::showEvent(aEvent);
    // Showing the page carries out everything pending; with nothing pending only the flags are
    // checked.
    EnsureFilled();
}

void FillWhenShownSelectionPage::FillIfShown()
{
    // A hidden page keeps its flags for showEvent; a visible one fills at once.
    if (isVisible())
        EnsureFilled();
}

// ---- the formula selections ----------------------------------------------------

template <class Page>
FormulaTabsSelectionAdapter<Page>::FormulaTabsSelectionAdapter(const QString& aAdapterName, const QString& aPageName,
                                                               QWidget* aParent)
    : FillWhenShownSelectionPage(aParent)
{
    setObjectName(aAdapterName);
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    // The wrapped page fills the adapter without margins, and its change reports are forwarded
    // through the adapter's DoFormelChange.
    fFrame = new Page(this);
    fFrame->setObjectName(aPageName);
    lLayout->addWidget(fFrame);
    fFrame->SetOnFormelChange([this](QObject*) { DoFormelChange(); });
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::SetVyn6FormelSimple(TVyn6FormelSimple* aValue)
{
    FormulaToolSelectionPage::SetVyn6FormelSimple(aValue);
    // The model is passed on at once rather than put off; only tabs, data and reloads wait.
    fFrame->SetVyn6FormelSimple(aValue);
}

template <class Page>
Page* FormulaTabsSelectionAdapter<Page>::Frame() const
{
    // Handing out the page first carries out everything pending, so callers get a page with tabs
    // and current data.
    const_cast<FormulaTabsSelectionAdapter*>(this)->EnsureFilled();
    return fFrame;
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::ApplyVyn6Data()
{
    fFrame->SetVyn6Data(fData);
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::ApplyLoad()
{
    fFrame->Load();
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::SetLanguageValues()
{
    // Texts and the visibility settings go straight to the wrapped page, even while its tabs wait.
    fFrame->SetLanguageValues();
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::ApplyCreatePages()
{
    fFrame->CreatePages();
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::SetBasispreisVisible(bool aValue)
{
    fFrame->SetBasispreisVisible(aValue);
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::SetEKSplitVisible(bool aValue)
{
    fFrame->SetEKSplitVisible(aValue);
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::SetUvpVisible(bool aValue)
{
    fFrame->SetUvpVisible(aValue);
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::SetSbAktionVisible(bool aValue)
{
    fFrame->SetSbAktionVisible(aValue);
}

template <class Page>
bool FormulaTabsSelectionAdapter<Page>::BtnPauschalErhoehenVisible() const
{
    // Read without EnsureFilled, so the value comes from the page as it stands.
    return fFrame->BtnPauschalErhoehenVisible();
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::SetBtnPauschalErhoehenVisible(bool aValue)
{
    fFrame->SetBtnPauschalErhoehenVisible(aValue);
}

template <class Page>
QList<int> FormulaTabsSelectionAdapter<Page>::PagesHeaderSize() const
{
    return fFrame->GetHeaderSize();
}

template <class Page>
void FormulaTabsSelectionAdapter<Page>::SetPagesHeaderSize(const QList<int>& aValue)
{
    fFrame->SetHeaderSize(aValue);
}

// Explicit instantiations for the two wrapped pages, because the template's members are defined
// only in this file.
template class FormulaTabsSelectionAdapter<TFrameFormelBeschichtungspreisPBAuswahl>;
template class FormulaTabsSelectionAdapter<TFrameFormelGlaspreisPBAuswahl>;

// ---- the coating selection ------------------------------------------------------

CoatingSelectionAdapter::CoatingSelectionAdapter(QWidget* aParent)
    : FormulaTabsSelectionAdapter(u"CoatingSelectionAdapter"_s, u"FrameFormelBeschichtungspreisPBAuswahl"_s, aParent)
{
}

bool CoatingSelectionAdapter::VoreinstellungPreiseEkGleich0Markieren() const
{
    return fFrame->VoreinstellungPreiseEkGleich0Markieren();
}

void CoatingSelectionAdapter::SetVoreinstellungPreiseEkGleich0Markieren(bool aValue)
{
    fFrame->SetVoreinstellungPreiseEkGleich0Markieren(aValue);
}

void CoatingSelectionAdapter::AlleUvpZuweisen()
{
    // Filled first because assigning to all coatings needs the lists.
    EnsureFilled();
    fFrame->AlleBeschichtungenUvpZuweisen();
}

void CoatingSelectionAdapter::AlleDerStandardformelUndImpVK1Zu1Zuweisen()
{
    EnsureFilled();
    fFrame->AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen();
}

std::optional<QString> CoatingSelectionAdapter::PagesListIniHeaderData(FormulaToolListKind aKind) const
{
    // Only the option-price list exists on the coating page; while its Frames() list is empty
    // nothing is read and the caller gets no value.
    if (aKind != FormulaToolListKind::OptionspreisPB || fFrame->Frames().isEmpty())
        return std::nullopt;
    return fFrame->ListOptionsIniHeaderData();
}

void CoatingSelectionAdapter::SetPagesListIniHeaderData(FormulaToolListKind aKind, const QString& aValue)
{
    // Other kinds are ignored.
    if (aKind == FormulaToolListKind::OptionspreisPB)
        fFrame->SetListOptionsIniHeaderData(aValue);
}

std::optional<int> CoatingSelectionAdapter::PagesListWidth(FormulaToolListKind aKind) const
{
    if (aKind != FormulaToolListKind::OptionspreisPB || fFrame->Frames().isEmpty())
        return std::nullopt;
    return fFrame->ListOptionsWidth();
}

void CoatingSelectionAdapter::SetPagesListWidth(FormulaToolListKind aKind, int aValue)
{
    if (aKind == FormulaToolListKind::OptionspreisPB)
        fFrame->SetListOptionsWidth(aValue);
}

namespace {

// Gives a widget a margin-free vertical layout, which BuildFrame later fills through layout().
QVBoxLayout* PlainLayout(QWidget* aWidget)
{
    auto* lLayout = new QVBoxLayout(aWidget);
    lLayout->setContentsMargins(0, 0, 0, 0);
    return lLayout;
}

} // namespace

// ---- building when shown -------------------------------------------------------

void BuildWhenShownBasePricePage::SetVyn6FormelSimple(TVyn6FormelSimple* aValue)
{
    FormulaToolBasePricePage::SetVyn6FormelSimple(aValue);
    // Noted even for a null model, so the built frame gets exactly what the page holds.
    fModelSet = true;
    if (fBuilt)
        ApplyModel();
}

void BuildWhenShownBasePricePage::SetLanguageValues()
{
    fLanguageSet = true;
    if (fBuilt)
        ApplyLanguage();
}

void BuildWhenShownBasePricePage::LoadData()
{
    // Without a model a load is dropped rather than noted.
    if (fModel == nullptr)
        return;
    if (fBuilt)
        ApplyLoad();
    else
        fLoadPending = true;
}

void BuildWhenShownBasePricePage::EnsureBuilt()
{
    if (fBuilt)
        return;
    // Set before BuildFrame so that a call back into EnsureBuilt during building returns at once
    // instead of building twice.
    fBuilt = true;
    BuildFrame();
    // Applied in the order model, settings, language, then a waiting load, so the load shows
    // values of the model already applied.
    if (fModelSet)
        ApplyModel();
    ApplySettings();
    if (fLanguageSet)
        ApplyLanguage();
    // The model's values as they are now (a load asked for while hidden).
    if (std::exchange(fLoadPending, false) && fModel != nullptr)
        ApplyLoad();
}

void BuildWhenShownBasePricePage::showEvent(QShowEvent* aEvent)
{
    FormulaToolBasePricePage::showEvent(aEvent);
    // The base show handling runs first, so isVisible holds inside BuildFrame and the new frame is
    // shown with the page.
    EnsureBuilt();
}

// ---- base-price pages -------------------------------------------------------

BasePricePageAdapter::BasePricePageAdapter(QWidget* aParent) : BuildWhenShownBasePricePage(aParent)
{
    setObjectName(u"BasePricePageAdapter"_s);
    PlainLayout(this);
}

TFramevyn6FormelToolBasispreisStamdaten* BasePricePageAdapter::Frame()
{
    EnsureBuilt();
    return fFrame;
}

void BasePricePageAdapter::BuildFrame()
{
    // Parented to the adapter, which owns it as a Qt child.
    fFrame = new TFramevyn6FormelToolBasispreisStamdaten(this);
    fFrame->setObjectName(u"Framevyn6FormelToolBasispreisStamdaten"_s);
    layout()->addWidget(fFrame);
    fFrame->SetOnFormelChange([this](QObject*) { DoFormelChange(); });
    // The rounding panel takes the colour of the base values.
    fFrame->PanelRundung->setPalette(fFrame->PanelBasiswerte->palette());
    // Built inside a shown page: shown with it, not later.
    if (isVisible())
        fFrame->show();
}

void BasePricePageAdapter::ApplyModel()
{
    fFrame->SetVyn6FormelSimple(fModel);
}

void BasePricePageAdapter::ApplyLanguage()
{
    fFrame->SetLanguageValues();
}

void BasePricePageAdapter::ApplyLoad()
{
    fFrame->LoadData();
}

void BasePricePageAdapter::ApplySettings()
{
    // Only a value set before building is passed on; an unset optional leaves the frame's own
    // setting.
    if (fHkkbAusblenden)
        fFrame->SetHkkbAusblenden(*fHkkbAusblenden);
}

void BasePricePageAdapter::SetHkkbAusblenden(bool aValue)
{
    // Always stored so that a later build picks it up; passed on at once once the frame exists.
    fHkkbAusblenden = aValue;
    if (Built())
        fFrame->SetHkkbAusblenden(aValue);
}

SwissBasePricePageAdapter::SwissBasePricePageAdapter(QWidget* aParent) : BuildWhenShownBasePricePage(aParent)
{
    setObjectName(u"SwissBasePricePageAdapter"_s);
    PlainLayout(this);
}

TFramevyn6FormelToolBasispreisStamdatenCH* SwissBasePricePageAdapter::Frame()
{
    EnsureBuilt();
    return fFrame;
}

void SwissBasePricePageAdapter::BuildFrame()
{
    fFrame = new TFramevyn6FormelToolBasispreisStamdatenCH(this);
    fFrame->setObjectName(u"Framevyn6FormelToolBasispreisStamdatenCH"_s);
    layout()->addWidget(fFrame);
    fFrame->SetOnFormelChange([this](QObject*) { DoFormelChange(); });
    if (isVisible())
        fFrame->show();
}

void SwissBasePricePageAdapter::ApplyModel()
{
    fFrame->SetVyn6FormelSimple(fModel);
}

void SwissBasePricePageAdapter::ApplyLanguage()
{
    fFrame->SetLanguageValues();
}

void SwissBasePricePageAdapter::ApplyLoad()
{
    fFrame->LoadData();
}

void SwissBasePricePageAdapter::ApplySettings()
{
    // Same rule as the Hkkb setting: only a value set before building is applied.
    if (fPanelVorlageVisible)
        fFrame->PanelVorlage->setVisible(*fPanelVorlageVisible);
}

void SwissBasePricePageAdapter::SetPanelVorlageVisible(bool aValue)
{
    fPanelVorlageVisible = aValue;
    if (Built())
        fFrame->PanelVorlage->setVisible(aValue);
}

// ---- lens formula selection -------------------------------------------------

LensSelectionAdapter::LensSelectionAdapter(QWidget* aParent)
    : FormulaTabsSelectionAdapter(u"LensSelectionAdapter"_s, u"FrameFormelGlaspreisPBAuswahl"_s, aParent)
{
}

void LensSelectionAdapter::AlleUvpZuweisen()
{
    EnsureFilled();
    fFrame->AllenGlaesernUvpZuweisen();
}

void LensSelectionAdapter::AlleDerStandardformelUndImpVK1Zu1Zuweisen()
{
    EnsureFilled();
    fFrame->AlleGlaeserDerStandardformelUndImpVK1Zu1Zuweisen();
}

// The page answers "" and 50 itself when it has no such list.
std::optional<QString> LensSelectionAdapter::PagesListIniHeaderData(FormulaToolListKind aKind) const
{
    // The lens page answers for GlaspreisPB and AlleGlaeser; any other kind gives no value, and no
    // check for made frames is done here.
    switch (aKind) {
    case FormulaToolListKind::GlaspreisPB: return fFrame->ListGlaeserIniHeaderData();
    case FormulaToolListKind::AlleGlaeser: return fFrame->ListAlleGlaeserIniHeaderData();
    default: return std::nullopt;
    }
}

void LensSelectionAdapter::SetPagesListIniHeaderData(FormulaToolListKind aKind, const QString& aValue)
{
    if (aKind == FormulaToolListKind::GlaspreisPB)
        fFrame->SetListGlaeserIniHeaderData(aValue);
    else if (aKind == FormulaToolListKind::AlleGlaeser)
        fFrame->SetListAlleGlaeserIniHeaderData(aValue);
}

std::optional<int> LensSelectionAdapter::PagesListWidth(FormulaToolListKind aKind) const
{
    switch (aKind) {
    case FormulaToolListKind::GlaspreisPB: return fFrame->ListGlaeserWidth();
    case FormulaToolListKind::AlleGlaeser: return fFrame->ListAlleGlaeserWidth();
    default: return std::nullopt;
    }
}

void LensSelectionAdapter::SetPagesListWidth(FormulaToolListKind aKind, int aValue)
{
    if (aKind == FormulaToolListKind::GlaspreisPB)
        fFrame->SetListGlaeserWidth(aValue);
    else if (aKind == FormulaToolListKind::AlleGlaeser)
        fFrame->SetListAlleGlaeserWidth(aValue);
}

// ---- the factory --------------------------------------------------------------

FormulaToolBasePricePage* ProgramFormulaToolPageFactory::CreateBasePricePage(QWidget* aParent)
{
    // Each factory call makes a new adapter parented to aParent; its frame is not built until the
    // page is seen or Frame() is called.
    return new BasePricePageAdapter(aParent);
}

FormulaToolBasePricePage* ProgramFormulaToolPageFactory::CreateSwissBasePricePage(QWidget* aParent)
{
    return new SwissBasePricePageAdapter(aParent);
}

FormulaToolSelectionPage* ProgramFormulaToolPageFactory::CreateCoatingSelection(QWidget* aParent)
{
    return new CoatingSelectionAdapter(aParent);
}

FormulaToolSelectionPage* ProgramFormulaToolPageFactory::CreateLensSelection(QWidget* aParent)
{
    return new LensSelectionAdapter(aParent);
}
