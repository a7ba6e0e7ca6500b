// Memory of a member's lines held in the string list, against the member's
// own bytes: heap bytes in use before and after loading (glibc's count).
#include "bench_compare.h"

#include "base/string_list.h"

#include <malloc.h>

namespace {

// A "LensPrice.Dat"-like member of 20,000 lines in Windows-1252 with CR LF.
const QByteArray& Member()
{
    static const QByteArray bytes = [] {
        QByteArray b;
        for (int i = 0; i < 20000; ++i)
            b += "PR" + QByteArray::number(1000 + i % 9000)
                 + "7065 0302001001234500000990000000999999900000000\r\n";
        return b;
    }();
    return bytes;
}

qint64 HeapInUse()
{
    return qint64(mallinfo2().uordblks);
}

void BM_StringListMemberMemory(benchmark::State& state)
{
    const QByteArray& member = Member();
    qint64 used = 0;
    for (auto _ : state) {
        const qint64 before = HeapInUse();
        {
            TStringList lines;
            lines.LoadFromBytes(member);
            used = HeapInUse() - before;
            benchmark::DoNotOptimize(lines.Count());
        }
    }
    state.counters["bytes"] = double(used);
}
BENCHMARK(BM_StringListMemberMemory)->Unit(benchmark::kMillisecond);

void BM_StringListMemberBytes(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Member().size());
    state.counters["bytes"] = double(Member().size());
}
BENCHMARK(BM_StringListMemberBytes);

LPL_BENCH_COMPARE_COUNTER("String list: memory of a member's lines / member bytes",
                          "BM_StringListMemberMemory", "BM_StringListMemberBytes", 2.0, "bytes");

} // namespace
