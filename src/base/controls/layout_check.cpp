/*
 * Inspects a built widget tree for layout faults and reports each as a LayoutFault of kind
 * caption, cut, scrolled, outside, spread or screen, naming the widget by a slash-separated path.
 * CheckLayout gathers the root and its shown descendants once, then runs the per-kind checks from
 * the anonymous namespace on each widget. Those checks only read widget geometry, font metrics,
 * style metrics and model data, and they append to one shared fault list. LayoutFaultTexts turns
 * the faults into text. LayoutFaultTextsAllPages also switches through every enabled, visible page
 * of the tab widgets, nested ones too, rechecking the whole root each time and restoring each tab
 * widget's page afterwards, with pending events processed around every switch so the checks see
 * laid-out geometry.
 */
#include "base/controls/layout_check.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

// Pixels of rounding the check forgives.
constexpr int kSlack = 1;

// The root counts as shown when it is visible, or when it was never explicitly hidden, so a window
// that has not been shown yet can still be checked. Any other widget must be visible relative to
// the root and have a non-zero width and height.
bool Shown(const QWidget* aWidget, const QWidget* aRoot)
{
    if (aWidget == aRoot)
        return aRoot->isVisible() || !aRoot->isHidden();
    return aWidget->isVisibleTo(aRoot) && aWidget->width() > 0 && aWidget->height() > 0;
}

// Walks from the widget up to aRoot, or to the top-level widget when aRoot is not an ancestor,
// keeping object names and skipping unnamed ancestors. Only the widget itself falls back to its
// class name. Example: an unnamed QLineEdit in an unnamed frame inside a root named "prefs" yields
// "prefs/QLineEdit".
QString PathOf(const QWidget* aWidget, const QWidget* aRoot)
{
    QStringList lParts;
    for (const QWidget* w = aWidget; w != nullptr; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            lParts.prepend(w->objectName());
        else if (w == aWidget)
            lParts.prepend(QString::fromLatin1(w->metaObject()->className()));
        if (w == aRoot)
            break;
    }
    return lParts.join(QLatin1Char('/'));
}

// The rectangle of a widget in aRoot's coordinates.
QRect RectIn(const QWidget* aWidget, const QWidget* aRoot)
{
    if (aWidget == aRoot)
        return aRoot->rect();
    // mapTo expects aRoot to be an ancestor of aWidget, which is why CheckCaption tests IsAncestor
    // before measuring a caption.
    return QRect(aWidget->mapTo(aRoot, QPoint(0, 0)), aWidget->size());
}

// Also true when aWidget is aRoot itself, since the walk starts at aWidget.
bool IsAncestor(const QWidget* aRoot, const QWidget* aWidget)
{
    for (const QWidget* w = aWidget; w != nullptr; w = w->parentWidget())
        if (w == aRoot)
            return true;
    return false;
}

// Internal parts of compound widgets (the line edit of a spin box, the
// scroll buttons of a tab bar, ...) are the compound widget's business.
bool IsInternalPart(const QWidget* aWidget)
{
    // Starts at the parent, so the compound widget itself is not an internal part. The walk stops
    // after the first window ancestor, so compound widgets outside the widget's own window do not
    // count.
    for (const QWidget* p = aWidget->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)
            || qobject_cast<const QTabBar*>(p) || qobject_cast<const QHeaderView*>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// Line edits, spin boxes and combo boxes are the controls whose caption placement is checked.
// Their own inner parts, such as a spin box's line edit, are excluded so each compound control is
// judged once.
bool IsValueWidget(const QWidget* aWidget)
{
    if (IsInternalPart(aWidget))
        return false;
    return qobject_cast<const QLineEdit*>(aWidget) != nullptr
           || qobject_cast<const QAbstractSpinBox*>(aWidget) != nullptr
           || qobject_cast<const QComboBox*>(aWidget) != nullptr;
}

// A text without its mnemonic marks ("&Datei" -> "Datei", "&&" -> "&").
QString WithoutMnemonic(const QString& aText)
{
    QString lResult;
    lResult.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        // A '&' followed by any character drops the '&' and keeps the next character verbatim,
        // which turns "&&" into one '&'. A lone trailing '&' is dropped by the second test.
        // Example: "Save &as" gives "Save as", and "A&&B" gives "A&B".
        if (aText[i] == QLatin1Char('&') && i + 1 < aText.size()) {
            ++i;
            lResult += aText[i];
            continue;
        }
        if (aText[i] != QLatin1Char('&'))
            lResult += aText[i];
    }
    return lResult;
}

// The width the lines of a plain text need.
int PlainTextWidth(const QFontMetrics& aMetrics, const QString& aText)
{
    int lWidth = 0;
    QString lText = aText;
    // Carriage returns are removed so "\r\n" line ends split like "\n". The result is the advance
    // of the widest line, and 0 for an empty text.
    lText.remove(QLatin1Char('\r'));
    for (const QString& lLine : lText.split(QLatin1Char('\n')))
        lWidth = std::max(lWidth, aMetrics.horizontalAdvance(lLine));
    return lWidth;
}

// --- captions ---------------------------------------------------------------

// The layout that holds aItem (a widget or a layout) directly, and its index.
QLayout* HolderOf(QLayout* aLayout, const QObject* aItem, int& aIndex)
{
    // Searches depth-first through nested layouts. aIndex is the position inside the returned
    // holder, not inside aLayout. When nothing holds aItem, the result is nullptr and aIndex is
    // left untouched.
    for (int i = 0; i < aLayout->count(); ++i) {
        QLayoutItem* lItem = aLayout->itemAt(i);
        if (lItem == nullptr)
            continue;
        if (lItem->widget() == aItem || lItem->layout() == aItem) {
            aIndex = i;
            return aLayout;
        }
        if (QLayout* lSub = lItem->layout())
            if (QLayout* lFound = HolderOf(lSub, aItem, aIndex))
                return lFound;
    }
    return nullptr;
}

