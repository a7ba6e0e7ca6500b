/*
 * Checks the number, text, token and encoding helpers, mostly through case tables that a loop
 * feeds to EXPECT_EQ, streaming the input so a failure names its case. The GermanLocale guard
 * switches the process locale for one test, to show that number texts always use a decimal point.
 * FixedByFullExpansion spells out the rounding rule digit by digit. One test compares
 * FloatToDecimalText against it over tens of thousands of values. All tests but the last sit in an
 * anonymous namespace.
 */
#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/string_list.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <clocale>
#include <iomanip>
#include <random>
#include <string>
#include <vector>
#include <cmath>
#include <limits>

namespace {

// Switches the default QLocale and, where installed, the C library's numeric
// locale to German (decimal comma) for the lifetime of the object.
class GermanLocale {
public:
    // FOldQt is built from QLocale() in the initialiser list, so it holds the default from before
    // the body replaces it.
    GermanLocale() : FOldQt(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A null name only queries the current setting. The returned text is copied into FOldC
        // because later setlocale calls may overwrite that buffer.
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        FOldC = old ? old : "C";
        // Tries the usual spellings in order and stops at the first one installed; if none is
        // accepted, the C locale stays as it was and FCSet stays false.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_NUMERIC, name)) {
                FCSet = true;
                break;
            }
    }
    // Puts back both settings; the C locale is restored even when no German name was accepted,
    // which then just sets the same value again.
    ~GermanLocale()
    {
        QLocale::setDefault(FOldQt);
        std::setlocale(LC_NUMERIC, FOldC.c_str());
    }
    bool CLocaleSet() const { return FCSet; }

private:
    QLocale FOldQt;
    std::string FOldC;
    bool FCSet = false;
};

// doubZero's limit lies between 9e-12 and 1e-11, IsZero's between 1e-12 and 2e-12 on both signs,
// and both count NaN as zero. DivideOrZero yields 0 for a divisor of 1e-13 instead of a huge
// quotient.
TEST(Conversions, ZeroTests)
{
    EXPECT_TRUE(doubZero(0.0));
    EXPECT_TRUE(doubZero(9e-12));
    EXPECT_FALSE(doubZero(1e-11));
    EXPECT_TRUE(doubZero(std::nan("")));
    EXPECT_TRUE(IsZero(1e-12));
    EXPECT_TRUE(IsZero(-1e-12));
    EXPECT_FALSE(IsZero(2e-12));
    EXPECT_TRUE(IsZero(std::nan("")));
    EXPECT_EQ(DivideOrZero(5, 1e-13), 0.0);
    EXPECT_EQ(DivideOrZero(5, 2), 2.5);
}

// Up to 15 significant digits with trailing zeros dropped (1/3 gives fifteen threes,
// 99.999999999999999 rounds to 100). Scientific form uses a capital E and a bare exponent, from
// 1E-6 downward and from 1E15 upward; 0.00001 still prints in fixed form.
TEST(Conversions, FloatToDataText)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {1.5, "1.5"},
        {-1.25, "-1.25"},
        {100.0, "100"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.25e20, "1.25E20"},
        {99.999999999999999, "100"},
        {1e-10, "1E-10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToDataText(false, c.value), QString::fromLatin1(c.text)) << c.value;
    // With the first argument true, values that count as zero give empty text, while 1e-10 is
    // still written.
    EXPECT_EQ(FloatToDataText(true, 1e-12), QString());
    EXPECT_EQ(FloatToDataText(true, 1e-10), QStringLiteral("1E-10"));
    EXPECT_EQ(FloatToDataText(true, 0.0), QString());
}

// 1234567 needs seven digits, so it turns scientific as 1.23457E6; 999999.5 rounds up to seven
// digits and becomes 1E6.
TEST(Conversions, FloatToGeneralTextWithSixDigits)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.2, "0.2"},        {1.0 / 3.0, "0.333333"}, {123456.0, "123456"},
        {1234567.0, "1.23457E6"}, {999999.5, "1E6"}, {0.00001, "0.00001"},
        {-2.5e-6, "-2.5E-6"}, {4.0000001, "4"},       {0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToGeneralText(c.value, 6), QString::fromLatin1(c.text)) << c.value;
}

