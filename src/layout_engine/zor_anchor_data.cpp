/*
 * Keeps, for one page container, two directed graphs over item positions: an edge from every
 * computed position to each position its terms name, and the same edges reversed. Nodes pair a
 * position's address with its item's test id, so LivePosition can tell stale nodes from live ones
 * after items change. ReBuildOriginAndDestinationDict fills both graphs and has to run before the
 * queries, since a graph is searchable only after Finish; it ends in RefreshVisibility, which
 * marks items as major, minor or root for the highlight. The draw item methods at the end paint
 * those marks and the sides whose terms fail their check.
 */
#include "layout_engine/zor_anchor_data.h"

#include "base/canvas_helpers.h"
#include "base/exceptions.h"
#include "layout_engine/paint_canvas.h"
#include "layout_engine/zor_container.h"
#include "layout_engine/zor_draw_item.h"

#include <algorithm>

namespace {

using Sides = TZorPositionAnchorSideEnumHelper;

} // namespace

// ---------------------------------------------------------------------------
// The graph of one direction

void TZorPositionAnchorData::TGraph::Clear()
{
    FEdges.clear();
    FNodeCount = 0;
}

void TZorPositionAnchorData::TGraph::Reserve(qsizetype aEdges)
{
    FEdges.reserve(size_t(aEdges));
}

void TZorPositionAnchorData::TGraph::Finish()
{
    // Sorting keeps the edges of one node in the order found. Items read in
    // one go mostly lie in memory in list order, and so do the edges.
    const auto lByFrom = [](const TEdge& a, const TEdge& b) { return a.From < b.From; };
    if (!std::is_sorted(FEdges.begin(), FEdges.end(), lByFrom))
        std::stable_sort(FEdges.begin(), FEdges.end(), lByFrom);
    // Compacts in place: lKept counts the edges kept, lNodeStart marks where the current node's
    // kept edges begin. Example: A→B, A→C, A→B, D→B becomes A→B, A→C, D→B with FNodeCount 2.
    size_t lKept = 0;
    size_t lNodeStart = 0;
    FNodeCount = 0;
    for (size_t i = 0; i < FEdges.size(); ++i) {
        const TEdge lEdge = FEdges[i];
        // The edges being sorted, a new node starts wherever From differs from the last kept edge.
        if (lKept == 0 || !(FEdges[lKept - 1].From == lEdge.From)) {
            lNodeStart = lKept;
            ++FNodeCount;
        }
        bool lRepeat = false;
        // Only this node's kept edges are searched for the same target.
        for (size_t k = lNodeStart; k < lKept && !lRepeat; ++k)
            lRepeat = FEdges[k].To == lEdge.To;
        if (!lRepeat)
            FEdges[lKept++] = lEdge;
    }
    FEdges.resize(lKept);
}

std::pair<const TZorPositionAnchorData::TGraph::TEdge*, const TZorPositionAnchorData::TGraph::TEdge*>
TZorPositionAnchorData::TGraph::EdgesFrom(const TNode& aNode) const
{
    const TEdge* lBegin = FEdges.data();
    const TEdge* lEnd = lBegin + FEdges.size();
    // Binary search, so Finish must have run after the last Add; a node without edges gives an
    // empty range.
    const TEdge* lFirst = std::lower_bound(lBegin, lEnd, aNode,
                                           [](const TEdge& e, const TNode& n) { return e.From < n; });
    const TEdge* lLast = lFirst;
    while (lLast != lEnd && lLast->From == aNode)
        ++lLast;
    return {lFirst, lLast};
}

bool TZorPositionAnchorData::TGraph::Contains(const TNode& aNode) const
{
    // Only nodes with outgoing edges count, so a position that is only a target in this graph is
    // not contained.
    const auto [lFirst, lLast] = EdgesFrom(aNode);
    return lFirst != lLast;
}

QList<TZorPositionAnchorData::TNode> TZorPositionAnchorData::TGraph::Nodes() const
{
    QList<TNode> lNodes;
    lNodes.reserve(FNodeCount);
    // The distinct From nodes, in the order ForEachNode yields them.
    ForEachNode([&](const TNode& aNode) { lNodes.append(aNode); });
    return lNodes;
}

