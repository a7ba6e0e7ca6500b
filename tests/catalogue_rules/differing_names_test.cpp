// Differing order-option names and their code designation ids: adding,
// ids, lookups by name, the name lists and the XML form.
#include "catalogue_rules/order_options/differing_names.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "model/core/data_object.h"
#include "support/model_builder.h"
#include "support/test_print.h"
#include "order_option_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh root and an empty name list with no parent object.
class DifferingNames : public ::testing::Test {
protected:
    Tvyn6Dataobject root;
    TvynxDataOrderOptionsDifferingNameList list{&root, nullptr};
};

} // namespace

TEST_F(DifferingNames, CodeDesignationPairsAreChecked)
{
    // The lens code list of a new differing name; it takes pairs of a code and a designation id.
    TvynxDataCodeBezeichnungsIdList* lenses = list.AddDifferingName()->GlasZuordnung();
    const QString routine = u"TvynxDataCodeBezeichnungsIdList.AddCodeBezeichnungsId"_s;
    struct Case {
        QString Code;
        int Nr;
        QString Error;
    };
    // 0 and 11 are refused as out of range, 10 is taken, and an empty code is refused even with id
    // 1.
    const Case cases[] = {
        {u"ES12"_s, 11, u"aBezeichnungsId not in range: 11"_s},
        {u"ES12"_s, 0, u"aBezeichnungsId not in range: 0"_s},
        {QString(), 1, u"aCode is empty"_s},
        {u"ES12"_s, 10, QString()},
        {u"ES12"_s, 10, QString()},  // duplicates are taken
    };
    for (const Case& c : cases) {
        const QString error = ExceptionText([&] { lenses->AddCodeBezeichnungsId(c.Code, c.Nr); });
        // Refusals raise with the routine named in the text; accepted pairs raise nothing, and
        // contains with an empty string holds, so they pass the next check too.
        EXPECT_EQ(error.contains(routine), !c.Error.isEmpty());
        EXPECT_TRUE(error.contains(c.Error)) << qPrintable(error);
    }
    // Both accepted pairs are kept, the duplicate included.
    EXPECT_EQ(lenses->Count(), 2);
    EXPECT_EQ(lenses->ObjectByIndex(1)->code(), u"ES12"_s);
    // An index past the end raises rather than giving null.
    EXPECT_TRUE(ExceptionText([&] { lenses->ObjectByIndex(2); }).contains(u"Index out of Range"_s));

    // A list whose owner never named its element cannot be written.
    TvynxDataCodeBezeichnungsIdList unnamed(&root, list.Items(0));
    const QString error = ExceptionText([&] { unnamed.XmlBytes(); });
    EXPECT_TRUE(error.contains(u"fXmlTagname nicht gesetzt. Parent:TvynxDataOrderOptionsDifferingName"_s))
        << qPrintable(error);
}

TEST_F(DifferingNames, IdsAndLookups)
{
    list.AddDifferingName()->SetId(4);
    list.AddDifferingName(ooftInset, u"Inset lang"_s, u"Abc"_s)->SetId(2);
    // The next free id is one above the highest in use, 4, not the count or a gap such as 1.
    EXPECT_EQ(list.NextFreeId(), 5);
    // This form takes the long name first and the short one second; the new name gets id 5.
    TvynxDataOrderOptionsDifferingName* added = list.AddDifferingName(ooftInset, {u"Zweiter"_s, u"Abc"_s});
    EXPECT_EQ(added->Id(), 5);
    EXPECT_EQ(added->GetHerstellerbezeichnung(blkLang), u"Zweiter"_s);

    // The short-name lookup ignores case and returns the first match, although the added name
    // shares the short name Abc.
    EXPECT_EQ(list.DifferingNameObjectByName(u"ABC"_s, blkKurz), list.Items(1));
    EXPECT_EQ(list.DifferingNameObjectByName(u"ABC"_s, blkLang), nullptr);
    EXPECT_EQ(list.DifferingNameIdByName(u"zweiter"_s, blkLang), 5);
    EXPECT_EQ(list.DifferingNameIdByName(u"fehlt"_s, blkLang), -1);
    EXPECT_EQ(list.DifferingNameObjectById(2), list.Items(1));
    EXPECT_EQ(list.DifferingNameIndexByObject(added), 2);
    // Beyond the end this lookup gives null rather than raising.
    EXPECT_EQ(list.DifferingNameObjectByIndex(3), nullptr);
    VynxSimpleList<TvynxDataOrderOptionsDifferingName> inset;
    // Filled with the inset names only: two of the three.
    list.FillSimpleList(inset, ooftInset);
    EXPECT_EQ(inset.Count(), 2);

    // Outside a list no id can be made.
    TvynxDataOrderOptionsDifferingName loose(&root, nullptr, false);
    // A name outside any list raises from CreateNewId when its id is checked.
    EXPECT_TRUE(ExceptionText([&] { loose.CheckId(); }).contains(u"TvynxDataOrderOptionsDifferingName.CreateNewId"_s));
}

