// Editing on the design board: guide lines, snapping, selection by click,
// Shift, Ctrl and area, the move threshold, resizing by the handle, keys and
// Escape through stacked items.
#include "board_test_support.h"

#include "base/controls/input_dialogs.h"
#include "support/scripted_answerer.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace boardtest;

namespace {

// Reads the guide lines of one orientation by index, from 0 up to the count, so a test can compare
// the whole ordered list in one expectation.
QList<double> Lines(const TZORDesignBoard& b, bool aHorizontal)
{
    QList<double> l;
    for (int i = 0; i < b.GetHilfsLinieCount(aHorizontal); ++i)
        l.append(b.GetHilfsLiniePosFromNr(aHorizontal, i));
    return l;
}

// Names come in item-list order, not in click order, which is why a group selected through G1 is
// listed as G1 then G2.
QStringList SelectedNames(const TZORDesignBoard& b)
{
    QStringList l;
    for (TZorDrawItem* i : b.SelectedDrawItemsOrderByItemList())
        l.append(i->Name());
    return l;
}

} // namespace

// Inserting 3, 1, 2, 2 must yield 1, 2, 3, so lines are kept sorted and a repeated position is
// dropped. The other orientation stays empty because each orientation has its own list.
TEST(DesignBoardGuideLines, StayAscendingWithoutDuplicatesAndAreHitWithinATenthPerScale)
{
    BoardFixture f;
    for (double v : {3.0, 1.0, 2.0, 2.0})
        f.B().addHilfsLinie(true, v);
    EXPECT_EQ(Lines(f.B(), true), QList<double>({1, 2, 3}));
    EXPECT_TRUE(Lines(f.B(), false).isEmpty());

    struct Case {
        double Scale, Pos;
        int Nr;
    };
    // Each case gives scale, probed position and expected index, where index 1 is the line at 2.
    // The reach is 0.1 divided by the scale: at scale 1, 2.1 hits and 2.11 misses, at scale 2,
    // 2.05 hits and 2.06 misses, and 0.5 is too far from the line at 1.
    const Case lCases[] = {{1, 2.1, 1}, {1, 2.11, -1}, {2, 2.05, 1}, {2, 2.06, -1}, {1, 0.5, -1}};
    for (const Case& c : lCases) {
        f.B().SetScale(c.Scale);
        EXPECT_EQ(f.B().GetHilfsLinieNrFromPos(true, c.Pos), c.Nr) << c.Scale << " " << c.Pos;
    }
    // The two out-of-range cases differ: an index past the end reads as 0, while a negative index
    // throws.
    EXPECT_DOUBLE_EQ(f.B().GetHilfsLiniePosFromNr(true, 7), 0);
    EXPECT_THROW(f.B().GetHilfsLiniePosFromNr(true, -1), Exception);
    // Deleting by position removes the line at 2 and keeps the order of the rest.
    f.B().deleteHilfsLinieAtPos(true, 2);
    EXPECT_EQ(Lines(f.B(), true), QList<double>({1, 3}));
}

// A double click on a vertical line opens the input dialog. The first answer "abc" is no number,
// so the line keeps 4. The second answer replaces it with 6.5.
TEST(DesignBoardGuideLines, DoubleClickEditsALineAndKeepsItOnABadNumber)
{
    BoardFixture f;
    f.B().addHilfsLinie(false, 4);
    ScriptedDialogAnswerer lAnswers;
    // Builds one scripted answer that types the text into the dialog's edit and accepts. Whether
    // the text is used is then left to the board's own parsing.
    auto lType = [](const QString& aText) {
        return [aText](QDialog& d) {
            static_cast<TFormInputDlg&>(d).EditInput->setText(aText);
            return int(QDialog::Accepted);
        };
    };
    lAnswers.Then(lType(QStringLiteral("abc"))).Then(lType(QStringLiteral("6.5")));
    ScopedDialogAnswerer lScope(lAnswers);
    // 4.02 lies 0.02 beside the line at 4, so the double click lands on the line and not on empty
    // board.
    const QPoint lAt = f.Px(4.02, 8);
    SendMouse(f.B(), QEvent::MouseButtonDblClick, lAt);
    EXPECT_EQ(Lines(f.B(), false), QList<double>({4}));
    SendMouse(f.B(), QEvent::MouseButtonDblClick, lAt);
    EXPECT_EQ(Lines(f.B(), false), QList<double>({6.5}));
    // The answerer must not have met any dialog it had no script for.
    EXPECT_EQ(lAnswers.Unexpected(), 0);
}

