#pragma once

#include <QLoggingCategory>

namespace vorrel {

inline const QLoggingCategory& captureLog() {
    static const QLoggingCategory category("app.vorrel.capture", QtInfoMsg);
    return category;
}

}  // namespace vorrel
