#pragma once

#include "VerazAda/model/ClipboardItem.h"
#include "Vorrel/ui/Menu.h"

namespace vorrel {

class LauncherViewModel;

using ClipActionCommand = ui::MenuEntry;

/// What can be done with `clip`, in the order of its menu. Each command selects the clip first, and does nothing if the
/// clip has left the list since.
std::vector<ClipActionCommand> actionCommands(LauncherViewModel& viewModel, const Clip& clip);

/// The few of them that assistive technology offers on the row itself.
std::vector<ClipActionCommand> accessibilityCommands(LauncherViewModel& viewModel, const Clip& clip);

}  // namespace vorrel
