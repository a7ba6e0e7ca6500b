// Focal, lens, option and country groups: the defaults of a cleared list,
// designations and names, ids, the XML forms, the TJ9 error lines and the
// root's catalogue-group services that the lists answer.
#include "catalogue_rules/tj9/catalogue_groups.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "catalogue_rules/tj9/material_properties.h"
#include "model/core/data_object.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

} // namespace

TEST(CatalogueGroups, ClearedFocalGroupListHoldsOneGroupPerFocalType)
{
    Tvyn6Dataobject root;
    TvynxDataFocalGroupList* list = root.FocalGroupList();
    // A fresh root's focal-group list reports an empty set of available focal types; only the
    // clear below fills it.
    EXPECT_EQ(list->AvailableFocalTypesAsSet(), Tvyn6EinmehrstaerkenSet());
    // With true the clear seeds the six default groups. ClearData(false) leaves the list empty, as
    // the last root test shows.
    list->ClearData(true);
    const Tvyn6Einmehrstaerken types[] = {emEinstaerken, emEinstaerkenExtended, emBifo,
                                          emTrifo,       emGleitsicht,          emOffice};
    ASSERT_EQ(list->Count(), 6);
    for (int i = 0; i < 6; ++i) {
        const TvynxDataFocalGroup* group = list->Items(i);
        // Ids run from 1 in the order of the types array, and designation 1 holds the type's name
        // in both its long and short form.
        EXPECT_EQ(group->Id(), i + 1);
        EXPECT_EQ(group->FocalType(), types[i]);
        EXPECT_EQ(group->GetBezeichnung(1, blkLang), vyn6EinmehrstaerkenNameFromTyp(types[i]));
        EXPECT_EQ(group->GetBezeichnung(1, blkKurz), vyn6EinmehrstaerkenNameFromTyp(types[i]));
    }
    EXPECT_EQ(list->AsDataAccessFocalTypes().DataCount(), 6);
    // The progressive type is fifth among the defaults, so its first group has id 5.
    EXPECT_EQ(list->FirstFocalGroupIdOfFocalType(emGleitsicht), 5);

    // The lens- and option-group lists stay empty.
    root.LensGroupList()->ClearData(true);
    root.OptionGroupList()->ClearData(true);
    EXPECT_EQ(root.LensGroupList()->Count(), 0);
    EXPECT_EQ(root.OptionGroupList()->Count(), 0);
}

