/*
 * Tests the row arithmetic in list_geometry and TkvListCustom, a list whose columns and cells come
 * from an owner attached through FakeListOwner::Attach. MakeList attaches, sizes and shows the
 * list, then calls ItemCount before any check. RowPoint, Press, DragRows and ShiftArrow create
 * mouse and key input at the centre of a row's cell. SelectedRows reads the selection back through
 * RowSelected. The tests cover selection modes, scrolling, incremental search, check boxes, an
 * owner that stores the selection, a two-row header and optimised widths.
 */
#include "base/colors.h"
#include "base/controls/list_geometry.h"
#include "base/controls/owner_data_list.h"
#include "base/debug_log.h"
#include "list_owner.h"
#include "support/test_print.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<TkvListCustom> MakeList(FakeListOwner& aOwner, int aHeight = 300)
{
    auto lList = std::make_unique<TkvListCustom>();
    aOwner.Attach(*lList);
    lList->resize(300, aHeight);
    lList->show();
    // The result is thrown away: ItemCount is called only for its effect, as before the column
    // checks further down.
    lList->ItemCount();
    return lList;
}

QPoint RowPoint(TkvListCustom& aList, int aRow, int aDataColumn = 0)
{
    // CellRect takes the data column first and the row second. Its centre keeps the point away
    // from cell borders.
    return aList.CellRect(aDataColumn, aRow).center();
}

void Press(TkvListCustom& aList, int aRow, Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
{
    QTest::mousePress(aList.viewport(), Qt::LeftButton, aModifiers, RowPoint(aList, aRow));
}

void DragRows(TkvListCustom& aList, int aFrom, int aTo,
              Qt::KeyboardModifiers aModifiers = Qt::NoModifier)
{
    Press(aList, aFrom, aModifiers);
    const QPoint lTo = RowPoint(aList, aTo);
    // The move reports LeftButton as held but not as the trigger, which is how a drag looks while
    // the button is down.
    QMouseEvent lMove(QEvent::MouseMove, QPointF(lTo), aList.viewport()->mapToGlobal(QPointF(lTo)),
                      Qt::NoButton, Qt::LeftButton, aModifiers);
    QApplication::sendEvent(aList.viewport(), &lMove);
    QTest::mouseRelease(aList.viewport(), Qt::LeftButton, aModifiers, lTo);
}

// An arrow key with Shift held down all along (no Shift press or release).
void ShiftArrow(TkvListCustom& aList, Qt::Key aKey)
{
    // QTest::keyClick with a modifier would press and release Shift around each key. These raw
    // events leave the Shift state, and with it the selection anchor, as the test set it.
    QKeyEvent lPress(QEvent::KeyPress, aKey, Qt::ShiftModifier);
    QApplication::sendEvent(&aList, &lPress);
    QKeyEvent lRelease(QEvent::KeyRelease, aKey, Qt::ShiftModifier);
    QApplication::sendEvent(&aList, &lRelease);
}

QList<int> SelectedRows(TkvListCustom& aList)
{
    QList<int> lRows;
    for (int i = 0; i < aList.ItemCount(); ++i)
        if (aList.RowSelected(i))
            lRows.append(i);
    return lRows;
}

} // namespace

