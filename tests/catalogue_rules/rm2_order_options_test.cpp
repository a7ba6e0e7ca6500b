// RM2 order options: the four channel sets, their XML, the names and titles
// of the options, the deprecated value ranges, the comparison with the TJ9
// assignment and the usage lists over the root's lenses.
#include "catalogue_rules/order_options/rm2_order_options.h"

#include "base/string_list.h"
#include "catalogue_rules/order_options/differing_names.h"
#include "model/core/object_dictionary.h"
#include "model/lenses/lens.h"
#include "model/lenses/lens_list.h"
#include "order_option_fixture.h"

#include <QBuffer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Decodes byte for byte as Latin-1, the same encoding OropXml produces, so the written XML can be
// searched as a QString.
QString XmlText(const QByteArray& aBytes)
{
    return QString::fromLatin1(aBytes);
}

// Takes the bytes by value because QBuffer needs a non-const QByteArray; the buffer reads this
// local copy, which lives until LoadFromXMLStream returns, and must be opened before the load or
// nothing is read.
template <class T>
void LoadFromBytes(T& aObject, QByteArray aBytes)
{
    QBuffer buffer(&aBytes);
    buffer.open(QIODevice::ReadOnly);
    aObject.LoadFromXMLStream(buffer);
}

// Wraps the given elements in an OROP element, the root the RM2 options are read from in these
// tests.
QByteArray OropXml(const QString& aInner)
{
    return (u"<OROP>"_s + aInner + u"</OROP>"_s).toLatin1();
}

} // namespace

TEST(Rm2OrderOptions, AnOptionHasOneChannelWhicheverWayItIsSet)
{
    // Each option sits under one priority channel: assigning a set moves its options out of any
    // other channel, so EinzelPD, first given to TelFaxDFUEKann, ends in TelFaxMuss alone, and
    // TelFaxDFUEKann keeps only ZylinderAchse.
    Tvyn6DataOrderOptionsRm2 options(nullptr, nullptr, false);
    options.SetOptionsTelFaxDFUEKann({ooftEinzelPD, ooftZylinderAchse});
    options.SetOptionsTelFaxMuss({ooftNormalPD, ooftEinzelPD});
    EXPECT_EQ(options.OptionsTelFaxMuss(), (TvynxOrderOptionsFeldTypSet{ooftNormalPD, ooftEinzelPD}));
    EXPECT_EQ(options.OptionsTelFaxDFUEKann(), TvynxOrderOptionsFeldTypSet{ooftZylinderAchse});
    EXPECT_EQ(options.GetOrderOptionPrio(ooftEinzelPD), oopTelFaxMuss);

    // OptionsMuss is expected to hold TelFaxMuss and DFUEMuss together: NormalPD and EinzelPD from
    // the first, and ZylinderAchse, moved here out of the Kann channel.
    options.SetOrderOptionPrio(ooftZylinderAchse, oopDFUEMuss);
    EXPECT_EQ(options.OptionsMuss(), (TvynxOrderOptionsFeldTypSet{ooftNormalPD, ooftEinzelPD, ooftZylinderAchse}));
    EXPECT_TRUE(options.OptionsTelFaxDFUEKann().IsEmpty());
    // oopNone takes an option out of every channel, leaving EinzelPD and ZylinderAchse as the two
    // used options.
    options.SetOrderOptionPrio(ooftNormalPD, oopNone);
    EXPECT_EQ(options.GetOrderOptionPrio(ooftNormalPD), oopNone);
    EXPECT_EQ(options.OptionsVerwendet().Size(), 2u);

    // A priority outside the enumeration is refused before anything changes.
    EXPECT_TRUE(ExceptionText([&] {
                    options.SetOrderOptionPrio(ooftEinzelPD, static_cast<TvynxOrderOptionsRm2PrioEnum>(9));
                }).contains(u"Case-Item nicht berücksichtigt -> Value"_s));
    EXPECT_EQ(options.GetOrderOptionPrio(ooftEinzelPD), oopTelFaxMuss);
}

