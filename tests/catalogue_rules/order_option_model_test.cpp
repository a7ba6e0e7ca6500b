// The TJ9 order-option model: option sets and their order, groups and rules
// with their ids, group references, the referential repair on delete and
// after loading, the XML forms and the TJ9 error lines.
#include "catalogue_rules/order_options/order_option_model.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "order_option_fixture.h"
#include "support/model_builder.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using ModelTest = OrderOptionFixture;

// Reads the group ids of an assignment's references in list order, using Items rather than the
// fixture's ObjectByIndex.
QList<int> GroupIds(const TvynxDataOrderOptionAssignment& aAssignment)
{
    QList<int> ids;
    for (int i = 0; i < aAssignment.GroupIds()->Count(); ++i)
        ids.append(aAssignment.GroupIds()->Items(i)->GroupId());
    return ids;
}

// Takes a rule-prio list directly, so it serves both a product's rules and the model's global
// rules.
QList<int> RuleIds(const TvynxDataOrderOptionRulePrioList& aList)
{
    QList<int> ids;
    for (int i = 0; i < aList.Count(); ++i)
        ids.append(aList.Items(i)->RuleId());
    return ids;
}

} // namespace

// The cases order records by the mandatory flag first and only then by their members. Member order
// inside a record does not matter. Each case is checked in both directions for antisymmetry and
// against operator==.
TEST(OrderOptionSets, RecordsCompareAndPrint)
{
    struct Case {
        TvynxDataOrderOptionSetDataRec A;
        TvynxDataOrderOptionSetDataRec B;
        int Expected;
    };
    const Case cases[] = {
        {OptionRec(false, {ooftAZG}), OptionRec(true, {ooftAZG}), -1},             // optional first
        {OptionRec(true, {}), OptionRec(false, {ooftNormalPD}), 1},                // flag before members
        {OptionRec(false, {ooftBoxHoehe}), OptionRec(false, {ooftNormalPD}), -1},  // lacks NormalPD (ordinal 3)
        {OptionRec(false, {}), OptionRec(false, {ooftNichtgefuellt}), -1},         // ordinal 0 counts
        {OptionRec(true, {ooftAZG, ooftInset}), OptionRec(true, {ooftInset, ooftAZG}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TvynxDataOrderOptionSetDataRec::compare(c.A, c.B), c.Expected);
        EXPECT_EQ(TvynxDataOrderOptionSetDataRec::compare(c.B, c.A), -c.Expected);
        EXPECT_EQ(c.A == c.B, c.Expected == 0);
    }
    // AsString lists the options in ordinal order, so NormalPD comes before BoxBreite even though
    // BoxBreite was given first. The prefix is "Mandatory - " or "Optional - ".
    EXPECT_EQ(OptionRec(true, {ooftBoxBreite, ooftNormalPD}).AsString(),
              u"Mandatory - "_s + TvynxOrderOptionsFeldTyp::NameFromTyp(ooftNormalPD) + u", "_s
                  + TvynxOrderOptionsFeldTyp::NameFromTyp(ooftBoxBreite));
    EXPECT_EQ(OptionRec(false, {}).AsString(), u"Optional - "_s);
}

TEST(OrderOptionSets, SingleOptionsBeyondTheLastFieldTypeAreIgnored)
{
    Tvyn6Dataobject root;
    TvynxDataOrderOptionSetList list(&root, nullptr);
    TvynxDataOrderOptionSet* set = list.AddOrderOptionSet();
    set->AddOrderOption(ooftFeld949);
    // 141, 143, 144 and 255 lie beyond the last field type, so adding them leaves the set
    // unchanged.
    for (int value : {141, 143, 144, 255})
        set->AddOrderOption(static_cast<TvynxOrderOptionsFeldTypEnum>(value));
    EXPECT_EQ(set->OrderOptionsAsArray(), TvynxOrderOptionsFeldTypArray{ooftFeld949});
    // Removing a value beyond the range does not throw and changes nothing.
    set->RemoveOrderOption(static_cast<TvynxOrderOptionsFeldTypEnum>(200));
    set->RemoveOrderOption(ooftFeld949);
    EXPECT_TRUE(set->OrderOptions().IsEmpty());
    // A new set is optional by default.
    EXPECT_EQ(set->IsMandatoryStr(), u"Optional"_s);
}

TEST(OrderOptionSets, ReadingTakesRm2CodesAndUnknownCodesAsNotFilled)
{
    Tvyn6Dataobject root;
    TvynxDataOrderOptionSetList list(&root, nullptr);
    // The lowercase tags "oos" are read like "OOS". The OO codes are RM2 codes: 20 reads as
    // NormalPD and 53 as Einschleifhoehe. Code 0 and the unknown 9999 both read as Nichtgefuellt.
    // IM 2 reads as mandatory, while 0 and -1 read as optional.
    LoadXml(list, "<OOSL><oos><IM>2</IM><OO>20</OO><OO>0</OO></oos>"
                  "<OOS><IM>0</IM><OO>9999</OO><OO>53</OO></OOS><OOS><IM>-1</IM></OOS></OOSL>");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Items(0)->IsSame(OptionRec(true, {ooftNormalPD, ooftNichtgefuellt})));
    EXPECT_TRUE(list.Items(1)->IsSame(OptionRec(false, {ooftNichtgefuellt, ooftEinschleifhoehe})));
    // A set without options is a valid set.
    EXPECT_TRUE(list.Items(2)->IsSame(OptionRec(false, {})));
    // A set read into a plain set list links to that list and to no group.
    EXPECT_EQ(list.Items(2)->ParentOrderOptionSetList(), &list);
    EXPECT_EQ(list.Items(2)->ParentOrderOptionGroupCustom(), nullptr);
}