QList<TZorPositionAnchorData::TNode> TZorPositionAnchorData::TGraph::Neighbours(const TNode& aNode) const
{
    QList<TNode> lNodes;
    const auto [lFirst, lLast] = EdgesFrom(aNode);
    // Targets in the order Finish kept them, without repeats.
    for (const TEdge* e = lFirst; e != lLast; ++e)
        lNodes.append(e->To);
    return lNodes;
}

// ---------------------------------------------------------------------------
// The anchor data of a page

TZorPositionAnchorData::TZorPositionAnchorData(TZorContainer* aParentContainer)
    : fParentContainer(aParentContainer)
{
}

void TZorPositionAnchorData::Clear()
{
    fSelected.clear();
    fRoots.clear();
    // Empty roots marked valid, so IsRoot answers false without a recompute; the visibility
    // settings and the snapshot are kept.
    fRootsValid = true;
    fPositionOriginDestinationDict.Clear();
    fPositionDestinationOriginDict.Clear();
    fDrawItemVisibilityDict.clear();
}

TZorDrawItemDict& TZorPositionAnchorData::ParentContainerDrawItemDict() const
{
    CheckArgumentNotNil(fParentContainer,
                        QStringLiteral("TZorPositionAnchorData.ParentContainerDrawItemDict"),
                        QStringLiteral("fParentContainer"));
    return fParentContainer->DrawItemDict();
}

TZorPositionAnchorData::TNode TZorPositionAnchorData::NodeOf(const TZorPosition& aPosition)
{
    // The test id is stored so the node can be checked later without relying on its pointer;
    // const_cast because nodes hold writable pointers that the getters hand back.
    return {const_cast<TZorPosition*>(&aPosition), aPosition.Parent()->TestId()};
}

TZorPosition* TZorPositionAnchorData::LivePosition(const TNode& aNode) const
{
    if (fParentContainer == nullptr)
        return nullptr;
    // With the generation seen at the build, the stored pointer is returned unchecked; otherwise
    // the test id is checked before the pointer is followed, and the position must still belong to
    // this container.
    if (fParentContainer->DrawItemGeneration() == fBuiltGeneration)
        return aNode.Position;
    if (!TZorDrawItem::IsLiveTestId(aNode.ItemTestId))
        return nullptr;
    return aNode.Position->ParentContainer() == fParentContainer ? aNode.Position : nullptr;
}

void TZorPositionAnchorData::ReBuildOriginAndDestinationDict()
{
    fPositionOriginDestinationDict.Clear();
    fPositionDestinationOriginDict.Clear();
    if (fParentContainer != nullptr) {
        // Recorded first, so LivePosition can compare against it.
        fBuiltGeneration = fParentContainer->DrawItemGeneration();
        // The computed positions first, so both graphs are sized once.
        std::vector<const TZorPosition*> lOrigins;
        qsizetype lTerms = 0;
        // First pass: collect the computed positions and count all their terms, an upper bound on
        // the edges.
        for (int i = 0; i < fParentContainer->DrawItemCount(); ++i) {
            const TZorDrawItem* lItem = fParentContainer->DrawItemByIndex(i);
            for (TZorPositionAnchorSideEnum lSide : ZorAllSides) {
                const TZorPosition& lPosition = lItem->PositionByAnchorSide(lSide);
                if (lPosition.IsCalcValue()) {
                    lOrigins.push_back(&lPosition);
                    lTerms += lPosition.SourceValueCount();
                }
            }
        }
        fPositionOriginDestinationDict.Reserve(lTerms);
        fPositionDestinationOriginDict.Reserve(lTerms);
        for (const TZorPosition* lOrigin : lOrigins) {
            const TNode lFrom = NodeOf(*lOrigin);
            // Example: A.left computed from B.right gives A.left → B.right here and B.right →
            // A.left in the reverse graph; a term whose DrawItemPosition is null adds no edge.
            for (int i = 0; i < lOrigin->SourceValueCount(); ++i) {
                const TZorPosition* lDestination = lOrigin->SourceValueItem(i)->DrawItemPosition();
                if (lDestination == nullptr)
                    continue;
                const TNode lTo = NodeOf(*lDestination);
                fPositionOriginDestinationDict.Add(lFrom, lTo);
                fPositionDestinationOriginDict.Add(lTo, lFrom);
            }
        }
        // Both graphs are searchable only after Finish.
        fPositionOriginDestinationDict.Finish();
        fPositionDestinationOriginDict.Finish();
    }
    // Runs even without a container, where it just clears the marks.
    RefreshVisibility();
}

