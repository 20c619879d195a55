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

}  // namespace
}  // namespace vorrel
