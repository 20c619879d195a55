#pragma once

#include <memory>

#include "Vorrel/launch_modes/LaunchArguments.h"

namespace vorrel {

/// A way to start the program in a fixed state, for tests and screenshots. It needs "-uiTesting" beside its own flag.
struct LaunchMode {
    /// Whatever a mode must keep alive while the main loop runs.
    using Session = std::shared_ptr<void>;
    using Operands = std::vector<std::string>;

    std::string_view flag;
    std::size_t operandCount;
    /// What the operands are, for the usage: "IMAGE FOLDER".
    std::string_view operands;
    /// Throws, with a message for the user, if the mode can't read its input or write its output.
    Session (*start)(const LaunchArguments& arguments, const Operands& operands);
    /// If set, runs first, while there is neither an application nor a second thread.
    void (*prepare)() = nullptr;
};

/// The mode that `arguments` ask for, or null. If they name several, the order of our table decides, not theirs.
const LaunchMode* findLaunchMode(const LaunchArguments& arguments);

/// The arguments read as the program takes them: "--help", "--version", the modes and the flags that they look for,
/// and Qt's own options.
LaunchArguments::Reading readLaunchArguments(const LaunchArguments& arguments);

/// The command line, as --help prints it.
std::string launchUsage();

}  // namespace vorrel
