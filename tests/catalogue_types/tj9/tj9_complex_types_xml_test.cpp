// TJ9 value XML: the written elements, the skip rules and round trips
// through the scan-line readers.

#include "catalogue_types/tj9/tj9_complex_types.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "support/test_print.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The trailing arguments are passed on to `WriteToStream` as they are; most calls below give the
// flag that skips empty records. Non-ASCII text is written as character references (see the
// price-set test), so Latin-1 decoding is enough.
template <class TRecord, class... TArgs>
QString Written(const TRecord& aRecord, const QString& aElementName, TArgs... aArgs)
{
    QBuffer lBuffer;
    lBuffer.open(QIODevice::WriteOnly);
    aRecord.WriteToStream(lBuffer, aElementName, aArgs...);
    return QString::fromLatin1(lBuffer.data());
}

// Scans aXml and installs the record's reader at the first start tag named
// aTag, as a parent would; checks that the reader gave the callback back.
template <class TRecord>
void Read(const QString& aXml, TRecord& aRecord, const QString& aTag)
{
    TkvXMLParser lParser;
    lParser.LoadFromBuffer(aXml.toUtf8());
    bool lInstalled = false;
    lParser.SetOnScanLine([&](TkvXMLParser* aSender, TPartType aPartType, const QString&,
                              const QString& aElement, const QString&, const QString& aAttribName,
                              const QString&) {
        // Requiring an empty attribute name installs the reader on the start-tag call itself, and
        // `lInstalled` stops a second tag of the same name from installing it again.
        if (!lInstalled && aPartType == ptStartTag && aAttribName.isEmpty() && aElement == aTag) {
            lInstalled = true;
            // From here on, scan lines go to the record's reader until it hands control back.
            aSender->PushScanlineProc(TJ9ScanlineOf(aRecord));
        }
    });
    lParser.ScanAll();
    EXPECT_TRUE(lInstalled) << aTag.toStdString();
    EXPECT_EQ(lParser.ScanlineProcStackCount(), 0) << "reader did not give the callback back";
}

template <class TRecord>
TRecord RoundTrip(const TRecord& aRecord, const QString& aTag)
{
    TRecord lResult;
    // Clearing first means the result holds only what the XML carries.
    lResult.Clear();
    Read(Written(aRecord, aTag), lResult, aTag);
    return lResult;
}

// A degression is set but no addition, so this refraction is written with a degression element.
TB2BCatalogRefraction SampleRefraction()
{
    TB2BCatalogRefraction r;
    r.maxMeridian.fromValue.SetValue(-8);
    r.maxMeridian.toValue.SetValue(6.25);
    r.cylinder.toValue.SetValue(-4);
    r.cylinderPart.fromValue.SetValue(10);
    r.cylinderPart.toValue.SetValue(100);
    r.degression.fromValue.SetValue(0.5);
    r.degression.toValue.SetValue(1.75);
    return r;
}

} // namespace

