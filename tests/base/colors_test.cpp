#include "base/colors.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(ShadeColor(QColor(10, 20, 30), -1000), QColor(0, 0, 0));
    EXPECT_EQ(LightenColor(QColor(100, 100, 100), -500), QColor(0, 0, 0)); // kept in range
}

TEST(Colors, ContrastTextColor)
{
    EXPECT_EQ(ContrastTextColor(QColor(0, 255, 0)), QColor(0, 0, 0));
    EXPECT_EQ(ContrastTextColor(QColor(0, 0, 255)), QColor(255, 255, 255));
    EXPECT_EQ(ContrastTextColor(QColor(255, 255, 255)), QColor(0, 0, 0));
    EXPECT_EQ(ContrastTextColor(QColor(255, 0, 0)), QColor(255, 255, 255));
}

TEST(Colors, PackedFormHasRedInTheLowestByte)
{
    EXPECT_EQ(PackRGB(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(GetRed(0x563412u), 0x12);
    EXPECT_EQ(GetGreen(0x563412u), 0x34);
    EXPECT_EQ(GetBlue(0x563412u), 0x56);
    EXPECT_EQ(PackedToColor(0x0000FFu), QColor(255, 0, 0));
    EXPECT_EQ(ColorToPacked(QColor(0, 0, 255)), 0xFF0000u);
}
