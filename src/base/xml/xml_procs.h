#pragma once
// XML writer routines and text helpers.
//
// All XML of the program is written through these stateless routines: each
// appends text to a byte stream (any QIODevice open for writing, in practice a
// QBuffer that is later saved to a file, a ZIP member or the clipboard).
// Written XML has no line breaks, no indentation and no encoding declaration;
// a whole document is "<?xml version="1.0"?>" followed directly by the root.
//
// Text reaches the stream in Windows-1252. A character that Windows-1252
// cannot hold is written as a character reference (&#NNNN;), so nothing is
// lost; escaped values hold 7-bit text only.

#include "base/date_tools.h"

#include <QIODevice>
#include <QString>
#include <QStringView>

// The part kinds of the XML scanner, in this order (codes 0 to 9).
enum TPartType {
    ptNone,
    ptXmlProlog,
    ptComment,
    ptPI,
    ptDtdc,
    ptStartTag,
    ptEmptyTag,
    ptEndTag,
    ptContent,
    ptCData
};

// Eye side of the lens comparison.
enum TRechtsLinks { RlRechts, RLLinks, RlRechtsUndLinks };

// ---- writer routines -------------------------------------------------------
// A tag is written unchanged, never escaped. Every routine raises Exception
// when the stream refuses the bytes.

// Writes the text in Windows-1252 (characters without a byte, and U+0000,
// as "&#N;").
void kvXMLStreamWrite(QIODevice& aStream, QStringView aText);

// "<tag>" or, when closing, "</tag>".
void WriteXmlTag(QIODevice& aStream, const QString& aTag, bool aClosing);
// "<" ["/"] tag, then (only when not closing and aAttributes is not empty)
// one blank and the attribute text, then ">".
void WriteXmlTagAttr(QIODevice& aStream, const QString& aTag, const QString& aAttributes,
                     bool aClosing);

// Start tag, value (through XmlEscape when aEscape), end tag; nothing when
// aSkipIfEmpty and the value (and the attribute text) are empty.
void WriteXmlElement(QIODevice& aStream, const QString& aTag, const QString& aValue,
                     bool aEscape, bool aSkipIfEmpty);
void WriteXmlElementAttr(QIODevice& aStream, const QString& aTag, const QString& aAttributes,
                         const QString& aValue, bool aEscape, bool aSkipIfEmpty);

// "1"/"0" or, with aAsWords, "true"/"false"; nothing for false when aSkipIfFalse.
void WriteXmlBoolElement(QIODevice& aStream, const QString& aTag, bool aValue,
                         bool aSkipIfFalse, bool aAsWords);
void WriteXmlBoolElementAttr(QIODevice& aStream, const QString& aTag,
                             const QString& aAttributes, bool aValue, bool aSkipIfFalse,
                             bool aAsWords);

// The value in decimal; nothing for 0 when aSkipIfZero.
void WriteXmlIntElement(QIODevice& aStream, const QString& aTag, qint64 aValue,
                        bool aSkipIfZero);
void WriteXmlIntElementAttr(QIODevice& aStream, const QString& aTag, const QString& aAttributes,
                            qint64 aValue, bool aSkipIfZero);

// FloatToDataText of the value ("." as decimal separator, up to 15
// significant digits); nothing when aSkipIfZero and doubZero(aValue).
void WriteXmlFloatElement(QIODevice& aStream, const QString& aTag, double aValue,
                          bool aSkipIfZero);
void WriteXmlFloatElementAttr(QIODevice& aStream, const QString& aTag,
                              const QString& aAttributes, double aValue, bool aSkipIfZero);

// The date as "yyyymmdd", the element always written (empty for a null date).
void WriteXmlDateElement(QIODevice& aStream, const QString& aTag, TDateTime aDate);
// The same with "yyyymmddhhnnss".
void WriteXmlDateTimeElement(QIODevice& aStream, const QString& aTag, TDateTime aDateTime);
// "yyyy-mm-dd"; nothing when aSkipIfNull and the date is below 1.
void WriteXmlIsoDateElement(QIODevice& aStream, const QString& aTag, TDateTime aDate,
                            bool aSkipIfNull);

// ---- text helpers ----------------------------------------------------------

// Escapes, in this order: "&", CR and LF, "<" and ">", apostrophe and double
// quote, then every character above 123 as "&#" + code point + ";" (a
// surrogate pair is one character). The other control characters below 32
// (U+0000 among them; TAB stays) are written as references too, so that a
// saved document always loads again.
QString XmlEscape(QStringView aText);

// name="escaped value", or the empty text when the name or the value is empty.
QString XmlAttribute(const QString& aName, const QString& aValue);

// "<?xml version="1.0"?>" directly followed by the text.
QString AddXmlDeclaration(const QString& aText);

// "yyyy-mm-dd".
QString DateToIsoText(TDateTime aDateTime);
// Year, month, day, hour, minute, second from the fixed positions 1-4, 6-7,
// 9-10, 12-13, 15-16, 18-19 (missing parts count as 0). A text that gives no
// valid date (the empty text included) raises EkvException.
TDateTime IsoTextToDateTime(const QString& aText);

// "P" + the whole days (truncated toward zero) + "D".
QString DaysToIsoDuration(double aDays);
// Reads "P<n>D" (also "P<n>W" as weeks, a fraction, and a "-" before the "P"
// or before the number, as DaysToIsoDuration writes it); any other text gives
// 0. Never raises.
double IsoDurationToDays(const QString& aText);

// The path without its last "/" segment: "/A/B" gives "/A", "/A" gives "".
QString XmlParentPath(const QString& aPath);

// When the text contains "&": every "&#13;" becomes CR, every "&#10;" LF.
QString XmlUnescapeLineBreaks(const QString& aText);

// Whether an XML declaration text ("<?xml ... " up to, not including, "?>")
// names an encoding, and whether that encoding is other than UTF-8.
bool XmlDeclarationNamesOtherEncoding(const QString& aDeclaration);
