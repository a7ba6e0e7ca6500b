/*
 * Reads and writes the head member of an RM2 file through one table of keys. Each key pairs a key
 * text with a getter and a setter on one TRm2DataHead field, so loading and saving share the same
 * key list and the same order. LoadFromStrings splits each line at column 30 into key and value
 * and looks the key up in the table. SaveToStrings walks the table in order and pads each key to
 * 30 columns. The TStringList overloads copy lines to or from a QStringList and reuse the
 * QStringList versions, and two free helpers convert a whole member between Windows-1252 bytes and
 * lines.
 */
#include "catalogue_types/rm2/rm2_head.h"

#include "base/conversions.h"
#include "base/string_list.h"
#include "catalogue_types/rm2/rm2_line_layout.h"
#include "catalogue_types/rm2/rm2_version.h"
#include "platform/cp1252.h"

#include <functional>
#include <vector>

namespace {

// Width of the key column: on reading and on writing, the value starts at the 31st character of a
// line.
constexpr int kKeyWidth = 30;
// Limits the value only on reading; SaveToStrings writes the value at full length.
constexpr int kMaxValueLength = 250;

// One head line: its key text and the conversion of one field to and from its value text.
struct HeadKey {
    QString Key;
    std::function<QString(const TRm2DataHead&)> Get;
    std::function<void(TRm2DataHead&, const QString&)> Set;
};

// The value is the text field itself, unchanged in both directions; the member pointer is captured
// so one helper serves every text key.
HeadKey TextKey(const char* aKey, QString TRm2DataHead::*aField)
{
    return {QString::fromLatin1(aKey), [aField](const TRm2DataHead& h) { return h.*aField; },
            [aField](TRm2DataHead& h, const QString& v) { h.*aField = v; }};
}

// Dates are written through DateToYyyymmdd and read back through CompactTextToDateTime.
HeadKey DateKey(const char* aKey, TDateTime TRm2DataHead::*aField)
{
    return {QString::fromLatin1(aKey),
            [aField](const TRm2DataHead& h) { return DateToYyyymmdd(true, h.*aField); },
            [aField](TRm2DataHead& h, const QString& v) { h.*aField = CompactTextToDateTime(v); }};
}

// Integers are written in decimal; on reading, text that StrToIntOrZero cannot parse gives 0.
HeadKey IntKey(const char* aKey, int TRm2DataHead::*aField)
{
    return {QString::fromLatin1(aKey),
            [aField](const TRm2DataHead& h) { return QString::number(h.*aField); },
            [aField](TRm2DataHead& h, const QString& v) { h.*aField = StrToIntOrZero(v); }};
}

// The keys in the order they are written.
const std::vector<HeadKey>& HeadKeys()
{
    // Built once, on the first call. The push order below is the write order of SaveToStrings; on
    // reading, the order only decides which key matches first.
    static const std::vector<HeadKey> keys = [] {
        using H = TRm2DataHead;
        std::vector<HeadKey> k;
        k.push_back(TextKey("version", &H::Version));
        k.push_back(TextKey("Software-id", &H::SoftwareID));
        k.push_back(TextKey("comment", &H::Comment));
        k.push_back(TextKey("uid-manufacturer", &H::uidmanufacturer));
        k.push_back(TextKey("uid-postedit", &H::uidpostedit));
        k.push_back(DateKey("Valid-from", &H::GueltigAb));
        k.push_back(DateKey("Valid-until", &H::GueltigBis));
        k.push_back(TextKey("country", &H::Land));
        k.push_back(TextKey("language", &H::SprachVersion));
        k.push_back(TextKey("manufacturer-code", &H::HerstellerCode));
        k.push_back(TextKey("manufacturer-subcode", &H::HerstellerSubCode));
        k.push_back(TextKey("manufacturer-name", &H::Herstellername));
        k.push_back(TextKey("manufacturer-subname", &H::HerstellerSubname));
        k.push_back(TextKey("street", &H::Strasse));
        k.push_back(TextKey("zip-code", &H::PLZ));
        k.push_back(TextKey("city", &H::Ort));
        k.push_back(TextKey("po-box-zip-code", &H::PlzPf));
        k.push_back(TextKey("po-box-text", &H::Postfach));
        k.push_back(TextKey("phone", &H::TelefonZentrale));
        k.push_back(TextKey("fax", &H::FaxZentrale));
        k.push_back(TextKey("phone-order", &H::TelefonBestellannahme));
        k.push_back(TextKey("fax-order", &H::FaxBestellannahme));
        k.push_back(TextKey("mail", &H::HerstellerMailTo));
        k.push_back(TextKey("Url", &H::HerstellerUrl));
        // Written as "+" or "-"; on reading, any text other than exactly "-" gives true.
        k.push_back({QStringLiteral("pricedefinition-cylinder"),
                     [](const H& h) {
                         return h.PreisdefinitionCylinderPlus ? QStringLiteral("+")
                                                              : QStringLiteral("-");
                     },
                     [](H& h, const QString& v) {
                         h.PreisdefinitionCylinderPlus = v != QLatin1String("-");
                     }});
        k.push_back(IntKey("cylindergroup-base", &H::ZB));
        k.push_back(IntKey("cylindergroup-1", &H::ZG1));
        k.push_back(IntKey("cylindergroup-2", &H::ZG2));
        k.push_back(IntKey("prismgroup-1", &H::PG1));
        k.push_back(IntKey("prismgroup-2", &H::PG2));
        k.push_back(IntKey("prismgroup-3", &H::PG3));
        k.push_back(IntKey("prismgroup-4", &H::PG4));
        k.push_back(IntKey("prismgroup-5", &H::PG5));
        k.push_back(TextKey("currencydescription", &H::WaehrungVorKomma));
        k.push_back(TextKey("currencydescription-decimals", &H::WaehrungnachKomma));
        // Stored as the numeric index of the decimals enumeration, converted both ways with the
        // vyn6PricefieldDecimals index functions.
        k.push_back({QStringLiteral("pricefield-decimals"),
                     [](const H& h) {
                         return QString::number(
                             vyn6PricefieldDecimalsIndexFromTyp(h.PriceFieldDecimals));
                     },
                     [](H& h, const QString& v) {
                         h.PriceFieldDecimals =
                             vyn6PricefieldDecimalsTypFromIndex(StrToIntOrZero(v));
                     }});
        // Five keys, pricefield-01 to pricefield-05, each with the price-field type code as two
        // digits. i is captured by value, so each lambda reads and writes its own array slot.
        for (int i = 0; i < 5; ++i)
            k.push_back({QStringLiteral("pricefield-") + IntToZeroPaddedText(i + 1, 2),
                         [i](const H& h) {
                             return IntToZeroPaddedText(PriceFieldTypeCode(h.Preisfeldtyp[i]), 2);
                         },
                         [i](H& h, const QString& v) {
                             h.Preisfeldtyp[i] = PriceFieldTypeFromCode(StrToIntOrZero(v));
                         }});
        // Keys pricefield-description-01 to -05, whose values are the texts of
        // PreisfeldBezeichnung.
        for (int i = 0; i < 5; ++i)
            k.push_back({QStringLiteral("pricefield-description-") + IntToZeroPaddedText(i + 1, 2),
                         [i](const H& h) { return h.PreisfeldBezeichnung[i]; },
                         [i](H& h, const QString& v) { h.PreisfeldBezeichnung[i] = v; }});
        k.push_back(IntKey("characterset", &H::Zeichensatz));
        k.push_back(TextKey("printpricelist-filename-pdf", &H::XfdfPdfFilename));
        k.push_back(TextKey("printpricelist-filename-xfdf", &H::XfdfFilename));
        return k;
    }();
    return keys;
}

} // namespace

