/*
 * Tests a list control that shows an owner's data rows in a sorted display order, along with the
 * free helpers that build sort keys and format compact dates. A fake owner supplies column names,
 * row texts, column kinds and cell colours. MakeSortableList attaches that owner and returns a
 * list that is already filled. Shown reads back which data row sits at each display position. The
 * tests cover sorting by header clicks and the mapping between data rows and display rows for
 * selection, checks and owner callbacks. They also cover reading the list from inside the owner's
 * answer while a resort is running.
 */
#include "base/controls/sortable_list.h"
#include "list_owner.h"
#include "support/test_print.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Attaches the fake owner to a new list, gives the list a size and shows it, so the header can
// take mouse clicks.
std::unique_ptr<TkvListGd> MakeSortableList(FakeListOwner& aOwner)
{
    auto lList = std::make_unique<TkvListGd>();
    aOwner.Attach(*lList);
    lList->resize(300, 300);
    lList->show();
    // The count is discarded; the call makes the list read the owner's rows and sort them, so
    // callers get a list already in display order.
    lList->ItemCount();
    return lList;
}

// The data rows in display order.
QList<int> Shown(TkvListGd& aList)
{
    QList<int> lRows;
    // Shown moves the display position to read each row, so the current position is saved here and
    // put back at the end; otherwise each call would leave the last row current and upset later
    // checks of SortedItemIndex.
    const int lCurrent = aList.SortedItemIndex();
    for (int i = 0; i < aList.ItemCount(); ++i) {
        aList.SetSortedItemIndex(i);
        // Itemindex is the data row at the current display position, so the result lists data rows
        // in display order.
        lRows.append(aList.Itemindex());
    }
    aList.SetSortedItemIndex(lCurrent);
    return lRows;
}

// Returns the header-coordinate middle of the column for a sort number: its left edge plus half
// its width, at half the header height. Clicking HeaderPoint(1) makes SortIndex 1, so it uses the
// same 1-based numbers.
QPoint HeaderPoint(TkvListGd& aList, int aDataIndex)
{
    const ListHeaderLayout& lLayout = aList.Header()->Columns();
    const TkvListHeaderColumn* lColumn = lLayout.ColumnOfDataIndex(aDataIndex);
    return QPoint(lLayout.ColumnLeft(lColumn) + lColumn->width / 2,
                  aList.Header()->HeaderColumnHeight() / 2);
}

} // namespace

