/*
 * Converts between Qt dates and TDateTime day numbers, whose whole part counts days from the base
 * day QDate(1899, 12, 30) and whose fraction is the time of day, and formats and parses them with
 * the classic pattern letters. Encoding goes through Julian day numbers; decoding goes through
 * SplitDateTime, which keeps the time as a positive fraction even on negative days, the same way
 * ComposeDateTime builds them. Format settings sit in one shared static slot: kvFormatSettings
 * fills it lazily from the system locale, SetKvFormatSettings replaces it and
 * ResetKvFormatSettings empties it so the next call rebuilds it. FormatInto walks a pattern and
 * may recurse into the settings' own formats, and TryStrToDate and StrToDateExt read text back
 * with the same settings.
 */
#include "base/date_tools.h"
#include "base/text_compare.h"

#include "base/conversions.h"
#include "base/exceptions.h"

#include <cmath>
#include <optional>

namespace {

constexpr qint64 kMSecsPerDay = 86400000;
// 31 December 9999 is day 2958465, 1 January 0001 day -693593.
constexpr double kMaxDateTimeMagnitude = 2958466.0;

qint64 BaseJulianDay()
{
    // Computed once; day numbers are Julian days minus this value, so the base day itself is day
    // 0.
    static const qint64 base = QDate(1899, 12, 30).toJulianDay();
    return base;
}

std::optional<TkvFormatSettings>& CurrentSettings()
{
    // Empty until kvFormatSettings first fills it, and shared by every caller in the process.
    static std::optional<TkvFormatSettings> settings;
    return settings;
}

// Total milliseconds of a date-time, rounded, and its split into days (toward
// zero) and the time of day.
void SplitDateTime(TDateTime aValue, qint64& aDays, qint64& aMSecOfDay)
{
    // Beyond the years 1 to 9999 (and for NaN) there is no date: such a value
    // is taken as 0 rather than overflowing the millisecond count.
    if (!(std::fabs(aValue) <= kMaxDateTimeMagnitude)) {
        aDays = 0;
        aMSecOfDay = 0;
        return;
    }
    // Rounding the product to whole milliseconds before the split keeps floating-point error from
    // decoding a stored time one millisecond early.
    const long double total = std::round(static_cast<long double>(aValue) * kMSecsPerDay);
    const qint64 t = static_cast<qint64>(total);
    aDays = t / kMSecsPerDay;
    // Days truncate toward zero and the remainder is taken of the magnitude, so -1.25 gives days
    // -1 and 21600000 ms (06:00), matching the split ComposeDateTime makes.
    aMSecOfDay = (t < 0 ? -t : t) % kMSecsPerDay;
}

// Qt date/time pattern -> the classic letters.
QString QtPatternToKv(const QString& aQt, bool aForceLongYear)
{
    // Works through the pattern in runs of one repeated letter; e.g. "dd.MM.yyyy" becomes
    // "dd.mm.yyyy" and "h:mm AP" becomes "h:nn am/pm", with minutes written as n because m stands
    // for the month in the classic letters.
    QString r;
    const qsizetype n = aQt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = aQt.at(i);
        if (c == QLatin1Char('\'')) {
            // Qt literal: '...' with '' as an escaped quote.
            qsizetype j = i + 1;
            QString lit;
            while (j < n) {
                if (aQt.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && aQt.at(j + 1) == QLatin1Char('\'')) {
                        lit += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                lit += aQt.at(j);
                ++j;
            }
            // The literal is re-quoted with double quotes, which FormatInto copies verbatim; an
            // empty literal adds nothing.
            if (!lit.isEmpty())
                r += QLatin1Char('"') + lit + QLatin1Char('"');
            // Steps past the closing quote, or past the end when the literal is never closed.
            i = j + 1;
            continue;
        }
        qsizetype k = i;
        while (k < n && aQt.at(k) == c)
            ++k;
        const int count = static_cast<int>(k - i);
        switch (c.unicode()) {
        case u'd': r += QString(std::min(count, 4), QLatin1Char('d')); break;
        case u'M': r += QString(std::min(count, 4), QLatin1Char('m')); break;
        case u'y':
            r += (aForceLongYear || count > 2) ? QStringLiteral("yyyy") : QStringLiteral("yy");
            break;
        case u'h':
        case u'H': r += QString(std::min(count, 2), QLatin1Char('h')); break;
        case u'm': r += QString(std::min(count, 2), QLatin1Char('n')); break;
        case u's': r += QString(std::min(count, 2), QLatin1Char('s')); break;
        // Any run of three or more z gives three-digit milliseconds; shorter runs give a single z.
        case u'z': r += count >= 3 ? QStringLiteral("zzz") : QStringLiteral("z"); break;
        case u'a':
        case u'A': r += QStringLiteral("am/pm"); break;
        case u't': break; // time zone: not part of the classic formats
        default:
            // Letters other than the above would mean something to our
            // formatter: quote them.
            if (c.isLetter())
                r += QLatin1Char('"') + QString(count, c) + QLatin1Char('"');
            else
                r += QString(count, c);
        }
        i = k;
    }
    // Trimming drops the blank left behind by a removed time-zone letter, e.g. "HH:mm:ss t" gives
    // "hh:nn:ss".
    return r.trimmed();
}

QChar FirstSeparator(const QString& aPattern, QChar aDefault)
{
    // E.g. "dd.MM.yyyy" gives '.' and "M/d/yy" gives '/'; blanks and quote marks are skipped so
    // that literal-text markers are never taken as separators.
    for (QChar c : aPattern)
        if (!c.isLetter() && c != QLatin1Char(' ') && c != QLatin1Char('\'') && c != QLatin1Char('"'))
            return c;
    return aDefault;
}

QString Pad(int aValue, int aWidth)
{
    return QString::number(aValue).rightJustified(aWidth, QLatin1Char('0'));
}

// Whether the hour letter that ends before aFrom is shown on the 12-hour
// clock: the pattern ahead of it is scanned outside quoted text; the first
// "A" decides (am/pm, a/p or ampm there), and a later hour letter starts over.
bool HourUsesAmPm(const QString& aPattern, qsizetype aFrom)
{
    bool betweenQuotes = false;
    bool twelveHour = false;
    for (qsizetype p = aFrom; p < aPattern.size(); ++p) {
        const QChar c = aPattern.at(p);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            betweenQuotes = !betweenQuotes;
        } else if (betweenQuotes) {
            continue;
        } else if (c.toUpper() == QLatin1Char('H')) {
            twelveHour = false;
        } else if (c.toUpper() == QLatin1Char('A')) {
            const QStringView rest = QStringView(aPattern).mid(p);
            twelveHour = StartsWithTextAscii(rest, u"am/pm")
                         || StartsWithTextAscii(rest, u"a/p")
                         || StartsWithTextAscii(rest, u"ampm");
            break;
        }
    }
    return twelveHour;
}

