#pragma once

#include "Vorrel/launch_modes/LaunchModes.h"

namespace vorrel {

// Each shows one window, on preferences of its own that are thrown away when the program ends.
LaunchMode::Session runSettingsUITest(const LaunchArguments& arguments, const LaunchMode::Operands& operands);
LaunchMode::Session runOnboardingUITest(const LaunchArguments& arguments, const LaunchMode::Operands& operands);

}  // namespace vorrel