// The arguments are decimals, a flag that adds '+' to positives, a flag that turns near-zero into
// empty text, and the value. Halves round away from zero (0.125 to 0.13, 2.5 to 3) and carries run
// through nines (9.9996 to 10.000).
TEST(Conversions, FloatToDecimalText)
{
    EXPECT_EQ(FloatToDecimalText(2, true, false, 0.0), QStringLiteral("0.00"));
    EXPECT_EQ(FloatToDecimalText(2, true, false, 1.5), QStringLiteral("+1.50"));
    // A negative that rounds to zero keeps its minus sign, and a plain zero gets no plus.
    EXPECT_EQ(FloatToDecimalText(2, true, false, -0.001), QStringLiteral("-0.00"));
    EXPECT_EQ(FloatToDecimalText(2, false, true, 1e-13), QString());
    EXPECT_EQ(FloatToDecimalText(0, false, false, 2.5), QStringLiteral("3"));
    EXPECT_EQ(FloatToDecimalText(2, false, false, 0.125), QStringLiteral("0.13"));
    EXPECT_EQ(FloatToDecimalText(2, false, false, -0.125), QStringLiteral("-0.13"));
    EXPECT_EQ(FloatToDecimalText(2, false, false, 1234567.891), QStringLiteral("1234567.89"));
    EXPECT_EQ(FloatToDecimalText(3, false, false, 9.9996), QStringLiteral("10.000"));
    EXPECT_EQ(FloatToDecimalText(1, false, false, 0.04), QStringLiteral("0.0"));
    // The two-decimal shorthand takes the same empty-if-zero flag first.
    EXPECT_EQ(FloatTo2DecimalText(false, 12.3), QStringLiteral("12.30"));
    EXPECT_EQ(FloatTo2DecimalText(true, 5e-12), QString());
}

// The rounding rule written out the long way: 60 significant digits of the
// exact binary value, then half away from zero on the first dropped digit.
std::string FixedByFullExpansion(double aValue, int aDecimals)
{
    // Magnitude only, so the text is "d." plus sixty digits, 'e', a sign and the exponent, well
    // inside 128 bytes.
    char buf[128];
    // to_chars prints the exact binary value correctly rounded, so 2.675 shows as 2.67499…, and
    // rounding sees the digits actually stored, not the written literal.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(aValue),
                                   std::chars_format::scientific, 60);
    std::string s(buf, res.ptr);
    const auto e = s.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            digits.push_back(s[i]);
    // stoi takes the signed exponent after 'e', e.g. "-01" for 0.125, whose digits are "125000…".
    int exp10 = std::stoi(s.substr(e + 1));
    // The digit at index i has power exp10 - i, so the last wanted decimal sits at index exp10 +
    // aDecimals. For 0.125 with 2 decimals: exp10 = -1, keep = 2, kept "12", dropped '5'.
    const int keep = exp10 + 1 + aDecimals;
    // A negative keep means the value is below a tenth of the last place, so it rounds to zero.
    // keep == 0 falls through: 0.04 with one decimal empties digits, and the all-zero check below
    // turns that into "0".
    if (keep < 0) {
        digits = "0";
        exp10 = 0;
    } else {
        // The first dropped digit decides, half away from zero, since the sign is added only at
        // the end.
        const bool up = digits[std::size_t(keep)] >= '5';
        digits.resize(std::size_t(keep));
        if (up) {
            int i = keep - 1;
            // 9.9996 with 3 decimals: "9999" becomes "0000", i falls to -1, a leading '1' is
            // inserted and exp10 rises to 1, giving 10.000.
            while (i >= 0 && digits[std::size_t(i)] == '9')
                digits[std::size_t(i--)] = '0';
            if (i >= 0)
                ++digits[std::size_t(i)];
            else {
                digits.insert(digits.begin(), '1');
                ++exp10;
            }
        }
        // Catches a zero input, whose digits are all '0', and a keep of 0 that did not round up,
        // so both print as plain zeros.
        if (digits.find_first_not_of('0') == std::string::npos) {
            digits = "0";
            exp10 = 0;
        }
    }
    // at(p) gives the digit for power p and '0' outside the kept digits. That pads fraction zeros
    // (0.13: at(0) is '0', at(-1) '1', at(-2) '3') and integer zeros for large exponents.
    auto at = [&](int aPower) {
        const int idx = exp10 - aPower;
        return idx < 0 || idx >= int(digits.size()) ? '0' : digits[std::size_t(idx)];
    };
    // The sign comes from the input, so values that round to zero still print "-0.00", matching
    // the formatter.
    std::string out = aValue < 0 ? "-" : "";
    // Starts at the highest power, or at 0 for values below one, so there is always an integer
    // digit.
    for (int p = digits == "0" ? 0 : std::max(exp10, 0); p >= 0; --p)
        out.push_back(at(p));
    if (aDecimals > 0)
        out.push_back('.');
    for (int p = -1; p >= -aDecimals; --p)
        out.push_back(at(p));
    return out;
}

