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

const QString kTsAlleGlaeser = u"TsAlleGlaeser"_s;
const QString kTsNeueGlaeser = u"TsNeueGlaeser"_s;
const QString kTsIndividuelleFormel = u"TsGlaeserIndividuelleFormel"_s;

} // namespace

TFrameFormelGlaspreisPBAuswahl::TFrameFormelGlaspreisPBAuswahl(QWidget* aParent) : TFrameFormeltoolBase(aParent)
{
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    PanelButtons = new QWidget(this);
    auto* lButtons = new QHBoxLayout(PanelButtons);
    lButtons->setContentsMargins(4, 4, 4, 4);
    BtnFormel = new QPushButton(u"Formel"_s, PanelButtons);
    BtnGlas = new QPushButton(u"Glas"_s, PanelButtons);
    BtnPreise = new QPushButton(u"Preise"_s, PanelButtons);
    ChkRegisterMehrzeiligAnzeigen = new QCheckBox(u"Register mehrzeilig anzeigen"_s, PanelButtons);
    ChkRegisterMehrzeiligAnzeigen->setChecked(true);
    BtnErklaerungZurKalkulation = new QPushButton(u"Erklärung zur Kalkulation"_s, PanelButtons);
    BtnErklaerungZurKalkulation->hide();
    for (QWidget* w : {static_cast<QWidget*>(BtnFormel), static_cast<QWidget*>(BtnGlas),
                       static_cast<QWidget*>(BtnPreise), static_cast<QWidget*>(ChkRegisterMehrzeiligAnzeigen)})
        lButtons->addWidget(w);
    lButtons->addStretch(1);
    lButtons->addWidget(BtnErklaerungZurKalkulation);
    lLayout->addWidget(PanelButtons);
    PageControl = new MultiRowTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    lLayout->addWidget(PageControl->TabRows());
    lLayout->addWidget(PageControl, 1);

    PopupMenuFormel = new QMenu(this);
    MiNeueFormel = PopupMenuFormel->addAction(u"Neue Formel"_s);
    MiFormelnameAendern = PopupMenuFormel->addAction(u"Formelname ändern"_s);
    MiFormelLoeschen = PopupMenuFormel->addAction(u"Formel löschen"_s);
    PopupMenuGlas = new QMenu(this);
    MiGlaeserFormelVerschieben = PopupMenuGlas->addAction(u"markierte Gläser in andere Formel verschieben"_s);
    PopupMenuGlas->addSeparator();
    MiGlasereVerfuegbar = PopupMenuGlas->addAction(u"markierte Gläser sind verfügbar"_s);
    MiGlasereNichtVerfuegbar = PopupMenuGlas->addAction(u"markierte Gläser sind nicht verfügbar"_s);
    PopupMenuPreise = new QMenu(this);
    MiPreiseAendern = PopupMenuPreise->addAction(u"Preise ändern"_s);
    MiPreisePauschalErhoehen = PopupMenuPreise->addAction(u"Preise pauschal erhöhen"_s);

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
    connect(ChkRegisterMehrzeiligAnzeigen, &QCheckBox::clicked, this, [this] { ChkRegisterMehrzeiligAnzeigenClick(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    ChkRegisterMehrzeiligAnzeigenClick();
    PageControlChange();
}

TFrameFormelGlaspreisPBAuswahl::~TFrameFormelGlaspreisPBAuswahl()
{
    FOnFormelChange = nullptr;
}

void TFrameFormelGlaspreisPBAuswahl::DoFormelChange()
{
    if (FOnFormelChange)
        FOnFormelChange(this);
}

// ---------------------------------------------------------------------------
// Properties

Tvyn6Dataobject* TFrameFormelGlaspreisPBAuswahl::Vyn6Data() const
{
    if (fVyn6Data == nullptr)
        throw EkvException(u"TFrameFormelGlaspreisPBAuswahl.GetVyn6Data -> fGetVyn6Data = NIL"_s);
    return fVyn6Data;
}

void TFrameFormelGlaspreisPBAuswahl::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    fVyn6Data = aValue;
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB) {
        lFrame->SetVyn6Data(aValue);
        lFrame->LoadGlaeser();
    }
}

TVyn6FormelSimple* TFrameFormelGlaspreisPBAuswahl::Vyn6FormelSimple() const
{
    if (fVyn6FormelSimple == nullptr)
        throw EkvException(u"TFrameFormelGlaspreisPBAuswahl.GetVyn6FormelSimple -> fVyn6FormelSimple = NIL"_s);
    return fVyn6FormelSimple;
}

void TFrameFormelGlaspreisPBAuswahl::SetSbAktionVisible(bool aValue)
{
    fSbAktionVisible = aValue;
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        lFrame->SetSbAktionVisible(aValue);
}

void TFrameFormelGlaspreisPBAuswahl::SetEKSplitVisible(bool aValue)
{
    fEKSplitVisible = aValue;
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        lFrame->SetEKSplitVisible(aValue);
}

void TFrameFormelGlaspreisPBAuswahl::SetBasispreisVisible(bool aValue)
{
    fBasispreisVisible = aValue;
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        lFrame->SetBasispreisVisible(aValue);
}

void TFrameFormelGlaspreisPBAuswahl::SetUvpVisible(bool aValue)
{
    fUvpVisible = aValue;
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        lFrame->SetUvpVisible(aValue);
}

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
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            return lFormel->ListGlaeserIniHeaderData();
    return QString();
}

