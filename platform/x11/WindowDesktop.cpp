#include "platform/x11/WindowDesktop.h"

#include "platform/x11/Connection.h"
#include "platform/x11/WindowManagerRequests.h"

namespace vorrel {

void moveToCurrentDesktop(xcb_connection_t* connection, WindowHandle handle) {
    const auto window = static_cast<xcb_window_t>(handle);
    // The window manager writes the desktop of each window it manages, even of one that it has unmapped because it is
    // on another desktop; it drops a request about any other window.
    const xcb_atom_t desktopProperty = x11::atomNamed(connection, "_NET_WM_DESKTOP");
    const auto desktop = x11::cardinalOf(connection, window, desktopProperty);
    const x11::Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!desktop || !geometry) return;
    const auto current =
        x11::cardinalOf(connection, geometry->root, x11::atomNamed(connection, "_NET_CURRENT_DESKTOP"));
    constexpr std::uint32_t everyDesktop = 0xFFFFFFFF;
    if (!current || *desktop == *current || *desktop == everyDesktop) return;

    constexpr std::uint32_t fromApplication = 1;
    x11::askWindowManager(connection, window, desktopProperty, {*current, fromApplication});
    xcb_flush(connection);
}

}  // namespace vorrel
