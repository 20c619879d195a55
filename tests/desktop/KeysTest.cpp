// Keys as programs send them, one straight after another, and as a held key repeats them.

#include "tests/desktop/ApplicationTest.h"

namespace vorrel {
namespace {

/// Six clips, and a terminal that writes down the lines pasted into it.
struct Keys : ApplicationTest {
    Keys() {
        start();
        for (const char* line : {"six\n", "five\n", "four\n", "three\n", "two\n", "one\n"})
            capture([&] { desktop.copy(line); });
    }

    void awaitStored(const std::vector<std::string>& lines) const {
        ASSERT_TRUE(waitUntil([&] { return storedTexts() == lines; })) << testing::PrintToString(storedTexts());
    }

    /// Pastes the selected clip, which the terminal then has written down after what it had.
    void expectPasted(const std::string& line) {
        awaitLog("Posted one deferred paste keystroke.", [&] { desktop.press("Return"); });
        typed += line;
        EXPECT_TRUE(waitUntil([&] { return exists(file) && readFile(file) == typed; })) << readFile(file);
    }

    /// As macro tools and auto-typing programs send them: often within one millisecond.
    void pressAtOnce(const CommandLine& keys) const {
        CommandLine arguments{"key", "--delay", "0"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        desktop.xdotool(arguments);
    }

    const Path file = desktop.home() / "typed";
    const WindowHandle terminal = desktop.openTerminal("cat > " + file.string());
    std::string typed;
};

TEST_F(Keys, TwoPressesAtOnceAreTwoPresses) {
    // Each round closes the preview and then the launcher, unless the second Escape is taken for a repeat.
    for (int round = 1; round <= 4; ++round) {
        openLauncher();
        desktop.press("space");
        ASSERT_TRUE(waitUntil([&] { return desktop.windowsOfClass("Vorrel").size() == 2; })) << round;
        pressAtOnce({"Escape", "Escape"});
        ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == terminal; })) << round;
    }

    openLauncher();
    pressAtOnce({"Delete", "Delete", "Down"});
    expectPasted("four\n");
    EXPECT_EQ(storedTexts().size(), 4U);

    // The shortcuts too: capture is paused, and runs again.
    awaitLog("Capture is running.", [&] { pressAtOnce({"ctrl+alt+p", "ctrl+alt+p"}); });
}

TEST_F(Keys, AHeldKeyRepeatsOnlyWhereRepeatingIsMeant) {
    // Held until it has come three times, so that it has surely repeated.
    keyboard.watch(openLauncher());
    holdKey("Delete", 3);
    expectPasted("two\n");
    EXPECT_EQ(storedTexts().size(), 5U);

    // In the search field, a held letter goes on being typed.
    keyboard.watch(openLauncher());
    holdKey("x", 3);
    desktop.press("ctrl+a ctrl+c");
    EXPECT_TRUE(waitUntil([&] { return desktop.paste().value_or("").starts_with("xxx"); }))
        << desktop.paste().value_or("(nothing)");
}

}  // namespace
}  // namespace vorrel
