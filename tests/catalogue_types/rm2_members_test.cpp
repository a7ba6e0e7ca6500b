// The member table of an RM2 container: names, orders, fallback, sorting.
#include "catalogue_types/rm2/rm2_members.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The names are listed in the array's order, so the comparisons below check order as well as
// names.
QStringList Names(const std::array<TRm2Member, TRm2MemberCount>& aMembers)
{
    QStringList r;
    for (const TRm2Member m : aMembers)
        r.append(Rm2MemberName(m));
    return r;
}

} // namespace

TEST(Rm2Members, NamesInFieldAndWriteOrder)
{
    // Write order differs from field order only in that `LensRange.Dat` and `BaseCurve.Dat` move
    // to just after `Combination.Dat`. Note that "Head.dat" alone has a lower-case extension.
    EXPECT_EQ(Names(Rm2MembersInFieldOrder()),
              QStringList({"Head.dat", "LensType.Dat", "LensRange.Dat", "BaseCurve.Dat", "LensGeo.Dat",
                           "LensPrice.Dat", "Options.Dat", "OptionsColor.Dat", "OptionsPrice.Dat",
                           "Combination.Dat", "Information.Dat", "OrderOptions.Dat",
                           "Productgroup.Dat", "CodeSubstitution.Dat", "OrderOptionsNames.Dat",
                           "OrderOptionsRange.Dat", "Pricelistchanges.Dat"}));
    EXPECT_EQ(Names(Rm2MembersInWriteOrder()),
              QStringList({"Head.dat", "LensType.Dat", "LensGeo.Dat", "LensPrice.Dat", "Options.Dat",
                           "OptionsColor.Dat", "OptionsPrice.Dat", "Combination.Dat",
                           "LensRange.Dat", "BaseCurve.Dat", "Information.Dat", "OrderOptions.Dat",
                           "Productgroup.Dat", "CodeSubstitution.Dat", "OrderOptionsNames.Dat",
                           "OrderOptionsRange.Dat", "Pricelistchanges.Dat"}));
}

TEST(Rm2Members, LookupIgnoresCaseAndKnowsTheFallbackName)
{
    // `m` starts as `HeadDat` so that a successful lookup visibly overwrites it. After the failed
    // lookup below, `m` is not checked.
    TRm2Member m = TRm2Member::HeadDat;
    ASSERT_TRUE(Rm2MemberFromName("lensprice.dat", m));
    EXPECT_EQ(m, TRm2Member::LensPriceDat);
    // The fallback name also resolves to `BaseCurveDat`, and case is ignored for it too.
    ASSERT_TRUE(Rm2MemberFromName("LENSBASECURVES.DAT", m));
    EXPECT_EQ(m, TRm2Member::BaseCurveDat);
    EXPECT_FALSE(Rm2MemberFromName("Lens.Dat", m));
    EXPECT_EQ(Rm2MemberFallbackName(TRm2Member::BaseCurveDat), "LensBaseCurves.Dat");
    // A member without a fallback name gives an empty string.
    EXPECT_TRUE(Rm2MemberFallbackName(TRm2Member::LensTypeDat).isEmpty());
}

TEST(Rm2Members, OnlyThePriceListChangesAreKeptUnsorted)
{
    // Every member except `pricelistChangesDat` reports itself as sorted. The member name is
    // streamed to identify a failing case.
    for (const TRm2Member m : Rm2MembersInFieldOrder())
        EXPECT_EQ(Rm2MemberIsSorted(m), m != TRm2Member::pricelistChangesDat)
            << Rm2MemberName(m).toStdString();
}