TEST(ListGeometry, RowsAndKeys)
{
    // 100 pixels hold 4 whole rows of 21, and a negative height holds none. For ListRowAt, pixel
    // 59 with rows of 20 lies 2 rows below top row 10, giving 12. A pixel past the end clamps to
    // the last row, 14 of 15. A negative pixel or an empty list gives -1.
    EXPECT_EQ(ListWindowRowCount(100, 21), 4);
    EXPECT_EQ(ListWindowRowCount(-5, 21), 0);
    EXPECT_EQ(ListRowAt(0, 20, 10, 100), 10);
    EXPECT_EQ(ListRowAt(59, 20, 10, 100), 12);
    EXPECT_EQ(ListRowAt(500, 20, 10, 15), 14);
    EXPECT_EQ(ListRowAt(-1, 20, 10, 100), -1);
    EXPECT_EQ(ListRowAt(5, 20, 0, 0), -1);

    struct Case {
        ListKey Key;
        int Current;
        int Top;
        int Expected;
    };
    // window of 10 rows, 100 rows
    const Case lCases[] = {
        {ListKey::Down, 5, 0, 6},       {ListKey::Down, 99, 90, 99},
        {ListKey::Up, 0, 0, 0},         {ListKey::Up, -1, 0, 0},
        {ListKey::PageDown, 50, 50, 58}, // to the last fully shown row
        {ListKey::PageDown, 58, 50, 68}, // then a window further
        {ListKey::PageDown, 95, 90, 98},
        {ListKey::PageDown, 98, 90, 99},
        {ListKey::PageUp, 55, 50, 50},   // to the top row
        {ListKey::PageUp, 50, 50, 41},   // then a window - 1 back
        {ListKey::PageUp, 5, 5, 0},
        {ListKey::Home, 40, 35, 0},      {ListKey::End, 40, 35, 99},
    };
    for (const Case& c : lCases)
        EXPECT_EQ(ListKeyTarget(c.Key, c.Current, c.Top, 10, 100), c.Expected)
            << int(c.Key) << " from " << c.Current << " top " << c.Top;

    // A key target below the window pulls the top so that the target becomes the last fully shown
    // row: 68 - 10 + 2 = 60. A target above the window becomes the top. ListTopRowForItemindex has
    // its own margin: 70 gives 63. ListTopRowForCount pulls the top back so the window ends at the
    // count: 55 - 10 = 45, and never below 0.
    EXPECT_EQ(ListTopRowForKey(68, 50, 10), 60);
    EXPECT_EQ(ListTopRowForKey(58, 50, 10), 50);
    EXPECT_EQ(ListTopRowForKey(41, 50, 10), 41);
    EXPECT_EQ(ListTopRowForItemindex(70, 50, 10), 63);
    EXPECT_EQ(ListTopRowForItemindex(60, 50, 10), 50);
    EXPECT_EQ(ListTopRowForItemindex(3, 50, 10), 3);
    EXPECT_EQ(ListTopRowForItemindex(-1, 50, 10), 0);
    EXPECT_EQ(ListTopRowForCount(50, 10, 55), 45);
    EXPECT_EQ(ListTopRowForCount(50, 10, 5), 0);
    EXPECT_EQ(ListTopRowForCount(20, 10, 55), 20);
}

TEST(OwnerDataList, EmptyListWithoutOwner)
{
    TkvListCustom lList;
    lList.resize(200, 150);
    lList.show();
    // Without an owner the list has no rows, no vertical bar, a white viewport and a header 4
    // pixels high.
    EXPECT_EQ(lList.ItemCount(), 0);
    EXPECT_EQ(lList.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QImage lImage = lList.viewport()->grab().toImage();
    EXPECT_EQ(lImage.pixelColor(lImage.width() / 2, lImage.height() / 2), QColor(Qt::white));
    EXPECT_EQ(lList.Header()->HeaderHeight(), 4);
}

TEST(OwnerDataList, ColumnsFromTheOwner)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(3);
    lOwner.Names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                    QStringLiteral("D"), QStringLiteral("E")};
    TkvListCustom lList;
    lOwner.Attach(lList);
    lList.SetColVisible(2, false);
    lList.ItemCount();
    // The owner offers five names. Hiding column 2 leaves 4, and SetMaxRows(3) on the second list
    // leaves 3 columns, whose third header is "C".
    EXPECT_EQ(lList.ColCount(), 4);  // column 2 hidden
    EXPECT_EQ(lList.SortIndex(), 1);

    TkvListCustom lLimited;
    lOwner.Attach(lLimited);
    lLimited.SetMaxRows(3);
    lLimited.ItemCount();
    EXPECT_EQ(lLimited.ColCount(), 3);
    EXPECT_EQ(lLimited.Header()->GetHeaderColumn(2, 0)->ColumnText, QStringLiteral("C"));

    EXPECT_EQ(lList.DatumFormatOhneJahr(), QStringLiteral("dd.mm"));
    lList.SetDatumFormat(QStringLiteral("yyyy-mm-dd"));
    // Removing the year part of "yyyy-mm-dd" leaves "-mm-dd".
    EXPECT_EQ(lList.DatumFormatOhneJahr(), QStringLiteral("-mm-dd"));
}

