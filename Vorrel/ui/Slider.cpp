#include "Vorrel/ui/Slider.h"

#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <cmath>

#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Canvas.h"

namespace vorrel::ui {
namespace {

constexpr int knobSide = 18;

/// Reads the quantity that the slider sets, rather than its count of steps, and the text that shows it.
class AccessibleSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSlider(Slider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? slider().valueText() : QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return slider().quantity(); }
    void setCurrentValue(const QVariant& value) override {
        slider().setValue(qRound(value.toDouble() / slider().step()));
    }
    QVariant maximumValue() const override { return slider().quantity(slider().maximum()); }
    QVariant minimumValue() const override { return slider().quantity(slider().minimum()); }
    QVariant minimumStepSize() const override { return slider().step(); }

private:
    Slider& slider() const { return *static_cast<Slider*>(widget()); }
};

}  // namespace

Slider::Slider(int maximum, double step) : QSlider(Qt::Horizontal), step_(step) {
    setRange(0, maximum);
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(knobSide);
    replaceAccessibleInterface(new AccessibleSlider(this));
}

double Slider::quantity(int steps) const {
    // To the step's own decimals, so that 14 steps of 0.2 are 2.8 and not 2.8000000000000003.
    double scale = 1;
    while (scale < 1e6 && std::abs(step_ * scale - std::round(step_ * scale)) > 1e-9) scale *= 10;
    return std::round(steps * step_ * scale) / scale;
}

void Slider::setValueText(const QString& text) {
    if (std::exchange(valueText_, text) == text) return;
    setAccessibleDescription(text);
    QAccessibleValueChangeEvent changed(this, quantity());
    QAccessible::updateAccessibility(&changed);
}

QString Slider::valueText() const {
    return valueText_.isEmpty() ? QString::number(quantity()) : valueText_;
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
