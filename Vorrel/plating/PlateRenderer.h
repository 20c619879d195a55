#pragma once

#include <QImage>

#include <cstdint>

#include "Vorrel/plating/PlateStyle.h"

// Stateless, for any thread. A full-size plate takes too long for the main one.
namespace vorrel::PlateRenderer {

/// The largest plate: 400 MB of pixels, enough for a whole 4K screen in any aspect.
inline constexpr std::int64_t maxPixelCount = 100'000'000;

/// The most pixels a shot can have and still make a plate in `style`, so that a larger one is refused before it is
/// decoded: a plate has at least the shot's pixels times the scale squared.
std::int64_t largestShot(const PlateStyle& style);

/// The screenshot centred on its backdrop, with rounded corners, a shadow and a rim, as premultiplied ARGB. A shot with
/// transparent corners keeps its own outline and gets no rim. The same input always gives the same pixels.
/// Null for an empty shot, a padding that is negative or no number, and a plate of no pixels or too many.
QImage render(const QImage& shot, const PlateStyle& style);

/// Whether all four corner pixels are (nearly) transparent, as those of a shaped window are.
bool hasTransparentCorners(const QImage& image);

}  // namespace vorrel::PlateRenderer
