#include "Vorrel/services/GlobalHotkeyService.h"

#include <gmock/gmock.h>

#include "Vorrel/services/Preferences.h"
#include "Vorrel/services/ShortcutBinding.h"
#include "platform/x11/HotkeyGrabs.h"
#include "platform/x11/KeyCodes.h"
#include "platform/x11/SyntheticKeyboard.h"
#include "tests/support/desktop/ClipboardOwner.h"
#include "tests/support/desktop/Keyboard.h"
#include "tests/support/qt_main/LogLines.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using enum HotkeyRole;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

HotkeyCombination controlAlt(const std::string& label) {
    return {*KeyCodes::storedCodeLabelled(label), HotkeyCombination::control | HotkeyCombination::option, label};
}

struct Hotkeys : testing::Test {
    Hotkeys() {
        QObject::connect(&service, &GlobalHotkeyService::pressed, [this](HotkeyRole role) { fired.push_back(role); });
        keyboard.watch(notes.window());
    }

    /// Lets all that the server has seen so far reach the main thread.
    void catchUp() {
        grabs.whileLifted([] { return true; });
        replyOf<bool>([](auto reply) { postToMainThread([reply] { reply(true); }); });
    }

    std::vector<HotkeyRole> takeFired() {
        catchUp();
        return std::exchange(fired, {});
    }

    std::vector<HotkeyRole> firedBy(const Keyboard::Keys& keys) {
        keyboard.tap(keys);
        return takeFired();
    }

    /// Another program takes Ctrl+Alt with each of these keys.
    void takeElsewhere(const std::vector<std::string>& labels) {
        std::vector<Hotkey> hotkeys;
        hotkeys.reserve(labels.size());
        for (const auto& label : labels)
            hotkeys.push_back({.keyCode = controlAlt(label).keyCode, .control = true, .alt = true});
        ASSERT_EQ(otherProgram.replace(hotkeys), std::nullopt);
    }

    /// Waits until the service has heard of the change, by its own means.
    void setKeymap(const CommandLine& commandLine, const std::function<bool()>& tookEffect) {
        keyboard.tap({"Shift"});
        ASSERT_TRUE(outputOf(commandLine));
        ASSERT_TRUE(runUntil(tookEffect));
    }

    Desktop desktop{{.tray = false}};
    ClipboardOwner notes{desktop};
    Keyboard keyboard;
    HotkeyGrabs otherProgram;
    HotkeyGrabs grabs;
    Preferences preferences{desktop.home()};
    GlobalHotkeyService service{grabs, preferences.hotkeyConfiguration()};
    ShortcutBinding binding{preferences, service};
    std::vector<HotkeyRole> fired;
};

TEST_F(Hotkeys, FireInEveryLockStateFromStartToStop) {
    preferences.capturePlateShortcut.set(controlAlt("7"));
    EXPECT_THAT(firedBy({"Ctrl", "Alt", "P"}), IsEmpty());
    EXPECT_THAT(keyboard.takePresses(), ElementsAre("Ctrl+Alt+P"));

    service.start();
    service.start();
    EXPECT_TRUE(service.isRegistered());
    for (const char* lock : {"Caps", "Num", "Caps", "Num"}) {
        keyboard.tap({lock});
        keyboard.tap({"Super", "Shift", "C"});
        for (const char* key : {"P", "V", "7", "A"}) keyboard.tap({"Ctrl", "Alt", key});
        EXPECT_THAT(takeFired(), testing::ElementsAreArray(allHotkeyRoles)) << keyboard.modifiers();
    }
    EXPECT_THAT(keyboard.takePresses(), IsEmpty());
    EXPECT_THAT(firedBy({"Ctrl", "Alt", "Shift", "P"}), IsEmpty());

    service.stop();
    EXPECT_FALSE(service.isRegistered());
    takeElsewhere({"P"});
}

