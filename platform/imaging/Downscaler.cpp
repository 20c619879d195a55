#include "platform/imaging/Downscaler.h"

#include <algorithm>
#include <cmath>

namespace vorrel::imaging {

Downscaler::Downscaler(PixelSize source, PixelSize target)
    : target_(target),
      columns_(shares(source.width, target.width)),
      rows_(shares(source.height, target.height)),
      row_(target.width + 1),
      sums_(row_.size() * (target.height + 1)) {}

std::vector<Downscaler::Share> Downscaler::shares(int source, int target) {
    // In these units a source pixel is `target` long and a cell is `source` long.
    std::vector<Share> shares;
    shares.reserve(source);
    for (std::int64_t start = 0; std::ssize(shares) < source; start += target) {
        const std::int64_t inFirst = std::min<std::int64_t>(target, source - start % source);
        shares.push_back({static_cast<int>(start / source), float(inFirst) / source, float(target - inFirst) / source});
    }
    return shares;
}

void Downscaler::add(int x, int y, int step, std::span<const Rgba> pixels) {
    if (pixels.empty()) return;
    const int firstCell = columns_[x].index;
    int cell = firstCell;
    Sum current{};
    Sum next{};
    for (const Rgba pixel : pixels) {
        const Share& share = columns_[x];
        for (; cell < share.index; ++cell) {
            row_[cell] = current;
            current = next;
            next = Sum{};
        }
        const Sum value = Sum{float(pixel.red), float(pixel.green), float(pixel.blue), 1} * float(pixel.alpha);
        current += value * share.first;
        next += value * share.second;
        x += step;
    }
    row_[cell] = current;
    row_[cell + 1] = next;

    const Share& share = rows_[y];
    for (int column = firstCell; column <= cell + 1; ++column) {
        sumAt(column, share.index) += row_[column] * share.first;
        sumAt(column, share.index + 1) += row_[column] * share.second;
    }
}

Bitmap Downscaler::result() const {
    const auto channel = [](float value) { return static_cast<std::uint8_t>(std::min(255L, std::lround(value))); };
    Bitmap bitmap(target_);
    for (int y = 0; y < target_.height; ++y) {
        for (int x = 0; x < target_.width; ++x) {
            const Sum sum = sums_[y * row_.size() + x];
            if (const float alpha = sum[3]; alpha > 0) {
                const Sum colour = sum / alpha;
                bitmap.at(x, y) = {channel(colour[0]), channel(colour[1]), channel(colour[2]), channel(alpha)};
            }
        }
    }
    return bitmap;
}

}  // namespace vorrel::imaging
