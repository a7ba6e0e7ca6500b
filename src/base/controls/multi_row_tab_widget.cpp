/*
 * Keeps a panel of checkable tool buttons, one per tab, in step with a QTabWidget so that its tabs
 * can wrap into several rows. A tab bar subclass reports each insert, removal and layout change,
 * and the widget merges these into one queued RebuildRows. RebuildRows trims or adds buttons,
 * copies each tab's text, tooltip, enabled and visible state, checks the current tab's button and
 * lays the panel out again. An exclusive button group maps a click back to setCurrentIndex through
 * the button id, which equals the tab index. The panel is parented to the tab widget's parent and
 * is deleted by the tab widget's destructor.
 */
#include "base/controls/multi_row_tab_widget.h"

#include <QButtonGroup>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Gap in pixels between buttons in a row and between rows.
constexpr int kSpacing = 2;

// Tells when the tabs change (added, removed, renamed, re-laid out).
class NotifyingTabBar : public QTabBar {
public:
    explicit NotifyingTabBar(QWidget* aParent, std::function<void()> aChanged)
        : QTabBar(aParent), fChanged(std::move(aChanged))
    {
    }

protected:
    // Each hook calls the base first, so the bar is already up to date when the callback runs.
    void tabInserted(int aIndex) override
    {
        QTabBar::tabInserted(aIndex);
        fChanged();
    }
    void tabRemoved(int aIndex) override
    {
        QTabBar::tabRemoved(aIndex);
        fChanged();
    }
    void tabLayoutChange() override
    {
        QTabBar::tabLayoutChange();
        fChanged();
    }

private:
    // Called synchronously from inside the bar's own changes, which is why the owner only queues
    // work from it.
    std::function<void()> fChanged;
};

// The buttons in rows: each row as many as fit the width.
class TabRowsPanel : public QWidget {
public:
    explicit TabRowsPanel(QWidget* aParent) : QWidget(aParent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Button i belongs to tab i. The buttons are children of the panel, and RebuildRows fills and
    // trims the list.
    QList<QToolButton*> Buttons;

    // Width is the widest visible button, so a layout that honours the hint leaves room for at
    // least one button per row. Height is whatever Arrange last fixed.
    QSize sizeHint() const override
    {
        int lWidth = 0;
        for (const QToolButton* b : Buttons)
            if (!b->isHidden())
                lWidth = std::max(lWidth, b->sizeHint().width());
        return QSize(lWidth, height());
    }
    // Minimum width 0 keeps the panel from widening the owner's layout; Place wraps and clips the
    // buttons instead.
    QSize minimumSizeHint() const override { return QSize(0, height()); }

    // Lays the buttons out in rows of the panel's width and takes the
    // height they need (the owner's layout follows).
    void Arrange()
    {
        const int lHeight = Place(width(), true);
        // setFixedHeight causes a resize and so another Arrange through resizeEvent; this guard
        // ends that loop once the height matches.
        if (lHeight != minimumHeight() || lHeight != maximumHeight())
            setFixedHeight(lHeight);
    }

    // Lays the buttons out in rows of aWidth (moves them when aMove); the
    // height the rows need.
    int Place(int aWidth, bool aMove) const
    {
        int x = 0;
        int y = 0;
        int lRowHeight = 0;
        for (QToolButton* b : Buttons) {
            if (b->isHidden())
                continue;
            const QSize s = b->sizeHint();
            // Wraps only when the button is not first in its row. Example: width 100, buttons 60
            // and 50: the first goes at x 0, x becomes 62, and 62+50 > 100 puts the second on a
            // new row.
            if (x > 0 && x + s.width() > aWidth) {
                x = 0;
                y += lRowHeight + kSpacing;
                lRowHeight = 0;
            }
            if (aMove)
                b->setGeometry(x, y, std::min(s.width(), std::max(aWidth, 1)), s.height());
            x += s.width() + kSpacing;
            lRowHeight = std::max(lRowHeight, s.height());
        }
        // Bottom of the last row; 0 when no button is visible.
        return y + lRowHeight;
    }

protected:
    void resizeEvent(QResizeEvent* aEvent) override
    {
        QWidget::resizeEvent(aEvent);
        Arrange();
    }
};

} // namespace

