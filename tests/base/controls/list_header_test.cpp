/*
 * Exercises the list header from its text helpers up to mouse handling: FitTextToWidth against a
 * fake width of seven pixels a character, the sort-column bookkeeping of TSortCols, the pure
 * ListHeaderLayout with its placement, hit tests, moves and layout text, and the TkvListHeader
 * widget with its layout string, heights and mouse gestures. Widget tests start from MakeHeader's
 * columns 1, 2, 3 at 100, 80 and 60 pixels, drive them through Drag and SendMove, and read the
 * order back row by row with RowDataIndexes. Layout text writes each column as data index:width,
 * with commas within a row and a semicolon after each row.
 */
#include "base/controls/list_header.h"
#include "base/controls/list_procs.h"
#include "support/test_print.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Seven pixels a character.
int FakeWidth(const QString& aText)
{
    return int(aText.size()) * 7;
}

// The move event is built by hand so that it carries aButtons as the buttons held during the move.
void SendMove(QWidget& aWidget, const QPoint& aPos, Qt::MouseButtons aButtons)
{
    QMouseEvent lMove(QEvent::MouseMove, QPointF(aPos), aWidget.mapToGlobal(QPointF(aPos)),
                      Qt::NoButton, aButtons, Qt::NoModifier);
    QApplication::sendEvent(&aWidget, &lMove);
}

// Press at one point, move to the other with the button held, release there.
void Drag(QWidget& aWidget, const QPoint& aFrom, const QPoint& aTo)
{
    QTest::mousePress(&aWidget, Qt::LeftButton, Qt::NoModifier, aFrom);
    SendMove(aWidget, aTo, Qt::LeftButton);
    QTest::mouseRelease(&aWidget, Qt::LeftButton, Qt::NoModifier, aTo);
}

// Three columns 1, 2, 3 of widths 100, 80, 60 in one row.
std::unique_ptr<TkvListHeader> MakeHeader()
{
    // Widened to 400 so all three columns, 240 pixels together, lie inside the widget; the height
    // stays as the header sets it.
    auto lHeader = std::make_unique<TkvListHeader>();
    lHeader->resize(400, lHeader->height());
    lHeader->addColumndirect(QStringLiteral("Name"), 1, false, Qt::AlignLeft, 100);
    lHeader->addColumndirect(QStringLiteral("Preis"), 2, false, Qt::AlignRight, 80);
    lHeader->addColumndirect(QStringLiteral("Datum"), 3, false, Qt::AlignLeft, 60);
    return lHeader;
}

QList<int> RowDataIndexes(const TkvListHeader& aHeader, int aRow)
{
    QList<int> lIndexes;
    for (int i = 0; i < aHeader.HeaderColCountInRow(aRow); ++i)
        lIndexes.append(aHeader.GetHeaderColumn(i, aRow)->DataIndex);
    return lIndexes;
}

} // namespace

