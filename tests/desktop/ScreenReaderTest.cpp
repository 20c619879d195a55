// With Orca running beside Vorrel, as a blind user has it. Orca listens to the keyboard, so every key reaches Vorrel
// only once Orca has let it through.

#include "tests/support/screen_reader/ScreenReader.h"

#include <fcntl.h>

#include "tests/desktop/ApplicationTest.h"
#include "tests/support/TemporaryDirectory.h"

namespace vorrel {
namespace {

using testing::Contains;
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

    /// Starts Vorrel over a terminal that writes what is pasted into it to the file returned, and opens the launcher
    /// on `clips`, the first, whose row is named `firstRow`, selected.
    Path openLauncherOverATerminal(const std::vector<std::string>& clips, const std::string& firstRow) {
        const Path file = desktop.home() / "typed";
        desktop.openTerminal("cat > " + file.string());
        start();
        store(clips);
        openLauncher();
        awaitSelected(firstRow);
        return file;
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

    /// Orca said `text` among what was `heard`, or says it soon after: on a busy machine it may read a notification
    /// before the focus that came first.
    void expectSaid(const std::vector<std::string>& heard, std::string_view text) {
        if (std::ranges::none_of(heard, [&](const std::string& said) { return said.starts_with(text); }))
            awaitSpoken(text);
    }

    /// Whether an element whose name starts so is in sight.
    bool shows(const std::string& name) const {
        return orca.find(vorrel, [&](const ScreenReader::Element& element) { return element.name.starts_with(name); })
            .has_value();
    }

    /// How many of the utterances say `text`.
    static std::size_t timesSaid(const std::vector<std::string>& heard, std::string_view text) {
        std::size_t times = 0;
        for (const std::string& said : heard) {
            for (auto at = said.find(text); at != std::string::npos; at = said.find(text, at + text.size())) ++times;
        }
        return times;
    }

    /// Opens the action menu of the selected clip and chooses the entry that Orca names so.
    void chooseAction(const std::string& title) {
        desktop.press("ctrl+k");
        // A Down that comes before the menu has the keyboard moves the selection in the list instead.
        ASSERT_TRUE(waitUntil([&] {
            return orca.find(vorrel, [](const auto& element) { return element.role == "menu item"; }).has_value();
        }));
        orca.takeSpoken();
        // Orca says each entry that Down comes to, and the next Down goes only then: one sent before would go past it.
        for (int entry = 0; entry < 20; ++entry) {
            desktop.press("Down");
            std::vector<std::string> heard;
            ASSERT_TRUE(waitUntil([&] {
                std::ranges::move(orca.takeSpoken(), std::back_inserter(heard));
                return !heard.empty();
            })) << title;
            if (std::ranges::any_of(heard, [&](const std::string& said) { return said.starts_with(title); }))
                return desktop.press("Return");
        }
        FAIL() << "no " << title;
    }

    /// Presses Tab, or another key, until the focus is on the element whose name starts so.
    void tabTo(const std::string& name, std::string_view key = "Tab") {
        ASSERT_TRUE(orca.pressUntilFocused(vorrel, name, [&] { desktop.press(key); })) << "no " << name;
    }
};

/// Orca's log, as it writes it while it makes no sound.
struct OrcasLog : testing::Test {
    void say(const std::vector<std::string>& utterances) const {
        const FileDescriptor file(::open(log.path().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
        for (std::string utterance : utterances) {
            // A line break in the text goes on in the next line, under the text.
            for (std::size_t at = 0; (at = utterance.find('\n', at)) != std::string::npos; at += 19)
                utterance.insert(at + 1, 18, ' ');
            writeAll(file.get(), "12:00:00.000000 - SPEECH OUTPUT: '" + utterance + "' voice={'family': {}}\n");
            writeAll(file.get(), "12:00:00.000001 - INFO: something else\n");
        }
    }

    TemporaryDirectory folder;
    SpeechLog log{folder / "orca-debug.log"};
};

TEST_F(OrcasLog, AWaitForWordsTakesUpToThemAndLeavesWhatFollows) {
    say({"one, Text", "Search clipboard text. on", "n", "two\nlines", "ones, Text"});
    EXPECT_THAT(log.await("n", std::chrono::milliseconds(0)).utterances,
                ElementsAre("one, Text", "Search clipboard text. on", "n"));
    EXPECT_TRUE(log.await("ones, Text", std::chrono::milliseconds(0)));
    EXPECT_TRUE(log.take().empty());

    say({"three"});
    EXPECT_FALSE(log.await("thre", std::chrono::milliseconds(0)));
    say({"four"});
    EXPECT_THAT(log.take(), ElementsAre("four"));
}

TEST_F(OrcasLog, WordsAreFoundOnlyWhole) {
    for (const auto& [said, words, found] : {std::tuple{"one, Text", "n", false},
                                             {"one, Text", "one", true},
                                             {"Vorrel frame. one, Text", "one, Text", true},
                                             {"clip11, Text", "1, Text", false},
                                             {"clip1, Text", "clip1, Text", true},
                                             {"History. page tab", "History.", true},
                                             {"Edit Keeper… menu item", "Edit Keeper…", true},
                                             {"café", "caf", false},
                                             {"two\nlines", "two\nlines", true}}) {
        say({said});
        EXPECT_EQ(log.await(words, std::chrono::milliseconds(0)).found, found) << said << " => " << words;
        log.take();
    }
}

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
    ASSERT_NO_FATAL_FAILURE(awaitSelected("one"));
    std::string earlier = orca.selectedItem(vorrel).value().path;
    for (const auto& [keys, text] : {std::pair{"Delete", "two"}, {"ctrl+z", "one"}, {"t h r", "three"}}) {
        desktop.press(keys);
        ASSERT_NO_FATAL_FAILURE(awaitSelected(text));
        const std::string now = orca.selectedItem(vorrel).value().path;
        EXPECT_NE(now, std::exchange(earlier, now)) << "a row that took another clip's text after " << keys;
        awaitSpoken(std::string(text) + ", Text");
    }
}

// The selection is said as it moves, and the search field, which keeps the focus, is still read as it is edited.
TEST_F(WithOrca, TheSearchFieldIsReadWhileTheSelectionIsSaid) {
    start();
    store({"one", "two", "ones"});
    openLauncher();
    awaitSpoken("one, Text");
    desktop.type("on");
    awaitSpoken("n");
    desktop.press("Down");
    awaitSpoken("ones, Text");
    for (const auto& [key, said] : {std::pair{"Left", "n"}, {"Home", "o"}, {"End", "blank"}, {"BackSpace", "n"}}) {
        desktop.press(key);
        const std::vector<std::string> heard = awaitSpoken(said);
        EXPECT_EQ(heard.back(), said) << key;
    }
    EXPECT_TRUE(waitUntil([&] { return focusedName() == "Search clipboard"; }));
}

// The history ranks the best match first after the launcher's own filter listed the newest first, and that is the
// clip that is said, and that Return pastes.
TEST_F(WithOrca, ReturnAfterFastTypingPastesTheBestMatchThatIsSaid) {
    start();
    const std::string best = "link -> link => link != link...";
    store({"a note with one link in it", "lion", best});
    openLauncher();
    awaitSpoken("a note with one link in it, Text");
    const std::string answered = "Listed 2 matches from the history.";
    const std::size_t before = logged(answered);
    desktop.xdotool({"type", "--delay", "20", "link"});
    waitOrThrow("the history's matches", [&] { return logged(answered) > before; });
    awaitSelected(best);
    awaitSpoken(best + ", Code");
    awaitLog("Posted one deferred paste keystroke.", [&] { desktop.press("Return"); });
    EXPECT_EQ(desktop.paste(), best);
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

TEST_F(WithOrca, ReturnOnTheDrawersOwnButtonPastesTheNextEntry) {
    const Path file = openLauncherOverATerminal({"one\n", "two\n"}, "one");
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

// Each step of a held arrow is one short notification, which Orca keeps up with: it says the rows on the way in
// order, and the row the key stopped at last. How many of the rows between it says depends on how busy the machine is,
// but not how much it has to read through.
TEST_F(WithOrca, OrcaSaysEachRowThatAHeldArrowPasses) {
    start();
    std::vector<std::string> texts(30);
    for (std::size_t clip = 0; clip < texts.size(); ++clip) texts[clip] = "clip" + std::to_string(clip);
    store(texts);
    keyboard.watch(openLauncher());
    awaitSpoken("clip0, Text");

    // Each press and repeat moves one row on, around to the top after the last.
    orca.takeEventCount();
    const std::size_t steps = holdKey("Down", 8);
    const std::string last = "clip" + std::to_string(steps % texts.size()) + ", Text";
    awaitSelected(last.substr(0, last.find(',')));
    const std::vector<std::string> heard = awaitSpoken(last);
    // The rows in what Orca said, by the step that reached each.
    const auto rowsIn = [&](const std::vector<std::string>& said) {
        std::vector<std::size_t> rows;
        for (const std::string& utterance : said) {
            for (std::size_t clip = 1; clip <= steps; ++clip) {
                if (utterance.find("clip" + std::to_string(clip % texts.size()) + ", Text") != std::string::npos)
                    rows.push_back(clip);
            }
        }
        return rows;
    };
    const std::vector<std::size_t> rows = rowsIn(heard);
    EXPECT_TRUE(std::ranges::is_sorted(rows)) << testing::PrintToString(rows);
    // One for each step, and a few as the list scrolls; a list that moved the focus sent five.
    EXPECT_LE(orca.takeEventCount(), 2 * steps + 12) << steps << " steps";

    // A key that Orca echoes marks the end of what it had to say: no row but the last may come before it.
    desktop.press("shift");
    EXPECT_THAT(rowsIn(awaitSpoken("shift")), testing::Each(steps)) << "Orca went on after the last row";
}

TEST_F(WithOrca, ASwitchInTheSettingsTurnsAtEachSpace) {
    start();
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    awaitActive("Vorrel Settings");
    const std::string name = "Hide the tray icon";
    ASSERT_NO_FATAL_FAILURE(tabTo(name));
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
    tabTo("Privacy", "ctrl+Tab");
    ASSERT_NO_FATAL_FAILURE(tabTo("Remove First"));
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

TEST_F(WithOrca, TheLauncherSaysWhichClipReturnPastesAndWhyAPasteWasOnlyCopied) {
    start();
    store({"one", "two"});
    for (int opening = 0; opening < 2; ++opening) {
        openLauncher();
        // With the window and its field, as Orca names them when the focus comes.
        expectSaid(awaitSpoken("one, Text"), "Search clipboard");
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
    expectSaid(heard, "Search clipboard");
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
    desktop.press("ctrl+p");
    ASSERT_NO_FATAL_FAILURE(chooseAction("Edit Keeper…"));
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

// The paste goes to an editor that Orca reads, so Orca follows the focus there and back.
TEST_F(WithOrca, TheLauncherIsTheActiveWindowAgainAfterAPasteFromTheStack) {
    start();
    store({"one", "two"});
    edit(desktop.home() / "pasted.txt");
    openLauncher();
    awaitSpoken("one, Text");
    desktop.press("ctrl+s Down ctrl+s alt+f");
    tabTo("Paste Stack", "shift+Tab");
    desktop.press("space");
    awaitSpoken("0 of 2 pasted");
    tabTo("Paste Next");
    orca.takeSpoken();

    desktop.press("space");
    const std::vector<std::string> heard = awaitSpoken("Pasted 1 of 2.");
    EXPECT_THAT(heard, Contains("Vorrel frame."));
    EXPECT_THAT(heard, Contains("Paste Next push button."));
    // Orca is in its place again: it echoes the keys and follows the focus.
    desktop.press("shift+Tab");
    awaitSpoken("left shift");
    awaitSpoken("push button.");
}

// Only the drawer's own button, where the focus lands as it opens, makes Return the drawer's; any other button is
// pressed by Return as by Space.
TEST_F(WithOrca, ReturnOnAnotherButtonOfAnOpenDrawerPressesThatButton) {
    const Path file = openLauncherOverATerminal({"one\n", "two\n"}, "one");
    desktop.press("ctrl+s ctrl+shift+s alt+f");
    tabTo("Paste Stack", "shift+Tab");
    desktop.press("space");
    awaitSpoken("0 of 1 pasted");
    tabTo("Clear");
    desktop.press("Return");
    awaitSpoken("Paste Stack cleared");
    EXPECT_TRUE(waitUntil([&] { return shows("Your Paste Stack is empty."); }));

    desktop.press("Escape");
    awaitSpoken("Paste Stack closed");
    desktop.press("alt+f");
    tabTo("Context Pack", "shift+Tab");
    desktop.press("space");
    awaitSpoken("1 temporary item");
    tabTo("Clear");
    desktop.press("Return");
    awaitSpoken("Context Pack cleared.");
    EXPECT_TRUE(waitUntil([&] { return shows("Build context without tab hopping."); }));
    // Neither Return pasted: the launcher is still open, and the terminal got nothing.
    EXPECT_TRUE(windowTitled(launcherTitle));
    EXPECT_EQ(exists(file) ? readFile(file) : "", "");
}

TEST_F(WithOrca, TheContextPacksEntriesAreChosenByTheArrowsAsTheStacksAre) {
    start();
    store({"one", "two", "three"});
    openLauncher();
    awaitSelected("one");
    desktop.press("ctrl+shift+s Down ctrl+shift+s Down ctrl+shift+s alt+f");
    awaitSpoken("3 items in Context Pack.");
    tabTo("Context Pack", "shift+Tab");
    desktop.press("space");
    awaitSpoken("3 temporary items");
    // Down at the last entry stays there.
    for (const auto& [key, said] :
         {std::pair{"Down", "2, two, Text"}, {"Down", "3, three, Text"}, {"Down", ""}, {"Up", "2, two, Text"}}) {
        desktop.press(key);
        if (*said) awaitSpoken(said);
    }
    desktop.press("alt+Up");
    awaitSpoken("Moved up");
    desktop.press("Delete");
    awaitSpoken("Removed from Context Pack");
    EXPECT_TRUE(waitUntil([&] {
        const auto selected = orca.selectedItem(vorrel);
        return selected && selected->name == "1, one, Text";
    })) << testing::PrintToString(selectedNames());
}

// What a command did comes first, then where it left the selection; and of a burst of keys that arrive together only
// the row they end on.
TEST_F(WithOrca, WhatHappenedIsSaidBeforeWhereTheSelectionIsAndABurstSaysOneRow) {
    start();
    std::vector<std::string> texts;
    for (int clip = 0; clip < 30; ++clip) texts.push_back("clip" + std::to_string(clip));
    store(texts);
    openLauncher();
    awaitSpoken("clip0, Text");
    desktop.press("Delete");
    const std::vector<std::string> heard = awaitSpoken("Clip deleted.");
    EXPECT_NE(heard.back().find("Clip deleted. Press Ctrl+Z to undo. clip1, Text"), std::string::npos) << heard.back();
    desktop.press("ctrl+z");
    EXPECT_NE(awaitSpoken("Clip restored.").back().find("Clip restored. clip0, Text"), std::string::npos);
    desktop.press("Delete");
    awaitSpoken("Clip deleted.");

    CommandLine burst{"key", "--delay", "5"};
    for (int press = 0; press < 25; ++press) burst.emplace_back("Down");
    desktop.xdotool(burst);
    awaitSelected("clip26");
    for (const std::string& said : awaitSpoken("clip26, Text")) EXPECT_LE(timesSaid({said}, ", Text, "), 1U) << said;
}

TEST_F(WithOrca, ThePreviewIsReadToTheEndAndSaysWhenItCloses) {
    std::string text;
    for (int word = 0; word < 60; ++word) text += "word" + std::to_string(word) + " ";
    text += "lastword";
    start();
    store({text});
    openLauncher();
    awaitSpoken("word0");
    desktop.press("space");
    const std::vector<std::string> heard = awaitSpoken("Press Escape to close the preview.");
    EXPECT_NE(heard.back().find("word59 lastword"), std::string::npos) << heard.back();
    desktop.press("Escape");
    awaitSpoken("Preview closed.");
    EXPECT_TRUE(windowTitled(launcherTitle));
}

TEST_F(WithOrca, EachKeyThatChangesSomethingOutOfSightSaysWhat) {
    start();
    store({"one", "two"});
    openLauncher();
    awaitSpoken("one, Text");
    for (const auto& [keys, said] : {std::pair{"ctrl+p", "Kept as a Keeper."},
                                     {"Down ctrl+p", "Kept as a Keeper."},
                                     {"ctrl+Return", "Copied."},
                                     {"ctrl+9", "No clip 9."}}) {
        desktop.press(keys);
        awaitSpoken(said);
    }
    // Opened again, the launcher lists the Keepers in their stored order.
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(launcherTitle); }));
    openLauncher();
    desktop.press("Tab");
    awaitSpoken("Keepers");
    desktop.press("alt+Down");
    awaitSpoken("Moved down");
    // The Keeper editor's text is named once, and its saving is said.
    chooseAction("Edit Keeper…");
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "Keeper name"; }));
    desktop.press("Tab");
    EXPECT_EQ(timesSaid(awaitSpoken("Keeper contents"), "text text"), 0U);
    desktop.press("shift+Tab");
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "Keeper name"; }));
    desktop.type("greeting");
    desktop.press("Return");
    awaitSpoken("Keeper saved.");
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "Search clipboard"; }));
    desktop.press("ctrl+p");
    awaitSpoken("No longer a Keeper.");

    // Out of the launcher, a paste from a stack that has nothing to paste.
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return !windowTitled(launcherTitle); }));
    desktop.press("ctrl+alt+v");
    awaitSpoken("The Paste Stack is empty.");
}