void FormatInto(QString& aOut, const QString& aPattern, const QDate& aDate, const QTime& aTime,
                const TkvFormatSettings& aS, int aDepth)
{
    // Caps nesting at two levels, so settings whose formats contain c, ddddd, dddddd or t cannot
    // recurse without end; text at a deeper level is dropped.
    if (aDepth > 2)
        return;
    const qsizetype n = aPattern.size();
    // The previous letter token, so that an m run right after an hour means minutes; separators in
    // between do not reset it, hence "hh:mm" shows minutes while "hh:nn dd.mm" shows the month.
    QChar lastToken;
    qsizetype i = 0;
    auto countRun = [&](QChar aUpper, int aMax) {
        int count = 0;
        while (i + count < n && aPattern.at(i + count).toUpper() == aUpper && count < aMax)
            ++count;
        return count;
    };
    while (i < n) {
        const QChar c = aPattern.at(i);
        const QChar u = c.toUpper();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
            // pattern.
            qsizetype j = aPattern.indexOf(c, i + 1);
            if (j < 0)
                j = n;
            aOut += aPattern.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (u == QLatin1Char('A')) {
            const QString rest = aPattern.mid(i);
            const bool pm = aTime.hour() >= 12;
            if (StartsWithTextAscii(rest, u"am/pm")) {
                // The pattern's own letters are shown, so "AM/PM" yields "PM" in capitals and
                // "am/pm" yields "pm".
                const QString part = pm ? rest.mid(3, 2) : rest.left(2);
                aOut += part;
                i += 5;
            } else if (StartsWithTextAscii(rest, u"a/p")) {
                aOut += pm ? rest.at(2) : rest.at(0);
                i += 3;
            } else if (StartsWithTextAscii(rest, u"ampm")) {
                aOut += pm ? aS.NamesLocale.pmText() : aS.NamesLocale.amText();
                i += 4;
            } else {
                aOut += c;
                ++i;
            }
            lastToken = QLatin1Char('A');
            continue;
        }
        // Non-letters, and letters that upper-case beyond ASCII Z such as umlauts, are literal;
        // only / and : are swapped for the configured separators.
        if (!u.isLetter() || u.unicode() > 'Z') {
            if (c == QLatin1Char('/'))
                aOut += aS.DateSeparator;
            else if (c == QLatin1Char(':'))
                aOut += aS.TimeSeparator;
            else
                aOut += c;
            ++i;
            continue;
        }
        QChar token = u;
        if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
            token = QLatin1Char('N');
        switch (token.unicode()) {
        case 'C': {
            // c gives the short date, followed by a blank and the long time unless the time is
            // exactly midnight.
            ++i;
            FormatInto(aOut, aS.ShortDateFormat, aDate, aTime, aS, aDepth + 1);
            if (aTime.isValid() && aTime.msecsSinceStartOfDay() != 0) {
                aOut += QLatin1Char(' ');
                FormatInto(aOut, aS.LongTimeFormat, aDate, aTime, aS, aDepth + 1);
            }
            break;
        }
        case 'D': {
            // Runs are capped, so "ddddddd" is read as a six-letter run (long date) followed by a
            // one-letter run (day number).
            const int count = countRun(QLatin1Char('D'), 6);
            i += count;
            switch (count) {
            case 1: aOut += QString::number(aDate.day()); break;
            case 2: aOut += Pad(aDate.day(), 2); break;
            case 3: aOut += aS.NamesLocale.dayName(aDate.dayOfWeek(), QLocale::ShortFormat); break;
            case 4: aOut += aS.NamesLocale.dayName(aDate.dayOfWeek(), QLocale::LongFormat); break;
            case 5: FormatInto(aOut, aS.ShortDateFormat, aDate, aTime, aS, aDepth + 1); break;
            default: FormatInto(aOut, aS.LongDateFormat, aDate, aTime, aS, aDepth + 1); break;
            }
            break;
        }
        case 'M': {
            const int count = countRun(QLatin1Char('M'), 4);
            i += count;
            switch (count) {
            case 1: aOut += QString::number(aDate.month()); break;
            case 2: aOut += Pad(aDate.month(), 2); break;
            case 3: aOut += aS.NamesLocale.monthName(aDate.month(), QLocale::ShortFormat); break;
            default: aOut += aS.NamesLocale.monthName(aDate.month(), QLocale::LongFormat); break;
            }
            break;
        }
        case 'N': {
            // u is still M here, so the run counted is one of m letters, at most two.
            const int count = countRun(u, 2);
            i += count;
            aOut += count == 1 ? QString::number(aTime.minute()) : Pad(aTime.minute(), 2);
            break;
        }
        case 'Y': {
            const int count = countRun(QLatin1Char('Y'), 4);
            i += count;
            // Two letters or fewer give the year modulo 100 padded, e.g. 2005 gives "05"; three or
            // four letters give four digits.
            aOut += count <= 2 ? Pad(aDate.year() % 100, 2) : Pad(aDate.year(), 4);
            break;
        }
        case 'H': {
            const int count = countRun(QLatin1Char('H'), 2);
            i += count;
            int h = aTime.hour();
            // With a 12-hour marker ahead in the pattern, hour 0 shows as 12 and hour 13 as 1.
            if (HourUsesAmPm(aPattern, i)) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            aOut += count == 1 ? QString::number(h) : Pad(h, 2);
            break;
        }
        case 'S': {
            const int count = countRun(QLatin1Char('S'), 2);
            i += count;
            aOut += count == 1 ? QString::number(aTime.second()) : Pad(aTime.second(), 2);
            break;
        }
        case 'Z': {
            const int count = countRun(QLatin1Char('Z'), 3);
            i += count;
            // A single z is unpadded; two or three give three digits, e.g. 7 ms gives "007".
            aOut += count == 1 ? QString::number(aTime.msec()) : Pad(aTime.msec(), 3);
            break;
        }
        case 'T': {
            const int count = countRun(QLatin1Char('T'), 2);
            i += count;
            FormatInto(aOut, count == 1 ? aS.ShortTimeFormat : aS.LongTimeFormat, aDate, aTime, aS,
                       aDepth + 1);
            break;
        }
        // Other ASCII letters are copied one at a time and still become the last token.
        default:
            aOut += c;
            ++i;
            break;
        }
        lastToken = token;
    }
}

