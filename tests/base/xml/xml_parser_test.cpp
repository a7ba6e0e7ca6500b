// The scan-line parser: report sequence, callback hand-over, encodings and
// the refusal of malformed or hostile documents.
#include "base/xml/xml_parser.h"

#include <QBuffer>
#include <QStringList>
#include <gtest/gtest.h>

#include "support/test_print.h"


namespace {

// One line per report: type|path|element|value|attribute name|attribute value
struct Recorder {
    QStringList lines;
    // Makes a callback that appends one line per report, with aPrefix in front. The lambda
    // captures this, so the Recorder must outlive every scan that uses it.
    TkvXMLParserScanline Proc(const QString& aPrefix = QString())
    {
        return [this, aPrefix](TkvXMLParser*, TPartType t, const QString& p, const QString& e,
                               const QString& v, const QString& an, const QString& av) {
            // The part type is written as its number. ChildInstalledAtStartTag shows that 5 is
            // ptStartTag and 7 is ptEndTag.
            lines << aPrefix + QStringList{QString::number(t), p, e, v, an, av}.join(QLatin1Char('|'));
        };
    }
};

// Loads the bytes, attaches a recorder and scans the whole document, returning the report lines in
// order.
QStringList Scan(const QByteArray& aDocument)
{
    TkvXMLParser parser;
    Recorder recorder;
    parser.LoadFromBuffer(aDocument);
    parser.SetOnScanLine(recorder.Proc());
    parser.ScanAll();
    return recorder.lines;
}

} // namespace

TEST(XmlParser, ReportSequenceOfTheBasicExample)
{
    // Each attribute comes as one extra start report after the bare one. An end report carries the
    // parent's path and the name of the closed element, so the root's end has an empty path.
    EXPECT_EQ(Scan("<?xml version=\"1.0\"?><A x=\"1\"><B>t</B></A>"),
              (QStringList{"5|/A|A|||", "5|/A|A||x|1", "5|/A/B|B|||", "8|/A/B|B|t||",
                           "7|/A|B|||", "7||A|||"}));
}

TEST(XmlParser, ReportSequenceOfMixedParts)
{
    const QByteArray document =
        "<?xml version=\"1.0\"?>\r\n<!-- c --><?pi x?><R><E a='1' b=\"&lt;2&gt;\"/>"
        "<C><![CDATA[<raw>&#13;]]></C>tail<V>x&amp;#13;y &#228; &#x20AC;</V>\t</R>\r\n";
    // The declaration, the comment, the processing instruction and the whitespace outside the root
    // give no reports, while the tab inside R is reported as content. Single and double quotes
    // work alike, and &lt; and &gt; resolve inside attributes.
    EXPECT_EQ(Scan(document),
              (QStringList{
                  "5|/R|R|||",
                  "6|/R/E|E|||",
                  "6|/R/E|E||a|1",
                  "6|/R/E|E||b|<2>",
                  "5|/R/C|C|||",
                  "9|/R/C|C|<raw>\r||", // CDATA text also passes the line-break step
                  "7|/R|C|||",
                  "8|/R||tail||",       // text after a child's end: empty element name
                  "5|/R/V|V|||",
                  QString::fromUtf8("8|/R/V|V|x\ry ä €||"),
                  "7|/R|V|||",
                  "8|/R||\t||",
                  "7||R|||",
              }));
}

TEST(XmlParser, EmptyElementsGiveNoContentAndAttributeWhitespaceIsNormalised)
{
    // An empty pair B reports start and end with no content, and the self-closing C gives no end
    // report. In the attribute a tab becomes one blank and CR LF two, while &#10; stays a newline.
    EXPECT_EQ(Scan("<A><B></B><C n=\"a\tb\r\nc&#10;\"/></A>"),
              (QStringList{"5|/A|A|||", "5|/A/B|B|||", "7|/A|B|||", "6|/A/C|C|||",
                           "6|/A/C|C||n|a b  c\n", "7||A|||"}));
}

