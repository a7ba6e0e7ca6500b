/*
 * Collects locale-independent conversions between numbers and text, together with tolerance tests,
 * rounding and plain string helpers. Doubles become decimal digits of their exact binary value
 * through std::to_chars. Fixed-point text first tries FormatFixedFast with a short expansion and
 * falls back to FormatFixedFull; both round half away from zero on the first dropped digit, as
 * FormatGeneral does for significant digits. Parsers accept only strict shapes and return 0 or
 * false for anything else, including overflow. Token and splitting helpers share GetStringToken's
 * counting, in which a trailing separator yields one more, empty token.
 */
#include "base/conversions.h"
#include "base/text_compare.h"

#include "base/exceptions.h"
#include "base/string_list.h"
#include "platform/cp1252.h"
#include "platform/system_info.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

const QChar kBlank = QLatin1Char(' ');

// ---------------------------------------------------------------------------
// Decimal digits of a double, independent of any locale.

// |value| = 0.d1 d2 d3 ... x 10^(FExp + 1), i.e. d1 stands at the power FExp.
struct DecimalDigits {
    std::string FDigits; // significant digits, no leading zero (or "0")
    int FExp = 0;        // power of ten of the first digit
    bool FNegative = false;
};

// For 1234.5 the scientific text is "1.2345000…e+03" with 60 digits after the point, so FDigits
// holds those 61 digits and FExp is 3. Negative zero counts as zero and gets no sign.
DecimalDigits DecomposeDouble(double aValue)
{
    DecimalDigits r;
    r.FNegative = std::signbit(aValue) && aValue != 0.0;
    const double a = std::fabs(aValue);
    if (a == 0.0) {
        r.FDigits.push_back('0');
        return r;
    }
    // 60 digits is far more than a double holds; the rounding below only
    // looks at one digit after the kept ones.
    std::array<char, 128> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a,
                                   std::chars_format::scientific, 60);
    const std::string s(buf.data(), res.ptr);
    const auto ePos = s.find('e');
    for (std::size_t i = 0; i < ePos; ++i)
        if (s[i] != '.')
            r.FDigits.push_back(s[i]);
    // stoi reads the exponent together with its sign, as in "e-02".
    r.FExp = std::stoi(s.substr(ePos + 1));
    return r;
}

// Keeps aKeep significant digits, rounding half away from zero.
void RoundDigits(DecimalDigits& aD, int aKeep)
{
    // Zero stays as it is. A negative aKeep means the rounding digit lies above the first digit,
    // so the value rounds to zero, as 0.0006 does when kept to two decimals.
    if (aD.FDigits == "0")
        return;
    if (aKeep < 0) {
        aD.FDigits.assign(1, '0');
        aD.FExp = 0;
        return;
    }
    if (aKeep >= static_cast<int>(aD.FDigits.size()))
        return;
    // With aKeep 0 the first digit alone decides: 0.5 kept to no decimals rounds up, the carry
    // runs off the front and the result is "1" at FExp 0, while 0.25 empties the digits and
    // becomes zero.
    const bool up = aD.FDigits[aKeep] >= '5';
    aD.FDigits.resize(aKeep);
    if (up) {
        int i = aKeep - 1;
        // Nines turn to zeros while the carry moves left; 99.5 kept to no decimals keeps "99",
        // carries to "100" and raises FExp to 2.
        while (i >= 0 && aD.FDigits[i] == '9') {
            aD.FDigits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++aD.FDigits[i];
        } else {
            aD.FDigits.insert(aD.FDigits.begin(), '1');
            ++aD.FExp;
        }
    }
    if (aD.FDigits.empty()) {
        aD.FDigits.assign(1, '0');
        aD.FExp = 0;
    }
}

bool AllZeroDigits(const DecimalDigits& aD)
{
    return aD.FDigits.find_first_not_of('0') == std::string::npos;
}

// The digit standing at power aPower.
char DigitAt(const DecimalDigits& aD, int aPower)
{
    // The index is the distance from the first digit's power. For "12345" at FExp 3, power 3 gives
    // '1', power -1 gives '5', and powers outside the digits give '0'.
    const int idx = aD.FExp - aPower;
    if (idx < 0 || idx >= static_cast<int>(aD.FDigits.size()))
        return '0';
    return aD.FDigits[idx];
}

