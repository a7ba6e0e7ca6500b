// The lens list: the code cache, lookups and lists, removal, bulk adds,
// lenses from a template, the filter, sort orders and the custom orders.
#include "model/lenses/lens_list.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/deliverability/deliverability_sets.h"
#include "model/deliverability/product_groups.h"
#include "model/lenses/effect_ranges.h"
#include "model/substitutions/code_substitutions.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Members initialise in declaration order, so Root exists before Build binds to it and before List
// takes a reference to the root's lens list.
struct Fixture {
    Tvyn6Dataobject Root;
    ModelBuilder Build{Root};
    Tvyn6DataGlasliste& List = *Root.Glasliste();
};

// Reduces lenses to their code 1 in list order, so that results can be compared as plain string
// lists.
QStringList Codes(const QList<Tvyn6DataGlas*>& aLenses)
{
    QStringList result;
    for (const Tvyn6DataGlas* lens : aLenses)
        result.append(lens->GlasEdvCode1());
    return result;
}

// Reads the custom sort order id by list index, so renumbering and reordering show up as one list.
QList<int> CustomIds(const Tvyn6DataGlasliste& aList)
{
    QList<int> result;
    for (int i = 0; i < aList.Count(); ++i)
        result.append(aList.Items(i)->CustomSortOrderId());
    return result;
}

} // namespace

TEST(LensList, CodeLookupTrimsIgnoresCaseAndUsesTheCacheOnlyAsAHint)
{
    Fixture f;
    Tvyn6DataGlas* a1 = f.Build.AddLens(u"a1"_s, u"Eins"_s);
    // The text "A1  " finds the lens stored as "a1": trailing blanks are trimmed and case is
    // ignored.
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"A1  "_s, 1), a1);
    // An empty text and a text of only blanks both return nullptr rather than matching some lens.
    EXPECT_EQ(f.List.GlasObjectByEdvCode(QString(), 1), nullptr);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"   "_s, 1), nullptr);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"A*"_s, 1), nullptr);  // no wildcards here

    // Two lenses with code 1 DUP: the result follows what was found before.
    Tvyn6DataGlas* first = f.Build.AddLens(u"DUP"_s, u"Erster"_s);
    // Code 2 "X2" lets the first lens be found later through a set of code numbers.
    first->SetEdvCode(2, u"X2"_s);
    // The second lens carries "DUP" both as code 1 and as code 2.
    Tvyn6DataGlas* second = f.Build.AddLens(u"DUP"_s, u"Zweiter"_s);
    second->SetEdvCode(2, u"DUP"_s);
    // Nothing is cached yet, so the first lens in list order wins.
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"DUP"_s, 1), first);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"DUP"_s, 2), second);
    // The earlier code-2 lookup for "DUP" left the second lens as the hint, and it still has code
    // 1 "DUP", so it is returned instead of the first.
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"DUP"_s, 1), second);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"dup"_s, 1), first);  // another text, its own entry
    // With numbers {1, 2} every listed code number is tried, and "X2" matches the first lens
    // through its code 2.
    TBezeichnungsNrSet numbers;
    numbers.Include(2);
    numbers.Include(1);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"X2"_s, numbers), first);

    // After a removal or a re-sort the cached index is checked and refreshed.
    f.List.Remove(second);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"DUP"_s, 1), first);
    // Removing a1 shifts the first lens from index 1 to 0, so a cached index would now be stale.
    f.List.Remove(a1);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"DUP"_s, 1), first);
    Tvyn6DataGlas* b9 = f.Build.AddLens(u"B9"_s, u"Neun"_s);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"B9"_s, 1), b9);
    // Moving b9 in front shifts every index again, and both lookups must still find their lens.
    f.List.Move(1, 0);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"B9"_s, 1), b9);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"DUP"_s, 1), first);
    // a1 was removed above, so its code no longer matches.
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"a1"_s, 1), nullptr);
}