// E.g. with a current year of 2030 the base is 1980: 25 maps to 1925, which is below the base, so
// it becomes 2025, while 95 stays 1995.
int TwoDigitYear(int aYear)
{
    // Within 50 years of the current year.
    const int current = QDate::currentDate().year();
    const int base = current - 50;
    int y = aYear + base / 100 * 100;
    if (y < base)
        y += 100;
    return y;
}

} // namespace

// ---------------------------------------------------------------------------
// Encoding and decoding

bool TryEncodeDate(int aYear, int aMonth, int aDay, TDateTime& aResult)
{
    // Accepts only years 1 to 9999 and real calendar days; e.g. 1900-01-01 encodes to 2, since the
    // base day 1899-12-30 is day 0.
    if (aYear < 1 || aYear > 9999 || !QDate::isValid(aYear, aMonth, aDay))
        return false;
    aResult = static_cast<TDateTime>(QDate(aYear, aMonth, aDay).toJulianDay() - BaseJulianDay());
    return true;
}

TDateTime EncodeDate(int aYear, int aMonth, int aDay)
{
    TDateTime r = 0;
    if (!TryEncodeDate(aYear, aMonth, aDay, r))
        RaiseKvException(QStringLiteral("EncodeDate"),
                         QStringLiteral("Ungültiges Datum: %1-%2-%3").arg(aYear).arg(aMonth).arg(aDay));
    return r;
}

