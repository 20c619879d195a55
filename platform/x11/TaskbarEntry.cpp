#include "platform/x11/TaskbarEntry.h"

#include <array>
#include <string_view>

#include "platform/x11/Connection.h"

namespace vorrel {
namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const x11::Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.data()), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

}  // namespace

void keepOutOfTaskbar(xcb_connection_t* connection, WindowHandle window) {
    const std::array states{atomNamed(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                            atomNamed(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window),
                        atomNamed(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, states.size(), states.data());
    xcb_flush(connection);
}

}  // namespace vorrel
