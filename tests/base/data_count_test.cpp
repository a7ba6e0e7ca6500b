/*
 * Checks the two counters: TkvStringCount with case-sensitive text keys, and TkvIntegerCount with
 * int keys listed in numeric order.
 */
#include "base/data_count.h"

#include <gtest/gtest.h>

TEST(DataCount, CountsTextsExactly)
{
    TkvStringCount counter;
    counter.LoadFromArray({"a", "b", "a"});
    EXPECT_EQ(counter.Count("a"), 2);
    EXPECT_EQ(counter.Count("b"), 1);
    EXPECT_EQ(counter.KeyCount(), 2);
    EXPECT_TRUE(counter.Exists("a"));
    EXPECT_FALSE(counter.Exists("A"));
    EXPECT_EQ(counter.Count("missing"), 0);

    // A count that falls to zero makes Exists false but keeps the key, and decrementing an absent
    // key stores -1.
    counter.DecCount("b");
    EXPECT_EQ(counter.Count("b"), 0);
    EXPECT_FALSE(counter.Exists("b"));
    EXPECT_EQ(counter.KeyCount(), 2); // a zero count stays stored
    counter.DecCount("c");
    EXPECT_EQ(counter.Count("c"), -1);
    // The range is inclusive, so it covers b (0) and c (-1).
    EXPECT_EQ(counter.KeyToArrayWhereCountInRange(-1, 0).size(), 2);

    TStringList lines;
    counter.KeyAndCountToStrings(lines, "=");
    EXPECT_EQ(lines.ToQStringList(), QStringList({"a=2", "b=0", "c=-1"}));
    counter.Remove("c");
    TStringList keys(QStringList{"stale"});
    counter.KeyToList(keys);
    keys.Sort();
    EXPECT_EQ(keys.ToQStringList(), QStringList({"a", "b"}));

    // LoadFromArray drops all earlier keys.
    counter.LoadFromArray({"z"}); // loading starts afresh
    EXPECT_EQ(counter.KeyCount(), 1);
}

TEST(DataCount, IntegerKeysSortNumerically)
{
    TkvIntegerCount counter;
    for (int key : {10, -3, 2, 10})
        counter.IncCount(key);
    // The second argument adds 5 at once, so key 2 reaches 6.
    counter.IncCount(2, 5);
    EXPECT_EQ(counter.KeyToArraySorted(), QList<int>({-3, 2, 10}));
    EXPECT_EQ(counter.LowNr(), -3);
    EXPECT_EQ(counter.HighNr(), 10);
    TStringList lines;
    counter.KeyAndCountToStrings(lines, ";");
    EXPECT_EQ(lines.ToQStringList(), QStringList({"-3;1", "2;6", "10;2"}));

    counter.Clear();
    // LowNr and HighNr throw on an empty counter; both go through one loop via member pointers.
    for (auto routine : {&TkvIntegerCount::LowNr, &TkvIntegerCount::HighNr}) {
        try {
            (counter.*routine)();
            FAIL();
        } catch (const EkvException& e) {
            EXPECT_TRUE(e.Message().contains("0 Elemente"));
        }
    }
}