// Accepts only a QLabel item that is shown relative to aRoot and has non-empty text, so empty or
// hidden labels never count as captions.
const QLabel* ShownLabel(QLayoutItem* aItem, const QWidget* aRoot)
{
    if (aItem == nullptr)
        return nullptr;
    auto* lLabel = qobject_cast<const QLabel*>(aItem->widget());
    return lLabel != nullptr && Shown(lLabel, aRoot) && !lLabel->text().isEmpty() ? lLabel : nullptr;
}

// The caption a layout gives aItem (held at aIndex of aLayout), climbing to
// the enclosing layouts while none is found.
const QLabel* LayoutCaption(QLayout* aLayout, int aIndex, const QWidget* aRoot)
{
    // Each pass looks for a caption in one layout, by layout kind. When none is found, it moves to
    // the parent layout, with aIndex set to the index of the item holding the current layout.
    for (QLayout* l = aLayout; l != nullptr;) {
        // lSelf only serves to stop climbing when aIndex names no item of this layout.
        QLayoutItem* lSelf = l->itemAt(aIndex);
        if (auto* f = qobject_cast<QFormLayout*>(l)) {
            int lRow = -1;
            QFormLayout::ItemRole lRole = QFormLayout::FieldRole;
            // A form row gives a caption only to its field: the label in the label role of the
            // same row. Items in the label or spanning role get none at this level.
            f->getItemPosition(aIndex, &lRow, &lRole);
            if (lRow >= 0 && lRole == QFormLayout::FieldRole)
                if (const QLabel* c = ShownLabel(f->itemAt(lRow, QFormLayout::LabelRole), aRoot))
                    return c;
        } else if (auto* g = qobject_cast<QGridLayout*>(l)) {
            int r = 0, c = 0, rs = 0, cs = 0;
            g->getItemPosition(aIndex, &r, &c, &rs, &cs);
            const QLabel* lBest = nullptr;
            int lBestColumn = -1;
            for (int i = 0; i < g->count(); ++i) {
                int r2 = 0, c2 = 0, rs2 = 0, cs2 = 0;
                g->getItemPosition(i, &r2, &c2, &rs2, &cs2);
                // The caption is the nearest label on the same row that spans one row and ends at
                // or before the item's column. Example: for a value in column 3, labels in columns
                // 0 and 2 both qualify, and column 2 wins because a label at or left of the best
                // column so far is skipped. A label at column 2 spanning 2 columns ends at 4 > 3
                // and is ignored.
                if (i == aIndex || r2 != r || rs2 != 1 || c2 + cs2 > c || c2 <= lBestColumn)
                    continue;
                if (const QLabel* lLabel = ShownLabel(g->itemAt(i), aRoot)) {
                    lBest = lLabel;
                    lBestColumn = c2;
                }
            }
            if (lBest != nullptr)
                return lBest;
        } else if (auto* b = qobject_cast<QBoxLayout*>(l)) {
            // Only horizontal box layouts give captions, namely the nearest shown label among the
            // earlier items. For RightToLeft those earlier items are the ones drawn to the right.
            const bool lRow = b->direction() == QBoxLayout::LeftToRight
                              || b->direction() == QBoxLayout::RightToLeft;
            if (lRow)
                for (int i = aIndex - 1; i >= 0; --i)
                    if (const QLabel* lLabel = ShownLabel(b->itemAt(i), aRoot))
                        return lLabel;
        }
        // Climb: the item that holds this layout in its parent layout.
        auto* lParent = qobject_cast<QLayout*>(l->parent());
        // A layout installed on a widget has that widget, not a layout, as its parent, so the
        // climb ends at the top layout of the widget holding the value.
        if (lParent == nullptr || lSelf == nullptr)
            break;
        int lIndex = -1;
        if (HolderOf(lParent, l, lIndex) != lParent)
            break;
        l = lParent;
        aIndex = lIndex;
    }
    return nullptr;
}

// First looks for a shown label whose buddy is the value, across all labels gathered for the root.
// Only then does it ask the layout of the value's direct parent widget. A value with no parent
// layout, or one placed outside any layout, gets no caption.
const QLabel* CaptionOf(const QWidget* aValue, const QWidget* aRoot, const QList<const QLabel*>& aLabels)
{
    for (const QLabel* l : aLabels)
        if (l->buddy() == aValue && Shown(l, aRoot))
            return l;
    QWidget* lParent = aValue->parentWidget();
    if (lParent == nullptr || lParent->layout() == nullptr)
        return nullptr;
    int lIndex = -1;
    QLayout* lHolder = HolderOf(lParent->layout(), aValue, lIndex);
    return lHolder == nullptr ? nullptr : LayoutCaption(lHolder, lIndex, aRoot);
}

void CheckCaption(const QWidget* aValue, const QWidget* aRoot, const QList<const QLabel*>& aLabels,
                  QList<LayoutFault>& aFaults)
{
    const QLabel* lCaption = CaptionOf(aValue, aRoot, aLabels);
    // A caption found by buddy may lie outside aRoot. RectIn needs aRoot as an ancestor, so such
    // captions are not judged.
    if (lCaption == nullptr || !IsAncestor(aRoot, lCaption))
        return;
    const QRect v = RectIn(aValue, aRoot);
    const QRect c = RectIn(lCaption, aRoot);
    // Rows match when the vertical centre of either rectangle lies within the other's span.
    // Example: a caption at y 10..29 has centre 19, which lies inside a value at y 8..31. With the
    // caption's right edge at 99 and the value's left edge at 98, 99 <= 99 counts as left, so the
    // caption passes.
    const bool lSameRow = (c.center().y() >= v.top() && c.center().y() <= v.bottom())
                          || (v.center().y() >= c.top() && v.center().y() <= c.bottom());
    const bool lLeft = c.right() <= v.left() + kSlack;
    if (lSameRow && lLeft)
        return;
    aFaults.append({QStringLiteral("caption"), PathOf(aValue, aRoot),
                    QStringLiteral("its caption \"%1\" is %2")
                        .arg(lCaption->text().simplified(),
                             !lSameRow ? QStringLiteral("not on its row") : QStringLiteral("not left of it"))});
}

// --- cut texts --------------------------------------------------------------

