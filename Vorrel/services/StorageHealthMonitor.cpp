#include "Vorrel/services/StorageHealthMonitor.h"

namespace vorrel {

void StorageHealthMonitor::reportFailure(StorageFailureReason why) {
    ++failureGeneration_;
    if (state_.kind == StorageHealth::Kind::memoryOnly) return;
    state_ = StorageHealth::degraded(why);
    emit stateChanged(state_);
}

void StorageHealthMonitor::reportSave() {
    if (state_ != StorageHealth::degraded(StorageFailureReason::diskFull)) return;
    state_ = StorageHealth::healthy();
    emit stateChanged(state_);
}

void StorageHealthMonitor::finishMaintenance(std::int64_t generationAtStart) {
    if (generationAtStart != failureGeneration_ || state_.kind != StorageHealth::Kind::degraded) return;
    state_ = StorageHealth::healthy();
    emit stateChanged(state_);
}

}  // namespace vorrel