TEST_F(ModelTest, XmlRoundTripsToTheSameText)
{
    // The model root and a product's assignment, read into new objects.
    const QByteArray model = data()->XmlBytes();
    TvynxDataOrderOptionData copy(&root, nullptr, false);
    LoadXml(copy, model);
    // Ids are stripped before comparing, and the "&" in a group description is written escaped.
    EXPECT_EQ(XmlWithoutIds(copy.XmlBytes()), XmlWithoutIds(model));
    EXPECT_TRUE(model.contains("<INDES>Gravur &amp; Text</INDES>"));

    const QByteArray assignment = lens1->OrderOptionsTJ9()->XmlBytes();
    // An assignment writes its group references (GIDL) before its rule priorities (RPL).
    EXPECT_TRUE(assignment.indexOf("<GIDL>") < assignment.indexOf("<RPL>"));
    TvynxDataOrderOptionAssignment otherAssignment(&root, nullptr, false);
    LoadXml(otherAssignment, assignment);
    EXPECT_EQ(XmlWithoutIds(otherAssignment.XmlBytes()), XmlWithoutIds(assignment));
    // The fixture's groups have the ids Zentrierung 1, Fassung 2 and Gravur 3, so L1's references
    // read back as 1 and 2.
    EXPECT_EQ(GroupIds(otherAssignment), (QList<int>{1, 2}));

    // A group without description leaves "INDES" out; the abstract holder
    // has no element.
    TvynxDataOrderOptionGroup* unnamed = data()->Groups()->AddOrderOptionGroup();
    EXPECT_FALSE(unnamed->XmlBytes().contains("INDES"));
    // The new group takes the next id after the three existing ones.
    EXPECT_EQ(unnamed->Id(), 4);
    const TvynxDataOrderOptionGroupCustom* custom = unnamed;
    // Calling the abstract holder's own xmlTagName throws with a message saying it must be
    // overridden.
    EXPECT_EQ(ExceptionText([&] { custom->TvynxDataOrderOptionGroupCustom::xmlTagName(); }).contains(
                  u"Funktion muss ohne inherited überschrieben werden"_s),
              true);
}

