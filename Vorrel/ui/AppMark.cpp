#include "Vorrel/ui/AppMark.h"

#include <array>

#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {
namespace {

constexpr double cornerFraction = 0.23;

QLinearGradient spectrum(QPointF from, QPointF to) {
    QLinearGradient gradient(from, to);
    gradient.setStops({{0, VorrelTheme::blue}, {0.62, VorrelTheme::violet}, {1, VorrelTheme::coral}});
    return gradient;
}

}  // namespace

void paintAppMark(QPainter& painter, const QRectF& frame) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(frame.topLeft());
    painter.scale(frame.width() / 100, frame.height() / 100);
    painter.setPen(Qt::NoPen);

    painter.setBrush(spectrum({8, 0}, {104, 112}));
    painter.drawRoundedRect(QRectF(0, 0, 100, 100), 100 * cornerFraction, 100 * cornerFraction);
    painter.setBrush(QColor(255, 255, 255, 105));
    painter.drawRoundedRect(QRectF(31, 17, 38, 30), 8, 8);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(22, 27, 56, 56), 11, 11);

    static constexpr std::array<QPointF, 3> letter{{{37, 44}, {50, 68}, {63, 44}}};
    painter.setPen(QPen(spectrum({30, 36}, {84, 88}), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(letter.data(), letter.size());
    painter.restore();
}

QIcon appMarkIcon() {
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintAppMark(painter, pixmap.rect());
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

VorrelAppIcon::VorrelAppIcon(int size) : size_(size) {
    setFixedSize(size + 2 * shadowMargin(), size + 2 * shadowMargin());
}

void VorrelAppIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ui::Canvas canvas(painter, palette());
    const QRectF mark = ui::centered({size_, size_}, rect());

    // Faint tiles, each larger than the last, add up to a blur.
    constexpr int layers = 10;
    const double drop = size_ * 0.06;
    const double reach = shadowMargin() - drop;
    for (int layer = 0; layer < layers; ++layer) {
        const double spread = reach * (2.0 * (layer + 1) / layers - 1);
        canvas.box(mark.translated(0, drop).adjusted(-spread, -spread, spread, spread), size_ * cornerFraction + spread,
                   Tint(VorrelTheme::blue).opacity(0.22F / layers));
    }
    paintAppMark(painter, mark);
}

VorrelPageHeader::VorrelPageHeader(const QString& title, const QString& detail) {
    auto* icon = new VorrelAppIcon(44);
    auto* detailLabel = (new ui::Label(detail, {12.5}, Ink::secondary))->wrapped();
    detailLabel->setMaximumWidth(500);
    auto* titleLabel = new ui::Label(title, ui::TextStyle{17}.semibold());
    ui::markAsHeading(*titleLabel);
    auto* texts = ui::column(3, {ui::Spacer{}, titleLabel, detailLabel, ui::Spacer{}});
    setLayout(ui::row(12 - icon->shadowMargin(), {icon, ui::filling(texts)}));
    setMinimumHeight(56);
}

}  // namespace vorrel
