/*
 * Keeps the store of named pictures and its entries. Each entry holds one object per picture kind,
 * and FPictureType picks the one in use. Pictures enter from files or from the stream: ReadData
 * and WriteData define the entry record, and Assign copies an entry by writing the source into a
 * memory buffer and reading it back. The store owns its entries through unique_ptr, hands out raw
 * pointers, and finds entries by id, by name or by picture content. A read replaces the whole list
 * only after it has completed.
 */
#include "layout_engine/zor_picture_list.h"

#include "base/exceptions.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_pdf.h"
#include "layout_engine/zor_picture_data.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <QFileInfo>

ZOR_IMPLEMENT_CLASS(TZorPictureListItem, TZorPersistent)
ZOR_IMPLEMENT_CLASS(TZorPictureList, TZorPersistent)

namespace {

// Codes 1 to 4 select the other kinds; 0 and any unknown code give a bitmap. WriteData writes
// int(FPictureType), so a type reads back unchanged only when the enum values equal these codes.
TZorPictureListItemPictureType PictureTypeFromCode(int aCode)
{
    switch (aCode) {
    case 1:
        return ptMetafile;
    case 2:
        return ptJpeg;
    case 3:
        return ptpng;
    case 4:
        return ptpdf;
    default:
        return ptBitmap;
    }
}

// Writes a 32-bit count, followed by the bytes when there are any.
void WriteBytes(TZorWriter& aWriter, const QByteArray& aBytes)
{
    aWriter.WriteInteger(qint32(aBytes.size()));
    if (!aBytes.isEmpty())
        aWriter.Write(aBytes);
}

// A byte count and that many bytes; nothing follows a count below 1.
QByteArray ReadCountedBytes(TZorReader& aReader)
{
    const qint32 lCount = aReader.ReadInteger();
    return lCount > 0 ? aReader.ReadBytes(lCount) : QByteArray();
}

} // namespace

// ---------------------------------------------------------------------------
// Entry

TZorPictureListItem::TZorPictureListItem()
    : fBitmap(std::make_unique<ZorRasterPicture>(ZorRasterFormat::Bmp)),
      fMetafile(std::make_unique<ZorMetafilePicture>()),
      fJpegImage(std::make_unique<ZorRasterPicture>(ZorRasterFormat::Jpeg)),
      fPngObject(std::make_unique<ZorRasterPicture>(ZorRasterFormat::Png)),
      fPdfDocument(std::make_unique<ZorPdfDocument>())
{
}

TZorPictureListItem::~TZorPictureListItem() = default;

// Reports the object chosen by the type; a PDF always reports 200. A type value outside the enum
// throws.
int TZorPictureListItem::Width() const
{
    switch (FPictureType) {
    case ptBitmap:
        return fBitmap->Width();
    case ptMetafile:
        return fMetafile->Width();
    case ptJpeg:
        return fJpegImage->Width();
    case ptpng:
        return fPngObject->Width();
    case ptpdf:
        return 200;
    }
    throw Exception(QStringLiteral("TZorPictureListItem.Width -> PictureType ungültig"));
}

int TZorPictureListItem::Height() const
{
    switch (FPictureType) {
    case ptBitmap:
        return fBitmap->Height();
    case ptMetafile:
        return fMetafile->Height();
    case ptJpeg:
        return fJpegImage->Height();
    case ptpng:
        return fPngObject->Height();
    case ptpdf:
        return 200;
    }
    throw Exception(QStringLiteral("TZorPictureListItem.Height -> PictureType ungültig"));
}

// A PDF gives its first page's size text; other kinds give "width*height", for example "640*480".
QString TZorPictureListItem::SizeAsString() const
{
    if (FPictureType == ptpdf)
        return PdfPageSizeText(fPdfDocument.get(), 0);
    return QString::number(Width()) + QLatin1Char('*') + QString::number(Height());
}

QString TZorPictureListItem::PictureTypeName() const
{
    switch (FPictureType) {
    case ptBitmap:
        return QStringLiteral("Bitmap");
    case ptMetafile:
        return QStringLiteral("Metafile");
    case ptJpeg:
        return QStringLiteral("Jpeg");
    case ptpng:
        return QStringLiteral("PNG");
    case ptpdf:
        return QStringLiteral("PDF");
    }
    return QStringLiteral("Unbekannt");
}

// Takes the change count of fBitmap only; changes to the other objects do not alter it.
int TZorPictureListItem::PictureChangeId() const
{
    return fBitmap->ChangeCount();
}

