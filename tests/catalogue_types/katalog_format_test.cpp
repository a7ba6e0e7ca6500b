/*
 * Checks the enum helpers for catalogue format usage, add/degression usage and the preferred
 * catalogue format: conversions from text and integers, the fallback-or-throw choice on unknown
 * input, display texts and default values.
 */
#include "catalogue_types/katalog_format.h"

#include "base/exceptions.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

TEST(KatalogFormat, CodesTextsAndDefaults)
{
    // The bool argument picks between throwing and returning the default kfTj9Rm2 on an unknown
    // text or integer.
    EXPECT_EQ(TvynxKatalogFormatVerwendung::EnumFromString("rm2", true), kfRm2);
    EXPECT_EQ(TvynxKatalogFormatVerwendung::EnumFromString("xyz", false), kfTj9Rm2);
    EXPECT_THROW(TvynxKatalogFormatVerwendung::EnumFromString("xyz", true), EkvException);
    EXPECT_EQ(TvynxKatalogFormatVerwendung::EnumFromInteger(3, false), kfTj9Rm2);
    EXPECT_THROW(TvynxKatalogFormatVerwendung::EnumFromInteger(-1, true), EkvException);
    EXPECT_EQ(TvynxKatalogFormatVerwendung(kfTj9).AsExtString(), QString::fromUtf8("Nur für TJ9 verfügbar"));
    EXPECT_EQ(TvynxKatalogFormatVerwendung::asStringArray(), QStringList({"RM2/TJ9", "RM2", "TJ9"}));
    TvynxKatalogFormatVerwendung v;
    // A default-constructed value holds kfTj9Rm2.
    EXPECT_TRUE(v == kfTj9Rm2);
    EXPECT_THROW(TvynxKatalogFormatVerwendung::EnumAsInteger(static_cast<TvynxKatalogFormatVerwendungEnum>(3)),
                 EkvException);

    EXPECT_THROW(TVynXAddDeg::EnumFromString("add"), EkvException);  // case-sensitive
    // The Def variants return the given default instead of throwing, and the bool form of
    // EnumFromInteger reports failure with false.
    EXPECT_EQ(TVynXAddDeg::EnumFromStringDef("add", adDeg), adDeg);
    EXPECT_EQ(TVynXAddDeg::EnumFromString("Deg"), adDeg);
    EXPECT_EQ(TVynXAddDeg::EnumFromIntegerDef(2, adDeg), adDeg);
    TVynXAddDegEnum e = adAdd;
    EXPECT_FALSE(TVynXAddDeg::EnumFromInteger(2, e));
    EXPECT_THROW(TVynXAddDeg().SetAsInteger(2), EkvException);
    QStringList l{"x"};
    // FillStrings appends to the list instead of replacing it.
    TVynXAddDeg::FillStrings(l);
    EXPECT_EQ(l, QStringList({"x", "Add", "Deg"}));

    EXPECT_EQ(TvynxPreferredKatalogFormatHelper::TypeFromXMLString("RM2"), lkfRm2);
    // XML text matching is case-sensitive, and an unknown text falls back to lkfTj9.
    EXPECT_EQ(TvynxPreferredKatalogFormatHelper::TypeFromXMLString("rm2"), lkfTj9);
    EXPECT_EQ(TvynxPreferredKatalogFormatHelper::XMLStringFromType(lkfTj9), QString("TJ9"));
}
