#pragma once
// The fixed-column line layouts of the RM2 members.
//
// Each record kind describes its line once, as a table of field descriptors
// (first column, width, kind, the first version that writes the field and the
// record member it maps to). The parser and the writer of a record both walk
// that table, so that they cannot drift apart.
//
// Conventions of all fixed-column lines:
//  - Columns count from 1. A field is cut from the line by position; a line
//    shorter than a field gives an empty or partial text, which reads as 0,
//    false, an empty text or the first value of a code table. Fields that a
//    later version added at the end of a line read as empty from older files.
//  - Texts are written left-aligned, padded with blanks and cut to the width;
//    a control character inside a text is written as a blank.
//  - Integers and codes are written with leading zeros in exactly the width,
//    decimals as the integer nearest to value x scale (halves to the even
//    neighbour), signed decimals with "+" or "-" in the first place.
//  - A number that does not fit its width is refused with ERm2FieldTooWide,
//    never written with its leading digits cut off.
//  - Flags are "1" or "0"; dates "yyyymmdd" or 8 blanks for no date; prices
//    7 digits of price x decimal multiplier, or 7 blanks for a price field that
//    is not in use.

#include "base/conversions.h"
#include "base/date_tools.h"
#include "base/exceptions.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/price_field_types.h"
#include "catalogue_types/rm2/rm2_version.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <type_traits>
#include <variant>

// The five prices of a price line.
using Rm2Preise = std::array<double, 5>;
// Which of the five price fields of the head are in use.
using Rm2PreisfelderInUse = std::array<bool, 5>;

// ---------------------------------------------------------------------------
// Errors

// A number that does not fit its column. Record, field, value and columns are
// kept for the caller and named in the message.
class ERm2FieldTooWide : public EkvException {
public:
    ERm2FieldTooWide(const QString& aRecord, const QString& aField, const QString& aValue,
                     int aColumn, int aWidth);
    const QString& Record() const { return FRecord; }
    const QString& Field() const { return FField; }
    const QString& Value() const { return FValue; }

private:
    QString FRecord;
    QString FField;
    QString FValue;
};

// Where a line came from: the member ("LensType.Dat") and its line number
// (from 1).
struct Rm2LineContext {
    QString Member;
    int LineNumber = 0;
    // "LensType.Dat, Zeile 12"
    QString AsText() const;
};

// A line of a member that is not read cleanly. A line that cannot be a record
// (blank, no key) is skipped; a line with control characters (a tab inside a
// text, ...) is still read, so that no record is lost, and only reported.
struct Rm2LineIssue {
    Rm2LineContext Context;
    QString Reason;
    QString Line;
    bool Skipped = true;  // false: the line was read all the same
    // "LensType.Dat, Zeile 12: <reason>"
    QString Message() const;
};

// ---------------------------------------------------------------------------
// Field descriptors

enum class Rm2FieldKind : quint8 {
    Text,          // read with trailing blanks removed
    TextTrimmed,   // read with leading and trailing blanks removed
    TextRaw,       // read untrimmed
    Integer,       // read with StrToIntOrZero
    Decimal,       // value x Scale; read as StrToFloatAnySeparator / Scale
    SignedDecimal, // "+"/"-" then digits of value x Scale
    IntDecimal,    // written as Decimal, read as StrToIntOrZero / Scale
    Flag,          // "1"/"0"; true when the integer value is above 0
    FlagExt,       // "1"/"0"; read with StrToBooleanExt
    Date,          // "yyyymmdd", 8 blanks for no date
    Code,          // enumeration code, leading zeros in the width
    Diameter,      // column form of a diameter (5, or 4 without the elliptic column)
    MaterialFlags, // four flags: silicate, plastic, polycarbonate, Trivex
    Rgb,           // red, green, blue in three digits each
    Price,         // one of the five prices (Scale holds its index 0..4)
    Blank,         // written as blanks, not read
};

template <class R>
struct Rm2CodeAccess {
    int (*Get)(const R&, TVyn6Rm2Version);
    void (*Set)(R&, int);
};

