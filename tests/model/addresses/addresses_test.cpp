// Addresses: the key text and the lookups by key, clamped setters, free
// subnames and subcodes, the XML rules, an exact copy, TJ9 errors and the
// validity of other objects at addresses.
#include "model/addresses/addresses.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "model/prices/price_designations.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Keys are the code and the subcode, each padded to three characters, then the country: ES, empty,
// DE gives "ES    DE", and XY, 1, AT gives "XY 1  AT".
TEST(Addresses, KeyTextAndLookups)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddAddress(u"XY"_s, u"1"_s, u"AT"_s, u"Other"_s);
    Tvyn6DataAdresse* address = build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Essilo"_s, u"Nord"_s);
    Tvyn6DataAdressliste* list = root.Adressliste();
    EXPECT_EQ(address->AdresseCodeSubcodeLand(), u"ES    DE"_s);
    EXPECT_EQ(list->AdresseObjectByEdvCodeSubcodeLand(u"ES    DE"_s), address);
    // With a separator the key is split on it instead of by position, and the parts are compared
    // ignoring case.
    EXPECT_EQ(list->AdresseObjectByEdvCodeSubcodeLand(u"ES;;DE"_s, u";"_s), address);
    EXPECT_EQ(list->AdresseObjectByEdvCodeSubcodeLand(u"es;;de"_s, u";"_s), address);
    // Code and subcode are trimmed before comparing, so "ES " and two blanks still find the
    // address.
    EXPECT_EQ(list->AdresseObjectByEdvCode(u"ES "_s, u"  "_s, u"DE"_s), address);
    EXPECT_EQ(list->AdresseObjectByEdvCode(u"ES"_s, QString(), u"DE "_s), nullptr) << "the country is not trimmed";
    // The record lookup ignores case; a default record matches no address.
    EXPECT_EQ(list->AdresseObjectByAdressCode(TvynxAdressCodeRec::create(u"es"_s, QString(), u"de"_s)), address);
    EXPECT_EQ(list->AdresseObjectByAdressCode(TvynxAdressCodeRec()), nullptr);
    // Name and subname are joined with " - " and compared ignoring case.
    EXPECT_EQ(list->AdresseObjectByNameSubname(u"essilo - nord"_s), address);
    EXPECT_EQ(list->AdresseEdvCodeSubCodeLandByNameSubname(u"Essilo - Nord"_s), u"ES    DE"_s);
    EXPECT_EQ(list->HerstellerNameSubnameByEdvCodeSubCodeLand(u"ES    DE"_s), u"Essilo - Nord"_s);
    // These come from the first address in list order; without a subname the name stands alone,
    // with no separator.
    EXPECT_EQ(list->FirstHerstellernameSubname(), u"Other"_s);
    EXPECT_EQ(list->FirstAdresseCodeSubcodeLand(), u"XY 1  AT"_s);
    // With no internal name set, this kind gives name and subname joined by the given separator;
    // once an internal name exists the lookup matches it, ignoring case.
    EXPECT_EQ(address->HerstellerNameKombiniert(hnktInternerNameOderNameSubname, u" / "_s), u"Essilo / Nord"_s);
    address->SetInternerHerstellerName(u"Intern"_s);
    EXPECT_EQ(list->AdresseObjectByHerstellernameKombiniert(hnktInternerNameOderNameSubname, u"intern"_s), address);
    EXPECT_THROW(address->HerstellerNameKombiniert(hnktName, TExportgruppeTypeSet{egtGlas, egtBeschichtung}, u" - "_s),
                 Exception);
}

