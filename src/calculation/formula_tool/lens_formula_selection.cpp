/*
 * The lens page of the formula tool: a tab control that holds three fixed lens lists (all
 * deliverable lenses, lenses deliverable only within the last 90 days, lenses with an individual
 * formula), followed by one tab for each lens formula. Three buttons open popup menus. Their
 * actions either forward to the frame of the active tab or call the widget-free logic (deleting,
 * raising, the UVP and 1:1 set-ups), then refresh the affected frames and report through
 * DoFormelChange. fFrames keeps the frames in creation order. The column properties read the first
 * frame of the matching kind and write to every one. CreatePages rebuilds everything: old pages
 * are removed, then the fixed pages and then the formula pages are made.
 */
#include "base/controls/multi_row_tab_widget.h"
#include "calculation/formula_tool/lens_formula_selection.h"

#include "base/controls/error_color.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "calculation/formula_tool/lens_list_frames.h"
#include "calculation/formula_tool/lens_price_formula_frame.h"
#include "calculation/formula_tool/lens_price_table.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "pricing/formel_simple.h"
#include "pricing/formel_simple_formulas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using I = TkvLanguageItems_Formeltool;

namespace {

// Object names of the fixed tabs. FrameAlleGlaeser and its siblings find their tab through these
// names, and SetLanguageValues sets captions through them. Formula tabs are named "Ts" followed by
// the formula id instead.
const QString kTsAlleGlaeser = u"TsAlleGlaeser"_s;
const QString kTsNeueGlaeser = u"TsNeueGlaeser"_s;
const QString kTsIndividuelleFormel = u"TsGlaeserIndividuelleFormel"_s;

} // namespace

// Explicit instantiation of the shared tab-page template for lens frames, so its member
// definitions are emitted in this translation unit.
template class FormulaTabsPageOf<TFrameFormeltoolGlaeserBase>;

namespace {

// Texts for the shared page: two error messages for a missing data model or formula model, then
// the language items for the name prompt, renaming, the delete question, the notice after deleting
// and the raise-all prompt. The order must follow the member order of FormulaTabsTexts, because it
// is brace-initialised.
FormulaTabsTexts LensPageTexts()
{
    return {u"TFrameFormelGlaspreisPBAuswahl.GetVyn6Data -> fGetVyn6Data = NIL"_s,
            u"TFrameFormelGlaspreisPBAuswahl.GetVyn6FormelSimple -> fVyn6FormelSimple = NIL"_s,
            I::vyn6Ft_113_NameEingeben,
            I::vyn6Ft_113_FormelnameAendern,
            I::vyn6Ft_113_SollDieFormelWirklichGeloeschtWerden,
            I::vyn6Ft_113_GlaeserDieDerGeloeschtenFormelZugewiesenWarenBefindenSichNunInDerStandardformel,
            I::vyn6Ft_113_AlleGlasformelnUmXProzentErhoehen};
}

} // namespace