template <class R>
using Rm2FieldRef =
    std::variant<std::monostate, QString R::*, int R::*, double R::*, bool R::*,
                 Tvyn6Durchmesser R::*, Tvyn6MaterialSet R::*, Rm2Preise R::*, Rm2CodeAccess<R>>;

template <class R>
struct Rm2Field {
    const char* Name;
    int Column;
    int Width;
    Rm2FieldKind Kind;
    Rm2FieldRef<R> Ref;
    int Scale = 1;                          // decimals: scale; prices: index 0..4
    TVyn6Rm2Version Since = rm2_6_9_6;      // first version that writes the field
};

template <class R>
struct Rm2Layout {
    const char* RecordName;
    std::span<const Rm2Field<R>> Fields;
    // The written line loses its trailing blanks.
    bool TrimTrailingBlanks = false;
    // Columns 1..KeyEnd identify the record; a line blank there cannot be one.
    int KeyEnd = 6;
};

// A code field over an enumeration member with its code-table routines.
template <class R, class E, E R::*M, int (*ToCode)(E), E (*FromCode)(int)>
constexpr Rm2CodeAccess<R> Rm2CodeField()
{
    return {[](const R& aRec, TVyn6Rm2Version) { return ToCode(aRec.*M); },
            [](R& aRec, int aCode) { aRec.*M = FromCode(aCode); }};
}

// The hard coat, written through vyn6HartschichtRm2Index.
template <class R, TVyn6Hartschicht R::*M>
constexpr Rm2CodeAccess<R> Rm2HartField()
{
    return {[](const R& aRec, TVyn6Rm2Version aVersion) {
                return vyn6HartschichtRm2Index(aRec.*M, aVersion);
            },
            [](R& aRec, int aCode) { aRec.*M = vyn6HartschichtTypFromIndex(aCode); }};
}

// The tint, written through vyn6FarbeRm2Index (one digit).
template <class R, Tvyn6Farbe R::*M>
constexpr Rm2CodeAccess<R> Rm2FarbeField()
{
    return {[](const R& aRec, TVyn6Rm2Version) { return vyn6FarbeRm2Index(aRec.*M); },
            [](R& aRec, int aCode) { aRec.*M = vyn6FarbeTypFromIndex(aCode); }};
}

// Shorthand for a code field over the vyn6<Table>IndexFromTyp/TypFromIndex pair.
#define RM2_CODE(R, M, Table)                                                                  \
    Rm2CodeField<R, decltype(R::M), &R::M, vyn6##Table##IndexFromTyp, vyn6##Table##TypFromIndex>()

// The product type of column 1 of several members: 1 for a coating, 0 for a lens.
inline int Rm2ProduktTypFromFlag(bool aBeschichtung)
{
    return aBeschichtung ? 1 : 0;
}

struct Rm2WriteContext {
    TVyn6Rm2Version Version = rm2_6_10_3;
    Tvyn6PricefieldDecimals Decimals = pfdTwoDecimals;
    Rm2PreisfelderInUse PreisInUse = {true, true, true, true, true};
};

struct Rm2ReadContext {
    Tvyn6PricefieldDecimals Decimals = pfdTwoDecimals;
};

// ---------------------------------------------------------------------------
// Column primitives (shared by the layouts and the special columns)

