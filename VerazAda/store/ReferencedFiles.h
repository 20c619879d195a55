#pragma once

#include <map>
#include <set>
#include <vector>

#include "VerazAda/store/SQLiteConnection.h"

namespace vorrel {

using FileNames = std::set<std::string>;

/// Which managed files the rows name. The names lie behind the thumbnails, so finding them all means reading most of
/// the database: that is done once, and again only after another connection wrote. Otherwise just the rows that this
/// connection touched are read again. Ask outside of transactions.
class ReferencedFiles {
public:
    using ByRow = std::map<RowID, std::vector<std::string>>;

    explicit ReferencedFiles(SQLiteConnection& connection);
    ReferencedFiles(const ReferencedFiles&) = delete;
    ReferencedFiles& operator=(const ReferencedFiles&) = delete;
    ~ReferencedFiles();

    /// The answer is complete, or they throw: whatever it lacked would be taken for an orphan and removed.
    const ByRow& byRow();
    FileNames names();

    /// For changes that SQLite doesn't report row by row.
    void forget() { dataVersion_.reset(); }

private:
    void readRows(SQLiteStatement& rows);

    SQLiteConnection& connection_;
    /// None while `byRow_` is not to be trusted.
    std::optional<std::int64_t> dataVersion_;
    ByRow byRow_;
    std::vector<RowID> touchedRows_;
};

}  // namespace vorrel
