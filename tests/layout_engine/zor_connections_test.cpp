// Connections between items: chaining in rows, columns and along sides,
// texts in frames, tables of cells, the legacy connection fields, and
// removing, moving and editing connections.
#include "layout_engine/zor_container.h"

#include "layout_engine/zor_di_shapes.h"
#include "layout_engine/zor_di_text.h"
#include "layout_engine/zor_startup.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zortest;

namespace {

using ZorConnections = ZorEngineTest;

// "side of item" for each term of a position (values as "+0.5"/"-0.5").
QString Terms(const TZorPosition& aPosition)
{
    // Builds one text per source term in stored order, joined by ", "; a position with no terms
    // gives an empty string, which the "Fehlt" legacy case below expects.
    QStringList lTerms;
    for (int i = 0; i < aPosition.SourceValueCount(); ++i) {
        const TZorPositionSourceItem* t = aPosition.SourceValueItem(i);
        // Any calc type other than ctPlus shows as "-"; the sign is also put before a number, so a
        // negative stored value added with plus reads "+-0.5", as several expected texts show.
        const QString lSign = t->CalcType() == ctPlus ? QStringLiteral("+") : QStringLiteral("-");
        // A vsDrawitem term names the anchor side in the helper's long display text followed by
        // the item's name; every other term shows only its stored number.
        if (t->ValueType() == vsDrawitem)
            lTerms.append(lSign + TZorPositionAnchorSideEnumHelper::LngStringFromType(t->DrawItemAnchorSide())
                          + QStringLiteral(" of ") + t->DrawItemName());
        else
            lTerms.append(lSign + QString::number(t->StoredValue()));
    }
    return lTerms.join(QStringLiteral(", "));
}

// Expected texts are built through this helper instead of literal side names, so they match
// whatever display text the helper gives.
QString Side(TZorPositionAnchorSideEnum aSide)
{
    return TZorPositionAnchorSideEnumHelper::LngStringFromType(aSide);
}

} // namespace