TEST(Tj9Xml, PowerRangeWritesOnlyTheUsedPartsAndReadsBackTheirFlags)
{
    TB2BCatalogPowerRange lRange;
    lRange.UseCylinderPart = true;  // without UseCylinder: not written
    lRange.cylinderPart.toValue.SetValue(50);
    // Since `UseCylinder` is off, neither range is written and the element is empty.
    EXPECT_EQ(Written(lRange, "powerRange"), "<powerRange></powerRange>");

    lRange.UseCylinder = true;
    lRange.cylinder.fromValue.SetValue(-2);
    // Zero limits such as <to>0</to> are written for ranges that are in use.
    EXPECT_EQ(Written(lRange, "powerRange"),
              "<powerRange><cylinder><from>-2</from><to>0</to></cylinder>"
              "<cylinderPart><from>0</from><to>50</to></cylinderPart></powerRange>");
    // Reading sets the Use flag of every element present and leaves the others false.
    auto lBack = RoundTrip(lRange, "powerRange");
    EXPECT_TRUE(lBack.UseCylinder);
    EXPECT_TRUE(lBack.UseCylinderPart);
    EXPECT_FALSE(lBack.useDiameter || lBack.useMinDiameter || lBack.UseMaxMeridian
                 || lBack.UseAddition || lBack.UsePrism);
    EXPECT_TRUE(lBack == lRange);

    // The minimum diameter goes with the diameter; a null diameter is skipped.
    TB2BCatalogPowerRange lDiameters;
    lDiameters.useDiameter = true;
    lDiameters.useMinDiameter = true;
    lDiameters.minDiameter.physical = 60;
    // The diameter is still null, so only minDiameter appears even though `useDiameter` is set.
    EXPECT_EQ(Written(lDiameters, "powerRange"),
              "<powerRange><minDiameter><physical>60</physical></minDiameter></powerRange>");
    lDiameters.diameter.SetPhysical(70);
    lDiameters.diameter.SetElliptic(true);
    lBack = RoundTrip(lDiameters, "powerRange");
    EXPECT_TRUE(lBack.useDiameter && lBack.useMinDiameter);
    EXPECT_EQ(lBack.diameter.physical(), 70);
    EXPECT_TRUE(lBack.diameter.elliptic());
    EXPECT_EQ(lBack.minDiameter.physical, 60);

    // An empty-element tag installs nothing and sets no flag.
    TB2BCatalogPowerRange lEmptyTag;
    // <diameter/> is an empty-element tag, while <prism> has content and sets `UsePrism`.
    Read("<powerRange><diameter/><prism><to>1</to></prism></powerRange>", lEmptyTag, "powerRange");
    EXPECT_FALSE(lEmptyTag.useDiameter);
    EXPECT_TRUE(lEmptyTag.UsePrism);
    EXPECT_EQ(lEmptyTag.prism.toValue.Value(), 1.0);
}

TEST(Tj9Xml, RangesSkipZeroLimitsAndEmptyElements)
{
    TB2BCatalogPrism lPrism;
    lPrism.toValue.SetValue(2);
    // A zero `from` value is left out. With the skip flag a cleared prism writes nothing; without
    // it, the zero `to` is still written.
    EXPECT_EQ(Written(lPrism, "prism", false), "<prism><to>2</to></prism>");
    EXPECT_TRUE(RoundTrip(lPrism, "prism") == lPrism);
    lPrism.Clear();
    EXPECT_EQ(Written(lPrism, "prism", true), "");
    EXPECT_EQ(Written(lPrism, "prism", false), "<prism><to>0</to></prism>");

    TB2BCatalogInUpRangeDecentration lDecentration(-2, 2.5, 0, 0, 0);
    // Constructor arguments are in-min, in-max, up-min, up-max and max radius. The all-zero up
    // range is left out, but maxRadius 0 is written.
    EXPECT_EQ(Written(lDecentration, "decentration", true),
              "<decentration><in><min>-2</min><max>2.5</max></in>"
              "<maxRadius>0</maxRadius></decentration>");
    lDecentration.upValue.ValueMin = 1;
    lDecentration.MaxRadius = 30;
    EXPECT_TRUE(RoundTrip(lDecentration, "decentration") == lDecentration);
    lDecentration.Clear();
    EXPECT_EQ(Written(lDecentration, "decentration", true), "");

    TB2BCatalogDiameter lDiameter;
    // A new diameter is null, so nothing is written. Each part that is set appears, and elliptic
    // is written as "true".
    EXPECT_EQ(Written(lDiameter, "diameter", true), "");
    lDiameter.SetPhysical(65);
    EXPECT_EQ(Written(lDiameter, "diameter", true), "<diameter><physical>65</physical></diameter>");
    lDiameter.SetOptical(70);
    lDiameter.SetElliptic(true);
    EXPECT_EQ(Written(lDiameter, "diameter", true),
              "<diameter><physical>65</physical><optical>70</optical>"
              "<elliptic>true</elliptic></diameter>");
    const auto lDiameterBack = RoundTrip(lDiameter, "diameter");
    EXPECT_TRUE(lDiameterBack == lDiameter);
    EXPECT_FALSE(lDiameterBack.IsNull());

    // Diameters keep the low byte of what they read.
    TB2BCatalogDiameterSteps lSteps;
    Read("<minDiameter><physical>300</physical><catalogStep>5</catalogStep></minDiameter>", lSteps,
         "minDiameter");
    // Only the low byte is kept: 300 − 256 = 44.
    EXPECT_EQ(lSteps.physical, 300 & 0xFF);
    EXPECT_EQ(lSteps.catalogStep, 5);
    // The third constructor value, 0, produces no element.
    EXPECT_EQ(Written(TB2BCatalogDiameterSteps(60, 5, 0), "minDiameter", true),
              "<minDiameter><physical>60</physical><catalogStep>5</catalogStep></minDiameter>");
}

