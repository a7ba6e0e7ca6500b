// Reading the RM2 containers that name many things in few bytes
// (rm2_costly_members.h), each at two sizes ten times apart, so that linear
// growth shows as a ratio near 10 (a quadratic read would give 100):
//  - value ranges: 1,000 and 10,000 distinct ranges of one lens and option;
//  - info texts: 4 and 40 texts of 999 rows of 250 characters;
//  - product groups: 1,000 and 10,000 lenses, a group naming each.
// The peer of each read is only decompressing the same container and
// splitting its members into lines. For the info texts, the peak memory of
// the read is set beside the member text too.
#include "bench_compare.h"
#include "member_sizes.h"
#include "peak_memory.h"

#include "base/zip_archive.h"
#include "catalogue_rules/rm2/rm2_files.h"
#include "catalogue_types/rm2/rm2_head.h"
#include "model/core/data_object.h"
#include "rm2_generator/rm2_costly_members.h"
#include "rm2_generator/rm2_generator.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

enum Kind { kRanges, kTexts, kGroups };

// The container of the kind and size, written once per run.
const QString& Container(Kind aKind, int aSize)
{
    static QTemporaryDir dir;
    static QMap<QPair<int, int>, QString> files;
    const QPair<int, int> key(aKind, aSize);
    if (!files.contains(key)) {
        const Rm2MemberLines members = aKind == kRanges  ? Rm2ManyValueRanges(aSize)
                                       : aKind == kTexts ? Rm2LongInfoTexts(aSize, 999, 250)
                                                         : Rm2OneLensPerGroup(aSize);
        const QString name = dir.filePath(QStringLiteral("costly-%1-%2.zip").arg(aKind).arg(aSize));
        Rm2WriteContainer(members, name, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        files.insert(key, name);
    }
    return files[key];
}

void Load(const QString& aFile)
{
    auto root = std::make_unique<Tvyn6Dataobject>();
    TStringList errors;
    TRm2Files::LoadRm2ZIPToDataobject(*root, aFile, &errors);
    benchmark::DoNotOptimize(root.get());
}

void BM_Rm2CostlyLoad(benchmark::State& state)
{
    const QString& file = Container(Kind(state.range(0)), int(state.range(1)));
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
    state.counters["text_kB"] = double(UncompressedSize(file)) / 1e3;
}
BENCHMARK(BM_Rm2CostlyLoad)
    ->Args({kRanges, 1000})
    ->Args({kRanges, 10000})
    ->Args({kTexts, 4})
    ->Args({kTexts, 40})
    ->Args({kGroups, 1000})
    ->Args({kGroups, 10000})
    ->Unit(benchmark::kMillisecond);

// The peer: the container decompressed and its members split into lines.
void BM_Rm2CostlyDecompressSplit(benchmark::State& state)
{
    const QString& file = Container(Kind(state.range(0)), int(state.range(1)));
    qint64 lines = 0;
    for (auto _ : state) {
        TZipFile zip;
        zip.Open(file, TZipMode::zmRead);
        for (int i = 0; i < zip.FileCount(); ++i)
            lines += Rm2MemberBytesToLines(zip.Read(i)).size();
    }
    benchmark::DoNotOptimize(lines);
}
BENCHMARK(BM_Rm2CostlyDecompressSplit)
    ->Args({kRanges, 1000})
    ->Args({kRanges, 10000})
    ->Args({kTexts, 4})
    ->Args({kTexts, 40})
    ->Args({kGroups, 1000})
    ->Args({kGroups, 10000})
    ->Unit(benchmark::kMillisecond);

void BM_Rm2CostlyTextsPeakMemory(benchmark::State& state)
{
    const QString& file = Container(kTexts, int(state.range(0)));
    qint64 peak = -1;
    for (auto _ : state)
        peak = PeakBytes([&file] { Load(file); }).Warm;
    if (peak <= 0)
        state.SkipWithError("the peak memory can't be measured");
    state.counters["bytes"] = double(peak);
}
BENCHMARK(BM_Rm2CostlyTextsPeakMemory)->Arg(4)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peer of the memory figure: the members' uncompressed size.
void BM_Rm2CostlyTextsMemberText(benchmark::State& state)
{
    const QString& file = Container(kTexts, int(state.range(0)));
    qint64 size = 0;
    for (auto _ : state)
        size = UncompressedSize(file);
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_Rm2CostlyTextsMemberText)->Arg(4)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

LPL_BENCH_COMPARE("RM2 costly: 10,000 value ranges / 1,000 (linear: about 10)", "BM_Rm2CostlyLoad/0/10000",
                  "BM_Rm2CostlyLoad/0/1000", 12.0);
LPL_BENCH_COMPARE("RM2 costly: 10,000 value ranges / decompress + split", "BM_Rm2CostlyLoad/0/10000",
                  "BM_Rm2CostlyDecompressSplit/0/10000", 0);
LPL_BENCH_COMPARE("RM2 costly: 40 info texts / 4 (linear: about 10)", "BM_Rm2CostlyLoad/1/40",
                  "BM_Rm2CostlyLoad/1/4", 12.0);
LPL_BENCH_COMPARE("RM2 costly: 40 info texts / decompress + split", "BM_Rm2CostlyLoad/1/40",
                  "BM_Rm2CostlyDecompressSplit/1/40", 0);
LPL_BENCH_COMPARE("RM2 costly: 10,000 product groups / 1,000 (linear: about 10)", "BM_Rm2CostlyLoad/2/10000",
                  "BM_Rm2CostlyLoad/2/1000", 12.0);
LPL_BENCH_COMPARE("RM2 costly: 10,000 product groups / decompress + split", "BM_Rm2CostlyLoad/2/10000",
                  "BM_Rm2CostlyDecompressSplit/2/10000", 0);
LPL_BENCH_COMPARE_COUNTER("RM2 costly: peak memory of 4 info texts / member text",
                          "BM_Rm2CostlyTextsPeakMemory/4/iterations:1",
                          "BM_Rm2CostlyTextsMemberText/4/iterations:1", 4.0, "bytes");
LPL_BENCH_COMPARE_COUNTER("RM2 costly: peak memory of 40 info texts / member text",
                          "BM_Rm2CostlyTextsPeakMemory/40/iterations:1",
                          "BM_Rm2CostlyTextsMemberText/40/iterations:1", 4.0, "bytes");
