/*
 * Tests designation texts: TBezeichnungData holds texts numbered 1 to 10, with number 1 stored
 * apart from the rest. Covered are fallback reads, clearing, copying, equality, word search, and
 * the long and short variants. Further tests check that RM2 combination records order while
 * ignoring case and trailing blanks, and the yes/no option conversions.
 */
#include "catalogue_types/designation_sets.h"

#include "base/exceptions.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

// Text 1 is A, text 2 is empty and text 3 is C, so reading number 2 exercises both fallback
// orders.
TBezeichnungData ACemptyC()
{
    TBezeichnungData d;
    d.Value[1] = "A";
    d.Value[3] = "C";
    return d;
}

TEST(BezeichnungData, Value123Fallbacks)
{
    const TBezeichnungData d = ACemptyC();
    struct Case {
        int Nr;
        TBezeichnung123Order Order;
        const char* Expected;
    };
    // With NextLowerAvialable an empty number falls back to the nearest lower non-empty one (2
    // gives A, 10 gives C). With No1 it falls back to number 1 (10 gives A). Numbers outside 1 to
    // 10 give an empty text in both orders.
    const Case cases[] = {
        {2, NextLowerAvialable, "A"}, {3, NextLowerAvialable, "C"}, {2, No1, "A"},
        {3, No1, "C"},                {10, NextLowerAvialable, "C"}, {10, No1, "A"},
        {11, NextLowerAvialable, ""}, {11, No1, ""},                 {0, No1, ""},
        {0, NextLowerAvialable, ""},  {-3, No1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.Value123(c.Nr, c.Order), QString(c.Expected)) << c.Nr << " " << int(c.Order);
    EXPECT_EQ(TBezeichnungData().Value123(5, NextLowerAvialable), QString());

    TBezeichnungData onlyFive;
    onlyFive.Value[5] = "E";
    // No1 falls back only to number 1, which is empty here, so number 7 gives nothing.
    EXPECT_EQ(onlyFive.Value123(7, NextLowerAvialable), QString("E"));
    EXPECT_EQ(onlyFive.Value123(7, No1), QString());
}

TEST(BezeichnungData, ClearEmptinessAndNumbers)
{
    TBezeichnungData d = ACemptyC();
    // Every number not in the set is emptied.
    d.ClearExceptIndex({1});
    EXPECT_EQ(d.Value[1], QString("A"));
    EXPECT_TRUE(d.Value[3].isEmpty());
    // A blank counts as content.
    d.Value[1] = " ";
    EXPECT_FALSE(d.IsEmpty());
    d.Clear();
    EXPECT_TRUE(d.IsEmpty());

    EXPECT_TRUE(vynxBezeichnungsNrIsValid(10));
    EXPECT_FALSE(vynxBezeichnungsNrIsValid(0));
    EXPECT_NO_THROW(vynxCheckBezeichnungsNr(1, "R"));
    // Number 11 is out of range and throws EkvArgumentOutOfRangeException.
    EXPECT_THROW(vynxCheckBezeichnungsNr(11, "R"), EkvArgumentOutOfRangeException);

    TBezeichnungDataLangKurz lk;
    lk.LangKurz[blkKurz].Value[4] = "x";
    EXPECT_FALSE(lk.IsEmpty());
    // Number 4 of the short text is not kept, so the pair becomes empty.
    lk.ClearExceptIndex({1, 2});
    EXPECT_TRUE(lk.IsEmpty());

    TBezeichnungDataLangKurzSimple s;
    s.LangKurz[blkKurz] = "k";
    EXPECT_FALSE(s.IsEmpty());
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(BezeichnungData, NumbersAboveOneAreKeptApartAndCompareByText)
{
    // Numbers other than 1 live apart from number 1: reading them without
    // any stored, copying and comparing must not depend on where they live.
    TBezeichnungData a;
    a.Value[1] = "A";
    TBezeichnungData b = a;
    // A copy of a record holding only number 1 holds no other numbers.
    EXPECT_FALSE(b.Value.HasOthers());
    b.Value[7] = "";  // written through the index, still empty
    EXPECT_EQ(a, b);
    b.Value[7] = "G";
    EXPECT_NE(a, b);
    TBezeichnungData c = b;  // a deep copy
    b.Value[7] = "H";
    EXPECT_EQ(c.Value[7], QString("G"));
    EXPECT_EQ(b.Value[7], QString("H"));
    // Assigning a record without other numbers removes c's number 7.
    c = a;
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c.Value[7].isEmpty());

    // Storing an empty text makes no room; ClearExceptIndex keeps number 1.
    TBezeichnungData d;
    d.Value.Set(5, QString());
    EXPECT_FALSE(d.Value.HasOthers());
    d.Value.Set(5, "E");
    d.Value.Set(1, "A");
    d.ClearExceptIndex({1});
    // After number 5 is cleared, d compares equal to a.
    EXPECT_EQ(d, a);
}

TEST(BezeichnungData, ContainsSearchText)
{
    TBezeichnungData d;
    d.Value[2] = "Super Entspiegelung blau";
    const TBezeichnungsNrSet all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // An empty search text matches even when no numbers are chosen; a non-empty text with no
    // numbers chosen does not.
    EXPECT_TRUE(d.ContainsSearchText("", false, TBezeichnungsNrSet()));
    EXPECT_FALSE(d.ContainsSearchText("super", false, TBezeichnungsNrSet()));
    EXPECT_TRUE(d.ContainsSearchText("ENTSPIEG", false, all));
    EXPECT_FALSE(d.ContainsSearchText("ENTSPIEG", false, {1, 3}));
    // Two words: with the word flag in any order, without it only as written.
    EXPECT_TRUE(d.ContainsSearchText("blau super", true, all));
    EXPECT_FALSE(d.ContainsSearchText("blau super", false, all));
    EXPECT_TRUE(d.ContainsSearchText("super entspiegelung", false, all));

    TBezeichnungDataLangKurz lk;
    lk.LangKurz[blkKurz].Value[1] = "SET";
    // Only the variants in the set are searched, so a text present only in the short variant is
    // missed when only blkLang is searched.
    EXPECT_TRUE(lk.ContainsSearchText("set", false, {1}, {blkLang, blkKurz}));
    EXPECT_FALSE(lk.ContainsSearchText("set", false, {1}, {blkLang}));
    EXPECT_TRUE(lk.ContainsSearchText("", false, {1}, TBezeichnungLangKurzSet()));
}

TEST(KombinationRec, OrderingIgnoresCaseAndTrailingBlanks)
{
    using R = Tvyn6DataRm2KombinationRec;
    // b differs from a only by case and trailing blanks, so compare gives 0 and both equality
    // tests hold.
    const R a = R::Create(koLieferbar, "GL0001", "et1", "", "", "F1");
    const R b = R::Create(koLieferbar, "GL0001", "ET1   ", "", "      ", "f1 ");
    EXPECT_EQ(R::compare(a, b), 0);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(R::SameValues(a, b));

    const R nicht = R::Create(koNichtLieferbar, "ZZZZZZ", "ZZ", "", "", "");
    // Deliverability is compared first: a non-deliverable record sorts before a deliverable one
    // even with codes ZZZZZZ.
    EXPECT_TRUE(nicht < a);
    EXPECT_EQ(R::compare(a, nicht), 1);

    const R c = R::Create(koLieferbar, "GL0001", "ET2", "", "", "F1");
    EXPECT_TRUE(a < c);
    EXPECT_TRUE(c >= a);
    EXPECT_FALSE(c <= a);
    // A blank sorts before letters and digits; a longer code after its prefix.
    EXPECT_TRUE(R::Create(koLieferbar, "AB", "", "", "", "") < R::Create(koLieferbar, "AB1", "", "", "", ""));
    EXPECT_TRUE(R::Create(koLieferbar, "ABCDEF", "", "", "", "") < R::Create(koLieferbar, "ABCDEFG", "", "", "", ""));

    EXPECT_TRUE(a.ContainsBeschCode("ET1"));
    EXPECT_TRUE(a.ContainsBeschCode(""));  // an empty coating slot
    // With all three coating slots filled, an empty code is not contained.
    EXPECT_FALSE(R::Create(koLieferbar, "G", "A", "B", "C", "").ContainsBeschCode(""));
    // Containment compares whole codes, so ET is not found in ET1.
    EXPECT_FALSE(a.ContainsBeschCode("ET"));
}

TEST(YesNoOptions, JaIsTrue)
{
    // Each conversion gives true for ja and false for nein.
    EXPECT_TRUE(TKombinationenKopierenAsBoolean(TKombinationenKopieren::ja));
    EXPECT_FALSE(TLieferbarkeitKopierenAsBoolean(TLieferbarkeitKopieren::nein));
    EXPECT_TRUE(TAddEinmehrstaerkenStringAsBoolean(TAddEinmehrstaerkenString::ja));
    EXPECT_FALSE(TAddEmptyStringAsBoolean(TAddEmptyString::nein));
    EXPECT_TRUE(TAddBezeichnungGlasvorgabeAsBoolean(TAddBezeichnungGlasvorgabe::ja));
}

} // namespace
