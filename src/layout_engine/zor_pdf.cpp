#include "layout_engine/zor_pdf.h"

#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_picture_data.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <cmath>

// The bytes, the device reading them and the document reading the device:
// one block, so that the addresses the renderer holds stay put.
struct ZorPdfDocument::TState {
    QByteArray Bytes;
    QBuffer Buffer;
    QPdfDocument Document;
};

ZorPdfDocument::ZorPdfDocument() = default;

ZorPdfDocument::~ZorPdfDocument() = default;

QByteArray ZorPdfDocument::Bytes() const
{
    return FState ? FState->Bytes : QByteArray();
}

void ZorPdfDocument::LoadFromBytes(const QByteArray& aBytes)
{
    if (aBytes.isEmpty()) {
        Close();
        return;
    }
    // The renderer refuses data whose "%PDF" does not start within its first
    // 1024 bytes. Such data is refused here without handing it to QtPdf,
    // which keeps about a kilobyte for every document it refuses until the
    // program ends (whether or not the document object is used again).
    constexpr qsizetype cHeaderWindow = 1024 + 4;
    if (aBytes.left(cHeaderWindow).indexOf("%PDF") < 0)
        throw EZorInvalidGraphic(QStringLiteral("PDF: Dokument kann nicht geladen werden (Fehler ")
                                 + QString::number(int(QPdfDocument::Error::InvalidFileFormat))
                                 + QStringLiteral(")"));
    auto lState = std::make_unique<TState>();
    lState->Bytes = aBytes;
    lState->Buffer.setBuffer(&lState->Bytes);
    lState->Buffer.open(QIODevice::ReadOnly);
    lState->Document.load(&lState->Buffer);
    if (lState->Document.status() != QPdfDocument::Status::Ready)
        throw EZorInvalidGraphic(QStringLiteral("PDF: Dokument kann nicht geladen werden (Fehler ")
                                 + QString::number(int(lState->Document.error()))
                                 + QStringLiteral(")"));
    FState = std::move(lState);
}

void ZorPdfDocument::LoadFromFile(const QString& aFileName)
{
    LoadFromBytes(ZorReadPictureFile(aFileName, QStringLiteral("LoadFromFile")));
}

void ZorPdfDocument::Close()
{
    FState.reset();
}

void ZorPdfDocument::Assign(const ZorPdfDocument& aSource)
{
    if (&aSource == this)
        return;
    LoadFromBytes(aSource.Bytes());
}

int ZorPdfDocument::PageCount() const
{
    return FState ? FState->Document.pageCount() : 0;
}

QSizeF ZorPdfDocument::PagePointSize(int aIndex) const
{
    if (aIndex < 0 || aIndex >= PageCount())
        return QSizeF(0, 0);
    const QSizeF lSize = FState->Document.pagePointSize(aIndex);
    return QSizeF(float(lSize.width()), float(lSize.height()));
}

QImage ZorPdfDocument::Render(int aIndex, const QSize& aSize) const
{
    if (aIndex < 0 || aIndex >= PageCount() || aSize.isEmpty())
        return QImage();
    QImage lImage = FState->Document.render(aIndex, aSize);
    FLastRenderSize = lImage.size();
    return lImage;
}

QImage ZorPdfDocument::RenderRegion(int aIndex, const QSize& aPageSize, const QRect& aRegion) const
{
    if (aIndex < 0 || aIndex >= PageCount() || aPageSize.isEmpty() || aRegion.isEmpty())
        return QImage();
    if (aRegion == QRect(QPoint(0, 0), aPageSize))
        return Render(aIndex, aPageSize);
    QPdfDocumentRenderOptions lOptions;
    lOptions.setScaledSize(aPageSize);
    // QtPdf scales the page by the clip's right minus its left over the
    // image's width (likewise for the height), and QRect's right lies one
    // pixel inside: the clip is given one pixel wider and higher, so that
    // the page is rendered at exactly aPageSize.
    lOptions.setScaledClipRect(QRect(aRegion.topLeft(), aRegion.size() + QSize(1, 1)));
    QImage lImage = FState->Document.render(aIndex, aRegion.size(), lOptions);
    FLastRenderSize = lImage.size();
    return lImage;
}

