#include "VerazAda/admission/SecretDetector.h"

#include <gmock/gmock.h>

#include <random>

#include "base/Encoding.h"
#include "tests/support/SampleSecrets.h"

namespace vorrel {
namespace {

using enum SecretDetector::Reason;
using Located = SecretDetector::LocatedMatch;
using testing::ElementsAre;

const SecretDetector& detector = SecretDetector::shared();

std::vector<Located> located(std::string_view text) {
    return detector.locatedMatches(toUtf16(text));
}

/// Each format at its shortest.
std::vector<std::pair<SecretDetector::Reason, std::string>> shortestSecrets() {
    return {
        {privateKeyBlock, keyMarker("BEGIN")},
        {privateKeyBlock, keyMarker("BEGIN", "OPENSSH ")},
        {privateKeyBlock, "-----BEGIN PGP PRIVATE KEY BLOCK-----"},
        {privateKeyBlock, "PuTTY-User-Key-File-3:"},
        {awsAccessKey, sampleAccessKey()},
        {githubToken, "ghs_" + repeated("a", 36)},
        {githubToken, "github_pat_" + repeated("a", 22) + "_" + repeated("b", 13)},
        {stripeKey, "rk_live_" + repeated("a", 16)},
        {googleApiKey, "AIza" + repeated("a", 35)},
        {googleApiKey, "AIza" + repeated("a", 34) + "-"},
        {slackToken, "xoxb-" + repeated("1", 10)},
        {slackToken, "xoxb-" + repeated("1", 9) + "-"},
        {openAIKey, "sk-" + repeated("a", 32)},
        {openAIKey, "sk-proj-" + repeated("a_", 10)},
        {openAIKey, "sk-proj-" + repeated("a", 19) + "-"},
        {openAIKey, "sk-svcacct-" + repeated("a", 20)},
        {openAIKey, "sk-admin-" + repeated("a-", 10)},
        {anthropicKey, "sk-ant-" + repeated("a", 20)},
        {anthropicKey, "sk-ant-" + repeated("a", 19) + "-"},
        {anthropicKey, "sk-ant-api03-" + repeated("a", 13) + "-"},
        {gitLabToken, "glpat-" + repeated("a", 20)},
        {gitLabToken, "glpat-" + repeated("a", 19) + "-"},
        {npmToken, "npm_" + repeated("a", 32)},
        {pypiToken, "pypi-AgEIcHlwaS5vcmc" + repeated("a", 20)},
        {pypiToken, "pypi-AgENdGVzdC5weXBpLm9yZw" + repeated("_", 20)},
        {huggingFaceToken, "hf_" + repeated("a", 24)},
        {credentialURL, "db+ssl://user:word@h"},
        {credentialURL, "redis://:word@h"},
        {jwt, sampleWebToken()},
    };
}

TEST(SecretDetector, FindsEachFormatFromItsShortestLength) {
    for (const auto& [reason, secret] : shortestSecrets()) {
        EXPECT_EQ(detector.firstMatch(secret), SecretDetector::Match{reason}) << secret;
        EXPECT_THAT(located("😀" + secret + " ok"), ElementsAre(Located{reason, {2, secret.size()}})) << secret;
        EXPECT_FALSE(detector.mayContainSecret(secret.substr(0, secret.size() - 1))) << secret;
    }
}

TEST(SecretDetector, EndsAKeyAtAnythingButAnASCIIWordCharacter) {
    // Invisible characters, a combining mark, letters of scripts that need no spaces, an accented letter, punctuation.
    const std::string edges[] = {"\u200E", "\u200F", "\u200D", "\u200C", "\uFEFF", "\u200B", "\u2060",
                                 "\u00AD", "\u061C", "\u0301", "密钥",   "キー",   "é",      "ß",
                                 "\u00A0", "\u3000", ".",      "\"",     "😀"};
    for (const auto& [reason, secret] : shortestSecrets()) {
        for (const std::string& edge : edges) {
            const auto matches = located(edge + secret + edge);
            ASSERT_EQ(matches.size(), 1u) << edge << secret;
            EXPECT_EQ(matches[0].reason, reason);
            EXPECT_EQ(matches[0].range.location, toUtf16(edge).size()) << edge << secret;
            // A link's address runs on to white space.
            if (reason != credentialURL) {
                EXPECT_EQ(matches[0].range.length, secret.size()) << edge << secret;
            }
        }
    }
    // Inside a longer ASCII word a key is no key.
    for (const std::string& word :
         {"x" + sampleAccessKey(), "_" + sampleAccessKey(), "7" + sampleAccessKey(), sampleAccessKey() + "_",
          "_ghp_" + repeated("a", 36), "ghp_" + repeated("a", 36) + "_", "notsk-" + repeated("a", 32),
          "_sk-ant-" + repeated("a", 20)}) {
        EXPECT_FALSE(detector.mayContainSecret(word)) << word;
    }
}

TEST(SecretDetector, LeavesLookalikesAlone) {
    const std::string harmless[] = {"",
                                    "-----BEGIN PUBLIC KEY-----",
                                    "x" + sampleAccessKey(),
                                    sampleAccessKey() + "7",
                                    "db://user@host",
                                    "db://user:@host",
                                    "db://:@host",
                                    "-----BEGIN PGP PUBLIC KEY BLOCK-----",
                                    "PuTTY-User-Key-File-:",
                                    "github_pat_" + repeated("a", 35),
                                    "sk-admin-" + repeated("a", 19),
                                    "pypi-AgEIcHlwaS5vcm" + repeated("a", 30),
                                    "https://host:8080/a@b",
                                    "sk_test_" + repeated("a", 24),
                                    "task-" + repeated("a", 40)};
    for (const std::string& text : harmless) EXPECT_FALSE(detector.mayContainSecret(text)) << text;
}

TEST(SecretDetector, ReportsPatternByPattern) {
    const std::string text = sampleWebToken() + " " + sampleAccessKey() + " " + sampleAccessKey();
    EXPECT_EQ(detector.firstMatch(text), SecretDetector::Match{awsAccessKey});
    EXPECT_THAT(located(text),
                ElementsAre(Located{awsAccessKey, {20, 20}}, Located{awsAccessKey, {41, 20}}, Located{jwt, {0, 19}}));
}

/// The patterns written plainly: they take quadratic time or overflow on long runs, and scan the whole text. A key's
/// edges are spelled out, <w> before it and </w> after it.
SecretDetector obviousDetector() {
    const auto regex = [](std::string pattern) {
        for (const auto& [tag, edge] : {std::pair{"<w>", "(?<![A-Za-z0-9_])"}, {"</w>", "(?![A-Za-z0-9_])"}}) {
            for (std::size_t at = pattern.find(tag); at != pattern.npos; at = pattern.find(tag))
                pattern.replace(at, std::string_view(tag).size(), edge);
        }
        return text::Regex(pattern);
    };
    return SecretDetector({
        {privateKeyBlock, u"", regex(R"(-----BEGIN (?:[A-Z0-9 ]+ )?PRIVATE KEY(?: BLOCK)?-----)")},
        {privateKeyBlock, u"", regex(R"(PuTTY-User-Key-File-[0-9]+:)")},
        {awsAccessKey, u"", regex(R"(<w>AKIA[A-Z0-9]{16}</w>)")},
        {githubToken, u"", regex(R"(<w>gh[pousr]_[A-Za-z0-9]{36,}</w>)")},
        {githubToken, u"", regex(R"(<w>github_pat_[A-Za-z0-9_]{36,}</w>)")},
        {stripeKey, u"", regex(R"(<w>[sr]k_live_[A-Za-z0-9]{16,}</w>)")},
        {googleApiKey, u"", regex(R"(<w>AIza[A-Za-z0-9_-]{35}(?:</w>|(?<=-)))")},
        {slackToken, u"", regex(R"(<w>xox[baprs]-[A-Za-z0-9-]{10,}(?:</w>|(?<=-)))")},
        {openAIKey, u"", regex(R"(<w>sk-(?:proj-[A-Za-z0-9_-]{20,}|[A-Za-z0-9]{32,})(?:</w>|(?<=-)))")},
        {openAIKey, u"", regex(R"(<w>sk-svcacct-[A-Za-z0-9_-]{20,}(?:</w>|(?<=-)))")},
        {openAIKey, u"", regex(R"(<w>sk-admin-[A-Za-z0-9_-]{20,}(?:</w>|(?<=-)))")},
        {anthropicKey, u"", regex(R"(<w>sk-ant-(?:[a-z]{3}[0-9]{2}-)?[A-Za-z0-9_-]{20,}(?:</w>|(?<=-)))")},
        {gitLabToken, u"", regex(R"(<w>glpat-[A-Za-z0-9_-]{20,}(?:</w>|(?<=-)))")},
        {npmToken, u"", regex(R"(<w>npm_[A-Za-z0-9]{32,}</w>)")},
        {pypiToken, u"", regex(R"(<w>pypi-AgE(?:IcHlwaS5vcmc|NdGVzdC5weXBpLm9yZw)[A-Za-z0-9_-]{20,}(?:</w>|(?<=-)))")},
        {huggingFaceToken, u"", regex(R"(<w>hf_[A-Za-z0-9]{24,}</w>)")},
        {credentialURL, u"", regex(R"(<w>[A-Za-z][A-Za-z0-9+.-]*://[^\s/:@]*:[^\s/@]+@[^\s]+)")},
        {jwt, u"", regex(R"(eyJ[A-Za-z0-9_-]{6,}\.[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]{4,})")},
    });
}

TEST(SecretDetector, FindsWhatTheObviousPatternsFind) {
    const SecretDetector obvious = obviousDetector();
    const std::string pieces[] = {"a",
                                  "1",
                                  ".",
                                  "-",
                                  "_",
                                  "é",
                                  "密",
                                  "\u200D",
                                  "\u00AD",
                                  "\u0301",
                                  " ",
                                  "\t",
                                  "\n",
                                  ":",
                                  "/",
                                  "@",
                                  "\u00a0",
                                  "://u:",
                                  "p@h",
                                  "eyJ",
                                  "aaaaaa",
                                  ".bbbb",
                                  "AKIA",
                                  "ghp_",
                                  "sk_live_",
                                  "AIza",
                                  "xoxb-",
                                  "sk-",
                                  "proj-",
                                  "ant-",
                                  "api03-",
                                  "svcacct-",
                                  "admin-",
                                  "github_pat_",
                                  "pypi-AgEIcHlwaS5vcmc",
                                  "pypi-AgENdGVzdC5weXBpLm9yZw",
                                  "PuTTY-User-Key-File-",
                                  "3:",
                                  " BLOCK-----",
                                  "PGP ",
                                  "://:",
                                  "glpat-",
                                  "npm_",
                                  "hf_",
                                  repeated("Q7", 8),
                                  repeated("Q7", 18),
                                  "-----BEGIN ",
                                  "RSA ",
                                  "PRIVATE KEY-----"};
    std::mt19937 random(1);
    std::array<std::size_t, 14> matchCounts{};
    for (int round = 0; round < 30'000; ++round) {
        std::string text;
        for (int piece = 0; piece < 24; ++piece) text += pieces[random() % std::size(pieces)];
        const auto expected = obvious.locatedMatches(toUtf16(text));
        ASSERT_EQ(located(text), expected) << text;
        for (const Located& match : expected) ++matchCounts[static_cast<std::size_t>(match.reason)];
    }
    // Every pattern was put to the test.
    EXPECT_THAT(matchCounts, testing::Each(testing::Gt(10)));
}

TEST(SecretDetector, LongRunsHideNothing) {
    // Each run is long enough to overflow the engine where a pattern repeats with X{n,}, and holds what a scan looks
    // for before it starts.
    const std::string tail = ".@ PRIVATE KEY ";
    for (const std::string prefix :
         {"eyJ", "ghp_", "github_pat_", "sk_live_", "xoxb-", "sk-", "sk-proj-", "sk-svcacct-", "sk-ant-", "glpat-",
          "npm_", "pypi-AgEIcHlwaS5vcmc", "hf_", "a://", "a://u:", "a://:", "-----BEGIN ", "PuTTY-User-Key-File-"}) {
        const auto matches = located(prefix + std::string(500'000, 'A') + tail + sampleWebToken());
        ASSERT_FALSE(matches.empty()) << prefix;
        EXPECT_EQ(matches.back(), (Located{jwt, {prefix.size() + 500'000 + tail.size(), 19}})) << prefix;
    }
    // Where every start of a run was tried, these took minutes.
    EXPECT_FALSE(detector.mayContainSecret(repeated("a.", 250'000) + "://u:p/@"));
    EXPECT_FALSE(detector.mayContainSecret(repeated("eyJ", 170'000) + ".a"));
}

TEST(SecretDetector, AnEngineFailureNeverReadsAsClean) {
    EXPECT_FALSE(fragileDetector().mayContainSecret("aaa"));
    EXPECT_THROW(fragileDetector().firstMatch(overflowingText()), text::TextError);
    EXPECT_TRUE(fragileDetector().mayContainSecret(overflowingText()));
}

}  // namespace
}  // namespace vorrel
