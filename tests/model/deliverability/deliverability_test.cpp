// Deliverability sets, export groups and product groups: exclusion sets
// with exact case, renames carried into every set, group ids and the
// lookups with their first/last tie-breaks.
#include "model/deliverability/export_groups.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/addresses/addresses.h"
#include "model/core/data_object.h"
#include "model/deliverability/product_groups.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Turns a TStringList into a QStringList so EXPECT_EQ can compare and print it.
QStringList Lines(const TStringList& aStrings)
{
    return aStrings.ToQStringList();
}

} // namespace

TEST(Deliverability, LensSetIsCaseSensitiveAndIgnoresEmptyCodes)
{
    Tvyn6Dataobject root;
    Tvyn6DataLieferbareGlaeser* set = root.ExportgruppenListe()->AddExportgruppe()->LieferbareGlaeser();
    // A fresh set delivers every code; only explicit exclusions are stored.
    EXPECT_TRUE(set->IsGlasEdvCodeLieferbar(u"ES12AB"_s));
    set->SetGlasEDVCodeLieferbar(u"es12ab"_s, false);
    // Excluding the lowercase code leaves the uppercase one deliverable, because codes are
    // compared with exact case.
    EXPECT_TRUE(set->IsGlasEdvCodeLieferbar(u"ES12AB"_s));
    EXPECT_FALSE(set->IsGlasEdvCodeLieferbar(u"es12ab"_s));
    set->SetGlasEDVCodeLieferbar(QString(), false);
    // The empty code is ignored, so the count stays at the one lowercase exclusion.
    EXPECT_EQ(set->NichtLieferbarCount(), 1);
    set->CopyLieferbarkeitByEdvCode(u"NEW"_s, u"es12ab"_s);
    // Copying by code gives NEW the deliverability of es12ab, which is excluded.
    EXPECT_FALSE(set->IsGlasEdvCodeLieferbar(u"NEW"_s));
}

