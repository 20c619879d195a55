#include "platform/x11/CopyKeystrokes.h"

#include <xcb/xinput.h>

#include "platform/x11/Xkb.h"

namespace vorrel::x11 {

CopyKeystrokes::CopyKeystrokes(const Connection& connection) : x_(connection) {
    const auto* input = x_.extension(xcb_input_id);
    // Version 2.1 and later deliver raw events even while a menu or another program holds the keyboard.
    if (!input || !x_.reply(xcb_input_xi_query_version_reply, xcb_input_xi_query_version(x_, 2, 2))) return;
    if (!x_.extension(xcb_xkb_id)) return;
    keyboardEventCode_ = Keymap::enable(x_);
    input_ = input;
    subscribe(true);
    if (const auto state = x_.reply(xcb_xkb_get_state_reply, xcb_xkb_get_state(x_, XCB_XKB_ID_USE_CORE_KBD))) {
        modifiers_ = state->mods;
        layout_ = state->group;
    }
}

CopyKeystrokes::~CopyKeystrokes() {
    if (input_) subscribe(false);
}

void CopyKeystrokes::subscribe(bool wanted) const {
    const struct {
        xcb_input_event_mask_t header;
        std::uint32_t events;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, wanted ? std::uint32_t{XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS} : 0};
    xcb_input_xi_select_events(x_, x_.root(), 1, &mask.header);

    constexpr std::uint16_t events =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    constexpr std::uint16_t parts = XCB_XKB_MAP_PART_KEY_SYMS;
    xcb_xkb_select_events(x_, XCB_XKB_ID_USE_CORE_KBD, events, wanted ? 0 : events, wanted ? events : 0, parts,
                          wanted ? parts : 0, nullptr);
}

bool CopyKeystrokes::isCopyKeystroke(const xcb_generic_event_t& event) {
    if (!input_) return false;
    if (const auto* state = eventAs<xcb_xkb_state_notify_event_t>(event, keyboardEventCode_)) {
        if (state->xkbType == XCB_XKB_STATE_NOTIFY) {
            modifiers_ = state->mods;
            layout_ = state->group;
        } else {
            keymap_.reset();
        }
    }
    const auto* press = eventAs<xcb_input_raw_key_press_event_t>(event, XCB_GE_GENERIC);
    if (!press || press->extension != input_->major_opcode || !(modifiers_ & XCB_MOD_MASK_CONTROL)) return false;
    if (!keymap_) keymap_.emplace(x_);
    // In a layout without Latin letters, programs take their shortcuts from another one; so does `keyFor`.
    return keymap_->keyFor(XKB_KEY_c, layout_) == press->detail || keymap_->keyFor(XKB_KEY_x, layout_) == press->detail;
}

}  // namespace vorrel::x11
