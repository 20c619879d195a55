#include <gmock/gmock.h>

#include <QDateTime>

#include "tests/Vorrel/launcher/fixture/LauncherRig.h"
#include "tests/support/Samples.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

Clip clipFrom(const std::string& text, ClipboardSourceApplication source, Date date = WallClock::now()) {
    ClipboardItem item = textItem(text, date);
    item.sourceApplication = std::move(source);
    return share(item);
}

TEST(LauncherPresentation, StartsAfreshButKeepsTheStackAndThePack) {
    LauncherRig rig;
    rig.open({"one", "two", "three"});
    rig.model.deleteSelected();
    rig.model.selectNext();
    rig.model.addSelectionToStack();
    rig.model.addSelectionToContextPack();
    rig.model.toggleContextPackPanel();
    rig.model.setQuery("t");
    rig.model.toggleKind(ClipboardItemKind::text);
    rig.model.toggleScope();
    rig.model.didHide();

    rig.open();
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("two", "three"));
    EXPECT_EQ(rig.selected(), "two");
    EXPECT_EQ(rig.model.query(), "");
    EXPECT_EQ(rig.model.scope(), LauncherScope::history);
    EXPECT_FALSE(rig.model.hasActiveFilters() || rig.model.isContextPackPresented() || rig.model.canUndoDelete());
    EXPECT_FALSE(rig.model.notice() || rig.model.selectedContextPackEntryID());
    EXPECT_EQ(rig.model.pasteStackSnapshot().count(), 1U);
    EXPECT_EQ(rig.model.contextPackSnapshot().count(), 1U);
}

TEST(LauncherSearch, FiltersTheResidentClipsAtOnceAndThenFindsOlderOnes) {
    LauncherRig rig;
    Texts texts = numberedTexts(60);
    texts[3] = "needle new";
    texts[55] = "needle old";
    rig.open(texts);

    rig.model.setQuery("needle");
    EXPECT_THAT(rig.listed(), ElementsAre("needle new"));
    EXPECT_TRUE(rig.model.isSearching());
    rig.settle();
    EXPECT_THAT(rig.listed(), testing::UnorderedElementsAre("needle new", "needle old"));
    EXPECT_EQ(rig.selected(), "needle new");
}

TEST(LauncherSearch, WaitsForAPauseInTypingAndDropsStaleAnswers) {
    Texts queries;
    std::vector<Reply<Clips>> replies;
    LauncherRig rig([&](LauncherOperations& operations) {
        operations.search = [&](const SearchQuery& query, int limit, const Reply<Clips>& reply) {
            EXPECT_EQ(limit, 50);
            queries.push_back(query.text);
            replies.push_back(reply);
        };
    });
    rig.open({"abc", "xyz"});
    rig.model.setQuery("a");
    rig.model.setQuery("ab");
    EXPECT_THAT(queries, IsEmpty());
    ASSERT_TRUE(runUntil([&] { return !queries.empty(); }));
    EXPECT_THAT(queries, ElementsAre("ab"));

    rig.model.setQuery("abc");
    replies[0]({textClip("for an older query")});
    EXPECT_THAT(rig.listed(), ElementsAre("abc"));
    EXPECT_TRUE(rig.model.isSearching());

    rig.model.toggleKind(ClipboardItemKind::text);
    ASSERT_EQ(replies.size(), 2U) << "a filter doesn't wait";
    rig.model.didHide();
    rig.open();
    replies[1]({textClip("for an earlier showing")});
    EXPECT_THAT(rig.listed(), ElementsAre("abc", "xyz"));
    EXPECT_FALSE(rig.model.isSearching());
}

/// A launcher whose searches of the history wait until the test answers them.
struct RankedSearch : testing::Test {
    /// Answers the newest search with these clips, in this order.
    void answer(const Texts& texts) {
        ASSERT_TRUE(runUntil([&] { return !replies.empty(); })) << "no search was asked for";
        Clips clips;
        for (const std::string& text : texts) clips.push_back(clipNamed(text));
        std::exchange(replies, {}).back()(clips);
        ASSERT_FALSE(rig.model.isSearching());
    }

    Clip clipNamed(const std::string& text) {
        for (const Clip& clip : rig.stored()) {
            if (clip->plainText == text) return clip;
        }
        rig.store({text});
        return clipNamed(text);
    }

    std::vector<Reply<Clips>> replies;
    LauncherRig rig{[this](LauncherOperations& operations) {
        operations.search = [this](const SearchQuery&, int, const Reply<Clips>& reply) { replies.push_back(reply); };
    }};
};

