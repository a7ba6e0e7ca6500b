// The picture store: names and ids, loading files by extension, the record
// of every picture kind written back with the bytes it was loaded from,
// reduced writing, look-ups by picture, and damaged records.
#include "layout_engine/zor_picture_list.h"

#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_pdf.h"
#include "layout_engine/zor_picture_data.h"
#include "zor_picture_fixtures.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace zortest;

namespace {

// Serialises the whole store into a byte array through WrittenBytes. aReduced goes straight to
// WriteListData, which, as ReducedWriting shows, shrinks each bitmap in the written copy to the
// entry's reduced width.
QByteArray StoreBytes(TZorPictureList& aStore, bool aReduced = false)
{
    return WrittenBytes([&](TZorWriter& w) { aStore.WriteListData(w, aReduced); });
}

// Reads a store back from bytes. The first ReadString consumes the leading type name that every
// written record starts with, as the hand-built records in DamagedRecordsLeaveTheStoreAsItWas
// show. Without it, ReadListData would start reading at the name.
void ReadStore(TZorPictureList& aStore, const QByteArray& aBytes)
{
    QBuffer lBuffer;
    lBuffer.setData(aBytes);
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader lReader(lBuffer, 4096);
    lReader.ReadString();
    aStore.ReadListData(lReader);
}

// Writes aBytes to a file in the temporary directory and returns its path. A failed open is only
// recorded by EXPECT_TRUE, and the path is returned anyway. QFile closes the file on leaving
// scope, so the bytes are on disk before the caller loads them.
QString WriteFile(const QTemporaryDir& aDir, const QString& aName, const QByteArray& aBytes)
{
    const QString lPath = aDir.filePath(aName);
    QFile lFile(lPath);
    EXPECT_TRUE(lFile.open(QIODevice::WriteOnly));
    lFile.write(aBytes);
    return lPath;
}

// A 16 by 8 image turned into a palette image, so the bitmap case stores an indexed BMP rather
// than a true-colour one.
QImage Indexed8Image()
{
    QImage lImage = PlainImage(16, 8, Qt::yellow, Qt::blue).convertToFormat(QImage::Format_Indexed8);
    return lImage;
}

// One loading case: the file name whose extension picks the kind, the expected kind, the exact
// bytes that must survive the round trip, and the size expected after loading.
struct KindCase {
    const char* file;
    TZorPictureListItemPictureType type;
    QByteArray bytes;
    int width;
    int height;
};

// Seven files cover five kinds, because .emf and .wmf both give ptMetafile and .jpg and .jpeg both
// give ptJpeg. The order matters: the round-trip test later reads index 0 as the bitmap, 3 as the
// first JPEG and 6 as the PDF.
QList<KindCase> EveryKind()
{
    return {
        {"logo.bmp", ptBitmap, ImageBytes(Indexed8Image(), "BMP"), 16, 8},
        {"wappen.emf", ptMetafile, EmfBytes(), 100, 50},
        {"alt.wmf", ptMetafile, WmfBytes(), 96, 48},
        {"foto.jpg", ptJpeg, ImageBytes(PlainImage(24, 16, Qt::red, Qt::green), "JPEG", 60), 24, 16},
        {"druck.jpeg", ptJpeg, CmykJpegBytes({{0, 255, 255, 255}, {255, 255, 255, 0}}), 16, 8},
        {"icon.png", ptpng, ImageBytes(PlainImage(10, 20, QColor(0, 0, 255, 128)), "PNG"), 10, 20},
        {"preise.pdf", ptpdf, A4PdfBytes(), 200, 200},
    };
}

} // namespace

