// Picture items and the PDF page item: resolution and the screen preview,
// keeping proportions, the colour runs, metafiles that cannot be drawn,
// records with their bytes and file names, store references, and the PDF
// page helpers.
#include "layout_engine/zor_di_picture.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_di_pdf.h"
#include "layout_engine/zor_metafile_converter.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_pdf.h"
#include "layout_engine/zor_picture_list.h"
#include "layout_engine/zor_startup.h"
#include "zor_picture_fixtures.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zortest;
using enum TkvLanguageItems_Zor;

namespace {

// Each test gets a fresh picture store, a container list bound to it and one empty page in that
// list, so items added with Add can resolve store pictures by name and id through FList.
class ZorDiPicture : public ::testing::Test {
public:
    void SetUp() override
    {
        ZorEngineInitialization();
        // An empty font family list keeps painting independent of the fonts installed on the
        // machine.
        SetZorFontFamiliesSource([] { return QStringList(); });
        // Binding the store to the list lets items on FPage look up store pictures; the page is
        // added afterwards through the same list.
        FList.SetPictureList(&FStore);
        // FPage is a non-owning pointer; the list keeps the container that AddCont returns.
        FPage = FList.AddCont(std::make_unique<TZorContainer>());
        // Every notice text is collected in FNotices so a test can count reports; the lambda
        // captures this, so TearDown must remove it.
        SetZorNotifier([this](TZorNoticeKind, const QString& aText) { FNotices.append(aText); });
        // Metafile drawing relies on the converter path given by the build; without it, EMF items
        // could not be turned into images.
        SetMetafileConverterPath(QStringLiteral(LPL_EMF_TO_SVG));
    }
    // TearDown resets every global setting that SetUp or a test changes (converter, notifier, data
    // folder, font source), so nothing carries over into the next test.
    void TearDown() override
    {
        SetMetafileConverterPath(QString());
        SetZorNotifier(nullptr);
        SetZorDataFolder(QString());
        SetZorFontFamiliesSource(nullptr);
    }

    // Add creates an item of kind T, places it in centimetres and hands it to FPage; the returned
    // reference stays valid because the page now owns the item.
    template <class T>
    T& Add(double aLeft, double aTop, double aWidth, double aHeight)
    {
        auto lItem = std::make_unique<T>();
        // The reference is taken before std::move hands the unique_ptr away.
        T& lRef = *lItem;
        lItem->Left().SetSimpleValue(aLeft);
        lItem->Top().SetSimpleValue(aTop);
        lItem->Width().SetSimpleValue(aWidth);
        lItem->Height().SetSimpleValue(aHeight);
        // Name() is read through lRef, not lItem, so the call does not depend on the order in
        // which its arguments are evaluated.
        FPage->AddDrawItemX(std::move(lItem), lRef.Name());
        return lRef;
    }

    // Painted draws the whole page once in the given run on a fresh recording canvas and keeps
    // only the image records, so placeholder rectangles are not counted.
    std::vector<CanvasRecord> Painted(TZorDrawType aDrawType = ZorDtAll, int aDpi = 96,
                                      QSize aSize = QSize(400, 400))
    {
        RecordingCanvas lCanvas(aSize, aDpi);
        TZorPaintContext lContext;
        lContext.DrawType = aDrawType;
        FPage->Draw(lCanvas, lContext);
        return lCanvas.RecordsOf(CanvasOp::Image);
    }

    TZorPictureList FStore;
    TZorContainerList FList;
    TZorContainer* FPage = nullptr;
    QStringList FNotices;
};

// The bytes a page is written as; tests compare two of these to show that reading and writing
// again changes nothing.
QByteArray PageRecord(TZorContainer& aPage)
{
    return PageBytes(aPage);
}

} // namespace

