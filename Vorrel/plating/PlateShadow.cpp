#include "Vorrel/plating/PlateShadow.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "Vorrel/plating/PlateStyle.h"
#include "Vorrel/plating/Resampling.h"

namespace vorrel::PlateRenderer {
namespace {

/// Lengths are thousandths of the caster's shorter side.
struct ShadowLayer {
    double alpha;
    double offset;
    double blur;
};

constexpr std::array<ShadowLayer, 6> shadowLayers{{
    {0.034, 2.8, 2.2},
    {0.048, 6.7, 5.3},
    {0.06, 12.5, 10},
    {0.072, 22.3, 17.9},
    {0.086, 41.8, 33.4},
    {0.12, 100, 80},
}};

/// A blur hides detail, so each layer is made at a resolution where its deviation is at most this many pixels.
constexpr double workingDeviation = 1.6;

/// Gaussian weights that sum to `gain`, in 65536ths.
std::vector<int> gaussianKernel(double deviation, int radius, double gain) {
    std::vector<double> bell;
    for (int i = -radius; i <= radius; ++i) bell.push_back(std::exp(-i * i / (2 * deviation * deviation)));
    const double sum = std::accumulate(bell.begin(), bell.end(), 0.0);
    std::vector<int> kernel;
    kernel.reserve(bell.size());
    for (const double weight : bell) kernel.push_back(qRound(gain * weight / sum * 65536));
    return kernel;
}

/// Blurs the rows of an 8-bit mask and turns them into columns, growing by the kernel's reach on both sides.
QImage blurredAndTransposed(const QImage& mask, const std::vector<int>& kernel) {
    const int reach = static_cast<int>(kernel.size()) - 1;
    QImage result(mask.height(), mask.width() + reach, QImage::Format_Alpha8);
    if (result.isNull()) return {};
    const qsizetype stride = result.bytesPerLine();
    std::vector<uchar> row(mask.width() + 2 * reach);
    for (int y = 0; y < mask.height(); ++y) {
        std::copy_n(mask.constScanLine(y), mask.width(), row.begin() + reach);
        uchar* column = result.bits() + y;
        for (int x = 0, count = result.height(); x < count; ++x) {
            column[x * stride] = std::inner_product(kernel.begin(), kernel.end(), row.data() + x, 32768) >> 16;
        }
    }
    return result;
}

}  // namespace

void drawShadow(QPainter& painter, const QImage& caster, const QRect& frame, double shadowOpacity) {
    const double unit = std::min(caster.width(), caster.height()) / 1000.0;
    const double casterPixel = std::max(1.0, double(frame.width()) / caster.width());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage reduced = caster;
    for (const ShadowLayer& layer : shadowLayers) {
        const double deviation = layer.blur * unit / 2;
        const double step = std::max(casterPixel, deviation / workingDeviation);
        reduced = rasterize(reduced, (frame.size() / step).expandedTo({1, 1}));
        if (reduced.isNull()) break;

        const int radius = qCeil(3 * deviation / step);
        const double alpha = std::min(layer.alpha * shadowOpacity / PlateStyle::referenceShadowOpacity, 1.0);
        QImage mask = reduced.convertToFormat(QImage::Format_Alpha8);
        for (const double gain : {1.0, alpha}) {
            mask = blurredAndTransposed(mask, gaussianKernel(deviation / step, radius, gain));
        }
        const double spreadX = double(radius) * frame.width() / reduced.width();
        const double spreadY = double(radius) * frame.height() / reduced.height();
        painter.drawImage(
            QRectF(frame).translated(0, layer.offset * unit).adjusted(-spreadX, -spreadY, spreadX, spreadY),
            mask.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    painter.restore();
}

}  // namespace vorrel::PlateRenderer
