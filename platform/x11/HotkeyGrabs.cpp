#include "platform/x11/HotkeyGrabs.h"

#include <algorithm>

#include "base/Ranges.h"
#include "base/ScopeExit.h"
#include "platform/x11/EventThread.h"
#include "platform/x11/KeyCodes.h"
#include "platform/x11/KeyRepeat.h"
#include "platform/x11/Keymap.h"
#include "platform/x11/Xkb.h"

namespace vorrel {
namespace {

/// A hotkey under one keymap.
struct Chord {
    xcb_keycode_t key = 0;
    std::uint16_t modifiers = 0;

    bool operator==(const Chord&) const = default;
};

/// The hotkeys under one keymap; none for one that it can't spell.
struct Plan {
    std::vector<std::optional<Chord>> chords;
    std::uint16_t locks = 0;

    bool operator==(const Plan&) const = default;
};

std::optional<Chord> chordFor(const Hotkey& hotkey, const x11::Keymap& keymap) {
    auto key = hotkey.letter ? keymap.keyFor(*hotkey.letter) : std::nullopt;
    if (!key) key = KeyCodes::scanCode(hotkey.keyCode);
    if (!key) return std::nullopt;

    const auto maskOf = [&](xkb_keysym_t symbol, std::uint16_t usual) {
        const std::uint16_t mask = keymap.modifiersOfSymbol(symbol);
        return mask != 0 ? mask : usual;
    };
    Chord chord{*key};
    if (hotkey.shift) chord.modifiers |= XCB_MOD_MASK_SHIFT;
    if (hotkey.control) chord.modifiers |= XCB_MOD_MASK_CONTROL;
    if (hotkey.alt) chord.modifiers |= maskOf(XKB_KEY_Alt_L, XCB_MOD_MASK_1);
    if (hotkey.super) chord.modifiers |= maskOf(XKB_KEY_Super_L, XCB_MOD_MASK_4);
    return chord;
}

Plan planFor(const std::vector<Hotkey>& hotkeys, const x11::Keymap& keymap) {
    Plan plan;
    for (const Hotkey& hotkey : hotkeys) plan.chords.push_back(chordFor(hotkey, keymap));
    plan.locks =
        XCB_MOD_MASK_LOCK | keymap.modifiersOfSymbol(XKB_KEY_Num_Lock) | keymap.modifiersOfSymbol(XKB_KEY_Scroll_Lock);
    return plan;
}

}  // namespace

struct HotkeyGrabs::State {
    x11::Connection x;
    const std::uint8_t xkbEventCode = x11::Keymap::enable(x);
    std::vector<Hotkey> hotkeys;
    Handlers handlers;
    Plan plan;
    std::optional<HotkeyRefusal> refused;
    x11::KeyRepeatDetector repeats{[this] { return x11::repeatDelayOf(x); }};
    x11::EventThread thread{x, "hotkeys", [this](const xcb_generic_event_t& event) { handle(event); }};

    void lift() const {
        xcb_ungrab_key(x, XCB_GRAB_ANY, x.root(), XCB_MOD_MASK_ANY);
        x.sync();
    }

    /// A grab matches the modifiers exactly, so it takes one for each subset of the locks.
    std::vector<std::uint16_t> withEveryLockState(Chord chord) const {
        std::vector<std::uint16_t> states{chord.modifiers};
        for (unsigned locks = plan.locks; locks != 0; locks = (locks - 1) & plan.locks)
            states.push_back(chord.modifiers | locks);
        return states;
    }

    bool grab(Chord chord) const {
        return std::ranges::all_of(withEveryLockState(chord), [&](std::uint16_t modifiers) {
            return x.succeeded(xcb_grab_key_checked(x, false, x.root(), modifiers, chord.key, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_ASYNC));
        });
    }

    std::optional<HotkeyRefusal> grabAll() const {
        lift();
        for (std::size_t index = 0; index < plan.chords.size(); ++index) {
            const auto& chord = plan.chords[index];
            const auto first = chord ? indexOf(plan.chords, chord) : std::nullopt;
            if (!chord || first != index || !grab(*chord)) {
                lift();
                return HotkeyRefusal{index, first != index ? first : std::nullopt};
            }
        }
        return std::nullopt;
    }

    /// The others stay grabbed, or the repeats of a shortcut that is still held would reach the focused window.
    std::vector<Chord> liftPasteChords() const {
        std::vector<Chord> lifted;
        for (const auto& chord : plan.chords) {
            if (refused || (chord->modifiers & ~XCB_MOD_MASK_SHIFT) != XCB_MOD_MASK_CONTROL) continue;
            for (const std::uint16_t modifiers : withEveryLockState(*chord))
                xcb_ungrab_key(x, chord->key, x.root(), modifiers);
            lifted.push_back(*chord);
        }
        x.sync();
        return lifted;
    }

    void renew() {
        const auto before = std::exchange(refused, grabAll());
        if (refused != before && handlers.renewed) handlers.renewed(refused);
    }

    void handle(const xcb_generic_event_t& event) {
        if (const auto* press = x11::eventAs<xcb_key_press_event_t>(event, XCB_KEY_PRESS)) {
            handlePress(*press);
        } else if (const auto* release = x11::eventAs<xcb_key_release_event_t>(event, XCB_KEY_RELEASE)) {
            repeats.released({release->detail, release->time});
        } else if (event.response_type == xkbEventCode) {
            if (std::exchange(plan, planFor(hotkeys, x11::Keymap(x))) != plan) renew();
        }
    }

    void handlePress(const xcb_key_press_event_t& press) {
        // The press gave us the whole keyboard until the key is let go. What the shortcut opens needs it before that.
        xcb_ungrab_keyboard(x, XCB_CURRENT_TIME);
        x.sync();

        const bool isRepeat = repeats.pressed({press.detail, press.time});
        constexpr std::uint16_t keyModifiers = 0xFF;
        const Chord chord{press.detail, static_cast<std::uint16_t>(press.state & keyModifiers & ~plan.locks)};
        const auto index = indexOf(plan.chords, chord);
        if (index && !isRepeat && handlers.pressed) handlers.pressed(*index);
    }
};

HotkeyGrabs::HotkeyGrabs() : state_(std::make_unique<State>()) {
    constexpr auto events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    constexpr auto parts = XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP;
    xcb_xkb_select_events(state_->x, XCB_XKB_ID_USE_CORE_KBD, events, 0, events, parts, parts, nullptr);
}

HotkeyGrabs::~HotkeyGrabs() = default;

std::optional<HotkeyRefusal> HotkeyGrabs::replace(std::vector<Hotkey> hotkeys, Handlers handlers) {
    return state_->thread.await([&, &state = *state_] {
        state.hotkeys = std::move(hotkeys);
        state.handlers = std::move(handlers);
        state.plan = planFor(state.hotkeys, x11::Keymap(state.x));
        return state.refused = state.grabAll();
    });
}

bool HotkeyGrabs::whileLifted(const std::function<bool()>& action) {
    return state_->thread.await([&, &state = *state_] {
        const std::vector<Chord> lifted = state.liftPasteChords();
        const ScopeExit restore([&] {
            if (!std::ranges::all_of(lifted, [&](Chord chord) { return state.grab(chord); })) state.renew();
        });
        return action();
    });
}

}  // namespace vorrel
