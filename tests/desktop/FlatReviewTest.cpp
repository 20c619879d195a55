// Orca's flat review, which reads what a window shows line by line without moving the focus. Orca reads only what it
// knows to be visible, and it remembers what it was told: what came into view later must say so.

#include "tests/desktop/ApplicationTest.h"
#include "tests/support/screen_reader/ScreenReader.h"

namespace vorrel {
namespace {

struct FlatReviewWithOrca : ApplicationTest {
    ScreenReader orca{desktop};
    /// Copies are kept only from a program in front.
    WindowHandle terminal = desktop.openTerminal("cat");

    /// Reviews the window in front line by line from the top, and answers whether Orca read `text` on the way. Each
    /// line is read before the review moves on, however slow Orca is, so that none is passed unread.
    bool reviewFinds(std::string_view text) {
        orca.takeSpoken();
        std::vector<std::string> heard;
        // The line in review, then the next ones.
        for (int line = 0; line < 9; ++line) {
            const std::size_t before = heard.size();
            desktop.press(line == 0 ? "KP_Up" : "KP_Page_Up");
            if (!waitUntil([&] {
                    std::ranges::move(orca.takeSpoken(), std::back_inserter(heard));
                    return heard.size() > before;
                }))
                return false;
            if (std::ranges::any_of(heard, [&](const std::string& said) { return said.find(text) != said.npos; }))
                return true;
        }
        return false;
    }
};

TEST_F(FlatReviewWithOrca, ReadsTheLaunchersRowsAndEmptyStateAsTheyAppear) {
    start();
    capture([&] { desktop.copy("alpha -> beta"); });
    openLauncher();
    EXPECT_TRUE(reviewFinds("alpha -> beta, Text"));
    // The empty state, passed over as hidden, takes the row's place.
    desktop.press("Delete");
    EXPECT_TRUE(reviewFinds("Copy something to start."));
    // Qt's bridge waits only a moment for Orca's verdict on each key, and takes a verdict that comes later for the key
    // waiting then: on a busy machine Orca's "mine" for a review key can swallow this Escape, so it is pressed again.
    ASSERT_TRUE(waitUntil(
        [&] {
            desktop.press("Escape");
            return waitUntil([&] { return !windowTitled(launcherTitle); }, std::chrono::seconds(5));
        },
        std::chrono::minutes(1)));

    capture([&] { desktop.copy("gamma"); });
    openLauncher();
    EXPECT_TRUE(reviewFinds("gamma, Text"));
}

// Each page but the first is built out of view.
TEST_F(FlatReviewWithOrca, ReadsEverySettingsPage) {
    start();
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive("Vorrel Settings");
    for (const char* text :
         {"Nothing you copy in an excluded app is kept.", "Decide how much Vorrel keeps", "Capture a window or an area",
          "A private clipboard history", "Choose how you reach Vorrel"}) {
        desktop.press("ctrl+Tab");
        EXPECT_TRUE(reviewFinds(text)) << text;
    }

    // Back on the first page, where a note appears after it was passed over as hidden.
    ASSERT_TRUE(orca.pressUntilFocused("Vorrel", "Copy diagnostics", [&] { desktop.press("Tab"); }));
    desktop.press("space");
    EXPECT_TRUE(reviewFinds("Diagnostics copied."));
}

}  // namespace
}  // namespace vorrel
