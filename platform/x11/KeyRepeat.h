#pragma once

#include <cstdint>
#include <optional>

namespace vorrel::x11 {

/// A key going down or up: its key code and the X server's time of it, in milliseconds; 0 if the time is not known.
struct KeyStroke {
    std::uint32_t code = 0;
    std::uint64_t time = 0;

    bool operator==(const KeyStroke&) const = default;
};

/// Whether a press repeats a key that is held, as the X server tells it: each repeat is a release and a press of the
/// key at one time. A press without a time is never taken for one; an assistive technology's bridge, for one, passes
/// key events on without their times, but keeps whether Qt found them to repeat.
constexpr bool repeatsHeldKey(const KeyStroke& lastRelease, const KeyStroke& press) {
    return press.time != 0 && lastRelease == press;
}

/// A key press or release, as the X server sends it.
struct KeyEvent {
    KeyStroke stroke;
    bool isPress = false;
};

/// The key event that an `xcb_generic_event_t` is; nothing for any other event.
std::optional<KeyEvent> keyEventOf(const void* event);

}  // namespace vorrel::x11
