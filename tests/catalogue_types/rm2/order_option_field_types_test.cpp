// Order-option field types: codes, names, TJ9 strings and the requirement sets.
#include "catalogue_types/rm2/order_option_field_types.h"

#include "base/exceptions.h"
#include "base/texts/language_types.h"
#include "support/test_print.h"
#include "support/scoped_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using FT = TvynxOrderOptionsFeldTyp;

// Casts an ordinal to the enum so that the tests can walk every value or reach past the end.
TvynxOrderOptionsFeldTypEnum Typ(int aOrdinal)
{
    return TvynxOrderOptionsFeldTypEnum(aOrdinal);
}

// Expected format per ordinal: these ordinals exist only for TJ9, these and 91..140 only for RM2,
// and every other ordinal for both.
TEST(OrderOptionFeldTyp, TableIsConsistent)
{
    std::set<int> tj9Only = {5, 6, 17, 18, 51, 52, 53, 54};
    std::set<int> rm2Only = {4, 11, 16, 34, 38, 50, 57, 58, 60, 64};
    for (int i = 91; i <= 140; ++i)
        rm2Only.insert(i);

    std::set<QString> tj9Names;
    // Each ordinal below TvynxOrderOptionsFeldTypCount must round-trip through its code, have the
    // expected format and a non-empty name.
    for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
        SCOPED_TRACE(i);
        const TvynxOrderOptionsFeldTypEnum t = Typ(i);
        // every code names its own value (codes are unique)
        EXPECT_EQ(FT::TypFromIndex(FT::IndexFromTyp(t)), t);
        const TvynxOrderOptionsFormat expected =
            tj9Only.count(i) ? offTj9Only : rm2Only.count(i) ? offRm2Only : offBoth;
        EXPECT_EQ(FT::FormatFromTyp(t), expected);
        EXPECT_FALSE(FT::NameFromTyp(t).isEmpty());
        // Ordinal 0 and RM2-only types are skipped because no TJ9 name is expected for them; every
        // other TJ9 name must be unique.
        if (expected != offRm2Only && i != 0) {
            const QString name = FT::TJ9NameFromTyp(t, true);
            EXPECT_FALSE(name.isEmpty());
            // only the two PD kinds share their TJ9 value
            if (t != ooftEinzelPD) {
                EXPECT_TRUE(tj9Names.insert(name).second) << name.toStdString();
            }
        }
        if (expected == offTj9Only) {
            // TJ9-only types carry codes of 2000 or more.
            EXPECT_GE(FT::IndexFromTyp(t), 2000);
        }
    }
    // Codes are not the ordinals: ooftFeld900 carries 900 and ooftATORIC_OPTIMISATION 330.
    EXPECT_EQ(FT::IndexFromTyp(ooftFeld900), 900);
    EXPECT_EQ(FT::IndexFromTyp(ooftFeld949), 949);
    EXPECT_EQ(FT::IndexFromTyp(ooftATORIC_OPTIMISATION), 330);
    EXPECT_EQ(FT::TJ9NameFromTyp(ooftEinzelPD, true), "INTERPUPILLARY_DISTANCE");
    EXPECT_EQ(FT::TJ9NameFromTyp(ooftNormalPD, true), "INTERPUPILLARY_DISTANCE");
    // The unfilled type maps to oropNone instead of throwing.
    EXPECT_EQ(FT::B2BCatalogOrderOptionsFromTyp(ooftHauptsehentfernungNaehe), oropOBJECT_DISTANCE_NEAR);
    EXPECT_EQ(FT::B2BCatalogOrderOptionsFromTyp(ooftNichtgefuellt), oropNone);
}

