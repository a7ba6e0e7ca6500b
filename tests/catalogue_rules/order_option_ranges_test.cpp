// Order-option value ranges: the XML form, adding and finding ranges by
// value, free names, the assignment of a product with its dead references,
// the conversion of deprecated RM2 ranges and what the root does after a
// load.
#include "catalogue_rules/order_options/order_option_ranges.h"

#include "base/exceptions.h"
#include "model/core/value_sets.h"
#include "order_option_fixture.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using RangeTest = OrderOptionFixture;

// Tests of order-option value ranges against a shared fixture model, with the ranges Standard,
// Kurven and Texte and the products lens1, lens2 and coating. The tests drive the root's range
// list, a product's range assignment and the RM2 conversion service, then check the results
// through names, ids, XML text and thrown messages. Names turns a list of range pointers into
// their names so whole lists can be compared at once. The order of calls matters: ids become valid
// only after CheckIds or a load, and removing or clearing ranges in the root leaves slots in an
// assignment that no longer resolve to a range.
QStringList Names(const QList<TvynxDataOrderOptionRange*>& aRanges)
{
    QStringList names;
    for (const TvynxDataOrderOptionRange* range : aRanges)
        names.append(range != nullptr ? range->RangeName() : u"-"_s);
    return names;
}

} // namespace

TEST_F(RangeTest, XmlWritesTheFieldsOfTheKindInForce)
{
    // A list of numbers without recommended value: "ID", "OO", "RAN", "NVL".
    TvynxDataOrderOptionRange* kurven = model.Kurven;
    const QString xml = XmlWithoutIds(kurven->XmlBytes());
    EXPECT_TRUE(xml.contains(u"<ID>2</ID><OO>42</OO><RAN>Kurven</RAN><NVL>"_s)) << qPrintable(xml);
    // The list keeps the values in stored order, the non-integer 6.5 included, and the OOR element
    // closes right after NVL.
    EXPECT_TRUE(xml.endsWith(u"<NV>2</NV><NV>4</NV><NV>6.5</NV></NVL></OOR>"_s)) << qPrintable(xml);
    // Fields of the other kinds are left out entirely rather than written empty.
    EXPECT_FALSE(xml.contains(u"NVF"_s) || xml.contains(u"NVR"_s));

    // Every kind reads back to the same text.
    for (TvynxDataOrderOptionRange* range : {model.Standard, model.Kurven, model.Texte}) {
        // Each copy is a fresh range of the root list filled only by Assign, so equal XML shows
        // that Assign carries the kind and every written field.
        TvynxDataOrderOptionRange* copy = root.OrderOptionRanges()->AddOrderOptionRange();
        copy->Assign(*range);
        EXPECT_EQ(copy->ValueKind(), range->ValueKind());
        EXPECT_EQ(XmlWithoutIds(copy->XmlBytes()), XmlWithoutIds(range->XmlBytes()));
    }

    // The last of "NVF" and "NVL" decides the kind.
    struct Case {
        QByteArray Xml;
        TValueKind Kind;
    };
    // One reader range is reused for all cases, so each load must replace the kind left by the
    // case before it.
    const Case cases[] = {
        {"<OOR><ID>5</ID><NVF>1</NVF><NVL><NV>3</NV></NVL></OOR>", vkNumValues},
        {"<OOR><ID>5</ID><NVL><NV>3</NV></NVL><NVF>1</NVF></OOR>", vkNumValue},
        {"<OOR><ID>5</ID><TVL><TV>x</TV></TVL><TVR>x</TVR></OOR>", vkTextValue},
    };
    TvynxDataOrderOptionRange* read = root.OrderOptionRanges()->AddOrderOptionRange();
    for (const Case& c : cases) {
        LoadXml(*read, c.Xml);
        EXPECT_EQ(read->ValueKind(), c.Kind) << c.Xml.constData();
    }
    // After the last case, a text list followed by TVR, the recommended value is marked as used
    // and reads back as the TVR text.
    EXPECT_TRUE(read->RecommendedUsed());
    EXPECT_EQ(read->ValueRecommendedStr(), u"x"_s);
}