void CheckLabel(const QLabel* aLabel, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    const QString lText = aLabel->text();
    if (lText.isEmpty())
        return;
    // The room is the contents rectangle shrunk by the label's margin on all four sides.
    const QRect lRoom = aLabel->contentsRect().adjusted(aLabel->margin(), aLabel->margin(), -aLabel->margin(),
                                                        -aLabel->margin());
    // A word-wrapped label breaks its lines to fit its width, so only its height is judged:
    // heightForWidth at the current width against the actual height. The function then returns
    // before the width checks.
    if (aLabel->wordWrap()) {
        const int lNeeded = aLabel->heightForWidth(aLabel->width());
        if (lNeeded > aLabel->height() + kSlack)
            aFaults.append({QStringLiteral("cut"), PathOf(aLabel, aRoot),
                            QStringLiteral("\"%1\" needs %2 px of height, has %3")
                                .arg(lText.simplified().left(60))
                                .arg(lNeeded)
                                .arg(aLabel->height())});
        return;
    }
    int lNeeded = 0;
    // AutoText counts as rich when Qt::mightBeRichText says so, the same guess QLabel makes for
    // rendering.
    const bool lRich = aLabel->textFormat() == Qt::RichText
                       || (aLabel->textFormat() == Qt::AutoText && Qt::mightBeRichText(lText));
    if (lRich) {
        // Rich text is laid out in a scratch document with the label's font and no document
        // margin. Its ideal width is rounded up to whole pixels.
        QTextDocument lDocument;
        lDocument.setDefaultFont(aLabel->font());
        lDocument.setDocumentMargin(0);
        lDocument.setHtml(lText);
        lNeeded = int(std::ceil(lDocument.idealWidth()));
    } else {
        // Mnemonic marks are removed only when the label has a buddy, since only then does QLabel
        // treat '&' as a mnemonic.
        lNeeded = PlainTextWidth(aLabel->fontMetrics(),
                                 aLabel->buddy() != nullptr ? WithoutMnemonic(lText) : lText);
    }
    // A negative indent is replaced as QLabel derives its effective indent: half the width of 'x'
    // when the label has a frame, else 0.
    int lIndent = aLabel->indent();
    if (lIndent < 0)
        lIndent = aLabel->frameWidth() > 0 ? aLabel->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const int lHave = lRoom.width() - lIndent;
    // Example: a text needing 120 px in a 118 px room with no indent gives 120 > 119, so "needs
    // 120 px, has 118" is reported.
    if (lNeeded > lHave + kSlack)
        aFaults.append({QStringLiteral("cut"), PathOf(aLabel, aRoot),
                        QStringLiteral("\"%1\" needs %2 px, has %3")
                            .arg(lRich ? QStringLiteral("(rich text)") : lText.simplified().left(60))
                            .arg(lNeeded)
                            .arg(lHave)});
}

// Measures the text without mnemonic marks but hands the style the raw text. For push buttons,
// check boxes and radio buttons, the room comes from the style's contents sub-element, so frames,
// padding and indicators are excluded. Other buttons, such as tool buttons, use the plain contents
// rectangle.
void CheckButton(const QAbstractButton* aButton, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    const QString lText = WithoutMnemonic(aButton->text());
    if (lText.isEmpty())
        return;
    QStyleOptionButton lOption;
    lOption.initFrom(aButton);
    lOption.text = aButton->text();
    lOption.icon = aButton->icon();
    lOption.iconSize = aButton->iconSize();
    QRect lRoom = aButton->contentsRect();
    if (qobject_cast<const QPushButton*>(aButton)) {
        const auto* p = static_cast<const QPushButton*>(aButton);
        if (p->isFlat())
            lOption.features |= QStyleOptionButton::Flat;
        // The flat and default features are set as the button has them, since the style may size
        // the contents rectangle by them.
        if (p->autoDefault() || p->isDefault())
            lOption.features |= QStyleOptionButton::AutoDefaultButton;
        lRoom = aButton->style()->subElementRect(QStyle::SE_PushButtonContents, &lOption, aButton);
    } else if (qobject_cast<const QCheckBox*>(aButton)) {
        lRoom = aButton->style()->subElementRect(QStyle::SE_CheckBoxContents, &lOption, aButton);
    } else if (qobject_cast<const QRadioButton*>(aButton)) {
        lRoom = aButton->style()->subElementRect(QStyle::SE_RadioButtonContents, &lOption, aButton);
    }
    int lNeeded = PlainTextWidth(aButton->fontMetrics(), lText);
    // An icon beside the text adds its width plus 4 px of spacing. Check boxes and radio buttons
    // are left out of this allowance.
    if (!aButton->icon().isNull() && !qobject_cast<const QCheckBox*>(aButton)
        && !qobject_cast<const QRadioButton*>(aButton))
        lNeeded += aButton->iconSize().width() + 4;
    if (lNeeded > lRoom.width() + kSlack)
        aFaults.append({QStringLiteral("cut"), PathOf(aButton, aRoot),
                        QStringLiteral("\"%1\" needs %2 px, has %3").arg(lText).arg(lNeeded).arg(lRoom.width())});
}

void CheckGroupBox(const QGroupBox* aBox, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    const QString lText = WithoutMnemonic(aBox->title());
    if (lText.isEmpty())
        return;
    // The title may use the group box's whole width, and a checkable box adds a fixed 20 px.
    // Example: a 150 px title in a checkable box 165 px wide needs 170 > 166 and is reported.
    const int lNeeded = aBox->fontMetrics().horizontalAdvance(lText) + (aBox->isCheckable() ? 20 : 0);
    if (lNeeded > aBox->width() + kSlack)
        aFaults.append({QStringLiteral("cut"), PathOf(aBox, aRoot),
                        QStringLiteral("title \"%1\" needs %2 px, has %3").arg(lText).arg(lNeeded).arg(aBox->width())});
}

