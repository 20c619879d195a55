// With Orca running beside Vorrel, as a blind user has it. Orca listens to the keyboard, so every key reaches Vorrel
// only once Orca has let it through.

#include "tests/support/screen_reader/ScreenReader.h"

#include "tests/desktop/ApplicationTest.h"

namespace vorrel {
namespace {

using testing::ElementsAre;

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

TEST_F(WithOrca, ReturnOnTheDrawersOwnButtonPastesTheNextEntry) {
    const Path file = desktop.home() / "typed";
    desktop.openTerminal("cat > " + file.string());
    start();
    store({"one\n", "two\n"});
    openLauncher();
    awaitSelected("one");
    desktop.press("ctrl+s Down ctrl+s alt+f shift+Tab");
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "Paste Stack"; }));

    desktop.press("space");
    ASSERT_TRUE(waitUntil([&] { return orca.named(vorrel, "Start Stack Mode").has_value(); }));
    ASSERT_EQ(focusedName(), "Paste Stack");
    for (const std::string expected : {"one\n", "one\ntwo\n"}) {
        desktop.press("Return");
        EXPECT_TRUE(waitUntil([&] { return exists(file) && readFile(file) == expected; })) << expected;
        awaitActive(launcherTitle);
    }
    // Space is still the button's: it closes the drawer.
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "Paste Stack"; }));
    desktop.press("space");
    EXPECT_TRUE(waitUntil([&] { return !orca.named(vorrel, "Start Stack Mode"); }));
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

TEST_F(WithOrca, EachSettingsPageIsNamedAndAGroupIsEnteredAtItsChoice) {
    start();
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive("Vorrel Settings");
    const auto focusedAndChecked = [&](const std::string& name) {
        return waitUntil([&] {
            const auto focused = orca.focused(vorrel);
            return focused && focused->name == name && focused->isChecked;
        });
    };
    // Pressed where no control has the focus, at a tab, and inside a page.
    for (const auto& [keys, heard] : {std::pair{"ctrl+Tab", "Privacy."},
                                      {"ctrl+Tab", "History."},
                                      {"Tab", "History page tab."},
                                      {"ctrl+Tab", "Screenshots page tab."}}) {
        desktop.press(keys);
        EXPECT_TRUE(orca.awaitSpoken(heard)) << keys << " then " << heard;
    }
    EXPECT_TRUE(focusedAndChecked("Candy backdrop"));
    desktop.press("Tab");
    EXPECT_TRUE(focusedAndChecked("Auto"));
    desktop.press("shift+Tab");
    EXPECT_TRUE(focusedAndChecked("Candy backdrop"));
    desktop.press("shift+Tab");
    EXPECT_TRUE(focusedAndChecked("Screenshots"));
    desktop.press("Right");
    EXPECT_TRUE(orca.awaitSpoken("Studio."));
    EXPECT_TRUE(orca.find(vorrel, [](const auto& element) { return element.role == "heading"; }).has_value());
}

TEST_F(WithOrca, TheLaunchersScopeIsEnteredAtTheChosenOne) {
    start();
    store({"one"});
    openLauncher();
    awaitSelected("one");
    desktop.press("alt+f shift+Tab shift+Tab shift+Tab");
    EXPECT_TRUE(waitUntil([&] {
        const auto focused = orca.focused(vorrel);
        return focused && focused->name == "History" && focused->isChecked;
    })) << focusedName();
}

TEST_F(WithOrca, ANumberFieldIsReadAsItsWholeNumber) {
    setPreference("historyLimit", 512);
    start();
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive("Vorrel Settings");
    desktop.press("ctrl+Tab ctrl+Tab");
    ASSERT_TRUE(orca.awaitSpoken("History."));
    // The field's name, then its number, which is all selected as the focus comes in.
    for (const auto& [keys, field, number] : {std::tuple{"Tab", "Clips to keep", "512"},
                                              {"Tab", "Days to keep them", "30"},
                                              {"1 0 0 0 shift+Tab", "Clips to keep", "512"},
                                              {"Tab", "Days to keep them", "1000"}}) {
        desktop.press(keys);
        const auto heard = orca.awaitSpoken(std::string(number) + " selected.");
        EXPECT_TRUE(heard) << keys << testing::PrintToString(heard.utterances);
        EXPECT_THAT(heard.utterances, testing::Contains(std::string(field) + " text.")) << keys;
    }
}

TEST_F(WithOrca, TheLauncherIsOneWindowThatHoldsItsStatesAndItsMenu) {
    start();
    store({"one", "two", "three"});
    openLauncher();
    awaitSelected("one");
    const auto windows = [&] {
        std::vector<std::string> names;
        orca.find(vorrel, [&](const ScreenReader::Element& element) {
            if (element.role == "frame" || element.role == "dialog") names.push_back(element.name);
            return false;
        });
        return names;
    };
    // Searches that take rows away, the selected one too, and bring them back, down to none.
    desktop.press("Down");
    awaitSelected("two");
    desktop.press("o n");
    awaitSelected("one");
    desktop.press("x x");
    ASSERT_TRUE(waitUntil([&] { return orca.named(vorrel, "No clips match this search.").has_value(); }));
    EXPECT_THAT(windows(), ElementsAre("Vorrel"));
    desktop.press("BackSpace BackSpace BackSpace BackSpace");
    awaitSelected("one");
    EXPECT_EQ(logged("Cannot create accessible child interface"), 0U) << program().errors();

    desktop.press("ctrl+k");
    EXPECT_TRUE(waitUntil([&] {
        return orca
            .find(vorrel,
                  [](const auto& element) { return element.role == "menu item" && element.name.starts_with("Paste"); })
            .has_value();
    })) << "the menu is not in the program's tree";
    desktop.press("Escape");
}

TEST_F(WithOrca, RemovingAnExcludedAppLeavesTheFocusInTheList) {
    setPreference("excludedBundleIdentifiers", {"First", "Second"});
    start();
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive("Vorrel Settings");
    desktop.press("ctrl+Tab");
    ASSERT_TRUE(waitUntil([&] {
        desktop.press("Tab");
        return waitUntil([&] { return !focusedName().empty(); }) && focusedName() == "Remove First";
    }));
    desktop.press("space");
    EXPECT_TRUE(waitUntil([&] { return focusedName() == "Remove Second"; })) << focusedName();
    desktop.press("space");
    EXPECT_TRUE(waitUntil([&] { return focusedName().starts_with("No apps yet."); })) << focusedName();
    EXPECT_TRUE(waitUntil([&] { return preferences()["excludedBundleIdentifiers"].empty(); }));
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

}  // namespace
}  // namespace vorrel