TEST_F(WithOrca, AnEmptyListSaysWhyWhenItOpensAndWhenAKeyFindsNothing) {
    start();
    openLauncher();
    awaitSpoken("Copy something to start. Your clipboard history stays on this computer.");
    for (const char* key : {"Down", "Return"}) {
        desktop.press(key);
        awaitSpoken("Copy something to start.");
    }
    desktop.press("Tab");
    awaitSpoken("No Keepers yet. Select any clip and press Ctrl+P to keep it here.");
}

// Each notice once, counting what the drawer shows: a finished stack that takes another clip has one to paste.
TEST_F(WithOrca, EachNoticeIsSaidOnceWithTheCountThatShows) {
    start();
    store({"one\n", "two\n"});
    openLauncher();
    awaitSelected("one");
    desktop.press("ctrl+s");
    std::vector<std::string> heard = awaitSpoken("1 clip in the Paste Stack. Ctrl+Alt+V pastes it.");
    EXPECT_EQ(timesSaid(heard, "clip in"), 1U) << testing::PrintToString(heard);

    desktop.press("alt+f");
    tabTo("Paste Stack", "shift+Tab");
    desktop.press("space");
    awaitSpoken("0 of 1 pasted");
    desktop.press("Return");
    awaitSpoken("Stack complete. Restart or Clear.");
    awaitActive(launcherTitle);
    desktop.press("Escape");
    awaitSpoken("Paste Stack closed");
    tabTo("Search clipboard");
    desktop.press("Down ctrl+s");
    heard = awaitSpoken("in the Paste Stack.");
    EXPECT_NE(heard.back().find("1 clip in the Paste Stack. Ctrl+Alt+V pastes it."), std::string::npos) << heard.back();

    desktop.press("ctrl+shift+s alt+f");
    tabTo("Context Pack", "shift+Tab");
    desktop.press("space");
    awaitSpoken("1 temporary item");
    tabTo("Clear");
    desktop.press("space");
    heard = awaitSpoken("Context Pack cleared");
    expectSaid(heard, "Clear push button");
    const auto more = orca.awaitSpoken("Context Pack cleared", std::chrono::seconds(2));
    EXPECT_EQ(timesSaid(heard, "Context Pack cleared") + timesSaid(more.utterances, "Context Pack cleared"), 1U);
}

