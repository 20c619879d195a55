#include "platform/x11/TaskbarEntry.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/x11/Connection.h"

namespace vorrel {
namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const x11::Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.data()), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

std::vector<xcb_atom_t> statesOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const x11::Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32) return {};
    const std::span states(static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(xcb_atom_t));
    return {states.begin(), states.end()};
}

/// Whether the window manager has taken charge of the window's state: then only a request to it changes the state.
bool isManaged(xcb_connection_t* connection, xcb_window_t window) {
    const x11::Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED && !attributes->override_redirect;
}

}  // namespace

void keepOutOfTaskbar(xcb_connection_t* connection, WindowHandle handle) {
    const auto window = static_cast<xcb_window_t>(handle);
    const xcb_atom_t property = atomNamed(connection, "_NET_WM_STATE");
    const std::array skipped{atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                             atomNamed(connection, "_NET_WM_STATE_SKIP_PAGER")};
    std::vector<xcb_atom_t> states = statesOf(connection, window, property);
    if (std::ranges::all_of(skipped, [&](xcb_atom_t state) { return std::ranges::count(states, state) > 0; })) return;

    if (isManaged(connection, window)) {
        constexpr std::uint32_t add = 1;
        constexpr std::uint32_t fromApplication = 1;
        xcb_client_message_event_t request{
            .response_type = XCB_CLIENT_MESSAGE, .format = 32, .window = window, .type = property};
        request.data.data32[0] = add;
        request.data.data32[1] = skipped[0];
        request.data.data32[2] = skipped[1];
        request.data.data32[3] = fromApplication;
        const x11::Owned<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
        if (!geometry) return;
        xcb_send_event(connection, false, geometry->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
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
