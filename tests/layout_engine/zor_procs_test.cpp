// Engine utility routines: locale-free number texts, tokens, colours.
#include "layout_engine/zor_procs.h"

#include "base/colors.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPainter>

namespace {

TEST(ZorProcs, NumberTextsIgnoreTheSystemLocale)
{
    const QLocale lSaved;
    for (const char* lLocale : {"de_DE", "en_US", "C"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(lLocale)));
        SCOPED_TRACE(lLocale);
        EXPECT_EQ(ZorStrToFloat("1,5"), 1.5);
        EXPECT_EQ(ZorStrToFloat("1.5"), 1.5);
        EXPECT_EQ(ZorStrToFloat(" -2.25E2 "), -225.0);
        EXPECT_EQ(ZorStrToFloat("1.234,5"), 0.0);
        EXPECT_EQ(ZorStrToFloat("1,234,5"), 0.0);
        EXPECT_EQ(ZorStrToFloat(""), 0.0);
        EXPECT_EQ(ZorStrToFloat("abc"), 0.0);
        EXPECT_EQ(ZorStrToFloat("1e999"), 0.0);
        EXPECT_EQ(ZorStrToFloat("nan"), 0.0);
        EXPECT_EQ(ZorFloatToStr(0.5), QStringLiteral("0.5"));
        EXPECT_EQ(ZorFloatToStr(1e20), QStringLiteral("1E20"));
        EXPECT_EQ(ZorFloatToStr(-12.25), QStringLiteral("-12.25"));
        EXPECT_EQ(ZorFloatToStr(0.1 + 0.2), QStringLiteral("0.3"));
    }
    QLocale::setDefault(lSaved);
}

TEST(ZorProcs, GetTokenCountsFieldsFromOne)
{
    EXPECT_EQ(GetToken("a;b;c", ";", 1), QStringLiteral("a"));
    EXPECT_EQ(GetToken("a;b;c", ";", 2), QStringLiteral("b"));
    EXPECT_EQ(GetToken("a;b;c", ";", 3), QStringLiteral("c"));
    EXPECT_EQ(GetToken("a;b;c", ";", 4), QString());
    EXPECT_EQ(GetToken("a;;c", ";", 2), QString());
    EXPECT_EQ(GetToken("", ";", 1), QString());
    EXPECT_EQ(GetToken("name=value=x", "=", 2), QStringLiteral("value"));
    // long texts keep their full fields
    const QString lLong = QString(300, 'x') + "\t" + QString(400, 'y');
    EXPECT_EQ(GetToken(lLong, "\t", 2), QString(400, 'y'));
}

TEST(ZorProcs, ColourConversions)
{
    int c = 0, m = 0, y = 0, k = 0;
    RGBToCMYK(255, 0, 0, c, m, y, k);
    EXPECT_EQ(QList<int>({c, m, y, k}), QList<int>({0, 100, 100, 0}));
    RGBToCMYK(128, 128, 128, c, m, y, k);
    EXPECT_EQ(QList<int>({c, m, y, k}), QList<int>({0, 0, 0, 50}));
    int r = 0, g = 0, b = 0;
    CMYKToRGB(0, 100, 100, 0, r, g, b);
    EXPECT_EQ(QList<int>({r, g, b}), QList<int>({255, 0, 0}));
    CMYKToRGB(80, 0, 0, 60, r, g, b); // over 100 %: at least 0
    EXPECT_EQ(QList<int>({r, g, b}), QList<int>({0, 102, 102}));

    // black at 50 %: K 50, 255 - Round(127.5) = 127 (half to even)
    EXPECT_EQ(ColorTint(PackRGB(0, 0, 0), 50), PackRGB(127, 127, 127));
    EXPECT_EQ(ColorTint(PackRGB(255, 0, 0), 100), PackRGB(255, 0, 0));
    EXPECT_EQ(ColorTint(PackRGB(12, 200, 99), 0), PackRGB(255, 255, 255));
    EXPECT_EQ(ColorToRGBCMYKText(PackRGB(255, 0, 0)),
              QStringLiteral("(R:255 G:0 B:0)(c:0 m:100 y:100 k:0)"));

    EXPECT_FALSE(ZorColorIsGrey(PackRGB(0, 0, 0), 0));
    EXPECT_TRUE(ZorColorIsGrey(PackRGB(128, 128, 128), 0));
    EXPECT_FALSE(ZorColorIsGrey(PackRGB(128, 128, 129), 0));
    EXPECT_TRUE(ZorColorIsGrey(PackRGB(120, 130, 140), 20));
    EXPECT_TRUE(ZorColorIsGrey(0x01808080u, 0)); // the high byte is ignored
}

TEST(ZorProcs, SameBitmapComparesSizeAndSavedBytes)
{
    QImage a(4, 3, QImage::Format_RGB32);
    a.fill(Qt::red);
    QImage b = a.copy();
    EXPECT_TRUE(SameBitmap(a, b));
    b.setPixel(1, 1, qRgb(0, 0, 255));
    EXPECT_FALSE(SameBitmap(a, b));
    EXPECT_FALSE(SameBitmap(a, a.scaled(5, 3)));
    // a second picture with a shorter saved form is different, not a read past its end
    QImage lMono = a.convertToFormat(QImage::Format_Mono);
    EXPECT_FALSE(SameBitmap(a, lMono));
}

// An image whose resolution gives 50 pixels per cm across and 100 down.
QImage Image127x254(int aWidth = 10, int aHeight = 10)
{
    QImage lImage(aWidth, aHeight, QImage::Format_RGB32);
    lImage.setDotsPerMeterX(5000);  // 127 DPI
    lImage.setDotsPerMeterY(10000); // 254 DPI
    lImage.fill(Qt::white);
    return lImage;
}

