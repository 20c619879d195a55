#include "VerazAda/tools/ClipTransform.h"

#include <gmock/gmock.h>

#include "VerazAda/tools/TransformEngine.h"
#include "tests/support/Samples.h"

namespace vorrel {
namespace {

using enum ClipTransform;
using Change = std::pair<std::string_view, std::string_view>;

TEST(ClipTransform, OffersOnlyWhatSuitsTheText) {
    const std::pair<std::string_view, std::vector<ClipTransform>> cases[] = {
        {"", {}},
        {"  ", {trimmed}},
        {"a  \r\n\nb", {}},
        {" https://a.example/?utm_source=x\n", {cleanedLink, trimmed}},
        {"https://a.example/?utm=x&q=%7e+a", {}},
        {"https://a.example/?", {}},
        {"HTTPS://a.example/?utm_source=x", {}},
        {"https://a.example/?utm_source=x\nmore", {}},
        {" [1] ", {jsonPretty, jsonMinified, trimmed}},
        {"{}", {jsonPretty, jsonMinified}},
        {"{a}", {}},
        {"12", {}},
    };
    for (const auto& [text, offered] : cases) EXPECT_EQ(availableTransforms(text), offered) << text;
}

TEST(ClipTransform, RemovesTrackersAndNothingElseFromALink) {
    const Change cases[] = {
        {" https://a.example/p?utm_source=x ", "https://a.example/p"},
        {"HTTP://A.example:80/é/%2f?b=%2B+&FBCLID=1&&a&UTM%5Fx&c=gclid#f?gclid=1",
         "HTTP://A.example:80/é/%2f?b=%2B+&&a&c=gclid#f?gclid=1"},
        {"https://a.example?icid#", "https://a.example#"},
        {" https://a.example/#?gclid=1 ", " https://a.example/#?gclid=1 "},
        {"no link?gclid=1", "no link?gclid=1"},
    };
    for (const auto& [link, cleaned] : cases) EXPECT_EQ(applyTransform(link, cleanedLink), cleaned);
}

TEST(ClipTransform, TidiesWhiteSpace) {
    const Change cases[] = {{"a  \n\n\n\nb", "a\n\nb"},
                            {"\u00A0\n a\t\n \n\t\n  b\nc \n", "a\n\n  b\nc"},
                            {"a \r\n\r\n\r\nb", "a \r\n\r\n\r\nb"},
                            {"   ", ""}};
    for (const auto& [text, tidied] : cases) EXPECT_EQ(applyTransform(text, trimmed), tidied);
}

TEST(ClipTransform, ConvertsCase) {
    EXPECT_EQ(applyTransform("Straße", upperCase), "STRASSE");
    EXPECT_EQ(applyTransform("ÉTÉ", lowerCase), "été");
    EXPECT_EQ(TransformEngine::convertCase("éTÉ one", TransformEngine::CaseStyle::title), "Été One");
}

TEST(ClipTransform, PrettyPrintsJSON) {
    EXPECT_EQ(applyTransform(R"( {"b":[1,{"z":null,"y":[ ]}],"a":{}} )", jsonPretty), R"({
  "a": {},
  "b": [
    1,
    {
      "y": [],
      "z": null
    }
  ]
})");
}

TEST(ClipTransform, MinifiesJSONWithoutChangingItsData) {
    const Change cases[] = {
        {"[ 12345678901234567890 ,\r\n\t-0, 1.10, 1E+999, 0.1e-7 ]", "[12345678901234567890,-0,1.10,1E+999,0.1e-7]"},
        {R"({"a/": "/ \/ \\/ \"é\ud83d"})", R"({"a\/":"\/ \/ \\\/ \"é\ud83d"})"},
        {R"({"k": 2, "\u007a": true, "k ": false, "k": 1})", R"({"k":2,"k":1,"k ":false,"\u007a":true})"},
        {R"({"\ud83d\ude00": 1, "\uFFFF": 2, "\ud83d": 3, "\n\t": 4, "\"": 5})",
         R"({"\n\t":4,"\"":5,"\ud83d":3,"\uFFFF":2,"\ud83d\ude00":1})"},
        {" 7 ", "7"},
    };
    for (const auto& [json, minified] : cases) EXPECT_EQ(applyTransform(json, jsonMinified), minified);
}

TEST(ClipTransform, ReformattingJSONAgainChangesNothing) {
    // Keys that cannot be decoded sort by their source, whether or not a slash in them is escaped.
    for (const std::string json :
         {R"({"\ud83d/": 1, "\ud83d0": 2, "\ud83d\\/": 3, "\ud83d\\0": 4})", R"({"b": {"a/": [1]}})"}) {
        SCOPED_TRACE(json);
        const std::string minified = applyTransform(json, jsonMinified);
        const std::string pretty = applyTransform(json, jsonPretty);
        EXPECT_EQ(applyTransform(pretty, jsonMinified), minified);
        EXPECT_EQ(applyTransform(minified, jsonPretty), pretty);
        EXPECT_EQ(applyTransform(minified, jsonMinified), minified);
    }
}

TEST(ClipTransform, LeavesBrokenJSONAlone) {
    for (const std::string broken :
         {"",      "[",        "[1",        "[1,]",        "[,1]",    "[1 2]",     "[1}",  "[]]",     "1,2",
          "{1:2}", R"({"a"})", R"({"a":})", R"({"a":1,})", "[01]",    "[1.]",      "[-]",  "[1e]",    "[+1]",
          "[nul]", "[truer]",  "\"a",       "\"a\nb\"",    R"("\x")", R"("\u12")", "\"\\", "\"\xFF\""})
        EXPECT_EQ(applyTransform(" " + broken, jsonPretty), " " + broken);
}

TEST(ClipTransform, SurvivesAnyNestingDepth) {
    const std::string deep = repeated(R"([{"a":)", 100'000) + "1" + repeated("}]", 100'000);
    const std::string pretty = applyTransform(deep, jsonPretty);
    EXPECT_GT(pretty.size(), deep.size());
    EXPECT_LT(pretty.size(), 2 * deep.size());
    EXPECT_TRUE(applyTransform(pretty, jsonMinified) == deep);
}

}  // namespace
}  // namespace vorrel