namespace rm2 {

// Characters aColumn .. aColumn + aWidth - 1 of the line (fewer or none when
// the line is shorter).
inline QStringView FieldView(QStringView aLine, int aColumn, int aWidth)
{
    if (aColumn < 1 || aWidth <= 0 || aColumn > aLine.size())
        return QStringView();
    return aLine.sliced(aColumn - 1, std::min<qsizetype>(aWidth, aLine.size() - (aColumn - 1)));
}
// The same for a line kept as 8-bit (Latin-1) text.
inline QLatin1StringView FieldView(QLatin1StringView aLine, int aColumn, int aWidth)
{
    if (aColumn < 1 || aWidth <= 0 || aColumn > aLine.size())
        return QLatin1StringView();
    return aLine.sliced(aColumn - 1, std::min<qsizetype>(aWidth, aLine.size() - (aColumn - 1)));
}
QString FieldText(const QString& aLine, int aColumn, int aWidth);
// The line with the text put into its columns (the line is padded with
// blanks first when it is shorter).
void PutField(QString& aLine, int aColumn, const QString& aText);

// Trailing blanks removed (Text), blanks at both ends (TextTrimmed) or as
// it stands (TextRaw).
inline QString ReadText(QStringView aText, Rm2FieldKind aKind)
{
    qsizetype begin = 0;
    qsizetype end = aText.size();
    if (aKind != Rm2FieldKind::TextRaw) {
        while (end > 0 && aText[end - 1] == u' ')
            --end;
        if (aKind == Rm2FieldKind::TextTrimmed)
            while (begin < end && aText[begin] == u' ')
                ++begin;
    }
    return aText.sliced(begin, end - begin).toString();
}
int ReadInteger(QStringView aText);
double ReadDecimal(QStringView aText, int aScale);
double ReadIntDecimal(QStringView aText, int aScale);
bool ReadFlag(QStringView aText);
TDateTime ReadDate(QStringView aText);
// A column that is no diameter reads as the empty diameter.
Tvyn6Durchmesser ReadDiameter(QStringView aText);
Tvyn6MaterialSet ReadMaterialFlags(QStringView aText);
int ReadRgb(QStringView aText);
double ReadPrice(QStringView aText, Tvyn6PricefieldDecimals aDecimals);

// The text with every control character (line breaks, tabs, DEL) replaced by
// a blank: inside a value it would break the member into further lines.
QString BlankControlCharacters(const QString& aText);
// The writers put a field straight into the columns of a line that is long
// enough and blank there (aOut points at the field's first column), so a line
// is built without a text per field. A text is cut to the width, control
// characters written as blanks; a number that does not fit its width raises
// ERm2FieldTooWide naming aRecord and aField.
void PutText(char16_t* aOut, QStringView aValue, int aWidth);
void PutInteger(char16_t* aOut, qint64 aValue, int aWidth, const char* aRecord, const char* aField,
                int aColumn);
void PutDecimal(char16_t* aOut, double aValue, int aScale, int aWidth, const char* aRecord,
                const char* aField, int aColumn);
void PutSignedDecimal(char16_t* aOut, double aValue, int aScale, int aWidth, const char* aRecord,
                      const char* aField, int aColumn);
void PutDiameter(char16_t* aOut, const Tvyn6Durchmesser& aValue, int aWidth);
void PutMaterialFlags(char16_t* aOut, const Tvyn6MaterialSet& aValue);
void PutRgb(char16_t* aOut, int aValue);
void PutPrice(char16_t* aOut, double aValue, bool aInUse, Tvyn6PricefieldDecimals aDecimals,
              const char* aRecord, const char* aField, int aColumn);

// The line is empty or blank in columns 1..aKeyEnd: it cannot be a record.
// Returns the reason, or an empty text.
QString LineProblem(const QString& aLine, int aKeyEnd);
QString LineProblem(QLatin1StringView aLine, int aKeyEnd);
// The reason to report a line that holds a control character, or an empty text.
QString LineControlCharacter(const QString& aLine);
QString LineControlCharacter(QLatin1StringView aLine);

} // namespace rm2

