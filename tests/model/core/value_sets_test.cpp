// Small sets, id lists, the change log, images, XFDF names and info texts
// (with the image list made when first needed).
#include "model/core/value_sets.h"

#include "base/exceptions.h"
#include "catalogue_types/rm2/rm2_line_layout.h"
#include "model/core/change_log.h"
#include "model/core/data_object.h"
#include "model/core/info_texts.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include "support/model_builder.h"

using namespace Qt::StringLiterals;

namespace {

// Made with the last argument true, as the tests below need; both element names are set because
// writing a set without them raises, as the missing-names test shows.
template <class T>
std::unique_ptr<T> MakeSet(Tvyn6Dataobject& aRoot, const QString& aTag, const QString& aSubTag)
{
    auto set = vynxCreate<T>(&aRoot, nullptr, true);
    set->SetXmlTagname(aTag);
    set->SetXmlSubTagName(aSubTag);
    return set;
}

// Cuts the serialised XML after the first closing OID tag, so the result holds only the set's own
// elements; the 6 is the length of "</OID>".
QString Fields(const TCustomVynxObject& aObject)
{
    QString xml = aObject.XmlAsString();
    return xml.mid(xml.indexOf(u"</OID>"_s) + 6);  // without "ED" and "OID"
}

} // namespace

// The string set compares case-sensitively: "A" and "a" are two entries, "B" is not found, and the
// second "a" adds nothing, so three distinct strings give a count of 3.
TEST(ValueSets, StringSetIsExactAndSortsItsText)
{
    Tvyn6Dataobject root;
    auto set = MakeSet<Tvyn6DataStringDictionary>(root, u"S"_s, u"E"_s);
    set->Add(u"b"_s);
    set->Add(u"A"_s);
    set->Add(u"a"_s);
    set->Add(u"a"_s);
    EXPECT_EQ(set->Count(), 3);
    EXPECT_FALSE(set->Exists(u"B"_s));
    const QString joined = set->AsString(u","_s);
    // Either order of "A" and "a" is accepted; only "b" coming last is fixed.
    EXPECT_TRUE(joined == u"A,a,b"_s || joined == u"a,A,b"_s) << qPrintable(joined);
    // Adding an empty string leaves no element in the XML, so the written fields still list just
    // A, a and b.
    set->Add(QString());
    EXPECT_EQ(Fields(*set), u"<E>A</E><E>a</E><E>b</E>"_s) << "empty entries are not written";

    auto copy = MakeSet<Tvyn6DataStringDictionary>(root, u"S"_s, u"E"_s);
    // Assign copies the entries, and ToStringArray gives "A" before "a" here.
    copy->Assign(*set);
    EXPECT_EQ(copy->ToStringArray(), (QStringList{u"A"_s, u"a"_s, u"b"_s}));
}

// "2,5" and "2.5" both read as 2.5 and count once, so three inputs give two entries, written as 0
// and 2.5.
TEST(ValueSets, NumberSetAndIdList)
{
    Tvyn6Dataobject root;
    auto numbers = MakeSet<Tvyn6DataFloatValueDictionary>(root, u"N"_s, u"V"_s);
    numbers->SetValues(QStringList{u"2,5"_s, u"0"_s, u"2.5"_s});
    EXPECT_EQ(numbers->Count(), 2);
    EXPECT_EQ(Fields(*numbers), u"<V>0</V><V>2.5</V>"_s);

    auto ids = vynxCreate<Tvyn6DataIdList>(&root, nullptr, true);
    ids->SetXmlTagname(u"IDL"_s);
    // The id list drops the 0 but keeps the repeated 5, so unlike the sets it holds duplicates;
    // both 5s survive Assign and come back from AsArray.
    ids->SetAsArray({5, 0, 5});
    EXPECT_EQ(Fields(*ids), u"<ID>5</ID><ID>5</ID>"_s);
    auto back = vynxCreate<Tvyn6DataIdList>(&root, nullptr, true);
    back->SetXmlTagname(u"IDL"_s);
    back->Assign(*ids);
    EXPECT_EQ(back->AsArray(), (QList<int>{5, 5}));
}

