#include "Vorrel/launch_modes/LaunchArguments.h"

#include "base/Ranges.h"

namespace vorrel {
namespace {

/// The options that Qt's application classes and its X11 platform take out of the arguments, each with one or with
/// two dashes, and whether the next argument is its value. Those in `qtValueOptions` also take "-name=value".
constexpr LaunchFlag qtOptions[] = {
    {"-platform", 1},
    {"-platformpluginpath", 1},
    {"-platformtheme", 1},
    {"-plugin", 1},
    {"-qwindowgeometry", 1},
    {"-geometry", 1},
    {"-qwindowtitle", 1},
    {"-title", 1},
    {"-qwindowicon", 1},
    {"-icon", 1},
    {"-session", 1},
    {"-display", 1},
    {"-name", 1},
    {"-visual", 1},
    {"-style", 1},
    {"-stylesheet", 1},
    {"-reverse"},
    {"-nograb"},
    {"-dograb"},
    {"-sync"},
    {"-widgetcount"},
    {"-testability"},
    {"-qmljsdebugger"},
};
constexpr std::string_view qtValueOptions[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

}  // namespace

bool LaunchArguments::has(std::string_view flag) const {
    return contains(arguments_, flag);
}

std::optional<std::vector<std::string>> LaunchArguments::operands(std::string_view flag, std::size_t count) const {
    const auto index = indexOf(arguments_, flag);
    if (!index || arguments_.size() - *index <= count) return std::nullopt;
    const auto found = std::span(arguments_).subspan(*index + 1, count);
    return std::vector(found.begin(), found.end());
}

LaunchArguments::Reading LaunchArguments::read(std::span<const LaunchFlag> ours) const {
    Reading reading;
    for (std::size_t index = 1; index < arguments_.size() && reading.misuse.empty(); ++index) {
        const std::string_view argument = arguments_[index];
        const std::string_view qt = argument.starts_with("--") ? argument.substr(1) : argument;
        if (const LaunchFlag* flag = findIn(ours, argument, &LaunchFlag::flag)) {
            reading.flags.push_back(flag->flag);
            if (arguments_.size() - index <= flag->operandCount)
                reading.misuse = std::string(argument) + " needs " + std::string(flag->operands);
            index += flag->operandCount;
        } else if (const LaunchFlag* option = findIn(qtOptions, qt, &LaunchFlag::flag)) {
            index += option->operandCount;
        } else if (std::ranges::none_of(qtValueOptions, [&](std::string_view form) { return qt.starts_with(form); })) {
            reading.misuse =
                (argument.starts_with('-') ? "unknown option " : "unexpected argument ") + std::string(argument);
        }
    }
    return reading;
}

}  // namespace vorrel
