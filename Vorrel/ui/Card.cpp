#include "Vorrel/ui/Card.h"

#include <QEvent>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel::ui {

Card::Card(QLayout* content, double radius, Tint fill, Tint border) : radius_(radius), fill_(fill), border_(border) {
    if (content) setLayout(content);
}

void Card::setFill(Tint fill) {
    fill_ = fill;
    update();
}

Card* Card::framing(QWidget* field) {
    field_ = field;
    field->installEventFilter(this);
    return this;
}

bool Card::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Canvas canvas(painter, palette());
    canvas.box(rect(), radius_, fill_, border_);
    if (field_ && field_->hasFocus()) canvas.focusRing(rect(), radius_, fill_);
}

QWidget* divider(Qt::Orientation orientation) {
    auto* line = new Card(nullptr, 0, Ink::separator, VorrelTheme::clear);
    if (orientation == Qt::Horizontal) {
        line->setFixedHeight(1);
    } else {
        line->setFixedWidth(1);
    }
    return line;
}

QWidget* chip(Symbol symbol, const QString& text) {
    auto* capsule = new Card(symbolLabel(symbol, text, caption, Ink::secondary), 11);
    capsule->setContentsMargins(7, 4, 9, 4);
    return capsule;
}

QWidget* keycap(const QString& text, TextStyle style, Tint tint) {
    auto* cap =
        new Card(row(0, {new Label(text, style, tint)}, padding(6, 2)), 5, tint.opacity(0.08F), tint.opacity(0.14F));
    cap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return cap;
}

}  // namespace vorrel::ui
