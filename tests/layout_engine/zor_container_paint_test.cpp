// Painting a page: crop marks and registration crosses, bleed at the page
// edges, layers, hidden items, the background page, the clip, the canvas
// state after a failing item, a whole page at 96 and 600 dpi, size from
// content before each paint, moving items and renaming colours.
#include "layout_engine/zor_container.h"

#include "base/canvas_helpers.h"
#include "base/exceptions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_strings.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_procs.h"
#include "layout_engine/zor_startup.h"
#include "support/test_print.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;

namespace {

// Sets a pen and a brush on the canvas and then throws, so a test can check that the page's Draw
// gives the canvas back as it found it.
class TFailingBox : public TZorDrawItem {
    ZOR_DECLARE_CLASS(TFailingBox)
public:
    void ChangeColorName(const QString&, const QString&) override {}
    void Draw(PaintCanvas& aCanvas, const TZorPaintContext&) override
    {
        aCanvas.SetPen(CanvasPen{Qt::green, 7, Qt::DashLine});
        aCanvas.SetBrush(CanvasBrush{Qt::green, Qt::CrossPattern});
        throw Exception(QStringLiteral("kaputt"));
    }
};
ZOR_IMPLEMENT_CLASS(TFailingBox, TZorDrawItem)

class ZorPagePaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine is started, and the only font family it sees is "Arial"; TearDown removes the
        // source again.
        ZorEngineInitialization();
        SetZorFontFamiliesSource([] { return QStringList{QStringLiteral("Arial")}; });
    }
    void TearDown() override { SetZorFontFamiliesSource(nullptr); }
};

// Sets the size and then the position in cm and hands ownership to the page; the returned pointer
// stays valid as long as the page lives.
template <class T>
T* Add(TZorContainer& aPage, const QString& aName, double aLeft, double aTop, double aWidth,
       double aHeight)
{
    auto lOwned = std::make_unique<T>();
    T* lItem = lOwned.get();
    lItem->Width().Set_f_SimpleValueVariable(aWidth);
    lItem->Height().Set_f_SimpleValueVariable(aHeight);
    lItem->Left().Set_f_SimpleValueVariable(aLeft);
    lItem->Top().Set_f_SimpleValueVariable(aTop);
    aPage.AddDrawItemX(std::move(lOwned), aName);
    return lItem;
}

// Fill and border get the same colour. As the pixel checks show, 0x0000FF paints qRgb(255, 0, 0)
// and 0x00FF00 paints green.
TZorDIRectangle* AddColouredBox(TZorContainer& aPage, const QString& aName, double aLeft, double aTop,
                        double aWidth, double aHeight, TColor aColour)
{
    TZorDIRectangle* lBox = Add<TZorDIRectangle>(aPage, aName, aLeft, aTop, aWidth, aHeight);
    lBox->SetColor(aColour);
    lBox->SetBorderColor(aColour);
    return lBox;
}

// Each line record becomes a QRect spanned by its two end points, in drawing order, so it can be
// compared with Segment without losing direction.
std::vector<QRect> LineRects(const RecordingCanvas& aCanvas)
{
    std::vector<QRect> lLines;
    for (const CanvasRecord& r : aCanvas.RecordsOf(CanvasOp::Line))
        lLines.push_back(QRect(r.Points[0], r.Points[1]));
    return lLines;
}

