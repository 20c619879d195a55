#include "VerazAda/store/ReferencedFiles.h"

#include "VerazAda/store/ClipRows.h"

namespace vorrel {

ReferencedFiles::ReferencedFiles(SQLiteConnection& connection) : connection_(connection) {
    const auto noteRow = [](void* context, int, const char*, const char* table, sqlite3_int64 row) {
        auto& self = *static_cast<ReferencedFiles*>(context);
        if (self.dataVersion_ && std::string_view(table) == "clips") self.touchedRows_.push_back(row);
    };
    sqlite3_update_hook(connection_.handle(), noteRow, this);
}

ReferencedFiles::~ReferencedFiles() {
    sqlite3_update_hook(connection_.handle(), nullptr, nullptr);
}

const ReferencedFiles::ByRow& ReferencedFiles::byRow() {
    const std::string select =
        "SELECT " + ClipRows::fileColumns +
        ", rowid FROM clips WHERE (image_file IS NOT NULL OR graphic_representations IS NOT NULL)";
    const std::int64_t version = connection_.integer("PRAGMA data_version");
    const bool isTrusted = std::exchange(dataVersion_, std::nullopt) == version;
    const std::vector<RowID> touchedRows = std::exchange(touchedRows_, {});

    SQLiteStatement rows = connection_.prepare(isTrusted ? select + " AND rowid = ?" : select);
    if (isTrusted) {
        for (const RowID row : touchedRows) {
            byRow_.erase(row);
            readRows(rows.reset().bind(row));
        }
    } else {
        byRow_.clear();
        readRows(rows);
    }
    dataVersion_ = version;
    return byRow_;
}

FileNames ReferencedFiles::names() {
    FileNames all;
    for (const auto& [row, rowNames] : byRow()) all.insert(rowNames.begin(), rowNames.end());
    return all;
}

void ReferencedFiles::readRows(SQLiteStatement& rows) {
    while (rows.step()) byRow_[rows.integer(2)] = ClipRows::fileNames(rows);
}

}  // namespace vorrel
