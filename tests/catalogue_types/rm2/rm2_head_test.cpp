// The RM2 head member.
#include "catalogue_types/rm2/rm2_head.h"
#include "catalogue_types/rm2/rm2_version.h"

#include "base/string_list.h"
#include "support/test_print.h"

#include <gtest/gtest.h>


namespace {

// --------------------------------------------------------------------- head

TRm2DataHead FullHead()
{
    // Fills nearly every head field with a value that differs from a fresh head, so a key the
    // writer leaves out, or one the reader puts into the wrong field, shows up in the round trip
    // below.
    TRm2DataHead h;
    h.Version = "6.10.2";
    h.SoftwareID = "LPL 6.0.0";
    h.Comment = "Preisliste 2024";
    h.uidmanufacturer = "U-1";
    h.uidpostedit = "U-2";
    h.GueltigAb = EncodeDate(2024, 1, 1);
    // 0 is the empty date: the writer puts nothing after the Valid-until key, and the reader turns
    // the empty value back into 0.
    h.GueltigBis = 0;
    h.Land = "DE";
    h.SprachVersion = "D";
    h.HerstellerCode = "TAN";
    h.HerstellerSubCode = "01";
    h.Herstellername = "Tandrel Optik";
    h.HerstellerSubname = "Vertrieb S\u00FCd";
    h.Strasse = "Hauptstra\u00DFe 1";
    h.PLZ = "12345";
    h.Ort = "M\u00FCnchen";
    h.PlzPf = "12340";
    h.Postfach = "Postfach 10";
    h.TelefonZentrale = "+49 1";
    h.FaxZentrale = "+49 2";
    h.TelefonBestellannahme = "+49 3";
    h.FaxBestellannahme = "+49 4";
    h.HerstellerMailTo = "info@example.com";
    h.HerstellerUrl = "https://example.com";
    h.PreisdefinitionCylinderPlus = true;
    h.ZB = 2;
    h.ZG1 = 4;
    h.ZG2 = 6;
    h.PG1 = 1;
    h.PG2 = 2;
    h.PG3 = 3;
    h.PG4 = 4;
    h.PG5 = 5;
    h.WaehrungVorKomma = "Euro";
    h.WaehrungnachKomma = "Cent";
    h.PriceFieldDecimals = pfdNoDeceimals;
    // The third price field is marked as not filled, so PreisfelderInUse must report exactly that
    // slot as false.
    h.Preisfeldtyp = {pftListenEk, pftEmpfVk, pftNichtGefuellt, pftEvynBasispreis, pftBonusEk};
    h.PreisfeldBezeichnung = {"EK", "VK", "", "Basis", "Bonus"};
    h.Zeichensatz = 1252;
    h.XfdfPdfFilename = "liste.pdf";
    h.XfdfFilename = "liste.xfdf";
    return h;
}

QString KeyLine(const char* aKey, const QString& aValue)
{
    // Pads the key with blanks to 30 columns and appends the value, the form the test expects for
    // every head line. A key of 30 characters or more is kept whole, because leftJustified does
    // not cut by default.
    return QString::fromLatin1(aKey).leftJustified(30, QLatin1Char(' ')) + aValue;
}

TEST(Rm2Head, RoundTripOfEveryKey)
{
    const TRm2DataHead h = FullHead();
    // The stale entry checks that SaveToStrings replaces the list's contents: if it appended, the
    // size would be 50 instead of 49.
    QStringList lines = {"stale"};
    h.SaveToStrings(lines);
    // The indexes below depend on the fixed key order, so adding or moving a key in the writer
    // shifts them.
    ASSERT_EQ(lines.size(), 49);
    EXPECT_EQ(lines.first(), KeyLine("version", "6.10.2"));
    EXPECT_EQ(lines[5], KeyLine("Valid-from", "20240101"));
    EXPECT_EQ(lines[6], KeyLine("Valid-until", ""));  // 30 characters, nothing after
    EXPECT_EQ(lines[6].size(), 30);
    EXPECT_EQ(lines[24], KeyLine("pricedefinition-cylinder", "+"));
    EXPECT_EQ(lines[25], KeyLine("cylindergroup-base", "2"));
    // pfdNoDeceimals is written as the code 1. The price field types are written as two-digit
    // codes: pftListenEk as 10, pftNichtGefuellt as 00 and pftEvynBasispreis as 98.
    EXPECT_EQ(lines[35], KeyLine("pricefield-decimals", "1"));
    EXPECT_EQ(lines[36], KeyLine("pricefield-01", "10"));
    EXPECT_EQ(lines[38], KeyLine("pricefield-03", "00"));
    EXPECT_EQ(lines[39], KeyLine("pricefield-04", "98"));
    EXPECT_EQ(lines[44], KeyLine("pricefield-description-04", "Basis"));
    EXPECT_EQ(lines[46], KeyLine("characterset", "1252"));
    EXPECT_EQ(lines[48], KeyLine("printpricelist-filename-xfdf", "liste.xfdf"));
    // Herstellername and HerstellerSubname are set, yet no line may carry a manufacturer-name1 or
    // manufacturer-name2 key.
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains("manufacturer-name1") || l.contains("manufacturer-name2"));

