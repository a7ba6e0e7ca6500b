#pragma once
// Side-by-side figures: a benchmark of ours and the benchmark of its peer (a
// library, a plain loop, Qt's own class) run in the same process, and the
// ratio ours / peer printed after the run together with its goal.
//
//   LPL_BENCH_COMPARE("ZIP read of 3000 members by name vs by index",
//                     "BM_ZipReadAllByName", "BM_ZipReadAllByIndex", 1.2);
//
// Without a counter name the comparison uses the real time per iteration;
// with one (LPL_BENCH_COMPARE_COUNTER) it uses that user counter of the two
// runs (for example the bytes a structure takes).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace benchcompare {

struct Comparison {
    std::string Title;
    std::string Ours;
    std::string Peer;
    double Goal = 0;     // the ratio we aim at (at most); 0: shown for information
    std::string Counter; // empty: real time per iteration
};

bool Register(Comparison aComparison);
const std::vector<Comparison>& All();

// A console reporter that remembers every run and prints the comparisons
// at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& aRuns) override;
    void Finalize() override;

private:
    struct Figure {
        std::string Name;
        double RealTimeNs = 0;
        benchmark::UserCounters Counters;
    };
    std::vector<Figure> FFigures;
    const Figure* Find(const std::string& aName) const;
};

} // namespace benchcompare

#define LPL_BENCH_CONCAT2(a, b) a##b
#define LPL_BENCH_CONCAT(a, b) LPL_BENCH_CONCAT2(a, b)
#define LPL_BENCH_COMPARE(title, ours, peer, goal)                                                 \
    static const bool LPL_BENCH_CONCAT(lplCompare_, __COUNTER__) [[maybe_unused]] =                \
        benchcompare::Register({title, ours, peer, goal, {}})
#define LPL_BENCH_COMPARE_COUNTER(title, ours, peer, goal, counter)                                \
    static const bool LPL_BENCH_CONCAT(lplCompare_, __COUNTER__) [[maybe_unused]] =                \
        benchcompare::Register({title, ours, peer, goal, counter})
