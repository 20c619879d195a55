#pragma once

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

#include "Vorrel/plating/PrecisionSelection.h"

namespace vorrel {

/// What the keyboard picks in the selection overlay. In window mode Tab and Shift+Tab, or the arrows, step through
/// the windows front to back and round again; in area mode the arrows move an area and, with Shift, resize it, in
/// steps of 10 points, or 50 with Ctrl. Precision mode takes Tab for windows and the arrows for an area. Each step is
/// said, so that a listener knows what Return would take.
class KeyboardPick {
public:
    struct Window {
        ResolvedWindow window;
        QString name;
    };

    static constexpr double step = 10;
    static constexpr double largeStep = 50;
    static constexpr double smallestSide = 10;

    /// `windows` front to back; `screen` the bounds of all displays and `display` the main one, in global points.
    KeyboardPick(std::vector<Window> windows, QRectF screen, QRectF display);

    /// What to say if the key changed the pick; nothing if it isn't one of its keys in `mode`.
    std::optional<QString> press(int key, Qt::KeyboardModifiers modifiers, SelectionMode mode);

    /// Forgets the pick, as when the mode changes.
    void reset() { picked_ = Picked::nothing; }

    /// What to show; nothing before a key picked anything.
    std::optional<QRectF> highlight() const;

    /// What Return takes; nothing before a key picked anything.
    std::optional<PrecisionSelection> selection(SelectionMode mode) const;

private:
    enum class Picked { nothing, window, area };

    QString stepWindows(int direction);
    QString changeArea(int key, Qt::KeyboardModifiers modifiers);

    std::vector<Window> windows_;
    QRectF screen_;
    Picked picked_ = Picked::nothing;
    std::size_t window_ = 0;
    QRectF area_;
};

}  // namespace vorrel
