// Editing commands of the design board: alignment and distribution as one
// table, stacking order of several items, groups, names and fonts.
#include "board_test_support.h"

#include "base/controls/message_dialog.h"
#include "layout_engine/zor_di_text.h"
#include "support/scripted_answerer.h"

#include <functional>
#include <gtest/gtest.h>

using namespace boardtest;

namespace {

// Position and size in cm.
struct Box {
    double l, t, w, h;
};

// Returns the item names in page-list order; the stacking tests expect the topmost item last.
QStringList PageOrder(TZorContainer& aPage)
{
    QStringList l;
    for (TZorDrawItem* i : aPage.Itemlist())
        l.append(i->Name());
    return l;
}

} // namespace

TEST(DesignBoardCommands, AlignAndDistribute)
{
    using Command = std::function<void(TZORDesignBoard&)>;
    struct Case {
        const char* Name;
        std::vector<Box> Boxes; // all selected, named B0, B1, ...
        Command Run;
        std::vector<Box> Expected;
    };
    // Worked cases: lefts 3 and 2 both become 2; bottoms 2 and 4 move the first top to 3; the
    // rightmost search starts at 0, so right edges of -4 and -2 both move to 0; lefts 1, 2, 7 put
    // the middle one at 4; tops 1, 3, 5 with distance 1.5 become 1, 2.5, 4; the first selected
    // item's vertical centre of 2 puts the 1-cm box at 1.5; sorted by top and stacked, heights 2,
    // 1 and 0.5 give tops 0, 2 and 3.
    const std::vector<Case> lCases = {
        {"left to the smallest", {{3, 1, 1, 1}, {2, 5, 2, 1}}, [](auto& b) { b.AjustLeft(); },
         {{2, 1, 1, 1}, {2, 5, 2, 1}}},
        {"bottom to the largest", {{1, 1, 1, 1}, {3, 2, 1, 2}}, [](auto& b) { b.AjustBottom(); },
         {{1, 3, 1, 1}, {3, 2, 1, 2}}},
        {"right: the search starts at 0", {{-5, 1, 1, 1}, {-4, 2, 2, 1}},
         [](auto& b) { b.AjustRight(); }, {{-1, 1, 1, 1}, {-2, 2, 2, 1}}},
        {"even lefts 1, 2, 7", {{1, 0, 1, 1}, {2, 2, 1, 1}, {7, 4, 1, 1}},
         [](auto& b) { b.AjustDistanceHorizontal(); }, {{1, 0, 1, 1}, {4, 2, 1, 1}, {7, 4, 1, 1}}},
        {"two at the same left stay", {{3, 0, 1, 1}, {3, 2, 1, 1}},
         [](auto& b) { b.AjustDistanceHorizontal(); }, {{3, 0, 1, 1}, {3, 2, 1, 1}}},
        {"fixed distance by top", {{0, 5, 1, 1}, {0, 1, 1, 1}, {0, 3, 1, 1}},
         [](auto& b) { b.SetDistanceVertical(1.5); }, {{0, 4, 1, 1}, {0, 1, 1, 1}, {0, 2.5, 1, 1}}},
        {"centres on the item selected first", {{0, 1, 1, 2}, {3, 5, 1, 1}},
         [](auto& b) { b.AjustCenterHorizontal(); }, {{0, 1, 1, 2}, {3, 1.5, 1, 1}}},
        {"stacked without gaps", {{4, 3, 1, 1}, {0, 0, 2, 2}, {1, 7, 1, 0.5}},
         [](auto& b) { b.AjustItemsVertical(1); }, {{0, 2, 1, 1}, {0, 0, 2, 2}, {0, 3, 1, 0.5}}},
        {"one item stays where it is", {{4, 3, 1, 1}}, [](auto& b) { b.AjustItemsVertical(1); },
         {{4, 3, 1, 1}}},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        BoardFixture f;
        TStringList lNames;
        for (size_t i = 0; i < c.Boxes.size(); ++i) {
            const Box& b = c.Boxes[i];
            AddBox(f.Page, QStringLiteral("B%1").arg(i), b.l, b.t, b.w, b.h);
            lNames.Add(QStringLiteral("B%1").arg(i));
        }
        // Items are selected in creation order, so B0 is the item selected first.
        f.B().SelectDrawItems(lNames);
        c.Run(f.B());
        for (size_t i = 0; i < c.Expected.size(); ++i) {
            // Results are read back by page index, which equals creation order here.
            TZorDrawItem* lItem = f.Page.DrawItemByIndex(int(i));
            EXPECT_NEAR(lItem->Left().GetSimpleValue(), c.Expected[i].l, 1e-9) << i;
            EXPECT_NEAR(lItem->Top().GetSimpleValue(), c.Expected[i].t, 1e-9) << i;
            EXPECT_NEAR(lItem->Width().GetSimpleValue(), c.Expected[i].w, 1e-9) << i;
            EXPECT_NEAR(lItem->Height().GetSimpleValue(), c.Expected[i].h, 1e-9) << i;
        }
    }
}

