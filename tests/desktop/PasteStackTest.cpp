#include "tests/desktop/ApplicationTest.h"

namespace vorrel {
namespace {

/// Three lines are queued, and the launcher is open over a terminal that writes down what it gets.
struct QueuedLines : ApplicationTest {
    QueuedLines() {
        start();
        for (const char* line : {"three\n", "two\n", "one\n"}) capture([&] { desktop.copy(line); });
        launcher = openLauncher();
        // What the launcher shows of the stack has to be there before a click can find it.
        awaitLog("which holds 3.", [&] { desktop.press("ctrl+s Down ctrl+s Down ctrl+s"); });
    }

    /// The terminal asks for the text after the keystroke, so the next paste must wait for that too.
    void expectPaste(const std::function<void()>& pasteNext, const std::string& line) {
        awaitLog("Paste Stack delivery ended: posted", pasteNext);
        expected += line;
        EXPECT_TRUE(waitUntil([&] { return exists(file) && readFile(file) == expected; })) << line;
    }

    const Path file = desktop.home() / "typed";
    const WindowHandle terminal = desktop.openTerminal("cat > " + file.string());
    WindowHandle launcher{};
    std::string expected;
};

TEST_F(QueuedLines, TheShortcutPastesThemInOrderWhileItsKeysStayDown) {
    desktop.press("Escape");
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == terminal; }));

    keyboard.hold({"Ctrl", "Alt"});
    for (const char* line : {"one\n", "two\n", "three\n"}) expectPaste([&] { keyboard.tap({"V"}); }, line);
    keyboard.release({"Ctrl", "Alt"});
    EXPECT_TRUE(waitUntil([&] { return keyboard.modifiers().empty(); })) << keyboard.modifiers();
    EXPECT_EQ(storedTexts().size(), 3U);
}

TEST_F(QueuedLines, TheDrawerPastesIntoTheEarlierWindowAndKeepsTheFocus) {
    click(launcher, 265, 72);
    for (const char* line : {"one\n", "two\n", "three\n"}) {
        expectPaste([&] { desktop.press("Return"); }, line);
        EXPECT_EQ(awaitActive(launcherTitle), launcher);
    }
}

TEST_F(QueuedLines, DeletingTheWholeHistoryLeavesNoneOfItToPaste) {
    desktop.press("ctrl+shift+s Escape");  // "three" goes into the Context Pack too
    ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
    const WindowHandle settings = awaitActive("Vorrel Settings");
    click(settings, 379, 33);   // History
    click(settings, 658, 365);  // Delete All History…
    // The confirmation opens over the settings, with Cancel focused.
    ASSERT_TRUE(waitUntil([&] { return desktop.windowsOfClass("Vorrel").size() == 2; }));
    desktop.press("Tab space");
    ASSERT_TRUE(waitUntil([] { return storedTexts().empty(); }));
    desktop.press("alt+F4");

    // What is queued and gathered now is all that the stack and the pack give out.
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == terminal; }));
    capture([&] { desktop.copy("four\n"); });
    launcher = openLauncher();
    desktop.press("ctrl+s ctrl+shift+s");
    click(launcher, 200, 72);  // Pack
    const auto copiedPack = [&] { return desktop.paste().value_or(""); };
    desktop.press("ctrl+Return");
    EXPECT_TRUE(waitUntil([&] { return copiedPack().find("four") != std::string::npos; }));
    EXPECT_THAT(copiedPack(), testing::Not(testing::HasSubstr("three")));

    desktop.press("Escape Escape");
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == terminal; }));
    expectPaste([&] { keyboard.tap({"Ctrl", "Alt", "V"}); }, "four\n");
}

using PasteStackMacro = ApplicationTest;

// A macro that fills three fields presses the shortcut three times as fast as it can, while the first paste is still
// under way; the editor also asks for the clipboard only after each keystroke.
TEST_F(PasteStackMacro, PressesThatComeDuringAPastePasteTheNextEntriesInOrder) {
    start();
    const Path file = desktop.home() / "fields.txt";
    edit(file);
    const auto editor = desktop.activeWindow();
    for (const char* line : {"three\n", "two\n", "one\n"}) capture([&] { desktop.copy(line); });
    openLauncher();
    awaitLog("which holds 3.", [&] { desktop.press("ctrl+s Down ctrl+s Down ctrl+s Escape"); });
    ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == editor; }));

    for (int press = 0; press < 3; ++press) keyboard.tap({"Ctrl", "Alt", "V"});
    EXPECT_TRUE(waitUntil([&] { return logged("Paste Stack delivery ended: posted") == 3; }));
    EXPECT_EQ(saveChanges(file), "one\ntwo\nthree\n");
}

}  // namespace
}  // namespace vorrel
