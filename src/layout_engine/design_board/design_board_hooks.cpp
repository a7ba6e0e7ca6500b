// The board's seam to item kinds and engine services.

#include "layout_engine/design_board/design_board_hooks.h"

#include "layout_engine/design_board/design_board.h"
#include "layout_engine/zor_anchor_data.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_action.h"
#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_notice.h"

namespace DesignBoardHooks {

// The test is a dynamic_cast, so any subclass of TZorDIAction also counts as an action item.
bool IsActionItem(const TZorDrawItem& aItem)
{
    return dynamic_cast<const TZorDIAction*>(&aItem) != nullptr;
}

QString ActionName(const TZorDrawItem& aItem)
{
    const auto* lAction = dynamic_cast<const TZorDIAction*>(&aItem);
    // Items of any other kind give the empty text instead of failing, so callers need not test the
    // kind first.
    return lAction ? lAction->ActionName() : QString();
}

bool ShowActionRect(const TZorDrawItem& aItem)
{
    const auto* lAction = dynamic_cast<const TZorDIAction*>(&aItem);
    // Items that are not actions report false.
    return lAction && lAction->ShowActionRect();
}

void SetShowActionRect(TZorDrawItem& aItem, bool aValue)
{
    // For an item of another kind the call does nothing, so the board may pass any item.
    if (auto* lAction = dynamic_cast<TZorDIAction*>(&aItem))
        lAction->SetShowActionRect(aValue);
}

void ReportPaintError(const QString& aText)
{
    ZorNotify(TZorNoticeKind::Warning, aText);
}

void ReportWarning(const QString& aText)
{
    ZorNotify(TZorNoticeKind::Warning, aText);
}

void PassAnchorVisibility(const TZORDesignBoard& aBoard, TZorContainer& aPage)
{
    // The board's four anchor settings go to the page in one call: the items whose anchors show,
    // root visibility and the destination and origin depths.
    aPage.SetPositionAnchorVisibility(aBoard.PositionAnchorVisibleDrawItems(), aBoard.RootVisible(),
                                      aBoard.VisibleDestinationDepth(), aBoard.VisibleOriginDepth());
}

bool UpdateAnchorSelection(TZorContainer& aPage, const TZorDrawItemSimpleList& aSelected,
                           bool aTakeSnapshot)
{
    TZorPositionAnchorData& lData = aPage.PositionAnchorData();
    // The snapshot is taken before the selection is set and the dictionary rebuilt, so comparing
    // afterwards tells whether the rebuild changed the data; without a snapshot the result is
    // always false.
    if (aTakeSnapshot)
        lData.TakeSnapShot();
    lData.SetSelectedDrawItems(aSelected);
    lData.ReBuildOriginAndDestinationDict();
    return aTakeSnapshot && !lData.IsEqualToSnapshot();
}

bool ShowHiddenAsWatermark(const TZorContainer& aPage)
{
    return aPage.ShowHiddenAsWatermark();
}

void RemoveConnectionsNotIn(TZorContainer&, const TZorDrawItemSimpleList& aItems)
{
    TZorDrawItemSimpleList lItems = aItems;
    lItems.RemoveConnetionIfNotInList();
}

} // namespace DesignBoardHooks
