/*
 * Implements PaintCanvas and its recording variant on top of a QPainter. Pen and brush live only
 * in the canvas state and ApplyPenAndBrush hands them to the painter right before each primitive,
 * while font and composition mode reach the painter as soon as they are set. Each primitive first
 * logs itself through Record, which does nothing unless a log was started, and then draws, mostly
 * through the canvas helpers. RecordingCanvas gets its image and painter from a base built before
 * PaintCanvas, then starts the log.
 */
#include "layout_engine/paint_canvas.h"

#include "base/canvas_helpers.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>

namespace {

QPen QtPen(const CanvasPen& aPen)
{
    if (aPen.Style == Qt::NoPen)
        return QPen(Qt::NoPen);
    QPen lPen(aPen.Color);
    // Widths of 0 and below draw 1 pixel wide; flat caps and miter joins keep line ends at their
    // end points and corners square.
    lPen.setWidth(std::max(1, aPen.Width));
    lPen.setStyle(aPen.Style);
    lPen.setCapStyle(Qt::FlatCap);
    lPen.setJoinStyle(Qt::MiterJoin);
    return lPen;
}

QBrush QtBrush(const CanvasBrush& aBrush)
{
    if (aBrush.Style == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    return QBrush(aBrush.Color, aBrush.Style);
}

} // namespace

// Font and composition mode are taken from the painter so the state matches it; pen and brush keep
// their defaults and reach the painter only with the first primitive.
PaintCanvas::PaintCanvas(QPainter& aPainter) : FPainter(&aPainter)
{
    FState.Font = aPainter.font();
    FState.CopyMode = aPainter.compositionMode();
}

int PaintCanvas::DpiX() const
{
    const QPaintDevice* lDevice = Device();
    return lDevice != nullptr ? lDevice->logicalDpiX() : 0;
}

int PaintCanvas::DpiY() const
{
    const QPaintDevice* lDevice = Device();
    return lDevice != nullptr ? lDevice->logicalDpiY() : 0;
}

void PaintCanvas::SetFont(const QFont& aFont)
{
    FState.Font = aFont;
    FPainter->setFont(aFont);
}

void PaintCanvas::SetCopyMode(QPainter::CompositionMode aMode)
{
    FState.CopyMode = aMode;
    FPainter->setCompositionMode(aMode);
}

void PaintCanvas::SetState(const CanvasState& aState)
{
    FState = aState;
    FPainter->setFont(aState.Font);
    FPainter->setCompositionMode(aState.CopyMode);
}

void PaintCanvas::ApplyPenAndBrush()
{
    FPainter->setPen(QtPen(FState.Pen));
    FPainter->setBrush(QtBrush(FState.Brush));
}

// The record copies the pen and brush current at the call; callers that add fields write them into
// FLog->back() right after this push.
void PaintCanvas::Record(CanvasOp aOp, const QRect& aRect, const QPolygon& aPoints)
{
    if (!FLog)
        return;
    CanvasRecord lRecord;
    lRecord.Op = aOp;
    lRecord.Rect = aRect;
    lRecord.Points = aPoints;
    lRecord.Pen = FState.Pen;
    lRecord.Brush = FState.Brush;
    FLog->push_back(std::move(lRecord));
}

void PaintCanvas::Rectangle(int aLeft, int aTop, int aRight, int aBottom)
{
    const QRect lRect = kvRect(aLeft, aTop, aRight, aBottom);
    Record(CanvasOp::Rectangle, lRect);
    ApplyPenAndBrush();
    CanvasRectangle(*FPainter, lRect);
}

void PaintCanvas::Rectangle(const QRect& aRect)
{
    Rectangle(aRect.x(), aRect.y(), kvRectRight(aRect), kvRectBottom(aRect));
}

void PaintCanvas::FillRect(const QRect& aRect)
{
    Record(CanvasOp::FillRect, aRect);
    // Nothing is drawn for a clear brush or an empty rectangle, but the call is still logged; the
    // pen is neither used nor applied.
    if (FState.Brush.Style != Qt::NoBrush && aRect.width() > 0 && aRect.height() > 0)
        FPainter->fillRect(aRect, QtBrush(FState.Brush));
}

void PaintCanvas::Ellipse(int aLeft, int aTop, int aRight, int aBottom)
{
    const QRect lRect = kvRect(aLeft, aTop, aRight, aBottom);
    Record(CanvasOp::Ellipse, lRect);
    // Under one pixel wide or high, e.g. aLeft equal to aRight, only the record remains.
    if (aRight - aLeft < 1 || aBottom - aTop < 1)
        return;
    ApplyPenAndBrush();
    // One less than the span in each axis because the outline of the ellipse covers one pixel
    // beyond its rect: for l = 0, r = 10 the rect is 9 wide and the outline spans columns 0 to 9.
    FPainter->drawEllipse(QRect(aLeft, aTop, aRight - aLeft - 1, aBottom - aTop - 1));
}

void PaintCanvas::Polygon(const QPolygon& aPoints)
{
    Record(CanvasOp::Polygon, aPoints.boundingRect(), aPoints);
    ApplyPenAndBrush();
    FPainter->drawPolygon(aPoints);
}

void PaintCanvas::Polyline(const QPolygon& aPoints)
{
    Record(CanvasOp::Polyline, aPoints.boundingRect(), aPoints);
    ApplyPenAndBrush();
    FPainter->drawPolyline(aPoints);
}

void PaintCanvas::Line(int x1, int y1, int x2, int y2)
{
    Record(CanvasOp::Line, kvRect(x1, y1, x2, y2), QPolygon({QPoint(x1, y1), QPoint(x2, y2)}));
    ApplyPenAndBrush();
    LineWithoutEndPixel(*FPainter, x1, y1, x2, y2);
}

void PaintCanvas::LineWithEndPixel(int x1, int y1, int x2, int y2)
{
    Record(CanvasOp::Line, kvRect(x1, y1, x2, y2), QPolygon({QPoint(x1, y1), QPoint(x2, y2)}));
    ApplyPenAndBrush();
    DrawLineWithEndPixel(*FPainter, x1, y1, x2, y2);
}

void PaintCanvas::RectangleSides(const QRect& aRect, int aSides, bool aThick)
{
    Record(CanvasOp::RectangleSides, aRect);
    if (FLog) {
        FLog->back().Sides = aSides;
        FLog->back().Thick = aThick;
    }
    ApplyPenAndBrush();
    DrawRectangleSides(*FPainter, aRect, aSides, aThick);
}

void PaintCanvas::NoteText(const QRect& aRect, const QString& aText, const QColor& aColor)
{
    Record(CanvasOp::Text, aRect);
    if (FLog) {
        FLog->back().Text = aText;
        FLog->back().TextColor = aColor;
    }
}

void PaintCanvas::StretchDraw(const QRect& aRect, const QImage& aImage)
{
    Record(CanvasOp::Image, aRect);
    if (FLog)
        FLog->back().ImageSize = aImage.size();
    if (aImage.isNull() || aRect.width() <= 0 || aRect.height() <= 0)
        return;
    const QTransform lToDevice = FPainter->deviceTransform();
    // The target's size in device pixels: with only a translation a 100 x 50 rect stays 100 x 50,
    // and a 100 x 50 image then takes the direct branch.
    const QSize lDeviceSize = lToDevice.mapRect(QRectF(aRect)).size().toSize();
    if (lToDevice.type() <= QTransform::TxTranslate && lDeviceSize == aImage.size()) {
        // pixel for pixel
        FPainter->drawImage(aRect, aImage);
        return;
    }
    // Smoothing is forced for both branches below and the caller's setting restored at the end.
    // Example: a 1000 x 800 image into a rect mapping to 250 x 200 device pixels is first scaled
    // to 250 x 200; enlarging, rotation or a non-raster engine draws the image as given.
    const bool lSmooth = FPainter->testRenderHint(QPainter::SmoothPixmapTransform);
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Shrunk on a raster device: first averaged down to the device pixels,
    // since the painter's filter looks at only four picture pixels for each
    // device pixel and so leaves steps where it shrinks by more than half.
    if (FPainter->paintEngine() != nullptr && FPainter->paintEngine()->type() == QPaintEngine::Raster
        && lToDevice.type() <= QTransform::TxScale && !lDeviceSize.isEmpty()
        && (lDeviceSize.width() < aImage.width() || lDeviceSize.height() < aImage.height()))
        FPainter->drawImage(aRect, aImage.scaled(lDeviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        FPainter->drawImage(aRect, aImage);
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform, lSmooth);
}

void PaintCanvas::DrawPicture(
    const QRect& aRect, const std::function<void(QPainter& aPainter, const QRectF& aTarget)>& aPaint)
{
    Record(CanvasOp::Image, aRect);
    if (aRect.width() <= 0 || aRect.height() <= 0)
        return;
    // The guard's destructor restores the painter even when aPaint throws, so each save is matched
    // by one restore.
    FPainter->save();
    struct TRestore {
        QPainter& Painter;
        ~TRestore() { Painter.restore(); }
    } lRestore{*FPainter};
    aPaint(*FPainter, QRectF(aRect));
}

paint_canvas_detail::RecordingTarget::RecordingTarget(const QSize& aSize, int aDpi)
    : TargetImage(aSize, QImage::Format_RGB32)
{
    // Resolution in dots per metre: 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780.
    const int lDotsPerMeter = qRound(aDpi / 0.0254);
    TargetImage.setDotsPerMeterX(lDotsPerMeter);
    TargetImage.setDotsPerMeterY(lDotsPerMeter);
    TargetImage.fill(Qt::white);
    TargetPainter.begin(&TargetImage);
    TargetPainter.setRenderHint(QPainter::Antialiasing, false);
    TargetPainter.setRenderHint(QPainter::TextAntialiasing, false);
}

// RecordingTarget is listed first among the bases, so its painter is already active when
// PaintCanvas reads its font and composition mode.
RecordingCanvas::RecordingCanvas(const QSize& aSize, int aDpi)
    : paint_canvas_detail::RecordingTarget(aSize, aDpi), PaintCanvas(TargetPainter)
{
    StartLog();
}

const QImage& RecordingCanvas::Image()
{
    // Ending the painter completes the painting into the image; a second call finds it inactive
    // and returns the same image.
    if (TargetPainter.isActive())
        TargetPainter.end();
    return TargetImage;
}

std::vector<CanvasRecord> RecordingCanvas::RecordsOf(CanvasOp aOp) const
{
    std::vector<CanvasRecord> lResult;
    for (const CanvasRecord& lRecord : Records())
        if (lRecord.Op == aOp)
            lResult.push_back(lRecord);
    return lResult;
}