// Writing a set with no tag name raises, and the message names the class of the set's parent, here
// the root's XFDF object.
TEST(ValueSets, MissingElementNamesRaiseWithTheOwnersClass)
{
    Tvyn6Dataobject root;
    Tvyn6DataStringDictionary set(&root, root.XFDF(), false);
    try {
        set.XmlBytes();
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(u"fXmlTagname nicht gesetzt. Parent:Tvyn6DataXFDF"_s))
            << qPrintable(e.Message());
    }
    // With the tag name set but no sub-tag name, writing a set that has an entry still raises.
    set.SetXmlTagname(u"S"_s);
    set.Add(u"x"_s);
    EXPECT_THROW(set.XmlBytes(), EkvException);
}

TEST(ValueSets, ChangeLog)
{
    Tvyn6Dataobject root;
    const TDateTime before = NowDateTime();
    // The item id 5000000000 lies beyond 32 bits; the entry itself gets ObjectID 0, a default user
    // name and the current time, and the root is marked as changed.
    Tvyn6DataProtokoll* entry = root.ProtokollListe()->AddProtokoll(5000000000LL, u"x"_s, QString(), 0);
    EXPECT_EQ(entry->Benutzer(), u"Der Benutzer"_s);
    // TDateTime counts days, so 1.0/86400 allows one second of slack against the time read before.
    EXPECT_GE(entry->Datum(), before - 1.0 / 86400);
    EXPECT_EQ(entry->ObjectID(), 0);
    EXPECT_TRUE(root.DataChanged());

    // The item id is 64-bit on reading as on writing.
    Tvyn6Dataobject other;
    // Round trip through a buffer: the list's XML is read into a second root's list, where the
    // 64-bit item id must come back whole; dates are compared as yyyymmddhhnnss strings, so only
    // to the second.
    QBuffer buffer;
    buffer.setData(root.ProtokollListe()->XmlBytes());
    buffer.open(QIODevice::ReadOnly);
    other.ProtokollListe()->LoadFromXMLStream(buffer);
    ASSERT_EQ(other.ProtokollListe()->Count(), 1);
    EXPECT_EQ(other.ProtokollListe()->Items(0)->ItemObjectId(), 5000000000LL);
    EXPECT_EQ(other.ProtokollListe()->Items(0)->Beschreibung(), u"x"_s);
    EXPECT_EQ(DateTimeToYyyymmddhhnnss(false, other.ProtokollListe()->Items(0)->Datum()),
              DateTimeToYyyymmddhhnnss(false, entry->Datum()));
}

TEST(ValueSets, ImagesFindTheLastFileName)
{
    Tvyn6Dataobject root;
    Tvyn6DataImageListe images(&root, nullptr);
    images.AddImage()->SetFileName(u"a.png"_s);
    Tvyn6DataImage* second = images.AddImage();
    second->SetFileName(u"A.PNG"_s);
    // The file name lookup ignores case and returns the last match, so "a.png" finds the second
    // image, named "A.PNG"; a name matching no image gives null.
    EXPECT_EQ(images.DataImageFromFilename(u"a.png"_s), second);
    EXPECT_EQ(images.DataImageFromFilename(u"b.png"_s), nullptr);
    // After both deletions one image remains, and it carries a nonzero id.
    images.DeleteDataImage(5);
    images.DeleteDataImage(1);
    EXPECT_EQ(images.Count(), 1);
    EXPECT_NE(images.Items(0)->ObjectID(), 0);
}

