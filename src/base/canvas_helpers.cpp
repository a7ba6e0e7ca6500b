/*
 * Draws rectangles, lines and text on a QPainter the way the layout engine's canvas does, filling
 * exact pixel rectangles where pixel placement matters. CanvasRectangle is the base step:
 * DrawRectangleSides draws the whole rectangle with it, then paints hidden sides over with strips
 * placed by TkvCanvasRectangle::GetBorderRect. LineWithoutEndPixel underlies DrawCross and
 * DrawLineWithEndPixel, and TextOutClipped shortens text before handing it to TextOutAligned. Pen,
 * brush and font come from the painter's current state, so callers set them first.
 */
#include "base/canvas_helpers.h"

#include "base/exceptions.h"

#include <QFontMetrics>
#include <QTransform>
#include <QPolygon>
#include <algorithm>
#include <cstdlib>

namespace {

// Pen width rounded to whole pixels and never below 1, so a zero-width pen still covers one pixel.
int PenPixels(const QPen& aPen)
{
    return std::max(1, qRound(aPen.widthF()));
}

} // namespace

void CanvasRectangle(QPainter& aCanvas, const QRect& aRect)
{
    const int left = aRect.x();
    const int top = aRect.y();
    const int right = kvRectRight(aRect) - 1;   // border column
    const int bottom = kvRectBottom(aRect) - 1; // border row
    const QBrush brush = aCanvas.brush();
    // The fill covers the border line's pixels as well; the pen bands drawn afterwards paint over
    // them. A rectangle of zero width or height gets no fill because right or bottom falls below
    // left or top.
    if (brush.style() != Qt::NoBrush && right >= left && bottom >= top)
        aCanvas.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), brush);
    const QPen pen = aCanvas.pen();
    if (pen.style() == Qt::NoPen)
        return;
    // The band runs from lo to hi around the border line: w = 3 gives -1..1 and w = 4 gives -2..1,
    // so w / 2 pixels lie outside and the rest inside, border line included.
    const int w = PenPixels(pen);
    const int lo = -(w / 2);
    const int hi = lo + w - 1;
    const QBrush ink = pen.brush();
    // Each band is filled as a solid inclusive pixel rectangle, so the border covers exactly the
    // computed pixels whatever the pen's cap or join style.
    auto band = [&](int x1, int y1, int x2, int y2) {
        if (x2 >= x1 && y2 >= y1)
            aCanvas.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), ink);
    };
    band(left + lo, top + lo, right + hi, top + hi);       // top
    band(left + lo, bottom + lo, right + hi, bottom + hi); // bottom
    band(left + lo, top + lo, left + hi, bottom + hi);     // left
    band(right + lo, top + lo, right + hi, bottom + hi);   // right
}

