#pragma once

#include <optional>

namespace vorrel {

/// How many IPv4 and IPv6 sockets this process has open, of any type and in any state; nothing if it can't tell.
std::optional<int> openInternetSocketCount();

}  // namespace vorrel
