/*
 * Lays out what both formula pages share: a wrapping row of buttons above a multi-row tab widget
 * with one tab per formula, and runs the new, rename, delete and raise questions against the
 * page's formula list. The constructor makes only the empty button panel. A page adds its buttons
 * with AddButton and must then call FinishButtons once, which creates PageControl, so every tab
 * method needs FinishButtons to have run. The handlers ask through the dialog helpers, act through
 * the page's virtual hooks and report through DoFormelChange to the callback given to
 * SetOnFormelChange.
 */
#include "calculation/formula_tool/formula_tabs_page.h"

#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "calculation/formula_tool/lens_formula_logic.h"
#include "pricing/formel_simple_formulas.h"

#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The button row: the controls side by side at their own widths, going on
// in a further row where the room ends, so that a narrow page keeps every
// caption whole.
class FormulaButtonFlow : public QLayout {
public:
    // The layout becomes aParent's layout, so a panel gets its row just by making this on it.
    explicit FormulaButtonFlow(QWidget* aParent) : QLayout(aParent) {}
    ~FormulaButtonFlow() override
    {
        // The layout owns its items: takeAt(0) hands each one out until the list is empty, and the
        // nullptr it then returns ends the loop.
        while (QLayoutItem* lItem = takeAt(0))
            delete lItem;
    }

    void addItem(QLayoutItem* aItem) override { fItems.append(aItem); }
    int count() const override { return int(fItems.size()); }
    QLayoutItem* itemAt(int aIndex) const override { return fItems.value(aIndex); }
    QLayoutItem* takeAt(int aIndex) override
    {
        // An index out of range gives nullptr instead of failing, which is what stops the
        // destructor's loop.
        return aIndex >= 0 && aIndex < fItems.size() ? fItems.takeAt(aIndex) : nullptr;
    }
    // No direction: the row never asks for more room than its controls' hints.
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // The height follows the width: Arrange runs on a zero-height rect of that width without
    // placing anything, only to count the rows.
    int heightForWidth(int aWidth) const override { return Arrange(QRect(0, 0, aWidth, 0), false); }
    void setGeometry(const QRect& aRect) override
    {
        // The base call first keeps QLayout's stored geometry in step; then the controls are
        // placed for real.
        QLayout::setGeometry(aRect);
        Arrange(aRect, true);
    }
    QSize sizeHint() const override
    {
        // All in one row.
        const QMargins m = contentsMargins();
        int lWidth = 0;
        int lHeight = 0;
        for (const QLayoutItem* lItem : fItems)
            if (!lItem->isEmpty()) {
                // The gap goes only between visible controls, never before the first one.
                lWidth += (lWidth > 0 ? Gap() : 0) + lItem->sizeHint().width();
                lHeight = std::max(lHeight, lItem->sizeHint().height());
            }
        return QSize(lWidth + m.left() + m.right(), lHeight + m.top() + m.bottom());
    }
    QSize minimumSize() const override
    {
        // The widest control alone in its row.
        const QMargins m = contentsMargins();
        QSize lSize;
        for (const QLayoutItem* lItem : fItems)
            if (!lItem->isEmpty())
                lSize = lSize.expandedTo(lItem->sizeHint());
        return lSize + QSize(m.left() + m.right(), m.top() + m.bottom());
    }

private:
    int Gap() const
    {
        const int lSpacing = spacing();
        // A negative spacing means none was set; the parent's style then gives the horizontal
        // spacing, and without a parent it is 6 pixels.
        if (lSpacing >= 0)
            return lSpacing;
        const QWidget* lParent = parentWidget();
        return lParent != nullptr ? lParent->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, lParent)
                                  : 6;
    }

    // Places the controls (when aPlace) row by row in aRect, each in the
    // middle of its row's height; the height they take.
    int Arrange(const QRect& aRect, bool aPlace) const
    {
        const QMargins m = contentsMargins();
        const QRect lRoom = aRect.marginsRemoved(m);
        // Clamped to zero so a negative style metric cannot make the controls overlap.
        const int lGap = std::max(Gap(), 0);
        // Every row gets the height of the tallest visible control of all rows, not just of its
        // own row.
        int lRowHeight = 0;
        for (const QLayoutItem* lItem : fItems)
            if (!lItem->isEmpty())
                lRowHeight = std::max(lRowHeight, lItem->sizeHint().height());
        int x = lRoom.x();
        int y = lRoom.y();
        for (QLayoutItem* lItem : fItems) {
            if (lItem->isEmpty())
                continue;
            const QSize lHint = lItem->sizeHint();
            // Wraps only when the control would pass the right edge and is not already first in
            // its row; right()+1 is the edge because QRect::right() is x+width-1. Example: room
            // 200 wide, gap 6, controls 80, 80 and 60: they start at 0 and 86, x is then 172,
            // 172+60 passes 200, so the third starts a second row at y = row height + 6. A control
            // wider than the room still goes alone in its row.
            if (x > lRoom.x() && x + lHint.width() > lRoom.right() + 1) {
                x = lRoom.x();
                y += lRowHeight + lGap;
            }
            if (aPlace)
                lItem->setGeometry(QRect(QPoint(x, y + (lRowHeight - lHint.height()) / 2), lHint));
            x += lHint.width() + lGap;
        }
        // y started below the top margin, so this counts the top margin, every row and gap, and
        // the bottom margin; with no visible control it is just the two margins.
        return y + lRowHeight - aRect.y() + m.bottom();
    }

    // Freed by the destructor, not by Qt's parenting.
    QList<QLayoutItem*> fItems;
};

} // namespace

