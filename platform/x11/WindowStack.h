#pragma once

#include "platform/x11/Connection.h"
#include "platform/x11/ScreenCamera.h"

namespace vorrel::x11 {

/// The root's mapped children, front to back. One that closes meanwhile is left out.
std::vector<StackedWindow> stackedWindows(const Connection& x);

}  // namespace vorrel::x11
