/*
 * Writes XML as Windows-1252 bytes to a QIODevice and provides text helpers for escaping, ISO
 * dates and durations, element paths and encoding detection. The element writers stack: each typed
 * writer turns its value into text and ends in WriteXmlElementAttr, which writes the start tag
 * through WriteXmlTagAttr, then the value, then the end tag through WriteXmlTag. Every piece
 * passes separately through kvXMLStreamWrite, which encodes it and hands the bytes to WriteBytes.
 * The routines keep no state, so a write failure raises in the middle of an element and leaves the
 * bytes already written in the stream.
 */
#include "base/xml/xml_procs.h"
#include "base/text_compare.h"

#include "base/conversions.h"
#include "base/exceptions.h"
#include "platform/cp1252.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cmath>

namespace {

// Raises when the device takes fewer bytes than given, which includes the -1 that QIODevice::write
// returns on error.
void WriteBytes(QIODevice& aStream, const QByteArray& aBytes)
{
    // An empty text writes nothing and so can never raise.
    if (aBytes.isEmpty())
        return;
    if (aStream.write(aBytes) != aBytes.size())
        throw EInOutError(QStringLiteral("kvXMLStreamWrite -> Schreibfehler: ")
                          + aStream.errorString());
}

// Decimal form: code point 256 gives "&#256;".
void AppendCharRef(QByteArray& aOut, char32_t aCodePoint)
{
    aOut.append("&#");
    aOut.append(QByteArray::number(static_cast<quint32>(aCodePoint)));
    aOut.append(';');
}

// Same form as the byte version, for XmlEscape's QString result.
void AppendCharRef(QString& aOut, char32_t aCodePoint)
{
    aOut.append(QLatin1String("&#"));
    aOut.append(QString::number(static_cast<quint32>(aCodePoint)));
    aOut.append(QLatin1Char(';'));
}

} // namespace

void kvXMLStreamWrite(QIODevice& aStream, QStringView aText)
{
    // The whole text is collected first, so each call issues one write; the reserve assumes one
    // byte per UTF-16 unit and grows only for references.
    QByteArray bytes;
    bytes.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        char b = 0;
        // A zero byte would end the document when it is read again.
        if (c.unicode() != 0 && Cp1252EncodeChar(c, &b)) {
            bytes.append(b);
            continue;
        }
        // No Windows-1252 byte: a character reference keeps the character.
        if (c.isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate()) {
            AppendCharRef(bytes, QChar::surrogateToUcs4(c, aText[i + 1]));
            ++i;
        } else if (c.isSurrogate()) {
            AppendCharRef(bytes, 0xFFFD); // a lone surrogate is no character
        } else {
            AppendCharRef(bytes, c.unicode());
        }
    }
    WriteBytes(aStream, bytes);
}

void WriteXmlTag(QIODevice& aStream, const QString& aTag, bool aClosing)
{
    WriteXmlTagAttr(aStream, aTag, QString(), aClosing);
}

// aAttributes goes in verbatim, so the caller must have escaped it (XmlAttribute does); a closing
// tag drops it.
void WriteXmlTagAttr(QIODevice& aStream, const QString& aTag, const QString& aAttributes,
                     bool aClosing)
{
    kvXMLStreamWrite(aStream, u"<");
    if (aClosing)
        kvXMLStreamWrite(aStream, u"/");
    kvXMLStreamWrite(aStream, aTag);
    if (!aClosing && !aAttributes.isEmpty()) {
        kvXMLStreamWrite(aStream, u" ");
        kvXMLStreamWrite(aStream, aAttributes);
    }
    kvXMLStreamWrite(aStream, u">");
}

void WriteXmlElement(QIODevice& aStream, const QString& aTag, const QString& aValue,
                     bool aEscape, bool aSkipIfEmpty)
{
    WriteXmlElementAttr(aStream, aTag, QString(), aValue, aEscape, aSkipIfEmpty);
}

void WriteXmlElementAttr(QIODevice& aStream, const QString& aTag, const QString& aAttributes,
                         const QString& aValue, bool aEscape, bool aSkipIfEmpty)
{
    // Skipped only when both texts are empty; an empty value with attributes still gives "<tag
    // a="x"></tag>".
    if (aSkipIfEmpty && aValue.isEmpty() && aAttributes.isEmpty())
        return;
    WriteXmlTagAttr(aStream, aTag, aAttributes, false);
    // Without aEscape the value is written raw, so any markup in it becomes part of the document.
    if (aEscape)
        kvXMLStreamWrite(aStream, XmlEscape(aValue));
    else
        kvXMLStreamWrite(aStream, aValue);
    WriteXmlTag(aStream, aTag, true);
}

