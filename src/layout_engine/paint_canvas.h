#pragma once
// The canvas the page and its items paint on: a thin layer over a QPainter
// that keeps a pen, a brush and a font as state (the items set them one by
// one before they draw), draws with the pixel rules the page layout relies on
// and knows the resolution of the device it paints on. The same paint code
// serves screen, printer, PDF and image.
//
// Pixel rules (all coordinates in device pixels):
// - Rectangle(l, t, r, b) covers the columns l .. r - 1 and the rows
//   t .. b - 1: its border runs through those outer pixels, a pen w pixels
//   wide lies w / 2 pixels outside them and the rest inside; the brush fills
//   the inside. A pen of width 0 draws 1 pixel wide.
// - Line(x1, y1, x2, y2) leaves out its end pixel.
// - Ellipse(l, t, r, b) fits into the pixels of Rectangle(l, t, r, b).
// - Polygon fills with the brush and outlines with the pen; Polyline draws
//   the pen only.
// - Brush styles are Qt's patterns (the engine's diagonal hatches are
//   Qt::BDiagPattern and Qt::DiagCrossPattern); hatches leave the background
//   as it is.
//
// A recording canvas (RecordingCanvas) paints into its own image and also
// logs every primitive with the pen and brush it was drawn with, so that
// tests can check the geometry exactly.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct CanvasPen {
    QColor Color = Qt::black;
    int Width = 1;
    Qt::PenStyle Style = Qt::SolidLine;
    bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush {
    QColor Color = Qt::white;
    Qt::BrushStyle Style = Qt::SolidPattern;
    bool operator==(const CanvasBrush&) const = default;
};

// Everything a painting routine may change and has to give back.
struct CanvasState {
    CanvasPen Pen;
    CanvasBrush Brush;
    QFont Font;
    QPainter::CompositionMode CopyMode = QPainter::CompositionMode_SourceOver;
};

enum class CanvasOp { Rectangle, FillRect, Ellipse, Polygon, Polyline, Line, RectangleSides, Text, Image };

// One logged primitive. Rect holds the pixel rectangle as the call named it
// (left, top, right, bottom: right and bottom just outside), Points the
// points of polygons, polylines and lines.
struct CanvasRecord {
    CanvasOp Op = CanvasOp::Rectangle;
    QRect Rect;
    QPolygon Points;
    CanvasPen Pen;
    CanvasBrush Brush;
    int Sides = 0;      // RectangleSides: the visible sides (kvSideLeft ...)
    bool Thick = false; // RectangleSides: high resolution
    QString Text;       // Text: the caption painted into Rect
    QColor TextColor;   // Text: its colour
    QSize ImageSize;    // Image: the pixel size of a raster image drawn (empty for others)

    int Left() const { return Rect.x(); }
    int Top() const { return Rect.y(); }
    int Right() const { return Rect.x() + Rect.width(); }
    int Bottom() const { return Rect.y() + Rect.height(); }
};

class PaintCanvas {
public:
    // The painter keeps belonging to the caller; its pen, brush and font are
    // set from the canvas state before each primitive.
    explicit PaintCanvas(QPainter& aPainter);
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    QPainter& Painter() { return *FPainter; }
    const QPaintDevice* Device() const { return FPainter->device(); }
    // Logical pixels per inch of the device; 0 without one.
    int DpiX() const;
    int DpiY() const;

    // --- state ----------------------------------------------------------
    const CanvasPen& Pen() const { return FState.Pen; }
    void SetPen(const CanvasPen& aPen) { FState.Pen = aPen; }
    void SetPenColor(const QColor& aColor) { FState.Pen.Color = aColor; }
    void SetPenWidth(int aWidth) { FState.Pen.Width = aWidth; }
    void SetPenStyle(Qt::PenStyle aStyle) { FState.Pen.Style = aStyle; }
    const CanvasBrush& Brush() const { return FState.Brush; }
    void SetBrush(const CanvasBrush& aBrush) { FState.Brush = aBrush; }
    void SetBrushColor(const QColor& aColor) { FState.Brush.Color = aColor; }
    void SetBrushStyle(Qt::BrushStyle aStyle) { FState.Brush.Style = aStyle; }
    const QFont& Font() const { return FState.Font; }
    void SetFont(const QFont& aFont);
    QPainter::CompositionMode CopyMode() const { return FState.CopyMode; }
    void SetCopyMode(QPainter::CompositionMode aMode);
    const CanvasState& State() const { return FState; }
    void SetState(const CanvasState& aState);

