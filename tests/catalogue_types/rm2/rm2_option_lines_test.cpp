// Golden lines of the coating, combination, information and order-option
// members, typed column by column from the layouts.
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "catalogue_types/rm2/rm2_order_option_lines.h"

#include "base/colors.h"
#include "support/fixed_width_lines.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Cat;
using testsupport::P;

// ------------------------------------------------------------------ Options

QString Options138()
{
    // Cat joins the pieces and P pads text with blanks to the given width, so this builds the
    // 138-column options line used by version 6.9.6. Later versions reuse it as a prefix and
    // append their extra columns.
    return Cat({
        "AR2   ",                         // 1-6 EDVCode
        P("Superentspiegelung Blau", 40), // 7-46 Bezeichnung
        "20240101",                       // 47-54 LieferbarAb
        "        ",                       // 55-62 LieferbarBis
        "9",                              // 63 MarkeEco: mgVomGlasUebernehmen
        "1001",                           // 64-67 silicate and Trivex
        "8",                              // 68 Entspiegelung: etSuperET
        "6",                              // 69 Farbe: faDreifachVerlauf
        "0",                              // 70 Phototrop
        "1",                              // 71 Hart: hasHart
        "1",                              // 72 Clean: clsClean
        "1",                              // 73 UV
        "0",                              // 74 Verspiegelung
        "3",                              // 75 Endrandung: erInBestellterLagerfassung
        "2",                              // 76 AbweichendeDurchmesser: aduGroesser
        "2",                              // 77 AbweichendeDicke: adiDickenreduktion
        "1",                              // 78 AbweichendeDurchbiegung
        "0",                              // 79 AbweichendeAddition
        "1",                              // 80 AbweichendeForm: afOvalStattRund
        "0",                              // 81 WirkungAusserhalbLieferbereich
        "1",                              // 82 Dezentration
        "0",                              // 83 PrismatischerHoehenausgleich
        "1",                              // 84 Mattieren
        "0",                              // 85 BeschichtungEntfernen
        "1",                              // 86 BiTorischeGlaeser
        "0",                              // 87 AussenTorischeGlaeser
        "2",                              // 88 Bonusfaehig: bfAbhaengigVomGlas
        "1",                              // 89 Versicherung
        "2",                              // 90 StvEinschraenkung
        "4",                              // 91 Filterkategorie
        "380",                            // 92-94 UVKante
        "0995",                           // 95-98 UVA 99.5 (scale 10)
        "0100",                           // 99-102 UVB 10
        "-0800",                          // 103-107 SphVon -8
        "+0600",                          // 108-112 SphBis 6
        "60",                             // 113-114 DMVon
        "80",                             // 115-116 DMBis
        "007",                            // 117-119 SortOrder
        P("SuperET", 15),                 // 120-134 KurzBezeichnung (untrimmed)
        "3",                              // 135 FilterkategorieBelichtet
        "1",                              // 136 Onlinebestellung
        "0",                              // 137 Polarisierend
        "1",                              // 138 Kontraststeigernd
    });
}

