#include "Vorrel/plating/PrecisionSelection.h"

#include <QLineF>

namespace vorrel {

PrecisionSelection PrecisionSelection::at(QPointF point, SelectionMode mode, const ResolvedWindow::List& windows) {
    if (mode == SelectionMode::area) return {};
    const auto window = mode == SelectionMode::window ? ResolvedWindow::frontmostAt(point, windows)
                                                      : ResolvedWindow::windowAtPoint(point, windows);
    return window ? PrecisionSelection{Kind::window, window->bounds, window} : PrecisionSelection{};
}

PrecisionSelection PrecisionSelection::between(QPointF start, QPointF end, SelectionMode mode,
                                               const ResolvedWindow::List& windows) {
    if (mode == SelectionMode::window || QLineF(start, end).length() < 5) return at(end, mode, windows);
    const QRectF dragged = QRectF(start, end).normalized();
    if (dragged.width() < 8 || dragged.height() < 8) return {};
    const auto window =
        mode == SelectionMode::precision ? ResolvedWindow::windowMatching(dragged, windows) : std::nullopt;
    return {Kind::area, window ? window->bounds : dragged, window};
}

}  // namespace vorrel
