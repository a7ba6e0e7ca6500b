// Canvas helpers, painted headless into images and probed by pixels and ink
// boxes (never by exact glyphs).
#include "base/canvas_helpers.h"

#include "base/exceptions.h"

#include <QFont>
#include <QImage>
#include <gtest/gtest.h>

namespace {

const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A fresh RGB32 image filled with one colour, so any pixel that differs afterwards was painted by
// the helper under test.
QImage Canvas(int aWidth, int aHeight, QRgb aBackground)
{
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(aBackground);
    return image;
}

// The smallest rectangle holding every pixel that differs from the background.
QRect InkBox(const QImage& aImage, QRgb aBackground)
{
    // A default QRect is null, and uniting a null rect with a 1x1 pixel rect gives that pixel, so
    // the box grows to the bounding rectangle of all ink; an image without ink returns a null
    // rect, which the alignment tests check for alignments that draw nothing.
    QRect box;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixel(x, y) != aBackground)
                box |= QRect(x, y, 1, 1);
    return box;
}

// One expected colour at one pixel; a test passes a list of them so that each failure message
// names the case and the coordinates.
struct Probe {
    int x;
    int y;
    QRgb colour;
};

void ExpectPixels(const QImage& aImage, const std::vector<Probe>& aProbes, const char* aCase)
{
    for (const Probe& p : aProbes)
        EXPECT_EQ(aImage.pixel(p.x, p.y), p.colour) << aCase << " at " << p.x << "," << p.y;
}

// Paints on a grey 40x40 image with a black 1-pixel pen and a white brush, then draws the sides
// given as a bit mask on the rectangle from (10,10) up to but not including (30,30): pixel 29
// still belongs to it and 30 does not. The checks after the call make sure the helper gives the
// painter back its pen and brush as they were.
QImage PaintSides(int aSides, bool aThick)
{
    QImage image = Canvas(40, 40, kGrey);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    DrawRectangleSides(painter, kvRect(10, 10, 30, 30), aSides, aThick);
    // Pen and brush are restored.
    EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
    EXPECT_EQ(painter.pen().width(), 1);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::white));
    return image;
}

} // namespace

// Each flag maps to one bit in argument order, 1, 2, 4 and 8, so the second and fourth give 2 | 8
// and all four give 15.
TEST(CanvasHelpers, MakeSides)
{
    EXPECT_EQ(MakeSides(true, false, false, false), 1);
    EXPECT_EQ(MakeSides(false, true, false, true), 2 | 8);
    EXPECT_EQ(MakeSides(true, true, true, true), 15);
}