TEST_F(RangeTest, TextsOfARange)
{
    struct Case {
        TvynxDataOrderOptionRange* Range;
        QString Kind, From, Recommended, List;
    };
    // Each kind gives text only for the fields it has: a range gives From and Recommended but no
    // list, a number list gives only its list, and a text list gives a recommended text and a list
    // joined with the given separator.
    const Case cases[] = {
        {model.Standard, u"Range"_s, u"10"_s, u"18"_s, QString()},
        {model.Kurven, u"Num-Values"_s, QString(), QString(), u"2;4;6.5"_s},
        {model.Texte, u"Text-Values"_s, QString(), u"ABC"_s, u"ABC;xyz"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Range->ValueKindStr(), c.Kind);
        EXPECT_EQ(c.Range->ValueFromStr(), c.From);
        EXPECT_EQ(c.Range->ValueRecommendedStr(), c.Recommended);
        EXPECT_EQ(c.Range->ValueListStr(u";"_s), c.List);
    }
    EXPECT_EQ(model.Standard->ValueStepStr(), u"0.5"_s);
    // The combined name is the option's display name from TJ9NameFromTyp, then " - ", then the
    // range name.
    EXPECT_EQ(model.Standard->CombinedRangeName(),
              TvynxOrderOptionsFeldTyp::TJ9NameFromTyp(ooftEinschleifhoehe, false) + u" - Standard"_s);
    // Forcing a kind value that ValueKindStr does not handle makes it throw a message naming
    // ValueKind.
    model.Standard->SetValueKind(static_cast<TValueKind>(7));
    EXPECT_TRUE(ExceptionText([&] { model.Standard->ValueKindStr(); }).contains(u"ValueKind"_s));
}

