#include "VerazAda/text/Text.h"

#include <gmock/gmock.h>

#include "VerazAda/text/Regex.h"
#include "base/Strings.h"

namespace vorrel::text {
namespace {

using namespace std::literals;

TEST(Text, SplitsIntoGraphemeClusters) {
    const std::vector<std::string_view> characters{
        "\uFEFF",  "a", "\0"sv, "e\u0301", "\r\n", "\r", "👨‍👩‍👧", "🇩🇪", "🇫🇷", "한", "\u1112\u1161\u11AB",
        "\u0600x", "é", "\r"};
    const std::string joined = join(characters, "");
    std::vector<std::string_view> found;
    for (const std::string_view character : Characters(joined)) found.push_back(character);

    EXPECT_EQ(found, characters);
    EXPECT_EQ(characterCount(joined), characters.size());
    EXPECT_EQ(prefix(joined, 4), "\uFEFFa\0e\u0301"sv);
}

TEST(Text, TrimsUnicodeWhiteSpaceOnly) {
    EXPECT_EQ(trimmed("\u00A0\n\u2003a b\u3000\u0085\t"), "a b");
    EXPECT_EQ(trimmed(" \uFEFFa\0 "sv), "\uFEFFa\0"sv);
    EXPECT_EQ(trimmed(" \u2028"), "");
}

TEST(Text, MapsCaseAndCompositionInFull) {
    EXPECT_EQ(uppercased("straße"), "STRASSE");
    EXPECT_EQ(lowercased("ÉI\0X"sv), "éi\0x"sv);
    EXPECT_EQ(folded("CAFE\u0301 STRASSE"), folded("café straße"));
    EXPECT_TRUE(equivalent("e\u0301", "é"));
    EXPECT_FALSE(equivalent("e", "é"));
}

TEST(Regex, ReportsGroupsInUtf16Units) {
    const auto matches = Regex("(a)|(b+)").matches(u"😀a\0bb"sv);
    EXPECT_THAT(matches, testing::ElementsAre(Regex::Match{Range{2, 1}, Range{2, 1}, std::nullopt},
                                              Regex::Match{Range{4, 2}, std::nullopt, Range{4, 2}}));
    EXPECT_THAT(Regex("a").matches({}), testing::IsEmpty());
}

TEST(Regex, EngineFailuresAreNeverAnAnswer) {
    EXPECT_THROW(Regex("("), TextError);
    EXPECT_THROW(Regex("(?:a|b){2,}c").matches(std::u16string(2'000'000, u'a')), TextError);
}

}  // namespace
}  // namespace vorrel::text
