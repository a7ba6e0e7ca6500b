// TJ9 simple value records: patterns and limits, SetValue/TrySetValue, the
// null marker and the error recorder.

#include "catalogue_types/tj9/tj9_exceptions.h"
#include "catalogue_types/tj9/tj9_simple_types.h"

#include "base/exceptions.h"
#include "support/test_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Record only labels the failure output; Test holds one of the static IsPatternMatch functions.
struct PatternCase {
    const char* Record;
    std::function<bool(const QString&)> Test;
    QString Text;
    bool Expected;
};

// Uses QString's (count, character) constructor to build long texts for the length limits.
QString Repeat(QChar aChar, int aCount)
{
    return QString(aCount, aChar);
}

// Expects aAction to raise EkvException whose message holds aRoutine and aMessage.
template <class TAction>
void ExpectReport(TAction aAction, const QString& aRoutine, const QString& aMessage)
{
    // With FAIL inside this helper, only the helper returns; the calling test goes on with its
    // next check.
    try {
        aAction();
        FAIL() << "no exception for " << aMessage.toStdString();
    } catch (const EkvException& e) {
        EXPECT_TRUE(e.Message().contains(aRoutine)) << e.Message().toStdString();
        // The message must hold aMessage framed by a blank line before and after. For "Ungueltiger
        // Wert: " with an empty text, the framing still has to surround exactly that prefix.
        const QString lCrLf2 = QStringLiteral("\r\n\r\n");
        EXPECT_TRUE(e.Message().contains(lCrLf2 + aMessage + lCrLf2)) << e.Message().toStdString();
    }
}

} // namespace

// Each pattern must cover the whole text: lengths up to 20 for codes, 50, 15 and 100 for the
// names, exactly 3 upper-case letters for currency, 2 to 3 characters (including "+") for
// manufacturers and up to 10 mixed-case characters for sub-codes. A trailing line feed, a blank or
// a non-ASCII letter in a code breaks the match.
TEST(Tj9SimpleTypes, PatternsTestTheWholeText)
{
    const auto code = &TB2BCatalogCode::IsPatternMatch;
    const auto name = &TB2BCatalogNameDefault::IsPatternMatch;
    const auto shortName = &TB2BCatalogNameShort::IsPatternMatch;
    const auto longName = &TB2BCatalogNameLong::IsPatternMatch;
    const auto currency = &TB2BCatalogCurrencyCode::IsPatternMatch;
    const auto maker = &TB2BCatalogManufacturerCode::IsPatternMatch;
    const auto subCode = &TB2BCatalogManufacturerSubCode::IsPatternMatch;
    const PatternCase cases[] = {
        {"Code", code, "LX15", true},
        {"Code", code, "lx15", false},  // the test itself does not upper-case
        {"Code", code, "LX-15", false},
        {"Code", code, "", false},
        {"Code", code, Repeat('A', 20), true},
        {"Code", code, Repeat('A', 21), false},
        {"Code", code, "ABC\n", false},  // "$" must not match before a final line feed
        {"Code", code, "ABC ", false},
        {"Code", code, QStringLiteral("ÄBC"), false},
        {"NameDefault", name, Repeat('x', 50), true},
        {"NameDefault", name, Repeat('x', 51), false},
        {"NameDefault", name, "", false},
        {"NameDefault", name, "abc\n", false},
        {"NameDefault", name, "ab\ncd", false},
        {"NameDefault", name, QStringLiteral("Glas für Sonne"), true},
        {"NameDefault", name, QString(QChar(0xD800)), false},  // broken UTF-16
        {"NameShort", shortName, Repeat('x', 15), true},
        {"NameShort", shortName, Repeat('x', 16), false},
        {"NameLong", longName, Repeat('x', 100), true},
        {"NameLong", longName, Repeat('x', 101), false},
        {"NameLong", longName, "abc\n", false},
        {"Currency", currency, "EUR", true},
        {"Currency", currency, "eur", false},
        {"Currency", currency, "EURO", false},
        {"Currency", currency, "EUR\n", false},
        {"Manufacturer", maker, "AB", true},
        {"Manufacturer", maker, "ABC", true},
        {"Manufacturer", maker, "A+B", true},
        {"Manufacturer", maker, "A", false},
        {"Manufacturer", maker, "ABCD", false},
        {"Manufacturer", maker, "ab", false},
        {"SubCode", subCode, "a1B2", true},
        {"SubCode", subCode, Repeat('a', 10), true},
        {"SubCode", subCode, Repeat('a', 11), false},
        {"SubCode", subCode, "a1\n", false},
    };
    // Prints the record label and the quoted text, so a failing case can be identified.
    for (const PatternCase& c : cases)
        EXPECT_EQ(c.Test(c.Text), c.Expected) << c.Record << " \"" << c.Text.toStdString() << '"';

    // The reported maximum lengths agree with the limits the patterns enforce above.
    EXPECT_EQ(TB2BCatalogCode::MaxLength(), 20);
    EXPECT_EQ(TB2BCatalogNameDefault::MaxLength(), 50);
    EXPECT_EQ(TB2BCatalogNameShort::MaxLength(), 15);
}

