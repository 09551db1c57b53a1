/*
 * Runs the registered benchmarks and then prints how their results stand against baselines and
 * goals. RatioReporter stores seconds and byte rates by benchmark name as runs are reported; its
 * print methods look names up there and skip those without a result, as after a filtered run.
 * runWithGoals prints only once all benchmarks have finished, and runWithRatios forwards to it. A
 * missed goal appears as text and does not change the exit status.
 */
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        // With repetitions, the median stands for the benchmark; without, its one run.
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            // run_name lacks the aggregate suffix, so a single run and the median of its
            // repetitions share one key. Single runs overwrite each other until a median arrives;
            // from then on m_fromMedian keeps them out.
            const std::string name = run.run_name.str();
            if (!median && m_fromMedian.count(name))
                continue;
            if (median)
                m_fromMedian.insert(name);
            // The adjusted time is in the benchmark's own unit, so it is brought to seconds to
            // make different units comparable: 2.5 ms becomes 2.5 / 1000 = 0.0025.
            m_seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto bytes = run.counters.find("bytes_per_second");
            if (bytes != run.counters.end())
                m_rates[name] = bytes->second.value;
        }
    }

    void printRates(const std::vector<RateGoal>& goals) const
    {
        if (goals.empty())
            return;
        std::printf("\nThroughput against its goal (M = 2^20 bytes):\n");
        for (const RateGoal& g : goals) {
            const auto r = m_rates.find(g.bench);
            if (r == m_rates.end())
                continue;
            const double mib = r->second / (1024.0 * 1024.0);
            std::printf("  %-36s %10.1f M/s   goal >= %.0f: %s\n", g.bench.c_str(), mib,
                        g.minMiBPerSecond, mib >= g.minMiBPerSecond ? "met" : "NOT MET");
        }
    }

    void printTimes(const std::vector<TimeGoal>& goals) const
    {
        if (goals.empty())
            return;
        std::printf("\nTimes against their goals (ratio = figure / goal):\n");
        for (const TimeGoal& g : goals) {
            const auto t = m_seconds.find(g.bench);
            if (t == m_seconds.end())
                continue;
            // The test below is strict: a time equal to its goal is not met, while rates and
            // ratios accept equality.
            const double ms = t->second * 1e3;
            std::printf("  %-44s %10.3f ms   goal < %.3g ms   ratio %.3g: %s\n", g.bench.c_str(),
                        ms, g.maxMilliseconds, ms / g.maxMilliseconds,
                        ms < g.maxMilliseconds ? "met" : "NOT MET");
        }
    }

    void printRatios(const std::vector<Comparison>& comparisons) const
    {
        std::printf("\nAgainst the baselines, same run (ratio = engine / baseline):\n");
        for (const Comparison& c : comparisons) {
            const auto e = m_seconds.find(c.engine);
            const auto p = m_seconds.find(c.plain);
            if (e == m_seconds.end() || p == m_seconds.end())
                continue;
            // 28 ms against 20 ms gives 1.4, which meets a goal of 1.5. A goal of zero or less
            // prints no verdict.
            const double ratio = e->second / p->second;
            std::printf("  %-36s %12.4g us   %-34s %12.4g us   ratio %.3g", c.engine.c_str(),
                        e->second * 1e6, c.plain.c_str(), p->second * 1e6, ratio);
            if (c.goal > 0)
                std::printf("   goal <= %.3g: %s", c.goal, ratio <= c.goal ? "met" : "NOT MET");
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_rates;
    std::set<std::string> m_fromMedian;
};

} // namespace

int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::vector<Comparison> comparisons;
    for (const auto& [engine, plain] : pairs)
        comparisons.push_back({engine, plain});
    return runWithGoals(argc, argv, comparisons);
}

int runWithGoals(int argc, char** argv, const std::vector<Comparison>& comparisons,
                 const std::vector<RateGoal>& rates, const std::function<void()>& atExit,
                 const std::vector<TimeGoal>& times)
{
    // Initialize removes the library's own flags from argv, so anything left is unknown and ends
    // the program with 1 before a benchmark runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(comparisons);
    reporter.printRates(rates);
    reporter.printTimes(times);
    // Figures of a loaded machine read differently: the load goes with them.
    std::ifstream load("/proc/loadavg");
    // Where /proc/loadavg cannot be read, getline fails and the load line is left out.
    std::string line;
    if (std::getline(load, line))
        std::printf("  load average (1, 5, 15 min): %s\n", line.c_str());
    // Flushing here gets the report out before the callback runs.
    std::fflush(stdout);
    if (atExit)
        atExit();
    benchmark::Shutdown();
    return 0;
}