QRect Segment(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// --- crop marks --------------------------------------------------------

TEST_F(ZorPagePaint, CropMarksAndRegistrationCrosses)
{
    // A page of 10 x 5 cm at 96 dpi; gap 0.3 cm (11 px), mark 0.5 cm (19 px):
    // the page starts 0.8 cm (30 px) right of and below the offset point.
    struct Row {
        const char* name;
        double offsetX, offsetY;
        double crossDistance, crossDiameter;
        int x0, y0, x1, y1;
        std::vector<QRect> crossEllipses;
    };
    // At 96 dpi 1 cm is 37.8 px: the 10 by 5 cm page runs from 30 to 408 across and from 30 to 219
    // down. A distance or a diameter of 0 gives no crosses; the crosses sit 0.5 cm outside the
    // middle of each edge.
    const Row kRows[] = {
        {"no crosses", 0, 0, 0, 0.4, 30, 30, 408, 219, {}},
        {"no crosses without a diameter", 0, 0, 0.5, 0, 30, 30, 408, 219, {}},
        {"crosses", 0, 0, 0.5, 0.4, 30, 30, 408, 219,
         // centres (11, 124), (427, 124), (219, 11), (219, 238); half size 7
         {kvRect(4, 117, 18, 131), kvRect(420, 117, 434, 131), kvRect(212, 4, 226, 18),
          kvRect(212, 231, 226, 245)}},
        {"crosses follow the offset", 1, 2, 0.5, 0.4, -8, -45, 370, 144,
         // centres (-27, 49), (389, 49), (181, -64), (181, 163)
         {kvRect(-34, 42, -20, 56), kvRect(382, 42, 396, 56), kvRect(174, -71, 188, -57),
          kvRect(174, 156, 188, 170)}},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        TZorContainer lPage;
        lPage.SetDrawDrawWidth(10);
        lPage.SetDrawDrawHeight(5);
        TZorSchnittmarkenSettings lSettings;
        lSettings.Schnittmarkenabstand = 0.3;
        lSettings.Schnittmarkenlaenge = 0.5;
        lSettings.LegekreuzAbstand = r.crossDistance;
        lSettings.LegekreuzDM = r.crossDiameter;
        RecordingCanvas lCanvas(QSize(500, 300), 96);
        lCanvas.SetPenColor(Qt::blue);
        TZorPaintContext lContext;
        lContext.OffsetX = r.offsetX;
        lContext.OffsetY = r.offsetY;
        lPage.DrawMitSchnittmarke(lCanvas, lContext, lSettings);

        const int x0 = r.x0, y0 = r.y0, x1 = r.x1, y1 = r.y1;
        const int a = 11, l = 19;
        // Two marks per corner, top-left, top-right, bottom-left, bottom-right: first the
        // vertical, then the horizontal; each starts 11 px away from the corner and runs 19 px
        // further.
        std::vector<QRect> lExpected = {
            Segment(x0, y0 - a, x0, y0 - l - a), Segment(x0 - a, y0, x0 - l - a, y0),
            Segment(x1, y0 - a, x1, y0 - l - a), Segment(x1 + a, y0, x1 + l + a, y0),
            Segment(x0, y1 + a, x0, y1 + l + a), Segment(x0 - a, y1, x0 - l - a, y1),
            Segment(x1, y1 + a, x1, y1 + l + a), Segment(x1 + a, y1, x1 + l + a, y1)};
        std::vector<QRect> lEllipses;
        for (size_t i = 0; i < r.crossEllipses.size(); ++i) {
            const QRect& e = r.crossEllipses[i];
            const QPoint c((e.left() + kvRectRight(e)) / 2, (e.top() + kvRectBottom(e)) / 2);
            const int h = 7;
            // The left and right crosses draw their vertical stroke first, while the top and
            // bottom crosses draw their horizontal stroke first.
            if (i < 2) {
                lExpected.push_back(Segment(c.x(), c.y() - h, c.x(), c.y() + h));
                lExpected.push_back(Segment(c.x() - h, c.y(), c.x() + h, c.y()));
            } else {
                lExpected.push_back(Segment(c.x() - h, c.y(), c.x() + h, c.y()));
                lExpected.push_back(Segment(c.x(), c.y() - h, c.x(), c.y() + h));
            }
        }
        for (const CanvasRecord& e : lCanvas.RecordsOf(CanvasOp::Ellipse))
            lEllipses.push_back(e.Rect);
        EXPECT_EQ(lEllipses, r.crossEllipses);
        EXPECT_EQ(LineRects(lCanvas), lExpected);
        // Every mark uses the canvas pen colour set before the call, one pixel wide and solid.
        for (const CanvasRecord& lLine : lCanvas.RecordsOf(CanvasOp::Line))
            EXPECT_EQ(lLine.Pen, (CanvasPen{Qt::blue, 1, Qt::SolidLine}));
        // The page's bleed switch is off again afterwards.
        EXPECT_FALSE(lPage.SchnittmarkeErweitern());
        // The canvas pen is given back after the marks.
        EXPECT_EQ(lCanvas.Pen().Color, QColor(Qt::blue));
    }
}

TEST_F(ZorPagePaint, MarksInTheForegroundLieOnTheBleed)
{
    // A red box at the page's top-left corner is extended by the bleed of
    // 0.5 cm over the end of the vertical crop mark (30, 19).
    for (const bool lForeground : {true, false}) {
        SCOPED_TRACE(lForeground);
        TZorContainer lPage;
        lPage.SetDrawDrawWidth(10);
        lPage.SetDrawDrawHeight(5);
        AddColouredBox(lPage, QStringLiteral("Fond"), 0, 0, 2, 2, 0x0000FF);
        TZorSchnittmarkenSettings lSettings;
        lSettings.Schnittmarkenabstand = 0.3;
        lSettings.Schnittmarkenlaenge = 0.5;
        lSettings.SchnittmarkenImVordergrund = lForeground;
        lSettings.FarbFlaechenUeberhangWert = 0.5;
        RecordingCanvas lCanvas(QSize(500, 300), 96);
        lCanvas.SetPenColor(Qt::black);
        lPage.DrawMitSchnittmarke(lCanvas, TZorPaintContext(), lSettings);
        const auto& lRecords = lCanvas.Records();
        // When the marks are in the foreground, the box is painted first and the marks over it.
        const bool lBoxFirst = lRecords.front().Op == CanvasOp::RectangleSides;
        EXPECT_EQ(lBoxFirst, lForeground);
        // Pixel (30, 15) lies on the vertical mark above the top-left corner: black when the marks
        // are on top, the box's red otherwise.
        EXPECT_EQ(lCanvas.Image().pixel(30, 15), lForeground ? qRgb(0, 0, 0) : qRgb(255, 0, 0));
        // The box reaches 0.5 cm (19 px) into the margin.
        EXPECT_EQ(lCanvas.Image().pixel(12, 40), qRgb(255, 0, 0));
        // The page edge is at 30 px and the bleed reaches 19 px out, to about 11 px: 12 is red and
        // 9 is white.
        EXPECT_EQ(lCanvas.Image().pixel(9, 40), qRgb(255, 255, 255));
    }
}

TEST_F(ZorPagePaint, EnlargingForTheBleedScalesThePage)
{
    TZorContainer lPage;
    lPage.SetDrawDrawWidth(10);
    lPage.SetDrawDrawHeight(5);
    AddColouredBox(lPage, QStringLiteral("Fond"), 0, 0, 10, 5, 0x0000FF);
    TZorSchnittmarkenSettings lSettings;
    lSettings.Schnittmarkenabstand = 0.3;
    lSettings.Schnittmarkenlaenge = 0.5;
    lSettings.FarbFlaechenUeberhangWert = 0.5;
    lSettings.FarbFlaechenUeberhangDurchVergroessern = true;
    RecordingCanvas lCanvas(QSize(500, 300), 96);
    lPage.DrawMitSchnittmarke(lCanvas, TZorPaintContext(), lSettings);
    // No bleed on the items; the page is 11/10 as large.
    EXPECT_EQ(lPage.SchnittmarkenueberhangWert(), 0);
    const auto lBoxes = lCanvas.RecordsOf(CanvasOp::RectangleSides);
    ASSERT_EQ(lBoxes.size(), 1u);
    EXPECT_NEAR(lBoxes[0].Rect.width(), 378 * 1.1, 2);
}

// --- page painting -----------------------------------------------------

TEST_F(ZorPagePaint, ItemsTouchingAnEdgeReachIntoTheBleed)
{
    struct Row {
        double left, top, width, height;
        TSchnittmarkenueberhangSet expected;
    };
    // Edges count with a tolerance below 0.002 cm: 1e-12 still touches the left edge and 0.01 does
    // not; a right edge at 9.9995 touches while 9.998 does not. Top 0 and bottom 4 + 1 = 5 touch.
    const Row kRows[] = {
        {0, 1, 2, 1, {zorsuhLeft}},
        {1e-12, 1, 2, 1, {zorsuhLeft}},
        {0.01, 1, 2, 1, {}},
        {8, 0, 2 - 0.0005, 1, {zorsuhTop, zorsuhRight}},
        {8, 1, 2 - 0.002, 1, {}},
        {1, 4, 2, 1, {zorsuhBottom}},
        {0, 0, 10, 5, {zorsuhLeft, zorsuhTop, zorsuhRight, zorsuhBottom}},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(int(&r - kRows));
        TZorContainer lPage;
        lPage.SetDrawDrawWidth(10);
        lPage.SetDrawDrawHeight(5);
        lPage.SetSchnittmarkeErweitern(true);
        lPage.SetSchnittmarkenueberhangWert(0.3);
        TZorDIRectangle* lBox = AddColouredBox(lPage, QStringLiteral("B"), r.left, r.top, r.width, r.height, 0);
        RecordingCanvas lCanvas(QSize(400, 200), 96);
        lPage.Draw(lCanvas, TZorPaintContext());
        EXPECT_EQ(lBox->GetSchnittmarkenueberhang(), r.expected);
        // The page's bleed value is passed to the item together with its edges.
        EXPECT_EQ(lBox->GetSchnittmarkenueberhangWert(), 0.3);
        // Only the edges in the page's set.
        lPage.SetSchnittmarkenueberhang({zorsuhTop});
        lPage.Draw(lCanvas, TZorPaintContext());
        TSchnittmarkenueberhangSet lTopOnly;
        if (r.expected.Contains(zorsuhTop))
            lTopOnly.Include(zorsuhTop);
        EXPECT_EQ(lBox->GetSchnittmarkenueberhang(), lTopOnly);
    }
}

TEST_F(ZorPagePaint, SwitchedOffLayersAndHiddenItems)
{
    TZorContainer lPage;
    TZorDIRectangle* lOff = AddColouredBox(lPage, QStringLiteral("Aus"), 1, 1, 1, 1, 0x00FF00);
    lOff->SetLayerNr(3);
    lPage.SetEnabledLayer(3, false);
    TZorDIText* lHidden = Add<TZorDIText>(lPage, QStringLiteral("Versteckt"), 3, 1, 2, 0.5);
    lHidden->SetText(QStringLiteral("12,50"));
    lHidden->SetColor(0x0000FF);
    // The text is hidden by name, the box through its switched-off layer 3.
    lPage.AusgeblendeteItems().Add(QStringLiteral("Versteckt"));

    // No trace of either: no page list to ask about watermarks.
    RecordingCanvas lPlain(QSize(300, 100), 96);
    lPage.Draw(lPlain, TZorPaintContext());
    // Without a page list both stay invisible and nothing at all is drawn.
    EXPECT_TRUE(lPlain.Records().empty());

    TZorContainerList lList;
    lPage.SetParentZorContainerList(&lList);
    lPage.SetUnvisibleLayerRed(true);
    lList.SetShowHiddenAsWatermark(true);
    RecordingCanvas lMarked(QSize(300, 100), 96);
    lPage.Draw(lMarked, TZorPaintContext());
    // With the page list showing hidden items, the box appears as a red hatched area 1 cm (38 px)
    // square and the hidden text as a grey hatched area with grey text.
    const auto lBoxes = lMarked.RecordsOf(CanvasOp::Rectangle);
    ASSERT_EQ(lBoxes.size(), 2u);
    EXPECT_EQ(lBoxes[0].Brush, (CanvasBrush{QColor(255, 0, 0), Qt::BDiagPattern}));
    EXPECT_EQ(lBoxes[0].Rect, QRect(38, 38, 38, 38));
    EXPECT_EQ(lBoxes[1].Brush, (CanvasBrush{QColor(128, 128, 128), Qt::BDiagPattern}));
    const auto lTexts = lMarked.RecordsOf(CanvasOp::Text);
    ASSERT_EQ(lTexts.size(), 1u);
    EXPECT_EQ(lTexts[0].TextColor, QColor(128, 128, 128));
    EXPECT_TRUE(lMarked.RecordsOf(CanvasOp::RectangleSides).empty()); // the switched-off box
}

TEST_F(ZorPagePaint, BackgroundPageFirstWithThePagesLayers)
{
    TZorContainer lBackground;
    AddColouredBox(lBackground, QStringLiteral("Hintergrund"), 0, 0, 1, 1, 0x00FF00);
    TZorDIRectangle* lLayered = AddColouredBox(lBackground, QStringLiteral("Ebene"), 2, 0, 1, 1, 0x00FF00);
    lLayered->SetLayerNr(5);
    TZorContainer lPage;
    lPage.SetBackgroundConatiner1(&lBackground);
    lPage.SetEnabledLayer(5, false);
    AddColouredBox(lPage, QStringLiteral("Vorne"), 0, 0, 1, 1, 0x0000FF);
    RecordingCanvas lCanvas(QSize(200, 100), 96);
    // The background page is painted first. The page's switched-off layer 5 also hides the
    // background item on that layer, so one green box and then the red one are drawn.
    lPage.Draw(lCanvas, TZorPaintContext());
    const auto lBoxes = lCanvas.RecordsOf(CanvasOp::RectangleSides);
    ASSERT_EQ(lBoxes.size(), 2u);
    EXPECT_EQ(lBoxes[0].Brush.Color, QColor(0, 255, 0));
    EXPECT_EQ(lBoxes[1].Brush.Color, QColor(255, 0, 0));
    EXPECT_EQ(lCanvas.Image().pixel(10, 10), qRgb(255, 0, 0));

    // A background page that leads back to the page is not painted again.
    lBackground.SetBackgroundConatiner1(&lPage);
    RecordingCanvas lCycle(QSize(200, 100), 96);
    lPage.Draw(lCycle, TZorPaintContext());
    EXPECT_EQ(lCycle.RecordsOf(CanvasOp::RectangleSides).size(), 2u);
}

TEST_F(ZorPagePaint, ClipMovesOnlyTheLeftEdgeToTheBleed)
{
    TZorContainer lPage;
    lPage.SetSchnittmarkenueberhangWert(0.5);
    AddColouredBox(lPage, QStringLiteral("B"), -1, 0, 3, 1, 0x0000FF);
    RecordingCanvas lCanvas(QSize(200, 100), 96);
    TZorPaintContext lContext;
    // The clip's left edge is 0.5 cm to the left of page point 0, so page content starting at 0.5
    // cm is visible; the box from -1 cm is cut there, while the right side is not widened.
    lContext.OffsetX = -1; // page point 0 at pixel 38
    lContext.ClipRegion = true;
    lPage.Draw(lCanvas, lContext);
    // After painting, the clip that Draw set is removed again.
    EXPECT_FALSE(lCanvas.Painter().hasClipping()); // given back
    const QImage& lImage = lCanvas.Image();
    // The clip starts at -(-1) - 0.5 = 0.5 cm: pixel 19.
    EXPECT_EQ(lImage.pixel(18, 20), qRgb(255, 255, 255));
    EXPECT_EQ(lImage.pixel(19, 20), qRgb(255, 0, 0));
    EXPECT_EQ(lImage.pixel(100, 20), qRgb(255, 0, 0));
}

TEST_F(ZorPagePaint, CanvasStateIsGivenBackWhenAnItemFails)
{
    // Registers the failing class with the engine before the page creates it.
    RegisterClass(TFailingBox::StaticClass());
    TZorContainer lPage;
    Add<TFailingBox>(lPage, QStringLiteral("F"), 0, 0, 1, 1);
    RecordingCanvas lCanvas(QSize(100, 100), 96);
    const CanvasPen lPen{Qt::red, 3, Qt::SolidLine};
    const CanvasBrush lBrush{Qt::yellow, Qt::SolidPattern};
    lCanvas.SetPen(lPen);
    lCanvas.SetBrush(lBrush);
    lCanvas.Painter().setClipRect(QRect(10, 10, 50, 50));
    TZorPaintContext lContext;
    lContext.ClipRegion = true;
    // Draw passes the item's exception on, but restores the pen, the brush and the clip rectangle
    // that were set before.
    EXPECT_THROW(lPage.Draw(lCanvas, lContext), Exception);
    EXPECT_EQ(lCanvas.Pen(), lPen);
    EXPECT_EQ(lCanvas.Brush(), lBrush);
    EXPECT_EQ(lCanvas.Painter().clipBoundingRect(), QRectF(10, 10, 50, 50));
}

// A page of texts with prices, a block of lines, rules and boxes.
void FillPriceListPage(TZorContainer& aPage)
{
    // Colours: the head box is green, the rule blue (0xFF0000) and the prices red (0x0000FF).
    aPage.SetDrawDrawWidth(10);
    aPage.SetDrawDrawHeight(6);
    AddColouredBox(aPage, QStringLiteral("Kopf"), 0, 0, 10, 1, 0x00FF00);
    TZorDILine* lLine = Add<TZorDILine>(aPage, QStringLiteral("Linie"), 0.5, 1.5, 9, 0.05);
    lLine->SetColor(0xFF0000);
    lLine->SetLineWidth(0.05);
    for (int i = 0; i < 3; ++i) {
        TZorDIText* lName = Add<TZorDIText>(aPage, QStringLiteral("Name"), 0.5, 2 + i, 3, 0.5);
        lName->SetText(QStringLiteral("Einstärkenglas %1").arg(i + 1));
        TZorDIText* lPrice = Add<TZorDIText>(aPage, QStringLiteral("Preis"), 5, 2 + i, 3, 0.5);
        lPrice->SetAlignment(taRightJustify);
        lPrice->SetText(QStringLiteral("%1,50").arg(100 + i * 17));
        lPrice->SetSuffix(QStringLiteral(" €"));
        lPrice->SetColor(0x0000FF);
    }
    // A text block with a fixed size that has to break its sentence over several lines inside 4
    // cm.
    TZorDIStrings* lBlock = Add<TZorDIStrings>(aPage, QStringLiteral("Hinweis"), 5.5, 0.1, 4, 0.8);
    lBlock->SetAutoSize(false);
    lBlock->Lines().SetText(QStringLiteral(
        "Alle Preise gelten für Gläser mit Hartschicht und Superentspiegelung in allen Indizes"));
}

TEST_F(ZorPagePaint, APageLooksTheSameAt96And600Dpi)
{
    TZorContainer lPage;
    FillPriceListPage(lPage);
    // 10 by 6 cm is 378 by 227 px at 96 dpi and 2362 by 1418 px at 600 dpi.
    RecordingCanvas lScreen(QSize(378, 227), 96);
    lPage.Draw(lScreen, TZorPaintContext());
    RecordingCanvas lPrint(QSize(2362, 1418), 600);
    lPage.Draw(lPrint, TZorPaintContext());

    // The same texts and line breaks, at the same places in cm.
    const auto lSmall = lScreen.RecordsOf(CanvasOp::Text);
    const auto lLarge = lPrint.RecordsOf(CanvasOp::Text);
    ASSERT_EQ(lSmall.size(), lLarge.size());
    ASSERT_GT(lSmall.size(), 8u); // six texts and a block of several lines
    // 600 / 96 = 6.25 print pixels per screen pixel; positions may differ by one screen pixel from
    // rounding.
    const double k = 600.0 / 96;
    for (size_t i = 0; i < lSmall.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lSmall[i].Text, lLarge[i].Text);
        EXPECT_NEAR(lLarge[i].Left(), lSmall[i].Left() * k, k);
        EXPECT_NEAR(lLarge[i].Top(), lSmall[i].Top() * k, k);
        EXPECT_NEAR(lLarge[i].Rect.width(), lSmall[i].Rect.width() * k, 2 * k);
    }
    // The box and the rule cover the same area in cm (glyph pixels are not
    // compared: their rasterisation differs with the size).
    for (const QRgb lColour : {qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
        const QRect lA = ColourBox(lScreen.Image(), lColour);
        const QRect lB = ColourBox(lPrint.Image(), lColour);
        ASSERT_FALSE(lA.isEmpty());
        EXPECT_NEAR(lB.left(), lA.left() * k, 2 * k);
        EXPECT_NEAR(lB.top(), lA.top() * k, 2 * k);
        EXPECT_NEAR(lB.width(), lA.width() * k, 2 * k);
        EXPECT_NEAR(lB.height(), lA.height() * k, 2 * k);
    }
    // The right-aligned prices (red) end at their right edge, 8 cm, within
    // their text boxes.
    const QRect lPrices = ColourBox(lPrint.Image(), qRgb(255, 0, 0));
    ASSERT_FALSE(lPrices.isEmpty());
    EXPECT_LE(lPrices.right(), CmToPixelX(lPrint, 8, 1));
    EXPECT_GT(lPrices.right(), CmToPixelX(lPrint, 7.8, 1));
}

TEST_F(ZorPagePaint, ItemsTakeTheirSizeFromTheirContentBeforeEachPaint)
{
    TZorContainer lPage;
    TZorDIText* lRight = Add<TZorDIText>(lPage, QStringLiteral("R"), 2, 1, 3, 0.5);
    lRight->SetAlignment(taRightJustify);
    lRight->SetText(QStringLiteral("12,50"));
    RecordingCanvas lCanvas(QSize(300, 100), 96);
    lPage.Draw(lCanvas, TZorPaintContext());
    // A right-aligned text keeps its right edge at 2 + 3 = 5 cm, and its width becomes the
    // measured width of the text.
    const double lRightEdge = lRight->Right().GetSimpleValue();
    EXPECT_NEAR(lRightEdge, 5, 1e-9); // the right edge stays
    EXPECT_NEAR(lRight->Width().GetSimpleValue(), lRight->ScaledText().WidthCm(), 1e-12);
    lRight->SetText(QStringLiteral("1.234,50"));
    lPage.Draw(lCanvas, TZorPaintContext());
    EXPECT_NEAR(lRight->Right().GetSimpleValue(), 5, 1e-9);
    EXPECT_NEAR(lRight->Width().GetSimpleValue(), lRight->ScaledText().WidthCm(), 1e-12);
    EXPECT_NEAR(lRight->Height().GetSimpleValue(), lRight->TextHight(), 1e-12);

    // An empty shown text has height 0, unless the text height is fixed.
    lRight->SetNullAusblenden(true);
    lRight->SetText(QStringLiteral("0,00"));
    lPage.RefreshDrawItemSize(lCanvas);
    EXPECT_EQ(lRight->Height().GetSimpleValue(), 0);
    EXPECT_EQ(lRight->Width().GetSimpleValue(), 0);
    // With a fixed text height, the height set by hand, 0.4, survives the refresh.
    lRight->SetFixedTextHight(true);
    lRight->Height().SetSimpleValue(0.4);
    lPage.RefreshDrawItemSize(lCanvas);
    EXPECT_EQ(lRight->Height().GetSimpleValue(), 0.4);

    // A centred text keeps its centre.
    TZorDIText* lCentre = Add<TZorDIText>(lPage, QStringLiteral("C"), 2, 2, 4, 0.5);
    lCentre->SetAlignment(taCenter);
    lPage.RefreshDrawItemSize(lCanvas);
    // A centred text 4 cm wide from 2 cm keeps its centre at 4 cm when its size is refreshed.
    EXPECT_NEAR(lCentre->HorizontalCenter().GetSimpleValue(), 4, 1e-9);
}

// --- moving and resizing -------------------------------------------------

TEST_F(ZorPagePaint, ResizingByADelta)
{
    struct Row {
        double delta;
        bool result;
        double left, width;
    };
    // The box runs from 2 to 5 cm. +1 widens it to the right; -5 makes the width -2, so it flips
    // to 0..2; -3 gives width 0. Each call returns true.
    const Row kRows[] = {{1, true, 2, 4}, {-1, true, 2, 2}, {-5, true, 0, 2}, {-3, true, 2, 0}};
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.delta);
        TZorContainer lPage;
        TTestBox* lBox = AddBox(lPage, QStringLiteral("B"), 2, 1, 3, 1);
        EXPECT_EQ(lBox->AddToWidthExt(r.delta), r.result);
        EXPECT_NEAR(lBox->Left().GetSimpleValue(), r.left, 1e-12);
        EXPECT_NEAR(lBox->Width().GetSimpleValue(), r.width, 1e-12);
        EXPECT_NEAR(lBox->Right().GetSimpleValue(), r.left + r.width, 1e-12);
    }
    TZorContainer lPage;
    TTestBox* lAnchor = AddBox(lPage, QStringLiteral("A"), 0, 0, 1, 1);
    TTestBox* lBox = AddBox(lPage, QStringLiteral("B"), 2, 1, 3, 1);
    // A width tied to another item can't be changed by a delta, and the call returns false.
    lBox->Width().CreateDrawItemConnection(lAnchor->Uid(), stWidth, 0);
    EXPECT_FALSE(lBox->AddToWidthExt(1));
    // Height 1 from top 1 minus 1.5 is -0.5, so it flips: top 0.5, height 0.5.
    EXPECT_TRUE(lBox->AddToHeightExt(-1.5));
    EXPECT_NEAR(lBox->Top().GetSimpleValue(), 0.5, 1e-12);
    EXPECT_NEAR(lBox->Height().GetSimpleValue(), 0.5, 1e-12);
}

