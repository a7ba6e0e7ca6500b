/*
 * Checks the date helpers, where a TDateTime counts days from 30 December 1899 and holds the time
 * of day as its fraction. The fixture installs default TkvFormatSettings before each test and
 * resets them afterwards. Formatting and parsing therefore see the same German separators, names
 * and patterns on any machine. The tests cover encoding and decoding, the classic format letters,
 * settings taken from a QLocale, compact yyyymmdd texts and lenient date parsing.
 */
#include "base/date_tools.h"
#include "base/exceptions.h"

#include <gtest/gtest.h>

namespace {

// German settings as the program's users have them, independent of the
// machine that runs the tests.
class DateTools : public ::testing::Test {
protected:
    // Installed before each test and reset after it, so no test's settings reach the next one.
    void SetUp() override { SetKvFormatSettings(TkvFormatSettings()); }
    void TearDown() override { ResetKvFormatSettings(); }
};

TEST_F(DateTools, EncodeAndDecode)
{
    // Day 0 is 30 December 1899, and 1 January 2000 is day 36526.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1899, 12, 31), 1.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    TDateTime d = 0;
    // TryEncodeDate reports an invalid date by returning false, while EncodeDate and EncodeTime
    // throw.
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, d));
    EXPECT_THROW(EncodeDate(2023, 13, 1), EkvException);
    EXPECT_THROW(EncodeTime(24, 0, 0), EkvException);
    // The leap day and 999 ms survive the round trip through the double.
    const TDateTime dt = EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999);
    int y, m, day, h, n, s, ms;
    DecodeDate(dt, y, m, day);
    DecodeTime(dt, h, n, s, ms);
    EXPECT_EQ((std::array<int, 7>{y, m, day, h, n, s, ms}),
              (std::array<int, 7>{2024, 2, 29, 23, 59, 59, 999}));
    // Before the base date the fraction is still the time of day.
    const TDateTime early = ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0));
    // Day -1 at 6:00 gives -1.25: before the base date the quarter day is added away from zero,
    // not toward it.
    EXPECT_DOUBLE_EQ(early, -1.25);
    EXPECT_EQ(DateTimeToQDateTime(early), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(QDateTimeToDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
}

TEST_F(DateTools, FormatterUsesClassicLetters)
{
    // 5 March 2024 is a Tuesday, which the German day names below depend on.
    const TDateTime dt = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"dd.mm.yyyy hh:nn:ss", "05.03.2024 14:07:09"},
        {"d.m.yy h:n:s", "5.3.24 14:7:9"},
        {"hh:mm", "14:07"}, // m right after an hour means minutes
        {"hh:nn:ss:zzz", "14:07:09:045"},
        {"yyyymmddhhnnss", "20240305140709"},
        {"dd/mm/yyyy", "05.03.2024"},
        {"'Stand' dd.mm. \"hh\"", "Stand 05.03. hh"},
        {"ddd dddd", "Di. Dienstag"},
        {"mmm mmmm", "März März"},
        {"hh:nn am/pm", "02:07 pm"},
        {"h a/p", "2 p"},
        // only the pattern after the hour counts, and quoted text never does
        {"am/pm hh:nn", "pm 14:07"},
        {"hh:nn 'am/pm'", "14:07 am/pm"},
        {"hh hh am/pm", "02 02 pm"},
        {"ddddd", "05.03.2024"},
        {"c", "05.03.2024 14:07:09"},
        {"t tt", "14:07 14:07:09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTimeKv(QString::fromUtf8(c.pattern), dt), QString::fromUtf8(c.text))
            << c.pattern;
    // Without a time part, "c" prints the date alone.
    EXPECT_EQ(FormatDateTimeKv(QStringLiteral("c"), EncodeDate(2024, 3, 5)),
              QStringLiteral("05.03.2024"));
    EXPECT_EQ(FormatDateTimeKv(QStringLiteral("dd.mm.yyyy hh:nn"),
                               QDateTime(QDate(2024, 12, 31), QTime(23, 5))),
              QStringLiteral("31.12.2024 23:05"));
    // A damaged value far outside the years 1 to 9999 formats as no date
    // instead of overflowing the millisecond count.
    EXPECT_EQ(FormatDateTimeKv(QStringLiteral("dd.mm.yyyy"), 1e30), QStringLiteral("30.12.1899"));
    EXPECT_EQ(DateToYyyymmdd(false, -1e300), QStringLiteral("18991230"));
    EXPECT_EQ(FormatDateTimeKv(QStringLiteral("dd.mm.yyyy"), EncodeDate(9999, 12, 31)),
              QStringLiteral("31.12.9999"));
}

TEST_F(DateTools, SettingsFromLocale)
{
    // Qt patterns become the classic letters, with minutes as "nn"; the US date order and '/'
    // separator pass through unchanged. QLocale::c() falls back to the German date pattern.
    const TkvFormatSettings de = FormatSettingsFromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.ShortDateFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(de.DateSeparator, QLatin1Char('.'));
    EXPECT_EQ(de.ShortTimeFormat, QStringLiteral("hh:nn"));
    const TkvFormatSettings us = FormatSettingsFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DateSeparator, QLatin1Char('/'));
    EXPECT_EQ(FormatDateTimeKv(us.ShortDateFormat, EncodeDate(2024, 3, 5), us),
              QStringLiteral("3/5/2024"));
    EXPECT_EQ(FormatSettingsFromLocale(QLocale::c()).ShortDateFormat, QStringLiteral("dd.mm.yyyy"));
    TDateTime d = 0;
    // Parsing follows the settings passed in, so 3/5 means 5 March.
    ASSERT_TRUE(TryStrToDate(QStringLiteral("3/5/2024"), d, us));
    EXPECT_EQ(d, EncodeDate(2024, 3, 5));
}

