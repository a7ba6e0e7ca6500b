// Rectangle, circle, triangle and line items: their geometry on the
// recording canvas at 96 dpi (1 cm = 37.8 px), colours of the paint modes,
// records and fields.
#include "layout_engine/zor_di_line.h"
#include "layout_engine/zor_di_shapes.h"

#include "base/canvas_helpers.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_container_list.h"
#include "layout_engine/zor_startup.h"
#include "support/test_print.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;
using enum TkvLanguageItems_Zor;

namespace {

// Each test initialises the engine; items are drawn on their own, not on a page, except in
// CircleAndTriangle.
class ZorShapes : public ::testing::Test {
protected:
    void SetUp() override { ZorEngineInitialization(); }
};

template <class T>
void Place(T& aItem, double aLeft, double aTop, double aWidth, double aHeight)
{
    aItem.Left().SetSimpleValue(aLeft);
    aItem.Top().SetSimpleValue(aTop);
    aItem.Width().SetSimpleValue(aWidth);
    aItem.Height().SetSimpleValue(aHeight);
    aItem.AdjustPositionsLeftTop(); // a free item adjusts only when asked
}

// Paint draws one item alone on a 300 x 300, 96-dpi canvas and returns every record in order, so
// counts include highlights and covers.
std::vector<CanvasRecord> Paint(TZorDrawItem& aItem, TZorDrawType aType = ZorDtAll)
{
    RecordingCanvas lCanvas(QSize(300, 300), 96);
    TZorPaintContext lContext;
    lContext.DrawType = aType;
    aItem.Draw(lCanvas, lContext);
    return lCanvas.Records();
}

// --- rectangle ---------------------------------------------------------

TEST_F(ZorShapes, RectangleBorderInsideOutsideOrCentred)
{
    struct Row {
        TZorBorderPosition position;
        double border;
        QRect expected; // left, top, right, bottom as drawn
        int penWidth;
    };
    // Frame 1, 1, 2 x 1 cm.
    const Row kRows[] = {
        {bpcenter, 0.2, kvRect(38, 38, 114, 77), 8},
        {bpInner, 0.2, kvRect(42, 42, 111, 73), 8},  // 1.1, 1.1 .. 2.9, 1.9
        {bpOuter, 0.2, kvRect(34, 34, 118, 80), 8},  // 0.9, 0.9 .. 3.1, 2.1
        {bpcenter, 0.0005, kvRect(38, 38, 114, 77), 1}, // drawn 0.001 cm wide
    };
    // Frame 1 cm = 37.8 px, drawn at 38; a 0.2 cm border is 7.56 px, pen 8; inner and outer move
    // each edge by half the border, 0.1 cm.
    for (const Row& r : kRows) {
        SCOPED_TRACE(int(&r - kRows));
        TZorDIRectangle lRect;
        Place(lRect, 1, 1, 2, 1);
        // Colour values keep red in the low byte: 0x00FF00 is green and 0x0000FF red, as the
        // expected brush and pen show.
        lRect.SetColor(0x00FF00);
        lRect.SetBorderColor(0x0000FF);
        lRect.SetBorderPosition(r.position);
        lRect.SetBorderWidth(r.border);
        const auto lRecords = Paint(lRect);
        ASSERT_EQ(lRecords.size(), 1u);
        EXPECT_EQ(lRecords[0].Op, CanvasOp::RectangleSides);
        EXPECT_EQ(lRecords[0].Rect, r.expected);
        EXPECT_EQ(lRecords[0].Pen.Width, r.penWidth);
        EXPECT_EQ(lRecords[0].Pen.Color, QColor(255, 0, 0));
        EXPECT_EQ(lRecords[0].Brush.Color, QColor(0, 255, 0));
        // 15 is the mask with all four sides drawn.
        EXPECT_EQ(lRecords[0].Sides, 15);
        // Thick is unset for every row.
        EXPECT_FALSE(lRecords[0].Thick);
    }
}

TEST_F(ZorShapes, RectangleWithoutBorderAndWithHiddenSides)
{
    TZorDIRectangle lRect;
    Place(lRect, 1, 1, 2, 1);
    lRect.SetColor(0x00FF00);
    // With no border, the pen takes the fill colour instead of the border colour.
    lRect.SetBorderWidth(0);
    auto lRecords = Paint(lRect);
    ASSERT_EQ(lRecords.size(), 1u);
    EXPECT_EQ(lRecords[0].Pen.Color, QColor(0, 255, 0)); // no border line: the fill colour
    lRect.SetBorderWidth(0.1);
    // Hiding the top removes only its flag from the side mask.
    lRect.SetRandSichtbarOben(false);
    lRecords = Paint(lRect);
    EXPECT_EQ(lRecords[0].Sides, kvSideLeft | kvSideRight | kvSideBottom);

    // Hiding the top leaves the other borders: no border colour in the top rows.
    lRect.SetBorderColor(0x0000FF);
    // A fresh canvas, so the pixels show what the side mask does.
    RecordingCanvas lCanvas(QSize(200, 200), 96);
    lRect.Draw(lCanvas, TZorPaintContext());
    const QImage& lImage = lCanvas.Image();
    // (70, 38) lies on the top row and stays green fill; (38, 60) on the left edge and (70, 76) on
    // the bottom carry the red border.
    EXPECT_EQ(lImage.pixel(70, 38), qRgb(0, 255, 0));
    EXPECT_EQ(lImage.pixel(38, 60), qRgb(255, 0, 0));
    EXPECT_EQ(lImage.pixel(70, 76), qRgb(255, 0, 0));
}

TEST_F(ZorShapes, RoundedCornersAreAPolygonWithTheirOwnRadius)
{
    TZorDIRectangle lRect;
    Place(lRect, 1, 1, 2, 1);
    lRect.SetBorderWidth(0.1);
    // Only the top left corner is rounded, by 0.5 cm.
    lRect.SetRoundRecLT(0.5);
    auto lRecords = Paint(lRect);
    // A rounded rectangle becomes a filled polygon followed by a border polyline.
    ASSERT_EQ(lRecords.size(), 2u);
    EXPECT_EQ(lRecords[0].Op, CanvasOp::Polygon);
    EXPECT_EQ(lRecords[1].Op, CanvasOp::Polyline);
    // The 0.1 cm border is 3.78 px, pen 4.
    EXPECT_EQ(lRecords[1].Pen.Width, 4);
    const QPolygon& p = lRecords[0].Points;
    // 365 points: four corners of 91 points each (0 to 90 degrees) plus the closing one; a square
    // corner repeats its single point, as p[91] and p[181] show.
    ASSERT_EQ(p.size(), 365);
    EXPECT_EQ(p[0], QPoint(57, 38));   // 1.5, 1
    EXPECT_EQ(p[90], QPoint(38, 57));  // 1, 1.5
    EXPECT_EQ(p[91], QPoint(38, 76));  // square: 1, 2
    EXPECT_EQ(p[181], QPoint(38, 76));
    EXPECT_EQ(p[272], QPoint(113, 76)); // 3, 2
    EXPECT_EQ(p[363], QPoint(113, 38)); // 3, 1
    EXPECT_EQ(p[364], p[0]);
    EXPECT_EQ(p[45], QPoint(43, 43)); // on the arc: 1 + (1 - sin 45) * 0.5 = 1.146

    // Bleed at the right: the right edge and both right corners move out.
    lRect.SetSchnittmarkenueberhang({zorsuhRight});
    // A 0.3 cm bleed moves the right edge to 3.3 cm = 124.7 px, drawn 125, while the top left arc
    // start stays at 57.
    lRect.SetSchnittmarkenueberhangWert(0.3);
    lRecords = Paint(lRect);
    EXPECT_EQ(lRecords[0].Points[272], QPoint(125, 76)); // 3.3
    EXPECT_EQ(lRecords[0].Points[363], QPoint(125, 38));
    EXPECT_EQ(lRecords[0].Points[0], QPoint(57, 38));
}

TEST_F(ZorShapes, HiddenSidesOfARoundedRectangleAreCoveredInTheFill)
{
    // Frame 1, 1, 2 x 1 cm, border 0.1 cm (4 px): R = 38, 38 .. 114, 77.
    struct Row {
        bool left, top, right, bottom;
        std::vector<QRect> covers;
    };
    const Row kRows[] = {
        {false, true, true, true, {kvRect(36, 40, 40, 74)}},
        {true, true, false, true, {kvRect(111, 40, 115, 74)}},
        {true, false, true, true, {kvRect(40, 36, 111, 40)}},
        {true, true, true, false, {kvRect(40, 74, 111, 78)}},
        {false, false, true, true, {kvRect(36, 36, 40, 74), kvRect(36, 36, 111, 40)}},
        {true, true, false, false, {kvRect(111, 40, 115, 78), kvRect(40, 74, 115, 78)}},
    };
    // Only the bottom right corner is rounded, so the outline is a polygon; each hidden side gets
    // a fill-coloured rectangle over its border strip, e.g. the left cover spans x 36 to 40, 38
    // plus or minus half the 4-px pen, and two hidden sides give two covers that meet at the
    // corner.
    for (const Row& r : kRows) {
        SCOPED_TRACE(int(&r - kRows));
        TZorDIRectangle lRect;
        Place(lRect, 1, 1, 2, 1);
        lRect.SetBorderWidth(0.1);
        lRect.SetColor(0x00FF00);
        lRect.SetRoundRecRB(0.2);
        lRect.SetRandSichtbarLinks(r.left);
        lRect.SetRandSichtbarOben(r.top);
        lRect.SetRandSichtbarRechts(r.right);
        lRect.SetRandSichtbarUnten(r.bottom);
        const auto lRecords = Paint(lRect);
        std::vector<QRect> lCovers;
        // Only rectangle records are covers; the polygon and polyline are skipped.
        for (const CanvasRecord& c : lRecords)
            if (c.Op == CanvasOp::Rectangle) {
                lCovers.push_back(c.Rect);
                EXPECT_EQ(c.Brush.Color, QColor(0, 255, 0));
                EXPECT_EQ(c.Pen.Color, QColor(0, 255, 0));
            }
        EXPECT_EQ(lCovers, r.covers);
    }
}

TEST_F(ZorShapes, ColoursOfThePaintModes)
{
    struct Row {
        TColor fill, border;
        TZorDrawType type;
        bool drawn;
        QColor fillDrawn, borderDrawn;
    };
    const Row kRows[] = {
        {0x000000, 0x0000FF, ZorDtOnlyColor, true, QColor(255, 0, 0), QColor(255, 0, 0)},
        {0x000000, 0x000000, ZorDtOnlyColor, false, {}, {}},
        {0x808080, 0x000000, ZorDtOnlyColor, true, Qt::white, Qt::white},
        {0x00FF00, 0x808080, ZorDtOnlyColor, true, QColor(0, 255, 0), Qt::white},
        {0x00FF00, 0x000000, ZorDtOnlyBlackRestWhite, true, Qt::white, Qt::black},
        {0x808080, 0x0000FF, ZorDtOnlyBlackRestWhite, true, QColor(128, 128, 128), Qt::white},
        {0x00FF00, 0x0000FF, ZorDtAusgeblendet, false, {}, {}},
    };
    // Per row: in the colour run a black fill under a coloured border takes the border's colour,
    // all black draws nothing and grey turns white; in the black run green and red turn white
    // while grey stays; the hidden run draws nothing.
    for (const Row& r : kRows) {
        SCOPED_TRACE(int(&r - kRows));
        TZorDIRectangle lRect;
        Place(lRect, 1, 1, 2, 1);
        lRect.SetColor(r.fill);
        lRect.SetBorderColor(r.border);
        const auto lRecords = Paint(lRect, r.type);
        ASSERT_EQ(lRecords.size(), r.drawn ? 1u : 0u);
        if (r.drawn) {
            EXPECT_EQ(lRecords[0].Brush.Color, r.fillDrawn);
            EXPECT_EQ(lRecords[0].Pen.Color, r.borderDrawn);
        }
    }
}

TEST_F(ZorShapes, CircleAndTriangle)
{
    TZorContainer lPage;
    TZorContainerList lList;
    // Highlighting is enabled on the list, so items on lPage may draw a highlight.
    lList.SetHilightBackgroundEnabled(true);
    lPage.SetParentZorContainerList(&lList);
    // The page takes over the raw pointer through the unique_ptr; the test keeps it only for
    // access.
    auto* lCircle = new TZorDICircle;
    lPage.AddDrawItemX(std::unique_ptr<TZorDrawItem>(lCircle), QStringLiteral("Kreis"));
    Place(*lCircle, 1, 1, 2, 1);
    lCircle->SetHilightBackground(true);
    lCircle->SetBorderWidth(0.1);
    auto lRecords = Paint(*lCircle);
    ASSERT_EQ(lRecords.size(), 1u); // no highlight
    EXPECT_EQ(lRecords[0].Op, CanvasOp::Ellipse);
    EXPECT_EQ(lRecords[0].Rect, kvRect(38, 38, 114, 76));
    EXPECT_EQ(lRecords[0].Pen.Width, 4);
    auto* lRect = new TZorDIRectangle;
    lPage.AddDrawItemX(std::unique_ptr<TZorDrawItem>(lRect), QStringLiteral("Rechteck"));
    lRect->SetHilightBackground(true);
    // The rectangle, unlike the circle, draws the highlight record before its box.
    EXPECT_EQ(Paint(*lRect).size(), 2u); // highlight, then the box

    struct Row {
        int code;
        std::vector<QPoint> points;
    };
    // Frame 1, 1 .. 3, 2: TL 38,38  TR 113,38  BL 38,76  BR 113,76.
    const Row kRows[] = {
        {0, {{38, 38}, {113, 38}, {38, 76}}},
        {1, {{38, 38}, {113, 38}, {113, 76}}},
        {2, {{38, 38}, {113, 76}, {38, 76}}},
        {3, {{113, 38}, {113, 76}, {38, 76}}},
        {7, {{38, 38}, {113, 38}, {38, 76}}}, // unknown code: top-left
    };
    // Each triangle record is written by hand: the base data, then version 2, an integer, a float,
    // the colour white, the corner code and a string; codes 0 to 3 leave out the bottom right,
    // bottom left, top right and top left corner in turn.
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.code);
        TZorDIVYNTriangle lSource;
        const QByteArray lBytes = WrittenBytes([&](TZorWriter& w) {
            lSource.TZorDrawItem::WriteData(w);
            w.WriteInteger(2);
            w.WriteInteger(0);
            w.WriteFloat(0.02);
            w.WriteInteger(0xFFFFFF);
            w.WriteInteger(r.code);
            w.WriteString(QString());
        });
        TZorDIVYNTriangle lTriangle;
        ReadItem(lTriangle, lBytes);
        // Place comes after reading, so the frame from the record is replaced.
        Place(lTriangle, 1, 1, 2, 1);
        lRecords = Paint(lTriangle, ZorDtOnlyColor); // the same in every mode
        ASSERT_EQ(lRecords.size(), 1u);
        EXPECT_EQ(lRecords[0].Points, QPolygon(QList<QPoint>(r.points.begin(), r.points.end())));
        // The fill is the white written in the record.
        EXPECT_EQ(lRecords[0].Brush.Color, Qt::white);
    }
}

