#pragma once
// Small drawing helpers shared by the self-drawn controls.

#include <QFont>
#include <QPainter>
#include <QRect>

// A one-pixel 3D edge along the rectangle's pixels: raised is white on top
// and left, gray on bottom and right; sunken the other way round.
void DrawEdge3D(QPainter& aPainter, const QRect& aRect, bool aSunken);
// A black filled triangle in the middle of the box, pointing left, right, up
// or down.
void DrawArrowTriangle(QPainter& aPainter, const QRect& aBox, Qt::ArrowType aDirection);
// "Arial", 8 points: the font of the pop-up grids.
QFont PopupGridFont();