bool TZorPictureListItem::CompareBitmap(const ZorRasterPicture& aBitmap) const
{
    return fBitmap->SameAs(aBitmap);
}

bool TZorPictureListItem::CompareJpeg(const ZorRasterPicture& aJpegImage) const
{
    return fJpegImage->SameAs(aJpegImage);
}

// Counts 4 bytes per pixel of fBitmap: 1000 x 800 gives 3,200,000. The other objects are not
// counted.
qint64 TZorPictureListItem::NeedFileSize() const
{
    return qint64(fBitmap->Width()) * fBitmap->Height() * 4;
}

// Keeps the aspect ratio: 800 x 600 set to 400 gives a factor of 0.5 and 400 x 300. A bitmap of
// width 0 is left alone; a non-positive new width clears the bitmap through Resample.
void TZorPictureListItem::SetBildBreite(int aNeueBreite)
{
    const int lWidth = fBitmap->Width();
    if (lWidth == 0)
        return;
    const double lFactor = double(aNeueBreite) / lWidth;
    fBitmap->Resample(aNeueBreite, qRound(fBitmap->Height() * lFactor));
}

// The type comes from the file name. Reading or loading throws before the type and name are set,
// so a failed load leaves them unchanged.
void TZorPictureListItem::LoadFromFile(const QString& aFilename)
{
    const TZorPictureListItemPictureType lType = PictureTypeFromFileName(aFilename);
    LoadPicture(lType,
                ZorReadPictureFile(aFilename, QStringLiteral("TZorPictureListItem.LoadFromFile")));
    FPictureType = lType;
    fPictureName = QFileInfo(aFilename).fileName();
}

// Only the object for aType is loaded; the other objects keep what they hold.
void TZorPictureListItem::LoadPicture(TZorPictureListItemPictureType aType,
                                      const QByteArray& aBytes)
{
    switch (aType) {
    case ptBitmap:
        fBitmap->LoadFromBytes(aBytes);
        break;
    case ptMetafile:
        fMetafile->LoadFromBytes(aBytes);
        break;
    case ptJpeg:
        fJpegImage->LoadFromBytes(aBytes);
        break;
    case ptpng:
        fPngObject->LoadFromBytes(aBytes);
        break;
    case ptpdf:
        fPdfDocument->LoadFromBytes(aBytes);
        break;
    }
}

// Makes a deep copy by serialising the source at full size (not reduced) and reading the record
// back into this entry.
void TZorPictureListItem::Assign(TZorPersistent& aSource)
{
    auto* lSource = dynamic_cast<TZorPictureListItem*>(&aSource);
    if (lSource == nullptr || lSource == this)
        return;
    QByteArray lBytes;
    lBytes.reserve(100000);
    QBuffer lBuffer(&lBytes);
    lBuffer.open(QIODevice::ReadWrite);
    {
        // The writer is closed and destroyed inside this block, before the buffer is rewound, so
        // the reader sees everything written.
        TZorWriter lWriter(lBuffer, 10000);
        lSource->WriteData(lWriter, false);
        lWriter.Close();
    }
    lBuffer.seek(0);
    TZorReader lReader(lBuffer, 10000);
    // Skips the class name, because ReadData starts after it, the same way ReadListData consumes
    // the name first.
    lReader.ReadString();
    ReadData(lReader);
}

// The class name has already been read. The version, name and id follow; picture type and bytes
// are present only for an id above 0.
void TZorPictureListItem::ReadData(TZorReader& aReader)
{
    TZorRecordScope lScope(aReader, ClassName());
    const int lVersion = aReader.ReadInteger();
    fPictureName = aReader.ReadString();
    fId = aReader.ReadInteger();
    if (fId > 0) {
        FPictureType = PictureTypeFromCode(aReader.ReadInteger());
        LoadPicture(FPictureType, ReadCountedBytes(aReader));
        // Every kind except metafile leaves fMetafile empty.
        if (FPictureType != ptMetafile)
            fMetafile->Clear();
        // Every kind except bitmap leaves fBitmap holding a 1 x 1 white image.
        if (FPictureType != ptBitmap) {
            QImage lPixel(1, 1, QImage::Format_RGB32);
            lPixel.fill(Qt::white);
            fBitmap->SetImage(lPixel);
        }
    }
    // Records from version 2 on carry fDatum; older records keep the current value.
    if (lVersion >= 2)
        fDatum = aReader.ReadFloat();
}

