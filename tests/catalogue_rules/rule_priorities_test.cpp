// Rule references with priorities: where a reference belongs, the editing
// copy and its free-priority helpers, and the evaluation of an order's option
// sets against prioritised rules.
#include "catalogue_rules/order_options/rule_priorities.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "order_option_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using RulePrioTest = OrderOptionFixture;

// Builds an editing copy with one record per given priority, each with the same second value 1,
// and returns it by value.
TvynxDataOrderOptionRulePrioAllocationSimpleData DataWithPrios(Tvyn6Dataobject& aRoot, const QList<int>& aPrios)
{
    TvynxDataOrderOptionRulePrioAllocationSimpleData data(&aRoot);
    for (int prio : aPrios)
        data.Add(prio, 1);
    return data;
}

} // namespace

TEST(RulePriorities, FreePriorities)
{
    Tvyn6Dataobject root;
    struct Case {
        QList<int> InUse;
        int MinFree, MaxFree, IncFrom2, DecItemFrom5, IncItemFrom3;
    };
    // Reading the second case, priorities 2, 3 and 5: MinFree is 1, one below the lowest; MaxFree
    // is 6, one above the highest; upward from 2 the next free value is 4, since 3 is taken.
    const Case cases[] = {
        // No free value below 1: the smallest free one above.
        {{1, 2, 3}, 4, 4, 4, 4, 5},
        {{2, 3, 5}, 1, 6, 4, 1, 6},
        {{}, 1, 2, 3, 1, 5},
        {{5}, 4, 6, 3, 1, 6},
    };
    for (const Case& c : cases) {
        const auto data = DataWithPrios(root, c.InUse);
        EXPECT_EQ(data.PrioMinFreeValue(), c.MinFree);
        EXPECT_EQ(data.PrioMaxFreeValue(), c.MaxFree);
        EXPECT_EQ(data.PrioIncToFreeValue(2), c.IncFrom2);
        EXPECT_EQ(data.PrioDecItemToFreeValue(5), c.DecItemFrom5);
        EXPECT_EQ(data.PrioIncItemToFreeValue(3), c.IncItemFrom3);
    }
    const auto empty = DataWithPrios(root, {});
    // An empty copy reports 1 as both lowest and highest, priorities of 0 and below don't raise
    // the highest above 1, and a negative start for the upward search gives 1.
    EXPECT_EQ(empty.PrioMin(), 1);
    EXPECT_EQ(empty.PrioMax(), 1);
    EXPECT_EQ(DataWithPrios(root, {-3, 0}).PrioMax(), 1);
    EXPECT_EQ(empty.PrioIncToFreeValue(-7), 1);

    // Constructing a copy with a null root throws from Create, and GetPrio(0) on an empty copy
    // throws its range check.
    EXPECT_TRUE(ExceptionText([&] { TvynxDataOrderOptionRulePrioAllocationSimpleData none(nullptr); })
                    .contains(u"TvynxDataOrderOptionRulePrioAllocationSimpleData.Create"_s));
    EXPECT_TRUE(ExceptionText([&] { empty.GetPrio(0); })
                    .contains(u"TvynxDataOrderOptionRulePrioAllocationSimpleData.CheckArrayRange"_s));
}

