#include "platform/x11/WindowFocus.h"

#include <thread>

#include "platform/x11/EventThread.h"

namespace vorrel {

struct WindowFocus::State {
    Workspace& workspace;
    x11::Connection x;
    const xcb_atom_t activeWindowAtom = x.atom("_NET_ACTIVE_WINDOW");
    std::optional<WindowHandle> earlierWindow;
    x11::EventThread thread{x, "window-focus", [this](const xcb_generic_event_t& event) { handle(event); }};

    void handle(const xcb_generic_event_t& event) {
        const auto* change = x11::eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY);
        if (change && change->atom == activeWindowAtom) pasteTarget();
    }

    std::optional<WindowHandle> pasteTarget() {
        // Usually we know already, and the launcher is waiting: telling whose a window is takes several round trips.
        const auto active = x.words(x.root(), "_NET_ACTIVE_WINDOW");
        if (!active.empty() && WindowHandle(active.front()) == earlierWindow) return earlierWindow;
        const auto frontmost = workspace.frontmostApplication();
        if (!frontmost) return std::nullopt;
        if (!frontmost->isOurs) earlierWindow = frontmost->window;
        return earlierWindow;
    }

    bool isManaged(xcb_window_t window) const {
        const auto attributes = x.attributesOf(window);
        return attributes && !attributes->override_redirect && x.windowManager() != XCB_NONE;
    }
};

WindowFocus::WindowFocus(Workspace& workspace) : state_(new State{workspace}) {
    state_->x.selectEvents(state_->x.root(), XCB_EVENT_MASK_PROPERTY_CHANGE);
    state_->thread.post([&state = *state_] { state.pasteTarget(); });
}

WindowFocus::~WindowFocus() = default;

std::optional<WindowHandle> WindowFocus::pasteTarget() {
    return state_->thread.await([&] { return state_->pasteTarget(); });
}

void WindowFocus::activate(WindowHandle window) {
    const x11::Connection& x = state_->x;
    const auto id = static_cast<xcb_window_t>(window);
    if (!state_->isManaged(id)) {
        xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
        xcb_flush(x);
        return;
    }
    constexpr std::uint32_t onBehalfOfTheUser = 2;
    x.send(x.root(),
           xcb_client_message_event_t{.response_type = XCB_CLIENT_MESSAGE,
                                      .format = 32,
                                      .window = id,
                                      .type = state_->activeWindowAtom,
                                      .data = {.data32 = {onBehalfOfTheUser, XCB_CURRENT_TIME}}},
           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

bool WindowFocus::activateAndWait(WindowHandle window, std::chrono::milliseconds patience) {
    if (hasFocus(window)) return true;
    activate(window);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!hasFocus(window)) {
        if (!state_->x.attributesOf(static_cast<xcb_window_t>(window)) || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool WindowFocus::hasFocus(WindowHandle window) {
    const x11::Connection& x = state_->x;
    for (xcb_window_t current = x.inputFocus(); current != XCB_NONE; current = x.parentOf(current)) {
        if (WindowHandle(current) == window) return true;
    }
    return false;
}

}  // namespace vorrel
