#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

struct xcb_connection_t;

namespace vorrel::x11 {

/// A key going down or up: its key code and the X server's time of it, in milliseconds; 0 if the time is not known.
struct KeyStroke {
    std::uint32_t code = 0;
    std::uint64_t time = 0;

    bool operator==(const KeyStroke&) const = default;
};

/// Tells the X server's repeats of a held key from fresh presses. The server repeats the key that went down last, once
/// it has been held for the keyboard's repeat delay, with a release and a press at one time. A program that types fast
/// sends a release and a press at one time too, but sooner: so only a key held that long since its real press repeats.
/// Give it every release and press of one source of keys, in order.
class KeyRepeatDetector {
public:
    /// `repeatDelay` answers the keyboard's delay in milliseconds. It is asked only about a release and a press at one
    /// time, so that it may ask the server, and once a held key repeats, not again until another key goes down.
    explicit KeyRepeatDetector(std::function<std::uint32_t()> repeatDelay) : repeatDelay_(std::move(repeatDelay)) {}

    void released(const KeyStroke& release) { lastRelease_ = release; }
    /// Whether `press` repeats a held key. A press without a time never does: an assistive technology's bridge, for
    /// one, passes key events on without their times, but keeps whether Qt found them to repeat.
    bool pressed(const KeyStroke& press);

    /// The last release that no press has followed yet.
    const KeyStroke& lastRelease() const { return lastRelease_; }

private:
    std::function<std::uint32_t()> repeatDelay_;
    KeyStroke lastRelease_;
    /// The last press that was not a repeat.
    KeyStroke realPress_;
    /// Whether the key of `realPress_` is known to be held past the delay.
    bool isHeld_ = false;
};

/// The keyboard's repeat delay in milliseconds, as its XKB controls give it; 0 if the server won't say.
std::uint32_t repeatDelayOf(xcb_connection_t* connection);

/// A key press or release, as the X server sends it.
struct KeyEvent {
    KeyStroke stroke;
    bool isPress = false;
};

/// The key event that an `xcb_generic_event_t` is; nothing for any other event.
std::optional<KeyEvent> keyEventOf(const void* event);

}  // namespace vorrel::x11
