#pragma once

#include <QSlider>

namespace vorrel::ui {

/// A whole number of steps from 0 to `maximum`, by dragging or with the arrow keys. Each step stands for `step` of
/// the quantity that the slider sets, which is the value that assistive technology reads.
class Slider : public QSlider {
public:
    explicit Slider(int maximum, double step = 1);

    double step() const { return step_; }
    /// What `steps` stand for, the value's by default, rounded to the decimals of a step.
    double quantity(int steps) const;
    double quantity() const { return quantity(value()); }

    /// The value as the page shows it beside the slider, such as "2.8%": the value's text and description for
    /// assistive technology.
    void setValueText(const QString& text);
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override { mousePressEvent(event); }
    /// The wheel is for the page that the slider is on.
    void wheelEvent(QWheelEvent* event) override;

private:
    double step_;
    QString valueText_;
};

}  // namespace vorrel::ui
