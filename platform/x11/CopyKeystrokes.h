#pragma once

#include "platform/x11/Keymap.h"

namespace vorrel::x11 {

/// Subscribes a connection to the key presses of the whole desktop for as long as it lives, without grabbing anything,
/// and picks out Ctrl+C and Ctrl+X. Nothing is kept of any key.
class CopyKeystrokes {
public:
    /// On a server without XInput2 or XKB it sees none.
    explicit CopyKeystrokes(const Connection& connection);
    CopyKeystrokes(const CopyKeystrokes&) = delete;
    CopyKeystrokes& operator=(const CopyKeystrokes&) = delete;
    ~CopyKeystrokes();

    /// Give it every event: raw key events don't say which modifiers are held, so it follows them itself.
    bool isCopyKeystroke(const xcb_generic_event_t& event);

private:
    void subscribe(bool wanted) const;

    const Connection& x_;
    const bool isWatching_;
    std::uint8_t keyboardEventCode_ = 0;
    std::uint8_t modifiers_ = 0;
    xkb_layout_index_t layout_ = 0;
    /// Loaded when it is needed, and dropped when it changes.
    std::optional<Keymap> keymap_;
};

}  // namespace vorrel::x11
