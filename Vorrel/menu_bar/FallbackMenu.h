#pragma once

#include "Vorrel/menu_bar/MenuBarOperations.h"
#include "Vorrel/ui/Menu.h"

namespace vorrel {

/// The tray icon's menu for the present state: what needs attention first, then the commands.
ui::MenuEntries fallbackMenuEntries(const MenuBarOperations& operations);

}  // namespace vorrel
