// TJ9 combination trees and the tree references of lenses: the tree list's
// lookups and ids, GUIDs, the XML form, and what a reference list answers
// for option codes at an address.
#include "catalogue_rules/tj9/combination_trees.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/tj9/lens_ranges.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/lenses/lens.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keys of the two addresses the fixture adds; TestKombi and the reference lists take such a key to
// decide which tree references apply.
const QString kAddressDe = u"ES    DE"_s;
const QString kAddressAt = u"ES N1 AT"_s;

// Trees: "Entspiegelung" (one of AR1, AR2, then at most P1) and "Farbe"
// (exactly F1); a lens with default references.
struct TreesFixture {
    // Root must be declared first, since Build and the members below are initialised from it in
    // declaration order.
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    // The installed coating list is what CombinationTreeUsedOptionCodesToOptionList checks codes
    // against; a code no coating carries is left out.
    TestCoatingList& Coatings = InstallTestCoatingList(Root);
    Tvyn7DataCombinationTreeList& Trees = *Root.CombinationTreeList();
    Tvyn7DataCombinationTree* Ar = nullptr;
    Tvyn7DataCombinationTree* Colour = nullptr;
    Tvyn6DataGlas* Lens = nullptr;

    TreesFixture()
    {
        Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
        Build.AddAddress(u"ES"_s, u"N1"_s, u"AT"_s, u"Essilo"_s, u"Wien"_s);
        // Two node levels: the first node offers AR1 and AR2, the second P1.
        Ar = Build.AddCombinationTree(u"Entspiegelung"_s, {{u"AR1"_s, u"AR2"_s}, {u"P1"_s}});
        // A minimum of one makes the first node required, so a code set without AR1 or AR2 fails,
        // as {P1} does below.
        static_cast<Tvyn7DataCombinationNode*>(Ar->ItemFromIndex(0))->SetMinSelection(1);
        Colour = Build.AddCombinationTree(u"Farbe"_s, {{u"F1"_s}});
        static_cast<Tvyn7DataCombinationNode*>(Colour->ItemFromIndex(0))->SetMinSelection(1);
        Lens = Build.AddLens(u"L1"_s, u"Eins"_s);
        // Each tree code gets a coating named after itself; F1 is appended last, which the later
        // removeLast relies on.
        for (const QString& code : {u"AR1"_s, u"AR2"_s, u"P1"_s, u"F1"_s})
            Coatings.Coatings.append({code, code, btEt, {}});
    }
    // The lens's default tree references; they start empty, so TestKombi answers false until a
    // reference is added.
    Tvyn7CombinationTreeExtListe& Refs() { return *Lens->CombinationTreeVorgabe(); }
};

} // namespace