// For each version, the line is parsed, every field is checked, and then the record is written
// back. The written line must match the input character for character, so a column shifted by one
// in either the reader or the writer fails here.
TEST(Rm2Options, GoldenLinesOfEveryVersion)
{
    // Adds columns 139-180: Wellenfrontoptimierung "1", a 40-wide Gruppenbezeichnung and
    // Einzelglasbestellung "2". The 6.10.2 case appends two more columns, "10", and its checks
    // expect Branding set and Blaulichtfilter clear.
    const QString v6101 = Options138() + "1" + P("Entspiegelungen", 40) + "2";
    struct Case {
        TVyn6Rm2Version Version;
        QString Line;
        bool Wellenfront;
        const char* Gruppe;
        Tvyn6EinzelglasbestellungOptions Einzelglas;
        bool Branding;
    };
    // The 6.9.6 line stops at column 138, so the later fields keep their unset values: false, an
    // empty group, ebonichtmoeglich and no branding. Gruppenbezeichnung is expected with its 40
    // blanks kept, unlike Bezeichnung, which is trimmed.
    const Case cases[] = {
        {rm2_6_9_6, Options138(), false, "", ebonichtmoeglich, false},
        {rm2_6_10_1, v6101, true, "Entspiegelungen                         ",
         ebomitfiktivemGegenglas, false},
        {rm2_6_10_2, v6101 + "10", true, "Entspiegelungen                         ",
         ebomitfiktivemGegenglas, true},
    };
    for (const Case& c : cases) {
        // The version name is added to every failure message, so a failure shows which of the
        // three lines broke.
        SCOPED_TRACE(Vyn6Rm2VersionStr(c.Version).toStdString());
        TRm2DataOptions r;
        r.SetFromLine(c.Line);
        EXPECT_EQ(r.EDVCode, "AR2");
        EXPECT_EQ(r.Bezeichnung, "Superentspiegelung Blau");
        EXPECT_EQ(r.LieferbarAb, EncodeDate(2024, 1, 1));
        EXPECT_EQ(r.MarkeEco, mgVomGlasUebernehmen);
        // Columns 64-67 are one flag per material. In "1001" the first and last flags are set,
        // giving silicate and Trivex.
        EXPECT_TRUE(r.MaterialSet == (Tvyn6MaterialSet{emSilikat, emTrivex}));
        EXPECT_EQ(r.Entspiegelung, etSuperET);
        EXPECT_EQ(r.Farbe, faDreifachVerlauf);
        EXPECT_FALSE(r.Phototrop);
        EXPECT_EQ(r.Hart, hasHart);
        EXPECT_EQ(r.Clean, clsClean);
        EXPECT_TRUE(r.UV);
        EXPECT_EQ(r.Endrandung, erInBestellterLagerfassung);
        EXPECT_EQ(r.AbweichendeDurchmesser, aduGroesser);
        EXPECT_EQ(r.AbweichendeDicke, adiDickenreduktion);
        EXPECT_TRUE(r.AbweichendeDurchbiegung);
        EXPECT_FALSE(r.AbweichendeAddition);
        EXPECT_EQ(r.AbweichendeForm, afOvalStattRund);
        EXPECT_FALSE(r.WirkungAusserhalbLieferbereich);
        EXPECT_TRUE(r.Dezentration);
        EXPECT_FALSE(r.PrismatischerHoehenausgleich);
        EXPECT_TRUE(r.Mattieren);
        EXPECT_FALSE(r.BeschichtungEntfernen);
        EXPECT_TRUE(r.BiTorischeGlaeser);
        EXPECT_FALSE(r.AussenTorischeGlaeser);
        EXPECT_EQ(r.Bonusfaehig, bfAbhaengigVomGlas);
        EXPECT_TRUE(r.Versicherung);
        // The single digit "2" in column 90 maps to stvoNichtVerkehrstauglich.
        EXPECT_EQ(r.StvEinschraenkung, stvoNichtVerkehrstauglich);
        EXPECT_EQ(r.Filterkategorie, 4);
        EXPECT_DOUBLE_EQ(r.UVKante, 380);
        // UVA is stored in tenths ("0995" becomes 99.5). SphVon and SphBis carry a sign and
        // hundredths ("-0800" becomes -8).
        EXPECT_DOUBLE_EQ(r.UVA, 99.5);
        EXPECT_DOUBLE_EQ(r.UVB, 10);
        EXPECT_DOUBLE_EQ(r.SphVon, -8);
        EXPECT_DOUBLE_EQ(r.SphBis, 6);
        EXPECT_EQ(r.DMVon, 60);
        EXPECT_EQ(r.DMBis, 80);
        EXPECT_EQ(r.SortOrder, 7);
        // KurzBezeichnung is the one text field here read without trimming, so its 15 columns come
        // back with their trailing blanks.
        EXPECT_EQ(r.KurzBezeichnung, "SuperET        ");
        EXPECT_EQ(r.FilterkategorieBelichtet, 3);
        EXPECT_TRUE(r.Onlinebestellung);
        EXPECT_FALSE(r.Polarisierend);
        EXPECT_TRUE(r.Kontraststeigernd);
        EXPECT_EQ(r.Wellenfrontoptimierung, c.Wellenfront);
        EXPECT_EQ(r.Gruppenbezeichnung, c.Gruppe);
        EXPECT_EQ(r.Einzelglasbestellung, c.Einzelglas);
        EXPECT_EQ(r.Branding, c.Branding);
        EXPECT_FALSE(r.Blaulichtfilter);

        // Writing must emit only the columns of the chosen version: 138 columns for 6.9.6, 180 for
        // 6.10.1 and 182 for 6.10.2.
        EXPECT_EQ(vynxRm2OptionsLine(c.Version, r), c.Line);
    }
}

