#pragma once

#include <QKeyEvent>

// Which key gives which command to the launcher.
namespace vorrel {

class LauncherViewModel;

/// What kind of control has the keyboard focus. It gets the keys that operate it before the launcher is asked.
enum class LauncherFocus {
    /// Space and the erasing keys are its own while it holds text, and the launcher's when it is empty.
    searchField,
    /// Any other field; it always keeps them.
    textField,
    /// Space and Return press it, also while a drawer is open.
    button,
    /// The button of the open drawer: Space presses it, Return gives the drawer's Return.
    drawerButton,
    /// Down opens its menu, too.
    menuButton,
    other,
};

/// Runs the command that `press` stands for in the list or the open drawer. Answers false if there is none, or the key
/// belongs to the focused control; that should then get the event.
bool handleLauncherKey(LauncherViewModel& viewModel, const QKeyEvent& press, LauncherFocus focus);

}  // namespace vorrel
