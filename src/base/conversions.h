#pragma once
// Text, number and rounding conversions of the library.
//
// The number-to-text routines write the formats of the data files: "." as
// decimal separator, never a thousands separator, whatever the process locale
// or the default QLocale say. Conversions from text never fail: a malformed or
// empty text gives 0 (or false, or an empty text).

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>
#include <QStringList>

#include <bitset>
#include <cstdint>

class TStringList;

// ---------------------------------------------------------------------------
// Zero tests and value tests

// NaN, or absolute value below 1e-11.
bool doubZero(double aValue);
// The plain zero test: absolute value at most 1e-12; NaN counts as zero too.
bool IsZero(double aValue);
// Equality within the runtime's default tolerance:
// |a - b| <= max(1e-12 * min(|a|, |b|), 1e-12).
bool SameValue(double aA, double aB);

// 0 when the divisor is zero by IsZero, else dividend / divisor.
double DivideOrZero(double aDividend, double aDivisor);
// 0 <= index <= highest index.
bool IsIndexInRange(int aIndex, int aHighestIndex);
// The value lies in the closed range between the bounds (either order).
bool IsBetween(double aValue, double aBound1, double aBound2);
// Both pairs are put in ascending order first; touching ends overlap.
bool RangesOverlap(double aA1, double aA2, double aB1, double aB2);
// Swap the two variables when the second is smaller.
void OrderDoubles(double& aFirst, double& aSecond);
void OrderIntegers(int& aFirst, int& aSecond);

// ---------------------------------------------------------------------------
// Rounding

// Step rounding of the calculation: mode 1 steps of 0.1, 2 of 0.5, 3 whole
// units, 4 steps of 2, 5 steps of 5; any other mode returns the value. The
// scaled value is nudged by +0.005 and rounded half to even.
double RoundToStep(int aMode, double aValue);

// Nearest integer, half-way values away from zero (2.5 -> 3, -2.5 -> -3).
// Returned as a double holding a whole number, so that expressions such as
// CommercialRound(x * 10) / 10 divide in floating point.
double CommercialRound(double aValue);
// The same as a 64-bit integer (NaN gives 0; values beyond the range saturate).
qint64 CommercialRoundInt(double aValue);

// ---------------------------------------------------------------------------
// Number to text (data-file formats)

// Empty when aEmptyIfZero and doubZero(aValue); otherwise up to 15 significant
// digits, fixed notation without trailing zeros for 1e-5 <= |v| < 1e15,
// scientific ("1.5E-7", "1E15") otherwise.
QString FloatToDataText(bool aEmptyIfZero, double aValue);
// The same general format with aPrecision (1 to 18) significant digits:
// scientific when the exponent is below -5 or at least aPrecision
// (6 digits: 1234567 -> "1.23457E6", 0.5 -> "0.5").
QString FloatToGeneralText(double aValue, int aPrecision);
// Fixed notation with exactly aDecimals decimals (0 to 18), halves rounded away
// from zero; with aPlusSign a non-zero value not starting with "-" gets "+";
// empty when aEmptyIfZero and IsZero(aValue).
QString FloatToDecimalText(int aDecimals, bool aPlusSign, bool aEmptyIfZero, double aValue);
// Two decimals; empty when aEmptyIfZero and doubZero(aValue).
QString FloatTo2DecimalText(bool aEmptyIfZero, double aValue);

// The last aWidth digits of |aValue| behind 30 zeros; "-" replaces the first
// character of a negative value; aWidth blanks for 0 with aBlankIfZero. A number
// too wide keeps only its last digits (12345 at width 3 gives "345").
QString IntToZeroPaddedText(qint64 aValue, int aWidth, bool aBlankIfZero = false);
// As IntToZeroPaddedText, but a value that does not fit into aWidth places
// (sign included) raises EkvException under aContext naming value and width.
// Fixed-column writers use this so that no digit is lost silently.
QString IntToZeroPaddedTextChecked(qint64 aValue, int aWidth, const QString& aContext,
                                   bool aBlankIfZero = false);
// IntToZeroPaddedText(value, width, false) with its first character replaced by
// "-" for negative values and "+" otherwise ("+07", "-07" at width 3).
QString IntToSignedZeroPaddedText(qint64 aValue, int aWidth);
QChar BoolToDigitChar(bool aValue);
// "true"; for false "false", or empty with aEmptyIfFalse.
QString BoolToTrueFalseText(bool aValue, bool aEmptyIfFalse = false);

