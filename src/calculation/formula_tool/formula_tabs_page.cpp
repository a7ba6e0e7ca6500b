#include "calculation/formula_tool/formula_tabs_page.h"

#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "calculation/formula_tool/lens_formula_logic.h"
#include "pricing/formel_simple_formulas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FormulaTabsPage::FormulaTabsPage(const FormulaTabsTexts& aTexts, QWidget* aParent)
    : TFrameFormeltoolBase(aParent), fTexts(aTexts)
{
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(u"PanelButtons"_s);
    fButtonRow = new QHBoxLayout(PanelButtons);
    fButtonRow->setContentsMargins(4, 4, 4, 4);
}

FormulaTabsPage::~FormulaTabsPage()
{
    // The frames go with their tabs; nothing may report to the owner meanwhile.
    FOnFormelChange = nullptr;
}

void FormulaTabsPage::DoFormelChange()
{
    if (FOnFormelChange)
        FOnFormelChange(this);
}

Tvyn6Dataobject* FormulaTabsPage::Vyn6Data() const
{
    if (fVyn6Data == nullptr)
        throw EkvException(fTexts.fNoData);
    return fVyn6Data;
}

TVyn6FormelSimple* FormulaTabsPage::Vyn6FormelSimple() const
{
    if (fVyn6FormelSimple == nullptr)
        throw EkvException(fTexts.fNoFormulas);
    return fVyn6FormelSimple;
}

// ---------------------------------------------------------------------------
// Controls and tabs

QPushButton* FormulaTabsPage::AddButton(const QString& aName, const QString& aCaption)
{
    auto* lButton = new QPushButton(aCaption, PanelButtons);
    if (!aName.isEmpty())
        lButton->setObjectName(aName);
    fButtonRow->addWidget(lButton);
    return lButton;
}

void FormulaTabsPage::FinishButtons()
{
    ChkRegisterMehrzeiligAnzeigen = new QCheckBox(u"Register mehrzeilig anzeigen"_s, PanelButtons);
    ChkRegisterMehrzeiligAnzeigen->setObjectName(u"ChkRegisterMehrzeiligAnzeigen"_s);
    ChkRegisterMehrzeiligAnzeigen->setChecked(true);
    fButtonRow->addWidget(ChkRegisterMehrzeiligAnzeigen);
    fButtonRow->addStretch(1);
    // Hidden for good: the pages have no way to it.
    BtnErklaerungZurKalkulation = new QPushButton(u"Erklärung zur Kalkulation"_s, PanelButtons);
    BtnErklaerungZurKalkulation->setObjectName(u"BtnErklaerungZurKalkulation"_s);
    BtnErklaerungZurKalkulation->hide();
    fButtonRow->addWidget(BtnErklaerungZurKalkulation);
    auto* lLayout = static_cast<QVBoxLayout*>(layout());
    lLayout->addWidget(PanelButtons);
    PageControl = new MultiRowTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    lLayout->addWidget(PageControl->TabRows());
    lLayout->addWidget(PageControl, 1);
    ChkRegisterMehrzeiligAnzeigenClick();
    connect(ChkRegisterMehrzeiligAnzeigen, &QCheckBox::clicked, this, [this] { ChkRegisterMehrzeiligAnzeigenClick(); });
}

QWidget* FormulaTabsPage::NewTabWidget(const QString& aName)
{
    auto* lTab = new QWidget();
    lTab->setObjectName(aName);
    auto* lLayout = new QVBoxLayout(lTab);
    lLayout->setContentsMargins(0, 0, 0, 0);
    return lTab;
}

QWidget* FormulaTabsPage::TabByName(const QString& aName) const
{
    for (int i = 0; i < PageControl->count(); ++i)
        if (PageControl->widget(i)->objectName().compare(aName, Qt::CaseInsensitive) == 0)
            return PageControl->widget(i);
    return nullptr;
}

void FormulaTabsPage::SetTabCaption(const QString& aName, const QString& aText)
{
    if (QWidget* lTab = TabByName(aName))
        PageControl->setTabText(PageControl->indexOf(lTab), aText);
}

void FormulaTabsPage::RemoveAllTabs()
{
    while (PageControl->count() > 0) {
        QWidget* lTab = PageControl->widget(PageControl->count() - 1);
        PageControl->removeTab(PageControl->count() - 1);
        delete lTab;
    }
}

void FormulaTabsPage::RemoveFormulaTabs(const QString& aFormelId)
{
    for (int i = PageControl->count() - 1; i >= 0; --i) {
        QWidget* lTab = PageControl->widget(i);
        if (lTab->objectName().compare(u"Ts"_s + aFormelId, Qt::CaseInsensitive) == 0) {
            PageControl->removeTab(i);
            delete lTab;
        }
    }
}

void FormulaTabsPage::MakePagesOfFormulas()
{
    TVyn6FormelSimpleMulKonstListeCustom* lFormeln = Formulas();
    for (int i = 0; i < lFormeln->Count(); ++i) {
        const TVyn6FormelSimpleMulKonst* lFormel = lFormeln->FormelFromIndex(i);
        MakeFormulaPage(lFormel->FormelName(), lFormel->FormelId());
    }
}

bool FormulaTabsPage::ActiveFormulaEditable() const
{
    const QString lId = ActiveFormelId();
    return !lId.isEmpty() && !SameFormelId(lId, StandardFormelId());
}

// ---------------------------------------------------------------------------
// Handlers

void FormulaTabsPage::BtnNeueFormelClick()
{
    TStringList lExisting;
    Formulas()->FormelnamenToStrings(lExisting, true);
    QString lName;
    if (!InputUniqueText(300, FtText(fTexts.fNewName), lName, CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                         CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen), lExisting))
        return;
    QWidget* lFrame = CreateFormulaPage(lName, NewGuidString());
    PageControl->setCurrentWidget(lFrame->parentWidget());
}

void FormulaTabsPage::BtnFormelnameAendernClick()
{
    if (!ActiveFormulaEditable())
        return;
    TVyn6FormelSimpleMulKonst* lFormel = Formulas()->FormelFromId(ActiveFormelId());
    if (lFormel == nullptr)
        return;
    QString lName = lFormel->FormelName();
    if (!InputTextButtons(400, FtText(fTexts.fRename), CommonText(TkvLanguageItems_Standard::kvLng_BtnOK), lName,
                          CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen))
        || lName == lFormel->FormelName())
        return;
    lFormel->SetFormelName(lName);
    PageControl->setTabText(PageControl->currentIndex(), lName);
    AfterRename();
    DoFormelChange();
}

void FormulaTabsPage::BtnFormelLoeschenClick()
{
    if (!ActiveFormulaEditable())
        return;
    const QString lId = ActiveFormelId();
    if (AskYesNo(FtText(fTexts.fConfirmDelete)) != kvMrYes)
        return;
    DeletePage(lId);
    ShowInfoBox(FtText(fTexts.fDeleted));
}

void FormulaTabsPage::PauschalErhoehen()
{
    double lProzent = 0;
    if (!InputNumber(300, FtText(fTexts.fRaiseAll), lProzent, CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                     CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen), 3))
        return;
    if (!RaiseAllFormulas(lProzent))
        return;
    DoFormelChange();
}

void FormulaTabsPage::ChkRegisterMehrzeiligAnzeigenClick()
{
    // Ticked: every tab in as many rows as needed; else one scrolling row.
    PageControl->SetMultiRow(ChkRegisterMehrzeiligAnzeigen->isChecked());
    PageControl->tabBar()->setExpanding(false);
}
