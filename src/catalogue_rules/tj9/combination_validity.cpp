// The test of a set of option codes against a combination graph, and the
// walks that follow node groups into their templates.
//
// The test walks from an item along its children: every item on the way must
// accept the tested codes, each node consumes its own codes from the untested
// ones, and a path is valid when it ends with nothing untested. An item's
// result is the best result of its children (icrValid < icrUnusedOptions <
// icrError), or, without children, icrValid when nothing is left untested and
// icrUnusedOptions otherwise; an item that does not accept the tested codes
// gives icrError. A node group walks its template with the exit connector
// leading on to the group's children.
//
// Every child of every item is evaluated (each item keeps the results of its
// children for a diagram view), but the result of an item for a given set of
// untested codes is computed once per test and remembered, so shared
// sub-graphs cost once per distinct set instead of once per path.

#include "catalogue_rules/tj9/combination_walk.h"

#include "base/exceptions.h"
#include "base/string_list.h"

using namespace Qt::StringLiterals;

namespace combination_walk {

namespace {

// Reaches the argument check with a nil value and the unresolved GUID in its message, so the check
// raises under the name Tvyn7DataCustomCombinationItem.Child. The throw after it only keeps the
// [[noreturn]] promise in case the check ever returns.
[[noreturn]] void RaiseUnresolved(const QString& aGuid)
{
    CheckArgumentNotNil(nullptr, u"Tvyn7DataCustomCombinationItem.Child"_s,
                        u"lChildGuid: "_s + aGuid + u" | result"_s);
    throw EkvException(QString());  // not reached
}

// Context chains deeper than this come only from node groups inside
// templates, which no container makes.
constexpr int kMaxContextDepth = 16;

// The enum order puts the best result first, so the smaller value wins. For example,
// Better(icrUnusedOptions, icrValid) gives icrValid, and Better(icrError, icrUnusedOptions) gives
// icrUnusedOptions.
Tvyn7DataItemChainResult Better(Tvyn7DataItemChainResult aA, Tvyn7DataItemChainResult aB)
{
    return aA < aB ? aA : aB;
}

// Case folding makes codes that differ only in letter case compare equal, so "ab" and "AB" count
// as one code in every set and bit index.
QString Folded(const QString& aCode)
{
    return aCode.toCaseFolded();
}

} // namespace

// The sort is what lets ContainerChainIsValid look codes up with std::binary_search. For example,
// {"B", "a", "b"} becomes {"a", "b"}.
QStringList FoldedCodeSet(const QStringList& aCodes)
{
    QStringList result;
    result.reserve(aCodes.size());
    for (const QString& code : aCodes)
        result.append(Folded(code));
    result.sort();
    result.removeDuplicates();
    return result;
}

QStringList FoldedCodeSet(const TStringList& aCodes)
{
    return FoldedCodeSet(aCodes.ToQStringList());
}

// ---------------------------------------------------------------------------
// GraphView

GraphView::GraphView()
{
    // Reserves slots 0 and 1, so kPlain and kSealed index real entries with depth 0 and no group.
    // Contexts created by TemplateEntry start at index 2.
    fContexts.push_back({});  // kPlain
    fContexts.push_back({});  // kSealed
}

// A simple child met inside a template context is that template's exit. In a group's context it
// leads to the group's children, and in the sealed context it leads nowhere. Every other vertex
// yields its listed children, resolved through its own container.
void GraphView::Children(const Vertex& aVertex, std::vector<std::pair<QString, Vertex>>& aChildren)
{
    aChildren.clear();
    Item* item = aVertex.Node;
    if (dynamic_cast<Tvyn7DataCombinationNodeSimpleChild*>(item) != nullptr && aVertex.Context != kPlain) {
        if (aVertex.Context == kSealed)
            return;
        // The exit of a template entered through a node group leads to the
        // group's children.
        const Context context = fContexts[static_cast<size_t>(aVertex.Context)];
        Tvyn7DataCombinationCustomNodeContainer* container = context.Group->ParentContainer();
        for (const QString& guid : context.Group->ChildGuids()) {
            Item* child = container != nullptr ? container->ItemFromGuid(guid) : nullptr;
            if (child == nullptr)
                RaiseUnresolved(guid);
            // The group's children continue in the context that held the group, so the exit of a
            // nested group returns into the enclosing template and not to the plain level.
            aChildren.emplace_back(guid, Vertex{child, context.Outer});
        }
        return;
    }
    Tvyn7DataCombinationCustomNodeContainer* container = item->ParentContainer();
    for (const QString& guid : item->ChildGuids()) {
        Item* child = container != nullptr ? container->ItemFromGuid(guid) : nullptr;
        if (child == nullptr)
            RaiseUnresolved(guid);
        // An item outside the container (an external item of a template
        // connected by someone) is met outside any template.
        const int context = child->ParentContainer() == container ? aVertex.Context : kPlain;
        aChildren.emplace_back(guid, Vertex{child, context});
    }
}

// Creates one context per pair of group and context the group was met in. Meeting the same group
// in the same context again reuses the index, so its template vertices, and the memo keys built
// from them, stay identical.
bool GraphView::TemplateEntry(const Vertex& aGroup, Vertex& aEntry)
{
    auto* group = static_cast<Tvyn7DataCombinationNodeGroup*>(aGroup.Node);
    Tvyn7DataCombinationNodeGroupTemplate* templ = group->Template();
    if (templ == nullptr)
        return false;
    const QPair<const void*, int> key(group, aGroup.Context);
    int index = fContextIndex.value(key, -1);
    if (index < 0) {
        // Depth counts from the outer context. A group at the plain level gets depth 1, a group
        // inside its template gets 2, and a 17th nested level raises before any context is added.
        const int depth = fContexts[static_cast<size_t>(aGroup.Context)].Depth + 1;
        if (depth > kMaxContextDepth)
            RaiseKvException(u"Tvyn7DataCombinationNodeGroup.ItemChainIsValid"_s,
                             u"Node-Gruppen zu tief verschachtelt"_s);
        index = static_cast<int>(fContexts.size());
        fContexts.push_back({group, aGroup.Context, depth});
        fContextIndex.insert(key, index);
        // Records each group once, even when it is entered in several contexts, so DisconnectGuard
        // disconnects it only once.
        if (!fEnteredGroups.contains(group))
            fEnteredGroups.append(group);
    }
    // The walk enters at the template's parent connector, carrying the new context index so the
    // template's exit knows which group it leads back to.
    aEntry = Vertex{templ->Parentconnector(), index};
    return true;
}

// Runs a depth-first walk with an explicit stack. The seen set stops shared sub-graphs and cycles
// from being walked twice. Codes are appended per node without removing duplicates, so callers
// fold them into a set. A node group pushes its template entry ahead of its own children.
QStringList GraphView::CollectCodes(const Vertex& aStart, bool aFollowStartChildren, bool aConnectGroups)
{
    QStringList codes;
    QSet<Vertex> seen;
    std::vector<Vertex> stack{aStart};
    std::vector<std::pair<QString, Vertex>> children;
    std::vector<Vertex> next;
    while (!stack.empty()) {
        const Vertex vertex = stack.back();
        stack.pop_back();
        if (seen.contains(vertex))
            continue;
        seen.insert(vertex);
        next.clear();
        if (auto* node = dynamic_cast<Tvyn7DataCombinationNode*>(vertex.Node)) {
            codes.append(node->GetOptionCodes());
        } else if (auto* group = dynamic_cast<Tvyn7DataCombinationNodeGroup*>(vertex.Node)) {
            if (aConnectGroups)
                group->ConnectChildConnectorToChildren();
            Vertex entry;
            if (TemplateEntry(vertex, entry))
                next.push_back(entry);
        }
        // Only the start vertex can skip its children. A node group started this way still reaches
        // its descendants, because its template's exit leads to them.
        if (aFollowStartChildren || !(vertex == aStart)) {
            Children(vertex, children);
            for (const auto& child : children)
                next.push_back(child.second);
        }
        // Depth first in the order of the children.
        stack.insert(stack.end(), next.rbegin(), next.rend());
    }
    return codes;
}

// ---------------------------------------------------------------------------
// ChainTest

ChainTest::ChainTest(GraphView& aView, const QStringList& aTested)
    : fView(aView), fTested(aTested), fTestedList(aTested)
{
}

// Codes without an index are dropped. The index holds only the tested and untested codes of this
// run, so a node's other codes can never make a bit.
CodeBits ChainTest::Bits(const QStringList& aFoldedCodes) const
{
    CodeBits bits(static_cast<int>(fCodeIndex.size()));
    for (const QString& code : aFoldedCodes) {
        const int index = fCodeIndex.value(code, -1);
        if (index >= 0)
            bits.Set(index);
    }
    return bits;
}

// Cached per vertex for one run. For a node group this is every code reachable through its
// template, including its descendants, so a group consumes its whole sub-graph's codes at once.
const CodeBits& ChainTest::OwnCodes(const Vertex& aVertex)
{
    auto it = fOwnCodes.find(aVertex);
    if (it != fOwnCodes.end())
        return it.value();
    QStringList codes;
    if (auto* node = dynamic_cast<Tvyn7DataCombinationNode*>(aVertex.Node)) {
        codes = node->GetOptionCodes();
    } else if (dynamic_cast<Tvyn7DataCombinationNodeGroup*>(aVertex.Node) != nullptr) {
        // Everything reachable from the template's entry, which leads on to
        // the group's own descendants.
        codes = fView.CollectCodes(aVertex, false, false);
    }
    for (QString& code : codes)
        code = Folded(code);
    return fOwnCodes.insert(aVertex, Bits(codes)).value();
}

// Cached per vertex and shared with every entry built from it. The GUIDs are case-folded here
// because they become the keys of the results the items keep.
std::shared_ptr<const ChainTest::Kids> ChainTest::ChildrenOf(const Vertex& aVertex)
{
    auto it = fChildren.constFind(aVertex);
    if (it != fChildren.cend())
        return it.value();
    std::vector<std::pair<QString, Vertex>> children;
    fView.Children(aVertex, children);
    auto kids = std::make_shared<Kids>();
    kids->reserve(children.size());
    for (const auto& [guid, vertex] : children)
        kids->push_back({Folded(guid), vertex});
    fChildren.insert(aVertex, kids);
    return kids;
}

// Cached per item and not per vertex, because an item's own acceptance depends only on the item
// and the tested codes, never on the context or the untested codes.
bool ChainTest::OwnValid(Item* aItem)
{
    auto it = fOwnValid.constFind(aItem);
    if (it != fOwnValid.cend())
        return it.value();
    const bool valid = aItem->ItemIsValid(fTestedList);
    fOwnValid.insert(aItem, valid);
    return valid;
}

bool ChainTest::Open(const Vertex& aVertex, const CodeBits& aUntested, Tvyn7DataItemChainResult& aResult)
{
    Key key{aVertex, aUntested};
    const auto memo = fMemo.constFind(key);
    if (memo != fMemo.cend()) {
        const Entry& entry = fEntries[memo.value()];
        fLastEntry.insert(aVertex.Node, &entry);
        aResult = entry.Result;
        return false;
    }
    // Checked only after the memo, so a vertex already finished under the same codes still returns
    // its real result even when it is also met again on the current path.
    if (fOnPath.contains(aVertex)) {
        // An edge back into the path (a graph changed into a cycle through
        // AddChildGuid): not followed.
        aResult = icrError;
        return false;
    }
    // Only frames that are actually opened count toward the limit; answers taken from the memo and
    // back edges cost no step.
    if (++fSteps > Tvyn7DataCombinationCustomNodeContainer::kMaxChainSteps)
        RaiseKvException(u"Tvyn7DataCustomCombinationItem.ItemChainIsValid"_s,
                         u"Prüfung abgebrochen: mehr als %1 Prüfschritte (Kombinationsgraph zu groß)"_s.arg(
                             Tvyn7DataCombinationCustomNodeContainer::kMaxChainSteps));
    Frame frame;
    frame.IsGroup = dynamic_cast<Tvyn7DataCombinationNodeGroup*>(aVertex.Node) != nullptr;
    // For example, with untested {a,b,c} and node codes {a,x}, x has no bit, so the children get
    // {b,c}.
    frame.Rest = aUntested.Without(OwnCodes(aVertex));
    frame.E.Children = ChildrenOf(aVertex);
    // Children that are never reached keep icrError in the diagram. A leaf's result is fixed here,
    // while an inner item's Best starts at icrError and improves as child results arrive.
    frame.E.Results.assign(frame.E.Children->size(), icrError);
    if (frame.E.Children->empty())
        frame.Best = frame.Rest.IsEmpty() ? icrValid : icrUnusedOptions;
    frame.K = std::move(key);
    fOnPath.insert(aVertex);
    fStack.push_back(std::move(frame));
    return true;
}

// In phase 0 the result belongs to the child in slot Next. In phase 1 it is a node group's
// template result, which moves the group's frame to phase 2.
void ChainTest::Receive(Frame& aParent, Tvyn7DataItemChainResult aResult)
{
    if (aResult > icrError)
        RaiseKvException(u"Tvyn7DataCustomCombinationItem.ItemChainIsValid"_s, u"Ungültiger Parameter (1)"_s);
    if (aParent.Phase == 0) {
        aParent.E.Results[aParent.Next] = aResult;
        aParent.Best = Better(aParent.Best, aResult);
        ++aParent.Next;
    } else {
        aParent.GroupResult = aResult;
        aParent.Phase = 2;
    }
}

// fLastEntry is keyed by item, so the evaluation recorded last for an item wins over its other
// contexts and code sets. The pointers stay valid because push_back on a std::deque never moves
// existing elements.
void ChainTest::StoreLastResults()
{
    for (auto it = fLastEntry.cbegin(); it != fLastEntry.cend(); ++it) {
        const Entry& entry = *it.value();
        QHash<QString, Tvyn7DataItemChainResult> results;
        for (size_t i = 0; i < entry.Results.size(); ++i)
            results.insert((*entry.Children)[i].FoldedGuid, static_cast<Tvyn7DataItemChainResult>(entry.Results[i]));
        it.key()->SetLastItemChainResults(results);
    }
}

// Tested codes take the lowest bit indices, and untested codes not among them follow. Each code
// gets one index, so with tested {a,b} and untested {b,c}, c gets index 2.
Tvyn7DataItemChainResult ChainTest::Run(const Vertex& aStart, const QStringList& aUntested)
{
    fCodeIndex.clear();
    for (const QStringList* codes : std::initializer_list<const QStringList*>{&fTested, &aUntested})
        for (const QString& code : *codes)
            if (!fCodeIndex.contains(code))
                fCodeIndex.insert(code, static_cast<int>(fCodeIndex.size()));
    // The code index changes with each run, so all bit sets are reset, including fOwnCodes.
    // fChildren and fOwnValid are kept, since neither depends on the untested codes.
    fStack.clear();
    fOnPath.clear();
    fEntries.clear();
    fMemo.clear();
    fLastEntry.clear();
    fOwnCodes.clear();
    Tvyn7DataItemChainResult result = icrError;
    if (!Open(aStart, Bits(aUntested), result)) {
        StoreLastResults();
        return result;
    }
    while (!fStack.empty()) {
        Frame& frame = fStack.back();
        if (frame.Phase == 0 && frame.Next < frame.E.Children->size()) {
            const Vertex child = (*frame.E.Children)[frame.Next].V;
            // Copies Rest before calling Open, because Open pushes onto fStack and may reallocate
            // the vector, which would leave `frame` dangling. For the same reason the result goes
            // to fStack.back().
            const CodeBits rest = frame.Rest;
            if (!Open(child, rest, result))
                Receive(fStack.back(), result);
            continue;
        }
        if (frame.Phase == 0 && frame.IsGroup) {
            // The group's own children are done; now its template, whose
            // exit leads to them, with the codes the group received.
            frame.Phase = 1;
            Vertex entry;
            // A group without a template finishes with icrError.
            if (!fView.TemplateEntry(frame.K.V, entry)) {
                frame.GroupResult = icrError;
                frame.Phase = 2;
                continue;
            }
            // The template receives the codes the group itself received, not Rest, so the
            // template's own nodes can consume them.
            const CodeBits untested = frame.K.Codes;
            if (!Open(entry, untested, result))
                Receive(fStack.back(), result);
            continue;
        }
        // A group's result is its template's result alone; its children's results are kept only
        // for the diagram. Any other item gives its best child result only if it accepts the
        // tested codes itself.
        Frame done = std::move(fStack.back());
        fStack.pop_back();
        Item* const item = done.K.V.Node;
        fOnPath.remove(done.K.V);
        if (done.IsGroup)
            result = done.GroupResult;
        else
            result = OwnValid(item) ? done.Best : icrError;
        done.E.Result = result;
        fEntries.push_back(std::move(done.E));
        // The memo stores an index into fEntries, which lets a later meeting of the same vertex
        // with the same codes read that entry's result.
        fMemo.insert(std::move(done.K), fEntries.size() - 1);
        fLastEntry.insert(item, &fEntries.back());
        // When the start's frame closes, the stack is empty and result holds the start's own
        // result.
        if (fStack.empty())
            break;
        Receive(fStack.back(), result);
    }
    StoreLastResults();
    return result;
}

DisconnectGuard::~DisconnectGuard()
{
    for (Tvyn7DataCombinationNodeGroup* group : fView.EnteredGroups())
        group->DisconnectChildConnectorFromChildren();
}

} // namespace combination_walk

