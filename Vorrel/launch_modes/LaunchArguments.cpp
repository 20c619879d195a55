#include "Vorrel/launch_modes/LaunchArguments.h"

#include <span>

#include "base/Ranges.h"

namespace vorrel {

bool LaunchArguments::has(std::string_view flag) const {
    return contains(arguments_, flag);
}

std::optional<std::vector<std::string>> LaunchArguments::operands(std::string_view flag, std::size_t count) const {
    const auto index = indexOf(arguments_, flag);
    if (!index || arguments_.size() - *index <= count) return std::nullopt;
    const auto found = std::span(arguments_).subspan(*index + 1, count);
    return std::vector(found.begin(), found.end());
}

}  // namespace vorrel
