#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace vorrel {

/// Says how many milliseconds of real time one iteration may take.
inline void setBudget(benchmark::State& state, double milliseconds) {
    state.counters["budget"] = milliseconds;
}

/// Reports something other than the time of an iteration, such as memory or a median, with the most it may be.
inline void setFigure(benchmark::State& state, double figure, double budget, const std::string& unit) {
    state.counters["figure"] = figure;
    state.counters["budget"] = budget;
    state.SetLabel(unit);
}

/// Runs the registered benchmarks and prints each figure beside its budget. It is all that the default main() does; a
/// program that needs setting up first, for Qt say, defines its own and ends with this.
int runBenchmarks(int argc, char** argv);

}  // namespace vorrel
