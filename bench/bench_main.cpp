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
    // The heap as the program has it: glibc's defaults. Tuning it here
    // (LPL_BENCH_TUNED_HEAP=1: no trimming, large blocks from the heap)
    // made the plain peers up to five times faster (unpacking and splitting
    // 3,000 lenses' members: 0.19-0.23 s tuned, 1.06-1.38 s not) while the
    // program's own figures moved within the noise (RM2 load of 3,000
    // lenses 0.32-0.35 s tuned, 0.33-0.47 s not; document open 0.94-1.08 s
    // tuned, 0.88-1.01 s not): no gain that would earn the program the same
    // setting, so the benchmarks measure both sides on the heap the user has.
    if (qEnvironmentVariableIntValue("LPL_BENCH_TUNED_HEAP") == 1) {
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