TEST(Rm2OrderOptions, XmlWritesTheChannelsInOrderAndReadingKeepsOneChannelPerOption)
{
    Tvyn6DataOrderOptionsRm2 options(nullptr, nullptr, false);
    options.SetOrderOptionPrio(ooftZylinderAchse, oopTelFaxDFUEMuss);
    options.SetOrderOptionPrio(ooftEinzelPD, oopDFUEMuss);
    options.SetOrderOptionPrio(ooftNormalPD, oopTelFaxDFUEKann);
    options.SetOrderOptionPrio(ooftHSAKorrektur, oopTelFaxMuss);
    options.OrderOptionsRangeDeprecated()->SetUseRange(ooftEinschleifhoehe, true);
    options.OrderOptionsRangeDeprecated()->SetMaxValue(ooftEinschleifhoehe, 30);
    const QString xml = XmlText(options.XmlBytes());
    // Each channel element carries one option code, and the channels come out as MUTE, KADU, MUDU,
    // MUTEDU although the priorities were set in another order, followed by the ranges in OORA;
    // the test ties 10 to HSAKorrektur under TelFaxMuss, 20 to NormalPD, 22 to EinzelPD under
    // DFUEMuss and 23 to ZylinderAchse.
    EXPECT_TRUE(xml.contains(u"<MUTE>10</MUTE><KADU>20</KADU><MUDU>22</MUDU><MUTEDU>23</MUTEDU><OORA>"_s)) << qPrintable(xml);

    Tvyn6DataOrderOptionsRm2 loaded(nullptr, nullptr, false);
    LoadFromBytes(loaded, options.XmlBytes());
    // Reading the written XML and writing it again yields the same text, ranges included.
    EXPECT_EQ(XmlText(loaded.XmlBytes()), xml);

    // An option under two channels ends in the later one only (the writer
    // must never give one option two priorities); codes of 0 or below and
    // texts that are no number add nothing.
    LoadFromBytes(loaded, OropXml(u"<MUTE>22</MUTE><MUTEDU>22</MUTEDU><KADU>0</KADU><MUDU>-3</MUDU><MUDU>x</MUDU>"_s));
    // Code 22, EinzelPD, is read under MUTE and then MUTEDU, so the later TelFaxDFUEMuss channel
    // keeps it, and 0, -3 and x add nothing; the options from the earlier load are gone too, so
    // loading replaces what the object held.
    EXPECT_EQ(loaded.OptionsVerwendet(), TvynxOrderOptionsFeldTypSet{ooftEinzelPD});
    EXPECT_EQ(loaded.GetOrderOptionPrio(ooftEinzelPD), oopTelFaxDFUEMuss);
}

TEST(Rm2OrderOptions, NamesTitlesAndTheirTexts)
{
    Tvyn6DataOrderOptionsNames names(nullptr, nullptr, false);
    TStringList strings;
    names.Rm2OptionsToStrings(strings, {ooftFeld900, ooftHSAKorrektur});
    // Feld900 has no title yet and is skipped, leaving the HSAKorrektur name as the only entry.
    EXPECT_EQ(strings.Count(), 1);  // no title yet: the free field gives nothing
    names.SetTitelnameAb900(ooftFeld900, u"Gravur links"_s);
    // Titles are kept only for the free fields: the one given to HSAKorrektur is dropped, as the
    // empty result below shows.
    names.SetTitelnameAb900(ooftHSAKorrektur, u"ignored"_s);
    names.Rm2OptionsToStrings(strings, {ooftFeld900, ooftHSAKorrektur});
    // Two entries, not three, so the call replaces what the list held.
    ASSERT_EQ(strings.Count(), 2);
    EXPECT_EQ(strings[0], TvynxOrderOptionsFeldTyp::Rm2IndexStrNameFromTyp(ooftHSAKorrektur, false));
    EXPECT_EQ(strings[1], u"Gravur links"_s);
    EXPECT_TRUE(names.GetTitelnameAb900(ooftHSAKorrektur).isEmpty());

    // Names match without regard to case, so GRAVUR LINKS finds the Feld900 title; the REMARK name
    // and an unknown text add nothing to the result.
    TStringList given(QStringList{u"GRAVUR LINKS"_s, strings[0],
                                  TvynxOrderOptionsFeldTyp::NameFromTyp(ooftREMARK), u"nothing"_s});
    EXPECT_EQ(names.StringsToOptionsRm2(given), (TvynxOrderOptionsFeldTypSet{ooftFeld900, ooftHSAKorrektur}));
    // REMARK is not taken as an RM2 option: the call throws its precondition text instead of
    // returning a name.
    EXPECT_TRUE(ExceptionText([&] { names.Rm2OptionsToString({ooftREMARK}); })
                    .contains(u"RM2-OrderOption Vorraussetzung: Index:"_s));

    // Index 11 is refused, so only index 2 holds a short maker name; asking for index 3 with
    // NextLowerAvialable falls back to a lower filled index, here 2, and yields PD.
    names.SetHerstellerbezeichnung(ooftNormalPD, 2, blkKurz, u"PD"_s);
    names.SetHerstellerbezeichnung(ooftNormalPD, 11, blkKurz, u"elf"_s);
    EXPECT_TRUE(names.GetHerstellerbezeichnung(ooftNormalPD, 11, blkKurz).isEmpty());
    EXPECT_EQ(names.Herstellerbezeichnung123(ooftNormalPD, 3, blkKurz, NextLowerAvialable), u"PD"_s);
    EXPECT_FALSE(names.HerstellerbezeichnungIsEmpty(ooftNormalPD, 2));
    // Emptiness is checked per index: index 1 of NormalPD is empty, and EinzelPD, with no names at
    // all, counts as empty without an index.
    EXPECT_TRUE(names.HerstellerbezeichnungIsEmpty(ooftNormalPD, 1));
    EXPECT_TRUE(names.HerstellerbezeichnungIsEmpty(ooftEinzelPD));
}

