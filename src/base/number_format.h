#pragma once
// How numbers and dates are shown to the user, and how typed numbers are
// read: the one place for every number a window shows or takes.
//
// NumberFormat is a small value: the decimal separator and the number of
// decimals of prices. Format writes fixed decimals with that separator;
// Parse reads "," and "." alike, ignores blanks and never throws (an
// unreadable text gives 0, as StrToFloatAnySeparator).
//
// Only what the user reads and types goes through here. Stored values
// (settings file, formula store, data files) keep their "." and their own
// writers.
//
// The display default: one application-wide NumberFormat, like
// QLocale::setDefault. It is set in one place only, when the application
// layer opens a document (PriceListDocument::open, from the document's
// presets "KommaSeparatorKommaStattPunkt" and "Nachkommastellen"), and read
// by every view through NumberFormat::Display(). Until a document is open it
// is the decimal point with two decimals. A view adopts it by writing
//
//   label->setText(NumberFormat::Display().Format(price, 2));
//   const double v = NumberFormat::Parse(edit->text());
//
// (TNumEdit follows it by itself.)

#include "base/texts/language_types.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

class NumberFormat {
public:
    // The decimal point, two decimals.
    NumberFormat() = default;
    NumberFormat(QChar aDecimalSeparator, int aDecimals);

    // The decimal separator: "," or ".".
    QChar DecimalSeparator() const { return FDecimalSeparator; }
    // The decimals of prices (the document's "Nachkommastellen"), 0 to 18.
    int Decimals() const { return FDecimals; }
    bool DecimalComma() const { return FDecimalSeparator == QLatin1Char(','); }

    // aDecimals decimals (0 to 18), halves away from zero, with the
    // separator; with aPlusSign a value above zero gets "+". No thousands
    // marks.
    QString Format(double aValue, int aDecimals, bool aPlusSign = false) const;
    // With the price decimals.
    QString Format(double aValue) const { return Format(aValue, FDecimals); }
    // Up to 15 significant digits without trailing zeros ("2,5", "10",
    // "0,125"), for factors and percentages the user typed freely.
    QString FormatGeneral(double aValue) const;
    // Puts this format's separator into a number text written with "." or
    // "," (a text with another separator only is returned as it is).
    QString Localize(const QString& aNumberText) const;

    // "," or "." as decimal separator, blanks anywhere, an optional sign and
    // exponent; empty, blank or any other text gives 0. Never throws.
    static double Parse(const QString& aText);

    // The application-wide display format (see the file comment).
    static NumberFormat Display();
    static void SetDisplay(const NumberFormat& aFormat);

    friend bool operator==(const NumberFormat& a, const NumberFormat& b)
    {
        return a.FDecimalSeparator == b.FDecimalSeparator && a.FDecimals == b.FDecimals;
    }

private:
    QChar FDecimalSeparator = QLatin1Char('.');
    int FDecimals = 2;
};

// A date as the user reads it: in German the short form "dd.MM.yyyy",
// whatever the machine's locale; in another language that language's short
// form with a four-digit year. An invalid date gives an empty text.
QString UserDateText(const QDate& aDate, TkvLanguageType aLanguage = GlobalActiveLanguage);
// The date as UserDateText and the time as "HH:mm" behind it.
QString UserDateTimeText(const QDateTime& aDateTime, TkvLanguageType aLanguage = GlobalActiveLanguage);
