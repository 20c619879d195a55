#pragma once

#include <QLoggingCategory>

namespace vorrel {

inline const QLoggingCategory& menuBarLog() {
    static const QLoggingCategory category("app.vorrel.MenuBar", QtInfoMsg);
    return category;
}

}  // namespace vorrel
