/*
 * Collects the comparisons that the LPL_BENCH_COMPARE macros register, and provides a console
 * reporter that prints the usual table and also keeps one figure per benchmark. The macros
 * register during static initialisation, before main runs. ReportRuns then records each finished
 * run under its base name, and Finalize looks up both sides of every comparison by the same base
 * name. A comparison therefore finds its runs whatever settings were added to their names. Each
 * compared value is either real time in nanoseconds or a named user counter, and a ratio above its
 * goal is flagged.
 */
#include "bench_compare.h"

#include <algorithm>
#include <cstdio>

namespace benchcompare {

namespace {
// A function-local static is built on first use, so the macros' static initialisers in other files
// can register here whatever order those files are initialised in.
std::vector<Comparison>& Registry()
{
    static std::vector<Comparison> comparisons;
    return comparisons;
}

// Real time of one iteration in nanoseconds, whatever unit the run reports in.
double RealTimeNs(const benchmark::BenchmarkReporter::Run& aRun)
{
    // GetAdjustedRealTime gives time per iteration in the run's own unit; for example 2.5 in
    // milliseconds becomes 2.5 × 1e6 = 2,500,000 ns.
    double factor = 1;
    switch (aRun.time_unit) {
    case benchmark::kNanosecond:
        factor = 1;
        break;
    case benchmark::kMicrosecond:
        factor = 1e3;
        break;
    case benchmark::kMillisecond:
        factor = 1e6;
        break;
    case benchmark::kSecond:
        factor = 1e9;
        break;
    }
    return aRun.GetAdjustedRealTime() * factor;
}

// A run's name without the parts that settings of the run add to it
// ("/min_time:1.000", "/iterations:1", "/repeats:3", "/real_time", ...), so a
// comparison names a benchmark as it is registered, whatever its settings.
std::string BaseName(const std::string& aName)
{
    static const char* const kSettings[] = {"min_time:", "min_warmup_time:", "iterations:", "repeats:",
                                            "threads:", "real_time", "manual_time", "process_time"};
    std::string result;
    std::size_t start = 0;
    // The "<=" also takes the part after the last slash: "BM_X/1000/min_time:1.000/real_time"
    // keeps "BM_X" and "1000" and yields "BM_X/1000"; an empty name yields an empty result.
    while (start <= aName.size()) {
        std::size_t end = aName.find('/', start);
        if (end == std::string::npos)
            end = aName.size();
        const std::string part = aName.substr(start, end - start);
        bool setting = false;
        for (const char* prefix : kSettings)
            setting = setting || part.rfind(prefix, 0) == 0;
        // The first part, the benchmark's own name, is kept even if it begins like a setting.
        if (!setting || start == 0) {
            if (!result.empty())
                result += '/';
            result += part;
        }
        start = end + 1;
    }
    return result;
}
} // namespace

bool Register(Comparison aComparison)
{
    Registry().push_back(std::move(aComparison));
    return true;
}

const std::vector<Comparison>& All()
{
    return Registry();
}

void RatioReporter::ReportRuns(const std::vector<Run>& aRuns)
{
    ConsoleReporter::ReportRuns(aRuns);
    // With repetitions the fastest run of a benchmark counts (the least
    // disturbed by other work on the machine).
    for (const Run& run : aRuns) {
        // Aggregates such as mean and median, and runs that failed, are left out, so only single
        // runs count.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        const std::string name = BaseName(run.run_name.str());
        const double time = RealTimeNs(run);
        auto known = std::find_if(FFigures.begin(), FFigures.end(),
                                  [&name](const Figure& f) { return f.Name == name; });
        // A replaced figure takes the counters of the faster run too, so its time and counters
        // always come from the same run.
        if (known == FFigures.end())
            FFigures.push_back({name, time, run.counters});
        else if (time < known->RealTimeNs)
            *known = {name, time, run.counters};
    }
}

const RatioReporter::Figure* RatioReporter::Find(const std::string& aName) const
{
    // The registered name goes through the same stripping, so "BM_X/1000" in a comparison finds a
    // run that was reported with settings attached.
    const std::string name = BaseName(aName);
    for (const Figure& f : FFigures)
        if (f.Name == name)
            return &f;
    return nullptr;
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    bool header = false;
    for (const Comparison& c : All()) {
        const Figure* ours = Find(c.Ours);
        const Figure* peer = Find(c.Peer);
        if (!ours && !peer)
            continue; // filtered out of this run
        // The header is printed only once some comparison has at least one of its sides run, so a
        // filtered run that touches no comparison prints no table.
        if (!header) {
            std::printf("\n%-60s %16s %16s %7s %6s\n", "ours / peer", "ours", "peer", "ratio",
                        "goal");
            header = true;
        }
        if (!ours || !peer) {
            // A name that matches no run: shown, so that no comparison is
            // silently dropped.
            std::printf("%-60s  not run: %s\n", c.Title.c_str(), (!ours ? c.Ours : c.Peer).c_str());
            continue;
        }
        double a = 0;
        double b = 0;
        const char* unit = "ns";
        if (c.Counter.empty()) {
            a = ours->RealTimeNs;
            b = peer->RealTimeNs;
        } else {
            const auto ia = ours->Counters.find(c.Counter);
            const auto ib = peer->Counters.find(c.Counter);
            // A counter comparison needs the counter in both runs; otherwise it prints a note line
            // instead of a ratio.
            if (ia == ours->Counters.end() || ib == peer->Counters.end()) {
                std::printf("%-60s  no counter \"%s\" in both runs\n", c.Title.c_str(), c.Counter.c_str());
                continue;
            }
            a = ia->second.value;
            b = ib->second.value;
            unit = c.Counter.c_str();
        }
        // A peer value of 0 or less gives a ratio of 0 instead of a division. For example, ours
        // 120 ns and peer 100 ns give 1.20, which a goal of 1.20 does not flag.
        const double ratio = b > 0 ? a / b : 0;
        // The goal column shows "-" when Goal is 0, which means the comparison is for information
        // only.
        char goal[16] = "-";
        if (c.Goal > 0)
            std::snprintf(goal, sizeof goal, "%.2f", c.Goal);
        std::printf("%-60s %10.0f %-5s %10.0f %-5s %7.2f %6s%s\n", c.Title.c_str(), a, unit, b,
                    unit, ratio, goal, c.Goal > 0 && ratio > c.Goal ? "  (above goal)" : "");
    }
    std::fflush(stdout);
}

} // namespace benchcompare
