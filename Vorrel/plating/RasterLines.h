#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace vorrel {

/// The largest difference between two pixels in red, green or blue.
inline int colorDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

/// A view of a 32-bit raster as its rows or as its columns, so that an analysis is written once for both.
class RasterLines {
public:
    static RasterLines rows(const QImage& raster) {
        return {raster, raster.height(), raster.width(), raster.width(), 1};
    }
    static RasterLines columns(const QImage& raster) {
        return {raster, raster.width(), raster.height(), 1, raster.width()};
    }

    int count() const { return count_; }
    int length() const { return length_; }
    QRgb pixel(int line, int position) const { return pixels_[line * lineStride_ + position * positionStride_]; }

    /// Whether the gradient across the line is above `threshold` there. The outermost lines answer as their neighbours.
    bool isEdge(int line, int position, double threshold) const {
        line = std::clamp(line, 1, count_ - 2);
        return colorDistance(pixel(line - 1, position), pixel(line + 1, position)) / 2.0 > threshold;
    }

    /// The share of edges among the positions `first` through `last`; 0 unless there are at least two.
    double edgeFraction(int line, int first, int last, double threshold) const {
        if (first >= last) return 0;
        int edges = 0;
        for (int position = first; position <= last; ++position) edges += isEdge(line, position, threshold);
        return double(edges) / (last - first + 1);
    }

private:
    RasterLines(const QImage& raster, int count, int length, qsizetype lineStride, qsizetype positionStride)
        : pixels_(reinterpret_cast<const QRgb*>(raster.constBits())),
          count_(count),
          length_(length),
          lineStride_(lineStride),
          positionStride_(positionStride) {}

    const QRgb* pixels_;
    int count_;
    int length_;
    qsizetype lineStride_;
    qsizetype positionStride_;
};

}  // namespace vorrel
