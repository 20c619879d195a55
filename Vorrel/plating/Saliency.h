#pragma once

#include <QImage>
#include <QRectF>

#include <functional>
#include <vector>

namespace vorrel {

/// Finds what draws the eye in an image, as rectangles in fractions of its size with the origin at the top left.
using SaliencyProvider = std::function<std::vector<QRectF>(const QImage&)>;

/// Takes the image's border for background, and gives the larger patches whose colours occur nowhere along it.
std::vector<QRectF> estimateSalientObjects(const QImage& image);

}  // namespace vorrel
