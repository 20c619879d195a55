#pragma once

#include <xkbcommon/xkbcommon.h>

#include "platform/x11/Connection.h"

namespace vorrel::x11 {

/// The keyboard's layouts and modifier keys at one moment.
class Keymap {
public:
    /// Once for each connection that reads keymaps; answers the code of XKB's events. Throws Error<DisplayError>.
    static std::uint8_t enable(const Connection& connection);

    explicit Keymap(const Connection& connection);

    /// The key that gives `symbol` unshifted: in that layout if possible, else in any.
    std::optional<xcb_keycode_t> keyFor(xkb_keysym_t symbol, xkb_layout_index_t preferredLayout = 0) const;
    xkb_layout_index_t activeLayout() const { return activeLayout_; }

    /// The modifier bits that a key sets, and those that the keys with `symbol` set. 0 for none.
    std::uint16_t modifiersOfKey(xcb_keycode_t key) const;
    std::uint16_t modifiersOfSymbol(xkb_keysym_t symbol) const;

private:
    bool gives(xcb_keycode_t key, xkb_layout_index_t layout, xkb_keysym_t symbol) const;

    Handle<xkb_keymap, xkb_keymap_unref> keymap_;
    xkb_layout_index_t activeLayout_ = 0;
    std::map<xcb_keycode_t, std::uint16_t> modifierKeys_;
};

}  // namespace vorrel::x11