// Covers focal-group name lookups, designation numbers the group ignores, and lens-group names and
// ids. It also covers the string lists built from them and a lens group made outside a list.
TEST(CatalogueGroups, DesignationsNamesAndValidNames)
{
    Tvyn6Dataobject root;
    TvynxDataFocalGroupList* focal = root.FocalGroupList();
    focal->ClearData(true);
    // Index 4 is the fifth default, the progressive group with id 5.
    TvynxDataFocalGroup* progressive = focal->FocalGroupObjectByIndex(4);
    const QString name = progressive->GetBezeichnung(1, blkLang);
    // The name lookup ignores case.
    EXPECT_EQ(focal->FocalGroupObjectByName(name.toUpper()), progressive);
    // Asked with designation number 11 the same name finds no group; an empty name finds none
    // either.
    EXPECT_EQ(focal->FocalGroupObjectByName(name, 11), nullptr);
    EXPECT_EQ(focal->FocalGroupObjectByName(QString()), nullptr);
    EXPECT_EQ(focal->EinMehrstaerkenFromFocalGroupBezeichnung(name), emGleitsicht);
    // An unknown designation falls back to single vision rather than failing.
    EXPECT_EQ(focal->EinMehrstaerkenFromFocalGroupBezeichnung(u"unbekannt"_s), emEinstaerken);
    // Designation numbers 0 and 11 are not kept: setting them leaves the written XML byte for byte
    // the same, and reading 11 gives an empty string. Number 10 is kept, as the round-trip test
    // shows.
    const QByteArray before = progressive->XmlBytes();
    progressive->SetBezeichnung(0, blkLang, u"null"_s);
    progressive->SetBezeichnung(11, blkKurz, u"elf"_s);
    EXPECT_EQ(progressive->XmlBytes(), before);
    EXPECT_EQ(progressive->GetBezeichnung(11, blkKurz), QString());

    TvynxDataLensGroupList* lenses = root.LensGroupList();
    lenses->AddLensGroup(u"Premium"_s, u"P"_s);
    lenses->AddLensGroup(u"Premium (1)"_s, u"P1"_s);
    // Premium and Premium (1) take ids from the list; Basis is moved to id 9.
    lenses->AddLensGroup(u"Basis"_s, u"B"_s)->SetId(9);
    // PREMIUM clashes with Premium without regard to case, and "Premium (1)" is also taken, so the
    // next free suffix (2) is appended to the name as passed. A free name comes back unchanged.
    EXPECT_EQ(lenses->LensGroupBezeichnungGetValidName(u"PREMIUM"_s), u"PREMIUM (2)"_s);
    EXPECT_EQ(lenses->LensGroupBezeichnungGetValidName(u"Neu"_s), u"Neu"_s);
    // A group added without arguments gets one above the highest id: 9 + 1 = 10.
    EXPECT_EQ(lenses->AddLensGroup()->Id(), 10);
    // The ids come back as {1, 9}, not in the order of the names asked (basis is 9, premium is 1).
    EXPECT_EQ(lenses->LensGroupIdsByNames({u"basis"_s, u"premium"_s}), (QList<int>{1, 9}));
    // Id 4 belongs to no group and is dropped without an error.
    EXPECT_EQ(lenses->LensGroupNamesByIds({9, 4, 1}), (QStringList{u"Basis"_s, u"Premium"_s}));

    TStringList names;
    // The long names come back sorted, led by one empty entry.
    lenses->LensGroupNamesToStrings(names, 1, blkLang, true);
    EXPECT_EQ(names.ToQStringList(), (QStringList{QString(), u"Basis"_s, u"Premium"_s, u"Premium (1)"_s}));
    // Given a string instead, that string leads, followed by an empty entry and the sorted short
    // names.
    lenses->LensGroupNamesToStrings(names, 1, blkKurz, u"alle"_s);
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"alle"_s, QString(), u"B"_s, u"P"_s, u"P1"_s}));
    // With no option groups the result is the empty leading entry plus its CRLF; each entry is
    // followed by CRLF.
    EXPECT_EQ(root.OptionGroupList()->OptionGroupNamesAsString(1, blkLang, true), u"\r\n"_s);
    root.OptionGroupList()->AddOptionGroup(u"Farben"_s, u"F"_s);
    EXPECT_EQ(root.OptionGroupList()->OptionGroupNamesAsString(1, blkLang, true), u"\r\nFarben\r\n"_s);

    // A lens group built with a null second argument belongs to no list, and SetId raises
    // EkvArgumentNilException.
    TvynxDataLensGroup loose(&root, nullptr, false);
    EXPECT_THROW(loose.SetId(0), EkvArgumentNilException);
}

TEST(CatalogueGroups, CountryGroupsCodesNamesAndErrorLines)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    TvynxDataCountryGroupList* list = root.CountryGroupList();
    TStringList lines;
    list->FillTj9FehlerinfoToStrings(lines);
    // With no country groups the list gives one line saying none were made.
    EXPECT_EQ(lines.ToQStringList(), QStringList{u"Es wurden keine Countrygroups angelegt"_s});

    // Codes DE, AT, an empty one and DE again, with id 3.
    TvynxDataCountryGroup* dach = build.AddCountryGroup(u"DACH"_s, {u"DE"_s, u"AT"_s, QString(), u"DE"_s}, 3);
    TvynxDataCountryGroup* empty = list->AddCountryGroup();
    empty->SetBezeichnung(u"Leer"_s);
    // Unlike lens groups, a new country group gets id 0 until CheckIds runs.
    EXPECT_EQ(empty->Id(), 0);
    dach->AddCountryCode(QString());
    dach->AddCountryCode(u"CH"_s);
    dach->AddCountryCode(u"XQ"_s);
    // Empty codes are ignored and a duplicate is kept once. The codes are held sorted, and XQ is
    // kept although no country has it.
    EXPECT_EQ(dach->CountryCodesArray(), (QStringList{u"AT"_s, u"CH"_s, u"DE"_s, u"XQ"_s}));
    EXPECT_EQ(dach->CountryCodesStr(), u"AT, CH, DE, XQ"_s);
    // Three names for four codes, since XQ resolves to no country name.
    EXPECT_EQ(dach->CountryNames(u"|"_s).split(u'|').size(), 3) << "XQ is no country";

    // Names match without regard to case and unknown names are skipped. The group named Leer still
    // has id 0 and does not appear here.
    EXPECT_EQ(list->CountryGroupIdsFromNames({u"leer"_s, u"Nirgendwo"_s, u"dach"_s}), (QList<int>{3}));
    // By id, 0 does find Leer, while the unknown id 5 is dropped.
    EXPECT_EQ(list->CountryGroupNamesFromIds({0, 3, 5}), (QStringList{u"Leer"_s, u"DACH"_s}));
    list->CheckIds();
    // The group with id 0 gets one above the highest id: 3 + 1 = 4.
    EXPECT_EQ(empty->Id(), 4);
    EXPECT_FALSE(empty->CountryGroupIdIsUsed());

    lines.Clear();
    list->FillTj9FehlerinfoToStrings(lines);
    dach->FillTj9FehlerinfoToStrings(lines);
    empty->FillTj9FehlerinfoToStrings(lines);
    // Once a group exists, the list's "none made" line goes away. DACH has codes and adds nothing,
    // so only the group without codes reports.
    EXPECT_EQ(lines.ToQStringList(),
              QStringList{u"Zur CountryGroup \"Leer\" Wurden keine Länderkürzel ausgewählt"_s});
    TStringList all;
    build.AddCountryGroup(u"Benelux"_s, {u"NL"_s, u"BE"_s, u"de"_s}, 7);
    list->AllCountryCodesToStrings(all);
    // The lowercase de of Benelux appears only once, as DE, in the sorted union of every group's
    // codes.
    EXPECT_EQ(all.ToQStringList(), (QStringList{u"AT"_s, u"BE"_s, u"CH"_s, u"DE"_s, u"NL"_s, u"XQ"_s}));
}