TEST(CombinationTrees, TestKombiAsksTheTreesThatApplyAtTheAddress)
{
    TreesFixture f;
    Tvyn7CombinationTreeExtListe& refs = f.Refs();
    EXPECT_FALSE(refs.TestKombi(QStringList{u"AR1"_s}, kAddressDe));  // no reference

    // The colour reference is excluded at the German address only; the Ar reference added next has
    // no address limits.
    refs.AddCombinationTree(f.Colour)->AdressGueltigkeit()->AddUngueltigeAdressenEdvCode(kAddressDe);
    refs.AddCombinationTree(f.Ar);
    struct Case {
        QStringList Codes;
        QString Key;
        bool Expected;
    };
    // Codes match case-insensitively (ar2). At the Austrian address both trees apply and {F1}
    // passes, though Ar would refuse it for lack of AR1 or AR2, so one accepting tree is enough.
    const std::vector<Case> cases = {
        {{u"AR1"_s}, kAddressDe, true},
        {{u"ar2"_s, u"P1"_s}, kAddressDe, true},
        {{u"AR1"_s, u"AR2"_s}, kAddressDe, false},  // two of one node
        {{u"P1"_s}, kAddressDe, false},              // the node needs one of its codes
        {{u"AR1"_s, u"X9"_s}, kAddressDe, false},    // a code the tree does not use
        {{u"F1"_s}, kAddressDe, false},              // its tree is excluded here
        {{u"F1"_s}, kAddressAt, true},
        {{u"AR1"_s}, QString(), false},       // an empty key: no reference applies
        {{QString()}, kAddressDe, false},            // an empty code is no code of a tree
    };
    for (const Case& c : cases)
        EXPECT_EQ(refs.TestKombi(c.Codes, c.Key), c.Expected) << qPrintable(c.Codes.join(u',') + u" @"_s + c.Key);

    TStringList guids;
    // At the German address only the Ar reference applies, so only its GUID is listed.
    refs.CombinationTreeGuidsToStrings(guids, kAddressDe);
    EXPECT_EQ(guids.ToQStringList(), QStringList{f.Ar->TreeGuid()});
    // The call replaces the list's content; at the Austrian address both trees' codes come out
    // sorted, F1 between AR2 and P1.
    refs.CombinationTreeUsedOptionCodesToStrings(guids, kAddressAt);
    EXPECT_EQ(guids.ToQStringList(), (QStringList{u"AR1"_s, u"AR2"_s, u"F1"_s, u"P1"_s}));
    QStringList coatings;
    f.Coatings.Coatings.removeLast();  // no coating carries F1 any more
    // Only codes a coating still carries are kept, so F1 drops out.
    refs.CombinationTreeUsedOptionCodesToOptionList(coatings, kAddressAt);
    EXPECT_EQ(coatings, (QStringList{u"AR1"_s, u"AR2"_s, u"P1"_s}));

    // A missing tree makes its reference inert.
    Tvyn7CombinationTreeExtListe& other = *f.Build.AddLens(u"L2"_s, u"Zwei"_s)->CombinationTreeVorgabe();
    // A reference by a GUID that names no tree in the list; it accepts nothing.
    other.AddCombinationTree(u"FEHLT"_s);
    EXPECT_FALSE(other.TestKombi(QStringList{u"AR1"_s}, kAddressDe));
    other.AddCombinationTree(f.Ar);
    // Drops the FEHLT reference, whose GUID names no tree, so one reference remains and AR1 passes
    // again.
    other.DeletUnusedcombinationTreeGuids();
    EXPECT_EQ(other.Count(), 1);
    EXPECT_TRUE(other.TestKombi(QStringList{u"AR1"_s}, kAddressDe));
}

TEST(CombinationTrees, DevideSplitsCoatingsInTheirOrder)
{
    TreesFixture f;
    f.Refs().AddCombinationTree(f.Ar);
    // Both outputs start with a stale entry to show the call clears them before filling.
    QStringList notDeliverable{u"old"_s};
    QStringList deliverable{u"old"_s};
    // AR1 is combined with each coating in turn: P1 and p1 pass, AR2 fails because it shares AR1's
    // node, and F1 is no code of Ar; each output keeps input order.
    f.Refs().TestKombiDevideBeschichtungsList(u"AR1"_s, {u"P1"_s, u"AR2"_s, u"F1"_s, u"p1"_s}, kAddressDe, notDeliverable,
                                              deliverable);
    EXPECT_EQ(deliverable, (QStringList{u"P1"_s, u"p1"_s}));
    EXPECT_EQ(notDeliverable, (QStringList{u"AR2"_s, u"F1"_s}));
    f.Refs().TestKombiDevideBeschichtungsList(u"AR1"_s, {}, kAddressDe, notDeliverable, deliverable);
    EXPECT_TRUE(deliverable.isEmpty());
    EXPECT_TRUE(notDeliverable.isEmpty());
}

