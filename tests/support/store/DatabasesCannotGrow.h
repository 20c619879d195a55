#pragma once

#include <sqlite3.h>

namespace vorrel {

/// While it lives, no database that is opened may grow: a write that needs another page finds the database full. A
/// database opened meanwhile stays so for as long as it is open, and reuses the pages that deletions free.
class DatabasesCannotGrow {
public:
    DatabasesCannotGrow() { sqlite3_auto_extension(entryPoint()); }
    ~DatabasesCannotGrow() { sqlite3_cancel_auto_extension(entryPoint()); }
    DatabasesCannotGrow(const DatabasesCannotGrow&) = delete;
    DatabasesCannotGrow& operator=(const DatabasesCannotGrow&) = delete;

private:
    // SQLite never sets the limit below the database's present size.
    static int limit(sqlite3* database, const char**, const sqlite3_api_routines*) {
        return sqlite3_exec(database, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    }
    static auto entryPoint() -> void (*)() { return reinterpret_cast<void (*)()>(&limit); }
};

}  // namespace vorrel
