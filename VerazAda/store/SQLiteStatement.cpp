#include "VerazAda/store/SQLiteStatement.h"

#include "base/Strings.h"

namespace vorrel {
namespace {

/// SQLite would take the null pointer of an empty view for NULL.
const char* dataOf(std::string_view view) {
    return view.empty() ? "" : view.data();
}

}  // namespace

std::string SQLiteStatement::parameterList(std::size_t count) {
    return "(" + join(std::vector<std::string_view>(count, "?"), ", ") + ")";
}

SQLiteStatement::SQLiteStatement(sqlite3* database, std::string_view sql) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
    statement_.reset(prepared);
    if (result != SQLITE_OK) {
        throw SQLiteError(ClipboardStoreError::couldNotPrepareStatement, result, sqlite3_errmsg(database));
    }
}

bool SQLiteStatement::step() {
    const int result = sqlite3_step(statement_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) check(result);
    return result == SQLITE_ROW;
}

void SQLiteStatement::run() {
    while (step()) {
    }
}

SQLiteStatement& SQLiteStatement::reset() {
    sqlite3_reset(statement_.get());
    parameter_ = 0;
    return *this;
}

std::string_view SQLiteStatement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    return {data, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

ByteView SQLiteStatement::blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_.get(), column));
    return {data, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

std::optional<std::string> SQLiteStatement::optionalText(int column) const {
    return isNull(column) ? std::nullopt : std::optional<std::string>(text(column));
}

std::optional<Bytes> SQLiteStatement::optionalBlob(int column) const {
    const ByteView bytes = blob(column);
    return bytes.empty() ? std::nullopt : std::optional<Bytes>(bytes);
}

void SQLiteStatement::bindNext(std::nullopt_t) {
    check(sqlite3_bind_null(statement_.get(), ++parameter_));
}

void SQLiteStatement::bindNext(std::int64_t value) {
    check(sqlite3_bind_int64(statement_.get(), ++parameter_, value));
}

void SQLiteStatement::bindNext(std::string_view text) {
    check(
        sqlite3_bind_text64(statement_.get(), ++parameter_, dataOf(text), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SQLiteStatement::bindNext(SQLiteBlob blob) {
    check(sqlite3_bind_blob64(statement_.get(), ++parameter_, dataOf(blob.bytes), blob.bytes.size(), SQLITE_TRANSIENT));
}

void SQLiteStatement::bindNext(Date date) {
    check(sqlite3_bind_double(statement_.get(), ++parameter_, date.time_since_epoch().count()));
}

void SQLiteStatement::bindNext(SQLitePointer pointer) {
    check(sqlite3_bind_pointer(statement_.get(), ++parameter_, pointer.address, pointer.type, nullptr));
}

void SQLiteStatement::check(int resultCode) const {
    if (resultCode == SQLITE_OK) return;
    const char* message = sqlite3_errmsg(sqlite3_db_handle(statement_.get()));
    throw SQLiteError(ClipboardStoreError::operationFailed, resultCode, message);
}

}  // namespace vorrel