TEST_F(ZorConnections, EdgeCases)
{
    // Each case is a name for the trace and a body that builds items on the page it is handed and
    // checks the result itself.
    struct Case {
        const char* what;
        std::function<void(TZorContainer&)> run;
    } kCases[] = {
        {"row from the left, tops anchored",
         [](TZorContainer& p) {
             // The boxes are added out of order (lefts 5, 1, 3); the expectations show the row
             // runs a, b, c, that is, by position and not by list order.
             TTestBox* c = AddBox(p, QStringLiteral("c"), 5, 1, 1, 1);
             TTestBox* a = AddBox(p, QStringLiteral("a"), 1, 2, 1, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 3, 3, 1, 1);
             // Listing stTop as an anchor makes each box's top follow the previous box's top as
             // well as its left following the previous right.
             p.ConnectItemsHorizontal({c, a, b, a}, stLeft, {stTop}); // a twice: taken once
             EXPECT_FALSE(a->HasAnchor());
             EXPECT_EQ(Terms(b->Left()), QStringLiteral("+") + Side(stRight) + QStringLiteral(" of a"));
             EXPECT_EQ(Terms(b->Top()), QStringLiteral("+") + Side(stTop) + QStringLiteral(" of a"));
             EXPECT_EQ(Terms(c->Left()), QStringLiteral("+") + Side(stRight) + QStringLiteral(" of b"));
             // a spans 1 to 2, so b.left is 2 and b.right is 3, giving c.left 3; the tops chain
             // back to a's top of 2.
             EXPECT_DOUBLE_EQ(c->Left().GetSimpleValue(), 3);
             EXPECT_DOUBLE_EQ(c->Top().GetSimpleValue(), 2);
         }},
        {"row from the right",
         [](TZorContainer& p) {
             TTestBox* a = AddBox(p, QStringLiteral("a"), 1, 0, 1, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 8, 0, 1, 1);
             // Built from the right, a's right is tied to b's left: b.left is 8 and a is 1 wide,
             // so a.left becomes 7.
             p.ConnectItemsHorizontal({a, b}, stRight, {});
             EXPECT_EQ(Terms(a->Right()), QStringLiteral("+") + Side(stLeft) + QStringLiteral(" of b"));
             EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 7);
         }},
        {"wrong anchors and sides raise before anything changes",
         [](TZorContainer& p) {
             TTestBox* a = AddBox(p, QStringLiteral("a"), 1, 0, 1, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 3, 0, 1, 1);
             // Returns the trimmed message of a thrown Exception, or an empty string when nothing
             // is thrown, so the endsWith checks fail if a call does not raise.
             const auto lMessage = [&](const std::function<void()>& f) {
                 try {
                     f();
                 } catch (const Exception& e) {
                     return e.Message().trimmed();
                 }
                 return QString();
             };
             EXPECT_TRUE(lMessage([&] {
                             // A second anchor on the vertical axis next to stTop is refused.
                             p.ConnectItemsHorizontal({a, b}, stLeft, {stTop, stVerticalCenterBetweenTopBottom});
                         }).endsWith(QStringLiteral("Unerlaubte Anchors")));
             // stTop is not a valid connect side for a horizontal row.
             EXPECT_TRUE(lMessage([&] { p.ConnectItemsHorizontal({a, b}, stTop, {}); })
                             .endsWith(QStringLiteral("aConnectSide nicht gültig")));
             // For a vertical column, an anchor on the connect axis itself is refused.
             EXPECT_TRUE(lMessage([&] { p.ConnectItemsVertical({a, b}, stTop, {stTop}, 1); })
                             .endsWith(QStringLiteral("Unerlaubte Anchors")));
             // b has no anchor after the three refused calls, so each one raised before changing
             // anything.
             EXPECT_FALSE(b->HasAnchor());
             // A list of one item has no pair to connect, so no anchor is made and nothing is
             // thrown.
             p.ConnectItemsHorizontal({b}, stLeft, {}); // fewer than two: nothing
             EXPECT_FALSE(b->HasAnchor());
         }},
        {"column with half the height as gap",
         [](TZorContainer& p) {
             TTestBox* lower = AddBox(p, QStringLiteral("unten"), 0, 9, 1, 1);
             // upper spans 1 to 3 and comes first by top; the checks show lower's top lands at 4
             // and its left follows upper's left of 2.
             TTestBox* upper = AddBox(p, QStringLiteral("oben"), 2, 1, 1, 2);
             p.ConnectItemsVertical({lower, upper}, stTop, {stLeft}, 1.5);
             EXPECT_DOUBLE_EQ(lower->Top().GetSimpleValue(), 4);
             EXPECT_DOUBLE_EQ(lower->Left().GetSimpleValue(), 2);
             p.ConnectItemsVertical({lower, upper}, stBottom, {}, 1.5);
             // from the bottom: the gap is added too (not subtracted)
             EXPECT_EQ(Terms(upper->Bottom()), QStringLiteral("+") + Side(stTop) + QStringLiteral(" of unten, +0.5"));
         }},
        {"same side, sorted or in list order",
         [](TZorContainer& p) {
             // Sorted by top, b (top 2) leads, so a's left follows b's left of 1.
             TTestBox* a = AddBox(p, QStringLiteral("a"), 4, 5, 1, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 1, 2, 2, 1);
             p.ConnectItemsSameSide({a, b}, stLeft, true); // sorted by top: b first
             EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 1);
             // In list order a leads, so b's width follows a's width of 1; the same side with
             // sorting on raises.
             p.ConnectItemsSameSide({a, b}, stWidth, false);
             EXPECT_DOUBLE_EQ(b->Width().GetSimpleValue(), 1);
             EXPECT_THROW(p.ConnectItemsSameSide({a, b}, stWidth, true), Exception);
         }},
        {"text in a frame, right and bottom",
         [](TZorContainer& p) {
             // The frame spans 1 to 6 across and 1 to 4 down; the text's right and bottom end 0.2
             // inside it, at 5.8 and 3.8, and its earlier top connection is removed.
             TTestBox* frame = AddBox(p, QStringLiteral("Rahmen"), 1, 1, 5, 3);
             TTestBox* text = AddBox(p, QStringLiteral("Text"), 0, 0, 2, 1);
             text->Top().CreateDrawItemConnection(frame->Uid(), stTop, 0);
             p.ConnectTextToItem(text, frame, stRight, stBottom);
             EXPECT_FALSE(text->Top().IsCalcValue());
             EXPECT_DOUBLE_EQ(text->Right().GetSimpleValue(), 5.8);
             EXPECT_DOUBLE_EQ(text->Bottom().GetSimpleValue(), 3.8);
             // The refused call still leaves the text's left edge computed.
             EXPECT_THROW(p.ConnectTextToItem(text, frame, stLeft, stWidth), Exception);
             EXPECT_TRUE(text->Left().IsCalcValue()); // the horizontal part stays
         }},
        {"table of cells beside an existing one",
         [](TZorContainer& p) {
             // An existing Tabelle_1_1_1 makes the new table number 2; names read
             // Tabelle_<table>_<column>_<row>, and 3 by 4 cells plus the old box give 13 items.
             AddBox(p, QStringLiteral("Tabelle_1_1_1"), 0, 0, 1, 1);
             TZorCreateTableItemsVorgabe v;
             v.ColCount = 3;
             v.RowCount = 4;
             v.ColWidth = 2;
             v.RowHeight = 0.5;
             p.CreateTableItems(v);
             EXPECT_EQ(p.DrawItemCount(), 13);
             EXPECT_EQ(p.DrawItemByIndex(1)->Name(), QStringLiteral("Tabelle_2_1_1"));
             EXPECT_EQ(p.DrawItemByIndex(12)->Name(), QStringLiteral("Tabelle_2_3_4"));
             const auto Cell = [&](int x, int y) {
                 return static_cast<TZorDIRectangle*>(p.DrawItemByName(
                     QStringLiteral("Tabelle_2_%1_%2").arg(x).arg(y)));
             };
             // Colour values come from the cells' Color(); the trailing comments name the colour
             // each cell role gets.
             EXPECT_EQ(Cell(1, 1)->Color(), 0x0000FFu); // red corner
             EXPECT_EQ(Cell(2, 1)->Color(), 0x00FFFFu); // yellow first row
             EXPECT_EQ(Cell(1, 3)->Color(), 0x00FF00u); // lime first column
             EXPECT_EQ(Cell(3, 4)->Color(), 0xC0C0C0u);
             // Cell (3, 4) sits after two columns of width 2 and three rows of height 0.5, so left
             // 4 and top 1.5.
             EXPECT_DOUBLE_EQ(Cell(3, 4)->Left().GetSimpleValue(), 4);
             EXPECT_DOUBLE_EQ(Cell(3, 4)->Top().GetSimpleValue(), 1.5);
             // Raising row 2's height in column 1 from 0.5 to 1.5 pushes row 4 down by 1, to 2.5,
             // in column 3 too.
             Cell(1, 2)->Height().SetSimpleValue(1.5); // the first column's heights shape the table
             EXPECT_DOUBLE_EQ(Cell(3, 4)->Top().GetSimpleValue(), 2.5);
         }},
        {"table with texts",
         [](TZorContainer& p) {
             TZorCreateTableItemsVorgabe v;
             v.ColCount = 1;
             v.RowCount = 1;
             v.ColWidth = 4;
             v.RowHeight = 1;
             v.CreateTextItems = true;
             v.Fontname = QStringLiteral("Arial");
             v.FontSize = 12;
             v.Alignnent = taRightJustify;
             p.CreateTableItems(v);
             // The text item takes its cell's name with "_Text" added and is tied to the cell's
             // right edge with a 0.2 inset; its vertical centre is computed.
             auto* lText = dynamic_cast<TZorDIText*>(p.DrawItemByName(QStringLiteral("Tabelle_1_1_1_Text")));
             ASSERT_NE(lText, nullptr);
             EXPECT_NEAR(lText->TextHightPT(), 12, 1e-9);
             EXPECT_EQ(Terms(lText->Right()), QStringLiteral("+") + Side(stRight) + QStringLiteral(" of Tabelle_1_1_1, +-0.2"));
             EXPECT_TRUE(lText->VerticalCenter().IsCalcValue());
         }},
        {"deleting an anchor leaves its dependants where they are",
         [](TZorContainer& p) {
             TTestBox* a = AddBox(p, QStringLiteral("a"), 1, 0, 2, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 0, 0, 1, 1);
             TTestBox* c = AddBox(p, QStringLiteral("c"), 0, 2, 1, 1);
             // b.left is a.right (3) and c.left is a.right plus 1 (4).
             b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0);
             c->Left().CreateDrawItemConnection(a->Uid(), stRight, 1);
             EXPECT_DOUBLE_EQ(b->Left().GetSimpleValue(), 3);
             EXPECT_DOUBLE_EQ(c->Left().GetSimpleValue(), 4);
             // Deleting a removes both anchors while b and c keep the values they had.
             p.DeleteDrawItem(QStringLiteral("a"));
             EXPECT_FALSE(b->HasAnchor());
             EXPECT_FALSE(c->HasAnchor());
             EXPECT_DOUBLE_EQ(b->Left().GetSimpleValue(), 3);
             EXPECT_DOUBLE_EQ(c->Left().GetSimpleValue(), 4);
         }},
        {"pasted items drop connections to items not pasted",
         [](TZorContainer& p) {
             TTestBox* a = AddBox(p, QStringLiteral("a"), 1, 0, 2, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 0, 0, 1, 1);
             TTestBox* c = AddBox(p, QStringLiteral("c"), 0, 2, 1, 1);
             b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0);
             c->Top().CreateDrawItemConnection(b->Uid(), stBottom, 0);
             c->Left().CreateDrawItemConnection(a->Uid(), stLeft, 0);
             TZorDrawItemSimpleList lPasted{b, c};
             // Only connections to items outside the list are dropped: both lefts pointed at a,
             // while c's top points at b, which is in the list.
             lPasted.RemoveConnetionIfNotInList();
             EXPECT_FALSE(b->Left().IsCalcValue());
             EXPECT_FALSE(c->Left().IsCalcValue());
             EXPECT_TRUE(c->Top().IsCalcValue());
         }},
        {"a connection moves to the opposite side",
         [](TZorContainer& p) {
             TTestBox* a = AddBox(p, QStringLiteral("a"), 5, 0, 2, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 0, 0, 1, 1);
             // a spans 5 to 7, so b.left is 7.5.
             b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0.5);
             EXPECT_DOUBLE_EQ(b->Left().GetSimpleValue(), 7.5);
             // Moving to the opposite side ties b.right to a.left with the distance negated: 5
             // minus 0.5 gives 4.5, and with width 1 b.left becomes 3.5.
             p.MoveConnectionToOpposit({b}, stLeft);
             EXPECT_FALSE(b->Left().IsCalcValue());
             EXPECT_EQ(Terms(b->Right()), QStringLiteral("+") + Side(stLeft) + QStringLiteral(" of a, -0.5"));
             EXPECT_DOUBLE_EQ(b->Right().GetSimpleValue(), 4.5);
             EXPECT_DOUBLE_EQ(b->Left().GetSimpleValue(), 3.5);
             // Width has no other side to move to, so b's right stays computed.
             b->MoveConnectionToOpposit(stWidth); // its own opposite: nothing
             EXPECT_TRUE(b->Right().IsCalcValue());
         }},
        {"distances set and added",
         [](TZorContainer& p) {
             TTestBox* a = AddBox(p, QStringLiteral("a"), 5, 0, 2, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 0, 0, 1, 1);
             b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0.5);
             TZorPositionEditValues v;
             v.Left = true;
             v.LeftValue = 1;
             v.Top = true; // top is not computed: unchanged
             v.TopValue = 3;
             // The left distance is set to 1, so b.left becomes a.right 7 plus 1, 8; top has no
             // connection and keeps 0.
             p.SetFrameFixValues(v, {b});
             EXPECT_DOUBLE_EQ(b->Left().GetSimpleValue(), 8);
             v.SetValues = false;
             v.AddValues = true;
             v.LeftValue = 0.25;
             // With adding instead of setting, 0.25 goes on top of the distance of 1, giving 8.25.
             p.SetFrameFixValues(v, {b});
             EXPECT_DOUBLE_EQ(b->Left().GetSimpleValue(), 8.25);
             EXPECT_DOUBLE_EQ(b->Top().GetSimpleValue(), 0);
         }},
        {"items a chain depends on",
         [](TZorContainer& p) {
             TTestBox* a = AddBox(p, QStringLiteral("a"), 0, 0, 1, 1);
             TTestBox* b = AddBox(p, QStringLiteral("b"), 0, 0, 1, 1);
             TTestBox* c = AddBox(p, QStringLiteral("c"), 0, 0, 1, 1);
             b->Left().CreateDrawItemConnection(a->Uid(), stRight, 0);
             c->Left().CreateDrawItemConnection(b->Uid(), stRight, 0);
             c->Top().CreateDrawItemConnection(b->Uid(), stTop, 0);
             // The second top term names "WEG", which is not on the page.
             c->Top().CreateConnection(QStringLiteral("WEG"), stTop, 0);
             // All terms are counted, repeats and the absent name included: b twice and "WEG".
             EXPECT_EQ(c->GetAllConnectionItems(false).size(), 3); // b, b and an absent one
             TZorDrawItemSimpleList lList;
             // Without following the chain only c's direct anchors are listed, b once; with it b's
             // own anchor a comes after b.
             c->AddConnectionItemsToList(lList, false);
             EXPECT_EQ(lList, (TZorDrawItemSimpleList{b}));
             lList.clear();
             c->AddConnectionItemsToList(lList, true);
             EXPECT_EQ(lList, (TZorDrawItemSimpleList{b, a}));
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh page so no case sees another's items.
        TZorContainer lPage;
        c.run(lPage);
    }
}

