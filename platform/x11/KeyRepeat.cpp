#include "platform/x11/KeyRepeat.h"

#include "platform/x11/Connection.h"
#include "platform/x11/Xkb.h"

namespace vorrel::x11 {

bool KeyRepeatDetector::pressed(const KeyStroke& press) {
    const KeyStroke release = std::exchange(lastRelease_, {});
    // The server's times are 32-bit and wrap around.
    const auto heldFor = static_cast<std::uint32_t>(press.time - realPress_.time);
    const bool isRepeat =
        press.time != 0 && release == press && realPress_.code == press.code && (isHeld_ || heldFor >= repeatDelay_());
    if (!isRepeat) realPress_ = press;
    isHeld_ = isRepeat;
    return isRepeat;
}

std::uint32_t repeatDelayOf(xcb_connection_t* connection) {
    const Owned<xcb_xkb_get_controls_reply_t> controls(
        xcb_xkb_get_controls_reply(connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    return controls ? controls->repeatDelay : 0;
}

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