// Judging by where the strips lie, sides 0 to 3 are left, top, right and bottom. With w=1, p=1 the
// left strip is the single column 10, shortened by one pixel at the top and bottom (21..39 within
// 20..40); with w=4, p=2 it runs from x 9 to 12 and leaves 3 pixels free at each end (23..37).
TEST(CanvasHelpers, GetBorderRect)
{
    struct Case {
        int outer;
        int strip;
        int side;
        QRect expected;
    };
    const QRect r = kvRect(10, 20, 50, 40);
    // The last case has an outer width of 0: the left strip shrinks to zero width at x 10 but
    // keeps the full height 20..40.
    const std::vector<Case> cases = {
        {1, 1, 0, kvRect(10, 21, 11, 39)}, {1, 1, 1, kvRect(11, 20, 49, 21)},
        {1, 1, 2, kvRect(49, 21, 50, 39)}, {1, 1, 3, kvRect(11, 39, 49, 40)},
        {4, 2, 0, kvRect(9, 23, 12, 37)},  {4, 2, 1, kvRect(13, 19, 47, 22)},
        {4, 2, 2, kvRect(48, 23, 51, 37)}, {4, 2, 3, kvRect(13, 38, 47, 41)},
        {0, 1, 0, kvRect(10, 20, 10, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TkvCanvasRectangle::GetBorderRect(r, c.outer, c.strip, c.side), c.expected)
            << "w=" << c.outer << " p=" << c.strip << " side=" << c.side;
    // A side outside 0..3 must raise EkvException with a message naming both the method and the
    // argument; ADD_FAILURE reports the case where the call returns normally.
    try {
        TkvCanvasRectangle::GetBorderRect(r, 1, 1, 4);
        ADD_FAILURE() << "no error";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TkvCanvasRectangle.GetBorderRect")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("aSide")));
    }
}

TEST(CanvasHelpers, DrawRectangleSides)
{
    // All four sides: the border is black along every edge up to the last column and row 29, the
    // inside is white, and nothing spills onto 9 or 30. Further down, the thick left-only case
    // shows the black column on x 9 and 10, one pixel outside the rectangle, while the hidden
    // sides are painted white two pixels deep, reaching row 9 above it.
    ExpectPixels(PaintSides(15, false),
                 {{10, 10, kBlack}, {10, 20, kBlack}, {29, 20, kBlack}, {20, 29, kBlack},
                  {20, 20, kWhite}, {9, 9, kGrey}, {30, 30, kGrey}},
                 "all sides");
    // Only the top: the hidden bottom reaches over both hidden side columns,
    // the shown top keeps its corners.
    ExpectPixels(PaintSides(kvSideTop, false),
                 {{10, 10, kBlack}, {20, 10, kBlack}, {29, 10, kBlack}, {10, 20, kWhite},
                  {29, 20, kWhite}, {20, 29, kWhite}, {10, 29, kWhite}, {29, 29, kWhite},
                  {9, 20, kGrey}, {30, 20, kGrey}},
                 "top only");
    // No side: a filled rectangle without a visible border.
    const QImage none = PaintSides(0, false);
    // Without any side the fill still covers the whole rectangle, so the ink box equals it
    // exactly.
    EXPECT_EQ(InkBox(none, kGrey), kvRect(10, 10, 30, 30));
    ExpectPixels(none, {{10, 10, kWhite}, {29, 29, kWhite}}, "no side");
    // Thick: the pen becomes 2 wide; the hidden strips are painted over wide.
    ExpectPixels(PaintSides(kvSideLeft, true),
                 {{9, 20, kBlack}, {10, 20, kBlack}, {11, 20, kWhite}, {20, 9, kWhite},
                  {20, 10, kWhite}, {28, 20, kWhite}, {29, 20, kWhite}, {20, 28, kWhite},
                  {20, 29, kWhite}, {9, 9, kBlack}, {10, 29, kBlack}},
                 "thick, left only");
}

TEST(CanvasHelpers, CrossAndLinesAndTheirEndPixels)
{
    // The cross is drawn inside the rectangle (2,2)-(12,12), and a line with its end pixel is
    // drawn along row 16.
    QImage image = Canvas(20, 20, kWhite);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        DrawCross(painter, kvRect(2, 2, 12, 12));
        DrawLineWithEndPixel(painter, 2, 16, 12, 16);
    }
    // One diagonal covers (2,2) to (11,11) but leaves (12,12) white, and the other covers (12,2)
    // and (3,11) but leaves (2,12) white; the line sets both end pixels (2,16) and (12,16) and
    // stops before 13.
    ExpectPixels(image,
                 {{2, 2, kBlack}, {7, 7, kBlack}, {11, 11, kBlack}, {12, 12, kWhite},
                  {12, 2, kBlack}, {3, 11, kBlack}, {2, 12, kWhite}, {2, 16, kBlack},
                  {12, 16, kBlack}, {13, 16, kWhite}},
                 "cross");
}

// Alignment 0 starts the ink at x, 1 ends it at x and 2 centres it on x, while 3 and -1 draw
// nothing at all. A tolerance of 3 pixels absorbs the glyphs' side bearings, since ink and advance
// width differ slightly.
TEST(CanvasHelpers, TextOutAligned)
{
    const QString text = QStringLiteral("Preisliste");
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    auto paint = [&](int aAlignment, int* aWidth) {
        QImage image = Canvas(400, 80, kWhite);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        *aWidth = QFontMetrics(font, &image).horizontalAdvance(text);
        TextOutAligned(painter, 200, 30, text, aAlignment);
        painter.end();
        return InkBox(image, kWhite);
    };
    int width = 0;
    const QRect left = paint(0, &width);
    ASSERT_FALSE(left.isNull());
    EXPECT_NEAR(left.left(), 200, 3);
    EXPECT_GE(left.top(), 30); // y is the top of the text, not its baseline
    EXPECT_LT(left.top(), 30 + 20);
    const QRect right = paint(1, &width);
    EXPECT_NEAR(right.right() + 1, 200, 3);
    EXPECT_NEAR(right.left(), 200 - width, 3);
    const QRect centre = paint(2, &width);
    EXPECT_NEAR(centre.left(), 200 - width / 2, 3);
    EXPECT_TRUE(paint(3, &width).isNull());
    EXPECT_TRUE(paint(-1, &width).isNull());
}

TEST(CanvasHelpers, TextOutClipped)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    auto paint = [&](const QString& aText, int aAlignment, int aCellWidth) {
        QImage image = Canvas(400, 40, kWhite);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        TextOutClipped(painter, 100, 10, aText, aAlignment, aCellWidth);
        painter.end();
        return InkBox(image, kWhite);
    };
    const QString longText = QStringLiteral("Einstärkengläser mit Entspiegelung");
    // full is the uncut advance width of the text, so a cell 20 pixels wider must show the text
    // whole.
    const int full = QFontMetrics(font).horizontalAdvance(longText);
    // A text that fits is drawn unchanged at x + 4.
    const QRect fits = paint(longText, 0, full + 20);
    EXPECT_NEAR(fits.left(), 104, 3);
    EXPECT_NEAR(fits.width(), full, 4);
    // Too wide: shortened with "..." to end before the cell's last 4 pixels.
    const QRect cut = paint(longText, 0, 80);
    EXPECT_NEAR(cut.left(), 104, 3);
    EXPECT_LE(cut.right(), 100 + 80 - 4);
    EXPECT_GT(cut.width(), 30);
    // Alignment 1 ends the text 4 pixels left of x.
    const QRect rightAligned = paint(longText, 1, 80);
    EXPECT_NEAR(rightAligned.right() + 1, 96, 3);
    EXPECT_LE(rightAligned.width(), 80);
    // Two characters are never shortened.
    const QRect twoChars = paint(QStringLiteral("WW"), 0, 6);
    // A 6-pixel cell is far too narrow for "WW", yet the ink is wider than 6, which shows that the
    // text is drawn as it is rather than cut.
    EXPECT_GT(twoChars.width(), 6);
}

TEST(CanvasHelpers, RotateMetafileTurnsCounterClockwiseAboutTheOrigin)
{
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(10, 0, 20, 10), Qt::red);
    }
    picture.setBoundingRect(QRect(0, 0, 100, 50));
    RotateMetafile(picture, 90);
    // The picture keeps its bounding rectangle through the rotation.
    EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 100, 50));

    QImage image = Canvas(200, 200, kWhite);
    {
        QPainter painter(&image);
        painter.translate(100, 100);
        painter.drawPicture(0, 0, picture);
    }
    // (x, y) went to (y, -x): the red bar now stands above the origin.
    const QRect ink = InkBox(image, kWhite);
    // The bar spans x 10..30 and y 0..10; under (x, y) to (y, -x) it spans x 0..10 and y -30..-10,
    // so after translating to (100,100) the ink lies at x 100..110, y 70..90, and (105,80) is
    // inside it.
    EXPECT_EQ(ink, QRect(100, 100 - 30, 10, 20));
    EXPECT_EQ(image.pixel(105, 80), qRgb(255, 0, 0));
}
