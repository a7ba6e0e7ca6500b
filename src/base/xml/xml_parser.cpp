#include "base/xml/xml_parser.h"

#include "base/xml/xml_procs.h"
#include "platform/cp1252.h"

#include <QStringDecoder>
#include <utility>

namespace {

struct XmlPart {
    TPartType Type = ptNone;
    QString Name;
    std::vector<std::pair<QString, QString>> Attributes;
    QString Text;
    qsizetype Offset = 0;
    bool WhitespaceOnly = false;

    void Reset()
    {
        Type = ptNone;
        Name.clear();
        Attributes.clear();
        Text.clear();
        Offset = 0;
        WhitespaceOnly = false;
    }
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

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

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Splits a document into parts. Raises EkvXmlParseError on broken syntax;
// the order of parts (nesting, root) is checked by XmlWalker.
class XmlTokenizer {
public:
    XmlTokenizer(const QByteArray& aDocument, bool aUtf8, qsizetype aStart)
        : fData(aDocument.constData()), fSize(aDocument.size()), fPos(aStart), fUtf8(aUtf8)
    {
        if (fPos < 0)
            fPos = BodyStart(aDocument);
    }

    static qsizetype BodyStart(const QByteArray& aDocument)
    {
        return aDocument.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    }

    qsizetype Position() const { return fPos; }
    qsizetype Size() const { return fSize; }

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

    bool Next(XmlPart& aPart)
    {
        aPart.Reset();
        if (fPos >= fSize)
            return false;
        aPart.Offset = fPos;
        if (fData[fPos] != '<') {
            qsizetype end = Find("<", fPos);
            if (end < 0)
                end = fSize;
            aPart.Type = ptContent;
            aPart.WhitespaceOnly = true;
            for (qsizetype i = fPos; i < end; ++i) {
                if (!IsBlank(fData[i])) {
                    aPart.WhitespaceOnly = false;
                    break;
                }
            }
            aPart.Text = DecodeText(fPos, end, false);
            fPos = end;
            return true;
        }
        if (StartsWith("<?"))
            return ReadPI(aPart);
        if (StartsWith("<!--")) {
            const qsizetype close = Find("-->", fPos + 4);
            if (close < 0)
                Fail(fPos, QStringLiteral("Kommentar nicht abgeschlossen"));
            aPart.Type = ptComment;
            fPos = close + 3;
            return true;
        }
        if (StartsWith("<![CDATA[")) {
            const qsizetype close = Find("]]>", fPos + 9);
            if (close < 0)
                Fail(fPos, QStringLiteral("CDATA-Abschnitt nicht abgeschlossen"));
            aPart.Type = ptCData;
            aPart.Text = DecodeRun(fPos + 9, close);
            fPos = close + 3;
            return true;
        }
        if (StartsWith("<!"))
            return ReadDtd(aPart);
        if (StartsWith("</")) {
            qsizetype p = fPos + 2;
            aPart.Name = ReadName(p, QStringLiteral("Name im End-Tag erwartet"));
            SkipBlanks(p);
            if (p >= fSize || fData[p] != '>')
                Fail(p, QStringLiteral("'>' im End-Tag </%1> erwartet").arg(aPart.Name));
            aPart.Type = ptEndTag;
            fPos = p + 1;
            return true;
        }
        return ReadTag(aPart);
    }

private:
    bool StartsWith(const char* aText) const
    {
        const qsizetype n = qstrlen(aText);
        return fPos + n <= fSize && memcmp(fData + fPos, aText, n) == 0;
    }

    qsizetype Find(const char* aText, qsizetype aFrom) const
    {
        return QByteArrayView(fData, fSize).indexOf(QByteArrayView(aText), aFrom);
    }

    bool SkipBlanks(qsizetype& p) const
    {
        const qsizetype start = p;
        while (p < fSize && IsBlank(fData[p]))
            ++p;
        return p > start;
    }