TEST(Rm2OrderOptions, NamesXmlRoundTripWithTheDifferingNames)
{
    Tvyn6Dataobject root;
    Tvyn6DataOrderOptionsNames* names = root.OrderOptionsNames();
    names->SetTitelnameAb900(ooftFeld949, u"Letztes <Feld>"_s);
    names->SetHerstellerbezeichnung(ooftNichtgefuellt, 1, blkLang, u"Leer"_s);
    names->SetHerstellerbezeichnung(ooftGravurtext, 10, blkKurz, u"Gravur"_s);
    names->OrderOptionsDifferingNameList()->AddDifferingName(ooftEinzelPD, u"Einzel-PD"_s, u"EPD"_s);
    const QByteArray xml = names->XmlBytes();
    // The angle brackets in the title are written as entities, and the long name at index 1 is
    // written as the element HBLA0-1.
    EXPECT_TRUE(xml.contains("<TITEL949>Letztes &lt;Feld&gt;</TITEL949>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<HBLA0-1>Leer</HBLA0-1>")) << xml.constData();

    Tvyn6Dataobject other;
    // Loading into a second root's names and writing again gives the same bytes, with the one
    // differing name kept.
    LoadFromBytes(*other.OrderOptionsNames(), xml);
    EXPECT_EQ(other.OrderOptionsNames()->XmlBytes(), xml);
    EXPECT_EQ(other.OrderOptionsNames()->OrderOptionsDifferingNameList()->Count(), 1);
}