TEST_F(RankedSearch, ATypedQueryKeepsItsFirstRowSelectedUntilTheUserMovesTheSelection) {
    rig.open({"link newer", "link older", "other"});
    rig.model.setQuery("link");
    EXPECT_EQ(rig.selected(), "link newer");
    answer({"link older", "link newer"});
    EXPECT_EQ(rig.selected(), "link older") << "the best match, which Enter pastes";

    // Chosen once, the selection follows its clip.
    rig.model.selectNext();
    rig.model.toggleKind(ClipboardItemKind::text);
    EXPECT_EQ(rig.selected(), "link newer");
    answer({"link older", "link newer"});
    EXPECT_EQ(rig.selected(), "link newer");
    EXPECT_THAT(rig.listed(), ElementsAre("link older", "link newer"));

    // Until the query changes.
    rig.model.setQuery("lin");
    EXPECT_EQ(rig.selected(), "link newer");
    answer({"link oldest", "link older", "link newer"});
    EXPECT_EQ(rig.selected(), "link oldest");

    // A row that is clicked, or pasted by its number, is chosen as well.
    rig.model.selectItem(clipNamed("link older")->id);
    rig.model.clearFilters();
    answer({"link oldest", "link newer", "link older"});
    EXPECT_EQ(rig.selected(), "link older");
}

TEST_F(RankedSearch, ClipsThatArriveWhileTheLauncherIsOpenLeaveTheSelectionOnItsClip) {
    rig.open({"first", "second"});
    rig.model.toggleKind(ClipboardItemKind::text);
    answer({"copied meanwhile", "first", "second"});
    EXPECT_EQ(rig.selected(), "first");

    rig.model.setQuery("s");
    rig.model.setQuery("");
    answer({"copied meanwhile", "first", "second"});
    EXPECT_EQ(rig.selected(), "copied meanwhile") << "the first row of what was typed";
    // Once the history has answered what was typed, a clip copied since is listed above the selection.
    rig.model.togglePinSelected();
    answer({"copied since", "copied meanwhile", "first", "second"});
    EXPECT_EQ(rig.selected(), "copied meanwhile");
}

TEST(LauncherFilters, ARollingDateWindowShowsWhatTheHistoryFinds) {
    LauncherRig rig;
    rig.open();
    for (const int days : {3, 20, 40}) {
        rig.store({textClip(std::to_string(days) + " days", WallClock::now() - std::chrono::days(days))});
    }
    rig.model.setDateFilter(LauncherDateFilter::lastSevenDays);
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("3 days"));
    rig.model.setDateFilter(LauncherDateFilter::lastThirtyDays);
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("3 days", "20 days"));
}

TEST(LauncherFilters, CutoffsFollowTheLocalCalendarAcrossAChangeOfClocks) {
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
    const auto date = [](const char* text) {
        return Date(Seconds(QDateTime::fromString(text, Qt::ISODate).toSecsSinceEpoch()) - WallClock::epochInUnixTime);
    };
    const Date now = date("2024-04-02T00:30:00+02:00");
    EXPECT_EQ(cutoffDate(LauncherDateFilter::anytime, now), std::nullopt);
    EXPECT_EQ(cutoffDate(LauncherDateFilter::today, now), date("2024-04-02T00:00:00+02:00"));
    EXPECT_EQ(cutoffDate(LauncherDateFilter::lastSevenDays, now), date("2024-03-26T00:30:00+01:00"));
    EXPECT_EQ(cutoffDate(LauncherDateFilter::lastThirtyDays, now), date("2024-03-03T00:30:00+01:00"));
}

TEST(LauncherFilters, ListsEachSourceOnceAndSortsWithoutRegardToCase) {
    const auto options = sourceOptions({clipFrom("1", {"a", "Zed"}), clipFrom("2", {"b", "Old name"}), textClip("3"),
                                        clipFrom("4", {"c", "Browser"}), clipFrom("5", {"b", "mail"})});
    EXPECT_EQ(options, (std::vector<LauncherSourceOption>{{"c", "Browser"}, {"b", "mail"}, {"a", "Zed"}}));
}

TEST(LauncherFilters, NarrowTheListAndAreAnnounced) {
    LauncherRig rig;
    rig.store({clipFrom("https://example.com", {"web", "Browser"})});
    rig.open({"note", "https://example.org"});

    rig.model.clearFilters();
    rig.model.setScope(LauncherScope::history);
    rig.model.toggleKind(ClipboardItemKind::url);
    EXPECT_THAT(rig.listed(), ElementsAre("https://example.com", "https://example.org"));
    rig.model.toggleKind(ClipboardItemKind::json);
    rig.model.setSource("web");
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("https://example.com"));
    rig.model.setDateFilter(LauncherDateFilter::today);
    rig.model.toggleKind(ClipboardItemKind::url);
    rig.model.toggleScope();
    rig.model.clearFilters();
    rig.model.setSource("unlisted");
    rig.model.focusFilters();

    EXPECT_TRUE(rig.model.hasActiveFilters());
    EXPECT_EQ(rig.model.scope(), LauncherScope::keepers);
    EXPECT_THAT(rig.announcements,
                ElementsAre("Filters changed. URL", "Filters changed. JSON, URL", "Filters changed. JSON, URL, Browser",
                            "Filters changed. JSON, URL, Browser, Today", "Filters changed. JSON, Browser, Today",
                            "Keepers", "Filters cleared", "Filters changed. No filters", "Filters. No filters"));
}

}  // namespace
}  // namespace vorrel
