// Golden lines of the lens members, typed column by column from the layouts:
// parse -> fields -> write must give the same line in every version whose
// layout differs.
#include "catalogue_types/rm2/rm2_lens_lines.h"

#include "support/fixed_width_lines.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using testsupport::Cat;
using testsupport::P;

// These are the expected delivery dates: "20240101" reads as k20240101 and "20251231" as
// k20251231.
const TDateTime k20240101 = EncodeDate(2024, 1, 1);
const TDateTime k20251231 = EncodeDate(2025, 12, 31);

// ----------------------------------------------------------------- LensType

// Columns 1-141 of a progressive plastic lens.
QString LensType141()
{
    // Cat joins the pieces, and P pads a text with blanks on the right to its width, as the
    // expected KurzBezeichnung shows. The result is exactly 141 columns.
    return Cat({
        P("PR16AB", 6),                       // 1-6 EDVCode
        P("Gleitsicht Kunststoff 1.6", 40),  // 7-46 Bezeichnung
        "20240101",                          // 47-54 LieferbarAb
        "        ",                          // 55-62 LieferbarBis: no date
        "3",                                 // 63 EinMehrstaerken: emGleitsicht
        "1",                                 // 64 Ausgleich
        "005",                               // 65-67 AusgleichKonditionGlas
        "010",                               // 68-70 AusgleichKonditionBesch
        "1",                                 // 71 MarkeEco: mgMarke
        "2",                                 // 72 Material: emKunststoff
        "16000",                             // 73-77 Brechungsindex 1.6
        "130",                               // 78-80 dichte 1.30
        "5800",                              // 81-84 abbe 58
        "3",                                 // 85 asphaerisch: aspFreiform
        "0",                                 // 86 LentiGlas
        "5",                                 // 87 Entspiegelung: etMehrfachEt
        "4",                                 // 88 Farbe: faEinfachVerlauf
        "1",                                 // 89 Phototrop
        "1",                                 // 90 Hart: hasHart
        "2",                                 // 91 Clean: clsSuperclean
        "1",                                 // 92 UV
        "0",                                 // 93 Verspiegelt
        "1",                                 // 94 MDM
        "2",                                 // 95 AbweichendeDM: admImPlusbereich
        "0",                                 // 96 AbweichendeDicke
        "1",                                 // 97 Versicherung
        "0",                                 // 98 PrismaInkl
        "3",                                 // 99 Filterkategorie
        "5",                                 // 100 StvEinschraenkung
        "400",                               // 101-103 UVKante 400 nm
        "9950",                              // 104-107 UVA 99.5
        "1000",                              // 108-111 UVB 10
        "1",                                 // 112 ErweiterteGarantie
        "2",                                 // 113 Einzelglasbestellung: ebmitfiktivemGegenglas
        "0",                                 // 114 TravelerService
        "042",                               // 115-117 SortOrder
        P(" GS 1.6", 15),                    // 118-132 KurzBezeichnung (untrimmed)
        "    ",                              // 133-136 not used
        "2",                                 // 137 FilterkategorieBelichtet
        "1",                                 // 138 OfficeGlasAddDeg: gadAdditionAngeben
        "1",                                 // 139 Polarisierend
        "0",                                 // 140 Kontraststeigernd
        "1",                                 // 141 HauptschnittInklAdd
    });
}