QString SpecialFloatText(double aValue)
{
    if (std::isnan(aValue))
        return QStringLiteral("NAN");
    return aValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The fixed-point text the full expansion below gives, for the usual amounts
// without it: the value is expanded only to 20 digits beyond the rounding
// digit. Both expansions are roundings of the same exact value, so they agree
// on every digit up to the rounding digit unless the shorter rounding carried
// into it, which leaves a tail of zeros (or a tail of nines shows the longer
// one might): such a tail goes to the full expansion, unless the tail's zeros
// are the exact value's own (it has no more digits). False when the full
// expansion must decide. Measured on a price-kind switch over 4,000 price
// items: the texts' share of the refresh fell from 22 % to 10 %.
bool FormatFixedFast(double aValue, int aDecimals, QString& aText)
{
    const double a = std::fabs(aValue);
    if (!(a >= 1e-300) || !std::isfinite(a))
        return false; // zero, subnormal-sized, NaN, infinity: the full path
    int e2 = 0;
    const double f = std::frexp(a, &e2); // a = f * 2^e2, 0.5 <= f < 1
    // An upper bound of the power of ten of the first digit: a < 2^e2.
    const int expBound = (e2 * 30103) / 100000 + 1;
    // For 1234.5 with two decimals the precision is 4 + 2 + 21 = 27, which gives 28 digits with
    // the rounding digit at index 6.
    const int precision = std::max(expBound + aDecimals + 21, 20); // digits after the first
    // Above 60 the 96-character buffer and the 64 digit slots would not hold the text, so such
    // values take the full path.
    if (precision > 60)
        return false;
    std::array<char, 96> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a,
                                   std::chars_format::scientific, precision);
    if (res.ec != std::errc())
        return false;
    // "d.ddd...e[+-]xx"
    std::array<char, 64> digits{};
    int count = 0;
    const char* p = buf.data();
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits[static_cast<std::size_t>(count++)] = *p;
    // Without an exponent the text is not in the expected form.
    if (p >= res.ptr)
        return false;
    ++p;
    const bool negExp = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int exp10 = 0;
    for (; p < res.ptr; ++p)
        exp10 = exp10 * 10 + (*p - '0');
    if (negExp)
        exp10 = -exp10;
    const int keep = exp10 + 1 + aDecimals; // digits kept; digits[keep] decides
    // The tail after the rounding digit must hold at least 20 digits; a negative keep means the
    // whole value lies below the last decimal.
    if (keep < 0 || keep + 20 >= count)
        return false;
    // Only the digits after the rounding digit are tested; for 1234.5 they are all zeros, which
    // sends it to the exactness test below.
    bool allNines = true;
    bool allZeros = true;
    for (int i = keep + 1; i < count; ++i) {
        allNines = allNines && digits[static_cast<std::size_t>(i)] == '9';
        allZeros = allZeros && digits[static_cast<std::size_t>(i)] == '0';
    }
    if (allNines)
        return false;
    if (allZeros) {
        // The exact value is (odd m) * 2^k: it has max(0, -k) decimals.
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 53));
        const int k = e2 - 53 + std::countr_zero(mantissa);
        if (exp10 + 1 + std::max(0, -k) > count)
            return false;
    }
    // The digits are those of the absolute value, so rounding up on '5' or more is half away from
    // zero.
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    int first = 0; // digits[first..keep) are the kept digits after a carry
    if (up) {
        // The carry runs left over nines. If it runs off the front, as for "9995" kept to three
        // digits, the digits shift right under a new '1', exp10 rises and the kept digits become
        // "1000".
        int i = keep - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            // 9.99 -> 10.0: one digit more in front
            for (int j = keep; j > 0; --j)
                digits[static_cast<std::size_t>(j)] = digits[static_cast<std::size_t>(j - 1)];
            digits[0] = '1';
            ++exp10;
            ++first; // the kept digits are now digits[0..keep]
        }
    }
    // When all kept digits are zero, or none are kept (0.25 to no decimals, without a carry),
    // every position prints as '0'.
    const int kept = keep + first;
    const bool zero = kept == 0 || std::all_of(digits.begin(), digits.begin() + kept,
                                               [](char c) { return c == '0'; });
    auto digitAt = [&](int aPower) -> char {
        const int idx = exp10 - aPower;
        if (zero || idx < 0 || idx >= kept)
            return '0';
        return digits[static_cast<std::size_t>(idx)];
    };
    std::array<char, 128> out{};
    std::size_t n = 0;
    if (aValue < 0)
        out[n++] = '-';
    // The integer part starts at the first digit's power, or at the units for values below 1, so
    // 0.5 with one decimal prints as "0.5".
    const int top = zero ? 0 : std::max(exp10, 0);
    // Sign, integer digits, point and decimals must fit the 128-character buffer; larger texts go
    // to the full path.
    if (top + aDecimals + 4 > static_cast<int>(out.size()))
        return false;
    for (int pw = top; pw >= 0; --pw)
        out[n++] = digitAt(pw);
    if (aDecimals > 0) {
        out[n++] = '.';
        for (int pw = -1; pw >= -aDecimals; --pw)
            out[n++] = digitAt(pw);
    }
    aText = QString::fromLatin1(out.data(), static_cast<qsizetype>(n));
    return true;
}