    QString ReadName(qsizetype& p, const QString& aError) const
    {
        if (p >= fSize || !IsNameStart(fData[p]))
            Fail(p, aError);
        const qsizetype start = p;
        while (p < fSize && IsNameChar(fData[p]))
            ++p;
        return DecodeRun(start, p);
    }

    bool ReadPI(XmlPart& aPart)
    {
        qsizetype p = fPos + 2;
        const QString target = ReadName(p, QStringLiteral("Name der Verarbeitungsanweisung erwartet"));
        const qsizetype close = Find("?>", p);
        if (close < 0)
            Fail(fPos, QStringLiteral("Verarbeitungsanweisung nicht abgeschlossen"));
        aPart.Type = target == QLatin1String("xml") ? ptXmlProlog : ptPI;
        aPart.Name = target;
        fPos = close + 2;
        return true;
    }

    // A document type declaration with its internal subset; read over, never
    // interpreted (no entity it declares is ever expanded).
    bool ReadDtd(XmlPart& aPart)
    {
        qsizetype p = fPos + 2;
        int brackets = 0;
        char quote = 0;
        while (p < fSize) {
            const char c = fData[p];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '<' && p + 3 < fSize && memcmp(fData + p, "<!--", 4) == 0) {
                const qsizetype close = Find("-->", p + 4);
                if (close < 0)
                    break;
                p = close + 2;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                aPart.Type = ptDtdc;
                fPos = p + 1;
                return true;
            }
            ++p;
        }
        Fail(fPos, QStringLiteral("Dokumenttyp-Deklaration nicht abgeschlossen"));
    }

    bool ReadTag(XmlPart& aPart)
    {
        qsizetype p = fPos + 1;
        aPart.Name = ReadName(p, QStringLiteral("Ungültiges Zeichen nach '<'"));
        while (true) {
            const bool blank = SkipBlanks(p);
            if (p >= fSize)
                Fail(fPos, QStringLiteral("Tag <%1> nicht abgeschlossen").arg(aPart.Name));
            if (fData[p] == '>') {
                aPart.Type = ptStartTag;
                fPos = p + 1;
                return true;
            }
            if (fData[p] == '/') {
                if (p + 1 >= fSize || fData[p + 1] != '>')
                    Fail(p, QStringLiteral("'>' nach '/' erwartet"));
                aPart.Type = ptEmptyTag;
                fPos = p + 2;
                return true;
            }
            if (!blank)
                Fail(p, QStringLiteral("Leerzeichen vor Attribut im Tag <%1> erwartet")
                            .arg(aPart.Name));
            const qsizetype namePos = p;
            const QString name = ReadName(p, QStringLiteral("Attributname erwartet"));
            SkipBlanks(p);
            if (p >= fSize || fData[p] != '=')
                Fail(p, QStringLiteral("'=' nach Attribut %1 erwartet").arg(name));
            ++p;
            SkipBlanks(p);
            if (p >= fSize || (fData[p] != '"' && fData[p] != '\''))
                Fail(p, QStringLiteral("Anführungszeichen für Attribut %1 erwartet").arg(name));
            const char quote = fData[p];
            const qsizetype valueStart = p + 1;
            qsizetype close = valueStart;
            while (close < fSize && fData[close] != quote) {
                if (fData[close] == '<')
                    Fail(close, QStringLiteral("'<' im Wert des Attributs %1").arg(name));
                ++close;
            }
            if (close >= fSize)
                Fail(p, QStringLiteral("Wert des Attributs %1 nicht abgeschlossen").arg(name));
            for (const auto& attribute : aPart.Attributes) {
                if (attribute.first == name)
                    Fail(namePos, QStringLiteral("Attribut %1 doppelt").arg(name));
            }
            aPart.Attributes.emplace_back(name, DecodeText(valueStart, close, true));
            p = close + 1;
        }
    }

