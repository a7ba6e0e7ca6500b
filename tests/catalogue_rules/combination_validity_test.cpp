// The test of option codes against a combination graph: node acceptance,
// the best result over the children, containers with and without the codes
// they never use, node groups and their templates, the stored child results,
// the template connection after a test, and the step limit.
#include "catalogue_rules/tj9/combination_graph.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Item = Tvyn7DataCustomCombinationItem;
using Node = Tvyn7DataCombinationNode;

TStringList CodeList(const QStringList& aCodes)
{
    return TStringList(aCodes);
}

const char* Name(Tvyn7DataItemChainResult aResult)
{
    switch (aResult) {
    case icrValid:
        return "icrValid";
    case icrUnusedOptions:
        return "icrUnusedOptions";
    case icrError:
        return "icrError";
    }
    return "?";
}

struct Case {
    QStringList Tested;
    bool OnlyUsed;
    Tvyn7DataItemChainResult Expected;
};

void CheckCases(Tvyn7DataCombinationCustomNodeContainer& aContainer, const std::vector<Case>& aCases)
{
    for (const Case& c : aCases) {
        const Tvyn7DataItemChainResult result = aContainer.ItemChainIsValid(CodeList(c.Tested), nullptr, c.OnlyUsed);
        EXPECT_EQ(result, c.Expected) << qPrintable(c.Tested.join(u',')) << (c.OnlyUsed ? " only used" : "")
                                      << ": " << Name(result);
        EXPECT_EQ(aContainer.ItemIsValid(CodeList(c.Tested), c.OnlyUsed), c.Expected == icrValid);
    }
}

struct ValidityFixture {
    Tvyn6Dataobject Root;
    std::unique_ptr<TestCombinationContainer> Container;
    ValidityFixture() : Container(std::make_unique<TestCombinationContainer>(&Root)) { Container->AfterConstruction(); }
};

} // namespace

TEST(CombinationValidity, EmptyContainer)
{
    ValidityFixture f;
    CheckCases(*f.Container, {
                                 {{}, false, icrValid},
                                 {{u"x"_s}, false, icrUnusedOptions},
                                 {{u"x"_s}, true, icrValid},
                             });
}

// Entry -> A (x, y; exactly one) -> B (z; optional).
TEST(CombinationValidity, NodeCountsAndUnusedCodes)
{
    ValidityFixture f;
    Node* a = AddCombinationNode(*f.Container, {u"x"_s, u"y"_s}, 1, 1);
    Node* b = AddCombinationNode(*f.Container, {u"z"_s});
    f.Container->Parentconnector()->AddChild(a);
    a->AddChild(b);
    CheckCases(*f.Container, {
                                 {{u"x"_s, u"z"_s}, false, icrValid},
                                 {{u"x"_s}, false, icrValid},
                                 {{u"X"_s, u"Z"_s}, false, icrValid},
                                 {{u"x"_s, u"y"_s}, false, icrError},
                                 {{u"z"_s}, false, icrError},
                                 {{}, false, icrError},
                                 {{u"x"_s, u"z"_s, u"q"_s}, false, icrUnusedOptions},
                                 {{u"x"_s, u"z"_s, u"q"_s}, true, icrValid},
                                 {{u"y"_s, u"q"_s}, true, icrValid},
                             });
    EXPECT_TRUE(a->ItemIsValid(QStringList{u"Y"_s, u"z"_s}));
    EXPECT_FALSE(a->ItemIsValid(QStringList{u"x"_s, u"y"_s}));
    // An item's own chain: the codes above it are not its business.
    EXPECT_EQ(b->ItemChainIsValid(CodeList({u"x"_s, u"z"_s}), nullptr), icrUnusedOptions);
    const TStringList rest = CodeList({u"z"_s});
    EXPECT_EQ(b->ItemChainIsValid(CodeList({u"x"_s, u"z"_s}), &rest), icrValid);
}

