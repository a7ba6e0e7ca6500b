// The layout tables themselves, numbers too wide for their columns, short and
// malformed lines, and the member-level reading.
#include "catalogue_types/rm2/rm2_head.h"
#include "catalogue_types/rm2/rm2_lens_lines.h"
#include "catalogue_types/rm2/rm2_option_lines.h"
#include "catalogue_types/rm2/rm2_order_option_lines.h"

#include "support/test_print.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Fields follow each other without gap or overlap; returns the line length
// written for the version.
template <class R>
int CheckedLineLength(const Rm2Layout<R>& aLayout, TVyn6Rm2Version aVersion)
{
    // Walks the fields in table order and skips those whose Since version is newer than aVersion.
    // Each remaining field must start one column after the previous one ended, so the first must
    // start at column 1. With fields at column 1 width 6 and column 7 width 40, end goes from 6 to
    // 46.
    int end = 0;
    for (const Rm2Field<R>& f : aLayout.Fields) {
        // Versions are compared as integers from Rm2VersionInt; a field introduced after aVersion
        // is no part of that version's line.
        if (Rm2VersionInt(f.Since) > Rm2VersionInt(aVersion))
            continue;
        // The record and field name in the message point at the first gap or overlap.
        EXPECT_EQ(f.Column, end + 1) << aLayout.RecordName << "." << f.Name;
        end = f.Column + f.Width - 1;
    }
    // The last column written is the line length for that version.
    return end;
}

TEST(Rm2Layouts, FieldsAreContiguousAndLinesHaveTheirLengthPerVersion)
{
    // Each case names a layout, a function that gives its checked length for a version, and the
    // lengths expected in 6.9.6, 6.10.1, 6.10.2 and 6.10.3.
    struct Case {
        const char* Name;
        std::function<int(TVyn6Rm2Version)> Length;
        int L696, L6101, L6102, L6103;
    };
    // LensPrice has 53 columns in 6.9.6 against 52 in LayoutBefore690; 69 is 53 plus two
    // eight-column fields. Options grows from 138 to 180 and then 182 columns, BaseCurve from 39
    // to 45.
    const Case cases[] = {
        {"LensType", [](auto v) { return CheckedLineLength(TRm2DataLensType::Layout(), v); },
         141, 142, 143, 143},
        {"LensGeo", [](auto v) { return CheckedLineLength(TRm2DataLensGeo::Layout(), v); },
         107, 107, 107, 107},
        // the two date fields of 6.10.1 (always empty)
        {"LensPrice", [](auto v) { return CheckedLineLength(TRm2DataLensPrice::Layout(), v); },
         53, 69, 69, 69},
        {"LensPrice<6.9", [](auto v) { return CheckedLineLength(TRm2DataLensPrice::LayoutBefore690(), v); },
         52, 52, 52, 52},
        {"LensRange", [](auto v) { return CheckedLineLength(TRm2DataLensRange::Layout(), v); },
         114, 116, 116, 116},
        {"BaseCurve", [](auto v) { return CheckedLineLength(TRm2DataBaseCurve::Layout(), v); },
         39, 39, 45, 45},
        {"Options", [](auto v) { return CheckedLineLength(TRm2DataOptions::Layout(), v); },
         138, 180, 182, 182},
        {"OptionsColor", [](auto v) { return CheckedLineLength(TRm2DataoptionsColor::Layout(), v); },
         93, 93, 93, 93},
        {"OptionsPrice", [](auto v) { return CheckedLineLength(TRm2DataoptionsPrice::Layout(), v); },
         53, 53, 53, 53},
        {"Combination", [](auto v) { return CheckedLineLength(TRm2DataCombination::Layout(), v); },
         28, 28, 28, 28},
        {"Information", [](auto v) { return CheckedLineLength(TRm2DataInformation::Layout(), v); },
         262, 262, 262, 262},
        {"OrderOptions", [](auto v) { return CheckedLineLength(TRm2DataOrderOptions::Layout(), v); },
         12, 12, 12, 12},
        {"OrderOptionsNames", [](auto v) { return CheckedLineLength(TRm2DataOrderOptionsNames::Layout(), v); },
         59, 59, 59, 59},
        {"OrderOptionsRange", [](auto v) { return CheckedLineLength(TRm2DataOrderOptionsRange::Layout(), v); },
         35, 35, 35, 35},
        {"Productgroup", [](auto v) { return CheckedLineLength(TRm2DataProductgroup::Layout(), v); },
         37, 37, 37, 37},
        {"CodeSubst", [](auto v) { return CheckedLineLength(TRm2DataCodeSubst::Layout(), v); },
         26, 26, 26, 26},
    };
    // Each layout is checked for all four versions, so a field with a wrong Since shows up as a
    // wrong length.
    for (const Case& c : cases) {
        EXPECT_EQ(c.Length(rm2_6_9_6), c.L696) << c.Name;
        EXPECT_EQ(c.Length(rm2_6_10_1), c.L6101) << c.Name;
        EXPECT_EQ(c.Length(rm2_6_10_2), c.L6102) << c.Name;
        EXPECT_EQ(c.Length(rm2_6_10_3), c.L6103) << c.Name;
    }
}

