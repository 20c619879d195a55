#pragma once

#include <QObject>

#include <cstdint>

#include "Vorrel/services/StorageHealth.h"

namespace vorrel {

/// Holds the storage health of this run. Main thread only: failures, saves and the ends of maintenance passes must come
/// by the same road from the history's queue (Hop.h), or a pass or a save could clear a failure that came after it.
class StorageHealthMonitor : public QObject {
    Q_OBJECT

public:
    explicit StorageHealthMonitor(StorageHealth initial) : state_(initial) {}

    StorageHealth state() const { return state_; }

    /// How many failures were reported so far.
    std::int64_t failureGeneration() const { return failureGeneration_; }

    /// Degrades the health for that reason, unless the history is in memory only.
    void reportFailure(StorageFailureReason why = StorageFailureReason::operationFailed);

    /// A clip was saved, so a full disk has room again. Other failures wait for a maintenance pass.
    void reportSave();

    /// Ends a pass that began at that `failureGeneration`. If nothing failed since, degraded storage is healthy again.
    void finishMaintenance(std::int64_t generationAtStart);

signals:
    /// Also for a further failure that leaves the state as it was.
    void stateChanged(vorrel::StorageHealth state);

private:
    StorageHealth state_;
    std::int64_t failureGeneration_ = 0;
};

}  // namespace vorrel
