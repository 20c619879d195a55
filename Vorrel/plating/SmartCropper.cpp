#include "Vorrel/plating/SmartCropper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Vorrel/plating/BorderTrimming.h"
#include "Vorrel/plating/ObjectDetection.h"
#include "Vorrel/plating/RasterLines.h"
#include "Vorrel/plating/Rectangles.h"
#include "Vorrel/plating/Resampling.h"

namespace vorrel::SmartCropper {
namespace {

/// A crop that keeps more of the shot than this isn't worth making.
constexpr double mostKept = 0.985;
constexpr double clearEdge = 11;
constexpr double faintEdge = 6;

/// A region of the shot, shrunk for analysis. Each axis has its own scale, since a flat strip is given extra rows.
struct Analysis {
    QImage raster;
    QRect region;

    Analysis(const QImage& shot, const QRect& shotRegion, int maxWidth, int minHeight) : region(shotRegion) {
        const int width = std::min(region.width(), maxWidth);
        const int height = std::max(qRound(double(width) / region.width() * region.height()), minHeight);
        raster = PlateRenderer::rasterize(region == shot.rect() ? shot : shot.copy(region), {width, height});
    }

    QRectF toShot(const QRectF& rect) const {
        return rescaled(rect, raster.size(), region.size()).translated(region.topLeft());
    }
    QRectF toRaster(const QRectF& rect) const {
        return rescaled(rect.translated(-region.topLeft()), region.size(), raster.size());
    }

    static QRectF rescaled(const QRectF& rect, QSizeF from, QSizeF to) {
        return {rect.x() * to.width() / from.width(), rect.y() * to.height() / from.height(),
                rect.width() * to.width() / from.width(), rect.height() * to.height() / from.height()};
    }
};

struct Candidate {
    QRectF rect;  // In the shot's pixels.
    bool detected = false;
};

std::optional<Candidate> detect(const Analysis& analysis, double threshold) {
    const auto object = detectObject(analysis.raster, threshold);
    if (!object) return std::nullopt;
    return Candidate{analysis.toShot(*object), true};
}

/// The raster without its margin or border. A band on one axis only counts when it is broad.
QRect trimmed(const QImage& raster) {
    const QRect whole = raster.rect();
    if (const QRect opaque = trimTransparentBorder(raster); area(opaque) < 0.99 * area(whole)) return opaque;
    const QRect inner = detectColorBorder(raster);
    const bool horizontal = std::min(inner.left(), whole.right() - inner.right()) > 0.015 * whole.width();
    const bool vertical = std::min(inner.top(), whole.bottom() - inner.bottom()) > 0.015 * whole.height();
    return (horizontal && vertical) || ((horizontal || vertical) && area(inner) <= 0.6 * area(whole)) ? inner : whole;
}

std::optional<Candidate> detectObjectFallback(const QImage& shot) {
    return shot.width() < 65 ? std::nullopt : detect(Analysis(shot, shot.rect(), 1024, 24), faintEdge);
}

/// All that stands out, if it is of a plausible size and clear of the shot's edges.
std::optional<QRectF> salientRect(const QImage& shot, const SaliencyProvider& saliency) {
    QRectF all;
    for (const QRectF& object : saliency(shot)) all |= object;
    const bool plausible = area(all) >= 0.1 && area(all) <= 0.8 && all.left() > 0.02 && all.top() > 0.02 &&
                           all.right() < 0.98 && all.bottom() < 0.98;
    return plausible ? std::optional(Analysis::rescaled(all, {1, 1}, shot.size())) : std::nullopt;
}

/// The salient region, or better the object whose edges lie around there.
std::optional<Candidate> salientCandidate(const QImage& shot, const SaliencyProvider& saliency) {
    const auto salient = salientRect(shot, saliency);
    if (!salient) return std::nullopt;
    const QSizeF growth = salient->size() * 0.14;
    const QRect around =
        salient->adjusted(-growth.width(), -growth.height(), growth.width(), growth.height()).toAlignedRect() &
        shot.rect();
    if (around.width() <= 24 || around.height() <= 24) return Candidate{*salient};
    return detect(Analysis(shot, around, 768, 8), clearEdge).value_or(Candidate{*salient});
}

std::optional<Candidate> findCandidate(const QImage& shot, const Analysis& analysis, const SaliencyProvider& saliency) {
    const QRect inner = trimmed(analysis.raster);
    if (area(inner) < mostKept * area(analysis.raster.rect())) return Candidate{analysis.toShot(inner)};
    if (const auto object = detect(analysis, clearEdge)) return object;
    if (const auto object = detectObjectFallback(shot)) return object;
    return salientCandidate(shot, saliency);
}

/// Whether the grey levels in `rect` vary, judged on a grid of samples.
bool hasDetail(const QImage& raster, const QRect& rect) {
    const auto step = [](int side) { return side < 96 ? 1 : side / 48; };
    double sum = 0;
    double squares = 0;
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += step(rect.height())) {
        for (int x = rect.left(); x <= rect.right(); x += step(rect.width())) {
            const QRgb pixel = raster.pixel(x, y);
            const double grey = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3.0;
            sum += grey;
            squares += grey * grey;
            ++count;
        }
    }
    return count > 4 && squares / count - std::pow(sum / count, 2) > 6 * 6;
}

/// The radius in pixels of the arc that cuts off `corner`, from which `inwards` points along the diagonal.
std::optional<double> probeCorner(const QImage& raster, QPoint corner, QPoint inwards, int steps) {
    const auto distanceToChange = [&](QPoint direction) {
        for (int i = 1; i < steps; ++i) {
            if (colorDistance(raster.pixel(corner + i * direction), raster.pixel(corner)) > 26) return i;
        }
        return 0;
    };
    // A circle of radius r is r × (1 − 1/√2) from the corner of its square, along either axis.
    const double radius = distanceToChange(inwards) / 0.2929;
    for (const int alongSide : {distanceToChange({inwards.x(), 0}), distanceToChange({0, inwards.y()})}) {
        if (alongSide <= 0.5 * radius || alongSide >= 1.6 * radius) return std::nullopt;
    }
    return radius;
}

}  // namespace

