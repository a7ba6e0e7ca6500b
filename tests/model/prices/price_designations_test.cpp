// Price designations and the designation presets: ids, lookups with their
// first/last tie-breaks, names from types, the import marking, removal with
// the price rows, the exclusion lists and the country groups.
#include "model/prices/price_designations.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "support/model_builder.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Country groups 3 and 7 exist.
class TestCountryGroups : public CatalogueGroupServices {
public:
    // Each id in the list becomes one name, "G" followed by the id, so 7 gives "G7";
    // CountryGroupIdsFromNames undoes this.
    bool CountryGroupExists(int aId) const override { return aId == 3 || aId == 7; }
    QStringList CountryGroupNamesFromIds(const QList<int>& aIds) const override
    {
        QStringList names;
        for (int id : aIds)
            names << u"G"_s + QString::number(id);
        return names;
    }
    // Drops the first character and reads the rest as a number: "G9" gives 9. Whether that group
    // exists is decided afterwards through CountryGroupExists.
    QList<int> CountryGroupIdsFromNames(const QStringList& aNames) const override
    {
        QList<int> ids;
        for (const QString& name : aNames)
            ids << name.mid(1).toInt();
        return ids;
    }
    // Adds one line per group, which the designation's own error info appends after its own lines.
    void CountryGroupFillTj9FehlerinfoToStrings(int aId, TStringList& aFehlerInfo) const override
    {
        aFehlerInfo.Add(u"Gruppe "_s + QString::number(aId));
    }
};

} // namespace

// The expected ids fit the lowest unused id: 1 and 2 are taken, and VK's id was changed to 4, so X
// gets 3.
TEST(PriceDesignations, IdsAndLookupTieBreaks)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataPreisbezeichnungsliste* list = root.Preisbezeichnungsliste();
    Tvyn6DataPreisbezeichnung* first = build.AddDesignation(u"Bonus EK"_s, pftKalkVK);
    Tvyn6DataPreisbezeichnung* second = build.AddDesignation(u"bonus ek"_s, pftKalkVK);
    build.AddDesignation(u"VK"_s, pftEmpfVk)->SetId(4);
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(second->Id(), 2);
    EXPECT_EQ(build.AddDesignation(u"X"_s, pftHwl)->Id(), 3);

    // Name lookups ignore case, so "BONUS EK" matches both designations. The id lookup takes the
    // first match and the object lookup takes the last.
    EXPECT_EQ(list->PreisbezeichnungIdByName(u"BONUS EK"_s), 1) << "first match";
    EXPECT_EQ(list->PreisbezeichnungObjectByName(u"BONUS EK"_s), second) << "last match";
    EXPECT_EQ(list->PreisbezeichnungIdByPreisFeldtyp(pftKalkVK), 1) << "first match";
    EXPECT_EQ(list->PreisbezeichnungNameFromPreisFeldtyp(pftKalkVK), u"bonus ek"_s) << "last match";
    // Gives both designations id 1, so the id lookup has a duplicate to decide between.
    second->SetId(1);
    EXPECT_EQ(list->PreisbezeichnungObjectById(1), first) << "first match";
    // An unknown id answers with the unfilled type and that type's name rather than failing.
    EXPECT_EQ(list->PreisbezeichnungPreisFeldtypById(99), pftNichtGefuellt);
    EXPECT_EQ(list->PreisFeldtypBezeichnungById(99), PriceFieldTypeName(pftNichtGefuellt));
    // Unknown names are dropped rather than mapped to 0, and "vk" finds "VK" regardless of case.
    EXPECT_EQ(list->PreisbezeichnungIdsFromNames({u"vk"_s, u"none"_s}), QList<int>{4});
    // Unknown id 9 is skipped. The names follow the order of the ids asked for.
    EXPECT_EQ(list->PreisbezeichnungNamesFromIds({4, 9, 3}), (QStringList{u"VK"_s, u"X"_s}));
    // The lookup of an object by type throws an Exception instead of answering.
    try {
        list->PreisbezeichnungObjectByPreisFeldtyp(pftKalkVK);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(u"Funktion noch nicht getestet"_s));
    }
}