TEST(Rm2LensType, GoldenLinesOfEveryVersion)
{
    // Each case pairs a layout version with its golden line and with the two flags that only the
    // longer layouts carry.
    struct Case {
        TVyn6Rm2Version Version;
        QString Line;
        bool Wellenfront;
        bool Blaulicht;
    };
    // 6.9.6 ends at column 141. 6.10.1 adds column 142 for WellenfrontOptimierungInkl, and 6.10.2
    // and 6.10.3 also add column 143 for BlaulichtfilterInkl; each is set to 1 here.
    const Case cases[] = {
        {rm2_6_9_6, LensType141(), false, false},
        {rm2_6_10_1, LensType141() + "1", true, false},
        {rm2_6_10_2, LensType141() + "11", true, true},
        {rm2_6_10_3, LensType141() + "11", true, true},
    };
    for (const Case& c : cases) {
        // Names the version in any failure message, since all four cases run the same checks.
        SCOPED_TRACE(Vyn6Rm2VersionStr(c.Version).toStdString());
        TRm2DataLensType r;
        r.SetFromLine(c.Line);
        EXPECT_EQ(r.EDVCode, "PR16AB");
        EXPECT_EQ(r.Bezeichnung, "Gleitsicht Kunststoff 1.6");
        EXPECT_EQ(r.LieferbarAb, k20240101);
        EXPECT_EQ(r.LieferbarBis, 0.0);
        EXPECT_EQ(r.EinMehrstaerken, emGleitsicht);
        EXPECT_TRUE(r.Ausgleich);
        // Three-digit integer columns drop their leading zeros: "005" gives 5.
        EXPECT_EQ(r.AusgleichKonditionGlas, 5);
        EXPECT_EQ(r.AusgleichKonditionBesch, 10);
        EXPECT_EQ(r.MarkeEco, mgMarke);
        EXPECT_EQ(r.Material, emKunststoff);
        // Scaled columns carry implied decimals: "16000" / 10000 gives 1.6, "130" / 100 gives 1.3
        // and "5800" / 100 gives 58.
        EXPECT_DOUBLE_EQ(r.Brechungsindex, 1.6);
        EXPECT_DOUBLE_EQ(r.dichte, 1.3);
        EXPECT_DOUBLE_EQ(r.abbe, 58);
        EXPECT_EQ(r.asphaerisch, aspFreiform);
        EXPECT_FALSE(r.LentiGlas);
        EXPECT_EQ(r.Entspiegelung, etMehrfachEt);
        EXPECT_EQ(r.Farbe, faEinfachVerlauf);
        EXPECT_TRUE(r.Phototrop);
        EXPECT_EQ(r.Hart, hasHart);
        EXPECT_EQ(r.Clean, clsSuperclean);
        EXPECT_TRUE(r.UV);
        EXPECT_FALSE(r.Verspiegelt);
        EXPECT_TRUE(r.MDM);
        EXPECT_EQ(r.AbweichendeDM, admImPlusbereich);
        EXPECT_FALSE(r.AbweichendeDicke);
        EXPECT_TRUE(r.Versicherung);
        EXPECT_FALSE(r.PrismaInkl);
        EXPECT_EQ(r.Filterkategorie, 3);
        // The digit 5 in column 100 reads as stvoAbhaengigvonMittendickeundVeredelung.
        EXPECT_EQ(r.StvEinschraenkung, stvoAbhaengigvonMittendickeundVeredelung);
        // UVKante is read as a whole number, while UVA "9950" and UVB "1000" are read with two
        // decimals, giving 99.5 and 10.
        EXPECT_DOUBLE_EQ(r.UVKante, 400);
        EXPECT_DOUBLE_EQ(r.UVA, 99.5);
        EXPECT_DOUBLE_EQ(r.UVB, 10);
        EXPECT_TRUE(r.ErweiterteGarantie);
        EXPECT_EQ(r.Einzelglasbestellung, ebmitfiktivemGegenglas);
        EXPECT_FALSE(r.TravelerService);
        EXPECT_EQ(r.SortOrder, 42);
        // KurzBezeichnung is kept untrimmed, so its leading blank and its padding survive.
        EXPECT_EQ(r.KurzBezeichnung, " GS 1.6        ");
        EXPECT_EQ(r.FilterkategorieBelichtet, 2);
        EXPECT_EQ(r.OfficeGlasAddDeg, gadAdditionAngeben);
        EXPECT_TRUE(r.Polarisierend);
        EXPECT_FALSE(r.Kontraststeigernd);
        EXPECT_TRUE(r.HauptschnittInklAdd);
        // A flag that a version's line does not carry stays false.
        EXPECT_EQ(r.WellenfrontOptimierungInkl, c.Wellenfront);
        EXPECT_EQ(r.BlaulichtfilterInkl, c.Blaulicht);

        // Writing the parsed record for the same version must give back the exact line, padding
        // and scaling included, and must leave out the columns that version lacks.
        EXPECT_EQ(vynxRm2LensTypeLine(c.Version, r), c.Line);
    }
}