// Builds the three buttons with their menus and wires every menu action to its handler. The final
// PageControlChange sets the enabled state of the rename and delete actions for whatever tab is
// current at the start.
TFrameFormelGlaspreisPBAuswahl::TFrameFormelGlaspreisPBAuswahl(QWidget* aParent)
    : FormulaTabsPageOf(LensPageTexts(), aParent)
{
    BtnFormel = AddButton(u"BtnFormel"_s, u"Formel"_s);
    BtnGlas = AddButton(u"BtnGlas"_s, u"Glas"_s);
    BtnPreise = AddButton(u"BtnPreise"_s, u"Preise"_s);
    FinishButtons();

    PopupMenuFormel = new QMenu(this);
    PopupMenuFormel->setObjectName(u"PopupMenuFormel"_s);
    MiNeueFormel = PopupMenuFormel->addAction(u"Neue Formel"_s);
    MiNeueFormel->setObjectName(u"MiNeueFormel"_s);
    MiFormelnameAendern = PopupMenuFormel->addAction(u"Formelname ändern"_s);
    MiFormelnameAendern->setObjectName(u"MiFormelnameAendern"_s);
    MiFormelLoeschen = PopupMenuFormel->addAction(u"Formel löschen"_s);
    MiFormelLoeschen->setObjectName(u"MiFormelLoeschen"_s);
    PopupMenuGlas = new QMenu(this);
    PopupMenuGlas->setObjectName(u"PopupMenuGlas"_s);
    MiGlaeserFormelVerschieben = PopupMenuGlas->addAction(u"markierte Gläser in andere Formel verschieben"_s);
    MiGlaeserFormelVerschieben->setObjectName(u"MiGlaeserFormelVerschieben"_s);
    PopupMenuGlas->addSeparator();
    MiGlasereVerfuegbar = PopupMenuGlas->addAction(u"markierte Gläser sind verfügbar"_s);
    MiGlasereVerfuegbar->setObjectName(u"MiGlasereVerfuegbar"_s);
    MiGlasereNichtVerfuegbar = PopupMenuGlas->addAction(u"markierte Gläser sind nicht verfügbar"_s);
    MiGlasereNichtVerfuegbar->setObjectName(u"MiGlasereNichtVerfuegbar"_s);
    PopupMenuPreise = new QMenu(this);
    PopupMenuPreise->setObjectName(u"PopupMenuPreise"_s);
    MiPreiseAendern = PopupMenuPreise->addAction(u"Preise ändern"_s);
    MiPreiseAendern->setObjectName(u"MiPreiseAendern"_s);
    MiPreisePauschalErhoehen = PopupMenuPreise->addAction(u"Preise pauschal erhöhen"_s);
    MiPreisePauschalErhoehen->setObjectName(u"MiPreisePauschalErhoehen"_s);

    // Each button only opens its own menu below itself; the work is done by the menu actions.
    connect(BtnFormel, &QPushButton::clicked, this,
            [this] { TkvErrorColor::PopupMenuBelowButton(BtnFormel, PopupMenuFormel); });
    connect(BtnGlas, &QPushButton::clicked, this, [this] { TkvErrorColor::PopupMenuBelowButton(BtnGlas, PopupMenuGlas); });
    connect(BtnPreise, &QPushButton::clicked, this,
            [this] { TkvErrorColor::PopupMenuBelowButton(BtnPreise, PopupMenuPreise); });
    connect(MiNeueFormel, &QAction::triggered, this, [this] { BtnNeueFormelClick(); });
    connect(MiFormelnameAendern, &QAction::triggered, this, [this] { BtnFormelnameAendernClick(); });
    connect(MiFormelLoeschen, &QAction::triggered, this, [this] { BtnFormelLoeschenClick(); });
    connect(MiGlaeserFormelVerschieben, &QAction::triggered, this, [this] { BtnVerschiebenClick(); });
    connect(MiGlasereVerfuegbar, &QAction::triggered, this, [this] { MiGlasereVerfuegbarClick(); });
    connect(MiGlasereNichtVerfuegbar, &QAction::triggered, this, [this] { MiGlasereNichtVerfuegbarClick(); });
    connect(MiPreiseAendern, &QAction::triggered, this, [this] { BtnPreiseAendernClick(); });
    connect(MiPreisePauschalErhoehen, &QAction::triggered, this, [this] { PauschalErhoehen(); });
    // Every tab switch re-evaluates whether the active formula may be renamed or deleted, and
    // loads the detail of the newly shown frame.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    PageControlChange();
}

// ---------------------------------------------------------------------------
// Properties

bool TFrameFormelGlaspreisPBAuswahl::BtnPauschalErhoehenVisible() const
{
    return MiPreisePauschalErhoehen->isVisible();
}

void TFrameFormelGlaspreisPBAuswahl::SetBtnPauschalErhoehenVisible(bool aValue)
{
    MiPreisePauschalErhoehen->setVisible(aValue);
}