// A set made from a shared set of codes excludes those codes but the
// delivered ones; a delivered code outside the shared set changes nothing,
// and the delivered set stays the set's own when it is changed later.
TEST(Deliverability, SharedExclusionsWithDeliveredCodes)
{
    Tvyn6Dataobject root;
    // Shared, immutable set of codes A, B, C that each case excludes from, except for the
    // delivered ones.
    const auto shared = std::make_shared<const TextKeySet>(TextKeySet{u"A"_s, u"B"_s, u"C"_s});
    struct Case {
        const char* Name;
        TextKeySet Delivered;
        QStringList Excluded;
    };
    const Case cases[] = {{"all delivered codes are shared", {u"B"_s}, {u"A"_s, u"C"_s}},
                          {"one is not", {u"B"_s, u"X"_s}, {u"A"_s, u"C"_s}},
                          {"none delivered", {}, {u"A"_s, u"B"_s, u"C"_s}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Tvyn6DataLieferbareGlaeser* set =
            root.ExportgruppenListe()->AddExportgruppe()->LieferbareGlaeser();
        TextKeySet delivered = c.Delivered;
        // Excluded = shared minus delivered: for delivered {B, X} that is {A, C}, and X, not being
        // shared, adds nothing and stays deliverable.
        set->ExcludeAllExcept(shared, delivered);
        // Changing the caller's set after the call must not change the result, which still lists A
        // as excluded.
        delivered.insert(u"A"_s); // the caller's set is not the set's
        EXPECT_EQ(set->NichtLieferbarCount(), c.Excluded.size());
        // With false the array lists the excluded codes, here in the order A, C.
        EXPECT_EQ(set->LieferbarGlasEdvCodesAsArray(false), c.Excluded);
        EXPECT_TRUE(set->IsGlasEdvCodeLieferbar(u"X"_s));
        // Making C deliverable lowers the count by one (for example from 3 to 2), so the set
        // changed its own copy and not the shared one.
        set->SetGlasEDVCodeLieferbar(u"C"_s, true);
        EXPECT_TRUE(set->IsGlasEdvCodeLieferbar(u"C"_s));
        EXPECT_EQ(set->NichtLieferbarCount(), c.Excluded.size() - 1);
    }
}

// Renames are carried whenever the code changes, also when only its case
// changes (the sets compare with exact case); an empty new code removes.
TEST(Deliverability, RenamesAreCarriedIntoEverySet)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataAdresse* address = build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"A"_s);
    Tvyn6DataExportgruppe* exportGroup = build.AddExportGroup(u"Nord"_s);
    Tvyn6DataProduktgruppe* productGroup = build.AddProductGroup(u"Premium"_s);
    for (Tvyn6DataLieferbareGlaeser* set : {address->LieferbareGlaeserLokal(), exportGroup->LieferbareGlaeser(),
                                            productGroup->LieferbareGlaeser()})
        set->SetGlasEDVCodeLieferbar(u"ES12AB"_s, false);
    address->LieferbareBeschichtungenLokal()->SetBeschichtungsEDVCodeLieferbar(u"AR1"_s, false);

    // Only the case differs, yet the exclusion moves to es12ab in all three sets and ES12AB
    // becomes deliverable again.
    root.RenameGlasEdvCodeInLieferbarkeiten(u"ES12AB"_s, u"es12ab"_s);
    for (Tvyn6DataLieferbareGlaeser* set : {address->LieferbareGlaeserLokal(), exportGroup->LieferbareGlaeser(),
                                            productGroup->LieferbareGlaeser()}) {
        EXPECT_FALSE(set->IsGlasEdvCodeLieferbar(u"es12ab"_s)) << "the renamed lens stays excluded";
        EXPECT_TRUE(set->IsGlasEdvCodeLieferbar(u"ES12AB"_s));
    }
    // An empty new code removes the exclusion instead of renaming it, leaving each set with a
    // count of 0.
    root.RenameGlasEdvCodeInLieferbarkeiten(u"es12ab"_s, QString());
    for (Tvyn6DataLieferbareGlaeser* set : {address->LieferbareGlaeserLokal(), exportGroup->LieferbareGlaeser(),
                                            productGroup->LieferbareGlaeser()})
        EXPECT_EQ(set->NichtLieferbarCount(), 0) << "a removed lens leaves no exclusion behind";

    // Coating codes are renamed the same way in the address's local coating set.
    root.RenameBeschEdvCodeInLieferbarkeiten(u"AR1"_s, u"AR9"_s);
    EXPECT_FALSE(address->LieferbareBeschichtungenLokal()->IsBeschichtungsEdvCodeLieferbar(u"AR9"_s));
    EXPECT_TRUE(address->LieferbareBeschichtungenLokal()->IsBeschichtungsEdvCodeLieferbar(u"AR1"_s));
}

