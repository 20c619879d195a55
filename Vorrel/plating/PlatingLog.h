#pragma once

#include <QLoggingCategory>

namespace vorrel {

inline const QLoggingCategory& platingLog() {
    static const QLoggingCategory category("app.vorrel.plating");
    return category;
}

}  // namespace vorrel
