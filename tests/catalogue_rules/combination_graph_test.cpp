// The combination graph: nodes and their codes, child links by GUID,
// containers and templates, template GUIDs per root, the XML forms, and
// crafted graphs (cycles, dangling links, deep chains, shared sub-graphs)
// that must neither hang nor exhaust the stack.
#include "catalogue_rules/tj9/combination_graph.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Item = Tvyn7DataCustomCombinationItem;
using Node = Tvyn7DataCombinationNode;

QString Text(const QByteArray& aXml)
{
    // The writer's bytes read as Latin-1, so assertions compare QString text.
    return QString::fromLatin1(aXml);
}

QStringList Codes(const TStringList& aList)
{
    return aList.ToQStringList();
}

// A root with one container of node groups (freed before the root).
struct GraphFixture {
    Tvyn6Dataobject Root;
    std::unique_ptr<TestCombinationContainer> Container;
    // Root is declared before Container, so it already exists when the container takes its address
    // and is destroyed after it.
    GraphFixture() : Container(std::make_unique<TestCombinationContainer>(&Root))
    {
        Container->AfterConstruction();
        Root.SetProgrammVersion(ModelBuilder::ProgramVersion());
    }
};

} // namespace

TEST(CombinationGraph, NodeDefaultsAndOptionCodes)
{
    GraphFixture f;
    Node* node = f.Container->AddNode();
    EXPECT_EQ(node->MinSelection(), 0);
    // The default maximum is the largest int, and a node at the default writes no MAX element.
    EXPECT_EQ(node->MaxSelection(), 2147483647);
    EXPECT_FALSE(Text(node->XmlBytes()).contains(u"<MAX>"_s));
    node->AddOptionCode(u"b"_s);
    node->AddOptionCode(u"A"_s);
    node->AddOptionCode(u"a"_s);
    node->AddOptionCode(QString());
    // Codes are kept sorted without regard to case, and an empty code is ignored. A duplicate of
    // another case, such as a after A, is also ignored.
    EXPECT_EQ(node->GetOptionCodes(), (QStringList{u"A"_s, u"b"_s}));
    EXPECT_TRUE(Text(node->XmlBytes()).endsWith(u"<MIN>0</MIN><ID>0</ID><OC>A</OC><OC>b</OC></CONO>"_s));
    // Removal ignores case and returns whether a code was removed, so the second call gives false.
    EXPECT_TRUE(node->RemoveOptionCode(u"B"_s));
    EXPECT_FALSE(node->RemoveOptionCode(u"B"_s));
    // The old code matches A without regard to case; an old code that is not present changes
    // nothing.
    node->ChangeOptionCode(u"a"_s, u"N&1"_s);
    node->ChangeOptionCode(u"fehlt"_s, u"X"_s);
    EXPECT_EQ(node->GetOptionCodes(), QStringList{u"N&1"_s});
    // The ampersand is escaped on write.
    EXPECT_TRUE(Text(node->XmlBytes()).contains(u"<OC>N&amp;1</OC>"_s));

    // The unknown INDE element is skipped. Without a MAX element the maximum is the default, and
    // the read GUID is found again without regard to case.
    LoadXml(*node, "<CONO><IGUID>G1</IGUID><MIN>2</MIN><ID>4</ID><INDE>x</INDE><OC>z</OC></CONO>");
    EXPECT_EQ(node->MaxSelection(), 2147483647);
    EXPECT_EQ(node->MinSelection(), 2);
    EXPECT_EQ(node->ItemGuid(), u"G1"_s);
    EXPECT_EQ(f.Container->ItemFromGuid(u"g1"_s), node);

    TStringList lines;
    EXPECT_FALSE(node->HasErrorInfo(lines));
    // A maximum of -1 is reported with one line.
    node->SetMaxSelection(-1);
    EXPECT_TRUE(node->HasErrorInfo(lines));
    EXPECT_EQ(Codes(lines), QStringList{u"Min oder Max im Node ist fehlerhaft"_s});
}

