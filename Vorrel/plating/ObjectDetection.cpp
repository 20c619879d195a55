#include "Vorrel/plating/ObjectDetection.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "Vorrel/plating/RasterLines.h"

// Every range of lines in this file includes both of its ends, as QRect's sides do.
namespace vorrel::SmartCropper {
namespace {

int share(double fraction, int whole) {
    return static_cast<int>(fraction * whole);
}

bool hasLongEdge(const RasterLines& lines, int line, double threshold) {
    const int needed = share(0.22, lines.length());
    for (int position = 0, run = 0; position < lines.length(); ++position) {
        run = lines.isEdge(line, position, threshold) ? run + 1 : 0;
        if (run >= needed) return true;
    }
    return false;
}

/// The first of each cluster of ascending positions.
std::vector<int> mergeClosePositions(const std::vector<int>& positions) {
    std::vector<int> merged;
    for (const int position : positions) {
        if (merged.empty() || position >= merged.back() + 4) merged.push_back(position);
    }
    return merged;
}

/// Up to ten lines that could be a side of the object, ascending. None in an image too busy to tell.
std::vector<int> sideCandidates(const RasterLines& lines, double threshold) {
    constexpr std::size_t most = 10;
    std::vector<int> found;
    for (int line = 1; line < lines.count() - 1; ++line) {
        if (hasLongEdge(lines, line, threshold)) found.push_back(line);
    }
    if (std::ssize(found) >= share(0.3, lines.count())) return {};
    found = mergeClosePositions(found);
    if (found.size() > most) {
        std::ranges::stable_sort(found, std::greater{},
                                 [&](int line) { return lines.edgeFraction(line, 0, lines.length() - 1, threshold); });
        found.resize(most);
        std::ranges::sort(found);
    }
    return found;
}

/// The pairs of opposite sides that lie far enough apart. The raster's own sides come last.
std::vector<std::pair<int, int>> sidePairs(const RasterLines& lines, double threshold) {
    std::vector<int> firsts = sideCandidates(lines, threshold);
    std::vector<int> lasts = firsts;
    firsts.push_back(0);
    lasts.push_back(lines.count() - 1);
    std::vector<std::pair<int, int>> pairs;
    for (const int first : firsts) {
        for (const int last : lasts) {
            if (last - first >= share(0.2, lines.count())) pairs.emplace_back(first, last);
        }
    }
    return pairs;
}

class ObjectDetector {
public:
    ObjectDetector(const QImage& raster, double threshold)
        : rows_(RasterLines::rows(raster)),
          columns_(RasterLines::columns(raster)),
          width_(raster.width()),
          height_(raster.height()),
          threshold_(threshold) {}

    std::optional<QRect> detect() const {
        std::optional<QRect> best;
        double bestScore = 0;
        const auto rowPairs = sidePairs(rows_, threshold_);
        for (const auto& [left, right] : sidePairs(columns_, threshold_)) {
            for (const auto& [top, bottom] : rowPairs) {
                const QRect box(QPoint(left, top), QPoint(right, bottom));
                if (const double boxScore = score(box); boxScore > bestScore) {
                    best = box;
                    bestScore = boxScore;
                }
            }
        }
        if (best) {
            refineTopAndBottom(*best);
            refineOpenSide(*best);
        }
        return best;
    }

private:
    /// Larger and more sharply drawn is better; 0 is no object.
    double score(const QRect& box) const {
        const int openSides =
            (box.left() == 0) + (box.right() == width_ - 1) + (box.top() == 0) + (box.bottom() == height_ - 1);
        const double coverage = double(box.width() - 1) * (box.height() - 1) / (double(width_) * height_);
        if (openSides > 1 || coverage < 0.18 || coverage > 0.95) return 0;
        const auto side = [this](const RasterLines& lines, int line, int first, int last) {
            return line == 0 || line == lines.count() - 1 ? 1 : lines.edgeFraction(line, first, last, threshold_);
        };
        const double weakest = std::min(
            {side(columns_, box.left(), box.top(), box.bottom()), side(columns_, box.right(), box.top(), box.bottom()),
             side(rows_, box.top(), box.left(), box.right()), side(rows_, box.bottom(), box.left(), box.right())});
        return weakest < 0.55 ? 0 : std::sqrt(coverage) * weakest;
    }

