#include "Vorrel/ui/NumberField.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace vorrel::ui {

NumberField::NumberField(std::function<void(std::int64_t)> commit) : TextField({}), commit_(std::move(commit)) {
    setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFixedWidth(68);
}

void NumberField::showValue(std::int64_t value) {
    value_ = value;
    showText(QString::number(value));
}

void NumberField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return finish();
    case Qt::Key_Escape: return showValue(value_);
    default: TextField::keyPressEvent(event);
    }
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    // Another window or a menu can interrupt the user halfway through a number.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) finish();
    TextField::focusOutEvent(event);
}

void NumberField::finish() {
    const std::int64_t earlier = value_;
    showValue(text().isEmpty() ? earlier : text().toLongLong());
    if (value_ != earlier) commit_(value_);
}

}  // namespace vorrel::ui