TEST(Deliverability, SetsOverTheLensAndCoatingLists)
{
    Tvyn6Dataobject root;
    TestLensList& lenses = InstallTestLensList(root);
    // The lens list is deliberately out of code order (L2, L1, L3) so that output order can be
    // told apart from sorting.
    lenses.Lenses = {{u"L2"_s, u"Zwei"_s}, {u"L1"_s, u"Eins"_s}, {u"L3"_s, u"Drei"_s}};
    TestCoatingList& coatings = InstallTestCoatingList(root);
    // C2 appears twice, so excluding all coatings counts only 2 distinct codes.
    coatings.Coatings = {{u"C2"_s, u"Cee"_s, btEt}, {u"C1"_s, u"Ce"_s, btFarbe}, {u"C2"_s, u"Cee"_s, btEt}};
    Tvyn6DataExportgruppe* group = root.ExportgruppenListe()->AddExportgruppe();
    Tvyn6DataLieferbareGlaeser* set = group->LieferbareGlaeser();

    set->SetAlleGlaeserLieferbar(false);
    EXPECT_EQ(set->NichtLieferbarCount(), 3);
    // Names are matched to codes through the lens list: Drei and Zwei make L3 and L2 deliverable,
    // and L1 stays excluded.
    set->SetGlasNamenLieferbar(TStringList(QStringList{u"Drei"_s, u"Zwei"_s}), true);
    TStringList codes;
    codes.Add(u"keep"_s);
    // Appended after the existing "keep" entry in lens-list order, L2 then L3.
    set->LieferbarGlasEdvCodesToStrings(codes, true);
    EXPECT_EQ(Lines(codes), (QStringList{u"keep"_s, u"L2"_s, u"L3"_s})) << "appended in lens-list order";
    set->LieferbarGlasEdvCodesToStrings(codes, false);
    EXPECT_EQ(Lines(codes), QStringList{u"L1"_s});
    // The given codes are filtered and keep their given order: L1 is dropped as excluded, and l3
    // passes because no exclusion matches it with exact case.
    EXPECT_EQ(set->LieferbarGlasEdvCodesAsArray({u"l3"_s, u"L1"_s, u"L2"_s}, true), (QStringList{u"l3"_s, u"L2"_s}));
    TStringList names;
    set->LieferbarGlasnamenToStrings(names, true);
    EXPECT_EQ(Lines(names), (QStringList{u"Zwei"_s, u"Drei"_s}));

    Tvyn6DataLieferbareBeschichtungen* coatingSet = group->LieferbareBeschichtungen();
    coatingSet->SetAlleBeschichtungenLieferbar(false);
    EXPECT_EQ(coatingSet->NichtLieferbarCount(), 2);
    // The empty entry is ignored and only C2 becomes deliverable.
    coatingSet->SetBeschichtungsEDVCodeLieferbar(TStringList(QStringList{QString(), u"C2"_s}), true);
    coatingSet->LieferbarBeschichtungsEdvCodesToStrings(codes, true);
    EXPECT_EQ(Lines(codes), QStringList{u"C2"_s});

    // The groups deliver: export-group unions are sorted without duplicates.
    Tvyn6DataExportgruppe* other = root.ExportgruppenListe()->AddExportgruppe();
    group->SetBezeichnung(u"A"_s);
    other->SetBezeichnung(u"B"_s);
    other->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"L2"_s, false);
    // "b" matches group B regardless of case and "none" matches nothing; A delivers L2, L3 and B
    // delivers L1, L3, so the sorted union is L1, L2, L3.
    root.ExportgruppenListe()->LieferbarGlasEdvCodesInExportgruppenToStrings(
        TStringList(QStringList{u"A"_s, u"b"_s, u"none"_s}), codes);
    EXPECT_EQ(Lines(codes), (QStringList{u"L1"_s, u"L2"_s, u"L3"_s}));
    root.ExportgruppenListe()->LieferbarGlasEdvCodesInExportgruppenToStrings(TStringList(QStringList{u"B"_s}), codes);
    // B alone excludes L2, which leaves L1, L3.
    EXPECT_EQ(Lines(codes), (QStringList{u"L1"_s, u"L3"_s}));
}

