#pragma once

struct xcb_connection_t;

namespace vorrel::ui {

/// The X server connection of Qt's X11 platform; null on any other platform.
xcb_connection_t* qtX11Connection();

}  // namespace vorrel::ui
