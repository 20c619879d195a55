#pragma once

#include <QWidget>

#include "Vorrel/ui/Theme.h"

namespace vorrel::ui {

class Canvas;

/// A window without a frame: rounded, outlined and filled. With a compositor its corners are smooth; without one they
/// are cut out. It takes the appearance of its parent.
class FloatingSurface : public QWidget {
public:
    static constexpr int radius = 12;

    /// `flags` give the kind of window, such as Qt::Tool or Qt::Popup.
    explicit FloatingSurface(Qt::WindowFlags flags, QWidget* parent = nullptr, Ink fill = Ink::window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Ink fill_;
};

/// Hides `window` now and deletes it later, so that one of its own controls may be the caller.
void discard(QWidget* window);

/// `frame`, moved as little as it takes to lie within `bounds`; where it is too large, its top left corner does.
QRect keptInside(QRect frame, const QRect& bounds);

// The same look for a window of another class: prepare it before it is first shown, and shape it whenever it is shown
// or resized.
void prepareSurface(QWidget& window);
void shapeSurface(QWidget& window, int radius);
void paintSurface(const Canvas& canvas, const QWidget& window, int radius, Ink fill);

}  // namespace vorrel::ui
