/*
 * Holds the picture items of the layout: a common base with four kinds on it, namely bitmap,
 * metafile, and JPEG and PNG through a shared raster base. Each kind shows either its own picture
 * or a picture-store entry. The store is reached through the parent container and selected by a
 * positive store id. Setting such an id resets the item's own picture, and writing it out then
 * leaves out its bytes or writes only placeholder bytes. The base class provides DPI from pixel
 * and item size, the proportional picture rectangle, change tracking of store entries and the
 * store-name field helpers. Each kind's field accessors first defer to the base.
 */
#include "layout_engine/zor_di_picture.h"

#include "base/canvas_helpers.h"
#include "base/conversions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_item_helpers.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <array>
#include <climits>

ZOR_IMPLEMENT_ABSTRACT_CLASS(TZorCustomPicture, TZorDrawItem)
ZOR_IMPLEMENT_CLASS(TZorDIBitmap, TZorCustomPicture)
ZOR_IMPLEMENT_CLASS(TZorDIMetafile, TZorCustomPicture)
ZOR_IMPLEMENT_ABSTRACT_CLASS(TZorRasterPictureItem, TZorCustomPicture)
ZOR_IMPLEMENT_CLASS(TZorDIJpeg, TZorRasterPictureItem)
ZOR_IMPLEMENT_CLASS(TZorDIPng, TZorRasterPictureItem)

using enum TkvLanguageItems_Zor;

