#include "Vorrel/runtime/HistoryStorage.h"

#include "VerazAda/store/SQLiteClipboardStore.h"
#include "Vorrel/services/StorageRecoveryService.h"
#include "Vorrel/support/RuntimeLog.h"

namespace vorrel {
namespace {

ClipboardHistory::FailureReporter reporterTo(StorageHealthMonitor& health) {
    const auto degrade = onMainThread(&health, [&health](StorageFailureReason why) { health.reportFailure(why); });
    return [degrade](const std::exception& error) {
        // A refused edit says nothing about the storage.
        if (dynamic_cast<const Error<KeeperValidationError>*>(&error)) return;
        qCCritical(runtimeLog, "History database write failed: %s", error.what());
        degrade(isOutOfSpace(error) ? StorageFailureReason::diskFull : StorageFailureReason::operationFailed);
    };
}

ClipboardHistory::SaveReporter saveReporterTo(StorageHealthMonitor& health) {
    return onMainThread(&health, [&health] { health.reportSave(); });
}

}  // namespace

HistoryStorage::HistoryStorage(const RetentionPolicy& policy)
    : database_(openDatabase()),
      health_(database_.store ? StorageHealth::healthy() : StorageHealth::memoryOnly()),
      history_(policy.maximumItemCount(), policy, database_.store, reporterTo(health_), saveReporterTo(health_)) {}

HistoryStorage::Database HistoryStorage::openDatabase() {
    Database database;
    try {
        database.fileURL = SQLiteClipboardStore::defaultDatabaseURL();
        if (const auto archive = StorageRecoveryService().recoverIfScheduled(*database.fileURL)) {
            // The rest of the path would name the user.
            qCInfo(runtimeLog, "Preserved unavailable history before recovery at %s", archive->filename().c_str());
        }
        database.store = std::make_shared<SQLiteClipboardStore>(*database.fileURL);
    } catch (const std::exception& error) {
        qCCritical(runtimeLog, "Could not open the history database: %s", error.what());
    }
    return database;
}

void HistoryStorage::maintain(const RetentionPolicy& policy, Reply<ClipboardDiagnostics> reply) {
    ask([policy](ClipboardHistory& history) { return history.applyRetentionPolicy(policy, WallClock::now()); },
        [this, generation = health_.failureGeneration(), reply = std::move(reply)](const ClipboardDiagnostics& counts) {
            health_.finishMaintenance(generation);
            reply(counts);
        });
}

// Straight from the store: a file that can't be read fails that paste, and leaves the health alone.
PasteService::Providers HistoryStorage::pasteProviders() {
    const auto reading = [this](auto read) {
        return [this, read](const ClipboardItem& item) {
            const auto work = [&] { return std::invoke(read, *database_.store, item); };
            return database_.store ? queue_.await(work) : decltype(work())();
        };
    };
    return {reading(&ClipboardHistoryStore::imageData), reading(&ClipboardHistoryStore::richObjectData)};
}

}  // namespace vorrel