// The legacy connection fields become terms when a page is read; a
// connection to an item that is not on the page is dropped and the page
// loads.
TEST_F(ZorConnections, LegacyConnectionFields)
{
    // Each row gives the legacy target name, legacy position and flush setting, the side that
    // should hold the converted terms, those terms in short letters, and the side the flush
    // setting should compute.
    struct Case {
        const char* connectTo;
        TZorConnectPosition position;
        TZorConnectPosition flush;
        TZorPositionAnchorSideEnum side;
        const char* terms;
        TZorPositionAnchorSideEnum flushSide;
    } kCases[] = {
        {"Anker", CpLeft, CpNone, stRight, "+L of Anker, +-0.5", stLeft},
        {"Anker", CpRight, CpTop, stLeft, "+R of Anker, +0.5", stTop},
        {"Anker", CpTop, CpLeft, stBottom, "+T of Anker, +-0.5", stLeft},
        {"Anker", CpBottom, CpBottom, stTop, "+B of Anker, +0.5", stBottom},
        {"Fehlt", CpBottom, CpTop, stTop, "", stTop},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.terms);
        TZorContainer lSource;
        AddBox(lSource, QStringLiteral("Anker"), 2, 2, 2, 2);
        TTestBox* lBox = AddBox(lSource, QStringLiteral("Kasten"), 0, 0, 1, 1);
        // The legacy fields are set on a source page, which is saved and read into a new page, so
        // the conversion under test is the one done on reading.
        lBox->SetConnectTo(QString::fromLatin1(c.connectTo));
        lBox->SetConnectPosition(c.position);
        lBox->SetConnectPositionBuendig(c.flush);
        lBox->SetConnectDistance(0.5);
        TZorContainer lPage;
        LoadPage(lPage, PageBytes(lSource));
        TZorDrawItem& lRead = *lPage.DrawItemByName(QStringLiteral("Kasten"));
        // After reading, the legacy fields are cleared in every case.
        EXPECT_TRUE(lRead.ConnectTo().isEmpty());
        EXPECT_EQ(lRead.ConnectPosition(), CpNone);
        EXPECT_EQ(lRead.ConnectDistance(), 0);
        QString lTerms = Terms(lRead.PositionByAnchorSide(c.side));
        // Long side names are cut to single letters so the results can be compared with the short
        // texts in the table.
        lTerms.replace(Side(stLeft), QStringLiteral("L")).replace(Side(stRight), QStringLiteral("R"));
        lTerms.replace(Side(stTop), QStringLiteral("T")).replace(Side(stBottom), QStringLiteral("B"));
        EXPECT_EQ(lTerms, QString::fromLatin1(c.terms));
        // The flush side is computed only when the target is on the page ("Anker" starts with 'A',
        // "Fehlt" does not) and a flush position is set.
        EXPECT_EQ(lRead.PositionByAnchorSide(c.flushSide).IsCalcValue(), c.connectTo[0] == 'A' && c.flush != CpNone);
    }
    // an item that is computed already keeps its terms and loses the fields
    TTestBox lBox;
    lBox.Left().CreateConnection(QStringLiteral("X"), stLeft, 0);
    lBox.SetConnectTo(QStringLiteral("Anker"));
    // A left that already has a term keeps its single term, and the legacy target field is still
    // cleared.
    lBox.ConvertConnectData();
    EXPECT_TRUE(lBox.ConnectTo().isEmpty());
    EXPECT_EQ(lBox.Left().SourceValueCount(), 1);
}

