#pragma once

#include "Vorrel/ui/Menu.h"

// The entries of the filter bar's menus, for the filters as they are now.
namespace vorrel {

class LauncherViewModel;

ui::MenuEntries kindMenu(LauncherViewModel& viewModel);
ui::MenuEntries applicationMenu(LauncherViewModel& viewModel);
ui::MenuEntries dateMenu(LauncherViewModel& viewModel);

/// All three under their headings, for a narrow bar.
ui::MenuEntries combinedFilterMenu(LauncherViewModel& viewModel);

}  // namespace vorrel