TEST_F(ZorDiPicture, ResolutionAndScreenPreview)
{
    TZorDIBitmap& lItem = Add<TZorDIBitmap>(0, 0, 10, 5);
    // 2000 x 1000 px over 10 x 5 cm gives 2000 / (10 / 2.54) = 508 dpi.
    lItem.LocalBitmap().SetImage(PlainImage(2000, 1000, Qt::gray, Qt::red));
    EXPECT_EQ(lItem.GetDPI(), 508);
    EXPECT_EQ(lItem.GetIntegerField(LanguageItemText(kvLng_cZorDiBitmapDPI)), 508);
    // The preview is the bitmap at 200 dpi: 10 cm is 3.937 in, times 200 is 787.4 px, and 5 cm
    // gives 393.7 px, both cut down to 787 x 393.
    EXPECT_EQ(lItem.PreviewBitmap().size(), QSize(787, 393));
    EXPECT_EQ(lItem.BitmapForDevice(96).size(), QSize(787, 393));
    // A 600-dpi device is above the bitmap's own 508 dpi, so it gets the original pixels unscaled.
    EXPECT_EQ(lItem.BitmapForDevice(600).size(), QSize(2000, 1000));

    const auto lScreen = Painted(ZorDtAll, 96);
    ASSERT_EQ(lScreen.size(), 1u);
    EXPECT_EQ(lScreen[0].ImageSize, QSize(787, 393));
    // At 96 dpi the 10 x 5 cm frame measures 377.95 x 188.98 px, drawn as 378 x 189, and the 787 x
    // 393 preview is scaled into it.
    EXPECT_EQ(lScreen[0].Rect, QRect(0, 0, 378, 189));
    // On a 600-dpi canvas the same item is painted from the full 2000 x 1000 bitmap.
    const auto lPrinter = Painted(ZorDtAll, 600, QSize(2400, 1200));
    ASSERT_EQ(lPrinter.size(), 1u);
    EXPECT_EQ(lPrinter[0].ImageSize, QSize(2000, 1000));

    // up to 200 dpi the screen gets the bitmap itself
    lItem.Width().SetSimpleValue(25.4);
    lItem.Height().SetSimpleValue(12.7);
    // 2000 px over 25.4 cm, which is 10 in, is exactly 200 dpi, so no smaller preview is made.
    EXPECT_EQ(lItem.GetDPI(), 200);
    EXPECT_EQ(lItem.BitmapForDevice(96).size(), QSize(2000, 1000));

    // the resolution of a local bitmap can be set: it is resampled
    lItem.SetDPI(100);
    // Resampling to 100 dpi over 10 x 5 in gives 1000 x 500 px.
    EXPECT_EQ(lItem.LocalBitmap().Image().size(), QSize(1000, 500));
    // Lowering the page's maximum to 42 dpi resamples the local bitmap again, to 420 x 210, and
    // GetDPI follows it.
    FPage->SetMaxBitmapDpi(42);
    EXPECT_EQ(lItem.LocalBitmap().Image().size(), QSize(420, 210));
    EXPECT_EQ(lItem.GetDPI(), 42);

    TZorDIJpeg& lJpeg = Add<TZorDIJpeg>(0, 0, 2.54, 2.54);
    // 2.54 cm is one inch, so the 100-px placeholder reads as 100 dpi.
    EXPECT_EQ(lJpeg.GetDPI(), 100); // the 100 x 100 placeholder
    // The DPI field cannot be set on a JPEG item; the attempt throws.
    EXPECT_THROW(lJpeg.SetIntegerField(LanguageItemText(kvLng_cZorDiBitmapDPI), 50), Exception);
}

TEST_F(ZorDiPicture, KeepProportionKeepsTheTopLeftCorner)
{
    TZorDIPng& lItem = Add<TZorDIPng>(1, 1, 10, 5);
    // A square picture in a 10 x 5 cm frame is fitted to the height: 5 x 5 cm, anchored at 1 cm =
    // 37.8 px, drawn at 38.
    lItem.LocalPicture().SetImage(PlainImage(100, 100, Qt::blue));
    auto lImages = Painted();
    ASSERT_EQ(lImages.size(), 1u);
    EXPECT_EQ(lImages[0].Rect, QRect(38, 38, 189, 189)); // a 5 cm square
    // With the field off, the picture fills the whole 10 x 5 cm frame, 378 x 189 px.
    lItem.SetBooleanField(LanguageItemText(kvLng_cZorDiKeepProportion), false);
    lImages = Painted();
    EXPECT_EQ(lImages[0].Rect, QRect(38, 38, 378, 189));
    lItem.SetKeepProportion(true);
    // A 4:1 picture is fitted to the width instead: 10 cm wide and 2.5 cm (94.5 px, drawn 94)
    // high, its top left corner unmoved.
    lItem.LocalPicture().SetImage(PlainImage(400, 100, Qt::blue));
    EXPECT_EQ(Painted()[0].Rect, QRect(38, 38, 378, 94)); // 10 x 2.5 cm, bottom at 3.5 cm
}

