#include "VerazAda/store/Statement.h"

#include "base/Strings.h"

namespace vorrel {
namespace {

/// SQLite would take the null pointer of an empty view for NULL.
const char* dataOf(std::string_view view) {
    return view.empty() ? "" : view.data();
}

}  // namespace

std::string parameterList(std::size_t count) {
    return "(" + join(std::vector<std::string_view>(count, "?"), ", ") + ")";
}

Statement::Statement(sqlite3* database, std::string_view sql) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &prepared, nullptr);
    statement_.reset(prepared);
    if (result != SQLITE_OK) {
        throw SQLiteError(ClipboardStoreError::couldNotPrepareStatement, result, sqlite3_errmsg(database));
    }
}

bool Statement::step() {
    const int result = sqlite3_step(statement_.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE) check(result);
    return result == SQLITE_ROW;
}

void Statement::run() {
    while (step()) {
    }
}

Statement& Statement::reset() {
    sqlite3_reset(statement_.get());
    parameter_ = 0;
    return *this;
}

std::string_view Statement::text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    return {data, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

ByteView Statement::blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_.get(), column));
    return {data, static_cast<std::size_t>(sqlite3_column_bytes(statement_.get(), column))};
}

std::optional<std::string> Statement::optionalText(int column) const {
    return isNull(column) ? std::nullopt : std::optional<std::string>(text(column));
}

std::optional<Bytes> Statement::optionalBlob(int column) const {
    const ByteView bytes = blob(column);
    return bytes.empty() ? std::nullopt : std::optional<Bytes>(bytes);
}

void Statement::bindNext(std::nullopt_t) {
    check(sqlite3_bind_null(statement_.get(), ++parameter_));
}

void Statement::bindNext(std::int64_t value) {
    check(sqlite3_bind_int64(statement_.get(), ++parameter_, value));
}

void Statement::bindNext(std::string_view text) {
    check(
        sqlite3_bind_text64(statement_.get(), ++parameter_, dataOf(text), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bindNext(Blob blob) {
    check(sqlite3_bind_blob64(statement_.get(), ++parameter_, dataOf(blob.bytes), blob.bytes.size(), SQLITE_TRANSIENT));
}

void Statement::bindNext(Date date) {
    check(sqlite3_bind_double(statement_.get(), ++parameter_, date.time_since_epoch().count()));
}

void Statement::bindNext(Pointer pointer) {
    check(sqlite3_bind_pointer(statement_.get(), ++parameter_, pointer.address, pointer.type, nullptr));
}

void Statement::check(int resultCode) const {
    if (resultCode == SQLITE_OK) return;
    const char* message = sqlite3_errmsg(sqlite3_db_handle(statement_.get()));
    throw SQLiteError(ClipboardStoreError::operationFailed, resultCode, message);
}

}  // namespace vorrel
