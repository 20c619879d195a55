#pragma once

#include "VerazAda/model/ClipboardItem.h"
#include "VerazAda/model/SearchQuery.h"
#include "VerazAda/store/SQLiteConnection.h"

/// Searching the database. Text with words is looked up in the full-text index, each word as a prefix and regardless of
/// case and accents; other text, such as "%" or an emoji, is looked for as it is.
namespace vorrel::StoreSearch {

inline constexpr std::size_t maximumTokenCount = 12;
inline constexpr std::size_t maximumTokenCharacters = 64;

/// The best `limit` matches. Equally good ones are in Keeper order if only Keepers are wanted, else newest first.
/// The connection needs `installSearchFunctions`.
Clips runSearch(SQLiteConnection& connection, const SearchQuery& query, std::size_t limit);

}  // namespace vorrel::StoreSearch
