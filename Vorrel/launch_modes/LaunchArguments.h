#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrel {

/// The program's arguments, matched whole and exactly. Take them before Qt does: it removes those it knows, even where
/// they are the operand of one of ours.
class LaunchArguments {
public:
    explicit LaunchArguments(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

    bool has(std::string_view flag) const;

    /// The `count` arguments after the first `flag`, as they stand; nothing without the flag or if fewer follow it.
    std::optional<std::vector<std::string>> operands(std::string_view flag, std::size_t count) const;

private:
    std::vector<std::string> arguments_;
};

}  // namespace vorrel