using namespace combination_walk;

// ---------------------------------------------------------------------------
// The operations of the graph classes

bool Tvyn7DataCustomCombinationItem::ItemIsValid(const QStringList& aTestOptionCodes)
{
    // Converts the codes and forwards them to the TStringList overload, which subclasses override.
    return ItemIsValid(TStringList(aTestOptionCodes));
}

bool Tvyn7DataCustomCombinationItem::ItemIsValid(const TStringList& aTestOptionCodes)
{
    // The base item ignores the codes and accepts any set; nodes and node groups override this.
    Q_UNUSED(aTestOptionCodes);
    return true;
}

Tvyn7DataItemChainResult Tvyn7DataCustomCombinationItem::ItemChainIsValid(const TStringList& aTestOptionCodes,
                                                                          const TStringList* aUntestedOptionCodes)
{
    // A node group's template is disconnected again when the test ends.
    struct GroupGuard {
        Tvyn7DataCombinationNodeGroup* Group;
        // Declared before view and guard, so it is destroyed after them and this group is
        // disconnected even when it was not entered as a template during the walk.
        ~GroupGuard()
        {
            if (Group != nullptr)
                Group->DisconnectChildConnectorFromChildren();
        }
    } groupGuard{dynamic_cast<Tvyn7DataCombinationNodeGroup*>(this)};
    GraphView view;
    DisconnectGuard guard(view);
    ChainTest test(view, FoldedCodeSet(aTestOptionCodes));
    // When no separate untested codes are given, the tested codes start out untested, so a valid
    // path has to consume every tested code.
    return test.Run(Vertex{this, GraphView::kPlain},
                    FoldedCodeSet(aUntestedOptionCodes != nullptr ? *aUntestedOptionCodes : aTestOptionCodes));
}