// A 1 cm box spans 1 to 2 and a horizontal line lies at 3. Dy 1.85 puts the top at 2.85, which is
// 0.15 from the line and inside the 0.2 reach, so dy becomes 2.0. Dy 0.9 puts the bottom at 2.9,
// which snaps to 1.0. When sizing, only the bottom counts: dy 1.9 would bring the top to 2.9, yet
// it stays 1.9.
TEST(DesignBoardSnapping, EdgesSnapWithinTwoTenthsPerScale)
{
    // A 1 cm box with its top at 1 and a horizontal guide line at 3.
    struct Case {
        double Scale;
        double Dy;
        bool Sizing;
        double Expected;
    };
    const Case lCases[] = {
        {1, 1.85, false, 2.0},  // top 0.15 above the line: snaps
        {1, 1.75, false, 1.75}, // 0.25 above: stays
        {1, 2.15, false, 2.0},  // 0.15 below
        {2, 1.85, false, 1.85}, // at scale 2 the reach is 0.1
        {1, 0.9, false, 1.0},   // the bottom (2) snaps onto 3
        {1, 0.9, true, 1.0},    // resizing: the bottom snaps
        {1, 1.9, true, 1.9},    // resizing: the top does not
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(testing::Message() << c.Scale << " " << c.Dy << " " << c.Sizing);
        // A fresh fixture for each case keeps lines, scale and selection from leaking into the
        // next case.
        BoardFixture f;
        AddBox(f.Page, QStringLiteral("Box"), 1, 1, 1, 1);
        f.B().SelectDrawItem(QStringLiteral("Box"), true, false, true);
        f.B().addHilfsLinie(true, 3);
        f.B().SetScale(c.Scale);
        double dx = 0.5, dy = c.Dy;
        // Both offsets are passed by reference and rewritten in place. Dx has no vertical line to
        // snap to.
        f.B().SnapDragOffsets(dx, dy, c.Sizing);
        EXPECT_NEAR(dy, c.Expected, 1e-12);
        EXPECT_DOUBLE_EQ(dx, 0.5); // no vertical lines: x stays
    }
}

// The drag from 1.5 to 3.4 moves the box 1.9 cm, so its left edge arrives at 2.9. That is 0.1 from
// the vertical line at 3, so it snaps onto 3.
TEST(DesignBoardSnapping, AMouseDragSnapsTheMovedItemOntoTheLine)
{
    BoardFixture f;
    TZorDrawItem* lBox = AddBox(f.Page, QStringLiteral("Box"), 1, 1, 1, 1);
    f.B().addHilfsLinie(false, 3);
    // Drag by 1.9 cm to the right: the left edge ends 0.1 short of the line.
    Drag(f.B(), f.Px(1.5, 1.5), f.Px(3.4, 1.5));
    EXPECT_NEAR(lBox->Left().GetSimpleValue(), 3, 1e-12);
}