namespace {

constexpr TZorOwnField kPictureFields[] = {{kvLng_cZorDiKeepProportion, FtBoolean}};
constexpr TZorOwnField kBitmapFields[] = {{kvLng_cZorDiBitmap, FtBitmap},
                                          {kvLng_cZorDiBitmapDPI, FtInteger},
                                          {kvLng_cZorDiBitmapPicturelistNameBMP, FtString}};
constexpr TZorOwnField kMetafileFields[] = {{kvLng_cZorDiMetafile, FtMetafile},
                                            {kvLng_cZorDiBitmapPicturelistNameMeta, FtString}};

// Pixel width x height x 4, kept within what a buffer is preset to.
int PixelBytesHint(const ZorRasterPicture& aPicture)
{
    // The product is formed in 64 bits so large pictures do not overflow. A 4000 x 3000 picture
    // gives 48,000,000. A 5000 x 4000 picture gives 80,000,000 and is capped at 1 << 26 =
    // 67,108,864.
    const qint64 lBytes = qint64(aPicture.Width()) * aPicture.Height() * 4;
    return int(std::min<qint64>(lBytes, 1 << 26));
}

// The placeholder with the name of a file that could not be read written
// into it at pixel (1, 1) (without a GUI application there are no fonts).
void SetFilePlaceholder(ZorRasterPicture& aPicture, const QString& aFileName)
{
    aPicture.SetPlaceholder();
    // Without a QGuiApplication the plain placeholder is kept and no text is drawn.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    // The image is converted to RGB32 so that QPainter can paint on it. The result is then set
    // back into the picture.
    QImage lImage = aPicture.Image().convertToFormat(QImage::Format_RGB32);
    QPainter lPainter(&lImage);
    lPainter.setPen(Qt::white);
    lPainter.drawText(QRect(1, 1, lImage.width() - 1, lImage.height() - 1),
                      Qt::AlignLeft | Qt::AlignTop, aFileName);
    lPainter.end();
    aPicture.SetImage(lImage);
}

// Reads a byte count and that many bytes into the picture (nothing follows
// a count below 1: the picture is emptied).
QByteArray ReadPictureBytes(TZorReader& aReader)
{
    // A count of 0 or less reads nothing more and gives an empty array.
    const qint32 lCount = aReader.ReadInteger();
    return lCount > 0 ? aReader.ReadBytes(lCount) : QByteArray();
}

void WritePictureBytes(TZorWriter& aWriter, const QByteArray& aBytes)
{
    // Writes the size, and the bytes only when there are any. ReadPictureBytes reads the same
    // layout.
    aWriter.WriteInteger(qint32(aBytes.size()));
    if (!aBytes.isEmpty())
        aWriter.Write(aBytes);
}

// Whether a raster picture is painted in a paint mode by its colours.
bool PaintedInColourRun(const ZorRasterPicture& aPicture, TZorDrawType aDrawType)
{
    // The normal run shows every picture, the colour run only coloured ones, the black run only
    // uncoloured ones, and the hidden run none.
    switch (aDrawType) {
    case ZorDtAll:
        return true;
    case ZorDtOnlyColor:
        return aPicture.IsColoured();
    case ZorDtOnlyBlackRestWhite:
        return !aPicture.IsColoured();
    case ZorDtAusgeblendet:
        return false;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Common base

TZorCustomPicture::TZorCustomPicture() = default;

void TZorCustomPicture::SetPictureListId(int aValue)
{
    FPictureListId = aValue;
}

TZorPictureList* TZorCustomPicture::PictureList() const
{
    // Without a parent container there is no store, and the store lookups below yield an empty
    // name, id 0 or no entry.
    return ParentContainer() != nullptr ? ParentContainer()->PictureList() : nullptr;
}

QString TZorCustomPicture::GetPictureListBildName() const
{
    const TZorPictureList* lList = PictureList();
    return lList != nullptr ? lList->NameById(FPictureListId) : QString();
}

void TZorCustomPicture::SetPictureListBildName(const QString& aValue)
{
    const TZorPictureList* lList = PictureList();
    // An unknown name, or no store at all, sets the id as IdByName or 0 gives it.
    SetPictureListId(lList != nullptr ? lList->IdByName(aValue) : 0);
}

int TZorCustomPicture::GetDPI() const
{
    const double lWidth = Width().GetSimpleValue();
    const double lHeight = Height().GetSimpleValue();
    // DPI is pixels per cm times 2.54, rounded. For example, 1000 px over 10 cm gives 254. A zero
    // width gives 0 for this axis.
    const int d1 = IsZero(lWidth) ? 0 : ZorRound(PictureWidthPx() / lWidth * 2.54);
    if (IsZero(lHeight))
        return std::max(d1, 0);
    // The larger of the two axes counts. With 1000 x 500 px on 10 x 10 cm, that is max(254, 127) =
    // 254.
    const int d2 = ZorRound(PictureHeightPx() / lHeight * 2.54);
    return std::max(d1, d2);
}

void TZorCustomPicture::SetDPI(int)
{
    // Always throws. Each kind that supports setting DPI overrides this.
    throw Exception(QStringLiteral("TZorCustomPicture.SetDPI -> Function muss überschrieben werden"));
}

TZorPictureListItem* TZorCustomPicture::StorePicture() const
{
    const TZorPictureList* lList = PictureList();
    // Only a positive id with a store present is looked up. Otherwise there is no entry, and the
    // item shows its own picture.
    return lList != nullptr && FPictureListId > 0 ? lList->ObjectById(FPictureListId) : nullptr;
}

void TZorCustomPicture::PictureNamesToStrings(TStringList& aVorgaben,
                                              TZorPictureListItemPictureTypeSet aTypeSet,
                                              bool aAddEmptyString) const
{
    // The list is cleared first, so only store names and the optional trailing empty entry remain.
    aVorgaben.Clear();
    if (const TZorPictureList* lList = PictureList())
        lList->PictureNamesToStrings(aVorgaben, aTypeSet);
    if (aAddEmptyString)
        aVorgaben.Add(QString());
}

QRect TZorCustomPicture::PictureRectPx(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    QRect lRect = DrawRectPx(aCanvas, aContext.Scale, aContext.OffsetX, aContext.OffsetY);
    const double lPixelHeight = PictureHeightPx();
    const double lItemHeight = Height().GetSimpleValue();
    // Without keep proportion, or with a zero picture or item height, the full item rectangle is
    // used and no division takes place.
    if (!fKeepProportion || std::fabs(lPixelHeight) < 1e-11 || std::fabs(lItemHeight) < 1e-11)
        return lRect;
    const double lItemWidth = Width().GetSimpleValue();
    // p is the picture's width-to-height ratio and q the item's. The side that would overrun is
    // shortened while the top left corner stays put.
    const double p = PictureWidthPx() / lPixelHeight;
    const double q = lItemWidth / lItemHeight;
    // The picture is wider than the item, so the height shrinks to width / p. For example, a 200 x
    // 100 px picture (p = 2) in a 4 x 4 cm item (q = 1) gets 2 cm.
    if (p > q) {
        const int lBottom = CmToPixelY(aCanvas, lItemWidth / p + Top().GetSimpleValue() - aContext.OffsetY,
                                       aContext.Scale);
        lRect = kvRect(lRect.x(), lRect.y(), kvRectRight(lRect), lBottom);
    } else {
        // Otherwise the width shrinks to p times the height. For example, a 100 x 200 px picture
        // (p = 0.5) in a 4 x 4 cm item gets 2 cm.
        const int lRight = CmToPixelX(aCanvas, p * lItemHeight + Left().GetSimpleValue() - aContext.OffsetX,
                                      aContext.Scale);
        lRect = kvRect(lRect.x(), lRect.y(), lRight, kvRectBottom(lRect));
    }
    return lRect;
}

void TZorCustomPicture::CheckPictureChanged()
{
    const TZorPictureListItem* lEntry = StorePicture();
    // Only a referred store entry is tracked. PictureChanged runs once for each new change id, and
    // repeated calls with the same id do nothing.
    if (lEntry == nullptr || lEntry->PictureChangeId() == fLastPictureChangeId)
        return;
    fLastPictureChangeId = lEntry->PictureChangeId();
    PictureChanged();
}

void TZorCustomPicture::GetFieldNames(TStringList& aFieldnames)
{
    TZorDrawItem::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kPictureFields, aFieldnames);
}

TZorFieldtype TZorCustomPicture::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorDrawItem::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(kPictureFields, aFieldName);
}

bool TZorCustomPicture::GetBooleanField(const QString& aFieldName)
{
    bool lValue = TZorDrawItem::GetBooleanField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiKeepProportion))
        lValue = fKeepProportion;
    return lValue;
}