// Each list written, read into another root and written again gives the
// same text (apart from object ids). Other texts read too: tag names in any
// case, unknown focal types and designation numbers, a short name too long
// for its field, a group without an id.
TEST(CatalogueGroups, XmlFormsRoundTrip)
{
    Tvyn6Dataobject root;
    ModelBuilder(root).FillEveryList();
    // Designation 10 gets an ampersand and angle brackets, so the round trip covers escaping.
    root.FocalGroupList()->Items(1)->SetBezeichnung(10, blkKurz, u"Zehn & <mehr>"_s);
    Tvyn6Dataobject other;
    const std::vector<std::pair<TCustomVynxObjectList*, TCustomVynxObjectList*>> lists = {
        {root.FocalGroupList(), other.FocalGroupList()},
        {root.LensGroupList(), other.LensGroupList()},
        {root.OptionGroupList(), other.OptionGroupList()},
        {root.CountryGroupList(), other.CountryGroupList()},
    };
    for (const auto& [from, to] : lists) {
        const QByteArray xml = from->XmlBytes();
        LoadXml(*to, xml);
        EXPECT_EQ(XmlWithoutIds(to->XmlBytes()), XmlWithoutIds(xml));
    }
    const QString lensXml = QString::fromLatin1(root.LensGroupList()->XmlBytes());
    // Non-ASCII letters are written as character references, so the bytes read as Latin-1 without
    // loss.
    EXPECT_TRUE(lensXml.contains(u"<ID>1</ID><BEZL01>Premium-Gl&#228;ser</BEZL01><BEZK01>Premium-Gl&#228;ser</BEZK01>"
                                 u"<IV>1</IV></LEGR>"_s))
        << qPrintable(lensXml);
    EXPECT_TRUE(QString::fromLatin1(root.CountryGroupList()->XmlBytes())
                    .contains(u"<BEZ>DACH</BEZ><ID>3</ID><COCO><ED>"_s));

    // The first group has id 0 and a lowercase tag, and its FT 77 is an unknown focal type. The
    // second has no ID and designation tags numbered 00 and 1.
    LoadXml(*other.FocalGroupList(), "<FOGRL><FOGR><ID>0</ID><bezk03>Einstärken erweitert</bezk03>"
                                      "<BEZL03>Einstärken erweitert</BEZL03><FT>77</FT></FOGR>"
                                      "<FOGR><FT>5</FT><BEZL00>x</BEZL00><BEZL1>y</BEZL1></FOGR></FOGRL>");
    ASSERT_EQ(other.FocalGroupList()->Count(), 2);
    const TvynxDataFocalGroup* read = other.FocalGroupList()->Items(0);
    // Read through the list alone, id 0 stays; only the root's load makes ids valid.
    EXPECT_EQ(read->Id(), 0);
    // The short designation is stored as "Einstärken erw.", while the long one keeps the full
    // text.
    EXPECT_EQ(read->GetBezeichnung(3, blkKurz), u"Einstärken erw."_s);
    EXPECT_EQ(read->GetBezeichnung(3, blkLang), u"Einstärken erweitert"_s);
    // The unknown focal type 77 falls back to single vision.
    EXPECT_EQ(read->FocalType(), emEinstaerken);
    EXPECT_EQ(other.FocalGroupList()->Items(1)->Id(), 1) << "made with the next free id";
    EXPECT_EQ(other.FocalGroupList()->Items(1)->FocalType(), emEinstaerkenExtended);
    // BEZL00 and BEZL1 are not taken as designations, so the second group has none.
    EXPECT_TRUE(other.FocalGroupList()->Items(1)->BezeichnungIsEmpty());
}

