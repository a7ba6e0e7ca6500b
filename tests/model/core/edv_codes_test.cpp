// EDV codes: the wildcard comparison, surcharge codes, display texts of code
// entries, the validity period and the small text helpers.
#include "model/core/edv_codes.h"

#include "catalogue_types/code_tables.h"
#include "support/test_print.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

// Checks the EDV code helpers against fixed expected values: the wildcard comparison, prisma and
// cylinder surcharge codes, filter display texts and their way back to codes, dates in a validity
// period, and small text builders. The tests share no state, so they can run in any order.
TEST(EdvCodes, MismatchPosition)
{
    struct Case {
        QString A, B;
        int Expected;
    };
    // 0 means a match; otherwise it is the 1-based position of the first difference. ES12AB
    // against ES12AC differs at 6. Five stars cover ABCDE, so ABCDEF differs at 6. A star matches
    // any character, and only a..z fold case.
    const Case cases[] = {
        {u"ES12AB"_s, u"es12ab"_s, 0},  {u"ES12AB"_s, u"ES12AC"_s, 6}, {QString(), u"ABCDEF"_s, 1},
        {u"*****"_s, u"ABCDEF"_s, 6},   {u"AB*D"_s, u"ABCD"_s, 0},     {u"AB*D"_s, u"abcd"_s, 0},
        {u"ABC"_s, u"ABCX"_s, 4},       {u"******"_s, u"XYZ123"_s, 0}, {u"ABCDEFG"_s, u"ABCDEFH"_s, 0},
        {u"ÄB"_s, u"äB"_s, 1},  // only a..z fold
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdvCodeMismatchPos(c.A, c.B, u'*'), c.Expected) << qPrintable(c.A + u" / "_s + c.B);
}

TEST(EdvCodes, SurchargeCodes)
{
    // p3, Z1 and z3 pass in either case, but P7, Z4, a bare P and a trailing space fail.
    EXPECT_TRUE(IsPrismaCode(u"p3"_s));
    EXPECT_FALSE(IsPrismaCode(u"P7"_s));
    EXPECT_FALSE(IsPrismaCode(u"P"_s));
    EXPECT_TRUE(IsZylinderCode(u"Z1"_s));
    EXPECT_FALSE(IsZylinderCode(u"Z1 "_s));
    EXPECT_TRUE(IsPrismaOderZylinderCode(u"z3"_s));
    EXPECT_FALSE(IsPrismaOderZylinderCode(u"Z4"_s));
}

TEST(EdvCodes, FilterTexts)
{
    // A blank code and an all-star code get fixed texts, and a plain code gets its given name. A
    // starred code gets the wildcard text, with the code in parentheses only when the last
    // argument is true.
    EXPECT_EQ(GlasCodeFilterText(u"  "_s, u"X"_s, true), vyn6KombiBezeichnungKeineBeschichtung());
    EXPECT_EQ(GlasCodeFilterText(u"******"_s, u"X"_s, true), vyn6KombiBezeichnungAlleBeschichtungen());
    EXPECT_EQ(GlasCodeFilterText(u"AR1"_s, u"Super"_s, true), u"Super"_s);
    EXPECT_EQ(GlasCodeFilterText(u"AB*"_s, u"X"_s, true), vyn6KombiBezeichnungWildcard() + u" (AB*)"_s);
    EXPECT_EQ(GlasCodeFilterText(u"AB*"_s, u"X"_s, false), vyn6KombiBezeichnungWildcard());
    EXPECT_EQ(FarbCodeFilterText(QString(), u"X"_s, true), vyn6KombiBezeichnungKeineFarbe());
    EXPECT_EQ(FarbCodeFilterText(u"***"_s, u"X"_s, true), vyn6KombiBezeichnungAlleFarben());
    EXPECT_EQ(CodeFromFilterText(vyn6KombiBezeichnungKeineBeschichtung().toUpper(), u"C"_s), QString());
    EXPECT_EQ(CodeFromFilterText(vyn6KombiBezeichnungAlleBeschichtungen(), u"C"_s), u"******"_s);
    EXPECT_EQ(CodeFromFilterText(u"Super"_s, u"AR1"_s), u"AR1"_s);
}

TEST(EdvCodes, DateInPeriod)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        TDateTime Date, From, To;
        bool Expected;
    };
    // A zero bound leaves that side open, NaN anywhere counts as inside, and both bounds are
    // inclusive.
    const Case cases[] = {
        {0, 45000, 44000, true},  {100, 0, 0, true},    {45001, 0, 45000, false}, {44999, 45000, 0, false},
        {45000, 45000, 45000, true}, {45000, nan, nan, true}, {nan, 1, 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatumImZeitraum(c.Date, c.From, c.To), c.Expected) << c.Date << " " << c.From << " " << c.To;
}

TEST(EdvCodes, TextHelpers)
{
    // With the second flag set, the result is Ja or Nein; otherwise it is the text when the first
    // flag is true, else empty.
    EXPECT_EQ(FlagStr(false, false, u"Hauptschnitt inkl. Add."_s), QString());
    EXPECT_EQ(FlagStr(true, false, u"Hauptschnitt inkl. Add."_s), u"Hauptschnitt inkl. Add."_s);
    EXPECT_EQ(FlagStr(true, true, QString()), u"Ja"_s);
    EXPECT_EQ(FlagStr(false, true, QString()), u"Nein"_s);
    EXPECT_EQ(KopieName(u"Gruppe"_s, 2), u"Gruppe (Kopie 2)"_s);
}
