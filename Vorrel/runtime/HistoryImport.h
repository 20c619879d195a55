#pragma once

#include <QObject>

#include <optional>
#include <stop_token>

#include "Vorrel/runtime/HistoryStorage.h"
#include "Vorrel/settings/SettingsOperations.h"

namespace vorrel {

/// Imports Maccy databases into the history, one after the other, on a thread of its own. Main thread only.
class HistoryImport : public QObject {
public:
    /// `storage` must outlive it.
    HistoryImport(HistoryStorage& storage, CaptureAdmissionPolicy policy);
    /// Ends a running import after the clip it is at. What it brought so far stays.
    ~HistoryImport() override { stop_.request_stop(); }

    void importDatabase(const Path& file, Reply<MaccyImportOutcome> reply);

    /// The first of Maccy's usual places in the home folder that holds a file.
    static std::optional<Path> suggestedDatabase();

private:
    const MaccyImporter importer_;
    std::stop_source stop_;
    SerialQueue queue_{"import"};
};

}  // namespace vorrel