void TZorCustomPicture::SetBooleanField(const QString& aFieldName, bool aValue)
{
    TZorDrawItem::SetBooleanField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiKeepProportion))
        fKeepProportion = aValue;
}

int TZorCustomPicture::GetIntegerField(const QString& aFieldName)
{
    int lValue = TZorDrawItem::GetIntegerField(aFieldName);
    // DPI is derived from the pixel and item sizes each time it is read, not stored.
    if (IsFieldName(aFieldName, kvLng_cZorDiBitmapDPI))
        lValue = GetDPI();
    return lValue;
}

void TZorCustomPicture::SetIntegerField(const QString& aFieldName, int aValue)
{
    TZorDrawItem::SetIntegerField(aFieldName, aValue);
    // Setting DPI goes to the virtual SetDPI. The base version throws.
    if (IsFieldName(aFieldName, kvLng_cZorDiBitmapDPI))
        SetDPI(aValue);
}

bool TZorCustomPicture::ChangePictureListId(int aOldId, int aNewId)
{
    // Reports whether the id matched. Only then is the store id replaced through the virtual
    // setter, so each kind resets its own picture as it does when set.
    if (FPictureListId != aOldId)
        return false;
    SetPictureListId(aNewId);
    return true;
}

int TZorCustomPicture::PictureDpiForListId(int aPictureListId) const
{
    // Gives 0 for any other id.
    return FPictureListId == aPictureListId ? GetDPI() : 0;
}

QString TZorCustomPicture::StoreNameField(const QString& aFieldName, TkvLanguageItems_Zor aItem,
                                          const QString& aValue) const
{
    // The store-name field always shows the current entry's name. For any other field the given
    // value passes through.
    return IsFieldName(aFieldName, aItem) ? GetPictureListBildName() : aValue;
}

int TZorCustomPicture::StoreNameChoices(const QString& aFieldName, TkvLanguageItems_Zor aItem) const
{
    return IsFieldName(aFieldName, aItem) ? ZorVorgabenListOnly : ZorVorgabenNone;
}

void TZorCustomPicture::AddStoreNameChoices(const QString& aFieldName, TkvLanguageItems_Zor aItem,
                                            TZorPictureListItemPictureType aType,
                                            TStringList& aVorgaben) const
{
    if (IsFieldName(aFieldName, aItem))
        PictureNamesToStrings(aVorgaben, {aType}, true);
}

// ---------------------------------------------------------------------------
// Bitmap

TZorDIBitmap::TZorDIBitmap() : fBitmap(std::make_unique<ZorRasterPicture>(ZorRasterFormat::Bmp))
{
    SetName(QStringLiteral("Bitmap"));
    // A new bitmap starts out as the placeholder, not empty.
    fBitmap->SetPlaceholder();
}

TZorDIBitmap::~TZorDIBitmap() = default;

ZorRasterPicture& TZorDIBitmap::Bitmap() const
{
    if (TZorPictureListItem* lEntry = StorePicture())
        return lEntry->Bitmap();
    return *fBitmap;
}

void TZorDIBitmap::SetBitmapFilename(const QString& Value)
{
    // Only the file name part is kept. The full path is used just for loading.
    fBitmapFilename = QFileInfo(Value).fileName();
    if (!Value.isEmpty() && QFileInfo(Value).isFile()) {
        try {
            fBitmap->LoadFromFile(Value);
        } catch (const Exception&) {
            // A file that does not load becomes the placeholder with its name written in.
            SetFilePlaceholder(*fBitmap, fBitmapFilename);
        }
    } else {
        // An empty or missing file clears the name and resets to the placeholder.
        fBitmapFilename.clear();
        fBitmap->SetPlaceholder();
    }
    RefreshPreviewBitmap();
}

