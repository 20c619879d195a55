#include <sqlite3.h>

#include <chrono>

#include "VerazAda/store/SQLiteClipboardStore.h"
#include "base/Handle.h"
#include "base/Ranges.h"
#include "platform/x11/Connection.h"
#include "tests/desktop/ApplicationTest.h"
#include "tests/support/Samples.h"

namespace vorrel {
namespace {

using testing::ElementsAre;

constexpr const char* commandCenterTitle = "Vorrel Command Center";

struct Point {
    int x;
    int y;
};
constexpr Point historyButton{165, 164};
constexpr Point captureTile{85, 240};
constexpr Point stackTile{245, 240};
constexpr Point keepersTile{85, 320};
constexpr Point privacyTile{245, 320};
constexpr Point plateTile{165, 400};
constexpr Point settingsButton{263, 464};
constexpr Point quitButton{301, 464};

/// Vorrel's icon is in the tray, and the user works in a terminal that writes down what it gets.
struct Tray : ApplicationTest {
    Tray() : ApplicationTest({.tray = true}) {
        start();
        waitOrThrow("the icon", [&] { return ourWindows() == 1; });
    }

    std::size_t ourWindows() const { return desktop.windowsOfClass("Vorrel").size(); }

    WindowHandle openCommandCenter() const {
        clickTrayIcon();
        return awaitActive(commandCenterTitle);
    }

    void use(Point control) const { click(openCommandCenter(), control.x, control.y); }

    void awaitOnlyTheIcon() const {
        waitOrThrow("the terminal", [&] { return ourWindows() == 1 && desktop.activeWindow() == terminal; });
    }

    void awaitMenu() const {
        waitOrThrow("the menu", [&] { return !windowTitled(commandCenterTitle) && ourWindows() == 2; });
    }

    /// By the keys that choose it once the menu is open. Qt learns that one of our windows lost the focus only a moment
    /// after the window manager has said so, and then closes any menu that opened meanwhile: so a menu that vanishes at
    /// once is asked for again, as a user would.
    void choose(std::string_view keys) const {
        awaitOnlyTheIcon();
        const auto isMenuOpen = [&] { return !windowTitled(commandCenterTitle) && ourWindows() == 2; };
        for (int attempt = 0; attempt < 3; ++attempt) {
            clickTrayIcon("3");
            if (waitUntil(isMenuOpen, std::chrono::seconds(5))) return desktop.press(keys);
            awaitOnlyTheIcon();
        }
        throw std::runtime_error("gave up waiting for the menu");
    }

    bool hasReceived(const std::string& text) const {
        return waitUntil([&] { return exists(file) && readFile(file) == text; });
    }