// Applies the lines in their order: for each line, the first table key that equals the line's key
// (ignoring case) gets the value, and lines with no matching key are skipped. A key that appears
// twice in the input ends with its last value, and fields without a line keep what they had.
void TRm2DataHead::LoadFromStrings(const QStringList& aStrings)
{
    const std::vector<HeadKey>& keys = HeadKeys();
    for (const QString& line : aStrings) {
        // For example, "country" padded with blanks to 30 characters and then "DE" gives key
        // "country" and value "DE"; TrimRightBlanks removes trailing blanks only, so leading
        // blanks in a value stay.
        const QString key = TrimRightBlanks(line.left(kKeyWidth));
        const QString value = TrimRightBlanks(line.mid(kKeyWidth, kMaxValueLength));
        for (const HeadKey& k : keys) {
            if (SameTextAscii(k.Key, key)) {
                k.Set(*this, value);
                break;
            }
        }
    }
}

void TRm2DataHead::LoadFromStrings(const TStringList& aStrings)
{
    QStringList lines;
    for (int i = 0; i < aStrings.Count(); ++i)
        lines.append(aStrings.Strings(i));
    LoadFromStrings(lines);
}

// Each line is the key padded to 30 characters followed directly by the value;
// BlankControlCharacters keeps a value from carrying line breaks into the output.
void TRm2DataHead::SaveToStrings(QStringList& aStrings) const
{
    aStrings.clear();
    for (const HeadKey& k : HeadKeys()) {
        aStrings.append(PadRightBlanks(k.Key, kKeyWidth) + rm2::BlankControlCharacters(k.Get(*this)));
    }
}

// Formats through the QStringList overload, then replaces the whole contents of aStrings.
void TRm2DataHead::SaveToStrings(TStringList& aStrings) const
{
    QStringList lines;
    SaveToStrings(lines);
    aStrings.Clear();
    for (const QString& line : lines)
        aStrings.Add(line);
}

std::array<bool, 5> TRm2DataHead::PreisfelderInUse() const
{
    std::array<bool, 5> r{};
    for (std::size_t i = 0; i < 5; ++i)
        r[i] = Preisfeldtyp[i] != pftNichtGefuellt;
    return r;
}

int TRm2DataHead::FileVersionNumber() const
{
    return Rm2FileVersionNumber(Version);
}

// Walks the characters: a CR or an LF ends a line, and a CR followed directly by an LF counts as
// one break. For example, "a\r\nb\n" gives "a","b", and "a\r\rb" gives "a","","b".
QStringList Rm2MemberBytesToLines(QByteArrayView aBytes)
{
    const QString text = Cp1252ToString(aBytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // Text after the last break becomes the last line; when the text ends in a break, no extra
    // line is added.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Every line, the last one included, gets CR LF, so Rm2MemberBytesToLines gives the same lines
// back when every character could be encoded.
QByteArray Rm2LinesToMemberBytes(const QStringList& aLines, bool* aAllEncodable)
{
    bool all = true;
    QByteArray result;
    for (const QString& line : aLines) {
        bool lineOk = true;
        result += StringToCp1252(line, &lineOk);
        result += "\r\n";
        // A failure in any line makes the total false, but encoding still goes on through all the
        // lines.
        all = all && lineOk;
    }
    if (aAllEncodable)
        *aAllEncodable = all;
    return result;
}
