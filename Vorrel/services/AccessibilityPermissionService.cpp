#include "Vorrel/services/AccessibilityPermissionService.h"

#include <QLoggingCategory>

namespace vorrel {
namespace {

Q_LOGGING_CATEGORY(permissionsLog, "app.vorrel.permissions", QtInfoMsg)

}  // namespace

AccessibilityPermissionService::AccessibilityPermissionService(std::function<bool()> trustCheck,
                                                               std::chrono::milliseconds pollInterval,
                                                               std::chrono::milliseconds watchDuration)
    : trustCheck_(std::move(trustCheck)), watchDuration_(watchDuration) {
    poll_.setInterval(pollInterval);
    connect(&poll_, &QTimer::timeout, this, &AccessibilityPermissionService::pollForGrant);
}

bool AccessibilityPermissionService::requestAccess(bool repair) {
    if (isTrusted()) {
        poll_.stop();
        emit granted();
        return true;
    }
    if (repair) qCInfo(permissionsLog, "Repairing a stale Accessibility permission entry.");
    qCWarning(permissionsLog, "One-key paste needs the XTEST extension, which this X server does not offer.");
    deadline_.setRemainingTime(watchDuration_);
    poll_.start();
    return false;
}

void AccessibilityPermissionService::pollForGrant() {
    if (isTrusted()) {
        qCInfo(permissionsLog, "Accessibility grant detected while running.");
        poll_.stop();
        emit granted();
    } else if (deadline_.hasExpired()) {
        poll_.stop();
    }
}

}  // namespace vorrel
