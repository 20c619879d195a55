#include "Vorrel/plating/DisplayLayout.h"

#include <QGuiApplication>

#include "Vorrel/plating/Rectangles.h"

namespace vorrel {

DisplayLayout DisplayLayout::current() {
    DisplayLayout layout;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) layout.scale = primary->devicePixelRatio();
    for (const QScreen* screen : QGuiApplication::screens()) layout.displays.push_back(layout.boundsOf(*screen));
    return layout;
}

QRectF DisplayLayout::boundsOf(const QScreen& screen) const {
    // Qt scales a screen's size, but leaves its origin in pixels.
    const QRectF geometry = screen.geometry();
    return scaled({geometry.topLeft(), geometry.size() * screen.devicePixelRatio()}, 1 / scale);
}

}  // namespace vorrel
