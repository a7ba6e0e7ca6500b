#pragma once
// PDF documents of PDF items and of the picture store, and the routines that
// check a page index, give a page's size and render a page.
//
// A document is loaded from its bytes (QtPdf, built on PDFium, linked with
// the program); the bytes are kept as loaded and are what a document writes
// back, since the renderer cannot save. Page sizes are in PDF points, taken
// in single precision; 1 point is 1/72 inch (cm = points / 72 x 2.54).
//
// Painting renders only the part of the page the painter can show (its clip,
// the paint event's region and the device), at the device's resolution, and
// never more than MaxPdfRenderPixels pixels at once: above that the part is
// rendered coarser and stretched. A large page item no longer costs a render
// of its full size for every paint.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <memory>

class PaintCanvas;
class QBuffer;
class QPdfDocument;

class ZorPdfDocument {
public:
    ZorPdfDocument();
    ~ZorPdfDocument();
    ZorPdfDocument(const ZorPdfDocument&) = delete;
    ZorPdfDocument& operator=(const ZorPdfDocument&) = delete;

    bool IsOpen() const { return FState != nullptr; }
    // The document as loaded; empty when closed.
    QByteArray Bytes() const;
    // Opens the document (without password). Empty bytes close it; bytes
    // the renderer refuses raise EZorInvalidGraphic and leave the document
    // as it was.
    void LoadFromBytes(const QByteArray& aBytes);
    // An unreadable file raises EInOutError.
    void LoadFromFile(const QString& aFileName);
    void Close();
    void Assign(const ZorPdfDocument& aSource);

    int PageCount() const;
    // Width and height of a page in points (single precision); 0 x 0 for an
    // index that is not a page.
    QSizeF PagePointSize(int aIndex) const;
    // The page rendered into an image of that size (null on failure).
    QImage Render(int aIndex, const QSize& aSize) const;
    // The part aRegion of the page rendered at aPageSize (pixels of the whole
    // page): an image of aRegion's size (null on failure or an empty region).
    QImage RenderRegion(int aIndex, const QSize& aPageSize, const QRect& aRegion) const;
    // The size of the last image rendered (for checks).
    QSize LastRenderSize() const { return FLastRenderSize; }

private:
    struct TState;
    std::unique_ptr<TState> FState;
    mutable QSize FLastRenderSize;
};

// The most pixels one render of a PDF page may have (64 MB as an image).
constexpr qint64 MaxPdfRenderPixels = qint64(16) << 20;

// A document is given and aIndex is 0 .. page count - 1.
bool IsValidPdfPage(const ZorPdfDocument* aDocument, int aIndex);
// Width or height in cm; 1.0 without a document or a valid index.
double PdfPageWidthCm(const ZorPdfDocument* aDocument, int aIndex);
double PdfPageHeightCm(const ZorPdfDocument* aDocument, int aIndex);
// "21.00cm * 29.70cm" (two decimals, "."); empty without a valid page.
QString PdfPageSizeText(const ZorPdfDocument* aDocument, int aIndex);
// Draws the page into the pixel rectangle when the index is valid; otherwise
// nothing.
void DrawPdfDocumentPage(PaintCanvas& aCanvas, const QRect& aRect, const ZorPdfDocument* aDocument,
                         int aIndex);
// Renders the page into the rectangle (the part of it the painter shows);
// without a document (nil) the placeholder: the rectangle filled green
// (0, 128, 0) and framed in black, one pixel wide.
void DrawPdfPage(PaintCanvas& aCanvas, const QRect& aRect, const ZorPdfDocument* aDocument,
                 int aIndex);