// The cases trace a 6-pixel allowance. At width 60 the text may take 54: "Hello..." would take 56
// and "Hell..." takes 49, so four characters stay. At 40 only "H..." at 28 fits under 34.
TEST(ListProcs, FitTextToWidth)
{
    struct Case {
        const char* Text;
        int Width;
        const char* Expected;
    };
    const Case lCases[] = {
        {"Hello World", 100, "Hello World"},  // 77 <= 94
        {"Hello World", 83, "Hello World"},   // exactly width - 6
        {"Hello World", 60, "Hell..."},
        {"Hello World", 40, "H..."},
        {"Hello World", 10, "H..."},           // one character is left
        {"", 0, ""},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(FitTextToWidth(QLatin1String(c.Text), c.Width, &FakeWidth), QLatin1String(c.Expected))
            << c.Text << " in " << c.Width;

    // the marker counts bold: never narrower than the plain text
    QFont lFont;
    // An empty marker serves as the plain measure. With marker "WW", the text containing it must
    // measure at least as wide, while text without the marker measures the same.
    const TextMeasure lPlain = MarkerTextMeasure(lFont, QString());
    const TextMeasure lMarked = MarkerTextMeasure(lFont, QStringLiteral("WW"));
    const QString lText = QStringLiteral("aWWbwwc");
    EXPECT_GE(lMarked(lText), lPlain(lText));
    EXPECT_EQ(lMarked(QStringLiteral("abc")), lPlain(QStringLiteral("abc")));
}

TEST(SortCols, OrderDirectionsAndEvents)
{
    TSortCols lCols;
    int lEvents = 0;
    lCols.OnSortColChanged = [&] { ++lEvents; };
    EXPECT_EQ(lCols.FirstSortCol(), 0);
    lCols.SetFirstSortCol(5);
    EXPECT_EQ(lCols.FirstSortCol(), 5);
    // With the first sort column at 5, the test expects sort numbers 1 and 5 to map to columns 0
    // and 4, 6 to stay 6, and 1001 to give -1.
    EXPECT_EQ(lCols.SortColFromSortNumber(1), 0);
    EXPECT_EQ(lCols.SortColFromSortNumber(5), 4);
    EXPECT_EQ(lCols.SortColFromSortNumber(6), 6);
    EXPECT_EQ(lCols.SortColFromSortNumber(1001), -1);
    // 1001 is refused, so the first sort column stays 5.
    lCols.SetFirstSortCol(1001);
    EXPECT_EQ(lCols.FirstSortCol(), 5);
    // Column 2000 was never set and reads "u". "D" is taken as down and reads back as "d", and the
    // unknown "x" leaves it down.
    EXPECT_EQ(lCols.GetSortTypeAsString(2000), QStringLiteral("u"));
    lCols.SetSortTypeAsString(3, QStringLiteral("D"));
    EXPECT_EQ(lCols.GetSortType(3), lhdown);
    EXPECT_EQ(lCols.ReverseSortType(3), lhup);
    lCols.SetSortTypeAsString(3, QStringLiteral("x"));
    EXPECT_EQ(lCols.GetSortTypeAsString(3), QStringLiteral("d"));
    EXPECT_EQ(lEvents, 2);
}

TEST(ListHeaderLayout, AddingColumns)
{
    // AddColumn takes text, data index, alignment, width, row and position. A data index of -1
    // gets the next free one (0 here), and -5 gets one past the highest so far (8).
    ListHeaderLayout lLayout;
    EXPECT_EQ(lLayout.AddColumn(QStringLiteral("a"), -1, Qt::AlignLeft, 50, 0, -1)->DataIndex, 0);
    EXPECT_EQ(lLayout.AddColumn(QStringLiteral("b"), 7, Qt::AlignLeft, 50, 0, -1)->DataIndex, 7);
    EXPECT_EQ(lLayout.AddColumn(QStringLiteral("c"), -5, Qt::AlignLeft, 50, -2, 0)->DataIndex, 8);
    // The column named "NV_versteckt" is refused with nullptr and does not count in ColCount.
    EXPECT_EQ(lLayout.AddColumn(QStringLiteral("NV_versteckt"), 9, Qt::AlignLeft, 50, 0, -1), nullptr);
    EXPECT_EQ(lLayout.ColCount(), 3);
    // row -2 counts as 0, position 0 puts it first
    EXPECT_EQ(lLayout.Column(0, 0)->ColumnText, QStringLiteral("c"));
    // a missing row is created; a position outside appends
    lLayout.AddColumn(QStringLiteral("d"), -1, Qt::AlignLeft, 30, 2, 99);
    // Rows 0 to 2 now exist. Row 0 holds c, a, b at 50 each, so its 150 is the widest, and b (data
    // index 7) starts at 100.
    EXPECT_EQ(lLayout.RowCount(), 3);
    EXPECT_EQ(lLayout.MaxRowWidth(), 150);
    EXPECT_EQ(lLayout.ColumnLeft(lLayout.ColumnOfDataIndex(7)), 100);
}

TEST(ListHeaderLayout, HitTests)
{
    // Row 0 holds a (0 to 99) and b (100 to 179); row 1 holds c (0 to 59). Each case checks the
    // column under x, the column whose right edge x grabs, and where a dropped column would go.
    ListHeaderLayout lLayout;
    lLayout.AddColumn(QStringLiteral("a"), 1, Qt::AlignLeft, 100, 0, -1);
    lLayout.AddColumn(QStringLiteral("b"), 2, Qt::AlignLeft, 80, 0, -1);
    lLayout.AddColumn(QStringLiteral("c"), 3, Qt::AlignLeft, 60, 1, -1);
    struct Case {
        int X;
        int Row;
        int At;       // ColumnAt
        int Edge;     // EdgeAt, 0 for none
        int Target;   // DropTargetAt column
        bool Before;
    };
    // x = 99, 100 and 105 grab a's right edge but 106 grabs none; b's edge already counts at 175
    // and c's at 58. Drops go before a column left of its middle (a at 50, b at 140) and after it
    // from there on, and x = 500 past the row's end falls on b.
    const Case lCases[] = {
        {0, 0, 1, 0, 1, true},     {49, 0, 1, 0, 1, true},   {50, 0, 1, 0, 1, false},
        {99, 0, 1, 1, 1, false},   {100, 0, 2, 1, 2, true},  {105, 0, 2, 1, 2, true},
        {106, 0, 2, 0, 2, true},   {175, 0, 2, 2, 2, false}, {500, 0, 2, 0, 2, false},
        {10, 1, 3, 0, 3, true},    {58, 1, 3, 3, 3, false},
    };
    for (const Case& c : lCases) {
        EXPECT_EQ(lLayout.ColumnAt(c.X, c.Row)->DataIndex, c.At) << c.X << "," << c.Row;
        const TkvListHeaderColumn* lEdge = lLayout.EdgeAt(c.X, c.Row);
        EXPECT_EQ(lEdge != nullptr ? lEdge->DataIndex : 0, c.Edge) << c.X << "," << c.Row;
        const ListHeaderLayout::DropTarget lTarget = lLayout.DropTargetAt(c.X, c.Row);
        EXPECT_EQ(lTarget.Column->DataIndex, c.Target) << c.X << "," << c.Row;
        EXPECT_EQ(lTarget.Before, c.Before) << c.X << "," << c.Row;
    }
    // Row 2 has no columns, so hit tests there find nothing. RowAt splits y into rows of 20 pixels
    // and gives -1 above the first and below the last of 2 rows.
    EXPECT_EQ(lLayout.ColumnAt(10, 2), nullptr);
    EXPECT_EQ(lLayout.DropTargetAt(10, 5).Column, nullptr);
    EXPECT_EQ(ListHeaderLayout::RowAt(0, 20, 2), 0);
    EXPECT_EQ(ListHeaderLayout::RowAt(19, 20, 2), 0);
    EXPECT_EQ(ListHeaderLayout::RowAt(20, 20, 2), 1);
    EXPECT_EQ(ListHeaderLayout::RowAt(40, 20, 2), -1);
    EXPECT_EQ(ListHeaderLayout::RowAt(-1, 20, 2), -1);

    // moving onto itself changes nothing; without a target into a new last row
    TkvListHeaderColumn* lA = lLayout.ColumnOfDataIndex(1);
    lLayout.MoveColumn(lA, ListHeaderLayout::DropTarget{lA, true});
    EXPECT_EQ(lLayout.LayoutText(), QStringLiteral("1:100,2:80;3:60;"));
    // Dropped after c in row 1, a leaves row 0 and follows 3.
    lLayout.MoveColumn(lA, ListHeaderLayout::DropTarget{lLayout.ColumnOfDataIndex(3), false});
    EXPECT_EQ(lLayout.LayoutText(), QStringLiteral("2:80;3:60,1:100;"));
    // An empty DropTarget puts b into a new last row; row 0, now empty, no longer appears in the
    // text.
    lLayout.MoveColumn(lLayout.ColumnOfDataIndex(2), ListHeaderLayout::DropTarget{});
    EXPECT_EQ(lLayout.LayoutText(), QStringLiteral("3:60,1:100;2:80;"));
}

TEST(ListHeader, LayoutTextRoundTrips)
{
    // The part after the rows, "$2$d", sets sort column 2 going down; one SetINIstring raises
    // OnColSizePosChanged once.
    auto lHeader = MakeHeader();
    int lChanged = 0;
    lHeader->OnColSizePosChanged = [&](QObject*) { ++lChanged; };
    const QString lText = QStringLiteral("1:120,2:80;3:200;$2$d");
    lHeader->SetINIstring(lText);
    EXPECT_EQ(lHeader->INIstring(), lText);
    EXPECT_EQ(lHeader->HeaderRowCount(), 2);
    EXPECT_EQ(lHeader->SortIndex(), 2);
    EXPECT_EQ(lChanged, 1);

    // A fresh header reading that text writes it back the same, so the string survives a save and
    // load.
    auto lFresh = MakeHeader();
    lFresh->SetINIstring(lHeader->INIstring());
    EXPECT_EQ(lFresh->INIstring(), lText);

    // a long layout survives whole
    auto lWide = std::make_unique<TkvListHeader>();
    // 120 columns in one row, listed in reverse with widths 31 to 150, give a string of several
    // hundred characters that must come back unchanged.
    QStringList lEntries;
    for (int i = 1; i <= 120; ++i) {
        lWide->addColumndirect(QStringLiteral("c%1").arg(i), i, false, Qt::AlignLeft, 40);
        lEntries.append(QStringLiteral("%1:%2").arg(121 - i).arg(30 + i));
    }
    const QString lLong = lEntries.join(QLatin1Char(',')) + QStringLiteral(";$7$u");
    lWide->SetINIstring(lLong);
    EXPECT_EQ(lWide->INIstring(), lLong);
}

TEST(ListHeader, LayoutTextWithUnknownAndMissingParts)
{
    auto lHeader = MakeHeader();
    lHeader->SetSortIndex(3);
    // DataIndex 9 names no column; entries with an empty part are skipped;
    // column 2 is not named and stays in the first row
    lHeader->SetINIstring(QStringLiteral("9:50,3:70,:40,1:;1:90"));
    // The text's two rows become header rows 1 and 2, below the unnamed column 2 that keeps row 0;
    // "1:90" from the second text row places column 1 last.
    EXPECT_EQ(RowDataIndexes(*lHeader, 0), (QList<int>{2}));
    EXPECT_EQ(RowDataIndexes(*lHeader, 1), (QList<int>{3}));
    EXPECT_EQ(RowDataIndexes(*lHeader, 2), (QList<int>{1}));
    EXPECT_EQ(lHeader->GetColWidthFromDataIndex(1), 90);
    EXPECT_EQ(lHeader->GetColWidthFromDataIndex(3), 70);
    // An unknown data index reads a width of 10.
    EXPECT_EQ(lHeader->GetColWidthFromDataIndex(42), 10);
    // no "$": the sort column stays
    EXPECT_EQ(lHeader->SortIndex(), 3);
}

TEST(ListHeader, HeightsAndRows)
{
    TkvListHeader lEmpty;
    // Without columns the header is 4 high and 30 wide.
    EXPECT_EQ(lEmpty.HeaderHeight(), 4);
    EXPECT_EQ(lEmpty.width(), 30);

    auto lHeader = MakeHeader();
    const int h = lHeader->HeaderColumnHeight();
    EXPECT_EQ(lHeader->height(), h);
    lHeader->SetINIstring(QStringLiteral("1:100;2:80;3:60;"));
    EXPECT_EQ(lHeader->HeaderRowCount(), 3);
    // Rows share a border line, so three rows of h take 3 * (h - 1) + 1; with h = 20 that is 58.
    EXPECT_EQ(lHeader->HeaderHeight(), 3 * (h - 1) + 1);
    lHeader->SetLastRowVisible(false);
    // Hiding the last row leaves two, and y = 2h + 1 lies below them, giving -1.
    EXPECT_EQ(lHeader->HeaderRowCount(), 2);
    EXPECT_EQ(lHeader->height(), 2 * (h - 1) + 1);
    EXPECT_EQ(lHeader->GetHeaderRowFromMousepos(2 * h + 1), -1);
    lHeader->SetHeaderVisible(false);
    EXPECT_EQ(lHeader->height(), 0);
    lHeader->SetHeaderVisible(true);
    // A column height of 30 gives 2 * 29 + 1 = 59 for the two visible rows.
    lHeader->SetHeaderColumnHeight(30);
    EXPECT_EQ(lHeader->height(), 2 * 29 + 1);

    // sorting switched off reads 0; on again starts at column 1
    lHeader->SetSortEnabled(false);
    EXPECT_EQ(lHeader->SortIndex(), 0);
    lHeader->SetSortEnabled(true);
    EXPECT_EQ(lHeader->SortIndex(), 1);
}

TEST(ListHeader, ClickSortsAndDragMoves)
{
    auto lHeader = MakeHeader();
    int lSortEvents = 0;
    lHeader->OnSortColChanged = [&](QObject*) { ++lSortEvents; };
    const int y = lHeader->HeaderColumnHeight() / 2;
    // a click on another column makes it the sort column
    QTest::mouseClick(lHeader.get(), Qt::LeftButton, Qt::NoModifier, QPoint(130, y));
    EXPECT_EQ(lHeader->SortIndex(), 2);
    EXPECT_EQ(lHeader->SortCols().GetSortType(2), lhup);
    // a click with a 3-pixel jitter on the sort column reverses it
    Drag(*lHeader, QPoint(130, y), QPoint(133, y + 3));
    EXPECT_EQ(lHeader->SortCols().GetSortType(2), lhdown);
    EXPECT_EQ(RowDataIndexes(*lHeader, 0), (QList<int>{1, 2, 3}));
    EXPECT_GE(lSortEvents, 2);
    // a 6-pixel drag moves the column instead: into the right half of column 2
    Drag(*lHeader, QPoint(40, y), QPoint(46 + 100, y));
    EXPECT_EQ(RowDataIndexes(*lHeader, 0), (QList<int>{2, 1, 3}));
    EXPECT_EQ(lHeader->SortCols().GetSortType(2), lhdown);
    // dragged below the rows: a new last row
    Drag(*lHeader, QPoint(200, y), QPoint(200, 3 * lHeader->HeaderColumnHeight()));
    EXPECT_EQ(RowDataIndexes(*lHeader, 0), (QList<int>{2, 1}));
    EXPECT_EQ(RowDataIndexes(*lHeader, 1), (QList<int>{3}));
    EXPECT_EQ(lHeader->HeaderRowCount(), 2);
}

TEST(ListHeader, DragShowsTargetAndExtraRow)
{
    auto lHeader = MakeHeader();
    const int h = lHeader->HeaderColumnHeight();
    const int y = h / 2;
    QTest::mousePress(lHeader.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));
    // x = 110 lies left of column 2's middle, so the drag marks an insert before 2.
    SendMove(*lHeader, QPoint(110, y), Qt::LeftButton);
    EXPECT_EQ(lHeader->InsertBeforeItem()->DataIndex, 2);
    // Moving below the rows grows the header by one row while the drag lasts; the release clears
    // the marker and keeps the new row.
    SendMove(*lHeader, QPoint(20, 2 * h), Qt::LeftButton);
    EXPECT_EQ(lHeader->HeaderHeight(), 2 * (h - 1) + 1);
    QTest::mouseRelease(lHeader.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 2 * h));
    EXPECT_EQ(lHeader->InsertBeforeItem(), nullptr);
    EXPECT_EQ(lHeader->HeaderRowCount(), 2);
}