// The root makes the ids of all five lists valid after a load, and its
// catalogue-group services answer from the lists.
TEST(CatalogueGroups, RootLoadChecksIdsAndServicesAnswerFromTheLists)
{
    Tvyn6Dataobject root;
    QBuffer buffer;
    buffer.setData("<KvVynData><MAEIL><MAEI><ID>0</ID><MAT>3</MAT><OPIN>1.59</OPIN></MAEI>"
                   "<MAEI><ID>4</ID><MAT>2</MAT></MAEI></MAEIL>"
                   "<COCOLI><COGR><BEZ>A</BEZ><ID>0</ID></COGR><COGR><ID>2</ID><COCO><CODE>FR</CODE></COCO></COGR>"
                   "</COCOLI><FOGRL><FOGR><ID>-1</ID><FT>3</FT></FOGR></FOGRL>"
                   "<LEGRL><LEGR><ID>0</ID></LEGR></LEGRL><OPGRL><OPGR><ID>0</ID></OPGR></OPGRL></KvVynData>");
    buffer.open(QIODevice::ReadOnly);
    root.LoadFromXMLStream(buffer);
    // Each list's invalid ids get one above that list's highest: material 4 + 1 = 5, country 2 + 1
    // = 3. Focal id -1 and the lens and option ids of 0 have no other ids beside them, so they
    // become 1.
    EXPECT_EQ(root.MaterialEigenschaftliste()->Items(0)->Id(), 5);
    EXPECT_EQ(root.CountryGroupList()->Items(0)->Id(), 3);
    EXPECT_EQ(root.FocalGroupList()->Items(0)->Id(), 1);
    EXPECT_EQ(root.LensGroupList()->Items(0)->Id(), 1);
    EXPECT_EQ(root.OptionGroupList()->Items(0)->Id(), 1);
    // The country codes inside the COCO element are read.
    EXPECT_EQ(root.CountryGroupList()->Items(1)->CountryCodesArray(), QStringList{u"FR"_s});

    CatalogueGroupServices& services = *root.Services().CatalogueGroups;
    EXPECT_TRUE(services.CountryGroupExists(3));
    EXPECT_FALSE(services.CountryGroupExists(4));
    EXPECT_EQ(services.CountryGroupNamesFromIds({3}), QStringList{u"A"_s});
    ASSERT_TRUE(services.MaterialPropertyById(5).has_value());
    EXPECT_EQ(services.MaterialPropertyById(5)->Material, emPolycarbonat);
    EXPECT_EQ(services.MaterialPropertyById(5)->OpticalIndex, 1.59);
    EXPECT_FALSE(services.MaterialPropertyById(99).has_value());
    EXPECT_EQ(services.MaterialProperties().size(), 2);
    // The ids follow the order of the materials asked: polycarbonate is 5, plastic is 4.
    EXPECT_EQ(services.MaterialEigenschaftIdsByEigenschaft({emPolycarbonat, emKunststoff}, 0), (QList<int>{5, 4}));
    ASSERT_TRUE(services.FocalGroupById(1).has_value());
    EXPECT_EQ(services.FocalGroupById(1)->FocalType, emGleitsicht);
    EXPECT_FALSE(services.FocalGroupById(2).has_value());
    EXPECT_EQ(services.LensGroups().size(), 1);
    EXPECT_EQ(services.FirstFocalGroupIdOfFocalType(emGleitsicht), 1);
    // A focal type with no group gives 0.
    EXPECT_EQ(services.FirstFocalGroupIdOfFocalType(emBifo), 0);
    // With false the lookup only searches and gives 0 for no match.
    EXPECT_EQ(services.MaterialPropertyIdByData(emTrivex, false, 1.1, 45, 1.53), 0);
    // With true a missing property is added with the next id, 5 + 1 = 6, and the same data then
    // finds it without adding.
    EXPECT_EQ(services.MaterialPropertyIdByData(emTrivex, true, 1.1, 45, 1.53), 6);
    EXPECT_EQ(services.MaterialPropertyIdByData(emTrivex, false, 1.1, 45, 1.53), 6);
    TStringList lines;
    services.CountryGroupFillTj9FehlerinfoToStrings(3, lines);
    // Group 3 ("A") has no codes, so it gives its one error line.
    EXPECT_EQ(lines.Count(), 1);

    // Before the lenses are read an empty focal-group list gets its defaults.
    root.FocalGroupList()->ClearData(false);
    // An empty list gets the six defaults; once it holds groups, a second call adds nothing.
    services.InitFocalGroupsIfEmpty();
    EXPECT_EQ(root.FocalGroupList()->Count(), 6);
    services.InitFocalGroupsIfEmpty();
    EXPECT_EQ(root.FocalGroupList()->Count(), 6);
}
