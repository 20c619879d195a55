#pragma once

#include <optional>
#include <string_view>

// The helper lives only as long as the application holds the other end of a pipe.
namespace vorrel {

/// Accepts only the one plain decimal spelling of a number: not "+3", "03" or "-0".
std::optional<int> parseWatchdogDescriptor(std::string_view text);

/// Takes over `descriptor` and ends the process with `exitStatus`, without any clean-up, once it reads end of file or
/// fails. Answers false unless it is a pipe or socket of ours, above standard error, whose other end is still open.
[[nodiscard]] bool installWatchdog(int descriptor, int exitStatus);

}  // namespace vorrel
