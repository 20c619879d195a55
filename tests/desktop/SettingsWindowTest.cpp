#include <stdlib.h>

#include "platform/x11/SyntheticKeyboard.h"
#include "tests/desktop/ApplicationTest.h"

namespace vorrel {
namespace {

constexpr const char* settingsTitle = "Vorrel Settings";

// Where the General page has its controls.
constexpr int recorderX = 318;
constexpr int openHistoryY = 190;
constexpr int switchX = 703;
constexpr int loginY = 189;
constexpr int guideX = 687;
constexpr int guideY = 330;

struct SettingsWindow : ApplicationTest {
    /// As a second start does while the icon is hidden, with no other window of ours in the way.
    WindowHandle open() {
        EXPECT_TRUE(outputOf({VORREL_PROGRAM}));
        return awaitActive(settingsTitle);
    }

    /// Records a new open-history shortcut, and waits until the log tells how that went.
    void record(WindowHandle settings, const Keyboard::Keys& keys, const std::string& outcome) {
        click(settings, recorderX, openHistoryY);
        // A recorder takes the whole keyboard while it listens.
        ASSERT_TRUE(waitUntil([&] { return probe.isHeldByAnotherClient(); }));
        awaitLog(outcome, [&] { keyboard.tap(keys); });
    }

    /// Openbox's number for it, as xdotool prints it.
    std::string desktopOf(WindowHandle window) const {
        return desktop.xdotool({"get_desktop_for_window", std::to_string(static_cast<std::uint32_t>(window))});
    }

    void switchToDesktop(const std::string& number) const {
        desktop.xdotool({"set_desktop", number});
        waitOrThrow("desktop " + number, [&] { return desktop.xdotool({"get_desktop"}) == number; });
    }

    SyntheticKeyboard probe;
};

TEST_F(SettingsWindow, AShortcutThatIsTakenIsRefusedAndTheOldOnesGoOnWorking) {
    start();
    const WindowHandle settings = open();
    record(settings, {"Ctrl", "Alt", "O"}, "Global hotkeys updated");

    // Ctrl+Alt+P pauses capture already.
    record(settings, {"Ctrl", "Alt", "P"}, "A chosen shortcut is already used by another Vorrel shortcut.");
    EXPECT_EQ(logged("Previous global hotkeys restored after a rejected replacement"), 1U);
    EXPECT_EQ(logged("another app"), 0U);
    // The refused one is written back over once the old ones hold again.
    EXPECT_TRUE(waitUntil([&] { return preferences()["openShortcut"]["displayCharacter"] == "O"; }));
    // The recorder lets the keyboard go only once it has heard back.
    ASSERT_TRUE(waitUntil([&] { return !probe.isHeldByAnotherClient(); }));
    keyboard.tap({"Ctrl", "Alt", "O"});
    awaitActive(launcherTitle);
    awaitLog("Capture is paused.", [&] { keyboard.tap({"Ctrl", "Alt", "P"}); });
}

TEST_F(SettingsWindow, WhatIsChangedTakesEffectAtOnceAndSurvivesARestart) {
    start();
    const Path loginItem = Path(std::getenv("XDG_CONFIG_HOME")) / "autostart/app.vorrel.desktop";
    WindowHandle settings = open();
    record(settings, {"Ctrl", "Alt", "O"}, "Global hotkeys updated");
    click(settings, switchX, loginY);
    ASSERT_TRUE(waitUntil([&] { return exists(loginItem); }));
    desktop.press("alt+F4");
    keyboard.tap({"Ctrl", "Alt", "O"});
    awaitActive(launcherTitle);

    ASSERT_EQ(quit(), 0);
    start();
    keyboard.tap({"Ctrl", "Alt", "O"});
    awaitActive(launcherTitle);
    EXPECT_TRUE(exists(loginItem));

    // And the switch still says so: a click turns the login item off.
    desktop.press("Escape");
    awaitLog("Settings show the login item on.", [&] { settings = open(); });
    click(settings, switchX, loginY);
    EXPECT_TRUE(waitUntil([&] { return !exists(loginItem); }));
}

TEST_F(SettingsWindow, ItAndTheGuideComeToTheDesktopThatTheUserIsOn) {
    start();
    desktop.xdotool({"set_num_desktops", "2"});
    waitOrThrow("two desktops", [&] { return desktop.xdotool({"get_num_desktops"}) == "2"; });
    const WindowHandle settings = open();

    switchToDesktop("1");
    EXPECT_EQ(open(), settings);
    EXPECT_EQ(desktopOf(settings), "1");
    click(settings, guideX, guideY);
    const WindowHandle guide = awaitActive("Welcome to Vorrel");

    switchToDesktop("0");
    EXPECT_EQ(open(), settings);
    click(settings, guideX, guideY);
    EXPECT_EQ(awaitActive("Welcome to Vorrel"), guide);
    EXPECT_EQ(desktopOf(guide), "0");
}

}  // namespace
}  // namespace vorrel
