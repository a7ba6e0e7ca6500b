// The board's seam to item kinds and engine services.

#include "layout_engine/design_board/design_board_hooks.h"

#include "layout_engine/design_board/design_board.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_draw_item.h"

#include <QDebug>
#include <QSet>

namespace DesignBoardHooks {

bool IsActionItem(const TZorDrawItem&)
{
    return false;
}

QString ActionName(const TZorDrawItem&)
{
    return QString();
}

bool ShowActionRect(const TZorDrawItem&)
{
    return false;
}

void SetShowActionRect(TZorDrawItem&, bool) {}

void ReportPaintError(const QString& aText)
{
    qWarning().noquote() << aText;
}

void ReportWarning(const QString& aText)
{
    qWarning().noquote() << aText;
}

void PassAnchorVisibility(const TZORDesignBoard&, TZorContainer&) {}

bool UpdateAnchorSelection(TZorContainer&, const TZorDrawItemSimpleList&, bool)
{
    return false;
}

bool ShowHiddenAsWatermark(const TZorContainer&)
{
    return false;
}

void RemoveConnectionsNotIn(TZorContainer&, const TZorDrawItemSimpleList& aItems)
{
    QSet<QString> lUids;
    for (const TZorDrawItem* lItem : aItems)
        lUids.insert(lItem->Uid().toUpper());
    for (TZorDrawItem* lItem : aItems)
        for (TZorPositionAnchorSideEnum lSide : ZorAllSides) {
            TZorPosition& lPosition = lItem->PositionByAnchorSide(lSide);
            for (const QString& lUid : lPosition.UsedDrawItemIds())
                if (!lUids.contains(lUid.toUpper()))
                    lPosition.RemoveConnectionWithDrawItem(lUid);
        }
}

} // namespace DesignBoardHooks