// MakeListSortKey takes a text, a kind and a packed colour, and SortRows returns row positions in
// sorted order, ascending when the flag is true. As floats the comma and the point both act as
// decimal marks, so ascending is -2, -0.5, 9.75, 10.5, which is rows 3, 2, 1, 0.
TEST(SortKeys, NumbersTextsAndColours)
{
    const QStringList lValues = {QStringLiteral("10,5"), QStringLiteral("9.75"),
                                 QStringLiteral("-0.5"), QStringLiteral("-2")};
    std::vector<ListSortKey> lKeys;
    for (const QString& lValue : lValues)
        lKeys.push_back(MakeListSortKey(lValue, cdtFloat, 0));
    EXPECT_EQ(SortRows(lKeys, true), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(SortRows(lKeys, false), (std::vector<int>{0, 1, 2, 3}));
    // as texts the same values sort by characters
    std::vector<ListSortKey> lTexts;
    for (const QString& lValue : lValues)
        lTexts.push_back(MakeListSortKey(lValue, cdtString, 0));
    // In character order '-' comes before digits and '1' before '9': "-0.5", "-2", "10,5", "9.75".
    EXPECT_EQ(SortRows(lTexts, true), (std::vector<int>{2, 3, 0, 1}));

    // equal texts are ordered by the colour; ASCII case is ignored
    const std::vector<ListSortKey> lTie = {MakeListSortKey(QStringLiteral("Gleich"), cdtString, 255),
                                           MakeListSortKey(QStringLiteral("gleich"), cdtString, 0),
                                           MakeListSortKey(QStringLiteral("Anders"), cdtString, 0)};
    // "Anders" comes first, then the two equal texts go colour 0 before colour 255, which is rows
    // 1 then 0; descending reverses the whole order.
    EXPECT_EQ(SortRows(lTie, true), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(SortRows(lTie, false), (std::vector<int>{0, 1, 2}));
    const std::vector<ListSortKey> lNumberTie = {MakeListSortKey(QStringLiteral("1"), cdtInteger, 9),
                                                 MakeListSortKey(QStringLiteral("1,0"), cdtInteger, 3)};
    // As integers "1" and "1,0" count as equal, so the lower colour 3 puts row 1 first.
    EXPECT_EQ(SortRows(lNumberTie, true), (std::vector<int>{1, 0}));
}

// FormatListDate writes a compact date text in the given date or date-time format. After a leading
// 'A' come month, day, year and time digits, while eight bare digits are year, month and day.
TEST(SortKeys, CompactDates)
{
    const QString lDate = QStringLiteral("dd.mm.yyyy");
    const QString lDateTime = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    EXPECT_EQ(FormatListDate(QStringLiteral("A03152024134500"), lDate, lDateTime),
              QStringLiteral("15.03.2024 13:45:00"));
    EXPECT_EQ(FormatListDate(QStringLiteral("20240315"), lDate, lDateTime),
              QStringLiteral("15.03.2024"));
    EXPECT_EQ(FormatListDate(QStringLiteral("00000000"), lDate, lDateTime), QString());
    EXPECT_EQ(FormatListDate(QString(), lDate, lDateTime), QString());
}

// With sorting off, ItemCount still reports all 12 owner rows, SortIndex stays 0 and display row i
// is data row i.
TEST(SortableList, SortingDisabledKeepsTheOwnersOrder)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(12);
    auto lList = std::make_unique<TkvListGd>();
    lOwner.Attach(*lList);
    lList->SetSortEnabled(false);
    lList->resize(300, 300);
    EXPECT_EQ(lList->ItemCount(), 12);
    EXPECT_EQ(lList->SortIndex(), 0);
    EXPECT_EQ(Shown(*lList), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(SortableList, SortsByColumnAndKeepsTheCurrentDataRow)
{
    FakeListOwner lOwner;
    lOwner.Names = {QStringLiteral("Name"), QStringLiteral("Sph")};
    lOwner.Rows = {{QStringLiteral("d"), QStringLiteral("10,5")},
                   {QStringLiteral("b"), QStringLiteral("9.75")},
                   {QStringLiteral("c"), QStringLiteral("-0.5")},
                   {QStringLiteral("a"), QStringLiteral("-2")}};
    lOwner.Kinds.insert(1, cdtFloat);
    auto lList = MakeSortableList(lOwner);
    // SortIndex counts columns from 1. Index 1 sorts by Name, so a, b, c, d are rows 3, 1, 2, 0.
    // Index 2 sorts by the float column, so -2, -0.5, 9.75, 10.5 are rows 3, 2, 1, 0. lhdown
    // reverses that order.
    EXPECT_EQ(lList->SortIndex(), 1);
    EXPECT_EQ(Shown(*lList), (QList<int>{3, 1, 2, 0}));
    lList->SetSortIndex(2);
    EXPECT_EQ(Shown(*lList), (QList<int>{3, 2, 1, 0}));
    lList->SetSortType(lhdown);
    EXPECT_EQ(Shown(*lList), (QList<int>{0, 1, 2, 3}));

    // the user clicks the sort column: the same data row stays current
    lList->SetItemindex(2);
    const int lDisplayBefore = lList->SortedItemIndex();
    // Clicking the column already sorted on flips lhdown to lhup, which moves data row 2 from
    // display 2 to display 1 while it stays the current item.
    QTest::mouseClick(lList->Header(), Qt::LeftButton, Qt::NoModifier, HeaderPoint(*lList, 2));
    EXPECT_EQ(lList->SortType(), lhup);
    EXPECT_EQ(lList->Itemindex(), 2);
    EXPECT_NE(lList->SortedItemIndex(), lDisplayBefore);
    // Clicking another column sorts by it, here back to Name, and the current data row again
    // survives.
    QTest::mouseClick(lList->Header(), Qt::LeftButton, Qt::NoModifier, HeaderPoint(*lList, 1));
    EXPECT_EQ(lList->SortIndex(), 1);
    EXPECT_EQ(lList->Itemindex(), 2);
    EXPECT_EQ(Shown(*lList), (QList<int>{3, 1, 2, 0}));
}

// The two texts are equal, so the colour decides and row 1 shows before the red row 0.
TEST(SortableList, TieBrokenByColour)
{
    FakeListOwner lOwner;
    lOwner.Names = {QStringLiteral("Name")};
    lOwner.Rows = {{QStringLiteral("gleich")}, {QStringLiteral("gleich")}};
    lOwner.Colours.insert(qMakePair(0, 0), QColor(255, 0, 0));  // packed 255
    auto lList = MakeSortableList(lOwner);
    EXPECT_EQ(Shown(*lList), (QList<int>{1, 0}));
}

// Date cells are compared by their raw text, not as dates. "A01…" < "A06…" < "A12…" gives rows 1,
// 2, 0, while date order would give 0, 2, 1. GetItemData then returns the readable form of the
// first shown cell, which is data row 1.
TEST(SortableList, DatesShownReadableAndSortedByTheirText)
{
    FakeListOwner lOwner;
    lOwner.Names = {QStringLiteral("Datum")};
    lOwner.Rows = {{QStringLiteral("A12012020080000")},
                   {QStringLiteral("A01152024093000")},
                   {QStringLiteral("A06302022120000")}};
    lOwner.Kinds.insert(0, cdtDate);
    auto lList = MakeSortableList(lOwner);
    // month and day before the year
    EXPECT_EQ(Shown(*lList), (QList<int>{1, 2, 0}));
    QString lText;
    TkvListDataType lType = cdtString;
    lList->GetItemData(lText, lType, 0, 0);
    EXPECT_EQ(lText, QStringLiteral("15.01.2024 09:30:00"));
}

// Sorting c, a, b gives the display order a, b, c, so data rows 1, 2, 0 show at positions 0, 1, 2.
// SetItemSelected and SetItemChecked take data rows, while RowSelected and CellChecked take
// display rows, so each pair refers to the same row.
TEST(SortableList, MapsCarrySelectionAndChecks)
{
    FakeListOwner lOwner;
    lOwner.Names = {QStringLiteral("Name")};
    lOwner.Rows = {{QStringLiteral("c")}, {QStringLiteral("a")}, {QStringLiteral("b")}};
    auto lList = MakeSortableList(lOwner);
    lList->SetMultiselect(true);
    lList->SetItemSelected(0, true);  // data row 0 ("c") shows last
    EXPECT_TRUE(lList->RowSelected(2));
    EXPECT_TRUE(lList->GetItemSelected(0));
    lList->SetItemChecked(0, 1, true);  // data row 1 ("a") shows first
    EXPECT_TRUE(lList->CellChecked(0, 0));
    // the owner hears data rows
    QList<int> lAsked;
    // The owner's background-colour callback is given data rows, so asking for display row 0
    // reports data row 1.
    lList->OnGetItemBgColor = [&](TkvListCustom*, QColor&, int, int aRow) { lAsked.append(aRow); };
    QColor lColour;
    lList->GetItemBgColor(lColour, 0, 0);
    EXPECT_EQ(lAsked, QList<int>{1});
}

// Adding a row to the owner makes the next ItemCount resort, and the owner's callback runs during
// it. During the resort Itemindex reads -1 and a nested ItemCount starts no second resort. Once
// the resort ends, data row 3 is current again.
TEST(SortableList, ReadingDuringAResort)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(5);
    auto lList = MakeSortableList(lOwner);
    lList->SetItemindex(3);
    QList<int> lSeen;
    int lDepth = 0;
    // lDepth keeps the callback from reading the list again if it were re-entered.
    lOwner.WhileAnswering = [&] {
        // the owner reads the list while answering: no second resort, no recursion
        ++lDepth;
        if (lDepth == 1) {
            lSeen.append(lList->Itemindex());
            lList->ItemCount();
        }
        --lDepth;
    };
    lOwner.Rows.append({QStringLiteral("r5"), QStringLiteral("x5")});
    EXPECT_EQ(lList->ItemCount(), 6);
    ASSERT_FALSE(lSeen.isEmpty());
    EXPECT_EQ(lSeen.first(), -1);
    EXPECT_FALSE(lList->ResortInProgress());
    // Cleared so the last check does not call back into the lambda and its captured locals.
    lOwner.WhileAnswering = nullptr;
    EXPECT_EQ(lList->Itemindex(), 3);
}
