#pragma once

#include <QObject>

#include <memory>
#include <optional>

#include "VerazAda/history/ClipboardHistory.h"
#include "Vorrel/services/PasteService.h"
#include "Vorrel/services/StorageHealthMonitor.h"
#include "Vorrel/support/Hop.h"

namespace vorrel {

/// The history of this run, with its database, its queue and its health. Main thread only.
class HistoryStorage : public QObject {
public:
    /// Carries out a scheduled repair and opens the database, but reads no clip yet. Never fails: without a database
    /// the history lives in memory.
    explicit HistoryStorage(const RetentionPolicy& policy);

    /// Also known if the database would not open; none only if there is no folder for it.
    const std::optional<Path>& databaseFileURL() const { return database_.fileURL; }
    const StorageHealthMonitor& health() const { return health_; }

    /// The history may be touched only on the queue.
    ClipboardHistory& history() { return history_; }
    SerialQueue& queue() { return queue_; }

    /// Runs `work(history)` on the queue, and `then` with its result back on the main thread.
    template <typename Work, typename Then>
    void ask(Work work, Then then) {
        hop(queue_, this, std::bind_front(std::move(work), std::ref(history_)), std::move(then));
    }

    /// Enforces `policy`, and loads the history the first time. A pass without a failure makes degraded storage
    /// healthy.
    void maintain(const RetentionPolicy& policy, Reply<ClipboardDiagnostics> reply);

    /// For a paste service that is destroyed before this object.
    PasteService::Providers pasteProviders();

private:
    struct Database {
        std::optional<Path> fileURL;
        std::shared_ptr<ClipboardHistoryStore> store;
    };

    static Database openDatabase();

    const Database database_;
    StorageHealthMonitor health_;
    ClipboardHistory history_;
    SerialQueue queue_{"history"};
};

}  // namespace vorrel