// ------------------------------------------------------------------ too wide

TEST(Rm2Writers, NumbersTooWideForTheirColumnsAreRefused)
{
    // Each case writes one record with a value that does not fit, and names the record, field and
    // value text the exception must report.
    struct Case {
        const char* Name;
        std::function<QString()> Write;
        const char* Record;
        const char* Field;
        const char* Value;
    };
    // All five price slots are marked used, so the writer does not leave the tested price blank.
    const Rm2PreisfelderInUse all = {true, true, true, true, true};
    // Writes a 6.10.3 price line with only EDVCode and the first price set, for a given value and
    // decimals setting.
    auto price = [all](double aPreis, Tvyn6PricefieldDecimals aDecimals) {
        TRm2DataLensPrice r;
        r.EDVCode = "PR16AB";
        r.Preis[0] = aPreis;
        return vynxRm2LensPriceLine(rm2_6_10_3, r, all, aDecimals);
    };
    // 100000.00 with two decimals is 10000000, eight digits for a seven-column price, and 10000000
    // without decimals is eight digits too. Preis[4] is reported as Preis5. SphVon 100 needs five
    // digits after the sign. SortOrder 1000 does not fit its three columns, and Brechungsindex 10
    // needs six digits in five columns.
    const Case cases[] = {
        {"price 100000.00", [&] { return price(100000.00, pfdTwoDecimals); }, "TRm2DataLensPrice",
         "Preis1", "100000"},
        {"price 10000000 without decimals", [&] { return price(10000000, pfdNoDeceimals); },
         "TRm2DataLensPrice", "Preis1", "10000000"},
        {"coating price",
         [&] {
             TRm2DataoptionsPrice r;
             r.Preis[4] = 123456.78;
             return vynxRm2OptionsPriceLine(rm2_6_10_3, r, all, pfdTwoDecimals);
         },
         "TRm2DataoptionsPrice", "Preis5", "123456.78"},
        {"signed sphere +100",
         [] {
             TRm2DataLensRange r;
             r.SphVon = 100;
             return vynxRm2LensRangeLine(rm2_6_10_3, r);
         },
         "TRm2DataLensRange", "SphVon", "100"},
        {"sort order 1000",
         [] {
             TRm2DataOptions r;
             r.SortOrder = 1000;
             return vynxRm2OptionsLine(rm2_6_10_3, r);
         },
         "TRm2DataOptions", "SortOrder", "1000"},
        {"refractive index 10",
         [] {
             TRm2DataLensType r;
             r.Brechungsindex = 10;
             return vynxRm2LensTypeLine(rm2_6_10_3, r);
         },
         "TRm2DataLensType", "Brechungsindex", "10"},
        {"order-option minimum",
         [] {
             TRm2DataOrderOptionsRange r;
             r.Min = -100000;
             return vynxRm2OrderOptionsRangeLine(rm2_6_10_3, r);
         },
         "TRm2DataOrderOptionsRange", "Min", "-100000"},
    };
    for (const Case& c : cases) {
        try {
            // If the writer returns instead of throwing, the written line is reported as a
            // failure.
            const QString line = c.Write();
            ADD_FAILURE() << c.Name << " wrote " << line.toStdString();
        } catch (const ERm2FieldTooWide& e) {
            EXPECT_EQ(e.Record(), c.Record) << c.Name;
            EXPECT_EQ(e.Field(), c.Field) << c.Name;
            EXPECT_EQ(e.Value(), c.Value) << c.Name;
            // The message must name Record.Field and the value.
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Record) + "." + c.Field))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Value)))
                << e.Message().toStdString();
        }
    }
    // the widest values that fit
    EXPECT_EQ(price(99999.99, pfdTwoDecimals).mid(18, 7), "9999999");
    EXPECT_EQ(price(-9999.99, pfdTwoDecimals).mid(18, 7), "-999999");
    TRm2DataLensRange r;
    r.SphVon = -99.99;
    r.SphBis = 99.99;
    // Sphere from and to sit in columns 12-21, each a sign plus four digits, so -99.99 and 99.99
    // are the widest values that fit.
    EXPECT_EQ(vynxRm2LensRangeLine(rm2_6_10_3, r).mid(11, 10), "-9999+9999");
}