TEST(ZorPictureList, NamesIdsAndLookups)
{
    TZorPictureList lStore;
    lStore.NewPicture(QStringLiteral("logo"))->SetPictureType(ptJpeg);
    lStore.NewPicture(QStringLiteral("Logo1"))->SetPictureType(ptpng);
    lStore.ItemByIndex(1)->SetId(7);
    // "logo" and "Logo1" already exist, so the requested "Logo" clashes with "logo" regardless of
    // case and becomes "Logo2". With id 7 set on the second entry, the new entry gets 8.
    TZorPictureListItem* lNew = lStore.NewPicture(QStringLiteral("Logo"));
    EXPECT_EQ(lNew->PictureName(), QStringLiteral("Logo2"));
    EXPECT_EQ(lNew->Id(), 8);
    // Name look-up ignores case, so "LOGO1" finds the entry with id 7. An unknown name gives 0
    // rather than failing.
    EXPECT_EQ(lStore.IdByName(QStringLiteral("LOGO1")), 7);
    EXPECT_EQ(lStore.IdByName(QStringLiteral("fehlt")), 0);
    // Indices outside 0..Count()-1 give nullptr rather than throwing.
    EXPECT_EQ(lStore.ItemByIndex(-1), nullptr);
    EXPECT_EQ(lStore.ItemByIndex(3), nullptr);
    EXPECT_EQ(lStore.NameById(8), QStringLiteral("Logo2"));
    EXPECT_EQ(lStore.IndexFromItem(lNew), 2);

    TStringList lNames;
    lNames.Add(QStringLiteral("alt"));
    // The list's earlier content "alt" is replaced. Only entries whose kind is in the filter are
    // listed, in store order, so "Logo2", whose kind was never set, is left out.
    lStore.PictureNamesToStrings(lNames, {ptJpeg, ptpng});
    EXPECT_EQ(lNames.ToQStringList(), (QStringList{QStringLiteral("logo"), QStringLiteral("Logo1")}));
    QList<TZorPictureListItem*> lFound;
    // Matching is by part of the name, ignoring case: "GO1" is found in "Logo1" only.
    lStore.FillItemsToList(QStringLiteral("GO1"), lFound);
    EXPECT_EQ(lFound, QList<TZorPictureListItem*>{lStore.ItemByIndex(1)});

    // Deleting the first of three entries leaves two.
    lStore.DeleteItem(lStore.ItemByIndex(0));
    EXPECT_EQ(lStore.Count(), 2);
    EXPECT_FALSE(lStore.ValidItem(nullptr));
}

// Every kind loads from its file by the extension, and a store written and
// read again holds each picture with exactly the bytes of its file.
TEST(ZorPictureList, EveryKindRoundTripsWithItsOwnBytes)
{
    QTemporaryDir lDir;
    TZorPictureList lStore;
    const QList<KindCase> lCases = EveryKind();
    for (const KindCase& c : lCases) {
        SCOPED_TRACE(c.file);
        // Every entry starts as "x". LoadFromFile replaces the name with the file's name, as
        // checked just below.
        TZorPictureListItem* lEntry = lStore.NewPicture(QStringLiteral("x"));
        lEntry->LoadFromFile(WriteFile(lDir, QString::fromLatin1(c.file), c.bytes));
        EXPECT_EQ(lEntry->PictureType(), c.type);
        EXPECT_EQ(lEntry->PictureName(), QString::fromLatin1(c.file));
        EXPECT_EQ(lEntry->Width(), c.width);
        EXPECT_EQ(lEntry->Height(), c.height);
        // The same value is set on every entry so that the read-back loop can compare it.
        lEntry->SetDatum(45000.5);
    }
    const QByteArray lWritten = StoreBytes(lStore);
    TZorPictureList lRead;
    ReadStore(lRead, lWritten);
    // ASSERT stops here if the counts differ, so the loop below never indexes past lCases.
    ASSERT_EQ(lRead.Count(), lCases.size());
    for (int i = 0; i < lRead.Count(); ++i) {
        SCOPED_TRACE(lCases[i].file);
        const TZorPictureListItem& e = *lRead.ItemByIndex(i);
        EXPECT_EQ(e.PictureType(), lCases[i].type);
        EXPECT_EQ(e.Width(), lCases[i].width);
        EXPECT_EQ(e.Datum(), 45000.5);
        QByteArray lBytes;
        // Each kind is kept in its own holder on the entry, so the bytes are taken from the holder
        // that matches the read kind.
        switch (e.PictureType()) {
        case ptBitmap:
            lBytes = e.Bitmap().Bytes();
            break;
        case ptMetafile:
            lBytes = e.Metafile().Bytes();
            break;
        case ptJpeg:
            lBytes = e.JpegImage().Bytes();
            break;
        case ptpng:
            lBytes = e.PngObject().Bytes();
            break;
        case ptpdf:
            lBytes = e.PdfDocument().Bytes();
            break;
        }
        // The bytes are kept as loaded, not re-encoded; for example, the quality-60 JPEG and the
        // CMYK JPEG come back byte for byte.
        EXPECT_EQ(lBytes, lCases[i].bytes);
        // the pictures of the other kinds are empty (the bitmap one pixel)
        if (e.PictureType() != ptMetafile) {
            EXPECT_TRUE(e.Metafile().IsEmpty());
        }
        if (e.PictureType() != ptBitmap) {
            EXPECT_EQ(e.Bitmap().Width(), 1);
        }
    }
    // Writing the read store again gives the same bytes, so a read followed by a write loses
    // nothing.
    EXPECT_EQ(StoreBytes(lRead), lWritten);
    // The PDF's size is given in centimetres, although Width() is 200, while the bitmap's is given
    // as pixels, "16*8".
    EXPECT_EQ(lRead.ItemByIndex(6)->SizeAsString(), QStringLiteral("20.99cm * 29.70cm"));
    EXPECT_EQ(lRead.ItemByIndex(0)->SizeAsString(), QStringLiteral("16*8"));
    EXPECT_EQ(lRead.ItemByIndex(3)->PictureTypeName(), QStringLiteral("Jpeg"));
}