void TZorDIBitmap::RefreshPreviewBitmap()
{
    const ZorRasterPicture& lShown = Bitmap();
    const int lDpi = GetDPI();
    // The preview is 1 x 1 unless the DPI is above PreviewDpi. Then both sides shrink by
    // PreviewDpi / DPI: a 3000 px wide bitmap at twice PreviewDpi gets 1500 px.
    QSize lSize(1, 1);
    if (lDpi > PreviewDpi)
        lSize = QSize(int(qint64(lShown.Width()) * PreviewDpi / lDpi),
                      int(qint64(lShown.Height()) * PreviewDpi / lDpi));
    // The preview is cached by source picture, its change count and target size, and it is rebuilt
    // only when one of them changes.
    if (fPreviewSource == &lShown && fPreviewSourceChange == lShown.ChangeCount() && fPreviewSize == lSize)
        return;
    fPreviewSource = &lShown;
    fPreviewSourceChange = lShown.ChangeCount();
    fPreviewSize = lSize;
    if (lDpi > PreviewDpi && !lShown.IsEmpty() && !lSize.isEmpty()) {
        fPreviewBitMap = lShown.Image().scaled(lSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // At or below PreviewDpi, or with an empty source, the preview is a single white pixel.
        fPreviewBitMap = QImage(1, 1, QImage::Format_RGB32);
        fPreviewBitMap.fill(Qt::white);
    }
}

const QImage& TZorDIBitmap::PreviewBitmap()
{
    RefreshPreviewBitmap();
    return fPreviewBitMap;
}

const QImage& TZorDIBitmap::BitmapForDevice(int aDeviceDpiY)
{
    // A device at or below PreviewDpi gets the preview of a bitmap above it, and any other device
    // gets the full bitmap.
    if (GetDPI() > PreviewDpi && aDeviceDpiY <= PreviewDpi)
        return PreviewBitmap();
    return Bitmap().Image();
}

void TZorDIBitmap::SetPictureListId(int aValue)
{
    TZorCustomPicture::SetPictureListId(aValue);
    // A positive store id resets the own bitmap to the placeholder. The preview is refreshed
    // either way.
    if (aValue > 0)
        fBitmap->SetPlaceholder();
    RefreshPreviewBitmap();
}

int TZorDIBitmap::PictureWidthPx() const
{
    return Bitmap().Width();
}

int TZorDIBitmap::PictureHeightPx() const
{
    return Bitmap().Height();
}

void TZorDIBitmap::SetDPI(int aValue)
{
    // A bitmap from the store is never resampled here.
    if (PictureListId() > 0)
        return;
    const int lOldWidth = fBitmap->Width();
    // An own bitmap of width 0 is left as it is, which also avoids dividing by it below.
    if (lOldWidth == 0)
        return;
    // Target width in pixels is item width in cm times DPI / 2.54. For example, 10 cm at 254 gives
    // 1000 px.
    const double w = Width().GetSimpleValue() * aValue / 2.54;
    // A picture is never resampled to nothing.
    const int lNewWidth = std::max(1, ZorRound(w));
    // The height keeps the ratio: an own 2000 x 1500 bitmap resampled to width 1000 gets height
    // 750.
    const int lNewHeight = std::max(1, ZorRound(fBitmap->Height() * (w / lOldWidth)));
    fBitmap->Resample(lNewWidth, lNewHeight);
    RefreshPreviewBitmap();
}

void TZorDIBitmap::LimitBitmapDpi(int aMaxDpi)
{
    // Only lowers the DPI and never raises it.
    if (GetDPI() > aMaxDpi)
        SetDPI(aMaxDpi);
}

QString TZorDIBitmap::GetStringField(const QString& aFieldName)
{
    QString lValue = TZorCustomPicture::GetStringField(aFieldName);
    // The file-name field shows the kept name. The store-name field then overrides any value
    // through StoreNameField.
    if (IsFieldName(aFieldName, kvLng_cZorDiBitmap))
        lValue = fBitmapFilename;
    return StoreNameField(aFieldName, kvLng_cZorDiBitmapPicturelistNameBMP, lValue);
}

void TZorDIBitmap::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorCustomPicture::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiBitmap))
        SetBitmapFilename(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiBitmapPicturelistNameBMP))
        SetPictureListBildName(aValue);
}

void TZorDIBitmap::GetFieldNames(TStringList& aFieldnames)
{
    TZorCustomPicture::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kBitmapFields, aFieldnames);
}

TZorFieldtype TZorDIBitmap::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorCustomPicture::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(kBitmapFields, aFieldName);
}

int TZorDIBitmap::HasStringFieldVorgaben(const QString& aFieldName)
{
    const int lChoices = StoreNameChoices(aFieldName, kvLng_cZorDiBitmapPicturelistNameBMP);
    return lChoices != ZorVorgabenNone ? lChoices : TZorCustomPicture::HasStringFieldVorgaben(aFieldName);
}