TEST(Conversions, FloatToDecimalTextFollowsTheFullExpansion)
{
    // Halves that are exact, halves just below and above, carries through
    // nines, tiny and huge values, and a spread of amounts and random values.
    std::vector<double> values = {0.125, 2.675, 1.005, 0.995, 9.995, 99.995, 999999.995,
                                  1e15 + 0.5, 0.5, 1.5, 2.5, 0.045, 1e-7, 123456789.987654321,
                                  9.9999999999, 0.00999, 4503599627370497.0, 1e22, 7e-300};
    // nextafter gives the doubles just below and just above each near-half, on both sides of the
    // rounding edge.
    for (double v : {0.125, 2.675, 0.145, 10.005})
        values.insert(values.end(), {std::nextafter(v, 0.0), std::nextafter(v, 1e9)});
    // About 28,600 amounts from 0 to 200 with three decimals, most of them not exactly
    // representable.
    for (int k = 0; k <= 200000; k += 7)
        values.push_back(k / 1000.0);
    // The fixed seed draws the same values every run, so a failure can be reproduced.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // Magnitudes from 1e-8 up to just under 1e13.
    std::uniform_int_distribution<int> power(-8, 12);
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, power(random)));
    for (double v : values)
        for (int decimals : {0, 1, 2, 3, 4, 6, 10, 18})
            for (double signed_ : {v, -v}) {
                // ASSERT stops at the first mismatch rather than reporting thousands; 17 digits
                // identify the failing double exactly.
                ASSERT_EQ(FloatToDecimalText(decimals, false, false, signed_).toStdString(),
                          FixedByFullExpansion(signed_, decimals))
                    << std::setprecision(17) << signed_ << " with " << decimals;
            }
}

