#include "platform/x11/TaskbarEntry.h"

#include <gmock/gmock.h>

#include "platform/x11/Connection.h"
#include "tests/support/Waiting.h"
#include "tests/support/desktop/Desktop.h"

namespace vorrel {
namespace {

using testing::IsSupersetOf;

/// An ordinary window of ours under openbox, which keeps the states of the windows it manages and writes them anew
/// at every change.
struct TaskbarEntry : testing::Test {
    void map() const {
        xcb_map_window(x, window);
        x.sync();
        ASSERT_TRUE(waitUntil([&] { return x.property(window, "WM_STATE").has_value(); }));
    }

    /// As a user's choice or a program's request would: the window manager then writes the window's state from its
    /// own record.
    void setAbove(bool isAbove) const {
        const xcb_atom_t above = x.atom("_NET_WM_STATE_ABOVE");
        xcb_client_message_event_t request{
            .response_type = XCB_CLIENT_MESSAGE, .format = 32, .window = window, .type = x.atom("_NET_WM_STATE")};
        request.data.data32[0] = isAbove ? 1 : 0;
        request.data.data32[1] = above;
        x.send(x.root(), request, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        ASSERT_TRUE(waitUntil([&] { return std::ranges::count(states(), above) == (isAbove ? 1 : 0); }));
    }

    std::vector<std::uint32_t> states() const { return x.words(window, "_NET_WM_STATE"); }

    Desktop desktop{{.tray = false}};
    const x11::Connection x;
    const xcb_window_t window = [this] {
        const xcb_window_t made = xcb_generate_id(x);
        xcb_create_window(x, XCB_COPY_FROM_PARENT, made, x.root(), 0, 0, 200, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        return made;
    }();
    const std::vector<std::uint32_t> skipped{x.atom("_NET_WM_STATE_SKIP_TASKBAR"), x.atom("_NET_WM_STATE_SKIP_PAGER")};
};

TEST_F(TaskbarEntry, IsKeptBeforeAndAfterMappingAndMustBeAskedForAtEachShowing) {
    keepOutOfTaskbar(x, WindowHandle(window));
    map();
    setAbove(true);
    EXPECT_THAT(states(), IsSupersetOf(skipped));

    // Withdrawn, the window loses its states.
    xcb_unmap_window(x, window);
    x.sync();
    ASSERT_TRUE(waitUntil([&] { return states().empty(); }));
    map();
    setAbove(true);
    EXPECT_THAT(states(), testing::Not(testing::Contains(skipped[0])));

    // Once mapped, the window manager has to be asked, or it forgets at its next change.
    keepOutOfTaskbar(x, WindowHandle(window));
    ASSERT_TRUE(waitUntil([&] { return std::ranges::count(states(), skipped[0]) == 1; }));
    setAbove(false);
    EXPECT_THAT(states(), IsSupersetOf(skipped));
}

}  // namespace
}  // namespace vorrel
