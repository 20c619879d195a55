#include "platform/x11/KeyRepeat.h"

#include "platform/x11/Connection.h"

namespace vorrel::x11 {

std::optional<KeyEvent> keyEventOf(const void* event) {
    const auto& generic = *static_cast<const xcb_generic_event_t*>(event);
    // A release has the layout of a press.
    for (const auto type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        if (const auto* key = eventAs<xcb_key_press_event_t>(generic, type))
            return KeyEvent{{key->detail, key->time}, type == XCB_KEY_PRESS};
    }
    return std::nullopt;
}

}  // namespace vorrel::x11
