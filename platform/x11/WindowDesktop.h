#pragma once

#include "platform/x11/WindowHandle.h"

struct xcb_connection_t;

namespace vorrel {

/// Asks the window manager to move `window`, one of ours that is showing, to the desktop that the user is on: a window
/// that stays on another one can't be brought to the front. One on every desktop or on this one stays where it is; the
/// window manager puts one that it maps anew on this desktop itself. Over the toolkit's connection; main thread.
void moveToCurrentDesktop(xcb_connection_t* connection, WindowHandle window);

}  // namespace vorrel
