// The RM2 combination rules: matching of tested coatings and colours, finding,
// adding and deleting rules, renames and copies, the sort order, address
// validity, the XML form and the rule checks.
#include "catalogue_rules/rm2/combination_rules.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/lens.h"
#include "model/coatings/coating.h"
#include "model/coatings/coating_list.h"
#include "model/coatings/tint_colours.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives each test its own root data object. Build and Rules are declared after Root, and C++
// constructs members in declaration order, so both are bound to a Root that already exists; moving
// Root below them would bind the builder and the list reference to an unconstructed object.
struct Fixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    Tvyn6DataKombinationsListe& Rules = *Root.KombinationsListe();
};

// Flattens each rule, in list order, into "lens|deliverability|slot1|slot2|slot3|colour" so a
// whole list, order included, is compared in one equality. Deliverability shows as its number: the
// expected keys below show koNichtLieferbar as 0 and koLieferbar as 1. A null slot joins as empty
// text, so null and empty slots look alike here.
QStringList Keys(const Tvyn6DataKombinationsListe& aRules)
{
    QStringList result;
    for (int i = 0; i < aRules.Count(); ++i) {
        const Tvyn6DataRm2Kombination* rule = aRules.Items(i);
        result.append(QStringList{rule->GlasEDVCode(), QString::number(rule->Lieferbarkeit()), rule->Besch1EDVCode(),
                                  rule->Besch2EDVCode(), rule->Besch3EDVCode(), rule->FarbeEdvCode()}
                          .join(u'|'));
    }
    return result;
}

} // namespace

TEST(CombinationRules, MatchOkTakesSlotsAndWildcardsByPosition)
{
    Fixture f;
    // Slots must hold exactly three entries, one per coating slot, because the loop below reads
    // indices 0 to 2.
    struct Case {
        QStringList Slots;  // three coating slots
        QString Colour;
        QStringList Tested;
        QString TestedColour;
        bool Expected;
    };
    const QString all = u"******"_s;
    // Worked cases: "AR****" against "AR1234" matches because '*' takes any character and letters
    // fold. "AB" against "ABC" fails because "AB" padded to "AB    " meets "C" at the third
    // position. "ABCDEF" against "ABCDEFX" matches because the seventh character lies past the six
    // compared positions.
    const std::vector<Case> cases = {
        // One coating slot with four wildcard positions, two empty slots.
        {{u"AR****"_s, {}, {}}, u"***"_s, {u"AR1234"_s}, u"R01"_s, true},
        {{u"AR****"_s, {}, {}}, u"***"_s, {u"ar1234"_s}, QString(), true},
        {{u"AR****"_s, {}, {}}, u"***"_s, {u"AX1234"_s}, QString(), false},
        {{u"AR****"_s, {}, {}}, u"***"_s, {u"AR1234"_s, u"HC0001"_s}, QString(), false},
        // The same code twice counts once.
        {{u"AR****"_s, {}, {}}, u"***"_s, {u"AR1234"_s, u"ar1234"_s}, QString(), true},
        // Only six positions count; a shorter code is padded with blanks.
        {{u"AB"_s, {}, {}}, u"***"_s, {u"AB"_s}, QString(), true},
        {{u"AB*"_s, {}, {}}, u"***"_s, {u"AB"_s}, QString(), true},
        {{u"AB"_s, {}, {}}, u"***"_s, {u"ABC"_s}, QString(), false},
        {{u"ABCDEF"_s, {}, {}}, u"***"_s, {u"ABCDEFX"_s}, QString(), true},
        // All three slots wildcards: any non-empty set, never the empty one.
        {{all, all, all}, u"***"_s, {u"X1"_s}, QString(), true},
        {{all, all, all}, u"***"_s, {u"X1"_s, u"X2"_s, u"X3"_s, u"X4"_s}, QString(), true},
        {{all, all, all}, u"***"_s, {}, QString(), false},
        // An empty first slot is not one of the trailing empty ones.
        {{QString(), u"AR1234"_s, QString()}, u"***"_s, {u"AR1234"_s}, QString(), false},
        // Three empty slots take no coating.
        {{{}, {}, {}}, u"***"_s, {}, QString(), true},
        {{{}, {}, {}}, u"***"_s, {u"A1"_s}, QString(), false},
        // One tested code may satisfy two slots.
        {{u"A*"_s, u"*1"_s, QString()}, u"***"_s, {u"A1"_s}, QString(), true},
        {{u"A*"_s, u"B*"_s, QString()}, u"***"_s, {u"A1"_s, u"B1"_s}, QString(), true},
        {{u"A*"_s, u"B*"_s, QString()}, u"***"_s, {u"A1"_s, u"B1"_s, u"C1"_s}, QString(), false},
        // Colours: a colour code, the empty colour, wildcards.
        {{u"A1"_s, {}, {}}, u"R01"_s, {u"A1"_s}, u"r01"_s, true},
        {{u"A1"_s, {}, {}}, u"R01"_s, {u"A1"_s}, QString(), false},
        {{u"A1"_s, {}, {}}, QString(), {u"A1"_s}, QString(), true},
        {{u"A1"_s, {}, {}}, QString(), {u"A1"_s}, u"R01"_s, false},
        {{u"A1"_s, {}, {}}, u"R**"_s, {u"A1"_s}, u"R02"_s, true},
    };
    // One rule serves every case. Each iteration rewrites all three slots and the colour, so no
    // case depends on the one before it; the lens code stays at its default and is never passed to
    // MatchOK.
    Tvyn6DataRm2Kombination* rule = f.Rules.AddKombination();
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            rule->SetBeschEdvCode(i + 1, c.Slots[i]);
        rule->SetFarbeEdvCode(c.Colour);
        // On failure the message shows the rule's slots and colour and the tested codes and
        // colour, which is enough to find the row in the table.
        EXPECT_EQ(rule->MatchOK(c.Tested, c.TestedColour), c.Expected)
            << qPrintable(c.Slots.join(u'|') + u" / "_s + c.Colour + u" with "_s + c.Tested.join(u',') + u" / "_s
                          + c.TestedColour);
    }
}