void CheckTabBar(const QTabBar* aBar, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    // A tab needs its text width plus half of the style's horizontal tab padding. A tab that is
    // wide enough but whose right edge passes the bar's width is reported separately, and only
    // when the bar has no scroll buttons. Each tab yields at most one fault.
    const int lSpace = aBar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, aBar);
    for (int i = 0; i < aBar->count(); ++i) {
        if (!aBar->isTabVisible(i))
            continue;
        const QString lText = WithoutMnemonic(aBar->tabText(i));
        const QRect lRect = aBar->tabRect(i);
        const int lNeeded = aBar->fontMetrics().horizontalAdvance(lText) + lSpace / 2;
        if (lRect.width() + kSlack < lNeeded)
            aFaults.append({QStringLiteral("cut"), PathOf(aBar, aRoot),
                            QStringLiteral("tab \"%1\" needs %2 px, has %3").arg(lText).arg(lNeeded).arg(lRect.width())});
        else if (!aBar->usesScrollButtons() && lRect.right() > aBar->width() + kSlack)
            aFaults.append({QStringLiteral("cut"), PathOf(aBar, aRoot),
                            QStringLiteral("tab \"%1\" lies beyond the tab bar").arg(lText)});
    }
}

void CheckHeader(const QHeaderView* aHeader, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    const QAbstractItemModel* lModel = aHeader->model();
    // Only horizontal headers with a model are checked; vertical headers never are.
    if (lModel == nullptr || aHeader->orientation() != Qt::Horizontal)
        return;
    const int lMargin = aHeader->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, aHeader);
    // The loop runs over logical indexes. Hidden or zero-size sections are skipped, and so are
    // sections with no display text.
    for (int lLogical = 0; lLogical < aHeader->count(); ++lLogical) {
        if (aHeader->isSectionHidden(lLogical) || aHeader->sectionSize(lLogical) <= 0)
            continue;
        const QString lText = lModel->headerData(lLogical, Qt::Horizontal, Qt::DisplayRole).toString();
        if (lText.isEmpty())
            continue;
        QFont lFont = aHeader->font();
        const QVariant lModelFont = lModel->headerData(lLogical, Qt::Horizontal, Qt::FontRole);
        // A font from the model's FontRole replaces the header's own font for this section.
        if (lModelFont.canConvert<QFont>())
            lFont = lModelFont.value<QFont>();
        // The text needs the header margin on both sides, and only the section showing the sort
        // indicator also needs the style's mark size. Example: 80 px of text, a 4 px margin and a
        // 12 px mark need 96 px, so a 94 px section is reported.
        int lNeeded = PlainTextWidth(QFontMetrics(lFont), lText) + 2 * lMargin;
        if (aHeader->isSortIndicatorShown() && aHeader->sortIndicatorSection() == lLogical)
            lNeeded += aHeader->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, aHeader);
        const int lHave = aHeader->sectionSize(lLogical);
        if (lNeeded > lHave + kSlack)
            aFaults.append({QStringLiteral("cut"), PathOf(aHeader, aRoot),
                            QStringLiteral("column title \"%1\" needs %2 px, has %3").arg(lText).arg(lNeeded).arg(lHave)});
    }
}

// A view's items at their column's width (a table's or tree's) or at the
// width of the list: the first rows (kItemRows) are measured through the
// item's delegate, as the view sizes a column to its contents.
constexpr int kItemRows = 5000;

// Holds, for one column, how many items are cut, plus the needed width and text of the widest one
// for the report.
struct CutItemTally {
    int Count = 0;
    int Needed = 0;
    QString Text;
};

// Builds the option that item delegates receive for size hints. It carries the viewport's state,
// the view's font and metrics, the view's icon size (or else the style's small icon size), and the
// view's elide mode.
QStyleOptionViewItem CheckedItemOption(const QAbstractItemView* aView)
{
    QStyleOptionViewItem lOption;
    lOption.initFrom(aView->viewport());
    lOption.font = aView->font();
    lOption.fontMetrics = QFontMetrics(lOption.font);
    const int lIcon = aView->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, aView);
    lOption.decorationSize = aView->iconSize().isValid() ? aView->iconSize() : QSize(lIcon, lIcon);
    lOption.textElideMode = aView->textElideMode();
    lOption.showDecorationSelected = aView->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, aView);
    return lOption;
}

// Walks the rows under aParent and counts each item of column aColumn whose delegate size hint,
// plus indent and 1 px for a table grid, exceeds aHave by more than kSlack. aRows is shared across
// the whole recursion, so at most kItemRows rows are visited per column. Hidden rows are skipped
// but still count toward that limit.
void MeasureItemTexts(const QAbstractItemView* aView, const QModelIndex& aParent, int aColumn, int aIndent, int aHave,
                  const QStyleOptionViewItem& aOption, CutItemTally& aCut, int& aRows)
{
    const QAbstractItemModel* lModel = aView->model();
    const auto* lTree = qobject_cast<const QTreeView*>(aView);
    const auto* lTable = qobject_cast<const QTableView*>(aView);
    const int lGrid = lTable != nullptr && lTable->showGrid() ? 1 : 0;
    for (int r = 0; r < lModel->rowCount(aParent) && aRows < kItemRows; ++r, ++aRows) {
        if (lTree != nullptr && lTree->isRowHidden(r, aParent))
            continue;
        if (lTable != nullptr && lTable->isRowHidden(r))
            continue;
        const QModelIndex lIndex = lModel->index(r, aColumn, aParent);
        const QString lText = lIndex.data(Qt::DisplayRole).toString();
        if (!lText.isEmpty()) {
            const QAbstractItemDelegate* lDelegate = aView->itemDelegateForIndex(lIndex);
            const int lNeeded = (lDelegate != nullptr ? lDelegate->sizeHint(aOption, lIndex).width() : 0) + lGrid + aIndent;
            if (lNeeded > aHave + kSlack) {
                // Keeps the first cut item and replaces it only with a strictly wider one, so on
                // equal widths the earliest row is reported.
                if (aCut.Count == 0 || lNeeded > aCut.Needed) {
                    aCut.Needed = lNeeded;
                    aCut.Text = lText;
                }
                ++aCut.Count;
            }
        }
        // The rows of an expanded tree item, one step further in.
        const QModelIndex lFirst = lModel->index(r, 0, aParent);
        if (lTree != nullptr && lTree->isExpanded(lFirst))
            MeasureItemTexts(aView, lFirst, aColumn, aColumn == lTree->treePosition() ? aIndent + lTree->indentation() : aIndent,
                         aHave, aOption, aCut, aRows);
    }
}

