#include "platform/x11/SyntheticKeyboard.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <set>

#include "platform/x11/EventThread.h"
#include "platform/x11/KeyCodes.h"
#include "platform/x11/Keymap.h"
#include "platform/x11/RawKeys.h"

namespace vorrel {

struct SyntheticKeyboard::State {
    x11::Connection x;
    const bool isAvailable = x11::enableRawKeys(x) && x.extension(xcb_test_id);
    const xcb_window_t unmappedWindow = x.createWindow();

    /// Modifiers that we pressed again for the user. Ours is a keyboard of its own, so when the user lets go of one we
    /// must too; were that just before our press, it would otherwise stay down for good.
    std::set<xcb_keycode_t> restored;
    /// Releases of ours that have not been reported back yet. Any other is the user's.
    std::multiset<xcb_keycode_t> ownReleases;
    x11::EventThread thread{x, "paste-keys", [this](const xcb_generic_event_t& event) { handle(event); }};

    void press(xcb_keycode_t key) const { xcb_test_fake_input(x, XCB_KEY_PRESS, key, 0, XCB_NONE, 0, 0, 0); }

    void release(xcb_keycode_t key) {
        ownReleases.insert(key);
        xcb_test_fake_input(x, XCB_KEY_RELEASE, key, 0, XCB_NONE, 0, 0, 0);
    }

    void handle(const xcb_generic_event_t& event) {
        const auto key = x11::rawKeyOf(event, XCB_INPUT_RAW_KEY_RELEASE);
        if (!key) return;
        if (const auto own = ownReleases.find(*key); own != ownReleases.end()) {
            ownReleases.erase(own);
        } else if (restored.erase(*key) != 0) {
            release(*key);
        }
        if (restored.empty() && ownReleases.empty()) x11::selectRawKeys(x, 0);
    }

    std::vector<xcb_keycode_t> heldKeys() const {
        std::vector<xcb_keycode_t> keys;
        const auto held = x.reply(xcb_query_keymap_reply, xcb_query_keymap(x));
        for (int key = 0; held && key < 256; ++key) {
            if (held->keys[key / 8] & (1 << key % 8)) keys.push_back(key);
        }
        return keys;
    }

    PasteSending sendPaste(PasteChord chord) {
        // Without a server every keymap is empty.
        if (xcb_connection_has_error(x)) return PasteSending::failed;
        const xcb_keycode_t usualV = *KeyCodes::scanCode(*KeyCodes::storedCodeLabelled("V"));
        x11::selectRawKeys(x, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE);
        // Our keyboard has its own keymap, which comes into force with its first event. This one types nothing.
        release(usualV);
        const x11::Keymap keymap(x);

        std::vector<std::optional<xcb_keycode_t>> keys{keymap.keyFor(XKB_KEY_Control_L)};
        if (chord == PasteChord::controlShiftV) keys.push_back(keymap.keyFor(XKB_KEY_Shift_L));
        keys.emplace_back(keymap.keyFor(XKB_KEY_v, keymap.activeLayout()).value_or(usualV));
        if (std::count(keys.begin(), keys.end(), std::nullopt) != 0) return PasteSending::unspellable;

        const std::vector<xcb_keycode_t> held = heldKeys();
        for (const xcb_keycode_t key : held) release(key);
        for (const auto& key : keys) press(*key);
        for (; !keys.empty(); keys.pop_back()) release(*keys.back());

        // To press a lock key again would toggle it.
        const unsigned locks = XCB_MOD_MASK_LOCK | keymap.modifiersOfSymbol(XKB_KEY_Num_Lock);
        restored.clear();
        for (const xcb_keycode_t key : held) {
            if ((keymap.modifiersOfKey(key) & ~locks) == 0) continue;
            press(key);
            restored.insert(key);
        }
        x.sync();
        return xcb_connection_has_error(x) ? PasteSending::failed : PasteSending::sent;
    }
};

SyntheticKeyboard::SyntheticKeyboard() : state_(std::make_unique<State>()) {
    x11::Keymap::enable(state_->x);
}

SyntheticKeyboard::~SyntheticKeyboard() {
    state_->thread.await([&state = *state_] {
        for (const xcb_keycode_t key : state.restored) state.release(key);
        state.x.sync();
    });
}

bool SyntheticKeyboard::isAvailable() const {
    return state_->isAvailable;
}

bool SyntheticKeyboard::isHeldByAnotherClient() const {
    // A grab on an unmapped window never succeeds, but the server looks for another holder first.
    const x11::Connection& x = state_->x;
    const auto attempt =
        x.reply(xcb_grab_keyboard_reply, xcb_grab_keyboard(x, false, state_->unmappedWindow, XCB_CURRENT_TIME,
                                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    return attempt && attempt->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
}

PasteSending SyntheticKeyboard::sendPaste(PasteChord chord) {
    if (!isAvailable()) return PasteSending::failed;
    return state_->thread.await([&] { return state_->sendPaste(chord); });
}

}  // namespace vorrel
