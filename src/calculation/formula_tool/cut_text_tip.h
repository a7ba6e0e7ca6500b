#pragma once
// The tool tip of an item text the view shows cut short: a column narrower
// than the text (the text ends in "…") or a cell that runs past the view's
// edge. The text is measured as the delegate sizes it, against the part of
// the cell inside the view.

class QAbstractItemView;
class QHelpEvent;
class QModelIndex;
class QStyledItemDelegate;
class QStyleOptionViewItem;

// For a tool-tip event: when aDelegate's text of aIndex is wider than the
// part of the cell (aOption.rect) inside aView's viewport, shows the text
// whole as the tool tip and returns true; otherwise returns false and
// leaves the event to the delegate.
bool ShowCutItemTextTip(QHelpEvent* aEvent, const QAbstractItemView* aView, const QStyledItemDelegate& aDelegate,
                        const QStyleOptionViewItem& aOption, const QModelIndex& aIndex);