TEST(CombinationTrees, ReferencesNameTreesByGuidIdOrDescription)
{
    TreesFixture f;
    Tvyn7CombinationTreeExt* ref = f.Refs().AddCombinationTree(f.Ar);
    // Numbers the trees from 1 in list order; the reference reads its id through its tree.
    f.Trees.ReCreateTreeIds();
    EXPECT_EQ(f.Ar->Id(), 1);
    EXPECT_EQ(f.Colour->Id(), 2);
    EXPECT_EQ(ref->combinationTreeId(), 1);
    EXPECT_EQ(ref->combinationTreeInternalDescription(), u"Entspiegelung"_s);
    // A description switches the reference to the tree of that name, matched case-insensitively.
    ref->SetcombinationTreeInternalDescription(u"farbe"_s);
    EXPECT_EQ(ref->combinationTree(), f.Colour);
    ref->SetcombinationTreeInternalDescription(u"Unbekannt"_s);  // unchanged
    EXPECT_EQ(ref->combinationTree(), f.Colour);
    ref->SetcombinationTreeId(1);
    EXPECT_EQ(ref->combinationTree(), f.Ar);
    // An id no tree has clears the tree, and the id then reads 0.
    ref->SetcombinationTreeId(9);
    EXPECT_EQ(ref->combinationTree(), nullptr);
    EXPECT_EQ(ref->combinationTreeId(), 0);

    Tvyn6Dataobject empty;
    Tvyn6DataGlas* lens = ModelBuilder(empty).AddLens(u"X"_s, u"X"_s);
    // With no trees in the root, the reference keeps its GUID even after being given a
    // description.
    Tvyn7CombinationTreeExt* lonely = lens->CombinationTreeVorgabe()->AddCombinationTree(u"G1"_s);
    lonely->SetcombinationTreeInternalDescription(u"Entspiegelung"_s);
    EXPECT_EQ(lonely->combinationTreeGuid(), u"G1"_s);

    // GUID and name lookups ignore case; an unknown GUID gives an empty name.
    EXPECT_EQ(f.Trees.CombinationTreeObjectFromGuid(f.Ar->TreeGuid().toLower()), f.Ar);
    EXPECT_EQ(f.Trees.CombinationTreeGuidFromName(u"FARBE"_s), f.Colour->TreeGuid());
    EXPECT_EQ(f.Trees.CombinationTreeNameFromGuid(u"nix"_s), QString());
    TStringList names;
    // A second tree named Entspiegelung; the name list shows that name once.
    f.Build.AddCombinationTree(u"Entspiegelung"_s, {});
    f.Trees.TreeNamesToStrings(names);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"Entspiegelung"_s, u"Farbe"_s}));
}

TEST(CombinationTrees, SameContentIgnoresOrderButNotTheTreesOrTheirAddresses)
{
    TreesFixture f;
    Tvyn7CombinationTreeExtListe& a = f.Refs();
    Tvyn7CombinationTreeExtListe& b = *f.Build.AddLens(u"L2"_s, u"Zwei"_s)->CombinationTreeVorgabe();
    a.AddCombinationTree(f.Ar);
    a.AddCombinationTree(f.Colour)->AdressGueltigkeit()->AddUngueltigeAdressenEdvCode(kAddressAt);
    b.AddCombinationTree(f.Colour)->AdressGueltigkeit()->AddUngueltigeAdressenEdvCode(kAddressAt);
    b.AddCombinationTree(f.Ar);
    // a and b hold the same trees with the same address limits in opposite order and still match.
    EXPECT_TRUE(a.SameCombinationTreeContent(b));
    // New trees all have id 0: the trees themselves count, not their ids.
    ASSERT_EQ(f.Ar->Id(), f.Colour->Id());
    // b now refers to Colour twice and not to Ar, so the contents differ although the ids are
    // equal.
    b.Items(1)->SetcombinationTree(f.Colour);
    EXPECT_FALSE(a.SameCombinationTreeContent(b));
    b.Items(1)->SetcombinationTree(f.Ar);
    // An extra excluded address on b's Colour reference is enough to differ.
    b.Items(0)->AdressGueltigkeit()->AddUngueltigeAdressenEdvCode(kAddressDe);
    EXPECT_FALSE(a.SameCombinationTreeContent(b));
    b.AddCombinationTree(f.Ar);
    EXPECT_FALSE(a.SameCombinationTreeContent(b));

    // The copy follows a's order and address limits: the Colour reference at index 1 keeps its
    // Austrian exclusion, stored as one line ending in CR LF.
    b.assignData(&a);
    EXPECT_TRUE(b.SameCombinationTreeContent(a));
    EXPECT_EQ(b.Items(1)->AdressGueltigkeit()->UngueltigeAdressenEdvCodes(), kAddressAt + u"\r\n"_s);
    b.assignData(&b);
    EXPECT_EQ(b.Count(), 2);
    EXPECT_THROW(b.assignData(nullptr), EkvArgumentNilException);
    // The reference list of a lens range raises when asked for its lens; the lens's default list
    // returns the lens.
    EXPECT_THROW(f.Lens->LensRangeListTj9()->AddLensRange()->CombinationTrees()->ParentGlas(), EkvException);
    EXPECT_EQ(a.ParentGlas(), f.Lens);
}

