#pragma once

#include <QRectF>

#include "platform/x11/ScreenCamera.h"

namespace vorrel {

inline QRect toQRect(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

inline double area(const QRectF& rect) {
    return rect.width() * rect.height();
}

/// `rect` with every side moved outwards by `margin`.
inline QRectF grown(const QRectF& rect, double margin) {
    return rect.adjusted(-margin, -margin, margin, margin);
}

inline QRectF scaled(const QRectF& rect, double factor) {
    return {rect.topLeft() * factor, rect.size() * factor};
}

}  // namespace vorrel