// Which kind is painted in which run: bitmaps and JPEGs by their colours,
// metafiles only in the black run, PNGs and PDF pages only in the colour run.
TEST_F(ZorDiPicture, ColourRuns)
{
    // Only white and grey pixels, so this bitmap counts as black and white.
    const auto lGrey = [](TZorDIBitmap& i) { i.LocalBitmap().SetImage(PlainImage(8, 8, Qt::white, Qt::darkGray)); };
    const auto lRed = [](TZorDIBitmap& i) {
        QImage lImage = PlainImage(8, 8, Qt::black);
        lImage.setPixelColor(5, 5, Qt::red); // one coloured pixel is enough
        i.LocalBitmap().SetImage(lImage);
    };
    // Each case names a kind, builds one item on the page and states in which of the all, colour
    // and black runs it yields an image.
    struct Case {
        const char* what;
        std::function<void(ZorDiPicture&)> make;
        bool all, colour, black;
    } kCases[] = {
        {"grey bitmap", [&](ZorDiPicture& t) { lGrey(t.Add<TZorDIBitmap>(0, 0, 2, 2)); }, true, false, true},
        {"red bitmap", [&](ZorDiPicture& t) { lRed(t.Add<TZorDIBitmap>(0, 0, 2, 2)); }, true, true, false},
        {"red jpeg",
         [](ZorDiPicture& t) {
             // JPEGs are loaded from encoded bytes, as a file would be, rather than from a QImage.
             t.Add<TZorDIJpeg>(0, 0, 2, 2).LocalPicture().LoadFromBytes(
                 ImageBytes(PlainImage(16, 16, Qt::white, Qt::red), "JPEG"));
         },
         true, true, false},
        {"grey jpeg",
         [](ZorDiPicture& t) {
             t.Add<TZorDIJpeg>(0, 0, 2, 2).LocalPicture().LoadFromBytes(
                 ImageBytes(PlainImage(16, 16, Qt::white, Qt::black), "JPEG"));
         },
         true, false, true},
        {"metafile",
         [](ZorDiPicture& t) { t.Add<TZorDIMetafile>(0, 0, 2, 2).LocalMetafile().LoadFromBytes(EmfBytes()); },
         true, false, true},
        {"png", [](ZorDiPicture& t) { t.Add<TZorDIPng>(0, 0, 2, 2); }, true, true, false},
        {"pdf",
         [](ZorDiPicture& t) { t.Add<TZorDIPdf>(0, 0, 2, 2).LocalPdfDocument().LoadFromBytes(A4PdfBytes()); },
         true, true, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Clear empties the page so each case paints only the item it builds.
        FPage->Clear();
        c.make(*this);
        EXPECT_EQ(Painted(ZorDtAll).size(), c.all ? 1u : 0u);
        EXPECT_EQ(Painted(ZorDtOnlyColor).size(), c.colour ? 1u : 0u);
        EXPECT_EQ(Painted(ZorDtOnlyBlackRestWhite).size(), c.black ? 1u : 0u);
        // The hidden run paints no image for any kind.
        EXPECT_EQ(Painted(ZorDtAusgeblendet).size(), 0u);
    }
}

TEST_F(ZorDiPicture, MetafilesDrawnHereAndPlaceholders)
{
    TZorDIMetafile& lItem = Add<TZorDIMetafile>(0, 0, 2, 1);
    // Colour values keep red in the low byte, so 0x0000FF draws red, as the pixel at (30, 15)
    // inside the 76 x 38 px frame shows.
    lItem.LocalMetafile().LoadFromBytes(EmfBytes(0x0000FF));
    {
        RecordingCanvas lCanvas(QSize(100, 100), 96);
        // The page draw yields exactly one image record for the converted metafile.
        FPage->Draw(lCanvas, TZorPaintContext());
        ASSERT_EQ(lCanvas.RecordsOf(CanvasOp::Image).size(), 1u);
        EXPECT_EQ(lCanvas.Image().pixelColor(30, 15), QColor(Qt::red));
    }
    // empty, and a Windows metafile, which no converter here draws: a
    // rectangle in the canvas's current pen and brush, the bytes kept
    for (const QByteArray& lBytes : {QByteArray(), WmfBytes()}) {
        // Each load replaces the bytes held before, including with an empty array.
        lItem.LocalMetafile().LoadFromBytes(lBytes);
        RecordingCanvas lCanvas(QSize(100, 100), 96);
        // A yellow brush is set first so the test can see that the placeholder rectangle uses the
        // canvas's brush and not one of its own.
        lCanvas.SetBrush(CanvasBrush{Qt::yellow, Qt::SolidPattern});
        lItem.Draw(lCanvas, TZorPaintContext());
        const auto lRectangles = lCanvas.RecordsOf(CanvasOp::Rectangle);
        ASSERT_EQ(lRectangles.size(), 1u);
        EXPECT_EQ(lRectangles[0].Brush.Color, QColor(Qt::yellow));
        EXPECT_TRUE(lCanvas.RecordsOf(CanvasOp::Image).empty());
    }
    // After the loop the WMF, the last one loaded, is still held byte for byte.
    EXPECT_EQ(lItem.LocalMetafile().Bytes(), WmfBytes());
    EXPECT_EQ(lItem.LocalMetafile().Width(), 96);
    // A truncated EMF is rejected with EZorInvalidGraphic, and the bytes loaded before stay in
    // place, as the next check shows.
    EXPECT_THROW(lItem.LocalMetafile().LoadFromBytes(EmfBytes().left(100)), EZorInvalidGraphic);
    EXPECT_EQ(lItem.LocalMetafile().Bytes(), WmfBytes());
}

// Items of store pictures carry the placeholder in their records: read
// back, its bytes share one decoded image, the same a decode gives.
TEST_F(ZorDiPicture, PlaceholderBytesReadBackShareOneImage)
{
    for (const auto& [lFormat, lName] : {std::pair{ZorRasterFormat::Bmp, "BMP"}, std::pair{ZorRasterFormat::Jpeg, "JPEG"},
                                         std::pair{ZorRasterFormat::Png, "PNG"}}) {
        SCOPED_TRACE(lName);
        ZorRasterPicture lPlaceholder(lFormat);
        // SetPlaceholder gives the picture the placeholder bytes of its own format.
        lPlaceholder.SetPlaceholder();
        ZorRasterPicture lFirst(lFormat);
        ZorRasterPicture lSecond(lFormat);
        // QByteArray(data, size) makes a deep copy, so the two loads get separate byte arrays and
        // any sharing of the decoded image must come from the picture code, not from Qt's implicit
        // sharing of the bytes.
        lFirst.LoadFromBytes(QByteArray(lPlaceholder.Bytes().constData(), lPlaceholder.Bytes().size()));
        lSecond.LoadFromBytes(QByteArray(lPlaceholder.Bytes().constData(), lPlaceholder.Bytes().size()));
        // The shared image equals what a plain Qt decode of the same bytes gives.
        EXPECT_EQ(lFirst.Image(), QImage::fromData(lPlaceholder.Bytes(), lName));
        // Equal constBits pointers prove that one decoded buffer serves both pictures.
        EXPECT_EQ(lFirst.Image().constBits(), lSecond.Image().constBits());
        EXPECT_TRUE(lFirst.SameAs(lPlaceholder));
    }
}

// Every kind written and read again holds its local picture with the bytes
// it had; the records are the same when written once more.
TEST_F(ZorDiPicture, RecordsKeepThePictureBytes)
{
    // An indexed 8-bit BMP and a CMYK JPEG are used so that matching bytes after reading back
    // means the loaded bytes themselves were kept.
    const QByteArray lBmp = ImageBytes(PlainImage(6, 4, Qt::red).convertToFormat(QImage::Format_Indexed8), "BMP");
    const QByteArray lJpeg = CmykJpegBytes({{10, 200, 30, 255}});
    const QByteArray lPng = ImageBytes(PlainImage(5, 5, Qt::green), "PNG");
    // Two pages of different size, so page 2 is a real choice and its number must survive the
    // record.
    const QByteArray lPdf = PdfBytes({QSizeF(300, 200), QSizeF(595, 842)});
    Add<TZorDIBitmap>(0, 0, 1, 1).LocalBitmap().LoadFromBytes(lBmp);
    Add<TZorDIJpeg>(1, 0, 1, 1).LocalPicture().LoadFromBytes(lJpeg);
    Add<TZorDIPng>(2, 0, 1, 1).LocalPicture().LoadFromBytes(lPng);
    Add<TZorDIMetafile>(3, 0, 1, 1).LocalMetafile().LoadFromBytes(EmfBytes());
    TZorDIPdf& lPdfItem = Add<TZorDIPdf>(4, 0, 1, 1);
    lPdfItem.LocalPdfDocument().LoadFromBytes(lPdf);
    lPdfItem.SetPage(2);
    lPdfItem.SetAutoSize(false);
    const QByteArray lWritten = PageRecord(*FPage);

    TZorContainer lRead;
    LoadPage(lRead, lWritten);
    // Items read back in the order written, so each index identifies the kind for the casts below.
    ASSERT_EQ(lRead.DrawItemCount(), 5);
    EXPECT_EQ(static_cast<TZorDIBitmap*>(lRead.DrawItemByIndex(0))->LocalBitmap().Bytes(), lBmp);
    EXPECT_EQ(static_cast<TZorDIJpeg*>(lRead.DrawItemByIndex(1))->LocalPicture().Bytes(), lJpeg);
    EXPECT_EQ(static_cast<TZorDIPng*>(lRead.DrawItemByIndex(2))->LocalPicture().Bytes(), lPng);
    EXPECT_EQ(static_cast<TZorDIMetafile*>(lRead.DrawItemByIndex(3))->LocalMetafile().Bytes(), EmfBytes());
    auto* lReadPdf = static_cast<TZorDIPdf*>(lRead.DrawItemByIndex(4));
    EXPECT_EQ(lReadPdf->LocalPdfDocument().Bytes(), lPdf);
    EXPECT_EQ(lReadPdf->Page(), 2);
    EXPECT_FALSE(lReadPdf->AutoSize());
    EXPECT_FALSE(lReadPdf->KeepProportion());
    // Writing the read page again must give exactly the bytes first written.
    EXPECT_EQ(PageRecord(lRead), lWritten);
}

// File names in records are looked up by their name alone in the data
// folder; anything else leaves the placeholder and keeps the name.
TEST_F(ZorDiPicture, RecordFileNamesStayInTheDataFolder)
{
    QTemporaryDir lRoot;
    // A data folder inside a temporary root, so files can sit both inside and outside it.
    ASSERT_TRUE(QDir(lRoot.path()).mkdir(QStringLiteral("daten")));
    const QString lData = lRoot.filePath(QStringLiteral("daten"));
    const auto lWrite = [](const QString& aPath, const QByteArray& aBytes) {
        QFile lFile(aPath);
        ASSERT_TRUE(lFile.open(QIODevice::WriteOnly));
        lFile.write(aBytes);
    };
    lWrite(lData + QStringLiteral("/logo.bmp"), ImageBytes(PlainImage(7, 3, Qt::red), "BMP"));
    // A file outside the data folder, which no record name may reach.
    lWrite(lRoot.filePath(QStringLiteral("geheim.bmp")), ImageBytes(PlainImage(9, 9, Qt::red), "BMP"));
    lWrite(lData + QStringLiteral("/bild.emf"), EmfBytes());
    // A symbolic link inside the folder that points at that outside file.
    ASSERT_TRUE(QFile::link(lRoot.filePath(QStringLiteral("geheim.bmp")), lData + QStringLiteral("/link.bmp")));
    SetZorDataFolder(lData);

    // lBitmapRecord writes a default bitmap item, cuts its own trailing part off and appends a
    // hand-made own part of the given version, so the part shared with other items stays exactly
    // as the engine writes it.
    const auto lBitmapRecord = [](int aVersion, const QString& aName) {
        TZorDIBitmap lItem;
        QByteArray lBytes = ItemBytes(lItem);
        // the own part of the record: version, file name, id, keep proportion
        const QByteArray lOwnPart = WrittenBytes([&](TZorWriter& w) {
            w.WriteInteger(aVersion);
            if (aVersion >= 2)
                w.WriteString(aName);
            if (aName.isEmpty() || aVersion < 2) {
                const QByteArray lPicture = ImageBytes(PlainImage(2, 2, Qt::blue), "BMP");
                w.WriteInteger(qint32(lPicture.size()));
                w.Write(lPicture);
            }
            if (aVersion >= 3)
                w.WriteInteger(0);
            w.WriteBoolean(true);
        });
        // lOwnNow rebuilds what the default item wrote as its own part (version 3, no name, its
        // bitmap bytes, id 0, keep proportion), so chop removes exactly that part.
        const QByteArray lOwnNow = WrittenBytes([&](TZorWriter& w) {
            w.WriteInteger(3);
            w.WriteString(QString());
            w.WriteInteger(qint32(lItem.LocalBitmap().Bytes().size()));
            w.Write(lItem.LocalBitmap().Bytes());
            w.WriteInteger(0);
            w.WriteBoolean(true);
        });
        lBytes.chop(lOwnNow.size());
        return lBytes + lOwnPart;
    };
    struct Case {
        const char* what;
        int version;
        const char* name;
        int width; // 100: the placeholder
        const char* keptName;
    } kCases[] = {
        {"version 1, bytes only", 1, "", 2, ""},
        {"in the folder", 3, "logo.bmp", 7, "logo.bmp"},
        {"a Windows path: its name", 2, "C:\\Preisliste\\logo.bmp", 7, "C:\\Preisliste\\logo.bmp"},
        {"missing", 2, "fehlt.bmp", 100, "fehlt.bmp"},
        {"up and out", 3, "../geheim.bmp", 100, "../geheim.bmp"},
        {"absolute", 3, "/etc/passwd", 100, "/etc/passwd"},
        {"a link leading out", 3, "link.bmp", 100, "link.bmp"},
    };
    // Width 2 is the embedded 2 x 2 picture, 7 the logo found in the folder (the Windows path by
    // its last part), 100 the placeholder; every case keeps the name exactly as it was read.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TZorDIBitmap lItem;
        ReadItem(lItem, lBitmapRecord(c.version, QString::fromLatin1(c.name)));
        EXPECT_EQ(lItem.LocalBitmap().Width(), c.width);
        EXPECT_EQ(lItem.BitmapFilename(), QString::fromLatin1(c.keptName));
    }

    // A metafile named in a record that is not there: the page loads, the
    // item paints its placeholder, and the name is written back.
    TZorDIMetafile& lMeta = Add<TZorDIMetafile>(0, 0, 2, 1);
    // A full path is cut to its file name, and the file is loaded at once.
    lMeta.SetMetaFilename(lData + QStringLiteral("/bild.emf"));
    EXPECT_EQ(lMeta.MetaFilename(), QStringLiteral("bild.emf"));
    EXPECT_FALSE(lMeta.LocalMetafile().IsEmpty());
    QByteArray lRecord = PageRecord(*FPage);
    TZorContainer lLoaded;
    // While the file exists, reading the page loads the metafile from the data folder.
    LoadPage(lLoaded, lRecord);
    EXPECT_FALSE(static_cast<TZorDIMetafile*>(lLoaded.DrawItemByIndex(0))->LocalMetafile().IsEmpty());
    QFile::remove(lData + QStringLiteral("/bild.emf"));
    TZorContainer lWithout;
    LoadPage(lWithout, lRecord);
    auto* lMissing = static_cast<TZorDIMetafile*>(lWithout.DrawItemByIndex(0));
    // With the file gone the item loads empty and keeps the name.
    EXPECT_TRUE(lMissing->LocalMetafile().IsEmpty());
    EXPECT_EQ(lMissing->MetaFilename(), QStringLiteral("bild.emf"));
    RecordingCanvas lCanvas(QSize(100, 100), 96);
    lWithout.Draw(lCanvas, TZorPaintContext());
    // An empty metafile paints one placeholder rectangle.
    EXPECT_EQ(lCanvas.RecordsOf(CanvasOp::Rectangle).size(), 1u);
    // Writing again gives the same record, so a missing file loses nothing.
    EXPECT_EQ(PageRecord(lWithout), lRecord);
}