TEST_F(DifferingNames, NameListsWithAndWithoutDuplicates)
{
    list.AddDifferingName(ooftInset, u"Gleich"_s, u"k1"_s);
    list.AddDifferingName(ooftAZG, u"gleich"_s, u"k2"_s);
    list.AddDifferingName(ooftAZG, u"Anders"_s, QString());
    TStringList lines;
    lines.Add(u"alt"_s);
    // With true and the long names the old content is replaced, an empty entry comes first, and
    // names differing only in case are both kept in list order.
    list.DifferingNamesToStrings(lines, 3, true, blkLang);
    EXPECT_EQ(lines.ToQStringList(), (QStringList{QString(), u"Gleich"_s, u"gleich"_s, u"Anders"_s}));
    // With false and the short names there is no leading entry; the third item's empty short name
    // stays as an empty entry.
    list.DifferingNamesToStrings(lines, 3, false, blkKurz);
    EXPECT_EQ(lines.ToQStringList(), (QStringList{u"k1"_s, u"k2"_s, QString()}));
    // Sorted, names that differ only in case count once, each line ends
    // with CR LF.
    EXPECT_EQ(list.DifferingNamesAsString(1, blkLang, true), u"\r\nAnders\r\nGleich\r\n"_s);
}

TEST_F(DifferingNames, XmlRoundTripsAndRepairsIds)
{
    TvynxDataOrderOptionsDifferingName* name = list.AddDifferingName(ooftFeld900, u"Lang & <breit>"_s, QString());
    name->GlasZuordnung()->AddCodeBezeichnungsId(u"ES12"_s, 2);
    name->ZuschlagsZuordnung()->AddCodeBezeichnungsId(u"AR"_s, 1);
    const QByteArray xml = list.XmlBytes();
    const QString text = XmlWithoutIds(xml);
    // The type goes into OO as its number, the empty short name as an empty BK, the long name
    // escaped, then the lens codes in CBG.
    EXPECT_TRUE(text.contains(u"<ID>1</ID><OO>900</OO><BK></BK><BL>Lang &amp; &lt;breit&gt;</BL><CBG>"_s))
        << qPrintable(text);
    // A code pair is written as CO then ID.
    EXPECT_TRUE(text.contains(u"<CO>ES12</CO><ID>2</ID>"_s));

    TvynxDataOrderOptionsDifferingNameList copy(&root, nullptr);
    LoadXml(copy, xml);
    EXPECT_EQ(XmlWithoutIds(copy.XmlBytes()), text);

    // Without "ID" an item keeps the id of its creation; duplicate and
    // invalid ids are made valid and unique when the list has been read.
    LoadXml(copy, "<OODNLI><OODN><ID>3</ID></OODN><OODN><BL>ohne</BL></OODN><OODN><ID>3</ID></OODN>"
                  "<OODN><ID>-2</ID></OODN></OODNLI>");
    ASSERT_EQ(copy.Count(), 4);
    // Without ID the second item keeps 4, one above the 3 read before it.
    EXPECT_EQ(copy.Items(1)->Id(), 4);
    // The first 3 stays; the duplicate 3 ends as 6 and the invalid -2 as 5.
    EXPECT_EQ((QList<int>{copy.Items(0)->Id(), copy.Items(2)->Id(), copy.Items(3)->Id()}), (QList<int>{3, 6, 5}));
}