TEST(CombinationRules, DefaultsSlotsAndNames)
{
    Fixture f;
    Tvyn6DataRm2Kombination* rule = f.Rules.AddKombination();
    // A new rule starts as not deliverable, with six-character wildcards for the lens and each
    // slot and "***" for the colour. Creating it already marks the root as changed.
    EXPECT_EQ(rule->AsRm2KombinationRec(),
              Tvyn6DataRm2KombinationRec::Create(koNichtLieferbar, u"******"_s, u"******"_s, u"******"_s, u"******"_s,
                                                 u"***"_s));
    EXPECT_TRUE(rule->GlasIsWildCard());
    EXPECT_TRUE(rule->FarbeIsWildCard());
    EXPECT_TRUE(f.Root.DataChanged());
    // Slots are numbered 1 to 3; indices 0 and 4 throw instead of being clamped.
    EXPECT_THROW(rule->GetBeschEdvCode(0), EkvArgumentOutOfRangeException);
    EXPECT_THROW(rule->SetBeschEdvCode(4, u"X"_s), EkvArgumentOutOfRangeException);

    rule->SetAsRm2KombinationRec(
        Tvyn6DataRm2KombinationRec::Create(koLieferbar, u"L1"_s, u"A*"_s, u"B*"_s, u"C1"_s, u"R01"_s));
    // With slots A*, B* and C1, the first slot free of any '*' is C1, and the first that is not
    // the full "******" wildcard is A*. Two slots hold a '*' and none is a full wildcard.
    EXPECT_EQ(rule->FirstBeschEdvOhneWildcard(), u"C1"_s);
    EXPECT_EQ(rule->FirstBeschEdvOhneFullWildcard(), u"A*"_s);
    EXPECT_EQ(rule->BeschWildCardMenge(), 2);
    EXPECT_EQ(rule->BeschFullWildCardMenge(), 0);
    // The sort key is the lens padded to six ("L1    "), the deliverability digit (1 here), each
    // coating padded to six, then the colour.
    EXPECT_EQ(rule->SortString(), u"L1    1A*    B*    C1    R01"_s);

    // Codes without "*" sorted, then the colour; trailing TABs dropped.
    rule->SetData(u"L1"_s, koLieferbar, u"B"_s, u"A"_s, u"******"_s, u"***"_s, QString());
    // Full wildcards ("******" and "***") are left out and the remaining codes are sorted, so B, A
    // yields "A\tB".
    EXPECT_EQ(rule->BeschEdvCodeToTabString(), u"A\tB"_s);
    rule->SetFarbeEdvCode(u"R"_s);
    // With colour R the text keeps an empty field for the third coating slot before the colour: A,
    // B, empty, R.
    EXPECT_EQ(rule->BeschEdvCodeToTabString(), u"A\tB\t\tR"_s);
    rule->SetData(u"L1"_s, koLieferbar, QString(), u"Z"_s, QString(), QString(), QString());
    // Two of the three coating slots are empty and only Z is given, so the tab text is just "Z".
    EXPECT_EQ(rule->LeerEdvCount(), 2);
    EXPECT_EQ(rule->BeschEdvCodeToTabString(), u"Z"_s);

    // Name lookups: a full wildcard gives the "all" label for its kind, and an empty slot gives
    // the "no coating" label. A partial wildcard, with the flag set, gives the wildcard label
    // followed by the code in brackets.
    rule->SetData(u"******"_s, koLieferbar, u"******"_s, QString(), u"AR*"_s, u"***"_s, QString());
    EXPECT_EQ(rule->GlasName(true), vyn6KombiBezeichnungAlleGlaeser());
    EXPECT_EQ(rule->Besch1Name(false), vyn6KombiBezeichnungAlleBeschichtungen());
    EXPECT_EQ(rule->Besch2Name(false), vyn6KombiBezeichnungKeineBeschichtung());
    EXPECT_EQ(rule->Besch3Name(true), vyn6KombiBezeichnungWildcard() + u" (AR*)"_s);
    EXPECT_EQ(rule->FarbeName(false), vyn6KombiBezeichnungAlleFarben());
    f.Build.AddLens(u"L1"_s, u"Einstärken"_s);
    // The lens is found despite the lower-case "l1".
    rule->SetGlasEDVCode(u"l1"_s);
    EXPECT_EQ(rule->GlasName(true), u"Einstärken"_s);
    // For the unknown L9 the flag decides the result: false gives empty text, true gives the
    // wildcard label with the code.
    rule->SetGlasEDVCode(u"L9"_s);
    EXPECT_EQ(rule->GlasName(false), QString());
    EXPECT_EQ(rule->GlasName(true), vyn6KombiBezeichnungWildcard() + u" (L9)"_s);
}

