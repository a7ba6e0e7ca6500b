// The anchor graph of a page and the marks painted from it: sides in the
// highlight data, roots, the visibility modes and depths, snapshots, the
// lines along a side and the red marks of broken references.
#include "layout_engine/zor_anchor_data.h"

#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "zor_test_items.h"

#include <gtest/gtest.h>

using namespace zortest;

namespace {

class ZorAnchorData : public ZorEngineTest {
protected:
    void SetUp() override
    {
        ZorEngineTest::SetUp();
        // a, then b.left = a.right, then c.left = b.right
        A = AddBox(FPage, QStringLiteral("a"), 1, 1, 2, 1);
        B = AddBox(FPage, QStringLiteral("b"), 0, 1, 2, 1);
        C = AddBox(FPage, QStringLiteral("c"), 0, 1, 2, 1);
        B->Left().CreateDrawItemConnection(A->Uid(), stRight, 0);
        C->Left().CreateDrawItemConnection(B->Uid(), stRight, 0);
        Graph().ReBuildOriginAndDestinationDict();
    }
    TZorPositionAnchorData& Graph() { return FPage.PositionAnchorData(); }

    TZorContainer FPage;
    TTestBox* A = nullptr;
    TTestBox* B = nullptr;
    TTestBox* C = nullptr;
};

std::vector<CanvasRecord> LinesOf(const RecordingCanvas& aCanvas, const QColor& aColour)
{
    std::vector<CanvasRecord> lLines;
    for (const CanvasRecord& r : aCanvas.RecordsOf(CanvasOp::Line))
        if (r.Pen.Color == aColour)
            lLines.push_back(r);
    return lLines;
}

} // namespace

TEST_F(ZorAnchorData, GraphSidesAndRoots)
{
    EXPECT_EQ(Graph().GetDestinationPositionsFromOriginPosition(B->Left()),
              QList<TZorPosition*>{&A->Right()});
    EXPECT_EQ(Graph().GetOriginPositionsFromDestinationPosition(A->Right()),
              QList<TZorPosition*>{&B->Left()});
    EXPECT_TRUE(Graph().GetDestinationPositionsFromOriginPosition(A->Left()).isEmpty());

    Graph().SetVisibleDrawItemAmount(pavdAll);
    const TZorAnchorHilight lA = FPage.AnchorHilightData(A);
    const TZorAnchorHilight lB = FPage.AnchorHilightData(B);
    EXPECT_EQ(lA.VisibleSideDestinationOuter, TZorPositionAnchorSideSet{stRight});
    EXPECT_TRUE(lA.VisibleSideOriginInner.IsEmpty() && lA.VisibleSideOriginOuter.IsEmpty());
    EXPECT_EQ(lB.VisibleSideOriginOuter, TZorPositionAnchorSideSet{stLeft});
    EXPECT_EQ(lB.VisibleSideDestinationOuter, TZorPositionAnchorSideSet{stRight});
    EXPECT_TRUE(lA.IsRoot);
    EXPECT_FALSE(lB.IsRoot);
    EXPECT_FALSE(FPage.AnchorHilightData(C).IsRoot);
    EXPECT_EQ(Graph().DrawItemVisibility(A), prdvRoot);
    EXPECT_EQ(Graph().DrawItemVisibility(B), prdvMajor);

    // the same side: inner
    TTestBox* d = AddBox(FPage, QStringLiteral("d"), 0, 4, 1, 1);
    d->Top().CreateDrawItemConnection(A->Uid(), stTop, 0);
    Graph().ReBuildOriginAndDestinationDict();
    EXPECT_TRUE(FPage.AnchorHilightData(A).ContainsSideDestinationInner(stTop));
    EXPECT_TRUE(FPage.AnchorHilightData(d).ContainsSideOriginInner(stTop));

    // with no highlighting nothing is marked
    Graph().SetVisibleDrawItemAmount(pavdNone);
    const TZorAnchorHilight lNone = FPage.AnchorHilightData(A);
    EXPECT_TRUE(lNone.VisibleSideDestinationOuter.IsEmpty() && !lNone.IsRoot);
}