// A text holding line-break characters is written on one line, and the line keeps its 93 columns.
TEST(Rm2Writers, LineBreaksInsideTextsDoNotSplitTheLine)
{
    TRm2DataoptionsColor r;
    r.EDVCodeColor = "B01";
    r.Bezeichnung = QStringLiteral("Braun\r\nVerlauf\t");
    const QString line = vynxRm2OptionsColorLine(rm2_6_10_3, r);
    EXPECT_EQ(line.size(), 93);
    // Bezeichnung sits in columns 10-49: "\r\n" turns into two blanks, and no tab remains in the
    // column.
    EXPECT_EQ(line.mid(9, 40), QStringLiteral("Braun  Verlauf").leftJustified(40));
    // Encoding the line to member bytes and splitting it again gives one line, so no break
    // character reached the output.
    EXPECT_EQ(Rm2MemberBytesToLines(Rm2LinesToMemberBytes({line})).size(), 1);
}

// Values are scaled by 100 and rounded half to even, not cut off.
TEST(Rm2Writers, DecimalsRoundHalfToEven)
{
    TRm2DataLensRange r;
    r.CylVon = 0.125;   // 12.5 -> 12
    r.CylBis = 0.375;   // 37.5 -> 38
    r.PrismaBis = 1.2;  // 119.99999999999999 -> 120
    // CylVon is in columns 22-25, CylBis in 26-29 and PrismaBis in 36-39, four digits each.
    const QString line = vynxRm2LensRangeLine(rm2_6_10_3, r);
    EXPECT_EQ(line.mid(21, 4), "0012");
    EXPECT_EQ(line.mid(25, 4), "0038");
    EXPECT_EQ(line.mid(35, 4), "0120");
}

// ---------------------------------------------------------- malformed lines