TEST(CombinationGraph, ChildLinks)
{
    GraphFixture f;
    Node* a = AddCombinationNode(*f.Container, {u"a"_s});
    Node* b = AddCombinationNode(*f.Container, {u"b"_s});
    Node* c = AddCombinationNode(*f.Container, {u"c"_s});
    a->AddChild(b);
    b->AddChild(c);
    a->AddChild(c);
    // Before any chain has been evaluated, the last result for a child is icrError.
    EXPECT_EQ(a->LastItemChainResultFromChildGuid(b->ItemGuid()), icrError) << "no test yet";

    // Adding a GUID that differs only in case from an existing child adds nothing, and removing an
    // unknown GUID changes nothing.
    a->AddChildGuid(b->ItemGuid().toLower());
    a->RemoveChildGuid(u"keins"_s);
    EXPECT_EQ(a->ChildGuids(), (QStringList{b->ItemGuid(), c->ItemGuid()}));

    // Links that would close a cycle are refused and change nothing.
    const std::pair<Item*, Item*> refused[] = {{c, a}, {b, a}, {a, a}};
    // Each pair would close a cycle: a reaches c directly and through b, and a to itself is the
    // shortest case.
    for (const auto& [parent, child] : refused) {
        const QStringList before = parent->ChildGuids();
        try {
            parent->AddChild(child);
            ADD_FAILURE() << "no exception";
        } catch (const EkvException& e) {
            EXPECT_TRUE(e.Message().contains(u"Recursives einfuegen von aItem"_s));
        }
        EXPECT_EQ(parent->ChildGuids(), before);
    }
    EXPECT_THROW(a->AddChild(nullptr), EkvArgumentNilException);

    QList<Item*> all;
    // With true every descendant is collected, each once, although c is reachable along two paths.
    a->AddChildrenToList(all, true);
    EXPECT_EQ(all, (QList<Item*>{b, c})) << "each item once";
    EXPECT_TRUE(a->ContainsChild(c));
    EXPECT_FALSE(c->ContainsChild(a));
    TStringList guids;
    f.Container->Parentconnector()->AddChild(a);
    f.Container->Parentconnector()->AddChildGuidsToList(guids, true);
    // Linked below the container's parent connector, a's subtree lists its GUIDs from a down.
    EXPECT_EQ(Codes(guids), (QStringList{a->ItemGuid(), b->ItemGuid(), c->ItemGuid()}));

    a->ReplaceChildGuid(b->ItemGuid(), u"nirgends"_s);
    // Nothing is replaced when the new GUID resolves to no item.
    EXPECT_EQ(a->ChildGuids().first(), b->ItemGuid()) << "a new GUID that resolves nowhere changes nothing";
    Node* d = AddCombinationNode(*f.Container, {});
    a->ReplaceChildGuid(b->ItemGuid(), d->ItemGuid());
    // The replaced link is removed and the new one appended, so d follows c.
    EXPECT_EQ(a->ChildGuids(), (QStringList{c->ItemGuid(), d->ItemGuid()}));

    // A child that does not resolve.
    a->AddChildGuid(u"LOST"_s);
    // One GUID that resolves to no item makes both the item's and the container's check fail.
    EXPECT_FALSE(a->CheckConnectedItemGuids());
    EXPECT_FALSE(f.Container->CheckConnectedItemGuids());
    // With false an unresolved child gives null. The default raises a nil exception naming the
    // GUID, and index 3 is past the three links.
    EXPECT_EQ(a->Child(2, false), nullptr);
    try {
        a->Child(2);
        FAIL() << "no exception";
    } catch (const EkvArgumentNilException& e) {
        EXPECT_TRUE(e.Message().contains(u"lChildGuid: LOST | result"_s));
    }
    EXPECT_THROW(a->Child(3), EkvArgumentOutOfRangeException);
    // Writing an item with an unresolved child raises, and removing the GUID in lowercase clears
    // it.
    EXPECT_THROW(a->XmlBytes(), EkvArgumentNilException);
    a->RemoveChildGuid(u"lost"_s);
    EXPECT_TRUE(f.Container->CheckConnectedItemGuids());

    // Removing a node removes the links to it.
    f.Container->Parentconnector()->AddChild(c);
    // c is linked from a and from the parent connector; removing the node drops both links. Three
    // nodes stay, and d moves to index 2.
    f.Container->RemoveNode(c);
    EXPECT_EQ(f.Container->ItemCount(), 3);
    EXPECT_EQ(a->ChildGuids(), QStringList{d->ItemGuid()});
    EXPECT_EQ(f.Container->Parentconnector()->ChildGuids(), QStringList{a->ItemGuid()});
    EXPECT_THROW(f.Container->ItemFromIndex(3), EArgumentOutOfRangeException);
    EXPECT_EQ(f.Container->ItemIndexFromObject(d), 2);
}

