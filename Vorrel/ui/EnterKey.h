#pragma once

#include <QKeyEvent>

namespace vorrel::ui {

/// Qt has one name for the main Enter key and another for the keypad's; we treat them alike.
inline bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace vorrel::ui
