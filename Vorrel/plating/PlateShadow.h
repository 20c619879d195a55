#pragma once

#include <QImage>
#include <QPainter>

namespace vorrel::PlateRenderer {

/// Paints the layered shadow that the alpha of `caster` throws when it is stretched to `frame`, but not the caster.
/// The shadow's reach follows the caster's own size, not the frame's.
void drawShadow(QPainter& painter, const QImage& caster, const QRect& frame, double shadowOpacity);

}  // namespace vorrel::PlateRenderer
