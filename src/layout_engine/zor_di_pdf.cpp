/*
 * Places one page of a PDF on the layout, either from its own document or from a picture-store
 * entry found through the inherited store id. PdfDocument decides which one is shown. Size,
 * validity and drawing all go through it with the 1-based page turned into a 0-based index. When
 * auto size is on, the Refresh methods set width and height from the page size in cm. The record
 * writes the local document's bytes only while no store entry is referred to, because a positive
 * store id closes the local document.
 */
#include "layout_engine/zor_di_pdf.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_pdf.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

ZOR_IMPLEMENT_CLASS(TZorDIPdf, TZorCustomPicture)

using enum TkvLanguageItems_Zor;

namespace {

// Own fields in listing order with their field types. The same table serves GetFieldNames and
// GetFieldNameType.
constexpr TZorOwnField kPdfFields[] = {{kvLng_cZorDiPdf, FtPdf},
                                       {kvLng_cZorDiBitmapPicturelistNamePDF, FtString},
                                       {kvLng_cZorDiSeite, FtInteger},
                                       {kvLng_cZorDiAutosize, FtBoolean}};

} // namespace

// The local document exists from construction on, so PdfDocument always has something to fall back
// to.
TZorDIPdf::TZorDIPdf() : fPdfDocument(std::make_unique<ZorPdfDocument>())
{
    SetName(QStringLiteral("PDF"));
    SetKeepProportion(false);
}

TZorDIPdf::~TZorDIPdf() = default;

ZorPdfDocument& TZorDIPdf::PdfDocument() const
{
    // An entry found in the picture store wins over the local document.
    if (TZorPictureListItem* lEntry = StorePicture())
        return lEntry->PdfDocument();
    return *fPdfDocument;
}

bool TZorDIPdf::HasValidPage() const
{
    // fPage counts from 1, and the document functions take a 0-based index, hence fPage - 1.
    return IsValidPdfPage(&PdfDocument(), fPage - 1);
}

double TZorDIPdf::PdfWidthCm() const
{
    return PdfPageWidthCm(&PdfDocument(), fPage - 1);
}

double TZorDIPdf::PdfHeightCm() const
{
    return PdfPageHeightCm(&PdfDocument(), fPage - 1);
}

void TZorDIPdf::clearLocalPdf()
{
    fPdfDocument->Close();
}

void TZorDIPdf::SetPictureListId(int aValue)
{
    TZorCustomPicture::SetPictureListId(aValue);
    // Referring to a store entry (id above 0) closes the local document, so its bytes are neither
    // kept nor written. An id of 0 or less leaves it open.
    if (aValue > 0)
        clearLocalPdf();
}

int TZorDIPdf::PictureWidthPx() const
{
    if (!HasValidPage())
        return 100;
    // Point width times 10, rounded. For example, a page 595.3 pt wide gives 5953.
    return ZorRound(PdfDocument().PagePointSize(fPage - 1).width() * 10);
}

int TZorDIPdf::PictureHeightPx() const
{
    if (!HasValidPage())
        return 100;
    return ZorRound(PdfDocument().PagePointSize(fPage - 1).height() * 10);
}

QString TZorDIPdf::GetStringField(const QString& aFieldName)
{
    return StoreNameField(aFieldName, kvLng_cZorDiBitmapPicturelistNamePDF,
                          TZorCustomPicture::GetStringField(aFieldName));
}

void TZorDIPdf::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorCustomPicture::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBitmapPicturelistNamePDF))
        SetPictureListBildName(aValue);
}

int TZorDIPdf::GetIntegerField(const QString& aFieldName)
{
    int lValue = TZorCustomPicture::GetIntegerField(aFieldName);
    // The page field reports the stored number, even when it is out of range.
    if (IsFieldName(aFieldName, kvLng_cZorDiSeite))
        lValue = fPage;
    return lValue;
}

void TZorDIPdf::SetIntegerField(const QString& aFieldName, int aValue)
{
    if (IsFieldName(aFieldName, kvLng_cZorDiSeite)) {
        // The page is stored and the method returns without calling the base class for this field.
        fPage = aValue;
        return;
    }
    TZorCustomPicture::SetIntegerField(aFieldName, aValue);
}

bool TZorDIPdf::GetBooleanField(const QString& aFieldName)
{
    bool lValue = TZorCustomPicture::GetBooleanField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiAutosize))
        lValue = FAutoSize;
    return lValue;
}

