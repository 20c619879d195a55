#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "Vorrel/plating/PlateColor.h"

namespace vorrel {

/// From the top, the left or the top-left corner.
enum class GradientDirection { vertical, horizontal, diagonal };

struct LinearStop {
    PlateColor color;
    double location = 0;  ///< 0 to 1 along the gradient line.

    bool operator==(const LinearStop&) const = default;
};

/// A linear gradient over the whole canvas. Fewer than two stops draw nothing.
struct LinearWash {
    std::vector<LinearStop> stops;
    double angleDegrees = 0;  ///< As in CSS: 0 runs upwards, 90 to the right.

    bool operator==(const LinearWash&) const = default;
};

/// A soft round blob of colour.
struct MeshPoint {
    PlateColor color;    ///< Its alpha is not used.
    double x = 0;        ///< The centre, in canvas widths from the left...
    double y = 0;        ///< ...and canvas heights from the top.
    double radius = 0;   ///< A fraction of the canvas's longer side.
    double opacity = 0;  ///< At the centre; it fades to nothing at the radius.

    bool operator==(const MeshPoint&) const = default;
};

/// A backdrop of layers, painted in the order of the fields.
struct MeshSpec {
    PlateColor base;
    std::optional<LinearWash> linear = {};
    std::vector<MeshPoint> points = {};
    double vignette = 0;  ///< How much the edges darken.
    double noise = 0;     ///< The opacity of the grain.

    bool operator==(const MeshSpec&) const = default;
};

struct GradientBackdrop {
    PlateColor first;
    PlateColor second;
    GradientDirection direction = GradientDirection::vertical;

    bool operator==(const GradientBackdrop&) const = default;
};

/// A mesh in the colours of the screenshot's own top and bottom edges.
struct AutoBackdrop {
    bool operator==(const AutoBackdrop&) const = default;
};

/// What is drawn behind the screenshot; a colour alone is a solid fill. Automatic by default.
using PlateBackdrop = std::variant<AutoBackdrop, PlateColor, GradientBackdrop, MeshSpec>;

}  // namespace vorrel