TEST(LensList, CodeLookupFollowsCodeChangesAndReordering)
{
    // Looked-up texts the cache hint can't answer: the lookup must see each
    // change of a code and of the order at once.
    Fixture f;
    Tvyn6DataGlas* a = f.Build.AddLens(u"AA"_s, u"A"_s);
    Tvyn6DataGlas* b = f.Build.AddLens(u"BB"_s, u"B"_s);
    // "NEW" is not yet a code of any lens, so this lookup returns nullptr.
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"NEW"_s, 1), nullptr);
    // Renaming code 1 must take effect at once: the new text matches and the old "BB" no longer
    // does.
    b->SetEdvCodeSimple(1, u"new"_s);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"NEW"_s, 1), b);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"BB"_s, 1), nullptr);
    // A code set as number 3 is found only when looked up as number 3, here in lower case.
    b->SetEdvCode(3, u"C3"_s);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"c3"_s, 3), b);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"C3"_s, 1), nullptr);

    // Equal codes: the first in list order, also after a move.
    a->SetEdvCodeSimple(2, u"TWIN"_s);
    // Both lenses now share code 2 "TWIN", so list order decides the result.
    b->SetEdvCodeSimple(2, u"TWIN"_s);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"TWIN"_s, 2), a);
    // After the move b stands first and wins, even with a trailing blank in the text.
    f.List.Move(1, 0);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"twin "_s, 2), b);

    // A cleared lens and a removed lens are found no more.
    b->ClearData(false);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"NEW"_s, 1), nullptr);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"TWIN "_s, 2), a);
    f.List.Remove(a);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"AA"_s, 1), nullptr);
    // A new lens reusing a removed code is found, and not some stale entry.
    Tvyn6DataGlas* c = f.Build.AddLens(u"AA"_s, u"C"_s);
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"AA"_s, 1), c);
    // Lens c has "AA" only as code 1, so looking it up as number 11 returns nothing.
    EXPECT_EQ(f.List.GlasObjectByEdvCode(u"AA"_s, 11), nullptr);
}

TEST(LensList, NameListsAndTheirMisses)
{
    Fixture f;
    f.Build.AddLens(u"xabcx"_s, u"Erstes"_s);
    f.Build.AddLens(u"B2"_s, u"Mit ABC im Namen"_s);
    f.Build.AddLens(u"C3"_s, u"Drittes"_s);
    // An unknown name yields an empty code and no exception.
    EXPECT_EQ(f.List.GlasEdvCodeByName(u"Unbekannt"_s, 1, blkLang), QString());
    TStringList lines;
    // Each line is "code<TAB>name" and keeps the name as it was given; "drittes" still matches
    // "Drittes", and an unknown name leaves the code part empty.
    f.List.BezeichnungToEdvCodeTabBezeichnung(TStringList(QStringList{u"drittes"_s, u"Unbekannt"_s}), lines);
    EXPECT_EQ(lines.ToQStringList(), (QStringList{u"C3\tdrittes"_s, u"\tUnbekannt"_s}));
    f.List.GlasEdvCodesLeerNamenFromEdvCodes(TStringList(QStringList{u"X"_s, u"B2"_s}), lines, false);
    EXPECT_EQ(lines.ToQStringList(), (QStringList{u"X      ???"_s, u"B2     Mit ABC im Namen"_s}));

    TStringList codes;
    // The result starts with an empty entry and then holds only the lenses whose code or name
    // contains "ABC" in any case: xabcx by its code and B2 by its name.
    f.List.AlleGlasEdvCodesToStrings(codes, true, {emSilikat}, {emEinstaerken}, u"C3"_s, 0, u"ABC"_s);
    EXPECT_EQ(codes.ToQStringList(), (QStringList{QString(), u"xabcx"_s, u"B2"_s}));

    TStringList names;
    // With false there is one entry per requested code, empty for unknown codes, and codes are
    // matched regardless of case.
    f.List.GlasnamenFromEdvCodes(TStringList(QStringList{u"C3"_s, u"none"_s, u"XABCX"_s}), names, blkLang, false);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"Drittes"_s, QString(), u"Erstes"_s}));
    // With true unknown codes are dropped and the names come in list order (xabcx was added before
    // C3), not in request order.
    f.List.GlasnamenFromEdvCodes(TStringList(QStringList{u"C3"_s, u"none"_s, u"XABCX"_s}), names, blkLang, true);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"Erstes"_s, u"Drittes"_s}));
}

