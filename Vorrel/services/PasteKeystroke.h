#pragma once

#include <functional>
#include <optional>

#include "platform/x11/SyntheticKeyboard.h"
#include "platform/x11/WindowHandle.h"

namespace vorrel {

class HotkeyGrabs;
class WindowFocus;
class Workspace;

/// What the paste service needs of the desktop to press the paste keys. It calls them on its own thread, so they may
/// wait for other programs.
struct PasteKeystroke {
    std::function<bool()> isAccessibilityTrusted;
    std::function<bool()> isSecureInputEnabled;
    /// Gives the focus to that window, or without one to the frontmost, and answers the window that took it.
    std::function<std::optional<WindowHandle>(std::optional<WindowHandle>)> focusTarget;
    /// Sends the paste keys to that window, if it still has the focus; `failed` if it has lost it.
    std::function<PasteSending(WindowHandle)> postPaste;

    /// The real thing. The arguments must outlive the result.
    static PasteKeystroke system(Workspace& workspace, WindowFocus& focus, SyntheticKeyboard& keyboard,
                                 HotkeyGrabs& hotkeys);
};

}  // namespace vorrel