void TFrameFormelGlaspreisPBAuswahl::SetListGlaeserIniHeaderData(const QString& aValue)
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            lFormel->SetListGlaeserIniHeaderData(aValue);
}

int TFrameFormelGlaspreisPBAuswahl::ListGlaeserWidth() const
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            return lFormel->ListGlaeserWidth();
    return 50;
}

void TFrameFormelGlaspreisPBAuswahl::SetListGlaeserWidth(int aValue)
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            lFormel->SetListGlaeserWidth(aValue);
}

QString TFrameFormelGlaspreisPBAuswahl::ListAlleGlaeserIniHeaderData() const
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lAlle = qobject_cast<TFrameFormelToolAlleGlaeser*>(lFrame))
            return lAlle->ListAlleGlaeserIniHeaderData();
    return QString();
}

void TFrameFormelGlaspreisPBAuswahl::SetListAlleGlaeserIniHeaderData(const QString& aValue)
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lAlle = qobject_cast<TFrameFormelToolAlleGlaeser*>(lFrame))
            lAlle->SetListAlleGlaeserIniHeaderData(aValue);
}

int TFrameFormelGlaspreisPBAuswahl::ListAlleGlaeserWidth() const
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lAlle = qobject_cast<TFrameFormelToolAlleGlaeser*>(lFrame))
            return lAlle->ListAlleGlaeserWidth();
    return 50;
}

void TFrameFormelGlaspreisPBAuswahl::SetListAlleGlaeserWidth(int aValue)
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lAlle = qobject_cast<TFrameFormelToolAlleGlaeser*>(lFrame))
            lAlle->SetListAlleGlaeserWidth(aValue);
}

// ---------------------------------------------------------------------------
// Tabs

QWidget* TFrameFormelGlaspreisPBAuswahl::NewTab(const QString& aName, const QString& aCaption)
{
    auto* lTab = new QWidget();
    lTab->setObjectName(aName);
    auto* lLayout = new QVBoxLayout(lTab);
    lLayout->setContentsMargins(0, 0, 0, 0);
    PageControl->addTab(lTab, aCaption);
    return lTab;
}

QWidget* TFrameFormelGlaspreisPBAuswahl::TabByName(const QString& aName) const
{
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->widget(i)->objectName().compare(aName, Qt::CaseInsensitive) == 0)
            return PageControl->widget(i);
    return nullptr;
}