TEST_F(Hotkeys, AHeldKeyFiresOnceAndLeavesTheKeyboardFree) {
    service.start();
    keyboard.hold({"Ctrl", "Alt", "P"});
    ASSERT_TRUE(runUntil([&] { return !fired.empty(); }));
    const SyntheticKeyboard probe;
    EXPECT_TRUE(waitUntil([&] { return !probe.isHeldByAnotherClient(); }));

    // Without Alt the repeats reach the window, which shows that they have begun; then they come to us again.
    keyboard.release({"Alt"});
    ASSERT_TRUE(waitUntil([&] { return !keyboard.takePresses().empty(); }));
    keyboard.hold({"Alt"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    keyboard.release({"P"});
    EXPECT_THAT(takeFired(), ElementsAre(pauseCapture));
    EXPECT_THAT(firedBy({"P"}), ElementsAre(pauseCapture));
}

TEST_F(Hotkeys, OnlyWhatCouldBeAPasteKeystrokeIsLetThroughAndOnlyMeanwhile) {
    preferences.pauseShortcut.set({9, HotkeyCombination::control | HotkeyCombination::shift, "V"});
    service.start();
    keyboard.tap({"Num"});
    grabs.whileLifted([&] {
        keyboard.tap({"Ctrl", "Shift", "V"});
        keyboard.tap({"Ctrl", "Alt", "V"});
        return true;
    });
    EXPECT_THAT(takeFired(), ElementsAre(pasteNext));
    EXPECT_THAT(keyboard.takePresses(), ElementsAre("Ctrl+Shift+Num+V"));
    EXPECT_THAT(firedBy({"Ctrl", "Shift", "V"}), ElementsAre(pauseCapture));
}

TEST_F(Hotkeys, LettersFollowTheLayout) {
    service.start();
    setKeymap({"setxkbmap", "fr"}, [&] {
        keyboard.tap({"Ctrl", "Alt", "Q"});
        return !fired.empty();
    });
    EXPECT_THAT(takeFired(), testing::Each(capturePlateArea));
    EXPECT_THAT(firedBy({"Ctrl", "Alt", "A"}), IsEmpty());

    // Without Latin letters they fall back to their places.
    setKeymap({"setxkbmap", "ru"}, [&] {
        keyboard.tap({"Ctrl", "Alt", "A"});
        return !fired.empty();
    });
    EXPECT_THAT(takeFired(), testing::Each(capturePlateArea));
}

TEST_F(Hotkeys, AConflictThatComesWithALayoutIsPublishedAndGoesWithIt) {
    takeElsewhere({"Q"});
    service.start();
    setKeymap({"setxkbmap", "fr"},
              [&] { return preferences.shortcutConflict.get() == ShortcutConflict{capturePlateArea}; });
    EXPECT_FALSE(service.isRegistered());
    setKeymap({"setxkbmap", "us"}, [&] { return !preferences.shortcutConflict.get(); });
    EXPECT_THAT(firedBy({"Ctrl", "Alt", "A"}), ElementsAre(capturePlateArea));
}

TEST_F(Hotkeys, ARejectedChangeIsRolledBack) {
    takeElsewhere({"K"});
    service.start();
    const HotkeyCombination taken = controlAlt("K");
    const HotkeyCombination shiftOnly{40, HotkeyCombination::shift, "K"};
    const HotkeyCombination noSuchKey{999, HotkeyCombination::control, "?"};
    for (const auto& combination : {taken, shiftOnly, noSuchKey}) {
        SCOPED_TRACE(combination.displayString());
        preferences.shortcutConflict.set(std::nullopt);
        preferences.pasteNextShortcut.set(combination);
        EXPECT_EQ(preferences.shortcutConflict.get(), ShortcutConflict{pasteNext});
        EXPECT_EQ(preferences.hotkeyConfiguration(), HotkeyConfiguration{});
        EXPECT_TRUE(service.isRegistered());
        EXPECT_THAT(firedBy({"Ctrl", "Alt", "V"}), ElementsAre(pasteNext));
    }

    preferences.pasteNextShortcut.set(controlAlt("J"));
    EXPECT_EQ(preferences.shortcutConflict.get(), std::nullopt);
    EXPECT_THAT(firedBy({"Ctrl", "Alt", "J"}), ElementsAre(pasteNext));
    EXPECT_THAT(firedBy({"Ctrl", "Alt", "V"}), IsEmpty());
}

TEST_F(Hotkeys, TheRoleGivenTheCombinationOfAnotherOfOursIsNamedWithIt) {
    service.start();
    const HotkeyConfiguration standard;
    const struct {
        HotkeyRole changed;
        HotkeyRole owner;
    } cases[] = {{openHistory, pauseCapture}, {capturePlateArea, openHistory}, {pasteNext, capturePlate}};
    for (const auto& [changed, owner] : cases) {
        SCOPED_TRACE(title(changed));
        LogLines log;
        preferences.shortcut(changed).set(standard[owner]);
        EXPECT_EQ(preferences.shortcutConflict.get(), (ShortcutConflict{changed, owner}));
        EXPECT_EQ(preferences.hotkeyConfiguration(), standard);
        EXPECT_TRUE(service.isRegistered());
        EXPECT_THAT(log.take(), Contains("app.vorrel.runtime: A chosen shortcut is already used by another Vorrel "
                                         "shortcut."));
        EXPECT_THAT(firedBy({"Ctrl", "Alt", "P"}), ElementsAre(pauseCapture));
    }

    // Recorded where Q is on the key of the A, it falls back to that key in a layout without Latin letters.
    preferences.capturePlateShortcut.set({0, standard.capturePlate.modifierFlagsRawValue, "Q"});
    ASSERT_EQ(preferences.shortcutConflict.get(), std::nullopt);
    setKeymap({"setxkbmap", "ru"}, [&] {
        return preferences.shortcutConflict.get() == ShortcutConflict{capturePlateArea, capturePlate};
    });
}

TEST_F(Hotkeys, ConflictsAtStartArePublishedAndCanBeSettledOneByOne) {
    takeElsewhere({"P", "S", "K"});
    service.start();
    EXPECT_EQ(preferences.shortcutConflict.get(), ShortcutConflict{pauseCapture});
    EXPECT_FALSE(service.isRegistered());
    EXPECT_THAT(firedBy({"Super", "Shift", "C"}), IsEmpty());

    preferences.pauseShortcut.set(controlAlt("K"));
    EXPECT_EQ(preferences.pauseShortcut.get(), controlAlt("P"));

    preferences.pauseShortcut.set(controlAlt("O"));
    EXPECT_EQ(preferences.pauseShortcut.get(), controlAlt("O"));
    EXPECT_EQ(preferences.shortcutConflict.get(), ShortcutConflict{capturePlate});

    preferences.capturePlateShortcut.set(controlAlt("W"));
    EXPECT_EQ(preferences.shortcutConflict.get(), std::nullopt);
    EXPECT_THAT(firedBy({"Ctrl", "Alt", "O"}), ElementsAre(pauseCapture));
}

}  // namespace
}  // namespace vorrel