QString CheckedColumnTitle(const QAbstractItemModel* aModel, int aColumn)
{
    return aModel->headerData(aColumn, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Tables and trees yield their horizontal header. Any other view gets nullptr, which
// CheckItemTexts and CheckColumnsInView use to skip it.
const QHeaderView* CheckedColumnHeader(const QAbstractItemView* aView)
{
    if (const auto* t = qobject_cast<const QTableView*>(aView))
        return t->horizontalHeader();
    if (const auto* t = qobject_cast<const QTreeView*>(aView))
        return t->header();
    return nullptr;
}

// The texts of a list's items, or of a table's or tree's columns, that are
// wider than the part of their cell the view shows before the user scrolls
// sideways (a column that starts beyond the view is left to the
// "scrolled" check).
void CheckItemTexts(const QAbstractItemView* aView, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    const QAbstractItemModel* lModel = aView->model();
    if (lModel == nullptr)
        return;
    const auto* lTree = qobject_cast<const QTreeView*>(aView);
    const auto* lList = qobject_cast<const QListView*>(aView);
    const QHeaderView* lHeader = CheckedColumnHeader(aView);
    // Lists that wrap or show icons lay their items out in a grid of their own.
    if (lList != nullptr && (lList->viewMode() != QListView::ListMode || lList->isWrapping()))
        return;
    // A view with no header that is not a list has no column to measure against.
    if (lHeader == nullptr && lList == nullptr)
        return;
    const QStyleOptionViewItem lOption = CheckedItemOption(aView);
    // A list is measured once, on its model column, against the whole viewport width. A table or
    // tree is measured once per header section.
    const int lRoom = aView->viewport()->width();
    const int lColumns = lList != nullptr ? 1 : lHeader->count();
    for (int i = 0; i < lColumns; ++i) {
        int c = lList != nullptr ? lList->modelColumn() : i;
        int lHave = lRoom;
        int lIndent = 0;
        if (lHeader != nullptr) {
            if (lHeader->isSectionHidden(c) || lHeader->sectionSize(c) <= 0)
                continue;
            const int lStart = lHeader->sectionPosition(c);
            if (lStart >= lRoom)
                continue;
            // Only the part of the section inside the viewport counts. Example: a 400 px viewport
            // and a 200 px section starting at 300 leave 100 px; a section starting at 400 or
            // beyond is skipped.
            lHave = std::min(lHeader->sectionSize(c), lRoom - lStart);
            // The tree column's top-level items are indented one step only when the root is
            // decorated.
            if (lTree != nullptr && c == lTree->treePosition() && lTree->rootIsDecorated())
                lIndent = lTree->indentation();
        }
        CutItemTally lCut;
        int lRows = 0;
        MeasureItemTexts(aView, aView->rootIndex(), c, lIndent, lHave, lOption, lCut, lRows);
        if (lCut.Count > 0) {
            const QString lWhere = lList != nullptr ? QStringLiteral("an item")
                                                    : QStringLiteral("column \"%1\"").arg(CheckedColumnTitle(lModel, c));
            aFaults.append({QStringLiteral("cut"), PathOf(aView, aRoot),
                            QStringLiteral("%1: \"%2\" needs %3 px, has %4 (%5 item(s) cut)")
                                .arg(lWhere, lCut.Text.simplified().left(60))
                                .arg(lCut.Needed)
                                .arg(lHave)
                                .arg(lCut.Count)});
        }
    }
}

// --- scrolled out of view ---------------------------------------------------

// Whether the items of a column take input (editable or holding a widget).
bool ColumnTakesInput(const QAbstractItemView* aView, int aColumn)
{
    // Looks only at the first kItemRows top-level rows under the root index. A column takes input
    // when any of them holds an index widget, or is editable while the view has some edit trigger.
    const QAbstractItemModel* lModel = aView->model();
    const bool lEdits = aView->editTriggers() != QAbstractItemView::NoEditTriggers;
    const int lRows = std::min(lModel->rowCount(aView->rootIndex()), kItemRows);
    for (int r = 0; r < lRows; ++r) {
        const QModelIndex lIndex = lModel->index(r, aColumn, aView->rootIndex());
        if (aView->indexWidget(lIndex) != nullptr || (lEdits && (lModel->flags(lIndex) & Qt::ItemIsEditable)))
            return true;
    }
    return false;
}

// A column of a table or tree whose items take input and that reaches
// beyond the view before the user scrolls sideways.
void CheckColumnsInView(const QAbstractItemView* aView, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    const QHeaderView* lHeader = CheckedColumnHeader(aView);
    if (lHeader == nullptr || aView->model() == nullptr)
        return;
    const int lRoom = aView->viewport()->width();
    for (int lLogical = 0; lLogical < lHeader->count(); ++lLogical) {
        if (lHeader->isSectionHidden(lLogical) || lHeader->sectionSize(lLogical) <= 0)
            continue;
        // A column's right edge is its position plus its size. Example: a 150 px section at 300
        // reaches 450, which in a 400 px viewport is reported if its items take input.
        const int lRight = lHeader->sectionPosition(lLogical) + lHeader->sectionSize(lLogical);
        if (lRight > lRoom + kSlack && ColumnTakesInput(aView, lLogical))
            aFaults.append({QStringLiteral("scrolled"), PathOf(aView, aRoot),
                            QStringLiteral("column \"%1\" reaches to %2 px, the view shows %3 px")
                                .arg(CheckedColumnTitle(aView->model(), lLogical))
                                .arg(lRight)
                                .arg(lRoom)});
    }
}

// Any widget that is not a label and accepts focus in some way counts as a control.
bool IsNamedControl(const QWidget* aWidget)
{
    return qobject_cast<const QLabel*>(aWidget) == nullptr && aWidget->focusPolicy() != Qt::NoFocus;
}

// The controls of a scroll area's content that reach beyond its view before
// the user scrolls sideways.
void CheckScrollAreaWidth(const QScrollArea* aArea, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    // Only content wider than the viewport is examined. Each shown control inside it that is not
    // an inner part is then tested by mapping its right edge into content coordinates, which
    // ignores the current horizontal scroll position. The fault counts all such controls and names
    // the first one found.
    const QWidget* lContent = aArea->widget();
    if (lContent == nullptr || !Shown(lContent, aRoot))
        return;
    const int lRoom = aArea->viewport()->width();
    if (lContent->width() <= lRoom + kSlack)
        return;
    QStringList lBeyond;
    for (const QWidget* w : lContent->findChildren<QWidget*>()) {
        if (!Shown(w, aRoot) || IsInternalPart(w) || !IsNamedControl(w))
            continue;
        if (w->mapTo(lContent, QPoint(w->width(), 0)).x() > lRoom + kSlack)
            lBeyond.append(PathOf(w, aRoot));
    }
    if (!lBeyond.isEmpty())
        aFaults.append({QStringLiteral("scrolled"), PathOf(aArea, aRoot),
                        QStringLiteral("its content is %1 px wide, the view shows %2 px; %3 control(s) reach "
                                       "beyond it, the first \"%4\"")
                            .arg(lContent->width())
                            .arg(lRoom)
                            .arg(lBeyond.size())
                            .arg(lBeyond.first())});
}

// --- captions far from their control ----------------------------------------

// The rectangle a label's text takes in the label's parent.
QRect LabelTextRect(const QLabel* aLabel)
{
    // The text rectangle keeps the full contents width and is placed vertically by the label's
    // vertical alignment alone, with the needed height capped at the contents height. Example:
    // contents height 60, text needing 20, vertically centred: the text spans 20..39 inside the
    // label and is then moved by the label's position into parent coordinates.
    const QRect lRoom = aLabel->contentsRect();
    const int lHeight = std::min(lRoom.height(), aLabel->wordWrap() ? aLabel->heightForWidth(lRoom.width())
                                                                     : aLabel->sizeHint().height());
    const QRect lText = QStyle::alignedRect(aLabel->layoutDirection(), aLabel->alignment() & Qt::AlignVertical_Mask,
                                            QSize(lRoom.width(), lHeight), lRoom);
    return lText.translated(aLabel->pos());
}

// Where a label stands to the controls of its parent: beside a control on
// its row (that row's caption), or above the nearest widget below it that
// shares its columns (Below, with the empty space between them in Gap).
struct LabelPlace {
    // Set when a control overlapping the text's rows starts at or right of the label's right edge.
    bool RowCaption = false;
    // The closest widget below the text whose horizontal span overlaps the label's. It may be any
    // widget, including another label.
    const QWidget* Below = nullptr;
    // Empty pixels between the text's bottom and Below's top; stays 0 when Below is null.
    int Gap = 0;
};

// Scans only the label's sibling widgets, skipping windows and widgets not shown. A row control
// ends the scan at once with RowCaption set and Gap left 0. Otherwise the overlapping widget below
// with the smallest top wins. Example: a text bottom of 39 and Below at y 50 give Gap 10, the rows
// 40..49.
LabelPlace PlaceOfLabel(const QLabel* aLabel, const QWidget* aRoot)
{
    LabelPlace lPlace;
    const QWidget* lParent = aLabel->parentWidget();
    const QRect lText = LabelTextRect(aLabel);
    const QRect lLabel = aLabel->geometry();
    for (const QObject* o : lParent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w == nullptr || w == aLabel || w->isWindow() || !Shown(w, aRoot))
            continue;
        const QRect r = w->geometry();
        const bool lSameRow = r.top() <= lText.bottom() && r.bottom() >= lText.top();
        if (lSameRow && r.left() >= lLabel.right() && IsNamedControl(w)) {
            lPlace.RowCaption = true;
            return lPlace;
        }
        const bool lSharesColumns = r.left() < lLabel.right() && r.right() > lLabel.left();
        if (lSharesColumns && r.top() > lText.bottom() && (lPlace.Below == nullptr || r.top() < lPlace.Below->y()))
            lPlace.Below = w;
    }
    if (lPlace.Below != nullptr)
        lPlace.Gap = lPlace.Below->y() - lText.bottom() - 1;
    return lPlace;
}

// A number, an amount or a percentage: a value the label shows, not a caption.
bool ShowsAValue(const QLabel* aLabel)
{
    // Example: "-12,5 %" and "1 250" match, as does a figure followed by the euro sign. "Total 12"
    // does not, since the text must start with a sign or a digit. The expression is static, so it
    // is built once.
    static const QRegularExpression lValue(QStringLiteral(R"(^[-+]?[0-9][0-9.,' ]*\s*(%|EUR|€)?$)"));
    return lValue.match(aLabel->text().simplified()).hasMatch();
}

// A label without a buddy that stands above a control (the nearest widget
// below it that shares its columns) names that control; more than two text
// lines of empty space between them part the caption from its control. A
// label with a control beside it on its row is that row's caption. A label
// on a row of column heads, where another head stands right above its own
// control, heads a column that starts further down (a grid's head row).
void CheckCaptionDistance(const QLabel* aLabel, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    // Buddied labels are left to CheckCaption. Empty labels, parts of compound widgets and labels
    // showing values name no control here.
    if (aLabel->buddy() != nullptr || aLabel->text().isEmpty() || IsInternalPart(aLabel) || ShowsAValue(aLabel))
        return;
    const QWidget* lParent = aLabel->parentWidget();
    if (lParent == nullptr || aLabel->isWindow())
        return;
    const QRect lText = LabelTextRect(aLabel);
    // Texts of several lines are notes, not captions.
    if (lText.height() > aLabel->fontMetrics().height() * 3 / 2)
        return;
    const LabelPlace lPlace = PlaceOfLabel(aLabel, aRoot);
    // The allowed gap is two line heights, so a 16 px font line allows 32 px. Only a label with a
    // control below it and none beside it is considered. Such a label 40 px above its control is
    // reported unless the head-row test below excuses it.
    const int lMostGap = 2 * aLabel->fontMetrics().height();
    if (lPlace.RowCaption || lPlace.Below == nullptr || !IsNamedControl(lPlace.Below) || lPlace.Gap <= lMostGap)
        return;
    // Head-row test: another unbuddied, shown label whose text overlaps this one's rows, and which
    // has a control close below it, marks this row as column heads. The far control is then taken
    // to start lower in this label's column, and nothing is reported.
    for (const QObject* o : lParent->children()) {
        const auto* lHead = qobject_cast<const QLabel*>(o);
        if (lHead == nullptr || lHead == aLabel || !Shown(lHead, aRoot) || lHead->buddy() != nullptr)
            continue;
        const QRect r = LabelTextRect(lHead);
        if (r.top() > lText.bottom() || r.bottom() < lText.top())
            continue;
        const LabelPlace lHeadPlace = PlaceOfLabel(lHead, aRoot);
        if (!lHeadPlace.RowCaption && lHeadPlace.Below != nullptr && IsNamedControl(lHeadPlace.Below)
            && lHeadPlace.Gap <= lMostGap)
            return;
    }
    aFaults.append({QStringLiteral("caption"), PathOf(aLabel, aRoot),
                    QStringLiteral("\"%1\" stands %2 px above \"%3\", the control it names")
                        .arg(aLabel->text().simplified(), QString::number(lPlace.Gap), PathOf(lPlace.Below, aRoot))});
}

// --- outside the parent -----------------------------------------------------

bool InScrollViewport(const QWidget* aWidget)
{
    // Children of a scroll area's viewport are the scrolled content and move outside the viewport
    // as it scrolls, so CheckInsideParent leaves them out.
    const QWidget* p = aWidget->parentWidget();
    if (p == nullptr)
        return false;
    const auto* lArea = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
    return lArea != nullptr && lArea->viewport() == p;
}

// The geometry must lie within the parent's rectangle widened by kSlack on each side. Example: in
// a 200x100 parent, a 60x20 child at 150,10 ends at x 209, beyond 200, and is reported. The root,
// windows, scrolled content and scroll bars are exempt.
void CheckInsideParent(const QWidget* aWidget, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    const QWidget* p = aWidget->parentWidget();
    if (p == nullptr || aWidget == aRoot || aWidget->isWindow() || InScrollViewport(aWidget)
        || qobject_cast<const QScrollBar*>(aWidget))
        return;
    const QRect lInside = p->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack);
    if (!lInside.contains(aWidget->geometry()))
        aFaults.append({QStringLiteral("outside"), PathOf(aWidget, aRoot),
                        QStringLiteral("at %1,%2 %3x%4 in a parent of %5x%6")
                            .arg(aWidget->x())
                            .arg(aWidget->y())
                            .arg(aWidget->width())
                            .arg(aWidget->height())
                            .arg(p->width())
                            .arg(p->height())});
}

