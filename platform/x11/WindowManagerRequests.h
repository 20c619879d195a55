#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// What a client asks of the window manager about one of its windows, over any connection, the toolkit's among them.
namespace vorrel::x11 {

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name);

/// The first number of a CARDINAL property; nothing if it isn't set.
std::optional<std::uint32_t> cardinalOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

/// Whether the window manager has taken charge of the window: then only a request to it changes the window's state.
bool isManaged(xcb_connection_t* connection, xcb_window_t window);

/// Sends the window manager a request of this type about `window`, as from an application. Nothing if the window is
/// gone.
void askWindowManager(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                      const std::array<std::uint32_t, 4>& data);

}  // namespace vorrel::x11
