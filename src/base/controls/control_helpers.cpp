/*
 * Implements the helpers declared in control_helpers.h. List boxes, combo boxes and radio groups
 * are handled through file-local routines: case-insensitive text search, plus reading and setting
 * the current index, with ItemIndexOf also deciding which control kinds are supported.
 * PushItemindex and PopItemindex share one process-wide stack of saved indices. The alignment and
 * fitting routines compare EdgeRect bounds taken from each widget's geometry relative to its
 * parent. Every error goes through Raise, which throws Exception with a message naming the
 * routine.
 */
#include "base/controls/control_helpers.h"

#include "base/controls/radio_group.h"
#include "base/exceptions.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace {

// Key keeps the raw address so an entry can still be matched by identity. Control turns null once
// the widget is destroyed, and PopItemindex then passes over that entry.
struct ItemIndexEntry {
    int Index;
    QPointer<QWidget> Control;
    const QWidget* Key;
};

// A function-local static, built on first use and shared by every Push/Pop call for all controls;
// entries lie in push order.
std::vector<ItemIndexEntry>& ItemIndexStack()
{
    static std::vector<ItemIndexEntry> lStack;
    return lStack;
}

// Marked noreturn so callers can use it inside a condition and need no value or return after it.
[[noreturn]] void Raise(const QString& aMessage)
{
    throw Exception(aMessage);
}