TEST(CombinationGraph, RecreateGuidsKeepsTheLinks)
{
    GraphFixture f;
    Node* a = AddCombinationNode(*f.Container, {u"a"_s});
    Node* b = AddCombinationNode(*f.Container, {u"b"_s});
    Node* c = AddCombinationNode(*f.Container, {u"c"_s});
    Item* entry = f.Container->Parentconnector();
    entry->AddChild(c);
    entry->AddChild(a);
    a->AddChild(c);
    a->AddChild(b);
    const QStringList before = {entry->ItemGuid(), a->ItemGuid(), b->ItemGuid(), c->ItemGuid()};
    // Every item, the parent connector included, gets a new GUID, and no old GUID resolves
    // afterwards.
    f.Container->RecreateGuids();
    for (const QString& old : before)
        EXPECT_EQ(f.Container->ItemFromGuid(old), nullptr);
    // Each replaced GUID moves to the end, in the order of the items.
    EXPECT_EQ(entry->ChildGuids(), (QStringList{a->ItemGuid(), c->ItemGuid()}));
    EXPECT_EQ(a->ChildGuids(), (QStringList{b->ItemGuid(), c->ItemGuid()}));
    EXPECT_TRUE(f.Container->CheckConnectedItemGuids());
}

// The builder's graph: one template used by two node groups.
TEST(CombinationGraph, TemplateReusedByTwoNodeGroups)
{
    Tvyn6Dataobject root;
    SmallCombinationGraph g = ModelBuilder(root).BuildSmallCombinationGraph();
    TStringList codes;
    // GroupA yields the template's codes plus its own node's code P1, sorted.
    g.GroupA->UsedOptionCodesToStrings(codes, false);
    EXPECT_EQ(Codes(codes), (QStringList{u"AR1"_s, u"AR2"_s, u"P1"_s}));
    EXPECT_EQ(g.Template->ExternalItems(), QList<Item*>{g.Prisma}) << "the group stays connected";
    // With true the earlier entries are gone, so P1 no longer appears.
    g.GroupB->UsedOptionCodesToStrings(codes, true);
    EXPECT_EQ(Codes(codes), (QStringList{u"AR1"_s, u"AR2"_s, u"Z1"_s}));
    // The container's codes are the sorted union of both groups' codes.
    g.Container->UsedOptionCodesToStrings(codes);
    EXPECT_EQ(Codes(codes), (QStringList{u"AR1"_s, u"AR2"_s, u"P1"_s, u"Z1"_s}));
    TStringList strings(QStringList{u"P1"_s, u"AR1"_s, u"X"_s, u"ar1"_s});
    // Removal here matches case exactly: P1 and AR1 go, while ar1 and the unknown X stay.
    g.GroupA->RemoveUsedOptionCodesFromStrings(strings, false);
    EXPECT_EQ(Codes(strings), (QStringList{u"X"_s, u"ar1"_s}));

    // The nodes of the graph, each once although the template is used twice.
    QList<Node*> nodes;
    // Three nodes in all, the template's one first, although two groups use the template.
    g.Container->AddCombinationNodesToList(nodes);
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes[0]->ParentContainer(), g.Template);
    EXPECT_EQ(nodes[1], g.Prisma);
    EXPECT_EQ(nodes[2], g.Zylinder);

    EXPECT_EQ(g.GroupA->TemplateName(), u"Veredelung"_s);
    EXPECT_TRUE(g.Container->CheckConnectedItemGuids());

    // An external item that is freed while the template leads to it is
    // dropped, not followed.
    g.GroupB->ConnectChildConnectorToChildren();
    const QString zylinder = g.Zylinder->ItemGuid();
    g.Container->RemoveNode(g.Zylinder);
    EXPECT_TRUE(g.Template->ExternalItems().isEmpty());
    EXPECT_EQ(g.Template->ItemFromGuid(zylinder), nullptr);

    // Option-code renames reach nodes of templates and containers.
    root.CombinationNodeContainerTemplates()->ChangeOptionCode(u"ar1"_s, u"AR9"_s);
    g.Container->ChangeOptionCode(u"p1"_s, u"P2"_s);
    g.Container->UsedOptionCodesToStrings(codes);
    EXPECT_EQ(Codes(codes), (QStringList{u"AR2"_s, u"AR9"_s, u"P2"_s}));
}