void TFrameFormelGlaspreisPBAuswahl::Bind(TFrameFormeltoolGlaeserBase* aFrame)
{
    aFrame->SetLoadAll([this](QObject*) { LoadAllClick(); });
    aFrame->SetNumEditChangeP([](QObject*) {});
    aFrame->SetVyn6FormelSimple(fVyn6FormelSimple);
    aFrame->SetVyn6Data(fVyn6Data);
    aFrame->SetOnFormelChange([this](QObject*) { DoFormelChange(); });
    aFrame->SetSbAktionVisible(fSbAktionVisible);
    aFrame->SetEKSplitVisible(fEKSplitVisible);
    aFrame->SetBasispreisVisible(fBasispreisVisible);
    aFrame->SetUvpVisible(fUvpVisible);
}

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
    lFrame->LoadGlaeser();
    fListFrameFormelGlaspreisPB.append(lFrame);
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
    fListFrameFormelGlaspreisPB.append(lFrame);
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
    fListFrameFormelGlaspreisPB.append(lFrame);
    lFrame->LoadGlaeser();
    PageControlChange();
}

void TFrameFormelGlaspreisPBAuswahl::CreatePages()
{
    DeletePages();
    PageControl->hide();
    CreatePageAlleGlaeser();
    CreatePageNeueGlaeser();
    CreatePageGlaeserIndividuelleFormel();
    TVyn6FormelSimpleMulKonstGlasListe* lFormeln = Vyn6FormelSimple()->GlasFormeln();
    for (int i = 0; i < lFormeln->Count(); ++i) {
        const TVyn6FormelSimpleMulKonst* lFormel = lFormeln->FormelFromIndex(i);
        bool lAdded = false;
        MakePage(lFormel->FormelName(), lFormel->FormelId(), lAdded);
    }
    PageControl->show();
    SetLanguageValues();
}

void TFrameFormelGlaspreisPBAuswahl::DeletePages()
{
    PageControl->hide();
    fListFrameFormelGlaspreisPB.clear();
    while (PageControl->count() > 0) {
        QWidget* lTab = PageControl->widget(PageControl->count() - 1);
        PageControl->removeTab(PageControl->count() - 1);
        delete lTab;
    }
    PageControl->show();
    PageControlChange();
}

TFrameFormelGlaspreisPB* TFrameFormelGlaspreisPBAuswahl::FormelGlaspreisPBFromFormelId(const QString& aFormelId) const
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame))
            if (SameFormelId(lFormel->FormelId(), aFormelId))
                return lFormel;
    return nullptr;
}

TFrameFormelGlaspreisPB* TFrameFormelGlaspreisPBAuswahl::CreatePage(const QString& aPageName, const QString& aGuid)
{
    bool lAdded = false;
    TFrameFormelGlaspreisPB* lFrame = MakePage(aPageName, aGuid, lAdded);
    if (lAdded)
        DoFormelChange();
    return lFrame;
}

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
        const int lCount = Vyn6FormelSimple()->GlasFormeln()->Count();
        TVyn6FormelSimpleMulKonst* lFormel = FindOrAddLensFormula(*Vyn6FormelSimple(), lId, aPageName);
        aAdded = Vyn6FormelSimple()->GlasFormeln()->Count() != lCount;
        lFrame->SetFormelId(lFormel->FormelId());
        fListFrameFormelGlaspreisPB.append(lFrame);
    }
    lFrame->FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(lFrame->Vyn6FormelSimpleMulKonst());
    lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    PageControlChange();
    return lFrame;
}

TFrameFormeltoolGlaeserBase* TFrameFormelGlaspreisPBAuswahl::ActiveLensFrame() const
{
    QWidget* lTab = PageControl->currentWidget();
    if (lTab == nullptr)
        return nullptr;
    const QList<TFrameFormeltoolGlaeserBase*> lFrames =
        lTab->findChildren<TFrameFormeltoolGlaeserBase*>(Qt::FindDirectChildrenOnly);
    return lFrames.isEmpty() ? nullptr : lFrames.last();
}

TFrameFormelToolGlaspreis* TFrameFormelGlaspreisPBAuswahl::ActivePriceTable() const
{
    TFrameFormeltoolGlaeserBase* lFrame = ActiveLensFrame();
    return lFrame != nullptr ? lFrame->GetFrameFormelToolGlaspreis() : nullptr;
}

