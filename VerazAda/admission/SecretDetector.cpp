#include "VerazAda/admission/SecretDetector.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Encoding.h"

namespace vorrel {
namespace {

/// The patterns are constants, so one that doesn't compile is a defect of the program and stops it.
text::Regex compiled(std::string_view pattern) try {
    return text::Regex(pattern);
} catch (const text::TextError& error) {
    std::fprintf(stderr, "Invalid secret pattern: %.*s — %s\n", static_cast<int>(pattern.size()), pattern.data(),
                 error.what());
    std::abort();
}

/// Whether some "://" in `stretch` is followed by a user, which may be empty, ':', a password, '@' and more: the bones
/// of a link with a password. Each run that it reads ends before the next '/', so it reads the stretch about once.
bool mayHoldCredentialLink(std::u16string_view stretch) {
    for (std::size_t scheme = stretch.find(u"://"); scheme != stretch.npos; scheme = stretch.find(u"://", scheme + 1)) {
        const std::size_t user = scheme + 3;
        const std::size_t colon = stretch.find_first_of(u"/:@", user);
        if (colon == stretch.npos || stretch[colon] != u':') continue;
        const std::size_t at = stretch.find_first_of(u"/@", colon + 1);
        if (at != stretch.npos && at > colon + 1 && stretch[at] == u'@' && at + 1 < stretch.size()) return true;
    }
    return false;
}

// The formats are ASCII. Where an ASCII letter, digit or underscore stands beside a key, the key is part of a longer
// word; anything else is its edge. \b won't do: it sees no edge beside a letter of another script, and none at all
// beside the invisible characters and combining marks that it steps over.
constexpr std::string_view wordStart = "(?<![A-Za-z0-9_])";
constexpr std::string_view wordEnd = "(?![A-Za-z0-9_])";
/// For a key that may end in a hyphen, which is its edge whatever follows.
constexpr std::string_view wordOrHyphenEnd = "(?:(?![A-Za-z0-9_])|(?<=-))";

text::Regex word(std::string_view key, std::string_view end = wordEnd) {
    return compiled(std::string(wordStart).append(key).append(end));
}

std::vector<SecretDetector::Pattern> standardPatterns() {
    using enum SecretDetector::Reason;
    // The last two patterns can start anywhere in a run of their own characters, and trying each start would take
    // quadratic time. If the first start fails, so do the rest: the URL pattern commits to that start, and the token
    // pattern steps over the run with its second branch.
    //
    // A key block lies on one line, and the others in one word: white space by every definition of \s.
    constexpr std::u16string_view lineBreaks = u"\t\n\r";
    constexpr std::u16string_view wordBreaks = u" \t\n\r";
    // clang-format off
    return {
        // PEM and OpenPGP armor, and the first line of a PuTTY key file.
        {privateKeyBlock, u"PRIVATE KEY", compiled(R"(-----BEGIN (?:[A-Z0-9 ]+ )?PRIVATE KEY(?: BLOCK)?-----)"),
         lineBreaks},
        {privateKeyBlock, u"PuTTY-User-Key-File-", compiled(R"(PuTTY-User-Key-File-[0-9]+:)"), lineBreaks},
        {awsAccessKey, u"AKIA", word(R"(AKIA[A-Z0-9]{16})"), wordBreaks},
        // Classic tokens, and fine-grained ones, whose body holds an underscore. A pattern of its own for each kind of
        // a reason keeps its clue, and the cost of a text full of the other kind's starts.
        {githubToken, u"_", word(R"(gh[pousr]_[A-Za-z0-9]{36}[A-Za-z0-9]*)"), wordBreaks},
        {githubToken, u"github_pat_", word(R"(github_pat_[A-Za-z0-9_]{36}[A-Za-z0-9_]*)"), wordBreaks},
        {stripeKey, u"k_live_", word(R"([sr]k_live_[A-Za-z0-9]{16}[A-Za-z0-9]*)"), wordBreaks},
        {googleApiKey, u"AIza", word(R"(AIza[A-Za-z0-9_-]{35})", wordOrHyphenEnd), wordBreaks},
        {slackToken, u"xox", word(R"(xox[baprs]-[A-Za-z0-9-]{10}[A-Za-z0-9-]*)", wordOrHyphenEnd), wordBreaks},
        // Project keys and the older ones without a kind, then service-account and admin keys.
        {openAIKey, u"sk-", word(R"(sk-(?:proj-[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*|[A-Za-z0-9]{32}[A-Za-z0-9]*))",
                                 wordOrHyphenEnd), wordBreaks},
        {openAIKey, u"sk-svcacct-", word(R"(sk-svcacct-[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*)", wordOrHyphenEnd), wordBreaks},
        {openAIKey, u"sk-admin-", word(R"(sk-admin-[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*)", wordOrHyphenEnd), wordBreaks},
        {anthropicKey, u"sk-ant-", word(R"(sk-ant-(?:[a-z]{3}[0-9]{2}-)?[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*)",
                                        wordOrHyphenEnd), wordBreaks},
        {gitLabToken, u"glpat-", word(R"(glpat-[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*)", wordOrHyphenEnd), wordBreaks},
        {npmToken, u"npm_", word(R"(npm_[A-Za-z0-9]{32}[A-Za-z0-9]*)"), wordBreaks},
        // Upload tokens of the package index and of its test instance: a macaroon whose start names the index.
        {pypiToken, u"pypi-AgE", word(R"(pypi-AgE(?:IcHlwaS5vcmc|NdGVzdC5weXBpLm9yZw)[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*)",
                                      wordOrHyphenEnd), wordBreaks},
        {huggingFaceToken, u"hf_", word(R"(hf_[A-Za-z0-9]{24}[A-Za-z0-9]*)"), wordBreaks},
        {credentialURL, u"://", compiled(R"((?<![A-Za-z0-9+.-])(?>[A-Za-z0-9+.-]*?(?<![A-Za-z0-9_])(?=[A-Za-z])))"
                                         R"(([A-Za-z0-9+.-]*://[^\s/:@]*:[^\s/@]+@[^\s]+))"), wordBreaks, u"@",
         mayHoldCredentialLink},
        {jwt, u"eyJ", compiled(R"((eyJ[A-Za-z0-9_-]{6}(?>[A-Za-z0-9_-]*)\.[A-Za-z0-9_-]{4}(?>[A-Za-z0-9_-]*)\.)"
                               R"([A-Za-z0-9_-]{4}[A-Za-z0-9_-]*)|eyJ[A-Za-z0-9_-]*)"), wordBreaks, u"."},
    };
    // clang-format on
}

/// The stretches between `breaks` that hold the clue, as few and as short as is cheap.
std::vector<text::Range> stretchesWithClue(std::u16string_view text, const SecretDetector::Pattern& pattern) {
    // Joining stretches with a short gap between them spares restarts of the engine.
    constexpr std::size_t shortestGap = 256;
    const std::u16string_view clue = pattern.clue;
    const auto isBreak = [&](char16_t unit) { return pattern.breaks.find(unit) != pattern.breaks.npos; };
    if (clue.empty() || pattern.breaks.empty()) return {{0, text.size()}};

    std::vector<text::Range> stretches;
    for (std::size_t found = text.find(clue); found != text.npos;) {
        std::size_t start = found;
        while (start > 0 && !isBreak(text[start - 1])) --start;
        std::size_t end = found + clue.size();
        while (end < text.size() && !isBreak(text[end])) ++end;

        // If the sequel doesn't follow the first clue, it follows no later one in the stretch either.
        const std::u16string_view afterClue = text.substr(found + clue.size(), end - found - clue.size());
        if (afterClue.find(pattern.sequel) == afterClue.npos ||
            (pattern.mayHoldMatch && !pattern.mayHoldMatch(text.substr(start, end - start)))) {
            // Nothing to scan.
        } else if (!stretches.empty() && start - stretches.back().end() < shortestGap) {
            stretches.back().length = end - stretches.back().location;
        } else {
            stretches.push_back({start, end - start});
        }
        found = text.find(clue, end);
    }
    return stretches;
}

std::vector<text::Range> secretsIn(std::u16string_view text, const SecretDetector::Pattern& pattern) {
    std::vector<text::Range> secrets;
    if (text.find(pattern.clue) == text.npos) return secrets;
    for (const auto& match : pattern.expression.matches(text, stretchesWithClue(text, pattern))) {
        if (const auto& secret = match.back()) secrets.push_back(*secret);
    }
    return secrets;
}

}  // namespace

const SecretDetector& SecretDetector::shared() {
    static const SecretDetector detector(standardPatterns());
    return detector;
}

std::optional<SecretDetector::Match> SecretDetector::firstMatch(std::string_view text) const {
    const std::u16string units = toUtf16(text);
    for (const Pattern& pattern : patterns_) {
        if (!secretsIn(units, pattern).empty()) return Match{pattern.reason};
    }
    return std::nullopt;
}

std::vector<SecretDetector::LocatedMatch> SecretDetector::locatedMatches(std::u16string_view text) const {
    std::vector<LocatedMatch> located;
    for (const Pattern& pattern : patterns_) {
        for (const text::Range range : secretsIn(text, pattern)) located.push_back({pattern.reason, range});
    }
    return located;
}

bool SecretDetector::mayContainSecret(std::string_view text) const {
    try {
        return firstMatch(text).has_value();
    } catch (const text::TextError&) {
        return true;
    }
}

}  // namespace vorrel
