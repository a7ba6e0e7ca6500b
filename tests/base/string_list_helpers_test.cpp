/*
 * Tests free functions that build, fill, filter, compare and edit TStringList objects. Most of the
 * text matching ignores case: "a" and "A" count as equal when removing, filtering, searching and
 * comparing, even in a case-sensitive list. Functions that take list pointers raise on nil, with a
 * message naming the argument.
 */
#include "base/string_list_helpers.h"

#include <gtest/gtest.h>

#include "support/test_print.h"

#include <ostream>


namespace {

QStringList Items(const TStringList& aList)
{
    return aList.ToQStringList();
}

} // namespace

TEST(StringListHelpers, CreatedSortedListsDifferInDuplicates)
{
    // Both factory lists start sorted; one keeps a duplicate add and the other drops it.
    auto withDup = CreateSortedStringList();
    auto noDup = CreateSortedStringListIgnoreDup();
    for (auto* list : {withDup.get(), noDup.get()}) {
        EXPECT_TRUE(IsSortedStringList(list));
        list->Add("b");
        list->Add("a");
        list->Add("b");
    }
    EXPECT_EQ(Items(*withDup), QStringList({"a", "b", "b"}));
    EXPECT_EQ(Items(*noDup), QStringList({"a", "b"}));
    // A null list counts as unsorted, and an index out of range gives an empty string rather than
    // raising.
    EXPECT_FALSE(IsSortedStringList(nullptr));
    EXPECT_EQ(StringAtOrEmpty(*noDup, 2), "");
    EXPECT_EQ(StringAtOrEmpty(*noDup, -1), "");
}

TEST(StringListHelpers, AssignRaisesOnNilArguments)
{
    // As the messages show, the first argument is the destination; a nil argument on either side
    // leaves the list unchanged.
    TStringList list(QStringList{"x"});
    try {
        AssignStrings(nullptr, &list);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), "AssignStrings -> aDest = nil");
    }
    try {
        AssignStrings(&list, nullptr);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), "AssignStrings -> aSource = nil");
    }
    EXPECT_THROW(AssignStringsFromArray(nullptr, {"a"}), EkvArgumentNilException);
    EXPECT_EQ(Items(list), QStringList({"x"}));
}