TEST(ZorPictureList, CmykJpegDecodes)
{
    ZorRasterPicture lJpeg(ZorRasterFormat::Jpeg);
    // a block of full cyan ink, then a block of black ink (stored inverted)
    lJpeg.LoadFromBytes(CmykJpegBytes({{0, 255, 255, 255}, {255, 255, 255, 0}}));
    // The two 8 by 8 ink blocks decode side by side into one 16 by 8 image.
    ASSERT_EQ(lJpeg.Image().size(), QSize(16, 8));
    // Pixel (3,3) lies in the first block, the cyan ink: red near 0, green and blue near 255.
    const QColor lCyan = lJpeg.Image().pixelColor(3, 3);
    EXPECT_LT(lCyan.red(), 10);
    EXPECT_GT(lCyan.green(), 245);
    EXPECT_GT(lCyan.blue(), 245);
    // Pixel (12,3) lies in the second block, the black ink, so its brightness is near 0. The cyan
    // makes the picture count as coloured.
    EXPECT_LT(lJpeg.Image().pixelColor(12, 3).value(), 10);
    EXPECT_TRUE(lJpeg.IsColoured());
}

TEST(ZorPictureList, AFileOfAnotherFormatFailsAndChangesNothing)
{
    QTemporaryDir lDir;
    TZorPictureList lStore;
    TZorPictureListItem* lEntry = lStore.NewPicture(QStringLiteral("Foto"));
    // The extension is upper case, yet the file is still taken as JPEG, so extension matching
    // ignores case.
    lEntry->LoadFromFile(WriteFile(lDir, QStringLiteral("Foto.JPEG"),
                                   ImageBytes(PlainImage(4, 4, Qt::red), "JPEG")));
    EXPECT_EQ(lEntry->PictureType(), ptJpeg);
    EXPECT_EQ(lEntry->PictureName(), QStringLiteral("Foto.JPEG"));
    // a PNG named .tif is read as a Windows bitmap, which it is not
    const QString lTif = WriteFile(lDir, QStringLiteral("plan.tif"), ImageBytes(PlainImage(4, 4, Qt::red), "PNG"));
    // Content that does not fit the extension raises EZorInvalidGraphic, and a missing file raises
    // EInOutError.
    EXPECT_THROW(lEntry->LoadFromFile(lTif), EZorInvalidGraphic);
    EXPECT_THROW(lEntry->LoadFromFile(lDir.filePath(QStringLiteral("fehlt.png"))), EInOutError);
    // After both failures, the entry still has its kind, its name and the 4-pixel-wide JPEG from
    // the first load.
    EXPECT_EQ(lEntry->PictureType(), ptJpeg);
    EXPECT_EQ(lEntry->PictureName(), QStringLiteral("Foto.JPEG"));
    EXPECT_EQ(lEntry->JpegImage().Width(), 4);
}