TEST_F(ZorConnections, SmallDistancesAfterTextsBecomeBlanks)
{
    TZorContainer lPage;
    auto lText = std::make_unique<TZorDIText>();
    TZorDIText* lLabel = lText.get();
    lPage.AddDrawItemX(std::move(lText), QStringLiteral("Bezeichnung"));
    TTestBox* lNear = AddBox(lPage, QStringLiteral("nah"), 0, 0, 1, 1);
    TTestBox* lFar = AddBox(lPage, QStringLiteral("fern"), 0, 2, 1, 1);
    // Both boxes follow the label's right edge, one at 0.3 and one at 0.6.
    lNear->Left().CreateDrawItemConnection(lLabel->Uid(), stRight, 0.3);
    lFar->Left().CreateDrawItemConnection(lLabel->Uid(), stRight, 0.6);
    // After the reorganisation the label adds a blank and the 0.3 gap loses its fixed value while
    // staying computed; the 0.6 gap keeps its fixed value.
    lPage.ReorgFixAbstandToLeerzeichen();
    EXPECT_TRUE(lLabel->TextAddSpace());
    EXPECT_FALSE(lNear->Left().HasFixValue());
    EXPECT_TRUE(lNear->Left().IsCalcValue());
    EXPECT_TRUE(lFar->Left().HasFixValue());
}