TEST(CombinationRules, RulesHoldEachCodeTextOnce)
{
    // Rules of one list share the text of an equal code (compared exactly);
    // an empty slot stays as it was given.
    Fixture f;
    Tvyn6DataRm2Kombination* a = f.Rules.SetKombi(u"L1"_s, u"AR1"_s, QString(), QString(), u"R01"_s, koLieferbar);
    // Texts made at run time, so that only the sharing can make them one.
    const auto made = [](const char* aText) { return QString::fromLatin1(aText); };
    // The u""_s passed for slot 2 is stored as empty but not null, unlike a's null slot 2; the
    // checks below tell the two apart.
    Tvyn6DataRm2Kombination* b = f.Rules.SetKombi(u"L2"_s, made("AR1"), u""_s, QString(), QString(), koLieferbar);
    b->SetGlasEDVCode(made("L1"));
    // The colour "l1" differs only in case from the stored lens code "L1". Because sharing
    // compares exactly, the colour stays "l1".
    b->SetFarbeEdvCode(u"l1"_s);
    EXPECT_EQ(b->GlasEDVCode().constData(), a->GlasEDVCode().constData());
    EXPECT_EQ(b->GetBeschEdvCode(1).constData(), a->GetBeschEdvCode(1).constData());
    EXPECT_EQ(b->FarbeEdvCode(), u"l1"_s);
    EXPECT_TRUE(a->GetBeschEdvCode(2).isNull());
    EXPECT_FALSE(b->GetBeschEdvCode(2).isNull());
    EXPECT_TRUE(b->GetBeschEdvCode(2).isEmpty());
}

TEST(CombinationRules, GetKombiFindsSlotsInAnyOrderAndSetKombiAndAdresseMergesAddresses)
{
    Fixture f;
    // Two addresses with the same code, one without a subcode and one with subcode N1; de and at
    // are the keys these tests use for them.
    f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
    f.Build.AddAddress(u"ES"_s, u"N1"_s, u"AT"_s, u"Essilo"_s, u"Wien"_s);
    const QString de = u"ES    DE"_s;
    const QString at = u"ES N1 AT"_s;
    Tvyn6DataRm2Kombination* rule = f.Build.AddRule(u"L1"_s, u"B"_s, u"A"_s, QString(), u"R"_s, koLieferbar);
    // The rule was added with slots B, A, empty and colour R. The lookup gives them as empty, a, b
    // and in lower case and still finds the rule, so slot order and A-Z case do not matter.
    EXPECT_EQ(f.Rules.GetKombi(u"l1"_s, QString(), u"a"_s, u"b"_s, u"r"_s), rule);
    // The coatings are the same but no colour is given, so no rule is found: the colour must match
    // too.
    EXPECT_EQ(f.Rules.GetKombi(u"L1"_s, u"A"_s, u"B"_s, QString(), QString()), nullptr);
    // GetKombi compares codes literally, so "A*" does not find the rule holding "A".
    EXPECT_EQ(f.Rules.GetKombi(u"L1"_s, u"A*"_s, u"B"_s, QString(), u"R"_s), nullptr);  // no wildcards
    // Codes fold A-Z only: another letter must match exactly.
    Tvyn6DataRm2Kombination* umlaut = f.Build.AddRule(u"LÄ"_s, u"BÄ"_s, QString(), QString(), QString(), koLieferbar);
    EXPECT_EQ(f.Rules.GetKombi(u"lÄ"_s, u"bÄ"_s, QString(), QString(), QString()), umlaut);
    EXPECT_EQ(f.Rules.GetKombi(u"Lä"_s, u"BÄ"_s, QString(), QString(), QString()), nullptr);
    // Removed so the counts below start from the single first rule; the two SetKombi calls then
    // make 3.
    f.Rules.DelKombi(umlaut);

    // SetKombi always appends; SetKombiAndAdresse finds the rule again.
    f.Rules.SetKombi(u"L2"_s, u"X"_s, QString(), QString(), QString(), koLieferbar);
    f.Rules.SetKombi(u"L2"_s, u"X"_s, QString(), QString(), QString(), koLieferbar);
    EXPECT_EQ(f.Rules.Count(), 3);
    Tvyn6DataRm2Kombination* merged =
        f.Rules.SetKombiAndAdresse(u"L3"_s, u"X"_s, QString(), QString(), QString(), koNurLieferbar, de);
    // The rule created by the first call is not yet valid at at.
    EXPECT_FALSE(merged->IsAdresseCodeSubcodeGueltig(at, false));
    // Slots given in another order and case still find the same rule, which becomes valid at at
    // too. The count is 4 after both calls, so the second call added nothing.
    EXPECT_EQ(f.Rules.SetKombiAndAdresse(u"L3"_s, QString(), u"x"_s, QString(), QString(), koNichtLieferbar, at),
              merged);
    EXPECT_EQ(f.Rules.Count(), 4);
    EXPECT_EQ(merged->Lieferbarkeit(), koNurLieferbar);  // kept from the first
    EXPECT_TRUE(merged->IsAdresseCodeSubcodeGueltig(de, false));
    EXPECT_TRUE(merged->IsAdresseCodeSubcodeGueltig(at, false));

    // Deleting by codes removes both identical L2 rules at once, taking the count from 4 to 2.
    f.Rules.DelKombi(u"L2"_s, u"X"_s, QString(), QString(), QString());
    EXPECT_EQ(f.Rules.Count(), 2);
    // A null pointer and codes that match no rule are both ignored.
    f.Rules.DelKombi(nullptr);
    f.Rules.DelKombi(u"NONE"_s, QString(), QString(), QString(), QString());
    EXPECT_EQ(f.Rules.Count(), 2);
}

