// The one rule for comparing texts without regard to case: names and codes
// fold the ASCII letters only, user texts and file names fold every letter.
#include "base/text_compare.h"

#include "base/string_list.h"
#include "base/conversions.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCompare, AsciiRuleFoldsOnlyAToZ)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Einstärken erweitert", "EINSTäRKEN ERWEITERT", true},
        {"Einstärken erweitert", "EINSTÄRKEN ERWEITERT", false}, // Ä is no ASCII letter
        {"Straße", "STRASSE", false},
        {"ed", "ED", true},
        {"a_", "A_", true},
        {"", "", true},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(SameTextAscii(a, b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(AsciiCaseKey(a) == AsciiCaseKey(b), c.same) << c.a << " / " << c.b;
    }
    // Letters fold to upper case: "_" (0x5F) sorts after "Z" and after "z".
    EXPECT_GT(CompareTextAscii(u"_", u"z"), 0);
    EXPECT_TRUE(StartsWithTextAscii(u"AM/PM", u"am/"));
}

TEST(TextCompare, UnicodeRuleFoldsEveryLetter)
{
    const QString lower = QString::fromUtf8("einstärken erweitert");
    const QString upper = QString::fromUtf8("EINSTÄRKEN ERWEITERT");
    EXPECT_TRUE(SameTextUnicode(lower, upper));
    EXPECT_EQ(UnicodeCaseKey(lower), UnicodeCaseKey(upper));
    EXPECT_TRUE(ContainsTextUnicode(QString::fromUtf8("Gläser für ÖFFNUNGEN"), QString::fromUtf8("öffnung")));
    EXPECT_TRUE(EndsWithTextUnicode(QString::fromUtf8("preisliste.ÄNDERUNG"), QString::fromUtf8(".änderung")));
    EXPECT_FALSE(SameTextUnicode(u"a", u"b"));
    // A letter outside the 16-bit range (Deseret capital and small long I).
    EXPECT_TRUE(SameTextUnicode(QString::fromUtf8("\xF0\x90\x90\x80"), QString::fromUtf8("\xF0\x90\x90\xA8")));
    EXPECT_EQ(UnicodeCaseKey(QString::fromUtf8("X\xF0\x90\x90\x80")),
              UnicodeCaseKey(QString::fromUtf8("x\xF0\x90\x90\xA8")));
}

TEST(TextCompare, RoutinesFollowTheirRule)
{
    // SameText forms: ASCII only.
    EXPECT_TRUE(EmptyOrSameText(QString::fromUtf8("Größe"), QString::fromUtf8("GRößE")));
    EXPECT_FALSE(EmptyOrSameText(QString::fromUtf8("Größe"), QString::fromUtf8("GRÖßE")));
    // Searches and the string list: every letter.
    EXPECT_TRUE(EmptyOrContainsText(QString::fromUtf8("Größe XL"), QString::fromUtf8("GRÖSSE XL").left(2)));
    EXPECT_TRUE(ContainsAllWords(QString::fromUtf8("Gleitsicht Übergröße"), QString::fromUtf8("übergröße")));
    TStringList list(QStringList{QString::fromUtf8("Äpfel"), QString::fromUtf8("Birnen")});
    EXPECT_EQ(list.IndexOf(QString::fromUtf8("äPFEL")), 0);
}

} // namespace