void Tvyn7DataCustomCombinationItem::AddUsedOptionCodesToStrings(TStringList& aStrings, bool aAddFromChildren)
{
    GraphView view;
    // Passing true connects every node group met along the way to its template.
    aStrings.AddStrings(view.CollectCodes(Vertex{this, GraphView::kPlain}, aAddFromChildren, true));
}

int Tvyn7DataCustomCombinationItem::ValidChildCount(const TStringList& aTestOptionCodes)
{
    int count = 0;
    // Asks only the direct children for their own acceptance and does not walk any chain.
    for (int i = 0; i < ChildCount(); ++i)
        if (Child(i)->ItemIsValid(aTestOptionCodes))
            ++count;
    return count;
}

bool Tvyn7DataCustomCombinationItem::ValidChildExists(const TStringList& aTestOptionCodes)
{
    for (int i = 0; i < ChildCount(); ++i)
        if (Child(i)->ItemIsValid(aTestOptionCodes))
            return true;
    return false;
}

// Counts distinct folded tested codes that the node holds. For example, tested {A, a, B} folds to
// {a, b}; a node with both codes and selection limits 1 to 2 counts 2 and is valid.
bool Tvyn7DataCombinationNode::ItemIsValid(const TStringList& aTestOptionCodes)
{
    int count = 0;
    for (const QString& code : FoldedCodeSet(aTestOptionCodes))
        if (HasOptionCode(code))
            ++count;
    return MinSelection() <= count && count <= MaxSelection();
}

