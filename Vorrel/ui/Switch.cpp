#include "Vorrel/ui/Switch.h"

#include <QPainter>

#include "Vorrel/ui/Canvas.h"

namespace vorrel::ui {

Switch::Switch() {
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(42, 26);
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Canvas canvas(painter, palette());
    QRect track = rect().adjusted(3, 3, -3, -3);
    canvas.box(track, 10, isChecked() ? Ink::selection : Tint(Ink::tertiary).opacity(0.55F),
               VorrelTheme::isHighContrast(palette()) ? Tint(Ink::outline) : VorrelTheme::clear);
    canvas.box(centered({16, 16}, isChecked() ? takeRight(track, 20) : takeLeft(track, 20)), 8, Ink::onSelection);
    if (hasFocus()) canvas.focusRing(rect(), 13);
}

}  // namespace vorrel::ui