TEST_F(RulePrioTest, ReferencesKnowWhereTheyBelong)
{
    struct Case {
        TvynxDataOrderOptionRulePrioList* List;
        TvynxDataOrderOptionRulePrioRecAllocationEnum Allocation;
        QString Text;
    };
    const Case cases[] = {
        {lens1->OrderOptionsTJ9()->RuleIds(), attLens, u"Glas (L1)"_s},
        {coating->OrderOptionsTJ9()->RuleIds(), attOption, u"Zuschlag (C1)"_s},
        {data()->GlobalRules(), attGlobalRule, u"Global Rule"_s},
    };
    // Each list's first reference reports the kind of owner it sits in, a lens, an option such as
    // a coating, or the global rules, and the text joins that kind with the owner's code in
    // brackets.
    for (const Case& c : cases) {
        TvynxDataOrderOptionRulePrioRecAllocationEnum allocation = attNone;
        QString code;
        ASSERT_TRUE(c.List->Items(0)->GetAllocationData(allocation, code));
        EXPECT_EQ(allocation, c.Allocation);
        EXPECT_EQ(c.List->Items(0)->AllocationDataAsString(), c.Text);
    }

    // A list that belongs to nothing has no allocation and gives no editing copy.
    TvynxDataOrderOptionRulePrioList loose(&root, nullptr);
    loose.AddOrderOptionRulePrio(1, 1);
    EXPECT_EQ(loose.Items(0)->AllocationDataAsString(), QString());
    TvynxDataOrderOptionRulePrioAllocationSimpleData copy(&root);
    EXPECT_TRUE(ExceptionText([&] { loose.FillSimpleData(copy); }).contains(u"GetAllocationData fehlerhaft"_s));

    // SameAs compares product codes without regard to case, and once both are global rules the
    // different codes no longer matter.
    TvynxDataOrderOptionRulePrioAllocationRec a{1, 2, attLens, u"l1"_s};
    TvynxDataOrderOptionRulePrioAllocationRec b{1, 2, attLens, u"L1"_s};
    EXPECT_TRUE(a.SameAs(b));
    b.ProductCode = u"L2"_s;
    EXPECT_FALSE(a.SameAs(b));
    a.Allocation = b.Allocation = attGlobalRule;
    EXPECT_TRUE(a.SameAs(b));
}

TEST_F(RulePrioTest, EditingCopyFillsAndWritesBack)
{
    TvynxDataOrderOptionRulePrioList* refs = lens1->OrderOptionsTJ9()->RuleIds();
    TvynxDataOrderOptionRulePrioAllocationSimpleData& copy = refs->RulePrioSimpleData();
    // The editing copy of L1's references holds two records with priorities 1 and 3 and resolves
    // product code, product name and rule name for each.
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetProductCode(1), u"L1"_s);
    EXPECT_EQ(copy.ProductName(1), u"Einstärken"_s);
    EXPECT_EQ(copy.GetRuleName(1), u"Inset immer"_s);
    EXPECT_EQ(copy.PriosAsArray(), (QList<int>{1, 3}));

    // Edit: drop priority 3, add one by rule name; writing back replaces the
    // references by the records in their order.
    copy.DeletePrio(3);
    // After deleting 3 the highest priority is 1, so PrioMaxFreeValue gives 2; the rule is found
    // by its name regardless of case, and writing back leaves priorities 1 and 2.
    copy.Add(copy.PrioMaxFreeValue(), u"inset IMMER"_s);
    refs->SetFromSimpleData(copy);
    EXPECT_EQ(refs->RuleNamesAsArray(), (QStringList{u"Einzel-PD"_s, u"Inset immer"_s}));
    EXPECT_EQ(refs->PriosAsArray(), (QList<int>{1, 2}));

    // Records without allocation keep their reference objects.
    TvynxDataOrderOptionRulePrio* kept = refs->Items(1);
    TvynxDataOrderOptionRulePrioAllocationSimpleData plain(&root);
    plain.Add(2, model.InsetImmer->Id());
    plain.Add(7, model.EinzelPd->Id());
    refs->SetFromSimpleData(plain);
    ASSERT_EQ(refs->Count(), 2);
    EXPECT_EQ(refs->Items(0), kept);
    EXPECT_EQ(refs->Items(1)->Prio(), 7);
}

TEST_F(RulePrioTest, AllocationOfARuleListsLensesCoatingsThenGlobalReferences)
{
    TvynxDataOrderOptionRulePrioAllocationSimpleData allocation(&root);
    allocation.Add(99, 99);
    // The 99/99 record is gone after filling, so FillRulePrioAllocation replaces the contents; the
    // three lines show Einzel-PD's reference from lens L1 at 1, coating C1 at 2 and the global
    // rules at 1.
    model.EinzelPd->FillRulePrioAllocation(allocation);
    ASSERT_EQ(allocation.Count(), 3);
    const QStringList texts{allocation.AllocationStr(0) + allocation.GetProductCode(0) + allocation.PrioStr(0),
                            allocation.AllocationStr(1) + allocation.GetProductCode(1) + allocation.PrioStr(1),
                            allocation.AllocationStr(2) + allocation.GetProductCode(2) + allocation.PrioStr(2)};
    EXPECT_EQ(texts, (QStringList{u"GlasL11"_s, u"ZuschlagC12"_s, u"Global Rule1"_s}));
    EXPECT_EQ(allocation.ProductName(1), u"Super-Entspiegelung"_s);
    // The global reference has no product, so its product name is empty.
    EXPECT_EQ(allocation.ProductName(2), QString());
}