TEST(ExportGroups, IdsNamesAndLookups)
{
    Tvyn6Dataobject root;
    Tvyn6DataExportgruppenliste* list = root.ExportgruppenListe();
    EXPECT_EQ(list->AddExportgruppe()->Id(), 1);
    list->AddExportgruppe();
    list->AddExportgruppe()->SetId(4);
    // With ids 1, 2 and 4 taken, the new group gets 3 and not 5.
    EXPECT_EQ(list->AddExportgruppe()->Id(), 3);
    list->Items(0)->SetBezeichnung(u"Nord"_s);
    list->Items(2)->SetBezeichnung(u"nord"_s);
    // The name lookup ignores case and returns the last match, "nord" at index 2.
    EXPECT_EQ(list->ExportgruppeObjectByName(u"NORD"_s), list->Items(2)) << "the last match";
    // Items(2) was given id 4, so the id of the last match is 4; an unknown name gives 0.
    EXPECT_EQ(list->ExportgruppeIdByName(u"Nord"_s), 4);
    EXPECT_EQ(list->ExportgruppeIdByName(u"Süd"_s), 0);
    list->Items(1)->SetId(4);
    // With two groups at id 4, the one at index 2 is returned, the later of the two.
    EXPECT_EQ(list->ExportgruppeObjectById(4), list->Items(2));
    EXPECT_EQ(list->NextFreeExportgruppeBezeichnung(u"West"_s), u"West"_s);
    // "Nord" is taken, so a suffix " (1)" is added; once that is taken too, the count goes up to "
    // (2)".
    EXPECT_EQ(list->NextFreeExportgruppeBezeichnung(u"Nord"_s), u"Nord (1)"_s);
    list->Items(1)->SetBezeichnung(u"Nord (1)"_s);
    EXPECT_EQ(list->NextFreeExportgruppeBezeichnung(u"Nord"_s), u"Nord (2)"_s);
    TStringList names;
    list->ExportgruppenIdListToBezeichnungList(TStringList(QStringList{u"4"_s}), names);
    // Every group with id 4 contributes its name, in list order.
    EXPECT_EQ(Lines(names), (QStringList{u"Nord (1)"_s, u"nord"_s}));
}

TEST(ExportGroups, AddressDeliversWhatItsExportGroupsDeliver)
{
    Tvyn6Dataobject root;
    TestLensList& lenses = InstallTestLensList(root);
    lenses.Lenses = {{u"L1"_s, u"Eins"_s}, {u"L2"_s, u"Zwei"_s}, {u"L3"_s, u"Drei"_s}};
    ModelBuilder build(root);
    Tvyn6DataExportgruppe* north = build.AddExportGroup(u"Nord"_s);
    north->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"L2"_s, false);
    Tvyn6DataAdresse* address = build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"A"_s);
    address->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);

    // No deliverable group: nothing delivered.
    Tvyn6DataLieferbareGlaeser* set = address->LieferbareGlaeserMitExportgruppenUpdate();
    // With no deliverable export group, all three lenses end up excluded.
    EXPECT_EQ(set->NichtLieferbarCount(), 3);

    address->LieferbareExportgruppen()->SetExportgruppeLieferbar(u"Nord"_s, true);
    set = address->LieferbareGlaeserMitExportgruppenUpdate();
    EXPECT_TRUE(set->IsGlasEdvCodeLieferbar(u"L1"_s));
    EXPECT_FALSE(set->IsGlasEdvCodeLieferbar(u"L2"_s));
    EXPECT_TRUE(set->IsGlasEdvCodeLieferbar(u"L3"_s));
    // The combined name appends the deliverable glass groups' names in parentheses after the
    // address name.
    EXPECT_EQ(address->HerstellerNameKombiniert(hnktName, TExportgruppeTypeSet{egtGlas}, u" - "_s), u"A (Nord)"_s);

    // The lock keeps the set as it was rebuilt when locking.
    address->PushLieferbareGlaeserMitExportgruppenupdateLocked(true);
    north->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"L2"_s, true);
    EXPECT_FALSE(address->LieferbareGlaeserMitExportgruppenUpdate()->IsGlasEdvCodeLieferbar(u"L2"_s));
    address->PopLieferbareGlaeserMitExportgruppenupdateLocked();
    EXPECT_FALSE(address->LieferbareGlaeserMitExportgruppenupdateLocked());
    EXPECT_TRUE(address->LieferbareGlaeserMitExportgruppenUpdate()->IsGlasEdvCodeLieferbar(u"L2"_s));
    // A pop with no matching push throws.
    EXPECT_THROW(address->PopLieferbareGlaeserMitExportgruppenupdateLocked(), EkvException);
}

