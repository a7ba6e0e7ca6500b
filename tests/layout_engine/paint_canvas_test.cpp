// The canvas layer: its pixel rules, its state and the recording form.
#include "layout_engine/paint_canvas.h"

#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;

namespace {

TEST(PaintCanvas, PixelRules)
{
    struct Row {
        const char* name;
        std::function<void(PaintCanvas&)> draw;
        QRect ink; // left, top, width, height of the red pixels
    };
    const Row kRows[] = {
        // a rectangle leaves out its right and bottom edge
        {"rectangle", [](PaintCanvas& c) { c.Rectangle(10, 20, 30, 25); }, QRect(10, 20, 20, 5)},
        {"fill", [](PaintCanvas& c) { c.FillRect(QRect(10, 20, 20, 5)); }, QRect(10, 20, 20, 5)},
        // a pen 4 px wide runs centred on the outer pixels: 2 px outside at
        // the left and top, 1 px at the right and bottom
        {"wide pen",
         [](PaintCanvas& c) {
             c.SetPenWidth(4);
             c.Rectangle(10, 20, 30, 25);
         },
         QRect(8, 18, 23, 8)},
        // a line leaves out its end pixel, whatever its direction
        {"line right", [](PaintCanvas& c) { c.Line(10, 10, 20, 10); }, QRect(10, 10, 10, 1)},
        {"line left", [](PaintCanvas& c) { c.Line(20, 10, 10, 10); }, QRect(11, 10, 10, 1)},
        {"line down", [](PaintCanvas& c) { c.Line(10, 10, 10, 20); }, QRect(10, 10, 1, 10)},
        // an ellipse fits into the pixels of the rectangle
        {"ellipse", [](PaintCanvas& c) { c.Ellipse(10, 20, 30, 40); }, QRect(10, 20, 20, 20)},
        // a pen of width 0 draws one pixel wide
        {"pen 0",
         [](PaintCanvas& c) {
             c.SetPenWidth(0);
             c.SetBrushStyle(Qt::NoBrush);
             c.Rectangle(10, 20, 30, 25);
         },
         QRect(10, 20, 20, 5)},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        RecordingCanvas lCanvas(QSize(60, 60), 96);
        lCanvas.SetPen(CanvasPen{Qt::red, 1, Qt::SolidLine});
        lCanvas.SetBrush(CanvasBrush{Qt::red, Qt::SolidPattern});
        r.draw(lCanvas);
        EXPECT_EQ(ColourBox(lCanvas.Image(), qRgb(255, 0, 0)), r.ink);
    }
}

TEST(PaintCanvas, HatchedBrushKeepsTheBackground)
{
    RecordingCanvas lCanvas(QSize(60, 60), 96);
    lCanvas.SetPen(CanvasPen{Qt::red, 1, Qt::NoPen});
    lCanvas.SetBrush(CanvasBrush{Qt::red, Qt::BDiagPattern});
    lCanvas.Rectangle(0, 0, 40, 40);
    int lRed = 0;
    int lWhite = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            (lCanvas.Image().pixel(x, y) == qRgb(255, 0, 0) ? lRed : lWhite)++;
    EXPECT_GT(lRed, 100);
    EXPECT_GT(lWhite, 800);
}

TEST(PaintCanvas, ResolutionStateAndLog)
{
    RecordingCanvas lCanvas(QSize(10, 10), 600);
    EXPECT_EQ(lCanvas.DpiX(), 600);
    EXPECT_EQ(lCanvas.DpiY(), 600);
    const CanvasState lBefore = lCanvas.State();
    {
        CanvasStateGuard lGuard(lCanvas);
        lCanvas.SetPen(CanvasPen{Qt::blue, 3, Qt::DashLine});
        lCanvas.SetBrush(CanvasBrush{Qt::green, Qt::DiagCrossPattern});
        lCanvas.Line(0, 0, 5, 5);
    }
    EXPECT_EQ(lCanvas.Pen(), lBefore.Pen);
    EXPECT_EQ(lCanvas.Brush(), lBefore.Brush);
    ASSERT_EQ(lCanvas.Records().size(), 1u);
    EXPECT_EQ(lCanvas.Records()[0].Pen, (CanvasPen{Qt::blue, 3, Qt::DashLine}));
    EXPECT_EQ(lCanvas.Records()[0].Points, QPolygon({QPoint(0, 0), QPoint(5, 5)}));
}

// Pictures drawn smaller than their pixels are averaged down: the edge of a
// shrunk circle gets grey pixels, not steps; drawn at their own size they
// are copied pixel for pixel. The painter's smoothing hint is given back.
TEST(PaintCanvas, ShrunkPicturesAreSmooth)
{
    // a black circle whose left edge lies at 4.3 pixels once shrunk to 40 x 40
    QImage lCircle(400, 400, QImage::Format_RGB32);
    lCircle.fill(Qt::white);
    {
        QPainter lPainter(&lCircle);
        lPainter.setRenderHint(QPainter::Antialiasing);
        lPainter.setPen(Qt::NoPen);
        lPainter.setBrush(Qt::black);
        lPainter.drawEllipse(QRectF(43, 43, 314, 314));
    }
    struct Case {
        const char* what;
        double scale; // of the painter
        QRect rect;   // in painter coordinates
    };
    for (const Case& c : {Case{"shrunk", 1.0, QRect(0, 0, 40, 40)},
                          Case{"shrunk by the painter", 0.25, QRect(0, 0, 160, 160)}}) {
        SCOPED_TRACE(c.what);
        RecordingCanvas lCanvas(QSize(40, 40), 96);
        lCanvas.Painter().scale(c.scale, c.scale);
        lCanvas.StretchDraw(c.rect, lCircle);
        EXPECT_FALSE(lCanvas.Painter().testRenderHint(QPainter::SmoothPixmapTransform));
        const int lEdge = qGray(lCanvas.Image().pixel(4, 20));
        EXPECT_GT(lEdge, 40);
        EXPECT_LT(lEdge, 200);
        EXPECT_LT(qGray(lCanvas.Image().pixel(6, 20)), 10);
        EXPECT_GT(qGray(lCanvas.Image().pixel(2, 20)), 245);
    }

    RecordingCanvas lSame(QSize(400, 400), 96);
    lSame.StretchDraw(QRect(0, 0, 400, 400), lCircle);
    EXPECT_EQ(lSame.Image(), lCircle);
}

} // namespace
