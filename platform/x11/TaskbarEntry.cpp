#include "platform/x11/TaskbarEntry.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/x11/Connection.h"
#include "platform/x11/WindowManagerRequests.h"

namespace vorrel {
namespace {

using x11::atomNamed;

std::vector<xcb_atom_t> statesOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const x11::Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32) return {};
    const std::span states(static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t));
    return {states.begin(), states.end()};
}

}  // namespace

void keepOutOfTaskbar(xcb_connection_t* connection, WindowHandle handle) {
    const auto window = static_cast<xcb_window_t>(handle);
    const xcb_atom_t property = atomNamed(connection, "_NET_WM_STATE");
    const std::array skipped{atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                             atomNamed(connection, "_NET_WM_STATE_SKIP_PAGER")};
    std::vector<xcb_atom_t> states = statesOf(connection, window, property);
    if (std::ranges::all_of(skipped, [&](xcb_atom_t state) { return std::ranges::count(states, state) > 0; })) return;

    if (x11::isManaged(connection, window)) {
        constexpr std::uint32_t add = 1;
        constexpr std::uint32_t fromApplication = 1;
        x11::askWindowManager(connection, window, property, {add, skipped[0], skipped[1], fromApplication});
    } else {
        for (const xcb_atom_t state : skipped) {
            if (std::ranges::count(states, state) == 0) states.push_back(state);
        }
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, states.size(),
                            states.data());
    }
    xcb_flush(connection);
}

}  // namespace vorrel