TEST(Addresses, ClampedSettersAndIndexErrors)
{
    Tvyn6Dataobject root;
    Tvyn6DataAdresse* address = root.Adressliste()->AddAdresse();
    // Designation numbers stay within 1 to 10: 0 is stored as 1 and 12 as 10.
    address->SetRm2BezeichnungsNr(0);
    EXPECT_EQ(address->Rm2BezeichnungsNr(), 1);
    address->SetRm2BezeichnungsNr(12);
    EXPECT_EQ(address->Rm2BezeichnungsNr(), 10);
    address->SetRm2BezeichnungsStufenweiseIndex(5);
    EXPECT_EQ(address->Rm2BezeichnungsStufenweiseIndex(), 1);
    try {
        // Index 6 lies outside the RM2 designation slots; the message names the class, the method
        // and the index.
        address->GetRm2PreisbezeichnungsId(6);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), u"Tvyn6DataAdresse.GetRm2PreisbezeichnungsId -> Index ausserhalb:6"_s);
    }
    // The TJ9 accessors reject index 0 with the range exception rather than the general one.
    EXPECT_THROW(address->SetTj9BezeichnungNrAvailable(0, true), EkvArgumentOutOfRangeException);
    EXPECT_THROW(address->Tj9PreisbezeichnungId(0), EkvArgumentOutOfRangeException);
}

TEST(Addresses, FreeSubnamesAndSubcodes)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddAddress(u"ES"_s, u"AB"_s, u"DE"_s, u"Essilo"_s, u"Nord"_s);
    build.AddAddress(u"ES"_s, u"AB1"_s, u"DE"_s, u"Essilo"_s);
    build.AddAddress(u"ES"_s, u"ABC"_s, u"DE"_s, u"Essilo"_s);
    Tvyn6DataAdressliste* list = root.Adressliste();
    // AB and AB1 are taken, so the first free number is appended, giving AB2; a subcode not in use
    // comes back unchanged.
    EXPECT_EQ(list->NextFreeSubcode(u"ES"_s, u"AB"_s, u"DE"_s), u"AB2"_s);
    EXPECT_EQ(list->NextFreeSubcode(u"ES"_s, u"XY"_s, u"DE"_s), u"XY"_s);
    try {
        // ABC is taken and ABC1 would exceed three characters, so the call throws instead of
        // returning a longer code.
        list->NextFreeSubcode(u"ES"_s, u"ABC"_s, u"DE"_s);
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"Nicht mehr als 3 Zeichen für Subcode möglich: ABC1"_s));
    }
    // A taken subname gets the first free number in brackets; a free one is returned as given.
    EXPECT_EQ(list->NextFreeSubname(u"Essilo"_s, u"Nord"_s), u"Nord(1)"_s);
    EXPECT_EQ(list->NextFreeSubname(u"Essilo"_s, u"Süd"_s), u"Süd"_s);
}

TEST(Addresses, LensSetIsNotWrittenWhenItComesFromTheExportGroups)
{
    Tvyn6Dataobject root;
    Tvyn6DataAdresse* address = root.Adressliste()->AddAdresse();
    // A new address writes its lens set; once the set is taken from the export groups, NLG is left
    // out while NLB is still written.
    EXPECT_TRUE(address->XmlAsString().contains(u"<NLG>"_s));
    address->SetLieferbareGlaeserVonExportgruppeUebernehmen(true);
    const QString xml = address->XmlAsString();
    EXPECT_FALSE(xml.contains(u"<NLG>"_s));
    EXPECT_TRUE(xml.contains(u"<NLB>"_s));
    // Flags are written as 1 and 0, and empty validity dates as empty elements; a new address has
    // an empty manufacturer uid, the plus cylinder definition and RM2T 61003.
    EXPECT_TRUE(xml.contains(u"<LGEG>1</LGEG><LBEG>0</LBEG>"_s));
    EXPECT_TRUE(xml.contains(u"<GA></GA><GB></GB>"_s));
    EXPECT_TRUE(xml.contains(u"<UIDM></UIDM>"_s));
    EXPECT_TRUE(xml.contains(u"<PrDefCyl>+</PrDefCyl>"_s));
    EXPECT_TRUE(xml.contains(u"<RM2T>61003</RM2T>"_s));
}