TEST(Tj9Xml, RefractionStepsWriteOnlyNonDefaultStepsOfTheOneInUse)
{
    TB2BCatalogRefractionSteps lSteps;
    // Empty steps write nothing with the skip flag and an empty element pair without it.
    EXPECT_EQ(Written(lSteps, "steps", true), "");
    EXPECT_EQ(Written(lSteps, "steps", false), "<steps></steps>");

    lSteps.SetAddition(rs0500);
    // Only the addition differs from the defaults, so only it is written, as 0.5.
    EXPECT_EQ(Written(lSteps, "steps", true), "<steps><addition>0.5</addition></steps>");
    auto lBack = RoundTrip(lSteps, "steps");
    EXPECT_EQ(lBack.addition(), rs0500);
    EXPECT_FALSE(lBack.UseDegression());

    lSteps.sphere = rs0125;
    lSteps.SetDegression(rs0010);  // marker set: the addition step is not written
    EXPECT_EQ(Written(lSteps, "steps", true),
              "<steps><sphere>0.125</sphere><degression>0.01</degression></steps>");
    lBack = RoundTrip(lSteps, "steps");
    EXPECT_EQ(lBack.sphere, rs0125);
    EXPECT_EQ(lBack.degression(), rs0010);
    EXPECT_TRUE(lBack.UseDegression());

    TB2BCatalogRefractionSteps lUnknown;
    Read("<steps><cylinder>0.3</cylinder></steps>", lUnknown, "steps");
    // The unrecognized step 0.3 reads as rs1000.
    EXPECT_EQ(lUnknown.cylinder, rs1000);
}

TEST(Tj9Xml, RefractionWritesAdditionOrElseDegression)
{
    TB2BCatalogRefraction lRefraction;
    // A default refraction still writes its three ranges with zero limits, but neither an addition
    // nor a degression.
    EXPECT_EQ(Written(lRefraction, "refraction"),
              "<refraction><maxMeridian><from>0</from><to>0</to></maxMeridian>"
              "<cylinder><from>0</from><to>0</to></cylinder>"
              "<cylinderPart><from>0</from><to>0</to></cylinderPart></refraction>");

    lRefraction = SampleRefraction();
    EXPECT_TRUE(Written(lRefraction, "refraction")
                    .endsWith("<degression><from>0.5</from><to>1.75</to></degression></refraction>"));
    EXPECT_TRUE(RoundTrip(lRefraction, "refraction") == lRefraction);

    // Once the addition has a non-zero upper limit, it is written in place of the degression.
    lRefraction.addition.toValue.SetValue(3);
    const QString lXml = Written(lRefraction, "refraction");
    EXPECT_TRUE(lXml.contains("<addition>"));
    EXPECT_FALSE(lXml.contains("<degression>"));

    // A cylinder part outside 0 to 100 raises while reading.
    TB2BCatalogRefraction lBad;
    EXPECT_THROW(Read("<refraction><cylinderPart><to>101</to></cylinderPart></refraction>", lBad,
                      "refraction"),
                 EkvException);
}

