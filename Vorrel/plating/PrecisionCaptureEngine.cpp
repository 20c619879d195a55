#include "Vorrel/plating/PrecisionCaptureEngine.h"

#include "Vorrel/plating/Rectangles.h"
#include "Vorrel/support/QtBitmap.h"
#include "Vorrel/ui/QtX11Connection.h"
#include "base/Error.h"

namespace vorrel::PrecisionCaptureEngine {

bool isScreenCaptureAllowed() {
    return ui::qtX11Connection() != nullptr;
}

QImage grabScreen(const ScreenCamera& camera) {
    const auto screen = camera.grabScreen();
    if (!screen) throw Error(CaptureError::captureFailed, "the X server gave no picture of the screen");
    return toQImage(*screen);
}

QImage capture(const QRectF& rect, const DisplayLayout& layout, const QImage& screen) {
    QRectF visible;
    for (const QRectF& display : layout.displays) {
        if (area(display & rect) > area(visible)) visible = display & rect;
    }
    if (visible.isEmpty()) throw Error(CaptureError::displayNotFound);
    const QRectF exact = scaled(visible, layout.scale);
    const QRect pixels = QRect(exact.topLeft().toPoint(), exact.size().toSize()) & screen.rect();
    if (visible.width() < 4 || visible.height() < 4 || pixels.isEmpty()) {
        throw Error(CaptureError::captureFailed, "too little of the selection is on a display");
    }
    return screen.copy(pixels);
}

QImage capture(const QRectF& rect, const DisplayLayout& layout) {
    try {
        return capture(rect, layout, grabScreen(ScreenCamera()));
    } catch (const Error<DisplayError>& error) {
        throw Error(CaptureError::permissionDenied, error.what());
    }
}

}  // namespace vorrel::PrecisionCaptureEngine