TEST(Rm2OrderOptions, DeprecatedRangeValues)
{
    struct Case {
        double Min, Max, Step;
        QList<double> Expected;
    };
    // Values run from Min up to Max by Step and include Max when reached: 1 to 2 by 0.25 gives
    // five values; a step of 0 gives Min and Max, or one value when they are equal; Min above Max
    // or a negative step gives Min alone. Each case sets all four values and the fill replaces the
    // list, so cases don't carry over.
    const Case cases[] = {
        {1, 2, 0.25, {1, 1.25, 1.5, 1.75, 2}},
        {1, 2, 0, {1, 2}},
        {1, 1, 0, {1}},
        {3, 2, 1, {3}},
        {1, 5, -1, {1}},
    };
    Tvyn6DataOrderOptionsRangeRm2Deprecated ranges(nullptr, nullptr, false);
    QList<double> values;
    for (const Case& c : cases) {
        ranges.SetUseRange(ooftEinschleifhoehe, true);
        ranges.SetMinValue(ooftEinschleifhoehe, c.Min);
        ranges.SetMaxValue(ooftEinschleifhoehe, c.Max);
        ranges.SetStufeValue(ooftEinschleifhoehe, c.Step);
        ranges.FillRangeToDoubleArray(ooftEinschleifhoehe, values);
        EXPECT_EQ(values, c.Expected) << c.Min << " " << c.Max << " " << c.Step;
    }
    // A tiny step over a wide range stops at the cap.
    ranges.SetMinValue(ooftEinschleifhoehe, -1000);
    ranges.SetMaxValue(ooftEinschleifhoehe, 1000);
    ranges.SetStufeValue(ooftEinschleifhoehe, 1e-9);
    ranges.FillRangeToDoubleArray(ooftEinschleifhoehe, values);
    // The range spans 2000 units, so a step of 1e-9 would mean about 2e12 values; the list is cut
    // to kMaxRm2RangeValues entries.
    EXPECT_EQ(values.size(), kMaxRm2RangeValues);

    TStringList strings;
    // A step of 1000 over -1000 to 1000 gives three values; FillRangeToStrings writes them with
    // the one decimal asked for, each ended by CR LF, while GetMinValueStr uses two decimals.
    ranges.SetStufeValue(ooftEinschleifhoehe, 1000);
    ranges.FillRangeToStrings(ooftEinschleifhoehe, strings, 1);
    EXPECT_EQ(strings.Text(), u"-1000.0\r\n0.0\r\n1000.0\r\n"_s);
    EXPECT_EQ(ranges.GetMinValueStr(ooftEinschleifhoehe), u"-1000.00"_s);

    // Off: nothing listed and no texts, though values are stored.
    ranges.SetUseRange(ooftEinschleifhoehe, false);
    ranges.FillRangeToDoubleArray(ooftEinschleifhoehe, values);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_TRUE(ranges.GetMinValueStr(ooftEinschleifhoehe).isEmpty());
    // A comma is read as the decimal point, and setting a value by text does not switch the range
    // back on.
    ranges.SetMinValueStr(ooftEinschleifhoehe, u"2,5"_s);
    EXPECT_EQ(ranges.GetMinValue(ooftEinschleifhoehe), 2.5);
    EXPECT_FALSE(ranges.GetUseRange(ooftEinschleifhoehe));
}

TEST(Rm2OrderOptions, DeprecatedRangesXmlAndAssignValues)
{
    Tvyn6DataOrderOptionsRangeRm2Deprecated ranges(nullptr, nullptr, false);
    // MINV21 with a comma and STUV21 with a point are both read; 21 is EinschleifPD, whose range
    // reads as used though no URANG21 is given, while URANG22 set to 0 leaves EinzelPD's range
    // off.
    LoadFromBytes(ranges, "<OORA><MINV21>1,5</MINV21><MAXV21>4</MAXV21><STUV21>0.5</STUV21>"
                          "<URANG22>0</URANG22><MINV999>3</MINV999></OORA>");
    EXPECT_TRUE(ranges.GetUseRange(ooftEinschleifPD));
    EXPECT_EQ(ranges.GetMinValue(ooftEinschleifPD), 1.5);
    EXPECT_FALSE(ranges.GetUseRange(ooftEinzelPD));
    EXPECT_EQ(XmlText(ranges.XmlBytes()).count(u"URANG"_s), 2);  // one used range: its start and end tag

    // Only options that the owning RM2 options use are copied.
    Tvyn6DataOrderOptionsRm2 owner(nullptr, nullptr, false);
    owner.SetOrderOptionPrio(ooftEinzelPD, oopTelFaxMuss);
    Tvyn6DataOrderOptionsRangeRm2Deprecated source(nullptr, nullptr, false);
    source.SetUseRange(ooftEinzelPD, true);
    source.SetMaxValue(ooftEinzelPD, 40);
    source.SetUseRange(ooftNormalPD, true);
    owner.OrderOptionsRangeDeprecated()->AssignValues(&source, {ooftEinzelPD, ooftNormalPD}, true);
    EXPECT_EQ(owner.OrderOptionsRangeDeprecated()->GetMaxValue(ooftEinzelPD), 40);
    EXPECT_FALSE(owner.OrderOptionsRangeDeprecated()->GetUseRange(ooftNormalPD));
}

