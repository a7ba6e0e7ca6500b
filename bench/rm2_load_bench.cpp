// Loading an RM2 container into a fresh data model, beside only
// decompressing its members and splitting them into lines, for generated
// containers of 1,000, 3,000 and 10,000 lenses (300 coatings, 5,000
// combination rules); and the peak memory of a load beside the members'
// uncompressed size. Two peers of the time: the members turned into lists of
// texts (as the program's own line lists hold them), and the floor, the
// members unpacked and split at their line ends with memchr. The load runs
// here in a warm process (its heap grown by earlier rounds) and as the first
// load of a fresh process with glibc's heap as it comes, which is what a
// user meets when opening a container after starting the program. The container's own part (the members as sorted line
// lists with their line numbers) is measured alone too, beside the same
// peers. Both loads run once more with every member unpacked on the reading
// thread ("no_prefetch", member_prefetcher.h): the prefetcher's gain, in the
// same run. Then reading and writing the model's XML (of the model the
// 1,000-lens container loads), beside only scanning that XML.
#include "bench_compare.h"
#include "member_sizes.h"
#include "peak_memory.h"

#include "base/xml/xml_parser.h"
#include "base/zip_archive.h"
#include "catalogue_rules/rm2/member_prefetcher.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "model/core/data_object.h"
#include "rm2_generator/rm2_generator.h"

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QProcess>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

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

// The same with every member unpacked on the reading thread (no second
// thread, member_prefetcher.h): the gain of the prefetcher, in the same run.
void Rm2LoadNoPrefetch(benchmark::State& state)
{
    MemberPrefetcher::SetEnabled(false);
    BM_Rm2Load(state);
    MemberPrefetcher::SetEnabled(true);
}
[[maybe_unused]] benchmark::internal::Benchmark* const kRm2LoadNoPrefetch =
    benchmark::RegisterBenchmark("BM_Rm2Load/no_prefetch", Rm2LoadNoPrefetch)
        ->Arg(1000)
        ->Arg(3000)
        ->Arg(10000)
        ->Unit(benchmark::kMillisecond);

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

// The floor: every member decompressed and split at its line ends with
// memchr, nothing converted.
void BM_Rm2DecompressMemchr(benchmark::State& state)
{
    const QString& file = Container(int(state.range(0)));
    std::vector<const char*> starts;
    qint64 lines = 0;
    for (auto _ : state) {
        TZipFile zip;
        zip.Open(file, TZipMode::zmRead);
        for (int i = 0; i < zip.FileCount(); ++i) {
            const QByteArray bytes = zip.Read(i);
            const char* at = bytes.constData();
            const char* const end = at + bytes.size();
            starts.clear();
            while (at < end) {
                starts.push_back(at);
                const auto* next = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
                if (next == nullptr)
                    break;
                at = next + 1;
            }
            lines += qint64(starts.size());
        }
    }
    benchmark::DoNotOptimize(lines);
    state.counters["lines"] = double(lines) / double(state.iterations());
}
BENCHMARK(BM_Rm2DecompressMemchr)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One run of lpl_bench_first_load (next to this program) in a fresh process:
// its time, the growth of its peak resident memory and the file-backed part
// of that growth (code paged in); false when it fails.
struct FreshProcessFigures {
    double Ns = 0;
    double PeakBytes = 0;
    double FileBytes = 0;
};

bool RunFreshProcess(const QString& aMode, const QString& aFile, FreshProcessFigures& aFigures)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/lpl_bench_first_load"));
    child.setArguments({aMode, aFile});
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start();
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return false;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return false;
    aFigures = {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()};
    return aFigures.Ns > 0;
}

// The time is the child's own (its start-up and exit do not count). Counters,
// of the first run: "bytes" the growth of the peak resident memory (the
// figure the memory goals apply to), "x_text" that over the
// members' text, "anon_bytes"/"anon_x_text" the same without the program's
// code and libraries paged in meanwhile (file-backed pages).
void FreshProcessRun(benchmark::State& state, const QString& aMode)
{
    const QString& file = Container(int(state.range(0)));
    FreshProcessFigures figures;
    double peak = 0;
    double file_bytes = 0;
    for (auto _ : state) {
        if (!RunFreshProcess(aMode, file, figures)) {
            state.SkipWithError("lpl_bench_first_load failed");
            return;
        }
        state.SetIterationTime(figures.Ns / 1e9);
        // The memory of the first run, as the user meets it (each run is a
        // process of its own; the first one also meets a cold file cache).
        if (peak == 0) {
            peak = figures.PeakBytes;
            file_bytes = figures.FileBytes;
        }
    }
    const double text = double(UncompressedSize(file));
    state.counters["bytes"] = peak;
    state.counters["x_text"] = peak / text;
    state.counters["anon_bytes"] = peak - file_bytes;
    state.counters["anon_x_text"] = (peak - file_bytes) / text;
}

void BM_Rm2FirstLoad(benchmark::State& state)
{
    FreshProcessRun(state, QStringLiteral("load"));
}
BENCHMARK(BM_Rm2FirstLoad)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void Rm2FirstLoadNoPrefetch(benchmark::State& state)
{
    FreshProcessRun(state, QStringLiteral("load-no-prefetch"));
}
[[maybe_unused]] benchmark::internal::Benchmark* const kRm2FirstLoadNoPrefetch =
    benchmark::RegisterBenchmark("BM_Rm2FirstLoad/no_prefetch", Rm2FirstLoadNoPrefetch)
        ->Arg(1000)
        ->Arg(3000)
        ->Arg(10000)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