TEST_F(ZorDiPicture, StorePicturesAndTheirNames)
{
    // Two store entries: "Logo", a 40 x 20 px JPEG, and "Foto", typed PNG.
    TZorPictureListItem* lLogo = FStore.NewPicture(QStringLiteral("Logo"));
    lLogo->SetPictureType(ptJpeg);
    lLogo->JpegImage().LoadFromBytes(ImageBytes(PlainImage(40, 20, Qt::red), "JPEG"));
    TZorPictureListItem* lOther = FStore.NewPicture(QStringLiteral("Foto"));
    lOther->SetPictureType(ptpng);

    TZorDIJpeg& lItem = Add<TZorDIJpeg>(0, 0, 4, 2);
    const QString lNameField = LanguageItemText(kvLng_cZorDiBitmapPicturelistNameJpeg);
    // The name field offers choices from a list only.
    EXPECT_EQ(lItem.HasStringFieldVorgaben(lNameField), ZorVorgabenListOnly);
    TStringList lChoices;
    lItem.GetStringFieldVorgaben(lNameField, lChoices);
    // Only the JPEG entries are offered, followed by an empty choice; the PNG entry is left out.
    EXPECT_EQ(lChoices.ToQStringList(), (QStringList{QStringLiteral("Logo"), QString()}));

    lItem.LocalPicture().LoadFromBytes(ImageBytes(PlainImage(8, 8, Qt::green), "JPEG"));
    // The name matches without regard to case and reads back as the store spells it; choosing a
    // store picture replaces the local one with the 100-px placeholder.
    lItem.SetStringField(lNameField, QStringLiteral("logo"));
    EXPECT_EQ(lItem.PictureListId(), lLogo->Id());
    EXPECT_EQ(lItem.GetStringField(lNameField), QStringLiteral("Logo"));
    EXPECT_EQ(lItem.JpegImage().Width(), 40);
    EXPECT_EQ(lItem.LocalPicture().Width(), 100); // the placeholder
    // 40 px over 4 cm (1.575 in) is 25.4 dpi, reported as 25.
    EXPECT_EQ(FPage->GetMaxDpiFromPictureListId(lLogo->Id()), 25);

    // the store picture is not written with the item; its record reads back
    TZorContainer lRead;
    // The reading page is bound to the same store, so the id read back resolves to the 40-px
    // picture.
    lRead.SetPictureList(&FStore);
    LoadPage(lRead, PageRecord(*FPage));
    auto& lReadItem = static_cast<TZorDIJpeg&>(*lRead.DrawItemByIndex(0));
    EXPECT_EQ(lReadItem.PictureListId(), lLogo->Id());
    EXPECT_EQ(lReadItem.JpegImage().Width(), 40);

    // renumbered store pictures follow
    FList.CangePictureListItemIdInZorDrawItem(lLogo->Id(), 77);
    // The renumbering reaches items on pages of FList and sets their id to 77.
    EXPECT_EQ(lItem.PictureListId(), 77);
    EXPECT_EQ(lItem.JpegImage().Width(), 100); // no picture 77: the local one

    // An unknown name clears the reference to 0, and the item falls back to its local placeholder.
    lItem.SetStringField(lNameField, QStringLiteral("gibt es nicht"));
    EXPECT_EQ(lItem.PictureListId(), 0);
    EXPECT_EQ(lItem.JpegImage().Width(), 100);
}