QString TFrameFormelGlaspreisPBAuswahl::ListGlaeserIniHeaderData() const
{
    // Returns the header data of the first formula page. The setter writes the same value to every
    // formula page, so the first one stands for all. The result is empty when no formula page
    // exists yet.
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            return lFormel->ListGlaeserIniHeaderData();
    return QString();
}

void TFrameFormelGlaspreisPBAuswahl::SetListGlaeserIniHeaderData(const QString& aValue)
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            lFormel->SetListGlaeserIniHeaderData(aValue);
}

int TFrameFormelGlaspreisPBAuswahl::ListGlaeserWidth() const
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            return lFormel->ListGlaeserWidth();
    // Default width used when no formula page exists.
    return 50;
}

void TFrameFormelGlaspreisPBAuswahl::SetListGlaeserWidth(int aValue)
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            lFormel->SetListGlaeserWidth(aValue);
}

QString TFrameFormelGlaspreisPBAuswahl::ListAlleGlaeserIniHeaderData() const
{
    // Both the all-lenses tab and the new-lenses tab hold a TFrameFormelToolAlleGlaeser, so the
    // setter below writes to both, and this getter reads whichever comes first in fFrames.
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lAlle = qobject_cast<TFrameFormelToolAlleGlaeser*>(lFrame))
            return lAlle->ListAlleGlaeserIniHeaderData();
    return QString();
}

void TFrameFormelGlaspreisPBAuswahl::SetListAlleGlaeserIniHeaderData(const QString& aValue)
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lAlle = qobject_cast<TFrameFormelToolAlleGlaeser*>(lFrame))
            lAlle->SetListAlleGlaeserIniHeaderData(aValue);
}

int TFrameFormelGlaspreisPBAuswahl::ListAlleGlaeserWidth() const
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lAlle = qobject_cast<TFrameFormelToolAlleGlaeser*>(lFrame))
            return lAlle->ListAlleGlaeserWidth();
    return 50;
}

void TFrameFormelGlaspreisPBAuswahl::SetListAlleGlaeserWidth(int aValue)
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lAlle = qobject_cast<TFrameFormelToolAlleGlaeser*>(lFrame))
            lAlle->SetListAlleGlaeserWidth(aValue);
}

// ---------------------------------------------------------------------------
// Tabs

QWidget* TFrameFormelGlaspreisPBAuswahl::NewTab(const QString& aName, const QString& aCaption)
{
    // The tab is appended at the end of the tab bar. Its caption can later be replaced by name
    // through SetTabCaption.
    QWidget* lTab = NewTabWidget(aName);
    PageControl->addTab(lTab, aCaption);
    return lTab;
}

// Every frame goes through here before it is loaded, so its events are connected and its column
// switches applied once, in the same way for every kind of page.
void TFrameFormelGlaspreisPBAuswahl::Bind(TFrameFormeltoolGlaeserBase* aFrame)
{
    BindEvents(aFrame);
    ApplyColumnSwitches(aFrame);
}

// Shared by the all-lenses and new-lenses pages. The page's clock is handed on, so both pages and
// the new-lenses limit count from the same clock.
TFrameFormelToolAlleGlaeser* TFrameFormelGlaspreisPBAuswahl::NewAllLensesFrame(const QString& aTabName,
                                                                              const QString& aFrameName,
                                                                              const QString& aCaption)
{
    QWidget* lTab = NewTab(aTabName, aCaption);
    auto* lFrame = new TFrameFormelToolAlleGlaeser(lTab);
    lFrame->setObjectName(aFrameName);
    lFrame->SetClock(fClock);
    lTab->layout()->addWidget(lFrame);
    Bind(lFrame);
    return lFrame;
}