void TZorPositionAnchorData::SetSelectedDrawItems(const QList<TZorDrawItem*>& aSelectedDrawItems)
{
    // Cleared first: a raise below leaves only the uids of the items checked before it.
    fSelected.clear();
    const TZorDrawItemDict& lDict = ParentContainerDrawItemDict();
    for (const TZorDrawItem* lItem : aSelectedDrawItems) {
        // Each item must be the very object the dictionary holds under its uid.
        if (lItem == nullptr || lDict.Find(lItem->Uid()) != lItem)
            RaiseKvException(QStringLiteral("TZorPositionAnchorData.SetDrawItems"),
                             QStringLiteral("aSelectedDrawItem \"")
                                 + (lItem != nullptr ? lItem->Uid() : QString())
                                 + QStringLiteral("\"ist nicht in ParentContainerDrawItemDict vorhanden"));
        // Uids, not pointers, are kept; RefreshVisibility looks them up again and skips those
        // gone.
        fSelected.append(lItem->Uid());
    }
    RefreshVisibility();
}

void TZorPositionAnchorData::SetVisibility(TZorPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                                           bool aRootVisible, int aVisibleDestinationDepth,
                                           int aVisibleOriginDepth)
{
    // All four settings are taken before the one refresh; the single setters below pass the other
    // three unchanged.
    FVisibleDrawItemAmount = aVisibleDrawItemAmount;
    FRootVisible = aRootVisible;
    FVisibleDestinationDepth = aVisibleDestinationDepth;
    FVisibleOriginDepth = aVisibleOriginDepth;
    RefreshVisibility();
}

void TZorPositionAnchorData::SetVisibleDrawItemAmount(TZorPositionAnchorVisibleDrawItemAmountEnum aValue)
{
    SetVisibility(aValue, FRootVisible, FVisibleDestinationDepth, FVisibleOriginDepth);
}

void TZorPositionAnchorData::SetRootVisible(bool aValue)
{
    SetVisibility(FVisibleDrawItemAmount, aValue, FVisibleDestinationDepth, FVisibleOriginDepth);
}

void TZorPositionAnchorData::SetVisibleDestinationDepth(int aValue)
{
    SetVisibility(FVisibleDrawItemAmount, FRootVisible, aValue, FVisibleOriginDepth);
}

void TZorPositionAnchorData::SetVisibleOriginDepth(int aValue)
{
    SetVisibility(FVisibleDrawItemAmount, FRootVisible, FVisibleDestinationDepth, aValue);
}

bool TZorPositionAnchorData::IsRoot(const TZorDrawItem* aDrawItem) const
{
    if (aDrawItem == nullptr)
        return false;
    // Roots are recomputed lazily; RefreshVisibility marks them invalid.
    if (!fRootsValid)
        RecomputeRoots();
    return fRoots.contains(aDrawItem);
}

void TZorPositionAnchorData::RecomputeRoots() const
{
    // A root has, in one direction, positions others refer to and none that
    // refers to others. Directions as bits: 1 horizontal, 2 vertical.
    fRoots.clear();
    fRootsValid = true;
    // No references on the page means no roots.
    if (fParentContainer == nullptr || fPositionDestinationOriginDict.IsEmpty())
        return;
    const auto lDirection = [](const TZorPosition& aPosition) {
        return Sides::IsHorizontal(aPosition.side()) ? 1 : 2;
    };
    // lReferring gathers, per item, the directions in which it has positions referring to others.
    // Example: A.left refers to B.right; B is then a root for that direction unless one of its own
    // positions of that direction refers on, say to C, in which case C is the root if it refers to
    // nothing in that direction.
    QHash<const TZorDrawItem*, int> lReferring;
    lReferring.reserve(fPositionOriginDestinationDict.NodeCount());
    fPositionOriginDestinationDict.ForEachNode([&](const TNode& aNode) {
        // Positions no longer live are passed over in both walks.
        if (const TZorPosition* lPosition = LivePosition(aNode))
            lReferring[lPosition->Parent()] |= lDirection(*lPosition);
    });
    fPositionDestinationOriginDict.ForEachNode([&](const TNode& aNode) {
        if (const TZorPosition* lPosition = LivePosition(aNode))
            if ((lReferring.value(lPosition->Parent()) & lDirection(*lPosition)) == 0)
                fRoots.insert(lPosition->Parent());
    });
}