// All ten designation numbers survive a copy, the undefined kind too.
TEST(ValueSets, InfoTextsOfAllTenNumbersSurviveACopy)
{
    Tvyn6Dataobject root;
    Tvyn6DataInfo info(&root, nullptr, true);
    // Numbers 1 to 10 are kept; number 11 is ignored, so the copy reads it back empty. Each number
    // and kind writes its own element, such as TEC1 and TEC10 for the technical description.
    info.SetInfotext(10, iftTechnischeProduktbeschreibung, u"zehn"_s);
    info.SetInfotext(1, iftTechnischeProduktbeschreibung, u"eins"_s);
    info.SetInfotext(9, iftIntern99, u"intern"_s);
    info.SetInfotext(2, iftNichtDefiniert, u"ohne Art"_s);
    info.SetInfotext(11, iftTechnischeProduktbeschreibung, u"ignored"_s);
    info.ImageListe()->AddImage()->SetFileName(u"bild.jpg"_s);
    const QString fields = info.XmlAsString();
    EXPECT_TRUE(fields.contains(u"<TEC1>eins</TEC1>"_s));
    EXPECT_TRUE(fields.contains(u"<TEC10>zehn</TEC10>"_s));
    EXPECT_TRUE(fields.contains(u"<II999>intern</II999>"_s));
    // The image list element DIL comes last in the info's XML.
    EXPECT_TRUE(fields.endsWith(u"</DIL>"_s));

    Tvyn6DataInfo copy(&root, nullptr, true);
    copy.Assign(info);
    EXPECT_EQ(copy.GetInfotext(10, iftTechnischeProduktbeschreibung), u"zehn"_s);
    EXPECT_EQ(copy.GetInfotext(9, iftIntern99), u"intern"_s);
    EXPECT_EQ(copy.GetInfotext(2, iftNichtDefiniert), u"ohne Art"_s);
    EXPECT_EQ(copy.GetInfotext(11, iftTechnischeProduktbeschreibung), QString());
    ASSERT_EQ(copy.ImageListe()->Count(), 1);
    // Ids and edit dates are stripped before comparing, since the copy's objects get ids of their
    // own.
    EXPECT_EQ(XmlWithoutIdsAndEditDates(copy.XmlAsString().toUtf8()),
              XmlWithoutIdsAndEditDates(info.XmlAsString().toUtf8()));
}

// The image list is made when first asked for: an info that never needed
// it writes what an empty list writes, has no child list until it reads
// one, and a copy of it is the same.
TEST(ValueSets, InfoWithoutImagesWritesTheEmptyImageList)
{
    Tvyn6Dataobject root;
    Tvyn6DataInfo plain(&root, nullptr, true);
    Tvyn6DataInfo asked(&root, nullptr, true);
    plain.SetInfotext(1, iftLieferhinweise, u"eins"_s);
    asked.SetInfotext(1, iftLieferhinweise, u"eins"_s);
    // An info whose image list was never asked for has no child objects; calling ImageListe makes
    // the list, giving the second info one child.
    EXPECT_TRUE(plain.VynxObjectListChildren().empty());
    ASSERT_EQ(asked.ImageListe()->Count(), 0);
    ASSERT_EQ(asked.VynxObjectListChildren().size(), 1u);
    EXPECT_EQ(XmlWithoutIdsAndEditDates(plain.XmlAsString().toUtf8()),
              XmlWithoutIdsAndEditDates(asked.XmlAsString().toUtf8()));
    // Both write the same XML, ending in an empty DIL element, so a missing list and an empty one
    // look the same on disk.
    EXPECT_TRUE(plain.XmlAsString().endsWith(u"<DIL></DIL>"_s));

    // ClearData(false) does not create the list either.
    plain.ClearData(false);
    EXPECT_TRUE(plain.VynxObjectListChildren().empty());
    Tvyn6DataInfo copy(&root, nullptr, true);
    copy.Assign(asked);
    EXPECT_EQ(copy.ImageListe()->Count(), 0);
    EXPECT_EQ(XmlWithoutIdsAndEditDates(copy.XmlAsString().toUtf8()),
              XmlWithoutIdsAndEditDates(asked.XmlAsString().toUtf8()));
}