bool TryEncodeTime(int aHour, int aMinute, int aSecond, int aMSec, TDateTime& aResult)
{
    if (aHour < 0 || aHour > 23 || aMinute < 0 || aMinute > 59 || aSecond < 0 || aSecond > 59
        || aMSec < 0 || aMSec > 999)
        return false;
    // E.g. 12:00:00.000 is 43200000 ms, half of kMSecsPerDay, so it encodes to 0.5.
    const qint64 ms = ((static_cast<qint64>(aHour) * 60 + aMinute) * 60 + aSecond) * 1000 + aMSec;
    aResult = static_cast<TDateTime>(ms) / kMSecsPerDay;
    return true;
}

TDateTime EncodeTime(int aHour, int aMinute, int aSecond, int aMSec)
{
    TDateTime r = 0;
    if (!TryEncodeTime(aHour, aMinute, aSecond, aMSec, r))
        RaiseKvException(QStringLiteral("EncodeTime"),
                         QStringLiteral("Ungültige Uhrzeit: %1:%2:%3.%4")
                             .arg(aHour)
                             .arg(aMinute)
                             .arg(aSecond)
                             .arg(aMSec));
    return r;
}

TDateTime ComposeDateTime(TDateTime aDate, TDateTime aTime)
{
    // Before day 0 the time is subtracted so that its fraction still counts forward from midnight:
    // date -1 with 06:00 (0.25) gives -1.25, which SplitDateTime splits back into the same two
    // parts.
    return aDate < 0 ? aDate - aTime : aDate + aTime;
}

QDate DateTimeToQDate(TDateTime aValue)
{
    qint64 days = 0, ms = 0;
    SplitDateTime(aValue, days, ms);
    // Out-of-range or NaN values come out as the base day because SplitDateTime zeroes them.
    return QDate::fromJulianDay(BaseJulianDay() + days);
}