TEST(CombinationTrees, NodeIdsCountATemplateUsedByTwoGroupsOnce)
{
    TreesFixture f;
    Tvyn7DataCombinationNodeGroupTemplate* templ = f.Build.AddCombinationTemplate(u"Veredelung"_s, {{u"HC1"_s}});
    Tvyn7DataCombinationTree* first = f.Build.AddCombinationTree(u"Erster"_s, {{u"X1"_s}}, templ);
    Tvyn7DataCombinationTree* second = f.Build.AddCombinationTree(u"Zweiter"_s, {}, templ);
    // A second group of Zweiter with the same template, hung under the entry connector, so Zweiter
    // uses the template twice.
    Tvyn7DataCombinationNodeGroup* again = second->AddNodeGroup();
    again->SetTemplate(templ);
    second->Parentconnector()->AddChild(again);
    EXPECT_TRUE(second->ContainsNodeGroup(again));
    EXPECT_TRUE(second->ContainsNodeGroupTemplate(templ));
    EXPECT_FALSE(f.Ar->ContainsNodeGroupTemplate(templ));

    QList<Tvyn7DataCombinationNode*> nodes;
    f.Trees.FillCombinationNodesToList(nodes);
    // Ar: 2 nodes, Farbe: 1, Erster: template node + X1, Zweiter: nothing new.
    EXPECT_EQ(nodes.size(), 5);
    // Nodes are numbered from 1 in the order FillCombinationNodesToList gives, and trees too:
    // Erster, third in the list, gets 3.
    f.Trees.ReCreateIds();
    QList<int> ids;
    for (const Tvyn7DataCombinationNode* node : nodes)
        ids.append(node->Id());
    EXPECT_EQ(ids, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(first->Id(), 3);

    QList<Tvyn7DataCombinationTree*> users;
    // Trees using the template, in list order; Zweiter appears once although two of its groups use
    // it.
    f.Trees.FillCombinationsToListFromCombinationTemplate(users, templ);
    EXPECT_EQ(users, (QList<Tvyn7DataCombinationTree*>{first, second}));

    TStringList codes;
    // FEHLT names no tree and adds nothing; Zweiter gives HC1 through its template, Farbe gives
    // F1, and the result is sorted.
    f.Trees.UsedOptionCodesToStrings(codes, {second->TreeGuid(), u"FEHLT"_s, f.Colour->TreeGuid()});
    EXPECT_EQ(codes.ToQStringList(), (QStringList{u"F1"_s, u"HC1"_s}));
    // The old code is matched case-insensitively: x1 finds X1 in Erster.
    f.Trees.ChangeOptionCode(u"x1"_s, u"X2"_s);
    f.Trees.UsedOptionCodesToStrings(codes, {first->TreeGuid()});
    EXPECT_EQ(codes.ToQStringList(), (QStringList{u"HC1"_s, u"X2"_s}));
}

TEST(CombinationTrees, XmlRoundTripAndGuidsUniqueInTheList)
{
    TreesFixture f;
    Tvyn7DataCombinationNodeGroupTemplate* templ = f.Build.AddCombinationTemplate(u"Veredelung"_s, {{u"HC1"_s}});
    Tvyn7DataCombinationTree* tree = f.Build.AddCombinationTree(u"Mit <Vorlage>"_s, {{u"X1"_s}}, templ);
    tree->SetValidStart(EncodeDate(2024, 3, 1));
    tree->SetValidEnd(EncodeDate(2025, 2, 28));
    tree->SetId(7);
    EXPECT_EQ(tree->ValidStartEndStr(u" bis "_s),
              DateToTextOrEmpty(EncodeDate(2024, 3, 1)) + u" bis "_s + DateToTextOrEmpty(EncodeDate(2025, 2, 28)));
    f.Colour->SetValidEnd(EncodeDate(2025, 1, 1));
    // With only an end date set, the text is that date alone.
    EXPECT_EQ(f.Colour->ValidStartEndStr(), DateToTextOrEmpty(EncodeDate(2025, 1, 1)));

    const QString xml = XmlWithoutIdsAndEditDates(tree->XmlBytes());
    // Dates are written as digits of year, month and day, the description XML-escaped, and ID
    // after INDES.
    EXPECT_TRUE(xml.contains(u"<TRGUID>"_s + tree->TreeGuid() + u"</TRGUID><VS>20240301</VS><VE>20250228</VE>"
                                                                 u"<INDES>Mit &lt;Vorlage&gt;</INDES><ID>7</ID></COT>"_s))
        << qPrintable(xml);
    // An unset start date is written as an empty VS element.
    EXPECT_TRUE(XmlWithoutIdsAndEditDates(f.Colour->XmlBytes()).contains(u"<VS></VS>"_s));

    // The whole list read into another root with the same templates.
    Tvyn6Dataobject other;
    // Templates are read first so the trees' template groups find them in the new root.
    LoadXml(*other.CombinationNodeContainerTemplates(), f.Root.CombinationNodeContainerTemplates()->XmlBytes());
    LoadXml(*other.CombinationTreeList(), f.Trees.XmlBytes());
    EXPECT_EQ(XmlWithoutIdsAndEditDates(other.CombinationTreeList()->XmlBytes()), XmlWithoutIdsAndEditDates(f.Trees.XmlBytes()));
    Tvyn7DataCombinationTree* copy = other.CombinationTreeList()->CombinationTreeObjectFromId(7);
    ASSERT_NE(copy, nullptr);
    // Accepting HC1 with X1 needs the template's node as well as the tree's own, so the template
    // link survived the reading.
    EXPECT_TRUE(copy->ItemChainIsValid(TStringList(QStringList{u"HC1"_s, u"X1"_s}), nullptr, false) == icrValid);

    // A tree read into a list where its GUID is taken gets a fresh one.
    Tvyn7DataCombinationTree* second = f.Trees.AddCombinationTree();
    // Ar's GUID is taken in this list, so the tree read from Ar's XML gets a fresh one while the
    // description is kept.
    LoadXml(*second, f.Ar->XmlBytes());
    EXPECT_NE(second->TreeGuid(), f.Ar->TreeGuid());
    EXPECT_EQ(second->InternalDescription(), u"Entspiegelung"_s);
    // Its own GUID stays its own.
    const QString own = f.Ar->TreeGuid();
    // A tree may take its own GUID again; it comes back as passed, here in lower case.
    EXPECT_EQ(f.Ar->TryAssignTreeGuid(own.toLower(), false), own.toLower());
    try {
        second->TryAssignTreeGuid(own, false);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"aTreeGuid wird schon verwendet"_s));
    }
    // With true, a taken GUID yields a new one instead of raising.
    EXPECT_NE(second->TryAssignTreeGuid(own, true), own);
}