void TZorDIBitmap::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorCustomPicture::GetStringFieldVorgaben(aFieldName, aVorgaben);
    AddStoreNameChoices(aFieldName, kvLng_cZorDiBitmapPicturelistNameBMP, ptBitmap, aVorgaben);
}

ZorRasterPicture* TZorDIBitmap::BitmapField(const QString& aFieldName)
{
    // This field always gives the own bitmap, even while a store entry is shown.
    return IsFieldName(aFieldName, kvLng_cZorDiBitmap) ? fBitmap.get()
                                                       : TZorCustomPicture::BitmapField(aFieldName);
}

void TZorDIBitmap::ClearContent()
{
    // Clears the shown bitmap, which is the store entry's when one is referred to.
    Bitmap().Clear();
}

int TZorDIBitmap::StreamSizeHint() const
{
    // The hint is taken from the own bitmap, not from a store entry.
    return PixelBytesHint(*fBitmap);
}

void TZorDIBitmap::ReadData(TZorReader& aReader)
{
    TZorCustomPicture::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    const int lVersion = aReader.ReadInteger();
    // Version 1 records have no file name and always carry bytes.
    const QString lFileName = lVersion >= 2 ? aReader.ReadString() : QString();
    if (lFileName.isEmpty()) {
        fBitmapFilename.clear();
        fBitmap->LoadFromBytes(ReadPictureBytes(aReader));
    } else {
        // The name is kept, so that the record is written back as it came.
        fBitmapFilename = lFileName;
        const QString lPath = ZorRecordFilePath(lFileName);
        // A name with no path found becomes the placeholder.
        if (lPath.isEmpty()) {
            fBitmap->SetPlaceholder();
        } else {
            try {
                fBitmap->LoadFromFile(lPath);
            } catch (const Exception&) {
                // The placeholder gets the file name from the found path.
                SetFilePlaceholder(*fBitmap, QFileInfo(lPath).fileName());
            }
        }
    }
    // Records before version 3 carry no store id and read as 0.
    SetPictureListIdDirect(lVersion >= 3 ? aReader.ReadInteger() : 0);
    SetKeepProportion(aReader.ReadBoolean());
}

void TZorDIBitmap::WriteData(TZorWriter& aWriter)
{
    TZorCustomPicture::WriteData(aWriter);
    aWriter.WriteInteger(BitmapRecordVersion);
    // The name is always written, and the bytes only when it is empty, as ReadData expects.
    aWriter.WriteString(fBitmapFilename);
    if (fBitmapFilename.isEmpty()) {
        // A store-referring item resets its own bitmap first, so only placeholder bytes are
        // written.
        if (PictureListId() > 0)
            fBitmap->SetPlaceholder();
        WritePictureBytes(aWriter, fBitmap->Bytes());
    }
    aWriter.WriteInteger(PictureListId());
    aWriter.WriteBoolean(KeepProportion());
}

void TZorDIBitmap::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorCustomPicture::Draw(aCanvas, aContext);
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    // Store changes are picked up before the shown bitmap is fetched.
    CheckPictureChanged();
    const ZorRasterPicture& lShown = Bitmap();
    if (!PaintedInColourRun(lShown, aContext.DrawType))
        return;
    // The device's vertical DPI chooses between preview and full bitmap.
    aCanvas.StretchDraw(PictureRectPx(aCanvas, aContext), BitmapForDevice(aCanvas.DpiY()));
}

// ---------------------------------------------------------------------------
// Metafile

TZorDIMetafile::TZorDIMetafile() : fMetafile(std::make_unique<ZorMetafilePicture>())
{
    SetName(QStringLiteral("Metafile"));
}

TZorDIMetafile::~TZorDIMetafile() = default;

ZorMetafilePicture& TZorDIMetafile::Metafile() const
{
    if (TZorPictureListItem* lEntry = StorePicture())
        return lEntry->Metafile();
    return *fMetafile;
}

void TZorDIMetafile::SetMetaFilename(const QString& Value)
{
    // Only the file name part is kept, and loading uses the full path.
    fmetaFilename = QFileInfo(Value).fileName();
    if (!Value.isEmpty() && QFileInfo(Value).isFile()) {
        try {
            fMetafile->LoadFromFile(Value);
        } catch (const Exception&) {
            // Unlike the bitmap, a failed load leaves the metafile empty with the name kept.
            fMetafile->Clear();
        }
    } else {
        // An empty or missing file clears both name and metafile.
        fmetaFilename.clear();
        fMetafile->Clear();
    }
}

void TZorDIMetafile::SetPictureListId(int aValue)
{
    TZorCustomPicture::SetPictureListId(aValue);
    // A positive store id empties the own metafile.
    if (aValue > 0)
        fMetafile->Clear();
}