// The index of the first item equal to the text ignoring case, or -1.
int FindComboText(const QComboBox* aComboBox, const QString& aText)
{
    for (int i = 0; i < aComboBox->count(); ++i)
        if (aComboBox->itemText(i).compare(aText, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int FindListText(const QListWidget* aListBox, const QString& aText)
{
    for (int i = 0; i < aListBox->count(); ++i)
        if (aListBox->item(i)->text().compare(aText, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Any index outside 0..count-1, -1 included, leaves no row current and none selected; with 3
// items, index 3 clears. ClearAndSelect leaves only that row selected, even in a multi-selection
// list.
void SetListBoxIndex(QListWidget* aListBox, int aIndex)
{
    if (aIndex < 0 || aIndex >= aListBox->count()) {
        aListBox->clearSelection();
        aListBox->setCurrentRow(-1);
        return;
    }
    aListBox->setCurrentRow(aIndex, QItemSelectionModel::ClearAndSelect);
}

// Current index and item count of a list box, combo box or radio group;
// false for other controls.
bool ItemIndexOf(QWidget* aControl, int& aIndex, int& aCount)
{
    // The casts are tried in this order; a control matching none gives false, and callers treat
    // that as unsupported.
    if (auto* lList = qobject_cast<QListWidget*>(aControl)) {
        aIndex = lList->currentRow();
        aCount = lList->count();
    } else if (auto* lCombo = qobject_cast<QComboBox*>(aControl)) {
        aIndex = lCombo->currentIndex();
        aCount = lCombo->count();
    } else if (auto* lGroup = qobject_cast<RadioGroup*>(aControl)) {
        aIndex = lGroup->ItemIndex();
        aCount = lGroup->Count();
    } else {
        return false;
    }
    return true;
}

// Unsupported controls are ignored here; PopItemindex only calls this after ItemIndexOf has
// accepted the control.
void SetItemIndexOf(QWidget* aControl, int aIndex)
{
    if (auto* lList = qobject_cast<QListWidget*>(aControl))
        SetListBoxIndex(lList, aIndex);
    else if (auto* lCombo = qobject_cast<QComboBox*>(aControl))
        lCombo->setCurrentIndex(aIndex);
    else if (auto* lGroup = qobject_cast<RadioGroup*>(aControl))
        lGroup->SetItemIndex(aIndex);
}

// geometry() is relative to the parent, so these bounds compare only between siblings, which
// BoundsFromControls checks.
EdgeRect BoundsOf(const QWidget* aControl)
{
    return EdgeRect::FromQRect(aControl->geometry());
}

} // namespace

void SelectComboBoxText(const QString& aText, QComboBox* aComboBox, bool aAdd)
{
    // When the text is not found and aAdd is false, the index stays -1, so a drop-down shows no
    // item; an editable box still receives the text below.
    int lIndex = FindComboText(aComboBox, aText);
    if (lIndex < 0 && aAdd) {
        aComboBox->addItem(aText);
        lIndex = aComboBox->count() - 1;
    }
    aComboBox->setCurrentIndex(lIndex);
    if (aComboBox->isEditable())
        aComboBox->setEditText(aText);
}

QString GetComboBoxText(const QComboBox* aComboBox)
{
    if (aComboBox->isEditable())
        return aComboBox->currentText();
    const int lIndex = aComboBox->currentIndex();
    // currentIndex is -1 when nothing is chosen, and that gives an empty string.
    return lIndex >= 0 && lIndex < aComboBox->count() ? aComboBox->itemText(lIndex) : QString();
}

void SetItemindex(QComboBox* aComboBox, int aIndex)
{
    if (aComboBox->count() == 0)
        return;
    // With 4 items, index 9 becomes 3 and index -2 becomes 0.
    aComboBox->setCurrentIndex(std::clamp(aIndex, 0, aComboBox->count() - 1));
}

void SelectListBoxText(const QString& aText, QListWidget* aListBox, bool aAdd)
{
    int lIndex = FindListText(aListBox, aText);
    if (lIndex < 0 && aAdd) {
        aListBox->addItem(aText);
        lIndex = aListBox->count() - 1;
    }
    SetListBoxIndex(aListBox, lIndex);
}

QString GetListBoxText(const QListWidget* aListBox)
{
    const QListWidgetItem* lItem = aListBox->currentItem();
    // After clearSelection the current item can remain without being selected, so it only counts
    // when isSelected.
    return lItem != nullptr && lItem->isSelected() ? lItem->text() : QString();
}

void SelectAllListBoxItems(QListWidget* aListBox, bool aSelect)
{
    // Only multi-selection modes are affected; single and no-selection lists, and empty ones, are
    // left unchanged.
    if (aListBox->count() == 0 || aListBox->selectionMode() == QAbstractItemView::SingleSelection
        || aListBox->selectionMode() == QAbstractItemView::NoSelection)
        return;
    if (aSelect)
        aListBox->selectAll();
    else
        aListBox->clearSelection();
}

void GetListBoxSelectedItems(const QListWidget* aListBox, TStringList& aList)
{
    aList.Clear();
    for (int i = 0; i < aListBox->count(); ++i)
        if (aListBox->item(i)->isSelected())
            aList.Add(aListBox->item(i)->text());
}

void PushItemindex(QWidget* aControl)
{
    int lIndex = -1;
    int lCount = 0;
    // Here ItemIndexOf serves as the support check and supplies the index; the count is not used.
    if (aControl == nullptr || !ItemIndexOf(aControl, lIndex, lCount))
        Raise(QStringLiteral("PushItemindex -> Komponente nicht unterstützt"));
    ItemIndexStack().push_back(ItemIndexEntry{lIndex, aControl, aControl});
}

void PopItemindex(QWidget* aControl)
{
    int lIndex = -1;
    int lCount = 0;
    if (aControl == nullptr || !ItemIndexOf(aControl, lIndex, lCount))
        Raise(QStringLiteral("PopItemindex -> Komponente nicht unterstützt"));
    auto& lStack = ItemIndexStack();
    // Searching from the back restores the newest entry of this control first. After pushing index
    // 2 and then 5, the first pop restores 5 and the second restores 2.
    for (auto lIt = lStack.rbegin(); lIt != lStack.rend(); ++lIt) {
        if (lIt->Key != aControl || lIt->Control.isNull())
            continue;
        const int lSaved = lIt->Index;
        // std::next(lIt).base() is the forward iterator to the same element the reverse iterator
        // points at.
        lStack.erase(std::next(lIt).base());
        // The entry is removed either way, but the index is only restored when it still fits. If
        // the list shrank from 6 items to 3, a saved 4 is dropped and the current index is left as
        // it is; a saved -1 restores no selection.
        if (lSaved == -1 || lSaved < lCount)
            SetItemIndexOf(aControl, lSaved);
        return;
    }
    Raise(QStringLiteral("PopItemindex -> Komponente nicht auf dem Stack"));
}

void SetEnabledToControls(bool aEnabled, const QList<QObject*>& aControls)
{
    for (QObject* lObject : aControls) {
        // qobject_cast of a null pointer yields null, so a null element reaches Raise here,
        // whereas SetVisibleToControls skips it.
        if (auto* lWidget = qobject_cast<QWidget*>(lObject))
            lWidget->setEnabled(aEnabled);
        else if (auto* lAction = qobject_cast<QAction*>(lObject))
            lAction->setEnabled(aEnabled);
        else
            Raise(QStringLiteral("SetEnabledToControls -> Komponente nicht unterstützt"));
    }
}

void SetVisibleToControls(bool aVisible, const QList<QObject*>& aControls)
{
    for (QObject* lObject : aControls) {
        if (lObject == nullptr)
            continue;
        if (auto* lWidget = qobject_cast<QWidget*>(lObject))
            lWidget->setVisible(aVisible);
        else if (auto* lAction = qobject_cast<QAction*>(lObject))
            lAction->setVisible(aVisible);
        else
            Raise(QStringLiteral("SetVisibleToControls -> Komponente nicht unterstützt: ")
                  + QLatin1String(lObject->metaObject()->className()));
    }
}

QList<QWidget*> VisibleControlsOf(const QList<QWidget*>& aControls)
{
    QList<QWidget*> lVisible;
    for (QWidget* lControl : aControls)
        if (lControl != nullptr && !lControl->isHidden())
            lVisible.append(lControl);
    return lVisible;
}

void BoundsFromControls(const QList<QWidget*>& aControls, EdgeRect& aRect)
{
    // The result starts empty, so no visible controls leaves it empty. Each visible control's
    // parent is compared with the first visible one's.
    aRect = EdgeRect{};
    const QList<QWidget*> lVisible = VisibleControlsOf(aControls);
    for (QWidget* lControl : lVisible) {
        if (lControl->parentWidget() != lVisible.first()->parentWidget())
            Raise(QStringLiteral("BoundsFromControls -> Controls besitzen nicht den gleichen parent"));
        aRect = UnionRect(aRect, BoundsOf(lControl));
    }
}

void kvAlignControls(const QList<QWidget*>& aControls, int aGap, int aMode, EdgeRect& aRect,
                     int aRightMargin)
{
    // Modes 4 to 7 and anything outside 0..12 are refused before any control moves.
    const bool lSupported = (aMode >= 0 && aMode <= 3) || (aMode >= 8 && aMode <= 12);
    if (!lSupported)
        Raise(QStringLiteral("kvAlignControls -> Verwendete Ausrichtung wird noch nicht unterstützt"));
    const QList<QWidget*> lVisible = VisibleControlsOf(aControls);
    aRect = EdgeRect{};
    if (lVisible.isEmpty())
        return;
    QWidget* lFirst = lVisible.first();
    // A non-empty visible list implies aControls is non-empty, so first() is valid. A null first
    // element gives no anchor, and the first visible control stays where it is.
    if (lFirst != aControls.first() && aControls.first() != nullptr)
        lFirst->move(aControls.first()->pos());
    // Example: parent width 500, margin 10, control width 80 gives x = 410, with y kept.
    if (aMode == 12 && aRightMargin >= 0 && lFirst->parentWidget() != nullptr)
        lFirst->move(lFirst->parentWidget()->width() - aRightMargin - lFirst->width(), lFirst->y());

    for (qsizetype i = 1; i < lVisible.size(); ++i) {
        // The previous control's bounds are read after it was moved, so each placement builds on
        // the one before.
        const EdgeRect lPrev = BoundsOf(lVisible[i - 1]);
        QWidget* lControl = lVisible[i];
        const int w = lControl->width();
        const int h = lControl->height();
        int lLeft = lControl->x();
        int lTop = lControl->y();
        switch (aMode) {
        case 0:
            lTop = lPrev.Bottom + aGap;
            lLeft = lPrev.Left;
            break;
        case 1:
            lTop = lPrev.Bottom + aGap;
            lLeft = lPrev.Right - w;
            break;
        case 2:
            lTop = lPrev.Bottom + aGap;
            // Previous Left 10 and width 100 with w 40 gives 10 + (100 - 40) / 2 = 40.
            lLeft = lPrev.Left + (lPrev.Width() - w) / 2;
            break;
        case 3:
            lTop = lPrev.Bottom + aGap;
            break;
        case 8:
            lTop = lPrev.Top;
            lLeft = lPrev.Right + aGap;
            break;
        case 9: {
            lTop = lPrev.Bottom - h;
            const auto* lLabel = qobject_cast<const QLabel*>(lVisible[i - 1]);
            // An empty label before the control takes no horizontal room: the control starts at
            // the label's left instead of after it.
            lLeft = lLabel != nullptr && lLabel->text().isEmpty() ? lPrev.Left : lPrev.Right + aGap;
            break;
        }
        case 10:
            lTop = lPrev.Top + (lPrev.Height() - h) / 2;
            lLeft = lPrev.Right + aGap;
            break;
        case 11:
            lLeft = lPrev.Right + aGap;
            break;
        case 12:
            lTop = lPrev.Top;
            lLeft = lPrev.Left - aGap - w;
            break;
        }
        lControl->move(lLeft, lTop);
    }
    BoundsFromControls(lVisible, aRect);
}

EdgeRect ChildrenMaxRect(QWidget* aPanel)
{
    if (aPanel == nullptr)
        Raise(QStringLiteral("ChildrenMaxRect -> aControl = nil"));
    int lRight = 0;
    int lBottom = 0;
    // Only direct children count; top-level windows and hidden widgets are skipped, so a panel
    // without such children yields width and height 0.
    for (QObject* lChild : aPanel->children()) {
        auto* lWidget = qobject_cast<QWidget*>(lChild);
        if (lWidget == nullptr || lWidget->isWindow() || lWidget->isHidden())
            continue;
        const EdgeRect lBounds = BoundsOf(lWidget);
        lRight = std::max(lRight, lBounds.Right);
        lBottom = std::max(lBottom, lBounds.Bottom);
    }
    // The children's right and bottom edges are in the panel's own coordinates and become its
    // extent from its left and top.
    return EdgeRect::FromBounds(aPanel->x(), aPanel->y(), lRight, lBottom);
}

bool FitPanelToChildren(QWidget* aPanel, int aExtraWidth, int aExtraHeight)
{
    const EdgeRect lRect = ChildrenMaxRect(aPanel);
    const QRect lNew(lRect.Left, lRect.Top, lRect.Width() + aExtraWidth,
                     lRect.Height() + aExtraHeight);
    // Comparing first avoids a needless setGeometry and tells the caller whether anything changed.
    if (lNew == aPanel->geometry())
        return false;
    aPanel->setGeometry(lNew);
    return true;
}

void SetParentColorAndBackground(QWidget* aControl)
{
    if (aControl == nullptr || aControl->parentWidget() == nullptr)
        return;
    // An empty palette resolves every role from the parent again.
    aControl->setPalette(QPalette());
    aControl->setAutoFillBackground(false);
}

void SetParentColorsAndBackgrounds(const QList<QWidget*>& aControls)
{
    for (QWidget* lControl : aControls)
        SetParentColorAndBackground(lControl);
}

void HideAllTabs(QTabWidget* aPageControl)
{
    // The focus policy is cleared on both the widget and its tab bar so neither can be reached by
    // keyboard.
    aPageControl->setFocusPolicy(Qt::NoFocus);
    aPageControl->tabBar()->setFocusPolicy(Qt::NoFocus);
    aPageControl->tabBar()->hide();
}

void HideTabsIfOnlyOne(QTabWidget* aPageControl)
{
    // A bar already hidden is left alone; with zero or several visible tabs the headers stay.
    if (aPageControl->tabBar()->isHidden())
        return;
    int lVisible = 0;
    for (int i = 0; i < aPageControl->count(); ++i)
        if (aPageControl->isTabVisible(i))
            ++lVisible;
    if (lVisible == 1)
        HideAllTabs(aPageControl);
}

void SetHeaderWidths(QHeaderView* aHeader, const QList<int>& aWidths)
{
    // logicalIndex maps each visual position to its section, so widths follow the columns as the
    // user ordered them. GetHeaderWidths reads them the same way, so its result can be passed back
    // here.
    const int lCount = std::min(aHeader->count(), int(aWidths.size()));
    for (int i = 0; i < lCount; ++i)
        aHeader->resizeSection(aHeader->logicalIndex(i), aWidths[i]);
}

QList<int> GetHeaderWidths(const QHeaderView* aHeader)
{
    QList<int> lWidths;
    for (int i = 0; i < aHeader->count(); ++i)
        lWidths.append(aHeader->sectionSize(aHeader->logicalIndex(i)));
    return lWidths;
}