TEST(CombinationGraph, NodeGroupTemplateLookups)
{
    GraphFixture f;
    ModelBuilder build(f.Root);
    Tvyn7DataCombinationNodeGroupTemplate* first = build.AddCombinationTemplate(u"Farbe"_s, {{u"F1"_s}});
    build.AddCombinationTemplate(u"entspiegelung"_s, {{u"AR1"_s}});
    build.AddCombinationTemplate(u"Farbe"_s, {{u"F2"_s}});
    Tvyn7DataCombinationNodeGroupTemplateList* list = f.Root.CombinationNodeContainerTemplates();
    TStringList names;
    // The duplicate name Farbe is listed once, sorted without regard to case.
    list->TemplateNamesToStrings(names);
    EXPECT_EQ(Codes(names), (QStringList{u"entspiegelung"_s, u"Farbe"_s}));
    // The lookup ignores case and gives the first template of that name.
    EXPECT_EQ(list->ContainerTemplateObjectByTemplateName(u"FARBE"_s), first);
    EXPECT_EQ(list->ContainerTemplateObjectByGuid(first->TemplateGuid().toLower()), first);
    // GUID lookup ignores case; an empty GUID finds nothing.
    EXPECT_EQ(list->ContainerTemplateObjectByGuid(QString()), nullptr);

    Tvyn7DataCombinationNodeGroup* group = f.Container->AddNodeGroup();
    EXPECT_EQ(group->Template(), nullptr);
    // Setting a name ignores case and links the first template of that name; an unknown name
    // clears the GUID.
    group->SetTemplateName(u"FARBE"_s);
    EXPECT_EQ(group->Template(), first);
    group->SetTemplateName(u"keins"_s);
    EXPECT_TRUE(group->TemplateGuid().isEmpty());

    // A GUID that names no template: the getter raises, the checks answer
    // false, and freeing the group does not raise.
    group->SetTemplateGuid(u"WEG"_s);
    try {
        group->Template();
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"Template zur Guid nicht gefunden: GUID=WEG"_s));
    }
    // Even with the unknown GUID, the check returns false and the name returns empty instead of
    // raising.
    EXPECT_FALSE(group->CheckConnectedItemGuids());
    EXPECT_EQ(group->TemplateName(), QString());
    // Freeing the group with its unresolved GUID does not raise.
    f.Container->ClearData(false);
    EXPECT_EQ(f.Container->ItemCount(), 0);
}

// Template GUIDs are unique among the live templates of a root; a GUID read
// from a file is taken unless another template of the root holds it.
TEST(CombinationGraph, TemplateGuidsPerRoot)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn7DataCombinationNodeGroupTemplate* first = build.AddCombinationTemplate(u"Eins"_s, {{u"A"_s}});
    Tvyn7DataCombinationNodeGroupTemplate* second = build.AddCombinationTemplate(u"Zwei"_s, {{u"B"_s}});
    // A new template's GUID is 32 characters long.
    EXPECT_EQ(first->TemplateGuid().size(), 32);
    try {
        // With false, a GUID already held by another template of the root raises, even in another
        // case.
        second->SetTemplateGuid(first->TemplateGuid().toLower(), false);
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"Guid schon vorhanden"_s));
    }
    const QString secondGuid = second->TemplateGuid();
    // With true, neither a taken GUID nor an empty one changes the current GUID.
    second->SetTemplateGuid(first->TemplateGuid(), true);
    second->SetTemplateGuid(QString(), true);
    EXPECT_EQ(second->TemplateGuid(), secondGuid);
    // A GUID no other template holds is taken as given.
    second->SetTemplateGuid(u"EIGENE"_s, false);
    EXPECT_EQ(second->TemplateGuid(), u"EIGENE"_s);

    // A copy in the same root gets a GUID of its own.
    Tvyn7DataCombinationNodeGroupTemplate* copy = root.CombinationNodeContainerTemplates()->AddContainerTemplate();
    // Assign copies the name and items; the copy keeps a GUID of its own.
    copy->Assign(*first);
    EXPECT_NE(copy->TemplateGuid(), first->TemplateGuid());
    EXPECT_EQ(copy->TemplateName(), u"Eins"_s);
    EXPECT_EQ(copy->ItemCount(), 1);

    // Loading the same document twice, and copying the list into another
    // root, keep the GUIDs of the file.
    const QByteArray xml = root.XmlBytes();
    Tvyn6Dataobject loaded;
    // In the second round the loaded root already holds the file's GUIDs, yet they are kept again
    // and the count stays 3.
    for (int round = 0; round < 2; ++round) {
        QBuffer buffer;
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        loaded.LoadFromXMLStream(buffer);
        ASSERT_EQ(loaded.CombinationNodeContainerTemplates()->Count(), 3);
        EXPECT_EQ(loaded.CombinationNodeContainerTemplates()->Items(0)->TemplateGuid(), first->TemplateGuid());
        EXPECT_EQ(loaded.CombinationNodeContainerTemplates()->Items(1)->TemplateGuid(), u"EIGENE"_s);
    }
    Tvyn6Dataobject other;
    // Copied into a root with no templates, the GUIDs do not clash and are kept.
    other.CombinationNodeContainerTemplates()->AddObjectsFromVyn6ObjectList(*root.CombinationNodeContainerTemplates());
    EXPECT_EQ(other.CombinationNodeContainerTemplates()->Items(0)->TemplateGuid(), first->TemplateGuid());
    TestCombinationContainer container(&other);
    container.AfterConstruction();
    Tvyn7DataCombinationNodeGroup* group = container.AddNodeGroup();
    group->SetTemplateGuid(first->TemplateGuid());
    // A group resolves its GUID among the templates of its own root.
    EXPECT_EQ(group->Template(), other.CombinationNodeContainerTemplates()->Items(0));
}

