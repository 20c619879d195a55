#include "VerazAda/tools/SafePasteRedactor.h"

#include <gmock/gmock.h>

#include <random>

#include "tests/support/HostileTexts.h"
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
    for (const std::string text : {"", "a/home/ann /users/ann /home/", "~/home/ann", "NAME=x",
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
                                  sampleWebToken(),
                                  "ghp_" + repeated("a", 36),
                                  "\v",
                                  "\u2028",
                                  "\u00A0",
                                  "\u200D",
                                  "\\",
                                  "@",
                                  "-H ",
                                  "'Authorization: ",
                                  "\"password\": ",
                                  "X-Api-Key:",
                                  "/home/",
                                  "/Users/",
                                  "ann",
                                  "~",
                                  "/",
                                  "{",
                                  ",",
                                  "<password>",
                                  "</password>",
                                  "-u ",
                                  "=> "};
    // Shapes that a second redaction once changed.
    for (const std::string& text : std::initializer_list<std::string>{
             sampleWebToken() + "/home/ann/x",
             "/home/bob/home/bob",
             "/Users//home/ann/x",
             "a://u'x:p@h'TOKEN=y",
             "'password': 'x', 'Authorization: y'",
             "https://ada:si@exa@host;TOKEN=3x@exa/",
             "X-Api-Key:\n Bearer '" + keyMarker("END") + sampleWebToken() + "TOKEN=X-Api-Key:",
             "TOKEN=\v<password>-H /Users/</password>x",
             "/" + sampleAccessKey() + "-TOKEN=password: x",
             "/home//Users/bob=x/Users/bob",
             "password ==X'" + sampleWebToken() + "':=<CREDENTIAL>: y",
             "password:\na://:TOKEN=>a b,c@d",
             "password:\ns://:TOKEN=>,@I",
             "a://x\"TOKEN=\":\"@h",
             "password:\nmachine h password x",
             "password:\n/Users/'a bTOKEN=x;",
             "password:\nx password => \"y\"",
             "password:\n/home/,X-Api-Key:\n \"secret\":x",
             "TOKEN=\u2028'\v'authorization: \"secret:a ",
             "/home/a://\"secret:a@a:///home/a\"secret\":,@a",
             "password:\na://\"secret\":@,@a",
             "/home/a://\"secret:a@a://\"secret:x@a",
             "PASSWORD=\v\"\fx\"\" -u :\" PASSWORD=a",
             "password:\ra a://<CREDENTIAL>\"secret\":,password:@a"}) {
        const auto first = reviewOf(text);
        EXPECT_EQ(reviewOf(first.redactedText), SafePasteReview{first.redactedText}) << text;
        EXPECT_EQ(exposedSecret(first.redactedText), std::nullopt) << text;
    }
    const SafePasteRedactor redactor;
    std::mt19937 random(3);
    for (int round = 0; round < 20'000; ++round) {
        std::string text;
        for (int piece = 0; piece < 12; ++piece) text += pieces[random() % std::size(pieces)];
        const auto first = std::get<SafePasteReview>(redactor.redact(text));
        const auto second = std::get<SafePasteReview>(redactor.redact(first.redactedText));
        ASSERT_EQ(second.redactedText, first.redactedText) << text;
        ASSERT_FALSE(second.hasFindings()) << text;
        ASSERT_EQ(exposedSecret(first.redactedText), std::nullopt) << text;
    }
}

