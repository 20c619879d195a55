#include <stdio.h>

#include "VerazAda/tools/SafePasteRedactor.h"
#include "VerazAda/tools/TransformEngine.h"
#include "bench/support/Budget.h"
#include "bench/support/HostileTexts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SampleSecrets.h"

namespace vorrel {
namespace {

void redact(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        if (!std::holds_alternative<SafePasteReview>(SafePasteRedactor().redact(text)))
            return state.SkipWithError("refused");
    }
    setBudget(state, 300);
}

[[maybe_unused]] const bool registered = registerForEach("redact", hostileTexts, 512 * KiB, redact) &&
                                         registerForEach("redact", redactionHostileTexts, 512 * KiB, redact);

/// 256 KiB: `opening` over and over, `middle`, then as many of `closing`; all in an array.
void prettyPrint(benchmark::State& state, std::string_view opening, const char* middle, std::string_view closing) {
    const std::size_t count = 256 * KiB / (opening.size() + closing.size());
    const std::string json = "[" + repeated(opening, count) + middle + repeated(closing, count) + "]";
    for (auto _ : state) {
        if (!TransformEngine::prettyPrintedJSON(json)) return state.SkipWithError("not JSON");
    }
    setBudget(state, 20);
}
BENCHMARK_CAPTURE(prettyPrint, records, R"({"url":"https://a.example/","id":12345,"tags":["a","b"],"ok":true},)", "0",
                  "");
BENCHMARK_CAPTURE(prettyPrint, numbers, "1,", "0", "");
BENCHMARK_CAPTURE(prettyPrint, escapedKeys, R"({"\t":1,"\n":2},)", "0", "");
BENCHMARK_CAPTURE(prettyPrint, nested, "[", "0", "]");

/// 256 KiB of arrays nested 16 to 40 deep, around the depth where indenting stops: each line is long and the output
/// many times the input.
std::string nestedArrays() {
    std::string json = "[";
    for (std::size_t depth = 16; json.size() < 256 * KiB; depth = depth == 40 ? 16 : depth + 1)
        json += repeated("[", depth) + "1" + repeated("]", depth) + ",";
    json.back() = ']';
    return json;
}

void prettyPrintNestedArrays(benchmark::State& state) {
    const std::string json = nestedArrays();
    for (auto _ : state) {
        if (!TransformEngine::prettyPrintedJSON(json)) return state.SkipWithError("not JSON");
    }
    setBudget(state, 20);
}
BENCHMARK(prettyPrintNestedArrays)->Name("prettyPrint/nestedArrays");

constexpr std::string_view firstCallArgument = "--time-first-pretty-print";

/// In a process that has done nothing else, as a paste may find it, all the memory of the call is new: each of its
/// pages costs a fault, which a loop of calls pays only once. So each sample is the first call of a new process.
void prettyPrintNestedArraysFirstCall(benchmark::State& state) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<double> milliseconds;
    for ([[maybe_unused]] auto iteration : state) {
        const auto output = outputOf({program, std::string(firstCallArgument)});
        if (!output) return state.SkipWithError("the new process failed");
        milliseconds.push_back(std::stod(*output));
    }
    std::ranges::sort(milliseconds);
    setFigure(state, milliseconds[milliseconds.size() / 2], 20, "ms (median)");
}
BENCHMARK(prettyPrintNestedArraysFirstCall)->Name("prettyPrint/nestedArrays/firstCallInANewProcess")->Iterations(15);

int timeFirstPrettyPrint() {
    const std::string json = nestedArrays();
    const auto start = std::chrono::steady_clock::now();
    const bool isJSON = TransformEngine::prettyPrintedJSON(json).has_value();
    const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", taken.count());
    return isJSON ? 0 : 1;
}

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) {
    if (argc == 2 && argv[1] == vorrel::firstCallArgument) return vorrel::timeFirstPrettyPrint();
    return vorrel::runBenchmarks(argc, argv);
}
