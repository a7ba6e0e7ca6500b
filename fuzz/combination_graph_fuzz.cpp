// Fuzz target of reading a combination graph from XML: any input must read
// or end in a clean exception (Exception and its kin), never in a crash, a
// hang or unbounded recursion.
//
// The input is read as the root's template list ("CONOGTL"), as the root's
// list of combination trees ("COTRL") and as a container that holds nodes and
// node groups ("FUZZGRAPH", shaped like a combination tree). When it holds no template, two templates with the GUIDs
// "T1" and "T2" stand in, so that node groups of a graph can name them.
//
// Checked on the way:
//  - after a read every child GUID resolves and no item reaches itself (the
//    reader drops such links);
//  - the walks (used codes, validity with and without unused codes, error
//    lines, descendants, the node list) end, with a result or an Exception;
//  - what is written reads back to the same text without a report.
#include "fuzz_check.h"
#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/tj9/combination_graph.h"
#include "catalogue_rules/tj9/combination_trees.h"
#include "model/core/data_object.h"

#include <QBuffer>
#include <QRegularExpression>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// A container of nodes and node groups.
class FuzzGraph : public Tvyn7DataCombinationCustomNodeContainer {
public:
    explicit FuzzGraph(Tvyn6Dataobject* aRoot) : Tvyn7DataCombinationCustomNodeContainer(aRoot, nullptr, true) {}
    QString xmlTagName() const override { return QStringLiteral("FUZZGRAPH"); }

protected:
    Tvyn7DataCustomCombinationItem* CreateItemForTag(const QString& aElement) override
    {
        if (vynxSameTag(aElement, QLatin1StringView("CONOG")))
            return AddNodeGroup();
        return Tvyn7DataCombinationCustomNodeContainer::CreateItemForTag(aElement);
    }
};