// ---------------------------------------------------------------------------
// Evaluation of an order

namespace {

// Sets owned by one list; orders and rules refer to them by letter.
class OrderSets {
public:
    // Five sets with one option each; A2 holds the same content as A but is a separate object, so
    // the tests can tell equality by content from identity.
    explicit OrderSets(Tvyn6Dataobject& aRoot) : fList(&aRoot, nullptr)
    {
        fA = fList.AddOrderOptionSet(OptionRec(false, {ooftNormalPD}));
        fAMandatory = fList.AddOrderOptionSet(OptionRec(true, {ooftNormalPD}));
        fB = fList.AddOrderOptionSet(OptionRec(false, {ooftBoxBreite}));
        fC = fList.AddOrderOptionSet(OptionRec(true, {ooftInset}));
        fA2 = fList.AddOrderOptionSet(OptionRec(false, {ooftNormalPD}));  // same as A
    }
    // "a" A, "M" A mandatory, "b" B, "c" C, "2" a second A.
    TvynxDataOrderOptionSetSimpleList List(const QString& aLetters) const
    {
        TvynxDataOrderOptionSetSimpleList list;
        for (QChar letter : aLetters)
            list.Add(Set(letter));
        return list;
    }
    // Any letter other than the four listed maps to A2, the letter 2 included.
    TvynxDataOrderOptionSet* Set(QChar aLetter) const
    {
        switch (aLetter.toLatin1()) {
        case 'a':
            return fA;
        case 'M':
            return fAMandatory;
        case 'b':
            return fB;
        case 'c':
            return fC;
        default:
            return fA2;
        }
    }
    // Any set not among the first four is shown as 2, which is how a rule's replacement set
    // appears before the test swaps it for R.
    QString Letters(const TvynxDataOrderOptionSetSimpleList& aList) const
    {
        QString letters;
        for (const TvynxDataOrderOptionSet* set : aList)
            letters += set == fA ? u'a' : set == fAMandatory ? u'M' : set == fB ? u'b' : set == fC ? u'c' : u'2';
        return letters;
    }

private:
    TvynxDataOrderOptionSetList fList;
    TvynxDataOrderOptionSet* fA;
    TvynxDataOrderOptionSet* fAMandatory;
    TvynxDataOrderOptionSet* fB;
    TvynxDataOrderOptionSet* fC;
    TvynxDataOrderOptionSet* fA2;
};

// The rule's matching and replacement are cleared first so each case starts fresh, then filled
// from the data records of the named sets.
void FillRule(TvynxDataOrderOptionRule& aRule, const OrderSets& aSets, const QString& aMatching,
              const QString& aReplacement)
{
    aRule.Matching()->ClearData(false);
    aRule.Replacement()->ClearData(false);
    for (QChar letter : aMatching)
        aRule.Matching()->AddOrderOptionSet(aSets.Set(letter)->OrderOptionSetDataRec());
    for (QChar letter : aReplacement)
        aRule.Replacement()->AddOrderOptionSet(aSets.Set(letter)->OrderOptionSetDataRec());
}

} // namespace

