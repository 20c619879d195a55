#pragma once

#include "VerazAda/model/ClipboardItem.h"
#include "VerazAda/store/SQLiteConnection.h"

/// How a clip becomes a row of `clips`, and back.
namespace vorrel::ClipRows {

/// A query for the Decoder; `clauses` follow "FROM clips".
std::string select(std::string_view clauses);

/// Decodes the rows of one pass, which share a budget for thumbnails: the first rows keep theirs.
class Decoder {
public:
    static constexpr std::size_t thumbnailBudget = 8 * MiB;

    explicit Decoder(SQLiteConnection& connection);

    /// Adds the remaining rows of a `select` to `clips`, skipping those that are no clip.
    void readInto(Clips& clips, SQLiteStatement& rows);

private:
    Clip decodeRow(const SQLiteStatement& row);
    Bytes thumbnail(const SQLiteStatement& row);

    SQLiteStatement thumbnailByID_;
    std::size_t remainingBudget_ = thumbnailBudget;
};

/// All the clips of a `select`.
Clips read(SQLiteConnection& connection, SQLiteStatement rows);

void insert(SQLiteConnection& connection, const ClipboardItem& item);

/// The columns that name a row's managed files, and those names from a row that begins with these columns.
inline const std::string fileColumns = "image_file, graphic_representations";
std::vector<std::string> fileNames(const SQLiteStatement& row);

}  // namespace vorrel::ClipRows
