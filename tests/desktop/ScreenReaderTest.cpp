// With Orca running beside Vorrel, as a blind user has it. Orca listens to the keyboard, so every key reaches Vorrel
// only once Orca has let it through.

#include "tests/support/screen_reader/ScreenReader.h"

#include "tests/desktop/ApplicationTest.h"

namespace vorrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

/// As the accessibility bus knows the program.
constexpr const char* vorrel = "Vorrel";

struct WithOrca : ApplicationTest {
    ScreenReader orca{desktop};
    /// Copies are kept only from a program in front.
    WindowHandle terminal = desktop.openTerminal("cat");

    std::string focusedName() const {
        const auto focused = orca.focused(vorrel);
        return focused ? focused->name : "";
    }

    /// Newest first once stored.
    void store(const std::vector<std::string>& texts) {
        for (auto text = texts.rbegin(); text != texts.rend(); ++text) capture([&] { desktop.copy(*text); });
    }

    /// The name of the selected row starts with its clip's text.
    void awaitSelected(const std::string& text) const {
        ASSERT_TRUE(waitUntil([&] {
            const auto selected = orca.selectedItem(vorrel);
            return selected && selected->name.starts_with(text + ", ");
        })) << "the selected row is not "
            << text;
    }

    void awaitStored(const std::vector<std::string>& texts) const {
        ASSERT_TRUE(waitUntil([&] { return storedTexts() == texts; })) << testing::PrintToString(storedTexts());
    }

    /// Waits until Orca has said `text`, and gives the utterances heard until then.
    std::vector<std::string> awaitSpoken(std::string_view text) {
        ScreenReader::Heard heard = orca.awaitSpoken(text);
        const auto& all = heard.utterances;
        EXPECT_TRUE(heard) << "Orca never said \"" << text << "\", but at the end: "
                           << testing::PrintToString(
                                  std::vector(all.end() - std::min<std::ptrdiff_t>(std::ssize(all), 30), all.end()));
        return std::move(heard.utterances);
    }

    /// Presses Tab, or another key, until the focus is on the element with this name.
    void tabTo(const std::string& name, std::string_view key = "Tab") {
        ASSERT_TRUE(waitUntil([&] {
            desktop.press(key);
            return waitUntil([&] { return !focusedName().empty(); }) && focusedName() == name;
        })) << "no "
            << name;
    }

    /// Lets a held key repeat many times. Nothing shows when the repeats are all ignored.
    static void letKeyRepeat() { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }
};

TEST_F(WithOrca, AKeyPressedTwiceInTheLauncherActsTwice) {
    start();
    store({"one", "two", "three", "four", "five"});
    openLauncher();
    awaitSelected("one");

    desktop.press("Delete Delete");
    awaitStored({"three", "four", "five"});

    // Back to the history, where Down moves.
    desktop.press("Tab Tab Down");
    awaitSelected("four");

    desktop.press("space Escape Escape");
    EXPECT_TRUE(waitUntil([&] { return !windowTitled(launcherTitle); }));
}

TEST_F(WithOrca, TheSelectedClipIsTheRowThatSaysSo) {
    start();
    store({"one", "two", "three"});
    openLauncher();
    awaitSelected("one");
    std::vector<ScreenReader::Element> focused;
    std::string earlier = orca.selectedItem(vorrel)->path;
    for (const auto& [keys, text] : {std::pair{"Delete", "two"}, {"ctrl+z", "one"}, {"t h r", "three"}}) {
        desktop.press(keys);
        awaitSelected(text);
        const std::string now = orca.selectedItem(vorrel)->path;
        EXPECT_NE(now, std::exchange(earlier, now)) << "a row that took another clip's text after " << keys;
        EXPECT_TRUE(waitUntil([&] {
            std::ranges::move(orca.takeFocused(), std::back_inserter(focused));
            return std::ranges::any_of(focused, [&](const auto& element) { return element.path == now; });
        })) << "nothing said that "
            << text << " is selected";
    }
}

TEST_F(WithOrca, AHeldKeyStillRepeatsOnlyWhereRepeatingIsMeant) {
    start();
    store({"one", "two", "three", "four", "five", "six"});
    openLauncher();
    awaitSelected("one");

    desktop.xdotool({"keydown", "Delete"});
    awaitStored({"two", "three", "four", "five", "six"});
    letKeyRepeat();
    desktop.xdotool({"keyup", "Delete"});
    desktop.press("Down");
    awaitSelected("three");
    EXPECT_THAT(storedTexts(), ElementsAre("two", "three", "four", "five", "six"));

    desktop.xdotool({"keydown", "Down"});
    awaitSelected("six");
    desktop.xdotool({"keyup", "Down"});
}

