#pragma once
// The walks over a combination graph that follow node groups into their
// templates: the used option codes and the validity test. Used by the graph
// classes only.
//
// A walk meets an item in a context: outside templates, inside the template
// of one node group (whose exit connector then leads to that group's
// children), or inside a template on its own (its exit connector leads
// nowhere). The same template item met through two node groups is two
// vertices, so a template used by several groups needs no connection of its
// exit connector while the walk runs; each walk keeps its own stack and a set
// of the vertices it has seen.

#include "base/string_list.h"
#include "catalogue_rules/tj9/combination_graph.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace combination_walk {

using Item = Tvyn7DataCustomCombinationItem;

struct Vertex {
    Item* Node = nullptr;
    int Context = 0;
    bool operator==(const Vertex& aOther) const { return Node == aOther.Node && Context == aOther.Context; }
};

inline size_t qHash(const Vertex& aVertex, size_t aSeed = 0)
{
    return ::qHash(QPair<const void*, int>(aVertex.Node, aVertex.Context), aSeed);
}

// Option codes as the test compares them: case-folded, sorted, unique.
QStringList FoldedCodeSet(const QStringList& aCodes);
QStringList FoldedCodeSet(const TStringList& aCodes);

class GraphView {
public:
    static constexpr int kPlain = 0;
    static constexpr int kSealed = 1;

    GraphView();

    // The children of the vertex with the GUIDs they are listed under. A GUID
    // that does not resolve raises as Tvyn7DataCustomCombinationItem.Child.
    void Children(const Vertex& aVertex, std::vector<std::pair<QString, Vertex>>& aChildren);
    // The entry of a node group's template in the group's context; false
    // without template (a GUID that names no template raises).
    bool TemplateEntry(const Vertex& aGroup, Vertex& aEntry);
    // The node groups whose template a walk went into.
    const QList<Tvyn7DataCombinationNodeGroup*>& EnteredGroups() const { return fEnteredGroups; }

    // Every code reachable from the start (each vertex once), in the order of
    // a depth-first walk. Without aFollowStartChildren the start's own
    // children are not followed (a node group still goes into its template).
    // With aConnectGroups every node group met is connected to its template.
    QStringList CollectCodes(const Vertex& aStart, bool aFollowStartChildren, bool aConnectGroups);

private:
    struct Context {
        Tvyn7DataCombinationNodeGroup* Group = nullptr;
        int Outer = kPlain;
        int Depth = 0;
    };
    std::vector<Context> fContexts;
    QHash<QPair<const void*, int>, int> fContextIndex;
    QList<Tvyn7DataCombinationNodeGroup*> fEnteredGroups;
};

// A set of codes of one test: bit i stands for the code with index i. Up to
// 64 codes need no memory of their own.
class CodeBits {
public:
    explicit CodeBits(int aSize = 0) : fHigh(aSize > 64 ? static_cast<size_t>((aSize - 1) / 64) : 0, 0) {}
    void Set(int aIndex)
    {
        if (aIndex < 64)
            fLow |= quint64(1) << aIndex;
        else
            fHigh[static_cast<size_t>((aIndex - 64) / 64)] |= quint64(1) << ((aIndex - 64) % 64);
    }
    CodeBits Without(const CodeBits& aOther) const
    {
        CodeBits result = *this;
        result.fLow &= ~aOther.fLow;
        for (size_t i = 0; i < result.fHigh.size(); ++i)
            result.fHigh[i] &= ~aOther.fHigh[i];
        return result;
    }
    bool IsEmpty() const
    {
        return fLow == 0 && std::all_of(fHigh.begin(), fHigh.end(), [](quint64 aWord) { return aWord == 0; });
    }
    bool operator==(const CodeBits& aOther) const { return fLow == aOther.fLow && fHigh == aOther.fHigh; }
    friend size_t qHash(const CodeBits& aBits, size_t aSeed)
    {
        return qHashRange(aBits.fHigh.begin(), aBits.fHigh.end(), ::qHash(aBits.fLow, aSeed));
    }

private:
    quint64 fLow = 0;
    std::vector<quint64> fHigh;
};

// One validity test with fixed tested codes. The result of each (vertex,
// untested codes) is computed once and remembered; the child results that
// the items keep are written when the test ends.
class ChainTest {
public:
    ChainTest(GraphView& aView, const QStringList& aTested);

    // The result of the walk from the start with the untested codes
    // (case-folded set).
    Tvyn7DataItemChainResult Run(const Vertex& aStart, const QStringList& aUntested);

private:
    struct Kid {
        QString FoldedGuid;
        Vertex V;
    };
    using Kids = std::vector<Kid>;
    struct Key {
        Vertex V;
        CodeBits Codes;
        bool operator==(const Key& aOther) const { return V == aOther.V && Codes == aOther.Codes; }
    };
    friend size_t qHash(const Key& aKey, size_t aSeed) { return qHash(aKey.V, qHash(aKey.Codes, aSeed)); }
    // The results of the children of one evaluated (vertex, codes).
    struct Entry {
        std::shared_ptr<const Kids> Children;
        std::vector<quint8> Results;
        Tvyn7DataItemChainResult Result = icrError;
    };
    struct Frame {
        Key K;
        CodeBits Rest;  // without the item's own codes: what the children get
        Entry E;
        size_t Next = 0;
        Tvyn7DataItemChainResult Best = icrError;
        bool IsGroup = false;
        int Phase = 0;  // 0 children, 1 template (node groups), 2 done
        Tvyn7DataItemChainResult GroupResult = icrError;
    };

    CodeBits Bits(const QStringList& aFoldedCodes) const;
    // Opens a frame for the vertex; false with aResult set when the result
    // is known at once (remembered, or an edge back into the path).
    bool Open(const Vertex& aVertex, const CodeBits& aUntested, Tvyn7DataItemChainResult& aResult);
    void Receive(Frame& aParent, Tvyn7DataItemChainResult aResult);
    const CodeBits& OwnCodes(const Vertex& aVertex);
    std::shared_ptr<const Kids> ChildrenOf(const Vertex& aVertex);
    bool OwnValid(Item* aItem);
    // Hands every item the child results of its last evaluation.
    void StoreLastResults();

    GraphView& fView;
    QStringList fTested;
    TStringList fTestedList;
    QHash<QString, int> fCodeIndex;
    std::vector<Frame> fStack;
    QSet<Vertex> fOnPath;
    std::deque<Entry> fEntries;
    QHash<Key, size_t> fMemo;
    QHash<Item*, const Entry*> fLastEntry;
    QHash<Vertex, CodeBits> fOwnCodes;
    QHash<Vertex, std::shared_ptr<const Kids>> fChildren;
    QHash<const Item*, bool> fOwnValid;
    int fSteps = 0;
};

// Disconnects the templates of the node groups a walk went into when it
// ends, also when an exception passes.
class DisconnectGuard {
public:
    explicit DisconnectGuard(GraphView& aView) : fView(aView) {}
    ~DisconnectGuard();
    DisconnectGuard(const DisconnectGuard&) = delete;
    DisconnectGuard& operator=(const DisconnectGuard&) = delete;

private:
    GraphView& fView;
};

} // namespace combination_walk
