#include "Vorrel/menu_bar/CardButton.h"

#include <QKeyEvent>
#include <QPainter>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/EnterKey.h"

namespace vorrel {

CardButton::CardButton(std::function<void()> action, double radius) : radius_(radius) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(this, &QAbstractButton::clicked, std::move(action));
}

void CardButton::setGround(std::optional<Ground> ground) {
    ground_ = ground;
    update();
}

void CardButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ui::Canvas canvas(painter, palette());
    const Tint primary = Ink::primary;
    const bool isHovered = underMouse() && isEnabled();
    const Ground ground = ground_.value_or(isHovered ? Ground{primary.opacity(0.09F), Ink::outline}
                                                     : Ground{primary.opacity(0.05F), Ink::separator});
    QRectF frame = rect();
    if (isDown()) {
        painter.setOpacity(0.8);
        if (!VorrelTheme::reducesMotion()) frame.adjust(1, 1, -1, -1);
    }
    canvas.box(frame, radius_, ground.fill, ground.border);
    if (hasFocus()) canvas.focusRing(frame, radius_, ground.fill);
}

void CardButton::keyPressEvent(QKeyEvent* event) {
    if (!ui::isEnter(*event)) return QAbstractButton::keyPressEvent(event);
    if (!event->isAutoRepeat()) click();
}

}  // namespace vorrel