TEST(ListHeader, ResizeByTheRightEdgeScrolled)
{
    auto lHeader = MakeHeader();
    int lChanged = 0;
    lHeader->OnColSizePosChanged = [&](QObject*) { ++lChanged; };
    // With offset 50 a screen x maps to content x + 50, so 45 and 55 fall on either side of column
    // 1's right edge at 100.
    lHeader->SethScrolloffset(50);
    const int y = lHeader->HeaderColumnHeight() / 2;
    // column 1's right edge is at 100 in the content, at 50 on the screen
    EXPECT_EQ(lHeader->DataIndexFromMousePos(45, y), 1);
    EXPECT_EQ(lHeader->DataIndexFromMousePos(55, y), 2);
    // The press at 52 (content 102) grabs column 1's edge. Moving 20 pixels right widens it from
    // 100 to 120, without sorting or moving columns.
    Drag(*lHeader, QPoint(52, y), QPoint(72, y));
    EXPECT_EQ(lHeader->GetColWidthFromDataIndex(1), 120);
    EXPECT_EQ(RowDataIndexes(*lHeader, 0), (QList<int>{1, 2, 3}));
    EXPECT_EQ(lHeader->SortIndex(), 0);  // no click sorting
    // never narrower than 4
    Drag(*lHeader, QPoint(70, y), QPoint(-200, y));
    EXPECT_EQ(lHeader->GetColWidthFromDataIndex(1), 4);
    EXPECT_GE(lChanged, 2);
}
