#pragma once

#include <QRect>

class QWidget;

namespace vorrel::ui {

/// What the desktop's panels leave free of the screen that holds `point`, or else of the primary one.
QRect workAreaAt(QPoint point);

/// The largest content that `window` may have for its frame to fit inside the work area where it opens: the one that
/// holds it if it is showing, else the pointer's. Until the window manager has framed it once, the frame is guessed.
QSize roomFor(const QWidget& window);

/// Moves a window that is showing as little as it takes for its frame to lie inside its screen's work area.
void keepInsideWorkArea(QWidget& window);

/// Shows an ordinary window and brings it to the front of the desktop that the user is on, from another one if need be.
/// One that wasn't showing opens in the middle of the pointer's screen, inside the work area.
void bringForward(QWidget& window);

}  // namespace vorrel::ui
