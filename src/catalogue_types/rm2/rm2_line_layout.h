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

#include "base/text_hash.h"
#include "base/conversions.h"
#include "base/date_tools.h"
#include "base/exceptions.h"
#include "catalogue_types/code_tables.h"
#include "catalogue_types/diameter.h"
#include "catalogue_types/price_field_types.h"
#include "catalogue_types/rm2/rm2_version.h"

#include <QList>
#include <QSet>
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

// Equal texts read within one pass share one text: a catalogue repeats
// names and info lines for many lenses and coatings, and each text held
// once saves a block per repeat. (A null text and an empty one both give
// the text as it came.)
class Rm2SharedTexts {
public:
    QString operator()(const QString& aText)
    {
        if (aText.isEmpty())
            return aText;
        auto it = fTexts.constFind(aText);
        if (it == fTexts.cend())
            it = fTexts.insert(aText);
        return *it;
    }
    // The texts held.
    qsizetype Count() const { return fTexts.size(); }

private:
    TextKeySet fTexts;
};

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
// The same for a field of an 8-bit line.
inline QString ReadText(QLatin1StringView aText, Rm2FieldKind aKind)
{
    qsizetype begin = 0;
    qsizetype end = aText.size();
    if (aKind != Rm2FieldKind::TextRaw) {
        while (end > 0 && aText[end - 1] == QLatin1Char(' '))
            --end;
        if (aKind == Rm2FieldKind::TextTrimmed)
            while (begin < end && aText[begin] == QLatin1Char(' '))
                ++begin;
    }
    return QString(aText.sliced(begin, end - begin));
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
template <class Ch>
Q_ALWAYS_INLINE bool ReadPlainNumberOf(const Ch* p, qsizetype aSize, qint64& aMagnitude, bool& aNegative)
{
    const Ch* const end = p + aSize;
    // The usual form first: the whole column digits (zero-padded), read
    // without a branch per character.
    if (aSize > 0 && aSize <= 15) {
        quint64 value = 0;
        bool other = false;
        for (const Ch* c = p; c < end; ++c) {
            const unsigned digit = unsigned(*c) - unsigned('0');
            other |= digit > 9;
            value = value * 10 + digit;
        }
        if (!other) {
            aNegative = false;
            aMagnitude = qint64(value);
            return true;
        }
    }
    while (p < end && *p == Ch(' '))
        ++p;
    aNegative = false;
    if (p < end && (*p == Ch('-') || *p == Ch('+')))
        aNegative = *p++ == Ch('-');
    qint64 value = 0;
    int digits = 0;
    while (p < end && *p >= Ch('0') && *p <= Ch('9') && digits < 15) {
        value = value * 10 + (*p++ - Ch('0'));
        ++digits;
    }
    while (p < end && *p == Ch(' '))
        ++p;
    if (p != end || digits == 0)
        return false;
    aMagnitude = value;
    return true;
}

Q_ALWAYS_INLINE bool ReadPlainNumber(QStringView aText, qint64& aMagnitude, bool& aNegative)
{
    return ReadPlainNumberOf(reinterpret_cast<const char16_t*>(aText.data()), aText.size(), aMagnitude,
                             aNegative);
}

Q_ALWAYS_INLINE bool ReadPlainNumber(QLatin1StringView aText, qint64& aMagnitude, bool& aNegative)
{
    return ReadPlainNumberOf(reinterpret_cast<const unsigned char*>(aText.data()), aText.size(), aMagnitude,
                             aNegative);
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

// Calls aRead with the field of an 8-bit line as 16-bit text, made on the
// stack for the usual short fields: the general conversions then read it.
template <class F>
inline auto WithWideText(QLatin1StringView aText, F&& aRead)
{
    constexpr qsizetype kStack = 64;
    if (aText.size() > kStack)
        return aRead(QStringView(QString(aText)));
    char16_t wide[kStack];
    for (qsizetype i = 0; i < aText.size(); ++i)
        wide[i] = char16_t(static_cast<unsigned char>(aText[i].toLatin1()));
    return aRead(QStringView(wide, aText.size()));
}
inline auto WithWideText(QStringView aText, auto&& aRead)
{
    return aRead(aText);
}

// The readers below give what the general readers above give (ReadInteger,
// ReadDecimal, ...) for every text; they read the common forms of a column
// (zero-padded or blank numbers, blank dates, "0"/"1" flags) on the spot,
// for 16- or 8-bit text, and hand anything else to the general reader.

template <class TView>
Q_ALWAYS_INLINE int ReadIntegerFast(TView aText)
{
    qint64 magnitude = 0;
    bool negative = false;
    if (ReadPlainNumber(aText, magnitude, negative)
        && magnitude <= 2147483647LL + (negative ? 1 : 0))
        return int(negative ? -magnitude : magnitude);
    return WithWideText(aText, [](QStringView aWide) { return ReadInteger(aWide); });
}

template <class TView>
Q_ALWAYS_INLINE bool ReadFlagFast(TView aText)
{
    return ReadIntegerFast(aText) > 0;
}

// StrToBooleanExt: of the texts it takes as true, only "1" has one character.
template <class TView>
Q_ALWAYS_INLINE bool ReadFlagExtFast(TView aText)
{
    if (aText.size() <= 1)
        return aText.size() == 1 && aText[0] == QLatin1Char('1');
    return WithWideText(aText, [](QStringView aWide) { return StrToBooleanExt(aWide); });
}

template <class TView>
Q_ALWAYS_INLINE double ReadIntDecimalFast(TView aText, int aScale)
{
    return double(ReadIntegerFast(aText)) / double(aScale);
}

// StrToFloatAnySeparator's short way (blanks anywhere, an optional sign before
// the digits, up to 15 digits) read in place; anything else goes the general way.
template <class TView>
Q_ALWAYS_INLINE double ReadDecimalFast(TView aText, int aScale)
{
    double number = 0;
    if (!ReadBlankedInteger(aText, number))
        return WithWideText(aText, [aScale](QStringView aWide) { return ReadDecimal(aWide, aScale); });
    return number / double(aScale);
}

// The date of an 8-column field: blank (no date) and eight digits read in
// place, as CompactTextToDateTime reads them.
template <class TView>
Q_ALWAYS_INLINE TDateTime ReadDateFast(TView aText)
{
    const qsizetype n = aText.size();
    if (n <= 8) {
        bool blank = true;
        bool digits = n == 8;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = aText[i].unicode();
            blank &= u == u' ';
            digits &= u >= u'0' && u <= u'9';
        }
        if (blank) {
            static const TDateTime kNoDate = ReadDate(QStringView());
            return kNoDate;
        }
        if (digits) {
            const auto number = [&aText](qsizetype aFrom, qsizetype aTo) {
                int v = 0;
                for (qsizetype i = aFrom; i < aTo; ++i)
                    v = v * 10 + (aText[i].unicode() - u'0');
                return v;
            };
            const int y = number(0, 4);
            const int m = number(4, 6);
            const int d = number(6, 8);
            TDateTime date = 0;
            if ((y != 0 || m != 0 || d != 0) && !TryEncodeDate(y, m, d, date))
                date = 0;
            return ComposeDateTime(date, 0);
        }
    }
    return WithWideText(aText, [](QStringView aWide) { return ReadDate(aWide); });
}

template <class TView>
Q_ALWAYS_INLINE double ReadPriceFast(TView aText, Tvyn6PricefieldDecimals aDecimals, double& aScale)
{
    qint64 magnitude = 0;
    bool negative = false;
    if (ReadPlainNumber(aText, magnitude, negative)) {
        if (aScale == 0)
            aScale = vyn6PricefieldDecimalsDezimalmultiplikator(aDecimals);
        return (negative ? -double(magnitude) : double(magnitude)) / aScale;
    }
    return WithWideText(aText, [aDecimals](QStringView aWide) { return ReadPrice(aWide, aDecimals); });
}

// ReadMaterialFlags: each column is a flag read with StrToBooleanExt.
template <class TView>
Q_ALWAYS_INLINE Tvyn6MaterialSet ReadMaterialFlagsFast(TView aText)
{
    auto flag = [&aText](qsizetype i) { return i < aText.size() && aText[i] == QLatin1Char('1'); };
    return vyn6MaterialSetFromFlags(flag(0), flag(1), flag(2), flag(3));
}

template <class TView>
Q_ALWAYS_INLINE Tvyn6Durchmesser ReadDiameterFast(TView aText)
{
    Tvyn6Durchmesser value;
    if (ReadPlainDiameter(aText, value))
        return value;
    return WithWideText(aText, [](QStringView aWide) { return ReadDiameter(aWide); });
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

namespace rm2 {

template <class R, class TView>
void ParseFieldsOf(R& aRec, TView aLine, const Rm2Layout<R>& aLayout, const Rm2ReadContext& aContext)
{
    using K = Rm2FieldKind;
    double priceScale = 0; // taken from the decimals at the first price
    for (const Rm2Field<R>& f : aLayout.Fields) {
        if (f.Kind == K::Blank)
            continue;
        const TView t = FieldView(aLine, f.Column, f.Width);
        VisitField<R>(
            f.Ref,
            [&](auto ref) {
                using T = decltype(ref);
                if constexpr (std::is_same_v<T, QString R::*>) {
                    aRec.*ref = ReadText(t, f.Kind);
                } else if constexpr (std::is_same_v<T, int R::*>) {
                    aRec.*ref = f.Kind == K::Rgb
                                    ? WithWideText(t, [](QStringView aWide) { return ReadRgb(aWide); })
                                    : ReadIntegerFast(t);
                } else if constexpr (std::is_same_v<T, double R::*>) {
                    if (f.Kind == K::Date)
                        aRec.*ref = ReadDateFast(t);
                    else if (f.Kind == K::IntDecimal)
                        aRec.*ref = ReadIntDecimalFast(t, f.Scale);
                    else
                        aRec.*ref = ReadDecimalFast(t, f.Scale);
                } else if constexpr (std::is_same_v<T, bool R::*>) {
                    aRec.*ref = f.Kind == K::FlagExt ? ReadFlagExtFast(t) : ReadFlagFast(t);
                } else if constexpr (std::is_same_v<T, Tvyn6Durchmesser R::*>) {
                    aRec.*ref = ReadDiameterFast(t);
                } else if constexpr (std::is_same_v<T, Tvyn6MaterialSet R::*>) {
                    aRec.*ref = ReadMaterialFlagsFast(t);
                } else if constexpr (std::is_same_v<T, Rm2Preise R::*>) {
                    (aRec.*ref)[std::size_t(f.Scale)] = ReadPriceFast(t, aContext.Decimals, priceScale);
                } else if constexpr (std::is_same_v<T, Rm2CodeAccess<R>>) {
                    ref.Set(aRec, ReadIntegerFast(t));
                }
            });
    }
}

} // namespace rm2

template <class R>
void Rm2ParseFields(R& aRec, QStringView aLine, const Rm2Layout<R>& aLayout,
                    const Rm2ReadContext& aContext = {})
{
    rm2::ParseFieldsOf(aRec, aLine, aLayout, aContext);
}

// The same for a line kept as 8-bit (Latin-1) text: the same values, without
// a 16-bit copy of the line.
template <class R>
void Rm2ParseFields(R& aRec, QLatin1StringView aLine, const Rm2Layout<R>& aLayout,
                    const Rm2ReadContext& aContext = {})
{
    rm2::ParseFieldsOf(aRec, aLine, aLayout, aContext);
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