TEST(CombinationRules, SortIsStableForEqualKeysAndFollowsEveryChange)
{
    Fixture f;
    Tvyn6DataRm2Kombination* b = f.Build.AddRule(u"B"_s, u"X"_s, QString(), QString(), QString(), koLieferbar);
    Tvyn6DataRm2Kombination* a = f.Build.AddRule(u"a"_s, u"X"_s, QString(), QString(), QString(), koLieferbar);
    // "a" comes before "B" because the key is compared without case.
    EXPECT_EQ(f.Rules.KombinationIndexByObject(a), 0);  // case ignored
    // Equal keys keep the order of adding, also after later re-sorts.
    QList<Tvyn6DataRm2Kombination*> same;
    for (int i = 0; i < 5; ++i) {
        same.append(f.Build.AddRule(u"C"_s, u"Y"_s, QString(), QString(), QString(), koLieferbar));
        // The equal rules are marked alternately, which shows that the marked flag plays no part
        // in the order.
        same.last()->Setmarkiert(i % 2 == 0);
    }
    Tvyn6DataRm2Kombination* z = f.Build.AddRule(u"Z"_s, u"Y"_s, QString(), QString(), QString(), koLieferbar);
    // "0" sorts before every letter, so after Resort z leads the list.
    z->SetGlasEDVCode(u"0"_s);  // to the front
    f.Rules.Resort(true);
    ASSERT_EQ(f.Rules.Count(), 8);
    EXPECT_EQ(f.Rules.Items(0), z);
    EXPECT_EQ(f.Rules.Items(1), a);
    EXPECT_EQ(f.Rules.Items(2), b);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.Rules.Items(3 + i), same[i]) << i;
    // Forbidding rules of a lens come before the allowing ones.
    f.Build.AddRule(u"B"_s, u"******"_s, u"******"_s, u"******"_s, u"***"_s, koNichtLieferbar);
    // The forbidding B rule was added without an explicit Resort and already sits at index 2,
    // ahead of the allowing B rule. Its key has 0 after the lens where the other rule's key has 1.
    EXPECT_EQ(f.Rules.Items(2)->Lieferbarkeit(), koNichtLieferbar);

    // Suspended: nothing moves until re-sorting is switched on again.
    f.Rules.PushEnableResort(false);
    // Suspension nests: two pushes need two pops before the list moves z, now "ZZ", to the end.
    f.Rules.PushEnableResort(false);
    z->SetGlasEDVCode(u"ZZ"_s);
    EXPECT_EQ(f.Rules.Items(0), z);
    f.Rules.PopEnableResort();
    EXPECT_EQ(f.Rules.Items(0), z);
    f.Rules.PopEnableResort();
    EXPECT_EQ(f.Rules.Items(f.Rules.Count() - 1), z);
    // A pop without a matching push throws and leaves re-sorting enabled.
    EXPECT_THROW(f.Rules.PopEnableResort(), EkvException);
    EXPECT_TRUE(f.Rules.EnableResort());
}

// The order of a re-sort is that of the sort keys compared without case,
// stable for equal keys: for codes cut or padded to their width, letters of
// either case, characters between the upper- and lower-case letters, the
// deliverability, and with a code of other than ASCII letters.
TEST(CombinationRules, ResortOrdersByTheKeyWithoutCase)
{
    struct Rule {
        const char16_t* Lens;
        Tvyn6Lieferbarkeit Lieferbarkeit;
        const char16_t* Slot1;
        const char16_t* Slot2;
        const char16_t* Colour;
    };
    const std::vector<Rule> rules = {
        {u"AB", koLieferbar, u"X1", u"", u"R01"},
        {u"ab", koLieferbar, u"x1", u"", u"r01"},       // equal key without case
        {u"AB    ", koLieferbar, u"X1", u"", u"R01"},   // padded: equal too
        {u"ABCDEFG", koLieferbar, u"X1", u"", u"R01"},  // cut to ABCDEF
        {u"ABCDEF", koLieferbar, u"X1", u"", u"R01X"},  // colour cut to R01
        {u"[1", koLieferbar, u"X1", u"", u"R01"},       // "[" lies between "Z" and "a"
        {u"Z1", koLieferbar, u"X1", u"", u"R01"},
        {u"_1", koLieferbar, u"X1", u"", u"R01"},
        {u"AB", koNichtLieferbar, u"X1", u"", u"R01"},
        {u"AB", koNurLieferbar, u"X1", u"", u"R01"},
        {u"AB", koLieferbar, u"******", u"", u"***"},
        {u"AB", koLieferbar, u"X1", u"A", u""},
        {u"", koLieferbar, u"", u"", u""},
        {u" ", koLieferbar, u"", u"", u""},
        {u"1", koLieferbar, u"X1*", u"", u"R*"},
    };
    // Each run uses a fresh fixture, computes the expected order on its own from SortString and
    // then compares it with the order the list produces.
    const auto check = [](const std::vector<Rule>& aRules) {
        Fixture f;
        QList<Tvyn6DataRm2Kombination*> added;
        for (const Rule& r : aRules)
            added.append(f.Build.AddRule(QString::fromUtf16(r.Lens), QString::fromUtf16(r.Slot1),
                                         QString::fromUtf16(r.Slot2), QString(), QString::fromUtf16(r.Colour),
                                         r.Lieferbarkeit));
        // What the order must be: the keys in the order of adding, sorted
        // stably without case.
        std::vector<int> expected(size_t(added.size()));
        for (int i = 0; i < added.size(); ++i)
            expected[size_t(i)] = i;
        // stable_sort of the adding indices keeps rules with equal keys in the order they were
        // added, which is what the list must also do.
        std::stable_sort(expected.begin(), expected.end(), [&](int aA, int aB) {
            // Qt's case-insensitive compare folds case beyond ASCII, so "ÄB" and "äb" count as
            // equal keys in the expected order.
            return QString::compare(added[aA]->SortString(), added[aB]->SortString(), Qt::CaseInsensitive) < 0;
        });
        f.Rules.Resort(true);
        for (int i = 0; i < f.Rules.Count(); ++i)
            EXPECT_EQ(f.Rules.Items(i), added[expected[size_t(i)]])
                << i << ": " << qPrintable(f.Rules.Items(i)->SortString());
    };
    check(rules);
    std::vector<Rule> withUmlaut = rules;
    // The two umlaut spellings must follow this Unicode-folded order, unlike GetKombi, which folds
    // only A-Z.
    withUmlaut.push_back({u"ÄB", koLieferbar, u"X1", u"", u"R01"});
    withUmlaut.push_back({u"äb", koLieferbar, u"X1", u"", u"R01"});
    check(withUmlaut);
}

