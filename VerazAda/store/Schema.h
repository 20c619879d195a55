#pragma once

#include <array>

#include "VerazAda/store/SQLiteConnection.h"

/// The tables of the history database.
namespace vorrel::Schema {

inline constexpr std::int64_t version = 7;

struct Column {
    std::string_view name;
    std::string_view declaration;
};

/// The columns of `clips`, in the order that whole rows are read and written in.
inline constexpr auto clipColumns = std::to_array<Column>({
    {"id", "TEXT PRIMARY KEY NOT NULL"},
    {"kind", "TEXT NOT NULL"},
    {"plain_text", "TEXT NOT NULL"},
    {"preview", "TEXT NOT NULL"},
    {"created_at", "REAL NOT NULL"},
    {"source_bundle_id", "TEXT"},
    {"source_name", "TEXT"},
    {"content_hash", "TEXT NOT NULL UNIQUE"},
    {"is_pinned", "INTEGER NOT NULL DEFAULT 0"},
    // Since version 2
    {"thumbnail", "BLOB"},
    {"image_file", "TEXT"},
    {"image_width", "INTEGER"},
    {"image_height", "INTEGER"},
    {"image_bytes", "INTEGER"},
    // Since version 3
    {"file_references", "BLOB"},
    {"rich_rtf", "BLOB"},
    {"rich_html", "BLOB"},
    // Since version 5
    {"keeper_name", "TEXT"},
    {"keeper_order", "INTEGER"},
    // Since version 7
    {"graphic_primary_uti", "TEXT"},
    {"graphic_pixel_width", "INTEGER"},
    {"graphic_pixel_height", "INTEGER"},
    {"graphic_bytes", "INTEGER"},
    {"graphic_representations", "BLOB"},
});

/// Most columns lie behind a clip's text or thumbnail, and reaching them means reading through those. So statements
/// over the whole history work on rowids from the indexes, and tell Keepers by this condition.
inline const std::string isKeeper = "rowid IN (SELECT rowid FROM clips WHERE is_pinned = 1)";

/// Positioned Keepers first.
inline const std::string keeperOrdering = "ORDER BY COALESCE(keeper_order, 2147483647), created_at DESC";

/// Brings a new or an older database to `version`, entirely or not at all. A later version is left as it is.
void migrate(SQLiteConnection& connection);

}  // namespace vorrel::Schema