TEST_F(ZorShapes, RectangleRecordAndFields)
{
    TZorDIRectangle lRect;
    lRect.SetBorderColor(0x010203);
    lRect.SetBorderWidth(0.3);
    lRect.SetColor(0x040506);
    lRect.SetRoundRecLT(0.1);
    lRect.SetRoundRecRB(0.4);
    lRect.SetColorname(QStringLiteral("Blau"));
    lRect.SetBorderColorName(QStringLiteral("Rot"));
    lRect.SetBorderPosition(bpOuter);
    lRect.SetRandSichtbarOben(false);
    TZorDICircle lCopy; // the circle keeps every rectangle field
    // A circle reads a rectangle's record and keeps every rectangle field.
    ReadItem(lCopy, ItemBytes(lRect));
    EXPECT_EQ(lCopy.BorderColor(), 0x010203u);
    EXPECT_EQ(lCopy.BorderWidth(), 0.3);
    EXPECT_EQ(lCopy.Color(), 0x040506u);
    EXPECT_EQ(lCopy.RoundRecLT(), 0.1);
    EXPECT_EQ(lCopy.RoundRecRB(), 0.4);
    EXPECT_EQ(lCopy.Colorname(), QStringLiteral("Blau"));
    EXPECT_EQ(lCopy.BorderColorName(), QStringLiteral("Rot"));
    EXPECT_EQ(lCopy.BorderPosition(), bpOuter);
    EXPECT_FALSE(lCopy.RandSichtbarOben());
    EXPECT_TRUE(lCopy.RandSichtbarUnten());

    // A version-3 record with a border of 0 reads as 0.001 cm.
    const QByteArray lOld = WrittenBytes([&](TZorWriter& w) {
        // The base data, then a version-3 own part: no border position field and zero for the
        // border width and corner radii.
        lRect.TZorDrawItem::WriteData(w);
        w.WriteInteger(3);
        w.WriteInteger(0);
        w.WriteFloat(0);
        w.WriteInteger(0);
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(0);
        w.WriteString(QString());
        w.WriteString(QString());
    });
    TZorDIRectangle lRead;
    ReadItem(lRead, lOld);
    // The zero border reads as 0.001 cm, and with no position in the record, the centred one
    // applies.
    EXPECT_EQ(lRead.BorderWidth(), 0.001);
    EXPECT_EQ(lRead.BorderPosition(), bpcenter);

    const QString lPosition = LanguageItemText(kvLng_cZorDiBorderPosition);
    // The border position field takes only the exact words it offers.
    lRead.SetStringField(lPosition, QStringLiteral("innen"));
    EXPECT_EQ(lRead.BorderPosition(), bpInner);
    lRead.SetStringField(lPosition, QStringLiteral("Innen")); // exact words only
    EXPECT_EQ(lRead.BorderPosition(), bpcenter);
    TStringList lChoices;
    lRead.GetStringFieldVorgaben(lPosition, lChoices);
    EXPECT_EQ(lChoices.ToQStringList(),
              (QStringList{QStringLiteral("zentriert"), QStringLiteral("innen"), QStringLiteral("aussen")}));
    lRead.SetBooleanField(LanguageItemText(kvLng_cZorRandSichtbarLinks), false);
    EXPECT_FALSE(lRead.RandSichtbarLinks());

    // Scaling by 2 doubles the border width and the corner radii too.
    lRect.DoScaleBy(0, 0, 2);
    EXPECT_EQ(lRect.BorderWidth(), 0.6);
    EXPECT_EQ(lRect.RoundRecRB(), 0.8);
}

