// How our windows appear to the desktop around them: its taskbar and pager, and its panels.

#include "platform/x11/Connection.h"
#include "tests/desktop/ApplicationTest.h"

namespace vorrel {
namespace {

using testing::IsSupersetOf;

/// Vorrel with its icon in tint2, whose taskbar lists every window that doesn't ask to be left out.
struct OurWindows : ApplicationTest {
    OurWindows() : ApplicationTest({.tray = true}) {
        start();
        waitOrThrow("the icon", [&] { return desktop.windowsOfClass("Vorrel").size() == 1; });
        icon = desktop.windowsOfClass("Vorrel").front();
    }

    /// Our windows on screen, but for the icon.
    std::vector<WindowHandle> shown() const {
        auto windows = desktop.windowsOfClass("Vorrel");
        std::erase(windows, icon);
        return windows;
    }

    /// What tint2's taskbar and a pager read to leave a window out.
    std::vector<xcb_atom_t> statesOf(WindowHandle window) const {
        const auto words = x.words(static_cast<xcb_window_t>(window), "_NET_WM_STATE");
        return {words.begin(), words.end()};
    }

    const x11::Connection x;
    WindowHandle icon{};
};

TEST_F(OurWindows, ThoseSummonedAndDismissedStayOutOfTheTaskbarAtEveryOpening) {
    // A copy is kept only while some program's window is in front.
    const WindowHandle terminal = desktop.openTerminal("cat");
    capture([&] { desktop.copy("see /home/alice/notes.txt"); });
    struct Surface {
        const char* name;
        std::function<void()> open;
        /// With those it opens over.
        std::size_t windows;
    };
    const auto inLauncher = [&](const char* keys) {
        return [this, keys] {
            openLauncher();
            desktop.press(keys);
        };
    };
    const Surface surfaces[] = {
        {"launcher", [&] { openLauncher(); }, 1},
        {"command center", [&] { clickTrayIcon("1"); }, 1},
        {"preview", inLauncher("space"), 2},
        {"action menu", inLauncher("ctrl+k"), 2},
        {"Safe Paste review", inLauncher("ctrl+k Down Return"), 2},
        {"tray menu", [&] { clickTrayIcon("3"); }, 1},
        {"selection overlay",
         [&] {
             // Until it has the keyboard, Escape would go to the terminal.
             awaitLog("The selection overlay has the keyboard.", [&] { keyboard.tap({"Ctrl", "Alt", "A"}); });
         },
         1},
    };
    const std::vector skipped{x.atom("_NET_WM_STATE_SKIP_TASKBAR"), x.atom("_NET_WM_STATE_SKIP_PAGER")};
    for (const Surface& surface : surfaces) {
        SCOPED_TRACE(surface.name);
        for (int opening = 1; opening <= 3; ++opening) {
            const auto isOpen = [&] { return shown().size() == surface.windows; };
            surface.open();
            // Qt closes a menu that opens just after one of our windows lost the focus; a user would ask again.
            for (int attempt = 1; attempt < 3 && !waitUntil(isOpen, std::chrono::seconds(5)) && shown().empty();
                 ++attempt) {
                surface.open();
            }
            ASSERT_TRUE(waitUntil(isOpen)) << "opening " << opening;
            // The window manager forgets what a window asked for each time it is hidden, and writes down what it
            // is asked in its own time.
            if (opening == 3) {
                for (const WindowHandle window : shown()) {
                    EXPECT_TRUE(waitUntil([&] { return testing::Value(statesOf(window), IsSupersetOf(skipped)); }))
                        << testing::PrintToString(statesOf(window));
                }
            }
            // Each Escape closes one of our windows, and the next goes once that has gone: one sent earlier would reach
            // what comes in its place.
            while (!shown().empty()) {
                const std::size_t open = shown().size();
                desktop.press("Escape");
                ASSERT_TRUE(waitUntil([&] { return shown().size() < open; })) << "opening " << opening;
            }
            // Until the terminal has the focus back, Qt may yet close the next menu for the focus that we lost.
            ASSERT_TRUE(waitUntil([&] { return desktop.activeWindow() == terminal; }));
        }
    }
}

}  // namespace
}  // namespace vorrel