// A copy onto an address that already had data is exact: designation
// numbers and export groups of the target do not survive.
TEST(Addresses, CopyOntoAUsedAddressIsExact)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddExportGroup(u"Nord"_s);
    build.AddExportGroup(u"Süd"_s);
    Tvyn6DataAdresse* source = build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"Quelle"_s);
    source->SetTj9BezeichnungNrAvailable(2, true);
    source->LieferbareExportgruppen()->SetExportgruppeLieferbar(u"Süd"_s, true);
    source->SetGueltigBis(EncodeDate(2030, 12, 31));
    source->SetRm2Version(rm2_6_9_6);
    Tvyn6DataAdresse* target = build.AddAddress(u"XY"_s, u"1"_s, u"AT"_s, u"Ziel"_s);
    target->SetTj9BezeichnungNrAvailable(1, true);
    target->LieferbareExportgruppen()->SetExportgruppeLieferbar(u"Nord"_s, true);
    target->SetUidManufacturer(u"alt"_s);

    // Empty values of the source are copied too, so the target's manufacturer uid and subcode end
    // up empty.
    target->Assign(*source);
    EXPECT_FALSE(target->GetTj9BezeichnungNrAvailable(1));
    EXPECT_TRUE(target->GetTj9BezeichnungNrAvailable(2));
    EXPECT_FALSE(target->LieferbareExportgruppen()->IsExportgruppeLieferbar(u"Nord"_s));
    EXPECT_TRUE(target->LieferbareExportgruppen()->IsExportgruppeLieferbar(u"Süd"_s));
    EXPECT_EQ(target->UidManufacturer(), QString());
    EXPECT_EQ(target->HerstellerSubCode(), QString());
    EXPECT_EQ(target->GueltigBis(), EncodeDate(2030, 12, 31));
    EXPECT_EQ(target->Rm2Version(), rm2_6_9_6);
}

