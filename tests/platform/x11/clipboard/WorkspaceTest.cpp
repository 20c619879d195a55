#include "platform/x11/Workspace.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>

#include "platform/x11/Connection.h"
#include "tests/support/desktop/ClipboardOwner.h"

namespace vorrel {
namespace {

using testing::ElementsAre;

TEST(WorkspaceTest, NamesRealProgramsAfterTheirDesktopEntries) {
    Desktop desktop;
    Workspace workspace;
    EXPECT_FALSE(workspace.frontmostApplication());

    const WindowHandle editor = desktop.openEditor(desktop.home() / "note.txt");
    auto front = workspace.frontmostApplication().value();
    EXPECT_EQ(front.window, editor);
    EXPECT_EQ(front.identity, (ApplicationIdentity{"org.xfce.mousepad", "Mousepad", "org.xfce.mousepad", false}));
    EXPECT_FALSE(front.isOurs);

    desktop.openTerminal("cat");
    front = workspace.frontmostApplication().value();
    EXPECT_EQ(front.identity.value().name, "XTerm");
    EXPECT_TRUE(front.identity->isTerminalEmulator);
}

TEST(WorkspaceTest, FollowsTheFocusWithoutAWindowManager) {
    Desktop desktop({.windowManager = false});
    Workspace workspace;
    const ClipboardOwner owner(desktop, "Caf\xE9\n");
    EXPECT_EQ(workspace.frontmostApplication().value().identity.value().bundleIdentifier, "Café");

    const x11::Connection x;
    const xcb_window_t ours = x.createWindow();
    x.setProperty(ours, x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, std::vector{static_cast<std::uint32_t>(getpid())});
    x.sync();
    EXPECT_TRUE(workspace.applicationOf(WindowHandle(ours)).value().isOurs);
    xcb_destroy_window(x, ours);
    x.sync();
    EXPECT_FALSE(workspace.applicationOf(WindowHandle(ours)));
}

TEST(WorkspaceTest, SeesTheCopyKeystrokesOfEveryLayout) {
    Desktop desktop({.tray = false});
    const ClipboardOwner owner(desktop);
    Workspace workspace;
    std::atomic<int> seen = 0;
    workspace.setCopyKeystrokeHandler([&](const RunningApplication& front) { seen += front.window == owner.window(); });
    const auto countIn = [&](std::string_view keys) {
        desktop.press(keys);
        workspace.catchUp();
        return seen.exchange(0);
    };

    EXPECT_EQ(countIn("ctrl+c ctrl+shift+x Caps_Lock ctrl+c Caps_Lock"), 3);
    EXPECT_EQ(countIn("c super+c ctrl+v ctrl x"), 0);

    // By key code: 37 is Ctrl, 54 the C of the US layout, 31 the C of Dvorak.
    ASSERT_TRUE(outputOf({"setxkbmap", "-layout", "us", "-variant", "dvorak"}));
    EXPECT_THAT((std::array{countIn("37+31"), countIn("37+54")}), ElementsAre(1, 0));
    ASSERT_TRUE(outputOf({"setxkbmap", "-layout", "ru,us", "-variant", ","}));
    EXPECT_THAT((std::array{countIn("37+31"), countIn("37+54")}), ElementsAre(0, 1));

    workspace.setCopyKeystrokeHandler({});
    EXPECT_EQ(countIn("37+54"), 0);
}

}  // namespace
}  // namespace vorrel