TEST(DesignBoardCommands, AlignmentIsUndoneAsOneGroup)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 3, 1, 1, 1);
    AddBox(f.Page, QStringLiteral("B"), 1, 1, 1, 1);
    f.B().SelectAllDrawItems();
    f.B().AjustLeft();
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 1);
    f.B().Undo();
    EXPECT_DOUBLE_EQ(a->Left().GetSimpleValue(), 3);
    f.B().UnSelectAllDrawItems();
    // With nothing selected no command runs, so nothing reaches the undo list.
    f.B().AjustLeft(); // nothing selected: nothing recorded
    EXPECT_EQ(f.B().UndoList().Count(), 0);
}

TEST(DesignBoardCommands, StackingOrderOfSeveralItemsKeepsTheirOrder)
{
    struct Case {
        const char* Name;
        QStringList Selected;
        std::function<void(TZORDesignBoard&)> Run;
        QStringList Expected;
    };
    const QStringList lStart = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                QStringLiteral("D")};
    // When several items are moved together they keep their relative order. When one step up
    // reaches C and D with D already on top, nothing moves. With A and C, each passes one
    // neighbour, giving B, A, D, C.
    const std::vector<Case> lCases = {
        {"to front", {QStringLiteral("A"), QStringLiteral("C")},
         [](auto& b) { b.DrawItemAllToFrontMost(); }, {"B", "D", "A", "C"}},
        {"to back", {QStringLiteral("B"), QStringLiteral("D")},
         [](auto& b) { b.DrawItemAllToBackMost(); }, {"B", "D", "A", "C"}},
        {"one step up with the topmost selected", {QStringLiteral("C"), QStringLiteral("D")},
         [](auto& b) { b.DrawItemAllToFrontStep(); }, {"A", "B", "C", "D"}},
        {"one step up", {QStringLiteral("A"), QStringLiteral("C")},
         [](auto& b) { b.DrawItemAllToFrontStep(); }, {"B", "A", "D", "C"}},
        {"one step down", {QStringLiteral("B"), QStringLiteral("D")},
         [](auto& b) { b.DrawItemAllToBackStep(); }, {"B", "A", "D", "C"}},
    };
    for (const Case& c : lCases) {
        SCOPED_TRACE(c.Name);
        BoardFixture f;
        for (const QString& n : lStart)
            AddBox(f.Page, n, 0, 0, 1, 1);
        f.B().SelectDrawItems(TStringList(c.Selected));
        c.Run(f.B());
        EXPECT_EQ(PageOrder(f.Page), c.Expected);
    }
}

TEST(DesignBoardCommands, GroupsAndNames)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 0, 0, 1, 1);
    TZorDrawItem* b = AddBox(f.Page, QStringLiteral("B"), 0, 0, 1, 1);
    f.B().SelectAllDrawItems();
    EXPECT_TRUE(f.B().CanGroup());
    // Ungrouping is already offered while no item has a group.
    EXPECT_TRUE(f.B().CanUnGroup()); // all without group
    f.B().Group();
    EXPECT_NE(a->GroupNr(), 0);
    EXPECT_EQ(a->GroupNr(), b->GroupNr());
    EXPECT_FALSE(f.B().CanGroup());
    EXPECT_TRUE(f.B().CanUnGroup());
    f.B().UnGroup();
    EXPECT_EQ(a->GroupNr(), 0);

    // The names must be unique, so the second item gets "Preis1". The selection stays on both
    // items.
    f.B().SetItemNames(QStringLiteral("Preis"));
    EXPECT_EQ(PageOrder(f.Page), QStringList({QStringLiteral("Preis"), QStringLiteral("Preis1")}));
    EXPECT_EQ(f.B().SelectedCount(), 2);
    EXPECT_TRUE(f.B().IsSelected(b));
    f.B().AddToItemNames(QStringLiteral("_x"));
    EXPECT_EQ(PageOrder(f.Page), QStringList({QStringLiteral("Preis_x"), QStringLiteral("Preis1_x")}));
    EXPECT_TRUE(f.B().IsSelected(a));
}