TEST(XmlParser, ChildInstalledAtStartTagReceivesItsAttributesAndGivesBack)
{
    TkvXMLParser parser;
    parser.LoadFromBuffer("<A><B p=\"1\" q=\"2\"><C>v</C></B><D/></A>");
    Recorder parent;
    Recorder child;
    TkvXMLParserScanline childProc;
    // The parent pushes the child callback on B's start report; from the next report on, B's own
    // attributes included, the child receives everything.
    TkvXMLParserScanline parentProc = [&](TkvXMLParser* s, TPartType t, const QString& p,
                                          const QString& e, const QString& v, const QString& an,
                                          const QString& av) {
        parent.Proc()(s, t, p, e, v, an, av);
        if (t == ptStartTag && e == QLatin1String("B"))
            s->PushScanlineProc(childProc);
    };
    // The child records B's end before popping itself, so D and A's end go back to the parent.
    childProc = [&](TkvXMLParser* s, TPartType t, const QString& p, const QString& e,
                    const QString& v, const QString& an, const QString& av) {
        child.Proc()(s, t, p, e, v, an, av);
        if (t == ptEndTag && e == QLatin1String("B"))
            s->PopScanlineProc();
    };
    parser.SetOnScanLine(parentProc);
    parser.ScanAll();
    EXPECT_EQ(child.lines, (QStringList{"5|/A/B|B||p|1", "5|/A/B|B||q|2", "5|/A/B/C|C|||",
                                        "8|/A/B/C|C|v||", "7|/A/B|C|||", "7|/A|B|||"}));
    EXPECT_EQ(parent.lines,
              (QStringList{"5|/A|A|||", "5|/A/B|B|||", "6|/A/D|D|||", "7||A|||"}));
    // After the pop the stack is empty again.
    EXPECT_EQ(parser.ScanlineProcStackCount(), 0);
}

TEST(XmlParser, CallbackStack)
{
    TkvXMLParser parser;
    EXPECT_FALSE(parser.OnScanLine());
    Recorder recorder;
    parser.PushScanlineProc(recorder.Proc()); // pushes the empty callback
    EXPECT_EQ(parser.ScanlineProcStackCount(), 1);
    // Popping restores what was current before the push, which here was no callback.
    parser.PopScanlineProc();
    EXPECT_FALSE(parser.OnScanLine());
    parser.SetOnScanLine(recorder.Proc());
    // With nothing pushed, Pop throws and leaves the current callback installed.
    EXPECT_THROW(parser.PopScanlineProc(), EkvException);
    EXPECT_TRUE(parser.OnScanLine()); // unchanged after the failed pop
    // Reports made while no callback is set are dropped.
    parser.SetOnScanLine({});
    parser.LoadFromBuffer("<A>x</A>");
    EXPECT_NO_THROW(parser.ScanAll());
}

TEST(XmlParser, CompareFirstStartTag)
{
    struct Case {
        QByteArray document;
        const char* tag;
        bool expected;
    };
    // Only the first start tag counts. A document with just a comment has none, and A inside Root
    // is never compared. The match ignores case but needs the full name, and empty or broken input
    // gives false rather than throwing.
    const std::vector<Case> cases = {
        {"<?xml version=\"1.0\"?><!-- only a comment -->", "A", false},
        {"<?xml version=\"1.0\"?><A/>", "A", false},
        {"<?xml version=\"1.0\"?><!-- x --><Root><A/></Root>", "rOOT", true},
        {"<Root></Root>", "Roo", false},
        {"", "A", false},
        {"<<<", "A", false},
    };
    for (const Case& c : cases) {
        TkvXMLParser parser;
        parser.LoadFromBuffer(c.document);
        EXPECT_EQ(parser.CompareFirstStartTag(QString::fromLatin1(c.tag)), c.expected) << c.document.data();
    }
    // ScanAll still starts from the beginning afterwards.
    TkvXMLParser parser;
    Recorder recorder;
    parser.LoadFromBuffer("<A><B/></A>");
    parser.SetOnScanLine(recorder.Proc());
    // The check does not use up the input: the later scan still gets all three reports (A start, B
    // empty, A end).
    EXPECT_TRUE(parser.CompareFirstStartTag(QStringLiteral("a")));
    parser.ScanAll();
    EXPECT_EQ(recorder.lines.size(), 3);
}