TEST_F(OrderOptionFixture, Rm2AndTj9OptionsSideBySide)
{
    // L1's TJ9 groups: Zentrierung and Fassung (see the fixture).
    Tvyn6DataOrderOptionsRm2 rm2(&root, nullptr, false);
    const TvynxOrderOptionsFeldTypSet tj9 = lens1->OrderOptionsTJ9()->UsedOrderOptionsAsSet();
    ASSERT_FALSE(tj9.IsEmpty());
    rm2.SetOptionsTelFaxMuss(tj9);
    rm2.SetOrderOptionPrio(ooftZylinderAchse, oopTelFaxDFUEKann);
    rm2.SetOrderOptionPrio(ooftFeld905, oopTelFaxDFUEKann);  // outside TJ9: not compared
    // both holds pointers to rm2 and the lens's TJ9 data, so a change made to rm2 later shows in
    // its results.
    Tvyn6DataOrderOptionsRm2Tj9 both(&root, &rm2, lens1->OrderOptionsTJ9(), lens1->OrderOptionRanges());
    EXPECT_EQ(both.OrderOptionsRm2(), &rm2);
    // Only ZylinderAchse counts as missing in TJ9; Feld905 is left out of that comparison yet is
    // still listed in OrderOptionsRM2TJ9.
    EXPECT_EQ(both.OrderOptionsRM2TJ9MissingInTJ9(), TvynxOrderOptionsFeldTypSet{ooftZylinderAchse});
    EXPECT_TRUE(both.OrderOptionsRM2TJ9MissingInRM2().IsEmpty());
    EXPECT_TRUE(both.OrderOptionsRM2TJ9().Contains(ooftFeld905));

    // vynxNonTj9OrderOptions is taken away first so the removed option is one the comparison
    // covers; taking it out of RM2 makes it the one option missing there.
    const TvynxOrderOptionsFeldTypEnum first = TvynxOrderOptionsFeldTyp::SetAsArray(tj9 - vynxNonTj9OrderOptions())[0];
    rm2.RemoveOrderOption(first);
    EXPECT_EQ(both.OrderOptionsRM2TJ9MissingInRM2(), TvynxOrderOptionsFeldTypSet{first});
    TStringList strings;
    both.OrderOptionsRM2TJ9MissingInRM2ToStrings(strings);
    EXPECT_EQ(strings.Count(), 1);
}

TEST(Rm2OrderOptions, LensesUseTheirRm2OptionsAndDeprecatedRangesBecomeNamedRangesOnLoad)
{
    Tvyn6Dataobject root;
    ModelBuilder build(root);
    Tvyn6DataGlas* a = build.AddLens(u"A"_s, u"Glas A"_s);
    Tvyn6DataGlas* b = build.AddLens(u"B"_s, u"Glas B"_s);
    Tvyn6DataGlas* c = build.AddLens(u"C"_s, u"Glas C"_s);
    // A and C use the option, B uses it in no channel, and all three get a used range from 10 by
    // 0.5, C's ending at 40 instead of 30.
    a->OrderOptionsRm2()->SetOrderOptionPrio(ooftEinschleifhoehe, oopTelFaxMuss);
    c->OrderOptionsRm2()->SetOrderOptionPrio(ooftEinschleifhoehe, oopTelFaxDFUEKann);
    for (Tvyn6DataGlas* lens : {a, b, c}) {
        Tvyn6DataOrderOptionsRangeRm2Deprecated* ranges = lens->OrderOptionsRm2()->OrderOptionsRangeDeprecated();
        ranges->SetUseRange(ooftEinschleifhoehe, true);
        ranges->SetMinValue(ooftEinschleifhoehe, 10);
        ranges->SetMaxValue(ooftEinschleifhoehe, lens == c ? 40 : 30);
        ranges->SetStufeValue(ooftEinschleifhoehe, 0.5);
    }

    Tvyn6DataOrderOptionsRm2ZuweisungRecData usage;
    root.Glasliste()->FillOrderOptionsRm2ZuweisungRecList(usage);
    const auto& users = usage.OrderOptionZuweisungArray[ooftEinschleifhoehe];
    // Only lenses that use the option are listed, A before C, each with its code, name and
    // priority.
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0].code, u"A"_s);
    EXPECT_EQ(users[1].GlasZuschlagBezeichnung, u"Glas C"_s);
    EXPECT_EQ(users[1].Prio, oopTelFaxDFUEKann);

    Tvyn6Dataobject loaded;
    // Loading the written XML turns each lens's used deprecated range into a named range and
    // switches the deprecated one off.
    LoadFromBytes(loaded, root.XmlBytes());
    ASSERT_EQ(loaded.Glasliste()->Count(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        const Tvyn6DataGlas* lens = loaded.Glasliste()->GlasObjectByIndex(i);
        EXPECT_FALSE(lens->OrderOptionsRm2()->OrderOptionsRangeDeprecated()->GetUseRange(ooftEinschleifhoehe));
        names.append(lens->OrderOptionRanges()->OrderOptionRangeNameByOrderOption(ooftEinschleifhoehe));
    }
    // A and B, with equal values, share OldRM2Range, B included though it uses the option in no
    // channel; C's other maximum gets a new name with 1 appended.
    EXPECT_EQ(names, (QStringList{u"OldRM2Range"_s, u"OldRM2Range"_s, u"OldRM2Range1"_s}));
    const Tvyn6DataGlas* third = loaded.Glasliste()->GlasObjectByIndex(2);
    EXPECT_EQ(third->OrderOptionsRm2()->GetOrderOptionPrio(ooftEinschleifhoehe), oopTelFaxDFUEKann);
    // The lens's view of both forms: the range is TJ9 data now, the option RM2 data only.
    EXPECT_EQ(third->OrderOptions().OrderOptionRanges()->OrderOptionRangeCount(), 1);
    EXPECT_EQ(third->OrderOptions().OrderOptionsRM2TJ9(), TvynxOrderOptionsFeldTypSet{ooftEinschleifhoehe});
}