namespace {

double PointsToCm(double aPoints)
{
    return aPoints / 72.0 * 2.54;
}

// The factor that brings aPixels down to at most MaxPdfRenderPixels (1 when
// they are not more).
double RenderScale(qint64 aPixels)
{
    return aPixels > MaxPdfRenderPixels ? std::sqrt(double(MaxPdfRenderPixels) / double(aPixels)) : 1.0;
}

QSize ScaledSize(const QSize& aSize, double aScale)
{
    return QSize(qMax(1, int(aSize.width() * aScale)), qMax(1, int(aSize.height() * aScale)));
}

// Draws the page into aTarget (painter coordinates): renders the part the
// painter shows, in device pixels.
void PaintPdfPage(QPainter& aPainter, const QRectF& aTarget, const ZorPdfDocument& aDocument, int aIndex)
{
    const QTransform lToDevice = aPainter.deviceTransform();
    if (!lToDevice.isInvertible())
        return;
    if (lToDevice.type() > QTransform::TxScale) {
        // Turned or sheared: the whole page at the painter's size.
        const QSize lSize = aTarget.size().toSize();
        const QImage lImage =
            aDocument.Render(aIndex, ScaledSize(lSize, RenderScale(qint64(lSize.width()) * lSize.height())));
        aPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        aPainter.drawImage(aTarget, lImage);
        return;
    }
    // The page and what is shown of it, in device pixels.
    const QRectF lPageF = lToDevice.mapRect(aTarget);
    const QRect lPage(QPoint(qRound(lPageF.x()), qRound(lPageF.y())),
                      QSize(qRound(lPageF.width()), qRound(lPageF.height())));
    if (lPage.isEmpty())
        return;
    QRect lShown = lPage;
    if (aPainter.hasClipping())
        lShown &= lToDevice.mapRect(aPainter.clipBoundingRect()).toAlignedRect();
    if (const QPaintEngine* lEngine = aPainter.paintEngine()) {
        // the region of a widget's paint event
        if (!lEngine->systemClip().isEmpty())
            lShown &= lEngine->systemClip().boundingRect();
        const QPaintDevice* lDevice = aPainter.device();
        if (lEngine->type() != QPaintEngine::Picture && lDevice != nullptr && lDevice->width() > 0
            && lDevice->height() > 0) {
            const double lRatio = qMax(1.0, lDevice->devicePixelRatioF());
            // A widget painted inside its window's backing store lies at the
            // offset the painter redirects it by.
            const QTransform lRedirect = aPainter.combinedTransform().inverted() * lToDevice;
            lShown &= QRect(qRound(lRedirect.dx()), qRound(lRedirect.dy()),
                            qCeil(lDevice->width() * lRatio), qCeil(lDevice->height() * lRatio));
        }
    }
    if (lShown.isEmpty())
        return;
    const QRect lRegion = lShown.translated(-lPage.topLeft());
    const double lScale = RenderScale(qint64(lRegion.width()) * lRegion.height());
    QRect lRendered = lRegion;
    QSize lPageSize = lPage.size();
    QRectF lDrawn = lShown;
    if (lScale < 1.0) {
        // Coarser: the shown part at lScale, stretched over it. Its pixels
        // round outwards, so the scale comes down a little until they fit.
        for (double lFit = lScale;; lFit *= 0.999) {
            lPageSize = ScaledSize(lPage.size(), lFit);
            lRendered = QRect(QPoint(int(std::floor(lRegion.x() * lFit)), int(std::floor(lRegion.y() * lFit))),
                              QPoint(qCeil((lRegion.x() + lRegion.width()) * lFit) - 1,
                                     qCeil((lRegion.y() + lRegion.height()) * lFit) - 1))
                        & QRect(QPoint(0, 0), lPageSize);
            if (qint64(lRendered.width()) * lRendered.height() <= MaxPdfRenderPixels)
                break;
        }
        const double lBackX = double(lPage.width()) / lPageSize.width();
        const double lBackY = double(lPage.height()) / lPageSize.height();
        lDrawn = QRectF(lPage.x() + lRendered.x() * lBackX, lPage.y() + lRendered.y() * lBackY,
                        lRendered.width() * lBackX, lRendered.height() * lBackY);
        aPainter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    const QImage lImage = aDocument.RenderRegion(aIndex, lPageSize, lRendered);
    if (lImage.isNull())
        return;
    aPainter.drawImage(lToDevice.inverted().mapRect(lDrawn), lImage);
}

} // namespace

bool IsValidPdfPage(const ZorPdfDocument* aDocument, int aIndex)
{
    return aDocument != nullptr && aIndex >= 0 && aIndex < aDocument->PageCount();
}

double PdfPageWidthCm(const ZorPdfDocument* aDocument, int aIndex)
{
    if (!IsValidPdfPage(aDocument, aIndex))
        return 1.0;
    return PointsToCm(aDocument->PagePointSize(aIndex).width());
}

double PdfPageHeightCm(const ZorPdfDocument* aDocument, int aIndex)
{
    if (!IsValidPdfPage(aDocument, aIndex))
        return 1.0;
    return PointsToCm(aDocument->PagePointSize(aIndex).height());
}

QString PdfPageSizeText(const ZorPdfDocument* aDocument, int aIndex)
{
    if (!IsValidPdfPage(aDocument, aIndex))
        return QString();
    return FloatTo2DecimalText(false, PdfPageWidthCm(aDocument, aIndex)) + QStringLiteral("cm * ")
           + FloatTo2DecimalText(false, PdfPageHeightCm(aDocument, aIndex)) + QStringLiteral("cm");
}

void DrawPdfDocumentPage(PaintCanvas& aCanvas, const QRect& aRect, const ZorPdfDocument* aDocument,
                         int aIndex)
{
    if (IsValidPdfPage(aDocument, aIndex))
        DrawPdfPage(aCanvas, aRect, aDocument, aIndex);
}

void DrawPdfPage(PaintCanvas& aCanvas, const QRect& aRect, const ZorPdfDocument* aDocument,
                 int aIndex)
{
    if (aDocument == nullptr) {
        aCanvas.SetPen(CanvasPen{Qt::black, 1, Qt::SolidLine});
        aCanvas.SetBrush(CanvasBrush{QColor(0, 128, 0), Qt::SolidPattern});
        aCanvas.Rectangle(aRect);
        return;
    }
    aCanvas.DrawPicture(aRect, [aDocument, aIndex](QPainter& aPainter, const QRectF& aTarget) {
        PaintPdfPage(aPainter, aTarget, *aDocument, aIndex);
    });
}
