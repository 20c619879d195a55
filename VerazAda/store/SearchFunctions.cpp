#include "VerazAda/store/SearchFunctions.h"

#include <queue>

#include <algorithm>
#include <cstring>
#include <new>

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

constexpr double k1 = 1.2, b = 0.75;

/// What one search keeps from row to row: the index reads its totals anew each time it is asked, and the scores of the
/// best rows so far tell which further rows can't be among the wanted ones.
struct SearchState {
    double averageLength = 0;
    std::size_t wanted = 0;
    std::priority_queue<double> best;  // the `wanted` lowest scores so far, the worst of them on top

    static void free(void* state) { delete static_cast<SearchState*>(state); }
};

SearchState* searchState(const Fts5ExtensionApi* api, Fts5Context* match, std::size_t wanted, int& status) {
    if (auto* kept = static_cast<SearchState*>(api->xGetAuxdata(match, 0))) return kept;
    sqlite3_int64 rowCount = 0, totalLength = 0;
    for (const int step : {api->xRowCount(match, &rowCount), api->xColumnTotalSize(match, -1, &totalLength)}) {
        if ((status = step) != SQLITE_OK) return nullptr;
    }
    auto* state =
        new (std::nothrow) SearchState{static_cast<double>(totalLength) / static_cast<double>(rowCount), wanted};
    if (!state) {
        status = SQLITE_NOMEM;
        return nullptr;
    }
    // On failure it frees what it was given.
    if ((status = api->xSetAuxdata(match, state, SearchState::free)) != SQLITE_OK) return nullptr;
    return state;
}

/// Lower is better. It falls as `frequency` grows and rises with `length`, step by step in floating point too.
double score(double frequency, double length, double averageLength) {
    return -frequency * (k1 + 1) / (frequency + k1 * (1 - b + b * length / averageLength));
}

void oneWordRank(const Fts5ExtensionApi* api, Fts5Context* match, sqlite3_context* result, int count,
                 sqlite3_value** arguments) {
    const sqlite3_int64 wanted = count > 0 ? sqlite3_value_int64(arguments[0]) : 0;
    int status = SQLITE_OK, length = 0, column = 0, offset = 0;
    SearchState* state = searchState(api, match, static_cast<std::size_t>(std::max<sqlite3_int64>(wanted, 0)), status);
    if (!state) return sqlite3_result_error_code(result, status);
    Fts5PhraseIter hits;
    if (const int step = api->xPhraseFirst(match, 0, &hits, &column, &offset); step != SQLITE_OK) {
        return sqlite3_result_error_code(result, step);
    }
    double frequency = 0;
    for (; column >= 0; api->xPhraseNext(match, &hits, &column, &offset)) ++frequency;

    // Every hit is one of the row's words, so no row scores better than one made of hits only. Reading a row's length
    // costs a lookup, which most rows of a common word are spared this way.
    const bool full = state->wanted > 0 && state->best.size() == state->wanted;
    if (full && score(frequency, frequency, state->averageLength) > state->best.top())
        return sqlite3_result_null(result);
    if (const int step = api->xColumnSize(match, -1, &length); step != SQLITE_OK) {
        return sqlite3_result_error_code(result, step);
    }
    const double rank = score(frequency, length, state->averageLength);
    if (state->wanted > 0 && (!full || rank < state->best.top())) {
        try {
            if (full) state->best.pop();
            state->best.push(rank);
        } catch (const std::bad_alloc&) {
            return sqlite3_result_error_nomem(result);
        }
    }
    sqlite3_result_double(result, rank);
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