TEST(Rm2Parsers, ShortAndMalformedLinesNeverFail)
{
    // Empty, one-character, code-only, overlong, non-Latin-1 and control-character lines; every
    // parser must read them without throwing.
    const QString lines[] = {
        QString(),
        "X",
        "PR16AB",
        "PR16ABxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
        "PR16AB-5   ++++++-----....,,,,1.2.3abcdefgh\u00E4\u00F6\u00FC" + QString(200, QChar(0x2603)),
        "\t\r\n\x01",
    };
    for (const QString& line : lines) {
        SCOPED_TRACE(line.left(20).toStdString());
        EXPECT_NO_THROW({
            TRm2DataLensType a;
            a.SetFromLine(line);
            TRm2DataLensGeo b;
            b.SetFromLine(line);
            TRm2DataLensPrice c;
            c.SetFromLine(line, pfdTwoDecimals, 6010003);
            c.SetFromLine(line, pfdNoDeceimals, 6008005);
            TRm2DataLensRange d;
            d.SetFromLine(line);
            TRm2DataBaseCurve e;
            e.SetFromLine(line);
            TRm2DataOptions f;
            f.SetFromLine(line);
            TRm2DataoptionsColor g;
            g.SetFromLine(line);
            TRm2DataoptionsPrice h;
            h.SetFromLine(line, pfdTwoDecimals);
            TRm2DataCombination i;
            i.SetFromLine(line);
            TRm2DataInformation j;
            j.SetFromLine(line);
            TRm2DataOrderOptions k;
            k.SetFromLine(line);
            TRm2DataOrderOptionsNames l;
            l.SetFromLine(line);
            TRm2DataOrderOptionsRange m;
            m.SetFromLine(line);
            TRm2DataProductgroup n;
            n.SetFromLine(line);
            TRm2DataCodeSubst o;
            o.SetFromLine(line);
        });
    }

    // Non-numeric and missing fields read as 0, false, empty or the default.
    TRm2DataLensPrice p;
    // The columns are the code, the diameter "-5   ", the groups "xx" and "1A", the delivery range
    // "abc", the first price "  12,5 " and a cut second price "AB".
    p.SetFromLine("PR16AB" "-5   " "xx" "1A" "abc" "  12,5 " "AB", pfdTwoDecimals, 6010003);
    EXPECT_TRUE(p.dm.IsEmpty());  // a negative diameter is no diameter
    EXPECT_EQ(p.SphGruppe, 0);
    EXPECT_EQ(p.CylGruppe, 0);
    EXPECT_EQ(p.LieferbereichIndex, 0);
    EXPECT_DOUBLE_EQ(p.Preis[0], 0.125);  // "12,5" read with any separator
    EXPECT_DOUBLE_EQ(p.Preis[1], 0);

    TRm2DataLensType t;
    t.Brechungsindex = 1.5;
    // Brechungsindex was 1.5 before reading, so 0 afterwards shows that this reader clears the
    // fields the line does not reach, unlike the head reader, which keeps them.
    t.SetFromLine("PR16AB");
    EXPECT_EQ(t.EDVCode, "PR16AB");
    EXPECT_EQ(t.Bezeichnung, "");
    EXPECT_DOUBLE_EQ(t.Brechungsindex, 0);  // every field is overwritten
    EXPECT_EQ(t.LieferbarAb, 0.0);
    EXPECT_FALSE(t.UV);

    TRm2DataOrderOptions oo;
    // A type code, the code, four more characters and an x where a digit is expected; both fields
    // fall back.
    oo.SetFromLine("0PR16AB9999x");
    EXPECT_EQ(oo.FeldTyp, ooftNichtgefuellt);  // unknown code
    EXPECT_EQ(oo.Prioritaet, 0);
}

// Twelve price texts times twelve diameter texts give 144 lines. Each price must equal
// StrToFloatAnySeparator / 100 exactly, and "-000000" must give negative zero.
TEST(Rm2Parsers, ColumnsReadAsTheGeneralConversionsReadThem)
{
    // Plain numbers and diameters take a short way; odd columns take the
    // general conversions: both must give the same values.
    const char* const prices[] = {"0001234", "0000000", "   1234", "-001234", "+001234", "-000000", "12 3 45",
                                  "12,5   ", "1.5e2  ", "abc    ", "       ", "99999999"};
    const char* const diameters[] = {"7065 ", "7065E", "7065e", "70  E", "70   ", " 7065", "70 5E",
                                     "00   ", "0    ", "-1 00", "7x65 ", "     "};
    for (const char* price : prices) {
        for (const char* diameter : diameters) {
            // "0203001" fills sphere group 2, cylinder group 3 and delivery range 1; the price
            // text is cut or padded to seven columns.
            const QString line = QStringLiteral("ABC123") + QString::fromLatin1(diameter)
                                 + QStringLiteral("0203001")
                                 + QString::fromLatin1(price).left(7).leftJustified(7, u' ');
            TRm2DataLensPrice r;
            r.SetFromLine(line, pfdTwoDecimals, 6010003);
            SCOPED_TRACE(line.toStdString());
            const QString priceText = QString::fromLatin1(price).left(7);
            EXPECT_EQ(r.Preis[0], StrToFloatAnySeparator(priceText) / 100);
            // EXPECT_EQ treats 0 and -0 as equal, so the sign bit is compared separately.
            EXPECT_EQ(std::signbit(r.Preis[0]), std::signbit(StrToFloatAnySeparator(priceText) / 100));
            Tvyn6Durchmesser expected;
            try {
                // A diameter text that CreateFromRm2Str rejects with an exception is expected to
                // read as the empty diameter.
                expected = Tvyn6Durchmesser::CreateFromRm2Str(QString::fromLatin1(diameter));
            } catch (const Exception&) {
            }
            EXPECT_EQ(r.dm.AsRm2String(), expected.AsRm2String());
            EXPECT_EQ(r.SphGruppe, 2);
            EXPECT_EQ(r.LieferbereichIndex, 1);
        }
    }
}