TEST(CombinationGraph, XmlFormsRoundTrip)
{
    Tvyn6Dataobject root;
    SmallCombinationGraph g = ModelBuilder(root).BuildSmallCombinationGraph();
    g.GroupA->ConnectChildConnectorToChildren();
    const QByteArray templates = root.CombinationNodeContainerTemplates()->XmlBytes();
    // Writing leaves the template without external items.
    EXPECT_TRUE(g.Template->ExternalItems().isEmpty()) << "written unconnected";
    const QString templateXml = Text(templates);
    // A template writes its nodes, then TG, TN and the child connector CNSC.
    EXPECT_TRUE(templateXml.contains(u"</CONO><TG>"_s + g.Template->TemplateGuid()
                                     + u"</TG><TN>Veredelung</TN><CNSC><ED>"_s))
        << qPrintable(templateXml);
    EXPECT_TRUE(templateXml.contains(u"<CLPSD>1</CLPSD>"_s));
    EXPECT_TRUE(templateXml.endsWith(u"<CLPSD>0</CLPSD></CNSC></CONOGT></CONOGTL>"_s));
    const QString groupXml = Text(g.GroupA->XmlBytes());
    // A group writes its GUID, position, collapsed flag, child GUID and template GUID, in that
    // order.
    EXPECT_TRUE(groupXml.contains(u"<IGUID>"_s + g.GroupA->ItemGuid() + u"</IGUID><POSX>10</POSX><POSY>-20</POSY>"
                                  u"<CLPSD>0</CLPSD><CGUID>"_s + g.Prisma->ItemGuid() + u"</CGUID><TGUID>"_s
                                  + g.Template->TemplateGuid() + u"</TGUID></CONOG>"_s))
        << qPrintable(groupXml);

    Tvyn6Dataobject other;
    // The templates are read into the other root first, so the container's TGUID resolves there.
    LoadXml(*other.CombinationNodeContainerTemplates(), templates);
    EXPECT_EQ(XmlWithoutIds(other.CombinationNodeContainerTemplates()->XmlBytes()), XmlWithoutIds(templates));
    const QByteArray containerXml = g.Container->XmlBytes();
    TestCombinationContainer copy(&other);
    copy.AfterConstruction();
    LoadXml(copy, containerXml);
    EXPECT_EQ(XmlWithoutIds(copy.XmlBytes()), XmlWithoutIds(containerXml));
    EXPECT_TRUE(copy.ReadReports().isEmpty());
    EXPECT_TRUE(copy.CheckConnectedItemGuids());

    // An empty DCCI element makes the read raise, and the container keeps its earlier contents.
    EXPECT_THROW(LoadXml(copy, "<TESTCONT><DCCI></DCCI></TESTCONT>"), EkvException);
    EXPECT_EQ(XmlWithoutIds(copy.XmlBytes()), XmlWithoutIds(containerXml)) << "a failed read leaves the container";
}