TEST_F(ZorDiPicture, ChangedStoreBitmapRefreshesThePreview)
{
    TZorPictureListItem* lEntry = FStore.NewPicture(QStringLiteral("Scan"));
    // 1000 px over 2.54 cm is 1000 dpi, above the 200-dpi preview limit, so the preview is 200 x
    // 200.
    lEntry->Bitmap().SetImage(PlainImage(1000, 1000, Qt::white, Qt::blue));
    TZorDIBitmap& lItem = Add<TZorDIBitmap>(0, 0, 2.54, 2.54);
    lItem.SetPictureListId(lEntry->Id());
    EXPECT_EQ(lItem.PreviewBitmap().size(), QSize(200, 200));
    // After SetBildBreite(500) a paint comes before the checks; the item then reports 500 dpi
    // while the preview keeps its 200-dpi size.
    lEntry->SetBildBreite(500);
    Painted();
    EXPECT_EQ(lItem.GetDPI(), 500);
    EXPECT_EQ(lItem.PreviewBitmap().size(), QSize(200, 200));
    EXPECT_EQ(Painted()[0].ImageSize, QSize(200, 200));
    // With 100 the screen gets 100 x 100, below the preview limit.
    lEntry->SetBildBreite(100);
    EXPECT_EQ(Painted()[0].ImageSize, QSize(100, 100));
}