void TFrameFormelGlaspreisPBAuswahl::CreatePageAlleGlaeser()
{
    TFrameFormelToolAlleGlaeser* lFrame =
        NewAllLensesFrame(kTsAlleGlaeser, u"FrameAlleGlaeser"_s, FtText(I::vyn6Ft_113_TsAlleGlaeser));
    // The list is filled right away, before the frame joins fFrames.
    lFrame->LoadGlaeser();
    fFrames.append(lFrame);
    lFrame->SetInfoText(u"Auf dieser Seite werden alle lieferbaren Gläser angezeigt. Klicken Sie auf ein Glas um zu "
                        u"sehen, zu welcher Formel dieses Glas zugeordnet ist."_s);
    PageControlChange();
}

void TFrameFormelGlaspreisPBAuswahl::CreatePageNeueGlaeser()
{
    TFrameFormelToolAlleGlaeser* lFrame =
        NewAllLensesFrame(kTsNeueGlaeser, u"FrameNeueGlaeser"_s, FtText(I::vyn6Ft_113_TsNeueGlaeser));
    // The limit is fixed when the tab is made.
    lFrame->SetGlaeserLieferbarAb(NeueGlaeserLimit(fClock()));
    fFrames.append(lFrame);
    lFrame->SetInfoText(u"Auf dieser Seite werden alle Gläser angezeigt, die erst seit den letzten 90 Tagen lieferbar "
                        u"sind. Klicken Sie auf ein Glas um zu sehen, zu welcher Formel dieses Glas zugeordnet ist."_s);
    PageControlChange();
}

void TFrameFormelGlaspreisPBAuswahl::CreatePageGlaeserIndividuelleFormel()
{
    QWidget* lTab = NewTab(kTsIndividuelleFormel, FtText(I::vyn6Ft_130_IndividuelleFormel));
    auto* lFrame = new TFrameFormelToolGlaeserIndividuelleFormel(lTab);
    lFrame->setObjectName(u"FrameIndividuelleFormel"_s);
    lFrame->SetClock(fClock);
    lTab->layout()->addWidget(lFrame);
    Bind(lFrame);
    fFrames.append(lFrame);
    lFrame->LoadGlaeser();
    PageControlChange();
}

// The tab control is hidden while all tabs are rebuilt. The fixed pages are made first so they
// take the leading tab positions, and the formula pages follow. SetLanguageValues runs last
// because it sets captions by tab name, so the tabs must already exist.
void TFrameFormelGlaspreisPBAuswahl::CreatePages()
{
    DeletePages();
    PageControl->hide();
    CreatePageAlleGlaeser();
    CreatePageNeueGlaeser();
    CreatePageGlaeserIndividuelleFormel();
    MakePagesOfFormulas();
    PageControl->show();
    SetLanguageValues();
}

// Frames leave fFrames before their tabs are removed. The final PageControlChange updates the menu
// state for the now empty tab control.
void TFrameFormelGlaspreisPBAuswahl::DeletePages()
{
    PageControl->hide();
    fFrames.clear();
    RemoveAllTabs();
    PageControl->show();
    PageControlChange();
}

// Linear search over fFrames that compares ids without regard to case. It returns nullptr when no
// formula page has the id; an empty id never matches, because two empty ids are not the same
// formula.
TFrameFormelGlaspreisPB* TFrameFormelGlaspreisPBAuswahl::FormelGlaspreisPBFromFormelId(const QString& aFormelId) const
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            if (SameFormelId(lFormel->FormelId(), aFormelId))
                return lFormel;
    return nullptr;
}

// Unlike MakeFormulaPage, this reports a change, but only when a formula was actually added to the
// model; opening a page for an existing formula reports nothing.
TFrameFormelGlaspreisPB* TFrameFormelGlaspreisPBAuswahl::CreatePage(const QString& aPageName, const QString& aGuid)
{
    bool lAdded = false;
    TFrameFormelGlaspreisPB* lFrame = MakePage(aPageName, aGuid, lAdded);
    if (lAdded)
        DoFormelChange();
    return lFrame;
}

QWidget* TFrameFormelGlaspreisPBAuswahl::MakeFormulaPage(const QString& aPageName, const QString& aFormelId)
{
    bool lAdded = false;
    return MakePage(aPageName, aFormelId, lAdded);
}

