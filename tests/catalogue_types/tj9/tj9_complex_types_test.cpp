// TJ9 complex records: clearing, emptiness, order-ignoring equality and the
// list operations.

#include "catalogue_types/tj9/tj9_complex_types.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

// Only the meridian range and the upper limit of the cylinder part are set. All other fields stay
// at their defaults, so two results differ only in these values.
TB2BCatalogRefraction Refraction(double aMeridianFrom, double aMeridianTo, int aPartTo = 0)
{
    TB2BCatalogRefraction r;
    r.maxMeridian.fromValue.SetValue(aMeridianFrom);
    r.maxMeridian.toValue.SetValue(aMeridianTo);
    r.cylinderPart.toValue.SetValue(aPartTo);
    return r;
}

// Both Use flags are set together with the upper limits they guard.
TB2BCatalogPowerRange PowerRange(double aCylTo, double aPrismTo)
{
    TB2BCatalogPowerRange p;
    p.UseCylinder = true;
    p.cylinder.toValue.SetValue(aCylTo);
    p.UsePrism = true;
    p.prism.toValue.SetValue(aPrismTo);
    return p;
}

// This may throw on an invalid code, since it goes through `SetAsStringArray`.
TB2BCatalogOptionCodes OptionCodes(const QStringList& aCodes)
{
    TB2BCatalogOptionCodes lCodes;
    lCodes.SetAsStringArray(aCodes);
    return lCodes;
}

} // namespace

TEST(Tj9ComplexTypes, CodeListsRefuseDuplicatesAndCompareIgnoringCaseAndOrder)
{
    TB2BCatalogLensCodes lLens;
    // `Add` returns the new index, or -1 when a code equal ignoring case is already present. That
    // is why the count stays at 1.
    EXPECT_EQ(lLens.Add(TB2BCatalogCode(QStringLiteral("AB"))), 0);
    EXPECT_EQ(lLens.Add(TB2BCatalogCode(QStringLiteral("ab"))), -1);
    EXPECT_EQ(lLens.Count(), 1);

    // Equality ignores case and order: {AB, CD} equals {cd, AB}. A different size, or a single
    // differing code, makes the lists unequal.
    EXPECT_TRUE(OptionCodes({"AB", "CD"}) == OptionCodes({"cd", "AB"}));
    EXPECT_FALSE(OptionCodes({"AB"}) == OptionCodes({"AB", "CD"}));
    EXPECT_FALSE(OptionCodes({"AB", "CD"}) == OptionCodes({"AB", "CE"}));

    // SetAsStringArray upper-cases, drops duplicates and stops at the first
    // invalid code, keeping the ones before it.
    TB2BCatalogOptionCodes lCodes;
    EXPECT_THROW(lCodes.SetAsStringArray({"x1", "X1", "y2", "bad-code", "z3"}), EkvException);
    EXPECT_EQ(lCodes.AsStringArray(), QStringList({"X1", "Y2"}));

    TStringList lStrings;
    lStrings.Add(QStringLiteral("old"));
    // The call replaces the list's contents, so "old" is gone and only AB remains.
    EXPECT_TRUE(lLens.LensCodesToStrings(lStrings));
    EXPECT_EQ(lStrings.Count(), 1);
    EXPECT_EQ(lStrings[0], QStringLiteral("AB"));

    // Index 1 is past the single code, and negative indices are refused as well.
    EXPECT_THROW(lLens.GetlensCode(1), EkvArgumentOutOfRangeException);
    EXPECT_THROW(lCodes.GetoptionCode(-1), EkvArgumentOutOfRangeException);
}

