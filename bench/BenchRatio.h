#pragma once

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

// Runs the benchmarks as the usual main does, then prints each ratio and,
// where a goal is stated, whether it is met.
int runWithGoals(int argc, char** argv, const std::vector<Comparison>& comparisons);
int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs);