TEST_F(RangeTest, AddingByValueRefusesDuplicatesOfTheSameOption)
{
    TvynxDataOrderOptionRangeList* ranges = root.OrderOptionRanges();
    struct Case {
        TvynxOrderOptionsFeldTypEnum Option;
        QString Name;
        double From, To, Step;
        QString Error;
    };
    // Within one option, names clash case-insensitively, so STANDARD clashes with the fixture's
    // Standard. New values equal to an existing range clash under any name. The same name under
    // another option is accepted.
    const Case cases[] = {
        {ooftEinschleifhoehe, u"STANDARD"_s, 1, 2, 0.1, u"Rangename schon vorhanden: STANDARD"_s},
        {ooftEinschleifhoehe, u"Anders"_s, 10, 30, 0.5, u"Range bereits vorhanden"_s},
        {ooftBoxHoehe, u"Standard"_s, 10, 30, 0.5, QString()},
        // Ranges of "not filled" see no other ranges.
        {ooftNichtgefuellt, u"x"_s, 0, 0, 0, QString()},
        {ooftNichtgefuellt, u"x"_s, 0, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        const QString error =
            ExceptionText([&] { ranges->AddOrderOptionRange(c.Option, c.Name, c.From, c.To, c.Step); });
        // A refused add throws a message naming the list method. For accepted cases the expected
        // error is empty, and every text contains the empty string.
        EXPECT_EQ(error.contains(u"TvynxDataOrderOptionRangeList.AddOrderOptionRange"_s), !c.Error.isEmpty());
        EXPECT_TRUE(error.contains(c.Error)) << qPrintable(error);
    }
    // Three fixture ranges plus the three accepted here, both identical not-filled ranges
    // included, give six.
    EXPECT_EQ(ranges->Count(), 6);
    // Items(3) is the first range added in this test.
    EXPECT_EQ(ranges->Items(3)->Id(), 0);  // until the ids are made valid

    // Get or add: values equal within the tolerance give the range,
    // whatever its name.
    const int count = ranges->Count();
    // 30.000000000001 differs from Standard's To of 30 by less than the tolerance, so Standard is
    // returned despite the new name and nothing is added.
    EXPECT_EQ(ranges->GetOrAddOrderOptionRange(ooftEinschleifhoehe, u"Neu"_s, 10, 30.000000000001, 0.5),
              model.Standard);
    EXPECT_EQ(ranges->Count(), count);
    ranges->AddOrderOptionRange(ooftInset, u"Klein"_s, 0.1, 1, 0.1);
    // Klein matches within tolerance, so the count stays one above its value before Klein was
    // added.
    EXPECT_NE(ranges->GetOrAddOrderOptionRange(ooftInset, u"Klein"_s, 0.1000000000001, 1, 0.1), nullptr);
    EXPECT_EQ(ranges->Count(), count + 1);
    // From 0.2 matches no range, so a new one is made; the name klein clashes case-insensitively
    // with Klein and takes the suffix 1.
    TvynxDataOrderOptionRange* other = ranges->GetOrAddOrderOptionRange(ooftInset, u"klein"_s, 0.2, 1, 0.1);
    EXPECT_EQ(other->RangeName(), u"klein1"_s);
    // A range made from From, To and Step is of kind vkNumValue.
    EXPECT_EQ(other->ValueKind(), vkNumValue);
}

TEST(OrderOptionRanges, FreeNamesEndAfterTenThousand)
{
    // A name that is not taken comes back unchanged, without a suffix.
    EXPECT_EQ(vynxNextFreeRangeName(u"OldRM2Range"_s, [](const QString&) { return false; }), u"OldRM2Range"_s);
    // Taken names are passed over by counting up from 1 after the bare name.
    EXPECT_EQ(vynxNextFreeRangeName(u"R"_s,
                                    [](const QString& aName) { return aName == u"R"_s || aName == u"R1"_s; }),
              u"R2"_s);
    // The suffix 10000 itself is still tried.
    EXPECT_EQ(vynxNextFreeRangeName(u"R"_s, [](const QString& aName) { return aName != u"R10000"_s; }),
              u"R10000"_s);
    const QString error = [] {
        try {
            // When every name is taken, the search stops after 10000 and throws instead.
            vynxNextFreeRangeName(u"R"_s, [](const QString&) { return true; });
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }();
    EXPECT_TRUE(error.contains(u"TvynxDataOrderOptionRangeListSimple.NextFreeRangeName"_s));
    EXPECT_TRUE(error.contains(u"Kein freier Rangename vorhanden: a>10000"_s));
}

TEST_F(RangeTest, AssignmentHoldsOneLiveRangePerOptionAndPassesOverDeadOnes)
{
    // The assignment belongs to lens1 and refers to ranges held in the root's list.
    TvynxDataOrderOptionRangeAssignment* assignment = lens1->OrderOptionRanges();
    TvynxDataOrderOptionRangeList* ranges = root.OrderOptionRanges();
    TvynxDataOrderOptionRange* hoch = ranges->AddOrderOptionRange(ooftEinschleifhoehe, u"Hoch"_s, 20, 40, 1);
    // CheckIds gives hoch a valid id, which it needs before it can be added by id.
    ranges->CheckIds();
    assignment->AddOrderOptionRange(model.Standard);
    assignment->AddOrderOptionRange(model.Kurven);
    // Hoch has the same option as Standard, so Standard is dropped and Hoch is appended after
    // Kurven, which keeps the count at two.
    EXPECT_EQ(assignment->AddOrderOptionRangeId(hoch->Id()), hoch);  // replaces Standard
    // An id with no range returns null and adds nothing.
    EXPECT_EQ(assignment->AddOrderOptionRangeId(99), nullptr);
    EXPECT_EQ(assignment->OrderOptionRangeCount(), 2);
    EXPECT_EQ(Names(assignment->OrderOptionRangesToArray()), (QStringList{u"Kurven"_s, u"Hoch"_s}));
    EXPECT_EQ(assignment->OrderOptionRangeNameByOrderOption(ooftEinschleifhoehe), u"Hoch"_s);

    QList<OrderOptionProductView*> lenses;
    // FillLensList collects the products whose assignments hold the range, here only lens1.
    hoch->FillLensList(lenses);
    EXPECT_EQ(lenses, QList<OrderOptionProductView*>{lens1.get()});

    // Deleting a range from the root's list leaves a dead reference; a new
    // range is never taken for it.
    ranges->Remove(hoch);
    // The dead slot of Einschleifhoehe is not filled by a new range of that option, and the count
    // still includes the dead slot.
    TvynxDataOrderOptionRange* fresh = ranges->AddOrderOptionRange(ooftEinschleifhoehe, u"Neu"_s, 1, 2, 1);
    EXPECT_EQ(assignment->OrderOptionRangeCount(), 2);
    EXPECT_EQ(assignment->OrderOptionRange(1), nullptr);
    EXPECT_EQ(assignment->OrderOptionRangeByOrderOption(ooftEinschleifhoehe), nullptr);
    EXPECT_FALSE(assignment->ContainsOrderOptionRange(fresh));
    // Index 2 lies past the two slots, the dead one included, so the getter throws.
    EXPECT_TRUE(ExceptionText([&] { assignment->OrderOptionRange(2); }).contains(u"Index out of Range"_s));
    // Adding fresh appends a third slot instead of reusing the dead one, while the array lists
    // only live ranges.
    assignment->AddOrderOptionRange(fresh);
    EXPECT_EQ(Names(assignment->OrderOptionRangesToArray()), (QStringList{u"Kurven"_s, u"Neu"_s}));
    EXPECT_EQ(assignment->OrderOptionRangeCount(), 3);

    // Clearing the root's list kills all references.
    ranges->ClearData(false);
    EXPECT_EQ(assignment->OrderOptionRangeCount(), 3);
    EXPECT_TRUE(assignment->OrderOptionRangesToArray().isEmpty());
}

TEST_F(RangeTest, AssignOfAProductCarriesItsRanges)
{
    lens1->OrderOptionRanges()->AddOrderOptionRange(model.Standard);
    lens1->OrderOptionRanges()->AddOrderOptionRange(model.Texte);
    // The file form holds no references.
    EXPECT_FALSE(lens1->OrderOptionRanges()->XmlBytes().contains("OOR>"));

    std::unique_ptr<TestOrderOptionLens> copy = build.AddOrderOptionLens(u"L3"_s, u"Kopie"_s);
    // Assign copies the product code too, so the copy reports L1 instead of its own L3.
    copy->Assign(*lens1);
    EXPECT_EQ(copy->OrderOptionProductCode(), u"L1"_s);
    EXPECT_EQ(Names(copy->OrderOptionRanges()->OrderOptionRangesToArray()), (QStringList{u"Standard"_s, u"Texte"_s}));
    EXPECT_EQ(copy->OrderOptionsTJ9()->GroupIds()->Count(), 2);

    // Into another root: the ranges of the same option and name there.
    Tvyn6Dataobject other;
    ModelBuilder otherBuild(other);
    otherBuild.FillOrderOptions();
    // Items(2) is Texte in the builder's fill order, so the other root lacks it.
    other.OrderOptionRanges()->Remove(other.OrderOptionRanges()->Items(2));  // no "Texte"
    std::unique_ptr<TestOrderOptionLens> foreign = otherBuild.AddOrderOptionLens(u"X"_s, u"X"_s);
    // In another root each range is looked up by option and name: Standard maps to that root's
    // first range, and Texte finds no match and is dropped.
    foreign->Assign(*lens1);
    const QList<TvynxDataOrderOptionRange*> taken = foreign->OrderOptionRanges()->OrderOptionRangesToArray();
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken.at(0), other.OrderOptionRanges()->Items(0));
}

TEST_F(RangeTest, DeprecatedRangesBecomeSharedNamedRanges)
{
    std::unique_ptr<TestOrderOptionLens> lens3 = build.AddOrderOptionLens(u"L3"_s, u"Dritte"_s);
    // lens1 and lens2 have identical deprecated Inset values, and lens3 has other Inset values
    // plus Standard's Einschleifhoehe values.
    lens1->Deprecated().Set(ooftInset, 0.5, 3, 0.25);
    lens2->Deprecated().Set(ooftInset, 0.5, 3, 0.25);
    lens3->Deprecated().Set(ooftInset, 1, 2, 0.5);
    lens3->Deprecated().Set(ooftEinschleifhoehe, 10, 30, 0.5);  // the values of "Standard"
    coating->Deprecated().Set(ooftFeld900, 1, 9, 1);
    // The conversion turns each product's deprecated values into an assigned named range and
    // reuses an existing range with the same option and values.
    root.Services().OrderOptions->ReorgRM2DataToTJ9();

    const TvynxDataOrderOptionRange* first = lens1->OrderOptionRanges()->OrderOptionRangeByOrderOption(ooftInset);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RangeName(), u"OldRM2Range"_s);
    // Equal values on two products share one converted range.
    EXPECT_EQ(lens2->OrderOptionRanges()->OrderOptionRangeByOrderOption(ooftInset), first);
    // Other values for the same option need a new range, which takes the next free suffix.
    EXPECT_EQ(lens3->OrderOptionRanges()->OrderOptionRangeNameByOrderOption(ooftInset), u"OldRM2Range1"_s);
    EXPECT_EQ(lens3->OrderOptionRanges()->OrderOptionRangeByOrderOption(ooftEinschleifhoehe), model.Standard);
    // Names are free per option, so the Feld900 range can reuse the bare name.
    EXPECT_EQ(coating->OrderOptionRanges()->OrderOptionRangeNameByOrderOption(ooftFeld900), u"OldRM2Range"_s);
    // Three fixture ranges plus the three created, two for Inset and one for Feld900; the
    // Einschleifhoehe values map onto Standard.
    EXPECT_EQ(root.OrderOptionRanges()->Count(), 6);
    for (TestOrderOptionProduct* product : {static_cast<TestOrderOptionProduct*>(lens1.get()),
                                            static_cast<TestOrderOptionProduct*>(coating.get())}) {
        // The deprecated values of each converted product are cleared once and no longer report
        // the option's range as used.
        EXPECT_EQ(product->Deprecated().ClearCount, 1);
        EXPECT_FALSE(product->Deprecated().GetUseRange(ooftInset));
    }
}