TEST(Tj9ComplexTypes, MaterialPropertyIdsCompareInAnyOrder)
{
    TB2BCatalogMaterialPropertyIds a, b, c;
    // Duplicates are dropped when set, so {1, 2, 2} is stored as {1, 2}, and equality ignores
    // order.
    a.SetAsIntegerArray({1, 2, 2});
    b.SetAsIntegerArray({2, 1});
    c.SetAsIntegerArray({1, 3});
    EXPECT_EQ(a.AsIntegerArray(), QList<qint32>({1, 2}));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    // After the duplicate is dropped only two ids remain, so index 2 is out of range.
    EXPECT_THROW(a.GetmaterialPropertyId(2), EkvArgumentOutOfRangeException);
}

TEST(Tj9ComplexTypes, PowerRangeListsCompareAsMultisets)
{
    const auto p1 = PowerRange(-2, 1);
    const auto p2 = PowerRange(-4, 1);
    const auto p3 = PowerRange(-6, 2);
    TB2BCatalogPowerRanges a, b;
    for (const auto& p : {p1, p2, p3})
        a.Add(p);
    for (const auto& p : {p3, p1, p2})
        b.Add(p);
    // The same three ranges in another order are equal.
    EXPECT_TRUE(a == b);

    TB2BCatalogPowerRanges c;
    for (const auto& p : {p3, p1, PowerRange(-4, 1.5)})
        c.Add(p);
    // `PowerRange(-4, 1.5)` matches `p2` in everything but its prism.
    EXPECT_FALSE(a == c);  // one range differs in its prism

    // Repeated members must be matched one to one, in both directions.
    TB2BCatalogPowerRanges ab, aa;
    ab.Add(p1);
    ab.Add(p2);
    aa.Add(p1);
    aa.Add(p1);
    // `ab` holds `p1` and `p2` once each, and `aa` holds `p1` twice. A check that only finds some
    // match for each left-hand item would call `aa == ab` true, so both directions are asserted.
    EXPECT_FALSE(ab == aa);
    EXPECT_FALSE(aa == ab);

    // Use flags play no part in equality.
    auto lNoFlags = p1;
    lNoFlags.UsePrism = false;
    EXPECT_TRUE(lNoFlags == p1);
    // `Add` with no argument appends a default range and returns its index, 3. The new range has
    // its flags off, and index 4 is out of range.
    EXPECT_EQ(a.Add(), 3);
    EXPECT_FALSE(a.GetpowerRange(3).UseCylinder);
    EXPECT_THROW(a.GetpowerRange(4), EkvArgumentOutOfRangeException);
}

TEST(Tj9ComplexTypes, RefractionListsCompareAsMultisetsIgnoringSteps)
{
    const auto r1 = Refraction(-4, 4);
    // `r2` also sets the cylinder part's upper limit to 50.
    const auto r2 = Refraction(-8, 2, 50);
    TB2BCatalogRefractions a, b;
    a.Add(r1);
    a.Add(r2);
    b.Add(r2);
    b.Add(r1);
    // Steps are set only on `b`, yet `a == b` holds, so the list's steps take no part in equality.
    b.steps.SetAddition(rs0500);
    EXPECT_TRUE(a == b);
    // The lookup matches by equality: `r1` sits at index 1 in `b`, and a range not in the list
    // gives -1.
    EXPECT_EQ(b.IndexFromRefraction(r1), 1);
    EXPECT_EQ(b.IndexFromRefraction(Refraction(0, 1)), -1);

    TB2BCatalogRefractions aa;
    aa.Add(r1);
    aa.Add(r1);
    // {r1, r2} and {r1, r1} are unequal in both directions.
    EXPECT_FALSE(a == aa);
    EXPECT_FALSE(aa == a);
    EXPECT_THROW(a.Getrefraction(2), EkvArgumentOutOfRangeException);
}

