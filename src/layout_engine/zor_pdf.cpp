#include "layout_engine/zor_pdf.h"

#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_picture_data.h"

#include <QBuffer>
#include <QPdfDocument>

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
    return FState->Document.render(aIndex, aSize);
}

namespace {

double PointsToCm(double aPoints)
{
    return aPoints / 72.0 * 2.54;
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
    aCanvas.StretchDraw(aRect, aDocument->Render(aIndex, aRect.size()));
}