// The best child result wins; an item that refuses the codes gives icrError
// whatever its children give.
TEST(CombinationValidity, BestChildAndOwnAcceptance)
{
    ValidityFixture f;
    Node* start = AddCombinationNode(*f.Container, {});
    Node* needsA = AddCombinationNode(*f.Container, {u"a"_s}, 1);      // error for {b, c}
    Node* takesB = AddCombinationNode(*f.Container, {u"b"_s});         // leaves c: unused
    f.Container->Parentconnector()->AddChild(start);
    start->AddChild(needsA);
    start->AddChild(takesB);
    const TStringList tested = CodeList({u"b"_s, u"c"_s});
    EXPECT_EQ(f.Container->ItemChainIsValid(tested, nullptr, false), icrUnusedOptions);
    EXPECT_EQ(start->LastItemChainResultFromChildGuid(needsA->ItemGuid().toLower()), icrError);
    EXPECT_EQ(start->LastItemChainResultFromChildGuid(takesB->ItemGuid()), icrUnusedOptions);
    EXPECT_EQ(start->ValidChildCount(tested), 1);
    EXPECT_TRUE(start->ValidChildExists(tested));

    Node* takesBoth = AddCombinationNode(*f.Container, {u"b"_s, u"c"_s});
    start->AddChild(takesBoth);
    EXPECT_EQ(f.Container->ItemChainIsValid(tested, nullptr, false), icrValid);
    EXPECT_EQ(start->LastItemChainResultFromChildGuid(takesBoth->ItemGuid()), icrValid);
    EXPECT_EQ(f.Container->Parentconnector()->LastItemChainResultFromChildGuid(start->ItemGuid()), icrValid);

    // The start node refuses more than one code: its children do not help.
    start->SetOptionCodes(QStringList{u"b"_s, u"c"_s});
    start->SetMaxSelection(1);
    EXPECT_EQ(f.Container->ItemChainIsValid(tested, nullptr, false), icrError);
    EXPECT_EQ(start->LastItemChainResultFromChildGuid(takesBoth->ItemGuid()), icrValid)
        << "the children are evaluated all the same";
}

// The builder's template "Veredelung" (AR1, AR2: at most one) used by group A
// (then P1) and group B (then Z1).
TEST(CombinationValidity, TemplateReusedByTwoNodeGroups)
{
    Tvyn6Dataobject root;
    SmallCombinationGraph g = ModelBuilder(root).BuildSmallCombinationGraph();
    CheckCases(*g.Container, {
                                 {{u"P1"_s}, false, icrValid},
                                 {{u"ar1"_s, u"P1"_s}, false, icrValid},
                                 {{u"AR2"_s, u"Z1"_s}, false, icrValid},
                                 {{u"AR1"_s, u"AR2"_s, u"P1"_s}, false, icrError},
                                 {{u"P1"_s, u"Z1"_s}, false, icrUnusedOptions},
                                 {{}, false, icrError},
                                 {{u"Q"_s}, false, icrError},
                                 {{u"P1"_s, u"Q"_s}, false, icrUnusedOptions},
                                 {{u"P1"_s, u"Q"_s}, true, icrValid},
                             });
    g.Container->ItemChainIsValid(CodeList({u"AR1"_s, u"P1"_s}), nullptr, false);
    Item* entry = g.Container->Parentconnector();
    EXPECT_EQ(entry->LastItemChainResultFromChildGuid(g.GroupA->ItemGuid()), icrValid);
    EXPECT_EQ(entry->LastItemChainResultFromChildGuid(g.GroupB->ItemGuid()), icrError);
    EXPECT_EQ(g.Template->Childconnector()->LastItemChainResultFromChildGuid(g.Zylinder->ItemGuid()), icrError)
        << "the exit connector holds the results of the last group's children";
    EXPECT_TRUE(g.Template->ExternalItems().isEmpty()) << "disconnected after the test";

    // A group alone: its template from entry to exit, tested codes it does
    // not use ignored.
    EXPECT_TRUE(g.GroupA->ItemIsValid(QStringList{u"AR1"_s, u"P1"_s}));
    EXPECT_FALSE(g.GroupA->ItemIsValid(QStringList{u"AR1"_s, u"AR2"_s}));
    EXPECT_EQ(g.GroupA->ItemChainIsValid(CodeList({u"AR2"_s, u"P1"_s}), nullptr), icrValid);
    EXPECT_EQ(g.GroupB->ItemChainIsValid(CodeList({u"AR2"_s, u"P1"_s}), nullptr), icrError);
    EXPECT_EQ(g.Template->ItemChainIsValid(CodeList({u"AR2"_s}), nullptr, false), icrValid);
}

