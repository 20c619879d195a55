#pragma once

namespace vorrel::ui {

/// Has assistive technology present each of our windows as a window, or as a dialog if it is modal or a dialog, and
/// not as an anonymous pane: the role that Qt gives a plain top-level widget, and none at all to a window without
/// widgets. Controls of their own kind keep theirs. Call it once, after the application is made; main thread.
void installWindowRoles();

}  // namespace vorrel::ui