QTime DateTimeToQTime(TDateTime aValue)
{
    qint64 days = 0, ms = 0;
    SplitDateTime(aValue, days, ms);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime DateTimeToQDateTime(TDateTime aValue)
{
    return QDateTime(DateTimeToQDate(aValue), DateTimeToQTime(aValue));
}

void DecodeDate(TDateTime aValue, int& aYear, int& aMonth, int& aDay)
{
    DateTimeToQDate(aValue).getDate(&aYear, &aMonth, &aDay);
}

void DecodeTime(TDateTime aValue, int& aHour, int& aMinute, int& aSecond, int& aMSec)
{
    const QTime t = DateTimeToQTime(aValue);
    aHour = t.hour();
    aMinute = t.minute();
    aSecond = t.second();
    aMSec = t.msec();
}

TDateTime DateOf(TDateTime aValue)
{
    // Truncating toward zero matches the day split, so -1.25 gives -1, not -2.
    return std::trunc(aValue);
}

TDateTime QDateToDateTime(const QDate& aDate)
{
    // An invalid date encodes as 0, the same value as the base day.
    if (!aDate.isValid())
        return 0;
    return static_cast<TDateTime>(aDate.toJulianDay() - BaseJulianDay());
}

TDateTime QDateTimeToDateTime(const QDateTime& aDateTime)
{
    if (!aDateTime.isValid())
        return 0;
    // The date and time-of-day fields are taken as the QDateTime reports them, with no zone
    // conversion in this function.
    const TDateTime date = QDateToDateTime(aDateTime.date());
    const TDateTime time =
        static_cast<TDateTime>(aDateTime.time().msecsSinceStartOfDay()) / kMSecsPerDay;
    return ComposeDateTime(date, time);
}

TDateTime NowDateTime()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

// ---------------------------------------------------------------------------
// Format settings

TkvFormatSettings FormatSettingsFromLocale(const QLocale& aLocale)
{
    TkvFormatSettings s;
    // Without a real locale (the C locale) the program's own German formats hold.
    if (aLocale.language() == QLocale::C)
        return s;
    const QString shortDate = aLocale.dateFormat(QLocale::ShortFormat);
    // Short dates always get a four-digit year, whatever year width the locale shows.
    s.ShortDateFormat = QtPatternToKv(shortDate, true);
    s.LongDateFormat = QtPatternToKv(aLocale.dateFormat(QLocale::LongFormat), false);
    s.ShortTimeFormat = QtPatternToKv(aLocale.timeFormat(QLocale::ShortFormat), false);
    s.LongTimeFormat = QtPatternToKv(aLocale.timeFormat(QLocale::LongFormat), false);
    // Qt's long time formats carry the time zone; the classic ones are
    // hours, minutes and seconds.
    if (!s.LongTimeFormat.contains(QLatin1Char('s')) && !s.LongTimeFormat.contains(QLatin1Char('S')))
        s.LongTimeFormat = s.ShortTimeFormat + QStringLiteral(":ss");
    // The separators are read from the Qt patterns, falling back to '.' and ':' when a pattern has
    // none.
    s.DateSeparator = FirstSeparator(shortDate, QLatin1Char('.'));
    s.TimeSeparator = FirstSeparator(aLocale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    // FormatInto later takes the day, month and am/pm names from this locale.
    s.NamesLocale = aLocale;
    return s;
}

const TkvFormatSettings& kvFormatSettings()
{
    auto& current = CurrentSettings();
    // Built on the first call from the default QLocale and kept until ResetKvFormatSettings
    // empties the slot.
    if (!current)
        current = FormatSettingsFromLocale(QLocale());
    // The reference points into the shared slot, so it reflects a later SetKvFormatSettings and
    // must not be used after ResetKvFormatSettings.
    return *current;
}

void SetKvFormatSettings(const TkvFormatSettings& aSettings)
{
    CurrentSettings() = aSettings;
}

void ResetKvFormatSettings()
{
    CurrentSettings().reset();
}

// ---------------------------------------------------------------------------
// Formatter

QString FormatDateTimeKv(const QString& aPattern, TDateTime aValue, const TkvFormatSettings& aSettings)
{
    QString out;
    FormatInto(out, aPattern, DateTimeToQDate(aValue), DateTimeToQTime(aValue), aSettings, 0);
    return out;
}

QString FormatDateTimeKv(const QString& aPattern, TDateTime aValue)
{
    return FormatDateTimeKv(aPattern, aValue, kvFormatSettings());
}

QString FormatDateTimeKv(const QString& aPattern, const QDateTime& aValue)
{
    QString out;
    // Uses the QDateTime's parts directly, without the 1-to-9999 zeroing that SplitDateTime
    // applies.
    FormatInto(out, aPattern, aValue.date(), aValue.time(), kvFormatSettings(), 0);
    return out;
}

QString FormatDateTimeKv(const QString& aPattern, const QDate& aValue)
{
    QString out;
    // Time letters show midnight for a plain date.
    FormatInto(out, aPattern, aValue, QTime(0, 0), kvFormatSettings(), 0);
    return out;
}

bool TryStrToDate(const QString& aText, TDateTime& aResult)
{
    return TryStrToDate(aText, aResult, kvFormatSettings());
}

bool TryStrToDate(const QString& aText, TDateTime& aResult, const TkvFormatSettings& aSettings)
{
    // Order of day, month and year from the short format.
    QString order;
    // The order of day, month and year comes from the first d, m and y in the short format, e.g.
    // "m/d/yyyy" gives MDY; with fewer than three distinct letters DMY is assumed.
    for (QChar c : aSettings.ShortDateFormat) {
        const QChar u = c.toUpper();
        if ((u == QLatin1Char('D') || u == QLatin1Char('M') || u == QLatin1Char('Y'))
            && !order.contains(u))
            order += u;
    }
    if (order.size() != 3)
        order = QStringLiteral("DMY");
    // Splits on the configured date separator; only two or three parts are accepted, each made of
    // digits and at most four characters long.
    const QStringList parts = aText.trimmed().split(aSettings.DateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int values[3] = {0, 0, 0};
    int yearDigits = 0;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString p = parts.at(k).trimmed();
        if (!IsDigitsOnly(p) || p.size() > 4)
            return false;
        values[k] = p.toInt();
    }
    int y = 0, m = 0, d = 0;
    if (parts.size() == 2) {
        // Day and month only: the current year.
        y = QDate::currentDate().year();
        // With two parts, the order minus Y decides which part is the month, so DMY reads "5.3" as
        // day 5 of month 3.
        const QString dm = QString(order).remove(QLatin1Char('Y'));
        m = dm.at(0) == QLatin1Char('M') ? values[0] : values[1];
        d = dm.at(0) == QLatin1Char('M') ? values[1] : values[0];
    } else {
        for (int k = 0; k < 3; ++k) {
            switch (order.at(k).unicode()) {
            case 'D': d = values[k]; break;
            case 'M': m = values[k]; break;
            default:
                y = values[k];
                yearDigits = static_cast<int>(parts.at(k).trimmed().size());
                break;
            }
        }
        // Years written with one or two digits go through TwoDigitYear; three or four digits stay
        // literal, so "123" is year 123.
        if (yearDigits <= 2)
            y = TwoDigitYear(y);
    }
    return TryEncodeDate(y, m, d, aResult);
}

// ---------------------------------------------------------------------------
// Compact date texts

QString DateToYyyymmdd(bool aEmptyIfNull, TDateTime aDate)
{
    // Values at or below kvNullDateLimit give empty text only when aEmptyIfNull is set.
    if (aEmptyIfNull && aDate <= kvNullDateLimit)
        return QString();
    return FormatDateTimeKv(QStringLiteral("yyyymmdd"), aDate);
}

QString DateTimeToYyyymmddhhnn(bool aEmptyIfNull, TDateTime aDateTime)
{
    if (aEmptyIfNull && aDateTime <= kvNullDateLimit)
        return QString();
    return FormatDateTimeKv(QStringLiteral("yyyymmddhhnn"), aDateTime);
}

QString DateTimeToYyyymmddhhnnss(bool aEmptyIfNull, TDateTime aDateTime)
{
    if (aEmptyIfNull && aDateTime <= kvNullDateLimit)
        return QString();
    return FormatDateTimeKv(QStringLiteral("yyyymmddhhnnss"), aDateTime);
}

TDateTime CompactTextToDateTime(const QString& aText)
{
    // Fixed positions of "yyyymmddhhnnss"; an all-zero date part leaves a pure time, and an
    // invalid date drops to 0 while the time is kept.
    const int y = StrToIntOrZero(aText.mid(0, 4));
    const int m = StrToIntOrZero(aText.mid(4, 2));
    const int d = StrToIntOrZero(aText.mid(6, 2));
    TDateTime date = 0;
    if (y != 0 || m != 0 || d != 0) {
        if (!TryEncodeDate(y, m, d, date))
            date = 0;
    }
    const int h = StrToIntOrZero(aText.mid(8, 2));
    const int n = StrToIntOrZero(aText.mid(10, 2));
    const int s = StrToIntOrZero(aText.mid(12, 2));
    TDateTime time = 0;
    // An invalid time makes the whole result 0, date included.
    if (!TryEncodeTime(h, n, s, 0, time))
        return 0;
    return ComposeDateTime(date, time);
}

TDateTime YyyymmddhhnnToDateTime(const QString& aText)
{
    auto part = [&aText](qsizetype aPos, qsizetype aLen) {
        const QString p = aText.mid(aPos, aLen);
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok)
            RaiseKvException(QStringLiteral("YyyymmddhhnnToDateTime"),
                             QStringLiteral("Ungültiger Wert '%1' in '%2'").arg(p, aText));
        return v;
    };
    // Unlike CompactTextToDateTime this raises: here on a part that is not a number, and inside
    // EncodeDate and EncodeTime on an invalid date or time; seconds are always 0.
    const int y = part(0, 4), m = part(4, 2), d = part(6, 2), h = part(8, 2), n = part(10, 2);
    return ComposeDateTime(EncodeDate(y, m, d), EncodeTime(h, n, 0, 0));
}

QString FormatCompactDateTime(const QString& aText, const QString& aDateFormat,
                              const QString& aDateTimeFormat)
{
    // The first 14 characters hold the compact value, and anything after them is a format pattern
    // of its own.
    const QString compact = TrimRightBlanks(aText.left(14));
    const QString format = TrimRightBlanks(aText.mid(14));
    const TDateTime dt = CompactTextToDateTime(compact);
    // Values below 1, e.g. text with no date, give empty text.
    if (dt < 1)
        return QString();
    if (!format.isEmpty())
        return FormatDateTimeKv(format, dt);
    // Compact text longer than eight characters carries a time, so the date-time format is used.
    return FormatDateTimeKv(compact.size() > 8 ? aDateTimeFormat : aDateFormat, dt);
}

QString DateToTextOrEmpty(TDateTime aDate)
{
    if (aDate < 1)
        return QString();
    return FormatDateTimeKv(kvFormatSettings().ShortDateFormat, aDate);
}

bool IsNullDate(TDateTime aValue)
{
    // Every value before day 1 counts as null, including negative dates and any time on day 0.
    return aValue < 1;
}

TDateTime StrToDateExt(const QString& aText)
{
    if (TrimBlanks(aText).isEmpty())
        return 0;
    // Text with no '.', ',' or '-' is first tried as compact digits; if that yields 0 it falls
    // through to the general parse.
    const bool hasSeparator = aText.contains(QLatin1Char('.')) || aText.contains(QLatin1Char(','))
                           || aText.contains(QLatin1Char('-'));
    if (!hasSeparator) {
        const TDateTime r = CompactTextToDateTime(aText);
        if (!IsZero(r))
            return r;
    } else if (aText.size() == 10 && aText.at(4) == QLatin1Char('-')
               && aText.at(7) == QLatin1Char('-')) {
        // Text of the exact form "yyyy-mm-dd" is turned into compact digits by removing the
        // dashes.
        return CompactTextToDateTime(RemoveChar(aText, QLatin1Char('-')));
    }
    QString s = CommaToPoint(aText);
    // Commas count as points, and a two-character third part gets "20" in front, so "5.3.24"
    // becomes "5.3.2024".
    if (GetStringToken(s, QStringLiteral("."), 3).size() == 2)
        s = GetStringToken(s, QStringLiteral("."), 1) + QLatin1Char('.')
          + GetStringToken(s, QStringLiteral("."), 2) + QStringLiteral(".20")
          + GetStringToken(s, QStringLiteral("."), 3);
    if (s.isEmpty() || s == QLatin1String("00.00.0000"))
        return 0;
    TDateTime r = 0;
    // The final text is read with the current settings; a failed parse yields 0 rather than an
    // error.
    return TryStrToDate(s, r) ? r : 0;
}
