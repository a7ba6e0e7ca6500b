// RM2 format versions.
#include "catalogue_types/rm2/rm2_version.h"

#include "base/exceptions.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Each version maps to its text and an int code and back again. The codes shown follow major×10000
// + minor×100 + patch: for 6.10.3 that is 60000 + 1000 + 3 = 61003.
TEST(Rm2Version, TextsCodesAndOrder)
{
    struct Case {
        TVyn6Rm2Version Version;
        const char* Text;
        int Code;
    };
    const Case cases[] = {
        {rm2_6_9_6, "6.9.6", 60906},
        {rm2_6_10_1, "6.10.1", 61001},
        {rm2_6_10_2, "6.10.2", 61002},
        {rm2_6_10_3, "6.10.3", 61003},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vyn6Rm2VersionStr(c.Version), c.Text);
        EXPECT_EQ(Rm2VersionInt(c.Version), c.Code);
        EXPECT_EQ(Rm2VersionFromInt(c.Code), c.Version);
        EXPECT_EQ(vyn6Rm2VersionAsIntString(c.Version), QString::number(c.Code));
        EXPECT_EQ(vyn6Rm2VersionFromIntString(QString::number(c.Code)), c.Version);
    }
    // Unknown codes fall back to the newest version, 6.10.3, including 0 and the code just below
    // the oldest. A dotted text is not accepted as an int string either, and it also yields
    // 6.10.3.
    EXPECT_EQ(Rm2VersionFromInt(60905), rm2_6_10_3);
    EXPECT_EQ(Rm2VersionFromInt(0), rm2_6_10_3);
    EXPECT_EQ(vyn6Rm2VersionFromIntString("6.9.6"), rm2_6_10_3);
    // `vyn6Rm2VersionAtLeast(a, b)` holds when `a` is the same as or later than `b`.
    EXPECT_FALSE(vyn6Rm2VersionAtLeast(rm2_6_9_6, rm2_6_10_1));
    EXPECT_TRUE(vyn6Rm2VersionAtLeast(rm2_6_10_1, rm2_6_10_1));
    EXPECT_TRUE(vyn6Rm2VersionAtLeast(rm2_6_10_3, rm2_6_9_6));

    // Out-of-range enum values raise `Exception` from both the text and the int conversions. The
    // message names the function and the argument.
    EXPECT_THROW(Vyn6Rm2VersionStr(TVyn6Rm2Version(7)), Exception);
    try {
        Rm2VersionInt(TVyn6Rm2Version(9));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Rm2VersionInt -> aVyn6Rm2Version ung\u00FCltig"));
    }
}

TEST(Rm2Version, FileVersionNumberAndHardCoat)
{
    // Parts are packed as major×1000000 + minor×1000 + patch, so 6.10.3 gives 6000000 + 10000 + 3
    // = 6010003. A missing patch counts as 0, and non-numeric text gives 0.
    EXPECT_EQ(Rm2FileVersionNumber("6.10.3"), 6010003);
    EXPECT_EQ(Rm2FileVersionNumber("6.8.5"), 6008005);
    EXPECT_EQ(Rm2FileVersionNumber("6.9"), 6009000);
    EXPECT_EQ(Rm2FileVersionNumber("x.y"), 0);
    // Huge parts do not overflow: a newer file stays newer, a negative one older.
    EXPECT_EQ(Rm2FileVersionNumber("3000.0.0"), std::numeric_limits<int>::max());
    // An oversized middle part also saturates: 99999999 × 1000 does not fit in an int.
    EXPECT_EQ(Rm2FileVersionNumber("6.99999999.0"), std::numeric_limits<int>::max());
    EXPECT_EQ(Rm2FileVersionNumber("-3000.0.0"), std::numeric_limits<int>::min());

    // The hard-coat index depends on the version. Super-hard is index 1 at 6.10.1 but 2 at 6.10.2,
    // and none is 0.
    EXPECT_EQ(vyn6HartschichtRm2Index(hasSuperHart, rm2_6_10_1), 1);
    EXPECT_EQ(vyn6HartschichtRm2Index(hasSuperHart, rm2_6_10_2), 2);
    EXPECT_EQ(vyn6HartschichtRm2Index(hasHart, rm2_6_9_6), 1);
    EXPECT_EQ(vyn6HartschichtRm2Index(hasNein, rm2_6_10_3), 0);
}

} // namespace
