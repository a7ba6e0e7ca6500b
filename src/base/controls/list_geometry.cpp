/*
 * Row arithmetic for a list that draws its own rows, kept as plain integer functions with no
 * shared state. The list widget passes in the window's row count, top row and item count and gets
 * back a clamped row index, so the functions can be called in any order.
 */
#include "base/controls/list_geometry.h"

#include <algorithm>

int ListWindowRowCount(int aAreaHeight, int aRowHeight)
{
    // Integer division drops a partly shown row: 100 pixels at 16 per row gives 6.
    return aRowHeight > 0 ? std::max(0, aAreaHeight / aRowHeight) : 0;
}

int ListRowAt(int y, int aRowHeight, int aTopRow, int aItemCount)
{
    if (y < 0 || aRowHeight <= 0 || aItemCount <= 0)
        return -1;
    // y 40, row height 16, top 10 and 12 items give 2 + 10 = 12, which is clamped to the last row,
    // 11.
    return std::min(y / aRowHeight + aTopRow, aItemCount - 1);
}

int ListKeyTarget(ListKey aKey, int aCurrent, int aTopRow, int aWindowRows, int aItemCount)
{
    const int lLast = aItemCount - 1;
    int lTarget = aCurrent;
    switch (aKey) {
    case ListKey::Down:
        lTarget = aCurrent + 1;
        break;
    case ListKey::Up:
        lTarget = aCurrent - 1;
        break;
    case ListKey::PageDown: {
        // With top 10 and 6 window rows, lLastShown is 14: current 12 jumps to 14, and current 14
        // jumps a window on to 20.
        const int lLastShown = aTopRow + aWindowRows - 2;
        lTarget = aCurrent < lLastShown ? lLastShown : aCurrent + aWindowRows;
        break;
    }
    case ListKey::PageUp:
        lTarget = aCurrent > aTopRow ? aTopRow : aCurrent - (aWindowRows - 1);
        break;
    case ListKey::Home:
        lTarget = 0;
        break;
    case ListKey::End:
        lTarget = lLast;
        break;
    }
    // With no items lLast is -1, so the min gives -1 and the max turns it into 0.
    return std::max(0, std::min(lTarget, lLast));
}

int ListTopRowForKey(int aCurrent, int aTopRow, int aWindowRows)
{
    int lTop = aTopRow;
    // Top 10 with 6 window rows keeps rows 10 to 14; current 15 moves the top to 11.
    if (aCurrent < lTop)
        lTop = aCurrent;
    else if (aCurrent > lTop + aWindowRows - 2)
        lTop = aCurrent - aWindowRows + 2;
    return std::max(0, lTop);
}

int ListTopRowForItemindex(int aRow, int aTopRow, int aWindowRows)
{
    if (aRow < 0)
        return 0;
    int lTop = aTopRow;
    // Top 10 with 6 window rows: row 20 is 10 below the top, more than 6, so the top becomes 17.
    if (aRow < lTop)
        lTop = aRow;
    else if (aRow - lTop > aWindowRows)
        lTop = aRow - aWindowRows + 3;
    return std::max(0, lTop);
}

int ListTopRowForCount(int aTopRow, int aWindowRows, int aItemCount)
{
    // 20 items, top 18 and 6 window rows leave only 2 rows, so the top moves to 14; fewer items
    // than window rows give 0.
    if (aItemCount - aTopRow < aWindowRows)
        return std::max(0, aItemCount - aWindowRows);
    return aTopRow;
}