QList<TZorDrawItem*> TZorPositionAnchorData::Reachable(const TGraph& aGraph, TZorDrawItem& aItem,
                                                       int aDepth) const
{
    // Depth first from each of the item's positions; a position recorded
    // once is not walked again, even when met later on a shorter path.
    struct TFrame {
        // One stack level: the neighbours of a node, the next one to visit, and the depth those
        // neighbours lie at, 1 for direct neighbours of the item's own positions.
        QList<TNode> Neighbours;
        qsizetype Next;
        int Level;
    };
    QList<TZorDrawItem*> lItems;
    // Shared across the item's sides, so a node met from one side is not walked again from
    // another.
    QSet<TNode> lRecorded;
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides) {
        std::vector<TFrame> lStack;
        lStack.push_back({aGraph.Neighbours(NodeOf(aItem.PositionByAnchorSide(lSide))), 0, 1});
        while (!lStack.empty()) {
            TFrame& lFrame = lStack.back();
            if (lFrame.Next >= lFrame.Neighbours.size()) {
                lStack.pop_back();
                continue;
            }
            // Node and level are copied before any push_back, which may move the frames and leave
            // lFrame dangling.
            const TNode lNode = lFrame.Neighbours[lFrame.Next++];
            const int lLevel = lFrame.Level;
            if (lRecorded.contains(lNode))
                continue;
            // Recorded before the live check, so a dead node is neither listed nor retried.
            lRecorded.insert(lNode);
            const TZorPosition* lPosition = LivePosition(lNode);
            if (lPosition == nullptr)
                continue;
            if (!lItems.contains(lPosition->Parent()))
                lItems.append(lPosition->Parent());
            // Expands only below aDepth: with aDepth 1 just the direct neighbours' items are
            // listed, with 2 also their neighbours'.
            if (lLevel < aDepth)
                lStack.push_back({aGraph.Neighbours(lNode), 0, lLevel + 1});
        }
    }
    // The item itself can appear when a cycle leads back to it.
    return lItems;
}