TEST(Rm2Parsers, LinesThatCannotBeRecordsAreReportedWithMemberAndLineNumber)
{
    // The entries are a full record, an empty line, a line with a blank code, a line with a tab
    // after the code, and a line that ends after the diameter.
    const QStringList lines = {
        "PR16AB" "65   " "-0200+0200" "0000" "0200" "000100" "0450",
        "",
        "      65   -0200+0200",
        "PR16AB\t65",
        "PR16AC" "70   ",
    };
    // Rm2ParseMemberLines returns the records it read and adds an issue for each line it skipped
    // or read with a problem.
    QList<Rm2LineIssue> issues;
    const QList<TRm2DataBaseCurve> records = Rm2ParseMemberLines(
        QStringLiteral("BaseCurve.Dat"), lines, TRm2DataBaseCurve::Layout(),
        [](TRm2DataBaseCurve& r, const QString& l) { r.SetFromLine(l); }, issues);
    // A control character does not cost the record: the line is read and reported.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].EDVCode, "PR16AB");
    EXPECT_DOUBLE_EQ(records[0].Basiskurve, 4.5);
    EXPECT_EQ(records[1].EDVCode, "PR16AB");
    EXPECT_EQ(records[2].EDVCode, "PR16AC");
    // The empty line and the line with a blank code are skipped; the short last line is read
    // without an issue.
    ASSERT_EQ(issues.size(), 3);
    EXPECT_EQ(issues[0].Context.Member, "BaseCurve.Dat");
    // Line numbers in issues count from 1.
    EXPECT_EQ(issues[0].Context.LineNumber, 2);
    EXPECT_TRUE(issues[0].Skipped);
    EXPECT_EQ(issues[1].Context.LineNumber, 3);
    EXPECT_TRUE(issues[1].Skipped);
    EXPECT_EQ(issues[2].Context.LineNumber, 4);
    EXPECT_EQ(issues[2].Line, "PR16AB\t65");
    EXPECT_FALSE(issues[2].Skipped);
    // The message starts with the member name and "Zeile" plus the line number.
    EXPECT_TRUE(issues[1].Message().startsWith("BaseCurve.Dat, Zeile 3: "))
        << issues[1].Message().toStdString();
}

