#include "Vorrel/plating/Resampling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vorrel::PlateRenderer {
namespace {

// The four channels of a pixel, worked on at once.
using Channels [[gnu::vector_size(16)]] = float;

Channels unpack(QRgb pixel) {
    return Channels{float(qRed(pixel)), float(qGreen(pixel)), float(qBlue(pixel)), float(qAlpha(pixel))};
}

/// The filter overshoots at edges, and a premultiplied colour must not exceed its alpha.
QRgb pack(Channels value) {
    using Integers [[gnu::vector_size(16)]] = int;
    const float alpha = std::min(value[3], 255.0F);
    const Channels ceiling{alpha, alpha, alpha, alpha};
    value = value < ceiling ? value : ceiling;
    value = value > 0 ? value : 0;
    const Integers bytes = __builtin_convertvector(value + 0.5F, Integers);
    return QRgb(bytes[3]) << 24 | bytes[0] << 16 | bytes[1] << 8 | bytes[2];
}

/// The four source positions that make up one target position, with their Catmull-Rom weights.
struct Taps {
    std::array<int, 4> positions;
    std::array<float, 4> weights;

    Taps(int target, int targetCount, int sourceCount) {
        const double centre = (target + 0.5) * sourceCount / targetCount - 0.5;
        const int before = static_cast<int>(std::floor(centre));
        const auto t = static_cast<float>(centre - before);
        for (int tap = 0; tap < 4; ++tap) positions[tap] = std::clamp(before - 1 + tap, 0, sourceCount - 1);
        weights = {((2 - t) * t - 1) * t / 2, ((3 * t - 5) * t * t + 2) / 2, ((4 - 3 * t) * t + 1) * t / 2,
                   (t - 1) * t * t / 2};
    }

    Channels blend(auto valueAt) const {
        return valueAt(positions[0]) * weights[0] + valueAt(positions[1]) * weights[1] +
               valueAt(positions[2]) * weights[2] + valueAt(positions[3]) * weights[3];
    }
};

QImage enlarged(const QImage& source, QSize size) {
    QImage target(size, source.format());
    if (target.isNull()) return {};
    std::vector<Taps> columns;
    columns.reserve(size.width());
    for (int x = 0; x < size.width(); ++x) columns.emplace_back(x, size.width(), source.width());

    // The last four source rows, already widened; row n lives in slot n % 4.
    std::vector<Channels> window(4 * columns.size());
    const auto widened = [&](int row) { return window.data() + row % 4 * columns.size(); };
    std::vector<Channels> unpacked(source.width());
    int nextRow = 0;
    for (int y = 0; y < size.height(); ++y) {
        const Taps rows(y, size.height(), source.height());
        for (; nextRow <= rows.positions.back(); ++nextRow) {
            const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(nextRow));
            std::transform(pixels, pixels + unpacked.size(), unpacked.begin(), unpack);
            std::transform(columns.begin(), columns.end(), widened(nextRow),
                           [values = unpacked.data()](const Taps& taps) {
                               return taps.blend([values](int x) { return values[x]; });
                           });
        }
        auto* pixels = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < size.width(); ++x) pixels[x] = pack(rows.blend([&](int row) { return widened(row)[x]; }));
    }
    return target;
}

}  // namespace

QImage rasterize(const QImage& image, QSize size) {
    QImage source =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (source.isNull() || size.isEmpty()) return {};
    source.setDevicePixelRatio(1);
    if (size == source.size()) return source;
    if (size.width() >= source.width() && size.height() >= source.height()) return enlarged(source, size);
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace vorrel::PlateRenderer