    const Path file = desktop.home() / "typed";
    const WindowHandle terminal = desktop.openTerminal("cat > " + file.string());
};

TEST_F(Tray, TheCommandCenterCountsWhatIsThereAtEachOpening) {
    for (const char* text : {"one", "two"}) capture([&] { desktop.copy(text); });
    WindowHandle commandCenter{};
    awaitLog("Command center: 2 clips, 0 kept, 0 blocked, 0 connections.",
             [&] { commandCenter = openCommandCenter(); });
    // It belongs to the icon, and has no place of its own in the taskbar.
    const x11::Connection x;
    EXPECT_TRUE(waitUntil([&] {
        return contains(x.words(static_cast<xcb_window_t>(commandCenter), "_NET_WM_STATE"),
                        x.atom("_NET_WM_STATE_SKIP_TASKBAR"));
    }));
    desktop.press("Escape");
    awaitOnlyTheIcon();

    capture([&] { desktop.copy("three"); });
    openLauncher();
    desktop.press("ctrl+p Escape");
    awaitOnlyTheIcon();
    awaitLog("Command center: 3 clips, 1 kept, 0 blocked, 0 connections.", [&] { openCommandCenter(); });
}

TEST_F(Tray, WhatDismissesTheCommandCenterDoesNotReopenIt) {
    openCommandCenter();
    clickTrayIcon();
    awaitOnlyTheIcon();

    openCommandCenter();
    desktop.xdotool({"mousemove", "5", "700", "click", "1"});
    awaitOnlyTheIcon();

    openCommandCenter();
    clickTrayIcon("3");
    awaitMenu();
    clickTrayIcon();
    awaitOnlyTheIcon();

    keyboard.hold({"Ctrl"});
    clickTrayIcon();
    awaitMenu();
    keyboard.release({"Ctrl"});
    desktop.press("Escape");
    awaitOnlyTheIcon();

    // The shortcuts that it names work while it is open.
    openCommandCenter();
    openLauncher();
    EXPECT_TRUE(waitUntil([&] { return !windowTitled(commandCenterTitle); }));
}

TEST_F(Tray, TheCaptureTilePausesAndResumesWithThePopoverOpen) {
    const WindowHandle popover = openCommandCenter();
    awaitLog("Capture is paused.", [&] { click(popover, captureTile.x, captureTile.y); });
    desktop.copy("missed");
    awaitLog("Capture is running.", [&] { click(popover, captureTile.x, captureTile.y); });
    capture([&] { desktop.copy("kept"); });
    EXPECT_THAT(storedTexts(), ElementsAre("kept"));
    EXPECT_EQ(desktop.activeWindow(), popover);
}

TEST_F(Tray, TheStackTileAndTheLauncherPasteIntoTheEarlierWindow) {
    use(stackTile);
    awaitOnlyTheIcon();
    for (const char* line : {"one\n", "two\n"}) awaitLog("Captured a clip.", [&] { desktop.copy(line); });
    use(stackTile);
    ASSERT_TRUE(hasReceived("one\n"));
    awaitOnlyTheIcon();

    use(historyButton);
    awaitActive(launcherTitle);
    desktop.press("Return");
    EXPECT_TRUE(hasReceived("one\ntwo\n"));
}

TEST_F(Tray, TheOtherControlsOpenWhatTheyName) {
    // Tab leads from the Keepers, of which there are none, to the history.
    capture([&] { desktop.copy("one\n"); });
    use(keepersTile);
    awaitActive(launcherTitle);
    desktop.press("Tab Return");
    ASSERT_TRUE(hasReceived("one\n"));

    for (const Point control : {privacyTile, settingsButton}) {
        awaitOnlyTheIcon();
        use(control);
        awaitActive("Vorrel Settings");
        desktop.press("alt+F4");
    }

    awaitOnlyTheIcon();
    // Keys go to the window in front until the overlay takes them.
    awaitLog("The selection overlay has the keyboard.", [&] { use(plateTile); });
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return !windowTitled("Vorrel Selection"); }));

    awaitOnlyTheIcon();
    use(quitButton);
    EXPECT_EQ(program().wait(), 0);
}

TEST_F(Tray, TheMenuCountsWhatIsThereAtEachOpening) {
    for (const char* text : {"one", "two"}) capture([&] { desktop.copy(text); });
    awaitOnlyTheIcon();
    // Its figures arrive after it opens.
    awaitLog("Tray menu: 2 clips", [&] { clickTrayIcon("3"); });
    awaitMenu();
    desktop.press("Escape");
}

TEST_F(Tray, TheMenusItemsDoWhatTheySay) {
    awaitLog("Capture is paused.", [&] { choose("Down Down Return"); });
    awaitLog("Capture is running.", [&] { choose("Down Down Return"); });

    choose("Down Down Down Return");  // Start Stack Mode
    awaitOnlyTheIcon();
    for (const char* line : {"one\n", "two\n"}) awaitLog("Captured a clip.", [&] { desktop.copy(line); });
    choose("Down Down Down Down Down Return");  // Paste Next
    ASSERT_TRUE(hasReceived("one\n"));

    choose("Down Return");
    awaitActive(launcherTitle);
    desktop.press("ctrl+p Escape");
    choose("Up Up Return");  // Clear Unpinned History
    ASSERT_TRUE(waitUntil([&] { return storedTexts() == std::vector<std::string>{"two\n"}; }));

    choose("ctrl+comma");
    awaitActive("Vorrel Settings");
    desktop.press("alt+F4");
    choose("ctrl+q");
    EXPECT_EQ(program().wait(), 0);
}

TEST_F(Tray, ClearingUnpinnedHistoryEmptiesTheClipboardOnlyIfItHeldAnUnpinnedClip) {
    const auto copyFromLauncher = [&](const std::string& search) {
        openLauncher();
        desktop.type(search);
        awaitLog("Copied selected clip", [&] { desktop.press("ctrl+Return"); });
        desktop.press("Escape");
    };
    for (const char* text : {"a keeper", "loose"}) capture([&] { desktop.copy(text); });
    openLauncher();
    desktop.press("Down ctrl+p Escape");
    copyFromLauncher("keeper");
    const auto onlyTheKeeperIsLeft = [] { return waitUntil([] { return storedTexts().size() == 1; }); };
    awaitLog("The clipboard holds nothing of what was deleted.", [&] { choose("Up Up Return"); });
    EXPECT_TRUE(onlyTheKeeperIsLeft());
    EXPECT_EQ(desktop.paste(), "a keeper");

    capture([&] { desktop.copy("loose again"); });
    copyFromLauncher("again");
    choose("Up Up Return");
    EXPECT_TRUE(waitUntil([&] { return desktop.clipboardTargets().empty(); }));
    EXPECT_TRUE(onlyTheKeeperIsLeft());
    EXPECT_EQ(storedTexts(), std::vector<std::string>{"a keeper"});
}