TEST(OrderOptionIds, DuplicateAndInvalidIdsAreRenumberedInGroupAndRuleLists)
{
    Tvyn6Dataobject root;
    TvynxDataOrderOptionGroupList* groups = root.OrderOptionData()->Groups();
    TvynxDataOrderOptionRuleList* rules = root.OrderOptionData()->Rules();
    // Each list is read with two items holding id 3 and one item without an ID element.
    LoadXml(*groups, "<OOGS><OOG><ID>3</ID></OOG><OOG><ID>3</ID></OOG><OOG></OOG></OOGS>");
    LoadXml(*rules, "<OORS><OORU><ID>3</ID></OORU><OORU><ID>3</ID></OORU><OORU></OORU></OORS>");
    // The id 0 becomes 4 first, then the second 3 becomes 5.
    groups->CheckIds();
    rules->CheckIds();
    // The result is 3, 5, 4: the first 3 stays, the missing id takes 4, and the duplicate 3 takes
    // 5.
    for (const QList<int>& ids : {QList<int>{groups->Items(0)->Id(), groups->Items(1)->Id(), groups->Items(2)->Id()},
                                  QList<int>{rules->Items(0)->Id(), rules->Items(1)->Id(), rules->Items(2)->Id()}})
        EXPECT_EQ(ids, (QList<int>{3, 5, 4}));

    // An id of 0 read inside a list becomes the next free one at once; an
    // item outside a list cannot make one.
    LoadXml(*groups, "<OOGS><OOG><ID>7</ID></OOG><OOG><ID>0</ID></OOG></OOGS>");
    // Read inside a list, id 0 becomes 7 + 1 = 8 at once, with no CheckIds call needed.
    EXPECT_EQ(groups->Items(1)->Id(), 8);
    TvynxDataOrderOptionGroup loose(&root, nullptr, false);
    // Without a parent list, a group cannot create an id and a rule cannot check its id, and both
    // exceptions name the missing piece.
    EXPECT_TRUE(ExceptionText([&] { loose.SetId(0); }).contains(u"TvynxDataOrderOptionGroup.CreateNewId"_s));
    TvynxDataOrderOptionRule looseRule(&root, nullptr, false);
    EXPECT_TRUE(ExceptionText([&] { looseRule.CheckId(); }).contains(u"ParentOrderOptionRules"_s));
}

TEST_F(ModelTest, DeletingAGroupOrRuleRemovesEveryReferenceToIt)
{
    // Einzel-PD has id 1. Removing it clears every reference to 1 in lenses, the coating and the
    // global rules, and leaves the references to Inset immer (2).
    data()->Rules()->Remove(model.EinzelPd);
    EXPECT_EQ(RuleIds(*lens1->OrderOptionsTJ9()->RuleIds()), (QList<int>{2}));
    EXPECT_EQ(RuleIds(*coating->OrderOptionsTJ9()->RuleIds()), QList<int>());
    EXPECT_EQ(RuleIds(*data()->GlobalRules()), (QList<int>{2}));
    EXPECT_EQ(RuleIds(*lens2->OrderOptionsTJ9()->RuleIds()), (QList<int>{2}));

    // Deleting by index repairs the references just as Remove does.
    data()->Groups()->Delete(data()->Groups()->IndexOf(model.Fassung));
    EXPECT_EQ(GroupIds(*lens1->OrderOptionsTJ9()), (QList<int>{1}));
    EXPECT_EQ(GroupIds(*coating->OrderOptionsTJ9()), QList<int>());
    // The coating now has neither groups nor rules, so it holds no data. L2 still has Gravur.
    EXPECT_FALSE(coating->OrderOptionsTJ9()->ContainsData());
    EXPECT_TRUE(lens2->OrderOptionsTJ9()->ContainsData());
}