// A crafted graph: a cycle of two nodes, an item that is its own child and a
// link to nothing. Reading drops each faulty link with a report; every walk
// ends.
TEST(CombinationGraph, CraftedCyclesAndDanglingLinksAreDroppedWhenRead)
{
    Tvyn6Dataobject root;
    root.SetProgrammVersion(ModelBuilder::ProgramVersion());
    // E leads to A, and A and B link to each other. B also links to the child connector X and the
    // unknown Q, and C links to itself in lowercase.
    LoadXml(*root.CombinationNodeContainerTemplates(),
         "<CONOGTL><CONOGT><CNSP><IGUID>E</IGUID><CGUID>A</CGUID></CNSP>"
         "<CONO><IGUID>A</IGUID><CGUID>B</CGUID><OC>x</OC></CONO>"
         "<CONO><IGUID>B</IGUID><CGUID>A</CGUID><CGUID>X</CGUID><CGUID>Q</CGUID><OC>y</OC></CONO>"
         "<CONO><IGUID>C</IGUID><CGUID>c</CGUID></CONO>"
         "<TG>T1</TG><TN>Zyklus</TN><CNSC><IGUID>X</IGUID></CNSC></CONOGT></CONOGTL>");
    Tvyn7DataCombinationNodeGroupTemplate* templ = root.CombinationNodeContainerTemplates()->Items(0);
    const QStringList reports = templ->ReadReports();
    // Three reports: the unknown link first, then the two cycles.
    ASSERT_EQ(reports.size(), 3) << qPrintable(reports.join(u'\n'));
    EXPECT_TRUE(reports[0].startsWith(u"Verbindung zu unbekanntem Element entfernt: "_s));
    EXPECT_TRUE(reports[0].endsWith(u" -> Q"_s));
    EXPECT_TRUE(reports[1].startsWith(u"Zyklische Verbindung entfernt: Node \"\" (B) -> Node \"\" (A)"_s));
    EXPECT_TRUE(reports[2].contains(u"(C) -> Node \"\" (C)"_s));
    // B keeps only its link to X; C keeps no child.
    EXPECT_EQ(templ->ItemFromGuid(u"B"_s)->ChildGuids(), QStringList{u"X"_s});
    EXPECT_TRUE(templ->ItemFromGuid(u"C"_s)->ChildGuids().isEmpty());

    TStringList lines;
    EXPECT_TRUE(templ->HasErrorInfo(lines));
    // The error lines begin with the read reports.
    EXPECT_EQ(Codes(lines).mid(0, 3), reports);
    TStringList codes;
    templ->UsedOptionCodesToStrings(codes);
    EXPECT_EQ(Codes(codes), (QStringList{u"x"_s, u"y"_s}));
    // With the cycle dropped, the codes x and y form a valid chain.
    EXPECT_EQ(templ->ItemChainIsValid(TStringList(QStringList{u"x"_s, u"y"_s}), nullptr, false), icrValid);

    // Written and read again: nothing left to report.
    Tvyn6Dataobject again;
    LoadXml(*again.CombinationNodeContainerTemplates(), root.CombinationNodeContainerTemplates()->XmlBytes());
    EXPECT_TRUE(again.CombinationNodeContainerTemplates()->Items(0)->ReadReports().isEmpty());

    // A cycle made later through AddChildGuid: the walks still end.
    templ->ItemFromGuid(u"X"_s)->AddChildGuid(u"A"_s);
    EXPECT_EQ(templ->ItemChainIsValid(TStringList(QStringList{u"x"_s, u"y"_s}), nullptr, false), icrError);
    templ->UsedOptionCodesToStrings(codes);
    EXPECT_EQ(Codes(codes), (QStringList{u"x"_s, u"y"_s}));
    EXPECT_TRUE(templ->HasErrorInfo(lines));
}