TFrameFormelToolAlleGlaeser* TFrameFormelGlaspreisPBAuswahl::FrameAlleGlaeser() const
{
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
    auto* lFrame = qobject_cast<TFrameFormelGlaspreisPB*>(ActiveLensFrame());
    return lFrame != nullptr ? lFrame->FormelId() : QString();
}

void TFrameFormelGlaspreisPBAuswahl::Load()
{
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        lFrame->LoadGlaeser();
}

void TFrameFormelGlaspreisPBAuswahl::LoadAllClick()
{
    Load();
}

void TFrameFormelGlaspreisPBAuswahl::DeletePage(const QString& aFormelId)
{
    TFrameFormelGlaspreisPB* lFrame = FormelGlaspreisPBFromFormelId(aFormelId);
    if (lFrame == nullptr || !DeleteLensFormula(*Vyn6FormelSimple(), aFormelId))
        return;
    fListFrameFormelGlaspreisPB.removeAll(lFrame);
    for (int i = PageControl->count() - 1; i >= 0; --i) {
        QWidget* lTab = PageControl->widget(i);
        if (lTab->objectName().compare(u"Ts"_s + aFormelId, Qt::CaseInsensitive) == 0) {
            PageControl->removeTab(i);
            delete lTab;
        }
    }
    Load();
    DoFormelChange();
}

void TFrameFormelGlaspreisPBAuswahl::PageControlChange()
{
    const QString lId = ActiveFormelId();
    const bool lEditable = !lId.isEmpty() && !SameFormelId(lId, StandardformelIdGlas());
    MiFormelLoeschen->setEnabled(lEditable);
    MiFormelnameAendern->setEnabled(lEditable);
    if (TFrameFormeltoolGlaeserBase* lFrame = ActiveLensFrame())
        lFrame->LoadGlasDetail();
}

// ---------------------------------------------------------------------------
// Menus

void TFrameFormelGlaspreisPBAuswahl::BtnNeueFormelClick()
{
    TStringList lExisting;
    Vyn6FormelSimple()->GlasFormeln()->FormelnamenToStrings(lExisting, true);
    QString lName;
    if (!InputUniqueText(300, FtText(I::vyn6Ft_113_NameEingeben), lName,
                         CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                         CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen), lExisting))
        return;
    TFrameFormelGlaspreisPB* lFrame = CreatePage(lName, NewGuidString());
    PageControl->setCurrentWidget(lFrame->parentWidget());
}

void TFrameFormelGlaspreisPBAuswahl::BtnFormelnameAendernClick()
{
    const QString lId = ActiveFormelId();
    if (lId.isEmpty() || SameFormelId(lId, StandardformelIdGlas()))
        return;
    TVyn6FormelSimpleMulKonst* lFormel = Vyn6FormelSimple()->GlasFormeln()->FormelFromId(lId);
    if (lFormel == nullptr)
        return;
    QString lName = lFormel->FormelName();
    if (!InputTextButtons(400, FtText(I::vyn6Ft_113_FormelnameAendern),
                          CommonText(TkvLanguageItems_Standard::kvLng_BtnOK), lName,
                          CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen))
        || lName == lFormel->FormelName())
        return;
    lFormel->SetFormelName(lName);
    PageControl->setTabText(PageControl->currentIndex(), lName);
    Load();
    DoFormelChange();
}

void TFrameFormelGlaspreisPBAuswahl::BtnFormelLoeschenClick()
{
    const QString lId = ActiveFormelId();
    if (lId.isEmpty() || SameFormelId(lId, StandardformelIdGlas()))
        return;
    if (AskYesNo(FtText(I::vyn6Ft_113_SollDieFormelWirklichGeloeschtWerden)) != kvMrYes)
        return;
    DeletePage(lId);
    ShowInfoBox(FtText(I::vyn6Ft_113_GlaeserDieDerGeloeschtenFormelZugewiesenWarenBefindenSichNunInDerStandardformel));
}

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

