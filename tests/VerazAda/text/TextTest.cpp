#include "VerazAda/text/Text.h"

#include <gmock/gmock.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <random>

#include "VerazAda/text/Regex.h"
#include "base/Encoding.h"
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

/// Where ICU's break iterator ends each character of `text`.
std::vector<std::size_t> boundariesByIcu(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    UText source = UTEXT_INITIALIZER;
    utext_openUTF8(&source, text.data(), std::ssize(text), &status);
    UBreakIterator* iterator = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    ubrk_setUText(iterator, &source, &status);
    std::vector<std::size_t> boundaries;
    for (int32_t end = ubrk_next(iterator); end != UBRK_DONE; end = ubrk_next(iterator)) boundaries.push_back(end);
    ubrk_close(iterator);
    utext_close(&source);
    EXPECT_TRUE(U_SUCCESS(status));
    return boundaries;
}

TEST(Text, SplitsAsTheBreakIteratorDoes) {
    // One scalar of each kind that the rules for characters tell apart, and a few that are two kinds at once.
    const char32_t scalars[] = {U'a',      U'\r',         U'\n',         U'\t',     U'\u0301',     U'\u200D',
                                U'\u0903', U'\u0600',     U'\u1100',     U'\u1161', U'\u11A8',     U'\uAC00',
                                U'\uAC01', U'\U0001F1E9', U'\U0001F600', U'\u00A9', U'\U0001F3FB', U'\uFEFF',
                                U'\u00E9', U'\u0E33',     U'\u2764',     U'\u0915', U'\u094D'};
    std::mt19937 random(7);
    for (int round = 0; round < 20'000; ++round) {
        std::string text;
        for (int count = 0; count < 10; ++count) appendScalar(text, scalars[random() % std::size(scalars)]);
        std::vector<std::size_t> ends;
        std::size_t end = 0;
        for (const std::string_view character : Characters(text)) ends.push_back(end += character.size());
        ASSERT_EQ(ends, boundariesByIcu(text)) << text;
    }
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
