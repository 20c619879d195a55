#include "Vorrel/ui/Slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "Vorrel/ui/Canvas.h"

namespace vorrel::ui {
namespace {

constexpr int knobSide = 18;

}  // namespace

Slider::Slider(int maximum) : QSlider(Qt::Horizontal) {
    setRange(0, maximum);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(knobSide);
}

void Slider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Canvas canvas(painter, palette());
    const int position = QStyle::sliderPositionFromValue(0, maximum(), value(), width() - knobSide);
    QRect track = centered({width(), 4}, rect());
    canvas.box(track, 2, Tint(Ink::tertiary).opacity(0.4F));
    canvas.box(takeLeft(track, position + knobSide / 2), 2, Ink::selection);
    const QRect knob(position, 0, knobSide, knobSide);
    canvas.box(knob, knobSide / 2.0, Ink::onSelection, Tint(Ink::tertiary).opacity(0.7F));
    if (hasFocus()) canvas.focusRing(knob, knobSide / 2.0, Ink::onSelection);
}

void Slider::mousePressEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    setValue(QStyle::sliderValueFromPosition(0, maximum(), event->pos().x() - knobSide / 2, width() - knobSide));
}

void Slider::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

}  // namespace vorrel::ui
