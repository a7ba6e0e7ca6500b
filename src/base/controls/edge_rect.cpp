/*
 * Combines and hit-tests EdgeRect values and places pop-ups. PopupPosition is pure arithmetic on
 * global rectangles, and PlacePopupBelow feeds it the anchor's global rectangle and its screen's
 * geometry.
 */
#include "base/controls/edge_rect.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

QPoint PopupPosition(const QRect& aAnchor, const QSize& aPopup, const QRect& aScreen)
{
    const EdgeRect lAnchor = EdgeRect::FromQRect(aAnchor);
    const EdgeRect lScreen = EdgeRect::FromQRect(aScreen);
    int lLeft = lAnchor.Left + 1;
    int lTop = lAnchor.Bottom + 1;
    // With screen Right 1920, a pop-up 300 wide and anchor Left 1700, 1701 + 300 > 1920, so the
    // left edge becomes 1619.
    if (lLeft + aPopup.width() > lScreen.Right)
        lLeft = lScreen.Right - 1 - aPopup.width();
    if (lTop + aPopup.height() > lScreen.Bottom)
        lTop = lAnchor.Top - aPopup.height();
    return QPoint(lLeft, lTop);
}

void PlacePopupBelow(QWidget& aPopup, const QWidget& aAnchor)
{
    // Without any screen, the pop-up stays where it is.
    const QScreen* lScreen =
        aAnchor.screen() != nullptr ? aAnchor.screen() : QGuiApplication::primaryScreen();
    if (lScreen == nullptr)
        return;
    // The anchor's top-left corner mapped to global coordinates, together with its size, forms the
    // global anchor rectangle that PopupPosition expects.
    const QRect lAnchor(aAnchor.mapToGlobal(QPoint(0, 0)), aAnchor.size());
    aPopup.move(PopupPosition(lAnchor, aPopup.size(), lScreen->geometry()));
}
