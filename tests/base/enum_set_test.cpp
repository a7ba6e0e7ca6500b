// The one set template: members by ordinal, out-of-range values ignored, the
// bit mask of stored sets, sets wider than one word.
#include "base/enum_set.h"

#include <gtest/gtest.h>

namespace {

enum Side { sLeft, sTop, sRight, sBottom };

TEST(EnumSet, MembersOperationsAndBitMask)
{
    using Sides = EnumSet<Side, 4>;
    constexpr Sides horizontal{sLeft, sRight};
    static_assert(horizontal.Contains(sLeft) && !horizontal.Contains(sTop));
    static_assert(sizeof(Sides::BitMask) == 1);

    Sides s = horizontal;
    s.Include(static_cast<Side>(7));  // no such member: ignored
    s.Include(static_cast<Side>(-1));
    EXPECT_EQ(s, horizontal);
    EXPECT_EQ(s.Size(), 2u);
    EXPECT_EQ(s.Bits(), 0b0101);
    EXPECT_EQ(Sides::FromBits(0xFF), (Sides{sLeft, sTop, sRight, sBottom})); // bits beyond are dropped
    EXPECT_EQ(s | Sides{sTop}, Sides::FromBits(0b0111));
    EXPECT_EQ(s & (Sides{sTop, sLeft}), Sides{sLeft});
    EXPECT_EQ(s - Sides{sLeft}, Sides{sRight});
    EXPECT_TRUE(s.Intersects(Sides{sRight, sBottom}));
    EXPECT_FALSE(s.Intersects(Sides{sTop}));
    s.Exclude(sLeft);
    s.Exclude(sRight);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(EnumSet, SetsWiderThanOneWord)
{
    EnumSet<int, 256> codes{0, 63, 64, 200, 255, 256, -3};
    EXPECT_EQ(codes.Size(), 5u);
    EXPECT_TRUE(codes.Contains(64));
    EXPECT_FALSE(codes.Contains(65));
    EXPECT_FALSE(codes.Contains(256));
    codes.Clear();
    EXPECT_TRUE(codes.IsEmpty());
}

} // namespace
