#pragma once

#include "platform/x11/WindowHandle.h"

struct xcb_connection_t;

namespace vorrel {

/// Asks the desktop to list `window`, one of ours, in no taskbar or pager, as befits a window that is summoned and
/// dismissed. The window manager drops the request whenever the window is withdrawn, so make it each time the window is
/// shown: best before it is mapped, when it goes with the window's other states; once it is mapped, the window manager
/// is asked. Does nothing if the window has both states already. Over the toolkit's connection; main thread.
void keepOutOfTaskbar(xcb_connection_t* connection, WindowHandle window);

}  // namespace vorrel
