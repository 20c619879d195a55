#include "platform/x11/Compositor.h"

#include <string>

#include "platform/x11/Connection.h"

namespace vorrel {

bool isCompositorRunning(xcb_connection_t* connection) {
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);

    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    const x11::Owned<xcb_intern_atom_reply_t> selection(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, false, name.size(), name.data()), nullptr));
    if (!selection) return false;
    const x11::Owned<xcb_get_selection_owner_reply_t> manager(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection->atom), nullptr));
    return manager && manager->owner != XCB_NONE;
}

}  // namespace vorrel
