#pragma once

#include <QLoggingCategory>

namespace vorrel {

inline const QLoggingCategory& platingLog() {
    static const QLoggingCategory category("app.vorrel.plating", QtInfoMsg);
    return category;
}

}  // namespace vorrel
