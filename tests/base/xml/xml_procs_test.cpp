// XML writer routines and text helpers.
#include "base/xml/xml_procs.h"

#include "base/exceptions.h"

#include <QBuffer>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs a writer callback against an in-memory QBuffer and returns the bytes it wrote. The buffer
// writes straight into `bytes`, so they are complete once the callback returns.
QByteArray Written(const std::function<void(QIODevice&)>& aWrite)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aWrite(buffer);
    return bytes;
}

} // namespace

TEST(XmlWriter, ElementRoutines)
{
    struct Case {
        const char* name;
        std::function<void(QIODevice&)> write;
        QByteArray expected;
    };
    // The attribute text is passed already formed, as "name=\"value\"". The cases show it is
    // written after the tag name unchanged.
    const QString tag = QStringLiteral("T");
    const QString attr = QStringLiteral("a=\"1\"");
    // The empty cases show that only an empty value with no attributes is skipped. Passing
    // attributes keeps the element even when skip-if-empty is true.
    const std::vector<Case> cases = {
        {"empty skipped", [&](QIODevice& s) { WriteXmlElement(s, tag, QString(), true, true); }, ""},
        {"empty kept", [&](QIODevice& s) { WriteXmlElement(s, tag, QString(), true, false); },
         "<T></T>"},
        {"empty value with attributes is not skipped",
         [&](QIODevice& s) { WriteXmlElementAttr(s, tag, attr, QString(), true, true); },
         "<T a=\"1\"></T>"},
        {"escaped", [&](QIODevice& s) { WriteXmlElement(s, tag, QStringLiteral("a<b"), true, true); },
         "<T>a&lt;b</T>"},
        {"unescaped", [&](QIODevice& s) { WriteXmlElement(s, tag, QStringLiteral("<x/>"), false, true); },
         "<T><x/></T>"},
        {"closing tag ignores attributes",
         [&](QIODevice& s) { WriteXmlTagAttr(s, tag, attr, true); }, "</T>"},
        {"bool true skipIfFalse digits",
         [&](QIODevice& s) { WriteXmlBoolElement(s, tag, true, true, false); }, "<T>1</T>"},
        {"bool false skipped", [&](QIODevice& s) { WriteXmlBoolElement(s, tag, false, true, true); }, ""},
        {"bool false words", [&](QIODevice& s) { WriteXmlBoolElement(s, tag, false, false, true); },
         "<T>false</T>"},
        {"bool attr", [&](QIODevice& s) { WriteXmlBoolElementAttr(s, tag, attr, true, false, true); },
         "<T a=\"1\">true</T>"},
        {"int zero skipped", [&](QIODevice& s) { WriteXmlIntElement(s, tag, 0, true); }, ""},
        {"int zero kept", [&](QIODevice& s) { WriteXmlIntElement(s, tag, 0, false); }, "<T>0</T>"},
        {"int 64-bit negative",
         [&](QIODevice& s) { WriteXmlIntElementAttr(s, tag, attr, -9000000000LL, true); },
         "<T a=\"1\">-9000000000</T>"},
        {"float below 1e-11 skipped", [&](QIODevice& s) { WriteXmlFloatElement(s, tag, 1e-12, true); }, ""},
        {"float NaN skipped",
         [&](QIODevice& s) { WriteXmlFloatElement(s, tag, std::numeric_limits<double>::quiet_NaN(), true); },
         ""},
        {"float", [&](QIODevice& s) { WriteXmlFloatElement(s, tag, 2.5, true); }, "<T>2.5</T>"},
        {"float attr zero kept",
         [&](QIODevice& s) { WriteXmlFloatElementAttr(s, tag, attr, 0.0, false); }, "<T a=\"1\">0</T>"},
    };
    // The old default locale is saved so it can be restored after the loop. EXPECT_EQ does not
    // abort on failure, so the restore always runs.
    const QLocale previous;
    // With a German default locale the decimal separator is a comma. The "2.5" case therefore
    // checks that float elements never follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.write), c.expected) << c.name;
    QLocale::setDefault(previous);
}