TEST(PriceDesignations, NameFromTypeIsMadeUnique)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    const QString name = PriceFieldTypeName(pftKalkVK);
    build.AddDesignation(name, pftKalkVK);
    build.AddDesignation(name + u" (2)"_s, pftKalkVK);
    Tvyn6DataPreisbezeichnung* designation = build.AddDesignation(QString(), pftKalkVK);
    designation->SetBezeichnungFromPreisfeldTyp();
    // The type name is taken, and so is the name with " (2)", so the counter moves on to " (3)".
    EXPECT_EQ(designation->GetBezeichnung(1), name + u" (3)"_s);
    Tvyn6DataPreisbezeichnung* other = build.AddDesignation(QString(), pftHwl);
    other->SetBezeichnungFromPreisfeldTyp();
    // No other designation holds pftHwl's name, so it is used without a suffix.
    EXPECT_EQ(other->GetBezeichnung(1), PriceFieldTypeName(pftHwl));
}

TEST(PriceDesignations, SellingPricesBecomeImportedPrices)
{
    struct Case {
        QList<Tvyn6PreisFeldTyp> Types;
        QList<Tvyn6PreisFeldTyp> Expected;
    };
    // Per case: EmpfVk, KalkVK, KalkVK keeps the first and turns both KalkVK into imported prices.
    // EmpfVk, SonstigVk, KalkMatPreis keeps the first two. ListenEk, EmpfVk turns EmpfVk into an
    // imported price. A lone ListenEk stays as it is.
    const Case cases[] = {
        {{pftEmpfVk, pftKalkVK, pftKalkVK}, {pftEmpfVk, pftImportierterVK, pftImportierterVK}},
        {{pftEmpfVk, pftSonstigVk, pftKalkMatPreis}, {pftEmpfVk, pftSonstigVk, pftImportierterVK}},
        {{pftListenEk, pftEmpfVk}, {pftListenEk, pftImportierterVK}},
        {{pftListenEk}, {pftListenEk}},
    };
    for (const Case& c : cases) {
        Tvyn6Dataobject root;
        ModelBuilder build(root);
        for (Tvyn6PreisFeldTyp type : c.Types)
            build.AddDesignation(QString(), type);
        root.Preisbezeichnungsliste()->SetVkPreiseToImportVKPreise();
        QList<Tvyn6PreisFeldTyp> types;
        for (int i = 0; i < root.Preisbezeichnungsliste()->Count(); ++i)
            types << root.Preisbezeichnungsliste()->Items(i)->Preisfeldtyp();
        EXPECT_EQ(types, c.Expected);
    }
}

// Removing a designation deletes its rows in every lens and coating; so do
// the removals of unused designations, whose ids a new designation may get.
TEST(PriceDesignations, RemovalDeletesThePriceRows)
{
    Tvyn6Dataobject root;
    TestLensList& lenses = InstallTestLensList(root);
    TestCoatingList& coatings = InstallTestCoatingList(root);
    ModelBuilder build(root);
    Tvyn6DataPreisbezeichnung* a = build.AddDesignation(u"A"_s, pftListenEk);
    build.AddDesignation(u"B"_s, pftNichtGefuellt);
    build.AddDesignation(u"C"_s, pftNichtGefuellt);
    Tvyn6DataPreisbezeichnungsliste* list = root.Preisbezeichnungsliste();
    // Remove answers the index the designation had, which is 0. A second call finds nothing and
    // answers -1.
    EXPECT_EQ(list->Remove(a), 0);
    EXPECT_EQ(list->Remove(a), -1);
    // The installed test lists record the id of every designation whose rows were deleted.
    EXPECT_EQ(lenses.DeletedDesignations, QList<int>{1});
    EXPECT_EQ(coatings.DeletedDesignations, QList<int>{1});
    // B and C are the remaining unused designations, so the list ends empty. Their ids are
    // recorded as C's 3 before B's 2, which fits removal from the end of the list.
    list->DeleteNichtVerwendetePreisbezeichnungen();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(lenses.DeletedDesignations, (QList<int>{1, 3, 2}));
    EXPECT_EQ(coatings.DeletedDesignations, (QList<int>{1, 3, 2}));
}

