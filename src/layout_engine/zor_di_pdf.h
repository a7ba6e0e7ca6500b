#pragma once
// TZorDIPdf: one page of a PDF document placed on a layout page, scaled into
// the item's rectangle. Like the other picture items it holds its own
// document or refers to a PDF of the picture store. By default it takes its
// size from the PDF page (auto size), so an auto-size item cannot be
// anchored in its size. A page counts as coloured: it is painted in the
// normal and the colour run, not in the black run. Without a valid page the
// green no-content mark is painted.
//
// Record (own part, version 1): version, byte count and the local
// document's bytes (0 when it is closed or the item refers to the store),
// store id, keep proportion, page number (from 1), auto size.

#include "layout_engine/zor_di_picture.h"

class ZorPdfDocument;

class TZorDIPdf : public TZorCustomPicture {
    ZOR_DECLARE_CLASS(TZorDIPdf)

public:
    static constexpr int PdfRecordVersion = 1;

    TZorDIPdf();
    ~TZorDIPdf() override;

    // The store entry's document while the id is found there, else the
    // local one.
    ZorPdfDocument& PdfDocument() const;
    ZorPdfDocument& LocalPdfDocument() const { return *fPdfDocument; }
    // Page number, from 1 (stored without a range check).
    int Page() const { return fPage; }
    void SetPage(int aValue) { fPage = aValue; }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool aValue) { FAutoSize = aValue; }
    // The page is a page of the shown document.
    bool HasValidPage() const;
    // Size of the shown page in cm; 1.0 without a valid page.
    double PdfWidthCm() const;
    double PdfHeightCm() const;
    void clearLocalPdf();

    void SetPictureListId(int aValue) override;
    // Points x 10 of a valid page (720 dpi at its own size), else 100.
    int PictureWidthPx() const override;
    int PictureHeightPx() const override;

    QString GetStringField(const QString& aFieldName) override;
    void SetStringField(const QString& aFieldName, const QString& aValue) override;
    int GetIntegerField(const QString& aFieldName) override;
    void SetIntegerField(const QString& aFieldName, int aValue) override;
    bool GetBooleanField(const QString& aFieldName) override;
    void SetBooleanField(const QString& aFieldName, bool aValue) override;
    void GetFieldNames(TStringList& aFieldnames) override;
    TZorFieldtype GetFieldNameType(const QString& aFieldName) override;
    int HasStringFieldVorgaben(const QString& aFieldName) override;
    void GetStringFieldVorgaben(const QString& aFieldName, TStringList& aVorgaben) override;
    ZorPdfDocument* PdfDocumentField(const QString& aFieldName) override;
    int StreamSizeHint() const override { return 100000; }
    int FilerBufferHint() const override { return 1000000; }
    void ReadData(TZorReader& aReader) override;
    void WriteData(TZorWriter& aWriter) override;
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext& aContext) override;
    void RefreshWidthFromContent(PaintCanvas& aCanvas) override;
    void RefreshHeighFromContent(PaintCanvas& aCanvas) override;

private:
    std::unique_ptr<ZorPdfDocument> fPdfDocument;
    int fPage = 1;
    bool FAutoSize = true;
};