TEST_F(ModelTest, AfterLoadHooksRemoveDanglingReferencesAndRenumberRuleIds)
{
    // References to a group and a rule that do not exist, and a second rule
    // with the id of the first.
    lens2->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId()->SetGroupId(42);
    // Rule 77 does not exist, either as a coating reference or as a global rule.
    coating->OrderOptionsTJ9()->RuleIds()->AddOrderOptionRulePrio(5, 77);
    data()->GlobalRules()->AddOrderOptionRulePrio(9, 77);
    // Both rules now share id 1, so references to 2 name no rule.
    model.InsetImmer->SetId(model.EinzelPd->Id());
    // The dangling references are removed before the ids are renumbered. That is why L2's
    // reference to the old id 2 is dropped rather than pointing at Inset immer's new id 2.
    root.Services().OrderOptions->RemoveUnvalidIdAssignments();
    root.Services().OrderOptions->CheckIdsGroups();
    EXPECT_EQ(GroupIds(*lens2->OrderOptionsTJ9()), (QList<int>{3}));
    EXPECT_EQ(RuleIds(*coating->OrderOptionsTJ9()->RuleIds()), (QList<int>{1}));
    // References to the second rule's old id 2 named no rule any more.
    EXPECT_EQ(RuleIds(*lens2->OrderOptionsTJ9()->RuleIds()), QList<int>());
    EXPECT_EQ(RuleIds(*data()->GlobalRules()), (QList<int>{1}));
    // CheckIdsGroups also renumbers the rules: the second rule with id 1 gets 2.
    EXPECT_EQ(model.InsetImmer->Id(), 2);
    // The remaining global reference resolves to the rule that kept id 1.
    EXPECT_EQ(data()->GlobalRules()->Items(0)->Rule(), model.EinzelPd);

    // The same through a whole load: the root reads into a fresh model and
    // runs the hooks.
    Tvyn6Dataobject source;
    ModelBuilder(source).FillEveryList();
    // This global reference names the missing rule 99, and the second rule takes the first rule's
    // id.
    source.OrderOptionData()->GlobalRules()->AddOrderOptionRulePrio(4, 99);
    source.OrderOptionData()->Rules()->Items(1)->SetId(1);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    source.SaveToXmlStream(buffer);
    buffer.seek(0);
    Tvyn6Dataobject target;
    target.LoadFromXMLStream(buffer);
    // After the load, the global reference to 99 is gone, the duplicate rule id has become 2, and
    // all three groups have arrived.
    EXPECT_EQ(RuleIds(*target.OrderOptionData()->GlobalRules()), (QList<int>{1}));
    EXPECT_EQ(target.OrderOptionData()->Rules()->Items(1)->Id(), 2);
    EXPECT_EQ(target.OrderOptionData()->Groups()->Count(), 3);
}

TEST_F(ModelTest, GroupReferencesAreAddedByIdOrNameOnce)
{
    TvynxDataOrderOptionGroupIdList* refs = lens2->OrderOptionsTJ9()->GroupIds();
    const QString routine = u"TvynxDataOrderOptionGroupIdList.AddOrderOptionGroupId"_s;
    struct Case {
        std::function<void()> Call;
        QString Text;
    };
    // Adding by id rejects an id already present (Gravur, 3) and an id no group has (8). Adding by
    // name compares without regard to case. Each message names the routine and the offending
    // value.
    const Case cases[] = {
        {[&] { refs->AddOrderOptionGroupId(3); }, u"aGroupId bereits in IdList vorhanden: 3"_s},
        {[&] { refs->AddOrderOptionGroupId(8); }, u"aGroupId nicht in OrderOptionData vorhanden: 8"_s},
        {[&] { refs->AddOrderOptionGroupName(u"gravur & TEXT"_s); },
         u"aGroupName bereits in IdList vorhanden: gravur & TEXT"_s},
        {[&] { refs->AddOrderOptionGroupName(u"Keine"_s); }, u"aGroupName nicht in OrderOptionData vorhanden: Keine"_s},
    };
    for (const Case& c : cases) {
        const QString text = ExceptionText(c.Call);
        EXPECT_TRUE(text.contains(routine) && text.contains(c.Text)) << qPrintable(text);
    }
    // The failed adds leave only the Gravur reference.
    EXPECT_EQ(refs->Count(), 1);

    // Writing the names keeps present ones, drops the others, adds the new
    // ones in their order.
    refs->SetGroupNamesAsArray({u"FASSUNG"_s, u"Gravur & Text"_s, u"zentrierung"_s});
    // Gravur stays first, and Fassung and Zentrierung are added in the given order. The groups'
    // own spelling is used, not the spelling passed in.
    EXPECT_EQ(refs->GroupNamesAsArray(), (QStringList{u"Gravur & Text"_s, u"Fassung"_s, u"Zentrierung"_s}));
    refs->SetGroupNamesAsArray({u"Fassung"_s});
    // Only Fassung (id 2) remains, because Gravur was not in the new names.
    EXPECT_EQ(GroupIds(*lens2->OrderOptionsTJ9()), (QList<int>{2}));
    EXPECT_TRUE(ExceptionText([&] { refs->SetGroupNamesAsArray({u"Gravur & Text"_s, u"gravur & text"_s}); })
                    .contains(u"aGroupName bereits in IdList vorhanden: "_s));
    // The throw on the second, duplicate name leaves the work done before it: Fassung is dropped
    // and the first name is added.
    EXPECT_EQ(refs->GroupNamesAsArray(), QStringList{u"Gravur & Text"_s});

    // A reference to a missing group has no name and no options.
    TvynxDataOrderOptionGroupId* dangling = refs->AddOrderOptionGroupId();
    dangling->SetGroupId(42);
    // A reference to a missing group has an empty name, and asking it for options throws.
    EXPECT_EQ(dangling->GroupName(), QString());
    EXPECT_TRUE(ExceptionText([&] { dangling->UsedOrderOptionsAsSet(); }).contains(u"lGroup = NIL"_s));
    // The list's option set skips the dangling reference, so it equals Gravur's options alone.
    EXPECT_EQ(refs->UsedOrderOptionsAsSet(), model.Gravur->UsedOrderOptionsAsSet());
    dangling->SetGroupName(u"zentrierung"_s);
    // Setting a name, matched without regard to case, points the dangling reference at that group.
    EXPECT_EQ(dangling->Group(), model.Zentrierung);
}