TEST(Rm2LensType, SuperHardCoatBeforeAndFrom6102)
{
    // Starts from the golden 141-column line and changes only the coat kind.
    TRm2DataLensType r;
    r.SetFromLine(LensType141());
    r.Hart = hasSuperHart;
    // Column 90 holds Hart. Before 6.10.2, hasSuperHart is written as 1, the digit that reads as
    // hasHart; from 6.10.2 on it is written as 2.
    EXPECT_EQ(vynxRm2LensTypeLine(rm2_6_9_6, r).mid(89, 1), "1");
    EXPECT_EQ(vynxRm2LensTypeLine(rm2_6_10_1, r).mid(89, 1), "1");
    EXPECT_EQ(vynxRm2LensTypeLine(rm2_6_10_2, r).mid(89, 1), "2");
}

TEST(Rm2LensType, TintKindsWithoutRm2CodeAreWrittenAsTheirBaseKind)
{
    // Each case gives a tint kind, the digit expected in column 88, and the kind that digit reads
    // back as.
    struct Case {
        Tvyn6Farbe Farbe;
        const char* Digit;
        Tvyn6Farbe ReadBack;
    };
    const Case cases[] = {
        {faFarbe, "2", faFarbe},
        {facotINDIVIDUAL_FILTER, "1", faFilter},
        {facotINDIVIDUAL_COLOR, "2", faFarbe},
        {facotINDIVIDUAL_GRADIENT_SINGLE, "4", faEinfachVerlauf},
        {facotINDIVIDUAL_GRADIENT_DOUBLE, "5", faZweifachVerlauf},
        {facotINDIVIDUAL_GRADIENT_TRIPLE, "6", faDreifachVerlauf},
        {facotSAMPLE_COLOR, "2", faFarbe},
        // the last digit of its code (3) would read back as no tint
        {facotSAMPLE_GRADIENT, "4", faEinfachVerlauf},
    };
    for (const Case& c : cases) {
        TRm2DataLensType r;
        r.EDVCode = "X";
        r.Farbe = c.Farbe;
        // Written in 6.10.3 with only EDVCode and Farbe set; the other fields keep their defaults.
        const QString line = vynxRm2LensTypeLine(rm2_6_10_3, r);
        // mid(87, 1) is column 88, the Farbe column.
        EXPECT_EQ(line.mid(87, 1), c.Digit) << int(c.Farbe);
        TRm2DataLensType back;
        back.SetFromLine(line);
        // A facot kind reads back as the base kind whose digit it was written with, not as itself.
        EXPECT_EQ(back.Farbe, c.ReadBack) << int(c.Farbe);
    }
    // Digits that belong to no tint kind read as none.
    for (const char* digit : {"3", "7", "9"}) {
        TRm2DataLensType r;
        QString line = LensType141();
        // Replaces only the Farbe digit in an otherwise valid line, so the result depends on that
        // digit alone.
        line.replace(87, 1, QString::fromLatin1(digit));
        r.SetFromLine(line);
        EXPECT_EQ(r.Farbe, faKeine) << digit;
    }
}

// ------------------------------------------------------------------ LensGeo

QString LensGeoTail()  // columns 30-107
{
    // Columns 30-107 of a geometry line, 78 characters. Signed distances are a sign and four
    // digits with two implied decimals ("-0525" is -5.25). Sizes are four digits with two decimals
    // ("1450" is 14.5). Columns 99-103 are five digits with two decimals ("00250" is 2.5).
    return Cat({
        "1",      // 30 Nahteiltyp: ntStraight
        "+0150",  // 31-35 VertAbstFernbezugspunkt 1.5
        "-0025",  // 36-40 HoriAbstFernbezugspunkt -0.25
        "-0300",  // 41-45 VertAbstTrennkante -3
        "+0000",  // 46-50 HoriAbstTrennkante
        "-0525",  // 51-55 VertAbstMittelpunktNahteil -5.25
        "1400",   // 56-59 UntererRadiusNahteil 14
        "1450",   // 60-63 ObererRadiusNahteil 14.5
        "2800",   // 64-67 BreiteNahteil 28
        "1800",   // 68-71 HoeheNahteil 18
        "0700",   // 72-75 HoeheZwischenteil 7
        "0400",   // 76-79 VertAbstZentrierKreuzFerne 4
        "1",      // 80 Blickrichtung: brHauptblickrichtung
        "2000",   // 81-84 MaxVertAbstNahbezugspunkt 20
        "1600",   // 85-88 MinVertAbstNahbezugspunkt 16
        "0300",   // 89-92 MaxHoriAbstNahbezugspunkt 3
        "0150",   // 93-96 MinHoriAbstNahbezugspunkt 1.5
        "04",     // 97-98 KleinsteDezentration
        "00250",  // 99-103 MinHoriAbstFernbezugspunkt 2.5
        "0350",   // 104-107 MinVertAbstZentrierKreuzFerne 3.5
    });
}

