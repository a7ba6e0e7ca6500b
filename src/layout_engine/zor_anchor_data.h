#pragma once
// The anchor graph of a page: which position is computed from which other
// positions. A computed position is an origin; each position one of its
// item terms refers to is a destination of it. From the graph, a visibility
// mode and the selection the page decides which items show their
// connections (Draw item marks: maroon where others hang on the item, olive
// where it hangs on others, yellow hatching for root items).
//
// The graph reflects the page at the last ReBuildOriginAndDestinationDict;
// connection operations do not update it (the page rebuilds it after
// reading, the design board after changes). Highlighting skips positions
// that have left the page since, so painting never fails on a stale graph.

#include "layout_engine/zor_simple_types.h"
#include "layout_engine/zor_uids.h"

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class TZorContainer;
class TZorDrawItem;
class TZorPosition;

enum TZorPositionAnchorVisibleDrawItemAmountEnum { pavdNone, pavdAll, pavdSelected };
enum TZorPositionAnchorVisibilityEnum { prdvNone, prdvMajor, prdvMinor, prdvRoot };

struct TZorAnchorHilight {
    TZorPositionAnchorSideSet VisibleSideOriginInner;
    TZorPositionAnchorSideSet VisibleSideOriginOuter;
    TZorPositionAnchorSideSet VisibleSideDestinationInner;
    TZorPositionAnchorSideSet VisibleSideDestinationOuter;
    bool IsMinorColor = false;
    bool IsRoot = false;

    bool ContainsSideOriginInner(TZorPositionAnchorSideEnum aSide) const
    {
        return VisibleSideOriginInner.Contains(aSide);
    }
    bool ContainsSideOriginOuter(TZorPositionAnchorSideEnum aSide) const
    {
        return VisibleSideOriginOuter.Contains(aSide);
    }
    bool ContainsSideOriginInnerOrOuter(TZorPositionAnchorSideEnum aSide) const
    {
        return ContainsSideOriginInner(aSide) || ContainsSideOriginOuter(aSide);
    }
    bool ContainsSideDestinationInner(TZorPositionAnchorSideEnum aSide) const
    {
        return VisibleSideDestinationInner.Contains(aSide);
    }
    bool ContainsSideDestinationOuter(TZorPositionAnchorSideEnum aSide) const
    {
        return VisibleSideDestinationOuter.Contains(aSide);
    }
    bool ContainsSideDestinationInnerOrOuter(TZorPositionAnchorSideEnum aSide) const
    {
        return ContainsSideDestinationInner(aSide) || ContainsSideDestinationOuter(aSide);
    }
    void Clear() { *this = TZorAnchorHilight(); }
};

class TZorPositionAnchorData {
public:
    explicit TZorPositionAnchorData(TZorContainer* aParentContainer);
    TZorPositionAnchorData(const TZorPositionAnchorData&) = delete;
    TZorPositionAnchorData& operator=(const TZorPositionAnchorData&) = delete;

    // Empties the selection, the roots, the graph and the visibility.
    void Clear();
    // Rebuilds the graph from the page and refreshes the visibility.
    void ReBuildOriginAndDestinationDict();
    // Every item must be on the page; an item that is not raises, keeping
    // the items taken before it.
    void SetSelectedDrawItems(const QList<TZorDrawItem*>& aSelectedDrawItems);
    void SetVisibility(TZorPositionAnchorVisibleDrawItemAmountEnum aVisibleDrawItemAmount,
                       bool aRootVisible, int aVisibleDestinationDepth, int aVisibleOriginDepth);
    void RefreshVisibility();
    TZorPositionAnchorVisibilityEnum DrawItemVisibility(const TZorDrawItem* aDrawItem) const;
    TZorAnchorHilight AnchorHilightData(TZorDrawItem* aDrawItem) const;
    // An item is a root when, in one direction, other positions refer to
    // one of its positions while none of its positions refers to others.
    bool IsRoot(const TZorDrawItem* aDrawItem) const;

    void TakeSnapShot();
    // As many entries as at the snapshot and every key of it still there.
    bool IsEqualToSnapshot() const;

    // The positions at the other end of the edges; empty without an entry.
    // A uid without a position on the page raises.
    QList<TZorPosition*> GetDestinationPositionsFromOriginPosition(const TZorPosition& aPosition) const;
    QList<TZorPosition*> GetOriginPositionsFromDestinationPosition(const TZorPosition& aPosition) const;
    TZorDrawItemDict& ParentContainerDrawItemDict() const;

