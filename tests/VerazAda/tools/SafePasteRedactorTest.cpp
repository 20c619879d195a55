#include "VerazAda/tools/SafePasteRedactor.h"

#include <gmock/gmock.h>

#include "tests/support/SampleSecrets.h"

namespace vorrel {
namespace {

using enum SafePasteCategory;

SafePasteReview reviewOf(std::string_view text) {
    return std::get<SafePasteReview>(SafePasteRedactor().redact(text));
}

/// Also checks that a second redaction finds nothing more.
void expectRedaction(const std::string& text, const std::string& redacted,
                     const std::vector<SafePasteCategory>& categories) {
    SCOPED_TRACE(text.substr(0, 200));
    const SafePasteReview review = reviewOf(text);
    EXPECT_EQ(review.redactedText, redacted);
    std::vector<SafePasteCategory> found;
    for (const auto& finding : review.findings) found.push_back(finding.category);
    EXPECT_EQ(found, categories);
    EXPECT_EQ(reviewOf(redacted), SafePasteReview{redacted});
}

std::string keyBlock(const std::string& qualifier = "") {
    return keyMarker("BEGIN", qualifier) + "\nMIIE\n" + keyMarker("END", qualifier);
}

TEST(SafePasteRedactor, ReplacesEveryCategoryInTextOrder) {
    const std::string text = "😀 /home/ann/x /Users/bob\n" + sampleWebToken() + "\n  export My_ApiKey = 'a b' # note\n" +
                             "db://u:pass@h/p\r\n\tAUTHORIZATION: Bearer a b\r\n" + keyBlock("RSA ") + " end";
    expectRedaction(text,
                    "😀 ~/x ~\n<STRUCTURED_CREDENTIAL>\n  export My_ApiKey = <SECRET_VALUE> # note\n"
                    "db://u:<CREDENTIAL>@h/p\r\n\tAUTHORIZATION: <AUTHORIZATION>\r\n<PRIVATE_KEY> end",
                    {homePath, homePath, structuredCredential, sensitiveAssignment, credentialURL, authorizationHeader,
                     privateKey});
    EXPECT_EQ(reviewOf(text).categoryCounts().at(homePath), 2);
}

TEST(SafePasteRedactor, LeavesOrdinaryTextAlone) {
    for (const std::string text : {"", "a/home/ann /users/ann /home/", "the TOKEN=x", "NAME=x",
                                   "TOKEN=", "TOKEN= # none", "db://u@h db://u:p@", "my authorization: x"})
        expectRedaction(text, text, {});
    EXPECT_FALSE(reviewOf(std::string("\uFEFFa\0b", 6)).hasFindings());
    EXPECT_EQ(reviewOf(std::string("\uFEFFa\0b", 6)).redactedText, std::string("\uFEFFa\0b", 6));
}

TEST(SafePasteRedactor, TheStrongerOfOverlappingRulesWins) {
    expectRedaction("TOKEN=" + sampleAccessKey() + ";x", "TOKEN=<SECRET_VALUE>;x", {sensitiveAssignment});
    expectRedaction("db://u:" + sampleAccessKey() + "@h", "db://u:<CREDENTIAL>@h", {credentialURL});
    expectRedaction("PRIVATE_KEY=\"" + keyBlock() + "\"", "PRIVATE_KEY=\"<PRIVATE_KEY>\"", {privateKey});
    expectRedaction(sampleWebToken() + "-" + sampleAccessKey(), "<STRUCTURED_CREDENTIAL>", {structuredCredential});
}

TEST(SafePasteRedactor, LeavesThePlaceholdersOfAnEarlierRedactionAlone) {
    for (const std::string text :
         {"\u00E9/Users/<STRUCTURED_CREDENTIAL>x", "PRIVATE_KEY=\"<PRIVATE_KEY>\"", "TOKEN=<SECRET_VALUE>x",
          "authorization: Bearer <STRUCTURED_CREDENTIAL>", "db://u:<CREDENTIAL>x@h", "db://u:<AUTHORIZATION>@h"})
        expectRedaction(text, text, {});
}

TEST(SafePasteRedactor, AnAssignmentOnItsOwnLineIsNotTheValueOfTheLineAbove) {
    const std::pair<std::string, std::string> cases[] = {
        {"secrets:\n  password: hunter2", "secrets:\n  password: <SECRET_VALUE>"},
        {"secrets:\n  password:\n    hunter2", "secrets:\n  password:\n    <SECRET_VALUE>"},
        {"password:\n  hunter2", "password:\n  <SECRET_VALUE>"},
        {"TOKEN=\r\nexport SECRET=\"a b\",", "TOKEN=\r\nexport SECRET=<SECRET_VALUE>,"},
        {"TOKEN=SECRET=a", "TOKEN=<SECRET_VALUE>"},
        {"password:\n  mysecret=", "password:\n  <SECRET_VALUE>"},
    };
    for (const auto& [text, redacted] : cases) expectRedaction(text, redacted, {sensitiveAssignment});
    expectRedaction("secrets:\n authorization: a b", "secrets:\n authorization: <AUTHORIZATION>",
                    {authorizationHeader});
}

TEST(SafePasteRedactor, AValueTakenAsRedactedKeepsItsPlaceholderAndQuotes) {
    // Such a value is left as it is, so that redacting twice changes nothing; a weaker rule may still replace inside.
    expectRedaction("TOKEN=\"a <PRIVATE_KEY> /home/ann/x\" /home/bob", "TOKEN=\"a <PRIVATE_KEY> ~/x\" ~",
                    {homePath, homePath});
    for (const std::string text : {"TOKEN=\"a /home/ann<PRIVATE_KEY>\"", "TOKEN='a <PRIVATE_KEY> /home/ann'",
                                   "TOKEN=\"a <PRIVATE_KEY> db://u:p\"@h\""})
        expectRedaction(text, text, {});
}

TEST(SafePasteRedactor, AKeyThatStartsInsideAValueHidesNoneOfIt) {
    const std::string unfinished = keyMarker("BEGIN") + "\nMIIE";
    expectRedaction("TOKEN=\"abc" + unfinished + "\"", "TOKEN=<SECRET_VALUE><PRIVATE_KEY>",
                    {sensitiveAssignment, privateKey});
    expectRedaction("xoxb-" + repeated("a", 12) + unfinished, "<STRUCTURED_CREDENTIAL><PRIVATE_KEY>",
                    {structuredCredential, privateKey});
    expectRedaction("TOKEN=\"" + unfinished + "\"", "TOKEN=\"<PRIVATE_KEY>", {privateKey});
}

TEST(SafePasteRedactor, AURLHidesNothingThatFollowsItsPassword) {
    expectRedaction("redis://a:p1@h1,redis://b:p2@h2", "redis://a:<CREDENTIAL>@h1,redis://b:<CREDENTIAL>@h2",
                    {credentialURL, credentialURL});
    expectRedaction("https://a:p@h/?key=" + sampleAccessKey(), "https://a:<CREDENTIAL>@h/?key=<STRUCTURED_CREDENTIAL>",
                    {credentialURL, structuredCredential});
}

TEST(SafePasteRedactor, FindsUnfinishedKeysAroundCompleteOnes) {
    const std::string unfinished = keyMarker("BEGIN", "EC ") + "\nMHcC\n";
    expectRedaction("a " + unfinished + keyMarker("END", "RSA ") + " b", "a <PRIVATE_KEY>", {privateKey});
    expectRedaction(keyBlock() + " a " + unfinished, "<PRIVATE_KEY> a <PRIVATE_KEY>", {privateKey, privateKey});
    expectRedaction(unfinished + keyBlock() + " a", "<PRIVATE_KEY><PRIVATE_KEY> a", {privateKey, privateKey});
    expectRedaction(keyBlock() + " a " + keyBlock() + " b", "<PRIVATE_KEY> a <PRIVATE_KEY> b",
                    {privateKey, privateKey});
}

TEST(SafePasteRedactor, ReplacesValuesThatSplitACharacter) {
    expectRedaction("TOKEN=\"a\"\u0301", "TOKEN=<SECRET_VALUE>\u0301", {sensitiveAssignment});
    expectRedaction("TOKEN=\u0301a", "TOKEN=<SECRET_VALUE>", {sensitiveAssignment});
    expectRedaction("db://u:\u0301p@h", "db://u:<CREDENTIAL>@h", {credentialURL});
    expectRedaction(keyBlock() + "\u0301", "<PRIVATE_KEY>\u0301", {privateKey});
}

TEST(SafePasteRedactor, LongRunsHideNothing) {
    for (const std::string start : {"", "export", "authorization", "TOKEN", "TOKEN=;", "a://", "/home/"}) {
        for (const std::string_view run : {" ", "\n", "A", "a."}) {
            const auto review = reviewOf(start + repeated(run, 500'000 / run.size()) + "\nTOKEN=x");
            EXPECT_TRUE(review.redactedText.ends_with("\nTOKEN=<SECRET_VALUE>")) << start << run;
        }
    }
    expectRedaction(repeated(keyMarker("BEGIN") + "\n", 18'000), "<PRIVATE_KEY>", {privateKey});
}

TEST(SafePasteRedactor, RefusesWhatItCannotCheck) {
    using Result = SafePasteRedactionResult;
    EXPECT_EQ(SafePasteRedactor(4).redact("éé"), Result(SafePasteReview{"éé"}));
    EXPECT_EQ(SafePasteRedactor(4).redact("ééa"), Result(SafePasteRefusal::inputTooLarge));
    EXPECT_EQ(SafePasteRedactor(-1).redact(""), Result(SafePasteReview{}));
    EXPECT_EQ(SafePasteRedactor(MiB, fragileDetector()).redact(overflowingText()),
              Result(SafePasteRefusal::scanFailed));
}

}  // namespace
}  // namespace vorrel