    // A fresh head reads the lines and writes them again; equal lines show that each key is read
    // back into the field it was written from.
    TRm2DataHead back;
    back.LoadFromStrings(lines);
    QStringList again;
    back.SaveToStrings(again);
    EXPECT_EQ(again, lines);
    EXPECT_EQ(back.Ort, "M\u00FCnchen");
    EXPECT_EQ(back.GueltigAb, EncodeDate(2024, 1, 1));
    EXPECT_EQ(back.GueltigBis, 0.0);
    EXPECT_EQ(back.Preisfeldtyp[3], pftEvynBasispreis);
    EXPECT_EQ(back.PriceFieldDecimals, pfdNoDeceimals);
    // 6.10.2 becomes 6 * 1000000 + 10 * 1000 + 2 = 6010002.
    EXPECT_EQ(back.FileVersionNumber(), 6010002);
    // Only the third slot is false, matching the pftNichtGefuellt entry set in FullHead.
    EXPECT_EQ(back.PreisfelderInUse(), (std::array<bool, 5>{true, true, false, true, true}));

    // a comment with a line break stays on its line
    TRm2DataHead multi = h;
    // Each of the two line-break characters turns into one blank, so the value stays on the
    // comment's own line.
    multi.Comment = "Zeile 1\r\nZeile 2";
    // Saving into the already filled list replaces it again; index 2 holds the comment key.
    multi.SaveToStrings(lines);
    EXPECT_EQ(lines[2], KeyLine("comment", "Zeile 1  Zeile 2"));

    // the program's string list takes the same lines
    TStringList list;
    // The TStringList overload writes the same 49 lines, and the matching LoadFromStrings reads
    // them.
    h.SaveToStrings(list);
    ASSERT_EQ(list.Count(), 49);
    TRm2DataHead fromList;
    fromList.LoadFromStrings(list);
    EXPECT_EQ(fromList.HerstellerUrl, "https://example.com");
}

TEST(Rm2Head, ReadingRules)
{
    TRm2DataHead h;
    // LoadFromStrings changes only the fields whose key occurs and does not reset the record
    // first, so Comment keeps its value.
    h.Comment = "kept";  // a field without a line keeps its value
    // The input holds key case variants, bad values, a repeated key, an unknown key, a line
    // shorter than the key column and an empty line; all are taken without an exception.
    h.LoadFromStrings({
        KeyLine("VALID-FROM", "20240101"),          // key in any letter case
        KeyLine("pricedefinition-cylinder", "x"),   // anything but "-" is true
        KeyLine("pricefield-03", "98"),
        KeyLine("pricefield-04", "97"),             // no such type
        KeyLine("pricefield-decimals", "7"),        // no such code
        KeyLine("cylindergroup-1", "abc"),
        KeyLine("Valid-until", "2024x301"),
        KeyLine("country", "AT"),
        KeyLine("country", "CH   "),                // the later line wins, blanks removed
        KeyLine("unknown-key", "whatever"),
        "short",
        QString(),
    });
    EXPECT_EQ(h.GueltigAb, EncodeDate(2024, 1, 1));
    EXPECT_TRUE(h.PreisdefinitionCylinderPlus);
    // The code 98 reads as pftEvynBasispreis, the same code the writer gives that type.
    EXPECT_EQ(h.Preisfeldtyp[2], pftEvynBasispreis);
    // An unknown type code leaves the slot at pftNichtGefuellt.
    EXPECT_EQ(h.Preisfeldtyp[3], pftNichtGefuellt);
    // The unknown decimals code 7 leaves pfdTwoDecimals.
    EXPECT_EQ(h.PriceFieldDecimals, pfdTwoDecimals);
    EXPECT_EQ(h.ZG1, 0);
    // A date that is not eight digits reads as 0, the empty date.
    EXPECT_EQ(h.GueltigBis, 0.0);
    EXPECT_EQ(h.Land, "CH");
    EXPECT_EQ(h.Comment, "kept");

    // Only "-" sets the flag to false. Reloading with "+" shows that each load sets the flag
    // afresh rather than keeping the earlier value.
    h.LoadFromStrings({KeyLine("pricedefinition-cylinder", "-")});
    EXPECT_FALSE(h.PreisdefinitionCylinderPlus);
    h.LoadFromStrings({KeyLine("pricedefinition-cylinder", "+")});
    EXPECT_TRUE(h.PreisdefinitionCylinderPlus);
}

} // namespace
