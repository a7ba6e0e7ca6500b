/*
 * Checks price rounding by formula type and the conversions between price field types, decimal
 * settings, rounding-type codes and price-kind captions. RoundPriceByType adds the surcharge
 * before (Vor) to the price, rounds to the type's step and then adds the surcharge after (Nach);
 * the text form shows two decimals. The caption test swaps a global provider in and out, so it
 * resets the provider to null before and after use.
 */
#include "catalogue_types/price_field_types.h"
#include "catalogue_types/price_kind_captions.h"

#include "base/exceptions.h"
#include "base/texts/language_types.h"
#include "support/test_print.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

namespace {

struct RoundCase {
    Tvyn6FormelRundenTyp Typ;
    double Preis;
    double Vor;
    double Nach;
    double Expected;
    const char* Text;
};

TEST(RoundPriceByType, TableOfCases)
{
    // Steps read from the rows: fru005 0.05, fru010 0.1, fru050 0.5, fru100 1, fru200 2, fru500 5,
    // fru1000 10, fru000 none; e.g. 12.74 rounds to 12.5, then 0.01 is added to give 12.51, and
    // under fru1000 45 goes up to 50 while 44.99 goes down to 40.
    const RoundCase cases[] = {
        {fru005, 12.34, 0, 0, 12.35, "12.35"},
        {fru005, 12.31, 0, 0, 12.30, "12.30"},
        {fru050, 12.74, 0, 0.01, 12.51, "12.51"},  // surcharge after is not rounded
        {fru1000, 45, 0, 0, 50, "50.00"},
        {fru1000, 44.99, 0, 0, 40, "40.00"},
        {fru200, 3, 0, 0, 4, "4.00"},
        {fru500, 12.5, 0, 0, 15, "15.00"},
        {fru000, 10, 2, 3, 15, "15.00"},
        {fru000, 12.345, 0, 0, 12.345, "12.35"},
        {fru010, 12.3, 0.04, 0, 12.3, "12.30"},    // surcharge before is rounded with the price
        {fru010, 12.3, 0.05, 0, 12.4, "12.40"},
        {fru100, 2.5, 0, 0, 3, "3.00"},            // halves away from zero
        {fru100, -2.5, 0, 0, -3, "-3.00"},
        {fru1000, -45, 0, 0, -50, "-50.00"},
        {fru050, 1.25, 0, 0, 1.5, "1.50"},
        {fru005, 0.125, 0, 0, 0.15, "0.15"},
        // 0.15 is stored a hair below 0.15; x 10 lands on 1.5 and rounds up.
        {fru010, 0.15, 0, 0, 0.2, "0.20"},
        // 2.675 is stored a hair below 2.675, but 2.675 x 100 in double
        // precision is exactly 267.5, so the half rounds up (in extended
        // precision it would stay below and give 2.65).
        {fru005, 2.675, 0, 0, 2.7, "2.70"},
        {fru000, 0, 0, 0, 0, "0.00"},
        // Large prices: the half still goes up.
        {fru100, 1000000000.5, 0, 0, 1000000001, "1000000001.00"},
        {fru200, 268435457, 0, 0, 268435458, "268435458.00"},
    };
    for (const RoundCase& c : cases) {
        // Names the failing row, since EXPECT_DOUBLE_EQ alone does not show which case broke.
        SCOPED_TRACE(testing::Message() << "type " << int(c.Typ) << " price " << c.Preis);
        EXPECT_DOUBLE_EQ(RoundPriceByType(c.Typ, c.Preis, c.Vor, c.Nach), c.Expected);
        EXPECT_EQ(RoundPriceByTypeAsText(c.Typ, c.Preis, c.Vor, c.Nach), QString(c.Text));
    }
}

TEST(RoundPriceByType, UnknownTypeRoundsNothing)
{
    // An unknown type adds both surcharges without rounding: 12.34 + 1 + 2 = 15.34.
    EXPECT_DOUBLE_EQ(RoundPriceByType(static_cast<Tvyn6FormelRundenTyp>(42), 12.34, 1, 2), 15.34);
}

TEST(PriceFieldType, CodesBothWaysAndFallbacks)
{
    const std::pair<Tvyn6PreisFeldTyp, int> table[] = {
        {pftNichtGefuellt, 0},   {pftListenEk, 10},      {pftEmpfVk, 20},
        {pftEmpfVkVers, 21},     {pftEmpfVkChLevel1, 25}, {pftEmpfVkChLevel2, 26},
        {pftBonusEk, 40},        {pftKalkVK, 50},        {pftKalkMatPreis, 51},
        {pftKalkVkChLevel1, 55}, {pftKalkVkChLevel2, 56}, {pftHwl, 52},
        {pftSonstigEk, 90},      {pftSonstigVk, 91},     {pftSonstigHwl, 92},
        {pftImportierterVK, 99}, {pftEvynBasispreis, 98},
    };
    // Each listed field type has a distinct code, and the lookup must work both ways.
    for (auto [typ, code] : table) {
        EXPECT_EQ(PriceFieldTypeCode(typ), code);
        EXPECT_EQ(PriceFieldTypeFromCode(code), typ);
    }
    // Unknown codes, such as the unused 30 or a negative one, read as pftNichtGefuellt, and an
    // enum value with no code writes as 0.
    EXPECT_EQ(PriceFieldTypeFromCode(30), pftNichtGefuellt);
    EXPECT_EQ(PriceFieldTypeFromCode(-1), pftNichtGefuellt);
    EXPECT_EQ(PriceFieldTypeCode(static_cast<Tvyn6PreisFeldTyp>(17)), 0);
}

TEST(PriceFieldType, NamesFromTheDataModelTable)
{
    // Names depend on the current language, so German is set for this scope; an unknown type gets
    // the name of the unfilled type.
    const testsupport::ScopedLanguage german(kvLtDe);
    EXPECT_EQ(PriceFieldTypeName(pftEmpfVkVers), QString("empf. VK inkl. Vers"));
    EXPECT_EQ(PriceFieldTypeName(pftEvynBasispreis), QString("EVYN-Basispreis"));
    EXPECT_EQ(PriceFieldTypeName(pftKalkVkChLevel2), QString("kalk. VK Level2 (CH)"));
    EXPECT_EQ(PriceFieldTypeName(static_cast<Tvyn6PreisFeldTyp>(200)),
              QString::fromUtf8("nicht gefüllt"));
}

TEST(PricefieldDecimals, CodesAndMultiplier)
{
    // Index 1 means no decimals and index 0 two decimals; an unknown index such as 5 falls back to
    // two decimals.
    EXPECT_EQ(vyn6PricefieldDecimalsTypFromIndex(1), pfdNoDeceimals);
    EXPECT_EQ(vyn6PricefieldDecimalsTypFromIndex(5), pfdTwoDecimals);
    EXPECT_EQ(vyn6PricefieldDecimalsIndexFromTyp(pfdNoDeceimals), 1);
    EXPECT_EQ(vyn6PricefieldDecimalsIndexFromTyp(pfdTwoDecimals), 0);
    EXPECT_EQ(vyn6PricefieldDecimalsDezimalmultiplikator(pfdTwoDecimals), 100);
    EXPECT_EQ(vyn6PricefieldDecimalsDezimalmultiplikator(pfdNoDeceimals), 1);
    // An unknown decimals type throws, and the message names the routine and the parameter.
    try {
        vyn6PricefieldDecimalsDezimalmultiplikator(static_cast<Tvyn6PricefieldDecimals>(7));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QString("vyn6PricefieldDecimalsDezimalmultiplikator -> aTyp = unbekannt"));
    }
}

