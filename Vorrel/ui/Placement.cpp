#include "Vorrel/ui/Placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/FloatingSurface.h"
#include "Vorrel/ui/QtX11Connection.h"
#include "platform/x11/WindowDesktop.h"

namespace vorrel::ui {
namespace {

/// What a window manager's title bar and borders usually take.
constexpr QMargins typicalFrame{2, 28, 2, 2};

QMargins frameOf(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    const QMargins margins = native ? native->frameMargins() : QMargins();
    return margins.isNull() ? typicalFrame : margins;
}

QRect workAreaOf(const QWidget& window) {
    return window.isVisible() ? window.screen()->availableGeometry() : workAreaAt(QCursor::pos());
}

}  // namespace

QRect workAreaAt(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

QSize roomFor(const QWidget& window) {
    return workAreaOf(window).marginsRemoved(frameOf(window)).size();
}

void keepInsideWorkArea(QWidget& window) {
    window.move(keptInside(window.windowHandle()->frameGeometry(), workAreaOf(window)).topLeft());
}

void bringForward(QWidget& window) {
    if (!window.isVisible()) {
        const QMargins frame = frameOf(window);
        const QRect bounds = workAreaAt(QCursor::pos());
        const QRect framed = centered(window.size().grownBy(frame), bounds);
        // A window's position is its frame's.
        window.move(keptInside(framed, bounds).topLeft());
    }
    window.showNormal();
    if (xcb_connection_t* connection = qtX11Connection())
        moveToCurrentDesktop(connection, WindowHandle(window.winId()));
    window.raise();
    window.activateWindow();
}

}  // namespace vorrel::ui
