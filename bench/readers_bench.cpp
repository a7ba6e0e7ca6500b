// The readers of outside input: the XML scan of a data-model sized document
// and the binary value stream of a page.
#include "base/xml/xml_parser.h"
#include "layout_engine/zor_stream.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

QByteArray XmlDocument(int aItems)
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ROOT>\r\n";
    for (int i = 0; i < aItems; ++i) {
        doc += "<GL><ED>20240101</ED><OID>" + QByteArray::number(i)
               + "</OID><EDV>PR16AB</EDV><BEZ>Gleitsicht Kunststoff 1.6 &amp; mehr</BEZ>"
                 "<PREIS WERT=\"123.45\">99.5</PREIS></GL>\r\n";
    }
    doc += "</ROOT>\r\n";
    return doc;
}

void BM_XmlScanAll(benchmark::State& state)
{
    const QByteArray doc = XmlDocument(int(state.range(0)));
    qint64 reports = 0;
    for (auto _ : state) {
        TkvXMLParser parser;
        parser.LoadFromBuffer(doc);
        parser.SetOnScanLine([&reports](TkvXMLParser*, TPartType, const QString&, const QString&,
                                        const QString&, const QString&, const QString&) {
            ++reports;
        });
        parser.ScanAll();
    }
    benchmark::DoNotOptimize(reports);
    state.SetBytesProcessed(state.iterations() * doc.size());
}
BENCHMARK(BM_XmlScanAll)->Arg(100)->Arg(10000);

void BM_ZorStreamRead(benchmark::State& state)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        TZorWriter w(out, 4096);
        w.WriteListBegin();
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
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        TZorReader r(in, 4096);
        r.ReadListBegin();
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

} // namespace