void LineWithoutEndPixel(QPainter& aCanvas, int x1, int y1, int x2, int y2)
{
    const QPen pen = aCanvas.pen();
    if (pen.style() == Qt::NoPen)
        return;
    // Pixel-by-pixel drawing needs a solid one-pixel pen, a transform that at most translates, and
    // no antialiasing; any other case draws with flat caps, which end at the end point instead of
    // extending past it.
    const bool exact = pen.style() == Qt::SolidLine && PenPixels(pen) == 1
                       && aCanvas.combinedTransform().type() <= QTransform::TxTranslate
                       && !aCanvas.testRenderHint(QPainter::Antialiasing);
    if (!exact) {
        QPen flat = pen;
        flat.setCapStyle(Qt::FlatCap);
        aCanvas.save();
        aCanvas.setPen(flat);
        aCanvas.drawLine(x1, y1, x2, y2);
        aCanvas.restore();
        return;
    }
    // Bresenham's line: the loop stops on reaching (x2, y2) before adding it, so the end pixel is
    // left out and a zero-length line sets nothing. Example (0,0) to (3,1): dx = 3, dy = -1,
    // points (0,0), (1,0), (2,1).
    QPolygon points;
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    while (x != x2 || y != y2) {
        points << QPoint(x, y);
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
    const QBrush ink = pen.brush();
    for (const QPoint& point : points)
        aCanvas.fillRect(QRect(point, QSize(1, 1)), ink);
}

// Example: MakeSides(true, false, true, false) gives kvSideLeft | kvSideRight = 5.
int MakeSides(bool aLeft, bool aTop, bool aRight, bool aBottom)
{
    return (aLeft ? kvSideLeft : 0) | (aTop ? kvSideTop : 0) | (aRight ? kvSideRight : 0)
           | (aBottom ? kvSideBottom : 0);
}

void DrawCross(QPainter& aCanvas, const QRect& aRect)
{
    const int left = aRect.x();
    const int top = aRect.y();
    // Right and Bottom lie just outside the rectangle, so (0,0,10,10) draws from (0,0) toward
    // (10,10) and from (10,0) toward (0,10), each stopping one pixel short.
    const int right = kvRectRight(aRect);
    const int bottom = kvRectBottom(aRect);
    LineWithoutEndPixel(aCanvas, left, top, right, bottom);
    LineWithoutEndPixel(aCanvas, right, top, left, bottom);
}

void DrawLineWithEndPixel(QPainter& aCanvas, int x1, int y1, int x2, int y2)
{
    LineWithoutEndPixel(aCanvas, x1, y1, x2, y2);
    aCanvas.fillRect(QRect(x2, y2, 1, 1), aCanvas.pen().color());
}

void TextOutAligned(QPainter& aCanvas, int x, int y, const QString& aText, int aAlignment)
{
    const QFontMetrics metrics(aCanvas.font(), aCanvas.device());
    const int width = metrics.horizontalAdvance(aText);
    int left = 0;
    switch (aAlignment) {
    case 0:
        left = x;
        break;
    case 1:
        left = x - width;
        break;
    case 2:
        left = x - width / 2;
        break;
    default:
        return;
    }
    if (aCanvas.brush().style() != Qt::NoBrush)
        aCanvas.fillRect(QRect(left, y, width, metrics.height()), aCanvas.brush());
    // drawText puts the baseline at the point, so the ascent is added to place the text's top at
    // y.
    aCanvas.drawText(QPoint(left, y + metrics.ascent()), aText);
}

void TextOutClipped(QPainter& aCanvas, int x, int y, const QString& aText, int aAlignment,
                    int aCellWidth)
{
    const QFontMetrics metrics(aCanvas.font(), aCanvas.device());
    // Four pixels of margin are kept. The text loses one character at a time until it plus "..."
    // fits, but at least two characters always remain.
    const int available = aCellWidth - 4;
    QString text = aText;
    if (metrics.horizontalAdvance(text) > available && text.size() > 2) {
        const QString dots = QStringLiteral("...");
        qsizetype n = text.size() - 1;
        while (n > 2 && metrics.horizontalAdvance(text.left(n) + dots) >= available)
            --n;
        text = text.left(n) + dots;
    }
    switch (aAlignment) {
    case 0:
        // Left and right alignment keep 4 pixels from x; centring uses the cell's middle with no
        // margin.
        TextOutAligned(aCanvas, x + 4, y, text, 0);
        break;
    case 1:
        TextOutAligned(aCanvas, x - 4, y, text, 1);
        break;
    case 2:
        TextOutAligned(aCanvas, x + aCellWidth / 2, y, text, 2);
        break;
    default:
        break;
    }
}

// The outer rectangle reaches w / 2 pixels out from the border line and the inner one starts just
// past the pen inside; each side's strip spans the gap between them. Example: aRect (0,0,10,10), w
// = 3, strip pen 1: outer edges -1 and 11, inner 2 and 8, so side 0 gives kvRect(-1, 2, 2, 8),
// columns -1 to 1 on rows 2 to 7.
QRect TkvCanvasRectangle::GetBorderRect(const QRect& aRect, int aOuterPenWidth,
                                        int aStripPenWidth, int aSide)
{
    const int w = aOuterPenWidth;
    const int width = aRect.width();
    const int height = aRect.height();
    QRect outer = aRect;
    if (w > 1)
        outer = QRect(aRect.x() - w / 2, aRect.y() - w / 2, width + w - 1, height + w - 1);
    QRect inner = aRect;
    if (w != 0)
        inner = QRect(aRect.x() + (w + 1) / 2, aRect.y() + (w + 1) / 2, width - w - 1,
                      height - w - 1);
    const int oL = outer.x(), oT = outer.y(), oR = kvRectRight(outer), oB = kvRectBottom(outer);
    const int iL = inner.x(), iT = inner.y(), iR = kvRectRight(inner), iB = kvRectBottom(inner);
    // d and c shift the strip edges for a strip pen wider than one pixel: p = 1 gives d = c = 0, p
    // = 2 gives d = 1, c = 0.
    const int d = aStripPenWidth / 2;
    const int c = (aStripPenWidth - 1) / 2;
    switch (aSide) {
    case 0:
        return kvRect(oL + d, iT + d, iL - c, iB + c);
    case 1:
        return kvRect(iL + d, oT + d, iR + c, iT - c);
    case 2:
        return kvRect(iR + d, iT + d, oR + c, iB + c);
    case 3:
        return kvRect(iL + d, iB + d, iR + c, oB - c);
    default:
        RaiseUnhandledCaseItem(QStringLiteral("TkvCanvasRectangle.GetBorderRect"),
                               QStringLiteral("aSide"));
    }
}

void DrawRectangleSides(QPainter& aCanvas, const QRect& aRect, int aSides, bool aThick)
{
    aCanvas.save();
    QPen pen = aCanvas.pen();
    int w = PenPixels(pen);
    // A thick pen is made even and at least 2: width 1 becomes 2, width 3 becomes 4.
    if (aThick) {
        w = std::max(w, 2);
        if (w % 2 != 0)
            ++w;
        pen.setWidth(w);
    }
    const QColor brushColor = aCanvas.brush().color();
    // With no side shown, the border is drawn in the brush colour, so the rectangle appears as a
    // plain fill.
    if ((aSides & 15) == 0) {
        pen.setColor(brushColor);
        aCanvas.setPen(pen);
        CanvasRectangle(aCanvas, aRect);
        aCanvas.restore();
        return;
    }
    aCanvas.setPen(pen);
    // The full border is drawn first; the strips below then paint each hidden side over in the
    // brush colour.
    CanvasRectangle(aCanvas, aRect);

    const int p = aThick ? 2 : 1;
    QPen stripPen(brushColor);
    stripPen.setWidth(p);
    aCanvas.setPen(stripPen);
    const QRect leftStrip = TkvCanvasRectangle::GetBorderRect(aRect, w, p, 0);
    const QRect rightStrip = TkvCanvasRectangle::GetBorderRect(aRect, w, p, 2);
    const bool leftHidden = (aSides & kvSideLeft) == 0;
    const bool rightHidden = (aSides & kvSideRight) == 0;
    // A hidden top or bottom row is widened to the outer edge of a hidden left or right side, so a
    // corner shared by two hidden sides is covered too; with a thick pen the row grows one pixel
    // up and one down.
    auto paintRow = [&](int aSide) {
        QRect strip = TkvCanvasRectangle::GetBorderRect(aRect, w, p, aSide);
        int l = strip.x(), t = strip.y(), r = kvRectRight(strip), b = kvRectBottom(strip);
        if (leftHidden)
            l = leftStrip.x();
        if (rightHidden)
            r = kvRectRight(rightStrip);
        if (aThick) {
            --t;
            ++b;
        }
        CanvasRectangle(aCanvas, kvRect(l, t, r, b));
    };
    // A hidden side column keeps the strip's full height; with a thick pen it grows one pixel to
    // each side.
    auto paintColumn = [&](const QRect& aStrip) {
        int l = aStrip.x(), r = kvRectRight(aStrip);
        if (aThick) {
            --l;
            ++r;
        }
        CanvasRectangle(aCanvas, kvRect(l, aStrip.y(), r, kvRectBottom(aStrip)));
    };
    if ((aSides & kvSideTop) == 0)
        paintRow(1);
    if (leftHidden)
        paintColumn(leftStrip);
    if (rightHidden)
        paintColumn(rightStrip);
    if ((aSides & kvSideBottom) == 0)
        paintRow(3);
    aCanvas.restore();
}

void RotateMetafile(QPicture& aMetafile, double aAngle)
{
    const QPicture former = aMetafile;
    const QRect bounds = former.boundingRect();
    QPicture rotated;
    {
        QPainter painter(&rotated);
        // y grows downward on screen, so rotating by -aAngle turns the picture counter-clockwise
        // as seen.
        painter.setTransform(QTransform().rotate(-aAngle));
        painter.drawPicture(0, 0, former);
    }
    // The former bounding rectangle is kept, not one computed from the rotated content.
    rotated.setBoundingRect(bounds);
    aMetafile = rotated;
}
