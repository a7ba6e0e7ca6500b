// The readers of outside input: the XML scan of an attribute-heavy document
// beside expat and libxml2's SAX parser on the same bytes, and the binary
// value stream of a page.
#include "bench_compare.h"

#include "base/xml/xml_parser.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <QDataStream>
#include <expat.h>
#include <libxml/parser.h>

#include <cstring>

namespace {

// About 30 MB: elements with several attributes each (umlauts as UTF-8,
// entities), a text per element, the way the data-model XML of a large
// price list looks when written with attributes.
const QByteArray& XmlDocument()
{
    // Built on the first call and kept for the process, so the generation cost stays out of every
    // timed loop. All three parsers then read the same bytes.
    static const QByteArray doc = [] {
        QByteArray d = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ROOT>\r\n";
        // The loop stops at the first element that takes the size past 30 MB. One element is a few
        // hundred bytes, so 31 MB of reserve means the appends never reallocate.
        d.reserve(31 * 1024 * 1024);
        for (int i = 0; d.size() < 30 * 1024 * 1024; ++i) {
            const QByteArray n = QByteArray::number(i);
            // Each element carries ten attributes and a text. OID and NR both repeat the counter,
            // and the &amp;, &lt; and &gt; entities make every parser resolve references.
            d += "<GL ED=\"20240101\" OID=\"" + n + "\" EDV=\"PR16AB\" NR=\"" + n
                 + "\" BEZ=\"Gleitsicht Kunststoff 1.6 &amp; mehr\" KURZ=\"H\xC3\xB6he \xC3\xBC"
                   "ber Null\" WERT=\"123.45\" PREIS=\"99.5\" GRP=\"7\" DM=\"70/65\">"
                   "Preis &lt;netto&gt;</GL>\r\n";
        }
        // The closing root tag makes the document well-formed. Expat and libxml2 would otherwise
        // refuse it and skip the benchmark.
        d += "</ROOT>\r\n";
        return d;
    }();
    return doc;
}

void BM_XmlScanAttributeHeavy(benchmark::State& state)
{
    const QByteArray& doc = XmlDocument();
    qint64 reports = 0;
    for (auto _ : state) {
        // The parser is made and loaded inside the loop, so its setup is timed, as the expat run
        // times XML_ParserCreate.
        TkvXMLParser parser;
        parser.LoadFromBuffer(doc);
        // The callback only counts. reports adds up over all passes, which is why the counter
        // below divides by the iteration count.
        parser.SetOnScanLine([&reports](TkvXMLParser*, TPartType, const QString&, const QString&,
                                        const QString&, const QString&, const QString&) {
            ++reports;
        });
        parser.ScanAll();
    }
    benchmark::DoNotOptimize(reports);
    // Bytes processed are passes times document size, so the report shows throughput in bytes per
    // second.
    state.SetBytesProcessed(state.iterations() * doc.size());
    state.counters["reports"] = double(reports) / double(state.iterations());
}
BENCHMARK(BM_XmlScanAttributeHeavy)->Unit(benchmark::kMillisecond);

// Counts one report for the element and one per attribute. Expat passes name/value pairs ending in
// a null pointer, hence the step of 2: one GL element gives 1 + 10 = 11.
void XMLCALL ExpatStart(void* aUser, const XML_Char*, const XML_Char** aAttributes)
{
    qint64& n = *static_cast<qint64*>(aUser);
    ++n;
    for (const XML_Char** a = aAttributes; *a; a += 2)
        ++n;
}
void XMLCALL ExpatEnd(void* aUser, const XML_Char*)
{
    ++*static_cast<qint64*>(aUser);
}
// Each call counts once. Expat may deliver one text in several calls, for example around an
// entity, so this count is per call, not per text.
void XMLCALL ExpatText(void* aUser, const XML_Char*, int)
{
    ++*static_cast<qint64*>(aUser);
}

void BM_XmlScanAttributeHeavyExpat(benchmark::State& state)
{
    const QByteArray& doc = XmlDocument();
    qint64 reports = 0;
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &reports);
        XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
        XML_SetCharacterDataHandler(parser, ExpatText);
        // The final flag is 1 because the whole document goes in a single call.
        if (XML_Parse(parser, doc.constData(), int(doc.size()), 1) != XML_STATUS_OK)
            state.SkipWithError("expat refused the document");
        XML_ParserFree(parser);
    }
    benchmark::DoNotOptimize(reports);
    state.SetBytesProcessed(state.iterations() * doc.size());
    state.counters["reports"] = double(reports) / double(state.iterations());
}
BENCHMARK(BM_XmlScanAttributeHeavyExpat)->Unit(benchmark::kMillisecond);

void LibxmlStart(void* aUser, const xmlChar*, const xmlChar** aAttributes)
{
    qint64& n = *static_cast<qint64*>(aUser);
    ++n;
    // The extra `a &&` check guards against a null attribute array, which is possible here for an
    // element without attributes.
    for (const xmlChar** a = aAttributes; a && *a; a += 2)
        ++n;
}
void LibxmlEnd(void* aUser, const xmlChar*)
{
    ++*static_cast<qint64*>(aUser);
}
void LibxmlText(void* aUser, const xmlChar*, int)
{
    ++*static_cast<qint64*>(aUser);
}