TEST_F(ZorPagePaint, MovingItems)
{
    TZorContainer lPage;
    TTestBox* lAnchor = AddBox(lPage, QStringLiteral("A"), 0, 0, 1, 1);
    TTestBox* lFixed = AddBox(lPage, QStringLiteral("F"), 2, 2, 1, 1);
    lFixed->SetFixedOnDesignboard(true);
    TTestBox* lTied = AddBox(lPage, QStringLiteral("T"), 4, 4, 1, 1);
    lTied->Left().CreateDrawItemConnection(lAnchor->Uid(), stRight, 3);

    // The left edge is tied to the anchor's right edge plus 3 cm, so a horizontal move leaves it
    // at 4, while a vertical move works.
    lTied->MoveHorizontal(1); // anchored horizontally: stays
    EXPECT_NEAR(lTied->Left().GetSimpleValue(), 4, 1e-12);
    lTied->MoveVertical(1);
    EXPECT_NEAR(lTied->Top().GetSimpleValue(), 5, 1e-12);

    // Moving the whole page moves fixed items too: the fixed box goes to left 2.5 and bottom 3 -
    // 0.5 = 2.5, and the tied box follows the anchor to 1.5 + 3 = 4.5.
    lPage.MoveItems(0.5, -0.5);
    EXPECT_NEAR(lFixed->Left().GetSimpleValue(), 2.5, 1e-12); // fixed items move too
    EXPECT_NEAR(lFixed->Bottom().GetSimpleValue(), 2.5, 1e-12);
    EXPECT_NEAR(lAnchor->Left().GetSimpleValue(), 0.5, 1e-12);
    EXPECT_NEAR(lTied->Left().GetSimpleValue(), 4.5, 1e-12); // follows its anchor
    EXPECT_TRUE(lPage.FixedondesignboardEnabled());
    EXPECT_TRUE(lFixed->FixedOnDesignboard());

    // The switch comes back as it was.
    lPage.SetFixedondesignboardEnabled(false);
    lPage.MoveItems({lFixed}, 1, 0);
    EXPECT_FALSE(lPage.FixedondesignboardEnabled());
}