QString TZorDIMetafile::GetStringField(const QString& aFieldName)
{
    QString lValue = TZorCustomPicture::GetStringField(aFieldName);
    if (IsFieldName(aFieldName, kvLng_cZorDiMetafile))
        lValue = fmetaFilename;
    return StoreNameField(aFieldName, kvLng_cZorDiBitmapPicturelistNameMeta, lValue);
}

void TZorDIMetafile::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorCustomPicture::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, kvLng_cZorDiMetafile))
        SetMetaFilename(aValue);
    else if (IsFieldName(aFieldName, kvLng_cZorDiBitmapPicturelistNameMeta))
        SetPictureListBildName(aValue);
}

void TZorDIMetafile::GetFieldNames(TStringList& aFieldnames)
{
    TZorCustomPicture::GetFieldNames(aFieldnames);
    ZorAddFieldNames(kMetafileFields, aFieldnames);
}

TZorFieldtype TZorDIMetafile::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorCustomPicture::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(kMetafileFields, aFieldName);
}

int TZorDIMetafile::HasStringFieldVorgaben(const QString& aFieldName)
{
    const int lChoices = StoreNameChoices(aFieldName, kvLng_cZorDiBitmapPicturelistNameMeta);
    return lChoices != ZorVorgabenNone ? lChoices : TZorCustomPicture::HasStringFieldVorgaben(aFieldName);
}

void TZorDIMetafile::GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben)
{
    TZorCustomPicture::GetStringFieldVorgaben(aFieldName, aVorgaben);
    AddStoreNameChoices(aFieldName, kvLng_cZorDiBitmapPicturelistNameMeta, ptMetafile, aVorgaben);
}

ZorMetafilePicture* TZorDIMetafile::MetafileField(const QString& aFieldName)
{
    return IsFieldName(aFieldName, kvLng_cZorDiMetafile) ? fMetafile.get()
                                                         : TZorCustomPicture::MetafileField(aFieldName);
}

void TZorDIMetafile::ReadData(TZorReader& aReader)
{
    TZorCustomPicture::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    const int lVersion = aReader.ReadInteger();
    const QString lFileName = aReader.ReadString();
    // Records before version 2 carry no id and read as 0. Here the id comes before the bytes,
    // unlike in the bitmap record.
    const int lId = lVersion >= 2 ? aReader.ReadInteger() : 0;
    fmetaFilename = lFileName;
    // The metafile is emptied before loading, so a record with a name or an id leaves no earlier
    // content.
    fMetafile->Clear();
    if (lFileName.isEmpty()) {
        // Bytes follow only when there is neither a name nor an id, matching WriteData.
        if (lId == 0)
            fMetafile->LoadFromBytes(ReadPictureBytes(aReader));
    } else {
        // A file that is not in the data folder (or does not read) leaves
        // the metafile empty: the item paints its placeholder, the page
        // loads, and the name is kept for writing back.
        const QString lPath = ZorRecordFilePath(lFileName);
        if (!lPath.isEmpty()) {
            try {
                fMetafile->LoadFromFile(lPath);
            } catch (const Exception&) {
                fMetafile->Clear();
            }
        }
    }
    SetPictureListIdDirect(lId);
    SetKeepProportion(aReader.ReadBoolean());
}

void TZorDIMetafile::WriteData(TZorWriter& aWriter)
{
    TZorCustomPicture::WriteData(aWriter);
    aWriter.WriteInteger(MetafileRecordVersion);
    aWriter.WriteString(fmetaFilename);
    aWriter.WriteInteger(PictureListId());
    // The same condition as in ReadData decides whether bytes are written.
    if (fmetaFilename.isEmpty() && PictureListId() == 0)
        WritePictureBytes(aWriter, fMetafile->Bytes());
    aWriter.WriteBoolean(KeepProportion());
}