// Output keeps the decimal point under a German default. Input accepts point or comma, but a text
// holding both, as a thousands-grouped number would, yields 0.
TEST(Conversions, NumberTextsIgnoreLocale)
{
    GermanLocale german;
    EXPECT_EQ(FloatToDataText(false, 1.5), QStringLiteral("1.5"));
    EXPECT_EQ(FloatToDecimalText(2, false, false, 1234.5), QStringLiteral("1234.50"));
    EXPECT_EQ(FloatTo2DecimalText(false, -0.5), QStringLiteral("-0.50"));
    EXPECT_DOUBLE_EQ(StrToFloatAnySeparator(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatAnySeparator(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(StrToFloatAnySeparator(QStringLiteral("1.234,5")), 0.0);
    // Without a German C locale the test still passes, but only the Qt side was exercised.
    if (!german.CLocaleSet())
        GTEST_LOG_(INFO) << "no German C locale installed; only the Qt default was switched";
}

// A too-wide value keeps only its last digits (12345 at width 3 gives "345"), and the minus sign
// uses one place of the width. The third argument gives blanks for zero, and the 64-bit minimum,
// which has no positive counterpart, still prints in full.
TEST(Conversions, IntToZeroPaddedText)
{
    EXPECT_EQ(IntToZeroPaddedText(0, 4, true), QStringLiteral("    "));
    EXPECT_EQ(IntToZeroPaddedText(0, 4, false), QStringLiteral("0000"));
    EXPECT_EQ(IntToZeroPaddedText(12345, 3), QStringLiteral("345"));
    EXPECT_EQ(IntToZeroPaddedText(-5, 3), QStringLiteral("-05"));
    EXPECT_EQ(IntToZeroPaddedText(42, 0), QString());
    EXPECT_EQ(IntToZeroPaddedText(std::numeric_limits<qint64>::min(), 20),
              QStringLiteral("-9223372036854775808"));
    // The signed form writes '+' for zero as well.
    EXPECT_EQ(IntToSignedZeroPaddedText(7, 3), QStringLiteral("+07"));
    EXPECT_EQ(IntToSignedZeroPaddedText(-7, 3), QStringLiteral("-07"));
    EXPECT_EQ(IntToSignedZeroPaddedText(0, 3), QStringLiteral("+00"));
}

// Instead of cutting, the checked form throws when the text would not fit. -5 fits width 2
// exactly, but -10 needs three places. The message carries the context, the value and the width
// set off by blanks.
TEST(Conversions, IntToZeroPaddedTextCheckedRefusesTooWide)
{
    EXPECT_EQ(IntToZeroPaddedTextChecked(345, 3, "ctx"), QStringLiteral("345"));
    EXPECT_EQ(IntToZeroPaddedTextChecked(-5, 2, "ctx"), QStringLiteral("-5"));
    EXPECT_EQ(IntToZeroPaddedTextChecked(0, 3, "ctx", true), QStringLiteral("   "));
    try {
        IntToZeroPaddedTextChecked(12345, 3, QStringLiteral("Rm2Line.Preis"));
        FAIL() << "no exception";
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Rm2Line.Preis")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("12345")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral(" 3 ")));
    }
    EXPECT_THROW(IntToZeroPaddedTextChecked(-10, 2, "ctx"), EkvException);
}

// Blanks around the number are allowed, a tab is not, and anything invalid or out of int range
// gives 0. The int minimum is written as -2147483647 - 1 because 2147483648 does not fit in int.
TEST(Conversions, StrToIntOrZero)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},         {"0", 0},           {"12", 12},           {"  12", 12},
        {"12  ", 12},    {"-7", -7},         {"+7", 7},            {"12a", 0},
        {"1 2", 0},      {"2147483647", 2147483647}, {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
        {"-", 0},        {"1.5", 0},         {"\t3", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToIntOrZero(QString::fromLatin1(c.text)), c.value) << c.text;
    // The 64-bit form keeps the same rules: trailing blank accepted, one past the maximum gives 0,
    // blanks alone give 0.
    EXPECT_EQ(StrToInt64OrZero(QStringLiteral("9223372036854775807 ")),
              std::numeric_limits<qint64>::max());
    EXPECT_EQ(StrToInt64OrZero(QStringLiteral("9223372036854775808")), 0);
    EXPECT_EQ(StrToInt64OrZero(QStringLiteral("   ")), 0);
}

// Blanks are ignored even around the separator, two separators give 0, and so do a bare exponent,
// hex, "inf" and overflow (1e999).
TEST(Conversions, StrToFloatAnySeparator)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},        {"   ", 0},      {"abc", 0},       {"1,5", 1.5},   {"1.5", 1.5},
        {" 1 , 5 ", 1.5}, {"-1,25", -1.25}, {"1.234,5", 0}, {"1,2,3", 0},  {"1e3", 1000},
        {"2,5E-2", 0.025}, {".5", 0.5},  {"5.", 5},        {"1e", 0},      {"0x10", 0},
        {"inf", 0},     {"1e999", 0},    {"+3", 3},        {"-", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloatAnySeparator(QString::fromLatin1(c.text)), c.value) << c.text;
}