// --- line --------------------------------------------------------------

TEST_F(ZorShapes, LineBarsWithAndWithoutBleed)
{
    struct Row {
        TZorLineType type;
        double left, top, width, height;
        TSchnittmarkenueberhangSet bleed;
        QRect bar;
    };
    const TSchnittmarkenueberhangSet lNone;
    // Bars are 4 px: 0.1 cm. The frame's right edge, 5 cm, is at 189. A 0.3 cm bleed extends a bar
    // past the frame: 1 - 0.3 = 0.7 cm = 26.5 px, drawn 26, and 5.3 cm = 200.3 px, drawn 200.
    const Row kRows[] = {
        {LtTopLine, 1, 1, 4, 2, lNone, kvRect(38, 38, 189, 42)},
        {LtTopLine, 1, 1, 4, 2, {zorsuhTop}, kvRect(38, 26, 189, 41)},
        {LtTopLine, 1, 1, 4, 2, {zorsuhLeft, zorsuhRight}, kvRect(26, 38, 200, 42)},
        {LtBottomLine, 1, 1, 4, 2, lNone, kvRect(38, 109, 189, 113)},
        {LtBottomLine, 1, 1, 4, 2, {zorsuhBottom}, kvRect(38, 110, 189, 125)},
        {LtLeftLine, 1, 1, 0.1, 4, lNone, kvRect(38, 38, 42, 189)},
        {LtLeftLine, 1, 1, 0.1, 4, {zorsuhLeft}, kvRect(26, 38, 41, 189)},
        {LtRightLine, 1, 1, 0.1, 4, lNone, kvRect(38, 38, 42, 189)},
        {LtRightLine, 1, 1, 0.1, 4, {zorsuhRight}, kvRect(38, 38, 53, 189)},
        // a top line in a tall, narrow frame runs down its left side
        {LtTopLine, 1, 1, 0.1, 5, lNone, kvRect(38, 38, 42, 227)},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(int(&r - kRows));
        TZorDILine lLine;
        Place(lLine, r.left, r.top, r.width, r.height);
        lLine.SetLineType(r.type);
        lLine.SetSchnittmarkenueberhang(r.bleed);
        lLine.SetSchnittmarkenueberhangWert(0.3);
        const auto lRecords = Paint(lLine);
        ASSERT_EQ(lRecords.size(), 1u);
        // Each bar is a filled rectangle, not a stroked line.
        EXPECT_EQ(lRecords[0].Op, CanvasOp::Rectangle);
        EXPECT_EQ(lRecords[0].Rect, r.bar);
        // Painting changes nothing in the model.
        EXPECT_EQ(lLine.LineType(), r.type);
    }
}

