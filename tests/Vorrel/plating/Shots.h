#pragma once

#include <gmock/gmock.h>

#include <QImage>
#include <QPainter>

#include <ostream>

#include "Vorrel/plating/RasterLines.h"

inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << 'x' << rect.height() << '+' << rect.x() << '+' << rect.y();
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << 'x' << size.height();
}

namespace vorrel {

inline QImage plainShot(QSize size, const QColor& color) {
    QImage shot(size, color.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    shot.fill(color);
    return shot;
}

/// `background` with a card that is navy above and orange below.
inline QImage withCard(QImage background, const QRect& card) {
    QPainter painter(&background);
    painter.fillRect(card, QColor(20, 40, 120));
    painter.fillRect(card.adjusted(0, card.height() / 2, 0, 0), QColor(250, 140, 30));
    return background;
}

inline QImage withRoundedRect(QImage background, double radius, const QColor& color) {
    QPainter painter(&background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(background.rect(), radius, radius);
    return background;
}

MATCHER_P2(ColorNear, color, tolerance, "") {
    *result_listener << "which is " << QColor::fromRgba(arg).name(QColor::HexArgb).toStdString();
    return colorDistance(arg, QColor(color).rgb()) <= tolerance;
}

}  // namespace vorrel