// The columns a trifocal lens carries (no progressive values).
QString TrifoTail()
{
    // Zeroes the columns 76-96 and 99-107. The tail starts at column 30, so column c sits at index
    // c - 30; columns 97-98 with KleinsteDezentration stay.
    QString t = LensGeoTail();
    t.replace(76 - 30, 21, QString(21, QLatin1Char('0')));  // 76-96
    t.replace(99 - 30, 9, QString(9, QLatin1Char('0')));    // 99-107
    return t;
}

TEST(Rm2LensGeo, GoldenLinesOfTheDiameterKinds)
{
    // Each case sets the three column groups that describe the diameter, the
    // DurchmesserEigenschaft they must give, and the diameter, WirkungKomplett, WirkungSHvon and
    // DmVerikaleHalbachse read from them.
    struct Case {
        QString Dm;      // columns 7-11
        QString Wirkung; // columns 12-21
        QString Achsen;  // columns 22-29
        Tvyn6GeoDurchmesser Kind;
        Tvyn6Durchmesser Expected;
        bool Komplett;
        double Von;
        double Halbachse;
    };
    // In these cases the zero forms select the all-diameters kinds and leave dm empty: two zeros
    // mean centred, four mean decentred, and an E in column 11 means elliptic. Blank Wirkung
    // columns give WirkungKomplett true; otherwise the first five columns give WirkungSHvon, so
    // "-0400" gives -4. The first four Achsen columns give DmVerikaleHalbachse, so "3250" gives
    // 32.5.
    const Case cases[] = {
        {"7075E", "-0400+0250", "32503375", gdAngegebenerDurchmesser,
         Tvyn6Durchmesser::Create(70, 75, true), false, -4, 32.5},
        {"65   ", "          ", "30000000", gdAngegebenerDurchmesser,
         Tvyn6Durchmesser::Create(65, 0, false), true, 0, 30},
        {"00   ", "+0000+0600", "        ", gdAlleZentrischenDurchmesserRund,
         Tvyn6Durchmesser(), false, 0, 0},
        {"0000 ", "-1000-0200", "        ", gdAlleDezentriertenDurchmesserRund,
         Tvyn6Durchmesser(), false, -10, 0},
        {"00  E", "          ", "        ", gdAlleZentrischenDurchmesserElliptisch,
         Tvyn6Durchmesser(), true, 0, 0},
        {"0000E", "+0100+0200", "        ", gdAlleDezentriertenDurchmesserElliptisch,
         Tvyn6Durchmesser(), false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dm.toStdString());
        // 6 + 5 + 10 + 8 + 78 = 107 columns, the full geometry line.
        const QString line = "TRI001" + c.Dm + c.Wirkung + c.Achsen + TrifoTail();
        ASSERT_EQ(line.size(), 107);
        TRm2DataLensGeo r;
        r.SetFromLine(line);
        EXPECT_EQ(r.EDVCode, "TRI001");
        EXPECT_EQ(r.DurchmesserEigenschaft, c.Kind);
        EXPECT_TRUE(r.dm == c.Expected) << r.dm.AsString().toStdString();
        EXPECT_EQ(r.WirkungKomplett, c.Komplett);
        EXPECT_DOUBLE_EQ(r.WirkungSHvon, c.Von);
        EXPECT_DOUBLE_EQ(r.DmVerikaleHalbachse, c.Halbachse);
        EXPECT_EQ(r.Nahteiltyp, ntStraight);
        EXPECT_DOUBLE_EQ(r.VertAbstFernbezugspunkt, 1.5);
        EXPECT_DOUBLE_EQ(r.HoriAbstFernbezugspunkt, -0.25);
        EXPECT_DOUBLE_EQ(r.VertAbstTrennkante, -3);
        EXPECT_DOUBLE_EQ(r.VertAbstMittelpunktNahteil, -5.25);
        EXPECT_DOUBLE_EQ(r.UntererRadiusNahteil, 14);
        EXPECT_DOUBLE_EQ(r.ObererRadiusNahteil, 14.5);
        EXPECT_DOUBLE_EQ(r.BreiteNahteil, 28);
        EXPECT_DOUBLE_EQ(r.HoeheNahteil, 18);
        EXPECT_DOUBLE_EQ(r.HoeheZwischenteil, 7);
        EXPECT_EQ(r.KleinsteDezentration, 4);
        // the layout is the same in every version
        for (TVyn6Rm2Version v : {rm2_6_9_6, rm2_6_10_3})
            EXPECT_EQ(vynxRm2LensGeoLine(v, emTrifo, r), line);
    }
}

