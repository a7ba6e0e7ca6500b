/*
 * Helpers that read fields from fixed-column RM2 lines and write values into them, plus checks
 * that find blank, keyless or control-character lines. Each reader takes the view of one field and
 * turns it into an integer, decimal, flag, date, diameter, material set, colour or price. The
 * char16_t writers fill a field's places in a buffer the caller has already blanked. When a value
 * does not fit, they throw ERm2FieldTooWide, which names the record, the field, the value and the
 * columns. The check functions return an empty string when they find nothing wrong, and otherwise
 * a German message.
 */
#include "catalogue_types/rm2/rm2_line_layout.h"

#include <cstring>

#include "base/colors.h"

#include <algorithm>
#include <cmath>

namespace {

const QChar kBlank = QLatin1Char(' ');

// Column 7 with width 4 gives "Spalten 7-10" (7 + 4 - 1); width 1 or less names the single column.
QString ColumnsText(int aColumn, int aWidth)
{
    return aWidth <= 1 ? QStringLiteral("Spalte %1").arg(aColumn)
                       : QStringLiteral("Spalten %1-%2").arg(aColumn).arg(aColumn + aWidth - 1);
}

// The integer nearest to value x scale, halves to the even neighbour; false
// when the product is no finite number of a sane size.
bool ScaledInteger(double aValue, int aScale, qint64& aResult)
{
    // Under the default rounding mode, 1.25 at scale 100 gives 125, and 0.125 gives 12.5, which
    // rounds to 12. The 1e17 bound keeps the cast below within qint64.
    const double scaled = std::nearbyint(aValue * double(aScale));
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e17)
        return false;
    aResult = static_cast<qint64>(scaled);
    return true;
}

[[noreturn]] void TooWide(const char* aRecord, const char* aField, const QString& aValue,
                          int aColumn, int aWidth)
{
    throw ERm2FieldTooWide(QString::fromLatin1(aRecord), QString::fromLatin1(aField), aValue,
                           aColumn, aWidth);
}

} // namespace

ERm2FieldTooWide::ERm2FieldTooWide(const QString& aRecord, const QString& aField,
                                   const QString& aValue, int aColumn, int aWidth)
    : EkvException(QStringLiteral("%1.%2: Wert %3 passt nicht in %4 (%5 Stellen)")
                       .arg(aRecord, aField, aValue, ColumnsText(aColumn, aWidth))
                       .arg(aWidth)),
      FRecord(aRecord), FField(aField), FValue(aValue)
{
}

QString Rm2LineContext::AsText() const
{
    return QStringLiteral("%1, Zeile %2").arg(Member).arg(LineNumber);
}

QString Rm2LineIssue::Message() const
{
    return Context.AsText() + QStringLiteral(": ") + Reason;
}

