/*
 * Tests the sparse two-key array TkvArray, where an unset pair reads as the value type's zero, and
 * the TkvArrayProc and TkvArrayProcs helpers. Adding, summing and dividing work for integer and
 * floating value types and raise EkvException for a pointer type.
 */
#include "base/sparse_array.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Used only as a non-arithmetic value type, stored by pointer.
struct DrawItem {
    int id = 0;
};

} // namespace

TEST(SparseArray, UnsetPairsAreZeroAndSumsAdd)
{
    TkvArray<int, int, int> cells;
    EXPECT_EQ(cells.GetValue(5, -3), 0);
    EXPECT_EQ(cells.CalcSum({1, 2, 3}, {4, 5}), 0);
    EXPECT_EQ(cells.CalcSum({}, {}), 0);

    // AddValueToArray adds to any existing value, so 2 then 3 gives 5.
    cells.AddValueToArray(1, 2, 2);
    cells.AddValueToArray(1, 2, 3);
    EXPECT_EQ(cells.GetValue(1, 2), 5);
    EXPECT_EQ(cells.GetValue(2, 1), 0); // keys are ordered pairs
    cells.SetValue(2, 1, 10);
    cells.SetValue(3, 3, 100); // outside the cross product below
    // CalcSum adds every pair of the cross product: (1,2)=5 plus (2,1)=10, with (1,1) and (2,2)
    // unset, gives 15.
    EXPECT_EQ(cells.CalcSum({1, 2}, {1, 2}), 15);
    cells.Clear();
    EXPECT_EQ(cells.GetValue(1, 2), 0);

    // With a 64-bit value type, adding 1 to the 32-bit maximum does not wrap.
    TkvArray<int, int, qint64> big;
    big.AddValueToArray(0, 0, std::numeric_limits<qint32>::max());
    big.AddValueToArray(0, 0, 1);
    EXPECT_EQ(big.GetValue(0, 0), qint64(std::numeric_limits<qint32>::max()) + 1);
}

TEST(SparseArray, Division)
{
    // For integer values the divisor is rounded before the quotient is truncated, so 7/2 gives 3
    // and 7/4 gives 1. A divisor that rounds to zero raises, and so does the minimum divided by
    // -1.
    TkvArray<int, int, int> ints;
    EXPECT_EQ(ints.DivValues(7, 2.5), 3); // 2.5 rounds to 2
    EXPECT_EQ(ints.DivValues(7, 3.5), 1); // 3.5 rounds to 4
    EXPECT_EQ(ints.DivValues(-7, 2), -3); // truncating
    EXPECT_EQ(ints.DivValues(7, 1e30), 0);
    EXPECT_THROW(ints.DivValues(7, 0), EkvDivisionByZero);
    EXPECT_THROW(ints.DivValues(7, 0.4), EkvDivisionByZero); // rounds to 0
    EXPECT_THROW(ints.DivValues(std::numeric_limits<int>::min(), -1), EkvIntegerOverflow);

    TkvArray<int, int, qint64> longs;
    EXPECT_EQ(longs.DivValues(qint64(1) << 40, 4), qint64(1) << 38);
    EXPECT_THROW(longs.DivValues(std::numeric_limits<qint64>::min(), -1.0), EkvIntegerOverflow);

    // Double values are divided by the unrounded divisor.
    TkvArray<int, int, double> doubles;
    EXPECT_DOUBLE_EQ(doubles.DivValues(7.0, 2.5), 2.8);
    EXPECT_DOUBLE_EQ(doubles.DivValues(7.0, 2), 3.5);
    EXPECT_THROW(doubles.DivValues(1.0, 0.0), EkvDivisionByZero);
    EXPECT_THROW(doubles.DivValues(1.0, 0), EkvDivisionByZero);
}

TEST(SparseArray, ValueTypeWithoutArithmeticRaises)
{
    // A pointer can be stored and read back, but reading an unset pair raises because the type has
    // no zero.
    TkvArray<int, int, DrawItem*> items;
    DrawItem item;
    items.SetValue(1, 1, &item);
    EXPECT_EQ(items.GetValue(1, 1), &item);
    try {
        items.GetValue(0, 0);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), "TkvArrayBase<TDataValue>.ZeroValue - Unsupported type");
    }
    EXPECT_THROW(items.AddValueToArray(1, 1, &item), EkvException);
    EXPECT_THROW(items.DivValues(&item, 2), EkvException);
    EXPECT_THROW(items.DivValues(&item, 2.0), EkvException);
}

TEST(ArrayProc, SortingAndJoining)
{
    // Sort ignores case, so the test only requires the first two entries to be "A" and "a" in
    // either order.
    QStringList texts{"b", "A", "a", "B_", "_"};
    TkvArrayProc::Sort(texts);
    EXPECT_EQ(texts.mid(2), QStringList({"b", "B_", "_"})); // "_" sorts after the letters
    EXPECT_EQ(texts.first(2).join("").toLower(), "aa");

    QList<double> values{3.0, -1.5, 2.0, 1e-13, 0.0};
    TkvArrayProc::SortDouble(values);
    EXPECT_EQ(values.first(), -1.5);
    EXPECT_EQ(values.last(), 3.0);

    QStringList out{"stale"};
    // Both conversions replace the previous contents of the output, and an empty part still gets
    // its separator.
    TkvArrayProc::DoubleArrayToStringArray({1.5, -2.0, 0.1}, out);
    EXPECT_EQ(out, QStringList({"1.5", "-2", "0.1"}));

    QString joined = "x";
    TkvArrayProc::JoinStringArray({}, ";", joined);
    EXPECT_EQ(joined, "");
    TkvArrayProc::JoinStringArray({"a"}, ";", joined);
    EXPECT_EQ(joined, "a");
    TkvArrayProc::JoinStringArray({"a", "", "b"}, ";", joined);
    EXPECT_EQ(joined, "a;;b");
}

TEST(ArrayProc, SameValues)
{
    // SameValues needs at least two values and raises on one or none.
    EXPECT_TRUE(TkvArrayProcs::SameValues({4, 4, 4}));
    EXPECT_FALSE(TkvArrayProcs::SameValues({4, 5}));
    try {
        TkvArrayProcs::SameValues({4});
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), "TkvArrayProcs.SameValues -> need more values. ValueCount:1");
    }
    EXPECT_THROW(TkvArrayProcs::SameValues({}), EkvException);
}