// Matching ignores case but not blanks, so " 1" is false; "y" is not accepted, while "Yes", "ja"
// and "WAHR" are.
TEST(Conversions, StrToBooleanExt)
{
    for (const char* t : {"1", "true", "TRUE", "Yes", "ja", "WAHR"})
        EXPECT_TRUE(StrToBooleanExt(QString::fromLatin1(t))) << t;
    for (const char* t : {"0", "", "false", "nein", " 1", "y"})
        EXPECT_FALSE(StrToBooleanExt(QString::fromLatin1(t))) << t;
}

// The mode picks the step: 1 rounds to tenths, 2 to halves, 4 to even integers and 5 to multiples
// of five, while 0 and 9 return the value unchanged. Mode 3 sends -2.5 up to -2 and 2.495 to 3,
// but 2.494 to 2.
TEST(Conversions, RoundToStep)
{
    struct Case {
        int mode;
        double value;
        double result;
    } cases[] = {
        {2, 1.24, 1.0},  {2, 1.245, 1.0}, {2, 1.25, 1.5}, {1, 1.04, 1.0},  {1, 1.0951, 1.1},
        {3, 2.5, 3.0},   {3, -2.5, -2.0}, {3, 2.495, 3.0}, {3, 2.494, 2.0}, {4, 3.0, 4.0},
        {4, 2.9, 2.0},   {5, 12.5, 15.0}, {5, 12.4, 10.0}, {9, 1.2345, 1.2345}, {0, -7.77, -7.77},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToStep(c.mode, c.value), c.result) << c.mode << " " << c.value;
    // Nothing to round beyond the 64-bit intermediate: the value comes back
    // (never an arbitrary number from an out-of-range conversion).
    EXPECT_EQ(RoundToStep(3, 1e30), 1e30);
    // -1e19 lies below the qint64 minimum, so it comes back unchanged; NaN stays NaN.
    EXPECT_EQ(RoundToStep(1, -1e19), -1e19);
    EXPECT_TRUE(std::isnan(RoundToStep(2, std::nan(""))));
}