TEST(OwnerDataList, CellsPaintedFromTheOwnerAndHiddenData)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(2);
    auto lList = MakeList(lOwner);
    // While the debug log records, the viewport is grabbed, so every painted cell text lands in
    // the log. Column 1, with its data hidden, must paint "#####". The log must also contain "r1"
    // and must not contain "x0".
    lList->SetColShowData(1, false);
    TkvDebugLog& lLog = DebugLog();
    lLog.Clear();
    lLog.SetRecording(true);
    lList->viewport()->grab();
    lLog.SetRecording(false);
    QStringList lLines;
    lLog.DebuginfoToStrings(lLines);
    lLog.Clear();
    const QString lAll = lLines.join(QLatin1Char('\n'));
    EXPECT_TRUE(lAll.contains(QStringLiteral("Paint -> r1")));
    EXPECT_TRUE(lAll.contains(QStringLiteral("Paint -> #####")));
    EXPECT_FALSE(lAll.contains(QStringLiteral("Paint -> x0")));
}

TEST(OwnerDataList, SingleSelectionClick)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(10);
    auto lList = MakeList(lOwner);
    int lClicks = 0;
    lList->OnClick = [&](QObject*) { ++lClicks; };
    QTest::mouseClick(lList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(*lList, 3));
    EXPECT_EQ(lList->Itemindex(), 3);
    // In single selection a click only moves Itemindex: Selcount stays 0 and OnClick fires once.
    // The row colour may be navy or ShadeColor of navy at 80, and either one passes.
    EXPECT_EQ(lList->Selcount(), 0);
    EXPECT_EQ(lClicks, 1);
    // the current row is drawn in the selection colour
    const QImage lImage = lList->viewport()->grab().toImage();
    const QColor lRowColor = lImage.pixelColor(lList->CellRect(0, 3).topLeft() + QPoint(2, 2));
    EXPECT_TRUE(lRowColor == QColor(0, 0, 128) || lRowColor == ShadeColor(QColor(0, 0, 128), 80))
        << lRowColor.name().toStdString();
    EXPECT_TRUE(lList->IsFirstItem() == false && lList->IsLastItem() == false);
    lList->SelectLastItemindex();
    EXPECT_TRUE(lList->IsLastItem());
}

TEST(OwnerDataList, ExtendedDragSelection)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(10);
    auto lList = MakeList(lOwner);
    lList->SetMultiselect(true);
    lList->SetExtendedSelect(true);
    int lSelcount = 0;
    lList->OnSelcountChange = [&](TkvListCustom*) { ++lSelcount; };
    lList->SetRowSelected(8, true);
    lSelcount = 0;
    // Row 8 was selected before the drag, but a plain drag replaces the selection with 2..5 and
    // leaves no pending invert range (-1).
    DragRows(*lList, 2, 5);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(lList->Itemindex(), 5);
    EXPECT_EQ(lList->InvertSelectBegin(), -1);
    EXPECT_LE(lSelcount, 2);  // the unselect and the drag, each once

    // with Shift the same drag toggles 2..5 and keeps the others
    lList->SetRowSelected(3, false);
    lList->SetRowSelected(8, true);
    // Before this drag, 2, 4, 5 and 8 are selected. Toggling 2..5 clears 2, 4 and 5 and sets 3, so
    // 3 and 8 remain.
    DragRows(*lList, 2, 5, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{3, 8}));
    EXPECT_EQ(lList->Selcount(), 2);

    // without ExtendedSelect a click toggles one row
    lList->SetExtendedSelect(false);
    QTest::mouseClick(lList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(*lList, 0));
    // Without ExtendedSelect, a click on row 0 adds it to the selection. Space on the current row
    // 0 then removes it again.
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{0, 3, 8}));
    // Space toggles the current row
    QTest::keyClick(lList.get(), Qt::Key_Space);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{3, 8}));
}

