/*
 * Tests TvynxAdressCodeRec, which packs an address code, a subcode and a country into one
 * fixed-width string and reads it back. Length checks throw EkvException with a message naming the
 * routine that failed. The tests also cover clearing, emptiness and case-insensitive comparison.
 */
#include "catalogue_types/address_code.h"
#include "base/exceptions.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

TEST(AdressCodeRec, FixedFormBothWays)
{
    const TvynxAdressCodeRec r = TvynxAdressCodeRec::createFromFixedString("AB1   DE");
    EXPECT_EQ(r.AdressCode(), QString("AB1"));
    EXPECT_EQ(r.AdressSubCode(), QString(""));
    EXPECT_EQ(r.Land(), QString("DE"));
    EXPECT_EQ(r.AsFixedString(), QString("AB1   DE"));
    // Each part is padded with trailing blanks to fill its field, so "A", "1" and "D" give 3 + 3 +
    // 2 = 8 characters.
    EXPECT_EQ(TvynxAdressCodeRec::create("A", "1", "D").AsFixedString(), QString("A  1  D "));
    // A three-character country passes and makes the form 9 characters long.
    EXPECT_EQ(TvynxAdressCodeRec::create("A", "", "CHE").AsFixedString().length(), 9);

    TvynxAdressCodeRec c = r;
    c.SetAsFixedString("");
    EXPECT_TRUE(c.IsEmpty());
    // A fixed string of 7 or 9 characters is rejected, and the message gives the expected and the
    // actual length.
    for (const char* bad : {"AB1  DE", "AB1    DE"})
        EXPECT_THROW(c.SetAsFixedString(bad), EkvException) << bad;
    try {
        c.SetAsFixedString("AB1  DE");
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains("TvynxAdressCodeRec.SetAsFixedString"));
        EXPECT_TRUE(e.Message().contains("String muss 8 Zeichen sein: 8<>7"));
    }
    try {
        TvynxAdressCodeRec::create("A", "B", "CHED");
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains("TvynxAdressCodeRec.CheckDataLength"));
        EXPECT_TRUE(e.Message().contains("fLand.Length>3: CHED"));
    }
}

TEST(AdressCodeRec, LengthCheckSameAndEmpty)
{
    TvynxAdressCodeRec r;
    EXPECT_THROW(r.SetAdressSubCode("ABCD"), EkvException);
    EXPECT_THROW((void)r.AdressCode(), EkvException);  // the over-long value stays stored
    r.Clear();
    EXPECT_TRUE(r.IsEmpty());
    // A blank counts as content, so a country of one space makes the record non-empty.
    r.SetLand(" ");
    EXPECT_FALSE(r.IsEmpty());
    // IsSame ignores letter case, but a different subcode ("x" against empty) makes the records
    // differ.
    EXPECT_TRUE(TvynxAdressCodeRec::create("ab1", "x", "de").IsSame(TvynxAdressCodeRec::create("AB1", "X", "DE")));
    EXPECT_FALSE(TvynxAdressCodeRec::create("ab1", "x", "de").IsSame(TvynxAdressCodeRec::create("AB1", "", "DE")));
}