    // Raw text without references.
    QString DecodeRun(qsizetype aFrom, qsizetype aTo) const
    {
        const QByteArrayView bytes(fData + aFrom, aTo - aFrom);
        bool ascii = true;
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii)
            return QString::fromLatin1(bytes);
        if (fUtf8) {
            // A U+FEFF inside the document is a character like any other; only
            // the byte-order mark in front of the document is skipped (BodyStart).
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless
                                                             | QStringDecoder::Flag::ConvertInitialBom);
            QString text = decoder(bytes);
            if (!decoder.hasError())
                return text;
        }
        return Cp1252ToString(bytes);
    }

    // Text with references resolved; attribute values get their whitespace
    // characters normalised to blanks.
    QString DecodeText(qsizetype aFrom, qsizetype aTo, bool aAttribute) const
    {
        QString result;
        qsizetype runStart = aFrom;
        auto flushRun = [&](qsizetype aEnd) {
            if (aEnd <= runStart)
                return;
            QString run = DecodeRun(runStart, aEnd);
            if (aAttribute) {
                for (QChar& c : run) {
                    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                        c = QLatin1Char(' ');
                }
            }
            result.append(run);
        };
        qsizetype p = aFrom;
        while (p < aTo) {
            if (fData[p] != '&') {
                ++p;
                continue;
            }
            flushRun(p);
            qsizetype semi = p + 1;
            while (semi < aTo && semi - p <= 32 && fData[semi] != ';')
                ++semi;
            if (semi >= aTo || fData[semi] != ';')
                Fail(p, QStringLiteral("'&' ohne abgeschlossene Referenz"));
            const QByteArray ref(fData + p + 1, semi - p - 1);
            if (ref.startsWith('#')) {
                const bool hex = ref.startsWith("#x");
                const QByteArray digits = ref.mid(hex ? 2 : 1);
                bool ok = !digits.isEmpty() && digits.size() <= 8;
                for (const char c : digits) {
                    const bool digit = (c >= '0' && c <= '9')
                                       || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
                    ok = ok && digit;
                }
                const uint code = ok ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
                // U+FFFE, U+FFFF and the control characters below 32 are
                // taken too: our writer stores them as references when a text
                // holds them, and nothing may be lost.
                if (!ok || !(IsXmlChar(code) || code < 0x20 || code == 0xFFFE || code == 0xFFFF))
                    Fail(p, QStringLiteral("Ungültige Zeichenreferenz &%1;")
                                .arg(QString::fromLatin1(ref)));
                if (QChar::requiresSurrogates(code)) {
                    result.append(QChar(QChar::highSurrogate(code)));
                    result.append(QChar(QChar::lowSurrogate(code)));
                } else {
                    result.append(QChar(static_cast<char16_t>(code)));
                }
            } else if (ref == "lt") {
                result.append(QLatin1Char('<'));
            } else if (ref == "gt") {
                result.append(QLatin1Char('>'));
            } else if (ref == "amp") {
                result.append(QLatin1Char('&'));
            } else if (ref == "apos") {
                result.append(QLatin1Char('\''));
            } else if (ref == "quot") {
                result.append(QLatin1Char('"'));
            } else {
                Fail(p, QStringLiteral("Unbekannte Entität &%1;").arg(QString::fromLatin1(ref)));
            }
            p = semi + 1;
            runStart = p;
        }
        flushRun(aTo);
        return result;
    }

    const char* fData;
    qsizetype fSize;
    qsizetype fPos;
    bool fUtf8;
};

// Parts in document order with the structure checked: one root element,
// matching end tags, bounded depth, no text outside the root.
class XmlWalker {
public:
    XmlWalker(const QByteArray& aDocument, bool aUtf8)
        : fTokenizer(aDocument, aUtf8, -1), fBodyStart(XmlTokenizer::BodyStart(aDocument))
    {
    }

    bool RootDone() const { return fRootDone; }

