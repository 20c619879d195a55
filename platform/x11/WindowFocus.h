#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/x11/Workspace.h"

namespace vorrel {

/// Moves the keyboard focus between our windows and other programs'. All of it may be called from any thread, and but
/// for `activateAndWait` it waits for the X server only.
class WindowFocus {
public:
    /// `workspace` must outlive it. Throws Error<DisplayError>.
    explicit WindowFocus(Workspace& workspace);
    ~WindowFocus();

    /// Where a paste should go: the frontmost window, or while that is one of ours, the other program's that was
    /// active before. Never one of ours.
    std::optional<WindowHandle> pasteTarget();

    /// Asks that `window` be raised and focused, as a click in the taskbar would. That also gets one of our own, once
    /// it is shown, past a window manager's protection against focus stealing.
    void activate(WindowHandle window);

    /// Activates `window` if need be, and answers whether it has the focus within `patience`. It waits for the window
    /// manager, so it is not for the main thread.
    bool activateAndWait(WindowHandle window, std::chrono::milliseconds patience = std::chrono::seconds(2));

    /// Whether keys now go to `window` or to something inside it.
    bool hasFocus(WindowHandle window);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorrel
