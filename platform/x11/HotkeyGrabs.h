#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/x11/DisplayError.h"

namespace vorrel {

struct Hotkey {
    /// A stored key code (KeyCodes.h).
    std::uint16_t keyCode = 0;
    /// 'a' to 'z' if the key is known by a letter. It is then found wherever the layout puts that letter.
    std::optional<char> letter;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool super = false;
};

/// A hotkey that could not be taken.
struct HotkeyRefusal {
    std::size_t index;
    /// The earlier hotkey of the same list that is the same key combination under the keymap, if that is why. Else
    /// another program has it, or the keyboard has no such key.
    std::optional<std::size_t> repeats;

    bool operator==(const HotkeyRefusal&) const = default;
};

/// Key combinations that come to us whichever window has the focus, and whatever the state of Caps Lock and Num Lock.
/// All of it may be called from any thread, and waits for the X server only.
class HotkeyGrabs {
public:
    /// They run on the object's own thread and must not call back. An index is one into the list given to `replace`.
    struct Handlers {
        /// Once for each press, however long it is held.
        std::function<void(std::size_t index)> pressed;
        /// The keymap changed, and so did the outcome of grabbing the list.
        std::function<void(std::optional<HotkeyRefusal> refused)> renewed;
    };

    /// Throws Error<DisplayError>.
    HotkeyGrabs();
    ~HotkeyGrabs();

    /// Gives up the earlier hotkeys, and takes all of these or none. Answers the first that is refused. Either handler
    /// may be empty.
    std::optional<HotkeyRefusal> replace(std::vector<Hotkey> hotkeys, Handlers handlers = {});

    /// Runs `action` without the grabs of Ctrl and Ctrl+Shift with a key, so that a paste keystroke that it sends
    /// reaches the focused window even if it is a hotkey.
    bool whileLifted(const std::function<bool()>& action);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorrel
