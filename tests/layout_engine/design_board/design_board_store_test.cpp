// Undo, clipboard and the board record of the design board.
#include "board_test_support.h"

#include "base/controls/message_dialog.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_stream.h"
#include "support/scripted_answerer.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace boardtest;

namespace {

QStringList SelectedItemNames(const TZORDesignBoard& b)
{
    QStringList l;
    for (TZorDrawItem* i : b.SelectedDrawItemsOrderByItemList())
        l.append(i->Name());
    return l;
}

void SelectNames(TZORDesignBoard& b, const QStringList& aNames)
{
    b.SelectDrawItems(TStringList(aNames));
}

} // namespace

TEST(DesignBoardUndo, GroupsRestoreInReverseOrder)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 1, 1, 1, 1);
    TZorDrawItem* b = AddBox(f.Page, QStringLiteral("B"), 3, 1, 1, 1);
    SelectNames(f.B(), {QStringLiteral("A"), QStringLiteral("B")});
    f.B().MoveSelectedItems(1, 0.5);
    f.B().MoveSelectedItems(1, 0.5);
    // Two moves of both selected items leave six lines, three per move. Each Undo takes back one
    // whole move, newest first.
    EXPECT_EQ(f.B().UndoList().Count(), 6);
    f.B().Undo();
    // One Undo reverts only the second move. A stays where the first move left it (1 + 1 = 2), and
    // B's top is 1 + 0.5 = 1.5.
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 2);
    EXPECT_DOUBLE_EQ(b->Top().GetSimpleValue(), 1.5);
    // The second Undo restores the starting places and uses up the list, since nothing was
    // recorded before the first move.
    f.B().Undo();
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 1);
    EXPECT_DOUBLE_EQ(b->Left().GetSimpleValue(), 3);
    EXPECT_DOUBLE_EQ(b->Top().GetSimpleValue(), 1);
    EXPECT_EQ(f.B().UndoList().Count(), 0);
    f.B().Undo(); // empty: nothing happens
    EXPECT_EQ(f.B().UndoList().Count(), 0);
}

// DrawitemposToUndoList stores a position line holding the item's name, its left and its top in
// whole thousandths of a centimetre. Undo later divides them back, so only three decimals survive.
TEST(DesignBoardUndo, KeepsThousandthsAndDropsMarkersAndUnknownNames)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 1.23456, 0.0625, 1, 1);
    // Three markers before A's line. The Undo that restores A must also clear every marker in
    // front of it, so the list ends empty.
    f.B().AddMarkerToUndoList();
    f.B().AddMarkerToUndoList();
    f.B().AddMarkerToUndoList();
    f.B().DrawitemposToUndoList(a);
    // 1.23456 cm rounds to 1235 thousandths, and 0.0625 cm is 62.5 thousandths.
    EXPECT_EQ(f.B().UndoList().Last(), QStringLiteral("A\t1235\t62")); // 62.5: ties to even
    f.B().AddMarkerToUndoList();
    // Weg is recorded after a marker and then deleted, so its line names an item the page no
    // longer has.
    TZorDrawItem* lGone = AddBox(f.Page, QStringLiteral("Weg"), 1, 1, 1, 1);
    f.B().DrawitemposToUndoList(lGone);
    f.Page.DeleteDrawItem(QStringLiteral("Weg"));
    a->Left().SetSimpleValue(5);
    f.B().Undo(); // names an item that is gone: the line is dropped
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 5);
    // The list held six lines before this Undo: three markers, A, a marker, and Weg. The Undo took
    // Weg's line and the marker before it, which leaves four. A keeps the hand-set 5.
    EXPECT_EQ(f.B().UndoList().Count(), 4);
    f.B().Undo(); // restores A and removes every marker before it
    // The stored 1235 and 62 come back as 1.235 and 0.062, not as the original 1.23456 and 0.0625.
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 1.235);
    EXPECT_DOUBLE_EQ(a->Top().GetSimpleValue(), 0.062);
    EXPECT_EQ(f.B().UndoList().Count(), 0);
}