TEST_F(ModelTest, GroupsFoundAndMadeByContentAndByName)
{
    TvynxDataOrderOptionGroupList* groups = data()->Groups();
    const TvynxDataOrderOptionSetDataRec zentrierung = OptionRec(true, {ooftNormalPD, ooftEinschleifhoehe});
    // A record whose content equals Zentrierung's single set returns that group and adds nothing,
    // so the count stays 3.
    EXPECT_EQ(groups->AddGroupByOrderOptionSetDataRec(zentrierung), model.Zentrierung);
    EXPECT_EQ(groups->Count(), 3);
    // Fassung holds two sets: one of them alone is no match.
    const TvynxDataOrderOptionSetDataRec azg = OptionRec(true, {ooftAZG});
    EXPECT_EQ(groups->OrderOptionGroupObjectByOrderOptionSetDataRec(azg), nullptr);
    EXPECT_EQ(groups->OrderOptionGroupObjectByOrderOptionSetDataRecArray(
                  {OptionRec(false, {ooftBoxBreite, ooftBoxHoehe}), azg}),
              model.Fassung);
    // No group matches, so a new one is made with id 4, and the record's AsString becomes its
    // description.
    TvynxDataOrderOptionGroup* made = groups->AddGroupByOrderOptionSetDataRec(azg);
    EXPECT_EQ(made->InternalDescription(), azg.AsString());
    EXPECT_EQ(made->Id(), 4);

    groups->AddOrderOptionGroup(u"Glas"_s);
    groups->AddOrderOptionGroup(u"glas (kopie 1)"_s);
    // "glas (kopie 1)" counts as taken even though its case differs, so the next free name is
    // "(Kopie 2)". A name that is free is returned unchanged.
    EXPECT_EQ(groups->NextFreeInternalDescription(u"Glas"_s), u"Glas (Kopie 2)"_s);
    EXPECT_EQ(groups->NextFreeInternalDescription(u"Neu"_s), u"Neu"_s);
    EXPECT_EQ(groups->IdFromInternalDescriptions(u"FASSUNG"_s), 2);
    // A missing description gives 0 for groups but -1 for rules.
    EXPECT_EQ(groups->IdFromInternalDescriptions(u"fehlt"_s), 0);
    EXPECT_EQ(data()->Rules()->IdFromInternalDescription(u"fehlt"_s), -1);
    EXPECT_EQ(data()->Rules()->InternalDescriptionFromId(2), u"Inset immer"_s);

    EXPECT_TRUE(data()->OrderOptionGroupCustomExists(model.Gravur));
    // The model finds a rule's replacement group. The group list alone does not contain a rule's
    // matching part.
    EXPECT_TRUE(data()->OrderOptionGroupCustomExists(model.InsetImmer->Replacement()));
    EXPECT_FALSE(groups->OrderOptionGroupCustomExists(model.InsetImmer->Matching()));
}