TEST(ValueSets, InfoTextFallbackAndRows)
{
    Tvyn6DataInfo info(nullptr, nullptr, false);
    info.SetInfotext(1, iftLieferhinweise, u"eins"_s);
    // With NextLowerAvialable, number 3 is empty and falls back to number 1's text.
    EXPECT_EQ(info.InfoText123(3, NextLowerAvialable, iftLieferhinweise), u"eins"_s);
    info.SetInfotext(3, iftLieferhinweise, u"drei"_s);
    // With No1, a set number gives its own text and an unset one, here 4, falls back to number 1.
    EXPECT_EQ(info.InfoText123(3, No1, iftLieferhinweise), u"drei"_s);
    EXPECT_EQ(info.InfoText123(4, No1, iftLieferhinweise), u"eins"_s);

    // Setting row 3 of an empty text pads two empty lines before it, and every line ends in CR LF:
    // "\r\n\r\nC\r\n".
    info.SetInfotextRow(2, iftMPGHinweise, 3, u"C"_s);
    EXPECT_EQ(info.GetInfotext(2, iftMPGHinweise), u"\r\n\r\nC\r\n"_s);
    EXPECT_EQ(info.GetInfotextRow(2, iftMPGHinweise, 3), u"C"_s);
    // A row past the end reads as empty.
    EXPECT_EQ(info.GetInfotextRow(2, iftMPGHinweise, 4), QString());
    // Row 1000 is not taken: the text stays as it was.
    info.SetInfotextRow(2, iftMPGHinweise, 1000, u"X"_s);
    EXPECT_EQ(info.GetInfotext(2, iftMPGHinweise), u"\r\n\r\nC\r\n"_s);
}

// Setting a row gives the text that splitting it into lines (at CR LF, LF
// or CR), padding, replacing the row and joining with CR LF gives, for
// texts of ended and unended lines, rows above, at and below the end, and
// values holding line breaks.
TEST(ValueSets, InfoTextRowsOfAnyText)
{
    const QString texts[] = {u""_s,       u"a\r\n"_s, u"a\r\nb\r\n"_s, u"a"_s,
                             u"a\nb\r\n"_s, u"a\r"_s,   u"\r\n\r\n"_s,   u"a\r\rb\r\n"_s};
    const int rows[] = {1, 2, 3, 5};
    const QString values[] = {u"X"_s, QString(), u"Y\rZ"_s, u"Y\nZ"_s};
    for (const QString& text : texts)
        for (const int row : rows)
            for (const QString& value : values) {
                // The expected text is built with TStringList: SetText splits at CR LF, LF or CR,
                // the list is padded to the row, Put replaces the row (rows count from 1, indices
                // from 0), and Text joins every line with a trailing CR LF.
                TStringList lines;
                lines.SetText(text);
                while (lines.Count() < row)
                    lines.Add(QString());
                lines.Put(row - 1, value);
                Tvyn6DataInfo info(nullptr, nullptr, false);
                info.SetInfotext(1, iftLieferhinweise, text);
                info.SetInfotextRow(1, iftLieferhinweise, row, value);
                EXPECT_EQ(info.GetInfotext(1, iftLieferhinweise), lines.Text())
                    << text.toStdString() << " row " << row << " value " << value.toStdString();
            }
}