TEST(DesignBoardUndo, IsCappedAt16000LinesDroppingTheOldest)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 0, 0, 1, 1);
    // Writes 16005 lines. Each uses left = i / 1000 cm, so line i stores i thousandths.
    for (int i = 0; i < 16005; ++i) {
        a->Left().SetSimpleValue(i / 1000.0);
        f.B().DrawitemposToUndoList(a);
    }
    EXPECT_EQ(f.B().UndoList().Count(), 16000);
    // The five oldest lines (i = 0 to 4) were dropped, so the list now starts with i = 5, stored
    // as 5.
    EXPECT_EQ(f.B().UndoList().First(), QStringLiteral("A\t5\t0"));
}

TEST(DesignBoardUndo, AppliesOnlyToThePageItWasRecordedOn)
{
    BoardFixture f;
    // A second page holding an item with the same name, A, so Undo must not match by name alone
    // across pages.
    TZorContainer lOther;
    lOther.SetContainerName(QStringLiteral("Seite 2"));
    TZorDrawItem* a1 = AddBox(f.Page, QStringLiteral("A"), 1, 1, 1, 1);
    TZorDrawItem* a2 = AddBox(lOther, QStringLiteral("A"), 7, 7, 1, 1);
    SelectNames(f.B(), {QStringLiteral("A")});
    f.B().MoveSelectedItems(1, 0);

    f.B().SetZorContainer(&lOther);
    // Undo on the other page leaves both items alone. The entry is also kept, because the later
    // Undo on the first page still finds it and restores A to 1.
    f.B().Undo();
    EXPECT_DOUBLE_EQ(a2->Left().GetSimpleValue(), 7); // another page: untouched
    EXPECT_DOUBLE_EQ(a1->Left().GetSimpleValue(), 2);

    f.B().SetZorContainer(&f.Page);
    f.B().Undo();
    EXPECT_DOUBLE_EQ(a1->Left().GetSimpleValue(), 1);
    EXPECT_EQ(f.B().UndoList().Count(), 0);
}

TEST(DesignBoardClipboard, RoundTripBetweenTwoBoardsAndOnTheSameBoard)
{
    BoardFixture f1;
    BoardFixture f2;
    AddBox(f1.Page, QStringLiteral("A"), 1, 1, 1, 1, 0x00FF00);
    AddBox(f1.Page, QStringLiteral("B"), 3, 1, 2, 1);
    AddBox(f1.Page, QStringLiteral("C"), 6, 1, 1, 1);
    AddBox(f2.Page, QStringLiteral("A"), 5, 5, 1, 1);
    SelectNames(f1.B(), {QStringLiteral("A"), QStringLiteral("B")});
    // Both A and B are selected on the first board. C stays behind and is not copied.
    f1.B().SaveToClipboard();

    // The second board already has an A, so the pasted A is named A1, while B keeps its name. The
    // pasted items become the selection, in item-list order.
    f2.B().LoadFromClipboard();
    EXPECT_EQ(SelectedItemNames(f2.B()), QStringList({QStringLiteral("A1"), QStringLiteral("B")}));
    auto* lPasted = dynamic_cast<TZorDIRectangle*>(f2.Page.DrawItemByName(QStringLiteral("A1")));
    ASSERT_NE(lPasted, nullptr);
    // The box colour travels with the copy.
    EXPECT_EQ(lPasted->Color(), 0x00FF00u);
    EXPECT_DOUBLE_EQ(lPasted->Left().GetSimpleValue(), 1); // that place was free
    EXPECT_DOUBLE_EQ(f2.Page.DrawItemByName(QStringLiteral("B"))->Width().GetSimpleValue(), 2);

    // On the same board: 4 pixels right of and below the copy, twice.
    f1.B().LoadFromClipboard();
    f1.B().LoadFromClipboard();
    // d is 4 pixels in centimetres, the step each paste on the same board adds to the copied
    // position. The second copy therefore sits 2 × d away.
    const double d = f1.B().PixelToCmX(4);
    // The 3 original items plus 2 per paste, for two pastes, make 7.
    ASSERT_EQ(f1.Page.DrawItemCount(), 7);
    EXPECT_NEAR(f1.Page.DrawItemByName(QStringLiteral("A1"))->Left().GetSimpleValue(), 1 + d, 1e-12);
    EXPECT_NEAR(f1.Page.DrawItemByName(QStringLiteral("A2"))->Left().GetSimpleValue(), 1 + 2 * d, 1e-12);
    EXPECT_NEAR(f1.Page.DrawItemByName(QStringLiteral("B2"))->Top().GetSimpleValue(),
                1 + 2 * f1.B().PixelToCmY(4), 1e-12);
    EXPECT_EQ(SelectedItemNames(f1.B()), QStringList({QStringLiteral("A2"), QStringLiteral("B2")}));
}

