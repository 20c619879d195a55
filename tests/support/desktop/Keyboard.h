#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/x11/Connection.h"
#include "platform/x11/WindowHandle.h"

namespace vorrel {

/// The desktop's own keyboard device, as a user's fingers work it. Xdotool won't do for that: it presses the keys of
/// the XTest device, which is the one Vorrel pastes with.
///
/// Keys go by their label on a US keyboard ("V", "F5"), or are "Ctrl", "Alt", "Shift", "Super", "Caps" or "Num". Every
/// operation returns when the server has carried it out.
class Keyboard {
public:
    using Keys = std::vector<std::string_view>;

    Keyboard();

    void hold(const Keys& keys) const;
    void release(const Keys& keys) const;
    void tap(const Keys& keys) const;

    /// The modifiers in force, as in "Ctrl+Alt+"; empty if none.
    std::string modifiers() const;

    /// Takes the whole keyboard, as a password prompt does, until `giveBack`.
    void seize() const;
    void giveBack() const;

    /// From now on, notes the presses that reach `window`.
    void watch(WindowHandle window) const;
    /// Those since the last call, without the modifier keys themselves: "Ctrl+V".
    std::vector<std::string> takePresses() const;

private:
    void send(int deviceEvent, std::string_view key) const;

    x11::Connection x_;
    std::uint8_t device_ = 0;
};

}  // namespace vorrel