    bool Next(XmlPart& aPart)
    {
        while (true) {
            if (!fTokenizer.Next(aPart)) {
                if (!fStack.empty())
                    fTokenizer.Fail(fTokenizer.Size(), QStringLiteral("Element <%1> nicht geschlossen")
                                                           .arg(fStack.back()));
                if (!fRootSeen)
                    fTokenizer.Fail(fTokenizer.Size(), QStringLiteral("Kein Wurzelelement"));
                return false;
            }
            switch (aPart.Type) {
            case ptContent:
                if (fStack.empty()) {
                    if (!aPart.WhitespaceOnly)
                        fTokenizer.Fail(aPart.Offset, QStringLiteral("Text außerhalb des Wurzelelements"));
                    continue;
                }
                return true;
            case ptCData:
                if (fStack.empty())
                    fTokenizer.Fail(aPart.Offset, QStringLiteral("CDATA außerhalb des Wurzelelements"));
                return true;
            case ptStartTag:
            case ptEmptyTag:
                if (fStack.empty() && fRootDone)
                    fTokenizer.Fail(aPart.Offset, QStringLiteral("Mehr als ein Wurzelelement"));
                fRootSeen = true;
                if (aPart.Type == ptStartTag) {
                    if (fStack.size() >= static_cast<size_t>(TkvXMLParser::MaxNestingDepth))
                        fTokenizer.Fail(aPart.Offset,
                                        QStringLiteral("Verschachtelung tiefer als %1 Ebenen")
                                            .arg(TkvXMLParser::MaxNestingDepth));
                    fStack.push_back(aPart.Name);
                } else if (fStack.empty()) {
                    fRootDone = true;
                }
                return true;
            case ptEndTag:
                if (fStack.empty())
                    fTokenizer.Fail(aPart.Offset, QStringLiteral("End-Tag </%1> ohne Start-Tag")
                                                      .arg(aPart.Name));
                if (fStack.back() != aPart.Name)
                    fTokenizer.Fail(aPart.Offset, QStringLiteral("End-Tag </%1> passt nicht zu <%2>")
                                                      .arg(aPart.Name, fStack.back()));
                fStack.pop_back();
                if (fStack.empty())
                    fRootDone = true;
                return true;
            case ptXmlProlog:
                if (aPart.Offset != fBodyStart)
                    fTokenizer.Fail(aPart.Offset,
                                    QStringLiteral("XML-Deklaration nicht am Anfang des Dokuments"));
                return true;
            case ptDtdc:
                if (fRootSeen)
                    fTokenizer.Fail(aPart.Offset,
                                    QStringLiteral("Dokumenttyp-Deklaration nach dem Wurzelelement"));
                return true;
            default:
                return true;
            }
        }
    }

private:
    XmlTokenizer fTokenizer;
    qsizetype fBodyStart;
    std::vector<QString> fStack;
    bool fRootSeen = false;
    bool fRootDone = false;
};

bool DeclaresUtf8OrNothing(const QByteArray& aDocument)
{
    const qsizetype start = XmlTokenizer::BodyStart(aDocument);
    if (aDocument.mid(start, 5) != "<?xml")
        return true;
    const qsizetype close = aDocument.indexOf("?>", start);
    if (close < 0)
        return true;
    return !XmlDeclarationNamesOtherEncoding(
        QString::fromLatin1(aDocument.mid(start, close - start)));
}

} // namespace

EkvXmlParseError::EkvXmlParseError(const QString& aDetail, int aLine, int aColumn)
    : EkvException(QStringLiteral("XML-Fehler in Zeile %1, Spalte %2: %3")
                       .arg(aLine)
                       .arg(aColumn)
                       .arg(aDetail)),
      FDetail(aDetail), FLine(aLine), FColumn(aColumn)
{
}

TkvXMLParser::TkvXMLParser() = default;
TkvXMLParser::~TkvXMLParser() = default;

