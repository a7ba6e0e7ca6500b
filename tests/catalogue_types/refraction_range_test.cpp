/*
 * Checks TVynxRefractionRange, which holds sphere (meridian) limits, cylinder limits, cylinder
 * part limits in percent and add or degression limits, together with the free transposition
 * helpers. Setters clamp to fixed bounds, and a preset flag decides whether the add/deg limits
 * come from stored values or from preset ones; SetData reads that flag as it stood before the
 * call. In-range checks transpose a plus cylinder to minus form and let the cylinder part shift
 * the sphere limit. MakeRange builds add-type ranges with every other argument zero.
 */
#include "catalogue_types/refraction_range.h"

#include "base/exceptions.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

TVynxRefractionRange MakeRange(double aMerFrom, double aMerTo, double aCylFrom, double aCylTo,
                               int aPartFrom, int aPartTo)
{
    return TVynxRefractionRange::Create(aMerFrom, aMerTo, aCylFrom, aCylTo, aPartFrom, aPartTo,
                                        adAdd, 0, 0, false, 0, 0);
}

TEST(RefractionRange, SettersClampToTheirBounds)
{
    TVynxRefractionRange r;
    r.SetCylinderFrom(-45);
    r.SetCylinderTo(31);
    r.SetCylinderPartTo(150);
    r.SetCylinderPartFrom(-5);
    r.SetMaxMeridianFrom(120);
    r.SetMaxMeridianTo(-100);
    r.SetAddDegFrom(-1);
    r.SetAddDegTo(40);
    r.SetRefractionRangeAddDegVorgabeTo(99);
    // Bounds seen here: cylinder -30..30, part 0..100, meridian -99..99, add/deg and its preset
    // 0..30.
    EXPECT_EQ(r.CylinderFrom(), -30);
    EXPECT_EQ(r.CylinderTo(), 30);
    EXPECT_EQ(r.CylinderPartTo(), 100);
    EXPECT_EQ(r.CylinderPartFrom(), 0);
    EXPECT_EQ(r.MaxMeridianFrom(), 99);
    EXPECT_EQ(r.MaxMeridianTo(), -99);
    EXPECT_EQ(r.GetAddDegFrom(), 0);
    EXPECT_EQ(r.GetAddDegTo(), 30);
    EXPECT_EQ(r.RefractionRangeAddDegVorgabeTo(), 30);
}

TEST(RefractionRange, PresetFlagReplacesAndFreezesAddDegLimits)
{
    TVynxRefractionRange r;
    // Clear switches the preset flag on, with preset limits of zero.
    r.Clear();
    r.SetAddDegFrom(2);
    EXPECT_EQ(r.StoredAddDegFrom(), 0);  // setter ignored under the preset flag
    EXPECT_EQ(r.GetAddDegFrom(), 0);     // the preset limit
    r.SetDataAddVorgabe(true, 3, 1);     // preset limits ordered
    EXPECT_EQ(r.GetAddDegFrom(), 1);
    EXPECT_EQ(r.GetAddDegTo(), 3);
    // With the flag off, the setter works again and the stored limit is read back.
    r.SetRefractionRangeAddDegVorgabeVerwenden(false);
    r.SetAddDegTo(2.5);
    EXPECT_EQ(r.GetAddDegTo(), 2.5);
}

TEST(RefractionRange, SetDataOrdersPairsAndUsesThePresetFlagHeldBefore)
{
    TVynxRefractionRange r;  // preset flag off: add/deg limits are taken
    // Each pair is stored lowest first: meridian 6/-10 becomes -10..6, cylinder 0/-4 becomes
    // -4..0, part 100/0 becomes 0..100, add/deg 3.5/0.75 becomes 0.75..3.5; the tenth argument is
    // the new preset flag.
    r.SetData(6, -10, 0, -4, 100, 0, adDeg, 3.5, 0.75, true, 0, 0);
    EXPECT_EQ(r.MaxMeridianFrom(), -10);
    EXPECT_EQ(r.MaxMeridianTo(), 6);
    EXPECT_EQ(r.CylinderFrom(), -4);
    EXPECT_EQ(r.CylinderPartFrom(), 0);
    EXPECT_EQ(r.CylinderPartTo(), 100);
    EXPECT_EQ(r.StoredAddDegFrom(), 0.75);
    EXPECT_EQ(r.StoredAddDegTo(), 3.5);
    EXPECT_EQ(r.GetAddDegTo(), 0);  // the new preset flag is in force now

    r.SetData(1, 2, 0, 0, 0, 0, adAdd, 1, 2, false, 0, 0);  // flag still set: limits kept
    EXPECT_EQ(r.StoredAddDegFrom(), 0.75);
    EXPECT_EQ(r.GetAddDegFrom(), 0.75);
}

