/*
 * Tests string pair lists: by default Sort puts texts in descending order, changing the direction
 * re-sorts at once, values move with their texts, and indexed access is range-checked. Keys
 * collects the texts in list order for comparison.
 */
#include "base/pair_list.h"

#include <gtest/gtest.h>

namespace {

QStringList Keys(const TkvStringIntegerPairList& aList)
{
    QStringList keys;
    for (int i = 0; i < aList.Count(); ++i)
        keys << aList.StringItem(i);
    return keys;
}

} // namespace

TEST(PairList, SortsDescendingFirstAndResortsOnDirectionChange)
{
    TkvStringIntegerPairList list;
    list.AddPair("b", 2);
    list.AddPair("A", 1);
    list.AddPair("c", 3);
    // Adding pairs does not sort.
    EXPECT_EQ(Keys(list), QStringList({"b", "A", "c"})); // insertion order until sorted
    list.Sort();
    EXPECT_EQ(Keys(list), QStringList({"c", "b", "A"}));
    // Switching to ascending sorts right away, without another Sort call.
    list.SetSortdirectionAscending(true);
    EXPECT_EQ(Keys(list), QStringList({"A", "b", "c"}));
    EXPECT_EQ(list.ValueItem(0), 1); // values travel with their texts
    EXPECT_EQ(list.ValueItem(2), 3);
    // Setting the same direction again does not sort, and new pairs are still appended at the end,
    // so "a0" lands at index 3.
    list.SetSortdirectionAscending(true); // no change, no sort
    list.AddPair("a0", 9);
    EXPECT_EQ(list.StringItem(3), "a0");
}

TEST(PairList, ItemsReadWriteAndRangeChecks)
{
    TkvStringValuePairList<double> list;
    list.AddPair("x", 1.5);
    list.SetValueItem(0, 2.5);
    list.SetStringItem(0, "y");
    EXPECT_EQ(list.StringItem(0), "y");
    EXPECT_EQ(list.ValueItem(0), 2.5);
    // Count itself is out of range, and both getters and setters raise.
    EXPECT_THROW(list.ValueItem(list.Count()), EArgumentOutOfRangeException);
    EXPECT_THROW(list.StringItem(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(list.SetValueItem(1, 0), EArgumentOutOfRangeException);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
