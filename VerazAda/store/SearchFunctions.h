#pragma once

#include "VerazAda/store/SQLiteConnection.h"

namespace vorrel {

/// Gives a connection two SQL functions that keep searches quick on a full history:
///
/// - `occurs_in(needle, a, b, c, d)`: whether one of the texts holds exactly these bytes. LIKE is slower and stops
///   reading at a NUL.
/// - `one_word_rank(clips_fts)`: orders the matches of a one-word query as `bm25` does. That runs the query a second
///   time to learn how rare the word is, which for one word scales every score alike.
/// - `one_word_rank(clips_fts, wanted)`: the same for a search that keeps only the best `wanted` of all matches; a
///   match that can't be among them may get NULL in place of its rank.
void installSearchFunctions(SQLiteConnection& connection);

}  // namespace vorrel
