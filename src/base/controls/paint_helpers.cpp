/*
 * Draws the one-pixel 3D edges and the black arrow triangles of the self-drawn controls, and
 * supplies the font of their pop-up grids. Each drawing helper saves the painter before changing
 * its pen or brush and restores it afterwards, so the caller's painter settings stay as they were.
 */
#include "base/controls/paint_helpers.h"

#include <QPolygon>

#include <algorithm>

void DrawEdge3D(QPainter& aPainter, const QRect& aRect, bool aSunken)
{
    const QColor lTopLeft = aSunken ? QColor(Qt::gray) : QColor(Qt::white);
    const QColor lBottomRight = aSunken ? QColor(Qt::white) : QColor(Qt::gray);
    aPainter.save();
    aPainter.setPen(lTopLeft);
    aPainter.drawLine(aRect.topLeft(), aRect.topRight());
    aPainter.drawLine(aRect.topLeft(), aRect.bottomLeft());
    aPainter.setPen(lBottomRight);
    aPainter.drawLine(aRect.bottomLeft(), aRect.bottomRight());
    aPainter.drawLine(aRect.topRight(), aRect.bottomRight());
    aPainter.restore();
}

void DrawArrowTriangle(QPainter& aPainter, const QRect& aBox, Qt::ArrowType aDirection)
{
    const QPoint c = aBox.center();
    // The tip lies s from the centre, where s is a quarter of the box's shorter side and at least
    // 2; for a 16 x 12 box s is 3, so a left arrow's base sits 1 pixel right of the centre and
    // spans 6 pixels.
    const int s = std::max(2, std::min(aBox.width(), aBox.height()) / 4);
    QPolygon lTriangle;
    switch (aDirection) {
    case Qt::LeftArrow:
        lTriangle << QPoint(c.x() - s, c.y()) << QPoint(c.x() + s / 2, c.y() - s)
                  << QPoint(c.x() + s / 2, c.y() + s);
        break;
    case Qt::RightArrow:
        lTriangle << QPoint(c.x() + s, c.y()) << QPoint(c.x() - s / 2, c.y() - s)
                  << QPoint(c.x() - s / 2, c.y() + s);
        break;
    case Qt::UpArrow:
        lTriangle << QPoint(c.x(), c.y() - s) << QPoint(c.x() - s, c.y() + s / 2)
                  << QPoint(c.x() + s, c.y() + s / 2);
        break;
    // Down and every other value, including Qt::NoArrow, draw a downward triangle.
    default:
        lTriangle << QPoint(c.x(), c.y() + s) << QPoint(c.x() - s, c.y() - s / 2)
                  << QPoint(c.x() + s, c.y() - s / 2);
        break;
    }
    aPainter.save();
    aPainter.setPen(Qt::black);
    aPainter.setBrush(Qt::black);
    aPainter.drawPolygon(lTriangle);
    aPainter.restore();
}

QFont PopupGridFont()
{
    QFont lFont(QStringLiteral("Arial"));
    lFont.setPointSize(8);
    return lFont;
}