bool Tvyn7DataCombinationNodeGroup::ItemIsValid(const TStringList& aTestOptionCodes)
{
    Tvyn7DataCombinationNodeGroupTemplate* templ = Template();
    if (templ == nullptr)
        return false;
    // Disconnects first, so the sealed test sees a template whose exit leads nowhere, and only a
    // full icrValid passes.
    DisconnectChildConnectorFromChildren();
    return templ->ItemChainIsValidSealed(aTestOptionCodes, true) == icrValid;
}

namespace {

Tvyn7DataItemChainResult ContainerChainIsValid(Tvyn7DataCombinationCustomNodeContainer& aContainer,
                                               const TStringList& aTestOptionCodes,
                                               const TStringList* aUntestedOptionCodes,
                                               bool aOnlyTestUsedOptions, int aContext)
{
    GraphView view;
    DisconnectGuard guard(view);
    const Vertex entry{aContainer.Parentconnector(), aContext};
    // Folded and sorted, so the binary_search in onlyUsed is valid.
    const QStringList used = FoldedCodeSet(view.CollectCodes(entry, true, false));
    auto onlyUsed = [&used](const QStringList& aCodes) {
        QStringList result;
        for (const QString& code : aCodes)
            if (std::binary_search(used.cbegin(), used.cend(), code))
                result.append(code);
        return result;
    };
    // Tested codes are always narrowed to the used codes, but untested codes only with
    // aOnlyTestUsedOptions. For example, with used codes {a,b} and untested {a,z}, z can never be
    // consumed unless it is dropped, so the result cannot be icrValid.
    const QStringList tested = onlyUsed(FoldedCodeSet(aTestOptionCodes));
    QStringList untested =
        FoldedCodeSet(aUntestedOptionCodes != nullptr ? *aUntestedOptionCodes : aTestOptionCodes);
    if (aOnlyTestUsedOptions)
        untested = onlyUsed(untested);
    ChainTest test(view, tested);
    return test.Run(entry, untested);
}

} // namespace

