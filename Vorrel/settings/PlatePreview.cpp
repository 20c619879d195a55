#include "Vorrel/settings/PlatePreview.h"

#include <QPainter>

#include "Vorrel/plating/PlateRenderer.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/AppMark.h"
#include "Vorrel/ui/Canvas.h"

namespace vorrel {

QImage sampleScreenshot(double pixelRatio) {
    QRect frame(0, 0, 320, 200);
    QImage shot(frame.size() * pixelRatio, QImage::Format_RGB32);
    QPainter painter(&shot);
    painter.scale(pixelRatio, pixelRatio);
    const ui::Canvas canvas(painter, VorrelTheme::palette(Appearance::light));
    const Tint line = Tint(Ink::primary).opacity(0.13F);

    canvas.box(frame, 0, Ink::field);
    canvas.box(ui::takeLeft(frame, 84), 0, QColor(236, 239, 247));
    canvas.box({0, 0, 320, 26}, 0, QColor(44, 52, 84));
    canvas.box({125, 10, 70, 6}, 3, Tint(Ink::onSelection).opacity(0.5F));
    for (int index = 0; index < 4; ++index) {
        canvas.box(QRect(14, 44 + 20 * index, 56 - 10 * (index % 2), 7), 3.5, index == 0 ? Ink::selection : line);
        canvas.box(QRect(102, 100 + 20 * index, 198 - 26 * (index * 3 % 4), 7), 3.5, line);
    }
    paintAppMark(painter, {102, 44, 38, 38});
    canvas.text({150, 44, 150, 38}, "Your screenshot", ui::title3.semibold(), Ink::primary);
    return shot;
}

PlatePreview::PlatePreview() {
    ui::described(this, "Preview of a plated screenshot");
    setFixedHeight(236);
}

void PlatePreview::setPlateStyle(const PlateStyle& style) {
    if (style == style_) return;
    style_ = style;
    renderedRatio_ = 0;
    update();
}

void PlatePreview::paintEvent(QPaintEvent*) {
    if (const double ratio = devicePixelRatio(); ratio != renderedRatio_) {
        PlateStyle unscaled = style_;
        unscaled.scale = 1;
        plate_ = PlateRenderer::render(sampleScreenshot(ratio), unscaled);
        renderedRatio_ = ratio;
    }
    QPainter painter(this);
    const ui::Canvas canvas(painter, palette());
    if (plate_.isNull()) {
        return canvas.text(rect(), "No picture can be made with this padding.", ui::callout, Ink::secondary,
                           Qt::AlignHCenter);
    }
    const QRect frame = ui::centered(plate_.size().scaled(size(), Qt::KeepAspectRatio), rect());
    canvas.picture(frame, 6, plate_);
    canvas.box(frame, 6, VorrelTheme::clear, Ink::separator);
}

}  // namespace vorrel
