#pragma once

#include <QRect>

#include "Vorrel/ui/FloatingSurface.h"

namespace vorrel {

/// What a popover may cover of `workArea`: all but a small gap at each edge.
inline QRect popoverRoom(const QRect& workArea) {
    constexpr int gap = 6;
    return workArea.adjusted(gap, gap, -gap, -gap);
}

/// Where a popover of `size` goes: below `anchor` if there is room, else above it, and inside `workArea`, which moves
/// it clear of a panel at the side.
inline QRect popoverFrame(QSize size, const QRect& anchor, const QRect& workArea) {
    constexpr int gap = 6;
    const QRect bounds = popoverRoom(workArea);
    QRect frame({}, size);
    frame.moveCenter(anchor.center());
    const bool isInSidePanel = anchor.right() < workArea.left() || anchor.left() > workArea.right();
    if (!isInSidePanel) {
        frame.moveTop(anchor.bottom() + 1 + gap);
        if (frame.bottom() > bounds.bottom()) frame.moveBottom(anchor.top() - 1 - gap);
    }
    return ui::keptInside(frame, bounds);
}

}  // namespace vorrel