void TZorPositionAnchorData::RefreshVisibility()
{
    // The roots are found when first asked for while nothing is highlighted.
    fRootsValid = false;
    fDrawItemVisibilityDict.clear();
    if (fParentContainer == nullptr || FVisibleDrawItemAmount == pavdNone)
        return;
    // Recomputed here whenever marks are shown, since pavdAll and FRootVisible read fRoots
    // directly.
    RecomputeRoots();
    QList<TZorDrawItem*> lMajor;
    QList<TZorDrawItem*> lMinor;
    QList<TZorDrawItem*> lRoot;
    switch (FVisibleDrawItemAmount) {
    case pavdNone:
        return;
    case pavdAll:
        // All items major, the roots among them root; nothing is minor.
        lMajor = fParentContainer->Itemlist();
        for (TZorDrawItem* lItem : lMajor)
            if (fRoots.contains(lItem))
                lRoot.append(lItem);
        break;
    case pavdSelected:
        for (const QString& lUid : std::as_const(fSelected)) {
            TZorDrawItem* lItem = fParentContainer->DrawItemfromId(lUid);
            if (lItem == nullptr)
                continue;
            // The selected item and every root of the page are marked root; repeats across several
            // selected items do no harm, as the hash keeps one entry per item.
            if (FRootVisible) {
                lRoot.append(lItem);
                for (TZorDrawItem* lOther : fParentContainer->Itemlist())
                    if (fRoots.contains(lOther))
                        lRoot.append(lOther);
            }
            // A positive destination depth marks the item itself major along with what its terms
            // reach; the origin depth marks as minor the items whose terms reach it.
            if (FVisibleDestinationDepth > 0) {
                lMajor.append(lItem);
                lMajor.append(Reachable(fPositionOriginDestinationDict, *lItem, FVisibleDestinationDepth));
            }
            if (FVisibleOriginDepth > 0)
                lMinor.append(Reachable(fPositionDestinationOriginDict, *lItem, FVisibleOriginDepth));
        }
        break;
    default:
        RaiseUnhandledCaseItem(QStringLiteral("TZorPositionAnchorData.SetVisibility"),
                               QStringLiteral("aVisibleDrawItemAmount"));
    }
    // Later inserts replace earlier ones, so root beats minor and minor beats major: an item
    // reached both ways ends minor.
    for (const TZorDrawItem* lItem : std::as_const(lMajor))
        fDrawItemVisibilityDict.insert(lItem, prdvMajor);
    for (const TZorDrawItem* lItem : std::as_const(lMinor))
        fDrawItemVisibilityDict.insert(lItem, prdvMinor);
    for (const TZorDrawItem* lItem : std::as_const(lRoot))
        fDrawItemVisibilityDict.insert(lItem, prdvRoot);
}

TZorPositionAnchorVisibilityEnum TZorPositionAnchorData::DrawItemVisibility(const TZorDrawItem* aDrawItem) const
{
    return fDrawItemVisibilityDict.value(aDrawItem, prdvNone);
}

QList<TZorPosition*> TZorPositionAnchorData::LivePositions(const TGraph& aGraph,
                                                           const TZorPosition& aPosition) const
{
    QList<TZorPosition*> lPositions;
    // Neighbours whose items are gone are dropped, unlike the two getters below, which pass them
    // to CheckArgumentNotNil.
    if (aGraph.IsEmpty())
        return lPositions;
    for (const TNode& lNode : aGraph.Neighbours(NodeOf(aPosition)))
        if (TZorPosition* lPosition = LivePosition(lNode))
            lPositions.append(lPosition);
    return lPositions;
}

TZorAnchorHilight TZorPositionAnchorData::AnchorHilightData(TZorDrawItem* aDrawItem) const
{
    TZorAnchorHilight lData;
    if (aDrawItem == nullptr || FVisibleDrawItemAmount == pavdNone)
        return lData;
    const TZorPositionAnchorVisibilityEnum lVisibility = DrawItemVisibility(aDrawItem);
    if (lVisibility == prdvNone)
        return lData;
    lData.IsMinorColor = lVisibility == prdvMinor;
    lData.IsRoot = IsRoot(aDrawItem);
    // Per side: a target on the same side sets the inner origin flag, one for which IsOppositSide
    // holds sets the outer flag, any other sets nothing; the reverse graph sets the destination
    // flags the same way. Example: A.left → B.left marks A's left as inner origin.
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides) {
        const TZorPosition& lPosition = aDrawItem->PositionByAnchorSide(lSide);
        for (const TZorPosition* lDestination : LivePositions(fPositionOriginDestinationDict, lPosition)) {
            if (lDestination->side() == lSide)
                lData.VisibleSideOriginInner.Include(lSide);
            else if (Sides::IsOppositSide(lDestination->side(), lSide))
                lData.VisibleSideOriginOuter.Include(lSide);
        }
        for (const TZorPosition* lOrigin : LivePositions(fPositionDestinationOriginDict, lPosition)) {
            if (lOrigin->side() == lSide)
                lData.VisibleSideDestinationInner.Include(lSide);
            else if (Sides::IsOppositSide(lOrigin->side(), lSide))
                lData.VisibleSideDestinationOuter.Include(lSide);
        }
    }
    return lData;
}

void TZorPositionAnchorData::TakeSnapShot()
{
    // Only the node lists are kept, not the edges.
    fSnapshotOriginDestinationData = fPositionOriginDestinationDict.Nodes();
    fSnapShotDestinationOriginData = fPositionDestinationOriginDict.Nodes();
}

