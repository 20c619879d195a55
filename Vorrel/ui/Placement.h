#pragma once

#include <QRect>

class QWidget;

namespace vorrel::ui {

/// What the desktop's panels leave free of the screen that holds `point`, or else of the primary one.
QRect workAreaAt(QPoint point);

/// Shows an ordinary window and brings it to the front. One that wasn't showing opens in the middle of the pointer's
/// screen.
void bringForward(QWidget& window);

}  // namespace vorrel::ui