TEST(SafePasteRedactor, StartsALineAfterEveryLineEnd) {
    for (const std::string end : {"\n", "\r", "\v", "\f", "\u0085", "\u2028", "\u2029"}) {
        SCOPED_TRACE(end);
        expectRedaction("note" + end + "PASSWORD=hunter2", "note" + end + "PASSWORD=<SECRET_VALUE>",
                        {sensitiveAssignment});
        expectRedaction("x" + end + "Authorization: Bearer abc123opaque", "x" + end + "Authorization: <AUTHORIZATION>",
                        {authorizationHeader});
        expectRedaction("PASSWORD=abc" + end + "def", "PASSWORD=<SECRET_VALUE>" + end + "def", {sensitiveAssignment});
    }
    // A quoted value runs to its closing quote, and one that runs to the end of its line to CR or LF: the other line
    // ends only start a line for a name.
    for (const std::string end : {"\v", "\f", "\u0085", "\u2028", "\u2029"}) {
        SCOPED_TRACE(end);
        expectRedaction("export PASSWORD=\"abc" + end + "def9\"", "export PASSWORD=<SECRET_VALUE>",
                        {sensitiveAssignment});
        expectRedaction("API_KEY='abc" + end + "TOKEN=b' x", "API_KEY=<SECRET_VALUE> x", {sensitiveAssignment});
        expectRedaction("Authorization: Bearer abc" + end + "defghij\nx", "Authorization: <AUTHORIZATION>\nx",
                        {authorizationHeader});
        expectRedaction("Authorization:" + end + "Bearer abc\nx", "Authorization:" + end + "<AUTHORIZATION>\nx",
                        {authorizationHeader});
        expectRedaction("-H 'X-Api-Key: abc" + end + "def' y", "-H 'X-Api-Key: <SECRET_VALUE>' y",
                        {sensitiveAssignment});
    }
    for (const std::string end : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(end);
        expectRedaction("API_KEY=\"abc" + end + "TOKEN=b\"", "API_KEY=<SECRET_VALUE>" + end + "TOKEN=<SECRET_VALUE>",
                        {sensitiveAssignment, sensitiveAssignment});
        expectRedaction("Authorization: a" + end + "b", "Authorization: <AUTHORIZATION>" + end + "b",
                        {authorizationHeader});
    }
}

TEST(SafePasteRedactor, AValueAfterAColonRunsToTheEndOfItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"password: correct horse battery staple", "password: <SECRET_VALUE>"},
        {"X-Api-Key: abc 123 def\nx", "X-Api-Key: <SECRET_VALUE>\nx"},
        {"db:\n  password: a b # rotated", "db:\n  password: <SECRET_VALUE> # rotated"},
        {"password: \"a # b\" c", "password: <SECRET_VALUE>"},
        {"- secret_key: a b", "- secret_key: <SECRET_VALUE>"},
        {"[db]\npassword = correct horse", "[db]\npassword = <SECRET_VALUE>"},
        {"curl -H X-Api-Key:\\ abc\\ def -d x", "curl -H X-Api-Key:<SECRET_VALUE>"},
    };
    for (const auto& [text, redacted] : cases) expectRedaction(text, redacted, {sensitiveAssignment});
    // A header keeps its value on its own line: one without a value is left as it is.
    for (const std::string text : {"Authorization:\naccept: json", "Authorization:  \r\n  accept", "Authorization:"})
        expectRedaction(text, text, {});
}

