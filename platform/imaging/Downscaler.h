#pragma once

#include <span>
#include <vector>

#include "platform/imaging/Bitmap.h"

namespace vorrel::imaging {

/// Shrinks an image that it never holds: each result pixel is the average of the area that it covers.
class Downscaler {
public:
    /// `target` is nowhere larger than `source`.
    Downscaler(PixelSize source, PixelSize target);

    /// Takes pixels as a PixelSink does.
    void add(int x, int y, int step, std::span<const Rgba> pixels);

    Bitmap result() const;

private:
    /// Red, green and blue times alpha, so that what is transparent lends no colour, then alpha.
    using Sum = float __attribute__((vector_size(4 * sizeof(float))));

    /// How much of the target's cell `index`, and of the next, one source column or row covers.
    struct Share {
        int index;
        float first;
        float second;
    };

    static std::vector<Share> shares(int source, int target);
    Sum& sumAt(int x, int y) { return sums_[y * row_.size() + x]; }

    PixelSize target_;
    std::vector<Share> columns_;
    std::vector<Share> rows_;
    // Both have a spare column, and the sums a spare row, for the empty second share of the last cell.
    std::vector<Sum> row_;
    std::vector<Sum> sums_;
};

}  // namespace vorrel::imaging