// Options made with an id outside a load hold the id after theirs for their
// deprecated ranges: the ranges made later take it (the XML stays that of
// ranges made at once), renumbering keeps it apart, and a copy reads the
// ranges of the source's element.
TEST(Rm2OrderOptions, DeprecatedRangesMadeOnFirstUseKeepTheIdAfterTheOptions)
{
    Tvyn6Dataobject root;
    TvynxObjectDictionary& dict = root.ObjectDict();
    Tvyn6DataOrderOptionsRm2 options(&root, nullptr, true);
    const qint64 next = dict.NextObjectId();
    // With the options at id n, the ranges get n+1 when first asked for and NextObjectId stays at
    // n+2.
    EXPECT_EQ(next, options.ObjectID() + 2);
    // The XML is taken before the ranges exist; the same bytes afterwards show that making them
    // changes no output.
    const QByteArray xml = options.XmlBytes();
    Tvyn6DataOrderOptionsRangeRm2Deprecated* ranges = options.OrderOptionsRangeDeprecated();
    EXPECT_EQ(ranges->ObjectID(), options.ObjectID() + 1);
    EXPECT_EQ(dict.ObjectFromId(ranges->ObjectID()), ranges);
    EXPECT_EQ(ranges->EditDate(), options.EditDate());
    EXPECT_EQ(options.XmlBytes(), xml);
    // Making the ranges used the held id rather than a new one.
    EXPECT_EQ(dict.NextObjectId(), next);

    Tvyn6DataOrderOptionsRm2 later(&root, nullptr, true);
    // ReNumObjectIds runs between the two constructions, and both later options still find their
    // ranges right after their own id.
    dict.ReNumObjectIds();
    Tvyn6DataOrderOptionsRm2 after(&root, nullptr, true);
    EXPECT_EQ(later.OrderOptionsRangeDeprecated()->ObjectID(), later.ObjectID() + 1);
    EXPECT_EQ(after.OrderOptionsRangeDeprecated()->ObjectID(), after.ObjectID() + 1);

    // Read from an element without ranges, options keep for them the edit
    // date they had when made.
    Tvyn6DataOrderOptionsRm2 older(&root, nullptr, true);
    const TDateTime olderMade = older.EditDate();
    // The element carries an ED date and one MUTE code but no OORA element.
    LoadFromBytes(older, OropXml(u"<ED>200001010000</ED><MUTE>10</MUTE>"_s));
    EXPECT_NE(older.EditDate(), olderMade);
    EXPECT_EQ(older.OrderOptionsRangeDeprecated()->EditDate(), olderMade);
    // Code 10 under MUTE is read as HSAKorrektur at TelFaxMuss.
    EXPECT_EQ(older.GetOrderOptionPrio(ooftHSAKorrektur), oopTelFaxMuss);

    ranges->SetUseRange(ooftEinschleifhoehe, true);
    ranges->SetMaxValue(ooftEinschleifhoehe, 30);
    // The first options' ranges were changed through the pointer after their XML was taken; Assign
    // carries the maximum of 30 into after's ranges.
    after.Assign(options);
    EXPECT_DOUBLE_EQ(after.OrderOptionsRangeDeprecated()->GetMaxValue(ooftEinschleifhoehe), 30);
    // The dictionary records no errors and its integrity check passes after all the id handling
    // above.
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
    dict.CheckIntegrity();
}