FormulaTabsPage::FormulaTabsPage(const FormulaTabsTexts& aTexts, QWidget* aParent)
    : TFrameFormeltoolBase(aParent), fTexts(aTexts)
{
    // The page's own layout; the button panel and the tabs are added to it only in FinishButtons,
    // so until then the page shows nothing.
    auto* lLayout = new QVBoxLayout(this);
    lLayout->setContentsMargins(0, 0, 0, 0);
    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(u"PanelButtons"_s);
    // Becomes PanelButtons' layout; AddButton puts the controls into it.
    fButtonRow = new FormulaButtonFlow(PanelButtons);
    fButtonRow->setContentsMargins(4, 4, 4, 4);
}

FormulaTabsPage::~FormulaTabsPage()
{
    // The frames go with their tabs; nothing may report to the owner meanwhile.
    FOnFormelChange = nullptr;
}

void FormulaTabsPage::DoFormelChange()
{
    // Without a callback a change goes nowhere, which is also what the destructor relies on.
    if (FOnFormelChange)
        FOnFormelChange(this);
}

Tvyn6Dataobject* FormulaTabsPage::Vyn6Data() const
{
    // Throws with the page's own text instead of returning nullptr, so callers may use the result
    // unchecked.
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
    // An empty name leaves Qt's default empty object name.
    if (!aName.isEmpty())
        lButton->setObjectName(aName);
    fButtonRow->addWidget(lButton);
    return lButton;
}

void FormulaTabsPage::FinishButtons()
{
    // Starts ticked, so the tabs open in several rows.
    ChkRegisterMehrzeiligAnzeigen = new QCheckBox(u"Register mehrzeilig anzeigen"_s, PanelButtons);
    ChkRegisterMehrzeiligAnzeigen->setObjectName(u"ChkRegisterMehrzeiligAnzeigen"_s);
    ChkRegisterMehrzeiligAnzeigen->setChecked(true);
    fButtonRow->addWidget(ChkRegisterMehrzeiligAnzeigen);
    // Hidden for good: the pages have no way to it.
    BtnErklaerungZurKalkulation = new QPushButton(u"Erklärung zur Kalkulation"_s, PanelButtons);
    BtnErklaerungZurKalkulation->setObjectName(u"BtnErklaerungZurKalkulation"_s);
    BtnErklaerungZurKalkulation->hide();
    fButtonRow->addWidget(BtnErklaerungZurKalkulation);
    // The layout made in the constructor; the cast holds because nothing here replaces it.
    auto* lLayout = static_cast<QVBoxLayout*>(layout());
    lLayout->addWidget(PanelButtons);
    // PageControl exists only from here on.
    PageControl = new MultiRowTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    // The tab rows are a separate widget above the tab widget; only the tab widget gets the
    // stretch.
    lLayout->addWidget(PageControl->TabRows());
    lLayout->addWidget(PageControl, 1);
    // Applies the initial tick state once, before the signal is connected.
    ChkRegisterMehrzeiligAnzeigenClick();
    connect(ChkRegisterMehrzeiligAnzeigen, &QCheckBox::clicked, this, [this] { ChkRegisterMehrzeiligAnzeigenClick(); });
}