    TZorPositionAnchorVisibleDrawItemAmountEnum VisibleDrawItemAmount() const { return FVisibleDrawItemAmount; }
    void SetVisibleDrawItemAmount(TZorPositionAnchorVisibleDrawItemAmountEnum aValue);
    bool RootVisible() const { return FRootVisible; }
    void SetRootVisible(bool aValue);
    int VisibleDestinationDepth() const { return FVisibleDestinationDepth; }
    void SetVisibleDestinationDepth(int aValue);
    int VisibleOriginDepth() const { return FVisibleOriginDepth; }
    void SetVisibleOriginDepth(int aValue);

private:
    // A node of the graph: a position and the test id of its item. The graph
    // needs no uids (building it on load makes none), and as test ids are
    // never given twice, a node whose item has been freed since the graph was
    // built is recognised without touching it, even when a new position took
    // its address.
    struct TNode {
        TZorPosition* Position = nullptr;
        qint64 ItemTestId = 0;
        friend bool operator==(const TNode& a, const TNode& b)
        {
            return a.Position == b.Position && a.ItemTestId == b.ItemTestId;
        }
        friend size_t qHash(const TNode& aNode, size_t aSeed = 0)
        {
            return qHashMulti(aSeed, aNode.Position, aNode.ItemTestId);
        }
        // By item first: items read or made one after the other have rising
        // test ids, so edges collected in list order are mostly sorted already.
        friend bool operator<(const TNode& a, const TNode& b)
        {
            if (a.ItemTestId != b.ItemTestId)
                return a.ItemTestId < b.ItemTestId;
            return std::less<const TZorPosition*>()(a.Position, b.Position);
        }
    };
    // The edges of one direction: per node its neighbours in the order found,
    // without repeats. All edges lie in one array sorted by their first node
    // (found by binary search), so building the graph costs one allocation.
    class TGraph {
    public:
        void Clear();
        void Reserve(qsizetype aEdges);
        // Collects an edge; Finish sorts the edges and drops repeats.
        void Add(const TNode& aFrom, const TNode& aTo) { FEdges.push_back({aFrom, aTo}); }
        void Finish();
        bool IsEmpty() const { return FEdges.empty(); }
        // Nodes with at least one edge.
        qsizetype NodeCount() const { return FNodeCount; }
        bool Contains(const TNode& aNode) const;
        QList<TNode> Nodes() const;
        template <typename F>
        void ForEachNode(F aFunction) const
        {
            for (size_t i = 0; i < FEdges.size(); ++i)
                if (i == 0 || !(FEdges[i - 1].From == FEdges[i].From))
                    aFunction(FEdges[i].From);
        }
        QList<TNode> Neighbours(const TNode& aNode) const;

    private:
        struct TEdge {
            TNode From;
            TNode To;
        };
        // The edges whose first node is aNode.
        std::pair<const TEdge*, const TEdge*> EdgesFrom(const TNode& aNode) const;

        std::vector<TEdge> FEdges;
        qsizetype FNodeCount = 0;
    };
    static TNode NodeOf(const TZorPosition& aPosition);
    // The node's position while its item lives on this page; nil otherwise.
    TZorPosition* LivePosition(const TNode& aNode) const;
    // The positions still on the page, in stored order.
    QList<TZorPosition*> LivePositions(const TGraph& aGraph, const TZorPosition& aPosition) const;
    // The items owning the positions reachable from the item's positions in
    // at most aDepth steps.
    QList<TZorDrawItem*> Reachable(const TGraph& aGraph, TZorDrawItem& aItem, int aDepth) const;
    // Finds the roots of the graph as it stands (asked for lazily).
    void RecomputeRoots() const;

    QStringList fSelected; // uids
    mutable QSet<const TZorDrawItem*> fRoots;
    // fRoots belongs to the graph as built and to the items living now.
    mutable bool fRootsValid = true;
    TGraph fPositionOriginDestinationDict;
    TGraph fPositionDestinationOriginDict;
    QHash<const TZorDrawItem*, TZorPositionAnchorVisibilityEnum> fDrawItemVisibilityDict;
    TZorContainer* fParentContainer;
    // The page's item generation when the graph was built: while it holds,
    // every node of the graph is on the page.
    quint64 fBuiltGeneration = 0;
    TZorPositionAnchorVisibleDrawItemAmountEnum FVisibleDrawItemAmount = pavdNone;
    bool FRootVisible = false;
    int FVisibleDestinationDepth = 0;
    int FVisibleOriginDepth = 0;
    // The nodes of both graphs at the last snapshot.
    QList<TNode> fSnapshotOriginDestinationData;
    QList<TNode> fSnapShotDestinationOriginData;
};