TEST(Tj9Xml, LensRangeRoundTrip)
{
    TB2BCatalogLensRange lRange;
    lRange.diameter.SetPhysical(70);
    lRange.diameter.SetOptical(75);
    lRange.minDiameter = TB2BCatalogDiameterSteps(55, 5, 2);
    lRange.decentration = TB2BCatalogInUpRangeDecentration(-2, 2, -1, 1, 28);
    // Dates are written as ISO yyyy-mm-dd. A delivery duration of 5 appears as the ISO 8601
    // duration P5D.
    lRange.valid.startValue = EncodeDate(2026, 1, 15);
    lRange.valid.EndValue = EncodeDate(2027, 12, 31);
    lRange.refractions.Add(SampleRefraction());
    lRange.refractions.Add(TB2BCatalogRefraction());
    lRange.refractions.steps.SetAddition(rs0500);
    lRange.prism.fromValue.SetValue(0.5);
    lRange.prism.toValue.SetValue(4);
    lRange.stockLens = true;
    lRange.AttribStockLensdeliveryDuration = 5;
    lRange.discountable = true;

    const QString lXml = Written(lRange, "lensRange");
    EXPECT_TRUE(lXml.contains("<valid><start>2026-01-15</start><end>2027-12-31</end></valid>"));
    EXPECT_TRUE(lXml.contains("<stockLens deliveryDuration=\"P5D\">true</stockLens>"));
    EXPECT_TRUE(lXml.contains("<discountable>true</discountable>"));
    // The order element comes last and carries its default values here.
    EXPECT_TRUE(lXml.endsWith("<order><onlineAllowed>false</onlineAllowed></order></lensRange>"));

    TB2BCatalogLensRange lBack;
    Read(lXml, lBack, "lensRange");
    // The default refraction added as the second item survives the round trip too.
    EXPECT_TRUE(lBack == lRange);
    EXPECT_EQ(lBack.refractions.Count(), 2);
    EXPECT_EQ(lBack.refractions.steps.addition(), rs0500);
    EXPECT_EQ(lBack.AttribStockLensdeliveryDuration, 5.0);
    EXPECT_EQ(lBack.decentration.MaxRadius, 28.0);

    // Without an element name only the children are written.
    EXPECT_TRUE(Written(lRange, QString()).startsWith("<diameter>"));

    // A non-stock lens writes no stockLens element, whatever its duration.
    lRange.stockLens = false;
    EXPECT_FALSE(Written(lRange, "lensRange").contains("stockLens"));

    // The order is written only when it differs from the defaults.
    lRange.order.onlineAllowed = true;
    EXPECT_FALSE(Written(lRange, "lensRange").contains("<order>"));
    lRange.order.onRequest = true;
    // With `onlineAllowed` true it is left out, and only the non-default `onRequest` is written.
    EXPECT_TRUE(Written(lRange, "lensRange").contains("<order><onRequest>true</onRequest></order>"));
}

TEST(Tj9Xml, LensRangeWithoutRefractionsCannotBeWritten)
{
    TB2BCatalogLensRange lRange;
    try {
        // `FAIL` is reached only if writing does not throw.
        Written(lRange, "lensRange");
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains("TB2BCatalogRefractions.WriteToStream"));
        EXPECT_TRUE(e.Message().contains("count=0"));
    }
}

TEST(Tj9Xml, OnlineOrderHasNoTagNameOrReader)
{
    TB2BCatalogOnlineOrder lOrder;
    // The order is written under the element name it is given, but its own `XmlTagName` and
    // scan-line reader raise.
    EXPECT_EQ(Written(lOrder, "order", true),
              "<order><onlineAllowed>false</onlineAllowed></order>");
    EXPECT_THROW(TB2BCatalogOnlineOrder::XmlTagName(), EkvException);
    EXPECT_THROW(lOrder.xmlScanline(nullptr, ptContent, {}, {}, {}, {}, {}), EkvException);
}

