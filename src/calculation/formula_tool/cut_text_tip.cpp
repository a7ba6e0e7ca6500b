/*
 * Measures an item's display text as its delegate would size it on one line, compares that width
 * with the part of the cell inside the viewport, and shows the whole text as a tool tip only when
 * it does not fit.
 */
#include "calculation/formula_tool/cut_text_tip.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyledItemDelegate>
#include <QToolTip>

bool ShowCutItemTextTip(QHelpEvent* aEvent, const QAbstractItemView* aView, const QStyledItemDelegate& aDelegate,
                        const QStyleOptionViewItem& aOption, const QModelIndex& aIndex)
{
    if (aEvent == nullptr || aView == nullptr || aEvent->type() != QEvent::ToolTip || !aIndex.isValid())
        return false;
    const QString lText = aIndex.data(Qt::DisplayRole).toString();
    if (lText.isEmpty())
        return false;
    // The text's width on one line.
    QStyleOptionViewItem lOption = aOption;
    // Wrapping is turned off so the size hint gives the text's width on a single line.
    lOption.features &= ~QStyleOptionViewItem::WrapText;
    const QRect lShown = aOption.rect.intersected(aView->viewport()->rect());
    if (lShown.isEmpty() || aDelegate.sizeHint(lOption, aIndex).width() <= lShown.width())
        return false;
    // Passing lShown hides the tip once the cursor leaves the visible part of the cell.
    QToolTip::showText(aEvent->globalPos(), lText, aView->viewport(), lShown);
    return true;
}
