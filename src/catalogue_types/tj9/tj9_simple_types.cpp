/*
 * Implements the TJ9 value records on one helper pair: Anchored builds a whole-text pattern,
 * WholeTextMatches tests it, and each record keeps its compiled pattern in a function-local static
 * made on first use. Text and percent setters follow one sequence: test, report a failure to
 * TB2BExceptionRecorder, then assign. TrySetValue runs the test first and calls SetValue only on a
 * match, so its own call never reports. SetIsNull either clears marker and value together or sets
 * the marker and keeps the value.
 */
#include "catalogue_types/tj9/tj9_simple_types.h"

#include "catalogue_types/tj9/tj9_exceptions.h"

#include <QRegularExpression>

namespace {

// Whole-text match: \A...\z, so that "$" cannot match before a final line
// feed. "." matches any character but a line feed.
bool WholeTextMatches(const QRegularExpression& aPattern, const QString& aValue)
{
    return aPattern.match(aValue).hasMatch();
}

QRegularExpression Anchored(const char* aPattern)
{
    // anchoredPattern wraps the text as \A(?:...)\z, so Anchored("[A-Z]{3}") accepts "EUR" but
    // refuses "EURO" and "EU"; fromLatin1 is enough because every pattern here is ASCII.
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(aPattern)));
}

const QString kNotNull = QStringLiteral("X");
const QString kUngueltigerWert = QStringLiteral("Ungueltiger Wert");

QString UpperCaseAsciiLetters(const QString& aText)
{
    QString lResult = aText;
    // Shifts only a to z down by 32, for example q (113) to Q (81); other letters stay as they
    // are, so "äb1" becomes "äB1" and then fails the code pattern.
    for (QChar& c : lResult) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return lResult;
}

} // namespace

// ---- TB2BCatalogCode --------------------------------------------------------

TB2BCatalogCode::TB2BCatalogCode(const QString& aValue)
{
    SetValue(aValue);
}

bool TB2BCatalogCode::IsPatternMatch(const QString& aValue)
{
    static const QRegularExpression lPattern = Anchored("[A-Z0-9]{1,20}");
    return WholeTextMatches(lPattern, aValue);
}

bool TB2BCatalogCode::TrySetValue(const QString& aValue)
{
    const bool lResult = IsPatternMatch(aValue);
    if (lResult)
        SetValue(aValue);
    return lResult;
}

void TB2BCatalogCode::SetValue(const QString& aValue)
{
    const QString lUpper = UpperCaseAsciiLetters(aValue);
    // The test runs on the upper-cased text, so "ab12" passes and is stored as "AB12", while a
    // report quotes the text as it was given. With recording on, an invalid upper-cased text is
    // still assigned below.
    if (!IsPatternMatch(lUpper))
        TB2BExceptionRecorder::AddError(QStringLiteral("TB2BCatalogCode.SetValue"),
                                        kUngueltigerWert + QStringLiteral(": ") + aValue);
    fValue = lUpper;
}

// ---- TB2BCatalogDptValue ----------------------------------------------------

TB2BCatalogDptValue::TB2BCatalogDptValue(double aValue)
{
    SetValue(aValue);
}

bool TB2BCatalogDptValue::TrySetValue(double aValue)
{
    // Every double passes, so the result is always true; the marker stays as it was.
    SetValue(aValue);
    return true;
}

void TB2BCatalogDptValue::SetIsNull(bool aIsNull)
{
    if (aIsNull) {
        // Clearing the marker is what makes the record null; the value is reset as well, so a null
        // record compares equal to 0.0.
        fnotNull.clear();
        fValue = 0.0;
    } else {
        fnotNull = kNotNull;
    }
}

// ---- TB2BCatalogNameDefault -------------------------------------------------

TB2BCatalogNameDefault::TB2BCatalogNameDefault(const QString& aValue)
{
    SetValue(aValue);
}

bool TB2BCatalogNameDefault::IsPatternMatch(const QString& aValue)
{
    // Because "." excludes a line feed, a name containing a line break fails however short it is.
    static const QRegularExpression lPattern = Anchored(".{1,50}");
    return WholeTextMatches(lPattern, aValue);
}

bool TB2BCatalogNameDefault::TrySetValue(const QString& aValue)
{
    const bool lResult = IsPatternMatch(aValue);
    if (lResult)
        SetValue(aValue);
    return lResult;
}

void TB2BCatalogNameDefault::SetValue(const QString& aValue)
{
    if (!IsPatternMatch(aValue))
        TB2BExceptionRecorder::AddError(QStringLiteral("TB2BCatalogNameDefault.SetValue"),
                                        kUngueltigerWert + QStringLiteral(": ") + aValue);
    fValue = aValue;
}

void TB2BCatalogNameDefault::SetIsNull(bool aIsNull)
{
    if (aIsNull) {
        fnotNull.clear();
        fValue.clear();
    } else {
        fnotNull = kNotNull;
    }
}

// ---- TB2BCatalogPercentShort ------------------------------------------------

TB2BCatalogPercentShort::TB2BCatalogPercentShort(qint32 aValue)
{
    SetValue(aValue);
}

bool TB2BCatalogPercentShort::TrySetValue(qint32 aValue)
{
    // A value such as 101 or -1 returns false here and leaves the stored value and the marker
    // untouched.
    const bool lResult = IsPatternMatch(aValue);
    if (lResult)
        SetValue(aValue);
    return lResult;
}

void TB2BCatalogPercentShort::SetValue(qint32 aValue)
{
    if (!IsPatternMatch(aValue))
        TB2BExceptionRecorder::AddError(QStringLiteral("TB2BCatalogPercentShort.SetValue"),
                                        kUngueltigerWert);
    fValue = aValue;
}

void TB2BCatalogPercentShort::SetIsNull(bool aIsNull)
{
    if (aIsNull) {
        fnotNull.clear();
        fValue = 0;
    } else {
        fnotNull = kNotNull;
    }
}

// ---- pattern-only records ---------------------------------------------------

bool TB2BCatalogCurrencyCode::IsPatternMatch(const QString& aValue)
{
    static const QRegularExpression lPattern = Anchored("[A-Z]{3}");
    return WholeTextMatches(lPattern, aValue);
}

bool TB2BCatalogNameShort::IsPatternMatch(const QString& aValue)
{
    static const QRegularExpression lPattern = Anchored(".{1,15}");
    return WholeTextMatches(lPattern, aValue);
}

bool TB2BCatalogNameLong::IsPatternMatch(const QString& aValue)
{
    static const QRegularExpression lPattern = Anchored(".{1,100}");
    return WholeTextMatches(lPattern, aValue);
}

bool TB2BCatalogManufacturerCode::IsPatternMatch(const QString& aValue)
{
    // Inside the class "+" is a literal plus, so "A+" and "ABC" pass while "A" and "ABCD" do not.
    static const QRegularExpression lPattern = Anchored("[A-Z+]{2,3}");
    return WholeTextMatches(lPattern, aValue);
}

bool TB2BCatalogManufacturerSubCode::IsPatternMatch(const QString& aValue)
{
    // Unlike TB2BCatalogCode, lower-case letters pass here, and nothing upper-cases them.
    static const QRegularExpression lPattern = Anchored("[A-Za-z0-9]{1,10}");
    return WholeTextMatches(lPattern, aValue);
}