TEST(SafePasteRedactor, FindsANameWhereverItStands) {
    const std::pair<std::string, std::string> cases[] = {
        {"ENV DB_PASSWORD=a b", "ENV DB_PASSWORD=<SECRET_VALUE> b"},
        {"ARG NPM_TOKEN=abc", "ARG NPM_TOKEN=<SECRET_VALUE>"},
        {"ENV DB_PASSWORD hunter2 x", "ENV DB_PASSWORD <SECRET_VALUE>"},
        {"docker run -e API_KEY=abc img", "docker run -e API_KEY=<SECRET_VALUE> img"},
        {"  - POSTGRES_PASSWORD=abc", "  - POSTGRES_PASSWORD=<SECRET_VALUE>"},
        {"app.datasource.password=abc", "app.datasource.password=<SECRET_VALUE>"},
        {"const apiKey = \"abc\";", "const apiKey = <SECRET_VALUE>"},
        {"let token = 'abc'", "let token = <SECRET_VALUE>"},
        {"$password = 'abc';", "$password = <SECRET_VALUE>"},
        {"password := \"abc\"", "password := <SECRET_VALUE>"},
        {"os.environ[\"DB_PASSWORD\"] = \"abc\"", "os.environ[\"DB_PASSWORD\"] = <SECRET_VALUE>"},
        {"connect(host, password=pw)", "connect(host, password=<SECRET_VALUE>"},
        {"{ secret: \"abc\" }", "{ secret: <SECRET_VALUE> }"},
        {"f({a: 1, client_secret: abc})", "f({a: 1, client_secret: <SECRET_VALUE>})"},
        {"x = '{\"db_password\": \"abc\"}'", "x = '{\"db_password\": <SECRET_VALUE>}'"},
        {"{\"pin\": 1, \"api_key\": 1234}", "{\"pin\": 1, \"api_key\": <SECRET_VALUE>}"},
        {"'password' => 'abc',", "'password' => <SECRET_VALUE>,"},
        {":password => \"abc\"", ":password => <SECRET_VALUE>"},
        {"mysql --password=abc db", "mysql --password=<SECRET_VALUE> db"},
        {"Server=db;User Id=sa;Password=abc;", "Server=db;User Id=sa;Password=<SECRET_VALUE>"},
        {"12:01 INFO user=ann token=abc status=ok", "12:01 INFO user=ann token=<SECRET_VALUE> status=ok"},
        {"<password>abc</password>", "<password><SECRET_VALUE></password>"},
        {"machine example.com login ann password abc", "machine example.com login ann password <SECRET_VALUE>"},
        {"  password abc", "  password <SECRET_VALUE>"},
        {"//registry.example/:_authToken=abc", "//registry.example/:_authToken=<SECRET_VALUE>"},
        {"the TOKEN=x", "the TOKEN=<SECRET_VALUE>"},
    };
    for (const auto& [text, redacted] : cases) expectRedaction(text, redacted, {sensitiveAssignment});
    for (const auto& [text, redacted] : std::initializer_list<std::pair<std::string, std::string>>{
             {"curl -u ann:abc https://a.example", "curl -u ann:<CREDENTIAL> https://a.example"},
             {"curl --user 'ann:a b' x", "curl --user 'ann:<CREDENTIAL>' x"},
             {"redis://:abc@cache:6379", "redis://:<CREDENTIAL>@cache:6379"},
             // The colon before a password separates no setting.
             {"a://r\"secret\":\"\"p@h\" x", "a://r\"secret\":<CREDENTIAL>@h\" x"},
             {"https://ad\"secret\":,a:six@e x", "https://ad\"secret\":<CREDENTIAL>@e x"},
             // Nor does an empty setting in the password: it is what the password hides.
             {"x://\"secret\":,a:\"secret\":,a:(ix@exa", "x://\"secret\":<CREDENTIAL>@exa"},
             {"s://:TOKEN=>,@I", "s://:<CREDENTIAL>@I"},
         })
        expectRedaction(text, redacted, {credentialURL});
    // Unless the address is cut short by a setting in its password: then the name before it reads as a setting's, as
    // it will once the password is replaced.
    expectRedaction("x://\"secret\":,a:(t\"secret\":V@host", "x://\"secret\":<SECRET_VALUE>", {sensitiveAssignment});
    expectRedaction("s://\"secret\":xoxb-123456789012-abc=TOKEN=.x@=", "s://\"secret\":<SECRET_VALUE>",
                    {sensitiveAssignment});
    // Or by a home path that takes its scheme.
    expectRedaction("a /home/x:sy@ehttKs://ad\"secret\":<CREDENTIAL>@e", "a ~//ad\"secret\":<SECRET_VALUE>",
                    {homePath, sensitiveAssignment});
    // An address that a replaced value joins hides its password, with the placeholder in it.
    expectRedaction("s://a{\"ex\"xoxb-123456789012-abc:e x\"}y@h", "s://a{\"ex\"<STRUCTURED_CREDENTIAL>:<CREDENTIAL>@h",
                    {structuredCredential, credentialURL});
}

TEST(SafePasteRedactor, LeavesProseThatUsesTellingWords) {
    // A telling word alone, in quotes without a value, or not where a header or a name takes a separator.
    for (const std::string text : {
             "the \"password\" field",
             "Enter your password: then press Return.",
             "Rotate the token every day; the secret stays safe.",
             "She said 'password' twice: it was loud",
             "don't forget the Authorization header: it is required",
             "Password managers -> fewer resets... if token != expected => retry",
             "The API key is in the vault, the password isn't.",
             "if (password == confirmation) return;",
             "Passwords, secrets and keys: see the docs...",
             "the \"token\" is \"abc\" here",
             "Use -Hx 'authorization', not -H.",
             "my-authorization: x",
             "x-H Authorization: y",
             "<SECRET_VALUE>abc</SECRET_VALUE>",
         })
        expectRedaction(text, text, {});
}