TEST(DesignBoardSelection, ClickShiftCtrlAndArea)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 1, 1, 1, 1);
    TZorDrawItem* g1 = AddBox(f.Page, QStringLiteral("G1"), 3, 1, 1, 1);
    TZorDrawItem* g2 = AddBox(f.Page, QStringLiteral("G2"), 5, 1, 1, 1);
    g1->SetGroupNr(7);
    g2->SetGroupNr(7);
    QStringList lReported;
    // Records every name the board reports. A selection that ends up empty is reported as an empty
    // string.
    f.B().OnDrawItemSelected = [&](TZORDesignBoard*, const QString& n) { lReported.append(n); };

    // Press and release at the same point act as a plain click.
    Drag(f.B(), f.Px(1.5, 1.5), f.Px(1.5, 1.5));
    EXPECT_EQ(SelectedNames(f.B()), QStringList({QStringLiteral("A")}));
    EXPECT_EQ(lReported.last(), QStringLiteral("A"));

    // A group member selects the group.
    Drag(f.B(), f.Px(3.5, 1.5), f.Px(3.5, 1.5));
    // G1 and G2 share group number 7, so clicking G1 brings in G2 as well.
    EXPECT_EQ(SelectedNames(f.B()), QStringList({QStringLiteral("G1"), QStringLiteral("G2")}));

    // Shift adds; Shift on a selected item without moving removes it and its group.
    Drag(f.B(), f.Px(1.5, 1.5), f.Px(1.5, 1.5), Qt::ShiftModifier);
    EXPECT_EQ(SelectedNames(f.B()).size(), 3);
    // Shift-clicking the already selected G2 without moving takes out G2 and its group mate G1, so
    // only A stays.
    Drag(f.B(), f.Px(5.5, 1.5), f.Px(5.5, 1.5), Qt::ShiftModifier);
    EXPECT_EQ(SelectedNames(f.B()), QStringList({QStringLiteral("A")}));

    // Ctrl on an item starts an area selection instead.
    Drag(f.B(), f.Px(0.5, 0.5), f.Px(3.5, 2.5), Qt::ControlModifier);
    EXPECT_EQ(SelectedNames(f.B()), QStringList({QStringLiteral("A"), QStringLiteral("G1")}));
    EXPECT_EQ(f.B().FirstSelectedDrawitem(), a);

    // A click beside every item empties the selection.
    Drag(f.B(), f.Px(8, 8), f.Px(8, 8));
    EXPECT_EQ(f.B().SelectedCount(), 0);
    EXPECT_EQ(lReported.last(), QString());
}

TEST(DesignBoardSelection, ShiftDragOfASelectedItemMovesTheSelection)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 1, 1, 1, 1);
    TZorDrawItem* b = AddBox(f.Page, QStringLiteral("B"), 3, 1, 1, 1);
    // Snapping is switched off so that the moved edges keep the exact pixel offset.
    f.B().SetAnHilfslinieAusrichten(false);
    f.B().SelectAllDrawItems();
    // A 20 pixel drag is well past the move threshold, and Shift on an item that is already
    // selected moves all of the selection instead of removing it.
    Drag(f.B(), f.Px(1.5, 1.5), f.Px(1.5, 1.5) + QPoint(20, 0), Qt::ShiftModifier);
    EXPECT_EQ(f.B().SelectedCount(), 2);
    EXPECT_NEAR(a->Left().GetSimpleValue(), 1 + f.B().PixelToCmX(20), 0.01);
    EXPECT_NEAR(b->Left().GetSimpleValue(), 3 + f.B().PixelToCmX(20), 0.01);
}

TEST(DesignBoardSelection, MovesOnlyBeyondFourPixels)
{
    // 3 and 4 pixels stay at or below the threshold, while 5 and 12 pass it.
    for (int lPixels : {3, 4, 5, 12}) {
        SCOPED_TRACE(lPixels);
        BoardFixture f;
        TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 1, 1, 1, 1);
        const QPoint lFrom = f.Px(1.5, 1.5);
        Press(f.B(), lFrom);
        MoveTo(f.B(), lFrom + QPoint(lPixels, 0));
        // The flag is read before Release, because the release ends the drag.
        const bool lAccepted = f.B().IsDragMoveAccepted();
        Release(f.B(), lFrom + QPoint(lPixels, 0));
        EXPECT_EQ(lAccepted, lPixels > 4);
        if (lPixels > 4) {
            EXPECT_GT(a->Left().GetSimpleValue(), 1);
            // A move records two undo entries for one item, and a rejected move records none.
            EXPECT_EQ(f.B().UndoList().Count(), 2); // marker and one position
        } else {
            EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 1);
            EXPECT_EQ(f.B().UndoList().Count(), 0);
        }
    }
}

