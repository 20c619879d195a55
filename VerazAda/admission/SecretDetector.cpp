#include "VerazAda/admission/SecretDetector.h"

#include "base/Encoding.h"

namespace vorrel {
namespace {

std::vector<SecretDetector::Pattern> standardPatterns() {
    using enum SecretDetector::Reason;
    using text::Regex;
    // A key that may end in a hyphen has no word boundary there, hence (?:\b|(?<=-)).
    //
    // The last two patterns can start anywhere in a run of their own characters, and trying each start would take
    // quadratic time. If the first start fails, so do the rest: the URL pattern commits to that start, and the token
    // pattern steps over the run with its second branch.
    // clang-format off
    return {
        {privateKeyBlock, u"PRIVATE KEY", Regex(R"(-----BEGIN (?:[A-Z0-9 ]+ )?PRIVATE KEY-----)")},
        {awsAccessKey, u"AKIA", Regex(R"(\bAKIA[A-Z0-9]{16}\b)")},
        {githubToken, u"_", Regex(R"(\bgh[pousr]_[A-Za-z0-9]{36}[A-Za-z0-9]*\b)")},
        {stripeKey, u"k_live_", Regex(R"(\b[sr]k_live_[A-Za-z0-9]{16}[A-Za-z0-9]*\b)")},
        {googleApiKey, u"AIza", Regex(R"(\bAIza[A-Za-z0-9_-]{35}(?:\b|(?<=-)))")},
        {slackToken, u"xox", Regex(R"(\bxox[baprs]-[A-Za-z0-9-]{10}[A-Za-z0-9-]*\b)")},
        {openAIKey, u"sk-", Regex(R"(\bsk-(?:proj-[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*|[A-Za-z0-9]{32}[A-Za-z0-9]*)\b)")},
        {anthropicKey, u"sk-ant-", Regex(R"(\bsk-ant-(?:[a-z]{3}[0-9]{2}-)?[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*\b)")},
        {gitLabToken, u"glpat-", Regex(R"(\bglpat-[A-Za-z0-9_-]{20}[A-Za-z0-9_-]*(?:\b|(?<=-)))")},
        {npmToken, u"npm_", Regex(R"(\bnpm_[A-Za-z0-9]{32}[A-Za-z0-9]*\b)")},
        {huggingFaceToken, u"hf_", Regex(R"(\bhf_[A-Za-z0-9]{24}[A-Za-z0-9]*\b)")},
        {credentialURL, u"://", Regex(R"((?<![A-Za-z0-9+.-])(?>[A-Za-z0-9+.-]*?\b(?=[A-Za-z])))"
                                      R"(([A-Za-z0-9+.-]*://[^\s/:@]+:[^\s/@]+@[^\s]+))")},
        {jwt, u"eyJ", Regex(R"((eyJ[A-Za-z0-9_-]{6}(?>[A-Za-z0-9_-]*)\.[A-Za-z0-9_-]{4}(?>[A-Za-z0-9_-]*)\.)"
                            R"([A-Za-z0-9_-]{4}[A-Za-z0-9_-]*)|eyJ[A-Za-z0-9_-]*)")},
    };
    // clang-format on
}

std::vector<text::Range> secretsIn(std::u16string_view text, const SecretDetector::Pattern& pattern) {
    std::vector<text::Range> secrets;
    if (text.find(pattern.clue) == text.npos) return secrets;
    for (const auto& match : pattern.expression.matches(text)) {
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
