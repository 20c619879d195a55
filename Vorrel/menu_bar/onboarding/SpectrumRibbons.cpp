#include "Vorrel/menu_bar/onboarding/SpectrumRibbons.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Vorrel/ui/Theme.h"

namespace vorrel {
namespace {

struct Band {
    QColor leading;
    QColor trailing;
    double height;
    QPointF offset;
    double opacity;
};

constexpr std::array<Band, 3> bands{{
    {VorrelTheme::blue, VorrelTheme::violet, 190, {-170, -40}, 0.34},
    {VorrelTheme::coral, VorrelTheme::violet, 120, {-320, 80}, 0.26},
    {VorrelTheme::teal, VorrelTheme::blue, 90, {30, -170}, 0.22},
}};
constexpr double bandLength = 1500;
constexpr double bandAngle = -34;
constexpr double blurRadius = 46;
constexpr int reduction = 4;

/// How much of a strip `extent` wide a Gaussian blur leaves at `distance` from its middle.
double blurred(double distance, double extent) {
    const double scale = blurRadius * std::numbers::sqrt2;
    return (std::erf((distance + extent / 2) / scale) - std::erf((distance - extent / 2) / scale)) / 2;
}

}  // namespace

QImage spectrumRibbons(QSize size) {
    const QTransform unturn = QTransform().rotate(-bandAngle);
    QImage image(size / reduction, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF point = QPointF(x + 0.5, y + 0.5) * reduction - QRectF({}, size).center();
            QColor color = VorrelTheme::ink;
            for (const Band& band : bands) {
                const QPointF inBand = unturn.map(point - band.offset);
                const QColor shade =
                    blend(band.leading, band.trailing, std::clamp(inBand.x() / bandLength + 0.5, 0.0, 1.0));
                color = blend(color, shade,
                              band.opacity * blurred(inBand.x(), bandLength) * blurred(inBand.y(), band.height));
            }
            image.setPixelColor(x, y, color);
        }
    }
    return image;
}

}  // namespace vorrel