TEST(LensList, LensTypesOnlyOnceAndOnlyDeliverable)
{
    Fixture f;
    CatalogueGroupEntries groups(f.Root);
    groups.AddProperty(1, u"Kunststoff 1.5"_s, emKunststoff, 1.5);
    groups.AddProperty(2, u"Glas 1.7"_s, emSilikat, 1.7);
    groups.AddFocalGroup(10, u"Gleitsicht"_s, emGleitsicht);
    // Three lenses of the same material property and focal group must produce one type name.
    for (int i = 0; i < 3; ++i) {
        Tvyn6DataGlas* lens = f.Build.AddLens(u"K"_s + QString::number(i), u"K"_s);
        lens->SetMaterialEigenschaftId(1);
        lens->SetFocalGroupId(10);
    }
    Tvyn6DataGlas* old = f.Build.AddLens(u"OLD"_s, u"Alt"_s);
    old->SetMaterialEigenschaftId(2);
    // This lens stopped being deliverable before the reference date used below, so its type is
    // left out.
    old->LieferbarBis = EncodeDate(2020, 1, 1);
    TStringList types;
    f.List.ValidMaterialGlastypToStrings(types, gtnrMaterialEinMehr, true, EncodeDate(2024, 5, 1));
    EXPECT_EQ(types.ToQStringList(), QStringList{vyn6GlastypName(emGleitsicht, emKunststoff)});
    // Refractive indices are printed with four decimals, and the old lens's 1.7 is included here.
    f.List.BrechungsindexToStrings(types, {emGleitsicht, emEinstaerken}, {emKunststoff, emSilikat});
    EXPECT_EQ(types.ToQStringList(), (QStringList{u"1.5000"_s, u"1.7000"_s}));
    // The set of used materials also holds silicate from the lens that is no longer deliverable.
    EXPECT_TRUE(f.List.MaterialSetAlleVerwendeten().Contains(emSilikat));
    // Codes are matched regardless of case, and an unknown code yields emSilikat.
    EXPECT_EQ(f.List.MaterialFromGlasEdv(u"k1"_s), emKunststoff);
    EXPECT_EQ(f.List.MaterialFromGlasEdv(u"none"_s), emSilikat);
}

TEST(LensList, RemovalTakesTheCodeOutOfRulesGroupsAndAddresses)
{
    Fixture f;
    TestCombinationRules& rules = InstallTestCombinationRules(f.Root);
    Tvyn6DataProduktgruppe* group = f.Build.AddProductGroup(u"P"_s);
    Tvyn6DataAdresse* address = f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
    Tvyn6DataGlas* lens = f.Build.AddLens(u"GONE"_s, u"Weg"_s);
    // Marking GONE as not deliverable in a product group and at an address lets the test check
    // that removal clears both.
    group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"GONE"_s, false);
    address->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(u"GONE"_s, false);
    // The rules helper records a "delete" call with the lens code, as the next check shows.
    EXPECT_EQ(f.List.Remove(lens), 0);
    EXPECT_EQ(rules.Calls, QStringList{u"delete GONE"_s});
    EXPECT_EQ(group->LieferbareGlaeser()->NichtLieferbarCount(), 0);
    // A new lens with that code does not inherit the old exclusion.
    EXPECT_EQ(address->LieferbareGlaeserLokal()->NichtLieferbarCount(), 0);
    // No lens is named "Weg" any longer, so nothing is deleted.
    EXPECT_FALSE(f.List.DeleteFromGlasName(u"Weg"_s));
    f.Build.AddLens(u"N1"_s, u"Neu"_s);
    // Names are matched regardless of case, and the list becomes empty.
    EXPECT_TRUE(f.List.DeleteFromGlasName(u"NEU"_s));
    EXPECT_EQ(f.List.Count(), 0);
}

TEST(LensList, CodeNameMapKeepsTheFirstOfSharedCodes)
{
    Fixture f;
    f.Build.AddLens(u"A1"_s, u"Erstes"_s);
    f.Build.AddLens(u"A1"_s, u"Zweites"_s);
    f.Build.AddLens(u"B1"_s, u"Drittes Glas"_s);
    Tvyn6EdvCodeBezeichnungList map;
    f.List.FillEdvCodeBezeichnungList(map);
    // Two codes give two entries; the second A1 lens adds nothing.
    EXPECT_EQ(map.Count(), 2);
    EXPECT_EQ(map.GetBezeichnungFromEdvCode(u"A1"_s), u"Erstes"_s);
    // Unlike the lens list, the map compares codes case-sensitively.
    EXPECT_EQ(map.GetBezeichnungFromEdvCode(u"a1"_s), QString());
    // Adding an existing code throws instead of overwriting the first name.
    EXPECT_THROW(map.AddData(u"A1"_s, u"x"_s), EkvException);
    TStringList codes;
    // The search words match "Drittes Glas" in any order and in any case.
    map.EdvCodesToStrings(codes, u"glas drittes"_s);
    EXPECT_EQ(codes.ToQStringList(), QStringList{u"B1"_s});
}

