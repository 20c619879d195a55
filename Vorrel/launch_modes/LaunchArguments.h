#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorrel {

/// A flag of ours, and the operands that follow it, named for the usage: "FOLDER".
struct LaunchFlag {
    std::string_view flag;
    std::size_t operandCount = 0;
    std::string_view operands = {};
};

/// The program's arguments, matched whole and exactly. Take them before Qt does: it removes those it knows, even where
/// they are the operand of one of ours.
class LaunchArguments {
public:
    explicit LaunchArguments(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

    bool has(std::string_view flag) const;

    /// The `count` arguments after the first `flag`, as they stand; nothing without the flag or if fewer follow it.
    std::optional<std::vector<std::string>> operands(std::string_view flag, std::size_t count) const;

    /// The arguments after the program's name, read as flags of `ours`, each with its operands, and Qt's own options,
    /// each with its value.
    struct Reading {
        /// Ours, in their order.
        std::vector<std::string_view> flags;
        /// What stops the reading, for the user: an argument that neither takes, or a flag short of its operands.
        /// Empty if nothing does.
        std::string misuse;
    };
    Reading read(std::span<const LaunchFlag> ours) const;

private:
    std::vector<std::string> arguments_;
};

}  // namespace vorrel