TEST_F(RulePrioTest, RuleMatchingAndProcessing)
{
    OrderSets sets(root);
    // The first global reference points at EinzelPd, so refilling that rule changes what the
    // reference evaluates.
    TvynxDataOrderOptionRulePrio* reference = data()->GlobalRules()->Items(0);
    struct Case {
        QString Matching, Replacement, Order;
        bool Matches;
        QString Corrected;  // the order's sets with replacement sets of the rule (by letters)
    };
    // In the a/2a case A2 equals A by content, so only the first equal set, A2, is removed and A
    // stays; in the M case processing keeps every set and still appends the replacement, though
    // the rule did not match.
    const Case cases[] = {
        {u"a"_s, u"c"_s, u"ab"_s, true, u"bR"_s},
        // Containment ignores multiplicity; rewriting removes the one A.
        {u"aa"_s, u"c"_s, u"ab"_s, true, u"bR"_s},
        {u"a"_s, u"c"_s, u"2a"_s, true, u"aR"_s},
        // Mandatory and optional sets with the same options differ.
        {u"a"_s, u"c"_s, u"Mb"_s, false, u"MbR"_s},
        // An empty matching matches every order, also an empty one.
        {QString(), u"c"_s, QString(), true, u"R"_s},
        {u"ab"_s, QString(), u"ba"_s, true, QString()},
    };
    for (const Case& c : cases) {
        FillRule(*model.EinzelPd, sets, c.Matching, c.Replacement);
        const TvynxDataOrderOptionSetSimpleList order = sets.List(c.Order);
        EXPECT_EQ(reference->MatchOrderOptionSetList(order), c.Matches) << qPrintable(c.Matching + u"/"_s + c.Order);
        TvynxDataOrderOptionSetSimpleList corrected;
        // Processing returns true in every case that has a rule, matched or not.
        ASSERT_TRUE(reference->ProcessOrderOptionSetList(order, corrected));
        // The replacement sets are the rule's own objects, appended last.
        QString letters = sets.Letters(corrected);
        const TvynxDataOrderOptionSetList* replacement = model.EinzelPd->Replacement()->OrderOptionSetList();
        // Letters shows the replacement set as 2, so the last letter is swapped for R only when
        // the last set is the rule's first replacement set.
        if (replacement->Count() > 0 && corrected.Count() > 0
            && corrected.Items(corrected.Count() - 1) == replacement->Items(0))
            letters = letters.left(letters.size() - 1) + u'R';
        EXPECT_EQ(letters, c.Corrected) << qPrintable(c.Matching + u"/"_s + c.Order);
    }

    // Without a rule nothing matches and the corrected list stays.
    TvynxDataOrderOptionRulePrio* dangling = data()->GlobalRules()->AddOrderOptionRulePrio(1, 42);
    TvynxDataOrderOptionSetSimpleList corrected = sets.List(u"b"_s);
    EXPECT_FALSE(dangling->MatchOrderOptionSetList(sets.List(u"a"_s)));
    // With no rule behind the reference, processing returns false and corrected keeps its one set,
    // b.
    EXPECT_FALSE(dangling->ProcessOrderOptionSetList(sets.List(u"a"_s), corrected));
    EXPECT_EQ(sets.Letters(corrected), u"b"_s);
}