TEST(Rm2Options, CodesAndTextsAreTrimmedOnBothSidesAndMaterialsReadTolerantly)
{
    struct Case {
        const char* Materials;
        Tvyn6MaterialSet Expected;
    };
    const Case cases[] = {
        {"1001", {emSilikat, emTrivex}},
        {"0000", {emegal}},
        {"J1 0", {emKunststoff}},  // "J" and blanks count as false
        {"    ", {emegal}},
    };
    for (const Case& c : cases) {
        QString line = Options138();
        // Replaces the first 46 characters, the code and the name, with values that have blanks on
        // both sides. The reader must strip both ends.
        line.replace(0, 46, P(" AR2  ", 6) + P("  Blau ", 40));
        // Index 63 is zero-based, so this overwrites columns 64-67, the four material flags.
        line.replace(63, 4, QString::fromLatin1(c.Materials));
        TRm2DataOptions r;
        r.SetFromLine(line);
        EXPECT_EQ(r.EDVCode, "AR2");
        EXPECT_EQ(r.Bezeichnung, "Blau");
        // "J1 0" shows that only the character '1' counts as set. The second flag alone gives
        // Kunststoff. When no flag is set, as with "0000" or blanks, the result is {emegal}.
        EXPECT_TRUE(r.MaterialSet == c.Expected) << c.Materials;
    }
    // emegal has no column: the set {emegal} is written as four zeros
    TRm2DataOptions r;
    // A default-constructed record is written here. Its material columns come out as "0000", which
    // reads back as {emegal} by the cases above.
    EXPECT_EQ(vynxRm2OptionsLine(rm2_6_10_3, r).mid(63, 4), "0000");
}

// ------------------------------------------------------------- OptionsColor

TEST(Rm2OptionsColor, GoldenLine)
{
    // The colour line is 93 columns long. Each of the three colours is three zero-padded 3-digit
    // decimal components, in the same order as PackRGB's arguments.
    const QString line = Cat({
        "B01",                    // 1-3 colour code
        "TINT01",                 // 4-9 tint option
        P("Braun Verlauf", 40),   // 10-49
        "85",                     // 50-51 AbsorptionOben
        "20",                     // 52-53 AbsorptionUnten
        "255128000",              // 54-62 upper colour
        "000000255",              // 63-71 middle colour
        "010020030",              // 72-80 lower colour
        "1",                      // 81 StvEinschraenkung
        "3",                      // 82 Filterkategorie
        "400",                    // 83-85 UVKante
        "1000",                   // 86-89 UVA 100 (scale 10)
        "0995",                   // 90-93 UVB 99.5
    });
    // Checks the total width first, so a miscounted piece fails here rather than as a confusing
    // field mismatch.
    ASSERT_EQ(line.size(), 93);
    TRm2DataoptionsColor r;
    r.SetFromLine(line);
    EXPECT_EQ(r.EDVCodeColor, "B01");
    EXPECT_EQ(r.EDVCodeSchicht, "TINT01");
    EXPECT_EQ(r.Bezeichnung, "Braun Verlauf");
    EXPECT_EQ(r.AbsorptionOben, 85);
    EXPECT_EQ(r.AbsorptionUnten, 20);
    // The colour fields are cast to quint32 so they compare with PackRGB's packed value.
    EXPECT_EQ(quint32(r.rgboben), PackRGB(255, 128, 0));
    EXPECT_EQ(quint32(r.RGBMitte), PackRGB(0, 0, 255));
    EXPECT_EQ(quint32(r.rgbunten), PackRGB(10, 20, 30));
    // Column 81 "1" maps to stvokeineEinschraenkung. UVA "1000" in tenths is 100.
    EXPECT_EQ(r.StvEinschraenkung, stvokeineEinschraenkung);
    EXPECT_EQ(r.Filterkategorie, 3);
    EXPECT_DOUBLE_EQ(r.UVKante, 400);
    EXPECT_DOUBLE_EQ(r.UVA, 100);
    EXPECT_DOUBLE_EQ(r.UVB, 99.5);
    // The same record writes an identical line for 6.9.6 and 6.10.3, so the colour layout is the
    // same in both versions.
    for (TVyn6Rm2Version v : {rm2_6_9_6, rm2_6_10_3})
        EXPECT_EQ(vynxRm2OptionsColorLine(v, r), line);
}