TEST(Rm2LensGeo, FocalTypeDecidesWhichValuesAreWritten)
{
    // Columns 1-29 of a geometry line; the writer keeps them unchanged for every focal type below.
    const QString head = "TRI001" "65   " "-0400+0250" "32503375";
    TRm2DataLensGeo r;
    // Reads the full tail, progressive values included, into one record that all three focal types
    // below are written from.
    r.SetFromLine(head + LensGeoTail());
    // the reader reads every column whatever the focal type
    EXPECT_DOUBLE_EQ(r.VertAbstZentrierKreuzFerne, 4);
    EXPECT_EQ(r.Blickrichtung, brHauptblickrichtung);
    // the columns hold the maximum before the minimum
    EXPECT_DOUBLE_EQ(r.MaxVertAbstNahbezugspunkt, 20);
    EXPECT_DOUBLE_EQ(r.MinVertAbstNahbezugspunkt, 16);
    EXPECT_DOUBLE_EQ(r.MaxHoriAbstNahbezugspunkt, 3);
    EXPECT_DOUBLE_EQ(r.MinHoriAbstNahbezugspunkt, 1.5);
    EXPECT_DOUBLE_EQ(r.MinHoriAbstFernbezugspunkt, 2.5);
    EXPECT_DOUBLE_EQ(r.MinVertAbstZentrierKreuzFerne, 3.5);

    // bifocal: near part and far reference point, no intermediate part, no
    // progressive values
    EXPECT_EQ(vynxRm2LensGeoLine(rm2_6_10_3, emBifo, r),
              head + "1+0150-0025-0300+0000-05251400145028001800" "0000" "0000" "0"
                     "0000000000000000" "04" "00000" "0000");
    // progressive: far reference point and progressive values only
    EXPECT_EQ(vynxRm2LensGeoLine(rm2_6_10_3, emGleitsicht, r),
              head + "0+0150-0025+0000+0000+00000000000000000000" "0000" "0400" "1"
                     "2000160003000150" "04" "00250" "0350");
    // single vision: 0 in every bifocal and progressive field
    EXPECT_EQ(vynxRm2LensGeoLine(rm2_6_10_3, emEinstaerken, r),
              head + "0+0000+0000+0000+0000+00000000000000000000" "0000" "0000" "0"
                     "0000000000000000" "04" "00000" "0000");
}

// ---------------------------------------------------------------- LensPrice

