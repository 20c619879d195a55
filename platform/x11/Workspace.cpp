#include "platform/x11/Workspace.h"

#include <unistd.h>

#include "platform/x11/CopyKeystrokes.h"
#include "platform/x11/EventThread.h"
#include "platform/x11/WindowNames.h"

namespace vorrel {
namespace {

constexpr std::string_view activeWindowProperty = "_NET_ACTIVE_WINDOW";

bool hasClass(const x11::Connection& x, xcb_window_t window) {
    return x.property(window, "WM_CLASS", 0).has_value();
}

/// The focus may rest on any window inside the one that has the class.
xcb_window_t focusedWindow(const x11::Connection& x) {
    xcb_window_t window = x.inputFocus();
    // A window manager parks the focus on a window of its own when no application has it.
    if (window == x.windowManager()) return XCB_NONE;
    while (window != XCB_NONE && !hasClass(x, window)) window = x.parentOf(window);
    return window == x.root() ? XCB_NONE : window;
}

/// The window that owns a selection seldom says whose it is, but others that its program made do, hidden ones included.
xcb_window_t siblingWithClass(const x11::Connection& x, xcb_window_t window) {
    for (const auto& candidates : {x.words(x.root(), "_NET_CLIENT_LIST"), x.childrenOf(x.root())}) {
        for (const xcb_window_t candidate : candidates) {
            if (x.haveSameCreator(candidate, window) && hasClass(x, candidate)) return candidate;
        }
    }
    return XCB_NONE;
}

}  // namespace

/// The handlers and the keystrokes belong to the event thread.
struct Workspace::State {
    std::optional<RunningApplication> applicationOf(xcb_window_t window) {
        if (!x.attributesOf(window)) return std::nullopt;
        return RunningApplication{
            .window = WindowHandle(window),
            .identity = catalog.identify(x11::applicationHintsOf(x, window)),
            .isOurs = x.words(window, "_NET_WM_PID") == std::vector{static_cast<std::uint32_t>(getpid())}};
    }

    std::optional<RunningApplication> frontmost() {
        const auto active = x.words(x.root(), activeWindowProperty);
        const auto application = active.empty() ? std::nullopt : applicationOf(active[0]);
        return application ? application : applicationOf(focusedWindow(x));
    }

    void handle(const xcb_generic_event_t& event) {
        const auto* change = x11::eventAs<xcb_property_notify_event_t>(event, XCB_PROPERTY_NOTIFY);
        if (change && change->atom == x.atom(activeWindowProperty)) report(activationHandler);
        if (keystrokes && keystrokes->isCopyKeystroke(event)) report(copyKeystrokeHandler);
    }

    void report(const Handler& handler) {
        if (!handler) return;
        if (const auto application = frontmost()) handler(*application);
    }

    x11::Connection x;
    ApplicationCatalog catalog;
    Handler activationHandler;
    Handler copyKeystrokeHandler;
    std::optional<x11::CopyKeystrokes> keystrokes;
    x11::EventThread thread{x, "workspace", [this](const xcb_generic_event_t& event) { handle(event); }};
};

Workspace::Workspace() : state_(std::make_unique<State>()) {}

Workspace::~Workspace() = default;

std::optional<RunningApplication> Workspace::frontmostApplication() {
    return state_->frontmost();
}

std::optional<RunningApplication> Workspace::applicationOf(WindowHandle window) {
    return state_->applicationOf(static_cast<xcb_window_t>(window));
}

std::optional<RunningApplication> Workspace::clipboardOwner() {
    return state_->applicationOf(siblingWithClass(state_->x, state_->x.ownerOf("CLIPBOARD")));
}

void Workspace::setActivationHandler(Handler handler) {
    state_->thread.await([&, &state = *state_] {
        state.x.selectEvents(state.x.root(), handler ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT);
        state.x.sync();
        state.activationHandler = std::move(handler);
    });
}

void Workspace::setCopyKeystrokeHandler(Handler handler) {
    state_->thread.await([&, &state = *state_] {
        state.keystrokes.reset();
        if (handler) state.keystrokes.emplace(state.x);
        state.copyKeystrokeHandler = std::move(handler);
    });
}

void Workspace::catchUp() {
    state_->thread.await([] {});
}

}  // namespace vorrel
