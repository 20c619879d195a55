#pragma once

#include <functional>

#include "VerazAda/store/SQLiteStatement.h"
#include "base/Files.h"

namespace vorrel {

using RowID = std::int64_t;

/// An open SQLite database. Failures throw `SQLiteError`. Closing it rolls back a transaction that is still open.
class SQLiteConnection {
public:
    enum class Access { readOnly, readWriteCreate };

    explicit SQLiteConnection(const Path& file, Access access = Access::readWriteCreate);

    sqlite3* handle() const { return handle_.get(); }

    /// `sql` is one statement, and `values` its first parameters.
    template <typename... Values>
    SQLiteStatement prepare(std::string_view sql, const Values&... values) {
        SQLiteStatement statement(handle(), sql);
        statement.bind(values...);
        return statement;
    }

    template <typename... Values>
    void execute(std::string_view sql, const Values&... values) {
        prepare(sql, values...).run();
    }

    /// The first column of the first row; 0 without a row.
    template <typename... Values>
    std::int64_t integer(std::string_view sql, const Values&... values) {
        SQLiteStatement statement = prepare(sql, values...);
        return statement.step() ? statement.integer(0) : 0;
    }

    /// Runs a statement whose failure changes nothing for the caller, and says whether it worked.
    bool tryExecute(const char* sql) noexcept;

    /// Takes the write lock, runs `body` and commits; if anything throws, all of it is undone.
    void transaction(const std::function<void()>& body);

    bool hasColumn(std::string_view table, std::string_view column);

private:
    Handle<sqlite3, sqlite3_close_v2> handle_;
};

}  // namespace vorrel
