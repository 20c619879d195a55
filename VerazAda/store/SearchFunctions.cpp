#include "VerazAda/store/SearchFunctions.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace vorrel {
namespace {

ByteView bytesOf(sqlite3_value* value) {
    const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
    return {data, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

void occursIn(sqlite3_context* result, int count, sqlite3_value** arguments) {
    const ByteView needle = bytesOf(arguments[0]);
    const auto holdsNeedle = [&](sqlite3_value* value) {
        const ByteView text = bytesOf(value);
        return !text.empty() && memmem(text.data(), text.size(), needle.data(), needle.size());
    };
    sqlite3_result_int(result, std::any_of(arguments + 1, arguments + count, holdsNeedle));
}

/// The index reads its totals anew each time it is asked, so a search asks once and keeps the average with the query.
std::optional<double> averageRowLength(const Fts5ExtensionApi* api, Fts5Context* match, int& status) {
    if (const auto* kept = static_cast<const double*>(api->xGetAuxdata(match, 0))) return *kept;
    sqlite3_int64 rowCount = 0, totalLength = 0;
    for (const int step : {api->xRowCount(match, &rowCount), api->xColumnTotalSize(match, -1, &totalLength)}) {
        if ((status = step) != SQLITE_OK) return std::nullopt;
    }
    const double average = static_cast<double>(totalLength) / static_cast<double>(rowCount);
    auto* kept = static_cast<double*>(sqlite3_malloc(sizeof(double)));
    if (!kept) {
        status = SQLITE_NOMEM;
        return std::nullopt;
    }
    *kept = average;
    // On failure it frees what it was given.
    if ((status = api->xSetAuxdata(match, kept, sqlite3_free)) != SQLITE_OK) return std::nullopt;
    return average;
}

void oneWordRank(const Fts5ExtensionApi* api, Fts5Context* match, sqlite3_context* result, int, sqlite3_value**) {
    int status = SQLITE_OK, length = 0, column = 0, offset = 0;
    const std::optional<double> averageLength = averageRowLength(api, match, status);
    if (!averageLength) return sqlite3_result_error_code(result, status);
    Fts5PhraseIter hits;
    for (const int step :
         {api->xColumnSize(match, -1, &length), api->xPhraseFirst(match, 0, &hits, &column, &offset)}) {
        if (step != SQLITE_OK) return sqlite3_result_error_code(result, step);
    }
    double frequency = 0;
    for (; column >= 0; api->xPhraseNext(match, &hits, &column, &offset)) ++frequency;

    constexpr double k1 = 1.2, b = 0.75;
    sqlite3_result_double(result, -frequency * (k1 + 1) / (frequency + k1 * (1 - b + b * length / *averageLength)));
}

}  // namespace

void installSearchFunctions(SQLiteConnection& connection) {
    sqlite3_create_function(connection.handle(), "occurs_in", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, occursIn,
                            nullptr, nullptr);
    fts5_api* fts5 = nullptr;
    connection.execute("SELECT fts5(?)", SQLitePointer{static_cast<void*>(&fts5), "fts5_api_ptr"});
    if (fts5) fts5->xCreateFunction(fts5, "one_word_rank", nullptr, oneWordRank, nullptr);
}

}  // namespace vorrel
