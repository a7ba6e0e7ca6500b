// Metafiles converted in the helper program on worker threads: a valid
// metafile paints, one the helper aborts on, hangs over or answers with too
// much gives the placeholder and one message, and each picture is converted
// once (copies included). The screen shows placeholders at once and paints
// the pictures when they are ready; print waits for them, a page's all
// together for a bounded time. A page dropped while its conversions run
// stops them.
#include "layout_engine/zor_metafile_converter.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_metafile_jobs.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_startup.h"
#include "zor_picture_fixtures.h"
#include "zor_test_items.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zortest;

namespace {

// The program's helper, and the tests' build of it that misbehaves as
// LPL_EMF_TO_SVG_FAULT says.
const QString cHelper = QStringLiteral(LPL_EMF_TO_SVG);
const QString cFaultyHelper = QStringLiteral(LPL_EMF_TO_SVG_FAULTY);

class ZorMetafileConverter : public ::testing::Test {
public:
    void SetUp() override
    {
        ZorEngineInitialization();
        SetMetafileConverterPath(cHelper);
        SetZorNotifier([this](TZorNoticeKind, const QString& aText) { FNotices.append(aText); });
        FPage = std::make_unique<TZorContainer>();
    }
    void TearDown() override
    {
        FPage.reset();
        MetafileConversionEvents::WaitForAll();
        QCoreApplication::processEvents();
        qunsetenv("LPL_EMF_TO_SVG_FAULT");
        SetMetafileConverterPath(QString());
        SetMetafileConverterTimeLimit(5000);
        SetPageMetafileWaitLimit(0);
        SetZorNotifier(nullptr);
    }

    TZorDIMetafile& AddMetafile(const QByteArray& aBytes, double aLeft = 0)
    {
        auto lItem = std::make_unique<TZorDIMetafile>();
        TZorDIMetafile& lRef = *lItem;
        lItem->Left().SetSimpleValue(aLeft);
        lItem->Width().SetSimpleValue(2);
        lItem->Height().SetSimpleValue(1);
        lItem->LocalMetafile().LoadFromBytes(aBytes);
        FPage->AddDrawItemX(std::move(lItem), lRef.Name());
        return lRef;
    }

    void UseFaultyHelper(const char* aFault)
    {
        SetMetafileConverterPath(cFaultyHelper);
        qputenv("LPL_EMF_TO_SVG_FAULT", aFault);
    }

    // The item painted on a yellow brush: the colour at (30, 15) and whether
    // the placeholder rectangle was drawn.
    std::pair<QColor, bool> Paint(TZorDIMetafile& aItem)
    {
        RecordingCanvas lCanvas(QSize(100, 100), 96);
        lCanvas.SetBrush(CanvasBrush{Qt::yellow, Qt::SolidPattern});
        aItem.Draw(lCanvas, TZorPaintContext());
        const bool lPlaceholder = !lCanvas.RecordsOf(CanvasOp::Rectangle).empty();
        return {lCanvas.Image().pixelColor(30, 15), lPlaceholder};
    }

    struct PagePainted {
        size_t Pictures = 0;
        size_t Placeholders = 0;
    };
    // The page painted for the screen (in the background) or for print.
    PagePainted PaintPage(bool aScreen)
    {
        RecordingCanvas lCanvas(QSize(1000, 100), 96);
        TZorPaintContext lContext;
        lContext.PicturesInBackground = aScreen;
        FPage->Draw(lCanvas, lContext);
        return {lCanvas.RecordsOf(CanvasOp::Image).size(), lCanvas.RecordsOf(CanvasOp::Rectangle).size()};
    }

    std::vector<TZorDIMetafile*> TenMetafiles()
    {
        std::vector<TZorDIMetafile*> lItems;
        for (int i = 0; i < 10; ++i)
            lItems.push_back(&AddMetafile(EmfBytes(0x0000FF), 2.5 * i));
        return lItems;
    }

    static int Ended(const std::vector<TZorDIMetafile*>& aItems)
    {
        int lEnded = 0;
        for (const TZorDIMetafile* lItem : aItems)
            lEnded += lItem->Metafile().ConversionEnded() ? 1 : 0;
        return lEnded;
    }

