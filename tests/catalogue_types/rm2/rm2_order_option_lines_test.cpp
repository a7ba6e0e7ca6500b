// Golden lines of the order-option members, typed column by column from
// the layouts.
#include "catalogue_types/rm2/rm2_order_option_lines.h"

#include "support/fixed_width_lines.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Cat;
using testsupport::P;

// Each of the three member record kinds is parsed from a fixed-width line, and its fields are
// checked. The record is then written back for a given RM2 version and compared with the expected
// line.
TEST(Rm2OrderOptions, GoldenLinesOfTheThreeMembers)
{
    TRm2DataOrderOptions oo;
    // The same line comes back unchanged when written for 6.9.6.
    oo.SetFromLine("1AR2   00205");
    EXPECT_EQ(oo.ProduktTypGlasBesch, 1);
    EXPECT_EQ(oo.EDVCode, "AR2");
    EXPECT_EQ(oo.FeldTyp, ooftNormalPD);
    // `Prioritaet` keeps the raw code from the line; `vynxOrderOptionsRm2PrioFromCode` turns it
    // into the priority enum.
    EXPECT_EQ(vynxOrderOptionsRm2PrioFromCode(oo.Prioritaet), oopTelFaxDFUEMuss);
    EXPECT_EQ(vynxRm2OrderOptionsLine(rm2_6_9_6, oo), "1AR2   00205");
    oo.SetFromLine("0PR16AB00828");  // the older engraving-text code
    EXPECT_EQ(oo.FeldTyp, ooftGravurtext);
    // The written line differs from the one read. The field type is held as the enum
    // `ooftGravurtext`, and the writer emits the code for that enum under 6.10.3, not the code
    // that was read.
    EXPECT_EQ(vynxRm2OrderOptionsLine(rm2_6_10_3, oo), "0PR16AB02008");

    TRm2DataOrderOptionsNames names;
    const QString namesLine = Cat({"0065", P("Inset", 15), P("Inset nach Herstellerangabe", 40)});
    // The writer must reproduce `namesLine` exactly, so parsing and writing agree on every column.
    names.SetFromLine(namesLine);
    EXPECT_EQ(names.FeldTyp, ooftInset);
    EXPECT_EQ(names.HerstellerBezeichnungKurz, "Inset");
    EXPECT_EQ(names.HerstellerBezeichnungLang, "Inset nach Herstellerangabe");
    EXPECT_EQ(vynxRm2OrderOptionsNamesLine(rm2_6_10_3, names), namesLine);

    TRm2DataOrderOptionsRange range;
    // The three signed columns are read as hundredths: -0000250 gives -2.5, +0003000 gives 30 and
    // +0000050 gives 0.5. The four literals are joined into one line.
    const QString rangeLine = "0PR16AB0110" "-0000250" "+0003000" "+0000050";
    range.SetFromLine(rangeLine);
    EXPECT_EQ(range.FeldTyp, ooftProgressionslaenge);
    EXPECT_DOUBLE_EQ(range.Min, -2.5);
    EXPECT_DOUBLE_EQ(range.Max, 30);
    EXPECT_DOUBLE_EQ(range.Stufe, 0.5);
    EXPECT_EQ(vynxRm2OrderOptionsRangeLine(rm2_6_10_3, range), rangeLine);
}

// Some field types produce an empty string when written for a version before the one that has
// them, while they write a full line from that version on.
TEST(Rm2OrderOptions, FieldTypesNewIn6103GiveAnEmptyLineBefore)
{
    struct Case {
        TvynxOrderOptionsFeldTypEnum Typ;
        TVyn6Rm2Version Version;
        const char* Line;
    };
    // `ooftnvb` is written only at 6.10.3, and `ooftBeleuchtungsstaerke` is empty at 6.10.1 but
    // written at 6.10.3. `ooftPupillendurchmesser` is empty at 6.9.6, while `ooftInset` is already
    // written at 6.9.6.
    const Case cases[] = {
        {ooftnvb, rm2_6_10_3, "0PR16AB02701"},
        {ooftnvb, rm2_6_10_2, ""},
        {ooftPupillendurchmesser, rm2_6_9_6, ""},
        {ooftBeleuchtungsstaerke, rm2_6_10_1, ""},
        {ooftBeleuchtungsstaerke, rm2_6_10_3, "0PR16AB02611"},
        {ooftInset, rm2_6_9_6, "0PR16AB00651"},
    };
    for (const Case& c : cases) {
        TRm2DataOrderOptions oo;
        oo.EDVCode = "PR16AB";
        oo.FeldTyp = c.Typ;
        oo.Prioritaet = 1;
        // The field type is printed as an int in the failure message to tell the cases apart.
        EXPECT_EQ(vynxRm2OrderOptionsLine(c.Version, oo), c.Line) << int(c.Typ);
    }
}

} // namespace
