#include "VerazAda/store/SQLiteConnection.h"

#include "base/ScopeExit.h"

namespace vorrel {

SQLiteConnection::SQLiteConnection(const Path& file, Access access) {
    const int mode = access == Access::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* opened = nullptr;
    // A relative name that begins with "file:" would be read as a URI with options.
    const Path name = std::filesystem::absolute(file);
    const int result = sqlite3_open_v2(name.c_str(), &opened, mode | SQLITE_OPEN_FULLMUTEX, nullptr);
    handle_.reset(opened);
    if (result != SQLITE_OK)
        throw SQLiteError(ClipboardStoreError::couldNotOpenDatabase, result, sqlite3_errstr(result));
}

bool SQLiteConnection::tryExecute(const char* sql) noexcept {
    return sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SQLiteConnection::transaction(const std::function<void()>& body) {
    execute("BEGIN IMMEDIATE");
    ScopeExit rollback([this] { tryExecute("ROLLBACK"); });
    body();
    execute("COMMIT");
    rollback.dismiss();
}

bool SQLiteConnection::hasColumn(std::string_view table, std::string_view column) {
    return prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?", table, column).step();
}

}  // namespace vorrel