void TZorDIPdf::SetBooleanField(const QString& aFieldName, bool aValue)
{
    TZorCustomPicture::SetBooleanField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiAutosize))
        FAutoSize = aValue;
}

void TZorDIPdf::GetFieldNames(TStringList& aFieldnames)
{
    TZorCustomPicture::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kPdfFields, aFieldnames);
}

TZorFieldtype TZorDIPdf::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorCustomPicture::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(kPdfFields, aFieldName);
}

int TZorDIPdf::HasStringFieldVorgaben(const QString& aFieldName)
{
    const int lChoices = StoreNameChoices(aFieldName, kvLng_cZorDiBitmapPicturelistNamePDF);
    return lChoices != ZorVorgabenNone ? lChoices : TZorCustomPicture::HasStringFieldVorgaben(aFieldName);
}

void TZorDIPdf::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorCustomPicture::GetStringFieldVorgaben(aFieldName, aVorgaben);
    AddStoreNameChoices(aFieldName, kvLng_cZorDiBitmapPicturelistNamePDF, ptpdf, aVorgaben);
}

ZorPdfDocument* TZorDIPdf::PdfDocumentField(const QString& aFieldName)
{
    // This field always gives the local document, even while a store entry is shown.
    return IsFieldName(aFieldName, kvLng_cZorDiPdf) ? fPdfDocument.get()
                                                    : TZorCustomPicture::PdfDocumentField(aFieldName);
}

void TZorDIPdf::ReadData(TZorReader& aReader)
{
    TZorCustomPicture::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // The record version is read and not used, because a single layout exists.
    aReader.ReadInteger();
    const qint32 lCount = aReader.ReadInteger();
    // A count of 0 or less reads no bytes and loads an empty array.
    fPdfDocument->LoadFromBytes(lCount > 0 ? aReader.ReadBytes(lCount) : QByteArray());
    // Set directly, not through SetPictureListId, whose override here closes the local document.
    SetPictureListIdDirect(aReader.ReadInteger());
    SetKeepProportion(aReader.ReadBoolean());
    fPage = aReader.ReadInteger();
    FAutoSize = aReader.ReadBoolean();
}

void TZorDIPdf::WriteData(TZorWriter& aWriter)
{
    TZorCustomPicture::WriteData(aWriter);
    aWriter.WriteInteger(PdfRecordVersion);
    // A store-referring item closes its local document first, so a byte count of 0 follows.
    if (PictureListId() > 0)
        clearLocalPdf();
    // The fields follow the order ReadData expects: bytes, store id, keep proportion, page, auto
    // size.
    const QByteArray lBytes = fPdfDocument->Bytes();
    aWriter.WriteInteger(qint32(lBytes.size()));
    if (!lBytes.isEmpty())
        aWriter.Write(lBytes);
    aWriter.WriteInteger(PictureListId());
    aWriter.WriteBoolean(KeepProportion());
    aWriter.WriteInteger(fPage);
    aWriter.WriteBoolean(FAutoSize);
}

void TZorDIPdf::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorCustomPicture::Draw(aCanvas, aContext);
    // A page is painted only in the normal run and the colour run.
    if (aContext.DrawType != ZorDtAll && aContext.DrawType != ZorDtOnlyColor)
        return;
    const QRect lRect = PictureRectPx(aCanvas, aContext);
    // An invalid page, or no loaded document, gets the no-content mark instead.
    if (HasValidPage())
        DrawPdfDocumentPage(aCanvas, lRect, &PdfDocument(), fPage - 1);
    else
        DrawNoContent(aCanvas, lRect);
}

void TZorDIPdf::RefreshWidthFromContent(PaintCanvas& aCanvas)
{
    TZorCustomPicture::RefreshWidthFromContent(aCanvas);
    // Without auto size the width set by the base is left alone.
    if (!FAutoSize)
        return;
    // Calculated values are cleared before the simple value is set from the page width, so only
    // the page size remains.
    Width().ClearCalcValues();
    Width().SetSimpleValue(PdfWidthCm());
}

void TZorDIPdf::RefreshHeighFromContent(PaintCanvas& aCanvas)
{
    TZorCustomPicture::RefreshHeighFromContent(aCanvas);
    if (!FAutoSize)
        return;
    Height().ClearCalcValues();
    // Same as the width: the page height in cm, or 1.0 without a valid page.
    Height().SetSimpleValue(PdfHeightCm());
}
