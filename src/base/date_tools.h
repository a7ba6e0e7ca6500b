#pragma once
// Date-time values, the compact date texts the program stores
// ("yyyymmdd", "yyyymmddhhnn", "yyyymmddhhnnss"), a tolerant date reader and
// our own formatter for date patterns in the classic letters
// ("dd.mm.yyyy hh:nn:ss": "nn" minutes, "zzz" milliseconds, ...).
//
// Never hand these patterns to QDate::toString: its letters mean other things
// ("mm" is minutes there, "nn" nothing). Use FormatDateTimeKv.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

// A date-time as a count of days since 30 December 1899, the fraction being
// the time of day (for negative values the fraction's absolute value). Values
// below 1 count as "no date" for display.
using TDateTime = double;

// Half a second after the base date: DateToYyyymmdd and its kin give an empty
// text at or below this value when asked to.
constexpr TDateTime kvNullDateLimit = 5.787037e-06;

// ---------------------------------------------------------------------------
// Encoding and decoding (years 1 to 9999)

bool TryEncodeDate(int aYear, int aMonth, int aDay, TDateTime& aResult);
// Raises EkvException for an invalid date.
TDateTime EncodeDate(int aYear, int aMonth, int aDay);
bool TryEncodeTime(int aHour, int aMinute, int aSecond, int aMSec, TDateTime& aResult);
// Raises EkvException for an invalid time.
TDateTime EncodeTime(int aHour, int aMinute, int aSecond, int aMSec = 0);
// Date part plus time part (for dates before the base date the time is
// subtracted, so the fraction keeps meaning the time of day).
TDateTime ComposeDateTime(TDateTime aDate, TDateTime aTime);
void DecodeDate(TDateTime aValue, int& aYear, int& aMonth, int& aDay);
void DecodeTime(TDateTime aValue, int& aHour, int& aMinute, int& aSecond, int& aMSec);
// The date part (the fraction cut off).
TDateTime DateOf(TDateTime aValue);

// Conversions to and from Qt's types. The date-time is taken as wall-clock time:
// no time-zone conversion happens either way.
QDate DateTimeToQDate(TDateTime aValue);
QTime DateTimeToQTime(TDateTime aValue);
QDateTime DateTimeToQDateTime(TDateTime aValue);
TDateTime QDateToDateTime(const QDate& aDate);
TDateTime QDateTimeToDateTime(const QDateTime& aDateTime);
// The current local date-time (callers that must be testable take a clock).
TDateTime NowDateTime();

// ---------------------------------------------------------------------------
// Format settings (the local date and time formats, in the classic letters)

struct TkvFormatSettings {
    QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QChar DateSeparator = QLatin1Char('.');
    QChar TimeSeparator = QLatin1Char(':');
    // Day and month names come from this locale.
    QLocale NamesLocale = QLocale(QLocale::German, QLocale::Germany);
};

// Settings derived from a Qt locale (four-digit years in the short format);
// the C locale gives the German defaults above.
TkvFormatSettings FormatSettingsFromLocale(const QLocale& aLocale);
// The settings in use: derived from the default QLocale on first use unless set.
const TkvFormatSettings& kvFormatSettings();
void SetKvFormatSettings(const TkvFormatSettings& aSettings);
// Back to "derived from the default QLocale on next use".
void ResetKvFormatSettings();

// ---------------------------------------------------------------------------
// Formatter in the classic letters
//
// d dd ddd dddd ddddd (short date) dddddd (long date); m mm mmm mmmm (month,
// or minutes right after an hour); yy yyyy; h hh; n nn; s ss; z zzz; t (short
// time) tt (long time); c (short date and, unless midnight, long time);
// am/pm a/p ampm (12-hour clock); "/" and ":" the separators; '...' and "..."
// literal text; any other character stands for itself.
QString FormatDateTimeKv(const QString& aPattern, TDateTime aValue);
QString FormatDateTimeKv(const QString& aPattern, const QDateTime& aValue);
QString FormatDateTimeKv(const QString& aPattern, const QDate& aValue);
QString FormatDateTimeKv(const QString& aPattern, TDateTime aValue,
                         const TkvFormatSettings& aSettings);

// Reads a date in the short date format of the settings (day, month and year
// in its order, separated by its date separator; a missing year is the current
// one; two-digit years fall within 50 years of now). False when it does not
// parse.
bool TryStrToDate(const QString& aText, TDateTime& aResult);
bool TryStrToDate(const QString& aText, TDateTime& aResult, const TkvFormatSettings& aSettings);

// ---------------------------------------------------------------------------
// Compact date texts

// "yyyymmdd"; with aEmptyIfNull empty at or below kvNullDateLimit.
QString DateToYyyymmdd(bool aEmptyIfNull, TDateTime aDate);
QString DateTimeToYyyymmddhhnn(bool aEmptyIfNull, TDateTime aDateTime);
QString DateTimeToYyyymmddhhnnss(bool aEmptyIfNull, TDateTime aDateTime);
// Year, month, day from positions 1-4, 5-6, 7-8 (all zero: date 0; invalid:
// date 0), plus hour, minute, second from 9-10, 11-12, 13-14 (invalid: the
// whole result is 0). Never raises.
TDateTime CompactTextToDateTime(const QString& aText);
// Fixed positions as above without protection: invalid parts raise EkvException.
TDateTime YyyymmddhhnnToDateTime(const QString& aText);
// The first 14 characters are a compact date, characters 15 onward an optional
// format; without one the date-time format is used for texts longer than 8
// characters, else the date format. Empty for dates below 1.
QString FormatCompactDateTime(const QString& aText, const QString& aDateFormat,
                              const QString& aDateTimeFormat);
// The date in the short date format; empty below 1.
QString DateToTextOrEmpty(TDateTime aDate);
bool IsNullDate(TDateTime aValue);
// Tolerant reader for typed and stored dates: compact texts, "yyyy-mm-dd",
// dates in the short format with "," or "." and two-digit years in the 2000s.
// Never raises; what does not parse gives 0.
TDateTime StrToDateExt(const QString& aText);
