// The writers on the save and export paths: the value stream beside
// QDataStream writing comparable values, and our Windows-1252 encoder beside
// Qt's Latin-1 encoder on the same text.
#include "bench_compare.h"

#include "layout_engine/zor_stream.h"
#include "platform/cp1252.h"

#include <QBuffer>
#include <QDataStream>
#include <QStringEncoder>

namespace {

// Sets both the number of texts built and the number of records each writer loop writes; both
// loops read texts.at(i) for every i below it, so Texts must hold at least this many entries.
constexpr int kRecords = 20000;

// Texts as draw items hold them: class names, short captions with and
// without umlauts, a longer text.
const QStringList& Texts()
{
    // Built once, on the first call, and reused by both write benchmarks; i % 4 cycles the four
    // kinds, so each kind fills 5,000 of the 20,000 entries.
    static const QStringList texts = [] {
        QStringList t;
        for (int i = 0; i < kRecords; ++i) {
            switch (i % 4) {
            case 0:
                t.append(QStringLiteral("TZorDIText"));
                break;
            case 1:
                // The number makes every caption distinct, e.g. i = 1 gives "Höhe über Null 1" and
                // i = 5 gives "Höhe über Null 5".
                t.append(QStringLiteral("Höhe über Null %1").arg(i));
                break;
            case 2:
                t.append(QStringLiteral("Preis %1,50 EUR").arg(i));
                break;
            default:
                t.append(
                    QStringLiteral("Gleitsichtgläser aus Kunststoff mit Entspiegelung, Größe %1")
                        .arg(i));
            }
        }
        return t;
    }();
    return texts;
}

void BM_ZorStreamWrite(benchmark::State& state)
{
    const QStringList& texts = Texts();
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        TZorWriter w(out, 200000);
        // Each record is a string, an integer, a float and a boolean, in the same order as the
        // QDataStream peer, so both sides write the same values.
        for (int i = 0; i < kRecords; ++i) {
            w.WriteString(texts.at(i));
            w.WriteInteger(i);
            w.WriteFloat(i * 0.25);
            w.WriteBoolean(i % 2 == 0);
        }
        // Close is called inside the timed loop, so its cost counts, and the buffer's size is read
        // only after it.
        w.Close();
        benchmark::DoNotOptimize(out.data().size());
    }
}
BENCHMARK(BM_ZorStreamWrite)->Unit(benchmark::kMicrosecond);

void BM_ZorStreamWriteQDataStream(benchmark::State& state)
{
    const QStringList& texts = Texts();
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QDataStream w(&out);
        for (int i = 0; i < kRecords; ++i) {
            w << texts.at(i);
            // The casts fix the types QDataStream writes; i * 0.25 gives, for i = 3, the value
            // 0.75, the same as the value stream gets.
            w << qint32(i);
            w << double(i * 0.25);
            w << bool(i % 2 == 0);
        }
        benchmark::DoNotOptimize(out.data().size());
    }
}
BENCHMARK(BM_ZorStreamWriteQDataStream)->Unit(benchmark::kMicrosecond);

LPL_BENCH_COMPARE("Value stream: write 20000 records / QDataStream", "BM_ZorStreamWrite",
                  "BM_ZorStreamWriteQDataStream", 1.3);

// About 1 MB of member text with umlauts and the euro sign.
const QString& LongText()
{
    static const QString text = [] {
        QString t;
        // Whole lines are appended until the length reaches 1024 * 1024 UTF-16 units, so the text
        // ends over that mark by less than one line.
        for (int i = 0; t.size() < 1024 * 1024; ++i)
            t += QStringLiteral(
                     "PR16AB Gleitsicht Kunststoff 1.6 Größe %1 Preis 99,50 € für Müller\r\n")
                     .arg(i);
        return t;
    }();
    return text;
}

void BM_Cp1252Encode(benchmark::State& state)
{
    const QString& text = LongText();
    for (auto _ : state)
        benchmark::DoNotOptimize(StringToCp1252(text));
    // Counts the text's UTF-16 units per pass, the same measure in all three encoders, so their
    // rates compare directly.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Cp1252Encode)->Unit(benchmark::kMicrosecond);

// Qt's encoder for the same code page (through ICU).
void BM_Cp1252EncodeQStringEncoder(benchmark::State& state)
{
    const QString& text = LongText();
    for (auto _ : state) {
        // The encoder is built inside the loop, so its setup is timed together with the encoding.
        QStringEncoder encoder("windows-1252");
        QByteArray bytes = encoder.encode(text);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Cp1252EncodeQStringEncoder)->Unit(benchmark::kMicrosecond);

// Qt's own Latin-1 encoder, a simpler code page: for information.
void BM_Cp1252EncodeQStringEncoderLatin1(benchmark::State& state)
{
    const QString& text = LongText();
    for (auto _ : state) {
        QStringEncoder encoder(QStringEncoder::Latin1);
        QByteArray bytes = encoder.encode(text);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_Cp1252EncodeQStringEncoderLatin1)->Unit(benchmark::kMicrosecond);

LPL_BENCH_COMPARE("Windows-1252: encode 1 MB / QStringEncoder(windows-1252)", "BM_Cp1252Encode",
                  "BM_Cp1252EncodeQStringEncoder", 1.3);
LPL_BENCH_COMPARE("Windows-1252: encode 1 MB / QStringEncoder(Latin-1)", "BM_Cp1252Encode",
                  "BM_Cp1252EncodeQStringEncoderLatin1", 0);

} // namespace