// A rule outside a list keeps its codes as one in a list does; a list that
// is cleared takes new codes afresh.
TEST(CombinationRules, RulesOutsideAListAndAfterAClear)
{
    Fixture f;
    Tvyn6DataRm2Kombination* listed =
        f.Build.AddRule(u"L1"_s, u"AR1"_s, QString(), u"******"_s, u"R01"_s, koNurLieferbar);
    // A rule made outside any list starts with the same defaults as one added to a list.
    auto loose = vynxCreate<Tvyn6DataRm2Kombination>(&f.Root, nullptr, true);
    EXPECT_TRUE(loose->GlasIsWildCard());
    EXPECT_EQ(loose->FarbeEdvCode(), u"***"_s);
    // After Assign the two rules agree in their record and in their XML once ids and edit dates
    // are stripped. The later change to loose leaves listed untouched.
    loose->Assign(*listed);
    EXPECT_EQ(loose->AsRm2KombinationRec(), listed->AsRm2KombinationRec());
    EXPECT_EQ(XmlWithoutIdsAndEditDates(loose->XmlBytes()), XmlWithoutIdsAndEditDates(listed->XmlBytes()));
    loose->SetBeschEdvCode(3, u"HC1"_s);
    EXPECT_EQ(loose->Besch3EDVCode(), u"HC1"_s);
    EXPECT_EQ(listed->Besch3EDVCode(), u"******"_s);
    // The null slot 2 of listed arrives as null, not as empty text.
    EXPECT_TRUE(loose->Besch2EDVCode().isNull());

    // The list is cleared; the rule added next must still take its codes exactly as given.
    f.Rules.ClearData(false);
    Tvyn6DataRm2Kombination* fresh = f.Build.AddRule(u"L2"_s, u"HC1"_s, u""_s, QString(), u"R02"_s, koLieferbar);
    // The record compares equal to one built with a null slot 2 even though the slot holds empty
    // text. Record equality therefore does not tell null from empty, but isNull does.
    EXPECT_EQ(fresh->AsRm2KombinationRec(),
              Tvyn6DataRm2KombinationRec::Create(koLieferbar, u"L2"_s, u"HC1"_s, QString(), QString(), u"R02"_s));
    EXPECT_FALSE(fresh->Besch2EDVCode().isNull());
    // listed now points to a new rule in the cleared list, and copying the loose rule into it
    // works the same way.
    listed = f.Rules.AddKombination();
    listed->Assign(*loose);
    EXPECT_EQ(listed->AsRm2KombinationRec(), loose->AsRm2KombinationRec());
}

