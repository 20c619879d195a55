#pragma once

namespace vorrel {

enum class SessionKind {
    x11,
    /// Its X server, if it has one, sees neither the keys nor the windows of most programs.
    wayland,
    /// $DISPLAY is unset, or no server answers there.
    noDisplay,
};

/// The desktop that this process was started in. Ask before the toolkit does, which aborts without a display.
SessionKind currentSessionKind();

}  // namespace vorrel