namespace rm2 {

QString FieldText(const QString& aLine, int aColumn, int aWidth)
{
    return FieldView(aLine, aColumn, aWidth).toString();
}

void PutField(QString& aLine, int aColumn, const QString& aText)
{
    // Columns are 1-based. For a 3-character line, column 6 and text "AB", two blanks bring the
    // line to 5 characters, the resize makes it 7, and the text takes places 6-7.
    const qsizetype start = aColumn - 1;
    if (aLine.size() < start)
        aLine.append(QString(start - aLine.size(), kBlank));
    if (aLine.size() < start + aText.size())
        aLine.resize(start + aText.size(), kBlank);
    aLine.replace(start, aText.size(), aText);
}

int ReadInteger(QStringView aText)
{
    return StrToIntOrZero(aText);
}

double ReadDecimal(QStringView aText, int aScale)
{
    // The scale divides the parsed number: "125" at scale 100 reads as 1.25.
    return StrToFloatAnySeparator(aText) / double(aScale);
}

double ReadIntDecimal(QStringView aText, int aScale)
{
    return double(StrToIntOrZero(aText)) / double(aScale);
}

bool ReadFlag(QStringView aText)
{
    // Only a value above 0 counts as set.
    return StrToIntOrZero(aText) > 0;
}

TDateTime ReadDate(QStringView aText)
{
    return CompactTextToDateTime(aText.toString());
}

Tvyn6Durchmesser ReadDiameter(QStringView aText)
{
    // A diameter that CreateFromRm2Str rejects with an Exception becomes a default
    // Tvyn6Durchmesser, so the rest of the line is still read.
    try {
        return Tvyn6Durchmesser::CreateFromRm2Str(aText);
    } catch (const Exception&) {
        return Tvyn6Durchmesser();
    }
}

Tvyn6MaterialSet ReadMaterialFlags(QStringView aText)
{
    // The four one-character flags sit at positions 1-4 of the field and go to
    // vyn6MaterialSetFromFlags in that order.
    auto flag = [&](int i) { return StrToBooleanExt(FieldView(aText, i + 1, 1)); };
    return vyn6MaterialSetFromFlags(flag(0), flag(1), flag(2), flag(3));
}

int ReadRgb(QStringView aText)
{
    // The three 3-digit parts sit at positions 1, 4 and 7 (i * 3 + 1); PutRgb writes red, green
    // and blue at the same offsets.
    auto part = [&](int i) { return StrToIntOrZero(FieldView(aText, i * 3 + 1, 3)); };
    return int(PackRGB(part(0), part(1), part(2)));
}

double ReadPrice(QStringView aText, Tvyn6PricefieldDecimals aDecimals)
{
    return StrToFloatAnySeparator(aText) / double(vyn6PricefieldDecimalsDezimalmultiplikator(aDecimals));
}

QString BlankControlCharacters(const QString& aText)
{
    // Each control character becomes one blank, so the length and every later column stay
    // unchanged.
    QString text = aText;
    for (QChar& c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = kBlank;
    return text;
}

namespace {

// The last aWidth digits of aValue, with leading zeros (IntToZeroPaddedText
// of a value >= 0).
void PutDigits(char16_t* aOut, quint64 aValue, int aWidth)
{
    // Higher digits are dropped without notice: 123 in width 2 becomes "23".
    for (int i = aWidth - 1; i >= 0; --i) {
        aOut[i] = char16_t(u'0' + aValue % 10);
        aValue /= 10;
    }
}

quint64 Magnitude(qint64 aValue)
{
    // Negating in unsigned arithmetic also handles the most negative qint64, which a signed
    // negation would overflow.
    return aValue < 0 ? 0 - static_cast<quint64>(aValue) : static_cast<quint64>(aValue);
}

// The digits of aMagnitude in aPlaces places with leading zeros; false when
// it has more digits than that.
bool PutDigitsThatFit(char16_t* aOut, quint64 aMagnitude, int aPlaces)
{
    if (aPlaces < 1)
        return false;
    for (int i = aPlaces - 1; i >= 0; --i) {
        aOut[i] = char16_t(u'0' + aMagnitude % 10);
        aMagnitude /= 10;
    }
    // 123 in 2 places writes "23" and leaves 1 over, so the result is false.
    return aMagnitude == 0;
}

// IntToZeroPaddedText of a value, "-" in the first place of a negative one;
// false when the value (with its sign) has more characters than the width.
bool PutZeroPadded(char16_t* aOut, qint64 aValue, int aWidth)
{
    if (aValue >= 0)
        return PutDigitsThatFit(aOut, Magnitude(aValue), aWidth);
    // For -5 in width 3, "05" fills places 2-3 and "-" goes first, giving "-05"; -100 does not fit
    // in width 3.
    if (!PutDigitsThatFit(aOut + 1, Magnitude(aValue), aWidth - 1))
        return false;
    aOut[0] = u'-';
    return true;
}

} // namespace

void PutText(char16_t* aOut, QStringView aValue, int aWidth)
{
    // A longer value is cut at the width; a shorter one leaves the rest of the field as the caller
    // filled it.
    const qsizetype n = std::min<qsizetype>(aValue.size(), aWidth);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = aValue[i].unicode();
        aOut[i] = (c < 32 || c == 127) ? u' ' : c;
    }
}

void PutInteger(char16_t* aOut, qint64 aValue, int aWidth, const char* aRecord, const char* aField,
                int aColumn)
{
    if (!PutZeroPadded(aOut, aValue, aWidth))
        TooWide(aRecord, aField, QString::number(aValue), aColumn, aWidth);
}

void PutDecimal(char16_t* aOut, double aValue, int aScale, int aWidth, const char* aRecord,
                const char* aField, int aColumn)
{
    qint64 n = 0;
    if (!ScaledInteger(aValue, aScale, n) || !PutZeroPadded(aOut, n, aWidth))
        TooWide(aRecord, aField, FloatToDataText(false, aValue), aColumn, aWidth);
}

void PutSignedDecimal(char16_t* aOut, double aValue, int aScale, int aWidth, const char* aRecord,
                      const char* aField, int aColumn)
{
    qint64 n = 0;
    // The sign always takes the first place.
    if (!ScaledInteger(aValue, aScale, n) || !PutDigitsThatFit(aOut + 1, Magnitude(n), aWidth - 1))
        TooWide(aRecord, aField, FloatToDataText(false, aValue), aColumn, aWidth);
    aOut[0] = n < 0 ? u'-' : u'+';
}

void PutDiameter(char16_t* aOut, const Tvyn6Durchmesser& aValue, int aWidth)
{
    // Dm1 gives two digits, Dm2 two digits or two blanks when it is below 1, then "E" or a blank.
    // So 70/65 elliptic gives "7065E", and 65 alone gives "65   ". A width below 5 drops the tail,
    // so width 4 loses the E place.
    char16_t form[5];
    PutDigits(form, quint64(aValue.Dm1()), 2);
    if (aValue.Dm2() < 1)
        form[2] = form[3] = u' ';
    else
        PutDigits(form + 2, quint64(aValue.Dm2()), 2);
    form[4] = aValue.Elliptisch() ? u'E' : u' ';
    std::copy(form, form + std::min(aWidth, 5), aOut);
}

void PutMaterialFlags(char16_t* aOut, const Tvyn6MaterialSet& aValue)
{
    const Tvyn6Material order[] = {emSilikat, emKunststoff, emPolycarbonat, emTrivex};
    for (int i = 0; i < 4; ++i)
        aOut[i] = aValue.Contains(order[i]) ? u'1' : u'0';
}

void PutRgb(char16_t* aOut, int aValue)
{
    const quint32 c = quint32(aValue);
    PutDigits(aOut, GetRed(c), 3);
    PutDigits(aOut + 3, GetGreen(c), 3);
    PutDigits(aOut + 6, GetBlue(c), 3);
}

void PutPrice(char16_t* aOut, double aValue, bool aInUse, Tvyn6PricefieldDecimals aDecimals,
              const char* aRecord, const char* aField, int aColumn)
{
    // The 7 places stay as the caller left them.
    if (!aInUse)
        return; // blanks
    PutDecimal(aOut, aValue, vyn6PricefieldDecimalsDezimalmultiplikator(aDecimals), 7, aRecord,
               aField, aColumn);
}

namespace {

template <class TView>
QString LineProblemOf(TView aLine, int aKeyEnd)
{
    const auto blank = [](TView aText) {
        return std::all_of(aText.begin(), aText.end(), [](auto c) { return c == QLatin1Char(' '); });
    };
    // A key in the first column: the usual line, told at once.
    if (!aLine.isEmpty() && aLine.front() != QLatin1Char(' ') && aKeyEnd >= 1)
        return QString();
    if (blank(aLine))
        return QStringLiteral("leere Zeile");
    // This runs only for lines that are not wholly blank: a key area of blank columns 1..aKeyEnd
    // is reported.
    if (blank(FieldView(aLine, 1, aKeyEnd)))
        return QStringLiteral("kein Schlüssel in den Spalten 1-%1").arg(aKeyEnd);
    return QString();
}

} // namespace

QString LineProblem(const QString& aLine, int aKeyEnd)
{
    return LineProblemOf(QStringView(aLine), aKeyEnd);
}

QString LineProblem(QLatin1StringView aLine, int aKeyEnd)
{
    return LineProblemOf(aLine, aKeyEnd);
}

namespace {

// Every line is checked: a word of characters at a time first (a lane of 8
// or 16 bits below 32 or equal to 127 sets its top bit in the test word;
// lanes with their top bit set never do), the character itself only when
// there may be one.
template <class Ch>
QString ControlCharacterOf(const Ch* aChars, qsizetype aSize)
{
    // kOnes holds a 1 at the bottom of each lane. Subtracting limit times kOnes borrows into a
    // lane's top bit when that lane is below the limit. For example, the 8-bit lane 0x0A gives
    // 0x0A - 0x20 = 0xEA, while 0x41 gives 0x21. XOR with 127 turns 127 into 0, so "below 1" finds
    // it. A borrow can also mark a higher lane falsely, but only after a real hit, and the
    // character loop then decides.
    constexpr quint64 kOnes = sizeof(Ch) == 1 ? 0x0101010101010101ULL : 0x0001000100010001ULL;
    constexpr quint64 kTop = kOnes << (8 * sizeof(Ch) - 1);
    constexpr qsizetype kLanes = qsizetype(sizeof(quint64) / sizeof(Ch));
    const auto below = [](quint64 aWord, quint64 aLimit) { return ((aWord - kOnes * aLimit) & ~aWord & kTop) != 0; };
    qsizetype i = 0;
    for (; i + kLanes <= aSize; i += kLanes) {
        quint64 word;
        // memcpy reads the word without needing the characters to be aligned.
        std::memcpy(&word, aChars + i, sizeof word);
        if (below(word, 32) || below(word ^ (kOnes * 127), 1))
            break;
    }
    // After a hit this rescans from the start of that word; it also covers the last characters
    // that do not fill a word.
    for (; i < aSize; ++i)
        if (aChars[i] < 32 || aChars[i] == 127)
            return QStringLiteral("Steuerzeichen %1 in der Zeile").arg(int(aChars[i]));
    return QString();
}

} // namespace

QString LineControlCharacter(QLatin1StringView aLine)
{
    // The bytes are read as unsigned, so Latin-1 characters above 127 are not taken as negative
    // values below 32.
    return ControlCharacterOf(reinterpret_cast<const unsigned char*>(aLine.data()), aLine.size());
}

QString LineControlCharacter(const QString& aLine)
{
    return ControlCharacterOf(reinterpret_cast<const char16_t*>(aLine.constData()), aLine.size());
}

} // namespace rm2