void TFrameFormelGlaspreisPBAuswahl::BtnPreiseAendernClick()
{
    int lChoice = 1;
    double lAmount = 0;
    if (!fPricePresets || !fPricePresets(lChoice, lAmount))
        return;
    TFrameFormelToolGlaspreis* lTable = ActivePriceTable();
    if (lChoice < 0 || lChoice > 4)
        throw EkvException(u"TFrameFormelGlaspreisPBAuswahl.BtnPreiseClick -> lAuswahlTyp = ungültiger Wert"_s);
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

void TFrameFormelGlaspreisPBAuswahl::PauschalErhoehen()
{
    double lProzent = 0;
    if (!InputNumber(300, FtText(I::vyn6Ft_113_AlleGlasformelnUmXProzentErhoehen), lProzent,
                     CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                     CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen), 3))
        return;
    if (!RaiseAllLensFormulas(*Vyn6FormelSimple(), lProzent))
        return;
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        if (auto* lFormel = qobject_cast<TFrameFormelGlaspreisPB*>(lFrame)) {
            lFormel->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
            lFormel->FrameFormelToolGlaspreis->CalcAndshowPreise();
        }
    DoFormelChange();
}

void TFrameFormelGlaspreisPBAuswahl::ChkRegisterMehrzeiligAnzeigenClick()
{
    // Ticked: every tab in as many rows as needed; else one scrolling row.
    PageControl->SetMultiRow(ChkRegisterMehrzeiligAnzeigen->isChecked());
    PageControl->tabBar()->setExpanding(false);
}

// ---------------------------------------------------------------------------
// Set-ups of the main frame

void TFrameFormelGlaspreisPBAuswahl::AllenGlaesernUvpZuweisen()
{
    bool lAdded = false;
    TFrameFormelGlaspreisPB* lFrame = MakePage(u"UVP"_s, LensUvpFormelId(), lAdded);
    AssignAllLensesToUvp(*Vyn6FormelSimple());
    lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    Load();
    DoFormelChange();
}

void TFrameFormelGlaspreisPBAuswahl::AlleGlaeserDerStandardformelUndImpVK1Zu1Zuweisen()
{
    AllLensesStandardImportedVk1To1(*Vyn6FormelSimple());
    if (TFrameFormelGlaspreisPB* lFrame = FormelGlaspreisPBFromFormelId(StandardformelIdGlas()))
        lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    Load();
    DoFormelChange();
}

void TFrameFormelGlaspreisPBAuswahl::SetLanguageValues()
{
    ChkRegisterMehrzeiligAnzeigen->setText(FtText(I::vyn6Ft_113_ChkRegisterMehrzeiligAnzeigen));
    for (TFrameFormeltoolGlaeserBase* lFrame : fListFrameFormelGlaspreisPB)
        lFrame->SetLanguageValues();
    auto Caption = [this](const QString& aName, const QString& aText) {
        if (QWidget* lTab = TabByName(aName))
            PageControl->setTabText(PageControl->indexOf(lTab), aText);
    };
    Caption(kTsAlleGlaeser, FtText(I::vyn6Ft_113_TsAlleGlaeser));
    Caption(kTsIndividuelleFormel, FtText(I::vyn6Ft_113_TsIndividuelleFormel1));
    Caption(u"Ts"_s + StandardformelIdGlas(), FtText(I::vyn6Ft_113_TsStandardformelGlas));
}

QList<int> TFrameFormelGlaspreisPBAuswahl::GetHeaderSize() const
{
    const TFrameFormelToolGlaspreis* lTable = ActivePriceTable();
    return lTable != nullptr ? lTable->GetHeaderSize() : QList<int>();
}

void TFrameFormelGlaspreisPBAuswahl::SetHeaderSize(const QList<int>& aSizes)
{
    if (TFrameFormelToolGlaspreis* lTable = ActivePriceTable()) {
        lTable->SetHeaderSize(aSizes);
        lTable->SetHeadersizeToAllForms(aSizes);
    }
}