TEST(SafePasteRedactor, HidesAValueToWhereItEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {"PASSWORD=p#ssw0rd", "PASSWORD=<SECRET_VALUE>"},
        {"PASSWORD=p;ss", "PASSWORD=<SECRET_VALUE>"},
        {"PASSWORD=\"unterminated secret words", "PASSWORD=<SECRET_VALUE>"},
        {"PASSWORD=\"a\\\"b c d\"", "PASSWORD=<SECRET_VALUE>"},
        {"PASSWORD='a\\'b c d'", "PASSWORD=<SECRET_VALUE>"},
        {"DB_PASSWORD=abc\u00A0def", "DB_PASSWORD=<SECRET_VALUE>"},
        {"DB_PASSWORD=abc\u3000def", "DB_PASSWORD=<SECRET_VALUE>"},
        {"PASSWORD=abc\\ def", "PASSWORD=<SECRET_VALUE>"},
        // A comment or a command after white space, of any kind, is not the value.
        {"PASSWORD=p #ss", "PASSWORD=<SECRET_VALUE> #ss"},
        {"PASSWORD=p\u00A0#ss", "PASSWORD=<SECRET_VALUE>\u00A0#ss"},
        {"export TOKEN=p ; echo done", "export TOKEN=<SECRET_VALUE> ; echo done"},
        {"export TOKEN=p; echo done", "export TOKEN=<SECRET_VALUE> echo done"},
        {"PASSWORD=\"a b\" c", "PASSWORD=<SECRET_VALUE> c"},
        {"PASSWORD=\"a\nTOKEN=b", "PASSWORD=<SECRET_VALUE>\nTOKEN=<SECRET_VALUE>"},
    };
    for (const auto& [text, redacted] : cases) {
        const auto categories = std::ranges::count(redacted, '<');
        expectRedaction(text, redacted, std::vector(std::size_t(categories), sensitiveAssignment));
    }
    // A password runs to the last at sign before the host, which holds none.
    for (const auto& [text, redacted] : std::initializer_list<std::pair<std::string, std::string>>{
             {"https://user:p@ss@host", "https://user:<CREDENTIAL>@host"},
             {"https://user:p@s@s@host/x@y", "https://user:<CREDENTIAL>@host/x@y"},
             {"https://user:p@host?to=a@b", "https://user:<CREDENTIAL>@host?to=a@b"},
             {"https://user:p@ss@ x", "https://user:<CREDENTIAL>@ss@ x"},
             // Beside a letter of another script or an invisible character, a scheme starts all the same.
             {"密码https://admin:hunter2@db.example.com/x", "密码https://admin:<CREDENTIAL>@db.example.com/x"},
             {"见postgres://admin:hunter2@db", "见postgres://admin:<CREDENTIAL>@db"},
             {"x\u200Bhttps://admin:hunter2@db", "x\u200Bhttps://admin:<CREDENTIAL>@db"},
             {"éhttps://u:p@h", "éhttps://u:<CREDENTIAL>@h"}})
        expectRedaction(text, redacted, {credentialURL});
}

TEST(SafePasteRedactor, FindsHeadersAndSettingsAsPeopleCopyThem) {
    const std::pair<std::string, std::string> headers[] = {
        {"curl -H 'Authorization: Bearer abc123secret' https://a.example",
         "curl -H 'Authorization: <AUTHORIZATION>' https://a.example"},
        {"curl --header \"authorization: Basic dXNlcg==\" -d x",
         "curl --header \"authorization: <AUTHORIZATION>\" -d x"},
        {"wget --header=Authorization:Bearer_x", "wget --header=Authorization:<AUTHORIZATION>"},
        {"curl -H Authorization:\\ Bearer\\ x", "curl -H Authorization:<AUTHORIZATION>"},
        {"Proxy-Authorization: Basic dXNlcjpwYXNz", "Proxy-Authorization: <AUTHORIZATION>"},
        {"fetch(u, {headers: {\"Authorization\": \"Bearer abc\"}})",
         "fetch(u, {headers: {\"Authorization\": <AUTHORIZATION>}})"},
    };
    for (const auto& [text, redacted] : headers) expectRedaction(text, redacted, {authorizationHeader});
    const std::pair<std::string, std::string> settings[] = {
        {"X-Api-Key: abc123secret", "X-Api-Key: <SECRET_VALUE>"},
        {"curl -H 'X-Api-Key: abc 123' -d x", "curl -H 'X-Api-Key: <SECRET_VALUE>' -d x"},
        {"{\"password\": \"hunter2\"}", "{\"password\": <SECRET_VALUE>}"},
        {"  \"api_key\": \"a\\\"b\",", "  \"api_key\": <SECRET_VALUE>,"},
        {"{'accessToken':'x'}", "{'accessToken':<SECRET_VALUE>}"},
        {"[{\"token\": \"a b\"}, 1]", "[{\"token\": <SECRET_VALUE>}, 1]"},
    };
    for (const auto& [text, redacted] : settings) expectRedaction(text, redacted, {sensitiveAssignment});
}