// Writes RecordVersion and ends every record with fDatum, which is what ReadData reads for version
// 2 and later.
void TZorPictureListItem::WriteData(TZorWriter& aWriter, bool aReduziert)
{
    aWriter.WriteString(ClassName());
    aWriter.WriteInteger(RecordVersion);
    aWriter.WriteString(fPictureName);
    aWriter.WriteInteger(fId);
    if (fId > 0) {
        aWriter.WriteInteger(int(FPictureType));
        switch (FPictureType) {
        case ptBitmap: {
            // A reduced width of 0 means no reduction (it would leave no picture).
            const int lWidth = fBitmap->Width();
            const int lReduced = FWidthBeimReduziertenSpeichern;
            // The bitmap is reduced only when asked, with a positive target below the current
            // width. For 1200 x 900 reduced to 600, the height is 900 * 600 / 1200 = 450, and
            // never less than 1. The work is done on a copy, so the entry keeps its full picture.
            if (aReduziert && lReduced > 0 && lReduced < lWidth) {
                ZorRasterPicture lCopy(ZorRasterFormat::Bmp);
                lCopy.Assign(*fBitmap);
                lCopy.Resample(lReduced, std::max(1, int(qint64(fBitmap->Height()) * lReduced / lWidth)));
                WriteBytes(aWriter, lCopy.Bytes());
            } else {
                WriteBytes(aWriter, fBitmap->Bytes());
            }
            break;
        }
        case ptMetafile:
            WriteBytes(aWriter, fMetafile->Bytes());
            break;
        case ptJpeg:
            WriteBytes(aWriter, fJpegImage->Bytes());
            break;
        case ptpng:
            WriteBytes(aWriter, fPngObject->Bytes());
            break;
        case ptpdf:
            WriteBytes(aWriter, fPdfDocument->Bytes());
            break;
        }
    }
    aWriter.WriteFloat(fDatum);
}

// ---------------------------------------------------------------------------
// Store

TZorPictureList::TZorPictureList() = default;

TZorPictureList::~TZorPictureList() = default;

void TZorPictureList::Clear()
{
    fItems.clear();
}

// Gives null for an index outside 0 to Count() - 1.
TZorPictureListItem* TZorPictureList::ItemByIndex(int aIndex) const
{
    return aIndex >= 0 && aIndex < Count() ? fItems[size_t(aIndex)].get() : nullptr;
}

// Searches linearly by pointer and gives -1 when the entry is not in the store.
int TZorPictureList::IndexFromItem(const TZorPictureListItem* aPictureListItem) const
{
    for (int i = 0; i < Count(); ++i)
        if (fItems[size_t(i)].get() == aPictureListItem)
            return i;
    return -1;
}

bool TZorPictureList::ValidItem(const TZorPictureListItem* aPictureListItem) const
{
    return IndexFromItem(aPictureListItem) >= 0;
}

// Erasing destroys the entry, so the pointer passed in, and any copies of it, must not be used
// afterwards. A pointer that is not in the store is ignored.
void TZorPictureList::DeleteItem(TZorPictureListItem* aPictureListItem)
{
    const int lIndex = IndexFromItem(aPictureListItem);
    if (lIndex >= 0)
        fItems.erase(fItems.begin() + lIndex);
}

// Gives one more than the highest id: ids 1, 2 and 5 give 6, and an empty store gives 1.
int TZorPictureList::NextFreeId() const
{
    int lMax = 0;
    for (const auto& lItem : fItems)
        lMax = std::max(lMax, lItem->Id());
    return lMax + 1;
}

// Makes the name unique by appending 1, 2 and so on: if "Logo" and "Logo1" are taken, the entry is
// named "Logo2". The returned pointer stays owned by the store.
TZorPictureListItem* TZorPictureList::NewPicture(const QString& aname)
{
    QString lName = aname;
    for (int n = 1; ObjectByName(lName) != nullptr; ++n)
        lName = aname + QString::number(n);
    auto lItem = std::make_unique<TZorPictureListItem>();
    lItem->SetId(NextFreeId());
    lItem->SetPictureName(lName);
    fItems.push_back(std::move(lItem));
    return fItems.back().get();
}

// Gives 0 when no entry has the name.
int TZorPictureList::IdByName(const QString& aname) const
{
    const TZorPictureListItem* lItem = ObjectByName(aname);
    return lItem != nullptr ? lItem->Id() : 0;
}

QString TZorPictureList::NameById(int aId) const
{
    const TZorPictureListItem* lItem = ObjectById(aId);
    return lItem != nullptr ? lItem->PictureName() : QString();
}

// Gives the first entry with that id, or null.
TZorPictureListItem* TZorPictureList::ObjectById(int aId) const
{
    for (const auto& lItem : fItems)
        if (lItem->Id() == aId)
            return lItem.get();
    return nullptr;
}