TEST(OwnerDataList, ShiftKeysExtendFromTheAnchor)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(20);
    auto lList = MakeList(lOwner);
    lList->SetMultiselect(true);
    lList->SetExtendedSelect(true);
    lList->SetCurrentRow(4);
    QTest::keyClick(lList.get(), Qt::Key_Down);        // 5, selected alone
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{5}));
    // Shift is held from here, so row 5 stays the anchor. Two Downs select 5..7, one Up leaves
    // 5..6, and two more Ups reach 4, giving 4..5.
    QTest::keyPress(lList.get(), Qt::Key_Shift);
    ShiftArrow(*lList, Qt::Key_Down);
    ShiftArrow(*lList, Qt::Key_Down);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{5, 6, 7}));
    ShiftArrow(*lList, Qt::Key_Up);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{5, 6}));
    ShiftArrow(*lList, Qt::Key_Up);
    ShiftArrow(*lList, Qt::Key_Up);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{4, 5}));
    QTest::keyRelease(lList.get(), Qt::Key_Shift);
    // a new Shift press anchors at the current row
    QTest::keyClick(lList.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{4, 5}));
    EXPECT_EQ(lList->Itemindex(), 5);
    // without Shift the extended list selects only the new row
    QTest::keyClick(lList.get(), Qt::Key_End);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{19}));
}