TEST(XmlWriter, EscapeOrderAndBound)
{
    struct Case {
        QString in;
        QString out;
    };
    // The escape is not idempotent: an existing "&lt;" becomes "&amp;lt;". A character outside the
    // BMP, such as the emoji pair, becomes one reference to its full code point (128512), not two
    // surrogate references.
    const std::vector<Case> cases = {
        {QStringLiteral("a<b&c''"), QStringLiteral("a&lt;b&amp;c&apos;&apos;")},
        {QStringLiteral("\">"), QStringLiteral("&quot;&gt;")},
        {QStringLiteral("\r\n"), QStringLiteral("&#13;&#10;")},
        {QStringLiteral("&lt;"), QStringLiteral("&amp;lt;")},
        // The bound is 123: "{" stays, "|", "}", "~" and DEL become references.
        {QStringLiteral("{|}~\x7f"), QStringLiteral("{&#124;&#125;&#126;&#127;")},
        {QStringLiteral("Gr\u00fc\u00dfe \u20ac"), QStringLiteral("Gr&#252;&#223;e &#8364;")},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), QStringLiteral("&#128512;")},
        // Control characters other than TAB, CR and LF can't stand raw in a
        // document: references, which our reader takes back.
        {QStringView(u"a\u0000b\u0001\u001f\t", 6).toString(), QStringLiteral("a&#0;b&#1;&#31;\t")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlEscape(c.in), c.out) << c.in.toStdString();
}

// Non-ASCII text that Windows-1252 can encode is written as single bytes. Anything else becomes a
// decimal character reference.
TEST(XmlWriter, StreamWriteUsesWindows1252AndKeepsOtherCharacters)
{
    // In Windows-1252, U+00E4 is byte 0xE4 and the euro sign U+20AC is byte 0x80.
    EXPECT_EQ(Written([](QIODevice& s) { kvXMLStreamWrite(s, u"\u00e4\u20ac"); }),
              QByteArray("\xE4\x80"));
    // No Windows-1252 byte: written as a character reference, not as a
    // replacement character.
    EXPECT_EQ(Written([](QIODevice& s) { kvXMLStreamWrite(s, u"a\u0142b"); }),
              QByteArray("a&#322;b"));
    // A zero byte would end the document when it is read: a reference instead.
    EXPECT_EQ(Written([](QIODevice& s) { kvXMLStreamWrite(s, QStringView(u"a\u0000b", 3)); }),
              QByteArray("a&#0;b"));
    // No size limit on a written piece.
    const QString big(100000, QLatin1Char('x'));
    // The expected size is the 100000 characters plus 7 bytes of markup: "<B>" is 3 bytes and
    // "</B>" is 4.
    EXPECT_EQ(Written([&](QIODevice& s) { WriteXmlElement(s, QStringLiteral("B"), big, true, true); })
                  .size(),
              100000 + 7);
}

TEST(XmlWriter, WriteToClosedStreamRaises)
{
    // The buffer is never opened, so any write to it fails. The writer must turn that failure into
    // an Exception rather than ignore it.
    QBuffer closed;
    EXPECT_THROW(WriteXmlTag(closed, QStringLiteral("T"), false), Exception);
}

TEST(XmlWriter, TextHelpers)
{
    EXPECT_EQ(XmlAttribute(QStringLiteral("n"), QStringLiteral("a\"b")), QStringLiteral("n=\"a&quot;b\""));
    // An empty value or an empty name gives no attribute text at all, not `n=""`.
    EXPECT_EQ(XmlAttribute(QStringLiteral("n"), QString()), QString());
    EXPECT_EQ(XmlAttribute(QString(), QStringLiteral("v")), QString());
    EXPECT_EQ(AddXmlDeclaration(QStringLiteral("<A/>")), QStringLiteral("<?xml version=\"1.0\"?><A/>"));

    EXPECT_EQ(XmlParentPath(QStringLiteral("/A/B")), QStringLiteral("/A"));
    // A path with a single component has no parent, so the result is empty, the same as for an
    // empty path.
    EXPECT_EQ(XmlParentPath(QStringLiteral("/A")), QString());
    EXPECT_EQ(XmlParentPath(QString()), QString());

    EXPECT_EQ(XmlUnescapeLineBreaks(QStringLiteral("a&#13;&#10;b")), QStringLiteral("a\r\nb"));
    // Only the full "&#13;" and "&#10;" forms are decoded. Text without the leading "&" is left as
    // it is.
    EXPECT_EQ(XmlUnescapeLineBreaks(QStringLiteral("a#13;")), QStringLiteral("a#13;"));
}