TEST(FormelRundenTyp, CodesOutsideReadAsNoRounding)
{
    // Index 7 reads as fru1000, but 8 and -1 fall back to no rounding, and an enum value outside
    // the table writes as index 0.
    EXPECT_EQ(vyn6FormelRundenTypTypFromIndex(7), fru1000);
    EXPECT_EQ(vyn6FormelRundenTypTypFromIndex(8), fru000);
    EXPECT_EQ(vyn6FormelRundenTypTypFromIndex(-1), fru000);
    EXPECT_EQ(vyn6FormelRundenTypIndexFromTyp(fru050), 3);
    EXPECT_EQ(vyn6FormelRundenTypIndexFromTyp(static_cast<Tvyn6FormelRundenTyp>(9)), 0);
}

// Wraps each item name in angle brackets so that the test can tell provider captions from the
// built-in ones.
class ScriptedCaptions : public PriceKindCaptionProvider {
public:
    QString PriceKindCaption(ViewerPriceCaptionItem aItem) const override
    {
        return QStringLiteral("<") + vyn6ViewerPriceCaptionItemName(aItem) + QStringLiteral(">");
    }
};

TEST(DesiPreisLangStr, DefaultCaptionsAndPluggedProvider)
{
    // The provider is global state, so it is reset first to get the built-in captions.
    SetVyn6PriceKindCaptionProvider(nullptr);
    EXPECT_EQ(vyn6DesiPreisLangStr(dpEK), QString("Listen-EK"));
    EXPECT_EQ(vyn6DesiPreisLangStr(dpVk), QString("UVP"));
    EXPECT_EQ(vyn6DesiPreisLangStr(dpVkInklVers), QString("UVP inkl. Vers"));
    EXPECT_EQ(vyn6DesiPreisLangStr(dpKalkVK115), QString("kalk. VK 115"));

    ScriptedCaptions viewer;
    SetVyn6PriceKindCaptionProvider(&viewer);
    EXPECT_EQ(vyn6DesiPreisLangStr(dpEkBonus), QString("<vyn6Vl_HF_BonusEK>"));
    EXPECT_EQ(vyn6DesiPreisLangStr(dpVk105), QString("<vyn6Vl_HF_EmpfVK105>"));
    // The fixed text does not come from the viewer's table.
    EXPECT_EQ(vyn6DesiPreisLangStr(dpVkInklVers), QString("UVP inkl. Vers"));
    // Unregisters the stack-local provider before it is destroyed; with null the built-in caption
    // comes back.
    SetVyn6PriceKindCaptionProvider(nullptr);
    EXPECT_EQ(vyn6DesiPreisLangStr(dpEkBonus), QString("Bonus EK"));

    // An ordinal outside the price kinds throws.
    EXPECT_THROW(vyn6DesiPreisLangStr(static_cast<Tvyn6DesiPreis>(11)), EkvException);
}

} // namespace
