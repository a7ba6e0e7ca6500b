/*
 * Turns doubles into the texts a window shows and reads typed numbers back, with one shared
 * NumberFormat as the display default. Format and FormatGeneral let the conversion helpers write
 * the number with a point, then swap in the format's separator. Parse reads either separator
 * through the same helpers. Display hands out a copy of a function-local static, so a later
 * SetDisplay does not change a copy already taken.
 */
#include "base/number_format.h"

#include "base/conversions.h"

#include <QLocale>

#include <algorithm>

namespace {

NumberFormat& DisplayFormat()
{
    static NumberFormat sFormat;
    return sFormat;
}

// Only a comma format needs the swap; a point format returns the text as it came.
QString WithSeparator(QString aText, QChar aSeparator)
{
    if (aSeparator != QLatin1Char('.'))
        aText.replace(QLatin1Char('.'), aSeparator);
    return aText;
}

QLocale::Language QtLanguage(TkvLanguageType aLanguage)
{
    switch (aLanguage) {
    case kvLtDe: return QLocale::German;
    case kvLtEn: return QLocale::English;
    case kvLtFr: return QLocale::French;
    case kvLtIt: return QLocale::Italian;
    case kvLtHu: return QLocale::Hungarian;
    case kvLtEs: return QLocale::Spanish;
    case kvLtNl: return QLocale::Dutch;
    case kvLtCz: return QLocale::Czech;
    case kvLtGr: return QLocale::Greek;
    default: return QLocale::German;
    }
}

} // namespace

// Any separator but ',' becomes '.', and the decimals are clamped, so 25 gives 18 and -3 gives 0.
NumberFormat::NumberFormat(QChar aDecimalSeparator, int aDecimals)
    : FDecimalSeparator(aDecimalSeparator == QLatin1Char(',') ? QLatin1Char(',') : QLatin1Char('.')),
      FDecimals(std::clamp(aDecimals, 0, 18))
{
}

QString NumberFormat::Format(double aValue, int aDecimals, bool aPlusSign) const
{
    QString lText = FloatToDecimalText(aDecimals, aPlusSign, false, aValue);
    // A value that rounds to zero shows no sign.
    if (lText.startsWith(QLatin1Char('-')) && StrToFloatAnySeparator(lText) == 0.0)
        lText.remove(0, 1);
    // The separator is swapped last, so the sign check above parses the point text.
    return WithSeparator(lText, FDecimalSeparator);
}

QString NumberFormat::FormatGeneral(double aValue) const
{
    return WithSeparator(FloatToDataText(false, aValue), FDecimalSeparator);
}

QString NumberFormat::Localize(const QString& aNumberText) const
{
    QString lText = aNumberText;
    // For a comma format, "1.5" holds one '.' and no ',' and becomes "1,5"; "1.234.5" holds two
    // and is left alone.
    const QChar lOther = DecimalComma() ? QLatin1Char('.') : QLatin1Char(',');
    if (lText.count(lOther) == 1 && !lText.contains(FDecimalSeparator))
        lText.replace(lOther, FDecimalSeparator);
    return lText;
}

double NumberFormat::Parse(const QString& aText)
{
    return StrToFloatAnySeparator(aText);
}

NumberFormat NumberFormat::Display()
{
    return DisplayFormat();
}

void NumberFormat::SetDisplay(const NumberFormat& aFormat)
{
    DisplayFormat() = aFormat;
}

QString UserDateText(const QDate& aDate, TkvLanguageType aLanguage)
{
    if (!aDate.isValid())
        return QString();
    // German, unknown and XX use the fixed pattern, whatever the machine's locale.
    if (aLanguage == kvLtDe || aLanguage == kvLtUnknown || aLanguage == kvLtXX)
        return aDate.toString(QStringLiteral("dd.MM.yyyy"));
    const QLocale lLocale(QtLanguage(aLanguage));
    // A pattern such as "M/d/yy" becomes "M/d/yyyy"; one that already holds "yyyy" stays.
    QString lPattern = lLocale.dateFormat(QLocale::ShortFormat);
    // Four-digit years everywhere.
    if (!lPattern.contains(QLatin1String("yyyy")))
        lPattern.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return lLocale.toString(aDate, lPattern);
}

QString UserDateTimeText(const QDateTime& aDateTime, TkvLanguageType aLanguage)
{
    if (!aDateTime.isValid())
        return QString();
    // The time is 24-hour without seconds in every language.
    return UserDateText(aDateTime.date(), aLanguage) + QLatin1Char(' ')
           + aDateTime.time().toString(QStringLiteral("HH:mm"));
}
