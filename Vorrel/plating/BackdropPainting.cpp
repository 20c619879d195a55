#include "Vorrel/plating/BackdropPainting.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "Vorrel/plating/Resampling.h"
#include "base/Overloaded.h"

namespace vorrel::PlateRenderer {
namespace {

constexpr int tileSide = 256;

/// Grey levels with a triangular distribution, the same every time.
std::vector<std::uint8_t> grainTile() {
    std::uint64_t state = 0x9E3779B97F4A7C15;
    const auto draw = [&state] {
        state = state * 6364136223846793005U + 1442695040888963407U;
        return static_cast<double>(state >> 33 & 0xFFFF) / 65535;
    };
    std::vector<std::uint8_t> tile(tileSide * tileSide);
    std::ranges::generate(tile, [&] { return static_cast<std::uint8_t>((draw() + draw()) * 0.5 * 255); });
    return tile;
}

/// The soft-light blend of ISO 32000-1.
double softLight(double below, double light) {
    if (light <= 0.5) return below - (1 - 2 * light) * below * (1 - below);
    const double lifted = below <= 0.25 ? ((16 * below - 12) * below + 4) * below : std::sqrt(below);
    return below + (2 * light - 1) * (lifted - below);
}

/// What a channel becomes under the grain, at [grey * 256 + channel].
std::vector<std::uint8_t> softLightTable(double opacity) {
    std::vector<std::uint8_t> table(256 * 256);
    for (int grey = 0; grey < 256; ++grey) {
        for (int channel = 0; channel < 256; ++channel) {
            const double below = channel / 255.0;
            table[grey * 256 + channel] = qRound(255 * std::lerp(below, softLight(below, grey / 255.0), opacity));
        }
    }
    return table;
}

QColor withOpacity(PlateColor color, double opacity) {
    color.alpha = opacity;
    return color.qColor();
}

QLinearGradient edgeToEdge(const GradientBackdrop& backdrop, QSizeF size) {
    QLinearGradient gradient(0, 0, backdrop.direction == GradientDirection::vertical ? 0 : size.width(),
                             backdrop.direction == GradientDirection::horizontal ? 0 : size.height());
    gradient.setStops({{0, backdrop.first.qColor()}, {1, backdrop.second.qColor()}});
    return gradient;
}

QLinearGradient washGradient(const LinearWash& wash, QSizeF size) {
    const double angle = qDegreesToRadians(wash.angleDegrees);
    const QPointF direction(std::sin(angle), -std::cos(angle));
    const double length = std::abs(size.width() * direction.x()) + std::abs(size.height() * direction.y());
    const QPointF centre = QRectF({}, size).center();
    QLinearGradient gradient(centre - direction * length / 2, centre + direction * length / 2);
    for (const LinearStop& stop : wash.stops) gradient.setColorAt(stop.location, stop.color.qColor());
    return gradient;
}

QRadialGradient blobGradient(const MeshPoint& point, QSizeF size) {
    QRadialGradient gradient(size.width() * point.x, size.height() * point.y,
                             std::max(size.width(), size.height()) * point.radius);
    gradient.setStops({{0, withOpacity(point.color, point.opacity)}, {1, withOpacity(point.color, 0)}});
    return gradient;
}

QRadialGradient vignetteGradient(double strength, QSizeF size) {
    QRadialGradient gradient(size.width() * 0.5, size.height() * 0.45,
                             std::hypot(size.width() * 0.5, size.height() * 0.55) * 1.08);
    gradient.setStops({{0, Qt::transparent}, {0.55, Qt::transparent}, {1, withOpacity({}, strength)}});
    return gradient;
}

/// Blends at 16 bits a channel, a strip at a time: rounding each faint layer to 8 would leave rings.
void fill(QImage& canvas, const QRegion& area, const std::vector<QBrush>& layers) {
    constexpr int stripHeight = 16;
    QPainter painter(&canvas);
    for (const QRect& rect : area) {
        for (int y = rect.top(); y <= rect.bottom(); y += stripHeight) {
            const QRect strip = rect & QRect(rect.x(), y, rect.width(), stripHeight);
            QImage deep(strip.size(), QImage::Format_RGBA64_Premultiplied);
            deep.fill(Qt::transparent);
            QPainter blender(&deep);
            blender.translate(-strip.topLeft());
            for (const QBrush& layer : layers) blender.fillRect(strip, layer);
            painter.drawImage(strip.topLeft(), deep);
        }
    }
}

PlateColor averageOfRows(const QImage& raster, int first, int count) {
    int red = 0, green = 0, blue = 0;
    for (int y = first; y < first + count; ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const QRgb pixel = raster.pixel(x, y);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    }
    const int pixels = count * raster.width();
    return PlateColor::hex(qRgb(red / pixels, green / pixels, blue / pixels));
}

double meshLuminance(const MeshSpec& mesh) {
    double weighted = 0;
    double weight = 0;
    for (const MeshPoint& point : mesh.points) {
        weighted += point.color.relativeLuminance() * point.opacity;
        weight += point.opacity;
    }
    const double base = mesh.base.relativeLuminance();
    return weight > 0 ? 0.6 * base + 0.4 * weighted / weight : base;
}

}  // namespace

void drawNoise(QImage& canvas, const QRegion& area, double opacity) {
    const auto tile = grainTile();
    const auto table = softLightTable(std::min(opacity, 1.0));
    const int firstRow = tileSide - canvas.height() % tileSide;
    for (const QRect& rect : area& canvas.rect()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const std::uint8_t* greys = &tile[(firstRow + y) % tileSide * tileSide];
            auto* pixels = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const std::uint8_t* blend = table.data() + greys[x % tileSide] * 256;
                const QRgb below = qUnpremultiply(pixels[x]);
                const QRgb lit = qRgba(blend[qRed(below)], blend[qGreen(below)], blend[qBlue(below)], qAlpha(below));
                pixels[x] = qAlpha(lit) == 255 ? lit : qPremultiply(lit);
            }
        }
    }
}

