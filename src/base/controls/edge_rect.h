#pragma once
// A rectangle by its four edges, as the layout rules of the controls count
// them: Right = Left + width and Bottom = Top + height, so Right and Bottom
// lie just outside the covered pixels. (QRect::right() is one less; use
// FromQRect/ToQRect to cross over.)

#include <QPoint>
#include <QRect>
#include <QSize>

struct EdgeRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static EdgeRect FromBounds(int aLeft, int aTop, int aWidth, int aHeight)
    {
        return EdgeRect{aLeft, aTop, aLeft + aWidth, aTop + aHeight};
    }
    static EdgeRect FromQRect(const QRect& aRect)
    {
        return FromBounds(aRect.x(), aRect.y(), aRect.width(), aRect.height());
    }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // No area: Right <= Left or Bottom <= Top.
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    EdgeRect Inflated(int aDx, int aDy) const
    {
        return EdgeRect{Left - aDx, Top - aDy, Right + aDx, Bottom + aDy};
    }
    bool operator==(const EdgeRect&) const = default;
};

// The smallest rectangle covering both; an empty rectangle takes no part (the
// union of two empty ones is the empty rectangle).
EdgeRect UnionRect(const EdgeRect& aA, const EdgeRect& aB);

// Left <= x <= Right and Top <= y <= Bottom: every edge belongs to it.
bool PointInRect(const QPoint& aPoint, const EdgeRect& aRect);

// Where a pop-up of the given size opens below an anchor (its global
// rectangle): one pixel right of its left edge and one below it, its right
// edge at most one pixel inside the screen, and directly above the anchor
// when it would leave the screen at the bottom.
QPoint PopupPosition(const QRect& aAnchor, const QSize& aPopup, const QRect& aScreen);

class QWidget;
// Moves the pop-up window to PopupPosition below the anchor widget on its screen.
void PlacePopupBelow(QWidget& aPopup, const QWidget& aAnchor);
