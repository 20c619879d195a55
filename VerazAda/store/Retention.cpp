#include "VerazAda/store/Retention.h"

#include "VerazAda/store/Schema.h"

namespace vorrel {

std::vector<MaintenanceRow> maintenanceRows(SQLiteConnection& connection, ReferencedFiles& referenced,
                                            const ManagedFiles& files) {
    const ReferencedFiles::ByRow& fileNames = referenced.byRow();
    std::vector<MaintenanceRow> rows;
    SQLiteStatement row = connection.prepare("SELECT rowid, id, created_at, " + Schema::isKeeper +
                                             " FROM clips ORDER BY created_at DESC");
    while (row.step()) {
        const auto id = Uuid::parse(row.text(1));
        if (!id) continue;
        MaintenanceRow& added =
            rows.emplace_back(MaintenanceRow{row.integer(0), *id, row.date(2), row.integer(3) != 0});
        const auto named = fileNames.find(added.rowID);
        if (named == fileNames.end()) continue;
        for (const std::string& name : named->second) {
            added.fileBytes = added.fileBytes.value_or(0) + files.managedFileSize(name);
        }
    }
    return rows;
}

std::vector<MaintenanceRow> expiredRows(const std::vector<MaintenanceRow>& rows, const RetentionPolicy& policy,
                                        Date now) {
    const std::optional<Date> cutoff = policy.cutoffDate(now);
    std::vector<MaintenanceRow> expired;
    std::vector<const MaintenanceRow*> keptWithFiles;
    std::int64_t keptCount = 0;
    std::uint64_t keptBytes = 0;
    for (const MaintenanceRow& row : rows) {
        if (!row.isKeeper && ((cutoff && row.createdAt < *cutoff) || ++keptCount > policy.maximumItemCount())) {
            expired.push_back(row);
            continue;
        }
        keptBytes += row.fileBytes.value_or(0);
        if (!row.isKeeper && row.fileBytes) keptWithFiles.push_back(&row);
    }
    for (; !keptWithFiles.empty() && std::cmp_greater(keptBytes, policy.maximumManagedImageBytes());
         keptWithFiles.pop_back()) {
        expired.push_back(*keptWithFiles.back());
        keptBytes -= *expired.back().fileBytes;
    }
    return expired;
}

}  // namespace vorrel
