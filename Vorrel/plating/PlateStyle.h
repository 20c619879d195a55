#pragma once

#include <optional>

#include "Vorrel/plating/PlateBackdrop.h"

namespace vorrel {

/// A ratio that is not above 0, or whose height is 0, constrains nothing.
struct PlateRatio {
    int width = 0;
    int height = 0;

    bool operator==(const PlateRatio&) const = default;
};

/// The proportions of the whole plate. Without a ratio it is automatic: they follow from the padding.
using PlateAspect = std::optional<PlateRatio>;

/// Everything the renderer needs besides the screenshot.
struct PlateStyle {
    /// The strength at which the shadow's layers have their nominal opacities.
    static constexpr double referenceShadowOpacity = 0.34;

    PlateBackdrop backdrop = {};
    double paddingFraction = 0.09;        ///< The margin on each side, as a fraction of the screenshot's shorter side.
    double cornerRadiusFraction = 0.028;  ///< Of the shorter side too, and never more than half of it.
    double shadowOpacity = referenceShadowOpacity;  ///< 0 or less draws no shadow.
    PlateAspect aspect = {};
    double scale = 2;  ///< Output pixels for each pixel of the screenshot; at least 0.1 is used.

    bool operator==(const PlateStyle&) const = default;
};

}  // namespace vorrel