TEST(ZorPictureList, ReducedWriting)
{
    TZorPictureList lStore;
    TZorPictureListItem* lEntry = lStore.NewPicture(QStringLiteral("Gross"));
    lEntry->Bitmap().SetImage(PlainImage(2000, 1000, Qt::white, Qt::red));
    const QByteArray lOwnBytes = lEntry->Bitmap().Bytes();
    // The needed size is 4 bytes per pixel: 2000 * 1000 * 4 = 8,000,000.
    EXPECT_EQ(lEntry->NeedFileSize(), 2000 * 1000 * 4);

    struct Case {
        int reducedWidth;
        bool reduced;
        QSize expected;
    } kCases[] = {
        {500, true, QSize(500, 250)},
        {500, false, QSize(2000, 1000)},  // not asked for
        {0, true, QSize(2000, 1000)},     // 0 is no reduction (not an empty bitmap)
        {3000, true, QSize(2000, 1000)},  // not below the width
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.reducedWidth);
        lEntry->SetWidthBeimReduziertenSpeichern(c.reducedWidth);
        TZorPictureList lRead;
        // The store is written with or without reduction and read into a fresh store. Only that
        // copy's size is checked. With width 500, the height is scaled by the same 500/2000,
        // giving 250.
        ReadStore(lRead, StoreBytes(lStore, c.reduced));
        EXPECT_EQ(QSize(lRead.ItemByIndex(0)->Width(), lRead.ItemByIndex(0)->Height()), c.expected);
        // The entry in memory keeps its 2000 width and its bytes, so reduction affects only the
        // written copy.
        EXPECT_EQ(lEntry->Width(), 2000);
        EXPECT_EQ(lEntry->Bitmap().Bytes(), lOwnBytes);
    }

    const int lChanges = lEntry->PictureChangeId();
    // Unlike reduced writing, SetBildBreite resizes the entry itself, keeping the aspect ratio:
    // 2000x1000 becomes 400x200. The change counter rises by exactly one.
    lEntry->SetBildBreite(400);
    EXPECT_EQ(QSize(lEntry->Width(), lEntry->Height()), QSize(400, 200));
    EXPECT_EQ(lEntry->PictureChangeId(), lChanges + 1);
}

TEST(ZorPictureList, EntryRecordWithoutIdHoldsNameIdAndDate)
{
    TZorPictureListItem lEntry;
    lEntry.SetPictureName(QStringLiteral("leer"));
    lEntry.SetDatum(2);
    // The expected record is the type name, version 2, the name, the integer 0 and the float 2. An
    // entry with no picture loaded writes nothing between the integer and the float.
    const QByteArray lBytes = WrittenBytes([&](TZorWriter& w) { lEntry.WriteData(w, false); });
    const QByteArray lExpected = WrittenBytes([](TZorWriter& w) {
        w.WriteString(QStringLiteral("TZorPictureListItem"));
        w.WriteInteger(2);
        w.WriteString(QStringLiteral("leer"));
        w.WriteInteger(0);
        w.WriteFloat(2);
    });
    EXPECT_EQ(lBytes, lExpected);
    // a version-1 record ends after the id
    TZorPictureListItem lOld;
    QBuffer lBuffer;
    lBuffer.setData(WrittenBytes([](TZorWriter& w) {
        w.WriteString(QStringLiteral("TZorPictureListItem"));
        w.WriteInteger(1);
        w.WriteString(QStringLiteral("alt"));
        w.WriteInteger(0);
    }));
    lBuffer.open(QIODevice::ReadOnly);
    TZorReader lReader(lBuffer, 64);
    // Skips the type name, as ReadStore does, before the entry reads its own fields.
    lReader.ReadString();
    lOld.ReadData(lReader);
    EXPECT_EQ(lOld.PictureName(), QStringLiteral("alt"));
    // No bytes remain, so a version-1 record is read without looking for the trailing float.
    EXPECT_EQ(lReader.BytesRemaining(), 0);
}

