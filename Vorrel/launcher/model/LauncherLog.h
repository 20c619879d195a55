#pragma once

#include <QLoggingCategory>

namespace vorrel {

inline const QLoggingCategory& launcherLog() {
    static const QLoggingCategory category("app.vorrel.launcher", QtInfoMsg);
    return category;
}

}  // namespace vorrel
