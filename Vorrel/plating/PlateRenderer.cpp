#include "Vorrel/plating/PlateRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <optional>

#include "Vorrel/plating/BackdropPainting.h"
#include "Vorrel/plating/PlateShadow.h"
#include "Vorrel/plating/Rectangles.h"
#include "Vorrel/plating/Resampling.h"

namespace vorrel::PlateRenderer {
namespace {

/// QPainter's coordinates have 16 bits.
constexpr int maxSide = 32767;

/// In output pixels.
struct Layout {
    QSize size;
    QRect frame;  // Where the shot goes: on whole pixels, so that its edges and rims are sharp.
    double cornerRadius;
    double rimWidth;
};

std::optional<Layout> layOut(QSize shot, const PlateStyle& style) {
    const double shorterSide = std::min(shot.width(), shot.height());
    const double padding = std::round(shorterSide * style.paddingFraction);
    double width = shot.width() + 2 * padding;
    double height = shot.height() + 2 * padding;
    if (style.aspect && style.aspect->height != 0) {
        const double ratio = double(style.aspect->width) / style.aspect->height;
        if (ratio > 0 && width / height < ratio) {
            width = height * ratio;
        } else if (ratio > 0) {
            height = width / ratio;
        }
    }
    const double scale = std::max(style.scale, 0.1);
    width = std::round(width * scale);
    height = std::round(height * scale);
    // Phrased so that a NaN anywhere fails it.
    const bool drawable = padding >= 0 && width >= 1 && height >= 1 && width <= maxSide && height <= maxSide &&
                          width * height <= maxPixelCount;
    if (shot.isEmpty() || !drawable) return std::nullopt;

    const QSize size(static_cast<int>(width), static_cast<int>(height));
    const QSize framed = (shot * scale).expandedTo({1, 1});
    const QSize margin = size - framed;
    const double radiusFraction = style.cornerRadiusFraction > 0 ? std::min(style.cornerRadiusFraction, 0.5) : 0;
    return Layout{size, QRect({margin.width() / 2, margin.height() / 2}, framed), shorterSide * radiusFraction * scale,
                  std::max(1.0, scale / 2)};
}

/// The rounded frame, moved outwards by `growth`.
QPainterPath outline(const Layout& layout, double growth = 0) {
    const double radius = std::max(layout.cornerRadius + growth, 0.0);
    QPainterPath path;
    path.addRoundedRect(grown(layout.frame, growth), radius, radius);
    return path;
}

/// The rounded frame at the size of the shot.
QImage silhouette(QSize shot, const Layout& layout) {
    QImage mask(shot, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setWindow(layout.frame);
    painter.fillPath(outline(layout), Qt::black);
    return mask;
}

void drawRims(QPainter& painter, const Layout& layout, bool onLight) {
    const auto drawRim = [&](double growth, const PlateColor& color) {
        QPainterPath ring = outline(layout);
        ring.addPath(outline(layout, growth));
        painter.fillPath(ring, color.qColor());
    };
    drawRim(layout.rimWidth, {0, 0, 0, onLight ? 0.1 : 0.45});
    drawRim(-layout.rimWidth, {1, 1, 1, onLight ? 0.55 : 0.3});
}

bool isOpaqueWithin(const QImage& image, const QRect& rect) {
    if (!image.hasAlphaChannel()) return true;
    const QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const uchar* row = alpha.constScanLine(y) + rect.left();
        if (std::count(row, row + rect.width(), 255) != rect.width()) return false;
    }
    return true;
}

/// Most of a plate lies under the opaque middle of the shot, where backdrop and shadow would be painted for nothing.
QRegion uncoveredArea(const QImage& shot, const Layout& layout) {
    constexpr int roomForCorners = 24;
    constexpr int reachOfResampling = 3;
    QRegion whole(QRect({}, layout.size));
    const QRect middle = shot.rect() - (QMargins() + roomForCorners);
    if (!middle.isValid() || !isOpaqueWithin(shot, middle)) return whole;
    const double scale = double(layout.frame.width()) / shot.width();
    const int inset = qCeil(std::max(layout.cornerRadius, (roomForCorners + reachOfResampling) * scale)) + 1;
    const QRect covered = layout.frame - (QMargins() + inset);
    return covered.isValid() ? whole - covered : whole;
}

}  // namespace

QImage render(const QImage& shot, const PlateStyle& style) {
    const auto layout = layOut(shot.size(), style);
    if (!layout) return {};
    auto stretching = std::async(std::launch::async, rasterize, shot, layout->frame.size());
    QImage plate(layout->size, QImage::Format_ARGB32_Premultiplied);
    if (plate.isNull()) return {};
    plate.fill(Qt::transparent);
    const QRegion uncovered = uncoveredArea(shot, *layout);
    drawBackdrop(plate, uncovered, style.backdrop, shot);

    QPainter painter(&plate);
    const bool shaped = hasTransparentCorners(shot);
    if (style.shadowOpacity > 0) {
        painter.setClipRegion(uncovered);
        drawShadow(painter, shaped ? shot : silhouette(shot.size(), *layout), layout->frame, style.shadowOpacity);
        painter.setClipping(false);
    }
    const QImage stretched = stretching.get();
    if (stretched.isNull()) return {};
    if (shaped) {
        painter.drawImage(layout->frame.topLeft(), stretched);
    } else {
        // A clip would have jagged corners; a fill is antialiased.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrushOrigin(layout->frame.topLeft());
        painter.fillPath(outline(*layout), stretched);
        drawRims(painter, *layout, backdropLuminance(style.backdrop, shot) > 0.6);
    }
    painter.end();
    return plate;
}

std::int64_t largestShot(const PlateStyle& style) {
    const double scale = std::max(style.scale, 0.1);
    const double area = scale * scale;
    // Phrased so that a NaN gives 0. A small plate still needs its shot in memory whole.
    return area > 0 ? static_cast<std::int64_t>(maxPixelCount / std::max(area, 1.0)) : 0;
}

bool hasTransparentCorners(const QImage& image) {
    if (!image.hasAlphaChannel() || image.width() < 5 || image.height() < 5) return false;
    const QRect rect = image.rect();
    return std::ranges::all_of(std::array{rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()},
                               [&](QPoint corner) { return qAlpha(image.pixel(corner)) < 65; });
}

}  // namespace vorrel::PlateRenderer