// The full expansion: 60 significant digits of the exact binary value, then
// half away from zero on the first dropped digit.
QString FormatFixedFull(double aValue, int aDecimals)
{
    // RoundDigits keeps the digits down to power -aDecimals, which for 123.456 at two decimals is
    // 2 + 1 + 2 = 5 digits, giving 123.46.
    DecimalDigits d = DecomposeDouble(aValue);
    if (d.FDigits != "0")
        RoundDigits(d, d.FExp + 1 + aDecimals);
    std::string out;
    if (d.FNegative)
        out.push_back('-');
    const int top = d.FDigits == "0" ? 0 : std::max(d.FExp, 0);
    for (int p = top; p >= 0; --p)
        out.push_back(DigitAt(d, p));
    if (aDecimals > 0) {
        out.push_back('.');
        for (int p = -1; p >= -aDecimals; --p)
            out.push_back(DigitAt(d, p));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString FormatFixed(double aValue, int aDecimals)
{
    // NaN and infinities print as "NAN", "INF" or "-INF", whatever aDecimals is.
    if (!std::isfinite(aValue))
        return SpecialFloatText(aValue);
    QString text;
    if (FormatFixedFast(aValue, aDecimals, text))
        return text;
    return FormatFixedFull(aValue, aDecimals);
}

QString FormatGeneral(double aValue, int aPrecision)
{
    if (!std::isfinite(aValue))
        return SpecialFloatText(aValue);
    // Rounds to aPrecision significant digits and drops trailing zeros. Scientific form is used
    // when the first digit's power is below -5 or reaches the precision: 1234567 at precision 3
    // gives "1.23E6", 0.0001234 at 15 gives "0.0001234", and 0.000001 gives "1E-6".
    DecimalDigits d = DecomposeDouble(aValue);
    RoundDigits(d, aPrecision);
    while (d.FDigits.size() > 1 && d.FDigits.back() == '0')
        d.FDigits.pop_back();
    // Zero, negative zero included, prints as "0" without a sign.
    if (AllZeroDigits(d))
        return QStringLiteral("0");
    std::string out;
    if (d.FNegative)
        out.push_back('-');
    if (d.FExp < -5 || d.FExp >= aPrecision) {
        out.push_back(d.FDigits[0]);
        if (d.FDigits.size() > 1) {
            out.push_back('.');
            out.append(d.FDigits, 1, std::string::npos);
        }
        out.push_back('E');
        // std::to_string gives a bare exponent, "6" or "-6", with no plus sign or padding.
        out.append(std::to_string(d.FExp));
    } else {
        for (int p = std::max(d.FExp, 0); p >= 0; --p)
            out.push_back(DigitAt(d, p));
        // This is the power of the last kept digit, and decimals are printed only down to it, so
        // 12.5 gives "12.5" and 1200 gives "1200" with no point.
        const int lowest = d.FExp - static_cast<int>(d.FDigits.size()) + 1;
        if (lowest < 0) {
            out.push_back('.');
            for (int p = -1; p >= lowest; --p)
                out.push_back(DigitAt(d, p));
        }
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// Strict decimal integer with optional leading blanks and sign.
template <class TInt>
bool ParseDecimalInt(const QString& aText, TInt& aResult)
{
    // Only leading blanks are skipped; any later character that is not a digit fails, so "12 " and
    // "1.0" are rejected.
    qsizetype i = 0;
    const qsizetype n = aText.size();
    while (i < n && aText.at(i) == kBlank)
        ++i;
    std::string s;
    s.reserve(static_cast<std::size_t>(n - i));
    // A plus sign is dropped because std::from_chars does not accept one; a sign with no digits
    // after it fails.
    if (i < n && (aText.at(i) == QLatin1Char('+') || aText.at(i) == QLatin1Char('-'))) {
        if (aText.at(i) == QLatin1Char('-'))
            s.push_back('-');
        ++i;
    }
    if (i >= n)
        return false;
    for (; i < n; ++i) {
        const QChar c = aText.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        s.push_back(static_cast<char>(c.unicode()));
    }
    TInt v{};
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    // from_chars reports values outside TInt's range, which then fail instead of wrapping.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        return false;
    aResult = v;
    return true;
}

bool IsAsciiLetterOrDigit(QChar aChar)
{
    // Only ASCII letters and digits pass; umlauts and other letters count as neither.
    const char16_t c = aChar.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString TrimLeftBy(const QString& aText, QChar aChar)
{
    qsizetype i = 0;
    while (i < aText.size() && aText.at(i) == aChar)
        ++i;
    return aText.mid(i);
}

QString TrimRightBy(const QString& aText, QChar aChar)
{
    qsizetype n = aText.size();
    while (n > 0 && aText.at(n - 1) == aChar)
        --n;
    return aText.left(n);
}

} // namespace

// ---------------------------------------------------------------------------
// Zero tests and value tests

bool doubZero(double aValue)
{
    // NaN counts as zero. The bound here is strict at 1e-11, looser than IsZero's inclusive 1e-12.
    return std::isnan(aValue) || std::fabs(aValue) < 1e-11;
}

bool IsZero(double aValue)
{
    return std::isnan(aValue) || std::fabs(aValue) <= 1e-12;
}

bool SameValue(double aA, double aB)
{
    // The tolerance is 1e-12 of the smaller magnitude but never below 1e-12 absolute: 1e6 and 1e6
    // + 1e-7 are equal (tolerance 1e-6), while 0 and 2e-12 are not. Any NaN makes the comparison
    // false.
    const double lTolerance = std::max(1e-12 * std::min(std::fabs(aA), std::fabs(aB)), 1e-12);
    return std::fabs(aA - aB) <= lTolerance;
}

double DivideOrZero(double aDividend, double aDivisor)
{
    // A divisor within 1e-12 of zero, or NaN, gives 0 instead of a huge or infinite quotient.
    if (IsZero(aDivisor))
        return 0.0;
    return aDividend / aDivisor;
}

bool IsIndexInRange(int aIndex, int aHighestIndex)
{
    return aIndex >= 0 && aIndex <= aHighestIndex;
}

bool IsBetween(double aValue, double aBound1, double aBound2)
{
    // The bounds may come in either order, and both ends are included.
    OrderDoubles(aBound1, aBound2);
    return aValue >= aBound1 && aValue <= aBound2;
}

bool RangesOverlap(double aA1, double aA2, double aB1, double aB2)
{
    OrderDoubles(aA1, aA2);
    OrderDoubles(aB1, aB2);
    // Both ranges may be given in either order, and touching ends overlap, as [1, 2] and [2, 3]
    // do.
    return aA1 <= aB2 && aB1 <= aA2;
}

void OrderDoubles(double& aFirst, double& aSecond)
{
    if (aSecond < aFirst)
        std::swap(aFirst, aSecond);
}

void OrderIntegers(int& aFirst, int& aSecond)
{
    if (aSecond < aFirst)
        std::swap(aFirst, aSecond);
}

// ---------------------------------------------------------------------------
// Rounding

double RoundToStep(int aMode, double aValue)
{
    // Mode 1 rounds to tenths, 2 to halves, 3 to whole numbers, 4 to multiples of 2 and 5 to
    // multiples of 5; any other mode returns the value unchanged. The work is done in long double.
    long double scale;
    switch (aMode) {
    case 1: scale = 10.0L; break;
    case 2: scale = 2.0L; break;
    case 3: scale = 1.0L; break;
    case 4: scale = 0.5L; break;
    case 5: scale = 0.2L; break;
    default: return aValue;
    }
    long double scaled;
    // Modes 4 and 5 divide by 2 and 5 rather than multiplying by the scale, so no inexact 0.2
    // enters the scaling.
    if (aMode == 4)
        scaled = static_cast<long double>(aValue) / 2.0L;
    else if (aMode == 5)
        scaled = static_cast<long double>(aValue) / 5.0L;
    else
        scaled = static_cast<long double>(aValue) * scale;
    // 0.005 of a step is added before rounding, so anything from 0.495 of a step upward rounds up
    // and exact positive halves are no longer ties. In mode 3, 2.5 gives 3 and 1.497 gives 2; for
    // negatives the nudge works toward zero, so -2.5 gives -2.
    const long double nudged = scaled + 0.005L;
    // NaN, infinities and values beyond the 64-bit intermediate have no step
    // to round to (llrint would give an arbitrary number): they stay as they are.
    if (!(std::fabs(nudged) < 9.2e18L))
        return aValue;
    // Half to even, the processor's default rounding mode.
    const long long rounded = std::llrint(nudged);
    // The step count is scaled back: mode 5 turns 3 steps into 15, and mode 1 turns 23 into 2.3.
    switch (aMode) {
    case 4: return static_cast<double>(static_cast<long double>(rounded) * 2.0L);
    case 5: return static_cast<double>(static_cast<long double>(rounded) * 5.0L);
    default: return static_cast<double>(static_cast<long double>(rounded) / scale);
    }
}

double CommercialRound(double aValue)
{
    if (!std::isfinite(aValue))
        return aValue;
    // A half (within 1e-16) goes to the next integer away from zero. Moving it
    // by a small amount first would be lost in the last bit of a large value
    // (from 2^27 on), which would then round to the even neighbour.
    const double a = std::fabs(aValue);
    const double whole = std::floor(a);
    // 2.5 gives 3, -2.5 gives -3 and -0.5 gives -1; other values take the nearest integer through
    // nearbyint, so 2.4999 gives 2.
    if (std::fabs((a - whole) - 0.5) <= 1e-16)
        return std::copysign(whole + 1, aValue);
    return std::nearbyint(aValue);
}

qint64 CommercialRoundInt(double aValue)
{
    const double r = CommercialRound(aValue);
    // The conversion is undefined outside the 64-bit range: NaN gives 0, the
    // rest saturates.
    if (std::isnan(r))
        return 0;
    // 2^63 itself is already out of range, hence the >=; -2^63 is the lowest value that still
    // converts.
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (r < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

// ---------------------------------------------------------------------------
// Number to text

QString FloatToDataText(bool aEmptyIfZero, double aValue)
{
    // The result is empty only when asked for and within doubZero's 1e-11; otherwise it has 15
    // significant digits, so 0.1 gives "0.1" and 1e20 gives "1E20".
    if (aEmptyIfZero && doubZero(aValue))
        return QString();
    return FormatGeneral(aValue, 15);
}

QString FloatToGeneralText(double aValue, int aPrecision)
{
    // The precision is clamped to 1 to 18 significant digits.
    return FormatGeneral(aValue, std::clamp(aPrecision, 1, 18));
}

QString FloatToDecimalText(int aDecimals, bool aPlusSign, bool aEmptyIfZero, double aValue)
{
    if (aEmptyIfZero && IsZero(aValue))
        return QString();
    // Decimals are clamped to 0 to 18. The plus sign depends on the unrounded value, so 0.001 with
    // two decimals gives "+0.00" while 0.0 gives "0.00".
    const int decimals = std::clamp(aDecimals, 0, 18);
    QString s = FormatFixed(aValue, decimals);
    if (aPlusSign && aValue != 0.0 && !s.startsWith(QLatin1Char('-')))
        s.prepend(QLatin1Char('+'));
    return s;
}

QString FloatTo2DecimalText(bool aEmptyIfZero, double aValue)
{
    // Uses doubZero (below 1e-11), whereas FloatToDecimalText uses IsZero (up to 1e-12).
    if (aEmptyIfZero && doubZero(aValue))
        return QString();
    return FormatFixed(aValue, 2);
}

QString IntToZeroPaddedText(qint64 aValue, int aWidth, bool aBlankIfZero)
{
    if (aBlankIfZero && aValue == 0)
        return Blanks(aWidth);
    // Negating in unsigned arithmetic also covers the lowest qint64, whose absolute value has no
    // signed form.
    const quint64 absValue = aValue < 0 ? 0 - static_cast<quint64>(aValue)
                                        : static_cast<quint64>(aValue);
    // Thirty zeros go in front, then the last aWidth characters are kept: 42 at width 5 gives
    // "00042", 123456 at width 3 keeps only "456", and -42 at width 5 gets its first character
    // replaced, giving "-0042".
    QString s = QString(30, QLatin1Char('0')) + QString::number(absValue);
    s = aWidth > 0 ? s.right(aWidth) : QString();
    if (aValue < 0 && !s.isEmpty())
        s[0] = QLatin1Char('-');
    return s;
}

QString IntToZeroPaddedTextChecked(qint64 aValue, int aWidth, const QString& aContext,
                                   bool aBlankIfZero)
{
    if (!(aBlankIfZero && aValue == 0)) {
        const quint64 absValue = aValue < 0 ? 0 - static_cast<quint64>(aValue)
                                            : static_cast<quint64>(aValue);
        const qsizetype needed = QString::number(absValue).size() + (aValue < 0 ? 1 : 0);
        // The digits plus one place for a minus sign must fit: -42 needs 3 places and fails at
        // width 2. A zero that aBlankIfZero turns into blanks is not checked.
        if (needed > aWidth)
            RaiseKvException(aContext, QStringLiteral("Zahl %1 passt nicht in %2 Stellen")
                                           .arg(aValue)
                                           .arg(aWidth));
    }
    return IntToZeroPaddedText(aValue, aWidth, aBlankIfZero);
}

QString IntToSignedZeroPaddedText(qint64 aValue, int aWidth)
{
    QString s = IntToZeroPaddedText(aValue, aWidth, false);
    // The first padded character becomes the sign, so the width includes it: 42 at width 4 gives
    // "+042", and 0 gives "+000".
    if (!s.isEmpty())
        s[0] = aValue < 0 ? QLatin1Char('-') : QLatin1Char('+');
    return s;
}

QChar BoolToDigitChar(bool aValue)
{
    return aValue ? QLatin1Char('1') : QLatin1Char('0');
}

QString BoolToTrueFalseText(bool aValue, bool aEmptyIfFalse)
{
    if (aValue)
        return QStringLiteral("true");
    return aEmptyIfFalse ? QString() : QStringLiteral("false");
}

// ---------------------------------------------------------------------------
// Text to number

int StrToIntOrZero(const QString& aText)
{
    return StrToIntOrZero(QStringView(aText));
}

int StrToIntOrZero(QStringView aText)
{
    // Trailing blanks removed, leading blanks allowed, then an optional sign
    // and nothing but digits, within the signed 32-bit range.
    qsizetype end = aText.size();
    while (end > 0 && aText[end - 1] == kBlank)
        --end;
    qsizetype i = 0;
    while (i < end && aText[i] == kBlank)
        ++i;
    bool negative = false;
    if (i < end && (aText[i] == u'+' || aText[i] == u'-')) {
        negative = aText[i] == u'-';
        ++i;
    }
    if (i >= end)
        return 0;
    qint64 value = 0;
    for (; i < end; ++i) {
        const char16_t c = aText[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        // The running value stops one past INT_MAX, so "-2147483648" still fits, while a long run
        // of digits ends the scan early instead of overflowing.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return 0;
    return int(value);
}

qint64 StrToInt64OrZero(const QString& aText)
{
    // Only trailing blanks are trimmed here; ParseDecimalInt skips the leading ones.
    const QString s = TrimRightBlanks(aText);
    if (s.isEmpty())
        return 0;
    long long v = 0;
    return ParseDecimalInt(s, v) ? static_cast<qint64>(v) : 0;
}

namespace {
double ParseFloatAnySeparator(const QString& aText);
} // namespace

double StrToFloatAnySeparator(QStringView aText)
{
    // A plain number is read in place; anything else goes the general way.
    double value = 0;
    if (ReadBlankedInteger(aText, value))
        return value;
    return ParseFloatAnySeparator(aText.toString());
}

double StrToFloatAnySeparator(const QString& aText)
{
    return StrToFloatAnySeparator(QStringView(aText));
}

namespace {

// The general form: "," or "." as separator, an exponent, blanks anywhere.
double ParseFloatAnySeparator(const QString& aText)
{
    if (aText.isEmpty())
        return 0.0;
    // Blanks are removed anywhere and only the first comma becomes a point: "1,5" and "- 1 . 5"
    // read as 1.5 and -1.5, while "1,234.5" ends up with two points and gives 0.
    QString s = RemoveBlanks(aText);
    if (s.isEmpty())
        return 0.0;
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0)
        s[comma] = QLatin1Char('.');
    // Shape check: sign, digits with at most one point (at least one digit),
    // optional exponent. No hexadecimal, no "inf"/"nan", no thousands marks.
    std::string t;
    t.reserve(static_cast<std::size_t>(s.size()));
    qsizetype i = 0;
    const qsizetype n = s.size();
    // Only a minus is copied, because std::from_chars rejects a leading plus.
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        if (s.at(i) == QLatin1Char('-'))
            t.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = s.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++mantissaDigits;
            t.push_back(static_cast<char>(c.unicode()));
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            t.push_back('.');
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (i < n) {
        if (s.at(i) != QLatin1Char('e') && s.at(i) != QLatin1Char('E'))
            return 0.0;
        t.push_back('e');
        ++i;
        // An exponent sign is copied as it is; from_chars accepts either sign there.
        if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
            t.push_back(static_cast<char>(s.at(i).unicode()));
            ++i;
        }
        int expDigits = 0;
        for (; i < n; ++i) {
            const QChar c = s.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return 0.0;
            ++expDigits;
            t.push_back(static_cast<char>(c.unicode()));
        }
        if (expDigits == 0)
            return 0.0;
    }
    double v = 0.0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    // Overflow such as "1e400" is reported as out of range and gives 0, like any other bad text.
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(v))
        return 0.0;
    return v;
}

} // namespace

bool StrToBooleanExt(const QString& aText)
{
    return StrToBooleanExt(QStringView(aText));
}

bool StrToBooleanExt(QStringView aText)
{
    // True only for these five words as SameTextAscii compares them; empty text and every other
    // word give false.
    static const char* const kTrue[] = {"1", "true", "yes", "ja", "wahr"};
    for (const char* t : kTrue)
        if (SameTextAscii(aText, QString::fromLatin1(t)))
            return true;
    return false;
}

bool ByteToBoolean(quint8 aValue)
{
    return aValue != 0;
}

// ---------------------------------------------------------------------------
// Text building

QString PrefixIfNotEmpty(const QString& aPrefix, const QString& aText)
{
    return aText.isEmpty() ? QString() : aPrefix + aText;
}

QString SuffixIfNotEmpty(const QString& aSuffix, const QString& aText)
{
    return aText.isEmpty() ? QString() : aText + aSuffix;
}

QString BracketIfNotEmpty(const QString& aText, const QString& aBefore, const QString& aAfter)
{
    if (aText.isEmpty())
        return QString();
    return aBefore + QLatin1Char('(') + aText + QLatin1Char(')') + aAfter;
}

QString AppendWithSeparator(const QString& aA, const QString& aSeparator, const QString& aB)
{
    // The separator goes in only between two non-empty parts. JoinArraySkipEmpty relies on this,
    // so {"a", "", "b"} joined with "," gives "a,b".
    if (!aA.isEmpty() && !aB.isEmpty())
        return aA + aSeparator + aB;
    return aA + aB;
}

QString JoinArraySkipEmpty(const QStringList& aStrings, const QString& aSeparator)
{
    QString r;
    for (const QString& s : aStrings)
        r = AppendWithSeparator(r, aSeparator, s);
    return r;
}

QString JoinStrings(const QStringList& aStrings, const QString& aSeparator)
{
    return aStrings.join(aSeparator);
}

QString JoinStringsComma(const QStringList& aStrings)
{
    return aStrings.join(QStringLiteral(", "));
}

QString Blanks(int aCount)
{
    return aCount > 0 ? QString(aCount, kBlank) : QString();
}

QString PadRightBlanks(const QString& aText, int aLength)
{
    if (aLength <= 0)
        return QString();
    // At most 250 blanks are added, and longer texts are cut to aLength, so "abcdef" at 4 gives
    // "abcd".
    return (aText + QString(250, kBlank)).left(aLength);
}

QString IntArrayToText(const QList<int>& aValues, const QString& aSeparator)
{
    QStringList parts;
    parts.reserve(aValues.size());
    for (int v : aValues)
        parts.append(QString::number(v));
    return parts.join(aSeparator);
}

QList<int> TextToIntArray(const QString& aText, const QString& aSeparator)
{
    // Tokens 1 .. separator count + 1, with GetStringToken's rules: a trailing
    // separator gives an empty (0) last token, as does a text with none left.
    QList<int> r;
    if (aSeparator.isEmpty()) {
        r.append(StrToIntOrZero(aText));
        return r;
    }
    QString rest = aText;
    // There is one token more than there are separators: "1;2;" gives 1, 2, 0 and ";;" gives 0, 0,
    // 0. A token that is not a plain integer also gives 0.
    const int count = CountOccurrences(aText, aSeparator) + 1;
    for (int k = 0; k < count; ++k) {
        if (rest.isEmpty()) {
            r.append(0);
            continue;
        }
        const qsizetype p = rest.indexOf(aSeparator);
        if (p < 0) {
            r.append(StrToIntOrZero(rest));
            rest.clear();
        } else {
            r.append(StrToIntOrZero(rest.left(p)));
            rest.remove(0, p + aSeparator.size());
        }
    }
    return r;
}

void AddIntegerToArray(QList<int>& aArray, int aValue)
{
    aArray.append(aValue);
}

void FillIntegerArray(QList<int>& aArray, int aValue)
{
    aArray.fill(aValue);
}

QString NewGuidBracedString()
{
    // QUuid's braced text form, upper-cased.
    return CreateGuid().toString(QUuid::WithBraces).toUpper();
}

QString NewGuidString()
{
    // Written digit by digit: the page-layout engine makes one for every item
    // and position it creates, and the text conversions of QUuid cost more
    // than making the GUID.
    static constexpr char cHex[] = "0123456789ABCDEF";
    const QUuid lGuid = CreateGuid();
    // data1, data2 and data3 are split high byte first, so the 32 upper-case digits come in the
    // same order as in QUuid's text form, only without braces and dashes.
    const uchar lBytes[16] = {uchar(lGuid.data1 >> 24), uchar(lGuid.data1 >> 16),
                              uchar(lGuid.data1 >> 8),  uchar(lGuid.data1),
                              uchar(lGuid.data2 >> 8),  uchar(lGuid.data2),
                              uchar(lGuid.data3 >> 8),  uchar(lGuid.data3),
                              lGuid.data4[0], lGuid.data4[1], lGuid.data4[2], lGuid.data4[3],
                              lGuid.data4[4], lGuid.data4[5], lGuid.data4[6], lGuid.data4[7]};
    QString lText(32, Qt::Uninitialized);
    QChar* lOut = lText.data();
    for (const uchar b : lBytes) {
        *lOut++ = QLatin1Char(cHex[b >> 4]);
        *lOut++ = QLatin1Char(cHex[b & 0x0F]);
    }
    return lText;
}

// ---------------------------------------------------------------------------
// Text cleaning and tests

QString TrimBlanks(const QString& aText)
{
    // Only the blank character counts; tabs and line breaks stay.
    return TrimChar(aText, kBlank);
}

QString TrimLeftBlanks(const QString& aText)
{
    return TrimLeftBy(aText, kBlank);
}

QString TrimRightBlanks(const QString& aText)
{
    return TrimRightBy(aText, kBlank);
}

QString TrimChar(const QString& aText, QChar aChar)
{
    return TrimRightBy(TrimLeftBy(aText, aChar), aChar);
}

QString TrimLeftChar(const QString& aText, QChar aChar)
{
    return TrimLeftBy(aText, aChar);
}

QString TrimRightChar(const QString& aText, QChar aChar)
{
    return TrimRightBy(aText, aChar);
}

QString TrimTrailingLineBreaks(const QString& aText)
{
    qsizetype n = aText.size();
    // Any run of CR and LF at the end is removed, in any mix.
    while (n > 0 && (aText.at(n - 1) == QLatin1Char('\r') || aText.at(n - 1) == QLatin1Char('\n')))
        --n;
    return aText.left(n);
}

QString RemoveBlanks(const QString& aText)
{
    return RemoveChar(aText, kBlank);
}

QString RemoveChar(const QString& aText, QChar aChar)
{
    QString r = aText;
    r.remove(aChar);
    return r;
}

QString RemoveNonAlphaNumeric(const QString& aText)
{
    QString r;
    r.reserve(aText.size());
    for (QChar c : aText)
        if (IsAsciiLetterOrDigit(c))
            r.append(c);
    return r;
}

QString KeepDigits(const QString& aText)
{
    QString r;
    r.reserve(aText.size());
    for (QChar c : aText)
        if (IsDigitChar(c))
            r.append(c);
    return r;
}

bool IsDigitChar(QChar aChar)
{
    return aChar >= QLatin1Char('0') && aChar <= QLatin1Char('9');
}

bool IsDigitsOnly(const QString& aText)
{
    // Empty text does not count as digits-only.
    if (aText.isEmpty())
        return false;
    for (QChar c : aText)
        if (!IsDigitChar(c))
            return false;
    return true;
}

bool IsEmptyStr(const QString& aText, bool aTrim)
{
    if (aText.isEmpty())
        return true;
    if (!aTrim)
        return false;
    // With aTrim, every character up to code 32 (control characters and the blank) counts as
    // empty.
    for (QChar c : aText)
        if (c.unicode() > 32)
            return false;
    return true;
}

bool IsNotEmptyStr(const QString& aText, bool aTrim)
{
    return !IsEmptyStr(aText, aTrim);
}

bool AllEmpty(const QStringList& aStrings, bool aTrim)
{
    // An empty list counts as all empty; for the same list AnyEmpty gives false and AllNotEmpty
    // gives true.
    for (const QString& s : aStrings)
        if (!IsEmptyStr(s, aTrim))
            return false;
    return true;
}

bool AnyEmpty(const QStringList& aStrings, bool aTrim)
{
    for (const QString& s : aStrings)
        if (IsEmptyStr(s, aTrim))
            return true;
    return false;
}

bool AllNotEmpty(const QStringList& aStrings, bool aTrim)
{
    return !AnyEmpty(aStrings, aTrim);
}

bool EmptyOrSameText(const QString& aA, const QString& aB)
{
    // An empty aA matches any aB.
    return aA.isEmpty() || SameTextAscii(aA, aB);
}

bool EmptyOrContainsText(const QString& aText, const QString& aSearch)
{
    return aSearch.isEmpty() || ContainsTextUnicode(aText, aSearch);
}

bool ContainsAllWords(const QString& aText, const QString& aSearch)
{
    if (aSearch.isEmpty())
        return true;
    // Words are split at blanks with empty parts dropped; each word must occur somewhere in aText,
    // in any order.
    const QStringList words = aSearch.split(kBlank, Qt::SkipEmptyParts);
    for (const QString& w : words)
        if (!ContainsTextUnicode(aText, w))
            return false;
    return true;
}

bool AnyContainsAllWords(const QStringList& aTexts, const QString& aSearch)
{
    for (const QString& t : aTexts)
        if (ContainsAllWords(t, aSearch))
            return true;
    return false;
}

bool EndsWithAnyText(const QString& aText, const QStringList& aEndings)
{
    for (const QString& e : aEndings)
        if (EndsWithTextUnicode(aText, e))
            return true;
    return false;
}

TkvCharSet MakeCharSet(const QString& aChars)
{
    TkvCharSet set;
    // Characters above 255 cannot be in the set and are left out; HasCharOutsideSet counts them as
    // outside.
    for (QChar c : aChars)
        if (c.unicode() < 256)
            set.set(c.unicode());
    return set;
}

bool HasCharOutsideSet(const QString& aText, const TkvCharSet& aSet)
{
    for (QChar c : aText)
        if (c.unicode() > 255 || !aSet.test(c.unicode()))
            return true;
    return false;
}

int CompareTextNormalized(const QString& aA, const QString& aB, bool aPrefix)
{
    const QString a = ReplaceSpecialLetters(aA);
    QString b = ReplaceSpecialLetters(aB);
    // After the letters are replaced, aPrefix cuts aB to aA's length so that a leading match
    // compares equal: "Mue" against "Müller" compares "Mue" with "Mue".
    if (aPrefix && b.size() > a.size())
        b.truncate(a.size());
    return CompareTextUnicode(a, b);
}

QString TextBeforeLastBlank(const QString& aText)
{
    const qsizetype p = aText.lastIndexOf(kBlank);
    if (p < 0)
        return aText;
    // Cuts at the last blank and drops the blanks before it, so "ab cd  ef" gives "ab cd"; without
    // a blank the whole text comes back.
    return TrimRightBlanks(aText.left(p + 1));
}

void SwapStrings(QString& aA, QString& aB)
{
    aA.swap(aB);
}

// ---------------------------------------------------------------------------
// Tokens and splitting

QString GetStringToken(const QString& aText, const QString& aSeparator, int aN)
{
    // Tokens count from 1. A position past the end and the missing token after a trailing
    // separator both give an empty string, as token 2 of "a," does; an empty token such as token 2
    // of "a,,b" also gives one.
    if (aN < 1)
        return QString();
    if (aSeparator.isEmpty())
        return aN == 1 ? aText : QString();
    qsizetype pos = 0;
    const qsizetype n = aText.size();
    int k = 0;
    while (pos < n) {
        ++k;
        const qsizetype p = aText.indexOf(aSeparator, pos);
        const qsizetype end = p < 0 ? n : p;
        if (k == aN)
            return aText.mid(pos, end - pos);
        if (p < 0)
            break;
        pos = p + aSeparator.size();
    }
    return QString();
}

int CountOccurrences(const QString& aText, const QString& aSeparator)
{
    if (aSeparator.isEmpty())
        return 0;
    int count = 0;
    qsizetype pos = 0;
    while ((pos = aText.indexOf(aSeparator, pos)) >= 0) {
        ++count;
        // Matches do not overlap: "aaa" holds "aa" once.
        pos += aSeparator.size();
    }
    return count;
}

void SplitAtText(QString& aTarget, QString& aSource, const QString& aSeparator, bool aInclude)
{
    if (aSeparator.isEmpty())
        return;
    const qsizetype p = aSource.indexOf(aSeparator);
    if (p < 0)
        return;
    const qsizetype len = p + aSeparator.size();
    // The text before the separator (with the separator when aInclude is set) is appended to
    // aTarget and removed from aSource together with the separator; without a separator both stay
    // unchanged.
    aTarget += aInclude ? aSource.left(len) : aSource.left(p);
    aSource.remove(0, len);
}

QString HardWrapText(const QString& aText, int aLength)
{
    static const QString kCrLf = QStringLiteral("\r\n");
    TStringList lines;
    lines.SetText(aText);
    QString r;
    // Empty lines are dropped. Every other line becomes pieces of aLength characters, each ending
    // in CR LF, or stays whole when aLength is not positive.
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        if (aLength <= 0) {
            r += line + kCrLf;
            continue;
        }
        for (qsizetype i = 0; i < line.size(); i += aLength)
            r += line.mid(i, aLength) + kCrLf;
    }
    return r;
}

QStringList BreakLine(const QString& aLine, int aMaxLength, QChar aBreakChar, bool aTrim)
{
    if (aMaxLength <= 0)
        return QStringList{aLine};
    const bool hasBreakChar = aBreakChar != QChar(0);
    QStringList pieces;
    QString rest = aLine;
    do {
        qsizetype len;
        // Cutting prefers the point after the last break character within the first aMaxLength
        // characters: "abc def ghi" at 6 with a blank and aTrim gives "abc", "def" and "ghi".
        if (rest.size() <= aMaxLength) {
            len = rest.size();
        } else if (hasBreakChar) {
            const qsizetype p = rest.left(aMaxLength).lastIndexOf(aBreakChar);
            if (p < 0)
                len = aMaxLength;
            else
                len = aTrim ? p + 1 : p;
            // A break character at the very start without trimming would give
            // an empty piece and no progress: cut at the maximum instead.
            if (len <= 0)
                len = aMaxLength;
        } else {
            len = aMaxLength;
        }
        QString piece = rest.left(len);
        rest.remove(0, len);
        // Trimming removes one break character at each end of the piece, such as the one the cut
        // kept at its end.
        if (aTrim && hasBreakChar) {
            if (piece.startsWith(aBreakChar))
                piece.remove(0, 1);
            if (piece.endsWith(aBreakChar))
                piece.chop(1);
        }
        pieces.append(piece);
    } while (!IsEmptyStr(rest, false));
    return pieces;
}

void DoLineBreakInStrings(QStringList& aLines, int aMaxLength, QChar aBreakChar, bool aTrim,
                          bool aSorted)
{
    if (aSorted)
        RaiseKvException(QStringLiteral("DoLineBreakInStrings"),
                         QStringLiteral("Funktion nicht für Sortierte Listen geeignet"));
    if (aLines.isEmpty() || aMaxLength <= 0)
        return;
    QStringList result;
    for (const QString& line : aLines)
        result.append(BreakLine(line, aMaxLength, aBreakChar, aTrim));
    aLines = result;
}

void DoLineBreakInStrings(TStringList& aLines, int aMaxLength, QChar aBreakChar, bool aTrim)
{
    if (aLines.Sorted())
        RaiseKvException(QStringLiteral("DoLineBreakInStrings"),
                         QStringLiteral("Funktion nicht für Sortierte Listen geeignet"));
    if (aLines.IsEmpty() || aMaxLength <= 0)
        return;
    QStringList lines = aLines.ToQStringList();
    DoLineBreakInStrings(lines, aMaxLength, aBreakChar, aTrim, false);
    StringListUpdateGuard guard(aLines);
    aLines.Clear();
    aLines.AddStrings(lines);
}

// ---------------------------------------------------------------------------
// Character encodings

QString CommaToPoint(const QString& aText)
{
    QString r = aText;
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

QString PointToComma(const QString& aText)
{
    QString r = aText;
    r.replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
}

int LastDecimalSeparatorPos(const QString& aText)
{
    const qsizetype c = aText.indexOf(QLatin1Char(','));
    const qsizetype p = aText.indexOf(QLatin1Char('.'));
    // Returns the 1-based position of whichever of the first comma and the first point lies
    // further right, or 0 when neither occurs: "1.234,5" gives 6.
    return static_cast<int>(std::max(c, p) + 1);
}

QString ReplaceSpecialLetters(const QString& aText)
{
    static const struct {
        char16_t from;
        const char* to;
    } kTable[] = {
        {u'ä', "ae"}, {u'Ä', "Ae"}, {u'ü', "ue"}, {u'Ü', "Ue"}, {u'ö', "oe"}, {u'Ö', "Oe"},
        {u'ß', "ss"}, {u'á', "a"},  {u'é', "e"},  {u'í', "i"},  {u'à', "a"},  {u'è', "e"},
        {u'ì', "i"},  {u'ú', "u"},  {u'û', "u"},  {u'õ', "o"},  {u'ó', "o"},
    };
    QString r = aText;
    // Umlauts and ß become two letters and the listed accented vowels become their bare letter;
    // other characters stay.
    for (const auto& row : kTable)
        r.replace(QChar(row.from), QLatin1String(row.to));
    return r;
}

QString ReplaceSpecialCharsByPlus(const QString& aText)
{
    QString r = aText;
    // Each character other than an ASCII letter, a digit, '.' or '=' becomes '+', so a surrogate
    // pair becomes two of them.
    for (QChar& c : r)
        if (!(IsAsciiLetterOrDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('=')))
            c = QLatin1Char('+');
    return r;
}

QString UrlEncode(const QString& aText)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString r;
    r.reserve(aText.size() * 3);
    auto addByte = [&r](unsigned b) {
        r.append(QLatin1Char('%'));
        r.append(QLatin1Char(kHex[(b >> 4) & 0xF]));
        r.append(QLatin1Char(kHex[b & 0xF]));
    };
    const qsizetype n = aText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = aText.at(i);
        if (IsAsciiLetterOrDigit(c) || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.') || c == QLatin1Char('~')) {
            r.append(c);
        } else if (c.unicode() <= 0xFF) {
            addByte(c.unicode());
        } else {
            // A surrogate pair is one character: encode the pair together.
            qsizetype len = 1;
            if (c.isHighSurrogate() && i + 1 < n && aText.at(i + 1).isLowSurrogate())
                len = 2;
            const QByteArray utf8 = aText.mid(i, len).toUtf8();
            for (char b : utf8)
                addByte(static_cast<unsigned char>(b));
            i += len - 1;
        }
    }
    return r;
}

QByteArray kvStringToRawByte(const QString& aText)
{
    // Fails unless every character had a CP1252 form and converting back gives the same text, so
    // no character is silently replaced.
    bool all = true;
    const QByteArray bytes = StringToCp1252(aText, &all);
    const QString back = Cp1252ToString(bytes);
    if (!all || back != aText)
        throw Exception(QStringLiteral("kvStringToRawByte -> Konvertierungsfehler:") + aText
                        + QStringLiteral("  -  ") + back);
    return bytes;
}