TEST(CombinationRules, RenamesDeletionsAndCopies)
{
    Fixture f;
    f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
    f.Build.AddRule(u"L1"_s, u"A"_s, u"B"_s, QString(), u"R"_s, koLieferbar);
    // The forbidding rule is marked invalid at the de key so that its copies below can be checked
    // for the same mark.
    f.Build.AddRule(u"L1"_s, u"******"_s, u"******"_s, u"******"_s, u"***"_s, koNichtLieferbar)
        ->UngueltigeAdressenEdvCodes()
        .Add(u"ES    DE"_s);
    f.Build.AddRule(u"L2"_s, u"a"_s, QString(), QString(), QString(), koLieferbar);
    f.Build.AddRule(u"L*"_s, u"C"_s, QString(), QString(), QString(), koLieferbar);
    // Snapshot taken to prove that the calls below leave every key as it was.
    const QStringList before = Keys(f.Rules);

    // Case-only renames and unknown codes change nothing.
    f.Rules.ChangeGlasEDVCode(u"l1"_s, u"L1"_s);
    // A rename whose old and new code differ only in case changes nothing, not even the case of
    // the letters, since Keys compares exactly.
    f.Rules.ChangeGlasEDVCode(u"NONE"_s, u"X"_s);
    f.Rules.ChangeBeschEDVCode(u"a"_s, u"A"_s);
    f.Rules.DelKombiGlas(u"NONE"_s);
    // "L*" is taken as a plain code, yet even the rule whose lens is literally "L*" stays. An
    // empty code deletes none of the rules that have empty slots.
    f.Rules.DelKombiGlas(u"L*"_s);
    f.Rules.DelKombiBesch(QString());
    EXPECT_EQ(Keys(f.Rules), before);

    // Renaming A to N also changes L2's "a", and renaming r to G changes colour R, so renames
    // match without case.
    f.Rules.ChangeBeschEDVCode(u"A"_s, u"N"_s);
    f.Rules.ChangeFarbEDVCode(u"r"_s, u"G"_s);
    // "L*" sorts first because '*' precedes '1'. Slot order within a rule is kept: N stays before
    // B.
    EXPECT_EQ(Keys(f.Rules), (QStringList{u"L*|1|C|||"_s, u"L1|0|******|******|******|***"_s, u"L1|1|N|B||G"_s,
                                          u"L2|1|N|||"_s}));

    // Copies keep everything but the lens code (and the edit date).
    f.Rules.GlasKombiKopieren(u"l1"_s, u"L3"_s);
    // Both L1 rules are copied to L3, taking the count from 4 to 6.
    EXPECT_EQ(f.Rules.Count(), 6);
    const Tvyn6DataRm2Kombination* copy = f.Rules.GetKombi(u"L3"_s, u"******"_s, u"******"_s, u"******"_s, u"***"_s);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Lieferbarkeit(), koNichtLieferbar);
    // The copy keeps the invalid address key as well as the deliverability.
    EXPECT_FALSE(copy->IsAdresseCodeSubcodeGueltig(u"ES    DE"_s, false));
    // Every rule with N in a slot is copied with M in its place: the L1, L2 and L3 rules, taking
    // the count from 6 to 9.
    f.Rules.BeschichtungsKombiKopieren(u"n"_s, u"M"_s);
    EXPECT_NE(f.Rules.GetKombi(u"L2"_s, u"M"_s, QString(), QString(), QString()), nullptr);
    EXPECT_NE(f.Rules.GetKombi(u"L3"_s, u"M"_s, u"B"_s, QString(), u"G"_s), nullptr);
    EXPECT_EQ(f.Rules.Count(), 9);

    // Removes the three rules holding N (9 to 6). Then both L3 rules go, leaving four rules, now
    // with M.
    f.Rules.DelKombiBesch(u"N"_s);
    EXPECT_EQ(f.Rules.Count(), 6);
    f.Rules.DelKombiGlas(u"l3"_s);
    EXPECT_EQ(Keys(f.Rules), (QStringList{u"L*|1|C|||"_s, u"L1|0|******|******|******|***"_s, u"L1|1|M|B||G"_s,
                                          u"L2|1|M|||"_s}));
}