TEST(ExportGroups, ExportGroupSetKeepsIdsAndItsOwnIdentity)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddExportGroup(u"Nord"_s);
    build.AddExportGroup(u"Süd"_s);
    Tvyn6DataAdresse* address = build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"A"_s);
    Tvyn6DataLieferbareExportgruppen* set = address->LieferbareExportgruppen();
    // The name is matched regardless of case, so "süd" selects Süd, whose id is 2.
    set->SetExportgruppeLieferbar(u"süd"_s, true);
    set->SetEditDate(EncodeDate(2022, 2, 2));
    EXPECT_TRUE(set->IsExportgruppeIdLieferbar(2));
    EXPECT_TRUE(set->IsExportgruppeLieferbar(u"Süd"_s));
    EXPECT_FALSE(set->IsExportgruppeLieferbar(u"Nord"_s));
    // With false the result lists the groups that are not deliverable: only Nord.
    EXPECT_EQ(set->LieferbarExportgruppen(false), u"Nord"_s);

    // Through the root's file form the set keeps its own date and id.
    Tvyn6Dataobject loaded;
    QBuffer buffer;
    buffer.setData(root.XmlBytes());
    buffer.open(QIODevice::ReadOnly);
    loaded.LoadFromXMLStream(buffer);
    const Tvyn6DataLieferbareExportgruppen* back = loaded.Adressliste()->Items(0)->LieferbareExportgruppen();
    EXPECT_TRUE(back->IsExportgruppeIdLieferbar(2));
    EXPECT_EQ(back->IdListe()->Count(), 1);
    EXPECT_EQ(back->ObjectID(), set->ObjectID());
    EXPECT_EQ(back->IdListe()->ObjectID(), set->IdListe()->ObjectID());
    EXPECT_EQ(back->EditDate(), set->EditDate());

}

TEST(ProductGroups, IdsLookupsAndNameLists)
{
    Tvyn6Dataobject root;
    Tvyn6DataProduktgruppenliste* list = root.ProduktgruppenListe();
    // Same id rule as for export groups: with 1, 2 and 4 taken, the next is 3.
    EXPECT_EQ(list->AddProduktgruppe()->Id(), 1);
    list->AddProduktgruppe();
    list->AddProduktgruppe()->SetId(4);
    EXPECT_EQ(list->AddProduktgruppe()->Id(), 3);
    // The first argument selects which designation is set; every call here uses 1.
    list->Items(0)->SetBezeichnung(1, u"B"_s);
    list->Items(1)->SetBezeichnung(1, u"a"_s);
    list->Items(2)->SetBezeichnung(1, u"b"_s);
    // "B" matches both "B" and "b": the object lookup returns the first, the id lookup the id of
    // the last (Items(2), id 4).
    EXPECT_EQ(list->ProduktgruppeObjectByName(u"B"_s, 1), list->Items(0)) << "the first match";
    EXPECT_EQ(list->ProduktgruppeIdByName(u"B"_s, 1), 4) << "the id of the last match";
    // An empty name finds no group, even though one group has no designation.
    EXPECT_EQ(list->ProduktgruppeObjectByName(QString(), 1), nullptr);
    list->Items(3)->SetId(4);
    // With two groups at id 4, the later one, Items(3), is returned, and it has no designation, so
    // the name is empty.
    EXPECT_EQ(list->ProduktgruppeObjectById(4), list->Items(3));
    EXPECT_EQ(list->ProduktgruppeNameByID(4, 1), QString());

    TStringList names;
    list->ProduktgruppenToStrings(names, 1, false);
    // The result is in sorted order with the duplicate B/b reduced to one entry; the unnamed group
    // gives the leading empty line.
    EXPECT_EQ(Lines(names), (QStringList{QString(), u"a"_s, u"B"_s}));  // group 4 has no name
    list->Items(3)->SetBezeichnung(1, u"B"_s);
    list->ProduktgruppenToStrings(names, 1, true);
    EXPECT_EQ(Lines(names), (QStringList{QString(), u"a"_s, u"B"_s}));
    // With the string argument the list starts with "(alle)" and the empty entry no longer
    // appears.
    list->ProduktgruppenToStrings(names, 1, u"(alle)"_s);
    EXPECT_EQ(Lines(names), (QStringList{u"(alle)"_s, u"a"_s, u"B"_s}));
}