TEST(Rm2LensPrice, GoldenLinesOfBothLayouts)
{
    // Each case holds a line, the file version that chooses its layout, the decimals setting, and
    // the diameter, prices and used price slots expected from it.
    struct Case {
        const char* Name;
        QString Line;
        int FileVersion;
        Tvyn6PricefieldDecimals Decimals;
        Tvyn6Durchmesser Dm;
        Rm2Preise Preise;
        Rm2PreisfelderInUse InUse;
    };
    // The prices come after six code, five diameter, two sphere group, two cylinder group and
    // three delivery-range columns, seven columns each. With two decimals "0012345" is 123.45 and
    // "9999999" is 99999.99; a blank price reads as 0 and marks an unused slot. The second line
    // ends after its second price, and the missing prices read as 0.
    const Case cases[] = {
        {"6.10.3, two decimals",
         Cat({"PR16AB", "7075E", "03", "02", "001", "0012345", "0000099", "       ", "9999999",
              "0000000"}),
         6010003, pfdTwoDecimals, Tvyn6Durchmesser::Create(70, 75, true),
         {123.45, 0.99, 0, 99999.99, 0}, {true, true, false, true, true}},
        {"6.9.6, no decimals, unused fields at the end",
         Cat({"PR16AB", "65   ", "12", "00", "000", "0000123", "0001500"}), 6009006,
         pfdNoDeceimals, Tvyn6Durchmesser::Create(65, 0, false), {123, 1500, 0, 0, 0},
         {true, true, false, false, false}},
        {"6.8.5: diameter without the elliptic column",
         Cat({"PR16AB", "7075", "03", "02", "001", "0012345", "0000099", "0000000", "0000000",
              "0000001"}),
         6008005, pfdTwoDecimals, Tvyn6Durchmesser::Create(70, 75, false),
         {123.45, 0.99, 0, 0, 0.01}, {true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRm2DataLensPrice r;
        // The file version picks the layout. 6008005 reads the older layout, whose diameter has
        // four columns and no elliptic flag, so each later column sits one place to the left;
        // there "0000001" with two decimals is 0.01.
        r.SetFromLine(c.Line, c.Decimals, c.FileVersion);
        EXPECT_EQ(r.EDVCode, "PR16AB");
        EXPECT_TRUE(r.dm == c.Dm) << r.dm.AsString().toStdString();
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(r.Preis[i], c.Preise[i]) << i;
        // Only lines from 6.9 on are written again. Unused slots are written blank, and blank
        // fields at the end of the line are dropped, so all three versions give the same text.
        if (c.FileVersion > 6008999) {
            // the two empty date fields of 6.10.1 disappear with the trailing blanks
            for (TVyn6Rm2Version v : {rm2_6_9_6, rm2_6_10_1, rm2_6_10_3})
                EXPECT_EQ(vynxRm2LensPriceLine(v, r, c.InUse, c.Decimals), c.Line);
        }
    }
    TRm2DataLensPrice old;
    // Reads the 6.8.5 line again to check the group and delivery-range columns, which sit one
    // column earlier than in the newer layout.
    old.SetFromLine(cases[2].Line, pfdTwoDecimals, 6008005);
    EXPECT_EQ(old.SphGruppe, 3);
    EXPECT_EQ(old.CylGruppe, 2);
    EXPECT_EQ(old.LieferbereichIndex, 1);
}

// Sphere groups above 49 read as 49 and cylinder groups above 9 as 9; the second line shows that
// values at the caps stay as they are.
TEST(Rm2LensPrice, GroupsAreCappedOnReading)
{
    TRm2DataLensPrice r;
    // Sphere group 55, cylinder group 12, delivery range 000 and no prices.
    r.SetFromLine("PR16AB65   5512000", pfdTwoDecimals, 6010003);
    EXPECT_EQ(r.SphGruppe, 49);
    EXPECT_EQ(r.CylGruppe, 9);
    r.SetFromLine("PR16AB65   4909000", pfdTwoDecimals, 6010003);
    EXPECT_EQ(r.SphGruppe, 49);
    EXPECT_EQ(r.CylGruppe, 9);
}

// The 8-bit reader takes the usual lines and gives what the layout parser
// gives; every other form it leaves to the layout parser.
TEST(Rm2LensPrice, PlainLinesReadFromTheirBytesAsTheLayoutParserReadsThem)
{
    // Each case is a line and whether Rm2ReadPlainLensPrice accepts it.
    const struct {
        const char* Line;
        bool Plain;
    } cases[] = {
        {"PR16AB7075E0302001001234500000990000000999999900000001", true},
        {"PR16AB65   1200000000012300015", true},                           // cut in price 2
        {"PR16  65   5512000       0001500", true},                          // blank price, capped groups
        {"PR16AB65   12000000000123000150020240101", true},                  // the last price cut
        {"PR16AB65   1200000", true},                                        // no price at all
        {"PR16AB65   12000", false},                                         // delivery range cut off
        {"PR16AB65-5 1200000000012300015", false},                           // diameter of another form
        {"PR16AB65   1 00000000012300015", false},                           // a blank in a group
        {"PR16AB65   12000000012,5 00015", false},                           // a price with a comma
        {"PR16AB65   1200000   12300015", false},                            // digits after blanks
        {"PR16AB65   1200000-000123", false},                                // a sign
    };
    // Both decimals settings are run; the plain reader takes the setting's multiplier, while the
    // layout parser takes the setting itself.
    for (const Tvyn6PricefieldDecimals decimals : {pfdTwoDecimals, pfdNoDeceimals}) {
        const double scale = vyn6PricefieldDecimalsDezimalmultiplikator(decimals);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Line);
            const QLatin1StringView line(c.Line);
            Rm2PlainLensPrice plain;
            // The return value tells whether the plain reader took the line; a rejected line
            // leaves plain unchecked.
            ASSERT_EQ(Rm2ReadPlainLensPrice(line, scale, plain), c.Plain);
            if (!c.Plain)
                continue;
            TRm2DataLensPrice r;
            // The layout parser reads the same text as the reference, with the 6.10.3 layout.
            r.SetFromLine(QString(line), decimals, 6010003);
            EXPECT_EQ(QString(plain.EDVCode), r.EDVCode);
            EXPECT_TRUE(Tvyn6Durchmesser::Create(plain.Dm1, plain.Dm2, plain.Elliptisch) == r.dm);
            EXPECT_EQ(std::make_tuple(plain.SphGruppe, plain.CylGruppe, plain.LieferbereichIndex),
                      std::make_tuple(r.SphGruppe, r.CylGruppe, r.LieferbereichIndex));
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(plain.Preis[size_t(i)], r.Preis[size_t(i)]) << i;  // exactly
        }
    }
}