TEST(LensList, BulkAddKeepsTheOrderOfSingleAdds)
{
    Fixture single;
    Fixture bulk;
    // Both fixtures start with the same two lenses, so only the way the new lenses are added
    // differs.
    for (Fixture* f : {&single, &bulk}) {
        f->Build.AddLens(u"OLD1"_s, u"Alt"_s)->SetCustomSortOrderId(5);
        f->Build.AddLens(u"OLD2"_s, u"Alt"_s)->SetCustomSortOrderId(0);
    }
    for (int i = 0; i < 4; ++i)
        single.Build.AddLens(u"N"_s + QString::number(i), u"Neu"_s);
    {
        // While the scope lives, resorting by custom id is disabled; it is enabled again when the
        // scope is destroyed.
        LensBulkAddScope scope(bulk.List);
        for (int i = 0; i < 4; ++i)
            bulk.Build.AddLens(u"N"_s + QString::number(i), u"Neu"_s);
        EXPECT_FALSE(bulk.List.CustomSortOrderIdCanResort());
    }
    EXPECT_TRUE(bulk.List.CustomSortOrderIdCanResort());
    EXPECT_EQ(CustomIds(bulk.List), CustomIds(single.List));
    // The ids are renumbered to 0..5 in their old relative order: OLD2 (0) before OLD1 (5), and
    // the new lenses get 2 to 5.
    EXPECT_EQ(CustomIds(bulk.List), (QList<int>{1, 0, 2, 3, 4, 5}));
    TStringList codes;
    // A nullptr filter lists every lens by custom id, so OLD2 comes first.
    bulk.List.AlleGlasEdvCodesToStringsCustomOrder(codes, nullptr);
    EXPECT_EQ(codes.ToQStringList(), (QStringList{u"OLD2"_s, u"OLD1"_s, u"N0"_s, u"N1"_s, u"N2"_s, u"N3"_s}));
    TStringList only(QStringList{u"n1"_s, u"old1"_s});
    // The filter codes match regardless of case, and the output follows custom order, not filter
    // order.
    bulk.List.AlleGlasEdvCodesToStringsCustomOrder(codes, &only);
    EXPECT_EQ(codes.ToQStringList(), (QStringList{u"OLD1"_s, u"N1"_s}));
}

TEST(LensList, SettingAnOrderIdMovesTheLensInFrontAndRenumbers)
{
    Fixture f;
    for (int i = 0; i < 5; ++i)
        f.Build.AddLens(u"C"_s + QString::number(i), u"Name"_s);
    EXPECT_EQ(CustomIds(f.List), (QList<int>{0, 1, 2, 3, 4}));
    f.List.Items(2)->SetCustomSortOrderId(0);
    // The lens at index 2 takes id 0, the two before it move up by one to 1 and 2, and the rest
    // keep their ids.
    EXPECT_EQ(CustomIds(f.List), (QList<int>{1, 2, 0, 3, 4}));
    // Below 1000 lenses the optimised order is the custom order.
    EXPECT_EQ(f.List.Items(2)->CustomSortOrderIdOptimized(), 0);
    EXPECT_EQ(f.List.Items(4)->CustomSortOrderIdOptimized(), 4);
    // A lens that belongs to no list cannot be numbered and throws.
    Tvyn6DataGlas loose(&f.Root, nullptr);
    EXPECT_THROW(loose.DoSortCustomSortOrderIdOptimized(nullptr), Exception);
    // The variant for 1000 or more lenses throws when given this five-item list.
    EXPECT_THROW(Tvyn6DataGlasliste::DoSortCustomSortOrderIdOptimizedAb1000Items(f.List.AsArray()), Exception);
}

