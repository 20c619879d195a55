#pragma once

#include <QImage>

#include <optional>

#include "Vorrel/plating/Saliency.h"

// Pixel analysis on small rasters. Stateless, for any thread; whatever fails only means that nothing is found.
namespace vorrel::SmartCropper {

/// The shot's main object in its own pixels, or nothing when it is best left whole. Tries a transparent margin, a plain
/// border, straight edges, and last what stands out.
std::optional<QRect> contentRect(const QImage& shot, const SaliencyProvider& saliency = estimateSalientObjects);

/// The radius of the shot's own rounded corners as a fraction of its shorter side, up to 0.08; 0 when it shows none.
double estimateCornerRadiusFraction(const QImage& shot);

}  // namespace vorrel::SmartCropper
