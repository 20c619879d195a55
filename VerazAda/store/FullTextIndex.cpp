#include "VerazAda/store/FullTextIndex.h"

#include <algorithm>
#include <array>

#include "base/ScopeExit.h"

namespace vorrel::FullTextIndex {
namespace {

const std::string indexNewRow = R"(
    INSERT INTO clips_fts(rowid, plain_text, preview, source_name, keeper_name)
    VALUES (
        new.rowid, new.plain_text, new.preview,
        coalesce(new.source_name, ''), coalesce(new.keeper_name, '')
    );
)";

const std::string unindexOldRow = R"(
    INSERT INTO clips_fts(clips_fts, rowid, plain_text, preview, source_name, keeper_name)
    VALUES (
        'delete', old.rowid, old.plain_text, old.preview,
        coalesce(old.source_name, ''), coalesce(old.keeper_name, '')
    );
)";

bool isFullTextIndexDamage(const SQLiteError& error) {
    constexpr std::array symptoms{"clips_fts", "invalid fts5 file format", "malformed database schema"};
    const std::string message = error.what();
    return error.resultCode() == SQLITE_CORRUPT || error.resultCode() == SQLITE_NOTADB ||
           std::ranges::any_of(symptoms, [&](const char* symptom) { return message.find(symptom) != message.npos; });
}

/// FTS5 opens an index in order to drop it, so one that can't be opened has to be struck from the schema. A virtual
/// table owns no pages, which makes that safe.
void strikeFromSchema(SQLiteConnection& connection) {
    connection.execute("PRAGMA writable_schema=ON");
    const ScopeExit rereadSchema([&] { connection.tryExecute("PRAGMA writable_schema=RESET"); });
    connection.execute("DELETE FROM sqlite_master WHERE name = 'clips_fts' AND rootpage = 0");
}

}  // namespace

void drop(SQLiteConnection& connection) {
    for (const std::string event : {"insert", "delete", "update"}) {
        connection.execute("DROP TRIGGER IF EXISTS clips_fts_" + event);
    }
    try {
        connection.execute("DROP TABLE IF EXISTS clips_fts");
    } catch (const SQLiteError& error) {
        if (!isFullTextIndexDamage(error) || sqlite3_get_autocommit(connection.handle())) throw;
        strikeFromSchema(connection);
    }
    for (const std::string shadowTable : {"data", "idx", "docsize", "config"}) {
        connection.execute("DROP TABLE IF EXISTS clips_fts_" + shadowTable);
    }
}

void create(SQLiteConnection& connection) {
    connection.execute(R"(CREATE VIRTUAL TABLE clips_fts USING fts5(
    plain_text,
    preview,
    source_name,
    keeper_name,
    content='clips',
    content_rowid='rowid',
    tokenize='unicode61 remove_diacritics 2'
))");
    connection.execute("CREATE TRIGGER clips_fts_insert AFTER INSERT ON clips BEGIN" + indexNewRow + "END");
    connection.execute("CREATE TRIGGER clips_fts_delete AFTER DELETE ON clips BEGIN" + unindexOldRow + "END");
    connection.execute("CREATE TRIGGER clips_fts_update AFTER UPDATE ON clips BEGIN" + unindexOldRow + indexNewRow +
                       "END");
    connection.execute("INSERT INTO clips_fts(clips_fts) VALUES ('rebuild')");
}

void repairingDamage(SQLiteConnection& connection, const std::function<void()>& work) {
    try {
        return work();
    } catch (const SQLiteError& error) {
        if (!isFullTextIndexDamage(error)) throw;
    }
    connection.transaction([&] {
        drop(connection);
        create(connection);
    });
    work();
}

}  // namespace vorrel::FullTextIndex