TEST(ProductGroups, DeliveredInAllGroups)
{
    Tvyn6Dataobject root;
    TestLensList& lenses = InstallTestLensList(root);
    lenses.Lenses = {{u"L1"_s, u"Eins"_s}, {u"L2"_s, u"Zwei"_s}};
    TestCoatingList& coatings = InstallTestCoatingList(root);
    coatings.Coatings = {{u"C1"_s, u"Ce"_s, btEt}, {u"C2"_s, u"Cee"_s, BtSonstiges}};
    Tvyn6DataProduktgruppenliste* list = root.ProduktgruppenListe();
    TStringList codes;
    list->LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(codes);
    // With no product groups every lens in the list counts as delivered.
    EXPECT_EQ(Lines(codes), (QStringList{u"L1"_s, u"L2"_s})) << "no group: everything is delivered";

    Tvyn6DataProduktgruppe* group = list->AddProduktgruppe();
    group->SetBezeichnung(1, u"G"_s);
    group->LieferbareGlaeser()->SetGlasEDVCodeLieferbar(u"L1"_s, false);
    group->LieferbareBeschichtungen()->SetBeschichtungsEDVCodeLieferbar(u"C2"_s, false);
    // An empty second group excludes nothing, so what "all groups" deliver is limited by G alone:
    // L1 is out, which leaves L2.
    list->AddProduktgruppe();
    list->LieferbarGlasEdvCodesInAllenProduktgruppenToStrings(codes);
    EXPECT_EQ(Lines(codes), QStringList{u"L2"_s});
    // The names come as text with each line ended by CRLF.
    EXPECT_EQ(list->LieferbarGlasnamenInAllenProduktgruppen(), u"Zwei\r\n"_s);
    list->LieferbarBeschichtungsEdvCodesInAllenProduktgruppenToStrings(codes);
    EXPECT_EQ(Lines(codes), QStringList{u"C1"_s});
    // "g" finds group G regardless of case; G excludes C2, so only C1 remains.
    list->LieferbarBeschichtungsEdvCodesInProduktgruppenToStrings(TStringList(QStringList{u"g"_s}), 1, codes);
    EXPECT_EQ(Lines(codes), QStringList{u"C1"_s});
}

TEST(ProductGroups, OlderDesignationElementAndTheLaterOneWins)
{
    Tvyn6Dataobject root;
    Tvyn6DataProduktgruppe* group = root.ProduktgruppenListe()->AddProduktgruppe();
    QBuffer buffer;
    // The older Bez element comes before BEZ01 and is overridden by it; the lowercase bez02 still
    // fills designation 2.
    buffer.setData("<DPG><ID>7</ID><Bez>alt</Bez><BEZ01>neu</BEZ01><bez02>zwei</bez02>"
                   "<NLG><EDV>X1</EDV></NLG><NLB><EDV>C1</EDV></NLB></DPG>");
    buffer.open(QIODevice::ReadOnly);
    group->LoadFromXMLStream(buffer);
    EXPECT_EQ(group->Id(), 7);
    EXPECT_EQ(group->GetBezeichnung(1), u"neu"_s);
    EXPECT_EQ(group->GetBezeichnung(2), u"zwei"_s);
    // Designation 3 is empty, so NextLowerAvialable falls back to designation 2.
    EXPECT_EQ(group->Bezeichnung123(3, NextLowerAvialable), u"zwei"_s);
    EXPECT_FALSE(group->LieferbareGlaeser()->IsGlasEdvCodeLieferbar(u"X1"_s));
    EXPECT_FALSE(group->LieferbareBeschichtungen()->IsBeschichtungsEdvCodeLieferbar(u"C1"_s));
    // The log prefix is the class text followed by designation 1.
    EXPECT_EQ(group->ProtokollPrefix(protNeutral, QString()),
              kvLanguageDataVyn6::Text(TkvLanguageItems_Vyn6::vyn6Lng000_Produktgruppe) + u": neu"_s);
}