void TZorDIMetafile::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorCustomPicture::Draw(aCanvas, aContext);
    // Metafiles are painted only in the normal run and the black run, not in the colour run.
    if (aContext.DrawType != ZorDtAll && aContext.DrawType != ZorDtOnlyBlackRestWhite)
        return;
    const ZorMetafilePicture& lMetafile = Metafile();
    QRect lRect = DrawRectPx(aCanvas, aContext.Scale, aContext.OffsetX, aContext.OffsetY);
    if (KeepProportion()) {
        const double lItemWidth = Width().GetSimpleValue();
        const double lItemHeight = Height().GetSimpleValue();
        // A metafile of height 0 counts as ratio 1. An item of height 0 or less does the same, so
        // no division by zero occurs.
        const double p = lMetafile.Height() > 0 ? double(lMetafile.Width()) / lMetafile.Height() : 1;
        const double q = lItemHeight > 0 ? lItemWidth / lItemHeight : 1;
        // As in PictureRectPx: a wider picture shortens the height to width / p, otherwise the
        // width becomes height times p, with the top left kept.
        if (p > q && p != 0)
            lRect = kvRect(lRect.x(), lRect.y(), kvRectRight(lRect),
                           CmToPixelY(aCanvas, lItemWidth / p + Top().GetSimpleValue() - aContext.OffsetY,
                                      aContext.Scale));
        else
            lRect = kvRect(lRect.x(), lRect.y(),
                           CmToPixelX(aCanvas, lItemHeight * p + Left().GetSimpleValue() - aContext.OffsetX,
                                      aContext.Scale),
                           kvRectBottom(lRect));
    }
    // A metafile that cannot be drawn, or whose drawing is still being made
    // for the screen, shows the placeholder.
    if (!lMetafile.IsEmpty() && lMetafile.Width() > 0 && lMetafile.Height() > 0
        && lMetafile.Draw(aCanvas, lRect, ZorMetafileWait{aContext.PicturesInBackground, aContext.PictureDeadline}))
        return;
    // The placeholder is a plain rectangle drawn with the canvas's current pen and brush.
    aCanvas.Rectangle(lRect);
}

// ---------------------------------------------------------------------------
// JPEG and PNG

namespace {

// The own fields of a JPEG or PNG item, in the order they are listed.
template <class TKind>
std::array<TZorOwnField, 3> RasterKindFields(const TKind& aKind)
{
    // Picture field, DPI and store-name field, taken from the kind passed in.
    return {{{aKind.PictureField, aKind.PictureFieldType},
             {kvLng_cZorDiBitmapDPI, FtInteger},
             {aKind.StoreNameField, FtString}}};
}

} // namespace

TZorRasterPictureItem::TZorRasterPictureItem(const TRasterKind& aKind)
    : fPicture(std::make_unique<ZorRasterPicture>(aKind.Format)), FKind(aKind)
{
    // A new JPEG or PNG item starts out as the placeholder, not empty.
    fPicture->SetPlaceholder();
}

ZorRasterPicture* TZorRasterPictureItem::OwnPictureField(const QString& aFieldName) const
{
    // Only this kind's own picture field gives the own picture. Any other field gives none.
    return IsFieldName(aFieldName, FKind.PictureField) ? fPicture.get() : nullptr;
}

QString TZorRasterPictureItem::GetStringField(const QString& aFieldName)
{
    return StoreNameField(aFieldName, FKind.StoreNameField,
                          TZorCustomPicture::GetStringField(aFieldName));
}

void TZorRasterPictureItem::SetStringField(const QString& aFieldName, const QString& aValue)
{
    TZorCustomPicture::SetStringField(aFieldName, aValue);
    if (IsFieldName(aFieldName, FKind.StoreNameField))
        SetPictureListBildName(aValue);
}

void TZorRasterPictureItem::GetFieldNames(TStringList& aFieldnames)
{
    TZorCustomPicture::GetFieldNames(aFieldnames);
    ZorAddFieldNames(RasterKindFields(FKind), aFieldnames);
}

TZorFieldtype TZorRasterPictureItem::GetFieldNameType(const QString& aFieldName)
{
    const TZorFieldtype lType = TZorCustomPicture::GetFieldNameType(aFieldName);
    return lType != FtNone ? lType : ZorFieldType(RasterKindFields(FKind), aFieldName);
}

int TZorRasterPictureItem::HasStringFieldVorgaben(const QString& aFieldName)
{
    const int lChoices = StoreNameChoices(aFieldName, FKind.StoreNameField);
    return lChoices != ZorVorgabenNone ? lChoices
                                       : TZorCustomPicture::HasStringFieldVorgaben(aFieldName);
}

void TZorRasterPictureItem::GetStringFieldVorgaben(const QString& aFieldName,
                                                   TStringList& aVorgaben)
{
    TZorCustomPicture::GetStringFieldVorgaben(aFieldName, aVorgaben);
    AddStoreNameChoices(aFieldName, FKind.StoreNameField, FKind.StoreType, aVorgaben);
}

ZorRasterPicture& TZorRasterPictureItem::Picture() const
{
    // The subclass picks which picture of the store entry is meant.
    if (TZorPictureListItem* lEntry = StorePicture())
        return StorePictureOf(*lEntry);
    return *fPicture;
}

void TZorRasterPictureItem::SetPictureListId(int aValue)
{
    TZorCustomPicture::SetPictureListId(aValue);
    // A positive store id resets the own picture to the placeholder.
    if (aValue > 0)
        fPicture->SetPlaceholder();
}

int TZorRasterPictureItem::PictureWidthPx() const
{
    return Picture().Width();
}