template <class T>
bool Read(T& aTarget, const QByteArray& aXml)
{
    QBuffer buffer;
    buffer.setData(aXml);
    buffer.open(QIODevice::ReadOnly);
    try {
        aTarget.LoadFromXMLStream(buffer);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

QString WithoutIds(const QByteArray& aXml)
{
    static const QRegularExpression oid(QStringLiteral("<OID>-?[0-9]+</OID>"));
    return QString::fromLatin1(aXml).remove(oid);
}

// Every child GUID resolves and no item reaches itself.
void CheckClean(Tvyn7DataCombinationCustomNodeContainer& aContainer)
{
    std::vector<Tvyn7DataCustomCombinationItem*> items{aContainer.Parentconnector()};
    for (int i = 0; i < aContainer.ItemCount(); ++i)
        items.push_back(aContainer.ItemFromIndex(i));
    if (auto* templ = dynamic_cast<Tvyn7DataCombinationNodeGroupTemplate*>(&aContainer))
        items.push_back(templ->Childconnector());
    for (Tvyn7DataCustomCombinationItem* item : items) {
        for (int i = 0; i < item->ChildCount(); ++i)
            CHECK(item->Child(i, false) != nullptr);
        QList<Tvyn7DataCustomCombinationItem*> below;
        item->AddChildrenToList(below, true);  // raises when the item reaches itself
    }
}

// Runs every walk; an Exception is a clean end.
void Walk(Tvyn7DataCombinationCustomNodeContainer& aContainer)
{
    try {
        TStringList codes;
        aContainer.UsedOptionCodesToStrings(codes);
        TStringList lines;
        aContainer.HasErrorInfo(lines);
        QList<Tvyn7DataCombinationNode*> nodes;
        aContainer.AddCombinationNodesToList(nodes);
        aContainer.CheckConnectedItemGuids();
        // A few code sets: none, the first six used codes, the first three,
        // and those with a code the graph does not use. (Many codes make the
        // number of states grow to the step limit, which the unit tests
        // cover; here it would only slow the search down.)
        QStringList tested;
        for (int i = 0; i < codes.Count() && i < 3; ++i)
            tested.append(codes[i]);
        const QStringList sets[] = {{}, codes.ToQStringList().mid(0, 6), tested,
                                    tested + QStringList{QStringLiteral("~fremd~")}};
        for (const QStringList& set : sets)
            for (bool onlyUsed : {false, true}) {
                const Tvyn7DataItemChainResult result =
                    aContainer.ItemChainIsValid(TStringList(set), nullptr, onlyUsed);
                CHECK(result == icrValid || result == icrUnusedOptions || result == icrError);
            }
        for (int i = 0; i < aContainer.ItemCount() && i < 8; ++i) {
            Tvyn7DataCustomCombinationItem* item = aContainer.ItemFromIndex(i);
            item->ItemChainIsValid(TStringList(tested), nullptr);
            item->ItemIsValid(tested);
        }
    } catch (const Exception&) {
    }
}

// Written and read again, twice: the second and the third text are the same
// (the first may lose what the XML layer does not keep, such as texts of
// blanks only), and the last read reports nothing.
template <class T>
void CheckRoundTrip(const T& aWritten, T& aFirst, T& aSecond)
{
    QByteArray xml;
    try {
        xml = aWritten.XmlBytes();
    } catch (const Exception&) {
        return;  // a node group naming no template cannot be written
    }
    CHECK(Read(aFirst, xml));
    const QByteArray second = aFirst.XmlBytes();
    CHECK(Read(aSecond, second));
    CHECK(WithoutIds(aSecond.XmlBytes()) == WithoutIds(second));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, size_t aSize)
{
    const QByteArray input(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    Tvyn6Dataobject root;
    Tvyn7DataCombinationNodeGroupTemplateList* templates = root.CombinationNodeContainerTemplates();
    Read(*templates, input);
    if (templates->Count() == 0) {
        for (const char* guid : {"T1", "T2"}) {
            Tvyn7DataCombinationNodeGroupTemplate* templ = templates->AddContainerTemplate();
            templ->SetTemplateGuid(QString::fromLatin1(guid), false);
            Tvyn7DataCombinationNode* node = templ->AddNode();
            node->AddOptionCode(QString::fromLatin1(guid) + QStringLiteral("a"));
            node->SetMaxSelection(1);
            templ->Parentconnector()->AddChild(node);
            node->AddChild(templ->Childconnector());
        }
    }
    for (int i = 0; i < templates->Count(); ++i) {
        CheckClean(*templates->Items(i));
        Walk(*templates->Items(i));
    }
    Tvyn6Dataobject firstRoot;
    Tvyn6Dataobject secondRoot;
    CheckRoundTrip(*templates, *firstRoot.CombinationNodeContainerTemplates(),
                   *secondRoot.CombinationNodeContainerTemplates());
    for (int i = 0; i < secondRoot.CombinationNodeContainerTemplates()->Count(); ++i)
        CHECK(secondRoot.CombinationNodeContainerTemplates()->Items(i)->ReadReports().isEmpty());

    Tvyn7DataCombinationTreeList* trees = root.CombinationTreeList();
    if (Read(*trees, input)) {
        for (int i = 0; i < trees->Count(); ++i) {
            CheckClean(*trees->Items(i));
            Walk(*trees->Items(i));
        }
        try {
            trees->ReCreateIds();
            trees->CheckConnectedItemGuids();
        } catch (const Exception&) {
        }
        Tvyn6Dataobject firstTrees;
        Tvyn6Dataobject secondTrees;
        CheckRoundTrip(*trees, *firstTrees.CombinationTreeList(), *secondTrees.CombinationTreeList());
    }

    auto graph = std::make_unique<FuzzGraph>(&root);
    graph->AfterConstruction();
    if (Read(*graph, input)) {
        CheckClean(*graph);
        Walk(*graph);
        auto first = std::make_unique<FuzzGraph>(&root);
        first->AfterConstruction();
        auto second = std::make_unique<FuzzGraph>(&root);
        second->AfterConstruction();
        CheckRoundTrip(*graph, *first, *second);
        CHECK(second->ReadReports().isEmpty());
    }
    return 0;
}
