#pragma once

class QWidget;

namespace vorrel {

class WindowFocus;

/// Gives a window that was just shown the focus, once it is on the screen. Qt's own request isn't enough: what asked
/// for the window was a shortcut, the tray or a second start, so the window manager takes it for focus stealing.
/// `focus` must outlive the window.
void activateWhenShown(QWidget& window, WindowFocus& focus);

}  // namespace vorrel
