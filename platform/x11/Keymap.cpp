#include "platform/x11/Keymap.h"

#include <xkbcommon/xkbcommon-x11.h>

#include <limits>

namespace vorrel::x11 {

std::uint8_t Keymap::enable(const Connection& connection) {
    std::uint8_t eventCode = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &eventCode, nullptr)) {
        throw Error(DisplayError::missingExtension, "XKEYBOARD");
    }
    return eventCode;
}

Keymap::Keymap(const Connection& connection) {
    const Handle<xkb_context, xkb_context_unref> context(xkb_context_new(XKB_CONTEXT_NO_DEFAULT_INCLUDES));
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (!context || device < 0) return;
    keymap_.reset(xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap_) return;

    const Handle<xkb_state, xkb_state_unref> state(xkb_x11_state_new_from_device(keymap_.get(), connection, device));
    if (state) activeLayout_ = xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);

    const auto mapping = connection.reply(xcb_get_modifier_mapping_reply, xcb_get_modifier_mapping(connection));
    if (!mapping) return;
    const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(mapping.get());
    for (int index = 0; index < xcb_get_modifier_mapping_keycodes_length(mapping.get()); ++index) {
        if (keys[index] != 0) modifierKeys_[keys[index]] |= 1U << (index / mapping->keycodes_per_modifier);
    }
}

std::optional<xcb_keycode_t> Keymap::keyFor(xkb_keysym_t symbol, xkb_layout_index_t preferredLayout) const {
    const xkb_layout_index_t layouts = keymap_ ? xkb_keymap_num_layouts(keymap_.get()) : 0;
    for (xkb_layout_index_t step = 0; step < layouts; ++step) {
        for (int key = 0; key <= std::numeric_limits<xcb_keycode_t>::max(); ++key) {
            if (gives(key, (preferredLayout + step) % layouts, symbol)) return key;
        }
    }
    return std::nullopt;
}

std::uint16_t Keymap::modifiersOfKey(xcb_keycode_t key) const {
    const auto found = modifierKeys_.find(key);
    return found == modifierKeys_.end() ? 0 : found->second;
}

std::uint16_t Keymap::modifiersOfSymbol(xkb_keysym_t symbol) const {
    for (const auto& [key, modifiers] : modifierKeys_) {
        if (gives(key, 0, symbol)) return modifiers;
    }
    return 0;
}

bool Keymap::gives(xcb_keycode_t key, xkb_layout_index_t layout, xkb_keysym_t symbol) const {
    const xkb_keysym_t* symbols = nullptr;
    return xkb_keymap_key_get_syms_by_level(keymap_.get(), key, layout, 0, &symbols) == 1 && *symbols == symbol;
}

}  // namespace vorrel::x11