TEST_F(WithOrca, SafePasteSaysWhatItFoundAndTheListSaysWhereItGoesRound) {
    const Path file = openLauncherOverATerminal({"see /home/ada/notes", "plain words\n"}, "see /home/ada/notes");
    for (const auto& [key, said] :
         {std::pair{"Up", "Bottom of the list. plain words"}, {"Down", "Top of the list. see /home/ada/notes"}}) {
        desktop.press(key);
        const std::vector<std::string> heard = awaitSpoken(said);
        EXPECT_EQ(timesSaid(heard, "of the list."), 1U) << key;
    }
    chooseAction("Safe Paste");
    awaitSpoken("Safe Paste found 1 sensitive value. Review required.");
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return focusedName() == "Search clipboard"; }));
    desktop.press("Down");
    awaitSpoken("plain words");
    chooseAction("Safe Paste");
    awaitSpoken("Nothing sensitive found.");
    EXPECT_TRUE(waitUntil([&] { return exists(file) && readFile(file) == "plain words\n"; }));
}

// The guide names its step, and says what holds it, in the words that Settings uses, as they appear.
TEST_F(WithOrca, TheGuideSaysItsStepAndWhatHoldsItBack) {
    setPreference("onboardingCompleted", false);
    start();
    awaitActive("Welcome to Vorrel");
    awaitSpoken("Setup step 1 of 5.");
    desktop.press("Return");
    awaitSpoken("Continue is not available yet. Check “I understand what is protected and the detection limits”");
    desktop.press("Tab space");
    ASSERT_TRUE(waitUntil([&] {
        const auto focused = orca.focused(vorrel);
        return focused && focused->isChecked;
    }));
    desktop.press("Return");
    awaitSpoken("Setup step 2 of 5.");
    desktop.press("Return");
    awaitSpoken("Setup step 3 of 5.");

    tabTo("Onboarding shortcut to open clipboard history");
    desktop.press("space");
    awaitSpoken("Press a shortcut.");
    desktop.press("ctrl+alt+v");
    const std::string refusal =
        "The combination for “Open history” is already used by “Paste next from stack”. Record another one.";
    std::vector<std::string> heard = awaitSpoken(refusal);
    const auto more = orca.awaitSpoken(refusal, std::chrono::seconds(2));
    EXPECT_EQ(timesSaid(heard, refusal) + timesSaid(more.utterances, refusal), 1U);
    EXPECT_TRUE(orca.named(vorrel, refusal).has_value()) << "not on screen";
}

// As a macro presses it, while Orca follows the editor that the entries go to.
TEST_F(WithOrca, QuickPressesOfPasteNextEachPasteAnEntry) {
    start();
    store({"one", "two", "three"});
    const Path file = desktop.home() / "fields.txt";
    edit(file);
    const auto editor = desktop.activeWindow();
    openLauncher();
    awaitLog("which holds 3.", [&] { desktop.press("ctrl+s Down ctrl+s Down ctrl+s Escape"); });
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == editor; }));

    for (int press = 0; press < 3; ++press) keyboard.tap({"Ctrl", "Alt", "V"});
    EXPECT_TRUE(waitUntil([&] { return logged("Paste Stack delivery ended: posted") == 3; }));
    EXPECT_EQ(saveChanges(file), "onetwothree");
}

}  // namespace
}  // namespace vorrel