TEST(Tj9ComplexTypes, PricesAddSetAndCompareAsMultisets)
{
    TB2BCatalogPrices lPrices;
    // `SetPriceValue(5, 12.5)` adds an item for price field 5 and returns its index. The second
    // call finds field 5 and replaces its value, so the count stays 1 and the value is 13.
    EXPECT_EQ(lPrices.SetPriceValue(5, 12.5), 0);
    EXPECT_EQ(lPrices.SetPriceValue(5, 13), 0);
    EXPECT_EQ(lPrices.Count(), 1);
    EXPECT_EQ(lPrices.Getprice(0).Value, 13.0);
    // `Add` takes {value, priceFieldId}. {20, 1} is new and gets index 1, while {13, 5} equals
    // item 0, so `Add` returns 0 without adding.
    EXPECT_EQ(lPrices.Add({20, 1}), 1);
    EXPECT_EQ(lPrices.Add({13, 5}), 0);
    EXPECT_EQ(lPrices.IndexFromPriceFieldId(1), 1);
    EXPECT_EQ(lPrices.IndexFromPriceFieldId(7), -1);

    TB2BCatalogPrices lOther;
    lOther.Add({20, 1});
    lOther.Add({13, 5});
    // `lOther` holds the same two items in the opposite order.
    EXPECT_TRUE(lPrices == lOther);

    // Setprice can make two equal items; {A, B} and {A, A} stay unequal.
    lOther.Setprice(0, {13, 5});
    EXPECT_FALSE(lPrices == lOther);
    EXPECT_FALSE(lOther == lPrices);
    // With two items, index 2 is out of range.
    EXPECT_THROW(lOther.Setprice(2, {}), EkvArgumentOutOfRangeException);
}

TEST(Tj9ComplexTypes, ClearAndEmptiness)
{
    // After `Clear` the steps count as empty while `UseDegression` is true. `SetAddition` makes
    // `UseDegression` false.
    TB2BCatalogRefractionSteps lSteps;
    lSteps.SetDegression(rs0125);
    lSteps.Clear();
    EXPECT_TRUE(lSteps.IsEmpty());
    EXPECT_TRUE(lSteps.UseDegression());
    lSteps.SetAddition(rs0500);
    EXPECT_FALSE(lSteps.IsEmpty());
    EXPECT_FALSE(lSteps.UseDegression());

    TB2BCatalogDiameter lDiameter;
    lDiameter.Clear();
    EXPECT_TRUE(lDiameter.IsEmpty());
    // Setting physical to 0 makes the diameter non-empty, so emptiness follows whether a value was
    // set, not its size. `lCleared` is default-constructed.
    lDiameter.SetPhysical(0);
    EXPECT_FALSE(lDiameter.IsEmpty());
    TB2BCatalogDiameter lCleared;
    EXPECT_TRUE(lDiameter == lCleared);  // IsNull plays no part

    TB2BCatalogOnlineOrder lOrder;
    lOrder.Clear();
    // A cleared order, with `onlineAllowed` false, is not empty. It counts as empty once
    // `onlineAllowed` is true.
    EXPECT_FALSE(lOrder.IsEmpty());
    lOrder.onlineAllowed = true;
    EXPECT_TRUE(lOrder.IsEmpty());

    TB2BCatalogOptionPriceSet lSet;
    lSet.PriceSetName.SetValue(QStringLiteral("Standard"));
    lSet.PriceSetName.SetIsNull(false);
    lSet.AttribPrio = 3;
    lSet.prices.SetPriceValue(1, 2);
    lSet.matching.optionCodes.SetAsStringArray({"A1"});
    // `Clear` empties the name value and its not-null marker, the matching, the prices and the
    // priority.
    lSet.Clear();
    EXPECT_TRUE(lSet.PriceSetName.Value().isEmpty());
    EXPECT_TRUE(lSet.PriceSetName.NotNullMarker().isEmpty());
    EXPECT_TRUE(lSet.matching.IsEmpty());
    EXPECT_TRUE(lSet.prices.IsEmpty());
    EXPECT_EQ(lSet.AttribPrio, 0);

    TB2BCatalogLensRange lRange;
    lRange.stockLens = true;
    lRange.refractions.Add(Refraction(1, 2));
    lRange.diameter.SetPhysical(70);
    // After `Clear` the lens range equals a default-constructed one, with a null diameter and no
    // refractions.
    lRange.Clear();
    EXPECT_TRUE(lRange == TB2BCatalogLensRange());
    EXPECT_TRUE(lRange.diameter.IsNull());
    EXPECT_TRUE(lRange.refractions.IsEmpty());
}