QWidget* TFrameFormelGlaspreisPBAuswahl::CreateFormulaPage(const QString& aPageName, const QString& aFormelId)
{
    return CreatePage(aPageName, aFormelId);
}

// The header widths are read from the currently active table before the new tab exists. An empty
// aGuid gets a fresh GUID. For an id that already has a page, only the slider is rebound and
// reloaded.
TFrameFormelGlaspreisPB* TFrameFormelGlaspreisPBAuswahl::MakePage(const QString& aPageName, const QString& aGuid,
                                                                 bool& aAdded)
{
    const QList<int> lHeaderSizes = GetHeaderSize();
    const QString lId = aGuid.isEmpty() ? NewGuidString() : aGuid;
    TFrameFormelGlaspreisPB* lFrame = FormelGlaspreisPBFromFormelId(lId);
    if (lFrame == nullptr) {
        QWidget* lTab = NewTab(u"Ts"_s + lId, aPageName);
        lFrame = new TFrameFormelGlaspreisPB(lTab);
        lFrame->setObjectName(u"FrameGlasPreis"_s + lId);
        lTab->layout()->addWidget(lFrame);
        Bind(lFrame);
        if (!lHeaderSizes.isEmpty())
            lFrame->FrameFormelToolGlaspreis->SetHeaderSize(lHeaderSizes);
        // aAdded compares the formula count before and after. Example: with 5 formulas and an
        // unknown id, the count becomes 6 and aAdded is true; with an id already in the model it
        // stays 5 and aAdded is false.
        const int lCount = Vyn6FormelSimple()->GlasFormeln()->Count();
        TVyn6FormelSimpleMulKonst* lFormel = FindOrAddLensFormula(*Vyn6FormelSimple(), lId, aPageName);
        aAdded = Vyn6FormelSimple()->GlasFormeln()->Count() != lCount;
        // The frame takes the id stored in the formula. Because an existing formula is found
        // without regard to case, that id can differ in case from lId.
        lFrame->SetFormelId(lFormel->FormelId());
        fFrames.append(lFrame);
    }
    // Runs on both paths, so an existing page also shows the current values of its formula.
    lFrame->FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(lFrame->Vyn6FormelSimpleMulKonst());
    lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    PageControlChange();
    return lFrame;
}

TFrameFormeltoolGlaeserBase* TFrameFormelGlaspreisPBAuswahl::ActiveLensFrame() const
{
    return ActiveFrameOfTab();
}

TFrameFormelToolGlaspreis* TFrameFormelGlaspreisPBAuswahl::ActivePriceTable() const
{
    TFrameFormeltoolGlaeserBase* lFrame = ActiveLensFrame();
    return lFrame != nullptr ? lFrame->GetFrameFormelToolGlaspreis() : nullptr;
}

TFrameFormelToolAlleGlaeser* TFrameFormelGlaspreisPBAuswahl::FrameAlleGlaeser() const
{
    // Returns nullptr when the tab does not exist, for example after DeletePages.
    QWidget* lTab = TabByName(kTsAlleGlaeser);
    return lTab != nullptr ? lTab->findChild<TFrameFormelToolAlleGlaeser*>() : nullptr;
}

TFrameFormelToolAlleGlaeser* TFrameFormelGlaspreisPBAuswahl::FrameNeueGlaeser() const
{
    QWidget* lTab = TabByName(kTsNeueGlaeser);
    return lTab != nullptr ? lTab->findChild<TFrameFormelToolAlleGlaeser*>() : nullptr;
}

TFrameFormelToolGlaeserIndividuelleFormel* TFrameFormelGlaspreisPBAuswahl::FrameIndividuelleFormel() const
{
    QWidget* lTab = TabByName(kTsIndividuelleFormel);
    return lTab != nullptr ? lTab->findChild<TFrameFormelToolGlaeserIndividuelleFormel*>() : nullptr;
}

