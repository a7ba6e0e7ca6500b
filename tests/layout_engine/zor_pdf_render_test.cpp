// PDF pages painted: only the part the painter shows is rendered, at the
// device's resolution and never above the pixel cap, and shows the right part
// of the page; data that is no PDF is refused before the renderer sees it.
#include "layout_engine/zor_pdf.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_picture_data.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// A page of the size in points in four quarters: red top left, blue top
// right, green bottom left, black bottom right.
QByteArray QuarteredPdf(QSizeF aPoints)
{
    QByteArray lBytes;
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::WriteOnly);
    QPdfWriter lWriter(&lBuffer);
    lWriter.setPageMargins(QMarginsF(0, 0, 0, 0));
    lWriter.setPageSize(QPageSize(aPoints, QPageSize::Point));
    lWriter.setResolution(72);
    QPainter lPainter(&lWriter);
    const QRectF lPage(QPointF(0, 0), aPoints);
    const QPointF c = lPage.center();
    lPainter.fillRect(QRectF(lPage.topLeft(), c), Qt::red);
    lPainter.fillRect(QRectF(QPointF(c.x(), 0), QPointF(lPage.right(), c.y())), Qt::blue);
    lPainter.fillRect(QRectF(QPointF(0, c.y()), QPointF(c.x(), lPage.bottom())), Qt::green);
    lPainter.fillRect(QRectF(c, lPage.bottomRight()), Qt::black);
    lPainter.end();
    return lBytes;
}

QSizeF Centimetres(double aWidth, double aHeight)
{
    return QSizeF(aWidth / 2.54 * 72, aHeight / 2.54 * 72);
}

struct Painted {
    QImage Image;
    QSize Rendered;
};

// The page drawn into aRect of a white image of aSize, with a clip when
// given.
Painted Paint(const ZorPdfDocument& aDocument, const QSize& aSize, const QRect& aRect,
              const QRect& aClip = QRect())
{
    QImage lImage(aSize, QImage::Format_RGB32);
    lImage.fill(Qt::white);
    {
        QPainter lPainter(&lImage);
        if (!aClip.isNull())
            lPainter.setClipRect(aClip);
        PaintCanvas lCanvas(lPainter);
        DrawPdfPage(lCanvas, aRect, &aDocument, 0);
    }
    return {lImage, aDocument.LastRenderSize()};
}

TEST(ZorPdfRender, HugePageRendersOnlyWhatIsShown)
{
    // 400 x 300 cm: 15118 x 11339 pixels at 96 dpi
    ZorPdfDocument lDocument;
    lDocument.LoadFromBytes(QuarteredPdf(Centimetres(400, 300)));
    // the page's centre at (100, 60) of a 200 x 120 image
    const QRect lItem(100 - 7559, 60 - 5669, 15118, 11339);
    const Painted lWhole = Paint(lDocument, QSize(200, 120), lItem);
    EXPECT_EQ(lWhole.Rendered, QSize(200, 120));
    struct Probe {
        QPoint at;
        QColor colour;
    };
    for (const Probe& p : {Probe{{97, 57}, Qt::red}, Probe{{102, 57}, Qt::blue}, Probe{{97, 62}, Qt::green},
                           Probe{{102, 62}, Qt::black}, Probe{{0, 0}, Qt::red}, Probe{{199, 119}, Qt::black}}) {
        SCOPED_TRACE(testing::Message() << p.at.x() << ", " << p.at.y());
        EXPECT_EQ(lWhole.Image.pixelColor(p.at), p.colour);
    }

    // a clip narrows the render further
    const Painted lClipped = Paint(lDocument, QSize(200, 120), lItem, QRect(90, 50, 20, 10));
    EXPECT_EQ(lClipped.Rendered, QSize(20, 10));
    EXPECT_EQ(lClipped.Image.pixelColor(97, 52), QColor(Qt::red));
    EXPECT_EQ(lClipped.Image.pixelColor(102, 57), QColor(Qt::blue));
    EXPECT_EQ(lClipped.Image.pixelColor(80, 52), QColor(Qt::white));

    // a small item is rendered whole; nothing shown, nothing rendered
    EXPECT_EQ(Paint(lDocument, QSize(200, 120), QRect(10, 10, 40, 30)).Rendered, QSize(40, 30));
    lDocument.RenderRegion(0, QSize(5, 5), QRect(0, 0, 5, 5));
    EXPECT_EQ(Paint(lDocument, QSize(200, 120), QRect(300, 10, 40, 30)).Rendered, QSize(5, 5));
}

TEST(ZorPdfRender, ShownPartAboveTheCapIsRenderedCoarser)
{
    ZorPdfDocument lDocument;
    lDocument.LoadFromBytes(QuarteredPdf(Centimetres(40, 40)));
    // 4600 x 4600 pixels shown of a 9000 x 9000 item, above the cap of
    // 16 M; the page's centre at (3266, 3933)
    const Painted lPainted = Paint(lDocument, QSize(4600, 4600), QRect(-1234, -567, 9000, 9000));
    EXPECT_LE(qint64(lPainted.Rendered.width()) * lPainted.Rendered.height(), MaxPdfRenderPixels);
    EXPECT_GT(lPainted.Rendered.width(), 3000);
    struct Probe {
        QPoint at;
        QColor colour;
    };
    for (const Probe& p : {Probe{{3260, 3925}, Qt::red}, Probe{{3272, 3925}, Qt::blue},
                           Probe{{3260, 3940}, Qt::green}, Probe{{3272, 3940}, Qt::black},
                           Probe{{0, 0}, Qt::red}, Probe{{4599, 4599}, Qt::black}}) {
        SCOPED_TRACE(testing::Message() << p.at.x() << ", " << p.at.y());
        EXPECT_EQ(lPainted.Image.pixelColor(p.at), p.colour);
    }
}

// Data without "%PDF" in its first 1028 bytes is refused with the renderer's
// own error; a PDF behind up to 1024 other bytes still loads.
TEST(ZorPdfRender, DataThatIsNoPdfIsRefused)
{
    const QByteArray lPdf = QuarteredPdf(QSizeF(100, 100));
    struct Case {
        const char* what;
        QByteArray bytes;
        bool loads;
    };
    const Case kCases[] = {
        {"pdf", lPdf, true},
        {"behind 1024 bytes", QByteArray(1024, 'x') + lPdf, true},
        {"behind 1025 bytes", QByteArray(1025, 'x') + lPdf, false},
        {"text", QByteArray("no PDF at all"), false},
        {"header only", QByteArray("%PDF-1.4\n"), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ZorPdfDocument lDocument;
        lDocument.LoadFromBytes(lPdf);
        if (c.loads) {
            lDocument.LoadFromBytes(c.bytes);
            EXPECT_EQ(lDocument.Bytes(), c.bytes);
            continue;
        }
        try {
            lDocument.LoadFromBytes(c.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const EZorInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("PDF: Dokument kann nicht geladen werden (Fehler 4)"));
        }
        EXPECT_EQ(lDocument.Bytes(), lPdf);
    }
}

} // namespace