// Gives the first entry whose name SameTextAscii matches, or null.
TZorPictureListItem* TZorPictureList::ObjectByName(const QString& aname) const
{
    for (const auto& lItem : fItems)
        if (SameTextAscii(lItem->PictureName(), aname))
            return lItem.get();
    return nullptr;
}

// Replaces the list's contents with the names of entries whose type is in the set, in store order.
void TZorPictureList::PictureNamesToStrings(TStringList& aStrings,
                                            TZorPictureListItemPictureTypeSet aTypeSet) const
{
    aStrings.BeginUpdate();
    aStrings.Clear();
    for (const auto& lItem : fItems)
        if (aTypeSet.Contains(lItem->PictureType()))
            aStrings.Add(lItem->PictureName());
    aStrings.EndUpdate();
}

// An empty filter takes every entry; otherwise an entry is taken when its name contains the
// filter, ignoring case.
void TZorPictureList::FillItemsToList(const QString& aFilter, QList<TZorPictureListItem*>& aList) const
{
    aList.clear();
    for (const auto& lItem : fItems)
        if (aFilter.isEmpty() || lItem->PictureName().contains(aFilter, Qt::CaseInsensitive))
            aList.append(lItem.get());
}

// Compares aBitmap against the fBitmap object of bitmap and PNG entries, by size and bytes.
TZorPictureListItem* TZorPictureList::ObjectByBitmap(const ZorRasterPicture& aBitmap) const
{
    for (const auto& lItem : fItems)
        if ((lItem->PictureType() == ptBitmap || lItem->PictureType() == ptpng)
            && lItem->CompareBitmap(aBitmap))
            return lItem.get();
    return nullptr;
}

// Renders the wanted metafile once, waiting for its conversion. Entries of a different size are
// skipped before being rendered. When either side cannot be drawn, the bytes are compared instead.
TZorPictureListItem* TZorPictureList::ObjectByMetafile(const ZorMetafilePicture& aMetafile) const
{
    const QImage lWanted = aMetafile.Rendered();
    for (const auto& lItem : fItems) {
        if (lItem->PictureType() != ptMetafile)
            continue;
        const ZorMetafilePicture& lOwn = lItem->Metafile();
        if (lOwn.Width() != aMetafile.Width() || lOwn.Height() != aMetafile.Height())
            continue;
        // A metafile that cannot be drawn here is compared by its bytes.
        const QImage lImage = lOwn.Rendered();
        const bool lSame = lWanted.isNull() || lImage.isNull() ? lOwn.Bytes() == aMetafile.Bytes()
                                                               : SameBitmap(lWanted, lImage);
        if (lSame)
            return lItem.get();
    }
    return nullptr;
}

TZorPictureListItem* TZorPictureList::ObjectByJpegImage(const ZorRasterPicture& aJpegImage) const
{
    for (const auto& lItem : fItems)
        if (lItem->PictureType() == ptJpeg && lItem->CompareJpeg(aJpegImage))
            return lItem.get();
    return nullptr;
}

// Sums the entries' own estimates.
qint64 TZorPictureList::NeedFileSize() const
{
    qint64 lSize = 0;
    for (const auto& lItem : fItems)
        lSize += lItem->NeedFileSize();
    return lSize;
}

// The list version is read and not used. Entries are collected into a new vector and swapped in
// only after the list end has been read, so a read that throws leaves the store as it was.
void TZorPictureList::ReadListData(TZorReader& aReader)
{
    TZorRecordScope lScope(aReader, ClassName());
    aReader.ReadInteger();
    aReader.ReadListBegin();
    std::vector<std::unique_ptr<TZorPictureListItem>> lItems;
    QString lClassName;
    while (ReadNextClassName(aReader, cZorContainerListEnd, lClassName)) {
        auto lItem = std::make_unique<TZorPictureListItem>();
        lItem->ReadData(aReader);
        lItems.push_back(std::move(lItem));
    }
    aReader.ReadListEnd();
    fItems.swap(lItems);
}

// Writes list version 1, each entry, and then the end marker at which ReadNextClassName stops when
// reading.
void TZorPictureList::WriteListData(TZorWriter& aWriter, bool aReduziert)
{
    aWriter.WriteString(ClassName());
    aWriter.WriteInteger(1);
    aWriter.WriteListBegin();
    for (const auto& lItem : fItems)
        lItem->WriteData(aWriter, aReduziert);
    aWriter.WriteString(cZorContainerListEnd);
    aWriter.WriteListEnd();
}