// A PNG that cannot be painted is reported once through the notifier;
// painting goes on and never waits for anybody.
TEST_F(ZorDiPicture, UnpaintablePngIsReportedOnce)
{
    // A store entry typed PNG that holds no picture.
    FStore.NewPicture(QStringLiteral("Wappen"))->SetPictureType(ptpng); // no picture
    TZorDIPng& lItem = Add<TZorDIPng>(0, 0, 1, 1);
    lItem.SetPictureListBildName(QStringLiteral("Wappen"));
    // A second PNG item that shows its own local placeholder.
    Add<TZorDIPng>(2, 0, 1, 1);
    EXPECT_EQ(Painted().size(), 1u); // the second item is still painted
    // The second paint adds no notice, as the next check shows.
    EXPECT_EQ(Painted().size(), 1u);
    EXPECT_EQ(FNotices, QStringList{QStringLiteral("Fehler beim Zeichenen eines PNG-Objektes: Wappen")});
    // Once the entry has a picture, both items paint.
    FStore.ObjectByName(QStringLiteral("Wappen"))->PngObject().SetImage(PlainImage(3, 3, Qt::red));
    EXPECT_EQ(Painted().size(), 2u);
}

TEST_F(ZorDiPicture, PdfPageHelpers)
{
    ZorPdfDocument lDocument;
    // Page sizes in points: 595 x 842 is A4 upright, the second page is the same turned sideways.
    lDocument.LoadFromBytes(PdfBytes({QSizeF(595, 842), QSizeF(842, 595)}));
    EXPECT_EQ(lDocument.PageCount(), 2);
    // 595 / 72 x 2.54 = 20.99 cm, and 842 gives 29.70 cm.
    EXPECT_NEAR(PdfPageWidthCm(&lDocument, 0), 20.99, 0.005);
    EXPECT_NEAR(PdfPageHeightCm(&lDocument, 0), 29.70, 0.005);
    EXPECT_EQ(PdfPageSizeText(&lDocument, 0), QStringLiteral("20.99cm * 29.70cm"));
    EXPECT_EQ(PdfPageSizeText(&lDocument, 1), QStringLiteral("29.70cm * 20.99cm"));
    // Indices 2 and -1 lie outside the two pages; the helpers then report 1 cm sides and an empty
    // text instead of failing.
    for (int lIndex : {2, -1}) {
        EXPECT_FALSE(IsValidPdfPage(&lDocument, lIndex));
        EXPECT_EQ(PdfPageWidthCm(&lDocument, lIndex), 1.0);
        EXPECT_EQ(PdfPageHeightCm(&lDocument, lIndex), 1.0);
        EXPECT_TRUE(PdfPageSizeText(&lDocument, lIndex).isEmpty());
    }
    // A null document is treated like a missing page.
    EXPECT_FALSE(IsValidPdfPage(nullptr, 0));
    EXPECT_EQ(PdfPageWidthCm(nullptr, 0), 1.0);

    RecordingCanvas lCanvas(QSize(100, 100), 96);
    // Page 5 does not exist, so DrawPdfDocumentPage draws nothing at all, not even a placeholder.
    DrawPdfDocumentPage(lCanvas, QRect(0, 0, 60, 85), &lDocument, 5); // nothing
    EXPECT_TRUE(lCanvas.Records().empty());
    // DrawPdfPage without a document draws the placeholder: green fill, black pen.
    DrawPdfPage(lCanvas, QRect(70, 0, 20, 20), nullptr, 0); // the placeholder
    const auto lRectangles = lCanvas.RecordsOf(CanvasOp::Rectangle);
    ASSERT_EQ(lRectangles.size(), 1u);
    EXPECT_EQ(lRectangles[0].Brush.Color, QColor(0, 128, 0));
    EXPECT_EQ(lRectangles[0].Pen.Color, QColor(Qt::black));
    // A valid page is rendered as one image.
    DrawPdfDocumentPage(lCanvas, QRect(0, 0, 60, 85), &lDocument, 0);
    EXPECT_EQ(lCanvas.RecordsOf(CanvasOp::Image).size(), 1u);
    EXPECT_EQ(lCanvas.Image().pixelColor(2, 2), QColor(Qt::red));

    ZorPdfDocument lBroken;
    // A header alone is not a readable PDF: loading throws and the document stays closed.
    EXPECT_THROW(lBroken.LoadFromBytes(QByteArray("%PDF-1.4 kaputt")), EZorInvalidGraphic);
    EXPECT_FALSE(lBroken.IsOpen());
}