// --- spread rows ------------------------------------------------------------

struct RowExtent {
    // Top and bottom edges, in root coordinates, covering every widget added to the row.
    int Top = 0;
    int Bottom = 0;
    // Whether any widget on the row is a label.
    bool Caption = false;
    // Largest font line height among the row's widgets.
    int LineHeight = 0;
};

// The first widget of a row sets its extent. Later ones widen it and merge the label flag and the
// line height.
void AddToRow(QMap<int, RowExtent>& aRows, int aRow, const QWidget* aWidget, const QWidget* aRoot, bool aCaption)
{
    const QRect r = RectIn(aWidget, aRoot);
    auto lIt = aRows.find(aRow);
    if (lIt == aRows.end()) {
        aRows.insert(aRow, {r.top(), r.bottom(), aCaption, aWidget->fontMetrics().height()});
        return;
    }
    lIt->Top = std::min(lIt->Top, r.top());
    lIt->Bottom = std::max(lIt->Bottom, r.bottom());
    lIt->Caption = lIt->Caption || aCaption;
    lIt->LineHeight = std::max(lIt->LineHeight, aWidget->fontMetrics().height());
}

// The map is ordered by row number, so neighbouring entries are consecutive occupied rows, and
// only pairs where both rows hold a label are compared. Example: with line heights of 16, a
// previous bottom of 50 and a next top of 90 give a gap of 40 > 32, reported as "rows 40 px
// apart".
void CheckRows(const QMap<int, RowExtent>& aRows, const QWidget* aOwner, const QWidget* aRoot,
               QList<LayoutFault>& aFaults)
{
    const RowExtent* lPrevious = nullptr;
    for (auto lIt = aRows.cbegin(); lIt != aRows.cend(); ++lIt) {
        if (lPrevious != nullptr && lPrevious->Caption && lIt->Caption) {
            const int lGap = lIt->Top - lPrevious->Bottom;
            if (lGap > 2 * std::max(lPrevious->LineHeight, lIt->LineHeight))
                aFaults.append({QStringLiteral("spread"), PathOf(aOwner, aRoot),
                                QStringLiteral("rows %1 px apart").arg(lGap)});
        }
        lPrevious = &lIt.value();
    }
}