TEST(DesignBoardCommands, UnavailableFontsAreReplacedByTheStandardFont)
{
    SetZorFontFamiliesSource([] { return QStringList{QStringLiteral("Arial"), QStringLiteral("Courier")}; });
    BoardFixture f;
    f.Page.RefreshAllFonts();
    auto lText = std::make_unique<TZorDIText>();
    lText->SetFontName(QStringLiteral("Fehlt"));
    TZorDIText* t = lText.get();
    f.Page.AddDrawItemX(std::move(lText), QStringLiteral("T"));
    auto lOk = std::make_unique<TZorDIText>();
    lOk->SetFontName(QStringLiteral("Courier"));
    TZorDIText* ok = lOk.get();
    f.Page.AddDrawItemX(std::move(lOk), QStringLiteral("Ok"));

    // Only the text whose font is missing is selected.
    f.B().NichtVerfuegbareSchriftMarkieren();
    EXPECT_EQ(f.B().GetSelectedDrawitem(), t);
    // An unknown standard font is replaced by Arial, the first family in the source. Only the text
    // with the missing font is changed.
    f.B().SetStandardFont(QStringLiteral("Gibtsnicht"));
    f.B().NichtVerfuegbareSchriftErsetzen();
    EXPECT_EQ(f.B().StandardFont(), QStringLiteral("Arial"));
    EXPECT_EQ(t->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(ok->FontName(), QStringLiteral("Courier"));
    SetZorFontFamiliesSource({});
}

TEST(DesignBoardCommands, ATextHangsInItsFrameWhicheverWasSelectedFirst)
{
    // The text is created before the frame in one run and after it in the other. The anchor must
    // land on the text in both runs.
    for (bool lTextFirst : {true, false}) {
        BoardFixture f;
        auto lText = std::make_unique<TZorDIText>();
        TZorDIText* t = lText.get();
        TZorDrawItem* lFrame = nullptr;
        if (!lTextFirst)
            lFrame = AddBox(f.Page, QStringLiteral("Rahmen"), 2, 2, 4, 2);
        f.Page.AddDrawItemX(std::move(lText), QStringLiteral("Text"));
        if (lTextFirst)
            lFrame = AddBox(f.Page, QStringLiteral("Rahmen"), 2, 2, 4, 2);
        f.B().SelectAllDrawItems();
        f.B().ConnectTextToItem(stLeft, stTop);
        EXPECT_TRUE(t->HasHorizontalAnchor()) << lTextFirst;
        EXPECT_FALSE(lFrame->HasAnchor()) << lTextFirst;
        lFrame->Left().SetSimpleValue(5);
        // Moving the frame to 5 carries the text along to 5.2.
        EXPECT_NEAR(t->Left().GetSimpleValue(), 5.2, 1e-9) << lTextFirst;
    }
}

TEST(DesignBoardCommands, ConnectingTwoFramesAsTextShowsTheHint)
{
    BoardFixture f;
    TZorDrawItem* a = AddBox(f.Page, QStringLiteral("A"), 0, 0, 1, 1);
    AddBox(f.Page, QStringLiteral("B"), 2, 0, 1, 1);
    f.B().SelectAllDrawItems();
    ScriptedDialogAnswerer lAnswers;
    // The hint is answered once with Ok. No anchor is made between the two frames.
    lAnswers.ThenAnswer(kvMrOk);
    ScopedDialogAnswerer lScope(lAnswers);
    f.B().ConnectTextToItem(stLeft, stTop);
    EXPECT_EQ(lAnswers.Asked(), 1);
    EXPECT_FALSE(a->HasAnchor());
}