    std::unique_ptr<TZorContainer> FPage;
    QStringList FNotices;
};

TEST_F(ZorMetafileConverter, HelperGivesSvgOrTheReasonItFailed)
{
    const MetafileConversion lGood = ConvertMetafileToSvg(EmfBytes());
    EXPECT_TRUE(lGood.Failure.isEmpty()) << lGood.Failure.toStdString();
    EXPECT_TRUE(lGood.Svg.contains("<svg")) << lGood.Svg.left(200).toStdString();

    struct Case {
        const char* what;
        QByteArray input;
        const char* fault; // LPL_EMF_TO_SVG_FAULT for the faulty helper, or nullptr
        QString path;      // the helper, when not the built one
        const char* reason;
        int limit; // ms
    };
    const Case kCases[] = {
        {"aborts", EmfBytes(), "abort", QString(), "abgebrochen", 500},
        {"hangs", EmfBytes(), "hang", QString(), "Zeitlimit", 500},
        {"gives more SVG than is read", EmfBytes(), "big", QString(), "zu groß", 20000},
        {"refuses", QByteArray("no metafile at all"), nullptr, QString(), "abgelehnt", 5000},
        {"missing", EmfBytes(), nullptr, QStringLiteral("/nonexistent/emf_to_svg"), "nicht gefunden", 500},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        SetMetafileConverterTimeLimit(c.limit);
        if (c.fault != nullptr)
            UseFaultyHelper(c.fault);
        else
            SetMetafileConverterPath(c.path.isEmpty() ? cHelper : c.path);
        const MetafileConversion lResult = ConvertMetafileToSvg(c.input);
        EXPECT_TRUE(lResult.Svg.isEmpty());
        EXPECT_TRUE(lResult.Failure.contains(QString::fromUtf8(c.reason))) << lResult.Failure.toStdString();
    }
}

// The fault switch lives in the tests' build of the helper only: the
// program's helper converts whatever the variable says.
TEST_F(ZorMetafileConverter, ProgramsHelperHasNoFaultSwitch)
{
    SetMetafileConverterTimeLimit(5000);
    for (const char* lFault : {"abort", "hang", "big"}) {
        SCOPED_TRACE(lFault);
        qputenv("LPL_EMF_TO_SVG_FAULT", lFault);
        const MetafileConversion lResult = ConvertMetafileToSvg(EmfBytes());
        EXPECT_TRUE(lResult.Failure.isEmpty()) << lResult.Failure.toStdString();
        EXPECT_TRUE(lResult.Svg.trimmed().endsWith(":svg>")) << lResult.Svg.right(100).toStdString();
    }
}

TEST_F(ZorMetafileConverter, ValidMetafilePaintsAndConvertsOnce)
{
    TZorDIMetafile& lItem = AddMetafile(EmfBytes(0x0000FF));
    EXPECT_EQ(Paint(lItem), std::make_pair(QColor(Qt::red), false));
    EXPECT_FALSE(lItem.LocalMetafile().Svg().isEmpty());

    // without the helper the picture still paints from its SVG, and so does
    // a copy made from it
    SetMetafileConverterPath(QStringLiteral("/nonexistent/emf_to_svg"));
    EXPECT_EQ(Paint(lItem), std::make_pair(QColor(Qt::red), false));
    TZorDIMetafile& lCopy = AddMetafile(QByteArray());
    lCopy.LocalMetafile().Assign(lItem.LocalMetafile());
    EXPECT_EQ(Paint(lCopy), std::make_pair(QColor(Qt::red), false));
    EXPECT_TRUE(FNotices.isEmpty()) << FNotices.join(u'\n').toStdString();

    // new bytes are converted anew
    lItem.LocalMetafile().LoadFromBytes(EmfBytes(0x00FF00));
    EXPECT_TRUE(lItem.LocalMetafile().Svg().isEmpty());
    SetMetafileConverterPath(cHelper);
    EXPECT_EQ(Paint(lItem).first, QColor(Qt::green));
}

// A helper that aborts or hangs leaves the placeholder and one message,
// however often the picture is painted; the metafile keeps its bytes.
TEST_F(ZorMetafileConverter, FailingHelperGivesPlaceholderAndOneMessage)
{
    SetMetafileConverterTimeLimit(500);
    for (const char* lFault : {"abort", "hang"}) {
        SCOPED_TRACE(lFault);
        FNotices.clear();
        UseFaultyHelper(lFault);
        TZorDIMetafile& lItem = AddMetafile(EmfBytes(0x0000FF));
        EXPECT_EQ(Paint(lItem), std::make_pair(QColor(Qt::yellow), true));
        EXPECT_EQ(Paint(lItem), std::make_pair(QColor(Qt::yellow), true));
        ASSERT_EQ(FNotices.size(), 1);
        EXPECT_TRUE(FNotices[0].startsWith(QStringLiteral("Metafile kann nicht gezeichnet werden: ")));
        EXPECT_EQ(lItem.LocalMetafile().Bytes(), EmfBytes(0x0000FF));
    }
}

// The screen does not wait: a page of ten slow metafiles is painted with ten
// placeholders while every conversion still runs. When they are ready the
// view is told, and the page paints its pictures.
TEST_F(ZorMetafileConverter, ScreenShowsPlaceholdersAtOnceAndPicturesWhenReady)
{
    UseFaultyHelper("slow");
    const std::vector<TZorDIMetafile*> lItems = TenMetafiles();
    QSignalSpy lReady(&MetafileConversionEvents::Instance(), &MetafileConversionEvents::conversionsFinished);
    const PagePainted lFirst = PaintPage(true);
    EXPECT_EQ(lFirst.Placeholders, 10u);
    EXPECT_EQ(lFirst.Pictures, 0u);
    EXPECT_EQ(Ended(lItems), 0);

    const QDeadlineTimer lGenerous(60000);
    while (Ended(lItems) < 10 && !lGenerous.hasExpired())
        lReady.wait(1000);
    ASSERT_EQ(Ended(lItems), 10);
    QCoreApplication::processEvents();
    EXPECT_GE(lReady.count(), 1);
    const PagePainted lAgain = PaintPage(true);
    EXPECT_EQ(lAgain.Pictures, 10u);
    EXPECT_EQ(lAgain.Placeholders, 0u);
    EXPECT_TRUE(FNotices.isEmpty()) << FNotices.join(u'\n').toStdString();
}

// Print waits for the pictures: a printed page never shows a placeholder.
// The wait is bounded per page: with helpers that hang, the page is
// printed after its limit with every conversion still running (one after
// the other they would take 3 x 5 s), and they go on for the next paint.
TEST_F(ZorMetafileConverter, PrintWaitsForPicturesAtMostThePagesLimit)
{
    UseFaultyHelper("slow");
    TenMetafiles();
    const PagePainted lPrinted = PaintPage(false);
    EXPECT_EQ(lPrinted.Pictures, 10u);
    EXPECT_EQ(lPrinted.Placeholders, 0u);

    FPage = std::make_unique<TZorContainer>();
    UseFaultyHelper("hang");
    SetPageMetafileWaitLimit(300);
    std::vector<TZorDIMetafile*> lHanging;
    for (int i = 0; i < 3; ++i)
        lHanging.push_back(&AddMetafile(EmfBytes(0x00FF00), 2.5 * i));
    const PagePainted lBounded = PaintPage(false);
    EXPECT_EQ(lBounded.Pictures, 0u);
    EXPECT_EQ(lBounded.Placeholders, 3u);
    EXPECT_EQ(Ended(lHanging), 0);
    EXPECT_TRUE(FNotices.isEmpty());
}

// A page printed while the screen's conversions of another page are queued
// (some 8 s of work for the workers) waits for its own pictures only: they
// go ahead of the queue, those the screen queued for it as well.
TEST_F(ZorMetafileConverter, PrintGoesAheadOfTheScreensConversions)
{
    UseFaultyHelper("slow");
    for (int i = 0; i < 80; ++i)
        AddMetafile(EmfBytes(0x00FF00), 0.1 * i);
    EXPECT_EQ(PaintPage(true).Placeholders, 80u);
    std::unique_ptr<TZorContainer> lScreenPage = std::move(FPage);

    FPage = std::make_unique<TZorContainer>();
    AddMetafile(EmfBytes(0x0000FF));
    AddMetafile(EmfBytes(0x0000FF), 2.5);
    EXPECT_EQ(PaintPage(true).Placeholders, 2u); // queued behind the other page's
    AddMetafile(EmfBytes(0x0000FF), 5);
    SetPageMetafileWaitLimit(4000);
    const PagePainted lPrinted = PaintPage(false);
    EXPECT_EQ(lPrinted.Pictures, 3u);
    EXPECT_EQ(lPrinted.Placeholders, 0u);
    EXPECT_GT(MetafileConversionEvents::Pending(), 0); // the other page's
    lScreenPage.reset();
}

// A page dropped (its document closed) while its conversions run stops
// them; what they would have handed back goes nowhere.
TEST_F(ZorMetafileConverter, ConversionsOfAPageDroppedStop)
{
    UseFaultyHelper("hang");
    SetMetafileConverterTimeLimit(60000);
    TenMetafiles();
    QSignalSpy lReady(&MetafileConversionEvents::Instance(), &MetafileConversionEvents::conversionsFinished);
    EXPECT_EQ(PaintPage(true).Placeholders, 10u);
    EXPECT_EQ(MetafileConversionEvents::Pending(), 10);
    FPage.reset();
    MetafileConversionEvents::WaitForAll();
    EXPECT_EQ(MetafileConversionEvents::Pending(), 0);
    QCoreApplication::processEvents();
    EXPECT_GE(lReady.count(), 1);
    EXPECT_TRUE(FNotices.isEmpty());
}

} // namespace
