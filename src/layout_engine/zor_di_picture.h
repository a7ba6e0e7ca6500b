#pragma once
// Picture items: a raster or vector picture in a rectangle of a page.
// TZorDIBitmap (Windows bitmap), TZorDIMetafile (metafile), TZorDIJpeg and
// TZorDIPng; the PDF page item (zor_di_pdf.h) shares their base. Each item
// shows either its own (local) picture, stored in its record, or the picture
// of the document's picture store with its id, stored once for many pages.
//
// The base TZorCustomPicture holds the store reference, the keep-proportion
// flag and the resolution (DPI: picture pixels per inch of the item's
// frame). Colour runs: bitmaps and JPEGs are painted in the colour run when
// they hold a colour and in the black run when they do not; metafiles only
// in the black run, PNGs only in the colour run.
//
// Records (own part, after the common record):
//   bitmap v3:   version, file name (v2), byte count and the bitmap file's
//                bytes only without file name, store id (v3), keep proportion
//   metafile v2: version, file name, store id (v2), byte count and bytes
//                only without file name and id, keep proportion
//   JPEG v1, PNG v1: version, byte count and bytes, store id, keep proportion
// An item that refers to the store writes the placeholder (or an empty
// metafile) as its local picture. A file name in a record is looked up in
// the document's data folder only (ZorRecordFilePath); a file that is not
// there leaves the placeholder (an empty metafile) and keeps the name.

#include "layout_engine/zor_draw_item.h"
#include "layout_engine/zor_picture_data.h"
#include "layout_engine/zor_picture_type.h"

#include <QImage>
#include <memory>

class TZorPictureList;
class TZorPictureListItem;

class TZorCustomPicture : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TZorCustomPicture)

public:
    // Pixel resolution up to which the screen shows a bitmap at full size.
    static constexpr int PreviewDpi = 200;

    TZorCustomPicture();

    int PictureListId() const { return FPictureListId; }
    virtual void SetPictureListId(int aValue);
    QString PictureListBildName() const { return GetPictureListBildName(); }
    bool KeepProportion() const { return fKeepProportion; }
    void SetKeepProportion(bool aValue) { fKeepProportion = aValue; }
    int DPI() const { return GetDPI(); }

    virtual bool HasPictureList() const { return PictureList() != nullptr; }
    // The store's name for the id; empty without a store.
    virtual QString GetPictureListBildName() const;
    // The store's id for the name (0 when absent or without a store).
    virtual void SetPictureListBildName(const QString& aValue);
    virtual void PictureChanged() {}
    virtual int PictureWidthPx() const { return 0; }
    virtual int PictureHeightPx() const { return 0; }
    // The larger of the horizontal and vertical resolution, rounded.
    virtual int GetDPI() const;
    // Raises "TZorCustomPicture.SetDPI -> Function muss überschrieben werden".
    virtual void SetDPI(int aValue);
    // The store of the item's page; nil without a page.
    virtual TZorPictureList* PictureList() const;

    // The store entry the item shows (its id in the store), nil otherwise.
    TZorPictureListItem* StorePicture() const;
    // The names of the store's pictures of those types (empty without a
    // store), then an empty entry when asked.
    void PictureNamesToStrings(TStringList& aVorgaben, TZorPictureListItemPictureTypeSet aTypeSet,
                               bool aAddEmptyString) const;
    // The item rectangle in pixels; with KeepProportion shrunk in one
    // direction to the picture's aspect ratio, keeping the top-left corner.
    QRect PictureRectPx(PaintCanvas& aCanvas, const TZorPaintContext& aContext);
    // When the store picture shown changed since it was last seen,
    // PictureChanged runs.
    void CheckPictureChanged();

    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    bool GetBooleanField(const QString& aFieldName) override;
    void SetBooleanField(const QString& aFieldName, bool aValue) override;
    int GetIntegerField(const QString& aFieldName) override;
    void SetIntegerField(const QString& aFieldName, int aValue) override;
    void ChangeColorName(const QString&, const QString&) override {}
    bool ChangePictureListId(int aOldId, int aNewId) override;
    int PictureDpiForListId(int aPictureListId) const override;

protected:
    // Reading sets the id without touching the local picture.
    void SetPictureListIdDirect(int aValue) { FPictureListId = aValue; }
    // The store name field of the kind with its choices of one type.
    QString StoreNameField(const QString& aFieldName, TkvLanguageItems_Zor aItem,
                           const QString& aValue) const;
    int StoreNameChoices(const QString& aFieldName, TkvLanguageItems_Zor aItem) const;
    void AddStoreNameChoices(const QString& aFieldName, TkvLanguageItems_Zor aItem,
                             TZorPictureListItemPictureType aType, TStringList& aVorgaben) const;

private:
    int FPictureListId = 0;
    int fLastPictureChangeId = 0;
    bool fKeepProportion = true;
};

class TZorDIBitmap : public TZorCustomPicture {
    ZOR_DECLARE_CLASS(TZorDIBitmap)

public:
    static constexpr int BitmapRecordVersion = 3;

    TZorDIBitmap();
    ~TZorDIBitmap() override;

