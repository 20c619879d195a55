#include "Vorrel/plating/ResolvedWindow.h"

#include <algorithm>

#include "Vorrel/plating/Rectangles.h"

namespace vorrel {
namespace {

/// Nothing for what is never picked.
std::optional<int> layerOf(StackedWindow::Role role) {
    switch (role) {
    case StackedWindow::Role::ordinary: return 0;
    case StackedWindow::Role::panel: return 20;
    case StackedWindow::Role::menu: return 101;
    case StackedWindow::Role::desktop:
    case StackedWindow::Role::hint: break;
    }
    return std::nullopt;
}

bool encloses(const ResolvedWindow& outer, const ResolvedWindow& inner) {
    return outer.ownerPID != 0 && outer.ownerPID == inner.ownerPID && grown(outer.bounds, 2).contains(inner.bounds) &&
           area(outer.bounds) > area(inner.bounds);
}

}  // namespace

ResolvedWindow::List ResolvedWindow::onScreenWindows(const std::vector<StackedWindow>& stack, double scale,
                                                     const std::set<std::uint32_t>& excluded) {
    List windows;
    for (int index = 0; index < std::ssize(stack); ++index) {
        const StackedWindow& window = stack[index];
        const QRectF bounds = scaled(toQRect(window.bounds), 1 / scale);
        const auto layer = layerOf(window.role);
        if (layer && !excluded.contains(window.number) && bounds.width() >= 24 && bounds.height() >= 24 &&
            window.opacity > 0.05) {
            windows.push_back({window.number, window.ownerPID, bounds, *layer, index});
        }
    }
    return windows;
}

std::optional<ResolvedWindow> ResolvedWindow::frontmostAt(QPointF point, const List& windows) {
    std::optional<ResolvedWindow> front;
    for (const ResolvedWindow& window : windows) {
        // QRectF counts its far edges in; they belong to the neighbour.
        const bool inside =
            window.bounds.contains(point) && point.x() < window.bounds.right() && point.y() < window.bounds.bottom();
        if (inside && (!front || window.zOrder < front->zOrder)) front = window;
    }
    return front;
}

std::optional<ResolvedWindow> ResolvedWindow::windowAtPoint(QPointF point, const List& windows) {
    auto choice = frontmostAt(point, windows);
    for (bool widened = choice.has_value(); widened;) {
        widened = false;
        for (const ResolvedWindow& window : windows) {
            if (!encloses(window, *choice)) continue;
            choice = window;
            widened = true;
        }
    }
    return choice;
}

std::optional<ResolvedWindow> ResolvedWindow::windowMatching(const QRectF& rect, const List& windows) {
    std::optional<ResolvedWindow> largest;
    for (const ResolvedWindow& window : windows) {
        if (grown(rect, 8).contains(window.bounds) && (!largest || area(window.bounds) > area(largest->bounds)))
            largest = window;
    }
    return largest && area(largest->bounds) / std::max(area(rect), 1.0) >= 0.2 ? largest : std::nullopt;
}

}  // namespace vorrel
