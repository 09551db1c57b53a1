#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// One engine figure set against a baseline that does the same job (a plain C++
// loop, SQLite), both taken from the same run.
struct Comparison
{
    std::string engine;
    std::string plain;
    double goal = 0; // the ratio engine / baseline must not exceed; 0: none stated
};

// A throughput a benchmark (one that counts its bytes) must reach, in M/s as the console
// prints it (2^20 bytes a second).
struct RateGoal
{
    std::string bench;
    double minMiBPerSecond = 0;
};

// A time a benchmark must stay under, in milliseconds (its median over repetitions, else its
// one run); printed with the figure's ratio to it.
struct TimeGoal
{
    std::string bench;
    double maxMilliseconds = 0;
};

// Runs the benchmarks as the usual main does, then prints each ratio and,
// where a goal is stated, whether it is met; then each throughput and time against its goal,
// and the machine's load. atExit runs before the benchmark library shuts down (fixtures that
// hold a server or connections go then).
int runWithGoals(int argc, char** argv, const std::vector<Comparison>& comparisons,
                 const std::vector<RateGoal>& rates = {},
                 const std::function<void()>& atExit = {},
                 const std::vector<TimeGoal>& times = {});
int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs);
