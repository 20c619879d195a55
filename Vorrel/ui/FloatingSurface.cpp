#include "Vorrel/ui/FloatingSurface.h"

#include <cmath>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/QtX11Connection.h"
#include "platform/x11/Compositor.h"

namespace vorrel::ui {
namespace {

bool showsTranslucency() {
    xcb_connection_t* connection = qtX11Connection();
    return !connection || isCompositorRunning(connection);
}

QRegion roundedRegion(QSize size, int radius) {
    QRegion region(0, radius, size.width(), size.height() - 2 * radius);
    for (int y = 0; y < radius; ++y) {
        const double rise = radius - y - 0.5;
        const int inset = qRound(radius - std::sqrt(radius * radius - rise * rise));
        for (const int line : {y, size.height() - 1 - y}) region += QRect(inset, line, size.width() - 2 * inset, 1);
    }
    return region;
}

QColor blended(const QColor& over, const QColor& ground) {
    const auto mix = [&](float top, float bottom) { return std::lerp(bottom, top, over.alphaF()); };
    return QColor::fromRgbF(mix(over.redF(), ground.redF()), mix(over.greenF(), ground.greenF()),
                            mix(over.blueF(), ground.blueF()));
}

}  // namespace

FloatingSurface::FloatingSurface(Qt::WindowFlags flags, QWidget* parent, Ink fill)
    : QWidget(parent, flags | Qt::FramelessWindowHint), fill_(fill) {
    prepareSurface(*this);
}

void FloatingSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSurface(Canvas(painter, palette()), *this, radius, fill_);
}

void FloatingSurface::resizeEvent(QResizeEvent*) {
    if (!mask().isEmpty()) setMask(roundedRegion(size(), radius));
}

void FloatingSurface::showEvent(QShowEvent*) {
    shapeSurface(*this, radius);
}

void discard(QWidget* window) {
    window->hide();
    window->deleteLater();
}

QRect keptInside(QRect frame, const QRect& bounds) {
    frame.moveRight(std::min(frame.right(), bounds.right()));
    frame.moveBottom(std::min(frame.bottom(), bounds.bottom()));
    frame.moveTo(std::max(frame.left(), bounds.left()), std::max(frame.top(), bounds.top()));
    return frame;
}

void prepareSurface(QWidget& window) {
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setAttribute(Qt::WA_WindowPropagation);
    // Qt settles what a window inherits when it gets its parent, which was before that attribute was set.
    if (!window.testAttribute(Qt::WA_SetPalette)) window.setPalette({});
}

void shapeSurface(QWidget& window, int radius) {
    window.setMask(showsTranslucency() ? QRegion() : roundedRegion(window.size(), radius));
}

void paintSurface(const Canvas& canvas, const QWidget& window, int radius, Ink fill) {
    QPainter& painter = canvas.painter();
    const QColor ground = Tint(fill).in(canvas.palette());
    // Qt hands a tall smoothed shape to other threads and waits for them, so only the two ends are drawn as one.
    for (const int top : {0, window.height() - radius}) {
        const QRect end(0, top, window.width(), radius);
        // Without a compositor whatever is left translucent inside the mask would show as black.
        if (!window.mask().isEmpty()) painter.fillRect(end, ground);
        painter.save();
        painter.setClipRect(end, Qt::IntersectClip);
        canvas.box(top == 0 ? end.adjusted(0, 0, 0, radius) : end.adjusted(0, -radius, 0, 0), radius, fill,
                   Ink::outline);
        painter.restore();
    }

    // It overlaps the ends, or a fractional scale would leave a seam.
    const QRect straight = window.rect().adjusted(0, radius - 1, 0, 1 - radius);
    const QColor edge = blended(Tint(Ink::outline).in(canvas.palette()), ground);
    painter.fillRect(straight, ground);
    for (const int x : {0, straight.right()}) painter.fillRect(x, straight.y(), 1, straight.height(), edge);
}

}  // namespace vorrel::ui