// Grid rows use only widgets spanning exactly one row, and form rows use the label, field and
// spanning widgets. Box layouts add no rows themselves. Nested layouts are then checked the same
// way, still reported against the owner widget. Each layout builds its own row map, so rows are
// never compared across layouts.
void CheckSpread(const QLayout* aLayout, const QWidget* aOwner, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    QMap<int, RowExtent> lRows;
    if (auto* g = qobject_cast<const QGridLayout*>(aLayout)) {
        for (int i = 0; i < g->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            const QWidget* w = g->itemAt(i)->widget();
            if (w == nullptr || rs != 1 || !Shown(w, aRoot))
                continue;
            AddToRow(lRows, r, w, aRoot, qobject_cast<const QLabel*>(w) != nullptr);
        }
    } else if (auto* f = qobject_cast<const QFormLayout*>(aLayout)) {
        for (int r = 0; r < f->rowCount(); ++r)
            for (auto lRole : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole}) {
                QLayoutItem* lItem = f->itemAt(r, lRole);
                const QWidget* w = lItem != nullptr ? lItem->widget() : nullptr;
                if (w != nullptr && Shown(w, aRoot))
                    AddToRow(lRows, r, w, aRoot, qobject_cast<const QLabel*>(w) != nullptr);
            }
    }
    CheckRows(lRows, aOwner, aRoot, aFaults);
    for (int i = 0; i < aLayout->count(); ++i)
        if (QLayoutItem* lItem = aLayout->itemAt(i); lItem != nullptr && lItem->layout() != nullptr)
            CheckSpread(lItem->layout(), aOwner, aRoot, aFaults);
}