// ------------------------------------------------------------- OptionsPrice

TEST(Rm2OptionsPrice, GoldenLines)
{
    // InUse states which of the five 7-column price fields the writer emits. Decimals sets whether
    // prices carry two implied decimals.
    struct Case {
        QString Line;
        Tvyn6PricefieldDecimals Decimals;
        Rm2PreisfelderInUse InUse;
        const char* Glas;
        Tvyn6MaterialSet Materials;
        Rm2Preise Preise;
    };
    // First case: the glass code is blank, the materials are "0100" (Kunststoff), and "0002500"
    // with two decimals is 25. The blank second field reads as 0. The golden line shows the writer
    // puts blanks for an unused field in the middle and omits unused fields at the end. Second
    // case: with no decimals "0000025" is 25, and every field is in use, so the zero prices are
    // written as "0000000".
    const Case cases[] = {
        {Cat({"AR2   ", "      ", "2", "1", "0100", "0002500", "       ", "0003000"}),
         pfdTwoDecimals, {true, false, true, false, false}, "", {emKunststoff},
         {25, 0, 30, 0, 0}},
        {Cat({"AR2   ", "PR16AB", "0", "2", "0000", "0000025", "0000030", "0000000", "0000000",
              "1234567"}),
         pfdNoDeceimals, {true, true, true, true, true}, "PR16AB", {emegal},
         {25, 30, 0, 0, 1234567}},
    };
    for (const Case& c : cases) {
        TRm2DataoptionsPrice r;
        r.SetFromLine(c.Line, c.Decimals);
        EXPECT_EQ(r.EDVCodeSchicht, "AR2");
        // A blank glass code reads back as an empty string, not as six blanks.
        EXPECT_EQ(r.EDVCodeGlas, c.Glas);
        EXPECT_TRUE(r.MaterialSet == c.Materials);
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(r.Preis[i], c.Preise[i]) << i;
        EXPECT_EQ(vynxRm2OptionsPriceLine(rm2_6_10_3, r, c.InUse, c.Decimals), c.Line);
    }
    // The two single digits after the codes in the first case ("2" and "1") are read as torisch
    // and Einstaerken.
    TRm2DataoptionsPrice r;
    r.SetFromLine(cases[0].Line, pfdTwoDecimals);
    EXPECT_EQ(r.SphTor, bstTorisch);
    EXPECT_EQ(r.EinMehr, bemEinstaerken);
}

// -------------------------------------------------------------- Combination

TEST(Rm2Combination, LineEndingBeforeColumn26MeansEveryColour)
{
    // Layout: a 6-column code, a 1-column delivery flag, three 6-column layer codes and a 3-column
    // colour, 28 columns in all. Flags 0, 1 and 2 map to koNichtLieferbar, koLieferbar and
    // koNurLieferbar.
    struct Case {
        QString Line;
        const char* Farbe;
        Tvyn6Lieferbarkeit Lieferbarkeit;
    };
    // The third case ends after column 25, so it has no colour column and reads as "***", every
    // colour. The second case has three blanks there and reads as "", no colour.
    const Case cases[] = {
        {Cat({"PR16AB", "0", "AR2   ", "HC1   ", "TINT01", "B01"}), "B01", koNichtLieferbar},
        {Cat({"PR16AB", "2", "AR2   ", "      ", "      ", "   "}), "", koNurLieferbar},
        {Cat({"PR16AB", "1", "AR2   ", "      ", "      "}), "***", koLieferbar},
        {Cat({"PR16AB", "1", "***   ", "      ", "      ", "***"}), "***", koLieferbar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        TRm2DataCombination r;
        r.SetFromLine(c.Line);
        EXPECT_EQ(r.EDVCode, "PR16AB");
        EXPECT_EQ(r.Lieferbarkeit, c.Lieferbarkeit);
        EXPECT_EQ(r.EdvCodeFarbe, c.Farbe);
        // EDVCodeSchicht(i) is 1-based, and index 1 is the first layer code.
        EXPECT_EQ(r.EDVCodeSchicht(1), r.EdvCodeSchicht1);
        // A rule for no colour keeps its blanks: trimmed, it would read back
        // as a rule for every colour.
        const QString written = vynxRm2CombinationLine(rm2_6_10_3, r);
        // The writer always emits all 28 columns, so a short input line comes back padded.
        EXPECT_EQ(written.size(), 28);
        TRm2DataCombination back;
        back.SetFromLine(written);
        EXPECT_EQ(back.EdvCodeFarbe, c.Farbe);
        // Only full-width inputs can match exactly. The 25-column input is written with "***"
        // appended.
        if (c.Line.size() == 28) {
            EXPECT_EQ(written, c.Line);
        }
    }
    TRm2DataCombination r;
    r.SetFromLine(cases[0].Line);
    EXPECT_EQ(r.EDVCodeSchicht(2), "HC1");
    EXPECT_EQ(r.EDVCodeSchicht(3), "TINT01");
    // Indexes outside 1-3 must throw an Exception whose message names the index. ADD_FAILURE marks
    // the case where no exception was thrown.
    for (int bad : {0, 4}) {
        try {
            (void)r.EDVCodeSchicht(bad);
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TRm2DataCombination.EdvCodeSchicht -> Index ausserhalb (%1)")
                                       .arg(bad));
        }
    }
}

