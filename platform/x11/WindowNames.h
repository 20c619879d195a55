#pragma once

#include <string>

#include "platform/system/ApplicationCatalog.h"
#include "platform/x11/Connection.h"

namespace vorrel::x11 {

/// What a program's window says about the program behind it.
ApplicationHints applicationHintsOf(const Connection& x, xcb_window_t window);

/// The window's title as clean UTF-8; empty if it has none.
std::string titleOf(const Connection& x, xcb_window_t window);

}  // namespace vorrel::x11
