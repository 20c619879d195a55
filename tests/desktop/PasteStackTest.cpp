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

}  // namespace
}  // namespace vorrel
