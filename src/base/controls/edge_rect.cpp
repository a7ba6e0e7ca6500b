#include "base/controls/edge_rect.h"

#include <algorithm>

EdgeRect UnionRect(const EdgeRect& aA, const EdgeRect& aB)
{
    if (aA.IsEmpty())
        return aB.IsEmpty() ? EdgeRect{} : aB;
    if (aB.IsEmpty())
        return aA;
    return EdgeRect{std::min(aA.Left, aB.Left), std::min(aA.Top, aB.Top),
                    std::max(aA.Right, aB.Right), std::max(aA.Bottom, aB.Bottom)};
}

bool PointInRect(const QPoint& aPoint, const EdgeRect& aRect)
{
    return aRect.Left <= aPoint.x() && aPoint.x() <= aRect.Right && aRect.Top <= aPoint.y()
           && aPoint.y() <= aRect.Bottom;
}