// Rows set through the row writer give the texts that SetInfotextRow
// gives, row after row, whatever order and kind of row comes.
TEST(ValueSets, InfoTextRowWriterSetsRowsAsSetInfotextRowDoes)
{
    // Info picks one of the two infos in each array, so rows for different objects interleave.
    struct Row {
        int Info;
        int Nr;
        Tvyn6InformationFieldType Kind;
        int Row;
        QString Value;
    };
    // Rows come out of order, with a row inside the text, a line break in a value, row 1000,
    // number 0 and an empty value.
    const Row rows[] = {
        {0, 1, iftLieferhinweise, 1, u"eins"_s},     {0, 1, iftLieferhinweise, 3, u"drei"_s},
        {0, 1, iftLieferhinweise, 2, u"zwei"_s},     // inside the text
        {0, 1, iftLieferhinweise, 5, u"f\r\u00fcnf"_s},  // a line break in the value
        {0, 1, iftLieferhinweise, 7, u"sieben"_s},   {0, 2, iftLieferhinweise, 2, u"Nummer 2"_s},
        {0, 1, iftMPGHinweise, 1, u"MPG"_s},         {1, 1, iftLieferhinweise, 1000, u"zu weit"_s},
        {1, 1, iftLieferhinweise, 2, u"B"_s},        {0, 1, iftLieferhinweise, 8, u"wieder"_s},
        {1, 0, iftLieferhinweise, 1, u"Nummer 0"_s}, {1, 1, iftLieferhinweise, 4, QString()},
    };
    Tvyn6DataInfo byRow[2] = {{nullptr, nullptr, false}, {nullptr, nullptr, false}};
    Tvyn6DataInfo byWriter[2] = {{nullptr, nullptr, false}, {nullptr, nullptr, false}};
    // Both sides start from an LF-only text of another kind, to check it is kept as SetInfotextRow
    // keeps it.
    byRow[0].SetInfotext(1, iftMPGHinweise, u"a\nb"_s);  // a text not of CR LF lines
    byWriter[0].SetInfotext(1, iftMPGHinweise, u"a\nb"_s);
    InfotextRowWriter writer;
    for (const Row& r : rows) {
        byRow[r.Info].SetInfotextRow(r.Nr, r.Kind, r.Row, r.Value);
        writer.SetRow(byWriter[r.Info], r.Nr, r.Kind, r.Row, r.Value);
    }
    // Flush runs before any text is read back.
    writer.Flush();
    for (int i = 0; i < 2; ++i)
        for (const Tvyn6InformationFieldType kind : {iftLieferhinweise, iftMPGHinweise})
            for (int nr = 1; nr <= 2; ++nr)
                EXPECT_EQ(byWriter[i].GetInfotext(nr, kind), byRow[i].GetInfotext(nr, kind))
                    << i << ' ' << int(kind) << ' ' << nr;
    EXPECT_EQ(byWriter[0].GetInfotext(1, iftLieferhinweise),
              u"eins\r\nzwei\r\ndrei\r\n\r\nf\r\n\u00fcnf\r\nsieben\r\nwieder\r\n"_s);
}

// Texts shared through a pool once their rows are set stay the same, and
// equal texts of two objects are one text (a catalogue repeats its info
// lines); the pool holds the whole texts only.
TEST(ValueSets, InfoTextRowsShareEqualTexts)
{
    Rm2SharedTexts shared;
    Tvyn6DataInfo first(nullptr, nullptr, false);
    Tvyn6DataInfo second(nullptr, nullptr, false);
    for (Tvyn6DataInfo* info : {&first, &second}) {
        info->SetInfotextRow(1, iftLieferhinweise, 1, u"Lieferzeit 5 Tage"_s);
        info->SetInfotextRow(1, iftLieferhinweise, 3, u"ab Lager"_s);
        // A row inside the text takes the way through the lines.
        info->SetInfotextRow(1, iftLieferhinweise, 2, u"auch 60 mm"_s);
        info->SetInfotextRow(4, iftLieferhinweise, 1, u"Nummer 4"_s);
        // Texts are handed to the pool only after all rows of an info are set.
        info->ShareTexts(shared);
    }
    const QString expected = u"Lieferzeit 5 Tage\r\nauch 60 mm\r\nab Lager\r\n"_s;
    EXPECT_EQ(first.GetInfotext(1, iftLieferhinweise), expected);
    EXPECT_EQ(second.GetInfotext(1, iftLieferhinweise), expected);
    // Equal constData shows the two infos hold one shared buffer rather than equal copies.
    EXPECT_EQ(first.GetInfotext(1, iftLieferhinweise).constData(),
              second.GetInfotext(1, iftLieferhinweise).constData());
    EXPECT_EQ(first.GetInfotext(4, iftLieferhinweise).constData(),
              second.GetInfotext(4, iftLieferhinweise).constData());
    // The pool holds two texts, the whole number-1 and number-4 texts, and none of the single
    // rows.
    EXPECT_EQ(shared.Count(), 2);
}

