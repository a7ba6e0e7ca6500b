#pragma once
// What the board needs of item kinds and engine services that it reaches
// through one small seam: action areas, the anchor display of the page, the
// pruning of connections after a paste and the engine's notifier.

#include <QString>

class TZORDesignBoard;
class TZorContainer;
class TZorDrawItem;
class TZorDrawItemSimpleList;

namespace DesignBoardHooks {

bool IsActionItem(const TZorDrawItem& aItem);
QString ActionName(const TZorDrawItem& aItem);
bool ShowActionRect(const TZorDrawItem& aItem);
void SetShowActionRect(TZorDrawItem& aItem, bool aValue);

// Reports a failure while the board draws or handles input (never silently
// dropped; the board keeps running).
void ReportPaintError(const QString& aText);
// A warning for the user (goes to the engine's notifier).
void ReportWarning(const QString& aText);

// The page's anchor display takes the board's settings.
void PassAnchorVisibility(const TZORDesignBoard& aBoard, TZorContainer& aPage);
// The page's anchor data follows the selection; true when it changed.
bool UpdateAnchorSelection(TZorContainer& aPage, const TZorDrawItemSimpleList& aSelected,
                           bool aTakeSnapshot);
// The page draws hidden items as watermarks.
bool ShowHiddenAsWatermark(const TZorContainer& aPage);
// Pasted items: connections to items outside the list are removed.
void RemoveConnectionsNotIn(TZorContainer& aPage, const TZorDrawItemSimpleList& aItems);

} // namespace DesignBoardHooks