QString TFrameFormelGlaspreisPBAuswahl::ActiveFormelId() const
{
    // Empty when no tab is active or when the active frame is not a formula page.
    auto* lFrame = qobject_cast<TFrameFormelGlaspreisPB*>(ActiveLensFrame());
    return lFrame != nullptr ? lFrame->FormelId() : QString();
}

TVyn6FormelSimpleMulKonstListeCustom* TFrameFormelGlaspreisPBAuswahl::Formulas() const
{
    return Vyn6FormelSimple()->GlasFormeln();
}

QString TFrameFormelGlaspreisPBAuswahl::StandardFormelId() const
{
    return StandardformelIdGlas();
}

void TFrameFormelGlaspreisPBAuswahl::FillFrame(TFrameFormeltoolGlaeserBase* aFrame)
{
    aFrame->LoadGlaeser();
}

// Does nothing when no page has the id or when the logic refuses the deletion; the standard
// formula, for example, is never deleted. The model changes first, and widgets are removed only
// after it did. Load then refreshes the remaining pages, because the lenses of the deleted formula
// now fall back to the standard formula.
void TFrameFormelGlaspreisPBAuswahl::DeletePage(const QString& aFormelId)
{
    TFrameFormelGlaspreisPB* lFrame = FormelGlaspreisPBFromFormelId(aFormelId);
    if (lFrame == nullptr || !DeleteLensFormula(*Vyn6FormelSimple(), aFormelId))
        return;
    fFrames.removeAll(lFrame);
    RemoveFormulaTabs(aFormelId);
    Load();
    DoFormelChange();
}

void TFrameFormelGlaspreisPBAuswahl::PageControlChange()
{
    // Renaming and deleting are allowed only when the active tab's formula is editable.
    const bool lEditable = ActiveFormulaEditable();
    MiFormelLoeschen->setEnabled(lEditable);
    MiFormelnameAendern->setEnabled(lEditable);
    if (TFrameFormeltoolGlaeserBase* lFrame = ActiveLensFrame())
        lFrame->LoadGlasDetail();
}

// ---------------------------------------------------------------------------
// Menus

void TFrameFormelGlaspreisPBAuswahl::BtnVerschiebenClick()
{
    // The page asks for the target and reports a move that changed the model.
    if (TFrameFormeltoolGlaeserBase* lFrame = ActiveLensFrame())
        lFrame->MarkierteVerschieben();
}

void TFrameFormelGlaspreisPBAuswahl::MiGlasereVerfuegbarClick()
{
    if (TFrameFormeltoolGlaeserBase* lFrame = ActiveLensFrame())
        lFrame->MarkierteGlaeserSindVerfuegbar();
}

void TFrameFormelGlaspreisPBAuswahl::MiGlasereNichtVerfuegbarClick()
{
    if (TFrameFormeltoolGlaeserBase* lFrame = ActiveLensFrame())
        lFrame->MarkierteGlaeserSindNichtVerfuegbar();
}

// fPricePresets asks for the choice and the amount; it starts with choice 1. When no callback is
// set or the user cancels, nothing happens. The choices are: 0 makes listed prices calculated, 1
// makes them fixed, 2 makes them fixed and sets them to the amount, 3 sets them to the amount, and
// 4 adds the amount. A choice outside 0 to 4 throws before any table is touched.
void TFrameFormelGlaspreisPBAuswahl::BtnPreiseAendernClick()
{
    int lChoice = 1;
    double lAmount = 0;
    if (!fPricePresets || !fPricePresets(lChoice, lAmount))
        return;
    TFrameFormelToolGlaspreis* lTable = ActivePriceTable();
    if (lChoice < 0 || lChoice > 4)
        throw EkvException(u"TFrameFormelGlaspreisPBAuswahl.BtnPreiseClick -> lAuswahlTyp = ungültiger Wert"_s);
    // The lambda captures lChoice and lAmount by reference; they stay valid because
    // RunPriceTableBulk is called within this scope.
    RunPriceTableBulk(
        lTable,
        [&] {
            switch (lChoice) {
            case 0:
                lTable->AlleGelistetenPreiseSindKalkuliertePreise();
                break;
            case 1:
                lTable->AlleGelistetenPreiseSindFixPreise();
                break;
            case 2:
                lTable->AlleGelistetenPreiseSindFixPreise();
                lTable->AlleGelistetenPreiseZuweisen(lAmount);
                break;
            case 3:
                lTable->AlleGelistetenPreiseZuweisen(lAmount);
                break;
            default:
                lTable->AlleGelistetenPreiseWertAddieren(lAmount);
                break;
            }
        },
        [this] { DoFormelChange(); });
}