TEST(RefractionRange, InRangeWithTransposition)
{
    const TVynxRefractionRange r = MakeRange(-6, 2, -4, 0, 0, 0);
    // Cylinder +1 is outside -4..0, -1 inside: tested as sphere -1, cylinder -1.
    EXPECT_TRUE(r.InRange(-2.0, +1.0));
    EXPECT_FALSE(MakeRange(-6, -1.5, -4, 0, 0, 0).InRange(-2.0, +1.0));  // -1 is above -1.5
    EXPECT_TRUE(r.InRange(-6, -4));   // limits inclusive
    // -6.25 is below the meridian bottom, -4.25 below the cylinder bottom, and cylinder +4.25
    // transposes to -4.25, still below -4.
    EXPECT_FALSE(r.InRange(-6.25, 0));
    EXPECT_FALSE(r.InRange(0, -4.25));
    EXPECT_FALSE(r.InRange(0, 4.25));
    // Class form accepts limits in either order.
    EXPECT_TRUE(TVynxRefractionRange::InRange(-2, -1, 2, -6, 0, -4, 0, 0));
    // The part moves the sphere limit: meridian 2 with 100 % of cylinder -2 allows sphere 4.
    EXPECT_TRUE(TVynxRefractionRange::InRange(4, -2, -6, 2, -4, 0, 100, 100));
    // Without a part the same point fails, since sphere 4 is above meridian 2.
    EXPECT_FALSE(TVynxRefractionRange::InRange(4, -2, -6, 2, -4, 0, 0, 0));
}

TEST(RefractionRange, AdditionAndDegressionTests)
{
    TVynxRefractionRange add = TVynxRefractionRange::Create(-6, 6, -4, 0, 0, 0, adAdd, 0.75, 3.5,
                                                            false, 0, 0);
    // Add limits 0.75..3.5 include 0.75; 3.75 is above.
    EXPECT_TRUE(add.InRangeAdd(1, 0, 0.75));
    EXPECT_FALSE(add.InRangeAdd(1, 0, 3.75));
    EXPECT_TRUE(add.InRange(1, 0, 2, adAdd));
    // Asking for degression on an add range throws, both directly and through the general InRange
    // with adDeg; the reverse holds for a degression range.
    EXPECT_THROW(add.InRangeDeg(1, 0, 1), EkvException);
    EXPECT_THROW(add.InRange(1, 0, 1, adDeg), EkvException);

    TVynxRefractionRange deg = TVynxRefractionRange::Create(0, 0.5, 0, 0, 0, 0, adDeg, 0.5, 1,
                                                            false, 0, 0);
    EXPECT_THROW(deg.InRangeAdd(1, 0, 0.5), EkvException);
    // Near sphere 1.0 with degression 0.5 tests sphere 0.5.
    EXPECT_TRUE(deg.InRangeDeg(1.0, 0, 0.5));
    // 1.5 minus 0.5 is 1.0, above the meridian top 0.5.
    EXPECT_FALSE(deg.InRangeDeg(1.5, 0, 0.5));
    // An unknown usage value throws.
    EXPECT_THROW(deg.InRange(1, 0, 0.5, static_cast<TVynXAddDegEnum>(5)), EkvException);
}

TEST(RefractionRange, OverlapTests)
{
    // Rectangle sph 1..3, cyl -1..0 against meridian -6..0, cylinder -4..0, parts 100.
    EXPECT_TRUE(TVynxRefractionRange::RangeInRange(1, 3, -1, 0, -6, 0, -4, 0, 100, 100));
    // Without a part, the rectangle's sphere 1..3 cannot reach meridian 0.
    EXPECT_FALSE(TVynxRefractionRange::RangeInRange(1, 3, -1, 0, -6, 0, -4, 0, 0, 0));
    EXPECT_FALSE(TVynxRefractionRange::RangeInRange(-1, 0, 1, 2, -6, 0, -4, 0, 0, 0));
    EXPECT_TRUE(TVynxRefractionRange::RangeInCylRange(0, -1, -1, -4));  // touching ends
}