TEST_F(ModelTest, UsageOfGroupsAndRules)
{
    QList<OrderOptionProductView*> products;
    // Each fill replaces the list's contents, so the second call returns only the coating.
    model.Fassung->FillUsedLensesToList(products);
    EXPECT_EQ(products, QList<OrderOptionProductView*>{lens1.get()});
    model.Fassung->FillUsedOptionsToList(products);
    EXPECT_EQ(products, QList<OrderOptionProductView*>{coating.get()});
    // Inset immer is used by both lenses and by no coating. Einzel-PD appears once among the
    // global rules.
    EXPECT_EQ(model.InsetImmer->UsedLensesCount(), 2);
    EXPECT_EQ(model.InsetImmer->UsedOptionsCount(), 0);
    EXPECT_EQ(model.EinzelPd->UsedGlobalRulesCount(), 1);

    // A product's options are those of its groups; rules do not count.
    const TvynxOrderOptionsFeldTypSet expected =
        model.Zentrierung->UsedOrderOptionsAsSet() | model.Fassung->UsedOrderOptionsAsSet();
    EXPECT_EQ(lens1->OrderOptionsTJ9()->UsedOrderOptionsAsSet(), expected);
    EXPECT_FALSE(expected.Contains(ooftEinzelPD));

    TvynxDataOrderOptionGroupSimpleList groups;
    data()->Groups()->FillSimpleList(groups);
    TStringList names;
    names.Add(u"alt"_s);
    groups.GroupNamesToStrings(names);
    // The stale "alt" entry is gone, and the names come back sorted by name, not in id order.
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"Fassung"_s, u"Gravur & Text"_s, u"Zentrierung"_s}));
    TvynxDataOrderOptionGroupIdSimpleList refs;
    lens1->OrderOptionsTJ9()->GroupIds()->FillOrderOptionGroupIdSimpleList(refs);
    EXPECT_EQ(refs.Count(), 2);
    EXPECT_EQ(refs.UsedOrderOptionsAsSet(), expected);
}

TEST_F(ModelTest, Tj9ErrorLinesNameEmptyGroupsAndOptionsOutsideTj9)
{
    data()->Groups()->AddOrderOptionGroup(u"Leer"_s);
    TStringList lines;
    root.Services().OrderOptions->FillTj9FehlerinfoToStrings(lines);
    // "Gravur & Text" holds Gravurposition, which TJ9 does not use, and "Leer" holds no sets.
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0], u"Die OrderOptionGroup \"Gravur & Text\" enthält die OrderOptions \""_s
                            + TvynxOrderOptionsFeldTyp::NameFromTyp(ooftGravurposition)
                            + u"\", die nicht für TJ9 vorgesehen sind."_s);
    // Unlike the first line, this message does not put the group name in quotes.
    EXPECT_EQ(lines[1], u"Die OrderOptionGroup Leer enthält keine OrderOptionSets"_s);

    // A reference to a group without name.
    TvynxDataOrderOptionGroup* unnamed = data()->Groups()->AddOrderOptionGroup();
    lens2->OrderOptionsTJ9()->GroupIds()->AddOrderOptionGroupId(unnamed->Id());
    // A reference to a group without a description gives this error line, and naming the group
    // clears it.
    EXPECT_EQ(lens2->OrderOptionsTJ9()->ErrorInfoAsStringArray(),
              QStringList{u"Mindestens eine OrderOptionGroupname enthält keinen Text"_s});
    unnamed->SetInternalDescription(u"Benannt"_s);
    EXPECT_FALSE(lens2->OrderOptionsTJ9()->HasErrorInfo());
}