// ---------------------------------------------------------------------------
// Text to number (never fail)

// Empty or "0" gives 0; trailing blanks removed, leading blanks allowed, then a
// signed 32-bit decimal integer; anything else (or out of range) gives 0.
int StrToIntOrZero(const QString& aText);
int StrToIntOrZero(QStringView aText); // the same without a copy
// The same for 64-bit integers.
qint64 StrToInt64OrZero(const QString& aText);
// Blanks removed, the first "," taken as the decimal point, then parsed
// ("1,5", " 1.5 ", "-1,25e2"); "1.234,5", "abc", "" and overflow give 0.
double StrToFloatAnySeparator(const QString& aText);
double StrToFloatAnySeparator(QStringView aText); // the same without a copy for plain numbers
// The short way of StrToFloatAnySeparator: blanks anywhere, an optional sign
// before the digits and up to 15 digits give the integer they make (exact in
// a double; no digits give 0). False for any other text (then the general
// way decides). For 8- and 16-bit views.
template <class TView>
inline bool ReadBlankedInteger(TView aText, double& aValue)
{
    bool negative = false;
    bool sign = false;
    int digits = 0;
    qint64 value = 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char16_t u = QChar(aText[i]).unicode();
        if (u == u' ')
            continue;
        if (u >= u'0' && u <= u'9' && digits < 15) {
            value = value * 10 + (u - u'0');
            ++digits;
        } else if ((u == u'+' || u == u'-') && !sign && digits == 0) {
            sign = true;
            negative = u == u'-';
        } else {
            return false;
        }
    }
    aValue = digits == 0 ? 0.0 : negative ? -double(value) : double(value);
    return true;
}
// "1", "true", "yes", "ja", "wahr" (any case) give true, everything else false.
bool StrToBooleanExt(const QString& aText);
bool StrToBooleanExt(QStringView aText);
bool ByteToBoolean(quint8 aValue);

// ---------------------------------------------------------------------------
// Text building

QString PrefixIfNotEmpty(const QString& aPrefix, const QString& aText);
QString SuffixIfNotEmpty(const QString& aSuffix, const QString& aText);
// before + "(" + text + ")" + after, or empty for an empty text.
QString BracketIfNotEmpty(const QString& aText, const QString& aBefore = QString(),
                          const QString& aAfter = QString());
// a, the separator only when both are non-empty, b.
QString AppendWithSeparator(const QString& aA, const QString& aSeparator, const QString& aB);
QString JoinArraySkipEmpty(const QStringList& aStrings, const QString& aSeparator);
QString JoinStrings(const QStringList& aStrings, const QString& aSeparator);
QString JoinStringsComma(const QStringList& aStrings);
QString Blanks(int aCount);
// The text followed by up to 250 blanks, cut to aLength.
QString PadRightBlanks(const QString& aText, int aLength);
QString IntArrayToText(const QList<int>& aValues, const QString& aSeparator);
// StrToIntOrZero of every token (separator count + 1 tokens).
QList<int> TextToIntArray(const QString& aText, const QString& aSeparator);
void AddIntegerToArray(QList<int>& aArray, int aValue);
void FillIntegerArray(QList<int>& aArray, int aValue);
// A new GUID as 32 upper-case hex digits; the braced form with dashes.
QString NewGuidString();
QString NewGuidBracedString();

// ---------------------------------------------------------------------------
// Text cleaning and tests (a blank is the space character)