// Only the frame's size is compared with the screen's available area, not its position.
void CheckScreen(const QWidget* aWindow, const QWidget* aRoot, QList<LayoutFault>& aFaults)
{
    const QScreen* lScreen = aWindow->screen();
    if (lScreen == nullptr)
        return;
    const QRect lAvailable = lScreen->availableGeometry();
    const QRect lFrame = aWindow->frameGeometry();
    if (lFrame.width() > lAvailable.width() || lFrame.height() > lAvailable.height())
        aFaults.append({QStringLiteral("screen"), PathOf(aWindow, aRoot),
                        QStringLiteral("%1x%2 on a screen of %3x%4")
                            .arg(lFrame.width())
                            .arg(lFrame.height())
                            .arg(lAvailable.width())
                            .arg(lAvailable.height())});
}

} // namespace

// Joins kind, widget path and detail with ": ", for example "cut: prefs/QLabel: ...".
QString LayoutFault::Text() const
{
    return Kind + QStringLiteral(": ") + Widget + QStringLiteral(": ") + Detail;
}

// A null root yields an empty list. The root always comes first, even when it would not count as
// shown. The gathered labels feed both the buddy lookup and the caption search.
QList<LayoutFault> CheckLayout(const QWidget* aRoot)
{
    QList<LayoutFault> lFaults;
    if (aRoot == nullptr)
        return lFaults;
    QList<const QWidget*> lWidgets{aRoot};
    for (const QWidget* w : aRoot->findChildren<QWidget*>())
        if (Shown(w, aRoot))
            lWidgets.append(w);
    QList<const QLabel*> lLabels;
    for (const QWidget* w : lWidgets)
        if (auto* l = qobject_cast<const QLabel*>(w))
            lLabels.append(l);

    if (aRoot->isWindow())
        CheckScreen(aRoot, aRoot, lFaults);
    // A caption check runs when the widget is a value widget or any label's buddy, and it runs
    // before the inner-part skip. The text checks are exclusive by type, while the later checks
    // apply to whatever matches.
    for (const QWidget* w : lWidgets) {
        bool lValue = IsValueWidget(w);
        // Every label is scanned for every widget, so the work grows with widgets times labels.
        for (const QLabel* l : lLabels)
            lValue = lValue || l->buddy() == w;
        if (lValue)
            CheckCaption(w, aRoot, lLabels, lFaults);
        if (IsInternalPart(w))
            continue;
        if (auto* l = qobject_cast<const QLabel*>(w))
            CheckLabel(l, aRoot, lFaults);
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            CheckButton(b, aRoot, lFaults);
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            CheckGroupBox(g, aRoot, lFaults);
        else if (auto* t = qobject_cast<const QTabBar*>(w))
            CheckTabBar(t, aRoot, lFaults);
        else if (auto* h = qobject_cast<const QHeaderView*>(w))
            CheckHeader(h, aRoot, lFaults);
        if (auto* l = qobject_cast<const QLabel*>(w))
            CheckCaptionDistance(l, aRoot, lFaults);
        if (auto* v = qobject_cast<const QAbstractItemView*>(w)) {
            CheckItemTexts(v, aRoot, lFaults);
            CheckColumnsInView(v, aRoot, lFaults);
        }
        if (auto* a = qobject_cast<const QScrollArea*>(w))
            CheckScrollAreaWidth(a, aRoot, lFaults);
        CheckInsideParent(w, aRoot, lFaults);
        if (w->layout() != nullptr)
            CheckSpread(w->layout(), w, aRoot, lFaults);
    }
    return lFaults;
}

// Returns every fault of one check, formatted by LayoutFault::Text, in the order found.
QStringList LayoutFaultTexts(const QWidget* aRoot)
{
    QStringList lTexts;
    for (const LayoutFault& f : CheckLayout(aRoot))
        lTexts.append(f.Text());
    return lTexts;
}

namespace {

// The tab widgets inside aScope that no other tab widget inside aScope holds.
QList<QTabWidget*> OutermostTabWidgets(QWidget* aScope)
{
    QList<QTabWidget*> lResult;
    for (QTabWidget* t : aScope->findChildren<QTabWidget*>()) {
        bool lOutermost = true;
        // The walk stops at aScope, so a tab widget holding aScope does not exclude the ones
        // inside it. Tab widgets nested in a page are left for the recursion on that page. Only
        // tab widgets visible relative to the window are kept, so those on pages not currently
        // shown are skipped.
        for (QWidget* p = t->parentWidget(); p != nullptr && p != aScope; p = p->parentWidget())
            if (qobject_cast<QTabWidget*>(p) != nullptr)
                lOutermost = false;
        if (lOutermost && t->isVisibleTo(aScope->window()))
            lResult.append(t);
    }
    return lResult;
}

// Each enabled, visible tab of every outermost tab widget is made current, and pending events are
// processed so the page is shown and laid out. The whole root is then checked again, and only
// texts not yet in aTexts are added. Recursing into the page reaches tab widgets nested in it
// while it is current. Afterwards the original tab is restored, and each switch emits
// currentChanged.
void CheckPages(QWidget* aRoot, QWidget* aScope, QStringList& aTexts)
{
    for (QTabWidget* t : OutermostTabWidgets(aScope)) {
        const int lOld = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                continue;
            t->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QString& lText : LayoutFaultTexts(aRoot))
                if (!aTexts.contains(lText))
                    aTexts.append(lText);
            CheckPages(aRoot, t->widget(i), aTexts);
        }
        t->setCurrentIndex(lOld);
        QApplication::processEvents();
    }
}

} // namespace

// Events are processed first so pending layouts settle. The root is then checked with its current
// pages, and texts found on other pages are added only when not already present.
QStringList LayoutFaultTextsAllPages(QWidget* aRoot)
{
    QStringList lTexts;
    if (aRoot == nullptr)
        return lTexts;
    QApplication::processEvents();
    lTexts = LayoutFaultTexts(aRoot);
    CheckPages(aRoot, aRoot, lTexts);
    return lTexts;
}