TEST(XmlWriter, IsoDurations)
{
    // Days are truncated toward zero, not rounded. So 14.9 becomes 14 and -2.5 becomes -2.
    EXPECT_EQ(DaysToIsoDuration(14.9), QStringLiteral("P14D"));
    EXPECT_EQ(DaysToIsoDuration(-2.5), QStringLiteral("P-2D"));
    struct Case {
        const char* text;
        double days;
    };
    // Text that cannot be parsed yields 0 rather than an error. Weeks are multiplied by 7 ("P2W"
    // gives 14). A sign is accepted either before the "P" or before the number, but not both. Any
    // year or time part makes the whole text invalid.
    const std::vector<Case> cases = {
        {"P14D", 14}, {"p3d", 3}, {" P0D ", 0}, {"P2W", 14}, {"P1.5D", 1.5}, {"-P3D", -3},
        {"", 0},      {"P", 0},   {"PD", 0},    {"14", 0},   {"P1Y", 0},     {"P1DT2H", 0},
        {"PxD", 0},   {"P1.2.3D", 0}, {"P-2D", -2}, {"-P-2D", 0}, {"P--2D", 0}, {"P-D", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(IsoDurationToDays(QString::fromLatin1(c.text)), c.days) << c.text;
    EXPECT_DOUBLE_EQ(IsoDurationToDays(DaysToIsoDuration(30)), 30);
    // The round trip gives -2, not -2.5, because writing has already dropped the fraction.
    EXPECT_DOUBLE_EQ(IsoDurationToDays(DaysToIsoDuration(-2.5)), -2); // what is written reads back
}

TEST(XmlWriter, DateElementsAndIsoTexts)
{
    const QString tag = QStringLiteral("D");
    const TDateTime date = EncodeDate(2026, 3, 4);
    const TDateTime moment = date + EncodeTime(5, 6, 7);
    EXPECT_EQ(Written([&](QIODevice& s) { WriteXmlDateElement(s, tag, date); }), "<D>20260304</D>");
    // A date value of 0 writes an empty element instead of being skipped.
    EXPECT_EQ(Written([&](QIODevice& s) { WriteXmlDateElement(s, tag, 0); }), "<D></D>");
    EXPECT_EQ(Written([&](QIODevice& s) { WriteXmlDateTimeElement(s, tag, moment); }),
              "<D>20260304050607</D>");
    EXPECT_EQ(Written([&](QIODevice& s) { WriteXmlDateTimeElement(s, tag, 0); }), "<D></D>");
    EXPECT_EQ(Written([&](QIODevice& s) { WriteXmlIsoDateElement(s, tag, moment, true); }),
              "<D>2026-03-04</D>");
    // 0.5 has a whole-day part of zero. With the skip flag true the ISO date element is left out
    // entirely.
    EXPECT_EQ(Written([&](QIODevice& s) { WriteXmlIsoDateElement(s, tag, 0.5, true); }), "");

    EXPECT_EQ(DateToIsoText(moment), QStringLiteral("2026-03-04"));
    EXPECT_DOUBLE_EQ(IsoTextToDateTime(QStringLiteral("2026-03-04")), date);
    // EXPECT_NEAR is used because the time of day is held as a floating fraction of a day.
    EXPECT_NEAR(IsoTextToDateTime(QStringLiteral("2026-03-04T05:06:07")), moment, 1e-9);
    // Unlike IsoDurationToDays, invalid or out-of-range date texts raise EkvException instead of
    // returning 0.
    for (const char* bad : {"", "2026-13-04", "2026-02-30", "abcd-ef-gh", "2026-03-04T25:00:00"})
        EXPECT_THROW(IsoTextToDateTime(QString::fromLatin1(bad)), EkvException) << bad;
}