TEST_F(ZorDiPicture, PdfItemSizeAndPages)
{
    TZorDIPdf& lItem = Add<TZorDIPdf>(0, 0, 3, 3);
    // A PDF item's default name is "PDF".
    EXPECT_EQ(lItem.Name(), QStringLiteral("PDF"));
    // lGreen tells whether the page shows only the placeholder: exactly one green rectangle and no
    // image.
    const auto lGreen = [this] {
        RecordingCanvas lCanvas(QSize(900, 1200), 96);
        FPage->Draw(lCanvas, TZorPaintContext());
        const auto lRectangles = lCanvas.RecordsOf(CanvasOp::Rectangle);
        return lRectangles.size() == 1 && lRectangles[0].Brush.Color == QColor(0, 128, 0)
               && lCanvas.RecordsOf(CanvasOp::Image).empty();
    };
    EXPECT_TRUE(lGreen());
    // With no page, auto size applies the 1 cm the helpers report for a missing page.
    EXPECT_DOUBLE_EQ(lItem.Width().GetSimpleValue(), 1.0); // auto size without a page
    EXPECT_DOUBLE_EQ(lItem.Height().GetSimpleValue(), 1.0);

    // After loading an A4 document, auto size takes the page's 20.99 x 29.70 cm.
    lItem.LocalPdfDocument().LoadFromBytes(A4PdfBytes());
    EXPECT_FALSE(lGreen());
    EXPECT_NEAR(lItem.Width().GetSimpleValue(), 20.99, 0.005);
    EXPECT_NEAR(lItem.Height().GetSimpleValue(), 29.70, 0.005);
    EXPECT_EQ(lItem.GetDPI(), 720);
    const QString lPageField = LanguageItemText(kvLng_cZorDiSeite);
    // Neither 0 nor 2 selects a page that is drawn, so both show the placeholder; 1 is set
    // afterwards.
    for (int lPage : {0, 2}) {
        lItem.SetIntegerField(lPageField, lPage);
        EXPECT_TRUE(lGreen());
    }
    lItem.SetIntegerField(lPageField, 1);

    // a store PDF: the item's record holds no document
    TZorPictureListItem* lEntry = FStore.NewPicture(QStringLiteral("Katalog"));
    lEntry->SetPictureType(ptpdf);
    lEntry->PdfDocument().LoadFromBytes(PdfBytes({QSizeF(300, 150)}));
    // Naming the store entry through the PDF name field closes the local document.
    lItem.SetStringField(LanguageItemText(kvLng_cZorDiBitmapPicturelistNamePDF), QStringLiteral("Katalog"));
    EXPECT_FALSE(lItem.LocalPdfDocument().IsOpen());
    EXPECT_EQ(lItem.PictureWidthPx(), 3000);
    TZorContainer lRead;
    // The store id is read back even though lRead has no store bound.
    LoadPage(lRead, PageRecord(*FPage));
    auto& lReadItem = static_cast<TZorDIPdf&>(*lRead.DrawItemByIndex(0));
    EXPECT_FALSE(lReadItem.LocalPdfDocument().IsOpen());
    EXPECT_EQ(lReadItem.PictureListId(), lEntry->Id());
}

