#include "calculation/formula_tool/text_widths.h"

#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

// A width looked up again is the measured one, also after the widget's font
// changed (the widths of the old font are not used for the new one).
TEST(TextWidths, RemembersWidthsPerFont)
{
    QWidget lWidget;
    TextWidths lWidths;
    const QString lName = QStringLiteral("Gleitsicht Start 1.74 Kanal 18 mm");
    const int lFirst = lWidths.Width(lWidget, lName);
    EXPECT_EQ(lFirst, lWidget.fontMetrics().horizontalAdvance(lName));
    EXPECT_EQ(lWidths.Width(lWidget, lName), lFirst);

    QFont lLarger = lWidget.font();
    lLarger.setPointSizeF(lLarger.pointSizeF() * 2);
    lWidget.setFont(lLarger);
    const int lSecond = lWidths.Width(lWidget, lName);
    EXPECT_EQ(lSecond, lWidget.fontMetrics().horizontalAdvance(lName));
    EXPECT_GT(lSecond, lFirst);
}
