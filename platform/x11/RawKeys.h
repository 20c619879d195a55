#pragma once

#include <xcb/xinput.h>

#include "platform/x11/Connection.h"

// Key events of the whole desktop, whichever window has the focus, without a grab.

namespace vorrel::x11 {

/// Once for each connection that wants them. False on a server without XInput2.
inline bool enableRawKeys(const Connection& x) {
    // From version 2.1 on they are delivered even while a menu or another program holds the keyboard.
    return x.extension(xcb_input_id) && x.reply(xcb_input_xi_query_version_reply, xcb_input_xi_query_version(x, 2, 1));
}

/// Replaces the XInput events that the connection gets; 0 ends them.
inline void selectRawKeys(const Connection& x, std::uint32_t eventMask) {
    const struct {
        xcb_input_event_mask_t header;
        std::uint32_t events;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, eventMask};
    xcb_input_xi_select_events(x, x.root(), 1, &selection.header);
}

/// The key of a raw event of this type; nothing for any other event.
inline std::optional<xcb_keycode_t> rawKeyOf(const xcb_generic_event_t& event, std::uint16_t type) {
    const auto* raw = eventAs<xcb_input_raw_key_press_event_t>(event, XCB_GE_GENERIC);
    return raw && raw->event_type == type ? std::optional<xcb_keycode_t>(raw->detail) : std::nullopt;
}

}  // namespace vorrel::x11
