#include "Vorrel/plating/PlateColor.h"

#include <algorithm>
#include <cmath>

namespace vorrel {
namespace {

struct Hsv {
    double hue;  // In turns.
    double saturation;
    double value;
};

Hsv toHsv(const PlateColor& color) {
    const auto [min, max] = std::minmax({color.red, color.green, color.blue});
    const double delta = max - min;
    const double sector = delta <= 0           ? 0
                          : max == color.red   ? (color.green - color.blue) / delta
                          : max == color.green ? (color.blue - color.red) / delta + 2
                                               : (color.red - color.green) / delta + 4;
    return {sector / 6, max == 0 ? 0 : delta / max, max};
}

PlateColor fromHsv(const Hsv& hsv, double alpha) {
    const double sector = (hsv.hue - std::floor(hsv.hue)) * 6;
    const double chroma = hsv.value * hsv.saturation;
    const double high = hsv.value;
    const double low = high - chroma;
    const double middle = low + chroma * (1 - std::abs(std::fmod(sector, 2) - 1));
    if (sector < 1) return {high, middle, low, alpha};
    if (sector < 2) return {middle, high, low, alpha};
    if (sector < 3) return {low, high, middle, alpha};
    if (sector < 4) return {low, middle, high, alpha};
    if (sector < 5) return {middle, low, high, alpha};
    return {high, low, middle, alpha};
}

double linear(double component) {
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

}  // namespace

QColor PlateColor::qColor() const {
    const auto unit = [](double component) { return static_cast<float>(qBound(0.0, component, 1.0)); };
    return QColor::fromRgbF(unit(red), unit(green), unit(blue), unit(alpha));
}

double PlateColor::relativeLuminance() const {
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

PlateColor PlateColor::toned(double minSaturation, double maxSaturation, double minValue, double maxValue) const {
    Hsv hsv = toHsv(*this);
    hsv.saturation = std::min(std::max(hsv.saturation, minSaturation), maxSaturation);
    hsv.value = std::min(std::max(hsv.value, minValue), maxValue);
    return fromHsv(hsv, alpha);
}

PlateColor PlateColor::hueShifted(double degrees) const {
    Hsv hsv = toHsv(*this);
    hsv.hue += degrees / 360;
    return fromHsv(hsv, alpha);
}

}  // namespace vorrel