/// Another program is in the middle of a write to the history database when Vorrel starts, so the history can't be
/// loaded until it is done; the icon shows meanwhile.
struct TrayWhileTheHistoryLoads : ApplicationTest {
    TrayWhileTheHistoryLoads() : ApplicationTest({.tray = true}) {
        {
            SQLiteClipboardStore store(database());
            for (const char* text : {"one", "two", "three"}) store.insert(textItem(text), {});
        }
        sqlite3* opened = nullptr;
        sqlite3_open_v2(database().c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        writer.reset(opened);
        write("BEGIN IMMEDIATE");
        launch();
        waitOrThrow("the icon", [&] { return desktop.windowsOfClass("Vorrel").size() == 1; });
    }

    void write(const char* statement) const {
        if (sqlite3_exec(writer.get(), statement, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(writer.get()));
        }
    }

    Handle<sqlite3, sqlite3_close> writer;
};

TEST_F(TrayWhileTheHistoryLoads, TheCommandCenterCountsNoClipsUntilTheyAreThere) {
    clickTrayIcon("1");
    ASSERT_TRUE(waitUntil([&] { return logged("Command center: ? clips, ? kept") > 0; }));
    write("COMMIT");
    ASSERT_TRUE(waitUntil([&] { return logged("Command center: 3 clips, 0 kept") > 0; }));
    EXPECT_EQ(logged("Command center: 0 clips"), 0U);
}

TEST_F(TrayWhileTheHistoryLoads, TheMenuShowsTheCountWhenItArrives) {
    clickTrayIcon("3");
    ASSERT_TRUE(waitUntil([&] { return logged("Tray menu: no figures yet") > 0; }));
    write("COMMIT");
    EXPECT_TRUE(waitUntil([&] { return logged("Tray menu: 3 clips") > 0; }));
    desktop.press("Escape");
}

struct NoTray : ApplicationTest {};

// Turned on in the settings soon after the start, the icon is tried as long as one shown at the start before the
// launcher stands in for it. Turned on later, it is not looked for again.
TEST_F(NoTray, AnIconTurnedOnInTheSettingsHasItsWholePatienceBeforeTheLauncherStandsInForIt) {
    start();
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    const WindowHandle settings = awaitActive("Vorrel Settings");
    const auto turnedOn = std::chrono::steady_clock::now();
    click(settings, 703, 233);  // Hide the tray icon
    ASSERT_TRUE(waitUntil([&] { return preferences()["menuBarIconHidden"] == false; }));
    const std::string recovery = "Menu-bar item did not attach";
    ASSERT_TRUE(waitUntil([&] { return logged(recovery) || logged("The menu-bar item needs no recovery surface."); }));
    if (logged(recovery)) {
        EXPECT_GE(std::chrono::steady_clock::now() - turnedOn, std::chrono::milliseconds(2500));
    }
}

// However long after the start the panel comes, the icon goes into it, and works there.
TEST_F(NoTray, APanelThatComesLateGetsTheIcon) {
    setPreference("menuBarIconHidden", false);
    start();
    ASSERT_TRUE(waitUntil([&] { return logged("giving up after retries.") == 1; }));
    awaitActive(launcherTitle);
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(launcherTitle); }));

    desktop.startTray();
    ASSERT_TRUE(waitUntil([&] { return desktop.windowsOfClass("Vorrel").size() == 1; }));
    clickTrayIcon();
    awaitActive(commandCenterTitle);
}

TEST_F(NoTray, TheIconIsMadeAgainFiveTimesAndThenGivenUp) {
    setPreference("menuBarIconHidden", false);
    start();
    ASSERT_TRUE(waitUntil([&] { return logged("giving up after retries.") == 1; }));
    EXPECT_EQ(logged("recreating it."), 5U);
}

}  // namespace
}  // namespace vorrel
