#include "Vorrel/ui/Placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/FloatingSurface.h"

namespace vorrel::ui {

QRect workAreaAt(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

void bringForward(QWidget& window) {
    if (!window.isVisible()) {
        const QRect bounds = workAreaAt(QCursor::pos());
        window.move(keptInside(centered(window.size(), bounds), bounds).topLeft());
    }
    window.showNormal();
    window.raise();
    window.activateWindow();
}

}  // namespace vorrel::ui
