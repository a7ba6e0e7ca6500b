// Conversions between the model's enumerations and diameter and the TJ9 ones.

#include "catalogue_types/tj9/tj9_enum_procs.h"

#include "base/exceptions.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

using P = Tvyn6TJ9EnumProcs;

// Runs aAction and records a non-fatal failure if nothing is thrown, so the remaining checks in
// the calling test still run. Both texts are plain substring checks, so an empty aMessage, as
// several calls below pass, only checks the routine name. fromUtf8 is needed because expected
// texts such as "Ungültiger Type" hold a non-ASCII character.
template <class TAction>
void ExpectRaise(TAction aAction, const char* aRoutine, const char* aMessage)
{
    try {
        aAction();
        ADD_FAILURE() << "no exception in " << aRoutine;
    } catch (const EkvException& e) {
        // Only EkvException and its subclasses are caught; any other exception type escapes and
        // fails the whole test.
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(aRoutine))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(aMessage))) << e.Message().toStdString();
    }
}

// Taking function pointers lets the compiler deduce TModel and TTj9 from the two converters, so
// each pair in aPairs must use exactly those enum types. Each pair is checked in both directions,
// so a mapping that sends two values to the same counterpart fails here.
template <class TModel, class TTj9>
void ExpectBothWays(TModel (*aToModel)(TTj9), TTj9 (*aToTj9)(TModel),
                    std::initializer_list<std::pair<TModel, TTj9>> aPairs)
{
    for (const auto& [lModel, lTj9] : aPairs) {
        // The int casts make the failure messages print the enum's number rather than nothing
        // readable.
        EXPECT_EQ(aToTj9(lModel), lTj9) << "model " << int(lModel);
        EXPECT_EQ(aToModel(lTj9), lModel) << "tj9 " << int(lTj9);
    }
}

} // namespace

// The casts in the raising test below use a value equal to the number of pairs listed here: six
// focal pairs and value 6, five antireflex pairs and 5, thirteen colour pairs and 13, three
// hardness pairs and 3, five step pairs and 5.
TEST(Tj9EnumProcs, EveryValueMapsBothWays)
{
    ExpectBothWays(&P::Vyn6EinMehrFromFocalTypeEnum, &P::FocalTypeEnumFromVyn6EinMehr,
                   {{emEinstaerken, ftSINGLEVISION},
                    {emEinstaerkenExtended, ftSINGLEVISIONEXTENDED},
                    {emBifo, ftBIFOCALS},
                    {emTrifo, ftTRIFOCALS},
                    {emGleitsicht, ftPROGRESSIVE},
                    {emOffice, ftOFFICE}});
    ExpectBothWays(&P::Vyn6EntspiegelungFromantireflexEnum, &P::antireflexEnumFromVyn6Entspiegelung,
                   {{etkeine, arNONE},
                    {eteinfachEt, arSINGLE},
                    {etMehrfachEt, arMULTIPLE},
                    {etSuperET, arSUPER},
                    {etRueckseitigeET, arBACK}});
    ExpectBothWays(&P::Vyn6FarbeFromcolorEnum, &P::colorEnumFromVyn6Farbe,
                   {{faKeine, cotNone},
                    {faFilter, cotFILTER},
                    {faFarbe, cotCOLOR},
                    {faEinfachVerlauf, cotGRADIENT_SINGLE},
                    {faZweifachVerlauf, cotGRADIENT_DOUBLE},
                    {faDreifachVerlauf, cotGRADIENT_TRIPLE},
                    {facotINDIVIDUAL_FILTER, cotINDIVIDUAL_FILTER},
                    {facotINDIVIDUAL_COLOR, cotINDIVIDUAL_COLOR},
                    {facotINDIVIDUAL_GRADIENT_SINGLE, cotINDIVIDUAL_GRADIENT_SINGLE},
                    {facotINDIVIDUAL_GRADIENT_DOUBLE, cotINDIVIDUAL_GRADIENT_DOUBLE},
                    {facotINDIVIDUAL_GRADIENT_TRIPLE, cotINDIVIDUAL_GRADIENT_TRIPLE},
                    {facotSAMPLE_COLOR, cotSAMPLE_COLOR},
                    {facotSAMPLE_GRADIENT, cotSAMPLE_GRADIENT}});
    // Only four material pairs are listed, but the model side also has emegal, which has no TJ9
    // counterpart and raises in the next test.
    ExpectBothWays(&P::Vyn6MaterialFromMaterialTypeEnum, &P::MaterialTypeEnumFromVyn6Material,
                   {{emSilikat, matGLASS},
                    {emKunststoff, matPLASTIC},
                    {emPolycarbonat, matPOLYCARBONATE},
                    {emTrivex, matTRIVEX}});
    ExpectBothWays(&P::Vyn6HartFromHardEnum, &P::HardEnumFromVyn6Hart,
                   {{hasNein, htNONE}, {hasHart, htNORMAL}, {hasSuperHart, htSUPER}});
    // Step pairs follow the names: as100 with rs1000 down to as001 with rs0010.
    ExpectBothWays(&P::Vyn6WirkAddStufeFromRefractionStepEnum,
                   &P::RefractionStepEnumFromVyn6WirkAddStufe,
                   {{as100, rs1000}, {as050, rs0500}, {as025, rs0250}, {as0125, rs0125}, {as001, rs0010}});
}

