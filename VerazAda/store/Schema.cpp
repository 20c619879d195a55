#include "VerazAda/store/Schema.h"

#include <vector>

#include "VerazAda/store/FullTextIndex.h"
#include "base/Strings.h"

namespace vorrel::Schema {
namespace {

constexpr std::int64_t firstVersionWithKeeperOrder = 5;

std::string definition(const Column& column) {
    return std::string(column.name).append(" ").append(column.declaration);
}

void createTables(SQLiteConnection& connection) {
    std::vector<std::string> definitions;
    definitions.reserve(clipColumns.size());
    for (const Column& column : clipColumns) definitions.push_back(definition(column));
    connection.execute("CREATE TABLE IF NOT EXISTS clips (\n" + join(definitions, ",\n") + "\n)");
    connection.execute("CREATE INDEX IF NOT EXISTS clips_created_at ON clips (created_at DESC)");
    connection.execute("CREATE INDEX IF NOT EXISTS clips_is_pinned ON clips (is_pinned)");
    connection.execute(
        "CREATE TABLE IF NOT EXISTS maintenance_state (\nid INTEGER PRIMARY KEY CHECK (id = 1),\nlast_cleanup REAL\n)");
    connection.execute("INSERT OR IGNORE INTO maintenance_state (id, last_cleanup) VALUES (1, NULL)");
}

/// Asks the table instead of the version number, which a migration that was cut short may have left behind.
void addMissingColumns(SQLiteConnection& connection) {
    for (const Column& column : clipColumns) {
        if (connection.hasColumn("clips", column.name)) continue;
        connection.execute("ALTER TABLE clips ADD COLUMN " + definition(column));
    }
}

void orderKeepersNewestFirst(SQLiteConnection& connection) {
    connection.execute(R"(
        WITH ordered AS (
            SELECT id, ROW_NUMBER() OVER (ORDER BY created_at DESC) - 1 AS position
            FROM clips WHERE is_pinned = 1
        )
        UPDATE clips SET keeper_order = (SELECT position FROM ordered WHERE ordered.id = clips.id)
        WHERE is_pinned = 1)");
}

}  // namespace

void migrate(SQLiteConnection& connection) {
    const std::int64_t storedVersion = connection.integer("PRAGMA user_version");
    if (storedVersion >= version) return;
    connection.transaction([&] {
        createTables(connection);
        addMissingColumns(connection);
        if (storedVersion < firstVersionWithKeeperOrder) {
            FullTextIndex::drop(connection);
            orderKeepersNewestFirst(connection);
            FullTextIndex::create(connection);
        }
        connection.execute("PRAGMA user_version=" + std::to_string(version));
    });
}

}  // namespace vorrel::Schema