    // --- primitives (device pixels, see the rules above) ----------------
    void Rectangle(int aLeft, int aTop, int aRight, int aBottom);
    void Rectangle(const QRect& aRect);
    // The brush only, over the pixels of Rectangle.
    void FillRect(const QRect& aRect);
    void Ellipse(int aLeft, int aTop, int aRight, int aBottom);
    void Polygon(const QPolygon& aPoints);
    void Polyline(const QPolygon& aPoints);
    void Line(int x1, int y1, int x2, int y2);
    // A line with its end pixel (logged as a line).
    void LineWithEndPixel(int x1, int y1, int x2, int y2);
    // The rectangle with its border only on aSides (kvSideLeft ...); see
    // DrawRectangleSides of the canvas helpers.
    void RectangleSides(const QRect& aRect, int aSides, bool aThick);
    // Logs a text painted by other means into aRect (nothing is drawn here).
    void NoteText(const QRect& aRect, const QString& aText, const QColor& aColor);
    // Stretches an image into the pixels of Rectangle(aRect) (pen and brush
    // are not used), smoothly where it is scaled.
    void StretchDraw(const QRect& aRect, const QImage& aImage);
    // Lets aPaint draw a picture of its own into aRect on the painter (the
    // painter's state is given back afterwards).
    void DrawPicture(const QRect& aRect,
                     const std::function<void(QPainter& aPainter, const QRectF& aTarget)>& aPaint);

    // The log of a recording canvas; nullptr otherwise.
    const std::vector<CanvasRecord>* Log() const { return FLog.get(); }

protected:
    void StartLog() { FLog = std::make_unique<std::vector<CanvasRecord>>(); }
    void SetPainter(QPainter& aPainter) { FPainter = &aPainter; }

private:
    void ApplyPenAndBrush();
    void Record(CanvasOp aOp, const QRect& aRect, const QPolygon& aPoints = {});

    QPainter* FPainter;
    CanvasState FState;
    std::unique_ptr<std::vector<CanvasRecord>> FLog;
};

// Takes the canvas state on construction and gives it back on destruction,
// also when an exception passes.
class CanvasStateGuard {
public:
    explicit CanvasStateGuard(PaintCanvas& aCanvas) : FCanvas(aCanvas), FState(aCanvas.State()) {}
    ~CanvasStateGuard() { FCanvas.SetState(FState); }
    CanvasStateGuard(const CanvasStateGuard&) = delete;
    CanvasStateGuard& operator=(const CanvasStateGuard&) = delete;

private:
    PaintCanvas& FCanvas;
    CanvasState FState;
};

namespace paint_canvas_detail {
// The image and painter of a recording canvas, made before the canvas itself.
struct RecordingTarget {
    RecordingTarget(const QSize& aSize, int aDpi);
    QImage TargetImage;
    QPainter TargetPainter;
};
} // namespace paint_canvas_detail

// Paints into its own white image of the given size and resolution, without
// antialiasing, and logs every primitive.
class RecordingCanvas : private paint_canvas_detail::RecordingTarget, public PaintCanvas {
public:
    RecordingCanvas(const QSize& aSize, int aDpi);
    // Ends painting (nothing can be drawn afterwards) and gives the image.
    const QImage& Image();
    const std::vector<CanvasRecord>& Records() const { return *Log(); }
    // The logged primitives of one kind, in drawing order.
    std::vector<CanvasRecord> RecordsOf(CanvasOp aOp) const;
};