void WriteXmlBoolElement(QIODevice& aStream, const QString& aTag, bool aValue,
                         bool aSkipIfFalse, bool aAsWords)
{
    WriteXmlBoolElementAttr(aStream, aTag, QString(), aValue, aSkipIfFalse, aAsWords);
}

void WriteXmlBoolElementAttr(QIODevice& aStream, const QString& aTag,
                             const QString& aAttributes, bool aValue, bool aSkipIfFalse,
                             bool aAsWords)
{
    // aSkipIfFalse only suppresses false; true is always written.
    if (!aValue && aSkipIfFalse)
        return;
    QString text;
    if (aAsWords)
        text = aValue ? QStringLiteral("true") : QStringLiteral("false");
    else
        text = aValue ? QStringLiteral("1") : QStringLiteral("0");
    WriteXmlElementAttr(aStream, aTag, aAttributes, text, false, false);
}

void WriteXmlIntElement(QIODevice& aStream, const QString& aTag, qint64 aValue,
                        bool aSkipIfZero)
{
    WriteXmlIntElementAttr(aStream, aTag, QString(), aValue, aSkipIfZero);
}

void WriteXmlIntElementAttr(QIODevice& aStream, const QString& aTag, const QString& aAttributes,
                            qint64 aValue, bool aSkipIfZero)
{
    if (aValue == 0 && aSkipIfZero)
        return;
    WriteXmlElementAttr(aStream, aTag, aAttributes, QString::number(aValue), false, false);
}

void WriteXmlFloatElement(QIODevice& aStream, const QString& aTag, double aValue,
                          bool aSkipIfZero)
{
    WriteXmlFloatElementAttr(aStream, aTag, QString(), aValue, aSkipIfZero);
}

void WriteXmlFloatElementAttr(QIODevice& aStream, const QString& aTag,
                              const QString& aAttributes, double aValue, bool aSkipIfZero)
{
    // Which values count as zero is decided by doubZero, not by an exact comparison.
    if (aSkipIfZero && doubZero(aValue))
        return;
    WriteXmlElementAttr(aStream, aTag, aAttributes, FloatToDataText(false, aValue), false, false);
}

void WriteXmlDateElement(QIODevice& aStream, const QString& aTag, TDateTime aDate)
{
    WriteXmlElement(aStream, aTag, DateToYyyymmdd(true, aDate), false, false);
}

void WriteXmlDateTimeElement(QIODevice& aStream, const QString& aTag, TDateTime aDateTime)
{
    WriteXmlElement(aStream, aTag, DateTimeToYyyymmddhhnnss(true, aDateTime), false, false);
}

void WriteXmlIsoDateElement(QIODevice& aStream, const QString& aTag, TDateTime aDate,
                            bool aSkipIfNull)
{
    if (aSkipIfNull && IsNullDate(aDate))
        return;
    WriteXmlElement(aStream, aTag, DateToIsoText(aDate), false, false);
}

QString XmlEscape(QStringView aText)
{
    QString result;
    // One eighth extra room for the longer references.
    result.reserve(aText.size() + aText.size() / 8);
    // One pass gives the same text as the ordered replacements: every
    // replacement only brings in characters up to 123.
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        switch (c.unicode()) {
        case u'&':
            result.append(QLatin1String("&amp;"));
            continue;
        case u'\r':
            result.append(QLatin1String("&#13;"));
            continue;
        case u'\n':
            result.append(QLatin1String("&#10;"));
            continue;
        case u'<':
            result.append(QLatin1String("&lt;"));
            continue;
        case u'>':
            result.append(QLatin1String("&gt;"));
            continue;
        case u'\'':
            result.append(QLatin1String("&apos;"));
            continue;
        case u'"':
            result.append(QLatin1String("&quot;"));
            continue;
        default:
            break;
        }
        // CR and LF were taken by the switch, so this catches only the other control characters;
        // TAB stays raw. U+0001 gives "&#1;".
        if (c.unicode() < 32 && c.unicode() != u'\t') {
            // No raw control character in a document: a reference that our
            // reader takes back.
            AppendCharRef(result, c.unicode());
        } else if (c.unicode() <= 123) {
            // Only code points up to 123 stay raw, so "|" (124), "~" (126) and "ä" become
            // "&#124;", "&#126;" and "&#228;"; the result is pure 7-bit.
            result.append(c);
        } else if (c.isHighSurrogate() && i + 1 < aText.size() && aText[i + 1].isLowSurrogate()) {
            AppendCharRef(result, QChar::surrogateToUcs4(c, aText[i + 1]));
            ++i;
        } else if (c.isSurrogate()) {
            AppendCharRef(result, 0xFFFD);
        } else {
            AppendCharRef(result, c.unicode());
        }
    }
    return result;
}

