#pragma once

#include "VerazAda/model/ClipboardItem.h"
#include "Vorrel/launch_modes/LaunchModes.h"

namespace vorrel {

/// The clip that copying `text` would give, or null if that copy would be refused.
Clip makeSeedClip(std::string text);

/// Opens the launcher on one clip, made of the operand, in a history that lives in memory. Nothing is captured or
/// stored. A text that is refused is an error.
///
///   -seedKeeper              the clip is a Keeper
///   -uiTestingPasteStack     it and a second clip are in the Paste Stack
///   -uiTestingCompact        the narrowest panel
///   -uiTestingReduceMotion   no animation
///   -uiTestingIncreasedContrast, -uiTestingLightAppearance, -uiTestingDarkAppearance
LaunchMode::Session runSeededLauncher(const LaunchArguments& arguments, const LaunchMode::Operands& operands);

}  // namespace vorrel