// -------------------------------------------------------------- Information

TEST(Rm2Information, GoldenLinesAndTextCutTo250)
{
    // Layout: a 1-column type, a 6-column code, a 2-column info type, a 3-column line number, then
    // free text. The text keeps its leading blanks, both when read and when written.
    const QString line = Cat({"1", "AR2   ", "42", "003", "  Text mit f\u00FChrenden Blanks"});
    TRm2DataInformation r;
    r.SetFromLine(line);
    EXPECT_EQ(r.ProduktTypGlasBesch, 1);
    EXPECT_EQ(r.EDVCode, "AR2");
    // Info type "42" maps to iftUrlTechnischeProduktbeschreibung.
    EXPECT_EQ(r.InfotypNr, iftUrlTechnischeProduktbeschreibung);
    EXPECT_EQ(r.ZeilenNr, 3);
    EXPECT_EQ(r.InfoZeile, "  Text mit f\u00FChrenden Blanks");
    EXPECT_EQ(vynxRm2InformationLine(rm2_6_10_3, r), line);

    // The text is 251 characters (249 x's, then "yz"). The writer cuts it to 250, so the line is
    // 12 + 250 = 262 characters and ends in "xy".
    r.InfoZeile = QString(249, QLatin1Char('x')) + "yz";
    const QString written = vynxRm2InformationLine(rm2_6_10_3, r);
    EXPECT_EQ(written.size(), 262);
    EXPECT_TRUE(written.endsWith("xy"));
}

// ---------------------------------------------------- order-option members

// ------------------------------------------------------ read-only members

TEST(Rm2ReadOnlyMembers, ProductGroupAndCodeSubstitution)
{
    TRm2DataProductgroup pg;
    // Layout: a 1-column type, a 6-column code, then the group name, which is trimmed on reading.
    pg.SetFromLine("0PR16ABGleitsicht Premium           ");
    EXPECT_EQ(pg.ProduktTypGlasBesch, 0);
    EXPECT_EQ(pg.EDVCode, "PR16AB");
    EXPECT_EQ(pg.ProduktgruppenName, "Gleitsicht Premium");

    struct Case {
        const char* Line;
        int Typ;
        TVyn6CodeSubstAction Aktion;
        const char* Neu2;
    };
    // Layout: type, old code, a 1-column action, then two 6-column new codes. Action 1 is
    // csaCodeErsetzen and 2 is csaProduktvorschlag. The unknown action 7 falls back to
    // csaCodeErsetzen. A line that ends early, or blanks in the second new code, both give an
    // empty EdvNeu2.
    const Case cases[] = {
        {"2B01   1B02         ", 2, csaCodeErsetzen, ""},
        {"0PR16AB2PR16ACPR16AD", 0, csaProduktvorschlag, "PR16AD"},
        {"1AR2   7AR3", 1, csaCodeErsetzen, ""},  // unknown action
    };
    for (const Case& c : cases) {
        TRm2DataCodeSubst cs;
        cs.SetFromLine(QString::fromLatin1(c.Line));
        EXPECT_EQ(cs.ProduktTypGlasBesch, c.Typ) << c.Line;
        EXPECT_EQ(cs.Aktion, c.Aktion) << c.Line;
        EXPECT_EQ(cs.EdvNeu2, c.Neu2) << c.Line;
    }
}

} // namespace