int TZorRasterPictureItem::PictureHeightPx() const
{
    return Picture().Height();
}

void TZorRasterPictureItem::ReadData(TZorReader& aReader)
{
    TZorCustomPicture::ReadData(aReader);
    TZorRecordScope lScope(aReader, ClassName());
    // The version is read and not used, because a single layout exists.
    aReader.ReadInteger();
    fPicture->LoadFromBytes(ReadPictureBytes(aReader));
    // Set directly, not through SetPictureListId, whose override resets the picture just loaded.
    SetPictureListIdDirect(aReader.ReadInteger());
    SetKeepProportion(aReader.ReadBoolean());
}

void TZorRasterPictureItem::WriteData(TZorWriter& aWriter)
{
    TZorCustomPicture::WriteData(aWriter);
    aWriter.WriteInteger(RasterRecordVersion);
    // A store-referring item resets its own picture first, so placeholder bytes are written.
    if (PictureListId() > 0)
        fPicture->SetPlaceholder();
    WritePictureBytes(aWriter, fPicture->Bytes());
    aWriter.WriteInteger(PictureListId());
    aWriter.WriteBoolean(KeepProportion());
}

TZorDIJpeg::TZorDIJpeg()
    : TZorRasterPictureItem({ZorRasterFormat::Jpeg, kvLng_cZorDiJpeg, FtJpeg,
                             kvLng_cZorDiBitmapPicturelistNameJpeg, ptJpeg})
{
    SetName(QStringLiteral("Jpeg"));
}

ZorRasterPicture& TZorDIJpeg::StorePictureOf(TZorPictureListItem& aEntry) const
{
    return aEntry.JpegImage();
}

ZorRasterPicture* TZorDIJpeg::JpegImageField(const QString& aFieldName)
{
    ZorRasterPicture* lOwn = OwnPictureField(aFieldName);
    // Any other field goes to the base class.
    return lOwn != nullptr ? lOwn : TZorRasterPictureItem::JpegImageField(aFieldName);
}

int TZorDIJpeg::StreamSizeHint() const
{
    // The hint is taken from the own picture, not from a store entry.
    return PixelBytesHint(*fPicture);
}

void TZorDIJpeg::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorRasterPictureItem::Draw(aCanvas, aContext);
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    // Store changes are picked up before the shown picture is fetched.
    CheckPictureChanged();
    const ZorRasterPicture& lShown = Picture();
    if (!PaintedInColourRun(lShown, aContext.DrawType))
        return;
    aCanvas.StretchDraw(PictureRectPx(aCanvas, aContext), lShown.Image());
}

TZorDIPng::TZorDIPng()
    : TZorRasterPictureItem(
        {ZorRasterFormat::Png, kvLng_cZorDiPng, FtPNG, kvLng_cZorDiBitmapPicturelistNamePNG, ptpng})
{
    SetName(QStringLiteral("PNG"));
}

ZorRasterPicture& TZorDIPng::StorePictureOf(TZorPictureListItem& aEntry) const
{
    return aEntry.PngObject();
}

ZorRasterPicture* TZorDIPng::PngObjectField(const QString& aFieldName)
{
    ZorRasterPicture* lOwn = OwnPictureField(aFieldName);
    return lOwn != nullptr ? lOwn : TZorRasterPictureItem::PngObjectField(aFieldName);
}

int TZorDIPng::StreamSizeHint() const
{
    // Unlike the JPEG item, the hint is taken from the shown picture, which may be the store's.
    return PixelBytesHint(Picture());
}

void TZorDIPng::Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    TZorRasterPictureItem::Draw(aCanvas, aContext);
    if (aContext.DrawType == ZorDtAusgeblendet)
        return;
    // Store changes are checked in every visible run, before the run filter below.
    CheckPictureChanged();
    // PNG pictures are painted only in the normal run and the colour run, whatever their colours.
    if (aContext.DrawType != ZorDtAll && aContext.DrawType != ZorDtOnlyColor)
        return;
    const ZorRasterPicture& lShown = Picture();
    if (lShown.IsEmpty()) {
        // An empty picture is reported once for each picture and change count. Redrawing the same
        // empty picture stays silent.
        if (fReportedPicture != &lShown || fReportedChange != lShown.ChangeCount()) {
            fReportedPicture = &lShown;
            fReportedChange = lShown.ChangeCount();
            ZorNotify(TZorNoticeKind::Information,
                      QStringLiteral("Fehler beim Zeichenen eines PNG-Objektes: ") + PictureListBildName());
        }
        return;
    }
    // Keep proportion applies through PictureRectPx.
    aCanvas.StretchDraw(PictureRectPx(aCanvas, aContext), lShown.Image());
}