TEST(OrderOptionRanges, AfterLoadRangesOfNoOptionAreGoneAndIdsAreValid)
{
    Tvyn6Dataobject source;
    ModelBuilder(source).FillEveryList();
    TvynxDataOrderOptionRangeList* ranges = source.OrderOptionRanges();
    // A range of no option, and one left without a valid id because CheckIds is never called.
    ranges->AddOrderOptionRange(ooftNichtgefuellt, u"leer"_s, 1, 2, 1);
    ranges->AddOrderOptionRange(ooftInset, u"ohne Id"_s, 1, 2, 1);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    source.SaveToXmlStream(buffer);
    // Saving writes ids as they stand, so the range of no option is written with id 0 and option
    // 0.
    EXPECT_TRUE(buffer.data().contains("<ID>0</ID><OO>0</OO><RAN>leer</RAN>"));
    buffer.seek(0);

    Tvyn6Dataobject target;
    // Loading drops the range of no option and keeps the range read with id 0, giving it an id.
    target.LoadFromXMLStream(buffer);
    const QList<TvynxDataOrderOptionRange*> loaded = target.OrderOptionRanges()->OrderOptionRangesAsArray();
    EXPECT_EQ(Names(loaded), (QStringList{u"Standard"_s, u"Kurven"_s, u"Texte"_s, u"ohne Id"_s}));
    // Ids of 0 read inside the list took the next free one while reading.
    EXPECT_EQ(loaded.at(3)->Id(), 5);
}