// The floor in a fresh process too: unpacking and splitting also fault in
// their heap there.
void BM_Rm2FirstDecompressMemchr(benchmark::State& state)
{
    FreshProcessRun(state, QStringLiteral("split"));
}
BENCHMARK(BM_Rm2FirstDecompressMemchr)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// The counters of an in-process peak-memory benchmark (information; the
// memory goals apply to the first load in a fresh process, BM_Rm2FirstLoad):
// "bytes" the warm figure, "cold_bytes" the first run's, and both over the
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
LPL_BENCH_COMPARE("RM2: load 1,000 lenses / decompress + memchr split", "BM_Rm2Load/1000",
                  "BM_Rm2DecompressMemchr/1000", 0);
LPL_BENCH_COMPARE("RM2: load 3,000 lenses / decompress + memchr split", "BM_Rm2Load/3000",
                  "BM_Rm2DecompressMemchr/3000", 0);
LPL_BENCH_COMPARE("RM2: load 10,000 lenses / decompress + memchr split", "BM_Rm2Load/10000",
                  "BM_Rm2DecompressMemchr/10000", 0);
LPL_BENCH_COMPARE("RM2: first load 1,000 / warm decompress + memchr split", "BM_Rm2FirstLoad/1000",
                  "BM_Rm2DecompressMemchr/1000", 0);
LPL_BENCH_COMPARE("RM2: first load 3,000 / warm decompress + memchr split", "BM_Rm2FirstLoad/3000",
                  "BM_Rm2DecompressMemchr/3000", 0);
LPL_BENCH_COMPARE("RM2: first load 10,000 / warm decompress + memchr split", "BM_Rm2FirstLoad/10000",
                  "BM_Rm2DecompressMemchr/10000", 0);
LPL_BENCH_COMPARE("RM2: first load 1,000 / first decompress + memchr split", "BM_Rm2FirstLoad/1000",
                  "BM_Rm2FirstDecompressMemchr/1000", 3.0);
LPL_BENCH_COMPARE("RM2: first load 3,000 / first decompress + memchr split", "BM_Rm2FirstLoad/3000",
                  "BM_Rm2FirstDecompressMemchr/3000", 3.0);
LPL_BENCH_COMPARE("RM2: first load 10,000 / first decompress + memchr split", "BM_Rm2FirstLoad/10000",
                  "BM_Rm2FirstDecompressMemchr/10000", 3.0);
LPL_BENCH_COMPARE("RM2: first load 1,000 / the same without prefetching", "BM_Rm2FirstLoad/1000",
                  "BM_Rm2FirstLoad/no_prefetch/1000", 0.9);
LPL_BENCH_COMPARE("RM2: first load 3,000 / the same without prefetching", "BM_Rm2FirstLoad/3000",
                  "BM_Rm2FirstLoad/no_prefetch/3000", 0.9);
LPL_BENCH_COMPARE("RM2: first load 10,000 / the same without prefetching", "BM_Rm2FirstLoad/10000",
                  "BM_Rm2FirstLoad/no_prefetch/10000", 0.9);
LPL_BENCH_COMPARE_COUNTER("RM2: memory of a first load of 1,000 / the same without prefetching",
                          "BM_Rm2FirstLoad/1000", "BM_Rm2FirstLoad/no_prefetch/1000", 0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: memory of a first load of 10,000 / the same without prefetching",
                          "BM_Rm2FirstLoad/10000", "BM_Rm2FirstLoad/no_prefetch/10000", 0, "bytes");
LPL_BENCH_COMPARE("RM2: load 10,000 lenses / the same without prefetching", "BM_Rm2Load/10000",
                  "BM_Rm2Load/no_prefetch/10000", 0);
LPL_BENCH_COMPARE("RM2: first load 10,000 / warm load 10,000", "BM_Rm2FirstLoad/10000",
                  "BM_Rm2Load/10000", 0);
LPL_BENCH_COMPARE_COUNTER("RM2: memory of a first load of 1,000 / member text", "BM_Rm2FirstLoad/1000",
                          "BM_Rm2MemberText/1000", 3.0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: memory of a first load of 3,000 / member text", "BM_Rm2FirstLoad/3000",
                          "BM_Rm2MemberText/3000", 3.0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: memory of a first load of 10,000 / member text", "BM_Rm2FirstLoad/10000",
                          "BM_Rm2MemberText/10000", 3.0, "bytes");
LPL_BENCH_COMPARE("RM2: free the model of 1,000 lenses / its load", "BM_Rm2ModelFree/1000",
                  "BM_Rm2Load/1000", 0);
LPL_BENCH_COMPARE("RM2: free the model of 10,000 lenses / its load", "BM_Rm2ModelFree/10000",
                  "BM_Rm2Load/10000", 0);
LPL_BENCH_COMPARE("RM2: free the model, 10,000 lenses / 1,000", "BM_Rm2ModelFree/10000",
                  "BM_Rm2ModelFree/1000", 0);
LPL_BENCH_COMPARE("model XML of 1,000 lenses: save vs scan", "BM_ModelXmlSave/1000", "BM_ModelXmlScan/1000", 0);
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
                          0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: peak memory of a 3,000-lens load / member text",
                          "BM_Rm2LoadPeakMemory/3000/iterations:1", "BM_Rm2MemberText/3000/iterations:1",
                          0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2: peak memory of a 10,000-lens load / member text",
                          "BM_Rm2LoadPeakMemory/10000/iterations:1", "BM_Rm2MemberText/10000/iterations:1",
                          0, "bytes");