TEST_F(ZorShapes, LineFrameDiagonalsAndThinLines)
{
    TZorDILine lLine;
    Place(lLine, 1, 1, 2, 1);
    lLine.SetLineType(LtRectangle);
    lLine.SetSchnittmarkenueberhang({zorsuhLeft, zorsuhTop}); // ignored by the frame
    lLine.SetSchnittmarkenueberhangWert(0.3);
    auto lRecords = Paint(lLine);
    std::vector<QRect> lBars;
    for (const CanvasRecord& r : lRecords)
        lBars.push_back(r.Rect);
    // Four 4-px bars inside the frame, in the order top, bottom, left, right.
    EXPECT_EQ(lBars, (std::vector<QRect>{kvRect(38, 38, 113, 42), kvRect(38, 72, 113, 76),
                                         kvRect(38, 38, 42, 76), kvRect(110, 38, 113, 76)}));

    lLine.SetLineType(LtAnsteigend);
    lRecords = Paint(lLine);
    ASSERT_EQ(lRecords.size(), 1u);
    EXPECT_EQ(lRecords[0].Op, CanvasOp::Line);
    // from (x0, y0 + h) to (x0 + w, y0), each extent converted on its own
    EXPECT_EQ(lRecords[0].Points, QPolygon({QPoint(38, 76), QPoint(114, 38)}));
    EXPECT_EQ(lRecords[0].Pen.Width, 4);
    lLine.SetLineType(LtAbfallend);
    EXPECT_EQ(Paint(lLine)[0].Points, QPolygon({QPoint(38, 38), QPoint(114, 76)}));

    // Width 0 is drawn 0.001 cm: one pixel.
    lLine.SetLineType(LtBottomLine);
    lLine.SetSchnittmarkenueberhang({});
    // Width 0 leaves the bar one pixel high at the bottom of the frame.
    lLine.SetLineWidth(0);
    EXPECT_EQ(Paint(lLine)[0].Rect, kvRect(38, 75, 114, 76));

    // Colours of the paint modes.
    lLine.SetColor(0x808080);
    // Grey turns white in the colour run, red turns white in the black run, black draws nothing in
    // the colour run, and the hidden run draws nothing.
    EXPECT_EQ(Paint(lLine, ZorDtOnlyColor)[0].Brush.Color, Qt::white);
    lLine.SetColor(0x0000FF);
    EXPECT_EQ(Paint(lLine, ZorDtOnlyBlackRestWhite)[0].Brush.Color, Qt::white);
    lLine.SetColor(0);
    EXPECT_TRUE(Paint(lLine, ZorDtOnlyColor).empty());
    EXPECT_TRUE(Paint(lLine, ZorDtAusgeblendet).empty());
}

