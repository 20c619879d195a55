#pragma once

#include <QObject>

#include <functional>
#include <optional>

#include "Vorrel/services/UpdateConfiguration.h"
#include "Vorrel/services/UpdateReport.h"

namespace vorrel {

/// Asks the feed whether a newer version exists, when the user wants to know. It downloads and runs nothing, and
/// between checks it holds neither a connection nor any other part of the network stack. Main thread only.
class UpdateController : public QObject {
    Q_OBJECT

public:
    using Presenter = std::function<void(const UpdateReport&)>;

    /// Without a configuration it never does anything. `present` is told how each check ended.
    explicit UpdateController(std::optional<UpdateConfiguration> configuration, Presenter present = showUpdateReport)
        : configuration_(std::move(configuration)), present_(std::move(present)) {}

    bool isConfigured() const { return configuration_.has_value(); }
    bool canCheckForUpdates() const { return isConfigured() && !isChecking_; }

    /// Does nothing unless `canCheckForUpdates`.
    void checkForUpdates();

signals:
    void canCheckForUpdatesChanged();

private:
    void setChecking(bool isChecking);

    std::optional<UpdateConfiguration> configuration_;
    Presenter present_;
    bool isChecking_ = false;
};

}  // namespace vorrel
