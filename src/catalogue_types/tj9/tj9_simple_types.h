#pragma once
// The simple value records of the TJ9 catalogue: a value with its rule
// (pattern or limits) and a presence marker.
//
// Every record holds a marker fnotNull ("X" when the value counts as set,
// empty when the record is null) and the value fValue. Only SetIsNull changes
// the marker; storing a value leaves it alone, so a record made from a value
// has an empty marker.
//
// SetValue checks the rule and reports a broken one to TB2BExceptionRecorder,
// which raises EkvException (the value is then not stored). TrySetValue and
// IsPatternMatch never raise. Patterns are tested on the whole text: a text
// with a trailing line feed does not pass.
//
// The pattern-only records (currency, short and long names, manufacturer code
// and sub code) offer just the class-level test and, where one exists, the
// length limit; the data model checks its own texts with them.

#include <QString>
#include <QtGlobal>

// A catalogue code: up to 20 upper-case letters and digits. SetValue
// upper-cases the ASCII letters first; TrySetValue tests the text as given, so
// it refuses lower-case letters.
class TB2BCatalogCode {
public:
    TB2BCatalogCode() = default;
    // Raises for an invalid code.
    explicit TB2BCatalogCode(const QString& aValue);

    const QString& Value() const { return fValue; }
    const QString& NotNullMarker() const { return fnotNull; }
    // Exact (ordinal, case-sensitive) comparison of the value; the marker
    // plays no part.
    bool operator==(const QString& aValue) const { return fValue == aValue; }

    // "^[A-Z0-9]{1,20}$" on the text as given.
    static bool IsPatternMatch(const QString& aValue);
    static int MaxLength() { return 20; }

    bool TrySetValue(const QString& aValue);
    // Upper-cases a to z, reports an invalid result under
    // "TB2BCatalogCode.SetValue", stores the upper-cased text.
    void SetValue(const QString& aValue);

private:
    QString fnotNull;
    QString fValue;
};

// A dioptre value; every double is valid.
class TB2BCatalogDptValue {
public:
    TB2BCatalogDptValue() = default;
    explicit TB2BCatalogDptValue(double aValue);

    double Value() const { return fValue; }
    const QString& NotNullMarker() const { return fnotNull; }
    // Exact comparison (a NaN equals nothing).
    bool operator==(double aValue) const { return fValue == aValue; }

    static bool IsPatternMatch(double) { return true; }

    bool TrySetValue(double aValue);
    void SetValue(double aValue) { fValue = aValue; }
    // true: marker empty and value 0; false: marker "X", value unchanged.
    void SetIsNull(bool aIsNull);

private:
    QString fnotNull;
    double fValue = 0.0;
};

// A default name: 1 to 50 characters, no line feed.
class TB2BCatalogNameDefault {
public:
    TB2BCatalogNameDefault() = default;
    // Raises for an invalid name.
    explicit TB2BCatalogNameDefault(const QString& aValue);

    const QString& Value() const { return fValue; }
    const QString& NotNullMarker() const { return fnotNull; }
    bool operator==(const QString& aValue) const { return fValue == aValue; }

    // "^.{1,50}$".
    static bool IsPatternMatch(const QString& aValue);
    static int MaxLength() { return 50; }

    bool TrySetValue(const QString& aValue);
    // Reports an invalid name under "TB2BCatalogNameDefault.SetValue", then
    // stores the text unchanged.
    void SetValue(const QString& aValue);
    // true: marker empty and value empty; false: marker "X", value unchanged.
    void SetIsNull(bool aIsNull);

private:
    QString fnotNull;
    QString fValue;
};

// A percentage from 0 to 100.
class TB2BCatalogPercentShort {
public:
    TB2BCatalogPercentShort() = default;
    // Raises for a value outside 0 to 100.
    explicit TB2BCatalogPercentShort(qint32 aValue);

    qint32 Value() const { return fValue; }
    const QString& NotNullMarker() const { return fnotNull; }
    bool operator==(qint32 aValue) const { return fValue == aValue; }

    static bool IsPatternMatch(qint32 aValue) { return aValue >= 0 && aValue <= 100; }

    bool TrySetValue(qint32 aValue);
    // Reports a value outside 0 to 100 under "TB2BCatalogPercentShort.SetValue"
    // ("Ungueltiger Wert"), then stores it.
    void SetValue(qint32 aValue);
    // true: marker empty and value 0; false: marker "X", value unchanged.
    void SetIsNull(bool aIsNull);

private:
    QString fnotNull;
    qint32 fValue = 0;
};

// ---- pattern-only records ---------------------------------------------------

// "^[A-Z]{3}$": the currency of a price designation.
struct TB2BCatalogCurrencyCode {
    static bool IsPatternMatch(const QString& aValue);
};

// "^.{1,15}$": short designations of lenses and coatings.
struct TB2BCatalogNameShort {
    static bool IsPatternMatch(const QString& aValue);
    static int MaxLength() { return 15; }
};

// "^.{1,100}$": commercial designations of lenses.
struct TB2BCatalogNameLong {
    static bool IsPatternMatch(const QString& aValue);
};

// "^[A-Z+]{2,3}$": the manufacturer code of an address.
struct TB2BCatalogManufacturerCode {
    static bool IsPatternMatch(const QString& aValue);
};

// "^[A-Za-z0-9]{1,10}$": the manufacturer sub code of an address.
struct TB2BCatalogManufacturerSubCode {
    static bool IsPatternMatch(const QString& aValue);
};