// The panel gets aParent as parent so the owner can put it into its own layout; it is not a child
// of the tab widget.
MultiRowTabWidget::MultiRowTabWidget(QWidget* aParent)
    : QTabWidget(aParent), fRows(new TabRowsPanel(aParent)), fGroup(new QButtonGroup(this))
{
    // The flag merges bursts of changes such as adding many tabs: only the first queues a rebuild,
    // and it runs on the next event-loop pass once count() has settled.
    setTabBar(new NotifyingTabBar(this, [this] {
        if (fRebuildQueued)
            return;
        fRebuildQueued = true;
        QTimer::singleShot(0, this, [this] { RebuildRows(); });
    }));
    fGroup->setExclusive(true);
    fRows->hide();
    // Keeps the checked button right when the page changes by code or by keyboard.
    connect(this, &QTabWidget::currentChanged, this, [this] { ShowCurrent(); });
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString& aName) { fRows->setObjectName(aName + QStringLiteral("TabRows")); });
    connect(fGroup, &QButtonGroup::idClicked, this, [this](int aIndex) {
        // Ids can outlast their tabs until the queued rebuild runs, so stale ids are ignored.
        if (aIndex >= 0 && aIndex < count())
            setCurrentIndex(aIndex);
    });
}

// fRows is a QPointer; if the owner has already deleted the panel, data() is null and the delete
// does nothing.
MultiRowTabWidget::~MultiRowTabWidget()
{
    // The rows live in the owner's layout; they go with the tab widget.
    delete fRows.data();
}

void MultiRowTabWidget::SetMultiRow(bool aValue)
{
    fMultiRow = aValue;
    tabBar()->setVisible(!aValue);
    // Shown with the tab widget unless that was hidden on purpose.
    const bool lHidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    fRows->setVisible(aValue && !lHidden);
    RebuildRows();
}

void MultiRowTabWidget::setVisible(bool aVisible)
{
    QTabWidget::setVisible(aVisible);
    // The panel may already be gone, so the guarded pointer is checked.
    if (fRows != nullptr)
        fRows->setVisible(aVisible && fMultiRow);
}

void MultiRowTabWidget::RebuildRows()
{
    // Cleared first, so tab changes made while rebuilding queue a fresh rebuild.
    fRebuildQueued = false;
    if (fRows.isNull())
        return;
    auto* lPanel = static_cast<TabRowsPanel*>(fRows.data());
    // Removing and adding only at the end keeps each button's id equal to its position and so to
    // its tab index.
    while (lPanel->Buttons.size() > count()) {
        QToolButton* b = lPanel->Buttons.takeLast();
        fGroup->removeButton(b);
        delete b;
    }
    while (lPanel->Buttons.size() < count()) {
        auto* b = new QToolButton(lPanel);
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setObjectName(QStringLiteral("TabButton%1").arg(lPanel->Buttons.size()));
        fGroup->addButton(b, int(lPanel->Buttons.size()));
        lPanel->Buttons.append(b);
    }
    for (int i = 0; i < count(); ++i) {
        QToolButton* b = lPanel->Buttons[i];
        b->setText(tabText(i));
        b->setToolTip(tabToolTip(i));
        b->setEnabled(isTabEnabled(i));
        b->setVisible(isTabVisible(i));
    }
    // Visibility changes above alter the wrapping, so Arrange comes last.
    ShowCurrent();
    lPanel->Arrange();
}

void MultiRowTabWidget::ShowCurrent()
{
    if (fRows.isNull())
        return;
    auto* lPanel = static_cast<TabRowsPanel*>(fRows.data());
    const int lCurrent = currentIndex();
    // currentIndex() is -1 with no tabs and may briefly exceed the button list.
    if (lCurrent >= 0 && lCurrent < lPanel->Buttons.size())
        lPanel->Buttons[lCurrent]->setChecked(true);
}
