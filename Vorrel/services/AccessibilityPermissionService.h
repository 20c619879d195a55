#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace vorrel {

/// Whether Vorrel may press keys for the user, which one-key paste needs. On X11 that is the server's XTest extension:
/// there is no prompt to show and no list to reset, so a request can only look again. Main thread only.
class AccessibilityPermissionService : public QObject {
    Q_OBJECT

public:
    explicit AccessibilityPermissionService(std::function<bool()> trustCheck,
                                            std::chrono::milliseconds pollInterval = std::chrono::milliseconds(1500),
                                            std::chrono::milliseconds watchDuration = std::chrono::seconds(180));

    bool isTrusted() const { return trustCheck_(); }

    /// Answers whether Vorrel is trusted, and starts a watch that ends any earlier one: `granted` is emitted at once
    /// if it is, or else as soon as a poll finds it so.
    bool requestAccess(bool repair = false);

    bool isWatching() const { return poll_.isActive(); }

signals:
    void granted();

private:
    void pollForGrant();

    std::function<bool()> trustCheck_;
    std::chrono::milliseconds watchDuration_;
    QDeadlineTimer deadline_;
    QTimer poll_;
};

}  // namespace vorrel
