#pragma once

#include "VerazAda/model/ClipboardItem.h"
#include "VerazAda/model/SearchQuery.h"

/// Searching clips that are in memory. Callable from any thread.
namespace vorrel::ClipSearch {

/// Whether the text, the Keeper name or the source's name contains the trimmed query, or the preview has its characters
/// in order. Case doesn't count, accents do. A blank query matches every clip.
bool matches(const ClipboardItem& item, std::string_view query);

/// The matching clips, in the order given.
Clips filter(Clips clips, std::string_view query);

/// The clips that meet every condition: in the order given, or in Keeper order if only Keepers are wanted.
Clips filterByQuery(Clips clips, const SearchQuery& query);

/// The first `limit` clips of `filterByQuery`.
Clips firstMatches(Clips clips, const SearchQuery& query, std::int64_t limit);

/// By position, those without one last; then newest first.
void sortKeepers(Clips& keepers);

}  // namespace vorrel::ClipSearch