TEST(OrderOptionFeldTyp, CodesNamesAndErrors)
{
    EXPECT_EQ(FT::TypFromIndex(82), ooftGravurtext);
    // Code 200 also reads as the engraving text type, and unknown or negative codes read as the
    // unfilled type.
    EXPECT_EQ(FT::TypFromIndex(200), ooftGravurtext);
    EXPECT_EQ(FT::TypFromIndex(999), ooftNichtgefuellt);
    EXPECT_EQ(FT::TypFromIndex(-1), ooftNichtgefuellt);

    const testsupport::ScopedLanguage german(kvLtDe);
    // Names come in German here, and a type with no text falls back to its identifier.
    EXPECT_EQ(FT::NameFromTyp(ooftBranding), "Banding");
    EXPECT_EQ(FT::NameFromTyp(ooftBodyheight), "K\u00F6rpergr\u00F6sse");
    EXPECT_EQ(FT::NameFromTyp(ooftFeld905), "ooftFeld905");
    // Zero-padded three-digit code, a colon and the name.
    EXPECT_EQ(FT::Rm2IndexStrNameFromTyp(ooftNichtgefuellt, false), "000: Nicht gef\u00FCllt");
    EXPECT_EQ(FT::Rm2IndexStrNameFromTyp(ooftHSAKorrektur, false), "010: HSA-Korrektur");
    EXPECT_EQ(FT::Rm2IndexStrNameFromTyp(ooftFeld905, false), "905: ooftFeld905");
    EXPECT_EQ(FT::Rm2IndexStrFromTyp(ooftInset, true), "65");

    // With the flag false, a type that has no RM2 or no TJ9 value gives an empty string; the same
    // calls with true throw, as the error table below checks.
    EXPECT_EQ(FT::Rm2IndexStrNameFromTyp(ooftCOLOR_NAME, false), "");
    EXPECT_EQ(FT::Rm2IndexStrFromTyp(ooftCOLOR_NAME, false), "");
    EXPECT_EQ(FT::TJ9NameFromTyp(ooftFeld905, false), "");

    // Each case names the call, runs it and expects an EkvException whose message holds both the
    // routine name and the text.
    struct ErrorCase {
        const char* Name;
        std::function<void()> Call;
        const char* Routine;
        const char* Text;
    };
    const ErrorCase errors[] = {
        {"Rm2IndexStrNameFromTyp", [] { FT::Rm2IndexStrNameFromTyp(ooftCOLOR_NAME, true); },
         "TvynxOrderOptionsFeldTyp.Rm2IndexStrNameFromTyp", "RM2-OrderOption Vorraussetzung: Index:2020"},
        {"Rm2IndexStrFromTyp", [] { FT::Rm2IndexStrFromTyp(ooftREMARK, true); },
         "TvynxOrderOptionsFeldTyp.Rm2IndexStrFromTyp", "RM2-OrderOption Vorraussetzung: Index:2025"},
        {"TJ9NameFromTyp", [] { FT::TJ9NameFromTyp(ooftFeld905, true); },
         "TvynxOrderOptionsFeldTyp.TJ9NameFromTyp", "TJ9-OrderOption Vorraussetzung: Index:905"},
        {"B2BCatalogOrderOptionsFromTyp", [] { FT::B2BCatalogOrderOptionsFromTyp(ooftDesignwert); },
         "TvynxOrderOptionsFeldTyp.B2BCatalogOrderOptionsFromTyp",
         "RM2-Orderoption nicht in TJ9 verf\u00FCgbar"},
        {"IndexFromTyp outside", [] { FT::IndexFromTyp(Typ(141)); },
         "TvynxOrderOptionsFeldTyp.IndexFromTyp", "aTyp"},
        {"NameFromTyp outside", [] { FT::NameFromTyp(Typ(200)); },
         "TvynxOrderOptionsFeldTyp.NameFromTyp", "aTyp"},
    };
    for (const ErrorCase& e : errors) {
        try {
            e.Call();
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the loop goes on to the
            // remaining cases.
            ADD_FAILURE() << e.Name;
        } catch (const EkvException& x) {
            EXPECT_TRUE(x.Message().contains(QString::fromUtf8(e.Routine))) << x.Message().toStdString();
            EXPECT_TRUE(x.Message().contains(QString::fromUtf8(e.Text))) << x.Message().toStdString();
        }
    }
}

TEST(OrderOptionFeldTyp, SetsAndRequirementRecord)
{
    const testsupport::ScopedLanguage german(kvLtDe);
    EXPECT_EQ(FT::SetAsCommaText({}), "");
    const TvynxOrderOptionsFeldTypSet set = {ooftInset, ooftNormalPD, ooftFeld949};
    // Set texts follow enum order, not the order of the initializer, so Normal PD comes before
    // Inset.
    EXPECT_EQ(FT::SetAsCommaText(set), "Normal PD, Inset, ooftFeld949");
    EXPECT_EQ(FT::SetAsString(set, "|"), "Normal PD|Inset|ooftFeld949");
    EXPECT_EQ(FT::SetAsArray(set), (TvynxOrderOptionsFeldTypArray{ooftNormalPD, ooftInset, ooftFeld949}));
    // ArrayAsString keeps the array's own order.
    EXPECT_EQ(FT::ArrayAsString({ooftInset, ooftNormalPD}, "; "), "Inset; Normal PD");

    Tvyn6OrderOptionsFeldTypRm2MussKannRec a;
    a.Muss = {ooftNormalPD, ooftNichtgefuellt};
    a.Kann = {ooftAZG};
    Tvyn6OrderOptionsFeldTypRm2MussKannRec b;
    b.Muss = {ooftInset};
    // + joins the Muss sets and the Kann sets separately.
    const Tvyn6OrderOptionsFeldTypRm2MussKannRec u = a + b;
    EXPECT_TRUE(u.Muss == (TvynxOrderOptionsFeldTypSet{ooftNormalPD, ooftInset, ooftNichtgefuellt}));
    EXPECT_TRUE(u.Kann == (TvynxOrderOptionsFeldTypSet{ooftAZG}));
    // MussKann is the union of both sets.
    EXPECT_TRUE(u.MussKann() == (TvynxOrderOptionsFeldTypSet{ooftNormalPD, ooftInset, ooftNichtgefuellt, ooftAZG}));
    Tvyn6OrderOptionsFeldTypRm2MussKannRec c = u;
    // Removes the unfilled type from Muss; Clear then empties both sets.
    c.RemoveooftNichtgefuellt();
    EXPECT_FALSE(c.Muss.Contains(ooftNichtgefuellt));
    c.Clear();
    EXPECT_TRUE(c.MussKann().IsEmpty());

    struct PrioCase {
        int Code;
        TvynxOrderOptionsRm2PrioEnum Prio;
    };
    // Codes map to priorities both ways.
    for (const PrioCase& p : {PrioCase{1, oopTelFaxMuss}, PrioCase{5, oopTelFaxDFUEMuss},
                              PrioCase{6, oopDFUEMuss}, PrioCase{8, oopTelFaxDFUEKann}}) {
        EXPECT_EQ(vynxOrderOptionsRm2PrioFromCode(p.Code), p.Prio);
        EXPECT_EQ(vynxOrderOptionsRm2PrioCode(p.Prio), p.Code);
    }
    // Code 3 has no priority and reads as oopNone.
    EXPECT_EQ(vynxOrderOptionsRm2PrioFromCode(3), oopNone);
}

} // namespace