TEST(Tj9Xml, OptionPriceSetRoundTrip)
{
    TB2BCatalogOptionPriceSet lSet;
    lSet.PriceSetName.SetValue(QStringLiteral("Standard"));
    lSet.AttribPrio = 3;
    // The priority becomes an attribute. Empty matching and prices are still written as element
    // pairs, since no skip flag is passed.
    EXPECT_EQ(Written(lSet, "optionPriceSet"),
              "<optionPriceSet prio=\"3\"><name>Standard</name><matching></matching>"
              "<prices></prices></optionPriceSet>");
    auto lBack = RoundTrip(lSet, "optionPriceSet");
    EXPECT_EQ(lBack.PriceSetName.Value(), QStringLiteral("Standard"));
    EXPECT_EQ(lBack.AttribPrio, 3);

    lSet.AttribInternalDescription = QStringLiteral("Größe <A&B>");
    lSet.matching.lensCodes.SetAsStringArray({"LX15", "LX16"});
    lSet.matching.materialPropertyIds.SetAsIntegerArray({4});  // not written beside lens codes
    lSet.matching.optionCodes.SetAsStringArray({"HC"});
    TB2BCatalogPowerRange lPower;
    lPower.UseAddition = true;
    lPower.addition.toValue.SetValue(3.5);
    lSet.matching.powerRanges.Add(lPower);
    lSet.prices.Add({12.5, 1});
    lSet.prices.Add({0, 0});
    const QString lXml = Written(lSet, "optionPriceSet");
    // ö and ß become numeric references, and <, & and > become entities.
    EXPECT_TRUE(lXml.startsWith("<optionPriceSet prio=\"3\" internalDescription=\"Gr&#246;&#223;e "
                                "&lt;A&amp;B&gt;\">"));
    EXPECT_FALSE(lXml.contains("materialPropertyIds"));
    // A price of 0 for field 0 is still written.
    EXPECT_TRUE(lXml.contains("<prices><price priceFieldId=\"1\">12.5</price>"
                              "<price priceFieldId=\"0\">0</price></prices>"));

    // `lBack` holds the earlier result, so it is cleared before the second read.
    lBack.Clear();
    Read(lXml, lBack, "optionPriceSet");
    EXPECT_EQ(lBack.AttribInternalDescription, lSet.AttribInternalDescription);
    EXPECT_TRUE(lBack.matching.materialPropertyIds.IsEmpty());
    // The written XML left the ids out, so they are cleared from `lSet` before comparing.
    lSet.matching.materialPropertyIds.Clear();
    EXPECT_TRUE(lBack == lSet);
    EXPECT_EQ(lBack.prices.Count(), 2);
    EXPECT_TRUE(lBack.matching.powerRanges.GetpowerRange(0).UseAddition);

    // Material property ids are written when there are no lens codes.
    TB2BCatalogOptionPriceGroupMatching lMatching;
    lMatching.materialPropertyIds.SetAsIntegerArray({7, 3});
    // Ids are written in their stored order, 7 then 3.
    EXPECT_EQ(Written(lMatching, "matching"),
              "<matching><materialPropertyIds><materialPropertyId>7</materialPropertyId>"
              "<materialPropertyId>3</materialPropertyId></materialPropertyIds></matching>");
    EXPECT_TRUE(RoundTrip(lMatching, "matching") == lMatching);
}

TEST(Tj9Xml, ReadingNamesAndCodesAppliesTheirRules)
{
    TB2BCatalogOptionPriceSet lSet;
    Read("<optionPriceSet prio=\"2\"><name>" + QString(51, 'n') + "</name></optionPriceSet>", lSet,
         "optionPriceSet");
    // A 51-character name is not kept; the reader stores "Ungültig" in its place.
    EXPECT_EQ(lSet.PriceSetName.Value(), QStringLiteral("Ungültig"));

    TB2BCatalogLensCodes lCodes;
    Read("<lensCodes><lensCode>lx15</lensCode><lensCode>LX15</lensCode>"
         "<lensCode>AB</lensCode></lensCodes>",
         lCodes, "lensCodes");
    // Codes read are upper-cased and duplicates are dropped, keeping the order of first
    // appearance.
    EXPECT_EQ(lCodes.AsStringArray(), QStringList({"LX15", "AB"}));
    EXPECT_EQ(Written(lCodes, "lensCodes"),
              "<lensCodes><lensCode>LX15</lensCode><lensCode>AB</lensCode></lensCodes>");

    TB2BCatalogOptionCodes lOptions;
    // The code "A-1" raises while reading.
    EXPECT_THROW(Read("<optionCodes><optionCode>A-1</optionCode></optionCodes>", lOptions,
                      "optionCodes"),
                 EkvException);
    lOptions.SetAsStringArray({"X1"});
    // With no element name, only the child elements are written.
    EXPECT_EQ(Written(lOptions, QString()), "<optionCode>X1</optionCode>");
    lOptions.Clear();
    EXPECT_EQ(Written(lOptions, "optionCodes", true), "");

    // Every price element is its own item; equal items are dropped as Add
    // would, and a (0, 0) item read first is not overwritten by the next.
    TB2BCatalogPrices lPrices;
    Read("<prices><price priceFieldId=\"0\">0</price><price priceFieldId=\"2\">1,5</price>"
         "<price>0</price><price priceFieldId=\"2\">1.5</price></prices>",
         lPrices, "prices");
    ASSERT_EQ(lPrices.Count(), 2);
    EXPECT_TRUE(lPrices.Getprice(0) == TB2BCatalogPricesItemRec(0, 0));
    EXPECT_TRUE(lPrices.Getprice(1) == TB2BCatalogPricesItemRec(1.5, 2));
}

