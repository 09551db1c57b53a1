#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Runs the benchmarks as the usual main does, then sets each engine figure against the
// plain C++ loop that does the same job, both taken from this one run.
namespace {

struct Comparison
{
    std::string engine;
    std::string plain;
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_seconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    void printRatios(const std::vector<Comparison>& comparisons) const
    {
        std::printf("\nAgainst the plain C++ loop, same run (ratio = engine / plain):\n");
        for (const Comparison& c : comparisons) {
            const auto e = m_seconds.find(c.engine);
            const auto p = m_seconds.find(c.plain);
            if (e == m_seconds.end() || p == m_seconds.end())
                continue;
            std::printf("  %-36s %12.4g us   %-30s %12.4g us   ratio %.3g\n", c.engine.c_str(),
                        e->second * 1e6, c.plain.c_str(), p->second * 1e6, e->second / p->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<Comparison> comparisons;
    for (const auto& [engine, plain] : pairs)
        comparisons.push_back({engine, plain});
    reporter.printRatios(comparisons);
    benchmark::Shutdown();
    return 0;
}
