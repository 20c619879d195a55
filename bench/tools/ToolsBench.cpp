#include "VerazAda/tools/SafePasteRedactor.h"
#include "VerazAda/tools/TransformEngine.h"
#include "bench/support/Budget.h"
#include "bench/support/HostileTexts.h"
#include "tests/support/SampleSecrets.h"

namespace vorrel {
namespace {

/// Short of 512 KiB by more than a hostile text's last line.
constexpr std::size_t longValue = 512 * KiB - 200;

const HostileText sensitiveTexts[] = {
    {"beginLines", keyMarker("BEGIN") + "\n"},
    {"unmatchedKeys", keyMarker("BEGIN") + keyMarker("END", "RSA ")},
    {"names", "A"},
    {"shortLines", "a\n"},
    {"exports", "export\n"},
    {"emptyAssignments", "TOKEN=\n"},
    {"assignments", "TOKEN=x\n"},
    {"passwords", "a://a:a@"},
    {"webTokens", sampleWebToken() + " "},
    {"homePaths", "/home/a "},
    {"verticalTabs", "TOKEN=\v"},
    {"lineSeparators", "Authorization: a\u2028TOKEN=\"\u0085"},
    {"joinedAccessKeys", "-" + sampleAccessKey()},
    {"joinedOpenAIKeys", "-sk-" + repeated("a", 32)},
    {"joinedGitHubTokens", "-ghp_" + repeated("a", 36)},
    {"quotes", "\""},
    {"quotedNames", "\"password\": \""},
    {"quotedHeaders", "'Authorization: "},
    {"headerOptions", "-H "},
    {"atSigns", "a://a:" + repeated("a@", 32)},
    // One value that fills the whole text.
    {"longValue", "TOKEN=" + repeated("s", longValue)},
    {"longValueOnNextLine", "  api_key:\n" + repeated("s", longValue)},
    {"longQuotedValue", "TOKEN=\"" + repeated("s", longValue)},
    {"longHeader", "curl -H 'Authorization: " + repeated("s", longValue)},
    {"longPassword", "a://a:" + repeated("a@", longValue / 2)},
    {"placeholders", "TOKEN=<SECRET_VALUE>x a://u:<CREDENTIAL>@h <PRIVATE_KEY>\n"},
};

void redact(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        if (!std::holds_alternative<SafePasteReview>(SafePasteRedactor().redact(text)))
            return state.SkipWithError("refused");
    }
    setBudget(state, 300);
}

[[maybe_unused]] const bool registered = registerForEach("redact", hostileTexts, 512 * KiB, redact) &&
                                         registerForEach("redact", sensitiveTexts, 512 * KiB, redact);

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
void prettyPrintNestedArrays(benchmark::State& state) {
    std::string json = "[";
    for (std::size_t depth = 16; json.size() < 256 * KiB; depth = depth == 40 ? 16 : depth + 1)
        json += repeated("[", depth) + "1" + repeated("]", depth) + ",";
    json.back() = ']';
    for (auto _ : state) {
        if (!TransformEngine::prettyPrintedJSON(json)) return state.SkipWithError("not JSON");
    }
    setBudget(state, 20);
}
BENCHMARK(prettyPrintNestedArrays)->Name("prettyPrint/nestedArrays");

}  // namespace
}  // namespace vorrel
