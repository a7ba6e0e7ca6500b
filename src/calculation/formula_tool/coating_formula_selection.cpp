/*
 * The coating page of the formula tool keeps one TFrameFormelBeschichtungspreisPB per coating
 * formula on the tabs of the FormulaTabsPageOf base, sends its buttons to the page of the active
 * tab, and passes model and list-layout settings on to every page in fFrames. Pages come from
 * MakePage, which also makes sure the model has the formula, binds the page and loads its slider.
 * CreatePage reports through DoFormelChange only when the model's coating formula count grew.
 * Deleting a page, the UVP set-up and the 1:1 set-up change the model first, then reload the
 * sliders, call Load and report once.
 */
#include "base/controls/multi_row_tab_widget.h"
#include "calculation/formula_tool/coating_formula_selection.h"

#include "base/controls/input_dialogs.h"
#include "base/conversions.h"
#include "base/controls/message_dialog.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "calculation/formula_tool/coating_formula_logic.h"
#include "calculation/formula_tool/coating_price_frame.h"
#include "calculation/formula_tool/lens_formula_logic.h"
#include "calculation/formula_tool/mul_konst_slider.h"
#include "pricing/formel_simple.h"
#include "pricing/formel_simple_formulas.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using I = TkvLanguageItems_Formeltool;

template class FormulaTabsPageOf<TFrameFormelBeschichtungspreisPB>;

namespace {

// The texts the base page uses, in the member order of FormulaTabsTexts: the two messages for a
// missing data object and a missing formula model, then the language items for entering a name,
// renaming, confirming a delete, the notice that the deleted formula's surcharges went to the
// standard formula, and the raise prompt.
FormulaTabsTexts CoatingPageTexts()
{
    return {u"TFrameFormelBeschichtungspreisPBAuswahl.GetVyn6Data: -> fGetVyn6Data = NIL"_s,
            u"TFrameFormelBeschichtungspreisPBAuswahl.GetVyn6FormelSimple -> fVyn6FormelSimple = NIL"_s,
            I::vyn6Ft_125_NameEingeben,
            I::vyn6Ft_125_FormelnameAendern,
            I::vyn6Ft_125_SollDieFormelWirklichGeloeschtWerden,
            I::vyn6Ft_125_ZuschlaegeDieDerGeloeschtenFormelZugewiesenWarenBefindenSichNunInDerStandardformel,
            I::vyn6Ft_125_AlleBeschichtungsformelnUmXProzentErhoehen};
}

} // namespace

