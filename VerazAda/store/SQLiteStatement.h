#pragma once

#include <sqlite3.h>

#include <optional>

#include "VerazAda/store/ClipboardStoreError.h"
#include "base/Bytes.h"
#include "base/Date.h"
#include "base/Handle.h"
#include "base/Uuid.h"

namespace vorrel {

/// Marks bytes that are to be bound as a blob instead of as text.
struct SQLiteBlob {
    ByteView bytes;

    static std::optional<SQLiteBlob> orNull(const std::optional<Bytes>& bytes) {
        return bytes ? std::optional(SQLiteBlob{*bytes}) : std::nullopt;
    }
};

/// A pointer for an SQL function that expects one of this type.
struct SQLitePointer {
    void* address = nullptr;
    const char* type = nullptr;
};

/// A prepared SQL statement. Text goes in and out with its length, so it may hold NULs. Failures throw `SQLiteError`.
class SQLiteStatement {
public:
    /// "(?, ?, ?)" for 3.
    static std::string parameterList(std::size_t count);

    SQLiteStatement(sqlite3* database, std::string_view sql);

    /// Copies the values into the next free parameters. An empty optional is NULL.
    template <typename... Values>
    SQLiteStatement& bind(const Values&... values) {
        (bindNext(values), ...);
        return *this;
    }

    /// Moves to the next row; false at the end. An error never reads as the end.
    bool step();
    /// Steps to the end.
    void run();
    /// Starts over, from the first parameter too.
    SQLiteStatement& reset();

    /// Columns of the current row. NULL reads as 0 or as empty; views last until the next step.
    bool isNull(int column) const { return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL; }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_.get(), column); }
    double real(int column) const { return sqlite3_column_double(statement_.get(), column); }
    Date date(int column) const { return Date(Seconds(real(column))); }
    std::string_view text(int column) const;
    ByteView blob(int column) const;
    std::optional<std::string> optionalText(int column) const;
    /// Nothing for an empty value too.
    std::optional<Bytes> optionalBlob(int column) const;

private:
    void bindNext(std::nullopt_t);
    void bindNext(std::int64_t value);
    void bindNext(std::string_view text);
    void bindNext(SQLiteBlob blob);
    void bindNext(Date date);
    void bindNext(SQLitePointer pointer);
    void bindNext(const Uuid& id) { bindNext(id.toString()); }
    template <typename Value>
    void bindNext(const std::optional<Value>& value) {
        value ? bindNext(*value) : bindNext(std::nullopt);
    }

    void check(int resultCode) const;

    Handle<sqlite3_stmt, sqlite3_finalize> statement_;
    int parameter_ = 0;
};

}  // namespace vorrel