// Covers both directions. Where the expected message is "", only the routine name in the message
// is checked.
TEST(Tj9EnumProcs, ValuesWithoutCounterpartRaise)
{
    // emegal is a real model enumerator, not a cast, so a valid model value without a TJ9
    // counterpart must raise just like an out-of-range one.
    ExpectRaise([] { P::MaterialTypeEnumFromVyn6Material(emegal); },
                "Tvyn6TJ9EnumProcs.MaterialTypeEnumFromVyn6Material", "");
    ExpectRaise([] { P::colorEnumFromVyn6Farbe(static_cast<Tvyn6Farbe>(13)); },
                "Tvyn6TJ9EnumProcs.colorEnumFromVyn6Farbe", "Ungültiger Type");
    ExpectRaise([] { P::antireflexEnumFromVyn6Entspiegelung(static_cast<Tvyn6Entspiegelung>(5)); },
                "Tvyn6TJ9EnumProcs.antireflexEnumFromVyn6Entspiegelung", "Ungültiger Type");
    ExpectRaise([] { P::HardEnumFromVyn6Hart(static_cast<TVyn6Hartschicht>(3)); },
                "Tvyn6TJ9EnumProcs.HardEnumFromVyn6Hart", "Ungültiger Type");
    ExpectRaise([] { P::FocalTypeEnumFromVyn6EinMehr(static_cast<Tvyn6Einmehrstaerken>(6)); },
                "Tvyn6TJ9EnumProcs.FocalTypeEnumFromVyn6EinMehr", "");
    ExpectRaise([] { P::RefractionStepEnumFromVyn6WirkAddStufe(static_cast<Tvyn6WirkAddStufe>(5)); },
                "Tvyn6TJ9EnumProcs.RefractionStepEnumFromVyn6WirkAddStufe", "aWirkAddStufe");

    // From here on the TJ9 side is cast past its listed values, and the message must name the
    // rejected parameter.
    ExpectRaise([] { P::Vyn6EinMehrFromFocalTypeEnum(static_cast<TB2BCatalogFocalTypesEnum>(6)); },
                "Tvyn6TJ9EnumProcs.Vyn6EinMehrFromFocalTypeEnum", "aFocalTypeEnum ungültig");
    ExpectRaise(
        [] { P::Vyn6EntspiegelungFromantireflexEnum(static_cast<TB2BCatalogAntireflexTypesEnum>(5)); },
        "Tvyn6TJ9EnumProcs.Vyn6EntspiegelungFromantireflexEnum", "aAntireflexTypesEnum ungültig");
    ExpectRaise([] { P::Vyn6FarbeFromcolorEnum(static_cast<TB2BCatalogColorTypesEnum>(13)); },
                "Tvyn6TJ9EnumProcs.Vyn6FarbeFromcolorEnum", "aColorTypes ungültig");
    ExpectRaise([] { P::Vyn6MaterialFromMaterialTypeEnum(static_cast<TB2BCatalogMaterialsEnum>(4)); },
                "Tvyn6TJ9EnumProcs.Vyn6MaterialFromMaterialTypeEnum", "aMaterial ungültig");
    ExpectRaise([] { P::Vyn6HartFromHardEnum(static_cast<TB2BCatalogHardTypesEnum>(3)); },
                "Tvyn6TJ9EnumProcs.Vyn6HartFromHardEnum", "aHardTypesEnum");
    ExpectRaise(
        [] { P::Vyn6WirkAddStufeFromRefractionStepEnum(static_cast<TB2BCatalogRefractionStepEnum>(5)); },
        "Tvyn6TJ9EnumProcs.Vyn6WirkAddStufeFromRefractionStepEnum", "");
}

// Round trip through the model: physical 70, optical 75 and elliptic true read back as "70/75E" in
// the model and return unchanged.
TEST(Tj9EnumProcs, DiametersBothWays)
{
    TB2BCatalogDiameter lTj9;
    lTj9.SetPhysical(70);
    lTj9.SetOptical(75);
    lTj9.SetElliptic(true);
    const Tvyn6Durchmesser lModel = P::Vyn6DurchmesserFromCatalogDiameter(lTj9);
    EXPECT_EQ(lModel.AsString(), QStringLiteral("70/75E"));

    const TB2BCatalogDiameter lBack = P::CatalogDiameterFromVyn6Durchmesser(lModel);
    EXPECT_EQ(lBack.physical(), 70);
    EXPECT_EQ(lBack.optical(), 75);
    EXPECT_TRUE(lBack.elliptic());
    // A diameter built by the converter is expected to be non-null, even when the model value
    // carries little data, as the next lines show.
    EXPECT_FALSE(lBack.IsNull());

    // A model diameter given only as "70" has no optical part, so the optical value comes back as
    // 0.
    const TB2BCatalogDiameter lSingle =
        P::CatalogDiameterFromVyn6Durchmesser(Tvyn6Durchmesser::Create(QStringLiteral("70")));
    EXPECT_EQ(lSingle.optical(), 0);
    EXPECT_FALSE(P::CatalogDiameterFromVyn6Durchmesser(Tvyn6Durchmesser()).IsNull());

    // The null marker is not looked at; values above 99 raise in the model's setters.
    EXPECT_TRUE(P::Vyn6DurchmesserFromCatalogDiameter(TB2BCatalogDiameter()).IsEmpty());
    // Only the physical value is set; 120 on its own is enough to make the conversion throw.
    TB2BCatalogDiameter lTooLarge;
    lTooLarge.SetPhysical(120);
    EXPECT_THROW(P::Vyn6DurchmesserFromCatalogDiameter(lTooLarge), EkvArgumentOutOfRangeException);
}