namespace rm2 {

// The common case of a numeric column, read without a call: blanks, an
// optional sign, digits, blanks. False for anything else (the caller then
// takes the general conversion, which gives the same value for these).
Q_ALWAYS_INLINE bool ReadPlainNumber(QStringView aText, qint64& aMagnitude, bool& aNegative)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(aText.data());
    const char16_t* const end = p + aText.size();
    // The usual form first: the whole column digits (zero-padded), read
    // without a branch per character.
    if (aText.size() > 0 && aText.size() <= 15) {
        quint64 value = 0;
        bool other = false;
        for (const char16_t* c = p; c < end; ++c) {
            const unsigned digit = unsigned(*c) - u'0';
            other |= digit > 9;
            value = value * 10 + digit;
        }
        if (!other) {
            aNegative = false;
            aMagnitude = qint64(value);
            return true;
        }
    }
    while (p < end && *p == u' ')
        ++p;
    aNegative = false;
    if (p < end && (*p == u'-' || *p == u'+'))
        aNegative = *p++ == u'-';
    qint64 value = 0;
    int digits = 0;
    while (p < end && *p >= u'0' && *p <= u'9' && digits < 15) {
        value = value * 10 + (*p++ - u'0');
        ++digits;
    }
    while (p < end && *p == u' ')
        ++p;
    if (p != end || digits == 0)
        return false;
    aMagnitude = value;
    return true;
}

// The common forms of a five-column diameter, read without a call: two
// digits, two digits or two blanks, then a blank or "E". False for anything
// else (the caller then takes ReadDiameter, which reads these the same way).
// aText holds 5 characters (8 or 16 bits each); the parts as numbers.
template <class Ch>
Q_ALWAYS_INLINE bool ReadPlainDiameterParts(const Ch* c, int& aDm1, int& aDm2, bool& aElliptisch)
{
    auto digit = [](Ch aChar) { return aChar >= Ch('0') && aChar <= Ch('9'); };
    if (!digit(c[0]) || !digit(c[1]))
        return false;
    int dm2 = 0;
    if (digit(c[2]) && digit(c[3]))
        dm2 = (c[2] - Ch('0')) * 10 + (c[3] - Ch('0'));
    else if (c[2] != Ch(' ') || c[3] != Ch(' '))
        return false;
    if (c[4] != Ch(' ') && c[4] != Ch('E') && c[4] != Ch('e'))
        return false;
    aDm1 = (c[0] - Ch('0')) * 10 + (c[1] - Ch('0'));
    aDm2 = dm2;
    aElliptisch = c[4] != Ch(' ');
    return true;
}

Q_ALWAYS_INLINE bool ReadPlainDiameter(QStringView aText, Tvyn6Durchmesser& aValue)
{
    int dm1 = 0;
    int dm2 = 0;
    bool elliptisch = false;
    if (aText.size() != 5 || !ReadPlainDiameterParts(reinterpret_cast<const char16_t*>(aText.data()), dm1, dm2,
                                                     elliptisch))
        return false;
    aValue = Tvyn6Durchmesser::Create(dm1, dm2, elliptisch);
    return true;
}

Q_ALWAYS_INLINE bool ReadPlainDiameter(QLatin1StringView aText, Tvyn6Durchmesser& aValue)
{
    int dm1 = 0;
    int dm2 = 0;
    bool elliptisch = false;
    if (aText.size() != 5 || !ReadPlainDiameterParts(reinterpret_cast<const unsigned char*>(aText.data()), dm1,
                                                     dm2, elliptisch))
        return false;
    aValue = Tvyn6Durchmesser::Create(dm1, dm2, elliptisch);
    return true;
}

Q_ALWAYS_INLINE int ReadIntegerFast(QStringView aText)
{
    qint64 magnitude = 0;
    bool negative = false;
    if (ReadPlainNumber(aText, magnitude, negative)
        && magnitude <= 2147483647LL + (negative ? 1 : 0))
        return int(negative ? -magnitude : magnitude);
    return ReadInteger(aText);
}

} // namespace rm2

// ---------------------------------------------------------------------------
// The generic parser and writer

