#pragma once

#include "VerazAda/store/SQLiteConnection.h"

/// The table `clips_fts` and the triggers that keep it in step with `clips`. All in it can be made again from there.
namespace vorrel::FullTextIndex {

/// Both belong inside a transaction. `drop` copes with an index that is damaged or gone; `create` also fills it.
void drop(SQLiteConnection& connection);
void create(SQLiteConnection& connection);

/// Runs `work`, which must leave nothing behind when it throws. If it fails in a way that a damaged index would
/// explain, the index is rebuilt and `work` runs once more.
void repairingDamage(SQLiteConnection& connection, const std::function<void()>& work);

/// A transaction that changes `clips`. It runs the triggers, so it needs a sound index as much as a search does.
inline void transaction(SQLiteConnection& connection, const std::function<void()>& body) {
    repairingDamage(connection, [&] { connection.transaction(body); });
}

}  // namespace vorrel::FullTextIndex
