#include "catalogue_types/rm2/rm2_line_layout.h"

#include "base/colors.h"

#include <cmath>

namespace {

const QChar kBlank = QLatin1Char(' ');

QString ColumnsText(int aColumn, int aWidth)
{
    return aWidth <= 1 ? QStringLiteral("Spalte %1").arg(aColumn)
                       : QStringLiteral("Spalten %1-%2").arg(aColumn).arg(aColumn + aWidth - 1);
}

// Number of characters the decimal form of the value needs (sign included).
int DecimalLength(qint64 aValue)
{
    const quint64 absValue = aValue < 0 ? 0 - static_cast<quint64>(aValue)
                                        : static_cast<quint64>(aValue);
    return int(QString::number(absValue).size()) + (aValue < 0 ? 1 : 0);
}

// The integer nearest to value x scale, halves to the even neighbour; false
// when the product is no finite number of a sane size.
bool ScaledInteger(double aValue, int aScale, qint64& aResult)
{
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

QString TRm2LineContext::AsText() const
{
    return QStringLiteral("%1, Zeile %2").arg(Member).arg(LineNumber);
}

QString TRm2LineIssue::Message() const
{
    return Context.AsText() + QStringLiteral(": ") + Reason;
}

namespace rm2 {

QString FieldText(const QString& aLine, int aColumn, int aWidth)
{
    if (aColumn < 1 || aWidth <= 0 || aColumn > aLine.size())
        return QString();
    return aLine.mid(aColumn - 1, aWidth);
}

void PutField(QString& aLine, int aColumn, const QString& aText)
{
    const qsizetype start = aColumn - 1;
    if (aLine.size() < start)
        aLine.append(QString(start - aLine.size(), kBlank));
    if (aLine.size() < start + aText.size())
        aLine.resize(start + aText.size(), kBlank);
    aLine.replace(start, aText.size(), aText);
}

QString ReadText(const QString& aText, TRm2FieldKind aKind)
{
    switch (aKind) {
    case TRm2FieldKind::TextRaw: return aText;
    case TRm2FieldKind::TextTrimmed: return TrimBlanks(aText);
    default: return TrimRightBlanks(aText);
    }
}

int ReadInteger(const QString& aText)
{
    return StrToIntOrZero(aText);
}

double ReadDecimal(const QString& aText, int aScale)
{
    return StrToFloatAnySeparator(aText) / double(aScale);
}

double ReadIntDecimal(const QString& aText, int aScale)
{
    return double(StrToIntOrZero(aText)) / double(aScale);
}

bool ReadFlag(const QString& aText)
{
    return StrToIntOrZero(aText) > 0;
}

TDateTime ReadDate(const QString& aText)
{
    return CompactTextToDateTime(aText);
}

Tvyn6Durchmesser ReadDiameter(const QString& aText)
{
    try {
        return Tvyn6Durchmesser::CreateFromRm2Str(aText);
    } catch (const Exception&) {
        return Tvyn6Durchmesser();
    }
}

Tvyn6MaterialSet ReadMaterialFlags(const QString& aText)
{
    auto flag = [&](int i) { return StrToBooleanExt(FieldText(aText, i + 1, 1)); };
    return vyn6MaterialSetFromFlags(flag(0), flag(1), flag(2), flag(3));
}

int ReadRgb(const QString& aText)
{
    auto part = [&](int i) { return StrToIntOrZero(FieldText(aText, i * 3 + 1, 3)); };
    return int(PackRGB(part(0), part(1), part(2)));
}

double ReadPrice(const QString& aText, Tvyn6PricefieldDecimals aDecimals)
{
    return StrToFloatAnySeparator(aText) / double(vyn6PricefieldDecimalsDezimalmultiplikator(aDecimals));
}

QString BlankControlCharacters(const QString& aText)
{
    QString text = aText;
    for (QChar& c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = kBlank;
    return text;
}

QString WriteText(const QString& aValue, int aWidth)
{
    return PadRightBlanks(BlankControlCharacters(aValue.left(aWidth)), aWidth);
}

QString WriteInteger(qint64 aValue, int aWidth, const char* aRecord, const char* aField,
                     int aColumn)
{
    if (DecimalLength(aValue) > aWidth)
        TooWide(aRecord, aField, QString::number(aValue), aColumn, aWidth);
    return IntToZeroPaddedText(aValue, aWidth);
}

QString WriteDecimal(double aValue, int aScale, int aWidth, const char* aRecord,
                     const char* aField, int aColumn)
{
    qint64 n = 0;
    if (!ScaledInteger(aValue, aScale, n) || DecimalLength(n) > aWidth)
        TooWide(aRecord, aField, FloatToDataText(false, aValue), aColumn, aWidth);
    return IntToZeroPaddedText(n, aWidth);
}

QString WriteSignedDecimal(double aValue, int aScale, int aWidth, const char* aRecord,
                           const char* aField, int aColumn)
{
    qint64 n = 0;
    // The sign always takes the first place.
    if (!ScaledInteger(aValue, aScale, n) || DecimalLength(n < 0 ? -n : n) > aWidth - 1)
        TooWide(aRecord, aField, FloatToDataText(false, aValue), aColumn, aWidth);
    return IntToSignedZeroPaddedText(n, aWidth);
}

QString WriteFlag(bool aValue)
{
    return QString(BoolToDigitChar(aValue));
}

QString WriteDate(TDateTime aValue)
{
    return WriteText(DateToYyyymmdd(true, aValue), 8);
}

QString WriteDiameter(const Tvyn6Durchmesser& aValue, int aWidth)
{
    return aValue.AsRm2String().left(aWidth);
}

QString WriteMaterialFlags(const Tvyn6MaterialSet& aValue)
{
    return WriteFlag(aValue.Contains(emSilikat)) + WriteFlag(aValue.Contains(emKunststoff))
           + WriteFlag(aValue.Contains(emPolycarbonat)) + WriteFlag(aValue.Contains(emTrivex));
}

QString WriteRgb(int aValue)
{
    const quint32 c = quint32(aValue);
    return IntToZeroPaddedText(GetRed(c), 3) + IntToZeroPaddedText(GetGreen(c), 3)
           + IntToZeroPaddedText(GetBlue(c), 3);
}

QString WritePrice(double aValue, bool aInUse, Tvyn6PricefieldDecimals aDecimals,
                   const char* aRecord, const char* aField, int aColumn)
{
    if (!aInUse)
        return QString(7, kBlank);
    return WriteDecimal(aValue, vyn6PricefieldDecimalsDezimalmultiplikator(aDecimals), 7,
                        aRecord, aField, aColumn);
}

QString LineProblem(const QString& aLine, int aKeyEnd)
{
    if (TrimBlanks(aLine).isEmpty())
        return QStringLiteral("leere Zeile");
    if (TrimBlanks(FieldText(aLine, 1, aKeyEnd)).isEmpty())
        return QStringLiteral("kein Schlüssel in den Spalten 1-%1").arg(aKeyEnd);
    return QString();
}

QString LineControlCharacter(const QString& aLine)
{
    for (QChar c : aLine)
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("Steuerzeichen %1 in der Zeile").arg(int(c.unicode()));
    return QString();
}

} // namespace rm2
