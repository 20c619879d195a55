#pragma once

#include <QImage>

// Both take a raster of at least 8 × 8 pixels, as `PlateRenderer::rasterize` makes them, and leave at least 4 × 4.
namespace vorrel::SmartCropper {

/// What lies inside a transparent margin.
QRect trimTransparentBorder(const QImage& raster);

/// What lies inside a border whose lines are of one colour or repeat the outermost. A side loses at most 35%.
QRect detectColorBorder(const QImage& raster);

}  // namespace vorrel::SmartCropper