// A chain of 10,000 nodes reads and is walked without recursion; with a link
// from its end back to its start the cycle is dropped with one report.
TEST(CombinationGraph, DeepChainReadsAndWalksWithoutRecursion)
{
    constexpr int kLength = 10000;
    // Builds E to N0 and on to N9999, then to the child connector X, with codes C0 to C9
    // repeating. With the back link, N9999 also leads to N0.
    auto chain = [](bool aBackLink) {
        QByteArray xml = "<CONOGTL><CONOGT><CNSP><IGUID>E</IGUID><CGUID>N0</CGUID></CNSP>";
        for (int i = 0; i < kLength; ++i) {
            const QByteArray next = i + 1 < kLength ? "N" + QByteArray::number(i + 1) : QByteArray("X");
            xml += "<CONO><IGUID>N" + QByteArray::number(i) + "</IGUID><CGUID>" + next + "</CGUID>";
            if (aBackLink && i + 1 == kLength)
                xml += "<CGUID>N0</CGUID>";
            xml += "<OC>C" + QByteArray::number(i % 10) + "</OC></CONO>";
        }
        return xml + "<TG>TIEF</TG><CNSC><IGUID>X</IGUID></CNSC></CONOGT></CONOGTL>";
    };
    Tvyn6Dataobject root;
    LoadXml(*root.CombinationNodeContainerTemplates(), chain(false));
    Tvyn7DataCombinationNodeGroupTemplate* templ = root.CombinationNodeContainerTemplates()->Items(0);
    ASSERT_EQ(templ->ItemCount(), kLength);
    EXPECT_TRUE(templ->ReadReports().isEmpty());
    EXPECT_TRUE(templ->CheckConnectedItemGuids());

    QList<Item*> below;
    templ->Parentconnector()->AddChildrenToList(below, true);
    // The walk below the entry gives the 10,000 nodes plus the child connector, which comes last.
    EXPECT_EQ(below.size(), kLength + 1);
    EXPECT_EQ(below.last(), templ->Childconnector());
    TStringList codes;
    templ->UsedOptionCodesToStrings(codes);
    EXPECT_EQ(codes.Count(), 10);
    // Codes match without regard to case; the unknown Y makes the result icrUnusedOptions.
    EXPECT_EQ(templ->ItemChainIsValid(TStringList(QStringList{u"c3"_s, u"C7"_s}), nullptr, false), icrValid);
    EXPECT_EQ(templ->ItemChainIsValid(TStringList(QStringList{u"C3"_s, u"Y"_s}), nullptr, false),
              icrUnusedOptions);
    TStringList lines;
    templ->Parentconnector()->FillErrorInfoToStrings(lines);
    EXPECT_EQ(lines.Count(), 0);

    LoadXml(*root.CombinationNodeContainerTemplates(), chain(true));
    templ = root.CombinationNodeContainerTemplates()->Items(0);
    // Reading again replaces the template, and the back link is dropped with one report.
    ASSERT_EQ(templ->ReadReports().size(), 1);
    EXPECT_TRUE(templ->ReadReports()[0].contains(u"(N9999) -> Node \"\" (N0)"_s));
}

// Shared sub-graphs: 40 diamonds in a row give 2^40 paths; each item is
// still evaluated once per set of untested codes.
TEST(CombinationGraph, SharedSubGraphsAreWalkedOncePerState)
{
    GraphFixture f;
    Item* previous = f.Container->Parentconnector();
    for (int i = 0; i < 40; ++i) {
        Node* left = AddCombinationNode(*f.Container, {u"L"_s + QString::number(i)});
        Node* right = AddCombinationNode(*f.Container, {u"R"_s + QString::number(i)});
        // Every join carries the same code J, so the codes number 40 L plus 40 R plus one J, 81.
        Node* join = AddCombinationNode(*f.Container, {u"J"_s});
        previous->AddChild(left);
        previous->AddChild(right);
        left->AddChild(join);
        right->AddChild(join);
        previous = join;
    }
    TStringList codes;
    f.Container->UsedOptionCodesToStrings(codes);
    EXPECT_EQ(codes.Count(), 81);
    // L3 and R39 lie in different diamonds, so one path takes both. L3 and R3 are the two branches
    // of one diamond, so no path takes both.
    EXPECT_EQ(f.Container->ItemChainIsValid(TStringList(QStringList{u"L3"_s, u"R39"_s}), nullptr, false), icrValid);
    EXPECT_EQ(f.Container->ItemChainIsValid(TStringList(QStringList{u"L3"_s, u"R3"_s}), nullptr, false),
              icrUnusedOptions);
    QList<Item*> below;
    f.Container->Parentconnector()->AddChildrenToList(below, true);
    // Each of the 40 diamonds adds three nodes, giving 120 distinct items.
    EXPECT_EQ(below.size(), 120);
}