bool TZorPositionAnchorData::IsEqualToSnapshot() const
{
    // As many nodes as at the snapshot, and each of them still there (their
    // neighbours are not compared).
    const auto lSameNodes = [](const TGraph& aGraph, const QList<TNode>& aSnapshot) {
        // Counts first, so a graph with an extra node fails without searching.
        if (aGraph.NodeCount() != aSnapshot.size())
            return false;
        for (const TNode& lNode : aSnapshot)
            if (!aGraph.Contains(lNode))
                return false;
        return true;
    };
    return lSameNodes(fPositionOriginDestinationDict, fSnapshotOriginDestinationData)
           && lSameNodes(fPositionDestinationOriginDict, fSnapShotDestinationOriginData);
}

QList<TZorPosition*> TZorPositionAnchorData::GetDestinationPositionsFromOriginPosition(
    const TZorPosition& aPosition) const
{
    QList<TZorPosition*> lPositions;
    // Each target must be live; one whose item is gone goes to CheckArgumentNotNil as null instead
    // of being skipped.
    for (const TNode& lNode : fPositionOriginDestinationDict.Neighbours(NodeOf(aPosition))) {
        TZorPosition* lDestPosition = LivePosition(lNode);
        CheckArgumentNotNil(lDestPosition,
                            QStringLiteral("TZorPositionAnchorData.GetDestinationPositionsFromOriginPosition"),
                            QStringLiteral("lDestPosition"));
        lPositions.append(lDestPosition);
    }
    return lPositions;
}

QList<TZorPosition*> TZorPositionAnchorData::GetOriginPositionsFromDestinationPosition(
    const TZorPosition& aPosition) const
{
    QList<TZorPosition*> lPositions;
    // Same as above, through the reverse graph.
    for (const TNode& lNode : fPositionDestinationOriginDict.Neighbours(NodeOf(aPosition))) {
        TZorPosition* lSourceUids = LivePosition(lNode);
        CheckArgumentNotNil(lSourceUids,
                            QStringLiteral("TZorPositionAnchorData.GetOriginPositionsFromDestinationPosition"),
                            QStringLiteral("lSourceUids"));
        lPositions.append(lSourceUids);
    }
    return lPositions;
}

// ---------------------------------------------------------------------------
// Marks of the draw items

TZorPositionAnchorSideSet TZorDrawItem::PositionSourceItemSideErrors()
{
    // The sides whose position fails CheckSourceItemData.
    TZorPositionAnchorSideSet lSides;
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        if (!PositionByAnchorSide(lSide).CheckSourceItemData())
            lSides.Include(lSide);
    return lSides;
}

void TZorDrawItem::DrawConncetionSide(PaintCanvas& aCanvas, const QRect& aRect,
                                      TZorPositionAnchorSideEnum aAnchorSide,
                                      const QList<Qt::PenStyle>& aPenArray)
{
    // Values outside 0 to 7 are raised; stWidth and stHeight draw nothing below.
    if (int(aAnchorSide) < 0 || int(aAnchorSide) > 7)
        RaiseUnhandledCaseItem(QStringLiteral("TZorDrawItem.DrawConncetionSide"),
                               QStringLiteral("aAnchorSide"));
    // Only the pen style is put back at the end; brush style and width stay as set here, and the
    // callers wrap this in a CanvasStateGuard.
    const Qt::PenStyle lSavedStyle = aCanvas.Pen().Style;
    aCanvas.SetBrushStyle(Qt::NoBrush);
    aCanvas.SetPenWidth(1);
    const int n = int(aPenArray.size());
    const int l = aRect.x();
    const int t = aRect.y();
    const int r = kvRectRight(aRect);
    const int b = kvRectBottom(aRect);
    // One line per pen style, stepping inward from the side: the left line moves right by i, the
    // right one left, the top one down, the bottom one up.
    for (int i = 0; i < n; ++i) {
        aCanvas.SetPenStyle(aPenArray[i]);
        switch (aAnchorSide) {
        case stLeft:
            aCanvas.LineWithEndPixel(l + i, t, l + i, b);
            break;
        case stRight:
            aCanvas.LineWithEndPixel(r - i, t, r - i, b);
            break;
        case stTop:
            aCanvas.LineWithEndPixel(l, t + i, r, t + i);
            break;
        case stBottom:
            aCanvas.LineWithEndPixel(l, b - i, r, b - i);
            break;
        case stHorizontalCenterBetweenLeftRight: {
            // Centre lines spread around the middle: width 100 and three styles give x = l + 49, l
            // + 50, l + 51.
            const int x = l + aRect.width() / 2 + i - n / 2;
            aCanvas.LineWithEndPixel(x, t, x, b);
            break;
        }
        case stVerticalCenterBetweenTopBottom: {
            const int y = t + aRect.height() / 2 + i - n / 2;
            aCanvas.LineWithEndPixel(l, y, r, y);
            break;
        }
        case stWidth:
        case stHeight:
            break;
        }
    }
    aCanvas.SetPenStyle(lSavedStyle);
}

