#pragma once

#include <QSlider>

namespace vorrel::ui {

/// A whole number from 0 to `maximum`, by dragging or with the arrow keys.
class Slider : public QSlider {
public:
    explicit Slider(int maximum);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override { mousePressEvent(event); }
    /// The wheel is for the page that the slider is on.
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace vorrel::ui
