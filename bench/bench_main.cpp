// Entry point of the benchmarks: a QApplication (fonts for the painting
// benchmarks, widgets for the design board) on the offscreen platform, and a
// reporter that prints our figures beside the peers' at the end.
#include "bench_compare.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A steady heap: memory freed by one iteration stays with the process
    // for the next (no trimming, large blocks from the heap), so no figure
    // depends on what an earlier benchmark left behind or gave back, and
    // neither ours nor a peer pays page faults for it. (On a virtual
    // machine those faults alone moved a peer by a factor of three.)
    // LPL_BENCH_DEFAULT_HEAP=1 leaves glibc's heap as the program has it
    // (to measure what this setting changes).
    if (qEnvironmentVariableIntValue("LPL_BENCH_DEFAULT_HEAP") == 0) {
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    }
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colours only on a terminal, so that output piped into a file or a
    // script is plain text.
    benchcompare::RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                               : benchmark::ConsoleReporter::OO_Tabular);
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    ::benchmark::Shutdown();
    return 0;
}
