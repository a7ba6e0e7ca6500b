// Loading an RM2 container into a fresh data model, beside only
// decompressing its members and splitting them into lines, for generated
// containers of 1,000, 3,000 and 10,000 lenses (300 coatings, 5,000
// combination rules); and the peak memory of a load beside the members'
// uncompressed size. The container's own part (the members as sorted line
// lists with their line numbers) is measured alone too, beside the same
// peers. Then reading and writing the model's XML (of the model the
// 1,000-lens container loads), beside only scanning that XML.
#include "bench_compare.h"
#include "peak_memory.h"

#include "base/xml/xml_parser.h"
#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "model/core/data_object.h"
#include "rm2_generator/rm2_generator.h"

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// The container of aLenses lenses, generated once per run.
const QString& Container(int aLenses)
{
    static QTemporaryDir dir;
    static QMap<int, QString> files;
    if (!files.contains(aLenses)) {
        Rm2GeneratorOptions options;
        options.Lenses = aLenses;
        options.Coatings = 300;
        options.Colours = 400;
        options.CombinationRules = 5000;
        options.Seed = 14;
        const QString name = dir.filePath(QStringLiteral("rm2-%1.zip").arg(aLenses));
        Rm2WriteContainer(Rm2GenerateRecord(options), name);
        files.insert(aLenses, name);
    }
    return files[aLenses];
}

qint64 UncompressedSize(const QString& aFileName)
{
    TZipFile zip;
    zip.Open(aFileName, TZipMode::zmRead);
    qint64 size = 0;
    for (int i = 0; i < zip.FileCount(); ++i)
        size += zip.Info(i).Size;
    return size;
}