void TZorDrawItem::DrawConncetionHilight(PaintCanvas& aCanvas, const TZorPaintContext& aContext,
                                         const TZorAnchorHilight& aConncetionHilightData)
{
    const TZorAnchorHilight& h = aConncetionHilightData;
    // The guard gives back pen, brush and font whatever the sides below change.
    CanvasStateGuard lState(aCanvas);
    const QRect lRect = DrawRectPx(aCanvas, aContext.Scale, aContext.OffsetX, aContext.OffsetY);
    aCanvas.SetBrushStyle(Qt::NoBrush);
    aCanvas.SetPenWidth(1);
    const auto lStyle = [](bool aSolid) { return aSolid ? Qt::SolidLine : Qt::DotLine; };
    aCanvas.SetPenColor(QColor(128, 0, 0));
    // Dark red for sides that other items' terms point at, olive for sides whose own terms point
    // elsewhere; each side gets three lines, inner solid or dotted, middle always dotted, outer
    // solid or dotted.
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        if (h.ContainsSideDestinationInnerOrOuter(lSide))
            DrawConncetionSide(aCanvas, lRect, lSide,
                               {lStyle(h.ContainsSideDestinationInner(lSide)), Qt::DotLine,
                                lStyle(h.ContainsSideDestinationOuter(lSide))});
    aCanvas.SetPenColor(QColor(128, 128, 0));
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        if (h.ContainsSideOriginInnerOrOuter(lSide))
            DrawConncetionSide(aCanvas, lRect, lSide,
                               {lStyle(h.ContainsSideOriginInner(lSide)), Qt::DotLine,
                                lStyle(h.ContainsSideOriginOuter(lSide))});
    if (h.IsRoot) {
        // A root gets a yellow outline and a yellow forward-diagonal hatch, which leaves the
        // item's own painting visible between the lines.
        aCanvas.SetPen(CanvasPen{QColor(255, 255, 0), 1, Qt::SolidLine});
        aCanvas.SetBrush(CanvasBrush{QColor(255, 255, 0), Qt::FDiagPattern});
        aCanvas.Rectangle(lRect);
    }
}

void TZorDrawItem::DrawConncetionError(PaintCanvas& aCanvas, const TZorPaintContext& aContext)
{
    const TZorPositionAnchorSideSet lSides = PositionSourceItemSideErrors();
    // Returns before the guard, so items whose sides all pass leave the canvas untouched.
    if (lSides.IsEmpty())
        return;
    CanvasStateGuard lState(aCanvas);
    aCanvas.SetBrushStyle(Qt::NoBrush);
    aCanvas.SetPenWidth(1);
    aCanvas.SetPenColor(QColor(255, 0, 0));
    const QRect lRect = DrawRectPx(aCanvas, aContext.Scale, aContext.OffsetX, aContext.OffsetY);
    // Three solid red lines on every side whose terms fail the check.
    for (TZorPositionAnchorSideEnum lSide : ZorAllSides)
        if (lSides.Contains(lSide))
            DrawConncetionSide(aCanvas, lRect, lSide, {Qt::SolidLine, Qt::SolidLine, Qt::SolidLine});
}