TEST_F(WithOrca, ASwitchInTheSettingsTurnsAtEachSpace) {
    start();
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive("Vorrel Settings");
    const std::string name = "Hide the tray icon";
    ASSERT_TRUE(waitUntil([&] {
        desktop.press("Tab");
        return waitUntil([&] { return !focusedName().empty(); }) && focusedName() == name;
    }));
    const auto isOn = [&] {
        return orca
            .find(vorrel,
                  [&](const ScreenReader::Element& element) {
                      return element.name == name && element.role == "check box" && element.isChecked;
                  })
            .has_value();
    };
    ASSERT_TRUE(isOn());

    desktop.press("space space Tab");
    ASSERT_TRUE(waitUntil([&] { return focusedName() != name; }));
    EXPECT_TRUE(isOn());
    EXPECT_TRUE(waitUntil([&] { return preferences()["menuBarIconHidden"] == true; }));
}

TEST_F(WithOrca, ReturnPressedTwiceInTheGuideGoesTwoStepsOn) {
    setPreference("onboardingCompleted", false);
    start();
    awaitActive("Welcome to Vorrel");
    desktop.press("Tab space");
    ASSERT_TRUE(waitUntil([&] {
        const auto focused = orca.focused(vorrel);
        return focused && focused->isChecked;
    }));

    desktop.press("Return Return");
    EXPECT_TRUE(waitUntil([&] { return orca.named(vorrel, "Choose your shortcut.").has_value(); }));
}

TEST_F(WithOrca, TheLauncherSaysWhichClipReturnPastesAndWhyAPasteWasOnlyCopied) {
    start();
    store({"one", "two"});
    for (int opening = 0; opening < 2; ++opening) {
        openLauncher();
        // After the window and its field, as Orca names them when the focus comes.
        EXPECT_THAT(awaitSpoken("one, Text"), Contains(StartsWith("Search clipboard")));
        awaitSelected("one");
        desktop.press("Escape");
        ASSERT_TRUE(waitUntil([&] { return !windowTitled(launcherTitle); }));
    }

    openLauncher();
    awaitSpoken("one, Text");
    // With the window it came from gone, the paste has nowhere to go.
    desktop.xdotool({"windowkill", std::to_string(static_cast<std::uint32_t>(terminal))});
    desktop.press("Down Return");
    const auto heard = awaitSpoken("Copied. The system refused the paste keystroke — press Ctrl+V.");
    EXPECT_THAT(heard, Contains(StartsWith("Search clipboard")));
    EXPECT_EQ(
        std::ranges::count_if(heard, [](const std::string& said) { return said.find("Copied.") != std::string::npos; }),
        1);
}

TEST_F(WithOrca, WhatChangesInTheLauncherWithoutMovingTheFocusIsSaid) {
    start();
    store({"one", "two"});
    openLauncher();
    awaitSpoken("one, Text");

    desktop.type("zzz");
    awaitSpoken("No clips match this search.");
    desktop.press("ctrl+a BackSpace");
    awaitSelected("one");
    desktop.press("Delete");
    awaitSpoken("Clip deleted. Press Ctrl+Z to undo.");

    // A Keeper's name too long to keep, pasted at once: typed, it would flood Orca, which then drops what follows.
    desktop.copy(std::string(121, 'k'));
    desktop.press("ctrl+p ctrl+k");
    ASSERT_TRUE(waitUntil([&] {
        desktop.press("Down");
        return orca.awaitSpoken("Edit Keeper…", std::chrono::seconds(1)).found;
    }));
    desktop.press("Return");
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "Keeper name"; }));
    desktop.press("ctrl+v");
    ASSERT_TRUE(waitUntil([&] { return orca.named(vorrel, "121/120").has_value(); }));
    desktop.press("Return");
    awaitSpoken("Keeper names can contain at most 120 characters.");
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "Search clipboard"; }));

    desktop.press("ctrl+s alt+f");
    tabTo("Paste Stack", "shift+Tab");
    desktop.press("space");
    awaitSpoken("Paste Stack");
    desktop.press("Escape");
    awaitSpoken("Paste Stack closed");

    // From another window, where the tray icon would show it.
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(launcherTitle); }));
    for (const char* said : {"Capture paused", "Capture resumed"}) {
        desktop.press("ctrl+alt+p");
        awaitSpoken(said);
    }
}

TEST_F(WithOrca, RecordingAShortcutAndChangingTheExcludedAppsIsSaid) {
    start();
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive("Vorrel Settings");
    tabTo("Pause capture");
    // The recorder takes the keyboard without moving the focus.
    desktop.press("space");
    awaitSpoken("Press a shortcut.");
    desktop.press("ctrl+alt+y");
    awaitSpoken("Pause capture: Ctrl+Alt+Y");
    EXPECT_TRUE(waitUntil([&] { return preferences()["pauseShortcut"]["displayCharacter"] == "Y"; }));

    desktop.press("ctrl+Tab");
    tabTo("App to exclude");
    desktop.type("mousepad");
    desktop.press("Return");
    awaitSpoken("Mousepad is excluded.");
    tabTo("Remove Mousepad");
    desktop.press("space");
    awaitSpoken("Mousepad is no longer excluded.");
}

}  // namespace
}  // namespace vorrel