// Returns false and leaves every page untouched when the logic reports no change, as it does for 0
// percent. Otherwise each formula page reloads its slider and recalculates its shown prices.
bool TFrameFormelGlaspreisPBAuswahl::RaiseAllFormulas(double aPercent)
{
    if (!RaiseAllLensFormulas(*Vyn6FormelSimple(), aPercent))
        return false;
    for (TFrameFormeltoolGlaeserBase* lFrame : fFrames)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame)) {
            lFormel->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
            lFormel->FrameFormelToolGlaspreis->CalcAndshowPreise();
        }
    return true;
}

// ---------------------------------------------------------------------------
// Set-ups of the main frame

void TFrameFormelGlaspreisPBAuswahl::AllenGlaesernUvpZuweisen()
{
    // MakePage first makes sure a page and a formula with the UVP id exist, named "UVP". The logic
    // then resets that formula and assigns every lens to it. The slider is reloaded afterwards
    // because MakePage loaded it before the reset.
    bool lAdded = false;
    TFrameFormelGlaspreisPB* lFrame = MakePage(u"UVP"_s, LensUvpFormelId(), lAdded);
    AssignAllLensesToUvp(*Vyn6FormelSimple());
    lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    Load();
    DoFormelChange();
}

void TFrameFormelGlaspreisPBAuswahl::AlleGlaeserDerStandardformelUndImpVK1Zu1Zuweisen()
{
    // The standard page's slider is reloaded only if a page for the standard formula exists. Load
    // refreshes every list, because every lens now belongs to the standard formula.
    AllLensesStandardImportedVk1To1(*Vyn6FormelSimple());
    if (TFrameFormelGlaspreisPB* lFrame = FormelGlaspreisPBFromFormelId(StandardformelIdGlas()))
        lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    Load();
    DoFormelChange();
}

void TFrameFormelGlaspreisPBAuswahl::SetLanguageValues()
{
    ChkRegisterMehrzeiligAnzeigen->setText(FtText(I::vyn6Ft_113_ChkRegisterMehrzeiligAnzeigen));
    LanguageValuesOfFrames();
    SetTabCaption(kTsAlleGlaeser, FtText(I::vyn6Ft_113_TsAlleGlaeser));
    SetTabCaption(kTsIndividuelleFormel, FtText(I::vyn6Ft_113_TsIndividuelleFormel1));
    // The standard formula's tab is found by the same "Ts" plus id naming that MakePage uses.
    SetTabCaption(u"Ts"_s + StandardformelIdGlas(), FtText(I::vyn6Ft_113_TsStandardformelGlas));
}

QList<int> TFrameFormelGlaspreisPBAuswahl::GetHeaderSize() const
{
    // Widths a table measured for itself are no layout to keep or to hand on.
    const TFrameFormelToolGlaspreis* lTable = ActivePriceTable();
    // Empty when there is no active table or its widths were not chosen; MakePage then leaves the
    // new table's own widths in place.
    return lTable != nullptr && lTable->HeaderSizeChosen() ? lTable->GetHeaderSize() : QList<int>();
}

void TFrameFormelGlaspreisPBAuswahl::SetHeaderSize(const QList<int>& aSizes)
{
    // Only the table of the active tab receives the widths.
    SetHeaderSizeOf(ActivePriceTable(), aSizes);
}