TEST(CombinationValidity, NodeGroupsWithoutTemplateOrChildren)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn7DataCombinationNodeGroupTemplate* templ = build.AddCombinationTemplate(u"T"_s, {{u"a"_s}});
    TestCombinationContainer container(&root);
    container.AfterConstruction();
    Tvyn7DataCombinationNodeGroup* bare = container.AddNodeGroup();
    container.Parentconnector()->AddChild(bare);
    CheckCases(container, {{{}, false, icrError}, {{u"a"_s}, false, icrError}});
    EXPECT_FALSE(bare->ItemIsValid(QStringList()));

    // A group without children: the walk ends at the template's exit.
    bare->SetTemplate(templ);
    CheckCases(container, {
                              {{u"a"_s}, false, icrValid},
                              {{}, false, icrValid},
                              {{u"a"_s, u"b"_s}, false, icrUnusedOptions},
                          });

    // A template GUID that names no template raises.
    bare->SetTemplateGuid(u"WEG"_s);
    EXPECT_THROW(container.ItemChainIsValid(CodeList({u"a"_s}), nullptr, false), EkvException);
}

// The temporary connection of a template is undone also when the test ends
// with an exception.
TEST(CombinationValidity, TemplateIsDisconnectedAfterAFailedTest)
{
    Tvyn6Dataobject root;
    SmallCombinationGraph g = ModelBuilder(root).BuildSmallCombinationGraph();
    g.GroupA->ConnectChildConnectorToChildren();
    ASSERT_FALSE(g.Template->ExternalItems().isEmpty());
    g.GroupB->AddChildGuid(u"VERLOREN"_s);
    try {
        g.Container->ItemChainIsValid(CodeList({u"P1"_s}), nullptr, false);
        FAIL() << "no exception";
    } catch (const EkvArgumentNilException& e) {
        EXPECT_TRUE(e.Message().contains(u"lChildGuid: VERLOREN"_s));
    }
    EXPECT_TRUE(g.Template->ExternalItems().isEmpty());
    EXPECT_TRUE(g.Template->Childconnector()->ChildGuids().isEmpty());
}

// A graph whose distinct (item, untested codes) states grow without bound
// (20 layers of two nodes, each layer linked to both nodes of the next, 40
// tested codes) ends with a clear error instead of running for hours.
TEST(CombinationValidity, StepLimitEndsWithAClearError)
{
    ValidityFixture f;
    std::vector<Item*> previous{f.Container->Parentconnector()};
    QStringList tested;
    for (int layer = 0; layer < 20; ++layer) {
        std::vector<Item*> current;
        for (const QString& side : {u"a"_s, u"b"_s}) {
            const QString code = side + QString::number(layer);
            tested.append(code);
            Node* node = AddCombinationNode(*f.Container, {code});
            for (Item* parent : previous)
                parent->AddChild(node);
            current.push_back(node);
        }
        previous = current;
    }
    try {
        f.Container->ItemChainIsValid(CodeList(tested), nullptr, false);
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"Prüfung abgebrochen"_s)) << qPrintable(e.Message());
    }
    // A realistic set of codes stays well below the limit.
    EXPECT_EQ(f.Container->ItemChainIsValid(CodeList({u"a0"_s, u"b1"_s, u"a19"_s}), nullptr, true), icrValid);
    EXPECT_EQ(f.Container->ItemChainIsValid(CodeList({u"a0"_s, u"b0"_s}), nullptr, true), icrUnusedOptions);
}