TEST(OwnerDataList, PageKeysWhileScrolled)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(200);
    auto lList = MakeList(lOwner);
    // WindowRowCount stands in for the window size of ListKeyTarget. The first PageDown stops at
    // the last fully shown row without scrolling. Each later page key moves a window, and the top
    // follows. Each of the four page keys fires OnClick.
    const int lRows = lList->WindowRowCount();
    ASSERT_GE(lRows, 4);
    EXPECT_EQ(lList->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    lList->verticalScrollBar()->setValue(100);
    EXPECT_EQ(lList->TopRow(), 100);
    lList->SetCurrentRow(100);
    EXPECT_EQ(lList->TopRow(), 100);
    int lClicks = 0;
    lList->OnClick = [&](QObject*) { ++lClicks; };

    QTest::keyClick(lList.get(), Qt::Key_PageDown);
    EXPECT_EQ(lList->Itemindex(), 100 + lRows - 2);
    EXPECT_EQ(lList->TopRow(), 100);
    QTest::keyClick(lList.get(), Qt::Key_PageDown);
    EXPECT_EQ(lList->Itemindex(), 100 + 2 * lRows - 2);
    EXPECT_EQ(lList->TopRow(), 100 + lRows);
    QTest::keyClick(lList.get(), Qt::Key_PageUp);
    EXPECT_EQ(lList->Itemindex(), 100 + lRows);
    QTest::keyClick(lList.get(), Qt::Key_PageUp);
    EXPECT_EQ(lList->Itemindex(), 100 + lRows - (lRows - 1));
    EXPECT_EQ(lList->TopRow(), lList->Itemindex());
    EXPECT_EQ(lClicks, 4);
    // the vertical bar stops at the last row
    lList->verticalScrollBar()->setValue(1000);
    // With 200 rows, the bar cannot take the top past row 199.
    EXPECT_EQ(lList->TopRow(), 199);
    // the wheel scrolls four rows a notch
    lList->SetTopRow(50);
    QWheelEvent lWheel(QPointF(10, 10), lList->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                       QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // One notch down (-120) moves the top from 50 to 54.
    QApplication::sendEvent(lList->viewport(), &lWheel);
    EXPECT_EQ(lList->TopRow(), 54);
    // a click below the header in a scrolled list hits the shown row
    QTest::mouseClick(lList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(*lList, 56));
    EXPECT_EQ(lList->Itemindex(), 56);
}

TEST(OwnerDataList, IncrementalSearch)
{
    FakeListOwner lOwner;
    lOwner.Names = {QStringLiteral("Name"), QStringLiteral("Code")};
    lOwner.Rows = {{QStringLiteral("Zeta"), QStringLiteral("a1")},
                   {QStringLiteral("Alpha"), QStringLiteral("b2")},
                   {QStringLiteral("Delta"), QStringLiteral("AB3")},
                   {QStringLiteral("abend"), QStringLiteral("c4")}};
    auto lList = MakeList(lOwner);
    // "a" matches "a1" in the second column of row 0. "ab" then matches "AB3" in row 2 before
    // "abend" in row 3, so the match ignores case. A Down key clears the search text.
    QTest::keyClicks(lList.get(), QStringLiteral("a"));
    EXPECT_EQ(lList->Itemindex(), 0);  // "a1" in the second column
    QTest::keyClicks(lList.get(), QStringLiteral("b"));
    EXPECT_EQ(lList->Itemindex(), 2);  // "AB3" comes before "abend"
    EXPECT_EQ(lList->IncSearchtext(), QStringLiteral("ab"));
    QTest::keyClick(lList.get(), Qt::Key_Down);
    EXPECT_EQ(lList->IncSearchtext(), QString());
    EXPECT_EQ(lList->Itemindex(), 3);
    lList->SetEnableSelectSearchtext(false);
    // With search selection disabled, "z" leaves the current row at 3, although row 0 starts with
    // "Zeta".
    QTest::keyClicks(lList.get(), QStringLiteral("z"));
    EXPECT_EQ(lList->Itemindex(), 3);
}

TEST(OwnerDataList, CheckBoxes)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(5);
    lOwner.Width = 200;  // wider than the control together: a horizontal bar
    auto lList = MakeList(lOwner);
    lList->SetColCheckable(0, true);
    lList->SetColCheckable(1, true);
    lList->SetMultiselect(true);
    lList->SetRowSelected(1, true);
    lList->SetCurrentRow(1);
    int lSelcount = 0;
    lList->OnSelcountChange = [&](TkvListCustom*) { ++lSelcount; };
    // A click in a checkable column toggles only that cell's mark. The current row stays 1, and
    // the selection stays only row 1, yet OnSelcountChange fires once.
    QTest::mouseClick(lList->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(*lList, 3, 0));
    EXPECT_TRUE(lList->CellChecked(0, 3));
    EXPECT_FALSE(lList->CellChecked(1, 3));
    EXPECT_EQ(lList->Itemindex(), 1);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{1}));
    EXPECT_EQ(lSelcount, 1);

    // scrolled horizontally, the click hits the column shown under the pointer
    ASSERT_EQ(lList->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QScrollBar* lBar = lList->horizontalScrollBar();
    lBar->setValue(lBar->maximum());
    ASSERT_GT(lBar->value(), 0);
    EXPECT_EQ(lList->Header()->hScrolloffset(), lBar->value());
    // The point lies 30 pixels into column 1 of row 2. That column must start right of 0 after
    // scrolling, so the click is mapped through the header's scroll offset.
    const QPoint lPoint = lList->CellRect(1, 2).topLeft() + QPoint(30, 5);
    ASSERT_GT(lList->CellRect(1, 2).left(), 0);
    QTest::mouseClick(lList->viewport(), Qt::LeftButton, Qt::NoModifier, lPoint);
    EXPECT_TRUE(lList->CellChecked(1, 2));
    EXPECT_FALSE(lList->CellChecked(0, 2));
    // the owner can store the marks itself
    bool lStored = false;
    // When aSet is true, OnChecked receives the new mark. When aSet is false, it must fill
    // aChecked, so CellChecked reads back only what the owner kept.
    lList->OnChecked = [&](TkvListCustom*, bool& aChecked, int aCol, int aRow, bool aSet) {
        if (aSet)
            lStored = aChecked && aCol == 1 && aRow == 4;
        else
            aChecked = lStored && aCol == 1 && aRow == 4;
    };
    lList->SetCellChecked(1, 4, true);
    EXPECT_TRUE(lStored);
    EXPECT_TRUE(lList->CellChecked(1, 4));
}

