#pragma once

#include "VerazAda/model/RetentionPolicy.h"
#include "VerazAda/store/ManagedFiles.h"

namespace vorrel {

/// What retention knows about a clip.
struct MaintenanceRow {
    RowID rowID = 0;
    Uuid id;
    Date createdAt;
    bool isKeeper = false;
    /// None for a clip without managed files.
    std::optional<std::uint64_t> fileBytes;
};

/// Newest first. A row without a proper id is left out, and so is neither counted nor deleted.
std::vector<MaintenanceRow> maintenanceRows(SQLiteConnection& connection, ReferencedFiles& referenced,
                                            const ManagedFiles& files);

/// Those of `rows` that are too old, beyond the count, or the oldest whose files are beyond the budget. Keepers are
/// never among them, but their files use up the budget.
std::vector<MaintenanceRow> expiredRows(const std::vector<MaintenanceRow>& rows, const RetentionPolicy& policy,
                                        Date now);

}  // namespace vorrel