// ---------------------------------------------------------------- LensRange

QString LensRange114()
{
    // 114 columns of a 6.9.6 range line. Signed sphere values are a sign and four digits with two
    // decimals, so "-1000" is -10 and "+0625" is 6.25.
    return Cat({
        "PR16AB",  // 1-6
        "7075 ",   // 7-11 dm
        "-1000",   // 12-16 SphVon -10
        "+0625",   // 17-21 SphBis 6.25
        "0000",    // 22-25 CylVon
        "0400",    // 26-29 CylBis 4
        "000",     // 30-32 CylWirkVon
        "100",     // 33-35 CylWirkBis
        "0200",    // 36-39 PrismaBis 2
        "0075",    // 40-43 AddVon 0.75
        "0350",    // 44-47 AddBis 3.5
        "4",       // 48 AddStufe: as025
        "HC1   ",  // 49-54 SchichtCode1
        "  AR2 ",  // 55-60 SchichtCode2 (leading blank removed on reading)
        "      ",  // 61-66
        "      ",  // 67-72
        "      ",  // 73-78
        "1",       // 79 SchichtImPreis
        "20240101",// 80-87 LieferbarAb
        "20251231",// 88-95 LieferbarBis
        "1",       // 96 Lagerglas
        "010",     // 97-99 Lieferzeit
        " ",       // 100 not used
        "1",       // 101 Bonusfaehig
        "0",       // 102 DFUERabatt
        "1",       // 103 Onlinebestellung
        "002",     // 104-106 LieferbereichIndex
        "60  ",    // 107-110 KleinsterDM
        "05",      // 111-112 AbstufungZumKleinstenDM
        "8",       // 113 SphStufe: as0125
        "2",       // 114 CylStufe: as050
    });
}