TEST_F(DateTools, CompactTexts)
{
    // With the flag true, null dates, which include 0.000001, give empty text.
    EXPECT_EQ(DateToYyyymmdd(true, 0), QString());
    EXPECT_EQ(DateToYyyymmdd(true, 0.000001), QString());
    EXPECT_EQ(DateToYyyymmdd(true, 1), QStringLiteral("18991231"));
    EXPECT_EQ(DateToYyyymmdd(false, 0), QStringLiteral("18991230"));
    const TDateTime dt = EncodeDate(2024, 3, 5) + EncodeTime(12, 30, 15);
    EXPECT_EQ(DateTimeToYyyymmddhhnn(true, dt), QStringLiteral("202403051230"));
    EXPECT_EQ(DateTimeToYyyymmddhhnnss(true, dt), QStringLiteral("20240305123015"));
    EXPECT_EQ(DateTimeToYyyymmddhhnnss(true, 0), QString());

    struct Case {
        const char* text;
        TDateTime value;
    } cases[] = {
        {"00000000", 0},
        {"20230230", 0},            // 30 February
        {"2024030525", 0},          // hour 25 spoils a valid date
        {"20240305", EncodeDate(2024, 3, 5)},
        {"20240305123000", EncodeDate(2024, 3, 5) + EncodeTime(12, 30, 0)},
        {"202403051230", EncodeDate(2024, 3, 5) + EncodeTime(12, 30, 0)},
        {"", 0},
        {"abcd", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CompactTextToDateTime(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_DOUBLE_EQ(YyyymmddhhnnToDateTime(QStringLiteral("202403051230")),
                     EncodeDate(2024, 3, 5) + EncodeTime(12, 30, 0));
    // The strict reader throws on a bad month or a short text.
    EXPECT_THROW(YyyymmddhhnnToDateTime(QStringLiteral("202413051230")), EkvException);
    EXPECT_THROW(YyyymmddhhnnToDateTime(QStringLiteral("2024")), EkvException);
}

TEST_F(DateTools, FormatCompactDateTime)
{
    const QString df = QStringLiteral("dd.mm.yyyy"), dtf = QStringLiteral("dd.mm.yyyy hh:nn");
    EXPECT_EQ(FormatCompactDateTime("20240305", df, dtf), QStringLiteral("05.03.2024"));
    EXPECT_EQ(FormatCompactDateTime("202403051230", df, dtf), QStringLiteral("05.03.2024 12:30"));
    // Text after the first 14 characters is used as the pattern in place of both given formats.
    EXPECT_EQ(FormatCompactDateTime("20240305      yyyy", df, dtf), QStringLiteral("2024"));
    EXPECT_EQ(FormatCompactDateTime("00000000", df, dtf), QString());
    // Values below 1 count as no date.
    EXPECT_EQ(DateToTextOrEmpty(0.5), QString());
    EXPECT_EQ(DateToTextOrEmpty(EncodeDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    EXPECT_TRUE(IsNullDate(0.99));
    EXPECT_FALSE(IsNullDate(1));
}

TEST_F(DateTools, StrToDateExt)
{
    const TDateTime day = EncodeDate(2024, 3, 5);
    struct Case {
        const char* text;
        TDateTime value;
    } cases[] = {
        {"05.03.24", day},     {"05,03,2024", day}, {"2024-03-05", day}, {"20240305", day},
        {"5.3.2024", day},     {"00.00.0000", 0},   {"", 0},            {"   ", 0},
        {"2024-3-05", 0},      {"31.02.2024", 0},   {"abc", 0},         {"1.2.3.4", 0},
        {"05.03.2024 10:00", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToDateExt(QString::fromLatin1(c.text)), c.value) << c.text;
}

} // namespace
