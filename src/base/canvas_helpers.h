#pragma once
// Drawing helpers for a QPainter: crosses, lines that include their end
// pixel, aligned and clipped text, rectangles that show their border only on
// chosen sides, and rotated metafiles (QPicture).
//
// Rectangles follow the layout engine's canvas conventions: Left = x(),
// Top = y(), Right = x() + width(), Bottom = y() + height(); Right and Bottom
// lie just outside the rectangle's pixels (kvRect builds one from the four
// edges).
// A rectangle is drawn as the engine's canvas draws it: the border runs
// through the pixel centres of the columns Left and Right - 1 and the rows
// Top and Bottom - 1; a pen w pixels wide covers w / 2 pixels outside that
// line and the rest inside (pen widths below 1 count as 1); the brush fills
// the inside.

#include <QPainter>
#include <QPicture>
#include <QRect>
#include <QString>

inline QRect kvRect(int aLeft, int aTop, int aRight, int aBottom)
{
    return QRect(aLeft, aTop, aRight - aLeft, aBottom - aTop);
}
inline int kvRectRight(const QRect& aRect) { return aRect.x() + aRect.width(); }
inline int kvRectBottom(const QRect& aRect) { return aRect.y() + aRect.height(); }

// Sides of a rectangle as a 4-bit set.
enum : int { kvSideLeft = 1, kvSideTop = 2, kvSideRight = 4, kvSideBottom = 8 };
int MakeSides(bool aLeft, bool aTop, bool aRight, bool aBottom);

// The rectangle drawn with the painter's pen and brush (see above).
void CanvasRectangle(QPainter& aCanvas, const QRect& aRect);
// A line without its end pixel, as the engine's canvas draws it. A solid
// one-pixel line on an unscaled painter is set pixel by pixel (Bresenham), so
// the end left out is the end pixel whatever the direction; other pens and
// scaled painters draw with flat caps.
void LineWithoutEndPixel(QPainter& aCanvas, int x1, int y1, int x2, int y2);

// A line from the top-left to the bottom-right corner and one from the
// top-right to the bottom-left corner, each without its end pixel.
void DrawCross(QPainter& aCanvas, const QRect& aRect);
// A line from (x1, y1) to (x2, y2), then the end pixel in the pen colour.
void DrawLineWithEndPixel(QPainter& aCanvas, int x1, int y1, int x2, int y2);

// The text with its top at y; alignment 0: starts at x; 1: ends at x;
// 2: centred on x (x - width / 2); other values draw nothing. As on the
// engine's canvas, a brush other than Qt::NoBrush fills the text cell first.
void TextOutAligned(QPainter& aCanvas, int x, int y, const QString& aText, int aAlignment);
// The text shortened with "..." when it is wider than aCellWidth - 4 and
// longer than 2 characters; alignment 0 draws at x + 4, 1 ends the text 4
// pixels left of x, 2 centres it in the cell that starts at x.
void TextOutClipped(QPainter& aCanvas, int x, int y, const QString& aText, int aAlignment,
                    int aCellWidth);

// Draws the rectangle with the painter's pen and brush and paints the border
// of every side not in aSides over in the brush colour; with aThick the pen
// is made at least 2 and an even number of pixels wide. Pen and brush are
// restored afterwards.
void DrawRectangleSides(QPainter& aCanvas, const QRect& aRect, int aSides, bool aThick);

class TkvCanvasRectangle {
public:
    // The border strip of one side (0 left, 1 top, 2 right, 3 bottom) of a
    // rectangle drawn with a pen aOuterPenWidth wide, for a strip pen
    // aStripPenWidth wide; another side raises RaiseUnhandledCaseItem.
    static QRect GetBorderRect(const QRect& aRect, int aOuterPenWidth, int aStripPenWidth,
                               int aSide);
};

// Replaces the picture by one with the same bounding rectangle onto which the
// former picture is drawn rotated by aAngle degrees counter-clockwise (as seen
// on screen) about the origin.
void RotateMetafile(QPicture& aMetafile, double aAngle);