TEST(Rm2LensRange, GoldenLinesOfEveryVersion)
{
    // Each case gives a version, its line and the expected KleinsteDezentration. 6.10.1 and 6.10.3
    // append it in columns 115-116; 6.9.6 lacks it, so it reads as 0.
    struct Case {
        TVyn6Rm2Version Version;
        QString Line;
        int KleinsteDezentration;
    };
    const Case cases[] = {
        {rm2_6_9_6, LensRange114(), 0},
        {rm2_6_10_1, LensRange114() + "03", 3},
        {rm2_6_10_3, LensRange114() + "03", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Vyn6Rm2VersionStr(c.Version).toStdString());
        TRm2DataLensRange r;
        r.SetFromLine(c.Line);
        EXPECT_EQ(r.EDVCode, "PR16AB");
        // "7075 " reads as 70 and 75 with no elliptic flag, since the fifth column is blank.
        EXPECT_TRUE(r.dm == Tvyn6Durchmesser::Create(70, 75, false));
        EXPECT_DOUBLE_EQ(r.SphVon, -10);
        EXPECT_DOUBLE_EQ(r.SphBis, 6.25);
        EXPECT_DOUBLE_EQ(r.CylVon, 0);
        EXPECT_DOUBLE_EQ(r.CylBis, 4);
        EXPECT_EQ(r.CylWirkVon, 0);
        EXPECT_EQ(r.CylWirkBis, 100);
        EXPECT_DOUBLE_EQ(r.PrismaBis, 2);
        EXPECT_DOUBLE_EQ(r.AddVon, 0.75);
        EXPECT_DOUBLE_EQ(r.AddBis, 3.5);
        EXPECT_EQ(r.AddStufe, as025);
        EXPECT_EQ(r.SchichtCode1, "HC1");
        // Text columns are trimmed on reading, so "  AR2 " becomes AR2 and a blank column becomes
        // an empty code.
        EXPECT_EQ(r.SchichtCode2, "AR2");
        EXPECT_EQ(r.SchichtCode3, "");
        EXPECT_TRUE(r.SchichtImPreis);
        EXPECT_EQ(r.LieferbarAb, k20240101);
        EXPECT_EQ(r.LieferbarBis, k20251231);
        EXPECT_TRUE(r.Lagerglas);
        EXPECT_EQ(r.Lieferzeit, 10);
        EXPECT_TRUE(r.Bonusfaehig);
        EXPECT_FALSE(r.DFUERabatt);
        EXPECT_TRUE(r.Onlinebestellung);
        EXPECT_EQ(r.LieferbereichIndex, 2);
        // KleinsterDM is a four-column diameter: "60  " is 60 with no second value.
        EXPECT_TRUE(r.KleinsterDM == Tvyn6Durchmesser::Create(60, 0, false));
        EXPECT_EQ(r.AbstufungZumKleinstenDM, 5);
        EXPECT_EQ(r.SphStufe, as0125);
        EXPECT_EQ(r.CylStufe, as050);
        EXPECT_EQ(r.KleinsteDezentration, c.KleinsteDezentration);

        QString expected = c.Line;
        // The writer pads the code on the right, so columns 55-60 differ from the input; every
        // other column must come back unchanged.
        expected.replace(54, 6, "AR2   ");  // written left-aligned
        EXPECT_EQ(vynxRm2LensRangeLine(c.Version, r), expected);
    }
}

// ---------------------------------------------------------------- BaseCurve

TEST(Rm2BaseCurve, GoldenLinesOfEveryVersion)
{
    // A 39-column line that ends with the base curve "0450", read with two decimals as 4.5.
    const QString line39 = Cat({"PR16AB", "65   ", "-0200", "+0200", "0000", "0200", "000",
                                "100", "0450"});
    struct Case {
        TVyn6Rm2Version Version;
        QString Line;
        Tvyn6Durchmesser Kleinster;
        int Abstufung;
    };
    // 6.10.2 adds KleinsterDM and AbstufungZumKleinstenDM in columns 40-45. Older versions read
    // them as an empty diameter and 0 and do not write them.
    const Case cases[] = {
        {rm2_6_9_6, line39, Tvyn6Durchmesser(), 0},
        {rm2_6_10_1, line39, Tvyn6Durchmesser(), 0},
        {rm2_6_10_2, line39 + "55  " "05", Tvyn6Durchmesser::Create(55, 0, false), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Vyn6Rm2VersionStr(c.Version).toStdString());
        TRm2DataBaseCurve r;
        r.SetFromLine(c.Line);
        EXPECT_TRUE(r.dm == Tvyn6Durchmesser::Create(65, 0, false));
        EXPECT_DOUBLE_EQ(r.SphVon, -2);
        EXPECT_DOUBLE_EQ(r.SphBis, 2);
        EXPECT_DOUBLE_EQ(r.CylBis, 2);
        EXPECT_EQ(r.CylWirkBis, 100);
        EXPECT_DOUBLE_EQ(r.Basiskurve, 4.5);
        EXPECT_TRUE(r.KleinsterDM == c.Kleinster);
        EXPECT_EQ(r.AbstufungZumKleinstenDM, c.Abstufung);
        // The writer gives back exactly the line of its version, with no extra columns for the
        // older ones.
        EXPECT_EQ(vynxRm2BaseCurveLine(c.Version, r), c.Line);
    }
}

} // namespace
