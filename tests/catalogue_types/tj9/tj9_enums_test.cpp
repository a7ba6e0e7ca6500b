// TJ9 schema enumerations: schema strings both ways, defaults for unknown
// texts, exact comparison, out-of-range values.

#include "catalogue_types/tj9/tj9_enums.h"

#include "base/exceptions.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

// THelper is given explicitly and TEnum is deduced from aLast. The helper assumes the enumeration
// runs without gaps from 0 to aLast, so aStrings[i] is the schema string of value i.
template <class THelper, class TEnum>
void ExpectAllRoundTrip(TEnum aLast, const QStringList& aStrings)
{
    // ASSERT stops this helper when the sizes differ, so the loop never reads past aStrings. For
    // example, arBACK must be 4 for the five antireflex strings.
    ASSERT_EQ(int(aLast) + 1, aStrings.size());
    for (int i = 0; i <= int(aLast); ++i) {
        const auto lValue = static_cast<TEnum>(i);
        EXPECT_EQ(THelper::SchemaStringFromType(lValue), aStrings[i]);
        EXPECT_EQ(THelper::TypeFromSchemaString(aStrings[i]), lValue) << aStrings[i].toStdString();
    }
}

} // namespace

// The colour type's first string is the mixed-case "None", unlike the upper-case others. The step
// strings are decimal texts, from "1.0" for rs1000 to "0.01" for rs0010.
TEST(Tj9Enums, SchemaStringsRoundTrip)
{
    ExpectAllRoundTrip<TB2BCatalogAntireflexTypesEnumHelper>(
        arBACK, {"NONE", "SINGLE", "MULTIPLE", "SUPER", "BACK"});
    ExpectAllRoundTrip<TB2BCatalogColorTypesEnumHelper>(
        cotSAMPLE_GRADIENT,
        {"None", "FILTER", "COLOR", "GRADIENT_SINGLE", "GRADIENT_DOUBLE", "GRADIENT_TRIPLE",
         "INDIVIDUAL_FILTER", "INDIVIDUAL_COLOR", "INDIVIDUAL_GRADIENT_SINGLE",
         "INDIVIDUAL_GRADIENT_DOUBLE", "INDIVIDUAL_GRADIENT_TRIPLE", "SAMPLE_COLOR",
         "SAMPLE_GRADIENT"});
    ExpectAllRoundTrip<TB2BCatalogFocalTypesEnumHelper>(
        ftOFFICE,
        {"SINGLEVISION", "SINGLEVISIONEXTENDED", "BIFOCALS", "TRIFOCALS", "PROGRESSIVE", "OFFICE"});
    ExpectAllRoundTrip<TB2BCatalogHardTypesEnumHelper>(htSUPER, {"NONE", "NORMAL", "SUPER"});
    ExpectAllRoundTrip<TB2BCatalogMaterialsEnumHelper>(
        matTRIVEX, {"GLASS", "PLASTIC", "POLYCARBONATE", "TRIVEX"});
    ExpectAllRoundTrip<TB2BCatalogRefractionStepEnumHelper>(
        rs0010, {"1.0", "0.5", "0.25", "0.125", "0.01"});
}