QString XmlAttribute(const QString& aName, const QString& aValue)
{
    // An empty value yields the empty text, so the attribute is left out rather than written as
    // name="".
    if (aName.isEmpty() || aValue.isEmpty())
        return QString();
    return aName + QLatin1String("=\"") + XmlEscape(aValue) + QLatin1Char('"');
}

QString AddXmlDeclaration(const QString& aText)
{
    return QStringLiteral("<?xml version=\"1.0\"?>") + aText;
}

QString DateToIsoText(TDateTime aDateTime)
{
    return FormatDateTimeKv(QStringLiteral("yyyy-mm-dd"), aDateTime);
}

TDateTime IsoTextToDateTime(const QString& aText)
{
    // Positions are 1-based as in the header; mid past the end gives the empty text, and
    // StrToIntOrZero turns it into 0, so a text of only the ten date characters has time parts 0.
    auto part = [&aText](int aPosition, int aLength) {
        return StrToIntOrZero(aText.mid(aPosition - 1, aLength));
    };
    TDateTime date = 0;
    TDateTime time = 0;
    // Both parts must encode; a failure of either raises, with the text quoted in the message.
    if (!TryEncodeDate(part(1, 4), part(6, 2), part(9, 2), date)
        || !TryEncodeTime(part(12, 2), part(15, 2), part(18, 2), 0, time))
        RaiseKvException(QStringLiteral("IsoTextToDateTime"),
                         QStringLiteral("'") + aText + QStringLiteral("' ist kein gültiges Datum"));
    return ComposeDateTime(date, time);
}

QString DaysToIsoDuration(double aDays)
{
    // Truncation toward zero: 2.7 gives "P2D", -2.7 gives "P-2D"; NaN or infinity gives "P0D".
    double whole = std::trunc(aDays);
    if (!std::isfinite(whole))
        whole = 0;
    return QLatin1Char('P') + QString::number(static_cast<qint64>(whole)) + QLatin1Char('D');
}

double IsoDurationToDays(const QString& aText)
{
    QString t = aText.trimmed().toUpper();
    double sign = 1;
    if (t.startsWith(QLatin1Char('-'))) {
        sign = -1;
        t.remove(0, 1);
    }
    // Shorter than three characters ("P", "PD") cannot hold a number.
    if (t.size() < 3 || t.front() != QLatin1Char('P'))
        return 0;
    const QChar unit = t.back();
    double factor = 0;
    if (unit == QLatin1Char('D'))
        factor = 1;
    else if (unit == QLatin1Char('W'))
        factor = 7;
    else
        return 0;
    // Strips "P" and the unit: "-P1.5W" leaves "1.5" with sign -1 and factor 7, giving -10.5.
    QString number = t.mid(1, t.size() - 2);
    // DaysToIsoDuration writes a negative number of days as "P-<n>D".
    if (number.startsWith(QLatin1Char('-')) && sign > 0) {
        sign = -1;
        number.remove(0, 1);
    }
    // Digits with at most one decimal separator; nothing else.
    int separators = 0;
    for (const QChar c : number) {
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            ++separators;
        else if (!c.isDigit() || c.unicode() > 127)
            return 0;
    }
    // A lone separator ("P.D") has no digit and is refused.
    if (separators > 1 || number == QLatin1String(".") || number == QLatin1String(","))
        return 0;
    return sign * StrToFloatAnySeparator(number) * factor;
}

QString XmlParentPath(const QString& aPath)
{
    const qsizetype slash = aPath.lastIndexOf(QLatin1Char('/'));
    // No slash or only a leading one ("ABC", "/A") gives the empty text.
    if (slash <= 0)
        return QString();
    return aPath.left(slash);
}

QString XmlUnescapeLineBreaks(const QString& aText)
{
    // Quick return, the same text, when no reference can be present.
    if (!aText.contains(QLatin1Char('&')))
        return aText;
    QString result = aText;
    // Only these two references are resolved; "&amp;" and others stay as they are.
    result.replace(QLatin1String("&#13;"), QStringLiteral("\r"));
    result.replace(QLatin1String("&#10;"), QStringLiteral("\n"));
    return result;
}

bool XmlDeclarationNamesOtherEncoding(const QString& aDeclaration)
{
    // Built once; needs whitespace before "encoding" and accepts either quote character.
    static const QRegularExpression encoding(
        QStringLiteral("\\sencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch match = encoding.match(aDeclaration);
    // The comparison ignores ASCII case, so "UTF-8" counts as UTF-8; a declaration without an
    // encoding gives false.
    return match.hasMatch() && !SameTextAscii(match.captured(1), u"utf-8");
}
