#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/system/ApplicationCatalog.h"
#include "platform/x11/DisplayError.h"
#include "platform/x11/WindowHandle.h"

namespace vorrel {

/// A window and the application behind it.
struct RunningApplication {
    WindowHandle window{};
    /// Nothing if the window doesn't say whose it is.
    std::optional<ApplicationIdentity> identity;
    /// Whether the window belongs to this process.
    bool isOurs = false;
};

/// Which application the user is working in. All of it may be called from any thread, and waits for the X server only.
class Workspace {
public:
    /// Runs on the workspace's thread and must not call back.
    using Handler = std::function<void(const RunningApplication&)>;

    /// Throws Error<DisplayError>.
    Workspace();
    ~Workspace();

    /// The active window, else the one with the input focus.
    std::optional<RunningApplication> frontmostApplication();

    /// Nothing if the window has been closed.
    std::optional<RunningApplication> applicationOf(WindowHandle window);
    /// The program that serves the clipboard, in front or not. Nothing if it has no window, as a command has none.
    std::optional<RunningApplication> clipboardOwner();

    /// Reports each window that becomes the active one. An empty handler ends that; once a setter returns, the handler
    /// before it is done with.
    void setActivationHandler(Handler handler);

    /// Reports the frontmost application whenever Ctrl+C or Ctrl+X is pressed, with any other modifiers. Other keys are
    /// dropped, and without a handler the keyboard isn't watched at all.
    void setCopyKeystrokeHandler(Handler handler);

    /// Returns when the handlers have heard of all that the server has seen so far.
    void catchUp();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vorrel