TEST_F(ZorAnchorData, NeighboursInTheOrderFoundWithoutRepeats)
{
    // e.left = a.right + a.right + b.left: a.right once, then b.left
    TTestBox* e = AddBox(FPage, QStringLiteral("e"), 0, 3, 1, 1);
    e->Left().CreateAddSourceValueItem(A->Uid(), stRight);
    e->Left().CreateAddSourceValueItem(A->Uid(), stRight);
    e->Left().CreateAddSourceValueItem(B->Uid(), stLeft);
    Graph().ReBuildOriginAndDestinationDict();
    EXPECT_EQ(Graph().GetDestinationPositionsFromOriginPosition(e->Left()),
              (QList<TZorPosition*>{&A->Right(), &B->Left()}));
    // the origins of a.right in list order
    EXPECT_EQ(Graph().GetOriginPositionsFromDestinationPosition(A->Right()),
              (QList<TZorPosition*>{&B->Left(), &e->Left()}));
    // roots are known also while nothing is highlighted
    EXPECT_EQ(Graph().VisibleDrawItemAmount(), pavdNone);
    EXPECT_TRUE(Graph().IsRoot(A));
    EXPECT_FALSE(Graph().IsRoot(B));
    EXPECT_FALSE(Graph().IsRoot(e));
}

TEST_F(ZorAnchorData, SelectedItemsAndDepths)
{
    struct Case {
        bool root;
        int destinationDepth;
        int originDepth;
        TZorPositionAnchorVisibilityEnum a, b, c;
    } kCases[] = {
        {false, 1, 0, prdvMajor, prdvMajor, prdvNone}, // B and what it hangs on
        {false, 0, 1, prdvNone, prdvNone, prdvMinor},  // what hangs on B
        {false, 1, 1, prdvMajor, prdvMajor, prdvMinor},
        {true, 0, 0, prdvRoot, prdvRoot, prdvNone}, // B itself and every root
        {false, 0, 0, prdvNone, prdvNone, prdvNone},
    };
    Graph().SetSelectedDrawItems({B});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.root * 100 + c.destinationDepth * 10 + c.originDepth);
        FPage.SetPositionAnchorVisibility(pavdSelected, c.root, c.destinationDepth, c.originDepth);
        EXPECT_EQ(Graph().DrawItemVisibility(A), c.a);
        EXPECT_EQ(Graph().DrawItemVisibility(B), c.b);
        EXPECT_EQ(Graph().DrawItemVisibility(C), c.c);
    }
    // edges join positions: d.left -> b.left -> a.right takes two steps,
    // while c.left -> b.right ends there
    TTestBox* d = AddBox(FPage, QStringLiteral("d"), 0, 3, 1, 1);
    d->Left().CreateDrawItemConnection(B->Uid(), stLeft, 0);
    Graph().ReBuildOriginAndDestinationDict();
    for (int lDepth : {1, 2}) {
        Graph().SetSelectedDrawItems({d});
        FPage.SetPositionAnchorVisibility(pavdSelected, false, lDepth, 0);
        EXPECT_EQ(Graph().DrawItemVisibility(A), lDepth == 2 ? prdvMajor : prdvNone);
        Graph().SetSelectedDrawItems({C});
        EXPECT_EQ(Graph().DrawItemVisibility(A), prdvNone);
    }

    TTestBox lStranger;
    try {
        Graph().SetSelectedDrawItems({A, &lStranger});
        FAIL() << "an item not on the page was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(
            QStringLiteral("aSelectedDrawItem \"") + lStranger.Uid()
            + QStringLiteral("\"ist nicht in ParentContainerDrawItemDict vorhanden")));
    }
}

TEST_F(ZorAnchorData, Snapshots)
{
    Graph().TakeSnapShot();
    EXPECT_TRUE(Graph().IsEqualToSnapshot());
    A->Top().CreateDrawItemConnection(C->Uid(), stBottom, 0);
    EXPECT_TRUE(Graph().IsEqualToSnapshot()); // the graph follows only a rebuild
    Graph().ReBuildOriginAndDestinationDict();
    EXPECT_FALSE(Graph().IsEqualToSnapshot());
}

TEST_F(ZorAnchorData, MarksAlongTheSides)
{
    // one pixel per cm at 2.54 dpi is too coarse: 254 dpi gives 100 px/cm
    const auto lPaint = [&](bool aPreview) {
        FPage.SetIsPreview(aPreview);
        auto lCanvas = std::make_unique<RecordingCanvas>(QSize(800, 400), 254);
        FPage.Draw(*lCanvas, TZorPaintContext());
        return lCanvas;
    };

    // a: maroon on its right edge (B hangs on it from the outside): the
    // edge line dotted, the middle one dotted, the innermost solid
    Graph().SetVisibleDrawItemAmount(pavdAll);
    auto lCanvas = lPaint(false);
    std::vector<CanvasRecord> lMaroon = LinesOf(*lCanvas, QColor(128, 0, 0));
    ASSERT_GE(lMaroon.size(), 3u);
    EXPECT_EQ(lMaroon[0].Points, QPolygon({QPoint(300, 100), QPoint(300, 200)}));
    EXPECT_EQ(lMaroon[1].Points, QPolygon({QPoint(299, 100), QPoint(299, 200)}));
    EXPECT_EQ(lMaroon[2].Points, QPolygon({QPoint(298, 100), QPoint(298, 200)}));
    EXPECT_EQ(lMaroon[0].Pen.Style, Qt::DotLine);
    EXPECT_EQ(lMaroon[2].Pen.Style, Qt::SolidLine);
    EXPECT_FALSE(LinesOf(*lCanvas, QColor(128, 128, 0)).empty()); // olive on b and c
    bool lHatched = false;
    for (const CanvasRecord& r : lCanvas->RecordsOf(CanvasOp::Rectangle))
        lHatched |= r.Brush.Color == QColor(255, 255, 0) && r.Brush.Style == Qt::FDiagPattern
                    && r.Rect == QRect(100, 100, 200, 100);
    EXPECT_TRUE(lHatched); // a is a root

    // a connection along the horizontal centre: three lines around the middle
    TTestBox* lCentred = AddBox(FPage, QStringLiteral("m"), 4, 3, 2, 1);
    lCentred->HorizontalCenter().CreateDrawItemConnection(A->Uid(),
                                                          stHorizontalCenterBetweenLeftRight, 0);
    Graph().ReBuildOriginAndDestinationDict();
    Graph().SetSelectedDrawItems({lCentred});
    FPage.SetPositionAnchorVisibility(pavdSelected, false, 1, 0);
    lCanvas = lPaint(false);
    QList<int> lXs;
    for (const CanvasRecord& r : LinesOf(*lCanvas, QColor(128, 128, 0)))
        lXs.append(r.Points[0].x());
    EXPECT_EQ(lXs, (QList<int>{199, 200, 201}));

    // no highlighting; a reference to an item not on the page: three red
    // solid lines on that edge, in preview too
    Graph().SetVisibleDrawItemAmount(pavdNone);
    C->Top().CreateConnection(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), stTop, 0);
    lCanvas = lPaint(true);
    EXPECT_TRUE(LinesOf(*lCanvas, QColor(128, 0, 0)).empty());
    const std::vector<CanvasRecord> lRed = LinesOf(*lCanvas, QColor(255, 0, 0));
    ASSERT_EQ(lRed.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lRed[i].Points[0].y(), C->DrawRectPx(*lCanvas).top() + i);
        EXPECT_EQ(lRed[i].Pen.Style, Qt::SolidLine);
    }
    EXPECT_EQ(FPage.DrawItemsWithConnectionErrorsToArray(), QList<TZorDrawItem*>{C});
}

TEST_F(ZorAnchorData, PositionsThatLeftThePageAfterTheBuildAreSkipped)
{
    Graph().SetVisibleDrawItemAmount(pavdAll);
    FPage.DeleteDrawItem(A);
    // A new item may take the freed item's memory: it is not taken for it.
    TTestBox* lNew = AddBox(FPage, QStringLiteral("e"), 1, 1, 2, 1);
    Graph().RefreshVisibility();

    const TZorAnchorHilight lNewData = FPage.AnchorHilightData(lNew);
    EXPECT_TRUE(lNewData.VisibleSideDestinationOuter.IsEmpty());
    EXPECT_FALSE(lNewData.IsRoot);
    EXPECT_TRUE(Graph().GetOriginPositionsFromDestinationPosition(lNew->Right()).isEmpty());
    // B still lists A's right side as its anchor until the next rebuild.
    EXPECT_TRUE(FPage.AnchorHilightData(B).VisibleSideOriginOuter.IsEmpty());
    EXPECT_THROW(Graph().GetDestinationPositionsFromOriginPosition(B->Left()), EkvArgumentNilException);
    EXPECT_FALSE(FPage.AnchorHilightData(B).IsRoot);

    Graph().ReBuildOriginAndDestinationDict();
    EXPECT_TRUE(Graph().GetDestinationPositionsFromOriginPosition(B->Left()).isEmpty());
}
