#include "Vorrel/plating/Saliency.h"

#include <algorithm>
#include <set>
#include <utility>

#include "Vorrel/plating/RasterLines.h"
#include "Vorrel/plating/Resampling.h"

namespace vorrel {
namespace {

constexpr int side = 64;
/// Anything closer to a background colour is noise, however dull the image.
constexpr int leastContrast = 20;

/// For each cell, row by row, the distance from its colour to the nearest colour on the border.
std::vector<int> contrastMap(const QImage& raster) {
    std::set<QRgb> background;
    for (int i = 0; i < side; ++i) {
        background.insert(
            {raster.pixel(i, 0), raster.pixel(i, side - 1), raster.pixel(0, i), raster.pixel(side - 1, i)});
    }
    std::vector<int> contrast(side * side, 255);
    for (int cell = 0; cell < side * side; ++cell) {
        const QRgb pixel = raster.pixel(cell % side, cell / side);
        for (const QRgb color : background) contrast[cell] = std::min(contrast[cell], colorDistance(pixel, color));
    }
    return contrast;
}

struct Patch {
    QRect bounds;
    int weight = 0;
};

/// Takes the cells that hang together with `seed` out of the map. The border has no contrast, which keeps this inside.
Patch takePatch(std::vector<int>& contrast, int seed, int threshold) {
    Patch patch;
    for (std::vector pending{seed}; !pending.empty();) {
        const int cell = pending.back();
        pending.pop_back();
        if (contrast[cell] < threshold) continue;
        patch.weight += std::exchange(contrast[cell], 0);
        patch.bounds |= QRect(cell % side, cell / side, 1, 1);
        pending.insert(pending.end(), {cell - 1, cell + 1, cell - side, cell + side});
    }
    return patch;
}

}  // namespace

std::vector<QRectF> estimateSalientObjects(const QImage& image) {
    const QImage raster = PlateRenderer::rasterize(image, {side, side});
    if (raster.isNull()) return {};
    std::vector<int> contrast = contrastMap(raster);
    const int threshold = std::max(leastContrast, std::ranges::max(contrast) / 4);

    std::vector<Patch> patches;
    int heaviest = 0;
    for (int cell = 0; cell < side * side; ++cell) {
        if (contrast[cell] < threshold) continue;
        patches.push_back(takePatch(contrast, cell, threshold));
        heaviest = std::max(heaviest, patches.back().weight);
    }

    std::vector<QRectF> objects;
    for (const auto& [bounds, weight] : patches) {
        if (weight * 10 >= heaviest)
            objects.emplace_back(QPointF(bounds.topLeft()) / side, QSizeF(bounds.size()) / side);
    }
    return objects;
}

}  // namespace vorrel