// Every position of lines of one to nine characters, four at a time or in
// the rest: only characters below 32 and DEL count, whatever else the line
// holds (characters whose low byte looks like one do not).
TEST(Rm2Parsers, ControlCharactersAreFoundAtEveryPosition)
{
    // Control characters are those below 32 and 127. The plain set holds values whose low byte
    // alone would be a control, such as 0x0109, 0x7F7F and 0x801F, and these must not count.
    const char16_t control[] = {0, 9, 31, 127};
    const char16_t plain[] = {32, 126, 128, 0x0100, 0x0109, 0x017F, 0x7F7F, 0x8000, 0x801F, 0xFFFF};
    // Lengths 1-9 put the character in a full four-character block or in the rest after it.
    for (int length = 1; length <= 9; ++length) {
        for (int at = 0; at < length; ++at) {
            for (const char16_t c : control) {
                QString line(length, u'A');
                line[at] = QChar(c);
                EXPECT_EQ(rm2::LineControlCharacter(line), u"Steuerzeichen %1 in der Zeile"_s.arg(int(c)))
                    << length << " " << at << " " << int(c);
            }
            for (const char16_t c : plain) {
                QString line(length, QChar(c));
                line[at] = u'B';
                // Every other position holds the plain character, so an empty result shows that it
                // was not taken for a control.
                EXPECT_TRUE(rm2::LineControlCharacter(line).isEmpty()) << length << " " << at << " " << int(c);
            }
        }
    }
    EXPECT_TRUE(rm2::LineControlCharacter(QString()).isEmpty());
    // A line kept in 8 bits is checked the same way, eight characters at a time.
    for (int length = 1; length <= 17; ++length) {
        for (int at = 0; at < length; ++at) {
            for (const char16_t c : {char16_t(0), char16_t(9), char16_t(31), char16_t(127), char16_t(128),
                                     char16_t(0xFF), char16_t(32)}) {
                QString line(length, u'A');
                line[at] = QChar(c);
                const QByteArray bytes = line.toLatin1();
                // The 8-bit overload must give the same message as the 16-bit one.
                EXPECT_EQ(rm2::LineControlCharacter(QLatin1StringView(bytes)), rm2::LineControlCharacter(line))
                    << length << " " << at << " " << int(c);
            }
        }
    }
    // LineProblem must give the same answer for both text widths on blank, short, padded and
    // tab-holding lines.
    for (const char* line : {"", "   ", " ABCDEF", "      X", "ABCDEF", "  \t"})
        EXPECT_EQ(rm2::LineProblem(QLatin1StringView(line), 6), rm2::LineProblem(QString::fromLatin1(line), 6))
            << line;
    // The first one is named.
    EXPECT_EQ(rm2::LineControlCharacter(u"AB\tCD\nE"_s), u"Steuerzeichen 9 in der Zeile"_s);
}

// ------------------------------------------------------------ member bytes

TEST(Rm2Members, Windows1252LinesKeepTheirTrailingBlanks)
{
    // Three member lines in 8-bit bytes: a 28-column line ending in blanks with CR LF, a 13-column
    // line with CR LF, and a line with the bytes 0xE4 and 0x80 that ends in a bare LF.
    const QByteArray bytes = "PR16AB1AR2   " "            " "   \r\n"
                             "PR16AB1AR2   \r\n"
                             "0PR16AB42001Gl\xE4ser \x80 5\n";
    const QStringList lines = Rm2MemberBytesToLines(bytes);
    ASSERT_EQ(lines.size(), 3);
    // The trailing blanks are kept, so the line keeps its 28 columns.
    EXPECT_EQ(lines[0].size(), 28);
    TRm2DataCombination none;
    none.SetFromLine(lines[0]);
    // A blank colour column reads as an empty code, but a line that ends before that column reads
    // as "***".
    EXPECT_EQ(none.EdvCodeFarbe, "");
    TRm2DataCombination every;
    every.SetFromLine(lines[1]);
    EXPECT_EQ(every.EdvCodeFarbe, "***");
    TRm2DataInformation info;
    info.SetFromLine(lines[2]);
    // 0xE4 and 0x80 are decoded as Windows-1252, giving ä and the euro sign.
    EXPECT_EQ(info.InfoZeile, QStringLiteral("Gl\u00E4ser \u20AC 5"));

    bool allEncodable = false;
    // Writing puts CR LF after every line, including the one read with a bare LF, and encodes the
    // euro sign as 0x80 again.
    EXPECT_EQ(Rm2LinesToMemberBytes({lines[0], lines[1], vynxRm2InformationLine(rm2_6_10_3, info)},
                                    &allEncodable),
              QByteArray("PR16AB1AR2   " "            " "   \r\n"
                         "PR16AB1AR2   \r\n"
                         "0PR16AB42001Gl\xE4ser \x80 5\r\n"));
    EXPECT_TRUE(allEncodable);
    // A character outside Windows-1252 clears allEncodable.
    Rm2LinesToMemberBytes({QStringLiteral("\u2603")}, &allEncodable);
    EXPECT_FALSE(allEncodable);
}

} // namespace

