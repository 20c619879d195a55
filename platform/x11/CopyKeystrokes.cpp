#include "platform/x11/CopyKeystrokes.h"

#include "platform/x11/RawKeys.h"
#include "platform/x11/Xkb.h"

namespace vorrel::x11 {

CopyKeystrokes::CopyKeystrokes(const Connection& connection)
    : x_(connection), isWatching_(enableRawKeys(x_) && x_.extension(xcb_xkb_id)) {
    if (!isWatching_) return;
    keyboardEventCode_ = Keymap::enable(x_);
    subscribe(true);
    if (const auto state = x_.reply(xcb_xkb_get_state_reply, xcb_xkb_get_state(x_, XCB_XKB_ID_USE_CORE_KBD))) {
        modifiers_ = state->mods;
        layout_ = state->group;
    }
}

CopyKeystrokes::~CopyKeystrokes() {
    if (isWatching_) subscribe(false);
}

void CopyKeystrokes::subscribe(bool wanted) const {
    selectRawKeys(x_, wanted ? XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS : 0);

    constexpr std::uint16_t events =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    constexpr std::uint16_t parts = XCB_XKB_MAP_PART_KEY_SYMS;
    xcb_xkb_select_events(x_, XCB_XKB_ID_USE_CORE_KBD, events, wanted ? 0 : events, wanted ? events : 0, parts,
                          wanted ? parts : 0, nullptr);
}

bool CopyKeystrokes::isCopyKeystroke(const xcb_generic_event_t& event) {
    if (!isWatching_) return false;
    if (const auto* state = eventAs<xcb_xkb_state_notify_event_t>(event, keyboardEventCode_)) {
        if (state->xkbType == XCB_XKB_STATE_NOTIFY) {
            modifiers_ = state->mods;
            layout_ = state->group;
        } else {
            keymap_.reset();
        }
    }
    const auto key = rawKeyOf(event, XCB_INPUT_RAW_KEY_PRESS);
    if (!key || !(modifiers_ & XCB_MOD_MASK_CONTROL)) return false;
    if (!keymap_) keymap_.emplace(x_);
    // In a layout without Latin letters, programs take their shortcuts from another one; so does `keyFor`.
    return keymap_->keyFor(XKB_KEY_c, layout_) == key || keymap_->keyFor(XKB_KEY_x, layout_) == key;
}

}  // namespace vorrel::x11