TEST(SafePasteRedactor, AValueThatFillsTheLimitIsRedacted) {
    const std::size_t limit = SafePasteRedactor::defaultMaximumInputByteCount;
    for (const std::string start : {"TOKEN=", "  api_key: ", "TOKEN=\"", "TOKEN='", "TOKEN=\n",
                                    "Authorization: ", "curl -H 'Authorization: ", "{\"password\": \""}) {
        SCOPED_TRACE(start);
        const std::string text = start + repeated("Q", limit - start.size());
        const auto result = SafePasteRedactor().redact(text);
        ASSERT_TRUE(std::holds_alternative<SafePasteReview>(result));
        const auto& review = std::get<SafePasteReview>(result);
        EXPECT_EQ(review.findings.size(), 1u);
        EXPECT_LT(review.redactedText.size(), 100u);
    }
}

TEST(SafePasteRedactor, LeavesNoTokenThatAPlaceholderWouldBringToLight) {
    const std::string token = "ghp_" + repeated("a", 36);
    // An invisible unit is an edge of the token after it, as a placeholder would be.
    for (const std::string invisible : {"\u200D", "\u200E", "\u0301", "\uFEFF"})
        expectRedaction(sampleWebToken() + invisible + token,
                        "<STRUCTURED_CREDENTIAL>" + invisible + "<STRUCTURED_CREDENTIAL>",
                        {structuredCredential, structuredCredential});
    // A token inside a name is replaced; the rest of the name stays.
    expectRedaction(token + " SECRET: x", "<STRUCTURED_CREDENTIAL> SECRET: x", {structuredCredential});
    expectRedaction(token + "SECRET: x", "<STRUCTURED_CREDENTIAL>: <SECRET_VALUE>",
                    {structuredCredential, sensitiveAssignment});
    expectRedaction(sampleAccessKey() + "-TOKEN=x", "<STRUCTURED_CREDENTIAL>-TOKEN=<SECRET_VALUE>",
                    {structuredCredential, sensitiveAssignment});
}

