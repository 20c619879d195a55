#pragma once

#include "Vorrel/launch_modes/LaunchModes.h"

namespace vorrel {

// Both show whether precision capture works on this desktop: a line on standard error, and the exit status.

/// Captures the first display and counts the windows that could be picked. It keeps no picture.
LaunchMode::Session runPrecisionProbe(const LaunchArguments& arguments, const LaunchMode::Operands& operands);

/// Opens the overlay above a window of its own. It must give back what is selected, and find that window by its middle.
LaunchMode::Session runPrecisionSelfTest(const LaunchArguments& arguments, const LaunchMode::Operands& operands);

}  // namespace vorrel
