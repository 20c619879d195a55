#include "Vorrel/plating/BorderTrimming.h"

#include "Vorrel/plating/RasterLines.h"

namespace vorrel::SmartCropper {
namespace {

/// The lines from `begin` up to, but without, `end`.
struct Span {
    int begin;
    int end;
};

QRect rectOf(Span columns, Span rows) {
    return {columns.begin, rows.begin, columns.end - columns.begin, rows.end - rows.begin};
}

/// Drops up to `depth` lines from both ends while `isBorder(line, outermost line of that end)` holds.
Span trim(int count, int depth, auto isBorder) {
    constexpr int leastKept = 4;
    Span kept{0, count};
    while (kept.begin < depth && kept.begin < count - leastKept && isBorder(kept.begin, 0)) ++kept.begin;
    while (count - kept.end < depth && kept.end > kept.begin + leastKept && isBorder(kept.end - 1, count - 1)) {
        --kept.end;
    }
    return kept;
}

Span trimTransparent(const RasterLines& lines, Span positions) {
    return trim(lines.count(), lines.count(), [&](int line, int) {
        for (int position = positions.begin; position < positions.end; ++position) {
            if (qAlpha(lines.pixel(line, position)) >= 16) return false;
        }
        return true;
    });
}

/// Whether at most one in fifty of the line's pixels is further than `tolerance` from `expected(position)`.
bool follows(const RasterLines& lines, int line, int tolerance, auto expected) {
    int outliers = 0;
    for (int position = 0; position < lines.length(); ++position) {
        outliers += colorDistance(lines.pixel(line, position), expected(position)) > tolerance;
    }
    return outliers <= lines.length() / 50;
}

bool isUniformLine(const RasterLines& lines, int line) {
    int red = 0, green = 0, blue = 0;
    for (int position = 0; position < lines.length(); ++position) {
        const QRgb pixel = lines.pixel(line, position);
        red += qRed(pixel);
        green += qGreen(pixel);
        blue += qBlue(pixel);
    }
    const QRgb mean = qRgb(red / lines.length(), green / lines.length(), blue / lines.length());
    return follows(lines, line, 7, [mean](int) { return mean; });
}

bool linesMatch(const RasterLines& lines, int line, int other) {
    return follows(lines, line, 8, [&](int position) { return lines.pixel(other, position); });
}

Span trimColor(const RasterLines& lines) {
    return trim(lines.count(), static_cast<int>(0.35 * lines.count()), [&](int line, int outermost) {
        return isUniformLine(lines, line) || linesMatch(lines, line, outermost);
    });
}

}  // namespace

QRect trimTransparentBorder(const QImage& raster) {
    const Span rows = trimTransparent(RasterLines::rows(raster), {0, raster.width()});
    return rectOf(trimTransparent(RasterLines::columns(raster), rows), rows);
}

QRect detectColorBorder(const QImage& raster) {
    return rectOf(trimColor(RasterLines::columns(raster)), trimColor(RasterLines::rows(raster)));
}

}  // namespace vorrel::SmartCropper