TEST(SafePasteRedactor, JoinedTokensBecomeOnePlaceholder) {
    for (const std::string& token : {"-" + sampleAccessKey(), "-sk-" + repeated("a", 32), "-ghp_" + repeated("a", 36)})
        expectRedaction(repeated(token, 5'000), "<STRUCTURED_CREDENTIAL>", {structuredCredential});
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
        // A quoted setting holds a value of its own, as written and, on the second redaction, as redacted.
        {"PASSWORD=\n\"password\": \"hunter2\"", "PASSWORD=\n\"password\": <SECRET_VALUE>"},
        {"export TOKEN=\n  'api_key': 'x',", "export TOKEN=\n  'api_key': <SECRET_VALUE>,"},
        // Also where it stands inside the line's first word.
        {"PASSWORD=\n{\"password\": \"x\"}", "PASSWORD=\n{\"password\": <SECRET_VALUE>}"},
        {"TOKEN=\n  {\"api_key\": \"x\"}", "TOKEN=\n  {\"api_key\": <SECRET_VALUE>}"},
        {"TOKEN=\n[a,'secret':'x']", "TOKEN=\n[a,'secret':<SECRET_VALUE>]"},
        // A line that its first word makes a setting.
        {"password:\nmachine h password x", "password:\nmachine h password <SECRET_VALUE>"},
        {"TOKEN=\nENV PASSWORD x", "TOKEN=\nENV PASSWORD <SECRET_VALUE>"},
    };
    for (const auto& [text, redacted] : cases) expectRedaction(text, redacted, {sensitiveAssignment});
    expectRedaction("secrets:\n authorization: a b", "secrets:\n authorization: <AUTHORIZATION>",
                    {authorizationHeader});
    expectRedaction("TOKEN=\n\"Authorization\": \"Bearer x\"", "TOKEN=\n\"Authorization\": <AUTHORIZATION>",
                    {authorizationHeader});
    for (const auto& [text, redacted] : std::initializer_list<std::pair<std::string, std::string>>{
             {"TOKEN=\n{\"Authorization\": \"Bearer x\"}", "TOKEN=\n{\"Authorization\": <AUTHORIZATION>}"},
             {"TOKEN=\n-H Authorization: x", "TOKEN=\n-H Authorization: <AUTHORIZATION>"},
             {"PASSWORD=\n--header=Authorization: Bearer x", "PASSWORD=\n--header=Authorization: <AUTHORIZATION>"},
         })
        expectRedaction(text, redacted, {authorizationHeader});
    // A line is no value of the line above also where a token in its name is replaced, now and once redacted again.
    const std::string token = "ghp_" + repeated("a", 36);
    const std::pair<std::string, std::string> tokenNames[] = {
        {"PASSWORD=\u2028xoxb-PASSWORDsD=\uFFFD", "PASSWORD=\u2028<STRUCTURED_CREDENTIAL>=<SECRET_VALUE>"},
        {"password:\n  " + token + "SECRET: x", "password:\n  <STRUCTURED_CREDENTIAL>: <SECRET_VALUE>"},
        {"TOKEN=\nexport " + sampleAccessKey() + "-TOKEN=x",
         "TOKEN=\nexport <STRUCTURED_CREDENTIAL>-TOKEN=<SECRET_VALUE>"},
        {"TOKEN=\n" + sampleAccessKey() + "-SECRET=\nSECRET=x",
         "TOKEN=\n<STRUCTURED_CREDENTIAL>-SECRET=\nSECRET=<SECRET_VALUE>"},
    };
    for (const auto& [text, redacted] : tokenNames)
        expectRedaction(text, redacted, {structuredCredential, sensitiveAssignment});
    // Every line end ends a quoted value, so a line that starts inside one cannot end it.
    expectRedaction("TOKEN=\"a\vAuthorization: b\"", "TOKEN=<SECRET_VALUE>", {sensitiveAssignment});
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

TEST(SafePasteRedactor, AHomePathEndsWhereAnotherRuleTakesOver) {
    expectRedaction("/home/ann'password': 'x'", "~'password': <SECRET_VALUE>", {homePath, sensitiveAssignment});
    expectRedaction("/home/ann'Authorization: x", "~'Authorization: <AUTHORIZATION>", {homePath, authorizationHeader});
    expectRedaction("\"apikey\":\"/Users/'Authorization:\uFFFD", "\"apikey\":<SECRET_VALUE>", {sensitiveAssignment});
    // The slash that kept an address apart goes with the path, and the address's password is hidden too.
    expectRedaction("s://a./Users/E\"xoxb-123456789012-abc.x:pw@h", "s://a.~<STRUCTURED_CREDENTIAL>.x:<CREDENTIAL>@h",
                    {homePath, structuredCredential, credentialURL});
}

TEST(SafePasteRedactor, AHomePathStartsWhereAPathStarts) {
    // As the text stands once its tokens are replaced, so that a second redaction finds nothing more.
    expectRedaction(sampleWebToken() + "/home/ann/x", "<STRUCTURED_CREDENTIAL>~/x", {structuredCredential, homePath});
    expectRedaction("/home/bob/home/bob", "~/home/bob", {homePath});
    expectRedaction("PATH=/Users/ann/bin:/home/bob/bin", "PATH=~/bin:~/bin", {homePath, homePath});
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

TEST(SafePasteRedactor, ReadsEachUnitAFewTimesAtMost) {
    const SafePasteRedactor redactor;
    for (const auto texts :
         {std::span<const HostileText>(hostileTexts), std::span<const HostileText>(redactionHostileTexts)}) {
        for (const HostileText& hostile : texts) {
            const std::string text = hostile.build(512 * KiB);
            std::size_t unitsRead = 0;
            ASSERT_TRUE(std::holds_alternative<SafePasteReview>(redactor.redact(text, unitsRead))) << hostile.name;
            EXPECT_LT(unitsRead, 16 * toUtf16(text).size()) << hostile.name;
        }
    }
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