// A record whose picture does not load, or whose byte count runs past the
// end, fails as a whole: the store keeps what it had.
TEST(ZorPictureList, DamagedRecordsLeaveTheStoreAsItWas)
{
    TZorPictureList lStore;
    // The store starts with a single 3 by 3 bitmap entry named "bleibt"; every failed read below
    // must leave it in place.
    lStore.NewPicture(QStringLiteral("bleibt"))->Bitmap().SetImage(PlainImage(3, 3, Qt::red));
    // Builds a list record with one entry: list name, version 1, list begin, entry name and
    // version 2, the name "kaputt", the integer 1, the kind code, the byte count, the bytes, a
    // float and the end marker. aCount is written apart from aBytes, so the count can disagree
    // with the bytes that follow.
    const auto lRecord = [](int aType, qint32 aCount, const QByteArray& aBytes) {
        return WrittenBytes([&](TZorWriter& w) {
            w.WriteString(QStringLiteral("TZorPictureList"));
            w.WriteInteger(1);
            w.WriteListBegin();
            w.WriteString(QStringLiteral("TZorPictureListItem"));
            w.WriteInteger(2);
            w.WriteString(QStringLiteral("kaputt"));
            w.WriteInteger(1);
            w.WriteInteger(aType);
            w.WriteInteger(aCount);
            w.Write(aBytes);
            w.WriteFloat(0);
            w.WriteString(cZorContainerListEnd);
            w.WriteListEnd();
        });
    };
    const QByteArray lGarbage("not a picture at all");
    struct Case {
        const char* what;
        QByteArray record;
    } kCases[] = {
        {"bitmap", lRecord(0, qint32(lGarbage.size()), lGarbage)},
        {"metafile", lRecord(1, qint32(lGarbage.size()), lGarbage)},
        {"jpeg", lRecord(2, qint32(lGarbage.size()), lGarbage)},
        {"png", lRecord(3, qint32(lGarbage.size()), lGarbage)},
        {"pdf", lRecord(4, qint32(lGarbage.size()), lGarbage)},
        {"count past the end", lRecord(3, 0x7FFFFFF0, QByteArray("\x89PNG", 4))},
        {"negative count, picture bytes then read as values", lRecord(2, -5, lGarbage)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each record is read into the existing store. The ASSERT stops the case before
        // ItemByIndex(0) would be called on an empty store.
        EXPECT_THROW(ReadStore(lStore, c.record), Exception);
        ASSERT_EQ(lStore.Count(), 1);
        EXPECT_EQ(lStore.ItemByIndex(0)->PictureName(), QStringLiteral("bleibt"));
    }
}

TEST(ZorPictureList, FindsEntriesByPicture)
{
    TZorPictureList lStore;
    TZorPictureListItem* lJpeg = lStore.NewPicture(QStringLiteral("j"));
    lJpeg->SetPictureType(ptJpeg);
    lJpeg->JpegImage().LoadFromBytes(ImageBytes(PlainImage(8, 8, Qt::red), "JPEG"));
    TZorPictureListItem* lBitmap = lStore.NewPicture(QStringLiteral("b"));
    lBitmap->Bitmap().SetImage(PlainImage(8, 8, Qt::green));
    TZorPictureListItem* lMeta = lStore.NewPicture(QStringLiteral("m"));
    lMeta->SetPictureType(ptMetafile);
    lMeta->Metafile().LoadFromBytes(EmfBytes(0x0000FF));

    ZorRasterPicture lSameBitmap(ZorRasterFormat::Bmp);
    lSameBitmap.SetImage(PlainImage(8, 8, Qt::green));
    // Bitmap look-up compares picture content: a separate 8 by 8 green picture finds the green
    // entry, and a blue one finds nothing.
    EXPECT_EQ(lStore.ObjectByBitmap(lSameBitmap), lBitmap);
    lSameBitmap.SetImage(PlainImage(8, 8, Qt::blue));
    EXPECT_EQ(lStore.ObjectByBitmap(lSameBitmap), nullptr);

    ZorRasterPicture lSameJpeg(ZorRasterFormat::Jpeg);
    // The JPEG to look for is built from the entry's own bytes, so the entry matches it.
    lSameJpeg.LoadFromBytes(lJpeg->JpegImage().Bytes());
    EXPECT_EQ(lStore.ObjectByJpegImage(lSameJpeg), lJpeg);

    ZorMetafilePicture lSameDrawing;
    // A metafile built from the same EmfBytes argument matches the entry. One built from a
    // different argument finds nothing.
    lSameDrawing.LoadFromBytes(EmfBytes(0x0000FF));
    EXPECT_EQ(lStore.ObjectByMetafile(lSameDrawing), lMeta);
    lSameDrawing.LoadFromBytes(EmfBytes(0x00FF00));
    EXPECT_EQ(lStore.ObjectByMetafile(lSameDrawing), nullptr);

    // a copy of an entry through its record
    TZorPictureListItem lCopy;
    // Assign copies the name and the JPEG picture onto a separate entry that belongs to no store.
    lCopy.Assign(*lJpeg);
    EXPECT_EQ(lCopy.PictureName(), QStringLiteral("j"));
    EXPECT_TRUE(lCopy.CompareJpeg(lJpeg->JpegImage()));
}
