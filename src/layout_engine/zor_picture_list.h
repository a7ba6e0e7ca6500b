#pragma once
// The picture store: the document-wide list of pictures that picture items
// refer to by id, so that a logo or photo used on many pages is held and
// stored once. Each entry holds one picture of one of five kinds (bitmap,
// metafile, JPEG, PNG, PDF) with its name, id and date; all five picture
// objects exist for the entry's whole life and the entry's type says which
// one carries its picture.
//
// Store record: class name of the store, 1, vaList, the entries' records,
// "ZORContainerListEnd", vaNull.
// Entry record (version 2): class name, 2, name, id, and only for an id
// above 0: type code (0 bitmap .. 4 PDF) and the picture as byte count and
// bytes in its own file form; then the date (version 2). A bitmap written
// reduced is a copy of the set pixel width; everything else is written with
// the bytes it was loaded from.
//
// Reading is all or nothing: the entries are read into a fresh list that
// replaces the store's only when the whole record was read.

#include "base/string_list.h"
#include "layout_engine/zor_classes.h"
#include "layout_engine/zor_picture_type.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class TZorReader;
class TZorWriter;
class ZorMetafilePicture;
class ZorPdfDocument;
class ZorRasterPicture;

class TZorPictureListItem : public TZorPersistent {
    ZOR_DECLARE_CLASS(TZorPictureListItem)

public:
    static constexpr int RecordVersion = 2;

    TZorPictureListItem();
    ~TZorPictureListItem() override;
    TZorPictureListItem(const TZorPictureListItem&) = delete;
    TZorPictureListItem& operator=(const TZorPictureListItem&) = delete;

    int Id() const { return fId; }
    void SetId(int aValue) { fId = aValue; }
    const QString& PictureName() const { return fPictureName; }
    void SetPictureName(const QString& aValue) { fPictureName = aValue; }
    TZorPictureListItemPictureType PictureType() const { return FPictureType; }
    void SetPictureType(TZorPictureListItemPictureType aValue) { FPictureType = aValue; }
    // Pixel width of a bitmap written reduced; 0 (or a width not below the
    // bitmap's) writes it as it is.
    int WidthBeimReduziertenSpeichern() const { return FWidthBeimReduziertenSpeichern; }
    void SetWidthBeimReduziertenSpeichern(int aValue) { FWidthBeimReduziertenSpeichern = aValue; }
    // Days since 30.12.1899.
    double Datum() const { return fDatum; }
    void SetDatum(double aValue) { fDatum = aValue; }

    ZorRasterPicture& Bitmap() const { return *fBitmap; }
    ZorMetafilePicture& Metafile() const { return *fMetafile; }
    ZorRasterPicture& JpegImage() const { return *fJpegImage; }
    ZorRasterPicture& PngObject() const { return *fPngObject; }
    ZorPdfDocument& PdfDocument() const { return *fPdfDocument; }

    // Pixel size of the entry's picture; a PDF entry answers 200 x 200.
    int Width() const;
    int Height() const;
    // "width*height"; for a PDF the size text of its first page.
    QString SizeAsString() const;
    // "Bitmap", "Metafile", "Jpeg", "PNG", "PDF".
    QString PictureTypeName() const;
    // Counts the changes of the entry's bitmap (items showing it compare it).
    int PictureChangeId() const;
    // Same width, height and bytes as the entry's bitmap (JPEG).
    bool CompareBitmap(const ZorRasterPicture& aBitmap) const;
    bool CompareJpeg(const ZorRasterPicture& aJpegImage) const;
    // Pixel width x height x 4 of the entry's bitmap.
    qint64 NeedFileSize() const;
    // Resamples the bitmap to a pixel width, keeping its aspect ratio.
    void SetBildBreite(int aNeueBreite);
    // The type follows the extension (PictureTypeFromFileName); the file is
    // loaded into the picture of that type, the name becomes the file name
    // without folder. An unreadable file or picture raises; the entry then
    // keeps what it had.
    void LoadFromFile(const QString& aFilename);
    // Copies another entry through its record; other sources are ignored.
    void Assign(TZorPersistent& aSource);

    virtual void ReadData(TZorReader& aReader);
    virtual void WriteData(TZorWriter& aWriter, bool aReduziert);

private:
    // The bytes become the picture of that type (the others keep theirs).
    void LoadPicture(TZorPictureListItemPictureType aType, const QByteArray& aBytes);

    std::unique_ptr<ZorRasterPicture> fBitmap;
    std::unique_ptr<ZorMetafilePicture> fMetafile;
    std::unique_ptr<ZorRasterPicture> fJpegImage;
    QString fPictureName;
    std::unique_ptr<ZorRasterPicture> fPngObject;
    std::unique_ptr<ZorPdfDocument> fPdfDocument;
    int fId = 0;
    TZorPictureListItemPictureType FPictureType = ptBitmap;
    int FWidthBeimReduziertenSpeichern = 0;
    double fDatum = 0;
};

class TZorPictureList : public TZorPersistent {
    ZOR_DECLARE_CLASS(TZorPictureList)

public:
    TZorPictureList();
    ~TZorPictureList() override;
    TZorPictureList(const TZorPictureList&) = delete;
    TZorPictureList& operator=(const TZorPictureList&) = delete;

    int Count() const { return int(fItems.size()); }
    void Clear();
    // Nil outside 0 .. Count - 1.
    TZorPictureListItem* ItemByIndex(int aIndex) const;
    // -1 when absent.
    int IndexFromItem(const TZorPictureListItem* aPictureListItem) const;
    bool ValidItem(const TZorPictureListItem* aPictureListItem) const;
    void DeleteItem(TZorPictureListItem* aPictureListItem);

    // The highest id plus 1 (1 for an empty store).
    int NextFreeId() const;
    // A new entry with the next free id, appended; a name already used
    // (case ignored) gets the first number 1, 2, ... that makes it free.
    TZorPictureListItem* NewPicture(const QString& aname);
    // First match, name compared ignoring case; 0, empty or nil when none.
    int IdByName(const QString& aname) const;
    QString NameById(int aId) const;
    TZorPictureListItem* ObjectById(int aId) const;
    TZorPictureListItem* ObjectByName(const QString& aname) const;
    // Replaces the list's texts by the names of the entries of those types.
    void PictureNamesToStrings(TStringList& aStrings, TZorPictureListItemPictureTypeSet aTypeSet) const;
    // The entries whose name contains aFilter ignoring case (all for an
    // empty filter), in store order.
    void FillItemsToList(const QString& aFilter, QList<TZorPictureListItem*>& aList) const;
    // The first bitmap or PNG entry whose bitmap is the same picture.
    TZorPictureListItem* ObjectByBitmap(const ZorRasterPicture& aBitmap) const;
    // The first metafile entry of the same size that draws the same.
    TZorPictureListItem* ObjectByMetafile(const ZorMetafilePicture& aMetafile) const;
    // The first JPEG entry with the same JPEG (size and bytes).
    TZorPictureListItem* ObjectByJpegImage(const ZorRasterPicture& aJpegImage) const;
    qint64 NeedFileSize() const;

    // The record after its class name (which the caller has read).
    virtual void ReadListData(TZorReader& aReader);
    virtual void WriteListData(TZorWriter& aWriter, bool aReduziert);

private:
    std::vector<std::unique_ptr<TZorPictureListItem>> fItems;
};