TEST(Conversions, CommercialRound)
{
    struct Case {
        double value;
        double result;
    } cases[] = {
        {0.5, 1},  {-0.5, -1}, {1.5, 2},    {2.5, 3},    {-2.5, -3}, {2.4999, 2},
        {3.5, 4},  {-3.4, -3}, {12.345 * 100, 1235}, {0.0, 0},
        // Halves go away from zero at every size, also where a small nudge
        // would be lost (from 2^27 on) and up to the last doubles with a
        // fraction (below 2^52).
        {134217728.5, 134217729}, {-134217728.5, -134217729}, {1000000000.5, 1000000001},
        {4503599627370495.5, 4503599627370496}, {-4503599627370495.5, -4503599627370496},
        {134217728.49999997, 134217728}, {9007199254740992.0, 9007199254740992.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommercialRound(c.value), c.result) << c.value;
    // 13 / 10 yields the same double as the literal 1.3, so exact equality holds.
    EXPECT_EQ(CommercialRound(12.5) / 10, 1.3);
    EXPECT_EQ(CommercialRoundInt(-2.5), -3);
    // NaN gives 0, and values beyond the 64-bit range clamp to its limits.
    EXPECT_EQ(CommercialRoundInt(std::nan("")), 0);
    EXPECT_EQ(CommercialRoundInt(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(CommercialRoundInt(-1e300), std::numeric_limits<qint64>::min());
}

TEST(Conversions, ValueTests)
{
    // Bounds may come in either order and are inclusive; touching ranges overlap. IsIndexInRange
    // treats its second argument as an inclusive last index, so (0, 0) is valid.
    EXPECT_TRUE(IsBetween(5, 10, 1));
    EXPECT_TRUE(IsBetween(10, 10, 1));
    EXPECT_FALSE(IsBetween(11, 1, 10));
    EXPECT_TRUE(RangesOverlap(1, 2, 2, 3));
    EXPECT_TRUE(RangesOverlap(3, 1, 2, 2));
    EXPECT_FALSE(RangesOverlap(3, 1, 4, 5));
    EXPECT_TRUE(IsIndexInRange(0, 0));
    EXPECT_FALSE(IsIndexInRange(-1, 5));
    EXPECT_FALSE(IsIndexInRange(6, 5));
    double a = 2, b = 1;
    // The Order helpers swap so that the first argument holds the smaller value.
    OrderDoubles(a, b);
    EXPECT_EQ(a, 1);
    int i = 5, j = 3;
    OrderIntegers(i, j);
    EXPECT_EQ(i, 3);
    EXPECT_EQ(j, 5);
}

TEST(Conversions, TextBuilding)
{
    EXPECT_EQ(PrefixIfNotEmpty("x", ""), QString());
    EXPECT_EQ(SuffixIfNotEmpty(";", "a"), QStringLiteral("a;"));
    EXPECT_EQ(BracketIfNotEmpty("a", " ", "!"), QStringLiteral(" (a)!"));
    EXPECT_EQ(BracketIfNotEmpty("", " ", "!"), QString());
    EXPECT_EQ(JoinArraySkipEmpty({"a", "", "b", ""}, ", "), QStringLiteral("a, b"));
    EXPECT_EQ(JoinStrings({"a", "", "b"}, ";"), QStringLiteral("a;;b"));
    // Longer text is cut to the width, and any width is capped at 250 characters.
    EXPECT_EQ(PadRightBlanks("ab", 4), QStringLiteral("ab  "));
    EXPECT_EQ(PadRightBlanks("abcdef", 3), QStringLiteral("abc"));
    EXPECT_EQ(PadRightBlanks("", 300).size(), 250);
    EXPECT_EQ(IntArrayToText({1, -2, 3}, ";"), QStringLiteral("1;-2;3"));
    // Unparsable and empty tokens give 0, a trailing separator adds a final 0, and empty text
    // gives one 0.
    EXPECT_EQ(TextToIntArray("1;x;3;", ";"), (QList<int>{1, 0, 3, 0}));
    EXPECT_EQ(TextToIntArray("", ";"), (QList<int>{0}));
    // 32 upper-case hex digits without braces or dashes; two calls differ, and the braced form has
    // 38 characters.
    const QString g = NewGuidString();
    EXPECT_EQ(g.size(), 32);
    EXPECT_EQ(g, g.toUpper());
    EXPECT_EQ(g.count(QRegularExpression(QStringLiteral("[0-9A-F]"))), 32);
    EXPECT_NE(g, NewGuidString());
    EXPECT_EQ(NewGuidBracedString().size(), 38);
}

TEST(Conversions, TextToIntArrayKeepsEveryTokenOfLongTexts)
{
    QList<int> values;
    for (int k = 0; k < 30000; ++k)
        values.append(k);
    const QString text = IntArrayToText(values, ";");
    // The size check makes sure the text really exceeds 128,000 characters before the round trip
    // is judged; 29,999 separators join the 30,000 numbers.
    ASSERT_GT(text.size(), 64000 * 2);
    EXPECT_EQ(CountOccurrences(text, ";"), 29999);
    EXPECT_EQ(TextToIntArray(text, ";"), values);
}

TEST(Conversions, Tokens)
{
    // Tokens are counted from 1, empty tokens count, a position past the end gives empty text, and
    // separators may be longer than one character.
    EXPECT_EQ(GetStringToken("a;;b", ";", 1), QStringLiteral("a"));
    EXPECT_EQ(GetStringToken("a;;b", ";", 2), QString());
    EXPECT_EQ(GetStringToken("a;;b", ";", 3), QStringLiteral("b"));
    EXPECT_EQ(GetStringToken("a;b", ";", 3), QString());
    EXPECT_EQ(GetStringToken("a;", ";", 2), QString());
    EXPECT_EQ(GetStringToken("a<>b<>c", "<>", 3), QStringLiteral("c"));
    // Matches do not overlap, and an empty pattern counts 0.
    EXPECT_EQ(CountOccurrences("aaa", "aa"), 1);
    EXPECT_EQ(CountOccurrences("abc", ""), 0);
    QString target = "x", source = "ab;cd";
    // Moves the source up to the separator onto the end of target, the separator included when the
    // flag is true. Without a separator in the source, nothing moves.
    SplitAtText(target, source, ";", true);
    EXPECT_EQ(target, QStringLiteral("xab;"));
    EXPECT_EQ(source, QStringLiteral("cd"));
    SplitAtText(target, source, ";", false);
    EXPECT_EQ(source, QStringLiteral("cd"));
}

TEST(Conversions, LineBreaking)
{
    // Every output line ends in CRLF, and the empty line between the inputs is dropped.
    EXPECT_EQ(HardWrapText("abcde\r\n\r\nfg", 2), QStringLiteral("ab\r\ncd\r\ne\r\nfg\r\n"));
    // Word wrap: blank as break character with trimming.
    QStringList lines{"das ist ein Text", "", "kurz"};
    DoLineBreakInStrings(lines, 8, QLatin1Char(' '), true);
    EXPECT_EQ(lines, (QStringList{"das ist", "ein Text", "", "kurz"}));
    // Hard cut every maximum characters.
    lines = QStringList{"abcdefg"};
    // A null break character means no word boundaries, so lines are cut every three characters;
    // width 0 leaves them untouched.
    DoLineBreakInStrings(lines, 3, QChar(0), false);
    EXPECT_EQ(lines, (QStringList{"abc", "def", "g"}));
    lines = QStringList{"abc"};
    DoLineBreakInStrings(lines, 0, QLatin1Char(' '), true);
    EXPECT_EQ(lines, QStringList{"abc"});
    // A break character at the start without trimming still makes progress.
    EXPECT_EQ(BreakLine(" abcdef", 3, QLatin1Char(' '), false), (QStringList{" ab", "cde", "f"}));
    EXPECT_THROW(DoLineBreakInStrings(lines, 3, QLatin1Char(' '), true, true), EkvException);

    // "ab cd ef" at width 5 comes out as "ab" and "cd ef", not "ab cd" and "ef"; a sorted
    // TStringList is rejected with EkvException.
    TStringList list(QStringList{"ab cd ef", "g"});
    DoLineBreakInStrings(list, 5, QLatin1Char(' '), true);
    EXPECT_EQ(list.ToQStringList(), (QStringList{"ab", "cd ef", "g"}));
    TStringList sorted(true);
    sorted.Add("x");
    EXPECT_THROW(DoLineBreakInStrings(sorted, 5, QLatin1Char(' '), true), EkvException);
}

TEST(Conversions, CleaningAndTests)
{
    // Only blanks are trimmed, not tabs, and non-ASCII letters count as non-alphanumeric.
    EXPECT_EQ(TrimBlanks("  a b  "), QStringLiteral("a b"));
    EXPECT_EQ(TrimBlanks("\ta "), QStringLiteral("\ta"));
    EXPECT_EQ(TrimRightChar("x00", '0'), QStringLiteral("x"));
    EXPECT_EQ(TrimTrailingLineBreaks("a\r\n\n\r"), QStringLiteral("a"));
    EXPECT_EQ(RemoveNonAlphaNumeric(QString::fromUtf8("a-ä_1")), QStringLiteral("a1"));
    EXPECT_EQ(KeepDigits("a1b2"), QStringLiteral("12"));
    // Empty text is not all digits. With its flag false, IsEmptyStr treats " " as content, and an
    // empty list counts as all empty.
    EXPECT_FALSE(IsDigitsOnly(""));
    EXPECT_TRUE(IsDigitsOnly("0123"));
    EXPECT_TRUE(IsEmptyStr(" \t\r\n", true));
    EXPECT_FALSE(IsEmptyStr(" ", false));
    EXPECT_TRUE(AnyEmpty({"a", " "}, true));
    EXPECT_FALSE(AllNotEmpty({"a", " "}, true));
    EXPECT_TRUE(AllEmpty({}, false));
    // An empty first text matches anything, and text compares without regard to case.
    EXPECT_TRUE(EmptyOrSameText("", "x"));
    EXPECT_TRUE(EmptyOrSameText("ABC", "abc"));
    // Each query word must appear as a case-insensitive substring, in any order; an empty query
    // always matches.
    EXPECT_TRUE(ContainsAllWords("Gleitsicht Kunststoff 1.6", "kunst  gleit"));
    EXPECT_FALSE(ContainsAllWords("Gleitsicht", "gleit glas"));
    EXPECT_TRUE(ContainsAllWords("x", ""));
    EXPECT_TRUE(EndsWithAnyText("file.DAT", {".txt", ".dat"}));
    EXPECT_TRUE(HasCharOutsideSet(QString::fromUtf8("a€"), MakeCharSet("a")));
    EXPECT_FALSE(HasCharOutsideSet("abba", MakeCharSet("ab")));
    // Umlauts compare as their two-letter forms. With the flag true, the extra "x" after "Mü"
    // versus "muex" is ignored.
    EXPECT_EQ(CompareTextNormalized(QString::fromUtf8("Müller"), "mueller"), 0);
    EXPECT_EQ(CompareTextNormalized(QString::fromUtf8("Mü"), "muex", true), 0);
    EXPECT_LT(CompareTextNormalized("a", "b"), 0);
    // Cuts at the last blank and drops the blanks before it; text without a blank comes back
    // whole.
    EXPECT_EQ(TextBeforeLastBlank("ab cd  ef"), QStringLiteral("ab cd"));
    EXPECT_EQ(TextBeforeLastBlank("abc"), QStringLiteral("abc"));
}

TEST(Conversions, Encodings)
{
    // The result is a 1-based position of the last '.' or ',', and 0 when there is none.
    EXPECT_EQ(LastDecimalSeparatorPos("1.234,5"), 6);
    EXPECT_EQ(LastDecimalSeparatorPos("12"), 0);
    // Umlauts and ß are spelled out, while É is left as it is.
    EXPECT_EQ(ReplaceSpecialLetters(QString::fromUtf8("Größe über É")),
              QString::fromUtf8("Groesse ueber É"));
    EXPECT_EQ(ReplaceSpecialCharsByPlus("a b=1.x/"), QStringLiteral("a+b=1.x+"));
    EXPECT_EQ(UrlEncode("AZaz09-_.~"), QStringLiteral("AZaz09-_.~"));
    EXPECT_EQ(UrlEncode("a b"), QStringLiteral("a%20b"));
    // Characters up to U+00FF become one byte (ä as %E4), others their UTF-8 bytes, including the
    // four of a surrogate pair.
    EXPECT_EQ(UrlEncode(QString::fromUtf8("ä")), QStringLiteral("%E4"));
    EXPECT_EQ(UrlEncode(QString::fromUtf8("€")), QStringLiteral("%E2%82%AC"));
    EXPECT_EQ(UrlEncode(QString::fromUtf8("𝄞")), QStringLiteral("%F0%9D%84%9E"));
    EXPECT_EQ(UrlEncode("k=v&x"), QStringLiteral("k%3Dv%26x"));
    // Each character maps to one byte: ä to E4 and € to 80. Ω has no such byte and raises
    // Exception.
    EXPECT_EQ(kvStringToRawByte(QString::fromUtf8("ä€")), QByteArray("\xE4\x80"));
    EXPECT_THROW(kvStringToRawByte(QString::fromUtf8("Ω")), Exception);
}

} // namespace

// Near zero the tolerance matches IsZero (1e-12 yes, 2e-12 no). Around 1e6 a difference of 1e-7
// counts as the same and 1e-5 does not, so the tolerance grows with size.
TEST(Conversions, SameValueUsesTheRelativeTolerance)
{
    EXPECT_TRUE(SameValue(0.0, 1e-12));
    EXPECT_FALSE(SameValue(0.0, 2e-12));
    EXPECT_TRUE(SameValue(1e6, 1e6 + 1e-7));
    EXPECT_FALSE(SameValue(1e6, 1e6 + 1e-5));
    EXPECT_TRUE(SameValue(-2.5, -2.5));
    EXPECT_FALSE(SameValue(-2.5, 2.5));
}