QWidget* FormulaTabsPage::NewTabWidget(const QString& aName)
{
    // No parent: the tab is parented when it is added to PageControl.
    auto* lTab = new QWidget();
    lTab->setObjectName(aName);
    auto* lLayout = new QVBoxLayout(lTab);
    lLayout->setContentsMargins(0, 0, 0, 0);
    return lTab;
}

QWidget* FormulaTabsPage::TabByName(const QString& aName) const
{
    // Case-insensitive; the first matching tab wins.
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
        // Taken before removeTab, which only takes the tab out of the widget and leaves the
        // deleting to this loop.
        QWidget* lTab = PageControl->widget(PageControl->count() - 1);
        PageControl->removeTab(PageControl->count() - 1);
        delete lTab;
    }
}

void FormulaTabsPage::RemoveFormulaTabs(const QString& aFormelId)
{
    // Backwards, so removing a tab does not shift the ones still to be checked; every tab with the
    // name goes.
    for (int i = PageControl->count() - 1; i >= 0; --i) {
        QWidget* lTab = PageControl->widget(i);
        // Formula tabs are named "Ts" followed by the formula id.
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
        // List order gives tab order; MakeFormulaPage finds a tab already there instead of making
        // a second one.
        MakeFormulaPage(lFormel->FormelName(), lFormel->FormelId());
    }
}

bool FormulaTabsPage::ActiveFormulaEditable() const
{
    const QString lId = ActiveFormelId();
    // False on a tab without a formula and on the standard formula's tab.
    return !lId.isEmpty() && !SameFormelId(lId, StandardFormelId());
}

// ---------------------------------------------------------------------------
// Handlers

void FormulaTabsPage::BtnNeueFormelClick()
{
    TStringList lExisting;
    // The existing names are the ones the new name must differ from.
    Formulas()->FormelnamenToStrings(lExisting, true);
    QString lName;
    if (!InputUniqueText(300, FtText(fTexts.fNewName), lName, CommonText(TkvLanguageItems_Standard::kvLng_BtnOK),
                         CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen), lExisting))
        return;
    // A fresh id each time, so a new formula never shares an id with another.
    QWidget* lFrame = CreateFormulaPage(lName, NewGuidString());
    // The frame sits on its tab, so its parent is the tab to make current.
    PageControl->setCurrentWidget(lFrame->parentWidget());
}

void FormulaTabsPage::BtnFormelnameAendernClick()
{
    if (!ActiveFormulaEditable())
        return;
    // The id may name no formula of the list; then nothing happens.
    TVyn6FormelSimpleMulKonst* lFormel = Formulas()->FormelFromId(ActiveFormelId());
    if (lFormel == nullptr)
        return;
    QString lName = lFormel->FormelName();
    // Cancel or an unchanged name ends here without any report.
    if (!InputTextButtons(400, FtText(fTexts.fRename), CommonText(TkvLanguageItems_Standard::kvLng_BtnOK), lName,
                          CommonText(TkvLanguageItems_Standard::kvLng_BtnAbbrechen))
        || lName == lFormel->FormelName())
        return;
    lFormel->SetFormelName(lName);
    // The current tab is the renamed formula's tab, since its id came from that tab.
    PageControl->setTabText(PageControl->currentIndex(), lName);
    // The page's hook runs before the owner hears of the change.
    AfterRename();
    DoFormelChange();
}

void FormulaTabsPage::BtnFormelLoeschenClick()
{
    if (!ActiveFormulaEditable())
        return;
    // Read before the question, so the formula deleted is the one on the tab that was current when
    // asked.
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
    // When nothing changed, nothing is reported.
    if (!RaiseAllFormulas(lProzent))
        return;
    DoFormelChange();
}

void FormulaTabsPage::ChkRegisterMehrzeiligAnzeigenClick()
{
    // Ticked: every tab in as many rows as needed; else one scrolling row.
    PageControl->SetMultiRow(ChkRegisterMehrzeiligAnzeigen->isChecked());
    // Tabs keep the width of their text instead of stretching across the bar.
    PageControl->tabBar()->setExpanding(false);
}
