#include "VerazAda/model/ClipSearch.h"

#include <gtest/gtest.h>

#include "tests/support/Samples.h"

namespace vorrel {
namespace {

TEST(ClipSearch, MatchesByContainmentOrByTheOrderOfThePreviewsCharacters) {
    ClipboardItem named = textItem("x").asKeeper().editingKeeper("Invoice", {});
    named.sourceApplication = {"org.example.mail", "Postbox"};
    const ClipboardItem longText = textItem(repeated(".", 300) + " far away");

    const std::vector<std::tuple<ClipboardItem, std::string, bool>> cases{
        {textItem("anything"), " \t\n", true},
        {textItem("a foo b"), " Foo ", true},
        {textItem("café"), "cafe", false},
        {textItem("cafe\u0301"), "CAFÉ", true},
        {textItem("q\u0301"), "q", false},
        {textItem("Straße"), "STRASSE", true},
        {textItem("Hello"), "hlo", true},
        {textItem("Hello"), "olh", false},
        {textItem("Hello"), "h lo", false},
        {named, "voice", true},
        {named, "postb", true},
        {named, "example", false},
        {longText, "far", true},
        {longText, "fwy", false},
    };
    for (const auto& [item, query, expected] : cases) EXPECT_EQ(ClipSearch::matches(item, query), expected) << query;
}

TEST(ClipSearch, FiltersInOrderAndSortsOnlyKeepers) {
    const auto at = [](double seconds) { return Date(Seconds(seconds)); };
    ClipboardItem link = textItem("https://example.org", at(5));
    link.sourceApplication = {"org.example.browser", "Browser"};
    const Clips clips{share(textItem("none", at(9)).asKeeper()),
                      share(textItem("one, older", at(1)).asKeeper().settingKeeperOrder(1)), share(link),
                      share(textItem("one, newer", at(2)).asKeeper().settingKeeperOrder(1)),
                      share(textItem("zero", at(0)).asKeeper().settingKeeperOrder(0))};

    const std::vector<std::pair<SearchQuery, Clips>> cases{
        {{}, clips},
        {{.keepersOnly = true}, {clips[4], clips[3], clips[1], clips[0]}},
        {{.text = "one,"}, {clips[1], clips[3]}},
        {{.kinds = {ClipboardItemKind::url}}, {clips[2]}},
        {{.sourceBundleIdentifier = "org.example.browser"}, {clips[2]}},
        {{.sourceBundleIdentifier = "ORG.example.browser"}, {}},
        {{.createdAfter = at(5)}, {clips[0], clips[2]}},
    };
    for (const auto& [query, expected] : cases) EXPECT_EQ(ClipSearch::filterByQuery(clips, query), expected);
}

}  // namespace
}  // namespace vorrel
