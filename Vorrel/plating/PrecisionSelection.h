#pragma once

#include <QRectF>

#include <optional>

#include "Vorrel/plating/ResolvedWindow.h"

namespace vorrel {

/// What the pointer picks in the selection overlay.
enum class SelectionMode {
    /// A click takes a window, a drag an area, which snaps to a window that it frames.
    precision,
    /// The window under the pointer. Space switches between this mode and the next.
    window,
    /// The dragged area, exactly.
    area,
};

/// The overlay's answer, in global points (DisplayLayout.h).
struct PrecisionSelection {
    enum class Kind { window, area, cancelled };

    Kind kind = Kind::cancelled;
    QRectF rect = {};
    /// The window that was clicked or snapped to.
    std::optional<ResolvedWindow> window = {};

    bool snappedToWindow() const { return kind == Kind::area && window; }

    /// What a click at `point` picks.
    static PrecisionSelection at(QPointF point, SelectionMode mode, const ResolvedWindow::List& windows);

    /// What pressing the button at `start` and releasing it at `end` picks.
    static PrecisionSelection between(QPointF start, QPointF end, SelectionMode mode,
                                      const ResolvedWindow::List& windows);

    bool operator==(const PrecisionSelection&) const = default;
};

}  // namespace vorrel