TEST(RefractionRange, FitRangeToValueRectIsTheInverseOfTheExtremeMeridians)
{
    TVynxRefractionRange r;
    // The fit also turns the preset flag on; the stored meridian top 2 lies below the sphere top 4
    // by the size of the cylinder bottom -2, and the _UsingCylRange getters give back the
    // rectangle's sphere limits.
    r.FitRangeToValueRect(-8, 4, -2, 0, 50, 100);
    EXPECT_TRUE(r.RefractionRangeAddDegVorgabeVerwenden());
    EXPECT_DOUBLE_EQ(r.MaxMeridianFrom(), -8);
    EXPECT_DOUBLE_EQ(r.MaxMeridianTo(), 2);
    EXPECT_DOUBLE_EQ(r.MaxMeridianFrom_UsingCylRange(), -8);
    EXPECT_DOUBLE_EQ(r.MaxMeridianTo_UsingCylRange(), 4);
}

TEST(RefractionRange, AssignKeepAddDegKeepsOwnAddDegSettings)
{
    TVynxRefractionRange own = TVynxRefractionRange::Create(0, 1, 0, 0, 0, 0, adDeg, 1, 2, false,
                                                            0, 0);
    const TVynxRefractionRange other = TVynxRefractionRange::Create(-5, 5, -2, 0, 10, 20, adAdd,
                                                                    0.5, 3, false, 0, 0);
    // Meridian, cylinder and part values come from other, while usage adDeg and the add/deg limits
    // 1..2 stay as before.
    own.AssignKeepAddDeg(other);
    EXPECT_EQ(own.MaxMeridianFrom(), -5);
    EXPECT_EQ(own.CylinderPartTo(), 20);
    EXPECT_EQ(own.AddDegUsage(), adDeg);
    EXPECT_EQ(own.GetAddDegFrom(), 1);
    EXPECT_EQ(own.GetAddDegTo(), 2);
}

TEST(RefractionRange, UniqueId)
{
    TVynxRefractionRange r;
    r.Clear();
    // Eight fields joined by X: meridian, cylinder, part and add/deg pairs; meridian, cylinder and
    // add/deg in thousandths, so -10 gives -10000 and 0.75 gives 750, the parts as they are.
    EXPECT_EQ(r.UniqueId(), QString("0X0X0X0X0X0X0X0"));
    r = TVynxRefractionRange::Create(-10, 6, -4, 0, 0, 100, adDeg, 0.75, 3.5, false, 0, 0);
    EXPECT_EQ(r.UniqueId(), QString("-10000X6000X-4000X0X0X100X750X3500"));
    // Half thousandths go to the even neighbour.
    r.SetMaxMeridianFrom(-0.0005);
    r.SetMaxMeridianTo(0.0015);
    // -0.5 thousandths rounds to 0 and 1.5 to 2, both even.
    EXPECT_TRUE(r.UniqueId().startsWith(QString("0X2X")));
}

TEST(Transposition, SignRulesAndAxis)
{
    double sph = -2, cyl = 1, axis = 100;
    vynxTransposeToPlusCylinder(sph, cyl, axis);  // already plus: unchanged
    EXPECT_EQ(sph, -2);
    EXPECT_EQ(cyl, 1);
    // To minus form: sphere -2 + 1 = -1, cylinder negated to -1, axis 100 turned by 90 to 10.
    vynxTransposeToMinusCylinder(sph, cyl, axis);
    EXPECT_EQ(sph, -1);
    EXPECT_EQ(cyl, -1);
    EXPECT_EQ(axis, 10);
    // vynxTransposeCylinder flips either way, here back to plus: sphere -1 + -1 = -2, cylinder 1,
    // axis 10 + 90 = 100.
    vynxTransposeCylinder(sph, cyl, axis);
    EXPECT_EQ(sph, -2);
    EXPECT_EQ(cyl, 1);
    EXPECT_EQ(axis, 100);
    // A cylinder of 1E-13 counts as none, so nothing changes; this form takes no axis.
    double s = 3, c = 1E-13;
    vynxTransposeCylinder(s, c);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(c, 1E-13);
}

} // namespace
