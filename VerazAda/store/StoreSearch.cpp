#include "VerazAda/store/StoreSearch.h"

#include <algorithm>
#include <map>

#include "VerazAda/store/ClipRows.h"
#include "VerazAda/store/Schema.h"
#include "VerazAda/text/Text.h"
#include "base/Strings.h"

namespace vorrel::StoreSearch {
namespace {

/// The first runs of letters and numbers.
std::vector<std::string> tokens(std::string_view query) {
    std::vector<std::string> runs;
    std::size_t runLength = 0;
    for (const std::string_view character : text::Characters(query)) {
        if (!text::isLetter(character) && !text::isNumber(character)) {
            runLength = 0;
            continue;
        }
        if (runLength == 0 && runs.size() == maximumTokenCount) break;
        if (runLength == 0) runs.emplace_back();
        if (++runLength <= maximumTokenCharacters) runs.back() += character;
    }
    return runs;
}

/// Quoted, no token can be read as an operator.
std::string fullTextExpression(std::vector<std::string> words) {
    for (std::string& word : words) word = '"' + join(split(word, '"'), "\"\"") + "\"*";
    return join(words, " AND ");
}

/// The rows that pass the filters and hold `substring`, if there is one, in the order for equally good matches.
SQLiteStatement candidates(SQLiteConnection& connection, const SearchQuery& query, std::string_view substring) {
    std::string sql = "SELECT rowid FROM clips WHERE 1";
    if (query.keepersOnly) sql += " AND is_pinned = 1";
    if (query.createdAfter) sql += " AND created_at >= ?";
    if (!query.kinds.empty()) sql += " AND kind IN " + SQLiteStatement::parameterList(query.kinds.size());
    if (query.sourceBundleIdentifier) sql += " AND source_bundle_id = ?";
    if (!substring.empty()) sql += " AND occurs_in(?, plain_text, preview, source_name, keeper_name)";
    sql += " " + (query.keepersOnly ? Schema::keeperOrdering : "ORDER BY created_at DESC");

    SQLiteStatement rows = connection.prepare(sql);
    if (query.createdAfter) rows.bind(query.createdAfter);
    for (const ClipboardItemKind kind : query.kinds) rows.bind(storedName(kind));
    if (query.sourceBundleIdentifier) rows.bind(query.sourceBundleIdentifier);
    if (!substring.empty()) rows.bind(substring);
    return rows;
}

std::vector<RowID> firstRows(SQLiteStatement rows, std::size_t limit) {
    std::vector<RowID> first;
    while (first.size() < limit && rows.step()) first.push_back(rows.integer(0));
    return first;
}

bool filters(const SearchQuery& query) {
    return query.keepersOnly || query.createdAfter || !query.kinds.empty() || query.sourceBundleIdentifier;
}

std::vector<RowID> bestRows(SQLiteConnection& connection, const SearchQuery& query,
                            const std::vector<std::string>& words, SQLiteStatement rows, std::size_t limit) {
    // Unless filters leave some matches out, every match is a candidate, so the rank function may pass over those that
    // can't be among the best `limit`, and gives them no rank.
    const std::string rankFunction = words.size() > 1 ? "bm25(clips_fts)"
                                     : filters(query) ? "one_word_rank(clips_fts)"
                                                      : "one_word_rank(clips_fts, " + std::to_string(limit) + ")";
    SQLiteStatement hit = connection.prepare(
        "SELECT rowid, " + rankFunction + " FROM clips_fts WHERE clips_fts MATCH ?", fullTextExpression(words));
    std::map<RowID, double> ranks;
    while (hit.step()) {
        if (!hit.isNull(1)) ranks.emplace_hint(ranks.end(), hit.integer(0), hit.real(1));
    }

    std::vector<std::pair<double, RowID>> ranked;
    while (ranked.size() < ranks.size() && rows.step()) {
        if (const auto rank = ranks.find(rows.integer(0)); rank != ranks.end()) {
            ranked.emplace_back(rank->second, rank->first);
        }
    }
    std::ranges::stable_sort(ranked, {}, &std::pair<double, RowID>::first);

    std::vector<RowID> best;
    for (std::size_t index = 0; index < std::min(limit, ranked.size()); ++index) best.push_back(ranked[index].second);
    return best;
}

}  // namespace

Clips runSearch(SQLiteConnection& connection, const SearchQuery& query, std::size_t limit) {
    // Only rowids are ranked: sorting whole rows would drag every match's text and thumbnail along.
    const std::vector<std::string> words = tokens(query.text);
    const std::vector<RowID> winners =
        words.empty() ? firstRows(candidates(connection, query, text::trimmed(query.text)), limit)
                      : bestRows(connection, query, words, candidates(connection, query, ""), limit);
    Clips clips;
    ClipRows::Decoder decoder(connection);
    SQLiteStatement row = connection.prepare(ClipRows::select("WHERE rowid = ?"));
    for (const RowID winner : winners) decoder.readInto(clips, row.reset().bind(winner));
    return clips;
}

}  // namespace vorrel::StoreSearch
