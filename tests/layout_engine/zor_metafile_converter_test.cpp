// Metafiles converted in the helper program: a valid metafile paints, one the
// helper aborts on or hangs over gives the placeholder and one message, and
// each picture is converted once (copies included).
#include "layout_engine/zor_metafile_converter.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_di_picture.h"
#include "layout_engine/zor_notice.h"
#include "layout_engine/zor_startup.h"
#include "zor_picture_fixtures.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;

namespace {

const QString cHelper = QStringLiteral(LPL_EMF_TO_SVG);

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
        qunsetenv("LPL_EMF_TO_SVG_FAULT");
        SetMetafileConverterPath(QString());
        SetMetafileConverterTimeLimit(5000);
        SetZorNotifier(nullptr);
    }

    TZorDIMetafile& AddMetafile(const QByteArray& aBytes)
    {
        auto lItem = std::make_unique<TZorDIMetafile>();
        TZorDIMetafile& lRef = *lItem;
        lItem->Width().SetSimpleValue(2);
        lItem->Height().SetSimpleValue(1);
        lItem->LocalMetafile().LoadFromBytes(aBytes);
        FPage->AddDrawItemX(std::move(lItem), lRef.Name());
        return lRef;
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
        const char* fault; // LPL_EMF_TO_SVG_FAULT, or nullptr
        QString path;      // the helper, when not the built one
        const char* reason;
    };
    const Case kCases[] = {
        {"aborts", EmfBytes(), "abort", QString(), "abgebrochen"},
        {"hangs", EmfBytes(), "hang", QString(), "Zeitlimit"},
        {"refuses", QByteArray("no metafile at all"), nullptr, QString(), "abgelehnt"},
        {"missing", EmfBytes(), nullptr, QStringLiteral("/nonexistent/emf_to_svg"), "nicht gefunden"},
    };
    SetMetafileConverterTimeLimit(500);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.fault != nullptr)
            qputenv("LPL_EMF_TO_SVG_FAULT", c.fault);
        else
            qunsetenv("LPL_EMF_TO_SVG_FAULT");
        SetMetafileConverterPath(c.path.isEmpty() ? cHelper : c.path);
        const MetafileConversion lResult = ConvertMetafileToSvg(c.input);
        EXPECT_TRUE(lResult.Svg.isEmpty());
        EXPECT_TRUE(lResult.Failure.contains(QLatin1String(c.reason))) << lResult.Failure.toStdString();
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
        qputenv("LPL_EMF_TO_SVG_FAULT", lFault);
        TZorDIMetafile& lItem = AddMetafile(EmfBytes(0x0000FF));
        EXPECT_EQ(Paint(lItem), std::make_pair(QColor(Qt::yellow), true));
        EXPECT_EQ(Paint(lItem), std::make_pair(QColor(Qt::yellow), true));
        ASSERT_EQ(FNotices.size(), 1);
        EXPECT_TRUE(FNotices[0].startsWith(QStringLiteral("Metafile kann nicht gezeichnet werden: ")));
        EXPECT_EQ(lItem.LocalMetafile().Bytes(), EmfBytes(0x0000FF));
    }
}

} // namespace