TEST(DesignBoardSelection, TheHandleResizesTheSingleSelectedItem)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 1, 1, 2, 2);
    f.B().SetAnHilfslinieAusrichten(false);
    f.B().SelectDrawItem(QStringLiteral("A"), true, false, true);
    // The probe point sits 2 pixels inside the bottom-right corner at (3, 3), where the resize
    // handle is hit.
    const QPoint lCorner = f.Px(3, 3) - QPoint(2, 2);
    EXPECT_TRUE(f.B().MouseOnSizeHandle(lCorner.x(), lCorner.y()));
    Press(f.B(), lCorner);
    EXPECT_TRUE(f.B().IsSizing());
    MoveTo(f.B(), lCorner + QPoint(38, 19));
    const QList<TZORDesignBoard::TDragFrame> lFrames = f.B().DragFrames();
    // While sizing there are two frames. The first is the handle, and the second is the item
    // outline, whose top-left corner stays at (1, 1) because only the far corner moves.
    ASSERT_EQ(lFrames.size(), 2);
    EXPECT_TRUE(lFrames[0].Handle);
    EXPECT_EQ(lFrames[1].Rect.topLeft(), f.Px(1, 1));
    Release(f.B(), lCorner + QPoint(38, 19));
    // Width and height grow by the pixel distance converted to cm, and Left stays at 1.
    EXPECT_NEAR(a->Width().GetSimpleValue(), 2 + f.B().PixelToCmX(38), 1e-9);
    EXPECT_NEAR(a->Height().GetSimpleValue(), 2 + f.B().PixelToCmY(19), 1e-9);
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 1);
}

TEST(DesignBoardSelection, AreaZoomGivesTheSameViewFromEitherCorner)
{
    // Dragging the zoom area in either direction must give the same result, so the rectangle is
    // normalised before use.
    for (bool lReverse : {false, true}) {
        BoardFixture f(20, 20);
        f.B().SetBereichZoom(true);
        const QPoint a = f.Px(2, 2), b = f.Px(6, 4);
        if (lReverse)
            Drag(f.B(), b, a);
        else
            Drag(f.B(), a, b);
        EXPECT_NEAR(f.B().DrawOffsetX(), 2, 0.03) << lReverse;
        EXPECT_NEAR(f.B().DrawOffsetY(), 2, 0.03) << lReverse;
        // The area is 4 cm wide and 2 cm high. At 96 pixels per inch, 4 cm is 4 * 96 / 2.54, about
        // 151.2 pixels, so the expected scale is 400 / 151.2, about 2.65. The offset becomes the
        // area's top-left corner (2, 2).
        EXPECT_NEAR(f.B().Scale(), 400 / (4 * 96 / 2.54), 0.01) << lReverse;
    }
}