// The constructor stores through SetValue, which upper-cases "lx15" to "LX15" before checking.
// TrySetValue checks the text as given, so "ab12" fails and the old value is kept.
TEST(Tj9SimpleTypes, CodeUpperCasesOnSetValueButNotOnTrySetValue)
{
    TB2BCatalogCode lCode(QStringLiteral("lx15"));
    EXPECT_EQ(lCode.Value(), QStringLiteral("LX15"));
    EXPECT_TRUE(lCode.NotNullMarker().isEmpty());

    EXPECT_FALSE(lCode.TrySetValue(QStringLiteral("ab12")));
    EXPECT_EQ(lCode.Value(), QStringLiteral("LX15"));
    EXPECT_TRUE(lCode.TrySetValue(QStringLiteral("AB12")));
    EXPECT_EQ(lCode.Value(), QStringLiteral("AB12"));

    // Only a to z are upper-cased; other characters stay and fail the pattern.
    EXPECT_THROW(TB2BCatalogCode(QStringLiteral("äb")), EkvException);
}

// Comparison with a QString is exact, with no case folding, so "ABC" differs from "abc".
TEST(Tj9SimpleTypes, CodeComparesExactlyWithText)
{
    const TB2BCatalogCode lCode(QStringLiteral("ABC"));
    EXPECT_TRUE(lCode == QStringLiteral("ABC"));
    EXPECT_FALSE(lCode == QStringLiteral("abc"));
    EXPECT_TRUE(lCode != QStringLiteral("abc"));
}

// Each rejected text raises from SetValue, and the message quotes the text as passed in, not the
// upper-cased form. The texts cover a minus sign, an empty text, 21 characters and a trailing line
// feed.
TEST(Tj9SimpleTypes, BrokenRulesRaiseWithTheTextPassedInAndKeepTheOldValue)
{
    const QString lTooLong = Repeat('A', 21);
    for (const QString& lText : {QStringLiteral("LX-15"), QString(), lTooLong, QStringLiteral("ab\n")})
        ExpectReport([&] { TB2BCatalogCode lCode(lText); }, QStringLiteral("TB2BCatalogCode.SetValue"),
                     QStringLiteral("Ungueltiger Wert: ") + lText);

    // A SetValue that throws leaves the earlier value "OK1" untouched.
    TB2BCatalogCode lCode(QStringLiteral("OK1"));
    EXPECT_THROW(lCode.SetValue(QStringLiteral("lx-15")), EkvException);
    EXPECT_EQ(lCode.Value(), QStringLiteral("OK1"));

    TB2BCatalogNameDefault lName(Repeat('n', 50));
    EXPECT_EQ(lName.Value().size(), 50);
    ExpectReport([&] { lName.SetValue(Repeat('n', 51)); },
                 QStringLiteral("TB2BCatalogNameDefault.SetValue"),
                 QStringLiteral("Ungueltiger Wert: ") + Repeat('n', 51));
    // An empty name is rejected too; its message ends right after the colon and blank.
    ExpectReport([&] { lName.SetValue(QString()); },
                 QStringLiteral("TB2BCatalogNameDefault.SetValue"),
                 QStringLiteral("Ungueltiger Wert: "));
    EXPECT_EQ(lName.Value(), Repeat('n', 50));

    // Percent values are accepted from 0 to 100. For numbers the message is just "Ungueltiger
    // Wert", without the value appended.
    TB2BCatalogPercentShort lPercent(0);
    lPercent.SetValue(100);
    EXPECT_EQ(lPercent.Value(), 100);
    for (qint32 lValue : {-1, 101})
        ExpectReport([&] { lPercent.SetValue(lValue); },
                     QStringLiteral("TB2BCatalogPercentShort.SetValue"),
                     QStringLiteral("Ungueltiger Wert"));
    EXPECT_EQ(lPercent.Value(), 100);
    // TrySetValue reports the same rule as a bool instead of throwing.
    EXPECT_FALSE(lPercent.TrySetValue(101));
    EXPECT_TRUE(lPercent.TrySetValue(0));
    EXPECT_EQ(lPercent.Value(), 0);
}