void BM_XmlScanAttributeHeavyLibxml2(benchmark::State& state)
{
    const QByteArray& doc = XmlDocument();
    qint64 reports = 0;
    xmlSAXHandler handler;
    // The handler is zeroed, so every callback not set below stays null and its event is not
    // reported.
    std::memset(&handler, 0, sizeof handler);
    handler.startElement = LibxmlStart;
    handler.endElement = LibxmlEnd;
    handler.characters = LibxmlText;
    for (auto _ : state) {
        // A return of 0 means success. &reports reaches the callbacks as their user data.
        if (xmlSAXUserParseMemory(&handler, &reports, doc.constData(), int(doc.size())) != 0)
            state.SkipWithError("libxml2 refused the document");
    }
    benchmark::DoNotOptimize(reports);
    state.SetBytesProcessed(state.iterations() * doc.size());
}
BENCHMARK(BM_XmlScanAttributeHeavyLibxml2)->Unit(benchmark::kMillisecond);

// The last figure is the goal for the ratio of the first benchmark's time to the second's.
LPL_BENCH_COMPARE("XML: scan 30 MB attribute-heavy / expat", "BM_XmlScanAttributeHeavy",
                  "BM_XmlScanAttributeHeavyExpat", 1.5);
LPL_BENCH_COMPARE("XML: scan 30 MB attribute-heavy / libxml2 SAX", "BM_XmlScanAttributeHeavy",
                  "BM_XmlScanAttributeHeavyLibxml2", 0);

// One element with 100,000 attributes: the duplicate check must stay linear.
const QByteArray& ManyAttributes()
{
    // A single empty-element tag with distinct names, for example ` a2="2"` for i = 2. The
    // duplicate check must still compare all 100,000 names.
    static const QByteArray doc = [] {
        QByteArray d = "<A";
        for (int i = 0; i < 100000; ++i)
            d += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
        return d + "/>";
    }();
    return doc;
}

void BM_XmlScan100000Attributes(benchmark::State& state)
{
    qint64 reports = 0;
    for (auto _ : state) {
        TkvXMLParser parser;
        // ManyAttributes() builds its bytes only once, so this call costs nothing after the first
        // pass.
        parser.LoadFromBuffer(ManyAttributes());
        parser.SetOnScanLine([&reports](TkvXMLParser*, TPartType, const QString&, const QString&,
                                        const QString&, const QString&,
                                        const QString&) { ++reports; });
        parser.ScanAll();
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_XmlScan100000Attributes)->Unit(benchmark::kMillisecond);

void BM_XmlScan100000AttributesExpat(benchmark::State& state)
{
    qint64 reports = 0;
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &reports);
        // No character handler is set because this document has no text.
        XML_SetElementHandler(parser, ExpatStart, ExpatEnd);
        if (XML_Parse(parser, ManyAttributes().constData(), int(ManyAttributes().size()), 1)
            != XML_STATUS_OK)
            state.SkipWithError("expat refused the document");
        XML_ParserFree(parser);
    }
    benchmark::DoNotOptimize(reports);
}
BENCHMARK(BM_XmlScan100000AttributesExpat)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("XML: one element with 100000 attributes / expat", "BM_XmlScan100000Attributes",
                  "BM_XmlScan100000AttributesExpat", 0);

void BM_ZorStreamRead(benchmark::State& state)
{
    // The stream is written once, outside timing. The inner block ends the writer after Close, so
    // out.data() is read only once the writer is done.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        TZorWriter w(out, 4096);
        w.WriteListBegin();
        // Each record is a string, integer, float, string and boolean. The reader below must ask
        // for them in the same order.
        for (int i = 0; i < 1000; ++i) {
            w.WriteString(QStringLiteral("TZorDIText"));
            w.WriteInteger(i);
            w.WriteFloat(i * 0.25);
            w.WriteString(QStringLiteral("Höhe %1").arg(i));
            w.WriteBoolean(i % 2 == 0);
        }
        w.WriteListEnd();
        w.Close();
    }
    const QByteArray bytes = out.data();
    for (auto _ : state) {
        // A new buffer each pass makes every read start at the first byte.
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        TZorReader r(in, 4096);
        r.ReadListBegin();
        // The loop runs until the list's end mark rather than counting records, so it follows
        // whatever the writer stored.
        while (!r.EndOfList()) {
            benchmark::DoNotOptimize(r.ReadString());
            benchmark::DoNotOptimize(r.ReadInteger());
            benchmark::DoNotOptimize(r.ReadFloat());
            benchmark::DoNotOptimize(r.ReadString());
            benchmark::DoNotOptimize(r.ReadBoolean());
        }
        r.ReadListEnd();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ZorStreamRead);

// Peer: the same values read back with QDataStream.
void BM_ZorStreamReadQDataStream(benchmark::State& state)
{
    // The same 1000 records, with qint32 and double fixing the width of each number written.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (int i = 0; i < 1000; ++i)
            out << QStringLiteral("TZorDIText") << qint32(i) << double(i * 0.25) << QStringLiteral("Höhe %1").arg(i)
                << bool(i % 2 == 0);
    }
    for (auto _ : state) {
        QDataStream in(bytes);
        QString text;
        qint32 number = 0;
        double value = 0;
        bool flag = false;
        for (int i = 0; i < 1000; ++i) {
            in >> text >> number >> value >> text >> flag;
            benchmark::DoNotOptimize(text);
            benchmark::DoNotOptimize(number);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(flag);
        }
    }
    // Throughput uses this stream's own byte count, which differs from the value stream's bytes.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ZorStreamReadQDataStream);

LPL_BENCH_COMPARE("Value stream: read 1000 records / QDataStream", "BM_ZorStreamRead", "BM_ZorStreamReadQDataStream",
                  0);

} // namespace