TEST(CombinationRules, AddressValidityAndSelections)
{
    Fixture f;
    // AR1 is registered so that the deliverability checks below can find the coating.
    TestCoatingList& coatings = InstallTestCoatingList(f.Root);
    coatings.Coatings.append({u"AR1"_s, u"Super ET"_s, btEt, {}});
    Tvyn6DataAdresse* de = f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
    f.Build.AddAddress(u"ES"_s, u"N1"_s, u"AT"_s, u"Essilo"_s, u"Wien"_s);
    f.Build.AddLens(u"L1"_s, u"Eins"_s);
    const QString keyDe = u"ES    DE"_s;
    const QString keyAt = u"ES N1 AT"_s;

    Tvyn6DataRm2Kombination* everywhere = f.Build.AddRule(u"L1"_s, u"AR1"_s, QString(), QString(), QString(), koLieferbar);
    Tvyn6DataRm2Kombination* onlyDe = f.Build.AddRule(u"L*"_s, u"AR*"_s, QString(), QString(), u"R"_s, koLieferbar);
    onlyDe->UngueltigeAdressenEdvCodes().Add(keyAt);
    // Without invalid keys a rule applies at every key, also the empty one;
    // with invalid keys the empty key applies too.
    for (const QString& key : {keyDe, keyAt, QString(), u"XX    XX"_s})
        EXPECT_TRUE(everywhere->IsAdresseCodeSubcodeGueltig(key, false)) << qPrintable(key);
    EXPECT_TRUE(onlyDe->IsAdresseCodeSubcodeGueltig(QString(), false));
    // The invalid key is matched without case.
    EXPECT_FALSE(onlyDe->IsAdresseCodeSubcodeGueltig(u"es n1 at"_s, false));
    // With the deliverability check the address, lens and coating must exist
    // and be deliverable there.
    EXPECT_TRUE(everywhere->IsAdresseCodeSubcodeGueltig(keyDe, true));
    // With the check on, the address must exist and the lens and coating must be deliverable
    // there. An unknown address, AR1 withdrawn locally at de, or the unknown lens L9 each make the
    // check fail.
    EXPECT_FALSE(everywhere->IsAdresseCodeSubcodeGueltig(u"XX    XX"_s, true));
    de->LieferbareBeschichtungenLokal()->SetBeschichtungsEDVCodeLieferbar(u"AR1"_s, false);
    EXPECT_FALSE(everywhere->IsAdresseCodeSubcodeGueltig(keyDe, true));
    everywhere->SetGlasEDVCode(u"L9"_s);
    EXPECT_FALSE(everywhere->IsAdresseCodeSubcodeGueltig(keyAt, true));
    // Restored so that the selections below count this rule.
    everywhere->SetGlasEDVCode(u"L1"_s);

    Tvyn6DataKombinationsListeSimple selection;
    // At at only everywhere qualifies, since onlyDe is invalid there. At de both qualify, with L*
    // matching L1.
    f.Rules.FillKombiListFilterGlas(u"L1"_s, keyAt, selection);
    EXPECT_EQ(selection.size(), 1);
    // The size drops back to 1 on the next call, which shows that each fill replaces the selection
    // instead of appending to it.
    f.Rules.FillKombiListFilterGlas(u"L1"_s, keyDe, selection);
    EXPECT_EQ(selection.size(), 2);
    // The L* rule drops out when wildcard lenses are excluded.
    f.Rules.FillKombiListFilterGlasOhneWildCard(u"l1"_s, keyDe, selection);
    EXPECT_EQ(selection.size(), 1);
    // AR7 matches the AR* of onlyDe but not the AR1 of everywhere.
    f.Rules.FillKombiListFilterBesch(u"AR7"_s, keyDe, selection);
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection.first(), onlyDe);
    // For the AT address record only everywhere remains; for DE the record array holds both rules.
    f.Rules.FillKombiListFilter(TvynxAdressCodeRec::create(u"ES"_s, u"N1"_s, u"AT"_s), selection);
    EXPECT_EQ(selection.size(), 1);
    EXPECT_EQ(f.Rules.AsRm2KombinationRecArray(TvynxAdressCodeRec::create(u"ES"_s, QString(), u"DE"_s)).size(), 2);
    // Deletes the selected rule, taking the count from 2 to 1.
    f.Rules.DelKombi(selection);
    EXPECT_EQ(f.Rules.Count(), 1);

    // Renaming an address key rewrites it inside each rule's list of invalid addresses.
    f.Rules.ChangeAdressenEdvCodes(keyAt, u"ES N2 AT"_s);
    EXPECT_EQ(onlyDe->UngueltigeAdressenEdvCodes().ToQStringList(), QStringList{u"ES N2 AT"_s});
}

TEST(CombinationRules, XmlKeepsEmptySlotsApartFromMissingOnes)
{
    Fixture f;
    // Slot 1 and the colour are null, and slot 2 holds text that needs XML escaping.
    Tvyn6DataRm2Kombination* rule = f.Build.AddRule(u"L1"_s, QString(), u"A&B"_s, u"******"_s, QString(), koNurLieferbar);
    rule->UngueltigeAdressenEdvCodes().Add(u"ES    DE"_s);
    const QString xml = XmlWithoutIdsAndEditDates(rule->XmlBytes());
    // koNurLieferbar is written as 2. The null slot 1 and null colour still appear as empty
    // elements, and each invalid key ends with CR LF.
    EXPECT_EQ(xml, u"<KO><LB>2</LB><GE>L1</GE><B1E></B1E><B2E>A&amp;B</B2E><B3E>******</B3E><FBE></FBE>"
                   u"<UAE>ES    DE&#13;&#10;</UAE></KO>"_s);

    Tvyn6DataRm2Kombination* read = f.Rules.AddKombination();
    // When reading, the present but empty B1E gives an empty slot, while the missing GE, B2E and
    // B3E keep their full wildcards. LB 7 ends as koLieferbar.
    LoadXml(*read, "<KO><LB>7</LB><B1E></B1E><FBE>R</FBE></KO>");
    EXPECT_EQ(read->AsRm2KombinationRec(),
              Tvyn6DataRm2KombinationRec::Create(koLieferbar, u"******"_s, QString(), u"******"_s, u"******"_s, u"R"_s));

    // The list sorts once after reading and round-trips to the same text.
    Tvyn6Dataobject other;
    Tvyn6DataKombinationsListe& copy = *other.KombinationsListe();
    // The rules are read as Z, A and come out as A, Z, and re-sorting is enabled again afterwards.
    LoadXml(copy, "<KOL><KO><LB>1</LB><GE>Z</GE></KO><KO><LB>1</LB><GE>A</GE></KO></KOL>");
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0)->GlasEDVCode(), u"A"_s);
    EXPECT_TRUE(copy.EnableResort());
    Tvyn6Dataobject third;
    // Writing the list, reading it into another root and writing it again gives the same XML.
    LoadXml(*third.KombinationsListe(), f.Rules.XmlBytes());
    EXPECT_EQ(XmlWithoutIdsAndEditDates(third.KombinationsListe()->XmlBytes()), XmlWithoutIdsAndEditDates(f.Rules.XmlBytes()));
}