// The double record accepts any value, and == compares without tolerance: 2.0 and 2.0 + 1e-13
// differ.
TEST(Tj9SimpleTypes, DptValueAcceptsEveryDoubleAndComparesExactly)
{
    TB2BCatalogDptValue lValue;
    for (double d : {-12.75, 0.0, 0.125, 1e300}) {
        EXPECT_TRUE(lValue.TrySetValue(d));
        EXPECT_TRUE(lValue == d);
    }

    lValue.SetValue(2.0);
    EXPECT_FALSE(lValue == 2.0 + 1e-13);
    // NaN is stored without complaint, and because NaN never equals itself, the record does not
    // compare equal to its own value.
    lValue.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(lValue == lValue.Value());
}

// SetIsNull(false) sets the marker to "X" and keeps the value. SetIsNull(true) empties the marker
// and resets the value to 0.0, an empty text or 0.
TEST(Tj9SimpleTypes, SetIsNullClearsOrMarks)
{
    TB2BCatalogDptValue lDpt(1.5);
    lDpt.SetIsNull(false);
    EXPECT_EQ(lDpt.NotNullMarker(), QStringLiteral("X"));
    EXPECT_EQ(lDpt.Value(), 1.5);
    lDpt.SetValue(2.5);  // storing leaves the marker alone
    EXPECT_EQ(lDpt.NotNullMarker(), QStringLiteral("X"));
    lDpt.SetIsNull(true);
    EXPECT_TRUE(lDpt.NotNullMarker().isEmpty());
    EXPECT_EQ(lDpt.Value(), 0.0);

    TB2BCatalogNameDefault lName(QStringLiteral("Standard"));
    lName.SetIsNull(false);
    EXPECT_EQ(lName.Value(), QStringLiteral("Standard"));
    lName.SetIsNull(true);
    EXPECT_TRUE(lName.Value().isEmpty());
    EXPECT_TRUE(lName.NotNullMarker().isEmpty());

    TB2BCatalogPercentShort lPercent(40);
    lPercent.SetIsNull(true);
    EXPECT_EQ(lPercent.Value(), 0);
}

// While recording is on, invalid values are stored anyway, and each error is appended in call
// order instead of thrown. The recorder's state is static, so it is switched off and cleared here
// to keep it from reaching other tests.
TEST(Tj9SimpleTypes, RecorderCollectsWhileRecordingAndStoresTheValue)
{
    EXPECT_FALSE(TB2BExceptionRecorder::Recording());
    TB2BExceptionRecorder::SetRecording(true);
    TB2BCatalogCode lCode(QStringLiteral("lx-15"));
    TB2BCatalogPercentShort lPercent(101);
    // Recording is turned off before the checks, so later invalid values throw again.
    TB2BExceptionRecorder::SetRecording(false);

    // The code is still upper-cased even though "LX-15" fails the pattern. The error text keeps
    // the original "lx-15".
    EXPECT_EQ(lCode.Value(), QStringLiteral("LX-15"));
    EXPECT_EQ(lPercent.Value(), 101);
    const auto& lErrors = TB2BExceptionRecorder::Errors();
    ASSERT_EQ(lErrors.size(), 2);
    EXPECT_EQ(lErrors[0].Functionname, QStringLiteral("TB2BCatalogCode.SetValue"));
    EXPECT_EQ(lErrors[0].Fehlermeldung, QStringLiteral("Ungueltiger Wert: lx-15"));
    EXPECT_EQ(lErrors[1].Fehlermeldung, QStringLiteral("Ungueltiger Wert"));
    TB2BExceptionRecorder::ClearErrors();
    EXPECT_TRUE(TB2BExceptionRecorder::Errors().isEmpty());

    // With recording off, AddError itself throws.
    EXPECT_THROW(TB2BExceptionRecorder::AddError(QStringLiteral("R"), QStringLiteral("M")),
                 EkvException);
}
