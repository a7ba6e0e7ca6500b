/*
 * Tests colour arithmetic: shading by a signed percent towards white or black, the packed integer
 * form with red in its lowest byte, black-or-white text for a ground, and luminance contrast
 * ratios from 1:1 to 21:1. ReadableTextColour and WithReadableSelection use these ratios to swap
 * in black, white or a darker selection colour wherever text would not read.
 */
#include "base/colors.h"

#include <gtest/gtest.h>

// Positive percents move each channel towards 255 by that share of the distance, negative ones
// towards 0: 50 raises green and blue from 0 to 127, -50 lowers red from 255 to 128, and 99 gives
// 252.
TEST(Colors, ShadeLightensAndDarkens)
{
    const QColor red(255, 0, 0);
    struct Case {
        int percent;
        QColor expected;
    };
    const Case cases[] = {
        {0, red},
        {50, QColor(255, 127, 127)},
        {-50, QColor(128, 0, 0)},
        {100, QColor(255, 255, 255)},
        {-100, QColor(0, 0, 0)},
        {99, QColor(255, 252, 252)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadeColor(red, c.percent), c.expected) << c.percent;
    // Percents beyond -100 or 100 are clamped: -1000 still gives black.
    EXPECT_EQ(ShadeColor(QColor(10, 20, 30), -1000), QColor(0, 0, 0));
    EXPECT_EQ(LightenColor(QColor(100, 100, 100), -500), QColor(0, 0, 0)); // kept in range
}

// Light grounds such as green and white get black text, while darker ones such as blue and red get
// white.
TEST(Colors, ContrastTextColor)
{
    EXPECT_EQ(ContrastTextColor(QColor(0, 255, 0)), QColor(0, 0, 0));
    EXPECT_EQ(ContrastTextColor(QColor(0, 0, 255)), QColor(255, 255, 255));
    EXPECT_EQ(ContrastTextColor(QColor(255, 255, 255)), QColor(0, 0, 0));
    EXPECT_EQ(ContrastTextColor(QColor(255, 0, 0)), QColor(255, 255, 255));
}

// Red sits in the lowest byte, then green, then blue, so 0x0000FF is pure red and pure blue packs
// to 0xFF0000.
TEST(Colors, PackedFormHasRedInTheLowestByte)
{
    EXPECT_EQ(PackRGB(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(GetRed(0x563412u), 0x12);
    EXPECT_EQ(GetGreen(0x563412u), 0x34);
    EXPECT_EQ(GetBlue(0x563412u), 0x56);
    EXPECT_EQ(PackedToColor(0x0000FFu), QColor(255, 0, 0));
    EXPECT_EQ(ColorToPacked(QColor(0, 0, 255)), 0xFF0000u);
}

// Text keeps its colour where it reads on its ground (4.5:1, large text
// 3:1) and becomes black or white where it does not: on any ground one of
// the two reads at 4.5:1 or more.
TEST(Colors, ReadableTextColourKeepsReadableColoursElseBlackOrWhite)
{
    // The ratio does not depend on argument order: white against the light blue gives 2.45 either
    // way, and black on white gives the maximum of 21.
    EXPECT_NEAR(ContrastRatio(QColor(0, 0, 0), QColor(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(255, 255, 255), QColor(0x09, 0xAF, 0xFF)), 2.45, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0x09, 0xAF, 0xFF), QColor(255, 255, 255)), 2.45, 0.01);

    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor red(255, 0, 0);
    struct Case {
        QColor text, ground;
        double minimum;
        QColor expected;
    };
    // The trailing comment of each case gives the ratio of the text on its ground. For example,
    // white on 0080C0 reaches 4.33, which fails the normal minimum and turns black, yet passes the
    // large-text minimum of 3 and stays white.
    const Case cases[] = {
        {white, QColor(0x09, 0xAF, 0xFF), MinimumTextContrast, black}, // 2.45:1
        {white, QColor(0x00, 0x80, 0xC0), MinimumTextContrast, black}, // 4.33:1
        {white, QColor(0x00, 0x80, 0xC0), MinimumLargeTextContrast, white},
        {red, QColor(0x30, 0x8C, 0xC6), MinimumTextContrast, black}, // 1.08:1
        {red, QColor(0x14, 0x28, 0x4B), MinimumTextContrast, white}, // 3.66:1
        {red, QColor(0x14, 0x28, 0x4B), MinimumLargeTextContrast, red},
        {red, white, MinimumTextContrast, black}, // 4.00:1
        {red, black, MinimumTextContrast, red},   // 5.25:1
        {QColor(0, 0, 128), QColor(255, 255, 224), MinimumTextContrast, QColor(0, 0, 128)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadableTextColour(c.text, c.ground, c.minimum), c.expected)
            << c.text.name().toStdString() << " on " << c.ground.name().toStdString();

    // Six steps per channel (0, 51, ..., 255) give 216 grounds; on each of them four text colours,
    // checked with the default minimum, must reach 4.5:1, which checks that black or white is
    // always found to read.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51) {
                const QColor ground(r, g, b);
                for (const QColor& text : {red, white, black, QColor(192, 192, 192)})
                    EXPECT_GE(ContrastRatio(ReadableTextColour(text, ground), ground),
                              MinimumTextContrast)
                        << text.name().toStdString() << " on " << ground.name().toStdString();
            }
}

// A palette's selection reads at 4.5:1 or more in the active and the
// inactive colour group: white on the Fusion blue (3.69:1) becomes white on
// the darker selection blue (5.09:1); a pair that reads stays, and so does
// the disabled group.
TEST(Colors, WithReadableSelectionMakesTheSelectedTextRead)
{
    const QColor lFusionBlue(0x30, 0x8C, 0xC6);
    const QColor lNavy(0x14, 0x28, 0x4B);
    const QColor lWhite(255, 255, 255);
    const QColor lYellow(255, 255, 0);
    EXPECT_NEAR(ContrastRatio(lWhite, lFusionBlue), 3.69, 0.01);
    EXPECT_NEAR(ContrastRatio(lWhite, ReadableSelectionColour()), 5.09, 0.01);
    // The replacement selection colour keeps the Fusion blue's hue, and white on it reaches
    // 5.09:1.
    EXPECT_EQ(ReadableSelectionColour().hslHue(), lFusionBlue.hslHue());
    struct Case {
        const char* Name;
        QColor Ground, Text, ExpectedGround, ExpectedText;
    };
    const Case lCases[] = {
        {"Fusion", lFusionBlue, lWhite, ReadableSelectionColour(), lWhite},
        {"yellow on navy", lNavy, lYellow, lNavy, lYellow},
        {"white on light grey", QColor(0xC0, 0xC0, 0xC0), lWhite, ReadableSelectionColour(),
         lWhite},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        // The light grey case shows that it is the ground, not the white text, that is replaced
        // when a pair fails.
        QPalette lPalette;
        lPalette.setColor(QPalette::Highlight, c.Ground);
        lPalette.setColor(QPalette::HighlightedText, c.Text);
        // The disabled highlight is set to grey beforehand so that the last check can show that
        // this group is left as it was.
        lPalette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
        const QPalette lResult = WithReadableSelection(lPalette);
        for (const QPalette::ColorGroup lGroup : {QPalette::Active, QPalette::Inactive}) {
            EXPECT_EQ(lResult.color(lGroup, QPalette::Highlight), c.ExpectedGround);
            EXPECT_EQ(lResult.color(lGroup, QPalette::HighlightedText), c.ExpectedText);
            EXPECT_GE(ContrastRatio(c.ExpectedText, c.ExpectedGround), MinimumTextContrast);
        }
        EXPECT_EQ(lResult.color(QPalette::Disabled, QPalette::Highlight), QColor(0x91, 0x91, 0x91));
    }
}