TEST(DesignBoardClipboard, ConnectionsToItemsLeftBehindAreDropped)
{
    BoardFixture f1;
    BoardFixture f2;
    TZorDrawItem* lAnchor = AddBox(f1.Page, QStringLiteral("Anker"), 1, 1, 1, 1);
    TZorDrawItem* a = AddBox(f1.Page, QStringLiteral("A"), 3, 1, 1, 1);
    TZorDrawItem* b = AddBox(f1.Page, QStringLiteral("B"), 5, 1, 1, 1);
    // A's top hangs on Anker, which is not copied. B's left hangs on A's right with 1 added, and
    // both of them are copied.
    a->Top().CreateDrawItemConnection(lAnchor->Uid(), stBottom, 0.5);
    b->Left().CreateDrawItemConnection(a->Uid(), stRight, 1);
    SelectNames(f1.B(), {QStringLiteral("A"), QStringLiteral("B")});
    // Moves the selection as bytes, without the system clipboard.
    f2.B().PasteClipboardBytes(f1.B().SelectedItemsToClipboardBytes());
    TZorDrawItem* a2 = f2.Page.DrawItemByName(QStringLiteral("A"));
    TZorDrawItem* b2 = f2.Page.DrawItemByName(QStringLiteral("B"));
    ASSERT_TRUE(a2 && b2);
    // The link to Anker is gone, because Anker is not on the target board.
    EXPECT_FALSE(a2->HasVerticalAnchor());
    EXPECT_TRUE(b2->HasHorizontalAnchor());
    a2->Left().SetSimpleValue(10);
    // B follows the pasted A: A's left 10 + width 1 gives a right of 11, plus the 1 gives 12.
    EXPECT_DOUBLE_EQ(b2->Left().GetSimpleValue(), 12);
}

TEST(DesignBoardClipboard, DamagedOrForeignBytesPasteNothing)
{
    BoardFixture f1;
    AddBox(f1.Page, QStringLiteral("A"), 1, 1, 1, 1);
    AddBox(f1.Page, QStringLiteral("B"), 3, 1, 1, 1);
    f1.B().SelectAllDrawItems();
    // All items selected, giving a complete, valid record to cut short below.
    const QByteArray lGood = f1.B().SelectedItemsToClipboardBytes();

    f1.B().SelectDrawItems(TStringList());
    // The bytes written while nothing is selected, as the empty-list case.
    const QByteArray lEmptyList = f1.B().SelectedItemsToClipboardBytes();

    QByteArray lForeignClass;
    {
        QBuffer lBuffer(&lForeignClass);
        lBuffer.open(QIODevice::WriteOnly);
        // A record with the right leading string whose list holds only a class name string where
        // an item would be.
        TZorWriter w(lBuffer, 100);
        w.WriteString(QStringLiteral("ZORDesignerClipboard"));
        w.WriteListBegin();
        w.WriteString(QStringLiteral("TNirgendsRegistriert"));
        w.WriteListEnd();
        w.Close();
    }
    const QByteArray lCases[] = {
        lGood.left(lGood.size() / 2),          // cut off inside a record
        lGood.left(lGood.size() - 1),          // end marker missing
        QByteArray("\x06\x04RUBBISH", 9),      // another leading string
        QByteArray(),                           // nothing
        QByteArray("\x06\x14ZORDesignerClipboard\x01\x06\xff", 25), // a length beyond the end
        lEmptyList,
        lForeignClass,
    };
    for (const QByteArray& lBytes : lCases) {
        SCOPED_TRACE(lBytes.toHex().left(40).toStdString());
        // A fresh board per case, with X selected, so the checks can see that a failed paste still
        // clears the selection.
        BoardFixture f2;
        AddBox(f2.Page, QStringLiteral("X"), 1, 1, 1, 1);
        f2.B().SelectAllDrawItems();
        // One Ok answer is scripted. Asked counts the dialogs actually shown, and only the
        // foreign-class case may show one.
        ScriptedDialogAnswerer lAnswers;
        lAnswers.ThenAnswer(kvMrOk);
        ScopedDialogAnswerer lScope(lAnswers);
        f2.B().PasteClipboardBytes(lBytes);
        // Nothing is added in any case, and X stays the only item.
        EXPECT_EQ(f2.Page.DrawItemCount(), 1);
        EXPECT_EQ(f2.B().SelectedCount(), 0);
        EXPECT_EQ(lAnswers.Asked(), lBytes == lForeignClass ? 1 : 0);
    }
}