namespace rm2 {

// std::visit over a field's member, written out so that the compiler keeps
// the whole per-field step inside the parser and writer loops.
template <class R, class F>
inline void VisitField(const Rm2FieldRef<R>& aRef, F&& aVisitor)
{
    static_assert(std::variant_size_v<Rm2FieldRef<R>> == 9);
    switch (aRef.index()) {
    case 0: aVisitor(std::get<0>(aRef)); break;
    case 1: aVisitor(std::get<1>(aRef)); break;
    case 2: aVisitor(std::get<2>(aRef)); break;
    case 3: aVisitor(std::get<3>(aRef)); break;
    case 4: aVisitor(std::get<4>(aRef)); break;
    case 5: aVisitor(std::get<5>(aRef)); break;
    case 6: aVisitor(std::get<6>(aRef)); break;
    case 7: aVisitor(std::get<7>(aRef)); break;
    case 8: aVisitor(std::get<8>(aRef)); break;
    default: break;
    }
}

} // namespace rm2

template <class R>
void Rm2ParseFields(R& aRec, QStringView aLine, const Rm2Layout<R>& aLayout,
                    const Rm2ReadContext& aContext = {})
{
    using K = Rm2FieldKind;
    double priceScale = 0; // taken from the decimals at the first price
    for (const Rm2Field<R>& f : aLayout.Fields) {
        if (f.Kind == K::Blank)
            continue;
        const QStringView t = rm2::FieldView(aLine, f.Column, f.Width);
        rm2::VisitField<R>(
            f.Ref,
            [&](auto ref) {
                using T = decltype(ref);
                if constexpr (std::is_same_v<T, QString R::*>) {
                    aRec.*ref = rm2::ReadText(t, f.Kind);
                } else if constexpr (std::is_same_v<T, int R::*>) {
                    aRec.*ref = f.Kind == K::Rgb ? rm2::ReadRgb(t) : rm2::ReadIntegerFast(t);
                } else if constexpr (std::is_same_v<T, double R::*>) {
                    if (f.Kind == K::Date)
                        aRec.*ref = rm2::ReadDate(t);
                    else if (f.Kind == K::IntDecimal)
                        aRec.*ref = rm2::ReadIntDecimal(t, f.Scale);
                    else
                        aRec.*ref = rm2::ReadDecimal(t, f.Scale);
                } else if constexpr (std::is_same_v<T, bool R::*>) {
                    aRec.*ref = f.Kind == K::FlagExt ? StrToBooleanExt(t) : rm2::ReadFlag(t);
                } else if constexpr (std::is_same_v<T, Tvyn6Durchmesser R::*>) {
                    if (!rm2::ReadPlainDiameter(t, aRec.*ref))
                        aRec.*ref = rm2::ReadDiameter(t);
                } else if constexpr (std::is_same_v<T, Tvyn6MaterialSet R::*>) {
                    aRec.*ref = rm2::ReadMaterialFlags(t);
                } else if constexpr (std::is_same_v<T, Rm2Preise R::*>) {
                    if (priceScale == 0)
                        priceScale = vyn6PricefieldDecimalsDezimalmultiplikator(aContext.Decimals);
                    qint64 magnitude = 0;
                    bool negative = false;
                    (aRec.*ref)[std::size_t(f.Scale)] =
                        rm2::ReadPlainNumber(t, magnitude, negative)
                            ? (negative ? -double(magnitude) : double(magnitude)) / priceScale
                            : rm2::ReadPrice(t, aContext.Decimals);
                } else if constexpr (std::is_same_v<T, Rm2CodeAccess<R>>) {
                    ref.Set(aRec, rm2::ReadIntegerFast(t));
                }
            });
    }
}