TEST(DesignBoardKeys, ArrowsMoveAndResizeFreeItemsOnly)
{
    BoardFixture f;
    TZorDrawItem* lFree = AddBox(f.Page, QStringLiteral("Frei"), 1, 1, 1, 1);
    TZorDrawItem* lFixed = AddBox(f.Page, QStringLiteral("Fest"), 3, 1, 1, 1);
    TZorDrawItem* lHidden = AddBox(f.Page, QStringLiteral("Weg"), 5, 1, 1, 1);
    TZorDrawItem* lAnchored = AddBox(f.Page, QStringLiteral("Anker"), 1, 4, 1, 1);
    lFixed->SetFixedOnDesignboard(true);
    // The page hides "Weg" by keeping its name in its list of hidden items.
    f.Page.AusgeblendeteItems().Add(QStringLiteral("Weg"));
    // Ties the anchored box's left edge to the right edge of "Frei" at a distance of 0.5, which
    // leaves it free only vertically.
    lAnchored->Left().CreateDrawItemConnection(lFree->Uid(), stRight, 0.5);
    f.B().SelectDrawItems(TStringList(QStringList{QStringLiteral("Frei"), QStringLiteral("Fest"),
                                                  QStringLiteral("Weg"), QStringLiteral("Anker")}));

    // Top moves 1 + 0.025 + 0.2 + 1 = 2.225 across the three Down presses.
    Key(f.B(), Qt::Key_Down);                         // 0.025
    Key(f.B(), Qt::Key_Down, Qt::ControlModifier);    // 0.2
    // The value is negative, but the key uses its absolute value, so Down still moves 1 cm down.
    f.B().SetMoveValueY(-1);
    Key(f.B(), Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier); // |MoveValueY|
    Key(f.B(), Qt::Key_Right, Qt::ShiftModifier);     // width + 0.025
    EXPECT_NEAR(lFree->Top().GetSimpleValue(), 2.225, 1e-12);
    EXPECT_NEAR(lFree->Width().GetSimpleValue(), 1.025, 1e-12);
    EXPECT_DOUBLE_EQ(lFixed->Top().GetSimpleValue(), 1);
    EXPECT_DOUBLE_EQ(lHidden->Top().GetSimpleValue(), 1);
    // The anchored box follows the same vertical steps from 4 to 5.225. Its left edge tracks the
    // right edge of "Frei", which is now 1 + 1.025 = 2.025, plus 0.5.
    EXPECT_NEAR(lAnchored->Top().GetSimpleValue(), 5.225, 1e-12); // free vertically
    EXPECT_NEAR(lAnchored->Left().GetSimpleValue(), lFree->Right().GetSimpleValue() + 0.5, 1e-12);

    // With key moving off, Up leaves every position as it was.
    f.B().SetNoMoveByKey(true);
    Key(f.B(), Qt::Key_Up);
    EXPECT_NEAR(lFree->Top().GetSimpleValue(), 2.225, 1e-12);

    // Delete removes all four selected items, the fixed and the hidden one included, and clears
    // the selection.
    Key(f.B(), Qt::Key_Delete);
    EXPECT_EQ(f.Page.DrawItemCount(), 0);
    EXPECT_EQ(f.B().SelectedCount(), 0);
}

TEST(DesignBoardKeys, EscapeWalksDownThroughStackedItems)
{
    BoardFixture f;
    // Three identical boxes added from bottom to top, so a click at (2, 2) hits all three.
    AddBox(f.Page, QStringLiteral("Unten"), 1, 1, 3, 3);
    AddBox(f.Page, QStringLiteral("Mitte"), 1, 1, 3, 3);
    AddBox(f.Page, QStringLiteral("Oben"), 1, 1, 3, 3);
    Drag(f.B(), f.Px(2, 2), f.Px(2, 2));
    EXPECT_EQ(SelectedNames(f.B()), QStringList({QStringLiteral("Oben")}));
    // Each Escape selects the next item below the current one. At the lowest item, Escape keeps
    // "Unten" selected.
    for (const char* lExpected : {"Mitte", "Unten", "Unten"}) {
        Key(f.B(), Qt::Key_Escape);
        EXPECT_EQ(SelectedNames(f.B()), QStringList({QString::fromLatin1(lExpected)}));
    }
}

TEST(DesignBoardKeys, NewItemsComeFromTheOwnerAtThePressPoint)
{
    BoardFixture f;
    AddBox(f.Page, QStringLiteral("Box"), 5, 5, 1, 1);
    TZorDrawItem* lInserted = nullptr;
    // The owner hands over a new rectangle that is already named "Box", which clashes with the
    // existing item.
    f.B().OnGetNewDrawItem = [](TZORDesignBoard*, std::unique_ptr<TZorDrawItem>& aItem) {
        aItem = std::make_unique<TZorDIRectangle>();
        aItem->SetName(QStringLiteral("Box"));
    };
    f.B().OnNewDrawItemInserted = [&](TZORDesignBoard*, TZorDrawItem* aItem) { lInserted = aItem; };
    // The click at (2, 3) is away from the existing box at (5, 5).
    Drag(f.B(), f.Px(2, 3), f.Px(2, 3));
    ASSERT_NE(lInserted, nullptr);
    // The clashing name gets a numeric suffix, and the item is placed at the press point within
    // 0.03 cm and left selected.
    EXPECT_EQ(lInserted->Name(), QStringLiteral("Box1"));
    EXPECT_NEAR(lInserted->Left().GetSimpleValue(), 2, 0.03);
    EXPECT_NEAR(lInserted->Top().GetSimpleValue(), 3, 0.03);
    EXPECT_EQ(f.B().GetSelectedDrawitem(), lInserted);
}