TEST(LensList, OptimisedOrderMergesNamesThatDifferInTheirLastWord)
{
    Fixture f;
    {
        LensBulkAddScope scope(f.List);
        // 600 pairs make 1200 lenses whose names differ only in the last word, "a" or "b".
        for (int pair = 0; pair < 600; ++pair)
            for (const QString& variant : {u"a"_s, u"b"_s})
                f.Build.AddLens(u"P"_s + QString::number(pair) + variant,
                                u"Glas "_s + QString::number(pair) + u" "_s + variant);
    }
    QSet<int> numbers;
    for (int i = 0; i < f.List.Count(); ++i)
        numbers.insert(f.List.Items(i)->CustomSortOrderIdOptimized());
    // The 1200 lenses are squeezed into the 999 numbers 0 to 998.
    EXPECT_EQ(numbers.size(), 999);
    auto number = [&](int aIndex) { return f.List.Items(aIndex)->CustomSortOrderIdOptimized(); };
    // Merged from the end: the last 201 pairs share their numbers.
    EXPECT_EQ(number(1198), number(1199));
    EXPECT_EQ(number(1199), 998);
    EXPECT_EQ(number(2 * 399), number(2 * 399 + 1));
    EXPECT_NE(number(2 * 398), number(2 * 398 + 1));
    EXPECT_EQ(number(0), 0);

    // Only at the address: the excluded lenses get 0, the others < 1000 values.
    Tvyn6DataAdresse* address = f.Build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s);
    for (int i = 0; i < 300; ++i)
        address->LieferbareGlaeserLokal()->SetGlasEDVCodeLieferbar(f.List.Items(i)->GlasEdvCode1(), false);
    // The address excludes the first 300 lenses, so the numbering is redone with only 900 lenses.
    f.List.DoSortCustomSortOrderIdOptimized(address);
    EXPECT_EQ(number(299), 0);
    EXPECT_EQ(number(300), 0);
    // 900 lenses fit below 1000 without merging, so they are numbered 0 to 899 and the last one
    // gets 899.
    EXPECT_EQ(number(1199), 899);
}

TEST(LensList, OptimisedOrderSecondPassAndItsLimit)
{
    // Names that share nothing before their last word: the first pass
    // merges nothing.
    auto build = [](Fixture& aF, int aCount) {
        LensBulkAddScope scope(aF.List);
        // Each name is "Glas<n> x", so no two names share the text before their last word.
        for (int n = 0; n < aCount; ++n)
            aF.Build.AddLens(u"Q"_s + QString::number(n), u"Glas"_s + QString::number(n) + u" x"_s);
    };
    auto number = [](Fixture& aF, int aIndex) { return aF.List.Items(aIndex)->CustomSortOrderIdOptimized(); };
    Fixture f1998;
    build(f1998, 1998);
    // The second pass pairs neighbours: 1998 lenses make 999 pairs numbered 0 to 998.
    EXPECT_EQ(number(f1998, 1997), 998);
    EXPECT_EQ(number(f1998, 1996), 998);
    EXPECT_EQ(number(f1998, 1), 0);
    EXPECT_EQ(number(f1998, 0), 0);
    Fixture f1999;
    // 1999 lenses are more than 999 pairs can hold, and each checked lens ends up with 1.
    build(f1999, 1999);
    for (int i : {0, 1000, 1998})
        EXPECT_EQ(number(f1999, i), 1);

    // A lens kept in the first pass and merged in the second: its partner
    // takes its final number, not the one left from an earlier run.
    Fixture chain;
    build(chain, 1100);
    // These two names differ only in their last word, so the first pass merges them.
    chain.List.Items(1097)->SetBezeichnung(1, blkLang, u"Paar a"_s);
    chain.List.Items(1098)->SetBezeichnung(1, blkLang, u"Paar b"_s);
    for (int i = 0; i < chain.List.Count(); ++i)
        chain.List.Items(i)->SetCustomSortOrderIdOptimized(-1);
    chain.List.DoSortCustomSortOrderIdOptimized(nullptr);
    EXPECT_EQ(number(chain, 1099), 998);
    EXPECT_EQ(number(chain, 1098), 998);
    EXPECT_EQ(number(chain, 1097), 998);
}