TEST(Tj9ComplexTypes, NumberComparisonsUseTheirTolerance)
{
    // Dioptre ranges and min/max pairs use the same-value tolerance ...
    TB2BCatalogCylinderRange a, b;
    a.toValue.SetValue(2.0);
    b.toValue.SetValue(2.0 + 1e-13);
    // A difference of 1e-13 lies within the tolerance and 1e-9 does not.
    EXPECT_TRUE(a == b);
    b.toValue.SetValue(2.0 + 1e-9);
    EXPECT_FALSE(a == b);

    // ... the max radius of a decentration compares exactly.
    const TB2BCatalogInUpRangeDecentration d1(1, 2, 3, 4, 2.0);
    const TB2BCatalogInUpRangeDecentration d2(1, 2, 3, 4 + 1e-13, 2.0);
    const TB2BCatalogInUpRangeDecentration d3(1, 2, 3, 4, 2.0 + 1e-13);
    // `d2` differs by 1e-13 in a tolerant field and still compares equal. `d3` differs by the same
    // amount in the max radius and does not. `IsEmpty` is exact for the radius as well.
    EXPECT_TRUE(d1 == d2);
    EXPECT_FALSE(d1 == d3);
    EXPECT_TRUE(TB2BCatalogInUpRangeDecentration(0, 0, 0, 0).IsEmpty());
    EXPECT_FALSE(TB2BCatalogInUpRangeDecentration(0, 0, 0, 0, 1e-13).IsEmpty());

    // Dates compare to the millisecond.
    TB2BCatalogDatePeriod p1, p2;
    // Dates are day counts with a fraction, and one millisecond is 1/86400000 of a day. A
    // difference of 0.4 ms compares equal, while 1 ms does not.
    p1.startValue = 45000.5;
    p2.startValue = 45000.5 + 0.4 / 86400000.0;
    EXPECT_TRUE(p1 == p2);
    p2.startValue = 45000.5 + 1.0 / 86400000.0;
    EXPECT_FALSE(p1 == p2);
}

TEST(Tj9ComplexTypes, RecordEqualityIgnoresWhatTheRulesLeaveOut)
{
    TB2BCatalogLensRange a, b;
    a.refractions.Add(Refraction(-4, 4));
    b.refractions.Add(Refraction(-4, 4));
    b.refractions.steps.SetAddition(rs0500);
    // The refraction steps and the stock-lens delivery duration differ here, but equality ignores
    // them. `discountable` counts.
    b.AttribStockLensdeliveryDuration = 10;
    EXPECT_TRUE(a == b);
    b.discountable = true;
    EXPECT_FALSE(a == b);

    TB2BCatalogOptionPriceSet s1, s2;
    s1.PriceSetName.SetValue(QStringLiteral("Standard"));
    s2.PriceSetName.SetValue(QStringLiteral("STANDARD"));
    s2.AttribPrio = 4;
    s2.AttribInternalDescription = QStringLiteral("intern");
    // The name compares ignoring case, and the priority and internal description are ignored. A
    // lens code in the matching does count.
    EXPECT_TRUE(s1 == s2);
    s2.matching.lensCodes.Add(TB2BCatalogCode(QStringLiteral("LX1")));
    EXPECT_FALSE(s1 == s2);

    TB2BCatalogLensMaterialProperty m1, m2;
    m1.opticalIndex = m2.opticalIndex = 1.6;
    m2.material = matPLASTIC;
    // The optical indices are equal, so only the material makes these unequal.
    EXPECT_FALSE(m1 == m2);
}
