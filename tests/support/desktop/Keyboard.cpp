#include "tests/support/desktop/Keyboard.h"

#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <array>

#include "base/Ranges.h"
#include "platform/x11/KeyCodes.h"
#include "tests/support/Waiting.h"

namespace vorrel {
namespace {

struct Modifier {
    std::string_view label;
    xcb_keycode_t key;
    std::uint16_t mask;
};

constexpr auto modifierKeys = std::to_array<Modifier>({
    {"Super", 133, XCB_MOD_MASK_4},
    {"Ctrl", 37, XCB_MOD_MASK_CONTROL},
    {"Alt", 64, XCB_MOD_MASK_1},
    {"Shift", 50, XCB_MOD_MASK_SHIFT},
    {"Caps", 66, XCB_MOD_MASK_LOCK},
    {"Num", 77, XCB_MOD_MASK_2},
});

xcb_keycode_t keyLabelled(std::string_view label) {
    const Modifier* modifier = findIn(modifierKeys, label, &Modifier::label);
    return modifier ? modifier->key : KeyCodes::scanCode(KeyCodes::storedCodeLabelled(label).value()).value();
}

std::string labelOf(xcb_keycode_t key) {
    for (char character = '!'; character <= '`'; ++character) {
        std::string label(1, character);
        if (KeyCodes::storedCodeLabelled(label) && keyLabelled(label) == key) return label;
    }
    return "#" + std::to_string(key);
}

std::string spelled(std::uint16_t state) {
    std::string text;
    for (const Modifier& modifier : modifierKeys) {
        if (state & modifier.mask) text.append(modifier.label).append("+");
    }
    return text;
}

}  // namespace

Keyboard::Keyboard() {
    x_.reply(xcb_input_xi_query_version_reply, xcb_input_xi_query_version(x_, 2, 1));
    const auto all = x_.reply(xcb_input_xi_query_device_reply, xcb_input_xi_query_device(x_, XCB_INPUT_DEVICE_ALL));
    for (auto each = xcb_input_xi_query_device_infos_iterator(all.get()); each.rem;
         xcb_input_xi_device_info_next(&each)) {
        const std::string_view name(xcb_input_xi_device_info_name(each.data), each.data->name_len);
        if (name == "Xvfb keyboard") device_ = each.data->deviceid;
    }
    if (device_ == 0) throw std::runtime_error("the server has no keyboard of its own");
}

void Keyboard::hold(const Keys& keys) const {
    for (const std::string_view key : keys) send(XCB_INPUT_DEVICE_KEY_PRESS, key);
}

void Keyboard::release(const Keys& keys) const {
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) send(XCB_INPUT_DEVICE_KEY_RELEASE, *key);
}

void Keyboard::tap(const Keys& keys) const {
    hold(keys);
    release(keys);
}

void Keyboard::send(int deviceEvent, std::string_view key) const {
    // A release and a press within one millisecond are how the server reports a repeat. No finger is that fast.
    constexpr std::uint32_t delayMilliseconds = 2;
    const auto type = x_.extension(xcb_input_id)->first_event + deviceEvent;
    xcb_test_fake_input(x_, type, keyLabelled(key), delayMilliseconds, XCB_NONE, 0, 0, device_);
    x_.sync();
}

std::string Keyboard::modifiers() const {
    return spelled(x_.reply(xcb_query_pointer_reply, xcb_query_pointer(x_, x_.root()))->mask);
}

void Keyboard::seize() const {
    waitOrThrow("the keyboard", [&] {
        const auto request =
            xcb_grab_keyboard(x_, false, x_.root(), XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        return x_.reply(xcb_grab_keyboard_reply, request)->status == XCB_GRAB_STATUS_SUCCESS;
    });
}

void Keyboard::giveBack() const {
    xcb_ungrab_keyboard(x_, XCB_CURRENT_TIME);
    x_.sync();
}

void Keyboard::watch(WindowHandle window) const {
    x_.selectEvents(static_cast<xcb_window_t>(window), XCB_EVENT_MASK_KEY_PRESS);
    x_.sync();
}

std::vector<std::string> Keyboard::takePresses() const {
    x_.sync();
    std::vector<std::string> presses;
    while (const x11::Event event = x_.nextEvent(std::chrono::steady_clock::now())) {
        const auto* press = x11::eventAs<xcb_key_press_event_t>(*event, XCB_KEY_PRESS);
        if (press && !contains(modifierKeys, press->detail, &Modifier::key)) {
            presses.push_back(spelled(press->state) + labelOf(press->detail));
        }
    }
    return presses;
}

}  // namespace vorrel