TEST(LensList, FilterAndSortOrders)
{
    Fixture f;
    CatalogueGroupEntries groups(f.Root);
    groups.AddProperty(1, u"egal"_s, emegal, 0);
    groups.AddProperty(2, u"Kunststoff"_s, emKunststoff, 1.6);
    Tvyn6DataGlas* egal = f.Build.AddLens(u"E"_s, u"Egal"_s);
    egal->SetMaterialEigenschaftId(1);
    Tvyn6DataGlas* none = f.Build.AddLens(u"Z"_s, u"Ohne Material"_s);
    Tvyn6DataGlas* plastic = f.Build.AddLens(u"A"_s, u"Kunststoff Glas"_s);
    plastic->SetMaterialEigenschaftId(2);
    plastic->AddLensGroupId(4);
    Tvyn6DataGlasSimpleList result;

    f.List.GlasObjectToList(result, Tvyn6DataGlasFilterRec());
    // The remaining lenses come in list order, Z before A.
    EXPECT_EQ(Codes(result), (QStringList{u"Z"_s, u"A"_s}));  // emegal left out
    Tvyn6DataGlasFilterRec filter;
    // Lenses in any of the listed lens groups are excluded; the plastic lens is in group 4.
    filter.OhneTj9LensGroup = true;
    filter.Tj9LensGroups = {4};
    f.List.GlasObjectToList(result, filter);
    EXPECT_EQ(Codes(result), QStringList{u"Z"_s});
    // Only lenses with material property 2 pass.
    filter = Tvyn6DataGlasFilterRec::createTj9Material({2});
    f.List.GlasObjectToList(result, filter);
    EXPECT_EQ(Codes(result), QStringList{u"A"_s});
    filter = Tvyn6DataGlasFilterRec();
    // Each search word matches part of the name "Kunststoff Glas", in any order and in any case.
    filter.Suchbegriff = u"glas kunst"_s;
    f.List.GlasObjectToList(result, filter);
    EXPECT_EQ(Codes(result), QStringList{u"A"_s});
    filter = Tvyn6DataGlasFilterRec();
    filter.BrechungsIndex = 1.6;
    filter.Sortierung = soSortByGlasCode;
    f.List.GlasObjectToList(result, filter);
    EXPECT_EQ(Codes(result), QStringList{u"A"_s});

    filter = Tvyn6DataGlasFilterRec();
    // Excluded codes are matched regardless of case, so "z" drops lens Z.
    filter.OhneGlasEDV = {u"z"_s};
    TStringList lines;
    f.List.GlasBezeichnungenToStrings(lines, filter, 1, blkLang, true, true, true);
    ASSERT_EQ(lines.Count(), 2);
    // Each line is "code<TAB>name" and carries the lens as its object.
    EXPECT_EQ(lines[1], u"A\tKunststoff Glas"_s);
    EXPECT_EQ(lines.ObjectAs<Tvyn6DataGlas>(1), plastic);

    Tvyn6DataGlasSimpleList all{egal, none, plastic};
    all.SortBy(soNoSort);
    EXPECT_EQ(Codes(all), (QStringList{u"E"_s, u"Z"_s, u"A"_s}));
    // Sorted by name: Egal, Kunststoff Glas, Ohne Material.
    all.SortBy(soSortByBezeichnung);
    EXPECT_EQ(Codes(all), (QStringList{u"E"_s, u"A"_s, u"Z"_s}));
    // Sorted by custom id, which follows the order of adding: E, Z, A.
    all.SortBy(soSortByCustomSortOrder);
    EXPECT_EQ(Codes(all), (QStringList{u"E"_s, u"Z"_s, u"A"_s}));
    // A sort option outside the enum throws.
    EXPECT_THROW(all.SortBy(static_cast<Tvyn6DataGlasListeSortOption>(9)), Exception);
    // The intersection keeps the list's own order, not the argument's order.
    all.IntersectItems({plastic, egal});
    EXPECT_EQ(Codes(all), (QStringList{u"E"_s, u"A"_s}));
    // Only lenses not already present are added, at the end.
    all.AddItems({none, egal});
    EXPECT_EQ(Codes(all), (QStringList{u"E"_s, u"A"_s, u"Z"_s}));

    // Only the plastic lens matches the material set.
    TvynxDataAccessLenses access = f.List.AsDataAccessLenses(TvynxAdressCodeRec(), {emKunststoff}, 0, 0);
    ASSERT_EQ(access.DataCount(), 1);
    EXPECT_EQ(access.Data[0].LensCode, u"A"_s);
}