TEST(CombinationRules, ErrorInfoNamesMissingCodesAndExclusions)
{
    Fixture f;
    TestCoatingList& coatings = InstallTestCoatingList(f.Root);
    CoatingRuleRecord antiReflective;
    // AR1 carries the anti-reflection and UV flags and the lens has both as well, which is
    // reported as a system exclusion. HC1 is withdrawn in group Basis, which is reported as a
    // product group exclusion.
    antiReflective.Entspiegelung = true;
    antiReflective.UV = true;
    coatings.Coatings.append({u"AR1"_s, u"ET"_s, btEt, antiReflective});
    coatings.Coatings.append({u"HC1"_s, u"Hart"_s, BtSonstiges, {}});
    Tvyn6DataGlas* lens = f.Build.AddLens(u"L1"_s, u"Eins"_s);
    lens->Entspiegelung = etSuperET;
    lens->UV = true;
    Tvyn6DataProduktgruppe* group = f.Build.AddProductGroup(u"Basis"_s);
    group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(u"HC1"_s, false);
    f.Build.AddProductGroup(u"Premium"_s)->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"L1"_s, false);

    // The empty lens, the unknown XX1 and the unknown colour R9 each give a line; the wildcard
    // slot A* gives none.
    Tvyn6DataRm2Kombination* missing = f.Build.AddRule(QString(), u"XX1"_s, u"A*"_s, QString(), u"R9"_s, koLieferbar);
    Tvyn6DataRm2Kombination* shared = f.Build.AddRule(u"L1"_s, u"AR1"_s, u"HC1"_s, QString(), QString(), koLieferbar);
    Tvyn6DataRm2Kombination* clean = f.Build.AddRule(u"L*"_s, u"HC1"_s, QString(), QString(), u"***"_s, koLieferbar);
    // HasErrorInfo below reports what this call filled in, as the clearing at the end shows.
    f.Rules.FillKombiErrorInfoToItems();

    TStringList lines;
    EXPECT_TRUE(missing->HasErrorInfo(lines));
    EXPECT_EQ(lines.ToQStringList(),
              (QStringList{u"Kein Glascode angegeben"_s, u"Glascode \"\" nicht in Preisliste vorhanden"_s,
                           u"Zuschlagscode \"XX1\" nicht in Preisliste vorhanden"_s,
                           u"Farbe \"R9\" nicht in Preisliste vorhanden"_s}));
    // lines now holds only shared's two messages, so HasErrorInfo replaces the list's contents
    // rather than appending to it.
    EXPECT_TRUE(shared->HasErrorInfo(lines));
    EXPECT_EQ(lines.ToQStringList(),
              (QStringList{u"Eintrag ungültig wegen Systemausschluß (Entspiegelung, UV) -> Glas:L1 -> Zuschlag:AR1"_s,
                           u"Eintrag ungültig wegen Produktgruppenausschluss -> Glas:L1 -> Zuschlag:HC1"_s}));
    EXPECT_FALSE(clean->HasErrorInfo());
    // The text form joins the same lines with ". ".
    EXPECT_EQ(shared->KombiErrorInfoAsText(), lines.ToQStringList().join(u". "_s));

    Tvyn6DataKombinationsListeSimple withErrors;
    // Both rules with errors are selected. The error count is 2, so it counts rules, not message
    // lines (4 plus 2).
    f.Rules.FillKombiListFilterFehler(u"ES    DE"_s, withErrors);
    EXPECT_EQ(withErrors.size(), 2);
    EXPECT_EQ(withErrors.KombiErrorCount(), 2);
    f.Rules.ClearAllKombiErrorInfo();
    EXPECT_FALSE(shared->HasErrorInfo());
}

// Renaming or removing a coating or colour in the model reaches the rules, as
// it does for lenses.
TEST(CombinationRules, CoatingAndColourCodeChangesInTheModelReachTheRules)
{
    Fixture f;
    Tvyn6DataBeschichtung* coating = f.Build.AddCoating(u"AR"_s, u"Antireflex"_s);
    Tvyn6DataBeschichtung* tint = f.Build.AddCoating(u"T1"_s, u"Tönung"_s);
    Tvyn6DataFarbe* colour = tint->FarbListe()->AddFarbe();
    // The colour's code at index 1 is set to BR, which the first rule refers to.
    colour->SetEdvCode(1, u"BR"_s);
    f.Build.AddRule(u"L1"_s, u"AR"_s, QString(), QString(), u"BR"_s, koLieferbar);
    f.Build.AddRule(u"L2"_s, u"AR"_s, u"T1"_s, QString(), QString(), koLieferbar);

    // Renaming the coating and the colour in the model rewrites every rule that used them.
    coating->SetEdvCode(1, u"AX"_s);
    colour->SetEdvCode(1, u"GR"_s);
    EXPECT_EQ(Keys(f.Rules), (QStringList{u"L1|1|AX|||GR"_s, u"L2|1|AX|T1||"_s}));

    Tvyn6DataBeschichtung* copy = f.Build.AddCoating(u"AY"_s, u"Antireflex 2"_s);
    // Copying the combinations of coating to the new AY coating adds one rule for each rule using
    // AX, taking the count from 2 to 4.
    copy->AssignKombi(*coating);
    EXPECT_EQ(f.Rules.Count(), 4);

    // Removing the coating removes its two rules as well, leaving the AY copies.
    f.Root.Beschichtungsliste()->Remove(coating);
    EXPECT_EQ(Keys(f.Rules), (QStringList{u"L1|1|AY|||GR"_s, u"L2|1|AY|T1||"_s}));
}