TEST(StringListHelpers, TextForms)
{
    TStringList list(QStringList{"a", "", "b  ", ""});
    // Only StringArrayToText ends every line with CR LF; the separated and single-line forms skip
    // empty entries but keep trailing blanks.
    EXPECT_EQ(StringArrayToText({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(StringsToSeparatedText(list, ";"), "a;b  ");
    TStringList trailing(QStringList{"a", "b", ""});
    EXPECT_EQ(StringsToLine(trailing, " / "), "a / b");
    // FillIntegerRange replaces the contents and counts up from the smaller bound, even when the
    // high bound comes first.
    FillIntegerRange(list, 3, -1);
    EXPECT_EQ(Items(list), QStringList({"-1", "0", "1", "2", "3"}));
}

TEST(StringListHelpers, FilterAndIndexOfTextOrAdd)
{
    TStringList source(QStringList{"Alpha", "beta", "ALPHABET"});
    TStringList target(QStringList{"old"});
    // Filtering replaces the target's earlier contents, and an empty filter keeps all three
    // entries.
    FilterStrings(source, target, "alp");
    EXPECT_EQ(Items(target), QStringList({"Alpha", "ALPHABET"}));
    FilterStrings(source, target, "");
    EXPECT_EQ(target.Count(), 3);

    TStringList empty;
    // Without the add flag a missing text gives -1; with it the text is appended once, and "X"
    // then finds "x".
    EXPECT_EQ(IndexOfTextOrAdd(empty, "x", false), -1);
    EXPECT_EQ(IndexOfTextOrAdd(empty, "x", true), 0);
    EXPECT_EQ(IndexOfTextOrAdd(empty, "X", true), 0);
    EXPECT_EQ(Items(empty), QStringList({"x"}));
    // Found without regard to case even in a case-sensitive list.
    TStringList caseSensitive(false, dupIgnore, true);
    caseSensitive.Add("Key");
    EXPECT_EQ(IndexOfTextOrAdd(caseSensitive, "KEY", false), 0);
}

TEST(StringListHelpers, EmptyFirstAndEmptyStrings)
{
    TStringList list;
    EnsureEmptyFirstString(list);
    EXPECT_EQ(Items(list), QStringList({""}));
    EnsureEmptyFirstString(list);
    EXPECT_EQ(list.Count(), 1);
    list.Add("a");
    InsertFirstString(list, "top");
    EXPECT_EQ(Items(list), QStringList({"top", "", "a"}));

    TStringList sorted(true, dupAccept);
    sorted.Add("m");
    InsertFirstString(sorted, "z"); // sorted lists add at the text's place
    EXPECT_EQ(Items(sorted), QStringList({"m", "z"}));

    // AddEmptyString appends the given count: 0 adds nothing, and 2 takes the list from 3 entries
    // to 5.
    AddEmptyString(list, 0);
    EXPECT_EQ(list.Count(), 3);
    AddEmptyString(list, 2);
    EXPECT_EQ(list.Count(), 5);
    try {
        AddEmptyString(list, -1);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_EQ(e.Message(), "AddEmptyString -> aCount: -1");
    }
    DeleteEmptyStrings(list);
    EXPECT_EQ(Items(list), QStringList({"top", "a"}));

    AddEmptyString(sorted, 2);
    DeleteEmptyStrings(sorted);
    EXPECT_EQ(Items(sorted), QStringList({"m", "z"}));
}

TEST(StringListHelpers, RemovingTexts)
{
    TStringList list(QStringList{"a", "b", "A", "c", "b"});
    DeleteStringFromStrings("a", list);
    EXPECT_EQ(Items(list), QStringList({"b", "c", "b"}));

    RemoveStringsOfArray(list, {"b", "x"}); // one occurrence per text
    EXPECT_EQ(Items(list), QStringList({"c", "b"}));
    // Each line of the text removes one occurrence: "C" removes "c", the first "b" removes the
    // remaining "b", and the second finds nothing.
    RemoveStringsOfText(list, "C\r\nb\r\nb\r\n");
    EXPECT_TRUE(list.IsEmpty());

    TStringList keep(QStringList{"b", "d"});
    TStringList work(QStringList{"a", "b", "c", "d"});
    KeepCommonStrings(work, keep);
    EXPECT_EQ(Items(work), QStringList({"b", "d"}));

    int marker = 0;
    TStringList from;
    from.AddStrings(QStringList{"a", "b"});
    from.AddObject("c", &marker);
    from.Add("d");
    TStringList target(QStringList{"t"});
    // Entries not in keep move to the end of the target with their objects, in reverse order (c,
    // then a); a null keep list moves everything.
    MoveStringsNotInList(from, target, &keep);
    EXPECT_EQ(Items(from), QStringList({"b", "d"}));
    EXPECT_EQ(Items(target), QStringList({"t", "c", "a"}));
    EXPECT_EQ(target.Objects(1), &marker);
    MoveStringsNotInList(from, target, nullptr);
    EXPECT_TRUE(from.IsEmpty());
    EXPECT_EQ(Items(target), QStringList({"t", "c", "a", "d", "b"}));
}

TEST(StringListHelpers, ContentComparisons)
{
    auto L = [](QStringList s) { return TStringList(s); };
    // SameStringsContent needs each text to occur equally often. SameStringsAnyOrder accepts
    // {a,a,b} against {a,b,b} but rejects lists of different length.
    EXPECT_TRUE(SameStringsContent(L({"a", "B"}), L({"b", "A"})));
    EXPECT_FALSE(SameStringsContent(L({"a", "a"}), L({"a", "b"})));
    EXPECT_TRUE(SameStringsAnyOrder(L({"a", "a", "b"}), L({"a", "b", "b"})));
    EXPECT_FALSE(SameStringsContent(L({"a", "a", "b"}), L({"a", "b", "b"})));
    EXPECT_FALSE(SameStringsAnyOrder(L({"a"}), L({"a", "a"})));

    EXPECT_FALSE(StringsFoundInList(L({}), L({"a"}), false));
    EXPECT_FALSE(StringsFoundInList(L({}), L({"a"}), true));
    EXPECT_TRUE(StringsFoundInList(L({"x", "A"}), L({"a"}), false));
    EXPECT_FALSE(StringsFoundInList(L({"x", "A"}), L({"a"}), true));
    EXPECT_TRUE(StringsFoundInList(L({"A", "a"}), L({"a"}), true));

    TStringList unsorted(QStringList{"a"});
    TStringList sorted(true);
    sorted.Add("a");
    try {
        // SameSortedStrings raises unless both lists are marked sorted, and the message names the
        // first list when it is the unsorted one.
        TkvSameContent::SameSortedStrings(unsorted, unsorted);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains("aStringListA.sorted fehlerhaft"));
    }
    EXPECT_THROW(TkvSameContent::SameSortedStrings(sorted, unsorted), EkvException);
    EXPECT_TRUE(TkvSameContent::SameSortedStrings(sorted, sorted));

    // SameIntegerContent compares as multisets: every value must occur the same number of times,
    // and two empty arrays are equal.
    EXPECT_TRUE(SameIntegerContent({3, 1, 3}, {3, 3, 1}));
    EXPECT_FALSE(SameIntegerContent({3, 1, 1}, {3, 3, 1}));
    EXPECT_FALSE(SameIntegerContent({1}, {1, 1}));
    EXPECT_TRUE(SameIntegerContent({}, {}));
}