TEST(ZorProcs, CentimetresAndPixels)
{
    const QImage lImage = Image127x254();
    struct Row {
        double cm, scale;
        int x, y;
    };
    const Row kRows[] = {
        {1, 1, 50, 100},
        {0.05, 1, 2, 5},      // 2.5 goes to the even 2
        {0.03, 1, 2, 3},      // 1.5 goes to the even 2
        {0.01, 5, 2, 5},      // the scale multiplies: 2.5 again
        {0.001, 1, 1, 1},     // a non-zero length never vanishes
        {-0.001, 1, 1, 1},    // ... also a negative one gives +1
        {-1, 2, -100, -200},
        {1e-13, 1, 0, 0},
        {0, 1, 0, 0},
        {1e300, 1, 0, 0},     // beyond the integer range: failure gives 0
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.cm);
        EXPECT_EQ(CmToPixelX(&lImage, r.cm, r.scale), r.x);
        EXPECT_EQ(CmToPixelY(&lImage, r.cm, r.scale), r.y);
    }
    EXPECT_EQ(PixelToCmX(&lImage, 50, 1), 1.0);
    EXPECT_EQ(PixelToCmY(&lImage, 50, 2), 0.25);
    EXPECT_EQ(PixelToCmX(&lImage, 50, 0), 0.0);
    EXPECT_EQ(PixelToCmX(&lImage, 50, -1), 0.0);
    EXPECT_EQ(CmToPixelX(static_cast<const QPaintDevice*>(nullptr), 1, 1), 0);
    EXPECT_EQ(PixelToCmY(static_cast<const QPaintDevice*>(nullptr), 50, 1), 0.0);
}

TEST(ZorProcs, SpreadCharPositionsOnePixelPerGapFromTheLeft)
{
    struct Row {
        QList<int> widths;
        int total;
        QList<int> positions;
    };
    const Row kRows[] = {
        {{10, 10, 10}, 30, {0, 10, 20, 30}},
        {{10, 10, 10}, 31, {0, 11, 21, 31}},      // one pixel: first gap only
        {{10, 10, 10}, 35, {0, 13, 25, 35}},      // 5 over 2 gaps: 3 and 2
        {{10, 10, 10}, 27, {0, 8, 17, 27}},       // -3: -2 and -1
        {{4, 6, 8, 2}, 20, {0, 4, 10, 18, 20}},
        {{4, 6, 8, 2}, 1020, {0, 338, 677, 1018, 1020}}, // many passes
        {{7}, 9, {0, 0}},                         // fewer than two characters
        {{}, 5, {0, 0}},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.total);
        EXPECT_EQ(SpreadCharPositions(r.widths, r.total), r.positions);
    }
}

TEST(ZorProcs, SpacedTextInCentimetres)
{
    QImage lImage = Image127x254(400, 300);
    QPainter p(&lImage);
    QFont lFont(QStringLiteral("Liberation Sans"));
    lFont.setPixelSize(11);
    p.setFont(lFont);

    // the width scales with spacing and scale; the canvas font is kept
    const double lWidth = TextWidthCm(p, QStringLiteral("Hallo"), 1, 1, 0.5);
    EXPECT_GT(lWidth, 0.5);
    EXPECT_LT(lWidth, 3.0);
    EXPECT_DOUBLE_EQ(TextWidthCm(p, QStringLiteral("Hallo"), 2, 1.5, 0.5), 3 * lWidth);
    EXPECT_EQ(p.font().pixelSize(), 11);
    // the height is that of the character cell (25 pixels across for 0.5 cm)
    EXPECT_NEAR(TextWidthCm(p, QStringLiteral("Hallo"), 1, 1, 1.0), 2 * lWidth, 0.05);

    // positions: 0 first, the spread total width last, growing in between
    const QList<int> lPositions = SpacedTextCharPositions(p, QStringLiteral("Hallo"), 1, 2, 0.5);
    ASSERT_EQ(lPositions.size(), 6);
    EXPECT_EQ(lPositions.first(), 0);
    EXPECT_EQ(lPositions.last(), CmToPixelX(p, TextWidthCm(p, QStringLiteral("Hallo"), 1, 2, 0.5), 1));
    for (int i = 1; i < lPositions.size(); ++i)
        EXPECT_GT(lPositions[i], lPositions[i - 1]);

    // drawing: characters in the text colour from (x, y) on, the cell's top at y
    p.setPen(QPen(Qt::blue, 4));
    DrawSpacedText(p, QStringLiteral("II"), 1, 3, 1.0, 0.5, 0.5);
    EXPECT_EQ(p.pen().color(), QColor(Qt::black));
    EXPECT_EQ(p.pen().width(), 1);
    EXPECT_EQ(p.backgroundMode(), Qt::TransparentMode);
    p.end();
    const int lX = 50, lY = 50; // 1 cm across, 0.5 cm down
    int lMinX = 400, lMinY = 300, lMaxY = 0, lColoured = 0;
    for (int y = 0; y < lImage.height(); ++y)
        for (int x = 0; x < lImage.width(); ++x) {
            const QRgb c = lImage.pixel(x, y);
            if (c == qRgb(255, 255, 255))
                continue;
            if (qBlue(c) > qRed(c) + 64)
                ++lColoured;
            lMinX = std::min(lMinX, x);
            lMinY = std::min(lMinY, y);
            lMaxY = std::max(lMaxY, y);
        }
    EXPECT_GT(lColoured, 0); // the text colour
    EXPECT_GE(lMinX, lX);
    EXPECT_LE(lMinX, lX + 5);
    EXPECT_GE(lMinY, lY);
    EXPECT_LE(lMaxY, lY + 50); // the cell is 0.5 cm = 50 pixels high
}

} // namespace
