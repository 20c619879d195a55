#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace vorrel {

/// A text of one piece repeated, built to make a scanner start over, backtrack or walk long characters.
struct HostileText {
    std::string name;
    std::string piece;

    /// At most `size` bytes. The last line holds what a scanner looks for before it bothers to start, and no secret.
    std::string build(std::size_t size) const {
        const std::string bait =
            "\n:// eyJ _ sk- sk-ant- k_live_ glpat- npm_ pypi-AgE hf_ xox AIza AKIA PRIVATE KEY "
            "PuTTY-User-Key-File-";
        std::string text;
        while (text.size() + piece.size() + bait.size() <= size) text += piece;
        return text + bait;
    }
};

inline const HostileText hostileTexts[] = {
    {"prose", "The quick brown fox jumps over the lazy dog. "},
    {"letters", "s"},
    {"words", "s "},
    {"spaces", " "},
    {"lineFeeds", "\n"},
    {"schemes", "a."},
    {"digitSchemes", "1."},
    {"addresses", "a://a:"},
    {"signedAddresses", "a://a:a/@"},
    {"tokenStarts", "eyJ"},
    {"tokenStubs", "eyJ "},
    {"tokenHalves", "eyJaaaaaa.aaaa "},
    {"tokenPieces", "eyJaaaaaa.a."},
    {"keyStarts", "sk-"},
    {"hyphens", "-"},
    {"ampersands", "&"},
    {"backslashes", "\\a"},
    {"unicodeEscapes", "\\uc9\\u65 \\'41"},
    {"comments", "<!-- -- >"},
    {"quotedValues", "<a b=\"'>"},
    {"lessThans", "< <"},
    {"namedReferences", "&lowbar"},
    {"fineGrainedTokens", "github_pat_"},
    {"accents", "e\u0301"},
    {"accentedSpaces", " \u0301"},
    {"oneCharacter", "\u0301"},
    {"flags", "🇳"},
    {"jamo", "\u1100a"},
};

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
