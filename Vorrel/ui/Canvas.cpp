#include "Vorrel/ui/Canvas.h"

#include <QCache>
#include <QFontMetricsF>
#include <QtMath>

namespace vorrel::ui {
namespace {

/// Shaping is most of what a row costs, and each key press paints much the same rows again.
QString elided(const QString& text, const QFont& font, int width) {
    static QCache<QString, QString> recent(256);
    // Hardly any text is narrower than a quarter of an em a character.
    const QString start = text.left(4 * width / font.pixelSize() + 9);
    const QString key = QString::number(width) + ' ' + QString::number(qHash(font)) + ' ' + start;
    if (const QString* known = recent.object(key)) return *known;
    QString shown = QFontMetricsF(font).elidedText(start, Qt::ElideRight, width);
    recent.insert(key, new QString(shown));
    return shown;
}

}  // namespace

Canvas::Canvas(QPainter& painter, QPalette palette) : painter_(painter), palette_(std::move(palette)) {
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

void Canvas::box(const QRectF& frame, double radius, Tint fill, Tint border, double borderWidth) const {
    if (const QColor ground = fill.in(palette_); ground.alpha() != 0) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(ground);
        painter_.drawRoundedRect(frame, radius, radius);
    }

    const QColor edge = border.in(palette_);
    if (edge.alpha() == 0) return;
    const double inset = borderWidth / 2;
    painter_.setPen(QPen(edge, borderWidth));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRoundedRect(frame.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
}

void Canvas::text(const QRect& frame, const QString& text, TextStyle style, Tint tint, Qt::Alignment alignment) const {
    painter_.setFont(font(style));
    painter_.setPen(tint.in(palette_));
    painter_.drawText(frame, static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                      elided(text, painter_.font(), frame.width()));
}

void Canvas::symbol(const QRect& frame, Symbol symbol, double size, Tint tint) const {
    symbol.paint(painter_, frame, size, tint.in(palette_));
}

void Canvas::picture(const QRect& frame, double radius, const QImage& picture) const {
    // Painted as a brush, because the edge of a clip region isn't smoothed.
    const qreal ratio = painter_.device()->devicePixelRatio();
    QBrush brush(picture.scaled(frame.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    brush.setTransform(QTransform::fromTranslate(frame.x(), frame.y()).scale(1 / ratio, 1 / ratio));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush);
    painter_.drawRoundedRect(frame, radius, radius);
}

void Canvas::focusRing(const QRectF& frame, double radius, Tint fill) const {
    constexpr double width = 2;
    constexpr double required = 3;
    const QColor ground = palette_.color(QPalette::Window);
    const QColor ring = Tint(Ink::accent).in(palette_);
    const QColor inside = fill.in(palette_);
    const QColor seen = blend(ground, QColor(inside.rgb()), inside.alphaF());
    box(frame, radius, VorrelTheme::clear, ring, width);
    if (contrastRatio(ring, seen) >= required) return;

    QColor band = ground;
    if (contrastRatio(band, seen) < required) {
        band = contrastRatio(Qt::white, seen) >= contrastRatio(Qt::black, seen) ? Qt::white : Qt::black;
    }
    const double inset = width;
    box(frame.adjusted(inset, inset, -inset, -inset), std::max(radius - inset, 0.0), VorrelTheme::clear, band, width);
}

int textWidth(const QString& text, TextStyle style) {
    return qCeil(QFontMetricsF(font(style)).horizontalAdvance(text));
}

QRect takeLeft(QRect& frame, int width, int gap) {
    const QRect strip(frame.x(), frame.y(), width, frame.height());
    frame.adjust(width + gap, 0, 0, 0);
    return strip;
}

QRect takeRight(QRect& frame, int width, int gap) {
    const QRect strip(frame.x() + frame.width() - width, frame.y(), width, frame.height());
    frame.adjust(0, 0, -width - gap, 0);
    return strip;
}

QRect centered(QSize size, const QRect& frame) {
    return {frame.topLeft() + QPoint((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2), size};
}

}  // namespace vorrel::ui