// --- colour names ------------------------------------------------------

TEST_F(ZorPagePaint, RenamingADocumentColourReachesEveryItem)
{
    TZorContainer lPage;
    TZorDIRectangle* lBoth = AddColouredBox(lPage, QStringLiteral("R1"), 0, 0, 1, 1, 0);
    lBoth->SetColorname(QStringLiteral("Blau"));
    lBoth->SetBorderColorName(QStringLiteral("BLAU"));
    TZorDIRectangle* lFill = AddColouredBox(lPage, QStringLiteral("R2"), 0, 0, 1, 1, 0);
    lFill->SetColorname(QStringLiteral("Blau"));
    lFill->SetBorderColorName(QStringLiteral("Rot"));
    auto* lCircle = Add<TZorDICircle>(lPage, QStringLiteral("K"), 0, 0, 1, 1);
    lCircle->SetBorderColorName(QStringLiteral("blau"));
    auto* lText = Add<TZorDIText>(lPage, QStringLiteral("T"), 0, 0, 1, 1);
    lText->SetColorname(QStringLiteral("blau"));
    auto* lStrings = Add<TZorDIStrings>(lPage, QStringLiteral("S"), 0, 0, 1, 1);
    lStrings->SetColorname(QStringLiteral("Blau"));
    auto* lLine = Add<TZorDILine>(lPage, QStringLiteral("L"), 0, 0, 1, 1);
    lLine->SetColorname(QStringLiteral("Blau"));
    auto* lTriangle = Add<TZorDIVYNTriangle>(lPage, QStringLiteral("D"), 0, 0, 1, 1);
    lTriangle->SetColorname(QStringLiteral("Grün"));

    // Names are matched without case ("BLAU", "blau"), in fill and border alike; other names, and
    // an empty fill name, stay as they are.
    lPage.ChangeColorName(QStringLiteral("Blau"), QStringLiteral("Marine"));
    EXPECT_EQ(lBoth->Colorname(), QStringLiteral("Marine"));
    EXPECT_EQ(lBoth->BorderColorName(), QStringLiteral("Marine"));
    EXPECT_EQ(lFill->Colorname(), QStringLiteral("Marine"));
    EXPECT_EQ(lFill->BorderColorName(), QStringLiteral("Rot"));
    EXPECT_EQ(lCircle->BorderColorName(), QStringLiteral("Marine"));
    EXPECT_EQ(lCircle->Colorname(), QString());
    EXPECT_EQ(lText->Colorname(), QStringLiteral("Marine"));
    EXPECT_EQ(lStrings->Colorname(), QStringLiteral("Marine"));
    EXPECT_EQ(lLine->Colorname(), QStringLiteral("Marine"));
    EXPECT_EQ(lTriangle->Colorname(), QStringLiteral("Grün"));
}

} // namespace