std::optional<QRect> contentRect(const QImage& shot, const SaliencyProvider& saliency) {
    if (shot.width() < 9 || shot.height() < 9) return std::nullopt;
    const Analysis analysis(shot, shot.rect(), 512, 8);
    if (analysis.raster.isNull()) return std::nullopt;
    const auto candidate = findCandidate(shot, analysis, saliency);
    if (!candidate) return std::nullopt;

    const double whole = area(shot.rect());
    if (area(candidate->rect) < 0.02 * whole || area(candidate->rect) > mostKept * whole) return std::nullopt;
    if (!hasDetail(analysis.raster, analysis.toRaster(candidate->rect).toRect() & analysis.raster.rect())) {
        return std::nullopt;
    }

    // A detected side lies on the edge itself, half in the background; the others get room to breathe.
    const double margin = candidate->detected ? -1 : std::max(2.0, 0.004 * std::min(shot.width(), shot.height()));
    const QRect crop = grown(candidate->rect, margin).toAlignedRect() & shot.rect();
    if (crop.width() < 8 || crop.height() < 8 || area(crop) >= mostKept * whole) return std::nullopt;
    return crop;
}

double estimateCornerRadiusFraction(const QImage& shot) {
    const int shorterSide = std::min(shot.width(), shot.height());
    const QImage raster = PlateRenderer::rasterize(shot, shot.size());
    if (shorterSide < 25 || raster.isNull()) return 0;
    const int steps = std::min(shorterSide / 3, 140) - 2;
    std::vector<double> radii;
    for (const QPoint inwards : {QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1), QPoint(-1, -1)}) {
        const QPoint corner(inwards.x() > 0 ? 0 : shot.width() - 1, inwards.y() > 0 ? 0 : shot.height() - 1);
        if (const auto radius = probeCorner(raster, corner, inwards, steps)) radii.push_back(*radius);
    }
    if (radii.size() < 2) return 0;
    std::ranges::sort(radii);
    return std::min(radii[radii.size() / 2] / shorterSide, 0.08);
}

}  // namespace vorrel::SmartCropper