Tvyn7DataItemChainResult Tvyn7DataCombinationCustomNodeContainer::ItemChainIsValid(
    const TStringList& aTestOptionCodes, const TStringList* aUntestedOptionCodes, bool aOnlyTestUsedOptions)
{
    return ContainerChainIsValid(*this, aTestOptionCodes, aUntestedOptionCodes, aOnlyTestUsedOptions,
                                 GraphView::kPlain);
}

Tvyn7DataItemChainResult Tvyn7DataCombinationCustomNodeContainer::ItemChainIsValidSealed(
    const TStringList& aTestOptionCodes, bool aOnlyTestUsedOptions)
{
    // In the sealed context the template's exit leads nowhere, and the tested codes also start out
    // untested.
    return ContainerChainIsValid(*this, aTestOptionCodes, nullptr, aOnlyTestUsedOptions, GraphView::kSealed);
}

bool Tvyn7DataCombinationCustomNodeContainer::ItemIsValid(const TStringList& aTestOptionCodes,
                                                          bool aOnlyTestUsedOptions)
{
    // Only icrValid counts as valid; icrUnusedOptions is rejected like icrError.
    return ItemChainIsValid(aTestOptionCodes, nullptr, aOnlyTestUsedOptions) == icrValid;
}

void Tvyn7DataCombinationCustomNodeContainer::AddUsedOptionCodesToStrings(TStringList& aStrings)
{
    // Starts at the parent connector and follows its children, so the codes cover the whole graph
    // reachable from it.
    Parentconnector()->AddUsedOptionCodesToStrings(aStrings, true);
}
