#pragma once

#include <memory>

#include "Vorrel/launch_modes/LaunchArguments.h"

namespace vorrel {

/// A way to start the program in a fixed state, for tests and screenshots. It needs "-uiTesting" beside its own flag.
struct LaunchMode {
    /// Whatever a mode must keep alive while the main loop runs.
    using Session = std::shared_ptr<void>;

    std::string_view flag;
    std::size_t operandCount;
    Session (*start)(const LaunchArguments& arguments, const std::vector<std::string>& operands);
};

/// The mode that `arguments` ask for, or null. If they name several, the order of our table decides, not theirs.
const LaunchMode* findLaunchMode(const LaunchArguments& arguments);

}  // namespace vorrel