void TkvXMLParser::LoadFromBuffer(const QByteArray& aDocument)
{
    const qsizetype zero = aDocument.indexOf('\0');
    fDocument = zero < 0 ? aDocument : aDocument.left(zero);
    fUtf8 = DeclaresUtf8OrNothing(fDocument);
    fChecked = false;
    fComparePosition = -1;
}

void TkvXMLParser::LoadFromStream(QIODevice& aStream)
{
    if (!aStream.isSequential())
        aStream.seek(0);
    LoadFromBuffer(aStream.readAll());
}

void TkvXMLParser::SetOnScanLine(TkvXMLParserScanline aProc)
{
    FOnScanLine = std::move(aProc);
}

void TkvXMLParser::PushScanlineProc(TkvXMLParserScanline aProc)
{
    fScanlineProcStack.push_back(FOnScanLine);
    FOnScanLine = std::move(aProc);
}

void TkvXMLParser::PopScanlineProc()
{
    if (fScanlineProcStack.empty())
        RaiseKvException(QStringLiteral("TkvXMLParser.PopScanlineProc"),
                         QStringLiteral("Stapel der Scanline-Prozeduren ist leer"));
    FOnScanLine = std::move(fScanlineProcStack.back());
    fScanlineProcStack.pop_back();
}

bool TkvXMLParser::CompareFirstStartTag(const QString& aTagname)
{
    XmlTokenizer tokenizer(fDocument, fUtf8, fComparePosition);
    XmlPart part;
    try {
        while (tokenizer.Next(part)) {
            if (part.Type == ptStartTag) {
                fComparePosition = tokenizer.Position();
                return part.Name.compare(aTagname, Qt::CaseInsensitive) == 0;
            }
        }
    } catch (const EkvXmlParseError&) {
    }
    fComparePosition = fDocument.size();
    return false;
}

void TkvXMLParser::CheckWellFormed()
{
    if (fChecked)
        return;
    XmlWalker walker(fDocument, fUtf8);
    XmlPart part;
    while (walker.Next(part)) {
    }
    fChecked = true;
}

QString TkvXMLParser::RootElementName()
{
    CheckWellFormed();
    XmlWalker walker(fDocument, fUtf8);
    XmlPart part;
    while (walker.Next(part)) {
        if (part.Type == ptStartTag || part.Type == ptEmptyTag)
            return part.Name;
    }
    return QString();
}

void TkvXMLParser::Report(TPartType aType, const QString& aPath, const QString& aElement,
                          const QString& aValue, const QString& aAttribName,
                          const QString& aAttribValue)
{
    // A copy: the callback may install another one while it runs.
    const TkvXMLParserScanline proc = FOnScanLine;
    if (proc)
        proc(this, aType, aPath, aElement, aValue, aAttribName, aAttribValue);
}

void TkvXMLParser::ScanAll()
{
    CheckWellFormed();
    XmlWalker walker(fDocument, fUtf8);
    XmlPart part;
    QString path;
    QString element;
    const QString empty;
    while (walker.Next(part)) {
        switch (part.Type) {
        case ptStartTag:
        case ptEmptyTag: {
            const QString tagPath = path + QLatin1Char('/') + part.Name;
            Report(part.Type, tagPath, part.Name, empty, empty, empty);
            for (const auto& attribute : part.Attributes)
                Report(part.Type, tagPath, part.Name, empty, attribute.first, attribute.second);
            if (part.Type == ptStartTag) {
                path = tagPath;
                element = part.Name;
            } else {
                element.clear();
            }
            break;
        }
        case ptEndTag:
            path = XmlParentPath(path);
            Report(ptEndTag, path, part.Name, empty, empty, empty);
            element.clear();
            break;
        case ptContent:
        case ptCData:
            Report(part.Type, path, element, XmlUnescapeLineBreaks(part.Text), empty, empty);
            break;
        default:
            break;
        }
        if (walker.RootDone())
            break;
    }
}
