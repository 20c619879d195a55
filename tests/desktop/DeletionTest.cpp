// What is deleted from the history can't be pasted from the clipboard afterwards either.

#include "tests/desktop/ApplicationTest.h"

namespace vorrel {
namespace {

constexpr const char* leftAlone = "The clipboard holds nothing of what was deleted.";

/// The user works in a terminal, to which the copies are credited.
struct Deletion : ApplicationTest {
    Deletion() {
        start();
        desktop.openTerminal("cat > /dev/null");
    }

    /// In the settings, which a second start opens while the icon is hidden.
    void askToDeleteAllHistory() {
        ASSERT_TRUE(outputOf({VORREL_PROGRAM}));
        const WindowHandle settings = awaitActive("Vorrel Settings");
        click(settings, 379, 33);   // History
        click(settings, 658, 365);  // Delete All History…
        // The confirmation opens over the settings, with Cancel focused.
        ASSERT_TRUE(waitUntil([&] { return desktop.windowsOfClass("Vorrel").size() == 2; }));
    }

    bool isClipboardEmpty() const {
        return waitUntil([&] { return desktop.clipboardTargets().empty(); });
    }
};

TEST_F(Deletion, DeletingTheClipOnTheClipboardEmptiesItAndDeletingAnotherDoesNot) {
    for (const char* text : {"copied", "other"}) capture([&] { desktop.copy(text); });
    openLauncher();
    awaitLog("Copied selected clip", [&] { desktop.press("Down ctrl+Return"); });
    ASSERT_EQ(desktop.paste(), "copied");

    awaitLog(leftAlone, [&] { desktop.press("Up Delete"); });
    EXPECT_EQ(desktop.paste(), "copied");
    desktop.press("Delete");
    EXPECT_TRUE(isClipboardEmpty());
    EXPECT_TRUE(waitUntil([] { return storedTexts().empty(); }));
}

TEST_F(Deletion, DeletingAllHistoryEmptiesTheClipboardOnlyIfItIsOurs) {
    capture([&] { desktop.copy("another program's"); });
    askToDeleteAllHistory();
    awaitLog(leftAlone, [&] { desktop.press("Tab space"); });
    EXPECT_TRUE(waitUntil([] { return storedTexts().empty(); }));
    EXPECT_EQ(desktop.paste(), "another program's");
    desktop.press("alt+F4");

    capture([&] { desktop.copy("ours"); });
    openLauncher();
    awaitLog("Copied selected clip", [&] { desktop.press("ctrl+Return"); });
    desktop.press("Escape");
    askToDeleteAllHistory();
    desktop.press("Tab space");
    EXPECT_TRUE(isClipboardEmpty());
    EXPECT_TRUE(waitUntil([] { return storedTexts().empty(); }));
}

}  // namespace
}  // namespace vorrel