TEST(ValueSets, ManufacturerRecordOfTheInternalFields)
{
    Tvyn6DataInfo info(nullptr, nullptr, false);
    Tvyn6DataInfoWolkrathValueRec rec;
    rec.R_81_1_Glascode = u"ES12"_s;
    rec.R_81_1_Farbe = u"BR"_s;
    rec.R_81_1_Rest = u"Rest  "_s;
    rec.R_81_4_OfficeAddition = 1.25;
    rec.R_81_7_LieferbarAb = EncodeDate(2024, 2, 29);
    rec.R_81_Rest_9_30[21] = u"Zeile 30"_s;
    rec.R_82_InputCode_100_103[3] = u"IC103"_s;
    rec.R_83_4_BezeichnungGlastuete = u"Tüte"_s;
    rec.R_84_99[15] = u"99er"_s;
    // The record is written as lines of the internal kinds at number 4: 30 lines of kind 81, 103
    // of kind 82 and 10 of kind 83.
    info.WolkrathRecToInfotext(4, rec);

    const QStringList lines81 = info.GetInfotext(4, iftIntern81).split(u"\r\n"_s);
    ASSERT_EQ(lines81.size(), 30);
    // The first line puts Glascode, the empty Oberflaeche and Farbe in fixed columns, then Rest
    // with its trailing spaces.
    EXPECT_EQ(lines81[0], u"ES12     BR Rest  "_s);
    // 1.25 is written as a line beginning "0125".
    EXPECT_TRUE(lines81[3].startsWith(u"0125"_s));
    EXPECT_EQ(lines81[6], u"2024/02/29"_s);
    // A date is written as yyyy/mm/dd, and an unset date as ten spaces.
    EXPECT_EQ(lines81[7], u"          "_s);
    EXPECT_EQ(info.GetInfotext(4, iftIntern82).split(u"\r\n"_s).size(), 103);
    EXPECT_EQ(info.GetInfotext(4, iftIntern83).split(u"\r\n"_s).size(), 10);

    Tvyn6DataInfoWolkrathValueRec back;
    // Reading back trims Rest to "Rest", gives the empty Oberflaeche as an empty string and the
    // unset LieferbarBis as 0.
    info.WolkrathInfotextToRec(4, back);
    EXPECT_EQ(back.R_81_1_Glascode, u"ES12"_s);
    EXPECT_EQ(back.R_81_1_Oberflaeche, QString());
    EXPECT_EQ(back.R_81_1_Farbe, u"BR"_s);
    EXPECT_EQ(back.R_81_1_Rest, u"Rest"_s);
    EXPECT_DOUBLE_EQ(back.R_81_4_OfficeAddition, 1.25);
    EXPECT_EQ(back.R_81_7_LieferbarAb, EncodeDate(2024, 2, 29));
    EXPECT_EQ(back.R_81_8_LieferbarBis, 0);
    EXPECT_EQ(back.R_81_Rest_9_30[21], u"Zeile 30"_s);
    EXPECT_EQ(back.R_82_InputCode_100_103[3], u"IC103"_s);
    EXPECT_EQ(back.R_83_4_BezeichnungGlastuete, u"Tüte"_s);
    EXPECT_EQ(back.R_84_99[15], u"99er"_s);
}
