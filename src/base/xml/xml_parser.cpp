/*
 * Turns a byte document into scan-line reports for one callback that can be replaced while it
 * runs. XmlReader cuts the bytes into parts and decodes names and texts, and XmlWalker enforces
 * the document structure on top of it. TkvXMLParser drives both: LoadFromBuffer stores the bytes,
 * and CheckWellFormed runs one full checking pass. ScanAll then reads the document a second time
 * with the per-part checks off and reports each part, while RootElementName reads only as far as
 * the first element. A callback replaced during a report stays alive until the outermost report
 * has returned.
 */
#include "base/xml/xml_parser.h"

#include "base/string_list.h"
#include "base/xml/xml_procs.h"
#include "platform/cp1252.h"

#include <QStringDecoder>

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// A stretch of the document's bytes: [Begin, End).
struct Span {
    // Byte offsets into the document buffer; Begin is included and End is not, so an empty span
    // has Begin == End.
    qsizetype Begin = 0;
    qsizetype End = 0;
    bool Ascii = true; // names: no byte above 127
    qsizetype Size() const { return End - Begin; }
};

// An attribute as two spans: its name, and its value without the quotes; the value is decoded only
// when it is reported.
struct RawAttribute {
    Span Name;
    Span Value;
};

// One part of the document, as byte positions; nothing is decoded here.
struct XmlPart {
    // Stays ptNone when Next finds no further part.
    TPartType Type = ptNone;
    qsizetype Offset = 0;
    Span Name;                            // tags and processing instructions
    std::vector<RawAttribute> Attributes; // start and empty tags (kept between parts)
    Span Text;                            // content and CDATA
    // Set only for content parts; true when every byte is a blank as IsBlank defines it, which
    // lets whitespace outside the root pass.
    bool WhitespaceOnly = false;
};

