/*
 * Builds the formula tool's main frame: a top tab widget with a hint page and five pages made by a
 * factory, all sharing one TVyn6FormelSimple that the frame owns, each reporting edits through
 * DoFormelChange to OnFormelChange. Which pages show comes from the hide, supersimple and Swiss
 * flags through ComputeFormulaToolPageVisibility. Data arrives through SetVyn6Data, LoadFile or
 * ExecWizzard; each path reloads the pages, and the maker address then sets the Swiss flag and the
 * currency. The multiplier page needs data, so it is built later when supersimple mode comes
 * before the data.
 */
#include "calculation/formula_tool/formula_tool_main.h"

#include "calculation/formeltool_texts.h"
#include "calculation/formula_tool/base_price_multiplier.h"
#include "calculation/formula_tool/wizard_form.h"
#include "document/app/calculation_catalogue.h"
#include "pricing/formel_simple.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using FT = TkvLanguageItems_Formeltool;

namespace {

// No data object gives no address; otherwise the result is whatever maker the data's catalogue
// gives.
std::optional<CalculationMaker> FirstAddress(Tvyn6Dataobject* aData)
{
    if (aData == nullptr)
        return std::nullopt;
    return CalculationCatalogue(*aData).maker();
}

// Adds a named tab with an empty vertical layout, so callers fill it through layout().
QWidget* Tab(QTabWidget* aControl, const char* aName, const QString& aCaption)
{
    auto* lTab = new QWidget(aControl);
    lTab->setObjectName(QString::fromLatin1(aName));
    new QVBoxLayout(lTab);
    aControl->addTab(lTab, aCaption);
    return lTab;
}

// A wait cursor for one scope; the destructor restores it even when the scope is left by an
// exception.
class OverrideCursor {
public:
    OverrideCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~OverrideCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Example: not hidden, supersimple, not Swiss shows the multiplier and the plain base price page
// and hides both calculation pages and the Swiss page. aHidePages hides all five; the hint tab is
// not governed here.
FormulaToolPageVisibility ComputeFormulaToolPageVisibility(bool aHidePages, bool aSupersimple, bool aSwiss)
{
    FormulaToolPageVisibility v;
    v.KalkulationGlas = !aHidePages && !aSupersimple;
    v.KalkulationBeschichtungen = !aHidePages && !aSupersimple;
    v.BasispreisMultiplikator = !aHidePages && aSupersimple;
    v.BasispreisStammdaten = !aHidePages && !aSwiss;
    v.BasispreisStammdatenCH = !aHidePages && aSwiss;
    return v;
}

// The edition flag wins over any address. Only the one maker code checked here leads to the two
// maker variants, which the country then chooses between; any other maker code or a missing
// address gives the standard wizard. Both comparisons ignore case.
TWizardHerstellerTyp WizardTypeFromAddress(const std::optional<CalculationMaker>& aAdresse, bool aSorbelEdition)
{
    if (aSorbelEdition)
        return whtSorbel;
    if (!aAdresse || aAdresse->MakerCode.compare(u"WKR"_s, Qt::CaseInsensitive) != 0)
        return whtStandard;
    if (aAdresse->Country.compare(u"AT"_s, Qt::CaseInsensitive) == 0)
        return whtWolkrathAT;
    return whtWolkrath;
}

// The wizard runner starts as Exec_FormWizzard; ExecWizzard treats an empty runner as failure.
TFrameFormeltoolMain::TFrameFormeltoolMain(QWidget* aParent, FormulaToolPageFactory* aFactory)
    : TFrameFormeltoolBase(aParent), fVyn6FormelSimple(TVyn6FormelSimple::Create()), fWizardRunner(Exec_FormWizzard)
{
    setObjectName(u"FrameFormeltoolMain"_s);
    // Without a factory, the default factory makes the hosted pages.
    FormulaToolPageFactory& lFactory = aFactory != nullptr ? *aFactory : DefaultFormulaToolPageFactory();
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    PageControlHf = new QTabWidget(this);
    PageControlHf->setObjectName(u"PageControlHf"_s);
    lLayout->addWidget(PageControlHf);

    // Tabs are added in this order, so the hint is the first tab.
    TsHinweis = Tab(PageControlHf, "TsHinweis", u"Hinweis"_s);
    TsBasispreisStammdaten = Tab(PageControlHf, "TsBasispreisStammdaten", u"Rundung / Basispreisstammdaten"_s);
    TsBasispreisStammdatenCH = Tab(PageControlHf, "TsBasispreisStammdatenCH", u"Basispreisstammdaten"_s);
    TsKalkulationBeschichtungen = Tab(PageControlHf, "TsKalkulationBeschichtungen", u"Kalkulation Beschichtungen"_s);
    TsKalkulationGlas = Tab(PageControlHf, "TsKalkulationGlas", u"Kalkulation Glas"_s);
    TsBasispreisMultiplikator = Tab(PageControlHf, "TsBasispreisMultiplikator", u"Basispreis Multiplikator"_s);

    // The hint page.
    LabTFormelTool = new QLabel(u"Korvane Formel-Tool"_s, TsHinweis);
    LabTFormelTool->setObjectName(u"LabTFormelTool"_s);
    QFont lBig = LabTFormelTool->font();
    lBig.setBold(true);
    lBig.setPointSize(lBig.pointSize() + 6);
    LabTFormelTool->setFont(lBig);
    TsHinweis->layout()->addWidget(LabTFormelTool);
    for (const QString& lLine : {u"Korvane Software GmbH"_s, u"Postfach 10 00"_s, u"00000 Musterstadt"_s,
                                 u"Telefon 0000 / 000 000"_s})
        TsHinweis->layout()->addWidget(new QLabel(lLine, TsHinweis));
    LabTHinweisDateiLaden = new QLabel(
        u"Hinweis: Benutzen Sie den Menüpunkt \"Datei -> RM2 laden\" um eine Preisliste zu laden."_s, TsHinweis);
    LabTHinweisDateiLaden->setObjectName(u"LabTHinweisDateiLaden"_s);
    TsHinweis->layout()->addWidget(LabTHinweisDateiLaden);
    static_cast<QVBoxLayout*>(TsHinweis->layout())->addStretch(1);

    // The hosted pages.
    auto lChange = [this](QObject*) { DoFormelChange(); };
    // Every hosted page gets the same formula object, without owning it, and the same change
    // callback.
    Framevyn6FormelToolBasispreisStamdaten = lFactory.CreateBasePricePage(TsBasispreisStammdaten);
    TsBasispreisStammdaten->layout()->addWidget(Framevyn6FormelToolBasispreisStamdaten);
    Framevyn6FormelToolBasispreisStamdaten->SetVyn6FormelSimple(fVyn6FormelSimple.get());
    Framevyn6FormelToolBasispreisStamdaten->OnFormelChange = lChange;

    auto* lPanelCh = new QWidget(TsBasispreisStammdatenCH);
    lPanelCh->setObjectName(u"PanelBasispreisStammdatenCh"_s);
    auto* lPanelChLayout = new QVBoxLayout(lPanelCh);
    lPanelChLayout->setContentsMargins(0, 0, 0, 0);
    TsBasispreisStammdatenCH->layout()->addWidget(lPanelCh);
    // The Swiss page sits inside an extra margin-free panel rather than directly on its tab.
    Framevyn6FormelToolBasispreisStamdatenCH = lFactory.CreateSwissBasePricePage(lPanelCh);
    lPanelChLayout->addWidget(Framevyn6FormelToolBasispreisStamdatenCH);
    Framevyn6FormelToolBasispreisStamdatenCH->SetVyn6FormelSimple(fVyn6FormelSimple.get());
    Framevyn6FormelToolBasispreisStamdatenCH->OnFormelChange = lChange;

    FrameFormelBeschichtungspreisPBAuswahl = lFactory.CreateCoatingSelection(TsKalkulationBeschichtungen);
    TsKalkulationBeschichtungen->layout()->addWidget(FrameFormelBeschichtungspreisPBAuswahl);
    FrameFormelBeschichtungspreisPBAuswahl->SetVyn6FormelSimple(fVyn6FormelSimple.get());
    FrameFormelBeschichtungspreisPBAuswahl->OnFormelChange = lChange;
    // Both selection pages make their formula tabs at once, before any data is set.
    FrameFormelBeschichtungspreisPBAuswahl->CreatePages();

    FrameFormelGlaspreisPBAuswahl = lFactory.CreateLensSelection(TsKalkulationGlas);
    TsKalkulationGlas->layout()->addWidget(FrameFormelGlaspreisPBAuswahl);
    FrameFormelGlaspreisPBAuswahl->SetVyn6FormelSimple(fVyn6FormelSimple.get());
    FrameFormelGlaspreisPBAuswahl->OnFormelChange = lChange;
    FrameFormelGlaspreisPBAuswahl->CreatePages();

    auto* lScroll = new QScrollArea(TsBasispreisMultiplikator);
    // The multiplier page resizes with the scroll area and scrolls when it is taller.
    lScroll->setWidgetResizable(true);
    Framevyn6FormeltoolBasispreisMultiplikator = new TFramevyn6FormeltoolBasispreisMultiplikator(lScroll);
    lScroll->setWidget(Framevyn6FormeltoolBasispreisMultiplikator);
    TsBasispreisMultiplikator->layout()->addWidget(lScroll);
    Framevyn6FormeltoolBasispreisMultiplikator->SetVyn6FormelSimple(fVyn6FormelSimple.get());
    Framevyn6FormeltoolBasispreisMultiplikator->OnFormelChange = lChange;

    // Connected only after all tabs exist, so adding them does not trigger page loads.
    connect(PageControlHf, &QTabWidget::currentChanged, this, [this] { PageControlHfChange(); });

    // Applies the non-Swiss visibility and picks the base price tab, which the next line overrides
    // so the frame opens on the hint.
    SetLandCH(false);
    PageControlHf->setCurrentWidget(TsHinweis);
}

TFrameFormeltoolMain::~TFrameFormeltoolMain() = default;

// ---- properties ------------------------------------------------------------

void TFrameFormeltoolMain::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    // The same pointer returns early, so the pages are not reloaded for nothing.
    if (aValue == fVyn6Data)
        return;
    fVyn6Data = aValue;
    // The formula object gets the data before the pages, which load through it.
    fVyn6FormelSimple->SetVyn6Dataobject(aValue);
    FrameFormelBeschichtungspreisPBAuswahl->SetVyn6Data(aValue);
    FrameFormelGlaspreisPBAuswahl->SetVyn6Data(aValue);
    Framevyn6FormelToolBasispreisStamdaten->SetVyn6Data(aValue);
    Framevyn6FormelToolBasispreisStamdatenCH->SetVyn6Data(aValue);
    Framevyn6FormeltoolBasispreisMultiplikator->SetVyn6Data(aValue);
    FrameFormelBeschichtungspreisPBAuswahl->Load();
    FrameFormelGlaspreisPBAuswahl->Load();
    // Ends a wait begun in CreateFormelPages: the multiplier sections are built once, after
    // supersimple pages were asked for before any data existed.
    if (fMultiplierPending && aValue != nullptr) {
        fMultiplierPending = false;
        Framevyn6FormeltoolBasispreisMultiplikator->CreateSections();
        Framevyn6FormeltoolBasispreisMultiplikator->LoadSections();
    }
}

void TFrameFormeltoolMain::SetLandCH(bool aValue)
{
    FLandCH = aValue;
    // Order matters: ApplyPageVisibility reads the Swiss flag from the formula object, not from
    // FLandCH, so it is set before SetHidePages, and SetActivepageBasispreis then sees the new
    // visibility. Each call therefore also makes a base price tab current.
    fVyn6FormelSimple->SetLandCh(aValue);
    // The Swiss case hides the SbAktion column.
    SetSbAktionVisible(!aValue);
    SetHidePages(FHidePages);
    SetActivepageBasispreis();
}

void TFrameFormeltoolMain::SetSupersimpleKalk(bool aValue)
{
    FSupersimpleKalk = aValue;
    // Switching on builds the formula pages, which may defer the multiplier until data is set.
    if (aValue)
        CreateFormelPages();
    SetHidePages(FHidePages);
    // The Swiss page's template panel shows only in supersimple mode.
    Framevyn6FormelToolBasispreisStamdatenCH->SetPanelVorlageVisible(aValue);
}

void TFrameFormeltoolMain::SetHkkbAusblenden(bool aValue)
{
    FHkkbAusblenden = aValue;
    Framevyn6FormelToolBasispreisStamdaten->SetHkkbAusblenden(aValue);
    // Inverted: setting the flag hides the basis price column on both selection pages.
    FrameFormelBeschichtungspreisPBAuswahl->SetBasispreisVisible(!aValue);
    FrameFormelGlaspreisPBAuswahl->SetBasispreisVisible(!aValue);
}

void TFrameFormeltoolMain::SetEKSplitVisible(bool aValue)
{
    FEKSplitVisible = aValue;
    FrameFormelBeschichtungspreisPBAuswahl->SetEKSplitVisible(aValue);
    FrameFormelGlaspreisPBAuswahl->SetEKSplitVisible(aValue);
}

void TFrameFormeltoolMain::SetUvpVisible(bool aValue)
{
    FUvpVisible = aValue;
    FrameFormelBeschichtungspreisPBAuswahl->SetUvpVisible(aValue);
    FrameFormelGlaspreisPBAuswahl->SetUvpVisible(aValue);
}

void TFrameFormeltoolMain::SetSbAktionVisible(bool aValue)
{
    fSbAktionVisible = aValue;
    FrameFormelBeschichtungspreisPBAuswahl->SetSbAktionVisible(aValue);
    FrameFormelGlaspreisPBAuswahl->SetSbAktionVisible(aValue);
}

bool TFrameFormeltoolMain::VoreinstellungPreiseEkGleich0Markieren() const
{
    // Read from and written to the coating page only.
    return FrameFormelBeschichtungspreisPBAuswahl->VoreinstellungPreiseEkGleich0Markieren();
}

void TFrameFormeltoolMain::SetVoreinstellungPreiseEkGleich0Markieren(bool aValue)
{
    FrameFormelBeschichtungspreisPBAuswahl->SetVoreinstellungPreiseEkGleich0Markieren(aValue);
}

bool TFrameFormeltoolMain::BtnPauschalErhoehenVisible() const
{
    // Read from the lens page alone, while the setter writes both pages.
    return FrameFormelGlaspreisPBAuswahl->BtnPauschalErhoehenVisible();
}

void TFrameFormeltoolMain::SetBtnPauschalErhoehenVisible(bool aValue)
{
    FrameFormelGlaspreisPBAuswahl->SetBtnPauschalErhoehenVisible(aValue);
    FrameFormelBeschichtungspreisPBAuswahl->SetBtnPauschalErhoehenVisible(aValue);
}

void TFrameFormeltoolMain::SetHidePages(bool aValue)
{
    FHidePages = aValue;
    ApplyPageVisibility();
}

void TFrameFormeltoolMain::ApplyPageVisibility()
{
    const FormulaToolPageVisibility v =
        ComputeFormulaToolPageVisibility(FHidePages, FSupersimpleKalk, fVyn6FormelSimple->LandCh());
    SetTabShown(TsKalkulationGlas, v.KalkulationGlas);
    SetTabShown(TsKalkulationBeschichtungen, v.KalkulationBeschichtungen);
    SetTabShown(TsBasispreisMultiplikator, v.BasispreisMultiplikator);
    SetTabShown(TsBasispreisStammdaten, v.BasispreisStammdaten);
    SetTabShown(TsBasispreisStammdatenCH, v.BasispreisStammdatenCH);
}

void TFrameFormeltoolMain::SetTabShown(QWidget* aTab, bool aShown)
{
    // Hidden tabs stay in the widget, so indexOf keeps finding them.
    PageControlHf->setTabVisible(PageControlHf->indexOf(aTab), aShown);
}

bool TFrameFormeltoolMain::IsTabShown(QWidget* aTab) const
{
    return PageControlHf->isTabVisible(PageControlHf->indexOf(aTab));
}

// ---- list layouts ----------------------------------------------------------

QString TFrameFormeltoolMain::FormelGlaspreisPBListIniHeaderData() const
{
    // No stored value gives an empty string.
    return FrameFormelGlaspreisPBAuswahl->ListIniHeaderData(FormulaToolListKind::GlaspreisPB).value_or(QString());
}

void TFrameFormeltoolMain::SetFormelGlaspreisPBListIniHeaderData(const QString& aValue)
{
    // An empty value keeps the current layout.
    if (!aValue.isEmpty())
        FrameFormelGlaspreisPBAuswahl->SetListIniHeaderData(FormulaToolListKind::GlaspreisPB, aValue);
}

QString TFrameFormeltoolMain::FormelAlleGlaeserListIniHeaderData() const
{
    return FrameFormelGlaspreisPBAuswahl->ListIniHeaderData(FormulaToolListKind::AlleGlaeser).value_or(QString());
}

void TFrameFormeltoolMain::SetFormelAlleGlaeserListIniHeaderData(const QString& aValue)
{
    if (!aValue.isEmpty())
        FrameFormelGlaspreisPBAuswahl->SetListIniHeaderData(FormulaToolListKind::AlleGlaeser, aValue);
}

QString TFrameFormeltoolMain::FormelOptionspreisPBListIniHeaderData() const
{
    return FrameFormelBeschichtungspreisPBAuswahl->ListIniHeaderData(FormulaToolListKind::OptionspreisPB)
        .value_or(QString());
}

void TFrameFormeltoolMain::SetFormelOptionspreisPBListIniHeaderData(const QString& aValue)
{
    FrameFormelBeschichtungspreisPBAuswahl->SetListIniHeaderData(FormulaToolListKind::OptionspreisPB, aValue);
}

int TFrameFormeltoolMain::FormelGlaspreisPBListWidth() const
{
    // No stored width gives 50.
    return FrameFormelGlaspreisPBAuswahl->ListWidth(FormulaToolListKind::GlaspreisPB).value_or(50);
}

void TFrameFormeltoolMain::SetFormelGlaspreisPBListWidth(int aValue)
{
    // Zero keeps the current width.
    if (aValue != 0)
        FrameFormelGlaspreisPBAuswahl->SetListWidth(FormulaToolListKind::GlaspreisPB, aValue);
}

int TFrameFormeltoolMain::FormelAlleGlaeserListWidth() const
{
    return FrameFormelGlaspreisPBAuswahl->ListWidth(FormulaToolListKind::AlleGlaeser).value_or(50);
}

void TFrameFormeltoolMain::SetFormelAlleGlaeserListWidth(int aValue)
{
    if (aValue != 0)
        FrameFormelGlaspreisPBAuswahl->SetListWidth(FormulaToolListKind::AlleGlaeser, aValue);
}

int TFrameFormeltoolMain::FormelOptionspreisPBListWidth() const
{
    return FrameFormelBeschichtungspreisPBAuswahl->ListWidth(FormulaToolListKind::OptionspreisPB).value_or(50);
}

void TFrameFormeltoolMain::SetFormelOptionspreisPBListWidth(int aValue)
{
    if (aValue != 0)
        FrameFormelBeschichtungspreisPBAuswahl->SetListWidth(FormulaToolListKind::OptionspreisPB, aValue);
}

// ---- operations ------------------------------------------------------------

void TFrameFormeltoolMain::DoFormelChange()
{
    if (OnFormelChange)
        OnFormelChange(this);
}

bool TFrameFormeltoolMain::ExecWizzard(bool aStandardGlasIsEco, bool aEcoNichtVormarkieren)
{
    // The wizard type comes from the data's maker address and the edition flag.
    const TWizardHerstellerTyp lTyp = WizardTypeFromAddress(FirstAddress(fVyn6Data), FSorbelEdition);
    // No runner, or a runner returning false, gives false with nothing reloaded.
    if (!fWizardRunner || !fWizardRunner(*fVyn6FormelSimple, fVyn6Data, this, aStandardGlasIsEco,
                                         aEcoNichtVormarkieren, lTyp, FFormelvorgabenList, FHkkbAusblenden,
                                         &fSorbelGroups))
        return false;
    // After a successful wizard the pages reload from the changed formula object and every page is
    // unhidden.
    Framevyn6FormelToolBasispreisStamdaten->LoadData();
    Framevyn6FormelToolBasispreisStamdatenCH->LoadData();
    CreateFormelPages();
    SetHidePages(false);
    // The hint now sends the user on to check the following pages.
    LabTHinweisDateiLaden->setText(u"Blättern Sie nun auf die folgenden Seiten und kontrollieren Sie Ihre Preise"_s);
    return true;
}

bool TFrameFormeltoolMain::LoadFile(const QString& aFilename)
{
    // A missing path or a directory returns false without touching any state.
    if (!QFileInfo(aFilename).isFile())
        return false;
    {
        // Only the file read runs under the wait cursor.
        OverrideCursor lCursor;
        fVyn6FormelSimple->LoadFromFile(aFilename);
    }
    // FHidePages is cleared first, because SetLandCH, reached through Vyn6DataChanged, applies it
    // again and then picks the base price tab.
    SetHidePages(false);
    Vyn6FormelSimpleChanged();
    return true;
}

void TFrameFormeltoolMain::Vyn6FormelSimpleChanged()
{
    // Rebuild order: base price pages, then formula pages, then the Swiss flag and currency from
    // the address.
    Framevyn6FormelToolBasispreisStamdaten->LoadData();
    Framevyn6FormelToolBasispreisStamdatenCH->LoadData();
    CreateFormelPages();
    Vyn6DataChanged();
}

void TFrameFormeltoolMain::Vyn6DataChanged()
{
    const std::optional<CalculationMaker> lAdresse = FirstAddress(fVyn6Data);
    if (lAdresse) {
        // Swiss exactly when the maker's country is CH, ignoring case; the maker's sale currency
        // becomes the formula object's currency.
        SetLandCH(lAdresse->Country.compare(u"CH"_s, Qt::CaseInsensitive) == 0);
        fVyn6FormelSimple->SetWaehrungskuerzel(lAdresse->SaleCurrency);
    } else {
        // No address: not Swiss and an empty currency.
        SetLandCH(false);
        fVyn6FormelSimple->SetWaehrungskuerzel(QString());
    }
    // Only reloads the sections; building them is left to CreateFormelPages or SetVyn6Data.
    if (FSupersimpleKalk && fVyn6Data != nullptr)
        Framevyn6FormeltoolBasispreisMultiplikator->LoadSections();
}

void TFrameFormeltoolMain::CreateFormelPages()
{
    // Both selection pages are rebuilt and loaded before the multiplier, in either mode.
    FrameFormelBeschichtungspreisPBAuswahl->CreatePages();
    FrameFormelGlaspreisPBAuswahl->CreatePages();
    FrameFormelBeschichtungspreisPBAuswahl->Load();
    FrameFormelGlaspreisPBAuswahl->Load();
    if (FSupersimpleKalk) {
        if (fVyn6Data == nullptr) {
            // Without data the multiplier waits, and SetVyn6Data builds it once data arrives.
            fMultiplierPending = true;
            return;
        }
        Framevyn6FormeltoolBasispreisMultiplikator->CreateSections();
        Framevyn6FormeltoolBasispreisMultiplikator->LoadSections();
    }
}

void TFrameFormeltoolMain::SetAllToUvp()
{
    FrameFormelBeschichtungspreisPBAuswahl->AlleUvpZuweisen();
    FrameFormelGlaspreisPBAuswahl->AlleUvpZuweisen();
}

void TFrameFormeltoolMain::AlleGlaeserDerStandardformelUndImpVK1Zu1Zuweisen()
{
    FrameFormelGlaspreisPBAuswahl->AlleDerStandardformelUndImpVK1Zu1Zuweisen();
}

void TFrameFormeltoolMain::AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen()
{
    FrameFormelBeschichtungspreisPBAuswahl->AlleDerStandardformelUndImpVK1Zu1Zuweisen();
}

void TFrameFormeltoolMain::SetActivepageBasispreis()
{
    // The plain base price tab wins when both are shown; with neither shown the current tab stays.
    if (IsTabShown(TsBasispreisStammdaten))
        PageControlHf->setCurrentWidget(TsBasispreisStammdaten);
    else if (IsTabShown(TsBasispreisStammdatenCH))
        PageControlHf->setCurrentWidget(TsBasispreisStammdatenCH);
}

void TFrameFormeltoolMain::SetLanguageValues()
{
    // Replaces the constructor's fixed captions with those of the text table.
    const std::pair<QWidget*, FT> lCaptions[] = {
        {TsHinweis, FT::vyn6Ft_110_TsHinweis},
        {TsBasispreisStammdaten, FT::vyn6Ft_110_TsRundungBasispreisStammdaten},
        {TsKalkulationBeschichtungen, FT::vyn6Ft_110_TsKalkulationBeschichtungen},
        {TsKalkulationGlas, FT::vyn6Ft_110_TsKalkulationGlas},
        {TsBasispreisStammdatenCH, FT::vyn6Ft_110_TsBasispreisStammdatenCH},
        {TsBasispreisMultiplikator, FT::vyn6Ft_110_TsBasispreisMultiplikator},
    };
    for (const auto& [lTab, lItem] : lCaptions)
        PageControlHf->setTabText(PageControlHf->indexOf(lTab), FormeltoolText(lItem));
    // Then each hosted page updates its own texts.
    Framevyn6FormelToolBasispreisStamdaten->SetLanguageValues();
    Framevyn6FormelToolBasispreisStamdatenCH->SetLanguageValues();
    Framevyn6FormeltoolBasispreisMultiplikator->SetLanguageValues();
    FrameFormelBeschichtungspreisPBAuswahl->SetLanguageValues();
    FrameFormelGlaspreisPBAuswahl->SetLanguageValues();
}

void TFrameFormeltoolMain::PageControlHfChange()
{
    QWidget* lPage = PageControlHf->currentWidget();
    // The calculation pages reload each time they become current, so they show current data;
    // switching to other tabs loads nothing.
    if (lPage == TsKalkulationBeschichtungen)
        FrameFormelBeschichtungspreisPBAuswahl->Load();
    else if (lPage == TsKalkulationGlas)
        FrameFormelGlaspreisPBAuswahl->Load();
}
