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

TEST(SecretDetector, FindsEachFormatFromItsShortestLength) {
    const std::pair<SecretDetector::Reason, std::string> shortest[] = {
        {privateKeyBlock, keyMarker("BEGIN")},
        {privateKeyBlock, keyMarker("BEGIN", "OPENSSH ")},
        {awsAccessKey, sampleAccessKey()},
        {githubToken, "ghs_" + repeated("a", 36)},
        {stripeKey, "rk_live_" + repeated("a", 16)},
        {googleApiKey, "AIza" + repeated("a", 35)},
        {googleApiKey, "AIza" + repeated("a", 34) + "-"},
        {slackToken, "xoxb-" + repeated("1", 10)},
        {openAIKey, "sk-" + repeated("a", 32)},
        {openAIKey, "sk-proj-" + repeated("a_", 10)},
        {anthropicKey, "sk-ant-" + repeated("a", 20)},
        {gitLabToken, "glpat-" + repeated("a", 20)},
        {gitLabToken, "glpat-" + repeated("a", 19) + "-"},
        {npmToken, "npm_" + repeated("a", 32)},
        {huggingFaceToken, "hf_" + repeated("a", 24)},
        {credentialURL, "db+ssl://user:word@h"},
        {jwt, sampleWebToken()},
    };
    for (const auto& [reason, secret] : shortest) {
        EXPECT_EQ(detector.firstMatch(secret), SecretDetector::Match{reason}) << secret;
        EXPECT_THAT(located("😀" + secret + " ok"), ElementsAre(Located{reason, {2, secret.size()}})) << secret;
        EXPECT_FALSE(detector.mayContainSecret(secret.substr(0, secret.size() - 1))) << secret;
    }
}

TEST(SecretDetector, LeavesLookalikesAlone) {
    const std::string harmless[] = {"",
                                    "-----BEGIN PUBLIC KEY-----",
                                    "x" + sampleAccessKey(),
                                    sampleAccessKey() + "7",
                                    "db://user@host",
                                    "db://user:@host",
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

TEST(SecretDetector, LinearPatternsFindWhatTheObviousOnesDo) {
    const SecretDetector obvious(
        {{credentialURL, u"", text::Regex(R"(\b[A-Za-z][A-Za-z0-9+.-]*://[^\s/:@]+:[^\s/@]+@[^\s]+)")},
         {jwt, u"", text::Regex(R"(eyJ[A-Za-z0-9_-]{6,}\.[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]{4,})")}});
    const std::string_view pieces[] = {"a", "1", ".",     "-",   "_",   "é",      " ",
                                       ":", "@", "://u:", "p@h", "eyJ", "aaaaaa", ".bbbb"};
    std::mt19937 random(1);
    std::size_t matchCount = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        for (int piece = 0; piece < 30; ++piece) text += pieces[random() % std::size(pieces)];
        const auto expected = obvious.locatedMatches(toUtf16(text));
        ASSERT_EQ(located(text), expected) << text;
        matchCount += expected.size();
    }
    EXPECT_GT(matchCount, 100);
}

TEST(SecretDetector, LongRunsHideNothing) {
    for (const std::string prefix : {"eyJ", "ghp_", "sk_live_", "xoxb-", "sk-", "sk-proj-", "sk-ant-", "glpat-", "npm_",
                                     "hf_", "a://", "-----BEGIN "}) {
        const auto matches = located(prefix + std::string(500'000, 'A') + " " + sampleWebToken());
        ASSERT_FALSE(matches.empty()) << prefix;
        EXPECT_EQ(matches.back(), (Located{jwt, {prefix.size() + 500'001, 19}})) << prefix;
    }
    EXPECT_FALSE(detector.mayContainSecret(repeated("a.", 250'000) + "://"));
    EXPECT_FALSE(detector.mayContainSecret(repeated("eyJ", 170'000)));
}

TEST(SecretDetector, AnEngineFailureNeverReadsAsClean) {
    EXPECT_FALSE(fragileDetector().mayContainSecret("aaa"));
    EXPECT_THROW(fragileDetector().firstMatch(overflowingText()), text::TextError);
    EXPECT_TRUE(fragileDetector().mayContainSecret(overflowingText()));
}

}  // namespace
}  // namespace vorrel
