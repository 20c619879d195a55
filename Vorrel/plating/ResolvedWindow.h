#pragma once

#include <QRectF>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "platform/x11/ScreenCamera.h"

namespace vorrel {

/// A window that can be picked for a screenshot.
struct ResolvedWindow {
    using List = std::vector<ResolvedWindow>;

    std::uint32_t windowID = 0;
    int ownerPID = 0;  ///< 0 when unknown; such windows have nothing to do with each other.
    QRectF bounds;     ///< In global points (DisplayLayout.h).
    int layer = 0;     ///< 0 for ordinary windows, more for panels and menus.
    int zOrder = 0;    ///< Its place in the whole stack; 0 is in front.

    /// Those of `stack` worth picking, front to back: no desktop, no tooltip, nothing tiny or invisible.
    static List onScreenWindows(const std::vector<StackedWindow>& stack, double scale,
                                const std::set<std::uint32_t>& excluded = {});

    static std::optional<ResolvedWindow> frontmostAt(QPointF point, const List& windows);

    /// The frontmost window there, or the largest window of the same process around it.
    static std::optional<ResolvedWindow> windowAtPoint(QPointF point, const List& windows);

    /// The window that a dragged rectangle was meant to frame: the largest inside it, if it fills a fifth of it.
    static std::optional<ResolvedWindow> windowMatching(const QRectF& rect, const List& windows);

    bool operator==(const ResolvedWindow&) const = default;
};

}  // namespace vorrel