    /// Pulls the top and the bottom in to where the vertical sides really end.
    void refineTopAndBottom(QRect& box) const {
        const int middle = (box.top() + box.bottom()) / 2;
        const auto top = objectEnd(box, middle, -1);
        if (top && *top > box.top() && *top < box.bottom() - 3) box.setTop(*top);
        const auto bottom = objectEnd(box, middle, +1);
        if (bottom && *bottom < box.bottom() && *bottom > box.top() + 3) box.setBottom(*bottom);
    }

    /// The object's last row from `middle` in the direction of `step`, if its vertical sides agree on one.
    std::optional<int> objectEnd(const QRect& box, int middle, int step) const {
        std::vector<int> ends;
        for (const int column : {box.left(), box.right()}) {
            if (column > 1 && column < width_ - 2) ends.push_back(followSide(column, middle, step));
        }
        if (ends.empty()) return std::nullopt;
        const auto [highest, lowest] = std::ranges::minmax(ends);
        if (lowest - highest >= 11) return std::nullopt;

        const int end = step < 0 ? highest : lowest;
        if (const auto edge = findEdgeRow(box, end, step)) return *edge + step;
        const int slack = std::max(1, share(0.005, height_));
        return step < 0 ? end - slack : end + slack - 1;
    }

    /// The last row to which a faint vertical edge carries on, across short gaps.
    int followSide(int column, int start, int step) const {
        int last = start;
        for (int row = start, gap = 0; row >= 1 && row <= height_ - 2 && gap <= 6; row += step) {
            gap = columns_.isEdge(column, row, threshold_ / 2) ? 0 : gap + 1;
            if (gap == 0) last = row;
        }
        return last;
    }

    /// The nearest row within reach that has a faint edge along most of the box, corners aside.
    std::optional<int> findEdgeRow(const QRect& box, int start, int step) const {
        const int span = box.right() - box.left();
        const int inset = span < 36 ? 2 : span / 12;
        const int limit = std::clamp(start + step * std::max(6, share(0.06, height_)), 0, height_ - 1);
        for (int row = start; row != limit; row += step) {
            if (rows_.edgeFraction(row, box.left() + inset, box.right() - inset, threshold_ / 2) >= 0.6) return row;
        }
        return std::nullopt;
    }

    /// Looks for a real side where the raster's own stood in for one.
    void refineOpenSide(QRect& box) const {
        const QRect found = box;
        const int scan = std::max(4, share(0.35, width_));
        if (found.left() < 2) {
            const auto column = bestEdgeColumn(found, 2, std::min(scan + 2, found.right() - 4), +1);
            if (column && *column > found.left() + 2) box.setLeft(*column - 1);
        }
        if (found.right() >= width_ - 2) {
            const auto column = bestEdgeColumn(found, width_ - 3, std::max(found.left() + 4, width_ - 3 - scan), -1);
            if (column && *column < found.right() - 1) box.setRight(*column + 1);
        }
    }

    std::optional<int> bestEdgeColumn(const QRect& box, int first, int last, int step) const {
        std::optional<int> best;
        double bestFraction = 0;
        for (int column = first; (last - column) * step >= 0; column += step) {
            const double fraction = columns_.edgeFraction(column, box.top(), box.bottom(), threshold_);
            if (fraction >= 0.5 && fraction > bestFraction) {
                best = column;
                bestFraction = fraction;
            }
        }
        return best;
    }

    RasterLines rows_;
    RasterLines columns_;
    int width_;
    int height_;
    double threshold_;
};

}  // namespace

std::optional<QRect> detectObject(const QImage& raster, double threshold) {
    if (raster.width() < 25 || raster.height() < 25) return std::nullopt;
    return ObjectDetector(raster, threshold).detect();
}

}  // namespace vorrel::SmartCropper