// The texts mix blanks, signs, overflowing integers, valid, invalid and leap dates, diameter forms
// and Latin-1 bytes above 127.
TEST(Rm2Parsers, ShortWaysGiveWhatTheGeneralReadersGive)
{
    // Each column reader reads the common forms on the spot, for 16- and
    // 8-bit text alike; for every text the value must be the general
    // reader's, to the bit (a negative zero included).
    const char* const texts[] = {
        "", " ", "  ", "0", "1", "2", "-1", "-0", "-", "+", "+0123", "-000123", "0000123", " 12 ",
        "1 2", "- 5", "12,5", "1.5e2", "abc", "x1", "1x", "ja", "JA", "true", "1 ", " 1", "1E",
        "99999999999999999", "123456789012345", "1234567890123456", "2147483647", "2147483648",
        "-2147483648", "-2147483649", "00000000", "        ", "20240115", "20240229", "20230229",
        "20241301", "2024 1 1", "19000101", "99991231", "0000", "2024011", "202401150",
        "7065 ", "7065E", "70  e", "00   ", "7x65 ", "1010", "0101", "\xE4\xF6", "12\xE4"};
    // Comparing bit patterns tells -0 from 0, which == does not.
    const auto bits = [](double aValue) { return std::bit_cast<quint64>(aValue); };
    for (const char* text : texts) {
        const QByteArray bytes(text);
        const QString wideText = QString::fromLatin1(bytes);
        const QStringView wide(wideText);
        const QLatin1StringView narrow(bytes);
        SCOPED_TRACE(wideText.toStdString());
        // The general reader on the 16-bit text is the reference, and the fast reader must match
        // it on both views.
        const auto same = [&](auto aFast, auto aGeneral, const char* aWhat) {
            SCOPED_TRACE(aWhat);
            const auto expected = aGeneral(wide);
            const auto fromWide = aFast(wide);
            const auto fromNarrow = aFast(narrow);
            // expected is declared const auto, so a double result has type const double and is
            // compared by its bits; other result types use ==.
            if constexpr (std::is_same_v<decltype(expected), const double>) {
                EXPECT_EQ(bits(fromWide), bits(expected));
                EXPECT_EQ(bits(fromNarrow), bits(expected));
            } else {
                EXPECT_EQ(fromWide, expected);
                EXPECT_EQ(fromNarrow, expected);
            }
        };
        same([](auto t) { return rm2::ReadIntegerFast(t); }, [](QStringView t) { return rm2::ReadInteger(t); },
             "integer");
        same([](auto t) { return rm2::ReadFlagFast(t); }, [](QStringView t) { return rm2::ReadFlag(t); }, "flag");
        same([](auto t) { return rm2::ReadFlagExtFast(t); }, [](QStringView t) { return StrToBooleanExt(t); },
             "flag ext");
        same([](auto t) { return rm2::ReadDecimalFast(t, 100); },
             [](QStringView t) { return rm2::ReadDecimal(t, 100); }, "decimal");
        same([](auto t) { return rm2::ReadIntDecimalFast(t, 10); },
             [](QStringView t) { return rm2::ReadIntDecimal(t, 10); }, "int decimal");
        same([](auto t) { return rm2::ReadDateFast(t); }, [](QStringView t) { return rm2::ReadDate(t); }, "date");
        same(
            [](auto t) {
                // ReadPriceFast takes a scale variable, set to 0 before each call.
                double scale = 0;
                return rm2::ReadPriceFast(t, pfdTwoDecimals, scale);
            },
            [](QStringView t) { return rm2::ReadPrice(t, pfdTwoDecimals); }, "price");
        same([](auto t) { return rm2::ReadMaterialFlagsFast(t); },
             [](QStringView t) { return rm2::ReadMaterialFlags(t); }, "material flags");
        same([](auto t) { return rm2::ReadDiameterFast(t).AsRm2String(); },
             [](QStringView t) { return rm2::ReadDiameter(t).AsRm2String(); }, "diameter");
        // ReadText is checked for each text kind: the 8-bit and 16-bit views must give the same
        // string.
        for (Rm2FieldKind kind : {Rm2FieldKind::Text, Rm2FieldKind::TextTrimmed, Rm2FieldKind::TextRaw})
            EXPECT_EQ(rm2::ReadText(narrow, kind), rm2::ReadText(wide, kind));
    }
}