TEST(PriceDesignations, SelectionListsAndExclusions)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    build.AddDesignation(u"EK"_s, pftListenEk);
    build.AddDesignation(u"VK"_s, pftEmpfVk);
    build.AddDesignation(u"VK Vers"_s, pftEmpfVkVers);
    build.AddDesignation(u"Kalk"_s, pftKalkVK);
    TStringList names;
    // With true, an empty entry is placed first. The exclusion text is matched without regard to
    // case, so "kalk" leaves out "Kalk".
    root.Preisbezeichnungsliste()->PreisBezeichnungenToStrings(names, true, u"kalk\r\n"_s);
    EXPECT_EQ(names.ToQStringList(), (QStringList{QString(), u"EK"_s, u"VK"_s, u"VK Vers"_s}));
    // The exclusion text without a final line break: its last name and the
    // added names stay apart.
    root.Preisbezeichnungsliste()->PreisBezeichnungenToStringsOhneEmpf(names, false, u"Kalk"_s);
    EXPECT_EQ(names.ToQStringList(), QStringList{u"EK"_s});
    // The list is refilled rather than appended to: the earlier "EK" does not appear twice.
    root.Preisbezeichnungsliste()->PreisBezeichnungenToStringsOhneEmpf(names, false, QString());
    EXPECT_EQ(names.ToQStringList(), (QStringList{u"EK"_s, u"Kalk"_s}));
    EXPECT_EQ(root.Preisbezeichnungsliste()->PreisTypenToString().count(u"\r\n"_s), 4);
}

TEST(PriceDesignations, CountryGroupsAndXml)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataPreisbezeichnung* designation = build.AddDesignation(u"VK"_s, pftEmpfVk);
    // The root's country groups 3 and 5 exist.
    build.AddCountryGroup(u"DACH"_s, {u"DE"_s}, 3);
    build.AddCountryGroup(u"Benelux"_s, {u"NL"_s}, 5);
    // Id 4 is not one of the root's country groups and is dropped. The order of the others is
    // kept.
    designation->SetMatchingCountyGroupIds({3, 4, 5});
    EXPECT_EQ(designation->MatchingCountyGroupIds(), (QList<int>{3, 5}));
    EXPECT_EQ(designation->MatchingCountyGroupBezeichnungen(), (QStringList{u"DACH"_s, u"Benelux"_s}));

    // Once this service is installed, it decides which groups exist: 5 drops out and 7 becomes
    // valid.
    root.Services().CatalogueGroups = std::make_unique<TestCountryGroups>();
    designation->SetMatchingCountyGroupIds({7, 5, 3});
    EXPECT_EQ(designation->MatchingCountyGroupIds(), (QList<int>{7, 3}));
    EXPECT_EQ(designation->MatchingCountyGroupBezeichnungen(), (QStringList{u"G7"_s, u"G3"_s}));
    // The names go through the service's name-to-id mapping. "G9" gives 9, which does not exist
    // and is dropped.
    designation->SetMatchingCountyGroupBezeichnungen({u"G3"_s, u"G9"_s});
    EXPECT_EQ(designation->MatchingCountyGroupIds(), QList<int>{3});
    designation->SetWaehrungVK(QString());
    TStringList lines;
    designation->FillTj9FehlerinfoToStrings(lines);
    // The missing currency is reported first, then the service's line for each remaining group.
    EXPECT_EQ(lines.ToQStringList(), (QStringList{u"Währungskürzel von \"VK\" fehlt"_s, u"Gruppe 3"_s}));

    Tvyn6DataPreisbezeichnung* copy = build.AddDesignation(QString(), pftListenEk);
    QBuffer buffer;
    buffer.setData("<DPB><ID>12</ID><PFT>77</PFT><BEZ>eins</BEZ><BEZ02>zwei</BEZ02><IMWST>nein</IMWST>"
                   "<MCG>3</MCG><MCG>4</MCG><MCG>7</MCG></DPB>");
    buffer.open(QIODevice::ReadOnly);
    // PFT 77 is no known type and is read as the unfilled type. IMWST "nein" reads as false. MCG 4
    // is dropped because the service knows only 3 and 7.
    copy->LoadFromXMLStream(buffer);
    EXPECT_EQ(copy->Id(), 12);
    EXPECT_EQ(copy->Preisfeldtyp(), pftNichtGefuellt);
    EXPECT_EQ(copy->GetBezeichnung(1), u"eins"_s);
    // Name 3 is empty, so NextLowerAvialable falls back to name 2.
    EXPECT_EQ(copy->Bezeichnung123(3, NextLowerAvialable), u"zwei"_s);
    EXPECT_FALSE(copy->InklMwSt());
    EXPECT_EQ(copy->MwStInklusivExclusivStr(), u"exclusiv"_s);
    EXPECT_EQ(copy->MatchingCountyGroupIds(), (QList<int>{3, 7}));
    const QString xml = copy->XmlAsString();
    // When written back, the type becomes 0, BEZ is repeated as BEZ01, and IMWST is written as
    // false.
    EXPECT_TRUE(xml.contains(u"<ID>12</ID><PFT>0</PFT><BEZ>eins</BEZ><BEZ01>eins</BEZ01><BEZ02>zwei</BEZ02>"
                             u"<IMWST>false</IMWST><MCG>3</MCG><MCG>7</MCG>"_s))
        << qPrintable(xml);
}