QString TrimBlanks(const QString& aText);
QString TrimLeftBlanks(const QString& aText);
QString TrimRightBlanks(const QString& aText);
QString TrimChar(const QString& aText, QChar aChar);
QString TrimLeftChar(const QString& aText, QChar aChar);
QString TrimRightChar(const QString& aText, QChar aChar);
QString TrimTrailingLineBreaks(const QString& aText);
QString RemoveBlanks(const QString& aText);
QString RemoveChar(const QString& aText, QChar aChar);
// Keeps 0-9, A-Z, a-z.
QString RemoveNonAlphaNumeric(const QString& aText);
QString KeepDigits(const QString& aText);
bool IsDigitChar(QChar aChar);
bool IsDigitsOnly(const QString& aText);
// Empty; with aTrim, empty after removing control characters and blanks
// (code <= 32) at both ends.
bool IsEmptyStr(const QString& aText, bool aTrim = false);
bool IsNotEmptyStr(const QString& aText, bool aTrim = false);
bool AllEmpty(const QStringList& aStrings, bool aTrim = false);
bool AnyEmpty(const QStringList& aStrings, bool aTrim = false);
bool AllNotEmpty(const QStringList& aStrings, bool aTrim = false);
// a is empty, or equals b ignoring case.
bool EmptyOrSameText(const QString& aA, const QString& aB);
// search is empty, or contained in the text ignoring case.
bool EmptyOrContainsText(const QString& aText, const QString& aSearch);
// Every blank-separated word of the search occurs in the text (ignoring case).
bool ContainsAllWords(const QString& aText, const QString& aSearch);
bool AnyContainsAllWords(const QStringList& aTexts, const QString& aSearch);
bool EndsWithAnyText(const QString& aText, const QStringList& aEndings);
// A set of the 256 character codes 0..255.
using TkvCharSet = std::bitset<256>;
TkvCharSet MakeCharSet(const QString& aChars);
// Some character is not in the set (characters above 255 always are not).
bool HasCharOutsideSet(const QString& aText, const TkvCharSet& aSet);
// Both through ReplaceSpecialLetters, b cut to a's length with aPrefix, then a
// case-insensitive comparison (<0, 0, >0).
int CompareTextNormalized(const QString& aA, const QString& aB, bool aPrefix = false);
// The text up to and including its last blank, right-trimmed; the whole text
// when it has none.
QString TextBeforeLastBlank(const QString& aText);
void SwapStrings(QString& aA, QString& aB);

// ---------------------------------------------------------------------------
// Tokens and splitting

// The n-th token (from 1) split at aSeparator; empty when there are fewer.
// "a;;b" has tokens a, "", b; "a;" has only a.
QString GetStringToken(const QString& aText, const QString& aSeparator, int aN);
// Non-overlapping occurrences, left to right, over the whole text.
int CountOccurrences(const QString& aText, const QString& aSeparator);
// When aSource holds aSeparator, the part before its first occurrence (with the
// separator when aInclude) is appended to aTarget and removed from aSource.
void SplitAtText(QString& aTarget, QString& aSource, const QString& aSeparator, bool aInclude);
// Every line cut into pieces of at most aLength characters, empty lines
// dropped, each piece ending with CR LF. aLength <= 0 cuts nothing.
QString HardWrapText(const QString& aText, int aLength);
// The pieces of one line cut at aMaxLength (see DoLineBreakInStrings). A break
// character of QChar(0) means none.
QStringList BreakLine(const QString& aLine, int aMaxLength, QChar aBreakChar, bool aTrim);
// Replaces every line of the list, in place and in order, by its BreakLine
// pieces; nothing for an empty list or aMaxLength <= 0. A sorted list is refused
// with "Funktion nicht für Sortierte Listen geeignet" (aSorted says whether the
// caller's list keeps itself sorted).
void DoLineBreakInStrings(QStringList& aLines, int aMaxLength, QChar aBreakChar, bool aTrim,
                          bool aSorted = false);
// The same on the program's string list (a sorted one raises; changes are
// bracketed by BeginUpdate/EndUpdate).
void DoLineBreakInStrings(TStringList& aLines, int aMaxLength, QChar aBreakChar, bool aTrim);

// ---------------------------------------------------------------------------
// Character encodings

QString CommaToPoint(const QString& aText);
QString PointToComma(const QString& aText);
// Position (from 1) of the later of the first "," and the first "."; 0 if none.
int LastDecimalSeparatorPos(const QString& aText);
// ä -> ae, ß -> ss, é -> e, ... (lower-case accented letters and the umlauts).
QString ReplaceSpecialLetters(const QString& aText);
// Every character other than ".", "=", digits and ASCII letters becomes "+".
QString ReplaceSpecialCharsByPlus(const QString& aText);
// Keeps ASCII letters, digits and "-", "_", ".", "~"; characters up to 255 become
// "%XX" of their code, characters above 255 the "%XX" bytes of their UTF-8 form.
QString UrlEncode(const QString& aText);
// The text in the ANSI code page (Windows-1252); a text that does not survive
// the round trip raises "kvStringToRawByte -> Konvertierungsfehler:...".
QByteArray kvStringToRawByte(const QString& aText);