TEST_F(RulePrioTest, TheFirstMatchingRuleInPriorityOrderWins)
{
    OrderSets sets(root);
    FillRule(*model.EinzelPd, sets, u"ab"_s, u"c"_s);  // matches more sets
    FillRule(*model.InsetImmer, sets, u"a"_s, u"c"_s);
    TvynxDataOrderOptionRulePrioList* refs = lens1->OrderOptionsTJ9()->RuleIds();  // Einzel-PD 1, Inset 3
    refs->Items(0)->SetPrio(5);
    TvynxDataOrderOptionRulePrioSimpleList candidates;
    refs->FillOrderOptionRulePrioToSimpleList(candidates);
    candidates.SortByPrioInternalDescription();
    // With Einzel-PD moved to 5 and Inset immer at 3, the sorted list tries 3 first; Inset immer's
    // matching a fits the order ab, so it wins though Einzel-PD's matching covers both sets.
    EXPECT_EQ(candidates.GetMatchingOrderOptionRulePrio(sets.List(u"ab"_s)), refs->Items(1));
    // Order b holds no A, which both rules' matchings need.
    EXPECT_EQ(candidates.GetMatchingOrderOptionRulePrio(sets.List(u"b"_s)), nullptr);
    EXPECT_EQ(TvynxDataOrderOptionRulePrioSimpleList().GetMatchingOrderOptionRulePrio(sets.List(u"a"_s)), nullptr);

    // Equal priorities are ordered by the rules' descriptions.
    refs->Items(0)->SetPrio(3);
    // Adding appends a second copy of each reference, so candidates now holds four, sorted as
    // Einzel-PD, Einzel-PD, Inset immer, Inset immer at priority 3; RuleNamesToStrings still lists
    // each name once.
    refs->AddItemsToOrderOptionRulePrioSimpleList(candidates);
    candidates.SortByPrioInternalDescription();
    TStringList names;
    candidates.RuleNamesToStrings(names);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"Einzel-PD"_s, u"Inset immer"_s}));
    EXPECT_EQ(candidates.Items(0)->RuleInternalDescription(), u"Einzel-PD"_s);
    EXPECT_EQ(candidates.Items(2)->RuleInternalDescription(), u"Inset immer"_s);

    // Preselection: only rules whose matching sets use one of the options.
    TvynxOrderOptionsFeldTypSet used{ooftBoxBreite};
    // The preselecting fill replaces the list: BoxBreite is only in set B, which only Einzel-PD's
    // matching holds, and AZG is in no matching set.
    refs->FillOrderOptionRulePrioToSimpleList(candidates, used);
    ASSERT_EQ(candidates.Count(), 1);
    EXPECT_EQ(candidates.Items(0)->Rule(), model.EinzelPd);
    refs->FillOrderOptionRulePrioToSimpleList(candidates, TvynxOrderOptionsFeldTypSet{ooftAZG});
    EXPECT_EQ(candidates.Count(), 0);
}

TEST(OrderOptionSetLists, ComparingAndCleaningListsOfSets)
{
    Tvyn6Dataobject root;
    OrderSets sets(root);
    TvynxDataOrderOptionSetSimpleList list = sets.List(u"a2bMa"_s);
    // For the list a, 2, b, M, a: containment by content finds 2 and M, an empty list is always
    // contained, and C is not.
    EXPECT_TRUE(list.containsAllItems(sets.List(u"2M"_s)));
    EXPECT_TRUE(list.containsAllItems(TvynxDataOrderOptionSetSimpleList()));
    EXPECT_FALSE(list.containsAllItems(sets.List(u"c"_s)));
    // A comes first with content equal to A2, so A2 is found at index 0; NormalPD sits in every
    // set but B, giving indexes 0, 1, 3 and 4.
    EXPECT_EQ(list.IndexOfSameItem(*sets.Set(u'2')), 0);
    EXPECT_EQ(list.ItemNrFromOrderOption(ooftNormalPD, u","_s), u"0,1,3,4"_s);
    EXPECT_EQ(list.MandatoryOrderOptionsAsSet(), TvynxOrderOptionsFeldTypSet{ooftNormalPD});
    // aab2a lacks the mandatory set and fails, while 2abM2 equals the list set for set by content.
    EXPECT_TRUE(list.IsSame(sets.List(u"aab2a"_s).AsOrderOptionSetDataRecArray()) == false);
    EXPECT_TRUE(list.IsSame(sets.List(u"2abM2"_s).AsOrderOptionSetDataRecArray()));

    TvynxDataOrderOptionSetSimpleList copy;
    copy.Assign(list);
    // RemoveDoubleItems keeps the first of each content: a, b and M stay while 2 and the last a
    // go.
    copy.RemoveDoubleItems();
    EXPECT_EQ(sets.Letters(copy), u"abM"_s);
    copy.Assign(list);
    // Each entry of a, a, b removes one equal set: a, then 2 as the second A, then b, leaving M
    // and a.
    copy.RemoveSameItems(sets.List(u"aab"_s));
    EXPECT_EQ(sets.Letters(copy), u"Ma"_s);
    // Assign refuses the list itself as its source.
    EXPECT_TRUE(ExceptionText([&] { copy.Assign(copy); }).contains(u"self = aSource"_s));
}