TEST(XmlParser, Encodings)
{
    struct Case {
        const char* name;
        QByteArray document;
        QString value;
    };
    const std::vector<Case> cases = {
        {"UTF-8 without declaration", "<A>\xC3\xA4\xE2\x82\xAC</A>", QString::fromUtf8("ä€")},
        {"UTF-8 declared in lower case", "<?xml version=\"1.0\" encoding=\"utf-8\"?><A>\xC3\xB6</A>",
         QString::fromUtf8("ö")},
        {"raw Windows-1252 umlauts without declaration", "<A>Gr\xFC\xDF\x65 \x80</A>",
         QString::fromUtf8("Grüße €")},
        {"runs between references decoded separately", "<A>\xE4&amp;\xC3\xA4</A>",
         QString::fromUtf8("ä&ä")},
        {"other declared encoding is byte for byte",
         "<?xml version='1.0' encoding='ISO-8859-1'?><A>\xC3\xA4</A>", QString::fromUtf8("Ã¤")},
        {"references outside Windows-1252 keep the character", "<A>&#322;&#x1F600;</A>",
         QString::fromUtf8("ł\xF0\x9F\x98\x80")},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF<A>\xC3\xBC</A>", QString::fromUtf8("ü")},
        {"U+FEFF inside the document is kept, raw and as reference",
         "\xEF\xBB\xBF<A>\xEF\xBB\xBFx&#65279;&amp;\xEF\xBB\xBFy</A>",
         QString(QChar(0xFEFF)) + "x" + QChar(0xFEFF) + "&" + QChar(0xFEFF) + "y"},
        {"references to U+FFFE and U+FFFF are read back", "<A>&#65534;&#xFFFF;</A>",
         QString(QChar(0xFFFE)) + QChar(0xFFFF)},
        {"zero byte ends the document", QByteArray("<A>z</A>\0garbage", 16), QStringLiteral("z")},
    };
    for (const Case& c : cases) {
        const QStringList lines = Scan(c.document);
        // Each document has one element with text, so the content is the second of three reports
        // and its value is the fourth field.
        ASSERT_EQ(lines.size(), 3) << c.name;
        EXPECT_EQ(lines[1].section(QLatin1Char('|'), 3, 3), c.value) << c.name;
    }
}

TEST(XmlParser, MalformedAndHostileDocumentsRaiseBeforeAnyReport)
{
    // One level deeper than MaxNestingDepth, the deepest level DeepButAllowedNesting accepts.
    const QByteArray deep = QByteArray("<a>").repeated(TkvXMLParser::MaxNestingDepth + 1)
                            + QByteArray("</a>").repeated(TkvXMLParser::MaxNestingDepth + 1);
    // Entities declared in an internal DOCTYPE, nested or external, are never expanded: their
    // references fail as unknown entities, like any undeclared name.
    const QByteArray bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<l>&c;</l>";
    const QByteArray external =
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>";
    struct Case {
        const char* name;
        QByteArray document;
        const char* detail;
    };
    const std::vector<Case> cases = {
        {"empty document", "", "Kein Wurzelelement"},
        {"declaration only", "<?xml version=\"1.0\"?>", "Kein Wurzelelement"},
        {"unclosed element", "<A><B>x</B>", "Element <A> nicht geschlossen"},
        {"mismatched end tag", "<A><B></A></B>", "passt nicht"},
        {"end tag without start", "<A></A></B>", "ohne Start-Tag"},
        {"unknown entity", "<A>&nbsp;</A>", "Unbekannte Entit"},
        {"entity expansion bomb", bomb, "Unbekannte Entit"},
        {"external entity", external, "Unbekannte Entit"},
        {"bare ampersand", "<A>a & b</A>", "'&'"},
        {"invalid character reference", "<A>&#xD800;</A>", "Zeichenreferenz"},
        {"reference beyond Unicode", "<A>&#x110000;</A>", "Zeichenreferenz"},
        {"unquoted attribute", "<A x=1></A>", "Anf"},
        {"duplicate attribute", "<A x='1' x='2'></A>", "doppelt"},
        {"duplicate attribute in two encodings", "<A \xE4='1' \xC3\xA4='2'/>", "doppelt"},
        {"broken tag", "<A><B</A>", "Attribut"},
        {"text outside the root", "junk<A/>", "außerhalb"},
        {"two roots", "<A/><B/>", "Mehr als ein"},
        {"too deep", deep, "Verschachtelung"},
        {"unterminated comment", "<A><!-- x</A>", "Kommentar"},
    };
    // Each document must throw before the callback sees anything, even "two roots" after a
    // complete first root, so the input is checked in full before reports begin. Details are
    // matched by fragment.
    for (const Case& c : cases) {
        TkvXMLParser parser;
        Recorder recorder;
        parser.LoadFromBuffer(c.document);
        parser.SetOnScanLine(recorder.Proc());
        try {
            parser.ScanAll();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EkvXmlParseError& e) {
            EXPECT_TRUE(e.Detail().contains(QString::fromUtf8(c.detail))) << c.name << ": "
                                                                           << e.Message().toStdString();
        }
        EXPECT_TRUE(recorder.lines.isEmpty()) << c.name;
    }
}

