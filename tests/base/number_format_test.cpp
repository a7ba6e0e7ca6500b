// The one number format of the windows: what the user reads (fixed decimals,
// the document's separator, rounding, signs) and what the user types (either
// separator, blanks, junk), and dates in the user's language whatever the
// machine's locale.
#include "base/number_format.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct FormatCase {
    double Value;
    int Decimals;
    bool Plus;
    const char* Comma;  // with the decimal comma
    const char* Point;  // with the decimal point
};

// Restores the display format a test changes.
class DisplayGuard {
public:
    DisplayGuard() : FOld(NumberFormat::Display()) {}
    ~DisplayGuard() { NumberFormat::SetDisplay(FOld); }

private:
    NumberFormat FOld;
};

} // namespace

TEST(NumberFormat, FormatsFixedDecimalsWithEitherSeparator)
{
    const FormatCase lCases[] = {
        {99.2, 2, false, "99,20", "99.20"},
        {109.6, 2, false, "109,60", "109.60"},
        {0, 2, false, "0,00", "0.00"},
        {9999.99, 2, false, "9999,99", "9999.99"},  // no thousands marks
        {1234567.5, 1, false, "1234567,5", "1234567.5"},
        {0.005, 2, false, "0,01", "0.01"},          // halves away from zero
        {0.125, 2, false, "0,13", "0.13"},          // an exact half
        {1.004, 2, false, "1,00", "1.00"},
        {-0.125, 2, false, "-0,13", "-0.13"},
        {-12.5, 2, false, "-12,50", "-12.50"},
        {-0.001, 2, false, "0,00", "0.00"},         // rounds to zero: no sign
        {3.5, 0, false, "4", "4"},
        {-3.5, 0, false, "-4", "-4"},
        {12.345, 3, false, "12,345", "12.345"},
        {2.5, 2, true, "+2,50", "+2.50"},
        {-2.5, 2, true, "-2,50", "-2.50"},
    };
    const NumberFormat lComma(u',', 2);
    const NumberFormat lPoint(u'.', 2);
    for (const FormatCase& c : lCases) {
        SCOPED_TRACE(c.Point);
        EXPECT_EQ(lComma.Format(c.Value, c.Decimals, c.Plus), QString::fromLatin1(c.Comma));
        EXPECT_EQ(lPoint.Format(c.Value, c.Decimals, c.Plus), QString::fromLatin1(c.Point));
    }
    // The price decimals of the document.
    EXPECT_EQ(NumberFormat(u',', 3).Format(1.5), u"1,500"_s);
    // Free values without trailing zeros.
    EXPECT_EQ(lComma.FormatGeneral(2.5), u"2,5"_s);
    EXPECT_EQ(lComma.FormatGeneral(10), u"10"_s);
    EXPECT_EQ(lPoint.FormatGeneral(0.125), u"0.125"_s);
    // Any other separator falls back to the point; decimals stay in 0..18.
    EXPECT_EQ(NumberFormat(u';', 2).DecimalSeparator(), u'.');
    EXPECT_EQ(NumberFormat(u',', 40).Decimals(), 18);
    EXPECT_EQ(NumberFormat(u',', -1).Decimals(), 0);
}

TEST(NumberFormat, ReadsEitherSeparatorAndGivesZeroForJunk)
{
    const struct {
        const char* Text;
        double Value;
    } lCases[] = {
        {"99,20", 99.2},   {"99.20", 99.2},   {" 1 234,5 ", 1234.5}, {"-12,5", -12.5},
        {"+3.25", 3.25},   {"0,00", 0},       {"1e2", 100},          {",5", 0.5},
        {"", 0},           {"   ", 0},        {"abc", 0},            {"12a", 0},
        {"1.234,56", 0},   {"1,2,3", 0},      {"--1", 0},            {"EUR", 0},
    };
    for (const auto& c : lCases) {
        SCOPED_TRACE(c.Text);
        EXPECT_DOUBLE_EQ(NumberFormat::Parse(QString::fromLatin1(c.Text)), c.Value);
    }
    // What the format writes reads back as the value, with either separator.
    for (const double v : {0.0, 99.2, -1234.56, 0.01}) {
        EXPECT_DOUBLE_EQ(NumberFormat::Parse(NumberFormat(u',', 2).Format(v)), v);
        EXPECT_DOUBLE_EQ(NumberFormat::Parse(NumberFormat(u'.', 2).Format(v)), v);
    }
}

TEST(NumberFormat, LocalizesNumberTextsAndKeepsTheDisplayFormat)
{
    const NumberFormat lComma(u',', 2);
    EXPECT_EQ(lComma.Localize(u"109.60"_s), u"109,60"_s);
    EXPECT_EQ(lComma.Localize(u"109,60"_s), u"109,60"_s);
    EXPECT_EQ(lComma.Localize(u"12"_s), u"12"_s);
    EXPECT_EQ(NumberFormat(u'.', 2).Localize(u"109,60"_s), u"109.60"_s);

    DisplayGuard lGuard;
    NumberFormat::SetDisplay(NumberFormat());
    EXPECT_EQ(NumberFormat::Display().Format(99.2, 2), u"99.20"_s);
    NumberFormat::SetDisplay(lComma);
    EXPECT_EQ(NumberFormat::Display(), lComma);
    EXPECT_EQ(NumberFormat::Display().Format(99.2, 2), u"99,20"_s);
}

TEST(NumberFormat, DatesFollowTheUserLanguageNotTheMachineLocale)
{
    const QLocale lOld;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDate lDate(2024, 1, 1);
    EXPECT_EQ(UserDateText(lDate, kvLtDe), u"01.01.2024"_s);
    EXPECT_EQ(UserDateText(QDate(2025, 12, 24), kvLtDe), u"24.12.2025"_s);
    EXPECT_TRUE(UserDateText(lDate, kvLtFr).contains(u"2024"_s));
    EXPECT_EQ(UserDateText(lDate, kvLtFr), u"01/01/2024"_s);
    EXPECT_EQ(UserDateText(QDate(), kvLtDe), QString());
    EXPECT_EQ(UserDateTimeText(QDateTime(QDate(2024, 3, 5), QTime(7, 9)), kvLtDe), u"05.03.2024 07:09"_s);
    QLocale::setDefault(lOld);
}
