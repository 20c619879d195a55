#include "VerazAda/admission/RichTextScan.h"

#include <gmock/gmock.h>

#include "tests/support/SampleSecrets.h"

namespace vorrel {
namespace {

using Reduction = std::pair<std::string_view, std::string_view>;

TEST(RichTextScan, ReducesRTF) {
    const Reduction cases[] = {
        {R"({\rtf1{\*\gen x}\b bold\b0  end})", "*xbold end"},
        {"a\\par\nb", "a\nb"},
        {R"(\{\\\})", R"({\})"},
        {R"(\'41\'e9\'zz\'4)", "Aézz4"},
        {R"(\u8364?\u8364 ?\u-3913?)", "€€\uF0B7"},
        {R"(\u55357?\u?\ul a\u99999999999999999999?)", "?a?"},
        {"\\u65e\u0301b", "Ab"},
        {R"(a\)", "a"},
        {R"(a\')", "a"},
        {R"(\u65)", "A"},
        // A Unicode escape is followed by as many fallback characters as \ucN says, in its group and those inside.
        {R"(\uc0\u65\u75 x)", "AKx"},
        {R"({\uc2\u8364\'80\'80 {\u8364??}}\u8364?x)", "€ €€x"},
        {R"(\uc3\u65\par\'41-B)", "AB"},
        {R"(\uc9\u65?{b}\uc-1\u66c\uc\u67de)", "AbBcCde"},
        {R"(\u65\'41\u66\\\u67\{)", "ABC"},
    };
    for (const auto& [rtf, text] : cases) EXPECT_EQ(rtfPlainText(rtf), text) << rtf;
}

TEST(RichTextScan, ReducesHTML) {
    const Reduction cases[] = {
        {"a<br>b<i x='&amp;'>c</i>>", "abc>"},
        // As a browser reads markup: a quoted value may hold '>', a comment ends at "-->", a '<' before anything but
        // a letter, '/', '!' or '?' is text, and markup that the text ends in is dropped.
        {"1 < 2 and 3 > 2, 1<2, <=>, <", "1 < 2 and 3 > 2, 1<2, <=>, <"},
        {R"(a<b x=">" y='>' z=w>c</b d="">e<a =">"x>f)", "ace\"x>f"},
        {"a<!-- > -- > --->b<!-->c<!--->d<!-- --!>e<!-- x", "abcde"},
        {"a<!doctype html>b<?xml ?>c</>d</ x>e</3>f<b title='>", "abcdef"},
        {"&lt;a&gt;&AMP;&quot;&apos;", "<a>&\"'"},
        {"&#x41;&#X41;&#65;&#x1F600;", "AAA😀"},
        {"&#;&#x;&#-1;&#a;&hellip;&Nbsp&Amp&apos&sup&", "&#;&#x;&#-1;&#a;&hellip;&Nbsp&Amp&apos&sup&"},
        // Of the names beyond the legacy ones, those of ASCII characters, which need their ';'.
        {"&lowbar;&colon;&commat;&sol;&period;&fjlig;&Hat;&lowbar&Colon;&LowBar;", "_:@/.fj^&lowbar&Colon;&LowBar;"},
        // The longest of the names that browsers read without a ';', even before a letter or a digit.
        {"&nbspA&ampB&copy1&ltC&AMP&QUOT;&REGx&yumlz&nbsp;&Eacute;", "\u00A0A&B©1<C&\"®xÿz\u00A0É"},
        {"&notin;&ampamp;&frac34&sup1&am", "¬in;&amp;¾¹&am"},
        // A numeric reference ends where its digits do, as browsers read it.
        {"&#65KIA&#x4bx&#x4B;&#00000000065;&#65;;", "AKIAKxKAA;"},
        {"&#0;&#xD800;&#x110000;&#99999999999999999999", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"&#128;&#x9d;&#159", "€\u009DŸ"},
        {"&&amp;", "&&"},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(htmlPlainText(html), text) << html;
}

TEST(RichTextScan, FindsSecretsInMarkupAndSplitByIt) {
    const std::string key = sampleAccessKey();
    EXPECT_TRUE(rtfContainsSecret(R"({\rtf1 \'41)" + key.substr(1) + "}"));
    EXPECT_TRUE(htmlContainsSecret("<a title='" + key + "'>link</a>"));
    EXPECT_TRUE(htmlContainsSecret("caf\xE9 <b>&#65;</b>" + key.substr(1)));
    EXPECT_FALSE(htmlContainsSecret("caf\xE9 <b>&#66;</b>" + key.substr(1)));
    EXPECT_FALSE(rtfContainsSecret(""));

    // Shown as the key by a renderer, hidden from a scan of the markup.
    EXPECT_TRUE(htmlContainsSecret("<p>&#65" + key.substr(1)));
    EXPECT_TRUE(rtfContainsSecret(R"({\rtf1\uc0 \u65 )" + key.substr(1) + "}"));
    EXPECT_TRUE(rtfContainsSecret(R"({\rtf1{\uc0 x} \u65?)" + key.substr(1) + "}"));
    for (const std::string name : {"nbsp", "amp", "copy", "lt", "QUOT", "AMP", "frac34", "yuml"})
        EXPECT_TRUE(htmlContainsSecret("<p>&" + name + key + "</p>")) << name;
    // A browser shows these as written, so the key is part of a longer word.
    for (const std::string name : {"Amp", "sup", "apos", "hellip"})
        EXPECT_FALSE(htmlContainsSecret("<p>&" + name + key + "</p>")) << name;
    // To a reader that wants the ';', a reference without one is text, which may end in letters of a key or set it off
    // from a letter that a browser joins to it, where a tag hides the key from a scan of the markup.
    const std::string token = sampleWebToken();
    const std::string shownWithoutSemicolon[] = {
        "<p>&Egrave" + token.substr(1, 4) + "<b></b>" + token.substr(5),
        "https://user:p<b></b>&nbsp;ss@host",
        "<p>&#xe" + token.substr(1, 4) + "<b></b>" + token.substr(5),
        "<p>" + key.substr(0, 8) + "<b></b>" + key.substr(8) + "&#65",
    };
    for (const std::string& html : shownWithoutSemicolon) EXPECT_TRUE(htmlContainsSecret(html)) << html;
}

TEST(RichTextScan, FindsWhatABrowserShows) {
    const std::string key = sampleAccessKey();
    const std::string half = key.substr(0, 10);
    const std::string rest = key.substr(10);
    const std::string shown[] = {
        half + "<!-- a > b -->" + rest,    half + "<a title=\"x>y\" href='>'>" + rest,
        half + "<!-- <b> -->" + rest,      "<p>1 < 2 " + key + " > 0</p>",
        "ghp&lowbar;" + repeated("a", 36), "https&colon;&sol;/user:word&commat;host",
    };
    for (const std::string& html : shown) EXPECT_TRUE(htmlContainsSecret(html)) << html;
    // Hidden from a browser, and from a reader that takes every '<' for a tag.
    for (const std::string& html : {half + "<b title='" + rest + "'>", "<p>" + half + "<!--" + rest})
        EXPECT_FALSE(htmlContainsSecret(html)) << html;
}

TEST(RichTextScan, FindsWhatRTFShowsWithAndWithoutUnicode) {
    const std::string key = sampleAccessKey();
    std::string escaped;
    for (const char character : key) {
        escaped += "\\'";
        escaped += "0123456789abcdef"[character / 16];
        escaped += "0123456789abcdef"[character % 16];
    }
    const std::string shown[] = {
        // Shown by a reader that skips no fallback, which here spells the key in escapes.
        "{\\rtf1\\uc20\\u8364 " + escaped + "}",
        "{\\rtf1\\uc2\\u65\\'41\\'41" + key.substr(1) + "}",
        // Shown by one that reads the escape and skips the fallback.
        "{\\rtf1\\uc1\\u65?" + key.substr(1) + "}",
    };
    for (const std::string& rtf : shown) EXPECT_TRUE(rtfContainsSecret(rtf)) << rtf;
    EXPECT_FALSE(rtfContainsSecret("{\\rtf1\\uc1\\u66?" + key.substr(1) + "}"));
}

TEST(RichTextScan, ReadsMarkupInUtf16WithoutAByteOrderMark) {
    const auto utf16 = [](const std::string& text, std::endian order) {
        Bytes bytes;
        for (const char letter : text)
            bytes += order == std::endian::little ? Bytes{letter, '\0'} : Bytes{'\0', letter};
        return bytes;
    };
    const std::string key = sampleAccessKey();
    for (const std::endian order : {std::endian::little, std::endian::big}) {
        EXPECT_TRUE(htmlContainsSecret(utf16("<p>" + key + "</p>", order)));
        EXPECT_TRUE(htmlContainsSecret(utf16("<b>&#65;</b>" + key.substr(1), order)));
        EXPECT_TRUE(rtfContainsSecret(utf16(R"({\rtf1 \'41)" + key.substr(1) + "}", order)));
        EXPECT_FALSE(htmlContainsSecret(utf16("<p>" + key.substr(1) + "</p>", order)));
        EXPECT_FALSE(rtfContainsSecret(utf16(R"({\rtf1\b bold})", order)));
    }
}

}  // namespace
}  // namespace vorrel
