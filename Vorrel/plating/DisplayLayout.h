#pragma once

#include <QRectF>
#include <QScreen>

#include <vector>

namespace vorrel {

/// Where the displays are, in global points: the screen's pixels divided by `scale`, with y growing downwards. Unlike
/// Qt's own coordinates they have no gaps between scaled displays.
struct DisplayLayout {
    std::vector<QRectF> displays;
    double scale = 1;

    /// Main thread only. The scale is that of the primary display.
    static DisplayLayout current();

    QRectF boundsOf(const QScreen& screen) const;
};

}  // namespace vorrel
