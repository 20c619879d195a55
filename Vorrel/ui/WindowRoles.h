#pragma once

namespace vorrel::ui {

/// Has assistive technology present each of our windows as a window, or as a dialog if it is modal or a dialog, and
/// not as an anonymous pane: the role that Qt gives a plain top-level widget, and none at all to a window without
/// widgets. Controls of their own kind keep theirs. Menus and other popups count among the application's windows, as
/// they name it as their parent. Call it after the application is made; later calls do nothing. Main thread.
void installWindowRoles();

}  // namespace vorrel::ui
