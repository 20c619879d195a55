#include "platform/x11/Session.h"

#include <cstdlib>
#include <string_view>

#include "platform/x11/Connection.h"
#include "platform/x11/DisplayError.h"

namespace vorrel {
namespace {

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

SessionKind currentSessionKind() try {
    if (!variable("WAYLAND_DISPLAY").empty() || variable("XDG_SESSION_TYPE") == "wayland") return SessionKind::wayland;
    const x11::Connection probe;
    return SessionKind::x11;
} catch (const Error<DisplayError>&) {
    return SessionKind::noDisplay;
}

}  // namespace vorrel
