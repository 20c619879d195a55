#pragma once

struct xcb_connection_t;

namespace vorrel {

/// Whether a compositing manager runs on the default screen, so that windows can be translucent. It asks the server
/// over the toolkit's connection.
bool isCompositorRunning(xcb_connection_t* connection);

}  // namespace vorrel