void BM_Rm2Load(benchmark::State& state)
{
    const QString& file = Container(int(state.range(0)));
    for (auto _ : state) {
        auto root = std::make_unique<Tvyn6Dataobject>();
        TStringList errors;
        if (!TRm2Files::LoadRm2ZIPToDataobject(*root, file, &errors) || errors.Count() > 0)
            state.SkipWithError("the container did not load cleanly");
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.counters["text_MB"] = double(UncompressedSize(file)) / 1e6;
}
BENCHMARK(BM_Rm2Load)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Freeing the loaded model (it must take a small part of the load and grow
// linearly).
void BM_Rm2ModelFree(benchmark::State& state)
{
    const QString& file = Container(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto root = std::make_unique<Tvyn6Dataobject>();
        TStringList errors;
        TRm2Files::LoadRm2ZIPToDataobject(*root, file, &errors);
        state.ResumeTiming();
        root.reset();
    }
}
BENCHMARK(BM_Rm2ModelFree)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The peer: every member decompressed and split into its lines.
void BM_Rm2DecompressSplit(benchmark::State& state)
{
    const QString& file = Container(int(state.range(0)));
    qint64 lines = 0;
    for (auto _ : state) {
        TZipFile zip;
        zip.Open(file, TZipMode::zmRead);
        for (int i = 0; i < zip.FileCount(); ++i)
            lines += Rm2MemberBytesToLines(zip.Read(i)).size();
    }
    benchmark::DoNotOptimize(lines);
    state.counters["lines"] = double(lines) / double(state.iterations());
}
BENCHMARK(BM_Rm2DecompressSplit)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The container's part of a load: every member decompressed into its sorted
// list of lines, each line with its line number.
void LoadMembers(const QString& aFile)
{
    TZipFile zip;
    zip.Open(aFile, TZipMode::zmRead);
    TRm2Files files;
    files.LoadRm2StringsFromZip(zip);
    benchmark::DoNotOptimize(files.LensPriceDat.Count());
}

void BM_Rm2LoadMembers(benchmark::State& state)
{
    const QString& file = Container(int(state.range(0)));
    for (auto _ : state)
        LoadMembers(file);
}
BENCHMARK(BM_Rm2LoadMembers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The counters of a peak-memory benchmark: "bytes" the warm figure (the one
// the goal is about), "cold_bytes" the first run's, and both over the
// members' text.
void SetPeakCounters(benchmark::State& state, const PeakFigures& aPeak, const QString& aFile)
{
    if (aPeak.Warm <= 0 || aPeak.Cold <= 0)
        state.SkipWithError("the peak memory can't be measured");
    const double text = double(UncompressedSize(aFile));
    state.counters["bytes"] = double(aPeak.Warm);
    state.counters["cold_bytes"] = double(aPeak.Cold);
    state.counters["x_text"] = double(aPeak.Warm) / text;
    state.counters["cold_x_text"] = double(aPeak.Cold) / text;
}

void BM_Rm2LoadPeakMemory(benchmark::State& state)
{
    const QString& file = Container(int(state.range(0)));
    PeakFigures peak;
    for (auto _ : state)
        peak = PeakBytes([&file] {
            auto root = std::make_unique<Tvyn6Dataobject>();
            TStringList errors;
            TRm2Files::LoadRm2ZIPToDataobject(*root, file, &errors);
        });
    SetPeakCounters(state, peak, file);
}
BENCHMARK(BM_Rm2LoadPeakMemory)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Rm2LoadMembersPeakMemory(benchmark::State& state)
{
    const QString& file = Container(int(state.range(0)));
    PeakFigures peak;
    for (auto _ : state)
        peak = PeakBytes([&file] { LoadMembers(file); });
    SetPeakCounters(state, peak, file);
}
BENCHMARK(BM_Rm2LoadMembersPeakMemory)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peer of the memory figures: the members' uncompressed size.
void BM_Rm2MemberText(benchmark::State& state)
{
    const QString& file = Container(int(state.range(0)));
    qint64 size = 0;
    for (auto _ : state)
        size = UncompressedSize(file);
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_Rm2MemberText)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The model XML of the container's model, made once per run.
const QByteArray& ModelXml(int aLenses)
{
    static QMap<int, QByteArray> xml;
    if (!xml.contains(aLenses)) {
        Tvyn6Dataobject root;
        root.SetProgrammVersion(QStringLiteral("1.0"));
        TStringList errors;
        TRm2Files::LoadRm2ZIPToDataobject(root, Container(aLenses), &errors);
        xml.insert(aLenses, root.XmlBytes());
    }
    return xml[aLenses];
}

void BM_ModelXmlLoad(benchmark::State& state)
{
    const QByteArray& xml = ModelXml(int(state.range(0)));
    for (auto _ : state) {
        auto root = std::make_unique<Tvyn6Dataobject>();
        QBuffer buffer;
        buffer.setData(xml);
        buffer.open(QIODevice::ReadOnly);
        root->LoadFromXMLStream(buffer);
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.counters["xml_MB"] = double(xml.size()) / 1e6;
}
BENCHMARK(BM_ModelXmlLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

// The peer of the load: the same XML only scanned (every part reported to
// a callback that does nothing).
void BM_ModelXmlScan(benchmark::State& state)
{
    const QByteArray& xml = ModelXml(int(state.range(0)));
    for (auto _ : state) {
        TkvXMLParser parser;
        parser.LoadFromBuffer(xml);
        parser.SetOnScanLine([](TkvXMLParser*, TPartType, const QString&, const QString&,
                                const QString&, const QString&, const QString&) {});
        parser.ScanAll();
    }
}
BENCHMARK(BM_ModelXmlScan)->Arg(1000)->Unit(benchmark::kMillisecond);

LPL_BENCH_COMPARE("model XML of 1,000 lenses: load vs scan", "BM_ModelXmlLoad/1000",
                  "BM_ModelXmlScan/1000", 0);

void BM_ModelXmlSave(benchmark::State& state)
{
    const QByteArray& xml = ModelXml(int(state.range(0)));
    Tvyn6Dataobject root;
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    root.LoadFromXMLStream(buffer);
    root.SetProgrammVersion(QStringLiteral("1.0"));
    qint64 size = 0;
    for (auto _ : state)
        size = root.XmlBytes().size();
    state.counters["xml_MB"] = double(size) / 1e6;
}
BENCHMARK(BM_ModelXmlSave)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

LPL_BENCH_COMPARE("RM2: load 1,000 lenses / decompress + split", "BM_Rm2Load/1000",
                  "BM_Rm2DecompressSplit/1000", 3.0);
LPL_BENCH_COMPARE("RM2: load 3,000 lenses / decompress + split", "BM_Rm2Load/3000",
                  "BM_Rm2DecompressSplit/3000", 3.0);
LPL_BENCH_COMPARE("RM2: load 10,000 lenses / decompress + split", "BM_Rm2Load/10000",
                  "BM_Rm2DecompressSplit/10000", 3.0);
LPL_BENCH_COMPARE("RM2: load 10,000 lenses / load 1,000 lenses", "BM_Rm2Load/10000", "BM_Rm2Load/1000",
                  12.0);
LPL_BENCH_COMPARE("RM2: members of 1,000 lenses as line lists / decompress + split", "BM_Rm2LoadMembers/1000",
                  "BM_Rm2DecompressSplit/1000", 0);
LPL_BENCH_COMPARE("RM2: members of 10,000 lenses as line lists / decompress + split",
                  "BM_Rm2LoadMembers/10000", "BM_Rm2DecompressSplit/10000", 0);
LPL_BENCH_COMPARE_COUNTER("RM2: peak memory of the members of 1,000 lenses / member text",
                          "BM_Rm2LoadMembersPeakMemory/1000/iterations:1", "BM_Rm2MemberText/1000/iterations:1",
                          0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: peak memory of the members of 10,000 lenses / member text",
                          "BM_Rm2LoadMembersPeakMemory/10000/iterations:1",
                          "BM_Rm2MemberText/10000/iterations:1", 0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: peak memory of a 1,000-lens load / member text",
                          "BM_Rm2LoadPeakMemory/1000/iterations:1", "BM_Rm2MemberText/1000/iterations:1",
                          3.0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: peak memory of a 3,000-lens load / member text",
                          "BM_Rm2LoadPeakMemory/3000/iterations:1", "BM_Rm2MemberText/3000/iterations:1",
                          3.0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: peak memory of a 10,000-lens load / member text",
                          "BM_Rm2LoadPeakMemory/10000/iterations:1", "BM_Rm2MemberText/10000/iterations:1",
                          3.0, "bytes");
