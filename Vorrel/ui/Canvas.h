#pragma once

#include <QPainter>

#include "Vorrel/ui/Fonts.h"
#include "Vorrel/ui/Symbol.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel::ui {

/// The few strokes that all our painting is made of, in the appearance of one palette.
class Canvas {
public:
    Canvas(QPainter& painter, QPalette palette);

    QPainter& painter() const { return painter_; }
    const QPalette& palette() const { return palette_; }

    /// A rounded rectangle; the border lies inside it.
    void box(const QRectF& frame, double radius, Tint fill, Tint border = VorrelTheme::clear,
             double borderWidth = 1) const;

    /// One line of plain text, cut short with an ellipsis where it doesn't fit.
    void text(const QRect& frame, const QString& text, TextStyle style, Tint tint,
              Qt::Alignment alignment = Qt::AlignLeft) const;

    void symbol(const QRect& frame, Symbol symbol, double size, Tint tint) const;

    /// `picture` stretched over `frame`, with rounded corners.
    void picture(const QRect& frame, double radius, const QImage& picture) const;

    /// Marks the control in `frame` as the one that takes the keys: a ring along the inside of its edge that stands out
    /// from the window around it and from `fill`, what the control is painted in there, by 3:1 or more. Where the
    /// ring alone would not stand out from `fill`, a band of the window's colour (or of white or black) lies between.
    void focusRing(const QRectF& frame, double radius, Tint fill = VorrelTheme::clear) const;

private:
    QPainter& painter_;
    QPalette palette_;
};

/// The width that `Canvas::text` needs for all of `text`.
int textWidth(const QString& text, TextStyle style);

/// Cuts a strip `width` wide off one side of `frame`, and `gap` beside it, and returns the strip.
QRect takeLeft(QRect& frame, int width, int gap = 0);
QRect takeRight(QRect& frame, int width, int gap = 0);

/// A rectangle of `size` in the middle of `frame`.
QRect centered(QSize size, const QRect& frame);

}  // namespace vorrel::ui