TEST_F(ZorDiPicture, FieldNamesOfTheKinds)
{
    // lOwn lists a kind's field names and drops as many leading names as TTestBox has, which
    // leaves the kind's own fields when the shared ones come first.
    const auto lOwn = [](TZorDrawItem& aItem) {
        TStringList lNames;
        aItem.GetFieldNames(lNames);
        TStringList lBase;
        TTestBox().GetFieldNames(lBase);
        return lNames.ToQStringList().mid(lBase.Count());
    };
    TZorDIBitmap lBitmap;
    TZorDIMetafile lMeta;
    TZorDIJpeg lJpeg;
    TZorDIPng lPng;
    TZorDIPdf lPdf;
    // Every kind's own fields start with the keep-proportion field, spelled as the engine spells
    // it.
    const QString k = QStringLiteral("Propotionen beibehalten");
    EXPECT_EQ(lOwn(lBitmap), (QStringList{k, QStringLiteral("Bild"), QStringLiteral("DPI"),
                                          QStringLiteral("Bildname (BMP)")}));
    EXPECT_EQ(lOwn(lMeta), (QStringList{k, QStringLiteral("Metafile"), QStringLiteral("Bildname (Meta)")}));
    EXPECT_EQ(lOwn(lJpeg), (QStringList{k, QStringLiteral("Jpeg"), QStringLiteral("DPI"),
                                        QStringLiteral("Bildname (Jpeg)")}));
    EXPECT_EQ(lOwn(lPng), (QStringList{k, QStringLiteral("PNG"), QStringLiteral("DPI"),
                                       QStringLiteral("Bildname (PNG)")}));
    EXPECT_EQ(lOwn(lPdf), (QStringList{k, QStringLiteral("PDF"), QStringLiteral("Bildname (PDF)"),
                                       QStringLiteral("Seite"), QStringLiteral("Auto.-Größe")}));
    // The lookup ignores case: "bild" finds the Bild field.
    EXPECT_EQ(lBitmap.BitmapField(QStringLiteral("bild")), &lBitmap.LocalBitmap());
    // A field name of another kind gives nullptr.
    EXPECT_EQ(lBitmap.BitmapField(QStringLiteral("PNG")), nullptr);
    EXPECT_EQ(lPdf.PdfDocumentField(QStringLiteral("pdf")), &lPdf.LocalPdfDocument());
    // The page number field is typed integer.
    EXPECT_EQ(lPdf.GetFieldNameType(QStringLiteral("Seite")), FtInteger);
}
