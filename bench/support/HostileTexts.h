#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/HostileTexts.h"

namespace vorrel {

/// Registers `run(state, text)` once for each of `texts`, as "<name>/<the text's name>".
template <typename Texts, typename Run>
bool registerForEach(const std::string& name, const Texts& texts, std::size_t size, Run run) {
    for (const HostileText& text : texts) {
        const auto runOnText = [=](benchmark::State& state) { run(state, text.build(size)); };
        benchmark::RegisterBenchmark((name + "/" + text.name).c_str(), runOnText)->MinTime(0.1);
    }
    return true;
}

}  // namespace vorrel