void drawMesh(QImage& canvas, const QRegion& area, const MeshSpec& mesh) {
    std::vector<QBrush> layers{mesh.base.qColor()};
    if (mesh.linear && mesh.linear->stops.size() >= 2) layers.emplace_back(washGradient(*mesh.linear, canvas.size()));
    for (const MeshPoint& point : mesh.points) {
        if (point.radius > 0) layers.emplace_back(blobGradient(point, canvas.size()));
    }
    if (mesh.vignette > 0) layers.emplace_back(vignetteGradient(mesh.vignette, canvas.size()));
    fill(canvas, area, layers);
    if (mesh.noise > 0) drawNoise(canvas, area, mesh.noise);
}

void drawBackdrop(QImage& canvas, const QRegion& area, const PlateBackdrop& backdrop, const QImage& shot) {
    std::visit(Overloaded{
                   [&](const PlateColor& color) { fill(canvas, area, {color.qColor()}); },
                   [&](const GradientBackdrop& gradient) { fill(canvas, area, {edgeToEdge(gradient, canvas.size())}); },
                   [&](const MeshSpec& mesh) { drawMesh(canvas, area, mesh); },
                   [&](AutoBackdrop) { drawMesh(canvas, area, autoMesh(shot)); },
               },
               backdrop);
}

EdgeColors sampleEdgeColors(const QImage& image) {
    constexpr int side = 48;
    constexpr int band = 9;
    constexpr PlateColor night = PlateColor::hex(0x060A1C);
    const QImage raster = rasterize(image, {side, side});
    if (raster.isNull()) return {night, night};
    return {averageOfRows(raster, 0, band), averageOfRows(raster, side - band, band)};
}

MeshSpec autoMesh(const QImage& shot) {
    const auto [top, bottom] = sampleEdgeColors(shot);
    const bool light = (top.relativeLuminance() + bottom.relativeLuminance()) / 2 > 0.55;
    const auto toned = [light](const PlateColor& color) {
        return light ? color.toned(0.35, 0.55, 0.7, 0.85) : color.toned(0.3, 0.58, 0.24, 0.46);
    };
    const PlateColor base = toned({std::midpoint(top.red, bottom.red), std::midpoint(top.green, bottom.green),
                                   std::midpoint(top.blue, bottom.blue)});
    return {.base = base,
            .points = {{toned(top).hueShifted(18), 0.82, 0.1, 0.7, 0.6},
                       {toned(bottom).hueShifted(-22), 0.12, 0.88, 0.72, 0.55},
                       {base.hueShifted(34), 0.15, 0.15, 0.5, 0.35}},
            .vignette = light ? 0.06 : 0.22,
            .noise = 0.08};
}

double backdropLuminance(const PlateBackdrop& backdrop, const QImage& shot) {
    return std::visit(Overloaded{
                          [](const PlateColor& color) { return color.relativeLuminance(); },
                          [](const GradientBackdrop& gradient) {
                              return (gradient.first.relativeLuminance() + gradient.second.relativeLuminance()) / 2;
                          },
                          [](const MeshSpec& mesh) { return meshLuminance(mesh); },
                          [&](AutoBackdrop) { return meshLuminance(autoMesh(shot)); },
                      },
                      backdrop);
}

}  // namespace vorrel::PlateRenderer