TEST(XmlParser, ErrorNamesLineAndColumn)
{
    TkvXMLParser parser;
    parser.LoadFromBuffer("<A>\n  <B>\n    x &bad; y\n  </B>\n</A>");
    try {
        parser.ScanAll();
        FAIL() << "no error";
    } catch (const EkvXmlParseError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(e.Column(), 7);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Zeile 3, Spalte 7")));
    }
}

TEST(XmlParser, DeepButAllowedNestingAndTrailingMisc)
{
    // MaxNestingDepth itself is accepted.
    const int depth = TkvXMLParser::MaxNestingDepth;
    const QByteArray document = QByteArray("<a>").repeated(depth) + "x"
                                + QByteArray("</a>").repeated(depth) + "\r\n<!-- end -->\r\n";
    const QStringList lines = Scan(document);
    // There are depth start reports, depth end reports and one content report; the line breaks and
    // the comment after the root add nothing.
    EXPECT_EQ(lines.size(), 2 * depth + 1);
    EXPECT_EQ(lines.last(), QStringLiteral("7||a|||"));
}

TEST(XmlParser, EveryTextOurWriterEscapesReadsBack)
{
    // Every 16-bit character (surrogates only in pairs), as element text and
    // as attribute value, written by the writer routines: the saved document
    // loads and gives back exactly the text.
    QString text;
    // Every code unit from 0 to 0xFFFF except surrogates, NUL and control characters included. A
    // raw zero byte would end the document, so the writer must escape it.
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (!QChar::isSurrogate(c))
            text.append(QChar(char16_t(c)));
    }
    // One surrogate pair adds a character beyond 16 bits.
    text.append(QString::fromUtf8("\xF0\x9F\x98\x80"));
    text.remove(QLatin1Char('\t')); // a raw TAB in an attribute reads as a blank, as XML says
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    // A declaration and one element R, whose attribute a and text both hold the whole string.
    kvXMLStreamWrite(buffer, AddXmlDeclaration(QString()));
    WriteXmlElementAttr(buffer, QStringLiteral("R"), XmlAttribute(QStringLiteral("a"), text), text,
                        true, false);
    buffer.close();

    TkvXMLParser parser;
    parser.LoadFromBuffer(document);
    QString content;
    QString attribute;
    // Content may arrive in several reports, so the pieces are joined; the attribute report is the
    // one with a name.
    parser.SetOnScanLine([&](TkvXMLParser*, TPartType t, const QString&, const QString&,
                             const QString& v, const QString& an, const QString& av) {
        if (t == ptContent)
            content += v;
        if (!an.isEmpty())
            attribute = av;
    });
    ASSERT_NO_THROW(parser.ScanAll());
    EXPECT_EQ(content, text);
    EXPECT_EQ(attribute, text);
}

TEST(XmlParser, ElementsWithManyAttributes)
{
    // Beyond a few attributes the duplicate check goes through a hash set:
    // every attribute is reported in order, and a repeated name far from
    // its first use is still found.
    QByteArray document = "<A";
    // 20000 attributes, a0 to a19999, each with its index as its value.
    for (int i = 0; i < 20000; ++i)
        document += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    TkvXMLParser parser;
    parser.LoadFromBuffer(document + "/>");
    int attributes = 0;
    bool inOrder = true;
    parser.SetOnScanLine([&](TkvXMLParser*, TPartType, const QString&, const QString&,
                             const QString&, const QString& an, const QString& av) {
        if (an.isEmpty())
            return;
        // The n-th attribute report must be named a<n> with the value n.
        inOrder = inOrder && an == QStringLiteral("a%1").arg(attributes)
                  && av == QString::number(attributes);
        ++attributes;
    });
    parser.ScanAll();
    EXPECT_EQ(attributes, 20000);
    EXPECT_TRUE(inOrder);

    TkvXMLParser duplicate;
    // The repeated a0 comes after all 20000 others, far from its first use.
    duplicate.LoadFromBuffer(document + " a0=\"x\"/>");
    try {
        // No callback is set here; CheckWellFormed still raises the duplicate.
        duplicate.CheckWellFormed();
        ADD_FAILURE() << "no error";
    } catch (const EkvXmlParseError& e) {
        EXPECT_TRUE(e.Detail().contains(QStringLiteral("Attribut a0 doppelt"))) << e.Message().toStdString();
    }
}
