#pragma once

#include "Vorrel/launch_modes/LaunchModes.h"

namespace vorrel {

/// Plates the image of the first operand on every backdrop, as "plate-<backdrop>.png" in the folder of the second.
LaunchMode::Session renderPlates(const LaunchArguments& arguments, const LaunchMode::Operands& operands);

/// Puts a plate of the operand's image on the clipboard, and says so on standard error. It must run in a
/// `BackgroundProcess`, which stays to serve the plate until something else is copied.
LaunchMode::Session plateToClipboard(const LaunchArguments& arguments, const LaunchMode::Operands& operands);

}  // namespace vorrel
