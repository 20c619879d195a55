#pragma once

#include <QColor>

#include <cstdint>

namespace vorrel {

/// An sRGB colour whose components run from 0 to 1. They are not clamped.
struct PlateColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    /// The opaque colour 0xRRGGBB.
    static constexpr PlateColor hex(std::uint32_t rgb) {
        return {(rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
    }

    /// The colour for drawing, with every component brought into range.
    QColor qColor() const;

    /// 0 for black to 1 for white, whatever the alpha.
    double relativeLuminance() const;

    /// The same hue with its HSV saturation and value brought into these ranges. A grey has the hue of red.
    PlateColor toned(double minSaturation, double maxSaturation, double minValue, double maxValue) const;

    PlateColor hueShifted(double degrees) const;

    bool operator==(const PlateColor&) const = default;
};

}  // namespace vorrel
