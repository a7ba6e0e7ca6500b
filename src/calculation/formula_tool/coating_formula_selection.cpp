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

TFrameFormelBeschichtungspreisPBAuswahl::TFrameFormelBeschichtungspreisPBAuswahl(QWidget* aParent)
    : TFrameFormeltoolBase(aParent)
{
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    PanelButtons = new QWidget(this);
    auto* lButtons = new QHBoxLayout(PanelButtons);
    lButtons->setContentsMargins(4, 4, 4, 4);
    auto Button = [&](const QString& aName, const QString& aCaption) {
        auto* lButton = new QPushButton(aCaption, PanelButtons);
        lButton->setObjectName(aName);
        lButtons->addWidget(lButton);
        return lButton;
    };
    BtnNeueFormel = Button(u"BtnNeueFormel"_s, u"neue Formel"_s);
    BtnVerschieben = Button(u"BtnVerschieben"_s, u"verschieben"_s);
    BtnAlleMarkieren = Button(u"BtnAlleMarkieren"_s, u"alle markieren"_s);
    BtnMarkierungEntfernen = Button(u"BtnMarkierungEntfernen"_s, u"Markierung entf."_s);
    BtnFormelLoeschen = Button(u"BtnFormelLoeschen"_s, u"Formel löschen"_s);
    BtnPreise = Button(u"BtnPreise"_s, u"Preise"_s);
    BtnFormelnameAendern = Button(u"BtnFormelnameAendern"_s, u"Name ändern"_s);
    BtnPauschalErhoehen = Button(u"BtnPauschalErhoehen"_s, u"Pauschal erhöhen"_s);
    ChkRegisterMehrzeiligAnzeigen = new QCheckBox(u"Register mehrzeilig anzeigen"_s, PanelButtons);
    ChkRegisterMehrzeiligAnzeigen->setChecked(true);
    lButtons->addWidget(ChkRegisterMehrzeiligAnzeigen);
    lButtons->addStretch(1);
    // Hidden for good: the page has no way to it.
    BtnErklaerungZurKalkulation = Button(u"BtnErklaerungZurKalkulation"_s, u"Erklärung zur Kalkulation"_s);
    BtnErklaerungZurKalkulation->hide();
    lLayout->addWidget(PanelButtons);
    PageControl = new MultiRowTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    lLayout->addWidget(PageControl->TabRows());
    lLayout->addWidget(PageControl, 1);
    ChkRegisterMehrzeiligAnzeigenClick();

    connect(BtnNeueFormel, &QPushButton::clicked, this, [this] { BtnNeueFormelClick(); });
    connect(BtnVerschieben, &QPushButton::clicked, this, [this] { BtnVerschiebenClick(); });
    connect(BtnAlleMarkieren, &QPushButton::clicked, this, [this] { BtnAlleMarkierenClick(); });
    connect(BtnMarkierungEntfernen, &QPushButton::clicked, this, [this] { BtnMarkierungEntfernenClick(); });
    connect(BtnFormelLoeschen, &QPushButton::clicked, this, [this] { BtnFormelLoeschenClick(); });
    connect(BtnPreise, &QPushButton::clicked, this, [this] { BtnPreiseClick(); });
    connect(BtnFormelnameAendern, &QPushButton::clicked, this, [this] { BtnFormelnameAendernClick(); });
    connect(BtnPauschalErhoehen, &QPushButton::clicked, this, [this] { PauschalErhoehen(); });
    connect(ChkRegisterMehrzeiligAnzeigen, &QCheckBox::clicked, this, [this] { ChkRegisterMehrzeiligAnzeigenClick(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    PageControlChange();
}

TFrameFormelBeschichtungspreisPBAuswahl::~TFrameFormelBeschichtungspreisPBAuswahl()
{
    // The pages go with their tabs; nothing may report to the owner meanwhile.
    FOnFormelChange = nullptr;
}

void TFrameFormelBeschichtungspreisPBAuswahl::DoFormelChange()
{
    if (FOnFormelChange)
        FOnFormelChange(this);
}

// ---------------------------------------------------------------------------
// Properties

Tvyn6Dataobject* TFrameFormelBeschichtungspreisPBAuswahl::Vyn6Data() const
{
    if (fVyn6Data == nullptr)
        throw EkvException(u"TFrameFormelBeschichtungspreisPBAuswahl.GetVyn6Data: -> fGetVyn6Data = NIL"_s);
    return fVyn6Data;
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetVyn6Data(Tvyn6Dataobject* aValue)
{
    fVyn6Data = aValue;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB) {
        lFrame->SetVyn6Data(aValue);
        lFrame->FillOptionsList();
    }
}

TVyn6FormelSimple* TFrameFormelBeschichtungspreisPBAuswahl::Vyn6FormelSimple() const
{
    if (fVyn6FormelSimple == nullptr)
        throw EkvException(u"TFrameFormelBeschichtungspreisPBAuswahl.GetVyn6FormelSimple -> fVyn6FormelSimple = NIL"_s);
    return fVyn6FormelSimple;
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetVyn6FormelSimple(TVyn6FormelSimple* aValue)
{
    fVyn6FormelSimple = aValue;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->SetVyn6FormelSimple(aValue);
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetVoreinstellungPreiseEkGleich0Markieren(bool aValue)
{
    FVoreinstellungPreiseEkGleich0Markieren = aValue;
    if (aValue)
        for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
            lFrame->ChkEK0PreiseAnzeigen->setChecked(true);
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetSbAktionVisible(bool aValue)
{
    fSbAktionVisible = aValue;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->SetSbAktionVisible(aValue);
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetEKSplitVisible(bool aValue)
{
    fEKSplitVisible = aValue;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->SetEKSplitVisible(aValue);
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetBasispreisVisible(bool aValue)
{
    fBasispreisVisible = aValue;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->SetBasispreisVisible(aValue);
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetUvpVisible(bool aValue)
{
    fUvpVisible = aValue;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->SetUvpVisible(aValue);
}

bool TFrameFormelBeschichtungspreisPBAuswahl::BtnPauschalErhoehenVisible() const
{
    return !BtnPauschalErhoehen->isHidden();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetBtnPauschalErhoehenVisible(bool aValue)
{
    BtnPauschalErhoehen->setVisible(aValue);
}

QString TFrameFormelBeschichtungspreisPBAuswahl::ListOptionsIniHeaderData() const
{
    return fListFrameFormelBeschichtungspreisPB.isEmpty()
               ? QString()
               : fListFrameFormelBeschichtungspreisPB.first()->ListBeschichtungIniHeaderData();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetListOptionsIniHeaderData(const QString& aValue)
{
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->SetListBeschichtungIniHeaderData(aValue);
}

int TFrameFormelBeschichtungspreisPBAuswahl::ListOptionsWidth() const
{
    return fListFrameFormelBeschichtungspreisPB.isEmpty()
               ? 50
               : fListFrameFormelBeschichtungspreisPB.first()->ListBeschichtungWidth();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetListOptionsWidth(int aValue)
{
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->SetListBeschichtungWidth(aValue);
}

// ---------------------------------------------------------------------------
// Pages

void TFrameFormelBeschichtungspreisPBAuswahl::CreatePages()
{
    DeletePages();
    TVyn6FormelSimpleMulKonstBeschListe* lFormeln = Vyn6FormelSimple()->BeschichtungsFormeln();
    for (int i = 0; i < lFormeln->Count(); ++i) {
        const TVyn6FormelSimpleMulKonst* lFormel = lFormeln->FormelFromIndex(i);
        bool lAdded = false;
        MakePage(lFormel->FormelName(), lFormel->FormelId(), lAdded);
    }
    SetLanguageValues();
}

void TFrameFormelBeschichtungspreisPBAuswahl::DeletePages()
{
    fListFrameFormelBeschichtungspreisPB.clear();
    fTsStandardformelBeschichtung = nullptr;
    while (PageControl->count() > 0) {
        QWidget* lTab = PageControl->widget(PageControl->count() - 1);
        PageControl->removeTab(PageControl->count() - 1);
        delete lTab;
    }
    PageControlChange();
}

TFrameFormelBeschichtungspreisPB*
TFrameFormelBeschichtungspreisPBAuswahl::FormelBeschichtungspreisPBFromFormelId(const QString& aFormelId) const
{
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        if (SameFormelId(lFrame->FormelId(), aFormelId))
            return lFrame;
    return nullptr;
}

TFrameFormelBeschichtungspreisPB* TFrameFormelBeschichtungspreisPBAuswahl::CreatePage(const QString& aPageName,
                                                                                     const QString& aGuid)
{
    bool lAdded = false;
    TFrameFormelBeschichtungspreisPB* lFrame = MakePage(aPageName, aGuid, lAdded);
    if (lAdded)
        DoFormelChange();
    return lFrame;
}

TFrameFormelBeschichtungspreisPB* TFrameFormelBeschichtungspreisPBAuswahl::MakePage(const QString& aPageName,
                                                                                   const QString& aGuid, bool& aAdded)
{
    const QList<int> lHeaderSizes = GetHeaderSize();
    const QString lId = aGuid.isEmpty() ? NewGuidString() : aGuid;
    TFrameFormelBeschichtungspreisPB* lFrame = FormelBeschichtungspreisPBFromFormelId(lId);
    if (lFrame == nullptr) {
        auto* lTab = new QWidget();
        lTab->setObjectName(u"Ts"_s + lId);
        auto* lTabLayout = new QVBoxLayout(lTab);
        lTabLayout->setContentsMargins(0, 0, 0, 0);
        if (SameFormelId(lId, StandardformelIdBeschichtung()))
            fTsStandardformelBeschichtung = lTab;
        lFrame = new TFrameFormelBeschichtungspreisPB(lTab);
        lFrame->setObjectName(u"FrameBeschPreis"_s + lId);
        lTabLayout->addWidget(lFrame);
        lFrame->SetLoadAll([this](QObject*) { LoadAllClick(); });
        lFrame->SetNumEditChangeP([](QObject*) {});
        lFrame->SetVyn6FormelSimple(fVyn6FormelSimple);
        lFrame->SetVyn6Data(fVyn6Data);
        lFrame->SetOnFormelChange([this](QObject*) { DoFormelChange(); });
        if (!lHeaderSizes.isEmpty())
            lFrame->SetHeaderSize(lHeaderSizes);
        const int lCount = Vyn6FormelSimple()->BeschichtungsFormeln()->Count();
        FindOrAddCoatingFormula(*Vyn6FormelSimple(), lId, aPageName);
        aAdded = Vyn6FormelSimple()->BeschichtungsFormeln()->Count() != lCount;
        lFrame->SetFormelId(lId);
        fListFrameFormelBeschichtungspreisPB.append(lFrame);
        lFrame->SetEKSplitVisible(fEKSplitVisible);
        lFrame->SetSbAktionVisible(fSbAktionVisible);
        lFrame->SetBasispreisVisible(fBasispreisVisible);
        lFrame->SetUvpVisible(fUvpVisible);
        if (FVoreinstellungPreiseEkGleich0Markieren)
            lFrame->ChkEK0PreiseAnzeigen->setChecked(true);
        PageControl->addTab(lTab, aPageName);
        lFrame->FillOptionsList();
    }
    lFrame->FrameMulKonstSchieber->SetVyn6FormelSimpleMulKonst(lFrame->Vyn6FormelSimpleMulKonst());
    lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    PageControlChange();
    return lFrame;
}

TFrameFormelBeschichtungspreisPB* TFrameFormelBeschichtungspreisPBAuswahl::ActiveFrame() const
{
    QWidget* lTab = PageControl->currentWidget();
    if (lTab == nullptr)
        return nullptr;
    const QList<TFrameFormelBeschichtungspreisPB*> lFrames =
        lTab->findChildren<TFrameFormelBeschichtungspreisPB*>(Qt::FindDirectChildrenOnly);
    return lFrames.isEmpty() ? nullptr : lFrames.last();
}

QString TFrameFormelBeschichtungspreisPBAuswahl::ActiveFormelId() const
{
    const TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame();
    return lFrame != nullptr ? lFrame->FormelId() : QString();
}

void TFrameFormelBeschichtungspreisPBAuswahl::Load()
{
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->FillOptionsList();
}

void TFrameFormelBeschichtungspreisPBAuswahl::LoadAllClick()
{
    Load();
}

void TFrameFormelBeschichtungspreisPBAuswahl::DeletePage(const QString& aFormelId)
{
    TFrameFormelBeschichtungspreisPB* lFrame = FormelBeschichtungspreisPBFromFormelId(aFormelId);
    if (lFrame == nullptr || SameFormelId(aFormelId, StandardformelIdBeschichtung()))
        return;
    DeleteCoatingFormula(*Vyn6FormelSimple(), aFormelId);
    fListFrameFormelBeschichtungspreisPB.removeAll(lFrame);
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

void TFrameFormelBeschichtungspreisPBAuswahl::PageControlChange()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString lId = ActiveFormelId();
    const bool lEditable = !lId.isEmpty() && !SameFormelId(lId, StandardformelIdBeschichtung());
    BtnFormelLoeschen->setEnabled(lEditable);
    BtnFormelnameAendern->setEnabled(lEditable);
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------
// Buttons

void TFrameFormelBeschichtungspreisPBAuswahl::BtnNeueFormelClick()
{
    TStringList lExisting;
    Vyn6FormelSimple()->BeschichtungsFormeln()->FormelnamenToStrings(lExisting, true);
    QString lName;
    if (!InputUniqueText(300, FtText(I::vyn6Ft_125_NameEingeben), lName,
                         CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                         CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen), lExisting))
        return;
    TFrameFormelBeschichtungspreisPB* lFrame = CreatePage(lName, NewGuidString());
    PageControl->setCurrentWidget(lFrame->parentWidget());
}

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

void TFrameFormelBeschichtungspreisPBAuswahl::BtnFormelLoeschenClick()
{
    const QString lId = ActiveFormelId();
    if (lId.isEmpty() || SameFormelId(lId, StandardformelIdBeschichtung()))
        return;
    if (AskYesNo(FtText(I::vyn6Ft_125_SollDieFormelWirklichGeloeschtWerden)) != kvMrYes)
        return;
    DeletePage(lId);
    ShowInfoBox(FtText(I::vyn6Ft_125_ZuschlaegeDieDerGeloeschtenFormelZugewiesenWarenBefindenSichNunInDerStandardformel));
}

void TFrameFormelBeschichtungspreisPBAuswahl::BtnPreiseClick()
{
    TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame();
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
        lFrame->BeginUpdate();
        lFrame->AlleMarkiertenPreiseSindFixPreise();
        lFrame->AlleMarkiertenPreiseZuweisen(lAmount);
        lFrame->EndUpdate();
        break;
    default:
        break;
    }
}

void TFrameFormelBeschichtungspreisPBAuswahl::BtnFormelnameAendernClick()
{
    const QString lId = ActiveFormelId();
    if (lId.isEmpty() || SameFormelId(lId, StandardformelIdBeschichtung()))
        return;
    TVyn6FormelSimpleMulKonst* lFormel = Vyn6FormelSimple()->BeschichtungsFormeln()->FormelFromId(lId);
    if (lFormel == nullptr)
        return;
    QString lName = lFormel->FormelName();
    if (!InputTextButtons(400, FtText(I::vyn6Ft_125_FormelnameAendern),
                          CommonText(TkvLanguageItems_Standard::kvLng_BtnOK), lName,
                          CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen))
        || lName == lFormel->FormelName())
        return;
    lFormel->SetFormelName(lName);
    PageControl->setTabText(PageControl->currentIndex(), lName);
    DoFormelChange();
}

void TFrameFormelBeschichtungspreisPBAuswahl::PauschalErhoehen()
{
    double lProzent = 0;
    if (!InputNumber(300, FtText(I::vyn6Ft_125_AlleBeschichtungsformelnUmXProzentErhoehen), lProzent,
                     CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                     CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen), 3))
        return;
    if (!RaiseAllCoatingFormulas(*Vyn6FormelSimple(), lProzent))
        return;
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB) {
        lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
        lFrame->FillOptionsList();
    }
    DoFormelChange();
}

void TFrameFormelBeschichtungspreisPBAuswahl::ChkRegisterMehrzeiligAnzeigenClick()
{
    // Ticked: every tab in as many rows as needed; else one scrolling row.
    PageControl->SetMultiRow(ChkRegisterMehrzeiligAnzeigen->isChecked());
    PageControl->tabBar()->setExpanding(false);
}

// ---------------------------------------------------------------------------
// Set-ups of the main frame

void TFrameFormelBeschichtungspreisPBAuswahl::AlleBeschichtungenUvpZuweisen()
{
    bool lAdded = false;
    TFrameFormelBeschichtungspreisPB* lFrame = MakePage(u"UVP"_s, CoatingUvpFormelId(), lAdded);
    AssignAllCoatingsToUvp(*Vyn6FormelSimple());
    lFrame->FrameMulKonstSchieber->LoadFromVyn6FormelSimpleMulKonst();
    Load();
    DoFormelChange();
}

void TFrameFormelBeschichtungspreisPBAuswahl::AlleBeschichtungenDerStandardformelUndImpVK1Zu1Zuweisen()
{
    AllCoatingsStandardImportedVk1To1(*Vyn6FormelSimple());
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
    for (TFrameFormelBeschichtungspreisPB* lFrame : fListFrameFormelBeschichtungspreisPB)
        lFrame->SetLanguageValues();
    if (fTsStandardformelBeschichtung != nullptr) {
        const int lIndex = PageControl->indexOf(fTsStandardformelBeschichtung);
        if (lIndex >= 0)
            PageControl->setTabText(lIndex, FtText(I::vyn6Ft_113_TsStandardformelBeschichtung));
    }
}

QList<int> TFrameFormelBeschichtungspreisPBAuswahl::GetHeaderSize() const
{
    const TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame();
    return lFrame != nullptr ? lFrame->GetHeaderSize() : QList<int>();
}

void TFrameFormelBeschichtungspreisPBAuswahl::SetHeaderSize(const QList<int>& aSizes)
{
    if (TFrameFormelBeschichtungspreisPB* lFrame = ActiveFrame()) {
        lFrame->SetHeaderSize(aSizes);
        lFrame->SetHeadersizeToAllForms(aSizes);
    }
}
