#pragma once

#include "platform/x11/WindowHandle.h"

struct xcb_connection_t;

namespace vorrel {

/// Asks the desktop to list `window`, one of ours, in no taskbar or pager, as befits a panel that opens beside the tray
/// icon. Call it once, after the window exists and before it is first shown: the toolkit keeps the request each time
/// it shows the window again. Over the toolkit's connection; main thread.
void keepOutOfTaskbar(xcb_connection_t* connection, WindowHandle window);

}  // namespace vorrel