TEST(Addresses, ReadingOddValues)
{
    Tvyn6Dataobject root;
    Tvyn6DataAdresse* address = root.Adressliste()->AddAdresse();
    QBuffer buffer;
    // RM2T 12345 reads as rm2_6_10_3, and BEZNR 99 is clamped to 10. Of the TJ9 ids 11 and 3 only
    // one is kept, and "wahr" reads as true. The leap day 20240229 is accepted, while GB 2024x
    // leaves the date 0.
    buffer.setData("<DA><RM2T>12345</RM2T><PFD>1</PFD><BEZNR>99</BEZNR><PrDefCyl>-</PrDefCyl>"
                   "<TJ9BezId>11</TJ9BezId><TJ9BezId>3</TJ9BezId><LGEG>wahr</LGEG><LANG>xx</LANG>"
                   "<GA>20240229</GA><GB>2024x</GB></DA>");
    buffer.open(QIODevice::ReadOnly);
    address->LoadFromXMLStream(buffer);
    EXPECT_EQ(address->Rm2Version(), rm2_6_10_3);
    EXPECT_EQ(address->PriceFieldDecimals(), pfdNoDeceimals);
    EXPECT_EQ(address->Rm2BezeichnungsNr(), 10);
    // The minus read from the address shows on the address list too, with its title and text.
    EXPECT_FALSE(root.Adressliste()->PreisdefinitionCylinderPlus());
    EXPECT_EQ(root.Adressliste()->PreisdefinitionCylinderTitel(), u"(Minus-)Zyl"_s);
    EXPECT_EQ(address->PreisdefinitionCylinderString(), u"Minus-Zylinder"_s);
    EXPECT_EQ(address->Tj9BezeichnungNrAvailableCount(), 1);
    EXPECT_TRUE(address->LieferbareGlaeserVonExportgruppeUebernehmen());
    EXPECT_EQ(address->GueltigAb(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(address->GueltigBis(), 0);
}

TEST(Addresses, Rm2AndTj9Designations)
{
    Tvyn6Dataobject root;
    root.Preisbezeichnungsliste()->ClearData(true);  // 1 list price, 2 retail price
    ModelBuilder build(root);
    Tvyn6DataPreisbezeichnung* bonus = build.AddDesignation(u"Bonus"_s, pftBonusEk);
    Tvyn6DataAdresse* address = root.Adressliste()->AddAdresse();
    // Slots 1 and 2 start on designations 1 and 2.
    EXPECT_EQ(address->GetRm2PreisbezeichnungsId(1), 1);
    EXPECT_EQ(address->GetRm2PreisbezeichnungsId(2), 2);
    // The name is matched ignoring case; slot 5 stays unset and gives no object.
    address->SetRm2PreisbezeichnungsName(4, u"bonus"_s);
    EXPECT_EQ(address->GetRm2PreisBezeichnungsObject(4), bonus);
    EXPECT_EQ(address->GetRm2PreisBezeichnungsObject(5), nullptr);
    // Unset slots are left out, so the array holds 1, 2 and the bonus id 3.
    EXPECT_EQ(address->Rm2PreisBezeichnungsIDToArray(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(address->Rm2GetPreisfeldTyp(4), pftBonusEk);
    EXPECT_TRUE(address->Rm2GetPreisfeldTypBezeichnung(4, true).startsWith(u"40 - "_s));

    // A repeated id is kept once, and the unknown id 9 is ignored. The list price type's name adds
    // id 1, and the order of adding is kept: 3, 1.
    address->Tj9PreisbezeichnungAddId(3);
    address->Tj9PreisbezeichnungAddId(3);
    address->Tj9PreisbezeichnungAddId(9);
    address->Tj9PreisbezeichnungAddName(PriceFieldTypeName(pftListenEk));
    EXPECT_EQ(address->Tj9PreisbezeichnungIdsAsArray(), (QList<int>{3, 1}));
    EXPECT_EQ(address->Tj9PreisbezeichnungNamesAsArray(), (QStringList{u"Bonus"_s, PriceFieldTypeName(pftListenEk)}));
    // Setting the array drops unknown ids and keeps the given order.
    address->SetTj9PreisbezeichnungIdsAsArray({9, 2, 3});
    EXPECT_EQ(address->Tj9PreisbezeichnungIdsAsArray(), (QList<int>{2, 3}));
    // Deleting the bonus object removes its id from the TJ9 list only; the RM2 slot still refers
    // to it.
    address->Tj9PreisbezeichnungDeleteObject(bonus);
    EXPECT_EQ(address->Tj9PreisbezeichnungIdsAsArray(), QList<int>{2});
    EXPECT_TRUE(address->PreisbezeichnungIdUsed(3));  // RM2 field 4
    QList<Tvyn6DataAdresse*> users;
    root.Adressliste()->FillAdressListFromPreisbezeichnungsId(users, 3);
    EXPECT_EQ(users, QList<Tvyn6DataAdresse*>{address});

    // Names are stored in their defined spelling whatever case they come in, and the language
    // version appends the language code in brackets.
    root.Bezeichnungsvorgaben()->SetSprache(2, u"fr"_s);
    address->SetTj9BezeichnungNamesAsArray({u"bezeichnung 2"_s, u"Bezeichnung 5"_s});
    EXPECT_EQ(address->Tj9BezeichnungNamesAsArray(), (QStringList{u"Bezeichnung 2"_s, u"Bezeichnung 5"_s}));
    EXPECT_EQ(address->Tj9BezeichnungNameSprachversionAsArray().first(), u"Bezeichnung 2 (fr)"_s);
    address->SetRm2BezeichnungsNr(2);
    EXPECT_EQ(address->Rm2BezeichnungsNameSprachversion(), u"Bezeichnung 2 (fr)"_s);
}

// The lines come in this fixed order. An empty subcode yields both the missing line and the format
// line, and the lower-case code and currency fail their rules.
TEST(Addresses, Tj9Errors)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataPreisbezeichnung* designation = build.AddDesignation(u"VK"_s, pftEmpfVk);
    designation->SetWaehrungVK(u"eur"_s);
    Tvyn6DataAdresse* address = build.AddAddress(u"es1"_s, QString(), u"DE"_s, QString(), u"Nord"_s);
    address->Tj9PreisbezeichnungAddObject(designation);
    TStringList lines;
    root.FillTj9FehlerinfoToStrings(address, lines);
    const QStringList expected = {
        u"Es wurden keine Countrygroups angelegt"_s,
        u"Herstellername fehlt"_s,
        u"Herstellercode \"es1\" entspricht nicht den Vorgaben von TJ9 (2-3 Zeichen, Großbuchstaben)"_s,
        u"Herstellersubcode fehlt"_s,
        u"Herstellersubcode\"\" entspricht nicht den Vorgaben von TJ9 (2-3 Zeichen, Großbuchstaben)"_s,
        u"Währungskürzel von \"VK\" ist fehlerhaft (3 Buchstaben A-Z) > eur"_s,
        u"Zur Preisbezeichnung \"VK\" Wurden keine CountyGroups augewählt"_s,
        u"Zur Adresse wurde keine Bezeichnung für den Export gewählt"_s};
    EXPECT_EQ(lines.ToQStringList(), expected);
    EXPECT_THROW(root.FillTj9FehlerinfoToStrings(nullptr, lines), EkvArgumentNilException);
}

TEST(Addresses, ValidityAtAddresses)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddAddress(u"ES"_s, QString(), u"DE"_s, u"A"_s);
    build.AddAddress(u"ES"_s, u"1"_s, u"AT"_s, u"B"_s);
    TStringList invalid;
    Tvyn6DataAdressGueltigkeitHelper validity(&root, &invalid);
    // With the invalid list empty, a non-empty key counts as valid even when no address has it;
    // the empty key does not.
    EXPECT_TRUE(validity.IsAdresseCodeSubcodeGueltig(u"ES    DE"_s));
    EXPECT_TRUE(validity.IsAdresseCodeSubcodeGueltig(u"ZZ    ZZ"_s));
    EXPECT_FALSE(validity.IsAdresseCodeSubcodeGueltig(QString()));
    // By name, only a known address can be valid.
    EXPECT_FALSE(validity.IsAdresseGueltig(u"unknown"_s));
    validity.RemoveAllGuetigeAdressen();
    EXPECT_FALSE(validity.IsAdresseGueltig(u"A"_s));
    EXPECT_FALSE(validity.IsAdresseGueltig(u"B"_s));
    // Adding a key makes its address valid again; the key is matched ignoring case.
    validity.AddGueltigeAdressenEdvCode(u"es 1  at"_s);
    EXPECT_TRUE(validity.IsAdresseGueltig(u"B"_s));
    EXPECT_EQ(validity.GueltigeAdressenExt(), u"(B)"_s);
    // Setting the valid addresses by name turns the others into invalid keys, each followed by
    // CRLF.
    validity.SetGueltigeAdressen(u"A\r\n"_s);
    EXPECT_EQ(validity.UngueltigeAdressenEdvCodes(), u"ES 1  AT\r\n"_s);
    // Renaming a key updates it in the invalid list.
    validity.ChangeAdressenEdvCodes(u"ES 1  AT"_s, u"ES 2  AT"_s);
    EXPECT_EQ(validity.UngueltigeAdressenEdvCodes(), u"ES 2  AT\r\n"_s);
    // Empty lines are dropped, so the list handed to the helper ends with the single key X.
    validity.SetUngueltigeAdressenEdvCodes(u"\r\nX\r\n\r\n"_s);
    EXPECT_EQ(invalid.Count(), 1);

    TStringList otherList(QStringList{u"x"_s});
    Tvyn6DataAdressGueltigkeitHelper other(&root, &otherList);
    // The two helpers agree because their invalid lists differ only in letter case.
    EXPECT_TRUE(validity.SameAdressGueltigKeit(other));
    // A helper needs a list, and null throws the nil-argument exception.
    EXPECT_THROW(Tvyn6DataAdressGueltigkeitHelper(&root, nullptr), EkvArgumentNilException);
}