// Text that matches no schema string exactly gives the helper's default instead of raising.
// Matching respects case and trailing blanks.
TEST(Tj9Enums, UnknownTextsGiveTheDefaultAndCompareExactly)
{
    // Storing the results as int lets values of different enum types share one array and one
    // EXPECT_EQ.
    struct Case {
        int Got;
        int Expected;
        const char* What;
    };
    // Most defaults are the enumeration's first value (matGLASS, rs1000, arNONE, ftSINGLEVISION,
    // htNONE). Colour is the exception: its default is cotFILTER, so even "NONE", which differs
    // from the schema's "None" only by case, yields cotFILTER.
    const Case cases[] = {
        {TB2BCatalogColorTypesEnumHelper::TypeFromSchemaString("NONE"), cotFILTER, "color NONE"},
        {TB2BCatalogColorTypesEnumHelper::TypeFromSchemaString("none"), cotFILTER, "color none"},
        {TB2BCatalogColorTypesEnumHelper::TypeFromSchemaString(""), cotFILTER, "color empty"},
        {TB2BCatalogMaterialsEnumHelper::TypeFromSchemaString("plastic"), matGLASS, "plastic"},
        {TB2BCatalogMaterialsEnumHelper::TypeFromSchemaString("PLASTIC "), matGLASS, "PLASTIC+blank"},
        {TB2BCatalogRefractionStepEnumHelper::TypeFromSchemaString("0.250"), rs1000, "0.250"},
        {TB2BCatalogRefractionStepEnumHelper::TypeFromSchemaString("0,25"), rs1000, "0,25"},
        {TB2BCatalogAntireflexTypesEnumHelper::TypeFromSchemaString("back"), arNONE, "back"},
        {TB2BCatalogFocalTypesEnumHelper::TypeFromSchemaString("Progressive"), ftSINGLEVISION,
         "Progressive"},
        {TB2BCatalogHardTypesEnumHelper::TypeFromSchemaString("HARD"), htNONE, "HARD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Got, c.Expected) << c.What;

    EXPECT_EQ(TB2BCatalogColorTypesEnumHelper::DefaultValue(), cotFILTER);
    EXPECT_EQ(TB2BCatalogRefractionStepEnumHelper::DefaultValue(), rs1000);

    // SetAsSchemaString writes through the reference, and AsSchemaString reads the same string
    // back.
    TB2BCatalogMaterialsEnum lMaterial = matGLASS;
    TB2BCatalogMaterialsEnumHelper::SetAsSchemaString(lMaterial, QStringLiteral("TRIVEX"));
    EXPECT_EQ(lMaterial, matTRIVEX);
    EXPECT_EQ(TB2BCatalogMaterialsEnumHelper::AsSchemaString(lMaterial), QStringLiteral("TRIVEX"));
}

TEST(Tj9Enums, ValuesOutsideTheEnumerationRaise)
{
    try {
        // Four materials occupy values 0 to 3, so 4 is the first value with no string.
        TB2BCatalogMaterialsEnumHelper::SchemaStringFromType(static_cast<TB2BCatalogMaterialsEnum>(4));
        // FAIL is fatal and leaves the test, so the catch block only runs when the call actually
        // threw.
        FAIL();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains("TB2BCatalogMaterialsEnumHelper.SchemaStringFromType"));
        EXPECT_TRUE(e.Message().contains("aValue"));
    }
    // Value 80 still has a string, as the next test shows, so 81 is the first order-option value
    // expected to raise.
    EXPECT_THROW(TB2BCatalogOrderOptionsEnumHelper::SchemaStringFromType(
                     static_cast<TB2BCatalogOrderOptionsEnum>(81)),
                 EkvException);
}

TEST(Tj9Enums, OrderOptionSchemaStrings)
{
    using H = TB2BCatalogOrderOptionsEnumHelper;
    // oropNone has no schema string and maps to a null QString.
    EXPECT_EQ(H::SchemaStringFromType(oropNone), QString());
    // The expected string is taken exactly as the schema spells it.
    EXPECT_EQ(H::SchemaStringFromType(static_cast<TB2BCatalogOrderOptionsEnum>(5)),
              QStringLiteral("MONOCUOLAR_CENTRATION_DISTANCE_FAR"));
    EXPECT_EQ(H::AsSchemaString(oropBACK_VERTEX_DISTANCE), QStringLiteral("BACK_VERTEX_DISTANCE"));
    EXPECT_EQ(H::SchemaStringFromType(oropINSURANCE_DURATION), QStringLiteral("INSURANCE_DURATION"));
    // Pins INSURANCE_DURATION to 74, so inserting or removing an order option ahead of it fails
    // here.
    EXPECT_EQ(int(oropINSURANCE_DURATION), 74);
    EXPECT_EQ(H::SchemaStringFromType(static_cast<TB2BCatalogOrderOptionsEnum>(80)),
              QStringLiteral("ATORIC_OPTIMISATION"));
    // The enum takes one byte, so cast values such as 80 and 81 fit without truncation.
    static_assert(sizeof(TB2BCatalogOrderOptionsEnum) == 1);
}