TEST(LensList, LensesFromATemplate)
{
    Fixture f;
    TestCombinationRules& rules = InstallTestCombinationRules(f.Root);
    Tvyn6DataGlas* other = f.Build.AddLens(u"X"_s, u"Anderes"_s);
    other->SetEdvCode(2, u"N2"_s);
    Tvyn6DataGlas* firstCode = f.Build.AddLens(u"N2"_s, u"Vorhanden"_s);
    Tvyn6DataGlas* templ = f.Build.AddLensWithEveryField(u"T1"_s, u"Vorlage"_s);
    const int count = f.List.Count();
    try {
        // N2 is already code 2 of another lens, so the add must throw with this message.
        f.List.AddGlasMitVorlage(*templ, {u"N1"_s, u"N2"_s}, {u"Neu"_s}, TKombinationenKopieren::ja,
                                 TLieferbarkeitKopieren::ja);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"Glascode schon voranden: N2"_s)) << qPrintable(e.Message());
    }
    // The failed add leaves no partial lens behind.
    EXPECT_EQ(f.List.Count(), count);
    // An empty list of codes is rejected.
    EXPECT_THROW(f.List.AddGlasMitVorlage(*templ, {}, {u"Neu"_s}, TKombinationenKopieren::nein,
                                          TLieferbarkeitKopieren::nein),
                 EkvException);
    // The name "vorlage" clashes with the template's name "Vorlage" regardless of case.
    EXPECT_THROW(f.List.AddGlasMitVorlage(*templ, {u"N9"_s}, {u"vorlage"_s}, TKombinationenKopieren::nein,
                                          TLieferbarkeitKopieren::nein),
                 EkvException);

    // With other's code 2 cleared, N2 exists only as a code 1, which no longer blocks it.
    other->SetEdvCode(2, QString());
    rules.Calls.clear();
    Tvyn6DataGlas* copy = f.List.AddGlasMitVorlage(*templ, {u"N1"_s, u"N2"_s}, {u"Neu"_s}, TKombinationenKopieren::ja,
                                                   TLieferbarkeitKopieren::nein);
    EXPECT_EQ(copy->GetEDVCode(2), u"N2"_s);  // N2 only as code 1 elsewhere
    // Codes and names that are not given stay empty instead of being copied from the template.
    EXPECT_EQ(copy->GetEDVCode(3), QString());
    EXPECT_EQ(copy->GetBezeichnung(1, blkLang), u"Neu"_s);
    EXPECT_EQ(copy->GetBezeichnung(2, blkLang), QString());
    EXPECT_EQ(copy->GetBezeichnung(2, blkKurz), QString());
    // Commercial names, by contrast, are copied from the template.
    EXPECT_EQ(copy->GetBezeichnungCommercial(2), templ->GetBezeichnungCommercial(2));
    // The copy sits directly before the template in custom order.
    EXPECT_EQ(copy->CustomSortOrderId() + 1, templ->CustomSortOrderId());
    // Copying combinations produces one call from the template code to the new code 1.
    EXPECT_EQ(rules.Calls, QStringList{u"copy T1>N1"_s});
    EXPECT_NE(firstCode, copy);

    // Code 1 must not be empty, while code 2 may be; an existing code in another case is refused,
    // and so is code number 0.
    EXPECT_FALSE(f.List.NewLensCodeIsValid(QString(), 1));
    EXPECT_TRUE(f.List.NewLensCodeIsValid(QString(), 2));
    EXPECT_FALSE(f.List.NewLensCodeIsValid(u"t1"_s, 1));
    EXPECT_FALSE(f.List.NewLensCodeIsValid(u"Q"_s, 0));
    // A short name may be empty; a long name may not.
    EXPECT_TRUE(f.List.NewLensNameIsValid(QString(), 1, blkKurz));
    EXPECT_FALSE(f.List.NewLensNameIsValid(QString(), 1, blkLang));

    f.List.SuchenErsetzen(u"GLAS"_s, u"Lens"_s);
    // "Anderes" contains no "glas", so it stays as it is.
    EXPECT_EQ(other->GetBezeichnung(1, blkLang), u"Anderes"_s);
    templ->SetBezeichnung(1, blkLang, u"Einstaerkenglas"_s);
    templ->SetBezeichnung(2, blkLang, u"Glas zwei"_s);
    f.List.SuchenErsetzen(u"glas"_s, u"Lens"_s);
    // "glas" is matched regardless of case inside the word, but only name 1 is changed, so "Glas
    // zwei" stays.
    EXPECT_EQ(templ->GetBezeichnung(1, blkLang), u"EinstaerkenLens"_s);
    EXPECT_EQ(templ->GetBezeichnung(2, blkLang), u"Glas zwei"_s);
}
