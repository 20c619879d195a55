#include "Vorrel/ui/Symbol.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace vorrel::ui {
namespace {

// The font's glyphs fill an em square that stands on the baseline, on a grid of 24 with strokes 2 wide.
constexpr int em = 240;
constexpr int strokeWidth = 18;

QPainterPath shapeOf(const Glyph& glyph) {
    QFont font("Material Icons");
    font.setPixelSize(em);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    QPainterPath shape;
    shape.addText(0, em, font, QChar(glyph.code));
    if (!glyph.isHollow) return shape;

    QPainterPathStroker edge;
    edge.setWidth(2 * strokeWidth);
    return shape.intersected(edge.createStroke(shape).simplified());
}

}  // namespace

QPixmap Symbol::pixmap(int side, const QColor& color, qreal pixelRatio) const {
    const QString key =
        QString::asprintf("symbol %x %d %d %x %g", glyph_.code, glyph_.isHollow, side, color.rgba(), pixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;

    pixmap = QPixmap(QSize(side, side) * pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setWindow(0, 0, em, em);
        painter.fillPath(shapeOf(glyph_), color);
    }
    pixmap.setDevicePixelRatio(pixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void Symbol::paint(QPainter& painter, const QRect& frame, double size, const QColor& color) const {
    const int extent = side(size);
    painter.drawPixmap(frame.x() + (frame.width() - extent) / 2, frame.y() + (frame.height() - extent) / 2,
                       pixmap(extent, color, painter.device()->devicePixelRatio()));
}

}  // namespace vorrel::ui
