/*
 * Checks that Clear on colour and integer bulk-edit values drops the change flag and resets the
 * value to white or zero.
 */
#include "base/bulk_edit_values.h"

#include <gtest/gtest.h>

TEST(BulkEditValues, ClearResetsFlagAndValue)
{
    TkvBulkEditDataColor color{true, QColor(0, 0, 0)};
    color.Clear();
    EXPECT_FALSE(color.DoChange);
    EXPECT_EQ(color.Value, QColor(255, 255, 255));
    TkvBulkEditDataInteger number{true, 7};
    number.Clear();
    EXPECT_FALSE(number.DoChange);
    EXPECT_EQ(number.Value, 0);
}
