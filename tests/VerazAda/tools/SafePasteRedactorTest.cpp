#include "VerazAda/tools/SafePasteRedactor.h"

#include <gmock/gmock.h>

#include <random>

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
    expectRedaction("TOKEN=" + sampleAccessKey() + " x", "TOKEN=<SECRET_VALUE> x", {sensitiveAssignment});
    expectRedaction("db://u:" + sampleAccessKey() + "@h", "db://u:<CREDENTIAL>@h", {credentialURL});
    expectRedaction("PRIVATE_KEY=\"" + keyBlock() + "\"", "PRIVATE_KEY=\"<PRIVATE_KEY>\"", {privateKey});
    expectRedaction(sampleWebToken() + "-" + sampleAccessKey(), "<STRUCTURED_CREDENTIAL>", {structuredCredential});
}

TEST(SafePasteRedactor, LeavesThePlaceholdersOfAnEarlierRedactionAlone) {
    // Alone, or with nothing beside them that the rule would hide: white space, quotes, the scheme of a header.
    for (const std::string text :
         {"\u00E9/Users/<STRUCTURED_CREDENTIAL>x", "PRIVATE_KEY=\"<PRIVATE_KEY>\"", "TOKEN=<SECRET_VALUE>",
          "TOKEN='<SECRET_VALUE> <PRIVATE_KEY>'", "authorization: Bearer <STRUCTURED_CREDENTIAL>",
          "Authorization: <CREDENTIAL> <PRIVATE_KEY>", "db://u:<AUTHORIZATION>@h"})
        expectRedaction(text, text, {});
}

TEST(SafePasteRedactor, AValueThatHoldsAPlaceholderBesideMoreIsReplacedWhole) {
    const std::pair<std::string, std::string> cases[][3] = {
        {{"Authorization: Bearer <SECRET_VALUE> hunter2Xq9", "Authorization: <AUTHORIZATION>"},
         {"authorization: hunter2Xq9 <STRUCTURED_CREDENTIAL>", "authorization: <AUTHORIZATION>"},
         {"authorization: <AUTHORIZATION>x", "authorization: <AUTHORIZATION>"}},
        {{"PASSWORD=<CREDENTIAL>hunter2Xq9", "PASSWORD=<SECRET_VALUE>"},
         {"PASSWORD=\"hunter2Xq9 <AUTHORIZATION>\"", "PASSWORD=<SECRET_VALUE>"},
         {"TOKEN=\"a <PRIVATE_KEY> db://u:p\"@h # x", "TOKEN=<SECRET_VALUE> # x"}},
        {{"redis://user:hunter2Xq9<SECRET_VALUE>@host/x", "redis://user:<CREDENTIAL>@host/x"},
         {"db://u:<CREDENTIAL>x@h", "db://u:<CREDENTIAL>@h"},
         {"db://u:x<AUTHORIZATION>@h", "db://u:<CREDENTIAL>@h"}},
    };
    const SafePasteCategory categories[] = {authorizationHeader, sensitiveAssignment, credentialURL};
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        for (const auto& [text, redacted] : cases[row]) expectRedaction(text, redacted, {categories[row]});
    }
    // Only a weaker rule may still replace inside a value that is left.
    expectRedaction("TOKEN=\"a <PRIVATE_KEY> /home/ann/x\" /home/bob", "TOKEN=<SECRET_VALUE> ~",
                    {sensitiveAssignment, homePath});
}

TEST(SafePasteRedactor, RedactingTwiceChangesNothing) {
    const std::string pieces[] = {"TOKEN=",
                                  "password: ",
                                  "export ",
                                  "authorization: ",
                                  "Bearer ",
                                  "db://u:",
                                  "p@h",
                                  "\"",
                                  "'",
                                  " ",
                                  "\n",
                                  ";",
                                  "#",
                                  "x",
                                  "-",
                                  "<SECRET_VALUE>",
                                  "<CREDENTIAL>",
                                  "<AUTHORIZATION>",
                                  "<STRUCTURED_CREDENTIAL>",
                                  "<PRIVATE_KEY>",
                                  keyMarker("BEGIN"),
                                  keyMarker("END"),
                                  sampleAccessKey(),
                                  "xoxb-123456789",
                                  sampleWebToken()};
    const SafePasteRedactor redactor;
    std::mt19937 random(3);
    for (int round = 0; round < 10'000; ++round) {
        std::string text;
        for (int piece = 0; piece < 12; ++piece) text += pieces[random() % std::size(pieces)];
        const auto first = std::get<SafePasteReview>(redactor.redact(text));
        const auto second = std::get<SafePasteReview>(redactor.redact(first.redactedText));
        ASSERT_EQ(second.redactedText, first.redactedText) << text;
        ASSERT_FALSE(second.hasFindings()) << text;
    }
}

TEST(SafePasteRedactor, AnAssignmentOnItsOwnLineIsNotTheValueOfTheLineAbove) {
    const std::pair<std::string, std::string> cases[] = {
        {"secrets:\n  password: hunter2", "secrets:\n  password: <SECRET_VALUE>"},
        {"secrets:\n  password:\n    hunter2", "secrets:\n  password:\n    <SECRET_VALUE>"},
        {"password:\n  hunter2", "password:\n  <SECRET_VALUE>"},
        // A value runs on past its closing quote, as in a shell.
        {"TOKEN=\r\nexport SECRET=\"a b\",", "TOKEN=\r\nexport SECRET=<SECRET_VALUE>"},
        {"TOKEN=SECRET=a", "TOKEN=<SECRET_VALUE>"},
        {"password:\n  mysecret=", "password:\n  <SECRET_VALUE>"},
    };
    for (const auto& [text, redacted] : cases) expectRedaction(text, redacted, {sensitiveAssignment});
    expectRedaction("secrets:\n authorization: a b", "secrets:\n authorization: <AUTHORIZATION>",
                    {authorizationHeader});
    // Every line end ends a quoted value, so a line that starts inside one cannot end it.
    expectRedaction("TOKEN=\"a\vAuthorization: b\"", "TOKEN=<SECRET_VALUE>\vAuthorization: <AUTHORIZATION>",
                    {sensitiveAssignment, authorizationHeader});
}

TEST(SafePasteRedactor, AValueIsReadAsItStandsOnceTheKeysInItAreReplaced) {
    const std::string unfinished = keyMarker("BEGIN") + "\nMIIE";
    expectRedaction("TOKEN=\"abc" + unfinished + "\"", "TOKEN=<SECRET_VALUE>", {sensitiveAssignment, privateKey});
    expectRedaction("xoxb-" + repeated("a", 12) + unfinished, "<STRUCTURED_CREDENTIAL><PRIVATE_KEY>",
                    {structuredCredential, privateKey});
    expectRedaction("TOKEN=\"" + unfinished + "\"", "TOKEN=\"<PRIVATE_KEY>", {privateKey});
    // The line of a header goes on after the block, where it ends.
    expectRedaction("Authorization: Bearer " + keyBlock() + " tail\nx", "Authorization: <AUTHORIZATION>\nx",
                    {authorizationHeader, privateKey});
    expectRedaction("Authorization: Bearer " + keyBlock() + "\nx", "Authorization: Bearer <PRIVATE_KEY>\nx",
                    {privateKey});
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
    expectRedaction("TOKEN=\"a\"\u0301", "TOKEN=<SECRET_VALUE>", {sensitiveAssignment});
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