template <class R>
QString Rm2FormatFields(const R& aRec, const Rm2Layout<R>& aLayout, const Rm2WriteContext& aContext)
{
    using K = Rm2FieldKind;
    Rm2VersionInt(aContext.Version); // raises for a value outside the enumeration
    // The versions are declared in the order of their codes, so a field is
    // written from its version on by comparing the members.
    auto written = [&aContext](const Rm2Field<R>& f) { return f.Since <= aContext.Version; };
    // The line is made blank at its full length once; each field then goes
    // straight into its columns.
    int length = 0;
    for (const Rm2Field<R>& f : aLayout.Fields) {
        if (written(f))
            length = std::max(length, f.Column - 1 + f.Width);
    }
    QString line(length, Qt::Uninitialized);
    char16_t* const chars = reinterpret_cast<char16_t*>(line.data());
    std::fill_n(chars, length, u' ');
    for (const Rm2Field<R>& f : aLayout.Fields) {
        if (!written(f))
            continue;
        char16_t* const out = chars + (f.Column - 1);
        rm2::VisitField<R>(
            f.Ref,
            [&](auto ref) {
                using T = decltype(ref);
                if constexpr (std::is_same_v<T, std::monostate>) {
                    // blanks
                } else if constexpr (std::is_same_v<T, QString R::*>) {
                    rm2::PutText(out, aRec.*ref, f.Width);
                } else if constexpr (std::is_same_v<T, int R::*>) {
                    if (f.Kind == K::Rgb)
                        rm2::PutRgb(out, aRec.*ref);
                    else
                        rm2::PutInteger(out, aRec.*ref, f.Width, aLayout.RecordName, f.Name,
                                        f.Column);
                } else if constexpr (std::is_same_v<T, double R::*>) {
                    if (f.Kind == K::Date)
                        rm2::PutText(out, DateToYyyymmdd(true, aRec.*ref), f.Width);
                    else if (f.Kind == K::SignedDecimal)
                        rm2::PutSignedDecimal(out, aRec.*ref, f.Scale, f.Width, aLayout.RecordName,
                                              f.Name, f.Column);
                    else
                        rm2::PutDecimal(out, aRec.*ref, f.Scale, f.Width, aLayout.RecordName,
                                        f.Name, f.Column);
                } else if constexpr (std::is_same_v<T, bool R::*>) {
                    *out = (aRec.*ref) ? u'1' : u'0';
                } else if constexpr (std::is_same_v<T, Tvyn6Durchmesser R::*>) {
                    rm2::PutDiameter(out, aRec.*ref, f.Width);
                } else if constexpr (std::is_same_v<T, Tvyn6MaterialSet R::*>) {
                    rm2::PutMaterialFlags(out, aRec.*ref);
                } else if constexpr (std::is_same_v<T, Rm2Preise R::*>) {
                    const std::size_t i = std::size_t(f.Scale);
                    rm2::PutPrice(out, (aRec.*ref)[i], aContext.PreisInUse[i], aContext.Decimals,
                                  aLayout.RecordName, f.Name, f.Column);
                } else if constexpr (std::is_same_v<T, Rm2CodeAccess<R>>) {
                    rm2::PutInteger(out, ref.Get(aRec, aContext.Version), f.Width,
                                    aLayout.RecordName, f.Name, f.Column);
                }
            });
    }
    if (aLayout.TrimTrailingBlanks) {
        qsizetype n = line.size();
        while (n > 0 && line.at(n - 1) == QLatin1Char(' '))
            --n;
        line.truncate(n);
    }
    return line;
}

// Parses every line of a member with aParse (a callable taking the record and
// the line). Lines that cannot be a record of aLayout are skipped and added
// to aIssues with the member name and their line number; lines with control
// characters are read and added there as well (Skipped false).
template <class R, class TParse>
QList<R> Rm2ParseMemberLines(const QString& aMember, const QStringList& aLines,
                             const Rm2Layout<R>& aLayout, TParse aParse,
                             QList<Rm2LineIssue>& aIssues)
{
    QList<R> result;
    for (int i = 0; i < aLines.size(); ++i) {
        const QString& line = aLines.at(i);
        const QString problem = rm2::LineProblem(line, aLayout.KeyEnd);
        if (!problem.isEmpty()) {
            aIssues.append({{aMember, i + 1}, problem, line});
            continue;
        }
        const QString notice = rm2::LineControlCharacter(line);
        if (!notice.isEmpty())
            aIssues.append({{aMember, i + 1}, notice, line, false});
        R rec;
        aParse(rec, line);
        result.append(rec);
    }
    return result;
}