TEST(DesignationPresets, NumbersByLanguageAndName)
{
    Tvyn6Dataobject root;
    Tvyn6DataBezeichnungsvorgaben* presets = root.Bezeichnungsvorgaben();
    // Without a language, a preset is named "Bezeichnung" followed by its number.
    EXPECT_EQ(presets->GetBezeichnungsname(10), u"Bezeichnung 10"_s);
    presets->SetSprache(1, u"de"_s);
    presets->SetSprache(2, u"it"_s);
    EXPECT_EQ(presets->BezeichungsIdFromSprache(u"fr"_s, false), 0);
    // With creation allowed, an unknown language takes slot 3, the next slot after 1 and 2.
    EXPECT_EQ(presets->BezeichungsIdFromSprache(u"fr"_s, true), 3);
    EXPECT_EQ(presets->GetSprache(3), u"fr"_s);
    EXPECT_EQ(presets->BezeichungsIdFromSprache(u"FR"_s, false), 3);
    // An empty language gets no slot even when creation is allowed.
    EXPECT_EQ(presets->BezeichungsIdFromSprache(QString(), true), 0);
    EXPECT_EQ(presets->BezeichungsIdFromName(u"bezeichnung 2"_s), 2);
    // Accepts the "name (language)" form that BezeichungsNameSpracheFromIds produces.
    EXPECT_EQ(presets->BezeichungsIdFromNameSprache(u"Bezeichnung 2 (it)"_s), 2);
    // An unknown name keeps its position in the result as 0.
    EXPECT_EQ(presets->BezeichungsIdsFromNames({u"Bezeichnung 4"_s, u"x"_s}), (QList<int>{4, 0}));
    EXPECT_EQ(presets->BezeichungsNameSpracheFromIds({1, 11}), (QStringList{u"Bezeichnung 1 (de)"_s, QString()}));
    // Id 11 answers with an empty name and keeps no language, so it lies outside the presets.
    presets->SetSprache(11, u"xx"_s);
    EXPECT_EQ(presets->GetSprache(11), QString());
}
