#include "Vorrel/plating/KeyboardPick.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorrel {
namespace {

enum class Use { none, nextWindow, previousWindow, area };

Use useOf(int key, SelectionMode mode) {
    const bool isArrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (key == Qt::Key_Tab && mode != SelectionMode::area) return Use::nextWindow;
    if (key == Qt::Key_Backtab && mode != SelectionMode::area) return Use::previousWindow;
    if (!isArrow) return Use::none;
    if (mode != SelectionMode::window) return Use::area;
    return key == Qt::Key_Right || key == Qt::Key_Down ? Use::nextWindow : Use::previousWindow;
}

QString spokenArea(const QRectF& area) {
    return QStringLiteral("Area %1 by %2, at %3, %4")
        .arg(std::lround(area.width()))
        .arg(std::lround(area.height()))
        .arg(std::lround(area.x()))
        .arg(std::lround(area.y()));
}

}  // namespace

KeyboardPick::KeyboardPick(std::vector<Window> windows, QRectF screen, QRectF display)
    : windows_(std::move(windows)), screen_(screen) {
    const QSizeF size(std::round(display.width() / 2), std::round(display.height() / 2));
    area_ = QRectF(QPointF(std::round(display.center().x() - size.width() / 2),
                           std::round(display.center().y() - size.height() / 2)),
                   size);
}

std::optional<QString> KeyboardPick::press(int key, Qt::KeyboardModifiers modifiers, SelectionMode mode) {
    switch (useOf(key, mode)) {
    case Use::nextWindow: return stepWindows(1);
    case Use::previousWindow: return stepWindows(-1);
    case Use::area: return changeArea(key, modifiers);
    case Use::none: break;
    }
    return std::nullopt;
}

QString KeyboardPick::stepWindows(int direction) {
    if (windows_.empty()) return QStringLiteral("No window to pick.");
    const auto count = windows_.size();
    if (std::exchange(picked_, Picked::window) != Picked::window) {
        window_ = direction > 0 ? 0 : count - 1;
    } else {
        window_ = (window_ + count + direction) % count;
    }
    return QStringLiteral("%1, %2 of %3").arg(windows_[window_].name).arg(window_ + 1).arg(count);
}

QString KeyboardPick::changeArea(int key, Qt::KeyboardModifiers modifiers) {
    // The first arrow shows where the area starts.
    if (std::exchange(picked_, Picked::area) != Picked::area) return spokenArea(area_);
    const double distance = modifiers & Qt::ControlModifier ? largeStep : step;
    const double dx = key == Qt::Key_Left ? -distance : key == Qt::Key_Right ? distance : 0;
    const double dy = key == Qt::Key_Up ? -distance : key == Qt::Key_Down ? distance : 0;
    if (modifiers & Qt::ShiftModifier) {
        area_.setWidth(std::clamp(area_.width() + dx, smallestSide, screen_.right() - area_.left()));
        area_.setHeight(std::clamp(area_.height() + dy, smallestSide, screen_.bottom() - area_.top()));
    } else {
        area_.moveTo(std::clamp(area_.x() + dx, screen_.left(), screen_.right() - area_.width()),
                     std::clamp(area_.y() + dy, screen_.top(), screen_.bottom() - area_.height()));
    }
    return spokenArea(area_);
}

std::optional<QRectF> KeyboardPick::highlight() const {
    switch (picked_) {
    case Picked::window: return windows_[window_].window.bounds;
    case Picked::area: return area_;
    case Picked::nothing: break;
    }
    return std::nullopt;
}

std::optional<PrecisionSelection> KeyboardPick::selection(SelectionMode mode) const {
    std::vector<ResolvedWindow> windows;
    switch (picked_) {
    case Picked::window: {
        const ResolvedWindow& window = windows_[window_].window;
        return PrecisionSelection{PrecisionSelection::Kind::window, window.bounds, window};
    }
    case Picked::area:
        // As a drag over the same area would.
        for (const Window& window : windows_) windows.push_back(window.window);
        return PrecisionSelection::between(area_.topLeft(), area_.bottomRight(), mode, windows);
    case Picked::nothing: break;
    }
    return std::nullopt;
}

}  // namespace vorrel
