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
            << text << " but " << testing::PrintToString(selectedNames());
    }

    /// Every row that says it is selected.
    std::vector<std::string> selectedNames() const {
        std::vector<std::string> names;
        orca.find(vorrel, [&](const ScreenReader::Element& element) {
            if (element.role == "list item" && element.isSelected) names.push_back(element.name);
            return false;
        });
        return names;
    }

    void awaitStored(const std::vector<std::string>& texts) const {
        ASSERT_TRUE(waitUntil([&] { return storedTexts() == texts; })) << testing::PrintToString(storedTexts());
    }

    /// Holds a key down in the watched window until it has come at least `presses` times, its repeats counted, and
    /// returns how often it came. Nothing is asked of the bus meanwhile: while a key repeats, Orca and the bus are
    /// too busy to answer on a loaded machine.
    std::size_t holdKey(const std::string& key, std::size_t presses) const {
        keyboard.takePresses();
        desktop.xdotool({"keydown", key});
        std::size_t count = 0;
        waitOrThrow(key + " to repeat", [&] { return (count += keyboard.takePresses().size()) >= presses; });
        desktop.xdotool({"keyup", key});
        return count + keyboard.takePresses().size();
    }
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
    keyboard.watch(openLauncher());
    awaitSelected("one");

    holdKey("Delete", 20);
    awaitStored({"two", "three", "four", "five", "six"});
    desktop.press("Down");
    awaitSelected("three");
    EXPECT_THAT(storedTexts(), ElementsAre("two", "three", "four", "five", "six"));

    // Each press and repeat moves one row on, around to the top after the last.
    const std::vector<std::string> rows{"two", "three", "four", "five", "six"};
    awaitSelected(rows[(1 + holdKey("Down", 3)) % rows.size()]);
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

}  // namespace
}  // namespace vorrel