    // The shown bitmap: the store's while the id is found there, else the
    // local one.
    ZorRasterPicture& Bitmap() const;
    ZorRasterPicture& LocalBitmap() const { return *fBitmap; }
    const QString& BitmapFilename() const { return fBitmapFilename; }
    // Keeps the file name without folder and loads the file; a missing file
    // empties the name and leaves the placeholder, an unreadable one the
    // placeholder with the file name written into it.
    void SetBitmapFilename(const QString& Value);
    // The screen copy at 200 dpi of a bitmap above 200 dpi (1 x 1 otherwise).
    const QImage& PreviewBitmap();
    void RefreshPreviewBitmap();
    // The image painted on a device of that vertical resolution: the
    // preview when the item's resolution is above 200 dpi and the device's
    // is not, else the shown bitmap.
    const QImage& BitmapForDevice(int aDeviceDpiY);

    void SetPictureListId(int aValue) override;
    void PictureChanged() override { RefreshPreviewBitmap(); }
    int PictureWidthPx() const override;
    int PictureHeightPx() const override;
    // Resamples the local bitmap to the resolution (nothing for a store
    // picture or an empty bitmap).
    void SetDPI(int aValue) override;
    void LimitBitmapDpi(int aMaxDpi) override;

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    ZorRasterPicture* BitmapField(const QString& aFieldName) override;
    void ClearContent() override;
    int StreamSizeHint() const override;
    int FilerBufferHint() const override { return 1000000; }
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;

private:
    std::unique_ptr<ZorRasterPicture> fBitmap;
    QString fBitmapFilename;
    QImage fPreviewBitMap;
    // What the preview was made from: picture, its change count, size.
    const ZorRasterPicture* fPreviewSource = nullptr;
    int fPreviewSourceChange = -1;
    QSize fPreviewSize;
};

class TZorDIMetafile : public TZorCustomPicture {
    ZOR_DECLARE_CLASS(TZorDIMetafile)

public:
    static constexpr int MetafileRecordVersion = 2;

    TZorDIMetafile();
    ~TZorDIMetafile() override;

    ZorMetafilePicture& Metafile() const;
    ZorMetafilePicture& LocalMetafile() const { return *fMetafile; }
    const QString& MetaFilename() const { return fmetaFilename; }
    // Keeps the file name without folder and loads the file; a missing or
    // unreadable file empties name and metafile.
    void SetMetaFilename(const QString& Value);

    void SetPictureListId(int aValue) override;

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    ZorMetafilePicture* MetafileField(const QString& aFieldName) override;
    int StreamSizeHint() const override { return 100000; }
    int FilerBufferHint() const override { return 10000; }
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    // Painted in ZorDtAll and ZorDtOnlyBlackRestWhite. A metafile that is
    // empty, has no size or cannot be drawn here (a Windows metafile) is a
    // rectangle in the canvas's current pen and brush.
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;

private:
    std::unique_ptr<ZorMetafilePicture> fMetafile;
    QString fmetaFilename;
};

// JPEG and PNG items: a raster picture in its own file format.
class TZorRasterPictureItem : public TZorCustomPicture {
    ZOR_DECLARE_CLASS(TZorRasterPictureItem)

public:
    static constexpr int RasterRecordVersion = 1;

    ZorRasterPicture& Picture() const;
    ZorRasterPicture& LocalPicture() const { return *fPicture; }

    void SetPictureListId(int aValue) override;
    int PictureWidthPx() const override;
    int PictureHeightPx() const override;
    int FilerBufferHint() const override { return 1000000; }
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;

    // Own fields: the picture, "DPI" and the store name of the kind.
    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;

protected:
    // What sets the kinds apart: the picture format, the field of the local
    // picture and the store pictures of which type the item can show.
    struct TRasterKind {
        ZorRasterFormat Format;
        TkvLanguageItems_Zor PictureField;
        TZorFieldtype PictureFieldType;
        TkvLanguageItems_Zor StoreNameField;
        TZorPictureListItemPictureType StoreType;
    };
    explicit TZorRasterPictureItem(const TRasterKind& aKind);
    // The store entry's picture of the kind.
    virtual ZorRasterPicture& StorePictureOf(TZorPictureListItem& aEntry) const = 0;
    // The local picture for the kind's own picture field, else nil.
    ZorRasterPicture* OwnPictureField(const QString& aFieldName) const;

    std::unique_ptr<ZorRasterPicture> fPicture;

private:
    TRasterKind FKind;
};

class TZorDIJpeg : public TZorRasterPictureItem {
    ZOR_DECLARE_CLASS(TZorDIJpeg)

public:
    TZorDIJpeg();
    ZorRasterPicture& JpegImage() const { return Picture(); }

    ZorRasterPicture* JpegImageField(const QString& aFieldName) override;
    // A JPEG keeps its size: nothing is cleared.
    void ClearContent() override {}
    int StreamSizeHint() const override;
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;

protected:
    ZorRasterPicture& StorePictureOf(TZorPictureListItem& aEntry) const override;
};

class TZorDIPng : public TZorRasterPictureItem {
    ZOR_DECLARE_CLASS(TZorDIPng)

public:
    TZorDIPng();
    ZorRasterPicture& PngObject() const { return Picture(); }

    ZorRasterPicture* PngObjectField(const QString& aFieldName) override;
    int StreamSizeHint() const override;
    // Painted in ZorDtAll and ZorDtOnlyColor, transparent parts showing what
    // lies beneath. A PNG that cannot be painted is reported once (through
    // the engine's notifier) until its picture changes.
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;

protected:
    ZorRasterPicture& StorePictureOf(TZorPictureListItem& aEntry) const override;

private:
    const ZorRasterPicture* fReportedPicture = nullptr;
    int fReportedChange = -1;
};
