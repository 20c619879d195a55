#pragma once

#include <QImage>

#include <optional>

namespace vorrel::SmartCropper {

/// The best rectangle that long straight edges enclose in a raster from `PlateRenderer::rasterize`; one of its sides
/// may be the raster's own. An edge is a gradient above `threshold`, on a scale of 0 to 127.5.
std::optional<QRect> detectObject(const QImage& raster, double threshold);

}  // namespace vorrel::SmartCropper