TEST(DesignBoardClipboard, TextLinesStackFromTheTopLeftCorner)
{
    BoardFixture f;
    // Each line becomes a text item, all starting at the page's top-left corner.
    f.B().PasteTextLines({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
    const TZorDrawItemSimpleList lItems = f.B().SelectedDrawItemsOrderByItemList();
    ASSERT_EQ(lItems.size(), 3);
    // The expected top: 0 for the first item, then the bottom of the item above.
    double t = 0;
    for (TZorDrawItem* lItem : lItems) {
        EXPECT_DOUBLE_EQ(lItem->Left().GetSimpleValue(), 0);
        EXPECT_DOUBLE_EQ(lItem->Top().GetSimpleValue(), t);
        t = lItem->Bottom().GetSimpleValue();
    }
    EXPECT_EQ(static_cast<TZorDIText*>(lItems[1])->GetText(), QStringLiteral("zwei"));
    // An empty list adds nothing and leaves nothing selected.
    f.B().PasteTextLines({});
    EXPECT_EQ(f.B().SelectedCount(), 0);
}

TEST(DesignBoardClipboard, ABitmapIsSizedAt96PixelsPerInch)
{
    BoardFixture f;
    QImage lImage(96, 192, QImage::Format_RGB32);
    lImage.fill(Qt::green);
    // The image is 96 by 192 pixels. At 96 pixels per inch that is 1 by 2 inches, so 2.54 by 5.08
    // cm.
    TZorDrawItem* lItem = f.B().PasteBitmap(lImage);
    ASSERT_NE(lItem, nullptr);
    EXPECT_DOUBLE_EQ(lItem->Width().GetSimpleValue(), 2.54);
    EXPECT_DOUBLE_EQ(lItem->Height().GetSimpleValue(), 5.08);
    // The pasted picture becomes the selected item.
    EXPECT_EQ(f.B().GetSelectedDrawitem(), lItem);
    // A null image pastes nothing and returns nullptr.
    EXPECT_EQ(f.B().PasteBitmap(QImage()), nullptr);
}

TEST(DesignBoardRecord, Version4RoundTripsThroughAssign)
{
    BoardFixture f1;
    AddBox(f1.Page, QStringLiteral("A"), 1, 1, 1, 1);
    // The two horizontal guide lines are added as 2.5 and then 1.5. After Assign, number 0 is 1.5,
    // so they come back in ascending order.
    f1.B().addHilfsLinie(true, 2.5);
    f1.B().addHilfsLinie(true, 1.5);
    f1.B().addHilfsLinie(false, 4);
    f1.B().SetDrawDrawWidth(21);
    f1.B().SetDrawDrawHeight(29.7);
    f1.B().SetAutoHeight(true);
    f1.B().SetAutoHeightAddValue(0.75);
    f1.B().SetPrinterOrientation(TPrinterOrientation::poLandscape);
    BoardFixture f2;
    // View settings on the target, set so the check below shows that Assign resets them to 1 and 0
    // instead of keeping them or copying the source's.
    f2.B().SetScale(3);
    f2.B().SetDrawOffsetX(2);
    f2.B().Assign(f1.B());
    EXPECT_EQ(f2.Page.DrawItemCount(), 1);
    EXPECT_EQ(f2.B().GetHilfsLinieCount(true), 2);
    EXPECT_DOUBLE_EQ(f2.B().GetHilfsLiniePosFromNr(true, 0), 1.5);
    EXPECT_DOUBLE_EQ(f2.B().GetHilfsLiniePosFromNr(false, 0), 4);
    EXPECT_DOUBLE_EQ(f2.B().DrawDrawWidth(), 21);
    EXPECT_DOUBLE_EQ(f2.B().DrawDrawHeight(), 29.7);
    EXPECT_TRUE(f2.B().AutoHeight());
    EXPECT_DOUBLE_EQ(f2.B().AutoHeightAddValue(), 0.75);
    EXPECT_EQ(f2.B().PrinterOrientation(), TPrinterOrientation::poLandscape);
    EXPECT_DOUBLE_EQ(f2.B().Scale(), 1);
    EXPECT_DOUBLE_EQ(f2.B().DrawOffsetX(), 0);
}

// Older board records written by hand: version 2 with and without a
// background string, version 3 without the orientation flag.
TEST(DesignBoardRecord, OlderVersionsLoad)
{
    struct Case {
        int Version;
        bool WithBackground;
        bool WithAutoHeight;
    };
    // Version 1 has neither optional part. Version 2 is tried with the background, with auto
    // height, and with both. Version 3 has both, and no orientation flag.
    const Case lCases[] = {{1, false, false}, {2, true, false}, {2, false, true}, {2, true, true},
                           {3, true, true}};
    for (const Case& c : lCases) {
        SCOPED_TRACE(testing::Message() << c.Version << c.WithBackground << c.WithAutoHeight);
        BoardFixture lSource;
        AddBox(lSource.Page, QStringLiteral("A"), 1, 1, 1, 1);
        QBuffer lBuffer;
        lBuffer.open(QIODevice::ReadWrite);
        {
            TZorWriter w(lBuffer, 1000);
            // The page's items are written first, then the hand-built board record that follows
            // them.
            lSource.B().WriteContainerData(w);
            w.WriteString(QStringLiteral("ZORDesignBoardBegin"));
            w.WriteInteger(c.Version);
            w.WriteListBegin();
            // The first guide list, holding 3 cm, is read back as horizontal guide number 0. The
            // second list is left empty.
            w.WriteListBegin();
            w.WriteFloat(3);
            w.WriteListEnd();
            w.WriteListBegin();
            w.WriteListEnd();
            // The two floats after the guide lists; the first is read back as the draw width.
            w.WriteFloat(12);
            w.WriteFloat(8);
            if (c.WithBackground)
                w.WriteString(QStringLiteral("hinten.zor"));
            if (c.WithAutoHeight) {
                w.WriteBoolean(true);
                w.WriteFloat(0.25);
            }
            w.WriteListEnd();
            w.Close();
        }
        BoardFixture f;
        // Landscape is set in advance, so the check below shows that loading a record without the
        // flag sets portrait.
        f.B().SetPrinterOrientation(TPrinterOrientation::poLandscape);
        f.B().LoadFromStream(lBuffer);
        EXPECT_EQ(f.Page.DrawItemCount(), 1);
        EXPECT_DOUBLE_EQ(f.B().GetHilfsLiniePosFromNr(true, 0), 3);
        EXPECT_DOUBLE_EQ(f.B().DrawDrawWidth(), 12);
        EXPECT_EQ(f.B().DesignBoardBackgroundIndexString(),
                  c.WithBackground ? QStringLiteral("hinten.zor") : QString());
        EXPECT_EQ(f.B().AutoHeight(), c.WithAutoHeight);
        EXPECT_EQ(f.B().PrinterOrientation(), TPrinterOrientation::poPortrait);
    }
}

TEST(DesignBoardRecord, ADamagedBoardPartLeavesTheBoardSettings)
{
    BoardFixture f1;
    f1.B().addHilfsLinie(true, 2);
    QBuffer lBuffer;
    lBuffer.open(QIODevice::ReadWrite);
    f1.B().SaveToStream(lBuffer);
    QByteArray lBytes = lBuffer.data();
    // Cutting off the last three bytes breaks the board part at its end.
    lBytes.chop(3);
    QBuffer lCut(&lBytes);
    lCut.open(QIODevice::ReadOnly);
    BoardFixture f2;
    // A vertical guide line at 7 cm that must survive the failed load.
    f2.B().addHilfsLinie(false, 7);
    EXPECT_THROW(f2.B().LoadFromStream(lCut), EInOutError);
    // The throw leaves f2's guide lines as they were: the vertical one stays, and the horizontal
    // one at 2 from the source never arrives.
    EXPECT_EQ(f2.B().GetHilfsLinieCount(false), 1);
    EXPECT_EQ(f2.B().GetHilfsLinieCount(true), 0);
}
