#pragma once

#include <QLoggingCategory>

namespace vorrel {

inline const QLoggingCategory& runtimeLog() {
    static const QLoggingCategory category("app.vorrel.runtime", QtInfoMsg);
    return category;
}

}  // namespace vorrel