// The four XML whitespace characters; any other control byte counts as text.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Every byte from 0x80 up is accepted, so a name in UTF-8 or Windows-1252 passes byte by byte
// without being decoded; digits, '-' and '.' may not start a name.
bool IsNameStart(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

bool IsNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return IsNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

// The Char production of XML 1.0 over code points; the surrogates D800..DFFF and FFFE, FFFF fall
// outside it.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The byte-order mark in front of the document is skipped.
qsizetype BodyStart(const QByteArray& aDocument)
{
    // The UTF-8 byte-order mark is three bytes; parsing begins after it, and an XML declaration is
    // accepted only at that offset.
    return aDocument.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// Reads a document: splits it into parts, checks the syntax of each part and
// decodes names and texts on request. A document is read twice: once to
// check it (names and texts stay bytes), once to report it.
class XmlReader {
public:
    // aCheck: check references and attribute names on the way (off for a
    // document that was checked before).
    XmlReader(const QByteArray& aDocument, bool aUtf8, bool aCheck)
        : fData(aDocument.constData()), fSize(aDocument.size()), fUtf8(aUtf8), fCheck(aCheck)
    {
    }

    [[noreturn]] void Fail(qsizetype aOffset, const QString& aDetail) const
    {
        int line = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < aOffset && i < fSize; ++i) {
            if (fData[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        throw EkvXmlParseError(aDetail, line, static_cast<int>(aOffset - lineStart + 1));
    }

    qsizetype Size() const { return fSize; }

    // The next part from aPos on; false at the end of the document. Raises
    // on broken syntax, an unknown entity or a bad character reference (the
    // order of the parts is the caller's to check).
    bool Next(qsizetype& aPos, XmlPart& aPart) const
    {
        // Reset first, so a false return leaves ptNone.
        aPart.Type = ptNone;
        if (aPos >= fSize)
            return false;
        aPart.Offset = aPos;
        // A part that does not start with '<' is character content, running up to the next '<' or
        // to the end of the buffer.
        if (fData[aPos] != '<') {
            qsizetype end = Find('<', aPos);
            if (end < 0)
                end = fSize;
            aPart.Type = ptContent;
            aPart.Text = {aPos, end};
            aPart.WhitespaceOnly = true;
            for (qsizetype i = aPos; i < end; ++i) {
                if (!IsBlank(fData[i])) {
                    aPart.WhitespaceOnly = false;
                    break;
                }
            }
            // Whitespace holds no '&', so the reference check is skipped for it.
            if (!aPart.WhitespaceOnly && fCheck)
                CheckReferences(aPart.Text);
            aPos = end;
            return true;
        }
        // The order of the prefix tests matters: '<!--' and '<![CDATA[' must be tried before the
        // general '<!' of a document type declaration, and '</' before ReadTag.
        if (StartsWith(aPos, "<?"))
            return ReadPI(aPos, aPart);
        if (StartsWith(aPos, "<!--")) {
            const qsizetype close = Find("-->", aPos + 4);
            if (close < 0)
                Fail(aPos, QStringLiteral("Kommentar nicht abgeschlossen"));
            aPart.Type = ptComment;
            // Resumes after the three bytes of '-->'; the comment text itself is not kept.
            aPos = close + 3;
            return true;
        }
        if (StartsWith(aPos, "<![CDATA[")) {
            const qsizetype close = Find("]]>", aPos + 9);
            if (close < 0)
                Fail(aPos, QStringLiteral("CDATA-Abschnitt nicht abgeschlossen"));
            aPart.Type = ptCData;
            // The text span leaves out the nine bytes of '<![CDATA[' and the closing ']]>'; no
            // references are resolved in it.
            aPart.Text = {aPos + 9, close};
            aPos = close + 3;
            return true;
        }
        if (StartsWith(aPos, "<!"))
            return ReadDtd(aPos, aPart);
        if (StartsWith(aPos, "</")) {
            qsizetype p = aPos + 2;
            // Blanks are allowed between the name and the '>' of an end tag, but not between '</'
            // and the name.
            aPart.Name = ReadName(p, QStringLiteral("Name im End-Tag erwartet"));
            SkipBlanks(p);
            if (p >= fSize || fData[p] != '>')
                Fail(p, QStringLiteral("'>' im End-Tag </%1> erwartet").arg(Name(aPart.Name)));
            aPart.Type = ptEndTag;
            aPos = p + 1;
            return true;
        }
        return ReadTag(aPos, aPart);
    }

    // Whether two names are the same name: the same bytes, or (a name with
    // bytes above 127 can be UTF-8 or Windows-1252) the same decoded text.
    bool SameName(Span aA, Span aB) const
    {
        // Fast path for equal length and equal bytes; the first-byte test rejects most different
        // names before memcmp runs.
        if (aA.Size() == aB.Size() && fData[aA.Begin] == fData[aB.Begin]
            && std::memcmp(fData + aA.Begin, fData + aB.Begin, size_t(aA.Size())) == 0)
            return true;
        // Two ASCII names decode one to one, so different bytes mean different names. If either
        // name has a high byte, both are decoded and the texts compared, so two byte spellings
        // that decode to the same text count as one name.
        if (aA.Ascii && aB.Ascii)
            return false;
        return DecodeRun(aA) == DecodeRun(aB);
    }

    // A hash that agrees with SameName.
    size_t NameHash(Span aName) const
    {
        // An ASCII name hashes its raw bytes and any other name hashes the UTF-8 of its decoded
        // text; for ASCII the two are the same bytes, which keeps the hash in step with SameName.
        if (aName.Ascii)
            return std::hash<std::string_view>()(View(aName));
        const QString name = DecodeRun(aName);
        QByteArray latin = name.toUtf8();
        return std::hash<std::string_view>()(
            std::string_view(latin.constData(), size_t(latin.size())));
    }

    // A view into the document buffer, valid only while that buffer lives unchanged.
    std::string_view View(Span aSpan) const
    {
        return std::string_view(fData + aSpan.Begin, size_t(aSpan.Size()));
    }

    QString Name(Span aName) const { return DecodeRun(aName); }

    // Raw text without references.
    QString DecodeRun(Span aRun) const
    {
        // Pure ASCII is copied through Latin-1 without a decoder; IsAscii scans the bytes here,
        // because the Ascii flag of Span is set only for names.
        const QByteArrayView bytes(fData + aRun.Begin, aRun.Size());
        if (IsAscii(aRun))
            return QString::fromLatin1(bytes);
        // In a UTF-8 document each run is decoded on its own. A run that is not valid UTF-8 falls
        // through to the Windows-1252 decoding below instead of raising here.
        if (fUtf8) {
            // A U+FEFF inside the document is a character like any other; only
            // the byte-order mark in front of the document is skipped (BodyStart).
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless
                                       | QStringDecoder::Flag::ConvertInitialBom);
            QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
        return Cp1252ToString(bytes);
    }

    // Text with references resolved; attribute values get their whitespace
    // characters normalised to blanks. The references were checked before.
    QString DecodeText(Span aText, bool aAttribute) const
    {
        // Fast path: without '&' the whole span is one run.
        const qsizetype amp = FindIn('&', aText);
        if (amp < 0) {
            QString run = DecodeRun(aText);
            if (aAttribute)
                NormaliseWhitespace(run);
            return run;
        }
        QString result;
        result.reserve(aText.Size());
        qsizetype runStart = aText.Begin;
        // Decodes the bytes between the last reference and aEnd; it is called before each
        // reference and once at the end. Only these runs are normalised, so a character reference
        // such as &#10; in an attribute keeps its line feed.
        auto flushRun = [&](qsizetype aEnd) {
            if (aEnd <= runStart)
                return;
            QString run = DecodeRun({runStart, aEnd});
            if (aAttribute)
                NormaliseWhitespace(run);
            result.append(run);
        };
        qsizetype p = amp;
        while (p < aText.End) {
            if (fData[p] != '&') {
                ++p;
                continue;
            }
            flushRun(p);
            // The checking pass has already validated the references; p moves past the ';' and a
            // new run starts there.
            const qsizetype semi = ReferenceEnd(p, aText.End);
            AppendReference(result, p, semi);
            p = semi + 1;
            runStart = p;
        }
        flushRun(aText.End);
        return result;
    }

private:
    // Tab, CR and LF each become one blank and runs are not collapsed, so a CR LF pair turns into
    // two blanks.
    static void NormaliseWhitespace(QString& aText)
    {
        for (QChar& c : aText) {
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        }
    }

    bool IsAscii(Span aSpan) const
    {
        for (qsizetype i = aSpan.Begin; i < aSpan.End; ++i) {
            if (static_cast<unsigned char>(fData[i]) >= 0x80)
                return false;
        }
        return true;
    }

    // A prefix test with a bounds check: it returns false near the end of the buffer instead of
    // reading past it.
    bool StartsWith(qsizetype aPos, const char* aText) const
    {
        const qsizetype n = qsizetype(std::strlen(aText));
        return aPos + n <= fSize && std::memcmp(fData + aPos, aText, size_t(n)) == 0;
    }

    // Searches from aFrom to the end of the document, so aFrom must not be past fSize; returns an
    // absolute offset or -1.
    qsizetype Find(char aChar, qsizetype aFrom) const
    {
        const void* hit = std::memchr(fData + aFrom, aChar, size_t(fSize - aFrom));
        return hit ? static_cast<const char*>(hit) - fData : -1;
    }

    // Like Find, but limited to the span; the result is still an absolute offset.
    qsizetype FindIn(char aChar, Span aSpan) const
    {
        const void* hit = std::memchr(fData + aSpan.Begin, aChar, size_t(aSpan.Size()));
        return hit ? static_cast<const char*>(hit) - fData : -1;
    }

    qsizetype Find(const char* aText, qsizetype aFrom) const
    {
        return QByteArrayView(fData, fSize).indexOf(QByteArrayView(aText), aFrom);
    }

    // Advances p over blanks and tells whether at least one was skipped, which ReadTag needs in
    // order to demand a blank before each attribute.
    bool SkipBlanks(qsizetype& p) const
    {
        const qsizetype start = p;
        while (p < fSize && IsBlank(fData[p]))
            ++p;
        return p > start;
    }

    // ORs the bytes of the name together: the result stays below 0x80 only when every byte is
    // ASCII, so a name with any byte of 0x80 or above gets Ascii false.
    Span ReadName(qsizetype& p, const QString& aError) const
    {
        if (p >= fSize || !IsNameStart(fData[p]))
            Fail(p, aError);
        const qsizetype start = p;
        unsigned char high = 0;
        while (p < fSize && IsNameChar(fData[p]))
            high |= static_cast<unsigned char>(fData[p++]);
        return {start, p, high < 0x80};
    }

    // Only the name is read, and the rest up to '?>' is skipped. A name of exactly "xml", compared
    // case-sensitively, marks the XML declaration; any other name is an ordinary processing
    // instruction.
    bool ReadPI(qsizetype& aPos, XmlPart& aPart) const
    {
        qsizetype p = aPos + 2;
        aPart.Name = ReadName(p, QStringLiteral("Name der Verarbeitungsanweisung erwartet"));
        const qsizetype close = Find("?>", p);
        if (close < 0)
            Fail(aPos, QStringLiteral("Verarbeitungsanweisung nicht abgeschlossen"));
        aPart.Type = View(aPart.Name) == "xml" ? ptXmlProlog : ptPI;
        aPos = close + 2;
        return true;
    }

    // A document type declaration with its internal subset; read over, never
    // interpreted (no entity it declares is ever expanded).
    bool ReadDtd(qsizetype& aPos, XmlPart& aPart) const
    {
        // Scans for the '>' that closes the declaration at bracket depth zero, skipping quoted
        // literals and comments so that a '>' or a bracket inside them does not count.
        qsizetype p = aPos + 2;
        int brackets = 0;
        char quote = 0;
        while (p < fSize) {
            const char c = fData[p];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '<' && p + 3 < fSize && std::memcmp(fData + p, "<!--", 4) == 0) {
                const qsizetype close = Find("-->", p + 4);
                if (close < 0)
                    break;
                // close + 2 and the ++p below together land just after '-->'.
                p = close + 2;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                aPart.Type = ptDtdc;
                aPos = p + 1;
                return true;
            }
            ++p;
        }
        // Reached when the buffer ends inside the declaration or an inner comment is never closed.
        Fail(aPos, QStringLiteral("Dokumenttyp-Deklaration nicht abgeschlossen"));
    }

    // Reads a start tag or an empty-element tag: the name, then attributes up to '>' or '/>'. Each
    // attribute needs a blank before it, '=' with optional blanks around it, and a value in single
    // or double quotes. The value runs to the next quote of the same kind, so the other kind of
    // quote may appear inside it.
    bool ReadTag(qsizetype& aPos, XmlPart& aPart) const
    {
        qsizetype p = aPos + 1;
        aPart.Name = ReadName(p, QStringLiteral("Ungültiges Zeichen nach '<'"));
        aPart.Attributes.clear();
        while (true) {
            const bool blank = SkipBlanks(p);
            if (p >= fSize)
                Fail(aPos, QStringLiteral("Tag <%1> nicht abgeschlossen").arg(Name(aPart.Name)));
            if (fData[p] == '>') {
                aPart.Type = ptStartTag;
                aPos = p + 1;
                break;
            }
            if (fData[p] == '/') {
                if (p + 1 >= fSize || fData[p + 1] != '>')
                    Fail(p, QStringLiteral("'>' nach '/' erwartet"));
                aPart.Type = ptEmptyTag;
                aPos = p + 2;
                break;
            }
            if (!blank)
                Fail(p, QStringLiteral("Leerzeichen vor Attribut im Tag <%1> erwartet")
                            .arg(Name(aPart.Name)));
            const Span name = ReadName(p, QStringLiteral("Attributname erwartet"));
            SkipBlanks(p);
            if (p >= fSize || fData[p] != '=')
                Fail(p, QStringLiteral("'=' nach Attribut %1 erwartet").arg(Name(name)));
            ++p;
            SkipBlanks(p);
            if (p >= fSize || (fData[p] != '"' && fData[p] != '\''))
                Fail(p,
                     QStringLiteral("Anführungszeichen für Attribut %1 erwartet").arg(Name(name)));
            const char quote = fData[p];
            const qsizetype valueStart = p + 1;
            const qsizetype close = Find(quote, valueStart);
            if (close < 0)
                Fail(p,
                     QStringLiteral("Wert des Attributs %1 nicht abgeschlossen").arg(Name(name)));
            // The raw value must hold no '<' and only valid references; the unchecked pass skips
            // this and DecodeText relies on it.
            if (fCheck) {
                const qsizetype lt = FindIn('<', {valueStart, close});
                if (lt >= 0)
                    Fail(lt, QStringLiteral("'<' im Wert des Attributs %1").arg(Name(name)));
                CheckReferences({valueStart, close});
            }
            aPart.Attributes.push_back({name, {valueStart, close}});
            p = close + 1;
        }
        // Duplicates are checked after the whole tag has been read, so a broken tag reports its
        // syntax error first.
        if (fCheck)
            CheckDuplicateAttributes(aPart);
        return true;
    }

    // Each name once per tag: pairs compared for a few attributes, a hash set
    // beyond that, so that the check stays linear for any number.
    void CheckDuplicateAttributes(const XmlPart& aPart) const
    {
        // Up to 16 attributes take at most 16 * 15 / 2 = 120 pair comparisons, which is cheaper
        // than building a hash set.
        const std::vector<RawAttribute>& attributes = aPart.Attributes;
        if (attributes.size() <= 16) {
            for (size_t i = 1; i < attributes.size(); ++i) {
                for (size_t j = 0; j < i; ++j) {
                    if (SameName(attributes[i].Name, attributes[j].Name))
                        Fail(attributes[i].Name.Begin,
                             QStringLiteral("Attribut %1 doppelt").arg(Name(attributes[i].Name)));
                }
            }
            return;
        }
        auto hash = [this](Span aName) { return NameHash(aName); };
        auto equal = [this](Span aA, Span aB) { return SameName(aA, aB); };
        // The set uses NameHash and SameName, so two spellings that decode to the same name still
        // collide as a duplicate.
        std::unordered_set<Span, decltype(hash), decltype(equal)> seen(attributes.size() * 2, hash,
                                                                       equal);
        for (const RawAttribute& attribute : attributes) {
            if (!seen.insert(attribute.Name).second)
                Fail(attribute.Name.Begin,
                     QStringLiteral("Attribut %1 doppelt").arg(Name(attribute.Name)));
        }
    }

    // Position of the ";" of the reference starting at aAmp; raises when it
    // has none within 32 characters.
    qsizetype ReferenceEnd(qsizetype aAmp, qsizetype aEnd) const
    {
        // Also raises when the span ends before a ';' is found, so a bare '&' in text or in an
        // attribute value is an error.
        qsizetype semi = aAmp + 1;
        while (semi < aEnd && semi - aAmp <= 32 && fData[semi] != ';')
            ++semi;
        if (semi >= aEnd || fData[semi] != ';')
            Fail(aAmp, QStringLiteral("'&' ohne abgeschlossene Referenz"));
        return semi;
    }

    // The character of the reference between aAmp and aSemi; raises for an
    // unknown entity or a character that may not be referenced.
    char32_t ReferencedChar(qsizetype aAmp, qsizetype aSemi) const
    {
        // ref is the text between '&' and ';'. A numeric reference is '#' with decimal digits or
        // '#x' with hex digits; an uppercase 'X' is not taken as hex. At most eight digits are
        // read, so the value cannot overflow char32_t: 99999999 and 0xFFFFFFFF both fit.
        const std::string_view ref(fData + aAmp + 1, size_t(aSemi - aAmp - 1));
        if (!ref.empty() && ref.front() == '#') {
            const bool hex = ref.size() > 1 && ref[1] == 'x';
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            bool ok = !digits.empty() && digits.size() <= 8;
            char32_t code = 0;
            for (const char c : digits) {
                int digit = -1;
                if (c >= '0' && c <= '9')
                    digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    digit = c - 'A' + 10;
                if (digit < 0) {
                    ok = false;
                    break;
                }
                code = code * (hex ? 16 : 10) + char32_t(digit);
            }
            // U+FFFE, U+FFFF and the control characters below 32 are taken
            // too: our writer stores them as references when a text holds
            // them, and nothing may be lost.
            if (!ok || !(IsXmlChar(code) || code < 0x20 || code == 0xFFFE || code == 0xFFFF))
                Fail(aAmp, QStringLiteral("Ungültige Zeichenreferenz &%1;")
                               .arg(QString::fromLatin1(ref.data(), qsizetype(ref.size()))));
            return code;
        }
        // Only the five predefined entities are known; any other name raises, since no declared
        // entity is ever expanded.
        if (ref == "lt")
            return '<';
        if (ref == "gt")
            return '>';
        if (ref == "amp")
            return '&';
        if (ref == "apos")
            return '\'';
        if (ref == "quot")
            return '"';
        Fail(aAmp, QStringLiteral("Unbekannte Entität &%1;")
                       .arg(QString::fromLatin1(ref.data(), qsizetype(ref.size()))));
    }

    void AppendReference(QString& aResult, qsizetype aAmp, qsizetype aSemi) const
    {
        const char32_t code = ReferencedChar(aAmp, aSemi);
        // A code point above U+FFFF becomes a surrogate pair in the UTF-16 string; for example
        // U+1F600 becomes D83D DE00.
        if (QChar::requiresSurrogates(code)) {
            aResult.append(QChar(QChar::highSurrogate(code)));
            aResult.append(QChar(QChar::lowSurrogate(code)));
        } else {
            aResult.append(QChar(static_cast<char16_t>(code)));
        }
    }

    // Only validates: each reference in the span is resolved and its character discarded, and the
    // first bad one raises.
    void CheckReferences(Span aText) const
    {
        for (qsizetype p = FindIn('&', aText); p >= 0;) {
            const qsizetype semi = ReferenceEnd(p, aText.End);
            ReferencedChar(p, semi);
            p = FindIn('&', {semi + 1, aText.End});
        }
    }

    // Points into the QByteArray given to the constructor, which must outlive the reader.
    const char* fData;
    qsizetype fSize;
    bool fUtf8;
    bool fCheck;
};

// Parts in document order with the structure checked: one root element,
// matching end tags, bounded depth, no text outside the root.
class XmlWalker {
public:
    // The walk starts after any byte-order mark, and fBodyStart keeps that offset for the check of
    // the XML declaration.
    XmlWalker(const XmlReader& aReader, const QByteArray& aDocument)
        : fReader(aReader), fPos(BodyStart(aDocument)), fBodyStart(fPos)
    {
    }

    bool RootDone() const { return fRootDone; }

    bool Next(XmlPart& aPart)
    {
        while (true) {
            // At the end of the document every element must be closed and a root must have been
            // seen.
            if (!fReader.Next(fPos, aPart)) {
                if (!fStack.empty())
                    fReader.Fail(fReader.Size(), QStringLiteral("Element <%1> nicht geschlossen")
                                                     .arg(fReader.Name(fStack.back())));
                if (!fRootSeen)
                    fReader.Fail(fReader.Size(), QStringLiteral("Kein Wurzelelement"));
                return false;
            }
            switch (aPart.Type) {
            case ptContent:
                // Whitespace outside the root is dropped without a report.
                if (fStack.empty()) {
                    if (!aPart.WhitespaceOnly)
                        fReader.Fail(aPart.Offset,
                                     QStringLiteral("Text außerhalb des Wurzelelements"));
                    continue;
                }
                return true;
            case ptCData:
                if (fStack.empty())
                    fReader.Fail(aPart.Offset,
                                 QStringLiteral("CDATA außerhalb des Wurzelelements"));
                return true;
            case ptStartTag:
            case ptEmptyTag:
                if (fStack.empty() && fRootDone)
                    fReader.Fail(aPart.Offset, QStringLiteral("Mehr als ein Wurzelelement"));
                fRootSeen = true;
                if (aPart.Type == ptStartTag) {
                    // The depth limit is checked before the push, so at most MaxNestingDepth
                    // elements are ever open at once.
                    if (fStack.size() >= static_cast<size_t>(TkvXMLParser::MaxNestingDepth))
                        fReader.Fail(aPart.Offset,
                                     QStringLiteral("Verschachtelung tiefer als %1 Ebenen")
                                         .arg(TkvXMLParser::MaxNestingDepth));
                    fStack.push_back(aPart.Name);
                } else if (fStack.empty()) {
                    fRootDone = true;
                }
                return true;
            case ptEndTag:
                if (fStack.empty())
                    fReader.Fail(aPart.Offset, QStringLiteral("End-Tag </%1> ohne Start-Tag")
                                                   .arg(fReader.Name(aPart.Name)));
                // The end tag must match the innermost open element by SameName; closing the last
                // open element finishes the root.
                if (!fReader.SameName(fStack.back(), aPart.Name))
                    fReader.Fail(aPart.Offset,
                                 QStringLiteral("End-Tag </%1> passt nicht zu <%2>")
                                     .arg(fReader.Name(aPart.Name), fReader.Name(fStack.back())));
                fStack.pop_back();
                if (fStack.empty())
                    fRootDone = true;
                return true;
            case ptXmlProlog:
                // The declaration is accepted only as the very first part after the byte-order
                // mark; a second one, or one after any other part, raises.
                if (aPart.Offset != fBodyStart)
                    fReader.Fail(aPart.Offset,
                                 QStringLiteral("XML-Deklaration nicht am Anfang des Dokuments"));
                return true;
            case ptDtdc:
                // A document type declaration is accepted only before the root element begins.
                if (fRootSeen)
                    fReader.Fail(aPart.Offset,
                                 QStringLiteral("Dokumenttyp-Deklaration nach dem Wurzelelement"));
                return true;
            // Comments and processing instructions pass through anywhere in the document.
            default:
                return true;
            }
        }
    }

private:
    const XmlReader& fReader;
    qsizetype fPos;
    qsizetype fBodyStart;
    std::vector<Span> fStack;
    bool fRootSeen = false;
    bool fRootDone = false;
};

// Names repeat through a document: each distinct name is decoded once and
// shared by every report that carries it.
class NameCache {
public:
    explicit NameCache(const XmlReader& aReader) : fReader(aReader) {}

    // The key is a view into the document bytes, so the map is valid only as long as the document
    // is; names with different bytes get separate entries even when they decode alike.
    const QString& Get(Span aName)
    {
        const std::string_view key = fReader.View(aName);
        const auto hit = fNames.find(key);
        if (hit != fNames.end())
            return hit->second;
        return fNames.emplace(key, fReader.Name(aName)).first->second;
    }

private:
    const XmlReader& fReader;
    std::unordered_map<std::string_view, QString> fNames;
};

// True when the document does not start with '<?xml' (after any byte-order mark) or has no '?>';
// otherwise it is the negated result of XmlDeclarationNamesOtherEncoding on the declaration text.
bool DeclaresUtf8OrNothing(const QByteArray& aDocument)
{
    const qsizetype start = BodyStart(aDocument);
    if (aDocument.mid(start, 5) != "<?xml")
        return true;
    const qsizetype close = aDocument.indexOf("?>", start);
    if (close < 0)
        return true;
    return !XmlDeclarationNamesOtherEncoding(
        QString::fromLatin1(aDocument.mid(start, close - start)));
}

} // namespace

TkvXMLParser::TkvXMLParser() = default;
TkvXMLParser::~TkvXMLParser() = default;

void TkvXMLParser::LoadFromBuffer(const QByteArray& aDocument)
{
    // Everything from the first NUL byte on is dropped.
    const qsizetype zero = aDocument.indexOf('\0');
    fDocument = zero < 0 ? aDocument : aDocument.left(zero);
    fUtf8 = DeclaresUtf8OrNothing(fDocument);
    // Resets the checked flag and the position that CompareFirstStartTag continues from, so a
    // newly loaded document is checked again before it is scanned.
    fChecked = false;
    fComparePosition = -1;
}

void TkvXMLParser::LoadFromStream(QIODevice& aStream)
{
    // A random-access device is read from its start whatever its current position; a sequential
    // one is read from where it stands.
    if (!aStream.isSequential())
        aStream.seek(0);
    LoadFromBuffer(aStream.readAll());
}

const TkvXMLParserScanline& TkvXMLParser::OnScanLine() const
{
    // With no callback set, a reference to an empty function object is returned, so callers never
    // get a null reference.
    static const TkvXMLParserScanline empty;
    return FOnScanLine ? *FOnScanLine : empty;
}

// The only place where FOnScanLine changes; fRetired holds the replaced callbacks until Report's
// counter falls back to zero.
void TkvXMLParser::Replace(std::shared_ptr<const TkvXMLParserScanline> aProc)
{
    // The callback being replaced may be the one running right now: it is
    // kept alive until the report in progress has returned.
    if (fReporting > 0 && FOnScanLine)
        fRetired.push_back(std::move(FOnScanLine));
    FOnScanLine = std::move(aProc);
}

void TkvXMLParser::SetOnScanLine(TkvXMLParserScanline aProc)
{
    // An empty function is stored as null, and Report then skips the call altogether.
    Replace(aProc ? std::make_shared<const TkvXMLParserScanline>(std::move(aProc)) : nullptr);
}

void TkvXMLParser::PushScanlineProc(TkvXMLParserScanline aProc)
{
    // The current callback, possibly null, is pushed as it is, and PopScanlineProc restores
    // exactly that pointer.
    fScanlineProcStack.push_back(FOnScanLine);
    Replace(aProc ? std::make_shared<const TkvXMLParserScanline>(std::move(aProc)) : nullptr);
}

void TkvXMLParser::PopScanlineProc()
{
    // An unbalanced pop raises instead of clearing the callback.
    if (fScanlineProcStack.empty())
        RaiseKvException(QStringLiteral("TkvXMLParser.PopScanlineProc"),
                         QStringLiteral("Stapel der Scanline-Prozeduren ist leer"));
    std::shared_ptr<const TkvXMLParserScanline> top = std::move(fScanlineProcStack.back());
    fScanlineProcStack.pop_back();
    Replace(std::move(top));
}

// Each call finds the next start tag after the one found last, because fComparePosition keeps the
// byte offset just past it; empty-element tags are passed over. Only the syntax of the parts read
// is checked, not the structure. At the end of the document, or on a parse error, the position
// moves to the end, and every further call returns false until the next load.
bool TkvXMLParser::CompareFirstStartTag(const QString& aTagname)
{
    const XmlReader reader(fDocument, fUtf8, true);
    qsizetype pos = fComparePosition < 0 ? BodyStart(fDocument) : fComparePosition;
    XmlPart part;
    try {
        while (reader.Next(pos, part)) {
            if (part.Type == ptStartTag) {
                fComparePosition = pos;
                return SameTextAscii(reader.Name(part.Name), aTagname);
            }
        }
    } catch (const EkvXmlParseError&) {
    }
    fComparePosition = fDocument.size();
    return false;
}

void TkvXMLParser::CheckWellFormed()
{
    // The full checking pass runs once per loaded document; later passes read with the per-part
    // checks off.
    if (fChecked)
        return;
    const XmlReader reader(fDocument, fUtf8, true);
    XmlWalker walker(reader, fDocument);
    XmlPart part;
    // The walk itself raises on the first error; nothing is reported.
    while (walker.Next(part)) {
    }
    fChecked = true;
}

QString TkvXMLParser::RootElementName()
{
    CheckWellFormed();
    // The checking pass has run, so this pass reads with the checks off and returns the name of
    // the first element, whether its tag is empty or not.
    const XmlReader reader(fDocument, fUtf8, false);
    XmlWalker walker(reader, fDocument);
    XmlPart part;
    while (walker.Next(part)) {
        if (part.Type == ptStartTag || part.Type == ptEmptyTag)
            return reader.Name(part.Name);
    }
    return QString();
}

void TkvXMLParser::Report(TPartType aType, const QString& aPath, const QString& aElement,
                          const QString& aValue, const QString& aAttribName,
                          const QString& aAttribValue)
{
    // Without a callback nothing is reported and fReporting stays unchanged.
    if (!FOnScanLine)
        return;
    // The callback may replace itself while it runs (Replace keeps it alive).
    const TkvXMLParserScanline* proc = FOnScanLine.get();
    // fReporting counts the reports in progress; retired callbacks are freed only when the
    // outermost one ends, whether it returns or throws.
    ++fReporting;
    try {
        (*proc)(this, aType, aPath, aElement, aValue, aAttribName, aAttribValue);
    } catch (...) {
        if (--fReporting == 0)
            fRetired.clear();
        throw;
    }
    if (--fReporting == 0 && !fRetired.empty())
        fRetired.clear();
}

// Reports in document order. A start or empty tag gets one report with no attribute, then one per
// attribute, all carrying the tag's own path. An end tag gets one report with its parent's path,
// and text or CDATA one with the current path and element. Comments, instructions and declarations
// are not reported.
void TkvXMLParser::ScanAll()
{
    CheckWellFormed();
    const XmlReader reader(fDocument, fUtf8, false);
    XmlWalker walker(reader, fDocument);
    NameCache names(reader);
    XmlPart part;
    QString path;
    QString element;
    const QString empty;
    while (walker.Next(part)) {
        switch (part.Type) {
        case ptStartTag:
        case ptEmptyTag: {
            // Paths are built from '/' and the element names: the root 'a' has the path '/a', its
            // child 'b' the path '/a/b'.
            const QString& name = names.Get(part.Name);
            QString tagPath;
            tagPath.reserve(path.size() + 1 + name.size());
            tagPath.append(path).append(QLatin1Char('/')).append(name);
            Report(part.Type, tagPath, name, empty, empty, empty);
            for (const RawAttribute& attribute : part.Attributes)
                Report(part.Type, tagPath, name, empty, names.Get(attribute.Name),
                       reader.DecodeText(attribute.Value, true));
            if (part.Type == ptStartTag) {
                // Only a start tag descends; an empty tag leaves path unchanged and clears
                // element, so text after it carries no element name.
                path = std::move(tagPath);
                element = name;
            } else {
                element.clear();
            }
            break;
        }
        case ptEndTag:
            // Drops the last step: '/a/b' is cut at index 2 to '/a', and '/a' at index 0 to ''.
            // qMax keeps a path without '/' from being cut at -1.
            path.truncate(qMax<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0));
            Report(ptEndTag, path, names.Get(part.Name), empty, empty, empty);
            // Text after a child's end tag is therefore reported with an empty element, not with
            // the parent's name.
            element.clear();
            break;
        case ptContent:
            // Content has its references resolved before XmlUnescapeLineBreaks; CDATA gets only
            // XmlUnescapeLineBreaks, because references inside it are kept as written.
            Report(part.Type, path, element,
                   XmlUnescapeLineBreaks(reader.DecodeText(part.Text, false)), empty, empty);
            break;
        case ptCData:
            Report(part.Type, path, element, XmlUnescapeLineBreaks(reader.DecodeRun(part.Text)),
                   empty, empty);
            break;
        default:
            break;
        }
        // Scanning stops right after the root closes, so comments or instructions after it are
        // never reported.
        if (walker.RootDone())
            break;
    }
}