TEST_F(ZorShapes, LineRecordCodesAndFields)
{
    // Left and bottom swap their codes.
    struct Row {
        TZorLineType type;
        int code;
    };
    const Row kRows[] = {{LtTopLine, 0},    {LtLeftLine, 1},   {LtBottomLine, 2},
                         {LtRightLine, 3},  {LtRectangle, 4},  {LtAnsteigend, 5},
                         {LtAbfallend, 6}};
    for (const Row& r : kRows) {
        EXPECT_EQ(TZorDILine::LineTypeToCode(r.type), r.code);
        EXPECT_EQ(TZorDILine::LineTypeFromCode(r.code), r.type);
    }
    // An unknown code reads as a top line.
    EXPECT_EQ(TZorDILine::LineTypeFromCode(9), LtTopLine);

    TZorDILine lLine;
    lLine.SetLineType(LtBottomLine);
    lLine.SetLineWidth(0.25);
    lLine.SetColorname(QStringLiteral("Rot"));
    TZorDILine lCopy;
    // Type, width and colour name survive a written and read record.
    ReadItem(lCopy, ItemBytes(lLine));
    EXPECT_EQ(lCopy.LineType(), LtBottomLine);
    EXPECT_EQ(lCopy.LineWidth(), 0.25);
    EXPECT_EQ(lCopy.Colorname(), QStringLiteral("Rot"));

    const QString lType = LanguageItemText(kvLng_cZorDiLineType);
    // The line type field ignores case and reads back in its stored spelling, unlike the border
    // position field.
    lCopy.SetStringField(lType, QStringLiteral("linie links"));
    EXPECT_EQ(lCopy.LineType(), LtLeftLine);
    EXPECT_EQ(lCopy.GetStringField(lType), QStringLiteral("Linie links"));
    // An unknown word leaves the line type unchanged.
    lCopy.SetStringField(lType, QStringLiteral("Kurve"));
    EXPECT_EQ(lCopy.LineType(), LtLeftLine);

    lCopy.SetLineWidth(0.2);
    Place(lCopy, 0, 0, 3, 3);
    // For the left line now set, the frame's width shrinks to the 0.2 cm line width.
    lCopy.AjustSizeToLineWidth();
    EXPECT_EQ(lCopy.Width().GetSimpleValue(), 0.2);
    // Scaling by 2 doubles the line width as well.
    lCopy.DoScaleBy(0, 0, 2);
    EXPECT_EQ(lCopy.LineWidth(), 0.4);
}

} // namespace