TEST(Tj9Xml, MaterialPropertyRoundTrip)
{
    TB2BCatalogLensMaterialProperty lProperty;
    lProperty.material = matPOLYCARBONATE;
    lProperty.opticalIndex = 1.586;
    lProperty.specificWeight = 1.2;
    EXPECT_EQ(Written(lProperty, "lensMaterialProperty"),
              "<lensMaterialProperty><material>POLYCARBONATE</material>"
              "<opticalIndex>1.586</opticalIndex><specificWeight>1.2</specificWeight>"
              "</lensMaterialProperty>");
    EXPECT_TRUE(RoundTrip(lProperty, "lensMaterialProperty") == lProperty);

    TB2BCatalogLensMaterialProperty lUnknown;
    lUnknown.material = matTRIVEX;
    Read("<lensMaterialProperty><material>plastic</material></lensMaterialProperty>", lUnknown,
         "lensMaterialProperty");
    // The text "plastic" yields `matGLASS`, replacing the preset `matTRIVEX`.
    EXPECT_EQ(lUnknown.material, matGLASS);
}

TEST(Tj9Xml, PowerRangeListRoundTripKeepsOrderAndRepeats)
{
    TB2BCatalogPowerRanges lRanges;
    TB2BCatalogPowerRange p;
    p.UseMaxMeridian = true;
    p.maxMeridian.toValue.SetValue(-6);
    lRanges.Add(p);
    lRanges.Add(p);
    p.UsePrism = true;
    p.prism.toValue.SetValue(3);
    lRanges.Add(p);
    // An empty list writes nothing when the skip flag is set.
    EXPECT_EQ(Written(TB2BCatalogPowerRanges(), "powerRanges", true), "");
    const auto lBack = RoundTrip(lRanges, "powerRanges");
    // Two equal ranges followed by one with a prism come back as three, in order, with the prism
    // flag on the last.
    ASSERT_EQ(lBack.Count(), 3);
    EXPECT_TRUE(lBack == lRanges);
    EXPECT_TRUE(lBack.GetpowerRange(2).UsePrism);
}

TEST(Tj9Xml, ReadersCompareElementAndAttributeNamesIgnoringCase)
{
    TB2BCatalogPowerRange lRange;
    Read("<powerRange><CYLINDER><From>-2</From><TO>0.5</TO></CYLINDER>"
         "<CylinderPart><from>10</from></CylinderPart><Prism><to>1</to></Prism></powerRange>",
         lRange, "powerRange");
    // Each flag is set whatever the case of the element names, even where only `from` is given.
    EXPECT_TRUE(lRange.UseCylinder && lRange.UseCylinderPart && lRange.UsePrism);
    EXPECT_EQ(lRange.cylinder.fromValue.Value(), -2.0);
    EXPECT_EQ(lRange.cylinder.toValue.Value(), 0.5);
    EXPECT_EQ(lRange.cylinderPart.fromValue.Value(), 10);
    EXPECT_EQ(lRange.prism.toValue.Value(), 1.0);

    TB2BCatalogOptionPriceSet lSet;
    Read("<optionPriceSet PRIO=\"4\"><NAME>Standard</NAME><Prices>"
         "<PRICE PriceFieldID=\"3\">7.5</PRICE></Prices></optionPriceSet>",
         lSet, "optionPriceSet");
    // The attribute names PRIO and PriceFieldID are also matched ignoring case.
    EXPECT_EQ(lSet.AttribPrio, 4);
    EXPECT_EQ(lSet.PriceSetName.Value(), QStringLiteral("Standard"));
    ASSERT_EQ(lSet.prices.Count(), 1);
    EXPECT_TRUE(lSet.prices.Getprice(0) == TB2BCatalogPricesItemRec(7.5, 3));
}