TFrameFormelBeschichtungspreisPBAuswahl::TFrameFormelBeschichtungspreisPBAuswahl(QWidget* aParent)
    : FormulaTabsPageOf(CoatingPageTexts(), aParent)
{
    // Object names are fixed because they are looked up by name; the German captions only stand
    // until SetLanguageValues sets the language texts.
    BtnNeueFormel = AddButton(u"BtnNeueFormel"_s, u"neue Formel"_s);
    BtnVerschieben = AddButton(u"BtnVerschieben"_s, u"verschieben"_s);
    BtnAlleMarkieren = AddButton(u"BtnAlleMarkieren"_s, u"alle markieren"_s);
    BtnMarkierungEntfernen = AddButton(u"BtnMarkierungEntfernen"_s, u"Markierung entf."_s);
    BtnFormelLoeschen = AddButton(u"BtnFormelLoeschen"_s, u"Formel löschen"_s);
    BtnPreise = AddButton(u"BtnPreise"_s, u"Preise"_s);
    BtnFormelnameAendern = AddButton(u"BtnFormelnameAendern"_s, u"Name ändern"_s);
    BtnPauschalErhoehen = AddButton(u"BtnPauschalErhoehen"_s, u"Pauschal erhöhen"_s);
    // FinishButtons comes after the last AddButton.
    FinishButtons();

    connect(BtnNeueFormel, &QPushButton::clicked, this, [this] { BtnNeueFormelClick(); });
    connect(BtnVerschieben, &QPushButton::clicked, this, [this] { BtnVerschiebenClick(); });
    connect(BtnAlleMarkieren, &QPushButton::clicked, this, [this] { BtnAlleMarkierenClick(); });
    connect(BtnMarkierungEntfernen, &QPushButton::clicked, this, [this] { BtnMarkierungEntfernenClick(); });
    connect(BtnFormelLoeschen, &QPushButton::clicked, this, [this] { BtnFormelLoeschenClick(); });
    connect(BtnPreise, &QPushButton::clicked, this, [this] { BtnPreiseClick(); });
    connect(BtnFormelnameAendern, &QPushButton::clicked, this, [this] { BtnFormelnameAendernClick(); });
    connect(BtnPauschalErhoehen, &QPushButton::clicked, this, [this] { PauschalErhoehen(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    // Sets the enabled state of delete and rename once before any tab exists, since currentChanged
    // only fires later.
    PageControlChange();
}

// ---------------------------------------------------------------------------
// Properties

void TFrameFormelBeschichtungspreisPBAuswahl::SetVyn6FormelSimple(TVyn6FormelSimple* aValue)
{
    // The pointer is kept for the page's own model accessor and handed to every page built so far.
    fVyn6FormelSimple = aValue;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fFrames)
        lFrame->SetVyn6FormelSimple(aValue);
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetVoreinstellungPreiseEkGleich0Markieren(bool aValue)
{
    FVoreinstellungPreiseEkGleich0Markieren = aValue;
    // Only switching on is passed down: false leaves the pages' check boxes as they are. MakePage
    // applies the setting to pages made later.
    if (aValue)
        for (TFrameFormelBeschichtungspreisPB* lFrame : fFrames)
            lFrame->ChkEK0PreiseAnzeigen->setChecked(true);
}

bool TFrameFormelBeschichtungspreisPBAuswahl::BtnPauschalErhoehenVisible() const
{
    // isHidden answers for the button alone; isVisible would also be false while the whole page is
    // hidden.
    return !BtnPauschalErhoehen->isHidden();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetBtnPauschalErhoehenVisible(bool aValue)
{
    BtnPauschalErhoehen->setVisible(aValue);
}

QString TFrameFormelBeschichtungspreisPBAuswahl::ListOptionsIniHeaderData() const
{
    // All pages hold the same list layout, because the setter writes it to every page and the
    // pages copy it to each other, so the first page speaks for all. Without pages the result is
    // an empty string.
    return fFrames.isEmpty()
               ? QString()
               : fFrames.first()->ListBeschichtungIniHeaderData();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetListOptionsIniHeaderData(const QString& aValue)
{
    for (TFrameFormelBeschichtungspreisPB* lFrame : fFrames)
        lFrame->SetListBeschichtungIniHeaderData(aValue);
}

int TFrameFormelBeschichtungspreisPBAuswahl::ListOptionsWidth() const
{
    // Without pages the width is 50.
    return fFrames.isEmpty()
               ? 50
               : fFrames.first()->ListBeschichtungWidth();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetListOptionsWidth(int aValue)
{
    for (TFrameFormelBeschichtungspreisPB* lFrame : fFrames)
        lFrame->SetListBeschichtungWidth(aValue);
}

// ---------------------------------------------------------------------------
// Pages

void TFrameFormelBeschichtungspreisPBAuswahl::CreatePages()
{
    DeletePages();
    MakePagesOfFormulas();
    // Runs after the pages are built so that the remembered standard tab gets its translated
    // caption.
    SetLanguageValues();
}

void TFrameFormelBeschichtungspreisPBAuswahl::DeletePages()
{
    // fFrames is emptied before the tabs are removed, so nothing later walks frames that are being
    // freed. PageControlChange then sets the buttons for a page without tabs.
    fFrames.clear();
    fTsStandardformelBeschichtung = nullptr;
    RemoveAllTabs();
    PageControlChange();
}

TFrameFormelBeschichtungspreisPB*
TFrameFormelBeschichtungspreisPBAuswahl::FormelBeschichtungspreisPBFromFormelId(const QString& aFormelId) const
{
    // Returns the first page whose id matches under SameFormelId's rule, or nullptr.
    for (TFrameFormelBeschichtungspreisPB* lFrame : fFrames)
        if (SameFormelId(lFrame->FormelId(), aFormelId))
            return lFrame;
    return nullptr;
}

TFrameFormelBeschichtungspreisPB* TFrameFormelBeschichtungspreisPBAuswahl::CreatePage(const QString& aPageName,
                                                                                     const QString& aGuid)
{
    bool lAdded = false;
    TFrameFormelBeschichtungspreisPB* lFrame = MakePage(aPageName, aGuid, lAdded);
    // Reopening a formula the model already has is not reported; only a formula added to the model
    // is.
    if (lAdded)
        DoFormelChange();
    return lFrame;
}

QWidget* TFrameFormelBeschichtungspreisPBAuswahl::MakeFormulaPage(const QString& aPageName, const QString& aFormelId)
{
    bool lAdded = false;
    // Used by the base when it builds tabs for formulas already in the model, so nothing is
    // reported here.
    return MakePage(aPageName, aFormelId, lAdded);
}

QWidget* TFrameFormelBeschichtungspreisPBAuswahl::CreateFormulaPage(const QString& aPageName, const QString& aFormelId)
{
    // Unlike MakeFormulaPage, this reports a formula that is new to the model.
    return CreatePage(aPageName, aFormelId);
}

TFrameFormelBeschichtungspreisPB* TFrameFormelBeschichtungspreisPBAuswahl::MakePage(const QString& aPageName,
                                                                                   const QString& aGuid, bool& aAdded)
{
    // The widths are read from the active page before the new tab exists, so a new page starts
    // with the columns the user sees now. Without an active page the page keeps its default
    // widths.
    const QList<int> lHeaderSizes = GetHeaderSize();
    // An empty id means a new formula with a fresh guid.
    const QString lId = aGuid.isEmpty() ? NewGuidString() : aGuid;
    // An existing page for the id is reused; only the slider is reloaded below.
    TFrameFormelBeschichtungspreisPB* lFrame = FormelBeschichtungspreisPBFromFormelId(lId);
    if (lFrame == nullptr) {
        QWidget* lTab = NewTabWidget(u"Ts"_s + lId);
        // The standard formula's tab is remembered so SetLanguageValues can give it its translated
        // caption.
        if (SameFormelId(lId, StandardformelIdBeschichtung()))
            fTsStandardformelBeschichtung = lTab;
        lFrame = new TFrameFormelBeschichtungspreisPB(lTab);
        lFrame->setObjectName(u"FrameBeschPreis"_s + lId);
        lTab->layout()->addWidget(lFrame);
        BindEvents(lFrame);
        if (!lHeaderSizes.isEmpty())
            lFrame->SetHeaderSize(lHeaderSizes);
        // The count before and after FindOrAddCoatingFormula tells whether the model got a new
        // formula. For example, 3 formulas before and 4 after gives aAdded true; an id already
        // present leaves 3 and gives false.
        const int lCount = Vyn6FormelSimple()->BeschichtungsFormeln()->Count();
        FindOrAddCoatingFormula(*Vyn6FormelSimple(), lId, aPageName);
        aAdded = Vyn6FormelSimple()->BeschichtungsFormeln()->Count() != lCount;
        // Set after the formula is in the model, because SetFormelId looks up the formula for the
        // slider and rebuilds the grid.
        lFrame->SetFormelId(lId);
        fFrames.append(lFrame);
        ApplyColumnSwitches(lFrame);
        // The preset for showing EK=0 rows also reaches pages made after it was set.
        if (FVoreinstellungPreiseEkGleich0Markieren)
            lFrame->ChkEK0PreiseAnzeigen->setChecked(true);
        PageControl->addTab(lTab, aPageName);
        // The list is filled after the page is on its tab and has its id.
        lFrame->FillOptionsList();
    }
    // Runs for new and reused pages alike, so a reused page shows the formula's current factors.
    lFrame->FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(lFrame->Vyn6FormelSimpleMulKonst());
    lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    PageControlChange();
    return lFrame;
}

TFrameFormelBeschichtungspreisPB* TFrameFormelBeschichtungspreisPBAuswahl::ActiveFrame() const
{
    return ActiveFrameOfTab();
}

QString TFrameFormelBeschichtungspreisPBAuswahl::ActiveFormelId() const
{
    const TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame();
    return lFrame != nullptr ? lFrame->FormelId() : QString();
}

TVyn6FormelSimpleMulKonstListeCustom* TFrameFormelBeschichtungspreisPBAuswahl::Formulas() const
{
    return Vyn6FormelSimple()->BeschichtungsFormeln();
}

QString TFrameFormelBeschichtungspreisPBAuswahl::StandardFormelId() const
{
    return StandardformelIdBeschichtung();
}

void TFrameFormelBeschichtungspreisPBAuswahl::FillFrame(TFrameFormelBeschichtungspreisPB* aFrame)
{
    aFrame->FillOptionsList();
}

void TFrameFormelBeschichtungspreisPBAuswahl::DeletePage(const QString& aFormelId)
{
    // Unknown ids and the standard formula are ignored.
    TFrameFormelBeschichtungspreisPB* lFrame = FormelBeschichtungspreisPBFromFormelId(aFormelId);
    if (lFrame == nullptr || SameFormelId(aFormelId, StandardformelIdBeschichtung()))
        return;
    // DeleteCoatingFormula moves the formula's keys to the standard formula.
    DeleteCoatingFormula(*Vyn6FormelSimple(), aFormelId);
    // The frame leaves fFrames before its tabs go, so id lookups no longer find it.
    fFrames.removeAll(lFrame);
    RemoveFormulaTabs(aFormelId);
    // Load rebuilds the remaining pages so the standard page lists the coatings it took over, and
    // only then is the change reported.
    Load();
    DoFormelChange();
}

void TFrameFormelBeschichtungspreisPBAuswahl::PageControlChange()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // ActiveFormulaEditable decides whether delete and rename are offered for the active tab.
    const bool lEditable = ActiveFormulaEditable();
    BtnFormelLoeschen->setEnabled(lEditable);
    BtnFormelnameAendern->setEnabled(lEditable);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------
// Buttons

void TFrameFormelBeschichtungspreisPBAuswahl::BtnVerschiebenClick()
{
    TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame();
    if (lFrame == nullptr)
        return;
    // The page reports the move itself.
    lFrame->MarkierteVerschieben();
}

void TFrameFormelBeschichtungspreisPBAuswahl::BtnAlleMarkierenClick()
{
    if (TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame())
        lFrame->AlleMarkieren();
}

void TFrameFormelBeschichtungspreisPBAuswahl::BtnMarkierungEntfernenClick()
{
    if (TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame())
        lFrame->MarkierungEntfernen();
}

void TFrameFormelBeschichtungspreisPBAuswahl::BtnPreiseClick()
{
    TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame();
    // Choice 1 is the preset passed to the question; an unset question, a cancel or no active page
    // leave everything as it was.
    int lChoice = 1;
    double lAmount = 0;
    if (lFrame == nullptr || !fPricePresets || !fPricePresets(lChoice, lAmount))
        return;
    // The page reports a bulk change once, at the end of its bracket.
    switch (lChoice) {
    case 0:
        lFrame->AlleMarkiertenPreiseSindKalkuliertePreise();
        break;
    case 1:
        lFrame->AlleMarkiertenPreiseSindFixPreise();
        break;
    case 2:
        // Inside one bracket the switch to fixed prices and the amount are recalculated and
        // reported once, at EndUpdate.
        lFrame->BeginUpdate();
        lFrame->AlleMarkiertenPreiseSindFixPreise();
        lFrame->AlleMarkiertenPreiseZuweisen(lAmount);
        lFrame->EndUpdate();
        break;
    default:
        break;
    }
}

bool TFrameFormelBeschichtungspreisPBAuswahl::RaiseAllFormulas(double aPercent)
{
    // If the model did not change, the pages are left alone and false is returned.
    if (!RaiseAllCoatingFormulas(*Vyn6FormelSimple(), aPercent))
        return false;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fFrames) {
        // Each slider rereads its formula's raised factors, and refilling the list recomputes the
        // selling prices.
        lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
        lFrame->FillOptionsList();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Set-ups of the main frame

void TFrameFormelBeschichtungspreisPBAuswahl::AlleBeschichtungenUvpZuweisen()
{
    bool lAdded = false;
    // MakePage rather than CreatePage, so a newly added UVP formula and the assignment are
    // reported together once, at the end.
    TFrameFormelBeschichtungspreisPB* lFrame = MakePage(u"UVP"_s, CoatingUvpFormelId(), lAdded);
    AssignAllCoatingsToUvp(*Vyn6FormelSimple());
    // The slider is reloaded after the assignment so that it shows the UVP formula as the
    // assignment left it.
    lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    Load();
    DoFormelChange();
}

void TFrameFormelBeschichtungspreisPBAuswahl::AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen()
{
    AllCoatingsStandardImportedVk1To1(*Vyn6FormelSimple());
    // The standard page may not exist yet; then only the reload and the report follow.
    if (TFrameFormelBeschichtungspreisPB* lFrame = FormelBeschichtungspreisPBFromFormelId(StandardformelIdBeschichtung()))
        lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    Load();
    DoFormelChange();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetLanguageValues()
{
    BtnNeueFormel->setText(FtText(I::vyn6Ft_113_BtnNeueFormel));
    BtnVerschieben->setText(FtText(I::vyn6Ft_113_BtnVerschieben));
    BtnAlleMarkieren->setText(FtText(I::vyn6Ft_113_BtnAlleMarkieren));
    BtnMarkierungEntfernen->setText(FtText(I::vyn6Ft_113_BtnMarkierungEntfernen));
    BtnErklaerungZurKalkulation->setText(FtText(I::vyn6Ft_113_BtnErklaerungZurKalkulation));
    BtnFormelLoeschen->setText(FtText(I::vyn6Ft_113_BtnFormelLoeschen));
    BtnPreise->setText(FtText(I::vyn6Ft_113_BtnPreise));
    BtnFormelnameAendern->setText(FtText(I::vyn6Ft_113_BtnFormelnameAendern));
    BtnPauschalErhoehen->setText(FtText(I::vyn6Ft_113_BtnPauschalErhoehen));
    ChkRegisterMehrzeiligAnzeigen->setText(FtText(I::vyn6Ft_113_ChkRegisterMehrzeiligAnzeigen));
    LanguageValuesOfFrames();
    // The remembered tab may be gone or no longer on the tab widget (index -1); in either case no
    // caption is set.
    if (fTsStandardformelBeschichtung != nullptr) {
        const int lIndex = PageControl->indexOf(fTsStandardformelBeschichtung);
        if (lIndex >= 0)
            PageControl->setTabText(lIndex, FtText(I::vyn6Ft_113_TsStandardformelBeschichtung));
    }
}

QList<int> TFrameFormelBeschichtungspreisPBAuswahl::GetHeaderSize() const
{
    const TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame();
    // Empty without an active page; MakePage then keeps the new page's default widths.
    return lFrame != nullptr ? lFrame->GetHeaderSize() : QList<int>();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetHeaderSize(const QList<int>& aSizes)
{
    SetHeaderSizeOf(ActiveFrame(), aSizes);
}