TEST(OwnerDataList, OwnerStoresTheSelection)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(6);
    auto lList = MakeList(lOwner);
    QList<bool> lMarks(6, false);
    // Onselected follows the same pattern as OnChecked: it stores the mark on set and fills
    // aSelected on read.
    lList->Onselected = [&](TkvListCustom*, bool& aSelected, int aRow, bool aSet) {
        if (aSet)
            lMarks[aRow] = aSelected;
        else
            aSelected = lMarks[aRow];
    };
    // without Multiselect no row counts as selected
    lList->SetRowSelected(2, true);
    // Without Multiselect the call never marks row 2.
    EXPECT_FALSE(lMarks[2]);
    lList->SetMultiselect(true);
    lList->SelectAll();
    EXPECT_EQ(lMarks.count(true), 6);
    // SelectXItems(2) leaves exactly the first two rows selected.
    lList->SelectXItems(2);
    EXPECT_EQ(SelectedRows(*lList), (QList<int>{0, 1}));
    lList->UnselectAll();
    EXPECT_EQ(lList->Selcount(), 0);
}

TEST(OwnerDataList, MultiRowLayout)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(30);
    lOwner.Names.append(QStringLiteral("Drei"));
    auto lList = MakeList(lOwner);
    const int h = lList->Header()->HeaderColumnHeight();
    int lChanged = 0;
    lList->OnColSizePosChanged = [&](QObject*) { ++lChanged; };
    // After this header string, the checks show a two-row layout. The list row height is 2 * (h -
    // 1) + 1, for example 39 when h is 20. Column 2 sits h - 1 below column 0 in the same list
    // row, and both point lookups map it back. The string reads back unchanged, and
    // OnColSizePosChanged fires once.
    lList->SetIniHeaderData(QStringLiteral("1:100,2:80;3:120;$1$u"));
    EXPECT_EQ(lChanged, 1);
    EXPECT_EQ(lList->RowHeight(), 2 * (h - 1) + 1);
    // the column of the second header row stands below the first in the same list row
    EXPECT_EQ(lList->CellRect(2, 3).top() - lList->CellRect(0, 3).top(), h - 1);
    EXPECT_EQ(lList->CellRect(0, 4).top() - lList->CellRect(0, 3).top(), lList->RowHeight());
    EXPECT_EQ(lList->DataColumnAtPoint(lList->CellRect(2, 3).center()), 2);
    EXPECT_EQ(lList->RowAtPoint(lList->CellRect(2, 3).center()), 3);
    EXPECT_EQ(lList->IniHeaderData(), QStringLiteral("1:100,2:80;3:120;$1$u"));
    lList->SetVisibleHeader(false);
    // A hidden header has height 0, and font size 10 gives header columns 24 pixels high.
    EXPECT_EQ(lList->Header()->height(), 0);
    lList->SetFontSize(10);
    EXPECT_EQ(lList->Header()->HeaderColumnHeight(), 24);
}

TEST(OwnerDataList, OptimisedWidthsFollowTheTexts)
{
    FakeListOwner lOwner = FakeListOwner::Numbered(3);
    lOwner.Rows[1][0] = QStringLiteral("ein recht langer Text");
    auto lList = MakeList(lOwner);
    lList->OptimiseColwidth(5);
    const QFontMetrics lMetrics(lList->font());
    // The optimised width of column 1 equals the text advance of its longest text plus 15, so it
    // exceeds column 2.
    EXPECT_EQ(lList->Header()->GetColWidthFromDataIndex(1),
              lMetrics.horizontalAdvance(QStringLiteral("ein recht langer Text")) + 15);
    EXPECT_GT(lList->Header()->GetColWidthFromDataIndex(1),
              lList->Header()->GetColWidthFromDataIndex(2));
}
